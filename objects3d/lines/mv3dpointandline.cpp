/*
 * Holds a point and a line that it does not own and projects the one onto the other. Set, Remove
 * and KeepHeldParents keep the two pointers current, and FindFoot needs both.
 */
#include "objects3d/lines/mv3dpointandline.h"

#include "objects3d/lines/mv3dcursor.h"
#include "objects3d/lines/mv3dstraightlinebaseobject.h"
#include "objects3d/lines/mv3dvertexbuffer.h"

void mv3dpointandline::Set(mvaxisobject* parent, int index) {
    if (index == 0) {
        point = dynamic_cast<mv3dcursor*>(parent);
    } else if (index == 1) {
        line = dynamic_cast<mv3dstraightlinebaseobject*>(parent);
    }
}

void mv3dpointandline::Remove(const mvaxisobject* parent) {
    if (parent == nullptr) {
        return;
    }
    if (parent == point) {
        point = nullptr;
    }
    if (parent == line) {
        line = nullptr;
    }
}

mvaxisobject* mv3dpointandline::Get(int index) const {
    switch (index) {
    case 0:
        return point;
    case 1:
        return line;
    default:
        return nullptr;
    }
}

void mv3dpointandline::KeepHeldParents(ipstream& is, mv3daxisobject& owner) {
    if (!KeepsReadParent(is, owner, point)) {
        point = nullptr;
    }
    if (!KeepsReadParent(is, owner, line)) {
        line = nullptr;
    }
}

bool mv3dpointandline::FindFoot(double p[3], double d[3]) const {
    if (point == nullptr || line == nullptr) {
        return false;
    }
    // For A = (0, 0, 0), direction (2, 0, 0) and P = (3, 4, 0), along is 6 and lengthSquared 4, so
    // t is 1.5, the foot (3, 0, 0) and d (0, -4, 0).
    double a[3], direction[3];
    line->GetPointAndComponents(&a[0], &a[1], &a[2], &direction[0], &direction[1], &direction[2]);
    double along = 0;
    double lengthSquared = 0;
    for (int axis = 0; axis < 3; ++axis) {
        p[axis] = point->Coordinate(axis).GetValue();
        along += (p[axis] - a[axis]) * direction[axis];
        lengthSquared += direction[axis] * direction[axis];
    }
    // The direction need not have unit length, as the division makes up for it, and t is not
    // limited to the object's ends.
    const double t = lengthSquared != 0 ? along / lengthSquared : 0.0;
    for (int axis = 0; axis < 3; ++axis) {
        d[axis] = a[axis] + t * direction[axis] - p[axis];
    }
    return true;
}
