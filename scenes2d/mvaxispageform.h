// mvaxispageform: what a page kind's axes give the Options and Appearance
// pages of its axes settings sheet, which are built once for every kind:
// the sub-division choices, where the key entries live, the key windows and
// how the page's objects are restyled after the colours changed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class mvaxis;
class mvdoublelistcontrol;

struct mvaxispageform {
    // The most sub-divisions any page kind offers (a stored grid asking for
    // more fails its read).
    static constexpr int32_t MostSubDivisions = 10;

    // The sub-division choices, in list order.
    std::span<const int32_t> subDivisions;
    // The maximum number of key entries shown.
    int32_t& (*keyEntries)(mvaxis& axes) = nullptr;
    // The key windows the key settings are written to (none while the page
    // has no window); the Appearance page reads them from the one at
    // keyWindowRead.
    std::vector<mvdoublelistcontrol*> (*keyWindows)(mvaxis& axes) = nullptr;
    size_t keyWindowRead = 0;
    // Gives the page's objects text colours that stand out on the background.
    void (*restyleObjects)(mvaxis& axes) = nullptr;
};
