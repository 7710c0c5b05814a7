// The quadratic through two points with a gradient, or through three: the
// curve each set of points gives (or the line, or nothing), how it follows
// its points, constants and animation, how it draws, and its records.
#include <gtest/gtest.h>

#include <string>

#include "expressions/mvconstant.h"
#include "objects2d/constructions/mvquadraticobject.h"
#include "tests/objects2d/constructions/mvconstructiontesting.h"

namespace {

// Checks which curve a quadratic settles on, mostly by comparing its short details text, the
// equation, with one worked out by hand. WithGradient and Through build the two forms on the
// shared page, and GetState tells whether a set of points ended as a quadratic, a line, a vertical
// line or nothing. Moved points, a changed constant or an animation step alter the equation, while
// drawing and hit-testing also need the samples that Prepare makes.
constexpr int QuadraticShort = 2;

class Quadratics : public mvconstructiontest {
protected:
    // The curve is constructed before it has this gradient, so Recalculate must follow SetText for
    // the equation to match. The gradient holds at p; q is just passed through.
    mvquadraticobject& WithGradient(mvcursor& p, mvcursor& q, const char16_t* gradient) {
        auto& quadratic = Construct<mvquadraticobject>({&p, &q}, mvquadraticobject::MODE_GRADIENT);
        quadratic.GetGradient().SetText(mvstring(gradient));
        quadratic.Recalculate();
        return quadratic;
    }
    mvquadraticobject& Through(mvcursor& p, mvcursor& q, mvcursor& r) {
        return Construct<mvquadraticobject>({&p, &q, &r}, mvquadraticobject::MODE_THREE_POINTS);
    }
};

// With P and Q apart in x, the squared coefficient is (yQ - yP - g(xQ - xP)) / (xQ - xP)². For
// (-1, 0), (1, 0) and g = -2 that is 4 / 4 = 1; for (0, 0), (1, 1) and g = 1 it is 0, which leaves
// a line. Points at one place give the line with that gradient, and points one above the other
// need an infinite one.
TEST_F(Quadratics, TwoPointsAndAGradient) {
    struct {
        double px, py, qx, qy;
        const char16_t* gradient;
        const char16_t* details;
        int32_t state;
    } const cases[] = {
        {0, 0, 1, 1, u"0", u"y=x\u00B2\t", mvquadraticobject::STATE_QUADRATIC},
        {0, 0, 1, 1, u"1", u"y=x\t", mvquadraticobject::STATE_LINE},
        {1, 2, 1, 2, u"3", u"y=3x-1\t", mvquadraticobject::STATE_LINE},
        {-1, 0, 1, 0, u"-2", u"y=x\u00B2-1\t", mvquadraticobject::STATE_QUADRATIC},
        {2, 0, 2, 3, u"1", u"No quadratic possible  ", mvquadraticobject::STATE_NONE},
        {2, 0, 2, 3, u"\u221E", u"x=2\t", mvquadraticobject::STATE_VERTICAL},
        {0, 0, 1, 1, u"\u221E", u"No quadratic possible  ", mvquadraticobject::STATE_NONE},
    };
    for (const auto& c : cases) {
        auto& quadratic = WithGradient(AddPoint(c.px, c.py), AddPoint(c.qx, c.qy), c.gradient);
        EXPECT_EQ(quadratic.GetState(), c.state) << c.px << c.qy << c.state;
        EXPECT_EQ(quadratic.GetDetailsText(QuadraticShort), mvstring(c.details));
    }
    auto& parabola = WithGradient(AddPoint(0, 0), AddPoint(1, 1), u"0");
    EXPECT_EQ(parabola.GetDetailsText(0), mvstring(u"Quadratic: y=x\u00B2\t"));
    EXPECT_EQ(parabola.GetDetailsText(QuadraticShort | 8), mvstring(u"\u0635=\u0633\uFC22\u200F\t"));
    double y = 0;
    EXPECT_EQ(parabola.EvaluateY(&y, 3), 0);
    EXPECT_DOUBLE_EQ(y, 9);
}

// The vertical line is a curve of y; with no curve nothing evaluates.
TEST_F(Quadratics, AVerticalLineIsACurveOfY) {
    mvcursor& p = AddPoint(2, 0);
    auto& quadratic = WithGradient(p, AddPoint(2, 3), u"\u221E");
    EXPECT_EQ(quadratic.GetCurveKind(), mvaxisobject::CURVE_X_OF_Y);
    double x = 0;
    // On a curve of y the argument is a y and the result an x, so -4 gives x = 2.
    EXPECT_EQ(quadratic.EvaluateY(&x, -4), 0);
    EXPECT_DOUBLE_EQ(x, 2);
    quadratic.GetGradient().SetText(mvstring(u"1"));
    quadratic.Recalculate();
    EXPECT_EQ(quadratic.GetCurveKind(), mvaxisobject::CURVE_Y_OF_X);
    // A finite gradient fits no curve between points one above the other. The call returns -99 and
    // also overwrites the 2 left in x with 0.
    EXPECT_EQ(quadratic.EvaluateY(&x, 1), -99);
    EXPECT_EQ(x, 0);
    // The dialogs show the infinity sign again.
    quadratic.GetGradient().SetText(mvstring(u"\u221E"));
    EXPECT_EQ(quadratic.GetGradient().ShownText(), mvstring(u"\u221E"));
}

// Moves one curve's points through the degenerate arrangements, then builds further sets afresh.
// With R on P the gradient at P is 0: from (-1, 1) through (0, 0) the curve is -(x + 1)² + 1 = -x²
// - 2x, and through (0, 3) it is 2(x + 1)² + 1 = 2x² + 4x + 3.
TEST_F(Quadratics, ThreePoints) {
    mvcursor& p = AddPoint(-1, 1);
    mvcursor& q = AddPoint(0, 0);
    mvcursor& r = AddPoint(1, 1);
    auto& quadratic = Through(p, q, r);
    EXPECT_EQ(quadratic.GetDetailsText(QuadraticShort), mvstring(u"y=x\u00B2\t"));
    // R on P: the vertex at P through Q.
    Move(r, -1, 1);
    EXPECT_EQ(quadratic.GetDetailsText(QuadraticShort), mvstring(u"y=-x\u00B2-2x\t"));
    EXPECT_EQ(quadratic.GetGradient().GetValue(), 0);
    // All three at one place: no curve.
    Move(q, -1, 1);
    EXPECT_EQ(quadratic.GetState(), mvquadraticobject::STATE_NONE);
    Move(q, 0, 3);
    EXPECT_EQ(quadratic.GetDetailsText(QuadraticShort), mvstring(u"y=2x\u00B2+4x+3\t"))
        << "P = R: vertex P through Q";

    // Three different points at one x give the vertical line, but with Q on R there is no curve.
    // Two points at one x and different heights also rule it out once the third lies elsewhere,
    // and points in line give a line.
    struct {
        double xs[3], ys[3];
        const char16_t* details;
    } const cases[] = {
        {{2, 2, 2}, {0, 1, 3}, u"x=2\t"},
        {{2, 2, 2}, {0, 1, 1}, u"No quadratic possible  "},
        {{2, 2, 3}, {0, 1, 3}, u"No quadratic possible  "},
        {{1, 2, 1}, {0, 1, 3}, u"No quadratic possible  "},
        {{0, 1, 2}, {1, 2, 3}, u"y=x+1\t"},
    };
    for (const auto& c : cases) {
        auto& through =
            Through(AddPoint(c.xs[0], c.ys[0]), AddPoint(c.xs[1], c.ys[1]), AddPoint(c.xs[2], c.ys[2]));
        EXPECT_EQ(through.GetDetailsText(QuadraticShort), mvstring(c.details));
    }
}

// Coefficients negligible at the present zoom show as 0.
TEST_F(Quadratics, NegligibleCoefficientsShowAsZero) {
    auto& quadratic = Through(AddPoint(-1, 1), AddPoint(0, 1e-12), AddPoint(1, 1));
    EXPECT_NE(quadratic.GetC(), 0);
    EXPECT_EQ(quadratic.GetDetailsText(QuadraticShort), mvstring(u"y=x\u00B2\t"));
}

TEST_F(Quadratics, AGradientFollowsItsConstantAndTheAnimation) {
    mvcursor& p = AddPoint(0, 0);
    auto& quadratic = WithGradient(p, AddPoint(1, 1), u"k");
    mvconstantlist constants;
    quadratic.GetConstants(constants);
    ASSERT_EQ(constants.GetInstance()->GetCount(), 1);
    auto* k = dynamic_cast<mvconstant*>(constants.GetInstance()->GetAt(0));
    ASSERT_NE(k, nullptr);
    k->value = 0;
    // The constant was changed directly, so the curve has to be told by name. A name its gradient
    // does not use, like m, must leave the equation as it is.
    quadratic.OnConstantChanged(dc_.get(), mvstring(u"k"), 0);
    EXPECT_EQ(quadratic.GetDetailsText(QuadraticShort), mvstring(u"y=x\u00B2\t"));
    quadratic.OnConstantChanged(dc_.get(), mvstring(u"m"), 0);
    EXPECT_EQ(quadratic.GetDetailsText(QuadraticShort), mvstring(u"y=x\u00B2\t"));

    EXPECT_NE(quadratic.GetFlags() & mvaxisobject::FLAG_ANIMATABLE, 0u);
    // The animated value is the gradient: 1 gives the line through (0, 0) and (1, 1), and a step
    // down from there takes off 0.1.
    quadratic.AdjustStep(nullptr, mvaxisobject::ANIMATE_SET_VALUE, 1, 0);
    EXPECT_EQ(quadratic.GetDetailsText(QuadraticShort), mvstring(u"y=x\t"));
    quadratic.AdjustStep(nullptr, mvaxisobject::ANIMATE_STEP_DOWN, 0, 0);
    EXPECT_DOUBLE_EQ(quadratic.GetValue(0), 0.9);
    quadratic.AdjustStep(nullptr, mvaxisobject::ANIMATE_SET_VALUE, 1e-15, 0);
    EXPECT_EQ(quadratic.GetValue(0), 0) << "a negligible gradient is 0";
    mvstring caption;
    EXPECT_EQ(Through(AddPoint(0, 0), AddPoint(1, 1), AddPoint(2, 4)).Edit(nullptr, caption), 1);
}

// Drawn from its samples, which Prepare makes and Invalidate drops; a point
// placed on it takes its y.
TEST_F(Quadratics, DrawsHitsAndHoldsPoints) {
    // Gradient 0 at (0, -3) and passing through (2, 1) gives y = x² - 3, so (1, -2) and (-1, -2)
    // lie on it.
    auto& quadratic = WithGradient(AddPoint(0, -3), AddPoint(2, 1), u"0");
    mvaxisobjectdrawoptions options = quadratic.GetDrawOptions();
    options.drawingMode = 0;
    options.lineColour = Black;
    quadratic.SetDrawOptions(options, mvaxisobjectdrawoptions::CHANGE_ALL);
    quadratic.Draw(dc_.get(), 0, 0);
    EXPECT_EQ(DarkestNear(DeviceAt(1, -2), 2), White) << "nothing before Prepare";
    quadratic.Prepare(0);
    EXPECT_TRUE(quadratic.GetCurve().IsBuilt());
    quadratic.Draw(dc_.get(), 0, 0);
    EXPECT_NE(DarkestNear(DeviceAt(1, -2)), White);
    TPoint on(grid.WorldToPixelX(-1), grid.WorldToPixelY(-2));
    EXPECT_EQ(quadratic.HitTest(&on), 1);
    quadratic.Invalidate(0);
    EXPECT_FALSE(quadratic.GetCurve().IsBuilt());
    EXPECT_EQ(quadratic.HitTest(&on), 0);
    // Placing a point works without the samples just dropped, since y follows from the equation:
    // 1.5² - 3 = -0.75.
    double x = 1.5, y = 0;
    EXPECT_EQ(quadratic.ConstrainPoint(&snap, &x, &y, 0), 0);
    EXPECT_DOUBLE_EQ(y, -0.75);
}

TEST_F(Quadratics, RecordsRoundTrip) {
    mvcursor& p = AddPoint(0, 0);
    auto& quadratic = WithGradient(p, AddPoint(1, 1), u"2k");
    const std::string image = Written(quadratic);
    auto* read = dynamic_cast<mvquadraticobject*>(ReadBack(image));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(Written(*read), image);
    EXPECT_EQ(read->GetGradient().GetParameter().GetText(), mvstring(u"2k"));
    EXPECT_EQ(read->GetParent(0)->GetTypeId(), p.GetTypeId());
    // The "Adjust Gradient" window is stored with the curve.
    mvstring caption;
    // The first image was written before this call, so the curve is written again to take in the
    // window.
    ASSERT_EQ(quadratic.EditAnimation(nullptr, caption), 1);
    auto* withWindow = dynamic_cast<mvquadraticobject*>(ReadBack(Written(quadratic)));
    ASSERT_NE(withWindow, nullptr);
    EXPECT_NE(withWindow->GetGradient().GetWindow(), nullptr);
}

} // namespace
