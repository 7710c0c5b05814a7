// Small text helpers shared by the passes that prepare, rearrange and
// classify an equation's internal form: bounds-checked character access,
// the relation sign and its reversal, and the sign of a coefficient text.
// Every helper accepts any index, so a malformed text never reads outside
// its characters.
#pragma once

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

// The sign of a coefficient text that holds numbers only: -1, 0 or 1.
// Unknown when the text names a constant or a variable, or cannot be
// evaluated, so that its sign is only settled when the equation is drawn.
inline constexpr int SignUnknown = 2;
int NumericSign(const mvstring& coefficient);

} // namespace mvequationtext
