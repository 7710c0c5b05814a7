/*
 * Switches each group's factor edit on and off with the last button of its group. The constructor
 * creates the child controls and hands the caller's record to the transfer buffer, which fills
 * them when the window is set up and is filled from them on OK. Setup then restricts the third
 * group and the theta step by level and brings the edits in line with the buttons. A later click
 * on a button goes through the response table to the same update.
 */
#include "objects2d/constructions/mvgridsnapdialog.h"

#include "app/TMVantaApp.h"
#include "expressions/mvequationeditcontrol.h"
#include "platform/owl/TRadioButton.h"

// clang-format off
DEFINE_RESPONSE_TABLE1(mvgridsnapdialog, mvdialog)
    EV_COMMAND_AND_ID(7010, ButtonClicked), EV_COMMAND_AND_ID(7011, ButtonClicked),
    EV_COMMAND_AND_ID(7012, ButtonClicked), EV_COMMAND_AND_ID(7013, ButtonClicked),
    EV_COMMAND_AND_ID(7014, ButtonClicked), EV_COMMAND_AND_ID(7015, ButtonClicked),
    EV_COMMAND_AND_ID(7017, ButtonClicked), EV_COMMAND_AND_ID(7018, ButtonClicked),
    EV_COMMAND_AND_ID(7019, ButtonClicked), EV_COMMAND_AND_ID(7020, ButtonClicked),
    EV_COMMAND_AND_ID(7021, ButtonClicked), EV_COMMAND_AND_ID(7022, ButtonClicked),
    EV_COMMAND_AND_ID(7024, ButtonClicked), EV_COMMAND_AND_ID(7025, ButtonClicked),
    EV_COMMAND_AND_ID(7026, ButtonClicked), EV_COMMAND_AND_ID(7027, ButtonClicked),
    EV_COMMAND_AND_ID(7028, ButtonClicked), EV_COMMAND_AND_ID(7029, ButtonClicked),
END_RESPONSE_TABLE;
// clang-format on

// Construction

// The controls in the order of the transfer record.
mvgridsnapdialog::mvgridsnapdialog(TWindow* parent, mvgridsnaptransfer& transfer, TModule* module)
    : mvgridsnapdialog(parent, transfer, Layout, module) {}

// layout_ is a reference, so the layout passed in must outlive the dialog, as the static Layout
// does.
mvgridsnapdialog::mvgridsnapdialog(TWindow* parent, mvgridsnaptransfer& transfer, const mvlayout& layout,
                                   TModule* module)
    : mvdialog(parent, layout.resourceId, module), layout_(layout) {
    for (int axis = 0; axis < mvgridsnaptransfer::AxisCount; ++axis) {
        for (int button = 0; button < mvgridsnaptransfer::ButtonCount; ++button) {
            buttons_[axis][button] = new TRadioButton(this, layout.firstButtonIds[axis] + button);
        }
        // The edit's id follows directly on the six buttons of its group: for x it is 7010 + 6 =
        // 7016.
        customFields_[axis] = new mvequationeditcontrol(
            this, layout.firstButtonIds[axis] + mvgridsnaptransfer::ButtonCount, TextLimit);
    }
    thetaField_ = new mvequationeditcontrol(this, layout.stepEditId, TextLimit);
    SetTransferBuffer(&transfer);
}

// Overridden operations

// Below the Advanced level only x and y snapping can be changed.
void mvgridsnapdialog::SetupWindow() {
    // The base call comes first, because the child windows and their transferred check states must
    // exist before they are disabled or queried below.
    mvdialog::SetupWindow();
    if (layout_.advancedThirdGroup && !IsAdvancedLevel()) {
        for (TRadioButton* button : buttons_[mvgridsnaptransfer::AXIS_R]) {
            button->EnableWindow(false);
        }
        customFields_[mvgridsnaptransfer::AXIS_R]->EnableWindow(false);
        thetaField_->EnableWindow(false);
    }
    // When several groups start on the custom button, each call moves the focus, so the last of
    // them keeps it.
    for (int axis = 0; axis < mvgridsnaptransfer::AxisCount; ++axis) {
        UpdateCustomField(axis, true);
    }
}

// Helpers

void mvgridsnapdialog::ButtonClicked(UINT id) {
    for (int axis = 0; axis < mvgridsnaptransfer::AxisCount; ++axis) {
        // The offset falls in 0 to 5 for the group that owns the id: 7019 gives 9 for x, 2 for y
        // and -5 for r, so y is updated.
        const int button = static_cast<int>(id) - layout_.firstButtonIds[axis];
        if (button >= 0 && button < mvgridsnaptransfer::ButtonCount) {
            UpdateCustomField(axis, true);
        }
    }
}

void mvgridsnapdialog::UpdateCustomField(int axis, bool focus) {
    const bool custom = buttons_[axis][mvgridsnaptransfer::CustomButton]->GetCheck() == BST_CHECKED;
    customFields_[axis]->EnableWindow(custom);
    if (custom && focus) {
        customFields_[axis]->SetFocus();
    }
}

// Without an application the preferences' default, the Advanced level, holds.
bool mvgridsnapdialog::IsAdvancedLevel() const {
    const TMVantaApp* application = TMVantaApp::GetApplicationObject();
    return application == nullptr || application->Preferences.ComplexityMode != 0;
}
