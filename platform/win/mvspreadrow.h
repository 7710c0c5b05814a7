// mvspreadrow: the texts of one row of the spreadsheet grid's model, kept
// in one string so that a row costs one allocation however many cells it
// holds (a data file of 100,000 rows is read without an allocation a
// cell): first where each text ends (two units each, counted from the
// start of the texts), then the texts one after another. Cells past the
// last one stored read as empty.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

class mvspreadrow {
public:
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
    // The row holding texts(0) .. texts(count - 1), each a std::u16string_view.
    template <class Texts> void Assign(int count, Texts texts) { Rebuild(count, texts); }

private:
    static constexpr int UnitsPerEnd = 2;
    static constexpr int UnitBits = 16;

    uint32_t End(int index) const {
        return static_cast<uint32_t>(units_[UnitsPerEnd * index]) |
               static_cast<uint32_t>(units_[UnitsPerEnd * index + 1]) << UnitBits;
    }
    // Makes the row anew from count cells, cell(i) giving each text; the
    // texts may lie in the row itself.
    template <class Cell> void Rebuild(int count, Cell cell);

    std::u16string units_;
    int32_t count_ = 0;
};

template <class Cell> void mvspreadrow::Rebuild(int count, Cell cell) {
    size_t textUnits = 0;
    for (int i = 0; i < count; ++i) {
        textUnits += std::u16string_view(cell(i)).size();
    }
    std::u16string units;
    units.reserve(static_cast<size_t>(UnitsPerEnd * count) + textUnits);
    units.resize(static_cast<size_t>(UnitsPerEnd * count));
    uint32_t end = 0;
    for (int i = 0; i < count; ++i) {
        const std::u16string_view text = cell(i);
        units.append(text);
        end += static_cast<uint32_t>(text.size());
        units[static_cast<size_t>(UnitsPerEnd * i)] = static_cast<char16_t>(end & 0xFFFF);
        units[static_cast<size_t>(UnitsPerEnd * i + 1)] = static_cast<char16_t>(end >> UnitBits);
    }
    units_ = std::move(units);
    count_ = count;
}
