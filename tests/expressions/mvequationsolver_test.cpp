/*
 * Checks a numeric solver that finds roots, stationary points and crossings of curves inside a
 * grid's x range. A test hands over the mode, the scan step and the curves, calls FindSolution
 * with a start, and reads x and y from the solver afterwards. The solver keeps using the grid and
 * curves between these calls, so they must exist as long as it works with them. Derivatives,
 * refinement and the stored record are also called directly, partly with input that has to be
 * refused.
 */
#include "expressions/mvequationsolver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "expressions/mvsolverresults.h"
#include "tests/expressions/mvsolvertesting.h"

namespace {

// Refinement ends once Newton's step falls below 10^-precision (precision 4).
constexpr double Precise = 1e-4;

// Set by hand because the test grid is never laid out and gives no step of its own; the range -6
// to 6 spans 1200 of these.
constexpr double Step = 0.01;

// When found is false, x and y are the start and the function's value there: x^2+1 from 0.5 leaves
// 0.5 and 1.25.
struct mvsolvercase {
    const char* name;
    std::function<double(double)> f;
    int mode;
    double start;
    bool found;
    double x;
    double y;
};

class EquationSolver : public ::testing::Test {
protected:
    EquationSolver() { SetRange(grid, -6, 6); }
    // Sets again what FindSolution depends on, so that one solver can serve many cases with no
    // mode or curve left over from the last one.
    int Solve(mvaxisobject& first, mvaxisobject* second, int mode, double start) {
        solver.SetMode(mode);
        solver.SetPixelStep(Step);
        solver.SetCurves(&grid, &first, second);
        return solver.FindSolution(start);
    }
    // Every solution from the start of the range, as the solver object collects them.
    std::vector<double> AllRoots(mvaxisobject& curve, int mode) {
        std::vector<double> roots;
        // Two steps left of the range, so that the first search starts at -6.01 and cannot pass
        // over a root at the left end.
        double x = grid.xMin - 2 * Step;
        // With no solution right of the start, the search goes on from the left, so a result not
        // greater than x means that the list is complete. For x^2-1 the searches give -1, then 1,
        // then -1 again, which ends the loop. Starting one Step past the last root keeps it from
        // being found twice.
        while (Solve(curve, nullptr, mode, x + Step) == 1 && solver.GetXResult() > x) {
            x = solver.GetXResult();
            roots.push_back(x);
        }
        return roots;
    }
    mvgrid grid;
    mvequationsolver solver;
};

TEST_F(EquationSolver, FindsKnownRootsAndStationaryPoints) {
    const double sqrt2 = std::numbers::sqrt2;
    // Mode 0 looks for y = 0, mode 1 for zero slope: x^3-3x has slope 3x^2-3, which is 0 at -1 and
    // 1, where y is 2 and -2. From 3, the root of x+2 lies to the left, so the search has to wrap
    // round. std::sqrt gives NaN for negative x, which must neither end the scan nor pass for a
    // root.
    const mvsolvercase cases[] = {
        {"x^2-2 from the left end", [](double x) { return x * x - 2; }, 0, -6.01, true, -sqrt2, 0},
        {"x^2-2 from 0", [](double x) { return x * x - 2; }, 0, 0, true, sqrt2, 0},
        {"x^2 touching", [](double x) { return x * x; }, 0, -3, true, 0, 0},
        {"x^2+1 no root", [](double x) { return x * x + 1; }, 0, 0.5, false, 0.5, 1.25},
        {"x+2 right of the only root", [](double x) { return x + 2; }, 0, 3, true, -2, 0},
        {"x-1 root at the start", [](double x) { return x - 1; }, 0, 1, true, 1, 0},
        {"sqrt(x)-1 undefined left of 0", [](double x) { return std::sqrt(x) - 1; }, 0, -5, true, 1, 0},
        {"x^3-3x stationary", [](double x) { return x * x * x - 3 * x; }, 1, -6, true, -1, 2},
        {"x^3-3x stationary from 0", [](double x) { return x * x * x - 3 * x; }, 1, 0, true, 1, -2},
        {"start beyond the range", [](double x) { return x - 0.5; }, 0, 100, true, 0.5, 0},
        {"start beyond the range, no root", [](double x) { return x * x + 1; }, 0, 100, false, 100, 10001},
    };
    for (const mvsolvercase& c : cases) {
        SCOPED_TRACE(c.name);
        mvfunctioncurve curve(c.f);
        ASSERT_EQ(Solve(curve, nullptr, c.mode, c.start), c.found ? 1 : 0);
        // A touching root converges only linearly: within twice the precision.
        EXPECT_NEAR(solver.GetXResult(), c.x, 2 * Precise);
        EXPECT_NEAR(solver.GetYResult(), c.y, 2 * Precise);
    }
}

TEST_F(EquationSolver, CrossingsOfTwoCurves) {
    mvfunctioncurve sine([](double x) { return std::sin(x); });
    mvfunctioncurve half([](double) { return 0.5; });
    // The first solution of sin x = 0.5 after 0 is pi/6, about 0.524. The y result is the height
    // of the curves there, not their difference.
    ASSERT_EQ(Solve(sine, &half, mvequationsolver::MODE_CROSSING, 0), 1);
    EXPECT_NEAR(solver.GetXResult(), std::numbers::pi / 6, Precise);
    EXPECT_NEAR(solver.GetYResult(), 0.5, Precise);

    mvfunctioncurve rising([](double x) { return x; });
    mvfunctioncurve falling([](double x) { return 2 - x; });
    ASSERT_EQ(Solve(rising, &falling, mvequationsolver::MODE_CROSSING, -6), 1);
    EXPECT_NEAR(solver.GetXResult(), 1, Precise);
    EXPECT_NEAR(solver.GetYResult(), 1, Precise);
}

TEST_F(EquationSolver, CollectsEveryRootInIncreasingOrder) {
    mvfunctioncurve square([](double x) { return x * x - 1; });
    const std::vector<double> roots = AllRoots(square, mvequationsolver::MODE_ROOTS);
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_NEAR(roots[0], -1, Precise);
    EXPECT_NEAR(roots[1], 1, Precise);

    mvfunctioncurve sine([](double x) { return std::sin(x) - 0.5; });
    const std::vector<double> sines = AllRoots(sine, mvequationsolver::MODE_ROOTS);
    const double pi = std::numbers::pi;
    // sin x = 0.5 holds at pi/6 and 5pi/6 plus whole turns. Inside the range that gives about
    // -5.76, -3.67, 0.52 and 2.62; the next one, 13pi/6 or 6.81, is outside.
    const std::vector<double> expected = {-11 * pi / 6, -7 * pi / 6, pi / 6, 5 * pi / 6};
    // Ends the test on a wrong count, since the loop would index past the end of a shorter list.
    ASSERT_EQ(sines.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(sines[i], expected[i], Precise);
    }
}

TEST_F(EquationSolver, NoScanWithoutAStepOrACurve) {
    // y = x has a root at 0, just right of the start -1, so a result of 0 below comes from the
    // unusable input and not from a lack of roots.
    mvfunctioncurve curve([](double x) { return x; });
    solver.SetCurves(&grid, &curve, nullptr);
    EXPECT_EQ(solver.FindSolution(-1), 0); // the grid was never laid out: no pixel step
    // NaN compares false with any number, so a check such as step <= 0 would not catch it.
    solver.SetPixelStep(std::nan(""));
    EXPECT_EQ(solver.FindSolution(-1), 0);
    // A usable step again, so that the next refusal is due to the null grid alone.
    solver.SetPixelStep(Step);
    solver.SetCurves(nullptr, &curve, nullptr);
    EXPECT_EQ(solver.FindSolution(-1), 0);
    mvfunctioncurve polar([](double x) { return x; }, mvaxisobject::CURVE_POLAR);
    solver.SetCurves(&grid, &polar, nullptr);
    EXPECT_EQ(solver.FindSolution(-1), 0);
    // Without a parametric curve there is no crossing to find.
    solver.SetCurves(&grid, &curve, nullptr);
    solver.SetMode(mvequationsolver::MODE_PARAMETRIC);
    EXPECT_EQ(solver.FindSolution(-1), 0);
}

TEST_F(EquationSolver, DerivativesNeedARange) {
    // At x = 2 both derivatives of x^3 are 12, as 3x^2 and as 6x.
    mvfunctioncurve cube([](double x) { return x * x * x; });
    solver.SetCurves(&grid, &cube, nullptr);
    double d = 0;
    ASSERT_GE(solver.EvaluateTargetGradient(&d, 2), 0);
    EXPECT_NEAR(d, 12, 1e-3);
    ASSERT_GE(solver.EvaluateTargetSecondDerivative(&d, 2), 0);
    EXPECT_NEAR(d, 12, 1e-3);
    // The solver reads the range through its grid pointer, so the change takes effect without
    // another SetCurves.
    SetRange(grid, 1, 1); // an empty range would divide by zero
    EXPECT_EQ(solver.EvaluateTargetGradient(&d, 2), MV_UNDEFINED);
    EXPECT_EQ(solver.EvaluateTargetSecondDerivative(&d, 2), MV_UNDEFINED);
}

TEST_F(EquationSolver, RefinementGivesUpOnAFlatOrFleeingFunction) {
    mvfunctioncurve flat([](double) { return 1.0; });
    solver.SetCurves(&grid, &flat, nullptr);
    EXPECT_FALSE(solver.RefineRoot(0)); // zero derivative throughout
    // Positive everywhere, so there is no root to reach. Plain Newton steps from 1 lead to about
    // 1.64, 2.39 and then 8.8, beyond the right end at 6.
    mvfunctioncurve away([](double x) { return std::exp(-x * x) + 0.1; });
    solver.SetCurves(&grid, &away, nullptr);
    EXPECT_FALSE(solver.RefineRoot(1)); // Newton walks off the range
    mvfunctioncurve nowhere([](double) { return std::nan(""); });
    solver.SetCurves(&grid, &nowhere, nullptr);
    EXPECT_FALSE(solver.RefineRoot(0));
    EXPECT_GT(nowhere.evaluations, 0); // tried, and gave up within the cap
}

TEST(EquationSolverRecord, RoundTripAndVersions) {
    mvgrid grid;
    SetRange(grid, -6, 6);
    mvfunctioncurve curve([](double x) { return x - 0.25; });
    mvequationsolver solver(mvequationsolver::MODE_ROOTS);
    solver.SetPixelStep(Step);
    solver.SetCurves(&grid, &curve, nullptr);
    ASSERT_EQ(solver.FindSolution(0), 1);
    const std::string body = RecordBody(solver);
    mvequationsolver read{streamableInit};
    ASSERT_EQ(ReadRecordBody(body, 1, read), PS_OK);
    EXPECT_EQ(read.GetMode(), mvequationsolver::MODE_ROOTS);
    // Compared exactly, because a stored double has to come back without rounding.
    EXPECT_EQ(read.GetXResult(), solver.GetXResult());
    EXPECT_EQ(read.GetYResult(), 0.0);
    EXPECT_EQ(ReadRecordBody(body, 2, read), PS_UNKNOWN_VERSION);
    // With three bytes cut off, the last field cannot be read whole, and the reader has to answer
    // with a negative code.
    EXPECT_LT(ReadRecordBody(body.substr(0, body.size() - 3), 1, read), 0);
}

} // namespace
