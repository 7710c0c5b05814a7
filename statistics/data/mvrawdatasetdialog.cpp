/*
 * Edits a raw data set in a one-column spreadsheet whose header cell is the x label. Buttons that
 * work on the values first store the cells with GridToData, let data_ do the work and show the
 * result with DataToGrid, so data_ can change before the dialog closes. Import, export and
 * clearing act on the grid, whose content reaches data_ at the next GridToData. OK stores cells
 * and header a last time.
 */
#include "statistics/data/mvrawdatasetdialog.h"

#include <algorithm>

#include "core/mvresults.h"
#include "expressions/mvequationeditcontrol.h"
#include "platform/owl/TCheckBox.h"
#include "platform/owl/TEdit.h"
#include "platform/owl/TRangeValidator.h"
#include "platform/owl/TStatic.h"
#include "platform/win/winuser.h"
#include "statistics/data/mvdatasetgrid.h"
#include "statistics/data/mvgriddatafile.h"
#include "statistics/data/mvrawdatasetobject.h"
#include "statistics/data/mvspreadsheetcontrol.h"
#include "statistics/distributions/mvdistributionbaseobject.h"

namespace {

// Strings of the language module.
enum : int {
    UndefinedId = 16356,
    // A distribution's short name is the string of its type id + this.
    DistributionNameOffset = 15222,
};
// Data rows count from 1 as well: entry i of the data set stands in row i + 1.
constexpr int ValueColumn = 1;
// What the label is compared by.
constexpr size_t LabelCompareLength = 19;

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(mvrawdatasetdialog, mvdialog)
    EV_BN_CLICKED(mvrawdatasetdialog::ScaleId, CmScaleX),
    EV_BN_CLICKED(mvrawdatasetdialog::SelectDistributionId, CmSelectDistribution),
    EV_BN_CLICKED(mvrawdatasetdialog::EditDistributionId, CmEditDistribution),
    EV_BN_CLICKED(mvrawdatasetdialog::CreateSampleId, CmCreateSample),
    EV_BN_CLICKED(mvrawdatasetdialog::UseAsNameId, CmUseHeaderAsName),
    EV_BN_CLICKED(mvrawdatasetdialog::MemoryId, CmMemory),
    EV_BN_CLICKED(mvrawdatasetdialog::RecallId, CmRecall),
    EV_BN_CLICKED(mvrawdatasetdialog::SortId, CmSortByX),
    EV_BN_CLICKED(mvrawdatasetdialog::ImportId, CmImport),
    EV_BN_CLICKED(mvrawdatasetdialog::ExportId, CmExport),
    EV_BN_CLICKED(mvrawdatasetdialog::ClearDataId, CmClearData),
END_RESPONSE_TABLE;
// clang-format on

// Construction

// The grid first, out of the transfer; then the controls in the order of
// the transfer record.
mvrawdatasetdialog::mvrawdatasetdialog(mvrawdatasetobject& data, TWindow* parent, mvtransfer* transfer,
                                       int resourceId, TModule* module)
    : mvdialog(parent, resourceId, module), data_(data),
      gridY_(resourceId == UngroupedResourceId ? UngroupedGridY : GridY) {
    // The scroll bar's width is added to the control, so that the cells keep the full GridWidth.
    grid_ = new mvspreadsheetcontrol(this, GridId, u"", GridX, gridY_,
                                     GridWidth + GetSystemMetrics(SM_CXVSCROLL), GridHeight);
    // The cells travel through DataToGrid and GridToData instead of the transfer record.
    grid_->DisableTransfer();
    grid_->SetMenuOptions(mvspreadsheetcontrol::GROW_ROWS | mvspreadsheetcontrol::EDIT_COLUMN_HEADER |
                          mvspreadsheetcontrol::PASTE_HEADERS);
    transformation_ = new mvequationeditcontrol(this, TransformationId, NameLimit);
    sampleSize_ = new mvequationeditcontrol(this, SampleSizeId, NameLimit);
    sampleSize_->SetValidator(new TRangeValidator(1, mvrawdatasetobject::MaxSampleSize));
    useAsName_ = new TCheckBox(this, UseAsNameId);
    useAsLabel_ = new TCheckBox(this, UseAsLabelId);
    // Just this resource gets a name field, so code using name_ must allow for null.
    if (resourceId == UngroupedResourceId) {
        name_ = new TEdit(this, NameId, NameLimit);
    }
    distributionLabel_ = new TStatic(this, DistributionLabelId);
    distributionLabel_->DisableTransfer();
    SetTransferBuffer(transfer);
}

// Overridden operations

void mvrawdatasetdialog::SetupWindow() {
    // The base comes first, because the cells and the label can be filled only once the controls
    // have their windows.
    mvdialog::SetupWindow();
    mvdatasetgrid::SetUp(
        *this, *grid_,
        TRect(GridX, gridY_, GridX + GridWidth + GetSystemMetrics(SM_CXVSCROLL), gridY_ + GridHeight), 1);
    ShowDistributionName();
    grid_->SetCellText(ValueColumn, SS_HEADER, data_.xLabel.GetText());
    DataToGrid();
    SetInitialFocus(*grid_);
    // Must follow ShowDistributionName, since it reads the label's text.
    UpdateDistributionButtons();
}

void mvrawdatasetdialog::CloseWindow(int retVal) {
    if (retVal == IDOK) {
        // The notice doesn't stop the closing; the data is stored with its gaps.
        if (mvdatasetgrid::HasEmptyCell(*grid_, ValueColumn, mvdatasetgrid::LastDataRow(*grid_))) {
            mvdatasetgrid::ShowEmptyCellsNotice(*this);
        }
        // Cells and header are read before the base closes the dialog, while the controls still
        // exist.
        GridToData();
        data_.xLabel = mvstring(grid_->GetCellString(ValueColumn, SS_HEADER));
    }
    mvdialog::CloseWindow(retVal);
}

// New operations

void mvrawdatasetdialog::DataToGrid() {
    // The grid grows to hold the data but is never made smaller here.
    if (grid_->GetMaxRows() < data_.GetCount()) {
        grid_->SetMaxRows(data_.GetCount());
    }
    for (int i = 0; i < data_.GetCount(); ++i) {
        // An invalid entry is shown as an empty cell.
        const std::u16string text = data_.IsValid(i) ? mvdatasetgrid::ValueText(data_.GetValue(i)) : u"";
        grid_->SetCellText(ValueColumn, i + 1, text.c_str());
    }
}

int mvrawdatasetdialog::GridToData() {
    // The last filled row sets the new count, and SetCount must succeed before entries are
    // written. If it fails, its result is returned and no cell is copied.
    const int lastRow = mvdatasetgrid::LastDataRow(*grid_);
    const int result = data_.SetCount(lastRow);
    if (result != MV_OK) {
        return result;
    }
    for (int row = 1; row <= lastRow; ++row) {
        // Both start from 0 in each row, so nothing carries over from the row before.
        double value = 0.0;
        int32_t code = 0;
        mvdatasetgrid::ReadCell(*grid_, ValueColumn, row, value, code);
        data_.SetEntry(row - 1, value, code);
    }
    return MV_OK;
}

// Handlers

void mvrawdatasetdialog::CmScaleX() {
    const mvdatasetgrid::mvwaitcursor wait;
    // The typed formula and the cells are stored first, because ApplyTransformation works on
    // data_.
    data_.transformation = transformation_->GetEquationString();
    GridToData();
    const int result = data_.ApplyTransformation();
    // A negative result is an error code. The grid is then not rewritten and keeps what the user
    // typed.
    if (result < 0) {
        mvdatasetgrid::ShowTransformationError(*this, result);
        return;
    }
    DataToGrid();
}

void mvrawdatasetdialog::CmSelectDistribution() {
    data_.SelectDistribution(this);
    // The label must be renewed before the buttons, whose state is taken from its text.
    ShowDistributionName();
    UpdateDistributionButtons();
}

void mvrawdatasetdialog::CmEditDistribution() {
    data_.EditDistribution(this);
}

void mvrawdatasetdialog::CmCreateSample() {
    const mvdatasetgrid::mvwaitcursor wait;
    // The size and the cells are stored before sampling, so the sample joins what the grid now
    // shows. If sampling fails, the grid is left alone.
    data_.sampleSize = TypedSampleSize();
    GridToData();
    if (data_.AppendSample() == MV_OK) {
        DataToGrid();
    }
}

void mvrawdatasetdialog::CmUseHeaderAsName() {
    if (name_ == nullptr) {
        return;
    }
    // Ticking copies the header into the name field; unticking brings back the data set's stored
    // name. data_.name itself doesn't change here.
    if (useAsName_->GetCheck() == BST_CHECKED) {
        name_->SetWindowText(grid_->GetCellString(ValueColumn, SS_HEADER).c_str());
    } else {
        name_->SetWindowText(data_.name.GetText());
    }
}

void mvrawdatasetdialog::CmMemory() {
    // Without this step the backup would hold the values last stored, not those on screen.
    GridToData();
    data_.StoreBackup();
}

void mvrawdatasetdialog::CmRecall() {
    GridToData();
    int col = 0;
    int row = 0;
    // Rows count from 1 and entries from 0: with the active cell in row 3, 2 is passed. Without an
    // active cell it is 0.
    data_.InsertBackup(grid_->GetActiveCell(&col, &row) ? row - 1 : 0);
    DataToGrid();
}

void mvrawdatasetdialog::CmSortByX() {
    const mvdatasetgrid::mvwaitcursor wait;
    // Edits not yet stored would otherwise be overwritten when the sorted data is shown.
    GridToData();
    if (data_.GetCount() > 0) {
        data_.SortValues();
    }
    DataToGrid();
}

void mvrawdatasetdialog::CmImport() {
    ImportGridFromFile(*this, *grid_, 1);
}

void mvrawdatasetdialog::CmExport() {
    ExportGridToFile(*this, *grid_);
}

void mvrawdatasetdialog::CmClearData() {
    // data_ keeps its values until the cells are next read. The header returns to the default
    // label in the user's language.
    grid_->ClearRange(1, 1, grid_->GetMaxCols(), grid_->GetMaxRows());
    grid_->SetCellText(ValueColumn, SS_HEADER,
                       mvstring::LoadLanguageText(mvrawdatasetobject::XLabelStringId).GetText());
}

// Helpers

void mvrawdatasetdialog::ShowDistributionName() {
    const mvdistributionbaseobject* distribution = data_.GetDistribution();
    // A distribution of type id 100 would take its name from string 15322.
    const int id = distribution != nullptr ? distribution->GetTypeId() + DistributionNameOffset : UndefinedId;
    distributionLabel_->SetText(mvstring::LoadLanguageText(id).GetText());
}

void mvrawdatasetdialog::UpdateDistributionButtons() {
    // Whether a distribution is chosen is judged by the label shown. Both texts are cut to the
    // same length, so that a long "undefined" text still compares equal.
    const std::u16string label = distributionLabel_->GetText().substr(0, LabelCompareLength);
    const bool defined =
        label != mvstring::LoadLanguageText(UndefinedId).View().substr(0, LabelCompareLength);
    // Editing and sampling both need a distribution, so the two buttons are switched together.
    for (int id : {EditDistributionId, CreateSampleId}) {
        ::EnableWindow(GetDlgItem(id), defined);
    }
}

int32_t mvrawdatasetdialog::TypedSampleSize() const {
    // The field's text is passed on as typed; SampleSizeOf turns it into the number.
    return mvrawdatasetobject::SampleSizeOf(sampleSize_->GetWindowText());
}
