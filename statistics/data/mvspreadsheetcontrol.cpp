/*
 * Menu commands, keys and the dialog transfer come together here in a few shared operations on the
 * grid. Paste, reached from the menu, Ctrl+V and Shift+Insert, first grows the grid from the
 * active cell, then lets the control paste by itself or splits off a header line. The flags in
 * options_ decide how the grid may grow, which header edits the menu has and whether headers are
 * pasted. Enter is watched on key-down and key-up, and enterHandled_ carries the result of the
 * first to the second. Cells count from 1, and SS_HEADER as a row or column addresses the headers.
 */
#include "statistics/data/mvspreadsheetcontrol.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/mvequationstring.h"
#include "core/mvstring.h"
#include "platform/owl/TCommandEnabler.h"
#include "platform/owl/TDispatch.h"
#include "platform/owl/TPopupMenu.h"
#include "platform/win/locale.h"
#include "platform/win/numberformat.h"
#include "platform/win/winclipboard.h"
#include "platform/win/winkeys.h"
#include "platform/win/winuser.h"
#include "ui/mvcontextmenu.h"
#include "ui/mventersingleparameterdialog.h"

namespace {

// The end of the first line (at its CR LF, LF or CR) and where the next
// line starts.
std::pair<size_t, size_t> FirstLineEnd(std::u16string_view text) {
    const size_t end = text.find_first_of(u"\r\n");
    if (end == std::u16string_view::npos) {
        return {text.size(), text.size()};
    }
    // A CR directly before an LF is one line end of two characters: "a\r\nb" gives {1, 3}, while
    // "a\nb" gives {1, 2}.
    const bool crlf = text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n';
    return {end, end + (crlf ? 2 : 1)};
}

// The lines of a text: each CR LF, lone LF or lone CR ends one, and a last
// line without an end counts too.
int CountLines(std::u16string_view text) {
    int lines = 0;
    while (!text.empty()) {
        // The next line's start lies at least one character on while text remains, so the loop
        // ends. "a\r\n\r\nb" loses 3, 2 and 1 characters and counts 3 lines, the empty one
        // included.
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

// A header line has a field that holds a letter and is no number ("1e5"
// is a number).
bool IsHeaderLine(std::u16string_view line) {
    const std::u16string separator = GetUserDecimalSeparator();
    while (true) {
        const size_t tab = line.find(u'\t');
        const std::u16string_view field = line.substr(0, tab);
        double value = 0.0;
        // The letter test comes first, so an empty field or one of digits is passed over without
        // scanning. In "12\tHeight" the first field has no letter and the second makes the line a
        // header.
        if (std::any_of(field.begin(), field.end(), IsLetter) && !ScanDouble(field, separator, value)) {
            return true;
        }
        if (tab == std::u16string_view::npos) {
            return false;
        }
        line.remove_prefix(tab + 1);
    }
}

bool IsHeld(int key) {
    // GetKeyState sets the high bit of its SHORT while the key is down, which makes the value
    // negative.
    return GetKeyState(key) < 0;
}

// The right-button menu's entries: the clipboard's, the header edits the
// option flags ask for, and Select All, in groups.
using mvmenuitem = mvcontextmenu::mvitem;
constexpr mvmenuitem ClipboardEntries[] = {
    {mvspreadsheetcontrol::CM_CUT, u"Cu&t"},
    {mvspreadsheetcontrol::CM_COPY, u"&Copy"},
    {mvspreadsheetcontrol::CM_PASTE, u"&Paste"},
    {mvspreadsheetcontrol::CM_DELETE, u"&Delete"},
};
// Pairs the option bit that asks for an entry with the entry itself; the order here is the order
// in the menu.
constexpr std::pair<int32_t, mvmenuitem> HeaderEntries[] = {
    {mvspreadsheetcontrol::EDIT_COLUMN_HEADER,
     {mvspreadsheetcontrol::CM_EDIT_COLUMN_HEADER, u"&Edit Column Header..."}},
    {mvspreadsheetcontrol::EDIT_ROW_HEADER,
     {mvspreadsheetcontrol::CM_EDIT_ROW_HEADER, u"Edit Row &Header..."}},
};
constexpr mvmenuitem SelectAllEntries[] = {mvcontextmenu::Separator,
                                           {mvspreadsheetcontrol::CM_SELECT_ALL, u"Select &All"}};

// Strings of the header edit.
constexpr int EditHeaderCaptionId = 16062;
constexpr int HeaderLabelId = 16204;

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(mvspreadsheetcontrol, TSpread)
    EV_WM_KEYDOWN,
    EV_WM_KEYUP,
    EV_WM_CONTEXTMENU,
    EV_COMMAND(mvspreadsheetcontrol::CM_CUT, CmCut),
    EV_COMMAND(mvspreadsheetcontrol::CM_COPY, CmCopy),
    EV_COMMAND(mvspreadsheetcontrol::CM_PASTE, CmPaste),
    EV_COMMAND(mvspreadsheetcontrol::CM_DELETE, CmDelete),
    EV_COMMAND(mvspreadsheetcontrol::CM_SELECT_ALL, CmSelectAll),
    EV_COMMAND(mvspreadsheetcontrol::CM_EDIT_COLUMN_HEADER, CmEditColumnHeader),
    EV_COMMAND(mvspreadsheetcontrol::CM_EDIT_ROW_HEADER, CmEditRowHeader),
    EV_COMMAND_ENABLE(mvspreadsheetcontrol::CM_CUT, CeBlockSelected),
    EV_COMMAND_ENABLE(mvspreadsheetcontrol::CM_COPY, CeBlockSelected),
    EV_COMMAND_ENABLE(mvspreadsheetcontrol::CM_DELETE, CeBlockSelected),
    EV_COMMAND_ENABLE(mvspreadsheetcontrol::CM_PASTE, CePaste),
END_RESPONSE_TABLE;
// clang-format on

mvspreadsheetcontrol::mvspreadsheetcontrol(TWindow* parent, int id, LPCWSTR title, int x, int y, int width,
                                           int height, TModule* module)
    : TSpread(parent, id, title, x, y, width, height, module) {
    // Builds the menu with no flags set, so that GetContextMenu has a menu to return before
    // SetMenuOptions is called.
    RebuildContextMenu();
}

// Defined here, where TPopupMenu is a complete type, because the header only declares it and the
// unique_ptr must be able to delete it.
mvspreadsheetcontrol::~mvspreadsheetcontrol() = default;

void mvspreadsheetcontrol::SetMenuOptions(int32_t flags) {
    options_ = flags;
    RebuildContextMenu();
}

void mvspreadsheetcontrol::RebuildContextMenu() {
    contextMenu_ = std::make_unique<TPopupMenu>();
    std::vector<mvmenuitem> entries(std::begin(ClipboardEntries), std::end(ClipboardEntries));
    for (const auto& [bit, entry] : HeaderEntries) {
        if ((options_ & bit) != 0) {
            // The size still equals the clipboard group's only before the first header entry is
            // added, so the separator goes in once, and not at all when neither header flag is
            // set.
            if (entries.size() == std::size(ClipboardEntries)) {
                entries.push_back(mvcontextmenu::Separator);
            }
            entries.push_back(entry);
        }
    }
    entries.insert(entries.end(), std::begin(SelectAllEntries), std::end(SelectAllEntries));
    mvcontextmenu::Append(*contextMenu_, entries);
}

bool mvspreadsheetcontrol::IsCommandEnabled(int command) const {
    switch (command) {
    case CM_CUT:
    case CM_COPY:
    case CM_DELETE:
        return SSGetSelectBlock(GetHandle(), nullptr, nullptr, nullptr, nullptr) != FALSE;
    case CM_PASTE:
        return mvGetClipboardText(GetHandle()).has_value();
    default:
        return true;
    }
}

bool mvspreadsheetcontrol::Paste() {
    const std::optional<std::u16string> text = mvGetClipboardText(GetHandle());
    if (!text.has_value() || text->empty()) {
        return false;
    }
    // The grid grows before anything is pasted, so that the cells the text is to fill exist by
    // then.
    GrowToFitPastedText(*text);
    int col1 = 0;
    int row1 = 0;
    const bool block = SSGetSelectBlock(GetHandle(), &col1, &row1, nullptr, nullptr) != FALSE;
    // A block that starts above row 1, as the one Select All asks for does, takes the text as
    // plain cells, and so does text that begins with a CR.
    if ((options_ & PASTE_HEADERS) != 0 && (!block || row1 >= 1) && text->front() != u'\r' &&
        IsHeaderLine(std::u16string_view(*text).substr(0, FirstLineEnd(*text).first))) {
        PasteWithHeaders(*text);
        return true;
    }
    // The control reads the clipboard itself here; the text fetched above serves only the growth
    // and the header test.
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
        // The active column takes the first field, hence the minus 1: four fields pasted at column
        // 3 need 3 - 1 + 4 = 6 columns. The number of fields is taken from the first line alone,
        // so longer lines further down add no columns.
        if (GetMaxCols() < col - 1 + fields) {
            SetMaxCols(col - 1 + fields);
        }
    }
    if ((options_ & GROW_ROWS) != 0) {
        const int lines = CountLines(text);
        // Rows follow the same sum: three lines pasted at row 5 need 5 - 1 + 3 = 7 rows.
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
        // Without a block the active cell becomes a range of one cell, so a single ClearRange call
        // serves both cases.
        col2 = col1;
        row2 = row1;
    }
    ClearRange(col1, row1, col2, row2);
}

void mvspreadsheetcontrol::EditHeader(int command) {
    int col = 0;
    int row = 0;
    if (!GetActiveCell(&col, &row)) {
        return;
    }
    // Replacing one coordinate of the active cell by SS_HEADER turns it into the address of its
    // column's or row's header, which is then both read and written.
    if (command == CM_EDIT_COLUMN_HEADER) {
        row = SS_HEADER;
    } else {
        col = SS_HEADER;
    }
    // The dialog edits this string through a pointer, so it is declared first and outlives the
    // dialog. The cell is written only after OK.
    mvequationstring edited{mvstring(GetCellString(col, row))};
    mventersingleparameterdialog dialog(this, &edited);
    dialog.flags = mventersingleparameterdialog::PLAIN_TEXT;
    dialog.SetCaption(mvstring::LoadLanguageText(EditHeaderCaptionId).GetText());
    dialog.SetLabels(mvstring::LoadLanguageText(HeaderLabelId), mvstring());
    if (dialog.Execute() == IDOK) {
        SetCellText(col, row, edited.GetText());
    }
}

UINT mvspreadsheetcontrol::Transfer(void* buffer, TTransferDirection direction) {
    auto* text = static_cast<mvstring*>(buffer);
    if (text != nullptr && direction == tdGetData) {
        HGLOBAL block = SSGetBlockText(GetHandle(), 1, 1, GetMaxCols(), GetMaxRows());
        // The text is copied while the block is locked; the block is this function's to free
        // afterwards. If the lock fails, the caller's string keeps its old value.
        if (const auto* characters = static_cast<const char16_t*>(GlobalLock(block))) {
            *text = mvstring(characters);
            GlobalUnlock(block);
        }
        GlobalFree(block);
    } else if (text != nullptr && direction == tdSetData) {
        GrowToFitPastedText(text->View());
        SetRangeText(1, 1, GetMaxCols(), GetMaxRows(), text->GetText(), text->GetLength());
    }
    // The size is returned for any direction and also without a buffer, which is how a caller can
    // ask how much room the control's data takes.
    return sizeof(mvstring);
}

// Commands

void mvspreadsheetcontrol::EvContextMenu(HWND, int x, int y) {
    RebuildContextMenu();
    mvcontextmenu::Track(*contextMenu_, *this, x, y);
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
}

void mvspreadsheetcontrol::CmCut() {
    SSClipboardCut(GetHandle());
}

void mvspreadsheetcontrol::CmCopy() {
    SSClipboardCopy(GetHandle());
}

void mvspreadsheetcontrol::CmPaste() {
    Paste();
}

void mvspreadsheetcontrol::CmDelete() {
    DeleteSelection();
}

void mvspreadsheetcontrol::CmSelectAll() {
    SetFocus();
    // Starting at row 0 takes in the column headers above the first row, while starting at column
    // 1 leaves the row headers out.
    SSSetSelectBlock(GetHandle(), 1, 0, GetMaxCols(), GetMaxRows());
}

void mvspreadsheetcontrol::CeBlockSelected(TCommandEnabler& enabler) {
    // One enabler serves Cut, Copy and Delete, because IsCommandEnabled gives the three the same
    // answer.
    enabler.Enable(IsCommandEnabled(CM_CUT));
}

void mvspreadsheetcontrol::CePaste(TCommandEnabler& enabler) {
    enabler.Enable(IsCommandEnabled(CM_PASTE));
}

// Keys

void mvspreadsheetcontrol::EvKeyDown(UINT key, UINT repeatCount, UINT flags) {
    switch (key) {
    case VK_RETURN:
        // The grid grows before the base class sees the key, so that there is a new cell to move
        // to. In the last column GROW_COLUMNS wins, so Enter adds a row only when that flag is
        // clear.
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
        // Insert ends here with or without Shift, so the base class does not see its key-down.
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
    case 'A':
        if (IsHeld(VK_CONTROL)) {
            // Posted rather than called, so the selection is made after this key message has been
            // handled, by way of the response table and CmSelectAll.
            PostMessage(WM_COMMAND, CM_SELECT_ALL, 0);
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
    // Cleared at each release of Enter, after the test above, so that the next press starts
    // afresh.
    if (key == VK_RETURN) {
        enterHandled_ = 0;
    }
    TSpread::EvKeyUp(key, repeatCount, flags);
}

// Helpers

bool mvspreadsheetcontrol::InLastColumn() const {
    int col = 0;
    int row = 0;
    // Without an active cell the answer is false, so the key handlers do not grow the grid.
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
    // The header names start at the active column, like the cells below them. The copy made above
    // gives the text its own terminating null, which a piece of a view lacks.
    SetRangeText(col, SS_HEADER, GetMaxCols(), SS_HEADER, first.c_str(), static_cast<int>(first.size()));
    // Text that is only a header line leaves the cells untouched.
    if (next < text.size()) {
        const std::u16string rest(text.substr(next));
        SetRangeText(col, row, GetMaxCols(), GetMaxRows(), rest.c_str(), static_cast<int>(rest.size()));
    }
}
