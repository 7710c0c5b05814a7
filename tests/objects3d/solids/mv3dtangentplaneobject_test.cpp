// Tangent planes of surfaces and normal planes of curves: their planes from
// finite differences, samples that fail, the disc and the whole plane, the
// dialog, records, and the commands on a page window.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "objects3d/solids/mv3dtangentplanedialog.h"
#include "objects3d/solids/mv3dtangentplaneobject.h"
#include "platform/win/commctrl.h"
#include "platform/win/locale.h"
#include "platform/win/windialog.h"
#include "tests/objects3d/lines/mv3ddevicetesting.h"
#include "tests/objects3d/lines/mv3dlinestesting.h"
#include "tests/objects3d/lines/mv3dpagetesting.h"

namespace {

// A surface z = f(x, y) (or of another kind), undefined where f is not a
// number.
class mv3dtestsurface : public mv3daxisobject {
public:
    // The kind is what a plane built on this object goes by: 7 stands for z = f(x, y), 0 for x =
    // f(y, z), and KIND_CURVE makes the same function count as a curve.
    explicit mv3dtestsurface(std::function<double(double, double)> f, int32_t kind = 7) : f_(std::move(f)) {
        curveKind_ = kind;
    }
    int GetTypeId() const override { return 70; }
    int EvaluateAt(double* out, double u, double v) override {
        const double value = f_(u, v);
        // A NaN from f becomes a non-zero result with *out left alone, which is how these tests
        // make a sample fail.
        if (std::isnan(value)) {
            return -99;
        }
        *out = value;
        return 0;
    }

private:
    std::function<double(double, double)> f_;
};

// A circle about the origin in the plane z = 0, a curve in t.
class mv3dtestcircle : public mv3daxisobject {
public:
    // A radius of 0 gives a curve that stays at the origin for every t, so its chords have no
    // length.
    explicit mv3dtestcircle(double radius = 1) : radius_(radius) { curveKind_ = mv3dcursor::KIND_CURVE; }
    int GetTypeId() const override { return 182; }
    // The comma operator stores the coordinate first and then returns 0 for success.
    int EvaluateXAt(double* out, double t) override { return *out = radius_ * std::cos(t), 0; }
    int EvaluateYAt(double* out, double t) override { return *out = radius_ * std::sin(t), 0; }
    // z is constant, so the chord between two samples has no z part at all; the normal plane test
    // compares that coefficient with 0 exactly.
    int EvaluateAtParameter(double* out, double) override { return *out = 0, 0; }

private:
    double radius_;
};

// The four numbers mean ax + by + cz = d, with d on the right: z = x + y - 1 comes out in the
// ratio -1, -1, 1, -1. Their common scale depends on the sampling step, so the tests mostly
// compare ratios.
std::vector<double> Coefficients(const mv3dplaneobject& plane) {
    double a, b, c, d;
    plane.GetCoefficients(&a, &b, &c, &d);
    return {a, b, c, d};
}

// Builds a plane with the parents the object expects: the point is parent 0 and the surface or
// curve is parent 1.
struct mv3dtangentpage : mv3dtestconstructions {
    mv3dtangentplaneobject* Tangent(mv3daxisobject* surface, double x, double y, double z) {
        // The surface enters the list before its point is made, so it sits at index 0, which the
        // record test relies on. It also gets its grid before the plane is linked, because the
        // tests read coefficients straight after this call.
        list.GetInstance()->Append(surface);
        surface->Set3dGrid(&page.grid);
        return Link(new mv3dtangentplaneobject(), {Point(x, y, z, surface), surface});
    }
};

class TangentPlane3d : public ::testing::Test {
protected:
    // Names and number formats are compared as literal English text. Being declared before the
    // page, the locale is set before the page is built and restored after it is gone.
    const mvscopedlocale english_{0x0409};
    mv3dtangentpage page;
};

} // namespace

// The samples lie on both sides of the point, so x * x + y * y has the same value at -h and +h and
// the two slopes cancel to exactly 0. One-sided differences would leave a small tilt.
TEST_F(TangentPlane3d, TheTangentPlaneOfAParaboloidAtItsLowestPoint) {
    auto* plane =
        page.Tangent(new mv3dtestsurface([](double x, double y) { return x * x + y * y; }), 0, 0, 0);
    // The step is 0.0008. The two chords are (2h, 0, 0) and (0, 2h, 0), and their cross product
    // has z = 4 * h * h = 2.56e-6, the number that also appears in the details text.
    const double h = 8.0 / 10000; // the box is 8 wide on every axis
    const std::vector<double> c = Coefficients(*plane);
    EXPECT_EQ(c[0], 0);
    EXPECT_EQ(c[1], 0);
    EXPECT_NEAR(c[2], 4 * h * h, 1e-12);
    EXPECT_EQ(c[3], 0);
    EXPECT_EQ(plane->GetCurveKind(), 7);
    EXPECT_EQ(plane->GetName(), u"Tangent Plane");
    EXPECT_EQ(plane->GetDetailsText(0), u"Tangent Plane: 2.56E-06z=0\t") << "d = 0: nothing to divide by";
}

TEST_F(TangentPlane3d, TheTangentPlaneOfASaddle) {
    auto* plane = page.Tangent(new mv3dtestsurface([](double x, double y) { return x * y; }), 1, 1, 1);
    // Both slopes of xy are 1 at (1, 1), so the plane is z = x + y - 1, or -x - y + z = -1.
    // Dividing by c[2] removes the step size from the result.
    const std::vector<double> c = Coefficients(*plane);
    // Differences over a ten-thousandth of the range, in single precision.
    EXPECT_NEAR(c[0] / c[2], -1, 5e-3);
    EXPECT_NEAR(c[1] / c[2], -1, 5e-3);
    EXPECT_NEAR(c[3] / c[2], -1, 5e-3) << "through (1, 1, 1)";

    // On x = f(y, z) the solve code is the surface's.
    auto* sideways =
        page.Tangent(new mv3dtestsurface([](double y, double z) { return y + 2 * z; }, 0), 3, 1, 1);
    // Here f takes (y, z) and gives x, so x = y + 2z becomes x - y - 2z = 0 and the ratios to c[0]
    // are -1 and -2. The point fits the surface: 3 = 1 + 2 * 1.
    const std::vector<double> s = Coefficients(*sideways);
    EXPECT_EQ(sideways->GetCurveKind(), 0);
    EXPECT_NEAR(s[1] / s[0], -1, 1e-3);
    EXPECT_NEAR(s[2] / s[0], -2, 1e-3);
}

TEST_F(TangentPlane3d, AnUndefinedSampleKeepsTheLastPlane) {
    // The lambda holds this flag by reference, so the surface can be made undefined after a good
    // plane has been computed from it.
    bool defined = true;
    auto* plane = page.Tangent(
        new mv3dtestsurface([&defined](double x, double y) { return defined ? x + y : std::nan(""); }), 0, 0,
        0);
    const std::vector<double> before = Coefficients(*plane);
    defined = false;
    // Failed samples are not reported as an error: the result is still 0, and the coefficients
    // must be identical to the earlier ones, not merely close.
    EXPECT_EQ(plane->ComputePlane(), 0);
    EXPECT_EQ(Coefficients(*plane), before) << "no tilt from an undefined sample";
    EXPECT_FALSE(plane->HasNoPlane()) << "a tangent plane is never Invalid";
}

TEST_F(TangentPlane3d, ANormalPlaneStandsAcrossACurve) {
    auto* circle = new mv3dtestcircle();
    mv3dtangentplaneobject* plane = page.Tangent(circle, 1, 0, 0);
    EXPECT_EQ(plane->GetName(), u"Normal Plane");
    // The normal is the chord between samples on either side of t = 0. The cosine is even, so x
    // cancels, while the sine gives a positive y; the plane is therefore y = 0.
    const std::vector<double> c = Coefficients(*plane);
    EXPECT_NEAR(c[0] / c[1], 0, 1e-6);
    EXPECT_GT(c[1], 0) << "the chord along the circle at t = 0";
    EXPECT_EQ(c[2], 0);
    // Code 1 means the plane is solved for y, the one coordinate with a coefficient here.
    EXPECT_EQ(plane->GetCurveKind(), 1);
}

using TangentPlane3dOnDevice = mv3dobjectdevicetest<mv3dtangentpage>;

TEST_F(TangentPlane3dOnDevice, ASmallDiscOrTheWholePlane) {
    auto* plane = page.Tangent(new mv3dtestsurface([](double, double) { return 0.0; }), 2, 2, 0);
    Draw(*plane);
    EXPECT_EQ(plane->GetMeshVertexCount(), 240u) << "80 triangles";
    // The point (2, 2, 0) is (0.5, 0.5, 0) in the scene; the disc is 0.15 wide.
    const D3DXVECTOR3 forward(0, 0, 1);
    // Both rays start at z = -1 and run along +z. They pass 0.14 and 0.16 from the disc's centre,
    // just inside and just outside its radius of 0.15.
    const D3DXVECTOR3 inside(0.5f + 0.14f, 0.5f, -1), outside(0.5f + 0.16f, 0.5f, -1);
    EXPECT_GT(plane->PickDistance(&inside, &forward), 0);
    // A miss is reported as -1, so a caller has to test the sign before using the distance.
    EXPECT_EQ(plane->PickDistance(&outside, &forward), -1.0);
    // The mask drops the alpha byte. The disc colours the pixel at its centre, while the scene
    // origin, about 0.71 away, keeps the black background.
    EXPECT_NE(BackBufferPixel(PixelOf(0.5f, 0.5f, 0)) & 0xFFFFFF, 0u);
    EXPECT_EQ(BackBufferPixel(PixelOf(0, 0, 0)) & 0xFFFFFF, 0u);
    // The disc's mesh is released before the switch changes, and the next Draw is expected to
    // build the other shape.
    plane->InvalidateDeviceObjects(device, 0);

    plane->smallPlane = 0;
    Draw(*plane);
    EXPECT_EQ(plane->GetMeshVertexCount(), 12u) << "the square of z = 0 in the box";
    EXPECT_GT(plane->PickDistance(&outside, &forward), 0);
    plane->InvalidateDeviceObjects(device, 0);

    // A curve that stands still gives a zero normal: no disc, and nothing
    // reads it as a plane.
    auto* still = page.Tangent(new mv3dtestcircle(0), 0, 0, 0);
    Draw(*still);
    // Drawing without a normal has to pass quietly with an empty mesh.
    EXPECT_EQ(still->GetMeshVertexCount(), 0u);
    double a, b, c, d;
    // The false result is the signal that there is no plane, so a to d are not looked at
    // afterwards.
    EXPECT_FALSE(still->GetPlane(&a, &b, &c, &d));
    still->InvalidateDeviceObjects(device, 0);
}

TEST_F(TangentPlane3d, RecordsKeepTheSwitchAndTheSurface) {
    auto* plane = page.Tangent(new mv3dtestsurface([](double x, double y) { return x + y; }), 1, 1, 2);
    plane->smallPlane = 0;
    // The written object has no parents, so its record can be read back by itself; the links are
    // checked on the page's plane instead.
    mv3dtangentplaneobject alone;
    // A new plane starts with the small disc, so 0 differs from the default and a reader that lost
    // the field would be noticed.
    alone.smallPlane = 0;
    const std::string bytes = WriteRecord(alone);
    std::unique_ptr<mv3daxisobject> made(Create3dObjectOfType(517));
    auto* read = dynamic_cast<mv3dtangentplaneobject*>(made.get());
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(ReadRecord(bytes, *read), PS_OK);
    EXPECT_EQ(read->smallPlane, 0);
    EXPECT_TRUE(WriteRecord(*read) == bytes);
    EXPECT_EQ(plane->GetParentCount(), 2);
    EXPECT_EQ(plane->GetParent(1), page.list.GetInstance()->GetAt(0));
    // An index past the last parent gives null instead of failing.
    EXPECT_EQ(plane->GetParent(2), nullptr);
}

namespace {

constexpr UINT CmTangentPlane = 2517;
constexpr UINT CmNormalPlane = 2518;

class TangentPlaneCommands3d : public mv3dpagetest {};

} // namespace

TEST_F(TangentPlaneCommands3d, TheDialogChoosesAndACancelMakesNothing) {
    auto* surface = new mv3dtestsurface([](double x, double y) { return x * y; });
    surface->Set3dGrid(&Scene().grid);
    Scene().objects.GetInstance()->Append(surface);
    mv3dcursor* point = AddPoint(1, 1, 1);
    // The state and the links in both directions tell the command which surface the point lies on.
    // The child link also matters at the end, where the point's own children are counted.
    point->state = mv3dcursor::STATE_ON_OBJECT;
    point->SetParent(surface, 0);
    surface->AddChild(point);

    std::u16string caption;
    mvscripteddialogs script;
    // The script has to be in place before Command runs, since the dialog is answered while the
    // command is still waiting for it.
    script
        .Act([&caption](HWND dialog) {
            WCHAR text[64] = {};
            GetWindowTextW(dialog, text, 64);
            caption = text;
            EXPECT_EQ(IsDlgButtonChecked(dialog, mv3dtangentplanedialog::SmallPlaneId), BST_CHECKED);
            // CheckRadioButton clears the buttons between the two ids and then checks the full
            // plane, so OK should store smallPlane = 0.
            CheckRadioButton(dialog, mv3dtangentplanedialog::FullPlaneId,
                             mv3dtangentplanedialog::SmallPlaneId, mv3dtangentplanedialog::FullPlaneId);
        })
        .Press(IDOK);
    // Normal Plane is offered at a point of a curve.
    auto* curve = new mv3dtestsurface([](double x, double y) { return x * y; }, mv3dcursor::KIND_CURVE);
    curve->Set3dGrid(&Scene().grid);
    Scene().objects.GetInstance()->Append(curve);
    mv3dcursor* onCurve = AddPoint(1, 1, 1);
    onCurve->state = mv3dcursor::STATE_ON_OBJECT;
    onCurve->SetParent(curve, 0);
    curve->AddChild(onCurve);
    Select({onCurve});
    Command(CmNormalPlane);
    auto* plane = Last<mv3dtangentplaneobject>(Scene().objects);
    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(caption, u"Edit Normal Plane");
    EXPECT_EQ(plane->smallPlane, 0);
    EXPECT_EQ(plane->GetName(), u"Normal Plane") << "the object, not the command, decides";
    // Just the point was selected, so the command must have found the curve through the point's
    // parent.
    EXPECT_EQ(plane->GetParent(1), curve);

    // The count is taken after the first plane was made, so the cancelled command must leave
    // exactly this number.
    const int count = Scene().objects.GetInstance()->GetCount();
    mvscripteddialogs cancel;
    cancel.Press(IDCANCEL);
    Select({point});
    Command(CmTangentPlane);
    EXPECT_EQ(Scene().objects.GetInstance()->GetCount(), count);
    EXPECT_EQ(point->GetChildren().GetInstance()->GetCount(), 0) << "the cancelled plane is not its child";
}
