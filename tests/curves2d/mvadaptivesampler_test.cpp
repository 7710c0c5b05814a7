// Adaptive sampling of y=f(x) branches: the sample counts and positions of
// both range modes, the finer steps where a curve is steep or meets the
// edge of its domain, pips, samples off the window, evaluation codes, and
// options that give no usable buffer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "curves2d/mvadaptivesampler.h"
#include "tests/curves2d/mvcurvetesting.h"

namespace {

constexpr double DefaultStep = 0.015;

// The smallest distance between neighbouring samples whose x lies in [from, to].
double SmallestSpacing(const mvyfxexpression& branch, double from, double to) {
    double smallest = std::numeric_limits<double>::infinity();
    for (int i = 1; i < branch.pointCount; ++i) {
        const double a = branch.points[i - 1].first;
        const double b = branch.points[i].first;
        if (a >= from && b <= to) {
            smallest = std::min(smallest, b - a);
        }
    }
    return smallest;
}

TEST(AdaptiveSampling, DefaultOptionsSampleEvery0015From6To6) {
    const auto grid = MakeCurveGrid(-6, 6, -4, 40);
    const auto branch = MakeYfx(u"y=x^2", grid.get());
    ASSERT_EQ(branch->pointCount, 802);
    const mvvalidatedmathscreenvalues& last = branch->points[801];
    EXPECT_EQ(last.first, 6.0);
    EXPECT_EQ(last.second, 36.0);
    EXPECT_EQ(branch->points[0].first, -6.0);
    for (int i = 1; i < 801; ++i) {
        EXPECT_NEAR(branch->points[i].first - branch->points[i - 1].first, DefaultStep, 1e-12) << i;
        EXPECT_EQ(branch->points[i].secondCode, 0) << i;
        EXPECT_EQ(branch->points[i].firstCode, 0) << i;
    }
}

TEST(AdaptiveSampling, ManualRangeSamplesExactlyAtTheStepAndIgnoresPips) {
    const auto grid = MakeCurveGrid(-6, 6, -4, 4);
    mvcartesianequationstartupoptions options = ManualRange(0, 10, 0.5);
    options.evaluateOnPips = 1;
    const auto branch = MakeYfx(u"y=x^2", grid.get(), options);
    ASSERT_EQ(branch->pointCount, 21);
    for (int i = 0; i < 21; ++i) {
        EXPECT_EQ(branch->points[i].first, 0.5 * i);
    }
    // Steepness does not refine a manual range.
    const auto steep = MakeYfx(u"y=100*x", grid.get(), options);
    EXPECT_EQ(steep->pointCount, 21);
}

TEST(AdaptiveSampling, ManualRangeEndsExactlyAtTheFinish) {
    const auto grid = MakeCurveGrid(-6, 6, -4, 4);
    const auto branch = MakeYfx(u"y=x", grid.get(), ManualRange(0, 1, 0.3));
    EXPECT_EQ(SampleXs(*branch), (std::vector<double>{0, 0.3, 0.6, 0.3 + 0.3 + 0.3, 1}));
}

TEST(AdaptiveSampling, SteepCurvesTakeATenthOfTheStep) {
    const auto grid = MakeCurveGrid(-6, 6, -4, 4);
    const auto branch = MakeYfx(u"y=1/x", grid.get());
    // Near 0 the curve is steeper than 50: steps of a tenth.
    EXPECT_NEAR(SmallestSpacing(*branch, -0.2, 0.2), DefaultStep / 10, 1e-9);
    // Where it is gentle again the full step returns.
    EXPECT_NEAR(SmallestSpacing(*branch, 2, 5.9), DefaultStep, 1e-9);
    EXPECT_GT(branch->pointCount, 802);
}

TEST(AdaptiveSampling, TheDomainEdgeTakesAHundredthOfTheStepUntilItIsCrossed) {
    const auto grid = MakeCurveGrid(-6, 6, -4, 4);
    const auto branch = MakeYfx(u"y=SQR(x)", grid.get());
    // Left of 0 the samples carry the evaluator's code.
    EXPECT_LT(branch->points[0].secondCode, 0);
    EXPECT_NEAR(SmallestSpacing(*branch, -0.1, 0.1), DefaultStep / 1000, 1e-10);
    EXPECT_NEAR(SmallestSpacing(*branch, -6, -0.1), DefaultStep, 1e-9);
    EXPECT_NEAR(SmallestSpacing(*branch, 1, 5.9), DefaultStep, 1e-9);
    // The first valid sample lies within a hundredth of a step of 0.
    const mvvalidatedmathscreenvalues* first =
        std::find_if(branch->points.get(), branch->points.get() + branch->pointCount,
                     [](const mvvalidatedmathscreenvalues& sample) { return sample.secondCode == 0; });
    ASSERT_NE(first, branch->points.get() + branch->pointCount);
    EXPECT_GE(first->first, 0.0);
    EXPECT_LT(first->first, DefaultStep / 100);
}

TEST(AdaptiveSampling, SamplesOnPipsFallExactlyOnThem) {
    const auto grid = MakeCurveGrid(-6, 6, -4, 4);
    mvcartesianequationstartupoptions options;
    options.evaluateOnPips = 1;
    const auto snapped = MakeYfx(u"y=x", grid.get(), options);
    const std::vector<double> xs = SampleXs(*snapped);
    // (The run ends by its regular positions, so the last pip may go unsampled.)
    for (int pip = -6; pip <= 5; ++pip) {
        EXPECT_NE(std::find(xs.begin(), xs.end(), static_cast<double>(pip)), xs.end()) << pip;
    }
    // Without the flag the regular positions miss most pips.
    options.evaluateOnPips = 0;
    const std::vector<double> plain = SampleXs(*MakeYfx(u"y=x", grid.get(), options));
    EXPECT_EQ(std::find(plain.begin(), plain.end(), 1.0), plain.end());
}

TEST(AdaptiveSampling, SnapToPipTakesThePipWithinHalfAStep) {
    const auto grid = MakeCurveGrid(-6, 6, -4, 4);
    const mvyfxexpression branch;
    mvyfxexpression onGrid;
    onGrid.SetAxis(grid.get());
    double x = 2.004;
    EXPECT_TRUE(onGrid.SnapToPip(&x, 0.01));
    EXPECT_EQ(x, 2.0);
    x = 2.006;
    EXPECT_FALSE(onGrid.SnapToPip(&x, 0.01));
    EXPECT_EQ(x, 2.006);
    // Pips end at the window's xmax.
    x = 7.0;
    EXPECT_FALSE(onGrid.SnapToPip(&x, 0.5));
    EXPECT_FALSE(mvadaptivesampler::SnapToPip(x, 1, 0, 0, 10)); // no spacing, no pips
    // Pips far finer than their distance from the first one are found at once.
    x = 1e6 + 0.3;
    EXPECT_TRUE(mvadaptivesampler::SnapToPip(x, 1.0, 0.0, 1e-9, 2e6));
    EXPECT_NEAR(x, 1e6 - 0.2, 1e-6);
    x = 0.7;
    EXPECT_TRUE(mvadaptivesampler::SnapToPip(x, 0.25, -1.0, 0.1, 10));
    EXPECT_DOUBLE_EQ(x, -1.0 + 16 * 0.1); // 0.6, the first pip not below 0.575
    x = 1.0;
    EXPECT_FALSE(const_cast<mvyfxexpression&>(branch).SnapToPip(&x, 1)); // no grid
}

TEST(AdaptiveSampling, ValuesOutsideTheRangeOrBeyondTheWindowHaveTheirCodes) {
    const auto grid = MakeCurveGrid(-6, 6, -4, 4);
    const auto branch = MakeYfx(u"y=x", grid.get(), ManualRange(0, 1, 0.5));
    double y = 0;
    EXPECT_EQ(branch->EvaluateY(&y, 0.5), 0);
    EXPECT_EQ(y, 0.5);
    EXPECT_EQ(branch->EvaluateY(&y, 2), 2);    // outside start..finish
    EXPECT_EQ(branch->EvaluateY(&y, 1e7), -1); // beyond 100000 window heights
    const auto reciprocal = MakeYfx(u"y=1/x", grid.get(), ManualRange(-1, 1, 0.5));
    EXPECT_EQ(reciprocal->EvaluateY(&y, 0), -1);
    const auto root = MakeYfx(u"y=SQR(x)", grid.get(), ManualRange(-1, 1, 0.5));
    EXPECT_EQ(root->EvaluateY(&y, -1), -2);
    // The evaluator's code comes before the range test.
    EXPECT_EQ(root->EvaluateY(&y, -5), -2);
}

struct mvunusableoptions {
    const char* name;
    double start;
    double finish;
    double step;
};

class AdaptiveSamplingUnusable : public ::testing::TestWithParam<mvunusableoptions> {};

TEST_P(AdaptiveSamplingUnusable, GiveNoBufferAndReturnAtOnce) {
    const auto grid = MakeCurveGrid(-6, 6, -4, 4);
    const mvunusableoptions& c = GetParam();
    const auto branch = MakeYfx(u"y=x", grid.get(), ManualRange(c.start, c.finish, c.step));
    EXPECT_EQ(branch->Plot(), 1);
    EXPECT_EQ(branch->points, nullptr);
    EXPECT_EQ(branch->pointCount, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Options, AdaptiveSamplingUnusable,
    ::testing::Values(mvunusableoptions{"ZeroStep", 0, 1, 0}, mvunusableoptions{"NegativeStep", 0, 1, -0.1},
                      mvunusableoptions{"NotANumber", std::nan(""), 1, 0.1},
                      mvunusableoptions{"InfiniteFinish", 0, std::numeric_limits<double>::infinity(), 0.1},
                      mvunusableoptions{"MoreSamplesThanABufferHolds", 0, 1, 1e-9},
                      mvunusableoptions{"FinishFarBelowStart", 10, 0, 0.1}),
    [](const ::testing::TestParamInfo<mvunusableoptions>& info) { return std::string(info.param.name); });

TEST(AdaptiveSampling, ABranchWithoutAGridSamplesNothing) {
    mvyfxexpression branch(nullptr, mvstring(u"y=x"));
    branch.PrepareEvaluator();
    EXPECT_EQ(branch.Plot(), 1);
    EXPECT_EQ(branch.points, nullptr);
    // Prepare samples when the buffer is empty: nothing without a grid.
    EXPECT_GE(branch.Prepare(0), 0);
}

TEST(AdaptiveSampling, TheRoomIsTheStepsOfTheRangeUpToTheMostSamples) {
    constexpr double Range = 12;
    const struct {
        double step;
        int32_t room;
    } cases[] = {
        {0.015, 802},
        {Range / (mvadaptivesampler::MaxSamples - 10), mvadaptivesampler::MaxSamples - 8},
        {Range / mvadaptivesampler::MaxSamples, 0}, // more than the most: no buffer
        {0.0, 0},
        {-0.5, 0},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& c : cases) {
        mvcartesianequationstartupoptions options;
        options.start = -Range / 2;
        options.finish = Range / 2;
        options.step = c.step;
        EXPECT_EQ(mvadaptivesampler::InitialRoom(options), c.room) << c.step;
    }
}

TEST(AdaptiveSampling, TheBufferGrowsGeometricallyAndKeepsItsSamples) {
    mvadaptivesampler::SampleBuffer buffer(new mvvalidatedmathscreenvalues[3]);
    int32_t room = 3;
    for (int i = 0; i < 3; ++i) {
        buffer[i].first = i;
    }
    ASSERT_TRUE(mvadaptivesampler::Grow(buffer, room, 3));
    EXPECT_EQ(room, 103);
    ASSERT_TRUE(mvadaptivesampler::Grow(buffer, room, 103));
    EXPECT_EQ(room, 206);
    EXPECT_EQ(buffer[2].first, 2.0);
    room = mvadaptivesampler::MaxSamples;
    EXPECT_FALSE(mvadaptivesampler::Grow(buffer, room, 0));
}

TEST(AdaptiveSampling, TheProgressIndexFollowsThePosition) {
    const auto grid = MakeCurveGrid(-6, 6, -4, 4);
    auto branch = MakeYfx(u"y=x", grid.get(), {}, false);
    branch->xPosition = 0.0;
    branch->Plot();
    EXPECT_EQ(branch->positionIndex, 401);
    branch->xPosition = 1e300;
    branch->Plot();
    EXPECT_EQ(branch->positionIndex, 802);
}

} // namespace
