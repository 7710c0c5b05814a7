// Polar branches and θ lines: the factories, the options they copy, the
// sampling of r over the θ range (one evaluation a sample, the last at the
// finish, samples far off the window marked), drawing with the negative-r
// parts broken, slow plotting with its status text, tracing in plot mode 1,
// points on the curve, extent and gradient; the θ line drawn solid one way
// and broken the other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "curves2d/mvcurves2dresults.h"
#include "curves2d/mvpolarexpression.h"
#include "curves2d/mvthetaexpression.h"
#include "expressions/mvbranchregistration.h"
#include "expressions/mvequation.h"
#include "expressions/mvexpressionresults.h"
#include "objects2d/constructions/mvgridsnap.h"
#include "platform/win/locale.h"
#include "tests/curves2d/mvcurvedrawtesting.h"
#include "tests/curves2d/mvrecordtesting.h"

namespace {

// Runs polar branches and θ lines through evaluation, sampling, record streaming and drawing, and
// compares the outcome with values worked out from the formulas. Tests without drawing build a
// grid, set its angle unit, and pass it to MakePolar, which attaches a branch, copies the page's
// range and parses the text. Plot then fills samples and pointCount, which the sampling tests read
// directly. The drawing tests go through the fixture's grid, device context and application status
// instead: they ready a branch, set a plot state, call Draw until complete and then look at
// pixels. The unit has to be set before a branch takes its options, since the range follows from
// it.
constexpr double TwoPi = 6.283185308;
// One degree of the range above, 6.283185308 / 360. Both constants are compared exactly in places,
// and TwoPi is about 8e-10 more than the true 2π, so putting std::numbers::pi in their place would
// make those comparisons fail.
constexpr double OneDegree = 0.017453292522222223;

// A branch of "r=" + formula on the grid, its options those of the page.
std::unique_ptr<mvpolarexpression> MakePolar(const char16_t* text, mvgrid* grid) {
    // Static, so that the list whose address goes to AttachToEquation is still there after this
    // function returns.
    static mvconstantlist none;
    auto branch = std::make_unique<mvpolarexpression>(nullptr, mvstring(text));
    branch->AttachToEquation(grid, &none, 1, mvaxisobject::CURVE_POLAR);
    branch->options.SetPage(grid, 1);
    // The parse result is dropped here, so a text that does not parse still gives a branch. A test
    // that wants the code calls PrepareEvaluator again.
    branch->PrepareEvaluator();
    return branch;
}

TEST(PolarBranch, TheFactoriesMakeBothKindsAndTheirOptions) {
    mvequation equation(mvequation::TYPE_POLAR);
    // CreateBranch is asked for 40 and 41, while the objects it makes report 140 and 141, the
    // numbers CreateObjectOfType takes below.
    mvexpression* polar = mvbranchregistration::CreateBranch(40, &equation, mvstring(u"r=1"));
    mvexpression* theta = mvbranchregistration::CreateBranch(41, &equation, mvstring(u"t=1"));
    EXPECT_NE(dynamic_cast<mvpolarexpression*>(polar), nullptr);
    // ASSERT rather than EXPECT, as theta is dereferenced in the checks that follow.
    ASSERT_NE(dynamic_cast<mvthetaexpression*>(theta), nullptr);
    EXPECT_EQ(polar->GetTypeId(), 140);
    EXPECT_EQ(theta->GetTypeId(), 141);
    EXPECT_NE(theta->GetFlags() & mvaxisobject::FLAG_NO_POINTS, 0u) << "points cannot go on a θ line";
    delete polar;
    delete theta;
    for (int32_t id : {140, 141}) {
        mvaxisobject* made = mvaxisobject::CreateObjectOfType(id);
        EXPECT_NE(dynamic_cast<mvexpression*>(made), nullptr) << id;
        delete made;
    }
}

TEST(PolarBranch, TakesTheAutomaticRangeOfTheEquationsPage) {
    const auto grid = MakeCurveGrid(-4, 4, -4, 4);
    grid->angleUnit = mvgrid::DEGREES;
    mvequation equation(mvequation::TYPE_POLAR);
    equation.SetAxis(grid.get());
    ASSERT_EQ(equation.CreateStartupOptions(), 1);
    ASSERT_NE(dynamic_cast<mvpolarequationstartupoptions*>(equation.GetStartupOptions()), nullptr);
    auto* branch = dynamic_cast<mvpolarexpression*>(equation.CreateBranch(0, mvstring(u"r=2"), mvstring()));
    ASSERT_NE(branch, nullptr);
    EXPECT_EQ(branch->GetParameterFinish(), 360.0);
    EXPECT_EQ(branch->GetParameterStep(), 1.0);
    grid->angleUnit = mvgrid::RADIANS;
    // Copying again after the change of unit turns 0 to 360 by 1 into 0 to TwoPi by OneDegree.
    branch->CopyStartupOptions();
    EXPECT_EQ(branch->GetParameterFinish(), TwoPi);
    EXPECT_EQ(branch->GetParameterStep(), OneDegree);
}

TEST(PolarBranch, ParsesTheTextAfterRWithThetaAsItsVariable) {
    const auto grid = MakeCurveGrid(-4, 4, -4, 4);
    grid->angleUnit = mvgrid::RADIANS;
    const auto branch = MakePolar(u"r=1+2*COS(t)", grid.get());
    EXPECT_EQ(branch->evaluator.GetMainVariableName(), u"t");
    double r = 0;
    ASSERT_EQ(branch->EvaluateRadiusAt(&r, std::numbers::pi), 0);
    // At θ = π the cosine is -1, so r = 1 - 2 = -1: a negative radius is a proper value with code
    // 0, not a failure.
    EXPECT_NEAR(r, -1, 1e-12);
    double x = 0;
    double y = 0;
    // At θ = π/2 the cosine term vanishes and r = 1, which puts the point at (0, 1).
    ASSERT_EQ(branch->EvaluateXAt(&x, std::numbers::pi / 2), 0);
    ASSERT_EQ(branch->EvaluateYAt(&y, std::numbers::pi / 2), 0);
    EXPECT_NEAR(x, 0, 1e-9);
    EXPECT_NEAR(y, 1, 1e-9);
    EXPECT_EQ(MakePolar(u"r=(t", grid.get())->PrepareEvaluator(),
              mvexpressionresults::ParseUnbalancedBracket);
    // r beyond 100000 window heights counts as invalid.
    const auto far = MakePolar(u"r=1/t", grid.get());
    // The window is 8 units high, so the limit is 800000, and 1 / 1e-9 = 1e9 lies beyond it.
    EXPECT_EQ(far->EvaluateRadiusAt(&r, 1e-9), mvexpressionresults::EvaluateInfinite);
}

TEST(PolarSampling, TheDefaultRangeTakes362PlacesAndEndsExactlyAtTheFinish) {
    const auto grid = MakeCurveGrid(-4, 4, -4, 4);
    grid->angleUnit = mvgrid::RADIANS;
    const auto branch = MakePolar(u"r=1+2*COS(t)", grid.get());
    ASSERT_EQ(branch->Plot(), 1);
    // Steps of one degree over the full turn take 361 places with both ends counted; the expected
    // capacity is one more.
    EXPECT_EQ(branch->samples.capacity(), 362u);
    ASSERT_EQ(branch->pointCount, static_cast<int32_t>(branch->samples.size()));
    const mvvalidatedpolarvalues& last = branch->samples.back();
    double x = 0;
    double y = 0;
    branch->EvaluateXAt(&x, TwoPi);
    branch->EvaluateYAt(&y, TwoPi);
    // The last point must equal an evaluation at the finish itself, bit for bit. A point taken at
    // a θ reached by adding steps could differ in its last digits, which is why only the recorded
    // θ gets a tolerance.
    EXPECT_EQ(last.first, x);
    EXPECT_EQ(last.second, y);
    EXPECT_NEAR(last.theta, TwoPi, 1e-12);
    for (size_t i = 0; i + 1 < branch->samples.size(); ++i) {
        const mvvalidatedpolarvalues& sample = branch->samples[i];
        EXPECT_NEAR(sample.theta, i * OneDegree, 1e-12);
        EXPECT_NEAR(sample.r, 1 + 2 * std::cos(sample.theta), 1e-12);
        // The curve reaches no further than x = 3 and |y| = 1.76 in a window of ±4, so no sample
        // may carry the off-window mark.
        EXPECT_EQ(sample.firstCode, 0);
        EXPECT_EQ(sample.screenX, grid->WorldToPixelX(sample.first));
    }
}

TEST(PolarSampling, SamplesFarOffTheWindowAreMarkedButNotTheirNeighboursOnIt) {
    // A circle of radius 3 about (3, 0) through the origin: mostly off a
    // window of ±1, back on it near θ = ±90°.
    const auto grid = MakeCurveGrid(-1, 1, -1, 1);
    const auto branch = MakePolar(u"r=6*COS(t)", grid.get());
    branch->Plot();
    int marked = 0;
    for (size_t i = 0; i < branch->samples.size(); ++i) {
        const mvvalidatedpolarvalues& sample = branch->samples[i];
        const bool inside = std::fabs(sample.first) <= 1 && std::fabs(sample.second) <= 1;
        if (inside) {
            EXPECT_EQ(sample.firstCode, 0) << i;
        }
        if (sample.firstCode == mvsampledcurve::OffWindowCode) {
            ++marked;
            // For i = 0 the value i - 1 wraps round to the largest size_t, and the test against
            // size() below drops it along with the index past the end.
            for (size_t j : {i - 1, i + 1}) {
                if (j < branch->samples.size()) {
                    const auto& beside = branch->samples[j];
                    // A sample beside one in the window must stay unmarked even when it lies
                    // outside itself, so the piece of curve that crosses the window's edge keeps
                    // both its ends.
                    EXPECT_FALSE(std::fabs(beside.first) <= 1 && std::fabs(beside.second) <= 1) << i;
                }
            }
        }
    }
    // In steps of one degree, 81° to 99° and 261° to 279° lie inside, 38 samples of 361. Taking
    // off the four neighbours leaves about 319 marked.
    EXPECT_GT(marked, 300);
}

// Each point is r (cos θ, sin θ) with θ in the page's unit; where r has
// no value the sample keeps its code and the point before it, and the
// sample after it is never marked off the window.
TEST(PolarSampling, PointsLieAtTheirAngleAndFailedOnesStayBehind) {
    const auto grid = MakeCurveGrid(-1, 1, -1, 1);
    grid->angleUnit = mvgrid::DEGREES;
    const auto branch = MakePolar(u"r=SQR(COS(t))*4", grid.get());
    branch->options.SetPage(grid.get(), 1);
    ASSERT_EQ(branch->options.finish, 360.0);
    branch->Plot();
    ASSERT_EQ(branch->samples.size(), 361u);
    int failed = 0;
    for (size_t i = 0; i < branch->samples.size(); ++i) {
        const mvvalidatedpolarvalues& sample = branch->samples[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(sample.firstCode, sample.secondCode);
        // Only negative codes count as failures. Samples marked off the window still hold their
        // true position and go on to the angle check below.
        if (sample.firstCode < 0) {
            ++failed;
            // Guards the i - 1 below. The first sample does have a value, as cos 0 = 1.
            ASSERT_GT(i, 0u);
            EXPECT_EQ(sample.first, branch->samples[i - 1].first);
            EXPECT_EQ(sample.second, branch->samples[i - 1].second);
            continue;
        }
        // θ is held to 360 because the last point is taken at the finish, even if its recorded θ
        // should run past it.
        const double angle = std::min(sample.theta, 360.0) * OneDegree;
        EXPECT_NEAR(sample.first, sample.r * std::cos(angle), 1e-12);
        EXPECT_NEAR(sample.second, sample.r * std::sin(angle), 1e-12);
        if (i > 0 && branch->samples[i - 1].firstCode < 0) {
            EXPECT_NE(sample.firstCode, mvsampledcurve::OffWindowCode);
        }
    }
    // The whole degrees strictly between the ends are 91 to 269, which is 179 samples. Rounding of
    // the cosine at 90° and 270° decides whether one or both of those join them.
    EXPECT_NEAR(failed, 180, 1); // cos θ < 0 for 90° < θ < 270°, give or take the ends
}

// A stored range asking for more samples than a buffer holds gives none.
TEST(PolarSampling, RangesThatCannotBeSampledGiveNoSamples) {
    const auto grid = MakeCurveGrid(-4, 4, -4, 4);
    struct rangecase {
        double start, finish, step;
    };
    // In turn: 1e12 samples, a step of zero, a step backwards, a finish that is not a number, and
    // a finish before the start. Plot still returns 1 for these, so pointCount is what tells that
    // nothing was sampled.
    const rangecase cases[] = {{0, 1e9, 1e-3}, {0, 1, 0}, {0, 1, -1}, {0, std::nan(""), 1}, {1, 0, 0.1}};
    for (const rangecase& c : cases) {
        const auto branch = MakePolar(u"r=1", grid.get());
        branch->options.start = c.start;
        branch->options.finish = c.finish;
        branch->options.step = c.step;
        EXPECT_EQ(branch->Plot(), 1);
        EXPECT_EQ(branch->pointCount, 0) << c.finish << " " << c.step;
    }
}

TEST(PolarBranch, TheExtentCoversThePointsOfTheRange) {
    const auto grid = MakeCurveGrid(-10, 10, -10, 10);
    grid->angleUnit = mvgrid::RADIANS;
    const auto branch = MakePolar(u"r=1+2*COS(t)", grid.get());
    // The bounds start out reversed and outside the window, so one that GetExtent left alone would
    // fail its check.
    double xFrom = 99;
    double xTo = -99;
    double yFrom = 99;
    double yTo = -99;
    branch->GetExtent(&xFrom, &xTo, &yFrom, &yTo);
    // x = cos θ + 2cos²θ is least where cos θ = -1/4; y = sin θ + sin 2θ.
    EXPECT_NEAR(xTo, 3, 1e-9);
    // At cos θ = -1/4, x is -1/4 + 2/16 = -0.125. This extreme and those of y fall between whole
    // degrees, hence the wide tolerance, while the greatest x lies exactly at θ = 0.
    EXPECT_NEAR(xFrom, -0.125, 0.01);
    EXPECT_NEAR(yTo, 1.76, 0.01);
    EXPECT_NEAR(yFrom, -1.76, 0.01);
}

TEST(PolarBranch, GradientAndPointsOnTheCurve) {
    const auto grid = MakeCurveGrid(-4, 4, -4, 4);
    grid->angleUnit = mvgrid::RADIANS;
    const auto circle = MakePolar(u"r=2", grid.get());
    double m = 0;
    ASSERT_EQ(circle->EvaluateGradient(&m, std::numbers::pi / 4), 0);
    EXPECT_NEAR(m, -1, 1e-4);
    // The circle's tangent at (2, 0) has no finite slope, and this is reported through the return
    // code.
    EXPECT_EQ(circle->EvaluateGradient(&m, 0), mvcurves2dresults::NoSnap) << "vertical";

    mvgridsnap snap;
    snap.thetaStep = std::numbers::pi / 16;
    // (1, 1.2) lies at about 50.2°, which is 4.46 steps of 11.25°. It goes to the fourth step,
    // 45°, and then out to r = 2, about (1.414, 1.414).
    double x = 1;
    double y = 1.2;
    double theta = 0;
    EXPECT_EQ(circle->ConstrainPoint(nullptr, &x, &y, 1), mvcurves2dresults::NoSnap);
    EXPECT_EQ(circle->ConstrainPoint(&snap, &x, &y, 1), 0);
    EXPECT_EQ(snap.mode, mvgridsnap::SNAP_THETA);
    // The nearest point at a multiple of π/16: 4π/16.
    EXPECT_NEAR(x, 2 * std::cos(std::numbers::pi / 4), 1e-9);
    EXPECT_NEAR(y, 2 * std::sin(std::numbers::pi / 4), 1e-9);
    // (-3, 0.1) lies at about 178.1°, nearest to the sixteenth step, which is π.
    x = -3;
    y = 0.1;
    ASSERT_EQ(circle->GetPointParameter(&snap, &x, &y, &theta, 1), 0);
    EXPECT_NEAR(theta, std::numbers::pi, 1e-9);
    // With 2 as the last argument the θ passed in is used rather than the point's angle: 100 is
    // past the finish and comes back as exactly TwoPi. With 0 the call is refused.
    theta = 100;
    ASSERT_EQ(circle->GetPointParameter(&snap, &x, &y, &theta, 2), 0);
    EXPECT_EQ(theta, TwoPi) << "held in the range";
    EXPECT_EQ(circle->GetPointParameter(&snap, &x, &y, &theta, 0), mvcurves2dresults::NoSnap);
}

TEST(PolarRecords, TheBranchAndItsSamplesRoundTrip) {
    mvpolarexpression written(nullptr, mvstring(u"r=2"));
    written.SetLabel(mvstring(u"a=1"));
    const std::string bytes = Record(written);
    // These four bytes are the version of the branch part. The version of the class itself is not
    // in the bytes, so ReadRecord takes it as an argument.
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x02\x00\x00\x00", 4));
    mvpolarexpression read(streamableInit);
    ASSERT_EQ(ReadRecord(bytes, 1, read), PS_OK);
    EXPECT_EQ(read.GetText(), u"r=2");
    EXPECT_EQ(read.GetLabel(), u"a=1");
    mvthetaexpression line(nullptr, mvstring(u"t=1"));
    mvthetaexpression lineRead(streamableInit);
    ASSERT_EQ(ReadRecord(Record(line), 1, lineRead), PS_OK);
    EXPECT_EQ(lineRead.GetText(), u"t=1");

    // The values set differ from one another, so fields read back in the wrong order would show.
    mvvalidatedpolarvalues sample;
    sample.first = 1;
    sample.second = 2;
    sample.secondCode = -3;
    sample.screenX = 7;
    sample.r = -2.5;
    sample.theta = 0.25;
    const std::string sampleBytes = Record(sample);
    mvvalidatedpolarvalues again(streamableInit);
    ASSERT_EQ(ReadRecord(sampleBytes, 1, again), PS_OK);
    EXPECT_EQ(again.second, 2.0);
    EXPECT_EQ(again.secondCode, -3);
    EXPECT_EQ(again.screenX, 7);
    EXPECT_EQ(again.r, -2.5);
    EXPECT_EQ(again.theta, 0.25);
    // The failing reads come last, after the values in again have been checked: an unknown version
    // has its own code, and a record one byte short gives a negative one.
    EXPECT_EQ(ReadRecord(sampleBytes, 2, again), PS_UNKNOWN_VERSION);
    EXPECT_LT(ReadRecord(sampleBytes.substr(0, sampleBytes.size() - 1), 1, again), 0);
}

// Drawing.

class PolarDrawing : public mvcurvedrawtest {
protected:
    // Makes a branch ready to draw in the given plot mode but does not draw it. The unit is set
    // before MakePolar copies the range, and a thickness of 0 keeps the branch's own.
    std::unique_ptr<mvpolarexpression> Drawn(const char16_t* text, int plotMode, double thickness = 0.0) {
        grid_->angleUnit = mvgrid::RADIANS;
        auto branch = MakePolar(text, grid_.get());
        if (thickness > 0) {
            mvaxisobjectdrawoptions options = branch->GetDrawOptions();
            options.lineThickness = thickness;
            branch->SetDrawOptions(options, 0x3FFF);
        }
        Ready(*branch, plotMode);
        return branch;
    }
    // Of n points of the curve evenly over θ from..to, how many lie on a
    // pixel without the curve's colour (strict), or without it on the
    // pixels beside too.
    int GapsAlong(mvpolarexpression& branch, double from, double to, int n, bool strict) const {
        int gaps = 0;
        for (int i = 0; i < n; ++i) {
            // Both ends are included, so n must be at least 2. From 0.2 to 1.8 with n = 200 the
            // points are about 0.008 apart.
            const double theta = from + (to - from) * i / (n - 1);
            double x = 0;
            double y = 0;
            branch.EvaluateXAt(&x, theta);
            branch.EvaluateYAt(&y, theta);
            const TPoint at = Device(x, y);
            // The loose test forgives a curve drawn one pixel aside and suits proving a line
            // solid. The strict one looks at the exact pixel, as short gaps between dots would
            // vanish among coloured neighbours.
            gaps += (strict ? Near(Pixel(at.x, at.y), CurveBlue) : CurveAround(x, y)) ? 0 : 1;
        }
        return gaps;
    }
};

// r = 1 + 2cos θ: the outer loop (r > 0) solid through (3, 0); the inner
// loop (r < 0 for 2π/3 < θ < 4π/3) broken through (1, 0): dotted through
// GDI, dashed through GDI+, every other step left out when traced.
TEST_F(PolarDrawing, TheInnerLoopWhereRIsNegativeIsBroken) {
    UseWindow(-2, 4, -2, 2);
    for (const auto& [mode, thickness] : {std::pair{0, 0.8}, {2, 0.8}, {1, 0.0}}) {
        // The modes share one bitmap, so the curve of the mode before has to go first.
        Fill(White);
        auto branch = Drawn(u"r=1+2*COS(t)", mode, thickness);
        DrawAll(*branch);
        EXPECT_EQ(branch->GetPlotState(), PLOT_COMPLETE);
        EXPECT_TRUE(CurveAround(3, 0)) << mode;
        // (2, 0) lies between the inner loop's end at x = 1 and the outer loop's at x = 3, where
        // nothing may be drawn.
        EXPECT_FALSE(CurveAround(2, 0)) << mode;
        // 0.2 to 1.8 stays short of 2π/3, about 2.09, where r changes sign; 2.3 to 4.0 below stays
        // between that and 4π/3, about 4.19.
        EXPECT_EQ(GapsAlong(*branch, 0.2, 1.8, 200, false), 0) << "outer loop solid in mode " << mode;
        EXPECT_GE(GapsAlong(*branch, 2.3, 4.0, 200, true), 20) << "inner loop broken in mode " << mode;
    }
}

TEST_F(PolarDrawing, SlowPlottingShowsThetaAndRAndFinishes) {
    // The status text holds formatted numbers, so the locale is fixed to get a decimal point on
    // any machine.
    const mvscopedlocale english{0x0409};
    auto branch = Drawn(u"r=2", 0);
    branch->SetChunkSize(10);
    branch->SetPlotState(PLOT_START);
    branch->Draw(dc_.get(), 0, 1);
    branch->Draw(dc_.get(), 0, 1);
    EXPECT_EQ(branch->GetPlotState(), PLOT_PLOTTING);
    // After two draws with a chunk of 10 the plot stands at 21 steps of one degree: 21 × 0.0174533
    // = 0.3665.
    EXPECT_EQ(application_.status, u"\u03B8 = 0.3665, r = 2");
    TicksToComplete(*branch);
    // (-2, 0) is the point at θ = π, well past what the first two draws reached.
    EXPECT_TRUE(CurveAround(-2, 0));
}

TEST_F(PolarDrawing, DirectTracingShowsInvalidWhereRHasNoValueAndEndsComplete) {
    const mvscopedlocale english{0x0409};
    auto branch = Drawn(u"r=SQR(COS(t))", 1);
    branch->SetChunkSize(5);
    branch->SetPlotState(PLOT_START);
    bool sawInvalid = false;
    int ticks = 0;
    // The limit of 1000 ends the loop if the plot never completes. About 361 samples at 5 a draw
    // need some 73 draws, within the 100 allowed below.
    while (branch->GetPlotState() != PLOT_COMPLETE && ticks++ < 1000) {
        branch->Draw(dc_.get(), 0, 1);
        // Looked at after each draw, since later draws replace the text and r has a value again by
        // the end of the range.
        sawInvalid =
            sawInvalid || application_.status.View().find(u"r = Invalid") != std::u16string_view::npos;
    }
    EXPECT_EQ(branch->GetPlotState(), PLOT_COMPLETE);
    EXPECT_LT(ticks, 100);
    EXPECT_TRUE(sawInvalid);
    EXPECT_EQ(application_.status.View().substr(0, 4), u"\u03B8 = ");
    EXPECT_TRUE(CurveAround(1, 0)) << "r = 1 at θ = 0";
    // No marker or radius line is left behind: a point away from the curve stays white.
    EXPECT_FALSE(branch->trace.markerDrawn);
    EXPECT_FALSE(branch->trace.markDrawn);
    EXPECT_EQ(Pixel(Device(-3, 3).x, Device(-3, 3).y), White);
}

// θ lines.

class ThetaDrawing : public mvcurvedrawtest, public ::testing::WithParamInterface<int> {};

TEST_P(ThetaDrawing, SolidIntoTheFirstQuadrantAndBrokenIntoTheThird) {
    grid_->angleUnit = mvgrid::RADIANS;
    mvthetaexpression line(nullptr, mvstring(u"t=1"));
    mvaxisobjectdrawoptions options = line.GetDrawOptions();
    options.lineThickness = 0.8; // dashes of a pen this wide are whole pixels long
    line.SetDrawOptions(options, 0x3FFF);
    Ready(line, GetParam());
    line.SetPlotState(PLOT_START);
    line.Draw(dc_.get(), 0, 1);
    EXPECT_EQ(line.GetPlotState(), PLOT_COMPLETE);
    double angle = 0;
    ASSERT_EQ(line.EvaluateY(&angle, 0), 0);
    EXPECT_EQ(angle, 1.0);
    int total = 0;
    const double c = std::cos(1.0);
    const double s = std::sin(1.0);
    // Both stretches begin 0.3 from the origin, clear of the place where the solid and the broken
    // half meet. One missed point is allowed for rounding.
    const int solid = CoveredAlong(0.3 * c, 0.3 * s, 3.5 * c, 3.5 * s, &total);
    EXPECT_GE(solid, total - 1);
    const int broken = CoveredAlong(-0.3 * c, -0.3 * s, -3.5 * c, -3.5 * s, &total);
    EXPECT_GT(broken, total / 5);
    // The upper bound proves there are gaps, and the lower one that the half is drawn at all.
    EXPECT_LT(broken, total * 9 / 10);
    TPoint beyond(grid_->WorldToPixelX(-1), grid_->WorldToPixelY(1));
    // This point is on the broken half: a hit counts along the whole line, whether or not a dash
    // covers the pixel.
    TPoint onIt(grid_->WorldToPixelX(-c), grid_->WorldToPixelY(-s));
    EXPECT_EQ(line.HitTest(&onIt), 1);
    EXPECT_EQ(line.HitTest(&beyond), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ThetaDrawing, ::testing::Values(0, 1, 2), [](const ::testing::TestParamInfo<int>& info) {
        return std::string(info.param == 0 ? "Plain" : info.param == 1 ? "Direct" : "Smooth");
    });

// A plain TEST_F on a parametrised fixture: it runs once and must not call GetParam(), so the mode
// is given to Ready directly. The unit is left as the fixture's grid has it, which is degrees.
TEST_F(ThetaDrawing, DegreesAndAnAngleWithoutValue) {
    mvthetaexpression line(nullptr, mvstring(u"t=90"));
    Ready(line, 0);
    DrawAll(line);
    EXPECT_TRUE(CurveAround(0, 3)) << "90° points up";
    EXPECT_FALSE(CurveAround(3, 0));
    mvthetaexpression none(nullptr, mvstring(u"t=LN(0-1)"));
    Ready(none, 0);
    none.SetPlotState(PLOT_START);
    none.Draw(dc_.get(), 0, 1);
    EXPECT_EQ(none.GetPlotState(), PLOT_COMPLETE);
    TPoint origin(grid_->WorldToPixelX(0), grid_->WorldToPixelY(0));
    // A θ line with a value passes through the origin, so a miss there shows that this one has no
    // points at all.
    EXPECT_EQ(none.HitTest(&origin), 0);
}

} // namespace
