/*
 * Holds the data side of the range dialogs: it fills the record from the options' values, cuts
 * long equation text to fit, and hands the three range texts to mvrangecheck. The dialog itself is
 * reached only through a function pointer kept for the whole program, so this code depends on no
 * dialog class.
 */
#include "curves2d/mvcartesiansettingstransfer.h"

#include <algorithm>
#include <utility>

#include "curves2d/mvrangecheck.h"
#include "expressions/mvevaluator.h"
#include "expressions/mvexpressionresults.h"
#include "platform/win/resource.h"
#include "platform/win/windialog.h"

namespace {

constexpr int LetterX = 19081;
constexpr int LetterY = 19082;
// The words of the three fields, in field order.
constexpr int FieldWords[mvcartesiansettingstransfer::FIELD_COUNT] = {16211, 16212, 16213};

mvcartesiansettingstransfer::DialogRunner dialogRunner = nullptr;

} // namespace

// The two radio words are set as opposites, so exactly one is checked. evaluateOnPips is left as
// it was, and a caller that needs it sets it separately.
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
    FillTextField(equationText, EquationTextLength, text);
}

// The whole field is zeroed first, so the text is terminated and no old characters remain behind
// it. With length 200 there is room for 199: a text of 199 is copied whole, while one of 250 keeps
// its first 196 characters plus the three dots. A cut text needs a length of at least 4, or the
// subtraction for kept would wrap round.
void mvcartesiansettingstransfer::FillTextField(WCHAR* field, int length, const mvstring& text) {
    static constexpr std::u16string_view Ellipsis = u"...";
    const int room = length - 1;
    const std::u16string_view whole = text.View();
    std::fill(field, field + length, u'\0');
    if (static_cast<int>(whole.size()) <= room) {
        std::copy(whole.begin(), whole.end(), field);
        return;
    }
    const size_t kept = room - Ellipsis.size();
    std::copy_n(whole.begin(), kept, field);
    std::copy(Ellipsis.begin(), Ellipsis.end(), field + kept);
}

mvequationstring& mvcartesiansettingstransfer::FieldText(Field field) {
    // Casting const away is sound here, because this overload is called only on a record that is
    // not const.
    return const_cast<mvequationstring&>(std::as_const(*this).FieldText(field));
}

const mvequationstring& mvcartesiansettingstransfer::FieldText(Field field) const {
    switch (field) {
    case FIELD_START:
        return startText;
    case FIELD_FINISH:
        return finishText;
    // Any value other than start or finish, FIELD_COUNT included, yields the step text.
    default:
        return stepText;
    }
}

bool mvcartesiansettingstransfer::EvaluateField(Field field, double& value) const {
    return EvaluateTypedNumber(FieldText(field), value);
}

int mvcartesiansettingstransfer::Validate() const {
    return mvrangecheck(startText, finishText, stepText).Validate();
}

bool mvcartesiansettingstransfer::ConfirmClose(HWND owner) const {
    return mvrangecheck(startText, finishText, stepText).ConfirmClose(owner);
}

mvstring mvcartesiansettingstransfer::RangeLabel(bool alongX, Field field) {
    return mvstring::LoadLanguageText(alongX ? LetterX : LetterY) + mvstring(u"-") +
           mvstring::LoadLanguageText(FieldWords[field]) + mvstring(u":");
}

int mvcartesiansettingstransfer::RunDialog(int resourceId, TWindow* parent, const mvstring& caption,
                                           bool alongX) {
    return dialogRunner != nullptr ? dialogRunner(resourceId, *this, parent, caption, alongX) : IDCANCEL;
}

// The former runner is returned so that a caller can put it back afterwards.
mvcartesiansettingstransfer::DialogRunner mvcartesiansettingstransfer::SetDialogRunner(DialogRunner runner) {
    const DialogRunner previous = dialogRunner;
    dialogRunner = runner;
    return previous;
}
