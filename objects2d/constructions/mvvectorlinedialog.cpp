/*
 * Creates one equation field per id, ties them to the caller's transfer buffer and puts the focus
 * in the first field during window setup.
 */
#include "objects2d/constructions/mvvectorlinedialog.h"

#include "expressions/mvequationeditcontrol.h"
#include "ui/mvparameterentry.h"

// Construction

mvvectorlinedialog::mvvectorlinedialog(TWindow* parent, mvtransfer* transfer, TModule* module)
    : mvdialog(parent, ResourceId, module) {
    for (const int id : EditIds) {
        auto* edit = new mvequationeditcontrol(this, id, ParameterTextLimit);
        // Stays at the a x field, since first_ is null on the first pass only.
        first_ = first_ != nullptr ? first_ : edit;
    }
    SetTransferBuffer(transfer);
}

// Overridden operations

void mvvectorlinedialog::SetupWindow() {
    mvdialog::SetupWindow();
    FocusFirstParameter(*first_);
}
