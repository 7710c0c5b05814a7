#include "objects2d/calculus/mvbisectionmethoditerationobject.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "core/mvresults.h"
#include "core/mvstreams.h"
#include "expressions/mvequationsolver.h"
#include "expressions/mvevaluator.h"
#include "expressions/mvsolverhelpers.h"
#include "expressions/mvsolverresults.h"
#include "objects2d/constructions/mvcursor.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TRegion.h"
#include "platform/owl/TStreamableClass.h"
#include "scenes2d/mvgrid.h"
#include "ui/mviterationdialog.h"

REGISTER_OBJECT_TYPE(mvbisectionmethoditerationobject, mvbisectionmethoditerationobject::TypeId);

namespace {

// Device pixels that a hit reaches from a step's verticals.
constexpr int BisectionHitPixels = 5;

bool Between(double value, double low, double high) {
    return low <= value && value <= high;
}

mvequationstring TextOfValue(double value) {
    mvequationstring text{mvstring(value)};
    text.ToInternalForm();
    return text;
}

} // namespace

// Construction

mvbisectionmethoditerationobject::mvbisectionmethoditerationobject(StreamableInit)
    : mvsteppediteration(streamableInit) {}

// Overridden operations

mvstring mvbisectionmethoditerationobject::GetName() const {
    return LoadSolverText(NameStringId);
}

// A page not laid out yet (as when it is being read) has no pixels for the
// solver's scan: the steps are then kept as they are, not replayed into none.
void mvbisectionmethoditerationobject::Recalculate() {
    if (grid_ == nullptr || curve_ == nullptr || !(grid_->GetXPixelWorld() > 0.0)) {
        return;
    }
    if (!IsStopped()) {
        replayCount_ = shownCount_;
    }
    Reset(nullptr);
    double y = 0.0;
    if (pointA_ != nullptr && pointB_ != nullptr) {
        pointA_->GetPosition(&startValue_, &y);
        pointB_->GetPosition(&startB_, &y);
    }
    if (startB_ < startValue_) {
        std::swap(startValue_, startB_);
    }
    currentValue_ = startValue_;
    currentB_ = startB_;
    replayText_ = mvstring();
    mvstring lastRow;
    for (int32_t i = 0; i < replayCount_ && !IsStopped(); ++i) {
        Step(nullptr);
        lastRow = GetLastStepText();
        replayText_ += lastRow;
    }
    if (dialog_ != nullptr && dialog_->IsWindow()) {
        dialog_->ShowResults(IsStopped() ? lastRow : replayText_);
        dialog_->ShowInterval(startValue_, startB_, shownCount_);
    }
}

void mvbisectionmethoditerationobject::SetParent(mvaxisobject* parent, int index) {
    switch (index) {
    case 0:
        curve_ = parent;
        break;
    case 1:
        pointA_ = dynamic_cast<mvcursor*>(parent);
        break;
    case 2:
        pointB_ = dynamic_cast<mvcursor*>(parent);
        break;
    default:
        break;
    }
}

mvaxisobject* mvbisectionmethoditerationobject::GetParent(int index) const {
    switch (index) {
    case 0:
        return curve_;
    case 1:
        return pointA_;
    case 2:
        return pointB_;
    default:
        return nullptr;
    }
}

void mvbisectionmethoditerationobject::ApplyStartValue() {
    double value = 0.0;
    if (ValueOfText(entries[0], value)) {
        SetStartValue(value);
    }
    if (ValueOfText(entries[1], value)) {
        startB_ = currentB_ = value;
    }
}

// Helpers

bool mvbisectionmethoditerationobject::ComputeStep() {
    double root = 0.0;
    if (!FindRootInInterval(root)) {
        ended_ = 1;
        return false;
    }
    double a = currentValue_;
    double b = currentB_;
    double value = a;
    if (shownCount_ > 0) {
        // The half that holds the solver's root is kept.
        value = (a + b) * 0.5;
        (Between(root, a, value) ? b : a) = value;
    }
    double yA = 0.0;
    double yB = 0.0;
    if (curve_->EvaluateY(&yA, a) != 0 || curve_->EvaluateY(&yB, b) != 0) {
        return false;
    }
    mvbisectionmethoditerationelement element;
    element.value = value;
    element.width = std::fabs(b - a);
    element.endA = TPointF{static_cast<float>(a), static_cast<float>(yA)};
    element.endB = TPointF{static_cast<float>(b), static_cast<float>(yB)};
    currentB_ = b;
    AddStep(element, a);
    return true;
}

mvstring mvbisectionmethoditerationobject::GetStopText() const {
    return LoadSolverText(NoRootStringId);
}

void mvbisectionmethoditerationobject::FillEntries() {
    entries[0] = TextOfValue(startValue_);
    entries[1] = TextOfValue(startB_);
    entries[2] = mvequationstring();
}

int32_t mvbisectionmethoditerationobject::GetDialogFlags() const {
    return pointA_ != nullptr && pointB_ != nullptr ? LockStartValues : 0;
}

bool mvbisectionmethoditerationobject::FindRootInInterval(double& x) const {
    mvequationsolver solver(mvequationsolver::MODE_ROOTS);
    solver.SetCurves(grid_, curve_, nullptr);
    if (solver.FindSolution(currentValue_) != 1) {
        return false;
    }
    x = solver.GetXResult();
    return Between(x, currentValue_, currentB_);
}

// The element is always one of the stored ones; the one before it decides
// which ends moved.
void mvbisectionmethoditerationobject::DrawElement(TDC* dc,
                                                   const mvbisectionmethoditerationelement& element) const {
    if (dc == nullptr || dc->GetHDC() == nullptr || grid_ == nullptr) {
        return;
    }
    const auto index = &element - elements_.data();
    const mvbisectionmethoditerationelement* previous =
        index > 0 && index <= static_cast<std::ptrdiff_t>(elements_.size()) ? &elements_[index - 1] : nullptr;
    const int axisY = grid_->WorldToPixelY(grid_->GetXAxisY());
    TPoint points[4];
    int segments = 0;
    for (const TPointF* end : {&element.endA, &element.endB}) {
        const TPointF* before = previous == nullptr    ? nullptr
                                : end == &element.endA ? &previous->endA
                                                       : &previous->endB;
        if (before != nullptr && *before == *end) {
            continue; // the end did not move
        }
        const int x = grid_->WorldToPixelX(end->x);
        points[2 * segments] = TPoint(x, axisY);
        points[2 * segments + 1] = TPoint(x, grid_->WorldToPixelY(end->y));
        ++segments;
    }
    const mvaxisobjectdrawoptions options = GetDrawOptions();
    const COLORREF colour = IsSelected() != 0 ? options.selectedColour : options.lineColour;
    TRegion saved;
    grid_->ClipToPlotArea(saved, *dc);
    DrawIterationSegments(*dc, options, colour, points, segments);
    dc->SelectClipRgn(saved);
}

bool mvbisectionmethoditerationobject::HitsElement(const mvbisectionmethoditerationelement& element,
                                                   const TPoint& point) const {
    const double px = grid_->PixelToWorldX(point.x);
    const double py = grid_->PixelToWorldY(point.y);
    const double reach = BisectionHitPixels * std::fabs(grid_->GetXPixelWorld());
    const double axisY = grid_->GetXAxisY();
    for (const TPointF& end : {element.endA, element.endB}) {
        if (std::fabs(px - end.x) <= reach &&
            Between(py, std::min<double>(axisY, end.y), std::max<double>(axisY, end.y))) {
            return true;
        }
    }
    return false;
}

// Persistence
//
// Record, version 2:
//   the mviterationbaseobject part (word32 1, then its record: the
//   mvaxisobject part and the shown count)
//   start a, start b, current a, current b: 8 bytes each, IEEE doubles
//   word32 element count
//   word32 the current element index (not used when read)
//   each element: an embedded mvbisectionmethoditerationelement
// Version 1 has the mvaxisobject part (word32 4, then its record) in place
// of the iteration-base part, and shows one step. The ended flag, the
// replay count and the window are not stored. A shown count above the
// element count fails the read.

void mvbisectionmethoditerationobject::Streamer::Write(opstream& os) const {
    const mvbisectionmethoditerationobject& object = *GetObject();
    WriteBaseObject<mviterationbaseobject>(&object, os);
    for (double value : {object.startValue_, object.startB_, object.currentValue_, object.currentB_}) {
        os.writeDouble(value);
    }
    object.WriteStepList(os);
}

int mvbisectionmethoditerationobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1 && classVersion != 2) {
        return PS_UNKNOWN_VERSION;
    }
    mvbisectionmethoditerationobject& object = *GetObject();
    const int base = classVersion == 2 ? ReadBaseObject<mviterationbaseobject>(&object, is)
                                       : ReadBaseObject<mvaxisobject>(&object, is);
    if (base != PS_OK) {
        return is.result();
    }
    for (double* value : {&object.startValue_, &object.startB_, &object.currentValue_, &object.currentB_}) {
        *value = is.readDouble();
    }
    if (classVersion == 1) {
        object.shownCount_ = 1; // held to the elements read
    }
    return object.ReadStepList(is, classVersion == 1);
}

REGISTER_STREAMABLE(mvbisectionmethoditerationobject);
