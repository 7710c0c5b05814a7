// mv3dplanefrompointandlineobject: the plane through a point (parent 0)
// and a straight line or vector of the page (parent 1); when the point was
// placed on that line, the plane through it perpendicular to the line
// ("Perpendicular Plane"). A point on the line that was not placed on it
// gives no plane.
#pragma once

#include "objects3d/solids/mv3dplaneobject.h"

class mv3dstraightlinebaseobject;

class mv3dplanefrompointandlineobject : public mv3dplaneobject {
public:
    enum : int32_t { TYPE_PLANE_FROM_POINT_AND_LINE = 519 };

    mv3dplanefrompointandlineobject() = default;
    explicit mv3dplanefrompointandlineobject(StreamableInit);
    ~mv3dplanefrompointandlineobject() override;

    // mvobject
    // "Perpendicular Plane" for a point placed on the line, else "Plane".
    mvstring GetName() const override;

    // mvaxisobject
    int GetTypeId() const override { return TYPE_PLANE_FROM_POINT_AND_LINE; }
    // 0 the point, 1 the line (anything else gives null).
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return 2; }
    mvaxisobject* GetParent(int index) const override;

    // mv3dplaneobject
    int ComputePlane() override;

    // New operations
    // Whether the point was placed on this line.
    bool IsPerpendicular() const;

    DECLARE_STREAMER(mv3dplanefrompointandlineobject, 1);

private:
    mv3dstraightlinebaseobject* line_ = nullptr;
};
