// The "fpUSpread80" class: the spreadsheet grid (platform/win/spread.h)
// over its cells (mvspreadmodel). It paints the header row and column, the
// cells and the active cell, takes the mouse and the keys of a data-entry
// grid, scrolls by rows with its vertical scroll bar and the wheel, and
// answers the functions of spread.h, reading and writing its data files
// through mvspreaddatafile.
#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "platform/win/ctlshared.h"
#include "platform/win/locale.h"
#include "platform/win/mvspreaddatafile.h"
#include "platform/win/mvspreadmodel.h"
#include "platform/win/numberformat.h"
#include "platform/win/spread.h"
#include "platform/win/winclipboard.h"
#include "platform/win/winkeys.h"
#include "platform/win/winmessages.h"

namespace {

// One record per grid window, made on WM_NCCREATE. Both the message handlers and the SS functions
// work on it, so a change made by either shows in the next painting.
struct mvspreadstate : mvcontrolstate {
    mvspreadmodel model;
    // Holds only the columns given a width by SSSetColumnWidth; ColumnWidth answers
    // DefaultColumnWidth for the rest.
    std::map<int, int> widths; // device pixels by column
    // The first data row below the header, counted from 1. UpdateScrollBar keeps it in range, so
    // it must run after anything that changes the rows, the window height or this field.
    int topRow = 1;
    // True from the first character typed into the active cell until EndEdit. The text is written
    // to the model at each key, so this flag only decides whether a key replaces or appends and
    // whether Escape can undo.
    bool editing = false;
    std::u16string original; // the active cell's text when typing began
    bool dragging = false;
    std::set<int> checkColumns;    // columns of check-box cells
    mvdatafilefailure loadFailure; // why the last data file was not read
};

// A new grid.
constexpr int DefaultColumns = 2;
constexpr int DefaultRows = 100;
constexpr int DefaultColumnWidth = 64;
constexpr int CellPadding = 2;
constexpr int HeaderPadding = 8;
constexpr int WheelRows = 3;
constexpr COLORREF White = RGB(255, 255, 255);
constexpr COLORREF HeaderFace = RGB(240, 240, 240);
constexpr COLORREF GridLine = RGB(208, 208, 208);
constexpr COLORREF BlockFace = RGB(204, 232, 255);
constexpr COLORREF TextColour = RGB(0, 0, 0);
// Inside this unnamed namespace the name hides the 13-pixel CheckBoxSize of ctlshared.h; used
// outside the namespace it would be ambiguous.
constexpr int CheckBoxSize = 11;
// A check-box cell has no state but its text, so ticks are copied and cleared like any other cell.
// Text other than "1", empty text included, is drawn without a tick.
constexpr char16_t Ticked[] = u"1";
constexpr char16_t Unticked[] = u"0";

// Null for a window with no record or with another control's record. The pointer does not own the
// record: it lasts only while the window keeps it attached or a running control procedure holds
// it.
mvspreadstate* StateOf(HWND grid) {
    return mvControlState<mvspreadstate>(grid);
}

// Geometry

int RowHeight(const mvspreadstate& state) {
    return mvFontCell(mvControlFont(state)).cy + 2 * CellPadding;
}

// Measures the highest row number, so the column of row names widens when the count goes from 99
// to 100 and all cells move right with it. An empty grid is measured as if it had one row.
int HeaderWidth(HWND grid, const mvspreadstate& state) {
    HDC dc = GetDC(grid);
    int width = 0;
    {
        // The inner block ends before ReleaseDC, so the previous font is selected back while the
        // device context is still held.
        const mvscopedfont font(dc, mvControlFont(state));
        width = mvTextWidth(dc, FormatInteger(std::max(state.model.Rows(), 1))) + HeaderPadding;
    }
    ReleaseDC(grid, dc);
    return width;
}

int ColumnWidth(const mvspreadstate& state, int col) {
    const auto found = state.widths.find(col);
    return found != state.widths.end() ? found->second : DefaultColumnWidth;
}

RECT ClientRect(HWND grid) {
    RECT client;
    GetClientRect(grid, &client);
    return client;
}

// Counts whole rows below the header: a client height of 200 with rows of 17 gives 183 / 17 = 10.
// At least 1 is answered, so that paging still moves in a window too low for a row.
int VisibleRows(HWND grid, const mvspreadstate& state) {
    const int height = ClientRect(grid).bottom - RowHeight(state);
    return std::max(1, height / RowHeight(state));
}

// The cell's rectangle in client coordinates (row SS_HEADER: the header row).
RECT CellRect(HWND grid, const mvspreadstate& state, int col, int row) {
    // Columns do not scroll, so the left edge is simply the row header's width plus the widths of
    // the columns before this one.
    int left = HeaderWidth(grid, state);
    for (int c = 1; c < col; ++c) {
        left += ColumnWidth(state, c);
    }
    const int height = RowHeight(state);
    // With topRow 5, row 5 lies one height down, just below the header, and row 7 three heights
    // down. Row 4 would land on the header itself, so callers must leave out rows above topRow.
    const int top = row == SS_HEADER ? 0 : height * (1 + row - state.topRow);
    return {left, top, left + ColumnWidth(state, col), top + height};
}

// The cell under a client point, clamped into the grid.
void CellAt(HWND grid, const mvspreadstate& state, POINT point, int& col, int& row) {
    int left = HeaderWidth(grid, state);
    // Stands when the point is right of the last column. A point over the row header falls into
    // column 1, since it is already left of that column's right edge.
    col = state.model.Columns();
    for (int c = 1; c <= state.model.Columns(); ++c) {
        left += ColumnWidth(state, c);
        if (point.x < left) {
            col = c;
            break;
        }
    }
    // With topRow 5 and rows of 17, y = 40 gives 5 + 23 / 17 = 6. A captured mouse above the
    // window gives earlier rows, as y = -20 gives 5 - 2 = 3, and the clamp below holds the result
    // inside the grid.
    row = state.topRow + (point.y - RowHeight(state)) / RowHeight(state);
    row = std::clamp(row, 1, std::max(1, state.model.Rows()));
    // Without columns the loop leaves 0, which is raised to 1. The answer may thus name a cell
    // that does not exist, so callers that change the cell ask IsCell first.
    col = std::max(col, 1);
}

void UpdateScrollBar(HWND grid, mvspreadstate& state) {
    const int visible = VisibleRows(grid, state);
    // The last allowed top row fills the window to its end: 100 rows with 10 visible stop at 91.
    // When all rows fit, the upper limit becomes 1.
    state.topRow = std::clamp(state.topRow, 1, std::max(1, state.model.Rows() - visible + 1));
    // The bar counts from 0 while rows count from 1, hence the subtractions here and the addition
    // for the thumb in Scroll. The last argument lets the bar disappear when the rows fit.
    mvSetWindowScrollBar(grid, SB_VERT, std::max(state.model.Rows() - 1, 0), visible, state.topRow - 1,
                         false);
}

// Takes any row, even zero or a negative one, because UpdateScrollBar clamps it. The comparison
// comes after the clamp, so scrolling on at either end repaints nothing.
void ScrollTo(HWND grid, mvspreadstate& state, int top) {
    const int before = state.topRow;
    state.topRow = top;
    UpdateScrollBar(grid, state);
    if (state.topRow != before) {
        InvalidateRect(grid, nullptr, TRUE);
    }
}

// Scrolls no further than needed. With rows 1 to 10 visible, going to row 15 makes 15 - 10 + 1 = 6
// the top row, so the active row becomes the last whole one.
void ScrollIntoView(HWND grid, mvspreadstate& state) {
    const int row = state.model.activeRow;
    const int visible = VisibleRows(grid, state);
    if (row < state.topRow) {
        ScrollTo(grid, state, row);
    } else if (row >= state.topRow + visible) {
        ScrollTo(grid, state, row - visible + 1);
    }
}

// Painting

void PaintText(HDC dc, const std::u16string& text, RECT rect, UINT format) {
    rect.left += CellPadding;
    rect.right -= CellPadding;
    // DT_VCENTER has an effect only together with DT_SINGLELINE.
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, format | DT_VCENTER | DT_SINGLELINE);
}

// The corners may come in either order, since a drag can run up or left from the active cell; they
// are sorted here and not in the model.
bool InBlock(const mvspreadmodel& model, int col, int row) {
    if (!model.HasBlock()) {
        return false;
    }
    const auto [left, right] = std::minmax(model.blockCol1, model.blockCol2);
    const auto [top, bottom] = std::minmax(model.blockRow1, model.blockRow2);
    return col >= left && col <= right && row >= top && row <= bottom;
}

bool IsCheckCell(const mvspreadstate& state, int col) {
    return state.checkColumns.count(col) != 0;
}

// A box in the middle of the cell, with a tick when the cell holds "1".
void PaintCheckBox(HDC dc, const RECT& cell, bool ticked) {
    const int left = (cell.left + cell.right - CheckBoxSize) / 2;
    const int top = (cell.top + cell.bottom - CheckBoxSize) / 2;
    const RECT box{left, top, left + CheckBoxSize, top + CheckBoxSize};
    mvFillSolid(dc, box, White);
    mvFrameSolid(dc, box, TextColour);
    if (ticked) {
        // The tick is three upright bars, each two pixels wide: a short one, a lower one and a
        // tall one on the right. The offsets are fixed to the 11-pixel box and must be changed
        // along with CheckBoxSize.
        const RECT stroke[] = {{left + 2, top + 5, left + 4, top + 8},
                               {left + 4, top + 6, left + 6, top + 9},
                               {left + 6, top + 2, left + 8, top + 7}};
        for (const RECT& part : stroke) {
            mvFillSolid(dc, part, TextColour);
        }
    }
}

void Paint(HWND grid, mvspreadstate& state) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(grid, &paint);
    const RECT client = ClientRect(grid);
    // The whole client area is filled on every painting, because WM_ERASEBKGND leaves the
    // background untouched.
    mvFillSolid(dc, client, White);
    const mvscopedfont font(dc, mvControlFont(state));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, TextColour);
    const mvspreadmodel& model = state.model;
    // One row more than VisibleRows counts, so that a partly visible row at the bottom is painted
    // too: topRow 1 with 10 whole rows paints up to row 11, or to the last row of the grid.
    const int lastRow = std::min(model.Rows(), state.topRow + VisibleRows(grid, state));
    const int headerWidth = HeaderWidth(grid, state);
    const int height = RowHeight(state);
    mvFillSolid(dc, RECT{0, 0, client.right, height}, HeaderFace);
    for (int col = 1; col <= model.Columns(); ++col) {
        const RECT cell = CellRect(grid, state, col, SS_HEADER);
        PaintText(dc, model.Text(col, SS_HEADER), cell, DT_CENTER);
        mvFrameSolid(dc, cell, GridLine);
    }
    for (int row = state.topRow; row <= lastRow; ++row) {
        // Only the top and bottom of this rectangle are used, to line the row header up with its
        // cells.
        const RECT first = CellRect(grid, state, 1, row);
        const RECT header{0, first.top, headerWidth, first.bottom};
        mvFillSolid(dc, header, HeaderFace);
        const std::u16string rowName = model.Text(SS_HEADER, row);
        // A row without a name of its own shows its number.
        PaintText(dc, rowName.empty() ? FormatInteger(row) : rowName, header, DT_CENTER);
        mvFrameSolid(dc, header, GridLine);
        for (int col = 1; col <= model.Columns(); ++col) {
            const RECT cell = CellRect(grid, state, col, row);
            // The block colour goes under the text, which is drawn with a transparent background,
            // and the grid line goes on last so that neither covers it.
            if (InBlock(model, col, row)) {
                mvFillSolid(dc, cell, BlockFace);
            }
            if (IsCheckCell(state, col)) {
                PaintCheckBox(dc, cell, model.Text(col, row) == Ticked);
            } else {
                PaintText(dc, model.Text(col, row), cell, DT_LEFT);
            }
            mvFrameSolid(dc, cell, GridLine);
        }
    }
    // Drawn after all cells, or the grid lines of the neighbours would cover the frame. The row
    // test matters because a row scrolled out above would be placed over the header. Two nested
    // one-pixel frames make a border two pixels wide.
    if (model.IsCell(model.activeCol, model.activeRow) && model.activeRow >= state.topRow &&
        model.activeRow <= lastRow) {
        RECT active = CellRect(grid, state, model.activeCol, model.activeRow);
        mvFrameSolid(dc, active, TextColour);
        InflateRect(&active, -1, -1);
        mvFrameSolid(dc, active, TextColour);
    }
    EndPaint(grid, &paint);
}

// Editing

void Changed(HWND grid) {
    InvalidateRect(grid, nullptr, TRUE);
    // The parent may destroy the grid while it handles this, so callers make the call their last
    // step on the record. Changes made through Apply repaint without this notice; typing, ticking,
    // deleting, cutting and pasting send it.
    mvNotifyParent(grid, SSN_DATACHANGE);
}

// Keeps what was typed and gives up the way back to the old text. It has to run before the active
// cell moves or its text is replaced, or Escape would write the old text into the wrong cell or
// over the new text.
void EndEdit(mvspreadstate& state) {
    state.editing = false;
    state.original.clear();
}

// Clamping makes the arrow keys, Tab and paging stop at the edges instead of wrapping. In an empty
// grid the active cell becomes 1, 1 although there is no such cell, which is why its users check
// IsCell.
void MoveActive(HWND grid, mvspreadstate& state, int col, int row) {
    EndEdit(state);
    mvspreadmodel& model = state.model;
    model.activeCol = std::clamp(col, 1, std::max(1, model.Columns()));
    model.activeRow = std::clamp(row, 1, std::max(1, model.Rows()));
    model.ClearBlock();
    ScrollIntoView(grid, state);
    // Needed even though ScrollIntoView may repaint: it does so only when the top row moves, while
    // the active frame and the block have changed in any case.
    InvalidateRect(grid, nullptr, TRUE);
}

// Works outside the typing state, so Escape does not take a tick back. A cell with any text but
// "1" becomes ticked.
void Toggle(HWND grid, mvspreadstate& state, int col, int row) {
    state.model.SetText(col, row, state.model.Text(col, row) == Ticked ? Unticked : Ticked);
    Changed(grid);
}

// A check-box cell takes only the space bar, which toggles it.
void Type(HWND grid, mvspreadstate& state, char16_t character) {
    mvspreadmodel& model = state.model;
    if (!model.IsCell(model.activeCol, model.activeRow)) {
        return;
    }
    if (IsCheckCell(state, model.activeCol)) {
        if (character == u' ') {
            Toggle(grid, state, model.activeCol, model.activeRow);
        }
        return;
    }
    std::u16string text = model.Text(model.activeCol, model.activeRow);
    // The first key replaces the text and later ones add to it: in a cell with "AB", typing x and
    // y gives "x" and then "xy", and Escape brings "AB" back. A Backspace as the first key just
    // empties the cell.
    if (!state.editing) {
        state.editing = true;
        state.original = text;
        text.clear();
    }
    if (character == u'\b') {
        if (!text.empty()) {
            text.pop_back();
        }
    } else {
        text.push_back(character);
    }
    model.SetText(model.activeCol, model.activeRow, text);
    Changed(grid);
}

// The selected block, else the active cell.
void SelectedArea(const mvspreadmodel& model, int& col1, int& row1, int& col2, int& row2) {
    if (model.HasBlock()) {
        // Corners are passed on as they were set, so after a drag to the left col1 is greater than
        // col2.
        col1 = model.blockCol1;
        row1 = model.blockRow1;
        col2 = model.blockCol2;
        row2 = model.blockRow2;
    } else {
        col1 = col2 = model.activeCol;
        row1 = row2 = model.activeRow;
    }
}

// Takes the block's text as one global memory block, whose ownership passes to the system once
// SetClipboardData succeeds. On each failing path it is still ours and is freed here.
bool CopyToClipboard(HWND grid, const mvspreadmodel& model) {
    int col1 = 0;
    int row1 = 0;
    int col2 = 0;
    int row2 = 0;
    SelectedArea(model, col1, row1, col2, row2);
    HGLOBAL block = SSGetBlockText(grid, col1, row1, col2, row2);
    if (block == nullptr || !OpenClipboard(grid)) {
        GlobalFree(block);
        return false;
    }
    // Besides dropping the old contents, this makes the grid the clipboard's owner, which it must
    // be before it stores data.
    EmptyClipboard();
    const bool stored = SetClipboardData(CF_UNICODETEXT, block) != nullptr;
    CloseClipboard();
    if (!stored) {
        GlobalFree(block);
    }
    return stored;
}

// Every movement goes through MoveActive, which ends typing, drops the block and clamps the
// target, so the plain sums here may run past the edges.
void KeyDown(HWND grid, mvspreadstate& state, WPARAM key) {
    mvspreadmodel& model = state.model;
    const bool control = mvIsKeyDown(VK_CONTROL);
    switch (key) {
    case VK_LEFT:
        MoveActive(grid, state, model.activeCol - 1, model.activeRow);
        break;
    case VK_RIGHT:
        MoveActive(grid, state, model.activeCol + 1, model.activeRow);
        break;
    case VK_TAB:
        MoveActive(grid, state, model.activeCol + (mvIsKeyDown(VK_SHIFT) ? -1 : 1), model.activeRow);
        break;
    case VK_UP:
        MoveActive(grid, state, model.activeCol, model.activeRow - 1);
        break;
    case VK_DOWN:
    case VK_RETURN:
        MoveActive(grid, state, model.activeCol, model.activeRow + 1);
        break;
    case VK_PRIOR:
        MoveActive(grid, state, model.activeCol, model.activeRow - VisibleRows(grid, state));
        break;
    case VK_NEXT:
        MoveActive(grid, state, model.activeCol, model.activeRow + VisibleRows(grid, state));
        break;
    case VK_ESCAPE:
        // Outside typing there is nothing to restore, and WM_GETDLGCODE leaves the key to the
        // dialog then.
        if (state.editing) {
            model.SetText(model.activeCol, model.activeRow, state.original);
            EndEdit(state);
            Changed(grid);
        }
        break;
    case VK_DELETE: {
        int col1 = 0;
        int row1 = 0;
        int col2 = 0;
        int row2 = 0;
        SelectedArea(model, col1, row1, col2, row2);
        // Ends typing before the cells are cleared, so that a later Escape does not bring the old
        // text back.
        EndEdit(state);
        model.Clear(col1, row1, col2, row2);
        Changed(grid);
        break;
    }
    case 'C':
        if (control) {
            CopyToClipboard(grid, model);
        }
        break;
    case 'X':
        if (control) {
            SSClipboardCut(grid);
        }
        break;
    default:
        break;
    }
}

// The pressed cell becomes active first, since Drag uses the active cell as the fixed corner of
// the block. A check-box cell toggles at once and starts no drag; the IsCell test guards an empty
// grid, where CellAt still answers 1, 1.
void Press(HWND grid, mvspreadstate& state, LPARAM lParam) {
    SetFocus(grid);
    int col = 0;
    int row = 0;
    CellAt(grid, state, mvPointFromLParam(lParam), col, row);
    MoveActive(grid, state, col, row);
    if (IsCheckCell(state, col) && state.model.IsCell(col, row)) {
        Toggle(grid, state, col, row);
        return;
    }
    state.dragging = true;
    // With the capture the grid keeps getting moves and the button's release when the mouse leaves
    // the window.
    SetCapture(grid);
}

void Drag(HWND grid, mvspreadstate& state, LPARAM lParam) {
    int col = 0;
    int row = 0;
    CellAt(grid, state, mvPointFromLParam(lParam), col, row);
    mvspreadmodel& model = state.model;
    // Small moves inside the pressed cell make no block. Once a block exists, coming back to that
    // cell shrinks it to the one cell instead of removing it.
    if (col == model.activeCol && row == model.activeRow && !model.HasBlock()) {
        return;
    }
    model.blockCol1 = model.activeCol;
    model.blockRow1 = model.activeRow;
    model.blockCol2 = col;
    model.blockRow2 = row;
    InvalidateRect(grid, nullptr, TRUE);
}

// Paging moves by the number of whole visible rows, and ScrollTo clamps each result. Other codes,
// such as the end of scrolling, change nothing.
void Scroll(HWND grid, mvspreadstate& state, WORD code, int thumb) {
    const int visible = VisibleRows(grid, state);
    switch (code) {
    case SB_LINEUP:
        ScrollTo(grid, state, state.topRow - 1);
        break;
    case SB_LINEDOWN:
        ScrollTo(grid, state, state.topRow + 1);
        break;
    case SB_PAGEUP:
        ScrollTo(grid, state, state.topRow - visible);
        break;
    case SB_PAGEDOWN:
        ScrollTo(grid, state, state.topRow + visible);
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        ScrollTo(grid, state, thumb + 1);
        break;
    default:
        break;
    }
}

LRESULT Handle(HWND grid, mvspreadstate& state, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    // The scroll bar sees each message first, as its presses and tracking must not reach the cell
    // handling below.
    if (mvWindowScrollBarMessage(grid, message, wParam, lParam, &result)) {
        return result;
    }
    switch (message) {
    case WM_CREATE:
        // The record already exists from WM_NCCREATE; the rows are set before the scroll bar,
        // which takes its range from them.
        state.model.SetColumns(DefaultColumns);
        state.model.SetRows(DefaultRows);
        UpdateScrollBar(grid, state);
        return 0;
    case WM_PAINT:
        Paint(grid, state);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_SIZE:
        // A taller window may pull the top row back: with 100 rows at top row 91, growing from 10
        // to 20 visible rows makes it 81.
        UpdateScrollBar(grid, state);
        return 0;
    case WM_GETDLGCODE: {
        const auto* key = reinterpret_cast<const MSG*>(lParam);
        // Tab moves between cells, as in a spreadsheet; Ctrl+Tab leaves the grid.
        const bool tab = key != nullptr && key->wParam == VK_TAB && !mvIsKeyDown(VK_CONTROL);
        // Keys are claimed from the dialog one by one: Enter always, Tab without Ctrl, and Escape
        // only during typing, so that otherwise it can still close the dialog. A null lParam is a
        // general question and claims no key.
        const bool wanted = key != nullptr && key->message == WM_KEYDOWN &&
                            (key->wParam == VK_RETURN || tab || (key->wParam == VK_ESCAPE && state.editing));
        return DLGC_WANTARROWS | DLGC_WANTCHARS | (wanted ? DLGC_WANTMESSAGE : 0);
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        Press(grid, state, lParam);
        return 0;
    case WM_MOUSEMOVE:
        // The capture can be lost without a button release arriving here, which leaves dragging
        // set; asking for the capture as well keeps later moves from changing the block.
        if (state.dragging && GetCapture() == grid) {
            Drag(grid, state, lParam);
        }
        return 0;
    case WM_LBUTTONUP:
        if (state.dragging) {
            state.dragging = false;
            ReleaseCapture();
        }
        return 0;
    case WM_KEYDOWN:
        KeyDown(grid, state, wParam);
        return 0;
    case WM_CHAR:
        // Keeps out the control characters that Enter, Tab, Escape and Ctrl with a letter produce,
        // since KeyDown deals with such keys. Backspace is let through because Type edits with it.
        if ((wParam >= 0x20 && wParam != 0x7F) || wParam == u'\b') {
            Type(grid, state, static_cast<char16_t>(wParam));
        }
        return 0;
    case WM_VSCROLL:
        Scroll(grid, state, LOWORD(static_cast<DWORD>(wParam)),
               static_cast<short>(HIWORD(static_cast<DWORD>(wParam))));
        return 0;
    case WM_MOUSEWHEEL:
        // The distance is signed and only whole notches count, as the division comes first: at top
        // row 10, a delta of 120 goes to row 7 and one of -240 to row 16.
        ScrollTo(grid, state,
                 state.topRow -
                     static_cast<short>(HIWORD(static_cast<DWORD>(wParam))) / WHEEL_DELTA * WheelRows);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        if (message == WM_KILLFOCUS) {
            // Leaving the grid accepts the typed text, so Escape cannot undo it after the focus
            // returns.
            EndEdit(state);
        }
        InvalidateRect(grid, nullptr, TRUE);
        return 0;
    default:
        return DefWindowProcW(grid, message, wParam, lParam);
    }
}

// Runs a change of the cells and repaints the grid; FALSE without a grid.
template <class Change> BOOL Apply(HWND grid, Change change) {
    mvspreadstate* state = StateOf(grid);
    if (state == nullptr) {
        return FALSE;
    }
    // The scroll bar is updated after the change, which may have altered the row count or the top
    // row. Both it and the repaint also follow a change that answers false.
    const BOOL result = change(*state) ? TRUE : FALSE;
    UpdateScrollBar(grid, *state);
    InvalidateRect(grid, nullptr, TRUE);
    return result;
}

} // namespace

LRESULT mvSpreadProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return mvControlProcedure<mvspreadstate, Handle>(window, message, wParam, lParam);
}

int SSGetMaxCols(HWND grid) {
    const mvspreadstate* state = StateOf(grid);
    return state != nullptr ? state->model.Columns() : 0;
}

BOOL SSSetMaxCols(HWND grid, int columns) {
    return Apply(grid, [&](mvspreadstate& state) {
        state.model.SetColumns(columns);
        return true;
    });
}

int SSGetMaxRows(HWND grid) {
    const mvspreadstate* state = StateOf(grid);
    return state != nullptr ? state->model.Rows() : 0;
}

BOOL SSSetMaxRows(HWND grid, int rows) {
    return Apply(grid, [&](mvspreadstate& state) {
        state.model.SetRows(rows);
        return true;
    });
}

BOOL SSGetActiveCell(HWND grid, int* col, int* row) {
    const mvspreadstate* state = StateOf(grid);
    if (state == nullptr || col == nullptr || row == nullptr) {
        return FALSE;
    }
    *col = state->model.activeCol;
    *row = state->model.activeRow;
    return TRUE;
}

// Refuses a cell outside the grid instead of clamping as MoveActive does, and leaves a selected
// block as it is.
BOOL SSSetActiveCell(HWND grid, int col, int row) {
    return Apply(grid, [&](mvspreadstate& state) {
        if (!state.model.IsCell(col, row)) {
            return false;
        }
        EndEdit(state);
        state.model.activeCol = col;
        state.model.activeRow = row;
        ScrollIntoView(grid, state);
        return true;
    });
}

// Any of the four pointers may be null and is then skipped. Without a block nothing is written,
// and the corners come out in the order they were set.
BOOL SSGetSelectBlock(HWND grid, int* col1, int* row1, int* col2, int* row2) {
    const mvspreadstate* state = StateOf(grid);
    if (state == nullptr || !state->model.HasBlock()) {
        return FALSE;
    }
    const mvspreadmodel& model = state->model;
    for (auto [out, value] : {std::pair{col1, model.blockCol1}, std::pair{row1, model.blockRow1},
                              std::pair{col2, model.blockCol2}, std::pair{row2, model.blockRow2}}) {
        if (out != nullptr) {
            *out = value;
        }
    }
    return TRUE;
}

// Each corner is clamped by itself, so row 500 in a grid of 100 rows becomes 100. The active cell
// does not move.
BOOL SSSetSelectBlock(HWND grid, int col1, int row1, int col2, int row2) {
    return Apply(grid, [&](mvspreadstate& state) {
        mvspreadmodel& model = state.model;
        model.blockCol1 = std::clamp(col1, 1, std::max(1, model.Columns()));
        model.blockRow1 = std::clamp(row1, 1, std::max(1, model.Rows()));
        model.blockCol2 = std::clamp(col2, 1, std::max(1, model.Columns()));
        model.blockRow2 = std::clamp(row2, 1, std::max(1, model.Rows()));
        return true;
    });
}

BOOL SSClearRange(HWND grid, int col1, int row1, int col2, int row2) {
    return Apply(grid, [&](mvspreadstate& state) {
        EndEdit(state);
        state.model.Clear(col1, row1, col2, row2);
        return true;
    });
}

BOOL SSSetRangeText(HWND grid, int col1, int row1, int col2, int row2, LPCWSTR text, int length) {
    if (text == nullptr) {
        return FALSE;
    }
    // A negative length means the text ends at its terminator; otherwise exactly that many
    // characters are taken.
    const std::u16string_view block =
        length < 0 ? std::u16string_view(text) : std::u16string_view(text, length);
    return Apply(grid, [&](mvspreadstate& state) {
        EndEdit(state);
        state.model.SetBlockText(col1, row1, col2, row2, block);
        return true;
    });
}

// A null text stands for an empty one. The answer is the model's own, unlike in the setters that
// report success whenever there is a grid.
BOOL SSSetCellText(HWND grid, int col, int row, LPCWSTR text) {
    return Apply(grid, [&](mvspreadstate& state) {
        return state.model.SetText(col, row,
                                   text != nullptr ? std::u16string_view(text) : std::u16string_view());
    });
}

// The size includes the terminator: "Hello" with a size of 4 stores "Hel" and answers 3. A size of
// zero or less leaves the buffer untouched. The answer does not tell that text was cut off;
// SSGetCellTextLength gives the full length.
int SSGetCellText(HWND grid, int col, int row, LPWSTR buffer, int size) {
    const mvspreadstate* state = StateOf(grid);
    if (state == nullptr || buffer == nullptr || size <= 0) {
        return 0;
    }
    const std::u16string text = state->model.Text(col, row);
    const size_t copied = std::min(text.size(), static_cast<size_t>(size - 1));
    std::copy_n(text.begin(), copied, buffer);
    buffer[copied] = u'\0';
    return static_cast<int>(copied);
}

int SSGetCellTextLength(HWND grid, int col, int row) {
    const mvspreadstate* state = StateOf(grid);
    return state != nullptr ? static_cast<int>(state->model.Text(col, row).size()) : 0;
}

// The caller owns the block and must free it or hand it to the clipboard. One more character is
// copied for the terminator, so five characters take 12 bytes.
HGLOBAL SSGetBlockText(HWND grid, int col1, int row1, int col2, int row2) {
    const mvspreadstate* state = StateOf(grid);
    if (state == nullptr) {
        return nullptr;
    }
    const std::u16string text = state->model.BlockText(col1, row1, col2, row2);
    return mvGlobalCopy(text.c_str(), (text.size() + 1) * sizeof(char16_t));
}

BOOL SSDefineTextCellType(SS_CELLTYPE* type, int maxLength) {
    if (type == nullptr) {
        return FALSE;
    }
    *type = SS_CELLTYPE{};
    type->maxLength = std::max(maxLength, 0);
    return TRUE;
}

BOOL SSDefineCheckBoxCellType(SS_CELLTYPE* type) {
    if (type == nullptr) {
        return FALSE;
    }
    *type = SS_CELLTYPE{};
    type->checkBox = true;
    return TRUE;
}

BOOL SSSetCellType(HWND grid, int col, int row, const SS_CELLTYPE* type) {
    if (type == nullptr) {
        return FALSE;
    }
    // Types are kept by column: a cell's type stands for its column's.
    (void)row;
    // Setting a type without a check box on any one cell therefore turns its whole column back to
    // text cells.
    return Apply(grid, [&](mvspreadstate& state) {
        state.model.SetMaxLength(col, type->maxLength);
        if (type->checkBox) {
            state.checkColumns.insert(col);
        } else {
            state.checkColumns.erase(col);
        }
        return true;
    });
}

BOOL SSSetColumnWidth(HWND grid, int col, int width) {
    return Apply(grid, [&](mvspreadstate& state) {
        // A negative width is stored as 0, which leaves the column no room while it keeps its
        // number.
        state.widths[col] = std::max(width, 0);
        return true;
    });
}

BOOL SSGetLastValidCell(HWND grid, int* col, int* row) {
    const mvspreadstate* state = StateOf(grid);
    if (state == nullptr || col == nullptr || row == nullptr) {
        return FALSE;
    }
    std::tie(*col, *row) = state->model.LastDataCell();
    return TRUE;
}

// Values are written row by row, whatever the order of the corners: columns 1 to 2 and rows 1 to 3
// fill six numbers, starting with both columns of row 1. The caller's array must have room for
// them all.
BOOL SSGetArray(HWND grid, double* values, int col1, int row1, int col2, int row2, int valueType) {
    const mvspreadstate* state = StateOf(grid);
    if (state == nullptr || values == nullptr || valueType != SS_VALUE_DOUBLE) {
        return FALSE;
    }
    const std::u16string separator = GetUserDecimalSeparator();
    for (int row = std::min(row1, row2); row <= std::max(row1, row2); ++row) {
        for (int col = std::min(col1, col2); col <= std::max(col1, col2); ++col) {
            // Starts at 0 for each cell, so that no cell hands on the number of the one before it.
            double value = 0.0;
            ScanDouble(state->model.Text(col, row), separator, value);
            *values++ = value;
        }
    }
    return TRUE;
}

BOOL SSClipboardCopy(HWND grid) {
    const mvspreadstate* state = StateOf(grid);
    return state != nullptr && CopyToClipboard(grid, state->model) ? TRUE : FALSE;
}

// The cells are cleared only after the copy has been stored, so a busy clipboard loses no data.
BOOL SSClipboardCut(HWND grid) {
    mvspreadstate* state = StateOf(grid);
    if (state == nullptr || !CopyToClipboard(grid, state->model)) {
        return FALSE;
    }
    int col1 = 0;
    int row1 = 0;
    int col2 = 0;
    int row2 = 0;
    SelectedArea(state->model, col1, row1, col2, row2);
    EndEdit(*state);
    state->model.Clear(col1, row1, col2, row2);
    Changed(grid);
    return TRUE;
}

BOOL SSClipboardPaste(HWND grid) {
    mvspreadstate* state = StateOf(grid);
    if (state == nullptr || !OpenClipboard(grid)) {
        return FALSE;
    }
    std::u16string text;
    if (auto data = static_cast<HGLOBAL>(GetClipboardData(CF_UNICODETEXT))) {
        if (const auto* characters = static_cast<const char16_t*>(GlobalLock(data))) {
            // Copied while the clipboard is still open, since the data belongs to it and not to
            // the grid. The copy ends at the first terminator.
            text = characters;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    if (text.empty()) {
        return FALSE;
    }
    mvspreadmodel& model = state->model;
    EndEdit(*state);
    // The area runs from the active cell to the last column and row, whatever block is selected.
    model.SetBlockText(model.activeCol, model.activeRow, model.Columns(), model.Rows(), text);
    UpdateScrollBar(grid, *state);
    Changed(grid);
    return TRUE;
}

BOOL SSLoadTextFile(HWND grid, LPCWSTR fileName, LPCWSTR /*cellDelimiter*/, LPCWSTR columnDelimiter,
                    LPCWSTR /*rowDelimiter*/, long options, LPCWSTR /*logFile*/) {
    if (fileName == nullptr) {
        return FALSE;
    }
    return Apply(grid, [&](mvspreadstate& state) {
        EndEdit(state);
        if (!LoadDataFile(fileName, columnDelimiter != nullptr ? columnDelimiter : u"",
                          (options & SS_LOADTEXT_COLHEADERS) != 0, state.model, &state.loadFailure)) {
            return false;
        }
        // Reached only after a successful load, so a failed one leaves the active cell, the block
        // and the top row alone. Apply then fits the scroll bar to the new rows.
        state.model.activeCol = 1;
        state.model.activeRow = 1;
        state.model.ClearBlock();
        state.topRow = 1;
        return true;
    });
}

mvdatafilefailure SSGetLoadTextFileFailure(HWND grid) {
    const mvspreadstate* state = StateOf(grid);
    return state != nullptr ? state->loadFailure : mvdatafilefailure{};
}

BOOL SSExportToTextFile(HWND grid, LPCWSTR fileName, LPCWSTR /*cellDelimiter*/, LPCWSTR columnDelimiter,
                        LPCWSTR /*rowDelimiter*/, long options, LPCWSTR /*logFile*/) {
    const mvspreadstate* state = StateOf(grid);
    if (state == nullptr || fileName == nullptr) {
        return FALSE;
    }
    return SaveDataFile(fileName, state->model, columnDelimiter != nullptr ? columnDelimiter : u"",
                        (options & SS_EXPORTTEXT_COLHEADERS) != 0)
               ? TRUE
               : FALSE;
}

BOOL SSSaveTabFile(HWND grid, LPCWSTR fileName) {
    // The tab and the header option are what shape the file; the row delimiter is a parameter that
    // SSExportToTextFile does not use.
    return SSExportToTextFile(grid, fileName, u"", u"\t", u"\r\n", SS_EXPORTTEXT_COLHEADERS, nullptr);
}
