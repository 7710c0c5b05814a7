// Points held on a y=f(x) curve through the page's grid snap: snapped along
// x only and put onto the curve, then held inside a manual range.
#include <gtest/gtest.h>

#include "objects2d/constructions/mvgridsnap.h"
#include "tests/curves2d/mvcurvetesting.h"

namespace {

constexpr int SnapFirst = 1;

TEST(YfxConstrainedPoint, SnapsAlongXOnlyAndTakesItsYFromTheCurve) {
    const auto grid = MakeCurveGrid(-6, 6, -4, 4);
    const auto branch = MakeYfx(u"y=x^2", grid.get());
    mvgridsnap snap;
    snap.SetAxis(grid.get());
    ASSERT_DOUBLE_EQ(snap.xSpacing, 0.1);

    double x = 1.234;
    double y = -3;
    EXPECT_EQ(branch->ConstrainPoint(&snap, &x, &y, SnapFirst), 0);
    EXPECT_DOUBLE_EQ(x, 1.2);
    EXPECT_DOUBLE_EQ(y, 1.44);
    EXPECT_EQ(snap.mode, mvgridsnap::SNAP_X);

    // Without the flag the point only moves onto the curve.
    x = 1.234;
    EXPECT_EQ(branch->ConstrainPoint(&snap, &x, &y, 0), 0);
    EXPECT_DOUBLE_EQ(x, 1.234);
    EXPECT_DOUBLE_EQ(y, 1.234 * 1.234);
}

TEST(YfxConstrainedPoint, ASnappedPointStaysInsideAManualRange) {
    const auto grid = MakeCurveGrid(-6, 6, -4, 4);
    const auto branch = MakeYfx(u"y=x+1", grid.get(), ManualRange(0, 2.04, 0.01));
    mvgridsnap snap;
    snap.SetAxis(grid.get());
    double x = 2.07; // snaps to 2.1, beyond the finish
    double y = 0;
    EXPECT_EQ(branch->ConstrainPoint(&snap, &x, &y, SnapFirst), 0);
    EXPECT_DOUBLE_EQ(x, 2.04);
    EXPECT_DOUBLE_EQ(y, 3.04);
}

} // namespace
