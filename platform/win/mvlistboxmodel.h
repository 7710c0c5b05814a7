// The items of a list box and their selection, apart from any window: items
// in order (or placed by their text without regard to case), with data and
// heights; one selected item or a selection mark on each, by the selection
// mode; the caret and the anchor, kept on their items as items come and go;
// searches by the start of a text, a whole text or the data; and the
// selection gestures of the mouse and the keyboard in each mode.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/win/windef.h"

enum class mvselectionmode { None, Single, Multiple, Extended };

struct mvlistitem {
    std::u16string text;
    uintptr_t data = 0;
    bool selected = false;
    int height = 0;
};

class mvlistboxmodel {
public:
    mvselectionmode mode = mvselectionmode::Single;

    int Count() const { return static_cast<int>(items_.size()); }
    bool Valid(intptr_t index) const { return index >= 0 && index < Count(); }
    const mvlistitem& Item(int index) const { return items_[static_cast<size_t>(index)]; }
    mvlistitem& Item(int index) { return items_[static_cast<size_t>(index)]; }
    bool IsMulti() const { return mode == mvselectionmode::Multiple || mode == mvselectionmode::Extended; }

    // The item with the focus rectangle; -1 while there is none.
    int Caret() const { return caret_; }
    void SetCaret(int index) { caret_ = Valid(index) ? index : caret_; }
    int Anchor() const { return anchor_; }
    void SetAnchor(int index) { anchor_ = Valid(index) ? index : anchor_; }

    // Inserts at the index (-1: at the end) or, sorted, after the items whose
    // text does not come later. Returns the index; -1 for an index beyond the end.
    int Insert(int index, mvlistitem item, bool sorted);
    bool Remove(int index);
    void Clear();

    // The first match after `start` round the list (start -1 searches from the first); -1 for none.
    int FindText(int start, std::u16string_view text, bool exact) const;
    int FindData(int start, uintptr_t data) const;

    bool IsSelected(int index) const;
    // The selected item of a single-selection list; -1 for none.
    int Selection() const { return selection_; }
    // Single selection: selects one item (-1 none), which becomes the caret and the anchor.
    bool Select(int index);
    // Multiple selection: marks or unmarks a range (in either order).
    bool SetRange(int first, int last, bool selected);
    // Multiple selection: the range alone is marked.
    bool SelectOnly(int first, int last);
    std::vector<int> SelectedIndexes() const;

    // The gestures; each answers whether the selection changed.
    // A mouse press on an item, with Shift or Ctrl held.
    bool Press(int index, bool shift, bool control);
    // The held mouse moved over an item.
    bool DragTo(int index);
    // A movement key took the caret to an item.
    bool MoveTo(int index, bool shift, bool control);
    // The space bar on the caret's item.
    bool ToggleCaret(bool control);

private:
    std::vector<mvlistitem> items_;
    int caret_ = -1;
    int selection_ = -1;
    int anchor_ = -1;
};
