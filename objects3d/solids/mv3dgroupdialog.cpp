/*
 * Edits a 3D shape through a grid of vertices and a list of lines or triangles built on them. Grid
 * edits go straight into the shape's vertex list, where row n stands for entry n - 1, and new
 * elements are made from pointers to those same vertices. The radio buttons and the fill box set
 * the shape's render mode, which in turn decides how ticked rows are joined and how a selected
 * element is read. Changes reach the shape at once, so closing the dialog copies nothing back.
 */
#include "objects3d/solids/mv3dgroupdialog.h"

#include <new>
#include <string>
#include <vector>

#include "core/mvdoublelistcontrol.h"
#include "core/mvstringlocale.h"
#include "core/mvvalidatedtriplevalues.h"
#include "objects3d/solids/mv3dgroupobject.h"
#include "objects3d/solids/mv3dline.h"
#include "objects3d/solids/mv3dtriangle.h"
#include "objects3d/solids/mvselectpreset3dshapedialog.h"
#include "platform/owl/TCheckBox.h"
#include "platform/owl/TRadioButton.h"
#include "platform/win/locale.h"
#include "platform/win/winuser.h"
#include "statistics/data/mvdatasetgrid.h"
#include "statistics/data/mvgriddatafile.h"
#include "statistics/data/mvspreadsheetcontrol.h"

namespace {

// Strings of the language module.
enum : int {
    ErrorCaptionId = 4000,
    // The y and z headers have no names of their own here: they are reached by adding the column's
    // distance from XColumn, so 19082 and 19083 must stay the next two strings.
    XHeaderId = 19081,
    SelectHeaderId = 16353,
    InvalidTriangleId = 16354,
    InvalidLineId = 16355,
    LineCountMessageId = 65228,
    TriangleCountMessageId = 65229,
};
constexpr char16_t Ticked[] = u"1";
constexpr char16_t Unticked[] = u"0";

// The preset builders in the order of the preset dialog's buttons.
int (mv3dgroupobject::*const Builders[mvselectpreset3dshapedialog::Solids])() = {
    &mv3dgroupobject::BuildTetrahedron, &mv3dgroupobject::BuildOctahedron, &mv3dgroupobject::BuildCube,
    &mv3dgroupobject::BuildIcosahedron, &mv3dgroupobject::BuildDodecahedron};

// Entries that are not vertices stay in the result as null, so that index i still belongs to grid
// row i + 1; dropping them would shift every later row.
std::vector<mvvalidatedtriplevalues*> VerticesOf(const mv3dgroupobject& shape) {
    std::vector<mvvalidatedtriplevalues*> vertices;
    for (const mvdoublelistnode* node = shape.GetVertices().GetInstance()->GetHead(); node != nullptr;
         node = node->next) {
        vertices.push_back(dynamic_cast<mvvalidatedtriplevalues*>(node->object));
    }
    return vertices;
}

// "P1: 1, 2, 3" and a line end for each corner.
mvstring CornersText(const mv3dshapeelement& element) {
    // The separator follows the user's locale, which keeps the coordinates apart where the comma
    // is the decimal sign. Corners are dereferenced unchecked, so callers test IsComplete() first.
    const mvstring separator = GetListSeparator(LOCALE_USER_DEFAULT) + mvstring(u" ");
    mvstring text;
    for (int corner = 0; corner < element.GetCornerCount(); ++corner) {
        const mvvalidatedtriplevalues& v = *element.GetCorner(corner);
        text += mvstring(u"P") + mvstring(corner + 1) + mvstring(u": ") + mvstring(v.first) + separator +
                mvstring(v.second) + separator + mvstring(v.third) + mvstring(u"\r\n");
    }
    return text;
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(mv3dgroupdialog, mvdialog)
    EV_BN_CLICKED(mv3dgroupdialog::ImportId, CmImport),
    EV_BN_CLICKED(mv3dgroupdialog::ExportId, CmExport),
    EV_BN_CLICKED(mv3dgroupdialog::AddId, CmAdd),
    EV_BN_CLICKED(mv3dgroupdialog::RemoveId, CmRemove),
    EV_BN_CLICKED(mv3dgroupdialog::ClearId, CmClear),
    EV_BN_CLICKED(mv3dgroupdialog::PresetsId, CmPresets),
    EV_BN_CLICKED(mv3dgroupdialog::LinesId, CmGroupingChanged),
    EV_BN_CLICKED(mv3dgroupdialog::TrianglesId, CmGroupingChanged),
    EV_BN_CLICKED(mv3dgroupdialog::FillId, CmGroupingChanged),
    EV_LBN_SELCHANGE(mv3dgroupdialog::ElementsId, ShowElementPoints),
    EV_CHILD_NOTIFY(mv3dgroupdialog::GridId, SSN_DATACHANGE, GridToVertices),
END_RESPONSE_TABLE;
// clang-format on

// Construction

mv3dgroupdialog::mv3dgroupdialog(mv3dgroupobject& shape, TWindow* parent, TModule* module)
    : mvdialog(parent, ResourceId, module), shape_(shape) {
    // The dialog is the parent window of these controls and so owns them; none is deleted here.
    grid_ = new mvspreadsheetcontrol(this, GridId, u"", GridX, GridY, GridWidth, GridHeight);
    grid_->DisableTransfer();
    grid_->SetMenuOptions(mvspreadsheetcontrol::GROW_ROWS);
    elements_ = new mvdoublelistcontrol(this, ElementsId, &shape_.GetElements(), 0);
    lines_ = new TRadioButton(this, LinesId);
    triangles_ = new TRadioButton(this, TrianglesId);
    fill_ = new TCheckBox(this, FillId);
}

// Overridden operations

void mv3dgroupdialog::SetupWindow() {
    mvdialog::SetupWindow();
    const int32_t mode = shape_.GetRenderMode();
    (mode == mv3dgroupobject::MODE_LINES ? lines_ : triangles_)->Check();
    // A shape of lines also starts with the box ticked, so switching it to triangles gives filled
    // ones unless the user clears it.
    fill_->SetCheck(mode == mv3dgroupobject::MODE_WIRE_FRAME ? BST_UNCHECKED : BST_CHECKED);
    mvdatasetgrid::SetUp(*this, *grid_, TRect(GridX, GridY, GridX + GridWidth, GridY + GridHeight), Columns);
    SetUpSelectColumn(SelectColumn);
    for (int col = XColumn; col <= ZColumn; ++col) {
        grid_->SetCellText(col, SS_HEADER, mvstring::LoadLanguageText(XHeaderId + col - XColumn).GetText());
    }
    FillGridFromVertices();
    SetInitialFocus(*grid_);
    // Runs after the radio buttons and fill box are set, because it reads the mode back from them;
    // it also enables or greys the fill box to match.
    CmGroupingChanged();
    ShowElementPoints();
}

void mv3dgroupdialog::CloseWindow(int retVal) {
    const int last = LastVertexRow();
    for (int col = XColumn; col <= ZColumn; ++col) {
        // One notice is enough, whichever column has the gap, and it does not keep the dialog
        // open.
        if (mvdatasetgrid::HasEmptyCell(*grid_, col, last)) {
            mvdatasetgrid::ShowEmptyCellsNotice(*this);
            break;
        }
    }
    // With no coordinates and no elements there is no shape to accept, so even OK is reported as a
    // cancel.
    if (last == 0 && elements_->GetCount() == 0) {
        retVal = IDCANCEL;
    }
    mvdialog::CloseWindow(retVal);
}

// New operations

void mv3dgroupdialog::FillGridFromVertices() {
    const std::vector<mvvalidatedtriplevalues*> vertices = VerticesOf(shape_);
    // The row limit is only ever raised, so a small shape does not take away rows the grid already
    // offers.
    if (grid_->GetMaxRows() < static_cast<int>(vertices.size())) {
        grid_->SetMaxRows(static_cast<int>(vertices.size()));
    }
    int row = 1;
    for (const mvvalidatedtriplevalues* v : vertices) {
        if (v != nullptr) {
            const double values[3] = {v->first, v->second, v->third};
            const int32_t codes[3] = {v->firstCode, v->secondCode, v->thirdCode};
            for (int k = 0; k < 3; ++k) {
                // A negative code means the coordinate has no usable number, so its cell is left
                // blank instead of showing the stored value.
                grid_->SetCellText(XColumn + k, row, codes[k] < 0 ? u"" : mvstring(values[k]).GetText());
            }
        }
        ++row;
    }
}

// Rows that already have a vertex overwrite it in place, since elements refer to that very object;
// replacing it would cut them off from the edit. Rows beyond the list are appended: with 5
// vertices and 7 used rows, rows 1 to 5 are updated and 6 and 7 added.
void mv3dgroupdialog::GridToVertices() {
    const std::vector<mvvalidatedtriplevalues*> vertices = VerticesOf(shape_);
    const int last = LastVertexRow();
    for (int row = 1; row <= last; ++row) {
        mvvalidatedtriplevalues read;
        mvdatasetgrid::ReadCell(*grid_, XColumn, row, read.first, read.firstCode);
        mvdatasetgrid::ReadCell(*grid_, YColumn, row, read.second, read.secondCode);
        mvdatasetgrid::ReadCell(*grid_, ZColumn, row, read.third, read.thirdCode);
        if (row <= static_cast<int>(vertices.size())) {
            if (vertices[row - 1] != nullptr) {
                *vertices[row - 1] = read;
            }
            continue;
        }
        auto* vertex = new (std::nothrow) mvvalidatedtriplevalues(read);
        // A vertex the list did not take still belongs to this method and is deleted. Vertices
        // appended for earlier rows stay.
        if (vertex == nullptr || shape_.GetVertices().GetInstance()->Append(vertex) < 0) {
            delete vertex;
            return;
        }
    }
}

// Handlers

// A file of one or two columns leaves z (and y) to be set up again.
void mv3dgroupdialog::CmImport() {
    int loaded = 0;
    if (ImportGridFromFile(*this, *grid_, Columns, {}, &loaded) != 1) {
        return;
    }
    if (loaded == 1 || loaded == 2) {
        for (int col = loaded + 1; col <= ZColumn; ++col) {
            mvdatasetgrid::SetUpColumn(*grid_, col, Columns);
            grid_->SetCellText(col, SS_HEADER,
                               mvstring::LoadLanguageText(XHeaderId + col - XColumn).GetText());
        }
        SetUpSelectColumn(SelectColumn);
    }
    // The imported cells are passed on explicitly, after the columns are in order, so the vertices
    // match the grid before any element is added.
    GridToVertices();
}

void mv3dgroupdialog::CmExport() {
    ExportGridToFile(*this, *grid_);
}

// The first ticked rows, as many as the element needs, name its corners in
// row order; a ticked row past the last vertex makes no element.
void mv3dgroupdialog::CmAdd() {
    const bool lines = shape_.GetRenderMode() == mv3dgroupobject::MODE_LINES;
    const size_t needed = lines ? 2 : 3;
    std::vector<int> ticked;
    for (int row = 1; row <= mvdatasetgrid::LastDataRow(*grid_); ++row) {
        if (grid_->GetCellString(SelectColumn, row) == Ticked) {
            ticked.push_back(row);
        }
    }
    // The count must match exactly: four ticked rows in a triangle mode bring the message, not a
    // triangle of the first three. The ticks are kept so that the user can correct them.
    if (ticked.size() != needed) {
        MessageBoxW(GetHandle(),
                    mvstring::LoadLanguageText(lines ? LineCountMessageId : TriangleCountMessageId).GetText(),
                    mvstring::LoadLanguageText(ErrorCaptionId).GetText(), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const std::vector<mvvalidatedtriplevalues*> vertices = VerticesOf(shape_);
    mvvalidatedtriplevalues* corners[3] = {nullptr, nullptr, nullptr};
    bool complete = true;
    for (size_t k = 0; k < needed; ++k) {
        const auto index = static_cast<size_t>(ticked[k] - 1);
        // Row 5 looks up index 4; with only 4 vertices that is past the end and gives null, which
        // stops the element from being made.
        corners[k] = index < vertices.size() ? vertices[index] : nullptr;
        complete = complete && corners[k] != nullptr;
    }
    if (complete) {
        mv3dshapeelement* element = nullptr;
        if (lines) {
            element = new (std::nothrow) mv3dline(corners[0], corners[1]);
        } else {
            element = new (std::nothrow) mv3dtriangle(corners[0], corners[1], corners[2]);
        }
        if (element != nullptr) {
            // The label is set before the element is added, because the list shows it under that
            // same text.
            element->label = lines ? shape_.NextLineName() : shape_.NextTriangleName();
            elements_->AddObject(element, element->label);
        }
    }
    ClearTicks();
}

void mv3dgroupdialog::CmRemove() {
    elements_->DeleteSelected(true);
    // The selection may have changed with the deletion, so the corner text is brought up to date.
    ShowElementPoints();
}

void mv3dgroupdialog::CmClear() {
    // The elements are removed behind the list control's back, so it has to be refilled. The
    // grid's rows are left alone.
    shape_.GetElements().GetInstance()->RemoveAll(mvdoublelistinstance::DeleteUnreferenced);
    elements_->Refill();
}

void mv3dgroupdialog::CmPresets() {
    mvselectpreset3dshapedialog::mvtransfer transfer;
    if (mvselectpreset3dshapedialog(this, &transfer).Execute() != IDOK) {
        return;
    }
    const int chosen = transfer.Chosen();
    // The number indexes Builders directly, so that table must keep the order of the dialog's
    // buttons. A negative number means no solid was chosen and builds nothing.
    if (chosen >= 0) {
        (shape_.*Builders[chosen])();
    }
    Refill();
}

void mv3dgroupdialog::CmGroupingChanged() {
    if (lines_->GetCheck() == BST_CHECKED) {
        shape_.SetRenderMode(mv3dgroupobject::MODE_LINES);
        // Greying the box leaves its tick as it was, so going back to triangles restores the
        // earlier choice of filled or wire frame.
        fill_->EnableWindow(false);
    } else if (triangles_->GetCheck() == BST_CHECKED) {
        shape_.SetRenderMode(fill_->GetCheck() == BST_CHECKED ? mv3dgroupobject::MODE_FILLED
                                                              : mv3dgroupobject::MODE_WIRE_FRAME);
        fill_->EnableWindow(true);
    } else {
        return;
    }
    // Asked for only after the mode is set, so that the control shows the list GetElements()
    // returns for the new mode.
    elements_->SetList(&shape_.GetElements());
}

void mv3dgroupdialog::ShowElementPoints() {
    const bool lines = shape_.GetRenderMode() == mv3dgroupobject::MODE_LINES;
    mvobject* selected = elements_->GetSelectedObject();
    // The cast follows the render mode, so an object of the other kind counts as no selection. The
    // outer casts only give both branches one common type.
    const auto* element = lines ? static_cast<mv3dshapeelement*>(dynamic_cast<mv3dline*>(selected))
                                : static_cast<mv3dshapeelement*>(dynamic_cast<mv3dtriangle*>(selected));
    if (element == nullptr) {
        return;
    }
    const mvstring text =
        element->IsComplete()
            ? CornersText(*element)
            : mvstring(u"\r\n") + mvstring::LoadLanguageText(lines ? InvalidLineId : InvalidTriangleId);
    SetDlgItemTextW(GetHandle(), CornersId, text.GetText());
}

// Helpers

int mv3dgroupdialog::LastVertexRow() const {
    int last = 0;
    // Searches upwards and stops at the first row with text in any coordinate column, so a
    // half-filled row counts: if row 4 holds only a y, the result is 4. Ticks do not count, as the
    // select column is not looked at. An empty grid gives 0.
    for (int row = mvdatasetgrid::LastDataRow(*grid_); row > 0 && last == 0; --row) {
        for (int col = XColumn; col <= ZColumn; ++col) {
            if (grid_->GetCellTextLength(col, row) > 0) {
                last = row;
            }
        }
    }
    return last;
}

// Check boxes, all clear, under "Select".
void mv3dgroupdialog::SetUpSelectColumn(int col) {
    // Row -1 addresses the whole column, so every row gets its check box in one call.
    grid_->SetCellType(col, -1, TSpread::DefineCheckBoxCellType());
    grid_->SetCellText(col, SS_HEADER, mvstring::LoadLanguageText(SelectHeaderId).GetText());
    ClearTicks();
}

void mv3dgroupdialog::ClearTicks() {
    // Goes to the grid's row limit, not the last used row, so that ticks beside empty rows are
    // cleared too.
    for (int row = 1; row <= grid_->GetMaxRows(); ++row) {
        grid_->SetCellText(SelectColumn, row, Unticked);
    }
}

void mv3dgroupdialog::Refill() {
    // The grid comes first and the corner text last, since the text depends on the selection left
    // after the list is refilled.
    FillGridFromVertices();
    elements_->Refill();
    ShowElementPoints();
}
