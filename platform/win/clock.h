// The system's one source of time. GetTickCount, timers and the message loop
// all read it, so that tests can replace it with a clock they advance by hand
// and timer behaviour becomes exact and repeatable.
#pragma once

#include <cstdint>

#include "platform/win/windef.h"

class mvclocksource {
public:
    virtual ~mvclocksource() = default;
    // Milliseconds since an arbitrary start; never decreases.
    virtual uint64_t NowMilliseconds() = 0;
};

// A clock that moves only when told to; the headless display and the tests use it.
class mvmanualclock : public mvclocksource {
public:
    explicit mvmanualclock(uint64_t start = 0) : now_(start) {}
    uint64_t NowMilliseconds() override { return now_; }
    void Advance(uint64_t milliseconds) { now_ += milliseconds; }

private:
    uint64_t now_;
};

// Installs a clock (null restores the steady system clock) and returns the
// previous one. The caller keeps ownership.
mvclocksource* SetClockSource(mvclocksource* clock);
mvclocksource& GetClockSource();

// Milliseconds since the clock's start, wrapping at 2^32 as the platform's does.
DWORD GetTickCount();

// Installs a manual clock for the lifetime of the object (tests).
class mvscopedmanualclock {
public:
    explicit mvscopedmanualclock(uint64_t start = 0) : clock_(start), previous_(SetClockSource(&clock_)) {}
    ~mvscopedmanualclock() { SetClockSource(previous_); }
    mvscopedmanualclock(const mvscopedmanualclock&) = delete;
    mvscopedmanualclock& operator=(const mvscopedmanualclock&) = delete;
    void Advance(uint64_t milliseconds) { clock_.Advance(milliseconds); }
    mvmanualclock& Clock() { return clock_; }

private:
    mvmanualclock clock_;
    mvclocksource* previous_;
};
