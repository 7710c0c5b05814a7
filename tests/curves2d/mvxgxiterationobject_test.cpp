// The x=g(x) iteration between a curve and the line y = x: convergence,
// "Divergent" and "Overflow", steps taken back and shown again, the
// results text, the replay from a start point, and the record.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/mvtypeids.h"
#include "curves2d/mvxgxiterationobject.h"
#include "expressions/mvconstantlist.h"
#include "tests/curves2d/mvcurvetesting.h"
#include "tests/curves2d/mvrecordtesting.h"

namespace {

// A point of the page whose x the test sets.
class testpoint : public mvaxisobject {
public:
    int GetTypeId() const override { return TYPE_FREE_POINT; }
    int GetPosition(double* x, double* y) override {
        *x = xAt;
        *y = 0;
        return 0;
    }
    // Changing this notifies nobody; the iteration picks up the new x when the test calls
    // Recalculate.
    double xAt = 0;
};

// An iteration whose shown count the test can set.
class countediteration : public mvxgxiterationobject {
public:
    // Can put the count above the number of stored steps, a state the record test needs.
    void SetShownCount(int32_t count) { shownCount_ = count; }
};

// Holds what each iteration needs: a grid, the line y = x as parent 0 and the curve under test as
// parent 1. The fixture owns both parents, so they outlive an iteration held in a test body.
class XgxIteration : public ::testing::Test {
protected:
    void SetUp() override {
        grid_ = MakeCurveGrid(-6, 6, -4, 4);
        // Set before any curve is attached: the cosine's fixed point 0.7391 holds for radians.
        grid_->angleUnit = mvgrid::RADIANS;
        line_ = Curve(u"y=x");
    }
    // The branch of the formula in the page's angle unit, over a wide range.
    std::unique_ptr<mvyfxexpression> Curve(const char16_t* text) {
        // Far wider than the window, so that the growing values of the slope-two line, such as
        // 16383, still lie within start..finish.
        auto curve = MakeYfx(text, grid_.get(), ManualRange(-1e6, 1e6, 1), false);
        curve->AttachToEquation(grid_.get(), &noConstants_, curve->GetTrigCode(), curve->GetCurveKind());
        curve->PrepareEvaluator();
        return curve;
    }
    template <class Iteration = mvxgxiterationobject>
    std::unique_ptr<Iteration> Iterate(const char16_t* curve, double start) {
        // Replaces the curve of an earlier call, so a test keeps one iteration at a time.
        curve_ = Curve(curve);
        auto iteration = std::make_unique<Iteration>();
        iteration->SetParent(line_.get(), 0);
        iteration->SetParent(curve_.get(), 1);
        iteration->SetAxis(grid_.get());
        iteration->SetStartValue(start);
        return iteration;
    }

    // Members are destroyed in reverse order, so both curves go before the constants and the grid
    // they were attached to.
    std::unique_ptr<mvgrid> grid_;
    mvconstantlist noConstants_;
    std::unique_ptr<mvyfxexpression> line_;
    std::unique_ptr<mvyfxexpression> curve_;
};

TEST_F(XgxIteration, TheCosineConvergesToItsFixedPoint) {
    auto iteration = Iterate(u"y=COS(x)", 1);
    mvstring results;
    for (int i = 0; i < 40; ++i) {
        ASSERT_EQ(iteration->Step(nullptr), 1);
        results += iteration->GetLastStepText();
    }
    EXPECT_NEAR(iteration->GetCurrentValue(), 0.7390851332, 1e-6);
    EXPECT_EQ(iteration->GetStepCount(), 40);
    EXPECT_LT(iteration->GetElements().back().change, iteration->GetElements().front().change);
    // The first step's text has no leading line break, so the first break found is the one that
    // opens the second step. Only its position is checked, not the digits before it.
    EXPECT_EQ(results.Find(mvstring(u"\r\n"), 0), static_cast<int>(mvstring(u"0.5403\t0.4597").GetLength()))
        << results.ToUtf8();
    // The first step goes from a = (1, 1) on the line to b = (1, cos 1) on the curve, then across
    // to c, whose x is the next value, cos 1 = 0.5403.
    const mvxgxiterationelement& first = iteration->GetElements().front();
    EXPECT_FLOAT_EQ(first.a.x, 1);
    EXPECT_FLOAT_EQ(first.a.y, 1);
    EXPECT_FLOAT_EQ(first.b.y, static_cast<float>(std::cos(1.0)));
    EXPECT_FLOAT_EQ(first.c.x, static_cast<float>(std::cos(1.0)));
}

TEST_F(XgxIteration, ALineOfSlopeTwoDivergesAfterThirteenSteps) {
    auto iteration = Iterate(u"y=2*x+1", 1);
    int steps = 0;
    // From 1 the values are 3, 7, 15 and so on, 2^(n+1) - 1 after n steps: 16383 after the
    // thirteenth. The fourteenth call diverges and ends the loop uncounted; the limit of 100 stops
    // a loop that never diverges.
    while (iteration->Step(nullptr) == 1 && !iteration->IsDivergent() && steps < 100) {
        ++steps;
    }
    EXPECT_EQ(steps, 13);
    EXPECT_TRUE(iteration->IsDivergent());
    EXPECT_EQ(iteration->GetLastStepText(), u"\r\nDivergent");
    EXPECT_EQ(iteration->Step(nullptr), -1);
    iteration->StepBack(nullptr);
    EXPECT_FALSE(iteration->IsDivergent());
    EXPECT_EQ(iteration->GetStepCount(), 13);
    iteration->Step(nullptr);
    EXPECT_TRUE(iteration->IsDivergent()) << "it stops again at once";
}

TEST_F(XgxIteration, LeavingTheDomainIsAnOverflow) {
    auto iteration = Iterate(u"y=LN(x)", 0.5);
    iteration->Step(nullptr);
    EXPECT_FALSE(iteration->IsOverflow());
    // The first step gave ln 0.5 = -0.693, which has no logarithm.
    iteration->Step(nullptr);
    EXPECT_TRUE(iteration->IsOverflow());
    EXPECT_EQ(iteration->GetLastStepText(), u"\r\nOverflow");
}

TEST_F(XgxIteration, AStepTakenBackIsShownAgainWithoutEvaluating) {
    auto iteration = Iterate(u"y=COS(x)", 1);
    for (int i = 0; i < 3; ++i) {
        iteration->Step(nullptr);
    }
    const double third = iteration->GetCurrentValue();
    iteration->StepBack(nullptr);
    iteration->StepBack(nullptr);
    EXPECT_EQ(iteration->GetStepCount(), 1);
    iteration->Step(nullptr);
    EXPECT_EQ(iteration->GetStepCount(), 2);
    EXPECT_EQ(iteration->GetElements().size(), 3u);
    // The values run 0.5403, 0.8576, 0.6543. The count is back at 2 and the text shows 0.8576, yet
    // the current value is still the third, the last one evaluated.
    EXPECT_EQ(iteration->GetCurrentValue(), third) << "nothing was evaluated";
    EXPECT_EQ(iteration->GetLastStepText().Find(mvstring(u"\r\n0.8576"), 0), 0);
}

TEST_F(XgxIteration, MovingTheStartPointReplaysTheSameNumberOfSteps) {
    auto iteration = Iterate(u"y=COS(x)", 1);
    testpoint point;
    point.xAt = 1;
    iteration->SetParent(&point, 2);
    EXPECT_EQ(iteration->GetParent(2), &point);
    for (int i = 0; i < 4; ++i) {
        iteration->Step(nullptr);
    }
    point.xAt = 0;
    iteration->Recalculate();
    EXPECT_EQ(iteration->GetStartValue(), 0);
    EXPECT_EQ(iteration->GetStepCount(), 4);
    EXPECT_FLOAT_EQ(iteration->GetElements().front().b.y, 1) << "cos 0";
    // From 0 the first step gives cos 0 = 1, a change of 1.
    EXPECT_EQ(iteration->GetReplayText().Find(mvstring(u"1\t1\r\n"), 0), 0);
    // A refused parent empties the slot rather than leaving the old point in it.
    iteration->SetParent(curve_.get(), 2);
    EXPECT_EQ(iteration->GetParent(2), nullptr) << "only a point starts the iteration";
}

TEST_F(XgxIteration, TheRecordKeepsTheStepsAndHoldsTheCountToThem) {
    auto iteration = Iterate<countediteration>(u"y=COS(x)", 1);
    iteration->Step(nullptr);
    iteration->Step(nullptr);
    // Two steps are stored, so reading must bring the count of 5 down to 2.
    iteration->SetShownCount(5);
    // Parents read back would hold the object read as their dependant.
    iteration->SetParent(nullptr, 0);
    iteration->SetParent(nullptr, 1);
    const std::string bytes = Record<mvxgxiterationobject>(*iteration);
    mvxgxiterationobject read(streamableInit);
    ASSERT_EQ(ReadRecord(bytes, 1, read), PS_OK);
    EXPECT_EQ(read.GetStepCount(), 2);
    ASSERT_EQ(read.GetElements().size(), 2u);
    EXPECT_EQ(read.GetElements()[1].value, iteration->GetElements()[1].value);
    EXPECT_EQ(read.GetElements()[1].b.y, iteration->GetElements()[1].b.y);
    EXPECT_EQ(read.GetStartValue(), 1);
    EXPECT_EQ(ReadRecord(bytes, 2, read), PS_UNKNOWN_VERSION);
    // Every sixth length short of the whole record must fail to read, the empty record included.
    for (size_t length = 0; length < bytes.size(); length += 6) {
        mvxgxiterationobject cut(streamableInit);
        EXPECT_NE(ReadRecord(bytes.substr(0, length), 1, cut), PS_OK) << length;
    }
}

} // namespace
