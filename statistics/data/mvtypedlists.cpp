/*
 * Reads numbers from typed text and cuts lists into items. LeadingNumber and LeadingInteger take
 * the number at the start and ignore what follows; text without one gives 0, not an error, so a
 * caller cannot tell it from a typed 0. SplitAt returns views into the text passed in, which has
 * to outlive them.
 */
#include "statistics/data/mvtypedlists.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "platform/win/locale.h"
#include "platform/win/numberformat.h"

namespace mvtypedlists {

namespace {

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

} // namespace

// The number at the start of a text (after blanks), as the platform's
// _wtof reads it: 0 when there is none.
double LeadingNumber(std::u16string_view text) {
    const std::u16string decimal = GetUserDecimalSeparator();
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) {
        ++i;
    }
    const size_t start = i;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        ++i;
    }
    size_t digits = 0;
    const auto skipDigits = [&] {
        while (i < text.size() && IsDigit(text[i])) {
            ++i;
            ++digits;
        }
    };
    skipDigits();
    std::u16string_view separator;
    // The user's separator is tried first, then a point, and only one is taken: where the
    // separator is a point, "1,234.5" stops at the comma and gives 1.
    if (text.substr(i).starts_with(decimal)) {
        separator = decimal;
    } else if (text.substr(i).starts_with(u".")) {
        separator = u".";
    }
    if (!separator.empty()) {
        const size_t before = i;
        i += separator.size();
        const size_t whole = digits;
        skipDigits();
        // A separator with no digit on either side is no number, so it is given back; "5." and
        // ".5" both count.
        if (digits == whole && whole == 0) {
            i = before;
        }
    }
    if (digits == 0) {
        return 0.0;
    }
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        // The exponent counts only when a digit follows: "2e+3" gives 2000, but "2e" and "2e+"
        // give 2.
        size_t j = i + 1;
        if (j < text.size() && (text[j] == u'-' || text[j] == u'+')) {
            ++j;
        }
        if (j < text.size() && IsDigit(text[j])) {
            i = j;
            while (i < text.size() && IsDigit(text[i])) {
                ++i;
            }
        }
    }
    std::u16string number(text.substr(start, i - start));
    if (!separator.empty() && separator != decimal) {
        // "." where the user's separator differs: read in the user's form.
        const size_t at = number.find(u'.');
        if (at != std::u16string::npos) {
            number.replace(at, 1, decimal);
        }
    }
    double value = 0.0;
    // A number too large for a double gives 0, not infinity.
    return ScanDouble(number, decimal, value) && std::isfinite(value) ? value : 0.0;
}

// The whole number at the start of a text, as _wtoi reads it (held to
// the int range): 0 when there is none.
int LeadingInteger(std::u16string_view text) {
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) {
        ++i;
    }
    const bool negative = i < text.size() && text[i] == u'-';
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        // Held at 2147483648 in each step, so value * 10 cannot overflow however many digits
        // follow. The one above INT_MAX lets "-2147483648" come out exact.
        value = std::min<long long>(value * 10 + (text[i] - u'0'), static_cast<long long>(INT_MAX) + 1);
    }
    value = negative ? -value : value;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

std::vector<std::u16string_view> SplitAt(std::u16string_view text, std::u16string_view separator) {
    std::vector<std::u16string_view> items;
    // An empty separator would be found again at the same place each time, so the loop below would
    // not end.
    if (separator.empty()) {
        items.push_back(text);
        return items;
    }
    size_t from = 0;
    for (size_t at = text.find(separator); at != std::u16string_view::npos; at = text.find(separator, from)) {
        items.push_back(text.substr(from, at - from));
        from = at + separator.size();
    }
    // The rest is added even when empty: "1,,3," split at "," gives "1", "", "3" and "", and an
    // empty text gives one empty item. CountOf relies on there being at least one.
    items.push_back(text.substr(from));
    return items;
}

size_t CountOf(std::u16string_view text, std::u16string_view separator) {
    return SplitAt(text, separator).size() - 1;
}

mvstring WithoutSpaces(const mvstring& text) {
    std::u16string plain(text.View());
    // Tabs stay, so ReplaceTabs can still find them afterwards.
    std::erase(plain, u' ');
    return mvstring(std::u16string_view(plain));
}

mvstring ReplaceTabs(const mvstring& text, const mvstring& separator) {
    mvstring replaced = text;
    replaced.Replace(mvstring(u"\t"), separator);
    return replaced;
}

} // namespace mvtypedlists
