// mvbutton: a push button that repeats while it is held. A click is the
// button's ordinary command; on top of it, once the button has been held
// for the delay, the parent's handler receives message 0x500 (WM_USER)
// with the button's id on every period, straight from the button (not
// through the queue). The timing runs on timer 5101 of the button.
#pragma once

#include "platform/owl/TButton.h"

class mvbutton : public TButton {
public:
    static constexpr UINT_PTR RepeatTimerId = 5101;
    // The message the parent receives on each repeat (wParam the button's id).
    static constexpr UINT RepeatMessage = WM_USER;
    static constexpr int DefaultPeriod = 100;
    static constexpr int DefaultDelay = 500;

    mvbutton(TWindow* parent, int id, LPCWSTR text, int x, int y, int width, int height,
             bool isDefault = false, TModule* module = nullptr);
    mvbutton(TWindow* parent, int resourceId, TModule* module = nullptr);

    // Milliseconds between repeats, and before the first one.
    void SetRepeatTimes(int period, int delay);
    int GetRepeatPeriod() const { return period_; }
    int GetRepeatDelay() const { return delay_; }

protected:
    void EvLButtonDown(UINT keys, const TPoint& point);
    void EvLButtonUp(UINT keys, const TPoint& point);
    void EvKillFocus(HWND getFocus);
    void EvTimer(UINT timerId);

private:
    void Repeat();

    int period_ = DefaultPeriod;
    int delay_ = DefaultDelay;
    // Held time counted so far, up to the delay.
    int elapsed_ = 0;

    DECLARE_RESPONSE_TABLE(mvbutton);
};
