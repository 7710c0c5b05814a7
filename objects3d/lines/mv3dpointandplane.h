// mv3dpointandplane: the parents of the closest point on a plane (point and
// object alike): a 3D point (parent 0) and any 3D object (parent 1) that
// answers a plane, and the foot of the perpendicular from the point to the
// plane.
#pragma once

#include "objects3d/lines/mv3dheldparents.h"

class mv3dcursor;

class mv3dpointandplane {
public:
    mv3dpointandplane();

    void Set(mvaxisobject* parent, int index) { parents_.Set(parent, index); }
    void Remove(const mvaxisobject* parent) { parents_.Remove(parent); }
    mv3daxisobject* Get(int index) const { return parents_.Get(index); }
    void KeepHeldParents(ipstream& is, mv3daxisobject& owner) { parents_.KeepHeld(is, owner); }
    mv3dcursor* GetPoint() const;

    // P (the point's values) and the step D from P to the foot on the plane
    // a x + b y + c z = d: D = t (a, b, c) with t = (d - n.P) / |n|². False
    // when a parent is missing, the second answers no plane, or its normal
    // is zero (and not finite results with it).
    bool FindFoot(double p[3], double d[3]) const;

private:
    mv3dheldparents<2> parents_;
};
