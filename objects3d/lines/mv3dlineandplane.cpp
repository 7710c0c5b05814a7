/*
 * Solves for the point where a held line crosses the plane answered by a second held object, and
 * for the angle between the line and the plane's normal. The results are written only after the
 * point passes its check, so a caller's earlier point and angle survive a miss.
 */
#include "objects3d/lines/mv3dlineandplane.h"

#include <algorithm>
#include <cmath>

#include "objects3d/lines/mv3dlinesmeeting.h"
#include "objects3d/lines/mv3dstraightlineobject.h"
#include "scene3d/mvdirectx3dgrid.h"

mv3dlineandplane::mv3dlineandplane()
    : parents_({AcceptParentOf<mv3dstraightlineobject>, AcceptParentOf<mv3daxisobject>}) {}

bool mv3dlineandplane::FindMeetingPoint(const mvdirectx3dgrid& grid, double point[3], double* angle) const {
    // The slot took only this type when it was set, so the cast needs no test beyond null.
    auto* line = static_cast<mv3dstraightlineobject*>(parents_.Get(0));
    mv3daxisobject* plane = parents_.Get(1);
    double n[4];
    if (line == nullptr || plane == nullptr || !plane->GetPlane(&n[0], &n[1], &n[2], &n[3])) {
        return false;
    }
    double p[3], d[3];
    line->GetPointAndComponents(&p[0], &p[1], &p[2], &d[0], &d[1], &d[2]);
    double minimum[3], maximum[3];
    grid.GetRanges(&minimum[0], &minimum[1], &minimum[2], &maximum[0], &maximum[1], &maximum[2]);
    const double smallest =
        std::min({maximum[0] - minimum[0], maximum[1] - minimum[1], maximum[2] - minimum[2]});
    const double along = n[0] * d[0] + n[1] * d[1] + n[2] * d[2];
    // For the plane z = 5 and a line from (0, 0, 1) along (0, 0, 2), t = (5 - 1) / 2 = 2, which
    // gives (0, 0, 5).
    const double t = (n[3] - (n[0] * p[0] + n[1] * p[1] + n[2] * p[2])) / along;
    double x[3];
    for (int axis = 0; axis < 3; ++axis) {
        x[axis] = p[axis] + t * d[axis];
    }
    const double residual = std::fabs(n[0] * x[0] + n[1] * x[1] + n[2] * x[2] - n[3]);
    // Along the plane t is not finite, nor is the residual: no meeting.
    if (!(residual < smallest / std::pow(10.0, grid.precision))) {
        return false;
    }
    std::copy(x, x + 3, point);
    const double lengths = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]) *
                           std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    *angle = ClampedArcCos(along / lengths);
    return true;
}
