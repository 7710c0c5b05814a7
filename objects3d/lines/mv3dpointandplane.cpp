/*
 * Finds the foot of the perpendicular from a point to a plane, given as the point and the step to
 * it, from two parents whose types the constructor restricts; FindFoot reads both afresh on each
 * call.
 */
#include "objects3d/lines/mv3dpointandplane.h"

#include <cmath>

#include "objects3d/lines/mv3dcursor.h"

mv3dpointandplane::mv3dpointandplane()
    : parents_({AcceptParentOf<mv3dcursor>, AcceptParentOf<mv3daxisobject>}) {}

mv3dcursor* mv3dpointandplane::GetPoint() const {
    return static_cast<mv3dcursor*>(parents_.Get(0));
}

bool mv3dpointandplane::FindFoot(double p[3], double d[3]) const {
    mv3dcursor* point = GetPoint();
    mv3daxisobject* plane = parents_.Get(1);
    double n[4];
    if (point == nullptr || plane == nullptr || !plane->GetPlane(&n[0], &n[1], &n[2], &n[3])) {
        return false;
    }
    const double normalSquared = n[0] * n[0] + n[1] * n[1] + n[2] * n[2];
    if (!(normalSquared > 0)) {
        return false;
    }
    double along = 0;
    for (int axis = 0; axis < 3; ++axis) {
        p[axis] = point->Coordinate(axis).GetValue();
        along += n[axis] * p[axis];
    }
    // The normal need not have unit length: P = (0, 0, 5) and the plane 2z = 4 give t = (4 - 10) /
    // 4 = -1.5 and D = (0, 0, -3), so the foot is at z = 2.
    const double t = (n[3] - along) / normalSquared;
    if (!std::isfinite(t)) {
        return false;
    }
    for (int axis = 0; axis < 3; ++axis) {
        d[axis] = t * n[axis];
    }
    return true;
}
