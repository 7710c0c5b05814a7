// Whole numbers brought within an int: pixel sizes, positions and extents
// computed from values a stored page may give (any double, any product of
// two ints), so they never overflow where an int is needed; and whole
// numbers typed into dialogs, read without guessing.
#pragma once

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string_view>

// The int nearest a 64-bit whole number (a sum or product of two ints).
inline int mvClampToInt(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

// Truncation toward 0 within the int range; NaN gives 0.
inline int mvTruncateToInt(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    return static_cast<int>(std::clamp(std::trunc(value), double(INT_MIN), double(INT_MAX)));
}

// A position moved by an offset, kept within the int range: axes far off
// the page, or stored at its very edges, lie at the range's ends.
inline int mvOffsetWithinInt(int position, double offset) {
    return mvTruncateToInt(position + offset);
}

// The whole number a text holds (blanks around it, an optional sign, then
// decimal digits), where the platform's _wtoi would read letters, an empty
// text or an overflow as some number: false, with value unchanged, for any
// other text or a number beyond the int range.
inline bool mvReadWholeNumber(std::u16string_view text, int& value) {
    const auto isBlank = [](char16_t c) { return c == u' ' || c == u'\t'; };
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    const bool negative = !text.empty() && text.front() == u'-';
    if (!text.empty() && (text.front() == u'-' || text.front() == u'+')) {
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return false;
    }
    int64_t magnitude = 0;
    for (const char16_t c : text) {
        if (c < u'0' || c > u'9') {
            return false;
        }
        magnitude = magnitude * 10 + (c - u'0');
        if (magnitude > int64_t{INT_MAX} + 1) {
            return false;
        }
    }
    const int64_t signedValue = negative ? -magnitude : magnitude;
    if (signedValue > INT_MAX) {
        return false;
    }
    value = static_cast<int>(signedValue);
    return true;
}
