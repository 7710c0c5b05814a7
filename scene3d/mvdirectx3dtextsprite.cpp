/*
 * Keeps one string as a prerendered texture, so that drawing it each frame costs a single sprite
 * quad instead of font layout. SetFont and SetText only store values; CreateFont turns the
 * description into a font, and RestoreDeviceObjects measures the text, sizes a texture and paints
 * into it. Render then reads just that texture, the sprite and the measured rectangle, so changed
 * text or colour shows only after another restore. The device pointer is stored without adding a
 * reference, so the caller keeps the device alive. The texture is in the default pool, so
 * InvalidateDeviceObjects has to run before a device reset and RestoreDeviceObjects after it.
 */
#include "scene3d/mvdirectx3dtextsprite.h"

#include <algorithm>
#include <string_view>

#include "platform/win/wingdi.h"

namespace {

constexpr std::u16string_view DefaultFace = u"Arial for Mirovanta Uni";

} // namespace

// Construction

mvdirectx3dtextsprite::mvdirectx3dtextsprite() {
    // The copy writes no terminator; the array starts zeroed and is longer than the name, so the
    // rest stays null.
    std::copy(DefaultFace.begin(), DefaultFace.end(), faceName_);
}

mvdirectx3dtextsprite::~mvdirectx3dtextsprite() {
    // This frees the font only when ownsFont_ is set, so ReleaseFont follows to cover a font kept
    // across invalidation.
    InvalidateDeviceObjects();
    ReleaseFont();
    device_ = nullptr;
}

// Description and text

void mvdirectx3dtextsprite::SetFont(const WCHAR* faceName, int height, int, int weight, int mipLevels,
                                    bool italic, int charSet, int outputPrecision, int quality,
                                    int pitchAndFamily) {
    // Clearing the whole array first keeps the name terminated: at most 79 of its 80 places are
    // filled below, so a 100-character name is cut to 79. A null name leaves it empty.
    std::fill(std::begin(faceName_), std::end(faceName_), u'\0');
    if (faceName != nullptr) {
        const std::u16string_view face(faceName);
        std::copy_n(face.begin(), std::min<size_t>(face.size(), FaceNameLength - 1), faceName_);
    }
    height_ = height;
    weight_ = weight;
    mipLevels_ = mipLevels;
    italic_ = italic;
    charSet_ = charSet;
    outputPrecision_ = outputPrecision;
    quality_ = quality;
    pitchAndFamily_ = pitchAndFamily;
}

void mvdirectx3dtextsprite::SetText(const WCHAR* text, int format, D3DCOLOR colour) {
    if (text != nullptr) {
        text_ = text;
        hasText_ = true;
    }
    format_ = format;
    colour_ = colour;
}

// Device objects

HRESULT mvdirectx3dtextsprite::CreateFont(IDirect3DDevice9* device) {
    device_ = device;
    // D3DXCreateFontW overwrites font_, so the old reference must be given up first or it would
    // leak.
    ReleaseFont();
    return D3DXCreateFontW(
        device, height_, static_cast<UINT>(width_), static_cast<UINT>(weight_), static_cast<UINT>(mipLevels_),
        italic_ ? TRUE : FALSE, static_cast<DWORD>(charSet_), static_cast<DWORD>(outputPrecision_),
        static_cast<DWORD>(quality_), static_cast<DWORD>(pitchAndFamily_), faceName_, &font_);
}

// The texture is sized to the text along each side, not square: a long
// line of text in a square texture would take the square of its length in
// memory and in pixels cleared and drawn. No texture is larger than the
// device's: a text too long for the largest gets none and is not drawn.
HRESULT mvdirectx3dtextsprite::RestoreDeviceObjects() {
    // An existing font is reused, so a description changed by SetFont reaches the texture only
    // once the font has been released or CreateFont called.
    if (ownsFont_ && font_ == nullptr) {
        const HRESULT result = CreateFont(device_);
        if (FAILED(result)) {
            return result;
        }
    }
    // Having nothing to draw counts as success; with no sprite made, Render does nothing.
    if (font_ == nullptr || !hasText_ || device_ == nullptr) {
        return 0;
    }
    // A second restore without an invalidate between renders anew.
    ReleaseSpriteAndTexture();
    RECT extent;
    MeasureText(&extent);
    D3DCAPS9 caps;
    if (FAILED(device_->GetDeviceCaps(&caps))) {
        return D3DERR_INVALIDCALL;
    }
    // The smaller of the two device limits bounds both sides.
    const SIZE size = TextureSizeFor(extent.right - extent.left, extent.bottom - extent.top,
                                     static_cast<int>(std::min(caps.MaxTextureWidth, caps.MaxTextureHeight)));
    if (size.cx == 0) {
        return 0;
    }
    textureWidth_ = size.cx;
    textureHeight_ = size.cy;
    HRESULT result =
        device_->CreateTexture(static_cast<UINT>(size.cx), static_cast<UINT>(size.cy), 1,
                               D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &texture_, nullptr);
    if (FAILED(result)) {
        return result;
    }
    result = D3DXCreateSprite(device_, &sprite_);
    if (FAILED(result)) {
        // Render tests only the sprite and the device, so a texture without a sprite would be of
        // no use.
        ReleaseSpriteAndTexture();
        return result;
    }
    return RenderTextIntoTexture();
}

SIZE mvdirectx3dtextsprite::TextureSizeFor(int width, int height, int largest) {
    const auto side = [largest](int extent) {
        int size = MinimumTextureSize;
        // Testing against half the limit before doubling keeps size from passing largest. With
        // largest 2048, an extent of 100 goes 4, 8, 16, 32, 64, 128; an extent of 3000 stops at
        // 2048, which is too small, and gives 0. An empty extent gives 4.
        while (size < extent && size <= largest / 2) {
            size *= 2;
        }
        return size >= extent && size <= largest ? size : 0;
    };
    const SIZE size{side(width), side(height)};
    return size.cx == 0 || size.cy == 0 ? SIZE{0, 0} : size;
}

// Into the texture's surface, cleared to transparent black, without a depth
// surface; the device's target, depth surface and viewport are put back.
HRESULT mvdirectx3dtextsprite::RenderTextIntoTexture() {
    D3DVIEWPORT9 viewport;
    IDirect3DSurface9* target = nullptr;
    IDirect3DSurface9* depth = nullptr;
    IDirect3DSurface9* surface = nullptr;
    // SetRenderTarget resets the viewport to the whole new target, so the viewport is saved here
    // and put back last, after the old target is bound again.
    device_->GetViewport(&viewport);
    device_->GetRenderTarget(0, &target);
    device_->GetDepthStencilSurface(&depth);
    HRESULT result = texture_->GetSurfaceLevel(0, &surface);
    if (SUCCEEDED(result)) {
        device_->SetRenderTarget(0, surface);
        device_->SetDepthStencilSurface(nullptr);
        const D3DRECT whole{0, 0, textureWidth_, textureHeight_};
        device_->Clear(1, &whole, D3DCLEAR_TARGET, 0, 1.0f, 0);
        // Direct3D 9 scenes do not nest, so a restore has to happen outside the caller's own
        // BeginScene and EndScene pair.
        device_->BeginScene();
        sprite_->Begin(D3DXSPRITE_ALPHABLEND);
        // DrawTextW takes a writable rectangle; the copy protects the stored measure, which Render
        // uses for centring.
        RECT area = textRect_;
        font_->DrawTextW(sprite_, text_.c_str(), -1, &area, static_cast<DWORD>(format_), colour_);
        sprite_->End();
        device_->EndScene();
        surface->Release();
    }
    // GetRenderTarget and GetDepthStencilSurface each added a reference, released here once the
    // surface is bound again.
    if (target != nullptr) {
        device_->SetRenderTarget(0, target);
        target->Release();
    }
    device_->SetDepthStencilSurface(depth);
    if (depth != nullptr) {
        depth->Release();
    }
    device_->SetViewport(&viewport);
    return result;
}

HRESULT mvdirectx3dtextsprite::InvalidateDeviceObjects() {
    ReleaseSpriteAndTexture();
    if (ownsFont_) {
        ReleaseFont();
    }
    return 0;
}

HRESULT mvdirectx3dtextsprite::DeleteDeviceObjects() {
    ReleaseFont();
    device_ = nullptr;
    return 0;
}

HRESULT mvdirectx3dtextsprite::OnLostDevice() {
    if (font_ != nullptr) {
        // Covers the font alone; the sprite and texture go through InvalidateDeviceObjects.
        font_->OnLostDevice();
    }
    return 0;
}

HRESULT mvdirectx3dtextsprite::OnResetDevice() {
    if (font_ != nullptr) {
        font_->OnResetDevice();
    }
    return 0;
}

void mvdirectx3dtextsprite::ReleaseSpriteAndTexture() {
    if (sprite_ != nullptr) {
        sprite_->Release();
        sprite_ = nullptr;
    }
    if (texture_ != nullptr) {
        texture_->Release();
        texture_ = nullptr;
    }
}

void mvdirectx3dtextsprite::ReleaseFont() {
    if (font_ != nullptr) {
        font_->Release();
        font_ = nullptr;
    }
}

// Drawing

void mvdirectx3dtextsprite::MeasureText(RECT* out) {
    if (font_ != nullptr) {
        // DT_CALCRECT draws nothing and grows the rectangle to fit the text, so it starts empty.
        textRect_ = RECT{};
        font_->DrawTextW(nullptr, text_.c_str(), -1, &textRect_, static_cast<DWORD>(format_) | DT_CALCRECT,
                         colour_);
        // Shifts the rectangle to start at 0 while keeping its width: left 3 and right 63 become 0
        // and 60.
        textRect_.right -= textRect_.left;
        textRect_.left = 0;
    }
    *out = textRect_;
}

HRESULT mvdirectx3dtextsprite::Render(const D3DXVECTOR3* position, bool screenPosition, double scale) {
    if (sprite_ == nullptr || device_ == nullptr) {
        return 0;
    }
    D3DXMATRIX world;
    D3DXMATRIX view;
    D3DXMATRIX projection;
    D3DVIEWPORT9 viewport;
    device_->GetTransform(D3DTS_WORLD, &world);
    device_->GetTransform(D3DTS_VIEW, &view);
    device_->GetTransform(D3DTS_PROJECTION, &projection);
    device_->GetViewport(&viewport);
    sprite_->Begin(D3DXSPRITE_ALPHABLEND);
    // Begin sets its own sampler states, so these come after it. Point sampling copies texels
    // unblended, which keeps unscaled text sharp.
    device_->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
    device_->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
    device_->SetSamplerState(0, D3DSAMP_MIPFILTER, D3DTEXF_NONE);
    // The centre comes from the text, not the padded texture: a 60 by 12 text in a 64 by 16
    // texture is centred at (30, 6).
    const D3DXVECTOR3 centre(static_cast<float>(textRect_.right + textRect_.left) * 0.5f,
                             static_cast<float>(textRect_.bottom + textRect_.top) * 0.5f, 0);
    D3DXVECTOR3 at = *position;
    if (!screenPosition) {
        D3DXVec3Project(&at, position, &viewport, &projection, &view, &world);
    }
    if (scale != 1.0) {
        D3DXMATRIX toOrigin;
        D3DXMATRIX scaling;
        D3DXMATRIX back;
        // Moving the position to the origin, scaling and moving back leaves that position fixed.
        // At x 200 with scale 2, a point at 210 goes to 10, 20, then 220.
        D3DXMatrixTranslation(&toOrigin, -at.x, -at.y, -at.z);
        D3DXMatrixScaling(&scaling, static_cast<float>(scale), static_cast<float>(scale), 1.0f);
        D3DXMatrixTranslation(&back, at.x, at.y, at.z);
        const D3DXMATRIX transform = toOrigin * scaling * back;
        sprite_->SetTransform(&transform);
    }
    const RECT whole{0, 0, textureWidth_, textureHeight_};
    // White modulation leaves the colours as they were rendered into the texture.
    sprite_->Draw(texture_, &whole, &centre, &at, 0xFFFFFFFF);
    sprite_->End();
    return 0;
}

void mvdirectx3dtextsprite::Assign(const mvdirectx3dtextsprite& other) {
    textRect_ = other.textRect_;
    textureWidth_ = other.textureWidth_;
    textureHeight_ = other.textureHeight_;
    std::copy(std::begin(other.faceName_), std::end(other.faceName_), faceName_);
    height_ = other.height_;
    width_ = other.width_;
    weight_ = other.weight_;
    mipLevels_ = other.mipLevels_;
    italic_ = other.italic_;
    charSet_ = other.charSet_;
    outputPrecision_ = other.outputPrecision_;
    quality_ = other.quality_;
    pitchAndFamily_ = other.pitchAndFamily_;
    SetText(other.hasText_ ? other.text_.c_str() : nullptr, other.format_, other.colour_);
    // Objects made from the previous description and text no longer match. ownsFont_ is not
    // copied, so the target keeps its own setting.
    ReleaseSpriteAndTexture();
    ReleaseFont();
    device_ = nullptr;
    // Both fail without a device: the copy waits for its owner's restore.
    CreateFont(nullptr);
    RestoreDeviceObjects();
}
