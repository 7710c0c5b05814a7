// The complex-numbers scene's selection, mouse and keys: what lies under the
// pointer, selecting by click, Shift-click and rubber band, dragging
// numbers, new numbers with the point tool, scribbling and erasing, Tab,
// the arrow keys and Escape. The zoom and pan tools are the axes base's.
// Result bits: 1 update the status bar, 2 redraw, 4 recompute.
#include <cmath>
#include <cstdlib>

#include "app/TMVantaApp.h"
#include "core/mvaxisobject.h"
#include "core/mvstringlocale.h"
#include "core/mvtypeids.h"
#include "expressions/mvapplicationlink.h"
#include "objects2d/constructions/mvgroupobject.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TWindow.h"
#include "platform/win/winkeys.h"
#include "platform/win/winmessages.h"
#include "platform/win/winuser.h"
#include "resources/mvresources.h"
#include "scenes2d/mvcomplexnumberobject.h"
#include "scenes2d/mvcomplexnumbersaxis.h"
#include "scenes2d/mvgraphaxisinput.h"
#include "scenes2d/mvgraphaxisservices.h"
#include "scenes2d/mvgraphaxiswalk.h"

namespace {

enum : int {
    TOOL_POINT = 1,
    TOOL_SCRIBBLE = 20,
    TOOL_ERASE = 21,
};
// Cursor resources.
enum : int {
    CURSOR_OVER_OBJECT = 24016,
    CURSOR_OVER_POINT = 24017,
    CURSOR_EMPTY_SPACE = 24018,
    CURSOR_OVER_TEXT_BOX = 24021,
    CURSOR_OVER_DRAWN_POINT = 24022,
};
// CreatePoint and MouseEvent join these bits. A number put on empty plane by the point tool gets 1
// | 4 = 5, one put on an object 2 | 4 = 6. The last bit is tested by DragWithSelectTool and keeps
// a number from being dragged.
constexpr int StateFree = 0x1;
constexpr int StateOnObject = 0x2;
constexpr int StateMarker = 0x4;
constexpr int StateFixed = 0x8;
constexpr int MoveDrag = 5; // XOR redraw, redraw dependants
// Counted in the grid's pixel size, so MovedFrom multiplies it by GetXPixel or GetYPixel.
constexpr int MovedPixels = 3;
constexpr int RightToLeftDetails = 8;
// A scribble being drawn receives the moves.
constexpr int32_t ScribbleDrawing = 3;

// Without an application object the select tool is assumed, so the mouse code still has a tool to
// work with.
int CurrentTool() {
    const TMVantaApp* application = TMVantaApp::GetApplicationObject();
    return application != nullptr ? application->MouseMode : mvaxis::TOOL_SELECT;
}

void SetTool(int tool) {
    if (TMVantaApp* application = TMVantaApp::GetApplicationObject()) {
        application->MouseMode = tool;
    }
}

// The first hit of the list that is not selected, else the last selected
// hit; the cursor is left alone.
mvaxisobject* FirstHit(const mvdoublelist& list, const TPoint& point, const mvaxisobject* ignore) {
    mvaxisobject* selectedHit = nullptr;
    mvaxisobject* hit = nullptr;
    // HitTest takes a pointer to a changeable point, so it is given a copy and the caller's point
    // stays as it was.
    TPoint probe = point;
    ForEachMember<mvaxisobject>(list, [&](mvaxisobject& object) {
        if (&object == ignore || object.HitTest(&probe) == 0) {
            return true;
        }
        if (object.IsSelected() == 0) {
            hit = &object;
            return false;
        }
        selectedHit = &object;
        return true;
    });
    return hit != nullptr ? hit : selectedHit;
}

// A list's cursor can rest on an item that is not selected, hence the second test. An item that is
// selected but not under the cursor is not found here, so code that selects one item for later use
// must move the cursor to it as well.
mvaxisobject* SelectedCurrent(const mvdoublelist& list) {
    auto* current = dynamic_cast<mvaxisobject*>(list.GetCurrent());
    return current != nullptr && current->IsSelected() != 0 ? current : nullptr;
}

// Either axis is enough and the diagonal is not measured: with a pixel size of 1, a move by (2, 2)
// does not count and a move by (3, 0) does.
bool MovedFrom(const TPoint& from, const TPoint& to, const mvgrid& grid) {
    return std::abs(to.x - from.x) >= MovedPixels * std::abs(grid.GetXPixel()) ||
           std::abs(to.y - from.y) >= MovedPixels * std::abs(grid.GetYPixel());
}

} // namespace

// Hit tests

mvaxisobject* mvcomplexnumbersaxis::HitTestTextBoxes(const TPoint& point) {
    return FirstHit(textBoxes, point, nullptr);
}

mvaxisobject* mvcomplexnumbersaxis::HitTestImages(const TPoint& point) {
    return FirstHit(images, point, nullptr);
}

mvaxisobject* mvcomplexnumbersaxis::HitTestPoints(const TPoint& point, const mvaxisobject* ignore) {
    return FirstHit(points, point, ignore);
}

// Looks for constructed points first and then for the other objects, starting after the list's
// cursor and wrapping round. With four objects and the cursor at 1 the order is 2, 3, 0, 1, so
// repeated clicks on crossing curves reach them in turn.
mvaxisobject* mvcomplexnumbersaxis::HitTestObjects(const TPoint& point, const mvaxisobject* ignore,
                                                   bool keepCursor) {
    TPoint probe = point;
    mvaxisobject* found = nullptr;
    ForEachMember<mvaxisobject>(objects, [&](mvaxisobject& object) {
        // A constructed point wins over a curve that passes through it, wherever the two stand in
        // the list.
        if (&object != ignore && object.GetCurveKind() == mvaxisobject::CURVE_CONSTRUCTED_POINT &&
            object.HitTest(&probe) != 0) {
            found = &object;
            return false;
        }
        return true;
    });
    mvdoublelistinstance* all = objects.GetInstance();
    const int32_t count = all != nullptr ? all->GetCount() : 0;
    if (found == nullptr && count > 0) {
        // A cursor that stands nowhere counts as index 0, which makes index 1 the first to be
        // tried.
        const int32_t current = std::max(objects.GetCurrentIndex(), 0);
        for (int32_t step = 1; step <= count && found == nullptr; ++step) {
            auto* object = dynamic_cast<mvaxisobject*>(all->GetAt((current + step) % count));
            if (object != nullptr && object != ignore &&
                object->GetCurveKind() != mvaxisobject::CURVE_CONSTRUCTED_POINT &&
                object->HitTest(&probe) != 0) {
                found = object;
            }
        }
    }
    // With keepCursor set, the cursor goes to the hit, from where the next search continues. After
    // a miss it goes to the last object, so that the next search begins at index 0. Callers that
    // merely look must pass false, because the selection is read through this cursor.
    if (keepCursor && count > 0) {
        if (found != nullptr) {
            all->MoveToObject(found);
        } else {
            objects.MoveTo(count - 1);
        }
    }
    return found;
}

// Selection

mvaxisobject* mvcomplexnumbersaxis::GetSelectedPoint() const {
    return SelectedCurrent(points);
}

mvaxisobject* mvcomplexnumbersaxis::GetSelectedObject() const {
    return SelectedCurrent(objects);
}

mvaxisobject* mvcomplexnumbersaxis::GetSelectedTextBox() const {
    return SelectedCurrent(textBoxes);
}

void mvcomplexnumbersaxis::SetCurrentPoint(mvaxisobject* point) {
    if (points.GetInstance() != nullptr) {
        points.GetInstance()->MoveToObject(point);
    }
}

// The two counts are independent: a filled object that also takes a point style adds one to both.
// The point style flag is a negative one, so its absence is what counts.
void mvcomplexnumbersaxis::CountSelectionOptions(int& withPointOptions, int& withFillOptions) const {
    withPointOptions = 0;
    withFillOptions = 0;
    for (const mvdoublelist* list : {&points, &objects}) {
        ForEachMember<mvaxisobject>(*list, [&](mvaxisobject& object) {
            if (object.IsSelected() == 0) {
                return;
            }
            withPointOptions += (object.GetFlags() & mvaxisobject::FLAG_NO_POINT_STYLE) == 0 ? 1 : 0;
            withFillOptions += (object.GetFlags() & mvaxisobject::FLAG_FILLED) != 0 ? 1 : 0;
        });
    }
}

// A selected number takes precedence, and the selected object is then not asked. A number also
// qualifies through the shape that owns it, even if it lacks the flag itself.
bool mvcomplexnumbersaxis::CanAnimateSelection() const {
    const auto animatable = [](const mvaxisobject* object) {
        return object != nullptr && (object->GetFlags() & mvaxisobject::FLAG_ANIMATABLE) != 0;
    };
    const mvaxisobject* point = GetSelectedPoint();
    if (point == nullptr) {
        return animatable(GetSelectedObject());
    }
    const auto* cursor = dynamic_cast<const mvcursor*>(point);
    const mvaxisobject* shape = cursor != nullptr ? cursor->GetOwningShape() : nullptr;
    return animatable(point) || animatable(shape);
}

void mvcomplexnumbersaxis::UpdateStatusText() {
    if (TMVantaApp::GetApplicationObject() == nullptr) {
        return;
    }
    mvapplicationlink* application = mvapplicationlink::Get();
    if (application == nullptr) {
        return;
    }
    // The flag needs both a right-to-left page and a right-to-left user locale.
    const int flags = IsRightToLeft() && IsRightToLeftLocale(GetUserDefaultLCID()) ? RightToLeftDetails : 0;
    mvstring text;
    // The number's details come before the object's. With neither selected the text stays empty
    // and is still shown, which clears the previous details.
    for (mvaxisobject* selected : {GetSelectedPoint(), GetSelectedObject()}) {
        if (selected != nullptr) {
            text = text + selected->GetDetailsText(flags);
        }
    }
    // Replaces hyphens throughout the joined text, in names as well as before negative values, by
    // the true minus sign.
    text.Replace(mvstring(u"-"), mvstring(u"\u2212"));
    application->ShowStatusText(text, false);
}

// Adds to the selection and clears nothing: SelectClick has already deselected the rest when the
// band was begun without Shift. Text boxes and images are not tested.
void mvcomplexnumbersaxis::SelectInRectangle() {
    TRect band = selectionBand.GetBand();
    for (const mvdoublelist* list : {&points, &objects}) {
        ForEachMember<mvaxisobject>(*list, [&](mvaxisobject& object) {
            if (object.IsInRect(&band) != 0) {
                object.SetSelected(1);
            }
        });
    }
    UpdateStatusText();
}

// With a number selected, the caller's pixel is overwritten by that number's position and the zoom
// is centred there; otherwise the given pixel is used.
void mvcomplexnumbersaxis::ZoomAboutSelection(TPoint& pixel, bool zoomOut) {
    if (mvaxisobject* point = GetSelectedPoint()) {
        double x = 0.0;
        double y = 0.0;
        point->GetPosition(&x, &y);
        pixel = TPoint(grid.WorldToPixelX(x), grid.WorldToPixelY(y));
    }
    if (zoomOut) {
        ZoomOut(pixel, ZOOM_BOTH);
    } else {
        ZoomIn(pixel, ZOOM_BOTH);
    }
}

// A number that is not free needs a parent that accepts points; without one the result is null and
// nothing is created. Callers must therefore be ready for null unless they pass the free state.
mvcomplexnumberobject* mvcomplexnumbersaxis::CreatePoint(TDC& dc, int state, mvaxisobject* parent, double x,
                                                         double y, int flags) {
    if ((state & StateFree) == 0 &&
        (parent == nullptr || (parent->GetFlags() & mvaxisobject::FLAG_NO_POINTS) != 0)) {
        return nullptr;
    }
    auto* point = new mvcomplexnumberobject();
    point->SetAxis(&grid);
    point->SetGridSnap(&gridSnap);
    point->SetState(state);
    // The link is made in both directions, so the number knows what it lies on and the parent
    // knows its dependent number. It is in place before MoveTo positions the number.
    if ((state & StateFree) == 0) {
        point->SetParent(parent, 0);
        parent->AddChild(point);
    }
    if ((flags & NEW_POINT_SELECTED) != 0) {
        point->SetSelected(1);
    }
    // Snapping is switched off unless the caller asks to keep it, as the point tool does for a
    // clicked number.
    if ((flags & NEW_POINT_KEEP_SNAPPING) == 0) {
        point->SetSnapping(0);
    }
    ColourNew(*point, true, false);
    point->MoveTo(&dc, x, y, 0);
    points.GetInstance()->Append(point);
    if ((flags & NEW_POINT_NOT_SHOWN) == 0) {
        point->Show(dc, true);
    }
    return point;
}

// Works in two stages: the first call gives up the current tool and leaves the selection alone,
// and a further call, now with the select tool, clears the selection.
int mvcomplexnumbersaxis::CancelToolOrClearSelection(TDC&) {
    if (CurrentTool() != TOOL_SELECT) {
        SetTool(TOOL_SELECT);
        return 0;
    }
    DeselectAll();
    return RESULT_STATUS | RESULT_REDRAW;
}

void mvcomplexnumbersaxis::DeselectAll() {
    for (mvaxisobjectlist* list : {&objects, &points, &textBoxes, &images}) {
        list->DeselectAll();
    }
}

// Keys

int mvcomplexnumbersaxis::KeyDown(TDC&) {
    mvdoublelistinstance* all = points.GetInstance();
    if (all == nullptr || all->GetCount() == 0) {
        return 0;
    }
    mvaxisobject* start = GetSelectedPoint();
    const bool nothingSelected = start == nullptr;
    // With nothing selected the first number becomes the start, and since the index is not
    // advanced below, it is also the one that gets selected.
    if (nothingSelected) {
        start = dynamic_cast<mvaxisobject*>(all->GetAt(0));
    }
    int32_t index = all->IndexOf(start, 0);
    if (index < 0) {
        return 0;
    }
    if (!nothingSelected) {
        index = (index + 1) % all->GetCount();
    }
    // Deselecting must come first: with a single number the step leads back to itself, and the
    // opposite order would leave it unselected.
    start->SetSelected(0);
    auto* next = dynamic_cast<mvaxisobject*>(all->GetAt(index));
    next->SetSelected(1);
    // GetSelectedPoint reads the cursor, so it must follow before the status text is built.
    points.MoveTo(index);
    UpdateStatusText();
    return RESULT_REDRAW;
}

int mvcomplexnumbersaxis::KeyChar(TDC& dc, int key) {
    mvaxisobject* point = GetSelectedPoint();
    if (point == nullptr) {
        return 0;
    }
    const int result = point->KeyDown(&dc, static_cast<UINT>(key));
    UpdateStatusText();
    return result | RESULT_REDRAW;
}

// The mouse

int mvcomplexnumbersaxis::MouseEvent(TWindow& page, TDC& dc, UINT message, UINT keys, TPoint point) {
    // A tracked box gets the messages wherever the pointer is and whatever tool is set, so this
    // test must stay ahead of the others.
    if (mvaxisobject* box = GetSelectedTextBox(); box != nullptr && IsTextBoxTracking(*box)) {
        return box->HandleMouse(&page, &dc, message, keys, &point);
    }
    const int tool = CurrentTool();
    const bool ownTool =
        tool == TOOL_SELECT || tool == TOOL_POINT || tool == TOOL_SCRIBBLE || tool == TOOL_ERASE;
    if (!ownTool) {
        return mvaxis::MouseEvent(page, dc, message, keys, point);
    }
    int result = 0;
    // Limits where a press takes effect. Releases are handled outside the plot too, so that a drag
    // or band which ends there is still finished.
    const bool inPlot = grid.GetPlotRect().Normalized().Contains(point);
    switch (message) {
    case WM_MOUSEMOVE:
        if (tool == TOOL_SELECT) {
            result = (keys & MK_LBUTTON) != 0 ? DragWithSelectTool(dc, point)
                                              : HoverWithSelectTool(page, dc, message, keys, point);
        } else if (tool == TOOL_POINT) {
            mvaxisobject* object = HitTestObjects(point, nullptr, false);
            const bool takesPoints =
                object != nullptr && (object->GetFlags() & mvaxisobject::FLAG_NO_POINTS) == 0;
            ShowCursorResource(!takesPoints ? CURSOR_EMPTY_SPACE
                               : object->GetCurveKind() == mvaxisobject::CURVE_CONSTRUCTED_POINT
                                   ? CURSOR_OVER_DRAWN_POINT
                                   : CURSOR_OVER_OBJECT);
        } else if (tool == TOOL_ERASE && (keys & MK_LBUTTON) != 0) {
            result = EraseAt(point);
        }
        break;
    case WM_LBUTTONDOWN:
        if (!inPlot) {
            break;
        }
        if (tool == TOOL_SELECT) {
            result = SelectClick(page, dc, message, keys, point);
        } else if (tool == TOOL_POINT) {
            // Without Shift the new number replaces the selection; with Shift it joins it.
            if ((keys & MK_SHIFT) == 0) {
                DeselectAll();
            }
            mvaxisobject* object = HitTestObjects(point, nullptr, false);
            const bool takesPoints =
                object != nullptr && (object->GetFlags() & mvaxisobject::FLAG_NO_POINTS) == 0;
            const int state = takesPoints ? StateOnObject | StateMarker : StateFree | StateMarker;
            CreatePoint(dc, state, takesPoints ? object : nullptr, WorldX(point), WorldY(point),
                        NEW_POINT_SELECTED | NEW_POINT_KEEP_SNAPPING);
            UpdateStatusText();
            result = RESULT_STATUS | RESULT_REDRAW;
        } else if (tool == TOOL_SCRIBBLE) {
            if (AddObjectFromSelection(&page, dc, TYPE_SCRIBBLE, -1) != 0) {
                // The new scribble is taken to be the last object. With the cursor on it and a
                // selected state that is not zero, GetSelectedObject below finds it and hands it
                // this same press as its first point.
                objects.MoveTo(objects.GetInstance()->GetCount() - 1);
                if (auto* scribble = dynamic_cast<mvaxisobject*>(objects.GetCurrent())) {
                    scribble->SetSelected(ScribbleDrawing);
                }
            }
        } else if (tool == TOOL_ERASE) {
            result = EraseAt(point);
        }
        break;
    case WM_LBUTTONUP:
        result = LeftButtonUp(page, dc, message, keys, point, tool);
        break;
    case WM_LBUTTONDBLCLK:
        if (tool == TOOL_SELECT) {
            // Returns at once, so the selected object is not handed the double click after the
            // dialog.
            return DoubleClick(page, dc, point);
        }
        break;
    case WM_RBUTTONUP:
        ShowArrowCursor();
        SetTool(TOOL_SELECT);
        break;
    default:
        break;
    }
    // Comes after the switch so that an object selected by this very press also receives the
    // press.
    if (mvaxisobject* object = GetSelectedObject()) {
        result |= object->HandleMouse(&page, &dc, message, keys, &point);
    }
    // The scribble must see the release before it is deselected, since GetSelectedObject would no
    // longer find it. The local tool is used because LeftButtonUp may already have set the select
    // tool after a release outside the plot.
    if (message == WM_LBUTTONUP && tool == TOOL_SCRIBBLE) {
        if (auto* scribble = dynamic_cast<mvaxisobject*>(objects.GetCurrent())) {
            scribble->SetSelected(0);
        }
    }
    return result;
}

// Helpers

int mvcomplexnumbersaxis::HoverWithSelectTool(TWindow& page, TDC& dc, UINT message, UINT keys,
                                              const TPoint& point) {
    if (HitTestTextBoxes(point) != nullptr) {
        ShowCursorResource(CURSOR_OVER_TEXT_BOX);
    } else if (HitTestPoints(point) != nullptr) {
        ShowCursorResource(CURSOR_OVER_POINT);
    } else if (mvaxisobject* object = HitTestObjects(point, nullptr, false)) {
        ShowCursorResource(object->GetCurveKind() == mvaxisobject::CURVE_CONSTRUCTED_POINT
                               ? CURSOR_OVER_DRAWN_POINT
                               : CURSOR_OVER_OBJECT);
    } else if (mvaxisobject* image = HitTestImages(point)) {
        TPoint at = point;
        return image->HandleMouse(&page, &dc, message, keys, &at);
    } else {
        ShowArrowCursor();
    }
    return 0;
}

// A selected number that is not locked follows the pointer once it has
// moved three pixels; otherwise the selection band follows it.
int mvcomplexnumbersaxis::DragWithSelectTool(TDC& dc, const TPoint& point) {
    // The distance is taken from the press, not from the previous move. A pointer brought back to
    // within three pixels of the press therefore no longer moves the number.
    if (!MovedFrom(downPoint, point, grid)) {
        return 0;
    }
    // Several numbers may be selected in this mode, so the one under the press is made current to
    // be the one dragged. This is done once a drag: later the number has left that place and
    // another might be found there.
    if (multiSelect != 0 && dragStarted == 0) {
        if (mvaxisobject* under = HitTestPoints(downPoint)) {
            SetCurrentPoint(under);
        }
        dragStarted = 1;
    }
    auto* number = dynamic_cast<mvcursor*>(GetSelectedPoint());
    if (number != nullptr && (number->GetState() & StateFixed) == 0) {
        number->MoveTo(&dc, WorldX(point), WorldY(point), MoveDrag);
        // Tells LeftButtonUp that the release ends a drag and not a click or a band.
        dragging = 1;
        ShowCursorResource(CURSOR_OVER_POINT);
        UpdateStatusText();
        return RESULT_REDRAW;
    }
    if (selectionBand.IsTracking() || selectionBand.GetBounds().Normalized().Contains(downPoint)) {
        selectionBand.Track(nullptr, dc, WM_MOUSEMOVE, MK_LBUTTON, point);
    }
    UpdateStatusText();
    return 0;
}

// Without Shift and outside multiple selection, a click selects one item and clears the rest.
// Shift adds an unselected item and takes away a selected one, except that a text box is simply
// selected.
int mvcomplexnumbersaxis::SelectClick(TWindow& page, TDC& dc, UINT message, UINT keys, const TPoint& point) {
    const bool shift = (keys & MK_SHIFT) != 0;
    TPoint at = point;
    if (mvaxisobject* box = HitTestTextBoxes(point)) {
        if (!shift && multiSelect == 0) {
            DeselectAll();
        }
        box->SetSelected(1);
        // MouseEvent finds a box being tracked through this cursor.
        textBoxes.GetInstance()->MoveToObject(box);
        return box->HandleMouse(&page, &dc, message, keys, &at) | RESULT_REDRAW;
    }
    mvaxisobjectlist* list = &points;
    mvaxisobject* item = HitTestPoints(point);
    if (item == nullptr) {
        list = &objects;
        // The cursor is moved here, unlike in the hover code, so that the next click on the same
        // spot tries the object after this one.
        item = HitTestObjects(point, nullptr, true);
    }
    int result = RESULT_REDRAW;
    if (item != nullptr) {
        // Must be noted before anything is deselected. In multiple selection a press on a selected
        // item may begin a drag, so deselecting it waits for LeftButtonUp, which does so if the
        // pointer has not moved.
        clickedWasSelected = item->IsSelected() != 0 && multiSelect != 0 ? 1 : 0;
        dragStarted = 0;
        downPoint = point;
        const bool wasSelected = item->IsSelected() != 0;
        if (!shift && multiSelect == 0) {
            DeselectAll();
        }
        if (wasSelected && shift) {
            item->SetSelected(0);
        } else {
            item->SetSelected(1);
            list->GetInstance()->MoveToObject(item);
        }
    } else if (mvaxisobject* image = HitTestImages(point)) {
        const bool wasSelected = image->IsSelected() != 0;
        if (!shift && multiSelect == 0) {
            DeselectAll();
        }
        image->SetSelected(wasSelected && shift ? 0 : 1);
        result |= image->HandleMouse(&page, &dc, message, keys, &at);
    } else {
        // On empty space multiple selection does not protect the selection; Shift alone does. The
        // band then starts from here.
        if (!shift) {
            DeselectAll();
        }
        downPoint = point;
        selectionBand.Track(&page, dc, WM_LBUTTONDOWN, keys, point);
    }
    UpdateStatusText();
    return result;
}

int mvcomplexnumbersaxis::LeftButtonUp(TWindow& page, TDC& dc, UINT message, UINT keys, const TPoint& point,
                                       int tool) {
    int result = 0;
    if (tool == TOOL_SELECT) {
        // A drag is finished here and goes no further, so the release neither ends a band nor
        // deselects the number just moved.
        if (dragging != 0) {
            dragging = 0;
            RefreshKey();
            return RESULT_STATUS;
        }
        // Asked before the release is passed on, because that may end the tracking. A band without
        // extent, as a plain click leaves, selects nothing.
        const bool wasTracking = selectionBand.IsTracking();
        selectionBand.Track(&page, dc, message, keys, point);
        if (wasTracking && !selectionBand.GetBand().IsNull()) {
            SelectInRectangle();
            result |= RefreshLayout(dc);
        }
    }
    const bool inPlot = grid.GetPlotRect().Normalized().Contains(point);
    // Completes the click that SelectClick noted: the item was already selected, the pointer
    // stayed within three pixels, so the item is now deselected.
    if (inPlot && tool == TOOL_SELECT && multiSelect != 0 && clickedWasSelected != 0 &&
        !MovedFrom(downPoint, point, grid)) {
        mvaxisobject* item = HitTestPoints(point);
        if (item == nullptr) {
            item = HitTestObjects(point, nullptr, false);
        }
        if (item != nullptr && item->IsSelected() != 0) {
            item->SetSelected(0);
        }
        clickedWasSelected = 0;
        UpdateStatusText();
        result |= RESULT_REDRAW;
    } else if (!inPlot) {
        ShowArrowCursor();
        SetTool(TOOL_SELECT);
    }
    return result;
}

// Tries what lies under the pointer in the order of SelectClick. An image's answer 1 gives status
// and recompute (1 | 4 = 5), answer 2 recompute alone (4), and other answers change nothing.
int mvcomplexnumbersaxis::DoubleClick(TWindow& page, TDC& dc, const TPoint& point) {
    constexpr int Edited = RESULT_STATUS | RESULT_RECOMPUTE;
    mvstring noCaption;
    if (mvaxisobject* box = HitTestTextBoxes(point)) {
        return box->Edit(&page, noCaption) == 1 ? Edited : 0;
    }
    mvaxisobject* target = HitTestPoints(point);
    if (target == nullptr) {
        target = HitTestObjects(point, nullptr, false);
    }
    if (target != nullptr) {
        if (EditSelectedObject(&page, dc, target) < 1) {
            return 0;
        }
        RefreshKey();
        return Edited;
    }
    if (mvaxisobject* image = HitTestImages(point)) {
        const int answer = image->Edit(&page, noCaption);
        return answer == 1 ? Edited : answer == 2 ? RESULT_RECOMPUTE : 0;
    }
    return 0;
}

// A text box under the pointer leaves the page; else a point, else an
// object, is deleted without asking.
int mvcomplexnumbersaxis::EraseAt(const TPoint& point) {
    if (mvaxisobject* box = HitTestTextBoxes(point)) {
        textBoxes.GetInstance()->RemoveObject(box, mvdoublelistinstance::DeleteUnreferenced);
        return RESULT_STATUS | RESULT_REDRAW;
    }
    mvaxisobject* target = HitTestPoints(point);
    if (target == nullptr) {
        target = HitTestObjects(point, nullptr, false);
    }
    if (target == nullptr) {
        return 0;
    }
    DeleteObject(target, false);
    return RESULT_STATUS | RESULT_REDRAW;
}

// The grid is laid out for the client area before the snap is attached to it again, and the caller
// is told to recompute.
int mvcomplexnumbersaxis::RefreshLayout(TDC& dc) {
    grid.Layout(dc, clientRect);
    gridSnap.SetAxis(&grid);
    return RESULT_STATUS | RESULT_RECOMPUTE;
}
