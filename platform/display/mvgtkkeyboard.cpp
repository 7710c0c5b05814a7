/*
 * Turns X keycodes into virtual keys, and virtual keys into characters and back, on the desktop's
 * own layout. ReadLayout walks the keymap and fills one table per direction plus a keypad table;
 * it runs in the constructor and again on the keymap's keys-changed signal. KeyOfEvent looks a
 * press up and stores its layout group, which KeyToText and KeyForCharacter then read, so
 * characters follow a group switch once an event has passed through it. The remaining methods
 * bring the process's key state in line with what GDK reports.
 */
#include "platform/display/mvgtkkeyboard.h"

#include <cstring>
#include <gdk/gdk.h>
#include <gdk/gdkkeysyms.h>

#include "platform/display/mvheadlessdisplay.h"
#include "platform/win/mvinputstate.h"
#include "platform/win/mvuserinput.h"
#include "platform/win/winkeys.h"

namespace {

// The key left of Z on ISO keyboards ("<>" on German ones).
constexpr UINT IsoExtraKey = 0xE2;
// X keycodes are the kernel's key numbers plus 8.
constexpr UINT FirstKeycode = 8;
// Num Lock is the second modifier on every common X keyboard setup.
constexpr GdkModifierType NumLockMask = GDK_MOD2_MASK;
// AltGr (ISO level 3) is the fifth.
constexpr GdkModifierType AltGrMask = GDK_MOD5_MASK;

struct mvkeyvalkey {
    guint keyval;
    UINT key;
};

constexpr mvkeyvalkey NamedKeys[] = {
    {GDK_KEY_space, VK_SPACE},
    {GDK_KEY_Return, VK_RETURN},
    {GDK_KEY_KP_Enter, VK_RETURN},
    {GDK_KEY_BackSpace, VK_BACK},
    {GDK_KEY_Tab, VK_TAB},
    {GDK_KEY_ISO_Left_Tab, VK_TAB},
    {GDK_KEY_Escape, VK_ESCAPE},
    {GDK_KEY_Shift_L, VK_SHIFT},
    {GDK_KEY_Shift_R, VK_SHIFT},
    {GDK_KEY_Control_L, VK_CONTROL},
    {GDK_KEY_Control_R, VK_CONTROL},
    {GDK_KEY_Alt_L, VK_MENU},
    {GDK_KEY_Alt_R, VK_MENU},
    {GDK_KEY_Meta_L, VK_MENU},
    {GDK_KEY_Meta_R, VK_MENU},
    {GDK_KEY_ISO_Level3_Shift, VK_MENU},
    {GDK_KEY_Caps_Lock, VK_CAPITAL},
    {GDK_KEY_Num_Lock, VK_NUMLOCK},
    {GDK_KEY_Scroll_Lock, VK_SCROLL},
    {GDK_KEY_Pause, VK_PAUSE},
    {GDK_KEY_Break, VK_CANCEL},
    {GDK_KEY_Super_L, VK_LWIN},
    {GDK_KEY_Super_R, VK_RWIN},
    {GDK_KEY_Menu, VK_APPS},
    {GDK_KEY_Help, VK_HELP},
    {GDK_KEY_Clear, VK_CLEAR},
    {GDK_KEY_KP_Begin, VK_CLEAR},
    {GDK_KEY_Home, VK_HOME},
    {GDK_KEY_KP_Home, VK_HOME},
    {GDK_KEY_End, VK_END},
    {GDK_KEY_KP_End, VK_END},
    {GDK_KEY_Page_Up, VK_PRIOR},
    {GDK_KEY_KP_Page_Up, VK_PRIOR},
    {GDK_KEY_Page_Down, VK_NEXT},
    {GDK_KEY_KP_Page_Down, VK_NEXT},
    {GDK_KEY_Left, VK_LEFT},
    {GDK_KEY_KP_Left, VK_LEFT},
    {GDK_KEY_Right, VK_RIGHT},
    {GDK_KEY_KP_Right, VK_RIGHT},
    {GDK_KEY_Up, VK_UP},
    {GDK_KEY_KP_Up, VK_UP},
    {GDK_KEY_Down, VK_DOWN},
    {GDK_KEY_KP_Down, VK_DOWN},
    {GDK_KEY_Insert, VK_INSERT},
    {GDK_KEY_KP_Insert, VK_INSERT},
    {GDK_KEY_Delete, VK_DELETE},
    {GDK_KEY_KP_Delete, VK_DELETE},
    {GDK_KEY_KP_Decimal, VK_DECIMAL},
    {GDK_KEY_KP_Separator, VK_DECIMAL},
    {GDK_KEY_KP_Add, VK_ADD},
    {GDK_KEY_KP_Subtract, VK_SUBTRACT},
    {GDK_KEY_KP_Multiply, VK_MULTIPLY},
    {GDK_KEY_KP_Divide, VK_DIVIDE},
    {GDK_KEY_semicolon, VK_OEM_1},
    {GDK_KEY_colon, VK_OEM_1},
    {GDK_KEY_equal, VK_OEM_PLUS},
    {GDK_KEY_plus, VK_OEM_PLUS},
    {GDK_KEY_comma, VK_OEM_COMMA},
    {GDK_KEY_less, VK_OEM_COMMA},
    {GDK_KEY_minus, VK_OEM_MINUS},
    {GDK_KEY_underscore, VK_OEM_MINUS},
    {GDK_KEY_period, VK_OEM_PERIOD},
    {GDK_KEY_greater, VK_OEM_PERIOD},
    {GDK_KEY_slash, VK_OEM_2},
    {GDK_KEY_question, VK_OEM_2},
    {GDK_KEY_grave, VK_OEM_3},
    {GDK_KEY_asciitilde, VK_OEM_3},
    {GDK_KEY_bracketleft, VK_OEM_4},
    {GDK_KEY_braceleft, VK_OEM_4},
    {GDK_KEY_backslash, VK_OEM_5},
    {GDK_KEY_bar, VK_OEM_5},
    {GDK_KEY_bracketright, VK_OEM_6},
    {GDK_KEY_braceright, VK_OEM_6},
    {GDK_KEY_apostrophe, VK_OEM_7},
    {GDK_KEY_quotedbl, VK_OEM_7},
};

// The keys of a US keyboard's main block by X keycode: the rows of letters
// and digits, then the punctuation keys one by one.
struct mvplacerow {
    UINT firstKeycode;
    const char* keys;
};
constexpr mvplacerow UsRows[] = {{10, "1234567890"}, {24, "QWERTYUIOP"}, {38, "ASDFGHJKL"}, {52, "ZXCVBNM"}};
struct mvplacedkey {
    UINT keycode;
    UINT key;
};
constexpr mvplacedkey UsPunctuation[] = {
    {20, VK_OEM_MINUS}, {21, VK_OEM_PLUS},   {34, VK_OEM_4}, {35, VK_OEM_6},
    {47, VK_OEM_1},     {48, VK_OEM_7},      {49, VK_OEM_3}, {51, VK_OEM_5},
    {59, VK_OEM_COMMA}, {60, VK_OEM_PERIOD}, {61, VK_OEM_2}, {94, IsoExtraKey},
};

GdkKeymap* Keymap() {
    return gdk_keymap_get_for_display(gdk_display_get_default());
}

// Returns the keyval of a keycode under the given modifiers, or 0 when the keymap has none. The
// modifiers that took part in choosing it go to consumed, which is left untouched on failure, so a
// caller must initialize it.
guint Translate(UINT keycode, GdkModifierType modifiers, int group, GdkModifierType* consumed = nullptr) {
    guint keyval = 0;
    GdkModifierType used = static_cast<GdkModifierType>(0);
    if (!gdk_keymap_translate_keyboard_state(Keymap(), keycode, modifiers, group, &keyval, nullptr, nullptr,
                                             &used)) {
        return 0;
    }
    if (consumed != nullptr) {
        *consumed = used;
    }
    return keyval;
}

bool IsDown(const BYTE* keyState, UINT key) {
    return (keyState[key] & 0x80) != 0;
}

bool IsToggled(const BYTE* keyState, UINT key) {
    return (keyState[key] & 0x01) != 0;
}

bool IsNumpadKey(UINT key) {
    return (key >= VK_NUMPAD0 && key <= VK_NUMPAD9) || key == VK_DECIMAL;
}

// Characters a key press may type: printable ones and the four control
// characters of Backspace, Tab, Enter and Escape.
bool TypesCharacter(gunichar character) {
    if (character == 0 || character == 0x7F || (character >= 0x80 && character < 0xA0)) {
        return false;
    }
    return character >= 0x20 || character == 0x08 || character == 0x09 || character == 0x0D ||
           character == 0x1B;
}

// Writes one or two units and returns their number. The caller has checked that there is room for
// one; a pair that doesn't fit is dropped whole rather than cut in half.
int ToUtf16(gunichar character, WCHAR* text, int capacity) {
    if (character <= 0xFFFF) {
        text[0] = static_cast<WCHAR>(character);
        return 1;
    }
    if (capacity < 2) {
        return 0;
    }
    // U+1F600 becomes 0xF600 here; its upper bits 0x3D give 0xD83D and its lower ten bits 0x200
    // give 0xDE00.
    character -= 0x10000;
    text[0] = static_cast<WCHAR>(0xD800 + (character >> 10));
    text[1] = static_cast<WCHAR>(0xDC00 + (character & 0x3FF));
    return 2;
}

// Changes the toggle bit in both key tables and keeps the held bit: 0x81 switched off becomes
// 0x80.
void SetToggled(UINT key, bool on) {
    mvinputstate& state = mvinputstate::Instance();
    for (auto* keys : {&state.synchronousKeys, &state.asynchronousKeys}) {
        (*keys)[key] = static_cast<BYTE>(((*keys)[key] & ~0x01) | (on ? 0x01 : 0));
    }
}

void OnKeysChanged(GdkKeymap*, gpointer keyboard) {
    static_cast<mvgtkkeyboard*>(keyboard)->ReadLayout();
}

} // namespace

mvgtkkeyboard::mvgtkkeyboard() {
    ReadLayout();
    keysChanged_ = g_signal_connect(Keymap(), "keys-changed", G_CALLBACK(OnKeysChanged), this);
}

mvgtkkeyboard::~mvgtkkeyboard() {
    // The keymap belongs to GDK and outlives this object; a handler left connected would call
    // ReadLayout through a dead pointer.
    g_signal_handler_disconnect(Keymap(), keysChanged_);
}

UINT mvgtkkeyboard::KeyOfEvent(UINT keycode, UINT modifiers, int group) {
    group_ = group;
    if (keycode > 0xFF) {
        return 0;
    }
    // Only Num Lock changes which key the platform reports (keypad digits or movement).
    UINT key = mvKeyOfKeyval(Translate(keycode, static_cast<GdkModifierType>(modifiers & NumLockMask), 0));
    // The table was built without Num Lock, so the direct translation goes first: the keypad's 7
    // is VK_NUMPAD7 with Num Lock and VK_HOME without. The table then supplies the US place for
    // keys whose keyval has no virtual key.
    return key != 0 ? key : keyOfKeycode_[keycode];
}

bool mvgtkkeyboard::IsAltGr(UINT keycode) const {
    return Translate(keycode, static_cast<GdkModifierType>(0), 0) == GDK_KEY_ISO_Level3_Shift;
}

// Goes from the key to its keycode, then through the layout with modifiers taken from the caller's
// keyState, not from the live keyboard. Returns the number of units written, 0 when the key types
// nothing.
int mvgtkkeyboard::KeyToText(UINT key, const BYTE* keyState, WCHAR* text, int capacity) const {
    if (capacity < 1 || key > 0xFF || keycodeOfKey_[key] == 0) {
        return 0;
    }
    const bool control = IsDown(keyState, VK_CONTROL);
    const bool alt = IsDown(keyState, VK_MENU);
    if (control && !alt) {
        return mvUsKeyToText(key, keyState, text, capacity);
    }
    int modifiers = 0;
    modifiers |= IsDown(keyState, VK_SHIFT) ? GDK_SHIFT_MASK : 0;
    modifiers |= IsToggled(keyState, VK_CAPITAL) ? GDK_LOCK_MASK : 0;
    // The keypad's digit keys have their characters only under Num Lock, so the mask follows from
    // the key itself and not from the toggle in keyState.
    modifiers |= IsNumpadKey(key) ? NumLockMask : 0;
    modifiers |= control && alt ? AltGrMask : 0;
    // On a layout without an AltGr level the translation falls back to the plain character and
    // leaves AltGrMask out of consumed; the test below turns that into no text. Starting at zero
    // gives the same answer when the translation fails.
    GdkModifierType consumed = static_cast<GdkModifierType>(0);
    guint keyval = Translate(keycodeOfKey_[key], static_cast<GdkModifierType>(modifiers), group_, &consumed);
    // Ctrl+Alt types only what the layout's AltGr level holds.
    if (control && alt && (consumed & AltGrMask) == 0) {
        return 0;
    }
    // Shift+Tab is a tab on the platform; X names it a key of its own.
    gunichar character = gdk_keyval_to_unicode(keyval == GDK_KEY_ISO_Left_Tab ? GDK_KEY_Tab : keyval);
    return TypesCharacter(character) ? ToUtf16(character, text, capacity) : 0;
}

// Goes through the keymap's places for the character and keeps the lowest level found in the
// current group. On a US layout 'a' gives 0x41 and 'A', one level up on the same key, gives 0x141.
int mvgtkkeyboard::KeyForCharacter(WCHAR character) const {
    if (character < 0x20) {
        return mvUsCharacterToKey(character);
    }
    GdkKeymapKey* entries = nullptr;
    gint count = 0;
    if (!gdk_keymap_get_entries_for_keyval(Keymap(), gdk_unicode_to_keyval(character), &entries, &count)) {
        return -1;
    }
    int best = -1;
    // Starting at 2 admits just the plain and shifted levels; a character found on the AltGr
    // levels alone gives -1.
    int bestLevel = 2;
    for (gint i = 0; i < count; ++i) {
        const GdkKeymapKey& entry = entries[i];
        if (entry.group != group_ || entry.level >= bestLevel || entry.keycode > 0xFF ||
            keypad_[entry.keycode]) {
            continue;
        }
        // Only the key whose characters KeyToText reads names the character
        // (US keyboards have "<" on two keys, and only one is VK_OEM_COMMA).
        const UINT key = keyOfKeycode_[entry.keycode];
        // On US keyboards '<' sits on keycode 59 with Shift and on 94 without. Both have
        // VK_OEM_COMMA, but keycodeOfKey_ holds 59, so 94 is passed over and the answer is
        // VK_OEM_COMMA with 0x100.
        if (key == 0 || keycodeOfKey_[key] != entry.keycode) {
            continue;
        }
        bestLevel = entry.level;
        best = static_cast<int>(key) | (entry.level == 1 ? 0x100 : 0);
    }
    g_free(entries);
    return best;
}

void mvgtkkeyboard::ReadLockKeys() const {
    GdkKeymap* keymap = Keymap();
    SetToggled(VK_CAPITAL, gdk_keymap_get_caps_lock_state(keymap));
    SetToggled(VK_NUMLOCK, gdk_keymap_get_num_lock_state(keymap));
    SetToggled(VK_SCROLL, gdk_keymap_get_scroll_lock_state(keymap));
}

void mvgtkkeyboard::FollowModifiers(UINT modifiers) const {
    struct mvheldmodifier {
        UINT mask;
        UINT key;
    };
    // AltGr stands in two rows: with AltGr alone held, Ctrl and Alt are both reported down and
    // Shift up, which KeyToText reads back as AltGr.
    static constexpr mvheldmodifier Held[] = {
        {GDK_SHIFT_MASK, VK_SHIFT},
        {GDK_CONTROL_MASK | AltGrMask, VK_CONTROL},
        {GDK_MOD1_MASK | AltGrMask, VK_MENU},
    };
    for (const mvheldmodifier& held : Held) {
        mvuserinput::FollowKey(held.key, (modifiers & held.mask) != 0);
    }
}

void mvgtkkeyboard::ReadModifiers() const {
    FollowModifiers(gdk_keymap_get_modifier_state(Keymap()));
}

void mvgtkkeyboard::ReadLayout() {
    // Cleared first, so that nothing of the previous layout stays behind. A 0 means no entry;
    // keycodes start at 8, so it can't be mistaken for one.
    keyOfKeycode_.fill(0);
    keycodeOfKey_.fill(0);
    keypad_.fill(false);
    const auto none = static_cast<GdkModifierType>(0);
    for (UINT keycode = FirstKeycode; keycode <= 0xFF; ++keycode) {
        guint plain = Translate(keycode, none, 0);
        UINT key = mvKeyOfKeyval(plain);
        if (key == 0) {
            key = mvKeyAtUsPlace(keycode);
        }
        keyOfKeycode_[keycode] = static_cast<BYTE>(key);
        keypad_[keycode] = plain >= GDK_KEY_KP_Space && plain <= GDK_KEY_KP_9;
        // When several keycodes share a virtual key the lowest one is kept, and KeyToText reads
        // its characters from there. KeyForCharacter relies on the same choice.
        if (key != 0 && keycodeOfKey_[key] == 0) {
            keycodeOfKey_[key] = static_cast<BYTE>(keycode);
        }
        // The keypad's digits exist as keys of their own only with Num Lock.
        UINT numbered = mvKeyOfKeyval(Translate(keycode, NumLockMask, 0));
        // A keypad key can thus be found under its digit as well, while keyOfKeycode_ holds just
        // its key without Num Lock.
        if (IsNumpadKey(numbered) && keycodeOfKey_[numbered] == 0) {
            keycodeOfKey_[numbered] = static_cast<BYTE>(keycode);
        }
    }
}

// Tries the contiguous ranges first, where the distance from the start carries over: F5 is four
// past F1 and gives VK_F1 + 4. Both cases of a letter give the same key. The keyval 0 of a failed
// Translate matches nothing and ends as 0.
UINT mvKeyOfKeyval(UINT keyval) {
    if (keyval >= GDK_KEY_a && keyval <= GDK_KEY_z) {
        return 'A' + (keyval - GDK_KEY_a);
    }
    if (keyval >= GDK_KEY_A && keyval <= GDK_KEY_Z) {
        return 'A' + (keyval - GDK_KEY_A);
    }
    if (keyval >= GDK_KEY_0 && keyval <= GDK_KEY_9) {
        return '0' + (keyval - GDK_KEY_0);
    }
    if (keyval >= GDK_KEY_KP_0 && keyval <= GDK_KEY_KP_9) {
        return VK_NUMPAD0 + (keyval - GDK_KEY_KP_0);
    }
    if (keyval >= GDK_KEY_F1 && keyval <= GDK_KEY_F24) {
        return VK_F1 + (keyval - GDK_KEY_F1);
    }
    for (const mvkeyvalkey& entry : NamedKeys) {
        if (entry.keyval == keyval) {
            return entry.key;
        }
    }
    return 0;
}

UINT mvKeyAtUsPlace(UINT keycode) {
    for (const mvplacerow& row : UsRows) {
        // The subtraction is unsigned and wraps for a keycode below the row, which the first test
        // then rejects. Keycode 40 is 30 past the first row and 16 past the second, beyond their
        // ends, and 2 past the third, giving 'D'.
        const size_t index = keycode - row.firstKeycode;
        if (keycode >= row.firstKeycode && index < std::strlen(row.keys)) {
            return static_cast<UINT>(row.keys[index]);
        }
    }
    for (const mvplacedkey& entry : UsPunctuation) {
        if (entry.keycode == keycode) {
            return entry.key;
        }
    }
    return 0;
}
