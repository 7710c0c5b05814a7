/*
 * Obtains the client-area context with GetDC and hands it to TWindowDC.
 */
#include "platform/owl/TClientDC.h"

#include "platform/win/winuser.h"

TClientDC::TClientDC(HWND window) : TWindowDC(window, GetDC(window)) {}
