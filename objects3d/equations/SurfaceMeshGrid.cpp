#include "objects3d/equations/SurfaceMeshGrid.h"

#include <algorithm>
#include <array>
#include <cmath>
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#elif defined(__SSE__)
#include <xmmintrin.h>
#endif
#include <new>
#include <vector>

#include "objects3d/equations/mvwidelanes.h"

namespace {

#define MV_KERNEL [[gnu::always_inline]] inline

// As D3DXVec3Normalize each: every component divided by the length; a
// zero vector stays zero. The lengths come first, so that the divisions,
// which a mesh build makes for every cell and vertex, are taken several at
// a time.
template <class Lanes>
MV_KERNEL void NormaliseVectors(float* __restrict x, float* __restrict y, float* __restrict z,
                                float* __restrict length, int32_t count) {
    for (int32_t k = 0; k < count; ++k) {
        length[k] = x[k] * x[k] + y[k] * y[k] + z[k] * z[k];
    }
    Lanes::SquareRoots(length, count);
    for (int32_t k = 0; k < count; ++k) {
        const bool zero = length[k] == 0.0f;
        const float divisor = zero ? 1.0f : length[k];
        const float a = x[k] / divisor;
        const float b = y[k] / divisor;
        const float c = z[k] / divisor;
        x[k] = zero ? 0.0f : a;
        y[k] = zero ? 0.0f : b;
        z[k] = zero ? 0.0f : c;
    }
}

// Square roots in place: std::sqrt may set errno, so the compiler takes it
// one value at a time; the processor's packed root gives the same
// correctly rounded results several at a time. Normalise is a call of its
// own, where the compiler sees that its rows do not overlap.
struct narrowlanes {
    static void SquareRoots(float* values, int32_t count) {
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
    [[gnu::noinline]] static void Normalise(float* __restrict x, float* __restrict y, float* __restrict z,
                                            float* __restrict length, int32_t count) {
        NormaliseVectors<narrowlanes>(x, y, z, length, count);
    }
};
struct widelanes {
    MV_WIDE_TARGET static void SquareRoots(float* values, int32_t count) {
        int32_t k = 0;
#if defined(__x86_64__) || defined(__i386__)
        constexpr int32_t Lanes = 8;
        for (; k + Lanes <= count; k += Lanes) {
            _mm256_storeu_ps(values + k, _mm256_sqrt_ps(_mm256_loadu_ps(values + k)));
        }
#endif
        narrowlanes::SquareRoots(values + k, count - k);
    }
    [[gnu::noinline]] MV_WIDE_TARGET static void Normalise(float* __restrict x, float* __restrict y,
                                                           float* __restrict z, float* __restrict length,
                                                           int32_t count) {
        NormaliseVectors<widelanes>(x, y, z, length, count);
    }
};

// A row of cells between two vertex rows, component by component.
struct cellrow {
    const float* top[3];
    const float* bottom[3];
    const uint8_t* topValid;
    const uint8_t* bottomValid;
    float* normal[3];
    float* length;
    uint8_t* valid;
    int32_t count;
};

// The face normals of a row of cells from its top and bottom vertex rows:
// (A - B) x (B - C) for A = top j, B = top j + 1, C = bottom j. The outputs
// are the loop's only stores, so it runs several cells at a time.
MV_KERNEL void CrossRows(const float* ax, const float* ay, const float* az, const float* cx, const float* cy,
                         const float* cz, int32_t count, float* __restrict nx, float* __restrict ny,
                         float* __restrict nz) {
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

// Each cell valid where its four corners are: every corner tested, so that
// the loop runs several cells at a time.
MV_KERNEL void CellsValid(const uint8_t* __restrict above, const uint8_t* __restrict below, int32_t count,
                          uint8_t* __restrict valid) {
    for (int32_t j = 0; j < count; ++j) {
        valid[j] = static_cast<uint8_t>((above[j] != 0) & (above[j + 1] != 0) & (below[j] != 0) &
                                        (below[j + 1] != 0));
    }
}

// An invalid cell's normal as zero, which adds nothing to its corners'.
MV_KERNEL void ZeroInvalid(const uint8_t* __restrict valid, int32_t count, float* __restrict nx,
                           float* __restrict ny, float* __restrict nz) {
    for (int32_t j = 0; j < count; ++j) {
        nx[j] = valid[j] != 0 ? nx[j] : 0.0f;
        ny[j] = valid[j] != 0 ? ny[j] : 0.0f;
        nz[j] = valid[j] != 0 ? nz[j] : 0.0f;
    }
}

// A row of cells: face normals of unit length and valid bytes, with the
// invalid cells' normals zero where asked.
template <class Lanes> MV_KERNEL void MakeCellRow(const cellrow& row, bool zeroInvalid) {
    CrossRows(row.top[0], row.top[1], row.top[2], row.bottom[0], row.bottom[1], row.bottom[2], row.count,
              row.normal[0], row.normal[1], row.normal[2]);
    Lanes::Normalise(row.normal[0], row.normal[1], row.normal[2], row.length, row.count);
    CellsValid(row.topValid, row.bottomValid, row.count, row.valid);
    if (zeroInvalid) {
        ZeroInvalid(row.valid, row.count, row.normal[0], row.normal[1], row.normal[2]);
    }
}
MV_WIDE_TARGET void MakeCellRowWide(const cellrow& row, bool zeroInvalid) {
    MakeCellRow<widelanes>(row, zeroInvalid);
}
void MakeCellRowNarrow(const cellrow& row, bool zeroInvalid) {
    MakeCellRow<narrowlanes>(row, zeroInvalid);
}

// The cells around a vertex row, component by component: the row above and
// the row below (null outside the grid).
struct normalrow {
    const float* above[3];
    const float* below[3];
    float* sum[3];
    float* length;
    int32_t cellColumns;
    bool wraps;
};

// One component of the sums of a vertex row from the cell rows above and
// below it (a row of zeros outside the grid): each vertex its cell to the
// left then to the right in the row above, then in the row below, the
// cells beyond the ends being the other end's with wraps and else zero.
MV_KERNEL void SumCells(const float* above, const float* below, int32_t cellColumns, bool wraps,
                        float* __restrict sums) {
    const int32_t last = cellColumns;
    const float aboveLeft = wraps ? above[last - 1] : 0.0f;
    const float belowLeft = wraps ? below[last - 1] : 0.0f;
    const float aboveRight = wraps ? above[0] : 0.0f;
    const float belowRight = wraps ? below[0] : 0.0f;
    sums[0] = (((0.0f + aboveLeft) + above[0]) + belowLeft) + below[0];
    for (int32_t j = 1; j < last; ++j) {
        sums[j] = (((0.0f + above[j - 1]) + above[j]) + below[j - 1]) + below[j];
    }
    sums[last] = (((0.0f + above[last - 1]) + aboveRight) + below[last - 1]) + belowRight;
}

// Each vertex (i, j) sums the cells around it in the order (i - 1, j - 1),
// (i - 1, j), (i, j - 1), (i, j), then the sums are normalised. A cell
// outside the grid adds nothing; adding +0 in its place leaves the sum as
// it is, as a sum that starts at +0 is never -0.
template <class Lanes> MV_KERNEL void MakeNormalRow(const normalrow& row, const float* zeros) {
    const int32_t columns = row.cellColumns + 1;
    for (int c = 0; c < 3; ++c) {
        if (row.cellColumns == 0) {
            row.sum[c][0] = 0.0f;
            continue;
        }
        SumCells(row.above[c] != nullptr ? row.above[c] : zeros,
                 row.below[c] != nullptr ? row.below[c] : zeros, row.cellColumns, row.wraps, row.sum[c]);
    }
    Lanes::Normalise(row.sum[0], row.sum[1], row.sum[2], row.length, columns);
}
MV_WIDE_TARGET void MakeNormalRowWide(const normalrow& row, const float* zeros) {
    MakeNormalRow<widelanes>(row, zeros);
}
void MakeNormalRowNarrow(const normalrow& row, const float* zeros) {
    MakeNormalRow<narrowlanes>(row, zeros);
}

} // namespace

// A row's vectors, component by component, with room for their lengths.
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
};

// A vertex row's positions in single precision, with their valid bytes.
struct SurfaceMeshGrid::rowpositions {
    std::vector<float> x, y, z;
    std::vector<uint8_t> valid;

    void Resize(size_t size) {
        if (x.size() < size) {
            x.resize(size);
            y.resize(size);
            z.resize(size);
            valid.resize(size);
        }
    }
    void Load(const Vertex* row, int32_t columns) {
        for (int32_t j = 0; j < columns; ++j) {
            x[j] = static_cast<float>(row[j].x);
            y[j] = static_cast<float>(row[j].y);
            z[j] = static_cast<float>(row[j].z);
            valid[j] = row[j].valid;
        }
    }
    rowslot Slot() { return {x.data(), y.data(), z.data(), valid.data()}; }
};

// What a pass over the rows holds in single precision, component by
// component: vertex row i in vertices[i % (its size)], cell row r's face
// normals (zero for an invalid cell, which adds nothing) in cells[r % 2]
// and its valid bytes in cellValid[r % 2], and the normal sums of the row
// being finished. Kept from one mesh to the next.
struct SurfaceMeshGrid::rowpass {
    std::vector<rowpositions> vertices;
    std::vector<rowslot> slots;
    rowvectors cells[2];
    std::vector<uint8_t> cellValid[2];
    rowvectors sums;
    std::vector<float> zeros; // the cells beyond the grid's first and last rows

    static rowpass& ForThread(int32_t columns, int32_t vertexRows) {
        static thread_local rowpass pass;
        const auto size = static_cast<size_t>(std::max(columns, 0));
        if (pass.vertices.size() < static_cast<size_t>(vertexRows)) {
            pass.vertices.resize(static_cast<size_t>(vertexRows));
            pass.slots.resize(pass.vertices.size());
        }
        for (rowpositions& row : pass.vertices) {
            row.Resize(size);
        }
        for (int k = 0; k < 2; ++k) {
            pass.cells[k].Resize(size);
            if (pass.cellValid[k].size() < size) {
                pass.cellValid[k].resize(size);
            }
        }
        pass.sums.Resize(size);
        if (pass.zeros.size() < size) {
            pass.zeros.resize(size, 0.0f);
        }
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
    rowpass& pass = rowpass::ForThread(columns_, 2);
    pass.vertices[0].Load(&VertexAt(0, 0), columns_);
    for (int32_t i = 0; i < rows_ - 1; ++i) {
        rowpositions& bottom = pass.vertices[(i + 1) % 2];
        bottom.Load(&VertexAt(i + 1, 0), columns_);
        BuildCellRow(i, pass.vertices[i % 2], bottom, true, pass);
    }
    return 1;
}

int SurfaceMeshGrid::ComputeCellData(bool wrap) {
    if (!allocated_) {
        return 1;
    }
    const int32_t cellRows = rows_ - 1;
    const bool wraps = wrap && cellRows > 0 && columns_ > 1;
    rowpass& pass = rowpass::ForThread(columns_, 2);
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
        ComputeNormalRow(hasAbove ? &pass.cells[0] : nullptr, hasBelow ? &pass.cells[1] : nullptr, wraps,
                         pass);
        StoreNormalRow(i, pass);
    }
    return 1;
}

int SurfaceMeshGrid::BuildCellsAndNormals() {
    return BuildCellsAndNormals(rows_, nullptr, true, nullptr);
}

// Vertex row i's normal takes cell rows i - 1 and i, which take vertex rows
// up to i + 1: each row is read once, and its cells are summed while they
// are at hand, where the two steps apart each walk the whole grid. Sampled
// rows wait in the pass, a band and the two rows being worked on, so that
// a pass that does not keep them never touches the grid's storage.
int SurfaceMeshGrid::BuildCellsAndNormals(int32_t band, const rowsampler& sample, bool keep,
                                          const rowsink& finished) {
    if (!allocated_) {
        return 1;
    }
    const int32_t cellRows = HasCells() ? rows_ - 1 : 0;
    band = sample ? std::max(band, 1) : 1;
    const int32_t window = band + 2;
    rowpass& pass = rowpass::ForThread(columns_, window);
    const auto rowAt = [&pass, window](int32_t row) -> rowpositions& {
        return pass.vertices[static_cast<size_t>(row % window)];
    };
    int32_t sampled = 0;
    for (int32_t i = 0; i < rows_; ++i) {
        while (sampled < std::min(i + 2, rows_)) {
            const int32_t count = std::min(band, rows_ - sampled);
            for (int32_t k = 0; k < count; ++k) {
                if (sample) {
                    pass.slots[static_cast<size_t>(k)] = rowAt(sampled + k).Slot();
                } else {
                    rowAt(sampled + k).Load(&VertexAt(sampled + k, 0), columns_);
                }
            }
            if (sample) {
                sample(sampled, count, pass.slots.data());
            }
            for (int32_t k = 0; k < count && sample && keep; ++k) {
                StoreVertexRow(sampled + k, rowAt(sampled + k));
            }
            sampled += count;
        }
        if (i < cellRows) {
            BuildCellRow(i, rowAt(i), rowAt(i + 1), keep, pass);
        }
        const bool hasAbove = i > 0 && i <= cellRows;
        const rowvectors* above = hasAbove ? &pass.cells[(i - 1) % 2] : nullptr;
        const rowvectors* below = i < cellRows ? &pass.cells[i % 2] : nullptr;
        ComputeNormalRow(above, below, false, pass);
        if (keep) {
            StoreNormalRow(i, pass);
        }
        if (finished) {
            const rowpositions& row = rowAt(i);
            finished(i, {row.x.data(), row.y.data(), row.z.data(), pass.sums.x.data(), pass.sums.y.data(),
                         pass.sums.z.data(), hasAbove ? pass.cellValid[(i - 1) % 2].data() : nullptr});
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
// C = (i + 1, j); the fourth corner takes no part. Leaves the cells'
// normals (zero for an invalid cell) and valid bytes in the pass.
void SurfaceMeshGrid::BuildCellRow(int32_t i, const rowpositions& top, const rowpositions& bottom, bool keep,
                                   rowpass& pass) {
    const int32_t cellColumns = columns_ - 1;
    rowvectors& normals = pass.cells[i % 2];
    float* nx = normals.x.data();
    float* ny = normals.y.data();
    float* nz = normals.z.data();
    uint8_t* valid = pass.cellValid[i % 2].data();
    const cellrow row{{top.x.data(), top.y.data(), top.z.data()},
                      {bottom.x.data(), bottom.y.data(), bottom.z.data()},
                      top.valid.data(),
                      bottom.valid.data(),
                      {nx, ny, nz},
                      normals.length.data(),
                      valid,
                      cellColumns};
    if (HasWideLanes()) {
        MakeCellRowWide(row, !keep);
    } else {
        MakeCellRowNarrow(row, !keep);
    }
    if (keep) {
        Face* cell = &cells_[static_cast<size_t>(i) * static_cast<size_t>(cellColumns)];
        for (int32_t j = 0; j < cellColumns; ++j) {
            cell[j] = Face{nx[j], ny[j], nz[j], valid[j]};
        }
        ZeroInvalid(valid, cellColumns, nx, ny, nz);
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

// The normals of a vertex row, in the pass's sums.
void SurfaceMeshGrid::ComputeNormalRow(const rowvectors* above, const rowvectors* below, bool wraps,
                                       rowpass& pass) const {
    if (columns_ == 0) {
        return;
    }
    const auto components = [](const rowvectors* cells) {
        return cells == nullptr
                   ? std::array<const float*, 3>{}
                   : std::array<const float*, 3>{cells->x.data(), cells->y.data(), cells->z.data()};
    };
    const std::array<const float*, 3> up = components(above);
    const std::array<const float*, 3> down = components(below);
    rowvectors& sums = pass.sums;
    const normalrow row{{up[0], up[1], up[2]},
                        {down[0], down[1], down[2]},
                        {sums.x.data(), sums.y.data(), sums.z.data()},
                        sums.length.data(),
                        columns_ - 1,
                        wraps};
    if (HasWideLanes()) {
        MakeNormalRowWide(row, pass.zeros.data());
    } else {
        MakeNormalRowNarrow(row, pass.zeros.data());
    }
}

void SurfaceMeshGrid::StoreNormalRow(int32_t i, const rowpass& pass) {
    Vertex* vertex = &MutableVertexAt(i, 0);
    for (int32_t j = 0; j < columns_; ++j) {
        vertex[j].nx = pass.sums.x[j];
        vertex[j].ny = pass.sums.y[j];
        vertex[j].nz = pass.sums.z[j];
    }
}

void SurfaceMeshGrid::StoreVertexRow(int32_t i, const rowpositions& row) {
    Vertex* vertex = &MutableVertexAt(i, 0);
    for (int32_t j = 0; j < columns_; ++j) {
        vertex[j].x = row.x[j];
        vertex[j].y = row.y[j];
        vertex[j].z = row.z[j];
        vertex[j].valid = row.valid[j];
    }
}

#undef MV_KERNEL
