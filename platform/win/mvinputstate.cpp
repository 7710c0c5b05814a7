/*
 * Keeps the keyboard, mouse, focus, activation, capture and cursor state in one shared
 * mvinputstate, and tells windows and the display of changes. SetFocus first activates the
 * window's top-level window through SetActiveWindow, which in turn takes the focus away from the
 * window tree that was active. SendMessageW runs window procedures that can call back into these
 * functions, so focus and active are compared again before a window is told that it gained them.
 */
#include "platform/win/mvinputstate.h"

#include "platform/display/mvdisplay.h"
#include "platform/win/mvwindowrecord.h"

namespace {

// Side keys and the generic key they drive.
struct mvsidekey {
    UINT side;
    UINT generic;
    UINT otherSide;
};
// The left key of each pair must stay in the earlier row: for a generic key, ApplyKey uses the
// first row that matches and presses that row's side key.
constexpr mvsidekey SideKeys[] = {
    {VK_LSHIFT, VK_SHIFT, VK_RSHIFT},       {VK_RSHIFT, VK_SHIFT, VK_LSHIFT},
    {VK_LCONTROL, VK_CONTROL, VK_RCONTROL}, {VK_RCONTROL, VK_CONTROL, VK_LCONTROL},
    {VK_LMENU, VK_MENU, VK_RMENU},          {VK_RMENU, VK_MENU, VK_LMENU},
};
constexpr UINT ToggleKeys[] = {VK_CAPITAL, VK_NUMLOCK, VK_SCROLL};

bool IsDown(const std::array<BYTE, 256>& state, UINT key) {
    return (state[key] & 0x80) != 0;
}

// Changes only the down bit 0x80, so the toggle bit 0x01 outlives press and release.
void SetDown(std::array<BYTE, 256>& state, UINT key, bool down) {
    state[key] = static_cast<BYTE>(down ? (state[key] | 0x80) : (state[key] & ~0x80));
}

HWND TopLevelOf(HWND window) {
    return GetAncestor(window, GA_ROOT);
}

bool IsSameOrDescendant(HWND ancestor, HWND window) {
    return window != nullptr && (window == ancestor || IsChild(ancestor, window));
}

} // namespace

mvinputstate& mvinputstate::Instance() {
    static mvinputstate state;
    return state;
}

// Updates one key and whatever is tied to it, so that a generic key such as VK_SHIFT and its two
// side keys agree in the given table.
void mvinputstate::ApplyKey(std::array<BYTE, 256>& state, UINT key, bool down) {
    key &= 0xFF;
    for (UINT toggle : ToggleKeys) {
        // Must run before SetDown, since it needs the old down bit to tell a first press from a
        // repeat. VK_CAPITAL goes from 0x00 to 0x81 when pressed, stays 0x81 on repeats, becomes
        // 0x01 when released and 0x80 at the next press.
        if (toggle == key && down && !IsDown(state, key)) {
            state[key] ^= 0x01;
        }
    }
    SetDown(state, key, down);
    for (const mvsidekey& side : SideKeys) {
        if (side.side == key) {
            // Releasing left shift while right shift is held leaves VK_SHIFT down.
            SetDown(state, side.generic, down || IsDown(state, side.otherSide));
            return;
        }
    }
    for (const mvsidekey& side : SideKeys) {
        if (side.generic == key) {
            // A generic key stands for its left key.
            SetDown(state, side.side, down);
            SetDown(state, side.otherSide, false);
            return;
        }
    }
}

bool mvinputstate::IsAltKey(UINT key) {
    return key == VK_MENU || key == VK_LMENU || key == VK_RMENU;
}

// Looks at the generic shift and control keys only, relying on ApplyKey to keep them in step with
// the side keys.
WPARAM mvinputstate::MouseKeyFlags(const std::array<BYTE, 256>& state) {
    struct mvflagkey {
        UINT key;
        WPARAM flag;
    };
    static constexpr mvflagkey FlagKeys[] = {{VK_LBUTTON, MK_LBUTTON},
                                             {VK_RBUTTON, MK_RBUTTON},
                                             {VK_MBUTTON, MK_MBUTTON},
                                             {VK_SHIFT, MK_SHIFT},
                                             {VK_CONTROL, MK_CONTROL}};
    WPARAM flags = 0;
    for (const mvflagkey& entry : FlagKeys) {
        if (IsDown(state, entry.key)) {
            flags |= entry.flag;
        }
    }
    return flags;
}

// Drops the references to a window that is going away, without sending it messages. The display
// hears of it only when that window held the capture.
void mvinputstate::WindowDestroyed(HWND window) {
    if (focus == window) {
        focus = nullptr;
    }
    if (active == window) {
        active = nullptr;
    }
    if (capture == window) {
        capture = nullptr;
        GetDisplay().CaptureChanged(nullptr);
    }
}

HWND SetFocus(HWND window) {
    mvinputstate& state = mvinputstate::Instance();
    HWND previous = state.focus;
    if (window == nullptr) {
        state.focus = nullptr;
        if (previous != nullptr) {
            SendMessageW(previous, WM_KILLFOCUS, 0, 0);
        }
        return previous;
    }
    if (!IsWindow(window) || window == previous) {
        // Focusing the window that already has the focus sends nothing and returns it; an invalid
        // handle returns null.
        return IsWindow(window) ? previous : nullptr;
    }
    HWND topLevel = TopLevelOf(window);
    if (topLevel != state.active) {
        SetActiveWindow(topLevel);
        // A handler run during activation may have given this window the focus already, or
        // destroyed it; either way nothing is left to do.
        if (state.focus == window || !IsWindow(window)) {
            return previous;
        }
        // Activation may have cleared the focus and sent WM_KILLFOCUS already, so the old value
        // would tell that window twice.
        previous = state.focus;
    }
    state.focus = window;
    if (previous != nullptr && IsWindow(previous)) {
        SendMessageW(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
    }
    // The WM_KILLFOCUS handler may have moved the focus elsewhere, and then this window must not
    // be told it has it.
    if (state.focus == window) {
        SendMessageW(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    }
    return previous;
}

HWND GetFocus() {
    return mvinputstate::Instance().focus;
}

HWND SetActiveWindow(HWND window) {
    mvinputstate& state = mvinputstate::Instance();
    HWND previous = state.active;
    if (window != nullptr) {
        window = TopLevelOf(window);
        if (window == nullptr) {
            return nullptr;
        }
    }
    if (window == previous) {
        return previous;
    }
    // The old window is told while it is still recorded as active, so GetActiveWindow in its
    // handler still answers with it.
    if (previous != nullptr && IsWindow(previous)) {
        SendMessageW(previous, WM_NCACTIVATE, FALSE, 0);
        SendMessageW(previous, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(window));
    }
    state.active = window;
    // The focus is cleared only if it lies in the tree of the window losing activation, and before
    // the message, so that GetFocus in the handler answers null.
    if (previous != nullptr && IsSameOrDescendant(previous, state.focus)) {
        HWND lostFocus = state.focus;
        state.focus = nullptr;
        SendMessageW(lostFocus, WM_KILLFOCUS, 0, 0);
    }
    // Skipped when a handler above has activated another window in the meantime.
    if (window != nullptr && state.active == window) {
        SendMessageW(window, WM_NCACTIVATE, TRUE, 0);
        SendMessageW(window, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), reinterpret_cast<LPARAM>(previous));
    }
    return previous;
}

HWND GetActiveWindow() {
    return mvinputstate::Instance().active;
}

HWND GetForegroundWindow() {
    return mvinputstate::Instance().active;
}

// The window's top-level window comes over the others, on the screen too,
// and becomes active.
BOOL SetForegroundWindow(HWND window) {
    HWND top = IsWindow(window) ? TopLevelOf(window) : nullptr;
    if (top == nullptr) {
        return FALSE;
    }
    // Changes only the stacking order; SWP_NOACTIVATE leaves activation to the call that follows.
    SetWindowPos(top, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetActiveWindow(top);
    GetDisplay().TopLevelRaised(top);
    return TRUE;
}

HWND SetCapture(HWND window) {
    mvinputstate& state = mvinputstate::Instance();
    HWND previous = state.capture;
    // Null or an invalid handle leaves the capture as it is; ReleaseCapture is the way to end it.
    if (!IsWindow(window)) {
        return previous;
    }
    state.capture = window;
    if (previous != nullptr && previous != window && IsWindow(previous)) {
        SendMessageW(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(window));
    }
    GetDisplay().CaptureChanged(window);
    return previous;
}

BOOL ReleaseCapture() {
    mvinputstate& state = mvinputstate::Instance();
    HWND previous = state.capture;
    // Cleared before any message, so a WM_CAPTURECHANGED handler that calls ReleaseCapture again
    // finds nothing to release and the calls do not recurse.
    state.capture = nullptr;
    if (previous != nullptr) {
        GetDisplay().CaptureChanged(nullptr);
        if (IsWindow(previous)) {
            SendMessageW(previous, WM_CAPTURECHANGED, 0, 0);
        }
    }
    return TRUE;
}

HWND GetCapture() {
    return mvinputstate::Instance().capture;
}

// Keeps the down and toggle bits: 0x81 becomes 0xFF81, or -127, and 0x01 becomes 1. The cast to
// BYTE keeps the index within the 256 entries.
SHORT GetKeyState(int virtualKey) {
    BYTE state = mvinputstate::Instance().synchronousKeys[static_cast<BYTE>(virtualKey)];
    // The platform answers a sign-extended byte: negative while the key is down.
    return static_cast<SHORT>(static_cast<int8_t>(state & 0x81));
}

SHORT GetAsyncKeyState(int virtualKey) {
    mvinputstate& state = mvinputstate::Instance();
    BYTE key = static_cast<BYTE>(virtualKey);
    int result = (state.asynchronousKeys[key] & 0x80) != 0 ? 0x8000 : 0;
    // Asking uses up the press mark: a key just pressed and still held answers 0x8001 first and
    // 0x8000 on the next call.
    if (state.pressedSinceAsked[key]) {
        result |= 1;
        state.pressedSinceAsked[key] = false;
    }
    return static_cast<SHORT>(result);
}

BOOL GetKeyboardState(BYTE* keys) {
    if (keys == nullptr) {
        return FALSE;
    }
    const auto& state = mvinputstate::Instance().synchronousKeys;
    std::copy(state.begin(), state.end(), keys);
    return TRUE;
}

BOOL SetKeyboardState(const BYTE* keys) {
    if (keys == nullptr) {
        return FALSE;
    }
    auto& state = mvinputstate::Instance().synchronousKeys;
    // Reads as many bytes as the table holds, so the caller must supply all 256. GetAsyncKeyState
    // has its own table and does not see the change.
    std::copy(keys, keys + state.size(), state.begin());
    return TRUE;
}

int ToUnicode(UINT virtualKey, UINT, const BYTE* keyState, LPWSTR buffer, int bufferLength, UINT) {
    if (keyState == nullptr || buffer == nullptr) {
        return 0;
    }
    return GetDisplay().KeyToText(virtualKey, keyState, buffer, bufferLength);
}

UINT GetDoubleClickTime() {
    return 500;
}

BOOL GetCursorPos(POINT* point) {
    if (point == nullptr) {
        return FALSE;
    }
    *point = mvinputstate::Instance().mouse;
    return TRUE;
}

BOOL SetCursorPos(int x, int y) {
    mvinputstate::Instance().mouse = {x, y};
    return TRUE;
}

HCURSOR SetCursor(HCURSOR cursor) {
    mvinputstate& state = mvinputstate::Instance();
    HCURSOR previous = state.cursor;
    // The display is told only of a real change, so setting the same cursor repeatedly costs
    // nothing there.
    if (cursor != previous) {
        state.cursor = cursor;
        GetDisplay().CursorChanged(cursor);
    }
    return previous;
}

HCURSOR GetCursor() {
    return mvinputstate::Instance().cursor;
}

int ShowCursor(BOOL show) {
    mvinputstate& state = mvinputstate::Instance();
    // The count has no limits and may go below zero; two hides from 0 give -2, and it then takes
    // two shows to get back.
    state.cursorShowCount += show ? 1 : -1;
    return state.cursorShowCount;
}
