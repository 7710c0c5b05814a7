// mv3dplanefromtwolinesobject: the plane that holds two straight lines of
// the page (parents 0 and 1) that meet or are parallel. Lines that pass
// each other give no plane and keep the last one's coefficients; lines
// that coincide give no plane either. The lines meet when they miss each
// other by less than the page's tolerance (the smallest axis range over
// 10 to the power of twice the display precision), as their meeting point
// is found.
#pragma once

#include "objects3d/solids/mv3dplaneobject.h"

class mv3dstraightlineobject;

class mv3dplanefromtwolinesobject : public mv3dplaneobject {
public:
    enum : int32_t { TYPE_PLANE_FROM_TWO_LINES = 520 };

    mv3dplanefromtwolinesobject() = default;
    explicit mv3dplanefromtwolinesobject(StreamableInit);
    ~mv3dplanefromtwolinesobject() override;

    // mvobject
    // "Plane".
    mvstring GetName() const override;

    // mvaxisobject
    int GetTypeId() const override { return TYPE_PLANE_FROM_TWO_LINES; }
    // 0 and 1 the lines (anything else gives null).
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return 2; }
    mvaxisobject* GetParent(int index) const override;

    // mv3dplaneobject
    // 1, or 0 for a line missing or lines that pass each other.
    int ComputePlane() override;

    DECLARE_STREAMER(mv3dplanefromtwolinesobject, 1);

private:
    // How far apart two meeting lines may pass; 0 (exact) without a grid.
    double MeetingTolerance() const;

    mv3dstraightlineobject* lines_[2] = {nullptr, nullptr};
};
