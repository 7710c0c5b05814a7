// The device side of a 3D branch: its managed vertex and index buffers,
// the mesh builder that turns the valid cells of a sampled grid into
// double-sided triangles, drawing in chunks the device can take, and
// picking along a ray.
//
// A grid's mesh is cut into chunks, rectangles of cells each with a block
// of vertices of its own: the front and back copies of its grid vertices,
// row after row, which its cells' indices share, counted from the block's
// first vertex. A block holds no more vertices than the device indexes and
// a chunk no more triangles than it draws at once; on this rasteriser one
// chunk holds any grid a surface samples.
//
// Meshes whose triangles have corners of their own (tubes, implicit
// surfaces) give vertex k index k modulo M in the index buffer, M the
// device's largest primitive count lowered to its largest vertex index and
// rounded down to whole triangles. A chunk draws with its base vertex at
// its first vertex and indices from 0, so a chunk holds at most M
// vertices: its indices then stand for themselves.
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
// A chunk's block holds a front and a back copy of each of its vertices.
constexpr int64_t Sides = 2;

// The cells of one chunk: rows and columns of the grid's cells (before the
// border's shift), and how many of them are valid.
struct cellblock {
    int32_t row;
    int32_t column;
    int32_t rows;
    int32_t columns;
    UINT validCells;

    // The vertices of its block.
    UINT Vertices() const { return static_cast<UINT>(Sides * (int64_t{rows} + 1) * (int64_t{columns} + 1)); }
};

// The most cell rows and columns a chunk takes: its block no larger than
// the device indexes, its triangles no more than a draw takes, the columns
// first (a chunk across all of them draws the cells in the grid's order).
// Zero columns when the device cannot index even one cell.
struct chunksize {
    int32_t rows = 0;
    int32_t columns = 0;
};
chunksize ChunkSizeFor(const D3DCAPS9& caps, int32_t cellRows, int32_t cellColumns) {
    if (caps.MaxVertexIndex == 0) {
        return {};
    }
    const int64_t vertexLimit = int64_t{caps.MaxVertexIndex} + 1;
    const int64_t triangleLimit = caps.MaxPrimitiveCount;
    const int64_t perCell = mv3dexpression::TrianglesPerCell;
    // A row of cells takes two rows of vertices.
    const int64_t columns =
        std::min({int64_t{cellColumns}, triangleLimit / perCell, vertexLimit / (2 * Sides) - 1});
    if (columns < 1) {
        return {};
    }
    const int64_t rows = std::min(
        {int64_t{cellRows}, triangleLimit / (perCell * columns), vertexLimit / (Sides * (columns + 1)) - 1});
    return {static_cast<int32_t>(rows), static_cast<int32_t>(columns)};
}

// The chunks of a grid of cells, with their valid cells counted; chunks
// without one are left out.
void PlanChunks(const SurfaceMeshGrid& grid, int32_t shift, int32_t cellRows, int32_t cellColumns,
                const chunksize& size, std::vector<cellblock>& blocks) {
    blocks.clear();
    for (int32_t row = 0; row < cellRows; row += size.rows) {
        for (int32_t column = 0; column < cellColumns; column += size.columns) {
            cellblock block{row, column, std::min(size.rows, cellRows - row),
                            std::min(size.columns, cellColumns - column), 0};
            for (int32_t r = 0; r < block.rows; ++r) {
                for (int32_t c = 0; c < block.columns; ++c) {
                    block.validCells += grid.CellAt(row + r + shift, column + c + shift).valid == 1 ? 1 : 0;
                }
            }
            if (block.validCells > 0) {
                blocks.push_back(block);
            }
        }
    }
}

// The grid every mesh build of the thread samples into, and whether a
// build holds it.
struct sharedgrid {
    SurfaceMeshGrid grid{0, 0};
    bool inUse = false;
};
sharedgrid& SharedGrid() {
    static thread_local sharedgrid shared;
    return shared;
}

meshvertex MeshVertexOf(const SurfaceMeshGrid::Vertex& v, float sign, D3DCOLOR colour) {
    return meshvertex{static_cast<float>(v.x),
                      static_cast<float>(v.y),
                      static_cast<float>(v.z),
                      sign * v.nx,
                      sign * v.ny,
                      sign * v.nz,
                      colour};
}

// A block's vertices: for each of its grid rows, the front copies of the
// row's vertices, then the back copies.
meshvertex* WriteBlock(meshvertex* out, const SurfaceMeshGrid& grid, int32_t shift, const cellblock& block,
                       D3DCOLOR colour) {
    for (int32_t i = 0; i <= block.rows; ++i) {
        const int32_t row = block.row + i + shift;
        for (float sign : {1.0f, -1.0f}) {
            for (int32_t j = 0; j <= block.columns; ++j) {
                *out++ = MeshVertexOf(grid.VertexAt(row, block.column + j + shift), sign, colour);
            }
        }
    }
    return out;
}

// The indices of a block's valid cells, in the grid's order, front face
// then back face, from the block's first vertex.
template <class Index>
Index* WriteBlockIndices(Index* out, const SurfaceMeshGrid& grid, int32_t shift, const cellblock& block) {
    const int32_t width = block.columns + 1;
    const int32_t firstRow = block.row + shift;
    const int32_t firstColumn = block.column + shift;
    for (int32_t r = 0; r < block.rows; ++r) {
        for (int32_t c = 0; c < block.columns; ++c) {
            if (grid.CellAt(firstRow + r, firstColumn + c).valid != 1) {
                continue;
            }
            Index front[4];
            for (int k = 0; k < 4; ++k) {
                const int32_t row = r + SurfaceMeshGrid::CornerOffsets[k][0];
                const int32_t column = c + SurfaceMeshGrid::CornerOffsets[k][1];
                front[k] = static_cast<Index>(Sides * width * row + column);
            }
            for (int k = 0; k < 6; ++k) {
                *out++ = front[FrontCorners[k]];
            }
            for (int k = 0; k < 6; ++k) {
                *out++ = static_cast<Index>(front[BackCorners[k]] + width);
            }
        }
    }
    return out;
}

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

// A modulus of indices rounded down to whole triangles.
DWORD WholeTriangles(DWORD modulus) {
    return modulus >= 3 ? modulus - modulus % 3 : modulus;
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
    D3DCAPS9 caps;
    HRESULT result = device->GetDeviceCaps(&caps);
    if (FAILED(result)) {
        return result;
    }
    const chunksize size = ChunkSizeFor(caps, rows - 1, columns - 1);
    if (size.columns == 0) {
        const auto cells = static_cast<UINT>(rows - 1) * static_cast<UINT>(columns - 1);
        return BuildUnsharedFromGrid(device, grid, shift, cells, caps);
    }
    static thread_local std::vector<cellblock> blocks;
    PlanChunks(grid, shift, rows - 1, columns - 1, size, blocks);
    UINT vertices = 0;
    UINT indices = 0;
    for (const cellblock& block : blocks) {
        chunks_.push_back({vertices, block.Vertices(), indices, block.validCells * TrianglesPerCell});
        vertices += block.Vertices();
        indices += block.validCells * CornersPerCell;
    }
    // Direct3D makes no empty buffer: a grid without valid cells gets room
    // for one vertex and one index, and no chunk.
    const DWORD usage = BufferUsage(caps);
    const UINT indexSize = caps.MaxVertexIndex > 0xFFFF ? 4 : 2;
    result = device->CreateVertexBuffer(std::max<UINT>(vertices, 1) * VertexSize, usage, VertexFormat,
                                        D3DPOOL_MANAGED, &vertexBuffer, nullptr);
    if (SUCCEEDED(result)) {
        result = device->CreateIndexBuffer(std::max<UINT>(indices, 1) * indexSize, usage,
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
    auto* wide = static_cast<uint32_t*>(indexData);
    auto* narrow = static_cast<uint16_t*>(indexData);
    for (const cellblock& block : blocks) {
        out = WriteBlock(out, grid, shift, block, colour);
        if (indexSize == 4) {
            wide = WriteBlockIndices(wide, grid, shift, block);
        } else {
            narrow = WriteBlockIndices(narrow, grid, shift, block);
        }
    }
    vertexCount = static_cast<int32_t>(vertices);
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
    scratchgrid scratch(counts.rows, counts.columns);
    SurfaceMeshGrid& grid = scratch.Get();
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
    return BuildMeshFromGrid(device, grid, true);
}

void mv3dexpression::ReleaseBuffers() {
    chunks_.clear();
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

UINT mv3dexpression::GetTriangleCount() const {
    if (chunks_.empty()) {
        return static_cast<UINT>(std::max(vertexCount, 0) / 3);
    }
    UINT triangles = 0;
    for (const meshchunk& chunk : chunks_) {
        triangles += chunk.triangles;
    }
    return triangles;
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
    modulus = WholeTriangles(modulus);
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
    bool found = false;
    // Equal distances replace: the later triangle in drawing order decides.
    const auto consider = [&](const meshvertex& a, const meshvertex& b, const meshvertex& c) {
        if (insideBoxOnly && (!IsInsideBox(a) || !IsInsideBox(b) || !IsInsideBox(c))) {
            return;
        }
        const D3DXVECTOR3 v0(a.x, a.y, a.z);
        const D3DXVECTOR3 v1(b.x, b.y, b.z);
        const D3DXVECTOR3 v2(c.x, c.y, c.z);
        double distance = 0.0;
        if (RayMeetsTriangle(origin, direction, v0, v1, v2, &distance) && (!found || distance <= best)) {
            best = distance;
            found = true;
        }
    };
    if (chunks_.empty()) {
        const int32_t triangles = vertexCount / 3;
        for (int32_t t = 0; t < triangles; ++t) {
            const meshvertex* corner = vertices + 3 * static_cast<size_t>(t);
            consider(corner[0], corner[1], corner[2]);
        }
    } else if (void* indexData = nullptr; SUCCEEDED(indexBuffer->Lock(0, 0, &indexData, D3DLOCK_READONLY))) {
        const bool wide = indexBuffer->IndexSize() == 4;
        const auto indexAt = [&](size_t k) -> size_t {
            return wide ? static_cast<const uint32_t*>(indexData)[k]
                        : static_cast<const uint16_t*>(indexData)[k];
        };
        for (const meshchunk& chunk : chunks_) {
            const meshvertex* block = vertices + chunk.baseVertex;
            for (UINT t = 0; t < chunk.triangles; ++t) {
                const size_t k = chunk.startIndex + 3 * static_cast<size_t>(t);
                consider(block[indexAt(k)], block[indexAt(k + 1)], block[indexAt(k + 2)]);
            }
        }
        indexBuffer->Unlock();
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

// A grid's chunks, each from its block; else triangles in chunks of at
// most M vertices (and the largest primitive count), each with its base
// vertex at its first vertex; without an index buffer, plain chunks of the
// vertex buffer.
HRESULT mv3dexpression::DrawBuffers(IDirect3DDevice9* device) {
    if (vertexBuffer == nullptr) {
        return 0;
    }
    device->SetStreamSource(0, vertexBuffer, 0, VertexSize);
    HRESULT result = 0;
    if (!chunks_.empty()) {
        device->SetIndices(indexBuffer);
        for (auto chunk = chunks_.begin(); chunk != chunks_.end() && result >= 0; ++chunk) {
            result = device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, static_cast<INT>(chunk->baseVertex), 0,
                                                  chunk->vertices, chunk->startIndex, chunk->triangles);
        }
        return result;
    }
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

// Helpers

HRESULT mv3dexpression::BuildUnsharedFromGrid(IDirect3DDevice9* device, const SurfaceMeshGrid& grid,
                                              int32_t shift, UINT cells, const D3DCAPS9& caps) {
    HRESULT result = device->CreateVertexBuffer(cells * CornersPerCell * VertexSize, BufferUsage(caps),
                                                VertexFormat, D3DPOOL_MANAGED, &vertexBuffer, nullptr);
    void* vertexData = nullptr;
    if (SUCCEEDED(result)) {
        result = vertexBuffer->Lock(0, 0, &vertexData, 0);
    }
    if (FAILED(result)) {
        ReleaseBuffers();
        return result;
    }
    const D3DCOLOR colour = GetVertexColour();
    auto* out = static_cast<meshvertex*>(vertexData);
    const int32_t cellRows = grid.GetRows() - 2 * shift - 1;
    const int32_t cellColumns = grid.GetColumns() - 2 * shift - 1;
    for (int32_t r = 0; r < cellRows; ++r) {
        for (int32_t c = 0; c < cellColumns; ++c) {
            if (grid.CellAt(r + shift, c + shift).valid != 1) {
                continue;
            }
            for (int side = 0; side < Sides; ++side) {
                const int* order = side == 0 ? FrontCorners : BackCorners;
                const float sign = side == 0 ? 1.0f : -1.0f;
                for (int k = 0; k < 6; ++k) {
                    const int32_t* corner = SurfaceMeshGrid::CornerOffsets[order[k]];
                    *out++ = MeshVertexOf(grid.VertexAt(r + shift + corner[0], c + shift + corner[1]), sign,
                                          colour);
                }
            }
        }
    }
    vertexCount = static_cast<int32_t>(out - static_cast<meshvertex*>(vertexData));
    return vertexBuffer->Unlock();
}

mv3dexpression::scratchgrid::scratchgrid(int32_t rows, int32_t columns) {
    sharedgrid& shared = SharedGrid();
    if (shared.inUse) {
        own_ = std::make_unique<SurfaceMeshGrid>(rows, columns);
        grid_ = own_.get();
        return;
    }
    shared.inUse = true;
    grid_ = &shared.grid;
    grid_->Reset(rows, columns);
}

mv3dexpression::scratchgrid::~scratchgrid() {
    if (own_ == nullptr) {
        SharedGrid().inUse = false;
    }
}
