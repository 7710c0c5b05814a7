// TPaintDC: the device context of one WM_PAINT: BeginPaint when made,
// EndPaint when the object goes. Ps holds the paint record (the rectangle
// to paint and whether the background must be erased).
#pragma once

#include "platform/owl/TDC.h"
#include "platform/win/winuser.h"

class TPaintDC : public TDC {
public:
    explicit TPaintDC(HWND window);
    ~TPaintDC() override;

    PAINTSTRUCT Ps;

private:
    HWND window_;
};
