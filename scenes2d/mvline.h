// mvline: a straight segment between two points in logical units (0.01 mm,
// y upwards) with a hit tolerance. Axes, points, lines and vectors of a
// page build one for a hit test or to draw a line or an arrow.
#pragma once

#include <cstdint>

#include "platform/owl/TPoint.h"
#include "platform/owl/TStreamableBase.h"
#include "platform/owl/TStreamer.h"

class TDC;

class mvline : public TStreamableBase {
public:
    // 1.5 mm.
    static constexpr int32_t DefaultTolerance = 150;
    // Drawing flags of the drawing routines of page objects.
    enum : int {
        DRAW_GDIPLUS = 0x1,   // smooth drawing through GDI+, else plain GDI
        DRAW_ANTIALIAS = 0x2, // anti-aliasing, with DRAW_GDIPLUS
    };
    // Where DrawWithArrow puts the head (callers also pass 0x8, which
    // changes nothing).
    enum : int {
        ARROW_AT_END = 0x2,
        ARROW_IN_MIDDLE = 0x4,
    };

    mvline(const TPoint& from, const TPoint& to);
    mvline(int fromX, int fromY, int toX, int toY);
    // The streaming constructor: a zero segment with the default tolerance.
    explicit mvline(StreamableInit) {}

    // 1 when the point lies within the tolerance of the segment (measured
    // across it, and inside the segment's box grown by the tolerance with
    // its right and bottom edges outside), else 0. A zero segment is never hit.
    int HitTest(const TPoint& point) const;
    // Draws the segment in the context's current pen: through GDI+ with the
    // line-style code when the flags ask for it,
    // else with the platform's line. 1, or MV_DRAW_FAILED.
    int Draw(TDC& dc, int lineStyle, int drawingFlags) const;
    // Draws the segment with an arrowhead of the given length at the second
    // point or in the middle, filled in the current pen's colour. A zero
    // segment draws nothing. 1, or MV_DRAW_FAILED.
    int DrawWithArrow(TDC& dc, int arrowSize, int arrowFlags, int lineStyle, int drawingFlags) const;

    int32_t x1 = 0;
    int32_t y1 = 0;
    int32_t x2 = 0;
    int32_t y2 = 0;
    int32_t tolerance = DefaultTolerance;

    DECLARE_STREAMER(mvline, 1);
};
