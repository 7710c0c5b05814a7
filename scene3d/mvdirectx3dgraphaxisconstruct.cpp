// Construction from the selection on the 3D page: each construction command
// makes its object through the 3D factory, wires the selected points (P)
// and other objects (O) in as its parents by a fixed rule per type id,
// opens the object's dialog where it needs typed values (a cancel leaves no
// trace), gives vectors a head point and gives every new object the page's
// colours. Transformations of a shape, attaching a point to an object and
// grouping points into a shape are here too.
//
// P and O are in list order with the one at each list's cursor (the one
// clicked last) at the end; a selected equation stands in O as its current
// branch, the part of it that points and constructions hang on.
#include <algorithm>
#include <initializer_list>
#include <vector>

#include "objects3d/equations/mv3dequation.h"
#include "objects3d/equations/mv3dexpression.h"
#include "objects3d/equations/mv3dparametriccurveexpression.h"
#include "objects3d/equations/mv3dvolumeobject.h"
#include "objects3d/lines/mv3dareaobject.h"
#include "objects3d/lines/mv3dcentroidcursor.h"
#include "objects3d/lines/mv3dcentroidobject.h"
#include "objects3d/lines/mv3dcircleobject.h"
#include "objects3d/lines/mv3dclosestpointonlinecursor.h"
#include "objects3d/lines/mv3dclosestpointonlineobject.h"
#include "objects3d/lines/mv3dclosestpointonplanecursor.h"
#include "objects3d/lines/mv3dclosestpointonplaneobject.h"
#include "objects3d/lines/mv3dcursor.h"
#include "objects3d/lines/mv3ddependentcalculatevectorobject.h"
#include "objects3d/lines/mv3ddependentjoinvectorobject.h"
#include "objects3d/lines/mv3ddependentvectorobject.h"
#include "objects3d/lines/mv3denlargementtransformationobject.h"
#include "objects3d/lines/mv3dlineandplaneintersectioncursor.h"
#include "objects3d/lines/mv3dlineandplaneintersectionobject.h"
#include "objects3d/lines/mv3dlinefromvectorobject.h"
#include "objects3d/lines/mv3dlinesintersectioncursor.h"
#include "objects3d/lines/mv3dlinesintersectionobject.h"
#include "objects3d/lines/mv3dlinesshortestdistanceobject.h"
#include "objects3d/lines/mv3dnormallineobject.h"
#include "objects3d/lines/mv3dnormalvectorobject.h"
#include "objects3d/lines/mv3dparametriccurvevectorobject.h"
#include "objects3d/lines/mv3dreflectiontransformationobject.h"
#include "objects3d/lines/mv3drotationtransformationobject.h"
#include "objects3d/lines/mv3dstraightlinebaseobject.h"
#include "objects3d/lines/mv3dtangentobject.h"
#include "objects3d/lines/mv3dvectorcursor.h"
#include "objects3d/lines/mv3dvectorobject.h"
#include "objects3d/solids/mv3dconeobject.h"
#include "objects3d/solids/mv3dcylinderobject.h"
#include "objects3d/solids/mv3dgroupobject.h"
#include "objects3d/solids/mv3dplanefrompointandlineobject.h"
#include "objects3d/solids/mv3dplanefrompointandtwovectorsobject.h"
#include "objects3d/solids/mv3dplanefromtwolinesobject.h"
#include "objects3d/solids/mv3dplanefromvectorobject.h"
#include "objects3d/solids/mv3dplaneobject.h"
#include "objects3d/solids/mv3dplanesintersectioncursor.h"
#include "objects3d/solids/mv3dplanesintersectionlineobject.h"
#include "objects3d/solids/mv3dplanesintersectionobject.h"
#include "objects3d/solids/mv3dsphereobject.h"
#include "objects3d/solids/mv3dtangentplaneobject.h"
#include "objects3d/solids/mv3duserdefinedplaneobject.h"
#include "objects3d/solids/mvparallelepipedobject.h"
#include "scene3d/mv3dtypeidregistration.h"
#include "scene3d/mvdirectx3dgraphaxis.h"
#include "scene3d/mvdirectx3dgraphaxiswalk.h"
#include "ui/mvaxisobjectdrawoptions.h"

using mvscene3dwalk::IsPlane;
using mvscene3dwalk::IsStraightLine3d;
using mvscene3dwalk::IsVectorObject;
using mvscene3dwalk::ParentOf;
using mvscene3dwalk::Selected;

namespace {

// Kinds that IsSurface turns away when it looks for something a point can lie on.
constexpr int32_t ShapeKind = 6;
constexpr int32_t ConstructionKind = 10;
constexpr uint32_t FilledFlags = mvaxisobject::FLAG_FILLED | 0x800; // filled, drawn with its fill
// The colours and transparency a new object takes from the page.
constexpr int NewObjectMask =
    mvaxisobjectdrawoptions::CHANGE_LINE_COLOUR | mvaxisobjectdrawoptions::CHANGE_SELECTED_COLOUR |
    mvaxisobjectdrawoptions::CHANGE_FILL_COLOUR_1 | mvaxisobjectdrawoptions::CHANGE_FIFTH_COLOUR |
    mvaxisobjectdrawoptions::CHANGE_TRANSPARENT | mvaxisobjectdrawoptions::CHANGE_TRANSPARENCY;
// For transformation images and grouped shapes, whose options fill in just these two colours;
// AddConstructed uses the wider mask because it sets the selection colour and transparency too.
constexpr int LineAndFillMask =
    mvaxisobjectdrawoptions::CHANGE_LINE_COLOUR | mvaxisobjectdrawoptions::CHANGE_FILL_COLOUR_1;

// Points added to a shape: triangles of each three in the triangle modes,
// else a line from each point to the next.
void AddElements(mv3dgroupobject& shape, const std::vector<mvvalidatedtriplevalues>& corners) {
    if (shape.GetRenderMode() == mv3dgroupobject::MODE_LINES) {
        for (size_t k = 1; k < corners.size(); ++k) {
            shape.AddLine(corners[k - 1], corners[k]);
        }
        return;
    }
    // The test adds to k rather than subtracting from the unsigned size, which would wrap round
    // for fewer than two corners. Corners beyond the last full three are left out: seven give the
    // triangles 0-1-2 and 3-4-5.
    for (size_t k = 0; k + 2 < corners.size(); k += 3) {
        shape.AddTriangle(corners[k], corners[k + 1], corners[k + 2]);
    }
}

// Wiring results.
enum class TWired { FITS, NO_FIT, CANCELLED };

// AddConstructed asks this to choose the list a new object goes into: these ids go to the points,
// everything else to the objects. A new kind of point has to be added here, or it ends up among
// the objects.
bool IsPointType(int32_t typeId) {
    for (int32_t point : std::initializer_list<int32_t>{
             mv3dcentroidcursor::TYPE_CENTROID_POINT, mv3dclosestpointonlinecursor::TYPE_CLOSEST_POINT,
             mv3dlinesintersectioncursor::TYPE_LINES_INTERSECTION_POINT,
             mv3dclosestpointonplanecursor::TYPE_CLOSEST_POINT_ON_PLANE,
             mv3dlineandplaneintersectioncursor::TYPE_LINE_AND_PLANE_POINT,
             mv3dplanesintersectioncursor::TYPE_PLANES_INTERSECTION_POINT}) {
        if (typeId == point) {
            return true;
        }
    }
    return false;
}

// Tells ConstructFromSelection which new objects need a head point. TYPE_JOIN_VECTOR is not among
// them: it is wired to two existing points and gets no extra one.
bool IsVectorType(int32_t typeId) {
    return typeId == mv3dvectorobject::TYPE_VECTOR ||
           typeId == mv3ddependentvectorobject::TYPE_DEPENDENT_VECTOR ||
           typeId == mv3ddependentcalculatevectorobject::TYPE_CALCULATED_VECTOR ||
           typeId == mv3dnormalvectorobject::TYPE_NORMAL_VECTOR ||
           typeId == mv3dparametriccurvevectorobject::TYPE_CURVE_VECTOR;
}

// Wider than IsStraightLine, as it takes every class derived from the base whatever its type id.
// Null gives false, because the cast of null is null.
bool IsStraightLineBase(const mv3daxisobject* object) {
    return dynamic_cast<const mv3dstraightlinebaseobject*>(object) != nullptr;
}

// The straight line proper and the lines made from other objects, which
// derive from it; not vectors, shortest distances or other line-like
// objects.
bool IsStraightLine(const mv3daxisobject* object) {
    // The class alone lets too much through, so the id must also lie between TYPE_STRAIGHT_LINE
    // and TYPE_TANGENT inclusive. This depends on the numbering: a line type with an id outside
    // that range is not accepted for intersections, and any class of the base with an id inside it
    // is.
    const int32_t typeId = object != nullptr ? object->GetTypeId() : 0;
    return IsStraightLineBase(object) && typeId >= mv3dstraightlinebaseobject::TYPE_STRAIGHT_LINE &&
           typeId <= mv3dtangentobject::TYPE_TANGENT;
}

bool IsCircle(const mv3daxisobject* object) {
    return object != nullptr && object->GetTypeId() == mv3dcircleobject::TYPE_CIRCLE;
}

// The object a point lies on: a surface or plane but not a point, a shape
// or another construction.
bool IsSurface(const mv3daxisobject* object) {
    // The three exclusions matter most when the candidate is a point's parent, since a point may
    // hang on another point, a shape or a construction as well as on a surface.
    return object != nullptr && object->GetTypeId() != mv3daxisobject::TYPE_3D_POINT &&
           object->GetCurveKind() != ShapeKind && object->GetCurveKind() != ConstructionKind;
}

// Anything that is not an equation comes back unchanged, null included, so AttachToObject can pass
// in its selection first and test for null afterwards.
mv3daxisobject* BranchOf(mv3daxisobject* object) {
    if (auto* equation = dynamic_cast<mv3dequation*>(object)) {
        return equation->GetExpression(-1);
    }
    return object;
}

// The parent takes the object as a dependant; the object takes the parent
// at the index.
void Link(mv3daxisobject* object, mv3daxisobject* parent, int index) {
    // Both directions are needed, and undoing a link means undoing both. The index is the slot the
    // parent takes in the object, so the order of Link calls matters less than the numbers given
    // to them.
    parent->AddChild(object);
    object->SetParent(parent, index);
}

// Exactly 1 counts as accepted; any other result is treated as a cancel by the callers.
bool EditOk(mv3daxisobject* object, TWindow* page) {
    mvstring title;
    return object->Edit(page, title) == 1;
}

// The selection as the constructions read it.
struct TSelection {
    std::vector<mv3daxisobject*> points;
    std::vector<mv3daxisobject*> objects;
    // May be null, in which case LastPoint falls back on the end of the list.
    mv3daxisobject* selectedPoint = nullptr; // the point clicked last

    size_t P() const { return points.size(); }
    size_t O() const { return objects.size(); }
    // Null without a selected point, because the normal, tangent plane and curve vector rules look
    // up the point's parent before they have checked the count.
    mv3daxisobject* Point() const { return points.empty() ? nullptr : points.back(); }
    // Of two points, the one not clicked last.
    mv3daxisobject* OtherPoint() const { return points[0] == LastPoint() ? points[1] : points[0]; }
    // Needs at least one point, and OtherPoint needs two; their callers test for P() == 2 first.
    mv3daxisobject* LastPoint() const { return selectedPoint != nullptr ? selectedPoint : points.back(); }
    // The object a construction on one point stands on: the single
    // selected object, else the point's parent.
    mv3daxisobject* Surface() const { return O() == 1 ? objects[0] : ParentOf(Point()); }
};

// One or two points: the point; or the other point, then the one clicked
// last.
TWired WireOneOrTwoPoints(mv3daxisobject* object, const TSelection& s) {
    if (s.P() == 1) {
        Link(object, s.points[0], 0);
        return TWired::FITS;
    }
    // The click decides the slots, not the list order: with points A, B and A clicked last, B goes
    // into slot 0 and A into slot 1. For a line or joining vector this settles which end is which.
    if (s.P() == 2) {
        Link(object, s.OtherPoint(), 0);
        Link(object, s.LastPoint(), 1);
        return TWired::FITS;
    }
    return TWired::NO_FIT;
}

// Makes no check of its own and reports FITS even for an empty list, so the caller must have
// tested the counts. A first of 1 leaves slot 0 free for a point that has been linked separately.
TWired WireAll(mv3daxisobject* object, const std::vector<mv3daxisobject*>& parents, int first = 0) {
    for (size_t index = 0; index < parents.size(); ++index) {
        Link(object, parents[index], first + static_cast<int>(index));
    }
    return TWired::FITS;
}

// The point takes slot 0 and the others follow from slot 1 in the order given, so a parallelepiped
// gets its point in 0 and its vectors in 1, 2 and 3. Call it only with a point selected, since
// Link uses the parent without a test.
TWired WirePointAnd(mv3daxisobject* object, const TSelection& s,
                    std::initializer_list<mv3daxisobject*> others) {
    Link(object, s.Point(), 0);
    int index = 1;
    for (mv3daxisobject* other : others) {
        Link(object, other, index++);
    }
    return TWired::FITS;
}

// The count must match exactly, so one extra object of any kind makes the selection unfit.
bool AllVectors(const TSelection& s, size_t count) {
    return s.O() == count && std::all_of(s.objects.begin(), s.objects.end(), IsVectorObject);
}

// The number of points picks the rule. Two or three points keep the caller's variant and ignore
// selected objects; a single point overrides it with 4 when an object is selected too, or with 1
// when it stands alone.
TWired WireCircle(mv3daxisobject* object, int32_t variant, const TSelection& s, TWindow* page) {
    if (s.P() == 3) {
        object->SetConstructionVariant(variant);
        return WireAll(object, s.points);
    }
    if (s.P() == 2) {
        // Two points do not settle which plane a circle lies in, so both must hang on the same
        // plane. That plane is only checked here, not linked: the circle reaches it through its
        // points.
        mv3daxisobject* on = ParentOf(s.points[0]);
        if (on == nullptr || on != ParentOf(s.points[1]) || !IsPlane(on)) {
            return TWired::NO_FIT;
        }
        object->SetConstructionVariant(variant);
        return WireAll(object, s.points);
    }
    if (s.P() == 1 && s.O() == 1) {
        object->SetConstructionVariant(4);
        return IsVectorObject(s.objects[0]) ? WirePointAnd(object, s, {s.objects[0]}) : TWired::NO_FIT;
    }
    if (s.P() == 1 && s.O() == 0) {
        // A lone point must lie on a plane, for the same reason as with two points, and the
        // remaining values come from the dialog.
        object->SetConstructionVariant(1);
        if (!IsPlane(ParentOf(s.Point()))) {
            return TWired::NO_FIT;
        }
        // Linked ahead of the dialog, so the object being edited already has its point; on a
        // cancel the caller's Discard takes the link away again.
        Link(object, s.Point(), 0);
        return EditOk(object, page) ? TWired::FITS : TWired::CANCELLED;
    }
    return TWired::NO_FIT;
}

TWired WireCylinder(mv3daxisobject* object, const TSelection& s, TWindow* page) {
    // This test has to come first, because a single selected circle would also pass the next one
    // and be taken for an axis. Only the last object is looked at, so others may be selected along
    // with it, and a selected point is ignored.
    if (s.P() <= 1 && s.O() >= 1 && IsCircle(s.objects.back())) {
        object->SetConstructionVariant(3);
        Link(object, s.objects.back(), 0);
        return TWired::FITS;
    }
    if (s.P() <= 1 && s.O() == 1) {
        // A point beside the object supplies what would otherwise be typed, so this case opens no
        // dialog.
        if (s.P() == 1) {
            object->SetConstructionVariant(1);
            return WirePointAnd(object, s, {s.objects[0]});
        }
        // The line decides whether the ends can be closed: it goes in
        // before the dialog.
        object->SetConstructionVariant(0);
        Link(object, s.objects[0], 0);
        // Hands the object the grid it already has, this time with the line in place as its
        // parent; the first setting in ConstructFromSelection came before any parent was linked.
        object->Set3dGrid(object->Get3dGrid());
        return EditOk(object, page) ? TWired::FITS : TWired::CANCELLED;
    }
    if (s.P() == 2 && s.O() == 0) {
        object->SetConstructionVariant(2);
        // Unlike the case of a line, the dialog comes before the links, so a cancel has no parents
        // to undo.
        if (!EditOk(object, page)) {
            return TWired::CANCELLED;
        }
        return WireAll(object, s.points);
    }
    return TWired::NO_FIT;
}

TWired WireSphere(mv3daxisobject* object, const TSelection& s, TWindow* page) {
    if (s.O() != 0) {
        return TWired::NO_FIT;
    }
    // One, two and four points each have a variant, and only one point needs typed values. Three
    // fall to the default: they fix a circle, but not a single sphere.
    switch (s.P()) {
    case 1:
        object->SetConstructionVariant(0);
        Link(object, s.Point(), 0);
        return EditOk(object, page) ? TWired::FITS : TWired::CANCELLED;
    case 2:
        object->SetConstructionVariant(1);
        return WireAll(object, s.points);
    case 4:
        object->SetConstructionVariant(2);
        return WireAll(object, s.points);
    default:
        return TWired::NO_FIT;
    }
}

// The area between two objects: from two points on them, or the objects
// themselves. The points go in first, the objects after the dialog.
TWired WireArea(mv3daxisobject* object, const TSelection& s, TWindow* page) {
    mv3daxisobject* first = nullptr;
    mv3daxisobject* second = nullptr;
    const bool fromPoints = s.P() == 2;
    if (fromPoints) {
        // The boundaries are the objects the two points hang on, in click order: the one under the
        // last clicked point comes second.
        first = ParentOf(s.OtherPoint());
        mv3daxisobject* other = ParentOf(s.LastPoint());
        // Two points on the same curve yield only one boundary, so a single selected object
        // supplies the other. Without one, second stays null and slot 1 is left empty.
        second = other != first ? other : (s.O() == 1 ? s.objects[0] : nullptr);
    } else if (s.O() >= 1) {
        // Reached for any number of points other than two. The second boundary is taken only when
        // exactly two objects are selected; with three, just the first is used.
        first = s.objects[0];
        second = s.O() == 2 ? s.objects[1] : nullptr;
    }
    if (first == nullptr) {
        return TWired::NO_FIT;
    }
    // The kind of the boundaries overrides the caller's variant, with the numbers crossed: kind 1
    // sets variant 0 and kind 0 sets variant 1. A single boundary counts as matching. Two
    // different kinds, or any other kind, leave the variant as it was.
    if (second == nullptr || first->GetCurveKind() == second->GetCurveKind()) {
        if (first->GetCurveKind() == 1) {
            object->SetConstructionVariant(0);
        } else if (first->GetCurveKind() == 0) {
            object->SetConstructionVariant(1);
        }
    }
    // Slots 0 and 1 are kept for the boundary objects, so the points go into 2 and 3 even though
    // they are linked earlier.
    if (fromPoints) {
        Link(object, s.OtherPoint(), 2);
        Link(object, s.LastPoint(), 3);
    }
    if (!EditOk(object, page)) {
        return TWired::CANCELLED;
    }
    Link(object, first, 0);
    if (second != nullptr) {
        Link(object, second, 1);
    }
    return TWired::FITS;
}

TWired WireVolume(mv3daxisobject* object, const TSelection& s, TWindow* page) {
    if (s.O() < 1 || s.O() > 2) {
        return TWired::NO_FIT;
    }
    // Either order of selection works. With a line and then an area, the last object is the area
    // and the first the axis; with an area and then a line, the last is no area, so the first
    // takes that role and the line becomes the axis. A single object is taken as the area whatever
    // its type.
    mv3daxisobject* current = s.objects.back();
    mv3daxisobject* area =
        current->GetTypeId() == mv3dareaobject::TypeId || s.O() == 1 ? current : s.objects[0];
    mv3daxisobject* axis = s.O() == 2 ? (area == current ? s.objects[0] : current) : nullptr;
    // Tested before anything is linked, so an unsuitable axis leaves the object without parents.
    if (axis != nullptr && !IsStraightLine3d(axis)) {
        return TWired::NO_FIT;
    }
    Link(object, area, 0);
    if (axis != nullptr) {
        Link(object, axis, 1);
    }
    return EditOk(object, page) ? TWired::FITS : TWired::CANCELLED;
}

// The rule of each type id.
TWired WireSelection(mv3daxisobject* object, int32_t typeId, int32_t variant, const TSelection& s,
                     TWindow* page) {
    const bool onePoint = s.P() == 1;
    switch (typeId) {
    // The point and the object form of a construction share one rule here and below; they part
    // only in AddConstructed, which puts them in different lists.
    case mv3dcentroidcursor::TYPE_CENTROID_POINT:
    case mv3dcentroidobject::TYPE_CENTROID_OBJECT:
        return s.P() >= 2 ? WireAll(object, s.points) : TWired::NO_FIT;
    case mv3dclosestpointonlinecursor::TYPE_CLOSEST_POINT:
    case mv3dclosestpointonlineobject::TYPE_CLOSEST_POINT_OBJECT:
        // Uses the wide test, so line-like objects outside the id range of IsStraightLine are
        // accepted here though the intersections refuse them.
        return onePoint && s.O() == 1 && IsStraightLineBase(s.objects[0])
                   ? WirePointAnd(object, s, {s.objects[0]})
                   : TWired::NO_FIT;
    case mv3dstraightlinebaseobject::TYPE_STRAIGHT_LINE:
    case mv3dplaneobject::TYPE_PLANE:
        // Only variant 0 has typed values. The dialog runs before any point is linked, so a cancel
        // needs no unlinking.
        if (variant == 0 && !EditOk(object, page)) {
            return TWired::CANCELLED;
        }
        if (typeId == mv3dplaneobject::TYPE_PLANE && s.P() == 3) {
            return WireAll(object, s.points);
        }
        // Two points leave a plane undetermined and are refused, while for a line they are the
        // usual case. One point is accepted for both, and three only for the plane, in the test
        // above.
        return typeId == mv3dplaneobject::TYPE_PLANE && s.P() == 2 ? TWired::NO_FIT
                                                                   : WireOneOrTwoPoints(object, s);
    case mv3dnormallineobject::TYPE_NORMAL_LINE:
    case mv3dnormalvectorobject::TYPE_NORMAL_VECTOR:
    case mv3dtangentplaneobject::TYPE_TANGENT_PLANE: {
        // A point on a sphere with nothing else selected takes the sphere; a single selected
        // object takes precedence over the parent.
        mv3daxisobject* surface = s.Surface();
        if (!onePoint || !IsSurface(surface)) {
            return TWired::NO_FIT;
        }
        WirePointAnd(object, s, {surface});
        // Only the tangent plane has a dialog: for the normals the first test is already true, so
        // EditOk is not called.
        return typeId != mv3dtangentplaneobject::TYPE_TANGENT_PLANE || EditOk(object, page)
                   ? TWired::FITS
                   : TWired::CANCELLED;
    }
    case mv3dlinefromvectorobject::TYPE_LINE_FROM_VECTOR:
    case mv3dplanefromvectorobject::TYPE_PLANE_FROM_VECTOR:
        return onePoint && s.O() == 1 && IsVectorObject(s.objects[0])
                   ? WirePointAnd(object, s, {s.objects[0]})
                   : TWired::NO_FIT;
    case mv3dtangentobject::TYPE_TANGENT:
        // No object may be selected, since the curve touched is always the one the point hangs on.
        return onePoint && s.O() == 0 && ParentOf(s.Point()) != nullptr
                   ? WirePointAnd(object, s, {ParentOf(s.Point())})
                   : TWired::NO_FIT;
    case mv3dvectorobject::TYPE_VECTOR:
        if (!onePoint) {
            return TWired::NO_FIT;
        }
        Link(object, s.Point(), 0);
        return EditOk(object, page) ? TWired::FITS : TWired::CANCELLED;
    case mv3ddependentvectorobject::TYPE_DEPENDENT_VECTOR:
        if (!onePoint || s.O() != 1 || !IsVectorObject(s.objects[0])) {
            return TWired::NO_FIT;
        }
        WirePointAnd(object, s, {s.objects[0]});
        // The dialog opens for variant 2 alone, after both parents are in.
        return variant != 2 || EditOk(object, page) ? TWired::FITS : TWired::CANCELLED;
    case mv3ddependentjoinvectorobject::TYPE_JOIN_VECTOR:
        // The count is checked here because WireOneOrTwoPoints would also accept a single point.
        return s.P() == 2 ? WireOneOrTwoPoints(object, s) : TWired::NO_FIT;
    case mv3ddependentcalculatevectorobject::TYPE_CALCULATED_VECTOR: {
        // The minimum of two counts all selected objects, while only the vectors are linked. They
        // close up without gaps: a vector, a plane and another vector fill slots 1 and 2.
        if (!onePoint || s.O() < 2) {
            return TWired::NO_FIT;
        }
        std::vector<mv3daxisobject*> vectors;
        std::copy_if(s.objects.begin(), s.objects.end(), std::back_inserter(vectors), IsVectorObject);
        Link(object, s.Point(), 0);
        return WireAll(object, vectors, 1);
    }
    case mv3dparametriccurvevectorobject::TYPE_CURVE_VECTOR: {
        mv3daxisobject* curve = ParentOf(s.Point());
        // The class of the parent is tested, not its type id, and a null parent simply fails the
        // cast.
        return onePoint && s.O() == 0 && dynamic_cast<mv3dparametriccurveexpression*>(curve) != nullptr
                   ? WirePointAnd(object, s, {curve})
                   : TWired::NO_FIT;
    }
    case mv3dplanefrompointandlineobject::TYPE_PLANE_FROM_POINT_AND_LINE: {
        if (!onePoint || s.O() > 1) {
            return TWired::NO_FIT;
        }
        // The line can be selected or be the one the point already lies on; more than one selected
        // object is refused above because the choice would be unclear.
        mv3daxisobject* line = s.O() == 1 ? s.objects[0] : ParentOf(s.Point());
        return IsStraightLine3d(line) ? WirePointAnd(object, s, {line}) : TWired::NO_FIT;
    }
    case mv3dplanefromtwolinesobject::TYPE_PLANE_FROM_TWO_LINES:
    case mv3dlinesintersectioncursor::TYPE_LINES_INTERSECTION_POINT:
    case mv3dlinesintersectionobject::TYPE_LINES_INTERSECTION_OBJECT:
    case mv3dlinesshortestdistanceobject::TYPE_SHORTEST_DISTANCE:
        // The lines keep their order in the selection, as slots 0 and 1. Any selected point rules
        // these constructions out.
        return s.P() == 0 && s.O() == 2 && IsStraightLine(s.objects[0]) && IsStraightLine(s.objects[1])
                   ? WireAll(object, s.objects)
                   : TWired::NO_FIT;
    case mv3duserdefinedplaneobject::TYPE_USER_DEFINED_PLANE:
        // Takes no parents and ignores the selection: everything comes from the dialog.
        return EditOk(object, page) ? TWired::FITS : TWired::CANCELLED;
    case mv3dplanesintersectioncursor::TYPE_PLANES_INTERSECTION_POINT:
    case mv3dplanesintersectionobject::TYPE_PLANES_INTERSECTION_OBJECT:
        return s.P() == 0 && s.O() == 3 ? WireAll(object, s.objects) : TWired::NO_FIT;
    case mv3dclosestpointonplanecursor::TYPE_CLOSEST_POINT_ON_PLANE:
    case mv3dclosestpointonplaneobject::TYPE_CLOSEST_POINT_ON_PLANE_OBJECT:
        return onePoint && s.O() == 1 ? WirePointAnd(object, s, {s.objects[0]}) : TWired::NO_FIT;
    case mv3dlineandplaneintersectioncursor::TYPE_LINE_AND_PLANE_POINT:
    case mv3dlineandplaneintersectionobject::TYPE_LINE_AND_PLANE_OBJECT: {
        if (s.P() != 0 || s.O() != 2 || (!IsStraightLine(s.objects[0]) && !IsStraightLine(s.objects[1]))) {
            return TWired::NO_FIT;
        }
        // The line always goes into slot 0 and the other object into slot 1, so selecting a plane
        // and then a line gives the same wiring as the reverse. If both are lines, the first one
        // selected takes the line's slot.
        const bool firstIsLine = IsStraightLine(s.objects[0]);
        Link(object, s.objects[firstIsLine ? 0 : 1], 0);
        Link(object, s.objects[firstIsLine ? 1 : 0], 1);
        return TWired::FITS;
    }
    case mv3dplanesintersectionlineobject::TYPE_PLANES_INTERSECTION_LINE:
        return s.P() == 0 && s.O() == 2 ? WireAll(object, s.objects) : TWired::NO_FIT;
    case mv3dplanefrompointandtwovectorsobject::TYPE_PLANE_FROM_POINT_AND_TWO_VECTORS:
        return onePoint && AllVectors(s, 2) ? WirePointAnd(object, s, {s.objects[0], s.objects[1]})
                                            : TWired::NO_FIT;
    case mvparallelepipedobject::TYPE_PARALLELEPIPED:
        return onePoint && AllVectors(s, 3)
                   ? WirePointAnd(object, s, {s.objects[0], s.objects[1], s.objects[2]})
                   : TWired::NO_FIT;
    case mv3dcircleobject::TYPE_CIRCLE:
        // Only the circle is given the caller's variant; the cylinder and sphere set theirs from
        // the selection.
        return WireCircle(object, variant, s, page);
    case mv3dcylinderobject::TYPE_CYLINDER:
        return WireCylinder(object, s, page);
    case mv3dconeobject::TYPE_CONE:
        if (!onePoint || s.O() != 1 || !IsCircle(s.objects[0])) {
            return TWired::NO_FIT;
        }
        // The dialog runs with the caller's variant and no parents. Variant 1 and the links follow
        // once it is accepted, so a cancel leaves nothing to detach.
        if (!EditOk(object, page)) {
            return TWired::CANCELLED;
        }
        object->SetConstructionVariant(1);
        return WirePointAnd(object, s, {s.objects[0]});
    case mv3dsphereobject::TYPE_SPHERE:
        return WireSphere(object, s, page);
    case mv3dareaobject::TypeId:
        return WireArea(object, s, page);
    case mv3dvolumeobject::TypeId:
        return WireVolume(object, s, page);
    default:
        return TWired::NO_FIT;
    }
}

// Held while it is wired and edited: a parent letting go must not delete
// it under the dialog. A cancelled object lets go of its parents and goes.
class mvnewobject {
public:
    explicit mvnewobject(mv3daxisobject* object) : object_(object) { object_->AddReference(); }
    ~mvnewobject() {
        // A count still at 1 or more means another holder remains, and the object lives on.
        // Otherwise this was the last reference, as after a cancel, and the object is deleted.
        if (object_->ReleaseReference() < 1) {
            delete object_;
        }
    }
    // A copy would release the single reference taken in the constructor a second time.
    mvnewobject(const mvnewobject&) = delete;
    mvnewobject& operator=(const mvnewobject&) = delete;
    // Only cuts the ties to the parents; the deletion is left to the destructor. Without it a
    // parent linked before the dialog would keep a child that no longer exists.
    void Discard() { object_->DetachFromParents(0, -1); }

private:
    mv3daxisobject* object_;
};

} // namespace

int mvdirectx3dgraphaxis::ConstructFromSelection(TWindow* page, int typeId, int variant) {
    mv3daxisobject* object = Create3dObjectOfType(typeId);
    if (object == nullptr) {
        return 0;
    }
    // Comes after the null test because the constructor uses the object at once. It covers every
    // later return, so none of them has to delete anything.
    mvnewobject hold(object);
    TSelection selection;
    selection.points = Selected(points);
    selection.objects = Selected(objects);
    // Branches are appended after the ordinary objects, so rules that read objects.back() see a
    // branch whenever an equation is selected.
    for (mv3daxisobject* equation : Selected(equations)) {
        selection.objects.push_back(BranchOf(equation));
    }
    selection.selectedPoint = GetSelectedPoint();
    // Grid and variant have to be in place before the wiring, which may open the dialog. The
    // wiring may then replace the variant, as WireCircle does.
    object->Set3dGrid(&grid);
    object->SetConstructionVariant(variant);
    // Only a cancel ends the command; NO_FIT goes on from here in the same way as FITS.
    if (WireSelection(object, typeId, variant, selection, page) == TWired::CANCELLED) {
        hold.Discard();
        return 0;
    }
    AddConstructed(object);
    // The vector comes first because AddConstructed recalculates it, and the head point hangs on
    // it and is calculated from there.
    if (IsVectorType(typeId)) {
        AddHeadPoint(object);
    }
    ShowSelectedDetails();
    ShowDetailsInResultsBox(object);
    return 1;
}

// The page's next colour for line and fill, the contrast colour for the
// selection and the fifth colour, and the page's transparency.
void mvdirectx3dgraphaxis::AddConstructed(mv3daxisobject* object) {
    // Colours and transparency are set before the object is recalculated and listed, so it does
    // not enter a list half prepared.
    object->Set3dGrid(&grid);
    mvaxisobjectdrawoptions options;
    GetNextObjectColour(&options.lineColour);
    options.fillColour1 = options.lineColour;
    GetContrastColour(&options.selectedColour);
    options.fifthColour = options.selectedColour;
    options.transparent = transparencyEnabled;
    options.transparency = transparencyPercent;
    object->SetDrawOptions(options, NewObjectMask);
    object->Recalculate();
    mv3daxisobjectlist& list = IsPointType(object->GetTypeId()) ? points : objects;
    mvdoublelistinstance* instance = list.GetInstance();
    // The cursor marks the object clicked last, which later constructions depend on. For the
    // objects list it is put back after the append; a new point leaves the cursor where Append
    // puts it.
    const int32_t former = instance->GetCurrentIndex();
    instance->Append(object);
    if (&list == &objects) {
        instance->MoveTo(former);
    }
}

// The head is a point of its own in the points list, with the vector as its parent in slot 0. If
// memory runs out the vector simply stays without one, and the command still succeeds.
void mvdirectx3dgraphaxis::AddHeadPoint(mv3daxisobject* vector) {
    auto* head = new (std::nothrow) mv3dvectorcursor();
    if (head == nullptr) {
        return;
    }
    Link(head, vector, 0);
    head->Set3dGrid(&grid);
    head->SetGridSnap(&gridSnap);
    mvaxisobjectdrawoptions options;
    GetContrastColour(&options.lineColour);
    head->SetDrawOptions(options, mvaxisobjectdrawoptions::CHANGE_LINE_COLOUR);
    head->snap = 0;
    head->Recalculate();
    mvdoublelistinstance* instance = points.GetInstance();
    // The cursor goes back to the point that was current, so the head does not take over as the
    // point clicked last.
    const int32_t former = instance->GetCurrentIndex();
    instance->Append(head);
    instance->MoveTo(former);
}

// The shape's image under a transformation: the transformation stands on
// the shape (parent 0) and, for a line, plane or centre, on that too.
int mvdirectx3dgraphaxis::AddTransformation(TWindow* page, int typeId, int variant) {
    mv3daxisobject* shape = nullptr;
    mv3daxisobject* other = nullptr;
    mv3dcursor* centre = nullptr;
    // Fills in whichever of the three the type needs; 0 means the selection does not suit it, and
    // nothing has been created yet.
    if (GetTransformationSelection(typeId, variant, &shape, &other, &centre) == 0) {
        return 0;
    }
    mv3daxisobject* transformation = Create3dObjectOfType(typeId);
    if (transformation == nullptr) {
        return 0;
    }
    mvnewobject hold(transformation);
    // Only the rotations and reflections have a variant (their axis or mirror).
    if (typeId == mv3drotationtransformationobject::TYPE_ROTATION ||
        typeId == mv3dreflectiontransformationobject::TYPE_REFLECTION) {
        transformation->SetConstructionVariant(variant);
    }
    // Only the transformation's side of the link is made here. The shape gets its child further
    // down, once the dialog is accepted, so a cancel leaves the shape untouched.
    transformation->SetParent(shape, 0);
    // An enlargement stands on its centre point, the rest on the line or plane if they have one.
    // Null means that slot 1 stays empty.
    mv3daxisobject* second = typeId == mv3denlargementtransformationobject::TYPE_ENLARGEMENT ? centre : other;
    if (second != nullptr) {
        Link(transformation, second, 1);
    }
    transformation->Set3dGrid(&grid);
    if (!EditOk(transformation, page)) {
        // The second parent is the only one that already knows the transformation, so it alone has
        // to forget it before the guard deletes the object on return.
        if (second != nullptr) {
            second->RemoveChild(transformation);
        }
        return 0;
    }
    mvaxisobjectdrawoptions options;
    GetNextObjectColour(&options.lineColour);
    options.fillColour1 = options.lineColour;
    transformation->SetDrawOptions(options, LineAndFillMask);
    // Replaces just the two fill bits with the shape's and keeps the transformation's other flags:
    // a filled shape gives a filled image, an outline gives an outline.
    transformation->SetFlags((transformation->GetFlags() & ~FilledFlags) | (shape->GetFlags() & FilledFlags));
    // The render mode is copied before the points are rebuilt, so the image is built as triangles
    // or lines like its source. If either is not a group object, the mode is left alone.
    auto* source = dynamic_cast<mv3dgroupobject*>(shape);
    auto* image = dynamic_cast<mv3dgroupobject*>(transformation);
    if (source != nullptr && image != nullptr) {
        image->SetRenderMode(source->GetRenderMode());
    }
    // Completes the link begun with SetParent, now that the transformation is certain to stay.
    shape->AddChild(transformation);
    RebuildShapePoints(image);
    transformation->Recalculate();
    objects.GetInstance()->Append(transformation);
    return 1;
}

int mvdirectx3dgraphaxis::AttachToObject() {
    // For an equation the point is attached to its current branch, not to the equation as a whole.
    mv3daxisobject* target = BranchOf(GetSelectedObject());
    if (target == nullptr) {
        return 0;
    }
    const int result = AttachPointToObject(target, 0, 4);
    // The details are refreshed whatever the outcome, and the result of the attachment is passed
    // on to the caller.
    ShowSelectedDetails();
    return result;
}

int mvdirectx3dgraphaxis::GroupOrUngroupShape(bool ungroup) {
    if (ungroup) {
        mv3daxisobject* shape = GetSelectedObject();
        // Compares the exact type id, so group objects of another type, such as a transformation's
        // image, are not ungrouped here.
        if (shape == nullptr || shape->GetTypeId() != mv3dgroupobject::TYPE_SHAPE) {
            return 0;
        }
        // Done while the shape still exists; after DeleteObject the pointer must not be used.
        shape->SetSelected(0);
        DeleteObject(shape, true);
        return 1;
    }
    const std::vector<mv3daxisobject*> selectedPoints = Selected(points);
    if (selectedPoints.size() < 2) {
        return 0;
    }
    // Points that already share a group extend it; a null result, or one that is not a group
    // object, leads to a new shape.
    auto* shape = dynamic_cast<mv3dgroupobject*>(GetGroupOfSelectedPoints());
    const bool extending = shape != nullptr;
    // A filled shape grows by one triangle at a time, so it takes exactly three points. Other
    // modes pass with any number from two up.
    if (extending && shape->GetRenderMode() == mv3dgroupobject::MODE_FILLED && selectedPoints.size() != 3) {
        return 0;
    }
    if (!extending) {
        shape = dynamic_cast<mv3dgroupobject*>(Create3dObjectOfType(mv3dgroupobject::TYPE_SHAPE));
        if (shape == nullptr) {
            return 0;
        }
    }
    // Needed for the loop below: RemoveChild may let go of a reference to a shape the points
    // already hold, and the guard keeps it alive until Link adds it again.
    mvnewobject hold(shape);
    std::vector<mvvalidatedtriplevalues> corners;
    for (size_t index = 0; index < selectedPoints.size(); ++index) {
        mv3daxisobject* point = selectedPoints[index];
        // Removing before linking keeps a point that already belongs to the shape from listing it
        // twice.
        point->RemoveChild(shape);
        Link(shape, point, static_cast<int>(index));
        // Only points of the cursor class supply a corner, so there can be fewer corners than
        // linked points.
        if (auto* cursor = dynamic_cast<mv3dcursor*>(point)) {
            corners.push_back(mv3dgroupobject::VertexAt(*cursor));
        }
    }
    // An existing shape keeps its colours, flags and render mode and just gains elements; the
    // setup in the other branch is for a new one.
    if (extending) {
        AddElements(*shape, corners);
    } else {
        // Three points make a filled triangle. Two, or four and more, make an open outline with
        // the fill bits cleared.
        const bool triangle = selectedPoints.size() == 3;
        shape->SetFlags(triangle ? shape->GetFlags() | FilledFlags : shape->GetFlags() & ~FilledFlags);
        shape->SetRenderMode(triangle ? mv3dgroupobject::MODE_FILLED : mv3dgroupobject::MODE_LINES);
        shape->Set3dGrid(&grid);
        // Needs the points linked and the render mode set, as it builds the shape from both.
        shape->BuildFromPoints();
        mvaxisobjectdrawoptions options;
        options.lineColour = TColor::LtBlue;
        options.fillColour1 = TColor::LtBlue;
        shape->SetDrawOptions(options, LineAndFillMask);
        shape->SetSelected(1);
        objects.GetInstance()->Append(shape);
    }
    // The shape itself comes first, since shapes that depend on it, such as its transformations,
    // are rebuilt from its new state.
    shape->Recalculate();
    RebuildDependentShapes(shape);
    return 1;
}
