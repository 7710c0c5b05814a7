/*
 * Puts the animation record on screen and keeps the controls in step with the chosen mode and
 * range form. The constructor builds the controls over the caller's record, SetupWindow brings
 * them to their first state, and each click on a radio button runs UpdateControls again. Run wraps
 * this in one modal call. The caller's record must outlive the dialog, which holds a pointer to it
 * as its transfer buffer.
 */
#include "ui/mvanimationsetupdialog.h"

#include "expressions/mvequationeditcontrol.h"
#include "platform/owl/THSlider.h"
#include "platform/owl/TRadioButton.h"

namespace {

using place = mvanimationsetuptransfer;

// The texts of the two range forms, first to last.
constexpr int ByStepTexts[] = {place::TEXT_START, place::TEXT_FINISH, place::TEXT_STEP};
// Both tables hold indices into texts_, not control ids.
constexpr int ByNumberTexts[] = {place::TEXT_START2, place::TEXT_FINISH2, place::TEXT_NUMBER};

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(mvanimationsetupdialog, mvdialog)
    EV_BN_CLICKED(RadioIds[place::RADIO_BY_STEP], UpdateControls),
    EV_BN_CLICKED(RadioIds[place::RADIO_BY_NUMBER], UpdateControls),
    EV_BN_CLICKED(RadioIds[place::RADIO_MANUAL], UpdateControls),
    EV_BN_CLICKED(RadioIds[place::RADIO_REPEAT], UpdateControls),
    EV_BN_CLICKED(RadioIds[place::RADIO_UP_AND_DOWN], UpdateControls),
END_RESPONSE_TABLE;
// clang-format on

// Construction

// The controls in the order of the transfer record.
mvanimationsetupdialog::mvanimationsetupdialog(TWindow* parent, mvanimationsetuptransfer& transfer,
                                               TResId resId, TModule* module)
    : mvdialog(parent, resId, module) {
    // OWL moves transfer data by walking the child controls in creation order, so texts, radios
    // and slider must be created in the order of the record's members; swapping these loops would
    // put values in the wrong controls.
    for (int text = 0; text < place::TextCount; ++text) {
        texts_[text] = new mvequationeditcontrol(this, TextIds[text], TextLimit);
    }
    for (int radio = 0; radio < place::RadioCount; ++radio) {
        radios_[radio] = new TRadioButton(this, RadioIds[radio]);
    }
    speed_ = new THSlider(this, SpeedId);
    SetTransferBuffer(&transfer);
}

// Overridden operations

void mvanimationsetupdialog::SetupWindow() {
    // The base call must come first: it creates the screen controls that the ruler, position and
    // enabling calls below act on.
    mvdialog::SetupWindow();
    speed_->SetRuler(1, true);
    if (const auto* transfer = static_cast<const mvanimationsetuptransfer*>(GetTransferBuffer())) {
        speed_->SetPosition(transfer->speed.Position);
    }
    UpdateControls();
}

// New operations

void mvanimationsetupdialog::UpdateControls() {
    // The three mode buttons are never disabled, so the user can leave manual again. With repeat
    // and by number chosen, for example, the second row, both range buttons and the slider are
    // enabled and the first row is disabled.
    const bool manual = IsChecked(place::RADIO_MANUAL);
    const bool byStep = IsChecked(place::RADIO_BY_STEP);
    for (int text : ByStepTexts) {
        texts_[text]->EnableWindow(!manual && byStep);
    }
    for (int text : ByNumberTexts) {
        texts_[text]->EnableWindow(!manual && !byStep);
    }
    radios_[place::RADIO_BY_STEP]->EnableWindow(!manual);
    radios_[place::RADIO_BY_NUMBER]->EnableWindow(!manual);
    speed_->EnableWindow(!manual);
}

int mvanimationsetupdialog::Run(TWindow* parent, mvanimationsetuptransfer& transfer,
                                const mvstring& caption) {
    mvanimationsetupdialog dialog(parent, transfer);
    if (!caption.IsEmpty()) {
        dialog.SetCaption(caption.GetText());
    }
    // Every result other than IDOK counts as a cancel, so callers have two cases to handle.
    return dialog.Execute() == IDOK ? IDOK : IDCANCEL;
}

// Helpers

bool mvanimationsetupdialog::IsChecked(int radio) const {
    return radios_[radio]->GetCheck() == BST_CHECKED;
}
