// "Enter Shape": the presets, the corners typed into the grid with an empty
// cell, the end corner's up-down, the fill, and an empty grid.
#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include "core/mvvalidatedpairedvalues.h"
#include "objects2d/constructions/mvgroupobject.h"
#include "objects2d/constructions/mvgroupobjectdialog.h"
#include "platform/win/commctrl.h"
#include "platform/win/locale.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/spread.h"
#include "tests/platform/win/dialog_testing.h"

namespace {

using Dialog = mvgroupobjectdialog;

// Each test queues the dialog's answers on the script, runs Edit() and then checks the shape,
// because the window no longer exists once Edit() has returned.
class EnterShape : public ::testing::Test {
protected:
    // Every node's object is dereferenced straight after the cast, so the list must hold nothing
    // but mvvalidatedpairedvalues. The codes are copied one by one because the constructor is
    // given only the two coordinates.
    std::vector<mvvalidatedpairedvalues> Pairs() const {
        std::vector<mvvalidatedpairedvalues> pairs;
        for (const mvdoublelistnode* node = shape.GetValues().GetInstance()->GetHead(); node != nullptr;
             node = node->next) {
            const auto* pair = dynamic_cast<const mvvalidatedpairedvalues*>(node->object);
            mvvalidatedpairedvalues copy(pair->first, pair->second);
            copy.firstCode = pair->firstCode;
            copy.secondCode = pair->secondCode;
            pairs.push_back(copy);
        }
        return pairs;
    }
    // The zeroed buffer leaves an empty string if no text is fetched; a text longer than 255
    // characters comes back cut.
    static std::u16string Text(HWND dialog, int id) {
        char16_t buffer[256] = {};
        GetDlgItemTextW(dialog, id, buffer, 256);
        return buffer;
    }
    // SendMessageW returns only after the button has handled the click, so the next line of a
    // script already sees its effect.
    static void Click(HWND dialog, int id) { SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }
    // This blocks until the dialog is answered, so the script's steps must be queued beforehand.
    // The result is the button that ended it, IDOK or IDCANCEL.
    int Edit() {
        mvstring caption;
        return shape.Edit(nullptr, caption);
    }

    // Cell texts such as 2.5 are compared with a decimal point, so the locale is pinned for the
    // whole test. Declared first, it is in place before the shape and the script are built and
    // outlives both.
    const mvscopedlocale english_{0x0409};
    mvgroupobject shape;
    mvscripteddialogs script;
};

// "Flag" fills and locks the grid with its corners and end index 1; OK
// takes the corners as pairs and the fill.
TEST_F(EnterShape, APresetFillsTheGridAndOkTakesIt) {
    // The controls can be read only while the dialog is open, so the step stores what it sees here
    // and the checks follow after Edit().
    std::u16string endPoint;
    bool gridEnabled = true;
    script
        .Act([&](HWND dialog) {
            Click(dialog, Dialog::FlagId);
            endPoint = Text(dialog, Dialog::EndPointId);
            gridEnabled = IsWindowEnabled(GetDlgItem(dialog, Dialog::GridId)) != 0;
            Click(dialog, Dialog::FillId);
        })
        .Press(IDOK);
    EXPECT_EQ(Edit(), IDOK);
    // The text shows the coordinates of the end corner, not its number: index 1 is the corner at
    // (1, 1).
    EXPECT_EQ(endPoint, u"1, 1");
    EXPECT_FALSE(gridEnabled);
    EXPECT_EQ(shape.GetEndIndex(), 1);
    EXPECT_EQ(shape.GetShapeFlags() & mvgroupobject::SHAPE_FILLED, 0) << "the box was checked and cleared";
    const std::vector<mvvalidatedpairedvalues> pairs = Pairs();
    // An ASSERT, since the lines below index up to pairs[3].
    ASSERT_EQ(pairs.size(), 4u);
    EXPECT_EQ(pairs[2].first, 1);
    EXPECT_EQ(pairs[2].second, 3);
    EXPECT_EQ(pairs[3].first, 3);
    EXPECT_TRUE(pairs[3].IsValid());
}

// The grid shows the shape's pairs (an invalid coordinate as an empty
// cell); the up-down walks the end corner over the rows that hold data.
TEST_F(EnterShape, TheGridShowsThePairsAndTheUpDownChoosesTheEnd) {
    shape.GetValues().GetInstance()->Append(new mvvalidatedpairedvalues(0, 0));
    shape.GetValues().GetInstance()->Append(new mvvalidatedpairedvalues(2.5, 1));
    shape.GetValues().GetInstance()->Append(new mvvalidatedpairedvalues(2, 2));
    shape.SetEndIndex(1);
    std::vector<std::u16string> ends;
    std::u16string cell;
    script
        .Act([&](HWND dialog) {
            ends.push_back(Text(dialog, Dialog::EndPointId));
            char16_t buffer[16] = {};
            // The column comes before the row and both count from 1, so this is the x of the
            // second pair, 2.5.
            SSGetCellText(GetDlgItem(dialog, Dialog::GridId), 1, 2, buffer, 16);
            cell = buffer;
            HWND upDown = GetDlgItem(dialog, Dialog::EndPointUpDownId);
            RECT client;
            GetClientRect(upDown, &client);
            // One pixel below the top edge, halfway across, lies on the upper arrow, which moves
            // the end to the next row.
            const LPARAM upper = MAKELPARAM(client.right / 2, 1);
            // Only one row with data follows the starting one, so the first click goes from index
            // 1 to 2 and the other two must leave it there. With the text read before the loop,
            // that makes four entries.
            for (int step = 0; step < 3; ++step) {
                SendMessageW(upDown, WM_LBUTTONDOWN, MK_LBUTTON, upper);
                SendMessageW(upDown, WM_LBUTTONUP, 0, upper);
                ends.push_back(Text(dialog, Dialog::EndPointId));
            }
        })
        .Press(IDOK);
    EXPECT_EQ(Edit(), IDOK);
    EXPECT_EQ(cell, u"2.5");
    EXPECT_EQ(ends, (std::vector<std::u16string>{u"2.5, 1", u"2, 2", u"2, 2", u"2, 2"}));
    EXPECT_EQ(shape.GetEndIndex(), 2);
}

// A row with an empty cell is kept as a pair whose coordinate is invalid,
// and the message about it comes once however many there are.
TEST_F(EnterShape, EmptyCellsAreMentionedOnceAndKeptInvalid) {
    // The first OK answers the dialog and the second the message box. Two rows have a gap, yet no
    // third answer is queued, as one message covers both.
    script
        .Act([&](HWND dialog) {
            HWND grid = GetDlgItem(dialog, Dialog::GridId);
            // Tabs part the cells and line breaks the rows, filling columns 1 to 2 of rows 1 to 4
            // with (0, 0), (empty, 1), (1, empty) and (1, 0).
            SSSetRangeText(grid, 1, 1, 2, 4, u"0\t0\r\n\t1\r\n1\t\r\n1\t0", -1);
        })
        .Press(IDOK)
        .Press(IDOK);
    EXPECT_EQ(Edit(), IDOK);
    // Entry 0 is the dialog itself and entry 1 the message.
    ASSERT_EQ(script.Asked().size(), 2u);
    EXPECT_EQ(script.Asked()[1].caption, u"Mirovanta Information");
    EXPECT_EQ(script.Asked()[1].text, u"Empty or invalid cells have been found in the data.\r\n"
                                      u"These will be ignored in all calculations.");
    EXPECT_EQ(script.Asked()[1].style, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
    const std::vector<mvvalidatedpairedvalues> pairs = Pairs();
    ASSERT_EQ(pairs.size(), 4u);
    // Only the empty side is marked: x gets the code and DBL_MAX, while y keeps the 1 that was
    // typed.
    EXPECT_EQ(pairs[1].firstCode, mvgroupobject::EmptyCellCode);
    EXPECT_EQ(pairs[1].first, DBL_MAX);
    EXPECT_EQ(pairs[1].second, 1);
    EXPECT_EQ(pairs[2].secondCode, mvgroupobject::EmptyCellCode);
    EXPECT_TRUE(pairs[3].IsValid());
}

// Opening the dialog and pressing OK keeps every digit of a corner; a cell
// that holds no number is an invalid coordinate, mentioned like an empty one.
TEST_F(EnterShape, CornersKeepTheirDigitsAndTextsAreInvalid) {
    shape.GetValues().GetInstance()->Append(new mvvalidatedpairedvalues(1.2345678, -0.1));
    shape.GetValues().GetInstance()->Append(new mvvalidatedpairedvalues(2, 1e-9));
    std::u16string cell;
    script
        .Act([&](HWND dialog) {
            HWND grid = GetDlgItem(dialog, Dialog::GridId);
            char16_t buffer[32] = {};
            SSGetCellText(grid, 1, 1, buffer, 32);
            cell = buffer;
            // Row 3 is the first one below the shape's two pairs, so it comes back as pairs[2],
            // with an invalid x and a y of 5.
            SSSetCellText(grid, 1, 3, u"abc");
            SSSetCellText(grid, 2, 3, u"5");
        })
        .Press(IDOK)
        .Press(IDOK);
    EXPECT_EQ(Edit(), IDOK);
    EXPECT_EQ(cell, u"1.2345678");
    ASSERT_EQ(script.Asked().size(), 2u);
    EXPECT_EQ(script.Asked()[1].caption, u"Mirovanta Information");
    const std::vector<mvvalidatedpairedvalues> pairs = Pairs();
    ASSERT_EQ(pairs.size(), 3u);
    // These are exact comparisons, so a corner must survive the way into cell text and back as the
    // same double. Rounding to a few decimals would turn the 1e-9 below into 0.
    EXPECT_EQ(pairs[0].first, 1.2345678);
    EXPECT_EQ(pairs[0].second, -0.1);
    EXPECT_EQ(pairs[1].second, 1e-9);
    EXPECT_EQ(pairs[2].firstCode, mvgroupobject::EmptyCellCode);
    EXPECT_EQ(pairs[2].first, DBL_MAX);
    EXPECT_EQ(pairs[2].second, 5);
}

TEST_F(EnterShape, AnEmptyGridOrCancelChangesNothing) {
    shape.SetShapeFlags(mvgroupobject::SHAPE_OUTLINE);
    // OK on a grid without data ends as IDCANCEL, and the click on the fill box is dropped with
    // it: the shape stays outlined.
    script.Act([](HWND dialog) { Click(dialog, Dialog::FillId); }).Press(IDOK);
    EXPECT_EQ(Edit(), IDCANCEL);
    EXPECT_EQ(shape.GetShapeFlags(), mvgroupobject::SHAPE_OUTLINE);
    EXPECT_EQ(shape.GetValues().GetInstance()->GetCount(), 0);
    // The preset fills only the dialog's grid; the shape gets its pairs on OK, so after Cancel its
    // list is still empty.
    script.Act([](HWND dialog) { Click(dialog, Dialog::UnitSquareId); }).Cancel();
    EXPECT_EQ(Edit(), IDCANCEL);
    EXPECT_EQ(shape.GetValues().GetInstance()->GetCount(), 0);
}

} // namespace
