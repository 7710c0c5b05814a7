/*
 * Computes the bisector of two arms from a vertex as a gradient and an intercept, and leaves
 * drawing, hit testing and snapping to the straight-line member. Recalculate reads the three
 * points, turns each arm into an angle with Direction and takes the tangent of the half-sum. The
 * points belong to others and may be withdrawn through RemoveParent, so an empty slot stops the
 * calculation.
 */
#include "objects2d/constructions/mvanglebisectorobject.h"

#include <cmath>

#include "core/mvangles.h"
#include "core/mvstreams.h"
#include "objects2d/constructions/mvcursor.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TStreamableClass.h"

namespace {

// Rounded to nine decimals, which keeps a vertical bisector finite: two arms straight up give a
// half-sum of 1.570796327, whose tangent is about -4.9e9.
constexpr double QuarterTurn = 1.570796327;
constexpr double ThreeQuarterTurns = 4.712388981;

} // namespace

// Construction

mvanglebisectorobject::mvanglebisectorobject() {
    // GetStraightLine answers with this flag.
    flags_ |= FLAG_STRAIGHT_LINE;
}

mvanglebisectorobject::mvanglebisectorobject(StreamableInit) : mvaxisobject(streamableInit) {}

// Overridden operations

mvstring mvanglebisectorobject::GetName() const {
    return mvstring::LoadLanguageText(NameStringId);
}

void mvanglebisectorobject::Recalculate() {
    // With a point absent, the line and the undefined mark both stay as they were.
    if (points_[0] == nullptr || points_[1] == nullptr || points_[2] == nullptr) {
        return;
    }
    const double vx = points_[0]->GetX();
    const double vy = points_[0]->GetY();
    const double dx1 = points_[1]->GetX() - vx;
    const double dy1 = points_[1]->GetY() - vy;
    const double dx2 = points_[2]->GetX() - vx;
    const double dy2 = points_[2]->GetY() - vy;
    // Only an arm whose end coincides exactly with the vertex counts as having no length.
    if ((dx1 == 0.0 && dy1 == 0.0) || (dx2 == 0.0 && dy2 == 0.0)) {
        undefined_ = 1;
        return;
    }
    undefined_ = 0;
    // Arms (1, 0) and (0, 1) give 0 and 1.570796327, so the half-sum is 0.785398 and the gradient
    // 1; with the vertex at (2, 3) the intercept is 3 - 2 = 1. Arms at 10 and 350 degrees average
    // to 180 instead of 0, but the tangent repeats every half turn, so the line is the same.
    line_.gradient = std::tan((Direction(dx1, dy1) + Direction(dx2, dy2)) * 0.5);
    line_.intercept = vy - vx * line_.gradient;
}

int mvanglebisectorobject::GetStraightLine(double* gradient, double* intercept) {
    *gradient = line_.gradient;
    *intercept = line_.intercept;
    return static_cast<int>(flags_ & FLAG_STRAIGHT_LINE);
}

void mvanglebisectorobject::Draw(TDC* dc, int, int) {
    if (dc == nullptr || dc->GetHDC() == nullptr || grid_ == nullptr || undefined_ != 0) {
        return;
    }
    if (const auto ends = line_.VisibleEnds(*grid_)) {
        DrawObjectSegments(*dc, *this, *grid_, {*ends});
    }
}

int mvanglebisectorobject::HitTest(TPoint* point) {
    return grid_ != nullptr && point != nullptr ? line_.HitTest(*grid_, *point) : 0;
}

int mvanglebisectorobject::ConstrainPoint(mvgridsnap* snap, double* x, double* y, int flags) {
    return snap != nullptr ? line_.Constrain(snap, x, y, flags) : mvstraightline::NotALine;
}

void mvanglebisectorobject::SetParent(mvaxisobject* parent, int index) {
    if (index >= 0 && index < 3) {
        // A parent of another type becomes null, and Recalculate then does nothing.
        points_[index] = dynamic_cast<mvcursor*>(parent);
    }
}

void mvanglebisectorobject::RemoveParent(mvaxisobject* parent, int) {
    // The index is ignored and all slots are searched, because one point may fill several and none
    // may keep a pointer to it.
    for (mvcursor*& point : points_) {
        if (parent != nullptr && point == parent) {
            point = nullptr;
        }
    }
}

mvaxisobject* mvanglebisectorobject::GetParent(int index) const {
    return index >= 0 && index < 3 ? points_[index] : nullptr;
}

mvstring mvanglebisectorobject::GetDetailsText(int flags) {
    if (grid_ == nullptr) {
        return mvstring();
    }
    return DetailsPrefix(GetName(), flags) + line_.Equation(*grid_, flags) +
           mvaxisobject::GetDetailsText(flags);
}

// New operations

double mvanglebisectorobject::Direction(double dx, double dy) {
    // The axis cases come first so that dx is not 0 in the division below. A zero vector would
    // answer Pi; Recalculate filters it out beforehand.
    if (dy == 0.0) {
        return dx > 0.0 ? 0.0 : mvangles::Pi;
    }
    if (dx == 0.0) {
        return dy > 0.0 ? QuarterTurn : ThreeQuarterTurns;
    }
    // The acute angle to the x axis, which the signs then place in its quadrant: (-1, 1) gives
    // 0.785398 and answers Pi - a, about 2.356194.
    const double a = std::atan(std::fabs(dy / dx));
    if (dx > 0.0) {
        return dy > 0.0 ? a : mvangles::FullTurn - a;
    }
    return dy > 0.0 ? mvangles::Pi - a : mvangles::Pi + a;
}

// Persistence
//
// Record, version 1: word32 4 and the mvaxisobject part (the vertex and the
// two arm points); gradient and intercept (doubles). The undefined mark is
// not stored. The reader takes version 1 only.

void mvanglebisectorobject::Streamer::Write(opstream& os) const {
    const mvanglebisectorobject& object = *GetObject();
    WriteBaseObject<mvaxisobject>(&object, os);
    os.writeDouble(object.line_.gradient);
    os.writeDouble(object.line_.intercept);
}

int mvanglebisectorobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    // Checked before anything is read, so an unknown version leaves the object untouched.
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvanglebisectorobject& object = *GetObject();
    if (ReadBaseObject<mvaxisobject>(&object, is) != PS_OK) {
        return is.result();
    }
    // Same order as in Write; the stored line is in place before the next Recalculate.
    object.line_.gradient = is.readDouble();
    object.line_.intercept = is.readDouble();
    return is.result();
}

REGISTER_STREAMABLE(mvanglebisectorobject);
REGISTER_OBJECT_TYPE(mvanglebisectorobject, mvanglebisectorobject::TypeId);
