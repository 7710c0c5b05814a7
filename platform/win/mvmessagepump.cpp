/*
 * Dispatches what the queue has ready and then presents the window surfaces that changed. RunFor
 * repeats this until its time is up, waiting in between for display events or the next timer.
 */
#include "platform/win/mvmessagepump.h"

#include <algorithm>
#include <cstdio>

#include "platform/display/mvdisplay.h"
#include "platform/win/clock.h"
#include "platform/win/mvmessagequeue.h"
#include "platform/win/mvwindowsurface.h"

namespace {

// A window that never validates itself would be painted forever; stop and say so.
constexpr int MostMessagesAtOnce = 100000;

} // namespace

int mvmessagepump::PumpPending() {
    mvmessagequeue& queue = mvmessagequeue::Instance();
    int count = 0;
    MSG message;
    while (queue.Retrieve(&message, nullptr, 0, 0, PM_REMOVE, false)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
        if (++count >= MostMessagesAtOnce) {
            std::fprintf(stderr, "mvmessagepump: messages keep coming (last 0x%04X); stopping\n",
                         message.message);
            break;
        }
    }
    mvwindowsurface::PresentChanged();
    return count;
}

int mvmessagepump::RunFor(DWORD milliseconds) {
    mvclocksource& clock = GetClockSource();
    uint64_t end = clock.NowMilliseconds() + milliseconds;
    int count = PumpPending();
    for (uint64_t now = clock.NowMilliseconds(); now < end; now = clock.NowMilliseconds()) {
        DWORD delay = mvmessagequeue::Instance().DelayUntilWork();
        // Waits for the nearer of the next timer and the end: with 250 ms left and a timer due in
        // 100, it waits 100. The minimum is taken in 64 bits and cannot exceed delay, so it fits a
        // DWORD again. The wait is at least 1 ms.
        delay = static_cast<DWORD>(std::min<uint64_t>({delay, end - now}));
        GetDisplay().WaitForEvents(std::max<DWORD>(delay, 1));
        count += PumpPending();
    }
    return count;
}
