/*
 * Binds two template radio buttons to the caller's check states, and captions them when the
 * dialog's window is set up.
 */
#include "ui/mvselectattachmentdialog.h"

#include "platform/owl/TRadioButton.h"

// Construction

mvselectattachmentdialog::mvselectattachmentdialog(TWindow* parent, mvtransfer* transfer, TResId resId,
                                                   TModule* module)
    : mvdialog(parent, resId, module) {
    // Made in the order of the buffer's fields, first then second; the dialog owns both.
    new TRadioButton(this, FirstChoiceId);
    new TRadioButton(this, SecondChoiceId);
    SetTransferBuffer(transfer);
}

// Overridden operations

void mvselectattachmentdialog::SetupWindow() {
    mvdialog::SetupWindow();
    SetDlgItemTextW(GetHandle(), FirstChoiceId, firstChoiceText.GetText());
    SetDlgItemTextW(GetHandle(), SecondChoiceId, secondChoiceText.GetText());
}
