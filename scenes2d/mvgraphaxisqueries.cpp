// Questions about the selection of a 2D graph page, asked by the command
// enablers and the context menu. None changes the page. A selection that a
// question does not recognise gets the negative answer (false, -1 or -99).
#include <initializer_list>
#include <string>
#include <vector>

#include "core/mvaxisobject.h"
#include "core/mvpoint.h"
#include "core/mvtypeids.h"
#include "expressions/mvequation.h"
#include "expressions/mvexpression.h"
#include "scenes2d/mvgraphaxis.h"
#include "scenes2d/mvgraphaxisinput.h"
#include "scenes2d/mvgraphaxisservices.h"
#include "scenes2d/mvgraphaxiswalk.h"

namespace {

constexpr uint32_t FlagNoPointStyle = mvaxisobject::FLAG_NO_POINT_STYLE;
constexpr uint32_t FlagFilled = mvaxisobject::FLAG_FILLED;
// The line y=x as typed, blanks removed, in Latin and in Arabic letters.
constexpr char16_t LatinYEqualsX[] = u"y=x";
constexpr char16_t ArabicYEqualsX[] = u"\u0635=\u0633";

// Gives the parent in slot 0 only. Null and parentless objects yield null, so calls can be chained
// without checks between them.
mvaxisobject* ParentOf(const mvaxisobject* object) {
    return object != nullptr && object->GetParentCount() > 0 ? object->GetParent(0) : nullptr;
}

bool HasKind(const mvaxisobject* object, std::initializer_list<int> kinds) {
    if (object == nullptr) {
        return false;
    }
    const int kind = object->GetCurveKind();
    for (int wanted : kinds) {
        if (kind == wanted) {
            return true;
        }
    }
    return false;
}

// For a curve of y the gradient is that of x against y, so x=3 has gradient 0 and is vertical,
// while x=2y+1 is not. The gradient starts at 1 so that a value left unset does not read as
// vertical. The object must not be null.
bool IsVerticalLine(mvaxisobject* object) {
    double gradient = 1.0;
    double intercept = 0.0;
    return object->GetCurveKind() == mvaxisobject::CURVE_X_OF_Y &&
           object->GetStraightLine(&gradient, &intercept) != 0 && gradient == 0.0;
}

bool IsCircle(mvaxisobject* object) {
    mvpoint centre;
    double radius = 0.0;
    return object->GetCircle(&centre, &radius) != 0;
}

// Compares the text as typed, not the curve: "y = x" matches once its blanks are gone, but "x=y"
// and "Y=X" do not. Only ordinary spaces are dropped.
bool IsYEqualsXBranch(const mvaxisobject* object) {
    const auto* branch = dynamic_cast<const mvexpression*>(object);
    if (branch == nullptr || branch->GetTypeId() != TYPE_Y_OF_X_BRANCH || branch->equation == nullptr) {
        return false;
    }
    std::u16string text;
    const mvstring& typed = branch->equation->GetText();
    for (int index = 0; index < typed.GetLength(); ++index) {
        if (typed.GetText()[index] != u' ') {
            text.push_back(typed.GetText()[index]);
        }
    }
    return text == LatinYEqualsX || text == ArabicYEqualsX;
}

// The object a point lies on for the area between curves: a solver result
// stands for the curve it was solved on.
mvaxisobject* CurveUnder(const mvaxisobject* point) {
    // Goes up one solver level at most. A solver result without a parent is returned itself, and
    // the caller then turns it down by its kind. A free point yields null.
    mvaxisobject* parent = ParentOf(point);
    if (parent != nullptr && parent->GetCurveKind() == mvaxisobject::CURVE_CONSTRUCTED_POINT &&
        ParentOf(parent)) {
        return ParentOf(parent);
    }
    return parent;
}

} // namespace

// A negative index asks about the selection as a whole: the shape the selected point belongs to
// comes first, then the selected object. A loose point's own type is not reported, so with no
// object selected it gives -1. An index from 0 counts through the selected objects alone, and one
// past the end gives -1.
int mvgraphaxis::GetSelectedTypeId(int index) const {
    if (index < 0) {
        const mvaxisobject* point = GetSelectedPoint();
        const mvaxisobject* owner = point != nullptr ? GetPointShape(*point) : nullptr;
        const mvaxisobject* object = owner != nullptr ? owner : GetSelectedObject();
        return object != nullptr ? object->GetTypeId() : -1;
    }
    const std::vector<mvaxisobject*> objectsChosen = Members(selectedObjects);
    return index < static_cast<int>(objectsChosen.size()) ? objectsChosen[index]->GetTypeId() : -1;
}

// A negative index means the current selected point, others count through the selected points. An
// index past the end becomes a null point, which ParentOf passes on, so it ends in -1 just as a
// free point does.
int mvgraphaxis::GetSelectedPointParentTypeId(int index) const {
    const std::vector<mvaxisobject*> pointsChosen = Members(selectedPoints);
    const mvaxisobject* point = index < 0                                       ? GetSelectedPoint()
                                : index < static_cast<int>(pointsChosen.size()) ? pointsChosen[index]
                                                                                : nullptr;
    const mvaxisobject* parent = ParentOf(point);
    return parent != nullptr ? parent->GetTypeId() : -1;
}

// Starts both totals afresh, so the caller need not clear them. The point-style flag is a negative
// one: objects without it are counted. One object can add to both totals.
void mvgraphaxis::CountSelectedStyles(int& withPointStyle, int& withFill) const {
    withPointStyle = 0;
    withFill = 0;
    for (const mvdoublelist* list : {&selectedPoints, &selectedObjects}) {
        ForEachMember<mvaxisobject>(*list, [&](mvaxisobject& object) {
            withPointStyle += (object.GetFlags() & FlagNoPointStyle) == 0 ? 1 : 0;
            withFill += (object.GetFlags() & FlagFilled) != 0 ? 1 : 0;
        });
    }
}

// With want 1 this asks for a selected point that has a locus among its children, with any other
// value for one that has none. One fitting point is enough, so a mixed selection answers 1 to both
// questions and an empty one 0 to both.
int mvgraphaxis::CanTrace(int want) const {
    for (const mvaxisobject* point : Members(selectedPoints)) {
        bool traced = false;
        ForEachMember<mvaxisobject>(point->GetChildren(), [&](mvaxisobject& child) {
            traced = traced || child.GetTypeId() == TYPE_LOCUS;
        });
        if (traced == (want == 1)) {
            return 1;
        }
    }
    return 0;
}

// Accepts three kinds of selection: one or two curves without points, two points without objects,
// or two points on one curve plus a second curve. Curves that take part together must be of the
// same kind, so a curve of x with a curve of y is refused.
bool mvgraphaxis::CanFindAreaBetween() const {
    const std::vector<mvaxisobject*> pointsChosen = Members(selectedPoints);
    const std::vector<mvaxisobject*> objectsChosen = Members(selectedObjects);
    const std::initializer_list<int> areaKind = {mvaxisobject::CURVE_Y_OF_X, mvaxisobject::CURVE_X_OF_Y,
                                                 mvaxisobject::CURVE_POLAR};
    if (pointsChosen.empty()) {
        if (objectsChosen.empty() || objectsChosen.size() > 2) {
            return false;
        }
        for (const mvaxisobject* object : objectsChosen) {
            if (IsFlaggedVector(object) || !HasKind(object, areaKind)) {
                return false;
            }
        }
        return objectsChosen.size() == 1 ||
               objectsChosen[1]->GetCurveKind() == objectsChosen[0]->GetCurveKind();
    }
    if (pointsChosen.size() != 2 || objectsChosen.size() > 1) {
        return false;
    }
    const mvaxisobject* first = CurveUnder(pointsChosen[0]);
    const mvaxisobject* second = CurveUnder(pointsChosen[1]);
    // Only the first curve is checked against the allowed kinds; the second must equal it in kind
    // and so needs no check of its own.
    if (first == nullptr || second == nullptr || !HasKind(first, areaKind) ||
        second->GetCurveKind() != first->GetCurveKind()) {
        return false;
    }
    if (first != second || objectsChosen.empty()) {
        // Between two curves, or under the one both points lie on.
        return objectsChosen.empty();
    }
    // Between the points' curve and another of its kind.
    return objectsChosen[0] != first && objectsChosen[0]->GetCurveKind() == first->GetCurveKind();
}

// The selected points are vertices of the shape to transform (i counts
// those that are not); j counts the selected objects that are not what the
// transformation takes besides the shape.
bool mvgraphaxis::CanTransform(int typeId) const {
    // The shape is found through its selected vertices alone, so a shape selected without any of
    // them is refused, as are vertices of two different shapes.
    const mvaxisobject* owner = nullptr;
    int loosePoints = 0;
    for (const mvaxisobject* point : Members(selectedPoints)) {
        const mvaxisobject* shape = GetPointShape(*point);
        if (shape == nullptr) {
            ++loosePoints;
        } else if (owner != nullptr && shape != owner) {
            return false;
        } else {
            owner = shape;
        }
    }
    if (owner == nullptr) {
        return false;
    }
    const std::vector<mvaxisobject*> objectsChosen = Members(selectedObjects);
    // A reflection needs a mirror besides the shape: one straight line, the
    // shape itself (when selected) being no mirror.
    if (typeId == TYPE_REFLECTION) {
        int mirrors = 0;
        for (mvaxisobject* object : objectsChosen) {
            if (object == owner) {
                continue;
            }
            if (!IsStraightLine(object)) {
                return false;
            }
            ++mirrors;
        }
        return loosePoints == 0 && mirrors == 1;
    }
    int misfits = 0;
    if (objectsChosen.empty() || IsInList(selectedObjects, owner)) {
        for (mvaxisobject* object : objectsChosen) {
            // For a translation the count is of vectors, which is why the test further down wants
            // exactly 1; for the other types it is of objects besides the shape, and none is
            // allowed.
            if (typeId == TYPE_TRANSLATION) {
                misfits += IsFlaggedVector(object) ? 1 : 0;
            } else {
                misfits += object != owner ? 1 : 0;
            }
        }
    }
    // These two take one point besides the shape, so exactly one selected point must belong to no
    // shape.
    if (typeId == TYPE_ROTATION || typeId == TYPE_ENLARGEMENT) {
        return loosePoints == 1 && misfits == 0;
    }
    if (typeId == TYPE_TRANSLATION) {
        return loosePoints == 0 && misfits == 1;
    }
    // Relies on the type ids from TYPE_REFLECTION_IN_AXIS to TYPE_MATRIX_TRANSFORMATION being
    // consecutive. An id added between them is accepted here too, and one outside them gets false.
    return typeId >= TYPE_REFLECTION_IN_AXIS && typeId <= TYPE_MATRIX_TRANSFORMATION && loosePoints == 0 &&
           misfits == 0;
}

// The result says where the line is: -1 for the curve under the selected point, 0 or 1 for an
// index into the selected objects, -99 for none. Every curve involved must be a branch of type
// TYPE_Y_OF_X_BRANCH, or the answer is -99 even if one of them is y=x.
int mvgraphaxis::FindYEqualsXLine() const {
    constexpr int None = -99;
    const std::vector<mvaxisobject*> pointsChosen = Members(selectedPoints);
    const std::vector<mvaxisobject*> objectsChosen = Members(selectedObjects);
    const bool pointAndObject = pointsChosen.size() == 1 && objectsChosen.size() == 1;
    const bool twoObjects = pointsChosen.empty() && objectsChosen.size() == 2;
    if (!pointAndObject && !twoObjects) {
        return None;
    }
    const mvaxisobject* pointParent = pointAndObject ? ParentOf(pointsChosen[0]) : nullptr;
    if (pointAndObject && (pointParent == nullptr || pointParent->GetTypeId() != TYPE_Y_OF_X_BRANCH)) {
        return None;
    }
    for (const mvaxisobject* object : objectsChosen) {
        if (object->GetTypeId() != TYPE_Y_OF_X_BRANCH) {
            return None;
        }
    }
    // The point's curve is asked first, so -1 wins even when the selected object is y=x too.
    if (pointParent != nullptr && IsYEqualsXBranch(pointParent)) {
        return -1;
    }
    int found = None;
    for (int index = 0; index < static_cast<int>(objectsChosen.size()); ++index) {
        if (IsYEqualsXBranch(objectsChosen[index])) {
            // The loop does not stop at a match, so the later index wins: y=2x then y=x gives 1,
            // and two lines y=x also give 1.
            found = index;
        }
    }
    return found;
}

// Takes either one curve of x alone, or two points on the same one. The parents are compared as
// objects, so points on two equal but separate curves are refused.
bool mvgraphaxis::CanBisect() const {
    const std::vector<mvaxisobject*> pointsChosen = Members(selectedPoints);
    const std::vector<mvaxisobject*> objectsChosen = Members(selectedObjects);
    if (pointsChosen.empty() && objectsChosen.size() == 1) {
        return objectsChosen[0]->GetTypeId() == TYPE_Y_OF_X_BRANCH;
    }
    if (pointsChosen.size() != 2 || !objectsChosen.empty()) {
        return false;
    }
    const mvaxisobject* parent = ParentOf(pointsChosen[0]);
    return parent != nullptr && parent == ParentOf(pointsChosen[1]) &&
           parent->GetTypeId() == TYPE_Y_OF_X_BRANCH;
}

// Needs exactly one selected point that has a parent. With an object selected too, the point must
// be a result tied to that object or an intersection point; without one, the curve is looked for
// up the chain of parents.
bool mvgraphaxis::CanDrawTangent() const {
    const std::vector<mvaxisobject*> pointsChosen = Members(selectedPoints);
    const std::vector<mvaxisobject*> objectsChosen = Members(selectedObjects);
    const mvaxisobject* point = pointsChosen.size() == 1 ? pointsChosen[0] : nullptr;
    mvaxisobject* parent = ParentOf(point);
    if (parent == nullptr || objectsChosen.size() > 1) {
        return false;
    }
    if (objectsChosen.size() == 1) {
        const mvaxisobject* object = objectsChosen[0];
        if (object->GetTypeId() <= 99 ||
            !HasKind(object, {mvaxisobject::CURVE_Y_OF_X, mvaxisobject::CURVE_X_OF_Y})) {
            return false;
        }
        const int parentType = parent->GetTypeId();
        // A solver result may have several source curves, and the selected object must be one of
        // them to say which curve the tangent belongs to.
        if (parentType == TYPE_EQUATION_SOLVER || parentType == TYPE_INTERSECTION_SOLVER) {
            for (int index = 0; index < parent->GetParentCount(); ++index) {
                if (parent->GetParent(index) == object) {
                    return true;
                }
            }
            return false;
        }
        return point->GetTypeId() == TYPE_INTERSECTION_POINT;
    }
    // A curve on which a tangent can be drawn: a branch of an explicit
    // curve, a point on one, or a solver result on one.
    const auto isTangentCurve = [this](const mvaxisobject* object) {
        return object != nullptr && IsBranchType(object->GetTypeId()) && !IsInList(points, object) &&
               !HasKind(object, {mvaxisobject::CURVE_IMPLICIT, mvaxisobject::CURVE_CONSTRUCTED_POINT,
                                 mvaxisobject::CURVE_THETA});
    };
    // A point whose parent is itself a point on the page takes one step up, so that the tests
    // below look at what that point lies on.
    if (IsInList(points, parent)) {
        parent = ParentOf(parent);
    }
    if (parent == nullptr) {
        return false;
    }
    if (parent->GetCurveKind() != mvaxisobject::CURVE_CONSTRUCTED_POINT) {
        return isTangentCurve(parent);
    }
    // Looks through the sources of a solver result: a curve itself, a page point on a curve, or
    // another solver result with a curve directly among its parents. Deeper nesting is not
    // followed and gives false. A null source is harmless, as the tests check for it.
    for (int index = 0; index < parent->GetParentCount(); ++index) {
        const mvaxisobject* source = parent->GetParent(index);
        if (isTangentCurve(source) ||
            (source != nullptr && IsInList(points, source) && isTangentCurve(ParentOf(source)))) {
            return true;
        }
        if (source != nullptr && source->GetCurveKind() == mvaxisobject::CURVE_CONSTRUCTED_POINT) {
            for (int inner = 0; inner < source->GetParentCount(); ++inner) {
                if (isTangentCurve(source->GetParent(inner))) {
                    return true;
                }
            }
        }
    }
    return false;
}

// A selected point stands for the curve it lies on, but then only a curve of x with a vertical
// line is accepted. Line with circle and circle with circle need both objects selected and no
// point.
bool mvgraphaxis::CanSolveIntersection() const {
    const std::vector<mvaxisobject*> pointsChosen = Members(selectedPoints);
    const std::vector<mvaxisobject*> objectsChosen = Members(selectedObjects);
    mvaxisobject* pair[2] = {nullptr, nullptr};
    const bool twoObjects = pointsChosen.empty() && objectsChosen.size() == 2;
    if (twoObjects) {
        pair[0] = objectsChosen[0];
        pair[1] = objectsChosen[1];
    } else if (pointsChosen.size() == 1 && objectsChosen.size() == 1) {
        pair[0] = ParentOf(pointsChosen[0]);
        pair[1] = objectsChosen[0];
    }
    if (pair[0] == nullptr || pair[1] == nullptr) {
        return false;
    }
    // Tries the pair both ways round, so the order of selection does not matter: y=x² with x=3 is
    // accepted whichever was chosen first.
    for (int first = 0; first < 2; ++first) {
        mvaxisobject* curve = pair[first];
        mvaxisobject* other = pair[1 - first];
        if (curve->GetCurveKind() == mvaxisobject::CURVE_Y_OF_X && IsVerticalLine(other)) {
            return true;
        }
        if (twoObjects && IsStraightLine(curve) && IsCircle(other)) {
            return true;
        }
    }
    return twoObjects && IsCircle(pair[0]) && IsCircle(pair[1]);
}

// A selected point settles the question by itself or its shape, and a selected object is then not
// asked. Without a point, a branch also counts when its equation carries the flag. The helper
// takes null, so a missing shape, object or equation simply answers no.
bool mvgraphaxis::CanAnimateSelection() const {
    const auto animatable = [](const mvaxisobject* object) {
        return object != nullptr && (object->GetFlags() & mvaxisobject::FLAG_ANIMATABLE) != 0;
    };
    if (const mvaxisobject* point = GetSelectedPoint()) {
        return animatable(point) || animatable(GetPointShape(*point));
    }
    const mvaxisobject* object = GetSelectedObject();
    const auto* branch = dynamic_cast<const mvexpression*>(object);
    return animatable(object) || (branch != nullptr && animatable(branch->equation));
}
