// The cubic through three points with a gradient, or through four: the
// curve each set of points and coincidences gives, the line and "No cubic
// possible" cases, a gradient that follows its constant, drawing nothing
// without a cubic, and the records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expressions/mvconstant.h"
#include "objects2d/calculus/mvcubicobject.h"
#include "tests/objects2d/constructions/mvconstructiontesting.h"

namespace {

// Builds cubics from points on a test grid and reads the outcome mainly from the details text,
// where a wrong coefficient shows at once. The fixture's builder links the points and the curve,
// sets the axis and the gradient text and only then recalculates, so a test receives a finished
// curve. The tables cover ordinary and coinciding points; the later tests change a constant, draw
// in several modes and write the curve out and back.
constexpr int CubicShort = 2;

class Cubics : public mvconstructiontest {
protected:
    // A null gradient selects the four-point kind, so the number of places has to match: three
    // with a gradient, four without. The index in the list becomes the parent index, which matters
    // because the first point is the one that carries the gradient.
    mvcubicobject& Through(const std::vector<std::pair<double, double>>& places, const char16_t* gradient) {
        auto* cubic = new mvcubicobject();
        cubic->SetConstructionVariant(gradient != nullptr ? mvcubicobject::KIND_GRADIENT
                                                          : mvcubicobject::KIND_FOUR_POINTS);
        int index = 0;
        for (const auto& [x, y] : places) {
            mvcursor& point = AddPoint(x, y);
            cubic->SetParent(&point, index++);
            // The link is made in both directions: SetParent gives the curve its point, AddChild
            // gives the point its curve.
            point.AddChild(cubic);
        }
        cubic->SetAxis(&grid);
        if (gradient != nullptr) {
            cubic->GetGradient().SetText(mvstring(gradient));
        }
        // Recalculating comes after the parents, axis and gradient are in place, because the
        // result depends on them.
        cubic->Recalculate();
        constructions.GetInstance()->Append(cubic);
        return *cubic;
    }
};

// The gradient belongs to the first point. In the third row y' = 1.5x²-3x+3 is 3 at x = 0, while
// the same points with gradient 2 lie on a line of that slope and the higher terms vanish. A first
// point that coincides with another gives no cubic, nor do two different points with the same x.
TEST_F(Cubics, ThreePointsAndAGradient) {
    struct {
        std::vector<std::pair<double, double>> points;
        const char16_t* gradient;
        const char16_t* details;
        int32_t state;
    } const cases[] = {
        {{{0, 0}, {1, 1}, {2, 8}}, u"0", u"y=x\u00B3\t", mvcubicobject::STATE_CUBIC},
        {{{0, 1}, {1, 3}, {2, 5}}, u"2", u"y=2x+1\t", mvcubicobject::STATE_LINE},
        {{{0, 1}, {1, 3}, {2, 5}}, u"3", u"y=0.5x\u00B3-1.5x\u00B2+3x+1\t", mvcubicobject::STATE_CUBIC},
        // The second and third coinciding: a stationary point there.
        {{{0, 0}, {1, 1}, {1, 1}}, u"0", u"y=-2x\u00B3+3x\u00B2\t", mvcubicobject::STATE_CUBIC},
        {{{0, 0}, {0, 0}, {2, 8}}, u"0", u"No cubic possible\t", mvcubicobject::STATE_NONE},
        {{{0, 0}, {1, 1}, {0, 0}}, u"0", u"No cubic possible\t", mvcubicobject::STATE_NONE},
        {{{0, 0}, {1, 1}, {1, 3}}, u"0", u"No cubic possible\t", mvcubicobject::STATE_NONE},
        {{{0, 0}, {1, 1}, {2, 8}}, u"\u221E", u"No cubic possible\t", mvcubicobject::STATE_NONE},
    };
    int row = 0;
    for (const auto& c : cases) {
        auto& cubic = Through(c.points, c.gradient);
        EXPECT_EQ(cubic.GetState(), c.state) << row;
        EXPECT_EQ(cubic.GetDetailsText(CubicShort), mvstring(c.details)) << row;
        ++row;
    }
    auto& cube = Through({{0, 0}, {1, 1}, {2, 8}}, u"0");
    EXPECT_EQ(cube.GetDetailsText(0), mvstring(u"Cubic: y=x\u00B3\t"));
    // Bit 8 on top of the short form gives the equation in Arabic letters, with a right-to-left
    // mark before the tab.
    EXPECT_EQ(cube.GetDetailsText(CubicShort | 8), mvstring(u"\u0635=\u0633\uFC23\u200F\t"));
    auto& line = Through({{0, 1}, {1, 3}, {2, 5}}, u"2");
    double y = 0;
    // The line state still evaluates: 2*3+1 = 7.
    EXPECT_EQ(line.EvaluateY(&y, 3), 0);
    EXPECT_DOUBLE_EQ(y, 7);
    // An infinite gradient is shown as ∞ again; nothing evaluates.
    auto& infinite = Through({{0, 0}, {1, 1}, {2, 8}}, u"\u221E");
    EXPECT_EQ(infinite.GetGradient().ShownText(), mvstring(u"\u221E"));
    EXPECT_EQ(infinite.EvaluateY(&y, 1), -99);
    // y still held 7 from the line, so this shows that a failed evaluation writes 0 and does not
    // leave the old value.
    EXPECT_EQ(y, 0);
}

// Coincidences count wherever they stand in the order, hence the rows with the equal points first
// and last. For 4x³-9x²+6x the derivative 12x²-18x+6 is 0 at the doubled x = 1, and x = 2 gives
// 32-36+12 = 8.
TEST_F(Cubics, FourPointsAndTheirCoincidences) {
    struct {
        std::vector<std::pair<double, double>> points;
        const char16_t* details;
    } const cases[] = {
        {{{-1, -1}, {0, 0}, {1, 1}, {2, 8}}, u"y=x\u00B3\t"},
        // A doubled point is stationary.
        {{{0, 0}, {1, 1}, {1, 1}, {2, 8}}, u"y=4x\u00B3-9x\u00B2+6x\t"},
        {{{1, 1}, {0, 0}, {2, 8}, {1, 1}}, u"y=4x\u00B3-9x\u00B2+6x\t"},
        // Two doubled points: two stationary points.
        {{{0, 0}, {0, 0}, {1, 1}, {1, 1}}, u"y=-2x\u00B3+3x\u00B2\t"},
        {{{0, 0}, {1, 1}, {1, 1}, {0, 0}}, u"y=-2x\u00B3+3x\u00B2\t"},
        // A tripled point: a stationary point of inflection.
        {{{0, 0}, {0, 0}, {0, 0}, {1, 1}}, u"y=x\u00B3\t"},
        {{{1, 1}, {0, 0}, {0, 0}, {0, 0}}, u"y=x\u00B3\t"},
        {{{0, 0}, {0, 0}, {0, 0}, {0, 0}}, u"No cubic possible\t"},
        {{{0, 0}, {0, 1}, {1, 1}, {2, 8}}, u"No cubic possible\t"},
    };
    int row = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(Through(c.points, nullptr).GetDetailsText(CubicShort), mvstring(c.details)) << row;
        ++row;
    }
    auto& doubled = Through({{0, 0}, {1, 1}, {1, 1}, {2, 8}}, nullptr);
    EXPECT_EQ(doubled.GetValue(0), 0) << "the gradient of a doubled point is 0";
    mvstring caption;
    EXPECT_EQ(doubled.Edit(nullptr, caption), 1) << "four points need no dialog";
}

TEST_F(Cubics, AGradientFollowsItsConstant) {
    auto& cubic = Through({{0, 0}, {1, 1}, {2, 8}}, u"k");
    mvconstantlist constants;
    cubic.GetConstants(constants);
    ASSERT_EQ(constants.GetInstance()->GetCount(), 1);
    auto* k = dynamic_cast<mvconstant*>(constants.GetInstance()->GetAt(0));
    ASSERT_NE(k, nullptr);
    k->value = 0;
    // The constant gets its value before the curve is told, since the curve reads it while
    // recomputing. With k = 0 the gradient at the origin is 0 and the cubic is x³.
    cubic.OnConstantChanged(dc_.get(), mvstring(u"k"), 0);
    EXPECT_EQ(cubic.GetDetailsText(CubicShort), mvstring(u"y=x\u00B3\t"));
    EXPECT_NE(cubic.GetFlags() & mvaxisobject::FLAG_ANIMATABLE, 0u);
    cubic.AdjustStep(nullptr, mvaxisobject::ANIMATE_STEP_UP, 0, 0);
    // One step up moves the gradient from 0 to 0.1.
    EXPECT_DOUBLE_EQ(cubic.GetValue(0), 0.1);
}

// Without a cubic nothing is drawn or hit, in any render mode.
TEST_F(Cubics, NoCubicDrawsAndHitsNothing) {
    auto& cubic = Through({{0, 0}, {0, 0}, {2, 8}}, u"0");
    for (int32_t mode : {0, 1, 2}) {
        mvaxisobjectdrawoptions options = cubic.GetDrawOptions();
        options.drawingMode = mode;
        options.lineColour = Black;
        cubic.SetDrawOptions(options, mvaxisobjectdrawoptions::CHANGE_ALL);
        cubic.Invalidate(0);
        cubic.Prepare(0);
        // The page is cleared after preparing and just before drawing, so a dark pixel found below
        // can only come from Draw.
        Fill(White);
        cubic.Draw(dc_.get(), 0, 0);
        for (double x = -4; x <= 4; x += 2) {
            EXPECT_EQ(DarkestNear(DeviceAt(x, 0), 3), White) << mode;
        }
        TPoint origin(grid.WorldToPixelX(0), grid.WorldToPixelY(0));
        // The origin is where two of the parent points lie, the likeliest place for a false hit.
        EXPECT_EQ(cubic.HitTest(&origin), 0);
    }
}

TEST_F(Cubics, RecordsRoundTrip) {
    auto& cubic = Through({{0, 0}, {1, 1}, {2, 8}}, u"k+1");
    const std::string image = Written(cubic);
    auto* read = dynamic_cast<mvcubicobject*>(ReadBack(image));
    ASSERT_NE(read, nullptr);
    // Comparing a second writing with the first covers the whole record, including the gradient
    // kept as the expression k+1.
    EXPECT_EQ(Written(*read), image);
    EXPECT_EQ(read->GetConstructionVariant(), mvcubicobject::KIND_GRADIENT);
}

} // namespace
