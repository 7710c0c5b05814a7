// mv3dclosestpointonplaneobject: the foot C of the perpendicular from a 3D
// point P (parent 0) to a plane (parent 1), and the distance |C - P|, drawn
// as the segment from P to C with a small cube at C. Pages hold it when
// they were saved with one; the page's command makes the closest point
// (mv3dclosestpointonplanecursor). While the second parent answers no
// plane it shows "No Closest Point" and draws nothing.
#pragma once

#include "objects3d/lines/mv3dfootsegmentobject.h"
#include "objects3d/lines/mv3dpointandplane.h"

class mv3dclosestpointonplaneobject : public mv3dfootsegmentobject {
public:
    enum : int32_t { TYPE_CLOSEST_POINT_ON_PLANE_OBJECT = 527 };

    // No foot until the first recalculation finds one.
    mv3dclosestpointonplaneobject();
    explicit mv3dclosestpointonplaneobject(StreamableInit);

    // mvaxisobject
    int GetTypeId() const override { return TYPE_CLOSEST_POINT_ON_PLANE_OBJECT; }
    void SetParent(mvaxisobject* parent, int index) override { parents_.Set(parent, index); }
    void RemoveParent(mvaxisobject* parent, int) override { parents_.Remove(parent); }
    int GetParentCount() const override { return 2; }
    mvaxisobject* GetParent(int index) const override { return parents_.Get(index); }

    // mv3dstraightlinebaseobject
    // P and C - P: 1, or 0 (no foot; the parameters stay) without a point
    // or a plane.
    int ComputeLine() override;

    DECLARE_STREAMER(mv3dclosestpointonplaneobject, 1);

private:
    mv3dpointandplane parents_;
};
