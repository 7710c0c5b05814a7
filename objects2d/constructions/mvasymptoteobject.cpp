#include "objects2d/constructions/mvasymptoteobject.h"

#include "core/mvstreams.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TStreamableClass.h"

// Construction

mvasymptoteobject::mvasymptoteobject() {
    flags_ |= FLAG_STRAIGHT_LINE;
}

mvasymptoteobject::mvasymptoteobject(StreamableInit) : mvaxisobject(streamableInit) {}

// Overridden operations

mvstring mvasymptoteobject::GetName() const {
    return mvstring::LoadLanguageText(NameStringId);
}

namespace {

// The gradient far out is the central difference of the curve's values
// with a step of its own: the curve's own gradient steps by a part of the
// page's x range, which would move the line whenever the page is zoomed
// and give a page read back another line than the one it was saved with.
// The step is about the one the curve's gradient takes on a page ten wide.
constexpr double FarOutStep = 0.001;

// 0 when either value does not evaluate, as the curve's own gradient.
double GradientFarOut(mvaxisobject& curve) {
    double below = 0.0;
    double above = 0.0;
    if (curve.EvaluateY(&below, mvasymptoteobject::FarOut - FarOutStep) < 0 ||
        curve.EvaluateY(&above, mvasymptoteobject::FarOut + FarOutStep) < 0) {
        return 0.0;
    }
    return (above - below) / (2.0 * FarOutStep);
}

} // namespace

// What the curve's evaluations answer is not checked: a curve undefined far
// out leaves whatever values they gave. A curve of another kind leaves the
// line where it was.
void mvasymptoteobject::Recalculate() {
    if (grid_ == nullptr || curve_ == nullptr) {
        return;
    }
    const int kind = curve_->GetCurveKind();
    if (kind != CURVE_Y_OF_X && kind != CURVE_X_OF_Y) {
        return;
    }
    double far = 0.0;
    curve_->EvaluateY(&far, FarOut);
    const double gradient = GradientFarOut(*curve_);
    line_.curveKind = kind;
    curveKind_ = kind;
    line_.gradient = gradient;
    line_.intercept = gradient <= SteepGradient ? far - FarOut * gradient : SteepGradient;
}

int mvasymptoteobject::GetStraightLine(double* gradient, double* intercept) {
    *gradient = line_.gradient;
    *intercept = line_.intercept;
    return static_cast<int>(flags_ & FLAG_STRAIGHT_LINE);
}

void mvasymptoteobject::Draw(TDC* dc, int, int) {
    if (dc == nullptr || dc->GetHDC() == nullptr || grid_ == nullptr) {
        return;
    }
    if (const auto ends = line_.VisibleEnds(*grid_)) {
        DrawObjectSegments(*dc, *this, *grid_, {*ends});
    }
}

int mvasymptoteobject::HitTest(TPoint* point) {
    return grid_ != nullptr && point != nullptr ? line_.HitTest(*grid_, *point) : 0;
}

int mvasymptoteobject::ConstrainPoint(mvgridsnap* snap, double* x, double* y, int flags) {
    return line_.Constrain(snap, x, y, flags);
}

void mvasymptoteobject::SetParent(mvaxisobject* parent, int index) {
    if (index == 0) {
        curve_ = parent;
    }
}

void mvasymptoteobject::RemoveParent(mvaxisobject* parent, int) {
    if (parent != nullptr && parent == curve_) {
        curve_ = nullptr;
    }
}

mvstring mvasymptoteobject::GetDetailsText(int flags) {
    if (grid_ == nullptr) {
        return mvstring();
    }
    const mvstring equation = line_.IsLine() ? line_.Equation(*grid_, flags) : mvstring();
    return DetailsPrefix(GetName(), flags) + equation + mvaxisobject::GetDetailsText(flags);
}

// Persistence
//
// Record, version 1: word32 4 and the mvaxisobject part (the curve and the
// curve kind); gradient and intercept (doubles). The reader takes version 1
// only.

void mvasymptoteobject::Streamer::Write(opstream& os) const {
    const mvasymptoteobject& object = *GetObject();
    WriteBaseObject<mvaxisobject>(&object, os);
    os.writeDouble(object.line_.gradient);
    os.writeDouble(object.line_.intercept);
}

int mvasymptoteobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvasymptoteobject& object = *GetObject();
    if (ReadBaseObject<mvaxisobject>(&object, is) != PS_OK) {
        return is.result();
    }
    object.line_.gradient = is.readDouble();
    object.line_.intercept = is.readDouble();
    object.line_.curveKind = object.curveKind_;
    return is.result();
}

REGISTER_STREAMABLE(mvasymptoteobject);
REGISTER_OBJECT_TYPE(mvasymptoteobject, mvasymptoteobject::TypeId);
