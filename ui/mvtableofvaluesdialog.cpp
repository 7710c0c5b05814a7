#include "ui/mvtableofvaluesdialog.h"

#include "expressions/mvequationeditcontrol.h"
#include "expressions/mvevaluator.h"
#include "platform/owl/TStatic.h"
#include "platform/win/windialog.h"
#include "ui/mvuiresults.h"

namespace {

constexpr int ErrorCaption = 4000;

} // namespace

// Construction

mvtableofvaluesdialog::mvtableofvaluesdialog(TWindow* parent, mvtransfer* transfer, TResId resId,
                                             TModule* module)
    : mvdialog(parent, resId, module), transfer_(transfer) {
    for (int id : LabelIds) {
        (new TStatic(this, id, LabelLength))->EnableTransfer();
    }
    for (int id : EditIds) {
        new mvequationeditcontrol(this, id, LabelLength);
    }
    SetTransferBuffer(transfer);
}

// Overridden operations

void mvtableofvaluesdialog::CloseWindow(int result) {
    if (result == IDOK && transfer_ != nullptr) {
        TransferData(tdGetData);
        if (TooManyValues(*transfer_)) {
            const mvstring message = mvstring::LoadLanguageText(65536 + MV_TOO_MANY_TABLE_VALUES);
            const mvstring caption = mvstring::LoadLanguageText(ErrorCaption);
            MessageBox(GetHandle(), message.GetText(), caption.GetText(), MB_OK | MB_ICONEXCLAMATION);
            return;
        }
    }
    mvdialog::CloseWindow(result);
}

// New operations

// A step of 0, or one leading away from the end, would make a table without
// end: it is refused like one too long.
bool mvtableofvaluesdialog::TooManyValues(const mvtransfer& transfer) {
    double minimum = 0.0;
    double maximum = 0.0;
    double step = 0.0;
    if (!EvaluateTypedNumber(transfer.minimum, minimum) || !EvaluateTypedNumber(transfer.maximum, maximum) ||
        !EvaluateTypedNumber(transfer.step, step)) {
        return false;
    }
    const double count = (maximum - minimum) / step;
    return step == 0.0 || count > MostValues || count < 0.0;
}
