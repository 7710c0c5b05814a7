/*
 * Searches and fills two parallel vectors, treating null text as an empty string.
 */
#include "platform/owl/TListItemsData.h"

#include <algorithm>

int TListItemsData::IndexOf(LPCWSTR text) const {
    auto found =
        std::find(strings_.begin(), strings_.end(), std::u16string_view(text != nullptr ? text : u""));
    return found != strings_.end() ? static_cast<int>(found - strings_.begin()) : -1;
}

int TListItemsData::Append(LPCWSTR text, LPARAM itemData) {
    // Both vectors must grow together, since an index stands for the same entry in each.
    strings_.emplace_back(text != nullptr ? text : u"");
    itemDatas_.push_back(itemData);
    return GetCount() - 1;
}

void TListItemsData::ClearItems() {
    strings_.clear();
    itemDatas_.clear();
}
