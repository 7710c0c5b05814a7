// Cardinal splines drawn and put on paths, paths widened by a pen, and
// points tested against the figures of a path.
#include <cmath>

#include "platform/gdiplus/gdiplus.h"
#include "support/mvtestcolours.h"
#include "tests/platform/win/mvdrawingtesting.h"

namespace {

using namespace Gdiplus;

// One point to test and the answer expected for it, so that a test can list its points as a table.
struct mvprobe {
    REAL x;
    REAL y;
    bool inside;
};

// Each probe is checked with EXPECT, so one wrong point doesn't hide the next, and the message
// names the coordinates because all probes share the same source line. IsVisible answers with a
// BOOL; comparing it with FALSE turns any non-zero value into true before it is set against the
// bool.
void ExpectInside(const GraphicsPath& path, std::initializer_list<mvprobe> probes) {
    for (const mvprobe& probe : probes) {
        EXPECT_EQ(path.IsVisible(probe.x, probe.y) != FALSE, probe.inside) << probe.x << ", " << probe.y;
    }
}

// A path holding the spline through (0, 0), (100, 100), (200, 0), widened
// by a pen 10 wide.
GraphicsPath WidenedPeak(REAL tension, LineCap cap = LineCapFlat) {
    GraphicsPath path;
    const PointF peak[] = {{0, 0}, {100, 100}, {200, 0}};
    // EXPECT rather than ASSERT, as GoogleTest allows ASSERT only in functions returning void.
    // After a failure the helper goes on and still returns a path.
    EXPECT_EQ(path.AddCurve(peak, 3, tension), Ok);
    Pen pen(Color(0, 0, 0), 10);
    // Both ends get the same cap, so a test can probe beyond either end of the spline.
    pen.SetLineCap(cap, cap, DashCapFlat);
    EXPECT_EQ(path.Widen(&pen), Ok);
    return path;
}

TEST(GdiplusPathTests, PointsInsideFollowTheFillMode) {
    GraphicsPath path;
    path.AddRectangle(Rect(0, 0, 100, 100));
    path.AddRectangle(Rect(25, 25, 50, 50));
    // By default a path alternates: (50, 50) lies in both rectangles, an even number, and so
    // counts as outside, while (10, 10) lies in one.
    ExpectInside(path, {{10, 10, true}, {50, 50, false}, {150, 50, false}});
    path.SetFillMode(FillModeWinding);
    ExpectInside(path, {{50, 50, true}});
    GraphicsPath ellipse;
    ellipse.AddEllipse(0, 0, 100, 50);
    // (5, 5) is inside the ellipse's box but not its curve: (45/50)² + (20/25)² = 1.45, more than
    // 1. For (98, 25) the sum is 0.92.
    ExpectInside(ellipse, {{50, 25, true}, {98, 25, true}, {5, 5, false}});
}

// Tension 0 gives the chords; the Bézier of tension 0.5 over the first
// segment passes (43.75, 56.25) at its middle, 8.8 off the chord.
TEST(GdiplusPathTests, WidenedSplineCoversThePensWidthAlongTheCurve) {
    const GraphicsPath straight = WidenedPeak(0);
    // Widening replaces the alternate mode the path began with. Under winding, places where parts
    // of the outline overlap stay filled.
    EXPECT_EQ(straight.GetFillMode(), FillModeWinding);
    // The pen reaches 5 to each side of the chord y = x. A point (50, 50 + d) is d / √2 from it: 4
    // gives 2.8 and is covered, 8 gives 5.7 and is not.
    ExpectInside(straight, {
                               {50, 50, true},
                               {50, 46, true},  // 2.8 from the chord
                               {50, 58, false}, // 5.7 from it
                               {43.75, 56.25, false},
                               {100, 97, true},  // the corner
                               {100, 104, true}, // its round join, 4 out
                               {100, 106, false},
                               {-3, -3, false}, // beyond a flat end
                           });
    const GraphicsPath curved = WidenedPeak(0.5f);
    // The first segment's control points are (16.7, 16.7) and (66.7, 100), which puts its middle
    // at (43.75, 56.25). The two probes on the chord's side and the curve's side thus swap their
    // answers compared with tension 0.
    ExpectInside(curved, {{43.75, 56.25, true}, {50, 46, false}, {1, 1.5f, true}, {199, 1.5f, true}});
    // The round cap has a radius of 5 about (0, 0): (-3, -3) is 4.2 away, (-4, -4) is 5.7.
    ExpectInside(WidenedPeak(0, LineCapRound), {{-3, -3, true}, {-4, -4, false}});
    // A square cap runs 5 further along the line's direction. (-4, -2) is 4.2 beyond the end and
    // 1.4 to the side.
    ExpectInside(WidenedPeak(0, LineCapSquare), {{-3, -3, true}, {-4, -2, true}});
}

TEST(GdiplusPathTests, WideningClosedFiguresLeavesTheirInsideOut) {
    GraphicsPath ring;
    ring.AddRectangle(Rect(0, 0, 100, 100));
    ring.AddEllipse(200.0f, 0.0f, 100.0f, 100.0f);
    Pen pen(Color(0, 0, 0), 4);
    ASSERT_EQ(ring.Widen(&pen, nullptr, 0.1f), Ok);
    // The pen covers 2 to each side of the outline, so x from -2 to 2 at the rectangle's left
    // edge. Both middles must stay empty although the path is now filled by winding.
    ExpectInside(ring, {{50, 50, false},
                        {1, 50, true},
                        {-1.5f, 50, true},
                        {-3, 50, false},
                        {101, 101, true},
                        {250, 50, false},
                        {201, 50, true},
                        {301, 50, true}});
}

TEST(GdiplusPathTests, WideningTakesTheMatrixFirst) {
    GraphicsPath path;
    const Point line[] = {{0, 0}, {10, 0}};
    path.AddCurve(line, 2, 0.5f);
    const Matrix twice(2, 0, 0, 2, 0, 0);
    Pen pen(Color(0, 0, 0), 2);
    ASSERT_EQ(path.Widen(&pen, &twice), Ok);
    // The matrix stretches the line to 20 but not the pen, which still reaches 1 to each side:
    // (19, 0.5) is covered, and (5, 1.5) would be only if the width had doubled too.
    ExpectInside(path, {{19, 0.5f, true}, {21, 0, false}, {5, 1.5f, false}});
}

TEST(GdiplusPathTests, RefusedCurvesAndWidths) {
    GraphicsPath path;
    const PointF one[] = {{0, 0}};
    EXPECT_EQ(path.AddCurve(one, 1, 0.5f), InvalidParameter);
    // The cast chooses the PointF overload; a bare nullptr would fit the Point one as well.
    EXPECT_EQ(path.AddCurve(static_cast<const PointF*>(nullptr), 3, 0.5f), InvalidParameter);
    const PointF two[] = {{0, 0}, {5, 5}};
    EXPECT_EQ(path.AddCurve(two, 2, NAN), InvalidParameter);
    // A refused call must leave the path as it was, here without a figure.
    EXPECT_TRUE(path.GetFigures().empty());
    Pen pen(Color(0, 0, 0), 1);
    EXPECT_EQ(path.Widen(nullptr), InvalidParameter);
    // The last argument is the flatness, the error allowed when curves become chords; zero is
    // refused.
    EXPECT_EQ(path.Widen(&pen, nullptr, 0), InvalidParameter);
    // A point repeated has no direction: nothing to widen, nothing inside.
    const PointF same[] = {{5, 5}, {5, 5}};
    path.AddCurve(same, 2, 0.5f);
    EXPECT_EQ(path.Widen(&pen), Ok);
    EXPECT_TRUE(path.GetFigures().empty());
    EXPECT_FALSE(path.IsVisible(5, 5));
}

class GdiplusCurves : public mvdrawingtest {
protected:
    void SetUp() override {
        mvdrawingtest::SetUp();
        Fill(White);
    }
};

// Through (20, 140), (100, 20), (180, 140): the chord's middle is (60, 80);
// with tension 0.5 the curve passes (55, 72.5) instead, 8.3 pixels away.
TEST_F(GdiplusCurves, SplineOfTensionZeroIsTheChords) {
    Graphics graphics(dc_);
    Pen pen(Color(0, 0, 0), 3);
    const Point peak[] = {{20, 140}, {100, 20}, {180, 140}};
    EXPECT_EQ(graphics.DrawCurve(&pen, peak, 3, 0.0f), Ok);
    EXPECT_EQ(Pixel(60, 80), Black);
    EXPECT_EQ(Pixel(140, 80), Black);
    EXPECT_EQ(Pixel(55, 72), White);

    // Cleared so that the black of the chords can't pass for the curve.
    Fill(White);
    EXPECT_EQ(graphics.DrawCurve(&pen, peak, 3), Ok);
    EXPECT_EQ(Pixel(55, 72), Black);
    // The spline is symmetrical about x = 100, so this mirrors the probe at 55.
    EXPECT_EQ(Pixel(145, 72), Black);
    EXPECT_EQ(Pixel(60, 80), White);
    EXPECT_EQ(Pixel(100, 21), Black) << "through the middle point";
    EXPECT_EQ(Pixel(100, 30), White);
}

TEST_F(GdiplusCurves, RefusedSplinesDrawNothing) {
    Graphics graphics(dc_);
    Pen pen(Color(0, 0, 0), 3);
    const PointF one[] = {{20, 20}};
    EXPECT_EQ(graphics.DrawCurve(&pen, one, 1), InvalidParameter);
    const PointF two[] = {{20, 20}, {60, 20}};
    EXPECT_EQ(graphics.DrawCurve(nullptr, two, 2), InvalidParameter);
    EXPECT_EQ(graphics.DrawCurve(&pen, two, 2, INFINITY), InvalidParameter);
    // Both point lists lie on row 20, so anything drawn in spite of the refusal would show there.
    EXPECT_EQ(CountInRow(20, 0, Width, Black), 0);
    // Far outside the window: cut away, not drawn.
    const PointF far[] = {{-1e9f, -1e9f}, {1e9f, -1e9f}, {2e9f, -2e9f}};
    EXPECT_EQ(graphics.DrawCurve(&pen, far, 3), Ok);
    EXPECT_EQ(CountInRow(20, 0, Width, Black), 0);
}

} // namespace
