/*
 * Keeps the texts of a spreadsheet grid and its headers in storage that reaches only as far as
 * there is text. Reads go through Find, which gives an empty text where none is stored. Single
 * writes go through TakeText, which checks the place and cuts cells to their column's limit; whole
 * data lines go through SetRowFields, which does not cut. Partial removals end in Trim, so the
 * last stored row is never left empty, and LastDataCell relies on that.
 */
#include "platform/win/mvspreadmodel.h"

#include <algorithm>
#include <utility>

namespace {

// The lines of a text: CR LF, LF or CR end one; a last line without an end counts.
std::vector<std::u16string_view> SplitLines(std::u16string_view text) {
    // The lines are views into the text, which must outlive them. "a\r\n\r\nb\n" gives a, an empty
    // line and b.
    std::vector<std::u16string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n') {
            continue;
        }
        lines.push_back(text.substr(start, i - start));
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            ++i;
        }
        start = i + 1;
    }
    if (start < text.size()) {
        lines.push_back(text.substr(start));
    }
    return lines;
}

} // namespace

void mvspreadmodel::SetColumns(int columns) {
    const int before = columns_;
    columns_ = std::clamp(columns, 0, MaxColumns);
    // A wider grid needs no new storage, since cells that are not stored read as empty.
    if (columns_ >= before) {
        return;
    }
    for (mvspreadrow& row : cells_) {
        row.Truncate(columns_);
    }
    columnHeaders_.Truncate(columns_);
    // Cutting columns can leave any row empty or ending in empty texts, so all of them are
    // trimmed.
    Trim(1, static_cast<int>(cells_.size()));
}

void mvspreadmodel::SetRows(int rows) {
    rows_ = std::clamp(rows, 0, MaxRows);
    if (cells_.size() > static_cast<size_t>(rows_)) {
        cells_.resize(static_cast<size_t>(rows_));
    }
    rowHeaders_.erase(rowHeaders_.upper_bound(rows_), rowHeaders_.end());
    // The range is empty, so only empty rows at the end are dropped. With texts in rows 1 and 5,
    // SetRows(3) keeps three stored rows at first, and this leaves one.
    Trim(rows_ + 1, rows_);
}

void mvspreadmodel::ReserveRows(size_t rows) {
    cells_.reserve(std::min(rows, static_cast<size_t>(MaxRows)));
}

std::u16string mvspreadmodel::Text(int col, int row) const {
    return std::u16string(Find(col, row));
}

bool mvspreadmodel::SetText(int col, int row, std::u16string_view text) {
    return TakeText(col, row, std::u16string(text));
}

bool mvspreadmodel::TakeText(int col, int row, std::u16string&& text) {
    if (!IsPlace(col, row)) {
        return false;
    }
    const int limit = MaxLength(col);
    // Column headers are exempt from the limit, as they are when a data file is read.
    if (row != Header && limit > 0 && text.size() > static_cast<size_t>(limit)) {
        text.resize(static_cast<size_t>(limit));
    }
    if (col == Header) {
        if (text.empty()) {
            rowHeaders_.erase(row);
        } else {
            rowHeaders_[row] = std::move(text);
        }
    } else if (!text.empty()) {
        RowOf(row).Set(col - 1, text);
    } else if (row == Header || static_cast<size_t>(row) <= cells_.size()) {
        RowOf(row).Clear(col - 1, col - 1);
        // For the header row the range holds no cells, but Trim shortens the column headers in any
        // case.
        Trim(row, row);
    }
    return true;
}

void mvspreadmodel::SetRowFields(int row, const std::vector<std::u16string>& fields, size_t count) {
    if (!IsPlace(1, row)) {
        return;
    }
    // Up to the last field with a text, so that the row ends in one.
    int last = static_cast<int>(std::min(count, static_cast<size_t>(columns_)));
    while (last > 0 && fields[static_cast<size_t>(last - 1)].empty()) {
        --last;
    }
    if (last > 0) {
        RowOf(row).Assign(last, [&](int i) { return std::u16string_view(fields[static_cast<size_t>(i)]); });
    }
}

void mvspreadmodel::ClearAll() {
    cells_.clear();
    columnHeaders_ = mvspreadrow();
    rowHeaders_.clear();
}

void mvspreadmodel::Clear(int col1, int row1, int col2, int row2) {
    // Holding left and top to 1 keeps both kinds of header out of the clearing.
    const int left = std::max(std::min(col1, col2), 1);
    const int right = std::max(col1, col2);
    const int top = std::max(std::min(row1, row2), 1);
    // Rows past the stored ones are empty already: with six rows stored, clearing rows 4 to 9
    // touches 4 to 6.
    const int bottom = std::min(std::max(row1, row2), static_cast<int>(cells_.size()));
    for (int row = top; row <= bottom; ++row) {
        cells_[static_cast<size_t>(row - 1)].Clear(left - 1, right - 1);
    }
    Trim(top, bottom);
}

// Places that the text does not reach keep their content, while an empty field empties its cell.
// "x\ty\r\nz" put into columns 2 to 3 of rows 3 to 4 sets x and y in row 3 and z in column 2 of
// row 4. Places outside the grid are skipped, as SetText refuses them.
void mvspreadmodel::SetBlockText(int col1, int row1, int col2, int row2, std::u16string_view text) {
    const auto [left, right] = std::minmax(col1, col2);
    const auto [top, bottom] = std::minmax(row1, row2);
    int row = top;
    for (std::u16string_view line : SplitLines(text)) {
        if (row > bottom) {
            break;
        }
        int col = left;
        size_t start = 0;
        while (col <= right) {
            const size_t tab = line.find(u'\t', start);
            SetText(col, row, line.substr(start, tab == std::u16string_view::npos ? line.npos : tab - start));
            if (tab == std::u16string_view::npos) {
                break;
            }
            start = tab + 1;
            ++col;
        }
        // Only the header row is filled by a header block.
        row = row == Header ? bottom + 1 : row + 1;
    }
}

// Even a single cell is followed by CR LF, and empty cells keep their tabs, so columns stay in
// line.
std::u16string mvspreadmodel::BlockText(int col1, int row1, int col2, int row2) const {
    const auto [left, right] = std::minmax(col1, col2);
    const auto [top, bottom] = std::minmax(row1, row2);
    std::u16string text;
    for (int row = top; row <= bottom; ++row) {
        for (int col = left; col <= right; ++col) {
            text += Find(col, row);
            text += col < right ? u"\t" : u"\r\n";
        }
    }
    return text;
}

std::pair<int, int> mvspreadmodel::LastDataCell() const {
    int col = 0;
    for (const mvspreadrow& row : cells_) {
        col = std::max(col, row.Count());
    }
    // The count of stored rows is the last row with text because no empty row is left at the end.
    return {col, static_cast<int>(cells_.size())};
}

// Texts already stored are not cut, and the column need not exist yet.
void mvspreadmodel::SetMaxLength(int col, int length) {
    maxLengths_[col] = std::max(length, 0);
}

int mvspreadmodel::MaxLength(int col) const {
    const auto limit = maxLengths_.find(col);
    return limit != maxLengths_.end() ? limit->second : 0;
}

// The corner where both are Header is no place, as the column must then be at least 1.
bool mvspreadmodel::IsPlace(int col, int row) const {
    if (row == Header) {
        return col >= 1 && col <= columns_;
    }
    if (col == Header) {
        return row >= 1 && row <= rows_;
    }
    return IsCell(col, row);
}

// Needs a row that passed IsPlace. Adding rows may move the others, so a reference from an earlier
// call must not be kept.
mvspreadrow& mvspreadmodel::RowOf(int row) {
    if (row == Header) {
        return columnHeaders_;
    }
    if (cells_.size() < static_cast<size_t>(row)) {
        cells_.resize(static_cast<size_t>(row));
    }
    return cells_[static_cast<size_t>(row - 1)];
}

// The result is a view of stored text, to be used before the model changes.
std::u16string_view mvspreadmodel::Find(int col, int row) const {
    if (col == Header) {
        const auto found = rowHeaders_.find(row);
        return found != rowHeaders_.end() ? std::u16string_view(found->second) : std::u16string_view();
    }
    if (row == Header) {
        return columnHeaders_.Text(col - 1);
    }
    if (row >= 1 && static_cast<size_t>(row) <= cells_.size()) {
        return cells_[static_cast<size_t>(row - 1)].Text(col - 1);
    }
    return {};
}

void mvspreadmodel::Trim(int firstRow, int lastRow) {
    const int last = std::min(lastRow, static_cast<int>(cells_.size()));
    for (int row = std::max(firstRow, 1); row <= last; ++row) {
        cells_[static_cast<size_t>(row - 1)].TrimEnd();
    }
    // Runs after the rows are shortened, and goes on upwards past empty rows that lay between
    // texts until now.
    while (!cells_.empty() && cells_.back().IsEmpty()) {
        cells_.pop_back();
    }
    columnHeaders_.TrimEnd();
}
