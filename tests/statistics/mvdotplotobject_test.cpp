// The dot plot: its columns, where its dots are drawn and hit, its extent,
// details, dialog and record.
#include <gtest/gtest.h>

#include <initializer_list>

#include "platform/win/mvscripteddialogs.h"
#include "platform/win/mvuserinput.h"
#include "statistics/data/mvdotplotdialog.h"
#include "statistics/data/mvdotplotobject.h"
#include "statistics/data/mvrawdatasetobject.h"
#include "tests/objects2d/constructions/mvpointtesting.h"
#include "tests/platform/win/dialog_testing.h"
#include "tests/support/mvrecordtesting.h"

namespace {

// Plot loads the values into the data set, hangs the plot on it and on the inherited page grid,
// and rebuilds the columns; a test then reads Columns() or draws and hit-tests the plot. Plot puts
// both spacings back to 1, so a test that wants others sets them after calling it. The plot is
// declared after its data set and so is destroyed first, while its parent still exists.
class DotPlot : public mvpointtest {
protected:
    // A dot plot of the values (Empty for an empty cell) on the page, one
    // unit wide and high.
    void Plot(std::initializer_list<double> values, int32_t direction = 0) {
        // The count is set afresh on each call, so a second Plot in the same test replaces the
        // first: seven entries give way to two in the next test.
        data.SetCount(static_cast<int>(values.size()));
        int i = 0;
        for (double value : values) {
            // An empty cell needs both the marker value and the empty-cell code; a number gets
            // code 0.
            data.SetEntry(i++, value, value == Empty ? mvrawdatasetobject::EmptyCellCode : 0);
        }
        plot.SetAxis(&grid);
        plot.SetParent(&data, 0);
        plot.GetSnap().xSpacing = 1;
        plot.GetSnap().ySpacing = 1;
        plot.directionFlags = direction;
        // Comes last because the columns are built here from the parent and the spacing; a later
        // change to either shows only after another Recalculate.
        plot.Recalculate();
    }
    // The dots of the columns, as "x:count".
    std::string Columns() const {
        std::string text;
        for (const auto& column : plot.GetColumns()) {
            // The cast cuts fractions off, so the text is exact only for whole column values, as
            // the unit spacing gives.
            text += (text.empty() ? "" : " ") + std::to_string(static_cast<int>(column.value)) + ":" +
                    std::to_string(column.count);
        }
        return text;
    }

    static constexpr double Empty = mvrawdatasetobject::EmptyValue;
    mvrawdatasetobject data;
    mvdotplotobject plot;
};

TEST_F(DotPlot, ColumnsByRoundedValues) {
    Plot({1, 2, 2, 3, 3, 3, Empty});
    // The empty cell keeps an entry of its own at the end, value 0 with no dots.
    EXPECT_EQ(Columns(), "1:1 2:2 3:3 0:0");
    Plot({1.4, 1.6});
    // In units of 1, 1.4 rounds down to column 1 and 1.6 up to column 2.
    EXPECT_EQ(Columns(), "1:1 2:1");
    // Widths that are no width, or that would need too many columns, plot nothing.
    for (double width : {0.0, -1.0, 1e-300}) {
        // At 1e-300 the range of 0.2 between the two values would ask for about 2e299 columns.
        plot.GetSnap().xSpacing = width;
        plot.Recalculate();
        EXPECT_TRUE(plot.GetColumns().empty()) << width;
    }
    plot.SetParent(nullptr, 0);
    plot.Recalculate();
    EXPECT_TRUE(plot.GetColumns().empty());
}

TEST_F(DotPlot, DotsStackInTheirColumnsAndAreHit) {
    Plot({1, 2, 2, 3, 3, 3});
    Fill(White);
    plot.Draw(dc_.get(), 0, 0);
    const COLORREF red = plot.GetDrawOptions().lineColour;
    // Each column is probed at heights 1 to 3, so the places above the shorter columns, such as 2
    // and 3 over x = 1, must stay white and unhit.
    for (const auto& [x, heights] : std::initializer_list<std::pair<double, int>>{{1, 1}, {2, 2}, {3, 3}}) {
        for (int k = 1; k <= 3; ++k) {
            EXPECT_EQ(WorldPixel(grid, x, k) == red, k <= heights) << x << " at " << k;
            TPoint centre(grid.WorldToPixelX(x), grid.WorldToPixelY(k));
            EXPECT_EQ(plot.HitTest(&centre), k <= heights ? 1 : 0) << x << " at " << k;
        }
    }
    EXPECT_EQ(WorldPixel(grid, 1, 0.5), White) << "no dot between the dots";
    // A dot is 5 pixels square: 2 before its centre, 3 after.
    const POINT centre = DeviceOf(grid, 2, 2);
    // Device y grows downwards, so this is the lower left of the dot and the next line its upper
    // right.
    EXPECT_EQ(Pixel(centre.x - 2, centre.y + 2), red);
    EXPECT_EQ(Pixel(centre.x + 2, centre.y - 2), red);
    EXPECT_EQ(Pixel(centre.x - 4, centre.y), White);
    EXPECT_EQ(Pixel(centre.x + 4, centre.y), White);

    // Down: the dots below the axis.
    Plot({1, 2, 2, 3, 3, 3}, mvdotplotobject::PLOT_DOWN);
    // Without a new white ground the upward dots drawn before would still be found at height 3.
    Fill(White);
    plot.Draw(dc_.get(), 0, 0);
    EXPECT_EQ(WorldPixel(grid, 3, -3), red);
    EXPECT_EQ(WorldPixel(grid, 3, 3), White);
}

// A dot whose centre lies outside the visible ranges is neither drawn nor hit.
TEST_F(DotPlot, DotsOutsideTheRangesAreLeftOut) {
    LayOut(grid, -5, 5, -5, 2.5);
    // Three equal values stack at heights 1, 2 and 3; the visible range ends at 2.5, so the third
    // centre is out and the second still answers.
    Plot({1, 1, 1});
    Fill(White);
    plot.Draw(dc_.get(), 0, 0);
    TPoint third(grid.WorldToPixelX(1), grid.WorldToPixelY(2.5) - grid.GetYPixel());
    EXPECT_EQ(plot.HitTest(&third), 0);
    TPoint second(grid.WorldToPixelX(1), grid.WorldToPixelY(2));
    EXPECT_EQ(plot.HitTest(&second), 1);
}

TEST_F(DotPlot, ExtentAndDetails) {
    Plot({1, 2, 2, 3, 3, 3, Empty});
    double xFrom = 0;
    double xTo = 0;
    double yFrom = 0;
    double yTo = 0;
    plot.GetExtent(&xFrom, &xTo, &yFrom, &yTo);
    EXPECT_EQ(yFrom, 0);
    // The tallest column has 3 dots and the extent reaches one unit beyond it.
    EXPECT_EQ(yTo, 4);
    EXPECT_LE(xFrom, 1);
    EXPECT_GE(xTo, 3);
    // No Recalculate follows: the extent reads the direction when it is asked, and only mirrors
    // the y range.
    plot.directionFlags = mvdotplotobject::PLOT_DOWN;
    plot.GetExtent(&xFrom, &xTo, &yFrom, &yTo);
    EXPECT_EQ(yFrom, -4);
    EXPECT_EQ(yTo, 0);
    // n counts all seven cells, the empty one too, while the mean is taken over the six values: 14
    // / 6 = 2.333.
    EXPECT_TRUE(plot.GetDetailsText(0).View().starts_with(u"Dot Plot - Raw Data: n=7, m=2.333, Range=2\t"));
    EXPECT_TRUE(plot.GetDetailsText(2 | 8).View().starts_with(u"\u0646=7, m\u200F=2.333, Range=2\t"));
}

TEST_F(DotPlot, DialogSetsDirectionAndSpacings) {
    mvscripteddialogs script;
    // The steps are queued first, because Edit does not return until the dialog is closed.
    script.Act([](HWND dialog) {
        EXPECT_EQ(IsDlgButtonChecked(dialog, mvdotplotdialog::PlotUpId), BST_CHECKED);
        char16_t text[32] = {};
        GetDlgItemTextW(dialog, mvdotplotdialog::XSpacingId, text, 32);
        EXPECT_EQ(std::u16string(text), u"0.1");
        mvuserinput::Click(GetDlgItem(dialog, mvdotplotdialog::PlotDownId), {4, 4});
        SetDlgItemTextW(dialog, mvdotplotdialog::XSpacingId, u"0.5");
        SetDlgItemTextW(dialog, mvdotplotdialog::YSpacingId, u"two");
    });
    script.Press(IDOK);
    plot.SetAxis(&grid);
    mvstring caption;
    EXPECT_EQ(plot.Edit(nullptr, caption), IDOK);
    EXPECT_EQ(plot.directionFlags, mvdotplotobject::PLOT_DOWN);
    EXPECT_EQ(plot.GetSnap().xSpacing, 0.5);
    EXPECT_EQ(plot.GetSnap().ySpacing, 0) << "no number";
    script.Cancel();
    EXPECT_EQ(plot.Edit(nullptr, caption), IDCANCEL);
    EXPECT_EQ(plot.GetSnap().xSpacing, 0.5);
}

// (Written without its data set, whose record is the data set's own.)
TEST_F(DotPlot, RecordKeepsSnapAndDirection) {
    Plot({1, 2});
    plot.SetParent(nullptr, 0);
    plot.GetSnap().xSpacing = 0.25;
    plot.directionFlags = mvdotplotobject::PLOT_DOWN;
    mvdotplotobject read(streamableInit);
    ASSERT_EQ(ReadRecord(RecordBytes(plot), read), PS_OK);
    // Comparing the rewritten bytes covers every stored field, also those not checked one by one
    // below.
    EXPECT_EQ(RecordBytes(read), RecordBytes(plot));
    EXPECT_EQ(read.GetSnap().xSpacing, 0.25);
    EXPECT_EQ(read.directionFlags, mvdotplotobject::PLOT_DOWN);
    EXPECT_TRUE(read.GetColumns().empty());
    // The body is empty, so the refusal has to come from the version number alone.
    EXPECT_EQ(ReadRecord(FramedRecord("mvdotplotobject", 2, [](opstream&) {}), read), PS_UNKNOWN_VERSION);
}

} // namespace
