/*
 * Makes page windows that stand on the screen by themselves and turns world points into client
 * pixels, so that tests can read back what a page painted. The grid gives logical units and the
 * page's device context turns these into pixels.
 */
#include "support/mvgraphpagetest.h"

#include <string>

#include "platform/display/mvwindowimage.h"
#include "platform/owl/TClientDC.h"
#include "platform/win/mvmessagepump.h"
#include "support/mvapplicationpump.h"

namespace {

void PlaceOnScreen(TWindow& page, int x, int y, int width, int height) {
    // Set while the page is constructed, since the window is created from these attributes later.
    page.Attr.X = x;
    page.Attr.Y = y;
    page.Attr.W = width;
    page.Attr.H = height;
    page.Attr.Style = WS_POPUP | WS_VISIBLE;
}

} // namespace

mvgraphpagetest::TTopLevelPage::TTopLevelPage(int x, int y, int width, int height)
    : TMVantaMDIGraphChild(nullptr) {
    PlaceOnScreen(*this, x, y, width, height);
}

mvgraphpagetest::TTopLevelComplexPage::TTopLevelComplexPage(int x, int y, int width, int height)
    : TMVantaMDIComplexNumbersChild(nullptr) {
    PlaceOnScreen(*this, x, y, width, height);
}

mvgraphpagetest::mvgraphpagetest()
    : previousHandler_(
          mvscripteddialogs::SetFailureHandler([](const std::string& reason) { ADD_FAILURE() << reason; })) {}

mvgraphpagetest::~mvgraphpagetest() {
    mvmessagepump::PumpPending();
    mvscripteddialogs::SetFailureHandler(previousHandler_);
}

void mvgraphpagetest::Pump() {
    PumpApplication(application_);
}

POINT mvgraphpagetest::PixelOnGrid(HWND page, const mvgrid& grid, double x, double y) {
    TPoint point(grid.WorldToPixelX(x), grid.WorldToPixelY(y));
    // LPtoDP goes by the mapping of the device context it is called on, so the context must come
    // from the page's own window.
    TClientDC dc(page);
    dc.LPtoDP(&point);
    return {point.x, point.y};
}

bool mvgraphpagetest::ColourNearOnGrid(HWND page, const mvgrid& grid, double x, double y, COLORREF colour) {
    const POINT centre = PixelOnGrid(page, grid, x, y);
    // Looks at the nine pixels around the centre and stops at the first exact match.
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (mvReadWindowPixel(page, {centre.x + dx, centre.y + dy}) == colour) {
                return true;
            }
        }
    }
    return false;
}
