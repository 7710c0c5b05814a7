// The calling thread's CPU time, for ratios that a loaded machine's
// waiting does not blur (page faults count, as wall time does).
#pragma once

#include <time.h>

inline double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}
