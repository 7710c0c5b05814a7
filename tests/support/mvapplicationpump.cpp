/*
 * Takes at most 10000 waiting messages before the platform's pending work, so handlers that keep
 * posting new ones cannot hold a test forever.
 */
#include "support/mvapplicationpump.h"

#include "platform/owl/TApplication.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/winuser.h"

void PumpApplication(TApplication& application) {
    MSG message;
    for (int guard = 0; guard < 10000 && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE); ++guard) {
        if (!application.ProcessAppMsg(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    mvmessagepump::PumpPending();
}
