// Clipping of a 3D object's drawing to the axes box (the cube -1 to 1 of
// the world transform's object space) on devices that lack six user clip
// planes. With fewer than two texture stages, software vertex processing
// clips against six planes; otherwise a 4 by 4 mask texture, opaque in its
// inner 2 by 2 texels, is looked up on two stages at coordinates made from
// the camera-space position, and the alpha test drops what falls outside.
#include <array>

#include "scene3d/mv3daxisobject.h"

namespace {

constexpr DWORD BoxPlanes = 6;
constexpr UINT MaskSize = 4;
// The planes keeping z <= 1, z >= -1, x <= 1, x >= -1, y <= 1, y >= -1.
constexpr std::array<std::array<float, 4>, BoxPlanes> Planes = {{
    {0, 0, -1, 1},
    {0, 0, 1, 1},
    {-1, 0, 0, 1},
    {1, 0, 0, 1},
    {0, -1, 0, 1},
    {0, 1, 0, 1},
}};
// Texture coordinate per unit along an axis, about the mask's centre 0.5:
// the inner texels [0.25, 0.75) hold the box to 1.002, as near as the
// hardware planes' 1.001 as the mask allows.
constexpr float MaskScale = 0.2495f;

enum class mvclipway { None, SoftwarePlanes, TextureMask };

mvclipway ClipWay(IDirect3DDevice9* device) {
    D3DCAPS9 caps;
    if (device == nullptr || FAILED(device->GetDeviceCaps(&caps)) || caps.MaxUserClipPlanes >= BoxPlanes) {
        return mvclipway::None;
    }
    return caps.MaxSimultaneousTextures < 2 ? mvclipway::SoftwarePlanes : mvclipway::TextureMask;
}

// A texture matrix taking camera-space positions to (u, v) for the two
// object-space axes: n = the scale x the axis through the world-view
// transform as a normal, and the constant 0.5 - n . (the origin there).
D3DXMATRIX MaskMatrix(const D3DXMATRIX& worldView, const D3DXVECTOR3& uAxis, const D3DXVECTOR3& vAxis) {
    const D3DXVECTOR3 zero(0, 0, 0);
    D3DXVECTOR3 origin;
    D3DXVec3TransformCoord(&origin, &zero, &worldView);
    D3DXMATRIX m;
    const D3DXVECTOR3* axes[2] = {&uAxis, &vAxis};
    for (int column = 0; column < 2; ++column) {
        D3DXVECTOR3 n;
        D3DXVec3TransformNormal(&n, axes[column], &worldView);
        n *= MaskScale;
        m.m[0][column] = n.x;
        m.m[1][column] = n.y;
        m.m[2][column] = n.z;
        m.m[3][column] = 0.5f - D3DXVec3Dot(&n, &origin);
    }
    m._44 = 1.0f;
    return m;
}

} // namespace

HRESULT mv3daxisobject::CreateClipTexture(IDirect3DDevice9* device) {
    if (ClipWay(device) != mvclipway::TextureMask || clipTexture_ != nullptr) {
        return 0;
    }
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    device->SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_CURRENT);
    device->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    device->SetTextureStageState(1, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(1, D3DTSS_ALPHAARG2, D3DTA_CURRENT);
    for (DWORD sampler : {0u, 1u}) {
        device->SetSamplerState(sampler, D3DSAMP_MINFILTER, D3DTEXF_POINT);
        device->SetSamplerState(sampler, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
    }
    // The mask is made in memory: opaque white inside, transparent black
    // around.
    IDirect3DTexture9* texture = nullptr;
    HRESULT result =
        device->CreateTexture(MaskSize, MaskSize, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &texture, nullptr);
    if (FAILED(result)) {
        return result;
    }
    D3DLOCKED_RECT locked;
    result = texture->LockRect(0, &locked, nullptr, 0);
    if (FAILED(result)) {
        texture->Release();
        return result;
    }
    for (UINT y = 0; y < MaskSize; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch);
        for (UINT x = 0; x < MaskSize; ++x) {
            const bool inner = x >= 1 && x <= 2 && y >= 1 && y <= 2;
            row[x] = inner ? 0xFFFFFFFFu : 0u;
        }
    }
    texture->UnlockRect(0);
    clipTexture_ = texture;
    return 0;
}

int mv3daxisobject::ReleaseClipTexture() {
    if (clipTexture_ != nullptr) {
        clipTexture_->Release();
        clipTexture_ = nullptr;
    }
    return 0;
}

int mv3daxisobject::BeginBoxClipping(IDirect3DDevice9* device) {
    const mvclipway way = ClipWay(device);
    if (way == mvclipway::SoftwarePlanes) {
        device->SetSoftwareVertexProcessing(TRUE);
        for (DWORD index = 0; index < BoxPlanes; ++index) {
            const D3DXPLANE box(Planes[index][0], Planes[index][1], Planes[index][2], Planes[index][3]);
            SetBoxClipPlane(device, index, box);
        }
        device->SetRenderState(D3DRS_CLIPPLANEENABLE, (1u << BoxPlanes) - 1);
    } else if (way == mvclipway::TextureMask) {
        device->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
        device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER);
        device->SetRenderState(D3DRS_ALPHAREF, 1);
        D3DXMATRIX world;
        D3DXMATRIX view;
        device->GetTransform(D3DTS_WORLD, &world);
        device->GetTransform(D3DTS_VIEW, &view);
        const D3DXMATRIX worldView = world * view;
        const D3DXVECTOR3 axes[3] = {D3DXVECTOR3(1, 0, 0), D3DXVECTOR3(0, 1, 0), D3DXVECTOR3(0, 0, 1)};
        for (DWORD stage : {0u, 1u}) {
            device->SetTexture(stage, clipTexture_);
            device->SetTextureStageState(stage, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
            device->SetTextureStageState(stage, D3DTSS_TEXCOORDINDEX, D3DTSS_TCI_CAMERASPACEPOSITION | stage);
            device->SetSamplerState(stage, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
            device->SetSamplerState(stage, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);
            // Stage 0 checks x and y, stage 1 y and z.
            const D3DXMATRIX mask = MaskMatrix(worldView, axes[stage], axes[stage + 1]);
            device->SetTransform(static_cast<D3DTRANSFORMSTATETYPE>(D3DTS_TEXTURE0 + stage), &mask);
        }
    }
    return 0;
}

// Clip planes are given in world space: an object-space plane goes through
// the inverse transpose of the world matrix.
void mv3daxisobject::SetBoxClipPlane(IDirect3DDevice9* device, DWORD index, const D3DXPLANE& plane) {
    D3DXMATRIX world;
    device->GetTransform(D3DTS_WORLD, &world);
    D3DXMATRIX inverse;
    if (D3DXMatrixInverse(&inverse, nullptr, &world) == nullptr) {
        D3DXMatrixIdentity(&inverse);
    }
    D3DXMATRIX inverseTranspose;
    D3DXMatrixTranspose(&inverseTranspose, &inverse);
    D3DXPLANE transformed;
    D3DXPlaneTransform(&transformed, &plane, &inverseTranspose);
    device->SetClipPlane(index, transformed);
}

int mv3daxisobject::EndBoxClipping(IDirect3DDevice9* device) {
    const mvclipway way = ClipWay(device);
    if (way == mvclipway::SoftwarePlanes) {
        device->SetSoftwareVertexProcessing(FALSE);
        device->SetRenderState(D3DRS_CLIPPLANEENABLE, 0);
    } else if (way == mvclipway::TextureMask) {
        device->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
        for (DWORD stage : {0u, 1u}) {
            device->SetTextureStageState(stage, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);
            device->SetTexture(stage, nullptr);
        }
    }
    return 0;
}
