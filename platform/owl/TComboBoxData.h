// TComboBoxData: the transfer record of a combo box: its strings with their
// item data, and the selection: an index (-1 for none) and the selected
// text (which, in a combo box with an edit, may be text the user typed and
// no item). Lives by value in a dialog's transfer buffer.
#pragma once

#include "platform/owl/TListItemsData.h"

class TComboBoxData : public TListItemsData {
public:
    void AddString(LPCWSTR text, bool isSelected = false) { AddStringItem(text, 0, isSelected); }
    void AddStringItem(LPCWSTR text, LPARAM itemData, bool isSelected = false);
    void Clear();

    int GetSelIndex() const { return selIndex_; }
    const std::u16string& GetSelection() const { return selection_; }
    int GetSelCount() const { return selIndex_ >= 0 || !selection_.empty() ? 1 : 0; }
    // Selects an item (its text becomes the selection); -1 selects nothing.
    void Select(int index);
    // Selects the first item equal to text, else keeps the text as a
    // selection that is no item; false when it is no item.
    bool SelectString(LPCWSTR text);
    void ResetSelections();
    // The selected text: at most maxChars - 1 characters and a terminator;
    // the number copied.
    int GetSelString(LPWSTR buffer, int maxChars) const;
    int GetSelStringLength() const { return static_cast<int>(selection_.size()); }

    // For the combo box's transfer: the selection as the box has it.
    void SetSelection(int index, std::u16string text);

private:
    int selIndex_ = -1;
    std::u16string selection_;
};
