#include "objects2d/calculus/mvareaobjectdialog.h"

#include "expressions/mvequationeditcontrol.h"
#include "objects2d/calculus/mvareaobject.h"
#include "platform/owl/TCheckBox.h"
#include "platform/owl/TEdit.h"
#include "platform/owl/TRadioButton.h"
#include "platform/owl/TRangeValidator.h"
#include "platform/owl/TUpDown.h"

// Construction

// The controls in the transfer buffer's order.
mvareaobjectdialog::mvareaobjectdialog(TWindow* parent, mvtransfer* transfer, TResId resId, TModule* module)
    : mvdialog(parent, resId, module) {
    for (const int id : MethodIds) {
        new TRadioButton(this, id);
    }
    new mvequationeditcontrol(this, StartId, LimitLength);
    new mvequationeditcontrol(this, EndId, LimitLength);
    auto* divisions = new TEdit(this, DivisionsId, DivisionsLength);
    divisions->SetValidator(new TRangeValidator(mvareaobject::FewestDivisions, mvareaobject::MostDivisions));
    upDown_ = new TUpDown(this, DivisionsUpDownId);
    new TCheckBox(this, CentroidId);
    SetTransferBuffer(transfer);
}

// Overridden operations

void mvareaobjectdialog::SetupWindow() {
    mvdialog::SetupWindow();
    SetControlFont(GetDlgItem(StartId));
    SetControlFont(GetDlgItem(EndId));
    if ((flags & HAS_LIMIT_POINTS) != 0) {
        ::EnableWindow(GetDlgItem(StartId), FALSE);
        ::EnableWindow(GetDlgItem(EndId), FALSE);
    }
    if ((flags & POLAR) != 0) {
        for (const int id : MethodIds) {
            ::EnableWindow(GetDlgItem(id), FALSE);
        }
    }
    upDown_->SetRange(1, UpDownMost);
}
