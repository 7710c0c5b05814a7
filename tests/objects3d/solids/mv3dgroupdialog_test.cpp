// "Edit Shape", headless: triangles and lines over the ticked rows, rows
// that add vertices or empty their components, the grouping buttons,
// presets, the corners of the selected element, a two-column import, and
// closing an empty shape.
#include "objects3d/solids/mv3dgroupdialog.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/mvvalidatedtriplevalues.h"
#include "objects3d/solids/mv3dgroupobject.h"
#include "objects3d/solids/mv3dline.h"
#include "objects3d/solids/mv3dtriangle.h"
#include "objects3d/solids/mvselectpreset3dshapedialog.h"
#include "platform/win/locale.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/spread.h"
#include "platform/win/winuser.h"

namespace {

using Dialog = mv3dgroupdialog;

// The pointers are the list's own objects in list order, so entry k is the node at position k. A
// node holding another type gives a null entry instead of being skipped, which keeps the positions
// right but leaves a null that the tests would dereference.
template <class T> std::vector<T*> Entries(const mvdoublelist& list) {
    std::vector<T*> entries;
    for (const mvdoublelistnode* node = list.GetInstance()->GetHead(); node != nullptr; node = node->next) {
        entries.push_back(dynamic_cast<T*>(node->object));
    }
    return entries;
}

// A test queues the answers to the coming dialogs on `script` and then calls `Edit()`. The lambdas
// run while `Edit()` is still inside the dialog, so what they must report goes into locals
// captured by reference and is checked after `Edit()` returns.
class EditShape3d : public ::testing::Test {
protected:
    static HWND Grid(HWND dialog) { return GetDlgItem(dialog, Dialog::GridId); }
    // SendMessageW returns only when the button's handler is done. If that handler opens another
    // dialog, the script's next step is used up inside this call, which is why the steps of nested
    // boxes follow the Act that clicks.
    static void Click(HWND dialog, int id) { SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }
    // Text typed into the grid from row 1, as the user's change.
    static void Type(HWND dialog, int col, int row, const char16_t* text) {
        // Tabs part the cells and line ends part the rows. The block reaches down to row 1000 and
        // right to z, so the Select column stays out of it.
        SSSetRangeText(Grid(dialog), col, row, Dialog::ZColumn, 1000, text, -1);
        // The change notice is sent by hand, so that the dialog's own handler runs for text that
        // was put in by code.
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(Dialog::GridId, SSN_DATACHANGE),
                     reinterpret_cast<LPARAM>(Grid(dialog)));
    }
    // Rows count from 1. No change notice goes with the ticks, so the dialog has to find them in
    // the cells when a button needs them.
    static void Tick(HWND dialog, std::initializer_list<int> rows) {
        for (int row : rows) {
            SSSetCellText(Grid(dialog), Dialog::SelectColumn, row, u"1");
        }
    }
    // The buffer starts zeroed, so a cell that yields nothing reads as an empty string.
    static std::u16string Cell(HWND dialog, int col, int row) {
        char16_t buffer[64] = {};
        SSGetCellText(Grid(dialog), col, row, buffer, 64);
        return buffer;
    }
    static std::u16string Text(HWND dialog, int id) {
        char16_t buffer[256] = {};
        GetDlgItemTextW(dialog, id, buffer, 256);
        return buffer;
    }
    // Runs the dialog on `shape` with no owner window and returns its result, so the script must
    // be complete before this call.
    int Edit() {
        mvstring caption;
        return shape.Edit(nullptr, caption);
    }
    std::vector<mvvalidatedtriplevalues*> Vertices() const {
        return Entries<mvvalidatedtriplevalues>(shape.GetVertices());
    }

    // US English fixes the decimal point that the expected texts rely on. As the first member it
    // is set up before the shape and the script and outlives both.
    const mvscopedlocale english_{0x0409};
    mv3dgroupobject shape;
    mvscripteddialogs script;
};

} // namespace

// Row n holds vertex n - 1, so the ticked rows 2, 5 and 7 must become the corners at indexes 1, 4
// and 6.
TEST_F(EditShape3d, TickedRowsMakeATriangleInRowOrderAndTheTicksClear) {
    std::u16string ticks;
    script
        .Act([&](HWND dialog) {
            Type(dialog, 1, 1, u"0\t0\t0\r\n1\t0\t0\r\n0\t1\t0\r\n0\t0\t1\r\n1\t1\t0\r\n1\t0\t1\r\n0\t1\t1");
            Tick(dialog, {2, 5, 7});
            Click(dialog, Dialog::AddId);
            // Read straight after Add and before the next ticks, so the seven zeros show that Add
            // itself cleared the column.
            for (int row = 1; row <= 7; ++row) {
                ticks += Cell(dialog, Dialog::SelectColumn, row);
            }
            // Two ticks are one short of a triangle. Add then opens a message box, which takes the
            // first IDOK below, and the second closes the dialog.
            Tick(dialog, {1, 2});
            Click(dialog, Dialog::AddId);
        })
        .Press(IDOK) // the message about two rows
        .Press(IDOK);
    ASSERT_EQ(Edit(), IDOK);
    EXPECT_EQ(ticks, u"0000000");
    const std::vector<mvvalidatedtriplevalues*> vertices = Vertices();
    ASSERT_EQ(vertices.size(), 7u);
    const std::vector<mv3dtriangle*> triangles = Entries<mv3dtriangle>(shape.GetTriangles());
    ASSERT_EQ(triangles.size(), 1u) << "two ticked rows make no triangle";
    EXPECT_EQ(triangles[0]->GetName(), u"Triangle 1");
    EXPECT_EQ(triangles[0]->GetCorner(0), vertices[1]);
    EXPECT_EQ(triangles[0]->GetCorner(1), vertices[4]);
    EXPECT_EQ(triangles[0]->GetCorner(2), vertices[6]);
    // The shape dialog is itself entry 0, so the message is entry 1.
    ASSERT_EQ(script.Asked().size(), 2u);
    EXPECT_EQ(
        script.Asked()[1].text,
        u"Incorrect number of points selected.\r\nPlease select exactly 3 points to create a triangle.");
    EXPECT_EQ(script.Asked()[1].caption, u"Mirovanta Error");
    EXPECT_NE(shape.GetFlags() & mvaxisobject::FLAG_FILLED, 0u) << "filled triangles";
}

// Row 12 of a shape of 10 vertices appends two, the first all empty; an
// emptied cell empties its component; the notice comes once.
TEST_F(EditShape3d, RowsPastTheVerticesAddThemAndEmptiedCellsEmptyComponents) {
    // Vertex k gets k in its three components, so row 10 has to show 9.
    for (int k = 0; k < 10; ++k) {
        shape.GetVertices().GetInstance()->Append(new mvvalidatedtriplevalues(k, k, k));
    }
    std::u16string shown;
    script
        .Act([&](HWND dialog) {
            shown = Cell(dialog, Dialog::YColumn, 10);
            // Row 11 is skipped on purpose: the gap must become vertex 10 with empty components,
            // so that row 12 still lands on vertex 11.
            Type(dialog, 1, 12, u"5\t6\t7");
            // This cell is emptied without a change notice. The notice sent by the next call, or a
            // later reading of the grid, has to pick it up.
            SSSetCellText(Grid(dialog), Dialog::YColumn, 3, u"");
            Type(dialog, 1, 4, u"4\t\t4");
        })
        .Press(IDOK)
        .Press(IDOK);
    ASSERT_EQ(Edit(), IDOK);
    EXPECT_EQ(shown, u"9");
    const std::vector<mvvalidatedtriplevalues*> vertices = Vertices();
    ASSERT_EQ(vertices.size(), 12u);
    // Code -4 marks a component as empty, and a vertex made from a blank row holds DBL_MAX as its
    // value.
    EXPECT_EQ(vertices[10]->firstCode, -4);
    EXPECT_EQ(vertices[10]->thirdCode, -4);
    EXPECT_EQ(vertices[10]->first, DBL_MAX);
    EXPECT_EQ(vertices[11]->third, 7);
    EXPECT_EQ(vertices[2]->secondCode, -4);
    EXPECT_EQ(vertices[3]->secondCode, -4);
    EXPECT_EQ(vertices[3]->third, 4);
    ASSERT_EQ(script.Asked().size(), 2u) << "one notice for every empty cell";
    EXPECT_EQ(script.Asked()[1].caption, u"Mirovanta Information");
}

// One triangle and one line are enough to tell the two lists apart: Clear is pressed while lines
// are shown, so it must leave the triangle alone.
TEST_F(EditShape3d, GroupingButtonsSwitchModeListAndFill) {
    shape.AddTriangle(mvvalidatedtriplevalues(0, 0, 0), mvvalidatedtriplevalues(1, 0, 0),
                      mvvalidatedtriplevalues(0, 1, 0));
    shape.AddLine(mvvalidatedtriplevalues(0, 0, 0), mvvalidatedtriplevalues(1, 0, 0));
    int32_t modes[3] = {};
    bool fillEnabled = true;
    int listed = -1;
    std::u16string corners;
    script
        .Act([&](HWND dialog) {
            HWND list = GetDlgItem(dialog, Dialog::ElementsId);
            SendMessageW(list, LB_SETCURSEL, 0, 0);
            // LB_SETCURSEL does not make the list box notify its parent, so the selection change
            // has to be sent here for the corner text to be filled.
            SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(Dialog::ElementsId, LBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(list));
            corners = Text(dialog, Dialog::CornersId);
            // The shape starts filled, so one click turns the fill off and leaves a wire frame.
            Click(dialog, Dialog::FillId);
            modes[0] = shape.GetRenderMode();
            Click(dialog, Dialog::LinesId);
            modes[1] = shape.GetRenderMode();
            fillEnabled = IsWindowEnabled(GetDlgItem(dialog, Dialog::FillId)) != 0;
            listed = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
            Click(dialog, Dialog::ClearId);
            // Going back to triangles must bring back the wire frame chosen before the switch to
            // lines, not the filled mode.
            Click(dialog, Dialog::TrianglesId);
            modes[2] = shape.GetRenderMode();
        })
        .Press(IDOK);
    ASSERT_EQ(Edit(), IDOK);
    EXPECT_EQ(corners, u"P1: 0, 0, 0\r\nP2: 1, 0, 0\r\nP3: 0, 1, 0\r\n");
    EXPECT_EQ(modes[0], mv3dgroupobject::MODE_WIRE_FRAME);
    EXPECT_EQ(modes[1], mv3dgroupobject::MODE_LINES);
    EXPECT_FALSE(fillEnabled);
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(modes[2], mv3dgroupobject::MODE_WIRE_FRAME);
    EXPECT_EQ(shape.GetLines().GetInstance()->GetCount(), 0) << "Clear took the lines";
    EXPECT_EQ(shape.GetTriangles().GetInstance()->GetCount(), 1);
    EXPECT_EQ(shape.GetFlags() & mvaxisobject::FLAG_FILLED, 0u) << "a wire frame";
}

TEST_F(EditShape3d, APresetReplacesTheShapeAndFillsTheGrid) {
    std::u16string shown;
    int listed = 0;
    // The first click opens the preset dialog, whose steps are the next Act and IDOK. The Act
    // after them is back in the shape dialog and opens the presets a second time, to be cancelled.
    script.Act([&](HWND dialog) { Click(dialog, Dialog::PresetsId); })
        .Act([](HWND preset) { Click(preset, mvselectpreset3dshapedialog::IcosahedronId); })
        .Press(IDOK)
        .Act([&](HWND dialog) {
            shown = Cell(dialog, Dialog::YColumn, 1);
            listed = static_cast<int>(SendDlgItemMessageW(dialog, Dialog::ElementsId, LB_GETCOUNT, 0, 0));
            Click(dialog, Dialog::PresetsId);
        })
        .Cancel()
        .Press(IDOK);
    ASSERT_EQ(Edit(), IDOK);
    // The cosine of 72 degrees, 0.3090169..., shown with six decimals. An icosahedron has 20 faces
    // and 12 corners, which gives the two counts below.
    EXPECT_EQ(shown, u"0.309017");
    EXPECT_EQ(listed, 20);
    EXPECT_EQ(Vertices().size(), 12u) << "a cancelled choice changes nothing";
}

// Two columns from a CSV file: z and "Select" are set up again.
TEST_F(EditShape3d, ATwoColumnImportGetsItsZAndSelectColumnsBack) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "mv3dshape-import.csv";
    // The temporary stream is closed at the end of this statement, so the text is in the file
    // before the dialog opens it.
    std::ofstream(file) << "1,2\r\n3,4\r\n";
    std::u16string headers;
    script
        .Act([&](HWND dialog) {
            Click(dialog, Dialog::ImportId);
            // Reads the header row of the four columns. The two imported ones come out blank, so
            // the joined text begins with two bars.
            for (int col = 1; col <= 4; ++col) {
                headers += Cell(dialog, col, SS_HEADER) + u"|";
            }
            Tick(dialog, {1, 2});
        })
        .ChooseFile(file.u16string(), 1)
        .Press(IDNO)
        .Press(IDOK)
        .Press(IDOK);
    ASSERT_EQ(Edit(), IDOK);
    std::filesystem::remove(file);
    EXPECT_EQ(headers, u"||z|Select|");
    const std::vector<mvvalidatedtriplevalues*> vertices = Vertices();
    ASSERT_EQ(vertices.size(), 2u);
    EXPECT_EQ(vertices[1]->second, 4);
    EXPECT_EQ(vertices[1]->thirdCode, -4);
    // In order: the shape dialog, the file choice, the header question and the notice about the
    // empty z cells.
    ASSERT_EQ(script.Asked().size(), 4u);
    EXPECT_EQ(script.Asked()[2].style & MB_YESNO, static_cast<UINT>(MB_YESNO)) << "the header question";
    EXPECT_EQ(script.Asked()[3].caption, u"Mirovanta Information") << "z is empty";
    // No step is left over, so the dialogs came in just the number the script foresaw.
    EXPECT_EQ(script.Unused(), 0u);
}

// With no vertices there is nothing to keep, so IDOK comes back as IDCANCEL. The one entry asked
// is the dialog itself.
TEST_F(EditShape3d, OkOnAnEmptyShapeIsCancel) {
    script.Press(IDOK);
    EXPECT_EQ(Edit(), IDCANCEL);
    EXPECT_EQ(script.Asked().size(), 1u) << "no notice";
}
