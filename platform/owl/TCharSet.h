// TCharSet: a set of the 256 character codes 0..255, as the class library's
// filter validators keep their valid characters. Built from a pattern in
// which "a-z" stands for a range; a code unit above 255 is never a member.
#pragma once

#include <bitset>
#include <string_view>

#include "platform/win/windef.h"

class TCharSet {
public:
    TCharSet() = default;
    explicit TCharSet(std::u16string_view pattern);

    bool Has(WCHAR character) const { return character < 256 && bits_.test(character); }
    TCharSet& operator+=(WCHAR character);
    TCharSet& operator-=(WCHAR character);
    bool IsEmpty() const { return bits_.none(); }

private:
    std::bitset<256> bits_;
};
