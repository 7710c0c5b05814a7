/*
 * Keeps window and thread timers in one process-wide list in order of creation. DelayUntilNext
 * gives the wait until the next one, and FindDue picks a due timer without changing it, so it
 * stays due until Reschedule moves it on. FindDue's pointer leads into the vector: adding or
 * removing timers can invalidate it.
 */
#include "platform/win/mvtimerlist.h"

#include <algorithm>

#include "platform/win/clock.h"
#include "platform/win/mvwindowrecord.h"

namespace {

UINT ClampPeriod(UINT period) {
    return std::clamp(period, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
}

bool PassesFilter(const mvtimer& timer, HWND filter) {
    if (filter == nullptr) {
        return true;
    }
    if (filter == MV_THREAD_MESSAGES) {
        return timer.window == nullptr;
    }
    return timer.window == filter;
}

} // namespace

mvtimerlist& mvtimerlist::Instance() {
    static mvtimerlist list;
    return list;
}

UINT_PTR mvtimerlist::Set(HWND window, UINT_PTR id, UINT period, TIMERPROC procedure) {
    if (window != nullptr && mvwindowrecord::Find(window) == nullptr) {
        return 0;
    }
    uint64_t now = GetClockSource().NowMilliseconds();
    auto existing = std::find_if(timers_.begin(), timers_.end(), [&](const mvtimer& timer) {
        // A null window with id 0 matches nothing, so each such call adds a timer; other matches
        // restart the existing one.
        return timer.window == window && timer.id == id && (window != nullptr || id != 0);
    });
    if (existing == timers_.end()) {
        if (window == nullptr) {
            // The caller's id is replaced here: asking for 7 as the very first thread timer yields
            // 1.
            id = nextThreadTimerId_++;
        }
        timers_.push_back({window, id, 0, nullptr, 0});
        // push_back may reallocate, so the iterator is taken afresh.
        existing = timers_.end() - 1;
    }
    existing->period = ClampPeriod(period);
    existing->procedure = procedure;
    Reschedule(*existing, now);
    // Zero means failure, so a window timer stored under id 0 reports 1.
    return window == nullptr ? existing->id : (id != 0 ? id : 1);
}

bool mvtimerlist::Kill(HWND window, UINT_PTR id) {
    auto found = std::find_if(timers_.begin(), timers_.end(),
                              [&](const mvtimer& timer) { return timer.window == window && timer.id == id; });
    if (found == timers_.end()) {
        return false;
    }
    timers_.erase(found);
    return true;
}

void mvtimerlist::RemoveWindow(HWND window) {
    std::erase_if(timers_, [&](const mvtimer& timer) { return timer.window == window; });
}

mvtimer* mvtimerlist::FindDue(uint64_t now, HWND filter) {
    mvtimer* earliest = nullptr;
    for (mvtimer& timer : timers_) {
        // On equal due times the strict comparison keeps the timer created first.
        if (timer.due <= now && PassesFilter(timer, filter) &&
            (earliest == nullptr || timer.due < earliest->due)) {
            earliest = &timer;
        }
    }
    return earliest;
}

DWORD mvtimerlist::DelayUntilNext(uint64_t now) const {
    if (timers_.empty()) {
        return INFINITE;
    }
    uint64_t due = timers_.front().due;
    for (const mvtimer& timer : timers_) {
        due = std::min(due, timer.due);
    }
    // Testing for overdue first keeps the unsigned subtraction from wrapping; the cap keeps a long
    // wait distinct from INFINITE.
    return due <= now ? 0 : static_cast<DWORD>(std::min<uint64_t>(due - now, INFINITE - 1));
}

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT periodMilliseconds, TIMERPROC procedure) {
    return mvtimerlist::Instance().Set(window, id, periodMilliseconds, procedure);
}

BOOL KillTimer(HWND window, UINT_PTR id) {
    return mvtimerlist::Instance().Kill(window, id) ? TRUE : FALSE;
}
