// TListBoxData: the transfer record of a list box: its strings with their
// item data, and the selected indexes (one for a single-selection box).
// Lives by value in a dialog's transfer buffer.
#pragma once

#include "platform/owl/TListItemsData.h"

class TListBoxData : public TListItemsData {
public:
    void AddString(LPCWSTR text, bool isSelected = false) { AddStringItem(text, 0, isSelected); }
    void AddStringItem(LPCWSTR text, LPARAM itemData, bool isSelected = false);
    void Clear();

    const std::vector<int>& GetSelIndices() const { return selIndices_; }
    int GetSelCount() const { return static_cast<int>(selIndices_.size()); }
    // Adds an index to the selection (nothing when out of range or selected already).
    void Select(int index);
    // Selects the first string equal to text; false when there is none.
    bool SelectString(LPCWSTR text);
    void ResetSelections() { selIndices_.clear(); }
    // The selIndex-th selected string: at most maxChars - 1 characters and
    // a terminator; the number copied (0 when there is no such selection).
    int GetSelString(LPWSTR buffer, int maxChars, int selIndex = 0) const;
    // Its length; -1 when there is no such selection.
    int GetSelStringLength(int selIndex = 0) const;

    // For the list box's transfer: replaces the selection.
    void SetSelIndices(std::vector<int> indices) { selIndices_ = std::move(indices); }

private:
    std::vector<int> selIndices_;
};
