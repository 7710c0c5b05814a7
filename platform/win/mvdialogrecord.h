// What the dialog manager keeps for each dialog window beside its window
// words: the dialog font and its base units, the default button's id, the
// control that had the focus when the dialog was last left, and the state
// of a modal run. Records are made when the dialog manager creates a dialog
// and dropped at WM_NCDESTROY; windows of other kinds have none.
#pragma once

#include <vector>

#include "platform/win/windialog.h"
#include "platform/win/wingdi.h"

// How a modal run ends: set by EndDialog, read by the loop of DialogBox.
struct mvmodalrun {
    bool ended = false;
    INT_PTR result = 0;
    // The owner the run disabled, enabled again when the dialog ends.
    HWND disabledOwner = nullptr;
};

// A font's dialog base units on the screen. Across: the average width of
// "a".."z" "A".."Z", kept exact as the alphabet's width over its letters.
// The desktop rounds it to whole pixels, which suits the fonts its
// templates were drawn for; Liberation Sans at 8 pt averages 6.42 px, and
// rounded down to 6 its captions outgrow the controls they were sized for
// ("Draw Frequency Polygon" in its check box). Down: the character height.
struct mvbaseunits {
    static constexpr LONG Letters = 52;
    LONG alphabetWidth = 0; // pixels across the Letters letters
    LONG height = 0;

    LONG ToPixelsX(LONG units) const { return MulDiv(units, alphabetWidth, 4 * Letters); }
    LONG ToPixelsY(LONG units) const { return MulDiv(units, height, 8); }
    // Whole pixels per 4 horizontal and 8 vertical units (GetDialogBaseUnits).
    SIZE Rounded() const { return {(alphabetWidth / (Letters / 2) + 1) / 2, height}; }
};

class mvdialogrecord {
public:
    HWND handle = nullptr;
    // The font the controls were given (WM_GETFONT answers it).
    HFONT font = nullptr;
    // The font made from the template, deleted with the dialog.
    HFONT ownedFont = nullptr;
    mvbaseunits baseUnits;
    // The default push button (DM_GETDEFID); 0 when there is none.
    int defaultId = 0;
    // The control that had the focus when the dialog was deactivated or hidden.
    HWND savedFocus = nullptr;
    mvmodalrun* modal = nullptr;
    bool ended = false;
    INT_PTR result = 0;

    static mvdialogrecord* Find(HWND dialog);
    static mvdialogrecord& Attach(HWND dialog);
    static void Detach(HWND dialog);

    // The controls of a dialog in template order, those of child windows
    // with WS_EX_CONTROLPARENT (nested dialogs) in place of their parent.
    static std::vector<HWND> Items(HWND dialog);
    // Gives a control the focus as the keyboard does: an edit's whole text
    // is selected, and the default button look follows the focus.
    static void FocusControl(HWND dialog, HWND control);
    // Shows the focused push button, or else the dialog's default button,
    // as the default (BS_DEFPUSHBUTTON) and every other push button plainly.
    static void ShowDefaultButton(HWND dialog, HWND focus);
    static mvbaseunits BaseUnitsOf(HFONT font);
};
