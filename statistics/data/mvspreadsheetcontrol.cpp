#include "statistics/data/mvspreadsheetcontrol.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "platform/owl/TDispatch.h"
#include "platform/win/winclipboard.h"
#include "platform/win/winkeys.h"
#include "platform/win/winuser.h"

namespace {

// The end of the first line (at its CR LF, LF or CR) and where the next
// line starts.
std::pair<size_t, size_t> FirstLineEnd(std::u16string_view text) {
    const size_t end = text.find_first_of(u"\r\n");
    if (end == std::u16string_view::npos) {
        return {text.size(), text.size()};
    }
    const bool crlf = text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n';
    return {end, end + (crlf ? 2 : 1)};
}

// The lines of a text: each CR LF, lone LF or lone CR ends one, and a last
// line without an end counts too.
int CountLines(std::u16string_view text) {
    int lines = 0;
    while (!text.empty()) {
        text.remove_prefix(FirstLineEnd(text).second);
        ++lines;
    }
    return lines;
}

// Letters of the scripts a header is written in: the Latin letters and
// everything from Latin-1's letters on, except its two operators.
bool IsLetter(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
           (c >= 0x00C0 && c != 0x00D7 && c != 0x00F7);
}

bool IsHeld(int key) {
    return GetKeyState(key) < 0;
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(mvspreadsheetcontrol, TSpread)
    EV_WM_KEYDOWN,
    EV_WM_KEYUP,
END_RESPONSE_TABLE;
// clang-format on

mvspreadsheetcontrol::mvspreadsheetcontrol(TWindow* parent, int id, LPCWSTR title, int x, int y, int width,
                                           int height, TModule* module)
    : TSpread(parent, id, title, x, y, width, height, module) {}

bool mvspreadsheetcontrol::Paste() {
    const std::optional<std::u16string> text = mvGetClipboardText(GetHandle());
    if (!text.has_value() || text->empty()) {
        return false;
    }
    GrowToFitPastedText(*text);
    int col1 = 0;
    int row1 = 0;
    const bool block = SSGetSelectBlock(GetHandle(), &col1, &row1, nullptr, nullptr) != FALSE;
    if ((options_ & PASTE_HEADERS) != 0 && (!block || row1 >= 1) && text->front() != u'\r') {
        const std::u16string_view first(text->data(), FirstLineEnd(*text).first);
        for (char16_t c : first) {
            if (IsLetter(c)) {
                PasteWithHeaders(*text);
                return true;
            }
        }
    }
    return SSClipboardPaste(GetHandle()) != FALSE;
}

void mvspreadsheetcontrol::GrowToFitPastedText(std::u16string_view text) {
    int col = 0;
    int row = 0;
    if (!GetActiveCell(&col, &row)) {
        return;
    }
    if ((options_ & GROW_COLUMNS) != 0) {
        const std::u16string_view first = text.substr(0, FirstLineEnd(text).first);
        const int fields = static_cast<int>(std::count(first.begin(), first.end(), u'\t')) + 1;
        if (GetMaxCols() < col - 1 + fields) {
            SetMaxCols(col - 1 + fields);
        }
    }
    if ((options_ & GROW_ROWS) != 0) {
        const int lines = CountLines(text);
        if (GetMaxRows() < row - 1 + lines) {
            SetMaxRows(row - 1 + lines);
        }
    }
}

void mvspreadsheetcontrol::DeleteSelection() {
    int col1 = 0;
    int row1 = 0;
    int col2 = 0;
    int row2 = 0;
    if (SSGetSelectBlock(GetHandle(), &col1, &row1, &col2, &row2) == FALSE) {
        GetActiveCell(&col1, &row1);
        col2 = col1;
        row2 = row1;
    }
    ClearRange(col1, row1, col2, row2);
}

// Keys

void mvspreadsheetcontrol::EvKeyDown(UINT key, UINT repeatCount, UINT flags) {
    switch (key) {
    case VK_RETURN:
        if ((options_ & GROW_COLUMNS) != 0 && InLastColumn()) {
            SetMaxCols(GetMaxCols() + 1);
            enterHandled_ = 1;
        } else if ((options_ & GROW_ROWS) != 0 && InLastRow() && InLastColumn()) {
            SetMaxRows(GetMaxRows() + 1);
            enterHandled_ = 1;
        }
        break;
    case VK_RIGHT:
        if ((options_ & GROW_COLUMNS) != 0 && InLastColumn()) {
            SetMaxCols(GetMaxCols() + 1);
        }
        break;
    case VK_DOWN:
        if ((options_ & GROW_ROWS) != 0 && InLastRow()) {
            SetMaxRows(GetMaxRows() + 1);
        }
        break;
    case VK_INSERT:
        if (IsHeld(VK_SHIFT)) {
            Paste();
        }
        return;
    case VK_DELETE:
        DeleteSelection();
        return;
    case 'V':
        if (IsHeld(VK_CONTROL)) {
            Paste();
            return;
        }
        break;
    default:
        break;
    }
    TSpread::EvKeyDown(key, repeatCount, flags);
}

// An Enter whose key-down did not grow the grid grows it here and moves on.
void mvspreadsheetcontrol::EvKeyUp(UINT key, UINT repeatCount, UINT flags) {
    if (key == VK_RETURN && enterHandled_ == 0) {
        int col = 0;
        int row = 0;
        GetActiveCell(&col, &row);
        if ((options_ & GROW_COLUMNS) != 0 && InLastColumn()) {
            SetMaxCols(GetMaxCols() + 1);
            SetActiveCell(col + 1, row);
        } else if ((options_ & GROW_ROWS) != 0 && InLastRow() && InLastColumn()) {
            SetMaxRows(GetMaxRows() + 1);
            SetActiveCell(col, row + 1);
        }
    }
    if (key == VK_RETURN) {
        enterHandled_ = 0;
    }
    TSpread::EvKeyUp(key, repeatCount, flags);
}

// Helpers

bool mvspreadsheetcontrol::InLastColumn() const {
    int col = 0;
    int row = 0;
    return GetActiveCell(&col, &row) && col >= GetMaxCols();
}

bool mvspreadsheetcontrol::InLastRow() const {
    int col = 0;
    int row = 0;
    return GetActiveCell(&col, &row) && row >= GetMaxRows();
}

void mvspreadsheetcontrol::PasteWithHeaders(std::u16string_view text) {
    int col = 0;
    int row = 0;
    GetActiveCell(&col, &row);
    const auto [end, next] = FirstLineEnd(text);
    const std::u16string first(text.substr(0, end));
    SetRangeText(col, SS_HEADER, GetMaxCols(), SS_HEADER, first.c_str(), static_cast<int>(first.size()));
    if (next < text.size()) {
        const std::u16string rest(text.substr(next));
        SetRangeText(col, row, GetMaxCols(), GetMaxRows(), rest.c_str(), static_cast<int>(rest.size()));
    }
}
