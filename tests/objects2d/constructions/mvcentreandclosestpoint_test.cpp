// The centre of the circle through three points and the foot of the
// perpendicular from a point to a line, as points and as drawn squares:
// what they compute, when there is nothing to compute, how they follow
// their parents, what they draw and hit, and their records.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "objects2d/constructions/mvcirclecentrecursor.h"
#include "objects2d/constructions/mvcirclecentreobject.h"
#include "objects2d/constructions/mvclosestpointonlinecursor.h"
#include "objects2d/constructions/mvclosestpointonlineobject.h"
#include "objects2d/constructions/mvlinefromtwopointsobject.h"
#include "tests/objects2d/constructions/mvconstructiontesting.h"

namespace {

// A straight line y = mx + c (kind 1) or x = my + c (kind 0).
class mvtestline : public mvaxisobject {
public:
    mvtestline(int kind, double m, double c) : m_(m), c_(c) {
        curveKind_ = kind;
        flags_ |= FLAG_STRAIGHT_LINE;
    }
    int GetTypeId() const override { return 292; }
    int GetStraightLine(double* m, double* c) override {
        *m = m_;
        *c = c_;
        return 1;
    }

private:
    double m_;
    double c_;
};

class CentreAndClosestPoint : public mvconstructiontest {
protected:
    void SetUp() override {
        mvconstructiontest::SetUp();
        LayOut(grid, -10, 10, -10, 10);
    }
    // Black lines, red fill, a thin pen.
    static void Colour(mvaxisobject& object) {
        mvaxisobjectdrawoptions options;
        options.lineColour = TColor(0, 0, 0);
        options.fillColour1 = TColor(255, 0, 0);
        options.lineThickness = 0.1;
        object.SetDrawOptions(options, mvaxisobjectdrawoptions::CHANGE_LINE_COLOUR |
                                           mvaxisobjectdrawoptions::CHANGE_FILL_COLOUR_1 |
                                           mvaxisobjectdrawoptions::CHANGE_LINE_THICKNESS);
    }
    TPoint Logical(double x, double y) const { return TPoint(grid.WorldToPixelX(x), grid.WorldToPixelY(y)); }
};

// Both forms follow the three points; a third point moved onto the first
// leaves no centre (the point hidden, the square not drawn, both details
// saying so), and moving it away brings the centre back.
TEST_F(CentreAndClosestPoint, TheCircleCentreFollowsItsPoints) {
    mvcursor& a = AddPoint(0, 0);
    mvcursor& b = AddPoint(4, 0);
    mvcursor& c = AddPoint(0, 6);
    auto& point = Construct<mvcirclecentrecursor>({&a, &b, &c});
    auto& square = Construct<mvcirclecentreobject>({&a, &b, &c});
    Colour(square);
    EXPECT_EQ(point.GetState(), mvcursor::STATE_CONSTRUCTED);
    EXPECT_TRUE(point.IsShown());
    EXPECT_DOUBLE_EQ(point.GetX(), 2);
    EXPECT_DOUBLE_EQ(point.GetY(), 3);
    EXPECT_EQ(point.GetDetailsText(0), mvstring(u"Circle Centre: (2, 3)\t"));
    EXPECT_EQ(square.GetDetailsText(2), mvstring(u"2, 3\t"));
    double x = 0;
    double y = 0;
    EXPECT_EQ(square.EvaluateY(&y, 7), 0);
    EXPECT_DOUBLE_EQ(y, 3) << "the centre's y, not its x";
    EXPECT_EQ(square.ConstrainPoint(nullptr, &x, &y, 0), 0);
    EXPECT_DOUBLE_EQ(x, 2);
    EXPECT_EQ(point.GetParent(2), &c);
    EXPECT_EQ(point.GetParent(3), nullptr);

    Move(c, 0, 0);
    EXPECT_FALSE(point.IsShown());
    EXPECT_FALSE(square.IsValid());
    EXPECT_EQ(point.GetDetailsText(0), mvstring(u"Circle Centre: No centre possible  "));
    EXPECT_EQ(square.GetDetailsText(0), mvstring(u"Circle Centre: No centre possible\t"));
    square.Draw(dc_.get(), 0, 1);
    EXPECT_EQ(Pixel(DeviceAt(2, 3)), White);
    EXPECT_EQ(Pixel(DeviceAt(0, 0)), White);

    Move(c, 0, 2);
    EXPECT_TRUE(point.IsShown());
    EXPECT_DOUBLE_EQ(point.GetX(), 2);
    EXPECT_DOUBLE_EQ(point.GetY(), 1);
    square.Draw(dc_.get(), 0, 1);
    EXPECT_EQ(Pixel(DeviceAt(2, 1)), RGB(255, 0, 0));
    TPoint near = Logical(2, 1);
    EXPECT_EQ(square.HitTest(&near), 1);
    // It is neither moved nor dragged.
    point.MoveTo(dc_.get(), 5, 5, 0);
    EXPECT_DOUBLE_EQ(point.GetX(), 2);
}

// Coincident points, three on a vertical line and three on a sloping line
// have no centre.
TEST_F(CentreAndClosestPoint, PointsWithoutACircleHaveNoCentre) {
    const double cases[][3][2] = {
        {{1, 0}, {1, 2}, {1, 5}}, {{1, 1}, {1, 1}, {3, 4}}, {{0, 0}, {2, 2}, {4, 4}},
        {{0, 0}, {2, 1}, {2, 1}}, {{1, 0}, {1, 2}, {1, 2}},
    };
    for (const auto& places : cases) {
        mvcursor* p[3];
        for (int k = 0; k < 3; ++k) {
            p[k] = &AddPoint(places[k][0], places[k][1]);
        }
        auto& point = Construct<mvcirclecentrecursor>({p[0], p[1], p[2]});
        EXPECT_FALSE(point.IsShown()) << places[2][0] << ", " << places[2][1];
        EXPECT_FALSE(point.IsValid());
    }
}

// The foot for lines of both kinds, the distance in the details, and a
// parent that is no straight line leaving the foot where it was.
TEST_F(CentreAndClosestPoint, TheFootOfThePerpendicular) {
    struct {
        int kind;
        double m, c, px, py;
        double footX, footY;
        const char16_t* details;
    } const cases[] = {
        {mvaxisobject::CURVE_Y_OF_X, 1, 0, 2, 0, 1, 1, u"(1, 1)   Distance = 1.414\t"},
        {mvaxisobject::CURVE_X_OF_Y, 0, 2, 5, 7, 2, 7, u"(2, 7)   Distance = 3\t"},
        {mvaxisobject::CURVE_Y_OF_X, 1, 0, 3, 3, 3, 3, u"(3, 3)   Distance = 0\t"},
    };
    for (const auto& c : cases) {
        mvtestline line(c.kind, c.m, c.c);
        mvcursor& from = AddPoint(c.px, c.py);
        auto& point = Construct<mvclosestpointonlinecursor>({&line, &from});
        auto& square = Construct<mvclosestpointonlineobject>({&line, &from});
        EXPECT_TRUE(point.IsShown());
        EXPECT_DOUBLE_EQ(point.GetX(), c.footX);
        EXPECT_DOUBLE_EQ(point.GetY(), c.footY);
        EXPECT_EQ(point.GetDetailsText(2), mvstring(c.details));
        EXPECT_DOUBLE_EQ(square.GetX(), c.footX);
        EXPECT_EQ(square.GetCurveKind(), c.kind) << "the square takes the line's kind";
        double y = 0;
        EXPECT_EQ(square.EvaluateY(&y, 0), 0);
        EXPECT_DOUBLE_EQ(y, c.footY);
        // The parents go before the point leaves the page's lists.
        point.RemoveParent(&line, 0);
        square.RemoveParent(&line, 0);
        line.RemoveChild(&point);
        line.RemoveChild(&square);
    }
    mvcursor& from = AddPoint(2, 0);
    mvtestline line(mvaxisobject::CURVE_Y_OF_X, 1, 0);
    auto& square = Construct<mvclosestpointonlineobject>({&line, &from});
    EXPECT_EQ(square.GetDetailsText(0), mvstring(u"Closest Point: 1, 1, Distance = 1.414\t"));
    mvtestcurve parabola(mvaxisobject::CURVE_Y_OF_X);
    auto& lost = Construct<mvclosestpointonlinecursor>({&parabola, &from});
    EXPECT_FALSE(lost.IsShown());
    square.SetParent(&parabola, 0);
    square.Recalculate();
    EXPECT_DOUBLE_EQ(square.GetX(), 1);
    square.SetParent(&line, 0);
    lost.RemoveParent(&parabola, 0);
    parabola.RemoveChild(&lost);
}

// The perpendicular is drawn from the point to the foot with the square
// at the foot; it is hit along its length but not beyond the point, and a
// foot on the point leaves only the marker to hit.
TEST_F(CentreAndClosestPoint, ThePerpendicularIsDrawnAndHit) {
    mvtestline line(mvaxisobject::CURVE_Y_OF_X, 0, 0);
    mvcursor& from = AddPoint(2, 6);
    auto& square = Construct<mvclosestpointonlineobject>({&line, &from});
    Colour(square);
    square.Draw(dc_.get(), 0, 1);
    EXPECT_NE(Pixel(DeviceAt(2, 3)), White) << "the perpendicular";
    EXPECT_NE(Pixel(DeviceAt(2, 0)), White) << "the foot's square";
    EXPECT_EQ(Pixel(DeviceAt(4, 3)), White);
    TPoint along = Logical(2, 3);
    TPoint beyond = Logical(2, 8);
    TPoint aside = Logical(3, 3);
    EXPECT_EQ(square.HitTest(&along), 1);
    EXPECT_EQ(square.HitTest(&beyond), 0);
    EXPECT_EQ(square.HitTest(&aside), 0);

    auto& point = Construct<mvclosestpointonlinecursor>({&line, &from});
    EXPECT_EQ(point.HitTest(&along), 1);
    mvcursor& onLine = AddPoint(-3, 0);
    auto& onItself = Construct<mvclosestpointonlinecursor>({&line, &onLine});
    TPoint atFoot = Logical(-3, 0);
    TPoint nearby = Logical(-2, 0);
    EXPECT_EQ(onItself.HitTest(&atFoot), 1);
    EXPECT_EQ(onItself.HitTest(&nearby), 0);
    EXPECT_EQ(
        mvclosestpointonlinecursor::HitTestPerpendicular(grid, onLine.GetPoint(), onLine.GetPoint(), atFoot),
        0);
}

// Each form written and read back keeps its parents and its place.
TEST_F(CentreAndClosestPoint, RecordsReadBack) {
    mvcursor& a = AddPoint(0, 0);
    mvcursor& b = AddPoint(4, 0);
    mvcursor& c = AddPoint(0, 6);
    mvcursor& from = AddPoint(4, 2);
    auto& line =
        Construct<mvlinefromtwopointsobject>({&a, &b}, mvlinefromtwopointsobject::KIND_STRAIGHT_LINE);
    mvaxisobject* const objects[] = {
        &Construct<mvcirclecentrecursor>({&a, &b, &c}),
        &Construct<mvcirclecentreobject>({&a, &b, &c}),
        &Construct<mvclosestpointonlinecursor>({&line, &from}),
        &Construct<mvclosestpointonlineobject>({&line, &from}),
    };
    const double places[][2] = {{2, 3}, {2, 3}, {4, 0}, {4, 0}};
    for (size_t k = 0; k < std::size(objects); ++k) {
        const std::string written = Written(*objects[k]);
        int result = 0;
        mvaxisobject* back = ReadBack(written, &result);
        ASSERT_NE(back, nullptr) << k;
        EXPECT_EQ(result, PS_OK);
        EXPECT_EQ(back->GetTypeId(), objects[k]->GetTypeId());
        EXPECT_EQ(back->GetParentCount(), objects[k]->GetParentCount());
        double x = 0;
        double y = 0;
        back->ConstrainPoint(nullptr, &x, &y, 0);
        if (auto* point = dynamic_cast<mvcursor*>(back)) {
            x = point->GetX();
            y = point->GetY();
        }
        EXPECT_DOUBLE_EQ(x, places[k][0]) << k;
        EXPECT_DOUBLE_EQ(y, places[k][1]) << k;
    }
}

} // namespace
