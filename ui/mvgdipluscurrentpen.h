// The GDI pen selected in a context as the smooth drawing routines take it
// over for GDI+: its colour, always opaque, and its width in logical units.
#pragma once

#include "platform/gdiplus/gdiplus.h"
#include "platform/win/windef.h"

class TDC;

struct mvcurrentpen {
    COLORREF colour = 0;
    double width = 0;

    // The colour as an opaque GDI+ colour.
    Gdiplus::Color Opaque() const;
};

// From the pen's LOGPEN or else its EXTLOGPEN; opaque black of width 0 when
// neither can be read.
mvcurrentpen CurrentPenOf(const TDC& dc);
