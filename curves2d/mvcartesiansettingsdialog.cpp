/*
 * Builds the range settings dialog, keeps its controls in step with the Automatic and Manual
 * radios, and registers the function that opens it. A caller reaches it through the transfer
 * record's runner, which picks the dialog class by template number and runs it modally. The
 * constructor creates the controls and ties them to the caller's record, SetupWindow then writes
 * the labels and sets the first enabled state, and CanClose checks the typed texts before OK goes
 * through.
 */
#include "curves2d/mvcartesiansettingsdialog.h"

#include <memory>

#include "curves2d/mv3das2dcartesiansettingsdialog.h"
#include "expressions/mvequationeditcontrol.h"
#include "platform/owl/TCheckBox.h"
#include "platform/owl/TRadioButton.h"
#include "platform/owl/TStatic.h"
#include "ui/mvparameterentry.h"

namespace {

constexpr int FieldCount = mvcartesiansettingstransfer::FIELD_COUNT;

// The start-up options open their dialog through the transfer record's
// runner: the form of the dialog by its template.
int RunCartesianSettingsDialog(int resourceId, mvcartesiansettingstransfer& transfer, TWindow* parent,
                               const mvstring& caption, bool alongX) {
    std::unique_ptr<mvcartesiansettingsdialog> dialog;
    if (resourceId == mvcartesiansettingstransfer::ThreeDAs2DDialogId) {
        dialog = std::make_unique<mv3das2dcartesiansettingsdialog>(parent, transfer, alongX);
    } else {
        dialog = std::make_unique<mvcartesiansettingsdialog>(parent, transfer, alongX);
    }
    // An empty caption leaves the title of the dialog template in place.
    if (!caption.IsEmpty()) {
        dialog->SetCaption(caption.GetText());
    }
    return dialog->Execute();
}

// The initialiser runs during static initialisation and installs the runner, so the transfer
// record can open these dialogs without knowing their classes. Until it has run, RunDialog returns
// IDCANCEL.
[[maybe_unused]] const mvcartesiansettingstransfer::DialogRunner replacedRunner =
    mvcartesiansettingstransfer::SetDialogRunner(RunCartesianSettingsDialog);

} // namespace

// Construction

mvcartesiansettingsdialog::mvcartesiansettingsdialog(TWindow* parent, mvcartesiansettingstransfer& transfer,
                                                     bool alongX)
    : mvcartesiansettingsdialog(parent, transfer, alongX, mvcartesiansettingstransfer::CartesianDialogId,
                                Controls) {}

// The controls are made in the order of the transfer record's fields; the
// labels take no part in the transfer.
mvcartesiansettingsdialog::mvcartesiansettingsdialog(TWindow* parent, mvcartesiansettingstransfer& transfer,
                                                     bool alongX, int resourceId, const TControlIds& ids)
    : mvdialog(parent, resourceId), ids_(ids), alongX_(alongX) {
    // The transfer buffer is read by position, so creation order must match the record: equation
    // text, automatic, manual, start, finish, step, pips. The static needs its transfer switched
    // on explicitly, and its length must equal that of the record's array.
    auto* equation = new TStatic(this, ids_.equation, mvcartesiansettingstransfer::EquationTextLength);
    equation->EnableTransfer();
    new TRadioButton(this, ids_.automatic);
    new TRadioButton(this, ids_.manual);
    for (int field = 0; field < FieldCount; ++field) {
        new TStatic(this, ids_.firstLabel + field);
    }
    for (int field = 0; field < FieldCount; ++field) {
        edits_[field] = new mvequationeditcontrol(this, ids_.firstEdit + field, ParameterTextLimit);
    }
    // The check box is the last field of the record, so a form without it (id 0) shifts no other
    // field.
    if (ids_.pips != 0) {
        new TCheckBox(this, ids_.pips);
    }
    SetTransferBuffer(&transfer);
}

// Overridden operations

void mvcartesiansettingsdialog::SetupWindow() {
    mvdialog::SetupWindow();
    SetControlFont(::GetDlgItem(GetHandle(), ids_.equation));
    for (int field = 0; field < FieldCount; ++field) {
        const mvstring label = mvcartesiansettingstransfer::RangeLabel(
            alongX_, static_cast<mvcartesiansettingstransfer::Field>(field));
        SetDlgItemTextW(GetHandle(), ids_.firstLabel + field, label.GetText());
    }
    // Comes last because it reads the state of the radios, which the base class's set-up has to
    // put in place first.
    UpdateControls();
}

LRESULT mvcartesiansettingsdialog::EvCommand(UINT id, HWND control, UINT notifyCode) {
    const LRESULT result = mvdialog::EvCommand(id, control, notifyCode);
    const bool radio = static_cast<int>(id) == ids_.automatic || static_cast<int>(id) == ids_.manual;
    if (radio && notifyCode == BN_CLICKED) {
        UpdateControls();
    }
    return result;
}

// The fields as typed now; the caller's record changes only once OK succeeds.
bool mvcartesiansettingsdialog::CanClose() {
    // Only the three texts are filled in, as the range check reads nothing else. The radios are
    // not consulted, so the texts must form a valid range in Automatic too. The base class is
    // asked only after the range has passed.
    mvcartesiansettingstransfer typed;
    for (int field = 0; field < FieldCount; ++field) {
        typed.FieldText(static_cast<mvcartesiansettingstransfer::Field>(field)) =
            edits_[field]->GetEquationString();
    }
    return typed.ConfirmClose(GetHandle()) && mvdialog::CanClose();
}

// Helpers

void mvcartesiansettingsdialog::UpdateControls() {
    const bool manual = IsDlgButtonChecked(GetHandle(), ids_.manual) == BST_CHECKED;
    for (mvequationeditcontrol* edit : edits_) {
        ::EnableWindow(edit->GetHandle(), manual ? TRUE : FALSE);
    }
    if (ids_.pips != 0) {
        ::EnableWindow(::GetDlgItem(GetHandle(), ids_.pips), manual ? FALSE : TRUE);
    }
}
