/*
 * Edits a table of x and frequency rows in a spreadsheet grid. DataToGrid copies the table's rows
 * to the grid and GridToData copies them back; in between, typing, import and clearing change only
 * the grid. GridToData checks the frequencies first and, when one is refused, leaves the table
 * alone and returns FrequencyRefused, on which CmMemory and CmRecall stop. Grid rows and columns
 * count from 1, table rows from 0. The check boxes go through the transfer buffer, apart from the
 * grid.
 */
#include "statistics/data/mvxfrawdatasetdialog.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "core/mvresults.h"
#include "platform/owl/TCheckBox.h"
#include "platform/win/winuser.h"
#include "statistics/data/mvdatasetgrid.h"
#include "statistics/data/mvgriddatafile.h"
#include "statistics/data/mvspreadsheetcontrol.h"
#include "statistics/data/mvxfrawdatasetobject.h"

namespace {

constexpr int XColumn = 1;
constexpr int FColumn = 2;
constexpr int Columns = 2;
constexpr int FrequencyErrorCaptionId = 4000;
constexpr int BadFrequencyTextId = 16933;

// Frequencies are counts, truncated to whole numbers when classes are built.
bool IsCountOfAClass(double value) {
    // 3.7 passes and is cut later; -1, infinity and 3000000000 fail, the last because it would not
    // fit an int32_t.
    return std::isfinite(value) && value >= 0.0 && value <= std::numeric_limits<int32_t>::max();
}

bool IsBlankCell(std::u16string_view text) {
    return text.find_first_not_of(u" \t") == std::u16string_view::npos;
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(mvxfrawdatasetdialog, mvdialog)
    EV_BN_CLICKED(mvxfrawdatasetdialog::ImportId, CmImport),
    EV_BN_CLICKED(mvxfrawdatasetdialog::ExportId, CmExport),
    EV_BN_CLICKED(mvxfrawdatasetdialog::ClearDataId, CmClearData),
    EV_BN_CLICKED(mvxfrawdatasetdialog::MemoryId, CmMemory),
    EV_BN_CLICKED(mvxfrawdatasetdialog::RecallId, CmRecall),
    EV_BN_CLICKED(mvxfrawdatasetdialog::IntegersId, CmIntegers),
END_RESPONSE_TABLE;
// clang-format on

// Construction

mvxfrawdatasetdialog::mvxfrawdatasetdialog(mvxfrawdatasetobject& table, TWindow* parent, mvtransfer* transfer,
                                           TModule* module)
    : mvdialog(parent, ResourceId, module), table_(table) {
    grid_ = new mvspreadsheetcontrol(this, GridId, u"", GridX, GridY,
                                     GridWidth + GetSystemMetrics(SM_CXVSCROLL), GridHeight);
    // Left out of the transfer, so the buffer holds the check boxes alone.
    grid_->DisableTransfer();
    grid_->SetMenuOptions(mvspreadsheetcontrol::GROW_ROWS | mvspreadsheetcontrol::EDIT_COLUMN_HEADER |
                          mvspreadsheetcontrol::PASTE_HEADERS);
    // The transfer goes through the children in the order they are made, so this order has to
    // match the members of mvtransfer.
    for (int id : {XAsNameId, XAsLabelId, FAsLabelId}) {
        new TCheckBox(this, id);
    }
    SetTransferBuffer(transfer);
}

// Overridden operations

void mvxfrawdatasetdialog::SetupWindow() {
    // The base call creates the child windows, which the grid calls below need.
    mvdialog::SetupWindow();
    mvdatasetgrid::SetUp(
        *this, *grid_,
        TRect(GridX, GridY, GridX + GridWidth + GetSystemMetrics(SM_CXVSCROLL), GridY + GridHeight), Columns);
    grid_->SetCellText(XColumn, SS_HEADER, table_.xLabel.GetText());
    grid_->SetCellText(FColumn, SS_HEADER, table_.fLabel.GetText());
    DataToGrid();
    SetInitialFocus(*grid_);
}

// Empty x in any row, or an empty f in any row but the last, is noticed
// once before the grid is read.
void mvxfrawdatasetdialog::CloseWindow(int retVal) {
    if (retVal == IDOK) {
        // On a refusal the dialog stays open, with the refused cell active.
        if (RefuseBadFrequency()) {
            return;
        }
        const int lastRow = mvdatasetgrid::LastDataRow(*grid_);
        // With 4 rows, x is checked in rows 1 to 4 and f in rows 1 to 3. The notice does not stop
        // the closing.
        if (mvdatasetgrid::HasEmptyCell(*grid_, XColumn, lastRow) ||
            mvdatasetgrid::HasEmptyCell(*grid_, FColumn, lastRow - 1)) {
            mvdatasetgrid::ShowEmptyCellsNotice(*this);
        }
        GridToData();
        table_.xLabel = mvstring(grid_->GetCellString(XColumn, SS_HEADER));
        table_.fLabel = mvstring(grid_->GetCellString(FColumn, SS_HEADER));
    }
    // Any result but IDOK skips the copy, yet does not itself undo rows that CmMemory or CmRecall
    // have already put into the table.
    mvdialog::CloseWindow(retVal);
}

// New operations

void mvxfrawdatasetdialog::DataToGrid() {
    // The grid is made longer when needed, never shorter; cells below the table's last row are
    // left as they were.
    if (grid_->GetMaxRows() < table_.GetCount()) {
        grid_->SetMaxRows(table_.GetCount());
    }
    int row = 1;
    for (const mvxfrawdatasetobject::mvrow& values : table_.GetRows()) {
        // A negative code marks a cell without a value; it is shown empty so that it does not turn
        // into a 0.
        const std::u16string x = values.xCode >= 0 ? mvdatasetgrid::ValueText(values.x) : u"";
        const std::u16string f = values.fCode >= 0 ? mvdatasetgrid::ValueText(values.f) : u"";
        grid_->SetCellText(XColumn, row, x.c_str());
        grid_->SetCellText(FColumn, row, f.c_str());
        ++row;
    }
}

int mvxfrawdatasetdialog::GridToData() {
    if (RefuseBadFrequency()) {
        return FrequencyRefused;
    }
    const int lastRow = mvdatasetgrid::LastDataRow(*grid_);
    // Sized up front, so that grid row 1 goes to rows[0] and row lastRow to the last element.
    std::vector<mvxfrawdatasetobject::mvrow> rows(static_cast<size_t>(lastRow));
    for (int row = 1; row <= lastRow; ++row) {
        mvxfrawdatasetobject::mvrow& values = rows[static_cast<size_t>(row - 1)];
        mvdatasetgrid::ReadCell(*grid_, XColumn, row, values.x, values.xCode);
        mvdatasetgrid::ReadCell(*grid_, FColumn, row, values.f, values.fCode);
    }
    return table_.TakeGridRows(rows);
}

bool mvxfrawdatasetdialog::RefuseBadFrequency() {
    const int lastRow = mvdatasetgrid::LastDataRow(*grid_);
    for (int row = 1; row <= lastRow; ++row) {
        double value = 0.0;
        // An empty f is let through here; CloseWindow only gives a notice for it. Text that gives
        // no number is refused.
        if (IsBlankCell(grid_->GetCellString(FColumn, row)) ||
            (grid_->GetCellNumber(FColumn, row, value) && IsCountOfAClass(value))) {
            continue;
        }
        const std::u16string text = mvdatasetgrid::WithNumbers(
            std::u16string(mvstring::LoadLanguageText(BadFrequencyTextId).View()), {row, FColumn});
        MessageBoxW(GetHandle(), text.c_str(), mvstring::LoadLanguageText(FrequencyErrorCaptionId).GetText(),
                    MB_OK | MB_ICONEXCLAMATION);
        grid_->SetActiveCell(FColumn, row);
        grid_->SetFocus();
        return true;
    }
    return false;
}

int mvxfrawdatasetdialog::ExportGridToFile(TWindow& owner, TSpread& grid) {
    // The :: picks the free function; without it the member would call itself without end.
    return ::ExportGridToFile(owner, grid);
}

// Handlers

// A second column made by the import takes the numeric cells, the
// frequency label and half the width.
void mvxfrawdatasetdialog::CmImport() {
    ImportGridFromFile(*this, *grid_, Columns, [this] {
        mvdatasetgrid::SetUpColumn(*grid_, FColumn, Columns);
        grid_->SetCellText(FColumn, SS_HEADER, table_.fLabel.GetText());
    });
}

void mvxfrawdatasetdialog::CmExport() {
    ExportGridToFile(*this, *grid_);
}

void mvxfrawdatasetdialog::CmClearData() {
    // The range starts at row 1, so the header cells are set separately below. The table keeps its
    // rows until the grid is next read.
    grid_->ClearRange(1, 1, grid_->GetMaxCols(), grid_->GetMaxRows());
    grid_->SetCellText(XColumn, SS_HEADER,
                       mvstring::LoadLanguageText(mvxfrawdatasetobject::XLabelStringId).GetText());
    grid_->SetCellText(FColumn, SS_HEADER, mvxfrawdatasetobject::DefaultFLabel().GetText());
}

void mvxfrawdatasetdialog::CmMemory() {
    // The grid is read first, so StoreBackup works on what is on screen.
    if (GridToData() != FrequencyRefused) {
        table_.StoreBackup();
    }
}

void mvxfrawdatasetdialog::CmRecall() {
    // Edits in the grid go into the table first; without that, DataToGrid at the end would write
    // over them.
    if (GridToData() == FrequencyRefused) {
        return;
    }
    int col = 0;
    int row = 0;
    // Grid row 4 is table index 3; without an active cell the index is 0.
    table_.InsertBackup(grid_->GetActiveCell(&col, &row) ? row - 1 : 0);
    DataToGrid();
}

void mvxfrawdatasetdialog::CmIntegers() {
    const int lastRow = mvdatasetgrid::LastDataRow(*grid_);
    for (int row = 1; row <= lastRow; ++row) {
        // Replaces whatever x held with the row number, so three rows get 1, 2 and 3; f stays as
        // it is.
        grid_->SetCellText(XColumn, row, mvstring(row).GetText());
    }
}
