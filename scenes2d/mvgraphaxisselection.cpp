// The selection of a 2D graph page and its keys. Four selection lists
// (objects with equation branches, points, text boxes, images) say what is
// selected; ApplySelection makes every object's selected flag agree with
// them. The cursor of the selected points is the current point that the
// keys and commands act on.
#include <initializer_list>

#include "app/TMVantaApp.h"
#include "core/mvaxisobject.h"
#include "core/mvtypeids.h"
#include "expressions/mvequation.h"
#include "expressions/mvexpression.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TRegion.h"
#include "platform/owl/TWindow.h"
#include "platform/win/winkeys.h"
#include "platform/win/winuser.h"
#include "scenes2d/mvgraphaxis.h"
#include "scenes2d/mvgraphaxisinput.h"
#include "scenes2d/mvgraphaxisservices.h"
#include "scenes2d/mvgraphaxiswalk.h"

namespace {

// The selected flag follows membership; true when it changed.
bool FollowList(mvobject& object, const mvdoublelist& list) {
    const int wanted = IsInList(list, &object) ? 1 : 0;
    // Both sides are reduced to true or false, so any nonzero flag counts as selected and is not
    // written again. Nothing is drawn here; the return value lets the caller decide whether to
    // repaint.
    if ((object.IsSelected() != 0) == (wanted != 0)) {
        return false;
    }
    object.SetSelected(wanted);
    return true;
}

// Erases the point's marker, changes it, and shows the marker again.
template <class Change> void RedrawPointAround(mvaxisobject& point, TDC& dc, bool direct, Change change) {
    // The marker must be taken away while the point still has its old state, and shown only after
    // the change. Changing the point first would erase a marker that differs from the one on the
    // screen.
    ShowPoint(point, dc, false, direct);
    change();
    ShowPoint(point, dc, true, direct);
}

// Arrow keys: the curve kind along whose values the point moves and the
// direction flags.
struct mvarrowmove {
    int key;
    // Passed on to MovePointToObject as the kind to move along. It need not equal the kind of the
    // point's parent, which only decides in KeyChar whether the arrows apply at all.
    int kind;
    int flags;
};
// Up and Right share MOVE_UP, and Down and Left share MOVE_DOWN; the curve kind is what tells the
// vertical pair from the horizontal one.
constexpr mvarrowmove ArrowMoves[] = {
    {VK_UP, mvaxisobject::CURVE_Y_OF_X, mvgraphaxis::MOVE_UP | mvgraphaxis::MOVE_SAME_KIND},
    {VK_DOWN, mvaxisobject::CURVE_Y_OF_X, mvgraphaxis::MOVE_DOWN | mvgraphaxis::MOVE_SAME_KIND},
    {VK_RIGHT, mvaxisobject::CURVE_X_OF_Y, mvgraphaxis::MOVE_UP | mvgraphaxis::MOVE_SAME_KIND},
    {VK_LEFT, mvaxisobject::CURVE_X_OF_Y, mvgraphaxis::MOVE_DOWN | mvgraphaxis::MOVE_SAME_KIND},
};

} // namespace

mvaxisobject* mvgraphaxis::GetSelectedPoint() const {
    // Gives null both when the list has no current entry and when that entry is not an
    // mvaxisobject, so callers test the result before use.
    return dynamic_cast<mvaxisobject*>(selectedPoints.GetCurrent());
}

mvaxisobject* mvgraphaxis::GetSelectedObject() const {
    return dynamic_cast<mvaxisobject*>(selectedObjects.GetCurrent());
}

void mvgraphaxis::SetCurrentSelectedPoint(mvaxisobject* point) {
    // Only the list's cursor is moved here. The highlight that marks the current point on the
    // screen follows at the next ApplySelection.
    if (point != nullptr && selectedPoints.GetInstance() != nullptr) {
        selectedPoints.GetInstance()->MoveToObject(point);
    }
}

// Brings flags and drawing into line with the lists, so code that edits a list calls this
// afterwards. Items whose flag already agrees are not redrawn, which means a flag set elsewhere
// beforehand also suppresses the redraw here.
void mvgraphaxis::ApplySelection(TWindow* window, TDC& dc) {
    const bool direct = IsDirectPlotting();
    mvaxisobject* current = GetSelectedPoint();
    ForEachMember<mvaxisobject>(points, [&](mvaxisobject& point) {
        const int wanted = IsInList(selectedPoints, &point) ? 1 : 0;
        if ((point.IsSelected() != 0) != (wanted != 0)) {
            RedrawPointAround(point, dc, direct, [&] { point.SetSelected(wanted); });
        }
        const int highlight = GetPointHighlight(point);
        // Bit 0 of the highlight marks the current point and the other bits are kept. A highlight
        // of 2 becomes 3 on the current point, and 3 goes back to 2 once another point is current.
        const int marked = &point == current ? highlight | 1 : highlight & ~1;
        if (marked != highlight) {
            RedrawPointAround(point, dc, direct, [&] { SetPointHighlight(point, marked); });
        }
    });

    TRegion saved;
    // Points have been redrawn by now, so the clip affects only what follows. The previous region
    // is kept in saved and must be put back at the end; an early return between the two would
    // leave the caller's dc clipped.
    grid.ClipToPlotArea(saved, dc);
    if (window != nullptr) {
        bool changed = false;
        // FollowList stands on the left of the || so that it runs for every box. With the operands
        // swapped, the first change would short-circuit the rest and leave their flags stale.
        ForEachMember<mvobject>(
            textBoxes, [&](mvobject& box) { changed = FollowList(box, selectedTextBoxes) || changed; });
        // Text boxes lie over everything else: repaint the window at once.
        if (changed && direct && window->GetHandle() != nullptr) {
            window->Invalidate(true);
            UpdateWindow(window->GetHandle());
        }
    }
    ForEachMember<mvequation>(equations,
                              [&](mvequation& equation) { equation.SelectBranches(&dc, selectedObjects); });
    ForEachMember<mvaxisobject>(objects, [&](mvaxisobject& object) {
        // An equation may also stand in the objects list. Its branches carry the selection, so it
        // is handed to SelectBranches and its own flag is left alone.
        if (auto* equation = dynamic_cast<mvequation*>(&object)) {
            equation->SelectBranches(&dc, selectedObjects);
            return;
        }
        const int wanted = IsInList(selectedObjects, &object) ? 1 : 0;
        if ((object.IsSelected() != 0) == (wanted != 0)) {
            return;
        }
        // One Draw runs with the old flag and one with the new, so SetSelected has to stay between
        // them.
        if (direct) {
            object.Draw(&dc, 1, 1);
        }
        object.SetSelected(wanted);
        if (direct) {
            object.Draw(&dc, 1, 1);
        }
    });
    ForEachMember<mvobject>(images, [&](mvobject& image) { FollowList(image, selectedImages); });
    dc.SelectClipRgn(saved);
}

// Empties the lists only. The objects keep their selected flags until ApplySelection compares them
// with the lists.
void mvgraphaxis::ClearSelection() {
    for (mvdoublelist* list : std::initializer_list<mvdoublelist*>{&selectedObjects, &selectedPoints,
                                                                   &selectedTextBoxes, &selectedImages}) {
        EmptyList(*list);
    }
}

// Branches are selected, never their equations.
int mvgraphaxis::SelectAll(TDC& dc) {
    ClearSelection();
    ForEachMember<mvequation>(equations, [&](mvequation& equation) {
        if (!IsShownObject(equation)) {
            return;
        }
        for (int index = 0; index < equation.GetBranchCount(); ++index) {
            AppendOnce(selectedObjects, equation.GetBranch(index));
        }
    });
    for (const auto& pair : {std::pair{&objects, &selectedObjects}, std::pair{&points, &selectedPoints}}) {
        mvaxisobjectlist* selection = pair.second;
        ForEachMember<mvaxisobject>(*pair.first, [&](mvaxisobject& object) {
            if (IsShownObject(object)) {
                AppendOnce(*selection, &object);
            }
        });
    }
    ForEachMember<mvobject>(textBoxes, [&](mvobject& box) { AppendOnce(selectedTextBoxes, &box); });
    ForEachMember<mvobject>(images, [&](mvobject& image) { AppendOnce(selectedImages, &image); });
    ApplySelection(nullptr, dc);
    return 1;
}

// A vertex stands for itself, not for its shape.
int mvgraphaxis::SelectAllPoints(TDC& dc) {
    EmptyList(selectedPoints);
    ForEachMember<mvaxisobject>(points, [&](mvaxisobject& point) {
        if (!IsShownObject(point)) {
            return;
        }
        // A shape with a shown vertex is dropped from the selected objects, while other selected
        // objects stay. For a selected triangle and one free point, the result is the free point
        // alone.
        if (mvaxisobject* shape = GetPointShape(point)) {
            RemoveFromList(selectedObjects, shape);
        } else {
            AppendOnce(selectedPoints, &point);
        }
    });
    ApplySelection(nullptr, dc);
    return 1;
}

int mvgraphaxis::SelectAllScribbles(TDC& dc) {
    ForEachMember<mvaxisobject>(objects, [&](mvaxisobject& object) {
        if (IsShownObject(object) && object.GetTypeId() == TYPE_SCRIBBLE) {
            AppendOnce(selectedObjects, &object);
        }
    });
    ApplySelection(nullptr, dc);
    return 1;
}

void mvgraphaxis::SelectInRectangle() {
    TRect band = selectionBand.GetBand();
    for (const auto& pair : {std::pair{&points, &selectedPoints}, std::pair{&objects, &selectedObjects}}) {
        mvaxisobjectlist* selection = pair.second;
        ForEachMember<mvaxisobject>(*pair.first, [&](mvaxisobject& object) {
            if (IsShownObject(object) && object.IsInRect(&band) != 0) {
                AppendOnce(*selection, &object);
                // The flag is set directly, without drawing, so a later ApplySelection finds it in
                // agreement and does not redraw this object on account of its selection.
                object.SetSelected(1);
            }
        });
    }
    UpdateStatusText();
}

// Without an application there is no tool to leave.
int mvgraphaxis::CancelToolOrClearSelection(TDC& dc) {
    TMVantaApp* application = TMVantaApp::GetApplicationObject();
    // Leaving a tool and clearing the selection are separate steps: the first call with another
    // tool active only switches to TOOL_SELECT and returns 0, and the next one clears.
    if (application != nullptr && application->MouseMode != TOOL_SELECT) {
        application->MouseMode = TOOL_SELECT;
        return 0;
    }
    ClearSelection();
    ApplySelection(nullptr, dc);
    return RESULT_STATUS | RESULT_REDRAW;
}

int mvgraphaxis::SetObjectsHidden(bool selectionOnly, bool show) {
    // The null fills the array to three entries, so that both arrays have the same type and the
    // conditional in the loop can choose between them. The loop stops when it meets it.
    mvaxisobjectlist* const selection[] = {&selectedPoints, &selectedObjects, nullptr};
    mvaxisobjectlist* const everything[] = {&points, &objects, &equations};
    int result = 0;
    for (mvaxisobjectlist* list : selectionOnly ? selection : everything) {
        if (list == nullptr) {
            break;
        }
        result = list->ShowAll(show);
        // A result of zero or less ends the walk, and lists already handled keep their new state.
        // The value returned is that of the last list reached.
        if (result <= 0) {
            break;
        }
    }
    EmptyList(selectedPoints);
    EmptyList(selectedObjects);
    return result;
}

// Keys

int mvgraphaxis::KeyDown(TDC& dc) {
    const mvdoublelistinstance* all = points.GetInstance();
    if (all == nullptr || all->GetCount() == 0) {
        return 0;
    }
    mvaxisobject* current = GetSelectedPoint();
    mvobject* next = all->GetAt(0);
    if (current != nullptr) {
        const int32_t index = all->IndexOf(current, 0);
        // The successor is found before the current point leaves the selection. With three points,
        // index 0 leads to 1, while index 2 wraps to 0, as does -1 for a point not in the list.
        // Other selected points stay selected.
        next = all->GetAt(index < 0 || index + 1 >= all->GetCount() ? 0 : index + 1);
        RemoveFromList(selectedPoints, current);
    }
    AppendOnce(selectedPoints, next);
    ApplySelection(nullptr, dc);
    UpdateStatusText();
    return RESULT_REDRAW;
}

int mvgraphaxis::KeyChar(TDC& dc, int key) {
    mvaxisobject* point = GetSelectedPoint();
    if (point == nullptr || !IsScenePoint(*point)) {
        return 0;
    }
    int result = 0;
    mvaxisobject* parent = point->GetParentCount() > 0 ? point->GetParent(0) : nullptr;
    // Only the first parent counts, and -1 stands for having none, which matches neither curve
    // kind and so skips the arrow moves.
    const int kind = parent != nullptr ? parent->GetCurveKind() : -1;
    if (kind == mvaxisobject::CURVE_Y_OF_X || kind == mvaxisobject::CURVE_X_OF_Y) {
        for (const mvarrowmove& move : ArrowMoves) {
            if (move.key == key) {
                MovePointToObject(dc, nullptr, move.kind, move.flags);
                result = RESULT_STATUS | RESULT_REDRAW;
            }
        }
    }
    // The point receives every key, arrows included, even after a move above; the |= keeps the
    // redraw flags of that move.
    result |= point->KeyDown(&dc, static_cast<UINT>(key));
    UpdateStatusText();
    return result;
}

void mvgraphaxis::ZoomAboutSelectedPoint(TPoint& pixel, bool zoomOut) {
    if (mvaxisobject* point = GetSelectedPoint()) {
        double x = 0.0;
        double y = 0.0;
        point->GetPosition(&x, &y);
        // The caller's pixel is overwritten, so it holds the zoom centre afterwards. Without a
        // selected point the pixel passed in is used as it is.
        pixel = TPoint(grid.WorldToPixelX(x), grid.WorldToPixelY(y));
    }
    if (zoomOut) {
        ZoomOut(pixel, ZOOM_BOTH);
    } else {
        ZoomIn(pixel, ZOOM_BOTH);
    }
}
