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
    // Mouse actions name the top-level window the desktop shows under the
    // pointer, where it knows (the pointed-at window is then looked for in
    // that one, though the window layer's z-order may put another above it:
    // the desktop raised it on a click); else the z-order decides.
    static void MoveMouse(POINT screen, HWND over = nullptr);
    static void PressButton(UINT button, HWND over = nullptr);
    static void ReleaseButton(UINT button, HWND over = nullptr);
    static void Wheel(int delta, HWND over = nullptr);
    static void KeyDown(UINT key);
    static void KeyUp(UINT key);
    // Down and up.
    static void PressKey(UINT key);
    // The keyboard (or mouse) holds the key or button so, though no press
    // or release of it reached the program (another program's window had
    // the input): the key state follows, in its turn, and no message is
    // made. Nothing happens when the state already says so.
    static void FollowKey(UINT key, bool down);
    // Lets go, so, of every key but Shift, Ctrl and Alt (whose state the
    // display reads) and the mouse buttons: for a window that takes the
    // keyboard back from another program's, which had their releases.
    static void LetGoOfKeys();
    // Types each character with its key on the display's layout (Shift as
    // needed); a character no key types arrives as WM_CHAR alone, as from
    // an input method.
    static void TypeText(std::u16string_view text);

    // Conveniences in a window's client coordinates.
    static void MoveMouseTo(HWND window, POINT client);
    static void Click(HWND window, POINT client, UINT button = VK_LBUTTON);
    static void DoubleClick(HWND window, POINT client);
};
