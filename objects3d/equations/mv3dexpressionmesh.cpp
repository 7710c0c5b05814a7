// The device side of a 3D branch: its managed vertex and index buffers,
// the mesh builder that turns the valid cells of a sampled grid into
// double-sided triangles, drawing in chunks the device can take, and
// picking along a ray.
//
// A grid's mesh is cut into chunks, rectangles of cells each with a block
// of vertices of its own: the front and back copies of its grid vertices,
// row after row, which its cells' indices share, counted from the block's
// first vertex. A block holds no more vertices than the device indexes or
// 16-bit indices reach, and a chunk no more triangles than it draws at
// once; on this rasteriser a chunk spans every column of the grid, so the
// cells are drawn in the grid's order.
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
#include <memory>
#include <numeric>
#include <utility>
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "objects3d/equations/SurfaceMeshGrid.h"
#include "objects3d/equations/mv3dequation.h"
#include "objects3d/equations/mv3dexpression.h"
#include "objects3d/equations/mv3dmeshvertex.h"
#include "objects3d/equations/mv3dsampling.h"
#include "objects3d/equations/mvwidelanes.h"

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
// Blocks hold at most this many vertices, so that their indices take 16
// bits on any device: half the bytes of 32-bit ones, for a few more draws
// and the rows that neighbouring blocks both hold.
constexpr int64_t ShortIndexVertices = 0x10000;

// The cells of one chunk: rows and columns of the grid's cells (before the
// border's shift).
struct cellblock {
    int32_t row;
    int32_t column;
    int32_t rows;
    int32_t columns;

    // The vertices of its block, and the indices of all its cells.
    UINT Vertices() const { return static_cast<UINT>(Sides * (int64_t{rows} + 1) * (int64_t{columns} + 1)); }
    UINT MostIndices() const {
        return static_cast<UINT>(int64_t{rows} * columns * mv3dexpression::CornersPerCell);
    }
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
    const int64_t vertexLimit = std::min(int64_t{caps.MaxVertexIndex} + 1, ShortIndexVertices);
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

// The chunks of a grid of cells, row after row.
void PlanChunks(int32_t cellRows, int32_t cellColumns, const chunksize& size,
                std::vector<cellblock>& blocks) {
    blocks.clear();
    for (int32_t row = 0; row < cellRows; row += size.rows) {
        for (int32_t column = 0; column < cellColumns; column += size.columns) {
            blocks.push_back({row, column, std::min(size.rows, cellRows - row),
                              std::min(size.columns, cellColumns - column)});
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

// A grid row's vertices from a column on, the front copies then the back
// copies, both written from one reading.
meshvertex* WriteVertexRow(meshvertex* __restrict out, const SurfaceMeshGrid::Vertex* source, int32_t width,
                           D3DCOLOR colour) {
    for (int32_t j = 0; j < width; ++j) {
        const meshvertex front = MeshVertexOf(source[j], 1.0f, colour);
        out[j] = front;
        out[width + j] = {front.x, front.y, front.z, -front.nx, -front.ny, -front.nz, colour};
    }
    return out + Sides * width;
}

#if defined(__SSE2__)
// Four vertices' floats in the buffer's order, seven registers' worth, from
// the row's components (x, y, z, nx, ny, nz) at column j on: put together
// from each vertex's first four floats (x, y, z, nx) and last four (nx, ny,
// nz, colour).
struct fourvertices {
    __m128 lanes[7];

    [[gnu::always_inline]] fourvertices(const float* const (&row)[6], int32_t j, __m128 colours) {
        __m128 head[4] = {_mm_loadu_ps(row[0] + j), _mm_loadu_ps(row[1] + j), _mm_loadu_ps(row[2] + j),
                          _mm_loadu_ps(row[3] + j)};
        __m128 tail[4] = {head[3], _mm_loadu_ps(row[4] + j), _mm_loadu_ps(row[5] + j), colours};
        _MM_TRANSPOSE4_PS(head[0], head[1], head[2], head[3]);
        _MM_TRANSPOSE4_PS(tail[0], tail[1], tail[2], tail[3]);
        const __m128 a = _mm_shuffle_ps(tail[0], head[1], _MM_SHUFFLE(0, 0, 3, 3));
        const __m128 b = _mm_shuffle_ps(head[1], tail[1], _MM_SHUFFLE(1, 1, 3, 3));
        const __m128 c = _mm_shuffle_ps(tail[2], head[3], _MM_SHUFFLE(0, 0, 3, 3));
        lanes[0] = head[0];                                                   // x0 y0 z0 nx0
        lanes[1] = _mm_shuffle_ps(tail[0], a, _MM_SHUFFLE(2, 0, 2, 1));       // ny0 nz0 c0 x1
        lanes[2] = _mm_shuffle_ps(head[1], b, _MM_SHUFFLE(2, 0, 2, 1));       // y1 z1 nx1 ny1
        lanes[3] = _mm_shuffle_ps(tail[1], head[2], _MM_SHUFFLE(1, 0, 3, 2)); // nz1 c1 x2 y2
        lanes[4] = _mm_shuffle_ps(head[2], tail[2], _MM_SHUFFLE(2, 1, 3, 2)); // z2 nx2 ny2 nz2
        lanes[5] = _mm_shuffle_ps(c, head[3], _MM_SHUFFLE(2, 1, 2, 0));       // c2 x3 y3 z3
        lanes[6] = tail[3];                                                   // nx3 ny3 nz3 c3
    }
};

// The sign bits of the normals among those floats, which the back copies
// flip.
constexpr int32_t SignBit = INT32_MIN;
alignas(16) constexpr int32_t NormalSignBits[7][4] = {{0, 0, 0, SignBit},
                                                      {SignBit, SignBit, 0, 0},
                                                      {0, 0, SignBit, SignBit},
                                                      {SignBit, 0, 0, 0},
                                                      {0, SignBit, SignBit, SignBit},
                                                      {0, 0, 0, 0},
                                                      {SignBit, SignBit, SignBit, 0}};
__m128 NormalSigns(int lane) {
    return _mm_load_ps(reinterpret_cast<const float*>(NormalSignBits[lane]));
}

// Eight vertices a step, stored as seven 32-byte registers a copy: the
// columns done, a multiple of eight.
MV_WIDE_TARGET int32_t WriteEightVertices(meshvertex* __restrict out, const float* const (&row)[6],
                                          int32_t width, D3DCOLOR colour) {
    constexpr int32_t Lanes = 8;
    constexpr int Pairs = 7;
    // Register k holds the buffer's 4-float pieces 2k and 2k + 1 of the 14.
    const auto piece = [](const fourvertices& low, const fourvertices& high, int p) {
        return p < 7 ? low.lanes[p] : high.lanes[p - 7];
    };
    __m256 signs[Pairs];
    for (int k = 0; k < Pairs; ++k) {
        signs[k] = _mm256_set_m128(NormalSigns((2 * k + 1) % 7), NormalSigns((2 * k) % 7));
    }
    const __m128 colours = _mm_castsi128_ps(_mm_set1_epi32(static_cast<int>(colour)));
    int32_t j = 0;
    for (; j + Lanes <= width; j += Lanes) {
        const fourvertices low(row, j, colours);
        const fourvertices high(row, j + 4, colours);
        auto* front = reinterpret_cast<float*>(out + j);
        auto* back = reinterpret_cast<float*>(out + width + j);
        for (int k = 0; k < Pairs; ++k) {
            const __m256 pair = _mm256_set_m128(piece(low, high, 2 * k + 1), piece(low, high, 2 * k));
            _mm256_storeu_ps(front + 8 * k, pair);
            _mm256_storeu_ps(back + 8 * k, _mm256_xor_ps(pair, signs[k]));
        }
    }
    return j;
}
#endif

// The same from a row a pass hands on, from its column first. Vertices are
// put together in registers a few at a time and stored as whole registers
// (a float's store apiece is what would bound the loop); the back copies
// flip the normals' sign bits, as negating them does.
meshvertex* WriteVertexRow(meshvertex* __restrict out, const SurfaceMeshGrid::finishedrow& row, int32_t first,
                           int32_t width, D3DCOLOR colour) {
    const float* const columns[6] = {row.x + first,  row.y + first,  row.z + first,
                                     row.nx + first, row.ny + first, row.nz + first};
    int32_t j = 0;
#if defined(__SSE2__)
    if (HasWideLanes()) {
        j = WriteEightVertices(out, columns, width, colour);
    }
    constexpr int32_t Lanes = 4;
    const __m128 colours = _mm_castsi128_ps(_mm_set1_epi32(static_cast<int>(colour)));
    for (; j + Lanes <= width; j += Lanes) {
        const fourvertices four(columns, j, colours);
        auto* front = reinterpret_cast<float*>(out + j);
        auto* back = reinterpret_cast<float*>(out + width + j);
        for (int k = 0; k < 7; ++k) {
            _mm_storeu_ps(front + 4 * k, four.lanes[k]);
            _mm_storeu_ps(back + 4 * k, _mm_xor_ps(four.lanes[k], NormalSigns(k)));
        }
    }
#endif
    const auto [x, y, z, nx, ny, nz] = columns;
    for (; j < width; ++j) {
        out[j] = {x[j], y[j], z[j], nx[j], ny[j], nz[j], colour};
        out[width + j] = {x[j], y[j], z[j], -nx[j], -ny[j], -nz[j], colour};
    }
    return out + Sides * width;
}

// The indices of a cell, front face then back face, as offsets from its
// first vertex in a block whose rows are width vertices wide.
struct indexpattern {
    uint16_t offsets[mv3dexpression::CornersPerCell];

    explicit indexpattern(int32_t width) {
        uint16_t front[4];
        for (int k = 0; k < 4; ++k) {
            front[k] = static_cast<uint16_t>(Sides * width * SurfaceMeshGrid::CornerOffsets[k][0] +
                                             SurfaceMeshGrid::CornerOffsets[k][1]);
        }
        for (int k = 0; k < 6; ++k) {
            offsets[k] = front[FrontCorners[k]];
            offsets[6 + k] = static_cast<uint16_t>(front[BackCorners[k]] + width);
        }
    }
};

// The indices of a row of cells' valid ones (isValid(c) for the row's cell
// c), in the grid's order; the first cell's first vertex is vertex
// rowFirst of the block.
template <class ValidCell>
uint16_t* WriteCellRowIndices(uint16_t* out, const ValidCell& isValid, int32_t count, uint16_t rowFirst,
                              const indexpattern& pattern) {
    for (int32_t c = 0; c < count; ++c) {
        if (!isValid(c)) {
            continue;
        }
        // Put together in registers and stored at once: twelve stores of
        // two bytes each are what would bound the loop.
        const auto first = static_cast<uint16_t>(rowFirst + c);
        uint16_t cell[mv3dexpression::CornersPerCell];
        for (UINT k = 0; k < mv3dexpression::CornersPerCell; ++k) {
            cell[k] = static_cast<uint16_t>(first + pattern.offsets[k]);
        }
        std::memcpy(out, cell, sizeof(cell));
        out += mv3dexpression::CornersPerCell;
    }
    return out;
}

// Fills the locked buffers block after block, each with its draw: its
// indices, and its vertices once it has a valid cell; a block without one
// is left out, the next taking its place. Rows count from the first of the
// grid's that the mesh takes (after the border).
//
// An index buffer kept from a mesh of the same blocks with every cell
// valid (indices null) already holds every index up to the first invalid
// cell: it is locked and written from the first row that has one.
class meshwriter {
public:
    meshwriter(const SurfaceMeshGrid& grid, int32_t shift, D3DCOLOR colour, void* vertices, void* indices,
               IDirect3DIndexBuffer9* indexBuffer, std::vector<mv3dexpression::meshchunk>& chunks)
        : grid_(grid), shift_(shift), colour_(colour), firstVertex_(static_cast<meshvertex*>(vertices)),
          blockVertex_(firstVertex_), firstIndex_(static_cast<uint16_t*>(indices)), indexBuffer_(indexBuffer),
          keptIndices_(indices == nullptr), chunks_(chunks) {}

    // A block whole.
    void WriteBlock(const cellblock& block) {
        blockIndex_ = index_;
        for (int32_t r = 0; r < block.rows; ++r) {
            WriteIndices(block, block.row + r);
        }
        if (FinishBlock(block)) {
            meshvertex* out = blockVertex_ - block.Vertices();
            for (int32_t i = 0; i <= block.rows; ++i) {
                out = WriteVertices(out, block, block.row + i);
            }
        }
    }

    // The next row of blocks that span every column, once a pass has made
    // its normals and the cells above it: the cells above go into the block
    // that holds them, the row into each block that holds it.
    void WriteRow(const std::vector<cellblock>& blocks, int32_t row,
                  const SurfaceMeshGrid::finishedrow& done) {
        const cellblock& block = blocks[current_];
        if (row > block.row) {
            const uint8_t* cells = done.cellsAbove + shift_ + block.column;
            // A cell's valid byte is 0 or 1: a row without a 0 is whole.
            const bool whole = std::memchr(cells, 0, static_cast<size_t>(block.columns)) == nullptr;
            WriteIndices(block, row - 1, whole, [cells](int32_t c) { return cells[c] == 1; });
        }
        WriteVertexRow(blockVertex_ + RowOffset(block, row), done, shift_ + block.column, block.columns + 1,
                       colour_);
        if (row < block.row + block.rows) {
            return;
        }
        FinishBlock(block);
        blockIndex_ = index_;
        if (++current_ < blocks.size()) {
            WriteVertexRow(blockVertex_, done, shift_ + blocks[current_].column, blocks[current_].columns + 1,
                           colour_);
        }
    }

    UINT WrittenVertices() const { return static_cast<UINT>(blockVertex_ - firstVertex_); }
    UINT WrittenIndices() const { return index_; }
    // Whether the index buffer is locked, to be unlocked once written.
    bool LockedIndices() const { return firstIndex_ != nullptr; }

private:
    static size_t RowOffset(const cellblock& block, int32_t row) {
        return static_cast<size_t>(Sides) * static_cast<size_t>(block.columns + 1) *
               static_cast<size_t>(row - block.row);
    }
    meshvertex* WriteVertices(meshvertex* out, const cellblock& block, int32_t row) {
        return WriteVertexRow(out, &grid_.VertexAt(row + shift_, block.column + shift_), block.columns + 1,
                              colour_);
    }
    void WriteIndices(const cellblock& block, int32_t cellRow) {
        const SurfaceMeshGrid::Face* cells = &grid_.CellAt(cellRow + shift_, block.column + shift_);
        const auto isValid = [cells](int32_t c) { return cells[c].valid == 1; };
        int32_t valid = 0;
        while (keptIndices_ && valid < block.columns && isValid(valid)) {
            ++valid;
        }
        WriteIndices(block, cellRow, valid == block.columns, isValid);
    }
    // The row's cells (isValid(c) for its cell c, whole when every one is
    // valid) in the block's indices.
    template <class ValidCell>
    void WriteIndices(const cellblock& block, int32_t cellRow, bool whole, const ValidCell& isValid) {
        if (keptIndices_ && whole) {
            index_ += static_cast<UINT>(block.columns) * mv3dexpression::CornersPerCell;
            return;
        }
        keptIndices_ = false;
        const indexpattern pattern(block.columns + 1);
        uint16_t* out = IndicesToWrite();
        index_ +=
            static_cast<UINT>(WriteCellRowIndices(out, isValid, block.columns,
                                                  static_cast<uint16_t>(RowOffset(block, cellRow)), pattern) -
                              out);
    }
    // A kept buffer is locked whole at its first change, which cannot fail:
    // the range is the buffer's own.
    uint16_t* IndicesToWrite() {
        if (firstIndex_ == nullptr) {
            void* data = nullptr;
            indexBuffer_->Lock(0, 0, &data, 0);
            firstIndex_ = static_cast<uint16_t*>(data);
        }
        return firstIndex_ + index_;
    }
    // The block's draw, when it has a valid cell: then the next block's
    // vertices follow its own.
    bool FinishBlock(const cellblock& block) {
        if (index_ == blockIndex_) {
            return false;
        }
        chunks_.push_back({WrittenVertices(), block.Vertices(), blockIndex_, (index_ - blockIndex_) / 3});
        blockVertex_ += block.Vertices();
        return true;
    }

    const SurfaceMeshGrid& grid_;
    const int32_t shift_;
    const D3DCOLOR colour_;
    meshvertex* const firstVertex_;
    meshvertex* blockVertex_; // the first vertex of the block being written
    uint16_t* firstIndex_;    // null until a kept buffer changes
    IDirect3DIndexBuffer9* const indexBuffer_;
    bool keptIndices_; // every index so far is the kept buffer's own
    UINT index_ = 0;
    UINT blockIndex_ = 0; // the first index of the block being written
    size_t current_ = 0;  // the block being written row by row
    std::vector<mv3dexpression::meshchunk>& chunks_;
};

// Releases a device object left unused.
struct releaser {
    template <class Object> void operator()(Object* object) const { object->Release(); }
};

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
    const indexplan plan = fullIndices_;
    IDirect3DIndexBuffer9* spare = nullptr;
    if (flags != 0 && device != nullptr && plan.device == device) {
        spare = std::exchange(spareIndices_ != nullptr ? spareIndices_ : indexBuffer, nullptr);
    }
    ReleaseBuffers();
    if (spare != nullptr) {
        spareIndices_ = spare;
        fullIndices_ = plan;
    }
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
    return BuildGridMesh(device, grid, border, nullptr);
}

HRESULT mv3dexpression::BuildMeshFromSamples(IDirect3DDevice9* device, SurfaceMeshGrid& grid, bool border,
                                             int32_t band, const SurfaceMeshGrid::rowsampler& sample) {
    const gridsampling sampling{grid, band, sample};
    return BuildGridMesh(device, grid, border, &sampling);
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
    grid.BuildCellsAndNormals();
    return BuildMeshFromGrid(device, grid, true);
}

HRESULT mv3dexpression::CreateLockedBuffers(IDirect3DDevice9* device, UINT vertexBytes, DWORD usage,
                                            UINT indexBytes, D3DFORMAT indexFormat, void** vertexData,
                                            void** indexData) {
    HRESULT result = CreateLockedVertexBuffer(device, vertexBytes, usage, vertexData);
    if (SUCCEEDED(result)) {
        result =
            device->CreateIndexBuffer(indexBytes, usage, indexFormat, D3DPOOL_MANAGED, &indexBuffer, nullptr);
    }
    if (SUCCEEDED(result)) {
        result = indexBuffer->Lock(0, 0, indexData, 0);
    }
    if (FAILED(result) && vertexBuffer != nullptr) {
        vertexBuffer->Unlock();
    }
    // A buffer that could not be made or filled is not drawn.
    if (FAILED(result)) {
        ReleaseBuffers();
    }
    return result;
}

HRESULT mv3dexpression::CreateLockedVertexBuffer(IDirect3DDevice9* device, UINT vertexBytes, DWORD usage,
                                                 void** vertexData) {
    HRESULT result =
        device->CreateVertexBuffer(vertexBytes, usage, VertexFormat, D3DPOOL_MANAGED, &vertexBuffer, nullptr);
    if (SUCCEEDED(result)) {
        result = vertexBuffer->Lock(0, 0, vertexData, 0);
    }
    if (FAILED(result)) {
        ReleaseBuffers();
    }
    return result;
}

void mv3dexpression::ReleaseBuffers() {
    chunks_.clear();
    fullIndices_ = {};
    if (spareIndices_ != nullptr) {
        spareIndices_->Release();
        spareIndices_ = nullptr;
    }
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

// With sampling, the grid is sampled and its cells and normals made as the
// mesh is written: a row at a time where the blocks span every column, else
// all before the mesh. A grid whose mesh is not built is not sampled.
HRESULT mv3dexpression::BuildGridMesh(IDirect3DDevice9* device, const SurfaceMeshGrid& grid, bool border,
                                      const gridsampling* sampling) {
    if (grid3d_ == nullptr || device == nullptr) {
        return 0;
    }
    const indexplan keptPlan = fullIndices_;
    std::unique_ptr<IDirect3DIndexBuffer9, releaser> kept(
        std::exchange(spareIndices_ != nullptr ? spareIndices_ : indexBuffer, nullptr));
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
    const bool rowByRow = sampling != nullptr && size.columns == columns - 1;
    if (sampling != nullptr && !rowByRow) {
        sampling->grid.BuildCellsAndNormals(sampling->band, sampling->sample, true, nullptr);
    }
    if (size.columns == 0) {
        const auto cells = static_cast<UINT>(rows - 1) * static_cast<UINT>(columns - 1);
        return BuildUnsharedFromGrid(device, grid, shift, cells, caps);
    }
    static thread_local std::vector<cellblock> blocks;
    PlanChunks(rows - 1, columns - 1, size, blocks);
    // Room for every cell: the valid ones are counted as their indices are
    // written.
    UINT vertices = 0;
    UINT indices = 0;
    for (const cellblock& block : blocks) {
        vertices += block.Vertices();
        indices += block.MostIndices();
    }
    void* vertexData = nullptr;
    void* indexData = nullptr;
    const indexplan plan{device, rows - 1, columns - 1, size.rows, size.columns};
    if (plan == keptPlan && kept != nullptr) {
        indexBuffer = kept.release();
        result = CreateLockedVertexBuffer(device, vertices * VertexSize, BufferUsage(caps), &vertexData);
    } else {
        result = CreateLockedBuffers(device, vertices * VertexSize, BufferUsage(caps),
                                     indices * sizeof(uint16_t), D3DFMT_INDEX16, &vertexData, &indexData);
    }
    if (FAILED(result)) {
        return result;
    }
    meshwriter writer(grid, shift, GetVertexColour(), vertexData, indexData, indexBuffer, chunks_);
    if (rowByRow) {
        sampling->grid.BuildCellsAndNormals(sampling->band, sampling->sample, false,
                                            [&](int32_t row, const SurfaceMeshGrid::finishedrow& done) {
                                                if (row >= shift && row < rows + shift) {
                                                    writer.WriteRow(blocks, row - shift, done);
                                                }
                                            });
    } else {
        for (const cellblock& block : blocks) {
            writer.WriteBlock(block);
        }
    }
    vertexCount = static_cast<int32_t>(writer.WrittenVertices());
    fullIndices_ = writer.WrittenIndices() == indices ? plan : indexplan{};
    vertexBuffer->Unlock();
    return writer.LockedIndices() ? indexBuffer->Unlock() : 0;
}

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
