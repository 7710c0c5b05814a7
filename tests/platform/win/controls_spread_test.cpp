// The spreadsheet grid: its cells apart from any window, the functions the
// program calls, and what a user does with the mouse, the keys and the
// clipboard.
#include "platform/win/locale.h"
#include "platform/win/mvspreadmodel.h"
#include "platform/win/spread.h"
#include "platform/win/winclipboard.h"
#include "tests/platform/win/controls_testing.h"

namespace {

TEST(SpreadModel, CellsHeadersAndBlocks) {
    mvspreadmodel model;
    model.SetColumns(2);
    model.SetRows(3);
    EXPECT_TRUE(model.SetText(1, 1, u"a"));
    EXPECT_TRUE(model.SetText(2, mvspreadmodel::Header, u"y"));
    EXPECT_TRUE(model.SetText(mvspreadmodel::Header, 3, u"third"));
    EXPECT_FALSE(model.SetText(3, 1, u"outside"));
    EXPECT_FALSE(model.SetText(1, 0, u"outside"));
    EXPECT_FALSE(model.SetText(mvspreadmodel::Header, 4, u"outside"));
    EXPECT_EQ(model.Text(2, mvspreadmodel::Header), u"y");
    EXPECT_EQ(model.Text(mvspreadmodel::Header, 3), u"third");
    // A block: lines by CR LF, LF or CR, fields by tabs, cut to the block.
    model.SetBlockText(1, 2, 2, 3, u"1\t2\t9\r\n3\n4\r5");
    EXPECT_EQ(model.Text(1, 2), u"1");
    EXPECT_EQ(model.Text(2, 2), u"2");
    EXPECT_EQ(model.Text(1, 3), u"3");
    EXPECT_EQ(model.BlockText(1, 1, 2, 3), u"a\t\r\n1\t2\r\n3\t\r\n");
    EXPECT_EQ(model.LastDataCell(), std::make_pair(2, 3));
    model.Clear(2, 3, 1, 2);
    EXPECT_EQ(model.LastDataCell(), std::make_pair(1, 1));
    EXPECT_EQ(model.Text(2, mvspreadmodel::Header), u"y"); // headers stay
    model.Clear(1, 1, 1, 1);
    EXPECT_EQ(model.LastDataCell(), std::make_pair(0, 0));
}

TEST(SpreadModel, ShrinkingDropsCellsAndLengthsCutTexts) {
    mvspreadmodel model;
    model.SetColumns(3);
    model.SetRows(3);
    model.SetBlockText(1, 1, 3, 3, u"1\t2\t3\r\n4\t5\t6\r\n7\t8\t9");
    model.SetRows(2);
    model.SetColumns(1);
    model.SetRows(3);
    model.SetColumns(3);
    EXPECT_EQ(model.BlockText(1, 1, 3, 3), u"1\t\t\r\n4\t\t\r\n\t\t\r\n");
    model.SetMaxLength(2, 3);
    model.SetText(2, 1, u"12345");
    EXPECT_EQ(model.Text(2, 1), u"123");
    model.SetColumns(-4);
    EXPECT_EQ(model.Columns(), 0);
    EXPECT_FALSE(model.SetText(1, 1, u"x"));
}

TEST(SpreadModel, EachCellOfARowKeepsItsTextWhateverTheOthersDo) {
    mvspreadmodel model;
    model.SetColumns(5);
    model.SetRows(2);
    // Texts past 65,535 units, where a row's ends take both their units.
    const std::u16string longText(70000, u'x');
    model.SetText(4, 1, u"four");
    model.SetText(2, 1, longText);
    model.SetText(1, 1, u"one");
    model.SetText(5, 1, longText + u"!");
    EXPECT_EQ(model.Text(1, 1), u"one");
    EXPECT_EQ(model.Text(2, 1), longText);
    EXPECT_EQ(model.Text(3, 1), u"");
    EXPECT_EQ(model.Text(4, 1), u"four");
    EXPECT_EQ(model.Text(5, 1), longText + u"!");
    model.SetText(2, 1, u"");
    model.SetText(5, 1, u"");
    EXPECT_EQ(model.BlockText(1, 1, 5, 1), u"one\t\t\tfour\t\r\n");
    EXPECT_EQ(model.LastDataCell(), std::make_pair(4, 1));
    model.SetText(1, 2, u"below");
    model.ClearAll();
    EXPECT_EQ(model.LastDataCell(), std::make_pair(0, 0));
    EXPECT_EQ(model.Text(1, 2), u"");
}

class SpreadGrid : public mvcontroltest {
protected:
    void SetUp() override {
        mvcontroltest::SetUp();
        grid_ = Make(SPREAD_CLASSW, u"", WS_BORDER | WS_VSCROLL, {10, 10, 300, 250}, 6081);
        ASSERT_NE(grid_, nullptr);
    }
    std::u16string Cell(int col, int row) const {
        char16_t buffer[64];
        SSGetCellText(grid_, col, row, buffer, 64);
        return buffer;
    }
    int Changes() const {
        const std::vector<WORD> codes = Commands(grid_);
        return static_cast<int>(std::count(codes.begin(), codes.end(), SSN_DATACHANGE));
    }
    HWND grid_ = nullptr;
};

TEST_F(SpreadGrid, NewGridAndItsFunctions) {
    EXPECT_EQ(SSGetMaxCols(grid_), 2);
    EXPECT_EQ(SSGetMaxRows(grid_), 100);
    EXPECT_TRUE(SSSetMaxRows(grid_, 4));
    EXPECT_TRUE(SSSetRangeText(grid_, 1, 1, 2, 4, u"1\t0\r\n1\t1\r\n1\t3\r\n3\t2", -1));
    int col = 0;
    int row = 0;
    EXPECT_TRUE(SSGetLastValidCell(grid_, &col, &row));
    EXPECT_EQ(col, 2);
    EXPECT_EQ(row, 4);
    EXPECT_EQ(Cell(2, 3), u"3");
    EXPECT_EQ(SSGetCellTextLength(grid_, 2, 3), 1);
    char16_t small[2];
    EXPECT_EQ(SSGetCellText(grid_, 2, 3, small, 1), 0);
    EXPECT_TRUE(SSClearRange(grid_, 2, 3, 2, 3));
    EXPECT_EQ(SSGetCellTextLength(grid_, 2, 3), 0);
    EXPECT_TRUE(SSSetCellText(grid_, 1, SS_HEADER, u"x"));
    EXPECT_EQ(Cell(1, SS_HEADER), u"x");
    // Calls report no change to the parent.
    EXPECT_EQ(Changes(), 0);
    // Another window is no grid.
    EXPECT_EQ(SSGetMaxRows(parent_), 0);
    EXPECT_FALSE(SSSetCellText(parent_, 1, 1, u"x"));
}

// Doubles by the user's decimal separator, row by row; empty cells and
// texts that are not numbers give 0.
TEST_F(SpreadGrid, ArraysReadNumbersByTheUserSeparator) {
    mvscopedlocale french(1036);
    SSSetRangeText(grid_, 1, 1, 2, 3, u"1,5\t-2\r\n\tabc\r\n1e3\t0x10", -1);
    double values[6] = {};
    EXPECT_TRUE(SSGetArray(grid_, values, 1, 1, 2, 3, SS_VALUE_DOUBLE));
    const double expected[6] = {1.5, -2.0, 0.0, 0.0, 1000.0, 0.0};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(values[i], expected[i]) << i;
    }
    EXPECT_FALSE(SSGetArray(grid_, values, 1, 1, 2, 3, 1));
}

TEST_F(SpreadGrid, CellTypesLimitTheTextOfTheirColumn) {
    SS_CELLTYPE type;
    EXPECT_TRUE(SSDefineTextCellType(&type, 4));
    EXPECT_TRUE(SSSetCellType(grid_, 1, -1, &type));
    SSSetCellText(grid_, 1, 2, u"123456");
    SSSetCellText(grid_, 2, 2, u"123456");
    EXPECT_EQ(Cell(1, 2), u"1234");
    EXPECT_EQ(Cell(2, 2), u"123456");
}

// A check-box column toggles between "1" and "0" by a click or the space
// bar, each a reported change; other keys do not type into it.
TEST_F(SpreadGrid, CheckBoxCellsToggle) {
    SS_CELLTYPE type;
    ASSERT_TRUE(SSDefineCheckBoxCellType(&type));
    ASSERT_TRUE(SSSetCellType(grid_, 2, -1, &type));
    SSSetCellText(grid_, 2, 1, u"0");
    RECT client;
    GetClientRect(grid_, &client);
    int col = 0;
    int row = 0;
    for (int y = 5; y < client.bottom && row != 1; y += 3) {
        mvuserinput::Click(grid_, {client.right - 20, y});
        Pump();
        SSGetActiveCell(grid_, &col, &row);
    }
    ASSERT_EQ(col, 2);
    EXPECT_EQ(Cell(2, 1), u"1") << "the click that reached the cell ticked it";
    mvuserinput::TypeText(u" x");
    Pump();
    EXPECT_EQ(Cell(2, 1), u"0");
    EXPECT_GE(Changes(), 2);
    SSDefineTextCellType(&type, 0);
    SSSetCellType(grid_, 2, -1, &type);
    mvuserinput::TypeText(u"x");
    Pump();
    EXPECT_EQ(Cell(2, 1), u"x") << "a text column again";
}

// Typing replaces the active cell's text and reports each change; Enter
// moves down, Tab right, Escape puts the text back, Delete clears.
TEST_F(SpreadGrid, TypingAndKeys) {
    SSSetCellText(grid_, 1, 1, u"old");
    SetFocus(grid_);
    Pump();
    mvuserinput::TypeText(u"2.5");
    Pump();
    EXPECT_EQ(Cell(1, 1), u"2.5");
    EXPECT_EQ(Changes(), 3);
    mvuserinput::PressKey(VK_TAB);
    mvuserinput::TypeText(u"7");
    mvuserinput::PressKey(VK_ESCAPE);
    Pump();
    EXPECT_EQ(Cell(2, 1), u"");
    mvuserinput::TypeText(u"8");
    mvuserinput::PressKey(VK_RETURN);
    mvuserinput::TypeText(u"9");
    Pump();
    EXPECT_EQ(Cell(2, 1), u"8");
    EXPECT_EQ(Cell(2, 2), u"9");
    int col = 0;
    int row = 0;
    SSGetActiveCell(grid_, &col, &row);
    EXPECT_EQ(col, 2);
    EXPECT_EQ(row, 2);
    mvuserinput::PressKey(VK_DELETE);
    Pump();
    EXPECT_EQ(Cell(2, 2), u"");
    // Arrows keep to the grid.
    for (int i = 0; i < 5; ++i) {
        mvuserinput::PressKey(VK_LEFT);
        mvuserinput::PressKey(VK_UP);
    }
    Pump();
    SSGetActiveCell(grid_, &col, &row);
    EXPECT_EQ(col, 1);
    EXPECT_EQ(row, 1);
}

// In a dialog the grid asks for Tab itself, so that the dialog manager
// does not take it away to the next control.
TEST_F(SpreadGrid, TheGridAsksForTabInADialog) {
    MSG tab{grid_, WM_KEYDOWN, VK_TAB, 0, 0, {}};
    EXPECT_NE(SendMessageW(grid_, WM_GETDLGCODE, VK_TAB, reinterpret_cast<LPARAM>(&tab)) & DLGC_WANTMESSAGE,
              0);
}

TEST_F(SpreadGrid, ClipboardCopiesCutsAndPastesBlocks) {
    SSSetRangeText(grid_, 1, 1, 2, 2, u"1\t2\r\n3\t4", -1);
    EXPECT_TRUE(SSSetSelectBlock(grid_, 1, 1, 2, 2));
    int col1 = 0;
    int row1 = 0;
    int col2 = 0;
    int row2 = 0;
    EXPECT_TRUE(SSGetSelectBlock(grid_, &col1, &row1, &col2, &row2));
    EXPECT_EQ(col2, 2);
    EXPECT_TRUE(SSClipboardCopy(grid_));
    EXPECT_EQ(mvGetClipboardText(parent_).value_or(u""), u"1\t2\r\n3\t4\r\n");
    EXPECT_TRUE(SSClipboardCut(grid_));
    EXPECT_EQ(Cell(2, 2), u"");
    EXPECT_EQ(Changes(), 1);
    SSSetActiveCell(grid_, 2, 5);
    EXPECT_TRUE(SSClipboardPaste(grid_));
    EXPECT_EQ(Cell(2, 5), u"1");
    EXPECT_EQ(Cell(2, 6), u"3");
    EXPECT_EQ(Cell(1, 6), u""); // nothing beyond the last column
    ASSERT_TRUE(mvSetClipboardText(parent_, u""));
    EXPECT_FALSE(SSClipboardPaste(grid_));
}

// A press selects a cell and a drag a block; the wheel scrolls by rows.
TEST_F(SpreadGrid, MouseSelectsCellsAndBlocks) {
    SSSetCellText(grid_, 2, 3, u"target");
    // Find the cell's row on the screen: the rows are as high as the font's
    // cell and its padding, below the header row.
    int col = 0;
    int row = 0;
    RECT client;
    GetClientRect(grid_, &client);
    for (int y = 5; y < client.bottom; y += 3) {
        mvuserinput::Click(grid_, {client.right - 20, y});
        Pump();
        SSGetActiveCell(grid_, &col, &row);
        if (row == 3) {
            break;
        }
    }
    ASSERT_EQ(row, 3);
    EXPECT_EQ(col, 2);
    int col1 = 0;
    int row1 = 0;
    int col2 = 0;
    int row2 = 0;
    EXPECT_FALSE(SSGetSelectBlock(grid_, &col1, &row1, &col2, &row2));
    SendMessageW(grid_, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_POS;
    GetScrollInfo(grid_, SB_VERT, &info);
    EXPECT_EQ(info.nPos, 3);
}

} // namespace
