/*
 * Lets the user edit three division counts, with a check box that ties the second and third to the
 * first. The constructor makes the controls and attaches the caller's record; SetupWindow brings
 * the greying into line with the stored state, and EvCommand keeps it so while the user works.
 * Both go through ApplyCheckBox, which copies before it greys. The copy is of raw text from
 * control to control, so no number is parsed here.
 */
#include "objects3d/equations/mv3dimplicitsettingsdialog.h"

#include "expressions/mvequationeditcontrol.h"
#include "objects3d/equations/mv3dimplicitequationstartupoptions.h"
#include "platform/owl/TCheckBox.h"
#include "platform/owl/TRangeValidator.h"
#include "platform/owl/TStatic.h"
#include "platform/win/commctrl.h"
#include "ui/mvparameterentry.h"

// Construction

// The controls are made in the order of the record's fields.
mv3dimplicitsettingsdialog::mv3dimplicitsettingsdialog(TWindow* parent,
                                                       mvthreesettingstransferbuffer& transfer,
                                                       TModule* module)
    : mvdialog(parent, ResourceId, module) {
    // OWL leaves static controls out of the transfer unless asked. The equation's text is a field
    // of the record, so without this call the later controls would read from the wrong place.
    auto* equation = new TStatic(this, ID_EQUATION, mvthreesettingstransferbuffer::EquationTextLength);
    equation->EnableTransfer();
    for (int id : {ID_X_DIVISIONS, ID_Y_DIVISIONS, ID_Z_DIVISIONS}) {
        auto* entry = new mvequationeditcontrol(this, id, ParameterTextLimit);
        entry->SetValidator(new TRangeValidator(mv3dimplicitequationstartupoptions::MinimumDivisions,
                                                mv3dimplicitequationstartupoptions::MaximumDivisions));
    }
    new TCheckBox(this, ID_EQUAL);
    SetTransferBuffer(&transfer);
}

// Overridden operations

void mv3dimplicitsettingsdialog::SetupWindow() {
    // The base call has to come first: it creates the controls and fills them from the record, and
    // ApplyCheckBox reads the check state from the window.
    mvdialog::SetupWindow();
    SetControlFont(::GetDlgItem(GetHandle(), ID_EQUATION));
    ApplyCheckBox();
}

LRESULT mv3dimplicitsettingsdialog::EvCommand(UINT id, HWND control, UINT notifyCode) {
    const LRESULT result = mvdialog::EvCommand(id, control, notifyCode);
    // The copy waits until the focus leaves x, so y and z keep their former text while x is being
    // typed.
    if (static_cast<int>(id) == ID_X_DIVISIONS && notifyCode == EN_KILLFOCUS) {
        CopyDivisions();
    } else if (static_cast<int>(id) == ID_EQUAL && notifyCode == BN_CLICKED) {
        ApplyCheckBox();
    }
    return result;
}

// Helpers

bool mv3dimplicitsettingsdialog::IsEqual() const {
    return IsDlgButtonChecked(GetHandle(), ID_EQUAL) == BST_CHECKED;
}

void mv3dimplicitsettingsdialog::CopyDivisions() {
    if (!IsEqual()) {
        return;
    }
    WCHAR divisions[CopiedLength + 1] = {};
    // The limit counts the terminating null, so 50 here means at most 49 characters and longer
    // text is cut.
    GetDlgItemTextW(GetHandle(), ID_X_DIVISIONS, divisions, CopiedLength + 1);
    SetDlgItemTextW(GetHandle(), ID_Y_DIVISIONS, divisions);
    SetDlgItemTextW(GetHandle(), ID_Z_DIVISIONS, divisions);
}

void mv3dimplicitsettingsdialog::ApplyCheckBox() {
    CopyDivisions();
    // Clearing the box only enables y and z again; they keep the text last copied into them.
    const BOOL enabled = IsEqual() ? FALSE : TRUE;
    ::EnableWindow(::GetDlgItem(GetHandle(), ID_Y_DIVISIONS), enabled);
    ::EnableWindow(::GetDlgItem(GetHandle(), ID_Z_DIVISIONS), enabled);
}
