#include "statistics/data/mvdatasetgrid.h"

#include "core/mvstring.h"
#include "core/mvstringlocale.h"
#include "platform/win/locale.h"
#include "platform/win/numberformat.h"
#include "platform/win/winuser.h"
#include "statistics/data/mvspreadsheetcontrol.h"
#include "ui/mvdialog.h"

namespace mvdatasetgrid {

namespace {

// Strings of the language module.
constexpr int InformationCaptionId = 5000;
constexpr int EmptyCellsNoticeId = 5006;
constexpr int ErrorCaptionId = 4000;
// The message of a negative code N is string 65536 + N.
constexpr int MessageOffset = 65536;

// Room kept between the grid and a control below it.
constexpr int GapAboveControl = 2;

// The grid's place was laid out in pixels for the reference dialog font;
// with the dialog's own font the controls below it (Import, Export) may
// start higher. The grid then ends above the first control that starts
// within its lower part and reaches below it, instead of covering it.
TRect ClearOfControlsBelow(HWND dialog, HWND grid, TRect place) {
    const int lowerPart = place.top + place.Height() / 2;
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        // The dialog itself is not shown yet: the controls' own style says whether they will be.
        const auto style = static_cast<DWORD>(GetWindowLongPtrW(child, GWL_STYLE));
        if (child == grid || (style & WS_VISIBLE) == 0) {
            continue;
        }
        RECT rect{};
        GetWindowRect(child, &rect);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
        const bool across = rect.left < place.right && rect.right > place.left;
        if (across && rect.top > lowerPart && rect.top < place.bottom && rect.bottom > place.bottom) {
            place.bottom = rect.top - GapAboveControl;
        }
    }
    return place;
}

} // namespace

void SetUp(mvdialog& dialog, mvspreadsheetcontrol& grid, TRect place, int columns) {
    dialog.ScaleRectForDpi(place);
    grid.MoveWindow(ClearOfControlsBelow(dialog.GetHandle(), grid.GetHandle(), place), true);
    if (IsRightToLeftLocale(LOCALE_USER_DEFAULT) && !IsRightToLeft()) {
        const auto style = static_cast<DWORD>(GetWindowLongPtrW(grid.GetHandle(), GWL_EXSTYLE));
        SetWindowLongPtrW(grid.GetHandle(), GWL_EXSTYLE,
                          static_cast<LONG_PTR>((style & ~WS_EX_LAYOUTRTL) | WS_EX_NOINHERITLAYOUT));
    }
    dialog.SetControlFont(grid.GetHandle());
    grid.SetMaxRows(Rows);
    grid.SetMaxCols(columns);
    for (int col = 1; col <= columns; ++col) {
        SetUpColumn(grid, col, columns);
    }
}

void SetUpColumn(TSpread& grid, int col, int columns) {
    grid.SetCellType(col, -1, TSpread::DefineTextCellType(CellTextLimit));
    const int width = grid.GetClientRect().Width() - GetSystemMetrics(SM_CXVSCROLL);
    grid.SetColumnWidth(col, width / columns + 1);
}

mvwaitcursor::mvwaitcursor() {
    ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
}

mvwaitcursor::~mvwaitcursor() {
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
}

std::u16string ValueText(double value) {
    return FormatShortestDouble(value, GetUserDecimalSeparator());
}

bool ReadCell(const TSpread& grid, int col, int row, double& value, int32_t& code) {
    if (grid.GetCellNumber(col, row, value)) {
        code = 0;
        return true;
    }
    value = EmptyValue;
    code = EmptyCellCode;
    return false;
}

int LastDataRow(const TSpread& grid) {
    int col = 0;
    int row = 0;
    grid.GetLastValidCell(&col, &row);
    return row;
}

bool HasEmptyCell(const TSpread& grid, int col, int lastRow) {
    double value = 0.0;
    for (int row = 1; row <= lastRow; ++row) {
        if (!grid.GetCellNumber(col, row, value)) {
            return true;
        }
    }
    return false;
}

void ShowTransformationError(mvdialog& dialog, int code) {
    MessageBoxW(dialog.GetHandle(), mvstring::LoadLanguageText(MessageOffset + code).GetText(),
                mvstring::LoadLanguageText(ErrorCaptionId).GetText(), MB_OK | MB_ICONEXCLAMATION);
}

std::u16string WithNumbers(std::u16string text, std::initializer_list<int> numbers) {
    for (const int number : numbers) {
        const size_t at = text.find(u"%i");
        if (at == std::u16string::npos) {
            break;
        }
        text.replace(at, 2, mvstring(number).View());
    }
    return text;
}

void ShowEmptyCellsNotice(mvdialog& dialog) {
    MessageBoxW(dialog.GetHandle(), mvstring::LoadLanguageText(EmptyCellsNoticeId).GetText(),
                mvstring::LoadLanguageText(InformationCaptionId).GetText(), MB_OK | MB_ICONINFORMATION);
}

} // namespace mvdatasetgrid
