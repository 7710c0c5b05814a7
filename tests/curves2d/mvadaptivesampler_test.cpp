// Adaptive sampling of y=f(x) branches: the sample counts and positions of
// both range modes, the finer steps where a curve is steep or meets the
// edge of its domain, pips, samples off the window, evaluation codes, and
// options that give no usable buffer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "curves2d/mvadaptivesampler.h"
#include "curves2d/mvxfyexpression.h"
#include "platform/owl/TDC.h"
#include "tests/curves2d/mvcurvetesting.h"

namespace {

constexpr double DefaultStep = 0.015;

// The smallest distance between neighbouring samples whose x lies in [from, to].
double SmallestSpacing(const mvyfxexpression& branch, double from, double to) {
    double smallest = std::numeric_limits<double>::infinity();
    for (int i = 1; i < branch.pointCount; ++i) {
        const double a = branch.samples.GetIndependent(i - 1);
        const double b = branch.samples.GetIndependent(i);
        if (a >= from && b <= to) {
            smallest = std::min(smallest, b - a);
        }
    }
    return smallest;
}

std::string Utf8(const char16_t* text) {
    std::string result;
    for (; *text != 0; ++text) {
        result += *text < 0x80 ? static_cast<char>(*text) : '?';
    }
    return result;
}

// The sampling rules told step by step, each point evaluated on its own
// through EvaluateY: what the sampler must give, however it gets there.
struct rulesample {
    double x;
    POINT pixel;
    int code;
};

// With X_OF_Y the branch's variable is y, and the window test, the pixels
// and the pips exchange their axes.
std::vector<rulesample>
SampleByTheRules(mvyfxexpression& branch, const mvgrid& grid,
                 mvadaptivesampler::Orientation orientation = mvadaptivesampler::Y_OF_X,
                 mvadaptivesampler::Stepping stepping = mvadaptivesampler::STEEP_AND_EDGES) {
    const mvcartesianequationstartupoptions& o = branch.options;
    const bool yOfX = orientation == mvadaptivesampler::Y_OF_X;
    const bool automatic = o.IsAutomatic();
    const bool steepTests = automatic && stepping == mvadaptivesampler::STEEP_AND_EDGES;
    const bool snaps = automatic && o.GetEvaluateOnPips() != 0;
    const auto snap = [&](double& v, double step) {
        if (snaps && yOfX) {
            mvadaptivesampler::SnapToPip(v, step, grid.GetFirstXTick(), grid.xTickStep, grid.xMax);
        } else if (snaps) {
            mvadaptivesampler::SnapToPip(v, step, grid.GetFirstYTick(), grid.yTickStep, grid.yMax);
        }
    };
    const auto inside = [&](double y) {
        return yOfX ? y >= grid.yMin && y <= grid.yMax : y >= grid.xMin && y <= grid.xMax;
    };
    const auto pixelOf = [&](double independent, double value) {
        return yOfX ? POINT{grid.WorldToPixelX(independent), grid.WorldToPixelY(value)}
                    : POINT{grid.WorldToPixelX(value), grid.WorldToPixelY(independent)};
    };
    const auto slope = [&](double u, double v, double& s) {
        double w = 0;
        const double nudged = u + 1e-7;
        if (branch.EvaluateY(&w, nudged) < 0) {
            return false;
        }
        s = std::fabs((w - v) / (nudged - u));
        return true;
    };
    std::vector<rulesample> samples;
    double h = o.GetStep(), k = 0, y = 0, l = 0, yl = 0;
    int j0 = 0, j1 = 0, b = 0, offWindow = 0;
    bool reduced = false;
    const auto stepFromCurrent = [&] {
        l = k + h;
        j1 = branch.EvaluateY(&yl, l);
    };
    const auto boundaryPass = [&] {
        if (j0 == 0 && j1 != 0) {
            if (b == 0) {
                h /= 100;
                stepFromCurrent();
            }
            b = 1;
        } else if (j0 != 0 && j0 != 1 && j1 == 0) {
            if (b == 0) {
                h /= 100;
                stepFromCurrent();
            }
            b = 2;
        } else if ((b == 2 && j0 == 0) || (b == 1 && j0 != 0)) {
            h *= 100;
            b = 0;
            stepFromCurrent();
        }
    };
    for (double c = o.GetStart(); c < o.GetFinish() + h && samples.size() < mvadaptivesampler::MaxSamples;) {
        const bool first = samples.empty();
        if (first) {
            k = c;
            snap(k, h);
            j0 = branch.EvaluateY(&y, k);
        } else {
            k = l, y = yl, j0 = j1;
        }
        rulesample sample{k, pixelOf(k, y), j0};
        l = k + h;
        snap(l, h);
        l = std::min(l, o.GetFinish());
        j1 = branch.EvaluateY(&yl, l);
        bool toBoundary = steepTests;
        if (steepTests && b != 0) {
            toBoundary = !reduced;
        } else if (steepTests) {
            double s0 = 0, s1 = 0;
            const rulesample* previous = first ? nullptr : &samples.back();
            if (!slope(k, y, s0)) {
                toBoundary = !reduced;
            } else if (!reduced) {
                if (j1 >= 0 && !(previous != nullptr && previous->code == 1 && !inside(y) && !inside(yl)) &&
                    slope(l, yl, s1) && (s0 > 50 || s1 > 50)) {
                    h /= 10;
                    stepFromCurrent();
                    reduced = true;
                    toBoundary = false;
                }
            } else {
                offWindow = inside(y) ? 0 : offWindow + 1;
                bool restore = offWindow > 10;
                if (!restore && s0 <= 20 && slope(l, yl, s1) && s1 <= 20) {
                    const double t = k + 10 * h;
                    double yt = 0, st = 0;
                    restore = branch.EvaluateY(&yt, t) >= 0 && slope(t, yt, st) && !(st > 20);
                }
                toBoundary = restore;
                if (restore) {
                    h *= 10;
                    reduced = false;
                    stepFromCurrent();
                }
            }
        }
        if (toBoundary) {
            boundaryPass();
        }
        if (j0 == 0 && !inside(y) && !inside(yl)) {
            const rulesample* p = first ? nullptr : &samples.back();
            const int low = yOfX ? grid.WorldToPixelY(grid.yMin) : grid.WorldToPixelX(grid.xMin);
            const int high = yOfX ? grid.WorldToPixelY(grid.yMax) : grid.WorldToPixelX(grid.xMax);
            const int previous = p == nullptr ? 0 : yOfX ? p->pixel.y : p->pixel.x;
            if (p == nullptr || p->code == 1 || (p->code >= 0 && !(low <= previous && previous <= high))) {
                sample.code = 1;
            }
        }
        if (automatic) {
            boundaryPass();
        }
        samples.push_back(sample);
        const double next = c + h;
        if (!(next > c)) {
            break;
        }
        c = next;
    }
    return samples;
}

// The buffer holds the samples the rules give, count of them, every one to
// the last bit.
void ExpectTheRulesSamples(const mvsamplebuffer& samples, int32_t count,
                           const std::vector<rulesample>& expected, const std::string& name) {
    ASSERT_EQ(count, static_cast<int32_t>(expected.size())) << name;
    ASSERT_EQ(samples.GetCount(), count) << name;
    if (count == 0) {
        return;
    }
    mvsamplebuffer::reader read(samples, 0);
    for (const rulesample& e : expected) {
        const mvsamplebuffer::sample& got = read.Next();
        ASSERT_EQ(got.independent, e.x) << name;
        ASSERT_EQ(got.code, e.code) << name << " at " << e.x;
        ASSERT_EQ(got.point.x, e.pixel.x) << name << " at " << e.x;
        ASSERT_EQ(got.point.y, e.pixel.y) << name << " at " << e.x;
    }
}

// However it evaluates, the sampler takes the samples the rules give, to the
// last bit: steep stretches, domain edges, poles, pips, the window's edges,
// both range modes.
TEST(AdaptiveSampling, TakesTheSamplesTheRulesGive) {
    mvcartesianequationstartupoptions pips;
    pips.SetEvaluateOnPips(1);
    struct rulecase {
        const char16_t* text;
        mvcartesianequationstartupoptions options;
    } cases[] = {
        {u"y=x^2", {}},
        {u"y=1/x", {}},
        {u"y=SQR(x)", {}},
        {u"y=SIN(x)*x^2", {}},
        {u"y=TAN(x)", {}},
        {u"y=1/(x^2-1)+LN(x+5)", {}},
        {u"y=SQR(9-x^2)", {}},
        {u"y=10*SIN(5*x)", {}},
        {u"y=x^3", pips},
        {u"y=1/x", ManualRange(-5, 5, 0.01)},
        {u"y=SIN(x)*x^2", ManualRange(-6, 6.002, 0.003)},
    };
    const auto grid = MakeCurveGrid(-6, 6, -4, 4);
    for (const rulecase& c : cases) {
        const auto branch = MakeYfx(c.text, grid.get(), c.options);
        ExpectTheRulesSamples(branch->samples, branch->pointCount, SampleByTheRules(*branch, *grid),
                              Utf8(c.text));
    }
}

// The same on a page laid out as a window would be, so that samples off
// the window by their pixels count, in every way the sampler runs: y=f(x)
// refined where steep and at domain edges, y=f(x) refined at the edges only
// (inequality boundaries), and x=f(y); with steps, poles, gaps in the domain
// and pips.
TEST(AdaptiveSampling, TakesTheSamplesTheRulesGiveInEveryWayItRuns) {
    mvcartesianequationstartupoptions pips;
    pips.SetEvaluateOnPips(1);
    // Formulas in v, the branch's own variable.
    const struct {
        const char16_t* formula;
        mvcartesianequationstartupoptions options;
    } cases[] = {
        {u"SIN(v)*v^2", {}},
        {u"1/v", {}},
        {u"TAN(v)", {}},
        {u"SQR(v)", {}},
        {u"INT(v)", {}},
        {u"3*INT(2*v)-v", {}},
        {u"SQR(9-v^2)", {}},
        {u"2*SQR(SIN(3*v))", {}},
        {u"1/(v^2-1)+LN(v+5)", {}},
        {u"v^3/5", pips},
        {u"1/v", ManualRange(-5, 5, 0.01)},
        {u"INT(v)", ManualRange(-3, 3.0001, 0.007)},
    };
    const struct {
        mvadaptivesampler::Orientation orientation;
        mvadaptivesampler::Stepping stepping;
    } ways[] = {{mvadaptivesampler::Y_OF_X, mvadaptivesampler::STEEP_AND_EDGES},
                {mvadaptivesampler::Y_OF_X, mvadaptivesampler::EDGES_ONLY},
                {mvadaptivesampler::X_OF_Y, mvadaptivesampler::STEEP_AND_EDGES}};
    const auto grid = MakeCurveGrid(-6, 6, -4, 4);
    HDC memory = CreateCompatibleDC(nullptr);
    {
        TDC dc(memory);
        grid->Layout(dc, TRect(0, 20000, 30000, 0));
    }
    DeleteDC(memory);
    ASSERT_NE(grid->WorldToPixelY(grid->yMin), grid->WorldToPixelY(grid->yMax));
    for (const auto& way : ways) {
        const bool yOfX = way.orientation == mvadaptivesampler::Y_OF_X;
        for (const auto& c : cases) {
            std::u16string text = yOfX ? u"y=" : u"x=";
            for (const char16_t* at = c.formula; *at != 0; ++at) {
                text += *at == u'v' ? (yOfX ? u'x' : u'y') : *at;
            }
            std::unique_ptr<mvyfxexpression> branch;
            if (yOfX) {
                branch = std::make_unique<mvyfxexpression>(nullptr, mvstring(text.c_str()));
            } else {
                branch = std::make_unique<mvxfyexpression>(nullptr, mvstring(text.c_str()));
            }
            branch->SetAxis(grid.get());
            branch->options = c.options;
            branch->PrepareEvaluator();
            mvsamplebuffer samples;
            const int32_t count = mvadaptivesampler(*branch, *grid, way.orientation, way.stepping)
                                      .Sample(c.options, mvadaptivesampler::InitialRoom(c.options), samples);
            const std::vector<rulesample> expected =
                SampleByTheRules(*branch, *grid, way.orientation, way.stepping);
            ExpectTheRulesSamples(samples, count, expected,
                                  Utf8(text.c_str()) +
                                      (way.stepping == mvadaptivesampler::EDGES_ONLY ? " (edges only)" : ""));
        }
    }
}

// A branch that counts the points it evaluates.
class mvcountingyfx : public mvyfxexpression {
public:
    explicit mvcountingyfx(const char16_t* text) : mvyfxexpression(nullptr, mvstring(text)) {}
    int EvaluateY(double* out, double x) override {
        ++evaluations;
        return mvyfxexpression::EvaluateY(out, x);
    }
    void EvaluateYMany(const double* xs, int count, double* values, int* codes) override {
        evaluations += count;
        mvyfxexpression::EvaluateYMany(xs, count, values, codes);
    }
    int64_t evaluations = 0;
};

// The slope tests' second evaluation beside each point is taken only where
// a test asks for it: a curve on the window takes about two a sample, one
// that stays off the window about one.
TEST(AdaptiveSampling, TakesTheSecondEvaluationOnlyWhereASlopeTestAsks) {
    const auto grid = MakeCurveGrid(-6, 6, -4, 4);
    const struct {
        const char16_t* text;
        double mostPerSample;
    } cases[] = {{u"y=x/4", 2.1}, {u"y=x^2+100", 1.1}};
    for (const auto& c : cases) {
        mvcountingyfx branch(c.text);
        branch.SetAxis(grid.get());
        branch.PrepareEvaluator();
        branch.Plot();
        ASSERT_GT(branch.pointCount, 100) << Utf8(c.text);
        EXPECT_LE(static_cast<double>(branch.evaluations) / branch.pointCount, c.mostPerSample)
            << Utf8(c.text);
        EXPECT_GT(static_cast<double>(branch.evaluations) / branch.pointCount, c.mostPerSample - 1.0)
            << Utf8(c.text);
    }
}

TEST(AdaptiveSampling, DefaultOptionsSampleEvery0015From6To6) {
    const auto grid = MakeCurveGrid(-6, 6, -4, 40);
    const auto branch = MakeYfx(u"y=x^2", grid.get());
    ASSERT_EQ(branch->pointCount, 802);
    const mvsamplebuffer& samples = branch->samples;
    ASSERT_EQ(samples.GetCount(), 802);
    EXPECT_EQ(samples.GetIndependent(801), 6.0);
    // Positions are the grid's pixels of (x, f(x)) at sampling time.
    EXPECT_EQ(samples.GetPoint(801).x, grid->WorldToPixelX(6.0));
    EXPECT_EQ(samples.GetPoint(801).y, grid->WorldToPixelY(36.0));
    EXPECT_EQ(samples.GetIndependent(0), -6.0);
    for (int i = 1; i < 801; ++i) {
        EXPECT_NEAR(samples.GetIndependent(i) - samples.GetIndependent(i - 1), DefaultStep, 1e-12) << i;
        EXPECT_EQ(samples.GetCode(i), 0) << i;
    }
    // A smooth curve's samples are kept in about two bytes each.
    EXPECT_LE(samples.GetByteCount(), 802u * 5 / 2);
}

TEST(AdaptiveSampling, ManualRangeSamplesExactlyAtTheStepAndIgnoresPips) {
    const auto grid = MakeCurveGrid(-6, 6, -4, 4);
    mvcartesianequationstartupoptions options = ManualRange(0, 10, 0.5);
    options.SetEvaluateOnPips(1);
    const auto branch = MakeYfx(u"y=x^2", grid.get(), options);
    ASSERT_EQ(branch->pointCount, 21);
    for (int i = 0; i < 21; ++i) {
        EXPECT_EQ(branch->samples.GetIndependent(i), 0.5 * i);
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
    EXPECT_LT(branch->samples.GetCode(0), 0);
    EXPECT_NEAR(SmallestSpacing(*branch, -0.1, 0.1), DefaultStep / 1000, 1e-10);
    EXPECT_NEAR(SmallestSpacing(*branch, -6, -0.1), DefaultStep, 1e-9);
    EXPECT_NEAR(SmallestSpacing(*branch, 1, 5.9), DefaultStep, 1e-9);
    // The first valid sample lies within a hundredth of a step of 0.
    int first = 0;
    while (first < branch->pointCount && branch->samples.GetCode(first) != 0) {
        ++first;
    }
    ASSERT_LT(first, branch->pointCount);
    EXPECT_GE(branch->samples.GetIndependent(first), 0.0);
    EXPECT_LT(branch->samples.GetIndependent(first), DefaultStep / 100);
}

TEST(AdaptiveSampling, SamplesOnPipsFallExactlyOnThem) {
    const auto grid = MakeCurveGrid(-6, 6, -4, 4);
    mvcartesianequationstartupoptions options;
    options.SetEvaluateOnPips(1);
    const auto snapped = MakeYfx(u"y=x", grid.get(), options);
    const std::vector<double> xs = SampleXs(*snapped);
    // (The run ends by its regular positions, so the last pip may go unsampled.)
    for (int pip = -6; pip <= 5; ++pip) {
        EXPECT_NE(std::find(xs.begin(), xs.end(), static_cast<double>(pip)), xs.end()) << pip;
    }
    // Without the flag the regular positions miss most pips.
    options.SetEvaluateOnPips(0);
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
    EXPECT_TRUE(branch->samples.IsEmpty());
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
    EXPECT_TRUE(branch.samples.IsEmpty());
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
        options.SetStart(-Range / 2);
        options.SetFinish(Range / 2);
        options.SetStep(c.step);
        EXPECT_EQ(mvadaptivesampler::InitialRoom(options), c.room) << c.step;
    }
}

TEST(AdaptiveSampling, InvalidateFreesTheSamplesAndPrepareTakesThemAgain) {
    const auto grid = MakeCurveGrid(-6, 6, -4, 4);
    const auto branch = MakeYfx(u"y=1/x", grid.get());
    const std::vector<double> xs = SampleXs(*branch);
    ASSERT_GT(xs.size(), 802u); // more than the room the options first ask for
    const size_t bytes = branch->samples.GetByteCount();
    ASSERT_GT(bytes, 0u);
    branch->Invalidate(0);
    EXPECT_TRUE(branch->samples.IsEmpty());
    EXPECT_EQ(branch->pointCount, 0);
    branch->Prepare(0);
    EXPECT_EQ(SampleXs(*branch), xs);
    EXPECT_EQ(branch->samples.GetByteCount(), bytes);
}

TEST(AdaptiveSampling, TheProgressIndexFollowsThePosition) {
    const auto grid = MakeCurveGrid(-6, 6, -4, 4);
    auto branch = MakeYfx(u"y=x", grid.get(), {}, false);
    branch->SetXPosition(0.0);
    branch->Plot();
    EXPECT_EQ(branch->positionIndex, 401);
    branch->SetXPosition(1e300);
    branch->Plot();
    EXPECT_EQ(branch->positionIndex, 802);
}

} // namespace
