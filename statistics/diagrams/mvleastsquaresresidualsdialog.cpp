/*
 * Offers residuals as lines or squares and enables the always-square box only while squares are
 * chosen, both at opening and after a click on either radio button.
 */
#include "statistics/diagrams/mvleastsquaresresidualsdialog.h"

#include "platform/owl/TCheckBox.h"
#include "platform/owl/TRadioButton.h"
#include "platform/win/commctrl.h"

// clang-format off
DEFINE_RESPONSE_TABLE1(mvleastsquaresresidualsdialog, mvdialog)
    EV_BN_CLICKED(mvleastsquaresresidualsdialog::DrawLinesId, UpdateAlwaysSquare),
    EV_BN_CLICKED(mvleastsquaresresidualsdialog::DrawSquaresId, UpdateAlwaysSquare),
END_RESPONSE_TABLE;
// clang-format on

mvleastsquaresresidualsdialog::mvleastsquaresresidualsdialog(TWindow* parent, mvtransfer* transfer,
                                                             TModule* module)
    : mvdialog(parent, ResourceId, module) {
    // The transfer buffer is matched to the controls by creation order, so these three must follow
    // the field order of mvtransfer.
    new TRadioButton(this, DrawLinesId);
    drawSquares_ = new TRadioButton(this, DrawSquaresId);
    alwaysSquare_ = new TCheckBox(this, AlwaysSquareId);
    SetTransferBuffer(transfer, sizeof *transfer);
}

void mvleastsquaresresidualsdialog::SetupWindow() {
    mvdialog::SetupWindow();
    // Runs after the base call, which loads the buttons from the transfer record.
    UpdateAlwaysSquare();
}

void mvleastsquaresresidualsdialog::UpdateAlwaysSquare() {
    alwaysSquare_->EnableWindow(drawSquares_->IsChecked());
}
