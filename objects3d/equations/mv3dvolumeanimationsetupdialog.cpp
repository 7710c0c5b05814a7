/*
 * Collects the way, the limits and the speed of an animation through one transfer record, which
 * fills the controls on opening and takes their contents back on OK. UpdateControls runs at set-up
 * and on each radio button click, and disables what manual mode does not use.
 */
#include "objects3d/equations/mv3dvolumeanimationsetupdialog.h"

#include "expressions/mvequationeditcontrol.h"
#include "platform/owl/THSlider.h"
#include "platform/owl/TRadioButton.h"

// clang-format off
DEFINE_RESPONSE_TABLE1(mv3dvolumeanimationsetupdialog, mvdialog)
    EV_BN_CLICKED(WayIds[0], UpdateControls),
    EV_BN_CLICKED(WayIds[1], UpdateControls),
    EV_BN_CLICKED(WayIds[2], UpdateControls),
END_RESPONSE_TABLE;
// clang-format on

mv3dvolumeanimationsetupdialog::mv3dvolumeanimationsetupdialog(TWindow* parent, mvtransfer* transfer,
                                                               TResId resId, TModule* module)
    : mvdialog(parent, resId, module), start_(new mvequationeditcontrol(this, StartId, TextLimit)),
      finish_(new mvequationeditcontrol(this, FinishId, TextLimit)) {
    // OWL walks the transfer record in the order the controls are created, so edits, radio buttons
    // and slider must keep matching its layout. Only the manual button is remembered, as it alone
    // decides what is enabled.
    for (int way = 0; way < 3; ++way) {
        auto* radio = new TRadioButton(this, WayIds[way]);
        if (way == 0) {
            manual_ = radio;
        }
    }
    speed_ = new THSlider(this, SpeedId);
    SetTransferBuffer(transfer);
}

void mv3dvolumeanimationsetupdialog::SetupWindow() {
    mvdialog::SetupWindow();
    SetControlFont(start_->GetHandle());
    SetControlFont(finish_->GetHandle());
    speed_->SetRuler(1, true);
    if (const auto* transfer = static_cast<const mvtransfer*>(GetTransferBuffer())) {
        speed_->SetPosition(transfer->speed.Position);
    }
    UpdateControls();
}

void mv3dvolumeanimationsetupdialog::UpdateControls() {
    const bool manual = manual_->GetCheck() == BST_CHECKED;
    start_->EnableWindow(!manual);
    finish_->EnableWindow(!manual);
    speed_->EnableWindow(!manual);
}
