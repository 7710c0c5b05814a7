// mvdragfeedback: the feedback of a mouse drag on a page, as the drag
// rectangles draw it: a black dotted one-pixel pen and no fill in
// R2_NOTXORPEN, so that drawing a shape a second time erases it. The pen
// and brush are selected for the object's lifetime; the raster operation
// stays, as the drag keeps it until the button goes up.
#pragma once

#include "platform/owl/TDC.h"
#include "platform/owl/TPen.h"

class mvline;

class mvdragfeedback {
public:
    explicit mvdragfeedback(TDC& dc);
    ~mvdragfeedback();
    mvdragfeedback(const mvdragfeedback&) = delete;
    mvdragfeedback& operator=(const mvdragfeedback&) = delete;

    void DrawRectangle(const TRect& rect);
    void DrawLine(const mvline& line);

    // Logical units per device pixel across and down (the extents' whole
    // ratio, at least 0), by which a drag measures its 3-pixel start.
    static TSize UnitsPerPixel(const TDC& dc);
    // Ends the drag's drawing mode.
    static void Finish(TDC& dc) { dc.SetROP2(R2_COPYPEN); }

private:
    TDC& dc_;
    TPen pen_;
    HGDIOBJ previousPen_;
    HGDIOBJ previousBrush_;
};
