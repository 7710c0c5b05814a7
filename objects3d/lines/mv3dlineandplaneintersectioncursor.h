// mv3dlineandplaneintersectioncursor: the 3D point where a straight line
// (parent 0) meets a plane (parent 1), with the angle between the line and
// the plane's normal: "Intersection". While they do not meet it shows "No
// Intersection" and is neither drawn nor picked.
#pragma once

#include "objects3d/lines/mv3dderivedcursor.h"
#include "objects3d/lines/mv3dlineandplane.h"

class mv3dlineandplaneintersectioncursor : public mv3dderivedcursor {
public:
    enum : int32_t { TYPE_LINE_AND_PLANE_POINT = 702 };

    // Not valid until they meet.
    mv3dlineandplaneintersectioncursor();
    explicit mv3dlineandplaneintersectioncursor(StreamableInit);

    // mvobject
    // "Intersection".
    mvstring GetName() const override;
    // The meeting point and angle; where there is none both stay.
    void Recalculate() override;

    // mvaxisobject
    int GetTypeId() const override { return TYPE_LINE_AND_PLANE_POINT; }
    void SetParent(mvaxisobject* parent, int index) override { parents_.Set(parent, index); }
    void RemoveParent(mvaxisobject* parent, int) override { parents_.Remove(parent); }
    int GetParentCount() const override { return 2; }
    mvaxisobject* GetParent(int index) const override { return parents_.Get(index); }
    // "Intersection: (x, y, z), Angle: a" (the acute angle) and a tab, or
    // "No Intersection"; then the dependant's details.
    mvstring GetDetailsText(int flags) override;

    double GetAngle() const { return angle_; }

    DECLARE_STREAMER(mv3dlineandplaneintersectioncursor, 1);

private:
    mv3dlineandplane parents_;
    double angle_ = 0;
};
