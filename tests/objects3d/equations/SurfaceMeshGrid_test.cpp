// The surface mesh grid: sizes and bounds, the face normal of each cell,
// and vertex normals averaged over the valid cells around each vertex,
// with and without wrapping.
#include "objects3d/equations/SurfaceMeshGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

// Double precision for the expected values; the grid's own normals are compared in single
// precision.
struct vec {
    double x, y, z;
};

// Needs a nonzero vector, since it divides by the length unguarded; a test expecting a zero normal
// passes {0, 0, 0} directly instead.
vec Normalised(vec v) {
    const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / length, v.y / length, v.z / length};
}

// The tolerance absorbs the gap between double expectations and single-precision normals. The
// place must lie inside the grid, because GetVertex leaves the record unchanged otherwise and the
// uninitialised local would be compared.
void ExpectNormal(const SurfaceMeshGrid& grid, int row, int column, vec expected) {
    SurfaceMeshGrid::Vertex vertex;
    grid.GetVertex(&vertex, row, column);
    EXPECT_NEAR(vertex.nx, expected.x, 1e-6) << row << "," << column;
    EXPECT_NEAR(vertex.ny, expected.y, 1e-6) << row << "," << column;
    EXPECT_NEAR(vertex.nz, expected.z, 1e-6) << row << "," << column;
}

// A 3 x 3 grid in the plane z = 0 (x the column, y the row) but for vertex
// (0, 0), raised to z = 1: cell (0, 0) then faces (1, 1, 1), the others
// (0, 0, 1).
SurfaceMeshGrid RaisedCorner() {
    SurfaceMeshGrid grid(3, 3);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // The arguments run row, column, x, y, z, valid flag, so the column j comes first
            // among the coordinates.
            grid.SetVertex(i, j, j, i, i == 0 && j == 0 ? 1.0 : 0.0, 1);
        }
    }
    return grid;
}

// Despite the name this is 1/sqrt(3), about 0.577: the component of the unit vector along (1, 1,
// 1). It must stay above Tilted, which is initialised from it.
const double Third = 1.0 / std::sqrt(3.0);
const vec Tilted{Third, Third, Third};

TEST(SurfaceMeshGrid, SizesCellsAndCorners) {
    // 51 x 51 vertices enclose 50 x 50 cells, so (49, 49) is the last cell.
    SurfaceMeshGrid grid(51, 51);
    ASSERT_TRUE(grid.IsAllocated());
    EXPECT_EQ(grid.GetRows(), 51);
    EXPECT_EQ(grid.GetColumns(), 51);
    EXPECT_EQ(grid.BuildCells(), 1);
    SurfaceMeshGrid::Cell cell;
    grid.GetCell(&cell, 49, 49);
    // Corners go around the cell as row, column pairs: its own vertex, the next row, the diagonal,
    // then the next column.
    const int32_t corners[4][2] = {{49, 49}, {50, 49}, {50, 50}, {49, 50}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(cell.corners[k][0], corners[k][0]);
        EXPECT_EQ(cell.corners[k][1], corners[k][1]);
    }
    // Outside the grid: the out record's normal is cleared and it is valid.
    cell.nx = 5;
    cell.valid = 0;
    // Row 50 exists for vertices but not for cells. The stale values 5 and 0 set before the call
    // show that GetCell really writes the record.
    grid.GetCell(&cell, 50, 0);
    EXPECT_EQ(cell.nx, 0.0f);
    EXPECT_EQ(cell.valid, 1);
    grid.Free();
    // A second Free must be harmless. As the sizes survive it, only IsAllocated tells whether
    // there is storage.
    grid.Free();
    EXPECT_FALSE(grid.IsAllocated());
    EXPECT_EQ(grid.GetRows(), 51) << "the sizes stay";
}

TEST(SurfaceMeshGrid, PlacesOutsideTheGridAreRefused) {
    SurfaceMeshGrid grid(2, 3);
    EXPECT_EQ(grid.SetVertex(2, 0, 1, 1, 1, 1), 0);
    EXPECT_EQ(grid.SetVertex(0, -1, 1, 1, 1, 1), 0);
    // A valid flag of 0 is no refusal: the vertex is stored with its position and merely marked as
    // a hole.
    EXPECT_EQ(grid.SetVertex(1, 2, 1, 2, 3, 0), 1);
    SurfaceMeshGrid::Vertex vertex;
    // A marker value: unlike GetCell, GetVertex must not touch the record when the place is
    // outside.
    vertex.x = 9;
    grid.GetVertex(&vertex, 0, 3);
    EXPECT_EQ(vertex.x, 9.0) << "unchanged";
    grid.GetVertex(&vertex, 1, 2);
    EXPECT_EQ(vertex.z, 3.0);
    EXPECT_EQ(vertex.valid, 0);

    // Negative sizes and a count of 10,000,000,000 vertices, too many for 32 bits, must both leave
    // the grid unallocated. SetVertex then reports 0, but the two passes still return 1, so their
    // result does not reveal missing storage.
    for (auto [rows, columns] : {std::pair{-1, 4}, std::pair{4, -1}, std::pair{100000, 100000}}) {
        SurfaceMeshGrid empty(rows, columns);
        EXPECT_FALSE(empty.IsAllocated());
        EXPECT_EQ(empty.SetVertex(0, 0, 0, 0, 0, 1), 0);
        EXPECT_EQ(empty.BuildCells(), 1);
        EXPECT_EQ(empty.ComputeCellData(true), 1);
    }
}

TEST(SurfaceMeshGrid, FaceNormalsComeFromThreeCorners) {
    SurfaceMeshGrid grid = RaisedCorner();
    grid.BuildCells();
    SurfaceMeshGrid::Cell cell;
    // The corners (0,0,1), (1,0,0) and (0,1,0) span the plane x + y + z = 1. The fourth corner
    // (1,1,0) lies off it, so an exact (1, 1, 1) direction shows that it takes no part.
    grid.GetCell(&cell, 0, 0);
    EXPECT_NEAR(cell.nx, Third, 1e-6);
    EXPECT_NEAR(cell.ny, Third, 1e-6);
    EXPECT_NEAR(cell.nz, Third, 1e-6);
    grid.GetCell(&cell, 1, 1);
    EXPECT_EQ(cell.nz, 1.0f);
    EXPECT_EQ(cell.valid, 1);
}

// Inner vertices average four cells, edge vertices two, corners one.
TEST(SurfaceMeshGrid, VertexNormalsAverageTheValidCellsAround) {
    SurfaceMeshGrid grid = RaisedCorner();
    grid.BuildCells();
    // Faces come first, because the vertex normals are summed from them.
    grid.ComputeCellData(false);
    ExpectNormal(grid, 0, 0, Tilted);
    // Vertex (0, 1) touches the tilted cell and one flat cell: their sum is (Third, Third, Third +
    // 1). Only the direction counts, so the sum is scaled to unit length without dividing by the
    // number of cells.
    ExpectNormal(grid, 0, 1, Normalised({Third, Third, Third + 1}));
    ExpectNormal(grid, 1, 1, Normalised({Third, Third, Third + 3}));
    ExpectNormal(grid, 2, 2, {0, 0, 1});

    // An invalid vertex leaves its cells out of every vertex normal.
    grid.SetVertex(2, 2, 2, 2, 0, 0);
    // Both steps run again, so that the cells take up the changed flag before the vertices sum
    // them.
    grid.BuildCells();
    grid.ComputeCellData(false);
    SurfaceMeshGrid::Cell cell;
    grid.GetCell(&cell, 1, 1);
    EXPECT_EQ(cell.valid, 0);
    EXPECT_EQ(cell.nz, 1.0f) << "its normal still exists";
    // Three of the four cells around the centre remain, the tilted one and two flat ones, hence +
    // 2 instead of + 3.
    ExpectNormal(grid, 1, 1, Normalised({Third, Third, Third + 2}));
    ExpectNormal(grid, 2, 2, {0, 0, 0}); // no valid cell: the zero sum
}

// Closed in both directions, the corner meets all four cells.
TEST(SurfaceMeshGrid, WrappingClosesTheGrid) {
    SurfaceMeshGrid grid = RaisedCorner();
    grid.BuildCells();
    grid.ComputeCellData(true);
    // With 2 x 2 cells, vertex (0, 0) looks for cell row -1 and finds row 1, and likewise for
    // columns, so it reaches the four cells that the centre does.
    const vec all = Normalised({Third, Third, Third + 3});
    ExpectNormal(grid, 0, 0, all);
    ExpectNormal(grid, 2, 2, all);
    ExpectNormal(grid, 0, 2, all);
}

// The face and vertex normals as the grid's algorithm states them, one cell
// and one vertex at a time in single precision, beside what the grid's row
// passes give: the fused pass, and the two steps with and without wrap,
// bit for bit, on bumpy grids with holes, of every shape down to one row
// or column.
struct reference {
    // Row by row, with one cell fewer per row than there are vertices.
    std::vector<SurfaceMeshGrid::Face> cells;
    std::vector<float> normals; // x, y, z of each vertex
};

void NormaliseInPlace(float v[3]) {
    // The float overload of sqrt keeps the arithmetic in single precision. A zero length gives
    // zeros instead of NaN, for degenerate cells and for vertices without valid cells.
    const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    for (int k = 0; k < 3; ++k) {
        v[k] = length == 0.0f ? 0.0f : v[k] / length;
    }
}

reference ReferenceOf(const SurfaceMeshGrid& grid, bool wrap) {
    const int rows = grid.GetRows();
    const int columns = grid.GetColumns();
    const int cellRows = rows - 1;
    const int cellColumns = columns - 1;
    reference result;
    const auto position = [&](int i, int j, float p[3]) {
        const SurfaceMeshGrid::Vertex& v = grid.VertexAt(i, j);
        // Rounding to float happens before the subtraction; subtracting in double first could
        // change the last bits.
        p[0] = static_cast<float>(v.x);
        p[1] = static_cast<float>(v.y);
        p[2] = static_cast<float>(v.z);
    };
    for (int i = 0; i < cellRows && columns > 1; ++i) {
        for (int j = 0; j < cellColumns; ++j) {
            float a[3], b[3], c[3];
            position(i, j, a);
            position(i, j + 1, b);
            position(i + 1, j, c);
            const float u[3] = {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
            const float v[3] = {b[0] - c[0], b[1] - c[1], b[2] - c[2]};
            // The cross product of a - b and b - c. With x along columns and y along rows a flat
            // cell gives +z; swapping the operands would flip every normal.
            float n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
            NormaliseInPlace(n);
            // Validity needs all four corners, though the normal uses three; the normal is stored
            // either way.
            const bool valid = grid.VertexAt(i, j).valid != 0 && grid.VertexAt(i + 1, j).valid != 0 &&
                               grid.VertexAt(i + 1, j + 1).valid != 0 && grid.VertexAt(i, j + 1).valid != 0;
            result.cells.push_back({n[0], n[1], n[2], static_cast<uint8_t>(valid ? 1 : 0)});
        }
    }
    // A single row or column has no cells, so there is nothing to wrap to.
    const bool wraps = wrap && cellRows > 0 && cellColumns > 0;
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            float sum[3] = {0.0f, 0.0f, 0.0f};
            // The order of the four cells matters: float addition is not associative, so another
            // order could differ in the last bit.
            for (const auto& offset :
                 {std::pair{-1, -1}, std::pair{-1, 0}, std::pair{0, -1}, std::pair{0, 0}}) {
                int r = i + offset.first;
                int c = j + offset.second;
                if (wraps) {
                    // For 3 rows there are 2 cell rows: vertex row 0 turns -1 into 1, and vertex
                    // row 2 turns 2 into 0.
                    r = r < 0 ? cellRows - 1 : (r >= cellRows ? 0 : r);
                    c = c < 0 ? cellColumns - 1 : (c >= cellColumns ? 0 : c);
                }
                if (r < 0 || r >= cellRows || c < 0 || c >= cellColumns) {
                    continue;
                }
                // The stride is the cell columns, not the vertex columns: in a 3 x 7 grid cell (1,
                // 2) is at 1 * 6 + 2 = 8.
                const SurfaceMeshGrid::Face& cell = result.cells[static_cast<size_t>(r * cellColumns + c)];
                if (cell.valid == 1) {
                    sum[0] += cell.nx;
                    sum[1] += cell.ny;
                    sum[2] += cell.nz;
                }
            }
            NormaliseInPlace(sum);
            result.normals.insert(result.normals.end(), sum, sum + 3);
        }
    }
    return result;
}

// Positions from a fixed generator, every seventh vertex invalid.
SurfaceMeshGrid BumpyGrid(int rows, int columns) {
    SurfaceMeshGrid grid(rows, columns);
    uint32_t state = 12345;
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits divided by 2^24, less a half, lie in [-0.5, 0.5).
        return static_cast<double>(state >> 8) / (1 << 24) - 0.5;
    };
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            // x and y move by at most 0.15 from their unit lattice, so neighbours keep their
            // order. In the 2 x 2 grid vertex 3 is the hole, which voids its only cell and leaves
            // all four normals zero.
            grid.SetVertex(i, j, j + 0.3 * next(), i + 0.3 * next(), next(),
                           (i * columns + j) % 7 == 3 ? 0 : 1);
        }
    }
    return grid;
}

TEST(SurfaceMeshGrid, RowPassesGiveTheStatedNormalsBitForBit) {
    enum class passes { Fused, TwoSteps, Wrapped };
    const std::pair<int, int> sizes[] = {{1, 1}, {1, 5}, {5, 1}, {2, 2}, {3, 7}, {17, 33}, {40, 9}};
    for (const auto& [rows, columns] : sizes) {
        for (passes pass : {passes::Fused, passes::TwoSteps, passes::Wrapped}) {
            // A fresh grid for each pass, so no normals carry over from the one before.
            SurfaceMeshGrid grid = BumpyGrid(rows, columns);
            // The reference reads only positions and valid flags, so it can be taken before the
            // grid has built anything.
            const reference expected = ReferenceOf(grid, pass == passes::Wrapped);
            if (pass == passes::Fused) {
                EXPECT_EQ(grid.BuildCellsAndNormals(), 1);
            } else {
                grid.BuildCells();
                grid.ComputeCellData(pass == passes::Wrapped);
            }
            const int shown = static_cast<int>(pass);
            // k follows the order in which the reference pushed its cells, so the loops must nest
            // the same way.
            size_t k = 0;
            for (int i = 0; i + 1 < rows && columns > 1; ++i) {
                for (int j = 0; j + 1 < columns; ++j, ++k) {
                    const SurfaceMeshGrid::Face& cell = grid.CellAt(i, j);
                    ASSERT_EQ(cell.valid, expected.cells[k].valid) << rows << "x" << columns << " " << shown;
                    ASSERT_EQ(cell.nx, expected.cells[k].nx) << rows << "x" << columns << " " << shown;
                    ASSERT_EQ(cell.ny, expected.cells[k].ny) << rows << "x" << columns << " " << shown;
                    ASSERT_EQ(cell.nz, expected.cells[k].nz) << rows << "x" << columns << " " << shown;
                }
            }
            for (int i = 0; i < rows; ++i) {
                for (int j = 0; j < columns; ++j) {
                    const SurfaceMeshGrid::Vertex& vertex = grid.VertexAt(i, j);
                    const float* normal = &expected.normals[static_cast<size_t>(3 * (i * columns + j))];
                    ASSERT_EQ(vertex.nx, normal[0])
                        << i << "," << j << " of " << rows << "x" << columns << " " << shown;
                    ASSERT_EQ(vertex.ny, normal[1])
                        << i << "," << j << " of " << rows << "x" << columns << " " << shown;
                    ASSERT_EQ(vertex.nz, normal[2])
                        << i << "," << j << " of " << rows << "x" << columns << " " << shown;
                }
            }
        }
    }
}

} // namespace
