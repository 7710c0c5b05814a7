/*
 * Turns curves and wide lines into straight-edged polygons. Splines become runs of Bezier
 * segments, those become polylines by repeated halving, and ellipses become corners spaced to suit
 * the flatness. A stroke is a set of overlapping pieces: a rectangle for each segment, a sector at
 * each bend and discs at round ends. AddTurned gives them all the same direction, so that overlaps
 * add up in a winding count instead of cancelling out. Nothing is kept between calls; results are
 * returned or appended to the caller's vector.
 */
#include "platform/gdiplus/gdipluscurve.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Gdiplus {

namespace {

// Chords of a round part: never fewer than a square's, never more than this.
constexpr int MinDiscCorners = 8;
constexpr int MaxRoundChords = 4096;

mvpointd Plus(const mvpointd& a, const mvpointd& b) {
    return {a.x + b.x, a.y + b.y};
}

mvpointd Minus(const mvpointd& a, const mvpointd& b) {
    return {a.x - b.x, a.y - b.y};
}

mvpointd Times(const mvpointd& a, double k) {
    return {a.x * k, a.y * k};
}

mvpointd Middle(const mvpointd& a, const mvpointd& b) {
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

// Positive when b is turned from a the way the y axis is turned from the x axis; the joins, areas
// and winding counts all depend on this sign.
double Cross(const mvpointd& a, const mvpointd& b) {
    return a.x * b.y - a.y * b.x;
}

// How far the point lies from the line through a and b (from a when they
// coincide).
double DistanceFromLine(const mvpointd& p, const mvpointd& a, const mvpointd& b) {
    const mvpointd along = Minus(b, a);
    const double length = std::hypot(along.x, along.y);
    const mvpointd offset = Minus(p, a);
    return length > 0 ? std::fabs(Cross(along, offset)) / length : std::hypot(offset.x, offset.y);
}

void FlattenSegment(const mvpointd& p0, const mvpointd& c1, const mvpointd& c2, const mvpointd& p3,
                    double flatness, int depth, std::vector<mvpointd>& out) {
    // A Bezier curve stays within the hull of its four points, so it is as near to the line
    // through its ends as the control points are. The depth limit ends the halving where this test
    // never succeeds, as with NaN coordinates.
    const bool flat = DistanceFromLine(c1, p0, p3) <= flatness && DistanceFromLine(c2, p0, p3) <= flatness;
    if (flat || depth >= MaxBezierDepth) {
        out.push_back(p3);
        return;
    }
    // De Casteljau's halving.
    const mvpointd a = Middle(p0, c1);
    const mvpointd b = Middle(c1, c2);
    const mvpointd c = Middle(c2, p3);
    const mvpointd ab = Middle(a, b);
    const mvpointd bc = Middle(b, c);
    const mvpointd centre = Middle(ab, bc);
    // Each call appends only its end point, so the first half must go first: it adds the centre,
    // from which the second half carries on.
    FlattenSegment(p0, a, ab, centre, flatness, depth + 1, out);
    FlattenSegment(centre, bc, c, p3, flatness, depth + 1, out);
}

// The angle one chord of a circle of the radius may span to keep within
// the flatness.
double ChordAngle(double radius, double flatness) {
    if (!(radius > flatness)) {
        return std::numbers::pi / 2;
    }
    // A chord spanning the angle a strays radius * (1 - cos(a / 2)) from its arc, solved here for
    // a. Radius 10 and flatness 0.1 give 2 * acos(0.99), about 0.283, so a full circle takes 23
    // chords.
    return 2 * std::acos(1 - flatness / radius);
}

int ChordsFor(double angle, double radius, double flatness) {
    const double chords = std::ceil(angle / ChordAngle(radius, flatness));
    // A flatness of 0 makes the chord angle 0 and the quotient infinite; that must be caught
    // before the cast to int, which is undefined for it.
    return std::clamp(std::isfinite(chords) ? static_cast<int>(chords) : MaxRoundChords, 1, MaxRoundChords);
}

// Half the sum of the cross products around the polygon; the sign tells which way its corners run.
double SignedArea(const std::vector<mvpointd>& polygon) {
    double twice = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        twice += Cross(polygon[i], polygon[(i + 1) % polygon.size()]);
    }
    return twice / 2;
}

// Adds the polygon turned the common way; one without area adds nothing.
void AddTurned(std::vector<mvpointd> polygon, std::vector<std::vector<mvpointd>>& out) {
    const double area = SignedArea(polygon);
    if (!(area != 0) || !std::isfinite(area)) {
        return;
    }
    if (area < 0) {
        std::reverse(polygon.begin(), polygon.end());
    }
    out.push_back(std::move(polygon));
}

void AddDisc(const mvpointd& centre, double radius, double flatness,
             std::vector<std::vector<mvpointd>>& out) {
    AddTurned(FlattenEllipse(centre, radius, radius, flatness), out);
}

mvpointd UnitAlong(const mvpointd& from, const mvpointd& to) {
    const mvpointd d = Minus(to, from);
    const double length = std::hypot(d.x, d.y);
    return length > 0 ? Times(d, 1 / length) : mvpointd{0, 0};
}

mvpointd LeftNormal(const mvpointd& unit) {
    return {-unit.y, unit.x};
}

// The round join at a corner: the sector on the outside of the turn
// between the two segments' edges.
void AddJoin(const mvpointd& corner, const mvpointd& in, const mvpointd& out, double halfWidth,
             double flatness, std::vector<std::vector<mvpointd>>& pieces) {
    // The signed turn, from -pi to pi. Going from (1, 0) to (0, 1) gives pi / 2: side is -1, start
    // is -pi / 2, and the sector sweeps from (0, -1) to (1, 0), the outer edges of the two
    // segments.
    const double turn = std::atan2(Cross(in, out), in.x * out.x + in.y * out.y);
    if (turn == 0 || !std::isfinite(turn)) {
        return;
    }
    // Turning to the left opens the right-hand side, and the other way round.
    const double side = turn > 0 ? -1 : 1;
    const double start = std::atan2(side * LeftNormal(in).y, side * LeftNormal(in).x);
    const int chords = ChordsFor(std::fabs(turn), halfWidth, flatness);
    std::vector<mvpointd> sector{corner};
    for (int i = 0; i <= chords; ++i) {
        const double angle = start + turn * i / chords;
        sector.push_back({corner.x + halfWidth * std::cos(angle), corner.y + halfWidth * std::sin(angle)});
    }
    AddTurned(std::move(sector), pieces);
}

} // namespace

std::vector<mvpointd> CardinalSplineBeziers(const std::vector<mvpointd>& points, double tension) {
    std::vector<mvpointd> run;
    if (points.empty()) {
        return run;
    }
    const size_t last = points.size() - 1;
    // With tension 0.5, k is 1/6. For (0, 0), (3, 0), (6, 3) the control points around (3, 0) are
    // (2, -0.5) and (4, 0.5): opposite each other, so the curve passes through without a kink.
    const double k = tension / 3;
    run.reserve(1 + 3 * last);
    run.push_back(points[0]);
    for (size_t i = 0; i < last; ++i) {
        // The first and last points have no neighbour beyond them and stand in for it themselves.
        const mvpointd& before = points[i == 0 ? 0 : i - 1];
        const mvpointd& after = points[std::min(i + 2, last)];
        run.push_back(Plus(points[i], Times(Minus(points[i + 1], before), k)));
        run.push_back(Minus(points[i + 1], Times(Minus(after, points[i]), k)));
        run.push_back(points[i + 1]);
    }
    return run;
}

void FlattenBeziers(const std::vector<mvpointd>& run, double flatness, std::vector<mvpointd>& out) {
    if (run.empty()) {
        return;
    }
    // A polyline already begun is continued without run[0], which is taken to be its last point.
    if (out.empty()) {
        out.push_back(run[0]);
    }
    // Segments share their end points, so 4 points make one and 7 make two; points left over after
    // the last whole segment are ignored.
    for (size_t i = 0; i + 3 < run.size(); i += 3) {
        FlattenSegment(run[i], run[i + 1], run[i + 2], run[i + 3], flatness, 0, out);
    }
}

std::vector<mvpointd> FlattenEllipse(const mvpointd& centre, double rx, double ry, double flatness) {
    // The larger radius bends over the greater distance, so it sets the chord count for both axes.
    const double radius = std::max(std::fabs(rx), std::fabs(ry));
    const int chords = std::max(MinDiscCorners, ChordsFor(2 * std::numbers::pi, radius, flatness));
    std::vector<mvpointd> corners;
    corners.reserve(static_cast<size_t>(chords));
    for (int i = 0; i < chords; ++i) {
        const double angle = 2 * std::numbers::pi * i / chords;
        corners.push_back({centre.x + rx * std::cos(angle), centre.y + ry * std::sin(angle)});
    }
    return corners;
}

void AddStrokeOutline(const std::vector<mvpointd>& polyline, bool closed, double halfWidth, double flatness,
                      mvstrokeends ends, std::vector<std::vector<mvpointd>>& out) {
    // The corners without repeats, which have no direction.
    std::vector<mvpointd> corners;
    for (const mvpointd& p : polyline) {
        if (corners.empty() || p.x != corners.back().x || p.y != corners.back().y) {
            corners.push_back(p);
        }
    }
    // A closed line may repeat its first corner at the end; left in, it would make a closing
    // segment without length.
    if (closed && corners.size() > 1 && corners.front().x == corners.back().x &&
        corners.front().y == corners.back().y) {
        corners.pop_back();
    }
    // A line that shrinks to one point adds nothing, not even round ends; the negated test also
    // turns away a NaN width.
    if (corners.size() < 2 || !(halfWidth > 0)) {
        return;
    }
    // A closed line has one more segment, from the last corner back to the first, hence the modulo
    // below.
    const size_t segments = closed ? corners.size() : corners.size() - 1;
    for (size_t i = 0; i < segments; ++i) {
        mvpointd from = corners[i];
        mvpointd to = corners[(i + 1) % corners.size()];
        const mvpointd unit = UnitAlong(from, to);
        if (!closed && ends.square) {
            from = i == 0 ? Minus(from, Times(unit, halfWidth)) : from;
            to = i + 1 == segments ? Plus(to, Times(unit, halfWidth)) : to;
        }
        const mvpointd offset = Times(LeftNormal(unit), halfWidth);
        AddTurned({Plus(from, offset), Plus(to, offset), Minus(to, offset), Minus(from, offset)}, out);
    }
    // An open line is joined at its inner corners only, a closed one at every corner.
    const size_t first = closed ? 0 : 1;
    const size_t last = closed ? corners.size() : corners.size() - 1;
    for (size_t i = first; i < last; ++i) {
        const mvpointd& corner = corners[i];
        // The size is added first because i - 1 would wrap around for the unsigned 0.
        const mvpointd& before = corners[(i + corners.size() - 1) % corners.size()];
        const mvpointd& after = corners[(i + 1) % corners.size()];
        AddJoin(corner, UnitAlong(before, corner), UnitAlong(corner, after), halfWidth, flatness, out);
    }
    if (!closed && ends.round) {
        AddDisc(corners.front(), halfWidth, flatness, out);
        AddDisc(corners.back(), halfWidth, flatness, out);
    }
}

int WindingNumber(const std::vector<mvpointd>& polygon, const mvpointd& point) {
    int winding = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const mvpointd& a = polygon[i];
        const mvpointd& b = polygon[(i + 1) % polygon.size()];
        const double side = Cross(Minus(b, a), Minus(point, a));
        // An edge counts only if it crosses the point's height, with its lower end included and
        // its upper end not, so a corner at that height is not counted twice. For the square (0,
        // 0), (4, 0), (4, 4), (0, 4) and the point (1, 1), only the edge at x = 4 counts, giving
        // 1.
        if (a.y <= point.y) {
            winding += b.y > point.y && side > 0 ? 1 : 0;
        } else {
            winding -= b.y <= point.y && side < 0 ? 1 : 0;
        }
    }
    return winding;
}

} // namespace Gdiplus
