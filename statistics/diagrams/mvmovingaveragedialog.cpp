/*
 * Sets up the controls for typing or stepping a period: the constructor binds them to the caller's
 * transfer record, and SetupWindow gives the up-down its range and start.
 */
#include "statistics/diagrams/mvmovingaveragedialog.h"

#include "core/mvwholenumbers.h"
#include "platform/owl/TEdit.h"
#include "platform/owl/TUpDown.h"
#include "ui/mvaxisobjectdrawoptionsdialog.h"

mvmovingaveragedialog::mvmovingaveragedialog(TWindow* parent, mvtransfer* transfer, int lowest, int highest,
                                             TModule* module)
    : mvdialog(parent, ResourceId, module), lowest_(lowest), highest_(highest) {
    unit_ = new TEdit(this, UnitId, TextLength);
    spin_ = new TUpDown(this, UnitSpinId);
    SetTransferBuffer(transfer, sizeof *transfer);
}

void mvmovingaveragedialog::SetupWindow() {
    // Has to come first: it creates the controls and fills the edit, whose text is read below.
    mvdialog::SetupWindow();
    spin_->SetRange(lowest_, highest_);
    WCHAR text[TextLength] = {};
    unit_->GetWindowText(text, TextLength);
    spin_->SetPos(mvTruncateToInt(mvaxisobjectdrawoptionsdialog::NumberOfText(text)));
}
