/*
 * Keeps a point on the crossing of two objects, or of one object and an axis. Recalculate and
 * SolveNear both gather candidate crossings according to kind_, from ClosedForm, VerticalCrossing,
 * YAxisCrossing or Scan, pick one and hand it to Place. Recalculate takes the candidate nearest
 * the present place, while SolveNear looks around a given place and also settles axis_, which
 * later recalculations follow. Both leave their outcome in found_ and shown_. The parents must be
 * attached first, and some steps swap parent_ and second_, so neither keeps a fixed role.
 */
#include "objects2d/constructions/mvintersectioncursor.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/mvnumericutilities.h"
#include "core/mvstreams.h"
#include "curves2d/mvparametricexpression.h"
#include "expressions/mvsolverhelpers.h"
#include "platform/owl/TStreamableClass.h"
#include "scenes2d/mvgrid.h"

namespace {

// A scan offers at most this many crossings (a guard against a solver
// that keeps finding roots a hair apart).
constexpr int MaxScannedCrossings = 1 << 16;

// A straight line as a point and a direction: y = mx + c from (0, c) along
// (1, m), x = my + c from (c, 0) along (m, 1).
bool LineOf(mvaxisobject* object, mvfloatpoint& point, mvfloatpoint& direction) {
    double m = 0.0;
    double c = 0.0;
    if (object == nullptr || object->GetStraightLine(&m, &c) == 0) {
        return false;
    }
    const auto f = [](double value) { return static_cast<float>(value); };
    // The curve kind tells which way to read m and c. y = 2x + 1 gives the point (0, 1) and the
    // direction (1, 2); the vertical line x = 3 has m = 0 and c = 3 and gives (3, 0) and (0, 1),
    // so no infinite gradient is needed. The values are cut to float, which limits how exact the
    // closed-form crossings can be.
    if (object->GetCurveKind() == mvaxisobject::CURVE_Y_OF_X) {
        point = {0.0f, f(c)};
        direction = {1.0f, f(m)};
    } else {
        point = {f(c), 0.0f};
        direction = {f(m), 1.0f};
    }
    return true;
}

bool CircleOf(mvaxisobject* object, mvfloatpoint& centre, double& radius) {
    mvpoint middle;
    if (object == nullptr || object->GetCircle(&middle, &radius) == 0) {
        return false;
    }
    centre = {static_cast<float>(middle.x), static_cast<float>(middle.y)};
    return true;
}

bool Within(double value, double middle, double h) {
    // Both ends count as inside, and a NaN value fails the comparisons and so lies outside.
    return middle - h <= value && value <= middle + h;
}

} // namespace

// Construction

mvintersectioncursor::mvintersectioncursor() = default;

mvintersectioncursor::mvintersectioncursor(mvdoublelist* pointList) : mvcursor(pointList) {}

mvintersectioncursor::mvintersectioncursor(StreamableInit) : mvcursor(streamableInit) {}

// Overridden operations

mvstring mvintersectioncursor::GetName() const {
    return mvstring::LoadLanguageText(NameStringId);
}

void mvintersectioncursor::Recalculate() {
    if (grid_ == nullptr || IsFrozen()) {
        return;
    }
    // A page not laid out yet (one being read) has no pixels to scan: the
    // point keeps what it had until the page can look again.
    const double pixel = grid_->GetXPixelWorld();
    // Written as a negation so that a NaN pixel size is refused too. The return comes before
    // found_ is cleared, so a point just read keeps its stored state.
    if (IsNumeric() && !(pixel > 0.0 && std::isfinite(pixel))) {
        return;
    }
    found_ = false;
    const double hereX = GetX();
    const double hereY = GetY();
    mvcrossing best;
    double bestDistance = 0.0;
    // The nearest to the present place wins; the first of equally near ones.
    const auto offer = [&](const mvcrossing& crossing) {
        const double distance = std::hypot(crossing.x - hereX, crossing.y - hereY);
        // The first candidate is taken whatever its distance. From (0, 0), a crossing at (3, 4) is
        // 5 away and is then replaced by one at (1, 1), about 1.41 away.
        if (!found_ || distance < bestDistance) {
            best = crossing;
            bestDistance = distance;
            found_ = true;
        }
        // False tells Scan to go on, so the whole range is weighed and not just its first root.
        return false;
    };
    mvcrossing crossings[2];
    switch (kind_) {
    case KIND_VERTICAL_AND_CURVE:
        found_ = VerticalCrossing(best);
        break;
    case KIND_LINE_AND_CIRCLE:
    case KIND_CIRCLES:
    case KIND_LINES:
    case KIND_LINE_AND_AXIS:
        for (int i = 0, count = ClosedForm(axis_, crossings); i < count; ++i) {
            offer(crossings[i]);
        }
        break;
    default:
        if (IsNumeric()) {
            Scan(pixel, ScanStart(grid_->xMin), offer);
        } else {
            // Only a curve with the y-axis gets here: it has a single candidate, so no distance is
            // compared.
            found_ = YAxisCrossing(best);
        }
        break;
    }
    // Without a crossing the coordinates stay as they were. They are the place from which the
    // nearest crossing is chosen when the parents meet again.
    if (found_) {
        Place(best);
    }
    shown_ = found_ ? 1 : 0;
}

int mvintersectioncursor::Edit(TWindow* parent, mvstring&) {
    return EditParentOrder(*this, parent);
}

void mvintersectioncursor::SetAxis(mvgrid* grid) {
    mvcursor::SetAxis(grid);
    // ScansParameter, ScanStart and Scan look for the parametric curve in parent_ only, so it has
    // to be moved there, and before the solver is given the two curves.
    if (kind_ == KIND_PARAMETRIC && second_ != nullptr && second_->GetCurveKind() == CURVE_PARAMETRIC) {
        std::swap(parent_, second_);
    }
    solver_.SetCurves(grid_, parent_, second_);
}

void mvintersectioncursor::SetParent(mvaxisobject* parent, int index) {
    if (index == 0) {
        mvcursor::SetParent(parent, 0);
    } else if (index == 1) {
        second_ = parent;
    }
}

void mvintersectioncursor::RemoveParent(mvaxisobject* parent, int index) {
    mvcursor::RemoveParent(parent, index);
    // second_ is matched by pointer and not by index, so the object is let go whichever index the
    // caller names.
    if (parent != nullptr && parent == second_) {
        second_ = nullptr;
    }
}

int mvintersectioncursor::GetParentCount() const {
    return mvcursor::GetParentCount() + (second_ != nullptr ? 1 : 0);
}

mvaxisobject* mvintersectioncursor::GetParent(int index) const {
    if (index == 0) {
        return parent_;
    }
    return index == 1 ? second_ : nullptr;
}

mvstring mvintersectioncursor::GetDetailsText(int flags) {
    if (grid_ == nullptr) {
        return mvstring();
    }
    const mvstring prefix = (flags & DETAILS_NO_NAME) == 0 ? GetName() + mvstring(u": ") : mvstring();
    if (!found_) {
        return prefix + mvstring::LoadLanguageText(InvalidStringId) + mvstring(u"\t");
    }
    return prefix + mvcursor::GetDetailsText(flags);
}

void mvintersectioncursor::MoveTo(TDC*, double, double, int) {}

void mvintersectioncursor::MoveToPolar(TDC*, double, double, int) {}

// New operations

int mvintersectioncursor::SetIntersectionKind(int kind) {
    // The kind and the solver's mode have to change together, or a scan would solve the wrong
    // equation. Set the kind through here and not by writing kind_ alone. The point is not
    // recalculated.
    kind_ = kind;
    solver_.SetMode(SolverModeFor(kind));
    return kind_;
}

int mvintersectioncursor::SolveNear(double x, double y, double h) {
    found_ = false;
    mvcrossing best;
    const auto inside = [&](const mvcrossing& crossing) {
        return Within(crossing.x, x, h) && Within(crossing.y, y, h);
    };
    mvcrossing crossings[2];
    switch (kind_) {
    case KIND_VERTICAL_AND_CURVE:
        // Only x is compared with the square: near a vertical line, the curve's value on that line
        // is accepted however far up or down it lies.
        found_ = VerticalCrossing(best) && Within(best.x, x, h);
        break;
    case KIND_LINE_AND_CIRCLE:
    case KIND_CIRCLES:
    case KIND_LINES:
        // The last one inside the square wins.
        for (int i = 0, count = ClosedForm(axis_, crossings); i < count; ++i) {
            if (inside(crossings[i])) {
                best = crossings[i];
                found_ = true;
            }
        }
        break;
    case KIND_LINE_AND_AXIS:
        if (ClosedForm(AXIS_X, crossings) > 0 && inside(crossings[0])) {
            best = crossings[0];
            axis_ = AXIS_X;
            found_ = true;
        }
        // Both axes are tried and the nearer crossing wins, the x-axis on a tie. For y = 0.2 - x
        // looked at from (0.05, 0.15) with h = 0.3, (0.2, 0) is about 0.21 away and (0, 0.2) about
        // 0.07, so the y-axis is chosen. best must be a copy, because this second call overwrites
        // crossings.
        if (ClosedForm(AXIS_Y, crossings) > 0 && inside(crossings[0]) &&
            (!found_ ||
             std::hypot(crossings[0].x - x, crossings[0].y - y) < std::hypot(best.x - x, best.y - y))) {
            best = crossings[0];
            axis_ = AXIS_Y;
            found_ = true;
        }
        break;
    default: {
        // The step is h, so outside a parameter scan the first search begins at x - h, the left
        // edge of the square. The scan stops at the first root inside the square, not at the
        // nearest one.
        found_ = Scan(h, ScanStart(x), [&](const mvcrossing& crossing) {
            if (inside(crossing)) {
                best = crossing;
                return true;
            }
            return false;
        });
        mvcrossing onYAxis;
        if (kind_ == KIND_CURVE_AND_AXIS) {
            // The axis is recorded because IsNumeric reads it: later recalculations scan for the
            // x-axis but only evaluate the curve at 0 for the y-axis. If nothing is found on
            // either axis, the earlier choice stays.
            axis_ = found_ ? AXIS_X : axis_;
            if (Within(0.0, x, h) && YAxisCrossing(onYAxis) &&
                (!found_ || std::hypot(onYAxis.x - x, onYAxis.y - y) < std::hypot(best.x - x, best.y - y))) {
                best = onYAxis;
                axis_ = AXIS_Y;
                found_ = true;
            }
        }
        break;
    }
    }
    if (found_) {
        Place(best);
    }
    shown_ = found_ ? 1 : 0;
    return found_ ? 1 : 0;
}

// Helpers

int mvintersectioncursor::ClosedForm(int32_t axis, mvcrossing out[2]) {
    const mvnumericutilities numbers;
    mvfloatpoint point;
    mvfloatpoint direction;
    mvfloatpoint found[2];
    int count = 0;
    switch (kind_) {
    case KIND_LINE_AND_CIRCLE: {
        mvfloatpoint centre;
        double radius = 0.0;
        // The line and the circle may have been attached in either order. The second attempt reads
        // them the other way round and, if that fits, swaps the parents for good, so the next call
        // succeeds at once.
        if (!(LineOf(parent_, point, direction) && CircleOf(second_, centre, radius))) {
            if (!(LineOf(second_, point, direction) && CircleOf(parent_, centre, radius))) {
                return 0;
            }
            // The line goes first from now on.
            std::swap(parent_, second_);
        }
        numbers.IntersectLineCircle(point, direction, centre, radius, found, &count);
        break;
    }
    case KIND_CIRCLES: {
        mvfloatpoint centres[2];
        double radii[2] = {0.0, 0.0};
        if (!CircleOf(parent_, centres[0], radii[0]) || !CircleOf(second_, centres[1], radii[1])) {
            return 0;
        }
        numbers.IntersectCircles(centres[0], radii[0], centres[1], radii[1], found, &count);
        break;
    }
    case KIND_LINES: {
        mvfloatpoint otherPoint;
        mvfloatpoint otherDirection;
        // count stays 0 when either object is not a straight line or IntersectLines finds no
        // point, so found[0] is not read unset.
        if (LineOf(parent_, point, direction) && LineOf(second_, otherPoint, otherDirection) &&
            numbers.IntersectLines(point, direction, otherPoint, otherDirection, &found[0])) {
            count = 1;
        }
        break;
    }
    case KIND_LINE_AND_AXIS: {
        const mvfloatpoint origin;
        // The axis is treated as a second line, along (1, 0) or (0, 1). y = 2x - 4 enters as the
        // point (0, -4) with direction (1, 2) and meets the x-axis at (2, 0).
        const mvfloatpoint along = axis == AXIS_Y ? mvfloatpoint{0.0f, 1.0f} : mvfloatpoint{1.0f, 0.0f};
        if (LineOf(parent_, point, direction) &&
            numbers.IntersectLines(point, direction, origin, along, &found[0])) {
            count = 1;
        }
        break;
    }
    default:
        break;
    }
    // A count below 1 (none, or the same circle twice) is no crossing.
    count = count < 1 ? 0 : std::min(count, 2);
    // count is now 0, 1 or 2, so neither array of two is overrun. The parameter is 0, as it has no
    // meaning for these kinds.
    for (int i = 0; i < count; ++i) {
        out[i] = {found[i].x, found[i].y, 0.0};
    }
    return count;
}

bool mvintersectioncursor::VerticalCrossing(mvcrossing& out) {
    if (parent_ == nullptr || second_ == nullptr) {
        return false;
    }
    // The rest expects the vertical line in parent_, so a curve of x found there changes places
    // with second_.
    if (parent_->GetCurveKind() == CURVE_Y_OF_X) {
        std::swap(parent_, second_);
    }
    double x = 0.0;
    double y = 0.0;
    // For a curve of y, EvaluateY takes a y and gives the x; a vertical line has the same x at
    // each height, so 0 will do. With x = 3 and y = x * x, the crossing is (3, 9). A negative
    // answer means no value there.
    if (parent_->GetCurveKind() != CURVE_X_OF_Y || parent_->EvaluateY(&x, 0.0) < 0 ||
        second_->EvaluateY(&y, x) < 0) {
        return false;
    }
    out = {x, y, 0.0};
    return true;
}

bool mvintersectioncursor::YAxisCrossing(mvcrossing& out) {
    double y = 0.0;
    if (parent_ == nullptr || parent_->EvaluateY(&y, 0.0) < 0) {
        return false;
    }
    out = {0.0, y, 0.0};
    return true;
}

// Each search starts one step beyond the last root and ends at the end of
// the range: a search that finds nothing there, or comes back to a root
// already passed, ends the scan.
template <class Accept> bool mvintersectioncursor::Scan(double step, double start, Accept accept) {
    if (grid_ == nullptr || !(step > 0.0) || !std::isfinite(step)) {
        return false;
    }
    // The curves are handed over again because the parents may have been swapped or replaced since
    // the page was attached.
    solver_.SetCurves(grid_, parent_, second_);
    const bool parameter = ScansParameter();
    solver_.SetPixelStep(step);
    bool accepted = false;
    // Two steps back, as the loop adds one before searching. With start 0 and step 0.1, s is -0.2
    // and the first search begins at -0.1; a root at 1 sends the next search to 1.1. A root
    // sitting exactly on the start is therefore still ahead of the search.
    double s = start - 2.0 * step;
    for (int offered = 0; !accepted && offered < MaxScannedCrossings; ++offered) {
        if (solver_.FindSolution(s + step, false) == 0) {
            break;
        }
        const double root = solver_.GetXResult();
        // Roots must strictly increase, which keeps the loop from offering the same root again.
        // The negated test also ends the scan on NaN.
        if (!(root > s)) {
            break;
        }
        mvcrossing crossing{root, solver_.GetYResult(), root};
        // In a parameter scan the root is a value of the parameter, so the place is read from the
        // curve itself. If either coordinate has no value there, accept is not called, but s still
        // moves past the root. parent_ cannot be null here, since ScansParameter has tested it.
        const bool placed = !parameter || (parent_->EvaluateXAt(&crossing.x, root) >= 0 &&
                                           parent_->EvaluateYAt(&crossing.y, root) >= 0);
        accepted = placed && accept(crossing);
        s = root;
    }
    // The loop is left by break and not by return, so the solver's step is put back on each path
    // that changed it.
    solver_.SetPixelStep(0.0);
    return accepted;
}

void mvintersectioncursor::Place(const mvcrossing& crossing) {
    x_.SetValue(crossing.x);
    y_.SetValue(crossing.y);
    mvpoint centre;
    double radius = 0.0;
    if ((kind_ == KIND_LINE_AND_CIRCLE || kind_ == KIND_CIRCLES) && parent_ != nullptr &&
        parent_->GetCircle(&centre, &radius) != 0) {
        // r and theta go in as offsets from the first object's centre and come out as polar
        // coordinates, converted in place. With the centre at (1, 1) and the crossing at (1, 3)
        // the offsets are 0 and 2, and r becomes 2. The conversion needs grid_ to be set.
        double r = crossing.x - centre.x;
        double theta = crossing.y - centre.y;
        grid_->CartesianToPolar(r, theta);
        r_.SetValue(r);
        theta_.SetValue(theta);
    }
    if (kind_ == KIND_PARAMETRIC) {
        // For a parametric curve theta_ holds the curve's parameter at the crossing, not an angle
        // about a centre.
        theta_.SetValue(crossing.t);
    }
}

int32_t mvintersectioncursor::SolverModeFor(int32_t kind) {
    switch (kind) {
    case KIND_CURVE_AND_AXIS:
        return mvequationsolver::MODE_ROOTS;
    case KIND_CURVES:
        return mvequationsolver::MODE_CROSSING;
    case KIND_PARAMETRIC:
        return mvequationsolver::MODE_PARAMETRIC;
    // The closed-form kinds land here too, but the mode does not matter to them because they do
    // not reach Scan. An unknown kind is scanned for roots, in line with IsNumeric.
    default:
        return mvequationsolver::MODE_ROOTS;
    }
}

bool mvintersectioncursor::IsNumeric() const {
    switch (kind_) {
    case KIND_VERTICAL_AND_CURVE:
    case KIND_LINE_AND_CIRCLE:
    case KIND_CIRCLES:
    case KIND_LINE_AND_AXIS:
    case KIND_LINES:
        return false;
    default:
        return kind_ != KIND_CURVE_AND_AXIS || axis_ != AXIS_Y;
    }
}

bool mvintersectioncursor::ScansParameter() const {
    // The kind alone is not enough: the cast also rules out a missing parent and a first object of
    // another class. ScanStart relies on this when it casts without a check.
    return kind_ == KIND_PARAMETRIC && dynamic_cast<const mvparametricexpression*>(parent_) != nullptr;
}

double mvintersectioncursor::ScanStart(double x) const {
    return ScansParameter() ? static_cast<const mvparametricexpression*>(parent_)->GetParameterStart() : x;
}

// Persistence
//
// Record, version 2: word32 4 and the mvcursor record (its mvaxisobject
// part holding both objects), then the kind, the axis and found (0 or 1)
// as word32s. Version 1 has the kind and found only; its kinds are
// converted: its kind 1 is two lines (6), its kind 5 a line and an axis
// and its kind 0 with one object a curve and an axis (a line and an axis
// when the object is a straight line), the axis the y-axis when the point
// lies on it.

void mvintersectioncursor::Streamer::Write(opstream& os) const {
    const mvintersectioncursor& point = *GetObject();
    WriteBaseObject<mvcursor>(&point, os);
    os.writeWord32(static_cast<uint32_t>(point.kind_));
    os.writeWord32(static_cast<uint32_t>(point.axis_));
    os.writeWord32(point.found_ ? 1 : 0);
}

int mvintersectioncursor::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    // An unknown version is refused before a word is read, so the object stays untouched.
    if (classVersion != 1 && classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvintersectioncursor& point = *GetObject();
    if (ReadBaseObject<mvcursor>(&point, is) != PS_OK) {
        return is.result();
    }
    int32_t kind = static_cast<int32_t>(is.readWord32());
    if (classVersion == Version) {
        point.axis_ = static_cast<int32_t>(is.readWord32());
        point.found_ = is.readWord32() != 0;
    } else {
        point.found_ = is.readWord32() != 0;
        const bool onYAxis = point.GetX() == 0.0;
        double m = 0.0;
        double c = 0.0;
        // Old kind 1 has to be converted before the number is used, as 1 now means two general
        // curves.
        if (kind == 1) {
            kind = KIND_LINES;
        } else if (kind == KIND_LINE_AND_AXIS) {
            point.axis_ = onYAxis ? AXIS_Y : AXIS_X;
        } else if (kind == KIND_CURVE_AND_AXIS && point.parent_ != nullptr && point.second_ == nullptr) {
            if (point.parent_->GetStraightLine(&m, &c) != 0) {
                kind = KIND_LINE_AND_AXIS;
                point.axis_ = onYAxis ? AXIS_Y : AXIS_X;
            } else {
                // The origin lies on both axes; a curve there is given the x-axis, whereas a
                // straight line above gets the y-axis. A curve's point at (0, 3) gives the y-axis
                // and one at (2, 0) the x-axis.
                point.axis_ = onYAxis && point.GetY() != 0.0 ? AXIS_Y : AXIS_X;
            }
        }
    }
    // Set last, with the converted kind, so that the solver gets the matching mode as well.
    point.SetIntersectionKind(kind);
    return is.result();
}

REGISTER_STREAMABLE(mvintersectioncursor);
REGISTER_OBJECT_TYPE(mvintersectioncursor, mvintersectioncursor::TypeId);
