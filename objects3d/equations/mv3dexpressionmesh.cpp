// The device side of a 3D branch: its managed vertex and index buffers,
// the mesh builder that turns the valid cells of a sampled grid into
// double-sided triangles, drawing in chunks the device can take, and
// picking along a ray.
//
// Every vertex k of a build has index k modulo M in the index buffer, M the
// device's largest primitive count lowered to its largest vertex index. A
// chunk draws with its base vertex at its first vertex and indices from 0,
// so a chunk holds at most M vertices: its indices then stand for
// themselves.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

#include "objects3d/equations/SurfaceMeshGrid.h"
#include "objects3d/equations/mv3dequation.h"
#include "objects3d/equations/mv3dexpression.h"
#include "objects3d/equations/mv3dmeshvertex.h"
#include "objects3d/equations/mv3dsampling.h"

namespace {

using meshvertex = mv3dmeshvertex;
static_assert(sizeof(meshvertex) == mv3dexpression::VertexSize);

// The front face of a cell takes corners V0, V3, V1 and V3, V2, V1 with the
// vertex normals; the back face V1, V3, V0 and V1, V2, V3 with the normals
// negated.
constexpr int FrontCorners[6] = {0, 3, 1, 3, 2, 1};
constexpr int BackCorners[6] = {1, 3, 0, 1, 2, 3};

// The distance along the ray to the triangle, when the ray meets it.
bool RayMeetsTriangle(const D3DXVECTOR3* origin, const D3DXVECTOR3* direction, const D3DXVECTOR3& v0,
                      const D3DXVECTOR3& v1, const D3DXVECTOR3& v2, double* distance) {
    float u = 0.0f;
    float v = 0.0f;
    float along = 0.0f;
    if (D3DXIntersectTri(&v0, &v1, &v2, origin, direction, &u, &v, &along) == FALSE) {
        return false;
    }
    *distance = along;
    return true;
}

// Index k holds k modulo the modulus, counted up without dividing.
template <class Index> void FillIndices(Index* indices, uint32_t count, DWORD modulus) {
    if (count <= modulus) {
        std::iota(indices, indices + count, Index{0});
        return;
    }
    DWORD next = 0;
    for (uint32_t k = 0; k < count; ++k) {
        indices[k] = static_cast<Index>(next);
        next = next + 1 == modulus ? 0 : next + 1;
    }
}

// The two planes that keep the box along one axis (-1 <= value <= 1), on
// devices with fewer planes than the box's six.
constexpr DWORD BothCutPlanes = 0x3;
constexpr DWORD FewestCutPlanes = 2;
constexpr DWORD BoxPlanes = 6;

bool IsInsideBox(const meshvertex& vertex) {
    return std::fabs(vertex.x) <= 1.0f && std::fabs(vertex.y) <= 1.0f && std::fabs(vertex.z) <= 1.0f;
}

} // namespace

// Overridden operations

HRESULT mv3dexpression::RestoreDeviceObjects(IDirect3DDevice9* device, int flags) {
    if (vertexBuffer == nullptr && indexBuffer == nullptr && device != nullptr) {
        BuildMesh(device);
    }
    const HRESULT result = CreateClipTexture(device);
    return result != 0 ? result : mv3daxisobject::RestoreDeviceObjects(device, flags);
}

HRESULT mv3dexpression::InvalidateDeviceObjects(IDirect3DDevice9* device, int flags) {
    ReleaseBuffers();
    const HRESULT result = ReleaseClipTexture();
    return result != 0 ? result : mv3daxisobject::InvalidateDeviceObjects(device, flags);
}

HRESULT mv3dexpression::Render(IDirect3DDevice9* device, int flags) {
    const int clipping = BeginBoxClipping(device);
    if (clipping < 0) {
        return clipping;
    }
    HRESULT result = 0;
    if (clipping == 0) {
        device->SetFVF(VertexFormat);
        SetAmbientColour(device, selected_ != 0 ? drawOptions_.fifthColour : drawOptions_.fillColour1);
        BeginTranslucentDrawing(device);
        result = DrawBuffers(device);
        EndBoxClipping(device);
        device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    }
    return result < 0 ? result : mv3daxisobject::Render(device, flags);
}

double mv3dexpression::PickDistance(const D3DXVECTOR3* origin, const D3DXVECTOR3* direction) {
    return PickTriangles(origin, direction, true);
}

// New operations

HRESULT mv3dexpression::BuildMeshFromGrid(IDirect3DDevice9* device, const SurfaceMeshGrid& grid,
                                          bool border) {
    if (grid3d_ == nullptr || device == nullptr) {
        return 0;
    }
    ReleaseBuffers();
    const int32_t shift = border ? 1 : 0;
    const int32_t rows = grid.GetRows() - 2 * shift;
    const int32_t columns = grid.GetColumns() - 2 * shift;
    if (!grid.IsAllocated() || rows < 2 || columns < 2) {
        return 0;
    }
    const auto cells = static_cast<UINT>(rows - 1) * static_cast<UINT>(columns - 1);
    D3DCAPS9 caps;
    HRESULT result = device->GetDeviceCaps(&caps);
    if (FAILED(result)) {
        return result;
    }
    const DWORD usage = BufferUsage(caps);
    const UINT indexSize = caps.MaxVertexIndex > 0xFFFF ? 4 : 2;
    const DWORD modulus = IndexModulus(caps);
    result = device->CreateVertexBuffer(cells * VerticesPerCell * VertexSize, usage, VertexFormat,
                                        D3DPOOL_MANAGED, &vertexBuffer, nullptr);
    if (SUCCEEDED(result)) {
        result = device->CreateIndexBuffer(cells * VerticesPerCell * indexSize, usage,
                                           indexSize == 4 ? D3DFMT_INDEX32 : D3DFMT_INDEX16, D3DPOOL_MANAGED,
                                           &indexBuffer, nullptr);
    }
    void* vertexData = nullptr;
    void* indexData = nullptr;
    if (SUCCEEDED(result)) {
        result = vertexBuffer->Lock(0, 0, &vertexData, 0);
    }
    if (SUCCEEDED(result)) {
        result = indexBuffer->Lock(0, 0, &indexData, 0);
        if (FAILED(result)) {
            vertexBuffer->Unlock();
        }
    }
    // A buffer that could not be made or filled is not drawn.
    if (FAILED(result)) {
        ReleaseBuffers();
        return result;
    }
    const D3DCOLOR colour = GetVertexColour();
    auto* out = static_cast<meshvertex*>(vertexData);
    uint32_t written = 0;
    for (int32_t r = 0; r < rows - 1; ++r) {
        for (int32_t c = 0; c < columns - 1; ++c) {
            const SurfaceMeshGrid::Cell& cell = grid.CellAt(r + shift, c + shift);
            if (cell.valid != 1) {
                continue;
            }
            const SurfaceMeshGrid::Vertex* corners[4];
            for (int k = 0; k < 4; ++k) {
                corners[k] = &grid.VertexAt(cell.corners[k][0], cell.corners[k][1]);
            }
            for (int side = 0; side < 2; ++side) {
                const int* order = side == 0 ? FrontCorners : BackCorners;
                const float sign = side == 0 ? 1.0f : -1.0f;
                for (int k = 0; k < 6; ++k) {
                    const SurfaceMeshGrid::Vertex& v = *corners[order[k]];
                    *out++ = meshvertex{static_cast<float>(v.x),
                                        static_cast<float>(v.y),
                                        static_cast<float>(v.z),
                                        sign * v.nx,
                                        sign * v.ny,
                                        sign * v.nz,
                                        colour};
                }
            }
            written += VerticesPerCell;
        }
    }
    FillModuloIndices(indexData, indexSize, written, modulus);
    vertexCount = static_cast<int32_t>(written);
    vertexBuffer->Unlock();
    return indexBuffer->Unlock();
}

HRESULT mv3dexpression::BuildParameterSurface(IDirect3DDevice9* device, const parameterrange& rows,
                                              const parameterrange& columns,
                                              const std::function<int(double, double, double[3])>& point) {
    ReleaseBuffers();
    vertexCount = 0;
    if (grid3d_ == nullptr) {
        return 0;
    }
    const double rowLength = rows.finish - rows.start + 2.0 * rows.step;
    const double columnLength = columns.finish - columns.start + 2.0 * columns.step;
    const mv3dsampling::surfacecounts counts = mv3dsampling::SurfaceCounts(
        rows.finish - rows.start, rows.step, columns.finish - columns.start, columns.step);
    if (counts.rows < 2 || counts.columns < 2) {
        return 0;
    }
    SurfaceMeshGrid grid(counts.rows, counts.columns);
    if (!grid.IsAllocated()) {
        return 0;
    }
    for (int32_t i = 0; i < counts.rows; ++i) {
        const double u = i * rowLength / (counts.rows - 1) + rows.start - rows.step;
        for (int32_t j = 0; j < counts.columns; ++j) {
            const double v = j * columnLength / (counts.columns - 1) + columns.start - columns.step;
            double xyz[3] = {0, 0, 0};
            if (point(u, v, xyz) != 0 || !std::isfinite(xyz[0]) || !std::isfinite(xyz[1]) ||
                !std::isfinite(xyz[2])) {
                grid.SetVertex(i, j, 0.0, 0.0, 0.0, 0);
                continue;
            }
            double scene[3];
            for (int axis = 0; axis < 3; ++axis) {
                scene[axis] = std::clamp(ToScene(*grid3d_, axis, xyz[axis]), -SceneReach, SceneReach);
            }
            grid.SetVertex(i, j, scene[0], scene[1], scene[2], 1);
        }
    }
    grid.BuildCells();
    grid.ComputeCellData(false);
    const HRESULT result = BuildMeshFromGrid(device, grid, true);
    grid.Free();
    return result;
}

void mv3dexpression::ReleaseBuffers() {
    if (vertexBuffer != nullptr) {
        vertexBuffer->Release();
        vertexBuffer = nullptr;
    }
    if (indexBuffer != nullptr) {
        indexBuffer->Release();
        indexBuffer = nullptr;
    }
}

D3DCOLOR mv3dexpression::GetVertexColour() const {
    const bool selected = IsSelectedWithEquation();
    TColor colour;
    if ((flags_ & FLAG_FILLED) != 0) {
        colour = selected ? drawOptions_.fifthColour : drawOptions_.fillColour1;
    } else {
        colour = selected ? drawOptions_.selectedColour : drawOptions_.lineColour;
    }
    return WithTransparency(colour);
}

bool mv3dexpression::IsSelectedWithEquation() const {
    return selected_ != 0 || (owner != nullptr && owner->IsSelected() != 0);
}

DWORD mv3dexpression::IndexModulus(const D3DCAPS9& caps) {
    DWORD modulus = caps.MaxPrimitiveCount;
    if (caps.MaxVertexIndex != 0 && caps.MaxVertexIndex < modulus) {
        modulus = caps.MaxVertexIndex;
    }
    return std::max<DWORD>(modulus, 1);
}

void mv3dexpression::FillModuloIndices(void* indices, UINT indexSize, uint32_t count, DWORD modulus) {
    if (indexSize == 4) {
        FillIndices(static_cast<uint32_t*>(indices), count, modulus);
    } else {
        FillIndices(static_cast<uint16_t*>(indices), count, modulus);
    }
}

DWORD mv3dexpression::BufferUsage(const D3DCAPS9& caps) {
    DWORD usage = D3DUSAGE_WRITEONLY;
    if (caps.MaxUserClipPlanes < BoxPlanes && caps.MaxSimultaneousTextures < 2) {
        usage |= D3DUSAGE_SOFTWAREPROCESSING;
    }
    return usage;
}

// Helpers

double mv3dexpression::PickTriangles(const D3DXVECTOR3* origin, const D3DXVECTOR3* direction,
                                     bool insideBoxOnly) {
    double best = -1.0;
    void* data = nullptr;
    if (vertexBuffer == nullptr || FAILED(vertexBuffer->Lock(0, 0, &data, D3DLOCK_READONLY))) {
        return best;
    }
    const auto* vertices = static_cast<const meshvertex*>(data);
    const int32_t triangles = vertexCount / 3;
    bool found = false;
    for (int32_t t = 0; t < triangles; ++t) {
        const meshvertex* corner = vertices + 3 * static_cast<size_t>(t);
        if (insideBoxOnly &&
            (!IsInsideBox(corner[0]) || !IsInsideBox(corner[1]) || !IsInsideBox(corner[2]))) {
            continue;
        }
        const D3DXVECTOR3 v0(corner[0].x, corner[0].y, corner[0].z);
        const D3DXVECTOR3 v1(corner[1].x, corner[1].y, corner[1].z);
        const D3DXVECTOR3 v2(corner[2].x, corner[2].y, corner[2].z);
        double distance = 0.0;
        if (RayMeetsTriangle(origin, direction, v0, v1, v2, &distance) && (!found || distance <= best)) {
            best = distance;
            found = true;
        }
    }
    vertexBuffer->Unlock();
    return best;
}

HRESULT mv3dexpression::RenderCutAlong(IDirect3DDevice9* device, int axis) {
    D3DCAPS9 caps;
    const bool twoPlanes = SUCCEEDED(device->GetDeviceCaps(&caps)) &&
                           caps.MaxUserClipPlanes >= FewestCutPlanes && caps.MaxUserClipPlanes < BoxPlanes;
    if (twoPlanes) {
        float low[3] = {0, 0, 0};
        float high[3] = {0, 0, 0};
        low[axis] = 1.0f;
        high[axis] = -1.0f;
        SetBoxClipPlane(device, 0, D3DXPLANE(high[0], high[1], high[2], 1.0f));
        SetBoxClipPlane(device, 1, D3DXPLANE(low[0], low[1], low[2], 1.0f));
        device->SetRenderState(D3DRS_CLIPPLANEENABLE, BothCutPlanes);
    }
    const HRESULT result = mv3dexpression::Render(device, 0);
    if (twoPlanes) {
        device->SetRenderState(D3DRS_CLIPPLANEENABLE, 0);
    }
    return result;
}

// Triangles in chunks of at most M vertices (and the largest primitive
// count), each with its base vertex at its first vertex; without an index
// buffer, plain chunks of the vertex buffer.
HRESULT mv3dexpression::DrawBuffers(IDirect3DDevice9* device) {
    if (vertexBuffer == nullptr) {
        return 0;
    }
    device->SetStreamSource(0, vertexBuffer, 0, VertexSize);
    const UINT triangles = static_cast<UINT>(vertexCount / 3);
    D3DCAPS9 caps;
    if (triangles == 0 || FAILED(device->GetDeviceCaps(&caps))) {
        return 0;
    }
    const bool indexed = indexBuffer != nullptr && caps.MaxVertexIndex > 0 && IndexModulus(caps) >= 3;
    const UINT chunk = std::max<UINT>(indexed ? IndexModulus(caps) / 3 : caps.MaxPrimitiveCount, 1);
    if (indexed) {
        device->SetIndices(indexBuffer);
    }
    HRESULT result = 0;
    for (UINT drawn = 0; drawn < triangles && result >= 0;) {
        const UINT count = std::min({chunk, triangles - drawn, static_cast<UINT>(caps.MaxPrimitiveCount)});
        if (indexed) {
            result = device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, static_cast<INT>(3 * drawn), 0,
                                                  3 * count, 0, count);
        } else {
            result = device->DrawPrimitive(D3DPT_TRIANGLELIST, 3 * drawn, count);
        }
        drawn += count;
    }
    return result;
}
