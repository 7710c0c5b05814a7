// The cylinder: axis, centre, radius and axial range in each mode,
// cylinders their parents do not form, the end discs, the dialog by mode,
// the typed radius with its constants, picking and the record.
#include "objects3d/solids/mv3dcylinderobject.h"

#include <array>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "expressions/mvconstant.h"
#include "objects3d/lines/mv3dcircleobject.h"
#include "objects3d/lines/mv3dcursor.h"
#include "objects3d/lines/mv3dstraightlineobject.h"
#include "objects3d/solids/mv3dcylinderdialog.h"
#include "platform/win/locale.h"
#include "platform/win/windialog.h"
#include "tests/objects3d/lines/mv3dlinestesting.h"
#include "tests/objects3d/solids/mv3dsolidstesting.h"
#include "tests/platform/win/dialog_testing.h"

namespace {

struct mv3dcylinderpage : mv3dtestconstructions {
    // The radius text is entered before the parents are linked. Without one the cylinder keeps its
    // default, which does not matter in the modes where a circle or a point's distance from a line
    // sets the radius.
    mv3dcylinderobject* Cylinder(int32_t mode, const std::vector<mv3daxisobject*>& parents,
                                 const char16_t* radius = nullptr, int32_t options = 0) {
        auto* cylinder = new mv3dcylinderobject();
        if (radius != nullptr) {
            cylinder->Radius().SetText(mvstring(radius));
        }
        cylinder->SetOptions(options);
        return Link(cylinder, parents, mode);
    }
    mv3dstraightlineobject* Line(int32_t variant, mv3dcursor* from, mv3dcursor* to) {
        return Link(new mv3dstraightlineobject(), {from, to}, variant);
    }
    // Through two new points, made in this order (not as two arguments of
    // one call, which may be made in either order).
    mv3dstraightlineobject* Line(int32_t variant, const std::array<double, 3>& from,
                                 const std::array<double, 3>& to) {
        mv3dcursor* first = Point(from[0], from[1], from[2]);
        mv3dcursor* second = Point(to[0], to[1], to[2]);
        return Line(variant, first, second);
    }
    // Between (0, 0, -2) and (0, 0, 2).
    mv3dcylinderobject* Upright(int32_t options = 0) {
        return Cylinder(mv3dcylinderobject::TWO_POINTS, {Point(0, 0, -2), Point(0, 0, 2)}, u"1", options);
    }
};

// s is the angle in radians and t the distance along the axis, counted from the cylinder's centre.
std::vector<double> At(mv3dcylinderobject& cylinder, double s, double t) {
    double x = 0, y = 0, z = 0;
    EXPECT_EQ(cylinder.EvaluateX(&x, s, t), 0);
    EXPECT_EQ(cylinder.EvaluateY(&y, s, t), 0);
    EXPECT_EQ(cylinder.EvaluateZ(&z, s, t), 0);
    return {x, y, z};
}

// Despite their names, the phi members hold the extent along the axis and not an angle: for a
// cylinder from z = -2 to 2 they are -2, 2 and the step.
std::vector<double> Range(const mv3dcylinderobject& cylinder) {
    return {cylinder.options->phiStart, cylinder.options->phiFinish, cylinder.options->phiStep};
}

// A different size ends the function here, before the loop could index past the shorter vector. A
// tolerance of 0 asks for equal values.
void ExpectNear(const std::vector<double>& actual, const std::vector<double>& expected, double tolerance) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t k = 0; k < actual.size(); ++k) {
        EXPECT_NEAR(actual[k], expected[k], tolerance) << "component " << k;
    }
}

class Cylinder3d : public ::testing::Test {
protected:
    const mvscopedlocale english_{0x0409};
    mv3dcylinderpage page;
};

} // namespace

TEST_F(Cylinder3d, BetweenTwoPointsItRunsFromOneToTheOther) {
    mv3dcylinderobject* cylinder = page.Upright();
    ASSERT_TRUE(cylinder->IsValid());
    EXPECT_TRUE(cylinder->IsBounded());
    // The range is half the distance between the points to either side of the centre, cut into a
    // hundred steps: 4 / 100 = 0.04.
    ExpectNear(Range(*cylinder), {-2, 2, 0.04}, 1e-12);
    EXPECT_EQ(cylinder->GetName(), u"Cylinder");
    EXPECT_EQ(cylinder->GetDetailsText(0), u"Cylinder: r = 1\t");
    ExpectNear(At(*cylinder, 0, -2), {1, 0, -2}, 1e-6);
    ExpectNear(At(*cylinder, M_PI / 2, 2), {0, 1, 2}, 1e-6);
    // The angle is in radians on a page in degrees too.
    EXPECT_EQ(page.page.grid.angleMode, mvdirectx3dgrid::DEGREES);
    // The finish stays at a full turn in radians although the page is in degrees, so angles passed
    // to the evaluation must not be converted to the page's unit.
    EXPECT_EQ(cylinder->options->thetaFinish, 6.283185308);

    // The points differ by (2, 2, 1), which is 3 long. That puts the centre halfway at (2, 2,
    // 1.5), with a range of 1.5 to either side and a step of 0.03.
    mv3dcylinderobject* tilted =
        page.Cylinder(mv3dcylinderobject::TWO_POINTS, {page.Point(1, 1, 1), page.Point(3, 3, 2)}, u"0.5");
    ASSERT_TRUE(tilted->IsValid());
    ExpectNear({tilted->GetCentre().x, tilted->GetCentre().y, tilted->GetCentre().z}, {2, 2, 1.5}, 1e-6);
    ExpectNear(Range(*tilted), {-1.5, 1.5, 0.03}, 1e-12);
    // At t = 1.5 the centre of the section is the second point, (3, 3, 2), and the rim must be 0.5
    // from it at whatever angle is tried.
    for (double s : {0.0, 1.0, 4.0}) {
        const std::vector<double> p = At(*tilted, s, 1.5);
        EXPECT_NEAR(std::hypot(p[0] - 3, p[1] - 3, p[2] - 2), 0.5, 1e-5) << "on the top's rim";
    }
}

TEST_F(Cylinder3d, OnALineACircleOrAPointAndALine) {
    // The line is vertical through x = 1, y = 1, so the point (4, 5, 3) is 3 and 4 away from it in
    // x and y, which makes the radius 5.
    mv3dstraightlineobject* upright =
        page.Line(mv3dstraightlineobject::THROUGH_TWO_POINTS, {1, 1, 0}, {1, 1, 1});
    mv3dcylinderobject* round =
        page.Cylinder(mv3dcylinderobject::POINT_AND_LINE, {page.Point(4, 5, 3), upright});
    ASSERT_TRUE(round->IsValid());
    EXPECT_EQ(round->GetValue(0), 5) << "the point's distance from the line";
    EXPECT_FALSE(round->IsBounded());
    // A line without ends gives no length, so a finite range from -8 to 8 stands in for it, again
    // in a hundred steps.
    ExpectNear(Range(*round), {-8, 8, 0.16}, 1e-12);
    // The centre is the first point that defines the line and not the foot of the outer point,
    // which would be (1, 1, 3).
    ExpectNear({round->GetCentre().x, round->GetCentre().y, round->GetCentre().z}, {1, 1, 0}, 0);
    mvstring caption;
    // The radius comes from the point and there are no ends to close, so Edit returns 2 at once,
    // with no dialog scripted.
    EXPECT_EQ(round->Edit(nullptr, caption), 2) << "nothing to edit";

    // The segment is 3 long with its middle at (0, 1.5, 1), which gives the centre and the range
    // of 1.5 to either side. The point (0, 1, 3) lies 2 above it, which gives the radius.
    mv3dstraightlineobject* segment = page.Line(mv3dstraightlineobject::SEGMENT, {0, 0, 1}, {0, 3, 1});
    mv3dcylinderobject* onSegment =
        page.Cylinder(mv3dcylinderobject::POINT_AND_LINE, {page.Point(0, 1, 3), segment});
    ASSERT_TRUE(onSegment->IsValid());
    EXPECT_TRUE(onSegment->IsBounded());
    EXPECT_EQ(onSegment->GetValue(0), 2);
    ExpectNear(Range(*onSegment), {-1.5, 1.5, 0.03}, 1e-6);
    ExpectNear({onSegment->GetCentre().x, onSegment->GetCentre().y, onSegment->GetCentre().z}, {0, 1.5, 1},
               1e-6);

    mv3dcircleobject* circle =
        page.Link(new mv3dcircleobject(), {page.Point(3, 0, 1), page.Point(0, 3, 1), page.Point(-3, 0, 1)},
                  mv3dcircleobject::THROUGH_THREE_POINTS);
    // Here the radius is the circle's own. Angle 0 at the centre's level gives (3, 0, 1), the
    // first of the points the circle was made from.
    mv3dcylinderobject* onCircle = page.Cylinder(mv3dcylinderobject::ON_CIRCLE, {circle});
    ASSERT_TRUE(onCircle->IsValid());
    EXPECT_EQ(onCircle->GetValue(0), 3);
    EXPECT_EQ(onCircle->GetParent(0), circle);
    EXPECT_EQ(onCircle->Edit(nullptr, caption), 2);
    ExpectNear(At(*onCircle, 0, 0), {3, 0, 1}, 1e-6);
}

TEST_F(Cylinder3d, CylindersTheirParentsDoNotFormAreInvalid) {
    // One point used as both ends gives a line without a direction, and so a cylinder without an
    // axis.
    mv3dcursor* same = page.Point(1, 1, 1);
    const struct {
        const char* why;
        int32_t mode;
        std::vector<mv3daxisobject*> parents;
    } cases[] = {
        {"two points at one place", 2, {page.Point(1, 2, 3), page.Point(1, 2, 3)}},
        {"a line of no direction", 0, {page.Line(mv3dstraightlineobject::THROUGH_TWO_POINTS, same, same)}},
        {"a point and a line of no direction",
         1,
         {page.Point(0, 0, 0), page.Line(mv3dstraightlineobject::SEGMENT, same, same)}},
        {"a second point missing", 2, {page.Point(1, 2, 3)}},
        {"a circle with a line", 4, {}},
        {"no mode", -1, {page.Point(0, 0, 0)}},
    };
    for (const auto& c : cases) {
        // The radius is given as a good value in each case, so it cannot be what makes the
        // cylinder invalid.
        mv3dcylinderobject* cylinder = page.Cylinder(c.mode, c.parents, u"1");
        EXPECT_FALSE(cylinder->IsValid()) << c.why;
        EXPECT_EQ(cylinder->GetDetailsText(0), u"Cylinder: Invalid\t") << c.why;
        double out = 0;
        EXPECT_EQ(cylinder->EvaluateX(&out, 0, 0), -99) << c.why;
        // Range and radius can be read without asking IsValid first, so an axis of length zero
        // must not leave NaN or infinity in them.
        for (double value : Range(*cylinder)) {
            EXPECT_TRUE(std::isfinite(value)) << c.why;
        }
        EXPECT_TRUE(std::isfinite(cylinder->GetValue(0))) << c.why;
    }
}

// Covers the current record, which carries the radius constants, and then the same cylinder in a
// record of version 1.
TEST_F(Cylinder3d, RecordRoundTripsAndKeepsTheRadiusConstants) {
    mv3dcylinderobject cylinder;
    cylinder.SetConstructionVariant(mv3dcylinderobject::TWO_POINTS);
    cylinder.Set3dGrid(&page.page.grid);
    cylinder.SetOptions(mv3dcylinderobject::OPTION_CLOSE_BOTTOM);
    // The text 2a is read as 2 times a, and entering it creates the constant a that the record has
    // to carry along.
    cylinder.Radius().SetText(mvstring(u"2a"));
    const std::string bytes = WriteRecord(cylinder);
    mv3dcylinderobject read{streamableInit};
    ASSERT_EQ(ReadRecord(bytes, read), PS_OK);
    EXPECT_EQ(read.GetOptions(), mv3dcylinderobject::OPTION_CLOSE_BOTTOM);
    // Bounded follows from the two-point mode alone, as this cylinder has no parents.
    EXPECT_TRUE(read.IsBounded());
    EXPECT_EQ(read.Radius().parameter.GetText(), u"2a");
    EXPECT_TRUE(WriteRecord(read) == bytes);
    mvconstant* a = read.GetRadiusConstants().Find(mvstring(u"a"));
    ASSERT_NE(a, nullptr);
    // Writing the value does not move the radius by itself. OnConstantChanged makes the cylinder
    // evaluate its formula again, here 2 * 1.5 = 3.
    a->value = 1.5;
    read.OnConstantChanged(nullptr, mvstring(u"a"));
    EXPECT_EQ(read.GetValue(0), 3);

    // The length of the constants' own record tells AsOlderVersion how much the older form lacks.
    const std::string constants = WriteRecord(cylinder.GetRadiusConstants());
    mv3dcylinderobject old{streamableInit};
    ASSERT_EQ(ReadRecord(AsOlderVersion(bytes, 1, constants.size()), old), PS_OK);
    // The constant is rebuilt from the formula, but the radius is not evaluated again on reading,
    // so the stored number is kept.
    EXPECT_EQ(old.GetValue(0), cylinder.GetValue(0)) << "the value read stays";
    EXPECT_NE(old.GetRadiusConstants().Find(mvstring(u"a")), nullptr) << "taken from the formula";
}

namespace {

class Cylinder3dEdit : public mvdialogtest {
protected:
    const mvscopedlocale english_{0x0409};
    mv3dcylinderpage page;
};

// IsWindowEnabled returns an int and not a bool, hence the comparison. It also gives FALSE for a
// control that does not exist.
bool Enabled(HWND dialog, int id) {
    return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE;
}

} // namespace

// Between two points both the radius and the ends; on an infinite line
// only the radius; on a segment with a point only the ends.
TEST_F(Cylinder3dEdit, TheDialogOffersWhatTheParentsLeaveOpen) {
    // Two points fix the axis and both ends but not the radius, so everything in the dialog is
    // open.
    mv3dcylinderobject* between = page.Upright(mv3dcylinderobject::OPTION_CLOSE_BOTTOM);
    mvscripteddialogs script;
    script
        .Act([](HWND dialog) {
            EXPECT_TRUE(Enabled(dialog, mv3dcylinderdialog::RadiusId));
            EXPECT_TRUE(Enabled(dialog, mv3dcylinderdialog::CloseTopId));
            EXPECT_EQ(IsDlgButtonChecked(dialog, mv3dcylinderdialog::CloseBottomId), BST_CHECKED);
            SetDlgItemTextW(dialog, mv3dcylinderdialog::RadiusId, u"k/2");
        })
        .Press(IDOK);
    mvstring caption;
    ASSERT_EQ(between->Edit(nullptr, caption), 1);
    EXPECT_EQ(between->GetOptions(), mv3dcylinderobject::OPTION_CLOSE_BOTTOM) << "untouched boxes stay";
    // A radius with a constant in it can change over time, and the flag shows this once k/2 is
    // accepted.
    EXPECT_NE(between->GetFlags() & mvaxisobject::FLAG_ANIMATABLE, 0u);
    mvconstant* k = between->GetRadiusConstants().Find(mvstring(u"k"));
    ASSERT_NE(k, nullptr);
    k->value = 3;
    // As with the record, the new value takes effect only through this call: 3 / 2 = 1.5.
    between->OnConstantChanged(nullptr, mvstring(u"k"));
    EXPECT_EQ(between->GetValue(0), 1.5);

    // The top is ticked and then cancelled, so the option word must still hold the bottom alone.
    script.Act([](HWND dialog) { CheckDlgButton(dialog, mv3dcylinderdialog::CloseTopId, BST_CHECKED); })
        .Press(IDCANCEL);
    EXPECT_EQ(between->Edit(nullptr, caption), 2);
    EXPECT_EQ(between->GetOptions(), mv3dcylinderobject::OPTION_CLOSE_BOTTOM);

    // A line through two points runs on past them, so there are no ends for a disc to close.
    mv3dcylinderobject* onLine =
        page.Cylinder(mv3dcylinderobject::ON_LINE,
                      {page.Line(mv3dstraightlineobject::THROUGH_TWO_POINTS, {0, 0, 0}, {1, 0, 0})});
    script
        .Act([](HWND dialog) {
            EXPECT_TRUE(Enabled(dialog, mv3dcylinderdialog::RadiusId));
            EXPECT_FALSE(Enabled(dialog, mv3dcylinderdialog::CloseTopId));
            EXPECT_FALSE(Enabled(dialog, mv3dcylinderdialog::CloseBottomId));
        })
        .Press(IDOK);
    EXPECT_EQ(onLine->Edit(nullptr, caption), 1);

    // The point is 1 away from the segment, which settles the radius; the segment's two ends can
    // still be closed.
    mv3dcylinderobject* onSegment = page.Cylinder(
        mv3dcylinderobject::POINT_AND_LINE,
        {page.Point(0, 1, 0), page.Line(mv3dstraightlineobject::SEGMENT, {0, 0, 0}, {1, 0, 0})});
    script
        .Act([](HWND dialog) {
            EXPECT_FALSE(Enabled(dialog, mv3dcylinderdialog::RadiusId));
            EXPECT_TRUE(Enabled(dialog, mv3dcylinderdialog::CloseTopId));
        })
        .Press(IDOK);
    EXPECT_EQ(onSegment->Edit(nullptr, caption), 1);
    // No step is left over, so each Edit above did open its dialog.
    EXPECT_EQ(script.Unused(), 0u);
}

namespace {

class Cylinder3dOnDevice : public mvsolidonpagetest {
protected:
    const mvscopedlocale english_{0x0409};
    mv3dcylinderpage page;
};

} // namespace

// The discs lie on the two points (z -2 and 2 are -0.5 and 0.5 in the
// scene); the bottom alone takes the start of the buffer.
TEST_F(Cylinder3dOnDevice, TheEndDiscsLieOnTheEnds) {
    // A disc takes 600 vertices. When both are there the top comes first, which is why the last
    // case expects 0.5 for the first 600.
    const struct {
        int32_t options;
        UINT vertices;
        float firstZ;
    } cases[] = {
        {mv3dcylinderobject::OPTION_CLOSE_BOTTOM, 600, -0.5f},
        {mv3dcylinderobject::OPTION_CLOSE_TOP, 600, 0.5f},
        {mv3dcylinderobject::OPTION_CLOSE_TOP | mv3dcylinderobject::OPTION_CLOSE_BOTTOM, 1200, 0.5f},
    };
    for (const auto& c : cases) {
        mv3dcylinderobject* cylinder = page.Upright(c.options);
        ASSERT_EQ(cylinder->RestoreDeviceObjects(device, 0), 0);
        // The buffer has room for both discs whichever are asked for; only the vertices in use
        // vary.
        EXPECT_EQ(cylinder->GetCaps().GetCapacity(), 1200u);
        const std::vector<mv3dvertex> vertices = cylinder->GetCaps().ReadVertices();
        // This has to stop the test on a mismatch, because the loop below indexes the first 600
        // vertices.
        ASSERT_EQ(vertices.size(), c.vertices) << c.options;
        for (size_t k = 0; k < 600; ++k) {
            ASSERT_NEAR(vertices[k].z, c.firstZ, 1e-6) << c.options;
        }
        // A disc's normals lie along the axis. Only the size is checked, since the discs may face
        // opposite ways.
        EXPECT_NEAR(std::fabs(vertices[0].nz), 1, 1e-6);
        // The side is counted apart from the discs, which have a mesh of their own.
        EXPECT_GT(cylinder->vertexCount, 0) << "the side";
        // Along the axis the side is edge-on: the ray meets the bottom disc.
        const D3DXVECTOR3 origin(0.1f, 0.05f, -3), forward(0, 0, 1);
        const double distance = cylinder->PickDistance(&origin, &forward);
        if ((c.options & mv3dcylinderobject::OPTION_CLOSE_BOTTOM) != 0) {
            // The ray starts at z = -3 and meets the bottom disc at -0.5, a distance of 2.5. With
            // the top alone no distance is checked.
            EXPECT_NEAR(distance, 2.5, 1e-4);
        }
        cylinder->InvalidateDeviceObjects(device, 0);
    }
    // With neither end closed the mesh for the discs is not built at all, though the restore still
    // succeeds.
    mv3dcylinderobject* open = page.Upright();
    ASSERT_EQ(open->RestoreDeviceObjects(device, 0), 0);
    EXPECT_FALSE(open->GetCaps().IsBuilt());
    open->InvalidateDeviceObjects(device, 0);
}
