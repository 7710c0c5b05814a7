#include "platform/win/mviconfile.h"

#include <cairo.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "platform/gdiplus/mvimagecodec.h"
#include "platform/win/commctrl.h"
#include "platform/win/unicode.h"
#include "platform/win/wingdi.h"

namespace {

// Alpha from which a pixel shows rather than letting the screen through.
constexpr uint32_t OpaqueFrom = 128;
constexpr uint32_t White = 0x00FFFFFF;

bool ReadIconFile(const std::filesystem::path& path, std::vector<uint8_t>& bytes) {
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > LargestIconFile || !std::filesystem::is_regular_file(path, error)) {
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return static_cast<bool>(file) || file.eof();
}

// The colour and mask bitmaps of an icon from premultiplied ARGB pixels:
// where the mask is white the colour is black, as icons are drawn.
HICON IconOfPixels(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    std::vector<uint32_t> colour(static_cast<size_t>(width) * static_cast<size_t>(height));
    std::vector<uint32_t> mask(colour.size());
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const size_t at = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
            const bool shows = (row[x] >> 24) >= OpaqueFrom;
            colour[at] = shows ? (row[x] & White) : 0;
            mask[at] = shows ? 0 : White;
        }
    }
    ICONINFO info;
    info.hbmColor = CreateBitmap(width, height, 1, 32, colour.data());
    info.hbmMask = CreateBitmap(width, height, 1, 32, mask.data());
    HICON icon = CreateIconIndirect(&info);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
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

HANDLE LoadImageW(HINSTANCE, LPCWSTR name, UINT type, int, int, UINT flags) {
    if (type != IMAGE_ICON || (flags & LR_LOADFROMFILE) == 0) {
        return nullptr;
    }
    return LoadIconFromFile(name);
}
