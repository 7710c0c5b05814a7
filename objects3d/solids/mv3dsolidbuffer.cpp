/*
 * Owns a vertex buffer and draws, picks and reads back its triangles. Build replaces the buffer
 * and records how much of it was filled; the later calls use that count, so they see only the last
 * build. Render wraps Draw in box clipping and sets the material, whereas Draw leaves the device's
 * states as they are.
 */
#include "objects3d/solids/mv3dsolidbuffer.h"

#include <algorithm>
#include <cstring>

namespace {

D3DCOLORVALUE ColourValue(TColor colour) {
    return D3DCOLORVALUE{colour.Red() / 255.0f, colour.Green() / 255.0f, colour.Blue() / 255.0f, 1.0f};
}

} // namespace

// The unused room stays zeroed: its triangles have no area.
HRESULT mv3dsolidbuffer::Build(IDirect3DDevice9* device, UINT capacity, const Filler& fill) {
    Release();
    std::vector<mv3dvertex> vertices(capacity, mv3dvertex{});
    // The limit applies to the count, not to the writing: the filler itself must stay within
    // capacity vertices.
    const UINT written = std::min(fill(vertices.data()), capacity);
    const HRESULT result = CreateVertexBuffer3d(device, vertices.data(), capacity, &buffer_);
    if (result < 0) {
        return result;
    }
    capacity_ = capacity;
    count_ = written;
    return D3D_OK;
}

void mv3dsolidbuffer::Release() {
    ReleaseAndClear(buffer_);
    capacity_ = 0;
    count_ = 0;
}

std::vector<mv3dvertex> mv3dsolidbuffer::ReadVertices() const {
    return ReadVertexBuffer3d(buffer_, count_);
}

HRESULT mv3dsolidbuffer::Render(mv3daxisobject& object, IDirect3DDevice9* device, TColor ambient) const {
    // A negative value is a failure and is passed on; a positive one means nothing is drawn,
    // reported as 0. Neither path calls EndBoxClipping.
    const int clipping = object.BeginBoxClipping(device);
    if (clipping != 0) {
        return clipping < 0 ? clipping : 0;
    }
    device->SetFVF(Vertex3dFormat);
    D3DMATERIAL9 material;
    // Read first so that only the ambient colour changes.
    device->GetMaterial(&material);
    material.Ambient = ColourValue(ambient);
    device->SetMaterial(&material);
    device->SetRenderState(D3DRS_LIGHTING, TRUE);
    const HRESULT result = Draw(device, D3DPT_TRIANGLELIST);
    // Runs even when the draw failed, so the clipping is ended; the draw's failure takes
    // precedence.
    const int ended = object.EndBoxClipping(device);
    return result < 0 ? result : ended;
}

HRESULT mv3dsolidbuffer::Draw(IDirect3DDevice9* device, D3DPRIMITIVETYPE type) const {
    const UINT perPrimitive = type == D3DPT_LINELIST ? 2 : 3;
    if (buffer_ == nullptr || count_ < perPrimitive) {
        return 0;
    }
    device->SetStreamSource(0, buffer_, 0, sizeof(mv3dvertex));
    // Whole primitives only: 7 vertices make 2 triangles, and the last vertex is left out.
    return device->DrawPrimitive(type, 0, count_ / perPrimitive);
}

double mv3dsolidbuffer::Pick(const D3DXVECTOR3* origin, const D3DXVECTOR3* direction) const {
    return PickBufferTriangles(buffer_, count_, origin, direction);
}

// Moves out forward by six vertices, so the caller needs room for six. Swapping b and c reverses
// the winding of the second triangle.
void mv3dsolidbuffer::AppendBothSides(mv3dvertex*& out, const D3DXVECTOR3& a, const D3DXVECTOR3& b,
                                      const D3DXVECTOR3& c, const D3DXVECTOR3& normal, D3DCOLOR colour) {
    const D3DXVECTOR3 corners[2][3] = {{a, b, c}, {a, c, b}};
    for (int side = 0; side < 2; ++side) {
        const float sign = side == 0 ? 1.0f : -1.0f;
        for (const D3DXVECTOR3& p : corners[side]) {
            *out++ = mv3dvertex{p.x, p.y, p.z, sign * normal.x, sign * normal.y, sign * normal.z, colour};
        }
    }
}
