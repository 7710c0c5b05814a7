#include "scene3d/mv3dgridsnapdialog.h"

#include "expressions/mvequationeditcontrol.h"
#include "platform/owl/TRadioButton.h"

// clang-format off
DEFINE_RESPONSE_TABLE1(mv3dgridsnapdialog, mvdialog)
    EV_COMMAND_AND_ID(7960, ButtonClicked), EV_COMMAND_AND_ID(7961, ButtonClicked),
    EV_COMMAND_AND_ID(7962, ButtonClicked), EV_COMMAND_AND_ID(7963, ButtonClicked),
    EV_COMMAND_AND_ID(7964, ButtonClicked), EV_COMMAND_AND_ID(7965, ButtonClicked),
    EV_COMMAND_AND_ID(7967, ButtonClicked), EV_COMMAND_AND_ID(7968, ButtonClicked),
    EV_COMMAND_AND_ID(7969, ButtonClicked), EV_COMMAND_AND_ID(7970, ButtonClicked),
    EV_COMMAND_AND_ID(7971, ButtonClicked), EV_COMMAND_AND_ID(7972, ButtonClicked),
    EV_COMMAND_AND_ID(7974, ButtonClicked), EV_COMMAND_AND_ID(7975, ButtonClicked),
    EV_COMMAND_AND_ID(7976, ButtonClicked), EV_COMMAND_AND_ID(7977, ButtonClicked),
    EV_COMMAND_AND_ID(7978, ButtonClicked), EV_COMMAND_AND_ID(7979, ButtonClicked),
END_RESPONSE_TABLE;
// clang-format on

// Construction: the controls in the order of the transfer record.

mv3dgridsnapdialog::mv3dgridsnapdialog(TWindow* parent, mvgridsnaptransfer& transfer, TModule* module)
    : mvdialog(parent, ResourceId, module) {
    for (int axis = 0; axis < mvgridsnaptransfer::AxisCount; ++axis) {
        for (int button = 0; button < mvgridsnaptransfer::ButtonCount; ++button) {
            buttons_[axis][button] = new TRadioButton(this, FirstButtonIds[axis] + button);
        }
        customFields_[axis] = new mvequationeditcontrol(
            this, FirstButtonIds[axis] + mvgridsnaptransfer::ButtonCount, TextLimit);
    }
    stepField_ = new mvequationeditcontrol(this, StepEditId, TextLimit);
    SetTransferBuffer(&transfer);
}

// Overridden operations

void mv3dgridsnapdialog::SetupWindow() {
    mvdialog::SetupWindow();
    for (int axis = 0; axis < mvgridsnaptransfer::AxisCount; ++axis) {
        UpdateCustomField(axis, false);
    }
}

// Helpers

void mv3dgridsnapdialog::ButtonClicked(UINT id) {
    for (int axis = 0; axis < mvgridsnaptransfer::AxisCount; ++axis) {
        const int button = static_cast<int>(id) - FirstButtonIds[axis];
        if (button >= 0 && button < mvgridsnaptransfer::ButtonCount) {
            UpdateCustomField(axis, true);
        }
    }
}

void mv3dgridsnapdialog::UpdateCustomField(int axis, bool focus) {
    const bool custom = buttons_[axis][mvgridsnaptransfer::CustomButton]->GetCheck() == BST_CHECKED;
    customFields_[axis]->EnableWindow(custom);
    if (custom && focus) {
        customFields_[axis]->SetFocus();
    }
}
