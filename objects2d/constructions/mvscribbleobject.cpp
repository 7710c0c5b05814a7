/*
 * Collects mouse positions into a freehand stroke and draws, hits and drags it. Each point holds a
 * world place, which is the lasting one, and a screen place derived from it, which drawing and hit
 * testing use; Prepare must therefore run after the page's scale changes. HandleMouse chooses by
 * the application's mouse mode between CaptureMouse, which appends points and draws each new
 * piece, and DragMouse, which shifts the whole stroke through MoveBy. The release of the button
 * ends either one and asks for a full redraw.
 */
#include "objects2d/constructions/mvscribbleobject.h"

#include <algorithm>
#include <cmath>

#include "app/TMVantaApp.h"
#include "core/mvstreams.h"
#include "objects2d/constructions/mvgridsnap.h"
#include "platform/gdiplus/gdiplus.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TPen.h"
#include "platform/owl/TRegion.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/owl/TWindow.h"
#include "platform/win/winmessages.h"
#include "platform/win/winuser.h"
#include "scenes2d/mvgrid.h"
#include "ui/mvaxisobjectdrawoptions.h"
#include "ui/mvgdipluslinestyle.h"
#include "ui/mvgdiplusprintscaler.h"

REGISTER_OBJECT_TYPE(mvscribbleobject, mvscribbleobject::TypeId);

namespace {

// Device pixels that a hit reaches from the stroke.
constexpr int HitPixels = 5;
// Results of HandleMouse: the status text, a redraw.
constexpr int ResultStatus = 1;
constexpr int ResultRedraw = 2;
// The smallest stored point: its frame (class name, version, body length)
// and body (the pair's part with two doubles and two codes, three words).
constexpr size_t StoredPointBytes = 3 * 4 + 4 + 2 * 8 + 2 * 4 + 3 * 4;

} // namespace

// Construction

mvscribbleobject::mvscribbleobject() {
    flags_ |= FLAG_NO_POINTS;
    curveKind_ = CURVE_THETA;
}

mvscribbleobject::mvscribbleobject(StreamableInit) : mvaxisobject(streamableInit) {}

// Overridden operations

mvstring mvscribbleobject::GetName() const {
    return mvstring::LoadLanguageText(NameStringId);
}

int mvscribbleobject::Prepare(int flags) {
    // Without a page there is no scale to convert with, so the old screen places stay.
    if (grid_ != nullptr) {
        for (mvvalidatedmathscreenvalues& point : points_) {
            point.screenX = grid_->WorldToPixelX(point.first);
            point.screenY = grid_->WorldToPixelY(point.second);
        }
    }
    return mvaxisobject::Prepare(flags);
}

void mvscribbleobject::Draw(TDC* dc, int, int) {
    // The empty stroke must stop here, since both drawing helpers take the index count - 1
    // unchecked.
    if (grid_ == nullptr || dc == nullptr || dc->GetHDC() == nullptr || points_.empty()) {
        return;
    }
    const COLORREF colour = IsSelected() != 0 ? drawOptions_.selectedColour : drawOptions_.lineColour;
    // The product is cut to a whole number: a thickness of 0.5 gives 50, and 0.255 gives 25.
    const int width = static_cast<int>(drawOptions_.lineThickness * 100.0);
    TRegion saved;
    // The former clip region is kept in saved and put back after drawing, or whatever is drawn
    // next on this device context would stay confined to the plot area.
    grid_->ClipToPlotArea(saved, *dc);
    if (drawOptions_.drawingMode == DrawingModeSmooth) {
        DrawSmooth(*dc, colour, width);
    } else {
        DrawPlain(*dc, colour, width);
    }
    dc->SelectClipRgn(saved);
}

int mvscribbleobject::HandleMouse(TWindow* window, TDC* dc, UINT message, UINT, TPoint* point) {
    const TMVantaApp* application = TMVantaApp::GetApplicationObject();
    if (point == nullptr || application == nullptr ||
        (message != WM_MOUSEMOVE && message != WM_LBUTTONDOWN && message != WM_LBUTTONUP)) {
        return 0;
    }
    const int mode = application->MouseMode;
    // The release is handled before the mode is used to choose a handler, so a stroke or drag in
    // progress ends even if the mode has changed since the press.
    if (message == WM_LBUTTONUP) {
        if (mode == ScribbleMouseMode) {
            ReleaseCapture();
        }
        // A release that ends neither a capture nor a drag belongs to something else and is
        // reported as not handled.
        if (capturing_ == 0 && dragging_ == 0) {
            return 0;
        }
        capturing_ = dragging_ = 0;
        // During the capture only single pieces were drawn; the redraw now shows the stroke as one
        // whole line.
        return ResultStatus | ResultRedraw;
    }
    if (mode == ScribbleMouseMode) {
        return CaptureMouse(window, dc, message, *point);
    }
    if (mode == OrdinaryMouseMode) {
        return DragMouse(dc, message, *point);
    }
    return 0;
}

int mvscribbleobject::MoveBy(TDC*, double* dx, double* dy) {
    // Both pointers are read without a test and must not be null.
    if (*dx == 0.0 && *dy == 0.0) {
        return 0;
    }
    for (mvvalidatedmathscreenvalues& point : points_) {
        point.first += *dx;
        point.second += *dy;
        // The screen places are renewed from the moved world places, so the stroke can be drawn
        // and hit at once without a Prepare.
        if (grid_ != nullptr) {
            point.screenX = grid_->WorldToPixelX(point.first);
            point.screenY = grid_->WorldToPixelY(point.second);
        }
        SetRangeCodes(point);
    }
    return 1;
}

int mvscribbleobject::HitTest(TPoint* point) {
    if (grid_ == nullptr || point == nullptr || points_.empty()) {
        return 0;
    }
    // Turns the reach of 5 device pixels into the logical units of the points. If one pixel is 2
    // units wide and 4 high, tx is 10, ty is 20 and reach is their mean, 15.
    const double tx = HitPixels * std::fabs(grid_->GetXPixelExact());
    const double ty = HitPixels * std::fabs(grid_->GetYPixelExact());
    const double reach = (tx + ty) / 2.0;
    const double px = point->x;
    const double py = point->y;
    // A lone point has no segment for the loop below, so its plain distance is tested.
    if (points_.size() == 1) {
        const TPoint only = LogicalOf(0);
        return std::hypot(px - only.x, py - only.y) <= reach ? 1 : 0;
    }
    for (size_t i = 1; i < points_.size(); ++i) {
        const TPoint a = LogicalOf(i - 1);
        const TPoint b = LogicalOf(i);
        const double x1 = a.x;
        const double y1 = a.y;
        const double x2 = b.x;
        const double y2 = b.y;
        const double length = std::hypot(x2 - x1, y2 - y1);
        // Two points at one place give no line to measure from, and the division by length below
        // would fail.
        if (length == 0.0) {
            continue;
        }
        // The distance test below measures to the endless line through a and b; this widened box
        // keeps hits near the segment itself.
        const bool inBox = std::min(x1, x2) - tx <= px && px <= std::max(x1, x2) + tx &&
                           std::min(y1, y2) - ty <= py && py <= std::max(y1, y2) + ty;
        // The cross product divided by the length is the distance from the line. For a (0, 0), b
        // (100, 0) and a reach of 10, the point (50, 8) gives 800 / 100 = 8 and hits. The point
        // (150, 8) is just as near the line but lies outside the box, which ends at 110.
        if (inBox && std::fabs((x2 - x1) * (y1 - py) - (y2 - y1) * (x1 - px)) / length <= reach) {
            return 1;
        }
    }
    return 0;
}

int mvscribbleobject::ConstrainPoint(mvgridsnap* snap, double*, double*, int) {
    if (snap != nullptr) {
        snap->SetSnapMode(0);
    }
    return 0;
}

// A stroke has no y to give for an x. The output is still set to 0, so the caller never reads an
// unset value, and it must not be null.
int mvscribbleobject::EvaluateY(double* out, double) {
    *out = 0.0;
    return 0;
}

mvstring mvscribbleobject::GetDetailsText(int flags) {
    return GetName() + mvstring(u"\t") + mvaxisobject::GetDetailsText(flags);
}

// Helpers

// A press starts the capture and counts as the first move.
int mvscribbleobject::CaptureMouse(TWindow* window, TDC* dc, UINT message, const TPoint& point) {
    if (message == WM_LBUTTONDOWN) {
        if (window != nullptr) {
            // With the mouse captured, moves and the release still reach this window when the
            // pointer leaves it.
            SetCapture(window->GetHandle());
        }
        capturing_ = 1;
    }
    // A move within the same place adds nothing. The test for an empty list is needed because
    // lastPoint_ starts at (0, 0), and a first press exactly there would otherwise be dropped.
    if (capturing_ == 0 || grid_ == nullptr || (!points_.empty() && point == lastPoint_)) {
        return 0;
    }
    // Must come before the drawing, which takes the newest piece from the last two points.
    AppendPoint(point);
    if (dc != nullptr) {
        // The flag is up only during this call, so any other Draw, such as a repaint, shows the
        // whole stroke.
        drawingNewest_ = 1;
        Draw(dc, 0, 1);
        drawingNewest_ = 0;
    }
    lastPoint_ = point;
    // No redraw is asked for, as the new piece is already on the screen.
    return 0;
}

int mvscribbleobject::DragMouse(TDC* dc, UINT message, const TPoint& point) {
    if (message == WM_LBUTTONDOWN) {
        // HitTest takes a pointer to a changeable point, so it gets a copy.
        TPoint at = point;
        // A press off the stroke starts no drag, and the moves that follow are ignored.
        if (HitTest(&at) != 0) {
            lastPoint_ = point;
            dragging_ = 1;
        }
        return 0;
    }
    if (dragging_ == 0 || grid_ == nullptr) {
        return 0;
    }
    // The shift on the screen is divided by the scale to get world units: 30 logical units at a
    // scale of 10 move the stroke by 3.
    double dx = (point.x - lastPoint_.x) / grid_->GetXScale();
    double dy = (point.y - lastPoint_.y) / grid_->GetYScale();
    const int moved = MoveBy(dc, &dx, &dy);
    // Each move is measured from the one before. If this stayed at the press, earlier shifts would
    // be added again with every move.
    lastPoint_ = point;
    return moved != 0 ? ResultRedraw : 0;
}

void mvscribbleobject::AppendPoint(const TPoint& point) {
    // The page is used without a test, so the caller must have checked grid_, as CaptureMouse
    // does.
    mvvalidatedmathscreenvalues captured(grid_->PixelToWorldX(point.x), grid_->PixelToWorldY(point.y));
    // The mouse position is kept as it came, not converted back from the world place, so rounding
    // cannot shift the new piece from under the pointer.
    captured.screenX = point.x;
    captured.screenY = point.y;
    SetRangeCodes(captured);
    points_.push_back(captured);
}

void mvscribbleobject::SetRangeCodes(mvvalidatedmathscreenvalues& point) const {
    if (grid_ == nullptr) {
        return;
    }
    // Points exactly on a limit count as inside. With a range of -10 to 10, x = 10 leaves the code
    // alone and x = 10.5 sets it; y is judged separately.
    if (point.first < grid_->xMin || point.first > grid_->xMax) {
        point.firstCode = 1;
    }
    if (point.second < grid_->yMin || point.second > grid_->yMax) {
        point.secondCode = 1;
    }
}

// A single point is a dot one device pixel long; while a capture draws its
// newest piece only that piece is drawn, else the whole stroke.
void mvscribbleobject::DrawPlain(TDC& dc, COLORREF colour, int width) const {
    const TPen pen(TColor(colour), width);
    dc.SelectObject(pen);
    const size_t count = points_.size();
    const TPoint last = LogicalOf(count - 1);
    if (count == 1) {
        dc.MoveTo(last);
        // The absolute value makes the dot extend to the right even if the page's pixel size is
        // negative.
        dc.LineTo(last.OffsetBy(std::abs(grid_->GetXPixel()), 0));
    } else if (drawingNewest_ != 0) {
        // The index count - 2 is valid because a single point was dealt with above and Draw turns
        // away an empty stroke.
        dc.MoveTo(LogicalOf(count - 2));
        dc.LineTo(last);
    } else {
        std::vector<TPoint> stroke(count);
        for (size_t i = 0; i < count; ++i) {
            stroke[i] = LogicalOf(i);
        }
        dc.Polyline(stroke.data(), static_cast<int>(count));
    }
    // The pen is taken out of the device context before it is destroyed at the end of this
    // function.
    dc.RestorePen();
}

void mvscribbleobject::DrawSmooth(TDC& dc, COLORREF colour, int width) const {
    Gdiplus::Graphics graphics(dc.GetHDC());
    // The scaling has to be in place before anything is drawn through graphics.
    ScaleForPrinterDC(graphics, dc);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    Gdiplus::Color penColour;
    penColour.SetFromCOLORREF(colour);
    Gdiplus::Pen pen(penColour, static_cast<Gdiplus::REAL>(width));
    SetGdiplusPenLineStyle(pen, drawOptions_.dashStyle);
    // Round caps give a single point the look of a dot and close the notches between pieces drawn
    // one at a time during a capture.
    pen.SetStartCap(Gdiplus::LineCapRound);
    pen.SetEndCap(Gdiplus::LineCapRound);
    const size_t count = points_.size();
    const TPoint last = LogicalOf(count - 1);
    if (count == 1) {
        graphics.DrawLine(&pen, last.x, last.y, last.x + std::abs(grid_->GetXPixel()), last.y);
    } else if (drawingNewest_ != 0) {
        const TPoint before = LogicalOf(count - 2);
        graphics.DrawLine(&pen, before.x, before.y, last.x, last.y);
    } else {
        std::vector<Gdiplus::Point> stroke;
        stroke.reserve(count);
        for (size_t i = 0; i < count; ++i) {
            const TPoint p = LogicalOf(i);
            stroke.emplace_back(p.x, p.y);
        }
        // One call for all points lets the joins and the dash pattern run on through the stroke,
        // where separate lines would start the dashes afresh at each point.
        graphics.DrawLines(&pen, stroke.data(), static_cast<INT>(count));
    }
}

// The index is not checked and must be below the number of points.
TPoint mvscribbleobject::LogicalOf(size_t index) const {
    return TPoint(points_[index].screenX, points_[index].screenY);
}

// Persistence
//
// Record, version 1 (the reader knows no other):
//   the mvaxisobject part (word32 4, then its record)
//   word32 point count
//   word32 the point list's current index (not used when read)
//   each point: an embedded mvvalidatedmathscreenvalues
// The capture and drag flags are not stored. A count of points that cannot
// be in the bytes left fails the read before anything is made.

void mvscribbleobject::Streamer::Write(opstream& os) const {
    const mvscribbleobject& scribble = *GetObject();
    WriteBaseObject<mvaxisobject>(&scribble, os);
    os.writeWord32(static_cast<uint32_t>(scribble.points_.size()));
    // The current index is written as the last point: 2 for three points, and 0 for an empty
    // stroke, where count - 1 would wrap round.
    os.writeWord32(scribble.points_.empty() ? 0u : static_cast<uint32_t>(scribble.points_.size() - 1));
    for (const mvvalidatedmathscreenvalues& point : scribble.points_) {
        WriteEmbeddedObject(os, point);
    }
}

int mvscribbleobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    mvscribbleobject& scribble = *GetObject();
    if (ReadBaseObject<mvaxisobject>(&scribble, is) != PS_OK) {
        return is.result();
    }
    const uint32_t count = is.readWord32();
    is.readWord32(); // the current index
    // Checked before the reserve below, so a damaged count cannot demand a huge block of memory.
    // At 52 bytes for the smallest point, a count of 1000 needs at least 52000 bytes still to
    // come.
    if (!is.good() || !is.checkCount(count, StoredPointBytes)) {
        return is.result();
    }
    scribble.points_.clear();
    scribble.points_.reserve(count);
    // Reading stops at the first failure. The points read so far stay in the list, and the
    // stream's result tells the caller that the record is incomplete.
    for (uint32_t i = 0; i < count && is.good(); ++i) {
        mvvalidatedmathscreenvalues point;
        if (ReadEmbeddedObject(is, point) != PS_OK) {
            break;
        }
        scribble.points_.push_back(point);
    }
    return is.result();
}

REGISTER_STREAMABLE(mvscribbleobject);
