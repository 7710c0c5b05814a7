// TClientDC: the device context of a window's client area (GetDC),
// released when the object goes.
#pragma once

#include "platform/owl/TWindowDC.h"

class TClientDC : public TWindowDC {
public:
    explicit TClientDC(HWND window);
};
