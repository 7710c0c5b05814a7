// The drawing of curves whose objects compute their own function: where
// the runs of samples break (off the plot, where the function fails), what
// each render mode puts on the page, exclusive-or drawing that erases
// itself, the 5-pixel hit test and points held on the curve.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "objects2d/calculus/mvsampledfunction.h"
#include "tests/objects2d/constructions/mvpointtesting.h"

namespace {

// A curve of x (or of y) given by a function; NaN stands for a failed
// evaluation.
class mvfunctionowner : public mvaxisobject {
public:
    explicit mvfunctionowner(std::function<double(double)> f, int kind = CURVE_Y_OF_X) : f_(std::move(f)) {
        curveKind_ = kind;
    }
    int GetTypeId() const override { return 292; }
    int EvaluateY(double* out, double v) override {
        *out = f_(v);
        return std::isnan(*out) ? -5 : 0;
    }

private:
    std::function<double(double)> f_;
};

class SampledFunction : public mvpointtest {
protected:
    void UseDrawingMode(mvaxisobject& object, int32_t mode) {
        mvaxisobjectdrawoptions options = object.GetDrawOptions();
        options.drawingMode = mode;
        options.lineThickness = 0.3;
        options.lineColour = Black;
        object.SetDrawOptions(options, mvaxisobjectdrawoptions::CHANGE_ALL);
    }
    // The runs of drawable samples, each as (first index, last index).
    static std::vector<std::pair<int, int>> Runs(const mvsampledfunction& curve) {
        std::vector<std::pair<int, int>> runs;
        int start = -1;
        for (int i = 0; i <= curve.GetCount(); ++i) {
            const bool drawable = i < curve.GetCount() && curve.Get(i).IsValid() &&
                                  curve.Get(i).secondCode != mvsampledfunction::OffPlotCode;
            if (drawable && start < 0) {
                start = i;
            } else if (!drawable && start >= 0) {
                runs.emplace_back(start, i - 1);
                start = -1;
            }
        }
        return runs;
    }
    bool InkedNear(double x, double y, int reach = 1) const {
        return DarkestNear(DeviceAt(x, y), reach) != White;
    }
};

// y = 10 - x² leaves the top of the -5..5 plot and comes back: two runs,
// each reaching exactly one sample beyond the edge.
TEST_F(SampledFunction, ACurveLeavingTheTopBreaksIntoTwoRunsOneSamplePastTheEdge) {
    mvfunctionowner owner([](double x) { return 10 - x * x; });
    mvsampledfunction curve;
    ASSERT_EQ(curve.Build(owner, &grid), 1);
    EXPECT_EQ(curve.GetCount(), mvsampledfunction::Steps + 1);
    EXPECT_DOUBLE_EQ(curve.Get(0).first, -5);
    EXPECT_DOUBLE_EQ(curve.Get(curve.GetCount() - 1).first, 5);
    const auto runs = Runs(curve);
    ASSERT_EQ(runs.size(), 2u);
    // Each run also enters from below, one sample past the bottom edge.
    const auto above = [&](int i) { return curve.Get(i).second > 5; };
    const auto below = [&](int i) { return curve.Get(i).second < -5; };
    EXPECT_TRUE(below(runs[0].first));
    EXPECT_FALSE(below(runs[0].first + 1));
    EXPECT_TRUE(above(runs[0].second));
    EXPECT_FALSE(above(runs[0].second - 1));
    EXPECT_TRUE(above(runs[1].first));
    EXPECT_FALSE(above(runs[1].first + 1));
    EXPECT_TRUE(below(runs[1].second));
    EXPECT_FALSE(below(runs[1].second - 1));

    UseDrawingMode(owner, 0);
    owner.SetAxis(&grid);
    curve.Draw(*dc_, owner, &grid);
    EXPECT_TRUE(InkedNear(-3, 1));
    EXPECT_TRUE(InkedNear(3, 1));
    EXPECT_FALSE(InkedNear(0, 4.9, 3)) << "nothing is drawn across the top while the curve is off the plot";
}

// Where the function fails the curve has a gap: runs on both sides and no
// segment across it; a function that fails everywhere draws and hits
// nothing.
TEST_F(SampledFunction, FailedEvaluationsLeaveGaps) {
    mvfunctionowner gap([](double x) { return std::fabs(x) < 1 ? NAN : 0.5 * x; });
    mvsampledfunction curve;
    curve.Build(gap, &grid);
    const auto runs = Runs(curve);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_LE(curve.Get(runs[0].second).first, -1);
    EXPECT_GE(curve.Get(runs[1].first).first, 1);
    TPoint across(grid.WorldToPixelX(0), grid.WorldToPixelY(0));
    EXPECT_EQ(curve.HitTest(&grid, across), 0);
    TPoint on(grid.WorldToPixelX(2), grid.WorldToPixelY(1));
    EXPECT_EQ(curve.HitTest(&grid, on), 1);

    mvfunctionowner none([](double) { return NAN; });
    for (int32_t mode : {0, 1, 2}) {
        UseDrawingMode(none, mode);
        none.SetAxis(&grid);
        curve.Build(none, &grid);
        Fill(White);
        curve.Draw(*dc_, none, &grid);
        for (double x = -4.5; x <= 4.5; x += 1.5) {
            EXPECT_FALSE(InkedNear(x, 0, 2)) << mode;
        }
        EXPECT_EQ(curve.HitTest(&grid, across), 0);
    }
    EXPECT_EQ(curve.Build(none, nullptr), 1);
    EXPECT_EQ(curve.GetCount(), 0);
}

// A point 5 device pixels off the curve hits it, 6 do not.
TEST_F(SampledFunction, HitsReachFiveDevicePixels) {
    mvfunctionowner line([](double) { return 1.0; });
    mvsampledfunction curve;
    curve.Build(line, &grid);
    const double pixel = grid.GetYPixelExact();
    const int x = grid.WorldToPixelX(0.3);
    const int y = grid.WorldToPixelY(1);
    for (int sign : {1, -1}) {
        TPoint five(x, y + sign * static_cast<int>(std::lround(5 * pixel)));
        TPoint six(x, y + sign * static_cast<int>(std::lround(6 * pixel)));
        EXPECT_EQ(curve.HitTest(&grid, five), 1) << sign;
        EXPECT_EQ(curve.HitTest(&grid, six), 0) << sign;
    }
    EXPECT_EQ(mvsampledfunction().HitTest(&grid, TPoint(x, y)), 0) << "no samples, no hit";
}

// Plain and smooth drawing ink the curve and nothing else; by exclusive-or
// it is evaluated column by column, and drawing twice restores every pixel.
TEST_F(SampledFunction, RenderModesAndExclusiveOrDrawing) {
    mvfunctionowner parabola([](double x) { return x * x - 3; });
    mvsampledfunction curve;
    curve.Build(parabola, &grid);
    for (int32_t mode : {0, 2}) {
        UseDrawingMode(parabola, mode);
        Fill(White);
        curve.Draw(*dc_, parabola, &grid);
        EXPECT_TRUE(InkedNear(0, -3)) << mode;
        EXPECT_TRUE(InkedNear(2, 1)) << mode;
        EXPECT_FALSE(InkedNear(0, 0, 3)) << mode;
    }
    UseDrawingMode(parabola, 1);
    Fill(White);
    mvsampledfunction unsampled;
    unsampled.Draw(*dc_, parabola, &grid);
    EXPECT_TRUE(InkedNear(0, -3)) << "exclusive-or drawing needs no samples";
    EXPECT_TRUE(InkedNear(-2, 1));
    EXPECT_TRUE(InkedNear(2.8, 4.84));
    unsampled.Draw(*dc_, parabola, &grid);
    for (int column = 0; column < Width; column += 3) {
        for (int row = 0; row < Height; row += 3) {
            ASSERT_EQ(Pixel(column, row), White) << column << "," << row;
        }
    }
}

// A point held on the curve keeps its x (snapped with flag bit 0) and takes
// y from the function; a curve of y exchanges the roles.
TEST_F(SampledFunction, PointsAreHeldOnTheCurve) {
    mvfunctionowner ofX([](double x) { return 2 * x; });
    double x = 1.23, y = 0;
    EXPECT_EQ(mvsampledfunction::Constrain(ofX, nullptr, &x, &y, 0), -99);
    EXPECT_EQ(mvsampledfunction::Constrain(ofX, &snap, &x, &y, 0), 0);
    EXPECT_DOUBLE_EQ(y, 2.46);
    snap.xSpacing = 0.5;
    x = 1.02;
    EXPECT_EQ(mvsampledfunction::Constrain(ofX, &snap, &x, &y, 1), 0);
    EXPECT_DOUBLE_EQ(x, 1);
    EXPECT_DOUBLE_EQ(y, 2);
    mvfunctionowner ofY([](double) { return 2.0; }, mvaxisobject::CURVE_X_OF_Y);
    x = 0, y = 3;
    EXPECT_EQ(mvsampledfunction::Constrain(ofY, &snap, &x, &y, 0), 0);
    EXPECT_DOUBLE_EQ(x, 2);
    EXPECT_DOUBLE_EQ(y, 3);
    mvsampledfunction vertical;
    vertical.Build(ofY, &grid);
    TPoint on(grid.WorldToPixelX(2), grid.WorldToPixelY(-4));
    EXPECT_EQ(vertical.HitTest(&grid, on), 1) << "a curve of y is sampled along y";
}

} // namespace
