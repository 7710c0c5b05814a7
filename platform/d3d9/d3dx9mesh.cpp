// D3DX meshes: the mesh object, the cylinder, normals and ray tests.
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/d3d9/d3dx9.h"

// Builds, draws and edits indexed triangle meshes whose vertex layout is described by an FVF code.
// The size computed here from that code sets the vertex buffer's length, the stream stride when
// drawing and the step between vertices when the CPU edits them. Create makes a mesh's two
// buffers, and the cylinder builder fills them through a small accessor. That accessor also serves
// the normal and ray routines, which lock both buffers with Open, work on the raw memory and must
// call Close before they return.
UINT D3DXGetFVFVertexSize(DWORD fvf) {
    UINT size = 0;
    switch (fvf & D3DFVF_POSITION_MASK) {
    case D3DFVF_XYZ:
        size = 12;
        break;
    case D3DFVF_XYZRHW:
        size = 16;
        break;
    default:
        break;
    }
    size += (fvf & D3DFVF_NORMAL) != 0 ? 12 : 0;
    size += (fvf & D3DFVF_PSIZE) != 0 ? 4 : 0;
    size += (fvf & D3DFVF_DIFFUSE) != 0 ? 4 : 0;
    size += (fvf & D3DFVF_SPECULAR) != 0 ? 4 : 0;
    // Each texture coordinate set is counted as two floats. Position, normal and one set give 12 +
    // 12 + 8 = 32 bytes.
    size += ((fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT) * 8;
    return size;
}

// The mesh

HRESULT ID3DXMesh::Create(DWORD faces, DWORD vertices, DWORD options, DWORD fvf, IDirect3DDevice9* device,
                          ID3DXMesh** mesh) {
    // Without the 32-bit option indices are 16 bits wide, so at most 65535 vertices are accepted.
    // A layout of size zero is refused as well, since it would ask for an empty vertex buffer.
    if (device == nullptr || mesh == nullptr || faces == 0 || vertices == 0 ||
        D3DXGetFVFVertexSize(fvf) == 0 || ((options & D3DXMESH_32BIT) == 0 && vertices > 0xFFFF)) {
        return D3DERR_INVALIDCALL;
    }
    auto* made = new ID3DXMesh();
    made->device_ = device;
    made->faces_ = faces;
    made->vertices_ = vertices;
    made->options_ = options;
    made->fvf_ = fvf;
    const bool wide = (options & D3DXMESH_32BIT) != 0;
    // Both buffers go in the managed pool whatever the options say; only the 32-bit flag is
    // consulted here, to choose the index width.
    HRESULT result = device->CreateVertexBuffer(vertices * D3DXGetFVFVertexSize(fvf), 0, fvf, D3DPOOL_MANAGED,
                                                &made->vertexBuffer_, nullptr);
    if (SUCCEEDED(result)) {
        result =
            device->CreateIndexBuffer(faces * 3 * (wide ? 4 : 2), 0, wide ? D3DFMT_INDEX32 : D3DFMT_INDEX16,
                                      D3DPOOL_MANAGED, &made->indexBuffer_, nullptr);
    }
    // The mesh may hold one buffer or none at this point, which is why the destructor tests each
    // pointer. The caller's pointer is written only on success, and the device's own error code is
    // passed back.
    if (FAILED(result)) {
        made->Release();
        return result;
    }
    *mesh = made;
    return D3D_OK;
}

ID3DXMesh::~ID3DXMesh() {
    if (vertexBuffer_ != nullptr) {
        vertexBuffer_->Release();
    }
    if (indexBuffer_ != nullptr) {
        indexBuffer_->Release();
    }
}

DWORD ID3DXMesh::GetNumBytesPerVertex() const {
    return D3DXGetFVFVertexSize(fvf_);
}

// The device is handed out with an added reference, which the caller has to release. The two
// buffer getters below work the same way.
HRESULT ID3DXMesh::GetDevice(IDirect3DDevice9** device) {
    if (device == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    device_->AddRef();
    *device = device_;
    return D3D_OK;
}

// Offset and size of zero lock the whole buffer. Each successful lock needs its matching unlock
// before the mesh is drawn.
HRESULT ID3DXMesh::LockVertexBuffer(DWORD flags, void** data) {
    return vertexBuffer_->Lock(0, 0, data, flags);
}

HRESULT ID3DXMesh::UnlockVertexBuffer() {
    return vertexBuffer_->Unlock();
}

HRESULT ID3DXMesh::LockIndexBuffer(DWORD flags, void** data) {
    return indexBuffer_->Lock(0, 0, data, flags);
}

HRESULT ID3DXMesh::UnlockIndexBuffer() {
    return indexBuffer_->Unlock();
}

HRESULT ID3DXMesh::GetVertexBuffer(IDirect3DVertexBuffer9** buffer) {
    if (buffer == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    vertexBuffer_->AddRef();
    *buffer = vertexBuffer_;
    return D3D_OK;
}

HRESULT ID3DXMesh::GetIndexBuffer(IDirect3DIndexBuffer9** buffer) {
    if (buffer == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    indexBuffer_->AddRef();
    *buffer = indexBuffer_;
    return D3D_OK;
}

// The whole mesh is subset 0. Other numbers succeed without drawing, so a caller can loop over
// more subsets than exist. The layout, stream and indices set here stay set on the device
// afterwards.
HRESULT ID3DXMesh::DrawSubset(DWORD attribute) {
    if (attribute != 0) {
        return D3D_OK;
    }
    HRESULT result = device_->SetFVF(fvf_);
    if (SUCCEEDED(result)) {
        result = device_->SetStreamSource(0, vertexBuffer_, 0, GetNumBytesPerVertex());
    }
    if (SUCCEEDED(result)) {
        result = device_->SetIndices(indexBuffer_);
    }
    if (SUCCEEDED(result)) {
        result = device_->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, vertices_, 0, faces_);
    }
    return result;
}

namespace {

// Reads and writes a mesh's positions, normals and indices in place.
struct mvmeshaccess {
    uint8_t* vertices = nullptr;
    uint8_t* indices = nullptr;
    UINT stride = 0;
    bool wide = false;

    // The reference points straight into the locked buffer, so it is valid only between Open and
    // Close.
    D3DXVECTOR3& Position(DWORD vertex) const {
        return *reinterpret_cast<D3DXVECTOR3*>(vertices + static_cast<size_t>(vertex) * stride);
    }
    // The normal sits 12 bytes in, directly after an XYZ position. Callers must first make sure
    // the layout has both, or this would overlap other data.
    D3DXVECTOR3& Normal(DWORD vertex) const {
        return *reinterpret_cast<D3DXVECTOR3*>(vertices + static_cast<size_t>(vertex) * stride + 12);
    }
    // The argument counts indices, not faces: corner k of a face is at face * 3 + k. Both widths
    // come back as a DWORD, so callers need not care which is stored.
    DWORD Index(DWORD position) const {
        if (wide) {
            uint32_t value;
            std::memcpy(&value, indices + position * 4, 4);
            return value;
        }
        uint16_t value;
        std::memcpy(&value, indices + position * 2, 2);
        return value;
    }
    void SetIndex(DWORD position, DWORD value) const {
        if (wide) {
            const uint32_t stored = value;
            std::memcpy(indices + position * 4, &stored, 4);
        } else {
            // The upper bits are dropped here, so values must fit 16 bits. Create's vertex limit
            // ensures that for any valid vertex number.
            const auto stored = static_cast<uint16_t>(value);
            std::memcpy(indices + position * 2, &stored, 2);
        }
    }
};

// Locks both buffers or neither: if the second lock fails, the first is undone. On false the
// accessor is left as it was and Close must not be called.
bool Open(ID3DXMesh* mesh, mvmeshaccess& access) {
    void* vertices = nullptr;
    void* indices = nullptr;
    if (FAILED(mesh->LockVertexBuffer(0, &vertices))) {
        return false;
    }
    if (FAILED(mesh->LockIndexBuffer(0, &indices))) {
        mesh->UnlockVertexBuffer();
        return false;
    }
    access.vertices = static_cast<uint8_t*>(vertices);
    access.indices = static_cast<uint8_t*>(indices);
    access.stride = mesh->GetNumBytesPerVertex();
    access.wide = (mesh->GetOptions() & D3DXMESH_32BIT) != 0;
    return true;
}

void Close(ID3DXMesh* mesh) {
    mesh->UnlockIndexBuffer();
    mesh->UnlockVertexBuffer();
}

} // namespace

// The axis runs along z and is centred on the origin, with radius1 at -length / 2 and radius2 at
// +length / 2. Unequal radii give a cone shape.
HRESULT D3DXCreateCylinder(IDirect3DDevice9* device, float radius1, float radius2, float length, UINT slices,
                           UINT stacks, ID3DXMesh** mesh, ID3DXBuffer** adjacency) {
    if (device == nullptr || mesh == nullptr || radius1 < 0 || radius2 < 0 || length < 0 || slices < 2 ||
        stacks < 1) {
        return D3DERR_INVALIDCALL;
    }
    // The sides: stacks + 1 rings; each cap: a centre and a ring of its own.
    const DWORD sideVertices = (stacks + 1) * slices;
    // The caps repeat the rim positions because their normals point along z while the side normals
    // point outwards. With 8 slices and 1 stack this gives 16 + 18 = 34 vertices and 16 + 16 = 32
    // faces.
    const DWORD vertices = sideVertices + 2 * (slices + 1);
    const DWORD faces = stacks * slices * 2 + 2 * slices;
    const DWORD options = D3DXMESH_MANAGED | (vertices > 0xFFFF ? D3DXMESH_32BIT : 0);
    HRESULT result = ID3DXMesh::Create(faces, vertices, options, D3DFVF_XYZ | D3DFVF_NORMAL, device, mesh);
    if (FAILED(result)) {
        return result;
    }
    mvmeshaccess m;
    if (!Open(*mesh, m)) {
        (*mesh)->Release();
        *mesh = nullptr;
        return D3DERR_INVALIDCALL;
    }
    // The z part that makes the normal perpendicular to a slanted side. For radii 2 and 1 and
    // length 4 it is 0.25: the side runs (-1, 4) in radius and z, and -1 * 1 + 4 * 0.25 = 0.
    const float slope = length > 0 ? (radius1 - radius2) / length : 0.0f;
    auto angle = [slices](UINT slice) {
        return 2.0f * D3DX_PI * static_cast<float>(slice) / static_cast<float>(slices);
    };
    for (UINT stack = 0; stack <= stacks; ++stack) {
        const float share = static_cast<float>(stack) / static_cast<float>(stacks);
        const float z = -length / 2 + length * share;
        const float radius = radius1 + (radius2 - radius1) * share;
        for (UINT slice = 0; slice < slices; ++slice) {
            const DWORD vertex = stack * slices + slice;
            const float c = std::cos(angle(slice));
            const float s = std::sin(angle(slice));
            m.Position(vertex) = D3DXVECTOR3(radius * c, radius * s, z);
            D3DXVECTOR3 normal(c, s, slope);
            D3DXVec3Normalize(&m.Normal(vertex), &normal);
        }
    }
    DWORD index = 0;
    // Faces wind clockwise seen from outside.
    for (UINT stack = 0; stack < stacks; ++stack) {
        for (UINT slice = 0; slice < slices; ++slice) {
            const DWORD a = stack * slices + slice;
            // The modulo joins the last slice to the first, as rings don't repeat their starting
            // vertex. With 4 slices, slice 3 of stack 0 has a = 3, c = 0, b = 7, d = 4, giving
            // triangles 3, 0, 7 and 0, 4, 7.
            const DWORD c = stack * slices + (slice + 1) % slices;
            const DWORD b = a + slices;
            const DWORD d = c + slices;
            for (DWORD v : {a, c, b, c, d, b}) {
                m.SetIndex(index++, v);
            }
        }
    }
    for (int cap = 0; cap < 2; ++cap) {
        const DWORD centre = sideVertices + static_cast<DWORD>(cap) * (slices + 1);
        const float z = cap == 0 ? -length / 2 : length / 2;
        const float radius = cap == 0 ? radius1 : radius2;
        m.Position(centre) = D3DXVECTOR3(0, 0, z);
        m.Normal(centre) = D3DXVECTOR3(0, 0, cap == 0 ? -1.0f : 1.0f);
        for (UINT slice = 0; slice < slices; ++slice) {
            m.Position(centre + 1 + slice) =
                D3DXVECTOR3(radius * std::cos(angle(slice)), radius * std::sin(angle(slice)), z);
            m.Normal(centre + 1 + slice) = m.Normal(centre);
            const DWORD here = centre + 1 + slice;
            const DWORD next = centre + 1 + (slice + 1) % slices;
            m.SetIndex(index++, centre);
            // The caps face opposite ways, so the order of the two rim vertices is swapped to keep
            // both clockwise from outside.
            m.SetIndex(index++, cap == 0 ? next : here);
            m.SetIndex(index++, cap == 0 ? here : next);
        }
    }
    Close(*mesh);
    // No adjacency is worked out; the pointer is cleared so that the caller doesn't read an unset
    // one.
    if (adjacency != nullptr) {
        *adjacency = nullptr;
    }
    return D3D_OK;
}

// Smooths by vertex index: faces sharing a vertex blend their normals, while separate vertices at
// the same position stay independent. The adjacency argument is ignored.
HRESULT D3DXComputeNormals(ID3DXMesh* mesh, const DWORD*) {
    if (mesh == nullptr || (mesh->GetFVF() & D3DFVF_NORMAL) == 0 ||
        (mesh->GetFVF() & D3DFVF_POSITION_MASK) != D3DFVF_XYZ) {
        return D3DERR_INVALIDCALL;
    }
    mvmeshaccess m;
    if (!Open(mesh, m)) {
        return D3DERR_INVALIDCALL;
    }
    const DWORD vertices = mesh->GetNumVertices();
    // The loop below adds to what is stored, so old normals must be cleared first.
    for (DWORD vertex = 0; vertex < vertices; ++vertex) {
        m.Normal(vertex) = D3DXVECTOR3(0, 0, 0);
    }
    for (DWORD face = 0; face < mesh->GetNumFaces(); ++face) {
        const DWORD corner[3] = {m.Index(face * 3), m.Index(face * 3 + 1), m.Index(face * 3 + 2)};
        if (corner[0] >= vertices || corner[1] >= vertices || corner[2] >= vertices) {
            continue;
        }
        const D3DXVECTOR3 edge1 = m.Position(corner[1]) - m.Position(corner[0]);
        const D3DXVECTOR3 edge2 = m.Position(corner[2]) - m.Position(corner[0]);
        D3DXVECTOR3 normal;
        // The cross product is left unnormalised. Its length is twice the triangle's area, so
        // larger faces weigh more in the sum and degenerate ones add nothing.
        D3DXVec3Cross(&normal, &edge1, &edge2);
        for (DWORD vertex : corner) {
            m.Normal(vertex) += normal;
        }
    }
    for (DWORD vertex = 0; vertex < vertices; ++vertex) {
        // A vertex that no face uses still has a zero sum here and keeps a zero normal.
        D3DXVec3Normalize(&m.Normal(vertex), &m.Normal(vertex));
    }
    Close(mesh);
    return D3D_OK;
}

// Tests every face against a ray given in the mesh's own space, as positions are read without any
// transform. A miss is still a success: hit is FALSE, the count is 0 and the nearest-hit outputs
// are left untouched.
HRESULT D3DXIntersect(ID3DXMesh* mesh, const D3DXVECTOR3* rayPosition, const D3DXVECTOR3* rayDirection,
                      BOOL* hit, DWORD* faceIndex, float* u, float* v, float* distance, ID3DXBuffer** allHits,
                      DWORD* hitCount) {
    if (mesh == nullptr || rayPosition == nullptr || rayDirection == nullptr || hit == nullptr ||
        (mesh->GetFVF() & D3DFVF_POSITION_MASK) != D3DFVF_XYZ) {
        return D3DERR_INVALIDCALL;
    }
    mvmeshaccess m;
    if (!Open(mesh, m)) {
        return D3DERR_INVALIDCALL;
    }
    std::vector<D3DXINTERSECTINFO> hits;
    D3DXINTERSECTINFO nearest;
    nearest.Dist = std::numeric_limits<float>::infinity();
    const DWORD vertices = mesh->GetNumVertices();
    for (DWORD face = 0; face < mesh->GetNumFaces(); ++face) {
        const DWORD a = m.Index(face * 3);
        const DWORD b = m.Index(face * 3 + 1);
        const DWORD c = m.Index(face * 3 + 2);
        D3DXINTERSECTINFO info;
        info.FaceIndex = face;
        // The range test must come first, because the positions are read from the locked buffer by
        // these indices.
        if (a < vertices && b < vertices && c < vertices &&
            D3DXIntersectTri(&m.Position(a), &m.Position(b), &m.Position(c), rayPosition, rayDirection,
                             &info.U, &info.V, &info.Dist)) {
            hits.push_back(info);
            // Starting from infinity lets the first finite distance win. The strict comparison
            // keeps the lower face number on a tie.
            if (info.Dist < nearest.Dist) {
                nearest = info;
            }
        }
    }
    Close(mesh);
    *hit = hits.empty() ? FALSE : TRUE;
    if (!hits.empty()) {
        if (faceIndex != nullptr) {
            *faceIndex = nearest.FaceIndex;
        }
        if (u != nullptr) {
            *u = nearest.U;
        }
        if (v != nullptr) {
            *v = nearest.V;
        }
        if (distance != nullptr) {
            *distance = nearest.Dist;
        }
    }
    if (hitCount != nullptr) {
        *hitCount = static_cast<DWORD>(hits.size());
    }
    if (allHits != nullptr) {
        *allHits = nullptr;
        // The caller owns this buffer. Its records are in face order, not sorted by distance, and
        // with no hits the pointer stays null.
        if (!hits.empty()) {
            *allHits = new ID3DXBuffer(hits.size() * sizeof(D3DXINTERSECTINFO));
            std::memcpy((*allHits)->GetBufferPointer(), hits.data(), hits.size() * sizeof(D3DXINTERSECTINFO));
        }
    }
    return D3D_OK;
}
