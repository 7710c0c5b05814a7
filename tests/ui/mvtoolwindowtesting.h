// Shared by the tests of the tool windows and the rich-text editor: a
// window's whole text, and a key-down message as the loop would hand it to
// a window's pre-processing.
#pragma once

#include <string>

#include "platform/win/winuser.h"

inline std::u16string WindowTextOf(HWND window) {
    std::u16string text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, u'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

inline MSG KeyDownMessage(HWND window, WPARAM key) {
    MSG msg;
    msg.hwnd = window;
    msg.message = WM_KEYDOWN;
    msg.wParam = key;
    return msg;
}

// The gaps between a child and its parent's client area: left, top, right, bottom.
inline RECT InsetInParent(HWND parent, HWND child) {
    RECT place{};
    GetWindowRect(child, &place);
    POINT corners[2] = {{place.left, place.top}, {place.right, place.bottom}};
    ScreenToClient(parent, &corners[0]);
    ScreenToClient(parent, &corners[1]);
    RECT client{};
    GetClientRect(parent, &client);
    return RECT{corners[0].x, corners[0].y, client.right - corners[1].x, client.bottom - corners[1].y};
}
