/*
 * Ties two radio buttons to the caller's transfer buffer and sets the caption once the window is
 * set up.
 */
#include "objects3d/solids/mv3dtangentplanedialog.h"

#include "platform/owl/TRadioButton.h"

// Construction

mv3dtangentplanedialog::mv3dtangentplanedialog(TWindow* parent, mvtransfer* transfer, TModule* module)
    : mvdialog(parent, ResourceId, module) {
    // Created in the order of mvtransfer's fields, because OWL transfers the buffer child by
    // child.
    new TRadioButton(this, FullPlaneId);
    new TRadioButton(this, SmallPlaneId);
    SetTransferBuffer(transfer);
}

// Overridden operations

void mv3dtangentplanedialog::SetupWindow() {
    mvdialog::SetupWindow();
    if (!captionText.IsEmpty()) {
        SetCaption(captionText.GetText());
    }
}
