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

// The types built here.
enum : int {
    TYPE_MID_POINT = 204,
    TYPE_TANGENT = 205,
    TYPE_ASYMPTOTE = 206,
    TYPE_EVOLUTE = 207,
    TYPE_LINE_FROM_ONE_POINT = 208,
    TYPE_LINE_FROM_TWO_POINTS = 209,
    TYPE_LINE_FROM_POINT_AND_LINE = 210,
    TYPE_MID_POINT_OBJECT = 211,
    TYPE_RATIO_OBJECT = 212,
    TYPE_MEAN_OBJECT = 213,
    TYPE_VECTOR = 214,
    TYPE_DEPENDENT_VECTOR = 215,
    TYPE_JOIN_VECTOR = 216,
    TYPE_CALCULATE_VECTOR = 217,
    TYPE_QUADRATIC = 218,
    TYPE_CUBIC = 219,
    TYPE_BEST_FIT = 220,
    TYPE_REGRESSION_LINE = 221,
    TYPE_RESIDUALS = 222,
    TYPE_QUADRANTS_TEST = 223,
    TYPE_XGX_ITERATION = 224,
    TYPE_NEWTON_RAPHSON = 225,
    TYPE_BISECTION = 226,
    TYPE_CIRCLE = 227,
    TYPE_CIRCLE_FROM_THREE_POINTS = 228,
    TYPE_CIRCLE_CENTRE_OBJECT = 229,
    TYPE_INVERSION = 230,
    TYPE_ELLIPSE = 231,
    TYPE_CONIC = 232,
    TYPE_CONIC_BY_ECCENTRICITY = 233,
    TYPE_PERPENDICULAR_BISECTOR = 234,
    TYPE_ANGLE_BISECTOR = 235,
    TYPE_AREA = 237,
    TYPE_EQUATION_SOLVER = 248,
    TYPE_INTERSECTION_SOLVER = 249,
    TYPE_SCRIBBLE = 274,
    TYPE_MACLAURIN_SERIES = 275,
    TYPE_VECTOR_LINE = 276,
    TYPE_CLOSEST_POINT_OBJECT = 277,
    TYPE_PARAMETRIC_VECTOR = 278,
    TYPE_ANGLE_MEASURE = 280,
    TYPE_XY_ATTRIBUTE_PLOT = 281,
    TYPE_POINT_LOCUS = 283,
    TYPE_VECTOR_LOCUS = 287,
    TYPE_GROUP_LOCUS = 288,
    TYPE_MEAN = 400,
    TYPE_CIRCLE_CENTRE = 401,
    TYPE_CLOSEST_POINT = 402,
    TYPE_RATIO = 403,
};
// Curve branches that answer for a curve; the implicit branch and the
// parametric one.
constexpr int FirstBranchType = 100;
constexpr int LastBranchType = 165;
constexpr int ImplicitBranchType = 120;
constexpr int ParametricBranchType = 150;
// Point states.
constexpr int StateFree = 0x1;
constexpr int StateConstructed = 13;
// The scribble's colour, and the objects' eight-colour cycle.
const TColor ScribbleColour(153, 51, 0);
const TColor ObjectColours[] = {TColor(255, 0, 0),   TColor(0, 0, 255), TColor(192, 0, 192),
                                TColor(0, 192, 0),   TColor(0, 0, 192), TColor(192, 192, 0),
                                TColor(0, 192, 192), TColor(153, 51, 0)};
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
    std::vector<mvaxisobject*> points;
    std::vector<mvaxisobject*> objects;
    int current = 0;

    size_t PointCount() const { return points.size(); }
    size_t ObjectCount() const { return objects.size(); }
    // The point k places after the current one, cyclically.
    mvaxisobject* Point(int k) const {
        const int n = static_cast<int>(points.size());
        return points[static_cast<size_t>((current + k) % n)];
    }
};

enum class mvdialogtime { None, First, After };

// One parent: the object, its index, whether it is attached before a
// first dialog, and whether it takes the new object as a dependant.
struct mvlink {
    mvaxisobject* parent = nullptr;
    int index = 0;
    bool beforeDialog = false;
    bool dependant = true;
};

// How a type takes the selection.
struct mvplan {
    std::vector<mvlink> links;
    mvdialogtime dialog = mvdialogtime::None;
    std::optional<int32_t> variantWord;
    bool endPoint = false; // a vector's new end point
    int fitDegree = -1;
    int solverMode = -1;
    bool boundFirst = false; // bound to the page and given its parents before the dialog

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

mvaxisobject* ParentOf(const mvaxisobject* object) {
    return object != nullptr && object->GetParentCount() > 0 ? object->GetParent(0) : nullptr;
}

bool IsSolver(const mvaxisobject* object) {
    return object != nullptr && object->GetCurveKind() == mvaxisobject::CURVE_CONSTRUCTED_POINT;
}

bool AnswersCircle(mvaxisobject* object) {
    mvpoint centre;
    double radius = 0.0;
    return object->GetCircle(&centre, &radius) != 0;
}

// A curve a tangent can be drawn to.
bool IsTangentCurve(const mvaxisobject* object) {
    const int type = object->GetTypeId();
    const int kind = object->GetCurveKind();
    return type >= FirstBranchType && type != ImplicitBranchType && type != TYPE_FREE_POINT &&
           kind != mvaxisobject::CURVE_CONSTRUCTED_POINT && kind != mvaxisobject::CURVE_THETA;
}

// The first suitable curve among a solver's parents: a point stands for the
// object it lies on, and a nested solver is searched one level further.
mvaxisobject* CurveOfSolver(mvaxisobject& solver, bool nested) {
    for (int index = 0; index < solver.GetParentCount(); ++index) {
        mvaxisobject* parent = solver.GetParent(index);
        if (parent != nullptr && parent->GetTypeId() == TYPE_FREE_POINT) {
            parent = ParentOf(parent);
        }
        if (parent == nullptr) {
            continue;
        }
        if (IsSolver(parent) && !nested) {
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
    mvaxisobject* curve = chosen.ObjectCount() == 1 ? chosen.objects[0] : ParentOf(chosen.points[0]);
    if (curve != nullptr && curve->GetTypeId() == TYPE_FREE_POINT) {
        curve = ParentOf(curve);
    }
    if (curve != nullptr && IsSolver(curve)) {
        curve = CurveOfSolver(*curve, false);
    }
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
    if (chosen.PointCount() == 2) {
        mvaxisobject* other = chosen.Point(1);
        mvaxisobject* current = chosen.Point(0);
        plan.links.push_back({other, 2, true, true});
        plan.links.push_back({current, 3, true, true});
        if (ParentOf(other) != nullptr && ParentOf(other) == ParentOf(current)) {
            first = ParentOf(other);
            second = chosen.ObjectCount() == 1 ? chosen.objects[0] : nullptr;
        } else {
            first = ParentOf(other);
            second = ParentOf(current);
        }
        for (mvaxisobject** curve : {&first, &second}) {
            if (*curve != nullptr && IsSolver(*curve) && ParentOf(*curve) != nullptr) {
                *curve = ParentOf(*curve);
            }
        }
    } else if (chosen.ObjectCount() == 1 || chosen.ObjectCount() == 2) {
        first = chosen.objects[0];
        second = chosen.ObjectCount() == 2 ? chosen.objects[1] : nullptr;
    } else {
        return std::nullopt;
    }
    if (first == nullptr) {
        return std::nullopt;
    }
    const int kind = first->GetCurveKind();
    if (second == nullptr || second->GetCurveKind() == kind) {
        if (kind == mvaxisobject::CURVE_Y_OF_X) {
            plan.Form(0);
        } else if (kind == mvaxisobject::CURVE_X_OF_Y) {
            plan.Form(1);
        } else if (kind == mvaxisobject::CURVE_POLAR) {
            plan.Form(2);
        }
    }
    plan.Add(first, 0);
    if (second != nullptr) {
        plan.Add(second, 1);
    }
    return plan.Dialog(mvdialogtime::First);
}

// x=g(x): two objects, or a point and an object, one of them the line y=x.
mvfit IterationPlan(const mvselection& chosen, int yEqualsX) {
    if (yEqualsX < -1) {
        return std::nullopt;
    }
    mvplan plan;
    if (chosen.PointCount() == 0) {
        const size_t line = static_cast<size_t>(yEqualsX);
        plan.Add(chosen.objects[line], 0).Add(chosen.objects[1 - line], 1);
    } else {
        mvaxisobject* parent = ParentOf(chosen.points[0]);
        mvaxisobject* line = yEqualsX == -1 ? parent : chosen.objects[0];
        mvaxisobject* curve = yEqualsX == -1 ? chosen.objects[0] : parent;
        plan.Add(line, 0).Add(curve, 1).Add(chosen.points[0], 2);
    }
    return plan.Dialog(mvdialogtime::After);
}

// Whether the point lies on an object.
bool OnObject(const mvaxisobject* point) {
    return !IsFree(point) && ParentOf(point) != nullptr;
}

mvfit PlanFor(const mvselection& chosen, int typeId, int variant, int yEqualsX) {
    const size_t points = chosen.PointCount();
    const size_t objects = chosen.ObjectCount();
    const std::vector<mvaxisobject*>& p = chosen.points;
    const std::vector<mvaxisobject*>& o = chosen.objects;
    const mvdialogtime first = mvdialogtime::First;
    switch (typeId) {
    case TYPE_TANGENT: {
        if (points != 1 || IsFree(p[0])) {
            return std::nullopt;
        }
        mvplan plan;
        if (mvaxisobject* curve = TangentCurve(chosen)) {
            plan.links.push_back({curve, 0, false, false});
        }
        return plan.Add(p[0], 1).Form(variant);
    }
    case TYPE_ASYMPTOTE:
    case TYPE_EVOLUTE: {
        const int type = objects == 1 ? o[0]->GetTypeId() : 0;
        if (objects != 1 ||
            !((type >= FirstBranchType && type <= LastBranchType) || type >= TYPE_AXIS_OBJECT)) {
            return std::nullopt;
        }
        if (typeId == TYPE_EVOLUTE) {
            return mvplan().Add(o[0], 0).Dialog(first).ParentsFirst();
        }
        return mvplan().Add(o[0], 0);
    }
    case TYPE_LINE_FROM_ONE_POINT:
        if (points != 1) {
            return std::nullopt;
        }
        return mvplan().Add(p[0], 0).Form(variant).Dialog(variant == 2 ? first : mvdialogtime::None);
    case TYPE_LINE_FROM_TWO_POINTS:
    case TYPE_MID_POINT:
    case TYPE_MID_POINT_OBJECT:
    case TYPE_PERPENDICULAR_BISECTOR:
        if (points != 2) {
            return std::nullopt;
        }
        return typeId == TYPE_PERPENDICULAR_BISECTOR ? mvplan().AddAll(p, 0)
                                                     : mvplan().AddAll(p, 0).Form(variant);
    case TYPE_LINE_FROM_POINT_AND_LINE:
    case TYPE_CLOSEST_POINT_OBJECT:
    case TYPE_CLOSEST_POINT:
        if (points != 1 || objects != 1) {
            return std::nullopt;
        }
        return mvplan().Add(o[0], 0).Add(p[0], 1).Form(variant);
    case TYPE_RATIO_OBJECT:
    case TYPE_RATIO:
        if (points != 2) {
            return std::nullopt;
        }
        return mvplan().Add(chosen.Point(0), 0).Add(chosen.Point(1), 1).Dialog(first);
    case TYPE_MEAN_OBJECT:
    case TYPE_MEAN:
        return points > 1 ? ShapeOrPoints(chosen, 0) : std::nullopt;
    case TYPE_CIRCLE:
        if (points == 2) {
            return mvplan().Add(chosen.Point(0), 0).Add(chosen.Point(1), 1).Form(1);
        }
        if (points == 1 && objects == 1 && o[0]->GetTypeId() == TYPE_LINE_FROM_TWO_POINTS) {
            return mvplan().Add(p[0], 0).Add(o[0], 1).Form(2);
        }
        if (points == 1) {
            return mvplan().Add(p[0], 0).Form(0).Dialog(first);
        }
        return std::nullopt;
    case TYPE_CIRCLE_FROM_THREE_POINTS:
    case TYPE_CIRCLE_CENTRE_OBJECT:
    case TYPE_CIRCLE_CENTRE:
        return points == 3 ? std::optional(mvplan().AddAll(p, 0)) : std::nullopt;
    case TYPE_INVERSION:
        if (points < 1 || objects != 1 || !AnswersCircle(o[0])) {
            return std::nullopt;
        }
        return mvplan().Add(o[0], 0).AddAll(p, 1);
    case TYPE_ELLIPSE:
        if (points != 3) {
            return std::nullopt;
        }
        return mvplan().Add(chosen.Point(1), 0).Add(chosen.Point(2), 1).Add(chosen.Point(0), 2);
    case TYPE_CONIC:
        return points == 5 ? std::optional(mvplan().AddAll(p, 0)) : std::nullopt;
    case TYPE_CONIC_BY_ECCENTRICITY:
        if (points != 1 || objects != 1) {
            return std::nullopt;
        }
        return mvplan().Add(o[0], 0).Add(p[0], 1).Dialog(first);
    case TYPE_VECTOR: {
        if (points != 1) {
            return std::nullopt;
        }
        mvplan plan = mvplan().Add(p[0], 0).Dialog(first);
        plan.endPoint = true;
        return plan;
    }
    case TYPE_DEPENDENT_VECTOR: {
        if (points != 1 || objects != 1 || !IsFlaggedVector(o[0])) {
            return std::nullopt;
        }
        mvplan plan = mvplan().Add(p[0], 0).Add(o[0], 1).Form(variant).Dialog(
            variant == 2 ? first : mvdialogtime::None);
        plan.endPoint = true;
        return plan;
    }
    case TYPE_JOIN_VECTOR:
        if (points != 2) {
            return std::nullopt;
        }
        return mvplan().Add(chosen.Point(1), 0).Add(chosen.Point(0), 1);
    case TYPE_CALCULATE_VECTOR: {
        if (points != 1 || objects < 2) {
            return std::nullopt;
        }
        mvplan plan = mvplan().Add(p[0], 0).Form(variant);
        for (size_t i = 0; i < objects; ++i) {
            if (IsFlaggedVector(o[i])) {
                plan.Add(o[i], static_cast<int>(i) + 1);
            }
        }
        plan.endPoint = true;
        return plan;
    }
    case TYPE_PARAMETRIC_VECTOR: {
        mvaxisobject* curve = points == 1 ? ParentOf(p[0]) : nullptr;
        if (points != 1 || objects != 0 || curve == nullptr || curve->GetTypeId() != ParametricBranchType) {
            return std::nullopt;
        }
        mvplan plan = mvplan().Add(p[0], 0).Add(curve, 1).Form(variant);
        plan.endPoint = true;
        return plan;
    }
    case TYPE_VECTOR_LINE:
        if (variant == 0) {
            return mvplan().Form(0).Dialog(first);
        }
        if (points != 1 || objects != 1 || !IsFlaggedVector(o[0])) {
            return std::nullopt;
        }
        return mvplan().Add(p[0], 0).Add(o[0], 1).Form(variant);
    case TYPE_QUADRATIC:
    case TYPE_CUBIC: {
        const size_t fewer = typeId == TYPE_QUADRATIC ? 2 : 3;
        if (points != fewer && points != fewer + 1) {
            return std::nullopt;
        }
        mvplan plan;
        for (size_t k = 0; k < points; ++k) {
            plan.Add(chosen.Point(static_cast<int>(k)), static_cast<int>(k));
        }
        return points == fewer ? plan.Form(0).Dialog(first) : plan.Form(1);
    }
    case TYPE_BEST_FIT: {
        if (points < 2) {
            return std::nullopt;
        }
        mvplan plan = mvplan().AddAll(p, 0).Dialog(variant >= 4 ? first : mvdialogtime::None);
        plan.fitDegree = std::min(static_cast<int>(points) - 1, MaxFitDegree);
        // The order dialog offers orders up to one less than the points.
        for (mvlink& link : plan.links) {
            link.beforeDialog = true;
        }
        return plan;
    }
    case TYPE_REGRESSION_LINE:
        return points > 1 ? ShapeOrPoints(chosen, 0, mvplan().Form(variant)) : std::nullopt;
    case TYPE_QUADRANTS_TEST:
        return points > 1 ? ShapeOrPoints(chosen, 0) : std::nullopt;
    case TYPE_RESIDUALS: {
        if (points < 2 || objects < 1 || objects > 2) {
            return std::nullopt;
        }
        mvaxisobject* line = objects == 2 && !IsStraightLine(o[0]) ? o[1] : o[0];
        return ShapeOrPoints(chosen, 1, mvplan().Add(line, 0).Form(variant).Dialog(first));
    }
    case TYPE_XGX_ITERATION:
        if (!((objects == 2 && points == 0) || (objects == 1 && points == 1))) {
            return std::nullopt;
        }
        return IterationPlan(chosen, yEqualsX);
    case TYPE_NEWTON_RAPHSON:
        if (objects == 1) {
            return mvplan().Add(o[0], 0).Dialog(mvdialogtime::After);
        }
        if (points == 1 && ParentOf(p[0]) != nullptr) {
            return mvplan().Add(ParentOf(p[0]), 0).Add(p[0], 1).Dialog(mvdialogtime::After);
        }
        return std::nullopt;
    case TYPE_BISECTION:
        if (objects == 1) {
            return mvplan().Add(o[0], 0).Dialog(mvdialogtime::After);
        }
        if (points == 2 && ParentOf(chosen.Point(0)) != nullptr) {
            return mvplan()
                .Add(ParentOf(chosen.Point(0)), 0)
                .Add(chosen.Point(0), 1)
                .Add(chosen.Point(1), 2)
                .Dialog(mvdialogtime::After);
        }
        return std::nullopt;
    case TYPE_ANGLE_BISECTOR:
        if (points != 3) {
            return std::nullopt;
        }
        return mvplan().Add(p[1], 0).Add(p[0], 1).Add(p[2], 2);
    case TYPE_ANGLE_MEASURE:
        if (points == 3) {
            return mvplan().AddAll(p, 0).Form(0).Dialog(first);
        }
        if (objects == 2) {
            return mvplan().AddAll(o, 0).Form(1).Dialog(first);
        }
        return std::nullopt;
    case TYPE_AREA:
        return AreaPlan(chosen);
    case TYPE_MACLAURIN_SERIES:
        if (objects != 1 || o[0]->GetCurveKind() != mvaxisobject::CURVE_Y_OF_X) {
            return std::nullopt;
        }
        return mvplan().Add(o[0], 0).Dialog(first);
    case TYPE_XY_ATTRIBUTE_PLOT:
        // The dialog lists the measurements of the objects: bound to them first.
        if (objects == 1) {
            return mvplan().Add(o[0], 0).Form(0).Dialog(first).ParentsFirst();
        }
        if (objects == 2) {
            return mvplan().AddAll(o, 0).Form(1).Dialog(first).ParentsFirst();
        }
        return std::nullopt;
    case TYPE_POINT_LOCUS:
        if (points == 2 && OnObject(p[0])) {
            return mvplan().AddAll(p, 0).Dialog(first).ParentsFirst();
        }
        if (points == 1 && objects == 1 && OnObject(p[0])) {
            return mvplan().Add(p[0], 0).Add(o[0], 1).Dialog(first).ParentsFirst();
        }
        return std::nullopt;
    case TYPE_GROUP_LOCUS: {
        if (points < 1 || objects != 1) {
            return std::nullopt;
        }
        const auto unshaped = std::find_if(
            p.begin(), p.end(), [](mvaxisobject* point) { return GetPointShape(*point) == nullptr; });
        if (unshaped == p.end() || !OnObject(*unshaped)) {
            return std::nullopt;
        }
        return mvplan().Add(*unshaped, 0).Add(o[0], 1).Dialog(first).ParentsFirst();
    }
    case TYPE_EQUATION_SOLVER: {
        if (objects < 1 || (variant == 2 && objects < 2)) {
            return std::nullopt;
        }
        mvplan plan = mvplan().Add(o[0], 0);
        if (variant == 2) {
            plan.Add(o[1], 1);
        }
        plan.solverMode = variant;
        return plan;
    }
    case TYPE_INTERSECTION_SOLVER:
        return objects == 2 ? std::optional(mvplan().AddAll(o, 0)) : std::nullopt;
    case TYPE_SCRIBBLE:
        return mvplan();
    default:
        if (typeId > TYPE_POINT_LOCUS && typeId <= TYPE_VECTOR_LOCUS) {
            if (points != 1 || objects != 1 || !OnObject(p[0])) {
                return std::nullopt;
            }
            return mvplan().Add(p[0], 0).Add(o[0], 1).Dialog(first).ParentsFirst();
        }
        return std::nullopt;
    }
}

// Derived points go to the point list, everything else to the objects.
bool IsDerivedPoint(int typeId) {
    return typeId == TYPE_MID_POINT || (typeId >= TYPE_MEAN && typeId <= TYPE_RATIO);
}

} // namespace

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
        if (!dialogFirst || link.beforeDialog) {
            object->SetParent(link.parent, link.index);
        }
    }
    if (dialogFirst) {
        object->SetAxis(&grid);
        mvstring caption;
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
        object->Edit(window, caption);
    }

    TRegion savedClip;
    dc.GetClipRgn(savedClip);
    TRect plot = grid.GetPlotRect().Normalized();
    dc.LPtoDP(plot);
    dc.SelectClipRgn(TRegion(plot.Normalized()));
    object->SetAxis(&grid);
    mvaxisobjectdrawoptions colours;
    colours.lineColour = typeId == TYPE_SCRIBBLE ? ScribbleColour : GetNextObjectColour();
    colours.fillColour1 = colours.lineColour;
    colours.selectedColour = GetContrastColour();
    colours.fifthColour = colours.selectedColour;
    object->SetDrawOptions(colours, NewObjectColours);
    const bool derivedPoint = IsDerivedPoint(typeId);
    if (derivedPoint) {
        BindScenePoint(*this, *object);
    }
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
    int count = 0;
    ForEachMember<mvaxisobject>(
        objects, [&](mvaxisobject& object) { count += object.GetTypeId() != TYPE_SCRIBBLE ? 1 : 0; });
    count += GetEquationCount();
    return ObjectColours[count % std::size(ObjectColours)];
}

int mvgraphaxis::DisplayInformation(mvaxisobject* object) {
    if (object == nullptr) {
        object = GetSelectedObject();
    }
    if (object == nullptr) {
        return 0;
    }
    const bool arabic = IsRightToLeft() && IsRightToLeftLocale(LOCALE_USER_DEFAULT);
    AddToResultsBox(object->GetDetailsText(DetailsFormulas | (arabic ? DETAILS_RIGHT_TO_LEFT : 0)));
    return 1;
}
