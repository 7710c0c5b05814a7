// mvslowplotslider: the speed slider of slow plotting (1 to 10), shown in a
// toolbar. It starts at the speed of the application's preferences and
// never keeps the keyboard focus, which stays with the page.
#pragma once

#include "platform/owl/THSlider.h"

class mvslowplotslider : public THSlider {
public:
    static constexpr int SlowestSpeed = 1;
    static constexpr int FastestSpeed = 10;

    using THSlider::THSlider;

    void SetupWindow() override;

protected:
    // The focus goes straight back to the window that lost it.
    void EvSetFocus(HWND lostFocus);

    DECLARE_RESPONSE_TABLE(mvslowplotslider);

private:
    void HideOuterFrame();
};
