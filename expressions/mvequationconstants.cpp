// The named constants of an equation: the letters of its internal form that
// stand for constants, kept in its constant list, and new values handed to
// its branches.
#include <algorithm>
#include <array>
#include <new>

#include "expressions/mvconstant.h"
#include "expressions/mvequation.h"
#include "expressions/mvexpressionresults.h"
#include "platform/win/resource.h"
#include "platform/win/windialog.h"

namespace {

// The caption of error messages ("Mirovanta Error").
constexpr int ErrorCaptionId = 4000;

// Greek letters that may name an equation's constants: α β ε λ μ σ φ.
constexpr std::array<WCHAR, 7> greekConstants = {u'\u03B1', u'\u03B2', u'\u03B5', u'\u03BB',
                                                 u'\u03BC', u'\u03C3', u'\u03C6'};

enum class LetterUse { Other, Constant, Refused };

// How a character of the internal form at index is read.
LetterUse UseOf(const mvstring& form, int index, int32_t typeCode) {
    const WCHAR c = form[index];
    const bool polarOrTheta = typeCode == mvequation::TYPE_POLAR || typeCode == mvequation::TYPE_THETA;
    const bool callFollows = index + 1 < form.GetLength() && form[index + 1] == u'(';
    if (std::find(greekConstants.begin(), greekConstants.end(), c) != greekConstants.end()) {
        return LetterUse::Constant;
    }
    if (c < u'a' || c > u'z' || c == u'x' || c == u'y' || c == u'e') {
        return LetterUse::Other; // the variables and the number e
    }
    if (c == u'i' || c == u'j' || ((c == u'f' || c == u'g') && callFollows)) {
        return LetterUse::Refused; // imaginary units and function calls
    }
    if ((c == u'r' && polarOrTheta) ||
        (c == u't' && (polarOrTheta || typeCode == mvequation::TYPE_PARAMETRIC))) {
        return LetterUse::Other; // the radius, the angle and the parameter
    }
    return LetterUse::Constant;
}

// "i cannot be used as a constant", in a message box of its own.
void ReportRefusedLetter(WCHAR letter) {
    const mvstring message =
        mvstring(letter) + mvstring::LoadLanguageText(mvexpressionresults::InvalidConstantName);
    const mvstring caption = mvstring::LoadLanguageText(ErrorCaptionId);
    MessageBoxW(nullptr, message.GetText(), caption.GetText(), MB_OK | MB_ICONEXCLAMATION);
}

// The constant of the letter in the list, made (with its owner text) when
// the list has none: null when it cannot be made.
mvconstant* ConstantOfLetter(mvconstantlist& list, WCHAR letter, const mvstring& ownerText, bool& made) {
    made = false;
    if (mvconstant* known = list.Find(mvstring(letter))) {
        return known;
    }
    auto* constant = new (std::nothrow) mvconstant(letter, ownerText);
    if (constant == nullptr) {
        return nullptr;
    }
    if (list.GetInstance()->Append(constant) < 0) {
        delete constant;
        return nullptr;
    }
    made = true;
    return constant;
}

} // namespace

int mvequation::SetConstantValue(const mvstring& constantName, double newValue) {
    int result = 0;
    ForEachBranch([&](mvexpression& branch) { result = branch.SetConstantValue(constantName, newValue); });
    return result;
}

// Positions are appended run after run (they are not cleared); the owner
// text of every constant still used becomes the equation's text.
int mvequation::BuildConstants() {
    mvdoublelistinstance* list = constants.GetInstance();
    for (const mvdoublelistnode* node = list->GetHead(); node != nullptr; node = node->next) {
        if (auto* constant = dynamic_cast<mvconstant*>(node->object)) {
            constant->used = 0;
        }
    }
    int result = mvconstantlist::NO_CONSTANTS;
    for (int i = 0; i < internalForm.GetLength(); ++i) {
        const LetterUse use = UseOf(internalForm, i, typeCode);
        if (use == LetterUse::Refused) {
            ReportRefusedLetter(internalForm[i]);
        }
        if (use != LetterUse::Constant) {
            continue;
        }
        bool made = false;
        mvconstant* constant = ConstantOfLetter(constants, internalForm[i], text, made);
        if (constant == nullptr) {
            continue;
        }
        constant->used = 1;
        constant->AddPosition(i);
        result =
            made ? mvconstantlist::NEW_CONSTANTS : std::max(result, int{mvconstantlist::KNOWN_CONSTANTS});
    }
    for (int32_t index = list->GetCount() - 1; index >= 0; --index) {
        auto* constant = dynamic_cast<mvconstant*>(list->GetAt(index));
        if (constant == nullptr) {
            continue;
        }
        if (constant->used != 0) {
            constant->ownerText = text;
        } else {
            list->MoveTo(index);
            list->RemoveCurrent(mvdoublelistinstance::RemoveByFlag);
        }
    }
    return result;
}
