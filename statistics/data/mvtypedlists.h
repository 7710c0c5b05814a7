// Reading the typed lists of grouped data (boundaries, frequencies,
// integer ranges) as the platform's _wtof and _wtoi read their items: the
// number at the start of each item, 0 when there is none.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "core/mvstring.h"

namespace mvtypedlists {

// The number at the start of a text (after blanks), in the user's decimal
// form or with a point: 0 when there is none.
double LeadingNumber(std::u16string_view text);
// The whole number at the start of a text (held to the int range).
int LeadingInteger(std::u16string_view text);
// The items between separators (one item for an empty separator).
std::vector<std::u16string_view> SplitAt(std::u16string_view text, std::u16string_view separator);
size_t CountOf(std::u16string_view text, std::u16string_view separator);
mvstring WithoutSpaces(const mvstring& text);
mvstring ReplaceTabs(const mvstring& text, const mvstring& separator);

// A dialog's fixed text buffer filled from a text, cut to fit and ended.
template <size_t Size> void CopyToBuffer(char16_t (&target)[Size], const mvstring& text) {
    const std::u16string_view view = text.View();
    const size_t count = view.size() < Size - 1 ? view.size() : Size - 1;
    view.copy(target, count);
    target[count] = u'\0';
}

} // namespace mvtypedlists
