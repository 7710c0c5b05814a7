/*
 * Differentiates a parametric space curve numerically, once for velocity and twice for
 * acceleration, to give the components of a vector. constructionVariant_ selects the derivative,
 * the parameter comes from start_, and the curve's own range supplies the step. Acceleration is
 * built from two calls of VelocityAt, and a failure of either makes ComputeComponents return
 * false.
 */
#include "objects3d/lines/mv3dparametriccurvevectorobject.h"

#include <cmath>

#include "core/mvstreams.h"
#include "objects3d/equations/mv3dparametriccurveexpression.h"
#include "objects3d/lines/mv3dcursor.h"
#include "objects3d/lines/mv3dsurfacedifferences.h"
#include "platform/owl/TStreamableClass.h"

namespace {

constexpr int VelocityStringId = 15238;
constexpr int AccelerationStringId = 15239;

} // namespace

// Construction

mv3dparametriccurvevectorobject::mv3dparametriccurvevectorobject(StreamableInit)
    : mv3dderivedvectorobject(streamableInit) {}

// Overridden operations

mvstring mv3dparametriccurvevectorobject::GetName() const {
    switch (constructionVariant_) {
    case VELOCITY:
        return mvstring::LoadLanguageText(VelocityStringId);
    case ACCELERATION:
        return mvstring::LoadLanguageText(AccelerationStringId);
    default:
        return mvstring();
    }
}

mv3daxisobject* mv3dparametriccurvevectorobject::AcceptSource(mvaxisobject* parent) const {
    return dynamic_cast<mv3dparametriccurveexpression*>(parent);
}

// A step that is not above 0 would divide by nothing: the default step
// stands in for it.
bool mv3dparametriccurvevectorobject::ComputeComponents(double components[3]) {
    // The unchecked cast rests on AcceptSource, which lets only this curve class through as a
    // source.
    auto* curve = static_cast<mv3dparametriccurveexpression*>(source_);
    if (curve == nullptr || start_ == nullptr) {
        return false;
    }
    double start = 0, finish = 0, s = 0;
    curve->GetRange(&start, &finish, &s);
    // The negated comparison also catches NaN.
    if (!(s > 0) || !std::isfinite(s)) {
        s = mv3dparametriccurveexpression::DefaultStep;
    }
    const double t = start_->Coordinate(3).GetValue();
    D3DXVECTOR3 derivative;
    if (constructionVariant_ == VELOCITY) {
        if (VelocityAt(*curve, t, s, &derivative) != 0) {
            return false;
        }
    } else if (constructionVariant_ == ACCELERATION) {
        D3DXVECTOR3 before, after;
        // For t = 1 and s = 0.4 the velocities are taken at 0.8 and 1.2 and their difference is
        // divided by 0.4; with P = t² they are 1.6 and 2.4, giving 2. The curve has to be defined
        // a little beyond t on both sides.
        if (VelocityAt(*curve, t - s / 2, s, &before) != 0 || VelocityAt(*curve, t + s / 2, s, &after) != 0) {
            return false;
        }
        derivative = (after - before) * static_cast<float>(1 / s);
    } else {
        return false;
    }
    components[0] = derivative.x;
    components[1] = derivative.y;
    components[2] = derivative.z;
    return true;
}

// Helpers

int mv3dparametriccurvevectorobject::VelocityAt(mv3dparametriccurveexpression& curve, double t, double s,
                                                D3DXVECTOR3* out) const {
    D3DXVECTOR3 chord;
    // The chord spans s/2 in the parameter, hence the division by the same s/2. A negative result
    // is passed on with *out unwritten.
    const int result = mv3dsurfacedifferences::CurveChordAt(curve, t, s / 2, &chord);
    if (result < 0) {
        return result;
    }
    *out = chord / static_cast<float>(s / 2);
    return 0;
}

// Persistence (the derived vector's record)

void mv3dparametriccurvevectorobject::Streamer::Write(opstream& os) const {
    WriteDerivedVector(*GetObject(), os);
}

int mv3dparametriccurvevectorobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    return ReadDerivedVector(*GetObject(), is, classVersion);
}

REGISTER_STREAMABLE(mv3dparametriccurvevectorobject);
REGISTER_3D_OBJECT_TYPE(mv3dparametriccurvevectorobject, mv3dparametriccurvevectorobject::TYPE_CURVE_VECTOR);
