// The statistics scene's mouse and keys: selecting objects and text boxes,
// the current object, the scribble and erase tools, double-click editing,
// the keys the current object takes, and the status-bar text.
#include "app/TMVantaApp.h"
#include "core/mvaxisobject.h"
#include "core/mvdoublelistinstance.h"
#include "core/mvstringlocale.h"
#include "expressions/mvapplicationlink.h"
#include "objects2d/calculus/mvtextbox.h"
#include "objects2d/constructions/mvscribbleobject.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TRegion.h"
#include "platform/owl/TWindow.h"
#include "platform/win/resource.h"
#include "platform/win/winkeys.h"
#include "platform/win/winmessages.h"
#include "platform/win/winuser.h"
#include "scenes2d/mvgraphaxiswalk.h"
#include "statistics/data/mvgroupeddatasetobject.h"
#include "statistics/data/mvstatisticsaxis.h"
#include "statistics/data/mvstatisticsobjectlistcontrol.h"
#include "ui/mvaxisobjectdrawoptions.h"

namespace {

// Cursors of the language module: over an object, over a text box while
// the button is down, and dragging the view.
constexpr int ObjectCursor = 24016;
// Shown by MouseMove while the left button is held over a text box.
constexpr int TextBoxCursor = 24021;
// Shown from the press that starts dragging the view.
constexpr int DragCursor = 24002;
// Details-text flag of a right-to-left interface.
constexpr int RightToLeftDetails = 8;
// StartScribble gives a new scribble this brown both as line colour and as selected colour.
const TColor ScribbleColour(153, 51, 0);

// Without an application object the select tool is assumed.
int CurrentTool() {
    const TMVantaApp* application = TMVantaApp::GetApplicationObject();
    return application != nullptr ? application->MouseMode : mvaxis::TOOL_SELECT;
}

void ShowPageCursor(int resource) {
    SetCursor(LoadCursorW(GetLanguageModule(), MAKEINTRESOURCEW(resource)));
}

// While this holds for the current selected box, MouseEvent sends every message to that box alone.
bool IsTracking(const mvtextbox& box) {
    return box.IsDragging() || box.IsOutlineTracking();
}

bool IsScribble(const mvaxisobject* object) {
    return dynamic_cast<const mvscribbleobject*>(object) != nullptr;
}

// Clears the list only. The boxes keep their own selected flags until SyncTextBoxSelection or the
// caller resets them.
void EmptyList(mvdoublelist& list) {
    if (mvdoublelistinstance* instance = list.GetInstance()) {
        instance->RemoveAll(mvdoublelistinstance::RemoveByFlag);
    }
}

} // namespace

int mvstatisticsaxis::MouseEvent(TWindow& page, TDC& dc, UINT message, UINT keys, TPoint point) {
    // A box being dragged or outlined takes the message before the base class and the tools see
    // it, so a fast move off the box cannot start something else.
    if (auto* tracked = dynamic_cast<mvtextbox*>(selectedTextBoxes.GetCurrent());
        tracked != nullptr && MemberCountOf(selectedTextBoxes) > 0 && IsTracking(*tracked)) {
        return tracked->HandleMouse(&page, &dc, message, keys, &point);
    }
    // The base class acts first; its result bits are ORed with those of every later step, so no
    // redraw or change request gets lost.
    int result = mvaxis::MouseEvent(page, dc, message, keys, point);
    if (TMVantaApp::GetApplicationObject() == nullptr) {
        return result;
    }
    const int tool = CurrentTool();
    const bool selecting = tool == TOOL_SELECT;
    bool toCurrentObject = false;
    switch (message) {
    case WM_MOUSEMOVE: {
        bool done = false;
        // When done comes back true the move has been used up, and the current object must not see
        // it.
        result |= MouseMove(page, dc, keys, point, tool, done);
        if (done) {
            return result;
        }
        toCurrentObject = selecting || tool == TOOL_SCRIBBLE;
        break;
    }
    // The current object then takes the press too: that is how it is dragged.
    case WM_LBUTTONDOWN:
        if (selecting) {
            result |= SelectClick(page, dc, keys, point);
            toCurrentObject = true;
        } else if (tool == TOOL_DRAG) {
            // With the capture set, the page keeps receiving moves and the release even when the
            // pointer leaves its window.
            SetCapture(page.GetHandle());
            ShowPageCursor(DragCursor);
            // The ranges are kept before panning starts, while they still hold the view from
            // before the drag. The anchor is the press point.
            KeepPreviousRanges();
            panAnchor = point;
            panning = 1;
            return result;
        } else if (tool == TOOL_ERASE) {
            return result | EraseAt(point);
        } else if (tool == TOOL_SCRIBBLE) {
            result |= StartScribble(dc);
            toCurrentObject = true;
        }
        break;
    case WM_LBUTTONDBLCLK:
        if (selecting) {
            result |= DoubleClick(page, dc, point);
        }
        // With the select tool a double click is not passed on, because DoubleClick has already
        // dealt with it. While scribbling it goes to the scribble like any other press.
        toCurrentObject = tool == TOOL_SCRIBBLE;
        break;
    default:
        toCurrentObject = selecting || tool == TOOL_SCRIBBLE;
        break;
    }
    // Fetched only after the switch, since SelectClick or StartScribble may have changed the
    // current object.
    mvaxisobject* current = GetCurrentObject();
    if (toCurrentObject && current != nullptr) {
        result |= current->HandleMouse(&page, &dc, message, keys, &point);
        UpdateStatusText();
    }
    // Comes after HandleMouse, so the scribble has received the button release before it is
    // deselected.
    if (message == WM_LBUTTONUP && tool == TOOL_SCRIBBLE && IsScribble(current)) {
        current->SetSelected(0);
        mvaxisobjectdrawoptions black;
        black.selectedColour = TColor::Black;
        current->SetDrawOptions(black, mvaxisobjectdrawoptions::CHANGE_SELECTED_COLOUR);
    }
    return result;
}

int mvstatisticsaxis::KeyDown(TDC& dc) {
    mvaxisobject* current = GetCurrentObject();
    if (current == nullptr) {
        return 0;
    }
    // This method has no key parameter and always passes VK_TAB; KeyChar passes the key it is
    // given.
    const int result = current->KeyDown(&dc, VK_TAB);
    UpdateStatusText();
    return result;
}

int mvstatisticsaxis::KeyChar(TDC& dc, int key) {
    mvaxisobject* current = GetCurrentObject();
    if (current == nullptr) {
        return 0;
    }
    // The key goes through the same KeyDown handler of the object. The status text is refreshed
    // afterwards because the object may have moved or changed.
    const int result = current->KeyDown(&dc, static_cast<UINT>(key));
    UpdateStatusText();
    return result;
}

// The status bar shows the current object, else the current data set, with
// true minus signs.
void mvstatisticsaxis::UpdateStatusText() {
    if (TMVantaApp::GetApplicationObject() == nullptr) {
        return;
    }
    mvapplicationlink* application = mvapplicationlink::Get();
    if (application == nullptr) {
        return;
    }
    mvaxisobject* shown = GetCurrentObject();
    if (shown == nullptr) {
        shown = GetCurrentDataSet();
    }
    // Stays empty when there is neither an object nor a data set, which clears the status bar.
    mvstring text;
    if (shown != nullptr) {
        text = shown->GetDetailsText(IsRightToLeftInterface() ? RightToLeftDetails : 0);
    }
    // Example: "x = -3" is shown with U+2212 in place of the hyphen.
    text.Replace(mvstring(u"-"), mvstring(u"\u2212"));
    application->ShowStatusText(text, false);
}

int mvstatisticsaxis::ClearSelection(TDC&) {
    TMVantaApp* application = TMVantaApp::GetApplicationObject();
    // Works in two stages: with another tool active, the first call only returns to the select
    // tool and keeps the selection; the next call clears it.
    if (application != nullptr && application->MouseMode != TOOL_SELECT) {
        application->MouseMode = TOOL_SELECT;
        return 0;
    }
    // List and flags are cleared together; if only one were, SyncTextBoxSelection would find them
    // at odds.
    EmptyList(selectedTextBoxes);
    ForEachMember<mvtextbox>(textBoxes, [](mvtextbox& box) { box.SetSelected(0); });
    objects.DeselectAll();
    return RESULT_CHANGED | RESULT_REDRAW_SCENE;
}

void mvstatisticsaxis::SelectCurrentObjectAlone() {
    // Deselecting comes first, as it would otherwise also undo the selection of the current
    // object.
    objects.DeselectAll();
    if (mvaxisobject* current = GetCurrentObject()) {
        current->SetSelected(1);
    }
}

// A box not yet selected is preferred, so that clicks cycle through boxes
// that lie over one another.
mvtextbox* mvstatisticsaxis::TextBoxAt(const TPoint& point) const {
    // Example with A and B overlapping, A first in the list: with none selected A is returned,
    // with A selected B, and with both selected B again, as the last one hit.
    mvtextbox* lastSelected = nullptr;
    mvtextbox* found = nullptr;
    TPoint probe = point;
    ForEachMember<mvtextbox>(textBoxes, [&](mvtextbox& box) {
        if (box.HitTest(&probe) == mvtextbox::HIT_NONE) {
            return true;
        }
        if (box.IsSelected() == 0) {
            found = &box;
            return false;
        }
        lastSelected = &box;
        return true;
    });
    return found != nullptr ? found : lastSelected;
}

void mvstatisticsaxis::SyncTextBoxSelection(TWindow* page, TDC& dc) {
    if (page == nullptr) {
        return;
    }
    TRegion saved;
    grid.ClipToPlotArea(saved, dc);
    const mvdoublelistinstance* selection = selectedTextBoxes.GetInstance();
    ForEachMember<mvtextbox>(textBoxes, [&](mvtextbox& box) {
        // The list decides and the flag follows. Boxes where both agree are skipped, so only
        // changed ones are repainted.
        const bool listed = selection != nullptr && selection->IndexOf(&box, 0) >= 0;
        if (listed == (box.IsSelected() != 0)) {
            return;
        }
        // Set before UpdateWindow, which repaints at once and must find the new state.
        box.SetSelected(listed ? 1 : 0);
        if (page->IsWindow()) {
            TRect place = box.GetBoundsInAxes();
            // The bounds are in the logical units of the axes, while InvalidateRect wants device
            // units. The conversion may swap the edges, hence Normalized.
            dc.LPtoDP(place);
            page->InvalidateRect(place.Normalized(), true);
            page->UpdateWindow();
        }
    });
    // Restores the clipping region saved before the walk, so later drawing is not confined to the
    // plot area.
    dc.SelectClipRgn(saved);
}

// Mouse steps

int mvstatisticsaxis::MouseMove(TWindow&, TDC&, UINT keys, const TPoint& point, int tool, bool& done) {
    const bool buttonDown = (keys & MK_LBUTTON) != 0;
    // True means that the move needs nothing further. The select tool and the tools not handled
    // here set it back to false.
    done = true;
    if (tool == TOOL_SELECT) {
        TPoint probe = point;
        // With the button down, the cursor changes only over a text box; elsewhere it stays as it
        // is during a drag.
        if (buttonDown) {
            if (TextBoxAt(point) != nullptr) {
                ShowPageCursor(TextBoxCursor);
            }
        } else if (objects.HitTest(&probe, 0) != nullptr) {
            ShowPageCursor(ObjectCursor);
        } else {
            SetCursor(LoadCursorW(nullptr, IDC_ARROW));
        }
        done = false;
        return 0;
    }
    if (tool == TOOL_ERASE) {
        // Erasing goes on for as long as the button is held, so a stroke removes everything it
        // passes over, one hit per move.
        return buttonDown ? EraseAt(point) : 0;
    }
    done = false;
    return 0;
}

int mvstatisticsaxis::SelectClick(TWindow& page, TDC& dc, UINT keys, const TPoint& point) {
    const bool adding = (keys & MK_SHIFT) != 0;
    int result = 0;
    if (mvtextbox* box = TextBoxAt(point)) {
        if (!adding) {
            EmptyList(selectedTextBoxes);
        }
        mvdoublelistinstance* selection = selectedTextBoxes.GetInstance();
        // With Shift the box may already be listed; appending it again would make it appear twice.
        if (selection != nullptr && selection->IndexOf(box, 0) < 0) {
            selection->Append(box);
        }
        TPoint probe = point;
        // The same press also goes to the box, which lets it start the drag that IsTracking then
        // reports.
        result |= box->HandleMouse(&page, &dc, WM_LBUTTONDOWN, keys, &probe);
    } else {
        TPoint probe = point;
        mvaxisobject* hit = objects.HitTest(&probe, mvaxisobjectlist::HIT_SELECT);
        // This also runs when nothing was hit, so a click on empty ground deselects the text
        // boxes.
        if (!adding) {
            EmptyList(selectedTextBoxes);
        }
        if (hit != nullptr) {
            // Must come before SelectDataSetOfCurrentObject, which starts from the current object.
            objects.GetInstance()->MoveToObject(hit);
            if (objectControl != nullptr && objectControl->IsWindow()) {
                objectControl->SelectObject(hit);
            }
            SelectDataSetOfCurrentObject();
        }
    }
    result |= RESULT_REDRAW_SCENE;
    // Needed after every change to the list above, as the boxes' flags are not touched there.
    SyncTextBoxSelection(&page, dc);
    return result;
}

int mvstatisticsaxis::DoubleClick(TWindow& page, TDC& dc, const TPoint& point) {
    if (EditSelectedObject(&page, dc) >= 1) {
        if (objectControl != nullptr && objectControl->IsWindow()) {
            objectControl->Invalidate(true);
        }
        return RESULT_CHANGED | RESULT_RECALCULATE;
    }
    // The axes dialog is offered only when EditSelectedObject found nothing to edit and the click
    // hit the axes. Acceptance calls for a new layout in the same client rectangle.
    if (grid.HitTestAxes(point) != 0 && Edit(&page) == 1) {
        Layout(dc, clientRect);
        return RESULT_CHANGED | RESULT_RECALCULATE;
    }
    return 0;
}

// A scribble is drawn in brown while it is recorded, then in black.
int mvstatisticsaxis::StartScribble(TDC&) {
    mvaxisobject* scribble = mvaxisobject::CreateObjectOfType(mvscribbleobject::TypeId);
    if (scribble == nullptr) {
        return 0;
    }
    // The scribble gets its axes before the first Recalculate, so that it is calculated in this
    // scene's coordinates.
    scribble->SetAxis(&grid);
    scribble->Recalculate();
    scribble->SetSelected(1);
    mvaxisobjectdrawoptions brown;
    brown.lineColour = ScribbleColour;
    brown.selectedColour = ScribbleColour;
    scribble->SetDrawOptions(brown, mvaxisobjectdrawoptions::CHANGE_LINE_COLOUR |
                                        mvaxisobjectdrawoptions::CHANGE_SELECTED_COLOUR);
    // Appended at the end, which is the top of the drawing order.
    objects.GetInstance()->Append(scribble);
    UpdateStatusText();
    return 0;
}

// The eraser takes what lies under it without asking: a text box first,
// else an object with everything built on it.
int mvstatisticsaxis::EraseAt(const TPoint& point) {
    if (mvtextbox* box = TextBoxAt(point)) {
        RemoveTextBox(*box);
        return RESULT_CHANGED | RESULT_REDRAW_SCENE;
    }
    TPoint probe = point;
    if (mvaxisobject* hit = objects.HitTest(&probe, 0)) {
        // Passing the hit object explicitly bypasses the branch for selected text boxes, so the
        // eraser removes only what it touches and what depends on it.
        DeleteObjectWithDependants(hit, false);
        return RESULT_CHANGED | RESULT_REDRAW_SCENE;
    }
    return 0;
}

void mvstatisticsaxis::RemoveTextBox(mvaxisobject& box) {
    if (mvdoublelistinstance* selection = selectedTextBoxes.GetInstance()) {
        // Done while textBoxes still lists the box, so the selection never refers to a box that
        // has left the page.
        selection->RemoveObject(&box, mvdoublelistinstance::DeleteUnreferenced);
    }
    // A dependent box leaves its source before it goes.
    box.AddReference();
    box.DetachFromParents(0, -1);
    if (mvdoublelistinstance* boxes = textBoxes.GetInstance()) {
        // KeepObject leaves the decision to the reference count below; the reference added above
        // keeps the box usable until then.
        boxes->RemoveObject(&box, mvdoublelistinstance::KeepObject);
    }
    // Releases the reference added above. If nobody else holds the box it is deleted here, so
    // callers must not use it after this call.
    if (box.ReleaseReference() < 1) {
        delete &box;
    }
}
