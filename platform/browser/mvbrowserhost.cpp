/*
 * Gives each window of the registered class one browser control and passes it the window's size
 * and focus. WM_CREATE makes the control and keeps its pointer in the window's user data, where
 * the later messages and AtlAxGetControl find it. AtlAxWinInit has to succeed before such a window
 * can be created.
 */
#include "platform/browser/mvbrowserhost.h"

#include "platform/win/mvwindowclass.h"
#include "platform/win/winmessages.h"

namespace {

// The id of the control's child window in its host.
constexpr int ControlId = 1;

mvbrowser* ControlOf(HWND host) {
    return reinterpret_cast<mvbrowser*>(GetWindowLongPtrW(host, GWLP_USERDATA));
}

LRESULT OnCreate(HWND host, const CREATESTRUCTW& create) {
    mvbrowser* browser =
        mvbrowser::Create(host, ControlId, RECT{0, 0, create.cx, create.cy}, WS_VISIBLE | WS_CLIPSIBLINGS);
    if (browser == nullptr) {
        // Answering -1 to WM_CREATE makes the creation of the window fail, so no host is left
        // without a control.
        return -1;
    }
    SetWindowLongPtrW(host, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(browser));
    if (create.lpszName != nullptr && *create.lpszName != u'\0') {
        browser->Navigate(create.lpszName);
    }
    return 0;
}

LRESULT CALLBACK HostProcedure(HWND host, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        return OnCreate(host, *reinterpret_cast<const CREATESTRUCTW*>(lParam));
    case WM_SIZE:
        if (mvbrowser* browser = ControlOf(host)) {
            MoveWindow(browser->GetHandle(), 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        }
        return 0;
    case WM_SETFOCUS:
        if (mvbrowser* browser = ControlOf(host)) {
            SetFocus(browser->GetHandle());
        }
        return 0;
    case WM_FORWARDMSG:
        return 0;
    // With the pointer cleared, ControlOf answers null to messages that still reach the host.
    case WM_DESTROY:
        // The control's window goes with its host's children.
        SetWindowLongPtrW(host, GWLP_USERDATA, 0);
        break;
    default:
        break;
    }
    return DefWindowProcW(host, message, wParam, lParam);
}

} // namespace

bool AtlAxWinInit() {
    return mvwindowclass::RegisterOnce(AtlAxWinClassName, HostProcedure, CS_GLOBALCLASS);
}

mvbrowser* AtlAxGetControl(HWND host) {
    WCHAR name[32] = {};
    // Another class may keep anything in its user data, so the name is checked before ControlOf
    // casts it.
    if (GetClassNameW(host, name, 32) == 0 || std::u16string_view(name) != AtlAxWinClassName) {
        return nullptr;
    }
    return ControlOf(host);
}
