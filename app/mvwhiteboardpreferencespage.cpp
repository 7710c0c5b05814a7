/*
 * Shows the whiteboard option bits as check boxes, pairing box n with bit n by its place in
 * OptionIds. SetupWindow loads the boxes from the options and CanClose writes them back; Reset
 * changes the boxes alone, so its effect reaches the options only through CanClose.
 */
#include "app/mvwhiteboardpreferencespage.h"

#include "app/mvapplicationoptions.h"
#include "platform/owl/TCheckBox.h"

// Construction

mvwhiteboardpreferencespage::mvwhiteboardpreferencespage(mvapplicationoptions& options, TPropertySheet* sheet,
                                                         TModule* module)
    : mvpreferencespage(options, sheet, ResourceId, module) {
    for (size_t bit = 0; bit < OptionIds.size(); ++bit) {
        boxes_[bit] = new TCheckBox(this, OptionIds[bit]);
    }
}

// Overridden operations

void mvwhiteboardpreferencespage::SetupWindow() {
    mvpreferencespage::SetupWindow();
    for (size_t bit = 0; bit < boxes_.size(); ++bit) {
        boxes_[bit]->SetCheck((options_.IWBModeOptions & (1 << bit)) != 0 ? BST_CHECKED : BST_UNCHECKED);
    }
}

bool mvwhiteboardpreferencespage::CanClose() {
    // The base page is asked first: if it refuses, the options stay untouched.
    if (!mvpreferencespage::CanClose()) {
        return false;
    }
    int32_t bits = 0;
    for (size_t bit = 0; bit < boxes_.size(); ++bit) {
        if (boxes_[bit]->IsChecked()) {
            // Boxes 0 and 2 checked give 1 | 4 = 5.
            bits |= 1 << bit;
        }
    }
    options_.IWBModeOptions = bits;
    return true;
}

// New operations

void mvwhiteboardpreferencespage::Reset() {
    for (TCheckBox* box : boxes_) {
        box->Check();
    }
}
