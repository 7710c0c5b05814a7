// The gradient function: its title, its branches one for one with the
// source's (of the source's family), the samples of each family of
// gradient curve (breaks, refinement at the edge of the domain, pause
// points), progressive drawing with its pauses and read-out, the tangent,
// the hit test, the options dialog and the records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "curves2d/mvcartesiangradientequationstartupoptions.h"
#include "curves2d/mvgradientequation.h"
#include "curves2d/mvgradientequationsettingsdialog.h"
#include "curves2d/mvpolargradientequationstartupoptions.h"
#include "curves2d/mvpolargradientexpression.h"
#include "curves2d/mvxfygradientexpression.h"
#include "curves2d/mvyfxgradientexpression.h"
#include "expressions/mvequation.h"
#include "platform/win/commctrl.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/windialog.h"
#include "platform/win/winmessages.h"
#include "tests/curves2d/mvcurvedrawtesting.h"
#include "tests/curves2d/mvrecordtesting.h"

namespace {

// Sets up source equations and their gradient functions on the grid of the base fixture, and
// drives the plotting of the resulting curves. The test owns the sources outright but shares the
// gradients by reference count, so they have to be taken down in a fixed order. The tests rely on
// a window from -6 to 6 in x and from -4 to 4 in y.
class Gradient : public mvcurvedrawtest {
protected:
    // An equation of the typed text on the grid, with its branches.
    mvequation& Source(const char16_t* typed) {
        // The equation lives on the heap, so the reference returned below stays valid when later
        // calls make the vector grow.
        auto& source = sources_.emplace_back(std::make_unique<mvequation>());
        source->SetAxis(grid_.get());
        source->SetText(mvstring(typed));
        // The steps from here build on each other: the text is prepared before options and
        // constants are made from it, the branches are built after that, and the options are
        // applied last, once there are prepared branches.
        EXPECT_EQ(source->PrepareText(1), 1);
        source->CreateStartupOptions();
        source->BuildConstants();
        source->BuildBranches();
        source->PrepareBranches();
        source->ApplyStartupOptions();
        return *source;
    }
    // The gradient function of the source as the page's command makes it.
    // Held by the test and, as a dependant, by its source.
    mvgradientequation& Differentiate(mvequation& source) {
        // The parameter may itself be a gradient, since a gradient function is an equation too;
        // that is how the tests reach the second and higher orders.
        auto* gradient = gradients_.emplace_back(new mvgradientequation(&source));
        // This is the test's own reference. TearDown gives it back, and deletes the gradient only
        // if no other holder is left.
        gradient->AddReference();
        gradient->SetAxis(grid_.get());
        source.AddChild(gradient);
        gradient->UpdateTitle();
        gradient->PrepareText(1);
        gradient->ApplyStartupOptions();
        // The gradient has no formula of its own to build branches from: they are made from the
        // branches of the source, which must be prepared by now. Prepare then works out the
        // samples.
        gradient->RebuildDependentBranches();
        gradient->Prepare(0);
        return *gradient;
    }
    template <class Branch> static Branch& BranchOf(mvequation& equation, int index = 0) {
        // The cast also checks the family of the curve: a branch of another family yields null and
        // fails the expectation.
        auto* branch = dynamic_cast<Branch*>(equation.GetBranch(index));
        EXPECT_NE(branch, nullptr);
        return *branch;
    }
    static std::vector<mvgradientsample> Drawable(const std::vector<mvgradientsample>& samples) {
        std::vector<mvgradientsample> kept;
        for (const mvgradientsample& sample : samples) {
            // Leaves out the samples that stand for gaps in the curve and keeps the order of the
            // rest.
            if (sample.IsDrawable()) {
                kept.push_back(sample);
            }
        }
        return kept;
    }

    // The gradient curve of the source, ready to plot directly on a blank window.
    template <class Branch = mvyfxgradientexpression> Branch& ReadyToPlotDirectly(const char16_t* typed) {
        auto& branch = BranchOf<Branch>(Differentiate(Source(typed)));
        Ready(branch, mvsampledcurve::DirectMode);
        Fill(White);
        return branch;
    }
    // Direct plotting (plot mode 1) from the start, a timer step at a time,
    // resumed at each pause: the independent value of each pause, in turn.
    template <class Branch> std::vector<double> PlotDirectly(Branch& branch, int* ticks = nullptr) {
        // Setting the start state again makes the same branch plot afresh, so a test can call this
        // more than once.
        branch.SetPlotState(PLOT_START);
        std::vector<double> stops;
        int tick = 0;
        // The limit of 10000 steps keeps a plot that never completes from hanging the test. The
        // count takes in timer steps only, not the repaints made while paused.
        for (; tick < 10000 && branch.GetPlotState() != PLOT_COMPLETE; ++tick) {
            branch.Draw(dc_.get(), 0, 1);
            if (branch.GetPlotState() == PLOT_PAUSED) {
                stops.push_back(branch.GetXPosition());
                // A repaint while paused neither moves on nor pauses again.
                branch.Draw(dc_.get(), 1, 1);
                EXPECT_EQ(branch.GetPlotState(), PLOT_PAUSED);
                EXPECT_EQ(branch.GetXPosition(), stops.back());
                // A pause lasts until the state is changed from outside; without this line the
                // loop would run to its limit at the first pause.
                branch.SetPlotState(PLOT_PLOTTING);
            }
        }
        if (ticks != nullptr) {
            *ticks = tick;
        }
        return stops;
    }
    // Device pixels of the curve's colour in the window's column at x.
    int CurvePixelsInColumn(double x) const {
        int found = 0;
        const TPoint top = Device(x, grid_->yMax);
        const TPoint bottom = Device(x, grid_->yMin);
        // Device y usually grows downwards, so the ends are ordered by min and max rather than
        // taken as top and bottom. Two rows at either end are left out, which keeps the window's
        // edge out of the count.
        for (int y = std::min(top.y, bottom.y) + 2; y < std::max(top.y, bottom.y) - 2; ++y) {
            found += Near(Pixel(top.x, y), CurveBlue) ? 1 : 0;
        }
        return found;
    }

    // As a page takes them away: the last made first, each leaving its
    // source, then the sources.
    void TearDown() override {
        // A later gradient may have an earlier one as its source, as a second gradient has the
        // first. Going backwards detaches each dependant before the equation it depends on goes
        // away.
        for (auto gradient = gradients_.rbegin(); gradient != gradients_.rend(); ++gradient) {
            (*gradient)->DetachFromParents(0, -1);
            // The release returns the number of references left, so the object is deleted here
            // only when the test held the last one.
            if ((*gradient)->ReleaseReference() == 0) {
                delete *gradient;
            }
        }
        gradients_.clear();
        sources_.clear();
        // The base fixture comes last because the equations cleared above were set up on its grid.
        mvcurvedrawtest::TearDown();
    }

    std::vector<std::unique_ptr<mvequation>> sources_;
    // In order of creation, with one counted reference behind each pointer; TearDown needs that
    // order.
    std::vector<mvgradientequation*> gradients_;
};

TEST_F(Gradient, OfAParabolaLiesOnTwoXFromEdgeToEdgeAndIsTitledFirst) {
    mvequation& source = Source(u"y=x\u00B2");
    mvgradientequation& gradient = Differentiate(source);
    EXPECT_EQ(gradient.GetTypeId(), mvequation::TYPE_GRADIENT);
    EXPECT_EQ(gradient.GetText(), u"1st Gradient of y=x\u00B2");
    EXPECT_EQ(gradient.GetParent(0), &source);
    const auto& branch = BranchOf<mvyfxgradientexpression>(gradient);
    EXPECT_EQ(branch.GetParent(0), source.GetBranch(0));
    const std::vector<mvgradientsample>& samples = branch.GetSamples();
    ASSERT_GT(samples.size(), 700u);
    EXPECT_EQ(samples.front().x, -6);
    EXPECT_EQ(samples.back().x, 6) << "the last sample lies at the finish";
    for (const mvgradientsample& sample : samples) {
        EXPECT_GE(sample.yCode, 0);
        // The difference taken on both sides of x is exact for a parabola: ((x+h)² - (x-h)²) / 2h
        // = 2x for any h. Only rounding is left, hence the narrow tolerance.
        EXPECT_NEAR(sample.y, 2 * sample.x, 1e-9) << sample.x;
    }

    // Each further gradient takes the previous one as its source. The order in the title goes up
    // by one while the equation named stays the original y=x².
    mvgradientequation& second = Differentiate(gradient);
    EXPECT_EQ(second.GetText(), u"2nd Gradient of y=x\u00B2");
    EXPECT_EQ(second.GetOrder(), 2);
    for (const mvgradientsample& sample : BranchOf<mvyfxgradientexpression>(second).GetSamples()) {
        // Differences of differences magnify the rounding error, so the tolerance is wider than
        // for the first gradient.
        EXPECT_NEAR(sample.y, 2, 1e-6) << sample.x;
    }
    mvgradientequation& third = Differentiate(second);
    EXPECT_EQ(third.GetText(), u"3rd Gradient of y=x\u00B2");
    mvgradientequation& fourth = Differentiate(third);
    mvgradientequation& fifth = Differentiate(fourth);
    EXPECT_EQ(fourth.GetText(), u"4th Gradient of y=x\u00B2");
    EXPECT_EQ(fifth.GetText(), u"5th Gradient of y=x\u00B2");
}

TEST_F(Gradient, OfAnXOfYCurveGivesDxDyAgainstY) {
    mvgradientequation& gradient = Differentiate(Source(u"x=y^2"));
    EXPECT_EQ(gradient.GetCurveKind(), mvaxisobject::CURVE_X_OF_Y);
    const auto& branch = BranchOf<mvxfygradientexpression>(gradient);
    // A cast to a reference throws on the wrong type, so options of another family would fail the
    // test here.
    const auto& options =
        dynamic_cast<const mvcartesiangradientequationstartupoptions&>(*gradient.GetStartupOptions());
    EXPECT_EQ(options.pauseAvailable, 0);
    ASSERT_GT(branch.GetSamples().size(), 100u);
    for (const mvgradientsample& sample : branch.GetSamples()) {
        // y is the independent variable for this family, so the samples are bounded by the
        // window's y range and x carries the gradient: at y = 1.5 it is 3.
        EXPECT_GE(sample.y, -4);
        EXPECT_LE(sample.y, 4);
        EXPECT_NEAR(sample.x, 2 * sample.y, 1e-9);
    }
}

TEST_F(Gradient, APlusMinusSourceGivesTwoLabelledBranches) {
    mvequation& source = Source(u"y=\u00B1\u221A(x+4)");
    ASSERT_EQ(source.GetBranchCount(), 2);
    mvgradientequation& gradient = Differentiate(source);
    ASSERT_EQ(gradient.GetBranchCount(), 2);
    // The branches correspond by index, so the upper and lower signs must not change places
    // between source and gradient.
    EXPECT_EQ(gradient.GetBranch(0)->GetLabel(), source.GetBranch(0)->GetLabel());
    EXPECT_EQ(gradient.GetBranch(1)->GetLabel(), source.GetBranch(1)->GetLabel());
    EXPECT_FALSE(gradient.GetBranch(0)->GetLabel().IsEmpty());
    double upper = 0;
    double lower = 0;
    EXPECT_EQ(gradient.GetBranch(0)->EvaluateY(&upper, 0), 0);
    EXPECT_EQ(gradient.GetBranch(1)->EvaluateY(&lower, 0), 0);
    // The derivative of √(x+4) is 1 / (2√(x+4)), which at x = 0 is 1 / (2·2) = 0.25; the minus
    // branch gives the opposite sign.
    EXPECT_NEAR(upper, 0.25, 1e-6);
    EXPECT_NEAR(lower, -0.25, 1e-6);
}

// -2/x³ runs off the window on both sides of 0 with opposite signs: no
// drawn segment crosses 0.
TEST_F(Gradient, NoSegmentBridgesAnAsymptote) {
    mvgradientequation& gradient = Differentiate(Source(u"y=1/x^2"));
    const std::vector<mvgradientsample>& samples = BranchOf<mvyfxgradientexpression>(gradient).GetSamples();
    for (size_t i = 1; i < samples.size(); ++i) {
        // A segment joins two neighbouring samples that are both drawable. A pair with one on each
        // side of 0 would be drawn as a line across the asymptote, so at least one undrawable
        // sample must lie between them.
        if (samples[i - 1].IsDrawable() && samples[i].IsDrawable()) {
            EXPECT_FALSE(samples[i - 1].x < 0 && samples[i].x >= 0) << samples[i].x;
        }
    }
    // Without a drawable sample the loop above would pass while checking nothing.
    EXPECT_FALSE(Drawable(samples).empty());
}

TEST_F(Gradient, SamplesClosestToTheEdgeOfTheDomainComeAtAHundredthOfTheStep) {
    mvgradientequation& gradient = Differentiate(Source(u"y=\u221Ax"));
    const auto& branch = BranchOf<mvyfxgradientexpression>(gradient);
    const std::vector<mvgradientsample>& samples = branch.GetSamples();
    const double step = branch.options.GetStep();
    size_t first = 0;
    // Finds the first sample with a gradient; a negative yCode marks those without one.
    while (first < samples.size() && samples[first].yCode < 0) {
        ++first;
    }
    // The checks below reach two samples back and one forward from the first valid one.
    ASSERT_GT(first, 2u);
    ASSERT_LT(first + 1, samples.size());
    // The gradient needs f on both sides: its domain starts a difference
    // step (a 10000th of the width) right of 0.
    const double edge = 12.0 / 10000;
    // The first valid sample may lie at most one fine step inside the domain. The window is 12
    // wide, so the edge is at 0.0012, and the sample must come within step / 100 of that.
    EXPECT_GE(samples[first].x, edge);
    EXPECT_LT(samples[first].x, edge + step / 100 + 1e-12);
    // The approach to the edge is made in fine steps, so the spacing just before the first valid
    // sample is a hundredth of the usual one. From that sample on the full step applies again.
    EXPECT_NEAR(samples[first].x - samples[first - 1].x, step / 100, 1e-12);
    EXPECT_NEAR(samples[first - 1].x - samples[first - 2].x, step / 100, 1e-12);
    EXPECT_NEAR(samples[first + 1].x - samples[first].x, step, 1e-12) << "the step is back";
    EXPECT_NEAR(samples.back().x, 6, 1e-12);
}

TEST_F(Gradient, PausesAtTheTurningPointsOfTheSourceAndOfTheGradientOnce) {
    mvgradientequation& gradient = Differentiate(Source(u"y=x^3-3x"));
    auto& branch = BranchOf<mvyfxgradientexpression>(gradient);
    std::vector<double> pauses;
    // The gradient is 3x² - 3. It is zero at x = -1 and x = 1, where the source turns, and has its
    // own lowest point at x = 0, where 6x is zero. That makes three pauses.
    for (const auto& point : branch.GetPausePoints()) {
        pauses.push_back(point.x);
    }
    ASSERT_EQ(pauses.size(), 3u);
    // The points are sorted here because nothing in this test relies on the order in which they
    // are listed.
    std::sort(pauses.begin(), pauses.end());
    EXPECT_NEAR(pauses[0], -1, 1e-3);
    EXPECT_NEAR(pauses[1], 0, 1e-3);
    EXPECT_NEAR(pauses[2], 1, 1e-3);

    Ready(branch, 0);
    branch.SetPlotState(PLOT_START);
    std::vector<double> stops;
    for (int tick = 0; tick < 10000 && branch.GetPlotState() != PLOT_COMPLETE; ++tick) {
        branch.Draw(dc_.get(), 0, 1);
        if (branch.GetPlotState() == PLOT_PAUSED) {
            // positionIndex stands one past the sample last reached, so the pause lies at the
            // index before it.
            stops.push_back(branch.GetSamples()[branch.positionIndex - 1].x);
            EXPECT_NE(application_.status.Find(mvstring(u"g = "), 0), -1);
            // The curve is resampled after the second pause, at x = 0. If that forgot the pauses
            // already made, the plot would stop there again and the count below would exceed
            // three.
            if (stops.size() == 2) {
                // Sampled again while paused: the pauses made stay made.
                branch.Invalidate(0);
                branch.Prepare(0);
            }
            branch.SetPlotState(PLOT_PLOTTING);
        }
    }
    ASSERT_EQ(stops.size(), 3u);
    EXPECT_NEAR(stops[0], -1, 1e-3);
    EXPECT_NEAR(stops[1], 0, 1e-3);
    EXPECT_NEAR(stops[2], 1, 1e-3);
}

TEST_F(Gradient, ALevelLineHasNoPausePoints) {
    mvgradientequation& gradient = Differentiate(Source(u"y=2"));
    // The gradient of a level line is zero everywhere. A search that took each zero for a turning
    // point would pause at every sample.
    EXPECT_TRUE(BranchOf<mvyfxgradientexpression>(gradient).GetPausePoints().empty());
}

// r = 1: x = cos θ and dy/dx = -cot θ, none where sin θ = 0.
TEST_F(Gradient, OfAUnitCircleIsMinusCotThetaAgainstCosTheta) {
    // The unit is set before the source is made, because the polar curve and the expected values
    // below both take θ in radians.
    grid_->angleUnit = mvgrid::RADIANS;
    mvgradientequation& gradient = Differentiate(Source(u"r=1"));
    EXPECT_EQ(gradient.GetCurveKind(), mvaxisobject::CURVE_POLAR);
    ASSERT_NE(dynamic_cast<mvpolargradientequationstartupoptions*>(gradient.GetStartupOptions()), nullptr);
    auto& branch = BranchOf<mvpolargradientexpression>(gradient);
    int invalid = 0;
    for (const mvgradientsample& sample : branch.GetSamples()) {
        const double theta = sample.parameter;
        if (std::fabs(std::sin(theta)) < 1e-9) {
            // At these angles the tangent of the circle is vertical, dx/dθ = -sin θ being 0, so
            // the sample carries an error code and its y is not looked at.
            EXPECT_EQ(sample.yCode, -99) << theta;
            ++invalid;
            continue;
        }
        EXPECT_GT(std::fabs(std::sin(theta)), 0.017) << "only where sin θ = 0";
        ASSERT_GE(sample.yCode, 0) << theta;
        EXPECT_NEAR(sample.x, std::cos(theta), 1e-9);
        // The tolerance grows with the size of the value, since -cot θ runs off without bound near
        // the gaps and a fixed tolerance would be too strict there.
        EXPECT_NEAR(sample.y, -std::cos(theta) / std::sin(theta), 1e-3 * (1 + std::fabs(sample.y)));
    }
    EXPECT_GE(invalid, 3) << "0, π and 2π";

    Ready(branch, 0);
    const double theta = 1.2;
    const TPoint on(grid_->WorldToPixelX(std::cos(theta)), grid_->WorldToPixelY(-1 / std::tan(theta)));
    // The slope of the gradient curve itself: d(-cot θ)/dθ = 1/sin² θ divided by dx/dθ = -sin θ.
    // At θ = 1.2, sin θ is about 0.932, which gives 1.151 / -0.932, or about -1.235.
    const double slope = 1 / std::pow(std::sin(theta), 2) / -std::sin(theta);
    // Across the curve, device pixels away from it.
    const double across = std::atan(slope);
    const auto beside = [&](double pixels) {
        const double dx = -std::sin(across) * pixels * grid_->GetXPixelExact();
        const double dy = std::cos(across) * pixels * std::fabs(grid_->GetYPixelExact());
        TPoint point(on.x + static_cast<int>(std::lround(dx)), on.y + static_cast<int>(std::lround(dy)));
        return point;
    };
    TPoint four = beside(4);
    TPoint six = beside(6.5);
    EXPECT_EQ(branch.HitTest(&four), 1);
    EXPECT_EQ(branch.HitTest(&six), 0);
}

TEST_F(Gradient, EditingTheSourceIntoAPolarCurveMakesTheGradientPolar) {
    mvequation& source = Source(u"y=x^2");
    mvgradientequation& gradient = Differentiate(source);
    // The source goes through the same steps as in Source, but its dependant is already attached
    // and learns of the change only through the recalculation below.
    source.SetText(mvstring(u"r=2"));
    ASSERT_EQ(source.PrepareText(1), 1);
    source.CreateStartupOptions();
    source.BuildConstants();
    source.BuildBranches();
    source.PrepareBranches();
    // A device context without a handle is enough here, as the test looks only at the rebuilt
    // objects and not at any drawing.
    TDC scratch(static_cast<HDC>(nullptr));
    source.RecalculateDependents(&scratch, mvaxisobject::RECALCULATE_REBUILD_BRANCHES);
    gradient.SetAxis(grid_.get());
    // The cartesian options made for y=x^2 do not fit a polar curve, so the rebuild has to replace
    // the options object along with the branches.
    EXPECT_NE(dynamic_cast<mvpolargradientequationstartupoptions*>(gradient.GetStartupOptions()), nullptr);
    auto& branch = BranchOf<mvpolargradientexpression>(gradient);
    EXPECT_EQ(branch.GetParent(0), source.GetBranch(0));
    // Exactly one child shows that the new gradient branch was attached to the new source branch,
    // and was not attached twice.
    EXPECT_EQ(source.GetBranch(0)->GetChildren().GetInstance()->GetCount(), 1);
    EXPECT_EQ(gradient.GetText(), u"1st Gradient of r=2");
}

TEST_F(Gradient, DrawsDashedWithAMarkerAndTangentWhilePlotting) {
    mvgradientequation& gradient = Differentiate(Source(u"y=x^2"));
    auto& branch = BranchOf<mvyfxgradientexpression>(gradient);
    Ready(branch, 0);
    DrawAll(branch);
    int total = 0;
    // Both ends lie on g = 2x, so the line checked runs along the gradient. Some of it must be
    // covered, but not all, because of the gaps between the dashes.
    const int covered = CoveredAlong(-1.5, -3, 1.5, 3, &total);
    EXPECT_GT(covered, 0);
    EXPECT_LT(covered, total) << "dotted";

    branch.SetPlotState(PLOT_START);
    branch.Draw(dc_.get(), 0, 1);
    // On past the pause at the parabola's vertex.
    for (int tick = 0; tick < 1000 && branch.GetSamples()[branch.positionIndex + 10].x < 1; ++tick) {
        if (branch.GetPlotState() == PLOT_PAUSED) {
            branch.SetPlotState(PLOT_PLOTTING);
        }
        branch.Draw(dc_.get(), 0, 1);
    }
    // The window is blanked before one more step, so what is found afterwards was drawn by that
    // step alone.
    Fill(White);
    branch.Draw(dc_.get(), 0, 1);
    // The read-out and tangent checks need the moving point of a running plot, not one held at a
    // pause.
    ASSERT_EQ(branch.GetPlotState(), PLOT_PLOTTING);
    const mvgradientsample& at = branch.GetSamples()[branch.positionIndex - 1];
    EXPECT_EQ(application_.status,
              mvstring(u"x = ") + mvstring(at.x, 4) + mvstring(u", g = ") + mvstring(at.y, 4));
    // The tangent to y = x² at x0 (about 1) meets x = 0 at -x0².
    const double x0 = at.x;
    // The tangent is y = 2·x0·x - x0². For x0 = 1 that is y = 2x - 1, which meets x = 0 at -1.
    EXPECT_TRUE(CurveAround(0, -x0 * x0)) << x0;
    EXPECT_FALSE(CurveAround(-1, 0.5)) << "nothing else is drawn there";
}

// Plot mode 1 works the gradient out column by column (row by row for
// x=f(y)) across the window, a chunk per timer step, and draws it dashed.
TEST_F(Gradient, DirectPlottingDrawsEachFamilyDashedAcrossTheWindow) {
    // The ends of each stretch satisfy the gradient of their case: g = 2x for the first, so (1.5,
    // 3), and x = 2y for the second, so (3, 1.5).
    struct {
        const char16_t* source;
        const char* name;
        double x1, y1, x2, y2; // a stretch of the gradient
    } const cases[] = {
        {u"y=x^2", "y=x^2", -1.5, -3, 1.5, 3},
        {u"x=y^2", "x=y^2", -3, -1.5, 3, 1.5},
    };
    for (const auto& c : cases) {
        auto& branch = ReadyToPlotDirectly(c.source);
        int ticks = 0;
        PlotDirectly(branch, &ticks);
        EXPECT_EQ(branch.GetPlotState(), PLOT_COMPLETE) << c.name;
        // Many steps are needed because each one handles only part of the window; a plot done in a
        // single step would not be progressive.
        EXPECT_GT(ticks, 10) << c.name << ": a chunk of pixels per step";
        int total = 0;
        const int covered = CoveredAlong(c.x1, c.y1, c.x2, c.y2, &total);
        // Two on and two off cover about half of the stretch. The bounds of a quarter and three
        // quarters leave room for rounding at the ends of the dashes, yet still tell dashed from
        // solid and from nearly empty.
        EXPECT_GT(covered, total / 4) << c.name;
        EXPECT_LT(covered, total * 3 / 4) << c.name << ": two columns on, two off";
    }
}

TEST_F(Gradient, DirectPlottingShowsOnlyTheTangentAtTheMovingPoint) {
    auto& branch = ReadyToPlotDirectly(u"y=x^2");
    branch.SetPlotState(PLOT_START);
    // Watches the plot's own position, since direct plotting moves along the window and the test
    // does not go through the list of samples.
    for (int tick = 0; tick < 1000 && branch.GetXPosition() < 1; ++tick) {
        if (branch.GetPlotState() == PLOT_PAUSED) {
            branch.SetPlotState(PLOT_PLOTTING); // on past the vertex
        }
        branch.Draw(dc_.get(), 0, 1);
    }
    ASSERT_EQ(branch.GetPlotState(), PLOT_PLOTTING);
    const double x0 = branch.GetXPosition();
    EXPECT_EQ(application_.status,
              mvstring(u"x = ") + mvstring(x0, 4) + mvstring(u", g = ") + mvstring(2 * x0, 4));
    // The tangent to y = x² at x0 meets x = 0 at -x0².
    EXPECT_TRUE(CurveAround(0, -x0 * x0)) << x0;
    // Every tangent drawn on the way crossed x = -4 inside the window
    // (those at -0.5 < x < 0.45), and the gradient itself does not.
    EXPECT_EQ(CurvePixelsInColumn(-4), 0) << "the tangents of the steps before are gone";

    // A repaint draws the curve so far with the one tangent again.
    Fill(White);
    // The first flag asks for a repaint instead of a timer step, so the plot keeps its position
    // and x0 still holds for the check below.
    branch.Draw(dc_.get(), 1, 1);
    EXPECT_TRUE(CurveAround(0, -x0 * x0));
    EXPECT_EQ(CurvePixelsInColumn(-4), 0);
}

TEST_F(Gradient, DirectPlottingPausesOnceAtEachTurningPointOfEachPlot) {
    auto& branch = ReadyToPlotDirectly(u"y=x^3-3x");
    // The second round shows that starting again forgets the pauses already made; otherwise it
    // would run through without a stop.
    for (int plot = 0; plot < 2; ++plot) {
        const std::vector<double> stops = PlotDirectly(branch);
        ASSERT_EQ(stops.size(), 3u) << "plot " << plot;
        EXPECT_NEAR(stops[0], -1, 1e-3);
        EXPECT_NEAR(stops[1], 0, 1e-3);
        EXPECT_NEAR(stops[2], 1, 1e-3);
    }
}

// √x has no gradient left of 0: the read-out says so, and nothing is drawn there.
TEST_F(Gradient, DirectPlottingReadsInvalidWhereTheSourceHasNoGradient) {
    auto& branch = ReadyToPlotDirectly(u"y=sqrt(x)");
    branch.SetPlotState(PLOT_START);
    branch.Draw(dc_.get(), 0, 1);
    // The first step must end left of 0, or the read-out checked next would not be that of a point
    // without a gradient.
    ASSERT_LT(branch.GetXPosition(), 0);
    EXPECT_EQ(application_.status,
              mvstring(u"x = ") + mvstring(branch.GetXPosition(), 4) + mvstring(u", g = Invalid"));
    // No pause is released in this loop: √x and its gradient 1 / (2√x) have no turning point, so
    // the plot does not stop on the way.
    for (int tick = 0; tick < 1000 && branch.GetXPosition() < 1; ++tick) {
        branch.Draw(dc_.get(), 0, 1);
    }
    const mvstring valid = mvstring(u"x = ") + mvstring(branch.GetXPosition(), 4) + mvstring(u", g = ") +
                           mvstring(0.5 / std::sqrt(branch.GetXPosition()), 4);
    EXPECT_EQ(application_.status, valid);
    TicksToComplete(branch);
    // Drawn afresh, without the tangent left at the end.
    Fill(White);
    branch.Draw(dc_.get(), 1, 1);
    EXPECT_EQ(CurvePixelsInColumn(-3), 0);
    // Both ends lie on g = 1 / (2√x), but the curve sags below the straight line between them: at
    // x = 2.5 it is at 0.316 against 0.375. So only some coverage is asked for.
    EXPECT_GT(CoveredAlong(1, 0.5, 4, 0.25), 0);
}

// r = 1: (cos θ, -cot θ) traced over θ, dashed, read out against θ.
TEST_F(Gradient, DirectPlottingOfAPolarGradientTracesItsParameterRange) {
    grid_->angleUnit = mvgrid::RADIANS;
    auto& branch = ReadyToPlotDirectly<mvpolargradientexpression>(u"r=1");
    branch.SetPlotState(PLOT_START);
    branch.Draw(dc_.get(), 0, 1);
    // A find position of 0 means the text begins with θ, where the cartesian curves show x.
    EXPECT_EQ(application_.status.Find(mvstring(u"\u03B8 = "), 0), 0) << application_.status.ToUtf8();
    EXPECT_NE(application_.status.Find(mvstring(u", g = "), 0), -1);
    EXPECT_LT(TicksToComplete(branch), 10000);
    // -cot θ for θ from π/4 to 3π/4: x from 0.71 down to -0.71, g from -1 to 1.
    int total = 0;
    // The ends are the points for θ = π/3, (0.5, -0.577), and θ = 2π/3, (-0.5, 0.577). The curve
    // bends only slightly away from the straight line between them.
    const int covered = CoveredAlong(0.5, -0.577, -0.5, 0.577, &total);
    EXPECT_GT(covered, 0);
    EXPECT_LT(covered, total) << "dashed";
}

TEST_F(Gradient, ALevelTangentOffTheWindowDrawsNothing) {
    mvgradientequation& gradient = Differentiate(Source(u"y=x^2"));
    auto& branch = BranchOf<mvyfxgradientexpression>(gradient);
    Ready(branch, 0);
    Fill(White);
    // A level line at y = 10 lies above the window's 4. It must be dropped, not moved to the
    // nearest edge, which is why both edges are looked at.
    mvgradientcurve::DrawTangent(*dc_, branch, 1, 10, 0, false, false);
    EXPECT_FALSE(CurveAround(0, 3.9));
    EXPECT_FALSE(CurveAround(0, -3.9));
    // The same line at y = 2 is inside and must reach across nearly the full width, on both sides
    // of its point at x = 1.
    mvgradientcurve::DrawTangent(*dc_, branch, 1, 2, 0, false, false);
    EXPECT_TRUE(CurveAround(-5.5, 2));
    EXPECT_TRUE(CurveAround(5.5, 2));
    // A steep line is cut where it leaves the window's y range.
    Fill(White);
    // The line y = 2x reaches the window's upper edge of 4 at x = 2, so (1.9, 3.8) is still on it.
    // The second check makes sure the cut-off part does not run along that edge.
    mvgradientcurve::DrawTangent(*dc_, branch, 0, 0, 2, false, false);
    EXPECT_TRUE(CurveAround(1.9, 3.8));
    EXPECT_FALSE(CurveAround(0, 3.9));
}

TEST_F(Gradient, TheOptionsDialogRefusesAnEmptyRangeAndStoresTheChecks) {
    mvgradientequation& gradient = Differentiate(Source(u"x=y^2"));
    auto& options = dynamic_cast<mvcartesiangradientequationstartupoptions&>(*gradient.GetStartupOptions());
    std::u16string label;
    bool pipsEnabled = true;
    bool pauseEnabled = true;
    mvscripteddialogs script;
    // The steps are played in order against the dialogs as they open. A dialog or message more or
    // fewer than expected would put the steps out of line.
    script
        .Act([&](HWND dialog) {
            WCHAR text[32] = {};
            GetDlgItemTextW(dialog, mvgradientequationsettingsdialog::ID_FIRST_LABEL, text, 32);
            label = text;
            pipsEnabled = IsWindowEnabled(GetDlgItem(dialog, mvgradientequationsettingsdialog::ID_PIPS)) != 0;
            pauseEnabled =
                IsWindowEnabled(GetDlgItem(dialog, mvgradientequationsettingsdialog::ID_PAUSE_FUNCTION)) != 0;
            // BM_CLICK makes the button notify the dialog as a user's click does, so the dialog
            // can react to the change to a manual range before the edits are filled.
            SendDlgItemMessageW(dialog, mvgradientequationsettingsdialog::ID_MANUAL, BM_CLICK, 0, 0);
            SetDlgItemTextW(dialog, mvgradientequationsettingsdialog::ID_FIRST_EDIT, u"1");
            // Start and finish are both 1, an empty range that the first OK must refuse.
            SetDlgItemTextW(dialog, mvgradientequationsettingsdialog::ID_FIRST_EDIT + 1, u"1");
            CheckDlgButton(dialog, mvgradientequationsettingsdialog::ID_TANGENT, BST_UNCHECKED);
        })
        .Press(IDOK)
        .Press(IDOK) // the message: the finish equals the start
        .Act([&](HWND dialog) {
            // The dialog is still open with its entries after the message, so only the finish has
            // to change; the range is then 1 to 3.
            SetDlgItemTextW(dialog, mvgradientequationsettingsdialog::ID_FIRST_EDIT + 1, u"3");
        })
        .Press(IDOK);
    mvstring caption;
    EXPECT_EQ(options.Edit(nullptr, caption), IDOK);
    // With nothing left over, the second OK did find a message to answer, which shows that the
    // empty range was refused.
    EXPECT_EQ(script.Unused(), 0u);
    // For x as a function of y the range runs along y, and the label follows.
    EXPECT_EQ(label, u"y-start:");
    EXPECT_FALSE(pipsEnabled);
    EXPECT_FALSE(pauseEnabled);
    // At least the options dialog and the message about the range have been shown.
    ASSERT_GE(script.Asked().size(), 2u);
    EXPECT_EQ(script.Asked()[0].caption, u"Edit Gradient Equation Options");
    EXPECT_EQ(options.GetManualRange(), 1);
    EXPECT_EQ(options.GetStart(), 1);
    EXPECT_EQ(options.GetFinish(), 3);
    EXPECT_EQ(options.drawTangent, 0);
}

TEST(GradientOptions, RecordsKeepTheirSlowPlottingWords) {
    mvcartesiangradientequationstartupoptions written;
    // The two turning-point words get different values, so reading them in exchanged places would
    // show.
    written.drawTangent = 0;
    written.pauseAtFunctionTurningPoints = 1;
    written.pauseAtGradientTurningPoints = 0;
    written.pauseAvailable = 1;
    written.SetStart(-2);
    const std::string bytes = Record(written);
    mvcartesiangradientequationstartupoptions read(streamableInit);
    ASSERT_EQ(ReadRecord(bytes, 2, read), PS_OK);
    EXPECT_EQ(read.drawTangent, 0);
    EXPECT_EQ(read.pauseAtFunctionTurningPoints, 1);
    EXPECT_EQ(read.pauseAtGradientTurningPoints, 0);
    EXPECT_EQ(read.pauseAvailable, 1);
    EXPECT_EQ(read.GetStart(), -2);
    // Unlike the second-order start-up options, these records cannot be read as version 1.
    EXPECT_EQ(ReadRecord(bytes, 1, read), PS_UNKNOWN_VERSION);

    mvpolargradientequationstartupoptions polar;
    polar.drawTangent = 0;
    // The polar options are a type of their own with their own record, so the round trip is
    // checked for them separately.
    polar.finish = 2;
    mvpolargradientequationstartupoptions polarRead(streamableInit);
    ASSERT_EQ(ReadRecord(Record(polar), 2, polarRead), PS_OK);
    EXPECT_EQ(polarRead.drawTangent, 0);
    EXPECT_EQ(polarRead.finish, 2);
}

} // namespace
