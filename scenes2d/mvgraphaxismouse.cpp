// The mouse of a 2D graph page, for every tool: the hover cursors, selecting
// by click, Shift-click and rubber band, dragging points, drawing segments,
// vectors and circles by dragging, scribbling, erasing, panning, the zoom
// tools and double-click editing. Every message then goes on to the current
// equation, the current selected object and the current text box, which
// handle the mouse themselves where they need it. The result bits ask the
// page to update its status bar (1), redraw (2) and recompute (4).
#include <cmath>

#include "app/TMVantaApp.h"
#include "core/mvaxisobject.h"
#include "core/mvtypeids.h"
#include "expressions/mvequation.h"
#include "platform/owl/TBrush.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TWindow.h"
#include "platform/win/winkeys.h"
#include "platform/win/winmessages.h"
#include "platform/win/winuser.h"
#include "resources/mvresources.h"
#include "scenes2d/mvgraphaxis.h"
#include "scenes2d/mvgraphaxisinput.h"
#include "scenes2d/mvgraphaxisservices.h"

namespace {

// Tools of the application's mouse tool word beyond those of the axes.
enum : int {
    TOOL_POINT = 1,
    TOOL_SEGMENT = 2,
    TOOL_VECTOR = 3,
    TOOL_CIRCLE = 4,
    TOOL_START_POINT = 19,
    TOOL_SCRIBBLE = 20,
    TOOL_ERASE = 21,
};

// Cursor resources.
enum : int {
    CURSOR_PANNING = 24002,
    CURSOR_OVER_OBJECT = 24016,
    CURSOR_OVER_POINT = 24017,
    CURSOR_EMPTY_SPACE = 24018,
    CURSOR_EMPTY_SPACE_CTRL = 24019,
    CURSOR_INTERSECTION = 24020,
    CURSOR_OVER_TEXT_BOX = 24021,
    CURSOR_OVER_SOLVER = 24022,
};

// The cursor of each view tool while the mouse moves over the page.
struct mvtoolcursor {
    int tool;
    int cursor;
};
constexpr mvtoolcursor ViewToolCursors[] = {
    {5, 24003},  {6, 24004},  {7, 24005},  {8, 24006},  {9, 24007},  {10, 24008},
    {13, 24011}, {14, 24012}, {15, 24001}, {16, 24014}, {17, 24015}, {TOOL_START_POINT, CURSOR_EMPTY_SPACE},
};

// What a click of a view tool does at the point.
struct mvviewclick {
    int tool;
    void (mvaxis::*zoom)(TPoint, int); // null: centre or move the origin
    int axes;
};
constexpr mvviewclick ViewClicks[] = {
    {mvaxis::TOOL_ZOOM_IN, &mvaxis::ZoomIn, mvaxis::ZOOM_BOTH},
    {mvaxis::TOOL_ZOOM_OUT, &mvaxis::ZoomOut, mvaxis::ZOOM_BOTH},
    {mvaxis::TOOL_ZOOM_IN_X, &mvaxis::ZoomIn, mvaxis::ZOOM_X},
    {mvaxis::TOOL_ZOOM_OUT_X, &mvaxis::ZoomOut, mvaxis::ZOOM_X},
    {mvaxis::TOOL_ZOOM_IN_Y, &mvaxis::ZoomIn, mvaxis::ZOOM_Y},
    {mvaxis::TOOL_ZOOM_OUT_Y, &mvaxis::ZoomOut, mvaxis::ZOOM_Y},
    {mvaxis::TOOL_MOVE_CENTRE, nullptr, 0},
    {mvaxis::TOOL_MOVE_ORIGIN, nullptr, 0},
};

// The object each drawing tool drags out between its two points.
struct mvdrawntool {
    int tool;
    int typeId;
    int variant; // -1 keeps the class's own
};
constexpr mvdrawntool DrawnObjects[] = {
    {TOOL_SEGMENT, 209, 0}, // line from two points, segment form
    {TOOL_VECTOR, 216, -1}, // vector joining two points
    {TOOL_CIRCLE, 227, 1},  // circle through a point about a centre
};

constexpr int StateFree = 0x1;
constexpr int StateOnObject = 0x2;
constexpr int StateFixed = 0x8;     // the mouse does not move the point
constexpr int NewFreePoint = 5;     // free and fixed
constexpr int NewPointOnObject = 6; // on an object and fixed
constexpr int HighlightGrabbed = 0x2;
constexpr uint32_t FlagTakesNoPoints = 0x20;
constexpr uint32_t FlagVerticesDraggable = 0x100;
constexpr uint32_t FlagVerticesDraggableWithCtrl = 0x80;
constexpr int ShapeStyleWhole = 1;
// MoveTo flags.
constexpr int MoveDrag = 5;         // XOR redraw, redraw dependants
constexpr int MoveDragOutside = 13; // the same, allowed outside the axes
constexpr int MovedPixels = 3;

bool IsDrawingTool(int tool) {
    return tool >= TOOL_SEGMENT && tool <= TOOL_CIRCLE;
}

bool IsCtrl(UINT keys) {
    return (keys & MK_CONTROL) != 0;
}

// The shape whose vertex the point is, when a click on the vertex stands
// for the whole shape.
mvaxisobject* WholeShapeOf(const mvaxisobject& point, UINT keys) {
    mvaxisobject* shape = GetPointShape(point);
    return shape != nullptr && GetShapeStyle(*shape) == ShapeStyleWhole && !IsCtrl(keys) ? shape : nullptr;
}

// The object dragged out from a point: its first dependant.
mvaxisobject* FirstDependant(const mvaxisobject* point) {
    const mvdoublelistinstance* children = point != nullptr ? point->GetChildren().GetInstance() : nullptr;
    return children != nullptr && children->GetCount() > 0 ? dynamic_cast<mvaxisobject*>(children->GetAt(0))
                                                           : nullptr;
}

mvaxisobject* CurrentOf(const mvdoublelist& list) {
    return dynamic_cast<mvaxisobject*>(list.GetCurrent());
}

} // namespace

int mvgraphaxis::MouseEvent(TWindow& page, TDC& dc, UINT message, UINT keys, TPoint point) {
    // A text box being moved or resized keeps the mouse to itself.
    if (mvaxisobject* box = CurrentOf(selectedTextBoxes); box != nullptr && IsTextBoxTracking(*box)) {
        return box->HandleMouse(&page, &dc, message, keys, &point);
    }
    TMVantaApp* application = TMVantaApp::GetApplicationObject();
    if (application == nullptr) {
        return 0;
    }
    const int tool = application->MouseMode;
    const bool direct = application->Preferences.PlottingMode == 1;
    if (tool == TOOL_ZOOM_IN_BOX || tool == TOOL_ZOOM_OUT_BOX) {
        zoomBand.Track(&page, dc, message, keys, point);
    }
    int result = 0;
    switch (message) {
    case WM_MOUSEMOVE:
        result = MouseMoveWithTool(page, dc, keys, point, tool, direct);
        break;
    case WM_LBUTTONDOWN:
        if (grid.GetPlotRect().Normalized().Contains(point)) {
            result = LeftButtonDownWithTool(page, dc, keys, point, tool, direct);
        }
        break;
    case WM_LBUTTONUP:
        result = LeftButtonUpWithTool(page, dc, keys, point, tool, direct);
        break;
    case WM_LBUTTONDBLCLK:
        if (tool == TOOL_SELECT) {
            result = DoubleClick(page, dc, keys, point);
        }
        break;
    case WM_RBUTTONUP:
        ShowArrowCursor();
        application->MouseMode = TOOL_SELECT;
        break;
    default:
        break;
    }
    return result | HandOver(page, dc, message, keys, point, tool);
}

// Mouse moves

int mvgraphaxis::MouseMoveWithTool(TWindow& page, TDC& dc, UINT keys, const TPoint& point, int tool,
                                   bool direct) {
    if (panning != 0) {
        ShowCursorResource(CURSOR_PANNING);
        Pan(point);
        panAnchor = point;
        grid.Layout(dc, clientRect);
        if (!direct) {
            return RESULT_RECOMPUTE;
        }
        dc.FillRect(clientRect, TBrush(TColor::White));
        grid.Paint(dc);
        return 0;
    }
    const bool held = (keys & MK_LBUTTON) != 0;
    if (tool == TOOL_SELECT) {
        return held ? DragSelection(page, dc, keys, point, direct)
                    : HoverWithSelectTool(page, dc, keys, point);
    }
    if (tool == TOOL_POINT || IsDrawingTool(tool)) {
        return DragToolMove(dc, keys, point, tool);
    }
    if (tool == TOOL_ERASE) {
        return held ? EraseAt(dc, point, true) : 0;
    }
    for (const mvtoolcursor& entry : ViewToolCursors) {
        if (entry.tool == tool) {
            ShowCursorResource(entry.cursor);
        }
    }
    return 0;
}

// A drag with the select tool moves the grabbed point once the mouse has
// travelled three pixels, so that plain clicks never move anything.
int mvgraphaxis::DragSelection(TWindow& page, TDC& dc, UINT keys, const TPoint& point, bool direct) {
    if (!MovedFarEnough(point)) {
        return 0;
    }
    const double x = grid.PixelToWorldX(point.x);
    const double y = grid.PixelToWorldY(point.y);
    if (mouse.multiSelectWithoutShift != 0 && mouse.dragStarted == 0) {
        SetCurrentSelectedPoint(HitTestPoints(TPoint(mouse.downX, mouse.downY)));
        ApplySelection(&page, dc);
        mouse.dragStarted = 1;
    }
    mvaxisobject* grabbed = GetSelectedPoint();
    if (grabbed == nullptr || grabbed->IsSelected() == 0 ||
        (GetPointHighlight(*grabbed) & HighlightGrabbed) == 0) {
        selectionBand.Track(&page, dc, WM_MOUSEMOVE, keys, point);
        UpdateStatusText();
        return 0;
    }
    if ((GetPointState(*grabbed) & StateFixed) != 0) {
        // A fixed point takes no drag.
    } else if (mvaxisobject* shape = GetPointShape(*grabbed)) {
        const uint32_t flags = shape->GetFlags();
        if ((flags & FlagVerticesDraggable) != 0 ||
            ((flags & FlagVerticesDraggableWithCtrl) != 0 && IsCtrl(keys))) {
            SetPointHold(*grabbed, 1);
            MovePointTo(*grabbed, dc, x, y, MoveDragOutside);
            SetPointHold(*grabbed, 0);
            mouse.dragging = 1;
        }
    } else {
        MovePointTo(*grabbed, dc, x, y, MoveDrag);
        mouse.dragging = 1;
    }
    ShowCursorResource(CURSOR_OVER_POINT);
    UpdateStatusText();
    return direct ? 0 : RESULT_REDRAW;
}

int mvgraphaxis::HoverWithSelectTool(TWindow& page, TDC& dc, UINT keys, const TPoint& point) {
    if (HitTestTextBoxes(point) != nullptr) {
        ShowCursorResource(CURSOR_OVER_TEXT_BOX);
    } else if (HitTestPoints(point) != nullptr) {
        ShowCursorResource(CURSOR_OVER_POINT);
    } else if (mvaxisobject* object = HitTestObjects(point, nullptr, 0)) {
        const bool solver = object->GetCurveKind() == mvaxisobject::CURVE_CONSTRUCTED_POINT;
        ShowCursorResource(solver ? CURSOR_OVER_SOLVER : CURSOR_OVER_OBJECT);
    } else if (mvaxisobject* image = HitTestImages(point)) {
        TPoint at = point;
        return image->HandleMouse(&page, &dc, WM_MOUSEMOVE, keys, &at);
    } else {
        ShowArrowCursor();
    }
    return 0;
}

// The point and drawing tools show what a click would take; while a
// segment, vector or circle is dragged out its free end follows the mouse,
// snapping to an intersection (Ctrl), another point or an object.
int mvgraphaxis::DragToolMove(TDC& dc, UINT keys, const TPoint& point, int tool) {
    mvaxisobject* end = GetSelectedPoint();
    const bool dragging = IsDrawingTool(tool) && end != nullptr && (keys & MK_LBUTTON) != 0;
    const mvaxisobject* drawn = dragging ? FirstDependant(end) : nullptr;
    mvaxisobject* object = HitTestObjects(point, drawn, 0);
    ShowDrawingCursor(dc, keys, point, object, drawn);
    if (!dragging) {
        return 0;
    }
    double x = grid.PixelToWorldX(point.x);
    double y = grid.PixelToWorldY(point.y);
    double crossingX = 0.0;
    double crossingY = 0.0;
    if (IsCtrl(keys) && AddIntersectionPointAt(dc, point, drawn, &crossingX, &crossingY, true) != 0) {
        x = crossingX;
        y = crossingY;
    } else if (mvaxisobject* other = HitTestPoints(point, end)) {
        other->GetPosition(&x, &y);
    } else {
        const int state = GetPointState(*end);
        if (object != nullptr) {
            object->ConstrainPoint(&gridSnap, &x, &y, 1);
            SetPointState(*end, (state & ~StateFree) | StateOnObject);
        } else {
            SetPointState(*end, (state & ~StateOnObject) | StateFree);
        }
    }
    MovePointTo(*end, dc, x, y, MoveDrag);
    mouse.dragging = 1;
    UpdateStatusText();
    return RESULT_REDRAW;
}

void mvgraphaxis::ShowDrawingCursor(TDC& dc, UINT keys, const TPoint& point, const mvaxisobject* object,
                                    const mvaxisobject* drawn) {
    if (object == nullptr || (object->GetFlags() & FlagTakesNoPoints) != 0) {
        ShowCursorResource(IsCtrl(keys) ? CURSOR_EMPTY_SPACE_CTRL : CURSOR_EMPTY_SPACE);
    } else if (object->GetCurveKind() == mvaxisobject::CURVE_CONSTRUCTED_POINT) {
        ShowCursorResource(CURSOR_OVER_SOLVER);
    } else if (IsCtrl(keys) && AddIntersectionPointAt(dc, point, drawn, nullptr, nullptr, true) != 0) {
        ShowCursorResource(CURSOR_INTERSECTION);
    } else {
        ShowCursorResource(CURSOR_OVER_OBJECT);
    }
}

// The erase tool deletes without asking; text boxes go only while the
// button is held over them.
int mvgraphaxis::EraseAt(TDC&, const TPoint& point, bool textBoxesToo) {
    if (textBoxesToo) {
        if (mvaxisobject* box = HitTestTextBoxes(point)) {
            RemoveFromList(selectedTextBoxes, box);
            textBoxes.GetInstance()->RemoveObject(box, mvdoublelistinstance::RemoveByFlag);
            return RESULT_STATUS | RESULT_REDRAW;
        }
    }
    mvaxisobject* target = HitTestPoints(point);
    if (target == nullptr) {
        target = HitTestObjects(point, nullptr, 0);
    }
    if (target == nullptr) {
        return 0;
    }
    DeleteSceneObject(*this, *target, false);
    return RESULT_STATUS | RESULT_REDRAW;
}

// Left button down

int mvgraphaxis::LeftButtonDownWithTool(TWindow& page, TDC& dc, UINT keys, const TPoint& point, int tool,
                                        bool direct) {
    switch (tool) {
    case TOOL_SELECT:
        return SelectionClick(page, dc, keys, point, direct);
    case TOOL_POINT:
    case TOOL_SEGMENT:
    case TOOL_VECTOR:
    case TOOL_CIRCLE:
        if (AddPointWithTool(dc, keys, point, tool) < 1) {
            return 0;
        }
        ApplySelection(&page, dc);
        UpdateStatusText();
        return (direct ? 0 : RESULT_REDRAW) | RESULT_STATUS;
    case TOOL_DRAG:
        SetCapture(page.GetHandle());
        ShowCursorResource(CURSOR_PANNING);
        KeepPreviousRanges();
        panAnchor = point;
        panning = 1;
        return 0;
    case TOOL_SCRIBBLE:
        // The new scribble is selected so that it sees the following moves.
        if (AddSceneObjectFromSelection(*this, &page, dc, TYPE_SCRIBBLE, -1) >= 1) {
            AppendOnce(selectedObjects, objects.GetCurrent());
        }
        return 0;
    case TOOL_ERASE:
        return EraseAt(dc, point, false);
    default:
        return 0;
    }
}

int mvgraphaxis::SelectionClick(TWindow& page, TDC& dc, UINT keys, const TPoint& point, bool direct) {
    const bool multi = mouse.multiSelectWithoutShift != 0;
    const bool keepSelection = (keys & MK_SHIFT) != 0 || multi;
    int result = 0;
    bool releaseGrab = true;
    // A drag starts from here, whatever was clicked.
    mouse.downX = point.x;
    mouse.downY = point.y;
    if (mvaxisobject* box = HitTestTextBoxes(point)) {
        if (!keepSelection) {
            ClearSelection();
        }
        AppendOnce(selectedTextBoxes, box);
        releaseGrab = false;
    } else if (mvaxisobject* clicked = HitTestPoints(point)) {
        SelectClickedPoint(dc, keys, *clicked);
        releaseGrab = false;
    } else if (mvaxisobject* object = HitTestObjects(point, nullptr, 1)) {
        mouse.clickedPointWasSelected = object->IsSelected() != 0 && multi ? 1 : 0;
        mouse.dragStarted = 0;
        DropUnfixedPoints(dc);
        if (!keepSelection) {
            ClearSelection();
        }
        if (!IsInList(selectedObjects, object)) {
            AppendOnce(selectedObjects, object);
            CollectShapeVertices(*object, selectedPoints, false);
        } else if (!multi) {
            RemoveFromList(selectedObjects, object);
            CollectShapeVertices(*object, selectedPoints, true);
        }
    } else if (mvaxisobject* image = HitTestImages(point)) {
        if (!keepSelection) {
            ClearSelection();
        }
        AppendOnce(selectedImages, image);
        TPoint at = point;
        result = image->HandleMouse(&page, &dc, WM_LBUTTONDOWN, keys, &at);
    } else {
        if ((keys & MK_SHIFT) == 0) {
            ClearSelection();
        }
        selectionBand.SetBounds(grid.GetPlotRect());
        selectionBand.Track(&page, dc, WM_LBUTTONDOWN, keys, point);
    }
    if (mvaxisobject* current = GetSelectedPoint(); current != nullptr && releaseGrab) {
        SetPointHighlight(*current, GetPointHighlight(*current) & ~HighlightGrabbed);
    }
    ApplySelection(&page, dc);
    UpdateStatusText();
    return result | (direct ? 0 : RESULT_REDRAW);
}

// A click on a point selects it (or its whole shape) and grabs it for a
// drag; with Shift, a click on a selected point deselects it.
void mvgraphaxis::SelectClickedPoint(TDC& dc, UINT keys, mvaxisobject& clicked) {
    const bool multi = mouse.multiSelectWithoutShift != 0;
    mouse.clickedPointWasSelected = clicked.IsSelected() != 0 && multi ? 1 : 0;
    mouse.dragStarted = 0;
    if ((keys & MK_SHIFT) == 0 && !multi) {
        ClearSelection();
    }
    mvaxisobject* shape = GetPointShape(clicked);
    mvobject* previous = selectedPoints.GetCurrent();
    if (mvaxisobject* whole = WholeShapeOf(clicked, keys)) {
        CollectShapeVertices(*whole, selectedPoints, false);
        if (!IsInList(selectedObjects, whole)) {
            AppendOnce(selectedObjects, whole);
            if (!multi) {
                SetCurrentSelectedPoint(&clicked);
            }
        } else if (!multi) {
            RemoveKeepingCurrent(selectedPoints, &clicked);
        }
    } else if (!IsInList(selectedPoints, &clicked)) {
        AppendOnce(selectedPoints, &clicked);
        if (multi && previous != nullptr) {
            selectedPoints.GetInstance()->MoveToObject(previous);
        }
    } else if (!multi) {
        RemoveKeepingCurrent(selectedPoints, &clicked);
        if (shape != nullptr) {
            RemoveFromList(selectedObjects, shape);
        }
    }
    if (GetPointState(clicked) != StateFree) {
        DropUnfixedPoints(dc, &clicked);
    }
    SetPointHighlight(clicked, GetPointHighlight(clicked) | HighlightGrabbed);
}

// The start point: an existing point, a new intersection point (Ctrl), a new
// point on the object under the mouse or a new free point. The segment,
// vector and circle tools then add the free end and the object joining them.
int mvgraphaxis::AddPointWithTool(TDC& dc, UINT keys, const TPoint& point, int tool) {
    if (!grid.GetPlotRect().Normalized().Contains(point)) {
        return 0;
    }
    double x = grid.PixelToWorldX(point.x);
    double y = grid.PixelToWorldY(point.y);
    if ((keys & MK_SHIFT) == 0) {
        ClearSelection();
    }
    mvaxisobject* start = HitTestPoints(point);
    if (start == nullptr && IsCtrl(keys)) {
        AddIntersectionPointAt(dc, point, nullptr, nullptr, nullptr, false);
        start = HitTestPoints(point);
    }
    if (start != nullptr) {
        AppendOnce(selectedPoints, start);
    } else {
        mvaxisobject* object = HitTestObjects(point, nullptr, 0);
        const bool takesPoints = object != nullptr && (object->GetFlags() & FlagTakesNoPoints) == 0;
        if (takesPoints && IsSceneShape(*object)) {
            start = AddVertexOnEdge(dc, *object, point, x, y);
        } else if (takesPoints) {
            start = CreatePoint(dc, NewPointOnObject, object, x, y, NEW_POINT_SELECTED | NEW_POINT_KEEP_HOLD);
        } else {
            start = CreatePoint(dc, NewFreePoint, nullptr, x, y, NEW_POINT_SELECTED | NEW_POINT_KEEP_HOLD);
        }
        if (start == nullptr) {
            return 1;
        }
    }
    if (tool == TOOL_POINT) {
        return 1;
    }
    mvaxisobject* end =
        CreatePoint(dc, NewFreePoint, nullptr, x, y, NEW_POINT_SELECTED | NEW_POINT_KEEP_HOLD);
    if (end == nullptr) {
        return 1;
    }
    SetCurrentSelectedPoint(end);
    for (const mvdrawntool& entry : DrawnObjects) {
        if (entry.tool != tool) {
            continue;
        }
        mvaxisobject* object = mvaxisobject::CreateObjectOfType(entry.typeId);
        if (object == nullptr) {
            return 1;
        }
        if (entry.variant >= 0) {
            object->SetConstructionVariant(entry.variant);
        }
        object->SetAxis(&grid);
        start->AddChild(object);
        end->AddChild(object);
        object->SetParent(start, 0);
        object->SetParent(end, 1);
        object->Recalculate();
        objects.GetInstance()->Append(object);
        // Its free end is placed when the button comes up, moved or not.
        mouse.dragging = 1;
    }
    return 1;
}

// A click on a shape's edge (away from its other parts) adds a vertex there;
// elsewhere on a shape the click makes a free point.
mvaxisobject* mvgraphaxis::AddVertexOnEdge(TDC& dc, mvaxisobject& shape, const TPoint& point, double x,
                                           double y) {
    if (!HitTestShapeEdge(shape, point)) {
        return CreatePoint(dc, NewFreePoint, nullptr, x, y, NEW_POINT_SELECTED | NEW_POINT_KEEP_HOLD);
    }
    shape.ConstrainPoint(&gridSnap, &x, &y, 0);
    mvaxisobject* vertex =
        CreatePoint(dc, NewFreePoint, nullptr, x, y, NEW_POINT_SELECTED | NEW_POINT_NOT_DRAWN);
    if (vertex != nullptr) {
        InsertShapeVertex(shape, *vertex);
        ShowPoint(*vertex, dc, true, false);
    }
    return vertex;
}

// Left button up

int mvgraphaxis::LeftButtonUpWithTool(TWindow& page, TDC& dc, UINT keys, const TPoint& point, int tool,
                                      bool direct) {
    int result = 0;
    bool relayout = false;
    if (tool == TOOL_SELECT && mouse.dragging != 0) {
        result = RESULT_STATUS;
        mouse.dragging = 0;
    } else if (tool == TOOL_SELECT) {
        const bool wasTracking = selectionBand.IsTracking();
        selectionBand.Track(&page, dc, WM_LBUTTONUP, keys, point);
        const TRect& band = selectionBand.GetBand();
        if (wasTracking && !band.IsNull() && !band.Normalized().IsEmpty()) {
            SelectInRectangle();
            ApplySelection(&page, dc);
            relayout = true;
        }
    }
    if (IsDrawingTool(tool)) {
        if (mouse.dragging != 0) {
            result = FinishDrawnObject(dc, keys, point);
        }
        mouse.dragging = 0;
    }
    const TRect& zoomed = zoomBand.GetBand();
    if ((tool == TOOL_ZOOM_IN_BOX || tool == TOOL_ZOOM_OUT_BOX) && !zoomed.IsNull()) {
        if (tool == TOOL_ZOOM_IN_BOX) {
            ZoomToRectangle();
        } else {
            ZoomOutToRectangle();
        }
        relayout = true;
    }
    if (panning != 0) {
        ReleaseCapture();
        panning = 0;
        relayout = true;
    }
    if (grid.GetPlotRect().Normalized().Contains(point)) {
        if (tool == TOOL_SELECT && mouse.multiSelectWithoutShift != 0 && mouse.clickedPointWasSelected != 0 &&
            !MovedFarEnough(point)) {
            result |= DeselectClicked(page, dc, keys, point, direct);
        }
        relayout = ClickWithViewTool(point, tool) || relayout;
    }
    if (!relayout) {
        return result;
    }
    grid.Layout(dc, clientRect);
    gridSnap.SetAxis(&grid);
    return result | RESULT_STATUS | RESULT_RECOMPUTE;
}

bool mvgraphaxis::ClickWithViewTool(const TPoint& point, int tool) {
    for (const mvviewclick& click : ViewClicks) {
        if (click.tool != tool) {
            continue;
        }
        if (click.zoom != nullptr) {
            (this->*click.zoom)(point, click.axes);
        } else if (tool == TOOL_MOVE_CENTRE) {
            CentreOn(point);
        } else {
            MoveOriginTo(point);
        }
        return true;
    }
    return false;
}

// The free end of a segment, vector or circle merges into a new
// intersection point (Ctrl) or an existing point, or attaches to an object.
int mvgraphaxis::FinishDrawnObject(TDC& dc, UINT keys, const TPoint& point) {
    mvaxisobject* end = GetSelectedPoint();
    if (end == nullptr) {
        return 0;
    }
    mvaxisobject* drawn = FirstDependant(end);
    mvaxisobject* other = HitTestPoints(point, end);
    // Released on its own start (a click without a drag): the object would
    // have no length and could not be seen, so it is not made.
    if (drawn != nullptr && other != nullptr && other == drawn->GetParent(0)) {
        DeleteObject(end, false);
        SetCurrentSelectedPoint(other);
        return RESULT_STATUS | RESULT_RECOMPUTE;
    }
    if (IsCtrl(keys) && AddIntersectionPointAt(dc, point, drawn, nullptr, nullptr, false) != 0) {
        ReplaceParent(drawn, end, GetSelectedPoint());
    } else if (other != nullptr) {
        ReplaceParent(drawn, end, other);
    } else if (mvaxisobject* object = HitTestObjects(point, drawn, 0)) {
        MovePointToObject(dc, object, mvaxisobject::CURVE_X_OF_Y, MOVE_ONTO_OBJECT);
    }
    return RESULT_STATUS | RESULT_REDRAW;
}

// In multi-select mode a click without a drag on something already
// selected deselects it.
int mvgraphaxis::DeselectClicked(TWindow& page, TDC& dc, UINT keys, const TPoint& point, bool direct) {
    if (mvaxisobject* clicked = HitTestPoints(point)) {
        mvaxisobject* shape = GetPointShape(*clicked);
        if (mvaxisobject* whole = WholeShapeOf(*clicked, keys)) {
            CollectShapeVertices(*whole, selectedPoints, true);
            if (IsInList(selectedObjects, whole)) {
                RemoveFromList(selectedObjects, whole);
                whole->SetSelected(0);
            }
        } else if (IsInList(selectedPoints, clicked)) {
            RemoveKeepingCurrent(selectedPoints, clicked);
            if (shape != nullptr) {
                RemoveFromList(selectedObjects, shape);
            }
        }
    } else if (mvaxisobject* object = HitTestObjects(point, nullptr, 0); IsInList(selectedObjects, object)) {
        RemoveFromList(selectedObjects, object);
        CollectShapeVertices(*object, selectedPoints, true);
    }
    ApplySelection(&page, dc);
    UpdateStatusText();
    return direct ? 0 : RESULT_REDRAW;
}

// Double click: the dialog of what lies under the mouse, or the axes
// dialog on an axis.
int mvgraphaxis::DoubleClick(TWindow& page, TDC& dc, UINT keys, const TPoint& point) {
    constexpr int Edited = RESULT_STATUS | RESULT_RECOMPUTE;
    mvstring noCaption;
    if (mvaxisobject* box = HitTestTextBoxes(point)) {
        if (box->Edit(&page, noCaption) != 1) {
            return 0;
        }
        RemeasureTextBox(*box, dc);
        return Edited;
    }
    mvaxisobject* target = HitTestPoints(point);
    if (target != nullptr) {
        if (mvaxisobject* whole = WholeShapeOf(*target, keys)) {
            target = whole;
        }
    } else {
        target = HitTestObjects(point, nullptr, 0);
    }
    if (target != nullptr) {
        if (EditSceneObject(*this, &page, dc, *target) < 1) {
            return 0;
        }
        RefreshKey();
        return Edited;
    }
    if (mvaxisobject* image = HitTestImages(point)) {
        const int answer = image->Edit(&page, noCaption);
        return answer == 1 ? Edited : answer == 2 ? RESULT_RECOMPUTE : 0;
    }
    if (grid.HitTestAxes(point) == 0 || Edit(&page) != 1) {
        return 0;
    }
    TRect client = page.GetClientRect();
    dc.DPtoLP(client);
    Layout(dc, client);
    return Edited;
}

// Every message goes on to the current equation, the current selected
// object (a scribble being drawn, a line with handles) and the current text
// box (not while a point is dragged).
int mvgraphaxis::HandOver(TWindow& page, TDC& dc, UINT message, UINT keys, const TPoint& point, int tool) {
    int result = 0;
    TPoint at = point;
    if (mvaxisobject* equation = CurrentOf(equations)) {
        result |= equation->HandleMouse(&page, &dc, message, keys, &at);
    }
    if (mvaxisobject* object = CurrentOf(selectedObjects)) {
        result |= object->HandleMouse(&page, &dc, message, keys, &at);
    }
    if (mvaxisobject* box = CurrentOf(selectedTextBoxes); box != nullptr && mouse.dragging == 0) {
        result |= box->HandleMouse(&page, &dc, message, keys, &at);
    }
    // The finished scribble leaves the selection.
    if (message == WM_LBUTTONUP && tool == TOOL_SCRIBBLE && selectedObjects.GetCurrent() != nullptr) {
        selectedObjects.GetInstance()->RemoveCurrent(mvdoublelistinstance::DeleteUnreferenced);
    }
    return result;
}

bool mvgraphaxis::MovedFarEnough(const TPoint& point) const {
    const TRect moved = TRect(TPoint(mouse.downX, mouse.downY), point).Normalized();
    return moved.Width() >= MovedPixels * std::fabs(grid.GetXPixelExact()) ||
           moved.Height() >= MovedPixels * std::fabs(grid.GetYPixelExact());
}
