/*
 * Builds and runs a modal dialog whose controls mirror the transfer record field by field, so the
 * record carries the values in before the dialog shows and back out when it is accepted. Fill
 * turns the options into the record, and Run shows the dialog over it. While the check box is
 * ticked the y field is disabled and each change of the x field is copied into it.
 */
#include "curves2d/mvimplicitsettingsdialog.h"

#include "curves2d/mvcartesiansettingstransfer.h"
#include "curves2d/mvimplicitequationstartupoptions.h"
#include "expressions/mvequationeditcontrol.h"
#include "platform/owl/TCheckBox.h"
#include "platform/owl/TRangeValidator.h"
#include "platform/owl/TStatic.h"
#include "platform/win/commctrl.h"
#include "ui/mvparameterentry.h"

// Construction

// The controls are made in the order of the transfer record's fields.
mvimplicitsettingsdialog::mvimplicitsettingsdialog(TWindow* parent, TTransfer& transfer)
    : mvdialog(parent, ResourceId) {
    auto* equation = new TStatic(this, ID_EQUATION, TTransfer::EquationTextLength);
    // A static control stays out of the transfer unless asked; without this call the text field at
    // the head of the record would be skipped and every later control would meet the wrong field.
    equation->EnableTransfer();
    xEdit_ = new mvequationeditcontrol(this, ID_X_DIVISIONS, ParameterTextLimit);
    yEdit_ = new mvequationeditcontrol(this, ID_Y_DIVISIONS, ParameterTextLimit);
    for (mvequationeditcontrol* edit : {xEdit_, yEdit_}) {
        edit->SetValidator(new TRangeValidator(mvimplicitequationstartupoptions::MinDivisions,
                                               mvimplicitequationstartupoptions::MaxDivisions));
    }
    new TCheckBox(this, ID_EQUAL);
    // Only the address is kept, so the record has to outlive the dialog.
    SetTransferBuffer(&transfer);
}

int mvimplicitsettingsdialog::Run(TWindow* parent, const mvstring& caption, TTransfer& transfer) {
    mvimplicitsettingsdialog dialog(parent, transfer);
    if (!caption.IsEmpty()) {
        dialog.SetCaption(caption.GetText());
    }
    return dialog.Execute();
}

void mvimplicitsettingsdialog::TTransfer::Fill(const mvimplicitequationstartupoptions& options) {
    mvcartesiansettingstransfer::FillTextField(equationText, EquationTextLength, options.GetEquationText());
    xText = mvequationstring(mvstring(options.xDivisions));
    yText = mvequationstring(mvstring(options.yDivisions));
    equal = options.equalDivisions ? BST_CHECKED : BST_UNCHECKED;
}

// Overridden operations

void mvimplicitsettingsdialog::SetupWindow() {
    // The base comes first because IsEqual reads the check box on screen, which has the record's
    // flag only after the base has set up the controls.
    mvdialog::SetupWindow();
    SetControlFont(::GetDlgItem(GetHandle(), ID_EQUATION));
    ::EnableWindow(yEdit_->GetHandle(), IsEqual() ? FALSE : TRUE);
}

LRESULT mvimplicitsettingsdialog::EvCommand(UINT id, HWND control, UINT notifyCode) {
    const LRESULT result = mvdialog::EvCommand(id, control, notifyCode);
    // Writing the y text raises its own EN_CHANGE under ID_Y_DIVISIONS, which matches neither case
    // here, so the copy cannot set itself off again.
    if (static_cast<int>(id) == ID_X_DIVISIONS && notifyCode == EN_CHANGE && IsEqual()) {
        CopyDivisions();
    } else if (static_cast<int>(id) == ID_EQUAL && notifyCode == BN_CLICKED) {
        // Unticking leaves the y text as it was and only opens the field for typing.
        if (IsEqual()) {
            CopyDivisions();
        }
        ::EnableWindow(yEdit_->GetHandle(), IsEqual() ? FALSE : TRUE);
    }
    return result;
}

// Helpers

bool mvimplicitsettingsdialog::IsEqual() const {
    return IsDlgButtonChecked(GetHandle(), ID_EQUAL) == BST_CHECKED;
}

void mvimplicitsettingsdialog::CopyDivisions() {
    // The extra element holds the terminating null: 50 characters are copied and longer x text is
    // cut there.
    WCHAR text[CopiedLength + 1] = {};
    GetDlgItemTextW(GetHandle(), ID_X_DIVISIONS, text, CopiedLength + 1);
    SetDlgItemTextW(GetHandle(), ID_Y_DIVISIONS, text);
}
