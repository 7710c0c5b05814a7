// The named constants of an equation: the letters of its internal form that
// stand for constants, kept in its constant list, and new values handed to
// its branches.
#include <algorithm>
#include <array>

#include "expressions/mvequation.h"

namespace {

// Greek letters that may name an equation's constants: α β ε λ μ σ φ.
constexpr std::array<WCHAR, 7> greekConstants = {u'\u03B1', u'\u03B2', u'\u03B5', u'\u03BB',
                                                 u'\u03BC', u'\u03C3', u'\u03C6'};

using LetterUse = mvconstantlist::letteruse;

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

} // namespace

int mvequation::SetConstantValue(const mvstring& constantName, double newValue) {
    int result = 0;
    ForEachBranch([&](mvexpression& branch) { result = branch.SetConstantValue(constantName, newValue); });
    return result;
}

int mvequation::BuildConstants() {
    return GetConstantList().CollectFromForm(
        GetInternalForm(), GetText(),
        [this](const mvstring& form, int index) { return UseOf(form, index, GetTypeCode()); });
}
