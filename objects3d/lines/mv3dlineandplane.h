// mv3dlineandplane: the parents of where a line meets a plane: a straight
// line (parent 0, a mv3dstraightlineobject or a line derived from one) and
// any 3D object (parent 1) that answers a plane; the meeting point and the
// angle between the line and the plane's normal.
#pragma once

#include "objects3d/lines/mv3dheldparents.h"

class mvdirectx3dgrid;

class mv3dlineandplane {
public:
    mv3dlineandplane();

    void Set(mvaxisobject* parent, int index) { parents_.Set(parent, index); }
    void Remove(const mvaxisobject* parent) { parents_.Remove(parent); }
    mv3daxisobject* Get(int index) const { return parents_.Get(index); }
    void KeepHeldParents(ipstream& is, mv3daxisobject& owner) { parents_.KeepHeld(is, owner); }

    // X = P + t D with t = (d - n.P) / n.D for the plane n.X = d, kept when
    // |n.X - d| is below the smallest axis range / 10^(the grid's
    // precision); the angle between D and n (radians, 0 to pi). False when
    // a parent is missing, the second is no plane, or the line runs along
    // the plane (or in it).
    bool FindMeetingPoint(const mvdirectx3dgrid& grid, double point[3], double* angle) const;

private:
    mv3dheldparents<2> parents_;
};
