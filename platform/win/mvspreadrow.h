// mvspreadrow: the texts of one row of the spreadsheet grid's model, kept
// in one run of units so that a row costs at most one allocation however
// many cells it holds: first where each text ends (two units each, counted
// from the start of the texts), then the texts one after another. A row
// read from a data file lies in a block of the model's that holds all the
// file's rows (no allocation a row); a row that is changed takes a copy of
// its own. Cells past the last one stored read as empty.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string_view>

class mvspreadrow {
public:
    mvspreadrow() = default;
    // A copy shares a block's units (the model that holds both rows keeps
    // the block) and copies units of its own.
    mvspreadrow(const mvspreadrow& other);
    mvspreadrow& operator=(const mvspreadrow& other);
    mvspreadrow(mvspreadrow&&) noexcept = default;
    mvspreadrow& operator=(mvspreadrow&&) noexcept = default;
    ~mvspreadrow() = default;

    // The cells stored, empty ones before the last included.
    int Count() const { return count_; }
    bool IsEmpty() const { return count_ == 0; }
    // The cell's text (index from 0); empty past the last cell.
    std::u16string_view Text(int index) const;
    // Stores the cell's text, with empty cells before it where the row
    // was shorter.
    void Set(int index, std::u16string_view text);
    // Empties the cells first..last (from 0) that the row holds.
    void Clear(int first, int last);
    // Keeps at most the first count cells.
    void Truncate(int count);
    // Drops the empty cells at the end.
    void TrimEnd();

    // The units a row of count texts takes, texts(i) giving each.
    template <class Texts> static size_t UnitsFor(int count, Texts texts);
    // The row holding texts(0) .. texts(count - 1), in units of its own.
    template <class Texts> void Assign(int count, Texts texts);
    // The same, laid out at the given place of a block (room for UnitsFor
    // units) that outlives the row.
    template <class Texts> void PlaceIn(char16_t* place, int count, Texts texts);

private:
    static constexpr int UnitsPerEnd = 2;
    static constexpr int UnitBits = 16;

    uint32_t End(int index) const {
        return static_cast<uint32_t>(units_[UnitsPerEnd * index]) |
               static_cast<uint32_t>(units_[UnitsPerEnd * index + 1]) << UnitBits;
    }
    size_t Size() const {
        return count_ == 0 ? 0 : static_cast<size_t>(UnitsPerEnd * count_) + End(count_ - 1);
    }
    template <class Texts> static void LayOut(char16_t* place, int count, Texts texts);

    const char16_t* units_ = nullptr;
    // The units when they are the row's own.
    std::unique_ptr<char16_t[]> own_;
    int32_t count_ = 0;
};

template <class Texts> size_t mvspreadrow::UnitsFor(int count, Texts texts) {
    size_t units = static_cast<size_t>(UnitsPerEnd * count);
    for (int i = 0; i < count; ++i) {
        units += std::u16string_view(texts(i)).size();
    }
    return units;
}

template <class Texts> void mvspreadrow::LayOut(char16_t* place, int count, Texts texts) {
    char16_t* text = place + static_cast<size_t>(UnitsPerEnd * count);
    uint32_t end = 0;
    for (int i = 0; i < count; ++i) {
        const std::u16string_view cell = texts(i);
        text = std::copy(cell.begin(), cell.end(), text);
        end += static_cast<uint32_t>(cell.size());
        place[UnitsPerEnd * i] = static_cast<char16_t>(end & 0xFFFF);
        place[UnitsPerEnd * i + 1] = static_cast<char16_t>(end >> UnitBits);
    }
}

// The texts may lie in the row itself: the new units are laid out before
// the old ones go.
template <class Texts> void mvspreadrow::Assign(int count, Texts texts) {
    const size_t units = UnitsFor(count, texts);
    std::unique_ptr<char16_t[]> made(units > 0 ? new char16_t[units] : nullptr);
    LayOut(made.get(), count, texts);
    own_ = std::move(made);
    units_ = own_.get();
    count_ = count;
}

template <class Texts> void mvspreadrow::PlaceIn(char16_t* place, int count, Texts texts) {
    LayOut(place, count, texts);
    own_.reset();
    units_ = place;
    count_ = count;
}
