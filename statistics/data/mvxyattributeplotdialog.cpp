/*
 * Connects two attribute lists and four number fields to the dialog template and to the caller's
 * transfer record, whose members must follow the order in which the controls are created here.
 */
#include "statistics/data/mvxyattributeplotdialog.h"

#include "expressions/mvequationeditcontrol.h"
#include "platform/owl/TComboBox.h"

mvxyattributeplotdialog::mvxyattributeplotdialog(TWindow* parent, mvxyattributeplottransfer* transfer,
                                                 TModule* module)
    : mvdialog(parent, ResourceId, module) {
    // The dialog, as their parent window, owns the controls and deletes them.
    new TComboBox(this, XAttributeId);
    new TComboBox(this, YAttributeId);
    for (int id : {XOriginId, XScaleId, YOriginId, YScaleId}) {
        auto* edit = new mvequationeditcontrol(this, id, TextLimit);
        edit->entryMode = mvequationeditcontrol::ENTRY_PLAIN_TEXT;
    }
    SetTransferBuffer(transfer);
}
