// Driving the message loop step by step, for tests and for hosts that run
// without a loop of their own: dispatch what is ready now, or let time pass
// with the loop running so that timers fire at their times.
#pragma once

#include "platform/win/windef.h"

class mvmessagepump {
public:
    // Takes, translates and dispatches every message that is ready now
    // (posted, input, painting, due timers), as an idle loop would. A quit
    // request is left for GetMessage. Returns the number dispatched.
    static int PumpPending();
    // Lets the given time pass on the process clock with the loop running:
    // on a manual clock time jumps from one timer to the next, so a 100 ms
    // timer fires ten times in a second. Returns the number dispatched.
    static int RunFor(DWORD milliseconds);
};
