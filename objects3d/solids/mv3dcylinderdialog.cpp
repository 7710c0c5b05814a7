/*
 * Lets the user edit a cylinder's radius formula and end discs through the caller's transfer
 * record, greying out what the mode bits do not allow.
 */
#include "objects3d/solids/mv3dcylinderdialog.h"

#include "expressions/mvequationeditcontrol.h"
#include "platform/owl/TCheckBox.h"
#include "platform/win/winuser.h"
#include "ui/mvparameterentry.h"

// Construction

// The controls in the order of the transfer record.
mv3dcylinderdialog::mv3dcylinderdialog(TWindow* parent, mv3dcylindertransfer& transfer, uint8_t mode,
                                       TModule* module)
    : mvdialog(parent, ResourceId, module), mode_(mode) {
    radius_ = new mvequationeditcontrol(this, RadiusId, ParameterTextLimit);
    new TCheckBox(this, CloseTopId);
    new TCheckBox(this, CloseBottomId);
    // The dialog works on the caller's own record, so that record must outlive it.
    SetTransferBuffer(&transfer, sizeof transfer);
}

// Overridden operations

void mv3dcylinderdialog::SetupWindow() {
    mvdialog::SetupWindow();
    FocusFirstParameter(*radius_);
    // Greyed out rather than hidden, the field still shows the formula.
    if ((mode_ & MODE_RADIUS) == 0) {
        ::EnableWindow(GetDlgItem(RadiusId), FALSE);
    }
    if ((mode_ & MODE_ENDS) == 0) {
        ::EnableWindow(GetDlgItem(CloseTopId), FALSE);
        ::EnableWindow(GetDlgItem(CloseBottomId), FALSE);
    }
}
