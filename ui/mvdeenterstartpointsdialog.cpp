/*
 * Lets the user edit a list of points as rows of a spreadsheet. startPointsText carries the text
 * both ways: SetupWindow loads it into the spreadsheet, and CloseWindow overwrites it from there
 * on IDOK alone, so it must be set before Execute and read after. The three fill buttons arrive in
 * DialogFunction, which has a new text built and hands it to FillGrid, so a fill replaces the
 * points already there instead of adding to them.
 */
#include "ui/mvdeenterstartpointsdialog.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/mvstringlocale.h"
#include "expressions/mvequationeditcontrol.h"
#include "expressions/mvevaluator.h"
#include "platform/owl/TUpDown.h"
#include "platform/win/commctrl.h"
#include "platform/win/locale.h"
#include "platform/win/winclipboard.h"
#include "platform/win/winmessages.h"
#include "platform/win/winuser.h"
#include "scenes2d/mvgrid.h"
#include "statistics/data/mvspreadsheetcontrol.h"
#include "ui/mvaxisobjectdrawoptionsdialog.h"
#include "ui/mvparameterentry.h"

namespace {

constexpr int Columns = 2;
constexpr int XHeaderStringId = 19081;
constexpr int YHeaderStringId = 19082;
// The texts the settings dialogs start the edits with.
constexpr const char16_t* LineDefaults[] = {u"0", u"0", u"5", u"5", u"6"};

// The break goes in front of every line but the first, so the finished text has none at its end.
void AddLine(std::u16string& text, const mvstring& x, const mvstring& y) {
    if (!text.empty()) {
        text += u"\r\n";
    }
    text += x.View();
    text += u'\t';
    text += y.View();
}

// The value of a typed edit: false when it does not parse or evaluate.
bool TypedValue(const mvequationstring& typed, double& value) {
    // Works on a copy, as the conversion changes the string it is called on. Evaluate runs only
    // after a successful parse, because && stops at the first failure.
    mvequationstring text(typed);
    text.ToInternalForm();
    mvevaluator evaluator;
    return evaluator.Parse(text.GetInternalForm()) == mvexpressionresults::ParseOk &&
           evaluator.Evaluate(&value, 0.0) == mvexpressionresults::EvaluateOk;
}

} // namespace

// Construction

mvdeenterstartpointsdialog::mvdeenterstartpointsdialog(TWindow* parent, void* transfer, TResId templateId,
                                                       TModule* module)
    : mvdialog(parent, templateId, module) {
    spread_ = new mvspreadsheetcontrol(this, ID_GRID, u"", GridX, GridY,
                                       GridWidth + GetSystemMetrics(SM_CXVSCROLL), GridHeight);
    // The transfer record holds five strings, meant for the edits below; the spreadsheet's text
    // travels through startPointsText instead.
    spread_->DisableTransfer();
    spread_->SetMenuOptions(mvspreadsheetcontrol::GROW_ROWS);
    // Relies on the ids running without a gap from 7084 to 7088: five edits for the five strings.
    for (int id = ID_X_START; id <= ID_POINT_COUNT; ++id) {
        new mvequationeditcontrol(this, id, ParameterTextLimit);
    }
    new TUpDown(this, ID_POINT_COUNT_UPDOWN);
    SetTransferBuffer(transfer);
}

bool mvdeenterstartpointsdialog::EditPointSet(TWindow* parent, mvgrid* page, mvequationstring& text) {
    mvfiveequationstrings transfer;
    for (int i = 0; i < 5; ++i) {
        transfer.texts[i] = mvequationstring(mvstring(LineDefaults[i]));
    }
    mvdeenterstartpointsdialog dialog(parent, &transfer);
    dialog.grid = page;
    dialog.startPointsText = text;
    // On any other result the caller's text stays untouched.
    if (dialog.Execute() != IDOK) {
        return false;
    }
    text = mvequationstring(dialog.startPointsText);
    return true;
}

// Overridden operations

void mvdeenterstartpointsdialog::SetupWindow() {
    // Must come first: the scaling and the font below need the window and the common font this
    // call creates.
    mvdialog::SetupWindow();
    const int scrollBar = GetSystemMetrics(SM_CXVSCROLL);
    TRect place(GridX, GridY, GridX + GridWidth + scrollBar, GridY + GridHeight);
    ScaleRectForDpi(place);
    spread_->MoveWindow(place, false);
    ::SendMessageW(::GetDlgItem(GetHandle(), ID_POINT_COUNT_UPDOWN), UDM_SETRANGE32, 1, MaxLinePoints);
    // In a right-to-left locale with a left-to-right dialog, the spreadsheet is kept unmirrored,
    // and its layout is not passed on to its child windows.
    if (IsRightToLeftLocale(LOCALE_USER_DEFAULT) && !IsRightToLeft()) {
        const auto style = static_cast<DWORD>(GetWindowLongPtrW(spread_->GetHandle(), GWL_EXSTYLE));
        SetWindowLongPtrW(spread_->GetHandle(), GWL_EXSTYLE,
                          static_cast<LONG_PTR>((style & ~WS_EX_LAYOUTRTL) | WS_EX_NOINHERITLAYOUT));
    }
    SetControlFont(spread_->GetHandle());
    spread_->SetMaxRows(GridRows);
    spread_->SetMaxCols(Columns);
    const SS_CELLTYPE cells = TSpread::DefineTextCellType(CellTextLimit);
    for (int col = 1; col <= Columns; ++col) {
        spread_->SetCellType(col, -1, cells);
    }
    spread_->SetCellText(1, SS_HEADER, mvstring::LoadLanguageText(XHeaderStringId).GetText());
    spread_->SetCellText(2, SS_HEADER, mvstring::LoadLanguageText(YHeaderStringId).GetText());
    // At 96 dpi 165 is left beside the scroll bar; 165 / 2 gives 82, plus 1 is 83, so the two
    // columns together (166) leave no gap.
    const int columnWidth = (place.Width() - scrollBar) / 2 + 1;
    for (int col = 1; col <= Columns; ++col) {
        spread_->SetColumnWidth(col, columnWidth);
    }
    // Comes after the row and column limits are set, since FillGrid clears and fills up to them.
    FillGrid(startPointsText);
    ::SetFocus(spread_->GetHandle());
}

void mvdeenterstartpointsdialog::CloseWindow(int retVal) {
    if (retVal == IDOK) {
        // Read before the base class closes the window, as the text comes from the live control.
        startPointsText = GetText();
    }
    mvdialog::CloseWindow(retVal);
}

INT_PTR mvdeenterstartpointsdialog::DialogFunction(UINT message, WPARAM wParam, LPARAM lParam) {
    const INT_PTR result = mvdialog::DialogFunction(message, wParam, lParam);
    if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) {
        return result;
    }
    switch (LOWORD(wParam)) {
    case ID_X_AXIS:
    case ID_Y_AXIS:
        // Without a page grid the click changes nothing, yet still counts as handled.
        if (grid != nullptr) {
            FillGrid(AxisPointsText(*grid, LOWORD(wParam) == ID_X_AXIS));
        }
        return TRUE;
    case ID_START_LINE:
        FillStartLine();
        return TRUE;
    default:
        return result;
    }
}

// New operations

// Every row is read, as the user may leave rows empty between points; a
// row with nothing in it would read as the point (0, 0).
mvstring mvdeenterstartpointsdialog::GetText() const {
    HGLOBAL block = SSGetBlockText(spread_->GetHandle(), 1, 1, spread_->GetMaxCols(), spread_->GetMaxRows());
    if (block == nullptr) {
        return mvstring();
    }
    // Copied out at once, so that the global block can be unlocked and freed before the text is
    // taken apart.
    const std::u16string whole(static_cast<const char16_t*>(GlobalLock(block)));
    GlobalUnlock(block);
    GlobalFree(block);
    std::u16string text;
    size_t start = 0;
    while (start < whole.size()) {
        size_t end = whole.find(u"\r\n", start);
        if (end == std::u16string::npos) {
            end = whole.size();
        }
        const std::u16string_view line(whole.data() + start, end - start);
        // A row of tabs alone is dropped: rows "1 TAB 2", "TAB", "3 TAB 4" give two lines. A row
        // with just one cell filled is kept.
        if (line.find_first_not_of(u'\t') != std::u16string_view::npos) {
            if (!text.empty()) {
                text += u"\r\n";
            }
            text += line;
        }
        // Skips the CR LF. After a last line without one, start passes the end of the text and the
        // loop stops.
        start = end + 2;
    }
    return mvstring(std::u16string_view(text));
}

void mvdeenterstartpointsdialog::FillGrid(const mvstring& text) {
    // Without this, a shorter text would leave old points standing below the new ones.
    spread_->ClearRange(1, 1, spread_->GetMaxCols(), spread_->GetMaxRows());
    // The grid grows from its active cell: the text goes in from the first.
    spread_->SetActiveCell(1, 1);
    spread_->GrowToFitPastedText(text.View());
    // The limits are asked for again here, as the growing may have raised them.
    spread_->SetRangeText(1, 1, spread_->GetMaxCols(), spread_->GetMaxRows(), text.GetText(),
                          text.GetLength());
}

mvstring mvdeenterstartpointsdialog::AxisPointsText(const mvgrid& grid, bool alongX) {
    const double first = alongX ? grid.GetFirstXTick() : grid.GetFirstYTick();
    const double step = alongX ? grid.xTickStep : grid.yTickStep;
    const double last = alongX ? grid.xMax : grid.yMax;
    std::u16string text;
    const mvstring zero(u"0");
    // Counted from the first tick, so that rounding does not build up; a
    // step that does not move on gives the first tick alone.
    for (int k = 0; k <= mvgrid::MaxTickCount; ++k) {
        const double value = first + k * step;
        // Written as negated comparisons so that a NaN value or step also ends the loop. With
        // first -1, step 0.5 and last 0.5 the ticks are -1, -0.5, 0 and 0.5.
        if (!(value <= last) || (k > 0 && !(step > 0.0))) {
            break;
        }
        AddLine(text, alongX ? mvstring(value) : zero, alongX ? zero : mvstring(value));
    }
    return mvstring(std::u16string_view(text));
}

mvstring mvdeenterstartpointsdialog::LinePointsText(double x1, double y1, double x2, double y2, int count) {
    count = std::min(count, MaxLinePoints);
    // Both ends are included, so 6 points make 5 intervals: from (0, 0) to (5, 5), t grows by 0.2
    // and the points are (0, 0), (1, 1) up to (5, 5). A count of 1 gives the start point without
    // dividing by zero; 0 or less gives an empty text.
    const double step = count > 1 ? 1.0 / (count - 1) : 0.0;
    std::u16string text;
    for (int i = 0; i < count; ++i) {
        const double t = i * step;
        AddLine(text, mvstring(x1 + t * (x2 - x1)), mvstring(y1 + t * (y2 - y1)));
    }
    return mvstring(std::u16string_view(text));
}

// Helpers

void mvdeenterstartpointsdialog::FillStartLine() {
    double ends[4] = {};
    for (int i = 0; i < 4; ++i) {
        // The ids from ID_X_START on must stay in the order x1, y1, x2, y2, as ends is passed on
        // by position. One field that fails to evaluate leaves the spreadsheet as it was.
        auto* edit = dynamic_cast<mvequationeditcontrol*>(ChildWithId(ID_X_START + i));
        if (edit == nullptr || !TypedValue(edit->GetEquationString(), ends[i])) {
            return;
        }
    }
    WCHAR count[ParameterTextLimit + 1] = {};
    GetDlgItemTextW(GetHandle(), ID_POINT_COUNT, count, ParameterTextLimit + 1);
    const double points = mvaxisobjectdrawoptionsdialog::NumberOfText(count);
    // Limited while still a double, since converting one too large for int is undefined. So 6.9
    // becomes 6 and 40000 becomes 32767; anything below 1, or NaN, becomes 0, which empties the
    // spreadsheet.
    const int n = points >= 1.0 ? static_cast<int>(std::min(std::trunc(points), double{MaxLinePoints})) : 0;
    FillGrid(LinePointsText(ends[0], ends[1], ends[2], ends[3], n));
}
