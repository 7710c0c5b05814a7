// The start-up options of an equation: made by type code, applied, fitted
// and edited; start points of differential equations placed by clicks on
// the page and taken from a point object.
#include <gtest/gtest.h>

#include <memory>

#include "expressions/mvequation.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TRect.h"
#include "platform/win/locale.h"
#include "platform/win/winmessages.h"
#include "tests/expressions/mvtestoptions.h"

namespace {

// Checks how an equation makes its start-up options from its type code and passes them to its
// branches, using test options and branches that count what is done to them. The axis is set
// first, since the options take their grid from it. Options are created after the type code is
// set, and branches are built and prepared after the options. StartPointClicks adds a laid-out
// page and an application in placement mode, so that clicks in world coordinates can become start
// points and new branches.
class EquationOptions : public ::testing::Test {
protected:
    void SetUp() override { equation.SetAxis(grid.get()); }

    // A first-order equation in the given start-point mode, built (the
    // slope field and a branch per start point) and prepared.
    mvtestfirstorderoptions& MakeDifferential(int32_t mode) {
        // The type code picks the class of the options, so it must be set before they are created;
        // the cast below would throw for another class.
        equation.SetTypeCode(mvequation::TYPE_FIRST_ORDER_DE);
        equation.SetInternalForm(mvstring(u"y'=x"));
        EXPECT_EQ(equation.CreateStartupOptions(), 1);
        // Refers to the object the equation holds, so it is valid only until the equation makes or
        // drops its options again.
        auto& options = dynamic_cast<mvtestfirstorderoptions&>(*equation.GetStartupOptions());
        // Set before the branches are built, so that they are made from options already in the
        // wanted mode.
        options.startPointMode = mode;
        EXPECT_EQ(equation.BuildBranches(), 1);
        equation.PrepareBranches();
        return options;
    }
    mvrecordbranch& BranchAt(int index) { return dynamic_cast<mvrecordbranch&>(*equation.GetBranch(index)); }

    const mvscopedlocale english{0x0409};
    // Declared before the equation, so the registrations last as long as the equation that uses
    // them.
    const mvrecordregistrations registrations;
    std::unique_ptr<mvgrid> grid = MakeGrid(-10, 10, -5, 5);
    // A plain member and not a heap object, so it must never be deleted through its reference
    // count.
    mvequation equation;
};

} // namespace

TEST_F(EquationOptions, OptionsFollowTheTypeCode) {
    struct Case {
        int32_t typeCode;
        const std::type_info* options; // null: none
        int32_t curveKind;             // cartesian options: the kind they take
        bool slopeField;               // first-order options: the switch
    };
    // The same class can serve several codes with different settings: 0 and 10 differ in the curve
    // kind, 30 and 33 in the slope field.
    const Case cases[] = {
        {0, &typeid(mvtestcartesianoptions), 1, false},
        {10, &typeid(mvtestcartesianoptions), 0, false},
        {30, &typeid(mvtestfirstorderoptions), 0, true},
        {33, &typeid(mvtestfirstorderoptions), 0, false},
        {7, nullptr, 0, false},
        {41, nullptr, 0, false},
        {99, nullptr, 0, false},
        {20, nullptr, 0, false}, // its class is taken out here
    };
    // Lasts until the test ends, so code 20 finds no class to make although the code itself is
    // known.
    const mvstartupoptionsregistration unregistered(mvstartupoptionsregistration::IMPLICIT, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typeCode);
        // One equation goes through the cases in turn, so code 7 right after 33 also shows that
        // the old options are dropped when the new type has none.
        equation.SetTypeCode(c.typeCode);
        equation.SetTrigCode(1);
        // The trigonometric code and the text are set before creation, because new options are
        // expected to carry both.
        equation.SetText(mvstring(u"typed"));
        EXPECT_EQ(equation.CreateStartupOptions(), c.options != nullptr ? 1 : 0);
        if (c.options == nullptr) {
            EXPECT_EQ(equation.GetStartupOptions(), nullptr);
            continue;
        }
        ASSERT_NE(equation.GetStartupOptions(), nullptr);
        const mvequationstartupoptions& options = *equation.GetStartupOptions();
        EXPECT_EQ(typeid(options), *c.options);
        EXPECT_EQ(options.grid, grid.get());
        EXPECT_EQ(options.GetTrigCode(), 1);
        EXPECT_EQ(options.GetEquationText(), u"typed");
        if (const auto* cartesian = dynamic_cast<const mvtestcartesianoptions*>(&options)) {
            EXPECT_EQ(cartesian->curveKind, c.curveKind);
        }
        if (const auto* firstOrder = dynamic_cast<const mvtestfirstorderoptions*>(&options)) {
            EXPECT_EQ(firstOrder->page, grid.get());
            EXPECT_EQ(firstOrder->ShowsSlopeField(), c.slopeField);
        }
    }
}

TEST_F(EquationOptions, OnlyXAndYFunctionsAreFittedToTheWindow) {
    struct Case {
        int32_t typeCode;
        std::vector<int32_t> fits;
    };
    // The recorded value is the curve kind: 1 for code 0 and 0 for code 10. Code 40 has cartesian
    // options too but is not fitted, so its record stays empty.
    for (const Case& c : {Case{0, {1}}, Case{10, {0}}, Case{40, {}}}) {
        equation.SetTypeCode(c.typeCode);
        // Makes new options for each case; with the old ones kept, the recorded fits would pile
        // up.
        equation.CreateStartupOptions();
        equation.FitStartupRangeToWindow();
        EXPECT_EQ(dynamic_cast<mvtestcartesianoptions&>(*equation.GetStartupOptions()).fits, c.fits)
            << c.typeCode;
    }
    equation.SetTypeCode(7);
    equation.CreateStartupOptions();
    equation.FitStartupRangeToWindow(); // no options: nothing to fit
}

TEST_F(EquationOptions, ApplyingGivesTheOptionsToBranchesAndDerivedEquations) {
    equation.SetTypeCode(mvequation::TYPE_Y_OF_X);
    // The plus-minus sign, U+00B1, stands for two curves, which gives the two branches expected
    // below.
    equation.SetInternalForm(mvstring(u"y=x\u00B11"));
    equation.CreateStartupOptions();
    ASSERT_EQ(equation.BuildBranches(), 1);
    ASSERT_EQ(equation.GetBranchCount(), 2);
    // Changed after the options were made, so they hold the old text until ApplyStartupOptions
    // passes on the new one.
    equation.SetText(mvstring(u"y=x±1"));
    equation.SetTrigCode(0);
    auto* derived = new mvequation(mvequation::TYPE_Y_OF_X);
    derived->CreateStartupOptions();
    // The derived equation's options are older than its text as well, so finding the text in them
    // later proves that the walk reached this child.
    derived->SetText(mvstring(u"derived"));
    equation.AddChild(derived);
    // The extra reference keeps the count above zero when the loop is taken apart, since reaching
    // it would delete a member of the fixture.
    equation.AddReference();      // the fixture owns it
    derived->AddChild(&equation); // a loop in the graph ends the walk
    equation.ApplyStartupOptions();
    EXPECT_EQ(equation.GetStartupOptions()->GetEquationText(), u"y=x±1");
    EXPECT_EQ(equation.GetStartupOptions()->GetTrigCode(), 0);
    // One fit although the loop leads back here, so the equation is not handled twice.
    EXPECT_EQ(dynamic_cast<mvtestcartesianoptions&>(*equation.GetStartupOptions()).fits.size(), 1u);
    EXPECT_EQ(BranchAt(0).optionCopies, 2); // when made, and now
    EXPECT_EQ(BranchAt(1).optionCopies, 2);
    EXPECT_EQ(derived->GetStartupOptions()->GetEquationText(), u"derived");
    // The loop is undone before the extra reference is given back, so that the equation is no
    // longer held as a child by then.
    derived->RemoveChild(&equation);
    equation.ReleaseReference();
}

TEST_F(EquationOptions, EditingAppliesTheOptionsAroundTheDialog) {
    mvstring caption;
    // With no options there is nothing to ask, and the call answers as if the dialog had been
    // accepted.
    EXPECT_EQ(equation.EditStartupOptions(nullptr, caption), 1); // no options
    EXPECT_EQ(equation.GetPlotState(), PLOT_IDLE);
    mvtestfirstorderoptions& options = MakeDifferential(mvdestartupoptions::MODE_MANUAL);
    // Moves the state away from idle, so the check after the edit shows that the edit itself set
    // it back.
    equation.SetPlotState(0);
    options.editResult = 2;
    EXPECT_EQ(equation.EditStartupOptions(nullptr, caption), 2);
    EXPECT_EQ(equation.GetPlotState(), PLOT_IDLE);
    // One copy when the branch was built and one from applying the options before the dialog; a
    // cancelled dialog adds no more.
    EXPECT_EQ(BranchAt(0).optionCopies, 2);
    options.editResult = 1;
    EXPECT_EQ(equation.EditStartupOptions(nullptr, caption), 1);
    // An accepted dialog adds two copies to the earlier two, one before it opens and one after it
    // closes.
    EXPECT_EQ(BranchAt(0).optionCopies, 4);
}

namespace {

// The equation on a page laid out in a memory context, for clicks.
class StartPointClicks : public EquationOptions {
protected:
    void SetUp() override {
        EquationOptions::SetUp();
        // A memory context is enough to lay out the page and plot, so no window is needed.
        handle = CreateCompatibleDC(nullptr);
        dc = std::make_unique<TDC>(handle);
        // The page is 6000 logical units wide and 4000 high, with y growing upwards; the grid's 20
        // by 10 world units are spread over it.
        grid->Layout(*dc, TRect(0, 4000, 6000, 0));
        // Clicks become start points only in this mode.
        application.placementMode = mvapplicationlink::PlaceStartPoints;
    }
    void TearDown() override {
        // The wrapper is released before the handle it was built on is deleted.
        dc.reset();
        DeleteDC(handle);
    }
    int Click(double x, double y, UINT message = WM_LBUTTONDOWN) {
        // Takes world coordinates and rounds them to whole logical units, so a start point can
        // come back slightly off the place that was asked for.
        TPoint point(grid->WorldToPixelX(x), grid->WorldToPixelY(y));
        return equation.HandleMouse(nullptr, dc.get(), message, 0, &point);
    }

    mvtestapplication application;
    HDC handle = nullptr;
    std::unique_ptr<TDC> dc;
};

} // namespace

TEST_F(StartPointClicks, ThreeClicksGiveThreeStartPointsAndBranchesAfterTheSlopeField) {
    mvtestfirstorderoptions& options = MakeDifferential(mvdestartupoptions::MODE_MANUAL);
    ASSERT_EQ(equation.GetBranchCount(), 1); // the slope field
    const mvpoint clicks[] = {{1.5, -2, 0}, {-4, 3, 0}, {7, 0.5, 0}};
    for (const mvpoint& click : clicks) {
        // The answer 3 belongs to a click that placed a point and plotted it; an ignored click
        // answers 0, and exclusive-or drawing answers 1.
        EXPECT_EQ(Click(click.x, click.y), 3);
    }
    ASSERT_EQ(options.GetStartPointCount(), 3);
    ASSERT_EQ(equation.GetBranchCount(), 4);
    // About 0.0033, the most that rounding to one unit can cost in x. A unit in y is 10 / 4000 =
    // 0.0025, so the same tolerance covers both.
    const double unit = 20.0 / 6000.0; // the world width of a logical unit
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(options.GetStartPoint(i).x, clicks[i].x, unit);
        EXPECT_NEAR(options.GetStartPoint(i).y, clicks[i].y, unit);
        // Branch 0 is the slope field, so start point i belongs to branch i + 1.
        mvrecordbranch& branch = BranchAt(i + 1);
        EXPECT_EQ(branch.GetBranchIndex(), i + 1);
        EXPECT_EQ(branch.GetText(), u"y'=x");
        double value = 0;
        EXPECT_EQ(branch.EvaluateY(&value, 2.0), 0); // prepared
        EXPECT_EQ(branch.plots, 1);                  // and plotted
    }
}

TEST_F(StartPointClicks, ClicksOutsideThePlacementPlaceNothing) {
    mvtestfirstorderoptions& options = MakeDifferential(mvdestartupoptions::MODE_MANUAL);
    // Three refusals follow: the wrong mouse message, no placement mode, and options that take
    // their start point from an object.
    EXPECT_EQ(Click(1, 1, WM_LBUTTONUP), 0);
    application.placementMode = 0;
    EXPECT_EQ(Click(1, 1), 0);
    // Turned on again, so that the next refusal can come only from the start-point mode.
    application.placementMode = mvapplicationlink::PlaceStartPoints;
    options.startPointMode = mvdestartupoptions::MODE_POINT;
    EXPECT_EQ(Click(1, 1), 0);
    EXPECT_EQ(options.GetStartPointCount(), 0);
    EXPECT_EQ(equation.GetBranchCount(), 1);
}

TEST_F(StartPointClicks, ExclusiveOrPlottingDrawsTheEquationAtOnce) {
    MakeDifferential(mvdestartupoptions::MODE_MANUAL);
    mvaxisobjectdrawoptions drawOptions = equation.GetDrawOptions();
    // Mode 1 is the exclusive-or drawing that the new branch has to follow.
    drawOptions.drawingMode = 1;
    equation.SetDrawOptions(drawOptions, mvaxisobjectdrawoptions::CHANGE_DRAWING_MODE);
    EXPECT_EQ(Click(1, 1), 1);
    ASSERT_EQ(equation.GetBranchCount(), 2);
    EXPECT_EQ(BranchAt(1).draws, 1);
    // The branch is drawn directly and must not be plotted as well, because drawing twice with
    // exclusive or would wipe the curve out again.
    EXPECT_EQ(BranchAt(1).plots, 0);
}

TEST_F(EquationOptions, APointObjectDrivesTheSolutionAfterTheSlopeField) {
    mvtestpoint point(2, 3);
    mvtestfirstorderoptions& options = MakeDifferential(mvdestartupoptions::MODE_POINT);
    // This fixture has no application of its own, so the first call is refused and must leave no
    // start point behind.
    EXPECT_EQ(equation.SetStartPointFromObject(&point), 0); // no application
    // Never passed to the equation: its mere existence makes the next call succeed.
    const mvtestapplication application;
    EXPECT_EQ(equation.SetStartPointFromObject(&point), 1);
    ASSERT_EQ(options.GetStartPointCount(), 1);
    EXPECT_EQ(options.GetStartPoint(0), mvpoint(2, 3, 0));
    // The slope field and one solution; the refused call before added no branch.
    ASSERT_EQ(equation.GetBranchCount(), 2);
    mvrecordbranch& branch = BranchAt(1);
    EXPECT_EQ(branch.GetParent(0), &point);
    // The link goes both ways: the branch has the point as its parent and the point lists the
    // branch as its child.
    EXPECT_EQ(point.GetChildren().GetInstance()->IndexOf(&branch, 0), 0);
    EXPECT_EQ(branch.GetPlotState(), 2); // fast plotting
    double value = 0;
    EXPECT_EQ(branch.EvaluateY(&value, 1.0), 0);

    // In manual mode the points come from clicks, so the object is refused and the point taken
    // earlier stays the only one.
    options.startPointMode = mvdestartupoptions::MODE_MANUAL;
    EXPECT_EQ(equation.SetStartPointFromObject(&point), 0);
    EXPECT_EQ(options.GetStartPointCount(), 1);
}
