// Paths filled as one, linear gradient brushes and arcs.
#include <cmath>

#include "platform/gdiplus/gdiplus.h"
#include "support/mvtestcolours.h"
#include "tests/platform/win/mvdrawingtesting.h"

namespace {

using namespace Gdiplus;

class GdiplusPaths : public mvdrawingtest {
protected:
    void SetUp() override {
        mvdrawingtest::SetUp();
        Fill(White);
    }
};

// Two squares, one inside the other: the alternate mode leaves a hole, the
// winding mode (both drawn the same way round) fills it.
TEST_F(GdiplusPaths, FiguresOfAPathFillTogetherUnderItsMode) {
    Graphics graphics(dc_);
    SolidBrush brush(Color(0, 0, 0));
    GraphicsPath path;
    EXPECT_EQ(path.AddRectangle(Rect(20, 20, 100, 100)), Ok);
    EXPECT_EQ(path.AddRectangle(RectF(50, 50, 40, 40)), Ok);
    EXPECT_EQ(graphics.FillPath(&brush, &path), Ok);
    EXPECT_EQ(Pixel(30, 30), Black);
    EXPECT_EQ(Pixel(70, 70), White);
    EXPECT_EQ(Pixel(130, 70), White);
    path.SetFillMode(FillModeWinding);
    graphics.FillPath(&brush, &path);
    EXPECT_EQ(Pixel(70, 70), Black);
}

TEST_F(GdiplusPaths, EllipseFiguresAndRefusedFigures) {
    Graphics graphics(dc_);
    SolidBrush brush(Color(0, 0, 0));
    GraphicsPath path;
    path.AddEllipse(20, 20, 100, 100);
    path.AddEllipse(50.0f, 50.0f, 40.0f, 40.0f);
    const Point two[] = {{0, 0}, {5, 5}};
    EXPECT_EQ(path.AddPolygon(two, 2), InvalidParameter);
    EXPECT_EQ(path.AddPolygon(static_cast<const Point*>(nullptr), 3), InvalidParameter);
    EXPECT_EQ(path.GetFigures().size(), 2u);
    graphics.FillPath(&brush, &path);
    EXPECT_EQ(Pixel(35, 70), Black); // inside the ring
    EXPECT_EQ(Pixel(70, 70), White); // the hole
    EXPECT_EQ(Pixel(22, 22), White); // the box's corner lies outside the ellipse
    EXPECT_EQ(graphics.FillPath(&brush, nullptr), InvalidParameter);
    path.Reset();
    EXPECT_TRUE(path.GetFigures().empty());
    EXPECT_EQ(path.GetFillMode(), FillModeAlternate);
}

// At angle 0 the first colour lies on the left edge and the second on the
// right; at 90 (clockwise, y down on the device) the first on the top.
TEST_F(GdiplusPaths, LinearGradientRunsAlongItsAngle) {
    Graphics graphics(dc_);
    const Color red(255, 0, 0);
    const Color blue(0, 0, 255);
    LinearGradientBrush across(Rect(0, 0, 200, 150), red, blue, 0.0f);
    graphics.FillRectangle(&across, 0, 0, 200, 150);
    EXPECT_GT(GetRValue(Pixel(1, 75)), 245);
    EXPECT_LT(GetBValue(Pixel(1, 75)), 10);
    EXPECT_GT(GetBValue(Pixel(198, 75)), 245);
    const COLORREF middle = Pixel(100, 75);
    EXPECT_NEAR(GetRValue(middle), 128, 4);
    EXPECT_NEAR(GetBValue(middle), 128, 4);
    LinearGradientBrush down(RectF(0, 0, 200, 150), red, blue, 90.0f);
    graphics.FillRectangle(&down, 0, 0, 200, 150);
    EXPECT_GT(GetRValue(Pixel(100, 1)), 245);
    EXPECT_GT(GetBValue(Pixel(100, 148)), 245);
}

// Mixed in linear light, the middle of red to blue is brighter than the
// plain mix: each channel is about 0.5^(1/2.2) of full.
TEST_F(GdiplusPaths, GammaCorrectionMixesInLinearLight) {
    Graphics graphics(dc_);
    LinearGradientBrush brush(Rect(0, 0, 200, 150), Color(255, 0, 0), Color(0, 0, 255), 0.0f);
    EXPECT_EQ(brush.GetGammaCorrection(), FALSE);
    brush.SetGammaCorrection(TRUE);
    EXPECT_EQ(brush.GetGammaCorrection(), TRUE);
    graphics.FillRectangle(&brush, 0, 0, 200, 150);
    const COLORREF middle = Pixel(100, 75);
    EXPECT_NEAR(GetRValue(middle), 186, 6);
    EXPECT_NEAR(GetBValue(middle), 186, 6);
    Color colors[2];
    EXPECT_EQ(brush.GetLinearColors(colors), Ok);
    EXPECT_EQ(colors[1].GetB(), 255);
}

TEST_F(GdiplusPaths, GradientsKeepTheirAlpha) {
    Graphics graphics(dc_);
    LinearGradientBrush brush(Rect(0, 0, 200, 150), Color(153, 0, 0, 0), Color(153, 0, 0, 0), 30.0f);
    graphics.FillRectangle(&brush, 0, 0, 200, 150);
    // 255 - 153 / 255 of white is left.
    EXPECT_NEAR(GetRValue(Pixel(100, 75)), 102, 2);
}

// An arc is the part of the ellipse from the start angle through the sweep,
// clockwise on the device: 0 to 90 degrees is the lower right quarter.
TEST_F(GdiplusPaths, ArcsDrawTheirSweepOnly) {
    Graphics graphics(dc_);
    Pen pen(Color(0, 0, 0), 3.0f);
    EXPECT_EQ(graphics.DrawArc(&pen, 40, 20, 100, 100, 0.0f, 90.0f), Ok);
    const auto darkNear = [&](int x, int y) {
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                if (Pixel(x + dx, y + dy) == Black) {
                    return true;
                }
            }
        }
        return false;
    };
    EXPECT_TRUE(darkNear(140, 70));  // 0 degrees
    EXPECT_TRUE(darkNear(125, 105)); // 45 degrees
    EXPECT_TRUE(darkNear(90, 120));  // 90 degrees
    EXPECT_FALSE(darkNear(55, 105)); // 135 degrees
    EXPECT_FALSE(darkNear(90, 20));  // 270 degrees
    EXPECT_FALSE(darkNear(90, 70));  // the centre
    // A full sweep is the whole ellipse; a sweep that is no number draws nothing.
    Fill(White);
    graphics.DrawArc(&pen, 40.0f, 20.0f, 100.0f, 100.0f, 10.0f, 400.0f);
    EXPECT_TRUE(darkNear(90, 20));
    EXPECT_EQ(graphics.DrawArc(&pen, 40.0f, 20.0f, 100.0f, 100.0f, 0.0f, NAN), InvalidParameter);
}

} // namespace
