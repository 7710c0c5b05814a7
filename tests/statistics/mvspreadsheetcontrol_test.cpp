// The spreadsheet control's growth by keys and pasted text, its headers
// from a pasted first line, and its paste and delete keys.
#include <gtest/gtest.h>

#include <string>

#include "platform/owl/TPopupMenu.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/mvuserinput.h"
#include "platform/win/winclipboard.h"
#include "statistics/data/mvspreadsheetcontrol.h"
#include "tests/platform/win/mvwintesting.h"
#include "ui/mventersingleparameterdialog.h"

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
    // Numbers alone paste as data, "1e5" with its letter among them.
    for (const auto& [numbers, first] : {std::pair{u"3\t4", u"3"}, std::pair{u"1e5\t-2,5", u"1e5"}}) {
        ASSERT_TRUE(mvSetClipboardText(host_.GetHandle(), numbers));
        grid_->SetActiveCell(1, 2);
        EXPECT_TRUE(grid_->Paste());
        EXPECT_EQ(Cell(1, SS_HEADER), u"Height");
        EXPECT_EQ(Cell(1, 2), first);
    }
}

TEST_F(SpreadsheetControl, ContextMenuFollowsTheOptions) {
    // Each caption, "|" before one that a separator starts.
    const auto captions = [this] {
        std::vector<std::u16string> texts;
        const HMENU menu = grid_->GetContextMenu().GetHandle();
        bool groupStarts = false;
        for (int position = 0; position < GetMenuItemCount(menu); ++position) {
            if (GetMenuItemID(menu, position) == 0) {
                groupStarts = true;
                continue;
            }
            char16_t text[64] = {};
            GetMenuStringW(menu, static_cast<UINT>(position), text, 64, MF_BYPOSITION);
            texts.push_back((groupStarts ? u"|" : u"") + std::u16string(text));
            groupStarts = false;
        }
        return texts;
    };
    grid_->SetMenuOptions(0);
    EXPECT_EQ(captions(),
              (std::vector<std::u16string>{u"Cu&t", u"&Copy", u"&Paste", u"&Delete", u"|Select &All"}));
    grid_->SetMenuOptions(mvspreadsheetcontrol::EDIT_COLUMN_HEADER | mvspreadsheetcontrol::EDIT_ROW_HEADER);
    EXPECT_EQ(captions(), (std::vector<std::u16string>{u"Cu&t", u"&Copy", u"&Paste", u"&Delete",
                                                       u"|&Edit Column Header...", u"Edit Row &Header...",
                                                       u"|Select &All"}));
    grid_->SetMenuOptions(mvspreadsheetcontrol::EDIT_ROW_HEADER);
    EXPECT_EQ(captions(), (std::vector<std::u16string>{u"Cu&t", u"&Copy", u"&Paste", u"&Delete",
                                                       u"|Edit Row &Header...", u"|Select &All"}));
    // Cut, Copy and Delete need a block; Paste text on the clipboard.
    EXPECT_FALSE(grid_->IsCommandEnabled(mvspreadsheetcontrol::CM_COPY));
    SSSetSelectBlock(grid_->GetHandle(), 1, 1, 1, 2);
    EXPECT_TRUE(grid_->IsCommandEnabled(mvspreadsheetcontrol::CM_CUT));
    ASSERT_TRUE(mvSetClipboardText(host_.GetHandle(), u"1"));
    EXPECT_TRUE(grid_->IsCommandEnabled(mvspreadsheetcontrol::CM_PASTE));
}

// The menu key opens the menu, whose keys pass over what cannot run now:
// with a block, the second entry is Copy; without one, with text on the
// clipboard, the first that can run is Paste.
TEST_F(SpreadsheetControl, TheMenuRunsTheChosenEntryOfWhatCanRunNow) {
    grid_->SetRangeText(1, 1, 2, 3, u"1\t2\r\n3\t4\r\n5\t6", -1);
    ASSERT_TRUE(mvSetClipboardText(host_.GetHandle(), u""));
    const auto choose = [](std::initializer_list<UINT> keys) {
        mvuserinput::PressKey(VK_APPS);
        for (UINT key : keys) {
            mvuserinput::PressKey(key);
        }
        mvmessagepump::PumpPending();
    };
    SSSetSelectBlock(grid_->GetHandle(), 1, 2, 2, 2);
    choose({VK_DOWN, VK_DOWN, VK_RETURN});
    EXPECT_EQ(mvGetClipboardText(host_.GetHandle()), u"3\t4\r\n") << "Copy";
    EXPECT_EQ(Cell(1, 2), u"3");

    grid_->SetActiveCell(1, 2);
    Press(VK_DOWN); // to (1, 3), leaving the block behind
    choose({VK_DOWN, VK_RETURN});
    EXPECT_EQ(Cell(1, 3), u"3") << "Paste";
    EXPECT_EQ(Cell(2, 3), u"4");
}

TEST_F(SpreadsheetControl, CommandsOfTheMenu) {
    grid_->SetRangeText(1, 1, 2, 3, u"1\t2\r\n3\t4\r\n5\t6", -1);
    SSSetSelectBlock(grid_->GetHandle(), 1, 1, 2, 1);
    grid_->SendMessage(WM_COMMAND, mvspreadsheetcontrol::CM_CUT);
    EXPECT_EQ(Cell(1, 1), u"");
    EXPECT_EQ(mvGetClipboardText(host_.GetHandle()), u"1\t2\r\n");
    grid_->SetActiveCell(1, 3);
    grid_->SendMessage(WM_COMMAND, mvspreadsheetcontrol::CM_PASTE);
    EXPECT_EQ(Cell(2, 3), u"2");
    PressWith(VK_CONTROL, 'A');
    int col1 = 0;
    int row1 = 0;
    int col2 = 0;
    int row2 = 0;
    ASSERT_TRUE(SSGetSelectBlock(grid_->GetHandle(), &col1, &row1, &col2, &row2));
    EXPECT_EQ(col1, 1);
    EXPECT_EQ(row1, 1);
    EXPECT_EQ(col2, 2);
    EXPECT_EQ(row2, 3);
    grid_->SendMessage(WM_COMMAND, mvspreadsheetcontrol::CM_DELETE);
    EXPECT_EQ(Cell(1, 2), u"");
}

// "Edit Row Header..." on row 7 edits that row's header in the single-value
// dialog; Cancel keeps it.
TEST_F(SpreadsheetControl, HeadersEditedInTheirDialog) {
    grid_->SetMaxRows(10);
    grid_->SetActiveCell(2, 7);
    grid_->SetCellText(SS_HEADER, 7, u"seven");
    mvscripteddialogs script;
    script.Act([](HWND dialog) {
        char16_t text[32] = {};
        GetWindowTextW(dialog, text, 32);
        EXPECT_EQ(std::u16string(text), u"Edit Header");
        GetDlgItemTextW(dialog, mventersingleparameterdialog::EditId, text, 32);
        EXPECT_EQ(std::u16string(text), u"seven");
        SetDlgItemTextW(dialog, mventersingleparameterdialog::EditId, u"Row 7");
    });
    script.Press(IDOK);
    grid_->SendMessage(WM_COMMAND, mvspreadsheetcontrol::CM_EDIT_ROW_HEADER);
    EXPECT_EQ(Cell(SS_HEADER, 7), u"Row 7");
    script.Cancel();
    grid_->EditHeader(mvspreadsheetcontrol::CM_EDIT_COLUMN_HEADER);
    EXPECT_EQ(Cell(2, SS_HEADER), u"");
}

// The dialog transfer moves the whole grid as text, growing it to take it.
TEST_F(SpreadsheetControl, TransferMovesTheWholeGrid) {
    grid_->SetMenuOptions(mvspreadsheetcontrol::GROW_ROWS);
    grid_->SetActiveCell(1, 1);
    mvstring text(u"1\t2\r\n3\t4\r\n5\t6\r\n7\t8");
    EXPECT_EQ(grid_->Transfer(&text, tdSetData), sizeof(mvstring));
    EXPECT_EQ(grid_->GetMaxRows(), 4);
    mvstring read;
    grid_->Transfer(&read, tdGetData);
    EXPECT_EQ(read, u"1\t2\r\n3\t4\r\n5\t6\r\n7\t8\r\n");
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
