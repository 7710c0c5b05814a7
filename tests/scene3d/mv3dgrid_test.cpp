// The older 3D page's view: ranges, the far corner, the projection against
// the view's own basis (also where cos A or sin E is 0), the limits of the
// eye, and the drawing: ticks, arrowheads and the sample surface's fill.
#include "scene3d/mv3dgrid.h"

#include <gtest/gtest.h>

#include <cmath>

#include "objects3d/equations/SurfaceMeshGrid.h"
#include "platform/win/locale.h"
#include "scene3d/mv3dgraphaxis.h"
#include "tests/scene3d/mv3dgriddrawtesting.h"
#include "tests/scenes2d/mvgriddrawtesting.h"

namespace {

// Pi to nine decimals. The error is about 4e-10, far below the half unit that the comparisons
// allow.
constexpr double DegreeFactor = 3.141592654 / 180;

// The projection written as dot products with the view's basis: depth
// along the eye's direction, across and up in the picture plane.
void ExpectedScreen(const mv3dgrid& grid, const double value[3], double* sx, double* sy) {
    // Reaches the screen position by another route than WorldToScreen, so that an error in the
    // grid's formula is not repeated here. The value is first brought to box coordinates by scale
    // and offset.
    double n[3];
    for (int axis = 0; axis < 3; ++axis) {
        n[axis] = grid.scale[axis] * value[axis] + grid.offset[axis];
    }
    const double a = grid.azimuth * DegreeFactor;
    const double e = grid.elevation * DegreeFactor;
    // Elevation is measured from the z axis: at E = 0 the eye is straight above and toEye is (0,
    // 0, 1). The three vectors are at right angles and of length 1 at every angle. With A = 90 and
    // E = 0, across is (-1, 0, 0) and up is (0, -1, 0), so nothing degenerates.
    const double toEye[3] = {std::sin(e) * std::cos(a), std::sin(e) * std::sin(a), std::cos(e)};
    const double across[3] = {-std::sin(a), std::cos(a), 0};
    const double up[3] = {-std::cos(e) * std::cos(a), -std::cos(e) * std::sin(a), std::sin(e)};
    const auto dot = [&n](const double* v) { return n[0] * v[0] + n[1] * v[1] + n[2] * v[2]; };
    // The point's distance from the eye along the line of sight. Dividing by it gives the
    // perspective: what is nearer comes out larger.
    const double r = grid.eyeDistance - dot(toEye);
    *sx = grid.screenScaleX * dot(across) / r + grid.screenCentreX;
    *sy = grid.screenScaleY * dot(up) / r + grid.screenCentreY;
}

TEST(Grid3dGdi, RangesAndTheFarCorner) {
    mv3dgrid grid;
    EXPECT_EQ(grid.xLabel, mvstring(u"x"));
    EXPECT_EQ(std::vector<double>(grid.cornerValue, grid.cornerValue + 3), (std::vector<double>{0, 0, 0}))
        << "the defaults' far corner is (-1, -1, -1) of the box";
    grid.SetRanges(-4, -4, -4, 4, 4, 4);
    EXPECT_EQ(std::vector<double>(grid.cornerValue, grid.cornerValue + 3), (std::vector<double>{-4, -4, -4}));
    EXPECT_EQ(std::vector<double>(grid.oppositeValue, grid.oppositeValue + 3),
              (std::vector<double>{4, 4, 4}));
    // Each row spoils one axis: x from 4 to 4, z from 5 to 4, y from 1 to 0. Equal ends are
    // refused like reversed ones, and the ranges set above stay.
    const double refused[][6] = {{4, -4, -4, 4, 4, 4}, {-4, -4, 5, 4, 4, 4}, {-4, 1, -4, 4, 0, 4}};
    for (const auto& r : refused) {
        grid.SetRanges(r[0], r[1], r[2], r[3], r[4], r[5]);
        EXPECT_EQ(grid.minimum[0], -4);
        EXPECT_EQ(grid.minimum[2], -4);
        EXPECT_EQ(grid.range[1], 8) << "a maximum not above its minimum changes nothing";
    }
    // 225 is 45 + 180 and 113 is 180 - 67, which turns the direction of 45 and 67 around. The eye
    // is then on the negative side of all three axes, so the far corner has the three maxima.
    grid.azimuth = 225;
    grid.elevation = 113;
    // Angles are plain fields. What depends on them, such as the far corner, follows only with
    // this call.
    grid.UpdateView();
    EXPECT_EQ(std::vector<double>(grid.cornerValue, grid.cornerValue + 3), (std::vector<double>{4, 4, 4}))
        << "seen from the other side the far corner is the opposite one";
}

TEST(Grid3dGdi, TheProjectionMatchesTheViewsBasisAtEveryAngle) {
    mv3dgrid grid;
    grid.plotRect = TRect(0, 20000, 30000, 0);
    grid.SetRanges(-4, -4, -4, 4, 4, 4);
    // The angles include those where a sine or cosine vanishes: cos A at 90 and 270, sin E at 0
    // and 180, sin A and cos E at 0 and 90. The last pair has a negative azimuth and an elevation
    // beyond 180.
    const double angles[][2] = {{45, 67}, {90, 0}, {90, 180}, {270, 30}, {0, 90}, {-30, 200}};
    const double points[][3] = {{0, 0, 0}, {4, -4, 4}, {-3, 2, -1}, {1.5, 3, 4}};
    for (const auto& angle : angles) {
        grid.azimuth = angle[0];
        grid.elevation = angle[1];
        grid.UpdateView();
        for (const auto& point : points) {
            SCOPED_TRACE(::testing::Message() << "A " << angle[0] << " E " << angle[1] << " at " << point[0]
                                              << ", " << point[1] << ", " << point[2]);
            int sx = 0, sy = 0;
            grid.WorldToScreen(point[0], point[1], point[2], &sx, &sy);
            double ex = 0, ey = 0;
            ExpectedScreen(grid, point, &ex, &ey);
            // WorldToScreen gives whole units, so rounding alone may put it half a unit off; the
            // rest is slack for floating point.
            EXPECT_NEAR(sx, ex, 0.5001);
            EXPECT_NEAR(sy, ey, 0.5001);
        }
    }
    // The box's centre lies on the line of sight, so it stays in the middle whatever the angles;
    // those of the last loop are still set.
    int cx = 0, cy = 0;
    grid.WorldToScreen(0, 0, 0, &cx, &cy);
    EXPECT_EQ(cx, 15000) << "the box's centre at the plot's centre";
    EXPECT_EQ(cy, 10000);
}

TEST(Grid3dGdi, TheEyeStopsNearTheBoxAndPointsBehindItStayOnTheIntRange) {
    mv3dgraphaxis scene;
    mv3dgrid& grid = scene.grid;
    grid.plotRect = TRect(0, 20000, 30000, 0);
    grid.SetRanges(-4, -4, -4, 4, 4, 4);
    // More presses than the way in needs. Each moves the eye closer until it stops at NearestEye,
    // and those after that must leave it there.
    for (int press = 0; press < 60; ++press) {
        EXPECT_EQ(scene.HandleKey(nullptr, VK_ADD), 0);
    }
    EXPECT_EQ(grid.eyeDistance, mv3dgrid::NearestEye);
    grid.viewAngle = 200;
    // The limit on the view angle is applied here, not when the field is set.
    grid.UpdateView();
    EXPECT_EQ(grid.viewAngle, mv3dgrid::WidestView);
    // The eye sits inside the box now: the far corner is behind it.
    grid.viewAngle = 4.5;
    grid.UpdateView();
    int sx = 0, sy = 0;
    grid.WorldToScreen(4, -4, 4, &sx, &sy);
    EXPECT_LE(std::abs(sx), static_cast<int>(mv3dgrid::FarthestCoordinate));
    EXPECT_LE(std::abs(sy), static_cast<int>(mv3dgrid::FarthestCoordinate));
    // A point behind the eye has no sensible distance, so a tiny positive one stands in for it.
    // The quotient becomes huge and is cut to FarthestCoordinate, which keeps the conversion to
    // int within range.
    EXPECT_EQ(std::abs(sx), static_cast<int>(mv3dgrid::FarthestCoordinate)) << "r = 1e-10 sends it far out";

    const double before = grid.azimuth;
    scene.HandleKey(nullptr, VK_HOME);
    EXPECT_EQ(grid.azimuth, before) << "other keys change nothing";
    scene.HandleKey(nullptr, VK_RIGHT);
    EXPECT_EQ(grid.azimuth, before + 1);
}

class Grid3dGdiDrawing : public mvgriddrawtest {};

TEST_F(Grid3dGdiDrawing, TicksLabelsArrowheadsAndTheFilledSurface) {
    // Number texts depend on the locale; fixing it keeps the expected tick labels the same on
    // every machine.
    const mvscopedlocale english(0x0409);
    mv3dgraphaxis scene;
    scene.Layout(*dc_, Client());
    mv3dgrid& grid = scene.grid;
    // The fixture counts every polyline, so the count starts again for each drawing that is
    // checked.
    polylines_ = 0;
    grid.DrawAxes(*dc_, 4, 4, 4, 0, 0, 0);
    for (const char16_t* text : {u"x", u"y", u"z"}) {
        EXPECT_TRUE(Drew(text)) << std::u16string(text).size();
    }
    std::vector<std::u16string> ticks;
    // Takes out the axis names and keeps the rest in the order drawn, so the comparison below also
    // checks that each axis finishes its ticks before the next begins.
    for (const std::u16string& text : Texts()) {
        if (text != u"x" && text != u"y" && text != u"z") {
            ticks.push_back(text);
        }
    }
    const std::vector<std::u16string> oneAxis = {u"-3", u"-1", u"1", u"3"};
    std::vector<std::u16string> expected;
    for (int axis = 0; axis < 3; ++axis) {
        expected.insert(expected.end(), oneAxis.begin(), oneAxis.end());
    }
    EXPECT_EQ(ticks, expected);
    // One segment, two head strokes and four ticks make 7 for each axis, 21 in all.
    EXPECT_EQ(polylines_, 3 * (3 + 4)) << "each axis: its segment, two head strokes, four tick marks";

    polylines_ = 0;
    // Both ends are the same point, so the arrow has no direction to turn its head strokes from;
    // they are left out.
    const double a[3] = {1, 1, 1};
    grid.DrawArrow(*dc_, a, a);
    EXPECT_EQ(polylines_, 1) << "ends on one screen point: the segment only";

    // Covers what the earlier drawing left, so the colour checked at the end comes from this Draw.
    Fill(White);
    scene.Draw(*dc_);
    const SurfaceMeshGrid* mesh = grid.GetSampleSurface();
    // NearestCellMiddle answers (0, 0) without a mesh, and the pixel check would then test the
    // wrong place.
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->GetRows(), 35);
    const TPoint middle = NearestCellMiddle(grid);
    EXPECT_EQ(Pixel(Device(middle.x, middle.y)), RGB(128, 128, 255)) << "the middle of the nearest cell";
}

} // namespace
