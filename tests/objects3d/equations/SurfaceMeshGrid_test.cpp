// The surface mesh grid: sizes and bounds, the face normal of each cell,
// and vertex normals averaged over the valid cells around each vertex,
// with and without wrapping.
#include "objects3d/equations/SurfaceMeshGrid.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct vec {
    double x, y, z;
};

vec Normalised(vec v) {
    const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / length, v.y / length, v.z / length};
}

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
            grid.SetVertex(i, j, j, i, i == 0 && j == 0 ? 1.0 : 0.0, 1);
        }
    }
    return grid;
}

const double Third = 1.0 / std::sqrt(3.0);
const vec Tilted{Third, Third, Third};

TEST(SurfaceMeshGrid, SizesCellsAndCorners) {
    SurfaceMeshGrid grid(51, 51);
    ASSERT_TRUE(grid.IsAllocated());
    EXPECT_EQ(grid.GetRows(), 51);
    EXPECT_EQ(grid.GetColumns(), 51);
    EXPECT_EQ(grid.BuildCells(), 1);
    SurfaceMeshGrid::Cell cell;
    grid.GetCell(&cell, 49, 49);
    const int32_t corners[4][2] = {{49, 49}, {50, 49}, {50, 50}, {49, 50}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(cell.corners[k][0], corners[k][0]);
        EXPECT_EQ(cell.corners[k][1], corners[k][1]);
    }
    // Outside the grid: the out record's normal is cleared and it is valid.
    cell.nx = 5;
    cell.valid = 0;
    grid.GetCell(&cell, 50, 0);
    EXPECT_EQ(cell.nx, 0.0f);
    EXPECT_EQ(cell.valid, 1);
    grid.Free();
    grid.Free();
    EXPECT_FALSE(grid.IsAllocated());
    EXPECT_EQ(grid.GetRows(), 51) << "the sizes stay";
}

TEST(SurfaceMeshGrid, PlacesOutsideTheGridAreRefused) {
    SurfaceMeshGrid grid(2, 3);
    EXPECT_EQ(grid.SetVertex(2, 0, 1, 1, 1, 1), 0);
    EXPECT_EQ(grid.SetVertex(0, -1, 1, 1, 1, 1), 0);
    EXPECT_EQ(grid.SetVertex(1, 2, 1, 2, 3, 0), 1);
    SurfaceMeshGrid::Vertex vertex;
    vertex.x = 9;
    grid.GetVertex(&vertex, 0, 3);
    EXPECT_EQ(vertex.x, 9.0) << "unchanged";
    grid.GetVertex(&vertex, 1, 2);
    EXPECT_EQ(vertex.z, 3.0);
    EXPECT_EQ(vertex.valid, 0);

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
    grid.ComputeCellData(false);
    ExpectNormal(grid, 0, 0, Tilted);
    ExpectNormal(grid, 0, 1, Normalised({Third, Third, Third + 1}));
    ExpectNormal(grid, 1, 1, Normalised({Third, Third, Third + 3}));
    ExpectNormal(grid, 2, 2, {0, 0, 1});

    // An invalid vertex leaves its cells out of every vertex normal.
    grid.SetVertex(2, 2, 2, 2, 0, 0);
    grid.BuildCells();
    grid.ComputeCellData(false);
    SurfaceMeshGrid::Cell cell;
    grid.GetCell(&cell, 1, 1);
    EXPECT_EQ(cell.valid, 0);
    EXPECT_EQ(cell.nz, 1.0f) << "its normal still exists";
    ExpectNormal(grid, 1, 1, Normalised({Third, Third, Third + 2}));
    ExpectNormal(grid, 2, 2, {0, 0, 0}); // no valid cell: the zero sum
}

// Closed in both directions, the corner meets all four cells.
TEST(SurfaceMeshGrid, WrappingClosesTheGrid) {
    SurfaceMeshGrid grid = RaisedCorner();
    grid.BuildCells();
    grid.ComputeCellData(true);
    const vec all = Normalised({Third, Third, Third + 3});
    ExpectNormal(grid, 0, 0, all);
    ExpectNormal(grid, 2, 2, all);
    ExpectNormal(grid, 0, 2, all);
}

} // namespace
