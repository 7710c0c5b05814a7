// The 2D point: moving and snapping, keys and the mouse, the visible test,
// the coincident flag, the step rule and angle units, the details text and
// the dialogs.
#include <gtest/gtest.h>

#include <cmath>

#include "expressions/mvconstant.h"
#include "platform/win/commctrl.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/winkeys.h"
#include "platform/win/winmessages.h"
#include "tests/objects2d/constructions/mvpointtesting.h"
#include "tests/platform/win/dialog_testing.h"

namespace {

constexpr int Free = mvcursor::STATE_FREE | mvcursor::STATE_MARKER;

using PointMoves = mvpointtest;

TEST_F(PointMoves, AFreePointSnapsToTheLatticeOnlyWhileItsSnappingIsOn) {
    mvcursor& point = AddPoint(0, 0);
    point.MoveTo(dc_.get(), 0.26, 0.24, 0);
    EXPECT_NEAR(point.GetX(), 0.3, 1e-12);
    EXPECT_NEAR(point.GetY(), 0.2, 1e-12);
    point.SetSnapping(0);
    point.MoveTo(dc_.get(), 0.26, 0.24, 0);
    EXPECT_EQ(point.GetX(), 0.26);
    // r and theta follow, in the page's degrees.
    point.MoveTo(dc_.get(), 0, 2, 0);
    EXPECT_DOUBLE_EQ(point.GetR(), 2);
    EXPECT_NEAR(point.GetTheta(), 90, 1e-9);
    // A point without a grid snap is never snapped.
    point.SetGridSnap(nullptr);
    point.SetSnapping(1);
    point.MoveTo(dc_.get(), 0.26, 0.24, 0);
    EXPECT_EQ(point.GetX(), 0.26);
}

// With spacing 0.1 an arrow moves 0.1; Ctrl a tenth, Shift ten times, both
// a hundredth (and the snap takes the same spacing). The snap's spacings
// are its own again afterwards.
TEST_F(PointMoves, ArrowKeysStepByTheSpacingAndItsModifiers) {
    struct mvcase {
        std::initializer_list<int> held;
        UINT key;
        double dx;
        double dy;
    };
    const mvcase cases[] = {
        {{}, VK_RIGHT, 0.1, 0},    {{VK_CONTROL}, VK_RIGHT, 0.01, 0},
        {{VK_SHIFT}, VK_UP, 0, 1}, {{VK_SHIFT, VK_CONTROL}, VK_LEFT, -0.001, 0},
        {{}, VK_DOWN, 0, -0.1},
    };
    for (const mvcase& c : cases) {
        mvcursor& point = AddPoint(1, 1);
        const double x = point.GetX();
        const double y = point.GetY();
        const mvheldkeys held(c.held);
        EXPECT_EQ(point.KeyDown(dc_.get(), c.key), 3);
        EXPECT_NEAR(point.GetX() - x, c.dx, 1e-12) << c.key;
        EXPECT_NEAR(point.GetY() - y, c.dy, 1e-12) << c.key;
    }
    EXPECT_DOUBLE_EQ(snap.xSpacing, 0.1);
    EXPECT_DOUBLE_EQ(snap.ySpacing, 0.1);
    EXPECT_EQ(AddPoint(1, 1).KeyDown(dc_.get(), 'A'), 0);
}

TEST_F(PointMoves, AFixedPointIgnoresTheMouseAndTheKeys) {
    mvcursor& point = AddPoint(1, 1, Free | mvcursor::STATE_FIXED);
    TPoint to(grid.WorldToPixelX(2), grid.WorldToPixelY(2));
    EXPECT_EQ(point.HandleMouse(nullptr, dc_.get(), WM_LBUTTONDOWN, MK_LBUTTON, &to), 0);
    point.HandleMouse(nullptr, dc_.get(), WM_MOUSEMOVE, MK_LBUTTON, &to);
    EXPECT_EQ(point.KeyDown(dc_.get(), VK_RIGHT), 0);
    EXPECT_EQ(point.GetX(), 1);
    EXPECT_EQ(point.GetY(), 1);
}

// A drag stops at the last visible place; x may lie one device pixel beyond
// the range, y never. A move that is not a drag goes anywhere.
TEST_F(PointMoves, ADragStopsAtThePlotEdge) {
    mvcursor& point = AddPoint(4.5, 4.5);
    point.SetSnapping(0);
    for (double y : {4.8, 4.95, 5.3, 6.0}) {
        TPoint at(grid.WorldToPixelX(4.5), grid.WorldToPixelY(y));
        point.HandleMouse(nullptr, dc_.get(), WM_MOUSEMOVE, MK_LBUTTON, &at);
    }
    EXPECT_LE(point.GetY(), grid.yMax);
    EXPECT_GT(point.GetY(), 4.9);
    point.MoveTo(dc_.get(), 5 + grid.GetXPixelWorld() / 2, 4, mvcursor::MOVE_XOR_FEEDBACK);
    EXPECT_GT(point.GetX(), 5);
    point.MoveTo(dc_.get(), 7, 4, mvcursor::MOVE_XOR_FEEDBACK);
    EXPECT_LT(point.GetX(), 5.1);
    point.MoveTo(dc_.get(), 7, 4, 0);
    EXPECT_EQ(point.GetX(), 7);
    // Back in from outside only with permission to leave the axes.
    point.MoveTo(dc_.get(), 1, 1, mvcursor::MOVE_XOR_FEEDBACK);
    EXPECT_EQ(point.GetX(), 7);
    point.MoveTo(dc_.get(), 1, 1, mvcursor::MOVE_XOR_FEEDBACK | mvcursor::MOVE_OUTSIDE_AXES);
    EXPECT_EQ(point.GetX(), 1);
}

TEST_F(PointMoves, ThePresentPlaceOrARefusedOneChangesNothing) {
    mvtestcurve curve(mvaxisobject::CURVE_Y_OF_X);
    mvcursor& point = AddPointOn(curve, 2, 0);
    EXPECT_EQ(point.GetY(), 4);
    auto* dependant = new mvtestdependant();
    point.AddChild(dependant);
    point.MoveTo(dc_.get(), 2, 4, mvcursor::MOVE_RECALCULATE_DEPENDANTS);
    EXPECT_EQ(dependant->recalculations, 0);
    point.MoveTo(dc_.get(), 1, 0, mvcursor::MOVE_RECALCULATE_DEPENDANTS);
    EXPECT_EQ(point.GetY(), 1);
    EXPECT_EQ(dependant->recalculations, 1);
    curve.refuse = true;
    point.MoveTo(dc_.get(), 3, 0, mvcursor::MOVE_RECALCULATE_DEPENDANTS);
    EXPECT_EQ(point.GetX(), 1);
    EXPECT_EQ(dependant->recalculations, 1);
}

TEST_F(PointMoves, CoincidentPointsAreFlaggedOnPagesOfAtMostFiftyPoints) {
    mvcursor& first = AddPoint(1, 1);
    mvcursor& second = AddPoint(2, 2);
    second.MoveTo(dc_.get(), 1, 1, 0);
    EXPECT_NE(second.GetDisplayFlags() & mvcursor::DISPLAY_COINCIDENT, 0);
    EXPECT_EQ(first.GetDisplayFlags() & mvcursor::DISPLAY_COINCIDENT, 0);
    second.MoveTo(dc_.get(), 3, 3, mvcursor::MOVE_SKIP_COINCIDENT_TEST);
    EXPECT_NE(second.GetDisplayFlags() & mvcursor::DISPLAY_COINCIDENT, 0);
    second.MoveTo(dc_.get(), 2, 2, 0);
    EXPECT_EQ(second.GetDisplayFlags() & mvcursor::DISPLAY_COINCIDENT, 0);
    for (int i = 0; i < 49; ++i) {
        AddPoint(-4, -4 + 0.1 * i);
    }
    ASSERT_EQ(points.GetInstance()->GetCount(), 51);
    second.MoveTo(dc_.get(), 1, 1, 0);
    EXPECT_EQ(second.GetDisplayFlags() & mvcursor::DISPLAY_COINCIDENT, 0);
}

// The step along a parent by its kind and the page's unit, and theta and
// the step converted when the page changes its unit.
TEST_F(PointMoves, TheStepFollowsTheParentAndTheAngleUnit) {
    mvtestcurve line(mvaxisobject::CURVE_Y_OF_X);
    mvtestcurve circle(mvaxisobject::CURVE_PARAMETRIC, true);
    mvtestcurve other(mvaxisobject::CURVE_POLAR);
    snap.xSpacing = 0.5;
    EXPECT_EQ(AddPointOn(line, 1, 0).GetStep(), 0.5);
    mvcursor& onCircle = AddPointOn(circle, 1, 0);
    EXPECT_EQ(onCircle.GetStep(), 1);
    mvcursor& onOther = AddPointOn(other, 1, 0);
    EXPECT_EQ(onOther.GetStep(), 4);
    onOther.SetSnapping(0);
    onOther.MoveToPolar(dc_.get(), 2, 90, 0);
    EXPECT_EQ(onOther.GetTheta(), 90);
    grid.angleUnit = mvgrid::RADIANS;
    onOther.Recalculate();
    EXPECT_NEAR(onOther.GetTheta(), 1.570796327, 1e-12);
    EXPECT_NEAR(onOther.GetStep(), 0.0981747704375, 1e-12);
    EXPECT_EQ(onOther.GetThetaUnit(), mvcursor::THETA_RADIANS);
}

TEST_F(PointMoves, PolarGridArrowsChangeRAndTheta) {
    grid.options |= mvgrid::OPTION_POLAR_GRID;
    mvcursor& point = AddPoint(0, 0);
    point.SetSnapping(0);
    point.MoveToPolar(dc_.get(), 1, 30, 0);
    const double step = snap.thetaStep;
    point.KeyDown(dc_.get(), VK_UP);
    EXPECT_NEAR(point.GetR(), 1 + snap.rSpacing, 1e-12);
    point.KeyDown(dc_.get(), VK_RIGHT);
    EXPECT_NEAR(point.GetTheta(), 30 + step, 1e-12);
}

using PointTexts = mvpointtest;

TEST_F(PointTexts, DetailsOfAFreePointAndOnAPolarGrid) {
    mvcursor& point = AddPoint(1.5, -2);
    EXPECT_EQ(point.GetDetailsText(0), mvstring(u"x = 1.5, y = -2\t"));
    EXPECT_EQ(point.GetDetailsText(2), mvstring(u"(1.5, -2)\t"));
    EXPECT_EQ(point.GetDetailsText(8), mvstring(u"\u0633 = 1.5, \u0635 = -2\t"));
    grid.options |= mvgrid::OPTION_POLAR_GRID;
    point.SetSnapping(0);
    point.MoveToPolar(dc_.get(), 2, 45, 0);
    EXPECT_EQ(point.GetDetailsText(0), mvstring(u"r = 2, \u03B8 = 45\u00B0\t"));
    // The list separator is the locale's.
    const mvscopedlocale german(0x0407);
    grid.options &= ~mvgrid::OPTION_POLAR_GRID;
    point.MoveTo(dc_.get(), 1.5, -2, 0);
    EXPECT_EQ(point.GetDetailsText(2), mvstring(u"(1,5; -2)\t"));
}

// A formula typed in the dialog stays as typed, in the dialog and with
// flag 1 in the details; a change of its constant moves the point.
TEST_F(PointTexts, TypedFormulasAndTheirConstants) {
    mvcursor& point = AddPoint(0, 0);
    mvscripteddialogs script;
    script.Act([](HWND dialog) { SetDlgItemTextW(dialog, 5953, u"a+1"); }).Press(IDOK);
    mvstring caption;
    EXPECT_EQ(point.Edit(nullptr, caption), IDOK);
    EXPECT_EQ(point.GetX(), 2); // a new constant starts at 1
    EXPECT_EQ(point.GetDetailsText(1).Find(mvstring(u"x = a+1"), 0), 0);
    EXPECT_EQ(point.GetDetailsText(0).Find(mvstring(u"x = 2,"), 0), 0);
    mvconstantlist constants;
    point.GetConstants(constants);
    ASSERT_EQ(constants.GetInstance()->GetCount(), 1);
    auto* a = dynamic_cast<mvconstant*>(constants.GetInstance()->GetAt(0));
    a->value = 2;
    point.OnConstantChanged(dc_.get(), mvstring(u"a"), 0);
    EXPECT_EQ(point.GetX(), 3);
    point.OnConstantChanged(dc_.get(), mvstring(u"b"), 0);
    EXPECT_EQ(point.GetX(), 3);
    // Cancel changes nothing.
    script.Cancel();
    EXPECT_EQ(point.Edit(nullptr, caption), IDCANCEL);
    EXPECT_EQ(point.GetX(), 3);
}

// A point on a parametric curve: its parameter and step in one dialog;
// the step then drives the keys.
TEST_F(PointTexts, AStepTypedForAParametricCurveDrivesTheKeys) {
    mvtestcurve curve(mvaxisobject::CURVE_PARAMETRIC);
    mvcursor& point = AddPointOn(curve, 1, 0);
    mvscripteddialogs script;
    script
        .Act([](HWND dialog) {
            SetDlgItemTextW(dialog, 5953, u"0");
            SetDlgItemTextW(dialog, 5954, u"0.5");
        })
        .Press(IDOK);
    mvstring caption;
    EXPECT_EQ(point.Edit(nullptr, caption), IDOK);
    EXPECT_EQ(point.GetStep(), 0.5);
    point.KeyDown(dc_.get(), VK_RIGHT);
    EXPECT_DOUBLE_EQ(point.GetTheta(), 0.5);
    EXPECT_NEAR(point.GetX(), std::cos(0.5), 1e-12);
}

} // namespace
