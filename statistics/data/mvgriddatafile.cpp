/*
 * Runs the file dialogs of a data grid and passes the chosen file to the grid's own load and save
 * calls. The filter picked in the dialog decides the format: the CSV filter takes the list
 * separator, the others a tab. Cancelling returns 0 before the grid is touched, and a failure
 * shows its message before its negative code is returned. After a load the grid is brought back to
 * the number of columns its caller works with.
 */
#include "statistics/data/mvgriddatafile.h"

#include <initializer_list>
#include <string>

#include "core/mvstring.h"
#include "core/mvstringlocale.h"
#include "platform/owl/TOpenSaveDialog.h"
#include "platform/win/locale.h"
#include "platform/win/spread.h"
#include "platform/win/winuser.h"
#include "statistics/data/TSpread.h"
#include "statistics/data/mvdatasetgrid.h"

namespace {

// Strings of the language module.
enum : int {
    ErrorCaptionId = 4000,
    WarningCaptionId = 6000,
    HeadersQuestionId = 6001,
    CsvFilterId = 16237,
    TxtFilterId = 16238,
    AllFilesFilterId = 16234,
    // The codes are negative, so the sum falls just below 65536: 65536 - 306 = 65230.
    UnwritableMessageId = 65536 + MV_DATA_FILE_UNWRITABLE,
    UnreadableMessageId = 65536 + MV_DATA_FILE_UNREADABLE,
    TooLargeReasonId = 16930,
    TooWideReasonId = 16931,
    CellTooLongReasonId = 16932,
};
// Both file dialogs: overwrite prompt, no read-only box, existing folders
// and files, resizable.
constexpr uint32_t FileDialogFlags = 0x801806;
// Dialog filters count from 1, so this is the first pair in FileDialogData's filter text; the two
// must change together.
constexpr int CsvFilter = 1;
constexpr int MinimumRows = 100;
constexpr char16_t RowDelimiter[] = u"\r\n";

std::u16string Text(int id) {
    return std::u16string(mvstring::LoadLanguageText(id).View());
}

TOpenSaveDialog::TData FileDialogData() {
    const std::u16string filter = Text(CsvFilterId) + u" (*.csv)|*.csv|" + Text(TxtFilterId) +
                                  u" (*.txt)|*.txt|" + Text(AllFilesFilterId) + u" (*.*)|*.*|";
    return TOpenSaveDialog::TData(FileDialogFlags, filter.c_str(), nullptr, nullptr, u"*.csv");
}

// The CSV filter's fields by the list separator, the others' by a tab.
std::u16string ColumnDelimiter(int filterIndex) {
    // The choice follows the filter and not the file's extension: a .csv file opened under "all
    // files" is split at tabs.
    return filterIndex == CsvFilter ? std::u16string(GetListSeparator(LOCALE_USER_DEFAULT).View()) : u"\t";
}

// Without a reason the message stands alone; otherwise the reason follows on a line of its own.
void ShowError(TWindow& owner, int messageId, const std::u16string& reason = {}) {
    const std::u16string text = reason.empty() ? Text(messageId) : Text(messageId) + u"\r\n" + reason;
    MessageBoxW(owner.GetHandle(), text.c_str(), Text(ErrorCaptionId).c_str(), MB_OK | MB_ICONEXCLAMATION);
}

// What the user is told of a refused file besides that it was not opened:
// a file that is there but too large, too wide or holding a value longer
// than its cell is never cut to fit.
std::u16string RefusalReason(const mvdatafilefailure& failure) {
    // The header line has a row constant of its own in the grid; the user sees it as row 0.
    const int row = failure.row == mvspreadmodel::Header ? 0 : failure.row;
    switch (failure.reason) {
    case mvdatafilefailure::TooLarge:
        return Text(TooLargeReasonId);
    case mvdatafilefailure::TooWide:
        return mvdatasetgrid::WithNumbers(Text(TooWideReasonId), {row});
    case mvdatafilefailure::CellTooLong:
        return mvdatasetgrid::WithNumbers(Text(CellTooLongReasonId), {row, failure.col, failure.limit});
    default:
        return {};
    }
}

} // namespace

int ExportGridToFile(TWindow& owner, TSpread& grid) {
    TOpenSaveDialog::TData data = FileDialogData();
    if (TFileSaveDialog(&owner, data).Execute() != IDOK) {
        return 0;
    }
    // FilterIndex now holds the user's choice, since the dialog has written it back into data.
    const BOOL written = data.FilterIndex == CsvFilter
                             ? SSExportToTextFile(grid.GetHandle(), data.FileName.c_str(), u"",
                                                  ColumnDelimiter(CsvFilter).c_str(), RowDelimiter,
                                                  SS_EXPORTTEXT_COLHEADERS, nullptr)
                             : SSSaveTabFile(grid.GetHandle(), data.FileName.c_str());
    if (written == FALSE) {
        ShowError(owner, UnwritableMessageId);
        return MV_DATA_FILE_UNWRITABLE;
    }
    return 1;
}

int ImportGridFromFile(TWindow& owner, TSpread& grid, int columns,
                       const std::function<void()>& setUpSecondColumn, int* loadedColumns) {
    TOpenSaveDialog::TData data = FileDialogData();
    if (TFileOpenDialog(&owner, data).Execute() != IDOK) {
        return 0;
    }
    long options = SS_LOADTEXT_CLEARDATA;
    if (MessageBoxW(owner.GetHandle(), Text(HeadersQuestionId).c_str(), Text(WarningCaptionId).c_str(),
                    MB_YESNO | MB_ICONQUESTION) == IDYES) {
        options |= SS_LOADTEXT_COLHEADERS;
    }
    // Has to be read before the load, which can change the number of columns; the test for a new
    // second column below depends on it.
    const int columnsBefore = grid.GetMaxCols();
    if (SSLoadTextFile(grid.GetHandle(), data.FileName.c_str(), u"",
                       ColumnDelimiter(data.FilterIndex).c_str(), RowDelimiter, options, nullptr) == FALSE) {
        // The failure is asked of the same grid that has just refused the file.
        ShowError(owner, UnreadableMessageId, RefusalReason(SSGetLoadTextFileFailure(grid.GetHandle())));
        return MV_DATA_FILE_UNREADABLE;
    }
    // Taken before the grid is set back to its own width: a file of 5 columns loaded for 2 reports
    // 5, though the grid then keeps 2.
    if (loadedColumns != nullptr) {
        *loadedColumns = grid.GetMaxCols();
    }
    grid.SetMaxCols(columns);
    // A short file still leaves empty rows to type in; a longer one keeps its own row count.
    if (grid.GetMaxRows() < MinimumRows) {
        grid.SetMaxRows(MinimumRows);
    }
    // Only the step from one column to two needs the set-up; a grid that already had two columns
    // is left as it is, and an empty function is not called.
    if (columns == 2 && columnsBefore == 1 && setUpSecondColumn) {
        setUpSecondColumn();
    }
    return 1;
}
