#include "support/mvgraphpagetest.h"

#include <string>

#include "platform/display/mvwindowimage.h"
#include "platform/owl/TClientDC.h"
#include "platform/win/mvmessagepump.h"
#include "support/mvapplicationpump.h"

mvgraphpagetest::TTopLevelPage::TTopLevelPage(int x, int y, int width, int height)
    : TMVantaMDIGraphChild(nullptr) {
    Attr.X = x;
    Attr.Y = y;
    Attr.W = width;
    Attr.H = height;
    Attr.Style = WS_POPUP | WS_VISIBLE;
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

POINT mvgraphpagetest::PixelOf(TMVantaMDIGraphChild& page, double x, double y) {
    const mvgrid& grid = page.GetScene().grid;
    TPoint point(grid.WorldToPixelX(x), grid.WorldToPixelY(y));
    TClientDC dc(page.GetHandle());
    dc.LPtoDP(&point);
    return {point.x, point.y};
}

bool mvgraphpagetest::ColourNear(TMVantaMDIGraphChild& page, double x, double y, COLORREF colour) {
    const POINT centre = PixelOf(page, x, y);
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (mvReadWindowPixel(page.GetHandle(), {centre.x + dx, centre.y + dy}) == colour) {
                return true;
            }
        }
    }
    return false;
}
