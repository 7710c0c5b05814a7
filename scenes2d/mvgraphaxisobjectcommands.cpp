// The 2D graph page's commands on selected objects: editing an object or
// its draw options, attaching a point, entering a point by its
// co-ordinates, deleting with every dependant (asking first when something
// depends on what goes), tracing points, and building and dissolving
// shapes, data sets and groups of equally spaced points. Every shape of
// vertex points is an mvgroupobject; the data set and the equally spaced
// group are made through the type-id factory, so those commands make
// nothing until their classes exist.
#include <algorithm>
#include <vector>

#include "core/mvaxisobject.h"
#include "core/mvobjecthold.h"
#include "core/mvtypeids.h"
#include "core/mvvalidatedpairedvalues.h"
#include "expressions/mvequation.h"
#include "expressions/mvexpression.h"
#include "objects2d/constructions/mvcursor.h"
#include "objects2d/constructions/mvgroupobject.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TWindow.h"
#include "platform/win/windialog.h"
#include "scenes2d/mvgraphaxis.h"
#include "scenes2d/mvgraphaxisinput.h"
#include "scenes2d/mvgraphaxisservices.h"
#include "scenes2d/mvgraphaxiswalk.h"
#include "scenes2d/mvscenes2dresults.h"

namespace {

// Strings of the language module.
enum : int {
    DEPENDANTS_QUESTION = 6005, // "One or more dependent objects will also be deleted..."
    WARNING_CAPTION = 6000,
    ERROR_CAPTION = 4000,
    PART_OF_OBJECT_MESSAGE = 65226, // "Cannot delete points that are part of an object"
    DATA_SET_NAME = 15080,          // "Data Set"
};

// Draw-option members: the line colour alone, with the fill colour, and
// with the drawing mode (a data set's points take its colour and mode).
constexpr int LineColour = mvaxisobjectdrawoptions::CHANGE_LINE_COLOUR;
constexpr int LineAndFillColour = LineColour | mvaxisobjectdrawoptions::CHANGE_FILL_COLOUR_1;
constexpr int LineColourRedrawn = 0x801;
// Recalculation flags after an edit.
constexpr int RecalculateAfterEdit = 32;
// Details of EditDrawOptionsOfSelection: the groups of the draw-options dialog.
constexpr int LineGroups = 3;
constexpr int FillGroups = 0x1c;
constexpr int PointGroups = 0x20;
// State of a point made by the co-ordinates command.
constexpr int StateOnObject = mvcursor::STATE_ON_OBJECT | mvcursor::STATE_MARKER;
constexpr int StateFree = mvcursor::STATE_FREE | mvcursor::STATE_MARKER;
constexpr int StateImageVertex = mvcursor::STATE_CONSTRUCTED;
constexpr int NewPointFlags = mvgraphaxis::NEW_POINT_SELECTED | mvgraphaxis::NEW_POINT_NOT_DRAWN;

const TColor VertexGrey = TColor::Gray;
const TColor ShapeBlue = TColor::LtBlue;

// Null both for a null object and for one of another class, so callers need only one test on the
// result.
mvcursor* AsPoint(mvaxisobject* object) {
    return dynamic_cast<mvcursor*>(object);
}

mvgroupobject* AsShape(mvaxisobject* object) {
    return dynamic_cast<mvgroupobject*>(object);
}

// Null in three cases: no point given, an object that is not an mvcursor, and a point without an
// owning shape.
mvgroupobject* ShapeOf(mvaxisobject* point) {
    mvcursor* cursor = AsPoint(point);
    return cursor != nullptr ? cursor->GetOwningShape() : nullptr;
}

int Ask(int textId, int captionId, UINT style) {
    const mvstring text = mvstring::LoadLanguageText(textId);
    const mvstring caption = mvstring::LoadLanguageText(captionId);
    return MessageBox(nullptr, text.GetText(), caption.GetText(), style);
}

bool DependantsQuestionAnsweredNo() {
    return Ask(DEPENDANTS_QUESTION, WARNING_CAPTION, MB_YESNO | MB_ICONQUESTION) == IDNO;
}

void ShowPartOfObjectMessage() {
    Ask(PART_OF_OBJECT_MESSAGE, ERROR_CAPTION, MB_OK | MB_ICONEXCLAMATION);
}

// Both colours are filled in, and the mask tells SetDrawOptions which to take: with LineColour the
// fill value set here is not asked for.
void SetColours(mvaxisobject& object, TColor colour, int mask) {
    mvaxisobjectdrawoptions options;
    options.lineColour = colour;
    options.fillColour1 = colour;
    object.SetDrawOptions(options, mask);
}

// A branch's dependants are its equation's.
int DependantCount(mvaxisobject& object) {
    auto* branch = dynamic_cast<mvexpression*>(&object);
    mvaxisobject& owner = branch != nullptr && branch->equation != nullptr ? *branch->equation : object;
    mvdoublelist dependants;
    // The list is local and only borrows what it collects; if it owned its members, counting
    // dependants would put them at risk when the list is destroyed on return.
    dependants.GetInstance()->SetOwnsObjects(false);
    owner.CollectDependents(dependants);
    return MemberCount(dependants);
}

bool HasTrace(const mvaxisobject& point) {
    bool traced = false;
    // The walk has no early exit, so once a locus is found the short-circuit merely skips the type
    // test for the remaining children.
    ForEachMember<mvaxisobject>(point.GetChildren(), [&](mvaxisobject& child) {
        traced = traced || child.GetTypeId() == TYPE_LOCUS;
    });
    return traced;
}

} // namespace

// Helpers of the scene

// A new shape joins the page selected, computed once.
void mvgraphaxis::AddSelectedShape(mvaxisobject* shape) {
    // Callers finish the shape's vertices, colours and axis first, because Recalculate here works
    // on the shape as it stands and the shape then joins the page's objects.
    shape->SetSelected(1);
    selectedObjects.GetInstance()->Append(shape);
    shape->Recalculate();
    objects.GetInstance()->Append(shape);
}

// Editing

int mvgraphaxis::EditObject(TWindow* window, TDC& dc, mvaxisobject* target) {
    if (target == nullptr) {
        // With no target given, the order of choice is the current text box, then the current
        // point, then the selected object. A cancelled text box edit returns 0 at once and does
        // not fall through to the others.
        if (auto* box = dynamic_cast<mvaxisobject*>(selectedTextBoxes.GetCurrent())) {
            mvstring caption;
            if (box->Edit(window, caption) != 1) {
                return 0;
            }
            RemeasureTextBox(*box, dc);
            return 1;
        }
        target = GetSelectedPoint();
        mvgroupobject* shape = target != nullptr ? ShapeOf(target) : nullptr;
        // When a vertex and its shape are both selected, the edit goes to the whole shape instead
        // of the single corner.
        if (shape != nullptr && IsInList(selectedObjects, shape)) {
            target = shape;
        }
        if (target == nullptr) {
            target = GetSelectedObject();
        }
    }
    if (target == nullptr) {
        return 0;
    }
    // A branch is not edited by itself: its equation takes its place, which also sends the edit
    // down the equation path below.
    if (auto* branch = dynamic_cast<mvexpression*>(target);
        branch != nullptr && branch->equation != nullptr) {
        target = branch->equation;
    }
    int result = 1;
    if (!IsEquationType(target->GetTypeId())) {
        mvstring caption;
        // Any result but 1 leaves before the rebuilding and recalculation below, so a cancelled
        // dialog triggers none of it.
        if (target->Edit(window, caption) != 1) {
            return 0;
        }
        if (IsSceneShape(*target)) {
            // The dialog has changed the shape's values, so its vertex points are made again from
            // them first; only then can shapes that depend on this one be refreshed. Axes are
            // adjusted last, and for a data set only.
            RebuildShapeVertices(dc, target, false);
            RefreshDependentShapes(dc, target, false);
            if (target->GetTypeId() == TYPE_DATA_SET_GROUP) {
                ApplyDataSetToAxes(*this, *target);
            }
        }
        if (target->GetTypeId() != TYPE_FREE_POINT) {
            target->Recalculate();
        }
        target->RecalculateDependents(&dc, RecalculateAfterEdit);
    } else {
        result = equations.EditEquation(window, dynamic_cast<mvequation*>(target));
        // Results below 1 are handed back unchanged, so the caller can tell a 0 from a negative
        // code. The object selection is cleared only after an accepted edit.
        if (result < 1) {
            return result;
        }
        selectedObjects.GetInstance()->RemoveAll(mvdoublelistinstance::DeleteUnreferenced);
    }
    UpdateStatusText();
    return result;
}

int mvgraphaxis::EditDrawOptionsOfSelection(TWindow* window, mvaxisobject* target) {
    const int pointCount = MemberCount(selectedPoints);
    const int objectCount = MemberCount(selectedObjects);
    // A lone selected point or object gets its own options dialog. In a mixed or multiple
    // selection, say two points and one object, target stays null and the shared dialog further
    // down is used.
    if (target == nullptr && pointCount == 1 && objectCount == 0) {
        target = GetSelectedPoint();
    } else if (target == nullptr && pointCount == 0 && objectCount == 1) {
        target = GetSelectedObject();
    }
    if (target != nullptr) {
        mvgroupobject* shape = ShapeOf(target);
        // When the single selected point was picked above, no object is selected beside it, so
        // this swap to the whole shape matters for a target passed in by the caller.
        if (shape != nullptr && IsInList(selectedObjects, shape)) {
            target = shape;
        }
        if (auto* branch = dynamic_cast<mvexpression*>(target);
            branch != nullptr && branch->equation != nullptr) {
            target = branch->equation;
        }
        mvstring caption;
        if (target->EditDrawOptions(window, caption) != 1) {
            return 0;
        }
        RefreshKey();
        return 1;
    }
    if (pointCount == 0 && objectCount == 0) {
        return 0;
    }
    int withPointStyle = 0;
    int withFill = 0;
    CountSelectedStyles(withPointStyle, withFill);
    // The three groups share no bits, so they can be combined freely. Selected points together
    // with line and fill styles give 3 | 0x1c | 0x20 = 0x3f; a selection with line styles alone
    // gives 3.
    const int groups = (withPointStyle >= 1 ? LineGroups : 0) | (withFill > 0 ? FillGroups : 0) |
                       (pointCount > 0 ? PointGroups : 0);
    mvaxisobjectdrawoptions options;
    // The dialog reports through mask which options to change, and ApplyToSelection gets the same
    // mask, so options left alone can keep their differing values across the selection.
    int mask = 0;
    if (options.Edit(window, mvstring(), groups, &mask) != 1) {
        return 0;
    }
    ApplyToSelection(options, mask);
    RefreshKey();
    return 1;
}

int mvgraphaxis::AttachToObject(TDC& dc) {
    mvaxisobject* object = GetSelectedObject();
    if (object == nullptr) {
        return 0;
    }
    const int result = MovePointToObject(dc, object, 0, MOVE_ONTO_OBJECT);
    // The status text is refreshed whatever the move returned; the caller learns of a failure from
    // the result only.
    UpdateStatusText();
    return result;
}

int mvgraphaxis::AddPoint(TWindow* window, TDC& dc, mvaxisobject* object, double x, double y) {
    if (object == nullptr) {
        object = GetSelectedObject();
    }
    mvaxisobject* point = nullptr;
    // A shape never takes the new point as a point on it. With a shape selected the point is made
    // free, as it is with nothing selected.
    if (object != nullptr && !IsSceneShape(*object)) {
        point = CreatePoint(dc, StateOnObject, object, x, y, NewPointFlags);
    }
    // Reached with no object, with a shape, or when the point could not be made on the object; in
    // each case a free point at the same co-ordinates is tried.
    if (point == nullptr) {
        point = CreatePoint(dc, StateFree, nullptr, x, y, NewPointFlags);
    }
    if (point == nullptr) {
        return 0;
    }
    mvstring caption;
    // The point exists before its dialog opens, since the dialog edits a real point. Cancelling
    // therefore has to take it off the page again, through DeleteObject, and not just drop a
    // pointer.
    if (point->Edit(window, caption) != 1) {
        DeleteObject(point, true);
        return 0;
    }
    // The hold is set first, so the new point already carries it when DropUnfixedPoints runs.
    SetPointHold(*point, 1);
    DropUnfixedPoints(dc);
    ApplySelection(window, dc);
    UpdateStatusText();
    return 1;
}

// Deleting

int mvgraphaxis::DeleteObject(mvaxisobject* target, bool ask) {
    // Casting a null target gives null, so the null test can wait until after this step. Deleting
    // one branch deletes the whole equation, so its branches are deselected first.
    if (auto* branch = dynamic_cast<mvexpression*>(target);
        branch != nullptr && branch->equation != nullptr) {
        target = branch->equation;
        DeselectBranches(*branch->equation);
    }
    if (target == nullptr) {
        return 0;
    }
    // The target is still used after a list has let go of it: it is taken out of the page's list
    // and then looked up in the selection. The hold covers that span, up to the end of the call.
    mvobjecthold hold(target);
    if (ask && DependantCount(*target) > 0 && DependantsQuestionAnsweredNo()) {
        return 0;
    }
    // The ask flag silences the message, not the refusal: a part of another object gives 0 either
    // way. This test and the question above come before the detaching, so a refused delete leaves
    // the parent links intact.
    if ((target->GetFlags() & SCENE_FLAG_PART_OF_OBJECT) != 0) {
        if (ask) {
            ShowPartOfObjectMessage();
        }
        return 0;
    }
    target->DetachFromParents(0, -1);
    const int type = target->GetTypeId();
    mvcursor* point = AsPoint(target);
    if (IsEquationType(type)) {
        // Dependants go before the target itself, and every list is passed because an equation's
        // dependants may be objects, points or text boxes, selected or not.
        target->RemoveDependents(&equations, &objects, &points, &textBoxes, &selectedObjects, &selectedPoints,
                                 &selectedTextBoxes);
        RemoveFromList(selectedObjects, target);
        // Not through RemoveEquation, which the page's list defers.
        RemoveFromList(equations, target);
        RefreshKey();
    } else if (point != nullptr && point->GetOwningShape() != nullptr) {
        mvgroupobject* shape = point->GetOwningShape();
        // A vertex whose shape is selected too is not taken out on its own, yet the call reports
        // 1. Its parent links have already been detached above.
        if (IsInList(selectedObjects, shape)) {
            return 1;
        }
        // Here the shape outlives its vertex, unlike the other cases, where everything that
        // depends on the target goes with it.
        point->RemoveDependentObjects(&equations, &objects, &points, &textBoxes, &selectedObjects,
                                      &selectedPoints, &selectedTextBoxes);
        shape->RemoveVertexFromAll(point);
        // RebuildShapeVertices links a vertex as the shape's parent or as its child, depending on
        // the shape's flags. Removing the link in both directions covers either arrangement.
        point->RemoveChild(shape);
        shape->RemoveChild(point);
        point->SetOwningShape(nullptr);
        // The recalculation calls need a device context and this method is given none, so one with
        // a null handle stands in; the refresh is told not to redraw.
        TDC scratch(static_cast<HDC>(nullptr));
        shape->RecalculateDependents(&scratch, 0);
        RefreshDependentShapes(scratch, shape, false);
        RemoveFromList(points, point);
        // Points without a shape land here, and so does any member of the points list that is not
        // an mvcursor.
        RemoveFromList(selectedPoints, point);
    } else if (point != nullptr || IsInList(points, target)) {
        target->RemoveDependents(&equations, &objects, &points, &textBoxes, &selectedObjects, &selectedPoints,
                                 &selectedTextBoxes);
        RemoveFromList(points, target);
        RemoveFromList(selectedPoints, target);
    } else {
        target->RemoveDependents(&equations, &objects, &points, &textBoxes, &selectedObjects, &selectedPoints,
                                 &selectedTextBoxes);
        RemoveFromList(objects, target);
        RemoveFromList(selectedObjects, target);
    }
    return 1;
}

int mvgraphaxis::DeleteSelection() {
    // The selections are copied because each deletion takes members out of the lists, which would
    // upset a walk over the lists themselves.
    const std::vector<mvaxisobject*> chosenObjects = Members(selectedObjects);
    const std::vector<mvaxisobject*> chosenPoints = Members(selectedPoints);
    bool warn = false;
    bool refuse = false;
    for (mvaxisobject* object : chosenObjects) {
        warn = warn || DependantCount(*object) > 0;
    }
    for (mvaxisobject* point : chosenPoints) {
        mvgroupobject* shape = ShapeOf(point);
        const bool shapeChosen = shape != nullptr && IsInList(selectedObjects, shape);
        const int dependants = DependantCount(*point);
        // A vertex deleted along with its shape may have one dependant without a warning, since
        // the shape itself can be that one; two or more raise the question. A vertex whose shape
        // is not selected does not raise it.
        warn = warn || (shape == nullptr && dependants > 0) || (shapeChosen && dependants > 1);
        refuse = refuse || ((point->GetFlags() & SCENE_FLAG_PART_OF_OBJECT) != 0 && !shapeChosen);
    }
    if (warn && DependantsQuestionAnsweredNo()) {
        // Nothing was deleted, so no undo step.
        return 0;
    }
    // The message does not end the command. The remaining selection is still deleted, and
    // DeleteObject returns 0 for the points that are parts of objects.
    if (refuse) {
        ShowPartOfObjectMessage();
    }
    // Deleting moves the lists' current positions, so both are noted here and put back after the
    // loops.
    const int objectCursor = selectedObjects.GetCurrentIndex();
    const int pointCursor = selectedPoints.GetCurrentIndex();
    for (mvaxisobject* object : chosenObjects) {
        // An earlier deletion may already have taken this object as a dependant. Looking the
        // pointer up in the live selection first keeps a vanished object from being used.
        if (IsInList(selectedObjects, object)) {
            DeleteObject(object, false);
        }
    }
    bool pointDeleted = false;
    for (mvaxisobject* point : chosenPoints) {
        if (IsInList(selectedPoints, point)) {
            // DeleteObject stands on the left of the || so that it runs for every point; with the
            // operands swapped, the first success would stop all later deletions.
            pointDeleted = DeleteObject(point, false) == 1 || pointDeleted;
        }
    }
    selectedObjects.GetInstance()->MoveTo(objectCursor);
    selectedPoints.GetInstance()->MoveTo(pointCursor);
    for (mvaxisobject* box : Members(selectedTextBoxes)) {
        // Text boxes do not go through DeleteObject. Only a dependent one has parents to be
        // detached from before it leaves the page's list.
        if (box->GetTypeId() == TYPE_DEPENDENT_TEXTBOX) {
            box->DetachFromParents(0, -1);
        }
        RemoveFromList(textBoxes, box);
    }
    selectedTextBoxes.GetInstance()->RemoveAll(mvdoublelistinstance::RemoveByFlag);
    for (mvaxisobject* image : Members(selectedImages)) {
        RemoveFromList(images, image);
    }
    selectedImages.GetInstance()->RemoveAll(mvdoublelistinstance::RemoveByFlag);
    // After a point has gone, the current member of the points list becomes the selected, active
    // point. It may already be selected, hence AppendOnce.
    if (pointDeleted && MemberCount(points) > 0) {
        if (auto* next = dynamic_cast<mvaxisobject*>(points.GetCurrent())) {
            next->SetSelected(1);
            SetPointHighlight(*next, GetPointHighlight(*next) | mvcursor::DISPLAY_ACTIVE);
            AppendOnce(selectedPoints, next);
            SetCurrentSelectedPoint(next);
        }
    }
    UpdateStatusText();
    return 1;
}

// Traces

int mvgraphaxis::SetTracePoints(TDC&, bool remove) {
    const int cursor = selectedPoints.GetCurrentIndex();
    int result = 1;
    for (mvaxisobject* point : Members(selectedPoints)) {
        // A failed or declined step for one point ends the command before the next point; traces
        // already added or removed stay as they are.
        if (result <= 0) {
            break;
        }
        if (remove) {
            // Works on a copy of the children, because deleting a trace detaches it from this
            // point and so changes the list being read.
            for (mvaxisobject* child : Members(point->GetChildren())) {
                if (child->GetTypeId() == TYPE_LOCUS) {
                    result = DeleteObject(child, true);
                }
            }
        } else if (!HasTrace(*point)) {
            // A point that already has a locus is skipped, so repeating the command does not stack
            // traces. The type-id factory may return null, which ends the command with 0.
            mvaxisobject* trace = mvaxisobject::CreateObjectOfType(TYPE_LOCUS);
            if (trace == nullptr) {
                result = 0;
                break;
            }
            // The link is made in both directions, and the axis set, before the first Recalculate,
            // which needs the point to trace and the grid.
            trace->SetParent(point, 0);
            point->AddChild(trace);
            trace->SetAxis(&grid);
            trace->Recalculate();
            objects.GetInstance()->Append(trace);
        }
    }
    selectedPoints.GetInstance()->MoveTo(cursor);
    return result;
}

// Shapes

int mvgraphaxis::AddShape(TWindow* window, TDC& dc) {
    auto* shape = new mvgroupobject();
    shape->SetAxis(&grid);
    mvstring caption;
    // Nothing on the page refers to the shape yet, so a cancelled dialog needs no more than a
    // delete. Afterwards the vertices are built from the values entered.
    if (shape->Edit(window, caption) != 1) {
        delete shape;
        return 0;
    }
    RebuildShapeVertices(dc, shape, false);
    SetColours(*shape, ShapeBlue, LineAndFillColour);
    AddSelectedShape(shape);
    UpdateStatusText();
    return 1;
}

int mvgraphaxis::GroupOrUngroupShape(TDC& dc, bool ungroup) {
    if (ungroup) {
        // The shape of the current point, or the shape selected alone.
        mvaxisobject* point = GetSelectedPoint();
        // The current point takes precedence: if it belongs to no shape the result is 0, even when
        // a shape is selected as well.
        mvgroupobject* shape = point != nullptr ? ShapeOf(point) : AsShape(GetSelectedObject());
        if (shape == nullptr) {
            return 0;
        }
        SetColours(*shape, VertexGrey, LineColour);
        // The vertices are put into the point selection while the shape still knows them, so that
        // they remain selected once it is dissolved.
        shape->CollectVertices(&selectedPoints, true);
        DeleteObject(shape, true);
        ApplySelection(nullptr, dc);
        return 1;
    }
    const std::vector<mvaxisobject*> chosen = Members(selectedPoints);
    // Three points may mean adding a corner instead of a new shape: with A and B vertices of one
    // shape and C loose, C is inserted at the edge between A and B. Any other mix of three goes on
    // to form a new shape.
    if (chosen.size() == 3) {
        std::vector<mvcursor*> vertices;
        mvcursor* loose = nullptr;
        for (mvaxisobject* point : chosen) {
            mvcursor* cursor = AsPoint(point);
            if (cursor != nullptr && cursor->GetOwningShape() != nullptr) {
                vertices.push_back(cursor);
            } else {
                loose = cursor;
            }
        }
        if (vertices.size() == 2 && loose != nullptr &&
            vertices[0]->GetOwningShape() == vertices[1]->GetOwningShape()) {
            mvgroupobject* shape = vertices[0]->GetOwningShape();
            const int edge = shape->FindEdgeIndex(vertices[0]->GetPoint(), vertices[1]->GetPoint());
            // The two vertices are not neighbours, so there is no edge to split; the command stops
            // here and does not make a new shape from the three points.
            if (edge < 0) {
                return 0;
            }
            shape->InsertVertex(loose, edge, true);
            shape->Recalculate();
            // The shape grew a vertex: a change to redraw and to undo.
            return 1;
        }
    }
    if (chosen.size() < 2) {
        return 0;
    }
    auto* shape = new mvgroupobject();
    int index = 0;
    for (mvaxisobject* point : chosen) {
        mvcursor* cursor = AsPoint(point);
        if (cursor == nullptr) {
            continue;
        }
        if (mvgroupobject* old = cursor->GetOwningShape()) {
            DeleteObject(old, true);
        }
        cursor->SetOwningShape(shape);
        cursor->AddChild(shape);
        // The index advances only for points actually used, so parent slots stay without gaps:
        // three points take 0, 1 and 2.
        shape->SetParent(cursor, index++);
    }
    shape->SetAxis(&grid);
    // Here the points come first and the values are read from them, so all parents must be linked
    // by now. AddShape goes the other way, from values to points.
    shape->RebuildVertexValues();
    SetColours(*shape, ShapeBlue, LineAndFillColour);
    AddSelectedShape(shape);
    return 1;
}

int mvgraphaxis::AddEquallySpacedPoints(TWindow* window, TDC& dc) {
    const std::vector<mvaxisobject*> chosen = Members(selectedPoints);
    if (chosen.size() != 2) {
        return 0;
    }
    mvaxisobject* made = mvaxisobject::CreateObjectOfType(TYPE_EQUALLY_SPACED_POINTS);
    // A null from the factory and an object that is not a shape both end here; deleting a null
    // pointer does nothing.
    mvgroupobject* group = AsShape(made);
    if (group == nullptr) {
        delete made;
        return 0;
    }
    // The two end points are parents only for the time of the dialog, in selection order. They are
    // not given the group as a child.
    group->SetParent(chosen[0], 0);
    group->SetParent(chosen[1], 1);
    group->SetAxis(&grid);
    mvstring caption;
    if (group->Edit(window, caption) != 1) {
        delete group;
        return 0;
    }
    // The link to the end points must go before they are deleted, or the group would keep parents
    // that no longer exist. Its own points are then made from its values.
    group->DetachFromParents(0, -1);
    for (mvaxisobject* end : chosen) {
        end->Draw(&dc, 0, 1);
        DeleteObject(end, true);
    }
    RebuildShapeVertices(dc, group, false);
    group->SetAxis(&grid);
    group->RebuildVertexValues();
    SetColours(*group, ShapeBlue, LineColour);
    AddSelectedShape(group);
    return 1;
}

// Data sets

int mvgraphaxis::ConvertToDataSet(TDC& dc) {
    const std::vector<mvaxisobject*> chosen = Members(selectedPoints);
    if (chosen.empty()) {
        return 0;
    }
    // Checked before the data set is made, so that a refusal leaves nothing.
    if (std::any_of(chosen.begin(), chosen.end(), [](mvaxisobject* p) { return ShapeOf(p) != nullptr; })) {
        return MV_POINT_IN_OTHER_DATA_SET;
    }
    mvgroupobject* dataSet =
        AsShape(NewDataSet(*this, objects.MakeUniqueName(mvstring::LoadLanguageText(DATA_SET_NAME))));
    if (dataSet == nullptr) {
        return 0;
    }
    dataSet->SetAxis(&grid);
    // The colour has to be set before the loop, because each point copies the data set's draw
    // options there.
    SetColours(*dataSet, GetNextDataSetColour(), LineColour);
    int index = 0;
    for (mvaxisobject* point : chosen) {
        mvcursor* cursor = AsPoint(point);
        if (cursor == nullptr) {
            continue;
        }
        cursor->SetOwningShape(dataSet);
        dataSet->SetParent(cursor, index++);
        cursor->AddChild(dataSet);
        // Drawn once with the old options and once more with the new, around the change of
        // options.
        cursor->Draw(&dc, 0, 1);
        cursor->SetDrawOptions(dataSet->GetDrawOptions(), LineColourRedrawn);
        cursor->Draw(&dc, 0, 1);
    }
    dataSet->RebuildVertexValues();
    AddSelectedShape(dataSet);
    UpdateStatusText();
    return 1;
}

int mvgraphaxis::AddDataSet(TWindow* window, TDC& dc) {
    mvgroupobject* dataSet =
        AsShape(NewDataSet(*this, objects.MakeUniqueName(mvstring::LoadLanguageText(DATA_SET_NAME))));
    if (dataSet == nullptr) {
        return 0;
    }
    dataSet->SetAxis(&grid);
    mvstring caption;
    if (dataSet->Edit(window, caption) != 1) {
        delete dataSet;
        return 0;
    }
    // Unlike in AddShape, the colour comes before the vertices: RebuildShapeVertices gives a data
    // set's points the set's own line colour, while other shapes get grey ones.
    SetColours(*dataSet, GetNextDataSetColour(), LineColour);
    RebuildShapeVertices(dc, dataSet, false);
    AddSelectedShape(dataSet);
    ApplyDataSetToAxes(*this, *dataSet);
    UpdateStatusText();
    return 1;
}

// Vertices of shapes

void mvgraphaxis::RebuildShapeVertices(TDC& dc, mvaxisobject* target, bool redraw) {
    mvgroupobject* shape = AsShape(target);
    if (shape == nullptr) {
        return;
    }
    const bool dataSet = shape->GetTypeId() == TYPE_DATA_SET_GROUP;
    const TColor colour = dataSet ? shape->GetDrawOptions().lineColour : VertexGrey;
    // This decides the direction of the child link and whether new points are made selected. The
    // parent slot is filled in both cases.
    const bool verticesAreParents = (shape->GetFlags() & (mvgroupobject::FLAG_VERTICES_DRAGGABLE_WITH_CTRL |
                                                          mvgroupobject::FLAG_DRAGGABLE)) != 0;
    const int offset = shape->GetVertexParentOffset();
    // A transformation's image (its vertices follow its source and more
    // parents) moves its own corners: fixed points that go only with it.
    const bool image = offset > 0;
    // Copied first, because ForgetVertex below changes the shape's vertex list.
    std::vector<mvaxisobject*> old;
    ForEachMember<mvcursor>(shape->GetVertices(), [&](mvcursor& point) { old.push_back(&point); });
    mvobjecthold holdShape(shape);
    for (mvaxisobject* point : old) {
        mvobjecthold hold(point);
        if (redraw) {
            point->Draw(&dc, 0, 1);
        }
        // What was built on an old vertex goes first, then the links on both sides, then its
        // places in the lists. The hold keeps the point usable until the last of these steps.
        AsPoint(point)->RemoveDependentObjects(&equations, &objects, &points, &textBoxes, &selectedObjects,
                                               &selectedPoints, &selectedTextBoxes);
        shape->ForgetVertex(AsPoint(point));
        shape->RemoveChild(point);
        point->RemoveChild(shape);
        AsPoint(point)->SetOwningShape(nullptr);
        RemoveFromList(points, point);
        RemoveFromList(selectedPoints, point);
    }
    // Parents below the offset, such as a transformation's source, are kept; only the vertex slots
    // are emptied. With an offset of 0 all parents go.
    shape->DetachFromParents(offset, -1);
    std::vector<mvpoint> corners;
    // The shape's values are now the only record of its corners, so they must be up to date before
    // this method is called. Invalid pairs give no vertex.
    ForEachMember<mvvalidatedpairedvalues>(shape->GetValues(), [&](mvvalidatedpairedvalues& pair) {
        if (pair.IsValid()) {
            corners.emplace_back(pair.first, pair.second, 0.0);
        }
    });
    int position = 0;
    for (const mvpoint& corner : corners) {
        const int flags = NEW_POINT_NOT_DRAWN | (verticesAreParents ? NEW_POINT_SELECTED : 0);
        auto* point = AsPoint(
            CreatePoint(dc, image ? StateImageVertex : StateFree, nullptr, corner.x, corner.y, flags));
        if (point == nullptr) {
            continue;
        }
        // A point's mark is filled in its line colour (as a point read back is).
        SetColours(*point, colour, LineAndFillColour);
        // The flag is what makes DeleteObject refuse a corner of an image when it is deleted by
        // itself.
        if (image) {
            point->SetFlags(point->GetFlags() | SCENE_FLAG_PART_OF_OBJECT);
        }
        point->SetOwningShape(shape);
        if (verticesAreParents) {
            point->AddChild(shape);
        } else {
            shape->AddChild(point);
        }
        // Vertices follow the kept parents without gaps, even if a point could not be made: with
        // an offset of 2 and three corners they take slots 2, 3 and 4.
        shape->SetParent(point, offset + position++);
        // Made unseen so that it first shows in the colours just set; a
        // vertex never shown is never painted (a data set's points).
        ShowPoint(*point, dc, true, redraw);
    }
}

void mvgraphaxis::RefreshDependentShapes(TDC& dc, mvaxisobject* object, bool redraw) {
    mvdoublelist collected;
    collected.GetInstance()->SetOwnsObjects(false);
    object->CollectDependents(collected);
    std::vector<mvaxisobject*> shapes;
    ForEachMember<mvaxisobject>(collected, [&](mvaxisobject& dependant) {
        if (IsSceneShape(dependant)) {
            // A shape reached by several routes is kept once, at its last place: A, B, A becomes
            // B, A. It is then rebuilt after the shapes collected before that place.
            shapes.erase(std::remove(shapes.begin(), shapes.end(), &dependant), shapes.end());
            shapes.push_back(&dependant);
        }
    });
    for (mvaxisobject* dependant : shapes) {
        mvgroupobject* shape = AsShape(dependant);
        if (redraw) {
            shape->Draw(&dc, 0, 1);
        }
        // The order matters: values are taken from the parents, the shape is computed from them,
        // and only then are the vertex points placed at the resulting values.
        shape->RebuildVertexValues();
        shape->Recalculate();
        RebuildShapeVertices(dc, shape, redraw);
        if (redraw) {
            shape->Draw(&dc, 0, 1);
        }
    }
}
