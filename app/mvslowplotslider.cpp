#include "app/mvslowplotslider.h"

#include "app/TMVantaApp.h"
#include "platform/win/winuser.h"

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
}

void mvslowplotslider::EvSetFocus(HWND lostFocus) {
    if (lostFocus != nullptr && ::IsWindow(lostFocus)) {
        ::SetFocus(lostFocus);
    }
}
