// TListItemsData: the part that the transfer records of list boxes and
// combo boxes share: the strings in order and the item data of each (0
// for a string added without).
#pragma once

#include <string>
#include <vector>

#include "platform/win/windef.h"

class TListItemsData {
public:
    const std::vector<std::u16string>& GetStrings() const { return strings_; }
    const std::vector<LPARAM>& GetItemDatas() const { return itemDatas_; }
    int GetCount() const { return static_cast<int>(strings_.size()); }
    // The index of the first string equal to text; -1 when there is none.
    int IndexOf(LPCWSTR text) const;

protected:
    // Appends a string with its data; its index.
    int Append(LPCWSTR text, LPARAM itemData);
    void ClearItems();

private:
    std::vector<std::u16string> strings_;
    std::vector<LPARAM> itemDatas_;
};
