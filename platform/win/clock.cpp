/*
 * Routes time queries through one replaceable pointer, falling back to the standard library's
 * steady clock while that pointer is null.
 */
#include "platform/win/clock.h"

#include <chrono>

namespace {

class mvsteadyclock : public mvclocksource {
public:
    uint64_t NowMilliseconds() override {
        using namespace std::chrono;
        return static_cast<uint64_t>(
            duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    }
};

mvsteadyclock& SteadyClock() {
    // Built on first use, so it is ready even during another file's static initialisation.
    static mvsteadyclock clock;
    return clock;
}

mvclocksource* currentClock = nullptr;

} // namespace

mvclocksource* SetClockSource(mvclocksource* clock) {
    mvclocksource* previous = currentClock;
    currentClock = clock;
    return previous;
}

mvclocksource& GetClockSource() {
    return currentClock != nullptr ? *currentClock : SteadyClock();
}

DWORD GetTickCount() {
    // The cast keeps the low 32 bits: 4294967301 ms reads as 5.
    return static_cast<DWORD>(GetClockSource().NowMilliseconds());
}
