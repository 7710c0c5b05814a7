#include "expressions/mvnewtonraphsoniterationobject.h"

#include <cmath>

#include "core/mvresults.h"
#include "core/mvstreams.h"
#include "core/mvtypeids.h"
#include "expressions/mvevaluator.h"
#include "expressions/mvsolverhelpers.h"
#include "expressions/mvsolverresults.h"
#include "platform/owl/TStreamableClass.h"
#include "scenes2d/mvgrid.h"

REGISTER_OBJECT_TYPE(mvnewtonraphsoniterationobject, mvnewtonraphsoniterationobject::TypeId);

// Construction

mvnewtonraphsoniterationobject::mvnewtonraphsoniterationobject(StreamableInit)
    : mviterationbaseobject(streamableInit) {}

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

int mvnewtonraphsoniterationobject::Step(TDC*) {
    if (grid_ == nullptr || curve_ == nullptr) {
        return 1;
    }
    if (IsStopped()) {
        return -1;
    }
    if (shownCount_ < static_cast<int32_t>(elements_.size())) {
        ++shownCount_; // a step taken back earlier is shown again as it was
        return 1;
    }
    ComputeStep();
    return 1;
}

void mvnewtonraphsoniterationobject::StepBack(TDC*) {
    if (grid_ == nullptr) {
        return;
    }
    if (IsStopped()) {
        divergent_ = overflow_ = 0;
        return;
    }
    if (shownCount_ > 0) {
        --shownCount_;
    }
}

void mvnewtonraphsoniterationobject::Reset(TDC*) {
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
