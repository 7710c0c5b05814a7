// The diagrams of a grouped data set: histograms (bars, densities, tables,
// pixels, dialog, records), line graphs (nodes, dragging and keys) and
// box-and-whisker diagrams (five numbers from each source, typed numbers,
// dragging, greys when selected, records).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/win/commctrl.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/windialog.h"
#include "platform/win/winkeys.h"
#include "statistics/data/mvgroupeddatasetobject.h"
#include "statistics/data/mvrawdatasetobject.h"
#include "statistics/diagrams/mvboxandwhiskerdialog.h"
#include "statistics/diagrams/mvboxandwhiskerobject.h"
#include "statistics/diagrams/mvdiagramsupport.h"
#include "statistics/diagrams/mvhistogramdialog.h"
#include "statistics/diagrams/mvhistogramobject.h"
#include "statistics/diagrams/mvlinegraphobject.h"
#include "tests/objects2d/constructions/mvpointtesting.h"
#include "tests/support/mvrecordtesting.h"

namespace {

using Set = mvgroupeddatasetobject;

// A grouped data set on a page grid from -2 to 32 in x and -1 to 9 in y,
// and a diagram of it.
class Diagram : public mvpointtest {
protected:
    // The base fixture goes first because the grid laid out here comes from it. The data set gets
    // its axis only once the ranges stand, so everything a test builds later sees the final scale.
    void SetUp() override {
        mvpointtest::SetUp();
        LayOut(grid, -2, 32, -1, 9);
        data.SetAxis(&grid);
    }
    // Typed classes of the width from start, with their frequencies.
    void Classes(double start, double width, int count, const char16_t* frequencies) {
        // The end is derived, so it cannot disagree with the count: start 0, width 10 and count 3
        // give 30. The frequency list should hold one number for each class. The grouping kind is
        // left alone, so a test that has switched to typed boundaries must set GROUP_BY_WIDTH
        // again before calling this.
        data.classStart = start;
        data.classWidth = width;
        data.classEnd = start + width * count;
        data.frequenciesText = mvstring(frequencies);
        // The texts and limits above are only input; classes and frequencies are read after this
        // call. A diagram already attached is recalculated by the test itself afterwards.
        data.Recalculate();
    }
    // Raw values counted into the classes the data suggest.
    void RawValues(std::initializer_list<double> values) {
        // The mode changes before the axis is set again, and the raw data set is dereferenced
        // straight after, so it has to exist by then.
        data.sourceMode = Set::SOURCE_RAW_DATA;
        data.SetAxis(&grid);
        mvrawdatasetobject& raw = *data.GetRawDataSet();
        // The cells are made before they are filled, because SetEntry addresses them by index from
        // 0.
        raw.SetCount(static_cast<int>(values.size()));
        int i = 0;
        for (double value : values) {
            // Code 0 marks an ordinary number, as opposed to the code for an empty cell.
            raw.SetEntry(i++, value, 0);
        }
        // The suggested classes depend on the values, so this must follow the last entry and come
        // before the recalculation that counts into them.
        data.SetDefaultClassesFromRawData();
        data.Recalculate();
    }
    // A new diagram of the data set, which holds it as its dependant.
    template <class Object> Object& Attach(Object* diagram) {
        // Recalculate comes last because the diagram takes its numbers from the parent and its
        // scale from the axis. Pass an object made with new, since the data set holds it from here
        // on. Tests with a diagram on the stack skip AddChild and clear the parent themselves.
        diagram->SetAxis(&grid);
        diagram->SetParent(&data, 0);
        data.AddChild(diagram);
        diagram->Recalculate();
        return *diagram;
    }
    // The pixel is the colour blended over white at the alpha, within 2.
    static bool Blended(COLORREF pixel, TColor colour, int alpha) {
        // Works on one channel: a colour value of 0 at alpha 178 over white gives 255 * 77 / 255 =
        // 77, so 75 to 79 pass. The slack absorbs differences in rounding between this integer
        // formula and the drawing code.
        const auto near = [alpha](int got, int channel) {
            return std::abs(got - (channel * alpha + 255 * (255 - alpha)) / 255) <= 2;
        };
        return near(GetRValue(pixel), colour.Red()) && near(GetGValue(pixel), colour.Green()) &&
               near(GetBValue(pixel), colour.Blue());
    }

    // As a member of the derived class it is destroyed before the grid in the base, so its axis
    // pointer stays valid for its whole life.
    Set data;
};

using Histogram = Diagram;

TEST_F(Histogram, BarsAndTheirTable) {
    Classes(0, 10, 2, u"3, 5");
    mvhistogramobject& histogram = Attach(new mvhistogramobject);
    ASSERT_EQ(histogram.GetBarCount(), 2);
    EXPECT_EQ(histogram.GetBarHeight(0), 3);
    EXPECT_EQ(histogram.GetBarHeight(1), 5);
    // An index past the last bar gives 0, so callers need no range check of their own.
    EXPECT_EQ(histogram.GetBarHeight(2), 0);
    // The value 10 is the upper end of bar 0 and the lower end of bar 1. The search gives it to
    // the lower bar, although the class itself is written as x < 10.
    EXPECT_EQ(histogram.FindBarAt(10), 0);
    EXPECT_EQ(histogram.FindBarAt(15), 1);
    EXPECT_EQ(histogram.FindBarAt(25), -1);
    // After the title and the headings, each row holds the class, mid-point, width, frequency and
    // running total. The second class has mid-point 15, width 10, frequency 5 and total 3 + 5 = 8.
    const mvstring table = histogram.GetTableOfValues(0, 0, 0);
    EXPECT_EQ(table.GetLine(0), u"Table of Values of Histogram [Grouped Data]:");
    EXPECT_EQ(table.GetLine(2), u"0 \u2264 x < 10\t5\t10\t3\t3");
    EXPECT_EQ(table.GetLine(3), u"10 \u2264 x < 20\t15\t10\t5\t8");
    EXPECT_EQ(table.GetLine(5), u"\u2211f = 8");
    // Sums use the mid-points: 3 * 5 + 5 * 15 = 90, and 3 * 25 + 5 * 225 = 1200 for the squares.
    EXPECT_EQ(table.GetLine(6), u"\u2211fx = 90");
    EXPECT_EQ(table.GetLine(7), u"\u2211fx\u00B2 = 1200");
    // The mean is 90 / 8 = 11.25. The deviation divides by n, not n - 1: 1200 / 8 - 11.25² =
    // 23.4375, whose root is 4.841.
    EXPECT_EQ(histogram.GetDetailsText(0), u"Histogram (f) - Grouped Data: n=8, m=11.25, s=4.841\t");

    // Discrete data of unit 1: bars half a unit lower; one-value classes show the value.
    data.groupingKind = Set::GROUP_BY_BOUNDARIES;
    // With discrete data the boundaries 1, 6, 7 make the classes 1 to 5 and 6 alone. Moving both
    // ends down by 0.5 gives bars from 0.5 to 5.5 and 5.5 to 6.5, which touch and are centred on
    // their values. The first has mid-point 3 and width 5.
    data.boundariesText = mvstring(u"1, 6, 7");
    data.discrete = 1;
    data.Recalculate();
    histogram.Recalculate();
    EXPECT_EQ(histogram.GetBarLower(0), 0.5);
    EXPECT_EQ(histogram.GetBarUpper(0), 5.5);
    EXPECT_TRUE(
        histogram.GetTableOfValues(0, 0, 0).GetLine(2).View().starts_with(u"1 \u2264 x \u2264 5\t3\t5\t"));
    EXPECT_TRUE(histogram.GetTableOfValues(0, 0, 0).GetLine(3).View().starts_with(u"6\t"));
}

TEST_F(Histogram, DensitiesAndPlottingDown) {
    Classes(0, 20, 1, u"8");
    // Kept as a plain pointer at first so that the options and the unit are in place before Attach
    // recalculates the bars.
    auto* made = new mvhistogramobject;
    made->options = mvhistogramobject::DENSITY | mvhistogramobject::PLOT_UP | mvhistogramobject::DRAW_BARS;
    made->densityUnit = 10;
    mvhistogramobject& histogram = Attach(made);
    // Height is frequency / width * unit, here 8 / 20 * 10 = 4. GetBarFrequency goes the other
    // way, from the height back to 8.
    EXPECT_EQ(histogram.GetBarHeight(0), 4);
    EXPECT_EQ(histogram.GetBarFrequency(0), 8);
    EXPECT_EQ(histogram.GetTableOfValues(0, 0, 0).GetLine(1).View().ends_with(u"\tFreq. Density"), true);
    EXPECT_EQ(histogram.GetTableOfValues(0, 0, 0).GetLine(2), u"0 \u2264 x < 20\t10\t20\t8\t8\t4");
    // One class puts all eight values at its mid-point 10, hence a deviation of 0.
    EXPECT_EQ(histogram.GetDetailsText(2), u"(fd, 10) - Grouped Data: n=8, m=10, s=0\t");

    // A density quotient just below a whole number stands for that number.
    data.groupingKind = Set::GROUP_BY_BOUNDARIES;
    data.boundariesText = mvstring(u"0.4, 0.7");
    data.frequenciesText = mvstring(u"1");
    data.Recalculate();
    // The height is 1 / 0.3 * 7, about 23.33. Turning it back into a frequency lands just below 1
    // in floating point, where a plain cast to int would give 0.
    histogram.densityUnit = 7;
    histogram.Recalculate();
    // Proves that the chosen numbers really fall short of 1. Without it the next check could pass
    // with truncating code and show nothing.
    ASSERT_LT(histogram.GetBarHeight(0) / 7 * (0.7 - 0.4), 1.0) << "the case truncation gets wrong";
    EXPECT_EQ(histogram.GetBarFrequency(0), 1);

    // Classes does not touch the grouping kind, so the typed boundaries would stay in force
    // without this line.
    data.groupingKind = Set::GROUP_BY_WIDTH;
    Classes(0, 10, 2, u"3, 5");
    histogram.options =
        mvhistogramobject::FREQUENCY | mvhistogramobject::PLOT_DOWN | mvhistogramobject::DRAW_BARS;
    histogram.Recalculate();
    // Plotting down negates both the height and the frequency read from the bar, while the table
    // goes on showing the positive 5.
    EXPECT_EQ(histogram.GetBarHeight(1), -5);
    EXPECT_EQ(histogram.GetBarFrequency(1), -5);
    EXPECT_EQ(histogram.GetTableOfValues(0, 0, 0).GetLine(3), u"10 \u2264 x < 20\t15\t10\t5\t8");
    // Each starts at 1, a value that none of the checks below accepts, so an output left unwritten
    // is caught.
    double xFrom = 1, xTo = 1, yFrom = 1, yTo = 1;
    histogram.GetExtent(&xFrom, &xTo, &yFrom, &yTo);
    EXPECT_EQ(xFrom, 0);
    EXPECT_GE(xTo, 20);
    // The extent leaves room beyond the longest bar, at least a tenth of its height: 5 * 1.1 =
    // 5.5. The side without bars ends exactly at 0.
    EXPECT_LE(yFrom, -5.5);
    EXPECT_EQ(yTo, 0);
}

TEST_F(Histogram, FillsAtItsTransparencyAndHits) {
    Classes(0, 10, 2, u"3, 5");
    mvhistogramobject& histogram = Attach(new mvhistogramobject);
    const TColor fill = histogram.GetDrawOptions().fillColour1;
    histogram.Draw(dc_.get(), 0, 0);
    // The point lies halfway up the first bar, whose height is 3, and y = 3.5 in the same column
    // is just above it. An alpha of 178 out of 255 is about 70 percent cover.
    EXPECT_TRUE(Blended(WorldPixel(grid, 5, 1.5), fill, 178)) << std::hex << WorldPixel(grid, 5, 1.5);
    EXPECT_EQ(WorldPixel(grid, 5, 3.5), White);
    TPoint inside(grid.WorldToPixelX(5), grid.WorldToPixelY(1.5));
    TPoint above(grid.WorldToPixelX(5), grid.WorldToPixelY(3.5));
    EXPECT_EQ(histogram.HitTest(&inside), 1);
    EXPECT_EQ(histogram.HitTest(&above), 0);

    // Selected: the greys of its colours.
    mvaxisobjectdrawoptions options = histogram.GetDrawOptions();
    options.fillColour1 = TColor(200, 0, 0);
    // The mask names the one field to take over from the options, so the other colours keep their
    // values.
    histogram.SetDrawOptions(options, mvaxisobjectdrawoptions::CHANGE_FILL_COLOUR_1);
    histogram.SetSelected(1);
    // The bars are translucent, so drawing over the earlier picture would blend with old colour
    // instead of white and spoil the comparison.
    Fill(White);
    histogram.Draw(dc_.get(), 0, 0);
    EXPECT_TRUE(Blended(WorldPixel(grid, 5, 1.5), GreyOf(TColor(200, 0, 0)), 178));

    // Outlines only, then the polygon only (through the bar tops).
    histogram.SetSelected(0);
    histogram.options |= mvhistogramobject::NO_FILL;
    Fill(White);
    histogram.Draw(dc_.get(), 0, 0);
    EXPECT_EQ(WorldPixel(grid, 5, 1.5), White);
    // Assigned rather than or-ed, which drops both DRAW_BARS and the NO_FILL set above.
    histogram.options =
        mvhistogramobject::FREQUENCY | mvhistogramobject::PLOT_UP | mvhistogramobject::DRAW_POLYGON;
    Fill(White);
    histogram.Draw(dc_.get(), 0, 0);
    EXPECT_EQ(WorldPixel(grid, 5, 1.5), White);
    // The polygon joins the bar tops at their mid-points, (5, 3) and (15, 5), so it passes through
    // (10, 4). A small neighbourhood is searched because the line may land a pixel away.
    EXPECT_NE(DarkestNear(DeviceOf(grid, 10, 4), 2), White);
    TPoint onPolygon(grid.WorldToPixelX(10), grid.WorldToPixelY(4));
    EXPECT_EQ(histogram.HitTest(&onPolygon), 1);
    // Hit testing follows what is drawn: this point counted while the bars were shown and no
    // longer does with the polygon alone.
    EXPECT_EQ(histogram.HitTest(&inside), 0);
}

TEST_F(Histogram, DialogSetsTheOptions) {
    mvscripteddialogs script;
    mvhistogramobject histogram;
    mvstring caption;
    // The steps are queued before Edit is called, because Edit does not return until the dialog
    // closes.
    script
        .Act([](HWND dialog) {
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, mvhistogramdialog::UnitId)));
            SendMessageW(GetDlgItem(dialog, mvhistogramdialog::DensityId), BM_CLICK, 0, 0);
            EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, mvhistogramdialog::UnitId)));
            // The unit field takes an expression, so 2*5 is stored as 10.
            SetDlgItemTextW(dialog, mvhistogramdialog::UnitId, u"2*5");
            SendMessageW(GetDlgItem(dialog, mvhistogramdialog::PlotDownId), BM_CLICK, 0, 0);
            // Fill is on by default, so this click turns it off and adds NO_FILL to the options.
            // DRAW_BARS is not touched and stays in the result.
            SendMessageW(GetDlgItem(dialog, mvhistogramdialog::FillId), BM_CLICK, 0, 0);
        })
        .Press(IDOK);
    EXPECT_EQ(histogram.Edit(nullptr, caption), IDOK);
    EXPECT_EQ(histogram.densityUnit, 10);
    EXPECT_EQ(histogram.options, mvhistogramobject::DENSITY | mvhistogramobject::PLOT_DOWN |
                                     mvhistogramobject::DRAW_BARS | mvhistogramobject::NO_FILL);
    script.Act([](HWND dialog) { SetDlgItemTextW(dialog, mvhistogramdialog::UnitId, u"(3"); }).Press(IDOK);
    EXPECT_EQ(histogram.Edit(nullptr, caption), IDOK);
    EXPECT_EQ(histogram.densityUnit, 10) << "a unit that does not parse stays";
    script
        .Act([](HWND dialog) {
            SendMessageW(GetDlgItem(dialog, mvhistogramdialog::FrequencyId), BM_CLICK, 0, 0);
        })
        .Cancel();
    EXPECT_EQ(histogram.Edit(nullptr, caption), IDCANCEL);
    // The click on Frequency was made in the dialog only; cancelling leaves the object's density
    // option as it was.
    EXPECT_NE(histogram.options & mvhistogramobject::DENSITY, 0);
}

TEST_F(Histogram, RecordsRoundTripAndFirstVersionsDarken) {
    mvhistogramobject histogram;
    // Values other than the defaults, so that a field lost in the record would show.
    histogram.densityUnit = 2.5;
    histogram.options = mvhistogramobject::DENSITY | mvhistogramobject::PLOT_DOWN;
    mvhistogramobject read(streamableInit);
    ASSERT_EQ(ReadRecord(RecordBytes(histogram), read), PS_OK);
    // Writing the copy again and comparing bytes covers every stored field at once, including
    // those without an accessor.
    EXPECT_EQ(RecordBytes(read), RecordBytes(histogram));

    // A version 1 record built by hand: the base object, then the density unit, then the options.
    // The order of the writes is the format, so it must stay as it is even when the current format
    // changes.
    const std::string first = FramedRecord("mvhistogramobject", 1, [](opstream& os) {
        mvaxisobject base(streamableInit);
        mvaxisobjectdrawoptions options;
        options.lineColour = TColor(152, 251, 152);
        base.SetDrawOptions(options, mvaxisobjectdrawoptions::CHANGE_LINE_COLOUR);
        WriteBaseObject<mvaxisobject>(&base, os);
        os.writeDouble(1);
        os.writeWord32(mvhistogramobject::DEFAULT_OPTIONS);
    });
    mvhistogramobject old(streamableInit);
    ASSERT_EQ(ReadRecord(first, old), PS_OK);
    // Reading version 1 changes the stored look: the line colour becomes a darker shade, the
    // selected colour is the grey of that new shade, and the filled flag is set.
    EXPECT_EQ(old.GetDrawOptions().lineColour, DarkerShade(TColor(152, 251, 152)));
    EXPECT_EQ(old.GetDrawOptions().selectedColour, GreyOf(old.GetDrawOptions().lineColour));
    EXPECT_NE(old.GetFlags() & mvaxisobject::FLAG_FILLED, 0u);
    // The body can be empty because the version is refused before any field matters.
    mvhistogramobject unknown(streamableInit);
    EXPECT_EQ(ReadRecord(FramedRecord("mvhistogramobject", 3, [](opstream&) {}), unknown),
              PS_UNKNOWN_VERSION);
    const std::string bytes = RecordBytes(histogram);
    // Every proper prefix, from no bytes to all but the last, must report an error rather than
    // pass as a complete record.
    for (size_t length = 0; length < bytes.size(); ++length) {
        mvhistogramobject cut(streamableInit);
        EXPECT_NE(ReadRecord(bytes.substr(0, length), cut), PS_OK) << length;
    }
}

class LineGraph : public Diagram {
protected:
    void SetUp() override {
        Diagram::SetUp();
        Classes(0, 10, 3, u"2, 6, 4");
        graph_ = &Attach(new mvlinegraphobject);
        dependant_ = new mvtestdependant;
        graph_->AddChild(dependant_);
    }
    // Takes page coordinates and rounds them to pixels, as a real mouse would, so the graph sees a
    // position up to a pixel or so off the one asked for.
    int Mouse(UINT message, UINT keys, double x, double y) {
        TPoint at(grid.WorldToPixelX(x), grid.WorldToPixelY(y));
        return graph_->HandleMouse(nullptr, dc_.get(), message, keys, &at);
    }
    // Reads the graph's own nodes, which can differ from the data set's frequencies while a change
    // is being tried.
    std::vector<int> Frequencies() const {
        std::vector<int> frequencies;
        for (int i = 0; i < graph_->GetNodeCount(); ++i) {
            frequencies.push_back(graph_->GetNodeFrequency(i));
        }
        return frequencies;
    }

    mvlinegraphobject* graph_ = nullptr;   // held by the data set
    mvtestdependant* dependant_ = nullptr; // held by the line graph
};

TEST_F(LineGraph, NodesAtTheMidPoints) {
    ASSERT_EQ(graph_->GetNodeCount(), 3);
    EXPECT_EQ(graph_->GetNodeX(0), 5);
    EXPECT_EQ(graph_->GetNodeX(2), 25);
    EXPECT_EQ(Frequencies(), (std::vector<int>{2, 6, 4}));
    double xFrom = 1, xTo = 1, yFrom = 1, yTo = 1;
    graph_->GetExtent(&xFrom, &xTo, &yFrom, &yTo);
    EXPECT_EQ(xFrom, 0);
    EXPECT_EQ(xTo, 30);
    EXPECT_EQ(yFrom, 0);
    // The vertical extent reaches 10 although the largest frequency is 6; across, it covers the
    // classes from 0 to 30 and not just the nodes from 5 to 25.
    EXPECT_EQ(yTo, 10);
    graph_->Draw(dc_.get(), 0, 0);
    EXPECT_NE(DarkestNear(DeviceOf(grid, 10, 4), 2), White) << "the segment between the first two nodes";
    // Halfway between the nodes (15, 6) and (25, 4) the line is at (20, 5). A hit on the line
    // gives 1 and a hit on a node gives 2.
    TPoint onSegment(grid.WorldToPixelX(20), grid.WorldToPixelY(5));
    TPoint onNode(grid.WorldToPixelX(15), grid.WorldToPixelY(6));
    EXPECT_EQ(graph_->HitTest(&onSegment), 1);
    EXPECT_EQ(graph_->HitTest(&onNode), 2);

    // Set before Classes, which recalculates. A discrete class of one value has its node on the
    // value, 1, and not at 1.5.
    data.discrete = 1;
    Classes(1, 1, 2, u"1, 1");
    graph_->Recalculate();
    EXPECT_EQ(graph_->GetNodeX(0), 1);
    EXPECT_EQ(graph_->GetNodeX(1), 2);
}

TEST_F(LineGraph, CtrlDragTriesWholeFrequenciesWithinTheRange) {
    EXPECT_EQ(Mouse(WM_LBUTTONDOWN, MK_LBUTTON, 15, 6), mvlinegraphobject::UPDATE_REDRAW);
    EXPECT_EQ(graph_->GetCurrentNode(), 1);
    EXPECT_EQ(Mouse(WM_MOUSEMOVE, MK_LBUTTON, 15, 3.2), 0) << "no Ctrl, no move";
    EXPECT_EQ(graph_->GetNodeFrequency(1), 6);
    // Counted just before the Ctrl move, so that the press and the plain move cannot account for
    // the increase.
    const int before = dependant_->recalculations;
    EXPECT_EQ(Mouse(WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL, 15, 3.2), mvlinegraphobject::UPDATE_REDRAW);
    // The height is rounded to the nearest whole frequency: 3.2 gives 3 and, below, 8.8 gives 9.
    EXPECT_EQ(graph_->GetNodeFrequency(1), 3);
    EXPECT_GT(dependant_->recalculations, before) << "the dependants follow";
    Mouse(WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL, 15, 8.8);
    EXPECT_EQ(graph_->GetNodeFrequency(1), 9);
    Mouse(WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL, 15, 30);
    // The grid shows y from -1 to 9, so a pointer at 30 is held to 9.
    EXPECT_EQ(graph_->GetNodeFrequency(1), 9) << "held to the visible range";
    EXPECT_EQ(Mouse(WM_LBUTTONUP, 0, 15, 9), mvlinegraphobject::UPDATE_STATUS);
    EXPECT_FALSE(graph_->IsDragging());
    EXPECT_EQ(data.GetClassFrequency(1), 6) << "the data set keeps its own";
    EXPECT_EQ(graph_->GetDetailsText(0), u"Line Graph: f=9\t");
    // Dragging changes only the graph's nodes. Recalculating reads the data set again and so
    // discards the trial value.
    graph_->Recalculate();
    EXPECT_EQ(Frequencies(), (std::vector<int>{2, 6, 4}));
}

TEST_F(LineGraph, KeysSelectAndChangeNodes) {
    TDC& dc = *dc_;
    EXPECT_EQ(graph_->KeyDown(&dc, VK_UP), 0) << "nothing selected";
    // With nothing selected, the first step goes to node 1, the middle one of the three, and not
    // to node 0.
    EXPECT_EQ(graph_->SelectNextPart(&dc), mvlinegraphobject::UPDATE_REDRAW);
    EXPECT_EQ(graph_->GetCurrentNode(), 1);
    EXPECT_EQ(graph_->KeyDown(&dc, VK_RIGHT), mvlinegraphobject::UPDATE_REDRAW);
    EXPECT_EQ(graph_->KeyDown(&dc, VK_RIGHT), 0) << "the last node";
    // Moving the selection must also clear it on the node left behind.
    EXPECT_EQ(graph_->GetNode(1)->IsSelected(), 0);
    EXPECT_EQ(graph_->SelectNextPart(&dc), mvlinegraphobject::UPDATE_REDRAW);
    EXPECT_EQ(graph_->GetCurrentNode(), 0) << "after the last, the first";
    // An arrow key changes the frequency by one, from 2 to 3.
    EXPECT_EQ(graph_->KeyDown(&dc, VK_UP), 3);
    EXPECT_EQ(graph_->GetNodeFrequency(0), 3);
    // The lower limit for a node is the visible range, so y now has to start at 0 instead of -1
    // for the last check to mean anything.
    LayOut(grid, -2, 32, 0, 9);
    Classes(0, 10, 3, u"0, 6, 4");
    graph_->Recalculate();
    // Next part and then Left end on node 0 whether the old selection survived the recalculation
    // or not: from node 0 or from none, the next part is node 1.
    graph_->SelectNextPart(&dc);
    graph_->KeyDown(&dc, VK_LEFT);
    ASSERT_EQ(graph_->GetCurrentNode(), 0);
    graph_->KeyDown(&dc, VK_DOWN);
    EXPECT_EQ(graph_->GetNodeFrequency(0), 0) << "the visible range starts at 0";
}

using BoxAndWhisker = Diagram;

TEST_F(BoxAndWhisker, FiveNumbersFromEachSource) {
    RawValues({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    mvboxandwhiskerobject& box = Attach(new mvboxandwhiskerobject);
    // With n = 11 the quartiles fall on whole positions, (n + 1) / 4 = 3, then 6 and 9, so no
    // interpolation is involved. The semi-interquartile range is (9 - 3) / 2 = 3.
    EXPECT_EQ(
        (std::vector<double>{box.minimum, box.lowerQuartile, box.median, box.upperQuartile, box.maximum}),
        (std::vector<double>{1, 3, 6, 9, 11}));
    EXPECT_EQ(box.GetDetailsText(0),
              u"Box and Whisker Diagram (Raw Data) - Grouped Data: Median=6, Semi-IQR=3, n=11\t");

    // Classes [0, 1) to [12, 13): the ends of the first and last that hold values.
    data.groupingKind = Set::GROUP_INTEGERS;
    data.integerRangeText = mvstring(u"0-12");
    data.Recalculate();
    box.SetDataSource(mvboxandwhiskerobject::SOURCE_GROUPED_DATA);
    box.Recalculate();
    // The classes of 0 and 12 are empty and are passed over. The first class in use starts at 1,
    // and the last, [11, 12), ends at 12, not 13.
    EXPECT_EQ(box.minimum, 1);
    EXPECT_EQ(box.maximum, 12);
    EXPECT_DOUBLE_EQ(box.median, data.GetPercentile(50));
    EXPECT_EQ(box.SourceRestriction(), mvboxandwhiskerdialog::RESTRICT_NONE);
    data.GetRawDataSet()->grouped = false;
    // The RESTRICT_ value names the source that is withheld: grouped data here, and raw data for
    // the typed classes below.
    EXPECT_EQ(box.SourceRestriction(), mvboxandwhiskerdialog::RESTRICT_GROUPED);

    // Classes all empty: the ends stay, the quartiles are 0.
    Set empty;
    empty.SetAxis(&grid);
    empty.Recalculate();
    mvboxandwhiskerobject typed;
    typed.SetAxis(&grid);
    typed.SetParent(&empty, 0);
    typed.SetDataSource(mvboxandwhiskerobject::SOURCE_GROUPED_DATA);
    typed.Recalculate();
    // The ends keep the 0 and 4 the object was made with, while the median drops from its initial
    // 2 to 0.
    EXPECT_EQ((std::vector<double>{typed.minimum, typed.lowerQuartile, typed.median, typed.maximum}),
              (std::vector<double>{0, 0, 0, 4}));
    EXPECT_EQ(typed.SourceRestriction(), mvboxandwhiskerdialog::RESTRICT_RAW);
    // The data set was never told of this diagram through AddChild, so the link is undone from
    // this side before both locals go.
    typed.SetParent(nullptr, 0);

    // Without a data set both sources are offered and nothing changes.
    mvboxandwhiskerobject alone;
    alone.Recalculate();
    EXPECT_EQ(alone.median, 2);
    EXPECT_EQ(alone.SourceRestriction(), mvboxandwhiskerdialog::RESTRICT_NONE);
}

TEST_F(BoxAndWhisker, TypedNumbersAndTheSourceDialog) {
    mvscripteddialogs script;
    mvboxandwhiskerobject box;
    box.SetAxis(&grid);
    // With the manual source, Edit opens the dialog of five numbers instead of the choice of
    // source.
    box.SetDataSource(mvboxandwhiskerobject::SOURCE_MANUAL);
    mvstring caption;
    script
        .Act([](HWND dialog) {
            // The edit ids run in the order of the five numbers, so + 2 is the median, + 3 the
            // upper quartile and + 4 the maximum. The first two fields are left as they are.
            SetDlgItemTextW(dialog, mvmanualboxandwhiskerdialog::FirstEditId + 2, u"2*3");
            SetDlgItemTextW(dialog, mvmanualboxandwhiskerdialog::FirstEditId + 3, u"(7");
            SetDlgItemTextW(dialog, mvmanualboxandwhiskerdialog::FirstEditId + 4, u"sqrt(-1)");
        })
        .Press(IDOK);
    EXPECT_EQ(box.Edit(nullptr, caption), IDOK);
    EXPECT_EQ(box.median, 6);
    EXPECT_EQ(box.upperQuartile, 3) << "an unbalanced bracket leaves it";
    // Two kinds of failure differ: text that does not parse keeps the old number, but text that
    // parses and has no value stores 0.
    EXPECT_EQ(box.maximum, 0) << "a value that cannot be evaluated";
    EXPECT_EQ(box.GetDetailsText(0), u"Box and Whisker Diagram: Median=6, Semi-IQR=1\t");

    // A data set of typed classes offers grouped data only.
    Classes(0, 10, 2, u"1, 1");
    // The box asks for raw data that its parent cannot offer. The dialog therefore opens with
    // grouped data checked, and OK stores that choice without a click.
    box.SetDataSource(mvboxandwhiskerobject::SOURCE_RAW_DATA);
    box.SetParent(&data, 0);
    script
        .Act([](HWND dialog) {
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, mvboxandwhiskerdialog::RawDataId)));
            EXPECT_EQ(IsDlgButtonChecked(dialog, mvboxandwhiskerdialog::GroupedDataId), BST_CHECKED);
        })
        .Press(IDOK);
    EXPECT_EQ(box.Edit(nullptr, caption), IDOK);
    EXPECT_EQ(box.GetDataSource(), mvboxandwhiskerobject::SOURCE_GROUPED_DATA);
    box.SetParent(nullptr, 0);
}

TEST_F(BoxAndWhisker, DragsVerticallyAndGreysWhenSelected) {
    mvboxandwhiskerobject box;
    box.SetAxis(&grid);
    EXPECT_EQ(box.position, 4);
    // The box spans 6 to 16 with the median at 10, so x = 8 is inside the fill and clear of the
    // lines at the quartile and the median.
    box.minimum = 2;
    box.lowerQuartile = 6;
    box.median = 10;
    box.upperQuartile = 16;
    box.maximum = 24;
    box.Draw(dc_.get(), 0, 0);
    const TColor fill = box.GetDrawOptions().fillColour1;
    // An alpha of 153 out of 255 is 60 percent cover.
    EXPECT_TRUE(Blended(WorldPixel(grid, 8, 4.2), fill, 153)) << std::hex << WorldPixel(grid, 8, 4.2);
    EXPECT_EQ(WorldPixel(grid, 8, 6), White);

    const auto mouse = [&](UINT message, UINT keys, double y) {
        TPoint at(grid.WorldToPixelX(8), grid.WorldToPixelY(y));
        return box.HandleMouse(nullptr, dc_.get(), message, keys, &at);
    };
    EXPECT_EQ(mouse(WM_LBUTTONDOWN, MK_LBUTTON, 4.2), 0);
    // Two moves in a row show that the steps add up: from 4.2 to 6.2 the pointer travels 2, which
    // takes the position from 4 to 6, not to the pointer's own 6.2.
    mouse(WM_MOUSEMOVE, MK_LBUTTON, 5.2);
    mouse(WM_MOUSEMOVE, MK_LBUTTON, 6.2);
    EXPECT_EQ(mouse(WM_LBUTTONUP, 0, 6.2), 3);
    // Each conversion to pixels rounds, so the result can be off by a pixel at either end of the
    // drag.
    EXPECT_NEAR(box.position, 6, 2 * grid.GetYPixelWorld());
    EXPECT_EQ(box.minimum, 2) << "only the height moves";
    EXPECT_EQ(box.maximum, 24);

    mvaxisobjectdrawoptions options = box.GetDrawOptions();
    options.fillColour1 = TColor(0, 0, 220);
    box.SetDrawOptions(options, mvaxisobjectdrawoptions::CHANGE_FILL_COLOUR_1);
    box.SetSelected(1);
    Fill(White);
    box.Draw(dc_.get(), 0, 0);
    // Sampled at the new position, as the box has moved away from where it was first drawn.
    EXPECT_TRUE(Blended(WorldPixel(grid, 8, box.position), GreyOf(TColor(0, 0, 220)), 153));
}

TEST_F(BoxAndWhisker, RecordsRoundTripAndFirstVersionsDarken) {
    mvboxandwhiskerobject box;
    box.SetDataSource(mvboxandwhiskerobject::SOURCE_MANUAL);
    box.median = 2.5;
    box.position = -3;
    mvboxandwhiskerobject read(streamableInit);
    ASSERT_EQ(ReadRecord(RecordBytes(box), read), PS_OK);
    EXPECT_EQ(RecordBytes(read), RecordBytes(box));
    EXPECT_EQ(read.GetDataSource(), mvboxandwhiskerobject::SOURCE_MANUAL);
    EXPECT_EQ(read.position, -3);

    // Only the version is patched, so both versions must share one layout for this to read back.
    // That is unlike the histogram test, which writes its old record field by field.
    std::string first = RecordBytes(box);
    // The class version follows the name's length and the name.
    const size_t version = 4 + std::string("mvboxandwhiskerobject").size();
    // Guards the computed offset, 4 + 21 = 25. If the framing changes, the test stops here instead
    // of altering some other byte.
    ASSERT_EQ(first[version], 2);
    first[version] = 1;
    mvboxandwhiskerobject old(streamableInit);
    ASSERT_EQ(ReadRecord(first, old), PS_OK);
    EXPECT_EQ(old.GetDrawOptions().lineColour, DarkerShade(TColor(192, 255, 255)));
    const std::string bytes = RecordBytes(box);
    // As with histograms, a record cut at any length has to be refused, including the empty one.
    for (size_t length = 0; length < bytes.size(); ++length) {
        mvboxandwhiskerobject cut(streamableInit);
        EXPECT_NE(ReadRecord(bytes.substr(0, length), cut), PS_OK) << length;
    }
}

} // namespace
