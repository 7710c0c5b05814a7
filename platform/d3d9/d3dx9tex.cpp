// D3DX's picture output: a surface saved as a BMP file.
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/d3d9/d3dx9.h"
#include "platform/win/mvreplacingfile.h"
#include "platform/win/unicode.h"

namespace {

// Lowest byte first, whatever the machine's own order: 54 in 4 bytes gives 0x36, 0, 0, 0. At most
// 4 bytes, the width of the value.
void PutLittle(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

// A bottom-up 24-bit BMP of the rectangle; rows padded to 4 bytes.
std::vector<uint8_t> BmpOf(const std::vector<uint8_t>& pixels, UINT surfaceWidth, const RECT& area) {
    const uint32_t width = static_cast<uint32_t>(area.right - area.left);
    const uint32_t height = static_cast<uint32_t>(area.bottom - area.top);
    // Rounds up to a multiple of 4: 5 pixels are 15 bytes and take 16, while 4 pixels are 12 and
    // stay 12.
    const uint32_t row = (width * 3 + 3) & ~3u;
    // 54 is the 14-byte file header and the 40-byte information header; the pixels start right
    // after them.
    const uint32_t size = 54 + row * height;
    std::vector<uint8_t> out;
    out.reserve(size);
    out.push_back('B');
    out.push_back('M');
    PutLittle(out, size, 4);
    PutLittle(out, 0, 4);
    PutLittle(out, 54, 4);
    PutLittle(out, 40, 4);
    PutLittle(out, width, 4);
    // A positive height tells readers that the bottom row comes first, which the loop below must
    // match.
    PutLittle(out, height, 4);
    PutLittle(out, 1, 2);
    PutLittle(out, 24, 2);
    PutLittle(out, 0, 4);
    PutLittle(out, row * height, 4);
    PutLittle(out, 3780, 4); // 96 dpi
    PutLittle(out, 3780, 4);
    PutLittle(out, 0, 4);
    PutLittle(out, 0, 4);
    // Tests before it decrements, so the unsigned y runs from height - 1 to 0 and stops without
    // wrapping.
    for (uint32_t y = height; y-- > 0;) {
        const size_t start =
            (static_cast<size_t>(area.top) + y) * surfaceWidth * 4 + static_cast<size_t>(area.left) * 4;
        for (uint32_t x = 0; x < width; ++x) {
            const uint8_t* pixel = pixels.data() + start + static_cast<size_t>(x) * 4;
            out.insert(out.end(), pixel, pixel + 3); // B, G, R
        }
        out.insert(out.end(), row - width * 3, 0);
    }
    return out;
}

} // namespace

HRESULT D3DXSaveSurfaceToFileW(LPCWSTR path, D3DXIMAGE_FILEFORMAT format, IDirect3DSurface9* surface,
                               const void*, const RECT* rect) {
    // BmpOf copies the first three of every four bytes, which suits only these two formats.
    if (path == nullptr || surface == nullptr || format != D3DXIFF_BMP ||
        (surface->Desc().Format != D3DFMT_A8R8G8B8 && surface->Desc().Format != D3DFMT_X8R8G8B8)) {
        return D3DERR_INVALIDCALL;
    }
    const D3DSURFACE_DESC& desc = surface->Desc();
    const RECT whole{0, 0, static_cast<LONG>(desc.Width), static_cast<LONG>(desc.Height)};
    const RECT area = rect != nullptr ? *rect : whole;
    // BmpOf indexes the pixels unchecked, so the rectangle must be non-empty and lie inside the
    // surface.
    if (area.left < 0 || area.top < 0 || area.right > whole.right || area.bottom > whole.bottom ||
        area.left >= area.right || area.top >= area.bottom) {
        return D3DERR_INVALIDCALL;
    }
    const std::vector<uint8_t> bytes = BmpOf(surface->Pixels(), desc.Width, area);
    const std::filesystem::path target(Utf16ToUtf8(path));
    mvreplacingfile file(target);
    // The order matters: the target is replaced only once the new file has its permissions and is
    // written, synced and closed. The first failure skips the rest.
    if (!file.IsOpen() || !file.SetPermissions(mvreplacingfile::PermissionsFor(target)) ||
        !file.WriteAll(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())) ||
        !file.SyncAndClose() || !file.Replace(target)) {
        return D3DERR_INVALIDCALL;
    }
    return D3D_OK;
}
