// Points of a 2D graph page: new free points and points on objects, points
// at the intersection of two objects under the mouse, the removal of
// temporary points, and moving a point from one curve to another.
#include <cmath>
#include <initializer_list>

#include "core/mvaxisobject.h"
#include "core/mvpoint.h"
#include "expressions/mvequation.h"
#include "expressions/mvexpression.h"
#include "platform/owl/TDC.h"
#include "scenes2d/mvgraphaxis.h"
#include "scenes2d/mvgraphaxisinput.h"
#include "scenes2d/mvgraphaxisservices.h"
#include "scenes2d/mvgraphaxiswalk.h"

namespace {

// Point states (bit values).
constexpr int StateFree = 0x1;
constexpr int StateOnObject = 0x2;
constexpr int StateMarker = 0x4; // a user's point, drawn as a marker; without it a temporary one
// 14 is 8 + 4 + 2, so it carries StateMarker and StateOnObject but not StateFree.
// DropUnfixedPoints tests the marker bit and therefore leaves intersection points in place.
constexpr int StateIntersection = 14;
constexpr int StateOnObjectMarked = StateOnObject | StateMarker;
// CreatePoint and MovePointToObject both refuse an object with this flag as a parent, before they
// have changed anything.
constexpr uint32_t FlagTakesNoPoints = 0x20;
// MoveTo flags: XOR redraw, redraw dependants, allowed outside the axes.
constexpr int MoveConstrained = 13;
// The reach of an intersection search, in device pixels.
constexpr int IntersectionReachPixels = 5;

// Intersection kinds of the intersection point, from what its parents are.
enum mvintersectionkind : int {
    INTERSECT_CURVES = 1,
    INTERSECT_CURVE_AND_VERTICAL = 2,
    INTERSECT_LINE_AND_CIRCLE = 3,
    INTERSECT_CIRCLES = 4,
    INTERSECT_ONE_LINE = 5,
    INTERSECT_LINES = 6,
    INTERSECT_PARAMETRIC = 7,
    INTERSECT_ONE_CURVE = 0,
};

// How an object under the mouse takes part in an intersection.
struct mvcandidates {
    // Filled from the front. The counters below cover kept objects only; a vertical line raises
    // both lines and verticalLines, while a circle raises circles alone.
    mvaxisobject* objects[2] = {nullptr, nullptr};
    int count = 0;
    int lines = 0;
    int verticalLines = 0;
    int circles = 0;
    int parametric = 0;
    bool kindZeroLineSeen = false;

    bool IsFull() const { return count == 2; }
    // Classifies the object and keeps it unless it cannot intersect.
    void Offer(mvaxisobject* object) {
        // A third object, or the first one offered again, is ignored, so a full pair holds two
        // different objects.
        if (object == nullptr || IsFull() || object == objects[0]) {
            return;
        }
        const int kind = object->GetCurveKind();
        mvpoint centre;
        double radius = 0.0;
        double gradient = 0.0;
        double intercept = 0.0;
        // The circle test comes first, so a circle counts as a circle whatever its curve kind. The
        // parametric and straight-line tests see only what is left.
        if (object->GetCircle(&centre, &radius) != 0) {
            ++circles;
        } else if (kind == mvaxisobject::CURVE_PARAMETRIC) {
            ++parametric;
        } else if (kind == mvaxisobject::CURVE_IMPLICIT) {
            // taken as it is
        } else if (kind != mvaxisobject::CURVE_X_OF_Y && kind != mvaxisobject::CURVE_Y_OF_X) {
            return;
        } else if (object->GetStraightLine(&gradient, &intercept) != 0) {
            if (kind == mvaxisobject::CURVE_X_OF_Y && !kindZeroLineSeen) {
                kindZeroLineSeen = true;
                if ((object->GetFlags() & mvaxisobject::FLAG_STRAIGHT_LINE) == 0) {
                    return;
                }
                ++verticalLines;
            }
            ++lines;
        }
        objects[count++] = object;
    }
    // The order of the tests decides the result. A circle with a parametric curve matches none of
    // the first three and gives 7, as parametric is 1. Two parametric curves make parametric 2 and
    // fall through to 1. A circle alone has count 1 and gives 0. Call this with at least one
    // object kept, because an empty set would also be answered with INTERSECT_CURVES.
    int Kind() const {
        if (lines == 1 && circles == 1) {
            return INTERSECT_LINE_AND_CIRCLE;
        }
        if (circles == 2) {
            return INTERSECT_CIRCLES;
        }
        if (lines == 2) {
            return INTERSECT_LINES;
        }
        if (count == 1) {
            return lines == 1 ? INTERSECT_ONE_LINE : parametric == 1 ? INTERSECT_CURVES : INTERSECT_ONE_CURVE;
        }
        if (parametric == 1) {
            return INTERSECT_PARAMETRIC;
        }
        // A vertical line gets this far only beside a curve that is neither line, circle nor
        // parametric: y=x² with x=3 gives 2.
        return verticalLines == 1 ? INTERSECT_CURVE_AND_VERTICAL : INTERSECT_CURVES;
    }
};

// HitTest is given a copy, so the caller's point keeps its value for the next object whatever the
// test does with it.
bool Hits(mvaxisobject& object, const TPoint& point) {
    TPoint probe = point;
    return object.HitTest(&probe) != 0;
}

// The object's value at the point: y at the point's x for curves of x, x at
// the point's y for curves of y. False when it cannot be evaluated.
bool ValueAt(mvaxisobject& object, int kind, double x, double y, double& value) {
    // A zero return from EvaluateY is success. The kind is the one the search runs in, not the
    // object's own, and it picks the coordinate passed in. Rejecting NaN and infinity here keeps
    // the nearest-value comparisons meaningful, as a NaN would fail each of them.
    return object.EvaluateY(&value, kind == mvaxisobject::CURVE_Y_OF_X ? x : y) == 0 && std::isfinite(value);
}

// Only curves of x or of y have values beside a point; with sameKind only
// those of the kind.
bool OffersValues(const mvaxisobject& object, int kind, bool sameKind) {
    const int own = object.GetCurveKind();
    return (own == mvaxisobject::CURVE_Y_OF_X || own == mvaxisobject::CURVE_X_OF_Y) &&
           (!sameKind || own == kind);
}

// Looks at direct children only. FindAdjacentCurve uses it to pass over objects built on the
// point, since moving the point onto one of them would make each depend on the other.
bool IsDependantOf(const mvaxisobject& point, const mvaxisobject& object) {
    return IsInList(point.GetChildren(), &object);
}

// The nearest candidate value beyond a start value in one direction.
struct mvnearestbeyond {
    double start;
    bool upward;
    mvaxisobject* best = nullptr;
    double value = 0.0;

    // Both comparisons are strict, so a value equal to start is not beyond it, and of two equal
    // candidates the first offered stays. With start 2 going upward, the offers 5, 3, 1 take 5,
    // replace it by 3, and leave out 1.
    void Offer(mvaxisobject* object, double candidate) {
        const bool beyond = upward ? candidate > start : candidate < start;
        const bool nearer = best == nullptr || (upward ? candidate < value : candidate > value);
        if (beyond && nearer) {
            best = object;
            value = candidate;
        }
    }
};

} // namespace

// A state without StateFree needs a parent that accepts points, otherwise the result is null and
// the page is unchanged; for a free point the parent argument is ignored. The links to parent and
// child list are made both ways, as later moves and removals rely on both. The new point ends up
// in the points list, which the returned pointer shares.
mvaxisobject* mvgraphaxis::CreatePoint(TDC& dc, int state, mvaxisobject* parent, double x, double y,
                                       int flags) {
    const bool onObject = (state & StateFree) == 0;
    if (onObject && (parent == nullptr || (parent->GetFlags() & FlagTakesNoPoints) != 0)) {
        return nullptr;
    }
    mvaxisobject* point = NewScenePoint(*this);
    if (point == nullptr) {
        return nullptr;
    }
    point->SetAxis(&grid);
    SetPointState(*point, state);
    if (onObject) {
        point->SetParent(parent, 0);
        parent->AddChild(point);
    }
    // Selection is recorded twice, as a state of the point here and as membership of
    // selectedPoints below. Both hang on the same flag so that they agree.
    if ((flags & NEW_POINT_SELECTED) != 0) {
        point->SetSelected(1);
    }
    if ((flags & NEW_POINT_KEEP_HOLD) == 0) {
        SetPointHold(*point, 0);
    }
    // The point is placed before it joins the lists and is shown, so it is not drawn at an unset
    // position.
    MovePointTo(*point, dc, x, y, 0);
    points.GetInstance()->Append(point);
    if ((flags & NEW_POINT_SELECTED) != 0) {
        selectedPoints.GetInstance()->Append(point);
    }
    if ((flags & NEW_POINT_NOT_DRAWN) == 0) {
        ShowPoint(*point, dc, true, true);
    }
    return point;
}

// Collects up to two objects under the pixel, builds an intersection point on them and lets the
// solver look for a solution nearby. Objects are offered before equations, so two objects under
// the mouse leave no place for an equation. Returns 1 when a solution is found, also with
// testOnly, where the point is taken apart again and the page gains nothing. The output position
// is written only on success and when both pointers are given.
int mvgraphaxis::AddIntersectionPointAt(TDC& dc, const TPoint& point, const mvaxisobject* ignore,
                                        double* outX, double* outY, bool testOnly) {
    mvcandidates candidates;
    ForEachMember<mvaxisobject>(objects, [&](mvaxisobject& object) {
        if (&object != ignore && IsShownObject(object) && Hits(object, point)) {
            candidates.Offer(&object);
        }
        return !candidates.IsFull();
    });
    ForEachMember<mvequation>(equations, [&](mvequation& equation) {
        const int kind = equation.GetCurveKind();
        if (candidates.IsFull() || kind == mvaxisobject::CURVE_POLAR || kind > mvaxisobject::CURVE_IMPLICIT ||
            !IsShownObject(equation) || !Hits(equation, point)) {
            return;
        }
        // An unselected equation is represented by its branch, a selected one, or one without a
        // branch, by the equation itself.
        mvexpression* branch = equation.GetBranch(-1);
        candidates.Offer(
            equation.IsSelected() == 0 && branch != nullptr ? branch : static_cast<mvaxisobject*>(&equation));
    });
    if (candidates.count == 0) {
        return 0;
    }
    mvaxisobject* intersection = NewIntersectionPoint(*this, candidates.Kind());
    if (intersection == nullptr) {
        return 0;
    }
    for (int index = 0; index < candidates.count; ++index) {
        intersection->SetParent(candidates.objects[index], index);
        candidates.objects[index]->AddChild(intersection);
    }
    intersection->SetAxis(&grid);
    SetPointHold(*intersection, 0);
    SetPointState(*intersection, StateIntersection);

    const double x = grid.PixelToWorldX(point.x);
    const double y = grid.PixelToWorldY(point.y);
    // Turns the reach in pixels into x units; a pixel size of 0.5 and a scale of 2 give 5 * 0.5 /
    // 2 = 1.25. The absolute value keeps the tolerance positive when the scale is negative.
    const double tolerance = std::fabs(IntersectionReachPixels * grid.GetXPixelExact() / grid.GetXScale());
    const bool found = SolveIntersectionNear(*intersection, x, y, tolerance) != 0;
    if (found && outX != nullptr && outY != nullptr) {
        intersection->GetPosition(outX, outY);
    }
    if (found && !testOnly) {
        intersection->SetSelected(1);
        ShowPoint(*intersection, dc, true, true);
        points.GetInstance()->Append(intersection);
        selectedPoints.GetInstance()->Append(intersection);
        return 1;
    }
    // The parents' child lists may hold the only references.
    intersection->AddReference();
    // The reference taken just before keeps the point alive while its parents drop it, so the
    // release below can still be called on it and decide whether to delete.
    intersection->DetachFromParents(0, -1);
    if (intersection->ReleaseReference() <= 0) {
        delete intersection;
    }
    return found ? 1 : 0;
}

// Removes the points that lack StateMarker, except keep. The loop runs from the end because a
// removal shortens the list: taking out index 4 leaves 0 to 3 where they were, so none is skipped.
void mvgraphaxis::DropUnfixedPoints(TDC& dc, const mvaxisobject* keep) {
    mvdoublelistinstance* all = points.GetInstance();
    for (int32_t index = all->GetCount() - 1; index >= 0; --index) {
        auto* point = dynamic_cast<mvaxisobject*>(all->GetAt(index));
        if (point == nullptr || point == keep || (GetPointState(*point) & StateMarker) != 0) {
            continue;
        }
        // The point is hidden and taken out of the selection while it still exists, since the
        // removal from the main list may end its life.
        ShowPoint(*point, dc, false, true);
        RemoveFromList(selectedPoints, point);
        all->RemoveObject(point, mvdoublelistinstance::RemoveByFlag);
    }
    for (const mvdoublelist* list : std::initializer_list<const mvdoublelist*>{&equations, &objects}) {
        ForEachMember<mvaxisobject>(*list, [](mvaxisobject& object) { object.DropFreePointChildren(); });
    }
}

// Only the first slot that holds oldParent is changed, and the new parent takes the same index, so
// the order of the parents is kept. Beyond relinking, oldParent is taken out of the object, point
// and selection lists, so it leaves the page as well. False means a null argument or no such
// parent, with nothing changed.
bool mvgraphaxis::ReplaceParent(mvaxisobject* object, mvaxisobject* oldParent, mvaxisobject* newParent) {
    if (object == nullptr || oldParent == nullptr || newParent == nullptr) {
        return false;
    }
    for (int index = 0; index < object->GetParentCount(); ++index) {
        if (object->GetParent(index) != oldParent) {
            continue;
        }
        object->RemoveParent(oldParent, index);
        object->SetParent(newParent, index);
        // The new parent takes the child before the old one lets it go, so the object is not left
        // without a holder in between.
        newParent->AddChild(object);
        oldParent->RemoveChild(object);
        for (mvdoublelist* list :
             std::initializer_list<mvdoublelist*>{&selectedObjects, &selectedPoints, &objects, &points}) {
            RemoveFromList(*list, oldParent);
        }
        return true;
    }
    return false;
}

// Moves the selected point to another curve and returns 1, or 0 with nothing changed when there is
// no point or no usable target. Going up or down needs a present parent; moving onto a given
// object also works for a point without one.
int mvgraphaxis::MovePointToObject(TDC& dc, mvaxisobject* object, int kind, int flags) {
    mvaxisobject* point = GetSelectedPoint();
    if (point == nullptr) {
        return 0;
    }
    mvaxisobject* parent = point->GetParentCount() > 0 ? point->GetParent(0) : nullptr;
    const bool sameKind = (flags & MOVE_SAME_KIND) != 0;
    double x = 0.0;
    double y = 0.0;
    point->GetPosition(&x, &y);
    mvaxisobject* target = nullptr;
    if ((flags & (MOVE_UP | MOVE_DOWN)) != 0 && parent != nullptr &&
        (!sameKind || parent->GetCurveKind() == kind)) {
        target = FindAdjacentCurve(*point, *parent, kind, (flags & MOVE_UP) != 0, sameKind);
    }
    // Tested after the direction flags, so a given object replaces a neighbour found above when
    // both are asked for.
    if ((flags & MOVE_ONTO_OBJECT) != 0 && object != nullptr && IsScenePoint(*point) &&
        (!sameKind || object->GetCurveKind() == kind)) {
        target = object;
    }
    if (target == nullptr || target == parent || (target->GetFlags() & FlagTakesNoPoints) != 0) {
        return 0;
    }
    ShowPoint(*point, dc, false, true);
    // The state becomes 2 | 4 = 6, so a free or temporary point is from now on a marker on an
    // object and survives DropUnfixedPoints.
    SetPointState(*point, StateOnObjectMarked);
    point->RecalculateDependents(&dc, 0);
    if (parent != nullptr) {
        point->RemoveParent(parent, 0);
    }
    point->SetParent(target, 0);
    target->AddChild(point);
    // Keeps the point alive while its old parent lets it go.
    point->AddReference();
    if (parent != nullptr) {
        parent->RemoveChild(point);
        // An object built on the point may also name the old curve as a parent. Those slots must
        // follow to the target at the same index, or the object would go on reckoning with the
        // curve the point has left.
        ForEachMember<mvaxisobject>(point->GetChildren(), [&](mvaxisobject& dependant) {
            for (int index = 0; index < dependant.GetParentCount(); ++index) {
                if (dependant.GetParent(index) == parent) {
                    dependant.RemoveParent(parent, index);
                    dependant.SetParent(target, index);
                }
            }
        });
    }
    point->ReleaseReference();
    // Starts from the coordinates read before the relinking, now with the new parent in place.
    MovePointTo(*point, dc, x, y, MoveConstrained);
    ShowPoint(*point, dc, true, true);
    point->RecalculateDependents(&dc, 0);
    return 1;
}

// The curve next to the point's own in the direction: the adjacent branch
// of its own equation first, else the nearest branch of any equation or
// the nearest object, where equations win a tie.
mvaxisobject* mvgraphaxis::FindAdjacentCurve(mvaxisobject& point, mvaxisobject& parent, int kind, bool upward,
                                             bool sameKind) {
    double x = 0.0;
    double y = 0.0;
    point.GetPosition(&x, &y);
    double start = 0.0;
    // The parent's value here is the start of the search; where the parent has none, nothing can
    // be called above or below it.
    if (!ValueAt(parent, kind, x, y, start)) {
        return nullptr;
    }
    const double at = kind == mvaxisobject::CURVE_Y_OF_X ? x : y;
    const int direction = upward ? 0 : 1;
    auto* branch = dynamic_cast<mvexpression*>(&parent);
    if (branch != nullptr && branch->equation != nullptr) {
        const int equationKind = branch->equation->GetCurveKind();
        if (equationKind == mvaxisobject::CURVE_Y_OF_X || equationKind == mvaxisobject::CURVE_X_OF_Y) {
            // A neighbour in the same equation is returned at once, even if another curve lies
            // nearer.
            if (mvexpression* adjacent = branch->equation->FindAdjacentBranch(start, at, direction)) {
                return adjacent;
            }
        }
    }
    mvnearestbeyond fromEquations{start, upward};
    ForEachMember<mvequation>(equations, [&](mvequation& equation) {
        if (!OffersValues(equation, kind, sameKind)) {
            return;
        }
        mvexpression* adjacent = equation.FindAdjacentBranch(start, at, direction);
        double value = 0.0;
        if (adjacent != nullptr && ValueAt(*adjacent, kind, x, y, value)) {
            fromEquations.Offer(adjacent, value);
        }
    });
    const bool yOfX = kind == mvaxisobject::CURVE_Y_OF_X;
    const double low = yOfX ? grid.yMin : grid.xMin;
    const double high = yOfX ? grid.yMax : grid.xMax;
    mvnearestbeyond fromObjects{start, upward};
    ForEachMember<mvaxisobject>(objects, [&](mvaxisobject& object) {
        double value = 0.0;
        // Objects count only within the visible range of the axis: with yMax 5, one at y = 7 is
        // passed over. The point's own parent needs no test, as its value equals start and is not
        // beyond it.
        if (!OffersValues(object, kind, sameKind) || IsDependantOf(point, object) ||
            !ValueAt(object, kind, x, y, value) || value < low || value > high) {
            return;
        }
        fromObjects.Offer(&object, value);
    });
    if (fromObjects.best == nullptr) {
        return fromEquations.best;
    }
    if (fromEquations.best == nullptr) {
        return fromObjects.best;
    }
    // The strict comparison gives equations the tie: going upward, an object at 3 loses to a
    // branch at 2 and also to one at 3.
    const bool objectNearer =
        upward ? fromObjects.value < fromEquations.value : fromObjects.value > fromEquations.value;
    return objectNearer ? fromObjects.best : fromEquations.best;
}
