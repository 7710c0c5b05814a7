// Inequality regions in y and in x: the region mode of each relation sign
// under either shading preference, taken from the typed text when the
// equation's form is rearranged, the dots on the 4-pixel lattice (only of
// the first branch, only where the range meets the window), broken strict
// and solid non-strict boundaries, shading by columns and rows in direct
// plotting, the preference applied again, and the records.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/mvapplicationoptions.h"
#include "curves2d/mvinequalityregion.h"
#include "curves2d/mvxfyinequalityexpression.h"
#include "curves2d/mvyfxinequalityexpression.h"
#include "expressions/mvbranchregistration.h"
#include "expressions/mvequation.h"
#include "tests/curves2d/mvcurvedrawtesting.h"
#include "tests/curves2d/mvrecordtesting.h"

namespace {

using region = mvinequalityregion;

// The application with a shading preference.
class mvshadingapplication : public mvcurvetestapplication {
public:
    int GetInequalityShadeRegion() const override { return shade; }
    int shade = region::SHADE_REJECTED;
};

class Inequality : public mvcurvedrawtest {
protected:
    void TearDown() override {
        equation_.reset();
        mvcurvedrawtest::TearDown();
    }
    // The equation of the typed text with its branches on the grid, in the
    // plot mode, prepared (sampled and dotted).
    mvyfxinequalityexpression* Enter(const char16_t* typed, int plotMode = 0,
                                     const mvcartesianequationstartupoptions* range = nullptr) {
        equation_ = std::make_unique<mvequation>();
        equation_->SetAxis(grid_.get());
        equation_->SetText(mvstring(typed));
        EXPECT_EQ(equation_->PrepareText(1), 1);
        equation_->CreateStartupOptions();
        if (range != nullptr) {
            *dynamic_cast<mvcartesianequationstartupoptions*>(equation_->GetStartupOptions()) = *range;
        }
        mvaxisobjectdrawoptions options = equation_->GetDrawOptions();
        options.lineColour = TColor(CurveBlue);
        options.drawingMode = plotMode;
        equation_->SetDrawOptions(options, 0x3FFF);
        equation_->BuildConstants();
        EXPECT_EQ(equation_->BuildBranches(), 1);
        equation_->PrepareBranches();
        equation_->Prepare(0);
        return Branch(0);
    }
    mvyfxinequalityexpression* Branch(int index) const {
        return dynamic_cast<mvyfxinequalityexpression*>(equation_->GetBranch(index));
    }
    void DrawEquation() {
        equation_->SetPlotState(PLOT_ALL_NOW);
        equation_->Draw(dc_.get(), 0, 1);
    }
    // Whether the pixel of the lattice point nearest to (x, y) is dotted.
    bool DottedNear(double x, double y) const {
        for (const POINT& dot : Branch(0)->GetRegion().GetDots()) {
            if (std::abs(dot.x - grid_->WorldToPixelX(x)) <= 2 * grid_->GetXPixel() &&
                std::abs(dot.y - grid_->WorldToPixelY(y)) <= 2 * grid_->GetYPixel()) {
                return true;
            }
        }
        return false;
    }
    // Curve-coloured pixels in the window's square around (x, y), half a
    // world unit wide.
    int ColouredAround(double x, double y) const {
        const TPoint low = Device(x - 0.25, y - 0.25);
        const TPoint high = Device(x + 0.25, y + 0.25);
        int count = 0;
        for (int px = low.x; px <= high.x; ++px) {
            for (int py = high.y; py <= low.y; ++py) {
                count += Near(Pixel(px, py), CurveBlue) ? 1 : 0;
            }
        }
        return count;
    }

    mvshadingapplication shading_;
    std::unique_ptr<mvequation> equation_;
};

TEST_F(Inequality, AreTheBranchesOfCodes1And11) {
    mvequation equation;
    for (const auto& [code, id] :
         {std::pair{mvequation::TYPE_Y_INEQUALITY, 101}, {mvequation::TYPE_X_INEQUALITY, 111}}) {
        std::unique_ptr<mvexpression> branch(
            mvbranchregistration::CreateBranch(code, &equation, mvstring(u"y<x")));
        ASSERT_NE(branch, nullptr);
        EXPECT_EQ(branch->GetTypeId(), id);
        std::unique_ptr<mvaxisobject> made(mvaxisobject::CreateObjectOfType(id));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetTypeId(), id);
    }
    EXPECT_NE(dynamic_cast<mvxfyinequalityexpression*>(Enter(u"x<y^2")), nullptr);
}

TEST_F(Inequality, TheRelationSignAndThePreferenceGiveTheRegionMode) {
    const struct {
        const char16_t* typed;
        int32_t rejected;
        int32_t accepted;
    } cases[] = {
        {u"y<x", 5, 9},   {u"y>x", 9, 5},   {u"y\u2264x", 6, 10}, {u"y\u2265x", 10, 6},
        {u"y<=x", 6, 10}, {u"x<y^2", 5, 9}, {u"x^2>y", 9, 5},     {u"y^2\u2265x", 10, 6},
    };
    for (const auto& c : cases) {
        shading_.shade = region::SHADE_REJECTED;
        EXPECT_EQ(Enter(c.typed)->GetRegionMode(), c.rejected) << mvstring(c.typed).ToUtf8();
        shading_.shade = region::SHADE_ACCEPTED;
        EXPECT_EQ(Enter(c.typed)->GetRegionMode(), c.accepted) << mvstring(c.typed).ToUtf8();
    }
}

// By default the dots lie where the inequality fails; none on the boundary.
TEST_F(Inequality, DotsCoverTheRejectedSide) {
    mvyfxinequalityexpression* branch = Enter(u"y<x");
    ASSERT_NE(branch, nullptr);
    EXPECT_FALSE(branch->GetRegion().GetDots().empty());
    for (const POINT& dot : branch->GetRegion().GetDots()) {
        EXPECT_GT(grid_->PixelToWorldY(dot.y), grid_->PixelToWorldX(dot.x) - 1e-9);
    }
    EXPECT_TRUE(DottedNear(-2, 2));
    EXPECT_FALSE(DottedNear(2, -2));
    // f = y - x is 0 on the boundary, where no point is dotted.
    EXPECT_TRUE(branch->GetRegion().IsDotted(1, 1.5));
    EXPECT_FALSE(branch->GetRegion().IsDotted(1, 1));

    shading_.shade = region::SHADE_ACCEPTED;
    branch = Enter(u"y<x");
    EXPECT_TRUE(DottedNear(2, -2));
    EXPECT_FALSE(DottedNear(-2, 2));
}

// The lattice is one point in 4 device pixels each way over the window.
TEST_F(Inequality, TheLatticeHasAPitchOfFourDevicePixels) {
    const std::vector<POINT>& dots = Enter(u"y>100")->GetRegion().GetDots(); // every point
    const auto count = [](double span, double pixel) { return std::trunc(span / (4 * pixel) + 1.5); };
    const double columns = count(grid_->xMax - grid_->xMin, grid_->GetXPixelWorld());
    const double rows = count(grid_->yMax - grid_->yMin, grid_->GetYPixelWorld());
    EXPECT_NEAR(static_cast<double>(dots.size()), columns * rows, columns + rows);
    ASSERT_GT(dots.size(), 2u);
    TPoint first(dots[0].x, dots[0].y);
    TPoint second(dots[1].x, dots[1].y);
    dc_->LPtoDP(&first);
    dc_->LPtoDP(&second);
    EXPECT_NEAR(std::abs(second.y - first.y), 4, 1);
}

// The classifier rearranges x^2 > y into y < x^2; the region equation is
// built from the typed text, and the sign read from it dots the same side.
TEST_F(Inequality, ARearrangedInequalityDotsTheSamePoints) {
    const std::vector<POINT> solved = Enter(u"y<x^2")->GetRegion().GetDots();
    mvyfxinequalityexpression* rearranged = Enter(u"x^2>y");
    EXPECT_EQ(rearranged->GetText(), u"y<x^2");
    const std::vector<POINT>& dots = rearranged->GetRegion().GetDots();
    ASSERT_EQ(dots.size(), solved.size());
    for (size_t i = 0; i < dots.size(); ++i) {
        EXPECT_EQ(dots[i].x, solved[i].x);
        EXPECT_EQ(dots[i].y, solved[i].y);
    }
    EXPECT_TRUE(DottedNear(0, 3));
}

TEST_F(Inequality, OnlyTheFirstBranchDots) {
    Enter(u"y\u2264x\u00B11");
    ASSERT_NE(Branch(1), nullptr);
    EXPECT_FALSE(Branch(0)->GetRegion().GetDots().empty());
    EXPECT_TRUE(Branch(1)->GetRegion().GetDots().empty());
    DrawEquation();
    EXPECT_TRUE(CurveAround(0, 1));
    EXPECT_TRUE(CurveAround(0, -1));
}

// A manual range far beyond the window dots only where it meets it.
TEST_F(Inequality, AHugeManualRangeDotsOnlyTheWindow) {
    const mvcartesianequationstartupoptions range = ManualRange(-1e6, 2, 1e6);
    mvyfxinequalityexpression* branch = Enter(u"y<-100", 0, &range);
    const std::vector<POINT>& dots = branch->GetRegion().GetDots();
    EXPECT_LE(dots.size(), static_cast<size_t>((Width / 4 + 1) * (Height / 4 + 1)));
    EXPECT_TRUE(DottedNear(-5, 0));
    EXPECT_TRUE(DottedNear(1.9, 0));
    EXPECT_FALSE(DottedNear(3, 0));
}

class InequalityModes : public Inequality, public ::testing::WithParamInterface<int> {};

// A strict boundary is broken in the plain modes, and in direct plotting
// when drawn in full; a non-strict one is solid.
TEST_P(InequalityModes, StrictBoundariesAreBrokenAndOthersSolid) {
    Enter(u"y<x", GetParam());
    DrawEquation();
    int total = 0;
    const int strict = CoveredAlong(-3.5, -3.5, 3.5, 3.5, &total);
    EXPECT_GT(strict, total / 5);
    EXPECT_LT(strict, total * 9 / 10);

    Fill(White);
    Enter(u"y\u2264x", GetParam());
    DrawEquation();
    EXPECT_GE(CoveredAlong(-3.5, -3.5, 3.5, 3.5), total * 95 / 100);
    // The region is dotted above the line, on every fourth device pixel.
    EXPECT_GT(ColouredAround(-2, 2), 0);
    EXPECT_LE(ColouredAround(-2, 2), 16);
    EXPECT_EQ(ColouredAround(2, -2), 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, InequalityModes, ::testing::Values(0, 1));

// In the enhanced mode a y-inequality keeps its line style; an x-inequality
// is dashed when strict.
TEST_F(Inequality, InTheEnhancedModeAStrictXInequalityIsDashed) {
    mvyfxinequalityexpression* branch = Enter(u"x>y^2", 2);
    EXPECT_EQ(branch->GetDrawOptions().dashStyle, 3);
    DrawEquation();
    int total = 0;
    const int covered = CoveredAlong(1, 1.02, 4, 2.02, &total);
    EXPECT_LT(covered, total);
    EXPECT_GT(ColouredAround(-3, 0), 0) << "dots left of the parabola";

    branch = Enter(u"x\u2265y^2", 2);
    EXPECT_EQ(branch->GetDrawOptions().dashStyle, 0);
    EXPECT_EQ(Enter(u"y<x", 2)->GetDrawOptions().dashStyle, 0);
}

// x < y^2 with the default setting dots where x > y^2, row by row.
TEST_F(Inequality, AnXInequalityDotsRowByRow) {
    mvyfxinequalityexpression* branch = Enter(u"x<y^2");
    ASSERT_NE(dynamic_cast<mvxfyinequalityexpression*>(branch), nullptr);
    const std::vector<POINT>& dots = branch->GetRegion().GetDots();
    ASSERT_GT(dots.size(), 2u);
    for (size_t i = 1; i < dots.size(); ++i) {
        ASSERT_TRUE(dots[i].y > dots[i - 1].y || (dots[i].y == dots[i - 1].y && dots[i].x > dots[i - 1].x))
            << "rows from the bottom up, each from the left";
    }
    EXPECT_TRUE(DottedNear(3, 0));
    EXPECT_FALSE(DottedNear(-2, 1));
}

// Slow plotting reveals the dots column by column with the boundary.
TEST_F(Inequality, ProgressiveDrawingRevealsTheDotsWithTheBoundary) {
    mvyfxinequalityexpression& branch = *Enter(u"y<x");
    branch.SetChunkSize(100); // samples of 12/800: a step reaches 1.5 further
    branch.SetPlotState(PLOT_START);
    branch.Draw(dc_.get(), 0, 1);
    EXPECT_GT(ColouredAround(-5, 0), 0);
    EXPECT_EQ(ColouredAround(1, 3), 0);
    EXPECT_GT(TicksToComplete(branch), 4);
    EXPECT_GT(ColouredAround(1, 3), 0);
}

// The page applies its preferences to every object when they change.
TEST_F(Inequality, ApplyingThePreferenceFlipsTheDottedSide) {
    mvyfxinequalityexpression* branch = Enter(u"y\u2264x");
    mvapplicationoptions preferences;
    preferences.InequalityShadeRegion = region::SHADE_ACCEPTED;
    equation_->ApplyDefaults(preferences, 0);
    EXPECT_EQ(branch->GetRegionMode(), 10);
    equation_->Invalidate(0);
    equation_->Prepare(0);
    EXPECT_TRUE(DottedNear(2, -2));
    EXPECT_FALSE(DottedNear(-2, 2));
}

TEST(InequalityRecord, StoresOnlyTheBranchPart) {
    EXPECT_TRUE(StoresOnlyTheBranchPart<mvyfxinequalityexpression>(u"y<x"));
    EXPECT_TRUE(StoresOnlyTheBranchPart<mvxfyinequalityexpression>(u"x<y"));
}

} // namespace
