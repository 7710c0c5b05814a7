// The sphere: centre and radius by mode, spheres its points do not define,
// the surface in radians on every page, the typed radius with its
// constants and tool window, details, drawing and the record.
#include "objects3d/solids/mv3dsphereobject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "expressions/mvconstant.h"
#include "objects3d/lines/mv3dcursor.h"
#include "platform/win/locale.h"
#include "platform/win/windialog.h"
#include "scene3d/mvdirectx3dgrid.h"
#include "tests/objects3d/lines/mv3dlinestesting.h"
#include "tests/objects3d/solids/mv3dsolidstesting.h"
#include "tests/platform/win/dialog_testing.h"
#include "ui/mv3dparameteranimationdialog.h"
#include "ui/mventersingleparameterdialog.h"

namespace {

// These tests link spheres to points on a test page in one of three modes: 0 with a typed radius,
// 1 through a second point, 2 through four points. Recalculating turns the parents and the radius
// formula into a centre, a radius and a validity, which the surface functions, the details text
// and the drawing then rely on. The formula may use constants, which are kept with the sphere,
// written to its record and stepped by its animation window.
struct mv3dspherepage : mv3dtestconstructions {
    mv3dsphereobject* Sphere(int32_t mode, std::initializer_list<mv3daxisobject*> parents) {
        return Link(new mv3dsphereobject(), parents, mode);
    }
};

std::vector<double> Values(const mv3dpoint& point) {
    return {point.x, point.y, point.z};
}

// The three coordinates are evaluated one by one, and each call has to return 0, so this is for
// valid spheres only.
std::vector<double> At(mv3dsphereobject& sphere, double s, double t) {
    double x = 0, y = 0, z = 0;
    EXPECT_EQ(sphere.EvaluateX(&x, s, t), 0);
    EXPECT_EQ(sphere.EvaluateY(&y, s, t), 0);
    EXPECT_EQ(sphere.EvaluateZ(&z, s, t), 0);
    return {x, y, z};
}

void ExpectNear(const std::vector<double>& actual, const std::vector<double>& expected, double tolerance) {
    for (size_t axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(actual[axis], expected[axis], tolerance) << "axis " << axis;
    }
}

class Sphere3d : public ::testing::Test {
protected:
    const mvscopedlocale english_{0x0409};
    mv3dspherepage page;
};

} // namespace

TEST_F(Sphere3d, CentreAndRadiusByMode) {
    mv3dsphereobject* typed = page.Sphere(0, {page.Point(1, 2, 3)});
    ASSERT_TRUE(typed->IsValid());
    EXPECT_EQ(Values(typed->GetCentre()), std::vector<double>({1, 2, 3}));
    // No radius has been typed, so this is the value a sphere starts with.
    EXPECT_EQ(typed->GetValue(0), 1) << "a new sphere's radius";
    EXPECT_EQ(typed->GetName(), u"Sphere");
    EXPECT_EQ(typed->GetDetailsText(0), u"Sphere: r = 1\t");
    EXPECT_EQ(typed->GetDetailsText(2), u"r = 1\t");
    // s from +y, t round the y axis from +z towards +x.
    ExpectNear(At(*typed, 0, 0), {1, 3, 3}, 1e-6);
    // With radius 1 about (1, 2, 3), s = 0 is the top at y = 3. At s = π/2 the surface point is on
    // the equator: t = 0 gives z + 1 and t = π/2 gives x + 1.
    ExpectNear(At(*typed, M_PI / 2, 0), {1, 2, 4}, 1e-6);
    ExpectNear(At(*typed, M_PI / 2, M_PI / 2), {2, 2, 3}, 1e-6);

    mv3dsphereobject* through = page.Sphere(1, {page.Point(0, 0, 0), page.Point(1, 2, 2)});
    ASSERT_TRUE(through->IsValid());
    // The offset (1, 2, 2) has the length √(1 + 4 + 4) = 3.
    EXPECT_EQ(through->GetValue(0), 3);
    // A radius that follows from the points is also written into the parameter's text, so text and
    // value agree.
    EXPECT_EQ(through->Radius().parameter.GetText(), u"3");

    // Equal points are a limit case and not an error: the distance 0 is accepted as a radius.
    mv3dsphereobject* same = page.Sphere(1, {page.Point(1, 1, 1), page.Point(1, 1, 1)});
    EXPECT_TRUE(same->IsValid()) << "two equal points give radius 0";
    EXPECT_EQ(same->GetValue(0), 0);

    // The offset (-h, h, h) has length 1 because 3h² = 1. The other three points are one unit from
    // (2, 2, 2) along x, y and z, so all four lie on the unit sphere about it.
    const double h = 1 / std::sqrt(3.0);
    mv3dsphereobject* four = page.Sphere(
        2, {page.Point(3, 2, 2), page.Point(2, 1, 2), page.Point(2, 2, 3), page.Point(2 - h, 2 + h, 2 + h)});
    ASSERT_TRUE(four->IsValid());
    // The centre of this mode is computed from four points, one of them with rounded coordinates,
    // so it is compared with a tolerance and not exactly.
    ExpectNear(Values(four->GetCentre()), {2, 2, 2}, 1e-5);
    EXPECT_NEAR(four->GetValue(0), 1, 1e-5);
}

TEST_F(Sphere3d, SpheresTheirPointsDoNotDefineAreInvalid) {
    // Each case either leaves out a parent its mode needs, has no mode, or gives four points that
    // lie on one circle and so fix no single sphere.
    const struct {
        const char* why;
        int32_t mode;
        std::vector<mv3daxisobject*> parents;
    } cases[] = {
        {"four points in one plane",
         2,
         {page.Point(1, 0, 0), page.Point(0, 1, 0), page.Point(-1, 0, 0), page.Point(0, -1, 0)}},
        {"a fourth point missing", 2, {page.Point(1, 0, 0), page.Point(0, 1, 0), page.Point(-1, 0, 0)}},
        {"no point on the surface", 1, {page.Point(1, 0, 0)}},
        {"no centre", 0, {}},
        {"no mode", -1, {page.Point(1, 0, 0)}},
    };
    for (const auto& c : cases) {
        // Link is called directly because the parents come as a vector, which the page's Sphere
        // helper does not take.
        mv3dsphereobject* sphere = page.Link(new mv3dsphereobject(), c.parents, c.mode);
        EXPECT_FALSE(sphere->IsValid()) << c.why;
        double out = 0;
        // An invalid sphere refuses to be evaluated and returns -99 instead of 0.
        EXPECT_EQ(sphere->EvaluateX(&out, 0, 0), -99) << c.why;
        EXPECT_EQ(sphere->GetDetailsText(0), u"Sphere: Invalid\t") << c.why;
        // There are four parent slots in every mode. Those that were not filled read as null, so
        // code that walks the parents has to expect null.
        EXPECT_EQ(sphere->GetParentCount(), 4);
        EXPECT_EQ(sphere->GetParent(3), c.parents.size() > 3 ? c.parents[3] : nullptr) << c.why;
    }
    mv3dsphereobject alone;
    alone.SetConstructionVariant(0);
    alone.Recalculate();
    EXPECT_FALSE(alone.IsValid()) << "no grid";
}

// The page's angle unit does not change the ranges: s and t are radians.
TEST_F(Sphere3d, SampledInRadiansOnEveryPage) {
    // The casts give both enumerators the same type, which the braced list needs. The unit is set
    // before the sphere is made, so its ranges are set up under that unit.
    for (int32_t unit : {int32_t{mvdirectx3dgrid::DEGREES}, int32_t{mvdirectx3dgrid::RADIANS}}) {
        page.page.grid.angleMode = unit;
        mv3dsphereobject* sphere = page.Sphere(0, {page.Point(0, 0, 0)});
        ASSERT_NE(sphere->options, nullptr);
        // The finish is 2π as a rounded decimal, and the step is a fiftieth of it. In degrees mode
        // a range of 360 would be wrong here, because the surface functions take radians.
        EXPECT_EQ(sphere->options->thetaFinish, 6.283185308) << unit;
        EXPECT_EQ(sphere->options->phiFinish, 6.283185308) << unit;
        EXPECT_EQ(sphere->options->phiStep, 0.12566370616) << unit;
    }
}

TEST_F(Sphere3d, RecordRoundTripsAndKeepsTheRadiusConstants) {
    mv3dsphereobject sphere;
    sphere.SetConstructionVariant(mv3dsphereobject::TYPED_RADIUS);
    // Typing 2a brings in the constant a, so the record has to carry the formula and the constant.
    sphere.Radius().SetText(mvstring(u"2a"));
    const std::string bytes = WriteRecord(sphere);
    mv3dsphereobject read{streamableInit};
    ASSERT_EQ(ReadRecord(bytes, read), PS_OK);
    EXPECT_EQ(read.GetConstructionVariant(), 0);
    EXPECT_EQ(read.Radius().parameter.GetText(), u"2a");
    EXPECT_TRUE(WriteRecord(read) == bytes);
    // A page read back follows its constant again.
    read.Set3dGrid(&page.page.grid);
    mvconstant* a = read.GetRadiusConstants().Find(mvstring(u"a"));
    ASSERT_NE(a, nullptr);
    // Writing the value alone does not change the radius. The notification makes the sphere work
    // out its formula again: 2 · 3 = 6.
    a->value = 3;
    read.OnConstantChanged(nullptr, mvstring(u"a"));
    EXPECT_EQ(read.GetValue(0), 6);

    // Through four points, on a page: the points come back with it.
    const double h = 1 / std::sqrt(3.0);
    mv3dsphereobject* four = page.Sphere(
        2, {page.Point(3, 2, 2), page.Point(2, 1, 2), page.Point(2, 2, 3), page.Point(2 - h, 2 + h, 2 + h)});
    std::stringbuf buffer;
    {
        // The inner block ends the writing stream before the buffer's contents are taken for
        // reading.
        mvmemoryoutstream os(&buffer, false);
        // The whole list is written, not just the sphere, so that the four points it depends on
        // are in the record too.
        ASSERT_EQ(os.writeObject(page.list), PS_OK);
    }
    mv3daxisobjectlist list{streamableInit};
    mvmemoryinstream is(new std::stringbuf(buffer.str()), true);
    ASSERT_EQ(is.readObject(list), PS_OK);
    // The copy is found by the position of the original, since reading keeps the order of the
    // list.
    auto* copy =
        dynamic_cast<mv3dsphereobject*>(list.GetInstance()->GetAt(page.list.GetInstance()->IndexOf(four, 0)));
    ASSERT_NE(copy, nullptr);
    // The sphere read back gets a grid before it is recalculated. Its radius of 1 then comes from
    // the four points that were read with it.
    copy->Set3dGrid(&page.page.grid);
    copy->Recalculate();
    EXPECT_TRUE(copy->IsValid());
    EXPECT_NEAR(copy->GetValue(0), 1, 1e-5);

    // The older record has no constants: they come back from the formula,
    // and the value read stays until a constant changes.
    mv3dsphereobject bare;
    bare.SetConstructionVariant(0);
    bare.Radius().SetText(mvstring(u"2b"));
    // The constants stand at the end of the sphere's record. Their own record is written only to
    // learn its length, which is the number of bytes to cut off for version 1.
    const std::string constants = WriteRecord(bare.GetRadiusConstants());
    const std::string older = AsOlderVersion(WriteRecord(bare), 1, constants.size());
    mv3dsphereobject old{streamableInit};
    ASSERT_EQ(ReadRecord(older, old), PS_OK);
    EXPECT_EQ(old.Radius().parameter.GetText(), u"2b");
    // Reading does not work out the formula, so the radius still equals that of the sphere that
    // was written.
    EXPECT_EQ(old.GetValue(0), bare.GetValue(0));
    mvconstant* b = old.GetRadiusConstants().Find(mvstring(u"b"));
    // The old record did not hold b, so finding it shows that it was made from the text 2b.
    ASSERT_NE(b, nullptr);
    b->value = 2;
    old.Set3dGrid(&page.page.grid);
    old.OnConstantChanged(nullptr, mvstring(u"b"));
    // Only after the notification does the new constant count: 2 · 2 = 4.
    EXPECT_EQ(old.GetValue(0), 4);
}

class Sphere3dEdit : public mvdialogtest {
protected:
    const mvscopedlocale english_{0x0409};
    mv3dspherepage page;
};

TEST_F(Sphere3dEdit, ATypedRadiusStepsInItsWindowAndComesBack) {
    mv3dsphereobject* sphere = page.Sphere(0, {page.Point(0, 0, 0)});
    mvscripteddialogs script;
    script
        .Act([](HWND dialog) {
            char16_t caption[64] = {};
            GetWindowTextW(dialog, caption, 64);
            EXPECT_EQ(std::u16string(caption), u"Enter Radius");
            // The formula has a constant in it, which the sphere has to pick up when the dialog is
            // accepted; the checks below look for it.
            SetDlgItemTextW(dialog, mventersingleparameterdialog::EditId, u"a+1");
        })
        .Press(IDOK);
    mvstring caption;
    ASSERT_EQ(sphere->Edit(nullptr, caption), 1);
    // The animation window opened next needs a radius that can be stepped, and the flag marks the
    // sphere as having one.
    EXPECT_NE(sphere->GetFlags() & mvaxisobject::FLAG_ANIMATABLE, 0u);
    ASSERT_NE(sphere->GetRadiusConstants().Find(mvstring(u"a")), nullptr);

    ASSERT_EQ(sphere->EditAnimation3d(nullptr, nullptr, caption), 1);
    auto* window = dynamic_cast<mv3dparameteranimationdialog*>(sphere->Radius().window.Get());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->parameterName, u"Radius");
    // The value is kept to compare with: one step up adds 0.1, and the formula has to bring back
    // exactly this number.
    const double before = sphere->GetValue(0);
    sphere->Animate(nullptr, mvaxisobject::ANIMATE_STEP_UP, 0);
    EXPECT_NEAR(sphere->GetValue(0), before + 0.1, 1e-12);
    // Stepping changes the radius itself. Reading the texts again puts back the formula saved when
    // the window opened, and with it the value from before the step.
    sphere->Animate(nullptr, mvaxisobject::ANIMATE_READ_TEXTS, 0);
    EXPECT_EQ(sphere->Radius().parameter.GetText(), u"a+1") << "the text saved when the window opened";
    EXPECT_EQ(sphere->GetValue(0), before);

    mv3dsphereobject* through = page.Sphere(1, {page.Point(0, 0, 0), page.Point(1, 0, 0)});
    // The result is 2 when there was nothing to ask and 1 after an accepted dialog, so a caller
    // can tell the two apart.
    EXPECT_EQ(through->Edit(nullptr, caption), 2) << "no dialog";

    // The window goes with its sphere.
    auto* lone = new mv3dsphereobject();
    ASSERT_EQ(lone->EditAnimation3d(nullptr, nullptr, caption), 1);
    // The handle is taken while the sphere is alive, because after the delete its window can no
    // longer be reached through it.
    const HWND handle = lone->Radius().window.Get()->GetHandle();
    ASSERT_TRUE(IsWindow(handle));
    delete lone;
    EXPECT_FALSE(IsWindow(handle));
}

namespace {

class Sphere3dOnDevice : public mvsolidonpagetest {
protected:
    const mvscopedlocale english_{0x0409};
    mv3dspherepage page;
};

} // namespace

TEST_F(Sphere3dOnDevice, TheSphereCoversItsProjectedDisc) {
    mv3dsphereobject* sphere = page.Sphere(0, {page.Point(0, 0, 0)});
    // Setting the parameter does not rebuild the sphere by itself, so it is recalculated before it
    // is drawn.
    sphere->Radius().parameter.SetValue(2);
    sphere->Recalculate();
    mvaxisobjectdrawoptions options;
    options.fillColour1 = TColor(200, 40, 0);
    // The second argument names the options to take over, so the others keep their values.
    sphere->SetDrawOptions(options, mvaxisobjectdrawoptions::CHANGE_FILL_COLOUR_1);
    Draw(*sphere);
    EXPECT_TRUE(ColoursNear(BackBufferPixel(PixelOf(0, 0, 0)), D3DCOLOR_XRGB(200, 40, 0)));
    // The disc reaches to 0.5 in the scene. The pixels at 0.4 and 0.6 lie on either side of its
    // edge, which pins down the scale of four page units to one.
    EXPECT_TRUE(ColoursNear(BackBufferPixel(PixelOf(0.4f, 0, 0)), D3DCOLOR_XRGB(200, 40, 0)));
    EXPECT_EQ(BackBufferPixel(PixelOf(0.6f, 0, 0)), Background) << "radius 2 is 0.5 in the scene";
    const D3DXVECTOR3 origin(0, 0, -3), forward(0, 0, 1);
    // From z = -3 the front of the sphere at z = -0.5 is 2.5 away. The tolerance allows for a
    // surface made of flat triangles.
    EXPECT_NEAR(sphere->PickDistance(&origin, &forward), 2.5, 0.01);

    // Four points in one plane: nothing to draw.
    mv3dsphereobject* flat = page.Sphere(
        2, {page.Point(1, 0, 0), page.Point(0, 1, 0), page.Point(-1, 0, 0), page.Point(0, -1, 0)});
    // Making the device objects of an invalid sphere is no error: it returns 0 and leaves the
    // vertex count at 0.
    ASSERT_EQ(flat->RestoreDeviceObjects(device, 0), 0);
    EXPECT_EQ(flat->vertexCount, 0);
    // Both spheres give up their device objects here, while the test still has its device.
    sphere->InvalidateDeviceObjects(device, 0);
    flat->InvalidateDeviceObjects(device, 0);
}
