// The ellipse by its foci: axes and turn from the foci, the points of the
// curve, the drawn arc against the whole-ellipse hit test, holding points,
// the sum from a third point, stepping and the record.
#include <gtest/gtest.h>

#include "core/mvangles.h"
#include "objects2d/constructions/mvparametricellipseobject.h"
#include "tests/objects2d/constructions/mvconstructiontesting.h"

namespace {

// The tests here work in radians and build the ellipse from two focus points, almost always (-3,
// 0) and (3, 0), 6 apart. For a sum S of the distances to the foci, A = S / 2 and B = √(A² - 3²),
// which gives the numbers expected below.
class EllipsesByFoci : public mvconstructiontest {
protected:
    // The base fixture's page is in degrees. Without the switch the parameters, arcs and turns
    // written with mvangles constants below would be read as degrees.
    void SetUp() override {
        mvconstructiontest::SetUp();
        grid.angleUnit = mvgrid::RADIANS;
    }
    // Construct recalculates with the sum a new ellipse starts with, so the wanted sum is set
    // afterwards. SetSumText must itself bring the axes up to date, because the tests read them
    // without another Recalculate.
    mvparametricellipseobject& ByFoci(mvcursor& f1, mvcursor& f2, double sum) {
        auto& ellipse = Construct<mvparametricellipseobject>({&f1, &f2});
        ellipse.SetSumText(mvstring(sum));
        return ellipse;
    }
    // HitTest takes the grid's logical coordinates, while the pixel checks use device pixels from
    // DeviceAt; the two must not be mixed.
    TPoint Logical(double x, double y) const { return TPoint(grid.WorldToPixelX(x), grid.WorldToPixelY(y)); }
};

// With S = 10, A = 5 and B = √(25 - 9) = 4. The centre is the origin and the turn 0, so the curve
// is x = 5 cos t, y = 4 sin t.
TEST_F(EllipsesByFoci, TheFociAndTheSumGiveTheAxesAndTheTurn) {
    mvcursor& left = AddPoint(-3, 0);
    mvcursor& right = AddPoint(3, 0);
    auto& ellipse = ByFoci(left, right, 10);
    EXPECT_EQ(ellipse.GetStateFlag(), 1);
    EXPECT_DOUBLE_EQ(ellipse.GetSemiMajorAxis(), 5);
    EXPECT_DOUBLE_EQ(ellipse.GetSemiMinorAxis(), 4);
    EXPECT_DOUBLE_EQ(ellipse.GetTurn(), 0);
    struct {
        double t, x, y;
    } const points[] = {{0, 5, 0}, {mvangles::Pi / 2, 0, 4}, {mvangles::Pi, -5, 0}};
    for (const auto& p : points) {
        double x = 0, y = 0;
        // Both evaluators report success as 0 and hand the coordinate back through the pointer.
        EXPECT_EQ(ellipse.EvaluateXAt(&x, p.t), 0);
        EXPECT_EQ(ellipse.EvaluateYAt(&y, p.t), 0);
        EXPECT_NEAR(x, p.x, 1e-8) << p.t;
        EXPECT_NEAR(y, p.y, 1e-8) << p.t;
    }
    // In degrees t is typed in degrees.
    grid.angleUnit = mvgrid::DEGREES;
    double y = 0;
    ellipse.EvaluateYAt(&y, 90);
    EXPECT_NEAR(y, 4, 1e-8);
    // Set back before the next ellipse is built, as its turn is compared in radians.
    grid.angleUnit = mvgrid::RADIANS;

    // Foci one above the other: atan2 gives -π/2, turned into 3π/2.
    mvcursor& top = AddPoint(0, 0);
    mvcursor& bottom = AddPoint(0, -2);
    EXPECT_NEAR(ByFoci(top, bottom, 4).GetTurn(), 3 * mvangles::Pi / 2, 1e-9);
}

TEST_F(EllipsesByFoci, ASumShorterThanTheFocalDistanceGivesNone) {
    mvcursor& left = AddPoint(-3, 0);
    mvcursor& right = AddPoint(3, 0);
    // A new ellipse's sum is 1.
    auto& ellipse = Construct<mvparametricellipseobject>({&left, &right});
    // 1 is less than the 6 between the foci, so no point can satisfy the sum. The object stays on
    // the page with state flag 0, paints nothing and cannot be hit.
    EXPECT_EQ(ellipse.GetSum(), 1);
    EXPECT_EQ(ellipse.GetStateFlag(), 0);
    Fill(White);
    ellipse.Draw(dc_.get(), 0, 0);
    EXPECT_EQ(DarkestNear(DeviceAt(0, 0), 4), White);
    TPoint centre = Logical(0, 0);
    EXPECT_EQ(ellipse.HitTest(&centre), 0);
    // A sum equal to the focal distance: the segment between the foci.
    ellipse.SetSumText(mvstring(u"6"));
    EXPECT_EQ(ellipse.GetStateFlag(), 1);
    EXPECT_EQ(ellipse.GetSemiMinorAxis(), 0);
    Fill(White);
    ellipse.Draw(dc_.get(), 0, 0);
    EXPECT_NE(DarkestNear(DeviceAt(1, 0)), White);
    EXPECT_EQ(DarkestNear(DeviceAt(1, 1), 3), White);
}

TEST_F(EllipsesByFoci, AnArcIsDrawnButTheWholeEllipseIsHit) {
    mvcursor& left = AddPoint(-3, 0);
    mvcursor& right = AddPoint(3, 0);
    auto& ellipse = ByFoci(left, right, 8); // A = 4, B = √7
    // A start of 0 and a sweep of π leave the upper half, from (4, 0) over (0, √7) to (-4, 0).
    ellipse.SetArc(0, mvangles::Pi);
    for (int32_t mode : {0, 1, 2}) {
        // Starting from the ellipse's own options keeps its other settings, since CHANGE_ALL
        // applies the whole record.
        mvaxisobjectdrawoptions options = ellipse.GetDrawOptions();
        options.drawingMode = mode;
        options.lineThickness = 0.5;
        ellipse.SetDrawOptions(options, mvaxisobjectdrawoptions::CHANGE_ALL);
        // Wiped for each mode, or pixels of the previous pass would count in this one.
        Fill(White);
        ellipse.Draw(dc_.get(), 0, 0);
        EXPECT_NE(DarkestNear(DeviceAt(0, std::sqrt(7.0))), White) << mode;
        EXPECT_EQ(DarkestNear(DeviceAt(0, -std::sqrt(7.0)), 3), White) << mode;
    }
    // The lowest point of the ellipse lies on the half that is not drawn, yet it is hit. The point
    // (0, 1) below is well inside the curve and is not, so the test is for the outline and not for
    // the area.
    TPoint below = Logical(0, -std::sqrt(7.0));
    EXPECT_EQ(ellipse.HitTest(&below), 1);
    TPoint inside = Logical(0, 1);
    EXPECT_EQ(ellipse.HitTest(&inside), 0);
}

TEST_F(EllipsesByFoci, OffThePageOnlyPiecesThatCrossTheBorderAreKept) {
    mvcursor& left = AddPoint(-3, 0);
    mvcursor& right = AddPoint(3, 0);
    // x = 6 cos t falls to 5 at t ≈ 0.59, where y ≈ 2.9 is on the page; the curve therefore starts
    // outside and enters through the right border.
    auto& ellipse = ByFoci(left, right, 12); // A = 6 reaches beyond x = ±5
    ellipse.Prepare(1);
    const auto& samples = ellipse.GetSamples();
    ASSERT_GE(samples.size(), 361u);
    // Code 1 marks a sample that needs no drawing because its neighbour is off the page as well.
    // The last sample before the border has another code, so the piece crossing the border is not
    // lost.
    EXPECT_EQ(samples.front().firstCode, 1); // (6, 0) off the page, so is the next
    const auto firstShown = std::find_if(samples.begin(), samples.end(),
                                         [](const auto& sample) { return sample.firstCode != 1; });
    ASSERT_NE(firstShown, samples.end());
    EXPECT_GT(firstShown->first, 5); // the last one off the page before it comes in
    EXPECT_LE((firstShown + 1)->first, 5);
    EXPECT_DOUBLE_EQ(samples.back().t, mvangles::FullTurn);
}

TEST_F(EllipsesByFoci, PointsAreHeldOnTheEllipse) {
    mvcursor& left = AddPoint(-3, 0);
    mvcursor& right = AddPoint(3, 0);
    auto& ellipse = ByFoci(left, right, 10);
    double x = 6, y = 0.3, t = 1;
    // Without a snap the call reports NoSnap and leaves the coordinates as they were; with one,
    // (6, 0.3) is pulled to the end of the major axis.
    EXPECT_EQ(ellipse.ConstrainPoint(nullptr, &x, &y, 0), mvparametricellipseobject::NoSnap);
    EXPECT_EQ(x, 6);
    EXPECT_EQ(ellipse.ConstrainPoint(&snap, &x, &y, 0), 0);
    EXPECT_NEAR(x, 5, 0.01);
    EXPECT_NEAR(y, 0, 0.1);
    // A given parameter is held to one turn.
    t = 10;
    EXPECT_EQ(ellipse.GetPointParameter(&snap, &x, &y, &t, 2), 0);
    EXPECT_EQ(t, mvangles::FullTurn);
    EXPECT_NEAR(x, 5, 1e-8);
}

TEST_F(EllipsesByFoci, ThroughAThirdPointTheSumFollowsIt) {
    mvcursor& left = AddPoint(-3, 0);
    mvcursor& right = AddPoint(3, 0);
    mvcursor& through = AddPoint(0, 4);
    auto& ellipse = Construct<mvparametricellipseobject>({&left, &right, &through},
                                                         mvparametricellipseobject::SUM_TO_POINT);
    EXPECT_EQ(ellipse.GetParentCount(), 3);
    // From (0, 4) both foci are 5 away, so the sum is 10. At (5, 0) the distances are 8 and 2,
    // again 10, and at the origin 3 + 3 = 6 flattens the ellipse.
    EXPECT_DOUBLE_EQ(ellipse.GetSum(), 10);
    Move(through, 5, 0);
    EXPECT_DOUBLE_EQ(ellipse.GetSum(), 10);
    Move(through, 0, 0);
    EXPECT_DOUBLE_EQ(ellipse.GetSemiMinorAxis(), 0);
    mvstring caption;
    // The sum belongs to the third point here, so Edit answers IDCANCEL although no dialog has
    // been scripted.
    EXPECT_EQ(ellipse.Edit(nullptr, caption), IDCANCEL);
}

TEST_F(EllipsesByFoci, TheRecordKeepsParametersAndShape) {
    mvcursor& left = AddPoint(-3, 0);
    mvcursor& right = AddPoint(3, 0);
    auto& ellipse = ByFoci(left, right, 10);
    ellipse.SetArc(1, 2);
    int result = 0;
    // ReadBack also reads the foci and recalculates, so the copy's axis and state come from its
    // own parents.
    auto* copy = dynamic_cast<mvparametricellipseobject*>(ReadBack(Written(ellipse), &result));
    ASSERT_NE(copy, nullptr) << result;
    EXPECT_EQ(copy->GetSum(), 10);
    EXPECT_EQ(copy->GetValue(mvparametricellipseobject::PARAMETER_START), 1);
    EXPECT_EQ(copy->GetValue(mvparametricellipseobject::PARAMETER_SWEEP), 2);
    EXPECT_EQ(copy->GetSemiMinorAxis(), 4);
    EXPECT_EQ(copy->GetStateFlag(), 1);
    // Writing the copy again must give the same bytes, which also covers stored fields that have
    // no check above.
    EXPECT_EQ(Written(*copy), Written(ellipse));
}

} // namespace
