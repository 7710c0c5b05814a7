#include "scenes2d/mvgridpainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/mvwholenumbers.h"
#include "platform/owl/TDC.h"
#include "scenes2d/mvgrid.h"
#include "ui/mvgdiplusprintscaler.h"

namespace {

// The platform's geometric pen with square ends, which the axes use so that
// they meet their arrowheads and ticks without a gap.
constexpr DWORD AxisPenStyle = PS_GEOMETRIC | PS_ENDCAP_SQUARE;

// Ten metres: no page has axes or grid lines wider, and sizes derived from
// the width stay well inside the logical range.
constexpr double MaxAxisWidth = 1e6;

Gdiplus::Color Opaque(COLORREF colour) {
    Gdiplus::Color result;
    result.SetFromCOLORREF(colour);
    return result;
}

// The widest line worth drawing: twice the plot's longer side covers all of
// it wherever the line lies in it (a stored thickness may be anything). The
// part being painted does not narrow it: a line just off that part must
// still reach as far into it as in a whole paint.
double WidestLine(const mvgrid& grid) {
    const double width = std::fabs(double(grid.WorldToPixelX(grid.xMax)) - grid.WorldToPixelX(grid.xMin));
    const double height = std::fabs(double(grid.WorldToPixelY(grid.yMax)) - grid.WorldToPixelY(grid.yMin));
    return std::min(MaxAxisWidth, 2 * std::max(width, height));
}

// The widest a smooth pen is drawn, in device pixels.
constexpr double MaxDevicePenWidth = 65536.0;

BYTE MinorChannel(BYTE background, BYTE gridLine) {
    return static_cast<BYTE>(185 * background / 255 + 70 * gridLine / 255);
}

} // namespace

// Construction

mvgridpainter::mvgridpainter(const mvgrid& grid, TDC& dc) : dc_(dc) {
    const mvgriddrawoptions& look = grid.drawOptions;
    // A context without a usable mapping reports 0 units per pixel; the
    // steps divide by these.
    pixelX_ = std::max(1, grid.GetXPixel());
    pixelY_ = std::max(1, grid.GetYPixel());
    const double widest = WidestLine(grid);
    axisWidth_ = std::isnan(look.axesThickness) ? 0.0 : std::clamp(look.axesThickness * 100, 0.0, widest);
    const double gridLineWidth =
        std::isnan(look.gridLineThickness) ? 0.0 : std::clamp(look.gridLineThickness * 100, -widest, widest);
    smallerSide_ = SmallerPlotSide(grid);
    origin_ = TPoint(grid.WorldToPixelX(grid.GetYAxisX()), grid.WorldToPixelY(grid.GetXAxisY()));
    dc.LPtoDP(&origin_);
    dc.DPtoLP(&origin_);
    axesColour_ = look.axesColour;
    const int clip = dc.GetClipBox(clipBox_);
    bounded_ = clip != ERROR;
    clipEmpty_ = clip == NULLREGION;
    clipBox_.Normalize();

    const COLORREF minor = MinorColour(look.backgroundColour, look.gridLineColour);
    if (look.drawingMode == mvgriddrawoptions::SmoothDrawing) {
        graphics_ = std::make_unique<Gdiplus::Graphics>(dc.GetHDC());
        ScaleForPrinterDC(*graphics_, dc);
        const auto lineWidth = static_cast<Gdiplus::REAL>(gridLineWidth);
        smoothPens_[MinorPen] = std::make_unique<Gdiplus::Pen>(Opaque(minor), lineWidth);
        smoothPens_[MajorPen] = std::make_unique<Gdiplus::Pen>(Opaque(look.gridLineColour), lineWidth);
        smoothPens_[AxisPen] =
            std::make_unique<Gdiplus::Pen>(Opaque(look.axesColour), static_cast<Gdiplus::REAL>(axisWidth_));
        SetLineReaches(IsScaledForPrinter(dc));
        return;
    }
    penWidths_[MinorPen] = 1;
    penWidths_[MajorPen] = mvTruncateToInt(gridLineWidth);
    penWidths_[AxisPen] = std::max(0, mvTruncateToInt(axisWidth_));
    pens_[MinorPen] = std::make_unique<TPen>(TColor(minor), penWidths_[MinorPen]);
    pens_[MajorPen] = std::make_unique<TPen>(look.gridLineColour, penWidths_[MajorPen]);
    LOGBRUSH axesFill;
    axesFill.lbStyle = BS_SOLID;
    axesFill.lbColor = look.axesColour;
    axesFill.lbHatch = 0;
    pens_[AxisPen] = std::make_unique<TPen>(AxisPenStyle, static_cast<DWORD>(penWidths_[AxisPen]), axesFill);
    axesBrush_ = std::make_unique<TBrush>(look.axesColour);
    SetLineReaches(false);
}

mvgridpainter::~mvgridpainter() {
    DrawCoveringLine();
    if (previousPen_ != nullptr) {
        ::SelectObject(dc_.GetHDC(), previousPen_);
    }
    if (previousBrush_ != nullptr) {
        ::SelectObject(dc_.GetHDC(), previousBrush_);
    }
}

// Operations

int mvgridpainter::SmallerPlotSide(const mvgrid& grid) {
    // 64-bit: far-off ends of the logical range would overflow.
    const int64_t height = int64_t{grid.WorldToPixelY(grid.yMax)} - grid.WorldToPixelY(grid.yMin);
    const int64_t width = int64_t{grid.WorldToPixelX(grid.xMax)} - grid.WorldToPixelX(grid.xMin);
    return mvClampToInt(std::min(height, width));
}

COLORREF mvgridpainter::MinorColour(COLORREF background, COLORREF gridLine) {
    return RGB(MinorChannel(GetRValue(background), GetRValue(gridLine)),
               MinorChannel(GetGValue(background), GetGValue(gridLine)),
               MinorChannel(GetBValue(background), GetBValue(gridLine)));
}

void mvgridpainter::SetAntiAliasing(bool on) {
    DrawCoveringLine();
    if (graphics_ != nullptr) {
        graphics_->SetSmoothingMode(on ? Gdiplus::SmoothingModeAntiAlias : Gdiplus::SmoothingModeDefault);
    }
}

void mvgridpainter::Line(mvgridpen pen, int x1, int y1, int x2, int y2) {
    const bool alongAnAxis = x1 == x2 || y1 == y2;
    if (!ReachesBetween(x1, y1, x2, y2, alongAnAxis ? halfPenReach_[pen] : lineReach_[pen])) {
        return;
    }
    if (CoversClip(pen, x1, y1, x2, y2)) {
        coveringLine_ = {pen, TPoint(x1, y1), TPoint(x2, y2)};
        coveredText_.reset();
        return;
    }
    DrawCoveringLine();
    Stroke(pen, x1, y1, x2, y2);
}

void mvgridpainter::Stroke(int pen, int x1, int y1, int x2, int y2) {
    if (RepeatsLastShape(LineShape + pen, TPoint(x1, y1), TPoint(x2, y2))) {
        return;
    }
    if (graphics_ != nullptr) {
        graphics_->DrawLine(smoothPens_[pen].get(), x1, y1, x2, y2);
        return;
    }
    SelectPen(static_cast<mvgridpen>(pen));
    dc_.MoveTo(x1, y1);
    dc_.LineTo(x2, y2);
}

void mvgridpainter::DrawCoveringLine() {
    const drawnshape line = coveringLine_;
    if (line.kind == NoPen) {
        return;
    }
    coveringLine_ = drawnshape{};
    if (line.kind >= EllipseShape) {
        DrawEllipse(static_cast<mvgridpen>(line.kind - EllipseShape), TRect(line.a, line.b));
    } else {
        Stroke(line.kind, line.a.x, line.a.y, line.b.x, line.b.y);
    }
    if (coveredText_) {
        Write(dc_, coveredText_->at.x, coveredText_->at.y, coveredText_->align, coveredText_->text);
        coveredText_.reset();
    }
}

void mvgridpainter::Text(int x, int y, UINT align, const mvstring& text) {
    if (coveringLine_.kind != NoPen && !coveredText_) {
        coveredText_ = coveredtext{TPoint(x, y), align, text};
        return;
    }
    DrawCoveringLine();
    Write(dc_, x, y, align, text);
}

void mvgridpainter::Write(TDC& dc, int x, int y, UINT align, const mvstring& text) {
    dc.SetTextAlign(align);
    dc.TextOut(x, y, text.GetText(), text.GetLength());
}

void mvgridpainter::Ellipse(mvgridpen pen, const TRect& box) {
    if (clipEmpty_ || !ReachesBetween(box.left, box.top, box.right, box.bottom, halfPenReach_[pen])) {
        return;
    }
    if (EllipseCoversClip(pen, box)) {
        coveringLine_ = {EllipseShape + pen, box.TopLeft(), box.BottomRight()};
        coveredText_.reset();
        return;
    }
    DrawCoveringLine();
    DrawEllipse(pen, box);
}

void mvgridpainter::DrawEllipse(mvgridpen pen, const TRect& box) {
    if (RepeatsLastShape(EllipseShape + pen, box.TopLeft(), box.BottomRight())) {
        return;
    }
    if (graphics_ != nullptr) {
        // The box of a circle far off the plot may span more than an int.
        using Gdiplus::REAL;
        graphics_->DrawEllipse(smoothPens_[pen].get(), static_cast<REAL>(box.left),
                               static_cast<REAL>(box.top),
                               static_cast<REAL>(static_cast<double>(box.right) - box.left),
                               static_cast<REAL>(static_cast<double>(box.bottom) - box.top));
        return;
    }
    SelectPen(pen);
    const HGDIOBJ replaced = ::SelectObject(dc_.GetHDC(), GetStockObject(NULL_BRUSH));
    if (previousBrush_ == nullptr) {
        previousBrush_ = replaced;
    }
    dc_.Ellipse(box);
}

double mvgridpainter::SolidDeviceWidth(mvgridpen pen) const {
    if (graphics_ != nullptr) {
        return 0;
    }
    // The platform scales a pen's width as it scales x.
    TPoint ends[2] = {TPoint(0, 0), TPoint(penWidths_[pen], 0)};
    dc_.LPtoDP(ends, 2);
    return std::fabs(double(ends[1].x) - ends[0].x);
}

bool mvgridpainter::Reaches(const TPoint& low, const TPoint& high, int64_t reach) const {
    if (!bounded_) {
        return true;
    }
    // The distance between the spans [from, to] and [boxLow, boxHigh].
    const auto gap = [](int64_t from, int64_t to, int64_t boxLow, int64_t boxHigh) {
        return from > boxHigh ? from - boxHigh : to < boxLow ? boxLow - to : 0;
    };
    return gap(low.x, high.x, clipBox_.left, clipBox_.right) <= reach &&
           gap(low.y, high.y, clipBox_.top, clipBox_.bottom) <= reach;
}

bool mvgridpainter::ReachesBetween(int x1, int y1, int x2, int y2, int64_t reach) const {
    return Reaches(TPoint(std::min(x1, x2), std::min(y1, y2)), TPoint(std::max(x1, x2), std::max(y1, y2)),
                   reach);
}

TDC& mvgridpainter::GetDC() {
    DrawCoveringLine();
    return dc_;
}

bool mvgridpainter::IsNewPlace(int place, int x, int y) {
    return !RepeatsLast(lastPlace_, place, TPoint(x, y), TPoint(x, y));
}

void mvgridpainter::FillTriangle(const TPoint& a, const TPoint& b, const TPoint& c) {
    if (graphics_ == nullptr) {
        return;
    }
    DrawCoveringLine();
    const Gdiplus::SolidBrush brush(Opaque(axesColour_));
    const Gdiplus::Point corners[3] = {{a.x, a.y}, {b.x, b.y}, {c.x, c.y}};
    graphics_->FillPolygon(&brush, corners, 3);
}

void mvgridpainter::SelectAxisPenAndBrush() {
    // A line drawn later would select its own pen over the axis pen.
    DrawCoveringLine();
    if (graphics_ != nullptr) {
        return;
    }
    SelectPen(AxisPen);
    const HGDIOBJ replaced = ::SelectObject(dc_.GetHDC(), axesBrush_->GetHandle());
    if (previousBrush_ == nullptr) {
        previousBrush_ = replaced;
    }
}

// Helpers

// Plain drawing leaves out a line's last pixel, so a tick reaches one pixel
// further there to look alike in both modes.
mvgridpainter::tickends mvgridpainter::TickEnds(int axis, int tickHalf, int unitsPerPixel) const {
    const int overhang = IsSmooth() ? 0 : 1;
    return {mvOffsetWithinInt(axis, -double(tickHalf) * unitsPerPixel),
            mvOffsetWithinInt(axis, (double(tickHalf) + overhang) * unitsPerPixel)};
}

// A pen sets pixels within its width of a line, square ends included, and
// within two more pixels where thin pens widen to a pixel and edges are
// smoothed; with round joins, as along an ellipse's outline, within half
// its width and those two, and so it does along an axis, where even square
// ends reach only half its width past the line's ends. On the device a pen
// is at least its width times the smaller of the two scales wide (at most
// the widest smooth pen) and at most its width times the larger, which in
// logical units is at most the width times their ratio. It surely covers
// whole the pixels within half its least device width of its middle, less
// one for rounding and one for smoothed edges. Lines and ellipses are never
// left out where the context has no mapping to tell pixels by, nor by a
// graphics scaled for a printer, which places them by other units than the
// clip box's.
void mvgridpainter::SetLineReaches(bool scaledGraphics) {
    const TSize window = dc_.GetWindowExt();
    const TSize viewport = dc_.GetViewportExt();
    unitsX_ = viewport.cx != 0 ? std::fabs(double(window.cx) / viewport.cx) : 0.0;
    unitsY_ = viewport.cy != 0 ? std::fabs(double(window.cy) / viewport.cy) : 0.0;
    const bool known = unitsX_ > 0 && unitsY_ > 0 && !scaledGraphics;
    const double finer = std::min(unitsX_, unitsY_);
    const double coarser = std::max(unitsX_, unitsY_);
    for (int pen = 0; pen < PenCount; ++pen) {
        const double width =
            std::fabs(graphics_ != nullptr ? double(smoothPens_[pen]->GetWidth()) : double(penWidths_[pen]));
        const auto logicalReach = [&](double penReach) {
            const double reach = std::ceil(penReach * coarser / finer + 2 * coarser);
            return known && reach < 1e15 ? static_cast<int64_t>(reach) : INT64_MAX;
        };
        lineReach_[pen] = logicalReach(width);
        halfPenReach_[pen] = logicalReach(width / 2);
        const double covered = std::min(width / coarser, MaxDevicePenWidth) / 2 - 2;
        coveredPixels_[pen] = known && covered > 0 ? covered : -1.0;
    }
}

// How far from its middle a pen surely covers pixels whole where a shape
// can hide what lies under it (device pixels); below 0 where the clip box
// is unknown, or a plain pen mixes with what lies under it.
double mvgridpainter::CoveredPixels(mvgridpen pen) const {
    if (!bounded_ || (graphics_ == nullptr && dc_.GetROP2() != R2_COPYPEN)) {
        return -1.0;
    }
    return coveredPixels_[pen];
}

// Whether a line surely covers the whole clip box with pixels it covers
// whole. Smooth lines end flat: a vertical or horizontal one must span the
// box along its length, and reach its far side across it. Plain lines end
// round or square, so they cover all within reach of the segment between
// their ends, and the box with its corners.
bool mvgridpainter::CoversClip(mvgridpen pen, int x1, int y1, int x2, int y2) const {
    const double covered = CoveredPixels(pen);
    if (covered < 0) {
        return false;
    }
    const double corners[4][2] = {{double(clipBox_.left), double(clipBox_.top)},
                                  {double(clipBox_.right), double(clipBox_.top)},
                                  {double(clipBox_.left), double(clipBox_.bottom)},
                                  {double(clipBox_.right), double(clipBox_.bottom)}};
    if (graphics_ == nullptr) {
        return std::all_of(std::begin(corners), std::end(corners), [&](const double* corner) {
            return PixelsFromSegment(corner[0], corner[1], x1, y1, x2, y2) <= covered;
        });
    }
    const auto spans = [](int from, int to, int64_t boxLow, int64_t boxHigh) {
        return std::min(from, to) <= boxLow && std::max(from, to) >= boxHigh;
    };
    const auto within = [&](double middle, double boxLow, double boxHigh, double units) {
        return (middle - boxLow) / units <= covered && (boxHigh - middle) / units <= covered;
    };
    if (x1 == x2) {
        return spans(y1, y2, clipBox_.top, clipBox_.bottom) &&
               within(x1, clipBox_.left, clipBox_.right, unitsX_);
    }
    if (y1 == y2) {
        return spans(x1, x2, clipBox_.left, clipBox_.right) &&
               within(y1, clipBox_.top, clipBox_.bottom, unitsY_);
    }
    return false;
}

// Whether an ellipse surely covers the whole clip box with pixels it covers
// whole: whether each point of the box lies within the covered reach of
// some point of the outline, less a pixel by which the platform's outline
// strays from the true ellipse. (Both modes stroke an ellipse with round
// joins: all within half the pen's width of the outline.) Two ways bound
// how far a point lies from the outline:
// - along its own direction from the centre, where the outline lies at a
//   distance r, it lies within |d - r| of it (d its own distance); over the
//   box's directions r runs between two bounds;
// - where every column of the box crosses the outline (it lies within the
//   half-axis across of the centre), a point lies within its height above
//   or below the centre plus the half-axis down of it; likewise by rows.
bool mvgridpainter::EllipseCoversClip(mvgridpen pen, const TRect& box) const {
    const double covered = CoveredPixels(pen) - 1;
    if (covered <= 0) {
        return false;
    }
    const double centreX = (double(box.left) + box.right) / 2 / unitsX_;
    const double centreY = (double(box.top) + box.bottom) / 2 / unitsY_;
    const double halfX = std::fabs(double(box.right) - box.left) / 2 / unitsX_;
    const double halfY = std::fabs(double(box.bottom) - box.top) / 2 / unitsY_;
    // Plain drawing strokes no outline of a box less than a pixel across;
    // smooth drawing strokes a flat one as the line it is, but no point.
    if ((IsSmooth() ? std::max(halfX, halfY) : std::min(halfX, halfY)) < 1) {
        return false;
    }
    const double left = clipBox_.left / unitsX_ - centreX;
    const double right = clipBox_.right / unitsX_ - centreX;
    const double top = clipBox_.top / unitsY_ - centreY;
    const double bottom = clipBox_.bottom / unitsY_ - centreY;
    const double farX = std::max(std::fabs(left), std::fabs(right));
    const double farY = std::max(std::fabs(top), std::fabs(bottom));
    const auto nearestOf = [](double low, double high) { return low > 0 ? low : (high < 0 ? -high : 0.0); };
    const double nearX = nearestOf(std::min(left, right), std::max(left, right));
    const double nearY = nearestOf(std::min(top, bottom), std::max(top, bottom));
    if ((farX <= halfX && farY + halfY <= covered) || (farY <= halfY && farX + halfX <= covered)) {
        return true;
    }
    // The box's directions run from its least slope |y| / |x| to its
    // greatest, and the outline's distance along them steadily from one
    // bound to the other.
    const double r1 = OutlineDistance(halfX, halfY, farX > 0 ? nearY / farX : INFINITY);
    const double r2 = OutlineDistance(halfX, halfY, nearX > 0 ? farY / nearX : INFINITY);
    return std::hypot(farX, farY) <= std::min(r1, r2) + covered &&
           std::hypot(nearX, nearY) >= std::max(r1, r2) - covered;
}

// How far an ellipse's outline lies from its centre along a direction of
// slope |y| / |x|: from the half-axis across (slope 0) to the half-axis down
// (an infinite slope). A flat ellipse (a half-axis 0) is a line through its
// centre, which every direction meets there.
double mvgridpainter::OutlineDistance(double halfX, double halfY, double slope) {
    const double angle = std::atan(slope);
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return 1 / std::hypot(c > 0 ? c / halfX : 0.0, s > 0 ? s / halfY : 0.0);
}

// The distance in device pixels from a logical point to the segment between
// two others.
double mvgridpainter::PixelsFromSegment(double x, double y, int x1, int y1, int x2, int y2) const {
    const double ax = x1 / unitsX_;
    const double ay = y1 / unitsY_;
    const double dx = x2 / unitsX_ - ax;
    const double dy = y2 / unitsY_ - ay;
    const double px = x / unitsX_ - ax;
    const double py = y / unitsY_ - ay;
    const double length = dx * dx + dy * dy;
    const double t = length > 0 ? std::clamp((px * dx + py * dy) / length, 0.0, 1.0) : 0.0;
    return std::hypot(px - t * dx, py - t * dy);
}

// Steps finer than a pixel put many lines, circles or numbers on the same
// device pixels, where each would cost a raster pass to change nothing that
// can be seen: one shape like the last, on the same pixels, is left out.
bool mvgridpainter::RepeatsLastShape(int kind, TPoint a, TPoint b) {
    return RepeatsLast(lastShape_, kind, a, b);
}

bool mvgridpainter::RepeatsLast(drawnshape& last, int kind, TPoint a, TPoint b) {
    TPoint ends[2] = {a, b};
    dc_.LPtoDP(ends, 2);
    const drawnshape shape{kind, ends[0], ends[1]};
    if (shape == last) {
        return true;
    }
    last = shape;
    return false;
}

void mvgridpainter::SelectPen(mvgridpen pen) {
    if (selectedPen_ == pen) {
        return;
    }
    const HGDIOBJ replaced = ::SelectObject(dc_.GetHDC(), pens_[pen]->GetHandle());
    if (previousPen_ == nullptr) {
        previousPen_ = replaced;
    }
    selectedPen_ = pen;
}
