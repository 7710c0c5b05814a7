/*
 * Moves triangle data between callers and Direct3D vertex buffers, finds the nearest triangle
 * under a ray, and shapes cylinders to lie along segments. CreateTube3d chains the geometry:
 * PlaceAlongSegment gets its turn from TurnZOnto, and PlaceMesh then writes the placement into the
 * vertices themselves, so no world matrix has to be kept. The rest serves the object graph:
 * FollowChange passes a change on to dependants, and KeepsReadParent decides, at once or when the
 * parent's record ends, whether a link read from a stream is mutual.
 */
#include "objects3d/lines/mv3dvertexbuffer.h"

#include <cmath>
#include <cstring>

HRESULT CreateVertexBuffer3d(IDirect3DDevice9* device, const mv3dvertex* vertices, UINT count,
                             IDirect3DVertexBuffer9** buffer) {
    *buffer = nullptr;
    // The same byte count sizes the buffer and the copy below; the marker cube, for example, takes
    // 36 * 28 = 1008 bytes.
    const UINT size = count * static_cast<UINT>(sizeof(mv3dvertex));
    IDirect3DVertexBuffer9* created = nullptr;
    HRESULT result = device->CreateVertexBuffer(size, D3DUSAGE_WRITEONLY, Vertex3dFormat, D3DPOOL_MANAGED,
                                                &created, nullptr);
    if (result < 0) {
        return result;
    }
    void* data = nullptr;
    result = created->Lock(0, 0, &data, 0);
    // Nobody else holds the new buffer yet, so it is released here; *buffer is set only once the
    // data is in.
    if (result < 0) {
        created->Release();
        return result;
    }
    std::memcpy(data, vertices, size);
    created->Unlock();
    *buffer = created;
    return D3D_OK;
}

// Corners A to H, each coordinate centre minus or plus half (x, y, z), and
// the faces' triangles over them with their normals.
void FillMarkerCube(mv3dvertex* vertices, const D3DXVECTOR3& centre, float half, D3DCOLOR colour) {
    // Signs rather than positions: with half 0.5 about the origin, corner C (1, 1, -1) becomes
    // (0.5, 0.5, -0.5).
    static constexpr float Corners[8][3] = {{-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {1, -1, -1},
                                            {-1, -1, 1},  {-1, 1, 1},  {1, 1, 1},  {1, -1, 1}};
    enum { A, B, C, D, E, F, G, H };
    // For the first face B - A is (0, 2, 0) and C - A is (2, 2, 0); their cross product (0, 0, -4)
    // points along the stored normal. Reordering corners breaks this agreement.
    static constexpr struct {
        int corners[6];
        float normal[3];
    } Faces[6] = {
        {{A, B, C, A, C, D}, {0, 0, -1}}, {{H, G, F, H, F, E}, {0, 0, 1}},  {{B, F, G, B, G, C}, {0, 1, 0}},
        {{E, A, D, E, D, H}, {0, -1, 0}}, {{E, F, B, E, B, A}, {-1, 0, 0}}, {{D, C, G, D, G, H}, {1, 0, 0}},
    };
    int written = 0;
    // Six faces of six corners fill 36 vertices; the caller's array must have room for them, as no
    // bound is passed.
    for (const auto& face : Faces) {
        for (int corner : face.corners) {
            const float* sign = Corners[corner];
            vertices[written++] = {centre.x + sign[0] * half,
                                   centre.y + sign[1] * half,
                                   centre.z + sign[2] * half,
                                   face.normal[0],
                                   face.normal[1],
                                   face.normal[2],
                                   colour};
        }
    }
}

std::vector<mv3dvertex> ReadVertexBuffer3d(IDirect3DVertexBuffer9* buffer, UINT count) {
    void* data = nullptr;
    if (buffer == nullptr || buffer->Lock(0, 0, &data, D3DLOCK_READONLY) < 0) {
        return {};
    }
    // The locked pointer is valid only until Unlock, so the vertices are copied out first. The
    // count must not exceed what the buffer holds.
    const auto* first = static_cast<const mv3dvertex*>(data);
    std::vector<mv3dvertex> vertices(first, first + count);
    buffer->Unlock();
    return vertices;
}

double PickBufferTriangles(IDirect3DVertexBuffer9* buffer, UINT vertices, const D3DXVECTOR3* origin,
                           const D3DXVECTOR3* direction, UINT* triangle) {
    void* data = nullptr;
    if (buffer == nullptr || buffer->Lock(0, 0, &data, D3DLOCK_READONLY) < 0) {
        return -1.0;
    }
    const auto* vertex = static_cast<const mv3dvertex*>(data);
    double nearest = -1.0;
    // Adding to the index, rather than subtracting from the unsigned count, keeps counts below 3
    // from wrapping. With 8 vertices the triangles at 0 and 3 are tested and the last two vertices
    // ignored.
    for (UINT index = 0; index + 3 <= vertices; index += 3) {
        D3DXVECTOR3 corners[3];
        for (UINT corner = 0; corner < 3; ++corner) {
            corners[corner] =
                D3DXVECTOR3(vertex[index + corner].x, vertex[index + corner].y, vertex[index + corner].z);
        }
        double distance = 0;
        // Until a hit is found nearest is negative, so the first hit is taken at any distance.
        // *triangle is not written without a hit; callers must look at the returned distance
        // first.
        if (mv3daxisobject::IntersectRayTriangle(origin, direction, &corners[0], &corners[1], &corners[2],
                                                 &distance) &&
            (nearest < 0 || distance <= nearest)) {
            nearest = distance;
            if (triangle != nullptr) {
                *triangle = index / 3;
            }
        }
    }
    buffer->Unlock();
    return nearest;
}

void TurnZOnto(D3DXMATRIX* out, const D3DXVECTOR3& direction) {
    // This is direction x z, hence the negative angle below. The direction must have unit length,
    // because its z is used as the cosine of the turn.
    const D3DXVECTOR3 axis(direction.y, -direction.x, 0);
    if (D3DXVec3LengthSq(&axis) > 1e-12f) {
        // The clamp keeps a z that rounding has pushed slightly past 1 from making acos return
        // NaN.
        D3DXMatrixRotationAxis(out, &axis, -std::acos(std::fmax(-1.0f, std::fmin(1.0f, direction.z))));
    } else if (direction.z < 0) {
        D3DXMatrixRotationX(out, 3.141592654f);
    } else {
        D3DXMatrixIdentity(out);
    }
}

bool PlaceAlongSegment(D3DXMATRIX* out, const D3DXVECTOR3& start, const D3DXVECTOR3& end, float* length) {
    D3DXVECTOR3 along = end - start;
    *length = D3DXVec3Length(&along);
    // Written as a negated comparison so that a NaN length is refused along with zero. *length has
    // been set by then even though out has not.
    if (!(*length > 0)) {
        return false;
    }
    D3DXVec3Normalize(&along, &along);
    D3DXMATRIX turn, translation;
    TurnZOnto(&turn, along);
    const D3DXVECTOR3 middle = (start + end) * 0.5f;
    D3DXMatrixTranslation(&translation, middle.x, middle.y, middle.z);
    // With row vectors the left matrix acts first: turn about the origin, then move. From (0, 0,
    // 0) to (0, 0, 4) a mesh spanning z -2 to 2 is moved by 2 and spans 0 to 4.
    D3DXMatrixMultiply(out, &turn, &translation);
    return true;
}

HRESULT CreateTube3d(IDirect3DDevice9* device, float radius, const D3DXVECTOR3& start, const D3DXVECTOR3& end,
                     float extra, UINT slices, ID3DXMesh** mesh) {
    *mesh = nullptr;
    D3DXMATRIX placement;
    float length = 0;
    // Success here comes with a null mesh, so callers must test the pointer as well as the result.
    if (!PlaceAlongSegment(&placement, start, end, &length)) {
        return D3D_OK;
    }
    ID3DXMesh* made = nullptr;
    // D3DX centres the cylinder on the origin along z, so extra is shared by both ends: length 4
    // with extra 1 reaches 0.5 past each.
    HRESULT result = D3DXCreateCylinder(device, radius, radius, length + extra, slices, 1, &made, nullptr);
    if (result < 0) {
        return result;
    }
    result = PlaceMesh(made, placement);
    if (result < 0) {
        made->Release();
        return result;
    }
    *mesh = made;
    return D3D_OK;
}

HRESULT PlaceMesh(ID3DXMesh* mesh, const D3DXMATRIX& placement) {
    void* data = nullptr;
    HRESULT result = mesh->LockVertexBuffer(0, &data);
    if (result < 0) {
        return result;
    }
    const DWORD stride = mesh->GetNumBytesPerVertex();
    for (DWORD index = 0; index < mesh->GetNumVertices(); ++index) {
        // The position must be the first element of the vertex; the stride comes from the mesh, so
        // what follows it may vary.
        auto* position = reinterpret_cast<D3DXVECTOR3*>(static_cast<uint8_t*>(data) + index * stride);
        const D3DXVECTOR3 original = *position;
        D3DXVec3TransformCoord(position, &original, &placement);
    }
    mesh->UnlockVertexBuffer();
    // A failure here leaves the positions already moved, which is why CreateTube3d discards the
    // mesh.
    return D3DXComputeNormals(mesh, nullptr);
}

void FollowChange(mv3daxisobject& object, IDirect3DDevice9* device, bool rebuildDependants) {
    // The object goes first because its dependants compute from its new values; device objects are
    // dropped and restored only after all values have settled.
    object.Recalculate();
    object.RecalculateDependents3d(rebuildDependants ? device : nullptr,
                                   rebuildDependants ? mv3daxisobject::DEVICE_FORWARD : 0);
    object.InvalidateDeviceObjects(device, mv3daxisobject::DEVICE_FORWARD);
    object.RestoreDeviceObjects(device, mv3daxisobject::DEVICE_FORWARD);
}

namespace {

bool HoldsDependant(const mv3daxisobject& parent, const mv3daxisobject& object) {
    return parent.GetChildren().GetInstance()->IndexOf(&object, 0) >= 0;
}

// Once the parent's record ended: true when the object no longer names the
// parent or the parent names it back; otherwise the object lets it go.
bool KeepsParentAfterItsRecord(mv3daxisobject& object, const mv3daxisobject& parent) {
    bool named = false;
    for (int index = object.GetParentCount() - 1; index >= 0; --index) {
        if (object.GetParent(index) == &parent) {
            named = true;
            break;
        }
    }
    if (!named || HoldsDependant(parent, object)) {
        return true;
    }
    // Going down from the last index keeps a removal from shifting slots still to be visited, and
    // the loop runs on because one parent may fill several slots.
    for (int index = object.GetParentCount() - 1; index >= 0; --index) {
        if (object.GetParent(index) == &parent) {
            object.RemoveParent(const_cast<mv3daxisobject*>(&parent), index);
        }
    }
    return false;
}

} // namespace

bool KeepsReadParent(ipstream& is, mv3daxisobject& object, const mv3daxisobject* parent) {
    if (parent == nullptr) {
        return true;
    }
    // The parent's list of dependants may still be incomplete, so asking now could refuse a
    // genuine link. The true returned is provisional, and both objects must live until the
    // deferred check runs.
    if (is.isBeingRead(parent)) {
        is.checkWhenRead(parent, [&object, parent] { return KeepsParentAfterItsRecord(object, *parent); });
        return true;
    }
    // This path only answers; unlike the deferred one it removes nothing, so the caller has to act
    // on false.
    return HoldsDependant(*parent, object);
}
