/*
 * Asks for two named values in one dialog. The constructor makes the edits and attaches the
 * caller's buffer; the message, caption, names and flags are members that SetupWindow reads, so
 * they must be set before the window is set up.
 */
#include "ui/mventerdoubleparametersdialog.h"

#include "expressions/mvequationeditcontrol.h"
#include "ui/mvparameterentry.h"

// Construction

mventerdoubleparametersdialog::mventerdoubleparametersdialog(TWindow* parent, void* transfer, TResId resId,
                                                             TModule* module)
    : mvdialog(parent, resId, module), messageText(DefaultParameterMessage()) {
    // OWL transfers controls in the order of their creation, so the first edit must come first to
    // match the pair.
    for (int i = 0; i < 2; ++i) {
        edits_[i] = new mvequationeditcontrol(this, EditIds[i], ParameterTextLimit);
    }
    SetTransferBuffer(transfer);
}

// Overridden operations

void mventerdoubleparametersdialog::SetupWindow() {
    mvdialog::SetupWindow();
    if (!captionText.IsEmpty()) {
        SetCaption(captionText.GetText());
    }
    SetDlgItemTextW(GetHandle(), MessageId, messageText.GetText());
    ShowParameterNames(*this, NameIds, valueNames, 2, false);
    // The flag bits combine: removing the first value and disabling the second is 0x4 | 0x2 = 0x6.
    ApplyParameterFlags(*this, flags, NameIds, edits_, 2);
    FocusFirstParameter(*edits_[0]);
}

// New operations

void mventerdoubleparametersdialog::SetLabels(const mvstring& message, const mvstring& first,
                                              const mvstring& second) {
    messageText = message;
    valueNames[0] = first;
    valueNames[1] = second;
}
