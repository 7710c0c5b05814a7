// Geometry and visibility: ShowWindow, SetWindowPos with its messages and
// repainting, coordinates, hit tests and enabling.
#include <algorithm>
#include <map>

#include "platform/display/mvdisplay.h"
#include "platform/win/mvwindowrecord.h"
#include "platform/win/mvwindowsurface.h"

namespace {

// Compares edge by edge; SetWindowPos uses it on rectangles already brought to the same origin, so
// there it compares sizes only.
bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Shows or hides, with the platform's messages; activation only when asked.

void ChangeVisibility(HWND window, bool show, bool activate) {
    // The position, size and insertAfter passed below are all zero and mean nothing, because these
    // flags tell SetWindowPos to keep the present ones.
    UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW);
    if (!activate) {
        flags |= SWP_NOACTIVATE;
    }
    SetWindowPos(window, nullptr, 0, 0, 0, 0, flags);
}

// Moves the focus when it is on the window or one of its descendants: to the parent for a child
// window, to nothing for a top-level one. ShowWindow calls it while the window is still visible.
void MoveFocusOffHiddenWindow(HWND window) {
    HWND focus = GetFocus();
    if (focus != nullptr && (focus == window || IsChild(window, focus))) {
        mvwindowrecord* record = mvwindowrecord::Find(window);
        SetFocus(record != nullptr && record->IsChildWindow() ? record->parent : nullptr);
    }
}

// Moves a window within its siblings' z-order, after insertAfter or to the top or bottom.
void PlaceInZOrder(mvwindowrecord& record, HWND insertAfter) {
    // The list runs from the topmost sibling to the lowest. The window is taken out first, so that
    // TopIndex and the search work on the others alone. With {A, B, C} and a top index of 0,
    // placing C after A gives {A, B}, then {A, C, B}.
    std::vector<HWND>& siblings = record.Siblings();
    std::erase(siblings, record.handle);
    const auto top = siblings.begin() + static_cast<std::ptrdiff_t>(record.TopIndex());
    auto place = top;
    if (insertAfter == HWND_BOTTOM) {
        place = siblings.end();
    } else if (insertAfter != HWND_TOP && insertAfter != HWND_TOPMOST && insertAfter != HWND_NOTOPMOST) {
        auto after = std::find(siblings.begin(), siblings.end(), insertAfter);
        // An insertAfter that is not a sibling counts as the top. The maximum keeps the window
        // from landing above the first place TopIndex allows, even when insertAfter itself lies
        // above it.
        place = after == siblings.end() ? top : std::max(after + 1, top);
    }
    siblings.insert(place, record.handle);
}

// The desktop window has no record: its rectangles are the screen's.
bool ScreenRect(HWND window, RECT* rect) {
    // A null rect gives false as well, so callers still have to check rect themselves before they
    // write to it.
    if (window != GetDesktopWindow() || rect == nullptr) {
        return false;
    }
    *rect = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return true;
}

// A top-level window maximised covers the screen; restored, it goes back
// to where it was. Child windows (MDI children) keep their own rules.
void ApplySizeCommand(mvwindowrecord& record, int command) {
    if (record.IsChildWindow()) {
        return;
    }
    // Kept between calls: the rectangle from before maximising, stored here on maximise and taken
    // out again on restore.
    static std::map<HWND, RECT> restored;
    const bool maximised = (record.style & WS_MAXIMIZE) != 0;
    if (command == SW_SHOWMAXIMIZED && !maximised) {
        // The rectangle must be saved before SetWindowPos overwrites record.window. The style bit
        // is also set first, so handlers of the size messages already find the window zoomed.
        restored[record.handle] = record.window;
        record.style |= WS_MAXIMIZE;
        SetWindowPos(record.handle, nullptr, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                     GetSystemMetrics(SM_CYSCREEN), SWP_NOZORDER | SWP_NOACTIVATE);
    } else if ((command == SW_RESTORE || command == SW_SHOWNORMAL) && maximised) {
        record.style &= ~WS_MAXIMIZE;
        const auto found = restored.find(record.handle);
        // A window can carry WS_MAXIMIZE without having been maximised here, for instance through
        // SetWindowLongPtrW. It then loses the bit and keeps its present rectangle.
        if (found == restored.end()) {
            return;
        }
        // Copied because erase invalidates the iterator, and erased before SetWindowPos because
        // its message handlers may call ShowWindow again. A saved {100, 50, 500, 350} goes back to
        // 100, 50 with size 400 by 300.
        const RECT back = found->second;
        restored.erase(found);
        SetWindowPos(record.handle, nullptr, back.left, back.top, back.right - back.left,
                     back.bottom - back.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

} // namespace

// Returns whether the window was visible before, not whether the call worked: showing a hidden
// window gives FALSE. The size command comes first, so a window that is about to appear does so at
// its final size.
BOOL ShowWindow(HWND window, int command) {
    mvwindowrecord* record = mvwindowrecord::Find(window);
    if (record == nullptr) {
        return FALSE;
    }
    ApplySizeCommand(*record, command);
    // Sizing sends messages, and a handler may destroy the window, so the old record pointer must
    // not be used after it.
    if ((record = mvwindowrecord::Find(window)) == nullptr) {
        return FALSE;
    }
    bool wasVisible = record->IsVisibleItself();
    bool show = command != SW_HIDE;
    // Child windows are not activated, whatever the command, and the three commands named here
    // show a window without activating it.
    bool activate = show && command != SW_SHOWNA && command != SW_SHOWNOACTIVATE &&
                    command != SW_SHOWMINNOACTIVE && !record->IsChildWindow();
    // With no change in visibility there is no WM_SHOWWINDOW and no repainting; a visible
    // top-level window can still be activated.
    if (show == wasVisible) {
        if (activate) {
            SetActiveWindow(window);
        }
        return wasVisible ? TRUE : FALSE;
    }
    // Sent while the style still holds the old visibility. The handler may destroy the window,
    // hence the check that follows.
    SendMessageW(window, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    if (!IsWindow(window)) {
        return wasVisible ? TRUE : FALSE;
    }
    if (!show) {
        MoveFocusOffHiddenWindow(window);
    }
    ChangeVisibility(window, show, activate);
    return wasVisible ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND window) {
    mvwindowrecord* record = mvwindowrecord::Find(window);
    return record != nullptr && record->IsShownOnScreen() ? TRUE : FALSE;
}

BOOL IsIconic(HWND window) {
    mvwindowrecord* record = mvwindowrecord::Find(window);
    return record != nullptr && (record->style & WS_MINIMIZE) != 0 ? TRUE : FALSE;
}

// Reads the style bit that ApplySizeCommand sets and clears for top-level windows; the rectangle
// itself is not compared with the screen.
BOOL IsZoomed(HWND window) {
    mvwindowrecord* record = mvwindowrecord::Find(window);
    return record != nullptr && (record->style & WS_MAXIMIZE) != 0 ? TRUE : FALSE;
}

// The null insertAfter has no effect because of SWP_NOZORDER. A false repaint only suppresses the
// drawing; the size and position messages are still sent.
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
    return SetWindowPos(window, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

// The one path for moving, sizing, ordering, showing and hiding. It lets the window adjust the
// request, updates the record, tells the display, repaints what changed, activates if due, and
// reports the result. Handlers can destroy the window on the way, so the record is looked up again
// after such calls.
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
    mvwindowrecord* record = mvwindowrecord::Find(window);
    if (record == nullptr) {
        return FALSE;
    }
    WINDOWPOS position{window, insertAfter, x, y, width, height, flags};
    // The present values replace the ignored arguments, so the handler below sees real numbers and
    // the later comparison finds no move. The same goes for the size.
    if ((flags & SWP_NOMOVE) != 0) {
        position.x = record->window.left;
        position.y = record->window.top;
    }
    if ((flags & SWP_NOSIZE) != 0) {
        position.cx = record->window.right - record->window.left;
        position.cy = record->window.bottom - record->window.top;
    }
    if ((flags & SWP_NOSENDCHANGING) == 0) {
        // The handler may edit x, y, cx and cy in the structure; the new rectangle is built from
        // them afterwards.
        SendMessageW(window, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&position));
        if ((record = mvwindowrecord::Find(window)) == nullptr) {
            return FALSE;
        }
    }
    // Taken after the message, because its handler may have moved or shown the window itself.
    RECT oldWindow = record->window;
    bool wasVisible = record->IsVisibleItself();
    // Negative sizes become zero, so right is not less than left: x = 10 with cx = -5 gives left
    // and right both 10.
    RECT newWindow{position.x, position.y, position.x + std::max(position.cx, 0),
                   position.y + std::max(position.cy, 0)};
    bool moved = newWindow.left != oldWindow.left || newWindow.top != oldWindow.top;
    // The new rectangle is shifted back to the old origin, so a plain move does not count as a
    // resize. Old {10, 10, 110, 60} and new {30, 10, 130, 60} become equal after a shift of -20:
    // moved, not resized.
    bool resized = !SameRect(
        mvOffsetRect(newWindow, {oldWindow.left - newWindow.left, oldWindow.top - newWindow.top}), oldWindow);
    // Stored before ComputeClientRect, which is given only the handle and so has to find the new
    // rectangle in the record.
    record->window = newWindow;
    if (moved || resized || (flags & SWP_FRAMECHANGED) != 0) {
        mvwindowrecord::ComputeClientRect(window);
        if ((record = mvwindowrecord::Find(window)) == nullptr) {
            return FALSE;
        }
    }
    bool raised = false;
    if ((flags & SWP_NOZORDER) == 0) {
        // A copy, not a reference, since PlaceInZOrder changes the list itself. Comparing the two
        // shows whether the order really changed; a move down sets raised just as a move up does.
        const std::vector<HWND> before = record->Siblings();
        PlaceInZOrder(*record, insertAfter);
        // Top-level windows keep surfaces of their own: only a child shows what it covered.
        raised = record->IsChildWindow() && record->Siblings() != before;
    }
    if ((flags & SWP_SHOWWINDOW) != 0) {
        record->style |= WS_VISIBLE;
    }
    // Tested after SWP_SHOWWINDOW, so hiding wins if both flags are given.
    if ((flags & SWP_HIDEWINDOW) != 0) {
        record->style &= ~WS_VISIBLE;
    }
    bool isVisible = record->IsVisibleItself();
    // Called once rectangle, order and visibility all have their new values.
    mvwindowrecord::GeometryChanged();
    if (!record->IsChildWindow()) {
        mvwindowsurface::Resize(*record);
        // The display hears the position on every call for a top-level window, but showing or
        // hiding only when it changes.
        GetDisplay().TopLevelPlaced(window, record->window);
        if (isVisible != wasVisible) {
            GetDisplay().TopLevelShown(window, isVisible);
        }
    }
    bool redraw = (flags & SWP_NOREDRAW) == 0;
    // The parent redraws the area the window used to cover, hence the old rectangle and the old
    // visibility.
    if (redraw && wasVisible && (!isVisible || moved || resized)) {
        record->ExposeInParent(oldWindow);
    }
    // A window brought above its siblings shows what they covered, its children's parts included.
    if (redraw && isVisible &&
        (!wasVisible || moved || resized || raised || (flags & SWP_FRAMECHANGED) != 0)) {
        mvwindowrecord::InvalidateWhole(window);
    }
    // Only a change from hidden to visible activates. ShowWindow therefore activates a window that
    // is already visible by itself.
    if (isVisible && !wasVisible && (flags & SWP_NOACTIVATE) == 0 && !record->IsChildWindow()) {
        SetActiveWindow(window);
    }
    // Activation may run handlers that destroy the window. The placing is already done by then, so
    // the answer is still TRUE.
    if (!IsWindow(window)) {
        return TRUE;
    }
    // The report carries the caller's flags plus SWP_NOMOVE or SWP_NOSIZE where nothing changed,
    // so a MoveWindow to the same size arrives with SWP_NOSIZE set.
    position.flags = flags;
    if (!moved) {
        position.flags |= SWP_NOMOVE;
    }
    if (!resized) {
        position.flags |= SWP_NOSIZE;
    }
    SendMessageW(window, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&position));
    return TRUE;
}

// Changes only the order. It does not activate, even without SWP_NOACTIVATE, because visibility
// stays the same.
BOOL BringWindowToTop(HWND window) {
    return SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL GetClientRect(HWND window, RECT* rect) {
    if (ScreenRect(window, rect)) {
        return TRUE;
    }
    mvwindowrecord* record = mvwindowrecord::Find(window);
    if (record == nullptr || rect == nullptr) {
        return FALSE;
    }
    *rect = record->ClientRectLocal();
    return TRUE;
}

BOOL GetWindowRect(HWND window, RECT* rect) {
    if (ScreenRect(window, rect)) {
        return TRUE;
    }
    mvwindowrecord* record = mvwindowrecord::Find(window);
    if (record == nullptr || rect == nullptr) {
        return FALSE;
    }
    POINT origin = record->WindowOriginOnScreen();
    *rect = mvOffsetRect(record->WindowRectLocal(), origin);
    return TRUE;
}

BOOL ClientToScreen(HWND window, POINT* point) {
    mvwindowrecord* record = mvwindowrecord::Find(window);
    if (record == nullptr || point == nullptr) {
        return FALSE;
    }
    POINT origin = record->ClientOriginOnScreen();
    point->x += origin.x;
    point->y += origin.y;
    return TRUE;
}

BOOL ScreenToClient(HWND window, POINT* point) {
    mvwindowrecord* record = mvwindowrecord::Find(window);
    if (record == nullptr || point == nullptr) {
        return FALSE;
    }
    POINT origin = record->ClientOriginOnScreen();
    point->x -= origin.x;
    point->y -= origin.y;
    return TRUE;
}

// A null or unknown handle counts as the screen, with its origin at 0, 0. From a client origin of
// 100, 50 to one of 30, 20 the points shift by 70, 30. The shift is returned with x in the low
// word and y in the high word, also when points is null.
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count) {
    mvwindowrecord* source = mvwindowrecord::Find(from);
    mvwindowrecord* target = mvwindowrecord::Find(to);
    POINT fromOrigin = source != nullptr ? source->ClientOriginOnScreen() : POINT{};
    POINT toOrigin = target != nullptr ? target->ClientOriginOnScreen() : POINT{};
    int dx = fromOrigin.x - toOrigin.x;
    int dy = fromOrigin.y - toOrigin.y;
    for (UINT i = 0; points != nullptr && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

// Grows a client rectangle to its window rectangle. The unnamed menu argument has no effect, so no
// room is added for a menu.
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL, DWORD exStyle) {
    if (rect == nullptr) {
        return FALSE;
    }
    RECT insets = mvwindowrecord::FrameInsets(style, exStyle);
    rect->left -= insets.left;
    rect->top -= insets.top;
    rect->right += insets.right;
    rect->bottom += insets.bottom;
    return TRUE;
}

HWND WindowFromPoint(POINT screenPoint) {
    return mvwindowrecord::InputTargetAt(screenPoint);
}

// Looks at direct children only, topmost first, and does not skip hidden or disabled ones. A point
// outside the client area gives null; one inside that hits no child gives the parent.
HWND ChildWindowFromPoint(HWND parent, POINT clientPoint) {
    mvwindowrecord* record = mvwindowrecord::Find(parent);
    if (record == nullptr) {
        return nullptr;
    }
    RECT client = record->ClientRectLocal();
    if (!PtInRect(&client, clientPoint)) {
        return nullptr;
    }
    for (HWND child : record->children) {
        mvwindowrecord* childRecord = mvwindowrecord::Find(child);
        // Child rectangles are in the parent's client coordinates, while a shape starts at the
        // child's own corner. For a child at 20, 10 the point 25, 30 is tested as 5, 20.
        if (childRecord != nullptr && PtInRect(&childRecord->window, clientPoint) &&
            childRecord->ShapeContains(
                {clientPoint.x - childRecord->window.left, clientPoint.y - childRecord->window.top})) {
            return child;
        }
    }
    return parent;
}

// Returns whether the window was disabled before, so enabling a disabled window gives TRUE.
// Without a change no WM_ENABLE is sent.
BOOL EnableWindow(HWND window, BOOL enable) {
    mvwindowrecord* record = mvwindowrecord::Find(window);
    if (record == nullptr) {
        return FALSE;
    }
    bool wasDisabled = (record->style & WS_DISABLED) != 0;
    if (wasDisabled == !enable) {
        return wasDisabled ? TRUE : FALSE;
    }
    if (enable) {
        record->style &= ~WS_DISABLED;
    } else {
        record->style |= WS_DISABLED;
        HWND focus = GetFocus();
        // A disabled window must not keep the keyboard, nor may its descendants. The record is not
        // used after SetFocus, whose handlers may destroy the window.
        if (focus != nullptr && (focus == window || IsChild(window, focus))) {
            SetFocus(nullptr);
        }
    }
    SendMessageW(window, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND window) {
    mvwindowrecord* record = mvwindowrecord::Find(window);
    return record != nullptr && (record->style & WS_DISABLED) == 0 ? TRUE : FALSE;
}
