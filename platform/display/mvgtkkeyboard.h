// The keyboard of the GTK display: virtual keys for the keys the desktop
// reports, and the characters keys type on the desktop's own layout (what
// the platform's keyboard layout answers with ToUnicode and VkKeyScan).
//
// A key's virtual key comes from what it types on the first layout group
// without modifiers (letters, digits, the punctuation keys, the keypad with
// Num Lock in force, the named keys); a key that types nothing known there
// (the letters of a Cyrillic or Greek layout, national punctuation) takes
// the virtual key of its place on a US keyboard, as the platform does.
// Characters come from the layout group of the last key event, with Shift,
// Caps Lock, Num Lock and AltGr (Ctrl+Alt); Ctrl alone types the control
// characters of the US rules.
//
// Not here: dead keys, compose sequences and input methods (a key that only
// starts one types nothing), and keys beyond the US keyboard's set.
#pragma once

#include <array>

#include "platform/win/windef.h"

class mvgtkkeyboard {
public:
    // Reads the default display's keymap and follows its changes.
    mvgtkkeyboard();
    ~mvgtkkeyboard();
    mvgtkkeyboard(const mvgtkkeyboard&) = delete;
    mvgtkkeyboard& operator=(const mvgtkkeyboard&) = delete;

    // The virtual key of a pressed or released key (hardware keycode, GDK
    // modifier state and layout group of the event); 0 when it has none.
    // Remembers the group for the characters of the keys that follow.
    UINT KeyOfEvent(UINT keycode, UINT modifiers, int group);
    // Whether the key is AltGr, which the platform reports as Ctrl+Alt.
    bool IsAltGr(UINT keycode) const;
    // The characters of a key with the given key state (ToUnicode).
    int KeyToText(UINT key, const BYTE* keyState, WCHAR* text, int capacity) const;
    // The key that types a character (0x100 added when Shift is needed); -1 when none does.
    int KeyForCharacter(WCHAR character) const;
    // Copies the lock keys' state (Caps, Num and Scroll Lock) into the
    // process's key state, which otherwise only sees the presses it is sent.
    void ReadLockKeys() const;
    // Shift, Ctrl and Alt (AltGr as Ctrl and Alt) held or not as the GDK
    // modifier state says: a press or release that another program's
    // window took (a GTK dialog takes the release of the Ctrl of Ctrl+O)
    // leaves no key held in the key state, nor one missing.
    void FollowModifiers(UINT modifiers) const;
    // The same from the keyboard as it is now.
    void ReadModifiers() const;

    // Rebuilds the key tables from the keymap (on the keymap's changes).
    void ReadLayout();

private:
    std::array<BYTE, 256> keyOfKeycode_{};
    std::array<BYTE, 256> keycodeOfKey_{};
    // Keycodes of the numeric keypad, which never type a character VkKeyScan would name.
    std::array<bool, 256> keypad_{};
    int group_ = 0;
    unsigned long keysChanged_ = 0;
};

// The virtual key of a GDK key value (no layout involved); 0 when none.
UINT mvKeyOfKeyval(UINT keyval);
// The virtual key of the key at an X keycode's place on a US keyboard; 0 when none.
UINT mvKeyAtUsPlace(UINT keycode);
