// D3DX sprites: textured quads in render-target pixels. Begin keeps every
// device state that drawing changes and End gives it back.
#include <iterator>

#include "platform/d3d9/d3dx9.h"

namespace {

// SaveState and RestoreState walk this list by index, and the array in mvsavedstate takes its size
// from it. A render state that Begin sets must be listed here, or it stays changed after End.
constexpr D3DRENDERSTATETYPE SavedRenderStates[] = {
    D3DRS_ALPHABLENDENABLE, D3DRS_SRCBLEND,      D3DRS_DESTBLEND,        D3DRS_ALPHATESTENABLE,
    D3DRS_ALPHAFUNC,        D3DRS_ALPHAREF,      D3DRS_CULLMODE,         D3DRS_LIGHTING,
    D3DRS_CLIPPLANEENABLE,  D3DRS_FILLMODE,      D3DRS_SPECULARENABLE,   D3DRS_SHADEMODE,
    D3DRS_FOGENABLE,        D3DRS_STENCILENABLE, D3DRS_COLORWRITEENABLE, D3DRS_DIFFUSEMATERIALSOURCE,
    D3DRS_COLORVERTEX,
};
// Kept for stages 0 and 1: Begin sets all eight on stage 0 and the two operations on stage 1.
constexpr D3DTEXTURESTAGESTATETYPE SavedStageStates[] = {
    D3DTSS_COLOROP,   D3DTSS_COLORARG1, D3DTSS_COLORARG2,     D3DTSS_ALPHAOP,
    D3DTSS_ALPHAARG1, D3DTSS_ALPHAARG2, D3DTSS_TEXCOORDINDEX, D3DTSS_TEXTURETRANSFORMFLAGS,
};
constexpr D3DSAMPLERSTATETYPE SavedSamplerStates[] = {
    D3DSAMP_ADDRESSU, D3DSAMP_ADDRESSV, D3DSAMP_MAGFILTER, D3DSAMP_MINFILTER, D3DSAMP_MIPFILTER,
};
// Begin leaves these alone; Draw replaces all three.
constexpr D3DTRANSFORMSTATETYPE SavedTransforms[] = {D3DTS_WORLD, D3DTS_VIEW, D3DTS_PROJECTION};

// The field order is the one SpriteFvf describes: position, diffuse colour, one texture coordinate
// pair. A vertex is 12 + 4 + 8 = 24 bytes, which Draw passes as the stride, so the struct and the
// format must change together.
struct mvspritevertex {
    float x, y, z;
    D3DCOLOR colour;
    float u, v;
};
constexpr DWORD SpriteFvf = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;

} // namespace

// One block per sprite, made by the first Begin that saves and used again by later ones. Its
// values count only between SaveState and RestoreState.
struct ID3DXSprite::mvsavedstate {
    DWORD renderStates[std::size(SavedRenderStates)] = {};
    DWORD stageStates[2][std::size(SavedStageStates)] = {};
    DWORD samplerStates[std::size(SavedSamplerStates)] = {};
    D3DMATRIX transforms[std::size(SavedTransforms)];
    // A reference is held from SaveState to RestoreState, so the application's texture outlives
    // the sprite's drawing; null when none was bound.
    IDirect3DBaseTexture9* texture = nullptr;
    DWORD fvf = 0;
    // Kept although Draw binds no vertex buffer: DrawPrimitiveUP leaves stream 0 unset afterwards.
    IDirect3DVertexBuffer9* stream = nullptr;
    UINT streamOffset = 0;
    UINT streamStride = 0;
};

HRESULT D3DXCreateSprite(IDirect3DDevice9* device, ID3DXSprite** sprite) {
    if (device == nullptr || sprite == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *sprite = new ID3DXSprite(device);
    return D3D_OK;
}

ID3DXSprite::ID3DXSprite(IDirect3DDevice9* device) : device_(device) {
    // Held until the destructor, which may still need the device to restore its states.
    device_->AddRef();
    D3DXMatrixIdentity(&transform_);
}

ID3DXSprite::~ID3DXSprite() {
    // A sprite destroyed between Begin and End still gives the states back. This has to come
    // before saved_ is deleted and the device released, as RestoreState uses both.
    if (active_) {
        End();
    }
    delete saved_;
    device_->Release();
}

HRESULT ID3DXSprite::GetDevice(IDirect3DDevice9** device) {
    if (device == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    // The caller gets a reference of its own and must release it.
    device_->AddRef();
    *device = device_;
    return D3D_OK;
}

HRESULT ID3DXSprite::SetTransform(const D3DXMATRIX* transform) {
    if (transform == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    // Copied, and read by each Draw, so a change between two Draws of one Begin affects the second
    // only.
    transform_ = *transform;
    return D3D_OK;
}

HRESULT ID3DXSprite::GetTransform(D3DXMATRIX* transform) {
    if (transform == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *transform = transform_;
    return D3D_OK;
}

void ID3DXSprite::SaveState() {
    if (saved_ == nullptr) {
        saved_ = new mvsavedstate();
    }
    for (size_t i = 0; i < std::size(SavedRenderStates); ++i) {
        device_->GetRenderState(SavedRenderStates[i], &saved_->renderStates[i]);
    }
    for (DWORD stage = 0; stage < 2; ++stage) {
        for (size_t i = 0; i < std::size(SavedStageStates); ++i) {
            device_->GetTextureStageState(stage, SavedStageStates[i], &saved_->stageStates[stage][i]);
        }
    }
    for (size_t i = 0; i < std::size(SavedSamplerStates); ++i) {
        device_->GetSamplerState(0, SavedSamplerStates[i], &saved_->samplerStates[i]);
    }
    for (size_t i = 0; i < std::size(SavedTransforms); ++i) {
        device_->GetTransform(SavedTransforms[i], &saved_->transforms[i]);
    }
    // GetTexture and GetStreamSource each add a reference to what they return; RestoreState
    // releases both.
    device_->GetTexture(0, &saved_->texture);
    device_->GetFVF(&saved_->fvf);
    device_->GetStreamSource(0, &saved_->stream, &saved_->streamOffset, &saved_->streamStride);
}

// Needs a SaveState before it, since saved_ is used without a check; End makes sure of that.
void ID3DXSprite::RestoreState() {
    for (size_t i = 0; i < std::size(SavedRenderStates); ++i) {
        device_->SetRenderState(SavedRenderStates[i], saved_->renderStates[i]);
    }
    for (DWORD stage = 0; stage < 2; ++stage) {
        for (size_t i = 0; i < std::size(SavedStageStates); ++i) {
            device_->SetTextureStageState(stage, SavedStageStates[i], saved_->stageStates[stage][i]);
        }
    }
    for (size_t i = 0; i < std::size(SavedSamplerStates); ++i) {
        device_->SetSamplerState(0, SavedSamplerStates[i], saved_->samplerStates[i]);
    }
    for (size_t i = 0; i < std::size(SavedTransforms); ++i) {
        device_->SetTransform(SavedTransforms[i], &saved_->transforms[i]);
    }
    // The device takes the texture and the stream back before our references go, so neither can be
    // freed in between.
    device_->SetTexture(0, saved_->texture);
    device_->SetFVF(saved_->fvf);
    device_->SetStreamSource(0, saved_->stream, saved_->streamOffset, saved_->streamStride);
    // The two pointers differ in type, and a braced list needs one type, hence the casts to their
    // common base.
    for (mvd3dunknown* held :
         {static_cast<mvd3dunknown*>(saved_->texture), static_cast<mvd3dunknown*>(saved_->stream)}) {
        if (held != nullptr) {
            held->Release();
        }
    }
    // The references are gone, so the pointers must not be used or released again.
    saved_->texture = nullptr;
    saved_->stream = nullptr;
}

HRESULT ID3DXSprite::Begin(DWORD flags) {
    if (active_) {
        return D3DERR_INVALIDCALL;
    }
    // End reads these flags to decide whether to restore, so they must stay as they are until
    // then.
    flags_ = flags;
    // Must run before the states below are set, or End would give back the sprite's own values.
    if ((flags & D3DXSPRITE_DONOTSAVESTATE) == 0) {
        SaveState();
    }
    if ((flags & D3DXSPRITE_DONOTMODIFY_RENDERSTATE) == 0) {
        const bool blend = (flags & D3DXSPRITE_ALPHABLEND) != 0;
        device_->SetRenderState(D3DRS_ALPHABLENDENABLE, blend ? TRUE : FALSE);
        device_->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        device_->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        // With GREATER and a reference of 0, a pixel of alpha 0 is dropped and one of alpha 1 out
        // of 255 is still blended.
        device_->SetRenderState(D3DRS_ALPHATESTENABLE, blend ? TRUE : FALSE);
        device_->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER);
        device_->SetRenderState(D3DRS_ALPHAREF, 0);
        // A transform that mirrors the sprite reverses its winding; without culling it is drawn
        // all the same.
        device_->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        device_->SetRenderState(D3DRS_LIGHTING, FALSE);
        device_->SetRenderState(D3DRS_CLIPPLANEENABLE, 0);
        device_->SetRenderState(D3DRS_FILLMODE, D3DFILL_SOLID);
        device_->SetRenderState(D3DRS_SPECULARENABLE, FALSE);
        device_->SetRenderState(D3DRS_SHADEMODE, D3DSHADE_GOURAUD);
        device_->SetRenderState(D3DRS_FOGENABLE, FALSE);
        device_->SetRenderState(D3DRS_STENCILENABLE, FALSE);
        device_->SetRenderState(D3DRS_COLORWRITEENABLE, 0xF);
        device_->SetRenderState(D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1);
        // Texture times vertex colour: 0xFFFFFFFF leaves the texture as it is, 0x80FFFFFF about
        // halves its alpha.
        device_->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
        device_->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        device_->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
        device_->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
        device_->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
        device_->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
        device_->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 0);
        device_->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);
        // A disabled stage ends the chain, so texture stages the application set up from here on
        // add nothing.
        device_->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
        device_->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
        device_->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
        device_->SetSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);
        device_->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
        device_->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
        device_->SetSamplerState(0, D3DSAMP_MIPFILTER, D3DTEXF_LINEAR);
    }
    active_ = true;
    return D3D_OK;
}

// Corner positions: (corner - centre + position) through the sprite's
// transform, less half a pixel so that texels fall on pixel centres.
HRESULT ID3DXSprite::Draw(IDirect3DTexture9* texture, const RECT* source, const D3DXVECTOR3* centre,
                          const D3DXVECTOR3* position, D3DCOLOR colour) {
    D3DSURFACE_DESC desc;
    if (!active_ || texture == nullptr || FAILED(texture->GetLevelDesc(0, &desc))) {
        return D3DERR_INVALIDCALL;
    }
    const RECT area = source != nullptr
                          ? *source
                          : RECT{0, 0, static_cast<LONG>(desc.Width), static_cast<LONG>(desc.Height)};
    const D3DXVECTOR3 origin = centre != nullptr ? *centre : D3DXVECTOR3(0, 0, 0);
    const D3DXVECTOR3 at = position != nullptr ? *position : D3DXVECTOR3(0, 0, 0);
    const auto width = static_cast<float>(area.right - area.left);
    const auto height = static_cast<float>(area.bottom - area.top);
    // Texture coordinates are fractions of the whole level 0, not of the source rectangle: columns
    // 16 to 48 of a 64 wide texture give u from 0.25 to 0.75.
    const auto textureWidth = static_cast<float>(desc.Width);
    const auto textureHeight = static_cast<float>(desc.Height);
    mvspritevertex vertices[4];
    // Top left, top right, bottom left, bottom right: the order in which a strip of two triangles
    // covers the rectangle.
    const float corners[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (int i = 0; i < 4; ++i) {
        // A 64x32 area with centre (32, 16) at (100, 50) spans (68, 34) to (132, 66) before the
        // transform. The position is transformed too: a scale of 2 moves (100, 50) to (200, 100).
        D3DXVECTOR3 p(corners[i][0] * width - origin.x + at.x, corners[i][1] * height - origin.y + at.y,
                      at.z);
        D3DXVec3TransformCoord(&p, &p, &transform_);
        vertices[i] = mvspritevertex{p.x - 0.5f,
                                     p.y - 0.5f,
                                     p.z,
                                     colour,
                                     (static_cast<float>(area.left) + corners[i][0] * width) / textureWidth,
                                     (static_cast<float>(area.top) + corners[i][1] * height) / textureHeight};
    }
    D3DVIEWPORT9 viewport;
    device_->GetViewport(&viewport);
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    D3DXMATRIX projection;
    const auto left = static_cast<float>(viewport.X);
    const auto top = static_cast<float>(viewport.Y);
    // Bottom is passed before top so that y grows downwards: in an 800x600 viewport at the origin,
    // pixel (0, 0) maps to (-1, 1) and (800, 600) to (1, -1). Depth from 0 to 1 passes unchanged.
    D3DXMatrixOrthoOffCenterLH(&projection, left, left + static_cast<float>(viewport.Width),
                               top + static_cast<float>(viewport.Height), top, 0.0f, 1.0f);
    // Set whatever the flags of Begin: with D3DXSPRITE_DONOTSAVESTATE, the transforms, texture and
    // vertex format of the last Draw remain after End.
    device_->SetTransform(D3DTS_WORLD, &identity);
    device_->SetTransform(D3DTS_VIEW, &identity);
    device_->SetTransform(D3DTS_PROJECTION, &projection);
    device_->SetTexture(0, texture);
    device_->SetFVF(SpriteFvf);
    return device_->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, vertices, sizeof(mvspritevertex));
}

HRESULT ID3DXSprite::End() {
    if (!active_) {
        return D3DERR_INVALIDCALL;
    }
    active_ = false;
    if ((flags_ & D3DXSPRITE_DONOTSAVESTATE) == 0 && saved_ != nullptr) {
        RestoreState();
    }
    return D3D_OK;
}
