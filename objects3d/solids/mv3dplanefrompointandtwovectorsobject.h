// mv3dplanefrompointandtwovectorsobject: the plane through a point (parent
// 0) spanned by two vectors of the page (parents 1 and 2). Vectors in one
// direction, or of no length, give no plane.
#pragma once

#include "objects3d/solids/mv3dplaneobject.h"

class mv3dvectorobject;

class mv3dplanefrompointandtwovectorsobject : public mv3dplaneobject {
public:
    enum : int32_t { TYPE_PLANE_FROM_POINT_AND_TWO_VECTORS = 537 };

    mv3dplanefrompointandtwovectorsobject() = default;
    explicit mv3dplanefrompointandtwovectorsobject(StreamableInit);
    ~mv3dplanefrompointandtwovectorsobject() override;

    // mvobject
    // "Plane".
    mvstring GetName() const override;

    // mvaxisobject
    int GetTypeId() const override { return TYPE_PLANE_FROM_POINT_AND_TWO_VECTORS; }
    // 0 the point, 1 and 2 the vectors (anything else gives null).
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    mvaxisobject* GetParent(int index) const override;

    // mv3dplaneobject
    // The normal V x W and d from the point's position, all in single
    // precision.
    int ComputePlane() override;

    DECLARE_STREAMER(mv3dplanefrompointandtwovectorsobject, 1);

private:
    mv3dvectorobject* vectors_[2] = {nullptr, nullptr};
};
