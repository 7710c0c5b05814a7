// mv3dtangentobject: the tangent of a space curve (parent 1, curve kind 8)
// at a point on it (parent 0): "Tangent". Its direction is the chord of
// the curve across the point's parameter over the mean of the axes'
// difference steps.
#pragma once

#include "objects3d/lines/mv3dderivedlineobject.h"

class mv3dtangentobject : public mv3dderivedlineobject {
public:
    enum : int32_t { TYPE_TANGENT = 509 };

    mv3dtangentobject() = default;
    explicit mv3dtangentobject(StreamableInit);

    // mvobject
    mvstring GetName() const override;

    // mvaxisobject
    int GetTypeId() const override { return TYPE_TANGENT; }

    DECLARE_STREAMER(mv3dtangentobject, 1);

protected:
    // Any 3D object; only a curve gives a direction.
    mv3daxisobject* AcceptSource(mvaxisobject* parent) const override;
    // 1; 0 without a grid or a curve; the curve's failure where it is not
    // defined.
    int ComputeDirection(mv3dcursor& point, double direction[3]) override;
};
