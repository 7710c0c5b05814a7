// Surfaces on the headless Direct3D device: the mesh a grid becomes
// (counts, shared vertices, holes, colours, index formats), drawing in
// chunks the device takes and clipped to the box, picking along a ray, and
// what a device short of memory leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

#include "expressions/mvconstant.h"
#include "objects3d/equations/SurfaceMeshGrid.h"
#include "objects3d/equations/mv3dcartesianequationstartupoptions.h"
#include "objects3d/equations/mv3dcartesianexpression.h"
#include "objects3d/equations/mvzfxyexpression.h"
#include "tests/objects3d/equations/mv3dmeshtesting.h"

namespace {

using meshvertex = mv3dmeshvertex;

class SurfaceMesh : public mv3dmeshtest {
protected:
    // A new device under the limits in force, set up as the page sets it.
    void RecreateDevice() {
        if (equation_ != nullptr) {
            equation_->InvalidateDeviceObjects(device, 1);
            equation_.reset();
        }
        CreateDevice(D3DCREATE_HARDWARE_VERTEXPROCESSING);
        PreparePage();
    }
};

// The cells share a front and a back copy of each grid vertex: 51 x 51 x 2
// vertices for the 30 000 corners of 10 000 triangles.
TEST_F(SurfaceMesh, FiftyOneByFiftyOneGivesTwentyFiveHundredCells) {
    mv3dexpression& branch = *Restored(u"z=x+y").GetExpression(0);
    ASSERT_NE(branch.vertexBuffer, nullptr);
    ASSERT_NE(branch.indexBuffer, nullptr);
    EXPECT_EQ(branch.GetTriangleCount(), 10000u);
    EXPECT_EQ(branch.vertexCount, 51 * 51 * 2);
    ASSERT_EQ(branch.GetChunks().size(), 1u) << "the rasteriser takes the whole grid in one draw";
    D3DVERTEXBUFFER_DESC vertexDesc;
    branch.vertexBuffer->GetDesc(&vertexDesc);
    EXPECT_EQ(vertexDesc.Size, 51u * 51 * 2 * 28);
    EXPECT_EQ(vertexDesc.FVF, 0x52u);
    EXPECT_EQ(vertexDesc.Pool, D3DPOOL_MANAGED);
    EXPECT_NE(vertexDesc.Usage & D3DUSAGE_WRITEONLY, 0u);
    D3DINDEXBUFFER_DESC indexDesc;
    branch.indexBuffer->GetDesc(&indexDesc);
    EXPECT_EQ(indexDesc.Format, D3DFMT_INDEX16) << "indices within a block take 16 bits";
    EXPECT_EQ(indexDesc.Size, 30000u * 2);

    // The first and last rows and columns lie on the range ends.
    const std::vector<meshvertex> vertices = Vertices(branch);
    ASSERT_EQ(vertices.size(), 30000u);
    float lowest = 1;
    float highest = -1;
    for (const meshvertex& v : vertices) {
        lowest = std::min(lowest, v.x);
        highest = std::max(highest, v.y);
    }
    EXPECT_EQ(lowest, -1.0f);
    EXPECT_EQ(highest, 1.0f);
    // Front and back faces: the back repeats the front's corners, normals negated.
    EXPECT_EQ(vertices[6].nz, -vertices[2].nz);
    EXPECT_EQ(vertices[6].x, vertices[2].x);
}

// Row 25 falls on x = 0, where 1/x is undefined: the cells on both sides go.
TEST_F(SurfaceMesh, AnUndefinedRowLeavesATwoCellBand) {
    mv3dexpression& branch = *Restored(u"z=1/x").GetExpression(0);
    EXPECT_EQ(branch.GetTriangleCount(), 50u * 48 * 4);
    for (const meshvertex& v : Vertices(branch)) {
        ASSERT_NE(v.x, 0.0f);
    }
}

TEST_F(SurfaceMesh, DivisionCountsSizeTheGrid) {
    mv3dequation& equation = Restored(u"z=x*y");
    auto& branch = dynamic_cast<mvzfxyexpression&>(*equation.GetExpression(0));
    auto* options = dynamic_cast<mv3dcartesianequationstartupoptions*>(equation.startupOptions);
    ASSERT_NE(options, nullptr);
    ASSERT_EQ(branch.options, options);
    struct countcase {
        int32_t first, second;
        int32_t rows, columns;
    };
    // Counts a page may hold beyond the dialog's limits give the default.
    const countcase cases[] = {{10, 20, 11, 21}, {400, 500, 401, 501}, {401, 500, 51, 51},
                               {0, 20, 51, 51},  {-5, -5, 51, 51},     {1, 1, 2, 2}};
    for (const countcase& c : cases) {
        options->firstDivisions = c.first;
        options->secondDivisions = c.second;
        int32_t rows = 0;
        int32_t columns = 0;
        branch.GetGridSize(&rows, &columns);
        EXPECT_EQ(rows, c.rows) << c.first << "x" << c.second;
        EXPECT_EQ(columns, c.columns) << c.first << "x" << c.second;
    }
    options->firstDivisions = 10;
    options->secondDivisions = 20;
    equation.InvalidateDeviceObjects(device, 1);
    equation.RestoreDeviceObjects(device, 1);
    EXPECT_EQ(branch.GetTriangleCount(), 10u * 20 * 4);
    EXPECT_EQ(branch.vertexCount, 11 * 21 * 2);
}

TEST_F(SurfaceMesh, VertexColoursFollowFillSelectionAndTransparency) {
    mv3dequation& equation = Restored(u"z=x");
    mvaxisobjectdrawoptions options = equation.GetDrawOptions();
    options.fillColour1 = TColor(10, 20, 30);
    options.fifthColour = TColor(40, 50, 60);
    options.transparent = 1;
    options.transparency = 50;
    equation.SetDrawOptions(options, mvaxisobjectdrawoptions::CHANGE_ALL);
    equation.InvalidateDeviceObjects(device, 1);
    equation.RestoreDeviceObjects(device, 1);
    EXPECT_EQ(Vertices(*equation.GetExpression(0))[0].colour, D3DCOLOR_ARGB(127, 10, 20, 30));

    options.transparency = 0;
    equation.SetDrawOptions(options, mvaxisobjectdrawoptions::CHANGE_ALL);
    equation.SetSelected(1);
    equation.InvalidateDeviceObjects(device, 1);
    equation.RestoreDeviceObjects(device, 1);
    EXPECT_EQ(Vertices(*equation.GetExpression(0))[0].colour, D3DCOLOR_ARGB(255, 40, 50, 60));
}

// Devices that take 100 primitives a draw. With 16-bit indices the grid is
// cut into chunks of one row of 25 cells (100 triangles, 2 x 2 x 26
// vertices), every block within what the device indexes and every index
// within its block. A device whose indices cannot reach one cell's eight
// vertices draws every triangle from corners of its own, without indices.
// Either way the surface is drawn whole.
TEST_F(SurfaceMesh, SmallDevicesTakeShortIndicesAndSmallChunks) {
    for (const int64_t maxVertexIndex : {0xFFFF, 6}) {
        mvd3d9limits limits;
        limits.maxVertexIndex = maxVertexIndex;
        limits.maxPrimitiveCount = 100;
        mvscopedd3dlimits scoped(limits);
        RecreateDevice();
        mv3dexpression& branch = *Restored(u"z=x^2-y^2").GetExpression(0);
        EXPECT_EQ(branch.GetTriangleCount(), 10000u) << maxVertexIndex;
        EXPECT_EQ(Vertices(branch).size(), 30000u) << maxVertexIndex;
        if (maxVertexIndex == 0xFFFF) {
            D3DINDEXBUFFER_DESC indexDesc;
            branch.indexBuffer->GetDesc(&indexDesc);
            EXPECT_EQ(indexDesc.Format, D3DFMT_INDEX16);
            EXPECT_EQ(branch.GetChunks().size(), 50u * 2) << "two chunks a row";
            for (const mv3dexpression::meshchunk& chunk : branch.GetChunks()) {
                EXPECT_LE(chunk.triangles, 100u);
                EXPECT_LE(chunk.vertices, 0x10000u);
            }
            EXPECT_EQ(branch.GetChunks()[0].vertices, 104u);
            EXPECT_EQ(branch.GetChunks()[1].baseVertex, 104u);
            EXPECT_EQ(branch.GetChunks()[1].startIndex, 300u);
        } else {
            EXPECT_TRUE(branch.GetChunks().empty());
            EXPECT_EQ(branch.vertexCount, 30000);
        }
        EXPECT_EQ(RenderFrame(*equation_), 0) << "no draw exceeds what the device takes";
        EXPECT_TRUE(Covered(0.25f, 0.25f, 0.0f)) << maxVertexIndex;
        EXPECT_TRUE(Covered(-0.5f, 0.25f, 0.75f)) << maxVertexIndex;
    }
}

// The corners of a grid's triangles in drawing order as its cells give
// them: each valid cell's front V0, V3, V1 and V3, V2, V1 with the vertex
// normals, then its back V1, V3, V0 and V1, V2, V3 with them negated.
std::vector<meshvertex> CellCorners(const SurfaceMeshGrid& grid, int shift, D3DCOLOR colour) {
    constexpr int FrontCorners[6] = {0, 3, 1, 3, 2, 1};
    constexpr int BackCorners[6] = {1, 3, 0, 1, 2, 3};
    std::vector<meshvertex> corners;
    corners.reserve(static_cast<size_t>(grid.GetRows()) * static_cast<size_t>(grid.GetColumns()) *
                    mv3dexpression::CornersPerCell);
    for (int r = shift; r < grid.GetRows() - 1 - shift; ++r) {
        for (int c = shift; c < grid.GetColumns() - 1 - shift; ++c) {
            if (grid.CellAt(r, c).valid != 1) {
                continue;
            }
            for (float sign : {1.0f, -1.0f}) {
                for (int k : sign > 0 ? FrontCorners : BackCorners) {
                    const SurfaceMeshGrid::Vertex& v = grid.VertexAt(
                        r + SurfaceMeshGrid::CornerOffsets[k][0], c + SurfaceMeshGrid::CornerOffsets[k][1]);
                    corners.push_back({static_cast<float>(v.x), static_cast<float>(v.y),
                                       static_cast<float>(v.z), sign * v.nx, sign * v.ny, sign * v.nz,
                                       colour});
                }
            }
        }
    }
    return corners;
}

bool SameCorners(const std::vector<meshvertex>& a, const std::vector<meshvertex>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(meshvertex)) == 0;
}

// A grid past what 16-bit indices reach (110 x 601 vertices, 132,220 with
// both copies) is cut into blocks of whole rows of at most 65,536 vertices
// (53 cell rows), each indexed by 16 bits from its first vertex. Rows 0 to
// 53 are holes, so the first block has no valid cell and is left out. With
// and without the border, the triangles are the cells' own.
TEST_F(SurfaceMesh, LargeGridsDrawTheirCellsThroughShortIndices) {
    mv3dexpression& branch = *Restored(u"z=x+y").GetExpression(0);
    SurfaceMeshGrid grid(110, 601);
    for (int i = 0; i < 110; ++i) {
        for (int j = 0; j < 601; ++j) {
            const double x = -1.0 + 2.0 * j / 600;
            const double y = -1.0 + 2.0 * i / 109;
            grid.SetVertex(i, j, x, y, 0.5 * std::sin(3 * x) * std::cos(2 * y), i <= 53 ? 0 : 1);
        }
    }
    grid.BuildCellsAndNormals();
    for (const bool border : {false, true}) {
        ASSERT_EQ(branch.BuildMeshFromGrid(device, grid, border), 0);
        D3DINDEXBUFFER_DESC indexDesc;
        branch.indexBuffer->GetDesc(&indexDesc);
        EXPECT_EQ(indexDesc.Format, D3DFMT_INDEX16);
        UINT blockVertices = 0;
        for (const mv3dexpression::meshchunk& chunk : branch.GetChunks()) {
            EXPECT_LE(chunk.vertices, 0x10000u);
            EXPECT_EQ(chunk.baseVertex, blockVertices) << "blocks follow each other";
            blockVertices += chunk.vertices;
        }
        EXPECT_EQ(static_cast<UINT>(branch.vertexCount), blockVertices);
        EXPECT_EQ(branch.GetChunks().size(), 2u) << "the block of holes is left out";
        EXPECT_TRUE(
            SameCorners(Vertices(branch), CellCorners(grid, border ? 1 : 0, branch.GetVertexColour())))
            << border;
    }
}

// The grid a cartesian branch samples, one EvaluateAt per vertex, as
// the rows of its main variable and the columns of its secondary term
// over the box's ranges: each vertex at its scene place, its subject
// clamped to the scene's reach, invalid at the origin where undefined.
SurfaceMeshGrid EvaluatedGrid(mv3dcartesianexpression& branch, const mvdirectx3dgrid& box) {
    int32_t rows = 0;
    int32_t columns = 0;
    branch.GetGridSize(&rows, &columns);
    const mv3dcartesianaxes& axes = branch.GetAxes();
    const double minimum[3] = {box.xMin, box.yMin, box.zMin};
    const double maximum[3] = {box.xMax, box.yMax, box.zMax};
    const auto scene = [&box](int axis, double value) {
        return axis == 0 ? box.ToSceneX(value) : (axis == 1 ? box.ToSceneY(value) : box.ToSceneZ(value));
    };
    SurfaceMeshGrid grid(rows, columns);
    for (int32_t i = 0; i < rows; ++i) {
        const double a = minimum[axes.rows] + (maximum[axes.rows] - minimum[axes.rows]) * i / (rows - 1);
        for (int32_t j = 0; j < columns; ++j) {
            const double b =
                minimum[axes.columns] + (maximum[axes.columns] - minimum[axes.columns]) * j / (columns - 1);
            double value = 0.0;
            double place[3] = {0.0, 0.0, 0.0};
            const bool valid = branch.EvaluateAt(&value, a, b) == 0 && std::isfinite(value);
            if (valid) {
                place[axes.rows] = scene(axes.rows, a);
                place[axes.columns] = scene(axes.columns, b);
                place[axes.subject] = std::clamp(scene(axes.subject, value), -mv3dexpression::SceneReach,
                                                 mv3dexpression::SceneReach);
            }
            grid.SetVertex(i, j, place[0], place[1], place[2], valid ? 1 : 0);
        }
    }
    grid.BuildCellsAndNormals();
    return grid;
}

// A cartesian branch samples its grid a band of rows at a time and writes
// each row as soon as its normals are made; the buffers hold exactly what
// the grid sampled one vertex at a time gives, built whole: the same
// corners, bit for bit, in the same chunks. Sizes cross the bands' and
// the 16-bit blocks' edges; holes, clamped poles and all three subjects.
TEST_F(SurfaceMesh, SampledRowsGiveTheMeshOfTheWholeGrid) {
    struct meshcase {
        const char16_t* text;
        int32_t first, second;
    };
    const meshcase cases[] = {
        {u"z=x^2-y^2", 50, 50},        {u"z=1/x", 50, 50},  {u"z=sqrt(9-x^2-y^2)", 119, 600},
        {u"z=1/(x-0.0001)+y", 36, 18}, {u"x=y*z^3", 16, 3}, {u"y=ln(x*z)", 33, 40}};
    for (const meshcase& c : cases) {
        mv3dequation& equation = Restored(c.text);
        auto& branch = dynamic_cast<mv3dcartesianexpression&>(*equation.GetExpression(0));
        auto* options = dynamic_cast<mv3dcartesianequationstartupoptions*>(equation.startupOptions);
        ASSERT_NE(options, nullptr);
        options->firstDivisions = c.first;
        options->secondDivisions = c.second;
        equation.InvalidateDeviceObjects(device, 1);
        equation.RestoreDeviceObjects(device, 1);
        const std::vector<meshvertex> sampled = Vertices(branch);
        const std::vector<mv3dexpression::meshchunk> chunks = branch.GetChunks();
        EXPECT_GT(sampled.size(), 0u) << std::u16string(c.text).size();

        const SurfaceMeshGrid whole = EvaluatedGrid(branch, grid);
        EXPECT_TRUE(SameCorners(sampled, CellCorners(whole, 0, branch.GetVertexColour())))
            << std::u16string(c.text).size();
        ASSERT_EQ(branch.BuildMeshFromGrid(device, whole, false), 0);
        EXPECT_TRUE(SameCorners(sampled, Vertices(branch))) << std::u16string(c.text).size();
        ASSERT_EQ(chunks.size(), branch.GetChunks().size());
        for (size_t k = 0; k < chunks.size(); ++k) {
            EXPECT_EQ(chunks[k].baseVertex, branch.GetChunks()[k].baseVertex);
            EXPECT_EQ(chunks[k].startIndex, branch.GetChunks()[k].startIndex);
            EXPECT_EQ(chunks[k].triangles, branch.GetChunks()[k].triangles);
        }
    }
}

// A mesh whose every cell is valid leaves its index buffer to the next mesh
// of the same grid, which writes it only from the first row where a cell
// goes; each mesh is still its grid's cells, whatever the one before held.
TEST_F(SurfaceMesh, RebuildsKeepTheIndicesWhileEveryCellIsValid) {
    mv3dequation& equation = Restored(u"z=sqrt(a-x^2-y^2)");
    auto& branch = dynamic_cast<mv3dcartesianexpression&>(*equation.GetExpression(0));
    struct step {
        double a;
        bool keeps; // the index buffer of the mesh before
    };
    // 32 and more: every vertex of the box's square is defined.
    const step steps[] = {{40.0, false}, {36.0, true}, {20.0, true},
                          {36.0, false}, {6.0, true},  {1.0, false}};
    for (const step& s : steps) {
        // Held, so that a new buffer cannot take its place in memory.
        IDirect3DIndexBuffer9* before = branch.indexBuffer;
        ASSERT_NE(before, nullptr);
        before->AddRef();
        equation.constants.Find(mvstring(u"a"))->value = s.a;
        equation.OnConstantChanged(device, mvstring(u"a"));
        EXPECT_EQ(branch.indexBuffer == before, s.keeps) << s.a;
        before->Release();
        const std::vector<meshvertex> corners =
            CellCorners(EvaluatedGrid(branch, grid), 0, branch.GetVertexColour());
        EXPECT_EQ(branch.GetTriangleCount() * 3, corners.size()) << s.a;
        EXPECT_TRUE(SameCorners(Vertices(branch), corners)) << s.a;
    }
}

// Tubes and implicit surfaces index their own corners modulo whole
// triangles, so that every chunk starts at a triangle's first corner.
TEST(SurfaceMeshIndices, ModuloIndicesCountWholeTriangles) {
    std::vector<uint16_t> indices(200);
    mv3dexpression::FillModuloIndices(indices.data(), 2, 200, 100);
    EXPECT_EQ(indices[98], 98);
    EXPECT_EQ(indices[99], 0) << "a modulus of 100 draws chunks of 33 triangles";
    EXPECT_EQ(indices[199], 1);
    mv3dexpression::FillModuloIndices(indices.data(), 2, 12, 5);
    const uint16_t wrapped[12] = {0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2};
    EXPECT_TRUE(std::equal(std::begin(wrapped), std::end(wrapped), indices.begin()))
        << "a modulus of 5 draws chunks of one triangle";
}

// z = x² − y² at (1, 1) is 0; the box's outline bounds what is drawn.
TEST_F(SurfaceMesh, DrawnInsideTheBoxOnly) {
    PreparePage();
    mv3dequation& equation = Restored(u"z=x^2-y^2");
    EXPECT_EQ(RenderFrame(equation), 0);
    EXPECT_TRUE(Covered(grid.ToSceneX(1), grid.ToSceneY(1), grid.ToSceneZ(0)));
    const TColor fill = equation.GetDrawOptions().fillColour1;
    EXPECT_TRUE(ColoursNear(BackBufferPixel(PixelOf(0.25f, 0.25f, 0)),
                            D3DCOLOR_XRGB(fill.Red(), fill.Green(), fill.Blue()), 8))
        << "the fill colour";
    // The near face (scene z = 1, nearest the eye) bounds the box's outline.
    const POINT low = PixelOf(-1, -1, 1);
    const POINT high = PixelOf(1, 1, 1);
    const LONG left = std::min(low.x, high.x) - 1;
    const LONG right = std::max(low.x, high.x) + 1;
    const LONG top = std::min(low.y, high.y) - 1;
    const LONG bottom = std::max(low.y, high.y) + 1;
    int outside = 0;
    for (LONG y = 0; y < static_cast<LONG>(Height); ++y) {
        for (LONG x = 0; x < static_cast<LONG>(Width); ++x) {
            if ((x < left || x > right || y < top || y > bottom) && BackBufferPixel(POINT{x, y}) != Black) {
                ++outside;
            }
        }
    }
    EXPECT_EQ(outside, 0);
}

// With two to five user clip planes the surface cuts itself at the box
// along its subject axis, exactly at the face: the box's mask alone would
// keep z = 1.001.
TEST_F(SurfaceMesh, TwoToFivePlanesCutTheSubjectAxis) {
    struct planecase {
        int planes;
        const char16_t* typed;
        bool drawn;
    };
    const planecase cases[] = {
        {2, u"z=4.004", false},
        {2, u"z=3.996", true},
        {5, u"z=4.004", false},
        {0, u"z=4.004", true}, // the mask alone
    };
    for (const planecase& c : cases) {
        mvd3d9limits limits;
        limits.maxUserClipPlanes = c.planes;
        limits.maxSimultaneousTextures = 2;
        mvscopedd3dlimits scoped(limits);
        RecreateDevice();
        device->SetRenderState(D3DRS_CLIPPLANEENABLE, 0);
        mv3dequation& equation = Restored(c.typed);
        EXPECT_EQ(RenderFrame(equation), 0);
        EXPECT_EQ(Covered(0.1f, 0.1f, 1.0f), c.drawn) << c.planes << " " << std::u16string(c.typed).size();
        DWORD enabled = 7;
        device->GetRenderState(D3DRS_CLIPPLANEENABLE, &enabled);
        EXPECT_EQ(enabled, 0u) << "the planes are switched off after drawing";
    }
}

// The ray from above meets z = x + y before z = -(x + y) at (1, 1); the
// picked sheet becomes the current branch.
TEST_F(SurfaceMesh, PickingMovesTheCurrentBranch) {
    mv3dequation& equation = Restored(u"z=\u00B1(x+y)");
    EXPECT_EQ(ValueAt(equation, 2, 3), -5.0) << "the negative branch was made last";
    const D3DXVECTOR3 origin(0.25f, 0.25f, 5.0f);
    const D3DXVECTOR3 down(0, 0, -1);
    const double distance = equation.PickDistance(&origin, &down);
    EXPECT_NEAR(distance, 4.5, 1e-3);
    EXPECT_EQ(equation.GetExpression(-1), equation.GetExpression(0));
    EXPECT_EQ(ValueAt(equation, 2, 3), 5.0);

    // A miss keeps the current branch.
    const D3DXVECTOR3 away(0, 0, 1);
    EXPECT_EQ(equation.PickDistance(&origin, &away), -1.0);
    EXPECT_EQ(equation.GetExpression(-1), equation.GetExpression(0));
}

// Triangles reaching outside the box are drawn clipped and never hit.
TEST_F(SurfaceMesh, PickingSeesOnlyTrianglesInsideTheBox) {
    mv3dexpression& steep = *Restored(u"z=8x").GetExpression(0);
    const D3DXVECTOR3 down(0, 0, -1);
    const D3DXVECTOR3 inside(0.01f, 0.3f, 5.0f);
    const D3DXVECTOR3 outside(0.6f, 0.3f, 5.0f);
    EXPECT_GT(steep.PickDistance(&inside, &down), 0.0);
    EXPECT_EQ(steep.PickDistance(&outside, &down), -1.0);
}

// A device short of memory: no buffers, nothing drawn, nothing picked, and
// the failure comes back from the build.
TEST_F(SurfaceMesh, NoBuffersWithoutMemory) {
    mvd3d9limits limits;
    limits.maxBufferBytes = 100000;
    mvscopedd3dlimits scoped(limits);
    CreateDevice(D3DCREATE_HARDWARE_VERTEXPROCESSING);
    PreparePage();
    mv3dequation& equation = Restored(u"z=x+y");
    mv3dexpression& branch = *equation.GetExpression(0);
    EXPECT_EQ(branch.vertexBuffer, nullptr);
    EXPECT_EQ(branch.indexBuffer, nullptr);
    EXPECT_EQ(branch.BuildMesh(device), D3DERR_OUTOFVIDEOMEMORY);
    EXPECT_EQ(RenderFrame(equation), 0);
    EXPECT_FALSE(Covered(0, 0, 0));
    const D3DXVECTOR3 origin(0, 0, 5);
    const D3DXVECTOR3 down(0, 0, -1);
    EXPECT_EQ(equation.PickDistance(&origin, &down), -1.0);
}

// A changed constant rebuilds the mesh of the equations that use it.
TEST_F(SurfaceMesh, AConstantChangeRebuildsTheMesh) {
    mv3dequation& equation = Restored(u"z=a");
    EXPECT_EQ(Vertices(*equation.GetExpression(0))[0].z, 0.25f);
    equation.constants.Find(mvstring(u"a"))->value = 2.0;
    equation.OnConstantChanged(device, mvstring(u"b"));
    EXPECT_EQ(Vertices(*equation.GetExpression(0))[0].z, 0.25f) << "not a constant of the equation";
    equation.OnConstantChanged(device, mvstring(u"a"));
    EXPECT_EQ(Vertices(*equation.GetExpression(0))[0].z, 0.5f);
}

TEST_F(SurfaceMesh, AGridWithoutValidCellsGivesEmptyBuffers) {
    mv3dexpression& branch = *Restored(u"z=sqrt(-1-x^2)").GetExpression(0);
    EXPECT_NE(branch.vertexBuffer, nullptr);
    EXPECT_EQ(branch.vertexCount, 0);
    EXPECT_EQ(branch.GetTriangleCount(), 0u);
    SurfaceMeshGrid grid53(53, 53);
    grid53.BuildCells();
    EXPECT_EQ(branch.BuildMeshFromGrid(device, grid53, true), 0);
    EXPECT_EQ(branch.GetTriangleCount(), 10000u) << "the border leaves 51 x 51 vertices";
    EXPECT_EQ(branch.vertexCount, 51 * 51 * 2);
}

} // namespace
