// Which page commands apply to the selection of a 2D graph page, whether
// they show checked, and their captions: the page's rows ask
// IsCommandAvailable for every road (menus, toolbars, the context menu,
// keys). Each command's row of the page's
// command table (TMVantaMDIGraphChild) names one of the rules below and
// hands it in; without one a command is never available. The rules read
// a summary of the selection: P selected points, O selected objects, the
// current point and object, and the level (Standard or Advanced).
#include <algorithm>
#include <iterator>
#include <vector>

#include "app/TMVantaApp.h"
#include "core/mvaxisobject.h"
#include "core/mvcommandids.h"
#include "core/mvpoint.h"
#include "core/mvtypeids.h"
#include "curves2d/mvparametricexpression.h"
#include "expressions/mvconstantlist.h"
#include "platform/win/resource.h"
#include "platform/win/winclipboard.h"
#include "scenes2d/mvgraphaxis.h"
#include "scenes2d/mvgraphaxisinput.h"
#include "scenes2d/mvgraphaxisrules.h"
#include "scenes2d/mvgraphaxisservices.h"
#include "scenes2d/mvgraphaxiswalk.h"

// What every rule reads.
struct mvgraphcommandcontext {
    // Only the scene is bound here; IsCommandAvailable fills in the other fields before it calls a
    // rule. The context holds a reference and raw pointers, so it must not outlive that call.
    explicit mvgraphcommandcontext(mvgraphaxis& page) : scene(page) {}
    mvgraphaxis& scene;
    std::vector<mvaxisobject*> points;
    std::vector<mvaxisobject*> objects;
    // P and O must equal the sizes of points and objects: the rules test the counts and then index
    // the lists without a further check.
    size_t P = 0;
    size_t O = 0;
    // Non-null whenever P is at least 1, because IsCommandAvailable falls back to the first listed
    // point. Rules dereference it on the strength of P alone, and object likewise on O.
    mvaxisobject* point = nullptr;  // the current selected point
    mvaxisobject* object = nullptr; // the current selected object
    int selectedType = -1;
    // True when the ComplexityMode preference is 1; any other value counts as Standard.
    bool advanced = false;
};

namespace {

// A command's caption is its id + this in the string table.
constexpr int CaptionOffset = 10000;

// Captions that replace a command's own with the selection.
enum : int {
    EDIT_DATA_SET_CAPTION = 12206,        // "&Edit Data Set..."
    DELETE_DATA_SET_CAPTION = 12207,      // "&Delete Data Set"
    EDIT_COORDINATES_CAPTION = 14000,     // "&Edit Co-ordinates..."
    EDIT_SHAPE_CAPTION = 14001,           // "&Edit Shape..."
    ANIMATE_SHAPE_CAPTION = 14002,        // "&Animate Shape..."
    DELETE_OBJECT_CAPTION = 14003,        // "&Delete Object"
    DELETE_SHAPE_CAPTION = 14004,         // "&Delete Shape"
    DELETE_POINTS_CAPTION = 14005,        // "&Delete Points"
    DELETE_POINT_CAPTION = 14006,         // "&Delete Point"
    POINT_ON_LINE_CAPTION = 14007,        // "Enter &Point On Line..."
    POINT_ON_CURVE_CAPTION = 14008,       // "Enter &Point On Curve..."
    ANGLE_VECTORS_CAPTION = 14010,        // "Angle between Vectors..."
    ANGLE_VECTOR_LINE_CAPTION = 14011,    // "Angle between Vector and Line..."
    CIRCLE_CENTRE_RADIUS_CAPTION = 14012, // "Circle (centre and radius)"
    CIRCLE_TWO_POINTS_CAPTION = 14013,    // "Circle (2 pts)"
    TRACE_POINT_CAPTION = 14014,          // "&Trace Point"
    EXTEND_SHAPE_CAPTION = 14015,         // "E&xtend Shape"
    QUADRATIC_GRADIENT_CAPTION = 14016,   // "Quadratic (2 pts + gradient)..."
    CUBIC_GRADIENT_CAPTION = 14017,       // "Cubic (3 pts + gradient)..."
    NEXT_ROOT_CAPTION = 14018,            // "Move to next f(x)=0"
    NEXT_STATIONARY_CAPTION = 14019,      // "Move to next f'(x)=0"
    NEXT_INTERSECTION_CAPTION = 14020,    // "Move to next Intersection"
    SOLVE_INTERSECTION_CAPTION = 14021,   // "Solve Intersection"
    EDIT_EQUATION_CAPTION = 14022,        // "&Edit Equation..."
    LINE_OF_BEST_FIT_CAPTION = 14023,     // "Line of Best Fit"
    // The hide captions come in pairs with Unhide at the next id, so the constants step by two.
    // HideOrUnhide adds 1 to reach the second, and a new pair must keep both ids together.
    HIDE_OBJECT_CAPTION = 14026,          // "Hide Object", then "Unhide Object"
    HIDE_SHAPE_CAPTION = 14028,           // "Hide Shape", then "Unhide Shape"
    HIDE_DATA_SET_CAPTION = 14030,        // "Hide Data Set", then "Unhide Data Set"
    HIDE_POINTS_CAPTION = 14032,          // "Hide Points", then "Unhide Points"
    HIDE_POINT_CAPTION = 14034,           // "Hide Point", then "Unhide Point"
};

constexpr int Unavailable = mvgraphaxis::COMMAND_UNAVAILABLE;
constexpr int Available = mvgraphaxis::COMMAND_AVAILABLE;
constexpr int Checked = mvgraphaxis::COMMAND_CHECKED;

// Gives just two of the three states; a rule that can show a check mark returns Checked itself.
int When(bool condition) {
    return condition ? Available : Unavailable;
}

// Replaces the caption that IsCommandAvailable loaded beforehand. A rule that doesn't call this
// leaves the command's own caption in place.
void SetCaption(mvstring& caption, int stringId) {
    caption.LoadString(stringId, GetLanguageModule());
}

// Looks at the first parent only. Null covers both a null object and one without parents, and
// KindOf and TypeOf accept that null, so the calls can be nested without a test.
mvaxisobject* ParentOf(const mvaxisobject* object) {
    return object != nullptr && object->GetParentCount() > 0 ? object->GetParent(0) : nullptr;
}

int KindOf(const mvaxisobject* object) {
    return object != nullptr ? object->GetCurveKind() : -1;
}

int TypeOf(const mvaxisobject* object) {
    return object != nullptr ? object->GetTypeId() : -1;
}

// The centre and radius are needed just to make the call; the answer is whether GetCircle returns
// nonzero. Null is accepted and counts as not circular.
bool IsCircular(mvaxisobject* object) {
    mvpoint centre;
    double radius = 0.0;
    return object != nullptr && object->GetCircle(&centre, &radius) != 0;
}

// Unlike IsCircular this dereferences at once, so the caller must already know there is an object.
// The locus rules do, through PointLocusOn's test of O.
bool IsSegment(mvaxisobject* object) {
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
    return object->GetSegment(&x1, &y1, &x2, &y2) != 0;
}

bool IsShape(const mvaxisobject* object) {
    return object != nullptr && IsSceneShape(*object);
}

bool IsDataSet(const mvaxisobject* object) {
    return TypeOf(object) == TYPE_DATA_SET_GROUP;
}

// A point is a vertex when GetPointShape finds a shape for it. The point must not be null. The
// plain signature lets the standard algorithms below take the function directly as their
// predicate.
bool IsVertex(const mvaxisobject* point) {
    return GetPointShape(*point) != nullptr;
}

// Curve kinds 4 (implicit), 5 (constructed points) and 6 (θ lines) take
// no tables, points or evolutes.
bool HasValueKind(const mvaxisobject* object) {
    // A null object has kind -1, which is none of the three refused kinds and so would pass.
    // Callers therefore test O == 1 before relying on the answer.
    const int kind = KindOf(object);
    return kind != mvaxisobject::CURVE_IMPLICIT && kind != mvaxisobject::CURVE_CONSTRUCTED_POINT &&
           kind != mvaxisobject::CURVE_THETA;
}

// One curve selected alone, with values along it (tables, asymptotes...).
bool OneValueCurve(const mvgraphcommandcontext& c) {
    // The test > 99 admits type ids from 100 up, the same bound that Evolute writes as >= 100.
    return c.P == 0 && c.O == 1 && c.selectedType > 99 && HasValueKind(c.object);
}

// The points alone, or with one data set (means, fits, regressions).
bool PointsWithOptionalDataSet(const mvgraphcommandcontext& c) {
    // Three points pass alone or with a data set; three points with a line, or with two data sets,
    // do not.
    return c.P >= 3 && (c.O == 0 || (c.O == 1 && IsDataSet(c.object)));
}

// An empty list passes, as std::all_of is true for no elements, so callers also check O.
bool AllObjects(const mvgraphcommandcontext& c, bool (*test)(const mvaxisobject&)) {
    return std::all_of(c.objects.begin(), c.objects.end(), [test](mvaxisobject* o) { return test(*o); });
}

bool HasConstants(mvaxisobject& object) {
    mvconstantlist constants;
    object.GetConstants(constants);
    return MemberCount(constants) > 0;
}

} // namespace

// Rules

namespace mvgraphrules {

// Points take precedence over objects. If the current point's shape is selected too, the command
// edits the shape; otherwise it edits the point's co-ordinates. With no points, the type of the
// selected object decides.
int EditObject(const mvgraphcommandcontext& c, mvstring& caption) {
    if (c.P >= 1) {
        mvaxisobject* shape = GetPointShape(*c.point);
        const bool shapeChosen = shape != nullptr && IsInList(c.scene.selectedObjects, shape);
        // A constructed point can't have its co-ordinates edited, but that refusal applies only
        // when its shape isn't selected, since the shape is then what gets edited.
        if (!shapeChosen && KindOf(ParentOf(c.point)) == mvaxisobject::CURVE_CONSTRUCTED_POINT) {
            return Unavailable;
        }
        // For a vertex of a selected data set shapeChosen is true and the data set caption is
        // used. For a vertex whose shape isn't selected it is false, and the caption speaks of
        // co-ordinates.
        SetCaption(caption, !shapeChosen       ? EDIT_COORDINATES_CAPTION
                            : IsDataSet(shape) ? EDIT_DATA_SET_CAPTION
                                               : EDIT_SHAPE_CAPTION);
        return Available;
    }
    if (c.O == 0) {
        return Unavailable;
    }
    // Branch types are accepted before the range test below, so they need not lie inside that
    // range.
    if (IsBranchType(c.selectedType)) {
        SetCaption(caption, EDIT_EQUATION_CAPTION);
        return Available;
    }
    // Both ends of the range are included, and the command keeps its own caption.
    return When(c.selectedType >= TYPE_FIRST_EDITED_OBJECT && c.selectedType <= TYPE_LAST_EDITED_OBJECT);
}

int AnySelection(const mvgraphcommandcontext& c, mvstring&) {
    return When(c.P >= 1 || c.O >= 1);
}

// Without points, one object is enough if the scene agrees. With points, at least two are needed
// and the current one must be a vertex, so a single selected point is refused whatever else is
// selected.
int AnimateObject(const mvgraphcommandcontext& c, mvstring& caption) {
    if (c.P == 0) {
        return When(c.O >= 1 && c.scene.CanAnimateSelection());
    }
    if (c.P >= 2 && IsVertex(c.point) && c.scene.CanAnimateSelection()) {
        SetCaption(caption, ANIMATE_SHAPE_CAPTION);
        return Available;
    }
    return Unavailable;
}

// Selected text boxes and pictures are deleted too.
int DeleteObjects(const mvgraphcommandcontext& c, mvstring& caption) {
    // Text boxes and pictures are consulted only when no point or object is selected, and the
    // caption then stays the command's own.
    if (c.P == 0 && c.O == 0) {
        return When(MemberCount(c.scene.selectedTextBoxes) > 0 || MemberCount(c.scene.selectedImages) > 0);
    }
    // Shapes are tested first because their caption applies whatever P is. One object that is no
    // shape needs P == 0 for its caption. Mixed selections, such as two objects, or a curve with a
    // point, match no branch and keep the general caption.
    if (c.O == 1 && IsShape(c.object)) {
        SetCaption(caption, IsDataSet(c.object) ? DELETE_DATA_SET_CAPTION : DELETE_SHAPE_CAPTION);
    } else if (c.O == 1 && c.P == 0) {
        SetCaption(caption, DELETE_OBJECT_CAPTION);
    } else if (c.O == 0) {
        SetCaption(caption, c.P == 1 ? DELETE_POINT_CAPTION : DELETE_POINTS_CAPTION);
    }
    return Available;
}

// Hide (shown = true) and Unhide (false): the second caption of each pair
// is the Unhide one.
int HideOrUnhide(const mvgraphcommandcontext& c, mvstring& caption, bool shown) {
    // One member in the wanted state is enough, so a selection that mixes shown and hidden members
    // makes both Hide and Unhide available.
    if (!c.scene.selectedPoints.AnyShown(shown) && !c.scene.selectedObjects.AnyShown(shown)) {
        return Unavailable;
    }
    // Zero means that no special caption fits, as with two objects, and the command's own is kept.
    int pair = 0;
    if (c.O == 0) {
        pair = c.P == 1 ? HIDE_POINT_CAPTION : HIDE_POINTS_CAPTION;
    } else if (c.O == 1 && IsShape(c.object)) {
        pair = IsDataSet(c.object) ? HIDE_DATA_SET_CAPTION : HIDE_SHAPE_CAPTION;
    } else if (c.O == 1 && c.P == 0) {
        pair = HIDE_OBJECT_CAPTION;
    }
    if (pair != 0) {
        // Unhiding one point alone gives pair 14034 and loads 14035; hiding it loads 14034.
        SetCaption(caption, pair + (shown ? 0 : 1));
    }
    return Available;
}

int HideObjects(const mvgraphcommandcontext& c, mvstring& caption) {
    return HideOrUnhide(c, caption, true);
}

int UnhideObjects(const mvgraphcommandcontext& c, mvstring& caption) {
    return HideOrUnhide(c, caption, false);
}

// Searches the scene's full lists, not the selection, so it can apply when nothing is selected.
int UnhideAll(const mvgraphcommandcontext& c, mvstring&) {
    return When(c.scene.points.AnyShown(false) || c.scene.objects.AnyShown(false) ||
                c.scene.equations.AnyShown(false));
}

// One point is enough, but a selected object of whatever type rules the command out.
int ConvertToDataSet(const mvgraphcommandcontext& c, mvstring&) {
    return When(c.P >= 1 && c.O == 0);
}

int RevertToPoints(const mvgraphcommandcontext& c, mvstring&) {
    // With no points selected std::all_of is true, so the data set alone qualifies. One selected
    // point that is no vertex refuses it.
    return When(c.O == 1 && IsDataSet(c.object) && std::all_of(c.points.begin(), c.points.end(), IsVertex));
}

int AddToDataSet(const mvgraphcommandcontext& c, mvstring&) {
    // At least one point must be no shape's vertex. With two vertices and one free point the
    // command applies; with the vertices alone there is nothing to add.
    return When(c.P >= 1 && c.O == 1 && IsDataSet(c.object) &&
                std::any_of(c.points.begin(), c.points.end(), [](mvaxisobject* p) { return !IsVertex(p); }));
}

// Available with every selection; the selection changes just the caption.
int EnterCoordinates(const mvgraphcommandcontext& c, mvstring& caption) {
    if (c.P == 0 && c.O == 1 && HasValueKind(c.object)) {
        // The straight line flag is tested before the type, so a line whose type id is above 99
        // still gets the line caption.
        if ((c.object->GetFlags() & mvaxisobject::FLAG_STRAIGHT_LINE) != 0) {
            SetCaption(caption, POINT_ON_LINE_CAPTION);
        } else if (c.selectedType > 99) {
            SetCaption(caption, POINT_ON_CURVE_CAPTION);
        }
    }
    return Available;
}

int AdvancedOnly(const mvgraphcommandcontext& c, mvstring&) {
    return When(c.advanced);
}

int AttachToObject(const mvgraphcommandcontext& c, mvstring&) {
    // Refused if the point already leads to the object. The question is asked in that direction
    // only.
    return When(c.P == 1 && c.O == 1 && KindOf(c.object) != mvaxisobject::CURVE_THETA &&
                !c.point->LeadsTo(*c.object));
}

int SelectAllPoints(const mvgraphcommandcontext& c, mvstring&) {
    return When(c.scene.points.AnyShown(true));
}

// Commands without a condition still have to name this rule, because IsCommandAvailable treats a
// null rule as unavailable.
int Always(const mvgraphcommandcontext&, mvstring&) {
    return Available;
}

// Something to select: a shown equation, object or point, a text box or a
// picture.
int SelectAll(const mvgraphcommandcontext& c, mvstring&) {
    mvgraphaxis& scene = c.scene;
    return When(scene.equations.AnyShown(true) || scene.objects.AnyShown(true) ||
                scene.points.AnyShown(true) || MemberCount(scene.textBoxes) > 0 ||
                MemberCount(scene.images) > 0);
}

int GroupToShape(const mvgraphcommandcontext& c, mvstring& caption) {
    if (c.P < 2 || c.O != 0) {
        return Unavailable;
    }
    // Two vertices plus one free point read as extending a shape. With three free points, or three
    // vertices, the ordinary caption stays.
    if (c.P == 3 && std::count_if(c.points.begin(), c.points.end(), IsVertex) == 2) {
        SetCaption(caption, EXTEND_SHAPE_CAPTION);
    }
    return Available;
}

int UngroupShape(const mvgraphcommandcontext& c, mvstring&) {
    // Tests the exact type id, so a data set doesn't qualify here; RevertToPoints handles that.
    // Selected points make no difference.
    return When(c.O == 1 && TypeOf(c.object) == TYPE_SHAPE);
}

int PasteImage(const mvgraphcommandcontext&, mvstring&) {
    // Depends on the clipboard and not on the selection, so the answer can change while the page
    // stays the same. One of the three formats is enough.
    return When(IsClipboardFormatAvailable(CF_DIB) || IsClipboardFormatAvailable(CF_BITMAP) ||
                IsClipboardFormatAvailable(CF_ENHMETAFILE));
}

int TracePoints(const mvgraphcommandcontext& c, mvstring& caption) {
    // CanTrace is asked with 0 for adding a trace and with 1 in RemoveTrace. It is called only
    // once the counts fit.
    if (c.P < 1 || c.O != 0 || c.scene.CanTrace(0) == 0) {
        return Unavailable;
    }
    if (c.P == 1) {
        SetCaption(caption, TRACE_POINT_CAPTION);
    }
    return Available;
}

int RemoveTrace(const mvgraphcommandcontext& c, mvstring&) {
    return When(c.P >= 1 && c.O == 0 && c.scene.CanTrace(1) != 0);
}

int OneObjectAlone(const mvgraphcommandcontext& c, mvstring&) {
    return When(c.P == 0 && c.O == 1);
}

int TableOfValues(const mvgraphcommandcontext& c, mvstring&) {
    // A flagged vector can pass OneValueCurve, so it has to be excluded separately.
    return When(OneValueCurve(c) && !IsFlaggedVector(c.object));
}

int Tangent(const mvgraphcommandcontext& c, mvstring&) {
    return When(c.scene.CanDrawTangent());
}

int OnePointAlone(const mvgraphcommandcontext& c, mvstring&) {
    return When(c.P == 1 && c.O == 0);
}

int PointAndVector(const mvgraphcommandcontext& c, mvstring&) {
    return When(c.P == 1 && c.O == 1 && IsFlaggedVector(c.object));
}

// Gives IsSceneVector a plain function of the type that AllObjects takes.
bool IsVectorObject(const mvaxisobject& object) {
    return IsSceneVector(object);
}

int AddVectors(const mvgraphcommandcontext& c, mvstring&) {
    // Two vectors with a point enable both this and SubtractVectors; three vectors enable only
    // this one. The count test also keeps an empty list from passing AllObjects.
    return When(c.P == 1 && c.O >= 2 && AllObjects(c, IsVectorObject));
}

int SubtractVectors(const mvgraphcommandcontext& c, mvstring&) {
    return When(c.P == 1 && c.O == 2 && AllObjects(c, IsVectorObject));
}

int VelocityVector(const mvgraphcommandcontext& c, mvstring&) {
    // A point without a parent gives null, and dynamic_cast of null is null, so a free point is
    // refused without a separate test.
    return When(c.P == 1 && c.O == 0 && dynamic_cast<mvparametricexpression*>(ParentOf(c.point)) != nullptr);
}

int ScalarProduct(const mvgraphcommandcontext& c, mvstring&) {
    return When(c.advanced && c.P == 0 && c.O == 2 && IsFlaggedVector(c.objects[0]) &&
                IsFlaggedVector(c.objects[1]));
}

// Takes two objects, each a flagged vector or a straight line. The number of vectors picks the
// caption: 2 for two vectors, 1 for a vector and a line, and 0 keeps the command's own.
int AngleBetween(const mvgraphcommandcontext& c, mvstring& caption) {
    if (c.P != 0 || c.O != 2) {
        return Unavailable;
    }
    int vectors = 0;
    for (mvaxisobject* object : c.objects) {
        if (!IsFlaggedVector(object) && !IsStraightLine(object)) {
            return Unavailable;
        }
        // The vector test decides the count, so an object that is both straight and a flagged
        // vector counts as a vector.
        vectors += IsFlaggedVector(object) ? 1 : 0;
    }
    if (vectors > 0) {
        SetCaption(caption, vectors == 2 ? ANGLE_VECTORS_CAPTION : ANGLE_VECTOR_LINE_CAPTION);
    }
    return Available;
}

int PointAndLine(const mvgraphcommandcontext& c, mvstring&) {
    return When(c.P == 1 && c.O == 1 && IsStraightLine(c.object));
}

int TwoPoints(const mvgraphcommandcontext& c, mvstring&) {
    return When(c.P == 2 && c.O == 0);
}

int MidPointOnCurve(const mvgraphcommandcontext& c, mvstring&) {
    // The null test matters: two free points both have a null parent and would otherwise compare
    // equal, as if they lay on one curve.
    return When(c.P == 2 && c.O == 0 && ParentOf(c.points[0]) != nullptr &&
                ParentOf(c.points[0]) == ParentOf(c.points[1]));
}

int PointsForFit(const mvgraphcommandcontext& c, mvstring&) {
    return When(PointsWithOptionalDataSet(c));
}

// A curve through n points, or n - 1 points and a gradient (Advanced).
int CurveThroughPoints(const mvgraphcommandcontext& c, mvstring& caption, size_t n, int gradientCaption) {
    if (c.O != 0) {
        return Unavailable;
    }
    // For a quadratic n is 3: two points pass in Advanced with the gradient caption, three pass in
    // both levels with the plain one, and two in Standard are refused. n must be at least 1, as n
    // - 1 is unsigned.
    if (c.P == n - 1 && c.advanced) {
        SetCaption(caption, gradientCaption);
        return Available;
    }
    return When(c.P == n);
}

int Quadratic(const mvgraphcommandcontext& c, mvstring& caption) {
    return CurveThroughPoints(c, caption, 3, QUADRATIC_GRADIENT_CAPTION);
}

int Cubic(const mvgraphcommandcontext& c, mvstring& caption) {
    return CurveThroughPoints(c, caption, 4, CUBIC_GRADIENT_CAPTION);
}

int ThreePoints(const mvgraphcommandcontext& c, mvstring&) {
    return When(c.P == 3 && c.O == 0);
}

int FivePoints(const mvgraphcommandcontext& c, mvstring&) {
    return When(c.P == 5 && c.O == 0);
}

int Angle(const mvgraphcommandcontext& c, mvstring&) {
    // Two ways in: three points, or two straight lines with no point. AngleBetween accepts two
    // lines as well, but also vectors.
    return When((c.P == 3 && c.O == 0) ||
                (c.P == 0 && c.O == 2 && IsStraightLine(c.objects[0]) && IsStraightLine(c.objects[1])));
}

// Each accepted selection supplies a radius differently: a single point leaves the caption alone,
// a point with a line made from two points names centre and radius, and two points name
// themselves.
int CircleRadius(const mvgraphcommandcontext& c, mvstring& caption) {
    if (c.P == 1 && c.O == 0) {
        return Available;
    }
    // Compares the exact type id, so other straight lines don't qualify.
    if (c.P == 1 && c.O == 1 && c.selectedType == TYPE_LINE_FROM_TWO_POINTS) {
        SetCaption(caption, CIRCLE_CENTRE_RADIUS_CAPTION);
        return Available;
    }
    if (c.P == 2 && c.O == 0) {
        SetCaption(caption, CIRCLE_TWO_POINTS_CAPTION);
        return Available;
    }
    return Unavailable;
}

int RegressionLine(const mvgraphcommandcontext& c, mvstring& caption) {
    // The caption depends on the level and on P alone; whether the command is available is settled
    // separately below.
    if (c.P >= 3 && !c.advanced) {
        SetCaption(caption, LINE_OF_BEST_FIT_CAPTION);
    }
    return When(PointsWithOptionalDataSet(c));
}

int AdvancedPointsForFit(const mvgraphcommandcontext& c, mvstring&) {
    return When(c.advanced && PointsWithOptionalDataSet(c));
}

// The points need a straight line to be measured against, either alone or together with a data
// set. The two objects may come in either order, so both arrangements are tested.
int Residuals(const mvgraphcommandcontext& c, mvstring&) {
    if (c.P < 2) {
        return Unavailable;
    }
    if (c.O == 1) {
        return When(IsStraightLine(c.objects[0]));
    }
    return When(c.O == 2 && ((IsStraightLine(c.objects[0]) && IsDataSet(c.objects[1])) ||
                             (IsDataSet(c.objects[0]) && IsStraightLine(c.objects[1]))));
}

int BestFitToData(const mvgraphcommandcontext& c, mvstring&) {
    if (c.P < 2 || c.O < 1 || c.O > 2) {
        return Unavailable;
    }
    // A data set among two objects is the second.
    const bool dataSetFirst = c.O == 2 && IsDataSet(c.objects[0]);
    // Picks the object that should be the curve: index 1 if the data set comes first, otherwise 0.
    mvaxisobject* curve = c.objects[dataSetFirst ? 1 : 0];
    // The other of two objects must be a data set. Two curves are refused here; two data sets get
    // past, but the curve is then a data set and fails the type test below.
    if (c.O == 2 && !IsDataSet(c.objects[dataSetFirst ? 0 : 1])) {
        return Unavailable;
    }
    // The fit needs constants in the equation to vary, so a branch such as y = x² with none is
    // refused. The type is checked first, so HasConstants runs only on a real object.
    return When(TypeOf(curve) == TYPE_Y_OF_X_BRANCH && HasConstants(*curve));
}

int Evolute(const mvgraphcommandcontext& c, mvstring&) {
    // Straight lines aren't excluded here, whereas Asymptote does exclude them.
    return When(c.advanced && c.P == 0 && c.O == 1 && c.selectedType >= 100 && HasValueKind(c.object) &&
                !IsFlaggedVector(c.object));
}

int Asymptote(const mvgraphcommandcontext& c, mvstring&) {
    return When(c.advanced && OneValueCurve(c) && !IsStraightLine(c.object));
}

int Inversion(const mvgraphcommandcontext& c, mvstring&) {
    // Accepts one point or many, but exactly one object, which must be circular.
    return When(c.P >= 1 && c.O == 1 && IsCircular(c.object));
}

int EquallySpacedPoints(const mvgraphcommandcontext& c, mvstring&) {
    return When(c.advanced && c.P == 2 && c.O == 0);
}

// f(x)=0 and f'(x)=0: a point on a curve of y, moved to the next solution,
// or a curve of y alone.
int SolveOnCurve(const mvgraphcommandcontext& c, mvstring& caption, int pointCaption, bool refuseLines) {
    // A lone point qualifies through its parent curve and gets the "next" caption. refuseLines
    // bears on the other form, a curve selected alone.
    if (c.P == 1 && c.O == 0 && KindOf(ParentOf(c.point)) == mvaxisobject::CURVE_Y_OF_X) {
        SetCaption(caption, pointCaption);
        return Available;
    }
    return When(c.P == 0 && c.O == 1 && KindOf(c.object) == mvaxisobject::CURVE_Y_OF_X &&
                !(refuseLines && IsStraightLine(c.object)));
}

int SolveRoot(const mvgraphcommandcontext& c, mvstring& caption) {
    return SolveOnCurve(c, caption, NEXT_ROOT_CAPTION, false);
}

int SolveStationary(const mvgraphcommandcontext& c, mvstring& caption) {
    // Refuses outright in Standard; otherwise passes refuseLines as true, so a straight line
    // selected alone is turned down, while SolveRoot allows it.
    return c.advanced ? SolveOnCurve(c, caption, NEXT_STATIONARY_CAPTION, true) : Unavailable;
}

// Two forms: a point on one curve of y with another curve selected, which moves the point to the
// next intersection, or two curves of y without points.
int SolveFOfXEqualsGOfX(const mvgraphcommandcontext& c, mvstring& caption) {
    const int curveOfY = mvaxisobject::CURVE_Y_OF_X;
    if (c.P == 1 && c.O == 1) {
        mvaxisobject* parent = ParentOf(c.point);
        // The selected curve must differ from the one the point is on, since a curve has no
        // separate intersections with itself.
        if (parent != nullptr && parent != c.object && KindOf(parent) == curveOfY &&
            KindOf(c.object) == curveOfY) {
            SetCaption(caption, NEXT_INTERSECTION_CAPTION);
            return Available;
        }
        return Unavailable;
    }
    if (c.P != 0 || c.O != 2) {
        return Unavailable;
    }
    for (mvaxisobject* object : c.objects) {
        // A circular object is refused even when its kind is a curve of y.
        if (KindOf(object) != curveOfY || IsCircular(object)) {
            return Unavailable;
        }
    }
    if (!c.advanced) {
        SetCaption(caption, SOLVE_INTERSECTION_CAPTION);
    }
    return Available;
}

int SolveIntersection(const mvgraphcommandcontext& c, mvstring&) {
    return When(c.scene.CanSolveIntersection());
}

int XEqualsGOfX(const mvgraphcommandcontext& c, mvstring&) {
    // FindYEqualsXLine returning -99 is read as no such line; other results count as found.
    return When(c.advanced && c.scene.FindYEqualsXLine() != -99);
}

int NewtonRaphson(const mvgraphcommandcontext& c, mvstring&) {
    // Narrower than SolveOnCurve: it compares the type id and not the curve kind, both for the
    // point's parent and for a curve selected alone.
    return When(c.advanced && ((c.P == 1 && c.O == 0 && TypeOf(ParentOf(c.point)) == TYPE_Y_OF_X_BRANCH) ||
                               (c.P == 0 && c.O == 1 && c.selectedType == TYPE_Y_OF_X_BRANCH)));
}

int Bisection(const mvgraphcommandcontext& c, mvstring&) {
    return When(c.advanced && c.scene.CanBisect());
}

int FindArea(const mvgraphcommandcontext& c, mvstring&) {
    return When(c.advanced && c.scene.CanFindAreaBetween());
}

int Maclaurin(const mvgraphcommandcontext& c, mvstring&) {
    return When(c.advanced && c.P == 0 && c.O == 1 && KindOf(c.object) == mvaxisobject::CURVE_Y_OF_X &&
                !IsFlaggedVector(c.object));
}

int XYAttributePlot(const mvgraphcommandcontext& c, mvstring&) {
    // A plot needs two attributes. One object must supply both, so it needs at least 2
    // measurements; two objects supply one each.
    if (c.O == 1) {
        return When(c.objects[0]->GetMeasurementCount() > 1);
    }
    return When(c.O == 2 && c.objects[0]->GetMeasurementCount() > 0 &&
                c.objects[1]->GetMeasurementCount() > 0);
}

// A locus is traced by a point that moves along an object: the point (the
// first selected, or the first that is no shape's vertex) must lie on one.
bool TracesAlong(const mvaxisobject* point) {
    return point != nullptr && IsPointOnObject(*point);
}

int LocusOfTwoPoints(const mvgraphcommandcontext& c, mvstring&) {
    // Only the first point is tested for lying on an object, so the order of the list matters: the
    // second point may be free.
    return When(c.P == 2 && TracesAlong(c.points[0]));
}

// The loci of a point on an object along the one selected object.
bool PointLocusOn(const mvgraphcommandcontext& c) {
    return c.P == 1 && c.O == 1 && TracesAlong(c.points[0]);
}

int LocusOnCircle(const mvgraphcommandcontext& c, mvstring&) {
    return When(PointLocusOn(c) && IsCircular(c.object));
}

int LocusOnLine(const mvgraphcommandcontext& c, mvstring&) {
    // This rule and the next two divide the cases: straight but no segment, straight segment, and
    // flagged vector. Vectors are excluded from the first two so that one selection doesn't enable
    // several of them.
    return When(PointLocusOn(c) && IsStraightLine(c.object) && !IsSegment(c.object) &&
                !IsFlaggedVector(c.object));
}

int LocusOnSegment(const mvgraphcommandcontext& c, mvstring&) {
    return When(PointLocusOn(c) && IsStraightLine(c.object) && IsSegment(c.object) &&
                !IsFlaggedVector(c.object));
}

int LocusOnVector(const mvgraphcommandcontext& c, mvstring&) {
    return When(PointLocusOn(c) && IsFlaggedVector(c.object));
}

int LocusOnShape(const mvgraphcommandcontext& c, mvstring&) {
    // Takes the first point that is no vertex as the tracing point. Searching an empty list just
    // returns end.
    const auto traced =
        std::find_if(c.points.begin(), c.points.end(), [](mvaxisobject* point) { return !IsVertex(point); });
    // The comparison with end must come before the dereference; it fails when every selected point
    // is a vertex.
    return When(c.P >= 1 && c.O == 1 && IsShape(c.object) && traced != c.points.end() &&
                TracesAlong(*traced));
}

// Transformations: the type id each command makes.
int Transform(const mvgraphcommandcontext& c, int typeId) {
    // The scene decides from the type id, so the rules below differ only in the id they pass.
    return When(c.scene.CanTransform(typeId));
}

int EqualAspect(const mvgraphcommandcontext& c, mvstring&) {
    // A toggle is offered whether on or off, so this and the option rules below never answer
    // Unavailable.
    return c.scene.squareLock != 0 ? Checked : Available;
}

int CheckedByOption(const mvgraphcommandcontext& c, int32_t bit) {
    return (c.scene.options & bit) != 0 ? Checked : Available;
}

int CheckedBySnapFactors(const mvgraphcommandcontext& c, double factor) {
    const mvgridsnap& snap = c.scene.gridSnap;
    // All three factors must match, so 1, 1 and 0.1 check neither snap command. The comparison is
    // exact: a factor set from the literal 0.1 matches, but one computed as 0.3 - 0.2 would not.
    return snap.xFactor == factor && snap.yFactor == factor && snap.rFactor == factor ? Checked : Available;
}

int LineStyle(const mvgraphcommandcontext& c, mvstring&) {
    int withPointStyle = 0;
    int withFill = 0;
    // The call fills both counts; this rule uses the first and FillColour the second.
    c.scene.CountSelectedStyles(withPointStyle, withFill);
    return When(withPointStyle > 0);
}

int FillColour(const mvgraphcommandcontext& c, mvstring&) {
    int withPointStyle = 0;
    int withFill = 0;
    c.scene.CountSelectedStyles(withPointStyle, withFill);
    return When(withFill > 0);
}

int SelectAllScribbles(const mvgraphcommandcontext& c, mvstring&) {
    bool found = false;
    ForEachMember<mvaxisobject>(c.scene.objects, [&](mvaxisobject& object) {
        // Once found is true the remaining members are passed over cheaply, since the walk itself
        // isn't stopped. A hidden scribble doesn't count.
        found = found ||
                (object.GetTypeId() == TYPE_SCRIBBLE && (object.GetFlags() & mvaxisobject::FLAG_HIDDEN) == 0);
    });
    return When(found);
}

// Transformations: by the type id each command makes.
int Rotation(const mvgraphcommandcontext& c, mvstring&) {
    return Transform(c, TYPE_ROTATION);
}

int Enlargement(const mvgraphcommandcontext& c, mvstring&) {
    return Transform(c, TYPE_ENLARGEMENT);
}

int Reflection(const mvgraphcommandcontext& c, mvstring&) {
    return Transform(c, TYPE_REFLECTION);
}

int Translation(const mvgraphcommandcontext& c, mvstring&) {
    return Transform(c, TYPE_TRANSLATION);
}

int ReflectionInAxis(const mvgraphcommandcontext& c, mvstring&) {
    return Transform(c, TYPE_REFLECTION_IN_AXIS);
}

int ShearOrStretch(const mvgraphcommandcontext& c, mvstring&) {
    return Transform(c, TYPE_SHEAR_OR_STRETCH);
}

int MatrixTransformation(const mvgraphcommandcontext& c, mvstring&) {
    // The only transformation here that is limited to Advanced.
    return c.advanced ? Transform(c, TYPE_MATRIX_TRANSFORMATION) : Unavailable;
}

int KeyBelow(const mvgraphcommandcontext& c, mvstring&) {
    return CheckedByOption(c, mvaxis::OPTION_KEY_BELOW);
}

int KeyRight(const mvgraphcommandcontext& c, mvstring&) {
    return CheckedByOption(c, mvaxis::OPTION_KEY_RIGHT);
}

int ShowKey(const mvgraphcommandcontext& c, mvstring&) {
    return CheckedByOption(c, mvaxis::OPTION_KEY);
}

int GridSnapOnes(const mvgraphcommandcontext& c, mvstring&) {
    return CheckedBySnapFactors(c, 1.0);
}

int GridSnapTenths(const mvgraphcommandcontext& c, mvstring&) {
    return CheckedBySnapFactors(c, 0.1);
}

} // namespace mvgraphrules

// Loads the command's caption, summarises the selection and lets the rule decide. The caption is
// set before the first return, so an unavailable command has one too.
int mvgraphaxis::IsCommandAvailable(mvgraphrule rule, int commandId, mvstring& caption) {
    // Starts from an empty string so that none of the caller's earlier text carries over.
    caption = mvstring();
    SetCaption(caption, commandId + CaptionOffset);
    const TMVantaApp* application = TMVantaApp::GetApplicationObject();
    // Tested before the context is built, because the level is read from the application and the
    // rule is called at the end.
    if (application == nullptr || rule == nullptr) {
        return Unavailable;
    }
    mvgraphcommandcontext context(*this);
    // The lists are copied once, so the counts, the lists and the fallbacks below agree with each
    // other during the rule.
    context.points = Members(selectedPoints);
    context.objects = Members(selectedObjects);
    context.P = context.points.size();
    context.O = context.objects.size();
    context.point = GetSelectedPoint();
    context.object = GetSelectedObject();
    // The scene may have no current point although points are selected; the first one stands in,
    // which keeps the promise that point is set whenever P is at least 1.
    if (context.point == nullptr && context.P > 0) {
        context.point = context.points.front();
    }
    if (context.object == nullptr && context.O > 0) {
        context.object = context.objects.front();
    }
    context.selectedType = GetSelectedTypeId(-1);
    context.advanced = application->Preferences.ComplexityMode == 1;
    return rule(context, caption);
}
