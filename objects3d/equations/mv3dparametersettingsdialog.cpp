/*
 * Runs the settings dialogs of range-driven 3D equations from a table of control numbers, so that
 * one constructor serves several templates. The static helpers are for the code around the dialog:
 * FormatEntry makes the entry texts beforehand, TakeValue and TakeStep turn them back into numbers
 * afterwards. The polar dialog adds a check box that ties the z range to the grid's z axis;
 * SetupWindow and EvCommand both reach ApplyCheckBox, but only a click rewrites the entries.
 */
#include "objects3d/equations/mv3dparametersettingsdialog.h"

#include "expressions/mvequationeditcontrol.h"
#include "expressions/mvevaluator.h"
#include "platform/owl/TCheckBox.h"
#include "platform/owl/TStatic.h"
#include "platform/win/commctrl.h"
#include "scene3d/mvdirectx3dgrid.h"

// Construction

// The controls are made in the order of the record's fields.
mv3dparametersettingsdialog::mv3dparametersettingsdialog(TWindow* parent, const mv3dparameterlayout& layout,
                                                         mvsixsettingstransferbuffer& transfer,
                                                         TModule* module)
    : mvdialog(parent, layout.resourceId, module), layout_(layout) {
    auto* equation = new TStatic(this, layout.equationId, mvsixsettingstransferbuffer::EquationTextLength);
    equation->EnableTransfer();
    for (int entry = 0; entry < layout.entryCount; ++entry) {
        // No pointer is kept, as an OWL parent window owns its child controls and deletes them.
        new mvequationeditcontrol(this, layout.entryIds[entry], EntryTextLimit);
    }
    SetTransferBuffer(&transfer);
}

// Overridden operations

void mv3dparametersettingsdialog::SetupWindow() {
    mvdialog::SetupWindow();
    // layout_ is a reference still read after construction, so the table must outlive the dialog;
    // the subclasses pass static constants.
    SetControlFont(::GetDlgItem(GetHandle(), layout_.equationId));
}

// New operations

bool mv3dparametersettingsdialog::TakeValue(const mvequationstring& entry, double& value) {
    return EvaluateTypedNumber(entry, value);
}

bool mv3dparametersettingsdialog::TakeStep(const mvequationstring& entry, double& step) {
    double typed = 0.0;
    // The negated comparison also refuses NaN, which typed <= 0.0 would let through. After a
    // refusal step keeps its former value.
    if (!EvaluateTypedNumber(entry, typed) || !(typed > 0.0)) {
        return false;
    }
    step = typed;
    return true;
}

mvequationstring mv3dparametersettingsdialog::FormatEntry(const mvdirectx3dgrid& grid, double value,
                                                          int kind) {
    mvstring text;
    grid.FormatValue(&text, value, kind);
    return mvequationstring(text);
}

// The polar dialog

mv3dpolarsettingsdialog::mv3dpolarsettingsdialog(const mvdirectx3dgrid* grid, TWindow* parent,
                                                 mvsixsettingstransferbuffer& transfer, TModule* module)
    : mv3dparametersettingsdialog(parent, Layout, transfer, module), grid_(grid) {
    // Made after the base constructor's text and six entries, so the check box comes last in the
    // transfer order.
    new TCheckBox(this, UseAxisRangesId);
}

void mv3dpolarsettingsdialog::SetupWindow() {
    mv3dparametersettingsdialog::SetupWindow();
    // No filling on opening, so the z values brought by the record stay as they are.
    ApplyCheckBox(false);
}

LRESULT mv3dpolarsettingsdialog::EvCommand(UINT id, HWND control, UINT notifyCode) {
    const LRESULT result = mv3dparametersettingsdialog::EvCommand(id, control, notifyCode);
    if (static_cast<int>(id) == UseAxisRangesId && notifyCode == BN_CLICKED) {
        ApplyCheckBox(true);
    }
    return result;
}

bool mv3dpolarsettingsdialog::IsTicked() const {
    return IsDlgButtonChecked(GetHandle(), UseAxisRangesId) == BST_CHECKED;
}

void mv3dpolarsettingsdialog::ApplyCheckBox(bool fill) {
    const int zStart = Layout.entryIds[3];
    const int zFinish = Layout.entryIds[4];
    const int zStep = Layout.entryIds[5];
    const bool ticked = IsTicked();
    ::EnableWindow(::GetDlgItem(GetHandle(), zStart), ticked ? FALSE : TRUE);
    ::EnableWindow(::GetDlgItem(GetHandle(), zFinish), ticked ? FALSE : TRUE);
    // Clearing the box leaves the z texts in place for further editing.
    if (!ticked || !fill || grid_ == nullptr) {
        return;
    }
    const double minimum = grid_->zMin;
    const double maximum = grid_->zMax;
    SetDlgItemTextW(GetHandle(), zStart, mvstring(minimum).GetText());
    SetDlgItemTextW(GetHandle(), zFinish, mvstring(maximum).GetText());
    // For a z axis from -5 to 5 the step is 10 / 50 = 0.2. The step entry is filled but not
    // greyed, so it can still be changed.
    SetDlgItemTextW(GetHandle(), zStep, mvstring((maximum - minimum) / AxisRangeSteps).GetText());
}
