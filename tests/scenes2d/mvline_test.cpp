// The screen line: its hit test, its drawing through GDI and GDI+ in the
// context's pen, its arrowheads and its record.
#include <gtest/gtest.h>

#include <climits>
#include <sstream>

#include "platform/owl/ipstream.h"
#include "platform/owl/opstream.h"
#include "scenes2d/mvline.h"
#include "scenes2d/mvscenes2dresults.h"
#include "tests/scenes2d/mvpagewindowtesting.h"

namespace {

constexpr COLORREF Black = RGB(0, 0, 0);
constexpr COLORREF White = RGB(255, 255, 255);
constexpr COLORREF Red = RGB(255, 0, 0);

struct mvhitcase {
    const char* name;
    TPoint from;
    TPoint to;
    TPoint point;
    int hit;
};

class LineHits : public ::testing::TestWithParam<mvhitcase> {};

TEST_P(LineHits, WithinTheToleranceAcrossAndInsideTheGrownBox) {
    const mvhitcase& c = GetParam();
    EXPECT_EQ(mvline(c.from, c.to).HitTest(c.point), c.hit);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineHits,
    ::testing::Values(
        mvhitcase{"JustInsideTheTolerance", {0, 0}, {1000, 0}, {500, 149}, 1},
        mvhitcase{"BottomEdgeOfTheGrownBoxIsOutside", {0, 0}, {1000, 0}, {500, 150}, 0},
        mvhitcase{"LeftEdgeIsInside", {0, 0}, {1000, 0}, {-150, 0}, 1},
        mvhitcase{"PastTheLeftEdge", {0, 0}, {1000, 0}, {-151, 0}, 0},
        mvhitcase{"AboveAHorizontalLine", {0, 0}, {1000, 0}, {500, -150}, 1},
        mvhitcase{"VerticalLine", {0, 1000}, {0, 0}, {149, 500}, 1},
        mvhitcase{"DiagonalAtTheTolerance", {0, 0}, {1000, 1000}, {500, 712}, 1},
        mvhitcase{"DiagonalPastTheTolerance", {0, 0}, {1000, 1000}, {500, 713}, 0},
        mvhitcase{"DiagonalInTheBoxButFarAcross", {0, 0}, {1000, 1000}, {900, 100}, 0},
        mvhitcase{"ZeroSegmentIsNeverHit", {5, 5}, {5, 5}, {5, 5}, 0},
        mvhitcase{"AcrossTheWholeLogicalRange", {INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, {0, 100}, 1},
        mvhitcase{"FarFromALineOverTheWholeRange", {INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, {0, 1000}, 0}),
    [](const ::testing::TestParamInfo<mvhitcase>& info) { return std::string(info.param.name); });

// Logical units of 1/5 pixel: a 1000-unit segment is 200 pixels long.
class LineDrawing : public mvpagewindowtest {
protected:
    void SetUp() override {
        mvpagewindowtest::SetUp();
        UseMapping(1000, 200);
    }
    // The pixel of a logical point.
    COLORREF At(int x, int y) const { return Pixel(x / 5, Height - y / 5); }
};

TEST_F(LineDrawing, PlainLineUsesTheContextsPen) {
    Use(CreatePen(PS_SOLID, 0, Red));
    EXPECT_EQ(mvline(TPoint(0, 250), TPoint(1000, 250)).Draw(*dc_, 3, 0), 1);
    // The line style is not used by plain drawing: no gaps.
    for (int x = 25; x < 1000; x += 50) {
        EXPECT_EQ(At(x, 250), Red) << x;
    }
    EXPECT_EQ(At(500, 265), White);
}

TEST_F(LineDrawing, SmoothLineTakesColourAndWidthFromThePenAndDashesFromTheStyle) {
    // 100 units wide: 20 pixels.
    Use(CreatePen(PS_SOLID, 100, Red));
    EXPECT_EQ(mvline(TPoint(0, 400), TPoint(1000, 400)).Draw(*dc_, 0, mvline::DRAW_GDIPLUS), 1);
    EXPECT_EQ(At(500, 400), Red);
    EXPECT_EQ(At(500, 445), Red);
    EXPECT_EQ(At(500, 460), White);
    // Dashes of style 3 are 3 widths on, 1 off: 60 and 20 pixels.
    EXPECT_EQ(mvline(TPoint(0, 150), TPoint(1000, 150)).Draw(*dc_, 3, mvline::DRAW_GDIPLUS), 1);
    EXPECT_EQ(At(150, 150), Red);
    EXPECT_EQ(At(350, 150), White);
    EXPECT_EQ(At(450, 150), Red);
}

TEST_F(LineDrawing, SmoothLineReadsAnExtendedPen) {
    LOGBRUSH brush;
    brush.lbColor = RGB(0, 0, 255);
    Use(ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT, 50, &brush, 0, nullptr));
    mvline(TPoint(0, 400), TPoint(1000, 400)).Draw(*dc_, 0, mvline::DRAW_GDIPLUS | mvline::DRAW_ANTIALIAS);
    EXPECT_EQ(At(500, 400), RGB(0, 0, 255));
    EXPECT_EQ(At(500, 440), White);
}

TEST_F(LineDrawing, ArrowAtTheEndStopsTheShaftAtTheHeadsBase) {
    // A shaft 100 units (20 pixels) wide would stick out beside the narrow
    // end of the head if it went on under it.
    Use(CreatePen(PS_SOLID, 100, Black));
    EXPECT_EQ(mvline(TPoint(0, 250), TPoint(1000, 250)).DrawWithArrow(*dc_, 200, 10, 0, mvline::DRAW_GDIPLUS),
              1);
    EXPECT_EQ(At(780, 290), Black); // the shaft, 40 units from its middle
    EXPECT_EQ(At(950, 290), White); // beside the head: no shaft past 800
    EXPECT_EQ(At(950, 250), Black); // the head near its tip
    EXPECT_EQ(At(820, 335), Black); // the head's base reaches 100 units across
    EXPECT_EQ(At(820, 365), White);
    EXPECT_EQ(At(1020, 250), White); // nothing past the tip
}

TEST_F(LineDrawing, PlainArrowHeadIsAPolygonInPenAndBrush) {
    Use(CreatePen(PS_SOLID, 0, Black));
    Use(CreateSolidBrush(Red));
    EXPECT_EQ(mvline(TPoint(0, 250), TPoint(1000, 250)).DrawWithArrow(*dc_, 200, 10, 0, 0), 1);
    EXPECT_EQ(At(860, 260), Red);
    EXPECT_EQ(At(400, 250), Black);
}

TEST_F(LineDrawing, MiddleHeadOverAnExclusiveOrShaftIsInvertedOnce) {
    Use(CreatePen(PS_SOLID, 0, Black));
    Use(CreateSolidBrush(Black));
    SetROP2(handle_, R2_NOTXORPEN);
    EXPECT_EQ(mvline(TPoint(0, 250), TPoint(1000, 250)).DrawWithArrow(*dc_, 200, 12, 0, 0), 1);
    // The head spans 400..600 (its tip drawn back by the pen's width); on
    // the shaft inside it the pixels are inverted once, not twice.
    EXPECT_EQ(At(480, 250), Black);
    EXPECT_EQ(At(200, 250), Black);
    EXPECT_EQ(At(800, 250), Black);
    EXPECT_EQ(At(420, 330), Black);
    EXPECT_EQ(At(420, 380), White);
}

TEST_F(LineDrawing, ZeroSegmentDrawsNoArrow) {
    Use(CreatePen(PS_SOLID, 100, Black));
    EXPECT_EQ(
        mvline(TPoint(500, 250), TPoint(500, 250)).DrawWithArrow(*dc_, 200, 10, 0, mvline::DRAW_GDIPLUS), 1);
    EXPECT_EQ(At(500, 250), White);
    EXPECT_EQ(At(450, 250), White);
}

TEST(LineDrawingFailure, AContextThatCannotDrawReportsIt) {
    TDC broken(nullptr);
    EXPECT_EQ(mvline(TPoint(0, 0), TPoint(10, 10)).Draw(broken, 0, 0), MV_DRAW_FAILED);
    EXPECT_EQ(mvline(TPoint(0, 0), TPoint(100, 0)).DrawWithArrow(broken, 20, 10, 0, 0), MV_DRAW_FAILED);
}

TEST(LineRecord, StoresBothPointsButNotTheTolerance) {
    std::stringbuf buffer;
    opstream os(&buffer);
    mvline written(TPoint(-7, 8), TPoint(INT_MAX, INT_MIN));
    written.tolerance = 10;
    ASSERT_EQ(os.writeObject(written), PS_OK);

    ipstream is(&buffer);
    mvline read(streamableInit);
    read.tolerance = 77;
    ASSERT_EQ(is.readObject(read), PS_OK);
    EXPECT_EQ(read.x1, -7);
    EXPECT_EQ(read.y1, 8);
    EXPECT_EQ(read.x2, INT_MAX);
    EXPECT_EQ(read.y2, INT_MIN);
    EXPECT_EQ(read.tolerance, 77);
    EXPECT_EQ(mvline(streamableInit).tolerance, mvline::DefaultTolerance);
}

} // namespace
