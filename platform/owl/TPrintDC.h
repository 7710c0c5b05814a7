// TPrintDC: the device context of a printer. Drawing code tells a
// printer's context from others by its exact class (a print preview's
// context is another class), to scale GDI+ output to the printer's dots.
//
// Only the class and its wrapping of a context exist here; making printer
// contexts and running print jobs come with printing.
#pragma once

#include "platform/owl/TDC.h"

class TPrintDC : public TDC {
public:
    explicit TPrintDC(HDC handle) : TDC(handle) {}
};
