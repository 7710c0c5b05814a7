// What the drawn objects of the core take from the page grid: its x range
// (for gradients) and clipping to its plot area while dependants are drawn.
#include <gtest/gtest.h>

#include "core/mvaxisobject.h"
#include "core/mvaxisobjectservices.h"
#include "core/mvplotareaclip.h"
#include "core/mvresults.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TRegion.h"
#include "scenes2d/mvgrid.h"
#include "tests/platform/win/mvwintesting.h"

namespace {

// y = x squared.
class mvsquare : public mvaxisobject {
public:
    int EvaluateY(double* out, double x) override {
        *out = x * x;
        return 0;
    }
};

TEST(GridServices, GradientsStepByTheGridsXRange) {
    mvgrid grid;
    grid.xMin = -1e6;
    grid.xMax = 1e6;
    double minimum = 0;
    double maximum = 0;
    ASSERT_TRUE(GetGridXRange(grid, minimum, maximum));
    EXPECT_EQ(minimum, -1e6);
    EXPECT_EQ(maximum, 1e6);

    mvsquare square;
    double gradient = 0;
    // With no axis set there is no x range to take a step from, so the gradient is undefined.
    EXPECT_EQ(square.EvaluateGradient(&gradient, 3), MV_UNDEFINED);
    square.SetAxis(&grid);
    ASSERT_EQ(square.EvaluateGradient(&gradient, 3), 0);
    // The slope of x squared at 3 is 6. A one-sided difference with step h would give 6 + h, so
    // the tolerance also bounds the error a step may bring in.
    EXPECT_NEAR(gradient, 6, 1e-6);
}

using PlotAreaClip = mvwindowtest;

TEST_F(PlotAreaClip, ClipsWhileItLivesAndPutsTheOldClipBack) {
    HWND window = TopLevel(50, 50, 200, 150);
    mvmessagepump::PumpPending();
    HDC handle = GetDC(window);
    const int dpi = GetDeviceCaps(handle, LOGPIXELSX);
    // The mode comes first, because GDI ignores extents set under MM_TEXT.
    SetMapMode(handle, MM_ANISOTROPIC);
    SetWindowExtEx(handle, 2540, -2540, nullptr);
    SetViewportExtEx(handle, dpi, dpi, nullptr);
    SetViewportOrgEx(handle, 0, 150, nullptr);
    {
        TDC dc(handle);
        mvgrid grid;
        grid.xMin = -5;
        grid.xMax = 5;
        grid.yMin = -5;
        grid.yMax = 5;
        // At 96 dpi this is 5291 by 3968 logical units, with the larger y as the top because y
        // runs upwards.
        grid.Layout(dc, TRect(0, 150 * 2540 / dpi, 200 * 2540 / dpi, 0));
        {
            const mvplotareaclip clip(&dc, &grid);
            TRegion now;
            ASSERT_TRUE(dc.GetClipRgn(now));
            RECT box;
            GetRgnBox(now, &box);
            // The region's box is in device pixels, so the plot's logical corners are converted
            // before comparing.
            TPoint corners[2] = {grid.GetPlotRect().TopLeft(), grid.GetPlotRect().BottomRight()};
            dc.LPtoDP(corners, 2);
            EXPECT_EQ(TRect(box), TRect(corners[0], corners[1]).Normalized());
            // Rules out a match between two empty or tiny boxes.
            EXPECT_GT(TRect(box).Width(), 100);
        }
        TRegion after;
        // No clip region was selected before the guard, so putting the old state back means having
        // none.
        EXPECT_FALSE(dc.GetClipRgn(after));
        {
            const mvplotareaclip noGrid(&dc, nullptr);
            EXPECT_FALSE(dc.GetClipRgn(after));
        }
    }
    // The inner scope has already destroyed the TDC, which uses this handle.
    ReleaseDC(window, handle);
}

} // namespace
