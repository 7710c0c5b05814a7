// Parametric and cylindrical polar surfaces: their sample counts in
// radians and degrees (one step beyond each end), spheres and cylinders,
// texts that draw nothing, ranges that give no samples, and the points
// held on them.
#include "objects3d/equations/mv3dparametricexpression.h"

#include <gtest/gtest.h>

#include <cmath>

#include "objects3d/equations/mv3dparametricequationstartupoptions.h"
#include "objects3d/equations/mv3dpolarequationstartupoptions.h"
#include "objects3d/equations/mv3dpolarexpression.h"
#include "scene3d/mv3dgridsnap.h"
#include "tests/objects3d/equations/mv3dmeshtesting.h"

namespace {

class ParameterSurface : public mv3dmeshtest {
protected:
    template <class Branch> Branch& Surface(const char16_t* typed, int32_t polarKind = 0) {
        auto* surface = dynamic_cast<Branch*>(Restored(typed, false, polarKind).GetExpression(0));
        EXPECT_NE(surface, nullptr);
        return *surface;
    }
    template <class Options> Options& OptionsOf() {
        return *dynamic_cast<Options*>(equation_->startupOptions);
    }
    void Rebuild() {
        equation_->InvalidateDeviceObjects(device, 1);
        EXPECT_EQ(equation_->RestoreDeviceObjects(device, 1), 0);
    }
    // Cells drawn of a surface defined everywhere: rows and columns of
    // samples less the border ring.
    static UINT TrianglesOf(int32_t rows, int32_t columns) {
        return static_cast<UINT>((rows - 3) * (columns - 3) * 4);
    }
};

// 53 x 53 samples in radians, 93 x 93 in degrees (0 to 360 by 4): the
// drawn surface covers the ranges, the outer ring only gives normals.
TEST_F(ParameterSurface, SampleCountsInRadiansAndDegrees) {
    grid.angleMode = mvdirectx3dgrid::RADIANS;
    auto& radians = Surface<mv3dparametricexpression>(u"x=t/4,y=\u03C6/4,z=0");
    EXPECT_EQ(equation_->typeCode, 80);
    EXPECT_EQ(radians.GetTriangleCount(), TrianglesOf(53, 53));
    float lowest = 1;
    for (const mv3dmeshvertex& v : Vertices(radians)) {
        lowest = std::min(lowest, v.x);
    }
    EXPECT_NEAR(lowest, 0.0f, 1e-6f) << "from t = 0, not from the extra sample before it";

    grid.angleMode = mvdirectx3dgrid::DEGREES;
    auto& degrees = Surface<mv3dparametricexpression>(u"x=t/100,y=\u03C6/100,z=0");
    const auto& options = OptionsOf<mv3dparametricequationstartupoptions>();
    EXPECT_EQ(options.thetaFinish, 360.0);
    EXPECT_EQ(options.phiStep, 4.0);
    EXPECT_EQ(degrees.GetTriangleCount(), TrianglesOf(93, 93));
}

// The spherical form: x = R sin φ cos θ, y = R sin φ sin θ, z = R cos φ.
TEST_F(ParameterSurface, ASphericalTextIsASphere) {
    grid.angleMode = mvdirectx3dgrid::RADIANS;
    auto& sphere = Surface<mv3dparametricexpression>(u"r=2", mv3dequation::POLAR_SPHERICAL);
    EXPECT_EQ(sphere.xText, u"x=(2)*SIN(\u03C6)*COS(t)");
    double xyz[3];
    ASSERT_EQ(sphere.EvaluateX(&xyz[0], 0.3, 1.1), 0);
    ASSERT_EQ(sphere.EvaluateY(&xyz[1], 0.3, 1.1), 0);
    ASSERT_EQ(sphere.EvaluateZ(&xyz[2], 0.3, 1.1), 0);
    EXPECT_NEAR(std::hypot(xyz[0], xyz[1], xyz[2]), 2.0, 1e-12);
    EXPECT_NEAR(xyz[2], 2 * std::cos(1.1), 1e-12);
    for (const mv3dmeshvertex& v : Vertices(sphere)) {
        ASSERT_NEAR(std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z), 0.5f, 1e-4f);
    }
    EXPECT_EQ(sphere.GetTriangleCount(), TrianglesOf(53, 53));
}

// A parametric text that uses a constant r is read in the spherical form,
// does not parse and draws nothing.
TEST_F(ParameterSurface, AParametricTextWithAConstantRDrawsNothing) {
    auto& surface = Surface<mv3dparametricexpression>(u"x=r*cos(t),y=r*sin(t),z=\u03C6");
    EXPECT_NE(equation_->constants.Find(mvstring(u"r")), nullptr);
    EXPECT_LT(surface.PrepareEvaluator(), 1);
    EXPECT_EQ(surface.vertexCount, 0);
}

// Steps of 0 or below, and steps so small the grid passes its limit,
// build nothing.
TEST_F(ParameterSurface, RangesWithoutUsableStepsBuildNothing) {
    auto& surface = Surface<mv3dparametricexpression>(u"x=t,y=\u03C6,z=1");
    auto& options = OptionsOf<mv3dparametricequationstartupoptions>();
    for (double step : {0.0, -4.0, 1e-6, std::nan("")}) {
        options.phiStep = step;
        Rebuild();
        EXPECT_EQ(surface.vertexCount, 0) << step;
    }
}

// Flag 4 puts the point at the clamped parameters; flag 1 on the nearest
// sample at the snap's steps.
TEST_F(ParameterSurface, PointsHeldOnAParametricSurface) {
    grid.angleMode = mvdirectx3dgrid::RADIANS;
    auto& surface = Surface<mv3dparametricexpression>(u"x=t,y=\u03C6,z=t*\u03C6");
    mv3dgridsnap snap;
    double x = 0;
    double y = 0;
    double z = 0;
    double t = 9;
    double phi = -1;
    EXPECT_EQ(surface.ConstrainPoint(&snap, &x, &y, &z, &t, &phi, 4), 0);
    EXPECT_EQ(t, 6.283185308) << "beyond the finish: on the border";
    EXPECT_EQ(phi, 0.0);
    EXPECT_EQ(x, t);
    x = 1.0;
    y = 0.38;
    z = 0.4;
    EXPECT_EQ(surface.ConstrainPoint(&snap, &x, &y, &z, &t, &phi, 1), 0);
    EXPECT_EQ(snap.mode, 24);
    EXPECT_NEAR(t, 5 * mv3dgridsnap::DefaultParameterStep, 1e-12);
    EXPECT_NEAR(phi, 2 * mv3dgridsnap::DefaultParameterStep, 1e-12);
    EXPECT_EQ(surface.ConstrainPoint(&snap, &x, &y, &z, &t, &phi, 2), -99);
}

// r = 2 on a z axis from -5 to 5: 53 x 103 samples, a cylinder of radius
// 2 from z = -5 to 5; in degrees 363 rows of θ.
TEST_F(ParameterSurface, ACylinderFollowsThePagesZAxis) {
    grid.angleMode = mvdirectx3dgrid::RADIANS;
    grid.SetRanges(-4, -4, -5, 4, 4, 5);
    grid.UpdateSceneMapping();
    auto& cylinder = Surface<mv3dpolarexpression>(u"r=2");
    EXPECT_EQ(equation_->typeCode, 81);
    const auto& options = OptionsOf<mv3dpolarequationstartupoptions>();
    EXPECT_EQ(options.zStart, -5.0);
    EXPECT_EQ(options.zFinish, 5.0);
    EXPECT_EQ(cylinder.GetTriangleCount(), TrianglesOf(53, 103));
    float lowest = 1;
    for (const mv3dmeshvertex& v : Vertices(cylinder)) {
        ASSERT_NEAR(std::hypot(v.x, v.y), 0.5f, 1e-5f);
        lowest = std::min(lowest, v.z);
    }
    EXPECT_NEAR(lowest, -1.0f, 1e-6f);

    grid.angleMode = mvdirectx3dgrid::DEGREES;
    auto& degrees = Surface<mv3dpolarexpression>(u"r=2");
    EXPECT_EQ(OptionsOf<mv3dpolarequationstartupoptions>().thetaStep, 1.0);
    EXPECT_EQ(degrees.GetTriangleCount(), TrianglesOf(363, 103));
}

// A negative radius mirrors through the z axis; r = sqrt(z) leaves z < 0
// empty.
TEST_F(ParameterSurface, PolarRadiiAndHoles) {
    grid.angleMode = mvdirectx3dgrid::RADIANS;
    auto& mirrored = Surface<mv3dpolarexpression>(u"r=-1");
    double x = 0;
    double y = 0;
    EXPECT_EQ(mirrored.EvaluateXAt(&x, 0.0, 0.0), 0);
    EXPECT_EQ(mirrored.EvaluateYAt(&y, 1.5707963267948966, 0.0), 0);
    EXPECT_EQ(x, -1.0);
    EXPECT_NEAR(y, -1.0, 1e-12);
    auto& root = Surface<mv3dpolarexpression>(u"r=sqrt(z)");
    for (const mv3dmeshvertex& v : Vertices(root)) {
        ASSERT_GE(v.z, 0.0f);
    }
    EXPECT_GT(root.vertexCount, 0);
}

// Flags 2 and 4 clamp θ and z; flag 1 finds the nearest sample with the
// snap's parameter step and z spacing.
TEST_F(ParameterSurface, PointsHeldOnAPolarSurface) {
    grid.angleMode = mvdirectx3dgrid::RADIANS;
    auto& cylinder = Surface<mv3dpolarexpression>(u"r=2");
    mv3dgridsnap snap;
    double x = 0;
    double y = 0;
    double z = 9;
    double theta = -1;
    EXPECT_EQ(cylinder.ConstrainPoint(&snap, &x, &y, &z, &theta, nullptr, 2), 0);
    EXPECT_EQ(theta, 0.0);
    EXPECT_EQ(z, 4.0) << "the page's z axis";
    EXPECT_EQ(x, 2.0);
    x = 0.1;
    y = 3;
    z = 1.2;
    EXPECT_EQ(cylinder.ConstrainPoint(&snap, &x, &y, &z, &theta, nullptr, 1), 0);
    EXPECT_EQ(snap.mode, 12);
    EXPECT_NEAR(theta, 8 * mv3dgridsnap::DefaultParameterStep, 1e-12);
    EXPECT_NEAR(y, 2.0, 1e-9);
    EXPECT_EQ(z, 1.0) << "z spacing 1";
}

} // namespace
