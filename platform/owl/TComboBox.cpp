/*
 * Runs a combo box on the list box's code by supplying its own message table, and adds the edit
 * part's text and a transfer record. Where there is no edit, the text is that of the selected
 * item.
 */
#include "platform/owl/TComboBox.h"

#include "platform/owl/TComboBoxData.h"

namespace {

// The entries are positional and must keep the field order of TListMessages.
constexpr TListMessages ComboBoxMessages = {
    CB_ADDSTRING,     CB_INSERTSTRING,        CB_DELETESTRING, CB_RESETCONTENT, CB_GETCOUNT,
    CB_FINDSTRING,    CB_FINDSTRINGEXACT,     CB_GETLBTEXT,    CB_GETLBTEXTLEN, CB_GETITEMDATA,
    CB_SETITEMDATA,   CB_GETCURSEL,           CB_SETCURSEL,    CB_SELECTSTRING, CB_SETITEMHEIGHT,
    CB_GETITEMHEIGHT, CB_SETHORIZONTALEXTENT, false,
};

} // namespace

TComboBox::TComboBox(TWindow* parent, int id, int x, int y, int width, int height, DWORD style,
                     UINT textLimit, TModule* module)
    : TListBox(parent, id, x, y, width, height, module), textLimit_(textLimit) {
    // Assigned, not added, so styles set by the list box constructor do not carry over.
    Attr.Style = WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | CBS_AUTOHSCROLL | WS_VSCROLL | style;
}

TComboBox::TComboBox(TWindow* parent, int resourceId, UINT textLimit, TModule* module)
    : TListBox(parent, resourceId, module), textLimit_(textLimit) {}

const TListMessages& TComboBox::ListMessages() const {
    return ComboBoxMessages;
}

void TComboBox::SetupWindow() {
    TListBox::SetupWindow();
    if (textLimit_ > 0 && HasEdit()) {
        // The limit counts the terminator and the message does not: 20 allows 19 typed characters.
        // A limit of 0 sends nothing.
        SendMessage(CB_LIMITTEXT, textLimit_ - 1);
    }
}

std::u16string TComboBox::GetText() const {
    if (!HasEdit()) {
        const int selected = GetSelIndex();
        return selected >= 0 ? GetString(selected) : std::u16string();
    }
    // The buffer has one extra place for the terminator, then shrinks to the length actually
    // copied.
    std::u16string text(static_cast<size_t>(GetWindowTextLength()) + 1, u'\0');
    text.resize(static_cast<size_t>(GetWindowText(text.data(), static_cast<int>(text.size()))));
    return text;
}

void TComboBox::SetText(LPCWSTR text) {
    const int found = FindExactString(text);
    // A text that is no item clears the selection of a drop-down list; with an edit, the text is
    // simply written there.
    if (found >= 0 || !HasEdit()) {
        SetSelIndex(found);
    }
    if (HasEdit()) {
        SetWindowText(text);
    }
}

UINT TComboBox::Transfer(void* buffer, TTransferDirection direction) {
    auto* data = static_cast<TComboBoxData*>(buffer);
    if (data != nullptr && direction == tdSetData) {
        // Fill's answer maps record indexes to rows, which can differ in a sorting box: with {1,
        // 0}, record item 0 selects row 1.
        const std::vector<int> placed = Fill(data->GetStrings(), data->GetItemDatas());
        const int selected = data->GetSelIndex();
        if (selected >= 0 && selected < static_cast<int>(placed.size())) {
            SetSelIndex(placed[static_cast<size_t>(selected)]);
        } else {
            // Deselecting also empties the edit, so the typed text must be written afterwards.
            SetSelIndex(-1);
            if (HasEdit()) {
                SetWindowText(data->GetSelection().c_str());
            }
        }
    } else if (data != nullptr && direction == tdGetData) {
        data->Clear();
        for (int index = 0; index < GetCount(); ++index) {
            data->AddStringItem(GetString(index).c_str(), GetItemData(index));
        }
        // Comes after the items are added, because SetSelection checks the index against their
        // count.
        data->SetSelection(GetSelIndex(), GetText());
    }
    return sizeof(TComboBoxData);
}

size_t TComboBox::GetTransferAlignment() {
    return alignof(TComboBoxData);
}
