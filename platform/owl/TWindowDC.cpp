#include "platform/owl/TWindowDC.h"

#include "platform/win/winuser.h"

TWindowDC::TWindowDC(HWND window) : TWindowDC(window, GetWindowDC(window)) {}

TWindowDC::TWindowDC(HWND window, HDC handle) : window_(window) {
    SetHandle(handle);
}

TWindowDC::~TWindowDC() {
    // The objects go back before the context is released.
    RestoreObjects();
    RestoreBitmap();
    if (GetHDC() != nullptr) {
        ReleaseDC(window_, GetHDC());
    }
}
