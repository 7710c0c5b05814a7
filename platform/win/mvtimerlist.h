// The timers of SetTimer, kept on the process clock (clock.h). A due timer
// becomes one WM_TIMER when the message loop looks for work, and is then
// rescheduled one period after that moment: periods missed while the loop
// was busy are not made up, as on the platform. Periods below 10 ms run at
// 10 ms.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/win/winuser.h"

struct mvtimer {
    HWND window = nullptr;
    UINT_PTR id = 0;
    UINT period = 0;
    TIMERPROC procedure = nullptr;
    uint64_t due = 0;
};

class mvtimerlist {
public:
    static mvtimerlist& Instance();

    UINT_PTR Set(HWND window, UINT_PTR id, UINT period, TIMERPROC procedure);
    bool Kill(HWND window, UINT_PTR id);
    void RemoveWindow(HWND window);
    // The earliest timer due at `now` whose window passes the filter
    // (null: any; MV_THREAD_MESSAGES: thread timers only), or null.
    mvtimer* FindDue(uint64_t now, HWND filter);
    // Milliseconds until the next timer is due (0 when one is due); INFINITE without timers.
    DWORD DelayUntilNext(uint64_t now) const;
    void Reschedule(mvtimer& timer, uint64_t now) { timer.due = now + timer.period; }

private:
    std::vector<mvtimer> timers_;
    UINT_PTR nextThreadTimerId_ = 1;
};
