// Small text helpers shared by the passes that prepare, rearrange and
// classify an equation's internal form: bounds-checked character access,
// the relation sign and its reversal, and the sign of a coefficient text.
// Every helper accepts any index, so a malformed text never reads outside
// its characters.
#pragma once

#include <cstdint>

#include "core/mvstring.h"
#include "platform/win/windef.h"

namespace mvequationtext {

inline constexpr WCHAR PlusMinus = u'\u00B1';
inline constexpr WCHAR LessOrEqual = u'\u2264';
inline constexpr WCHAR GreaterOrEqual = u'\u2265';
inline constexpr WCHAR Theta = u'\u03B8';
inline constexpr WCHAR SecondDerivativeMark = u'"';

// A text longer than this after substituting the function definitions is
// refused: nested calls of a definition that names x several times grow
// the text exponentially.
inline constexpr int MaximumSubstitutedLength = 1 << 16;

// The character at index, or 0 outside the text.
WCHAR CharAt(const mvstring& text, int index);
// The characters from first to the end; empty when first is past the end.
mvstring TextFrom(const mvstring& text, int first);
// The characters before end; empty when end is 0 or below.
mvstring TextBefore(const mvstring& text, int end);
bool StartsWith(const mvstring& text, const mvstring& start);
// The decimal value of the leading digits of a field of length characters
// (a dialog's type-code text); 0 when it starts with none.
int32_t LeadingNumber(const WCHAR* digits, int length);
bool Contains(const mvstring& text, const mvstring& part);

// The relation sign of a text: the first of "=", "<", ">", "≤", "≥" that
// occurs, tried in this order (not the leftmost); index is its first
// position. found is false when the text holds none.
struct relationsign {
    bool found = false;
    WCHAR sign = 0;
    int index = -1;
};
relationsign FindRelationSign(const mvstring& text);
// Number of relation-sign characters of any kind in the text.
int CountRelationSigns(const mvstring& text);
bool IsInequalitySign(WCHAR sign);
// True when the text holds "<", ">", "≤" or "≥".
bool HasInequalitySign(const mvstring& text);
// The sign that holds when both sides are exchanged or multiplied by a
// negative number: "<" and ">", "≤" and "≥" swap; "=" stays.
WCHAR ReverseRelation(WCHAR sign);

// The trigonometric functions a text uses: 2 an inverse one (ARCSIN ...),
// else 1 a direct one (SIN, COS, TAN, SEC, COSEC, COT), else 0. A name
// counts where it is not the start of its hyperbolic form.
int TrigonometryCode(const mvstring& text);

// Splits a text at its one "±" into the texts of its positive and negative
// branches (both come in holding a copy of the text): in the positive one a
// "±" that signs a term (after a relation sign or "(") and a leading "+"
// go, the others become "+"; in the negative one every "±" becomes "-".
// 1, or 0 with both unchanged when the text does not hold exactly one.
int SplitPlusMinus(const mvstring& text, mvstring& positive, mvstring& negative);

// The checks of a typed equation that need no understanding of it, in
// order: a relation sign, pairs of characters no equation holds, a "."
// where the decimal separator is another, unbalanced brackets and moduli,
// an invalid last character, a decimal separator without a digit after
// it. 1, or the first failure's equation-entry code.
int CheckEntryCharacters(const mvstring& text);

// The sign of a coefficient text that holds numbers only: -1, 0 or 1.
// Unknown when the text names a constant or a variable, or cannot be
// evaluated, so that its sign is only settled when the equation is drawn.
inline constexpr int SignUnknown = 2;
int NumericSign(const mvstring& coefficient);

} // namespace mvequationtext
