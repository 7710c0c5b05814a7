/*
 * Turns list operations into window messages whose numbers come from the virtual ListMessages, so
 * a derived control with another table reuses them unchanged. Messages that exist just for
 * multiple selection are sent directly as LB_ values, and the selection methods branch on
 * IsMultipleSel because the two kinds of box answer to different messages. For a transfer into the
 * box, Fill loads the strings and reports where each landed, and the selection is set through
 * those positions. The other way, the box is read back in its own order.
 */
#include "platform/owl/TListBox.h"

#include <algorithm>

#include "platform/owl/TListBoxData.h"

namespace {

// The initialisers are positional, so their order must match the fields of TListMessages; the last
// one is CanSelectMany.
constexpr TListMessages ListBoxMessages = {
    LB_ADDSTRING,
    LB_INSERTSTRING,
    LB_DELETESTRING,
    LB_RESETCONTENT,
    LB_GETCOUNT,
    LB_FINDSTRING,
    LB_FINDSTRINGEXACT,
    LB_GETTEXT,
    LB_GETTEXTLEN,
    LB_GETITEMDATA,
    LB_SETITEMDATA,
    LB_GETCURSEL,
    LB_SETCURSEL,
    LB_SELECTSTRING,
    LB_SETITEMHEIGHT,
    LB_GETITEMHEIGHT,
    LB_SETHORIZONTALEXTENT,
    true,
};

} // namespace

TListBox::TListBox(TWindow* parent, int id, int x, int y, int width, int height, TModule* module)
    : TControl(parent, id, nullptr, x, y, width, height, module) {
    // LBS_STANDARD includes sorting, so AddString may place a string before earlier ones; Fill
    // allows for that.
    Attr.Style |= LBS_STANDARD;
    EnableTransfer();
}

TListBox::TListBox(TWindow* parent, int resourceId, TModule* module) : TControl(parent, resourceId, module) {
    EnableTransfer();
}

const TListMessages& TListBox::ListMessages() const {
    return ListBoxMessages;
}

int TListBox::AddString(LPCWSTR text) {
    return static_cast<int>(ListMessage(ListMessages().AddString, 0, reinterpret_cast<LPARAM>(text)));
}

int TListBox::InsertString(LPCWSTR text, int index) {
    return static_cast<int>(
        ListMessage(ListMessages().InsertString, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text)));
}

int TListBox::DeleteString(int index) {
    return static_cast<int>(ListMessage(ListMessages().DeleteString, static_cast<WPARAM>(index)));
}

void TListBox::ClearList() {
    ListMessage(ListMessages().ResetContent);
}

int TListBox::GetCount() const {
    return static_cast<int>(ListMessage(ListMessages().GetCount));
}

int TListBox::FindString(LPCWSTR text, int startIndex) const {
    return static_cast<int>(ListMessage(ListMessages().FindString, static_cast<WPARAM>(startIndex),
                                        reinterpret_cast<LPARAM>(text)));
}

int TListBox::FindExactString(LPCWSTR text, int startIndex) const {
    return static_cast<int>(ListMessage(ListMessages().FindStringExact, static_cast<WPARAM>(startIndex),
                                        reinterpret_cast<LPARAM>(text)));
}

int TListBox::GetStringLen(int index) const {
    return static_cast<int>(ListMessage(ListMessages().GetTextLen, static_cast<WPARAM>(index)));
}

int TListBox::GetString(LPWSTR buffer, int index) const {
    return static_cast<int>(
        ListMessage(ListMessages().GetText, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer)));
}

std::u16string TListBox::GetString(int index) const {
    const int length = GetStringLen(index);
    if (length < 0) {
        return {};
    }
    // The extra character is room for the terminator, and the resize cuts it off again: a length
    // of 5 needs 6. The clamp turns a failed read (LB_ERR, which is -1) into an empty string.
    std::u16string text(static_cast<size_t>(length) + 1, u'\0');
    text.resize(static_cast<size_t>(std::clamp(GetString(text.data(), index), 0, length)));
    return text;
}

LPARAM TListBox::GetItemData(int index) const {
    return ListMessage(ListMessages().GetItemData, static_cast<WPARAM>(index));
}

bool TListBox::SetItemData(int index, LPARAM data) {
    return ListMessage(ListMessages().SetItemData, static_cast<WPARAM>(index), data) != LB_ERR;
}

int TListBox::SetItemHeight(int index, int height) {
    return static_cast<int>(ListMessage(ListMessages().SetItemHeight, static_cast<WPARAM>(index), height));
}

int TListBox::GetItemHeight(int index) const {
    return static_cast<int>(ListMessage(ListMessages().GetItemHeight, static_cast<WPARAM>(index)));
}

void TListBox::SetHorizontalExtent(int extent) {
    ListMessage(ListMessages().SetHorizontalExtent, static_cast<WPARAM>(extent));
}

bool TListBox::IsMultipleSel() const {
    // CanSelectMany has to be checked as well, because these style bits can mean something else in
    // another control class.
    return ListMessages().CanSelectMany && (GetStyle() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
}

int TListBox::GetSelIndex() const {
    // This method and GetSelIndexes call each other, but in opposite branches, so the calls cannot
    // loop.
    if (!IsMultipleSel()) {
        return static_cast<int>(ListMessage(ListMessages().GetCurSel));
    }
    const std::vector<int> selected = GetSelIndexes();
    return selected.empty() ? -1 : selected.front();
}

int TListBox::SetSelIndex(int index) {
    if (!IsMultipleSel()) {
        return static_cast<int>(ListMessage(ListMessages().SetCurSel, static_cast<WPARAM>(index)));
    }
    // LB_SETSEL leaves other entries selected, so the whole selection is cleared first. The result
    // in this branch is 0 or LB_ERR, not the index a single-selection box returns.
    SetSel(-1, false);
    return index < 0 ? 0 : SetSel(index, true);
}

int TListBox::GetSelCount() const {
    if (!IsMultipleSel()) {
        return GetSelIndex() >= 0 ? 1 : 0;
    }
    return static_cast<int>(ListMessage(LB_GETSELCOUNT));
}

std::vector<int> TListBox::GetSelIndexes() const {
    if (!IsMultipleSel()) {
        const int selected = GetSelIndex();
        return selected >= 0 ? std::vector<int>{selected} : std::vector<int>{};
    }
    std::vector<int> indexes(static_cast<size_t>(std::max(GetSelCount(), 0)));
    // A failed call gives LB_ERR, which the clamp turns into no indexes; it also keeps the size
    // within what was allocated.
    const LRESULT got = ListMessage(LB_GETSELITEMS, indexes.size(), reinterpret_cast<LPARAM>(indexes.data()));
    indexes.resize(static_cast<size_t>(std::clamp<LRESULT>(got, 0, static_cast<LRESULT>(indexes.size()))));
    return indexes;
}

int TListBox::SetSel(int index, bool select) {
    // LB_SETSEL takes the flag in wParam and the index in lParam, unlike the other messages here
    // that take an index.
    return static_cast<int>(ListMessage(LB_SETSEL, select ? TRUE : FALSE, index));
}

int TListBox::SetSelIndexes(const int* indexes, int count, bool select) {
    int done = 0;
    for (int i = 0; i < count; ++i) {
        done += SetSel(indexes[i], select) != LB_ERR ? 1 : 0;
    }
    return done;
}

// maxChars counts the terminator: a string of 10 with maxChars 5 copies 4 characters and returns
// 4. A selected empty string returns 0, while -1 leaves the buffer untouched.
int TListBox::GetSelString(LPWSTR buffer, int maxChars) const {
    const int index = GetSelIndex();
    if (index < 0 || buffer == nullptr || maxChars <= 0) {
        return -1;
    }
    const std::u16string text = GetString(index);
    const int copied = std::min(static_cast<int>(text.size()), maxChars - 1);
    std::copy_n(text.begin(), copied, buffer);
    buffer[copied] = u'\0';
    return copied;
}

int TListBox::SetSelString(LPCWSTR text, int startIndex) {
    if (!IsMultipleSel()) {
        return static_cast<int>(ListMessage(ListMessages().SelectString, static_cast<WPARAM>(startIndex),
                                            reinterpret_cast<LPARAM>(text)));
    }
    // LB_SELECTSTRING is for single selection, so here the match is searched for and added, and
    // other selected entries stay selected.
    const int found = FindString(text, startIndex);
    if (found >= 0) {
        SetSel(found, true);
    }
    return found;
}

std::vector<int> TListBox::Fill(const std::vector<std::u16string>& strings,
                                const std::vector<LPARAM>& itemDatas) {
    ClearList();
    // Runs parallel to strings. For b, a, c in a sorted box, a goes to 0 and moves b to 1, then c
    // gets 2, so this ends as 1, 0, 2. A failed add keeps its negative result as a placeholder.
    std::vector<int> placed;
    for (size_t i = 0; i < strings.size(); ++i) {
        const int index = AddString(strings[i].c_str());
        if (index >= 0 && i < itemDatas.size()) {
            SetItemData(index, itemDatas[i]);
        }
        // A sorted box moves the entries added before behind this one.
        for (int& earlier : placed) {
            earlier += index >= 0 && earlier >= index ? 1 : 0;
        }
        placed.push_back(index);
    }
    return placed;
}

UINT TListBox::Transfer(void* buffer, TTransferDirection direction) {
    auto* data = static_cast<TListBoxData*>(buffer);
    if (data != nullptr && direction == tdSetData) {
        const std::vector<int> placed = Fill(data->GetStrings(), data->GetItemDatas());
        SetSelIndex(-1);
        // Recorded indexes count in the record's order, and placed turns them into box positions.
        // In a single-selection box each choice replaces the one before.
        for (int selected : data->GetSelIndices()) {
            if (selected < 0 || selected >= static_cast<int>(placed.size())) {
                continue;
            }
            const int index = placed[static_cast<size_t>(selected)];
            if (IsMultipleSel()) {
                SetSel(index, true);
            } else {
                SetSelIndex(index);
            }
        }
    } else if (data != nullptr && direction == tdGetData) {
        // AddStringItem appends, so old content must go first. Strings are stored in box order,
        // which is why the indexes from GetSelIndexes fit them unchanged.
        data->Clear();
        for (int index = 0; index < GetCount(); ++index) {
            data->AddStringItem(GetString(index).c_str(), GetItemData(index));
        }
        data->SetSelIndices(GetSelIndexes());
    }
    // The size is returned for any direction, and for a null buffer too.
    return sizeof(TListBoxData);
}

size_t TListBox::GetTransferAlignment() {
    return alignof(TListBoxData);
}
