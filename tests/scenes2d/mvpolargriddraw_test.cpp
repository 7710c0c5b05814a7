// The polar grid: circles at the radii of the x ticks (and their minor
// divisions), radial lines and diagonals, clipped to the plot area, in
// plain and smooth drawing.
#include <gtest/gtest.h>

#include <cmath>

#include "scenes2d/mvgrid.h"
#include "scenes2d/mvgridpainter.h"
#include "tests/scenes2d/mvgriddrawtesting.h"

namespace {

constexpr int PlainDrawing = 0;
constexpr double Degree = 3.141592653589793 / 180;
constexpr COLORREF Minor = RGB(237, 237, 237);

class PolarGridDrawing : public mvgriddrawtest {
protected:
    void PaintPolar(mvgrid& grid, int drawingMode, int minorDivisions) {
        grid.options = (grid.options & ~mvgrid::OPTION_GRID_LINES) | mvgrid::OPTION_POLAR_GRID;
        grid.drawOptions.drawingMode = drawingMode;
        grid.minorDivisions = minorDivisions;
        LayOut(grid, -6, 6, -4, 4);
        grid.Paint(*dc_);
    }
    // How many squares of `side` by `side` pixels inside the plot, a pixel
    // in from its edges, show only the background.
    int WhiteSquaresInPlot(const mvgrid& grid, int side = 1) const {
        TRect plot = grid.GetPlotRect();
        dc_->LPtoDP(plot);
        plot.Normalize();
        const auto whiteSquare = [&](int left, int top) {
            for (int y = top; y < top + side; ++y) {
                for (int x = left; x < left + side; ++x) {
                    if (Pixel(x, y) != White) {
                        return false;
                    }
                }
            }
            return true;
        };
        int white = 0;
        for (int y = plot.top + 1; y + side < plot.bottom; ++y) {
            for (int x = plot.left + 1; x + side < plot.right; ++x) {
                white += whiteSquare(x, y) ? 1 : 0;
            }
        }
        return white;
    }
    // The device pixel at radius r and an angle in degrees.
    POINT Polar(const mvgrid& grid, double r, double degrees) const {
        return DeviceOf(grid, r * std::cos(degrees * Degree), r * std::sin(degrees * Degree));
    }
};

TEST_F(PolarGridDrawing, CirclesLieAtEveryTickRadius) {
    mvgrid grid;
    PaintPolar(grid, PlainDrawing, 0);
    // Within the two pixels by which the platform's ellipses, leaving out
    // their right and bottom edges, fall short of a true circle.
    for (const double r : {1.0, 2.0, 3.0}) {
        for (const double angle : {20.0, 115.0, 200.0, 330.0}) {
            SCOPED_TRACE(testing::Message() << "r " << r << " at " << angle << " degrees");
            EXPECT_EQ(DarkestNear(Polar(grid, r, angle), 2), Grey);
            EXPECT_EQ(DarkestNear(Polar(grid, r + 0.5, angle), 2), White);
        }
    }
    // The diagonals through the origin.
    EXPECT_EQ(DarkestNear(DeviceOf(grid, 2.7, 2.7)), Grey);
    EXPECT_EQ(DarkestNear(DeviceOf(grid, -2.7, 2.7)), Grey);
    EXPECT_EQ(DarkestNear(DeviceOf(grid, 5.2, -3.7)), White) << "no radial lines without minor divisions";
    // No Cartesian lines, and the axes on top.
    EXPECT_EQ(DarkestNear(DeviceOf(grid, 2.5, 1.5)), White);
    EXPECT_EQ(WorldPixel(grid, 2.5, 0), Black);
}

TEST_F(PolarGridDrawing, CirclesStopAtThePlotsEdge) {
    mvgrid grid;
    PaintPolar(grid, PlainDrawing, 0);
    // The circle of radius 5 leaves the plot through its top edge near
    // x = 3: inside the edge it shows, outside it is clipped.
    const int top = Device(0, grid.GetPlotRect().top).y;
    for (const int rows : {3, -3}) {
        const double y =
            grid.PixelToWorldY(grid.GetPlotRect().top) - rows * grid.GetYPixelExact() / grid.GetYScale();
        const POINT onCircle = DeviceOf(grid, std::sqrt(25 - y * y), y);
        ASSERT_NEAR(onCircle.y, top + rows, 1);
        EXPECT_EQ(DarkestNear(onCircle), rows > 0 ? Grey : White) << rows;
    }
}

TEST_F(PolarGridDrawing, RadialLinesDivideAQuarterTurnTwiceAsFinelyWhenSmooth) {
    // Two minor divisions: plain drawing every 45 degrees, smooth drawing
    // every 22.5 degrees, starting from the diagonal.
    for (const int mode : {PlainDrawing, int{mvgriddrawoptions::SmoothDrawing}}) {
        SCOPED_TRACE(mode);
        Fill(White);
        mvgrid grid;
        PaintPolar(grid, mode, 2);
        const bool smooth = mode == mvgriddrawoptions::SmoothDrawing;
        EXPECT_LT(Sum(DarkestNear(Polar(grid, 2.25, 135))), Sum(White)) << "every mode";
        const COLORREF between = DarkestNear(Polar(grid, 2.25, 67.5));
        if (smooth) {
            EXPECT_LT(Sum(between), Sum(White));
        } else {
            EXPECT_EQ(between, White);
        }
        EXPECT_EQ(DarkestNear(Polar(grid, 2.25, 56.25)), White);
        // Minor circles at half the tick step.
        const COLORREF minorCircle = DarkestNear(Polar(grid, 2.5, 10));
        if (smooth) {
            EXPECT_LT(Sum(minorCircle), Sum(White));
        } else {
            EXPECT_EQ(minorCircle, Minor);
        }
    }
}

// A hundred thousand minor divisions, far more radial lines than the plot
// shows apart: however few of them the paint draws, they fill the plot all
// round the origin, without a pixel's gap when smooth, and when plain with
// no gap wider than a stray pixel (whole-pixel ends bend thin lines apart).
TEST_F(PolarGridDrawing, DenseRadialLinesFillThePlotAllRound) {
    for (const int mode : {PlainDrawing, int{mvgriddrawoptions::SmoothDrawing}}) {
        SCOPED_TRACE(mode);
        Fill(White);
        mvgrid grid;
        PaintPolar(grid, mode, 100000);
        EXPECT_EQ(WhiteSquaresInPlot(grid, mode == PlainDrawing ? 2 : 1), 0);
    }
}

TEST_F(PolarGridDrawing, AFarOffPlotDrawsOnlyTheCirclesThatMeetIt) {
    mvgrid grid;
    grid.options = (grid.options & ~mvgrid::OPTION_GRID_LINES) | mvgrid::OPTION_POLAR_GRID;
    grid.drawOptions.drawingMode = PlainDrawing;
    LayOut(grid, 1e6, 1e6 + 12, 1, 9);
    grid.Paint(*dc_);
    // The circle of radius 1000006 crosses y = 5 at x = sqrt(1000006^2 - 25).
    const double r = 1e6 + 6;
    const POINT onCircle = DeviceOf(grid, std::sqrt(r * r - 25), 5);
    EXPECT_EQ(DarkestNear(onCircle, 2), Grey);
    EXPECT_EQ(DarkestNear(DeviceOf(grid, 1e6 + 6.5, 5), 2), White);
}

// A plot zoomed in a million units from the origin, where the radial
// lines reach far beyond the logical range: the one at 75 degrees still
// crosses the plot's middle, which lies in its direction, and no line
// crosses beside it (the next lie 30 degrees away). No circle meets the plot.
TEST_F(PolarGridDrawing, RadialLinesFarBeyondTheLogicalRangeKeepTheirDirection) {
    mvgrid grid;
    grid.options = (grid.options & ~(mvgrid::OPTION_GRID_LINES | mvgrid::OPTION_AUTO_X_STEP)) |
                   mvgrid::OPTION_POLAR_GRID;
    grid.drawOptions.drawingMode = mvgriddrawoptions::SmoothDrawing;
    grid.minorDivisions = 3;
    grid.xTickStep = 1e7;
    const double x = 1e6 * std::cos(75 * Degree);
    const double y = 1e6 * std::sin(75 * Degree);
    LayOut(grid, x - 1, x + 1, y - 1, y + 1);
    ASSERT_GT(std::fabs(double(grid.WorldToPixelX(x)) - grid.GetXOffset()), 1e9) << "far beyond the range";
    grid.Paint(*dc_);
    EXPECT_NE(DarkestNear(DeviceOf(grid, x, y), 2), White);
    for (const double side : {-0.5, 0.5}) {
        const POINT beside =
            DeviceOf(grid, x - side * std::sin(75 * Degree), y + side * std::cos(75 * Degree));
        EXPECT_EQ(DarkestNear(beside, 2), White) << side;
    }
}

// A y range some hundred thousand times the x range flattens the circles
// into the plot's middle rows, where those far wider than the plot cross it
// as the same few lines however far apart their ends lie: only as many are
// drawn as the rounding of their heights tells apart.
TEST_F(PolarGridDrawing, FlatCirclesFarWiderThanThePlotAreDrawnAsTheFewLinesTheyShow) {
    mvgrid grid;
    grid.options = (grid.options & ~(mvgrid::OPTION_AUTO_X_STEP | mvgrid::OPTION_AUTO_X_NUMBERS |
                                     mvgrid::OPTION_GRID_LINES | mvgrid::OPTION_AXES)) |
                   mvgrid::OPTION_POLAR_GRID;
    grid.drawOptions.drawingMode = PlainDrawing;
    grid.minorDivisions = 0;
    grid.xTickStep = 1;
    grid.xNumberStep = 4;
    LayOut(grid, 1000, 1012, -1e6, 1e6);
    grid.Paint(*dc_);
    EXPECT_LT(ellipses_, 100) << "thousands of circles cross the plot";
    for (const double x : {1001.0, 1006.0, 1011.0}) {
        EXPECT_EQ(DarkestNear(DeviceOf(grid, x, 0)), Grey) << x;
        EXPECT_EQ(DarkestNear(DeviceOf(grid, x, 1e5)), White) << x;
    }
}

// A pen about 20 pixels wide over circles half a pixel apart: however few
// of them the paint needs, they cover the plot without a gap, out to its
// farthest corners.
TEST_F(PolarGridDrawing, DenseThickCirclesCoverThePlotWithoutAGap) {
    mvgrid grid;
    grid.options &= ~(mvgrid::OPTION_AUTO_X_STEP | mvgrid::OPTION_AUTO_X_NUMBERS);
    grid.xTickStep = 0.01;
    grid.xNumberStep = 1;
    grid.drawOptions.gridLineThickness = 5.3;
    PaintPolar(grid, PlainDrawing, 0);
    EXPECT_EQ(WhiteSquaresInPlot(grid), 0);
}

// Thin circles a twentieth of a pixel apart: however few of them the paint
// draws, they fill the plot, without a pixel's gap when smooth, and when
// plain with no gap wider than a stray pixel.
TEST_F(PolarGridDrawing, CirclesFinerThanAPixelFillThePlot) {
    for (const int mode : {PlainDrawing, int{mvgriddrawoptions::SmoothDrawing}}) {
        SCOPED_TRACE(mode);
        Fill(White);
        mvgrid grid;
        grid.options &= ~(mvgrid::OPTION_AUTO_X_STEP | mvgrid::OPTION_AUTO_X_NUMBERS);
        grid.xTickStep = 0.001;
        grid.xNumberStep = 1;
        PaintPolar(grid, mode, 0);
        EXPECT_EQ(WhiteSquaresInPlot(grid, mode == PlainDrawing ? 2 : 1), 0);
    }
}

// Circles about 35 pixels apart under a pen 58 pixels wide, far off the origin,
// where the plot's right edge lies on the last one: each is drawn, the last
// one too.
TEST_F(PolarGridDrawing, ThickCirclesCoverThePlotOutToTheLastOne) {
    mvgrid grid;
    grid.options = (grid.options & ~(mvgrid::OPTION_AUTO_X_STEP | mvgrid::OPTION_AUTO_X_NUMBERS |
                                     mvgrid::OPTION_GRID_LINES)) |
                   mvgrid::OPTION_POLAR_GRID;
    grid.drawOptions.drawingMode = PlainDrawing;
    grid.drawOptions.gridLineThickness = 15.35;
    grid.minorDivisions = 0;
    grid.xTickStep = (1e6 + 12) / 1310566;
    grid.xNumberStep = 4;
    LayOut(grid, 1e6, 1e6 + 12, 1, 9);
    ASSERT_NEAR(grid.xTickStep * grid.GetXScale() * dpi_ / 2540, 35, 2);
    grid.Paint(*dc_);
    EXPECT_EQ(WhiteSquaresInPlot(grid), 0);
}

} // namespace
