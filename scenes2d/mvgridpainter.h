// mvgridpainter: what one step of a grid's paint draws with. It works out
// the sizes every step places things by (logical units per device pixel,
// the axes' width, the plot's smaller side, the origin on a whole device
// pixel) and holds the three pens of the grid (minor lines, major lines,
// axes) in the grid's drawing mode: GDI pens selected into the context as
// needed, or, for smooth drawing, GDI+ pens with a graphics of the step's
// own. The steps draw through its primitives and so read the same in both
// modes. Made on the stack for one step; the pen and brush it selected are
// put back when it goes.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/gdiplus/gdiplus.h"
#include "platform/owl/TBrush.h"
#include "platform/owl/TPen.h"
#include "platform/owl/TPoint.h"
#include "platform/owl/TRect.h"
#include "scenes2d/mvgrid.h"

class TDC;

class mvgridpainter {
public:
    enum mvgridpen : int {
        MinorPen, // minor grid lines: the grid-line colour faded into the background
        MajorPen, // major grid lines and the polar grid
        AxisPen,  // axes, ticks, arrowheads and the origin ring
        PenCount,
    };

    mvgridpainter(const mvgrid& grid, TDC& dc);
    ~mvgridpainter();
    mvgridpainter(const mvgridpainter&) = delete;
    mvgridpainter& operator=(const mvgridpainter&) = delete;

    // The most values one family of lines, circles or numbers visits: as
    // many as the grid allows ticks, more than any device shows apart, so
    // that a tiny stored step cannot hang the paint.
    static constexpr int MaxSteps = mvgrid::MaxTickCount;

    // Calls visit(v) for v = first, then each value visit returned plus the
    // step, while v <= last: the values accumulate step by step, as the grid
    // has always placed them. The step must be above 0.
    template <class Visit> static void ForEachStep(double first, double step, double last, Visit visit) {
        double value = first;
        for (int count = 0; count < MaxSteps && value <= last; ++count) {
            value = visit(value) + step;
        }
    }
    // The smaller of the plot's height and width, logical units.
    static int SmallerPlotSide(const mvgrid& grid);

    // The colour of minor lines: per channel 185/255 of the background plus
    // 70/255 of the grid-line colour, each part rounded down.
    static COLORREF MinorColour(COLORREF background, COLORREF gridLine);

    bool IsSmooth() const { return graphics_ != nullptr; }
    // The context, to draw on directly (a line that waits to be drawn is
    // drawn first); measuring goes through MeasuringDC().
    TDC& GetDC();
    // The context, to measure with (text, mapping): a line that waits stays
    // waiting, as measuring draws nothing over it.
    const TDC& MeasuringDC() const { return dc_; }
    // Logical units per device pixel (at least 1).
    int PixelX() const { return pixelX_; }
    int PixelY() const { return pixelY_; }
    // The axes' width in logical units.
    double AxisWidth() const { return axisWidth_; }
    // The smaller of the plot's height and width, logical units.
    int SmallerSide() const { return smallerSide_; }
    // Where the axes cross (or would), on a whole device pixel.
    const TPoint& Origin() const { return origin_; }
    // The two ends of a tick reaching `tickHalf` device pixels either side
    // of the x axis (for an x value: top, then bottom) or of the y axis (for
    // a y value: left, then right), within the int range.
    struct tickends {
        int from;
        int to;
    };
    tickends XTickEnds(int tickHalf) const { return TickEnds(origin_.y, tickHalf, pixelY_); }
    tickends YTickEnds(int tickHalf) const { return TickEnds(origin_.x, tickHalf, pixelX_); }

    // Plain drawing only: the width in device pixels of the pen's solid
    // line; 0 in smooth drawing, whose anti-aliased edges blend again each
    // time a line is drawn over them.
    double SolidDeviceWidth(mvgridpen pen) const;

    // Smooth drawing only: anti-aliased or plain edges from now on.
    void SetAntiAliasing(bool on);
    // A straight line; left out when its pen cannot reach the clip box. A
    // line that covers all of the clip box with whole pixels waits to be
    // drawn until something else is: another such line in the meantime
    // takes its place, as drawn it would hide it.
    void Line(mvgridpen pen, int x1, int y1, int x2, int y2);
    // A hollow ellipse: in the box as the platform's Ellipse takes it, or,
    // smoothly, with its left and top at the box's and the box's width and
    // height (either may be negative); left out when its pen cannot reach
    // the clip box from the box. One whose outline lies within reach
    // of its pen's covered middle from every point of the clip box waits to
    // be drawn as a covering line does.
    void Ellipse(mvgridpen pen, const TRect& box);
    // A text written at (x, y) with the given alignment. Written over a
    // covering line that waits, it waits with it: the next such line would
    // hide both.
    void Text(int x, int y, UINT align, const mvstring& text);
    // Writes a text on a context at (x, y) with the given alignment.
    static void Write(TDC& dc, int x, int y, UINT align, const mvstring& text);
    // Smooth drawing only: a triangle filled in the axes colour.
    void FillTriangle(const TPoint& a, const TPoint& b, const TPoint& c);
    // The places of the grid's loops, told apart so that the steps of two
    // loops never match: a line place adds what is drawn there.
    static constexpr int VerticalLinePlace = 0;
    static constexpr int HorizontalLinePlace = 4;
    static constexpr int WithLine = 1;
    static constexpr int WithTick = 2;
    static constexpr int XNumberPlace = 8;
    static constexpr int YNumberPlace = 9;
    // Whether a step of a loop that draws the same shapes at each place (a
    // line with its tick, a number with its tick) lands on other device
    // pixels than the step before: drawn again there, the same shapes change
    // nothing, and numbers would be written over one another.
    bool IsNewPlace(int place, int x, int y);
    // Whether the box from `low` to `high` (logical), grown by `reach`, meets
    // the clip box; true when the context has no clip box to tell.
    bool Reaches(const TPoint& low, const TPoint& high, int64_t reach) const;
    // The same for the box with corners (x1, y1) and (x2, y2) in any order.
    bool ReachesBetween(int x1, int y1, int x2, int y2, int64_t reach) const;
    // Plain drawing only: selects the axis pen and the axes brush, which the
    // platform's polygons (arrowheads) draw with.
    void SelectAxisPenAndBrush();

private:
    // A shape as drawn: its kind (with its pen) and two corners in device
    // pixels.
    struct drawnshape {
        int kind = -1;
        TPoint a;
        TPoint b;
        bool operator==(const drawnshape&) const = default;
    };
    static constexpr int LineShape = 0;
    static constexpr int EllipseShape = PenCount;

    tickends TickEnds(int axis, int tickHalf, int unitsPerPixel) const;
    bool RepeatsLastShape(int kind, TPoint a, TPoint b);
    bool RepeatsLast(drawnshape& last, int kind, TPoint a, TPoint b);
    void SelectPen(mvgridpen pen);
    void SetLineReaches(bool scaledGraphics);
    double CoveredPixels(mvgridpen pen) const;
    bool CoversClip(mvgridpen pen, int x1, int y1, int x2, int y2) const;
    bool EllipseCoversClip(mvgridpen pen, const TRect& box) const;
    static double OutlineDistance(double halfX, double halfY, double slope);
    void DrawEllipse(mvgridpen pen, const TRect& box);
    double PixelsFromSegment(double x, double y, int x1, int y1, int x2, int y2) const;
    void Stroke(int pen, int x1, int y1, int x2, int y2);
    void DrawCoveringLine();

    TDC& dc_;
    bool bounded_ = false;
    // The clip holds no pixel (its box then lies at the device's origin):
    // no ellipse drawn can show.
    bool clipEmpty_ = false;
    TRect clipBox_;
    // How far past a slanted line's ends and sides its pen can set pixels
    // (logical), or no bound.
    int64_t lineReach_[PenCount] = {};
    // The same where the pen reaches half its width: past a line along an
    // axis (its ends, flat, round or square, and its sides lie along the
    // axes too), and past an ellipse's outline, which both modes stroke with
    // round joins and which lies within the ellipse's box.
    int64_t halfPenReach_[PenCount] = {};
    // The context's logical units per device pixel (0 when unknown), and
    // how far from its middle each pen surely covers pixels whole (device
    // pixels; below 0 for none).
    double unitsX_ = 0;
    double unitsY_ = 0;
    double coveredPixels_[PenCount] = {};
    static constexpr int NoPen = -1;
    // The line or ellipse that covers the clip box and waits to be drawn
    // (its kind is its pen, plus EllipseShape for an ellipse), or none.
    drawnshape coveringLine_;
    // The text written over the waiting line, which waits with it.
    struct coveredtext {
        TPoint at;
        UINT align = 0;
        mvstring text;
    };
    std::optional<coveredtext> coveredText_;
    int pixelX_ = 1;
    int pixelY_ = 1;
    double axisWidth_ = 0;
    int smallerSide_ = 0;
    TPoint origin_;
    COLORREF axesColour_ = 0;

    // Smooth drawing.
    std::unique_ptr<Gdiplus::Graphics> graphics_;
    std::unique_ptr<Gdiplus::Pen> smoothPens_[PenCount];

    // Plain drawing: the pens, the axes brush, and what was selected before.
    std::unique_ptr<TPen> pens_[PenCount];
    int penWidths_[PenCount] = {};
    std::unique_ptr<TBrush> axesBrush_;
    int selectedPen_ = -1;
    HGDIOBJ previousPen_ = nullptr;
    HGDIOBJ previousBrush_ = nullptr;
    // The line or ellipse and the text placed last.
    drawnshape lastShape_;
    drawnshape lastPlace_;
};
