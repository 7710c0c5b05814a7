// TPrintPreviewDC: the device context a print preview page draws a
// printout with: it draws on the screen context it is given, inside a
// rectangle of it, while it looks like the printer's context: its device
// units are the printer's dots, it answers the printer's sizes and
// resolution, and drawing scales from the printable area to the rectangle.
// It is a display all the same, and its class is not TPrintDC itself, so
// drawing code that scales GDI+ output for printers leaves it alone.
#pragma once

#include "platform/owl/TPrintDC.h"

class TPrintPreviewDC : public TPrintDC {
public:
    // screenRect: where the printable area shows, in the screen context's device pixels.
    TPrintPreviewDC(TDC& screen, TPrintDC& printer, const TRect& screenRect);
};
