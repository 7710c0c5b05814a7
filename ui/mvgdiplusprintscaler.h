// mvgdiplusprintscaler: makes a GDI+ graphics on a printer's device context
// draw at the printer's resolution: page units of 1/300 inch, scaled so that
// one unit is one printer dot. Lives on the caller's stack for one drawing
// call; the caller owns the graphics and calls it only for a context whose
// class is exactly TPrintDC (previews are not scaled).
#pragma once

#include "platform/gdiplus/gdiplus.h"

class TDC;

class mvgdiplusprintscaler {
public:
    explicit mvgdiplusprintscaler(Gdiplus::Graphics* graphics) : graphics_(graphics) {}

    // Scales for the application's printer; with no application printer only
    // the page unit is set. Returns the graphics' last failure (Ok when none).
    Gdiplus::Status ScaleForPrinter();
    // Scales for a printer of the given print quality (dots per inch). A
    // quality that is not a resolution (the negative draft-to-high codes)
    // takes the device context's own resolution.
    Gdiplus::Status ScaleForPrintQuality(int printQuality);

private:
    Gdiplus::Graphics* graphics_;
};

// Whether ScaleForPrinterDC scales a graphics for the context: only for a
// context whose class is exactly TPrintDC.
bool IsScaledForPrinter(const TDC& dc);

// What every smooth drawing routine does with its graphics: the printer
// scaling when the context is exactly a TPrintDC, nothing for any other
// context (print previews included). Returns Ok or the scaling's failure.
Gdiplus::Status ScaleForPrinterDC(Gdiplus::Graphics& graphics, const TDC& dc);
