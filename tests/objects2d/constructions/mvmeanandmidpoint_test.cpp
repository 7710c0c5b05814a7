// The mean and the mid-point, as points and as drawn squares: what they
// compute from their parents, how they follow them, and that they cannot
// be moved.
#include <gtest/gtest.h>

#include "objects2d/constructions/mvcentroidcursor.h"
#include "objects2d/constructions/mvcentroidobject.h"
#include "objects2d/constructions/mvgroupobject.h"
#include "objects2d/constructions/mvmidpointcursor.h"
#include "objects2d/constructions/mvmidpointobject.h"
#include "platform/win/winmessages.h"
#include "tests/objects2d/constructions/mvconstructiontesting.h"

namespace {

using MeanAndMidPoint = mvconstructiontest;

// Checks points and drawn squares whose place is computed from parents against coordinates worked
// out by hand. Construct builds each object on the shared page grid, and its place then changes
// through a recalculation, either set off by a parent moved with MOVE_RECALCULATE_DEPENDANTS or
// asked for with Recalculate. Moving a constructed point itself is expected to change nothing, and
// one that lacks the points it needs stays hidden.
TEST_F(MeanAndMidPoint, TheMeanOfThreePointsFollowsThem) {
    mvcursor& a = AddPoint(0, 0);
    mvcursor& b = AddPoint(3, 0);
    mvcursor& c = AddPoint(0, 3);
    auto& mean = Construct<mvcentroidcursor>({&a, &b, &c});
    EXPECT_DOUBLE_EQ(mean.GetX(), 1);
    EXPECT_DOUBLE_EQ(mean.GetY(), 1);
    EXPECT_TRUE(mean.IsShown());
    EXPECT_EQ(mean.GetParentCount(), 3);
    EXPECT_EQ(mean.GetParent(2), &c);
    EXPECT_EQ(mean.GetParent(3), nullptr);
    EXPECT_EQ(mean.GetState(), mvcursor::STATE_CONSTRUCTED);
    // The flag makes this move recalculate the mean too: y becomes (0 + 0 + 4.5) / 3 = 1.5.
    c.MoveTo(dc_.get(), 0, 4.5, mvcursor::MOVE_RECALCULATE_DEPENDANTS);
    EXPECT_DOUBLE_EQ(mean.GetY(), 1.5);
    EXPECT_EQ(mean.GetDetailsText(0), mvstring(u"Mean (\uF112, \uF11B): (1, 1.5)\t"));
    EXPECT_EQ(mean.GetDetailsText(2), mvstring(u"(1, 1.5)\t"));
    // It is neither dragged nor moved.
    TPoint to(grid.WorldToPixelX(3), grid.WorldToPixelY(3));
    mean.HandleMouse(nullptr, dc_.get(), WM_MOUSEMOVE, MK_LBUTTON, &to);
    mean.MoveTo(dc_.get(), 3, 3, 0);
    EXPECT_DOUBLE_EQ(mean.GetX(), 1);
    // Without parents it has no place and stays hidden.
    mvcentroidcursor lonely;
    lonely.SetAxis(&grid);
    lonely.Recalculate();
    EXPECT_FALSE(lonely.IsShown());
}

// The mean of a shape's corners has the shape as its one parent and counts
// the corners the shape has at each recalculation.
TEST_F(MeanAndMidPoint, TheMeanOfAShapeCountsItsCorners) {
    auto* triangle = new mvgroupobject();
    const std::pair<double, double> corners[] = {{0, 0}, {3, 0}, {0, 3}};
    for (auto [x, y] : corners) {
        mvcursor& corner = AddPoint(x, y);
        corner.SetOwningShape(triangle);
        corner.AddChild(triangle);
        // Every corner goes in at index 0, yet none may replace an earlier one: the mean x of 1
        // expected below is (0 + 3 + 0) / 3.
        triangle->SetParent(&corner, 0);
    }
    triangle->SetAxis(&grid);
    constructions.GetInstance()->Append(triangle);
    auto& mean = Construct<mvcentroidobject>({triangle});
    EXPECT_EQ(mean.GetParentCount(), 1);
    EXPECT_EQ(mean.GetParent(5), triangle);
    EXPECT_DOUBLE_EQ(mean.GetX(), 1);
    mvcursor& fourth = AddPoint(4, 4);
    triangle->InsertVertex(&fourth, 2, true);
    // The mean takes in the new corner here. Both coordinates now sum to 7 over four corners, x as
    // 0 + 3 + 0 + 4.
    mean.Recalculate();
    EXPECT_DOUBLE_EQ(mean.GetX(), 7.0 / 4);
    EXPECT_DOUBLE_EQ(mean.GetY(), 7.0 / 4);
    double x = 0;
    double y = 0;
    EXPECT_EQ(mean.ConstrainPoint(nullptr, &x, &y, 1), 0);
    EXPECT_DOUBLE_EQ(x, 7.0 / 4);
}

// The square of the drawn form: 5 by 5 pixels at the place, only within the
// page's ranges; its details stay.
TEST_F(MeanAndMidPoint, TheDrawnFormsAreSquaresWithinTheRanges) {
    mvcursor& a = AddPoint(1, 1);
    mvcursor& b = AddPoint(3, 3);
    auto& mid = Construct<mvmidpointobject>({&a, &b});
    mvaxisobjectdrawoptions options;
    options.lineColour = TColor(0, 0, 0);
    options.fillColour1 = TColor(255, 0, 0);
    options.lineThickness = 0.1;
    mid.SetDrawOptions(options, mvaxisobjectdrawoptions::CHANGE_LINE_COLOUR |
                                    mvaxisobjectdrawoptions::CHANGE_FILL_COLOUR_1 |
                                    mvaxisobjectdrawoptions::CHANGE_LINE_THICKNESS);
    mid.Draw(dc_.get(), 0, 1);
    const POINT centre = DeviceAt(2, 2);
    EXPECT_EQ(Pixel(centre), RGB(255, 0, 0));
    EXPECT_EQ(Pixel(centre.x + 6, centre.y), White);
    EXPECT_NE(Pixel(centre.x - 2, centre.y), White);
    // The hit area is wider than the square, which ends 2 pixels from its centre: 4 pixels off
    // still hits, 7 misses.
    TPoint near(grid.WorldToPixelX(2) + 4 * grid.GetXPixel(), grid.WorldToPixelY(2));
    TPoint far(grid.WorldToPixelX(2) + 7 * grid.GetXPixel(), grid.WorldToPixelY(2));
    EXPECT_EQ(mid.HitTest(&near), 1);
    EXPECT_EQ(mid.HitTest(&far), 0);
    Fill(White);
    // The flags do not ask for dependants to be recalculated, so mid is updated by hand. Its x
    // becomes (1 + 9.5) / 2 = 5.25, just past the page's edge at 5.
    b.MoveTo(dc_.get(), 9.5, 3, 0);
    mid.Recalculate();
    EXPECT_DOUBLE_EQ(mid.GetX(), 5.25);
    mid.Draw(dc_.get(), 0, 1);
    EXPECT_EQ(Pixel(DeviceAt(4.99, 2)), White);
    EXPECT_EQ(mid.GetDetailsText(0), mvstring(u"Mid-Point: 5.25, 2\t"));
}

TEST_F(MeanAndMidPoint, MidPointsPlainAndOnACurve) {
    LayOut(grid, -10, 10, -10, 10);
    mvcursor& a = AddPoint(1, 2);
    mvcursor& b = AddPoint(3, 6);
    auto& plain = Construct<mvmidpointcursor>({&a, &b});
    EXPECT_DOUBLE_EQ(plain.GetX(), 2);
    EXPECT_DOUBLE_EQ(plain.GetY(), 4);
    EXPECT_EQ(plain.GetState(), mvcursor::STATE_CONSTRUCTED);
    mvtestcurve parabola(mvaxisobject::CURVE_Y_OF_X);
    // The curve replaces the y of 0 by x², so the two points land at (-1, 1) and (3, 9).
    mvcursor& left = AddPointOn(parabola, -1, 0);
    mvcursor& right = AddPointOn(parabola, 3, 0);
    auto& onCurve = Construct<mvmidpointcursor>({&left, &right}, mvmidpointcursor::VARIANT_ON_CURVE);
    // The mean x is 1 and the curve gives y = 1² = 1; the plain mid-point would have y = (1 + 9) /
    // 2 = 5.
    EXPECT_DOUBLE_EQ(onCurve.GetX(), 1);
    EXPECT_DOUBLE_EQ(onCurve.GetY(), 1);
    EXPECT_EQ(onCurve.GetState(), mvcursor::STATE_ON_OBJECT | mvcursor::STATE_MARKER | mvcursor::STATE_FIXED);
    // On different objects the variant gives the plain mid-point.
    mvtestcurve other(mvaxisobject::CURVE_Y_OF_X);
    // This curve has the same formula, so the point is again at (3, 9). What counts is that the
    // two points lie on different objects, hence y = 5 and not 1.
    mvcursor& elsewhere = AddPointOn(other, 3, 0);
    auto& across = Construct<mvmidpointcursor>({&left, &elsewhere}, mvmidpointcursor::VARIANT_ON_CURVE);
    EXPECT_DOUBLE_EQ(across.GetY(), 5);
    // It follows its points only.
    right.MoveTo(dc_.get(), 1, 0, mvcursor::MOVE_RECALCULATE_DEPENDANTS);
    // The moved point is at (1, 1), so the mean x is 0 and the curve gives 0; a plain mid-point
    // would have y = 1.
    EXPECT_DOUBLE_EQ(onCurve.GetX(), 0);
    EXPECT_DOUBLE_EQ(onCurve.GetY(), 0);
    onCurve.MoveTo(dc_.get(), 4, 4, 0);
    EXPECT_DOUBLE_EQ(onCurve.GetX(), 0);
    // A missing point leaves it hidden.
    mvmidpointcursor half;
    half.SetParent(&a, 0);
    // A curve is not accepted as a point to halve between, so GetParent(1) stays null and one
    // point alone gives no place.
    half.SetParent(&parabola, 1);
    half.SetAxis(&grid);
    half.Recalculate();
    EXPECT_FALSE(half.IsShown());
    EXPECT_EQ(half.GetParent(1), nullptr);
}

} // namespace
