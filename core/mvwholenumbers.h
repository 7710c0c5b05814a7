// Whole numbers brought within an int: pixel sizes, positions and extents
// computed from values a stored page may give (any double, any product of
// two ints), so they never overflow where an int is needed.
#pragma once

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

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
