/*
 * Projects a point onto a straight line and keeps the result as this cursor's own position.
 * Recalculate sets that position from the two parents; drawing, hit testing and the details text
 * then read the position it left and work out no foot of their own. The geometry, the drawing of
 * the perpendicular, its hit test and the distance text are static and take all they need as
 * arguments, because mvclosestpointonlineobject uses the same code. The parents are plain pointers
 * that may be null, and a cleared shown_ keeps an outdated foot's perpendicular from being drawn.
 */
#include "objects2d/constructions/mvclosestpointonlinecursor.h"

#include <cmath>

#include "core/mvstreams.h"
#include "core/mvstringlocale.h"
#include "expressions/mvsolverhelpers.h"
#include "platform/gdiplus/gdiplus.h"
#include "platform/owl/TBrush.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TPen.h"
#include "platform/owl/TRect.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/locale.h"
#include "scenes2d/mvgrid.h"
#include "ui/mvaxisobjectdrawoptions.h"
#include "ui/mvgdiplusprintscaler.h"

namespace {

// The bounds themselves count as inside. A coordinate that is not a number fails the comparisons
// and so counts as outside.
bool InsideRanges(const mvgrid& grid, const mvpoint& point) {
    return grid.xMin <= point.x && point.x <= grid.xMax && grid.yMin <= point.y && point.y <= grid.yMax;
}

TPoint Logical(const mvgrid& grid, const mvpoint& point) {
    return TPoint(grid.WorldToPixelX(point.x), grid.WorldToPixelY(point.y));
}

// The five-pixel square at the foot in the colour.
void DrawFootSquare(TDC& dc, const mvaxisobjectdrawoptions& options, const mvgrid& grid, COLORREF colour,
                    const TPoint& foot) {
    // Logical units per device pixel on each axis, so that the square keeps its size in pixels at
    // any scale.
    const int u = grid.GetXPixel();
    const int v = grid.GetYPixel();
    if (options.drawingMode == DrawingModeSmooth) {
        Gdiplus::Graphics graphics(dc.GetHDC());
        ScaleForPrinterDC(graphics, dc);
        Gdiplus::Color fill;
        fill.SetFromCOLORREF(colour);
        const Gdiplus::SolidBrush brush(fill);
        // GDI+ takes a corner and a size, while Rectangle below takes two corners. With u = 1 and
        // foot.x = 100 both run from 98 to 103 in x, which leaves the foot in the middle one of
        // five pixels.
        graphics.FillRectangle(&brush, foot.x - 2 * u, foot.y - 2 * v, 5 * u, 5 * v);
        return;
    }
    // The pen width is the thickness in hundredths: 0.5 gives 50.
    const TPen pen(TColor(colour), static_cast<int>(options.lineThickness * 100.0));
    const TBrush brush{TColor(colour)};
    dc.SelectObject(pen);
    dc.SelectObject(brush);
    const bool exclusive = options.drawingMode == DrawingModeXor;
    // Under R2_NOTXORPEN a second identical drawing restores the pixels. The mode belongs to the
    // DC, so the old one is put back below; otherwise later drawing on this DC would be inverted
    // too.
    const int previousMode = exclusive ? dc.SetROP2(R2_NOTXORPEN) : 0;
    dc.Rectangle(foot.x - 2 * u, foot.y + 2 * v, foot.x + 3 * u, foot.y - 3 * v);
    if (exclusive) {
        dc.SetROP2(previousMode);
    }
    // The pen and the brush are locals that go at the end of this function, and GDI objects must
    // be out of the DC before they are deleted.
    dc.RestorePen();
    dc.RestoreBrush();
}

} // namespace

// Construction

mvclosestpointonlinecursor::mvclosestpointonlinecursor() {
    SetState(STATE_CONSTRUCTED);
    snapping_ = 0;
}

mvclosestpointonlinecursor::mvclosestpointonlinecursor(StreamableInit) : mvcursor(streamableInit) {}

// Overridden operations

mvstring mvclosestpointonlinecursor::GetName() const {
    return mvstring::LoadLanguageText(NameStringId);
}

void mvclosestpointonlinecursor::Recalculate() {
    // Cleared before anything is tested, so that a missing grid, a missing parent or a line that
    // is not straight leaves the point hidden instead of at its former place.
    shown_ = 0;
    double x = 0.0;
    double y = 0.0;
    int kind = 0;
    if (grid_ != nullptr && Foot(line_, point_, x, y, kind)) {
        PlaceAt(x, y);
    }
}

// There is nothing to enter, since the position follows from the parents alone: OK is answered
// without a dialog, and the caption is left as it is.
int mvclosestpointonlinecursor::Edit(TWindow*, mvstring&) {
    return IDOK;
}

void mvclosestpointonlinecursor::Draw(TDC* dc, int mode, int drawMode) {
    if (grid_ != nullptr && dc != nullptr && dc->GetHDC() != nullptr && shown_ != 0 && point_ != nullptr) {
        // No square is asked for because the base class draws this cursor's marker. That call
        // comes last, which puts the marker on top of the line's end.
        DrawPerpendicular(*dc, *this, *grid_, point_->GetPoint(), GetPoint(), false);
    }
    mvcursor::Draw(dc, mode, drawMode);
}

int mvclosestpointonlinecursor::HitTest(TPoint* point) {
    if (mvcursor::HitTest(point) != 0) {
        return 1;
    }
    if (grid_ == nullptr || point == nullptr || point_ == nullptr) {
        return 0;
    }
    return HitTestPerpendicular(*grid_, point_->GetPoint(), GetPoint(), *point);
}

void mvclosestpointonlinecursor::SetParent(mvaxisobject* parent, int index) {
    if (index == 0) {
        line_ = parent;
    } else if (index == 1) {
        // An object that is no mvcursor becomes null here. Foot then fails, and the next
        // Recalculate hides the point.
        point_ = dynamic_cast<mvcursor*>(parent);
    }
}

void mvclosestpointonlinecursor::RemoveParent(mvaxisobject* parent, int) {
    // Parents are matched by identity and the index is ignored. Both slots are tested, so an
    // object that fills both is dropped from both.
    if (parent != nullptr && parent == line_) {
        line_ = nullptr;
    }
    if (parent != nullptr && parent == point_) {
        point_ = nullptr;
    }
}

mvaxisobject* mvclosestpointonlinecursor::GetParent(int index) const {
    return index == 0 ? line_ : index == 1 ? point_ : nullptr;
}

mvstring mvclosestpointonlinecursor::GetDetailsText(int flags) {
    if (grid_ == nullptr) {
        return mvstring();
    }
    const mvgrid& grid = *grid_;
    mvstring details = (flags & DETAILS_NO_NAME) == 0 ? GetName() + mvstring(u": ") : mvstring();
    details += mvstring(u"(") + mvstring(GetX(), grid.precision) + GetListSeparator(LOCALE_USER_DEFAULT) +
               mvstring(u" ") + mvstring(GetY(), grid.precision) + mvstring(u")   ");
    // Without a point the distance is measured from the foot to itself and reads as zero.
    const mvpoint from = point_ != nullptr ? point_->GetPoint() : GetPoint();
    details += mvstring::LoadLanguageText(DistanceStringId) + mvstring(u" = ") +
               DistanceText(grid, from, GetPoint()) + mvstring(u"\t");
    return details + mvaxisobject::GetDetailsText(flags);
}

void mvclosestpointonlinecursor::MoveTo(TDC*, double, double, int) {}

void mvclosestpointonlinecursor::MoveToPolar(TDC*, double, double, int) {}

// New operations

// The line as a base point and a direction: y = mx + c runs from (0, c)
// along (1, m), x = my + c from (c, 0) along (m, 1).
bool mvclosestpointonlinecursor::Foot(mvaxisobject* line, const mvcursor* point, double& x, double& y,
                                      int& kind) {
    double m = 0.0;
    double c = 0.0;
    // On failure x, y and kind keep the caller's values, so callers must test the result before
    // using them.
    if (line == nullptr || point == nullptr || line->GetStraightLine(&m, &c) == 0) {
        return false;
    }
    kind = line->GetCurveKind();
    const bool yOfX = kind == CURVE_Y_OF_X;
    const double bx = yOfX ? 0.0 : c;
    const double by = yOfX ? c : 0.0;
    const double dx = yOfX ? 1.0 : m;
    const double dy = yOfX ? m : 1.0;
    // The offset from the base point is projected on the direction. For y = 2x + 1 and the point
    // (4, 4) the base is (0, 1), the direction (1, 2) and f = (2 * 3 + 1 * 4) / 5 = 2, which gives
    // the foot (2, 5). One component of the direction is 1, so the divisor is at least 1 and
    // vertical lines need no case of their own.
    const double f = (dy * (point->GetY() - by) + dx * (point->GetX() - bx)) / (dx * dx + dy * dy);
    x = bx + dx * f;
    y = by + dy * f;
    return true;
}

void mvclosestpointonlinecursor::DrawPerpendicular(TDC& dc, const mvaxisobject& object, const mvgrid& grid,
                                                   const mvpoint& from, const mvpoint& foot, bool square) {
    // Only the foot is tested: the segment is still drawn when the point at its other end lies
    // outside the ranges.
    if (!InsideRanges(grid, foot)) {
        return;
    }
    const mvaxisobjectdrawoptions options = object.GetDrawOptions();
    const COLORREF colour = object.IsSelected() != 0 ? options.selectedColour : options.lineColour;
    // Through device units and back, so that the foot sits on a pixel.
    TPoint at = Logical(grid, foot);
    dc.LPtoDP(&at);
    dc.DPtoLP(&at);
    // The segment ends at the rounded foot, the same place the square is centred on, so that the
    // two meet exactly.
    const TPoint segment[2] = {Logical(grid, from), at};
    DrawIterationSegments(dc, options, colour, segment, 1);
    if (square) {
        DrawFootSquare(dc, options, grid, colour, at);
    }
}

int mvclosestpointonlinecursor::HitTestPerpendicular(const mvgrid& grid, const mvpoint& from,
                                                     const mvpoint& foot, const TPoint& point) {
    const TPoint a = Logical(grid, from);
    const TPoint b = Logical(grid, foot);
    // Compared in whole logical units, so a perpendicular too short to separate its ends counts as
    // having no length. There would be no direction to measure a distance from.
    if (a == b) {
        return 0;
    }
    const int reachX = MarkerHitPixels * grid.GetXPixel();
    const int reachY = MarkerHitPixels * grid.GetYPixel();
    // The distance is taken from the endless line through a and b; the box confines hits to the
    // stretch between them. It is normalized because the ends come in any order, and inflated
    // because a level or upright segment has a box without area. The absolute values keep the
    // reach positive whatever the sign of the pixel sizes.
    const TRect box = TRect(a, b).Normalized().InflatedBy(std::abs(reachX), std::abs(reachY));
    return box.Contains(point) && PixelDistanceFromLine(point, a, b) <= std::abs(reachX) ? 1 : 0;
}

mvstring mvclosestpointonlinecursor::DistanceText(const mvgrid& grid, const mvpoint& from,
                                                  const mvpoint& foot) {
    return mvstring(std::hypot(foot.x - from.x, foot.y - from.y), grid.precision);
}

// Persistence
//
// Record, version 1: word32 4 and the mvcursor record, whose mvaxisobject
// part carries the line and the point.

void mvclosestpointonlinecursor::Streamer::Write(opstream& os) const {
    WriteBaseObject<mvcursor>(GetObject(), os);
}

int mvclosestpointonlinecursor::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    // An unknown version is refused before any of the record is read here. Later read errors are
    // reported through the stream's own state.
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    ReadBaseObject<mvcursor>(GetObject(), is);
    return is.result();
}

REGISTER_STREAMABLE(mvclosestpointonlinecursor);
REGISTER_OBJECT_TYPE(mvclosestpointonlinecursor, mvclosestpointonlinecursor::TypeId);
