// TWindowDC: the device context of a whole window, frame included, made by
// GetWindowDC and released when the object goes. The derived TClientDC and
// TScreenDC make theirs with GetDC.
#pragma once

#include "platform/owl/TDC.h"

class TWindowDC : public TDC {
public:
    explicit TWindowDC(HWND window);
    ~TWindowDC() override;

    HWND GetWindow() const { return window_; }

protected:
    // For the derived classes: a context they made for the window.
    TWindowDC(HWND window, HDC handle);

private:
    HWND window_;
};
