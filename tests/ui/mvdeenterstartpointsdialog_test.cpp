// "Enter Start Points": the point-set text shown in the grid and taken back
// on OK (rows left empty are left out), the points of the page's x- and
// y-axis, points on a start line, and a long list growing the grid.
#include "ui/mvdeenterstartpointsdialog.h"

#include <gtest/gtest.h>

#include <string>

#include "core/mvequationstring.h"
#include "platform/win/commctrl.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/spread.h"
#include "platform/win/windialog.h"
#include "platform/win/winmessages.h"
#include "scenes2d/mvgrid.h"
#include "tests/platform/win/mvwintesting.h"

namespace {

using dialog = mvdeenterstartpointsdialog;

class EnterStartPoints : public mvwindowtest {
protected:
    void SetUp() override {
        mvwindowtest::SetUp();
        grid_.xMin = -6;
        grid_.xMax = 6;
        grid_.yMin = -4;
        grid_.yMax = 4;
        grid_.UpdateAxisPositions();
        grid_.ComputeTicks();
    }
    // Runs the dialog over the text with the script's answers: the text
    // after OK, or the text as it was.
    std::u16string Run(const char16_t* text, mvscripteddialogs& script) {
        // The text is edited in place, so this object holds the result after the call. The script
        // isn't passed on: it must exist with its steps set before Run, and the Unused check fails
        // if any step was never reached.
        mvequationstring points{mvstring(text)};
        dialog::EditPointSet(nullptr, &grid_, points);
        EXPECT_EQ(script.Unused(), 0u);
        return std::u16string(points.View());
    }
    // SendMessage returns only after the dialog has handled the command, so the scripted step that
    // follows works on the updated grid.
    static void Click(HWND window, int id) {
        SendMessageW(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    }
    static std::u16string Cell(HWND window, int col, int row) {
        WCHAR text[64] = {};
        SSGetCellText(GetDlgItem(window, dialog::ID_GRID), col, row, text, 64);
        return text;
    }
    // Counts the separators and adds one for the last line: three points with two separators give
    // 3, an empty text gives 0. A separator at the very end would count as one more line.
    static int Lines(const std::u16string& text) {
        int lines = text.empty() ? 0 : 1;
        for (size_t at = text.find(u"\r\n"); at != std::u16string::npos; at = text.find(u"\r\n", at + 2)) {
            ++lines;
        }
        return lines;
    }

    mvgrid grid_;
};

TEST_F(EnterStartPoints, ShowsTheTextAndTakesItBack) {
    mvscripteddialogs script;
    std::u16string shown;
    script
        .Act([&](HWND window) {
            // Read before the cells are changed. The step runs inside Run, while the dialog is
            // open, so shown can be checked only after Run returns.
            shown = Cell(window, 1, 1) + u"|" + Cell(window, 2, 1) + u"|" + Cell(window, 1, 2);
            EXPECT_EQ(Cell(window, 1, SS_HEADER), u"x");
            EXPECT_EQ(Cell(window, 2, SS_HEADER), u"y");
            // A row left empty between points is left out.
            SSSetCellText(GetDlgItem(window, dialog::ID_GRID), 1, 4, u"5");
            SSSetCellText(GetDlgItem(window, dialog::ID_GRID), 2, 4, u"6");
        })
        .Press(IDOK);
    EXPECT_EQ(Run(u"1\t2\r\n3\t4", script), u"1\t2\r\n3\t4\r\n5\t6");
    EXPECT_EQ(shown, u"1|2|3");
    ASSERT_EQ(script.Asked().size(), 1u);
    EXPECT_EQ(script.Asked()[0].caption, u"Enter Start Points");

    mvscripteddialogs cancelled;
    // The axis button is clicked before Cancel, so the unchanged text shows that edits in the grid
    // are dropped unless OK is pressed.
    cancelled.Act([](HWND window) { Click(window, dialog::ID_X_AXIS); }).Cancel();
    EXPECT_EQ(Run(u"1\t2", cancelled), u"1\t2");
}

// x from -6 to 6 in steps of 1: 13 points on the x-axis; y from -4 to 4.
TEST_F(EnterStartPoints, FillsTheAxesPoints) {
    mvscripteddialogs script;
    script.Act([](HWND window) { Click(window, dialog::ID_X_AXIS); }).Press(IDOK);
    // The old point 9, 9 must not survive: the 13 lines are the axis points alone, so the button
    // replaces the rows.
    const std::u16string xAxis = Run(u"9\t9", script);
    EXPECT_EQ(Lines(xAxis), 13);
    EXPECT_TRUE(xAxis.starts_with(u"-6\t0\r\n-5\t0"));
    EXPECT_TRUE(xAxis.ends_with(u"6\t0"));

    mvscripteddialogs yScript;
    yScript.Act([](HWND window) { Click(window, dialog::ID_Y_AXIS); }).Press(IDOK);
    const std::u16string yAxis = Run(u"", yScript);
    EXPECT_EQ(Lines(yAxis), 9);
    EXPECT_TRUE(yAxis.starts_with(u"0\t-4\r\n"));
}

TEST_F(EnterStartPoints, FillsPointsOnAStartLine) {
    // Each call opens a new dialog over the text 7, 7 and asks for points from (0, 0) to (xEnd,
    // 2). Getting 7, 7 back means the grid was left alone.
    const auto line = [this](const char16_t* count, const char16_t* xEnd) {
        mvscripteddialogs script;
        script
            .Act([&](HWND window) {
                SetDlgItemTextW(window, dialog::ID_X_START, u"0");
                SetDlgItemTextW(window, dialog::ID_Y_START, u"0");
                SetDlgItemTextW(window, dialog::ID_X_END, xEnd);
                SetDlgItemTextW(window, dialog::ID_Y_END, u"2");
                SetDlgItemTextW(window, dialog::ID_POINT_COUNT, count);
                Click(window, dialog::ID_START_LINE);
            })
            .Press(IDOK);
        return Run(u"7\t7", script);
    };
    // Both ends are included, so 5 points make 4 gaps: x goes up by 4 / 4 = 1 and y by 2 / 4 =
    // 0.5.
    EXPECT_EQ(line(u"5", u"4"), u"0\t0\r\n1\t0.5\r\n2\t1\r\n3\t1.5\r\n4\t2");
    EXPECT_EQ(line(u"1", u"4"), u"0\t0");
    // Zero is accepted as a count and empties the grid, unlike the failing entries below.
    EXPECT_EQ(line(u"0", u"4"), u"");
    EXPECT_EQ(line(u"5", u"4+"), u"7\t7") << "a text that does not parse leaves the grid";
    EXPECT_EQ(line(u"5", u"ln(0)"), u"7\t7") << "nor does one without a value";
    // Called directly, without a dialog: a million points asked for are held to 32767 lines.
    EXPECT_EQ(Lines(std::u16string(dialog::LinePointsText(0, 0, 1, 1, 1000000).View())), 32767);
}

TEST_F(EnterStartPoints, ALongListGrowsTheGrid) {
    std::u16string points;
    for (int i = 0; i < 150; ++i) {
        // The separator goes before each point but the first, so the text ends without one and can
        // be compared whole with the result.
        points += (i > 0 ? u"\r\n" : u"") + std::u16string(mvstring(i).View()) + u"\t1";
    }
    int rows = 0;
    mvscripteddialogs script;
    script.Act([&](HWND window) { rows = SSGetMaxRows(GetDlgItem(window, dialog::ID_GRID)); }).Press(IDOK);
    EXPECT_EQ(Run(points.c_str(), script), points);
    EXPECT_GE(rows, 150);
}

} // namespace
