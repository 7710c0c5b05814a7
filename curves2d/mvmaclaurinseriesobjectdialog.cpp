/*
 * Creates the dialog's controls over the caller's transfer record and gives the up-down control
 * the series' own term limits.
 */
#include "curves2d/mvmaclaurinseriesobjectdialog.h"

#include "curves2d/mvmaclaurinseriesobject.h"
#include "expressions/mvequationeditcontrol.h"
#include "platform/owl/TCheckBox.h"
#include "platform/owl/TUpDown.h"
#include "ui/mvparameterentry.h"

// Construction

mvmaclaurinseriesobjectdialog::mvmaclaurinseriesobjectdialog(TWindow* parent, TTransfer& transfer)
    : mvdialog(parent, ResourceId) {
    new mvequationeditcontrol(this, ID_TERMS, ParameterTextLimit);
    new TCheckBox(this, ID_PROGRESSIVE);
    upDown_ = new TUpDown(this, ID_UP_DOWN);
    SetTransferBuffer(&transfer);
}

// Overridden operations

void mvmaclaurinseriesobjectdialog::SetupWindow() {
    // The base call comes first, because SetRange needs the control's window to exist.
    mvdialog::SetupWindow();
    upDown_->SetRange(mvmaclaurinseriesobject::MinTerms, mvmaclaurinseriesobject::MaxTerms);
}
