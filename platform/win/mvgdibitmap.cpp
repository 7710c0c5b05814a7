/*
 * Keeps each bitmap as a cairo RGB24 image surface, four bytes a pixel, and converts to and from
 * the caller's memory layouts around it. The creating functions fill a surface and hand the object
 * to the shared handle table, which gives back the handle; the others find it again by that
 * handle. Code here that touches the pixels directly flushes the surface first and marks it dirty
 * after writing, so that cairo's own view and the memory agree.
 */
#include "platform/win/mvgdibitmap.h"

#include <algorithm>
#include <cairo.h>
#include <cstring>

#include "platform/win/mvdc.h"
#include "platform/win/wingdiblend.h"

namespace {

// Device-dependent bitmap rows are padded to whole 16-bit words.
int DdbStride(int width, UINT bitsPerPixel) {
    // Rounds the row's bits up to 16-bit words, then gives bytes: 3 pixels of 24 bits are 72 bits,
    // (72 + 15) / 16 = 5 words, so 10 bytes for 9 of data.
    return ((width * static_cast<int>(bitsPerPixel) + 15) / 16) * 2;
}

// Gives the pixel as 0xRRGGBB, the layout of an RGB24 surface's 32-bit words. The default case is
// for 32 bits, the one other depth CreateBitmap lets through.
uint32_t ReadDdbPixel(const BYTE* row, int x, UINT bitsPerPixel) {
    switch (bitsPerPixel) {
    case 1:
        // The leftmost pixel is the highest bit: x = 10 reads byte 1 with the mask 0x80 >> 2 =
        // 0x20.
        return (row[x / 8] & (0x80 >> (x % 8))) != 0 ? 0xFFFFFF : 0x000000;
    case 24:
        return static_cast<uint32_t>(row[3 * x]) | (static_cast<uint32_t>(row[3 * x + 1]) << 8) |
               (static_cast<uint32_t>(row[3 * x + 2]) << 16);
    default: {
        uint32_t value;
        std::memcpy(&value, row + 4 * x, 4);
        return value & 0xFFFFFF;
    }
    }
}

// The longest side a DIB section may have: cairo's own limit.
constexpr int64_t MaximumSide = 32767;

} // namespace

mvgdibitmap::~mvgdibitmap() {
    if (surface != nullptr) {
        cairo_surface_destroy(surface);
    }
}

int mvgdibitmap::Width() const {
    return cairo_image_surface_get_width(surface);
}

int mvgdibitmap::Height() const {
    return cairo_image_surface_get_height(surface);
}

int mvgdibitmap::Describe(int size, void* buffer) const {
    BITMAP record;
    record.bmWidth = Width();
    record.bmHeight = Height();
    record.bmWidthBytes = Width() * 4;
    record.bmPlanes = 1;
    record.bmBitsPixel = 32;
    return mvDescribeRecord(record, size, buffer);
}

// Sides below 1 are raised to 1, so a 0 by 0 request from CreateCompatibleBitmap yields a single
// white pixel.
HBITMAP mvgdibitmap::Create(int width, int height) {
    auto bitmap = std::make_unique<mvgdibitmap>();
    bitmap->surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::max(width, 1), std::max(height, 1));
    cairo_t* cr = cairo_create(bitmap->surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
    return reinterpret_cast<HBITMAP>(mvgdiobject::Add(std::move(bitmap)));
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
    if (mvdc::Find(dc) == nullptr || width < 0 || height < 0) {
        return nullptr;
    }
    return mvgdibitmap::Create(width, height);
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    if (width <= 0 || height <= 0 || planes != 1 ||
        (bitsPerPixel != 1 && bitsPerPixel != 24 && bitsPerPixel != 32)) {
        return nullptr;
    }
    HBITMAP handle = mvgdibitmap::Create(width, height);
    // Without initial bits the bitmap stays white, as Create painted it.
    if (bits == nullptr) {
        return handle;
    }
    cairo_surface_t* surface = mvgdiobject::FindAs<mvgdibitmap>(reinterpret_cast<HGDIOBJ>(handle))->surface;
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    const BYTE* source = static_cast<const BYTE*>(bits);
    int sourceStride = DdbStride(width, bitsPerPixel);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            row[x] = ReadDdbPixel(source + y * sourceStride, x, bitsPerPixel);
        }
    }
    cairo_surface_mark_dirty(surface);
    return handle;
}

bool mvStretchPixels(HDC dc, const RECT& to, const void* pixels, int width, int height) {
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateBitmap(width, height, 1, 32, pixels);
    const bool drawn = memory != nullptr && bitmap != nullptr;
    if (drawn) {
        // Under MM_TEXT with both origins at zero, logical units are device pixels, which is what
        // the box is given in; RestoreDC brings the caller's mapping back.
        const int saved = SaveDC(dc);
        SetMapMode(dc, MM_TEXT);
        SetWindowOrgEx(dc, 0, 0, nullptr);
        SetViewportOrgEx(dc, 0, 0, nullptr);
        HGDIOBJ previous = SelectObject(memory, bitmap);
        StretchBlt(dc, to.left, to.top, to.right - to.left, to.bottom - to.top, memory, 0, 0, width, height,
                   SRCCOPY);
        // DeleteObject refuses a bitmap that is still selected, so the previous one goes back
        // first.
        SelectObject(memory, previous);
        RestoreDC(dc, saved);
    }
    if (bitmap != nullptr) {
        DeleteObject(bitmap);
    }
    if (memory != nullptr) {
        DeleteDC(memory);
    }
    return drawn;
}

// The bitmap's cairo surface holds the pixels: its rows are the section's
// (32 bits a pixel, stride 4 x width), so the caller writes them in place.
HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, void* section, DWORD) {
    if (bits != nullptr) {
        *bits = nullptr;
    }
    if (info == nullptr || bits == nullptr || section != nullptr || usage != DIB_RGB_COLORS) {
        return nullptr;
    }
    const BITMAPINFOHEADER& header = info->bmiHeader;
    // Takes only top-down sections (negative biHeight). The height is widened to 64 bits before
    // its sign is turned, since the lowest 32-bit value has no positive counterpart.
    if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biBitCount != 32 ||
        header.biCompression != BI_RGB || header.biPlanes != 1 || header.biWidth <= 0 ||
        header.biHeight >= 0 || header.biWidth > MaximumSide ||
        -static_cast<int64_t>(header.biHeight) > MaximumSide) {
        return nullptr;
    }
    const int width = header.biWidth;
    const int height = -header.biHeight;
    auto bitmap = std::make_unique<mvgdibitmap>();
    bitmap->surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    // The caller steps through rows by width * 4, so a surface with another stride is refused;
    // *bits is still null here, and the bitmap's destructor frees the surface.
    if (cairo_surface_status(bitmap->surface) != CAIRO_STATUS_SUCCESS ||
        cairo_image_surface_get_stride(bitmap->surface) != width * 4) {
        return nullptr;
    }
    cairo_surface_flush(bitmap->surface);
    *bits = cairo_image_surface_get_data(bitmap->surface);
    std::memset(*bits, 0, static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    cairo_surface_mark_dirty(bitmap->surface);
    return reinterpret_cast<HBITMAP>(mvgdiobject::Add(std::move(bitmap)));
}

int GetDIBits(HDC, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info, UINT usage) {
    auto* found = mvgdiobject::FindAs<mvgdibitmap>(reinterpret_cast<HGDIOBJ>(bitmap));
    if (found == nullptr || info == nullptr || bits == nullptr || usage != DIB_RGB_COLORS) {
        return 0;
    }
    const BITMAPINFOHEADER& header = info->bmiHeader;
    const int height = found->Height();
    // Once start is known not to exceed the height, the subtraction cannot wrap, whereas start +
    // lines could.
    if (header.biBitCount != 32 || header.biCompression != BI_RGB || header.biWidth != found->Width() ||
        start > static_cast<UINT>(height) || lines > static_cast<UINT>(height) - start) {
        return 0;
    }
    const bool topDown = header.biHeight < 0;
    cairo_surface_flush(found->surface);
    const unsigned char* pixels = cairo_image_surface_get_data(found->surface);
    const int stride = cairo_image_surface_get_stride(found->surface);
    const size_t rowBytes = static_cast<size_t>(header.biWidth) * 4;
    for (UINT line = 0; line < lines; ++line) {
        const UINT row = start + line;
        const int sourceRow = topDown ? static_cast<int>(row) : height - 1 - static_cast<int>(row);
        std::memcpy(static_cast<unsigned char*>(bits) + line * rowBytes,
                    pixels + static_cast<ptrdiff_t>(sourceRow) * stride, rowBytes);
    }
    return static_cast<int>(lines);
}
