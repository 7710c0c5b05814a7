// The driver of printer and print-preview contexts: it draws as the
// surface driver does (into the band of a printer's page, or onto a
// preview's window) and answers for the printer. A preview answers the
// printer's sizes and resolution but is a display: drawing code that
// scales for printers leaves it alone.
#pragma once

#include "platform/win/mvsurfacedriver.h"

class mvprinterdriver : public mvsurfacedriver {
public:
    int DeviceCaps(const mvdc& dc, int index) const override;
    RECT DeviceBounds(const mvdc& dc) const override;
};
