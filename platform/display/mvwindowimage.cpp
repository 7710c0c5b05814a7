#include "platform/display/mvwindowimage.h"

#include <cairo.h>

#include "platform/win/mvraster.h"
#include "platform/win/mvwindowrecord.h"
#include "platform/win/mvwindowsurface.h"
#include "platform/win/wingdi.h"

COLORREF mvReadWindowPixel(HWND window, POINT client) {
    mvwindowrecord* record = mvwindowrecord::Find(window);
    if (record == nullptr) {
        return CLR_INVALID;
    }
    POINT origin = record->ClientOriginInSurface();
    return mvReadSurfacePixel(mvwindowsurface::Of(window), client.x + origin.x, client.y + origin.y);
}

bool mvSaveWindowPng(HWND window, const char* path) {
    cairo_surface_t* surface = mvwindowsurface::Of(window);
    return surface != nullptr && path != nullptr &&
           cairo_surface_write_to_png(surface, path) == CAIRO_STATUS_SUCCESS;
}
