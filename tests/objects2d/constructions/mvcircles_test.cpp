// Circles: about a centre (typed radius, radius to a point, radius of a
// segment) with their arcs, adjusting and records, and through three
// points with their fall-backs to lines; and the label every labelled
// object carries.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/mvangles.h"
#include "core/mvundoinstream.h"
#include "core/mvundooutstream.h"
#include "objects2d/calculus/mvdependenttextbox.h"
#include "objects2d/constructions/mvcirclefromthreepointsobject.h"
#include "objects2d/constructions/mvcircleobject.h"
#include "objects2d/constructions/mvlinefromtwopointsobject.h"
#include "tests/objects2d/constructions/mvconstructiontesting.h"

namespace {

class Circles : public mvconstructiontest {
protected:
    mvcircleobject& About(mvcursor& centre, double radius) {
        auto& circle = Construct<mvcircleobject>({&centre}, mvcircleobject::RADIUS_TYPED);
        circle.SetRadiusText(mvstring(radius));
        circle.SetAxis(&grid);
        circle.Recalculate();
        return circle;
    }
    void UseDrawingMode(mvaxisobject& object, int32_t mode) {
        mvaxisobjectdrawoptions options = object.GetDrawOptions();
        options.drawingMode = mode;
        options.lineThickness = 0.5;
        object.SetDrawOptions(options, mvaxisobjectdrawoptions::CHANGE_ALL);
    }
    // Copies the object through an undo snapshot, or through a plain
    // memory stream as a page file carries it.
    mvcircleobject* Copy(const mvcircleobject& circle, bool undo) {
        std::stringbuf buffer(std::ios::in | std::ios::out);
        {
            std::unique_ptr<opstream> os;
            if (undo) {
                os = std::make_unique<mvundooutstream>(&buffer, mvstring(), false);
            } else {
                os = std::make_unique<mvmemoryoutstream>(&buffer, false);
            }
            WriteObjectReference(*os, &circle);
        }
        std::unique_ptr<ipstream> in;
        if (undo) {
            in = std::make_unique<mvundoinstream>(&buffer, mvstring(), false);
        } else {
            in = std::make_unique<mvmemoryinstream>(&buffer, false);
        }
        ipstream& is = *in;
        mvaxisobject* read = nullptr;
        ReadObjectReference(is, read, &grid);
        if (read != nullptr) {
            Keep(*read);
        }
        return dynamic_cast<mvcircleobject*>(read);
    }
};

TEST_F(Circles, ARadiusIsTypedOrFollowsAPointOrASegment) {
    mvcursor& centre = AddPoint(-2, 3);
    auto& typed = About(centre, 4);
    EXPECT_EQ(typed.GetDetailsText(0), mvstring(u"Circle: (x+2)\u00B2+(y-3)\u00B2=4\u00B2\t"));
    mvcursor& origin = AddPoint(0, 0);
    mvcursor& rim = AddPoint(3, 4);
    auto& toPoint = Construct<mvcircleobject>({&origin, &rim}, mvcircleobject::RADIUS_TO_POINT);
    EXPECT_EQ(toPoint.GetDetailsText(2), mvstring(u"x\u00B2+y\u00B2=5\u00B2\t"));
    EXPECT_EQ(toPoint.GetRadiusParameter().GetText(), mvstring(u"5"));
    Move(rim, 0, 2);
    EXPECT_EQ(toPoint.GetRadiusParameter().GetText(), mvstring(u"2"));
    auto& segment = Construct<mvlinefromtwopointsobject>({&origin, &rim}, 0);
    auto& ofLine = Construct<mvcircleobject>({&centre, &segment}, mvcircleobject::RADIUS_OF_LINE);
    EXPECT_DOUBLE_EQ(ofLine.GetRadius(), 2);
    EXPECT_EQ(ofLine.GetParent(1), &segment);
    // Only a typed radius has a dialog.
    mvstring caption;
    EXPECT_EQ(toPoint.Edit(nullptr, caption), IDCANCEL);
}

// The arc from π/2 over π is the left half, drawn plain and smooth alike.
TEST_F(Circles, AnArcShowsItsPartOnly) {
    mvcursor& centre = AddPoint(0, 0);
    auto& circle = About(centre, 3);
    for (int32_t mode : {0, 2}) {
        UseDrawingMode(circle, mode);
        circle.SetArc(0, mvangles::FullTurn);
        Fill(White);
        circle.Draw(dc_.get(), 0, 0);
        EXPECT_NE(DarkestNear(DeviceAt(3, 0)), White) << mode;
        EXPECT_NE(DarkestNear(DeviceAt(-3, 0)), White) << mode;
        circle.SetArc(1.570796327, 3.141592654);
        Fill(White);
        circle.Draw(dc_.get(), 0, 0);
        EXPECT_NE(DarkestNear(DeviceAt(-3, 0)), White) << mode;
        EXPECT_NE(DarkestNear(DeviceAt(-2.1213, -2.1213)), White) << mode;
        EXPECT_EQ(DarkestNear(DeviceAt(3, 0), 2), White) << mode;
        EXPECT_EQ(DarkestNear(DeviceAt(2.1213, 2.1213), 2), White) << mode;
    }
    // Exclusive-or drawing twice leaves the page as it was.
    UseDrawingMode(circle, 1);
    Fill(White);
    circle.Draw(dc_.get(), 0, 0);
    EXPECT_NE(DarkestNear(DeviceAt(-3, 0)), White);
    circle.Draw(dc_.get(), 0, 0);
    EXPECT_EQ(DarkestNear(DeviceAt(-3, 0), 2), White);
    TPoint on(grid.WorldToPixelX(3), grid.WorldToPixelY(0));
    TPoint inside(grid.WorldToPixelX(1), grid.WorldToPixelY(0));
    EXPECT_EQ(circle.HitTest(&on), 1);
    EXPECT_EQ(circle.HitTest(&inside), 0);
    EXPECT_NEAR(circle.DistanceFrom(&inside), grid.WorldToPixelX(3) - grid.WorldToPixelX(1), 2);
}

// Points on a circle snap to samples one step apart, the full turn the
// last; the tangent is vertical where the circle turns back.
TEST_F(Circles, PointsOnACircleTakeTheNearestSample) {
    grid.angleUnit = mvgrid::DEGREES;
    mvcursor& centre = AddPoint(0, 0);
    auto& circle = About(centre, 2);
    snap.thetaStep = 1;
    double x = 3, y = 0.15, t = 0;
    EXPECT_EQ(circle.GetPointParameter(&snap, &x, &y, &t, 0), 0);
    EXPECT_DOUBLE_EQ(t, 3);
    EXPECT_DOUBLE_EQ(x, 2 * std::cos(3 * mvangles::DegreesToRadians));
    x = 3, y = -0.0001;
    circle.GetPointParameter(&snap, &x, &y, &t, 0);
    EXPECT_EQ(t, 0); // the full turn is no nearer than the start
    t = 90;
    EXPECT_EQ(circle.GetPointParameter(&snap, &x, &y, &t, 2), 0);
    EXPECT_NEAR(x, 0, 1e-9);
    EXPECT_DOUBLE_EQ(y, 2);
    EXPECT_EQ(circle.ConstrainPoint(nullptr, &x, &y, 0), mvcircleobject::NoSnap);
    grid.angleUnit = mvgrid::RADIANS;
    double gradient = 0;
    EXPECT_EQ(circle.EvaluateGradient(&gradient, 0), -1);
    EXPECT_EQ(gradient, mvcircleobject::VerticalGradient);
    EXPECT_EQ(circle.EvaluateGradient(&gradient, 0.7853981635), 0);
    EXPECT_NEAR(gradient, -1, 1e-9);
}

// Radius, start and sweep are animated; without a typed radius the start
// angle comes first.
TEST_F(Circles, TheParametersAreStepped) {
    mvcursor& centre = AddPoint(0, 0);
    auto& typed = About(centre, 1);
    UseDrawingMode(typed, 1); // exclusive-or: erased and drawn again, here on no device
    typed.AdjustStep(nullptr, mvaxisobject::ANIMATE_STEP_UP, 0, 0);
    EXPECT_DOUBLE_EQ(typed.GetRadius(), 1.1);
    typed.AdjustStep(nullptr, mvaxisobject::ANIMATE_SET_VALUE, 1.5, 2);
    EXPECT_DOUBLE_EQ(typed.GetSweepAngle(), 1.5);
    EXPECT_EQ(typed.GetParameterFlags(0), 0);
    EXPECT_EQ(typed.GetParameterFlags(1), mvaxisobject::PARAMETER_ANGLE);
    mvcursor& rim = AddPoint(1, 0);
    auto& drawn = Construct<mvcircleobject>({&centre, &rim}, mvcircleobject::RADIUS_TO_POINT);
    drawn.AdjustStep(nullptr, mvaxisobject::ANIMATE_SET_VALUE, 0.5, 0);
    EXPECT_DOUBLE_EQ(drawn.GetStartAngle(), 0.5);
    EXPECT_DOUBLE_EQ(drawn.GetAltValue(1), mvangles::DegreesToRadians);
    EXPECT_EQ(drawn.GetValue(2), 0.0);
}

// A page file keeps no arc; an undo snapshot keeps it.
TEST_F(Circles, OnlyUndoSnapshotsKeepTheArc) {
    mvcursor& centre = AddPoint(1, 1);
    auto& circle = About(centre, 2);
    circle.SetArc(0.5, 1.5);
    mvcircleobject* undone = Copy(circle, true);
    ASSERT_NE(undone, nullptr);
    EXPECT_DOUBLE_EQ(undone->GetStartAngle(), 0.5);
    EXPECT_DOUBLE_EQ(undone->GetSweepAngle(), 1.5);
    EXPECT_DOUBLE_EQ(undone->GetRadius(), 2);
    mvcircleobject* saved = Copy(circle, false);
    ASSERT_NE(saved, nullptr);
    EXPECT_DOUBLE_EQ(saved->GetStartAngle(), 0);
    EXPECT_DOUBLE_EQ(saved->GetSweepAngle(), mvangles::FullTurn);
    EXPECT_EQ(saved->GetDetailsText(2), circle.GetDetailsText(2));
}

// The label sits 10 per cent outside the circle at 45 degrees, its box to
// the right of that place; it is hidden until a record shows it.
TEST_F(Circles, TheLabelSitsBesideTheCircle) {
    mvcursor& centre = AddPoint(1, 1);
    auto& circle = About(centre, 2);
    mvdependenttextbox* label = circle.GetLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(circle.GetLabelMode(), mvlabelledaxisobject::LABEL_BESIDE_CIRCLE);
    EXPECT_NEAR(label->GetPosition().x, 2.5556, 1e-4);
    EXPECT_NEAR(label->GetPosition().y, 2.5556, 1e-4);
    EXPECT_EQ(label->GetAttachFlags(), mvtextbox::ATTACH_LEFT);
    EXPECT_EQ(circle.GetLabelOffset(), mvpoint(2, 0.7853981635, 0));
    EXPECT_EQ(circle.GetLabelAnchor(), mvpoint(1, 1, 0));
    EXPECT_EQ(label->GetSource(), &circle);
    EXPECT_EQ(label->GetStyle().transparency, 100.0);
    EXPECT_FALSE(circle.IsLabelShown());
    TPoint onLabel(grid.WorldToPixelX(2.6), grid.WorldToPixelY(2.5));
    EXPECT_EQ(circle.HitTest(&onLabel), 0);
}

TEST_F(Circles, ThroughThreePoints) {
    struct {
        double points[3][2];
        int32_t state;
        const char16_t* details;
    } const cases[] = {
        {{{0, 0}, {4, 0}, {0, 6}},
         mvcirclefromthreepointsobject::STATE_CIRCLE,
         u"(x-2)\u00B2+(y-3)\u00B2=13\t"},
        {{{0, 0}, {2, 2}, {4, 4}}, mvcirclefromthreepointsobject::STATE_LINE, u"y=x\t"},
        {{{1, 0}, {1, 2}, {1, 5}}, mvcirclefromthreepointsobject::STATE_VERTICAL, u"x=1\t"},
        {{{1, 0}, {1, 2}, {1, 2}}, mvcirclefromthreepointsobject::STATE_NONE, u"No circle possible  \t"},
        {{{1, 1}, {1, 1}, {2, 5}}, mvcirclefromthreepointsobject::STATE_NONE, u"No circle possible  \t"},
    };
    for (const auto& c : cases) {
        mvcursor& a = AddPoint(c.points[0][0], c.points[0][1]);
        mvcursor& b = AddPoint(c.points[1][0], c.points[1][1]);
        mvcursor& d = AddPoint(c.points[2][0], c.points[2][1]);
        auto& circle = Construct<mvcirclefromthreepointsobject>({&a, &b, &d}, -1);
        EXPECT_EQ(circle.GetState(), c.state) << c.state;
        EXPECT_EQ(circle.GetDetailsText(2), mvstring(c.details));
        // Only a circle answers as one, so nothing takes a line for a circle.
        mvpoint centre;
        double radius = 0;
        EXPECT_EQ(circle.GetCircle(&centre, &radius), c.state == 1 ? 1 : 0);
        double x = 0;
        EXPECT_EQ(circle.EvaluateXAt(&x, 1) < 0, c.state == 0);
    }
}

// A circle read from a page holds its stored centre until recalculated;
// attaching it (as reading does) solves it from its points first, so the
// label goes beside the circle they give, or none when they lie on a line.
TEST_F(Circles, AttachingSolvesTheCircleBeforePlacingItsLabel) {
    mvcursor& a = AddPoint(0, 0);
    mvcursor& b = AddPoint(4, 0);
    mvcursor& c = AddPoint(0, 6);
    auto& circle = Construct<mvcirclefromthreepointsobject>({&a, &b, &c}, -1);
    c.SetSnapping(0);
    c.MoveTo(dc_.get(), 0, 2, 0); // the circle keeps its centre (2, 3)
    circle.SetAxis(&grid);
    const double distance = 1.1 * std::sqrt(5.0);
    const double angle = mvlabelledaxisobject::CircleLabelAngle;
    EXPECT_DOUBLE_EQ(circle.GetLabel()->GetPosition().x, 2 + std::cos(angle) * distance);
    EXPECT_DOUBLE_EQ(circle.GetLabel()->GetPosition().y, 1 + std::sin(angle) * distance);

    c.MoveTo(dc_.get(), 8, 0, 0);
    circle.SetAxis(&grid);
    EXPECT_EQ(circle.GetState(), mvcirclefromthreepointsobject::STATE_LINE);
    EXPECT_NE(circle.GetLabelMode(), mvlabelledaxisobject::LABEL_BESIDE_CIRCLE);
}

TEST_F(Circles, ACircleThroughThreePointsIsDrawnInEveryMode) {
    mvcursor& a = AddPoint(-3, 0);
    mvcursor& b = AddPoint(3, 0);
    mvcursor& c = AddPoint(0, 3);
    auto& circle = Construct<mvcirclefromthreepointsobject>({&a, &b, &c}, -1);
    EXPECT_NEAR(circle.GetRadius(), 3, 1e-12);
    for (int32_t mode : {0, 1, 2}) {
        UseDrawingMode(circle, mode);
        Fill(White);
        circle.Draw(dc_.get(), 0, 0);
        EXPECT_NE(DarkestNear(DeviceAt(0, -3)), White) << mode;
        EXPECT_EQ(DarkestNear(DeviceAt(0, 0), 2), White) << mode;
    }
    TPoint on(grid.WorldToPixelX(0), grid.WorldToPixelY(-3));
    EXPECT_EQ(circle.HitTest(&on), 1);
    Move(c, 0, 0); // collinear: the line through the first two points
    EXPECT_EQ(circle.GetState(), mvcirclefromthreepointsobject::STATE_LINE);
    Fill(White);
    circle.Draw(dc_.get(), 0, 0);
    EXPECT_NE(DarkestNear(DeviceAt(4.5, 0)), White);
    double x = 10, y = 1, t = 0;
    circle.GetPointParameter(&snap, &x, &y, &t, 0);
    EXPECT_NEAR(y, 0, 1e-12);
}

TEST_F(Circles, RecordsReadBack) {
    mvcursor& a = AddPoint(0, 0);
    mvcursor& b = AddPoint(4, 0);
    mvcursor& c = AddPoint(0, 6);
    auto& three = Construct<mvcirclefromthreepointsobject>({&a, &b, &c}, -1);
    auto& about = Construct<mvcircleobject>({&a, &b}, mvcircleobject::RADIUS_TO_POINT);
    for (mvaxisobject* object : std::initializer_list<mvaxisobject*>{&three, &about}) {
        int result = 0;
        mvaxisobject* copy = ReadBack(Written(*object), &result);
        ASSERT_NE(copy, nullptr) << result;
        EXPECT_EQ(result, PS_OK);
        EXPECT_EQ(copy->GetDetailsText(0), object->GetDetailsText(0));
        auto* labelled = dynamic_cast<mvlabelledaxisobject*>(copy);
        ASSERT_NE(labelled, nullptr);
        ASSERT_NE(labelled->GetLabel(), nullptr);
        EXPECT_EQ(labelled->GetLabel()->GetSource(), copy);
    }
}

} // namespace
