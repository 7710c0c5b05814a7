/*
 * Wraps the slider in a hidden window of the same size and passes the slider's scroll messages up
 * to the window's own parent. Styles are changed in the constructor, before either window is
 * created, so they apply from creation.
 */
#include "app/mvslowplotsliderhost.h"

#include "app/mvslowplotslider.h"
#include "platform/win/commctrl.h"
#include "platform/win/winuser.h"

// clang-format off
DEFINE_RESPONSE_TABLE1(mvslowplotsliderhost, TWindow)
    EV_WM_HSCROLL,
END_RESPONSE_TABLE;
// clang-format on

// The slider takes no part in tabbing, and shows its ticks.
mvslowplotsliderhost::mvslowplotsliderhost(TWindow* parent, TModule* module)
    : TWindow(parent, u"", module),
      slider_(new mvslowplotslider(this, SliderId, 0, 0, SliderWidth, SliderHeight, ThumbBitmapId, module)) {
    Attr.Style &= ~WS_VISIBLE;
    Attr.W = SliderWidth;
    Attr.H = SliderHeight;
    slider_->Attr.Style &= ~(WS_GROUP | WS_TABSTOP);
    slider_->Attr.Style |= TBS_AUTOTICKS;
}

void mvslowplotsliderhost::EvHScroll(UINT scrollCode, UINT, HWND control) {
    TWindow* parent = GetParentO();
    // Forwarding resends the message being handled, so the parent gets the slider's own handle and
    // codes.
    if (control == slider_->GetHandle() && scrollCode <= SB_ENDSCROLL && parent != nullptr) {
        ForwardMessage(parent->GetHandle());
    }
}
