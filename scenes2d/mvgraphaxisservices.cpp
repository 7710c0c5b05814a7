// The scene's services from later subsystems. Points (mvcursor and the
// derived points, intersection points among them), shapes (mvgroupobject),
// text boxes (mvtextbox and its dependent kinds) and pictures
// (mvimageobject) are here; vectors and their end points, data sets
// (mvdatasetgroupobject), fits and equation solvers are here too.
#include "scenes2d/mvgraphaxisservices.h"

#include <algorithm>
#include <vector>

#include "core/mvvalidatedpairedvalues.h"
#include "expressions/mvequationsolverobject.h"
#include "objects2d/calculus/mvbestfitpolynomialobject.h"
#include "objects2d/calculus/mvdependentmathstextbox.h"
#include "objects2d/calculus/mvtextbox.h"
#include "objects2d/constructions/mvcursor.h"
#include "objects2d/constructions/mvgroupobject.h"
#include "objects2d/constructions/mvimageobject.h"
#include "objects2d/constructions/mvintersectioncursor.h"
#include "objects2d/constructions/mvvectorcursor.h"
#include "objects2d/constructions/mvvectorobject.h"
#include "platform/owl/TDC.h"
#include "scenes2d/mvgraphaxis.h"
#include "statistics/data/mvdatasetgroupobject.h"

namespace {

// Gives null for any object that is not a point. The setters below therefore do nothing for such
// an object, and the getters return a fixed default, so callers may pass any scene object without
// testing it first.
mvcursor* AsPoint(mvaxisobject& object) {
    return dynamic_cast<mvcursor*>(&object);
}

const mvcursor* AsPoint(const mvaxisobject& object) {
    return dynamic_cast<const mvcursor*>(&object);
}

mvgroupobject* AsShape(mvaxisobject& object) {
    return dynamic_cast<mvgroupobject*>(&object);
}

// The scene's point list: every point class, made by the type id stored
// with it (a plain point without one), bound to the scene's points and
// grid snap once read.
mvobject* MakeScenePoint(mvgraphaxis& scene, int32_t typeId) {
    // Id 0 stands for a record without a type id and is treated like the plain point's own id;
    // other ids go through the object factory.
    if (typeId == 0 || typeId == mvcursor::TypeId) {
        return new mvcursor(&scene.points);
    }
    mvaxisobject* made = mvaxisobject::CreateObjectOfType(typeId);
    auto* point = made != nullptr ? AsPoint(*made) : nullptr;
    // Covers two failures at once: the factory made nothing, or it made an object that is not a
    // point. Deleting null is harmless, and in the second case this function still owns the
    // object, so it must be freed before returning null.
    if (point == nullptr) {
        delete made;
        return nullptr;
    }
    // Only the point list is set here; the grid snap follows from BindPointMember once the record
    // has been read.
    point->SetPointList(&scene.points);
    return point;
}

bool IsPointMember(const mvobject& object) {
    return dynamic_cast<const mvcursor*>(&object) != nullptr;
}

// The cast goes only as far as mvaxisobject because BindScenePoint makes the point test itself and
// ignores anything else. It sets the point list again, which also covers a point that did not get
// it from MakeScenePoint.
void BindPointMember(mvgraphaxis& scene, mvobject& member) {
    if (auto* point = dynamic_cast<mvaxisobject*>(&member)) {
        BindScenePoint(scene, *point);
    }
}

// The constant exists for its initialiser: SetMemberClass runs while this file's statics are
// initialised and registers the make, test and bind functions, in that order. Nothing here reads
// the returned value, hence maybe_unused.
[[maybe_unused]] const mvgraphaxis::TMemberClass replacedPointClass =
    mvgraphaxis::SetMemberClass(mvgraphaxis::POINT_MEMBERS, {MakeScenePoint, IsPointMember, BindPointMember});

mvtextbox* AsTextBox(mvaxisobject& object) {
    return dynamic_cast<mvtextbox*>(&object);
}

// A plain box to read into; the scene makes a dependent kind by the class
// its record names.
mvobject* MakeSceneTextBox(mvgraphaxis&, int32_t) {
    return new mvtextbox(streamableInit);
}

bool IsTextBoxMember(const mvobject& object) {
    return dynamic_cast<const mvtextbox*>(&object) != nullptr;
}

// A box read keeps its anchor: the context has no device, so the box only
// takes the grid and lays itself out when it is next painted.
void BindTextBoxMember(mvgraphaxis& scene, mvobject& member) {
    if (auto* box = dynamic_cast<mvtextbox*>(&member)) {
        TDC noDevice(nullptr);
        box->Attach(noDevice, &scene.grid);
    }
}

[[maybe_unused]] const mvgraphaxis::TMemberClass replacedTextBoxClass = mvgraphaxis::SetMemberClass(
    mvgraphaxis::TEXTBOX_MEMBERS, {MakeSceneTextBox, IsTextBoxMember, BindTextBoxMember});

// A picture without one, for its record to fill; the scene gives it the
// grid once read.
mvobject* MakeSceneImage(mvgraphaxis&, int32_t) {
    return new mvimageobject();
}

bool IsImageMember(const mvobject& object) {
    return dynamic_cast<const mvimageobject*>(&object) != nullptr;
}

[[maybe_unused]] const mvgraphaxis::TMemberClass replacedImageClass =
    mvgraphaxis::SetMemberClass(mvgraphaxis::IMAGE_MEMBERS, {MakeSceneImage, IsImageMember, nullptr});

} // namespace

// Points

mvaxisobject* NewScenePoint(mvgraphaxis& scene) {
    // The point receives pointers to the scene's own list and snap settings, not copies. It is not
    // added to the list here, so the caller must place it or delete it.
    auto* point = new mvcursor(&scene.points);
    point->SetGridSnap(&scene.gridSnap);
    return point;
}

mvaxisobject* NewIntersectionPoint(mvgraphaxis& scene, int kind) {
    auto* point = new mvintersectioncursor(&scene.points);
    point->SetGridSnap(&scene.gridSnap);
    point->SetIntersectionKind(kind);
    return point;
}

// Zero has two meanings: the parents do not meet near (x, y), or the object is not an intersection
// point at all.
int SolveIntersectionNear(mvaxisobject& point, double x, double y, double tolerance) {
    auto* intersection = dynamic_cast<mvintersectioncursor*>(&point);
    return intersection != nullptr ? intersection->SolveNear(x, y, tolerance) : 0;
}

// This is more than a class test, since a fixed point gives false. State 5 (free 1 + marker 4) has
// bit 8 clear and passes; state 13 (5 + fixed 8) does not.
bool IsScenePoint(const mvaxisobject& object) {
    const mvcursor* point = AsPoint(object);
    return point != nullptr && (point->GetState() & mvcursor::STATE_FIXED) == 0;
}

void SetPointState(mvaxisobject& point, int state) {
    if (mvcursor* cursor = AsPoint(point)) {
        cursor->SetState(state);
    }
}

int GetPointState(const mvaxisobject& point) {
    const mvcursor* cursor = AsPoint(point);
    // An object that is not a point reports free and marker, 1 | 4 = 5. IsPointOnObject relies on
    // the free bit in this default to answer false for such objects.
    return cursor != nullptr ? cursor->GetState() : mvcursor::STATE_FREE | mvcursor::STATE_MARKER;
}

bool IsPointOnObject(const mvaxisobject& point) {
    // The parent count is tested before GetParent(0), so the first parent is asked for only when
    // there is one; it may still be null, which also counts as not on an object.
    return (GetPointState(point) & mvcursor::STATE_FREE) == 0 && point.GetParentCount() > 0 &&
           point.GetParent(0) != nullptr;
}

int GetPointHighlight(const mvaxisobject& point) {
    const mvcursor* cursor = AsPoint(point);
    return cursor != nullptr ? cursor->GetDisplayFlags() : 0;
}

void SetPointHighlight(mvaxisobject& point, int highlight) {
    if (mvcursor* cursor = AsPoint(point)) {
        cursor->SetDisplayFlags(highlight);
    }
}

// The scene's hold word is the point's snapping flag.
void SetPointHold(mvaxisobject& point, int hold) {
    if (mvcursor* cursor = AsPoint(point)) {
        cursor->SetSnapping(hold);
    }
}

void BindScenePoint(mvgraphaxis& scene, mvaxisobject& point) {
    if (mvcursor* cursor = AsPoint(point)) {
        cursor->SetPointList(&scene.points);
        cursor->SetGridSnap(&scene.gridSnap);
    }
}

void MovePointTo(mvaxisobject& point, TDC& dc, double x, double y, int flags) {
    if (mvcursor* cursor = AsPoint(point)) {
        cursor->MoveTo(&dc, x, y, flags);
    }
}

void ShowPoint(mvaxisobject& point, TDC& dc, bool shown, bool draw) {
    mvcursor* cursor = AsPoint(point);
    if (cursor != nullptr && shown) {
        cursor->Show(dc, draw);
    } else if (cursor != nullptr) {
        // The null test is repeated so that an object that is not a point is neither shown nor
        // hidden, whatever the value of shown.
        cursor->Hide(dc, draw);
    }
}

// Shapes

bool IsSceneShape(const mvaxisobject& object) {
    return dynamic_cast<const mvgroupobject*>(&object) != nullptr;
}

mvaxisobject* GetPointShape(const mvaxisobject& point) {
    const mvcursor* cursor = AsPoint(point);
    return cursor != nullptr ? cursor->GetOwningShape() : nullptr;
}

int GetShapeStyle(const mvaxisobject& shape) {
    const auto* group = dynamic_cast<const mvgroupobject*>(&shape);
    return group != nullptr ? group->GetStyle() : 0;
}

void CollectShapeVertices(mvaxisobject& shape, mvdoublelist& list, bool remove) {
    if (mvgroupobject* group = AsShape(shape)) {
        group->CollectVertices(&list, remove);
    }
}

bool HitTestShapeEdge(mvaxisobject& shape, const TPoint& point) {
    mvgroupobject* group = AsShape(shape);
    return group != nullptr && group->HitTestEdge(point) != 0;
}

void InsertShapeVertex(mvaxisobject& shape, mvaxisobject& vertex) {
    mvgroupobject* group = AsShape(shape);
    mvcursor* point = AsPoint(vertex);
    if (group != nullptr && point != nullptr) {
        // The -1 names no vertex index, leaving the shape to choose the place from the point's
        // position; AddPointToDataSet passes an explicit index instead.
        group->InsertVertex(point, -1, false);
    }
}

// Data sets

mvaxisobject* NewDataSet(mvgraphaxis&, const mvstring& name) {
    // The set has only its name at this stage. The caller still has to give it its axis, colour
    // and values, as CreateDataSetFromCurve does, before appending it to the objects.
    auto* dataSet = new mvdatasetgroupobject();
    dataSet->name = name;
    return dataSet;
}

bool AddPointToDataSet(mvaxisobject& dataSet, mvaxisobject& point) {
    auto* data = dynamic_cast<mvdatasetgroupobject*>(&dataSet);
    mvcursor* vertex = AsPoint(point);
    if (data == nullptr || vertex == nullptr) {
        return false;
    }
    // The index is that of the present last vertex: with four vertices it is 3. An empty set would
    // give -1, which std::max raises to 0.
    data->InsertVertex(vertex, std::max(data->GetVertices().GetInstance()->GetCount() - 1, 0), true);
    // Success is judged by the outcome: the point must now name this data set as its owning shape.
    // A point that still belongs to another shape, or to none, gives false.
    return vertex->GetOwningShape() == data;
}

void SetDataSetPairs(mvaxisobject& dataSet, mvdoublelist& pairs) {
    auto* data = dynamic_cast<mvdatasetgroupobject*>(&dataSet);
    if (data == nullptr) {
        return;
    }
    // The values and their codes are copied out, so the caller keeps its list and may destroy it
    // afterwards. Entries of another class are skipped without notice, so the set can end up with
    // fewer pairs than the list has nodes; an empty list still reaches SetPairs, as an empty
    // vector.
    std::vector<mvdatapair> values;
    for (const mvdoublelistnode* node = pairs.GetInstance()->GetHead(); node != nullptr; node = node->next) {
        if (const auto* pair = dynamic_cast<const mvvalidatedpairedvalues*>(node->object)) {
            values.push_back({pair->first, pair->second, pair->firstCode, pair->secondCode});
        }
    }
    data->SetPairs(values);
    data->SetJoined(true);
}

void ApplyDataSetToAxes(mvgraphaxis& scene, mvaxisobject& dataSet) {
    const auto* data = dynamic_cast<const mvdatasetgroupobject*>(&dataSet);
    if (data == nullptr) {
        return;
    }
    // The two label flags and autoscale are independent of one another; a label whose flag is
    // clear stays as it was.
    if ((data->headerFlags & mvdatasetgroupobject::HEADER_X_AS_AXIS_LABEL) != 0) {
        scene.grid.xLabel = data->xName;
    }
    if ((data->headerFlags & mvdatasetgroupobject::HEADER_Y_AS_AXIS_LABEL) != 0) {
        scene.grid.yLabel = data->yName;
    }
    if (data->autoscale) {
        // The square lock is released before the fit, so ZoomToFit runs with it off; it is not
        // restored afterwards.
        scene.SetSquareLock(0);
        scene.ZoomToFit();
    }
}

// Vectors

bool IsStraightLine(mvaxisobject* object) {
    // GetStraightLine needs somewhere to write, but only its return value matters here; the two
    // numbers are discarded.
    double gradient = 0.0;
    double intercept = 0.0;
    return object != nullptr && object->GetStraightLine(&gradient, &intercept) != 0;
}

bool IsFlaggedVector(const mvaxisobject* object) {
    return object != nullptr && (object->GetFlags() & SCENE_FLAG_VECTOR) != 0;
}

bool IsSceneVector(const mvaxisobject& object) {
    // Goes by class, whereas IsFlaggedVector goes by the flag, so an object can pass one and fail
    // the other. GetVectorComponents also goes by class: after a flag test alone its result must
    // still be checked, as x and y are left untouched when it returns false.
    return dynamic_cast<const mvvectorobject*>(&object) != nullptr;
}

bool GetVectorComponents(mvaxisobject& vector, double& x, double& y) {
    const auto* components = dynamic_cast<const mvvectorobject*>(&vector);
    if (components == nullptr) {
        return false;
    }
    x = components->GetX();
    y = components->GetY();
    return true;
}

// Constructions from the selection

mvaxisobject* NewVectorEndPoint(mvgraphaxis& scene) {
    auto* tip = new mvvectorcursor(&scene.points);
    tip->SetGridSnap(&scene.gridSnap);
    return tip;
}

void SetFitDegree(mvaxisobject& fit, int degree) {
    if (auto* polynomial = dynamic_cast<mvbestfitpolynomialobject*>(&fit)) {
        polynomial->SetOrder(degree);
    }
}

void SetSolverMode(mvaxisobject& solver, int mode) {
    if (auto* equation = dynamic_cast<mvequationsolverobject*>(&solver)) {
        equation->SetSolverMode(mode);
    }
}

// Text boxes

bool IsTextBoxTracking(const mvaxisobject& textBox) {
    const auto* box = dynamic_cast<const mvtextbox*>(&textBox);
    return box != nullptr && box->IsOutlineTracking();
}

void RemeasureTextBox(mvaxisobject& textBox, TDC& dc) {
    if (mvtextbox* box = AsTextBox(textBox)) {
        // Layout comes first so that the leader line is updated for the box's new measurements.
        box->Layout(dc);
        box->UpdateLeaderLine();
    }
}

void PaintTextBox(mvaxisobject& textBox, TDC& dc, int mode) {
    if (mvtextbox* box = AsTextBox(textBox)) {
        box->Paint(dc, mode);
    }
}

// A box on a source shows its MathML; on a point it is anchored there.
mvaxisobject* NewSceneTextBox(mvgrid& grid, double x, double y, mvaxisobject* source, bool sourceIsPoint) {
    const mvpoint centre(x, y, 0.0);
    // Without a source, sourceIsPoint is ignored.
    if (source == nullptr) {
        auto* box = new mvtextbox(centre);
        box->SetAxis(&grid);
        return box;
    }
    auto* box = new mvdependentmathstextbox(centre);
    box->SetAxis(&grid);
    if (sourceIsPoint) {
        box->SetConstructionVariant(mvdependenttextbox::SOURCE_IS_POINT);
        box->SetAttachMode(mvdependenttextbox::ATTACH_TO_POINT);
    }
    // The link is made on both sides: the box records its source, and the source lists the box as
    // a dependant. Both must be in place before the name is prefixed and the box recalculated,
    // since those steps draw on the source.
    box->SetParent(source, 0);
    source->AddChild(box);
    box->PrefixSourceName();
    box->Recalculate();
    return box;
}

mvaxisobject* NewTextBoxFromDialog(mvgrid& grid, TWindow* parent, TDC& dc, mvaxisobject* source,
                                   bool sourceIsPoint) {
    // The centre is the mean of the view's limits: x from -2 to 6 gives 2.
    mvaxisobject* box = NewSceneTextBox(grid, (grid.xMin + grid.xMax) / 2.0, (grid.yMin + grid.yMax) / 2.0,
                                        source, sourceIsPoint);
    if (box == nullptr) {
        return nullptr;
    }
    SetUpTextBox(*box, dc);
    mvstring caption;
    // Any result other than 1 counts as Cancel, and the box must then be undone completely because
    // its source already lists it.
    if (box->Edit(parent, caption) != 1) {
        // A box that took parents is released once it has left them.
        box->AddReference();
        box->DetachFromParents(0, -1);
        // The extra reference taken above keeps the box alive while it leaves its parents. Giving
        // it back returns the count that remains: below 1 nobody else holds the box and it is
        // deleted here, otherwise the remaining holders keep it.
        if (box->ReleaseReference() < 1) {
            delete box;
        }
        return nullptr;
    }
    FinishTextBoxEdit(*box, dc);
    return box;
}

void SetUpTextBox(mvaxisobject& textBox, TDC& dc) {
    if (mvtextbox* box = AsTextBox(textBox)) {
        // Passes the box the grid it already has, so SetAxis must come before this call, as it
        // does in NewSceneTextBox.
        box->Attach(dc, box->GetGrid());
    }
}

void FinishTextBoxEdit(mvaxisobject& textBox, TDC& dc) {
    RemeasureTextBox(textBox, dc);
}

// Images

mvaxisobject* NewSceneImage(mvgraphaxis&, const mvstring& source, double x, double y, int flag) {
    constexpr int FromFile = -1;
    // Only the form without a flag is built; any other value gives null, which callers must
    // expect.
    if (flag != FromFile) {
        return nullptr;
    }
    return new mvimageobject(source, mvpoint(x, y, 0));
}

mvaxisobject* NewSceneImage(HBITMAP bitmap, double x, double y, bool ignoreAlpha) {
    return new mvimageobject(bitmap, mvpoint(x, y, 0), ignoreAlpha);
}

mvaxisobject* NewSceneImage(HENHMETAFILE metafile, double x, double y) {
    return new mvimageobject(metafile, mvpoint(x, y, 0));
}

void DrawSceneImage(mvaxisobject& image, TDC& dc, int mode, int drawMode) {
    if (auto* picture = dynamic_cast<mvimageobject*>(&image)) {
        // A picture ignores mode and drawMode; they matter only to other members of the image
        // list.
        picture->DrawImage(dc);
        return;
    }
    image.Draw(&dc, mode, drawMode);
}

// Object commands of the scene

int DeleteSceneObject(mvgraphaxis& scene, mvaxisobject& object, bool ask) {
    return scene.DeleteObject(&object, ask);
}

int EditSceneObject(mvgraphaxis& scene, TWindow* window, TDC& dc, mvaxisobject& object) {
    return scene.EditObject(window, dc, &object);
}

int AddSceneObjectFromSelection(mvgraphaxis& scene, TWindow* window, TDC& dc, int typeId, int variant) {
    return scene.AddObjectFromSelection(window, dc, typeId, variant);
}
