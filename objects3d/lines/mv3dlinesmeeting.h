// mv3dlinesmeeting: the two straight lines (parents 0 and 1, each a
// mv3dstraightlineobject or a line derived from one; vectors are not taken)
// of the constructions on a pair of lines: where they meet, and their
// common perpendicular with the angle between them.
#pragma once

#include "core/mvstring.h"
#include "objects3d/lines/mv3dheldparents.h"

class mvdirectx3dgrid;
class mv3dstraightlineobject;

class mv3dlinesmeeting {
public:
    mv3dlinesmeeting();

    void Set(mvaxisobject* parent, int index) { lines_.Set(parent, index); }
    void Remove(const mvaxisobject* parent) { lines_.Remove(parent); }
    mv3daxisobject* Get(int index) const { return lines_.Get(index); }
    void KeepHeldLines(ipstream& is, mv3daxisobject& owner) { lines_.KeepHeld(is, owner); }

    // Where the lines meet, P1 + t D1 for t D1 - s D2 = P2 - P1 solved from
    // the first pair of co-ordinates (y z, x z, x y) whose determinant is
    // not 0 and checked on the third: they meet when that residual is
    // below the smallest axis range / 10^(2 x the grid's precision). False
    // when a line is missing, the lines are parallel or either has no
    // direction, or they pass each other.
    bool FindMeetingPoint(const mvdirectx3dgrid& grid, double point[3]) const;

    // The feet F1 on line 1 and F2 on line 2 of the segment perpendicular
    // to both, and the angle between the directions (radians, 0 to pi).
    // Parallel lines (and a line without direction) have no single
    // perpendicular: F1 is line 1's point, F2 its foot on line 2 (line 2's
    // point when that has no direction) and the angle 0. False when a
    // line is missing.
    bool FindCommonPerpendicular(double f1[3], double f2[3], double* angle) const;

private:
    bool GetLines(double p1[3], double d1[3], double p2[3], double d2[3]) const;

    mv3dheldparents<2> lines_;
};

// The angle (radians) whose cosine is the value, held to [-1, 1] so that
// rounding past a whole turn gives 0 or pi rather than no number.
double ClampedArcCos(double cosine);

// An angle between lines (radians, 0 to pi) as the page shows it: the
// acute angle, in degrees unless the grid's unit is radians.
double ShownAngle(const mvdirectx3dgrid& grid, double angle);
// ", Angle: a" with the locale's list separator and the grid's precision.
mvstring AngleDetails(const mvdirectx3dgrid& grid, double angle);
