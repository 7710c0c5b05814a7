// The grid's paint: its order, the Cartesian grid lines with their small
// ticks, and the axes with their arrowheads and origin ring. The polar grid
// is in mvpolargriddraw.cpp, numbers and axis names in mvgriddrawtext.cpp.
#include <algorithm>

#include "core/mvwholenumbers.h"
#include "platform/owl/TDC.h"
#include "scenes2d/mvgdiselection.h"
#include "scenes2d/mvgrid.h"
#include "scenes2d/mvgridpainter.h"
#include "scenes2d/mvline.h"

namespace {

// Arrowheads are at least this many device pixels long: smooth heads 8,
// plain heads 9 (the platform's polygons leave out an edge).
constexpr int SmoothArrowPixels = 8;
constexpr int PlainArrowPixels = 9;
// mvline::DrawWithArrow: head at the end (0x8 changes nothing).
constexpr int ArrowFlags = mvline::ARROW_AT_END | 0x8;

// A head's length in logical units: four times the axis pen's width, at
// least the given device pixels (a stored page's pixel size is any int).
int ArrowLength(double width, int pixels, int unitsPerPixel) {
    return std::max(mvTruncateToInt(width), mvClampToInt(int64_t{pixels} * unitsPerPixel));
}

} // namespace

// Drawing

void mvgrid::Paint(TDC& dc) const {
    const mvgdiselection numbersFont(
        dc.GetHDC(), drawOptions.numbersFont != nullptr ? drawOptions.numbersFont->GetHandle() : HFONT{});
    dc.SetBkMode(TRANSPARENT);
    TEXTMETRICW metrics{};
    dc.GetTextMetrics(metrics);
    if ((options & OPTION_POLAR_GRID) != 0) {
        PaintPolarGrid(dc);
    }
    PaintGridLines(dc);
    {
        mvgridpainter painter(*this, dc);
        PaintAxes(painter);
    }
    PaintNumbers(dc, metrics);
    PaintLabels(dc, metrics);
}

// Minor lines first, then the major lines and the small ticks on the axes.
// The vertical line at 0 gives way to the y axis and the horizontal one to
// the x axis, where they cross at the origin; the axes have no tick there.
void mvgrid::PaintGridLines(TDC& dc) const {
    mvgridpainter painter(*this, dc);
    const int pixelX = painter.PixelX();
    const double width = painter.AxisWidth();
    const int tickHalf =
        std::min(std::max(mvTruncateToInt(painter.SmallerSide() / 100.0 * 0.75 + width) / pixelX, 1),
                 mvTruncateToInt(width / pixelX) + 2);
    const bool gridLines = (options & OPTION_GRID_LINES) != 0;
    const bool horizontalLines = (options & OPTION_AXES) != 0 || (options & OPTION_X_AXIS_ONLY) == 0;
    const int left = WorldToPixelX(xMin);
    const int right = WorldToPixelX(xMax);
    const int bottom = WorldToPixelY(yMin);
    const int top = WorldToPixelY(yMax);

    if (gridLines && minorDivisions >= 1) {
        if (xTickStep > 0) {
            mvgridpainter::ForEachStep(firstXTick_ - xTickStep, xTickStep / minorDivisions, xMax,
                                       [&](double v) {
                                           if (v >= xMin) {
                                               painter.Line(mvgridpainter::MinorPen, WorldToPixelX(v), bottom,
                                                            WorldToPixelX(v), top);
                                           }
                                           return v;
                                       });
        }
        if (yTickStep > 0 && horizontalLines) {
            mvgridpainter::ForEachStep(firstYTick_ - yTickStep, yTickStep / minorDivisions, yMax,
                                       [&](double v) {
                                           if (v >= yMin) {
                                               painter.Line(mvgridpainter::MinorPen, left, WorldToPixelY(v),
                                                            right, WorldToPixelY(v));
                                           }
                                           return v;
                                       });
        }
    }

    const bool originInside = IsOriginInside();
    if (xTickStep > 0) {
        const bool yAxisAtZero =
            originInside && (options & OPTION_AXES) != 0 && (options & OPTION_X_AXIS_ONLY) == 0;
        const mvgridpainter::tickends xTick = painter.XTickEnds(tickHalf);
        double v = firstXTick_;
        for (int i = 0; i < xTickCount_; ++i, v += xTickStep) {
            const int x = WorldToPixelX(v);
            const bool line = gridLines && !(v == 0 && yAxisAtZero);
            const bool tick = IsXAxisShown() && (v != 0 || !originInside);
            const int place = mvgridpainter::VerticalLinePlace + (line ? mvgridpainter::WithLine : 0) +
                              (tick ? mvgridpainter::WithTick : 0);
            if (!painter.IsNewPlace(place, x, bottom)) {
                continue;
            }
            if (line) {
                painter.Line(mvgridpainter::MajorPen, x, bottom, x, top);
            }
            if (tick) {
                painter.Line(mvgridpainter::AxisPen, x, xTick.from, x, xTick.to);
            }
        }
    }
    if (yTickStep > 0 && horizontalLines) {
        const bool xAxisAtZero = originInside && IsXAxisShown();
        const mvgridpainter::tickends yTick = painter.YTickEnds(tickHalf);
        double v = firstYTick_;
        for (int i = 0; i < yTickCount_; ++i, v += yTickStep) {
            const int y = WorldToPixelY(v);
            const bool line = gridLines && !(v == 0 && xAxisAtZero);
            const bool tick = IsYAxisShown() && (v != 0 || !originInside);
            const int place = mvgridpainter::HorizontalLinePlace + (line ? mvgridpainter::WithLine : 0) +
                              (tick ? mvgridpainter::WithTick : 0);
            if (!painter.IsNewPlace(place, left, y)) {
                continue;
            }
            if (line) {
                painter.Line(mvgridpainter::MajorPen, left, y, right, y);
            }
            if (tick) {
                painter.Line(mvgridpainter::AxisPen, yTick.from, y, yTick.to, y);
            }
        }
    }
}

// Helpers

void mvgrid::PaintAxes(mvgridpainter& painter) const {
    painter.SelectAxisPenAndBrush();
    const bool arrows = (options & OPTION_ARROWS) != 0;
    // Plain arrowed axes are drawn with their heads.
    if (!arrows || painter.IsSmooth()) {
        const int xAxis = WorldToPixelY(xAxisY_);
        const int yAxis = WorldToPixelX(yAxisX_);
        if (IsXAxisShown()) {
            painter.Line(mvgridpainter::AxisPen, WorldToPixelX(xMin), xAxis, WorldToPixelX(xMax), xAxis);
        }
        if (IsYAxisShown()) {
            painter.Line(mvgridpainter::AxisPen, yAxis, WorldToPixelY(yMin), yAxis, WorldToPixelY(yMax));
        }
    }
    if (arrows) {
        PaintArrowheads(painter);
    }
    if (IsOriginInside() && IsXAxisShown()) {
        PaintOriginRing(painter);
    }
}

// At the positive ends. A smooth head is a triangle beyond the axis's end;
// a plain one is drawn with the axis as one arrowed line reaching the
// head's length further.
void mvgrid::PaintArrowheads(mvgridpainter& painter) const {
    const int xEnd = WorldToPixelX(xMax);
    const int yEnd = WorldToPixelY(yMax);
    const int xAxis = WorldToPixelY(xAxisY_);
    const int yAxis = WorldToPixelX(yAxisX_);
    const double width = painter.AxisWidth() * 4;
    if (painter.IsSmooth()) {
        painter.SetAntiAliasing(true);
        if (IsXAxisShown()) {
            const int length = ArrowLength(width, SmoothArrowPixels, painter.PixelX());
            painter.FillTriangle(TPoint(xEnd, mvOffsetWithinInt(xAxis, -length / 2)),
                                 TPoint(xEnd, mvOffsetWithinInt(xAxis, length / 2)),
                                 TPoint(mvOffsetWithinInt(xEnd, length), xAxis));
        }
        if (IsYAxisShown()) {
            const int length = ArrowLength(width, SmoothArrowPixels, painter.PixelY());
            painter.FillTriangle(TPoint(mvOffsetWithinInt(yAxis, -length / 2), yEnd),
                                 TPoint(mvOffsetWithinInt(yAxis, length / 2), yEnd),
                                 TPoint(yAxis, mvOffsetWithinInt(yEnd, length)));
        }
        painter.SetAntiAliasing(false);
        return;
    }
    if (IsXAxisShown()) {
        const int length = ArrowLength(width, PlainArrowPixels, painter.PixelX());
        mvline(WorldToPixelX(xMin), xAxis, mvOffsetWithinInt(xEnd, length), xAxis)
            .DrawWithArrow(painter.GetDC(), length, ArrowFlags, 0, 0);
    }
    if (IsYAxisShown()) {
        const int length = ArrowLength(width, PlainArrowPixels, painter.PixelY());
        mvline(yAxis, WorldToPixelY(yMin), yAxis, mvOffsetWithinInt(yEnd, length))
            .DrawWithArrow(painter.GetDC(), length, ArrowFlags, 0, 0);
    }
}

// A small hollow circle where the axes cross, on a whole device pixel.
void mvgrid::PaintOriginRing(mvgridpainter& painter) const {
    const int radius = std::max(2, mvTruncateToInt(painter.SmallerSide() / 100.0 * 2) / painter.PixelX());
    const int across = mvClampToInt(int64_t{radius} * painter.PixelX());
    const int up = mvClampToInt(int64_t{radius} * painter.PixelY());
    const TPoint& origin = painter.Origin();
    if (painter.IsSmooth()) {
        painter.SetAntiAliasing(true);
        painter.Ellipse(mvgridpainter::AxisPen,
                        TRect(mvOffsetWithinInt(origin.x, -across), mvOffsetWithinInt(origin.y, up),
                              mvOffsetWithinInt(origin.x, across), mvOffsetWithinInt(origin.y, -up)));
        painter.SetAntiAliasing(false);
        return;
    }
    // The platform's ellipse leaves out its right and bottom edges.
    painter.Ellipse(mvgridpainter::AxisPen,
                    TRect(mvOffsetWithinInt(origin.x, -across), mvOffsetWithinInt(origin.y, up),
                          mvOffsetWithinInt(origin.x, double(across) + painter.PixelX()),
                          mvOffsetWithinInt(origin.y, -double(up) - painter.PixelY())));
}
