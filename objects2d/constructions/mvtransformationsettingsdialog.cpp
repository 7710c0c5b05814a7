/*
 * Ties an equation edit and a check box to a caller's transfer record through the OWL transfer
 * mechanism.
 */
#include "objects2d/constructions/mvtransformationsettingsdialog.h"

#include "expressions/mvequationeditcontrol.h"
#include "platform/owl/TCheckBox.h"

// Construction

mvtransformationsettingsdialog::mvtransformationsettingsdialog(TWindow* parent,
                                                               mvtransformationsettingstransfer* transfer,
                                                               TResId resId, int parameterId, int showLinesId,
                                                               TModule* module)
    : mvdialog(parent, resId, module) {
    // The edit is created before the check box because OWL transfers data in the order of
    // creation, which must match the fields of the record.
    parameter_ = new mvequationeditcontrol(this, parameterId, TextLimit);
    showLines_ = new TCheckBox(this, showLinesId);
    if (transfer != nullptr) {
        SetTransferBuffer(transfer);
    }
}

void mvtransformationsettingsdialog::SetupWindow() {
    mvdialog::SetupWindow();
    SetControlFont(parameter_->GetHandle());
    SetControlFocus(parameter_->GetHandle());
    // In a Windows edit control, 0 to -1 selects the whole text.
    parameter_->SetSelection(0, -1);
}
