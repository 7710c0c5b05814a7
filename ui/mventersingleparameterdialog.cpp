/*
 * Asks for one named value, using the same helpers as the dialogs with several; labels and flags
 * take effect in SetupWindow and must be set before it.
 */
#include "ui/mventersingleparameterdialog.h"

#include "expressions/mvequationeditcontrol.h"
#include "ui/mvparameterentry.h"

// Construction

mventersingleparameterdialog::mventersingleparameterdialog(TWindow* parent, void* transfer, TResId resId,
                                                           TModule* module)
    : mvdialog(parent, resId, module), edit_(new mvequationeditcontrol(this, EditId, ParameterTextLimit)) {
    SetTransferBuffer(transfer);
}

// Overridden operations

void mventersingleparameterdialog::SetupWindow() {
    mvdialog::SetupWindow();
    SetDlgItemTextW(GetHandle(), MessageId, messageText.GetText());
    // The helper takes arrays, so the single id and name are passed by address as arrays of one.
    const int nameId = NameId;
    ShowParameterNames(*this, &nameId, &valueName, 1, true);
    // Without the flag the edit keeps the entry mode it was created with.
    if ((flags & PLAIN_TEXT) != 0) {
        edit_->entryMode = mvequationeditcontrol::ENTRY_PLAIN_TEXT;
    }
    FocusFirstParameter(*edit_);
}

// New operations

void mventersingleparameterdialog::SetLabels(const mvstring& message, const mvstring& name) {
    messageText = message;
    valueName = name;
}
