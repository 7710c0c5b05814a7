// The bisection iteration: its steps on y = x^2 - 2, the end of a run
// without a root, stepping back and forward over stored steps, the replay
// when its points move, the start texts, its drawing and its record.
#include "objects2d/calculus/mvbisectionmethoditerationobject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "expressions/mvsolverresults.h"
#include "tests/expressions/mvsolvertesting.h"
#include "tests/objects2d/constructions/mvpointtesting.h"

namespace {

class Bisection : public mvpointtest {
protected:
    void SetUp() override {
        mvpointtest::SetUp();
        iteration.SetAxis(&grid);
        iteration.SetParent(&curve, 0);
    }
    std::u16string LastText() const { return std::u16string(iteration.GetLastStepText().View()); }
    // The rows the iteration window collects, step by step.
    std::u16string Rows(int steps) {
        std::u16string rows;
        for (int i = 0; i < steps; ++i) {
            if (iteration.Step(nullptr) > 0) {
                rows += LastText();
            }
        }
        return rows;
    }

    mvfunctioncurve curve{[](double x) { return x * x - 2; }};
    mvbisectionmethoditerationobject iteration;
};

TEST_F(Bisection, HalvesTowardsTheRootOfXSquaredMinusTwo) {
    iteration.SetStartValues(0, 2);
    EXPECT_EQ(Rows(3), u"0\t2\r\n1\t1\r\n1.5\t0.5");
    EXPECT_EQ(iteration.GetStepCount(), 3);
    EXPECT_EQ(iteration.GetCurrentA(), 1);
    EXPECT_EQ(iteration.GetCurrentB(), 1.5);
    const mvbisectionmethoditerationelement& last = iteration.GetElements().back();
    EXPECT_EQ(last.endA, (TPointF{1.0f, -1.0f}));
    EXPECT_EQ(last.endB, (TPointF{1.5f, 0.25f}));
    // Further steps close in on the square root of two, as far as the
    // solver's root (to the page's four figures) tells the halves apart.
    Rows(20);
    EXPECT_NEAR(iteration.GetCurrentA(), std::sqrt(2.0), 1e-3);
    EXPECT_NEAR(iteration.GetCurrentB(), std::sqrt(2.0), 1e-3);
}

TEST_F(Bisection, AnIntervalWithoutARootEndsTheRunUntilAStepBack) {
    iteration.SetStartValues(2, 3);
    EXPECT_EQ(iteration.Step(nullptr), 1);
    EXPECT_TRUE(iteration.HasEnded());
    EXPECT_EQ(iteration.GetStepCount(), 0);
    EXPECT_TRUE(iteration.GetElements().empty());
    EXPECT_EQ(LastText(), u"No root found");
    EXPECT_EQ(iteration.Step(nullptr), mvbisectionmethoditerationobject::StoppedResult);
    iteration.StepBack(nullptr);
    EXPECT_FALSE(iteration.HasEnded());
    // After steps the row starts a new line.
    iteration.SetStartValues(0, 2);
    Rows(2);
    iteration.SetStartValues(1.5, 2);
    EXPECT_EQ(iteration.Step(nullptr), 1);
    EXPECT_EQ(LastText(), u"\r\nNo root found");
}

TEST_F(Bisection, BackAndForwardShowStoredSteps) {
    iteration.SetStartValues(0, 2);
    Rows(3);
    iteration.StepBack(nullptr);
    iteration.StepBack(nullptr);
    EXPECT_EQ(iteration.GetStepCount(), 1);
    EXPECT_EQ(iteration.GetElements().size(), 3u);
    const int evaluations = curve.evaluations;
    EXPECT_EQ(Rows(1), u"\r\n1\t1"); // the stored second step, shown again
    EXPECT_EQ(curve.evaluations, evaluations);
    EXPECT_EQ(iteration.GetElements().size(), 3u);
    iteration.Reset(nullptr);
    EXPECT_EQ(iteration.GetStepCount(), 0);
    EXPECT_TRUE(iteration.GetElements().empty());
}

TEST_F(Bisection, MovingAPointReplaysTheStepsShown) {
    mvcursor& a = AddPoint(2, 2);
    mvcursor& b = AddPoint(0, -2);
    iteration.SetParent(&a, 1);
    iteration.SetParent(&b, 2);
    iteration.Recalculate();
    // Typed the wrong way round, the ends are exchanged.
    EXPECT_EQ(iteration.GetStartA(), 0);
    EXPECT_EQ(iteration.GetStartB(), 2);
    Rows(5);
    b.MoveTo(dc_.get(), -1, -1, 0);
    iteration.Recalculate();
    EXPECT_EQ(iteration.GetStepCount(), 5);
    EXPECT_EQ(iteration.GetStartA(), -1);
    EXPECT_EQ(iteration.GetElements().front().value, -1);
    EXPECT_EQ(iteration.GetElements().front().width, 3);
    const std::u16string replay(iteration.GetReplayText().View());
    EXPECT_EQ(replay.substr(0, replay.find(u'\r')), u"-1\t3");
    EXPECT_EQ(std::count(replay.begin(), replay.end(), u'\n'), 4);
    // A parent that is not a point is not taken.
    iteration.SetParent(&curve, 1);
    EXPECT_EQ(iteration.GetParent(1), nullptr);
}

// A page being read is not laid out yet: a recalculation then keeps the
// steps instead of replaying them into none.
TEST_F(Bisection, ARecalculationBeforeTheLayoutKeepsTheSteps) {
    iteration.SetStartValues(0, 2);
    Rows(3);
    mvgrid unlaid;
    iteration.SetAxis(&unlaid);
    iteration.Recalculate();
    EXPECT_EQ(iteration.GetStepCount(), 3);
    iteration.SetAxis(&grid);
    iteration.Recalculate();
    EXPECT_EQ(iteration.GetStepCount(), 3);
    EXPECT_EQ(iteration.GetCurrentB(), 1.5);
}

TEST_F(Bisection, StartValuesFromTheTexts) {
    iteration.entries[0] = mvequationstring(mvstring(u"-3/2"));
    iteration.entries[1] = mvequationstring(mvstring(u"2+"));
    for (int i = 0; i < 2; ++i) {
        iteration.entries[i].ToInternalForm();
    }
    iteration.ApplyStartValue();
    EXPECT_EQ(iteration.GetStartA(), -1.5);
    EXPECT_EQ(iteration.GetCurrentA(), -1.5);
    EXPECT_EQ(iteration.GetStartB(), 1); // a text that does not parse keeps the value
}

TEST_F(Bisection, DrawsTheEndThatMovedAndIsHitOnIt) {
    mvaxisobjectdrawoptions options = iteration.GetDrawOptions();
    options.lineColour = RGB(255, 0, 0);
    options.lineThickness = 0.3;
    options.drawingMode = 1;
    iteration.SetDrawOptions(options, 0xFFFF);
    iteration.SetStartValues(0, 2);
    iteration.Step(dc_.get());
    iteration.Step(dc_.get());
    // Both ends of the first step and the new left end at x = 1.
    EXPECT_NE(WorldPixel(grid, 0, -1), White);
    EXPECT_NE(WorldPixel(grid, 2, 1), White);
    EXPECT_NE(WorldPixel(grid, 1, -0.5), White);
    EXPECT_EQ(WorldPixel(grid, 1.5, -0.5), White);
    TPoint on(grid.WorldToPixelX(1), grid.WorldToPixelY(-0.5));
    TPoint off(grid.WorldToPixelX(1.5), grid.WorldToPixelY(-0.5));
    EXPECT_EQ(iteration.HitTest(&on), 1);
    EXPECT_EQ(iteration.HitTest(&off), 0);
    // Drawn by exclusive-or, a step taken back leaves the page.
    iteration.StepBack(dc_.get());
    EXPECT_EQ(WorldPixel(grid, 1, -0.5), White);
    EXPECT_EQ(iteration.HitTest(&on), 0);
}

TEST_F(Bisection, RecordRoundTripsAndRefusesImpossibleCounts) {
    iteration.SetStartValues(0, 2);
    Rows(3);
    iteration.StepBack(nullptr);
    iteration.SetParent(nullptr, 0); // the test curve is not streamable
    const std::string body = RecordBody(iteration);
    mvbisectionmethoditerationobject read{streamableInit};
    ASSERT_EQ(ReadRecordBody(body, 2, read), PS_OK);
    EXPECT_EQ(RecordBody(read), body);
    EXPECT_EQ(read.GetStepCount(), 2);
    EXPECT_EQ(read.GetElements().size(), 3u);
    EXPECT_EQ(read.GetCurrentB(), 1.5);

    // Version 1: the drawn-object part alone in place of the iteration part
    // (its version word, the drawn-object part, the shown count).
    mvbisectionmethoditerationobject empty;
    const size_t axisLength = RecordBody(empty).size() - 4 - 4 - 4 * 8 - 4 - 4;
    const std::string v1 = body.substr(4, axisLength) + body.substr(4 + axisLength + 4);
    mvbisectionmethoditerationobject fromOld{streamableInit};
    ASSERT_EQ(ReadRecordBody(v1, 1, fromOld), PS_OK);
    EXPECT_EQ(fromOld.GetStepCount(), 1);
    EXPECT_EQ(fromOld.GetElements().size(), 3u);
    EXPECT_EQ(ReadRecordBody(body, 3, read), PS_UNKNOWN_VERSION);

    // Without elements the record ends with the shown count, four doubles,
    // the element count and the index.
    std::string corrupt = RecordBody(empty);
    PutWord(corrupt, corrupt.size() - 44, 5);
    mvbisectionmethoditerationobject bad{streamableInit};
    EXPECT_EQ(ReadRecordBody(corrupt, 2, bad), MV_BAD_SOLVER_RECORD);
    corrupt = RecordBody(empty);
    PutWord(corrupt, corrupt.size() - 8, 0x7FFFFFFF);
    EXPECT_LT(ReadRecordBody(corrupt, 2, bad), 0);
    EXPECT_TRUE(bad.GetElements().empty());
}

} // namespace
