/*
 * Lends a custom control's window to a container and remembers in one map which parent it had
 * before. Place fills the map as it moves the window in, Forward uses it to send the window's
 * messages back to that parent, and Release takes the entry out as it returns the window.
 * ReleaseAll does this for a whole container, so it has to run before the container is destroyed,
 * which would destroy its children too.
 */
#include "platform/commandbars/mvcommandbarhosted.h"

#include <map>
#include <vector>

#include "platform/commandbars/mvcommandbarcontrol.h"
#include "platform/win/commctrl.h"
#include "platform/win/winmessages.h"

namespace mvcommandbarhosted {

namespace {

// Each hosted window and the window it came from.
std::map<HWND, HWND>& Homes() {
    static std::map<HWND, HWND> homes;
    return homes;
}

// The hosted window a message of its parent came from, or null.
HWND SenderOf(HWND container, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        // A menu or accelerator command, or a move of the container's own scroll bar, has 0 here
        // and so gives null.
        return reinterpret_cast<HWND>(lParam);
    case WM_NOTIFY:
        return lParam != 0 ? reinterpret_cast<const NMHDR*>(lParam)->hwndFrom : nullptr;
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
        // Owner-draw messages carry the control's id in wParam, not its handle.
        return GetDlgItem(container, static_cast<int>(wParam));
    default:
        return nullptr;
    }
}

} // namespace

SIZE WindowSize(const mvcommandbarcontrol& control) {
    RECT rect;
    if (control.Type() != ControlTypeCustom || !IsWindow(control.Window()) ||
        !GetWindowRect(control.Window(), &rect)) {
        return {0, 0};
    }
    return {rect.right - rect.left, rect.bottom - rect.top};
}

void Place(const mvcommandbarcontrol& control, HWND container, const RECT& rect) {
    HWND window = control.Window();
    if (control.Type() != ControlTypeCustom || !IsWindow(window) || !IsWindow(container)) {
        return;
    }
    // A window already in container keeps its recorded home and is just moved.
    if (HWND home = GetParent(window); home != container) {
        Homes()[window] = home;
        SetParent(window, container);
    }
    SetWindowPos(window, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void Release(HWND window) {
    auto found = Homes().find(window);
    if (found == Homes().end()) {
        return;
    }
    const HWND home = found->second;
    Homes().erase(found);
    if (IsWindow(window)) {
        // Hidden first, so that it does not show up in its old parent.
        ShowWindow(window, SW_HIDE);
        if (IsWindow(home)) {
            SetParent(window, home);
        }
    }
}

void ReleaseAll(HWND container) {
    // Collected first, since Release erases from the map being walked; entries of destroyed
    // windows are dropped along the way.
    std::vector<HWND> hosted;
    for (const auto& [window, home] : Homes()) {
        if (!IsWindow(window) || GetParent(window) == container) {
            hosted.push_back(window);
        }
    }
    for (HWND window : hosted) {
        Release(window);
    }
}

bool Forward(HWND container, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    const HWND sender = SenderOf(container, message, wParam, lParam);
    auto found = sender != nullptr ? Homes().find(sender) : Homes().end();
    if (found == Homes().end() || !IsWindow(found->second) || GetParent(sender) != container) {
        return false;
    }
    result = SendMessageW(found->second, message, wParam, lParam);
    return true;
}

} // namespace mvcommandbarhosted
