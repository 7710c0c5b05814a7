// Drawing a point: the six markers in the three drawing modes, the fill's
// alpha, the cross of a plain point, the selection rings, the polar
// indicator, the visible test and the hit rectangle.
#include <gtest/gtest.h>

#include <vector>

#include "tests/objects2d/constructions/mvpointtesting.h"

namespace {

constexpr int Smooth = 2;
constexpr int Exclusive = 1;
constexpr int Plain = 0;

class PointDrawing : public mvpointtest {
protected:
    void Style(mvcursor& point, int shape, int mode) {
        mvaxisobjectdrawoptions options;
        options.pointType = shape;
        options.drawingMode = mode;
        point.SetDrawOptions(options, mvaxisobjectdrawoptions::CHANGE_POINT_TYPE |
                                          mvaxisobjectdrawoptions::CHANGE_DRAWING_MODE);
    }
    // The pixels of a square of device pixels around a world point.
    std::vector<COLORREF> Around(double x, double y, int reach = 12) const {
        const POINT centre = DeviceAt(x, y);
        std::vector<COLORREF> pixels;
        for (int dy = -reach; dy <= reach; ++dy) {
            for (int dx = -reach; dx <= reach; ++dx) {
                pixels.push_back(Pixel(centre.x + dx, centre.y + dy));
            }
        }
        return pixels;
    }
    static int Changed(const std::vector<COLORREF>& pixels) {
        int changed = 0;
        for (COLORREF pixel : pixels) {
            changed += pixel != White ? 1 : 0;
        }
        return changed;
    }
};

// Every marker draws in every mode, around the point and not far from it;
// the exclusive-or drawing drawn twice restores every pixel, selected or
// not.
TEST_F(PointDrawing, EveryMarkerInEveryMode) {
    mvcursor& point = AddPoint(1, 1);
    for (int shape = 0; shape <= 5; ++shape) {
        for (int mode : {Plain, Exclusive, Smooth}) {
            for (int selected : {0, 1}) {
                SCOPED_TRACE(testing::Message()
                             << "shape " << shape << " mode " << mode << " sel " << selected);
                Fill(White);
                Style(point, shape, mode);
                point.SetSelected(selected);
                point.Draw(dc_.get(), 0, 1);
                const std::vector<COLORREF> drawn = Around(1, 1);
                EXPECT_GT(Changed(drawn), 10);
                EXPECT_EQ(Changed(Around(1.5, 1.5, 3)), 0);
                if (mode == Exclusive) {
                    point.Draw(dc_.get(), 0, 1);
                    EXPECT_EQ(Changed(Around(1, 1)), 0);
                }
            }
        }
    }
    // A seventh shape draws nothing, rings included.
    Fill(White);
    Style(point, 6, Plain);
    point.Draw(dc_.get(), 0, 1);
    EXPECT_EQ(Changed(Around(1, 1)), 0);
}

// A free point's fill lets 40 per cent of the page through in smooth
// drawing (alpha 153), all of it opaque with transparency off; a point on
// an object is an outline only.
TEST_F(PointDrawing, FillAlphaOfFreePointsAndOutlinesOfPointsOnObjects) {
    mvcursor& point = AddPoint(1, 1);
    Style(point, 0, Smooth);
    point.Draw(dc_.get(), 0, 1);
    const COLORREF fill = Pixel(DeviceAt(1, 1));
    EXPECT_NEAR(GetRValue(fill), 179, 2); // grey 128 at alpha 153 over white
    Fill(White);
    mvaxisobjectdrawoptions opaque;
    opaque.transparent = false;
    point.SetDrawOptions(opaque, mvaxisobjectdrawoptions::CHANGE_TRANSPARENT);
    point.Draw(dc_.get(), 0, 1);
    EXPECT_EQ(Pixel(DeviceAt(1, 1)), RGB(128, 128, 128));
    mvtestcurve curve(mvaxisobject::CURVE_Y_OF_X);
    for (int mode : {Plain, Smooth}) {
        Fill(White);
        mvcursor& onCurve = AddPointOn(curve, 1, 0);
        Style(onCurve, 0, mode);
        onCurve.Draw(dc_.get(), 0, 1);
        EXPECT_EQ(Pixel(DeviceAt(1, 1)), White) << mode;
        EXPECT_GT(Changed(Around(1, 1)), 10) << mode;
    }
}

// Without the marker bit a free point is a small cross and a point on an
// object is not drawn.
TEST_F(PointDrawing, CrossesAndHiddenPoints) {
    for (int mode : {Plain, Smooth}) {
        Fill(White);
        mvcursor& plain = AddPoint(1, 1, mvcursor::STATE_FREE);
        Style(plain, 0, mode);
        plain.Draw(dc_.get(), 0, 1);
        const POINT centre = DeviceAt(1, 1);
        EXPECT_NE(Pixel(centre), White) << mode;
        EXPECT_NE(Pixel(centre.x + 2, centre.y + 2), White) << mode;
        EXPECT_EQ(Pixel(centre.x + 2, centre.y), White) << mode;
        EXPECT_EQ(Pixel(centre.x + 6, centre.y + 6), White) << mode;
    }
    Fill(White);
    mvtestcurve curve(mvaxisobject::CURVE_Y_OF_X);
    mvcursor& hidden = AddPointOn(curve, 1, 0);
    hidden.SetState(mvcursor::STATE_ON_OBJECT);
    hidden.Draw(dc_.get(), 0, 1);
    EXPECT_EQ(Changed(Around(1, 1)), 0);
}

TEST_F(PointDrawing, SelectionRingsAndTheActivePointsWiderRing) {
    mvcursor& point = AddPoint(1, 1);
    Style(point, 1, Plain);
    point.Draw(dc_.get(), 0, 1);
    const int plain = Changed(Around(1, 1));
    Fill(White);
    point.SetSelected(1);
    point.Draw(dc_.get(), 0, 1);
    const int ringed = Changed(Around(1, 1));
    Fill(White);
    point.SetDisplayFlags(mvcursor::DISPLAY_ACTIVE);
    point.Draw(dc_.get(), 0, 1);
    EXPECT_GT(ringed, plain);
    EXPECT_GT(Changed(Around(1, 1)), ringed);
}

// The polar indicator belongs to the selected active point of a polar
// grid: a line from the origin and an arc.
TEST_F(PointDrawing, ThePolarIndicatorOfTheActivePoint) {
    mvcursor& point = AddPoint(3, 3);
    Style(point, 0, Plain);
    point.SetSelected(1);
    point.Draw(dc_.get(), 0, 1);
    EXPECT_EQ(DarkestNear(DeviceAt(1.5, 1.5)), White);
    grid.options |= mvgrid::OPTION_POLAR_GRID;
    point.Draw(dc_.get(), 0, 1);
    EXPECT_EQ(DarkestNear(DeviceAt(1.5, 1.5)), White) << "not the active point";
    point.SetDisplayFlags(mvcursor::DISPLAY_ACTIVE);
    point.Draw(dc_.get(), 0, 1);
    EXPECT_EQ(DarkestNear(DeviceAt(1.5, 1.5), 2), RGB(153, 0, 153));
}

// Drawn up to one device pixel right of the x range, never above y max.
TEST_F(PointDrawing, TheVisibleTest) {
    mvcursor& point = AddPoint(5, 1);
    point.SetSnapping(0);
    point.Draw(dc_.get(), 0, 1);
    EXPECT_GT(Changed(Around(5, 1)), 0);
    Fill(White);
    point.MoveTo(dc_.get(), 5 + grid.GetXPixelWorld(), 1, 0);
    point.Draw(dc_.get(), 0, 1);
    EXPECT_GT(Changed(Around(5, 1)), 0);
    Fill(White);
    point.MoveTo(dc_.get(), 1, 5 + grid.GetYPixelWorld() / 2, 0);
    point.Draw(dc_.get(), 0, 1);
    EXPECT_EQ(Changed(Around(1, 5)), 0);
    // Not drawn while hidden.
    point.MoveTo(dc_.get(), 1, 1, 0);
    point.Hide(*dc_, false);
    point.Draw(dc_.get(), 0, 1);
    EXPECT_EQ(Changed(Around(1, 1)), 0);
}

// The hit rectangle runs from 4 pixels and half the marker left of the
// point to 5 pixels and half the marker right of it, and from 5 below to 4
// above; as rectangles do, it holds its left and lower edges only.
TEST_F(PointDrawing, TheHitRectangle) {
    mvcursor& point = AddPoint(0, 0);
    const int px = grid.GetXPixel();
    const int py = grid.GetYPixel();
    const int half = static_cast<int>(3.0 * 0.3514598 * 100) / 2;
    const TPoint at(grid.WorldToPixelX(0), grid.WorldToPixelY(0));
    struct mvcase {
        int dx;
        int dy;
        int hit;
    };
    const mvcase cases[] = {{-4 * px - half, 0, 1}, {-4 * px - half - 1, 0, 0}, {5 * px + half - 1, 0, 1},
                            {5 * px + half, 0, 0},  {0, 4 * py + half - 1, 1},  {0, 4 * py + half, 0},
                            {0, -5 * py - half, 1}, {0, -5 * py - half - 1, 0}};
    for (const mvcase& c : cases) {
        TPoint probe(at.x + c.dx, at.y + c.dy);
        EXPECT_EQ(point.HitTest(&probe), c.hit) << c.dx << ", " << c.dy;
    }
    mvcursor loose;
    TPoint origin(0, 0);
    EXPECT_EQ(loose.HitTest(&origin), 0);
    EXPECT_EQ(loose.DistanceFrom(&origin), -1);
}

} // namespace
