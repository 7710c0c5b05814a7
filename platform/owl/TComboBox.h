// TComboBox: a combo box (simple, drop-down with an edit, or drop-down
// list). The list operations are the list box's, sent as CB_ messages. Its
// transfer slot is a TComboBoxData; transfer is on. A text limit (counting
// the terminator, as an edit's) limits what the user types into the edit.
#pragma once

#include <string>

#include "platform/owl/TListBox.h"

class TComboBoxData;

class TComboBox : public TListBox {
public:
    TComboBox(TWindow* parent, int id, int x, int y, int width, int height, DWORD style, UINT textLimit = 0,
              TModule* module = nullptr);
    TComboBox(TWindow* parent, int resourceId, UINT textLimit = 0, TModule* module = nullptr);

    void SetupWindow() override;

    UINT GetTextLimit() const { return textLimit_; }
    // The text of the edit part (of a drop-down list: the selected item's).
    std::u16string GetText() const;
    void SetText(LPCWSTR text);
    bool HasEdit() const { return (GetStyle() & CBS_DROPDOWNLIST) != CBS_DROPDOWNLIST; }
    void ShowList(bool show = true) { SendMessage(CB_SHOWDROPDOWN, show ? TRUE : FALSE); }
    bool GetDroppedState() const { return SendMessage(CB_GETDROPPEDSTATE) != 0; }

    UINT Transfer(void* buffer, TTransferDirection direction) override;
    size_t GetTransferAlignment() override;

protected:
    LPCWSTR GetClassName() override { return WC_COMBOBOX; }
    const TListMessages& ListMessages() const override;

private:
    UINT textLimit_;
};
