/*
 * Edits a data set's pairs in a two-column grid, with the data set doing the actual work. Scaling,
 * sorting, swapping and recalling first read the grid into the data set, so that cells just typed
 * take part, then call the data set and fill the grid again from the result. Clearing, importing
 * and exporting deal with the grid alone, and what they leave there reaches the data set at the
 * next command that reads it or at OK. Name, formulas and check boxes go through the transfer
 * record instead, which ties the order in which the controls are created to the order of its
 * fields.
 */
#include "statistics/data/mvdatasetgroupobjectdialog.h"

#include "core/mvresults.h"
#include "expressions/mvequationeditcontrol.h"
#include "platform/owl/TCheckBox.h"
#include "platform/owl/TEdit.h"
#include "platform/win/spread.h"
#include "platform/win/winuser.h"
#include "statistics/data/mvdatasetgrid.h"
#include "statistics/data/mvgriddatafile.h"
#include "statistics/data/mvspreadsheetcontrol.h"

namespace {

// Grid columns and data rows count from 1, while row SS_HEADER holds the column names.
constexpr int XColumn = 1;
constexpr int YColumn = 2;
constexpr int Columns = 2;

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(mvdatasetgroupobjectdialog, mvdialog)
    EV_BN_CLICKED(mvdatasetgroupobjectdialog::ScaleXId, CmScaleX),
    EV_BN_CLICKED(mvdatasetgroupobjectdialog::ScaleYId, CmScaleY),
    EV_BN_CLICKED(mvdatasetgroupobjectdialog::SortXId, CmSortX),
    EV_BN_CLICKED(mvdatasetgroupobjectdialog::SortYId, CmSortY),
    EV_BN_CLICKED(mvdatasetgroupobjectdialog::SwapId, CmSwap),
    EV_BN_CLICKED(mvdatasetgroupobjectdialog::ClearDataId, CmClearData),
    EV_BN_CLICKED(mvdatasetgroupobjectdialog::MemoryId, CmMemory),
    EV_BN_CLICKED(mvdatasetgroupobjectdialog::RecallId, CmRecall),
    EV_BN_CLICKED(mvdatasetgroupobjectdialog::ImportId, CmImport),
    EV_BN_CLICKED(mvdatasetgroupobjectdialog::ExportId, CmExport),
END_RESPONSE_TABLE;
// clang-format on

// Construction

// The grid first, out of the transfer; then the controls in the order of
// the transfer record.
mvdatasetgroupobjectdialog::mvdatasetgroupobjectdialog(mvdatasetgroupobject& data, TWindow* parent,
                                                       mvdatasetgroupobject::mvtransfer* transfer,
                                                       TModule* module)
    : mvdialog(parent, ResourceId, module), data_(data) {
    grid_ = new mvspreadsheetcontrol(this, GridId, u"", GridX, GridY,
                                     GridWidth + GetSystemMetrics(SM_CXVSCROLL), GridHeight);
    // OWL transfers child controls in the order of their creation. Taken out of the transfer, the
    // grid leaves the record's first field to the name control.
    grid_->DisableTransfer();
    grid_->SetMenuOptions(mvspreadsheetcontrol::GROW_ROWS | mvspreadsheetcontrol::EDIT_COLUMN_HEADER |
                          mvspreadsheetcontrol::PASTE_HEADERS);
    // The limit must equal the size of the name array in mvtransfer, because the edit control
    // transfers a field of that length.
    name_ = new TEdit(this, NameId, mvdatasetgroupobject::NameLimit);
    xTransformation_ = new mvequationeditcontrol(this, XTransformationId, mvdatasetgroupobject::NameLimit);
    yTransformation_ = new mvequationeditcontrol(this, YTransformationId, mvdatasetgroupobject::NameLimit);
    // These ids must stay in the order of the five check box fields at the end of mvtransfer. The
    // pointers need not be kept, since the dialog owns its child controls.
    for (int id : {XHeaderAsLabelId, YHeaderAsLabelId, ShowStatisticsId, JoinPointsId, AutoscaleId}) {
        new TCheckBox(this, id);
    }
    SetTransferBuffer(transfer);
}

// Overridden operations

void mvdatasetgroupobjectdialog::SetupWindow() {
    // The base comes first: the grid's window has to exist before it can be set up and filled.
    mvdialog::SetupWindow();
    mvdatasetgrid::SetUp(
        *this, *grid_,
        TRect(GridX, GridY, GridX + GridWidth + GetSystemMetrics(SM_CXVSCROLL), GridY + GridHeight), Columns);
    // The template's placeholder lies where the grid goes: shown, it would
    // paint its empty face over the cells until the grid painted again.
    if (HWND placeholder = ::GetDlgItem(HWindow, PlaceholderId)) {
        ::ShowWindow(placeholder, SW_HIDE);
    }
    grid_->SetCellText(XColumn, SS_HEADER, data_.xName.GetText());
    grid_->SetCellText(YColumn, SS_HEADER, data_.yName.GetText());
    // DataToGrid clears from row 1 down, so the headers just written stay.
    DataToGrid();
    SetInitialFocus(*grid_);
}

void mvdatasetgroupobjectdialog::CloseWindow(int retVal) {
    if (retVal == IDOK) {
        const int lastRow = mvdatasetgrid::LastDataRow(*grid_);
        // Only rows up to the last one holding data are looked at. The notice informs but does not
        // stop the closing.
        if (mvdatasetgrid::HasEmptyCell(*grid_, XColumn, lastRow) ||
            mvdatasetgrid::HasEmptyCell(*grid_, YColumn, lastRow)) {
            mvdatasetgrid::ShowEmptyCellsNotice(*this);
        }
        // Reads the grid while its window still exists. Edit then relies on the new pairs when it
        // sets the end of the joined line. On Cancel the grid is not read.
        GridToData();
        data_.xName = mvstring(grid_->GetCellString(XColumn, SS_HEADER));
        data_.yName = mvstring(grid_->GetCellString(YColumn, SS_HEADER));
    }
    mvdialog::CloseWindow(retVal);
}

// New operations

void mvdatasetgroupobjectdialog::DataToGrid() {
    const std::vector<mvdatapair> pairs = data_.GetPairs();
    // Rows are added when the pairs need them but never taken away. The whole range is then
    // cleared, so a shorter list leaves no old values below it.
    if (grid_->GetMaxRows() < static_cast<int>(pairs.size())) {
        grid_->SetMaxRows(static_cast<int>(pairs.size()));
    }
    grid_->ClearRange(XColumn, 1, YColumn, grid_->GetMaxRows());
    int row = 1;
    for (const mvdatapair& pair : pairs) {
        // The code decides, not the value: an invalid coordinate holds a huge placeholder number
        // that must not show up in the cell.
        const std::u16string x = pair.xCode >= 0 ? mvdatasetgrid::ValueText(pair.x) : u"";
        const std::u16string y = pair.yCode >= 0 ? mvdatasetgrid::ValueText(pair.y) : u"";
        grid_->SetCellText(XColumn, row, x.c_str());
        grid_->SetCellText(YColumn, row, y.c_str());
        ++row;
    }
}

int mvdatasetgroupobjectdialog::GridToData() {
    const int lastRow = mvdatasetgrid::LastDataRow(*grid_);
    // Row r goes to index r − 1. Data in rows 1 and 4 only gives four pairs, so gaps keep their
    // place while rows after the last data are dropped.
    std::vector<mvdatapair> pairs(static_cast<size_t>(lastRow));
    for (int row = 1; row <= lastRow; ++row) {
        mvdatapair& pair = pairs[static_cast<size_t>(row - 1)];
        mvdatasetgrid::ReadCell(*grid_, XColumn, row, pair.x, pair.xCode);
        mvdatasetgrid::ReadCell(*grid_, YColumn, row, pair.y, pair.yCode);
    }
    return data_.SetPairs(pairs);
}

// Handlers

void mvdatasetgroupobjectdialog::CmScaleX() {
    Scale(mvdatasetgroupobject::COORDINATE_X);
}

void mvdatasetgroupobjectdialog::CmScaleY() {
    Scale(mvdatasetgroupobject::COORDINATE_Y);
}

void mvdatasetgroupobjectdialog::CmSortX() {
    Sort(mvdatasetgroupobject::COORDINATE_X);
}

void mvdatasetgroupobjectdialog::CmSortY() {
    Sort(mvdatasetgroupobject::COORDINATE_Y);
}

// The headers follow the columns unless they are the plain letters.
void mvdatasetgroupobjectdialog::CmSwap() {
    const mvdatasetgrid::mvwaitcursor wait;
    GridToData();
    data_.SwapCoordinates();
    DataToGrid();
    const std::u16string x = grid_->GetCellString(XColumn, SS_HEADER);
    const std::u16string y = grid_->GetCellString(YColumn, SS_HEADER);
    // One renamed header is enough to exchange both: time and y become y and time. Only the grid's
    // headers change here, and the data set takes them over at OK.
    if (x != mvstring::LoadLanguageText(mvdatasetgroupobject::XLetterStringId).View() ||
        y != mvstring::LoadLanguageText(mvdatasetgroupobject::YLetterStringId).View()) {
        grid_->SetCellText(XColumn, SS_HEADER, y.c_str());
        grid_->SetCellText(YColumn, SS_HEADER, x.c_str());
    }
}

void mvdatasetgroupobjectdialog::CmClearData() {
    // The data set and its backup are not touched, so Cancel straight after this keeps the pairs.
    grid_->ClearRange(1, 1, grid_->GetMaxCols(), grid_->GetMaxRows());
    grid_->SetCellText(XColumn, SS_HEADER,
                       mvstring::LoadLanguageText(mvdatasetgroupobject::XLetterStringId).GetText());
    grid_->SetCellText(YColumn, SS_HEADER,
                       mvstring::LoadLanguageText(mvdatasetgroupobject::YLetterStringId).GetText());
}

void mvdatasetgroupobjectdialog::CmMemory() {
    GridToData();
    // The backup is a member of the data set, so it outlives the dialog and can be recalled when
    // it is opened again.
    data_.StoreBackup();
}

void mvdatasetgroupobjectdialog::CmRecall() {
    GridToData();
    int col = 0;
    int row = 0;
    // An active cell in row 6 writes the backup from index 5 on. Without an active cell it goes to
    // the start. If nothing was stored, the pairs come back as just read.
    data_.InsertBackup(grid_->GetActiveCell(&col, &row) ? row - 1 : 0);
    DataToGrid();
}

void mvdatasetgroupobjectdialog::CmImport() {
    ImportGridFromFile(*this, *grid_, Columns);
}

void mvdatasetgroupobjectdialog::CmExport() {
    ExportGridToFile(*this, *grid_);
}

// Helpers

// Both formulas are taken as typed; one that does not parse is reported
// and changes nothing.
void mvdatasetgroupobjectdialog::Scale(int which) {
    // Lives until the function returns, so it also covers filling the grid again.
    const mvdatasetgrid::mvwaitcursor wait;
    // Stored before the attempt, so both formulas stay in the data set even if parsing fails or
    // the dialog is cancelled.
    data_.xTransformation = xTransformation_->GetEquationString();
    data_.yTransformation = yTransformation_->GetEquationString();
    GridToData();
    const int result = data_.ApplyTransformation(which);
    // Only negative results are errors. In that case the grid is not rewritten and keeps its cells
    // as typed.
    if (result < 0) {
        mvdatasetgrid::ShowTransformationError(*this, result);
        return;
    }
    DataToGrid();
}

void mvdatasetgroupobjectdialog::Sort(int which) {
    const mvdatasetgrid::mvwaitcursor wait;
    // Without this the sort would work on the pairs of the last command and DataToGrid would
    // overwrite newer entries.
    GridToData();
    data_.SortPairs(which);
    DataToGrid();
}
