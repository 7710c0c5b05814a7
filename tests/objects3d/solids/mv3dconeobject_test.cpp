// The cone: its frame, radius and height from an apex and a circle, cones
// its parents do not form, the surface by angle and depth, points held on
// it, the mesh of each option, the dialog, drawing and the record.
#include "objects3d/solids/mv3dconeobject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "objects3d/lines/mv3dcircleobject.h"
#include "objects3d/lines/mv3dcursor.h"
#include "objects3d/solids/mv3dconedialog.h"
#include "platform/owl/TCheckBox.h"
#include "platform/win/locale.h"
#include "platform/win/windialog.h"
#include "tests/objects3d/lines/mv3dlinestesting.h"
#include "tests/objects3d/solids/mv3dsolidstesting.h"
#include "tests/platform/win/dialog_testing.h"

namespace {

// The circle of radius 2 about the origin in z = 0, and cones on it.
struct mv3dconepage : mv3dtestconstructions {
    // Three points at distance 2 from the origin fix the circle. Each call makes a new circle with
    // new points, so cones built by separate calls share no parents.
    mv3dcircleobject* BaseCircle() {
        return Link(new mv3dcircleobject(), {Point(2, 0, 0), Point(0, 2, 0), Point(-2, 0, 0)},
                    mv3dcircleobject::THROUGH_THREE_POINTS);
    }
    // The order of the parents matters: the apex goes into slot 0 and the circle into slot 1,
    // where the first test fetches it again.
    mv3dconeobject* Cone(double apexHeight, int32_t options = 0) {
        auto* cone = new mv3dconeobject();
        cone->SetOptions(options);
        return Link(cone, {Point(0, 0, apexHeight), BaseCircle()}, mv3dconeobject::FROM_APEX_AND_CIRCLE);
    }
};

// The checks are EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a
// value. The caller therefore gets a vector even after a failed evaluation.
std::vector<double> At(const mv3dconeobject& cone, double angle, double depth) {
    double x = 0, y = 0, z = 0;
    EXPECT_EQ(cone.EvaluateSurfaceX(&x, angle, depth), 0);
    EXPECT_EQ(cone.EvaluateSurfaceY(&y, angle, depth), 0);
    EXPECT_EQ(cone.EvaluateSurfaceZ(&z, angle, depth), 0);
    return {x, y, z};
}

// How far (x, y, z) is from the surface of the upright cone of apex height
// h over the circle of radius 2.
double OffSurface(double h, double x, double y, double z) {
    // The radius shrinks evenly from 2 at z = 0 to 0 at z = h; with h = 3 and z = 1.5 it is 2 *
    // 1.5 / 3 = 1. The gap is measured level with the point, not square to the surface. Above the
    // apex the formula goes negative, so it does not serve for the paired cone.
    return std::fabs(std::hypot(x, y) - 2 * (h - z) / h);
}

class Cone3d : public ::testing::Test {
protected:
    const mvscopedlocale english_{0x0409};
    mv3dconepage page;
};

} // namespace

TEST_F(Cone3d, FromItsApexAndBaseCircle) {
    mv3dconeobject* cone = page.Cone(3);
    ASSERT_TRUE(cone->IsValid());
    EXPECT_EQ(cone->GetValue(0), 2);
    EXPECT_EQ(cone->GetHeight(), 3);
    // The axis points from the base towards the apex, here straight up.
    EXPECT_EQ(cone->GetAxis().z, 1);
    EXPECT_EQ(cone->GetName(), u"Cone");
    EXPECT_EQ(cone->GetDetailsText(0), u"Cone: r = 2\t");
    EXPECT_EQ(cone->GetDetailsText(2), u"r = 2\t");
    // Depth 0 is the apex, the height the base; the base runs through the
    // circle's own points.
    const std::vector<double> apex = At(*cone, 1.0, 0);
    EXPECT_NEAR(apex[2], 3, 1e-6);
    // At the apex every angle gives the same point, so the 1.0 passed in makes no difference.
    EXPECT_NEAR(std::hypot(apex[0], apex[1]), 0, 1e-6);
    // The circle and the cone are evaluated at the same angle, 0.5. They agree only if the cone
    // measures its angle from the same direction as its base circle.
    mv3dcircleobject* circle = static_cast<mv3dcircleobject*>(cone->GetParent(1));
    double cx = 0, cy = 0;
    circle->EvaluateXAt(&cx, 0.5);
    circle->EvaluateYAt(&cy, 0.5);
    const std::vector<double> base = At(*cone, 0.5, 3);
    EXPECT_NEAR(base[0], cx, 1e-5);
    EXPECT_NEAR(base[1], cy, 1e-5);
    EXPECT_NEAR(base[2], 0, 1e-6);
    // Depth runs along the axis and not down the slope: 1.5 below an apex at 3 gives z = 1.5.
    const std::vector<double> middle = At(*cone, 2.0, 1.5);
    EXPECT_NEAR(OffSurface(3, middle[0], middle[1], middle[2]), 0, 1e-5);
    EXPECT_NEAR(middle[2], 1.5, 1e-6);
    // z is 3 - (-1.5) = 4.5. The cone was made without the paired option, so evaluation itself
    // accepts negative depths; it is ConstrainPoint that limits them.
    const std::vector<double> mirrored = At(*cone, 2.0, -1.5);
    EXPECT_NEAR(mirrored[2], 4.5, 1e-6) << "negative depths lie on the paired cone";
}

TEST_F(Cone3d, ConesTheirParentsDoNotFormAreInvalid) {
    // The three points lie on one straight line, so no circle passes through them and this parent
    // is itself invalid.
    mv3dcircleobject* flat =
        page.Link(new mv3dcircleobject(), {page.Point(0, 0, 0), page.Point(1, 1, 1), page.Point(2, 2, 2)},
                  mv3dcircleobject::THROUGH_THREE_POINTS);
    // The last case has the same good parents as a valid cone and only the word -1 rules it out,
    // so validity depends on the construction variant as well as on the parents.
    const struct {
        const char* why;
        int32_t word;
        std::vector<mv3daxisobject*> parents;
    } cases[] = {
        {"the apex at the circle's centre", 1, {page.Point(0, 0, 0), page.BaseCircle()}},
        {"no circle", 1, {page.Point(0, 0, 3)}},
        {"a circle that is invalid", 1, {page.Point(0, 0, 3), flat}},
        {"not built from the selection", -1, {page.Point(0, 0, 3), page.BaseCircle()}},
    };
    for (const auto& c : cases) {
        mv3dconeobject* cone = page.Link(new mv3dconeobject(), c.parents, c.word);
        EXPECT_FALSE(cone->IsValid()) << c.why;
        double out = 0;
        EXPECT_EQ(cone->EvaluateSurfaceX(&out, 0, 1), -99) << c.why;
        EXPECT_EQ(cone->GetDetailsText(0), u"Cone: Invalid\t") << c.why;
        double x = 0, y = 0, z = 0, angle = 1, depth = 1;
        EXPECT_EQ(cone->ConstrainPoint(&page.page.snap, &x, &y, &z, &angle, &depth, 4), -99) << c.why;
        // An apex at the centre leaves an axis of length zero. The height need not mean anything
        // then, but it must not become infinite or NaN.
        EXPECT_TRUE(std::isfinite(cone->GetHeight())) << c.why;
    }
}

// Flag 4 clamps the parameters into the surface: the depth stops on the
// snap's depth steps below the height, at the apex or (paired) as far
// beyond it.
TEST_F(Cone3d, HeldPointsStayOnTheSurface) {
    // The cones below are 2.5 high. Twelve steps reach about 2.356 and thirteen would reach about
    // 2.553, past the base, so a depth of 9 is held at the twelfth step and not at 2.5.
    const double limit = 12 * 0.196349540875;
    // Angles are cut at the ends of the range and not wrapped: 7 becomes 6.283185308 and -1
    // becomes 0. Depth -1 stops at the apex when there is no paired cone, while with one -9 may go
    // as far as -limit. The last case lies inside both ranges and comes back unchanged.
    const struct {
        int32_t options;
        double angle, depth;
        double angleHeld, depthHeld;
    } cases[] = {
        {0, 7, -1, 6.283185308, 0},
        {0, -1, 9, 0, limit},
        {mv3dconeobject::OPTION_PAIRED, 3, -9, 3, -limit},
        {mv3dconeobject::OPTION_PAIRED, 1, 1, 1, 1},
    };
    for (const auto& c : cases) {
        mv3dconeobject* cone = page.Cone(2.5, c.options);
        double x = 0, y = 0, z = 0, angle = c.angle, depth = c.depth;
        ASSERT_EQ(cone->ConstrainPoint(&page.page.snap, &x, &y, &z, &angle, &depth, 4), 0);
        EXPECT_EQ(angle, c.angleHeld);
        EXPECT_NEAR(depth, c.depthHeld, 1e-12);
        const std::vector<double> expected = At(*cone, c.angleHeld, c.depthHeld);
        // The comparison is exact, so the coordinates returned must be those the surface
        // evaluation gives for the held angle and depth.
        EXPECT_EQ(std::vector<double>({x, y, z}), expected);
    }

    // Snapping takes the nearest sample, also with steps that cannot walk.
    mv3dconeobject* cone = page.Cone(3);
    // With flag 1 the coordinates passed in are the target, and the angle and depth are found from
    // them. A step of 0 or -1 would never reach the end of a range, so the search must still
    // finish and land within 0.3 of the target.
    for (double step : {0.196349540875, 0.0, -1.0}) {
        page.page.snap.parameterStep = page.page.snap.secondParameterStep = step;
        double x = 1.2, y = 0.1, z = 1.1, angle = 0, depth = 0;
        ASSERT_EQ(cone->ConstrainPoint(&page.page.snap, &x, &y, &z, &angle, &depth, 1), 0);
        EXPECT_NEAR(OffSurface(3, x, y, z), 0, 1e-5) << step;
        EXPECT_LT(std::hypot(x - 1.2, y - 0.1, z - 1.1), 0.3) << step;
        EXPECT_EQ(page.page.snap.mode, 24);
    }

    // A point held on the cone and dragged off it comes back onto it.
    page.page.snap.parameterStep = page.page.snap.secondParameterStep = 0.196349540875;
    // The loop left the steps at -1, which is why they are put back above. The point starts at the
    // apex, z = 3.
    mv3dcursor* held = page.Point(0, 0, 3, cone);
    held->state = mv3dcursor::STATE_ON_OBJECT;
    held->snap = 1;
    // This target is off the surface: it is about 1.2 from the axis, while the cone's radius at z
    // = 1 is about 1.33.
    held->SetPosition(nullptr, -0.8, 0.9, 1.0, 0, 0, 0, mv3dcursor::MODE_COORDINATES);
    EXPECT_NEAR(OffSurface(3, held->Coordinate(0).GetValue(), held->Coordinate(1).GetValue(),
                           held->Coordinate(2).GetValue()),
                0, 1e-5);
    // Being on the surface is not enough, as the apex where the point began is on it too; a z
    // below 2 shows that it left.
    EXPECT_LT(held->Coordinate(2).GetValue(), 2) << "it moved";
}

// The cone has no parents, before or after. The radius of 2 must therefore come back from the
// record itself, as there is no circle to work it out from.
TEST_F(Cone3d, RecordRoundTripsByteForByte) {
    mv3dconeobject cone;
    cone.SetConstructionVariant(mv3dconeobject::FROM_APEX_AND_CIRCLE);
    cone.SetOptions(mv3dconeobject::OPTION_PAIRED);
    cone.Radius().parameter.SetValue(2);
    const std::string bytes = WriteRecord(cone);
    mv3dconeobject read{streamableInit};
    ASSERT_EQ(ReadRecord(bytes, read), PS_OK);
    EXPECT_EQ(read.GetOptions(), mv3dconeobject::OPTION_PAIRED);
    EXPECT_EQ(read.GetValue(0), 2);
    EXPECT_EQ(read.GetConstructionVariant(), 1);
    EXPECT_TRUE(WriteRecord(read) == bytes);
}

namespace {

class Cone3dEdit : public mvdialogtest {
protected:
    const mvscopedlocale english_{0x0409};
    mv3dconepage page;
};

} // namespace

// Three dialogs are run in turn on one cone, each starting from the options the one before left
// behind.
TEST_F(Cone3dEdit, TheDialogSetsTheOptionsAndCancelKeepsThem) {
    mv3dconeobject* cone = page.Cone(3, mv3dconeobject::OPTION_PAIRED);
    mvstring caption;
    mvscripteddialogs script;
    script
        .Act([](HWND dialog) {
            EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, mv3dconedialog::CloseBaseId)));
            EXPECT_EQ(IsDlgButtonChecked(dialog, mv3dconedialog::PairedId), BST_CHECKED);
            EXPECT_EQ(IsDlgButtonChecked(dialog, mv3dconedialog::CloseBaseId), BST_UNCHECKED);
        })
        .Press(IDOK);
    // Edit returns 1 after OK and 2 after Cancel.
    EXPECT_EQ(cone->Edit(nullptr, caption), 1);
    EXPECT_EQ(cone->GetOptions(), mv3dconeobject::OPTION_PAIRED) << "untouched boxes keep the options";

    // The box is ticked before Cancel is pressed, so the unchanged options show that ticks are
    // applied only on OK.
    script.Act([](HWND dialog) { CheckDlgButton(dialog, mv3dconedialog::CloseBaseId, BST_CHECKED); })
        .Press(IDCANCEL);
    EXPECT_EQ(cone->Edit(nullptr, caption), 2);
    EXPECT_EQ(cone->GetOptions(), mv3dconeobject::OPTION_PAIRED);

    script
        .Act([](HWND dialog) {
            CheckDlgButton(dialog, mv3dconedialog::CloseBaseId, BST_CHECKED);
            CheckDlgButton(dialog, mv3dconedialog::PairedId, BST_UNCHECKED);
        })
        .Press(IDOK);
    EXPECT_EQ(cone->Edit(nullptr, caption), 1);
    // Comparing the whole word shows that one bit was set and the other cleared, and that no other
    // bit was touched.
    EXPECT_EQ(cone->GetOptions(), mv3dconeobject::OPTION_CLOSE_BASE);
}

namespace {

class Cone3dOnDevice : public mvsolidonpagetest {
protected:
    const mvscopedlocale english_{0x0409};
    mv3dconepage page;
};

} // namespace

// The surface, the base disc and the mirror image through the apex.
TEST_F(Cone3dOnDevice, EachOptionAddsItsPartOfTheMesh) {
    // The side takes 2400 vertices and the base disc 1200, and pairing doubles whatever is there:
    // (2400 + 1200) * 2 = 7200 for option word 3, which has both bits set.
    const struct {
        int32_t options;
        UINT vertices;
    } cases[] = {{0, 2400},
                 {mv3dconeobject::OPTION_CLOSE_BASE, 3600},
                 {3, 7200},
                 {mv3dconeobject::OPTION_PAIRED, 4800}};
    for (const auto& c : cases) {
        mv3dconeobject* cone = page.Cone(3, c.options);
        ASSERT_EQ(cone->RestoreDeviceObjects(device, 0), 0);
        // The capacity is that of the largest mesh for every option; only the vertex count follows
        // the options.
        EXPECT_EQ(cone->GetMesh().GetCapacity(), 7200u);
        EXPECT_EQ(cone->GetMesh().GetVertexCount(), c.vertices) << c.options;
        const std::vector<mv3dvertex> vertices = cone->GetMesh().ReadVertices();
        // Apex (0, 0, 3) is (0, 0, 0.75) in the scene; the paired copy
        // reaches 1.5.
        float highest = 0;
        for (const mv3dvertex& v : vertices) {
            highest = std::max(highest, v.z);
        }
        // The scene is a quarter of the page scale. The mirror image rises another 3 above the
        // apex to z = 6, which is 1.5 in the scene.
        EXPECT_NEAR(highest, (c.options & mv3dconeobject::OPTION_PAIRED) != 0 ? 1.5f : 0.75f, 1e-5);
        cone->InvalidateDeviceObjects(device, 0);
        EXPECT_FALSE(cone->GetMesh().IsBuilt());
    }
    mv3dconeobject* invalid = page.Link(new mv3dconeobject(), {page.Point(0, 0, 0), page.BaseCircle()}, 1);
    // Restoring an invalid cone counts as a success and simply builds no mesh, so callers need not
    // check validity first.
    ASSERT_EQ(invalid->RestoreDeviceObjects(device, 0), 0);
    EXPECT_FALSE(invalid->GetMesh().IsBuilt()) << "nothing drawn";
}

TEST_F(Cone3dOnDevice, DrawnAndPickedWhereItStands) {
    // The cone seen from the front: apex up the screen.
    mv3dcursor* apex = page.Point(0, 3, 0);
    // The circle lies in the plane y = 0 and the apex on the y axis, so the camera sees the cone
    // from the side.
    mv3dcircleobject* circle =
        page.Link(new mv3dcircleobject(), {page.Point(2, 0, 0), page.Point(0, 0, 2), page.Point(-2, 0, 0)},
                  mv3dcircleobject::THROUGH_THREE_POINTS);
    mv3dconeobject* cone = page.Link(new mv3dconeobject(), {apex, circle}, 1);
    ASSERT_TRUE(cone->IsValid());
    mvaxisobjectdrawoptions options;
    options.fillColour1 = TColor(0, 150, 90);
    cone->SetDrawOptions(options, mvaxisobjectdrawoptions::CHANGE_FILL_COLOUR_1);
    Draw(*cone);
    EXPECT_TRUE(ColoursNear(BackBufferPixel(PixelOf(0, 0.3f, 0)), D3DCOLOR_XRGB(0, 150, 90)));
    // In the scene the apex is at y = 0.75 and the base radius is 0.5. At y = 0.6 the cone is only
    // 0.5 * 0.15 / 0.75 = 0.1 wide from its axis, so x = 0.4 shows the background, and the ray at
    // x = 0.45 below misses.
    EXPECT_EQ(BackBufferPixel(PixelOf(0.4f, 0.6f, 0)), Background) << "beside the apex";
    const D3DXVECTOR3 origin(0, 0.3f, -3), forward(0, 0, 1);
    EXPECT_GT(cone->PickDistance(&origin, &forward), 0);
    const D3DXVECTOR3 aside(0.45f, 0.6f, -3);
    EXPECT_LT(cone->PickDistance(&aside, &forward), 0);
    cone->InvalidateDeviceObjects(device, 0);
}
