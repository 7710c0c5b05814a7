/*
 * Sends its parent a message again and again while held down. Pressing starts the timer, and
 * releasing or losing the focus stops it.
 */
#include "ui/mvbutton.h"

// clang-format off
DEFINE_RESPONSE_TABLE1(mvbutton, TButton)
    EV_WM_LBUTTONDOWN,
    EV_WM_LBUTTONUP,
    EV_WM_KILLFOCUS,
    EV_WM_TIMER,
END_RESPONSE_TABLE;
// clang-format on

mvbutton::mvbutton(TWindow* parent, int id, LPCWSTR text, int x, int y, int width, int height, bool isDefault,
                   TModule* module)
    : TButton(parent, id, text, x, y, width, height, isDefault, module) {}

mvbutton::mvbutton(TWindow* parent, int resourceId, TModule* module) : TButton(parent, resourceId, module) {}

void mvbutton::SetRepeatTimes(int period, int delay) {
    period_ = period;
    delay_ = delay;
}

void mvbutton::EvLButtonDown(UINT, const TPoint&) {
    DefaultProcessing();
    elapsed_ = 0;
    SetTimer(RepeatTimerId, static_cast<UINT>(period_));
}

void mvbutton::EvLButtonUp(UINT, const TPoint&) {
    DefaultProcessing();
    KillTimer(RepeatTimerId);
}

void mvbutton::EvKillFocus(HWND) {
    DefaultProcessing();
    KillTimer(RepeatTimerId);
}

void mvbutton::EvTimer(UINT timerId) {
    DefaultProcessing();
    if (timerId != RepeatTimerId) {
        return;
    }
    // Ticks first add up to the delay. With period 100 and delay 500 the first five ticks count
    // and the sixth calls Repeat, as does each later one.
    if (elapsed_ < delay_) {
        elapsed_ += period_;
        return;
    }
    Repeat();
}

void mvbutton::Repeat() {
    const auto id = static_cast<WPARAM>(GetId());
    // A parent known just as a window handle, without a class-library object, gets the message
    // through SendMessageW, which also waits for the handler.
    if (TWindow* parent = GetParentO(); parent != nullptr && parent->GetHandle() != nullptr) {
        parent->HandleMessage(RepeatMessage, id, 0);
    } else if (HWND parentHandle = GetParentH(); parentHandle != nullptr) {
        ::SendMessageW(parentHandle, RepeatMessage, id, 0);
    }
}
