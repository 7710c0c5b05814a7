// Parametric space curves: components in any order, ranges by angle use
// and angle unit, the strip and the tube (start frames, moving frames,
// undefined stretches), drawing, picking, the points held on the curve,
// and ranges that give no samples.
#include "objects3d/equations/mv3dparametriccurveexpression.h"

#include <gtest/gtest.h>

#include <cmath>

#include "objects3d/equations/mv3dparametriccurveequationstartupoptions.h"
#include "scene3d/mv3dgridsnap.h"
#include "tests/objects3d/equations/mv3dmeshtesting.h"

namespace {

class SpaceCurve : public mv3dmeshtest {
protected:
    void SetUp() override {
        mv3dmeshtest::SetUp();
        grid.angleMode = mvdirectx3dgrid::RADIANS;
    }
    mv3dparametriccurveexpression& Curve(const char16_t* typed) {
        auto* curve = dynamic_cast<mv3dparametriccurveexpression*>(Restored(typed).GetExpression(0));
        EXPECT_NE(curve, nullptr);
        return *curve;
    }
    mv3dparametriccurveequationstartupoptions& Options() {
        return *dynamic_cast<mv3dparametriccurveequationstartupoptions*>(equation_->startupOptions);
    }
    void Rebuild() {
        equation_->InvalidateDeviceObjects(device, 1);
        EXPECT_EQ(equation_->RestoreDeviceObjects(device, 1), 0);
    }
    // A new text typed into the equation, as the dialog's OK and the
    // list leave it, the branches not yet rebuilt.
    void Retype(const char16_t* typed) {
        equation_->text = mvstring(typed);
        ASSERT_GE(equation_->PrepareText(1), 1);
        equation_->RefreshStartupOptions();
    }
    // The first vertex of tube step k and the normal it carries.
    static const mv3dmeshvertex& StepVertex(const std::vector<mv3dmeshvertex>& vertices, int k) {
        return vertices[static_cast<size_t>(k) * mv3dparametriccurveexpression::VerticesPerTubeStep];
    }
};

TEST_F(SpaceCurve, AHelixInEitherComponentOrder) {
    auto first = BuiltEquation(&grid, u"x=cos(t),y=sin(t),z=t/5");
    auto second = BuiltEquation(&grid, u"z=t/5,x=cos(t),y=sin(t)");
    auto& one = dynamic_cast<mv3dparametriccurveexpression&>(*first->GetExpression(0));
    auto& other = dynamic_cast<mv3dparametriccurveexpression&>(*second->GetExpression(0));
    EXPECT_EQ(other.xText, u"x=COS(t)");
    EXPECT_EQ(other.zText, u"z=t/5");
    for (double t : {0.0, 0.7, 2.5}) {
        double a[3];
        double b[3];
        ASSERT_EQ(one.EvaluatePoint(t, &a[0], &a[1], &a[2]), 0);
        ASSERT_EQ(other.EvaluatePoint(t, &b[0], &b[1], &b[2]), 0);
        EXPECT_DOUBLE_EQ(a[0], std::cos(t));
        EXPECT_DOUBLE_EQ(a[1], b[1]);
        EXPECT_DOUBLE_EQ(b[2], t / 5);
    }
}

// Components separated by anything but the locale's list separator make
// one part: the curve does not parse.
TEST_F(SpaceCurve, AWrongSeparatorFails) {
    mvconstantlist constants;
    const std::pair<LCID, const char16_t*> cases[] = {{0x0407, u"x=COS(t),y=SIN(t),z=t"},
                                                      {0x0409, u"x=COS(t);y=SIN(t);z=t"}};
    for (const auto& [locale, text] : cases) {
        const mvscopedlocale scoped(locale);
        mv3dparametriccurveexpression curve(nullptr, mvstring(text));
        curve.SetContext(&grid, &constants, nullptr, 1, 8);
        EXPECT_EQ(curve.xText, text) << "the whole text is one part";
        EXPECT_TRUE(curve.yText.IsEmpty());
        EXPECT_LT(curve.PrepareEvaluator(), 1);
    }
    const mvscopedlocale german(0x0407);
    mv3dparametriccurveexpression curve(nullptr, mvstring(u"x=COS(t);y=SIN(t);z=t"));
    curve.SetContext(&grid, &constants, nullptr, 1, 8);
    EXPECT_EQ(curve.PrepareEvaluator(), 1);
}

// Trigonometric texts run a turn (radians or degrees), others -5 to 5;
// a change of the text from trigonometric to plain resets the range, one
// that keeps the angle use, or a new branch, keeps the user's.
TEST_F(SpaceCurve, RangesFollowTheAngleUseAndTheAngleUnit) {
    struct rangecase {
        const char16_t* typed;
        int32_t angleMode;
        double start, finish, step;
    };
    const rangecase cases[] = {
        {u"x=cos(t),y=sin(t),z=t", mvdirectx3dgrid::RADIANS, 0, 6.283185308, 0.12566370616},
        {u"x=cos(t),y=sin(t),z=t", mvdirectx3dgrid::DEGREES, 0, 360, 6},
        {u"x=arcsin(t),y=t,z=t", mvdirectx3dgrid::RADIANS, 0, 6.283185308, 0.12566370616},
        {u"x=t,y=t^2,z=t", mvdirectx3dgrid::RADIANS, -5, 5, 0.1},
    };
    for (const rangecase& c : cases) {
        grid.angleMode = c.angleMode;
        Curve(c.typed);
        EXPECT_EQ(Options().start, c.start);
        EXPECT_EQ(Options().finish, c.finish);
        EXPECT_EQ(Options().step, c.step);
    }
    grid.angleMode = mvdirectx3dgrid::RADIANS;
    Curve(u"x=cos(t),y=sin(t),z=t");
    Options().finish = 3.0;
    Retype(u"x=cos(2t),y=sin(t),z=t");
    EXPECT_EQ(Options().finish, 3.0) << "the angle use stays 1";
    equation_->BuildExpressions();
    EXPECT_EQ(Options().finish, 3.0) << "a new branch's angle use was unset";
    Retype(u"x=t,y=t,z=t^3");
    EXPECT_EQ(Options().start, -5.0) << "1 to 0 resets";
    EXPECT_EQ(Options().finish, 5.0);
}

// The defaults (0 to 2pi in fiftieths): 51 strip vertices, room for 51
// tube steps, 50 steps made.
TEST_F(SpaceCurve, TheDefaultRangeGivesFiftyOneStripVerticesAndFiftyTubeSteps) {
    mv3dparametriccurveexpression& helix = Curve(u"x=cos(t),y=sin(t),z=t/5");
    EXPECT_EQ(helix.stripVertexCount, 51);
    ASSERT_NE(helix.vertexBuffer, nullptr);
    D3DVERTEXBUFFER_DESC desc;
    helix.vertexBuffer->GetDesc(&desc);
    EXPECT_EQ(desc.Size, 51u * 5376);
    EXPECT_EQ(helix.vertexCount, 50 * 192);
    // The tube follows the helix at radius 0.015 around it.
    const std::vector<mv3dmeshvertex> tube = Vertices(helix);
    for (const mv3dmeshvertex& v : tube) {
        ASSERT_NEAR(std::hypot(v.x, v.y), 0.25f, 0.0151f);
        ASSERT_TRUE(std::isfinite(v.nx) && std::isfinite(v.ny) && std::isfinite(v.nz));
    }
    // A regular start frame: the front faces' normals point at the axis
    // of the tube.
    const mv3dmeshvertex& first = tube[0];
    EXPECT_LT(first.nx * (first.x - 0.25f) + first.ny * first.y, 0.0f);
}

// A line has no Frenet frame anywhere: ten tries, the normal factor -1
// (front normals point out), and the frame carried without turning.
TEST_F(SpaceCurve, ALineTakesTenTriesAndCarriesItsFrameUnturned) {
    mv3dparametriccurveexpression& line = Curve(u"x=t,y=2t,z=0");
    D3DXMATRIX frame;
    EXPECT_EQ(line.GetFrenetFrame(&frame, 0.0), 1);
    const std::vector<mv3dmeshvertex> tube = Vertices(line);
    ASSERT_EQ(tube.size(), 100u * 192);
    // The first ring's point 0 leaves the line along the frame's normal.
    const mv3dmeshvertex& first = StepVertex(tube, 0);
    const D3DXVECTOR3 onLine(static_cast<float>(grid.ToSceneX(-5)), static_cast<float>(grid.ToSceneY(-10)),
                             0);
    const D3DXVECTOR3 out(first.x - onLine.x, first.y - onLine.y, first.z - onLine.z);
    EXPECT_GT(out.x * first.nx + out.y * first.ny + out.z * first.nz, 0.0f);
    // Every later ring is the first one moved along the line.
    for (int k = 1; k < 100; ++k) {
        const mv3dmeshvertex& ring = StepVertex(tube, k);
        const float dx = ring.x - first.x;
        const float dy = ring.y - first.y;
        ASSERT_NEAR(dy, 2 * dx, 1e-4f) << k;
        ASSERT_NEAR(ring.z, first.z, 1e-5f) << k;
        ASSERT_NEAR(ring.nx, first.nx, 1e-4f) << k;
    }
}

// Where the curve is not defined the strip joins the defined samples and
// the tube repeats the last step's move.
TEST_F(SpaceCurve, UndefinedStretchesAreSkippedAndBridged) {
    mv3dparametriccurveexpression& root = Curve(u"x=t,y=sqrt(t),z=0");
    EXPECT_EQ(root.stripVertexCount, 51) << "t = 0 to 5 of -5 to 5";
    EXPECT_GT(root.vertexCount, 0);
    // Undefined for |t| < 0.2: the steps there are left out, and the tube
    // goes on beyond them.
    mv3dparametriccurveexpression& gap = Curve(u"x=t,y=t,z=sqrt(t^2-0.04)");
    const std::vector<mv3dmeshvertex> tube = Vertices(gap);
    EXPECT_GT(tube.size(), 90u * 192);
    EXPECT_LT(tube.size(), 100u * 192);
    for (const mv3dmeshvertex& v : tube) {
        ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
    }
    const mv3dmeshvertex& last = tube[tube.size() - 1];
    EXPECT_NEAR(last.x, grid.ToSceneX(5), 0.05) << "the tube reaches the end";
}

// A step of 0 or below, or one that would take more steps than a tube
// holds, builds nothing and ends.
TEST_F(SpaceCurve, RangesWithoutUsableStepsBuildNothing) {
    mv3dparametriccurveexpression& curve = Curve(u"x=t,y=t,z=t");
    for (double step : {0.0, -0.1, 1e-9, std::nan("")}) {
        Options().step = step;
        Rebuild();
        EXPECT_EQ(curve.vertexCount, 0) << step;
        EXPECT_EQ(curve.stripVertexCount, 0) << step;
        EXPECT_EQ(curve.vertexBuffer, nullptr) << step;
        double x = 1;
        double y = 2;
        double z = 3;
        double t = 0.5;
        EXPECT_EQ(curve.FindNearestSample(&x, &y, &z, &t, -5, 5, step), 0);
        EXPECT_EQ(x, 1.0);
        EXPECT_EQ(t, 0.5);
    }
}

// Thin, the curve is an unlit strip; thicker, a lit tube along its path.
// Both are picked through the tube.
TEST_F(SpaceCurve, AThickHelixLightsItsPathAndAThinOneIsPickedThroughItsTube) {
    PreparePage();
    mv3dparametriccurveexpression& thin = Curve(u"x=3cos(t),y=3sin(t),z=t/2");
    // Under the curve at t = 0.3 (scene z 0.0375), whose tangent rises 0.5
    // in 3.04: the tube's lower wall lies 0.015 x 1.014 below the curve.
    const D3DXVECTOR3 below(static_cast<float>(0.75 * std::cos(0.3)),
                            static_cast<float>(0.75 * std::sin(0.3)), -5.0f);
    const D3DXVECTOR3 up(0, 0, 1);
    EXPECT_NEAR(thin.PickDistance(&below, &up), 5.0375 - 0.0152, 2e-3) << "the picking tube";
    EXPECT_EQ(equation_->PickDistance(&below, &up), thin.PickDistance(&below, &up));

    mvaxisobjectdrawoptions options = equation_->GetDrawOptions();
    options.lineThickness = 8.0; // a tube of radius 0.12
    options.lineColour = TColor(0, 200, 0);
    equation_->SetDrawOptions(options, mvaxisobjectdrawoptions::CHANGE_ALL);
    Rebuild();
    mv3dparametriccurveexpression& thick =
        *dynamic_cast<mv3dparametriccurveexpression*>(equation_->GetExpression(0));
    EXPECT_TRUE(thick.IsThick());
    EXPECT_EQ(thick.stripBuffer, nullptr) << "no strip for a tube";
    EXPECT_EQ(RenderFrame(*equation_), 0);
    for (double t : {0.5, 2.0, 4.0}) {
        const POINT p = PixelOf(static_cast<float>(grid.ToSceneX(3 * std::cos(t))),
                                static_cast<float>(grid.ToSceneY(3 * std::sin(t))),
                                static_cast<float>(grid.ToSceneZ(t / 2)));
        EXPECT_TRUE(ColoursNear(BackBufferPixel(p), D3DCOLOR_XRGB(0, 200, 0), 8)) << t;
    }
    EXPECT_EQ(BackBufferPixel(PixelOf(0, 0, 0)), Black) << "the axis of the helix stays empty";
}

// Flag 2 clamps t to the range; flag 1 moves the point to the nearest
// sample at the snap's parameter step.
TEST_F(SpaceCurve, PointsHeldOnTheCurve) {
    mv3dparametriccurveexpression& helix = Curve(u"x=cos(t),y=sin(t),z=t");
    double x = 9;
    double y = 9;
    double z = 9;
    double t = 8;
    EXPECT_EQ(helix.ConstrainPoint(nullptr, &x, &y, &z, &t, nullptr, 2), -99);
    mv3dgridsnap snap;
    EXPECT_EQ(helix.ConstrainPoint(&snap, &x, &y, &z, &t, nullptr, 2), 0);
    EXPECT_EQ(t, 6.283185308) << "the finish";
    EXPECT_NEAR(x, 1.0, 1e-9);
    EXPECT_NEAR(z, 6.283185308, 1e-12);

    x = 0.1;
    y = 1.2;
    z = 1.5;
    EXPECT_EQ(helix.ConstrainPoint(&snap, &x, &y, &z, &t, nullptr, 1), 0);
    EXPECT_EQ(snap.mode, 8);
    EXPECT_NEAR(t, 8 * mv3dgridsnap::DefaultParameterStep, 1e-12) << "pi/2 in sixteenths of pi";
    EXPECT_NEAR(y, 1.0, 1e-9);
    EXPECT_EQ(helix.ConstrainPoint(&snap, &x, &y, &z, &t, nullptr, 0), -99);
}

} // namespace
