// mvconstantlistmodel: the items that the constant list box
// (mvconstantlistcontrol) shows for a constant list: one line per constant,
// its display name followed by ": " and its description when it has one
// ("a: 2", "a: Min: 0, Max: 10, Step: 1"), with the constant as the item's
// data. The list box fills itself from these items and keeps its own
// selection.
#pragma once

#include <vector>

#include "core/mvstring.h"

class mvconstant;
class mvdoublelist;

class mvconstantlistmodel {
public:
    struct Item {
        mvstring text;
        mvconstant* constant = nullptr;
    };

    // The items of every constant of the list, in list order (other objects
    // are skipped).
    static std::vector<Item> MakeItems(const mvdoublelist& constants);
    // One constant's line.
    static mvstring ItemText(const mvconstant& constant);
};
