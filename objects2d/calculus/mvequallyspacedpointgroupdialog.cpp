/*
 * Lets the user type or step the number of points of a row, which it exchanges as text with the
 * caller's buffer.
 */
#include "objects2d/calculus/mvequallyspacedpointgroupdialog.h"

#include "platform/owl/TEdit.h"
#include "platform/owl/TUpDown.h"

// Construction

mvequallyspacedpointgroupdialog::mvequallyspacedpointgroupdialog(TWindow* parent, mvtransfer* transfer,
                                                                 TModule* module)
    : mvdialog(parent, ResourceId, module), count_(new TEdit(this, CountEditId, TextLength)),
      upDown_(new TUpDown(this, CountUpDownId)) {
    // The dialog keeps a pointer to the buffer, so the buffer must outlive it.
    SetTransferBuffer(transfer);
}

// Overridden operations

void mvequallyspacedpointgroupdialog::SetupWindow() {
    mvdialog::SetupWindow();
    upDown_->SetRange(LowestStep, HighestStep);
    count_->SetFocus();
}
