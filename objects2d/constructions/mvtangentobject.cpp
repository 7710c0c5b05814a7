#include "objects2d/constructions/mvtangentobject.h"

#include "core/mvstreams.h"
#include "objects2d/constructions/mvcursor.h"
#include "platform/owl/TStreamableClass.h"
#include "scenes2d/mvgrid.h"

namespace {

constexpr double UndefinedGradient = 1e100;
// What a parametric or polar curve answers for a gradient it cannot give.
constexpr int NoGradient = -1;

} // namespace

// Construction

mvtangentobject::mvtangentobject() = default;

mvtangentobject::mvtangentobject(StreamableInit) : mvinfinitelineobject(streamableInit) {}

// Overridden operations

mvstring mvtangentobject::GetName() const {
    if (constructionVariant_ < KIND_TANGENT || constructionVariant_ > KIND_ASYMPTOTE) {
        return mvstring();
    }
    return mvstring::LoadLanguageText(FirstNameStringId + constructionVariant_);
}

// The line takes the curve's kind: through (x0, y0) with the curve's
// gradient there, by x for a curve of x, by y for a curve of y; a
// parametric or polar curve gives dy/dx at the point's parameter (a curve
// that cannot makes the line upright). A normal turns the gradient to
// -1/m, or a flat line upright and back.
void mvtangentobject::Recalculate() {
    if (frozen_ || grid_ == nullptr || curve_ == nullptr || point_ == nullptr) {
        return;
    }
    double x0 = point_->GetX();
    double y0 = point_->GetY();
    const double t0 = point_->GetTheta();
    const bool asymptote = constructionVariant_ == KIND_ASYMPTOTE;
    int kind = curve_->GetCurveKind();
    double gradient = line_.gradient;
    switch (kind) {
    case CURVE_Y_OF_X:
        if (asymptote) {
            x0 = FarOut;
            curve_->EvaluateY(&y0, FarOut);
        }
        curve_->EvaluateGradient(&gradient, x0);
        break;
    case CURVE_X_OF_Y:
        if (asymptote) {
            y0 = FarOut;
            curve_->EvaluateY(&x0, FarOut);
        }
        curve_->EvaluateGradient(&gradient, y0);
        break;
    case CURVE_PARAMETRIC:
    case CURVE_POLAR:
        if (curve_->EvaluateGradient(&gradient, t0) == NoGradient) {
            kind = CURVE_X_OF_Y;
            gradient = 0.0;
        } else {
            kind = CURVE_Y_OF_X;
        }
        break;
    default:
        break;
    }
    if (constructionVariant_ == KIND_NORMAL) {
        if (gradient == 0.0) {
            kind = kind == CURVE_Y_OF_X ? CURVE_X_OF_Y : kind == CURVE_X_OF_Y ? CURVE_Y_OF_X : kind;
        } else {
            gradient = -1.0 / gradient;
        }
    }
    line_.gradient = gradient;
    line_.curveKind = kind;
    if (gradient > UndefinedGradient) {
        line_.intercept = UndefinedGradient;
    } else if (kind == CURVE_Y_OF_X) {
        line_.intercept = y0 - gradient * x0;
    } else if (kind == CURVE_X_OF_Y) {
        line_.intercept = x0 - gradient * y0;
    }
    curveKind_ = kind;
}

void mvtangentobject::SetParent(mvaxisobject* parent, int index) {
    if (index == 0) {
        curve_ = parent;
    } else if (index == 1) {
        point_ = dynamic_cast<mvcursor*>(parent);
    }
}

void mvtangentobject::RemoveParent(mvaxisobject* parent, int) {
    if (parent != nullptr && parent == curve_) {
        curve_ = nullptr;
    }
    if (parent != nullptr && parent == point_) {
        point_ = nullptr;
    }
}

mvaxisobject* mvtangentobject::GetParent(int index) const {
    switch (index) {
    case 0:
        return curve_;
    case 1:
        return point_;
    default:
        return nullptr;
    }
}

mvstring mvtangentobject::GetDetailsText(int flags) {
    if (grid_ == nullptr) {
        return mvstring();
    }
    return DetailsPrefix(GetName(), flags) + line_.Equation(*grid_, flags) +
           mvaxisobject::GetDetailsText(flags);
}

// Persistence
//
// Record, version 1: word32 4 and the mvaxisobject part (the curve, the
// point and the kind); gradient and intercept (doubles).

void mvtangentobject::Streamer::Write(opstream& os) const {
    const mvtangentobject& tangent = *GetObject();
    WriteBaseObject<mvaxisobject>(&tangent, os);
    os.writeDouble(tangent.line_.gradient);
    os.writeDouble(tangent.line_.intercept);
}

int mvtangentobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvtangentobject& tangent = *GetObject();
    if (ReadBaseObject<mvaxisobject>(&tangent, is) != PS_OK) {
        return is.result();
    }
    tangent.line_.gradient = is.readDouble();
    tangent.line_.intercept = is.readDouble();
    tangent.line_.curveKind = tangent.curveKind_;
    return is.result();
}

REGISTER_STREAMABLE(mvtangentobject);
REGISTER_OBJECT_TYPE(mvtangentobject, mvtangentobject::TypeId);
