// The setting of tests that drive a 2D page window as a user would: every
// dialog answered by the test's script (one left waiting fails the test),
// English, a clock that moves only when told, and the application object a
// page needs to lay itself out and paint.
#pragma once

#include <gtest/gtest.h>

#include "app/TMVantaApp.h"
#include "app/TMVantaMDIComplexNumbersChild.h"
#include "app/TMVantaMDIGraphChild.h"
#include "platform/win/clock.h"
#include "platform/win/locale.h"
#include "platform/win/mvscripteddialogs.h"

class mvgraphpagetest : public ::testing::Test {
public:
    // A 2D page as a visible top-level window at the given screen place, so
    // that its pixels can be read.
    class TTopLevelPage : public TMVantaMDIGraphChild {
    public:
        TTopLevelPage(int x, int y, int width, int height);
    };
    // A complex-numbers page the same way.
    class TTopLevelComplexPage : public TMVantaMDIComplexNumbersChild {
    public:
        TTopLevelComplexPage(int x, int y, int width, int height);
    };

    // The same for any page window on a grid (tests of other settings use them).
    static POINT PixelOnGrid(HWND page, const mvgrid& grid, double x, double y);
    static bool ColourNearOnGrid(HWND page, const mvgrid& grid, double x, double y, COLORREF colour);

protected:
    mvgraphpagetest();
    // Handles what the test left queued before the script's handler goes.
    ~mvgraphpagetest() override;

    // The application's loop: each message is offered to the windows'
    // PreProcessMsg before it is translated and dispatched.
    void Pump();
    // The client pixel of a world point under the page's present layout.
    template <class Page> static POINT PixelOf(Page& page, double x, double y) {
        return PixelOnGrid(page.GetHandle(), page.GetScene().grid, x, y);
    }
    // Whether the colour lies on the world point or one pixel beside it
    // (the curve's pixels round to either side).
    template <class Page> static bool ColourNear(Page& page, double x, double y, COLORREF colour) {
        return ColourNearOnGrid(page.GetHandle(), page.GetScene().grid, x, y, colour);
    }

    mvscripteddialogs::mvfailurehandler previousHandler_;
    const mvscopedlocale english_{0x0409};
    mvscopedmanualclock clock_{1000};
    TMVantaApp application_;
};
