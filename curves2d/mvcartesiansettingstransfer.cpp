#include "curves2d/mvcartesiansettingstransfer.h"

#include <algorithm>
#include <utility>

#include "curves2d/mvcurves2dresults.h"
#include "expressions/mvevaluator.h"
#include "expressions/mvexpressionresults.h"
#include "platform/win/resource.h"
#include "platform/win/windialog.h"

namespace {

constexpr int ErrorCaption = 4000;
constexpr int LetterX = 19081;
constexpr int LetterY = 19082;
// The words of the three fields, in field order.
constexpr int FieldWords[mvcartesiansettingstransfer::FIELD_COUNT] = {16211, 16212, 16213};

mvcartesiansettingstransfer::DialogRunner dialogRunner = nullptr;

} // namespace

void mvcartesiansettingstransfer::Fill(const mvstring& text, bool isManual, const mvstring& start,
                                       const mvstring& finish, const mvstring& step) {
    SetEquationText(text);
    automatic = isManual ? 0 : 1;
    manual = isManual ? 1 : 0;
    startText = mvequationstring(start);
    finishText = mvequationstring(finish);
    stepText = mvequationstring(step);
}

void mvcartesiansettingstransfer::SetEquationText(const mvstring& text) {
    static constexpr std::u16string_view Ellipsis = u"...";
    constexpr int room = EquationTextLength - 1;
    const std::u16string_view whole = text.View();
    std::fill(std::begin(equationText), std::end(equationText), u'\0');
    if (static_cast<int>(whole.size()) <= room) {
        std::copy(whole.begin(), whole.end(), equationText);
        return;
    }
    const size_t kept = room - Ellipsis.size();
    std::copy_n(whole.begin(), kept, equationText);
    std::copy(Ellipsis.begin(), Ellipsis.end(), equationText + kept);
}

mvequationstring& mvcartesiansettingstransfer::FieldText(Field field) {
    return const_cast<mvequationstring&>(std::as_const(*this).FieldText(field));
}

const mvequationstring& mvcartesiansettingstransfer::FieldText(Field field) const {
    switch (field) {
    case FIELD_START:
        return startText;
    case FIELD_FINISH:
        return finishText;
    default:
        return stepText;
    }
}

bool mvcartesiansettingstransfer::EvaluateField(Field field, double& value) const {
    return EvaluateTypedNumber(FieldText(field), value);
}

int mvcartesiansettingstransfer::Validate() const {
    double start = 0.0;
    double finish = 0.0;
    double step = 0.0;
    const bool evaluated = EvaluateField(FIELD_START, start) && EvaluateField(FIELD_FINISH, finish) &&
                           EvaluateField(FIELD_STEP, step);
    return evaluated && start < finish && step > 0.0 ? 1 : mvcurves2dresults::InvalidRange;
}

bool mvcartesiansettingstransfer::ConfirmClose(HWND owner) const {
    const int result = Validate();
    if (result == 1) {
        return true;
    }
    const mvstring message = mvstring::LoadLanguageText(result);
    const mvstring caption = mvstring::LoadLanguageText(ErrorCaption);
    MessageBox(owner, message.GetText(), caption.GetText(), MB_OK | MB_ICONEXCLAMATION);
    return false;
}

mvstring mvcartesiansettingstransfer::RangeLabel(bool alongX, Field field) {
    return mvstring::LoadLanguageText(alongX ? LetterX : LetterY) + mvstring(u"-") +
           mvstring::LoadLanguageText(FieldWords[field]) + mvstring(u":");
}

int mvcartesiansettingstransfer::RunDialog(int resourceId, TWindow* parent, const mvstring& caption,
                                           bool alongX) {
    return dialogRunner != nullptr ? dialogRunner(resourceId, *this, parent, caption, alongX) : IDCANCEL;
}

mvcartesiansettingstransfer::DialogRunner mvcartesiansettingstransfer::SetDialogRunner(DialogRunner runner) {
    const DialogRunner previous = dialogRunner;
    dialogRunner = runner;
    return previous;
}
