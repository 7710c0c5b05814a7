#include "scenes2d/mvgriddialog.h"

#include "platform/owl/TCheckBox.h"

// Construction

// The controls in the order of the transfer record.
mvgriddialog::mvgriddialog(TWindow* parent, mvgrid::mvdialogtransfer& transfer)
    : TDialog(parent, ResourceId) {
    new TCheckBox(this, ShowGridId);
    new TCheckBox(this, PolarGridId);
    SetTransferBuffer(&transfer);
}
