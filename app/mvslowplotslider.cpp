/*
 * Sets up the slow-plot slider once its window exists: range, ticks, the speed stored in the
 * preferences, and a clipped shape. The range comes before the position because a trackbar holds
 * its position inside its range.
 */
#include "app/mvslowplotslider.h"

#include "app/TMVantaApp.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"
#include "platform/win/winwindowregion.h"

// clang-format off
DEFINE_RESPONSE_TABLE1(mvslowplotslider, THSlider)
    EV_WM_SETFOCUS,
END_RESPONSE_TABLE;
// clang-format on

void mvslowplotslider::SetupWindow() {
    THSlider::SetupWindow();
    SetRange(SlowestSpeed, FastestSpeed, true);
    SetRuler(1, true);
    if (auto* application = dynamic_cast<TMVantaApp*>(TApplication::GetCurrent())) {
        SetPosition(application->Preferences.SlowPlotSpeed);
    }
    HideOuterFrame();
}

// Shaping the control one pixel inside its client area hides its outer
// frame against the toolbar.
void mvslowplotslider::HideOuterFrame() {
    RECT inner;
    ::GetClientRect(GetHandle(), &inner);
    ::InflateRect(&inner, -1, -1);
    // A client area of 100 by 20 gives the rectangle 1,1 to 99,19.
    HRGN shape = ::CreateRectRgnIndirect(&inner);
    // The system owns a region it has accepted, so only a refused one is deleted here.
    if (::SetWindowRgn(GetHandle(), shape, FALSE) == 0) {
        ::DeleteObject(shape);
    }
}

void mvslowplotslider::EvSetFocus(HWND lostFocus) {
    if (lostFocus != nullptr && ::IsWindow(lostFocus)) {
        ::SetFocus(lostFocus);
    }
}
