/*
 * Draws drag outlines with a pen, brush and raster mode that the constructor puts into the
 * caller's context, which must outlive the object.
 */
#include "ui/mvdragfeedback.h"

#include <cstdlib>

#include "scenes2d/mvline.h"

mvdragfeedback::mvdragfeedback(TDC& dc)
    : dc_(dc), pen_(TColor(RGB(0, 0, 0)), 1, PS_DOT), previousPen_(::SelectObject(dc, pen_.GetHandle())),
      previousBrush_(::SelectObject(dc, GetStockObject(HOLLOW_BRUSH))) {
    dc_.SetROP2(R2_NOTXORPEN);
}

// The old pen returns before pen_ is destroyed, as members go after this body.
mvdragfeedback::~mvdragfeedback() {
    ::SelectObject(dc_, previousBrush_);
    ::SelectObject(dc_, previousPen_);
}

void mvdragfeedback::DrawRectangle(const TRect& rect) {
    dc_.Rectangle(rect);
}

void mvdragfeedback::DrawLine(const mvline& line) {
    dc_.MoveTo(line.x1, line.y1);
    dc_.LineTo(line.x2, line.y2);
}

TSize mvdragfeedback::UnitsPerPixel(const TDC& dc) {
    const TSize window = dc.GetWindowExt();
    const TSize viewport = dc.GetViewportExt();
    // Whole division: 1000 units over 400 pixels give 2, 100 over 400 give 0.
    auto ratio = [](int logical, int device) { return device != 0 ? std::abs(logical / device) : 1; };
    return TSize(ratio(window.cx, viewport.cx), ratio(window.cy, viewport.cy));
}
