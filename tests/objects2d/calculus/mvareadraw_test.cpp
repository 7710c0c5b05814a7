// The area's drawing and hit testing on a page grid from -5 to 5: the
// rectangles standing on the axis without a bottom line, strips off the
// view left out, Simpson's solid and broken ordinates, exclusive-or drawing
// undone by drawing again (shared sides included), the centroid square,
// the polar fan, and the hits of each figure.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/objects2d/calculus/mvareatesting.h"

namespace {

using Area = mvareaobject;

constexpr COLORREF Red = RGB(255, 0, 0);
constexpr COLORREF Blue = RGB(0, 0, 255);
constexpr int32_t Plain = 0;
constexpr int32_t ExclusiveOr = 1;
constexpr int32_t Smooth = 2;

class AreaDrawing : public mvareatest {
protected:
    void Style(int32_t mode) {
        mvaxisobjectdrawoptions options;
        options.lineColour = TColor(Red);
        options.selectedColour = TColor(Blue);
        options.drawingMode = mode;
        area.SetDrawOptions(options, mvaxisobjectdrawoptions::CHANGE_ALL);
    }
    void Draw() { area.Draw(dc_.get(), 0, 0); }
    COLORREF At(double x, double y, int dx = 0, int dy = 0) const {
        POINT device = DeviceAt(x, y);
        return Pixel(device.x + dx, device.y + dy);
    }
    // The pixels of a device column between two world heights.
    std::vector<COLORREF> Column(double x, double fromY, double toY) const {
        std::vector<COLORREF> pixels;
        const POINT top = DeviceAt(x, toY);
        const POINT bottom = DeviceAt(x, fromY);
        for (int row = top.y; row <= bottom.y; ++row) {
            pixels.push_back(Pixel(top.x, row));
        }
        return pixels;
    }
    static size_t Count(const std::vector<COLORREF>& pixels, COLORREF colour) {
        return static_cast<size_t>(std::count(pixels.begin(), pixels.end(), colour));
    }
    // Every pixel of the world box.
    std::vector<COLORREF> Box(double x1, double y1, double x2, double y2) const {
        std::vector<COLORREF> pixels;
        const POINT from = DeviceAt(x1, y2);
        const POINT to = DeviceAt(x2, y1);
        for (int row = from.y; row <= to.y; ++row) {
            for (int column = from.x; column <= to.x; ++column) {
                pixels.push_back(Pixel(column, row));
            }
        }
        return pixels;
    }
    int Hit(double x, double y) {
        TPoint point(grid.WorldToPixelX(x), grid.WorldToPixelY(y));
        return area.HitTest(&point);
    }
};

// Rectangle (-) under y = x + 1 from 0 to 2 in two strips: sides down to
// the x axis, tops at 1 and 2, no line along the axis; the selected area
// takes its second colour.
TEST_F(AreaDrawing, RectanglesStandOnTheAxisWithoutABottomLine) {
    mvfunctioncurve line([](double x) { return x + 1; });
    Bound(&line, nullptr, Area::KIND_ALONG_X, 0, 2, 2);
    Style(Plain);
    Compute(Area::METHOD_RECTANGLE_LOWER);
    Draw();
    EXPECT_EQ(At(0, 0.5), Red) << "left side";
    EXPECT_EQ(At(0.5, 1), Red) << "first top";
    EXPECT_EQ(At(1.5, 2), Red) << "second top";
    EXPECT_EQ(At(1, 1.5), Red) << "the next strip's taller left side";
    EXPECT_EQ(At(2, 1), Red) << "last right side";
    EXPECT_EQ(At(0.5, 0), White) << "no bottom line";
    EXPECT_EQ(At(0.5, 0.5), White) << "not filled";

    Fill(White);
    area.SetSelected(1);
    Draw();
    EXPECT_EQ(At(0, 0.5), Blue);

    // With the axis off the page the strips reach the nearer edge.
    LayOut(grid, -5, 5, 0.5, 5);
    Fill(White);
    area.SetSelected(0);
    Draw();
    EXPECT_EQ(At(0, 0.75), Red);
}

// A second curve gives the strips their bottoms; an invalid result draws
// nothing.
TEST_F(AreaDrawing, BottomsWithASecondCurveAndNothingWhenInvalid) {
    mvfunctioncurve upper([](double) { return 3.0; });
    mvfunctioncurve lower([](double) { return 1.0; });
    Bound(&upper, &lower, Area::KIND_ALONG_X, 0, 2, 2);
    Style(Plain);
    Compute(Area::METHOD_RECTANGLE_UPPER);
    Draw();
    EXPECT_EQ(At(0.5, 1), Red);
    EXPECT_EQ(At(0.5, 0), White);

    Fill(White);
    mvfunctioncurve broken([](double x) { return x > 1.5 ? NAN : 3.0; });
    Bound(&broken, nullptr, Area::KIND_ALONG_X, 0, 2, 2);
    Compute(Area::METHOD_RECTANGLE_LOWER);
    ASSERT_FALSE(area.IsValid());
    Draw();
    EXPECT_EQ(Count(Box(-0.5, -0.5, 2.5, 3.5), Red), 0u);
}

// Simpson's ordinates from -8 to 2 in half steps of 1: only those inside
// the visible x range are drawn; one division draws solid, broken, solid.
TEST_F(AreaDrawing, SimpsonOrdinatesInsideTheViewSolidAndBroken) {
    mvfunctioncurve high([](double) { return 3.0; });
    Bound(&high, nullptr, Area::KIND_ALONG_X, -8, 2, 5);
    Style(Plain);
    Compute(Area::METHOD_SIMPSON);
    polylines_ = 0;
    Draw();
    EXPECT_EQ(polylines_, 8) << "-5 to 2";

    Fill(White);
    area.SetLimits(0, 2);
    area.SetDivisions(1);
    Compute(Area::METHOD_SIMPSON);
    Draw();
    const std::vector<COLORREF> first = Column(0, 0.3, 2.7);
    const std::vector<COLORREF> middle = Column(1, 0.3, 2.7);
    const std::vector<COLORREF> last = Column(2, 0.3, 2.7);
    EXPECT_EQ(Count(first, Red), first.size());
    EXPECT_EQ(Count(last, Red), last.size());
    EXPECT_GT(Count(middle, Red), middle.size() / 4);
    EXPECT_LT(Count(middle, Red), middle.size() * 3 / 4);
}

// Drawing twice by exclusive-or leaves every pixel as it was; drawn once,
// the side two strips share shows along its whole length.
TEST_F(AreaDrawing, ExclusiveOrDrawingTwiceRestoresEveryPixel) {
    mvfunctioncurve line([](double x) { return x + 1; });
    for (int32_t method = 0; method < 4; ++method) {
        Bound(&line, nullptr, Area::KIND_ALONG_X, 0, 2, 2);
        Style(ExclusiveOr);
        area.SetShowCentroid(true);
        Compute(method);
        Fill(White);
        const std::vector<COLORREF> before = Box(-0.5, -0.5, 2.5, 3.5);
        Draw();
        if (method <= Area::METHOD_RECTANGLE_UPPER) {
            EXPECT_NE(At(1, 0.5), White) << method;
            EXPECT_NE(At(1, method == Area::METHOD_RECTANGLE_LOWER ? 1.5 : 2.5), White) << method;
        }
        EXPECT_NE(Box(-0.5, -0.5, 2.5, 3.5), before) << method;
        Draw();
        EXPECT_EQ(Box(-0.5, -0.5, 2.5, 3.5), before) << method;
    }
}

// The centroid square is five pixels wide, in plain and smooth drawing,
// and not drawn for an area of 0.
TEST_F(AreaDrawing, TheCentroidSquare) {
    mvfunctioncurve flat([](double) { return 2.0; });
    Bound(&flat, nullptr, Area::KIND_ALONG_X, 0, 2, 1);
    area.SetShowCentroid(true);
    for (int32_t mode : {Plain, Smooth}) {
        Fill(White);
        Style(mode);
        Compute(Area::METHOD_TRAPEZIUM);
        ASSERT_NEAR(area.GetCentroid().x, 1, 1e-12);
        Draw();
        EXPECT_EQ(At(1, 1), Red) << mode;
        EXPECT_EQ(At(1, 1, -1, -1), Red) << mode;
        EXPECT_EQ(At(1, 1, 1, 1), Red) << mode;
        if (mode == Plain) {
            EXPECT_EQ(At(1, 1, -2, -2), Red);
            EXPECT_EQ(At(1, 1, 2, 2), Red);
        }
        EXPECT_EQ(At(1, 1, 4, 0), White) << mode;
        EXPECT_EQ(At(1, 1, 0, -4), White) << mode;
    }
    mvfunctioncurve line([](double x) { return x; });
    Bound(&line, nullptr, Area::KIND_ALONG_X, -1, 1, 4);
    Compute(Area::METHOD_TRAPEZIUM);
    Fill(White);
    Style(Plain);
    Draw();
    EXPECT_EQ(At(1, 1), White) << "an area of 0 has no square";
}

// The fan of r = 2 over a quarter turn in two divisions: the rays along
// the axes and at 45°, and the chords between their ends.
TEST_F(AreaDrawing, APolarFan) {
    mvtestpolarcurve circle([](double) { return 2.0; });
    Bound(&circle, nullptr, Area::KIND_POLAR, 0, 1.5707963267948966, 2);
    Style(Plain);
    Compute(Area::METHOD_RECTANGLE_LOWER);
    Draw();
    EXPECT_EQ(At(1, 0), Red);
    EXPECT_EQ(At(0, 1), Red);
    EXPECT_EQ(DarkestNear(DeviceAt(1, 1)), Red);
    EXPECT_EQ(DarkestNear(DeviceAt((2 + 1.41421356) / 2, 1.41421356 / 2)), Red);
    EXPECT_EQ(At(1.8, 1.8), White);
    EXPECT_EQ(Hit(1, 0), 1);
    EXPECT_EQ(Hit((2 + 1.41421356) / 2, 1.41421356 / 2), 1) << "the chord";
    EXPECT_EQ(Hit(0.6, 0.2), 0);
}

// The strips' sides, tops and the axis beneath them hit, their insides do
// not; trapezia hit on their chords, Simpson's rule on its ordinates, and
// the centroid while it is shown.
TEST_F(AreaDrawing, HitTests) {
    mvfunctioncurve line([](double x) { return x + 1; });
    Bound(&line, nullptr, Area::KIND_ALONG_X, 0, 2, 2);
    Compute(Area::METHOD_RECTANGLE_LOWER);
    EXPECT_EQ(Hit(0.5, 0), 1) << "the x axis under the strips";
    EXPECT_EQ(Hit(0, 0.5), 1);
    EXPECT_EQ(Hit(1.5, 2), 1);
    EXPECT_EQ(Hit(0.5, 0.5), 0);
    EXPECT_EQ(Hit(3.5, 0), 0);
    Compute(Area::METHOD_TRAPEZIUM);
    EXPECT_EQ(Hit(0.5, 1.5), 1);
    EXPECT_EQ(Hit(0.5, 0.7), 0);
    Compute(Area::METHOD_SIMPSON);
    EXPECT_EQ(Hit(0.5, 1), 1);
    EXPECT_EQ(Hit(0.75, 1), 0);
    // Along y the roles turn: strips are horizontal.
    mvfunctioncurve across([](double y) { return y + 1; }, mvaxisobject::CURVE_X_OF_Y);
    Bound(&across, nullptr, Area::KIND_ALONG_Y, 0, 2, 2);
    Compute(Area::METHOD_RECTANGLE_LOWER);
    EXPECT_EQ(Hit(0, 0.5), 1) << "the y axis beside the strips";
    EXPECT_EQ(Hit(1.5, 1), 1);
    EXPECT_EQ(Hit(0.5, 0.5), 0);

    Bound(&line, nullptr, Area::KIND_ALONG_X, 0, 2, 2);
    Compute(Area::METHOD_RECTANGLE_LOWER);
    area.SetShowCentroid(true);
    Compute(Area::METHOD_RECTANGLE_LOWER);
    const mvpoint centroid = area.GetCentroid();
    EXPECT_EQ(Hit(centroid.x, centroid.y), 1);
    area.SetShowCentroid(false);
    EXPECT_EQ(Hit(centroid.x, centroid.y), 0);
    mvareaobject alone;
    TPoint anywhere(0, 0);
    EXPECT_EQ(alone.HitTest(&anywhere), 0);
}

} // namespace
