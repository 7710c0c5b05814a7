// The user's actions as the platform delivers them. Each action goes into
// the input queue at once (and into the asynchronous key state); it becomes
// a message (mouse move, button, wheel, key down and up) for the capture,
// focus or pointed-at window when the message loop takes it, and
// TranslateMessage makes the characters of key presses. The display back
// ends and the tests are the callers.
#pragma once

#include <string_view>

#include "platform/win/winuser.h"

class mvuserinput {
public:
    static void MoveMouse(POINT screen);
    static void PressButton(UINT button);
    static void ReleaseButton(UINT button);
    static void Wheel(int delta);
    static void KeyDown(UINT key);
    static void KeyUp(UINT key);
    // Down and up.
    static void PressKey(UINT key);
    // Types each character with its key on the display's layout (Shift as
    // needed); a character no key types arrives as WM_CHAR alone, as from
    // an input method.
    static void TypeText(std::u16string_view text);

    // Conveniences in a window's client coordinates.
    static void MoveMouseTo(HWND window, POINT client);
    static void Click(HWND window, POINT client, UINT button = VK_LBUTTON);
    static void DoubleClick(HWND window, POINT client);
};
