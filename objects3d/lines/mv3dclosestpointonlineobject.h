// mv3dclosestpointonlineobject: the foot C of the perpendicular from a 3D
// point P (parent 0) to the infinite line of a straight object L (parent 1:
// a line, segment or vector), and the distance |C - P|, drawn as the
// segment from P to C with a small cube at C. Pages hold it when they were
// saved with one; the page's command makes the closest point
// (mv3dclosestpointonlinecursor), which shares the foot.
#pragma once

#include "objects3d/lines/mv3dfootsegmentobject.h"
#include "objects3d/lines/mv3dpointandline.h"

class mv3dclosestpointonlineobject : public mv3dfootsegmentobject {
public:
    enum : int32_t { TYPE_CLOSEST_POINT_OBJECT = 525 };

    mv3dclosestpointonlineobject();
    explicit mv3dclosestpointonlineobject(StreamableInit);

    // mvaxisobject
    int GetTypeId() const override { return TYPE_CLOSEST_POINT_OBJECT; }
    void SetParent(mvaxisobject* parent, int index) override { parents_.Set(parent, index); }
    void RemoveParent(mvaxisobject* parent, int) override { parents_.Remove(parent); }
    int GetParentCount() const override { return 2; }
    mvaxisobject* GetParent(int index) const override { return parents_.Get(index); }

    // mv3dstraightlinebaseobject
    // P and C - P from the parents: 1, or 0 (nothing changed) when one is
    // missing.
    int ComputeLine() override;

    DECLARE_STREAMER(mv3dclosestpointonlineobject, 1);

private:
    mv3dpointandline parents_;
};
