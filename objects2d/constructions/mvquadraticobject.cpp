#include "objects2d/constructions/mvquadraticobject.h"

#include "core/mvpoint.h"
#include "core/mvstreams.h"
#include "core/mvtypeidregistration.h"
#include "objects2d/constructions/mvcramersolve.h"
#include "objects2d/constructions/mvcursor.h"
#include "objects2d/constructions/mvstraightline.h"
#include "platform/owl/TStreamableClass.h"

namespace {

constexpr int QuadraticPoints = 3;

} // namespace

// Construction

mvquadraticobject::mvquadraticobject()
    : mvcurvethroughpoints(QuadraticPoints, {STATE_LINE, STATE_VERTICAL}) {}

mvquadraticobject::mvquadraticobject(StreamableInit)
    : mvcurvethroughpoints(streamableInit, QuadraticPoints, {STATE_LINE, STATE_VERTICAL}, 1.0) {}

mvquadraticobject::~mvquadraticobject() = default;

// Overridden operations

mvstring mvquadraticobject::GetName() const {
    return mvstring::LoadLanguageText(NameStringId);
}

void mvquadraticobject::Recalculate() {
    state_ = STATE_QUADRATIC;
    mvcursor* first = Point(0);
    mvcursor* second = Point(1);
    if (constructionVariant_ == MODE_THREE_POINTS) {
        if (Point(0) == nullptr) {
            return;
        }
        if (Point(1) != nullptr && Point(2) != nullptr) {
            const mvpoint p = Point(0)->GetPoint();
            const mvpoint q = Point(1)->GetPoint();
            const mvpoint r = Point(2)->GetPoint();
            if (p == q && q == r) {
                state_ = STATE_NONE;
            } else if (p == q || p == r || q == r) {
                // The doubled point is the vertex, the other one on the curve.
                first = q == r ? Point(1) : Point(0);
                second = p == q ? Point(2) : (p == r ? Point(1) : Point(0));
                gradient_.SetValue(0.0);
                state_ = STATE_VERTEX;
            }
        }
    }
    if (first != nullptr && second != nullptr && state_ != STATE_NONE) {
        if (constructionVariant_ != MODE_THREE_POINTS || state_ == STATE_VERTEX) {
            SolveWithGradient(first->GetPoint(), second->GetPoint());
        } else if (Point(2) != nullptr) {
            SolveThroughThree(first->GetPoint(), second->GetPoint(), Point(2)->GetPoint());
        }
    }
    curveKind_ = state_ == STATE_VERTICAL ? CURVE_X_OF_Y : CURVE_Y_OF_X;
}

mvstring mvquadraticobject::GetDetailsText(int flags) {
    if (grid_ == nullptr) {
        return mvstring();
    }
    const mvstring equation = Equation(flags);
    if (equation.IsEmpty()) {
        return mvstring::LoadLanguageText(NoQuadraticStringId) + mvstring(u"  ") +
               mvaxisobject::GetDetailsText(flags);
    }
    return DetailsPrefix(GetName(), flags) + equation + mvstring(u"\t") + mvaxisobject::GetDetailsText(flags);
}

// Helpers

// A vertical pair is the vertical line for an infinite gradient and no
// curve otherwise; a chord of gradient g is that line.
void mvquadraticobject::SolveWithGradient(const mvpoint& first, const mvpoint& second) {
    const double x1 = first.x;
    const double y1 = first.y;
    const double x2 = second.x;
    const double y2 = second.y;
    const double g = gradient_.GetValue();
    if (x1 == x2 && y1 != y2) {
        state_ = gradient_.IsInfinite() ? STATE_VERTICAL : STATE_NONE;
        return;
    }
    if (gradient_.IsInfinite()) {
        state_ = STATE_NONE;
        return;
    }
    if (first == second || (y2 - y1) / (x2 - x1) == g) {
        state_ = STATE_LINE;
        return;
    }
    const auto solved =
        SolveByCramer<3>({{{x1 * x1, x1, 1.0, y1}, {x2 * x2, x2, 1.0, y2}, {2.0 * x1, 1.0, 0.0, g}}});
    if (!solved.has_value()) {
        state_ = STATE_NONE;
        return;
    }
    TakeCoefficients(*solved);
    state_ = STATE_QUADRATIC;
}

// Two points above one another allow only the vertical line through all
// three, with three different heights.
void mvquadraticobject::SolveThroughThree(const mvpoint& p, const mvpoint& q, const mvpoint& r) {
    if (p.x == q.x) {
        state_ = r.x == p.x && p.y != q.y && q.y != r.y && p.y != r.y ? STATE_VERTICAL : STATE_NONE;
        return;
    }
    if (r.x == p.x || r.x == q.x) {
        state_ = STATE_NONE;
        return;
    }
    const double g = gradient_.GetValue();
    if (g == (q.y - p.y) / (q.x - p.x) && g == (r.y - p.y) / (r.x - p.x)) {
        state_ = STATE_LINE;
        return;
    }
    const auto solved = SolveByCramer<3>(
        {{{p.x * p.x, p.x, 1.0, p.y}, {q.x * q.x, q.x, 1.0, q.y}, {r.x * r.x, r.x, 1.0, r.y}}});
    if (!solved.has_value()) {
        state_ = STATE_NONE;
        return;
    }
    TakeCoefficients(*solved);
}

// Persistence
//
// Record, version 4: word32 4 and the mvaxisobject part (P, Q, R as its
// parents, the mode word), then the curve's part (mvcurvethroughpoints)
// with a, b, c. Versions 1 to 3 are read as that part describes. State,
// infinite mark and samples are not stored: recalculation and Prepare make
// them again.

void mvquadraticobject::Streamer::Write(opstream& os) const {
    const mvquadraticobject& object = *GetObject();
    WriteBaseObject<mvaxisobject>(&object, os);
    object.WriteCurve(os);
}

int mvquadraticobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion < 1 || classVersion > Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvquadraticobject& object = *GetObject();
    if (ReadBaseObject<mvaxisobject>(&object, is) != PS_OK) {
        return is.result();
    }
    return object.ReadCurve(is, classVersion);
}

REGISTER_STREAMABLE(mvquadraticobject);
REGISTER_OBJECT_TYPE(mvquadraticobject, mvquadraticobject::TypeId);
