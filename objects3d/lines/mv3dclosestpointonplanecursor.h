// mv3dclosestpointonplanecursor: the 3D point at the foot of the
// perpendicular from a 3D point (parent 0) to a plane (parent 1), drawn
// with the perpendicular from the point to it and showing the distance.
// While the second parent answers no plane it shows "No Closest Point".
#pragma once

#include "objects3d/lines/mv3dfootcursor.h"
#include "objects3d/lines/mv3dpointandplane.h"

class mv3dclosestpointonplanecursor : public mv3dfootcursor {
public:
    enum : int32_t { TYPE_CLOSEST_POINT_ON_PLANE = 701 };

    // No foot until the first recalculation finds one.
    mv3dclosestpointonplanecursor();
    explicit mv3dclosestpointonplanecursor(StreamableInit);

    // mvobject
    // The foot and the distance; without one the position stays.
    void Recalculate() override;

    // mvaxisobject
    int GetTypeId() const override { return TYPE_CLOSEST_POINT_ON_PLANE; }
    void SetParent(mvaxisobject* parent, int index) override { parents_.Set(parent, index); }
    void RemoveParent(mvaxisobject* parent, int) override { parents_.Remove(parent); }
    int GetParentCount() const override { return 2; }
    mvaxisobject* GetParent(int index) const override { return parents_.Get(index); }

    DECLARE_STREAMER(mv3dclosestpointonplanecursor, 1);

protected:
    mv3dcursor* GetFromPoint() const override { return parents_.GetPoint(); }

private:
    mv3dpointandplane parents_;
};
