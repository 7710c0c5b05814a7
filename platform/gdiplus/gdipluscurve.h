// Curves of the GDI+ subset as straight chords: cardinal splines as runs of
// cubic Béziers, Bézier runs and ellipses flattened to within a tolerance,
// and the area a pen covers along a polyline. Shared by Graphics (which
// flattens on the device) and GraphicsPath (which flattens in its own
// units).
#pragma once

#include <vector>

#include "platform/win/mvgdiregion.h"

namespace Gdiplus {

// The Bézier run of the cardinal spline through the points: the first
// point, then for every segment its two control points and its end. A
// tension of 0 gives straight segments; the neighbours of an end point are
// the end point itself.
std::vector<mvpointd> CardinalSplineBeziers(const std::vector<mvpointd>& points, double tension);

// Appends the chords of a Bézier run to out (its first point too when out
// is empty): each segment is halved until its control points lie within
// the flatness of its chord, at most MaxBezierDepth times.
constexpr int MaxBezierDepth = 10;
void FlattenBeziers(const std::vector<mvpointd>& run, double flatness, std::vector<mvpointd>& out);

// The corners of the ellipse with the centre and radii, every chord within
// the flatness of the curve.
std::vector<mvpointd> FlattenEllipse(const mvpointd& centre, double rx, double ry, double flatness);

// What a pen of the half width covers along a polyline (closed or open) as
// convex polygons all turned the same way, so that their union is what the
// non-zero winding rule fills: a quadrilateral for every segment, and a
// disc at every corner where the turn leaves a gap wider than the flatness
// (round joins). Round or square ends when asked. Degenerate segments add
// nothing.
struct mvstrokeends {
    bool round = false;
    bool square = false;
};
void AddStrokeOutline(const std::vector<mvpointd>& polyline, bool closed, double halfWidth, double flatness,
                      mvstrokeends ends, std::vector<std::vector<mvpointd>>& out);

// The winding number of the closed polygon around the point (0 outside).
int WindingNumber(const std::vector<mvpointd>& polygon, const mvpointd& point);

} // namespace Gdiplus
