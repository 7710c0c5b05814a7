/*
 * Creates the controls in the order of the transfer record's fields, since the transfer pairs them
 * by position, and sets the font of the two spacing labels once their windows exist.
 */
#include "statistics/data/mvdotplotdialog.h"

#include "platform/owl/TEdit.h"
#include "platform/owl/TRadioButton.h"

mvdotplotdialog::mvdotplotdialog(TWindow* parent, mvtransfer* transfer, TModule* module)
    : mvdialog(parent, ResourceId, module) {
    new TRadioButton(this, PlotUpId);
    new TRadioButton(this, PlotDownId);
    new TEdit(this, XSpacingId, TextLimit);
    new TEdit(this, YSpacingId, TextLimit);
    SetTransferBuffer(transfer);
}

void mvdotplotdialog::SetupWindow() {
    mvdialog::SetupWindow();
    for (int id : {XSpacingLabelId, YSpacingLabelId}) {
        SetControlFont(GetDlgItem(id));
    }
}
