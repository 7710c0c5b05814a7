// mv3dlineandplaneintersectionobject: where a straight line (parent 0)
// meets a plane (parent 1), shown as a small cube of its own rather than
// as a point, with the angle between the line and the plane's normal:
// "Intersection". Pages hold it when they were saved with one; the page's
// command makes the point (mv3dlineandplaneintersectioncursor). While they
// do not meet it shows "No Intersection" and has no cube.
#pragma once

#include "objects3d/lines/mv3dlineandplane.h"
#include "objects3d/lines/mv3dmarkedpointobject.h"

class mv3dlineandplaneintersectionobject : public mv3dmarkedpointobject {
public:
    enum : int32_t { TYPE_LINE_AND_PLANE_OBJECT = 528 };

    // Not valid until they meet.
    mv3dlineandplaneintersectionobject();
    explicit mv3dlineandplaneintersectionobject(StreamableInit);

    // mvobject
    // "Intersection".
    mvstring GetName() const override;
    // The meeting point and angle; where there is none both stay.
    void Recalculate() override;

    // mvaxisobject
    int GetTypeId() const override { return TYPE_LINE_AND_PLANE_OBJECT; }
    void SetParent(mvaxisobject* parent, int index) override { parents_.Set(parent, index); }
    void RemoveParent(mvaxisobject* parent, int) override { parents_.Remove(parent); }
    int GetParentCount() const override { return 2; }
    mvaxisobject* GetParent(int index) const override { return parents_.Get(index); }
    // "Intersection: x, y, z, Angle: a" (the acute angle) and a tab, or
    // "No Intersection"; then the dependant's details.
    mvstring GetDetailsText(int flags) override;

    double GetAngle() const { return angle_; }

    DECLARE_STREAMER(mv3dlineandplaneintersectionobject, 1);

private:
    mv3dlineandplane parents_;
    double angle_ = 0;
};
