#include "objects2d/calculus/mvcubicobject.h"

#include <array>

#include "core/mvpoint.h"
#include "core/mvstreams.h"
#include "core/mvtypeidregistration.h"
#include "objects2d/constructions/mvcramersolve.h"
#include "objects2d/constructions/mvcursor.h"
#include "objects2d/constructions/mvstraightline.h"
#include "platform/owl/TStreamableClass.h"

namespace {

constexpr int CubicPoints = 4;

// Which pairs of the four points coincide, one bit a pair.
enum : int {
    EQUAL_01 = 0x1,
    EQUAL_02 = 0x2,
    EQUAL_03 = 0x4,
    EQUAL_12 = 0x8,
    EQUAL_13 = 0x10,
    EQUAL_23 = 0x20,
};

// A pattern of coincident points (equality is exact, so the patterns
// exclude one another): the state it gives and the points that take the
// first working places, the doubled or tripled one first.
struct mvcoincidence {
    int equal;
    int32_t state;
    int count;
    int order[3];
};

constexpr mvcoincidence CoincidencePatterns[] = {
    {EQUAL_01 | EQUAL_02 | EQUAL_03 | EQUAL_12 | EQUAL_13 | EQUAL_23, mvcubicobject::STATE_NONE, 0, {}},
    {EQUAL_01 | EQUAL_02 | EQUAL_12, mvcubicobject::STATE_TRIPLED, 2, {0, 3}},
    {EQUAL_01 | EQUAL_03 | EQUAL_13, mvcubicobject::STATE_TRIPLED, 2, {0, 2}},
    {EQUAL_02 | EQUAL_03 | EQUAL_23, mvcubicobject::STATE_TRIPLED, 2, {0, 1}},
    {EQUAL_12 | EQUAL_13 | EQUAL_23, mvcubicobject::STATE_TRIPLED, 2, {1, 0}},
    {EQUAL_01 | EQUAL_23, mvcubicobject::STATE_TWO_DOUBLED, 2, {0, 2}},
    {EQUAL_02 | EQUAL_13, mvcubicobject::STATE_TWO_DOUBLED, 2, {0, 1}},
    {EQUAL_03 | EQUAL_12, mvcubicobject::STATE_TWO_DOUBLED, 2, {0, 1}},
    {EQUAL_01, mvcubicobject::STATE_DOUBLED, 3, {0, 2, 3}},
    {EQUAL_02, mvcubicobject::STATE_DOUBLED, 3, {0, 1, 3}},
    {EQUAL_03, mvcubicobject::STATE_DOUBLED, 3, {0, 1, 2}},
    {EQUAL_12, mvcubicobject::STATE_DOUBLED, 3, {1, 0, 3}},
    {EQUAL_13, mvcubicobject::STATE_DOUBLED, 3, {1, 0, 2}},
    {EQUAL_23, mvcubicobject::STATE_DOUBLED, 3, {2, 0, 1}},
};

using mvrow = std::array<double, 5>;

// The curve passes through (x, y).
mvrow PointRow(const mvpoint& p) {
    return {p.x * p.x * p.x, p.x * p.x, p.x, 1.0, p.y};
}
// Its gradient at x is s.
mvrow SlopeRow(double x, double s) {
    return {3.0 * x * x, 2.0 * x, 1.0, 0.0, s};
}
// Its second derivative at x is 0.
mvrow BendRow(double x) {
    return {6.0 * x, 2.0, 0.0, 0.0, 0.0};
}

// Two of the points above one another at different heights.
bool SharesX(const mvpoint* points, int count) {
    for (int i = 0; i < count; ++i) {
        for (int j = i + 1; j < count; ++j) {
            if (points[i].x == points[j].x && points[i].y != points[j].y) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

// Construction

mvcubicobject::mvcubicobject() : mvcurvethroughpoints(CubicPoints, {STATE_LINE, NoState}) {}

// An object being read starts from the gradient 0.
mvcubicobject::mvcubicobject(StreamableInit)
    : mvcurvethroughpoints(streamableInit, CubicPoints, {STATE_LINE, NoState}, 0.0) {}

mvcubicobject::~mvcubicobject() = default;

// Overridden operations

mvstring mvcubicobject::GetName() const {
    return mvstring::LoadLanguageText(NameStringId);
}

void mvcubicobject::Recalculate() {
    state_ = STATE_CUBIC;
    if (Point(0) == nullptr) {
        return;
    }
    Solve(Coincidences());
}

mvstring mvcubicobject::GetDetailsText(int flags) {
    if (grid_ == nullptr) {
        return mvstring();
    }
    const mvstring equation = state_ != STATE_NONE ? Equation(flags) : mvstring();
    if (equation.IsEmpty()) {
        return mvstring::LoadLanguageText(NoCubicStringId) + mvstring(u"\t") +
               mvaxisobject::GetDetailsText(flags);
    }
    return DetailsPrefix(GetName(), flags) + equation + mvstring(u"\t") + mvaxisobject::GetDetailsText(flags);
}

// Helpers

// The working points start as the parents in order; coincidences put the
// repeated point first. Three points and a gradient allow only the second
// and third to coincide; with four, a doubled point becomes a stationary
// point, so the gradient is 0 from then on.
mvcubicobject::mvworking mvcubicobject::Coincidences() {
    mvworking working;
    for (int k = 0; k < CubicPoints; ++k) {
        working.points[k] = Point(k);
    }
    if (Point(0) == nullptr || Point(1) == nullptr || Point(2) == nullptr) {
        return working;
    }
    const mvpoint p0 = Point(0)->GetPoint();
    const mvpoint p1 = Point(1)->GetPoint();
    const mvpoint p2 = Point(2)->GetPoint();
    if (constructionVariant_ == KIND_GRADIENT) {
        if (p0 == p1 || p0 == p2) {
            state_ = STATE_NONE;
        } else if (p1 == p2) {
            state_ = STATE_DOUBLED;
        }
        return working;
    }
    if (Point(3) == nullptr) {
        return working;
    }
    const mvpoint p3 = Point(3)->GetPoint();
    const int equal = (p0 == p1 ? EQUAL_01 : 0) | (p0 == p2 ? EQUAL_02 : 0) | (p0 == p3 ? EQUAL_03 : 0) |
                      (p1 == p2 ? EQUAL_12 : 0) | (p1 == p3 ? EQUAL_13 : 0) | (p2 == p3 ? EQUAL_23 : 0);
    for (const mvcoincidence& row : CoincidencePatterns) {
        if (row.equal != equal) {
            continue;
        }
        state_ = row.state;
        for (int k = 0; k < row.count; ++k) {
            working.points[k] = Point(row.order[k]);
        }
        if (row.state == STATE_DOUBLED) {
            gradient_.SetValue(0.0);
        }
        break;
    }
    return working;
}

// One of five systems: three points and the gradient at the first; a point
// with the gradient and a stationary point; a stationary point of
// inflection and a point; two stationary points; four points.
void mvcubicobject::Solve(const mvworking& working) {
    if (working.points[0] == nullptr || working.points[1] == nullptr || working.points[2] == nullptr ||
        state_ == STATE_NONE) {
        return;
    }
    mvpoint p[CubicPoints];
    for (int k = 0; k < CubicPoints; ++k) {
        p[k] = working.points[k] != nullptr ? working.points[k]->GetPoint() : mvpoint();
    }
    const double m = gradient_.GetValue();
    const bool gradientKind = constructionVariant_ == KIND_GRADIENT;
    std::array<mvrow, 4> rows;
    if ((gradientKind && state_ != STATE_DOUBLED) ||
        (constructionVariant_ == KIND_FOUR_POINTS && state_ == STATE_DOUBLED)) {
        if (gradient_.IsInfinite() || SharesX(p, 3)) {
            state_ = STATE_NONE;
            return;
        }
        if (m == (p[2].y - p[1].y) / (p[2].x - p[1].x) && m == (p[1].y - p[0].y) / (p[1].x - p[0].x)) {
            state_ = STATE_LINE;
            return;
        }
        rows = {PointRow(p[0]), PointRow(p[1]), PointRow(p[2]), SlopeRow(p[0].x, m)};
    } else if (gradientKind && state_ == STATE_DOUBLED) {
        if (gradient_.IsInfinite()) {
            state_ = STATE_NONE;
            return;
        }
        rows = {PointRow(p[0]), PointRow(p[1]), SlopeRow(p[0].x, m), SlopeRow(p[1].x, 0.0)};
    } else if (state_ == STATE_TRIPLED) {
        rows = {PointRow(p[0]), PointRow(p[1]), SlopeRow(p[0].x, 0.0), BendRow(p[0].x)};
    } else if (state_ == STATE_TWO_DOUBLED) {
        rows = {PointRow(p[0]), PointRow(p[1]), SlopeRow(p[0].x, 0.0), SlopeRow(p[1].x, 0.0)};
    } else {
        if (working.points[3] == nullptr) {
            return;
        }
        if (SharesX(p, 4)) {
            state_ = STATE_NONE;
            return;
        }
        rows = {PointRow(p[0]), PointRow(p[1]), PointRow(p[2]), PointRow(p[3])};
    }
    const auto solved = SolveByCramer<4>(rows);
    if (!solved.has_value()) {
        state_ = STATE_NONE;
        return;
    }
    TakeCoefficients(*solved);
    state_ = STATE_CUBIC;
}

// Persistence
//
// Record, version 4: word32 4 and the mvaxisobject part (the kind word,
// the four points as its parents), then the curve's part
// (mvcurvethroughpoints) with a, b, c, d. Versions 1 to 3 are read as that
// part describes; the stored coefficients are used until the next
// recalculation.

void mvcubicobject::Streamer::Write(opstream& os) const {
    const mvcubicobject& object = *GetObject();
    WriteBaseObject<mvaxisobject>(&object, os);
    object.WriteCurve(os);
}

int mvcubicobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion < 1 || classVersion > Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvcubicobject& object = *GetObject();
    if (ReadBaseObject<mvaxisobject>(&object, is) != PS_OK) {
        return is.result();
    }
    return object.ReadCurve(is, classVersion);
}

REGISTER_STREAMABLE(mvcubicobject);
REGISTER_OBJECT_TYPE(mvcubicobject, mvcubicobject::TypeId);
