// A bar shown as a popup: a window of its entries at a screen point, run
// modally until it closes. The entries' state is asked for (Update) before
// it shows. The mouse picks an entry by its release over it (once the
// pointer has moved since the popup opened, or was pressed in it); a press
// outside closes the popup (and any popup it came from); the arrow keys
// move the selection, Enter or an entry's access letter picks, Escape (or
// Left in a nested popup) closes; the release of Alt, Ctrl or Shift goes
// on to the window that saw the key go down. A popup entry opens its own bar beside it, when picked or when
// the pointer rests on it. While that bar shows, the popups it came from
// stay open: a press on one of their entries closes the bar (the release
// then picks that entry: another popup entry opens its bar), and the
// pointer resting on another of their entries closes it too and opens that
// entry's bar, as the desktop's menus do. When no input can
// arrive (the headless display with nothing queued) the popup closes
// without a choice, so nothing waits forever. A custom control's window
// shows in its row and takes the mouse over it; labels are not chosen.
//
// A popup is placed wholly within the screen's work area. One taller than
// the room it has scrolls, as the desktop's menus do: an arrow band at each
// end scrolls it while the pointer rests there (a press steps a row), the
// wheel scrolls it, and the keys scroll the selected entry into view.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/com/mvcomptr.h"
#include "platform/win/windef.h"

class mvcommandbar;
class mvcommandbarcontrol;

class mvcommandbarpopup {
public:
    // The control picked, or null when the popup was closed without one.
    static mvcomptr<mvcommandbarcontrol> Run(mvcommandbar& bar, POINT screen, HWND owner);
    // The same for a popup dropped from a control (its screen rectangle):
    // it opens below the control, or above it, never over it.
    static mvcomptr<mvcommandbarcontrol> RunBelow(mvcommandbar& bar, const RECT& control, HWND owner);
    // A popup of the menu bar opened from the keyboard, below its title:
    // as every popup, no entry is selected until Down (the first) or Up
    // (the last); Left or Right where no nested popup takes them closes it
    // for the title beside (step -1 or 1). Dismissed: closed by a press outside (or all
    // popups closing), not by Escape.
    struct mvmenuoutcome {
        mvcomptr<mvcommandbarcontrol> chosen;
        int step = 0;
        bool dismissed = false;
    };
    static mvmenuoutcome RunForMenuKeys(mvcommandbar& bar, const RECT& control, HWND owner);
    // Whether a popup runs now.
    static bool Running();
    // False on the headless display, where no person types or clicks: a
    // modal loop there ends once nothing is queued.
    static bool InputCanArrive();
    // Every popup running closes without a choice (a hosted window's
    // choice was made); nothing when none runs.
    static void CloseAll();
    static bool ClosingAll();

    // Where a running popup window shows the (first) entry of the command
    // now (client coordinates, given for any entry of the popup, in view or
    // not): false when the window is no popup or has no such entry, or the
    // entry is not wholly in view.
    static bool EntryPlace(HWND popup, LONG id, RECT& place);
    // The band of a scrolling popup's arrow that scrolls towards its foot
    // (down) or its top: false when the popup does not scroll, or can go no
    // further that way.
    static bool ScrollArrowPlace(HWND popup, bool down, RECT& place);

    // A popup's layout as one who only sees its window (its size on the
    // screen) works it out, by the rules the popup itself follows: each
    // shown entry's row, one under the other.
    struct mvrow {
        LONG id = 0;
        int height = 0;
        bool beginsGroup = false; // a separator's gap above it, unless it comes first
    };
    // The rows of the bar's visible entries (as its popup, once filled, shows them).
    static std::vector<mvrow> Rows(const mvcommandbar& bar);
    // Where a popup window of that size shows the row of that index once
    // scrolled down by scroll pixels (as far as its foot lets it): window
    // coordinates, its border included. False when the row is not wholly in view.
    static bool RowPlace(const std::vector<mvrow>& rows, SIZE window, size_t index, int scroll, RECT& place);
    // How far one notch of the wheel scrolls a popup.
    static int WheelStep();
};
