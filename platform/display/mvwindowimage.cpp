#include "platform/display/mvwindowimage.h"

#include <cairo.h>

#include <cstring>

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

bool mvReadPngPixel(const char* path, POINT pixel, COLORREF* colour, SIZE* size) {
    if (path == nullptr) {
        return false;
    }
    cairo_surface_t* picture = cairo_image_surface_create_from_png(path);
    const bool read = cairo_surface_status(picture) == CAIRO_STATUS_SUCCESS;
    const int width = read ? cairo_image_surface_get_width(picture) : 0;
    const int height = read ? cairo_image_surface_get_height(picture) : 0;
    const bool inside = read && pixel.x >= 0 && pixel.y >= 0 && pixel.x < width && pixel.y < height;
    if (inside) {
        cairo_surface_flush(picture);
        const unsigned char* row = cairo_image_surface_get_data(picture) +
                                   static_cast<ptrdiff_t>(pixel.y) * cairo_image_surface_get_stride(picture);
        uint32_t value = 0;
        std::memcpy(&value, row + static_cast<ptrdiff_t>(pixel.x) * 4, sizeof value);
        if (colour != nullptr) {
            *colour = RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
        }
        if (size != nullptr) {
            *size = SIZE{width, height};
        }
    }
    cairo_surface_destroy(picture);
    return inside;
}
