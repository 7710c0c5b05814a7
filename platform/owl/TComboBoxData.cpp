/*
 * Keeps a combo box's items together with a selected index and a selected text. Select takes the
 * text from the item, while SetSelection may keep a text with index -1 for something typed.
 */
#include "platform/owl/TComboBoxData.h"

#include <algorithm>

void TComboBoxData::AddStringItem(LPCWSTR text, LPARAM itemData, bool isSelected) {
    const int index = Append(text, itemData);
    if (isSelected) {
        Select(index);
    }
}

void TComboBoxData::Clear() {
    ClearItems();
    ResetSelections();
}

// An index out of range clears both the index and the text.
void TComboBoxData::Select(int index) {
    if (index < 0 || index >= GetCount()) {
        ResetSelections();
        return;
    }
    selIndex_ = index;
    selection_ = GetStrings()[static_cast<size_t>(index)];
}

bool TComboBoxData::SelectString(LPCWSTR text) {
    const int index = IndexOf(text);
    if (index >= 0) {
        Select(index);
        return true;
    }
    SetSelection(-1, text != nullptr ? text : u"");
    return false;
}

void TComboBoxData::ResetSelections() {
    selIndex_ = -1;
    selection_.clear();
}

int TComboBoxData::GetSelString(LPWSTR buffer, int maxChars) const {
    if (buffer == nullptr || maxChars <= 0) {
        return 0;
    }
    // One place is reserved for the terminator: five characters with maxChars 4 copy three.
    const int copied = std::min(static_cast<int>(selection_.size()), maxChars - 1);
    std::copy_n(selection_.begin(), copied, buffer);
    buffer[copied] = u'\0';
    return copied;
}

void TComboBoxData::SetSelection(int index, std::u16string text) {
    // An index that matches no item becomes -1, but the text is kept, so GetSelCount can still
    // answer 1.
    selIndex_ = index >= 0 && index < GetCount() ? index : -1;
    selection_ = std::move(text);
}
