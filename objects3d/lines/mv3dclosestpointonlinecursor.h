// mv3dclosestpointonlinecursor: the 3D point at the foot of the
// perpendicular from a 3D point (parent 0) to a straight object's infinite
// line (parent 1), drawn with the perpendicular from the point to it and
// showing the distance.
#pragma once

#include "objects3d/lines/mv3dfootcursor.h"
#include "objects3d/lines/mv3dpointandline.h"

class mv3dclosestpointonlinecursor : public mv3dfootcursor {
public:
    enum : int32_t { TYPE_CLOSEST_POINT = 504 };

    mv3dclosestpointonlinecursor();
    explicit mv3dclosestpointonlinecursor(StreamableInit);

    // mvobject
    // The foot and the distance; without a parent nothing changes.
    void Recalculate() override;

    // mvaxisobject
    int GetTypeId() const override { return TYPE_CLOSEST_POINT; }
    void SetParent(mvaxisobject* parent, int index) override { parents_.Set(parent, index); }
    void RemoveParent(mvaxisobject* parent, int) override { parents_.Remove(parent); }
    int GetParentCount() const override { return 2; }
    mvaxisobject* GetParent(int index) const override { return parents_.Get(index); }

    DECLARE_STREAMER(mv3dclosestpointonlinecursor, 1);

protected:
    mv3dcursor* GetFromPoint() const override { return parents_.point; }

private:
    mv3dpointandline parents_;
};
