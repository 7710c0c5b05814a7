/*
 * Reads cells out of the row's packed string and makes each change by building a new string: the
 * edits hand Rebuild a function that gives every cell's new text.
 */
#include "platform/win/mvspreadrow.h"

#include <algorithm>

std::u16string_view mvspreadrow::Text(int index) const {
    if (index < 0 || index >= count_) {
        return {};
    }
    const uint32_t begin = index == 0 ? 0 : End(index - 1);
    // The texts "ab", "" and "c" have ends 2, 2 and 3 after 6 units of ends, so cell 2 is the one
    // unit at 6 + 2.
    return std::u16string_view(units_).substr(static_cast<size_t>(UnitsPerEnd * count_) + begin,
                                              End(index) - begin);
}

void mvspreadrow::Set(int index, std::u16string_view text) {
    Rebuild(std::max(count_, index + 1), [&](int i) { return i == index ? text : Text(i); });
}

void mvspreadrow::Clear(int first, int last) {
    Rebuild(count_, [&](int i) { return i >= first && i <= last ? std::u16string_view() : Text(i); });
}

void mvspreadrow::Truncate(int count) {
    // A larger count must not reach Rebuild, which would add empty cells.
    if (count < count_) {
        Rebuild(std::max(count, 0), [&](int i) { return Text(i); });
    }
}

void mvspreadrow::TrimEnd() {
    int count = count_;
    while (count > 0 && Text(count - 1).empty()) {
        --count;
    }
    Truncate(count);
}
