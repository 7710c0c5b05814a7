/*
 * Shows three values of which one at a time can be edited. Set-up and every radio click lead to
 * UpdateControls, which reads the choice from the radios and derives the state of the controls
 * from it and the flags. The flags and message must therefore be set before set-up.
 */
#include "ui/mventerselectableparameterdialog.h"

#include "expressions/mvequationeditcontrol.h"
#include "platform/owl/TRadioButton.h"
#include "platform/win/commctrl.h"
#include "ui/mvparameterentry.h"

namespace {

constexpr const char16_t* BuiltInNames[3] = {u"x", u"y", u"z"};

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(mventerselectableparameterdialog, mvdialog)
    EV_BN_CLICKED(7671, UpdateControls),
    EV_BN_CLICKED(7672, UpdateControls),
    EV_BN_CLICKED(7673, UpdateControls),
END_RESPONSE_TABLE;
// clang-format on

static_assert(mventerselectableparameterdialog::RadioIds[0] == 7671 &&
              mventerselectableparameterdialog::RadioIds[2] == 7673);

// Construction

mventerselectableparameterdialog::mventerselectableparameterdialog(TWindow* parent, void* transfer,
                                                                   TResId resId, TModule* module)
    : mvdialog(parent, resId, module), messageText(DefaultParameterMessage()) {
    for (int i = 0; i < 3; ++i) {
        valueNames[i] = LoadParameterText(NameStringIds[i], mvstring(BuiltInNames[i]));
    }
    // The radios are all created before the edits because mvtransfer holds three states and then
    // three texts, and OWL transfers in creation order.
    for (int i = 0; i < 3; ++i) {
        radios_[i] = new TRadioButton(this, RadioIds[i]);
    }
    for (int i = 0; i < 3; ++i) {
        edits_[i] = new mvequationeditcontrol(this, EditIds[i], ParameterTextLimit);
    }
    SetTransferBuffer(transfer);
}

// Overridden operations

void mventerselectableparameterdialog::SetupWindow() {
    mvdialog::SetupWindow();
    SetDlgItemTextW(GetHandle(), MessageId, messageText.GetText());
    ShowParameterNames(*this, NameIds, valueNames, 3, false);
    // This has to follow the base set-up, which gives the radios their windows and transferred
    // states.
    UpdateControls();
    FocusFirstParameter(*edits_[0]);
}

// New operations

void mventerselectableparameterdialog::UpdateControls() {
    // Only the first two radios are asked; index 2 is the result when neither is checked, even if
    // the third is not checked either.
    chosenIndex = 2;
    for (int i = 0; i < 2; ++i) {
        if (radios_[i]->SendMessage(BM_GETCHECK) == BST_CHECKED) {
            chosenIndex = i;
            break;
        }
    }
    // The previous choice left other edits disabled, and the loop below only disables, so all
    // start enabled.
    for (mvequationeditcontrol* edit : edits_) {
        edit->EnableWindow(true);
    }
    for (int i = 0; i < 3; ++i) {
        // For the second value the lock bit is 0x1 << 1 = 0x2. A locked value's edit is disabled
        // even when that value is the chosen one.
        const bool locked = (flags & (LOCK_FIRST << i)) != 0;
        if (locked || chosenIndex != i) {
            edits_[i]->EnableWindow(false);
        }
        if (locked) {
            radios_[i]->EnableWindow(false);
        }
    }
    for (int i = 0; i < 3; ++i) {
        // For the third value the bit is 0x8 << 2 = 0x20. Removal only blanks and hides; it does
        // not alter chosenIndex.
        if ((flags & (REMOVE_FIRST << i)) != 0) {
            SetDlgItemTextW(GetHandle(), NameIds[i], u"");
            edits_[i]->ShowWindow(SW_HIDE);
            radios_[i]->ShowWindow(SW_HIDE);
        }
    }
}
