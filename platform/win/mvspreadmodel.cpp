#include "platform/win/mvspreadmodel.h"

#include <algorithm>
#include <vector>

namespace {

// The lines of a text: CR LF, LF or CR end one; a last line without an end counts.
std::vector<std::u16string_view> SplitLines(std::u16string_view text) {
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
    columns_ = std::max(columns, 0);
    std::erase_if(texts_, [this](const auto& cell) { return cell.first.second > columns_; });
}

void mvspreadmodel::SetRows(int rows) {
    rows_ = std::max(rows, 0);
    std::erase_if(texts_, [this](const auto& cell) { return cell.first.first > rows_; });
}

std::u16string mvspreadmodel::Text(int col, int row) const {
    const auto found = texts_.find({row, col});
    return found != texts_.end() ? found->second : std::u16string();
}

bool mvspreadmodel::SetText(int col, int row, std::u16string_view text) {
    if (!IsPlace(col, row)) {
        return false;
    }
    const auto limit = maxLengths_.find(col);
    if (row != Header && limit != maxLengths_.end() && limit->second > 0 &&
        text.size() > static_cast<size_t>(limit->second)) {
        text = text.substr(0, static_cast<size_t>(limit->second));
    }
    if (text.empty()) {
        texts_.erase({row, col});
    } else {
        texts_[{row, col}] = std::u16string(text);
    }
    return true;
}

void mvspreadmodel::Clear(int col1, int row1, int col2, int row2) {
    const int left = std::min(col1, col2);
    const int right = std::max(col1, col2);
    const int top = std::min(row1, row2);
    const int bottom = std::max(row1, row2);
    std::erase_if(texts_, [=](const auto& cell) {
        const auto [row, col] = cell.first;
        return row >= 1 && col >= 1 && row >= top && row <= bottom && col >= left && col <= right;
    });
}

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

std::u16string mvspreadmodel::BlockText(int col1, int row1, int col2, int row2) const {
    const auto [left, right] = std::minmax(col1, col2);
    const auto [top, bottom] = std::minmax(row1, row2);
    std::u16string text;
    for (int row = top; row <= bottom; ++row) {
        for (int col = left; col <= right; ++col) {
            text += Text(col, row);
            text += col < right ? u"\t" : u"\r\n";
        }
    }
    return text;
}

std::pair<int, int> mvspreadmodel::LastDataCell() const {
    int col = 0;
    int row = 0;
    for (const auto& [place, text] : texts_) {
        if (place.first >= 1 && place.second >= 1 && !text.empty()) {
            row = std::max(row, place.first);
            col = std::max(col, place.second);
        }
    }
    return {col, row};
}

void mvspreadmodel::SetMaxLength(int col, int length) {
    maxLengths_[col] = std::max(length, 0);
}

bool mvspreadmodel::IsPlace(int col, int row) const {
    if (row == Header) {
        return col >= 1 && col <= columns_;
    }
    if (col == Header) {
        return row >= 1 && row <= rows_;
    }
    return IsCell(col, row);
}
