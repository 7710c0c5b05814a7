/*
 * Offers three ranges by radio button, each with its own edits, over the caller's transfer record;
 * UpdateEdits runs at setup and on each button click to keep the edits in step.
 */
#include "statistics/diagrams/mvprobabilitybyareadialog.h"

#include "platform/owl/TEdit.h"
#include "platform/owl/TRadioButton.h"
#include "platform/win/commctrl.h"

// clang-format off
DEFINE_RESPONSE_TABLE1(mvprobabilitybyareadialog, mvdialog)
    EV_BN_CLICKED(mvprobabilitybyareadialog::BetweenId, UpdateEdits),
    EV_BN_CLICKED(mvprobabilitybyareadialog::BelowId, UpdateEdits),
    EV_BN_CLICKED(mvprobabilitybyareadialog::AboveId, UpdateEdits),
END_RESPONSE_TABLE;
// clang-format on

mvprobabilitybyareadialog::mvprobabilitybyareadialog(TWindow* parent, mvtransfer* transfer, TModule* module)
    : mvdialog(parent, ResourceId, module) {
    // Created in the order of mvtransfer's fields, because OWL transfers data in order of
    // creation; a change to one needs the same change in the other.
    between_ = new TRadioButton(this, BetweenId);
    below_ = new TRadioButton(this, BelowId);
    above_ = new TRadioButton(this, AboveId);
    lower_ = new TEdit(this, LowerId, TextLimit);
    upper_ = new TEdit(this, UpperId, TextLimit);
    belowValue_ = new TEdit(this, BelowValueId, TextLimit);
    aboveValue_ = new TEdit(this, AboveValueId, TextLimit);
    SetTransferBuffer(transfer, sizeof *transfer);
}

void mvprobabilitybyareadialog::SetupWindow() {
    // Must run first, as it creates the controls and sets the buttons that UpdateEdits reads.
    mvdialog::SetupWindow();
    UpdateEdits();
}

void mvprobabilitybyareadialog::UpdateEdits() {
    const bool between = between_->IsChecked();
    lower_->EnableWindow(between);
    upper_->EnableWindow(between);
    // Between takes precedence over the other two; with no button checked, all four edits are
    // disabled.
    belowValue_->EnableWindow(!between && below_->IsChecked());
    aboveValue_->EnableWindow(!between && above_->IsChecked());
}
