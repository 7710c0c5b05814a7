/*
 * Keeps the tightness field, its up-down and the fit buttons of the options dialog in step. The
 * transfer record fills the controls during setup, after which the up-down takes its position from
 * the text. From then on leaving the field moves the up-down, and stepping the up-down rewrites
 * the text.
 */
#include "statistics/data/mvcumulativefrequencydialog.h"

#include <algorithm>

#include "core/mvstring.h"
#include "core/mvwholenumbers.h"
#include "platform/owl/TEdit.h"
#include "platform/owl/TRadioButton.h"
#include "platform/owl/TUpDown.h"
#include "platform/win/commctrl.h"
#include "ui/mvaxisobjectdrawoptionsdialog.h"
#include "ui/mvrangewithunitsvalidator.h"

namespace {

// The whole number the tightness text starts with ("60 %" gives 60).
int TightnessOf(const WCHAR* text) {
    return mvTruncateToInt(mvaxisobjectdrawoptionsdialog::NumberOfText(text));
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(mvcumulativefrequencydialog, mvdialog)
    EV_BN_CLICKED(mvcumulativefrequencydialog::CurveFitId, UpdateTightness),
    EV_BN_CLICKED(mvcumulativefrequencydialog::LinearFitId, UpdateTightness),
    EV_EN_KILLFOCUS(mvcumulativefrequencydialog::TightnessId, EnTightnessKillFocus),
    EV_UDN_DELTAPOS(mvcumulativefrequencydialog::TightnessSpinId, UdnTightnessDeltaPos),
END_RESPONSE_TABLE;
// clang-format on

// Construction

// The controls in the order of the transfer record; the up-down carries none.
mvcumulativefrequencydialog::mvcumulativefrequencydialog(TWindow* parent, mvtransfer* transfer,
                                                         TModule* module)
    : mvdialog(parent, ResourceId, module) {
    new TRadioButton(this, FrequencyId);
    new TRadioButton(this, PercentilesId);
    curveFit_ = new TRadioButton(this, CurveFitId);
    new TRadioButton(this, LinearFitId);
    tightness_ = new TEdit(this, TightnessId, TextLength);
    tightness_->SetValidator(new mvrangewithunitsvalidator(0, MaxTightness, mvstring(u"%")));
    spin_ = new TUpDown(this, TightnessSpinId);
    SetTransferBuffer(transfer, sizeof *transfer);
}

void mvcumulativefrequencydialog::SetupWindow() {
    mvdialog::SetupWindow();
    // The range goes in before the position, which the up-down limits to it.
    spin_->SetRange(0, MaxTightness);
    EnTightnessKillFocus();
    UpdateTightness();
}

// Handlers

void mvcumulativefrequencydialog::UpdateTightness() {
    // Both fit buttons lead here, so reading one of the pair is enough.
    const bool curve = curveFit_->IsChecked();
    tightness_->EnableWindow(curve);
    spin_->EnableWindow(curve);
}

// Typing 75 over 60 and leaving the field sets the position to 75, so the next step up by 1 gives
// 76, not 61.
void mvcumulativefrequencydialog::EnTightnessKillFocus() {
    WCHAR text[TextLength] = {};
    tightness_->GetWindowText(text, TextLength);
    spin_->SetPos(TightnessOf(text));
}

bool mvcumulativefrequencydialog::UdnTightnessDeltaPos(NMUPDOWN& change) {
    // iPos is the position before the step: 100 with a delta of 1 gives 101, held to 100.
    const int position = std::clamp(change.iPos + change.iDelta, 0, MaxTightness);
    tightness_->SetWindowText((mvstring(position) + mvstring(u" %")).GetText());
    // False lets the up-down make the step itself, keeping its position equal to the text.
    return false;
}
