/*
 * Lets the user type a shape's corners as x and y columns of a grid, or take them from a preset,
 * and choose the corner at which the path ends. The corners bypass the transfer record: they are
 * read from the shape's pairs when the window is set up and written back to them on OK, while the
 * other controls exchange their data through the record. Setup, presets, grid edits and the
 * up-down control all meet in ShowEndPoint, which keeps the displayed corner and its index in
 * step. Leaving any other way than OK does not touch the pairs.
 */
#include "objects2d/constructions/mvgroupobjectdialog.h"

#include <algorithm>
#include <string>

#include "core/mvstringlocale.h"
#include "core/mvvalidatedpairedvalues.h"
#include "expressions/mvequationeditcontrol.h"
#include "expressions/mvtoolbuttonicons.h"
#include "objects2d/constructions/mvgroupobject.h"
#include "platform/owl/TCheckBox.h"
#include "platform/owl/TEdit.h"
#include "platform/owl/TRadioButton.h"
#include "platform/owl/TUpDown.h"
#include "platform/win/locale.h"
#include "statistics/data/mvdatasetgrid.h"
#include "statistics/data/mvspreadsheetcontrol.h"

namespace {

// Strings of the language module.
constexpr int XHeaderStringId = 19081;
constexpr int YHeaderStringId = 19082;
// The column holding x, the one holding y.
constexpr int XColumn = 1;
constexpr int YColumn = 2;
constexpr int Columns = 2;
// Digits of the end index the dialog reads.
constexpr size_t IndexDigits = 10;
// A cell the grid read leaves empty is the shape's empty coordinate.
static_assert(mvdatasetgrid::EmptyValue == mvgroupobject::EmptyValue &&
              mvdatasetgrid::EmptyCellCode == mvgroupobject::EmptyCellCode);

// The corners are x, a tab, then y, one row for each corner, matching the grid's column order;
// endIndex counts corners from 0.
struct mvpreset {
    int id;
    const char16_t* corners; // tab and line separated
    int endIndex;
};
// With end index 1 the first preset runs (1,0), (1,1), (1,3), (3,2) and back to (1,1): a pole
// carrying a triangle. The other two end at corner 0, so they are closed.
const mvpreset Presets[] = {
    {mvgroupobjectdialog::FlagId, u"1\t0\r\n1\t1\r\n1\t3\r\n3\t2", 1},
    {mvgroupobjectdialog::UnitSquareId, u"0\t0\r\n0\t1\r\n1\t1\r\n1\t0", 0},
    {mvgroupobjectdialog::RectangleId, u"0\t0\r\n0\t2\r\n3\t2\r\n3\t0", 0},
};

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(mvgroupobjectdialog, mvdialog)
    EV_COMMAND_AND_ID(mvgroupobjectdialog::FlagId, PresetChosen),
    EV_COMMAND_AND_ID(mvgroupobjectdialog::UnitSquareId, PresetChosen),
    EV_COMMAND_AND_ID(mvgroupobjectdialog::RectangleId, PresetChosen),
    EV_COMMAND_AND_ID(mvgroupobjectdialog::UserDefinedId, PresetChosen),
    EV_UDN_DELTAPOS(mvgroupobjectdialog::EndPointUpDownId, EvEndPointDeltaPos),
    EV_CHILD_NOTIFY(mvgroupobjectdialog::GridId, SSN_DATACHANGE, UpdateEndPointRange),
END_RESPONSE_TABLE;
// clang-format on

void mvgroupobjectdialog::mvtransfer::SetEndIndex(int index) {
    const std::u16string text = mvstring(index).GetText();
    // Clearing the whole buffer first, and copying at most TextLimit - 1 characters, keeps the
    // text terminated and leaves no digits of a longer earlier value.
    std::fill(std::begin(endIndex), std::end(endIndex), u'\0');
    std::copy_n(text.begin(), std::min(text.size(), static_cast<size_t>(TextLimit - 1)), endIndex);
}

// Reads an optional sign and then digits up to the first other character, so "12a" gives 12 and
// "-3" gives -3. Text without leading digits gives 0, the closed polygon.
int mvgroupobjectdialog::mvtransfer::GetEndIndex() const {
    const std::u16string_view text(endIndex, std::min(std::u16string_view(endIndex).size(), IndexDigits));
    int value = 0;
    bool negative = false;
    size_t i = 0;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i++] == u'-';
    }
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + (text[i] - u'0');
    }
    return negative ? -value : value;
}

// Construction

// The grid first, out of the transfer; then the controls in the order of the
// transfer record.
mvgroupobjectdialog::mvgroupobjectdialog(TWindow* parent, mvgroupobject& shape, mvtransfer* transfer,
                                         TModule* module)
    : mvdialog(parent, ResourceId, module), shape_(shape) {
    grid_ = new mvspreadsheetcontrol(this, GridId, u"", GridX, GridY,
                                     GridWidth + GetSystemMetrics(SM_CXVSCROLL), GridHeight);
    // The grid takes no part in the transfer; FillGridFromValues and TransferGridToValues move its
    // data instead.
    grid_->DisableTransfer();
    grid_->SetMenuOptions(mvspreadsheetcontrol::GROW_ROWS);
    int index = 0;
    // The order matters beyond the transfer: SetPresetImages pairs the first three slots with its
    // icons by index.
    for (int id : {FlagId, UnitSquareId, RectangleId, UserDefinedId}) {
        presets_[index++] = new TRadioButton(this, id);
    }
    endPoint_ = new mvequationeditcontrol(this, EndPointId, TextLimit);
    endPointUpDown_ = new TUpDown(this, EndPointUpDownId);
    endIndex_ = new TEdit(this, EndIndexId, TextLimit);
    fill_ = new TCheckBox(this, FillId);
    SetTransferBuffer(transfer);
}

// Overridden operations

void mvgroupobjectdialog::SetupWindow() {
    // The base call comes first because it creates the child windows whose handles are used below.
    mvdialog::SetupWindow();
    TRect place(GridX, GridY, GridX + GridWidth + GetSystemMetrics(SM_CXVSCROLL), GridY + GridHeight);
    ScaleRectForDpi(place);
    grid_->MoveWindow(place, true);
    SetPresetImages();
    if (IsRightToLeftLocale(LOCALE_USER_DEFAULT) && IsRightToLeft()) {
        const auto style = static_cast<DWORD>(GetWindowLongPtrW(grid_->GetHandle(), GWL_EXSTYLE));
        // Mirroring is taken off the grid so that x stays left of y in a right-to-left dialog.
        SetWindowLongPtrW(grid_->GetHandle(), GWL_EXSTYLE,
                          static_cast<LONG_PTR>((style & ~WS_EX_LAYOUTRTL) | WS_EX_NOINHERITLAYOUT));
    }
    SetControlFont(grid_->GetHandle());
    grid_->SetMaxRows(GridRows);
    grid_->SetMaxCols(Columns);
    mvdatasetgrid::SetUpColumn(*grid_, XColumn, Columns);
    mvdatasetgrid::SetUpColumn(*grid_, YColumn, Columns);
    grid_->SetCellText(XColumn, SS_HEADER, mvstring::LoadLanguageText(XHeaderStringId).GetText());
    grid_->SetCellText(YColumn, SS_HEADER, mvstring::LoadLanguageText(YHeaderStringId).GetText());
    FillGridFromValues();
    SetInitialFocus(*grid_);
    // The range depends on the rows filled just above; corners count from 0, so four data rows
    // give 0 to 3.
    endPointUpDown_->SetRange(0, mvdatasetgrid::LastDataRow(*grid_) - 1);
    const int position = static_cast<const mvtransfer*>(GetTransferBuffer())->GetEndIndex();
    endPointUpDown_->SetPos(position);
    ShowEndPoint(position);
}

void mvgroupobjectdialog::CloseWindow(int retVal) {
    if (retVal != IDOK) {
        mvdialog::CloseWindow(retVal);
        return;
    }
    int lastCol = 0;
    int lastRow = 0;
    grid_->GetLastValidCell(&lastCol, &lastRow);
    // The notice only informs: closing goes on, and blank cells are stored with the codes the grid
    // read gives them.
    if (mvdatasetgrid::HasEmptyCell(*grid_, XColumn, lastRow) ||
        mvdatasetgrid::HasEmptyCell(*grid_, YColumn, lastRow)) {
        mvdatasetgrid::ShowEmptyCellsNotice(*this);
    }
    // A grid without data closes as a cancel, before TransferGridToValues could empty the shape's
    // list.
    if (lastCol < 1 || lastRow < 1) {
        mvdialog::CloseWindow(IDCANCEL);
        return;
    }
    TransferGridToValues(lastRow);
    mvdialog::CloseWindow(IDOK);
}

// New operations

void mvgroupobjectdialog::ShowEndPoint(int index) {
    // An index without a data row leaves both texts as they were. Corner i stands in row i + 1,
    // since row 0 is the header.
    if (index < 0 || index >= mvdatasetgrid::LastDataRow(*grid_)) {
        return;
    }
    const std::u16string text =
        grid_->GetCellString(XColumn, index + 1) + u", " + grid_->GetCellString(YColumn, index + 1);
    endPoint_->SetWindowText(text.c_str());
    endIndex_->SetWindowText(mvstring(index).GetText());
}

void mvgroupobjectdialog::FillGridFromValues() {
    const mvdoublelistinstance& values = *shape_.GetValues().GetInstance();
    if (grid_->GetMaxRows() < values.GetCount()) {
        grid_->SetMaxRows(values.GetCount());
    }
    int row = 1;
    // The row advances even when an entry is skipped, so grid rows keep matching list positions. A
    // coordinate with a negative code leaves its cell blank.
    for (const mvdoublelistnode* node = values.GetHead(); node != nullptr; node = node->next, ++row) {
        const auto* pair = dynamic_cast<const mvvalidatedpairedvalues*>(node->object);
        if (pair == nullptr) {
            continue;
        }
        if (pair->firstCode >= 0) {
            grid_->SetCellText(XColumn, row, mvdatasetgrid::ValueText(pair->first).c_str());
        }
        if (pair->secondCode >= 0) {
            grid_->SetCellText(YColumn, row, mvdatasetgrid::ValueText(pair->second).c_str());
        }
    }
}

// Replaces all pairs of the shape. Rows with blank cells get a pair too, so row r always becomes
// pair r - 1 and the end index still names the same corner.
void mvgroupobjectdialog::TransferGridToValues(int lastRow) {
    mvdoublelistinstance& values = *shape_.GetValues().GetInstance();
    values.RemoveAll(mvdoublelistinstance::DeleteUnreferenced);
    for (int row = 1; row <= lastRow; ++row) {
        auto* pair = new mvvalidatedpairedvalues;
        mvdatasetgrid::ReadCell(*grid_, XColumn, row, pair->first, pair->firstCode);
        mvdatasetgrid::ReadCell(*grid_, YColumn, row, pair->second, pair->secondCode);
        values.Append(pair);
    }
}

// Handlers

// A preset fills the grid and locks it; "User Defined" frees it again.
void mvgroupobjectdialog::PresetChosen(UINT id) {
    int position = 0;
    const bool userDefined = static_cast<int>(id) == UserDefinedId;
    if (!userDefined) {
        int lastCol = 0;
        int lastRow = 0;
        grid_->GetLastValidCell(&lastCol, &lastRow);
        // Old cells go first, or a preset with fewer rows would leave earlier corners below its
        // own.
        grid_->ClearRange(1, 1, std::max(lastCol, Columns), std::max(lastRow, 1));
        for (const mvpreset& preset : Presets) {
            if (preset.id == static_cast<int>(id)) {
                grid_->SetRangeText(XColumn, 1, YColumn, grid_->GetMaxRows(), preset.corners, -1);
                position = preset.endIndex;
            }
        }
    }
    // User Defined keeps the cells already there, so a preset can serve as a starting point, but
    // its end index returns to 0.
    grid_->EnableWindow(userDefined);
    endPointUpDown_->EnableWindow(userDefined);
    endPointUpDown_->SetRange(0, mvdatasetgrid::LastDataRow(*grid_) - 1);
    endPointUpDown_->SetPos(position);
    ShowEndPoint(position);
}

// The notification arrives before the position changes, so the new one is iPos + iDelta: with four
// rows, 3 + 1 is held at 3. The inner max keeps the upper bound from falling below 0 on an empty
// grid, which std::clamp does not allow. Returning false lets the control make the change.
bool mvgroupobjectdialog::EvEndPointDeltaPos(NMUPDOWN& change) {
    ShowEndPoint(
        std::clamp(change.iPos + change.iDelta, 0, std::max(mvdatasetgrid::LastDataRow(*grid_) - 1, 0)));
    return false;
}

// Runs after a grid edit, since rows may have been added or removed and the displayed corner's own
// cells may have changed.
void mvgroupobjectdialog::UpdateEndPointRange() {
    endPointUpDown_->SetRange(0, mvdatasetgrid::LastDataRow(*grid_) - 1);
    ShowEndPoint(endPointUpDown_->GetPos());
}

// Helpers

// This platform draws no visual styles, so the presets show their icons as
// their images.
void mvgroupobjectdialog::SetPresetImages() {
    const int icons[] = {FlagIconId, UnitSquareIconId, RectangleIconId};
    // User Defined, the fourth button, gets no image; a button whose icon is not found keeps its
    // look.
    for (int i = 0; i < 3; ++i) {
        HICON icon = mvtoolbuttonicons::Get(icons[i]);
        if (icon != nullptr) {
            presets_[i]->SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
        }
    }
}
