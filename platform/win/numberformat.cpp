// Formatting goes through std::to_chars, which is specified as printf in the
// "C" locale and never consults any locale, so it is exact and thread-safe.
#include "platform/win/numberformat.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "platform/win/locale.h"

namespace {

constexpr int MaxPrecision = 800;
// Sign, 309 integer digits, point, MaxPrecision decimals and an exponent fit.
constexpr size_t BufferSize = 1200;

struct mvconversion {
    char letter;
    std::chars_format format;
    bool upperCase;
};

constexpr std::array<mvconversion, 5> Conversions = {{
    {'f', std::chars_format::fixed, false},
    {'e', std::chars_format::scientific, false},
    {'E', std::chars_format::scientific, true},
    {'g', std::chars_format::general, false},
    {'G', std::chars_format::general, true},
}};

const mvconversion& FindConversion(char letter) {
    auto found = std::find_if(Conversions.begin(), Conversions.end(),
                              [letter](const mvconversion& c) { return c.letter == letter; });
    // An unknown letter is a programming error; the general form is the
    // system's usual one.
    return found != Conversions.end() ? *found : Conversions[4];
}

// printf writes infinities and NaNs as "inf"/"nan" ("INF"/"NAN" for the
// upper-case conversions), with a sign only when negative.
std::u16string ToWide(std::string_view text, bool upperCase, std::u16string_view decimalSeparator) {
    std::u16string wide;
    wide.reserve(text.size() + decimalSeparator.size());
    for (char c : text) {
        if (c == '.') {
            wide.append(decimalSeparator);
        } else {
            wide.push_back(static_cast<char16_t>(upperCase && c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c));
        }
    }
    return wide;
}

int EffectivePrecision(int precision) {
    return precision < 0 ? 6 : std::min(precision, MaxPrecision);
}

} // namespace

std::u16string FormatInteger(long long value) {
    std::array<char, 24> buffer;
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return ToWide(std::string_view(buffer.data(), static_cast<size_t>(result.ptr - buffer.data())), false,
                  u".");
}

std::u16string FormatDouble(double value, char conversion, int precision,
                            std::u16string_view decimalSeparator) {
    const mvconversion& form = FindConversion(conversion);
    precision = EffectivePrecision(precision);
    std::array<char, BufferSize> buffer;
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, form.format, precision);
    std::string_view text(buffer.data(), static_cast<size_t>(result.ptr - buffer.data()));
    return ToWide(text, form.upperCase, decimalSeparator);
}

// The general form writes at most max(precision, 1) significant digits:
// in the fixed form with at most four zeros after the separator before
// them ("-0.000123"), else as "-1.23E-308" (exponents have two or three
// digits). Infinities and NaNs are shorter.
size_t GeneralFormatLengthLimit(int precision, size_t separatorLength) {
    const size_t digits = static_cast<size_t>(std::max(EffectivePrecision(precision), 1));
    const size_t signAndExponent = 1 + 5;
    return digits + signAndExponent + separatorLength;
}

std::u16string FormatDouble(double value, char conversion, int precision) {
    return FormatDouble(value, conversion, precision, GetUserDecimalSeparator());
}

std::u16string FormatShortestDouble(double value, std::u16string_view decimalSeparator) {
    std::array<char, 32> digits{};
    const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    std::u16string text;
    for (const char* c = digits.data(); error == std::errc() && c != end; ++c) {
        if (*c == '.') {
            text.append(decimalSeparator);
        } else {
            text += static_cast<char16_t>(*c);
        }
    }
    return text;
}

bool ScanDouble(std::u16string_view text, std::u16string_view decimalSeparator, double& value) {
    const auto blank = [](char16_t c) { return c == u' ' || c == u'\t'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    std::string ascii;
    size_t i = 0;
    const auto digits = [&] {
        const size_t start = i;
        while (i < text.size() && text[i] >= u'0' && text[i] <= u'9') {
            ascii.push_back(static_cast<char>(text[i++]));
        }
        return i - start;
    };
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        if (text[i++] == u'-') {
            ascii.push_back('-');
        }
    }
    size_t mantissa = digits();
    if (!decimalSeparator.empty() && text.substr(i, decimalSeparator.size()) == decimalSeparator) {
        i += decimalSeparator.size();
        ascii.push_back('.');
        mantissa += digits();
    }
    if (mantissa == 0) {
        return false;
    }
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        ascii.push_back('e');
        ++i;
        if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
            ascii.push_back(static_cast<char>(text[i++]));
        }
        if (digits() == 0) {
            return false;
        }
    }
    if (i != text.size()) {
        return false;
    }
    double parsed = 0.0;
    const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), parsed);
    if (error != std::errc() || end != ascii.data() + ascii.size()) {
        return false;
    }
    value = parsed;
    return true;
}
