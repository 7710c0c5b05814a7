// TListBox: a list box, single or multiple selection (LBS_MULTIPLESEL or
// LBS_EXTENDEDSEL). Its transfer slot is a TListBoxData (strings, item data
// and selection); transfer is on. Item data are pointer-sized, so an item
// may carry an object's address.
//
// The list operations send the messages of a table (ListMessages), which
// the combo box replaces with its own, so one set of operations serves both.
#pragma once

#include <string>
#include <vector>

#include "platform/owl/TControl.h"

class TListBoxData;

// The messages of one kind of list (a list box's LB_, a combo box's CB_).
struct TListMessages {
    UINT AddString, InsertString, DeleteString, ResetContent, GetCount, FindString, FindStringExact, GetText,
        GetTextLen, GetItemData, SetItemData, GetCurSel, SetCurSel, SelectString, SetItemHeight,
        GetItemHeight, SetHorizontalExtent;
    // Whether the styles may ask for multiple selection (list boxes only).
    bool CanSelectMany;
};

class TListBox : public TControl {
public:
    TListBox(TWindow* parent, int id, int x, int y, int width, int height, TModule* module = nullptr);
    TListBox(TWindow* parent, int resourceId, TModule* module = nullptr);

    // The index the string got; negative on failure.
    int AddString(LPCWSTR text);
    int InsertString(LPCWSTR text, int index);
    // The number of strings left; negative when index is out of range.
    int DeleteString(int index);
    void ClearList();
    int GetCount() const;
    // The first string from after startIndex (-1: from the start) that
    // begins with, or equals, the text; -1 when there is none.
    int FindString(LPCWSTR text, int startIndex = -1) const;
    int FindExactString(LPCWSTR text, int startIndex = -1) const;
    int GetStringLen(int index) const;
    // Copies the string (the buffer must hold GetStringLen + 1 characters).
    int GetString(LPWSTR buffer, int index) const;
    std::u16string GetString(int index) const;
    LPARAM GetItemData(int index) const;
    bool SetItemData(int index, LPARAM data);
    int SetItemHeight(int index, int height);
    int GetItemHeight(int index) const;
    void SetHorizontalExtent(int extent);

    bool IsMultipleSel() const;
    // The selected index (the first selected one in a multiple-selection box); -1 for none.
    int GetSelIndex() const;
    // Selects only this index (-1: none).
    int SetSelIndex(int index);
    int GetSelCount() const;
    std::vector<int> GetSelIndexes() const;
    // In a multiple-selection box, adds to or takes from the selection (index -1: all).
    int SetSel(int index, bool select);
    int SetSelIndexes(const int* indexes, int count, bool select);
    // The (first) selected string: at most maxChars - 1 characters; -1 when none is selected.
    int GetSelString(LPWSTR buffer, int maxChars) const;
    // Selects the first string from after startIndex that begins with text; its index or -1.
    int SetSelString(LPCWSTR text, int startIndex = -1);
    int GetTopIndex() const { return static_cast<int>(SendMessage(LB_GETTOPINDEX)); }
    int SetTopIndex(int index) {
        return static_cast<int>(SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(index)));
    }

    UINT Transfer(void* buffer, TTransferDirection direction) override;
    size_t GetTransferAlignment() override;

protected:
    LPCWSTR GetClassName() override { return WC_LISTBOX; }
    virtual const TListMessages& ListMessages() const;
    // Fills the list from strings and item data; the box index of each entry.
    std::vector<int> Fill(const std::vector<std::u16string>& strings, const std::vector<LPARAM>& itemDatas);
    LRESULT ListMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return SendMessage(message, wParam, lParam);
    }
};
