/*
 * Runs a dialog with four radio buttons and two text fields that exchange values with the caller's
 * record. Whether the F field can be typed in follows the user-defined button, at opening and
 * after each click.
 */
#include "statistics/diagrams/mvcumfreqmeasurementsdialog.h"

#include "platform/owl/TEdit.h"
#include "platform/owl/TRadioButton.h"
#include "platform/win/commctrl.h"

// clang-format off
DEFINE_RESPONSE_TABLE1(mvcumfreqmeasurementsdialog, mvdialog)
    EV_BN_CLICKED(mvcumfreqmeasurementsdialog::LowerQuartileId, UpdateFValue),
    EV_BN_CLICKED(mvcumfreqmeasurementsdialog::MedianId, UpdateFValue),
    EV_BN_CLICKED(mvcumfreqmeasurementsdialog::UpperQuartileId, UpdateFValue),
    EV_BN_CLICKED(mvcumfreqmeasurementsdialog::UserDefinedId, UpdateFValue),
END_RESPONSE_TABLE;
// clang-format on

mvcumfreqmeasurementsdialog::mvcumfreqmeasurementsdialog(TWindow* parent, mvtransfer* transfer,
                                                         TModule* module)
    : mvdialog(parent, ResourceId, module) {
    // The controls are created in the order of the record's members, four check states and then
    // two texts; creating them in another order would pair values with the wrong controls.
    new TRadioButton(this, LowerQuartileId);
    new TRadioButton(this, MedianId);
    new TRadioButton(this, UpperQuartileId);
    userDefined_ = new TRadioButton(this, UserDefinedId);
    new TEdit(this, XValueId, TextLimit);
    fValue_ = new TEdit(this, FValueId, TextLimit);
    SetTransferBuffer(transfer, sizeof *transfer);
}

void mvcumfreqmeasurementsdialog::SetupWindow() {
    mvdialog::SetupWindow();
    SetRightToLeftControlFonts({RightToLeftLabelId});
    // Loading the buttons sends no click, so the field is set once here, after the base class has
    // transferred the record.
    UpdateFValue();
}

void mvcumfreqmeasurementsdialog::UpdateFValue() {
    fValue_->EnableWindow(userDefined_->IsChecked());
}
