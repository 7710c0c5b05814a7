/*
 * Runs the vector entry dialog. The constructor creates the controls and ties them to the caller's
 * transfer buffer, and UpdateControls enables one group of edits, at setup and after a click on
 * either radio button.
 */
#include "objects3d/lines/mv3dvectordialog.h"

#include "expressions/mvequationeditcontrol.h"
#include "platform/owl/TRadioButton.h"
#include "platform/win/commctrl.h"
#include "ui/mvparameterentry.h"

// clang-format off
DEFINE_RESPONSE_TABLE1(mv3dvectordialog, mvdialog)
    EV_BN_CLICKED(7690, UpdateControls),
    EV_BN_CLICKED(7691, UpdateControls),
END_RESPONSE_TABLE;
// clang-format on

static_assert(mv3dvectordialog::CartesianId == 7690 && mv3dvectordialog::PolarId == 7691);

// Construction

mv3dvectordialog::mv3dvectordialog(TWindow* parent, mvtransfer* transfer, TModule* module)
    : mvdialog(parent, ResourceId, module) {
    // Creation order matters: OWL transfers data in the order of the child controls, so the six
    // edits precede the radio buttons as in mvtransfer.
    for (int i = 0; i < 6; ++i) {
        edits_[i] = new mvequationeditcontrol(this, EditIds[i], ParameterTextLimit);
    }
    cartesian_ = new TRadioButton(this, CartesianId);
    polar_ = new TRadioButton(this, PolarId);
    SetTransferBuffer(transfer);
}

// Overridden operations

void mv3dvectordialog::SetupWindow() {
    mvdialog::SetupWindow();
    UpdateControls();
    FocusFirstParameter(*edits_[0]);
}

// New operations

void mv3dvectordialog::UpdateControls() {
    const bool cartesian = cartesian_->SendMessage(BM_GETCHECK) == BST_CHECKED;
    for (int i = 0; i < 6; ++i) {
        // Cartesian enables edits 0 to 2 and disables 3 to 5; otherwise the reverse holds.
        edits_[i]->EnableWindow((i < 3) == cartesian);
    }
}
