// Parametric branches: the factory, the pair split at the list separator
// (either equation first), fixed ranges sampled evenly, open ranges walked
// both ways from a start found in the window, the status of a search that
// finds none, drawing and tracing (an open range that never leaves the
// window stops), points on the curve, the MathML table, the record, and
// the solver's crossing of a parametric curve with a curve.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "curves2d/mvcurves2dresults.h"
#include "curves2d/mvparametricexpression.h"
#include "expressions/mvbranchregistration.h"
#include "expressions/mvconstant.h"
#include "expressions/mvequation.h"
#include "expressions/mvequationsolver.h"
#include "expressions/mvexpressionresults.h"
#include "objects2d/constructions/mvgridsnap.h"
#include "platform/win/locale.h"
#include "tests/curves2d/mvcurvedrawtesting.h"
#include "tests/curves2d/mvrecordtesting.h"

namespace {

constexpr double TwoPi = 6.283185308;
constexpr double OneDegree = 0.017453292522222223;

// A branch of the pair (internal form, "," between) on the grid, with the
// trigonometric code and the automatic options of the page.
std::unique_ptr<mvparametricexpression> MakeParametric(const char16_t* text, mvgrid* grid, int32_t trigCode) {
    static mvconstantlist none;
    auto branch = std::make_unique<mvparametricexpression>(nullptr, mvstring(text));
    branch->AttachToEquation(grid, &none, trigCode, mvaxisobject::CURVE_PARAMETRIC);
    branch->options.SetPage(grid, trigCode);
    branch->PrepareEvaluator();
    return branch;
}

class ParametricBranch : public ::testing::Test {
protected:
    const mvscopedlocale english_{0x0409};
};

TEST_F(ParametricBranch, IsTheBranchOfParametricEquations) {
    mvequation equation(mvequation::TYPE_PARAMETRIC);
    mvexpression* branch = mvbranchregistration::CreateBranch(50, &equation, mvstring(u"x=t,y=t"));
    ASSERT_NE(dynamic_cast<mvparametricexpression*>(branch), nullptr);
    EXPECT_EQ(branch->GetTypeId(), 150);
    delete branch;
    mvaxisobject* made = mvaxisobject::CreateObjectOfType(150);
    EXPECT_NE(dynamic_cast<mvparametricexpression*>(made), nullptr);
    delete made;
}

TEST_F(ParametricBranch, ThePairSplitsWithEitherEquationFirst) {
    const auto grid = MakeCurveGrid(-4, 4, -4, 4);
    const auto xFirst = MakeParametric(u"x=2*t,y=t^2", grid.get(), 0);
    EXPECT_EQ(xFirst->GetXText(), u"x=2*t");
    EXPECT_EQ(xFirst->GetYText(), u"y=t^2");
    const auto yFirst = MakeParametric(u"y=t^2,x=2*t", grid.get(), 0);
    EXPECT_EQ(yFirst->GetXText(), u"x=2*t");
    EXPECT_EQ(yFirst->GetYText(), u"y=t^2");
    ASSERT_EQ(yFirst->PrepareEvaluator(), 1);
    double x = 0;
    double y = 0;
    ASSERT_EQ(yFirst->EvaluateXAt(&x, 3), 0);
    ASSERT_EQ(yFirst->EvaluateYAt(&y, 3), 0);
    EXPECT_EQ(x, 6.0);
    EXPECT_EQ(y, 9.0);
    // A pair beginning with neither letter keeps the texts it had.
    yFirst->SetText(mvstring(u"t=1,y=2"));
    yFirst->AttachToEquation(grid.get(), yFirst->constants, 0, mvaxisobject::CURVE_PARAMETRIC);
    EXPECT_EQ(yFirst->GetXText(), u"x=2*t");
    EXPECT_EQ(MakeParametric(u"x=(t,y=t", grid.get(), 0)->PrepareEvaluator(),
              mvexpressionresults::ParseUnbalancedBracket);
    EXPECT_EQ(MakeParametric(u"x=t,y=q*t", grid.get(), 0)->PrepareEvaluator(),
              mvexpressionresults::ParseUnknownName);
}

TEST_F(ParametricBranch, ATrigonometricPairSamplesAFullTurnInOneDegreeSteps) {
    const auto grid = MakeCurveGrid(-4, 4, -4, 4);
    grid->angleUnit = mvgrid::RADIANS;
    const auto circle = MakeParametric(u"x=COS(t),y=SIN(t)", grid.get(), mvequation::TRIG_DIRECT);
    circle->Plot();
    ASSERT_EQ(circle->pointCount, 361);
    for (int i = 0; i < circle->pointCount; ++i) {
        EXPECT_NEAR(circle->samples[i].t, std::min(i * OneDegree, TwoPi), 1e-12) << i;
        EXPECT_NEAR(std::hypot(circle->samples[i].first, circle->samples[i].second), 1, 1e-12);
    }
    EXPECT_NEAR(circle->samples.back().t, TwoPi, 1e-12);
    grid->angleUnit = mvgrid::DEGREES;
    const auto degrees = MakeParametric(u"x=COS(t),y=SIN(t)", grid.get(), mvequation::TRIG_DIRECT);
    degrees->Plot();
    ASSERT_EQ(degrees->pointCount, 361);
    EXPECT_NEAR(degrees->samples.back().t, 360.0, 1e-9);
    EXPECT_NEAR(degrees->samples[90].first, 0, 1e-9);
}

TEST_F(ParametricBranch, AnOpenRangeWalksBothWaysUntilTheCurveLeavesTheWindow) {
    const auto grid = MakeCurveGrid(-5, 5, -5, 5);
    const auto parabola = MakeParametric(u"x=t,y=t^2", grid.get(), mvequation::TRIG_NONE);
    ASSERT_TRUE(parabola->IsOpenRange());
    parabola->Plot();
    // y = t² leaves the window when t passes √5 ≈ 2.24: 2.3 still joins
    // the curve to the edge, 2.4 lies off it between two points off it and
    // ends the walk, and the range ends a step beyond.
    EXPECT_NEAR(parabola->GetParameterFinish(), 2.5, 1e-9);
    EXPECT_NEAR(parabola->GetParameterStart(), -2.5, 1e-9);
    ASSERT_GT(parabola->pointCount, 40);
    EXPECT_EQ(parabola->samples[0].t, 0.0);
    bool backward = false;
    for (const mvvalidatedparametricvalues& sample : parabola->samples) {
        backward = backward || sample.t < 0;
        if (sample.IsValid() && !mvsampledcurve::IsOffWindow(sample)) {
            EXPECT_NEAR(sample.second, sample.t * sample.t, 1e-9);
        }
    }
    EXPECT_TRUE(backward);
}

TEST_F(ParametricBranch, AStartIsSearchedOnWholeNumbersAndItsAbsenceShown) {
    mvcurvetestapplication application;
    const auto grid = MakeCurveGrid(10.5, 20, -5, 5);
    const auto line = MakeParametric(u"x=t,y=0", grid.get(), mvequation::TRIG_NONE);
    line->Plot();
    ASSERT_GT(line->pointCount, 0);
    EXPECT_EQ(line->samples[0].t, 11.0);
    EXPECT_TRUE(line->startFound);

    const auto nowhere = MakeParametric(u"x=t+1000,y=0", grid.get(), mvequation::TRIG_NONE);
    nowhere->Plot();
    EXPECT_FALSE(nowhere->startFound);
    EXPECT_EQ(application.status, u"No start value found on screen");
    // Every sample lies off the window: nothing is drawn of it.
    for (const mvvalidatedparametricvalues& sample : nowhere->samples) {
        EXPECT_FALSE(mvsampledcurve::IsDrawable(sample) && sample.first <= 20);
    }
    nowhere->SetText(mvstring(u"x=t,y=0"));
    nowhere->AttachToEquation(grid.get(), nowhere->constants, 0, mvaxisobject::CURVE_PARAMETRIC);
    nowhere->PrepareEvaluator();
    nowhere->Plot();
    EXPECT_TRUE(nowhere->startFound);
    EXPECT_EQ(application.status, u"");
}

TEST_F(ParametricBranch, AManualRangeSamplesEvenlyUpToItsFinish) {
    const auto grid = MakeCurveGrid(-5, 5, -5, 5);
    const auto line = MakeParametric(u"x=t,y=t", grid.get(), mvequation::TRIG_NONE);
    line->options.rangeMode = mvparametricequationstartupoptions::RANGE_MANUAL;
    line->options.start = -3;
    line->options.finish = -1;
    line->options.step = 0.5;
    line->Plot();
    ASSERT_EQ(line->pointCount, 5);
    EXPECT_EQ(line->samples.back().t, -1.0);
    EXPECT_EQ(line->GetParameterFinish(), -1.0);
}

TEST_F(ParametricBranch, PointsOnTheCurveAndItsGradient) {
    const auto grid = MakeCurveGrid(-5, 5, -5, 5);
    const auto parabola = MakeParametric(u"x=t,y=t^2", grid.get(), mvequation::TRIG_NONE);
    parabola->Plot();
    double m = 0;
    ASSERT_EQ(parabola->EvaluateGradient(&m, 1), 0);
    EXPECT_NEAR(m, 2, 1e-6);
    mvgridsnap snap;
    snap.thetaStep = 0.25;
    double x = 1.1;
    double y = 1.5;
    double t = 0;
    ASSERT_EQ(parabola->GetPointParameter(&snap, &x, &y, &t, 1), 0);
    EXPECT_EQ(snap.mode, mvgridsnap::SNAP_THETA);
    EXPECT_EQ(t, 1.25);
    EXPECT_EQ(x, 1.25);
    t = 5000;
    ASSERT_EQ(parabola->GetPointParameter(&snap, &x, &y, &t, 2), 0);
    EXPECT_NEAR(t, 1000, 1e-9) << "held 10000 steps from the walk's start";
    EXPECT_EQ(parabola->GetPointParameter(nullptr, &x, &y, &t, 2), mvcurves2dresults::NoSnap);
    EXPECT_EQ(parabola->GetPointParameter(&snap, &x, &y, &t, 0), mvcurves2dresults::NoSnap);
    x = 10;
    EXPECT_EQ(parabola->EvaluateXAt(&x, 1e300), mvexpressionresults::EvaluateInfinite);
}

TEST_F(ParametricBranch, TheMathMLIsATwoRowTableEvenWhenAHalfDoesNotParse) {
    const auto grid = MakeCurveGrid(-5, 5, -5, 5);
    const auto pair = MakeParametric(u"x=t,y=t^2", grid.get(), 0);
    pair->SetDescription(mvstring(u"x=t, y=t²"));
    const std::u16string table(pair->GetDetailsText(mvexpression::DETAILS_MATHML).View());
    EXPECT_EQ(table.rfind(u"<mtable linebreak='true' columnalign='left'>\n<mtr>\n<mtd>\n", 0), 0u);
    EXPECT_NE(table.find(u"</mtd>\n</mtr>\n<mtr>\n<mtd>\n"), std::u16string::npos);
    EXPECT_NE(table.find(u"<mi>t</mi>"), std::u16string::npos);
    EXPECT_EQ(table.substr(table.size() - 24), u"</mtd>\n</mtr>\n</mtable>\n");
    pair->SetDescription(mvstring(u"x=t, y=(t"));
    const std::u16string half(pair->GetDetailsText(mvexpression::DETAILS_MATHML).View());
    EXPECT_NE(half.find(u"<mi>x</mi>"), std::u16string::npos);
    EXPECT_NE(half.find(u"</mtd>\n</mtr>\n<mtr>\n<mtd>\n</mtd>"), std::u16string::npos)
        << "the second row empty";
}

TEST_F(ParametricBranch, TheRecordKeepsBothTexts) {
    mvparametricexpression written(nullptr, mvstring(u"y=t^2,x=t"));
    written.xText = mvstring(u"x=t");
    written.yText = mvstring(u"y=t^2");
    written.phase = mvparametricexpression::PHASE_DONE;
    const std::string bytes = Record(written);
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x02\x00\x00\x00", 4));
    mvparametricexpression read(streamableInit);
    read.phase = mvparametricexpression::PHASE_BACKWARD;
    ASSERT_EQ(ReadRecord(bytes, 1, read), PS_OK);
    EXPECT_EQ(read.GetText(), u"y=t^2,x=t");
    EXPECT_EQ(read.GetXText(), u"x=t");
    EXPECT_EQ(read.GetYText(), u"y=t^2");
    EXPECT_EQ(read.phase, mvparametricexpression::PHASE_FORWARD);
    EXPECT_EQ(ReadRecord(bytes, 2, read), PS_UNKNOWN_VERSION);
    EXPECT_LT(ReadRecord(bytes.substr(0, bytes.size() - 2), 1, read), 0);

    mvvalidatedparametricvalues sample;
    sample.first = 1;
    sample.firstCode = 1;
    sample.t = -0.5;
    mvvalidatedparametricvalues again(streamableInit);
    ASSERT_EQ(ReadRecord(Record(sample), 1, again), PS_OK);
    EXPECT_EQ(again.first, 1.0);
    EXPECT_EQ(again.firstCode, 1);
    EXPECT_EQ(again.t, -0.5);
}

// x = t, y = t² meets y = 2 where t = ±√2.
TEST_F(ParametricBranch, TheSolverFindsWhereTheCurveMeetsALine) {
    const auto grid = MakeCurveGrid(-5, 5, -5, 5);
    const auto parabola = MakeParametric(u"x=t,y=t^2", grid.get(), mvequation::TRIG_NONE);
    parabola->Plot();
    mvequation line(mvequation::TYPE_Y_OF_X);
    line.SetAxis(grid.get());
    mvexpression* level = line.CreateBranch(0, mvstring(u"y=2"), mvstring());
    ASSERT_NE(level, nullptr);
    mvequationsolver solver(mvequationsolver::MODE_PARAMETRIC);
    solver.SetPixelStep(0.01);
    // Either order: the parametric curve is taken first.
    solver.SetCurves(grid.get(), level, parabola.get());
    std::vector<double> found;
    double t = parabola->GetParameterStart() - 0.02;
    while (solver.FindSolution(t + 0.01) == 1 && solver.GetXResult() > t) {
        t = solver.GetXResult();
        found.push_back(t);
        EXPECT_NEAR(solver.GetYResult(), 0, 1e-3);
    }
    ASSERT_EQ(found.size(), 2u);
    EXPECT_NEAR(found[0], -std::sqrt(2.0), 1e-4);
    EXPECT_NEAR(found[1], std::sqrt(2.0), 1e-4);
    // Without a line or curve to meet there is nothing to find.
    solver.SetCurves(grid.get(), parabola.get(), nullptr);
    EXPECT_EQ(solver.FindSolution(0), 0);
}

// A constant named t in the other curve stays a constant: y = t with t = 2
// meets the parabola where the parameter is ±√2, not where t² = t.
TEST_F(ParametricBranch, TheOtherCurvesConstantTIsNotTheParameter) {
    const auto grid = MakeCurveGrid(-5, 5, -5, 5);
    const auto parabola = MakeParametric(u"x=t,y=t^2", grid.get(), mvequation::TRIG_NONE);
    parabola->Plot();
    mvequation line(mvequation::TYPE_Y_OF_X);
    line.SetAxis(grid.get());
    line.GetConstantList().GetInstance()->Append(new mvconstant(u't'));
    line.GetConstantList().Find(mvstring(u"t"))->value = 2;
    mvexpression* level = line.CreateBranch(0, mvstring(u"y=t"), mvstring());
    ASSERT_NE(level, nullptr);
    mvequationsolver solver(mvequationsolver::MODE_PARAMETRIC);
    solver.SetPixelStep(0.01);
    solver.SetCurves(grid.get(), parabola.get(), level);
    ASSERT_EQ(solver.FindSolution(0.5), 1);
    EXPECT_NEAR(solver.GetXResult(), std::sqrt(2.0), 1e-4);
}

// Drawing and tracing.

class ParametricDrawing : public mvcurvedrawtest, public ::testing::WithParamInterface<int> {
protected:
    const mvscopedlocale english_{0x0409};
};

TEST_P(ParametricDrawing, TheCurveIsDrawnWhereItsPointsLie) {
    grid_->angleUnit = mvgrid::RADIANS;
    auto circle = MakeParametric(u"x=2*COS(t),y=2*SIN(t)", grid_.get(), mvequation::TRIG_DIRECT);
    Ready(*circle, GetParam());
    DrawAll(*circle);
    EXPECT_EQ(circle->GetPlotState(), PLOT_COMPLETE);
    for (double angle = 0; angle < 6.2; angle += 0.4) {
        EXPECT_TRUE(CurveAround(2 * std::cos(angle), 2 * std::sin(angle))) << angle;
    }
    EXPECT_FALSE(CurveAround(0, 0));
    TPoint on(grid_->WorldToPixelX(2), grid_->WorldToPixelY(0));
    TPoint off(grid_->WorldToPixelX(1), grid_->WorldToPixelY(0));
    EXPECT_EQ(circle->HitTest(&on), 1);
    EXPECT_EQ(circle->HitTest(&off), 0);

    Fill(White);
    auto parabola = MakeParametric(u"x=t,y=t^2", grid_.get(), mvequation::TRIG_NONE);
    Ready(*parabola, GetParam());
    DrawAll(*parabola);
    EXPECT_EQ(parabola->GetPlotState(), PLOT_COMPLETE);
    EXPECT_TRUE(CurveAround(1.5, 2.25));
    EXPECT_TRUE(CurveAround(-1.5, 2.25));
    EXPECT_FALSE(CurveAround(0, 2));
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ParametricDrawing, ::testing::Values(0, 1, 2), [](const ::testing::TestParamInfo<int>& info) {
        return std::string(info.param == 0 ? "Plain" : info.param == 1 ? "Direct" : "Smooth");
    });

TEST_F(ParametricDrawing, SlowPlottingShowsTAndThePoint) {
    auto parabola = MakeParametric(u"x=t,y=t^2", grid_.get(), mvequation::TRIG_NONE);
    Ready(*parabola, 0);
    parabola->SetChunkSize(5);
    parabola->SetPlotState(PLOT_START);
    parabola->Draw(dc_.get(), 0, 1);
    EXPECT_EQ(application_.status, u"t = 0.5, x = 0.5, y = 0.25");
    TicksToComplete(*parabola);
    EXPECT_TRUE(CurveAround(-1, 1));
}

// Traced from the formulas, an open range runs forwards from 0 until the
// curve leaves the window, then backwards, and records where it left.
TEST_F(ParametricDrawing, TracingAnOpenRangeGoesBothWaysAndStopsWhereTheCurveLeaves) {
    auto parabola = MakeParametric(u"x=t,y=t^2", grid_.get(), mvequation::TRIG_NONE);
    Ready(*parabola, 1);
    parabola->SetChunkSize(4);
    parabola->SetPlotState(PLOT_START);
    const int ticks = TicksToComplete(*parabola);
    EXPECT_LT(ticks, 30);
    EXPECT_EQ(parabola->phase, mvparametricexpression::PHASE_DONE);
    // t = 2 lies on the window's top edge, t = 2.1 joins it to the point
    // above, and t = 2.2 is the first step beyond: where the curve left.
    EXPECT_NEAR(parabola->options.finish, 2.2, 1e-9);
    EXPECT_NEAR(parabola->options.start, -2.2, 1e-9);
    EXPECT_TRUE(CurveAround(1, 1));
    EXPECT_TRUE(CurveAround(-1.5, 2.25));
    EXPECT_FALSE(parabola->trace.markerDrawn);
    EXPECT_EQ(application_.status.View().substr(0, 4), u"t = ");
}

// A curve that never leaves the window stops after 10000 steps each way.
TEST_F(ParametricDrawing, TracingACurveThatNeverLeavesTheWindowStops) {
    auto bounded = MakeParametric(u"x=t/(1+t^2),y=1/(1+t^2)", grid_.get(), mvequation::TRIG_NONE);
    Ready(*bounded, 1);
    bounded->SetPlotState(PLOT_ALL_NOW);
    bounded->Draw(dc_.get(), 0, 1);
    EXPECT_EQ(bounded->GetPlotState(), PLOT_COMPLETE);
    // Where the trace stopped: the step after the 10000th.
    EXPECT_NEAR(bounded->options.finish, 10001 * 0.1, 1e-6);
    EXPECT_NEAR(bounded->options.start, -10001 * 0.1, 1e-6);
    EXPECT_TRUE(CurveAround(0, 1));
    // The sampled walks stop likewise, each a piece of its own.
    bounded->Invalidate(0);
    bounded->Prepare(0);
    EXPECT_NEAR(bounded->pointCount, 2 * 10001, 2);
}

} // namespace
