#include "platform/display/mvwindowimage.h"

#include <cairo.h>
#include <cstring>

#include "platform/win/mvraster.h"
#include "platform/win/mvwindowrecord.h"
#include "platform/win/mvwindowsurface.h"
#include "platform/win/wingdi.h"

COLORREF mvReadWindowPixel(HWND window, POINT client) {
    mvwindowrecord* record = mvwindowrecord::Find(window);
    cairo_surface_t* surface = mvwindowsurface::Of(window);
    if (record == nullptr || surface == nullptr) {
        return CLR_INVALID;
    }
    POINT origin = record->ClientOriginInSurface();
    int x = client.x + origin.x;
    int y = client.y + origin.y;
    if (x < 0 || y < 0 || x >= cairo_image_surface_get_width(surface) ||
        y >= cairo_image_surface_get_height(surface)) {
        return CLR_INVALID;
    }
    cairo_surface_flush(surface);
    uint32_t pixel;
    std::memcpy(&pixel,
                cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface) + x * 4,
                4);
    return mvColorFromPixel(pixel);
}

bool mvSaveWindowPng(HWND window, const char* path) {
    cairo_surface_t* surface = mvwindowsurface::Of(window);
    return surface != nullptr && path != nullptr &&
           cairo_surface_write_to_png(surface, path) == CAIRO_STATUS_SUCCESS;
}
