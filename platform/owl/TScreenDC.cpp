/*
 * Hands the context of the whole screen to the base class.
 */
#include "platform/owl/TScreenDC.h"

#include "platform/win/winuser.h"

TScreenDC::TScreenDC() : TWindowDC(nullptr, GetDC(nullptr)) {}
