// The 3D circle: centre, normal and radius by variant, circles its parents
// do not define, the centre through three points, the typed radius with
// its constant and tool window, details texts, drawing and the record.
#include "objects3d/lines/mv3dcircleobject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "expressions/mvconstant.h"
#include "objects3d/lines/mv3dcursor.h"
#include "objects3d/lines/mv3dvectorobject.h"
#include "platform/win/locale.h"
#include "platform/win/windialog.h"
#include "scene3d/mv3daxisobjectlist.h"
#include "tests/objects3d/lines/mv3dlinestesting.h"
#include "tests/platform/d3d9/mvd3dtesting.h"
#include "tests/platform/win/dialog_testing.h"
#include "ui/mv3dparameteranimationdialog.h"
#include "ui/mventersingleparameterdialog.h"

namespace {

// The test page with circles.
struct mv3dcirclepage : mv3dtestconstructions {
    // The variant decides what the parents mean and in which order they come: 0 takes three
    // points, 1 a centre alone with a typed radius, 4 a centre and a vector, and -1, 2 and 3 a
    // point on the circle followed by the centre.
    mv3dcircleobject* Circle(int32_t variant, std::initializer_list<mv3daxisobject*> parents) {
        return Link(new mv3dcircleobject(), parents, variant);
    }
};

std::vector<double> Values(const mv3dpoint& point) {
    return {point.x, point.y, point.z};
}

// The circle's point at t.
std::vector<double> At(mv3dcircleobject& circle, double t) {
    // The three coordinates come from three separate calls, z from EvaluateAtParameter. Each must
    // return 0; an invalid circle returns -99 instead.
    double x = 0, y = 0, z = 0;
    EXPECT_EQ(circle.EvaluateXAt(&x, t), 0);
    EXPECT_EQ(circle.EvaluateYAt(&y, t), 0);
    EXPECT_EQ(circle.EvaluateAtParameter(&z, t), 0);
    return {x, y, z};
}

// Compares axis by axis with an absolute tolerance. The type of expected is deduced, so callers
// have to spell out std::vector<double>; a bare brace list would not compile.
MATCHER_P2(NearPoint, expected, tolerance, "") {
    for (size_t axis = 0; axis < 3; ++axis) {
        if (std::fabs(arg[axis] - expected[axis]) > tolerance) {
            return false;
        }
    }
    return true;
}

class Circle3d : public ::testing::Test {
protected:
    const mvscopedlocale english_{0x0409};
    mv3dcirclepage page;
};

} // namespace

// The points run anticlockwise seen from +z, and the normal comes out as +z. The circle starts at
// (1, 0, 0) for t = 0, so a quarter turn later it is at (0, 1, 0).
TEST_F(Circle3d, ThroughThreePoints) {
    mv3dcircleobject* circle =
        page.Circle(0, {page.Point(1, 0, 0), page.Point(0, 1, 0), page.Point(-1, 0, 0)});
    ASSERT_TRUE(circle->IsValid());
    EXPECT_EQ(Values(circle->GetCentre()), std::vector<double>({0, 0, 0}));
    EXPECT_EQ(Values(circle->GetNormal()), std::vector<double>({0, 0, 1}));
    EXPECT_EQ(circle->GetValue(0), 1);
    EXPECT_EQ(circle->GetName(), u"Circle");
    EXPECT_EQ(circle->GetDetailsText(0), u"Circle: C(0, 0, 0)  r = 1\t");
    EXPECT_THAT(At(*circle, M_PI / 2), NearPoint(std::vector<double>({0, 1, 0}), 1e-6));

    // A tilted circle passes through its three points.
    mv3dcircleobject* tilted =
        page.Circle(0, {page.Point(2, 0, 0), page.Point(0, 2, 0), page.Point(0, 0, 2)});
    ASSERT_TRUE(tilted->IsValid());
    // The three points form an equilateral triangle, so the centre is their mean, 2/3 on each
    // axis. The squared radius is (4/3)^2 + 2(2/3)^2 = 8/3.
    EXPECT_THAT(Values(tilted->GetCentre()),
                NearPoint(std::vector<double>({2.0 / 3, 2.0 / 3, 2.0 / 3}), 1e-5));
    EXPECT_NEAR(tilted->GetValue(0), std::sqrt(8.0 / 3), 1e-5);
    const double third = 1 / std::sqrt(3.0);
    EXPECT_THAT(Values(tilted->GetNormal()), NearPoint(std::vector<double>({third, third, third}), 1e-6));
}

TEST_F(Circle3d, AboutAVectorAndInOrUprightOnAPlane) {
    mv3dcursor* centre = page.Point(1, 1, 1);
    // The vector gives both the normal, by its direction, and the radius, by its length of 2.
    mv3dcircleobject* about = page.Circle(4, {centre, page.Vector(centre, 0, 0, 2)});
    ASSERT_TRUE(about->IsValid());
    EXPECT_EQ(about->GetValue(0), 2);
    EXPECT_EQ(Values(about->GetCentre()), std::vector<double>({1, 1, 1}));
    // Only the distance from the axis and the height are checked, so the test does not depend on
    // where about the axis t = 0 lies.
    for (double t : {0.0, 1.0, 2.5}) {
        const std::vector<double> at = At(*about, t);
        EXPECT_NEAR(std::hypot(at[0] - 1, at[1] - 1), 2, 1e-6) << t;
        EXPECT_NEAR(at[2], 1, 1e-6) << "horizontal";
    }

    // The plane z = 0, with normal (0, 0, 1). The points are given it as their last argument, and
    // the circles below take their plane from them.
    mv3dtestplane* ground = new mv3dtestplane(0, 0, 1, 0);
    page.list.GetInstance()->Append(ground);
    mv3dcursor* through = page.Point(2, 0, 0, ground);
    mv3dcursor* middle = page.Point(0, 0, 0, ground);
    // Both variants lay the circle flat in the plane: the plane's normal becomes the circle's, and
    // the distance from centre to point is the radius.
    for (int32_t variant : {-1, 2}) {
        mv3dcircleobject* flat = page.Circle(variant, {through, middle});
        ASSERT_TRUE(flat->IsValid()) << variant;
        EXPECT_EQ(flat->GetValue(0), 2);
        EXPECT_EQ(Values(flat->GetNormal()), std::vector<double>({0, 0, 1}));
    }
    // The upright circle's normal is perpendicular to both the plane's normal and the radius: (0,
    // 0, 1) x (2, 0, 0) points along (0, 1, 0). The circle starts at its through point, and a
    // quarter turn later it is 2 away from the plane, on either side.
    mv3dcircleobject* upright = page.Circle(3, {through, middle});
    ASSERT_TRUE(upright->IsValid());
    EXPECT_EQ(Values(upright->GetNormal()), std::vector<double>({0, 1, 0}));
    EXPECT_THAT(At(*upright, 0), NearPoint(std::vector<double>({2, 0, 0}), 1e-6));
    EXPECT_NEAR(std::fabs(At(*upright, M_PI / 2)[2]), 2, 1e-6) << "it stands on the plane";
}

// Each case leaves the centre, normal or radius undetermined. The upright one fails because its
// radius runs along the plane's normal, so the cross product of the two is zero and gives no
// direction.
TEST_F(Circle3d, CirclesTheirParentsDoNotDefineAreInvalid) {
    mv3dtestplane* ground = new mv3dtestplane(0, 0, 1, 0);
    page.list.GetInstance()->Append(ground);
    mv3dcursor* origin = page.Point(0, 0, 0);
    const struct {
        const char* why;
        int32_t variant;
        std::vector<mv3daxisobject*> parents;
    } cases[] = {
        {"three points in a line", 0, {page.Point(0, 0, 0), page.Point(1, 1, 1), page.Point(2, 2, 2)}},
        {"two points the same", 0, {page.Point(1, 0, 0), page.Point(1, 0, 0), page.Point(0, 1, 0)}},
        {"a third point missing", 0, {page.Point(1, 0, 0), page.Point(0, 1, 0)}},
        {"a vector of no length", 4, {origin, page.Vector(origin, 0, 0, 0)}},
        {"upright along the plane's normal", 3, {page.Point(0, 0, 2, ground), page.Point(0, 0, 0, ground)}},
        {"a point on no plane", 2, {page.Point(1, 0, 0), page.Point(0, 0, 0)}},
    };
    for (const auto& c : cases) {
        // Calls Link directly because Circle takes an initializer list, which the stored vector
        // cannot be turned into.
        mv3dcircleobject* circle = page.Link(new mv3dcircleobject(), c.parents, c.variant);
        EXPECT_FALSE(circle->IsValid()) << c.why;
        double out = 0;
        // An invalid circle stays a usable object: evaluating it reports -99, and its details say
        // so instead of showing a stale centre and radius.
        EXPECT_EQ(circle->EvaluateXAt(&out, 0), -99) << c.why;
        EXPECT_EQ(circle->GetDetailsText(0), u"Circle: Invalid\t") << c.why;
    }
}

// The flat calculation on its own. In the second case (0, 0) and (0, 2) share an x, so the slope
// between them is infinite, yet a centre exists: (1, 1), the middle of the long side from (0, 2)
// to (2, 0).
TEST_F(Circle3d, TheCentreThroughThreePointsOfAPlane) {
    const struct {
        double x1, y1, x2, y2, x3, y3;
        bool found;
        double cx, cy;
    } cases[] = {
        {1, 0, 0, 1, -1, 0, true, 0, 0}, {0, 0, 0, 2, 2, 0, true, 1, 1}, // two on one upright
        {0, 0, 0, 0, 1, 1, false, 0, 0},                                 // two the same
        {3, 0, 3, 1, 3, 5, false, 0, 0},                                 // three on one upright
        {0, 0, 1, 2, 2, 4, false, 0, 0},                                 // three in a line
    };
    for (const auto& c : cases) {
        double cx = 0, cy = 0;
        EXPECT_EQ(mv3dcircleobject::ComputeCircumcentre(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, &cx, &cy),
                  c.found);
        // When no centre is found the two outputs are left unchecked, so callers should go by the
        // return value.
        if (c.found) {
            EXPECT_NEAR(cx, c.cx, 1e-12);
            EXPECT_NEAR(cy, c.cy, 1e-12);
        }
    }
}

TEST_F(Circle3d, TheParametricFormReadsFromThePlacement) {
    mv3dcircleobject* circle =
        page.Circle(0, {page.Point(3, 1, 0), page.Point(1, 3, 0), page.Point(-1, 1, 0)});
    ASSERT_TRUE(circle->IsValid());
    // Flag 1 adds the parametric form on a second line and flag 2 leaves out the name. With centre
    // (1, 1, 0) and radius 2, t = 0 gives x = 2 + 1 = 3, the first point; z has no sine or cosine
    // term and shrinks to a constant.
    const mvstring details = circle->GetDetailsText(1 | 2);
    EXPECT_EQ(details, u"C(1, 1, 0)  r = 2\r\nx=2cos(t)+1, y=2sin(t)+1, z=0\t");
}

TEST_F(Circle3d, RecordRoundTripsAndLeavesThePlacementToTheNextRecalculation) {
    mv3dcircleobject* circle =
        page.Circle(0, {page.Point(1, 0, 0), page.Point(0, 1, 0), page.Point(-1, 0, 0)});
    // A circle with a typed radius and no parents, written by itself, shows that the record holds
    // the variant and the radius.
    mv3dcircleobject alone;
    alone.SetConstructionVariant(1);
    alone.Radius().parameter.SetValue(2.5);
    const std::string bytes = WriteRecord(alone);
    mv3dcircleobject read{streamableInit};
    ASSERT_EQ(ReadRecord(bytes, read), PS_OK);
    EXPECT_EQ(read.GetConstructionVariant(), 1);
    EXPECT_EQ(read.GetValue(0), 2.5);
    // This value was not set above, so 0.1 is what a new circle starts with.
    EXPECT_EQ(read.GetAltValue(0), 0.1);
    EXPECT_TRUE(WriteRecord(read) == bytes);

    std::stringbuf buffer;
    {
        mvmemoryoutstream os(&buffer, false);
        ASSERT_EQ(os.writeObject(page.list), PS_OK);
    }
    mv3daxisobjectlist list{streamableInit};
    mvmemoryinstream is(new std::stringbuf(buffer.str()), true);
    ASSERT_EQ(is.readObject(list), PS_OK);
    // The list read back keeps the order of the page's list, so the copy is found at the
    // original's index.
    auto* copy = dynamic_cast<mv3dcircleobject*>(
        list.GetInstance()->GetAt(page.list.GetInstance()->IndexOf(circle, 0)));
    ASSERT_NE(copy, nullptr);
    // The radius is already there from the record, before anything is recalculated.
    EXPECT_EQ(copy->GetValue(0), 1);
    // The list was read apart from the page, so the copy is given the page's grid before it is
    // recalculated. Centre and normal are then worked out again from its three points.
    copy->Set3dGrid(&page.page.grid);
    copy->Recalculate();
    EXPECT_TRUE(copy->IsValid()) << "its three points came back with it";
    EXPECT_THAT(At(*copy, 0), NearPoint(std::vector<double>({1, 0, 0}), 1e-6));
}

class Circle3dEdit : public mvdialogtest {
protected:
    const mvscopedlocale english_{0x0409};
    mv3dcirclepage page;
};

TEST_F(Circle3dEdit, ATypedRadiusFollowsItsConstantAndStepsInItsWindow) {
    mv3dtestplane* ground = new mv3dtestplane(0, 0, 1, 0);
    page.list.GetInstance()->Append(ground);
    mv3dcircleobject* circle = page.Circle(1, {page.Point(1, 1, 0, ground)});
    mvscripteddialogs script;
    // The answers are set up before Edit is called, because Edit returns only once the dialog has
    // been closed.
    script.Act([](HWND dialog) { SetDlgItemTextW(dialog, mventersingleparameterdialog::EditId, u"2a"); })
        .Press(IDOK);
    mvstring caption;
    ASSERT_EQ(circle->Edit(nullptr, caption), 1);
    // A radius typed with a constant in it can be animated. The constant a is created with the
    // circle, and as 2a evaluates to 2 it starts at 1.
    EXPECT_NE(circle->GetFlags() & mvaxisobject::FLAG_ANIMATABLE, 0u);
    mvconstant* a = circle->GetRadiusConstants().Find(mvstring(u"a"));
    ASSERT_NE(a, nullptr);
    circle->Recalculate();
    EXPECT_EQ(circle->GetValue(0), 2);
    // Writing the value alone changes nothing on the circle; OnConstantChanged makes it evaluate
    // the radius again, 2 x 1.5 = 3. With its centre at (1, 1, 0) the circle then starts at (4, 1,
    // 0).
    a->value = 1.5;
    circle->OnConstantChanged(nullptr, mvstring(u"a"));
    EXPECT_EQ(circle->GetValue(0), 3);
    EXPECT_THAT(At(*circle, 0), NearPoint(std::vector<double>({4, 1, 0}), 1e-6));

    ASSERT_EQ(circle->EditAnimation3d(nullptr, nullptr, caption), 1);
    // The window stays open after the call returns, and the circle's radius keeps hold of it. A
    // step up then takes the radius from 3 to 3.1.
    auto* window = dynamic_cast<mv3dparameteranimationdialog*>(circle->Radius().window.Get());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->parameterName, u"Radius");
    circle->Animate(nullptr, mvaxisobject::ANIMATE_STEP_UP, 0);
    EXPECT_NEAR(circle->GetValue(0), 3.1, 1e-12);

    // The radius of a circle through three points follows from them, so there is nothing to type
    // and Edit returns 2 rather than 1.
    mv3dcircleobject through;
    through.SetConstructionVariant(0);
    EXPECT_EQ(through.Edit(nullptr, caption), 2) << "no dialog";
}

class Circle3dOnDevice : public mvd3dtest {
protected:
    // The base class sets up first, since the camera is set on the device it provides.
    void SetUp() override {
        mvd3dtest::SetUp();
        SetPageCamera();
    }
    const mvscopedlocale english_{0x0409};
    mv3dcirclepage page;
};

TEST_F(Circle3dOnDevice, AThinCircleColoursItsProjection) {
    mv3dcircleobject* circle =
        page.Circle(0, {page.Point(2, 0, 0), page.Point(0, 2, 0), page.Point(-2, 0, 0)});
    // The device objects have to exist before Render, and drawing has to happen between BeginScene
    // and EndScene. The target is cleared to black so that any pixel other than 0 was drawn by the
    // circle.
    ASSERT_EQ(circle->RestoreDeviceObjects(device, 0), 0);
    ClearTo(D3DCOLOR_XRGB(0, 0, 0));
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    circle->Render(device, 0);
    ASSERT_EQ(device->EndScene(), D3D_OK);
    // A thin line may be rasterised a pixel to one side of its exact projection, so the eight
    // neighbours count as well.
    const auto coloured = [&](float x, float y) {
        const POINT pixel = PixelOf(x, y, 0);
        for (LONG dx : {-1, 0, 1}) {
            for (LONG dy : {-1, 0, 1}) {
                if (BackBufferPixel(POINT{pixel.x + dx, pixel.y + dy}) != 0) {
                    return true;
                }
            }
        }
        return false;
    };
    EXPECT_TRUE(coloured(0.5f, 0)) << "the circle of radius 2 is 0.5 in the scene";
    EXPECT_TRUE(coloured(0, -0.5f));
    EXPECT_FALSE(coloured(0, 0)) << "the centre";
    // The ray passes through (0.5, 0), a place on the circle itself. A bare line has no thickness
    // for a ray to hit, which is why picking needs a tube around it.
    const D3DXVECTOR3 origin(0.5f, 0, -2), forward(0, 0, 1);
    EXPECT_GT(circle->PickDistance(&origin, &forward), 0) << "through the picking tube";
    circle->InvalidateDeviceObjects(device, 0);
}
