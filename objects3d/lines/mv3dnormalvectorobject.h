// mv3dnormalvectorobject: the unit normal of a surface or plane (parent 1)
// as a vector from a point on it (parent 0): "Normal Unit Vector". Its
// curve kind follows the surface's.
#pragma once

#include "objects3d/lines/mv3dderivedvectorobject.h"

class mv3dnormalvectorobject : public mv3dderivedvectorobject {
public:
    enum : int32_t { TYPE_NORMAL_VECTOR = 514 };

    mv3dnormalvectorobject() = default;
    explicit mv3dnormalvectorobject(StreamableInit);

    // mvobject
    mvstring GetName() const override;

    // mvaxisobject
    int GetTypeId() const override { return TYPE_NORMAL_VECTOR; }

    DECLARE_STREAMER(mv3dnormalvectorobject, 1);

protected:
    // Any 3D object.
    mv3daxisobject* AcceptSource(mvaxisobject* parent) const override;
    // The unit normal of a surface solved for x, y or z at the tail; false
    // without a grid or surface, or where the surface gives none.
    bool ComputeComponents(double components[3]) override;
};
