// Intersection points of a 2D graph scene, made as a user makes them: a
// Ctrl-click with the point tool where two objects cross. The point follows
// its parents to the crossing nearest to where it was, hides while there is
// none, is never moved by the mouse or the keys, and "Select Attachment"
// moves it with its dependants to its other object.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "app/TMVantaApp.h"
#include "expressions/mvconstant.h"
#include "expressions/mvequation.h"
#include "expressions/mvexpression.h"
#include "objects2d/constructions/mvcircleobject.h"
#include "objects2d/constructions/mvclosestpointonlineobject.h"
#include "objects2d/constructions/mvcursor.h"
#include "objects2d/constructions/mvintersectioncursor.h"
#include "objects2d/constructions/mvlinefromtwopointsobject.h"
#include "platform/owl/TWindow.h"
#include "platform/win/locale.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/winkeys.h"
#include "platform/win/winmessages.h"
#include "scenes2d/mvgraphaxis.h"
#include "scenes2d/mvgraphaxiswalk.h"
#include "support/mvpointstates.h"
#include "tests/scenes2d/mvgriddrawtesting.h"
#include "tests/scenes2d/mvtypedequationrunner.h"
#include "ui/mvselectattachmentdialog.h"

namespace {

constexpr int PointTool = 1;

class GraphIntersection : public mvgriddrawtest {
protected:
    void SetUp() override {
        mvgriddrawtest::SetUp();
        page_ = std::make_unique<TWindow>(window_);
        scene.Layout(*dc_, Client());
        scene.Layout(*dc_, Client());
    }
    void TearDown() override {
        page_.reset();
        mvgriddrawtest::TearDown();
    }

    mvcursor* Point(double x, double y) {
        return dynamic_cast<mvcursor*>(scene.CreatePoint(*dc_, FreePoint, nullptr, x, y, 0));
    }
    // The straight line through two new points.
    mvaxisobject* Line(double x1, double y1, double x2, double y2, mvcursor** ends = nullptr) {
        mvcursor* from = Point(x1, y1);
        mvcursor* to = Point(x2, y2);
        if (ends != nullptr) {
            ends[0] = from;
            ends[1] = to;
        }
        return Build({from, to}, {}, mvlinefromtwopointsobject::TypeId,
                     mvlinefromtwopointsobject::KIND_STRAIGHT_LINE);
    }
    // The circle about a new centre through a new point.
    mvaxisobject* Circle(double x, double y, double radius) {
        return Build({Point(x, y), Point(x + radius, y)}, {}, mvcircleobject::TypeId, -1);
    }
    mvaxisobject* Build(std::vector<mvaxisobject*> points, std::vector<mvaxisobject*> objects, int typeId,
                        int variant) {
        scene.ClearSelection();
        for (mvaxisobject* point : points) {
            scene.selectedPoints.GetInstance()->Append(point);
        }
        scene.selectedPoints.GetInstance()->MoveTo(0);
        for (mvaxisobject* object : objects) {
            scene.selectedObjects.GetInstance()->Append(object);
        }
        if (scene.AddObjectFromSelection(page_.get(), *dc_, typeId, variant) != 1) {
            return nullptr;
        }
        return dynamic_cast<mvaxisobject*>(
            scene.objects.GetInstance()->GetAt(MemberCount(scene.objects) - 1));
    }
    // The branch of an equation as typed in the equation dialog.
    mvexpression& Add(const char16_t* text) {
        equationDialog_.Type(text);
        EXPECT_EQ(scene.equations.AddEquation(nullptr, nullptr), 1);
        scene.PrepareEquations();
        auto* equation =
            dynamic_cast<mvequation*>(scene.equations.GetInstance()->GetAt(scene.GetEquationCount() - 1));
        return *equation->GetBranch(0);
    }
    TPoint At(double x, double y) const {
        return TPoint(scene.grid.WorldToPixelX(x), scene.grid.WorldToPixelY(y));
    }
    // A Ctrl-click with the point tool: the intersection point it made, or null.
    mvintersectioncursor* CtrlClick(double x, double y) {
        application.MouseMode = PointTool; // an equation typed ends the tool
        const int before = MemberCount(scene.points);
        scene.MouseEvent(*page_, *dc_, WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, At(x, y));
        scene.MouseEvent(*page_, *dc_, WM_LBUTTONUP, MK_CONTROL, At(x, y));
        if (MemberCount(scene.points) == before) {
            return nullptr;
        }
        return dynamic_cast<mvintersectioncursor*>(
            scene.points.GetInstance()->GetAt(MemberCount(scene.points) - 1));
    }
    void Move(mvcursor& point, double x, double y) {
        point.SetSnapping(0);
        point.MoveTo(dc_.get(), x, y, mvcursor::MOVE_RECALCULATE_DEPENDANTS);
    }
    // Half the width of the square SolveNear looks in: five device pixels.
    double Reach() const { return 5 * scene.grid.GetXPixelWorld(); }

    const mvscopedlocale english{0x0409};
    TMVantaApp application;
    mvgraphaxis scene;
    std::unique_ptr<TWindow> page_;

private:
    mvtypedequationrunner equationDialog_;
};

// Two lines: the crossing is found where the user clicked, lost while the
// lines are parallel and found again when they cross; neither a drag nor
// the keys move it.
TEST_F(GraphIntersection, TwoLinesCrossAndPartAgain) {
    mvcursor* ends[2] = {};
    mvaxisobject* rising = Line(0, 0, 2, 2);
    Line(0, 2, 2, 0, ends);
    mvintersectioncursor* crossing = CtrlClick(1, 1);
    ASSERT_NE(crossing, nullptr);
    EXPECT_EQ(crossing->GetIntersectionKind(), mvintersectioncursor::KIND_LINES);
    EXPECT_EQ(crossing->GetState(),
              mvcursor::STATE_ON_OBJECT | mvcursor::STATE_MARKER | mvcursor::STATE_FIXED);
    EXPECT_EQ(crossing->GetParentCount(), 2);
    EXPECT_EQ(crossing->GetParent(0), rising);
    EXPECT_NEAR(crossing->GetX(), 1, 1e-6);
    EXPECT_NEAR(crossing->GetY(), 1, 1e-6);
    EXPECT_EQ(crossing->GetDetailsText(0).Find(mvstring(u"Intersection: x = 1, y = 1\t"), 0), 0);

    Move(*ends[0], 0, 1);
    Move(*ends[1], 1, 2);
    EXPECT_FALSE(crossing->IsFound());
    EXPECT_FALSE(crossing->IsShown());
    EXPECT_EQ(crossing->GetDetailsText(0), mvstring(u"Intersection: Invalid\t"));
    Move(*ends[1], 1, 0);
    EXPECT_TRUE(crossing->IsShown());
    EXPECT_NEAR(crossing->GetX(), 0.5, 1e-6);
    EXPECT_NEAR(crossing->GetY(), 0.5, 1e-6);

    TPoint at = At(0.5, 0.5);
    TPoint away = At(3, 3);
    crossing->HandleMouse(page_.get(), dc_.get(), WM_LBUTTONDOWN, MK_LBUTTON, &at);
    crossing->HandleMouse(page_.get(), dc_.get(), WM_MOUSEMOVE, MK_LBUTTON, &away);
    crossing->KeyDown(dc_.get(), VK_RIGHT);
    crossing->MoveTo(dc_.get(), 3, 3, 0);
    EXPECT_NEAR(crossing->GetX(), 0.5, 1e-6);
    // Only a pick within the reach of the crossing in x and in y finds it.
    const double h = Reach();
    EXPECT_EQ(crossing->SolveNear(0.5 + 2 * h, 0.5, h), 0);
    EXPECT_EQ(crossing->SolveNear(0.5, 0.5 - 2 * h, h), 0);
    EXPECT_FALSE(crossing->IsShown());
    EXPECT_EQ(crossing->SolveNear(0.5 + h / 2, 0.5 - h / 2, h), 1);
    EXPECT_TRUE(crossing->IsShown());
}

// Of a line's two crossings with a circle the one nearer where the point
// was is kept as the line moves; the line becomes the first parent.
TEST_F(GraphIntersection, ALineThroughACircleKeepsTheNearerCrossing) {
    mvaxisobject* circle = Circle(0, 0, 2);
    mvcursor* ends[2] = {};
    mvaxisobject* line = Line(-3, 1, 3, 1, ends);
    mvintersectioncursor* crossing = CtrlClick(std::sqrt(3.0), 1);
    ASSERT_NE(crossing, nullptr);
    EXPECT_EQ(crossing->GetIntersectionKind(), mvintersectioncursor::KIND_LINE_AND_CIRCLE);
    EXPECT_EQ(crossing->GetParent(0), line);
    EXPECT_EQ(crossing->GetParent(1), circle);
    EXPECT_NEAR(crossing->GetX(), std::sqrt(3.0), 1e-5);
    for (double y : {0.5, -0.5, -1.5}) {
        Move(*ends[0], -3, y);
        Move(*ends[1], 3, y);
        EXPECT_NEAR(crossing->GetX(), std::sqrt(4 - y * y), 1e-5) << y;
        EXPECT_NEAR(crossing->GetY(), y, 1e-5) << y;
    }
}

// Two circles cross at two points and the point keeps its polar place about
// the first circle's centre; a circle and its copy give no point at all.
TEST_F(GraphIntersection, CirclesCrossButACircleAndItsCopyDoNot) {
    mvaxisobject* about = Circle(0, 0, 2);
    Circle(2, 0, 2);
    mvintersectioncursor* crossing = CtrlClick(1, std::sqrt(3.0));
    ASSERT_NE(crossing, nullptr);
    EXPECT_EQ(crossing->GetIntersectionKind(), mvintersectioncursor::KIND_CIRCLES);
    ASSERT_EQ(crossing->GetParent(0), about);
    EXPECT_NEAR(crossing->GetX(), 1, 1e-5);
    EXPECT_NEAR(crossing->GetY(), std::sqrt(3.0), 1e-5);
    EXPECT_NEAR(crossing->GetR(), 2, 1e-5);
    const double sixty = scene.grid.angleUnit == mvgrid::DEGREES ? 60 : std::acos(0.5);
    EXPECT_NEAR(crossing->GetTheta(), sixty, 1e-4);

    Circle(-3, -3, 1.5);
    Circle(-3, -3, 1.5);
    EXPECT_EQ(CtrlClick(-1.5, -3), nullptr);
}

// A curve crossing the x-axis twice keeps the root nearest to where it was
// after a small change of a constant, not the leftmost one; while frozen
// it keeps its place. Near the origin the y-axis crossing is taken.
TEST_F(GraphIntersection, ACurveKeepsItsNearestRoot) {
    mvexpression& curve = Add(u"y=x^2-4a");
    auto* equation = dynamic_cast<mvequation*>(scene.equations.GetInstance()->GetAt(0));
    mvconstant* a = equation->GetConstantList().Find(mvstring(u"a"));
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->value, 1);
    mvintersectioncursor* crossing = CtrlClick(2, 0);
    ASSERT_NE(crossing, nullptr);
    EXPECT_EQ(crossing->GetIntersectionKind(), mvintersectioncursor::KIND_CURVE_AND_AXIS);
    EXPECT_EQ(crossing->GetAxisChoice(), mvintersectioncursor::AXIS_X);
    EXPECT_EQ(crossing->GetParent(0), &curve);
    EXPECT_NEAR(crossing->GetX(), 2, 1e-3);
    a->value = 1.1025;
    crossing->Recalculate();
    EXPECT_NEAR(crossing->GetX(), 2.1, 1e-3);
    EXPECT_NEAR(crossing->GetY(), 0, 1e-9);
    crossing->SetFrozen(true);
    a->value = 1;
    crossing->Recalculate();
    EXPECT_NEAR(crossing->GetX(), 2.1, 1e-3);

    Add(u"y=x^2/4-1");
    mvintersectioncursor* onYAxis = CtrlClick(0, -1);
    ASSERT_NE(onYAxis, nullptr);
    EXPECT_EQ(onYAxis->GetAxisChoice(), mvintersectioncursor::AXIS_Y);
    onYAxis->Recalculate();
    EXPECT_NEAR(onYAxis->GetX(), 0, 1e-9);
    EXPECT_NEAR(onYAxis->GetY(), -1, 1e-9);
}

// Two curves cross where their values agree; a parametric curve meets a
// line in its parameter, whichever was hit first.
TEST_F(GraphIntersection, CurvesAndAParametricCurveMeetALine) {
    Add(u"y=x^2");
    Add(u"y=x+2");
    mvintersectioncursor* crossing = CtrlClick(-1, 1);
    ASSERT_NE(crossing, nullptr);
    EXPECT_EQ(crossing->GetIntersectionKind(), mvintersectioncursor::KIND_CURVES);
    EXPECT_NEAR(crossing->GetX(), -1, 1e-3);
    EXPECT_NEAR(crossing->GetY(), 1, 1e-3);

    mvexpression& level = Add(u"y=-3");
    mvexpression& parabola = Add(u"x=t, y=t^2/2-4");
    const double x = std::sqrt(2.0);
    mvintersectioncursor* meeting = CtrlClick(x, -3);
    ASSERT_NE(meeting, nullptr);
    EXPECT_EQ(meeting->GetIntersectionKind(), mvintersectioncursor::KIND_PARAMETRIC);
    EXPECT_EQ(meeting->GetParent(0), &parabola);
    EXPECT_NEAR(meeting->GetTheta(), x, 1e-3) << "the parameter";
    EXPECT_EQ(meeting->GetParent(1), &level);
    EXPECT_NEAR(meeting->GetX(), x, 1e-3);
    EXPECT_NEAR(meeting->GetY(), -3, 1e-3);
    meeting->Recalculate();
    EXPECT_NEAR(meeting->GetX(), x, 1e-3);
}

// "Select Attachment" with the second choice puts the point on its other
// object and moves every dependant's link along; the first choice or
// Cancel change nothing.
TEST_F(GraphIntersection, SelectAttachmentMovesThePointAndItsDependants) {
    mvaxisobject* first = Line(-2, -2, 2, 2);
    mvaxisobject* second = Line(-2, 2, 2, -2);
    mvintersectioncursor* crossing = CtrlClick(0, 0);
    ASSERT_NE(crossing, nullptr);
    ASSERT_EQ(crossing->GetParent(0), first);
    mvaxisobject* foot = Build({crossing}, {first}, mvclosestpointonlineobject::TypeId, -1);
    ASSERT_NE(foot, nullptr);
    ASSERT_EQ(foot->GetParent(0), first);
    mvstring caption;
    {
        mvscripteddialogs script;
        script.Cancel();
        EXPECT_EQ(crossing->Edit(page_.get(), caption), IDCANCEL);
    }
    EXPECT_EQ(crossing->GetParent(0), first);
    mvscripteddialogs script;
    script
        .Act([](HWND dialog) {
            CheckRadioButton(dialog, mvselectattachmentdialog::FirstChoiceId,
                             mvselectattachmentdialog::SecondChoiceId,
                             mvselectattachmentdialog::SecondChoiceId);
        })
        .Press(IDOK);
    EXPECT_EQ(crossing->Edit(page_.get(), caption), IDOK);
    EXPECT_EQ(crossing->GetParent(0), second);
    EXPECT_EQ(crossing->GetParent(1), first);
    EXPECT_EQ(foot->GetParent(0), second);
    EXPECT_EQ(foot->GetParent(1), crossing);
}

} // namespace
