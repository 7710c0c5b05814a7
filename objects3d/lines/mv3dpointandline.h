// mv3dpointandline: the parents of the closest point on a line (point and
// object alike): a 3D point (parent 0) and a straight object (parent 1),
// and the foot of the perpendicular from the point to the object's
// infinite line.
#pragma once

class ipstream;
class mv3daxisobject;
class mv3dcursor;
class mv3dstraightlinebaseobject;
class mvaxisobject;

class mv3dpointandline {
public:
    // Index 0 the point, 1 the line, each null when not of its kind.
    void Set(mvaxisobject* parent, int index);
    void Remove(const mvaxisobject* parent);
    mvaxisobject* Get(int index) const;
    // After owner's record was read: parents that do not hold it go.
    void KeepHeldParents(ipstream& is, mv3daxisobject& owner);

    // P (doubles) and the step D from P to the foot of the perpendicular
    // on the line, t = (P - A).d / |d|², D = A + t d - P: false when the
    // point or the line is missing. A line without direction has no foot:
    // its own point A stands in for it.
    bool FindFoot(double p[3], double d[3]) const;

    mv3dcursor* point = nullptr;
    mv3dstraightlinebaseobject* line = nullptr;
};
