/*
 * Turns each user action into an event for the message queue, after bringing the shared
 * asynchronous key state and pointer position up to date. Key actions go through PostKey and mouse
 * actions through PostMouse, while FollowKey and the character fallback of TypeText build their
 * own events. Each event carries the tick count and the stored pointer position, so a button or
 * wheel action lands where the last MoveMouse left the pointer.
 */
#include "platform/win/mvuserinput.h"

#include <algorithm>
#include <iterator>

#include "platform/display/mvdisplay.h"
#include "platform/win/clock.h"
#include "platform/win/mvinputstate.h"
#include "platform/win/mvmessagequeue.h"

namespace {

constexpr LPARAM RepeatCountOne = 1;
constexpr LPARAM AltHeldBit = LPARAM{1} << 29;
constexpr LPARAM WasDownBit = LPARAM{1} << 30;
constexpr LPARAM ReleasedBit = LPARAM{1} << 31;

bool AsyncDown(UINT key) {
    return (mvinputstate::Instance().asynchronousKeys[key & 0xFF] & 0x80) != 0;
}

// Alt (without Ctrl) makes system keys, and so do Alt itself and F10.
bool IsSystemKey(UINT key) {
    return key == VK_MENU || key == VK_LMENU || key == VK_RMENU || key == VK_F10 ||
           (AsyncDown(VK_MENU) && !AsyncDown(VK_CONTROL));
}

// The old state of the key and of Alt must be read before ApplyKey changes it, since the key data
// tells what held before this event. A first press without Alt gives 1, a repeated press
// 0x40000001 and the release 0xC0000001. Releasing Alt itself still carries the Alt bit.
void PostKey(UINT key, bool down) {
    mvinputstate& state = mvinputstate::Instance();
    bool wasDown = AsyncDown(key);
    bool system = IsSystemKey(key);
    LPARAM data = RepeatCountOne | (AsyncDown(VK_MENU) ? AltHeldBit : 0) | (wasDown ? WasDownBit : 0) |
                  (down ? 0 : ReleasedBit);
    mvinputstate::ApplyKey(state.asynchronousKeys, key, down);
    if (down) {
        // A release does not take this mark back, so a key pressed and let go at once is still
        // noted.
        state.pressedSinceAsked[key & 0xFF] = true;
    }
    mvinputevent event;
    event.kind = down ? mvinputkind::KeyDown : mvinputkind::KeyUp;
    event.key = key;
    event.message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    event.keyData = data;
    event.time = GetTickCount();
    event.screen = state.mouse;
    mvmessagequeue::Instance().PostInput(event);
}

void PostMouse(mvinputkind kind, UINT button, int wheelDelta, HWND over) {
    mvinputevent event;
    event.kind = kind;
    event.over = over;
    event.button = button;
    event.wheelDelta = wheelDelta;
    event.screen = mvinputstate::Instance().mouse;
    event.time = GetTickCount();
    mvmessagequeue::Instance().PostInput(event);
}

POINT ToScreen(HWND window, POINT client) {
    ClientToScreen(window, &client);
    return client;
}

} // namespace

void mvuserinput::MoveMouse(POINT screen, HWND over) {
    // Stored before posting, because PostMouse reads the position from the shared state.
    mvinputstate::Instance().mouse = screen;
    PostMouse(mvinputkind::MouseMove, 0, 0, over);
}

void mvuserinput::PressButton(UINT button, HWND over) {
    mvinputstate& state = mvinputstate::Instance();
    mvinputstate::ApplyKey(state.asynchronousKeys, button, true);
    state.pressedSinceAsked[button & 0xFF] = true;
    PostMouse(mvinputkind::ButtonDown, button, 0, over);
}

void mvuserinput::ReleaseButton(UINT button, HWND over) {
    mvinputstate::ApplyKey(mvinputstate::Instance().asynchronousKeys, button, false);
    PostMouse(mvinputkind::ButtonUp, button, 0, over);
}

void mvuserinput::Wheel(int delta, HWND over) {
    PostMouse(mvinputkind::Wheel, 0, delta, over);
}

void mvuserinput::KeyDown(UINT key) {
    PostKey(key, true);
}

void mvuserinput::KeyUp(UINT key) {
    PostKey(key, false);
}

void mvuserinput::PressKey(UINT key) {
    KeyDown(key);
    KeyUp(key);
}

void mvuserinput::FollowKey(UINT key, bool down) {
    // Asking for the state a key already has posts nothing, so LetGoOfKeys makes events for held
    // keys alone.
    if (AsyncDown(key) == down) {
        return;
    }
    // Unlike PostKey, this leaves pressedSinceAsked alone: the state changes without a press
    // having been seen.
    mvinputstate::ApplyKey(mvinputstate::Instance().asynchronousKeys, key, down);
    mvinputevent event;
    event.kind = mvinputkind::KeyState;
    event.key = key;
    event.down = down;
    event.time = GetTickCount();
    event.screen = mvinputstate::Instance().mouse;
    mvmessagequeue::Instance().PostInput(event);
}

void mvuserinput::LetGoOfKeys() {
    static constexpr UINT Kept[] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON,  VK_SHIFT,    VK_CONTROL, VK_MENU,
                                    VK_LSHIFT,  VK_RSHIFT,  VK_LCONTROL, VK_RCONTROL, VK_LMENU,   VK_RMENU};
    for (UINT key = 1; key < 256; ++key) {
        if (std::find(std::begin(Kept), std::end(Kept), key) == std::end(Kept)) {
            FollowKey(key, false);
        }
    }
}

void mvuserinput::TypeText(std::u16string_view text) {
    for (char16_t character : text) {
        int key = GetDisplay().KeyForCharacter(character);
        if (key < 0) {
            mvinputevent event;
            event.kind = mvinputkind::Character;
            event.character = character;
            event.time = GetTickCount();
            event.screen = mvinputstate::Instance().mouse;
            mvmessagequeue::Instance().PostInput(event);
            continue;
        }
        // The low byte of key is the virtual key and bit 0x100 asks for Shift, so 0x141 presses
        // Shift, then 0x41. Shift is let go afterwards only if it was pressed here; one that was
        // already down stays down.
        bool shift = (key & 0x100) != 0 && !AsyncDown(VK_SHIFT);
        if (shift) {
            KeyDown(VK_SHIFT);
        }
        PressKey(static_cast<UINT>(key & 0xFF));
        if (shift) {
            KeyUp(VK_SHIFT);
        }
    }
}

void mvuserinput::MoveMouseTo(HWND window, POINT client) {
    MoveMouse(ToScreen(window, client));
}

void mvuserinput::Click(HWND window, POINT client, UINT button) {
    // The move comes first, as the button events carry no point of their own but the stored one.
    MoveMouseTo(window, client);
    PressButton(button);
    ReleaseButton(button);
}

// Posts two full clicks at the same point and no separate event for the double click.
void mvuserinput::DoubleClick(HWND window, POINT client) {
    Click(window, client);
    Click(window, client);
}
