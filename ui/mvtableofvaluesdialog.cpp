/*
 * Fills a dialog with three label and edit pairs tied to a caller's buffer, and checks the typed
 * range before OK may close it. CloseWindow copies the controls into that buffer, then the static
 * range check decides between closing and a message. The checks and label building are static, so
 * they also work without a dialog object.
 */
#include "ui/mvtableofvaluesdialog.h"

#include <algorithm>
#include <string>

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
    // Creation order matters: the transfer walks the children in turn, so labels then edits must
    // match the layout of mvtransfer. Static controls take part only once transfer is enabled.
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
        // The check reads the buffer, so it must be filled first; a refused range therefore stays
        // in it while the dialog remains open.
        TransferData(tdGetData);
        if (TooManyValues(*transfer_, limits_)) {
            ShowRefusal(*this, limits_);
            return;
        }
    }
    mvdialog::CloseWindow(result);
}

// New operations

// A step of 0, or one leading away from the end, would make a table without
// end: it is refused like one too long.
bool mvtableofvaluesdialog::TooManyValues(const mvtransfer& transfer) {
    return TooManyValues(transfer, mvlimits());
}

bool mvtableofvaluesdialog::TooManyValues(const mvtransfer& transfer, const mvlimits& limits) {
    return RefusesRange(transfer.minimum, transfer.maximum, transfer.step, limits);
}

bool mvtableofvaluesdialog::RefusesRange(const mvstring& minimumText, const mvstring& maximumText,
                                         const mvstring& stepText, const mvlimits& limits) {
    double minimum = 0.0;
    double maximum = 0.0;
    double step = 0.0;
    if (!EvaluateTypedNumber(minimumText, minimum) || !EvaluateTypedNumber(maximumText, maximum) ||
        !EvaluateTypedNumber(stepText, step)) {
        return false;
    }
    // Counts steps, signed: 0 to 10 by 0.5 gives 20, by -0.5 gives -20 and is refused. 10 to 0 by
    // -1 gives 10 and passes unless positiveStep is set.
    const double count = (maximum - minimum) / step;
    return step == 0.0 || count > limits.mostSteps || count < 0.0 || (limits.positiveStep && !(step > 0.0));
}

void mvtableofvaluesdialog::ShowRefusal(const TWindow& dialog, const mvlimits& limits) {
    // Codes are negative: -317 loads string 65219.
    const mvstring message = mvstring::LoadLanguageText(65536 + limits.messageCode);
    const mvstring caption = mvstring::LoadLanguageText(ErrorCaption);
    MessageBox(dialog.GetHandle(), message.GetText(), caption.GetText(), MB_OK | MB_ICONEXCLAMATION);
}

void mvtableofvaluesdialog::SetLabels(WCHAR (&labels)[3][LabelLength], int firstStringId,
                                      const mvstring& firstLetter) {
    for (int index = 0; index < 3; ++index) {
        std::u16string label = mvstring::LoadLanguageText(firstStringId + index).GetText();
        if (!firstLetter.IsEmpty() && !label.empty()) {
            label.replace(0, 1, firstLetter.GetText());
        }
        label += u":";
        // Leaves room for the terminating zero; an overlong label loses its end, colon included.
        label.resize(std::min<size_t>(label.size(), LabelLength - 1));
        std::copy(label.begin(), label.end(), labels[index]);
        labels[index][label.size()] = 0;
    }
}
