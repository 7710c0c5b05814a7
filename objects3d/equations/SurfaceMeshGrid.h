// SurfaceMeshGrid: a surface sampled before it becomes triangles: rows by
// columns vertices in scene coordinates, each marked valid where the
// surface is defined, and the (rows - 1) by (columns - 1) quadrilateral
// cells between them with a unit face normal each. ComputeCellData gives
// every vertex the normalised sum of the face normals of the valid cells
// around it (the grid closed on itself in both directions with wrap).
//
// Calling order: construct with the sizes, SetVertex for every vertex,
// BuildCells, ComputeCellData (or BuildCellsAndNormals for both), read the
// cells and vertices (the mesh builder of mv3dexpression), Free. A grid
// kept from one mesh to the next is Reset to the next sizes in place of
// being constructed. A grid whose storage could not be had (IsAllocated
// false) has no vertices and no cells; every operation on it does nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

class SurfaceMeshGrid {
public:
    struct Vertex {
        double x = 0.0, y = 0.0, z = 0.0; // scene coordinates
        float nx = 0.0f, ny = 0.0f, nz = 0.0f;
        uint8_t valid = 1;
    };
    // (row, column) offsets of a cell's corners from the cell: (i, j),
    // (i + 1, j), (i + 1, j + 1), (i, j + 1) for the cell at row i, column j.
    static constexpr int32_t CornerOffsets[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // What a cell keeps: its face normal and whether it is drawn.
    struct Face {
        float nx = 0.0f, ny = 0.0f, nz = 0.0f;
        uint8_t valid = 1; // all four corners are valid
    };
    // A cell as GetCell gives it: its corners' places and its face.
    struct Cell {
        int32_t corners[4][2] = {};
        float nx = 0.0f, ny = 0.0f, nz = 0.0f;
        uint8_t valid = 1;
    };
    // More vertices than this are not allocated: a surface asks for at most
    // 401 x 501 (the largest division counts the settings allow).
    static constexpr int64_t MaximumVertexCount = 1 << 24;

    // Negative sizes, or sizes beyond MaximumVertexCount, give an empty
    // grid; so does a failed allocation.
    SurfaceMeshGrid(int32_t rows, int32_t columns);

    // New sizes, as the constructor takes them, keeping the storage where it
    // is large enough (grown, never shrunk): false, with the grid empty, when
    // the sizes are refused or no memory can be had. The vertices and cells
    // hold what they held: every one is written again in the calling order.
    bool Reset(int32_t rows, int32_t columns);
    // Releases the storage; the sizes stay.
    void Free();
    bool IsAllocated() const { return allocated_; }
    int32_t GetRows() const { return rows_; }
    int32_t GetColumns() const { return columns_; }

    // 1, or 0 (nothing changed) for a place outside the grid. The normal is
    // left as it is. Inline: a surface sets every vertex of every mesh.
    int SetVertex(int32_t row, int32_t column, double x, double y, double z, int valid) {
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
    // Copies the vertex into out, which stays as it is for a place outside
    // the grid; returns out.
    Vertex* GetVertex(Vertex* out, int32_t row, int32_t column) const;
    // Corners, face normals and validity of every cell; 1.
    int BuildCells();
    // The vertex normals from the face normals of the valid cells; 1.
    int ComputeCellData(bool wrap);
    // BuildCells, then ComputeCellData without wrap, in one pass over the
    // rows: the same cells and normals, bit for bit; 1.
    int BuildCellsAndNormals();
    // A vertex row in single precision, component by component, with its
    // valid bytes, as a sampled pass holds it.
    struct rowslot {
        float* x;
        float* y;
        float* z;
        uint8_t* valid;
    };
    // A row once a pass has made its normals: its positions, its unit
    // normals, and the valid bytes of the cells above it (null on row 0),
    // all from column 0.
    struct finishedrow {
        const float* x;
        const float* y;
        const float* z;
        const float* nx;
        const float* ny;
        const float* nz;
        const uint8_t* cellsAbove;
    };
    // sample(first, count, slots) puts the vertices of the next count rows
    // (at most band) into slots[0] to slots[count - 1], each just before the
    // pass needs them; invalid vertices lie at the origin.
    using rowsampler = std::function<void(int32_t first, int32_t count, const rowslot* slots)>;
    using rowsink = std::function<void(int32_t row, const finishedrow& done)>;
    // The same pass over rows sampled as it goes, the same cells and
    // normals bit for bit as vertices set to the sampled values: with keep,
    // the vertices, cells and normals are stored in the grid as the pass
    // goes; without, the grid is left as it is, and finished takes each row
    // in turn once its normals and the cells above it are made.
    int BuildCellsAndNormals(int32_t band, const rowsampler& sample, bool keep, const rowsink& finished);
    // out gets normal (0, 0, 0) and valid 1, then the cell when it lies in
    // the grid; returns out.
    Cell* GetCell(Cell* out, int32_t row, int32_t column) const;

    // Unchecked access for the mesh builder's inner loop.
    const Vertex& VertexAt(int32_t row, int32_t column) const {
        return vertices_[static_cast<size_t>(row) * static_cast<size_t>(columns_) +
                         static_cast<size_t>(column)];
    }
    const Face& CellAt(int32_t row, int32_t column) const {
        return cells_[static_cast<size_t>(row) * static_cast<size_t>(columns_ - 1) +
                      static_cast<size_t>(column)];
    }

private:
    struct rowpass;
    struct rowvectors;
    struct rowpositions;
    // Cell row i from its vertex rows (kept in the grid with keep).
    void BuildCellRow(int32_t i, const rowpositions& top, const rowpositions& bottom, bool keep,
                      rowpass& pass);
    void LoadCellRow(int32_t r, rowvectors& out) const;
    // The normals of vertex row i, in the pass's sums, from the cell rows
    // above and below it (null outside the grid), wrapped across the
    // columns with wraps.
    void ComputeNormalRow(const rowvectors* above, const rowvectors* below, bool wraps, rowpass& pass) const;
    void StoreNormalRow(int32_t i, const rowpass& pass);
    void StoreVertexRow(int32_t i, const rowpositions& row);
    bool HasCells() const { return allocated_ && rows_ >= 2 && columns_ >= 2; }
    Vertex& MutableVertexAt(int32_t row, int32_t column) {
        return vertices_[static_cast<size_t>(row) * static_cast<size_t>(columns_) +
                         static_cast<size_t>(column)];
    }

    int32_t rows_ = -1;
    int32_t columns_ = -1;
    std::vector<Vertex> vertices_; // row after row
    std::vector<Face> cells_;      // row after row, columns - 1 a row
    bool allocated_ = false;
};
