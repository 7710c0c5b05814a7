/*
 * Keeps an ordered list of items together with three indexes into it (selection, caret and
 * anchor), and keeps them in step as items come and go and as the user clicks, drags and types.
 * Single mode holds its choice in selection_ through Select, while Multiple and Extended hold a
 * mark on each item, set by toggling, SetRange or SelectOnly. The gestures check their index
 * first, change the selection from the anchor where a range is wanted, and move the caret last.
 */
#include "platform/win/mvlistboxmodel.h"

#include <algorithm>

#include "platform/win/ctlshared.h"

int mvlistboxmodel::Insert(int index, mvlistitem item, bool sorted) {
    if (sorted) {
        // Finds the first item whose text comes later, so equal texts keep their order of arrival:
        // "b" put into "A", "B", "C" gets index 2. The items must already be in this order for the
        // search to hold.
        auto after = std::upper_bound(items_.begin(), items_.end(), item.text,
                                      [](const std::u16string& text, const mvlistitem& existing) {
                                          return mvCompareNoCase(text, existing.text) < 0;
                                      });
        index = static_cast<int>(after - items_.begin());
    }
    if (index < 0) {
        index = Count();
    }
    // An index equal to Count() appends; one beyond it is refused before anything has changed.
    if (index > Count()) {
        return -1;
    }
    items_.insert(items_.begin() + index, std::move(item));
    // Indexes at or after the new item move up with their items: a caret at 2 becomes 3 for an
    // insertion at 2 and stays for one at 3. An index of -1 stays too, as the insertion point is
    // never negative here.
    for (int* kept : {&selection_, &caret_, &anchor_}) {
        if (*kept >= index) {
            ++*kept;
        }
    }
    return index;
}

bool mvlistboxmodel::Remove(int index) {
    if (!Valid(index)) {
        return false;
    }
    items_.erase(items_.begin() + index);
    // The selection and the anchor leave with their item; the caret moves to its neighbour.
    for (int* kept : {&selection_, &anchor_}) {
        *kept = *kept == index ? -1 : *kept > index ? *kept - 1 : *kept;
    }
    // Count() has already dropped by one: taking the caret's item 2 out of three gives min(2, 1) =
    // 1, and taking the only item gives -1, no caret.
    caret_ = caret_ == index ? std::min(index, Count() - 1) : caret_ > index ? caret_ - 1 : caret_;
    return true;
}

void mvlistboxmodel::Clear() {
    items_.clear();
    caret_ = selection_ = anchor_ = -1;
}

int mvlistboxmodel::FindText(int start, std::u16string_view text, bool exact) const {
    // The start item itself is tried last: with four items and start 2 the order is 3, 0, 1, 2. An
    // empty list never enters the loop, so the remainder by Count() is not taken with zero.
    int first = Valid(start) ? start + 1 : 0;
    for (int step = 0; step < Count(); ++step) {
        int index = (first + step) % Count();
        const std::u16string& candidate = Item(index).text;
        if (exact ? mvCompareNoCase(candidate, text) == 0 : mvStartsWithNoCase(candidate, text)) {
            return index;
        }
    }
    return -1;
}

int mvlistboxmodel::FindData(int start, uintptr_t data) const {
    // Wraps round as FindText does, so a start that is the only match is found again.
    int first = Valid(start) ? start + 1 : 0;
    for (int step = 0; step < Count(); ++step) {
        int index = (first + step) % Count();
        if (Item(index).data == data) {
            return index;
        }
    }
    return -1;
}

bool mvlistboxmodel::IsSelected(int index) const {
    switch (mode) {
    case mvselectionmode::Single:
        return index == selection_;
    case mvselectionmode::None:
        return false;
    default:
        return Valid(index) && Item(index).selected;
    }
}

bool mvlistboxmodel::Select(int index) {
    // Every index outside the list means no selection; the caret and the anchor then stay where
    // they were.
    index = Valid(index) ? index : -1;
    bool changed = index != selection_;
    selection_ = index;
    if (index >= 0) {
        caret_ = anchor_ = index;
    }
    return changed;
}

bool mvlistboxmodel::SetRange(int first, int last, bool selected) {
    if (first > last) {
        std::swap(first, last);
    }
    bool changed = false;
    // The range is cut to the list, so ends outside it do no harm, and an empty list gives no
    // steps.
    for (int i = std::max(first, 0); i <= std::min(last, Count() - 1); ++i) {
        changed = changed || Item(i).selected != selected;
        Item(i).selected = selected;
    }
    return changed;
}

bool mvlistboxmodel::SelectOnly(int first, int last) {
    if (first > last) {
        std::swap(first, last);
    }
    bool changed = false;
    // Goes over the whole list, not just the range, because marks outside the range must be
    // cleared.
    for (int i = 0; i < Count(); ++i) {
        bool selected = i >= first && i <= last;
        changed = changed || Item(i).selected != selected;
        Item(i).selected = selected;
    }
    return changed;
}

std::vector<int> mvlistboxmodel::SelectedIndexes() const {
    std::vector<int> selected;
    for (int i = 0; i < Count(); ++i) {
        if (Item(i).selected) {
            selected.push_back(i);
        }
    }
    return selected;
}

bool mvlistboxmodel::Press(int index, bool shift, bool control) {
    if (!Valid(index)) {
        return false;
    }
    bool changed = false;
    switch (mode) {
    case mvselectionmode::Single:
        changed = Select(index);
        break;
    case mvselectionmode::Multiple:
        Item(index).selected = !Item(index).selected;
        changed = true;
        break;
    case mvselectionmode::Extended:
        if (shift) {
            // The anchor stays put for later Shift clicks: with anchor 2, a click on 5 marks 2 to
            // 5, and one on 1 then marks 1 to 2. Ctrl with Shift adds the range and keeps the
            // marks elsewhere.
            anchor_ = anchor_ < 0 ? index : anchor_;
            changed = control ? SetRange(anchor_, index, true) : SelectOnly(anchor_, index);
        } else if (control) {
            Item(index).selected = !Item(index).selected;
            anchor_ = index;
            changed = true;
        } else {
            anchor_ = index;
            changed = SelectOnly(index, index);
        }
        break;
    case mvselectionmode::None:
        break;
    }
    caret_ = index;
    return changed;
}

bool mvlistboxmodel::DragTo(int index) {
    if (!Valid(index) || mode == mvselectionmode::Multiple) {
        return false;
    }
    bool changed = false;
    if (mode == mvselectionmode::Single) {
        changed = Select(index);
    } else if (mode == mvselectionmode::Extended) {
        anchor_ = anchor_ < 0 ? index : anchor_;
        changed = SelectOnly(anchor_, index);
    }
    caret_ = index;
    return changed;
}

bool mvlistboxmodel::MoveTo(int index, bool shift, bool control) {
    if (!Valid(index)) {
        return false;
    }
    bool changed = false;
    if (mode == mvselectionmode::Single) {
        changed = Select(index);
    } else if (mode == mvselectionmode::Extended && shift) {
        // The caret still has its place from before the move, so without an anchor the range
        // starts there, or at the first item if there is no caret.
        anchor_ = anchor_ < 0 ? std::max(caret_, 0) : anchor_;
        changed = SelectOnly(anchor_, index);
    } else if (mode == mvselectionmode::Extended && !control) {
        anchor_ = index;
        changed = SelectOnly(index, index);
    }
    // In Multiple mode, and in Extended mode with Ctrl alone, the caret is all that moves, ready
    // for ToggleCaret to mark the item.
    caret_ = index;
    return changed;
}

bool mvlistboxmodel::ToggleCaret(bool control) {
    if (!Valid(caret_)) {
        return false;
    }
    if (mode == mvselectionmode::Multiple || (mode == mvselectionmode::Extended && control)) {
        Item(caret_).selected = !Item(caret_).selected;
    } else if (mode == mvselectionmode::Extended) {
        SelectOnly(caret_, caret_);
    } else {
        return false;
    }
    anchor_ = caret_;
    return true;
}
