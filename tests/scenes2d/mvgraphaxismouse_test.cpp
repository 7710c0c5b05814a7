// The mouse, keys and selection of the 2D graph scene, driven as a user
// would through MouseEvent on a real window and device context: clicks that
// cycle through crossing curves, Shift-clicks, the selection band, Tab and
// Escape, the zoom and pan tools, double clicks on the axes, the hand-over
// to objects that take the mouse, and the result bits of each step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/TMVantaApp.h"
#include "core/mvaxisobject.h"
#include "expressions/mvequation.h"
#include "expressions/mvexpression.h"
#include "objects2d/constructions/mvcircleobject.h"
#include "objects2d/constructions/mvcursor.h"
#include "objects2d/constructions/mvlinefromtwopointsobject.h"
#include "platform/owl/TWindow.h"
#include "platform/win/locale.h"
#include "platform/win/winkeys.h"
#include "platform/win/winmessages.h"
#include "scenes2d/mvgraphaxis.h"
#include "scenes2d/mvgraphaxiswalk.h"
#include "tests/scenes2d/mvaxistesting.h"
#include "tests/scenes2d/mvgriddrawtesting.h"
#include "tests/scenes2d/mvtypedequationrunner.h"

namespace {

// MouseEvent answers with these bits joined by |. The tests compare the whole value, so an
// unexpected extra bit fails a test just as a missing one does.
constexpr int Status = mvaxis::RESULT_STATUS;
constexpr int Redraw = mvaxis::RESULT_REDRAW;
constexpr int Recompute = mvaxis::RESULT_RECOMPUTE;

// A drawn marker at a world position with parent slots: stands for points
// and objects of classes that this part of the program does not make.
class mvmousetestmarker : public mvaxisobject {
public:
    // The type id is given by the test, so one class can play a point in scene.points or a segment
    // or scribble in scene.objects.
    mvmousetestmarker(double x, double y, int typeId) : x_(x), y_(y), typeId_(typeId) {}

    int GetTypeId() const override { return typeId_; }
    int GetPosition(double* x, double* y) override {
        *x = x_;
        *y = y_;
        // The position is fixed at construction, so there is no failing case to report and the
        // answer is 1 each time.
        return 1;
    }
    // Within five pixels of the marker.
    int HitTest(TPoint* point) override {
        // Without a grid there is no way to turn the world position into pixels, so an unattached
        // marker is simply not hit.
        if (grid_ == nullptr) {
            return 0;
        }
        // GetXPixel may carry a sign, hence the abs. The same reach serves both directions, so the
        // hit area is a square, and two markers at one position are both hit by the same click.
        const int reach = 5 * std::abs(grid_->GetXPixel());
        return std::abs(point->x - grid_->WorldToPixelX(x_)) <= reach &&
                       std::abs(point->y - grid_->WorldToPixelY(y_)) <= reach
                   ? 1
                   : 0;
    }
    int IsInRect(TRect* rect) override {
        // A rectangle may have its corners in any order, and with y growing upwards its top is the
        // larger number. Normalized sorts the edges before Contains compares them.
        return grid_ != nullptr &&
                       rect->Normalized().Contains(TPoint(grid_->WorldToPixelX(x_), grid_->WorldToPixelY(y_)))
                   ? 1
                   : 0;
    }
    // Notes the message and gives back whatever the test put into answer, so a test can see both
    // what the scene forwarded and what it does with the reply.
    int HandleMouse(TWindow*, TDC*, UINT message, UINT, TPoint*) override {
        messages.push_back(message);
        return answer;
    }
    void SetParent(mvaxisobject* parent, int index) override {
        // Slots may be filled in any order: setting slot 1 first makes slot 0 a null parent. The
        // index must not be negative.
        if (index >= static_cast<int>(parents_.size())) {
            parents_.resize(index + 1, nullptr);
        }
        parents_[index] = parent;
    }
    void RemoveParent(mvaxisobject* parent, int index) override {
        // The slot is cleared only while it still holds this very parent, so removing the old
        // parent after a new one was set in the same slot does no damage.
        if (index < static_cast<int>(parents_.size()) && parents_[index] == parent) {
            parents_[index] = nullptr;
        }
    }
    // This counts slots, not parents: a slot emptied by RemoveParent stays and is still counted.
    int GetParentCount() const override { return static_cast<int>(parents_.size()); }
    mvaxisobject* GetParent(int index) const override {
        return index < static_cast<int>(parents_.size()) ? parents_[index] : nullptr;
    }

    // Messages in the order they arrived, which lets a test compare the whole sequence at once.
    std::vector<UINT> messages;
    int answer = 0;

private:
    double x_;
    double y_;
    int typeId_;
    // Plain links to objects held elsewhere; the marker does not delete its parents.
    std::vector<mvaxisobject*> parents_;
};

// The scene learns what a marker is from GetTypeId alone. The tests put PointType markers into
// scene.points and the other two types into scene.objects.
constexpr int PointType = 201;
constexpr int SegmentType = 209;
constexpr int ScribbleType = 274;

// Fixture for the mouse tests. Members are built in the order they are declared, so the
// application exists before the scene and outlives it.
class GraphMouse : public mvgriddrawtest {
protected:
    void SetUp() override {
        mvgriddrawtest::SetUp();
        // The page wraps the window made by the base class instead of creating its own, which is
        // why the capture test can compare GetCapture with window_.
        page_ = std::make_unique<TWindow>(window_);
        // In mode 2 a change of selection comes back as the Redraw bit. In mode 1 it is drawn at
        // once and no bit is returned, so the expected results in most tests depend on this line.
        application.Preferences.PlottingMode = 2;
        scene.Layout(*dc_, Client());
        scene.Layout(*dc_, Client());
    }
    void TearDown() override {
        // The wrapper goes before the base class takes down the window it refers to.
        page_.reset();
        mvgriddrawtest::TearDown();
    }

    // An equation as typed in the equation dialog, sampled for the view.
    mvequation& Add(const char16_t* text) {
        // The runner stands in for the dialog: AddEquation picks up the text typed here. The new
        // equation is the last in the list, and PrepareEquations must run before the curve can be
        // hit by a click.
        equationDialog_.Type(text);
        // EXPECT and not ASSERT, because an ASSERT can only be used in a function that returns
        // void.
        EXPECT_EQ(scene.equations.AddEquation(nullptr, nullptr), 1);
        scene.PrepareEquations();
        return Equation(scene.GetEquationCount() - 1);
    }
    mvequation& Equation(int index) const {
        // The index counts from 0 and must name an existing equation, since the result of the cast
        // is dereferenced without a check.
        return *dynamic_cast<mvequation*>(scene.equations.GetInstance()->GetAt(index));
    }
    // A click selects the first branch of an equation and not the equation itself, so the tests
    // compare selections with this.
    mvexpression& Branch(int equation) const { return *Equation(equation).GetBranch(0); }
    mvmousetestmarker& AddMarker(mvaxisobjectlist& list, double x, double y, int typeId) {
        auto* marker = new mvmousetestmarker(x, y, typeId);
        // The marker needs its grid before the scene asks for hits: HitTest and IsInRect answer 0
        // without one.
        marker->SetAxis(&scene.grid);
        list.GetInstance()->Append(marker);
        return *marker;
    }

    TPoint At(double x, double y) const {
        // The result is rounded to whole units, so turning it back into world coordinates need not
        // give exactly x and y.
        return TPoint(scene.grid.WorldToPixelX(x), scene.grid.WorldToPixelY(y));
    }
    int Mouse(UINT message, TPoint point, UINT keys = 0) {
        if (message == WM_LBUTTONDOWN) {
            // Windows reports the left button as held in the message of its own press, but no
            // longer in that of its release, so the flag is added for the press only.
            keys |= MK_LBUTTON;
        }
        return scene.MouseEvent(*page_, *dc_, message, keys, point);
    }
    int Click(TPoint point, UINT keys = 0) {
        // The bits of press and release are merged here. A test that has to tell them apart calls
        // Mouse for each message.
        return Mouse(WM_LBUTTONDOWN, point, keys) | Mouse(WM_LBUTTONUP, point, keys);
    }
    int Drag(TPoint from, TPoint to, UINT keys = 0) {
        Mouse(WM_LBUTTONDOWN, from, keys);
        // The pointer goes by way of the midpoint, so the scene sees a move that is not yet the
        // end: a drag from (-2, -1) to (2, 1) passes the origin. Only the bits of the release are
        // returned.
        Mouse(WM_MOUSEMOVE, TPoint((from.x + to.x) / 2, (from.y + to.y) / 2), keys | MK_LBUTTON);
        Mouse(WM_MOUSEMOVE, to, keys | MK_LBUTTON);
        return Mouse(WM_LBUTTONUP, to, keys);
    }
    int SelectedCount(const mvdoublelist& list) const { return MemberCount(list); }
    bool IsSelectedIn(const mvdoublelist& list, const mvobject* object) const {
        // IndexOf gives a negative number for an object that is not in the list.
        return list.GetInstance()->IndexOf(object, 0) >= 0;
    }

    // A fixed locale keeps number text the same on every machine. It is declared first so that it
    // already holds while the application and the scene are built.
    const mvscopedlocale english{0x0409};
    TMVantaApp application;
    mvgraphaxis scene;
    std::unique_ptr<TWindow> page_;

private:
    mvtypedequationrunner equationDialog_;
};

TEST_F(GraphMouse, RepeatedClicksCycleThroughCrossingCurves) {
    Add(u"y=x");
    Add(u"y=-x");
    // Clicks 0 and 2 must find the first curve, clicks 1 and 3 the second. Four clicks show that
    // the cycle comes round and does not stop at the last curve.
    mvexpression* branches[2] = {&Branch(0), &Branch(1)};
    // The crossing at the origin: each click selects the other curve.
    for (int click = 0; click < 4; ++click) {
        EXPECT_EQ(Click(At(0, 0)), Redraw) << click;
        mvexpression* expected = branches[click % 2];
        mvexpression* other = branches[1 - click % 2];
        // The list and the flags are checked together: the newly selected curve must have replaced
        // the old one in the list, and the old one must have lost its own flag.
        ASSERT_EQ(SelectedCount(scene.selectedObjects), 1) << click;
        EXPECT_EQ(scene.GetSelectedObject(), expected) << click;
        EXPECT_EQ(expected->IsSelected(), 1) << click;
        EXPECT_EQ(other->IsSelected(), 0) << click;
    }
    // Away from the crossing only one curve lies under the mouse.
    Click(At(2, -2));
    // The last click of the loop left y=-x selected, so both clicks here land on a curve that is
    // already selected. With no other curve under the mouse the selection stays as it is.
    EXPECT_EQ(scene.GetSelectedObject(), branches[1]);
    Click(At(2, -2));
    EXPECT_EQ(scene.GetSelectedObject(), branches[1]);
    // Empty space clears the selection.
    EXPECT_EQ(Click(At(2, 1)), Redraw);
    // At x=2 the curves run through 2 and -2, so the point (2, 1) lies on neither.
    EXPECT_EQ(SelectedCount(scene.selectedObjects), 0);
    EXPECT_EQ(branches[1]->IsSelected(), 0);
}

TEST_F(GraphMouse, ShiftClickAddsAndTogglesAndEmptySpaceKeepsTheSelection) {
    Add(u"y=x");
    Add(u"y=-x");
    Click(At(2, 2));
    // The point (2, -2) is on y=-x only. With Shift the curve joins y=x in the selection; without
    // it the curve would replace y=x.
    Click(At(2, -2), MK_SHIFT);
    EXPECT_EQ(SelectedCount(scene.selectedObjects), 2);
    EXPECT_EQ(Branch(0).IsSelected(), 1);
    EXPECT_EQ(Branch(1).IsSelected(), 1);
    // Shift on empty space keeps it; Shift on a selected curve deselects it.
    Click(At(2, 1), MK_SHIFT);
    EXPECT_EQ(SelectedCount(scene.selectedObjects), 2);
    Click(At(2, 2), MK_SHIFT);
    // Only the clicked curve leaves: the count falls from 2 to 1 and y=-x keeps its flag.
    EXPECT_EQ(SelectedCount(scene.selectedObjects), 1);
    EXPECT_EQ(Branch(0).IsSelected(), 0);
    EXPECT_EQ(Branch(1).IsSelected(), 1);
}

// In multi-select mode a plain click adds; a click without a drag on what
// is already selected deselects it when the button comes up.
TEST_F(GraphMouse, MultiSelectClicksAddAndAClickOnASelectedCurveDeselects) {
    // The option makes plain clicks behave as Shift-clicks do when they add a curve.
    scene.mouse.multiSelectWithoutShift = 1;
    Add(u"y=x");
    Add(u"y=-x");
    Click(At(2, 2));
    Click(At(2, -2));
    EXPECT_EQ(SelectedCount(scene.selectedObjects), 2);
    // Press and release are sent one by one because the curve must still be selected between them:
    // at the press it is not yet known whether a drag will follow.
    EXPECT_EQ(Mouse(WM_LBUTTONDOWN, At(2, 2)), Redraw);
    EXPECT_EQ(Branch(0).IsSelected(), 1);
    EXPECT_EQ(Mouse(WM_LBUTTONUP, At(2, 2)), Redraw);
    EXPECT_EQ(Branch(0).IsSelected(), 0);
    EXPECT_EQ(SelectedCount(scene.selectedObjects), 1);
    // Empty space clears the selection in this mode too.
    Click(At(2, 1));
    EXPECT_EQ(SelectedCount(scene.selectedObjects), 0);
}

TEST_F(GraphMouse, HiddenCurvesAndPointsAreNeverHit) {
    mvequation& shown = Add(u"y=x");
    mvequation& hidden = Add(u"y=-x");
    // The flag is set on the equation, while the hit test returns branches, so hiding an equation
    // has to cover its branches too. The other flags are kept.
    hidden.SetFlags(hidden.GetFlags() | mvaxisobject::FLAG_HIDDEN);
    // Both curves pass through the origin. Asking twice shows that the search does not move on to
    // the hidden curve the second time.
    for (int click = 0; click < 2; ++click) {
        EXPECT_EQ(scene.HitTestObjects(At(0, 0), nullptr, 1), shown.GetBranch(0)) << click;
    }
    mvmousetestmarker& point = AddMarker(scene.points, 1, 3, PointType);
    // The marker is first found while visible, so that the null further down can only come from
    // the hidden flag.
    EXPECT_EQ(scene.HitTestPoints(At(1, 3)), &point);
    point.SetFlags(mvaxisobject::FLAG_HIDDEN);
    EXPECT_EQ(scene.HitTestPoints(At(1, 3)), nullptr);
}

TEST_F(GraphMouse, AnUnselectedPointIsFoundBeforeASelectedOneUnderIt) {
    // Both markers share one position and differ only in their place in the list, where upper was
    // added last.
    mvmousetestmarker& lower = AddMarker(scene.points, 1, 1, PointType);
    mvmousetestmarker& upper = AddMarker(scene.points, 1, 1, PointType);
    lower.SetSelected(1);
    // With lower selected, the search prefers the unselected upper. Once both are selected that
    // preference decides nothing, and the one added last is still found.
    EXPECT_EQ(scene.HitTestPoints(At(1, 1)), &upper);
    upper.SetSelected(1);
    EXPECT_EQ(scene.HitTestPoints(At(1, 1)), &upper);
    // Ignoring one gives the other.
    EXPECT_EQ(scene.HitTestPoints(At(1, 1), &upper), &lower);
}

TEST_F(GraphMouse, ClickOnAPointSelectsItAsTheCurrentPoint) {
    Add(u"y=x");
    mvmousetestmarker& point = AddMarker(scene.points, 1, 1, PointType);
    // The point lies on the curve and comes first.
    EXPECT_EQ(Click(At(1, 1)), Redraw);
    EXPECT_EQ(scene.GetSelectedPoint(), &point);
    EXPECT_EQ(point.IsSelected(), 1);
    // The curve y=x also passes through (1, 1), and an empty object list shows that the point
    // alone was taken.
    EXPECT_EQ(SelectedCount(scene.selectedObjects), 0);
}

TEST_F(GraphMouse, TabWalksThePointsAndWraps) {
    // With no points in the scene the key has nothing to walk through and asks for no redraw.
    EXPECT_EQ(scene.KeyDown(*dc_), 0);
    mvmousetestmarker* points[3] = {&AddMarker(scene.points, -1, 1, PointType),
                                    &AddMarker(scene.points, 0, 1, PointType),
                                    &AddMarker(scene.points, 1, 1, PointType)};
    // Five presses over three points give 0, 1, 2, 0, 1. The first press has no selected point to
    // start from and takes the first in the list.
    for (int press = 0; press < 5; ++press) {
        EXPECT_EQ(scene.KeyDown(*dc_), Redraw) << press;
        mvmousetestmarker* expected = points[press % 3];
        EXPECT_EQ(scene.GetSelectedPoint(), expected) << press;
        EXPECT_EQ(SelectedCount(scene.selectedPoints), 1) << press;
        for (mvmousetestmarker* point : points) {
            // The flag of each point is checked as well as the list, so a point that was left
            // behind must also have been unmarked.
            EXPECT_EQ(point->IsSelected(), point == expected ? 1 : 0) << press;
        }
    }
}

TEST_F(GraphMouse, EscapeFirstLeavesTheToolThenClearsTheSelection) {
    Add(u"y=x");
    Click(At(2, 2));
    application.MouseMode = mvaxis::TOOL_ZOOM_IN;
    // The result is 0 because only the tool changed: the selection survives the first call, and
    // the second one clears it.
    EXPECT_EQ(scene.CancelToolOrClearSelection(*dc_), 0);
    EXPECT_EQ(application.MouseMode, mvaxis::TOOL_SELECT);
    EXPECT_EQ(Branch(0).IsSelected(), 1);
    EXPECT_EQ(scene.CancelToolOrClearSelection(*dc_), Status | Redraw);
    EXPECT_EQ(SelectedCount(scene.selectedObjects), 0);
    EXPECT_EQ(Branch(0).IsSelected(), 0);
}

TEST_F(GraphMouse, BandSelectsThePointsAndObjectsInsideIt) {
    Add(u"y=x");
    mvmousetestmarker& inside = AddMarker(scene.points, -3, 2, PointType);
    mvmousetestmarker& outside = AddMarker(scene.points, 3, -2, PointType);
    mvmousetestmarker& segment = AddMarker(scene.objects, -2, 3, SegmentType);
    // The band covers x from -4 to -1 and y from 1.5 to 3.5. That takes in the markers at (-3, 2)
    // and (-2, 3) and leaves out the one at (3, -2).
    EXPECT_EQ(Drag(At(-4, 3.5), At(-1, 1.5)), Status | Recompute);
    EXPECT_TRUE(IsSelectedIn(scene.selectedPoints, &inside));
    EXPECT_FALSE(IsSelectedIn(scene.selectedPoints, &outside));
    EXPECT_TRUE(IsSelectedIn(scene.selectedObjects, &segment));
    EXPECT_EQ(segment.IsSelected(), 1);
    EXPECT_EQ(outside.IsSelected(), 0);
    // Equations are not taken by the band.
    EXPECT_EQ(Branch(0).IsSelected(), 0);
    // A click on empty space is no band: it selects nothing.
    EXPECT_EQ(Click(At(-3.5, 3)), Redraw);
    EXPECT_EQ(SelectedCount(scene.selectedPoints), 0);
}

TEST_F(GraphMouse, ZoomToolsActOnReleaseAndTheRightButtonEndsThem) {
    struct mvcase {
        int tool;
        double halfWidth;
        double halfHeight;
    };
    // Each case starts from half sizes 6 and 4. Zooming in halves them, zooming out doubles them,
    // a tool for one axis leaves the other alone, and moving the centre keeps both.
    const mvcase cases[] = {
        {mvaxis::TOOL_ZOOM_IN, 3, 2},    {mvaxis::TOOL_ZOOM_OUT, 12, 8},   {mvaxis::TOOL_ZOOM_IN_X, 3, 4},
        {mvaxis::TOOL_ZOOM_OUT_Y, 6, 8}, {mvaxis::TOOL_MOVE_CENTRE, 6, 4},
    };
    for (const mvcase& c : cases) {
        // Each case changes the view, so the ranges are put back first. Layout then has to carry
        // them into the grid before At can convert a point.
        scene.ranges[mvaxis::X_MIN] = -6;
        scene.ranges[mvaxis::X_MAX] = 6;
        scene.ranges[mvaxis::Y_MIN] = -4;
        scene.ranges[mvaxis::Y_MAX] = 4;
        scene.Layout(*dc_, Client());
        application.MouseMode = c.tool;
        const TPoint point = At(2, 1);
        // The view is centred on the pixel that was clicked, so the expected centre is read back
        // from the rounded point and not taken as exactly (2, 1).
        const double x = scene.grid.PixelToWorldX(point.x);
        const double y = scene.grid.PixelToWorldY(point.y);
        EXPECT_EQ(Mouse(WM_LBUTTONDOWN, point), 0) << c.tool;
        // The press alone must leave the range as it was; the zoom belongs to the release.
        EXPECT_EQ(scene.ranges[mvaxis::X_MAX], 6) << c.tool;
        EXPECT_EQ(Mouse(WM_LBUTTONUP, point), Status | Recompute) << c.tool;
        const bool xChanges = c.tool != mvaxis::TOOL_ZOOM_OUT_Y;
        const bool yChanges = c.tool != mvaxis::TOOL_ZOOM_IN_X;
        // An axis the tool does not touch keeps its centre at 0. For TOOL_ZOOM_IN_X at about x=2
        // this expects x from -1 to 5 and y from -4 to 4.
        const double cx = xChanges ? x : 0;
        const double cy = yChanges ? y : 0;
        ExpectRangesNear(scene, cx - c.halfWidth, cx + c.halfWidth, cy - c.halfHeight, cy + c.halfHeight);
        // The tool stays active after use, so that it can be applied again, until the right button
        // brings back the select tool.
        EXPECT_EQ(application.MouseMode, c.tool);
        EXPECT_EQ(Mouse(WM_RBUTTONUP, point), 0);
        EXPECT_EQ(application.MouseMode, mvaxis::TOOL_SELECT);
    }
}

TEST_F(GraphMouse, ZoomBoxAndPanChangeTheView) {
    application.MouseMode = mvaxis::TOOL_ZOOM_IN_BOX;
    EXPECT_EQ(Drag(At(-2, -1), At(2, 1)), Status | Recompute);
    // The box is 4 units wide. The test asks only that the view became narrower than 12, not that
    // it matches the box exactly.
    EXPECT_LT(scene.ranges[mvaxis::X_MAX] - scene.ranges[mvaxis::X_MIN], 12);

    application.MouseMode = mvaxis::TOOL_DRAG;
    // Read after the zoom, because the pan starts from the zoomed view.
    const double xMin = scene.ranges[mvaxis::X_MIN];
    const TPoint from = At(0, 0);
    EXPECT_EQ(Mouse(WM_LBUTTONDOWN, from), 0);
    EXPECT_EQ(scene.panning, 1);
    // While the mouse is captured, moves and the release still reach the window when the pointer
    // has left it. The release must give the capture back.
    EXPECT_EQ(GetCapture(), window_);
    const TPoint to(from.x + 500, from.y);
    // Pulling to the right takes the graph along, so smaller x values come into view and X_MIN
    // falls. Moves ask for a recompute only, and the status text is left to the release.
    EXPECT_EQ(Mouse(WM_MOUSEMOVE, to, MK_LBUTTON), Recompute);
    EXPECT_LT(scene.ranges[mvaxis::X_MIN], xMin);
    EXPECT_EQ(Mouse(WM_LBUTTONUP, to), Status | Recompute);
    EXPECT_EQ(scene.panning, 0);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(GraphMouse, ResultBitsFollowThePlottingMode) {
    Add(u"y=x");
    // Hovering asks for nothing.
    EXPECT_EQ(Mouse(WM_MOUSEMOVE, At(2, 2)), 0);
    EXPECT_EQ(Mouse(WM_MOUSEMOVE, At(2, 1)), 0);
    // Direct plotting draws the change at once: no redraw is asked.
    application.Preferences.PlottingMode = 1;
    EXPECT_EQ(Mouse(WM_LBUTTONDOWN, At(2, 2)), 0);
    // The curve is selected although the result was 0: the work was done and only the request for
    // a redraw is absent.
    EXPECT_EQ(Branch(0).IsSelected(), 1);
    EXPECT_EQ(Mouse(WM_LBUTTONUP, At(2, 2)), 0);
    application.Preferences.PlottingMode = 2;
    EXPECT_EQ(Mouse(WM_LBUTTONDOWN, At(2, 2)), Redraw);
    // Outside the plot area a button down does nothing.
    const TRect plot = scene.grid.GetPlotRect().Normalized();
    // Normalized makes left and top the smaller values, so subtracting 200 from each gives a point
    // outside the plot in both directions.
    EXPECT_EQ(Mouse(WM_LBUTTONDOWN, TPoint(plot.left - 200, plot.top - 200)), 0);
}

// A plain TEST without the fixture, so no TMVantaApp has been built. The null context and window
// show that the event is given up before either is needed.
TEST(GraphMouseWithoutApplication, DoesNothing) {
    mvgraphaxis scene;
    TDC dc(static_cast<HDC>(nullptr));
    TWindow page(static_cast<HWND>(nullptr));
    EXPECT_EQ(scene.MouseEvent(page, dc, WM_LBUTTONDOWN, MK_LBUTTON, TPoint(0, 0)), 0);
}

// The counter lives outside the fixture so that the free function below can reach it. The test
// sets it back to 0 before use.
int axesDialogRuns = 0;
int AcceptedAxesDialog(mvgraphaxis&, TWindow*, bool) {
    ++axesDialogRuns;
    // The answer 1 plays a dialog closed with OK, which is what makes the double click return
    // Status and Recompute.
    return 1;
}

TEST_F(GraphMouse, DoubleClickOnAnAxisOpensTheAxesDialog) {
    // The runner is shared by all scenes, so the old one is kept and put back at the end. The
    // checks in between are EXPECTs, which do not leave the test early and skip that.
    const auto previous = mvgraphaxis::SetGraphDialogRunner(AcceptedAxesDialog);
    axesDialogRuns = 0;
    // The point (2.5, 0) lies on the x axis, and (2.5, 1.5) further down is clear of both axes.
    EXPECT_EQ(Mouse(WM_LBUTTONDBLCLK, At(2.5, 0)), Status | Recompute);
    EXPECT_EQ(axesDialogRuns, 1);
    // Away from the axes nothing opens.
    EXPECT_EQ(Mouse(WM_LBUTTONDBLCLK, At(2.5, 1.5)), 0);
    EXPECT_EQ(axesDialogRuns, 1);
    // Only the select tool edits.
    application.MouseMode = mvaxis::TOOL_ZOOM_IN;
    EXPECT_EQ(Mouse(WM_LBUTTONDBLCLK, At(2.5, 0)), 0);
    EXPECT_EQ(axesDialogRuns, 1);
    mvgraphaxis::SetGraphDialogRunner(previous);
}

// Objects with their own mouse handling see every message while they are
// the current selected object; a finished scribble then leaves the selection.
TEST_F(GraphMouse, TheCurrentSelectedObjectSeesTheMouse) {
    mvmousetestmarker& scribble = AddMarker(scene.objects, 4, 3, ScribbleType);
    // This answer must come back from MouseEvent unchanged, which shows that the object handled
    // the message.
    scribble.answer = Status;
    // The scribble is put into the selection directly, with no click, so its message list holds
    // only what the test sends.
    scene.selectedObjects.GetInstance()->Append(&scribble);
    application.MouseMode = 20;
    EXPECT_EQ(Mouse(WM_MOUSEMOVE, At(1, 1), MK_LBUTTON), Status);
    EXPECT_EQ(Mouse(WM_LBUTTONUP, At(1, 1)), Status);
    EXPECT_EQ(scribble.messages, (std::vector<UINT>{WM_MOUSEMOVE, WM_LBUTTONUP}));
    EXPECT_EQ(SelectedCount(scene.selectedObjects), 0);
    // The finished scribble leaves the selection only: it stays in the scene's own object list.
    EXPECT_EQ(SelectedCount(scene.objects), 1);
}

TEST_F(GraphMouse, SelectAllTakesTheBranchesOfVisibleEquations) {
    Add(u"y=x");
    mvequation& hidden = Add(u"y=-x");
    AddMarker(scene.points, 1, 2, PointType);
    AddMarker(scene.objects, 2, 1, SegmentType);
    hidden.SetFlags(hidden.GetFlags() | mvaxisobject::FLAG_HIDDEN);
    EXPECT_EQ(scene.SelectAll(*dc_), 1);
    // The two are the branch of y=x and the segment. The hidden equation adds nothing, and the
    // point is counted in its own list.
    EXPECT_EQ(SelectedCount(scene.selectedObjects), 2);
    EXPECT_TRUE(IsSelectedIn(scene.selectedObjects, &Branch(0)));
    EXPECT_FALSE(IsSelectedIn(scene.selectedObjects, &Equation(0)));
    EXPECT_FALSE(IsSelectedIn(scene.selectedObjects, &Branch(1)));
    EXPECT_EQ(SelectedCount(scene.selectedPoints), 1);
    // Hiding the selection hides the point and the object and empties the lists.
    EXPECT_EQ(scene.SetObjectsHidden(true, false), 1);
    EXPECT_EQ(SelectedCount(scene.selectedPoints), 0);
    EXPECT_EQ(scene.HitTestPoints(At(1, 2)), nullptr);
}

TEST_F(GraphMouse, ReplaceParentMovesTheObjectToTheNewPointAndDropsTheOld) {
    mvmousetestmarker& start = AddMarker(scene.points, 0, 0, PointType);
    mvmousetestmarker& end = AddMarker(scene.points, 1, 1, PointType);
    mvmousetestmarker& other = AddMarker(scene.points, 2, 2, PointType);
    mvmousetestmarker& segment = AddMarker(scene.objects, 0, 0, SegmentType);
    // Links run both ways: the child holds its parents by slot and each parent lists its children.
    // Both sides are set up because ReplaceParent has to change both.
    segment.SetParent(&start, 0);
    segment.SetParent(&end, 1);
    start.AddChild(&segment);
    end.AddChild(&segment);
    scene.selectedPoints.GetInstance()->Append(&end);
    // The point other is not yet a parent of the segment, so there is nothing to replace and the
    // call is refused.
    EXPECT_FALSE(scene.ReplaceParent(&segment, &other, &start));
    EXPECT_TRUE(scene.ReplaceParent(&segment, &end, &other));
    EXPECT_EQ(segment.GetParent(0), &start);
    // The new point takes over the slot of the old one, so the segment keeps the order of its end
    // points.
    EXPECT_EQ(segment.GetParent(1), &other);
    EXPECT_EQ(MemberCount(other.GetChildren()), 1);
    // With its only child gone, end is removed from the scene: three points become two, and the
    // selection drops it as well. The test does not touch end after this.
    EXPECT_EQ(MemberCount(scene.points), 2);
    EXPECT_EQ(SelectedCount(scene.selectedPoints), 0);
}

// A point on a curve moves to the nearest curve above or below it; what
// depended on the old curve through the point follows to the new one.
TEST_F(GraphMouse, APointMovesToTheNextCurveInTheDirection) {
    // At x=1 the three curves pass through 1, 3 and 6, so upwards from the first the nearest is
    // the second.
    Add(u"y=x");
    Add(u"y=x+2");
    Add(u"y=x+5");
    mvmousetestmarker& point = AddMarker(scene.points, 1, 1, PointType);
    mvmousetestmarker& tangent = AddMarker(scene.objects, 1, 1, SegmentType);
    point.SetParent(&Branch(0), 0);
    Branch(0).AddChild(&point);
    // The tangent depends on the curve through slot 0 and on the point through slot 1, but only
    // the point lists it as a child.
    tangent.SetParent(&Branch(0), 0);
    tangent.SetParent(&point, 1);
    point.AddChild(&tangent);
    scene.selectedPoints.GetInstance()->Append(&point);
    const int up = mvgraphaxis::MOVE_UP | mvgraphaxis::MOVE_SAME_KIND;
    const int down = mvgraphaxis::MOVE_DOWN | mvgraphaxis::MOVE_SAME_KIND;
    // Nothing lies below y=x at x=1, and x=f(y) curves are another kind.
    EXPECT_EQ(scene.MovePointToObject(*dc_, nullptr, mvaxisobject::CURVE_Y_OF_X, down), 0);
    EXPECT_EQ(scene.MovePointToObject(*dc_, nullptr, mvaxisobject::CURVE_X_OF_Y, up), 0);
    // Both refused moves must leave the point on its old curve.
    EXPECT_EQ(point.GetParent(0), &Branch(0));
    EXPECT_EQ(scene.MovePointToObject(*dc_, nullptr, mvaxisobject::CURVE_Y_OF_X, up), 1);
    EXPECT_EQ(point.GetParent(0), &Branch(1));
    EXPECT_EQ(tangent.GetParent(0), &Branch(1));
    EXPECT_EQ(MemberCount(Branch(0).GetChildren()), 0);
    // The one child is the point. The tangent was not listed as a child of the old curve and is
    // not added to the new one, though its slot 0 now names it.
    EXPECT_EQ(MemberCount(Branch(1).GetChildren()), 1);
}

TEST_F(GraphMouse, QuestionsAboutTheSelection) {
    Add(u"y=x");
    Add(u"y=x^2");
    // With nothing selected the answer is -1. Once one curve is selected, the indices -1 and 0
    // both give its type, and index 1 is past the end and gives -1 again.
    EXPECT_EQ(scene.GetSelectedTypeId(-1), -1);
    EXPECT_FALSE(scene.CanBisect());
    Click(At(2, 2));
    EXPECT_EQ(scene.GetSelectedTypeId(-1), 100);
    EXPECT_EQ(scene.GetSelectedTypeId(0), 100);
    EXPECT_EQ(scene.GetSelectedTypeId(1), -1);
    EXPECT_TRUE(scene.CanBisect());
    EXPECT_TRUE(scene.CanFindAreaBetween());
    // Although y=x itself is selected, a single curve gives -99 and not an index.
    EXPECT_EQ(scene.FindYEqualsXLine(), -99);
    // y=x^2 then y=x: the line is the second of the two.
    Click(At(-1.5, 2.25));
    // The plain click at (-1.5, 2.25) replaced the selection with the parabola. Shift then adds
    // the line behind it, at index 1.
    Click(At(2, 2), MK_SHIFT);
    EXPECT_EQ(scene.FindYEqualsXLine(), 1);
    EXPECT_TRUE(scene.CanFindAreaBetween());
    EXPECT_FALSE(scene.CanBisect());
    EXPECT_FALSE(scene.CanSolveIntersection());
    // Both start at -1, so a count that was not written would show up against the expected 2 and
    // 0.
    int withPointStyle = -1;
    int withFill = -1;
    scene.CountSelectedStyles(withPointStyle, withFill);
    EXPECT_EQ(withPointStyle, 2);
    EXPECT_EQ(withFill, 0);
}

} // namespace

namespace {

// The circle tool: pressed at the centre and let go on the rim, it draws a
// circle whose radius follows the rim point; the segment tool a segment.
TEST_F(GraphMouse, TheCircleAndSegmentToolsDrawFromPoints) {
    constexpr int CircleTool = 4;
    constexpr int SegmentTool = 2;
    application.MouseMode = CircleTool;
    // The press makes the centre and the release makes the rim point, which becomes parent 1 of
    // the circle.
    Drag(At(0, 0), At(2, 0));
    auto* circle = dynamic_cast<mvcircleobject*>(scene.objects.GetInstance()->GetAt(0));
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->GetConstructionVariant(), mvcircleobject::RADIUS_TO_POINT);
    auto* rim = dynamic_cast<mvcursor*>(circle->GetParent(1));
    ASSERT_NE(rim, nullptr);
    // The mouse works in whole pixels, so the points land only near (0, 0) and (2, 0) and the
    // radius needs a tolerance.
    EXPECT_NEAR(circle->GetRadius(), 2, 0.05);
    // With snapping off the rim goes to exactly (0, 3). The move recalculates its dependants, so
    // the radius parameter must read 3 with no rounding.
    rim->SetSnapping(0);
    rim->MoveTo(dc_.get(), 0, 3, mvcursor::MOVE_RECALCULATE_DEPENDANTS);
    EXPECT_EQ(circle->GetRadiusParameter().GetText(), mvstring(u"3"));
    application.MouseMode = SegmentTool;
    Drag(At(-3, -3), At(-1, -2));
    // The circle is still at index 0, so the new segment is at index 1.
    auto* segment = dynamic_cast<mvlinefromtwopointsobject*>(scene.objects.GetInstance()->GetAt(1));
    ASSERT_NE(segment, nullptr);
    EXPECT_EQ(segment->GetConstructionVariant(), mvlinefromtwopointsobject::KIND_DISTANCE);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    ASSERT_EQ(segment->GetSegment(&x1, &y1, &x2, &y2), 1);
    EXPECT_NEAR(x1, -3, 0.05);
    EXPECT_NEAR(x2, -1, 0.05);
}

// A click without a drag, or a drag that ends back on its start, would make
// an object of no length that cannot be seen: none is made, and the point
// clicked is all that is left.
TEST_F(GraphMouse, TheDrawingToolsMakeNothingOfNoLength) {
    constexpr int SegmentTool = 2;
    constexpr int VectorTool = 3;
    constexpr int CircleTool = 4;
    for (int tool : {SegmentTool, VectorTool, CircleTool}) {
        SCOPED_TRACE(tool);
        application.MouseMode = tool;
        // The first tool starts with no points and leaves one. The later tools press on that same
        // point and must reuse it, so the count stays at 1.
        const int pointsBefore = MemberCount(scene.points);
        Click(At(1, 1));
        Click(At(1, 1));
        Mouse(WM_LBUTTONDOWN, At(1, 1));
        // The drag really leaves the start before it comes back, so this is not just another
        // click: the end position decides, not whether the mouse moved.
        Mouse(WM_MOUSEMOVE, At(1.5, 1.5), MK_LBUTTON);
        Mouse(WM_MOUSEMOVE, At(1, 1), MK_LBUTTON);
        Mouse(WM_LBUTTONUP, At(1, 1));
        EXPECT_EQ(MemberCount(scene.objects), 0);
        EXPECT_EQ(MemberCount(scene.points), pointsBefore == 0 ? 1 : pointsBefore);
    }
}

} // namespace
