// The line y=mx+c: its registrations, m and c taken from the constants,
// the line drawn only for its own text and cut to the window (a horizontal
// line beside the window included), hits five pixels above or below it,
// dragging that changes m and c at once and the constants at button up,
// and progressive plotting column by column.
#include <gtest/gtest.h>

#include <memory>

#include "curves2d/mvyequalsmxpluscexpression.h"
#include "expressions/mvbranchregistration.h"
#include "expressions/mvconstant.h"
#include "expressions/mvequation.h"
#include "platform/win/winmessages.h"
#include "tests/curves2d/mvcurvedrawtesting.h"
#include "tests/curves2d/mvrecordtesting.h"

namespace {

class StraightLine : public mvcurvedrawtest {
protected:
    void SetUp() override {
        mvcurvedrawtest::SetUp();
        // The list holds the constants; it keeps its own references.
        constants_.GetInstance()->Append(new mvconstant(u'm'));
        constants_.GetInstance()->Append(new mvconstant(u'c'));
        SetConstants(2, 1);
    }
    void SetConstants(double m, double c) {
        constants_.Find(mvstring(u"m"))->value = m;
        constants_.Find(mvstring(u"c"))->value = c;
    }
    std::unique_ptr<mvyequalsmxpluscexpression> Line(const char16_t* text, int plotMode) {
        auto line = std::make_unique<mvyequalsmxpluscexpression>(nullptr, mvstring(text));
        line->AttachToEquation(grid_.get(), &constants_, 0, 0);
        Ready(*line, plotMode);
        return line;
    }
    TPoint Logical(double x, double y) const {
        return TPoint(grid_->WorldToPixelX(x), grid_->WorldToPixelY(y));
    }
    int Mouse(mvyequalsmxpluscexpression& line, UINT message, double x, double y) {
        TPoint point = Logical(x, y);
        return line.HandleMouse(nullptr, dc_.get(), message, 0, &point);
    }

    mvconstantlist constants_;
};

TEST_F(StraightLine, IsTheBranchOfCode7AndTakesMAndCFromTheConstants) {
    mvequation equation(mvequation::TYPE_STRAIGHT_LINE);
    std::unique_ptr<mvexpression> branch(
        mvbranchregistration::CreateBranch(mvequation::TYPE_STRAIGHT_LINE, &equation, mvstring(u"y=mx+c")));
    ASSERT_NE(dynamic_cast<mvyequalsmxpluscexpression*>(branch.get()), nullptr);
    std::unique_ptr<mvaxisobject> made(mvaxisobject::CreateObjectOfType(107));
    EXPECT_NE(dynamic_cast<mvyequalsmxpluscexpression*>(made.get()), nullptr);

    auto line = Line(u"y=mx+c", 0);
    EXPECT_EQ(line->m, 2.0);
    EXPECT_EQ(line->c, 1.0);
    double y = 0;
    EXPECT_EQ(line->EvaluateY(&y, 3), 0);
    EXPECT_EQ(y, 7.0);
}

class StraightLineModes : public StraightLine, public ::testing::WithParamInterface<int> {};

// On -6..6 x -4..4 the line y = 2x + 1 runs from (-2.5, -4) to (1.5, 4).
TEST_P(StraightLineModes, TheLineIsCutToTheWindowsYRange) {
    auto line = Line(u"y=mx+c", GetParam());
    DrawAll(*line);
    EXPECT_EQ(line->GetPlotState(), PLOT_COMPLETE);
    EXPECT_TRUE(CurveAround(-2.4, -3.8));
    EXPECT_TRUE(CurveAround(0, 1));
    EXPECT_TRUE(CurveAround(1.4, 3.8));
    EXPECT_FALSE(CurveAround(2, 1));
    EXPECT_FALSE(CurveAround(-2, 1));
}

INSTANTIATE_TEST_SUITE_P(Modes, StraightLineModes, ::testing::Values(0, 1, 2));

TEST_F(StraightLine, OnlyTheTextYEqualsMxPlusCIsDrawn) {
    for (const char16_t* text : {u"y=mx+c+0", u"y=2x+1", u"y=cx+m"}) {
        auto line = Line(text, 0);
        DrawAll(*line);
        EXPECT_FALSE(CurveAround(0, 1)) << mvstring(text).ToUtf8();
    }
}

// A horizontal line has no end inside a y range it misses: nothing is drawn
// (rather than ends at x = (ymax - c) / 0); inside the range it is drawn.
TEST_F(StraightLine, AHorizontalLineBesideTheWindowDrawsNothing) {
    for (const double c : {5.0, -7.0}) {
        SetConstants(0, c);
        auto line = Line(u"y=mx+c", 0);
        DrawAll(*line);
        for (const double x : {-5.0, 0.0, 5.0}) {
            EXPECT_FALSE(CurveAround(x, 4)) << c;
            EXPECT_FALSE(CurveAround(x, -4)) << c;
        }
    }
    SetConstants(0, 2);
    auto line = Line(u"y=mx+c", 0);
    DrawAll(*line);
    EXPECT_TRUE(CurveAround(-5, 2));
    EXPECT_TRUE(CurveAround(5, 2));
}

TEST_F(StraightLine, HitsReachFivePixelsAboveOrBelowTheLine) {
    auto line = Line(u"y=mx+c", 0);
    const double pixel = grid_->GetYPixelExact();
    for (const auto& [offset, hit] : {std::pair{0.0, 1}, {4.9, 1}, {-4.9, 1}, {5.5, 0}, {-5.5, 0}}) {
        TPoint point = Logical(0.5, 2);
        point.y += static_cast<int>(offset * pixel);
        EXPECT_EQ(line->HitTest(&point), hit) << offset;
    }
}

// Moving one unit right adds 0.1 to m, one unit up 0.1 to c; the constants
// take the new values only when the button is released. (The mouse moves by
// logical units, a small part of a world unit: hence the tolerance.)
TEST_F(StraightLine, DraggingChangesMAndCAndTheConstantsAtButtonUp) {
    const double Unit = 1e-3;
    auto line = Line(u"y=mx+c", 0);
    DrawAll(*line);
    EXPECT_EQ(Mouse(*line, WM_LBUTTONDOWN, 0, 1), 0);
    EXPECT_EQ(line->dragging, 1);
    Mouse(*line, WM_MOUSEMOVE, 1, 3);
    EXPECT_NEAR(line->m, 2.1, Unit);
    EXPECT_NEAR(line->c, 1.2, Unit);
    EXPECT_EQ(application_.status, u"m = 2.1, c = 1.2");
    EXPECT_EQ(constants_.Find(mvstring(u"m"))->value, 2.0);
    EXPECT_EQ(constants_.Find(mvstring(u"c"))->value, 1.0);
    // The line was moved by exclusive-or: the old one is gone, the new one drawn.
    EXPECT_FALSE(CurveAround(0, 1));
    EXPECT_TRUE(CurveAround(0, 1.2));

    Mouse(*line, WM_LBUTTONUP, 1, 3);
    EXPECT_EQ(line->dragging, 0);
    EXPECT_NEAR(constants_.Find(mvstring(u"m"))->value, 2.1, Unit);
    EXPECT_NEAR(constants_.Find(mvstring(u"c"))->value, 1.2, Unit);
    // Without a drag, moves change nothing.
    Mouse(*line, WM_MOUSEMOVE, 3, 3);
    EXPECT_NEAR(line->m, 2.1, Unit);
}

// (Direct plotting, whose head marker is drawn by exclusive-or.)
TEST_F(StraightLine, SlowPlottingDrawsAChunkOfColumnsPerStep) {
    SetConstants(0.5, 0);
    auto line = Line(u"y=mx+c", 1);
    line->SetChunkSize(10);
    line->SetPlotState(PLOT_START);
    line->Draw(dc_.get(), 0, 1);
    EXPECT_EQ(line->GetPlotState(), PLOT_PLOTTING);
    EXPECT_TRUE(CurveAround(-5.9, -2.95));
    EXPECT_FALSE(CurveAround(0, 0));
    const int ticks = TicksToComplete(*line);
    EXPECT_GT(ticks, 10);
    EXPECT_TRUE(CurveAround(0, 0));
    EXPECT_TRUE(CurveAround(5.8, 2.9));
    EXPECT_FALSE(application_.status.IsEmpty());
}

// m and c are not stored: they come from the constants.
TEST(StraightLineRecord, StoresOnlyTheBranchPart) {
    EXPECT_TRUE(StoresOnlyTheBranchPart<mvyequalsmxpluscexpression>(u"y=mx+c"));
}

} // namespace
