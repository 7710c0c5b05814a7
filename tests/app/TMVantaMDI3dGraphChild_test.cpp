// The older 3D page headless: it fits the view to its client area, paints
// the sample surface through its back buffer, and turns the view with its
// six keys only.
#include "app/TMVantaMDI3dGraphChild.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/TMVantaApp.h"
#include "objects3d/equations/SurfaceMeshGrid.h"
#include "platform/display/mvwindowimage.h"
#include "platform/owl/TClientDC.h"
#include "platform/win/locale.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/winkeys.h"
#include "platform/win/winmessages.h"
#include "tests/scene3d/mv3dgriddrawtesting.h"

namespace {

// Drives a 3D page window through its whole life as a visible popup with no parent, and reads the
// result back from its pixels and its grid. The stages run in order on one page, each starting
// from the state the last one left: creation, a paint, key messages sent straight to the window,
// then a narrower size. Messages are pumped after creation, painting and resizing so that posted
// work is done before the checks.
class TTopLevelGdi3dPage : public TMVantaMDI3dGraphChild {
public:
    TTopLevelGdi3dPage() : TMVantaMDI3dGraphChild(nullptr) {
        Attr.X = 0;
        Attr.Y = 0;
        Attr.W = 400;
        Attr.H = 300;
        Attr.Style = WS_POPUP | WS_VISIBLE;
    }
};

TEST(PageGdi3d, PaintsTheSurfaceTurnsWithItsKeysAndRefitsWhenResized) {
    const mvscopedlocale english(0x0409);
    TMVantaApp application;
    TTopLevelGdi3dPage page;
    ASSERT_TRUE(page.Create());
    mvmessagepump::PumpPending();
    mv3dgrid& grid = page.GetScene().grid;
    EXPECT_EQ(grid.minimum[0], -4);
    EXPECT_EQ(grid.range[2], 8);
    EXPECT_EQ(page.GetPageKind(), -1) << "no page file of its own";

    page.UpdateWindow();
    mvmessagepump::PumpPending();
    const SurfaceMeshGrid* mesh = grid.GetSampleSurface();
    ASSERT_NE(mesh, nullptr);
    TPoint middle = NearestCellMiddle(grid);
    TClientDC dc(page.GetHandle());
    // The cell's middle is in logical units, and the pixel is read at a client position, so the
    // window's own mapping has to convert it first.
    dc.LPtoDP(&middle);
    EXPECT_EQ(mvReadWindowPixel(page.GetHandle(), POINT{middle.x, middle.y}), RGB(128, 128, 255));
    EXPECT_EQ(mvReadWindowPixel(page.GetHandle(), POINT{1, 1}), RGB(255, 255, 255))
        << "the white back buffer";

    // The rows build on each other: Left takes the azimuth from 45 to 44 and Right brings it back,
    // so reordering them breaks the numbers. The last three keys must change nothing.
    const struct {
        UINT key;
        double azimuth, elevation, distance;
    } keys[] = {
        {VK_LEFT, 44, 67, 4.5}, {VK_RIGHT, 45, 67, 4.5},    {VK_UP, 45, 66, 4.5},
        {VK_DOWN, 45, 67, 4.5}, {VK_SUBTRACT, 45, 67, 4.6}, {VK_ADD, 45, 67, 4.5},
        {VK_HOME, 45, 67, 4.5}, {'A', 45, 67, 4.5},         {VK_PRIOR, 45, 67, 4.5},
    };
    for (const auto& test : keys) {
        SCOPED_TRACE(test.key);
        page.SendMessage(WM_KEYDOWN, test.key, 1);
        EXPECT_DOUBLE_EQ(grid.azimuth, test.azimuth);
        EXPECT_DOUBLE_EQ(grid.elevation, test.elevation);
        // Steps of 0.1 are not exact in binary, so 4.5 to 4.6 and back may miss by a rounding
        // error.
        EXPECT_NEAR(grid.eyeDistance, test.distance, 1e-12);
    }

    const TRect before = grid.plotRect;
    page.MoveWindow(0, 0, 200, 300, true);
    mvmessagepump::PumpPending();
    EXPECT_LT(grid.plotRect.right - grid.plotRect.left, before.right - before.left) << "refitted";
    page.Destroy();
}

} // namespace
