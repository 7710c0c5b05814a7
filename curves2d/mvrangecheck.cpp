/*
 * Judges a typed range and, through ConfirmClose, tells the user when it is refused; Validate's
 * failure code doubles as the id of the message text.
 */
#include "curves2d/mvrangecheck.h"

#include "curves2d/mvcurves2dresults.h"
#include "expressions/mvevaluator.h"
#include "platform/win/windialog.h"

namespace {

constexpr int ErrorCaption = 4000;

} // namespace

int mvrangecheck::Validate() const {
    double start = 0.0;
    double finish = 0.0;
    double step = 0.0;
    const bool evaluated = EvaluateTypedNumber(start_, start) && EvaluateTypedNumber(finish_, finish) &&
                           EvaluateTypedNumber(step_, step);
    // Both comparisons are strict: 0 to 0 is refused, as is a step of 0, and a NaN fails them too.
    return evaluated && start < finish && step > 0.0 ? 1 : mvcurves2dresults::InvalidRange;
}

bool mvrangecheck::ConfirmClose(HWND owner) const {
    const int result = Validate();
    if (result == 1) {
        return true;
    }
    const mvstring message = mvstring::LoadLanguageText(result);
    const mvstring caption = mvstring::LoadLanguageText(ErrorCaption);
    MessageBox(owner, message.GetText(), caption.GetText(), MB_OK | MB_ICONEXCLAMATION);
    return false;
}
