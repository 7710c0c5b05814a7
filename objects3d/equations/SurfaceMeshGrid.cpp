#include "objects3d/equations/SurfaceMeshGrid.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

namespace {

// The four cells around vertex (i, j), as offsets of their row and column.
constexpr int32_t CellsAroundVertex[4][2] = {{-1, -1}, {-1, 0}, {0, -1}, {0, 0}};

// Single-precision vectors for the per-cell arithmetic, inline: a mesh
// build does it for every cell and vertex.
struct vec3 {
    float x, y, z;
};

vec3 PositionOf(const SurfaceMeshGrid::Vertex& vertex) {
    return {static_cast<float>(vertex.x), static_cast<float>(vertex.y), static_cast<float>(vertex.z)};
}

vec3 Cross(const vec3& a, const vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// A row's vectors, component by component, normalised together.
struct rowvectors {
    std::vector<float> x, y, z, length;

    void Set(int32_t k, const vec3& v) {
        x[k] = v.x;
        y[k] = v.y;
        z[k] = v.z;
    }
    // As D3DXVec3Normalize each: every component divided by the length; a
    // zero vector stays zero. The lengths come first, so that the
    // divisions, which a mesh build makes for every cell and vertex, are
    // taken several at a time.
    void Normalise(int32_t count) {
        float* __restrict px = x.data();
        float* __restrict py = y.data();
        float* __restrict pz = z.data();
        float* __restrict pl = length.data();
        for (int32_t k = 0; k < count; ++k) {
            pl[k] = std::sqrt(px[k] * px[k] + py[k] * py[k] + pz[k] * pz[k]);
        }
        for (int32_t k = 0; k < count; ++k) {
            const bool zero = pl[k] == 0.0f;
            const float divisor = zero ? 1.0f : pl[k];
            const float a = px[k] / divisor;
            const float b = py[k] / divisor;
            const float c = pz[k] / divisor;
            px[k] = zero ? 0.0f : a;
            py[k] = zero ? 0.0f : b;
            pz[k] = zero ? 0.0f : c;
        }
    }
};

// Room for a row of count vectors, kept from one mesh to the next.
rowvectors& RowScratch(int32_t count) {
    static thread_local rowvectors row;
    const auto size = static_cast<size_t>(std::max(count, 0));
    if (row.x.size() < size) {
        row.x.resize(size);
        row.y.resize(size);
        row.z.resize(size);
        row.length.resize(size);
    }
    return row;
}

} // namespace

// Construction

SurfaceMeshGrid::SurfaceMeshGrid(int32_t rows, int32_t columns) {
    Reset(rows, columns);
}

// Operations

bool SurfaceMeshGrid::Reset(int32_t rows, int32_t columns) {
    allocated_ = false;
    rows_ = -1;
    columns_ = -1;
    if (rows < 0 || columns < 0 || int64_t{rows} * columns > MaximumVertexCount) {
        return false;
    }
    const size_t vertexCount = static_cast<size_t>(rows) * static_cast<size_t>(columns);
    const size_t cellCount =
        rows >= 2 && columns >= 2 ? static_cast<size_t>(rows - 1) * static_cast<size_t>(columns - 1) : 0;
    try {
        if (vertices_.size() < vertexCount) {
            vertices_.resize(vertexCount);
        }
        if (cells_.size() < cellCount) {
            cells_.resize(cellCount);
        }
    } catch (const std::bad_alloc&) {
        // Without memory the grid stays empty: the mesh is then not built.
        Free();
        return false;
    }
    rows_ = rows;
    columns_ = columns;
    allocated_ = true;
    return true;
}

void SurfaceMeshGrid::Free() {
    std::vector<Vertex>().swap(vertices_);
    std::vector<Face>().swap(cells_);
    allocated_ = false;
}

SurfaceMeshGrid::Vertex* SurfaceMeshGrid::GetVertex(Vertex* out, int32_t row, int32_t column) const {
    if (allocated_ && row >= 0 && row < rows_ && column >= 0 && column < columns_) {
        *out = VertexAt(row, column);
    }
    return out;
}

// The face normal is (A - B) x (B - C) for A = (i, j), B = (i, j + 1) and
// C = (i + 1, j); the fourth corner takes no part.
int SurfaceMeshGrid::BuildCells() {
    if (!HasCells()) {
        return 1;
    }
    const int32_t cellColumns = columns_ - 1;
    rowvectors& normals = RowScratch(cellColumns);
    Face* cell = cells_.data();
    for (int32_t i = 0; i < rows_ - 1; ++i) {
        for (int32_t j = 0; j < cellColumns; ++j) {
            const vec3 a = PositionOf(VertexAt(i, j));
            const vec3 b = PositionOf(VertexAt(i, j + 1));
            const vec3 c = PositionOf(VertexAt(i + 1, j));
            normals.Set(j, Cross({a.x - b.x, a.y - b.y, a.z - b.z}, {b.x - c.x, b.y - c.y, b.z - c.z}));
        }
        normals.Normalise(cellColumns);
        for (int32_t j = 0; j < cellColumns; ++j, ++cell) {
            cell->nx = normals.x[j];
            cell->ny = normals.y[j];
            cell->nz = normals.z[j];
            cell->valid = VertexAt(i, j).valid != 0 && VertexAt(i, j + 1).valid != 0 &&
                                  VertexAt(i + 1, j).valid != 0 && VertexAt(i + 1, j + 1).valid != 0
                              ? 1
                              : 0;
        }
    }
    return 1;
}

// Row by row, the cells around each vertex are added a cell row and a
// column offset at a time, in the order of CellsAroundVertex, so that each
// vertex's sum is taken in that order. An invalid cell adds +0, which
// leaves a sum that starts at +0 as it is.
int SurfaceMeshGrid::ComputeCellData(bool wrap) {
    if (!allocated_) {
        return 1;
    }
    const int32_t cellRows = rows_ - 1;
    const int32_t cellColumns = columns_ - 1;
    const bool wraps = wrap && cellRows > 0 && cellColumns > 0;
    rowvectors& sums = RowScratch(columns_);
    for (int32_t i = 0; i < rows_; ++i) {
        std::fill_n(sums.x.begin(), columns_, 0.0f);
        std::fill_n(sums.y.begin(), columns_, 0.0f);
        std::fill_n(sums.z.begin(), columns_, 0.0f);
        for (const auto& offset : CellsAroundVertex) {
            int32_t row = i + offset[0];
            if (wraps) {
                row = row < 0 ? cellRows - 1 : (row >= cellRows ? 0 : row);
            }
            if (row < 0 || row >= cellRows) {
                continue;
            }
            const Face* cells = &CellAt(row, 0);
            for (int32_t j = 0; j < columns_; ++j) {
                int32_t column = j + offset[1];
                if (wraps) {
                    column = column < 0 ? cellColumns - 1 : (column >= cellColumns ? 0 : column);
                }
                if (column < 0 || column >= cellColumns) {
                    continue;
                }
                const Face& cell = cells[column];
                const bool adds = cell.valid == 1;
                sums.x[j] += adds ? cell.nx : 0.0f;
                sums.y[j] += adds ? cell.ny : 0.0f;
                sums.z[j] += adds ? cell.nz : 0.0f;
            }
        }
        sums.Normalise(columns_);
        for (int32_t j = 0; j < columns_; ++j) {
            Vertex& vertex = MutableVertexAt(i, j);
            vertex.nx = sums.x[j];
            vertex.ny = sums.y[j];
            vertex.nz = sums.z[j];
        }
    }
    return 1;
}

SurfaceMeshGrid::Cell* SurfaceMeshGrid::GetCell(Cell* out, int32_t row, int32_t column) const {
    out->nx = out->ny = out->nz = 0.0f;
    out->valid = 1;
    if (HasCells() && row >= 0 && row < rows_ - 1 && column >= 0 && column < columns_ - 1) {
        for (int k = 0; k < 4; ++k) {
            out->corners[k][0] = row + CornerOffsets[k][0];
            out->corners[k][1] = column + CornerOffsets[k][1];
        }
        const Face& face = CellAt(row, column);
        out->nx = face.nx;
        out->ny = face.ny;
        out->nz = face.nz;
        out->valid = face.valid;
    }
    return out;
}
