/*
 * Fills a bit set from a pattern, adding characters singly or as ranges; codes above 255 are
 * ignored.
 */
#include "platform/owl/TCharSet.h"

TCharSet::TCharSet(std::u16string_view pattern) {
    for (size_t i = 0; i < pattern.size(); ++i) {
        WCHAR first = pattern[i];
        // "a-c" adds three codes and skips past the c. A dash at either end of the pattern stands
        // for itself, and a reversed range adds nothing.
        if (i + 2 < pattern.size() && pattern[i + 1] == u'-') {
            for (unsigned code = first; code <= pattern[i + 2]; ++code) {
                *this += static_cast<WCHAR>(code);
            }
            i += 2;
        } else {
            *this += first;
        }
    }
}

TCharSet& TCharSet::operator+=(WCHAR character) {
    if (character < 256) {
        bits_.set(character);
    }
    return *this;
}

TCharSet& TCharSet::operator-=(WCHAR character) {
    if (character < 256) {
        bits_.reset(character);
    }
    return *this;
}
