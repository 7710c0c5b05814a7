/*
 * Relates two held lines, each given as a point and a direction: one search finds where they meet,
 * the other finds the closest points of lines that may pass each other. Both fetch the lines
 * through GetLines and fail when either is missing, leaving the outputs untouched. The remaining
 * functions turn a cosine into an angle and an angle into the text shown in details.
 */
#include "objects3d/lines/mv3dlinesmeeting.h"

#include <algorithm>
#include <cmath>

#include "core/mvangles.h"
#include "core/mvstringlocale.h"
#include "objects3d/lines/mv3dstraightlineobject.h"
#include "platform/win/winuser.h"
#include "scene3d/mvdirectx3dgrid.h"

namespace {

// Slightly above pi / 2, so an exact right angle is not folded by ShownAngle.
constexpr double RightAngle = 1.570796327;
constexpr int AngleStringId = 16304;

double Dot(const double a[3], const double b[3]) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

} // namespace

mv3dlinesmeeting::mv3dlinesmeeting()
    : lines_({AcceptParentOf<mv3dstraightlineobject>, AcceptParentOf<mv3dstraightlineobject>}) {}

bool mv3dlinesmeeting::FindMeetingPoint(const mvdirectx3dgrid& grid, double point[3]) const {
    double p1[3], d1[3], p2[3], d2[3];
    if (!GetLines(p1, d1, p2, d2)) {
        return false;
    }
    double minimum[3], maximum[3];
    grid.GetRanges(&minimum[0], &minimum[1], &minimum[2], &maximum[0], &maximum[1], &maximum[2]);
    const double smallest =
        std::min({maximum[0] - minimum[0], maximum[1] - minimum[1], maximum[2] - minimum[2]});
    // The exponent is twice the precision: a smallest range of 10 with precision 3 allows 10 /
    // 10^6 = 0.00001.
    const double tolerance = smallest / std::pow(10.0, 2 * grid.precision);
    const double delta[3] = {p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
    // The pairs of equations in the order tried: (first, second, checked).
    static constexpr int Pairs[3][3] = {{1, 2, 0}, {0, 2, 1}, {0, 1, 2}};
    // Solves t * d1 - s * d2 = delta on two axes and checks the third. The x axis against a line
    // from (2, -1, 0) along y has zero determinants for the first two pairs; the last gives -1, t
    // = 2, s = 1 and the point (2, 0, 0).
    for (const auto& pair : Pairs) {
        const int i = pair[0], j = pair[1], k = pair[2];
        const double determinant = d2[i] * d1[j] - d2[j] * d1[i];
        if (determinant == 0) {
            continue;
        }
        const double t = (d2[i] * delta[j] - d2[j] * delta[i]) / determinant;
        const double s = (d1[i] * delta[j] - d1[j] * delta[i]) / determinant;
        const double residual = std::fabs(d1[k] * t - d2[k] * s - delta[k]);
        // The solved pair already fixes t and s, so a miss on the third axis means the lines are
        // skew and no other pair is tried.
        if (!(residual < tolerance)) {
            return false;
        }
        for (int axis = 0; axis < 3; ++axis) {
            point[axis] = p1[axis] + t * d1[axis];
        }
        return true;
    }
    // Every determinant was zero: the lines are parallel, coincide, or one has no direction.
    return false;
}

bool mv3dlinesmeeting::FindCommonPerpendicular(double f1[3], double f2[3], double* angle) const {
    double p1[3], d1[3], p2[3], d2[3];
    if (!GetLines(p1, d1, p2, d2)) {
        return false;
    }
    const double delta[3] = {p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
    const double b = Dot(d1, d1), u = Dot(d2, d2), w = Dot(d1, d2);
    const double m = Dot(d1, delta), v = Dot(d2, delta);
    // Zero for parallel directions, otherwise the determinant of the two conditions that f2 - f1
    // is perpendicular to d1 and to d2.
    const double c = w * w - b * u;
    double s = 0, t = 0;
    if (c != 0) {
        s = (v * w - m * u) / c;
        t = (v * b - m * w) / c;
        *angle = ClampedArcCos(w / (std::sqrt(b) * std::sqrt(u)));
    } else {
        // Parallel lines have no single closest pair, so s stays 0, f1 is p1, and f2 is its foot
        // on the second line. The test on u avoids dividing by zero.
        t = u != 0 ? -v / u : 0.0;
        *angle = 0;
    }
    for (int axis = 0; axis < 3; ++axis) {
        f1[axis] = p1[axis] + s * d1[axis];
        f2[axis] = p2[axis] + t * d2[axis];
    }
    return true;
}

bool mv3dlinesmeeting::GetLines(double p1[3], double d1[3], double p2[3], double d2[3]) const {
    auto* first = static_cast<mv3dstraightlineobject*>(lines_.Get(0));
    auto* second = static_cast<mv3dstraightlineobject*>(lines_.Get(1));
    if (first == nullptr || second == nullptr) {
        return false;
    }
    first->GetPointAndComponents(&p1[0], &p1[1], &p1[2], &d1[0], &d1[1], &d1[2]);
    second->GetPointAndComponents(&p2[0], &p2[1], &p2[2], &d2[0], &d2[1], &d2[2]);
    return true;
}

double ClampedArcCos(double cosine) {
    // Rounding can push the cosine of nearly parallel directions just past 1 or -1, where acos
    // would return NaN.
    return std::acos(std::clamp(cosine, -1.0, 1.0));
}

double ShownAngle(const mvdirectx3dgrid& grid, double angle) {
    // Lines have no sense of direction, so an obtuse angle is folded: 120 degrees is shown as 60.
    const double acute = angle > RightAngle ? mvangles::Pi - angle : angle;
    return grid.angleMode != mvdirectx3dgrid::RADIANS ? acute / mvangles::DegreesToRadians : acute;
}

mvstring AngleDetails(const mvdirectx3dgrid& grid, double angle) {
    // Starts with the list separator because the text is appended to the point's coordinates.
    return GetListSeparator(LOCALE_USER_DEFAULT) + mvstring(u" ") +
           mvstring::LoadLanguageText(AngleStringId) + mvstring(u": ") +
           mvstring(ShownAngle(grid, angle), grid.precision);
}
