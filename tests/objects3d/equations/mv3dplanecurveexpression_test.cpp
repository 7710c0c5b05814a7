// y=f(x) and x=f(y) drawn in the plane of the 3D axes: their parameter
// along the box's range (fitted again while automatic), the points held on
// them, the straight-line test, and their options' dialog on the 3D page.
#include "objects3d/equations/mv3dplanecurveexpression.h"

#include <gtest/gtest.h>

#include "curves2d/mv3das2dcartesianequationstartupoptions.h"
#include "curves2d/mv3das2dcartesiansettingsdialog.h"
#include "objects3d/equations/mv3dxfyexpression.h"
#include "objects3d/equations/mv3dyfxexpression.h"
#include "scene3d/mv3dgridsnap.h"
#include "tests/objects3d/equations/mv3dmeshtesting.h"
#include "tests/platform/win/dialog_testing.h"

namespace {

class PlaneCurve : public mv3dmeshtest {
protected:
    mv3dplanecurveexpression& Curve(const char16_t* typed) {
        auto* curve = dynamic_cast<mv3dplanecurveexpression*>(Restored(typed, true).GetExpression(0));
        EXPECT_NE(curve, nullptr);
        return *curve;
    }
    mv3das2dcartesianequationstartupoptions& Options() {
        return *dynamic_cast<mv3das2dcartesianequationstartupoptions*>(equation_->startupOptions);
    }
    void Rebuild() {
        equation_->InvalidateDeviceObjects(device, 1);
        EXPECT_EQ(equation_->RestoreDeviceObjects(device, 1), 0);
    }
};

// y = x² runs over the box's x range in 200 steps, in z = 0, and follows
// a new x range at its next build.
TEST_F(PlaneCurve, AParabolaFollowsTheXRange) {
    mv3dplanecurveexpression& parabola = Curve(u"y=x^2");
    EXPECT_EQ(equation_->typeCode, 95);
    EXPECT_NE(dynamic_cast<mv3dyfxexpression*>(&parabola), nullptr);
    EXPECT_EQ(parabola.GetTypeId(), 195);
    EXPECT_NE(parabola.GetFlags() & mv3dplanecurveexpression::FLAG_IN_PLANE, 0u);
    EXPECT_EQ(Options().start, -4.0);
    EXPECT_EQ(Options().finish, 4.0);
    EXPECT_EQ(Options().step, 0.04);
    EXPECT_EQ(parabola.vertexCount, 200 * 192);
    double z = 7;
    EXPECT_EQ(parabola.EvaluateAtParameter(&z, 1.5), 0);
    EXPECT_EQ(z, 0.0);
    EXPECT_EQ(ValueAt(parabola, 1.5, 99), 2.25);

    grid.SetRanges(-2, -4, -4, 2, 4, 4);
    grid.UpdateSceneMapping();
    Rebuild();
    EXPECT_EQ(Options().start, -2.0);
    EXPECT_EQ(Options().finish, 2.0);
    for (const mv3dmeshvertex& v : Vertices(parabola)) {
        ASSERT_LE(std::fabs(v.x), 1.0f + 0.02f);
        ASSERT_LE(std::fabs(v.z), 0.02f) << "in the plane z = 0";
    }
}

TEST_F(PlaneCurve, XAsAFunctionOfYRunsAlongY) {
    mv3dplanecurveexpression& curve = Curve(u"x=y^2");
    EXPECT_EQ(equation_->typeCode, 96);
    EXPECT_NE(dynamic_cast<mv3dxfyexpression*>(&curve), nullptr);
    EXPECT_EQ(Options().axis, 0);
    double x = 0;
    double y = 0;
    EXPECT_EQ(curve.EvaluateXAt(&x, 3), 0);
    EXPECT_EQ(curve.EvaluateYAt(&y, 3), 0);
    EXPECT_EQ(x, 9.0);
    EXPECT_EQ(y, 3.0);
    EXPECT_EQ(ValueAt(curve, 3, 0), 9.0);
}

// A fixed range holds the point's x; with grid snap, x goes onto the
// lattice, y onto the curve and z to 0.
TEST_F(PlaneCurve, PointsHeldOnTheCurve) {
    mv3dplanecurveexpression& parabola = Curve(u"y=x^2");
    Options().manualRange = 1;
    Options().start = -1;
    Options().finish = 1;
    mv3dgridsnap snap;
    double x = 1.5;
    double y = 0;
    double z = 0.4;
    EXPECT_EQ(parabola.ConstrainPoint(nullptr, &x, &y, &z, nullptr, nullptr, 0), -99);
    EXPECT_EQ(parabola.ConstrainPoint(&snap, &x, &y, &z, nullptr, nullptr, 0), 0);
    EXPECT_EQ(x, 1.0);
    EXPECT_EQ(y, 1.0);

    Options().manualRange = 0;
    snap.SetGrid(&grid);
    snap.xOrigin = 0;
    snap.xSpacing = 0.5;
    x = 1.3;
    z = 0.4;
    EXPECT_EQ(parabola.ConstrainPoint(&snap, &x, &y, &z, nullptr, nullptr, 1), 0);
    EXPECT_EQ(snap.mode, mv3dgridsnap::SNAP_X);
    EXPECT_EQ(x, 1.5);
    EXPECT_EQ(y, 2.25);
    EXPECT_EQ(z, 0.0);
}

TEST_F(PlaneCurve, StraightLinesAreKnown) {
    double point[3];
    double direction[3];
    EXPECT_TRUE(Curve(u"y=2x+1").GetStraightLine3d(&point[0], &point[1], &point[2], &direction[0],
                                                   &direction[1], &direction[2]));
    EXPECT_NEAR(point[1], 1.0, 1e-9);
    EXPECT_NEAR(direction[1], 2.0, 1e-6);
    EXPECT_FALSE(Curve(u"y=x^2").GetStraightLine3d(&point[0], &point[1], &point[2], &direction[0],
                                                   &direction[1], &direction[2]));
}

class PlaneCurveSettings : public mvdialogtest {
protected:
    const mvscopedlocale english_{0x0409};
    mvdirectx3dgrid grid;
};

// The options' dialog shows the fit to the grid while automatic; Manual
// keeps what is typed.
TEST_F(PlaneCurveSettings, TheDialogEditsTheRangeOnThe3dPage) {
    mv3das2dcartesianequationstartupoptions options;
    options.text = mvstring(u"y=x^2");
    options.SetContext(&grid, 0);
    EXPECT_EQ(options.finish, 4.0) << "the fit to the grid's x range";
    const auto& ids = mv3das2dcartesiansettingsdialog::Controls;
    std::u16string shown;
    mvscripteddialogs script;
    script
        .Act([&](HWND dialog) {
            shown = TextOf(GetDlgItem(dialog, ids.firstEdit + 1));
            SendMessageW(GetDlgItem(dialog, ids.manual), BM_CLICK, 0, 0);
            SetDlgItemTextW(dialog, ids.firstEdit, u"-1");
            SetDlgItemTextW(dialog, ids.firstEdit + 1, u"2*3+1");
            SetDlgItemTextW(dialog, ids.firstEdit + 2, u"0.5");
        })
        .Press(IDOK);
    mvstring caption;
    EXPECT_EQ(options.Edit(nullptr, caption), 1);
    EXPECT_EQ(shown, u"4");
    EXPECT_EQ(options.manualRange, 1);
    EXPECT_EQ(options.start, -1.0);
    EXPECT_EQ(options.finish, 7.0);
    EXPECT_EQ(options.step, 0.5);
}

} // namespace
