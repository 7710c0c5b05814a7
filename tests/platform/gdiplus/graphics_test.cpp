#include <cfloat>
#include <cmath>

#include "platform/gdiplus/gdiplus.h"
#include "support/mvtestcolours.h"
#include "tests/platform/win/mvdrawingtesting.h"

namespace {

using namespace Gdiplus;

// The drawing window, painted white.
class GdiplusDrawing : public mvdrawingtest {
protected:
    void SetUp() override {
        mvdrawingtest::SetUp();
        Fill(White);
    }

    // Clips the context to the columns left of x.
    void ClipToTheLeftOf(int x) {
        HRGN clip = CreateRectRgn(0, 0, x, Height);
        SelectClipRgn(dc_, clip);
        DeleteObject(clip);
    }

    // Pixels of a row that are neither black nor white (anti-aliased edges).
    int CountGreys(int y) const {
        int count = 0;
        for (int x = 0; x < Width; ++x) {
            COLORREF pixel = Pixel(x, y);
            count += pixel != Black && pixel != White ? 1 : 0;
        }
        return count;
    }
};

TEST_F(GdiplusDrawing, ThinLineCoversTheRowOfItsWholeCoordinate) {
    Graphics graphics(dc_);
    Pen pen(Color(0, 0, 0), 0.0f);
    EXPECT_EQ(graphics.DrawLine(&pen, 10, 50, 190, 50), Ok);
    EXPECT_EQ(CountInColumn(100, 0, Height, Black), 1);
    EXPECT_EQ(Pixel(100, 50), Black);
    EXPECT_EQ(Pixel(5, 50), White);
    EXPECT_EQ(Pixel(195, 50), White);
}

TEST_F(GdiplusDrawing, WidthIsInDrawingUnitsAndFollowsTheMapping) {
    UsePageMapping(dc_);
    const int dpi = GetDeviceCaps(dc_, LOGPIXELSY);
    Graphics graphics(dc_);
    // 2 mm wide at 10 mm above the bottom: about 7.6 pixels around row Height - 37.8.
    Pen pen(Color(0, 0, 0), 200.0f);
    graphics.DrawLine(&pen, 500, 1000, 4500, 1000);
    const double centre = Height - 1000.0 * dpi / 2540;
    const double half = 100.0 * dpi / 2540;
    EXPECT_EQ(Pixel(100, static_cast<int>(centre)), Black);
    EXPECT_EQ(Pixel(100, static_cast<int>(centre - half) + 1), Black);
    EXPECT_EQ(Pixel(100, static_cast<int>(centre - half) - 2), White);
    EXPECT_EQ(Pixel(100, static_cast<int>(centre + half) + 2), White);
    // The flat ends stop at 5 mm and 45 mm.
    EXPECT_EQ(Pixel(static_cast<int>(500.0 * dpi / 2540) - 2, static_cast<int>(centre)), White);
    EXPECT_EQ(Pixel(static_cast<int>(500.0 * dpi / 2540) + 2, static_cast<int>(centre)), Black);
}

// A pen read from a page may be of any width: wider than the surface, or
// not finite, it covers the surface.
TEST_F(GdiplusDrawing, PensWiderThanTheSurfaceCoverIt) {
    Graphics graphics(dc_);
    for (const float width : {1e30f, FLT_MAX, INFINITY}) {
        SCOPED_TRACE(width);
        Fill(White);
        Pen pen(Color(0, 0, 0), width);
        EXPECT_EQ(graphics.DrawLine(&pen, 10, 50, 190, 50), Ok);
        EXPECT_EQ(Pixel(100, 0), Black);
        EXPECT_EQ(Pixel(100, Height - 1), Black);
    }
}

TEST_F(GdiplusDrawing, AntiAliasingShadesEdgesOnlyWhenAsked) {
    Graphics graphics(dc_);
    Pen pen(Color(0, 0, 0), 3.0f);
    graphics.DrawLine(&pen, 0, 20, Width, 60);
    EXPECT_EQ(CountGreys(40), 0);
    EXPECT_EQ(graphics.SetSmoothingMode(SmoothingModeAntiAlias), Ok);
    graphics.DrawLine(&pen, 0, 90, Width, 130);
    EXPECT_GT(CountGreys(110), 0);
}

TEST_F(GdiplusDrawing, LinesDoublingBackOnAColumnOrRowStrokeLikeTheLineThroughTheirTurns) {
    const mvzigzagline line;
    const auto draw = [&](const std::vector<POINT>& points, SmoothingMode smoothing) {
        Fill(White);
        std::vector<Point> drawn;
        for (const POINT& point : points) {
            drawn.emplace_back(point.x, point.y);
        }
        Graphics graphics(dc_);
        graphics.SetSmoothingMode(smoothing);
        Pen pen(Color(0, 0, 160), 6.0f);
        EXPECT_EQ(graphics.DrawLines(&pen, drawn.data(), static_cast<INT>(drawn.size())), Ok);
        return Snapshot();
    };
    for (const SmoothingMode smoothing : {SmoothingModeAntiAlias, SmoothingModeNone}) {
        const std::vector<COLORREF> expected = draw(line.extremes, smoothing);
        EXPECT_EQ(draw(line.dense, smoothing), expected) << smoothing;
        EXPECT_NE(Pixel(50, 22), White);
    }
}

TEST_F(GdiplusDrawing, SolidBrushBlendsItsAlpha) {
    Graphics graphics(dc_);
    SolidBrush brush(Color(128, 255, 0, 0));
    EXPECT_EQ(graphics.FillRectangle(&brush, 20, 20, 40, 40), Ok);
    const COLORREF blended = Pixel(40, 40);
    EXPECT_EQ(GetRValue(blended), 255);
    EXPECT_NEAR(GetGValue(blended), 127, 2);
    EXPECT_NEAR(GetBValue(blended), 127, 2);
    EXPECT_EQ(Pixel(70, 40), White);
}

TEST_F(GdiplusDrawing, PolygonFillModes) {
    Graphics graphics(dc_);
    SolidBrush brush(Color(0, 0, 0));
    // A pentagram: its middle is covered twice.
    const Point star[5] = {{100, 10}, {130, 120}, {40, 50}, {160, 50}, {70, 120}};
    graphics.FillPolygon(&brush, star, 5, FillModeAlternate);
    EXPECT_EQ(Pixel(100, 70), White);
    EXPECT_EQ(Pixel(100, 30), Black);
    graphics.FillPolygon(&brush, star, 5, FillModeWinding);
    EXPECT_EQ(Pixel(100, 70), Black);
}

TEST_F(GdiplusDrawing, EllipsesFillTheirBoxAndOutlinesLeaveTheInside) {
    Graphics graphics(dc_);
    SolidBrush brush(Color(0, 0, 0));
    graphics.FillEllipse(&brush, 10, 10, 60, 40);
    EXPECT_EQ(Pixel(40, 30), Black);
    EXPECT_EQ(Pixel(12, 12), White);
    Pen pen(Color(0, 0, 0), 1.0f);
    // A negative height spans the box upwards from y = 140.
    graphics.DrawEllipse(&pen, 100, 140, 80, -60);
    EXPECT_EQ(Pixel(140, 110), White);
    EXPECT_EQ(Pixel(100, 110), Black);
    EXPECT_EQ(Pixel(140, 80), Black);
}

// Ellipses far larger than the surface (a polar grid zoomed far in) draw
// only what crosses it, and in the right place.
TEST_F(GdiplusDrawing, HugeEllipsesDrawTheirVisiblePart) {
    Graphics graphics(dc_);
    Pen pen(Color(0, 0, 0), 0.0f);
    constexpr REAL Radius = 1e6f;
    // The top of a circle a million pixels round: row 50, flat to a hundredth of a pixel.
    EXPECT_EQ(graphics.DrawEllipse(&pen, 50 - Radius, 50.0f, 2 * Radius, 2 * Radius), Ok);
    EXPECT_EQ(CountInRow(50, 0, Width, Black), Width);
    EXPECT_EQ(CountInColumn(10, 0, Height, Black), 1);
    EXPECT_EQ(CountInColumn(190, 0, Height, Black), 1);
    // An ellipse flattened to a line through its centre.
    EXPECT_EQ(graphics.DrawEllipse(&pen, 100 - 5e7f, 100.0f, 1e8f, 1e-9f), Ok);
    EXPECT_EQ(CountInRow(100, 0, Width, Black), Width);
    EXPECT_EQ(CountInColumn(10, 0, Height, Black), 2);
    // Filled, one around the whole surface covers it.
    SolidBrush brush(Color(0, 0, 0));
    EXPECT_EQ(graphics.FillEllipse(&brush, 100 - Radius, 75 - Radius, 2 * Radius, 2 * Radius), Ok);
    EXPECT_EQ(CountInRow(0, 0, Width, Black), Width);
    EXPECT_EQ(CountInRow(Height - 1, 0, Width, Black), Width);
    EXPECT_EQ(CountInColumn(0, 0, Height, Black), Height);
    EXPECT_EQ(graphics.DrawEllipse(&pen, 0.0f, 0.0f, std::numeric_limits<REAL>::infinity(), 10.0f),
              ValueOverflow);
}

// An ellipse is stroked as the curve it is, whose ends are round under a
// wide pen: its chords' corners at the sharp ends of a thin one, mitred,
// would reach out several times the pen's width.
TEST_F(GdiplusDrawing, AThinEllipseUnderAWidePenEndsRoundWithoutSpikes) {
    Graphics graphics(dc_);
    Pen pen(Color(0, 0, 0), 30.0f);
    EXPECT_EQ(graphics.DrawEllipse(&pen, 10.0f, 74.0f, 120.0f, 2.0f), Ok);
    EXPECT_EQ(Pixel(70, 75 - 13), Black) << "half the pen's width above the middle";
    EXPECT_EQ(Pixel(130 + 13, 75), Black) << "half the pen's width past the right end";
    EXPECT_EQ(Pixel(130 + 30, 75), White);
    EXPECT_EQ(Pixel(130 + 10, 75 - 12), White) << "round beyond the end";
}

// An outline around the whole surface leaves every pixel as it was; one
// passing through the surface, however large, still draws there.
TEST_F(GdiplusDrawing, OutlinesAroundTheSurfaceLeaveItAndOutlinesThroughItDraw) {
    Graphics graphics(dc_);
    Pen pen(Color(0, 0, 0), 9.0f);
    const auto blackPixels = [&] {
        int count = 0;
        for (int y = 0; y < Height; ++y) {
            count += CountInRow(y, 0, Width, Black);
        }
        return count;
    };
    constexpr REAL Huge = 1e7f;
    EXPECT_EQ(graphics.DrawEllipse(&pen, 100 - Huge, 75 - Huge, 2 * Huge, 2 * Huge), Ok);
    EXPECT_EQ(graphics.DrawEllipse(&pen, 100 - Huge, 75 - 300.0f, 2 * Huge, 600.0f), Ok);
    EXPECT_EQ(blackPixels(), 0);
    // 3 pixels beyond the corners (125 from the centre), the pen reaches them.
    EXPECT_EQ(graphics.DrawEllipse(&pen, 100 - 128.0f, 75 - 128.0f, 256.0f, 256.0f), Ok);
    EXPECT_EQ(Pixel(0, 0), Black);
    EXPECT_EQ(Pixel(Width - 1, Height - 1), Black);
    EXPECT_EQ(Pixel(100, 75), White);
    Fill(White);
    // The left edge of a circle ten million pixels round, through column 2.
    EXPECT_EQ(graphics.DrawEllipse(&pen, 2.0f, 75 - Huge, 2 * Huge, 2 * Huge), Ok);
    EXPECT_EQ(Pixel(2, 75), Black);
    EXPECT_EQ(Pixel(20, 75), White);
}

TEST_F(GdiplusDrawing, DashPatternsAreMultiplesOfTheWidth) {
    Graphics graphics(dc_);
    Pen pen(Color(0, 0, 0), 4.0f);
    pen.SetDashStyle(DashStyleDash); // 12 on, 4 off
    graphics.DrawLine(&pen, 0, 20, Width, 20);
    EXPECT_EQ(Pixel(6, 20), Black);
    EXPECT_EQ(Pixel(14, 20), White);
    EXPECT_EQ(Pixel(22, 20), Black);
    const REAL pattern[2] = {8, 3}; // 32 on, 12 off
    pen.SetDashPattern(pattern, 2);
    graphics.DrawLine(&pen, 0, 60, Width, 60);
    EXPECT_EQ(Pixel(30, 60), Black);
    EXPECT_EQ(Pixel(38, 60), White);
    EXPECT_EQ(Pixel(46, 60), Black);
}

TEST_F(GdiplusDrawing, RoundDashCapsMakeRoundDotsOfTheSameSpacing) {
    Graphics graphics(dc_);
    Pen pen(Color(0, 0, 0), 10.0f);
    pen.SetDashStyle(DashStyleDot); // 10 on, 10 off
    graphics.DrawLine(&pen, 0, 30, Width, 30);
    pen.SetDashCap(DashCapRound);
    graphics.DrawLine(&pen, 0, 90, Width, 90);
    // Dot centres at x = 25 and gaps at x = 35 in both lines.
    EXPECT_EQ(Pixel(25, 30), Black);
    EXPECT_EQ(Pixel(25, 90), Black);
    EXPECT_EQ(Pixel(35, 30), White);
    EXPECT_EQ(Pixel(35, 90), White);
    // The square dot's corner is covered, the round dot's is not.
    EXPECT_EQ(Pixel(21, 26), Black);
    EXPECT_EQ(Pixel(21, 86), White);
}

TEST_F(GdiplusDrawing, PageUnitsMeasureInDeviceResolution) {
    Graphics graphics(dc_);
    const REAL dpi = graphics.GetDpiX();
    EXPECT_EQ(dpi, static_cast<REAL>(GetDeviceCaps(dc_, LOGPIXELSX)));
    EXPECT_EQ(graphics.SetPageUnit(UnitInch), Ok);
    EXPECT_EQ(graphics.SetPageScale(0.5f), Ok);
    Pen pen(Color(0, 0, 0), 0.0f);
    // One inch at half scale: dpi / 2 pixels.
    graphics.DrawLine(&pen, 0.0f, 1.0f, 1.5f, 1.0f);
    EXPECT_EQ(Pixel(10, static_cast<int>(dpi / 2)), Black);
    EXPECT_EQ(Pixel(10, static_cast<int>(dpi / 2) + 2), White);
    // Document units at a scale of 300/dpi: one unit per pixel.
    graphics.SetPageUnit(UnitDocument);
    graphics.SetPageScale(300.0f / dpi);
    graphics.DrawLine(&pen, 0, 120, Width, 120);
    EXPECT_EQ(Pixel(10, 120), Black);
}

TEST_F(GdiplusDrawing, RefusedSettingsAreRememberedUntilAsked) {
    Graphics graphics(dc_);
    EXPECT_EQ(graphics.SetPageUnit(UnitWorld), InvalidParameter);
    EXPECT_EQ(graphics.SetPageScale(0.0f), InvalidParameter);
    EXPECT_EQ(graphics.GetPageUnit(), UnitDisplay);
    EXPECT_EQ(graphics.GetLastStatus(), InvalidParameter);
    EXPECT_EQ(graphics.GetLastStatus(), Ok);
    Pen pen(Color(0, 0, 0));
    const Point one[1] = {{1, 1}};
    EXPECT_EQ(graphics.DrawLines(&pen, one, 1), InvalidParameter);
    EXPECT_EQ(graphics.DrawLine(nullptr, 0, 0, 1, 1), InvalidParameter);
}

TEST_F(GdiplusDrawing, FollowsTheClipRegionOfTheContext) {
    ClipToTheLeftOf(100);
    Graphics graphics(dc_);
    Pen pen(Color(0, 0, 0), 1.0f);
    graphics.DrawLine(&pen, 10, 40, 190, 40);
    EXPECT_EQ(Pixel(90, 40), Black);
    EXPECT_EQ(Pixel(110, 40), White);
    // Lines that lie outside the clip still paint what their width and
    // joins reach inside it.
    Pen wide(Color(0, 0, 0), 16.0f);
    graphics.DrawLine(&wide, 106, 10, 106, 30);
    EXPECT_EQ(Pixel(99, 20), Black);
    EXPECT_EQ(Pixel(97, 20), White);
    // The mitre of this sharp turn at (105, 60) reaches about 14 pixels to the left.
    Pen narrow(Color(0, 0, 0), 6.0f);
    const Point turn[3] = {{150, 50}, {105, 60}, {150, 70}};
    graphics.DrawLines(&narrow, turn, 3);
    EXPECT_EQ(Pixel(95, 60), Black);
    EXPECT_EQ(Pixel(85, 60), White);
}

TEST_F(GdiplusDrawing, CoordinatesAtTheEndsOfTheLogicalRangeStillDraw) {
    Graphics graphics(dc_);
    Pen pen(Color(0, 0, 0), 2.0f);
    pen.SetDashStyle(DashStyleDash);
    EXPECT_EQ(graphics.DrawLine(&pen, INT32_MIN, 70, INT32_MAX, 70), Ok);
    EXPECT_GT(CountInRow(70, 0, Width, Black), Width / 2);
    SolidBrush brush(Color(0, 0, 0));
    const Point huge[3] = {{INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MIN}, {0, INT32_MAX}};
    EXPECT_EQ(graphics.FillPolygon(&brush, huge, 3), Ok);
    EXPECT_EQ(Pixel(100, 140), Black);
    EXPECT_EQ(graphics.DrawLine(&pen, 0.0f, 0.0f, FLT_MAX, std::numeric_limits<REAL>::infinity()),
              ValueOverflow);
}

TEST_F(GdiplusDrawing, ChildWindowDrawingStaysInsideTheChild) {
    HWND child = Child(window_, 7, {50, 50, 100, 100});
    mvmessagepump::PumpPending();
    HDC childDc = GetDC(child);
    {
        Graphics graphics(childDc);
        SolidBrush brush(Color(0, 0, 255));
        graphics.FillRectangle(&brush, -20, -20, 100, 100);
    }
    ReleaseDC(child, childDc);
    EXPECT_EQ(mvReadWindowPixel(child, {0, 0}), RGB(0, 0, 255));
    EXPECT_EQ(mvReadWindowPixel(child, {49, 49}), RGB(0, 0, 255));
    EXPECT_NE(Pixel(45, 45), RGB(0, 0, 255));
    EXPECT_NE(Pixel(105, 75), RGB(0, 0, 255));
}

TEST(GdiplusStart, TokensCountTheUsers) {
    GdiplusStartupInput input;
    ULONG_PTR first = 0;
    ULONG_PTR second = 0;
    ASSERT_EQ(GdiplusStartup(&first, &input, nullptr), Ok);
    ASSERT_EQ(GdiplusStartup(&second, &input, nullptr), Ok);
    EXPECT_NE(first, second);
    GdiplusShutdown(first);
    EXPECT_TRUE(IsGdiplusStarted());
    GdiplusShutdown(second);
    EXPECT_FALSE(IsGdiplusStarted());
    input.GdiplusVersion = 2;
    EXPECT_EQ(GdiplusStartup(&first, &input, nullptr), UnsupportedGdiplusVersion);
    EXPECT_EQ(GdiplusStartup(nullptr, &input, nullptr), InvalidParameter);
}

} // namespace
