#include "objects3d/equations/SurfaceMeshGrid.h"

#include <algorithm>
#include <cmath>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif
#include <new>
#include <vector>

namespace {

// Each value's square root in place. std::sqrt may set errno, so the
// compiler takes it one value at a time; the processor's packed root gives
// the same correctly rounded results four at a time.
void SquareRoots(float* values, int32_t count) {
    int32_t k = 0;
#if defined(__SSE__)
    constexpr int32_t Lanes = 4;
    for (; k + Lanes <= count; k += Lanes) {
        _mm_storeu_ps(values + k, _mm_sqrt_ps(_mm_loadu_ps(values + k)));
    }
#endif
    for (; k < count; ++k) {
        values[k] = std::sqrt(values[k]);
    }
}

// A vertex row's positions in single precision, with their valid bytes.
struct rowpositions {
    std::vector<float> x, y, z;
    std::vector<uint8_t> valid;

    void Load(const SurfaceMeshGrid::Vertex* row, int32_t columns) {
        if (x.size() < static_cast<size_t>(columns)) {
            x.resize(static_cast<size_t>(columns));
            y.resize(x.size());
            z.resize(x.size());
            valid.resize(x.size());
        }
        for (int32_t j = 0; j < columns; ++j) {
            x[j] = static_cast<float>(row[j].x);
            y[j] = static_cast<float>(row[j].y);
            z[j] = static_cast<float>(row[j].z);
            valid[j] = row[j].valid;
        }
    }
};

// The face normals of a row of cells from its top and bottom vertex rows:
// (A - B) x (B - C) for A = top j, B = top j + 1, C = bottom j. The outputs
// are the loop's only stores, so it runs several cells at a time.
void CrossRows(const rowpositions& top, const rowpositions& bottom, int32_t count, float* __restrict nx,
               float* __restrict ny, float* __restrict nz) {
    const float* ax = top.x.data();
    const float* ay = top.y.data();
    const float* az = top.z.data();
    const float* cx = bottom.x.data();
    const float* cy = bottom.y.data();
    const float* cz = bottom.z.data();
    for (int32_t j = 0; j < count; ++j) {
        const float ux = ax[j] - ax[j + 1];
        const float uy = ay[j] - ay[j + 1];
        const float uz = az[j] - az[j + 1];
        const float vx = ax[j + 1] - cx[j];
        const float vy = ay[j + 1] - cy[j];
        const float vz = az[j + 1] - cz[j];
        nx[j] = uy * vz - uz * vy;
        ny[j] = uz * vx - ux * vz;
        nz[j] = ux * vy - uy * vx;
    }
}

// Adds one component of a row of cells to the sums of the vertex row
// beside it: each vertex its cell to the left, then its cell to the right
// (wrapped across the columns with wraps).
void AddCellComponent(float* __restrict sums, const float* cells, int32_t cellColumns, bool wraps) {
    if (wraps) {
        sums[0] += cells[cellColumns - 1];
    }
    for (int32_t j = 1; j <= cellColumns; ++j) {
        sums[j] += cells[j - 1];
    }
    for (int32_t j = 0; j < cellColumns; ++j) {
        sums[j] += cells[j];
    }
    if (wraps) {
        sums[cellColumns] += cells[0];
    }
}

} // namespace

// A row's vectors, component by component, normalised together.
struct SurfaceMeshGrid::rowvectors {
    std::vector<float> x, y, z, length;

    void Resize(size_t size) {
        if (x.size() < size) {
            x.resize(size);
            y.resize(size);
            z.resize(size);
            length.resize(size);
        }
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
            pl[k] = px[k] * px[k] + py[k] * py[k] + pz[k] * pz[k];
        }
        SquareRoots(pl, count);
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

// What a pass over the rows holds in single precision, component by
// component: vertex row i in vertices[i % 2], cell row r's face normals
// (zero for an invalid cell, which adds nothing) in cells[r % 2], and the
// normal sums of the row being finished. Kept from one mesh to the next.
struct SurfaceMeshGrid::rowpass {
    rowpositions vertices[2];
    rowvectors cells[2];
    rowvectors sums;

    static rowpass& ForThread(int32_t columns) {
        static thread_local rowpass pass;
        const auto size = static_cast<size_t>(std::max(columns, 0));
        for (rowvectors& row : pass.cells) {
            row.Resize(size);
        }
        pass.sums.Resize(size);
        return pass;
    }
};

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

int SurfaceMeshGrid::BuildCells() {
    if (!HasCells()) {
        return 1;
    }
    rowpass& pass = rowpass::ForThread(columns_);
    pass.vertices[0].Load(&VertexAt(0, 0), columns_);
    for (int32_t i = 0; i < rows_ - 1; ++i) {
        BuildCellRow(i, pass);
    }
    return 1;
}

int SurfaceMeshGrid::ComputeCellData(bool wrap) {
    if (!allocated_) {
        return 1;
    }
    const int32_t cellRows = rows_ - 1;
    const bool wraps = wrap && cellRows > 0 && columns_ > 1;
    rowpass& pass = rowpass::ForThread(columns_);
    for (int32_t i = 0; i < rows_; ++i) {
        int32_t above = i - 1;
        int32_t below = i;
        if (wraps) {
            above = above < 0 ? cellRows - 1 : above;
            below = below >= cellRows ? 0 : below;
        }
        const bool hasAbove = above >= 0 && above < cellRows && columns_ > 1;
        const bool hasBelow = below < cellRows && columns_ > 1;
        if (hasAbove) {
            LoadCellRow(above, pass.cells[0]);
        }
        if (hasBelow) {
            LoadCellRow(below, pass.cells[1]);
        }
        ComputeNormalRow(i, hasAbove ? &pass.cells[0] : nullptr, hasBelow ? &pass.cells[1] : nullptr, wraps,
                         pass);
    }
    return 1;
}

int SurfaceMeshGrid::BuildCellsAndNormals() {
    return BuildCellsAndNormals(rows_, nullptr, nullptr);
}

// Vertex row i's normal takes cell rows i - 1 and i, which take vertex rows
// up to i + 1: each row is read once, and its cells are summed while they
// are at hand, where the two steps apart each walk the whole grid.
int SurfaceMeshGrid::BuildCellsAndNormals(int32_t band, const rowsampler& sample, const rowsink& finished) {
    if (!allocated_) {
        return 1;
    }
    const int32_t cellRows = HasCells() ? rows_ - 1 : 0;
    rowpass& pass = rowpass::ForThread(columns_);
    int32_t sampled = 0;
    for (int32_t i = 0; i < rows_; ++i) {
        while (sampled < std::min(i + 2, rows_)) {
            const int32_t count = std::min(std::max(band, 1), rows_ - sampled);
            if (sample) {
                sample(sampled, count);
            }
            sampled += count;
        }
        if (i == 0 && cellRows > 0) {
            pass.vertices[0].Load(&VertexAt(0, 0), columns_);
        }
        if (i < cellRows) {
            BuildCellRow(i, pass);
        }
        const rowvectors* above = i > 0 && i <= cellRows ? &pass.cells[(i - 1) % 2] : nullptr;
        const rowvectors* below = i < cellRows ? &pass.cells[i % 2] : nullptr;
        ComputeNormalRow(i, above, below, false, pass);
        if (finished) {
            finished(i);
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

// Helpers

// The face normal is (A - B) x (B - C) for A = (i, j), B = (i, j + 1) and
// C = (i + 1, j); the fourth corner takes no part. Takes vertex row i from
// the pass and leaves row i + 1 and the cells' normals there.
void SurfaceMeshGrid::BuildCellRow(int32_t i, rowpass& pass) {
    const int32_t cellColumns = columns_ - 1;
    const rowpositions& top = pass.vertices[i % 2];
    rowpositions& bottom = pass.vertices[(i + 1) % 2];
    bottom.Load(&VertexAt(i + 1, 0), columns_);
    rowvectors& normals = pass.cells[i % 2];
    CrossRows(top, bottom, cellColumns, normals.x.data(), normals.y.data(), normals.z.data());
    normals.Normalise(cellColumns);
    Face* cell = &cells_[static_cast<size_t>(i) * static_cast<size_t>(cellColumns)];
    for (int32_t j = 0; j < cellColumns; ++j) {
        const bool valid =
            top.valid[j] != 0 && top.valid[j + 1] != 0 && bottom.valid[j] != 0 && bottom.valid[j + 1] != 0;
        cell[j] = Face{normals.x[j], normals.y[j], normals.z[j], static_cast<uint8_t>(valid ? 1 : 0)};
        normals.x[j] = valid ? normals.x[j] : 0.0f;
        normals.y[j] = valid ? normals.y[j] : 0.0f;
        normals.z[j] = valid ? normals.z[j] : 0.0f;
    }
}

// Cell row r's normals as BuildCellRow leaves them in the pass.
void SurfaceMeshGrid::LoadCellRow(int32_t r, rowvectors& out) const {
    const int32_t cellColumns = columns_ - 1;
    const Face* cell = &CellAt(r, 0);
    for (int32_t j = 0; j < cellColumns; ++j) {
        const bool adds = cell[j].valid == 1;
        out.x[j] = adds ? cell[j].nx : 0.0f;
        out.y[j] = adds ? cell[j].ny : 0.0f;
        out.z[j] = adds ? cell[j].nz : 0.0f;
    }
}

// Each vertex (i, j) sums the cells around it in the order (i - 1, j - 1),
// (i - 1, j), (i, j - 1), (i, j): the row above (when there is one), its
// cell to the left then to the right of the vertex, then the row below. A cell
// outside the grid adds nothing; adding +0 in its place would leave the
// sum as it is, as a sum that starts at +0 is never -0.
void SurfaceMeshGrid::ComputeNormalRow(int32_t i, const rowvectors* above, const rowvectors* below,
                                       bool wraps, rowpass& pass) {
    if (columns_ == 0) {
        return;
    }
    const int32_t cellColumns = columns_ - 1;
    rowvectors& sums = pass.sums;
    std::fill_n(sums.x.begin(), columns_, 0.0f);
    std::fill_n(sums.y.begin(), columns_, 0.0f);
    std::fill_n(sums.z.begin(), columns_, 0.0f);
    for (const rowvectors* cells : {above, below}) {
        if (cells != nullptr) {
            AddCellComponent(sums.x.data(), cells->x.data(), cellColumns, wraps);
            AddCellComponent(sums.y.data(), cells->y.data(), cellColumns, wraps);
            AddCellComponent(sums.z.data(), cells->z.data(), cellColumns, wraps);
        }
    }
    sums.Normalise(columns_);
    Vertex* vertex = &MutableVertexAt(i, 0);
    for (int32_t j = 0; j < columns_; ++j) {
        vertex[j].nx = sums.x[j];
        vertex[j].ny = sums.y[j];
        vertex[j].nz = sums.z[j];
    }
}
