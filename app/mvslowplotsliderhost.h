// mvslowplotsliderhost: the window the frame places inside a custom control
// of its command bars to hold the slow-plot speed slider (control 7110).
// It does no work of its own: the slider's moves go to the frame, which
// keeps the speed in the preferences.
//
// The host starts hidden: it shows only where a toolbar places it.
#pragma once

#include "platform/owl/TWindow.h"

class mvslowplotslider;

class mvslowplotsliderhost : public TWindow {
public:
    static constexpr int SliderId = 7110;
    static constexpr int SliderWidth = 100;
    static constexpr int SliderHeight = 20;
    static constexpr int ThumbBitmapId = 32000;

    explicit mvslowplotsliderhost(TWindow* parent, TModule* module = nullptr);

    mvslowplotslider& GetSlider() const { return *slider_; }

protected:
    // The slider's scroll codes (up to SB_ENDSCROLL) go unchanged to the
    // host's parent; anything else is dropped.
    void EvHScroll(UINT scrollCode, UINT thumbPos, HWND control);

private:
    mvslowplotslider* slider_; // a child window: the host deletes it

    DECLARE_RESPONSE_TABLE(mvslowplotsliderhost);
};
