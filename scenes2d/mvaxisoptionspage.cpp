/*
 * Translates between the option bits of a set of axes and the controls of one dialog page.
 * SetupWindow decodes the grid's and the axes' option words into checks, and CanClose encodes the
 * checks back, clearing the bits the page owns before it sets the chosen ones. The page kind's
 * form supplies the list of sub-divisions and an accessor to the key count, used for both showing
 * and storing it. The form is held by reference, so it must outlive the page.
 */
#include "scenes2d/mvaxisoptionspage.h"

#include <string>

#include "core/mvwholenumbers.h"
#include "platform/owl/TComboBox.h"
#include "platform/owl/TEdit.h"
#include "platform/owl/TRadioButton.h"
#include "platform/owl/TRangeValidator.h"
#include "platform/owl/TUpDown.h"
#include "scenes2d/mvaxis.h"

namespace {

// Together with PageBits this covers the grid bits the page owns. CanClose clears both masks at
// once, so a grid option added to the page must join one of them, or unchecking it would leave its
// bit set.
constexpr uint32_t AxesBits = mvgrid::OPTION_AXES | mvgrid::OPTION_X_AXIS_ONLY;
constexpr uint32_t PageBits = mvgrid::OPTION_GRID_LINES | mvgrid::OPTION_POLAR_GRID |
                              mvgrid::OPTION_AXES_AT_EDGES | mvgrid::OPTION_ARROWS;
// These bits belong to the axes' own option word, not to the grid's options like the two masks
// above.
constexpr int32_t KeyBits = mvaxis::OPTION_KEY_BELOW | mvaxis::OPTION_KEY_RIGHT;

UINT CheckOf(bool checked) {
    return checked ? BST_CHECKED : BST_UNCHECKED;
}

} // namespace

// Construction

// The controls in the order of their ids.
mvaxisoptionspage::mvaxisoptionspage(mvaxis* axes, TPropertySheet* sheet, const mvaxispageform& form,
                                     TModule* module)
    : mvaxispage(axes, sheet, ResourceId, module), form_(form), axesNone_(new TRadioButton(this, AxesNoneId)),
      axesAll_(new TRadioButton(this, AxesAllId)), hideYAxis_(new TRadioButton(this, HideYAxisId)),
      alwaysOutside_(new TCheckBox(this, AlwaysOutsideId)),
      squareFormat_(new TCheckBox(this, SquareFormatId)), showArrows_(new TCheckBox(this, ShowArrowsId)),
      gridNone_(new TRadioButton(this, GridNoneId)), cartesian_(new TRadioButton(this, CartesianId)),
      polar_(new TRadioButton(this, PolarId)), subDivisions_(new TComboBox(this, SubDivisionsId)),
      keyNone_(new TRadioButton(this, KeyNoneId)), keyBelow_(new TRadioButton(this, KeyBelowId)),
      keyRight_(new TRadioButton(this, KeyRightId)),
      maxEntries_(new TEdit(this, MaxEntriesId, MaxEntriesTextLimit)),
      maxEntriesUpDown_(new TUpDown(this, MaxEntriesUpDownId)) {
    // SetupWindow gives the up-down control the same limits, so typing and stepping agree on 1 to
    // 10.
    maxEntries_->SetValidator(new TRangeValidator(MinKeyEntries, MaxKeyEntries));
}

// Overridden operations

// A grid with both grid bits is drawn polar, and shows so.
void mvaxisoptionspage::SetupWindow() {
    // The base call comes first because the controls need their windows before checks, strings and
    // fonts can be set.
    mvaxispage::SetupWindow();
    SetControlFont(hideYAxis_->GetHandle());
    const uint32_t options = axes_->grid.options;
    axesAll_->SetCheck(CheckOf((options & mvgrid::OPTION_AXES) != 0));
    // With both axes bits set, the masked value equals neither OPTION_X_AXIS_ONLY nor 0, so only
    // axesAll_ is checked and the group still shows a single choice.
    hideYAxis_->SetCheck(CheckOf((options & AxesBits) == mvgrid::OPTION_X_AXIS_ONLY));
    axesNone_->SetCheck(CheckOf((options & AxesBits) == 0));
    alwaysOutside_->SetCheck(CheckOf((options & mvgrid::OPTION_AXES_AT_EDGES) != 0));
    squareFormat_->SetCheck(CheckOf((axes_->options & mvaxis::OPTION_SQUARE_PLOT) != 0));
    showArrows_->SetCheck(CheckOf((options & mvgrid::OPTION_ARROWS) != 0));
    polar_->SetCheck(CheckOf((options & mvgrid::OPTION_POLAR_GRID) != 0));
    cartesian_->SetCheck(CheckOf((options & (mvgrid::OPTION_GRID_LINES | mvgrid::OPTION_POLAR_GRID)) ==
                                 mvgrid::OPTION_GRID_LINES));
    gridNone_->SetCheck(CheckOf((options & (mvgrid::OPTION_GRID_LINES | mvgrid::OPTION_POLAR_GRID)) == 0));
    const int32_t keyOptions = axes_->options;
    keyBelow_->SetCheck(CheckOf((keyOptions & mvaxis::OPTION_KEY_BELOW) != 0));
    // Comparing the whole mask makes "below" win when both key bits are set, in step with the
    // order of the tests in CanClose.
    keyRight_->SetCheck(CheckOf((keyOptions & KeyBits) == mvaxis::OPTION_KEY_RIGHT));
    keyNone_->SetCheck(CheckOf((keyOptions & KeyBits) == 0));

    for (const int32_t choice : form_.subDivisions) {
        // The index AddString returns is used for the selection, as a sorted list may insert the
        // string elsewhere than at the end. If the grid's value is not among the choices, nothing
        // is selected and CanClose leaves it alone.
        const int index = subDivisions_->AddString(mvstring(static_cast<int>(choice)).GetText());
        if (choice == axes_->grid.minorDivisions) {
            subDivisions_->SetSelIndex(index);
        }
    }
    maxEntries_->SetText(mvstring(static_cast<int>(form_.keyEntries(*axes_))).GetText());
    maxEntriesUpDown_->SetRange(MinKeyEntries, MaxKeyEntries);
}

// A number that cannot be read (no sub-division chosen, a key count the
// validator refused) leaves its member as it was.
bool mvaxisoptionspage::CanClose() {
    const bool result = TWindow::CanClose();
    // Bits outside the two masks are carried over, such as the Auto options that the Ranges page
    // keeps in the same word.
    uint32_t options = axes_->grid.options & ~(AxesBits | PageBits);
    if (axesAll_->IsChecked()) {
        options |= mvgrid::OPTION_AXES;
    } else if (hideYAxis_->IsChecked()) {
        options |= mvgrid::OPTION_X_AXIS_ONLY;
    }
    if (alwaysOutside_->IsChecked()) {
        options |= mvgrid::OPTION_AXES_AT_EDGES;
    }
    if (showArrows_->IsChecked()) {
        options |= mvgrid::OPTION_ARROWS;
    }
    if (cartesian_->IsChecked()) {
        options |= mvgrid::OPTION_GRID_LINES;
    } else if (polar_->IsChecked()) {
        options |= mvgrid::OPTION_POLAR_GRID;
    }
    axes_->grid.options = options;

    // The first argument holds the bits to set and the second those to clear, so one of the two is
    // always 0 here.
    axes_->SetOptionFlags(squareFormat_->IsChecked() ? mvaxis::OPTION_SQUARE_PLOT : 0,
                          squareFormat_->IsChecked() ? 0 : mvaxis::OPTION_SQUARE_PLOT);
    // Both bits go first, so that a change from below to right cannot leave the two set together.
    axes_->SetOptionFlags(0, KeyBits);
    if (keyBelow_->IsChecked()) {
        axes_->SetOptionFlags(mvaxis::OPTION_KEY_BELOW, 0);
    } else if (keyRight_->IsChecked()) {
        axes_->SetOptionFlags(mvaxis::OPTION_KEY_RIGHT, 0);
    }

    const int chosen = subDivisions_->GetSelIndex();
    if (chosen >= 0) {
        mvReadWholeNumber(subDivisions_->GetString(chosen), axes_->grid.minorDivisions);
    }
    // keyEntries returns a reference into the axes, so the number read lands directly in their
    // member.
    mvReadWholeNumber(maxEntries_->GetText(), form_.keyEntries(*axes_));
    return result;
}
