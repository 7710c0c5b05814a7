// D3DX fonts: a text laid out by the platform's DrawText in a GDI font
// (pango underneath), rasterised white on black into a bitmap whose
// coverage becomes the alpha of a texture in the text's colour, and drawn
// through a sprite.
#include <algorithm>
#include <cstring>
#include <string_view>

#include <cairo.h>

#include "platform/d3d9/d3dx9.h"
#include "platform/win/mvgdibitmap.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

namespace {

// Larger texts than this are cut; no label comes near it.
constexpr LONG MaximumTextSize = 4096;

} // namespace

// Builds the font object first and checks it afterwards, because a constructor has no result to
// return. The output pointer is written only on success, and the caller then owns the reference.
HRESULT D3DXCreateFontW(IDirect3DDevice9* device, INT height, UINT width, UINT weight, UINT mipLevels,
                        BOOL italic, DWORD charSet, DWORD outputPrecision, DWORD quality,
                        DWORD pitchAndFamily, LPCWSTR faceName, ID3DXFont** font) {
    if (device == nullptr || font == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    D3DXFONT_DESCW desc;
    desc.Height = height;
    desc.Width = width;
    desc.Weight = weight;
    desc.MipLevels = mipLevels;
    desc.Italic = italic;
    desc.CharSet = static_cast<BYTE>(charSet);
    desc.OutputPrecision = static_cast<BYTE>(outputPrecision);
    desc.Quality = static_cast<BYTE>(quality);
    desc.PitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    if (faceName != nullptr) {
        const std::u16string_view face(faceName);
        // Copies at most 31 characters. FaceName has 32 and starts zeroed, so a longer name is cut
        // and still ends in a zero.
        std::copy_n(face.begin(), std::min<size_t>(face.size(), 31), desc.FaceName);
    }
    auto* made = new ID3DXFont(device, desc);
    if (made->font_ == nullptr || made->dc_ == nullptr) {
        // By now the constructor holds a device reference and perhaps one of the two handles.
        // Releasing the object lets the destructor give back whatever was made.
        made->Release();
        return D3DERR_INVALIDCALL;
    }
    *font = made;
    return D3D_OK;
}

ID3DXFont::ID3DXFont(IDirect3DDevice9* device, const D3DXFONT_DESCW& desc) : device_(device), desc_(desc) {
    // This reference keeps the device alive as long as the font, and the destructor returns it.
    device_->AddRef();
    LOGFONTW logFont;
    logFont.lfHeight = desc.Height;
    logFont.lfWidth = static_cast<LONG>(desc.Width);
    logFont.lfWeight = static_cast<LONG>(desc.Weight);
    logFont.lfItalic = desc.Italic != FALSE ? 1 : 0;
    logFont.lfCharSet = desc.CharSet;
    logFont.lfOutPrecision = desc.OutputPrecision;
    logFont.lfQuality = desc.Quality;
    logFont.lfPitchAndFamily = desc.PitchAndFamily;
    std::copy(std::begin(desc.FaceName), std::end(desc.FaceName), logFont.lfFaceName);
    font_ = CreateFontIndirectW(&logFont);
    dc_ = CreateCompatibleDC(nullptr);
    if (font_ != nullptr && dc_ != nullptr) {
        // The font stays selected for the object's whole life, so DrawTextW need not select it.
        // The previous one is kept for the destructor to put back.
        previousFont_ = SelectObject(dc_, font_);
        // Without a background box, glyphs touch only their own pixels and the black fill in
        // DrawTextW remains as zero cover.
        SetBkMode(dc_, TRANSPARENT);
        SetTextColor(dc_, RGB(255, 255, 255));
    }
}

ID3DXFont::~ID3DXFont() {
    if (dc_ != nullptr) {
        if (previousFont_ != nullptr) {
            // GDI objects must not be deleted while selected into a device context, so the old
            // font goes back before font_ is deleted.
            SelectObject(dc_, previousFont_);
        }
        DeleteDC(dc_);
    }
    if (font_ != nullptr) {
        DeleteObject(font_);
    }
    device_->Release();
}

HRESULT ID3DXFont::GetDevice(IDirect3DDevice9** device) {
    if (device == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    device_->AddRef();
    *device = device_;
    return D3D_OK;
}

HRESULT ID3DXFont::GetDescW(D3DXFONT_DESCW* desc) {
    if (desc == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *desc = desc_;
    return D3D_OK;
}

// Measures the text, draws it into a temporary bitmap, turns that into a texture and hands this to
// a sprite. The height returned comes from the measuring pass, so it is also returned when the
// texture cannot be made.
INT ID3DXFont::DrawTextW(ID3DXSprite* sprite, LPCWSTR text, INT count, RECT* rect, DWORD format,
                         D3DCOLOR colour) {
    if (text == nullptr || rect == nullptr) {
        return 0;
    }
    const int length = count < 0 ? static_cast<int>(std::u16string_view(text).size()) : count;
    RECT measured = *rect;
    // Measures on a copy, since DT_CALCRECT rewrites the rectangle and the caller's must change
    // only when the caller asked for measuring.
    const int height = ::DrawTextW(dc_, text, length, &measured, format | DT_CALCRECT);
    if ((format & DT_CALCRECT) != 0) {
        *rect = measured;
        return height;
    }
    RECT area = *rect;
    // The bitmap's edge would clip the text, so without clipping the area grows to the measured
    // size. A rect from 10 to 50 whose text measures to 90 gives a bitmap 80 wide.
    if ((format & DT_NOCLIP) != 0) {
        area.right = std::max(area.right, measured.right);
        area.bottom = std::max(area.bottom, measured.bottom);
    }
    const LONG width = std::min(area.right - area.left, MaximumTextSize);
    const LONG tall = std::min(area.bottom - area.top, MaximumTextSize);
    // Nothing to rasterise, and a bitmap needs a positive size. The measured height is still the
    // answer.
    if (length == 0 || height == 0 || width <= 0 || tall <= 0) {
        return height;
    }
    // White text on black: the brightness of a pixel is the text's cover.
    HBITMAP bitmap = CreateCompatibleBitmap(dc_, width, tall);
    if (bitmap == nullptr) {
        return 0;
    }
    HGDIOBJ previous = SelectObject(dc_, bitmap);
    const RECT whole{0, 0, width, tall};
    FillRect(dc_, &whole, static_cast<HBRUSH>(reinterpret_cast<void*>(GetStockObject(BLACK_BRUSH))));
    // The caller's rectangle moved to the bitmap's origin, with its own size rather than the grown
    // one, so centred and right-aligned text stays placed relative to it. In the example above it
    // runs from 0 to 40.
    RECT local{rect->left - area.left, rect->top - area.top, rect->right - area.left,
               rect->bottom - area.top};
    ::DrawTextW(dc_, text, length, &local, format);
    // Deselects the bitmap so that DeleteObject can free it at the end.
    SelectObject(dc_, previous);

    IDirect3DTexture9* texture = nullptr;
    D3DLOCKED_RECT locked;
    auto* image = mvgdiobject::FindAs<mvgdibitmap>(bitmap);
    // Each step runs only if the one before succeeded. On a failure the text is not drawn, and the
    // clean-up below still runs.
    if (image != nullptr &&
        SUCCEEDED(device_->CreateTexture(static_cast<UINT>(width), static_cast<UINT>(tall), 1, 0,
                                         D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr)) &&
        SUCCEEDED(texture->LockRect(0, &locked, nullptr, 0))) {
        // Cairo requires a flush before its pixels are read directly, so that pending drawing has
        // reached memory.
        cairo_surface_flush(image->surface);
        const unsigned char* data = cairo_image_surface_get_data(image->surface);
        const int stride = cairo_image_surface_get_stride(image->surface);
        const uint32_t alpha = colour >> 24;
        for (LONG y = 0; y < tall; ++y) {
            // Rows are found through the pitch, which may be larger than width * 4.
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch);
            for (LONG x = 0; x < width; ++x) {
                const unsigned char* pixel = data + y * stride + x * 4;
                // The largest of the three colour bytes, which makes their order irrelevant. The
                // fourth byte is not read.
                const uint32_t cover = std::max({pixel[0], pixel[1], pixel[2]});
                // Cover scales the colour's alpha, while the RGB part is the same in every pixel,
                // so soft edges blend without a dark fringe. With colour 0x80FF0000 and cover 128,
                // alpha is 128 * 128 / 255 = 64 and the pixel 0x40FF0000.
                row[x] = ((cover * alpha / 255) << 24) | (colour & 0xFFFFFF);
            }
        }
        texture->UnlockRect(0);
        const D3DXVECTOR3 position(static_cast<float>(area.left), static_cast<float>(area.top), 0);
        // A sprite already between Begin and End is used as it stands, with its transform and
        // flags. Otherwise a temporary one draws with alpha blending. White is passed as the
        // colour because the texture already carries the text's.
        if (sprite != nullptr && sprite->IsActive()) {
            sprite->Draw(texture, nullptr, nullptr, &position, 0xFFFFFFFF);
        } else {
            ID3DXSprite* own = nullptr;
            if (SUCCEEDED(D3DXCreateSprite(device_, &own))) {
                own->Begin(D3DXSPRITE_ALPHABLEND);
                own->Draw(texture, nullptr, nullptr, &position, 0xFFFFFFFF);
                own->End();
                own->Release();
            }
        }
    }
    // Tested separately from the block above, since the texture may exist although locking it
    // failed.
    if (texture != nullptr) {
        texture->Release();
    }
    DeleteObject(bitmap);
    return height;
}
