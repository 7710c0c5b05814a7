/*
 * Selected objects and the bitmap are put back before EndPaint releases the context.
 */
#include "platform/owl/TPaintDC.h"

TPaintDC::TPaintDC(HWND window) : window_(window) {
    SetHandle(BeginPaint(window, &Ps));
}

TPaintDC::~TPaintDC() {
    RestoreObjects();
    RestoreBitmap();
    EndPaint(window_, &Ps);
}
