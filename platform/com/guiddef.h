// Globally unique identifiers: the class, interface, type-library and
// application ids of the component layer. A GUID's text form is the
// registry's "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (hex digits in either
// case on input, upper case on output). Ids written in code are parsed at
// compile time by mvguid("..."), so a malformed literal does not compile.
#pragma once

#include <string>
#include <string_view>

#include "platform/win/windef.h"

struct GUID {
    DWORD Data1 = 0;
    WORD Data2 = 0;
    WORD Data3 = 0;
    BYTE Data4[8] = {};

    friend constexpr bool operator==(const GUID& a, const GUID& b) {
        if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) {
            return false;
        }
        for (int i = 0; i < 8; ++i) {
            if (a.Data4[i] != b.Data4[i]) {
                return false;
            }
        }
        return true;
    }
};

using IID = GUID;
using CLSID = GUID;
using REFGUID = const GUID&;
using REFIID = const IID&;
using REFCLSID = const CLSID&;

inline constexpr GUID GUID_NULL{};
inline constexpr const IID& IID_NULL = GUID_NULL;

constexpr bool IsEqualGUID(REFGUID a, REFGUID b) {
    return a == b;
}
constexpr bool IsEqualIID(REFIID a, REFIID b) {
    return a == b;
}
constexpr bool IsEqualCLSID(REFCLSID a, REFCLSID b) {
    return a == b;
}

namespace mvguiddetail {

constexpr int HexValue(char c) {
    return (c >= '0' && c <= '9')   ? c - '0'
           : (c >= 'a' && c <= 'f') ? c - 'a' + 10
           : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                    : -1;
}

// The 32 hex digits of "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX" in order;
// false when the text does not have that exact shape.
template <class Char> constexpr bool ParseDigits(std::basic_string_view<Char> text, BYTE (&digits)[32]) {
    if (text.size() != 36) {
        return false;
    }
    int count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool dashPlace = i == 8 || i == 13 || i == 18 || i == 23;
        const Char c = text[i];
        if (dashPlace) {
            if (c != '-') {
                return false;
            }
            continue;
        }
        const int value = c < 0x80 ? HexValue(static_cast<char>(c)) : -1;
        if (value < 0) {
            return false;
        }
        digits[count++] = static_cast<BYTE>(value);
    }
    return true;
}

constexpr GUID FromDigits(const BYTE (&digits)[32]) {
    auto field = [&](int first, int count) {
        DWORD value = 0;
        for (int i = first; i < first + count; ++i) {
            value = value * 16 + digits[i];
        }
        return value;
    };
    GUID guid;
    guid.Data1 = field(0, 8);
    guid.Data2 = static_cast<WORD>(field(8, 4));
    guid.Data3 = static_cast<WORD>(field(12, 4));
    for (int i = 0; i < 8; ++i) {
        guid.Data4[i] = static_cast<BYTE>(field(16 + 2 * i, 2));
    }
    return guid;
}

} // namespace mvguiddetail

// A GUID from its text without braces: mvguid("00000000-0000-0000-C000-000000000046").
consteval GUID mvguid(const char (&text)[37]) {
    BYTE digits[32] = {};
    if (!mvguiddetail::ParseDigits(std::string_view(text, 36), digits)) {
        throw "malformed GUID literal";
    }
    return mvguiddetail::FromDigits(digits);
}

// Writes "{...}" and a terminator into text (39 characters needed); returns
// the characters written with the terminator, 0 when capacity is too small.
int StringFromGUID2(REFGUID guid, LPWSTR text, int capacity);
// Reads "{...}"; CO_E_CLASSSTRING when the text is not a braced GUID.
HRESULT CLSIDFromString(LPCWSTR text, CLSID* guid);

// The same as strings, for code that builds registry paths.
std::u16string GuidToString(REFGUID guid);
// False when the text is not a braced GUID.
bool GuidFromString(std::u16string_view text, GUID* guid);
