#include "expressions/mvnewtonraphsoniterationobject.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/mvresults.h"
#include "core/mvstreams.h"
#include "core/mvtypeids.h"
#include "expressions/mvevaluator.h"
#include "expressions/mvsolverhelpers.h"
#include "expressions/mvsolverresults.h"
#include "platform/gdiplus/gdiplus.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TPen.h"
#include "platform/owl/TRegion.h"
#include "platform/owl/TStreamableClass.h"
#include "scenes2d/mvgrid.h"
#include "ui/mvgdipluslinestyle.h"
#include "ui/mvgdiplusprintscaler.h"
#include "ui/mviterationdialog.h"

REGISTER_OBJECT_TYPE(mvnewtonraphsoniterationobject, mvnewtonraphsoniterationobject::TypeId);

namespace {

// Plotting modes: 1 exclusive-or (drawing twice erases), 2 smooth (GDI+).
constexpr int32_t DrawingModeXor = 1;
constexpr int32_t DrawingModeSmooth = 2;
// Device pixels that a hit reaches from a step's lines.
constexpr int HitPixels = 5;
// Iteration window flag: the start value comes from a point, not typed.
constexpr int32_t LockStartValues = 0x1;

// Moves end along the line through anchor until its coordinate (x or y)
// lies in [low, high]; a line parallel to that axis stays as it is.
void HoldOnLine(mvpoint& end, const mvpoint& anchor, double mvpoint::*axis, double low, double high) {
    const double value = end.*axis;
    const double bound = value < low ? low : value > high ? high : value;
    const double span = value - anchor.*axis;
    if (bound == value || span == 0.0) {
        return;
    }
    const double t = (bound - anchor.*axis) / span;
    end.x = anchor.x + (end.x - anchor.x) * t;
    end.y = anchor.y + (end.y - anchor.y) * t;
    end.*axis = bound;
}

// The step's tangent from the curve point to the next foot, its ends held
// inside the x range, then inside the y range, along the tangent.
void ClipTangent(const mvgrid& grid, mvpoint& from, mvpoint& to) {
    HoldOnLine(from, to, &mvpoint::x, grid.xMin, grid.xMax);
    HoldOnLine(to, from, &mvpoint::x, grid.xMin, grid.xMax);
    HoldOnLine(from, to, &mvpoint::y, grid.yMin, grid.yMax);
    HoldOnLine(to, from, &mvpoint::y, grid.yMin, grid.yMax);
}

// Draws segments (pairs of logical points) plainly with a GDI pen, or
// anti-aliased through GDI+ in the smooth mode.
void DrawSegments(TDC& dc, const mvaxisobjectdrawoptions& options, COLORREF colour, const TPoint* points,
                  int segmentCount) {
    const int width = static_cast<int>(options.lineThickness * 100.0);
    if (options.drawingMode == DrawingModeSmooth) {
        Gdiplus::Graphics graphics(dc.GetHDC());
        ScaleForPrinterDC(graphics, dc);
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        Gdiplus::Color penColour;
        penColour.SetFromCOLORREF(colour);
        Gdiplus::Pen pen(penColour, static_cast<Gdiplus::REAL>(width));
        SetGdiplusPenLineStyle(pen, options.dashStyle);
        for (int i = 0; i < segmentCount; ++i) {
            graphics.DrawLine(&pen, points[2 * i].x, points[2 * i].y, points[2 * i + 1].x,
                              points[2 * i + 1].y);
        }
        return;
    }
    const TPen pen(TColor(colour), width);
    dc.SelectObject(pen);
    const bool exclusive = options.drawingMode == DrawingModeXor;
    const int previousMode = exclusive ? dc.SetROP2(R2_NOTXORPEN) : 0;
    for (int i = 0; i < segmentCount; ++i) {
        dc.MoveTo(points[2 * i]);
        dc.LineTo(points[2 * i + 1]);
    }
    if (exclusive) {
        dc.SetROP2(previousMode);
    }
    dc.RestorePen();
}

// Distance from p to the line through a and b (a != b).
double DistanceFromLine(const TPoint& p, const TPoint& a, const TPoint& b) {
    const double dx = static_cast<double>(b.x) - a.x;
    const double dy = static_cast<double>(b.y) - a.y;
    return std::fabs(dy * (p.x - a.x) - dx * (p.y - a.y)) / std::hypot(dx, dy);
}

} // namespace

// Construction

mvnewtonraphsoniterationobject::mvnewtonraphsoniterationobject(StreamableInit)
    : mviterationbaseobject(streamableInit) {}

mvnewtonraphsoniterationobject::~mvnewtonraphsoniterationobject() {
    if (dialog_ != nullptr) {
        dialog_->Destroy();
        delete dialog_;
    }
}

// Overridden operations

mvstring mvnewtonraphsoniterationobject::GetName() const {
    return LoadSolverText(NameStringId);
}

void mvnewtonraphsoniterationobject::Recalculate() {
    if (!IsStopped()) {
        replayCount_ = shownCount_;
    }
    Reset(nullptr);
    double pointX = 0.0;
    double pointY = 0.0;
    if (startPoint_ != nullptr && startPoint_->GetPosition(&pointX, &pointY) >= 0) {
        startValue_ = pointX;
    }
    currentX_ = startValue_;
    replayText_ = mvstring();
    for (int32_t i = 0; i < replayCount_ && !IsStopped(); ++i) {
        Step(nullptr);
        replayText_ += GetLastStepText();
    }
    if (dialog_ != nullptr && dialog_->IsWindow()) {
        dialog_->ShowResults(replayText_);
        dialog_->ShowInterval(startValue_, 0.0, shownCount_);
    }
}

int mvnewtonraphsoniterationobject::Edit(TWindow* parent, mvstring&) {
    entries[0] = mvequationstring(mvstring(startValue_));
    entries[1] = mvequationstring();
    entries[2] = mvequationstring();
    if (dialog_ == nullptr) {
        dialog_ = new mviterationdialog(this, parent, entries);
    }
    dialog_->SetCaption(LoadSolverText(CaptionStringId).GetText());
    if (startPoint_ != nullptr) {
        dialog_->flags |= LockStartValues;
    }
    if (!dialog_->IsWindow() && !dialog_->Create()) {
        return 0;
    }
    dialog_->ShowWindow(SW_SHOW);
    return 1;
}

void mvnewtonraphsoniterationobject::Draw(TDC* dc, int, int) {
    if (grid_ == nullptr) {
        return;
    }
    for (int32_t i = 0; i < shownCount_ && i < static_cast<int32_t>(elements_.size()); ++i) {
        DrawElement(dc, elements_[static_cast<size_t>(i)]);
    }
}

int mvnewtonraphsoniterationobject::HitTest(TPoint* point) {
    if (grid_ == nullptr || point == nullptr) {
        return 0;
    }
    for (int32_t i = 0; i < shownCount_ && i < static_cast<int32_t>(elements_.size()); ++i) {
        if (HitsElement(elements_[static_cast<size_t>(i)], *point)) {
            return 1;
        }
    }
    return 0;
}

int mvnewtonraphsoniterationobject::EvaluateY(double* out, double) {
    *out = 0.0;
    return 0;
}

void mvnewtonraphsoniterationobject::SetParent(mvaxisobject* parent, int index) {
    if (index == 0) {
        curve_ = parent;
    } else if (index == 1 && (parent == nullptr || parent->GetTypeId() == TYPE_FREE_POINT)) {
        startPoint_ = parent;
    }
}

mvaxisobject* mvnewtonraphsoniterationobject::GetParent(int index) const {
    return index == 0 ? curve_ : index == 1 ? startPoint_ : nullptr;
}

mvstring mvnewtonraphsoniterationobject::GetDetailsText(int flags) {
    return GetName() + mvstring(u"\t") + mvaxisobject::GetDetailsText(flags);
}

int mvnewtonraphsoniterationobject::Step(TDC* dc) {
    if (grid_ == nullptr || curve_ == nullptr) {
        return 1;
    }
    if (IsStopped()) {
        return -1;
    }
    if (shownCount_ < static_cast<int32_t>(elements_.size())) {
        // A step taken back earlier is shown again as it was.
        DrawElement(dc, elements_[static_cast<size_t>(shownCount_)]);
        ++shownCount_;
        return 1;
    }
    if (ComputeStep()) {
        DrawElement(dc, elements_.back());
    }
    return 1;
}

void mvnewtonraphsoniterationobject::StepBack(TDC* dc) {
    if (grid_ == nullptr) {
        return;
    }
    if (IsStopped()) {
        divergent_ = overflow_ = 0;
        return;
    }
    if (shownCount_ > 0) {
        --shownCount_;
        // Drawn again, the step leaves the screen in the exclusive-or mode.
        DrawElement(dc, elements_[static_cast<size_t>(shownCount_)]);
    }
}

void mvnewtonraphsoniterationobject::Reset(TDC* dc) {
    Draw(dc, 0, 0);
    elements_.clear();
    shownCount_ = 0;
    divergent_ = overflow_ = 0;
}

void mvnewtonraphsoniterationobject::ApplyStartValue() {
    mvevaluator evaluator;
    if (evaluator.Parse(entries[0].GetInternalForm()) <= 0) {
        return;
    }
    double value = 0.0;
    // A start the curve could never be evaluated at is no start.
    if (evaluator.Evaluate(&value, 0.0) >= 0 && std::isfinite(value)) {
        SetStartValue(value);
    }
}

mvstring mvnewtonraphsoniterationobject::GetLastStepText() const {
    mvstring text;
    if (shownCount_ > 1 || (shownCount_ > 0 && IsStopped())) {
        text += mvstring(u"\r\n");
    }
    if (overflow_ != 0) {
        return text + LoadSolverText(OverflowStringId);
    }
    if (divergent_ != 0) {
        return text + LoadSolverText(DivergentStringId);
    }
    if (grid_ != nullptr && shownCount_ > 0) {
        const mvnewtonraphsoniterationelement& last = elements_[static_cast<size_t>(shownCount_ - 1)];
        text += mvstring(last.nextX, grid_->precision);
        text += mvstring(u"\t");
        text += mvstring(last.stepSize, grid_->precision);
    }
    return text;
}

// Helpers

bool mvnewtonraphsoniterationobject::ComputeStep() {
    const double x = currentX_;
    double y = 0.0;
    double gradient = 0.0;
    if (curve_->EvaluateY(&y, x) != 0 || curve_->EvaluateGradient(&gradient, x) != 0 || !std::isfinite(y) ||
        !std::isfinite(gradient)) {
        overflow_ = 1;
        return false;
    }
    if (gradient == 0.0) {
        divergent_ = 1;
        return false;
    }
    const double next = x - y / gradient;
    const double size = std::fabs(next - x);
    // Steps too large to show (or not numbers at all) end the run.
    if (!(size < std::pow(10.0, grid_->precision))) {
        divergent_ = 1;
        return false;
    }
    const double axisY = grid_->GetXAxisY();
    mvnewtonraphsoniterationelement element;
    element.nextX = next;
    element.stepSize = size;
    element.foot = mvpoint(x, axisY, 0.0);
    element.curvePoint = mvpoint(x, y, 0.0);
    element.nextFoot = mvpoint(next, axisY, 0.0);
    elements_.push_back(element);
    ++shownCount_;
    currentX_ = next;
    return true;
}

void mvnewtonraphsoniterationobject::DrawElement(TDC* dc,
                                                 const mvnewtonraphsoniterationelement& element) const {
    if (dc == nullptr || dc->GetHDC() == nullptr || grid_ == nullptr) {
        return;
    }
    const auto logical = [this](const mvpoint& point) {
        return TPoint(grid_->WorldToPixelX(point.x), grid_->WorldToPixelY(point.y));
    };
    TPoint points[4];
    int segments = 1;
    if (element.nextFoot.x == element.curvePoint.x) {
        points[0] = logical(element.foot);
        points[1] = logical(element.curvePoint);
    } else {
        mvpoint from = element.curvePoint;
        mvpoint to = element.nextFoot;
        ClipTangent(*grid_, from, to);
        points[0] = logical(element.foot);
        points[1] = logical(mvpoint(element.foot.x, from.y, 0.0));
        points[2] = logical(from);
        points[3] = logical(to);
        segments = 2;
    }
    const mvaxisobjectdrawoptions options = GetDrawOptions();
    const COLORREF colour = IsSelected() != 0 ? options.selectedColour : options.lineColour;
    TRegion saved;
    grid_->ClipToPlotArea(saved, *dc);
    DrawSegments(*dc, options, colour, points, segments);
    dc->SelectClipRgn(saved);
}

bool mvnewtonraphsoniterationobject::HitsElement(const mvnewtonraphsoniterationelement& element,
                                                 const TPoint& point) const {
    const int reachX = HitPixels * std::abs(grid_->GetXPixel());
    const int reachY = HitPixels * std::abs(grid_->GetYPixel());
    const TPoint foot(grid_->WorldToPixelX(element.foot.x), grid_->WorldToPixelY(element.foot.y));
    const TPoint top(grid_->WorldToPixelX(element.curvePoint.x), grid_->WorldToPixelY(element.curvePoint.y));
    const TPoint next(grid_->WorldToPixelX(element.nextFoot.x), grid_->WorldToPixelY(element.nextFoot.y));
    if (foot.y != top.y && std::abs(point.x - foot.x) <= reachX && std::min(foot.y, top.y) <= point.y &&
        point.y <= std::max(foot.y, top.y)) {
        return true;
    }
    if (top.x == next.x) {
        return false; // a vertical tangent, or none
    }
    const TRect box = TRect(top, next).Normalized().InflatedBy(reachX, reachY);
    return box.left <= point.x && point.x <= box.right && box.top <= point.y && point.y <= box.bottom &&
           DistanceFromLine(point, top, next) <= (reachX + reachY) / 2.0;
}

// Persistence
//
// Record, version 1 (the reader knows no other):
//   the mviterationbaseobject part (word32 1, then its record)
//   start value, current x: 8 bytes each, IEEE doubles
//   word32 element count
//   word32 the current element index (not used when read)
//   each element: an embedded mvnewtonraphsoniterationelement
// Flags, replay count and entry texts are not stored. A shown count above
// the element count fails the read with MV_BAD_SOLVER_RECORD.

void mvnewtonraphsoniterationobject::Streamer::Write(opstream& os) const {
    const mvnewtonraphsoniterationobject& object = *GetObject();
    WriteBaseObject<mviterationbaseobject>(&object, os);
    os.writeDouble(object.startValue_);
    os.writeDouble(object.currentX_);
    os.writeWord32(static_cast<uint32_t>(object.elements_.size()));
    os.writeWord32(static_cast<uint32_t>(object.shownCount_ > 0 ? object.shownCount_ - 1 : 0));
    for (const mvnewtonraphsoniterationelement& element : object.elements_) {
        WriteEmbeddedObject(os, element);
    }
}

int mvnewtonraphsoniterationobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    mvnewtonraphsoniterationobject& object = *GetObject();
    if (ReadBaseObject<mviterationbaseobject>(&object, is) != PS_OK) {
        return is.result();
    }
    object.startValue_ = is.readDouble();
    object.currentX_ = is.readDouble();
    const uint32_t count = is.readWord32();
    is.readWord32(); // the current index
    if (!is.good()) {
        return is.result();
    }
    object.elements_.clear();
    for (uint32_t i = 0; i < count && is.good(); ++i) {
        mvnewtonraphsoniterationelement element;
        if (ReadEmbeddedObject(is, element) != PS_OK) {
            break;
        }
        object.elements_.push_back(element);
    }
    if (!is.good()) {
        return is.result();
    }
    if (object.shownCount_ < 0 || object.shownCount_ > static_cast<int32_t>(object.elements_.size())) {
        return MV_BAD_SOLVER_RECORD;
    }
    return is.result();
}

REGISTER_STREAMABLE(mvnewtonraphsoniterationobject);
