// The branch base: the geometric queries that work through the branch's
// evaluation (straight line, extent, inverse, gradient), details texts,
// the point cache, residuals and point markers.
#include <gtest/gtest.h>

#include <cfloat>
#include <memory>

#include "core/mvdoublelist.h"
#include "expressions/mvconstant.h"
#include "platform/owl/TDC.h"
#include "platform/win/locale.h"
#include "platform/win/wingdi.h"
#include "tests/expressions/mvtestbranch.h"

namespace {

// A branch of an equation on a page from -6 to 6 in both directions.
class Expression : public ::testing::Test {
protected:
    // Builds a branch that is ready to evaluate: it is attached to the shared grid and constants
    // before its evaluator is prepared, and a result below 1 fails the test. The fixture owns the
    // branch. The returned reference stays valid when more are added, because the vector moves the
    // pointers and not the branches.
    mvtestbranch& Branch(const char16_t* text, int32_t kind = mvaxisobject::CURVE_Y_OF_X) {
        auto branch = std::make_unique<mvtestbranch>(&equation, mvstring(text));
        branch->AttachToEquation(grid.get(), &equation.GetConstantList(), 0, kind);
        EXPECT_GE(branch->PrepareEvaluator(), 1);
        branches.push_back(std::move(branch));
        return *branches.back();
    }

    // Declared first, so it is constructed before the grid and equation and destroyed after them.
    const mvscopedlocale english{0x0409};
    std::unique_ptr<mvgrid> grid = MakeGrid(-6, 6, -6, 6);
    mvequation equation;
    // Declared last, so the branches are destroyed before the grid and equation they point to.
    std::vector<std::unique_ptr<mvtestbranch>> branches;
};

} // namespace

TEST_F(Expression, NewBranchHasTheDefaults) {
    mvexpression branch;
    EXPECT_EQ(branch.GetTypeId(), mvexpression::TypeId);
    EXPECT_EQ(branch.GetXName(), u"x");
    EXPECT_EQ(branch.GetYName(), u"y");
    EXPECT_EQ(branch.GetTrigCode(), 99);
    EXPECT_EQ(branch.GetChunkSize(), 10);
    EXPECT_EQ(branch.branchFlag, 1);
    EXPECT_EQ(branch.GetConstantList(), nullptr);
    // With no grid or constants attached there is nothing to prepare, and the result is 0 instead
    // of the 1 or more that Branch expects.
    EXPECT_EQ(branch.PrepareEvaluator(), 0);
    // The constructor used for reading from a stream leaves the variable names empty but still
    // sets the chunk size.
    const mvexpression read{streamableInit};
    EXPECT_EQ(read.GetXName(), u"");
    EXPECT_EQ(read.GetChunkSize(), 10);
}

TEST_F(Expression, AttachingNeedsBothTheGridAndTheConstants) {
    mvtestbranch branch(&equation, mvstring(u"y=x"));
    // A missing constant list makes the whole call do nothing: even the grid, which was given, is
    // not stored, and the trig code keeps its default of 99.
    branch.AttachToEquation(grid.get(), nullptr, 1, mvaxisobject::CURVE_POLAR);
    EXPECT_EQ(branch.GetGrid(), nullptr);
    EXPECT_EQ(branch.GetTrigCode(), 99);
    branch.AttachToEquation(grid.get(), &equation.GetConstantList(), 1, mvaxisobject::CURVE_POLAR);
    EXPECT_EQ(branch.GetGrid(), grid.get());
    EXPECT_EQ(branch.GetConstantList(), &equation.GetConstantList());
    EXPECT_EQ(branch.GetTrigCode(), 1);
    EXPECT_EQ(branch.GetCurveKind(), mvaxisobject::CURVE_POLAR);
}

TEST_F(Expression, StraightLineTestFindsGradientAndIntercept) {
    mvtestbranch& line = Branch(u"y=2*x+1");
    double m = 0;
    double c = 0;
    EXPECT_EQ(line.GetStraightLine(&m, &c), 1);
    EXPECT_NEAR(m, 2, 1e-9);
    EXPECT_NEAR(c, 1, 1e-9);
    EXPECT_NE(line.GetFlags() & mvaxisobject::FLAG_STRAIGHT_LINE, 0u);

    // For x as a function of y, the results describe x against y: x = -1 * y + 3 gives m = -1 and
    // c = 3.
    mvtestbranch& sideways = Branch(u"x=3-y", mvaxisobject::CURVE_X_OF_Y);
    EXPECT_EQ(sideways.GetStraightLine(&m, &c), 1);
    EXPECT_NEAR(m, -1, 1e-9);
    EXPECT_NEAR(c, 3, 1e-9);

    mvtestbranch& parabola = Branch(u"y=x^2");
    // The flag is set beforehand to show that a failed test clears it, and does not merely leave
    // it unset.
    parabola.SetFlags(mvaxisobject::FLAG_STRAIGHT_LINE);
    EXPECT_EQ(parabola.GetStraightLine(&m, &c), 0);
    EXPECT_EQ(parabola.GetFlags() & mvaxisobject::FLAG_STRAIGHT_LINE, 0u);
}

// The extra term is 0 wherever it can be evaluated, so the samples that succeed all lie on y = 2 *
// x. Only the failure at 3 can reject the branch.
TEST_F(Expression, ALineThatFailsAtAQuarterPointIsNoLine) {
    // 3/(x-3) fails at x = 3, a quarter point of -6..6.
    mvtestbranch& branch = Branch(u"y=2*x+0*3/(x-3)");
    double m = 0;
    double c = 0;
    EXPECT_EQ(branch.GetStraightLine(&m, &c), 0);
}

// The gradient of 1e200 is still reported, but the intercept, truly 0 here, is replaced by exactly
// 1e100.
TEST_F(Expression, ANearlyVerticalBranchReportsItsInterceptAs1e100) {
    mvtestbranch& branch = Branch(u"y=10^200*x");
    double m = 0;
    double c = 0;
    branch.GetStraightLine(&m, &c);
    EXPECT_GT(m, 1e100);
    EXPECT_EQ(c, 1e100);
}

TEST_F(Expression, QueriesWithoutAGridOrForOtherKindsFail) {
    mvtestbranch detached(&equation, mvstring(u"y=x"));
    double m = 0;
    double c = 0;
    EXPECT_EQ(detached.GetStraightLine(&m, &c), 0);
    double out = 0;
    EXPECT_EQ(detached.EvaluateGradient(&out, 1), mvexpressionresults::EvaluateUndefined);
    mvtestbranch& polar = Branch(u"r=2", mvaxisobject::CURVE_POLAR);
    EXPECT_EQ(polar.GetStraightLine(&m, &c), 0);
    // The same two variables serve as the x and the y bounds, so a write to either axis would
    // show.
    double from = -1;
    double to = 1;
    polar.GetExtent(&from, &to, &from, &to);
    EXPECT_EQ(from, -1);
    EXPECT_EQ(to, 1);
}

TEST_F(Expression, InverseOfAStraightBranch) {
    double out = 0;
    // y = 3 never reaches 5, so the answer is reported as infinite with DBL_MAX as the value.
    EXPECT_EQ(Branch(u"y=3").EvaluateXAt(&out, 5), mvexpressionresults::EvaluateInfinite);
    EXPECT_EQ(out, DBL_MAX);
    EXPECT_EQ(Branch(u"y=2*x+1").EvaluateXAt(&out, 5), 0);
    EXPECT_NEAR(out, 2, 1e-9);
    // The square root of 5 would be a solution, but the inverse is found only through the straight
    // line test, which a parabola fails.
    EXPECT_EQ(Branch(u"y=x^2").EvaluateXAt(&out, 5), mvexpressionresults::EvaluateUndefined);
}

TEST_F(Expression, ExtentSamplesTheIndependentRange) {
    double xFrom = 100;
    double xTo = -100;
    double yFrom = 100;
    double yTo = -100;
    // The bounds start inverted, so values left over from the caller cannot pass for results. The
    // exact 36 comes from the lower end, x = -6; the minimum is only near 0 because a sample need
    // not fall on x = 0.
    Branch(u"y=x^2").GetExtent(&xFrom, &xTo, &yFrom, &yTo);
    EXPECT_EQ(yTo, 36);
    EXPECT_NEAR(yFrom, 0, 1e-3);
    EXPECT_EQ(xFrom, 100); // x=f(y) bounds are untouched
    // A failed first sample keeps the caller's values as the first bounds;
    // a successful one replaces them.
    yFrom = 0;
    yTo = 10;
    // At x = -6 the root of -0.001 fails, so 0 and 10 remain as the first bounds. Later values
    // stay between 0 and about 0.35 and widen neither.
    Branch(u"y=SQR(x+6-0.001)/10").GetExtent(&xFrom, &xTo, &yFrom, &yTo);
    EXPECT_EQ(yFrom, 0);
    EXPECT_EQ(yTo, 10);
    Branch(u"y=SQR(x+6)/10").GetExtent(&xFrom, &xTo, &yFrom, &yTo);
    EXPECT_EQ(yFrom, 0);
    // At x = 6 the value would be about 0.3464, outside this tolerance: the samples stop a little
    // short of the upper end.
    EXPECT_NEAR(yTo, 0.345, 1e-3);
}

TEST_F(Expression, GradientIsACentralDifference) {
    double out = 0;
    EXPECT_EQ(Branch(u"y=x^2").EvaluateGradient(&out, 3), 0);
    // For a square the step cancels out: ((3 + h)^2 - (3 - h)^2) / 2h = 6, where a one-sided
    // difference would give 6 + h.
    EXPECT_NEAR(out, 6, 1e-9);
    out = 42;
    // The difference around 0 needs a value on the negative side, where LN has none. The status is
    // passed on and the caller's output stays as it was.
    EXPECT_EQ(Branch(u"y=LN(x)").EvaluateGradient(&out, 0), mvexpressionresults::EvaluateOutOfDomain);
    EXPECT_EQ(out, 42);
}

TEST_F(Expression, PrepareBuildsThePointsOnceAndInvalidateDropsThem) {
    mvtestbranch& branch = Branch(u"y=x");
    EXPECT_EQ(branch.Prepare(0), 1);
    // The second call also reports success but reuses the cached points, so plots stays at 1 until
    // Invalidate drops them.
    EXPECT_EQ(branch.Prepare(0), 1);
    EXPECT_EQ(branch.plots, 1);
    EXPECT_EQ(branch.pointCount, 1);
    branch.Invalidate(0);
    EXPECT_EQ(branch.points, nullptr);
    branch.Prepare(0);
    EXPECT_EQ(branch.plots, 2);
}

TEST_F(Expression, ConstantValuesReachTheParsedFormula) {
    equation.GetConstantList().UpdateFromText(mvstring(u"a"), mvstring(), true);
    mvtestbranch& branch = Branch(u"y=a*x");
    double out = 0;
    // The new constant starts at 1, so a * 2 gives 2.
    branch.EvaluateY(&out, 2);
    EXPECT_EQ(out, 2);
    // Writing to the list entry is enough: the next evaluation uses 4 without the branch being
    // prepared again.
    equation.GetConstantList().Find(mvstring(u"a"))->value = 4;
    branch.EvaluateY(&out, 2);
    EXPECT_EQ(out, 8);
    EXPECT_EQ(branch.SetConstantValue(mvstring(u"a"), 4), 1);
    // No evaluator was prepared for this branch, so there is no parsed formula to take the value.
    mvtestbranch unparsed(&equation, mvstring(u"y=a"));
    EXPECT_EQ(unparsed.SetConstantValue(mvstring(u"a"), 4), mvexpressionresults::EvaluateMissingOperand);
    mvconstantlist collected;
    branch.GetConstants(collected);
    EXPECT_EQ(collected.GetInstance()->GetCount(), 1);
}

TEST_F(Expression, DetailsNameTheEquationAndItsDefinitions) {
    equation.SetName(mvstring(u"Equation 1"));
    equation.SetFDefinition(mvequationstring(u"x^2"));
    equation.SetGDefinition(mvequationstring(u"2x"));
    mvtestbranch& branch = Branch(u"y=x");
    branch.SetName(equation.GetName());
    branch.SetLabel(mvstring(u"Positive Branch"));
    // The branch was built from y=x, but the details show the equation's current text.
    equation.SetText(mvstring(u"y=f(x)+g(x)"));
    EXPECT_EQ(branch.GetDetailsText(0), u"Equation 1: y=f(x)+g(x)\tPositive Branch\t");
    EXPECT_EQ(branch.GetDetailsText(mvexpression::DETAILS_WITHOUT_NAME), u"y=f(x)+g(x)\tPositive Branch\t");
    EXPECT_EQ(branch.GetDetailsText(mvexpression::DETAILS_CONSTANTS),
              u"Equation 1: y=f(x)+g(x)\tPositive Branch\t\r\nf(x) = x^2\r\ng(x) = 2x");
    // The text "log(x)" contains "g(x)", but that is not a use of g, so no definition is listed.
    equation.SetText(mvstring(u"y=log(x)"));
    EXPECT_EQ(branch.GetDetailsText(mvexpression::DETAILS_CONSTANTS | mvexpression::DETAILS_WITHOUT_NAME),
              u"y=log(x)\tPositive Branch\t");
    mvtestbranch orphan(nullptr, mvstring(u"y=x"));
    EXPECT_EQ(orphan.GetDetailsText(0), u"");
}

TEST_F(Expression, ResidualsSumOverPointsWhereTheBranchHasAValue) {
    mvtestbranch& branch = Branch(u"y=1/x");
    mvdoublelist points;
    points.GetInstance()->Append(new mvtestpoint(1, 3)); // (3 - 1)^2 = 4
    points.GetInstance()->Append(new mvtestpoint(0, 5)); // no value at 0
    points.GetInstance()->Append(new mvtestpoint(2, 0)); // (0 - 0.5)^2 = 0.25
    // A branch in the list is not a point and adds nothing, so the sum is 4 + 0.25.
    points.GetInstance()->Append(new mvtestbranch(nullptr, mvstring(u"y=x")));
    EXPECT_DOUBLE_EQ(branch.SumSquaredResiduals(points), 4.25);
    EXPECT_TRUE(points.IsAtEnd());
}

TEST_F(Expression, StatusTextGoesToTheApplication) {
    mvtestbranch& branch = Branch(u"y=x");
    branch.ShowStatusText(mvstring(u"Plotting"), false); // no application: nothing happens
    // The branch is never handed the application; constructing one is enough for the status text
    // to reach it.
    mvtestapplication application;
    branch.ShowStatusText(mvstring(u"Plotting"), true);
    EXPECT_EQ(application.status, u"Plotting");
}

namespace {

// A white memory bitmap in the platform's default mapping (one unit per pixel).
class Marker : public Expression {
protected:
    // The white fill gives every pixel a known colour before the tests count them. The brush is
    // only passed to FillRect, not selected, so it can be deleted at once.
    void SetUp() override {
        handle = CreateCompatibleDC(nullptr);
        bitmap = CreateCompatibleBitmap(handle, Size, Size);
        previous = SelectObject(handle, bitmap);
        RECT all{0, 0, Size, Size};
        HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
        FillRect(handle, &all, white);
        DeleteObject(white);
        dc = std::make_unique<TDC>(handle);
    }
    // Undoes SetUp in reverse: the wrapper goes before its handle, and the old bitmap is selected
    // again first because a bitmap cannot be deleted while a device context holds it.
    void TearDown() override {
        dc.reset();
        SelectObject(handle, previous);
        DeleteObject(bitmap);
        DeleteDC(handle);
    }
    int Count(COLORREF colour) const {
        int count = 0;
        for (int y = 0; y < Size; ++y) {
            for (int x = 0; x < Size; ++x) {
                count += GetPixel(handle, x, y) == colour ? 1 : 0;
            }
        }
        return count;
    }
    // Changes one field in a copy of the branch's options; the mask names that field as the one to
    // apply.
    void UseDrawingMode(mvexpression& branch, int32_t mode) {
        mvaxisobjectdrawoptions options = branch.GetDrawOptions();
        options.drawingMode = mode;
        branch.SetDrawOptions(options, mvaxisobjectdrawoptions::CHANGE_DRAWING_MODE);
    }

    static constexpr int Size = 20;
    HDC handle = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr;
    std::unique_ptr<TDC> dc;
};

} // namespace

TEST_F(Marker, IsAFilledSquareOfFivePixels) {
    mvtestbranch& branch = Branch(u"y=x");
    UseDrawingMode(branch, 2);
    TPoint point(10, 10);
    branch.DrawPointMarker(*dc, point, false);
    EXPECT_EQ(Count(RGB(0, 0, 0)), 25);
    EXPECT_EQ(GetPixel(handle, 10, 10), RGB(0, 0, 0));
    // Drawing must leave the device context in its default mode, or later drawing would combine
    // with the background.
    EXPECT_EQ(GetROP2(handle), R2_COPYPEN);
    TPoint other(3, 3);
    branch.DrawPointMarker(*dc, other, true);
    EXPECT_EQ(Count(RGB(255, 0, 0)), 25);
}

TEST_F(Marker, DrawnTwiceInExclusiveOrModeLeavesTheScreenAsItWas) {
    mvtestbranch& branch = Branch(u"y=x");
    UseDrawingMode(branch, 1);
    TPoint point(10, 10);
    branch.DrawPointMarker(*dc, point, false);
    EXPECT_EQ(Count(RGB(0, 0, 0)), 25);
    EXPECT_EQ(GetROP2(handle), R2_COPYPEN);
    // The first marker turned 25 white pixels black; the same call again turns them back, so all
    // 400 are white. Erasing relies on repeating the same point and colour.
    branch.DrawPointMarker(*dc, point, false);
    EXPECT_EQ(Count(RGB(255, 255, 255)), Size * Size);
}
