// Names that the component layer matches without regard to ASCII case:
// dispatch member names, property-bag names, script keywords and roots.
#pragma once

#include <string_view>

#include "platform/win/windef.h"

constexpr WCHAR LowerAscii(WCHAR c) {
    return c >= u'A' && c <= u'Z' ? static_cast<WCHAR>(c - u'A' + u'a') : c;
}

constexpr bool SameAsciiName(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) {
            return false;
        }
    }
    return true;
}
