#include "objects3d/equations/SurfaceMeshGrid.h"

#include <cmath>
#include <new>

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

// As D3DXVec3Normalize: each component divided by the length; a zero
// vector stays zero.
vec3 Normalised(const vec3& v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (length == 0.0f) {
        return {0.0f, 0.0f, 0.0f};
    }
    return {v.x / length, v.y / length, v.z / length};
}

} // namespace

// Construction

SurfaceMeshGrid::SurfaceMeshGrid(int32_t rows, int32_t columns) {
    if (rows < 0 || columns < 0 || int64_t{rows} * columns > MaximumVertexCount) {
        return;
    }
    try {
        vertices_.resize(static_cast<size_t>(rows) * static_cast<size_t>(columns));
        if (rows >= 2 && columns >= 2) {
            cells_.resize(static_cast<size_t>(rows - 1) * static_cast<size_t>(columns - 1));
        }
    } catch (const std::bad_alloc&) {
        // Without memory the grid stays empty: the mesh is then not built.
        Free();
        return;
    }
    rows_ = rows;
    columns_ = columns;
    allocated_ = true;
}

// Operations

void SurfaceMeshGrid::Free() {
    std::vector<Vertex>().swap(vertices_);
    std::vector<Cell>().swap(cells_);
    allocated_ = false;
}

int SurfaceMeshGrid::SetVertex(int32_t row, int32_t column, double x, double y, double z, int valid) {
    if (!allocated_ || row < 0 || row >= rows_ || column < 0 || column >= columns_) {
        return 0;
    }
    Vertex& vertex = MutableVertexAt(row, column);
    vertex.x = x;
    vertex.y = y;
    vertex.z = z;
    vertex.valid = static_cast<uint8_t>(valid);
    return 1;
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
    for (int32_t i = 0; i < rows_ - 1; ++i) {
        for (int32_t j = 0; j < columns_ - 1; ++j) {
            Cell& cell =
                cells_[static_cast<size_t>(i) * static_cast<size_t>(columns_ - 1) + static_cast<size_t>(j)];
            const int32_t corners[4][2] = {{i, j}, {i + 1, j}, {i + 1, j + 1}, {i, j + 1}};
            bool valid = true;
            for (int k = 0; k < 4; ++k) {
                cell.corners[k][0] = corners[k][0];
                cell.corners[k][1] = corners[k][1];
                valid = valid && VertexAt(corners[k][0], corners[k][1]).valid != 0;
            }
            const vec3 a = PositionOf(VertexAt(i, j));
            const vec3 b = PositionOf(VertexAt(i, j + 1));
            const vec3 c = PositionOf(VertexAt(i + 1, j));
            const vec3 normal =
                Normalised(Cross({a.x - b.x, a.y - b.y, a.z - b.z}, {b.x - c.x, b.y - c.y, b.z - c.z}));
            cell.nx = normal.x;
            cell.ny = normal.y;
            cell.nz = normal.z;
            cell.valid = valid ? 1 : 0;
        }
    }
    return 1;
}

int SurfaceMeshGrid::ComputeCellData(bool wrap) {
    if (!allocated_) {
        return 1;
    }
    const int32_t cellRows = rows_ - 1;
    const int32_t cellColumns = columns_ - 1;
    for (int32_t i = 0; i < rows_; ++i) {
        for (int32_t j = 0; j < columns_; ++j) {
            vec3 sum{0.0f, 0.0f, 0.0f};
            for (const auto& offset : CellsAroundVertex) {
                int32_t row = i + offset[0];
                int32_t column = j + offset[1];
                if (wrap && cellRows > 0 && cellColumns > 0) {
                    row = row < 0 ? cellRows - 1 : (row >= cellRows ? 0 : row);
                    column = column < 0 ? cellColumns - 1 : (column >= cellColumns ? 0 : column);
                }
                if (row < 0 || row >= cellRows || column < 0 || column >= cellColumns) {
                    continue;
                }
                const Cell& cell = CellAt(row, column);
                if (cell.valid == 1) {
                    sum = {sum.x + cell.nx, sum.y + cell.ny, sum.z + cell.nz};
                }
            }
            const vec3 normal = Normalised(sum);
            Vertex& vertex = MutableVertexAt(i, j);
            vertex.nx = normal.x;
            vertex.ny = normal.y;
            vertex.nz = normal.z;
        }
    }
    return 1;
}

SurfaceMeshGrid::Cell* SurfaceMeshGrid::GetCell(Cell* out, int32_t row, int32_t column) const {
    out->nx = out->ny = out->nz = 0.0f;
    out->valid = 1;
    if (HasCells() && row >= 0 && row < rows_ - 1 && column >= 0 && column < columns_ - 1) {
        *out = CellAt(row, column);
    }
    return out;
}
