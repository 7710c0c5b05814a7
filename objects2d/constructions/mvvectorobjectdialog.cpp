/*
 * Ties the dialog's controls to the caller's transfer buffer; window setup and clicks on either
 * radio button share one update that enables one pair of edits.
 */
#include "objects2d/constructions/mvvectorobjectdialog.h"

#include "expressions/mvequationeditcontrol.h"
#include "platform/owl/TRadioButton.h"
#include "platform/win/commctrl.h"
#include "ui/mvparameterentry.h"

// clang-format off
DEFINE_RESPONSE_TABLE1(mvvectorobjectdialog, mvdialog)
    EV_BN_CLICKED(7000, UpdateControls),
    EV_BN_CLICKED(7001, UpdateControls),
END_RESPONSE_TABLE;
// clang-format on

static_assert(mvvectorobjectdialog::ColumnId == 7000 && mvvectorobjectdialog::PolarId == 7001);

// Construction

mvvectorobjectdialog::mvvectorobjectdialog(TWindow* parent, mvtransfer* transfer, TModule* module)
    : mvdialog(parent, ResourceId, module) {
    // OWL transfers data in the order the controls are constructed, so edits then radio buttons
    // must match mvtransfer's members.
    for (int i = 0; i < 4; ++i) {
        edits_[i] = new mvequationeditcontrol(this, EditIds[i], ParameterTextLimit);
    }
    column_ = new TRadioButton(this, ColumnId);
    polar_ = new TRadioButton(this, PolarId);
    SetTransferBuffer(transfer);
}

// Overridden operations

void mvvectorobjectdialog::SetupWindow() {
    mvdialog::SetupWindow();
    // Runs after the base setup, since it reads the column button's check state.
    UpdateControls();
    FocusFirstParameter(*edits_[0]);
}

// New operations

void mvvectorobjectdialog::UpdateControls() {
    const bool column = column_->SendMessage(BM_GETCHECK) == BST_CHECKED;
    for (int i = 0; i < 4; ++i) {
        // With polar checked, i = 2 gives false == false, so r is enabled.
        edits_[i]->EnableWindow((i < 2) == column);
    }
}
