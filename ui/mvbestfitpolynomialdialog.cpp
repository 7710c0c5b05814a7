/*
 * Lets the user type or step a polynomial order and checks it against limits held in two public
 * members.
 */
#include "ui/mvbestfitpolynomialdialog.h"

#include "platform/owl/TEdit.h"
#include "platform/owl/TRangeValidator.h"
#include "platform/owl/TUpDown.h"

// Construction

mvbestfitpolynomialdialog::mvbestfitpolynomialdialog(TWindow* parent, mvtransfer* transfer, TResId resId,
                                                     TModule* module)
    : mvdialog(parent, resId, module), order_(new TEdit(this, OrderEditId, TextLength)),
      upDown_(new TUpDown(this, OrderUpDownId)) {
    SetTransferBuffer(transfer);
}

// Overridden operations

void mvbestfitpolynomialdialog::SetupWindow() {
    mvdialog::SetupWindow();
    // Both limits are read here once, so later changes to the members do not reach the open
    // dialog.
    order_->SetValidator(new TRangeValidator(lowestOrder, highestOrder));
    upDown_->SetRange(lowestOrder, highestOrder);
    order_->SetFocus();
}
