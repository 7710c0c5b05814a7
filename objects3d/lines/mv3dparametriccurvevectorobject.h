// mv3dparametriccurvevectorobject: the velocity (variant 0) or acceleration
// (variant 1) of a parametric space curve (parent 1) as a vector from a
// point on it (parent 0), by central differences over the curve's
// parameter step: "Velocity Vector", "Acceleration Vector".
#pragma once

#include "objects3d/lines/mv3dderivedvectorobject.h"

class mv3dparametriccurveexpression;

class mv3dparametriccurvevectorobject : public mv3dderivedvectorobject {
public:
    enum : int32_t { TYPE_CURVE_VECTOR = 515 };
    enum : int32_t { VELOCITY = 0, ACCELERATION = 1 };

    mv3dparametriccurvevectorobject() = default;
    explicit mv3dparametriccurvevectorobject(StreamableInit);

    // mvobject
    // By variant; none for another.
    mvstring GetName() const override;

    // mvaxisobject
    int GetTypeId() const override { return TYPE_CURVE_VECTOR; }

    DECLARE_STREAMER(mv3dparametriccurvevectorobject, 1);

protected:
    // Parametric space curves only.
    mv3daxisobject* AcceptSource(mvaxisobject* parent) const override;
    // The derivative at the tail's parameter; false without a curve, for
    // another variant, or where the curve is not defined.
    bool ComputeComponents(double components[3]) override;

private:
    // (P(t + s/4) - P(t - s/4)) / (s/2) in single precision: 0 or the
    // curve's failure.
    int VelocityAt(mv3dparametriccurveexpression& curve, double t, double s, D3DXVECTOR3* out) const;
};
