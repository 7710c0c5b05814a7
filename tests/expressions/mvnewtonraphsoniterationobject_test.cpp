/*
 * Runs Newton-Raphson steps on functions with known behaviour and checks the stored elements, the
 * result texts, the stop states and the records. A step appends an element, or shows a stored one
 * again if steps were taken back before. StepBack lowers the shown count but keeps the elements,
 * while Reset drops them. A step that meets a fault still returns 1 and sets a state; further
 * steps return -1 until StepBack clears it. An optional second parent supplies the start value
 * when Recalculate replays the steps.
 */
#include "expressions/mvnewtonraphsoniterationobject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "expressions/mvsolverresults.h"
#include "tests/expressions/mvsolvertesting.h"
#include "tests/expressions/mvtestbranch.h"

namespace {

class NewtonRaphson : public ::testing::Test {
protected:
    NewtonRaphson() {
        SetRange(grid, -6, 6);
        iteration.SetAxis(&grid);
    }
    void On(mvaxisobject& curve, double start) {
        iteration.SetParent(&curve, 0);
        iteration.SetStartValue(start);
    }
    std::u16string LastText() const { return std::u16string(iteration.GetLastStepText().View()); }

    // Declared before the iteration, which holds a pointer to it, so that the grid is destroyed
    // last.
    mvgrid grid;
    mvnewtonraphsoniterationobject iteration;
};

TEST_F(NewtonRaphson, ConvergesOnTheSquareRootOfTwo) {
    mvfunctioncurve curve([](double x) { return x * x - 2; });
    On(curve, 1);
    // x(n+1) = (x(n) + 2 / x(n)) / 2 from 1.
    double expected = 1;
    // Infinite, so that the first step passes the check that steps do not grow.
    double previousStep = INFINITY;
    for (int n = 1; n <= 5; ++n) {
        // For x^2 - 2 the rule x - f(x)/f'(x) becomes (x + 2/x)/2, which runs 1, 1.5, 1.41667,
        // 1.414216 and so on.
        const double next = (expected + 2 / expected) / 2;
        ASSERT_EQ(iteration.Step(nullptr), 1);
        ASSERT_EQ(iteration.GetStepCount(), n);
        const mvnewtonraphsoniterationelement& last = iteration.GetElements().back();
        EXPECT_NEAR(last.nextX, next, 1e-8);
        EXPECT_NEAR(last.stepSize, std::fabs(next - expected), 1e-8);
        EXPECT_LE(last.stepSize, previousStep);
        // The curve point belongs to the x the step started from, not to the one it reached, so
        // expected is moved on only after these checks.
        EXPECT_NEAR(last.curvePoint.x, expected, 1e-8);
        EXPECT_NEAR(last.curvePoint.y, expected * expected - 2, 1e-8);
        EXPECT_EQ(last.foot.y, grid.GetXAxisY());
        previousStep = last.stepSize;
        expected = next;
    }
    EXPECT_NEAR(iteration.GetCurrentX(), std::sqrt(2.0), 1e-12);
}

TEST_F(NewtonRaphson, StepTextsForTheResultsBox) {
    mvfunctioncurve curve([](double x) { return x * x - 2; });
    On(curve, 1);
    EXPECT_EQ(LastText(), u"");
    iteration.Step(nullptr);
    // The text is the new x, a tab and the step size. Later texts put the line break in front, so
    // that they can be appended to a box without leaving an empty last line.
    EXPECT_EQ(LastText(), u"1.5\t0.5");
    iteration.Step(nullptr);
    EXPECT_EQ(LastText(), u"\r\n1.417\t0.08333");
    iteration.Step(nullptr);
    EXPECT_EQ(LastText(), u"\r\n1.414\t0.002451");
}

TEST_F(NewtonRaphson, StopsOnZeroGradientHugeStepsAndFailures) {
    struct {
        const char* name;
        std::function<double(double)> f;
        double start;
        const char16_t* text;
    } cases[] = {
        {"turning point", [](double x) { return x * x + 1; }, 0, u"Divergent"},
        {"step of 10^precision", [](double x) { return 1e-5 * x - 1; }, 0, u"Divergent"},
        {"cannot be evaluated", [](double x) { return std::log(x); }, -1, u"Overflow"},
        {"infinite value", [](double x) { return 1 / x; }, 0, u"Overflow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mvfunctioncurve curve(c.f);
        mvnewtonraphsoniterationobject fresh;
        fresh.SetAxis(&grid);
        fresh.SetParent(&curve, 0);
        fresh.SetStartValue(c.start);
        EXPECT_EQ(fresh.Step(nullptr), 1); // the step that finds the fault still succeeds
        EXPECT_EQ(fresh.GetStepCount(), 0);
        EXPECT_TRUE(fresh.GetElements().empty());
        EXPECT_EQ(std::u16string(fresh.GetLastStepText().View()), c.text);
        EXPECT_EQ(fresh.Step(nullptr), -1); // stopped until Back
        // No step was stored, so this Back clears the stop state alone and the count stays 0.
        fresh.StepBack(nullptr);
        EXPECT_FALSE(fresh.IsDivergent() || fresh.IsOverflow());
        EXPECT_EQ(fresh.GetStepCount(), 0);
    }
}

TEST_F(NewtonRaphson, DivergesAfterStoredStepsWithoutLosingThem) {
    // Newton's method on the cube root runs away, doubling each step.
    mvfunctioncurve curve([](double x) { return std::cbrt(x); });
    On(curve, 1);
    int steps = 0;
    // The diverging step itself returns 1, so the state has to be tested as well. For the cube
    // root the next x is x - 3x = -2x: 1, -2, 4, -8.
    while (iteration.Step(nullptr) == 1 && !iteration.IsDivergent()) {
        ASSERT_LT(++steps, 100);
    }
    EXPECT_GT(iteration.GetStepCount(), 5);
    // The step that found the divergence is not stored, so the shown count and the elements still
    // agree.
    EXPECT_EQ(iteration.GetStepCount(), static_cast<int>(iteration.GetElements().size()));
    EXPECT_EQ(LastText().substr(0, 2), u"\r\n");
    EXPECT_EQ(LastText().substr(2), u"Divergent");
}

TEST_F(NewtonRaphson, BackAndStepShowStoredStepsAgain) {
    mvfunctioncurve curve([](double x) { return x * x - 2; });
    On(curve, 1);
    for (int i = 0; i < 3; ++i) {
        iteration.Step(nullptr);
    }
    // Two of three steps are taken back, leaving one shown and three stored.
    iteration.StepBack(nullptr);
    iteration.StepBack(nullptr);
    EXPECT_EQ(iteration.GetStepCount(), 1);
    const int evaluations = curve.evaluations;
    iteration.Step(nullptr);
    iteration.Step(nullptr);
    EXPECT_EQ(curve.evaluations, evaluations); // shown again, not computed
    EXPECT_EQ(iteration.GetStepCount(), 3);
    EXPECT_EQ(iteration.GetElements().size(), 3u);
    // The stored steps are used up now, so this one has to evaluate the curve and adds a fourth
    // element.
    iteration.Step(nullptr);
    EXPECT_GT(curve.evaluations, evaluations);
    EXPECT_EQ(iteration.GetElements().size(), 4u);

    iteration.Reset(nullptr);
    EXPECT_EQ(iteration.GetStepCount(), 0);
    EXPECT_TRUE(iteration.GetElements().empty());
}

TEST_F(NewtonRaphson, RecalculationReplaysFromTheStartPoint) {
    mvfunctioncurve curve([](double x) { return x * x - 2; });
    mvtestpoint start(1, 0);
    // The start value 0 differs from the point's x on purpose: reading 1 after Recalculate shows
    // that the point took over.
    On(curve, 0);
    iteration.SetParent(&start, 1);
    EXPECT_EQ(iteration.GetParent(1), &start);
    iteration.Recalculate();
    EXPECT_EQ(iteration.GetStartValue(), 1);
    for (int i = 0; i < 5; ++i) {
        iteration.Step(nullptr);
    }
    // Moving the point changes nothing until Recalculate, which replays the same five steps from
    // 3. The first goes to (3 + 2/3)/2 = 1.833, a step of 1.167.
    start.x = 3;
    iteration.Recalculate();
    EXPECT_EQ(iteration.GetStepCount(), 5);
    EXPECT_EQ(iteration.GetElements().front().curvePoint.x, 3);
    EXPECT_NEAR(iteration.GetCurrentX(), std::sqrt(2.0), 1e-9);
    const std::u16string text(iteration.GetReplayText().View());
    // Lines end in a carriage return and a line feed; cutting at the line feed leaves the carriage
    // return in the expected text.
    EXPECT_EQ(text.substr(0, text.find(u'\n')), u"1.833\t1.167\r");
}

TEST_F(NewtonRaphson, StartValueFromTheEntry) {
    iteration.entries[0] = mvequationstring(mvstring(u"2.5"));
    iteration.entries[0].ToInternalForm();
    iteration.ApplyStartValue();
    EXPECT_EQ(iteration.GetStartValue(), 2.5);
    EXPECT_EQ(iteration.GetCurrentX(), 2.5);
    iteration.entries[0] = mvequationstring(mvstring(u"2+"));
    iteration.entries[0].ToInternalForm();
    iteration.ApplyStartValue();
    EXPECT_EQ(iteration.GetStartValue(), 2.5); // an entry that does not parse changes nothing
}

TEST_F(NewtonRaphson, RecordRoundTripAndCorruptCount) {
    mvfunctioncurve curve([](double x) { return x * x - 2; });
    On(curve, 1);
    iteration.Step(nullptr);
    iteration.Step(nullptr);
    iteration.SetParent(nullptr, 0); // the test curve is not streamable
    mvnewtonraphsoniterationobject read{streamableInit};
    ASSERT_EQ(ReadRecordBody(RecordBody(iteration), 1, read), PS_OK);
    EXPECT_EQ(read.GetStepCount(), 2);
    EXPECT_EQ(read.GetStartValue(), 1);
    EXPECT_EQ(read.GetCurrentX(), iteration.GetCurrentX());
    ASSERT_EQ(read.GetElements().size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(read.GetElements()[i].nextX, iteration.GetElements()[i].nextX);
        EXPECT_EQ(read.GetElements()[i].stepSize, iteration.GetElements()[i].stepSize);
        EXPECT_EQ(read.GetElements()[i].nextFoot, iteration.GetElements()[i].nextFoot);
    }
    // The version is refused although the body is a valid version 1 record.
    EXPECT_EQ(ReadRecordBody(RecordBody(iteration), 2, read), PS_UNKNOWN_VERSION);

    // Without elements the record ends with the shown count, start value,
    // current x, element count and index: a shown count of 5 is impossible.
    mvnewtonraphsoniterationobject empty;
    std::string body = RecordBody(empty);
    // Counted from the end: 4 bytes for the shown count, 8 for the start value, 8 for the current
    // x and 4 each for the element count and index make 28. Five shown steps cannot come from no
    // elements.
    PutWord(body, body.size() - 28, 5);
    mvnewtonraphsoniterationobject corrupt{streamableInit};
    EXPECT_EQ(ReadRecordBody(body, 1, corrupt), MV_BAD_SOLVER_RECORD);
    // A count of elements that are not there.
    body = RecordBody(empty);
    // The element count lies before the four-byte index, 8 bytes from the end. The body was
    // rebuilt, so the shown count is 0 again and the missing elements are the fault.
    PutWord(body, body.size() - 8, 1000000);
    EXPECT_LT(ReadRecordBody(body, 1, corrupt), 0);
}

} // namespace
