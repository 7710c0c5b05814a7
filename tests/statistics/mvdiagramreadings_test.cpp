// Readings taken from the statistics page's diagrams: probability by area
// of a histogram (results, shading, handles and drags, dialog, records),
// moving averages of a line graph (averages, the span's limits, dialog,
// adjust window, records), cumulative-frequency measurements (F from the
// kind, drags, hits, dialog, records), sample means (sampling, the
// modeless dialog, dots, records) and least-squares residuals (sums both
// ways, squares drawn, dialog, records).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/win/commctrl.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/windialog.h"
#include "statistics/data/mvcumulativefrequencyobject.h"
#include "statistics/data/mvgroupeddatasetobject.h"
#include "statistics/data/mvrawdatasetobject.h"
#include "statistics/diagrams/mvcumfreqmeasurementsdialog.h"
#include "statistics/diagrams/mvcumfreqmeasurementsobject.h"
#include "statistics/diagrams/mvdiagramsupport.h"
#include "statistics/diagrams/mvhistogramobject.h"
#include "statistics/diagrams/mvleastsquaresresidualsdialog.h"
#include "statistics/diagrams/mvleastsquaresresidualsobject.h"
#include "statistics/diagrams/mvlinegraphobject.h"
#include "statistics/diagrams/mvmovingaveragedialog.h"
#include "statistics/diagrams/mvmovingaverageobject.h"
#include "statistics/diagrams/mvprobabilitybyareadialog.h"
#include "statistics/diagrams/mvprobabilitybyareaobject.h"
#include "statistics/diagrams/mvsamplemeansdialog.h"
#include "statistics/diagrams/mvsamplemeansobject.h"
#include "tests/objects2d/constructions/mvpointtesting.h"
#include "tests/support/mvrecordtesting.h"

namespace {

using Set = mvgroupeddatasetobject;

// A grouped data set on a page from -2 to 32 in x and -1 to 12 in y, and
// objects hung on it in a chain (each the dependant of the one before).
class Reading : public mvpointtest {
protected:
    // Page range and axis are in place before a derived fixture adds its objects, because the
    // chain built on the data set takes the same grid. Derived SetUp functions therefore call this
    // one first, and may lay the grid out again before attaching.
    void SetUp() override {
        mvpointtest::SetUp();
        LayOut(grid, -2, 32, -1, 12);
        data.SetAxis(&grid);
    }
    // Makes count equal classes from start. The end is derived, so it cannot disagree with the
    // width: start 0, width 10 and count 3 give an end of 30. The text has to hold one frequency
    // per class, and Recalculate comes last because it works from the four values set above.
    void Classes(double start, double width, int count, const char16_t* frequencies) {
        data.classStart = start;
        data.classWidth = width;
        data.classEnd = start + width * count;
        data.frequenciesText = mvstring(frequencies);
        data.Recalculate();
    }
    // Links both ways, since the child reads its parent and the parent lists its child, then
    // recalculates once the links exist. Attach in chain order, parent first, or the new object
    // works from a parent without results. The object comes from new and is not deleted by the
    // fixtures, which keep plain pointers or references to it.
    template <class Object> Object& Attach(Object* made, mvaxisobject& parent) {
        made->SetAxis(&grid);
        made->SetParent(&parent, 0);
        parent.AddChild(made);
        made->Recalculate();
        return *made;
    }
    // The pixel of a world point in logical units.
    TPoint At(double x, double y) const { return TPoint(grid.WorldToPixelX(x), grid.WorldToPixelY(y)); }
    // A mouse message to the object at a logical point.
    static int Mouse(mvaxisobject& object, UINT message, TPoint point) {
        // The point is a by-value copy, so a handler that changes it cannot disturb the caller's
        // point. Window and device context are null, which means a drag here exercises the limits
        // and return flags but no repainting.
        return object.HandleMouse(nullptr, nullptr, message, MK_LBUTTON, &point);
    }

    // As a member of this class it is destroyed before the base fixture's members, so the grid it
    // points to is still there while the chain goes.
    Set data;
};

// Classes 0-10, 10-20, 20-30 of 4, 6, 10 and their histogram.
class ProbabilityByArea : public Reading {
protected:
    // The chain is data set, histogram, area. The total frequency is 4 + 6 + 10 = 20, the divisor
    // behind the probabilities expected below.
    void SetUp() override {
        Reading::SetUp();
        Classes(0, 10, 3, u"4, 6, 10");
        histogram = &Attach(new mvhistogramobject, data);
        area = &Attach(new mvprobabilitybyareaobject, *histogram);
    }
    // Writes the fields directly and leaves ordering and clipping to Recalculate, so the limits
    // read back can differ from those passed. In the below and above modes both arguments are
    // replaced by limits worked out from the cumulative value.
    void Limits(double lower, double upper, int32_t mode = mvprobabilitybyareaobject::MODE_BETWEEN) {
        area->lowerX = lower;
        area->upperX = upper;
        area->mode = mode;
        area->Recalculate();
    }

    mvhistogramobject* histogram = nullptr;
    mvprobabilitybyareaobject* area = nullptr;
};

// A bar cut by a limit counts in proportion to the width covered. From 5 to 25 that is half of 4,
// the whole of 6 and half of 10: 2 + 6 + 5 = 13. From 12 to 14 it is 2/10 of 6, or 1.2.
TEST_F(ProbabilityByArea, ResultsCountCoveredParts) {
    struct Case {
        const char* what;
        double lower;
        double upper;
        int32_t mode;
        double lowerAfter;
        double upperAfter;
        double frequency;
    };
    using A = mvprobabilitybyareaobject;
    const Case cases[] = {
        {"across three bars", 5, 25, A::MODE_BETWEEN, 5, 25, 13},
        {"inside one bar", 12, 14, A::MODE_BETWEEN, 12, 14, 1.2},
        {"in the wrong order", 20, 10, A::MODE_BETWEEN, 10, 20, 6},
        {"beyond the bars", -5, 50, A::MODE_BETWEEN, 0, 30, 20},
    };
    // The limits are checked after the calculation because it rewrites them: 20 and 10 come back
    // as 10 and 20, and -5 and 50 are pulled in to the bars' ends, 0 and 30.
    for (const Case& c : cases) {
        Limits(c.lower, c.upper, c.mode);
        EXPECT_DOUBLE_EQ(area->lowerX, c.lowerAfter) << c.what;
        EXPECT_DOUBLE_EQ(area->upperX, c.upperAfter) << c.what;
        EXPECT_NEAR(area->GetFrequency(), c.frequency, 1e-12) << c.what;
        EXPECT_NEAR(area->GetProbability(), c.frequency / 20, 1e-12) << c.what;
    }
    // Below 15 runs from the first bar's left edge, so 4 plus half of 6 gives 7. The 7 and 8
    // passed to Limits must leave no trace.
    area->cumulativeBelow = 15;
    Limits(7, 8, A::MODE_BELOW);
    EXPECT_EQ(area->lowerX, 0);
    EXPECT_EQ(area->upperX, 15);
    EXPECT_DOUBLE_EQ(area->GetFrequency(), 7);
    // A value left of the bars is clipped to 0, so "above" then covers the whole histogram:
    // frequency 20, probability 1.
    area->cumulativeAbove = -3;
    Limits(7, 8, A::MODE_ABOVE);
    EXPECT_EQ(area->lowerX, 0);
    EXPECT_EQ(area->upperX, 30);
    EXPECT_EQ(area->GetDetailsText(0),
              u"Probability by Area: Lower-x = 0, Upper-x = 30, Frequency = 20, Probability = 1\t");
}

TEST_F(ProbabilityByArea, PlottedDownAndBarlessHistograms) {
    // Bars drawn downwards must not turn the frequency negative: the result is the same 13 as for
    // upright bars, and 13 / 20 = 0.65.
    histogram->options =
        mvhistogramobject::FREQUENCY | mvhistogramobject::PLOT_DOWN | mvhistogramobject::DRAW_BARS;
    histogram->Recalculate();
    Limits(5, 25);
    EXPECT_DOUBLE_EQ(area->GetFrequency(), 13);
    EXPECT_DOUBLE_EQ(area->GetProbability(), 0.65);

    auto* empty = new mvhistogramobject; // never recalculated: no bars
    // Linked by hand instead of through Attach, which would recalculate it and give it bars. With
    // no bars the total is 0, so the probability has to avoid 0 / 0 and come out as a plain 0.
    empty->SetAxis(&grid);
    empty->SetParent(&data, 0);
    data.AddChild(empty);
    mvprobabilitybyareaobject& none = Attach(new mvprobabilitybyareaobject, *empty);
    EXPECT_EQ(none.GetFrequency(), 0);
    EXPECT_EQ(none.GetProbability(), 0);
    EXPECT_TRUE(std::isfinite(none.GetProbability()));
}

TEST_F(ProbabilityByArea, ShadesBetweenTheLimitsWithHandles) {
    // Only the area object is drawn, not the histogram, so a white pixel means unshaded. At x = 3
    // the point lies inside the first bar but left of the lower limit; at x = 15 the bar is 6
    // high, so y = 5 is shaded and y = 7 is not.
    Limits(5, 25);
    mvaxisobjectdrawoptions options = area->GetDrawOptions();
    options.fillColour1 = TColor(0, 0, 255);
    area->SetDrawOptions(options, mvaxisobjectdrawoptions::CHANGE_FILL_COLOUR_1);
    area->Draw(dc_.get(), 0, 0);
    EXPECT_NE(WorldPixel(grid, 7, 2), White);
    EXPECT_EQ(WorldPixel(grid, 3, 2), White);
    EXPECT_EQ(WorldPixel(grid, 15, 7), White) << "above the bar";
    EXPECT_NE(WorldPixel(grid, 15, 5), White);
    const POINT handle = DeviceOf(grid, 25, 0);
    EXPECT_EQ(Pixel(handle.x, handle.y), RGB(255, 255, 0));

    TPoint inside = At(15, 3);
    TPoint below = At(25, 0);
    // Logical y decreases down the page, so subtracting three pixels' worth moves below the axis.
    // The handle has to be caught there too, outside the shaded bars.
    below.y -= 3 * grid.GetYPixel();
    TPoint outside = At(3, 3);
    EXPECT_EQ(area->HitTest(&inside), mvprobabilitybyareaobject::HIT_AREA);
    EXPECT_EQ(area->HitTest(&below), mvprobabilitybyareaobject::HIT_HANDLE);
    EXPECT_EQ(area->HitTest(&outside), mvprobabilitybyareaobject::HIT_NONE);
}

TEST_F(ProbabilityByArea, DraggingUpperPastLowerSwapsThem) {
    // The limits are calculated first and the mode is then changed without a Recalculate, so
    // Upper-x is still at 25 to be grabbed while the mode is already "below". The drag then has to
    // turn the mode back to "between".
    Limits(5, 25);
    area->cumulativeBelow = 15;
    area->mode = mvprobabilitybyareaobject::MODE_BELOW;
    EXPECT_EQ(Mouse(*area, WM_LBUTTONDOWN, At(25, 0)), 0);
    // Moving Upper-x from 25 to 2 passes Lower-x at 5. The pair is reordered to 2 and 5, so the
    // old lower limit becomes the upper one exactly, while the dragged value gets a tolerance for
    // rounding to whole pixels.
    EXPECT_EQ(Mouse(*area, WM_MOUSEMOVE, At(2, 0)), mvprobabilitybyareaobject::MOUSE_RECOMPUTE);
    EXPECT_EQ(area->mode, mvprobabilitybyareaobject::MODE_BETWEEN);
    EXPECT_NEAR(area->lowerX, 2, 0.1);
    EXPECT_EQ(area->upperX, 5);
    // The handle held is now Lower-x's.
    Mouse(*area, WM_MOUSEMOVE, At(1, 0));
    EXPECT_NEAR(area->lowerX, 1, 0.1);
    EXPECT_EQ(area->upperX, 5);
    EXPECT_EQ(Mouse(*area, WM_LBUTTONUP, At(-1, 0)),
              mvprobabilitybyareaobject::MOUSE_RECOMPUTE | mvprobabilitybyareaobject::MOUSE_STATUS);
    EXPECT_EQ(area->lowerX, 0) << "held within the bars";
    // The button-up must end the drag. Without that this move would carry a limit to 20 and return
    // a recompute flag, although MK_LBUTTON is still passed.
    EXPECT_EQ(Mouse(*area, WM_MOUSEMOVE, At(20, 0)), 0) << "released";
}

TEST_F(ProbabilityByArea, DialogChoosesTheRange) {
    mvscripteddialogs script;
    mvstring caption;
    using D = mvprobabilitybyareadialog;
    // Steps are queued before Edit is called, because Edit runs the dialog to its end and returns
    // only after OK or Cancel. The same script object is filled again for the second dialog.
    script
        .Act([](HWND dialog) {
            EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, D::LowerId)));
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, D::BelowValueId)));
            SendMessageW(GetDlgItem(dialog, D::BelowId), BM_CLICK, 0, 0);
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, D::LowerId)));
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, D::UpperId)));
            EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, D::BelowValueId)));
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, D::AboveValueId)));
            SetDlgItemTextW(dialog, D::BelowValueId, u"12.5");
            // The unparsable text goes into the box of a range that is not chosen. OK must neither
            // stop at it nor take it over, so cumulativeAbove keeps its 0.
            SetDlgItemTextW(dialog, D::AboveValueId, u"not a number");
        })
        .Press(IDOK);
    EXPECT_EQ(area->Edit(nullptr, caption), IDOK);
    EXPECT_EQ(area->mode, mvprobabilitybyareaobject::MODE_BELOW);
    EXPECT_EQ(area->cumulativeBelow, 12.5);
    EXPECT_EQ(area->cumulativeAbove, 0);
    script
        .Act([](HWND dialog) {
            EXPECT_EQ(IsDlgButtonChecked(dialog, D::BelowId), BST_CHECKED);
            SendMessageW(GetDlgItem(dialog, D::AboveId), BM_CLICK, 0, 0);
        })
        .Cancel();
    EXPECT_EQ(area->Edit(nullptr, caption), IDCANCEL);
    EXPECT_EQ(area->mode, mvprobabilitybyareaobject::MODE_BELOW);
}

// Comparing the written bytes of both objects also covers stored fields that have no check of
// their own here.
TEST_F(ProbabilityByArea, RecordsRoundTripAndFirstVersionsDarken) {
    mvprobabilitybyareaobject written;
    written.lowerX = 2;
    written.upperX = 7;
    written.mode = mvprobabilitybyareaobject::MODE_ABOVE;
    mvprobabilitybyareaobject read(streamableInit);
    ASSERT_EQ(ReadRecord(RecordBytes(written), read), PS_OK);
    EXPECT_EQ(RecordBytes(read), RecordBytes(written));
    EXPECT_EQ(read.upperX, 7);
    EXPECT_EQ(read.mode, mvprobabilitybyareaobject::MODE_ABOVE);

    // Builds a version 1 body by hand: the base object, six doubles and one word. Its order and
    // sizes must stay as they are, since they stand for pages already saved. Reading one darkens
    // the line colour, sets the filled flag and takes the last double, 0.5, as the probability
    // without recalculating.
    const std::string first = FramedRecord("mvprobabilitybyareaobject", 1, [](opstream& os) {
        mvaxisobject base(streamableInit);
        mvaxisobjectdrawoptions options;
        options.lineColour = TColor(200, 0, 0);
        base.SetDrawOptions(options, mvaxisobjectdrawoptions::CHANGE_LINE_COLOUR);
        WriteBaseObject<mvaxisobject>(&base, os);
        for (double value : {1.0, 2.0, 3.0, 4.0, 5.0, 0.5}) {
            os.writeDouble(value);
        }
        os.writeWord32(0);
    });
    mvprobabilitybyareaobject old(streamableInit);
    ASSERT_EQ(ReadRecord(first, old), PS_OK);
    EXPECT_EQ(old.GetDrawOptions().lineColour, DarkerShade(TColor(200, 0, 0)));
    EXPECT_NE(old.GetFlags() & mvaxisobject::FLAG_FILLED, 0u);
    EXPECT_EQ(old.GetProbability(), 0.5);
    mvprobabilitybyareaobject unknown(streamableInit);
    EXPECT_EQ(ReadRecord(FramedRecord("mvprobabilitybyareaobject", 3, [](opstream&) {}), unknown),
              PS_UNKNOWN_VERSION);
    // Cuts the record at every length short of the whole, including 0. None may read as good, and
    // each cut gets a fresh object so that nothing from the previous attempt can hide a failure.
    const std::string bytes = RecordBytes(written);
    for (size_t length = 0; length < bytes.size(); ++length) {
        mvprobabilitybyareaobject cut(streamableInit);
        EXPECT_NE(ReadRecord(bytes.substr(0, length), cut), PS_OK) << length;
    }
}

// A line graph of the classes' mid-points and a moving average of it.
class MovingAverage : public Reading {
protected:
    // The graph and its average are attached on the first call and reused afterwards, so calling
    // again changes the data without adding a second pair. Recalculation follows the chain: data,
    // graph, average.
    void Nodes(double start, double width, int count, const char16_t* frequencies) {
        Classes(start, width, count, frequencies);
        if (graph == nullptr) {
            graph = &Attach(new mvlinegraphobject, data);
            average = &Attach(new mvmovingaverageobject, *graph);
        }
        graph->Recalculate();
        average->Recalculate();
    }
    // Copies the averages into standard pairs, which can be compared with a whole expected list
    // and are printed when they differ.
    std::vector<std::pair<double, double>> AveragePoints() const {
        std::vector<std::pair<double, double>> points;
        for (const mvpoint& p : average->GetAverages()) {
            points.emplace_back(p.x, p.y);
        }
        return points;
    }

    mvlinegraphobject* graph = nullptr;
    mvmovingaverageobject* average = nullptr;
};

using Averages = std::vector<std::pair<double, double>>;

TEST_F(MovingAverage, CentredMeansOfRunsOfNodes) {
    // Classes of width 1 from 0.5 have their mid-points at 1, 2, 3 and 4. With period 2 the first
    // run is (1, 2) and (2, 4), giving (1.5, 3). Four nodes give 4 - period + 1 averages, so
    // period 4 leaves one and period 5 none.
    Nodes(0.5, 1, 4, u"2, 4, 6, 8");
    const struct {
        int32_t period;
        Averages averages;
    } cases[] = {
        {2, {{1.5, 3}, {2.5, 5}, {3.5, 7}}},
        {4, {{2.5, 5}}},
        {1, {{1, 2}, {2, 4}, {3, 6}, {4, 8}}},
        {5, {}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(average->SetPeriod(c.period));
        average->Recalculate();
        EXPECT_EQ(AveragePoints(), c.averages) << c.period;
    }
    // A period below 1 is refused and the previous one stays, here 5 from the last case.
    EXPECT_FALSE(average->SetPeriod(0));
    EXPECT_EQ(average->GetPeriod(), 5);
    // The four values start at 1 so that an extent function that returns without writing them
    // would be noticed.
    double xFrom = 1, xTo = 1, yFrom = 1, yTo = 1;
    average->GetExtent(&xFrom, &xTo, &yFrom, &yTo);
    EXPECT_EQ(xFrom + xTo + yFrom + yTo, 0) << "no averages, all zeros";
    EXPECT_EQ(average->GetDetailsText(0), u"Moving Average");
}

TEST_F(MovingAverage, PeriodLimitedByTheSpan) {
    // The mid-points run from 5 to 95, and the span counts both ends: 95 - 5 + 1 = 91. It limits
    // the period, but the period itself counts nodes, so 91 is accepted although ten nodes then
    // give no average.
    Nodes(0, 10, 10, u"1, 2, 3, 4, 5, 6, 7, 8, 9, 10");
    EXPECT_EQ(average->GetSpan(), 91);
    mvscripteddialogs script;
    mvstring caption;
    script
        .Act([](HWND dialog) {
            HWND spin = GetDlgItem(dialog, mvmovingaveragedialog::UnitSpinId);
            const LRESULT range = SendMessageW(spin, UDM_GETRANGE, 0, 0);
            // UDM_GETRANGE packs the upper limit into the low word and the lower limit into the
            // high word. The typed 200 lies outside this range and is brought down to 91 at OK.
            EXPECT_EQ(LOWORD(range), 91);
            EXPECT_EQ(HIWORD(range), 1);
            SetDlgItemTextW(dialog, mvmovingaveragedialog::UnitId, u"200");
        })
        .Press(IDOK);
    EXPECT_EQ(average->Edit(nullptr, caption), IDOK);
    EXPECT_EQ(average->GetPeriod(), 91);
    average->Recalculate();
    EXPECT_TRUE(average->GetAverages().empty());

    // Steps stay within 1 and the span.
    ASSERT_TRUE(average->SetPeriod(1));
    average->AdjustStep(nullptr, mvaxisobject::ANIMATE_STEP_DOWN, 0, 0);
    EXPECT_EQ(average->GetPeriod(), 1);
    average->AdjustStep(nullptr, mvaxisobject::ANIMATE_SET_VALUE, 91, 0);
    EXPECT_EQ(average->GetPeriod(), 91);
    average->AdjustStep(nullptr, mvaxisobject::ANIMATE_STEP_UP, 0, 0);
    EXPECT_EQ(average->GetPeriod(), 91);
    average->AdjustStep(nullptr, mvaxisobject::ANIMATE_SET_VALUE, 2, 0);
    EXPECT_EQ(average->GetPeriod(), 2);
    // Ten nodes in runs of two give 10 - 2 + 1 = 9 averages. There is no Recalculate call before
    // this line, so the step itself has to refresh the averages.
    EXPECT_EQ(average->GetAverages().size(), 9u);
}

TEST_F(MovingAverage, DrawsAndHitsItsSegments) {
    // The nodes are (5, 2), (15, 4) and (25, 6). With period 2 the averages are (10, 3) and (20,
    // 5), and the segment between them passes through (15, 4), the point looked at and hit below.
    Nodes(0, 10, 3, u"2, 4, 6");
    ASSERT_TRUE(average->SetPeriod(2));
    average->Recalculate();
    average->Draw(dc_.get(), 0, 0);
    EXPECT_NE(DarkestNear(DeviceOf(grid, 15, 4), 2), White);
    TPoint on = At(15, 4);
    TPoint off = At(15, 8);
    EXPECT_EQ(average->HitTest(&on), 1);
    EXPECT_EQ(average->HitTest(&off), 0);
}

TEST_F(MovingAverage, RecordsKeepTheAdjustWindow) {
    mvmovingaverageobject adjusted;
    adjusted.SetAxis(&grid);
    mvstring caption;
    // Opens the adjust window so that the record written next carries it. Reading that record must
    // open a window for the new object as well.
    ASSERT_EQ(adjusted.EditAnimation(nullptr, caption), 1);
    ASSERT_NE(adjusted.GetAnimationWindow(), nullptr);
    mvmovingaverageobject read(streamableInit);
    ASSERT_EQ(ReadRecord(RecordBytes(adjusted), read), PS_OK);
    EXPECT_NE(read.GetAnimationWindow(), nullptr) << "a page saved with the window open opens it again";
    EXPECT_EQ(read.GetPeriod(), mvmovingaverageobject::DefaultPeriod);
    EXPECT_NE(read.GetFlags() & mvaxisobject::FLAG_ANIMATABLE, 0u);

    // A version 1 body holds just the base object and the period, so nothing in it can ask for an
    // adjust window.
    const auto first = [](uint32_t period) {
        return FramedRecord("mvmovingaverageobject", 1, [period](opstream& os) {
            mvaxisobject base(streamableInit);
            WriteBaseObject<mvaxisobject>(&base, os);
            os.writeWord32(period);
        });
    };
    mvmovingaverageobject old(streamableInit);
    ASSERT_EQ(ReadRecord(first(3), old), PS_OK);
    EXPECT_EQ(old.GetPeriod(), 3);
    EXPECT_EQ(old.GetAnimationWindow(), nullptr);
    mvmovingaverageobject zero(streamableInit);
    ASSERT_EQ(ReadRecord(first(0), zero), PS_OK);
    EXPECT_EQ(zero.GetPeriod(), 1) << "a stored period below 1 reads as 1";
    mvmovingaverageobject unknown(streamableInit);
    EXPECT_EQ(ReadRecord(FramedRecord("mvmovingaverageobject", 3, [](opstream&) {}), unknown),
              PS_UNKNOWN_VERSION);
    // The record that gets cut comes from an object without an adjust window, which keeps windows
    // out of the many failed reads.
    mvmovingaverageobject plain;
    const std::string bytes = RecordBytes(plain);
    for (size_t length = 0; length < bytes.size(); ++length) {
        mvmovingaverageobject cut(streamableInit);
        EXPECT_NE(ReadRecord(bytes.substr(0, length), cut), PS_OK) << length;
    }
}

// A cumulative frequency diagram of total 80 on a page from 0 to 100 in x
// (labels every 10) and -10 to 100 in y, and a measurement of it.
class Measurement : public Reading {
protected:
    void SetUp() override {
        Reading::SetUp();
        // Replaces the page range set by the base fixture, and does so before anything is
        // attached. The new measurement then starts at x = 10, one label step from the left end at
        // 0. The bottom at -10 leaves room below the x axis for the handle.
        LayOut(grid, 0, 100, -10, 100);
        grid.xNumberStep = 10;
        Classes(0, 20, 4, u"10, 30, 30, 10");
        diagram = &Attach(new mvcumulativefrequencyobject, data);
        reading = &Attach(new mvcumfreqmeasurementsobject, *diagram);
    }

    mvcumulativefrequencyobject* diagram = nullptr;
    mvcumfreqmeasurementsobject* reading = nullptr;
};

// The frequencies add up to 10 + 30 + 30 + 10 = 80, and the three fixed kinds take a quarter, a
// half and three quarters of it: 20, 40 and 60. A user-defined F is left alone by Recalculate.
TEST_F(Measurement, FFromTheKind) {
    ASSERT_EQ(diagram->GetTotalFrequency(), 80);
    using M = mvcumfreqmeasurementsobject;
    const struct {
        int32_t kind;
        double f;
    } cases[] = {{M::KIND_LOWER_QUARTILE, 20}, {M::KIND_MEDIAN, 40}, {M::KIND_UPPER_QUARTILE, 60}};
    for (const auto& c : cases) {
        reading->kind = c.kind;
        reading->Recalculate();
        EXPECT_EQ(reading->fValue, c.f) << c.kind;
    }
    reading->kind = M::KIND_USER_DEFINED;
    reading->fValue = 33;
    reading->Recalculate();
    EXPECT_EQ(reading->fValue, 33);
    EXPECT_EQ(reading->xValue, 10) << "labels from the range's left end: the next label";
    EXPECT_EQ(reading->GetDetailsText(2), u"x=10, F=33\t");
}

TEST_F(Measurement, DraggingFMakesItUserDefined) {
    reading->kind = mvcumfreqmeasurementsobject::KIND_MEDIAN;
    reading->Recalculate();
    // F's handle sits on the y axis at the height of F. The median of 80 is 40, so the drag has to
    // begin there to catch it.
    const TPoint handle(grid.WorldToPixelX(grid.GetYAxisX()), grid.WorldToPixelY(40));
    EXPECT_EQ(Mouse(*reading, WM_LBUTTONDOWN, handle), 0);
    EXPECT_EQ(Mouse(*reading, WM_MOUSEMOVE, At(0, 55)), mvcumfreqmeasurementsobject::MOUSE_RECOMPUTE);
    EXPECT_EQ(reading->kind, mvcumfreqmeasurementsobject::KIND_USER_DEFINED);
    EXPECT_NEAR(reading->fValue, 55, 0.5);
    Mouse(*reading, WM_LBUTTONUP, At(0, 500));
    // The limit is the top of the page's range, 100, not the total frequency of 80. The
    // Recalculate that follows must leave it there; had the kind remained the median, it would go
    // back to 40.
    EXPECT_EQ(reading->fValue, 100) << "held within the range";
    reading->Recalculate();
    EXPECT_EQ(reading->fValue, 100);
}

TEST_F(Measurement, HitsLinesAndHandles) {
    // The vertical line is at x = 10, so (10, 50) lies on it, while (50, 50) is clear of both
    // lines.
    TPoint onLine = At(10, 50);
    TPoint belowAxis = At(10, grid.GetXAxisY());
    belowAxis.y -= 3 * grid.GetYPixel();
    TPoint away = At(50, 50);
    EXPECT_EQ(reading->HitTest(&onLine), mvcumfreqmeasurementsobject::HIT_LINE);
    EXPECT_EQ(reading->HitTest(&belowAxis), mvcumfreqmeasurementsobject::HIT_HANDLE);
    EXPECT_EQ(reading->HitTest(&away), mvcumfreqmeasurementsobject::HIT_NONE);

    // A vertical line off the range is not drawn; the horizontal one is.
    reading->xValue = 150;
    reading->Draw(dc_.get(), 0, 0);
    EXPECT_NE(DarkestNear(DeviceOf(grid, 50, reading->fValue), 1), White);
    // Looks next to the right edge, where a line at x = 150 would appear if it were clamped to the
    // range and not left out.
    EXPECT_EQ(DarkestNear(DeviceOf(grid, 99, 50), 1), White);
}

TEST_F(Measurement, DialogAndRecords) {
    mvscripteddialogs script;
    mvstring caption;
    using D = mvcumfreqmeasurementsdialog;
    script
        .Act([](HWND dialog) {
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, D::FValueId)));
            SendMessageW(GetDlgItem(dialog, D::UserDefinedId), BM_CLICK, 0, 0);
            EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, D::FValueId)));
            SetDlgItemTextW(dialog, D::XValueId, u"42.5");
            SetDlgItemTextW(dialog, D::FValueId, u"12");
        })
        .Press(IDOK);
    EXPECT_EQ(reading->Edit(nullptr, caption), IDOK);
    EXPECT_EQ(reading->kind, mvcumfreqmeasurementsobject::KIND_USER_DEFINED);
    EXPECT_EQ(reading->xValue, 42.5);
    EXPECT_EQ(reading->fValue, 12);

    // F = 12 does not match the median of anything attached, and the object has no parent. The
    // record must give back the stored 12 as it is, which shows that reading does not recalculate.
    mvcumfreqmeasurementsobject written;
    written.xValue = 42.5;
    written.fValue = 12;
    written.kind = mvcumfreqmeasurementsobject::KIND_MEDIAN;
    mvcumfreqmeasurementsobject read(streamableInit);
    ASSERT_EQ(ReadRecord(RecordBytes(written), read), PS_OK);
    EXPECT_EQ(RecordBytes(read), RecordBytes(written));
    // Giving an axis to an object that was read must not reset its x to a starting value taken
    // from the labels, as the 10 of a newly attached measurement is.
    read.SetAxis(&grid);
    EXPECT_EQ(read.xValue, 42.5) << "a page read keeps its x";
    mvcumfreqmeasurementsobject unknown(streamableInit);
    EXPECT_EQ(ReadRecord(FramedRecord("mvcumfreqmeasurementsobject", 2, [](opstream&) {}), unknown),
              PS_UNKNOWN_VERSION);
    const std::string bytes = RecordBytes(written);
    for (size_t length = 0; length < bytes.size(); ++length) {
        mvcumfreqmeasurementsobject cut(streamableInit);
        EXPECT_NE(ReadRecord(bytes.substr(0, length), cut), PS_OK) << length;
    }
}

// Sample means of the raw values 1 to 5.
class SampleMeans : public Reading {
protected:
    // The page is narrowed to 0 to 6 because means of values from 1 to 5 cannot fall outside that.
    // The entries need SetCount first, and the links are made by hand, so the object has not been
    // recalculated when a test begins.
    void SetUp() override {
        Reading::SetUp();
        LayOut(grid, 0, 6, -1, 12);
        raw.SetAxis(&grid);
        raw.name = mvstring(u"Marks");
        raw.SetCount(5);
        for (int i = 0; i < 5; ++i) {
            raw.SetEntry(i, i + 1, 0);
        }
        means = new mvsamplemeansobject;
        means->SetAxis(&grid);
        means->SetParent(&raw, 0);
        raw.AddChild(means);
    }
    static std::u16string Text(HWND dialog, int id) {
        WCHAR text[64] = {};
        GetDlgItemTextW(dialog, id, text, 64);
        return text;
    }
    static void Click(HWND dialog, int id) { SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

    mvrawdatasetobject raw;
    mvsamplemeansobject* means = nullptr; // held by the raw data set
};

TEST_F(SampleMeans, SamplesThroughTheModelessDialog) {
    mvstring caption;
    // Edit returns IDOK while the window stays open, unlike the modal dialogs, so the controls are
    // worked afterwards by sending clicks directly and no script is needed.
    ASSERT_EQ(means->Edit(nullptr, caption), IDOK);
    mvsamplemeansdialog* dialog = means->GetDialog();
    ASSERT_NE(dialog, nullptr);
    const HWND window = dialog->GetHandle();
    ASSERT_NE(window, nullptr);
    // The values 1 to 5 have variance (4 + 1 + 0 + 1 + 4) / 5 = 2, dividing by 5 and not by 4. For
    // samples of five the standard error is the square root of 2 / 5, or 0.632456.
    EXPECT_EQ(Text(window, mvsamplemeansdialog::StandardErrorId), u"0.632456");
    EXPECT_EQ(Text(window, mvsamplemeansdialog::DataSizeId), u"5");

    Click(window, mvsamplemeansdialog::SampleId);
    ASSERT_EQ(means->GetMeans().size(), 100u);
    // The samples are random, so only bounds can be checked: a mean cannot lie outside the
    // smallest and largest entries.
    for (double m : means->GetMeans()) {
        EXPECT_GE(m, 1);
        EXPECT_LE(m, 5);
    }
    EXPECT_EQ(Text(window, mvsamplemeansdialog::MeansCountId), u"100");
    EXPECT_TRUE(means->GetLastSample().empty());

    // A single sample adds its mean to the 100 already there and also keeps its five values for
    // drawing. Sampling in bulk keeps the means alone and empties that list.
    Click(window, mvsamplemeansdialog::SingleSampleId);
    EXPECT_EQ(means->GetLastSample().size(), 5u) << "five arrows";
    EXPECT_EQ(means->GetMeans().size(), 101u);
    Click(window, mvsamplemeansdialog::SampleId);
    EXPECT_TRUE(means->GetLastSample().empty()) << "the arrows go with the next sample";

    // The new size is typed but no sample is taken with it. Clearing must not read the box, so n
    // stays 5.
    SetDlgItemTextW(window, mvsamplemeansdialog::SampleSizeId, u"3");
    Click(window, mvsamplemeansdialog::ClearSamplesId);
    EXPECT_TRUE(means->GetMeans().empty());
    EXPECT_EQ(means->sampleSize, 5) << "clearing keeps n";
    EXPECT_EQ(means->sampleCount, 100);

    // The object going takes its window with it.
    raw.RemoveChild(means);
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(SampleMeans, NoEntriesNoSampleAndDotsOfTheMeans) {
    // Both objects are local and the parent is not told of the child, so neither holds the other.
    // Being declared second, the child is destroyed first, while its parent still exists.
    mvrawdatasetobject empty;
    mvsamplemeansobject lonely;
    lonely.SetAxis(&grid);
    lonely.SetParent(&empty, 0);
    EXPECT_EQ(lonely.TakeSamples(nullptr, false), 0);
    EXPECT_TRUE(lonely.GetMeans().empty());

    // With one mean and a y spacing of 1, the single dot reaches just one unit high. The x spacing
    // of 0.5 sorts means into columns, so the dot need not be exactly above its mean; hence the
    // wide search below.
    means->GetDotGrid().xSpacing = 0.5;
    means->GetDotGrid().ySpacing = 1;
    means->sampleCount = 1;
    ASSERT_EQ(means->TakeSamples(nullptr, false), 1);
    means->Draw(dc_.get(), 0, 0);
    // The newest mean's dot, near its place, one dot high.
    const POINT place = DeviceOf(grid, means->GetMeans().back(), 1);
    // Averages the marked pixels to find the dot's real centre, because hitting the mean's own x
    // could miss a dot shifted to its column. The count is limited as well, so that two dots or a
    // line cannot pass as one dot.
    long sumX = 0;
    long sumY = 0;
    int marked = 0;
    for (int dy = -6; dy <= 6; ++dy) {
        for (int dx = -70; dx <= 70; ++dx) {
            if (Pixel(place.x + dx, place.y + dy) != White) {
                sumX += place.x + dx;
                sumY += place.y + dy;
                ++marked;
            }
        }
    }
    ASSERT_GT(marked, 0);
    EXPECT_LE(marked, 64) << "one dot";
    TPoint dot(static_cast<int>(sumX / marked), static_cast<int>(sumY / marked));
    // Pixels were read in device units, whereas HitTest takes logical ones.
    dc_->DPtoLP(&dot);
    TPoint above = At(means->GetMeans().back(), 6);
    EXPECT_EQ(means->HitTest(&dot), 1);
    EXPECT_EQ(means->HitTest(&above), 0);
    EXPECT_EQ(means->GetDetailsText(0), u"Sample Means (n=5) - Marks\t");
}

TEST_F(SampleMeans, DotPlotSpacingsAboveZeroOnly) {
    mvscripteddialogs script;
    means->GetDotGrid().xSpacing = 0.5;
    script
        .Act([](HWND dialog) {
            // The two spacings are judged separately: the 0 is dropped and the old 0.5 kept, yet
            // the dialog still closes with OK and the valid 2 is taken.
            SetDlgItemTextW(dialog, 7464, u"0");
            SetDlgItemTextW(dialog, 7465, u"2");
            SendMessageW(GetDlgItem(dialog, 7461), BM_CLICK, 0, 0);
        })
        .Press(IDOK);
    EXPECT_EQ(means->EditDotPlot(nullptr), IDOK);
    EXPECT_EQ(means->GetDotGrid().xSpacing, 0.5) << "a spacing of 0 is refused";
    EXPECT_EQ(means->GetDotGrid().ySpacing, 2);
    EXPECT_EQ(means->options, mvsamplemeansobject::PLOT_DOWN);
}

TEST_F(SampleMeans, RecordsKeepMeansAndCheckTheirCounts) {
    mvsamplemeansobject written;
    written.SetAxis(&grid);
    // The parent is needed while sampling, since the values come from it. It is removed again
    // before the record is written, and raw was never told of this local object.
    written.SetParent(&raw, 0);
    written.TakeSamples(nullptr, true);
    written.SetParent(nullptr, 0);
    mvsamplemeansobject read(streamableInit);
    ASSERT_EQ(ReadRecord(RecordBytes(written), read), PS_OK);
    EXPECT_EQ(RecordBytes(read), RecordBytes(written));
    EXPECT_EQ(read.GetMeans(), written.GetMeans());
    EXPECT_EQ(read.GetLastSample().size(), 5u);

    // The third word claims 2147483647 entries, but just three words follow. Reading has to fail
    // on the count and leave the means empty, not reserve space for that many.
    const std::string huge = FramedRecord("mvsamplemeansobject", 1, [](opstream& os) {
        mvsamplemeansobject base(streamableInit);
        WriteBaseObject<mvaxisobject>(&base, os);
        WriteEmbeddedObject(os, mvgridsnap());
        for (uint32_t word : {5u, 100u, 0x7fffffffu, 0u, 0u, 0u}) {
            os.writeWord32(word);
        }
    });
    mvsamplemeansobject damaged(streamableInit);
    EXPECT_NE(ReadRecord(huge, damaged), PS_OK);
    EXPECT_TRUE(damaged.GetMeans().empty());
    mvsamplemeansobject unknown(streamableInit);
    EXPECT_EQ(ReadRecord(FramedRecord("mvsamplemeansobject", 2, [](opstream&) {}), unknown),
              PS_UNKNOWN_VERSION);
    const std::string bytes = RecordBytes(written);
    for (size_t length = 0; length < bytes.size(); ++length) {
        mvsamplemeansobject cut(streamableInit);
        EXPECT_NE(ReadRecord(bytes.substr(0, length), cut), PS_OK) << length;
    }
}

// The line y = m x + c as a function of x; a horizontal one has no inverse.
class mvtestline : public mvaxisobject {
public:
    mvtestline(double gradient, double intercept) : m_(gradient), c_(intercept) {}
    int GetTypeId() const override { return 290; }
    int EvaluateY(double* out, double x) override {
        *out = m_ * x + c_;
        return 0;
    }
    // A level line fails with a negative result and leaves *out untouched, so a caller must check
    // the result before using the value.
    int EvaluateXAt(double* out, double value) override {
        if (m_ == 0) {
            return -1;
        }
        *out = (value - c_) / m_;
        return 0;
    }
    int EvaluateGradient(double* out, double) override {
        *out = m_;
        return 0;
    }

private:
    double m_;
    double c_;
};

// The points (1, 2), (2, 2), (3, 5) and their residuals from a line.
class Residuals : public Reading {
protected:
    void SetUp() override {
        Reading::SetUp();
        LayOut(grid, -1, 6, -1, 6);
    }
    // Builds residuals with the line as parent 0 and the points as parents 1 to 3. The direction
    // is set before any parent, and Recalculate runs once all four are linked. Each call adds
    // three new points to the page, so results of several calls in one test do not share points.
    mvleastsquaresresidualsobject& Of(mvtestline& line, int32_t direction) {
        auto* made = new mvleastsquaresresidualsobject;
        made->SetConstructionVariant(direction);
        made->SetAxis(&grid);
        made->SetParent(&line, 0);
        line.AddChild(made);
        int index = 1;
        for (const auto& [x, y] : {std::pair{1.0, 2.0}, std::pair{2.0, 2.0}, std::pair{3.0, 5.0}}) {
            mvcursor& point = AddPoint(x, y);
            made->SetParent(&point, index++);
            point.AddChild(made);
        }
        made->Recalculate();
        return *made;
    }

    mvtestline diagonal{1, 0};
    mvtestline level{0, 2};
};

TEST_F(Residuals, SumOfSquaresBothWays) {
    // From y = x the vertical residuals are 2 - 1, 2 - 2 and 5 - 3, so the sum is 1 + 0 + 4 = 5.
    // The horizontal ones are 1 - 2, 2 - 2 and 3 - 5, which also give 5, because the gradient is
    // 1.
    mvleastsquaresresidualsobject& yOnX = Of(diagonal, -1);
    EXPECT_EQ(yOnX.GetSumOfSquares(), 5);
    EXPECT_EQ(yOnX.GetDetailsText(0), u"y-on-x Residuals: \u2211R\u00B2=5\t");
    EXPECT_EQ(yOnX.GetParentCount(), 4);
    EXPECT_EQ(yOnX.GetParent(0), &diagonal);
    mvleastsquaresresidualsobject& xOnY = Of(diagonal, mvleastsquaresresidualsobject::X_ON_Y);
    EXPECT_EQ(xOnY.GetSumOfSquares(), 5);
    EXPECT_EQ(xOnY.GetName(), u"x-on-y Residuals");
    // EvaluateXAt fails for each point on the level line, and a point without an answer gives no
    // residual, so the sum is that of an empty list.
    mvleastsquaresresidualsobject& none = Of(level, mvleastsquaresresidualsobject::X_ON_Y);
    EXPECT_TRUE(none.Residuals().empty()) << "a horizontal line has no x for a y";
    EXPECT_EQ(none.GetSumOfSquares(), 0);
    // Against y = 2 the residuals are 0, 0 and 3. The same line that has no x-on-y residuals must
    // still work the other way.
    mvleastsquaresresidualsobject& flat = Of(level, -1);
    EXPECT_EQ(flat.GetSumOfSquares(), 0 + 0 + 9);
}

// The square on (3, 5) over y = x stands to the left of the point, away
// from the line: its fill shows at its middle, nothing across the line.
TEST_F(Residuals, SquaresAwayFromTheLine) {
    mvleastsquaresresidualsobject& residuals = Of(diagonal, -1);
    mvaxisobjectdrawoptions options = residuals.GetDrawOptions();
    options.fillColour1 = TColor(0, 0, 255);
    residuals.SetDrawOptions(options, mvaxisobjectdrawoptions::CHANGE_FILL_COLOUR_1);
    residuals.Draw(dc_.get(), 0, 0);
    const COLORREF middle = WorldPixel(grid, 2.6, 4);
    // Blue fill over white keeps the blue part high and lowers the red part, so the two bounds
    // tell it from the white page without fixing the exact shade.
    EXPECT_GT(GetBValue(middle), 200);
    EXPECT_LT(GetRValue(middle), 200) << std::hex << middle;
    EXPECT_EQ(WorldPixel(grid, 4, 3.5), White);
    TPoint inside = At(2.6, 4);
    TPoint across = At(4, 3.5);
    EXPECT_EQ(residuals.HitTest(&inside), 1);
    EXPECT_EQ(residuals.HitTest(&across), 0);

    residuals.drawSquares = 0;
    // Clears the squares of the first drawing; otherwise their fill would still be there when the
    // same point is expected to be white.
    Fill(White);
    residuals.Draw(dc_.get(), 0, 0);
    // Without squares the residual of (3, 5) is the upright segment from (3, 3) to (3, 5), and (3,
    // 4) is its middle. The hit area shrinks with it, so the former inside of the square no longer
    // counts.
    EXPECT_NE(DarkestNear(DeviceOf(grid, 3, 4), 1), White);
    EXPECT_EQ(WorldPixel(grid, 2.6, 4), White);
    TPoint onSegment = At(3, 4);
    EXPECT_EQ(residuals.HitTest(&onSegment), 1);
    EXPECT_EQ(residuals.HitTest(&inside), 0);
}

TEST_F(Residuals, DialogDisablesAlwaysSquareForLines) {
    // Works without a line or points, since the dialog deals with the two drawing options alone.
    mvleastsquaresresidualsobject residuals;
    mvscripteddialogs script;
    mvstring caption;
    using D = mvleastsquaresresidualsdialog;
    script
        .Act([](HWND dialog) {
            EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, D::AlwaysSquareId)));
            SendMessageW(GetDlgItem(dialog, D::DrawLinesId), BM_CLICK, 0, 0);
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, D::AlwaysSquareId)));
            EXPECT_EQ(IsDlgButtonChecked(dialog, D::AlwaysSquareId), BST_CHECKED);
        })
        .Press(IDOK);
    EXPECT_EQ(residuals.Edit(nullptr, caption), IDOK);
    EXPECT_EQ(residuals.drawSquares, 0);
    EXPECT_EQ(residuals.alwaysSquare, 1) << "kept while disabled";
}

TEST_F(Residuals, RecordsAndTheFirstVersion) {
    mvleastsquaresresidualsobject written;
    // Both options are set to 0 so that a value left out of the record would show up as a
    // difference.
    written.drawSquares = 0;
    written.alwaysSquare = 0;
    mvleastsquaresresidualsobject read(streamableInit);
    ASSERT_EQ(ReadRecord(RecordBytes(written), read), PS_OK);
    EXPECT_EQ(RecordBytes(read), RecordBytes(written));
    EXPECT_EQ(read.alwaysSquare, 0);
    // A version 1 body ends after the sum and the word for drawing squares. Always Square is not
    // in it and takes its default on reading, while the stored 7.5 is kept as the sum although
    // there are no points to support it.
    const std::string first = FramedRecord("mvleastsquaresresidualsobject", 1, [](opstream& os) {
        mvaxisobject base(streamableInit);
        WriteBaseObject<mvaxisobject>(&base, os);
        os.writeDouble(7.5);
        os.writeWord32(0);
    });
    mvleastsquaresresidualsobject old(streamableInit);
    ASSERT_EQ(ReadRecord(first, old), PS_OK);
    EXPECT_EQ(old.GetSumOfSquares(), 7.5);
    EXPECT_EQ(old.drawSquares, 0);
    EXPECT_EQ(old.alwaysSquare, 1) << "a first record reads with Always Square on";
    mvleastsquaresresidualsobject unknown(streamableInit);
    EXPECT_EQ(ReadRecord(FramedRecord("mvleastsquaresresidualsobject", 3, [](opstream&) {}), unknown),
              PS_UNKNOWN_VERSION);
    const std::string bytes = RecordBytes(written);
    for (size_t length = 0; length < bytes.size(); ++length) {
        mvleastsquaresresidualsobject cut(streamableInit);
        EXPECT_NE(ReadRecord(bytes.substr(0, length), cut), PS_OK) << length;
    }
}

} // namespace
