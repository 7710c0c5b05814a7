// GdiplusStartup and GdiplusShutdown: the start and end of GDI+ use in a
// process. Drawing needs no set-up here (cairo has none), so they check
// their arguments, count the users and hand out a token.
#pragma once

#include "platform/gdiplus/gdiplustypes.h"
#include "platform/win/wingdi.h"

namespace Gdiplus {

using DebugEventProc = void (*)(int level, char* message);

struct GdiplusStartupInput {
    UINT GdiplusVersion = 1;
    DebugEventProc DebugEventCallback = nullptr;
    BOOL SuppressBackgroundThread = FALSE;
    BOOL SuppressExternalCodecs = FALSE;
};

struct GdiplusStartupOutput {
    void* NotificationHook = nullptr;
    void* NotificationUnhook = nullptr;
};

// Ok with a non-zero token; UnsupportedGdiplusVersion for a version other
// than 1; InvalidParameter without a token or input, or when a background
// thread is suppressed without an output to hand its hooks to.
Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output);
// Ends the use that the token started; an unknown token is ignored.
void GdiplusShutdown(ULONG_PTR token);
// True while a started use has not been shut down.
bool IsGdiplusStarted();

} // namespace Gdiplus
