// Angles built from points and lines: the angle measure (its size, sector
// or right-angle square, reflex rule, decimal places, label), the angle
// bisector and the asymptote; and where labelled objects attach their label.
#include <gtest/gtest.h>

#include <cmath>

#include "core/mvangles.h"
#include "objects2d/calculus/mvdependenttextbox.h"
#include "objects2d/constructions/mvanglebisectorobject.h"
#include "objects2d/constructions/mvanglemeasuredialog.h"
#include "objects2d/constructions/mvanglemeasureobject.h"
#include "objects2d/constructions/mvasymptoteobject.h"
#include "objects2d/constructions/mvlabelledaxisobject.h"
#include "objects2d/constructions/mvlinefromtwopointsobject.h"
#include "platform/win/winmessages.h"
#include "tests/objects2d/constructions/mvconstructiontesting.h"

namespace {

// y = 1/x, with its gradient.
// y = 1/x known by its values only: its gradient is the base's central
// difference, whose step is a part of the page's x range.
class mvreciprocalvalues : public mvaxisobject {
public:
    int GetTypeId() const override { return 101; }
    int EvaluateY(double* out, double x) override {
        *out = 1 / x;
        return 0;
    }
};

class mvreciprocalcurve : public mvaxisobject {
public:
    int GetTypeId() const override { return 101; }
    int EvaluateY(double* out, double x) override {
        *out = 1 / x;
        return 0;
    }
    int EvaluateGradient(double* out, double x) override {
        *out = -1 / (x * x);
        return 0;
    }
};

// A labelled object that answers as a point at (1, 2) and as a segment.
class mvlabelledtestobject : public mvlabelledaxisobject {
public:
    int GetPosition(double* x, double* y) override {
        *x = 1;
        *y = 2;
        return point ? 1 : 0;
    }
    int GetSegment(double* x1, double* y1, double* x2, double* y2) override {
        *x1 = 0, *y1 = 0, *x2 = 4, *y2 = 2;
        return 1;
    }
    bool point = true;
};

class Angles : public mvconstructiontest {
protected:
    mvanglemeasureobject& Measure(mvcursor& a, mvcursor& v, mvcursor& b) {
        return Construct<mvanglemeasureobject>({&a, &v, &b}, mvanglemeasureobject::FROM_POINTS);
    }
    static void Settings(mvanglemeasureobject& angle, bool reflex, bool fixed, const char16_t* places) {
        mvanglemeasuretransfer transfer;
        angle.FillTransfer(transfer);
        transfer.reflex = reflex ? 1 : 0;
        transfer.fixedPlaces = fixed ? 1 : 0;
        std::copy_n(places, std::char_traits<char16_t>::length(places) + 1, transfer.places);
        angle.ApplyTransfer(transfer);
    }
    void Polar(mvcursor& point, double degrees) {
        Move(point, std::cos(degrees * mvangles::DegreesToRadians),
             std::sin(degrees * mvangles::DegreesToRadians));
    }
};

TEST_F(Angles, ARightAngleShowsASquare) {
    grid.angleUnit = mvgrid::DEGREES;
    mvcursor& a = AddPoint(1, 0);
    mvcursor& v = AddPoint(0, 0);
    mvcursor& b = AddPoint(0, 1);
    auto& angle = Measure(a, v, b);
    EXPECT_EQ(angle.GetDetailsText(0), mvstring(u"Angle: 90\u00B0\t"));
    Fill(White);
    angle.Draw(dc_.get(), 0, 0);
    // The square's side is a third of the arc size (8 mm): inside it at
    // 1 mm from each arm, nothing at 3.5 mm along the diagonal's far end.
    const POINT vertex = DeviceAt(0, 0);
    const POINT inside = Device(grid.WorldToPixelX(0) + 100, grid.WorldToPixelY(0) + 100);
    EXPECT_NE(Pixel(inside), White);
    const POINT beyond = Device(grid.WorldToPixelX(0) + 400, grid.WorldToPixelY(0) + 400);
    EXPECT_EQ(Pixel(beyond), White);
    const POINT below = Device(grid.WorldToPixelX(0) + 100, grid.WorldToPixelY(0) - 100);
    EXPECT_EQ(Pixel(below), White);
    (void)vertex;
    // Reversed, the angle is 270: shown as 90 unless reflex angles are allowed.
    auto& reversed = Measure(b, v, a);
    EXPECT_NEAR(reversed.GetAngle(), 3 * 1.570796327, 1e-9);
    EXPECT_EQ(reversed.GetDetailsText(2), mvstring(u"90\u00B0\t"));
    Settings(reversed, true, false, u"1");
    EXPECT_EQ(reversed.GetDetailsText(2), mvstring(u"270\u00B0\t"));
    grid.angleUnit = mvgrid::RADIANS;
    EXPECT_EQ(reversed.GetDetailsText(2), mvstring(u"3\u03C0/2\t"));
}

TEST_F(Angles, DecimalPlacesAndWholeDegrees) {
    grid.angleUnit = mvgrid::DEGREES;
    mvcursor& a = AddPoint(1, 0);
    mvcursor& v = AddPoint(0, 0);
    mvcursor& b = AddPoint(0, 1);
    auto& angle = Measure(a, v, b);
    Polar(b, 100.0 / 3);
    EXPECT_EQ(angle.GetDetailsText(2), mvstring(u"33.33\u00B0\t")); // four figures
    Settings(angle, false, true, u"1");
    EXPECT_EQ(angle.GetDetailsText(2), mvstring(u"33.3\u00B0\t"));
    Settings(angle, false, true, u"2");
    EXPECT_EQ(angle.GetDetailsText(2), mvstring(u"33.33\u00B0\t"));
    Polar(b, 59.999999999);
    EXPECT_EQ(angle.GetDetailsText(2), mvstring(u"60\u00B0\t"));
    // An arm of no length keeps the last angle.
    Move(b, 0, 0);
    EXPECT_TRUE(angle.IsInvalid());
    EXPECT_EQ(angle.GetDetailsText(2), mvstring(u"60\u00B0\t"));
}

TEST_F(Angles, LinesMeetAtTheirIntersection) {
    grid.angleUnit = mvgrid::DEGREES;
    mvcursor& p1 = AddPoint(0, 0);
    mvcursor& p2 = AddPoint(2, 0);
    mvcursor& q1 = AddPoint(1, -1);
    mvcursor& q2 = AddPoint(3, 1);
    auto& first = Construct<mvlinefromtwopointsobject>({&p1, &p2}, 2);
    auto& second = Construct<mvlinefromtwopointsobject>({&q1, &q2}, 2);
    auto& angle = Construct<mvanglemeasureobject>({&first, &second}, mvanglemeasureobject::FROM_LINES);
    EXPECT_EQ(angle.GetParentCount(), 2);
    EXPECT_EQ(angle.GetDetailsText(2), mvstring(u"45\u00B0\t"));
    EXPECT_NEAR(angle.GetVertex().x, 2, 1e-6);
    // Parallel segments joined end to end: angle 0 and no sector.
    mvcursor& r = AddPoint(5, 0);
    auto& joined = Construct<mvlinefromtwopointsobject>({&p2, &r}, 0);
    auto& segment = Construct<mvlinefromtwopointsobject>({&p1, &p2}, 0);
    auto& flat = Construct<mvanglemeasureobject>({&segment, &joined}, mvanglemeasureobject::FROM_LINES);
    EXPECT_EQ(flat.GetAngle(), 0);
    EXPECT_EQ(flat.GetVertex(), mvpoint(2, 0, 0));
    Fill(White);
    flat.Draw(dc_.get(), 0, 0);
    EXPECT_EQ(DarkestNear(DeviceAt(2, 0.1), 3), White);
}

// A dragged label keeps its distance from the vertex as the vertex moves.
TEST_F(Angles, TheLabelKeepsItsDistance) {
    mvcursor& a = AddPoint(1, 0);
    mvcursor& v = AddPoint(0, 0);
    mvcursor& b = AddPoint(0, 1);
    auto& angle = Measure(a, v, b);
    angle.Draw(dc_.get(), 0, 0);
    mvdependenttextbox* label = angle.GetLabel();
    ASSERT_NE(label, nullptr);
    const auto distance = [&] {
        const double dx =
            grid.WorldToPixelX(label->GetPosition().x) - grid.WorldToPixelX(angle.GetVertex().x);
        const double dy =
            grid.WorldToPixelY(label->GetPosition().y) - grid.WorldToPixelY(angle.GetVertex().y);
        return std::sqrt(dx * dx + dy * dy);
    };
    EXPECT_NEAR(distance(), mvanglemeasureobject::DefaultLabelDistance, 2);
    // Along the sector's middle, at 45 degrees on the page.
    EXPECT_NEAR(grid.WorldToPixelX(label->GetPosition().x) - grid.WorldToPixelX(0),
                grid.WorldToPixelY(label->GetPosition().y) - grid.WorldToPixelY(0), 2);
    // The user drags it further out and lets go.
    double dx = 1.5, dy = 0.0;
    label->MoveBy(dc_.get(), &dx, &dy);
    TPoint at(grid.WorldToPixelX(label->GetPosition().x), grid.WorldToPixelY(label->GetPosition().y));
    angle.HandleMouse(nullptr, dc_.get(), WM_LBUTTONUP, 0, &at);
    const double dragged = angle.GetLabelDistance();
    EXPECT_GT(dragged, mvanglemeasureobject::DefaultLabelDistance);
    Move(v, -1, -1);
    angle.Draw(dc_.get(), 0, 0);
    EXPECT_NEAR(distance(), dragged, 2);
}

TEST_F(Angles, RecordsReadBack) {
    mvcursor& a = AddPoint(1, 0);
    mvcursor& v = AddPoint(0, 0);
    mvcursor& b = AddPoint(1, 1);
    auto& angle = Measure(a, v, b);
    Settings(angle, true, true, u"2");
    auto& bisector = Construct<mvanglebisectorobject>({&v, &a, &b}, -1);
    for (mvaxisobject* object : std::initializer_list<mvaxisobject*>{&angle, &bisector}) {
        int result = 0;
        mvaxisobject* copy = ReadBack(Written(*object), &result);
        ASSERT_NE(copy, nullptr) << result;
        EXPECT_EQ(result, PS_OK);
        EXPECT_EQ(copy->GetDetailsText(0), object->GetDetailsText(0));
    }
    auto* copy = dynamic_cast<mvanglemeasureobject*>(ReadBack(Written(angle)));
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->GetLabel(), nullptr);
    EXPECT_EQ(copy->GetLabel()->GetSource(), copy);
    EXPECT_TRUE(copy->AllowsReflex());
}

TEST_F(Angles, TheBisectorDoesNotMindTheArmOrder) {
    mvcursor& v = AddPoint(0, 0);
    mvcursor& a = AddPoint(1, 0);
    mvcursor& b = AddPoint(0, 1);
    auto& one = Construct<mvanglebisectorobject>({&v, &a, &b}, -1);
    auto& other = Construct<mvanglebisectorobject>({&v, &b, &a}, -1);
    EXPECT_EQ(one.GetDetailsText(0), mvstring(u"Angle Bisector: y=x\t"));
    EXPECT_EQ(other.GetDetailsText(2), mvstring(u"y=x\t"));
    Move(a, 1, 1);
    Move(b, 1, -1);
    EXPECT_EQ(one.GetDetailsText(2), mvstring(u"y=0\t"));
    Move(b, 0, 0);
    EXPECT_TRUE(one.IsUndefined());
    EXPECT_EQ(one.GetDetailsText(2), mvstring(u"y=0\t"));
    double x = 0.26, y = 4;
    snap.xSpacing = 0.5;
    EXPECT_EQ(one.ConstrainPoint(&snap, &x, &y, 1), 0);
    EXPECT_DOUBLE_EQ(x, 0.5);
}

TEST_F(Angles, TheAsymptoteIsTheTangentFarOut) {
    mvreciprocalcurve curve;
    auto& asymptote = Construct<mvasymptoteobject>({&curve}, -1);
    EXPECT_NEAR(asymptote.GetLine().gradient, -0.000001, 1e-12);
    EXPECT_NEAR(asymptote.GetLine().intercept, 0.002, 1e-12);
    Fill(White);
    asymptote.Draw(dc_.get(), 0, 0);
    EXPECT_NE(DarkestNear(DeviceAt(-4, 0.002)), White);
    EXPECT_EQ(asymptote.GetName(), mvstring(u"Asymptote"));
    curve.RemoveChild(&asymptote);
}

// The line is the curve's, whatever the page shows: a curve whose own
// gradient steps by a part of the page's range still gives the same line
// after a zoom, so that a page read back gives the line it was saved with.
TEST_F(Angles, TheAsymptoteStaysWhenThePageIsZoomed) {
    mvreciprocalvalues curve;
    curve.SetAxis(&grid);
    auto& asymptote = Construct<mvasymptoteobject>({&curve}, -1);
    EXPECT_NEAR(asymptote.GetLine().gradient, -0.000001, 1e-12);
    const double gradient = asymptote.GetLine().gradient;
    const double intercept = asymptote.GetLine().intercept;
    const double xMax = grid.xMax;
    grid.xMax = xMax * 37;
    asymptote.Recalculate();
    grid.xMax = xMax;
    EXPECT_EQ(asymptote.GetLine().gradient, gradient);
    EXPECT_EQ(asymptote.GetLine().intercept, intercept);
    curve.RemoveChild(&asymptote);
}

TEST_F(Angles, ALabelIsAttachedByTheFirstGeometryThatAnswers) {
    auto& labelled = Construct<mvlabelledtestobject>({}, -1);
    EXPECT_EQ(labelled.GetLabelMode(), mvlabelledaxisobject::LABEL_AT_POINT);
    EXPECT_EQ(labelled.GetLabel()->GetAttachMode(), mvlabelledaxisobject::LABEL_AT_POINT);
    labelled.point = false;
    labelled.AttachLabel();
    EXPECT_EQ(labelled.GetLabelMode(), mvlabelledaxisobject::LABEL_AT_SEGMENT);
    labelled.Recalculate();
    EXPECT_EQ(labelled.GetLabelAnchor(), mvpoint(2, 1, 0));
    // Dragging a label anchored to its object keeps its offset from the
    // object's label anchor.
    labelled.point = true;
    labelled.AttachLabel();
    mvdependenttextbox& label = *labelled.GetLabel();
    label.SetPosition(mvpoint(1.5, 2.5, 0));
    double dx = 0.5, dy = 0.0;
    ASSERT_EQ(label.MoveBy(dc_.get(), &dx, &dy), 1);
    EXPECT_EQ(label.GetAnchor(), mvpoint(1, 2, 0));
    EXPECT_EQ(label.GetOffset(), mvpoint(1, 0.5, 0));
    // Hidden, the label is neither hit nor handed the mouse.
    TPoint at(grid.WorldToPixelX(2), grid.WorldToPixelY(2.5));
    EXPECT_EQ(labelled.HitTest(&at), 0);
    EXPECT_EQ(labelled.HandleMouse(nullptr, dc_.get(), WM_LBUTTONDOWN, 0, &at), 0);
}

} // namespace
