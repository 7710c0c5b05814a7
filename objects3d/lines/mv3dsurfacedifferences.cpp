/*
 * Estimates directions on surfaces and curves by finite differences. GetSteps supplies the step
 * for each axis, SurfaceNormalAt crosses two edge vectors built from three samples, and
 * UnitNormalAt joins the two and normalises the result. CurveChordAt works apart from them on a
 * parametric curve. Callers must test the result before they use the output, which stays untouched
 * on failure.
 */
#include "objects3d/lines/mv3dsurfacedifferences.h"

#include "objects3d/lines/mv3dcursor.h"
#include "scene3d/mv3daxisobject.h"
#include "scene3d/mvdirectx3dgrid.h"

namespace mv3dsurfacedifferences {

namespace {

constexpr int NotASolvedSurface = -99;

D3DXVECTOR3 Float3(const double v[3]) {
    return D3DXVECTOR3(static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]));
}

} // namespace

void GetSteps(const mvdirectx3dgrid& grid, double steps[3]) {
    double minimum[3], maximum[3];
    grid.GetRanges(&minimum[0], &minimum[1], &minimum[2], &maximum[0], &maximum[1], &maximum[2]);
    for (int axis = 0; axis < 3; ++axis) {
        // A range from -5 to 5 gives 10 / 10000 = 0.001.
        steps[axis] = (maximum[axis] - minimum[axis]) / StepsPerRange;
    }
}

int SurfaceNormalAt(mv3daxisobject& surface, const double point[3], const double steps[3],
                    D3DXVECTOR3* normal) {
    const int32_t kind = surface.GetCurveKind();
    if (kind != mv3dcursor::KIND_Z_SOLVED && kind != mv3dcursor::KIND_X_SOLVED &&
        kind != mv3dcursor::KIND_Y_SOLVED) {
        return NotASolvedSurface;
    }
    // The solved axis and the two free ones, in order.
    const int solved = kind == mv3dcursor::KIND_X_SOLVED ? 0 : kind == mv3dcursor::KIND_Y_SOLVED ? 1 : 2;
    // The free axes are taken in ascending order, the order in which EvaluateAt is given its two
    // arguments: y solved gives first = 0 (x) and second = 2 (z).
    const int first = solved == 0 ? 1 : 0;
    const int second = solved == 2 ? 1 : 2;
    const double h1 = steps[first], h2 = steps[second];
    double f[3] = {0, 0, 0};
    const double at[3][2] = {{point[first] - h1, point[second] - h2},
                             {point[first] + h1, point[second] - h2},
                             {point[first] - h1, point[second] + h2}};
    for (int sample = 0; sample < 3; ++sample) {
        const int result = surface.EvaluateAt(&f[sample], at[sample][0], at[sample][1]);
        // Any nonzero result is a failure here, whereas CurveChordAt fails on negative results
        // alone.
        if (result != 0) {
            return result;
        }
    }
    // For z = x + y with both steps 0.1, u = (0.2, 0, 0.2) and w = (0, 0.2, 0.2), so the cross
    // product is (-0.04, -0.04, 0.04).
    double u[3] = {0, 0, 0}, w[3] = {0, 0, 0};
    u[first] = 2 * h1;
    u[solved] = f[1] - f[0];
    w[second] = 2 * h2;
    w[solved] = f[2] - f[0];
    const D3DXVECTOR3 along = Float3(u), across = Float3(w);
    D3DXVec3Cross(normal, &along, &across);
    return 0;
}

int UnitNormalAt(mv3daxisobject& surface, const mvdirectx3dgrid& grid, const double point[3],
                 double direction[3]) {
    double steps[3];
    GetSteps(grid, steps);
    D3DXVECTOR3 normal;
    const int result = SurfaceNormalAt(surface, point, steps, &normal);
    if (result != 0) {
        return result;
    }
    // The factor cancels in the normalisation. It lifts a very short product first: steps of 0.002
    // give a solved component of 0.004 * 0.004 = 0.000016, scaled to 0.016.
    normal *= 1000.0f;
    D3DXVec3Normalize(&normal, &normal);
    direction[0] = normal.x;
    direction[1] = normal.y;
    direction[2] = normal.z;
    return 0;
}

int CurveChordAt(mv3daxisobject& curve, double t, double h, D3DXVECTOR3* chord) {
    // Centres the interval on t: t = 1 and h = 0.002 sample 0.999 and 1.001.
    const double t1 = t - h / 2;
    double ends[2][3];
    for (int end = 0; end < 2; ++end) {
        const double at = t1 + end * h;
        double* p = ends[end];
        int result = curve.EvaluateXAt(&p[0], at);
        if (result >= 0) {
            result = curve.EvaluateYAt(&p[1], at);
        }
        if (result >= 0) {
            result = curve.EvaluateAtParameter(&p[2], at);
        }
        if (result < 0) {
            return result;
        }
    }
    *chord =
        D3DXVECTOR3(static_cast<float>(ends[1][0] - ends[0][0]), static_cast<float>(ends[1][1] - ends[0][1]),
                    static_cast<float>(ends[1][2] - ends[0][2]));
    return 0;
}

} // namespace mv3dsurfacedifferences
