// The keyboard shortcuts of a command-bar component: a button whose
// shortcut text names a key with Ctrl or Alt ("Ctrl+Z", "Ctrl+Shift+F5",
// "Alt+X") is used by that key, as by a click, while the keyboard focus is
// in the component's container window (and not in a dialog there). One
// keyboard hook serves every component; a used key and its release are
// not passed on.
//
// The menu bar's keys start here too, in the same place: F10, a lone Alt
// and Alt with a title's access letter (mvcommandbardock runs the menu bar
// from the keyboard); a window that takes Alt keys itself (an equation
// edit) keeps them.
//
// Not here: plain keys without Ctrl or Alt (Enter, Del...: the windows
// that hold the focus answer those), key sequences, customising keys.
#pragma once

#include <optional>
#include <string_view>

#include "platform/win/winuser.h"

class mvcommandbars;

class mvcommandbarkeys {
public:
    // A key with its modifiers, as a shortcut text names it.
    struct mvshortcut {
        UINT key = 0;
        bool control = false;
        bool shift = false;
        bool alt = false;
        bool operator==(const mvshortcut&) const = default;
    };

    mvcommandbarkeys(mvcommandbars& bars, HWND container);
    ~mvcommandbarkeys();
    mvcommandbarkeys(const mvcommandbarkeys&) = delete;
    mvcommandbarkeys& operator=(const mvcommandbarkeys&) = delete;

    // The key a shortcut text names ("Ctrl+Z", case ignored); nullopt for
    // none, or for a text without Ctrl or Alt.
    static std::optional<mvshortcut> Parse(std::u16string_view text);

private:
    static LRESULT KeyboardHook(int code, WPARAM key, LPARAM keyData);
    // Whether this component used the key (or its release).
    bool Take(UINT key, bool released);
    bool FocusIsOurs() const;
    // Whether the menu bar's keys apply now: the focus is ours, the menu
    // bar shows titles, and no menu or popup runs.
    bool MenuKeysApply() const;
    // Takes the key (and its release) for the menu bar: menuKey 0 selects
    // its first title, else the key opens the title it names.
    bool Use(UINT key, UINT menuKey);
    // Whether the focus window takes Alt with the key itself (WM_GETDLGCODE
    // answers DLGC_WANTMESSAGE for its WM_SYSCHAR), as an equation edit does.
    static bool FocusTakesAltKey(UINT key);

    mvcommandbars& bars_;
    HWND container_;
    UINT usedKey_ = 0; // a key used while down: its release is taken too
};
