/*
 * Edits the range and kind of an evolute, and keeps the dialog open while OK would give a refused
 * range. The constructor ties the controls to the buffer, and CloseWindow checks the texts there.
 */
#include "objects2d/calculus/mvevoluteobjectdialog.h"

#include "expressions/mvequationeditcontrol.h"
#include "objects2d/calculus/mvevoluteobject.h"
#include "platform/owl/TRadioButton.h"
#include "platform/owl/TStatic.h"
#include "platform/win/windialog.h"
#include "ui/mvtableofvaluesdialog.h"
#include "ui/mvuiresults.h"

namespace {

const mvtableofvaluesdialog::mvlimits Limits{mvevoluteobject::MaxLines - 1.0, true, MV_BAD_SWEEP_STEP};

} // namespace

// Construction

mvevoluteobjectdialog::mvevoluteobjectdialog(TWindow* parent, mvtransfer* transfer, TModule* module)
    : mvdialog(parent, ResourceId, module), transfer_(transfer) {
    // Controls transfer in the order they are created, so these loops and the radio buttons must
    // follow the layout of mvtransfer. Static texts take part only once enabled.
    for (int id : LabelIds) {
        (new TStatic(this, id, TextLength))->EnableTransfer();
    }
    for (int id : EditIds) {
        new mvequationeditcontrol(this, id, TextLength);
    }
    new TRadioButton(this, NormalsId);
    new TRadioButton(this, TangentsId);
    SetTransferBuffer(transfer);
}

// Overridden operations

void mvevoluteobjectdialog::CloseWindow(int result) {
    if (result == IDOK && transfer_ != nullptr) {
        // The check reads the buffer, so the typed texts must be fetched first.
        TransferData(tdGetData);
        const mvequationstringtriple& texts = transfer_->texts;
        if (mvtableofvaluesdialog::RefusesRange(texts.first, texts.second, texts.third, Limits)) {
            mvtableofvaluesdialog::ShowRefusal(*this, Limits);
            return;
        }
    }
    mvdialog::CloseWindow(result);
}
