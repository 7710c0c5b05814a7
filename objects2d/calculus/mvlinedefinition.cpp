/*
 * Cuts a line or segment to an upright rectangle by intersecting its carrying line with the sides
 * in turn and keeping the first two crossings that lie on them. A segment starts from its own
 * ends, has the outside ones replaced by crossings, and must finally pass a test against its own
 * box. Crossings are computed in float, while ends that stay are passed on in double.
 */
#include "objects2d/calculus/mvlinedefinition.h"

#include <algorithm>

#include "core/mvnumericutilities.h"

namespace {

// Bounds included, in the single precision of the crossings.
bool Within(float value, float low, float high) {
    return value >= low && value <= high;
}

// The square is enough to tell which of two points is nearer, so no root is taken.
float DistanceSquared(const mvfloatpoint& a, float x, float y) {
    const float dx = a.x - x;
    const float dy = a.y - y;
    return dx * dx + dy * dy;
}

} // namespace

int mvlinedefinition::ClipToRectangle(double* x1, double* x2, double* y1, double* y2, double xMin,
                                      double xMax, double yMin, double yMax, int segment) const {
    bool firstInside = false;
    bool secondInside = false;
    // The outputs start as the segment's ends, so an inside end needs no later write. With both
    // inside, the exact double values are returned.
    if (segment != 0) {
        *x1 = end1X;
        *y1 = end1Y;
        *x2 = end2X;
        *y2 = end2Y;
        firstInside = end1X >= xMin && end1X <= xMax && end1Y >= yMin && end1Y <= yMax;
        secondInside = end2X >= xMin && end2X <= xMax && end2Y >= yMin && end2Y <= yMax;
        if (firstInside && secondInside) {
            return 1;
        }
    }
    const auto left = static_cast<float>(xMin);
    const auto right = static_cast<float>(xMax);
    const auto bottom = static_cast<float>(yMin);
    const auto top = static_cast<float>(yMax);
    // The sides in the order they are tried: a point on each, its
    // direction, and whether a crossing is checked against the y extent.
    struct mvside {
        mvfloatpoint at;
        mvfloatpoint along;
        bool vertical;
    };
    const mvside sides[4] = {{{left, bottom}, {0.0f, 1.0f}, true},
                             {{left, bottom}, {1.0f, 0.0f}, false},
                             {{left, top}, {1.0f, 0.0f}, false},
                             {{right, bottom}, {0.0f, 1.0f}, true}};
    const mvfloatpoint point{static_cast<float>(pointX), static_cast<float>(pointY)};
    const mvfloatpoint direction{static_cast<float>(directionX), static_cast<float>(directionY)};
    const mvnumericutilities numeric;
    mvfloatpoint crossings[2];
    int found = 0;
    for (const mvside& side : sides) {
        // The array holds two crossings, so the search must stop here before a third is stored.
        if (found == 2) {
            break;
        }
        mvfloatpoint crossing;
        if (!numeric.IntersectLines(point, direction, side.at, side.along, &crossing)) {
            continue;
        }
        // The other coordinate is the side's own, so only the one running along the side is
        // tested.
        if (side.vertical ? Within(crossing.y, bottom, top) : Within(crossing.x, left, right)) {
            crossings[found++] = crossing;
        }
    }
    // The outputs are no result here: an unbounded line has not written them, and a segment has
    // left its uncut ends in them.
    if (found < 2) {
        return 0;
    }
    // The crossings come in the order of the sides, not of the ends: a segment from (6, 1) to (-1,
    // 1) across x from 0 to 4 gets its first point at x = 0.
    if (segment == 0 || (!firstInside && !secondInside)) {
        *x1 = crossings[0].x;
        *y1 = crossings[0].y;
        *x2 = crossings[1].x;
        *y2 = crossings[1].y;
    } else {
        // The inside end stays; the other goes to the crossing nearer it.
        double* outX = firstInside ? x2 : x1;
        double* outY = firstInside ? y2 : y1;
        // The output still holds the outside end. For ends (1, 1) and (6, 1) and crossings at x =
        // 0 and x = 4, the squared distances from 6 are 36 and 4, so the end moves to 4.
        const auto fromX = static_cast<float>(*outX);
        const auto fromY = static_cast<float>(*outY);
        const mvfloatpoint& nearer =
            DistanceSquared(crossings[1], fromX, fromY) < DistanceSquared(crossings[0], fromX, fromY)
                ? crossings[1]
                : crossings[0];
        *outX = nearer.x;
        *outY = nearer.y;
    }
    if (segment == 0) {
        return 1;
    }
    // A segment whose line crosses the rectangle away from the segment
    // itself shows nothing.
    const auto low = [](double a, double b) { return static_cast<float>(std::min(a, b)); };
    const auto high = [](double a, double b) { return static_cast<float>(std::max(a, b)); };
    // Ends at x = 5 and x = 6 beside a rectangle ending at 4 get crossings at 0 and 4, outside 5
    // to 6, and so return 0. The bounds are rounded to float like the crossings; a level segment
    // has equal y bounds, where a double bound could reject a rounded value.
    const bool inBox = Within(static_cast<float>(*x1), low(end1X, end2X), high(end1X, end2X)) &&
                       Within(static_cast<float>(*x2), low(end1X, end2X), high(end1X, end2X)) &&
                       Within(static_cast<float>(*y1), low(end1Y, end2Y), high(end1Y, end2Y)) &&
                       Within(static_cast<float>(*y2), low(end1Y, end2Y), high(end1Y, end2Y));
    return inBox ? 1 : 0;
}
