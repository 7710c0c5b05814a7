// mv3dplanefromvectorobject: the plane through a point (parent 0) whose
// normal is a vector of the page (parent 1). A vector of no length gives no
// plane.
#pragma once

#include "objects3d/solids/mv3dplaneobject.h"

class mv3dvectorobject;

class mv3dplanefromvectorobject : public mv3dplaneobject {
public:
    enum : int32_t { TYPE_PLANE_FROM_VECTOR = 518 };

    mv3dplanefromvectorobject() = default;
    explicit mv3dplanefromvectorobject(StreamableInit);
    ~mv3dplanefromvectorobject() override;

    // mvobject
    // "Plane from Vector".
    mvstring GetName() const override;

    // mvaxisobject
    int GetTypeId() const override { return TYPE_PLANE_FROM_VECTOR; }
    // 0 the point, 1 the vector (anything else gives null).
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return 2; }
    mvaxisobject* GetParent(int index) const override;

    // mv3dplaneobject
    // The vector's components (single precision) as the normal.
    int ComputePlane() override;

    DECLARE_STREAMER(mv3dplanefromvectorobject, 1);

private:
    mv3dvectorobject* vector_ = nullptr;
};
