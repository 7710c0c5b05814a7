/*
 * Runs the options dialog on a record that the caller owns and keeps its controls in step with the
 * checked radio buttons. Static initialisation hands a runner function to mvcontrolledconstant,
 * which can then open the dialog through it. The constructor creates the controls and attaches the
 * record; window setup places the slider and calls UpdateControls, which also answers each click
 * on a radio button.
 */
#include "expressions/mvccfamilysetupdialog.h"

#include <array>

#include "expressions/mvcontrolledconstant.h"
#include "expressions/mvequationeditcontrol.h"
#include "platform/owl/THSlider.h"
#include "platform/owl/TRadioButton.h"

namespace {

using place = mvccfamilysetuptransfer;

// The texts each parameter form uses, first to last.
struct formtexts {
    // The radio button that chooses the form, then the first and last text it uses, both included;
    // the list form has one text, so its two ends are equal.
    int radio;
    int first;
    int last;
};
constexpr std::array<formtexts, 3> FormTexts{{
    {place::RADIO_BY_STEP, place::TEXT_MINIMUM, place::TEXT_STEP},
    {place::RADIO_BY_COUNT, place::TEXT_MINIMUM2, place::TEXT_COUNT},
    {place::RADIO_LIST, place::TEXT_LIST, place::TEXT_LIST},
}};

// The controlled constants' options dialog: the record in, the result out.
int RunOptionsDialog(TWindow* parent, const mvstring& caption, int32_t optionFlags,
                     mvccfamilysetuptransfer& record) {
    mvccfamilysetupdialog dialog(parent, record);
    // Must be set before Execute, because window setup already reads the flags to disable choices.
    dialog.optionFlags = optionFlags;
    // An empty caption leaves the dialog's own title in place.
    if (!caption.IsEmpty()) {
        dialog.SetCaption(caption.GetText());
    }
    return dialog.Execute();
}

// The comma expression exists for its call: initialising this constant installs the runner.
const bool runnerInstalled = (mvcontrolledconstant::SetOptionsDialogRunner(RunOptionsDialog), true);

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(mvccfamilysetupdialog, mvdialog)
    EV_BN_CLICKED(RadioIds[0], UpdateControls),
    EV_BN_CLICKED(RadioIds[1], UpdateControls),
    EV_BN_CLICKED(RadioIds[2], UpdateControls),
    EV_BN_CLICKED(RadioIds[3], UpdateControls),
    EV_BN_CLICKED(RadioIds[4], UpdateControls),
    EV_BN_CLICKED(RadioIds[5], UpdateControls),
    EV_BN_CLICKED(RadioIds[6], UpdateControls),
    EV_COMMAND(IDHELP, CmHelp),
END_RESPONSE_TABLE;
// clang-format on

// ---------------------------------------------------------------------------
// Construction.

// The controls in the order of the transfer record.
mvccfamilysetupdialog::mvccfamilysetupdialog(TWindow* parent, mvccfamilysetuptransfer& transfer, TResId resId,
                                             TModule* module)
    : mvdialog(parent, resId, module) {
    // Transfer goes through the child controls in the order they are created, so texts, radio
    // buttons and slider must follow the member order of the record.
    for (int text = 0; text < mvccfamilysetuptransfer::TextCount; ++text) {
        texts_[text] = new mvequationeditcontrol(this, TextIds[text], TextLimit);
    }
    for (int radio = 0; radio < mvccfamilysetuptransfer::RadioCount; ++radio) {
        radios_[radio] = new TRadioButton(this, RadioIds[radio]);
    }
    speed_ = new THSlider(this, SpeedId);
    SetTransferBuffer(&transfer);
}

// ---------------------------------------------------------------------------
// Overridden operations.

void mvccfamilysetupdialog::SetupWindow() {
    mvdialog::SetupWindow();
    // The ruler is set before the position is taken from the record.
    speed_->SetRuler(1, true);
    if (const auto* transfer = static_cast<const mvccfamilysetuptransfer*>(GetTransferBuffer())) {
        speed_->SetPosition(transfer->speed.Position);
    }
    UpdateControls();
}

// ---------------------------------------------------------------------------
// New operations.

void mvccfamilysetupdialog::UpdateControls() {
    const bool manual = IsChecked(place::RADIO_MANUAL);
    // The three forms are neighbours in the enumeration, so one range covers them; manual play
    // needs no set of values.
    EnableRadios(place::RADIO_BY_STEP, place::RADIO_LIST, !manual);
    if (manual) {
        for (mvequationeditcontrol* text : texts_) {
            text->EnableWindow(false);
        }
    } else {
        // With no form chosen the fields keep their states.
        for (const formtexts& form : FormTexts) {
            if (IsChecked(form.radio)) {
                for (int text = 0; text < mvccfamilysetuptransfer::TextCount; ++text) {
                    // With the form by count checked, texts 3 to 5 are enabled and 0 to 2 and 6
                    // disabled.
                    texts_[text]->EnableWindow(text >= form.first && text <= form.last);
                }
                break;
            }
        }
    }
    // Speed matters only to the two animated modes.
    speed_->EnableWindow(!manual && (IsChecked(place::RADIO_REPEAT) || IsChecked(place::RADIO_UP_AND_DOWN)));
    // The option flags are applied whatever is checked, so a choice left out stays disabled after
    // every click.
    EnableRadios(place::RADIO_FAMILY_PLOT, place::RADIO_FAMILY_PLOT,
                 (optionFlags & mvcontrolledconstant::NoFamilyPlot) == 0);
    EnableRadios(place::RADIO_REPEAT, place::RADIO_UP_AND_DOWN,
                 (optionFlags & mvcontrolledconstant::NoAnimation) == 0);
}

void mvccfamilysetupdialog::CmHelp() {
    ShowHelpTopic(*this, HelpTopic);
}

// ---------------------------------------------------------------------------
// Helpers.

bool mvccfamilysetupdialog::IsChecked(int radio) const {
    return radios_[radio]->GetCheck() == BST_CHECKED;
}

// Both ends are included; equal ends address a single button.
void mvccfamilysetupdialog::EnableRadios(int first, int last, bool enable) {
    for (int radio = first; radio <= last; ++radio) {
        radios_[radio]->EnableWindow(enable);
    }
}
