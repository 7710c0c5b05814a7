// The 3D branch base over the cartesian surfaces: the plane test, the
// straight-line test, the range of values over the box, the details text,
// evaluation and moving an attached point onto the surface.
#include "objects3d/equations/mv3dexpression.h"

#include <gtest/gtest.h>

#include <cmath>

#include "expressions/mvconstant.h"
#include "objects3d/equations/mvzfxyexpression.h"
#include "platform/win/locale.h"
#include "scene3d/mv3dgridsnap.h"
#include "tests/objects3d/equations/mv3dequationtesting.h"

namespace {

class Expression3d : public ::testing::Test {
protected:
    mv3dexpression& Branch(const char16_t* typed) {
        equation_ = BuiltEquation(&grid, typed);
        return *equation_->GetExpression(0);
    }

    const mvscopedlocale english_{0x0409};
    mvdirectx3dgrid grid;
    std::unique_ptr<mv3dequation> equation_;
};

struct planecase {
    const char16_t* typed;
    double a, b, c; // the normal before normalising
    double d;       // a x + b y + c z = d, unnormalised
};

// Sampled over the two free axes (x and y, y and z, x and z), the normal
// must not change; a surface undefined anywhere in the box is no plane.
TEST_F(Expression3d, PlanesGiveTheirUnitNormal) {
    const planecase planes[] = {
        {u"z=2x+3y+1", -2, -3, 1, 1},
        {u"x=y-z+2", 1, -1, 1, 2},
        {u"y=0.5x", -0.5, 1, 0, 0},
    };
    for (const planecase& c : planes) {
        mv3dexpression& branch = Branch(c.typed);
        double a = 0, b = 0, cc = 0, d = 0;
        ASSERT_TRUE(branch.GetPlane(&a, &b, &cc, &d)) << std::u16string(c.typed).size();
        const double length = std::sqrt(c.a * c.a + c.b * c.b + c.c * c.c);
        const double sign = (a * c.a + b * c.b + cc * c.c) < 0 ? -1.0 : 1.0;
        EXPECT_NEAR(a, sign * c.a / length, 1e-4);
        EXPECT_NEAR(b, sign * c.b / length, 1e-4);
        EXPECT_NEAR(cc, sign * c.c / length, 1e-4);
        EXPECT_NEAR(d, sign * c.d / length, 1e-4);
        EXPECT_NE(branch.GetFlags() & mv3daxisobject::FLAG_PLANE, 0u);
    }
    for (const char16_t* curved : {u"z=x^2", u"z=sqrt(x)", u"z=sqrt(-1-x^2)"}) {
        mv3dexpression& branch = Branch(curved);
        branch.SetFlags(branch.GetFlags() | mv3daxisobject::FLAG_PLANE);
        double a = 0, b = 0, c = 0, d = 0;
        EXPECT_FALSE(branch.GetPlane(&a, &b, &c, &d));
        EXPECT_EQ(branch.GetFlags() & mv3daxisobject::FLAG_PLANE, 0u);
    }
    mvzfxyexpression gridless;
    double a = 0, b = 0, c = 0, d = 0;
    EXPECT_FALSE(gridless.GetPlane(&a, &b, &c, &d));
}

// Only curves drawn in the plane of the axes can be straight lines.
TEST_F(Expression3d, SurfacesAreNoLines) {
    mv3dexpression& branch = Branch(u"z=2x+1");
    double out[6] = {};
    EXPECT_FALSE(branch.GetStraightLine3d(&out[0], &out[1], &out[2], &out[3], &out[4], &out[5]));
}

TEST_F(Expression3d, ValueRangeWalksTheBox) {
    mv3dexpression& product = Branch(u"z=x*y");
    double range[6] = {-1, 1, -2, 2, 100, -100};
    product.GetExtent3d(&range[0], &range[1], &range[2], &range[3], &range[4], &range[5]);
    EXPECT_DOUBLE_EQ(range[4], -16.0);
    EXPECT_DOUBLE_EQ(range[5], 16.0);
    EXPECT_EQ(range[0], -1.0) << "only the dependent axis changes";
    EXPECT_EQ(range[3], 2.0);

    mv3dexpression& xOfYz = Branch(u"x=y+z");
    double xRange[6] = {0, 0, 0, 0, 0, 0};
    xOfYz.GetExtent3d(&xRange[0], &xRange[1], &xRange[2], &xRange[3], &xRange[4], &xRange[5]);
    EXPECT_NEAR(xRange[0], -8.0, 1e-9);
    EXPECT_NEAR(xRange[1], 8.0, 1e-9);

    // The first sample (-4, -4) is undefined: the incoming pair starts the
    // walk and only widens.
    mv3dexpression& root = Branch(u"z=sqrt(x)");
    double rootRange[6] = {0, 0, 0, 0, -100, 1};
    root.GetExtent3d(&rootRange[0], &rootRange[1], &rootRange[2], &rootRange[3], &rootRange[4],
                     &rootRange[5]);
    EXPECT_EQ(rootRange[4], -100.0);
    EXPECT_NEAR(rootRange[5], 2.0, 1e-9);
}

TEST_F(Expression3d, DetailsListTheConstants) {
    mv3dexpression& branch = Branch(u"z=a*x+b");
    equation_->constants.Find(mvstring(u"a"))->value = 2.0;
    equation_->constants.Find(mvstring(u"b"))->value = 0.5;
    EXPECT_EQ(branch.GetDetailsText(1), u"Equation 1: z=a*x+b:\r\na=2\r\nb=0.5");
    EXPECT_EQ(branch.GetDetailsText(3), u"z=a*x+b:\r\na=2\r\nb=0.5");
    EXPECT_EQ(branch.GetDetailsText(0),
              mvstring(u"Equation 1: z=a*x+b\t\t") + branch.mvaxisobject::GetDetailsText(0));
    EXPECT_EQ(Branch(u"z=x").GetDetailsText(1), u"Equation 1: z=x");
    mvzfxyexpression ownerless;
    EXPECT_TRUE(ownerless.GetDetailsText(0).IsEmpty());
}

TEST_F(Expression3d, EvaluationNeedsAPreparedText) {
    mv3dexpression& branch = Branch(u"y=x*z");
    EXPECT_EQ(ValueAt(branch, 2, 3), 6.0);
    EXPECT_TRUE(std::isnan(ValueAt(Branch(u"z=ln(x)"), -1, 0)));
    mvzfxyexpression unprepared;
    double out = 7;
    EXPECT_EQ(unprepared.EvaluateAt(&out, 1, 1), -99);
    EXPECT_EQ(unprepared.PrepareEvaluator(), 0) << "no grid, no constants";
}

// With snapping, the two free coordinates go to the lattice first.
TEST_F(Expression3d, AnAttachedPointMovesOntoTheSurface) {
    struct snapcase {
        const char16_t* typed;
        bool snap;
        double in[3];
        double out[3];
    };
    const snapcase cases[] = {
        {u"z=x+y", false, {0.3, 0.4, 9}, {0.3, 0.4, 0.7}}, {u"z=x+y", true, {0.3, 0.4, 9}, {0, 0, 0}},
        {u"z=x+y", true, {0.6, 1.4, 9}, {1, 1, 2}},        {u"x=y*z", true, {9, 1.6, 2.2}, {4, 2, 2}},
        {u"y=x-z", false, {1, 9, 3}, {1, -2, 3}},
    };
    mv3dgridsnap snap;
    snap.SetGrid(&grid);
    snap.xOrigin = snap.yOrigin = snap.zOrigin = 0.0;
    snap.xSpacing = snap.ySpacing = snap.zSpacing = 1.0;
    for (const snapcase& c : cases) {
        mv3dexpression& branch = Branch(c.typed);
        double x = c.in[0], y = c.in[1], z = c.in[2];
        EXPECT_EQ(branch.ConstrainPoint(&snap, &x, &y, &z, nullptr, nullptr, c.snap ? 1 : 0), 0);
        EXPECT_NEAR(x, c.out[0], 1e-12);
        EXPECT_NEAR(y, c.out[1], 1e-12);
        EXPECT_NEAR(z, c.out[2], 1e-12);
    }
    mv3dexpression& root = Branch(u"z=sqrt(x)");
    double x = -1, y = 0, z = 5;
    EXPECT_LT(root.ConstrainPoint(&snap, &x, &y, &z, nullptr, nullptr, 0), 0);
    EXPECT_EQ(z, 5.0) << "where the surface is not defined the point stays";
    EXPECT_EQ(root.ConstrainPoint(nullptr, &x, &y, &z, nullptr, nullptr, 0), -99);
}

} // namespace
