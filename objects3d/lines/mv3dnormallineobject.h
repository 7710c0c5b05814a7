// mv3dnormallineobject: the normal line of a surface or plane (parent 1)
// through a point on it (parent 0): "Normal Line". Its curve kind follows
// the surface's.
#pragma once

#include "objects3d/lines/mv3dderivedlineobject.h"

class mv3dnormallineobject : public mv3dderivedlineobject {
public:
    enum : int32_t { TYPE_NORMAL_LINE = 507 };

    mv3dnormallineobject() = default;
    explicit mv3dnormallineobject(StreamableInit);

    // mvobject
    mvstring GetName() const override;

    // mvaxisobject
    int GetTypeId() const override { return TYPE_NORMAL_LINE; }

    DECLARE_STREAMER(mv3dnormallineobject, 1);

protected:
    // Any 3D object.
    mv3daxisobject* AcceptSource(mvaxisobject* parent) const override;
    // The unit normal of a surface solved for x, y or z at the point: 1;
    // 0 without a grid or surface, or where the surface gives none (another
    // kind of surface, or a sample where it is undefined).
    int ComputeDirection(mv3dcursor& point, double direction[3]) override;
};
