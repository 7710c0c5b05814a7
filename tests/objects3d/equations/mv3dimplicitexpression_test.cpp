// Implicit surfaces: the marching-cubes tables, the lattice a build walks
// (its counts from the options, held to 1 to 30), closed double-sided
// meshes, holes where F is undefined, a headless frame, and the options'
// record and settings dialog.
#include "objects3d/equations/mv3dimplicitexpression.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "objects3d/equations/mv3dimplicitequationstartupoptions.h"
#include "objects3d/equations/mv3dimplicitsettingsdialog.h"
#include "objects3d/equations/mvmarchingcubes.h"
#include "platform/win/commctrl.h"
#include "scene3d/mv3dgridsnap.h"
#include "tests/curves2d/mvrecordtesting.h"
#include "tests/objects3d/equations/mv3dmeshtesting.h"
#include "tests/platform/win/dialog_testing.h"

namespace {

// Ties the equation of mv3dmeshtest to its first expression: a test types an equation through
// Surface, changes the divisions through Options and calls Rebuild before it reads vertices again.
class ImplicitSurface : public mv3dmeshtest {
protected:
    mv3dimplicitexpression& Surface(const char16_t* typed) {
        auto* surface = dynamic_cast<mv3dimplicitexpression*>(Restored(typed).GetExpression(0));
        EXPECT_NE(surface, nullptr);
        return *surface;
    }
    // Gives the options object the equation itself holds, so a value written here is what
    // GetCubeCounts reads at its next call.
    mv3dimplicitequationstartupoptions& Options() {
        return *dynamic_cast<mv3dimplicitequationstartupoptions*>(equation_->startupOptions);
    }
    // New divisions reach the vertex buffer when the device objects are made again, so the old
    // ones are released first. A restore that returns anything but 0 fails the test.
    void Rebuild() {
        equation_->InvalidateDeviceObjects(device, 1);
        EXPECT_EQ(equation_->RestoreDeviceObjects(device, 1), 0);
    }
};

TEST(MarchingCubes, TheTablesAreTheStandardOnes) {
    EXPECT_EQ(mvmarchingcubes::EdgeTable[0], 0);
    EXPECT_EQ(mvmarchingcubes::EdgeTable[255], 0);
    // 0x109 sets bits 0, 3 and 8, the three edges that meet at corner 0. With corners 0 and 1 both
    // inside, edge 0 between them is no longer crossed, which gives 0x30A: bits 1, 3, 8 and 9.
    EXPECT_EQ(mvmarchingcubes::EdgeTable[1], 0x109);
    EXPECT_EQ(mvmarchingcubes::EdgeTable[3], 0x30A);
    // The closing -1 is compared too, since it ends the row's list of edges.
    const int8_t one[4] = {0, 8, 3, -1};
    const int8_t three[7] = {1, 8, 3, 9, 8, 1, -1};
    EXPECT_TRUE(std::equal(one, one + 4, mvmarchingcubes::TriangleTable[1]));
    EXPECT_TRUE(std::equal(three, three + 7, mvmarchingcubes::TriangleTable[3]));
    EXPECT_EQ(mvmarchingcubes::TriangleTable[0][0], -1);
    EXPECT_EQ(mvmarchingcubes::TriangleTable[255][0], -1);
    // Every row's triangles lie on edges its mask says the surface crosses.
    for (int index = 0; index < 256; ++index) {
        uint16_t mask = 0;
        for (int e = 0; e < 12; ++e) {
            const int first = mvmarchingcubes::EdgeCorners[e][0];
            const int second = mvmarchingcubes::EdgeCorners[e][1];
            // An edge is crossed when exactly one of its two corners is inside, so the mask can be
            // worked out from EdgeCorners alone and checks both tables independently.
            if (((index >> first) & 1) != ((index >> second) & 1)) {
                mask |= static_cast<uint16_t>(1 << e);
            }
        }
        ASSERT_EQ(mvmarchingcubes::EdgeTable[index], mask) << index;
        // A row holds at most 16 entries and may end earlier at a negative one; the bound on k is
        // tested before the row is read.
        for (int k = 0; k < 16 && mvmarchingcubes::TriangleTable[index][k] >= 0; ++k) {
            ASSERT_NE(mask & (1 << mvmarchingcubes::TriangleTable[index][k]), 0) << index;
        }
    }
}

TEST(MarchingCubes, AValueOfZeroIsInside) {
    // Corner 0 holds exactly 0 and corner 7 is negative, so bits 0 and 7 are set: 0x01 + 0x80 =
    // 0x81.
    const double values[8] = {0.0, 1, 1, 1, 1, 1, 1, -0.5};
    EXPECT_EQ(mvmarchingcubes::CubeIndex(values), 0x81);
    // Two equal values leave no difference to divide by, and the middle of the edge is expected.
    // Otherwise the result is the fraction of the way from the first corner to the second: from -1
    // to 3, zero lies 1/4 along.
    EXPECT_EQ(mvmarchingcubes::Crossing(2.0, 2.0), 0.5);
    EXPECT_EQ(mvmarchingcubes::Crossing(-1.0, 3.0), 0.25);
}

// Each front triangle comes with its mirror (reversed winding, normals
// negated), and every edge of the front triangles is shared by exactly
// two of them: the sphere is closed.
TEST_F(ImplicitSurface, ASphereIsClosedAndEachTriangleIsDrawnTwice) {
    mv3dimplicitexpression& sphere = Surface(u"x^2+y^2+z^2=9");
    EXPECT_EQ(equation_->typeCode, 90);
    // 15 cubes an axis: no lattice vertex lies on the sphere, where
    // triangles would shrink to lines.
    Options().xDivisions = Options().yDivisions = Options().zDivisions = 15;
    // Surface has already built with the default 16 cubes, whose step of 8/16 = 0.5 puts a lattice
    // vertex on the sphere at (3, 0, 0), so the vertices must be made again with 15.
    Rebuild();
    const std::vector<mv3dmeshvertex> vertices = Vertices(sphere);
    ASSERT_GT(vertices.size(), 600u);
    // Six vertices belong together: three of the front triangle, then three of its mirror.
    ASSERT_EQ(vertices.size() % 6, 0u);
    using corner = std::tuple<long, long, long>;
    // Neighbouring cubes work out a shared crossing separately, so positions are rounded to
    // 1/100000 of a scene unit before they are compared; exact floats could split one point into
    // two.
    auto key = [](const mv3dmeshvertex& v) {
        return corner{std::lround(v.x * 1e5), std::lround(v.y * 1e5), std::lround(v.z * 1e5)};
    };
    std::map<std::pair<corner, corner>, int> edges;
    for (size_t t = 0; t < vertices.size(); t += 6) {
        const mv3dmeshvertex* front = &vertices[t];
        const mv3dmeshvertex* back = &vertices[t + 3];
        for (int k = 0; k < 3; ++k) {
            // The mirror runs backwards: its vertices 0, 1, 2 are the front's 2, 1, 0.
            ASSERT_EQ(key(back[k]), key(front[2 - k]));
            ASSERT_EQ(back[k].nx, -front[2 - k].nx);
            ASSERT_EQ(back[k].nz, -front[2 - k].nz);
            // Normals leave the sphere on the front face (F falls inwards).
            const float outward =
                front[k].x * front[k].nx + front[k].y * front[k].ny + front[k].z * front[k].nz;
            // The sphere is centred on the origin, so a negative product of position and normal
            // means the normal points towards the centre, where x^2+y^2+z^2 is smaller.
            ASSERT_LT(outward, 0.0f) << "the front normal points where F falls";
            const corner a = key(front[k]);
            const corner b = key(front[(k + 1) % 3]);
            // A side whose ends round to the same point has no length and no neighbour to share it
            // with, so it is not counted.
            if (a != b) {
                // Two neighbours may run along their common side in opposite directions; sorting
                // the ends gives both the same key.
                ++edges[std::minmax(a, b)];
            }
        }
        const float radius =
            std::sqrt(front[0].x * front[0].x + front[0].y * front[0].y + front[0].z * front[0].z);
        ASSERT_NEAR(radius, 0.75f, 0.02f) << "radius 3 of a box of 8";
    }
    for (const auto& [edge, count] : edges) {
        // A count of 1 would be the rim of a hole, and more than 2 would mean that several sheets
        // meet at the edge.
        ASSERT_EQ(count, 2);
    }
}

// Options 1, 1, 1 give 2 x 2 x 2 cubes, 30 vertices' room each; counts
// from a damaged page are held to 1 to 30.
TEST_F(ImplicitSurface, DivisionsSizeTheLatticeWithinOneToThirty) {
    mv3dimplicitexpression& surface = Surface(u"x^2+y^2+z^2=9");
    int32_t counts[3];
    surface.GetCubeCounts(counts);
    EXPECT_EQ(counts[0], 16);
    struct divisionscase {
        double x, y, z;
        int32_t cubes[3];
    };
    // Fractions are cut off, so 24.9 gives 24. 1e300 does not fit an int32_t, so it has to be
    // limited before it is converted, and NAN, which fails every ordered comparison, must still
    // end as 1.
    const divisionscase cases[] = {{1, 1, 1, {1, 1, 1}},
                                   {24.9, 2, 3, {24, 2, 3}},
                                   {0, -5, 1e300, {1, 1, 30}},
                                   {NAN, 31, 30, {1, 30, 30}}};
    for (const divisionscase& c : cases) {
        Options().xDivisions = c.x;
        Options().yDivisions = c.y;
        Options().zDivisions = c.z;
        surface.GetCubeCounts(counts);
        EXPECT_EQ(counts[0], c.cubes[0]) << c.x;
        EXPECT_EQ(counts[1], c.cubes[1]) << c.y;
        EXPECT_EQ(counts[2], c.cubes[2]) << c.z;
    }
    // A sphere round the lattice vertex (-4, -4, -4): 1 cube an axis
    // crosses it.
    equation_->text = mvstring(u"x^2+y^2+z^2=50");
    // New text goes through these three steps in order before the device objects are rebuilt.
    // Expression 0 is then fetched again, because the reference in surface was taken before
    // BuildExpressions ran.
    equation_->PrepareText(1);
    equation_->BuildExpressions();
    equation_->PrepareExpressions();
    auto& large = dynamic_cast<mv3dimplicitexpression&>(*equation_->GetExpression(0));
    Options().xDivisions = Options().yDivisions = Options().zDivisions = 1;
    Rebuild();
    D3DVERTEXBUFFER_DESC desc;
    large.vertexBuffer->GetDesc(&desc);
    // The lattice has one cube more an axis than GetCubeCounts reports, so a count of 1 gives 2 *
    // 2 * 2 = 8. Each has room for 5 triangles of 3 vertices, drawn on two sides: 30 vertices of
    // 28 bytes, 6720 bytes in all.
    EXPECT_EQ(desc.Size, 8u * 30 * 28) << "8 cubes";
    // At the corners of the box of 8, x^2+y^2+z^2 is 48, just under 50, so a single cube over the
    // box would have no crossing; the triangles depend on the additional cubes.
    EXPECT_GT(large.vertexCount, 0);
    EXPECT_LE(large.vertexCount, 8 * 30);
    Options().xDivisions = 0;
    Rebuild();
    large.vertexBuffer->GetDesc(&desc);
    EXPECT_EQ(desc.Size, 8u * 30 * 28) << "a count of 0 builds as 1";
}

// Where F is not defined (x < 0) no cube makes triangles: no wall along
// the border of the undefined region.
TEST_F(ImplicitSurface, CubesWithAnUndefinedCornerGiveNoTriangles) {
    // The term 0*sqrt(x) adds nothing where x is 0 or more and leaves F undefined where x is
    // negative, so half of the same sphere remains.
    mv3dimplicitexpression& half = Surface(u"x^2+y^2+z^2+0*sqrt(x)=9");
    const std::vector<mv3dmeshvertex> vertices = Vertices(half);
    ASSERT_GT(vertices.size(), 100u);
    for (const mv3dmeshvertex& v : vertices) {
        ASSERT_GE(v.x, 0.0f);
        // 0.5625 is 0.75 squared, the radius in scene units. A vertex on a wall across the cut at
        // x = 0 would lie nearer the centre and fail here.
        ASSERT_NEAR(v.x * v.x + v.y * v.y + v.z * v.z, 0.5625f, 0.03f) << "on the sphere only";
    }
    // The root of -9 is undefined at every point, so each cube is skipped and an empty mesh is a
    // valid result.
    mv3dimplicitexpression& nowhere = Surface(u"x^2+y^2+z^2+sqrt(-9)=9");
    EXPECT_EQ(nowhere.vertexCount, 0);
}

TEST_F(ImplicitSurface, NoPointIsHeldOnIt) {
    mv3dimplicitexpression& surface = Surface(u"x^2+y^2+z^2=9");
    mv3dgridsnap snap;
    // (3, 0, 0) lies exactly on the sphere, so the refusal is not due to the point being away from
    // the surface.
    double x = 3;
    double y = 0;
    double z = 0;
    EXPECT_EQ(surface.ConstrainPoint(&snap, &x, &y, &z, nullptr, nullptr, 1), -99);
    EXPECT_EQ(x, 3.0);
}

// The sphere of radius 3 covers the projected (1.7, 1.7, 1.7), inside it,
// and draws nothing outside the outline of its bounding cube.
TEST_F(ImplicitSurface, AHeadlessFrameShowsTheSphereInsideItsOutline) {
    PreparePage();
    Surface(u"x^2+y^2+z^2=9");
    EXPECT_EQ(RenderFrame(*equation_), 0);
    // 3 * 1.7^2 = 8.67 is just below 9, so the point is barely inside. One scene value serves the
    // three axes because the point has equal coordinates.
    const float inside = static_cast<float>(grid.ToSceneX(1.7));
    EXPECT_TRUE(Covered(inside, inside, inside));
    // The limits start at the opposite ends of the frame, so the first corner projected replaces
    // them; the later corners widen the rectangle.
    LONG left = Width;
    LONG right = 0;
    LONG top = Height;
    LONG bottom = 0;
    for (float cx : {-0.75f, 0.75f}) {
        for (float cy : {-0.75f, 0.75f}) {
            for (float cz : {-0.75f, 0.75f}) {
                const POINT p = PixelOf(cx, cy, cz);
                // One pixel of margin on each side allows for rounding when the corners and the
                // triangles' borders become pixels.
                left = std::min(left, p.x - 1);
                right = std::max(right, p.x + 1);
                top = std::min(top, p.y - 1);
                bottom = std::max(bottom, p.y + 1);
            }
        }
    }
    int outside = 0;
    int drawn = 0;
    for (LONG y = 0; y < static_cast<LONG>(Height); ++y) {
        for (LONG x = 0; x < static_cast<LONG>(Width); ++x) {
            const bool lit = BackBufferPixel(POINT{x, y}) != Black;
            drawn += lit ? 1 : 0;
            if (lit && (x < left || x > right || y < top || y > bottom)) {
                ++outside;
            }
        }
    }
    // An empty frame would also have nothing outside the outline, so a minimum of drawn pixels is
    // required as well.
    EXPECT_GT(drawn, 100);
    EXPECT_EQ(outside, 0);
}

TEST(ImplicitOptionsRecord, RoundTripsAndRefusesOtherVersions) {
    mv3dimplicitequationstartupoptions written;
    written.text = mvstring(u"x^2+y^2=z");
    written.angleUse = 0;
    // The divisions and equalDivisions differ from their defaults of 16 and 1, so a field lost in
    // the record would show. The half in 12.5 shows that the number is stored as typed, not as a
    // cube count.
    written.xDivisions = 12.5;
    written.yDivisions = 7;
    written.zDivisions = 30;
    written.equalDivisions = 0;
    const std::string bytes = Record(written);
    mv3dimplicitequationstartupoptions read;
    ASSERT_EQ(ReadRecord(bytes, 1, read), PS_OK);
    EXPECT_EQ(read.text, u"x^2+y^2=z");
    EXPECT_EQ(read.xDivisions, 12.5);
    EXPECT_EQ(read.yDivisions, 7.0);
    EXPECT_EQ(read.zDivisions, 30.0);
    EXPECT_EQ(read.equalDivisions, 0);
    // Writing the record again and comparing bytes also covers written fields that have no check
    // of their own here.
    EXPECT_EQ(Record(read), bytes);

    mv3dimplicitequationstartupoptions other;
    // A refused version must leave the object at its defaults, not partly filled.
    EXPECT_EQ(ReadRecord(bytes, 2, other), PS_UNKNOWN_VERSION);
    EXPECT_EQ(other.xDivisions, 16.0);
    EXPECT_EQ(other.equalDivisions, 1);
}

class ImplicitSettings : public mvdialogtest {
protected:
    static std::u16string Field(HWND dialog, int id) { return TextOf(GetDlgItem(dialog, id)); }
    // Runs the modal dialog on options, so a test must have its script ready before the call. The
    // result is 1 after OK and 2 after Cancel.
    int Edit() {
        mvstring caption;
        return options.Edit(nullptr, caption);
    }
    // Holds the locale at US English while a test runs, since the expected caption is English
    // text.
    const mvscopedlocale english_{0x0409};
    mv3dimplicitequationstartupoptions options;
};

// Equal divisions: x is copied into y and z when it loses the focus, and
// y and z cannot be edited; unticking frees them.
TEST_F(ImplicitSettings, EqualDivisionsCopyXIntoYAndZ) {
    options.text = mvstring(u"x^2+y^2+z^2=9");
    std::u16string shown;
    std::u16string copied;
    bool greyed = false;
    bool freed = false;
    mvscripteddialogs script;
    script
        .Act([&](HWND dialog) {
            shown = Field(dialog, mv3dimplicitsettingsdialog::ID_X_DIVISIONS) + u"|" +
                    Field(dialog, mv3dimplicitsettingsdialog::ID_EQUATION);
            SetDlgItemTextW(dialog, mv3dimplicitsettingsdialog::ID_X_DIVISIONS, u"24");
            // Setting the text from code does not move the focus, so the notification that
            // triggers the copy is sent by hand.
            SendMessageW(
                dialog, WM_COMMAND, MAKEWPARAM(mv3dimplicitsettingsdialog::ID_X_DIVISIONS, EN_KILLFOCUS),
                reinterpret_cast<LPARAM>(GetDlgItem(dialog, mv3dimplicitsettingsdialog::ID_X_DIVISIONS)));
            copied = Field(dialog, mv3dimplicitsettingsdialog::ID_Y_DIVISIONS) + u"|" +
                     Field(dialog, mv3dimplicitsettingsdialog::ID_Z_DIVISIONS);
            greyed = IsWindowEnabled(GetDlgItem(dialog, mv3dimplicitsettingsdialog::ID_Z_DIVISIONS)) == FALSE;
            // equalDivisions starts as 1, so this click takes the tick away. Z can then become 5
            // while x and y stay at 24.
            SendMessageW(GetDlgItem(dialog, mv3dimplicitsettingsdialog::ID_EQUAL), BM_CLICK, 0, 0);
            freed = IsWindowEnabled(GetDlgItem(dialog, mv3dimplicitsettingsdialog::ID_Z_DIVISIONS)) != FALSE;
            SetDlgItemTextW(dialog, mv3dimplicitsettingsdialog::ID_Z_DIVISIONS, u"5");
        })
        .Press(IDOK);
    EXPECT_EQ(Edit(), 1);
    EXPECT_EQ(shown, u"16|x^2+y^2+z^2=9");
    EXPECT_EQ(copied, u"24|24");
    EXPECT_TRUE(greyed);
    EXPECT_TRUE(freed);
    EXPECT_EQ(options.xDivisions, 24.0);
    EXPECT_EQ(options.yDivisions, 24.0);
    EXPECT_EQ(options.zDivisions, 5.0);
    EXPECT_EQ(options.equalDivisions, 0);
    EXPECT_EQ(script.Asked()[0].caption, u"Edit Implicit Equation Settings");
}

// 31 and 0 are refused: the validator's message, and the dialog stays.
TEST_F(ImplicitSettings, DivisionsOutsideOneToThirtyAreRefused) {
    for (const char16_t* typed : {u"31", u"0"}) {
        mvscripteddialogs script;
        script
            .Act([typed](HWND dialog) {
                SendMessageW(GetDlgItem(dialog, mv3dimplicitsettingsdialog::ID_EQUAL), BM_CLICK, 0, 0);
                SetDlgItemTextW(dialog, mv3dimplicitsettingsdialog::ID_X_DIVISIONS, typed);
                // OK is sent from inside the step: the refusal's message opens during this call
                // and is answered by the Press below, then Cancel closes the dialog that stayed
                // open.
                SendMessageW(dialog, WM_COMMAND, IDOK, 0);
            })
            .Press(IDOK)
            .Cancel();
        EXPECT_EQ(Edit(), 2);
        // Nothing was written back, so the second round also starts from 16.
        EXPECT_EQ(options.xDivisions, 16.0);
        // Had the dialog accepted the value, no message would have appeared and an answer would be
        // left over.
        EXPECT_EQ(script.Unused(), 0u);
    }
}

} // namespace
