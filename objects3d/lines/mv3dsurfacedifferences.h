// Finite differences on the 3D page: the steps (a ten-thousandth of each
// axis range), the normal of a surface solved for one co-ordinate from
// three samples about a point, and the chord of a one-parameter curve
// across a parameter. The normal lines and vectors, the tangent and the
// tangent and normal planes share them, so they agree to the last bit.
#pragma once

#include "platform/d3d9/d3dx9.h"

class mv3daxisobject;
class mvdirectx3dgrid;

namespace mv3dsurfacedifferences {

constexpr double StepsPerRange = 10000;

// The steps along x, y and z of the grid's ranges.
void GetSteps(const mvdirectx3dgrid& grid, double steps[3]);

// The normal U x W of a surface of curve kind 7, 0 or 1 (z, x or y solved)
// at the point, from the samples f0 at both free co-ordinates less their
// steps and f1, f2 with the first or second one plus its step: U runs
// along the first free axis (2h and f1 - f0), W along the second (2h and
// f2 - f0), in single precision. For z = f(x, y) N points to +z, for
// x = f(y, z) to +x, for y = f(x, z) to -y. 0, or -99 for another kind,
// or the first sample's failure, with the normal untouched.
int SurfaceNormalAt(mv3daxisobject& surface, const double point[3], const double steps[3],
                    D3DXVECTOR3* normal);

// The unit normal of the surface at the point with the grid's steps (the
// normal above, times 1000 and normalised): 0, or the failure with the
// direction untouched.
int UnitNormalAt(mv3daxisobject& surface, const mvdirectx3dgrid& grid, const double point[3],
                 double direction[3]);

// P(t1 + h) - P(t1) with t1 = t - h / 2, each difference in single
// precision; x, y, z at t1 then at t1 + h. 0, or the first evaluation's
// negative result with the chord untouched.
int CurveChordAt(mv3daxisobject& curve, double t, double h, D3DXVECTOR3* chord);

} // namespace mv3dsurfacedifferences
