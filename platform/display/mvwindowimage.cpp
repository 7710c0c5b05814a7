/*
 * Reads pixels back from a window's surface or from a PNG file, and saves a surface as PNG.
 * Windows are read through the surface that mvwindowsurface::Of returns, with client coordinates
 * shifted to that surface. PNG files are decoded whole into a row-by-row vector of colours, from
 * which the single-pixel reader picks its answer.
 */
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
    // The origin is the client area's place in the surface: with origin (8, 30), client pixel (2,
    // 5) is read at (10, 35).
    POINT origin = record->ClientOriginInSurface();
    return mvReadSurfacePixel(mvwindowsurface::Of(window), client.x + origin.x, client.y + origin.y);
}

bool mvSaveWindowPng(HWND window, const char* path) {
    cairo_surface_t* surface = mvwindowsurface::Of(window);
    return surface != nullptr && path != nullptr &&
           cairo_surface_write_to_png(surface, path) == CAIRO_STATUS_SUCCESS;
}

bool mvReadPngPixel(const char* path, POINT pixel, COLORREF* colour, SIZE* size) {
    SIZE read{};
    std::vector<COLORREF> pixels;
    // The bounds are tested before the vector is indexed, and on failure neither output is
    // written. Both outputs may be null.
    if (!mvReadPngPixels(path, &read, &pixels) || pixel.x < 0 || pixel.y < 0 || pixel.x >= read.cx ||
        pixel.y >= read.cy) {
        return false;
    }
    if (colour != nullptr) {
        *colour = pixels[static_cast<size_t>(pixel.y) * static_cast<size_t>(read.cx) +
                         static_cast<size_t>(pixel.x)];
    }
    if (size != nullptr) {
        *size = read;
    }
    return true;
}

bool mvReadPngPixels(const char* path, SIZE* size, std::vector<COLORREF>* pixels) {
    if (path == nullptr || size == nullptr || pixels == nullptr) {
        return false;
    }
    // Cairo returns an error surface instead of null when loading fails, so the status is asked
    // for and the surface is destroyed in either case.
    cairo_surface_t* picture = cairo_image_surface_create_from_png(path);
    const bool read = cairo_surface_status(picture) == CAIRO_STATUS_SUCCESS;
    if (read) {
        cairo_surface_flush(picture);
        const int width = cairo_image_surface_get_width(picture);
        const int height = cairo_image_surface_get_height(picture);
        const int stride = cairo_image_surface_get_stride(picture);
        const unsigned char* data = cairo_image_surface_get_data(picture);
        *size = SIZE{width, height};
        pixels->assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                uint32_t value = 0;
                // Rows are stride bytes apart, which may be more than width * 4. The value holds
                // red above green above blue, so 0xFF102030 becomes RGB(0x10, 0x20, 0x30); the top
                // byte is dropped.
                std::memcpy(&value, data + static_cast<ptrdiff_t>(y) * stride + static_cast<ptrdiff_t>(x) * 4,
                            sizeof value);
                (*pixels)[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                    RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
            }
        }
    }
    cairo_surface_destroy(picture);
    return read;
}
