/*
 * Keeps a list box record's selection as indexes into its strings; readers go through selIndices_
 * to reach the text.
 */
#include "platform/owl/TListBoxData.h"

#include <algorithm>

void TListBoxData::AddStringItem(LPCWSTR text, LPARAM itemData, bool isSelected) {
    const int index = Append(text, itemData);
    if (isSelected) {
        Select(index);
    }
}

// The indexes mean nothing without the strings, so both go together.
void TListBoxData::Clear() {
    ClearItems();
    ResetSelections();
}

void TListBoxData::Select(int index) {
    // Indexes are kept in the order they were selected, not sorted.
    if (index >= 0 && index < GetCount() &&
        std::find(selIndices_.begin(), selIndices_.end(), index) == selIndices_.end()) {
        selIndices_.push_back(index);
    }
}

bool TListBoxData::SelectString(LPCWSTR text) {
    const int index = IndexOf(text);
    Select(index);
    return index >= 0;
}

int TListBoxData::GetSelString(LPWSTR buffer, int maxChars, int selIndex) const {
    if (buffer == nullptr || maxChars <= 0) {
        return 0;
    }
    // A missing selection thus leaves an empty string. Otherwise a text of 6 with maxChars 4 gives
    // 3 characters and the terminator.
    buffer[0] = u'\0';
    if (GetSelStringLength(selIndex) < 0) {
        return 0;
    }
    const std::u16string& text =
        GetStrings()[static_cast<size_t>(selIndices_[static_cast<size_t>(selIndex)])];
    const int copied = std::min(static_cast<int>(text.size()), maxChars - 1);
    std::copy_n(text.begin(), copied, buffer);
    buffer[copied] = u'\0';
    return copied;
}

int TListBoxData::GetSelStringLength(int selIndex) const {
    if (selIndex < 0 || selIndex >= GetSelCount()) {
        return -1;
    }
    return static_cast<int>(
        GetStrings()[static_cast<size_t>(selIndices_[static_cast<size_t>(selIndex)])].size());
}
