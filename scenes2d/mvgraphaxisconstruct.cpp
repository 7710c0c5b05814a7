// Objects built from the selection of a 2D graph page: most construction
// commands (tangents, lines, mid-points, means, circles, conics, vectors,
// fits, iterations, bisectors, areas, loci, solvers) and the scribble tool
// make their object here. Each type takes the selected points and objects
// as its parents in its own order (the plan below); a selection that does
// not fit the type adds nothing. The object is then completed in its
// dialog where the type has one, coloured, computed and added to the page.
#include <algorithm>
#include <optional>
#include <vector>

#include "core/mvaxisobject.h"
#include "core/mvobjectpalette.h"
#include "core/mvpoint.h"
#include "core/mvstringlocale.h"
#include "core/mvtypeids.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TRegion.h"
#include "platform/win/locale.h"
#include "platform/win/windialog.h"
#include "scenes2d/mvgraphaxis.h"
#include "scenes2d/mvgraphaxisservices.h"
#include "scenes2d/mvgraphaxiswalk.h"
#include "ui/mvaxisobjectdrawoptions.h"

namespace {

// Point states.
constexpr int StateFree = 0x1;
// 13 is 0x1 + 0x4 + 0x8, so the StateFree bit is set in it: IsFree answers true for a point whose
// state is this value.
constexpr int StateConstructed = 13;
// The scribble's colour.
const TColor ScribbleColour(153, 51, 0);
// Draw options a new object takes: line and fill in its colour, selected
// and fifth colours in the page's contrast colour.
constexpr int NewObjectColours =
    mvaxisobjectdrawoptions::CHANGE_LINE_COLOUR | mvaxisobjectdrawoptions::CHANGE_SELECTED_COLOUR |
    mvaxisobjectdrawoptions::CHANGE_FILL_COLOUR_1 | mvaxisobjectdrawoptions::CHANGE_FIFTH_COLOUR;
// Details flags for the results box: typed formulas; Arabic letter names.
constexpr int DetailsFormulas = 0x1;
// The best fit's largest degree.
constexpr int MaxFitDegree = 6;

// What is selected, in list order, with the current point.
struct mvselection {
    // Both lists hold plain pointers to members of the page's selection; nothing here owns or
    // deletes them.
    std::vector<mvaxisobject*> points;
    std::vector<mvaxisobject*> objects;
    // Index into points, not objects; AddObjectFromSelection raises a negative index to 0 before
    // storing it.
    int current = 0;

    size_t PointCount() const { return points.size(); }
    size_t ObjectCount() const { return objects.size(); }
    // The point k places after the current one, cyclically.
    mvaxisobject* Point(int k) const {
        // Needs at least one point, since n is the divisor. With three points and current 2,
        // Point(0) is points[2] and Point(1) is points[(2 + 1) % 3], which is points[0].
        const int n = static_cast<int>(points.size());
        return points[static_cast<size_t>((current + k) % n)];
    }
};

// First: the dialog opens before the object is entered as a child of its parents, and anything but
// OK discards the object. After: it opens once the parents are attached, and its answer is
// ignored. None: no dialog.
enum class mvdialogtime { None, First, After };

// One parent: the object, its index, whether it is attached before a
// first dialog, and whether it takes the new object as a dependant.
struct mvlink {
    mvaxisobject* parent = nullptr;
    // The slot handed to SetParent. The same slot can mean different things from one type to
    // another, so each planner fixes its own numbering.
    int index = 0;
    bool beforeDialog = false;
    // When false, the parent is still set on the new object, but AddChild is not called on that
    // parent.
    bool dependant = true;
};

// How a type takes the selection.
struct mvplan {
    // Parents are attached, and later given their child, in this order; the slot comes from the
    // link's index and not from its position here.
    std::vector<mvlink> links;
    mvdialogtime dialog = mvdialogtime::None;
    // Left empty, the object keeps the construction variant it was created with; that differs from
    // setting it to 0.
    std::optional<int32_t> variantWord;
    bool endPoint = false; // a vector's new end point
    // This and solverMode use -1 for "not used"; 0 and above are passed on to the object.
    int fitDegree = -1;
    int solverMode = -1;
    bool boundFirst = false; // bound to the page and given its parents before the dialog

    // Links made here are attached after a first dialog unless they are marked later. Returning
    // the plan itself lets planners chain the calls.
    mvplan& Add(mvaxisobject* parent, int index) {
        links.push_back({parent, index, false, true});
        return *this;
    }
    // The points at their list indices plus an offset.
    mvplan& AddAll(const std::vector<mvaxisobject*>& parents, int offset) {
        for (size_t i = 0; i < parents.size(); ++i) {
            Add(parents[i], static_cast<int>(i) + offset);
        }
        return *this;
    }
    mvplan& Form(int32_t form) {
        variantWord = form;
        return *this;
    }
    mvplan& Dialog(mvdialogtime time) {
        dialog = time;
        return *this;
    }
    // The dialog needs the page and the parents (ranges by the parent's
    // kind): bind first, then attach every parent.
    mvplan& ParentsFirst() {
        // Only links already in the plan are marked, so this has to come after the last Add or
        // AddAll in a chain.
        boundFirst = true;
        for (mvlink& link : links) {
            link.beforeDialog = true;
        }
        return *this;
    }
};

using mvfit = std::optional<mvplan>;

bool IsFree(const mvaxisobject* point) {
    return (GetPointState(*point) & StateFree) != 0;
}

// Answers null for a null object or one with no parents, so callers can pass on the result of
// another lookup without testing it first.
mvaxisobject* ParentOf(const mvaxisobject* object) {
    return object != nullptr && object->GetParentCount() > 0 ? object->GetParent(0) : nullptr;
}

bool IsSolver(const mvaxisobject* object) {
    return object != nullptr && object->GetCurveKind() == mvaxisobject::CURVE_CONSTRUCTED_POINT;
}

// Only the yes or no answer is wanted; the centre and radius are dropped.
bool AnswersCircle(mvaxisobject* object) {
    mvpoint centre;
    double radius = 0.0;
    return object->GetCircle(&centre, &radius) != 0;
}

// A curve a tangent can be drawn to.
bool IsTangentCurve(const mvaxisobject* object) {
    // Relies on the numeric order of the type ids: everything from TYPE_FIRST_BRANCH up passes
    // unless excluded by name. A new type id above that value is accepted unless it is added to
    // the exclusions. The object must not be null.
    const int type = object->GetTypeId();
    const int kind = object->GetCurveKind();
    return type >= TYPE_FIRST_BRANCH && type != TYPE_IMPLICIT_BRANCH && type != TYPE_FREE_POINT &&
           kind != mvaxisobject::CURVE_CONSTRUCTED_POINT && kind != mvaxisobject::CURVE_THETA;
}

// The first suitable curve among a solver's parents: a point stands for the
// object it lies on, and a nested solver is searched one level further.
mvaxisobject* CurveOfSolver(mvaxisobject& solver, bool nested) {
    // Parents are tried in index order and the first match wins. The nested flag limits the depth:
    // at the second level a further solver is not entered, and IsTangentCurve then rejects it by
    // its curve kind, so the recursion ends even if solvers refer to each other.
    for (int index = 0; index < solver.GetParentCount(); ++index) {
        mvaxisobject* parent = solver.GetParent(index);
        // A free point with no parent of its own turns into null here, which is why the null test
        // comes after this step and not before it.
        if (parent != nullptr && parent->GetTypeId() == TYPE_FREE_POINT) {
            parent = ParentOf(parent);
        }
        if (parent == nullptr) {
            continue;
        }
        if (IsSolver(parent) && !nested) {
            // A nested solver without a suitable curve does not end the search; the loop goes on
            // to the next parent.
            if (mvaxisobject* found = CurveOfSolver(*parent, true)) {
                return found;
            }
        } else if (IsTangentCurve(parent)) {
            return parent;
        }
    }
    return nullptr;
}

// The curve of a tangent: the one selected object, else the point's
// parent (the parent's own parent for a point on a point); a solver stands
// for the curve among its parents.
mvaxisobject* TangentCurve(const mvselection& chosen) {
    // Reads points[0] unless exactly one object is selected, so there must be a selected point;
    // TangentPlan makes sure of that. With two or more objects selected, the objects are ignored
    // and the point's parent is used.
    mvaxisobject* curve = chosen.ObjectCount() == 1 ? chosen.objects[0] : ParentOf(chosen.points[0]);
    if (curve != nullptr && curve->GetTypeId() == TYPE_FREE_POINT) {
        curve = ParentOf(curve);
    }
    if (curve != nullptr && IsSolver(curve)) {
        curve = CurveOfSolver(*curve, false);
    }
    // The test is repeated on the final candidate because the steps above may have replaced it or
    // left it null.
    return curve != nullptr && IsTangentCurve(curve) ? curve : nullptr;
}

// The shape whose vertex the current point is, when a construction takes
// the whole shape.
mvaxisobject* CurrentShape(const mvselection& chosen) {
    return chosen.PointCount() > 0 ? GetPointShape(*chosen.Point(0)) : nullptr;
}

// A mean, regression line or quadrants test: the current point's shape
// alone, or every point.
mvfit ShapeOrPoints(const mvselection& chosen, int offset, mvplan plan = {}) {
    // When the current point belongs to a shape, the shape is the only parent added and the other
    // selected points are ignored. The offset is the slot of the shape or of the first point; the
    // plan passed in may already hold earlier slots, as it does for residuals, where slot 0 is the
    // line.
    if (mvaxisobject* shape = CurrentShape(chosen)) {
        return plan.Add(shape, offset);
    }
    return plan.AddAll(chosen.points, offset);
}

// Area: the bounding points, attached before the dialog, and the curves.
mvfit AreaPlan(const mvselection& chosen) {
    mvaxisobject* first = nullptr;
    mvaxisobject* second = nullptr;
    mvplan plan;
    // Slots 0 and 1 are the curves, slots 2 and 3 the points. With current 1 of two points,
    // Point(1) is points[0] and goes to slot 2, while points[1] goes to slot 3.
    if (chosen.PointCount() == 2) {
        mvaxisobject* other = chosen.Point(1);
        mvaxisobject* current = chosen.Point(0);
        plan.links.push_back({other, 2, true, true});
        plan.links.push_back({current, 3, true, true});
        // Two points on the same curve give one boundary, and a single selected object may supply
        // the second. Otherwise each point brings the curve it lies on and the selected objects
        // are not looked at.
        if (ParentOf(other) != nullptr && ParentOf(other) == ParentOf(current)) {
            first = ParentOf(other);
            second = chosen.ObjectCount() == 1 ? chosen.objects[0] : nullptr;
        } else {
            first = ParentOf(other);
            second = ParentOf(current);
        }
        // Loops over the addresses of the two variables so that the replacement is written back to
        // first and second. A solver gives way to its first parent, one level only, and stays if
        // it has none.
        for (mvaxisobject** curve : {&first, &second}) {
            if (*curve != nullptr && IsSolver(*curve) && ParentOf(*curve) != nullptr) {
                *curve = ParentOf(*curve);
            }
        }
    } else if (chosen.PointCount() == 0 && (chosen.ObjectCount() == 1 || chosen.ObjectCount() == 2)) {
        // The curves alone bound it: curves of x, of y or of the angle, not
        // vectors, both of one kind.
        first = chosen.objects[0];
        second = chosen.ObjectCount() == 2 ? chosen.objects[1] : nullptr;
        // Comparing each curve with the first makes the kinds equal, and the list of three kinds
        // then limits what that shared kind may be. One unsuitable curve rejects the whole
        // selection.
        for (const mvaxisobject* curve : chosen.objects) {
            const int kind = curve->GetCurveKind();
            if (IsFlaggedVector(curve) || kind != first->GetCurveKind() ||
                (kind != mvaxisobject::CURVE_Y_OF_X && kind != mvaxisobject::CURVE_X_OF_Y &&
                 kind != mvaxisobject::CURVE_POLAR)) {
                return std::nullopt;
            }
        }
    } else {
        return std::nullopt;
    }
    // Reached with null when there are two points and the one that is not current lies on nothing.
    // A missing second curve is allowed and means a single boundary.
    if (first == nullptr) {
        return std::nullopt;
    }
    const int kind = first->GetCurveKind();
    // The variant records the shared kind: 0 for y of x, 1 for x of y, 2 for polar. It is left
    // unset when the two curves differ in kind, which only the two-point path lets through.
    if (second == nullptr || second->GetCurveKind() == kind) {
        if (kind == mvaxisobject::CURVE_Y_OF_X) {
            plan.Form(0);
        } else if (kind == mvaxisobject::CURVE_X_OF_Y) {
            plan.Form(1);
        } else if (kind == mvaxisobject::CURVE_POLAR) {
            plan.Form(2);
        }
    }
    // The curves are added unmarked, so unlike the points they are attached only once the dialog
    // has been accepted.
    plan.Add(first, 0);
    if (second != nullptr) {
        plan.Add(second, 1);
    }
    return plan.Dialog(mvdialogtime::First);
}

// x=g(x): two objects, or a point and an object, one of them the line y=x.
mvfit IterationPlan(const mvselection& chosen, int yEqualsX) {
    // -1 means the line is the object the point lies on, 0 or more is the line's index among the
    // selected objects, and anything lower means there is no such line.
    if (yEqualsX < -1) {
        return std::nullopt;
    }
    mvplan plan;
    if (chosen.PointCount() == 0) {
        // With no points the value is used as an index and must be 0 or 1, so that 1 - line picks
        // the other object. For 1, objects[1] goes to slot 0 as the line and objects[0] to slot 1
        // as the curve.
        const size_t line = static_cast<size_t>(yEqualsX);
        plan.Add(chosen.objects[line], 0).Add(chosen.objects[1 - line], 1);
    } else {
        mvaxisobject* parent = ParentOf(chosen.points[0]);
        // The line takes slot 0 and the curve slot 1, whichever of them was selected and whichever
        // carries the point; the starting point follows in slot 2.
        mvaxisobject* line = yEqualsX == -1 ? parent : chosen.objects[0];
        mvaxisobject* curve = yEqualsX == -1 ? chosen.objects[0] : parent;
        plan.Add(line, 0).Add(curve, 1).Add(chosen.points[0], 2);
    }
    return plan.Dialog(mvdialogtime::After);
}

// Whether the point lies on an object.
bool OnObject(const mvaxisobject* point) {
    return IsPointOnObject(*point);
}

// What a construction planner is given: the selection, the type and its
// variant, and where the line y=x is among the selected objects.
struct mvplanrequest {
    // The references point into the caller's selection, so a request must not outlive it; PlanFor
    // builds one and uses it up within a single call.
    const mvselection& chosen;
    int typeId;
    int variant;
    int yEqualsX;
    size_t points;
    size_t objects;
    const std::vector<mvaxisobject*>& p;
    const std::vector<mvaxisobject*>& o;
};

constexpr mvdialogtime FirstDialog = mvdialogtime::First;

mvfit TangentPlan(const mvplanrequest& r) {
    // The object count is not tested here: TangentCurve decides whether the selected object or the
    // point's parent is used.
    if (r.points != 1 || IsFree(r.p[0])) {
        return std::nullopt;
    }
    mvplan plan;
    if (mvaxisobject* curve = TangentCurve(r.chosen)) {
        // The curve is set as parent 0 but does not get the tangent as a child; only the point
        // does. When no suitable curve is found, the plan still stands with the point alone in
        // slot 1.
        plan.links.push_back({curve, 0, false, false});
    }
    return plan.Add(r.p[0], 1).Form(r.variant);
}

mvfit CurveObjectPlan(const mvplanrequest& r) {
    // The 0 stands in when there is not exactly one object, so o[0] is never read from an empty
    // list. Types between TYPE_LAST_BRANCH and TYPE_AXIS_OBJECT are refused.
    const int type = r.objects == 1 ? r.o[0]->GetTypeId() : 0;
    if (r.objects != 1 ||
        !((type >= TYPE_FIRST_BRANCH && type <= TYPE_LAST_BRANCH) || type >= TYPE_AXIS_OBJECT)) {
        return std::nullopt;
    }
    if (r.typeId == TYPE_EVOLUTE) {
        // The evolute's dialog runs with the page and the curve already set; the asymptote has no
        // dialog and is attached directly.
        return mvplan().Add(r.o[0], 0).Dialog(FirstDialog).ParentsFirst();
    }
    return mvplan().Add(r.o[0], 0);
}

mvfit LineFromOnePointPlan(const mvplanrequest& r) {
    if (r.points != 1) {
        return std::nullopt;
    }
    return mvplan().Add(r.p[0], 0).Form(r.variant).Dialog(r.variant == 2 ? FirstDialog : mvdialogtime::None);
}

mvfit TwoPointPlan(const mvplanrequest& r) {
    if (r.points != 2) {
        return std::nullopt;
    }
    // The points go in list order, so the current point makes no difference. The bisector has no
    // variants and leaves that setting alone.
    return r.typeId == TYPE_PERPENDICULAR_BISECTOR ? mvplan().AddAll(r.p, 0)
                                                   : mvplan().AddAll(r.p, 0).Form(r.variant);
}

mvfit PointAndObjectPlan(const mvplanrequest& r) {
    if (r.points != 1 || r.objects != 1) {
        return std::nullopt;
    }
    return mvplan().Add(r.o[0], 0).Add(r.p[0], 1).Form(r.variant);
}

mvfit RatioPlan(const mvplanrequest& r) {
    if (r.points != 2) {
        return std::nullopt;
    }
    // The current point takes slot 0, so changing which of the two points is current swaps their
    // roles.
    return mvplan().Add(r.chosen.Point(0), 0).Add(r.chosen.Point(1), 1).Dialog(FirstDialog);
}

mvfit MeanPlan(const mvplanrequest& r) {
    // Two or more points must be selected even when the current point's shape ends up as the only
    // parent.
    return r.points > 1 ? ShapeOrPoints(r.chosen, 0) : std::nullopt;
}

mvfit CirclePlan(const mvplanrequest& r) {
    // The order of these tests matters. Two points win whatever objects are selected, a point with
    // a two-point line comes next, and the last case takes one point with any other objects,
    // ignoring them and asking in the dialog.
    if (r.points == 2) {
        return mvplan().Add(r.chosen.Point(0), 0).Add(r.chosen.Point(1), 1).Form(1);
    }
    if (r.points == 1 && r.objects == 1 && r.o[0]->GetTypeId() == TYPE_LINE_FROM_TWO_POINTS) {
        return mvplan().Add(r.p[0], 0).Add(r.o[0], 1).Form(2);
    }
    if (r.points == 1) {
        return mvplan().Add(r.p[0], 0).Form(0).Dialog(FirstDialog);
    }
    return std::nullopt;
}

mvfit ThreePointPlan(const mvplanrequest& r) {
    return r.points == 3 ? std::optional(mvplan().AddAll(r.p, 0)) : std::nullopt;
}

mvfit InversionPlan(const mvplanrequest& r) {
    // The count is tested first so that o[0] exists when it is asked for its circle. The circle
    // takes slot 0 and the points follow from slot 1.
    if (r.points < 1 || r.objects != 1 || !AnswersCircle(r.o[0])) {
        return std::nullopt;
    }
    return mvplan().Add(r.o[0], 0).AddAll(r.p, 1);
}

mvfit EllipsePlan(const mvplanrequest& r) {
    if (r.points != 3) {
        return std::nullopt;
    }
    // The current point goes last. With current 0 the slots receive points[1], points[2] and
    // points[0].
    return mvplan().Add(r.chosen.Point(1), 0).Add(r.chosen.Point(2), 1).Add(r.chosen.Point(0), 2);
}

mvfit ConicPlan(const mvplanrequest& r) {
    return r.points == 5 ? std::optional(mvplan().AddAll(r.p, 0)) : std::nullopt;
}

mvfit ConicByEccentricityPlan(const mvplanrequest& r) {
    if (r.points != 1 || r.objects != 1) {
        return std::nullopt;
    }
    return mvplan().Add(r.o[0], 0).Add(r.p[0], 1).Dialog(FirstDialog);
}

mvfit VectorPlan(const mvplanrequest& r) {
    if (r.points != 1) {
        return std::nullopt;
    }
    mvplan plan = mvplan().Add(r.p[0], 0).Dialog(FirstDialog);
    // Makes AddObjectFromSelection create a second point whose parent is the new vector, after the
    // vector has been computed.
    plan.endPoint = true;
    return plan;
}

mvfit DependentVectorPlan(const mvplanrequest& r) {
    if (r.points != 1 || r.objects != 1 || !IsFlaggedVector(r.o[0])) {
        return std::nullopt;
    }
    mvplan plan = mvplan().Add(r.p[0], 0).Add(r.o[0], 1).Form(r.variant).Dialog(
        r.variant == 2 ? FirstDialog : mvdialogtime::None);
    plan.endPoint = true;
    return plan;
}

mvfit JoinVectorPlan(const mvplanrequest& r) {
    if (r.points != 2) {
        return std::nullopt;
    }
    // The current point takes slot 1 and the other slot 0, the reverse of RatioPlan. Both ends
    // exist already, so no end point is asked for.
    return mvplan().Add(r.chosen.Point(1), 0).Add(r.chosen.Point(0), 1);
}

mvfit CalculatedVectorPlan(const mvplanrequest& r) {
    if (r.points != 1 || r.objects < 2) {
        return std::nullopt;
    }
    // Slot 0 is the point's, so the vectors' slots start at 1.
    mvplan plan = mvplan().Add(r.p[0], 0).Form(r.variant);
    for (size_t i = 0; i < r.objects; ++i) {
        if (IsFlaggedVector(r.o[i])) {
            plan.Add(r.o[i], static_cast<int>(i) + 1);
        }
    }
    plan.endPoint = true;
    return plan;
}

mvfit ParametricVectorPlan(const mvplanrequest& r) {
    // The curve is not selected but found through the point, so the point must lie on a parametric
    // curve and no object may be selected.
    mvaxisobject* curve = r.points == 1 ? ParentOf(r.p[0]) : nullptr;
    if (r.points != 1 || r.objects != 0 || curve == nullptr || curve->GetTypeId() != TYPE_PARAMETRIC_BRANCH) {
        return std::nullopt;
    }
    mvplan plan = mvplan().Add(r.p[0], 0).Add(curve, 1).Form(r.variant);
    plan.endPoint = true;
    return plan;
}

mvfit VectorLinePlan(const mvplanrequest& r) {
    // Variant 0 ignores the selection: it has no parents and takes everything from the dialog. The
    // other variants need a point and a vector.
    if (r.variant == 0) {
        return mvplan().Form(0).Dialog(FirstDialog);
    }
    if (r.points != 1 || r.objects != 1 || !IsFlaggedVector(r.o[0])) {
        return std::nullopt;
    }
    return mvplan().Add(r.p[0], 0).Add(r.o[0], 1).Form(r.variant);
}

mvfit PolynomialPlan(const mvplanrequest& r) {
    // A quadratic takes 2 or 3 points, a cubic 3 or 4. The larger number goes in as variant 1
    // without a dialog; the smaller is variant 0 and opens one.
    const size_t fewer = r.typeId == TYPE_QUADRATIC ? 2 : 3;
    if (r.points != fewer && r.points != fewer + 1) {
        return std::nullopt;
    }
    mvplan plan;
    // Slots follow the cyclic order from the current point: three points with current 1 give
    // points[1], points[2], points[0].
    for (size_t k = 0; k < r.points; ++k) {
        plan.Add(r.chosen.Point(static_cast<int>(k)), static_cast<int>(k));
    }
    return r.points == fewer ? plan.Form(0).Dialog(FirstDialog) : plan.Form(1);
}

mvfit BestFitPlan(const mvplanrequest& r) {
    if (r.points < 2) {
        return std::nullopt;
    }
    mvplan plan = mvplan().AddAll(r.p, 0).Dialog(r.variant >= 4 ? FirstDialog : mvdialogtime::None);
    // One less than the number of points, capped at MaxFitDegree: 4 points give 3, and 10 points
    // give 6 rather than 9.
    plan.fitDegree = std::min(static_cast<int>(r.points) - 1, MaxFitDegree);
    // The order dialog offers orders up to one less than the points.
    for (mvlink& link : plan.links) {
        link.beforeDialog = true;
    }
    return plan;
}

mvfit RegressionLinePlan(const mvplanrequest& r) {
    return r.points > 1 ? ShapeOrPoints(r.chosen, 0, mvplan().Form(r.variant)) : std::nullopt;
}

mvfit QuadrantsTestPlan(const mvplanrequest& r) {
    return r.points > 1 ? ShapeOrPoints(r.chosen, 0) : std::nullopt;
}

mvfit ResidualsPlan(const mvplanrequest& r) {
    if (r.points < 2 || r.objects < 1 || r.objects > 2) {
        return std::nullopt;
    }
    // With two objects the first is used if it is a straight line, otherwise the second. A single
    // object is taken without this test.
    mvaxisobject* line = r.objects == 2 && !IsStraightLine(r.o[0]) ? r.o[1] : r.o[0];
    return ShapeOrPoints(r.chosen, 1, mvplan().Add(line, 0).Form(r.variant).Dialog(FirstDialog));
}

mvfit XgxIterationPlan(const mvplanrequest& r) {
    if (!((r.objects == 2 && r.points == 0) || (r.objects == 1 && r.points == 1))) {
        return std::nullopt;
    }
    return IterationPlan(r.chosen, r.yEqualsX);
}

mvfit NewtonRaphsonPlan(const mvplanrequest& r) {
    // One selected object is enough and any points are then ignored. Without it, the curve is the
    // one the single point lies on, and the point goes in slot 1.
    if (r.objects == 1) {
        return mvplan().Add(r.o[0], 0).Dialog(mvdialogtime::After);
    }
    if (r.points == 1 && ParentOf(r.p[0]) != nullptr) {
        return mvplan().Add(ParentOf(r.p[0]), 0).Add(r.p[0], 1).Dialog(mvdialogtime::After);
    }
    return std::nullopt;
}

mvfit BisectionPlan(const mvplanrequest& r) {
    if (r.objects == 1) {
        return mvplan().Add(r.o[0], 0).Dialog(mvdialogtime::After);
    }
    // The curve is taken from the current point alone; the other point's parent is not compared
    // with it.
    if (r.points == 2 && ParentOf(r.chosen.Point(0)) != nullptr) {
        return mvplan()
            .Add(ParentOf(r.chosen.Point(0)), 0)
            .Add(r.chosen.Point(0), 1)
            .Add(r.chosen.Point(1), 2)
            .Dialog(mvdialogtime::After);
    }
    return std::nullopt;
}

mvfit AngleBisectorPlan(const mvplanrequest& r) {
    if (r.points != 3) {
        return std::nullopt;
    }
    // The middle point in list order goes to slot 0: A, B, C are attached as B, A, C. The current
    // point has no effect.
    return mvplan().Add(r.p[1], 0).Add(r.p[0], 1).Add(r.p[2], 2);
}

mvfit AngleMeasurePlan(const mvplanrequest& r) {
    // Tested before the objects, so three points win over two selected objects.
    if (r.points == 3) {
        return mvplan().AddAll(r.p, 0).Form(0).Dialog(FirstDialog);
    }
    if (r.objects == 2) {
        return mvplan().AddAll(r.o, 0).Form(1).Dialog(FirstDialog);
    }
    return std::nullopt;
}

mvfit AreaOfSelectionPlan(const mvplanrequest& r) {
    return AreaPlan(r.chosen);
}

mvfit MaclaurinSeriesPlan(const mvplanrequest& r) {
    if (r.objects != 1 || r.o[0]->GetCurveKind() != mvaxisobject::CURVE_Y_OF_X) {
        return std::nullopt;
    }
    return mvplan().Add(r.o[0], 0).Dialog(FirstDialog);
}

mvfit AttributePlotPlan(const mvplanrequest& r) {
    // The dialog lists the measurements of the objects: bound to them first.
    if (r.objects == 1) {
        return mvplan().Add(r.o[0], 0).Form(0).Dialog(FirstDialog).ParentsFirst();
    }
    if (r.objects == 2) {
        return mvplan().AddAll(r.o, 0).Form(1).Dialog(FirstDialog).ParentsFirst();
    }
    return std::nullopt;
}

mvfit PointLocusPlan(const mvplanrequest& r) {
    // Uses list order: the first selected point must be the one on an object, and it takes slot 0.
    if (r.points == 2 && OnObject(r.p[0])) {
        return mvplan().AddAll(r.p, 0).Dialog(FirstDialog).ParentsFirst();
    }
    if (r.points == 1 && r.objects == 1 && OnObject(r.p[0])) {
        return mvplan().Add(r.p[0], 0).Add(r.o[0], 1).Dialog(FirstDialog).ParentsFirst();
    }
    return std::nullopt;
}

mvfit GroupLocusPlan(const mvplanrequest& r) {
    if (r.points < 1 || r.objects != 1) {
        return std::nullopt;
    }
    // Finds the first point in list order that belongs to no shape. Only that point becomes a
    // parent; it must lie on an object, and a later unshaped point is not tried if it does not.
    const auto unshaped = std::find_if(r.p.begin(), r.p.end(),
                                       [](mvaxisobject* point) { return GetPointShape(*point) == nullptr; });
    if (unshaped == r.p.end() || !OnObject(*unshaped)) {
        return std::nullopt;
    }
    return mvplan().Add(*unshaped, 0).Add(r.o[0], 1).Dialog(FirstDialog).ParentsFirst();
}

mvfit EquationSolverPlan(const mvplanrequest& r) {
    if (r.objects < 1 || (r.variant == 2 && r.objects < 2)) {
        return std::nullopt;
    }
    mvplan plan = mvplan().Add(r.o[0], 0);
    if (r.variant == 2) {
        plan.Add(r.o[1], 1);
    }
    // The variant is passed on as the solver's mode and not as the construction variant. Objects
    // beyond those the mode needs are ignored.
    plan.solverMode = r.variant;
    return plan;
}

mvfit IntersectionSolverPlan(const mvplanrequest& r) {
    return r.objects == 2 ? std::optional(mvplan().AddAll(r.o, 0)) : std::nullopt;
}

mvfit ScribblePlan(const mvplanrequest&) {
    return mvplan();
}

// The dynamic loci of a point on an object: the point and the object.
mvfit ObjectLocusPlan(const mvplanrequest& r) {
    if (r.points != 1 || r.objects != 1 || !OnObject(r.p[0])) {
        return std::nullopt;
    }
    return mvplan().Add(r.p[0], 0).Add(r.o[0], 1).Dialog(FirstDialog).ParentsFirst();
}

using mvplanner = mvfit (*)(const mvplanrequest&);
struct mvplannerrow {
    int typeId;
    mvplanner plan;
};
// The planner of each type built from the selection; the dynamic loci
// between the point and the vector locus have the default planner.
constexpr mvplannerrow Planners[] = {
    {TYPE_TANGENT, &TangentPlan},
    {TYPE_ASYMPTOTE, &CurveObjectPlan},
    {TYPE_EVOLUTE, &CurveObjectPlan},
    {TYPE_LINE_FROM_ONE_POINT, &LineFromOnePointPlan},
    {TYPE_LINE_FROM_TWO_POINTS, &TwoPointPlan},
    {TYPE_MID_POINT, &TwoPointPlan},
    {TYPE_MID_POINT_OBJECT, &TwoPointPlan},
    {TYPE_PERPENDICULAR_BISECTOR, &TwoPointPlan},
    {TYPE_LINE_FROM_POINT_AND_LINE, &PointAndObjectPlan},
    {TYPE_CLOSEST_POINT_OBJECT, &PointAndObjectPlan},
    {TYPE_CLOSEST_POINT, &PointAndObjectPlan},
    {TYPE_RATIO_OBJECT, &RatioPlan},
    {TYPE_RATIO, &RatioPlan},
    {TYPE_MEAN_OBJECT, &MeanPlan},
    {TYPE_MEAN, &MeanPlan},
    {TYPE_CIRCLE, &CirclePlan},
    {TYPE_CIRCLE_FROM_THREE_POINTS, &ThreePointPlan},
    {TYPE_CIRCLE_CENTRE_OBJECT, &ThreePointPlan},
    {TYPE_CIRCLE_CENTRE, &ThreePointPlan},
    {TYPE_INVERSION, &InversionPlan},
    {TYPE_ELLIPSE, &EllipsePlan},
    {TYPE_CONIC, &ConicPlan},
    {TYPE_CONIC_BY_ECCENTRICITY, &ConicByEccentricityPlan},
    {TYPE_VECTOR, &VectorPlan},
    {TYPE_DEPENDENT_VECTOR, &DependentVectorPlan},
    {TYPE_JOIN_VECTOR, &JoinVectorPlan},
    {TYPE_CALCULATE_VECTOR, &CalculatedVectorPlan},
    {TYPE_PARAMETRIC_VECTOR, &ParametricVectorPlan},
    {TYPE_VECTOR_LINE, &VectorLinePlan},
    {TYPE_QUADRATIC, &PolynomialPlan},
    {TYPE_CUBIC, &PolynomialPlan},
    {TYPE_BEST_FIT, &BestFitPlan},
    {TYPE_REGRESSION_LINE, &RegressionLinePlan},
    {TYPE_QUADRANTS_TEST, &QuadrantsTestPlan},
    {TYPE_RESIDUALS, &ResidualsPlan},
    {TYPE_XGX_ITERATION, &XgxIterationPlan},
    {TYPE_NEWTON_RAPHSON, &NewtonRaphsonPlan},
    {TYPE_BISECTION, &BisectionPlan},
    {TYPE_ANGLE_BISECTOR, &AngleBisectorPlan},
    {TYPE_ANGLE_MEASURE, &AngleMeasurePlan},
    {TYPE_AREA, &AreaOfSelectionPlan},
    {TYPE_MACLAURIN_SERIES, &MaclaurinSeriesPlan},
    {TYPE_XY_ATTRIBUTE_PLOT, &AttributePlotPlan},
    {TYPE_POINT_LOCUS, &PointLocusPlan},
    {TYPE_GROUP_LOCUS, &GroupLocusPlan},
    {TYPE_EQUATION_SOLVER, &EquationSolverPlan},
    {TYPE_INTERSECTION_SOLVER, &IntersectionSolverPlan},
    {TYPE_SCRIBBLE, &ScribblePlan},
};

mvfit PlanFor(const mvselection& chosen, int typeId, int variant, int yEqualsX) {
    const mvplanrequest request{
        chosen,        typeId,        variant, yEqualsX, chosen.PointCount(), chosen.ObjectCount(),
        chosen.points, chosen.objects};
    // The table is searched before the range test below, so a type that has its own row keeps its
    // planner even if its id falls inside that range.
    for (const mvplannerrow& row : Planners) {
        if (row.typeId == typeId) {
            return row.plan(request);
        }
    }
    if (typeId > TYPE_POINT_LOCUS && typeId <= TYPE_VECTOR_LOCUS) {
        return ObjectLocusPlan(request);
    }
    return std::nullopt;
}

// Derived points go to the point list, everything else to the objects.
bool IsDerivedPoint(int typeId) {
    // The second test is a range of type ids, so an id placed between TYPE_MEAN and TYPE_RATIO
    // also counts as a derived point.
    return typeId == TYPE_MID_POINT || (typeId >= TYPE_MEAN && typeId <= TYPE_RATIO);
}

} // namespace

// Returns 1 when the object was added and 0 otherwise. The new object belongs to this function
// until it is appended to a page list, so each early return after its creation has to delete it.
int mvgraphaxis::AddObjectFromSelection(TWindow* window, TDC& dc, int typeId, int variant) {
    mvaxisobject* object = mvaxisobject::CreateObjectOfType(typeId);
    if (object == nullptr) {
        return 0;
    }
    mvselection chosen;
    ForEachMember<mvaxisobject>(selectedPoints,
                                [&](mvaxisobject& point) { chosen.points.push_back(&point); });
    ForEachMember<mvaxisobject>(selectedObjects,
                                [&](mvaxisobject& other) { chosen.objects.push_back(&other); });
    chosen.current = std::max(selectedPoints.GetInstance()->GetCurrentIndex(), 0);
    const mvfit plan = PlanFor(chosen, typeId, variant, FindYEqualsXLine());
    if (!plan.has_value()) {
        delete object;
        return 0;
    }
    // Variant, degree and mode are set before any dialog opens, so that the dialog works on an
    // object that already has them.
    if (plan->variantWord.has_value()) {
        object->SetConstructionVariant(*plan->variantWord);
    }
    if (plan->fitDegree >= 0) {
        SetFitDegree(*object, plan->fitDegree);
    }
    if (plan->solverMode >= 0) {
        SetSolverMode(*object, plan->solverMode);
    }
    const bool dialogFirst = plan->dialog == mvdialogtime::First;
    if (plan->boundFirst) {
        object->SetAxis(&grid);
    }
    for (const mvlink& link : plan->links) {
        // Without a first dialog every parent is attached here. With one, only the marked links
        // are, and the rest wait until the dialog is accepted.
        if (!dialogFirst || link.beforeDialog) {
            object->SetParent(link.parent, link.index);
        }
    }
    if (dialogFirst) {
        object->SetAxis(&grid);
        mvstring caption;
        // AddChild has not yet been called on any parent at this point, so the object can be
        // deleted without having to be taken out of their lists of dependants.
        if (object->Edit(window, caption) != IDOK) {
            delete object;
            return 0;
        }
        for (const mvlink& link : plan->links) {
            if (!link.beforeDialog) {
                object->SetParent(link.parent, link.index);
            }
        }
    }
    for (const mvlink& link : plan->links) {
        if (link.dependant) {
            link.parent->AddChild(object);
        }
    }
    if (plan->dialog == mvdialogtime::After) {
        object->SetAxis(&grid);
        mvstring caption;
        // The result is not used: the object is already a child of its parents, so it is kept even
        // if the dialog is cancelled.
        object->Edit(window, caption);
    }

    TRegion savedClip;
    // Saved here and put back at the end. The early returns all come before this point, so none of
    // them leaves the clip changed; a return added below would have to restore it.
    dc.GetClipRgn(savedClip);
    TRect plot = grid.GetPlotRect().Normalized();
    // Clip regions are in device units, so the plot rectangle is converted first. It is normalised
    // again afterwards because the mapping can turn an axis over and swap its edges.
    dc.LPtoDP(plot);
    dc.SelectClipRgn(TRegion(plot.Normalized()));
    object->SetAxis(&grid);
    mvaxisobjectdrawoptions colours;
    // Read before the object is appended, so the count behind the colour does not include the
    // object itself.
    colours.lineColour = typeId == TYPE_SCRIBBLE ? ScribbleColour : GetNextObjectColour();
    colours.fillColour1 = colours.lineColour;
    colours.selectedColour = GetContrastColour();
    colours.fifthColour = colours.selectedColour;
    object->SetDrawOptions(colours, NewObjectColours);
    const bool derivedPoint = IsDerivedPoint(typeId);
    if (derivedPoint) {
        BindScenePoint(*this, *object);
    }
    // Has to come before the end point is made, since that point has this object as its parent and
    // is computed from it.
    object->Recalculate();
    if (plan->endPoint) {
        if (mvaxisobject* end = NewVectorEndPoint(*this)) {
            end->SetParent(object, 0);
            object->AddChild(end);
            end->SetAxis(&grid);
            SetPointState(*end, StateConstructed);
            SetPointHold(*end, 0);
            end->Recalculate();
            ShowPoint(*end, dc, true, true);
            points.GetInstance()->Append(end);
        }
    }
    // Only objects in XOR mode are drawn here. Drawing the same thing twice in XOR wipes it out
    // again, so a second Draw call must not be added on this path.
    if (object->GetDrawOptions().drawingMode == DrawingModeXor) {
        object->Draw(&dc, 0, 1);
    }
    (derivedPoint ? points : objects).GetInstance()->Append(object);
    UpdateStatusText();
    if (typeId != TYPE_SCRIBBLE) {
        DisplayInformation(object);
    }
    dc.SelectClipRgn(savedClip);
    return 1;
}

TColor mvgraphaxis::GetNextObjectColour() const {
    // Scribbles are left out so that they do not use up palette colours. Three objects, one of
    // them a scribble, and two equations give 2 + 2 = 4. Derived points are kept in the point list
    // and so are not counted either.
    int count = 0;
    ForEachMember<mvaxisobject>(
        objects, [&](mvaxisobject& object) { count += object.GetTypeId() != TYPE_SCRIBBLE ? 1 : 0; });
    count += GetEquationCount();
    return mvobjectpalette::Next(mvobjectpalette::Objects, count);
}

int mvgraphaxis::DisplayInformation(mvaxisobject* object) {
    // Null asks for the selected object; if there is none, nothing is written and 0 is returned.
    if (object == nullptr) {
        object = GetSelectedObject();
    }
    if (object == nullptr) {
        return 0;
    }
    // Both the program and the user's locale must be right to left before the extra flag is added;
    // either one alone leaves the ordinary text.
    const bool arabic = IsRightToLeft() && IsRightToLeftLocale(LOCALE_USER_DEFAULT);
    AddToResultsBox(object->GetDetailsText(DetailsFormulas | (arabic ? DETAILS_RIGHT_TO_LEFT : 0)));
    return 1;
}
