// The x=f(y) branch: the y=f(x) branch with x and y exchanged. Its
// registrations, sampling along y with the window test on x, the codes of
// x = 1/y at y = 0, points put onto it (not held to start..finish) and its
// record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "curves2d/mvcurves2dresults.h"
#include "curves2d/mvsampledcurve.h"
#include "curves2d/mvxfyexpression.h"
#include "expressions/mvbranchregistration.h"
#include "expressions/mvequation.h"
#include "objects2d/constructions/mvgridsnap.h"
#include "tests/curves2d/mvcurvetesting.h"
#include "tests/curves2d/mvrecordtesting.h"

namespace {

std::unique_ptr<mvxfyexpression> MakeXfy(const char16_t* text, mvgrid* grid,
                                         const mvcartesianequationstartupoptions& options = {}) {
    auto branch = std::make_unique<mvxfyexpression>(nullptr, mvstring(text));
    branch->SetAxis(grid);
    branch->options = options;
    branch->options.SetCurveKind(mvcartesianequationstartupoptions::KIND_X_OF_Y);
    branch->PrepareEvaluator();
    branch->Plot();
    return branch;
}

TEST(XfyBranch, IsTheBranchOfXOfYAndOfReflections) {
    mvequation equation(mvequation::TYPE_X_OF_Y);
    for (int32_t code : {mvequation::TYPE_X_OF_Y, mvequation::TYPE_REFLECTION}) {
        std::unique_ptr<mvexpression> branch(
            mvbranchregistration::CreateBranch(code, &equation, mvstring(u"x=y")));
        ASSERT_NE(dynamic_cast<mvxfyexpression*>(branch.get()), nullptr) << code;
        EXPECT_EQ(branch->GetTypeId(), 110);
    }
    std::unique_ptr<mvaxisobject> made(mvaxisobject::CreateObjectOfType(110));
    EXPECT_NE(dynamic_cast<mvxfyexpression*>(made.get()), nullptr);
}

TEST(XfyBranch, SamplesAlongYAndPlacesTheValueInX) {
    const auto grid = MakeCurveGrid(-6, 6, -4, 4);
    const auto branch = MakeXfy(u"x=y^2", grid.get(), ManualRange(-2, 2, 0.5));
    ASSERT_EQ(branch->pointCount, 9);
    const mvsamplebuffer& samples = branch->samples;
    EXPECT_EQ(samples.GetIndependent(8), 2.0);
    EXPECT_EQ(samples.GetPoint(8).x, grid->WorldToPixelX(4.0));
    EXPECT_EQ(samples.GetPoint(8).y, grid->WorldToPixelY(2.0));
    EXPECT_EQ(samples.GetCode(8), 0);
    // x = 4 lies in the window; y = 2.5 would give x = 6.25, beyond it.
    double x = 0;
    EXPECT_EQ(branch->EvaluateY(&x, 2.5), 2); // outside start..finish
    EXPECT_EQ(x, 6.25);
}

TEST(XfyBranch, ValuesFarBeyondTheWindowWidthAreInfinite) {
    const auto grid = MakeCurveGrid(-1, 1, -100, 100);
    const auto branch = MakeXfy(u"x=y^3", grid.get());
    double x = 0;
    EXPECT_EQ(branch->EvaluateY(&x, 5), 0); // 125 is 62 widths out: still a value
    EXPECT_EQ(branch->EvaluateY(&x, 100), mvexpressionresults::EvaluateInfinite);
}

TEST(XfyBranch, OneOverYBreaksAtYZeroIntoTwoRuns) {
    const auto grid = MakeCurveGrid(-6, 6, -4, 4);
    const auto branch = MakeXfy(u"x=1/y", grid.get(), ManualRange(-4, 4, 0.25));
    bool brokenAtZero = false;
    for (int i = 0; i < branch->pointCount; ++i) {
        if (branch->samples.GetIndependent(i) == 0.0) {
            EXPECT_LT(branch->samples.GetCode(i), 0);
            brokenAtZero = true;
        }
    }
    EXPECT_TRUE(brokenAtZero);
}

// x = sqrt(y) meets the edge of its domain at y = 0 as y = sqrt(x) does at
// x = 0: steps of a hundredth there (of a tenth, being steep), the plain
// step elsewhere.
TEST(XfyBranch, TheSquareRootRefinesAtTheEdgeOfItsDomain) {
    const auto grid = MakeCurveGrid(-6, 6, -4, 4);
    const auto branch = MakeXfy(u"x=SQR(y)", grid.get());
    const auto smallestSpacing = [&](double from, double to) {
        double smallest = 1;
        for (int i = 1; i < branch->pointCount; ++i) {
            const double a = branch->samples.GetIndependent(i - 1);
            const double b = branch->samples.GetIndependent(i);
            if (a >= from && b <= to) {
                smallest = std::min(smallest, b - a);
            }
        }
        return smallest;
    };
    EXPECT_LT(branch->samples.GetCode(0), 0);
    EXPECT_NEAR(smallestSpacing(-0.1, 0.1), 0.015 / 1000, 1e-10);
    EXPECT_NEAR(smallestSpacing(-6, -0.1), 0.015, 1e-9);
    EXPECT_NEAR(smallestSpacing(1, 5.9), 0.015, 1e-9);
}

TEST(XfyBranch, PointsFollowTheCurveBeyondItsRange) {
    const auto grid = MakeCurveGrid(-6, 6, -4, 4);
    const auto branch = MakeXfy(u"x=y^2", grid.get(), ManualRange(0, 1, 0.5));
    double x = 0;
    double y = 3;
    EXPECT_EQ(branch->ConstrainPoint(nullptr, &x, &y, 0), mvcurves2dresults::NoSnap);
    mvgridsnap snap;
    EXPECT_EQ(branch->ConstrainPoint(&snap, &x, &y, 0), 2); // not held to 0..1
    EXPECT_EQ(y, 3.0);
    EXPECT_EQ(x, 9.0);
}

TEST(XfyBranchRecord, IsTheYOfXRecord) {
    EXPECT_TRUE(StoresOnlyTheBranchPart<mvxfyexpression>(u"x=y^2"));
}

} // namespace
