// Which commands of a 3D page apply to the selection, whether they show
// ticked, and their captions: the page's enablers, its menus, toolbars and
// context menu ask GetCommandState. Each command's row of the page's
// command table (TMVantaMDIDirectX3dGraphChild) names one of the rules
// below; a command without a row is never available. The rules read P
// selected points and O selected objects (the selected equations last),
// the current point and object, and the level.
#include <algorithm>
#include <iterator>
#include <vector>

#include "app/TMVantaApp.h"
#include "core/mvcommandids.h"
#include "expressions/mvconstantlist.h"
#include "objects3d/equations/mv3dequation.h"
#include "objects3d/equations/mv3dexpression.h"
#include "objects3d/equations/mv3dparametriccurveexpression.h"
#include "objects3d/lines/mv3dareaobject.h"
#include "objects3d/lines/mv3dcircleobject.h"
#include "objects3d/lines/mv3dcursor.h"
#include "objects3d/lines/mv3dvectorobject.h"
#include "objects3d/solids/mv3dgroupobject.h"
#include "scene3d/mvdirectx3dgraphaxis.h"
#include "scene3d/mvdirectx3dgraphaxisrules.h"
#include "scene3d/mvdirectx3dgraphaxiswalk.h"

using mvscene3dwalk::ForEach;
using mvscene3dwalk::IsPlane;
using mvscene3dwalk::IsStraightLine3d;
using mvscene3dwalk::IsVectorObject;
using mvscene3dwalk::ParentOf;
using mvscene3dwalk::Selected;

// What every rule reads.
struct mv3dcommandcontext {
    // Takes only what is known at once. GetCommandState fills in the selection, its counts and the
    // level before it calls a rule.
    mv3dcommandcontext(mvdirectx3dgraphaxis& page, int id, mvstring* text)
        : scene(page), command(id), caption(text) {}
    // A reference to the live page, not a copy, so a rule sees the page's state at the moment of
    // the question.
    mvdirectx3dgraphaxis& scene;
    int command = 0;
    // Points at the caller's string, which already holds the command's own caption. A rule that
    // leaves it alone keeps that text.
    mvstring* caption = nullptr;
    std::vector<mv3daxisobject*> points;
    std::vector<mv3daxisobject*> o; // the selected objects, then the selected equations
    size_t P = 0;
    size_t O = 0;
    // Rules test this and object for null before they read flags from either, even where P or O
    // suggests that something is selected.
    mv3dcursor* point = nullptr;
    mv3daxisobject* object = nullptr;
    bool advanced = false;

    // Gives null past the end, so a rule can name an entry without checking O first, provided its
    // test accepts null.
    mv3daxisobject* Entry(size_t index) const { return index < O ? o[index] : nullptr; }
    // Loads the given string id as it stands, without adding CaptionOffset. It can be const
    // because it writes through the pointer and leaves the context itself unchanged, which lets
    // rules take the context by const reference.
    void SetCaption(int id) const { *caption = mvstring::LoadLanguageText(id); }
};

namespace {

// A command's caption is its id + this in the string table.
constexpr int CaptionOffset = 10000;

constexpr int32_t PlainPointTypeId = mv3daxisobject::TYPE_3D_POINT;
constexpr int32_t ShapeTypeId = mv3dgroupobject::TYPE_SHAPE;
constexpr int32_t CircleTypeId = mv3dcircleobject::TYPE_CIRCLE;
constexpr int32_t AreaTypeId = mv3dareaobject::TypeId;
constexpr int32_t ParametricCurveTypeId = mv3dparametriccurveexpression::TYPE_SPACE_CURVE;
constexpr uint32_t PlotControlFlag = 0x2000;
// The transformations' type ids that GetTransformationSelection checks.
constexpr int RotationTypeId = 531;
constexpr int ReflectionTypeId = 532;
constexpr int EnlargementTypeId = 533;
constexpr int MatrixTypeId = 534;
// The equation's own "&Edit Equation..." caption.
constexpr int EditEquationCaption = 12153;

// Captions a rule puts in place of the command's own.
enum : int {
    // The entries count up from here without gaps: CaptionDeletePoint is 16501 and
    // CaptionRemoveCoordinateBox is 16519. Each value is a string id, so an entry inserted in the
    // middle shifts the text of all that follow it.
    CaptionDeleteObject = 16500,
    CaptionDeletePoint,
    CaptionDeletePoints,
    CaptionEditCoordinates,
    CaptionPointOnLine,
    CaptionPointOnPlane,
    CaptionPointOnGraph,
    CaptionPointOnObject,
    CaptionMidPoint,
    CaptionCircleCentreRadius,
    CaptionAngleVectors,
    CaptionAngleVectorLine,
    CaptionHideObject,
    CaptionUnhideObject,
    CaptionHidePoints,
    CaptionUnhidePoints,
    CaptionHidePoint,
    CaptionUnhidePoint,
    CaptionPerpendicularPlane,
    CaptionRemoveCoordinateBox,
};

constexpr int Disabled = mvdirectx3dgraphaxis::STATE_DISABLED;
constexpr int Enabled = mvdirectx3dgraphaxis::STATE_ENABLED;
constexpr int Checked = mvdirectx3dgraphaxis::STATE_CHECKED;

int When(bool condition) {
    return condition ? Enabled : Disabled;
}

// Has no disabled result: a command whose rule ends here is available whether or not it is ticked.
int Ticked(bool on) {
    return on ? Checked : Enabled;
}

// Null counts as no line, so callers can pass a parent or object without testing it. IsVector,
// KindOf and HasType take null in the same way.
bool IsLine(const mv3daxisobject* object) {
    return object != nullptr && (object->GetFlags() & mvaxisobject::FLAG_STRAIGHT_LINE) != 0;
}

bool IsVector(const mv3daxisobject* object) {
    return object != nullptr && (object->GetFlags() & mv3dvectorobject::FLAG_VECTOR) != 0;
}

int KindOf(const mv3daxisobject* object) {
    // The -1 for null matches none of the kinds the rules ask for. It must not become 0, because
    // NormalsAndTangentPlane accepts kind 0.
    return object != nullptr ? object->GetCurveKind() : -1;
}

bool HasType(const mv3daxisobject* object, int32_t type) {
    // Compares for the exact type id, unlike the dynamic_cast tests elsewhere, which also accept
    // derived classes.
    return object != nullptr && object->GetTypeId() == type;
}

// The first count entries of O are vectors (flag 4).
bool FirstAreVectors(const mv3dcommandcontext& c, size_t count) {
    // The size test must come first: begin() + count would run past the end of a shorter vector.
    return c.O >= count &&
           std::all_of(c.o.begin(), c.o.begin() + static_cast<std::ptrdiff_t>(count), IsVector);
}

bool FitsTransformation(const mv3dcommandcontext& c, int typeId, int variant) {
    // Only a result of exactly 1 counts as a fit. The three null arguments mean that the rule asks
    // just whether the selection suits the transformation and takes no objects back.
    return c.scene.GetTransformationSelection(typeId, variant, nullptr, nullptr, nullptr) == 1;
}

} // namespace

namespace mv3drules {

// Rules: page, plotting and view

int AdvancedOnly(const mv3dcommandcontext& c) {
    return When(c.advanced);
}

int Always(const mv3dcommandcontext&) {
    return Enabled;
}

int PlotControl(const mv3dcommandcontext& c) {
    // Either the page holds an equation, selected or not, or the current object carries the flag
    // itself. The null test protects the flag read when nothing is selected.
    return When(c.scene.equations.GetInstance()->GetCount() > 0 ||
                (c.object != nullptr && (c.object->GetFlags() & PlotControlFlag) != 0));
}

int HasEquations(const mv3dcommandcontext& c) {
    return When(c.scene.equations.GetInstance()->GetCount() > 0);
}

// An equation, object or point that is not hidden.
int SelectAll(const mv3dcommandcontext& c) {
    bool shown = false;
    // The three lists are cast to their common base so that one loop can walk them all. The walk
    // does not stop early; once shown is true, the || keeps it true and skips further flag reads.
    for (const mvdoublelist* list : {static_cast<const mvdoublelist*>(&c.scene.equations),
                                     static_cast<const mvdoublelist*>(&c.scene.objects),
                                     static_cast<const mvdoublelist*>(&c.scene.points)}) {
        ForEach<mvaxisobject>(*list, [&](mvaxisobject& object) {
            shown = shown || (object.GetFlags() & mvaxisobject::FLAG_HIDDEN) == 0;
        });
    }
    return When(shown);
}

int ConstantController(const mv3dcommandcontext& c) {
    // Collects into a temporary list just to learn whether it ends up empty; the list goes away
    // when the rule returns.
    mvconstantlist constants;
    c.scene.CollectConstants(&constants);
    return When(constants.GetInstance()->GetCount() > 0);
}

int LineStyle(const mv3dcommandcontext& c) {
    int withPointOptions = 0;
    int filled = 0;
    c.scene.CountSelectedStyles(&withPointOptions, &filled);
    // One count serves both kinds of command: the fill colour needs a filled object in the
    // selection, while each other command with this rule needs an object with point options.
    return When(c.command == CmFillColourId ? filled > 0 : withPointOptions > 0);
}

int TickedByView(const mv3dcommandcontext& c) {
    // Any command other than the two placement commands is taken to be the one that shows the key,
    // so a new command given this rule would tick with KEY_SHOWN.
    const int32_t flag = c.command == CmKeyBelowId   ? mvdirectx3dgraphaxis::KEY_BELOW
                         : c.command == CmKeyRightId ? mvdirectx3dgraphaxis::KEY_RIGHT
                                                     : mvdirectx3dgraphaxis::KEY_SHOWN;
    return Ticked((c.scene.viewFlags & flag) != 0);
}

int TickedBySnapStep(const mv3dcommandcontext& c) {
    const double step = c.command == CmGridSnapOnesId ? 1.0 : 0.1;
    const mv3dgridsnap& snap = c.scene.gridSnap;
    // All three axes must have the same step. With factors 1, 1 and 0.1 neither entry is ticked,
    // and a step of 0.5 on every axis ticks neither as well. The comparison is exact, so the
    // factors must be stored as these very values.
    return Ticked(snap.xFactor == step && snap.yFactor == step && snap.zFactor == step);
}

int TickedByGrid(const mv3dcommandcontext& c) {
    const uint32_t option = c.command == CmShowBoundingBoxId ? mvdirectx3dgrid::OPTION_BOUNDING_BOX
                                                             : mvdirectx3dgrid::OPTION_GRID;
    return Ticked((c.scene.grid.options & option) != 0);
}

// The background entry of the scheme whose background the page shows.
int TickedByBackground(const mv3dcommandcontext& c) {
    return Ticked(c.scene.ShowsSchemeBackground(mvdirectx3dgraphaxis::BackgroundSchemeOf(c.command)));
}

// Rules: editing the selection

int DeleteObjects(const mv3dcommandcontext& c) {
    if (c.P == 0 && c.O == 0) {
        return Disabled;
    }
    // One object alone, or points alone, get a caption of their own. A mixed selection or several
    // objects keep the command's general text.
    if (c.O == 1 && c.P == 0) {
        c.SetCaption(CaptionDeleteObject);
    } else if (c.O == 0) {
        c.SetCaption(c.P == 1 ? CaptionDeletePoint : CaptionDeletePoints);
    }
    return Enabled;
}

int EditObject(const mv3dcommandcontext& c) {
    if (c.P == 0 && c.O == 0) {
        return Disabled;
    }
    // Points win over objects: with a point and an equation selected, the caption is the one for
    // coordinates. An equation's caption needs a selection without points.
    if (c.P >= 1) {
        c.SetCaption(CaptionEditCoordinates);
    } else if (dynamic_cast<mv3dequation*>(c.object) != nullptr) {
        c.SetCaption(EditEquationCaption);
    }
    return Enabled;
}

// An expression animates through the equation that owns it.
int AnimateObject(const mv3dcommandcontext& c) {
    // The current point is asked first, but one that cannot animate does not settle the matter:
    // the current object may still enable the command.
    if (c.point != nullptr && (c.point->GetFlags() & mvaxisobject::FLAG_ANIMATABLE) != 0) {
        return Enabled;
    }
    if (c.object == nullptr) {
        return Disabled;
    }
    mv3daxisobject* target = c.object;
    // An expression without an owner stays its own target, so its own flag decides.
    if (auto* expression = dynamic_cast<mv3dexpression*>(c.object); expression && expression->owner) {
        target = expression->owner;
    }
    return When((target->GetFlags() & mvaxisobject::FLAG_ANIMATABLE) != 0);
}

int EnterCoordinates(const mv3dcommandcontext& c) {
    // Only the caption depends on the selection; the command itself is enabled in every case. The
    // tests run in order, so an object with the line flag is called a line whatever else it is,
    // and the general object caption is the last resort.
    if (c.O == 1 && c.object != nullptr) {
        if (IsLine(c.object)) {
            c.SetCaption(CaptionPointOnLine);
        } else if ((c.object->GetFlags() & mv3daxisobject::FLAG_PLANE) != 0) {
            c.SetCaption(CaptionPointOnPlane);
        } else if (dynamic_cast<mv3dequation*>(c.o[0]) != nullptr) {
            c.SetCaption(CaptionPointOnGraph);
        } else {
            c.SetCaption(CaptionPointOnObject);
        }
    }
    return Enabled;
}

int AttachToObject(const mv3dcommandcontext& c) {
    // Needs exactly one point and one object, and refuses an object of the shape kind. The null
    // test matters here because KindOf gives -1 for null, which would pass the != comparison.
    return When(c.P == 1 && c.O == 1 && c.object != nullptr && KindOf(c.object) != mv3dcursor::KIND_SHAPE);
}

int SelectAllPoints(const mv3dcommandcontext& c) {
    bool shown = false;
    ForEach<mv3dcursor>(c.scene.points, [&](mv3dcursor& each) {
        shown = shown || (each.GetFlags() & mvaxisobject::FLAG_HIDDEN) == 0;
    });
    return When(shown);
}

int AnySelection(const mv3dcommandcontext& c) {
    return When(c.P >= 1 || c.O >= 1);
}

int HideOrUnhide(const mv3dcommandcontext& c) {
    const bool hide = c.command == CmHideObjectsId;
    bool fits = false;
    for (const std::vector<mv3daxisobject*>* list : {&c.points, &c.o}) {
        for (mv3daxisobject* each : *list) {
            // An entry fits when its hidden state differs from the one the command would give it:
            // a visible entry fits hiding, a hidden one fits unhiding. One such entry is enough,
            // so a mixed selection enables both commands.
            fits = fits || ((each->GetFlags() & mvaxisobject::FLAG_HIDDEN) != 0) != hide;
        }
    }
    // The caption follows the counts alone and is set even when the command ends up disabled.
    // Points together with objects, or several objects, keep the command's own text.
    if (c.O == 1 && c.P == 0) {
        c.SetCaption(hide ? CaptionHideObject : CaptionUnhideObject);
    } else if (c.O == 0 && c.P >= 2) {
        c.SetCaption(hide ? CaptionHidePoints : CaptionUnhidePoints);
    } else if (c.O == 0 && c.P == 1) {
        c.SetCaption(hide ? CaptionHidePoint : CaptionUnhidePoint);
    }
    return When(fits);
}

int UnhideAll(const mv3dcommandcontext& c) {
    return When(c.scene.points.AnyShown(false) || c.scene.objects.AnyShown(false) ||
                c.scene.equations.AnyShown(false));
}

int GroupToShape(const mv3dcommandcontext& c) {
    if (c.P < 2 || c.O != 0) {
        return Disabled;
    }
    auto* group = dynamic_cast<mv3dgroupobject*>(c.scene.GetGroupOfSelectedPoints());
    // Points already grouped in filled mode cannot be grouped again, except when exactly three are
    // selected. Four points of a filled group give Disabled; three give Enabled, as do points with
    // no group, where the cast yields null.
    return When(!(group != nullptr && group->GetRenderMode() == mv3dgroupobject::MODE_FILLED && c.P != 3));
}

int UngroupShape(const mv3dcommandcontext& c) {
    return When(c.O == 1 && HasType(c.object, ShapeTypeId));
}

int CoordinateBox(const mv3dcommandcontext& c) {
    if (c.point == nullptr) {
        return Disabled;
    }
    // The same command adds and removes the box, so the caption changes when the current point
    // already has one.
    if ((c.point->state & mv3dcursor::STATE_COORDINATE_BOX) != 0) {
        c.SetCaption(CaptionRemoveCoordinateBox);
    }
    return Enabled;
}

// Rules: objects from points

int OnePointAlone(const mv3dcommandcontext& c) {
    return When(c.P == 1 && c.O == 0);
}

int TwoPointsAlone(const mv3dcommandcontext& c) {
    return When(c.P == 2 && c.O == 0);
}

int ThreePointsAlone(const mv3dcommandcontext& c) {
    return When(c.P == 3 && c.O == 0);
}

int Tangent(const mv3dcommandcontext& c) {
    // The point must lie on a curve: its parent's kind is tested, and a point without a parent
    // gives -1 and so Disabled.
    return When(c.P == 1 && c.O == 0 && KindOf(ParentOf(c.point)) == mv3dcursor::KIND_CURVE);
}

int Mean(const mv3dcommandcontext& c) {
    // The caption depends on P alone, so two points with an object selected show the midpoint text
    // although the command is disabled.
    if (c.P == 2) {
        c.SetCaption(CaptionMidPoint);
    }
    return When(c.P >= 2 && c.O == 0);
}

int CircleRadius(const mv3dcommandcontext& c) {
    // The count is tested before points[0] is read, which would be out of range with no point
    // selected.
    if (c.P != 1 || c.O > 1 || dynamic_cast<mv3dcursor*>(c.points[0]) == nullptr) {
        return Disabled;
    }
    // There are two ways in. A selected vector object gives the centre and radius caption at once.
    // Otherwise the point itself must lie on a plane, and this second test also applies when the
    // one selected object is not a vector.
    if (c.O == 1 && IsVectorObject(c.object)) {
        c.SetCaption(CaptionCircleCentreRadius);
        return Enabled;
    }
    return When(IsPlane(ParentOf(c.points[0])));
}

int CircleOnPlane(const mv3dcommandcontext& c) {
    if (c.P != 2 || c.O != 0) {
        return Disabled;
    }
    mv3daxisobject* parent = ParentOf(c.points[0]);
    // Both points must have the same parent, and it must be a plane. The null test keeps two free
    // points, whose parents would compare equal as null, from passing.
    return When(parent != nullptr && parent == ParentOf(c.points[1]) && IsPlane(parent));
}

int VelocityVector(const mv3dcommandcontext& c) {
    return When(c.P == 1 && c.O == 0 && HasType(ParentOf(c.point), ParametricCurveTypeId));
}

int Sphere(const mv3dcommandcontext& c) {
    // One, two or four points fit; three do not, nor does any number together with an object.
    return When(c.O == 0 && (c.P == 1 || c.P == 2 || c.P == 4));
}

// Rules: vectors, lines and planes

int PointAndVector(const mv3dcommandcontext& c) {
    return When(c.P == 1 && c.O == 1 && IsVector(c.object));
}

int AddVectors(const mv3dcommandcontext& c) {
    // Checks just the first two entries of the selection, so with three or more the later ones do
    // not affect the answer. TwoVectorsAndPoint asks for exactly two instead.
    return When(c.P == 1 && c.O >= 2 && FirstAreVectors(c, 2));
}

int TwoVectorsAndPoint(const mv3dcommandcontext& c) {
    return When(c.P == 1 && c.O == 2 && FirstAreVectors(c, 2));
}

int ScalarProduct(const mv3dcommandcontext& c) {
    return When(c.advanced && c.P == 0 && c.O == 2 && FirstAreVectors(c, 2));
}

int AngleBetween(const mv3dcommandcontext& c) {
    // The order of the two does not matter, since each may be a line or a vector.
    const auto lineOrVector = [](const mv3daxisobject* each) { return IsLine(each) || IsVector(each); };
    if (c.P != 0 || c.O != 2 || !lineOrVector(c.o[0]) || !lineOrVector(c.o[1])) {
        return Disabled;
    }
    // An entry with both flags counts as a vector. Two vectors and a vector with a line get their
    // own captions; two plain lines keep the command's text.
    const int vectors = (IsVector(c.o[0]) ? 1 : 0) + (IsVector(c.o[1]) ? 1 : 0);
    if (vectors > 0) {
        c.SetCaption(vectors == 2 ? CaptionAngleVectors : CaptionAngleVectorLine);
    }
    return Enabled;
}

// The target is the selected object, else the selected point's parent.
int NormalsAndTangentPlane(const mv3dcommandcontext& c) {
    if (c.P != 1 || c.O > 1) {
        return Disabled;
    }
    // A selected object replaces the parent completely: if it is unsuitable, the point's parent is
    // not tried. The back() calls are in range because P is 1, and O is 1 where c.o is read.
    mv3daxisobject* target = c.O == 1 ? c.o.back() : ParentOf(c.points.back());
    if (target == nullptr || target->GetTypeId() == PlainPointTypeId || IsLine(target)) {
        return Disabled;
    }
    const int kind = KindOf(target);
    // The normal plane needs a curve, while the other commands with this rule need kind 0, 1 or 7.
    return When(c.command == CmNormalPlaneId ? kind == mv3dcursor::KIND_CURVE
                                             : kind == 0 || kind == 1 || kind == 7);
}

int PlanePointAndLine(const mv3dcommandcontext& c) {
    if (c.P != 1 || c.O > 1 || c.point == nullptr) {
        return Disabled;
    }
    // With a line selected, the point must not be attached to that same line. With no object, the
    // point's parent takes the place of the line and the caption changes to the perpendicular
    // plane, even if the parent then proves not to be a line.
    if (c.O == 1) {
        return When(c.object != ParentOf(c.point) && IsLine(c.object));
    }
    c.SetCaption(CaptionPerpendicularPlane);
    return When(IsLine(ParentOf(c.point)));
}

int TwoPlainLines(const mv3dcommandcontext& c) {
    // Vectors are excluded by name because an object can carry the line flag and the vector flag
    // together. The test on O comes before the indexing, which relies on it.
    return When(c.P == 0 && c.O == 2 && IsLine(c.o[0]) && IsLine(c.o[1]) && !IsVector(c.o[0]) &&
                !IsVector(c.o[1]));
}

int ThreePlanes(const mv3dcommandcontext& c) {
    return When(c.P == 0 && c.O == 3 && IsPlane(c.o[0]) && IsPlane(c.o[1]) && IsPlane(c.o[2]));
}

int PointAndLine(const mv3dcommandcontext& c) {
    return When(c.P == 1 && c.O == 1 && IsLine(c.object));
}

int PointAndPlane(const mv3dcommandcontext& c) {
    return When(c.P == 1 && c.O == 1 && IsPlane(c.object));
}

int LineAndPlane(const mv3dcommandcontext& c) {
    // The two may be selected in either order, so both arrangements are tried.
    return When(c.P == 0 && c.O == 2 &&
                ((IsLine(c.o[0]) && IsPlane(c.o[1])) || (IsPlane(c.o[0]) && IsLine(c.o[1]))));
}

int TwoPlanes(const mv3dcommandcontext& c) {
    return When(c.P == 0 && c.O == 2 && IsPlane(c.o[0]) && IsPlane(c.o[1]));
}

int PlanePointAndVectors(const mv3dcommandcontext& c) {
    return When(c.P == 1 && c.O == 2 && c.point != nullptr && IsVectorObject(c.o[0]) &&
                IsVectorObject(c.o[1]));
}

// Rules: solids, areas and transformations

int Cylinder(const mv3dcommandcontext& c) {
    // Three selections fit: two points alone; a straight line with at most one point; or a circle
    // with no point. A circle with one point is left to Cone, so the two commands do not compete
    // for that selection.
    return When((c.P == 2 && c.O == 0) || (c.P <= 1 && c.O == 1 && IsStraightLine3d(c.object)) ||
                (c.P == 0 && c.O == 1 && HasType(c.object, CircleTypeId)));
}

int Cone(const mv3dcommandcontext& c) {
    return When(c.P == 1 && c.O == 1 && HasType(c.object, CircleTypeId));
}

int Parallelepiped(const mv3dcommandcontext& c) {
    // Needs one point and exactly three vector objects. Entry makes each read valid whatever O is.
    return When(c.P == 1 && c.O == 3 && IsVectorObject(c.Entry(0)) && IsVectorObject(c.Entry(1)) &&
                IsVectorObject(c.Entry(2)));
}

int FindArea(const mv3dcommandcontext& c) {
    return When(c.advanced && c.scene.CanFindArea());
}

// An area alone, or an area and a straight line (the area looked for at
// the cursor first).
int FindVolume(const mv3dcommandcontext& c) {
    const auto isArea = [](const mv3daxisobject* each) { return HasType(each, AreaTypeId); };
    if (!c.advanced || (c.O != 1 && c.O != 2)) {
        return Disabled;
    }
    if (c.O == 1) {
        // Reached with O equal to 1, so back() is the only entry.
        return When(isArea(c.o.back()));
    }
    mv3daxisobject* atCursor = c.o.back();
    mv3daxisobject* other = c.o[0];
    // Tried both ways round, so it does not matter which of the two was selected first. Two areas
    // or two lines fail.
    return When((isArea(atCursor) && IsStraightLine3d(other)) ||
                (isArea(other) && IsStraightLine3d(atCursor)));
}

int Enlargement(const mv3dcommandcontext& c) {
    return When(FitsTransformation(c, EnlargementTypeId, -1));
}

int MatrixTransformation(const mv3dcommandcontext& c) {
    return When(FitsTransformation(c, MatrixTypeId, -1));
}

int Rotation(const mv3dcommandcontext& c) {
    // The variant is the distance from the first rotation command: 0 for the X axis, 1 for the
    // command with the next id. The ids must therefore stay consecutive and in the order of the
    // variants. Reflection counts from its own first command in the same way.
    return When(FitsTransformation(c, RotationTypeId, c.command - CmRotationAboutXAxisId));
}

int Reflection(const mv3dcommandcontext& c) {
    return When(FitsTransformation(c, ReflectionTypeId, c.command - CmReflectionInXEquals0Id));
}

} // namespace mv3drules

namespace {

bool IsAdvanced() {
    // Without an application object the level counts as not advanced, so the rules that need it
    // answer Disabled.
    const TMVantaApp* application = TMVantaApp::GetApplicationObject();
    return application != nullptr && application->Preferences.ComplexityMode == 1;
}

} // namespace

int mvdirectx3dgraphaxis::GetCommandState(mv3drule rule, int commandId, mvstring* caption) {
    *caption = mvstring::LoadLanguageText(commandId + CaptionOffset);
    // The caption is loaded before this test, so even a command that is refused here has its text.
    if (TMVantaApp::GetApplicationObject() == nullptr || rule == nullptr) {
        return STATE_DISABLED;
    }
    mv3dcommandcontext context(*this, commandId, caption);
    // Points and objects are gathered separately, and the equations are appended after the
    // objects, so back() gives an equation whenever one is selected. The counts are taken only
    // after that; O therefore includes the equations.
    context.points = Selected(points);
    context.o = Selected(objects);
    for (mv3daxisobject* equation : Selected(equations)) {
        context.o.push_back(equation);
    }
    context.P = context.points.size();
    context.O = context.o.size();
    // The current point and object come from the page's own functions rather than from the vectors
    // above, which is why the rules check them for null on their own.
    context.point = GetSelectedPoint();
    context.object = GetSelectedObject();
    context.advanced = IsAdvanced();
    return rule(context);
}
