/*
 * Turns icon pictures into icon handles, along two paths that meet in IconOfPixels. Files and raw
 * bytes go through mvDecodeIcon and keep the decoded size, while resources go through
 * mvDecodeImage and are scaled when another size is asked. A decoded picture is a cairo surface
 * that the code here must destroy once the icon is made; a null surface becomes a null icon.
 * LoadImageW picks the path by its flags, and LoadIconW takes the resource path.
 */
#include "platform/win/mviconfile.h"

#include <cairo.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <system_error>
#include <vector>

#include "platform/gdiplus/mvimagecodec.h"
#include "platform/win/commctrl.h"
#include "platform/win/module.h"
#include "platform/win/resource.h"
#include "platform/win/unicode.h"
#include "platform/win/wingdi.h"

namespace {

// Alpha from which a pixel shows rather than letting the screen through.
constexpr uint32_t OpaqueFrom = 128;
// Serves both as the mask value of a hidden pixel and as the bit mask that strips alpha from a
// visible one.
constexpr uint32_t White = 0x00FFFFFF;

// The size is checked first, so a file over LargestIconFile is refused without being read.
bool ReadIconFile(const std::filesystem::path& path, std::vector<uint8_t>& bytes) {
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > LargestIconFile || !std::filesystem::is_regular_file(path, error)) {
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    // The buffer iterators do not set the stream's end flag, so a file that failed to open is what
    // gives false here; an empty file passes with no bytes.
    return static_cast<bool>(file) || file.eof();
}

// The colour and mask bitmaps of an icon from premultiplied ARGB pixels:
// where the mask is white the colour is black, as icons are drawn.
HICON IconOfPixels(cairo_surface_t* surface) {
    // Cairo may hold back drawing, so it must be flushed before the pixels are read directly.
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    std::vector<uint32_t> colour(static_cast<size_t>(width) * static_cast<size_t>(height));
    std::vector<uint32_t> mask(colour.size());
    for (int y = 0; y < height; ++y) {
        // Rows in the surface lie stride bytes apart, which may be more than width * 4; the arrays
        // built here are packed without gaps.
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const size_t at = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
            // Pixel 0x80402010 has alpha 128 and shows, giving colour 0x00402010 and mask 0; with
            // alpha 127 it would give colour 0 and a white mask.
            const bool shows = (row[x] >> 24) >= OpaqueFrom;
            colour[at] = shows ? (row[x] & White) : 0;
            mask[at] = shows ? 0 : White;
        }
    }
    ICONINFO info;
    info.hbmColor = CreateBitmap(width, height, 1, 32, colour.data());
    info.hbmMask = CreateBitmap(width, height, 1, 32, mask.data());
    HICON icon = CreateIconIndirect(&info);
    // Both bitmaps belong to this function and are deleted whether or not the icon could be made.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return icon;
}

// The picture drawn smoothly into an image of width by height.
cairo_surface_t* Scaled(cairo_surface_t* picture, int width, int height) {
    const int ownWidth = cairo_image_surface_get_width(picture);
    const int ownHeight = cairo_image_surface_get_height(picture);
    cairo_surface_t* scaled = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(scaled);
    // The scale must be set before the source, because cairo fixes the source's position and size
    // by the transformation in force at that moment. A picture 16 wide drawn to 32 gets factor 2.
    cairo_scale(cr, static_cast<double>(width) / ownWidth, static_cast<double>(height) / ownHeight);
    cairo_set_source_surface(cr, picture, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    return scaled;
}

HICON LoadIconResource(HINSTANCE module, LPCWSTR name, int width, int height) {
    if (!IS_INTRESOURCE(name) || width < 0 || height < 0) {
        return nullptr;
    }
    const UINT id = static_cast<UINT>(reinterpret_cast<uintptr_t>(name));
    const std::span<const BYTE> png = FindResourceData(module, RT_ICON, id);
    const mvdecodedimage decoded = mvDecodeImage(png.data(), png.size());
    if (decoded.pixels == nullptr) {
        return nullptr;
    }
    cairo_surface_t* pixels = decoded.pixels;
    // A side of 0 keeps the picture's own length, so a 64 by 64 picture asked for as 32 by 0
    // becomes 32 by 64.
    if ((width != 0 && width != cairo_image_surface_get_width(pixels)) ||
        (height != 0 && height != cairo_image_surface_get_height(pixels))) {
        pixels = Scaled(decoded.pixels, width != 0 ? width : cairo_image_surface_get_width(pixels),
                        height != 0 ? height : cairo_image_surface_get_height(pixels));
        // From here pixels is the scaled copy, so the decoded picture is released now and the copy
        // after the icon is made.
        cairo_surface_destroy(decoded.pixels);
    }
    HICON icon = IconOfPixels(pixels);
    cairo_surface_destroy(pixels);
    return icon;
}

} // namespace

HICON CreateIconFromIcoBytes(const uint8_t* data, size_t size) {
    const mvdecodedimage decoded = mvDecodeIcon(data, size);
    if (decoded.pixels == nullptr) {
        return nullptr;
    }
    HICON icon = IconOfPixels(decoded.pixels);
    cairo_surface_destroy(decoded.pixels);
    return icon;
}

HICON LoadIconFromFile(LPCWSTR path) {
    std::vector<uint8_t> bytes;
    if (path == nullptr || !ReadIconFile(std::filesystem::path(Utf16ToUtf8(path)), bytes)) {
        return nullptr;
    }
    return CreateIconFromIcoBytes(bytes.data(), bytes.size());
}

HANDLE LoadImageW(HINSTANCE module, LPCWSTR name, UINT type, int width, int height, UINT flags) {
    if (type != IMAGE_ICON) {
        return nullptr;
    }
    if ((flags & LR_LOADFROMFILE) != 0) {
        return LoadIconFromFile(name);
    }
    // Fills in only the sides given as 0; a size the caller named stays.
    if ((flags & LR_DEFAULTSIZE) != 0) {
        width = width == 0 ? GetSystemMetrics(SM_CXICON) : width;
        height = height == 0 ? GetSystemMetrics(SM_CYICON) : height;
    }
    return LoadIconResource(module, name, width, height);
}

HICON LoadIconW(HINSTANCE module, LPCWSTR name) {
    return LoadIconResource(module, name, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
}
