// The spreadsheet control's growth by keys and pasted text, its headers
// from a pasted first line, and its paste and delete keys.
#include <gtest/gtest.h>

#include <string>

#include "platform/win/mvuserinput.h"
#include "platform/win/winclipboard.h"
#include "statistics/data/mvspreadsheetcontrol.h"
#include "tests/platform/win/mvwintesting.h"

namespace {

class SpreadsheetControl : public mvwindowtest {
protected:
    void SetUp() override {
        mvwindowtest::SetUp();
        host_.Attr.Style = WS_POPUP | WS_VISIBLE;
        host_.Attr.W = 400;
        host_.Attr.H = 300;
        grid_ = new mvspreadsheetcontrol(&host_, 6081, u"", 10, 10, 300, 250);
        ASSERT_TRUE(host_.Create());
        grid_->SetMaxCols(2);
        grid_->SetMaxRows(3);
        grid_->SetFocus();
        mvmessagepump::PumpPending();
    }
    std::u16string Cell(int col, int row) const {
        char16_t buffer[64];
        grid_->GetCellText(col, row, buffer, 64);
        return buffer;
    }
    void Press(UINT key) {
        mvuserinput::PressKey(key);
        mvmessagepump::PumpPending();
    }
    void PressWith(UINT modifier, UINT key) {
        mvuserinput::KeyDown(modifier);
        mvuserinput::PressKey(key);
        mvuserinput::KeyUp(modifier);
        mvmessagepump::PumpPending();
    }

    TWindow host_{static_cast<TWindow*>(nullptr), u"host"};
    mvspreadsheetcontrol* grid_ = nullptr;
};

// With both bits Enter in the last column adds a column (and the grid
// moves down); with rows only, Enter in the bottom-right cell adds a row
// and moves there. The down arrow adds a row only from the last row.
TEST_F(SpreadsheetControl, EnterAndArrowsGrowTheGrid) {
    grid_->SetMenuOptions(mvspreadsheetcontrol::GROW_COLUMNS | mvspreadsheetcontrol::GROW_ROWS);
    grid_->SetActiveCell(2, 3);
    Press(VK_RETURN);
    EXPECT_EQ(grid_->GetMaxCols(), 3);
    EXPECT_EQ(grid_->GetMaxRows(), 3);
    grid_->SetMenuOptions(mvspreadsheetcontrol::GROW_ROWS);
    grid_->SetActiveCell(3, 3);
    Press(VK_RETURN);
    EXPECT_EQ(grid_->GetMaxRows(), 4);
    int col = 0;
    int row = 0;
    grid_->GetActiveCell(&col, &row);
    EXPECT_EQ(row, 4);
    grid_->SetActiveCell(1, 2);
    Press(VK_DOWN);
    EXPECT_EQ(grid_->GetMaxRows(), 4);
    grid_->SetActiveCell(1, 4);
    Press(VK_DOWN);
    EXPECT_EQ(grid_->GetMaxRows(), 5);
    Press(VK_RIGHT);
    EXPECT_EQ(grid_->GetMaxCols(), 3);
}

TEST_F(SpreadsheetControl, PastedTextGrowsTheGridItNeeds) {
    grid_->SetMenuOptions(mvspreadsheetcontrol::GROW_ROWS);
    grid_->SetActiveCell(1, 3);
    ASSERT_TRUE(mvSetClipboardText(host_.GetHandle(), u"1\t2\r\n3\t4\r\n"));
    PressWith(VK_CONTROL, 'V');
    EXPECT_EQ(grid_->GetMaxRows(), 4);
    EXPECT_EQ(grid_->GetMaxCols(), 2);
    EXPECT_EQ(Cell(2, 4), u"4");
    grid_->SetMenuOptions(mvspreadsheetcontrol::GROW_COLUMNS);
    grid_->SetActiveCell(2, 1);
    ASSERT_TRUE(mvSetClipboardText(host_.GetHandle(), u"a\tb\tc"));
    PressWith(VK_SHIFT, VK_INSERT);
    EXPECT_EQ(grid_->GetMaxCols(), 4);
    EXPECT_EQ(Cell(4, 1), u"c");
    // Without the bits the grid keeps its size and the paste is cut.
    grid_->SetMenuOptions(0);
    grid_->SetActiveCell(4, 4);
    ASSERT_TRUE(mvSetClipboardText(host_.GetHandle(), u"5\t6\r\n7\t8"));
    EXPECT_TRUE(grid_->Paste());
    EXPECT_EQ(grid_->GetMaxCols(), 4);
    EXPECT_EQ(grid_->GetMaxRows(), 4);
    EXPECT_EQ(Cell(4, 4), u"5");
    ASSERT_TRUE(mvSetClipboardText(host_.GetHandle(), u""));
    EXPECT_FALSE(grid_->Paste());
}

// A first line of words becomes the headers; numbers alone paste as data.
TEST_F(SpreadsheetControl, AFirstLineOfWordsBecomesTheHeaders) {
    grid_->SetMenuOptions(mvspreadsheetcontrol::PASTE_HEADERS);
    grid_->SetActiveCell(1, 1);
    ASSERT_TRUE(mvSetClipboardText(host_.GetHandle(), u"Height\tMass\r\n1.5\t60"));
    EXPECT_TRUE(grid_->Paste());
    EXPECT_EQ(Cell(1, SS_HEADER), u"Height");
    EXPECT_EQ(Cell(2, SS_HEADER), u"Mass");
    EXPECT_EQ(Cell(1, 1), u"1.5");
    EXPECT_EQ(Cell(2, 1), u"60");
    ASSERT_TRUE(mvSetClipboardText(host_.GetHandle(), u"3\t4"));
    grid_->SetActiveCell(1, 2);
    EXPECT_TRUE(grid_->Paste());
    EXPECT_EQ(Cell(1, SS_HEADER), u"Height");
    EXPECT_EQ(Cell(1, 2), u"3");
}

TEST_F(SpreadsheetControl, DeleteClearsTheBlockOrTheActiveCell) {
    grid_->SetRangeText(1, 1, 2, 3, u"1\t2\r\n3\t4\r\n5\t6", -1);
    grid_->SetActiveCell(2, 3);
    Press(VK_DELETE);
    EXPECT_EQ(Cell(2, 3), u"");
    EXPECT_EQ(Cell(1, 3), u"5");
    SSSetSelectBlock(grid_->GetHandle(), 1, 1, 2, 2);
    Press(VK_DELETE);
    int col = 0;
    int row = 0;
    grid_->GetLastValidCell(&col, &row);
    EXPECT_EQ(row, 3);
    EXPECT_EQ(Cell(1, 1), u"");
    EXPECT_EQ(Cell(2, 2), u"");
}

} // namespace
