/*
 * Asks for three named values in one dialog. Construction ties three edits to the caller's buffer,
 * and SetupWindow later puts the caption, message, names and flags into the window, so changes to
 * those members after that are not shown.
 */
#include "ui/mventertripleparametersdialog.h"

#include "expressions/mvequationeditcontrol.h"
#include "ui/mvparameterentry.h"

// Construction

mventertripleparametersdialog::mventertripleparametersdialog(TWindow* parent, void* transfer, TResId resId,
                                                             TModule* module)
    : mvdialog(parent, resId, module), messageText(DefaultParameterMessage()) {
    for (int i = 0; i < 3; ++i) {
        edits_[i] = new mvequationeditcontrol(this, EditIds[i], ParameterTextLimit);
    }
    SetTransferBuffer(transfer);
}

// Overridden operations

void mventertripleparametersdialog::SetupWindow() {
    // The base set-up comes first so that the edit objects are tied to their controls before flags
    // and focus reach them.
    mvdialog::SetupWindow();
    if (!captionText.IsEmpty()) {
        SetCaption(captionText.GetText());
    }
    SetDlgItemTextW(GetHandle(), MessageId, messageText.GetText());
    ShowParameterNames(*this, NameIds, valueNames, 3, false);
    // Disabling the third edit and removing the first value is 0x4 | 0x8 = 0xC.
    ApplyParameterFlags(*this, flags, NameIds, edits_, 3);
    FocusFirstParameter(*edits_[0]);
}

// New operations

void mventertripleparametersdialog::SetLabels(const mvstring& message, const mvstring& first,
                                              const mvstring& second, const mvstring& third) {
    messageText = message;
    valueNames[0] = first;
    valueNames[1] = second;
    valueNames[2] = third;
}
