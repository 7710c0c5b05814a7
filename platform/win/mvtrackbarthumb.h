// Our track bar's own message, beyond the platform's set: a picture for its
// thumb. lParam is the bitmap (null: the drawn thumb again); the thumb takes
// the picture's size, and the caller keeps the bitmap alive while it is set.
// Returns the bitmap set before.
#pragma once

#include "platform/win/winmessages.h"

constexpr UINT MVTBM_SETTHUMBBITMAP = WM_USER + 60;
