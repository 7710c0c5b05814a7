/*
 * Waits for events and translates keys for a display that has no screen. A wait first runs the
 * GLib sources that are already ready; a timed one then moves a manual clock on, blocks in GLib's
 * loop while an outside source is held, or sleeps. Key translation works in both directions over
 * one shared table, UsKeys, with rules beside it for letters, keypad digits and Control
 * combinations. The layout functions keep no state of their own: the caller passes the key state
 * in.
 */
#include "platform/display/mvheadlessdisplay.h"

#include <glib.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "platform/win/clock.h"
#include "platform/win/winkeys.h"
#include "platform/win/winuser.h"

namespace {

// Keys whose characters do not follow the letters and digits rules: the
// character without and with Shift.
struct mvkeycharacters {
    UINT key;
    WCHAR plain;
    WCHAR shifted;
};
// The keypad operators repeat characters of the main keys, so the lookup from character to key
// leaves them out.
constexpr mvkeycharacters UsKeys[] = {
    {'0', u'0', u')'},           {'1', u'1', u'!'},          {'2', u'2', u'@'},
    {'3', u'3', u'#'},           {'4', u'4', u'$'},          {'5', u'5', u'%'},
    {'6', u'6', u'^'},           {'7', u'7', u'&'},          {'8', u'8', u'*'},
    {'9', u'9', u'('},           {VK_SPACE, u' ', u' '},     {VK_OEM_1, u';', u':'},
    {VK_OEM_PLUS, u'=', u'+'},   {VK_OEM_COMMA, u',', u'<'}, {VK_OEM_MINUS, u'-', u'_'},
    {VK_OEM_PERIOD, u'.', u'>'}, {VK_OEM_2, u'/', u'?'},     {VK_OEM_3, u'`', u'~'},
    {VK_OEM_4, u'[', u'{'},      {VK_OEM_5, u'\\', u'|'},    {VK_OEM_6, u']', u'}'},
    {VK_OEM_7, u'\'', u'"'},     {VK_MULTIPLY, u'*', u'*'},  {VK_ADD, u'+', u'+'},
    {VK_SUBTRACT, u'-', u'-'},   {VK_DIVIDE, u'/', u'/'},    {VK_RETURN, u'\r', u'\r'},
    {VK_BACK, 0x08, 0x08},       {VK_TAB, u'\t', u'\t'},     {VK_ESCAPE, 0x1B, 0x1B},
};

// The high bit of a key's state byte says that the key is held; the low bit, read by IsToggled,
// says that a lock key is on.
bool IsDown(const BYTE* keyState, UINT key) {
    return (keyState[key] & 0x80) != 0;
}

bool IsToggled(const BYTE* keyState, UINT key) {
    return (keyState[key] & 0x01) != 0;
}

// Letters give 1 to 26 with or without Shift: C is the third letter and gives 3. A result of 0
// means no character.
WCHAR ControlCharacter(UINT key, bool shift) {
    if (key >= 'A' && key <= 'Z') {
        return static_cast<WCHAR>(key - 'A' + 1);
    }
    struct mvcontrolkey {
        UINT key;
        bool shift;
        WCHAR character;
    };
    static constexpr mvcontrolkey ControlKeys[] = {
        {VK_OEM_4, false, 0x1B}, {VK_OEM_5, false, 0x1C},    {VK_OEM_6, false, 0x1D},
        {'6', true, 0x1E},       {VK_OEM_MINUS, true, 0x1F}, {VK_RETURN, false, 0x0A},
        {VK_BACK, false, 0x7F},  {VK_ESCAPE, false, 0x1B},   {VK_SPACE, false, u' '},
    };
    for (const mvcontrolkey& entry : ControlKeys) {
        // Shift must match exactly: Control+Shift+6 gives 0x1E, while Control+6 finds no entry.
        if (entry.key == key && entry.shift == shift) {
            return entry.character;
        }
    }
    return 0;
}

// Events of outside sources handled in one go at most, so that a source
// that is always ready cannot hold the loop.
constexpr int MostOutsideEventsAtOnce = 1000;

void DispatchReadyOutsideEvents() {
    // With FALSE the iteration does not block, and it returns FALSE once nothing was ready, which
    // ends the loop early.
    for (int i = 0; i < MostOutsideEventsAtOnce && g_main_context_iteration(nullptr, FALSE); ++i) {
    }
}

gboolean WaitExpired(gpointer expired) {
    *static_cast<bool*>(expired) = true;
    // GLib removes the source itself here, so the waiting function must not remove it a second
    // time.
    return G_SOURCE_REMOVE;
}

// One blocking turn of GLib's loop: until an outside source is ready or the
// time (INFINITE: none) is up.
void WaitForOutsideEvents(DWORD timeoutMilliseconds) {
    bool expired = false;
    const guint timer =
        timeoutMilliseconds == INFINITE ? 0 : g_timeout_add(timeoutMilliseconds, WaitExpired, &expired);
    g_main_context_iteration(nullptr, TRUE);
    // The timer points at a local variable. If another source ended the wait, the timer must go
    // before this function returns, or it would later write to a dead stack frame.
    if (timer != 0 && !expired) {
        g_source_remove(timer);
    }
    DispatchReadyOutsideEvents();
}

} // namespace

bool mvheadlessdisplay::WaitForEvents(DWORD timeoutMilliseconds) {
    DispatchReadyOutsideEvents();
    if (timeoutMilliseconds == INFINITE) {
        // Without a time limit or an outside source nothing could ever end the wait, so the caller
        // is told instead of being blocked.
        if (!mvHasOutsideEvents()) {
            return false;
        }
        WaitForOutsideEvents(INFINITE);
    } else if (auto* manual = dynamic_cast<mvmanualclock*>(&GetClockSource())) {
        // Tested before the outside sources: with a manual clock a timed wait takes no real time,
        // even while such a source is held.
        manual->Advance(timeoutMilliseconds);
    } else if (mvHasOutsideEvents()) {
        WaitForOutsideEvents(timeoutMilliseconds);
    } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMilliseconds));
    }
    return true;
}

int mvheadlessdisplay::KeyToText(UINT virtualKey, const BYTE* keyState, WCHAR* text, int capacity) {
    return mvUsKeyToText(virtualKey, keyState, text, capacity);
}

int mvUsKeyToText(UINT virtualKey, const BYTE* keyState, WCHAR* text, int capacity) {
    if (capacity < 1 || virtualKey > 0xFF) {
        return 0;
    }
    bool shift = IsDown(keyState, VK_SHIFT);
    bool control = IsDown(keyState, VK_CONTROL);
    bool alt = IsDown(keyState, VK_MENU);
    WCHAR character = 0;
    // Control together with Alt is not a control combination and falls through to the ordinary
    // characters.
    if (control && !alt) {
        character = ControlCharacter(virtualKey, shift);
    } else if (virtualKey >= 'A' && virtualKey <= 'Z') {
        // Shift and Caps Lock cancel each other: with both active, A types a small a.
        bool upper = shift != IsToggled(keyState, VK_CAPITAL);
        character = static_cast<WCHAR>(upper ? virtualKey : virtualKey - 'A' + 'a');
    } else if (virtualKey >= VK_NUMPAD0 && virtualKey <= VK_NUMPAD9) {
        character = IsToggled(keyState, VK_NUMLOCK) ? static_cast<WCHAR>(u'0' + virtualKey - VK_NUMPAD0) : 0;
    } else if (virtualKey == VK_DECIMAL) {
        character = IsToggled(keyState, VK_NUMLOCK) ? u'.' : 0;
    } else {
        for (const mvkeycharacters& entry : UsKeys) {
            if (entry.key == virtualKey) {
                character = shift ? entry.shifted : entry.plain;
                break;
            }
        }
    }
    if (character == 0) {
        return 0;
    }
    // Just one character is stored, with no terminating zero; the return value is the length.
    text[0] = character;
    return 1;
}

int mvUsCharacterToKey(WCHAR character) {
    if (character >= u'a' && character <= u'z') {
        return static_cast<int>(character - u'a' + 'A');
    }
    if (character >= u'A' && character <= u'Z') {
        return 0x100 | static_cast<int>(character);
    }
    for (const mvkeycharacters& entry : UsKeys) {
        // Without this skip the keypad could answer for a main key; '*' is to give 0x138, Shift
        // with the 8 key.
        if (entry.key >= VK_MULTIPLY && entry.key <= VK_DIVIDE) {
            continue;
        }
        if (entry.plain == character) {
            return static_cast<int>(entry.key);
        }
        if (entry.shifted == character) {
            return 0x100 | static_cast<int>(entry.key);
        }
    }
    return -1;
}
