// Who receives the user's input and what is held down: the focus window,
// the active top-level window, the mouse capture, the keyboard state as of
// the last message taken from the queue (GetKeyState) and as of now
// (GetAsyncKeyState), the mouse position and the cursor shown.
#pragma once

#include <array>

#include "platform/win/winuser.h"

class mvinputstate {
public:
    static mvinputstate& Instance();

    HWND focus = nullptr;
    HWND active = nullptr;
    HWND capture = nullptr;
    HCURSOR cursor = nullptr;
    int cursorShowCount = 0;
    POINT mouse{};
    // Key state bytes: 0x80 down, 0x01 toggled (Caps Lock, Num Lock ...).
    std::array<BYTE, 256> synchronousKeys{};
    std::array<BYTE, 256> asynchronousKeys{};
    std::array<bool, 256> pressedSinceAsked{};
    // As of the last message taken: Alt went down and no other key or
    // mouse button went down since (a lone Alt selects the menu bar).
    bool altAlone = false;

    // A key went down or up: updates one of the two key states, keeping the
    // generic Shift, Ctrl and Alt keys in step with their left and right keys.
    static void ApplyKey(std::array<BYTE, 256>& state, UINT key, bool down);
    // The MK_ flags of mouse messages for a key state.
    static WPARAM MouseKeyFlags(const std::array<BYTE, 256>& state);
    // Whether a key is one of the Alt keys.
    static bool IsAltKey(UINT key);
    // Forgets the windows that are going away (focus, active, capture).
    void WindowDestroyed(HWND window);
};
