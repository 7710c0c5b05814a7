#include "objects3d/solids/mv3dconedialog.h"

#include "platform/owl/TCheckBox.h"
#include "platform/win/winuser.h"

// Construction

// The check boxes in the order of the transfer record.
mv3dconedialog::mv3dconedialog(TWindow* parent, mv3dconetransfer& transfer, uint8_t mode, TModule* module)
    : mvdialog(parent, ResourceId, module), mode_(mode) {
    new TCheckBox(this, CloseBaseId);
    new TCheckBox(this, PairedId);
    SetTransferBuffer(&transfer, sizeof transfer);
}

// Overridden operations

void mv3dconedialog::SetupWindow() {
    mvdialog::SetupWindow();
    if ((mode_ & MODE_BASE) == 0) {
        ::EnableWindow(GetDlgItem(CloseBaseId), FALSE);
    }
}
