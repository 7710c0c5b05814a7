// Lines built from points: through one point (horizontal, vertical, typed
// gradient), through two points (distance, gradient with its triangle,
// straight line), and parallel or perpendicular through a point; what they
// compute, show, draw and hit, how points keep to them, and their records.
#include <gtest/gtest.h>

#include <cfloat>

#include "expressions/mvconstant.h"
#include "objects2d/calculus/mvdependenttextbox.h"

#include "objects2d/constructions/mvlinefromonepointobject.h"
#include "objects2d/constructions/mvlinefrompointandlineobject.h"
#include "objects2d/constructions/mvlinefromtwopointsobject.h"
#include "tests/objects2d/constructions/mvconstructiontesting.h"

namespace {

// Builds lines on movable points and compares the equations, pixels, hits and records they give
// with values worked out by hand. A test places points, hands them as parents to Construct with a
// kind number, then moves a parent and reads the line again. Move carries the change to the
// dependent lines by itself, while a newly typed gradient is followed by Recalculate before the
// line is read. GetDetailsText is the main probe: with 0 the text starts with the line's name,
// with 2 the name is left out. Pixel checks first fill the page white, so whatever is darker was
// drawn by the line.
class Lines : public mvconstructiontest {
protected:
    // The order of a and b matters to callers that read the ends back. Kind 0 is the distance
    // segment, 1 the gradient segment with its triangle, 2 the whole straight line.
    mvlinefromtwopointsobject& Through(mvcursor& a, mvcursor& b, int32_t kind) {
        return Construct<mvlinefromtwopointsobject>({&a, &b}, kind);
    }
};

// Kinds 0, 1 and 2 give the horizontal, the vertical and the sloped line.
TEST_F(Lines, ALineThroughOnePointFollowsItsKind) {
    mvcursor& point = AddPoint(2, 3);
    auto& horizontal = Construct<mvlinefromonepointobject>({&point}, 0);
    auto& vertical = Construct<mvlinefromonepointobject>({&point}, 1);
    auto& sloped = Construct<mvlinefromonepointobject>({&point}, 2);
    EXPECT_EQ(horizontal.GetDetailsText(0), mvstring(u"Horizontal Line: y=3\t"));
    EXPECT_EQ(vertical.GetDetailsText(2), mvstring(u"x=2\t"));
    EXPECT_EQ(vertical.GetCurveKind(), mvaxisobject::CURVE_X_OF_Y);
    // A new sloped line starts with gradient 1, so through (2, 3) its intercept is 3 - 1 * 2 = 1.
    EXPECT_EQ(sloped.GetDetailsText(0), mvstring(u"Gradient Line: y=x+1\t"));
    // Flag 8 swaps the letters for Arabic ones, U+0635 for y and U+0633 for x, and the coefficient
    // 1 is then written out.
    EXPECT_EQ(sloped.GetDetailsText(2 | 8), mvstring(u"\u0635=1\u0633+1\t"));
    // All three lines share this point. At (1, 1) the sloped line has intercept 0, and the text
    // drops the zero term.
    Move(point, 1, 1);
    EXPECT_EQ(sloped.GetDetailsText(2), mvstring(u"y=x\t"));
    EXPECT_EQ(horizontal.GetDetailsText(2), mvstring(u"y=1\t"));
    double x = 0;
    // A vertical line has no single x to solve for, so the call reports -1 and sets the output to
    // DBL_MAX. The sloped line, now y = x, answers 3 for y = 3.
    EXPECT_EQ(vertical.EvaluateXAt(&x, 3), -1);
    EXPECT_EQ(x, DBL_MAX);
    EXPECT_EQ(sloped.EvaluateXAt(&x, 3), 0);
    EXPECT_DOUBLE_EQ(x, 3);
    mvaxisobject* none = new mvlinefromonepointobject();
    // Variant 7 is none of the three kinds, and the name must come back empty. This line has no
    // parents and is deleted by the test itself.
    none->SetConstructionVariant(7);
    EXPECT_EQ(none->GetName(), mvstring());
    delete none;
}

// An infinite gradient turns the line vertical through its point; a later
// finite one turns it back.
TEST_F(Lines, ATypedGradientMayBeInfinite) {
    mvcursor& point = AddPoint(2, 3);
    auto& line = Construct<mvlinefromonepointobject>({&point}, 2);
    line.SetGradientText(mvstring(u"1/0"));
    line.Recalculate();
    EXPECT_TRUE(line.IsVertical());
    EXPECT_EQ(line.GetDetailsText(2), mvstring(u"x=2\t"));
    // While the line is vertical its gradient reads as 0, not as infinity, so IsVertical is what
    // tells the two cases apart.
    EXPECT_EQ(line.GetGradient().GetValue(), 0);
    line.SetGradientText(mvstring(u"-2"));
    line.Recalculate();
    EXPECT_FALSE(line.IsVertical());
    // The finite gradient brings the ordinary form back: 3 = -2 * 2 + 7 at the point (2, 3).
    EXPECT_EQ(line.GetDetailsText(2), mvstring(u"y=-2x+7\t"));
    EXPECT_NE(line.GetFlags() & mvaxisobject::FLAG_ANIMATABLE, 0u);
}

// The value written through the constant taken from GetConstants must reach the line once
// OnConstantChanged names it: a = 3 through (0, 1) gives y = 3x + 1.
TEST_F(Lines, AGradientFollowsItsConstant) {
    mvcursor& point = AddPoint(0, 1);
    auto& line = Construct<mvlinefromonepointobject>({&point}, 2);
    line.SetGradientText(mvstring(u"a"));
    mvconstantlist constants;
    line.GetConstants(constants);
    ASSERT_EQ(constants.GetInstance()->GetCount(), 1);
    auto* a = dynamic_cast<mvconstant*>(constants.GetInstance()->GetAt(0));
    ASSERT_NE(a, nullptr);
    a->value = 3;
    line.OnConstantChanged(dc_.get(), mvstring(u"a"), 0);
    EXPECT_EQ(line.GetDetailsText(2), mvstring(u"y=3x+1\t"));
}

// The adjust window's steps, values and texts all reach the gradient.
TEST_F(Lines, TheAdjustWindowStepsTheGradient) {
    mvcursor& point = AddPoint(0, 0);
    auto& line = Construct<mvlinefromonepointobject>({&point}, 2);
    // One step up adds the step of 0.1 to the starting gradient 1. Setting a value replaces the
    // gradient outright and leaves the step, read with GetAltValue, at 0.1.
    line.AdjustStep(nullptr, mvaxisobject::ANIMATE_STEP_UP, 0, 0);
    EXPECT_DOUBLE_EQ(line.GetValue(0), 1.1);
    line.AdjustStep(nullptr, mvaxisobject::ANIMATE_SET_VALUE, -0.5, 0);
    EXPECT_EQ(line.GetDetailsText(2), mvstring(u"y=-0.5x\t"));
    EXPECT_DOUBLE_EQ(line.GetAltValue(0), 0.1);
}

// From (0, 0) to (2, 1) the rise is 1 and the run 2, so the gradient is 0.5. The triangle has its
// corner at (2, 0).
TEST_F(Lines, AGradientSegmentShowsItsRiseAndRun) {
    mvcursor& origin = AddPoint(0, 0);
    mvcursor& end = AddPoint(2, 1);
    auto& gradient = Through(origin, end, 1);
    EXPECT_EQ(gradient.GetDetailsText(0), mvstring(u"Gradient: 0.5\t\u2206y=1, \u2206x=2\t"));
    Fill(White);
    gradient.Draw(dc_.get(), 0, 0);
    EXPECT_NE(DarkestNear(DeviceAt(1, 0)), White);      // the run
    EXPECT_NE(DarkestNear(DeviceAt(2, 0.5)), White);    // the rise
    EXPECT_NE(DarkestNear(DeviceAt(1, 0.5)), White);    // the segment
    EXPECT_EQ(DarkestNear(DeviceAt(3, 1.5), 2), White); // nothing beyond it
    // This place is on the rise but off the segment, which is at y = 1 where x = 2, so a hit shows
    // that the triangle's sides count too.
    TPoint onRise(grid.WorldToPixelX(2), grid.WorldToPixelY(0.5));
    EXPECT_EQ(gradient.HitTest(&onRise), 1);
    // With both points on x = 0 the run is 0, and the text shows the infinity sign in place of 3 /
    // 0.
    Move(end, 0, 3);
    EXPECT_EQ(gradient.GetDetailsText(2), mvstring(u"\u221E\t\u2206y=3, \u2206x=0\t"));
}

TEST_F(Lines, PointsAtOnePlaceMakeNoLine) {
    mvcursor& a = AddPoint(1, 1);
    mvcursor& b = AddPoint(3, 2);
    auto& line = Through(a, b, 2);
    EXPECT_EQ(line.GetDetailsText(2), mvstring(u"y=0.5x+0.5\t"));
    // Both points are now at (1, 1), where no gradient can be worked out. The line is marked
    // coincident and keeps its last gradient, 0.5.
    Move(b, 1, 1);
    EXPECT_TRUE(line.IsCoincident());
    EXPECT_EQ(line.GetDetailsText(2), mvstring(u"Invalid\t"));
    EXPECT_DOUBLE_EQ(line.GetLine().gradient, 0.5);
    Fill(White);
    line.Draw(dc_.get(), 0, 0);
    // (3, 2) lies on the kept line y = 0.5x + 0.5, so white here shows that the kept values are
    // not drawn.
    EXPECT_EQ(DarkestNear(DeviceAt(3, 2), 2), White);
    // Points apart again end the coincident state. They share x = 1, so the line becomes a curve
    // of y and EvaluateXAt fails as for other vertical lines.
    Move(b, 1, 4);
    EXPECT_EQ(line.GetCurveKind(), mvaxisobject::CURVE_X_OF_Y);
    EXPECT_EQ(line.GetDetailsText(2), mvstring(u"x=1\t"));
    double x = 0;
    EXPECT_EQ(line.EvaluateXAt(&x, 2), -1);
}

// A point on a segment keeps within its ends; on a whole line it does not.
TEST_F(Lines, PointsKeepToSegments) {
    mvcursor& a = AddPoint(-1, 0);
    mvcursor& b = AddPoint(2, 3);
    auto& distance = Through(a, b, 0);
    // The ends differ by 3 in x and in y, and the square root of 18 is shown as 4.243.
    EXPECT_EQ(distance.GetDetailsText(0), mvstring(u"Distance: 4.243\t"));
    double x = 4;
    double y = 0;
    // x = 4 is past the end at x = 2, so the point is put on that end, (2, 3).
    distance.ConstrainPoint(&snap, &x, &y, 0);
    EXPECT_DOUBLE_EQ(x, 2);
    EXPECT_DOUBLE_EQ(y, 3);
    auto& whole = Through(a, b, 2);
    x = 4;
    // The whole line y = x + 1 has no ends to keep to: x stays 4 and y becomes 5.
    whole.ConstrainPoint(&snap, &x, &y, 0);
    EXPECT_DOUBLE_EQ(y, 5);
    mvcursor& c = AddPoint(0, -2);
    mvcursor& d = AddPoint(0, 1);
    auto& upright = Through(c, d, 0);
    y = 3;
    // On an upright segment it is y that is limited, here from 3 to the upper end 1, while x is
    // pulled from 4 to the line at 0.
    upright.ConstrainPoint(&snap, &x, &y, 0);
    EXPECT_DOUBLE_EQ(y, 1);
    EXPECT_DOUBLE_EQ(x, 0);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // The result tells whether there are ends to report: 0 for the whole line, 1 for the segment,
    // whose second end is d.
    EXPECT_EQ(whole.GetSegment(&x1, &y1, &x2, &y2), 0);
    EXPECT_EQ(upright.GetSegment(&x1, &y1, &x2, &y2), 1);
    EXPECT_EQ(y2, 1);
}

TEST_F(Lines, ParallelsAndPerpendiculars) {
    mvcursor& p = AddPoint(0, 1);
    mvcursor& q = AddPoint(1, 3);
    auto& given = Through(p, q, 2); // y = 2x + 1
    mvcursor& through = AddPoint(1, 1);
    // The given line is the first parent and the point the second. Kind 1 turns the gradient 2
    // into -1 / 2, and through (1, 1) the intercept is 1.5; kind 0 keeps the gradient.
    auto& perpendicular = Construct<mvlinefrompointandlineobject>({&given, &through}, 1);
    EXPECT_EQ(perpendicular.GetDetailsText(0), mvstring(u"Perpendicular Line: y=-0.5x+1.5\t"));
    auto& parallel = Construct<mvlinefrompointandlineobject>({&given, &through}, 0);
    EXPECT_EQ(parallel.GetDetailsText(2), mvstring(u"y=2x-1\t"));

    mvcursor& r = AddPoint(3, 4);
    mvcursor& flat = AddPoint(0, 0);
    auto& horizontal = Construct<mvlinefromonepointobject>({&flat}, 0);
    // A horizontal line has gradient 0, which has no reciprocal, so the perpendicular must switch
    // to x = 3. The next line goes the other way, from an upright parent back to y = 4.
    auto& upright = Construct<mvlinefrompointandlineobject>({&horizontal, &r}, 1);
    EXPECT_EQ(upright.GetCurveKind(), mvaxisobject::CURVE_X_OF_Y);
    EXPECT_EQ(upright.GetDetailsText(2), mvstring(u"x=3\t"));
    auto& across = Construct<mvlinefrompointandlineobject>({&upright, &r}, 1);
    EXPECT_EQ(across.GetDetailsText(2), mvstring(u"y=4\t"));
    mvcursor& s = AddPoint(5, 0);
    auto& alongside = Construct<mvlinefrompointandlineobject>({&upright, &s}, 0);
    EXPECT_EQ(alongside.GetDetailsText(2), mvstring(u"x=5\t"));
    // It follows its point and its line.
    Move(through, 3, 3);
    EXPECT_EQ(perpendicular.GetDetailsText(2), mvstring(u"y=-0.5x+4.5\t"));
    // The given line turns flat, so the perpendicular through (3, 3) changes form while it follows
    // its parent.
    Move(q, 1, 1); // y = 1
    EXPECT_EQ(perpendicular.GetDetailsText(2), mvstring(u"x=3\t"));
}

// A gradient that big counts as undefined: its intercept is put out of
// reach (a steep negative one too).
TEST_F(Lines, AnAlmostFlatLineHasAnUndefinedPerpendicular) {
    // The line's gradient is 1 / 1e101, so its perpendicular has -1e101. The intercept worked out
    // from (1, 1) would be about 1e101, but exactly 1e100 is expected.
    mvcursor& p = AddPoint(0, 0);
    mvcursor& q = AddPoint(1e101, 1);
    auto& flat = Through(p, q, 2);
    mvcursor& through = AddPoint(1, 1);
    auto& perpendicular = Construct<mvlinefrompointandlineobject>({&flat, &through}, 1);
    EXPECT_DOUBLE_EQ(perpendicular.GetLine().gradient, -1e101);
    EXPECT_EQ(perpendicular.GetLine().intercept, 1e100);
}

TEST_F(Lines, StraightLinesDrawAcrossThePageAndAreHitNearby) {
    mvcursor& p = AddPoint(0, 0);
    auto& line = Construct<mvlinefromonepointobject>({&p}, 2);
    line.SetDrawOptions(mvaxisobjectdrawoptions(TColor(255, 0, 0), TColor(0, 0, 0), 0.5, 0, 0, 0),
                        mvaxisobjectdrawoptions::CHANGE_ALL);
    // The drawn line must cover the same places in both drawing modes: near two opposite corners
    // on y = x, and not at (2, -2).
    for (int32_t mode : {0, 2}) {
        mvaxisobjectdrawoptions options = line.GetDrawOptions();
        options.drawingMode = mode;
        line.SetDrawOptions(options, mvaxisobjectdrawoptions::CHANGE_ALL);
        Fill(White);
        line.Draw(dc_.get(), 0, 0);
        EXPECT_NE(DarkestNear(DeviceAt(4.5, 4.5)), White) << mode;
        EXPECT_NE(DarkestNear(DeviceAt(-4.5, -4.5)), White) << mode;
        EXPECT_EQ(DarkestNear(DeviceAt(2, -2), 2), White) << mode;
    }
    const POINT near = DeviceAt(1, 1);
    // Four pixels off vertically still counts as a hit, while half a unit off does not.
    TPoint hit(grid.WorldToPixelX(1), grid.WorldToPixelY(1) + 4 * grid.GetYPixel());
    EXPECT_EQ(line.HitTest(&hit), 1);
    TPoint miss(grid.WorldToPixelX(1), grid.WorldToPixelY(1.5));
    EXPECT_EQ(line.HitTest(&miss), 0);
    EXPECT_GT(line.DistanceFrom(&miss), 0);
    EXPECT_LT(line.DistanceFrom(&hit), 5 * grid.GetYPixel());
    (void)near;
}

TEST_F(Lines, RecordsReadBack) {
    mvcursor& a = AddPoint(1, 2);
    mvcursor& b = AddPoint(3, 5);
    auto& sloped = Construct<mvlinefromonepointobject>({&a}, 2);
    sloped.SetGradientText(mvstring(u"3"));
    sloped.Recalculate();
    auto& gradient = Through(a, b, 1);
    auto& perpendicular = Construct<mvlinefrompointandlineobject>({&gradient, &b}, 1);
    // Equal texts show that name and equation survive the record, also for the perpendicular,
    // whose parent is itself a built line.
    for (mvaxisobject* object : std::initializer_list<mvaxisobject*>{&sloped, &gradient, &perpendicular}) {
        const std::string image = Written(*object);
        int result = 0;
        mvaxisobject* copy = ReadBack(image, &result);
        ASSERT_NE(copy, nullptr) << result;
        EXPECT_EQ(result, PS_OK);
        EXPECT_EQ(copy->GetDetailsText(0), object->GetDetailsText(0));
    }
    auto* copy = dynamic_cast<mvlinefromonepointobject*>(ReadBack(Written(sloped)));
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->GetLabel(), nullptr);
    // The label read back must point to the copy it came with. It is held apart from the children,
    // whose list stays empty.
    EXPECT_EQ(copy->GetLabel()->GetSource(), copy);
    EXPECT_EQ(copy->GetChildren().GetInstance()->GetCount(), 0);
}

} // namespace
