// The equation object: branches made through the branch factory, rebuilt
// and replaced with their links handed on, the requests passed to the
// current branch, drawing with its plot states, the dialog and copies.
#include <gtest/gtest.h>

#include <memory>

#include "core/mvaxisobjectservices.h"
#include "expressions/mvconstant.h"
#include "platform/win/locale.h"
#include "tests/expressions/mvtestbranch.h"

namespace {

// Fixture with an unclassified equation on a grid from -6 to 6 in both directions. Tests give it
// an internal form through Build and then look at the resulting test branches.
class Equation : public ::testing::Test {
protected:
    void SetUp() override { equation.SetAxis(grid.get()); }

    // The index must name an existing branch of the test class, since the result is returned as a
    // reference. Tests check the count first where it matters.
    mvtestbranch& BranchAt(int index) {
        auto* branch = dynamic_cast<mvtestbranch*>(equation.GetBranch(index));
        EXPECT_NE(branch, nullptr);
        return *branch;
    }
    // Builds and prepares the branches of an internal form.
    int Build(const char16_t* form) {
        equation.SetInternalForm(mvstring(form));
        // The result handed back is that of BuildBranches: 1 when branches were made, 0 when the
        // branch class is not registered. Preparing follows separately and is needed before a
        // branch is evaluated.
        const int result = equation.BuildBranches();
        equation.PrepareBranches();
        return result;
    }

    const mvscopedlocale english{0x0409};
    const mvtestbranchregistrations registrations;
    std::unique_ptr<mvgrid> grid = MakeGrid(-6, 6, -6, 6);
    // Declared last so that it is destroyed first: the grid it points to and the branch
    // registrations still exist while the equation lets go of its branches.
    mvequation equation;
};

} // namespace

TEST_F(Equation, NewEquationHasTheDefaults) {
    const mvequation fresh;
    EXPECT_EQ(fresh.GetTypeCode(), mvequation::TYPE_UNCLASSIFIED);
    EXPECT_EQ(fresh.GetTrigCode(), mvequation::TRIG_UNSET);
    EXPECT_EQ(fresh.GetXName(), u"x");
    EXPECT_EQ(fresh.GetYName(), u"y");
    EXPECT_EQ(fresh.GetBranchCount(), 0);
    EXPECT_EQ(fresh.GetStartupOptions(), nullptr);
    EXPECT_EQ(mvequation(20).GetTypeCode(), 20);
    // The constructor for reading does not set the default names x and y, so a new equation and
    // one about to be read differ.
    const mvequation read{streamableInit};
    EXPECT_EQ(read.GetXName(), u"");
    EXPECT_EQ(read.branchFlag, 1);
}

// GetTypeId returns the code unchanged, even an unknown one, while the curve kind falls back to 1
// for codes such as 4, -1 and 99.
TEST_F(Equation, TypeIdIsTheTypeCodeAndTheCurveKindFollowsIt) {
    struct Case {
        int32_t code;
        int kind;
    };
    for (const Case& c : {Case{0, 1}, Case{10, 0}, Case{11, 0}, Case{20, 4}, Case{30, 4}, Case{31, 4},
                          Case{40, 3}, Case{41, 6}, Case{50, 2}, Case{4, 1}, Case{-1, 1}, Case{99, 1}}) {
        equation.SetTypeCode(c.code);
        EXPECT_EQ(equation.GetTypeId(), c.code);
        EXPECT_EQ(equation.GetCurveKind(), c.kind) << c.code;
    }
    equation.SetTypeCode(40);
    EXPECT_EQ(equation.RefreshCurveKind(), 3);
}

// The branch texts come from the internal form, with its "2*x", while the description keeps the
// text as typed, "2x". The constants are reached through a pointer to the equation's own list, so
// branches see later changes to it.
TEST_F(Equation, OnePlusMinusSignGivesAPositiveAndANegativeBranch) {
    equation.SetTypeCode(mvequation::TYPE_Y_OF_X);
    equation.SetName(mvstring(u"Equation 1"));
    equation.SetText(mvstring(u"y=3\u00B12x"));
    equation.SetTrigCode(0);
    ASSERT_EQ(Build(u"y=3\u00B12*x"), 1);
    ASSERT_EQ(equation.GetBranchCount(), 2);
    const mvtestbranch& positive = BranchAt(0);
    const mvtestbranch& negative = BranchAt(1);
    EXPECT_EQ(positive.GetText(), u"y=3+2*x");
    EXPECT_EQ(positive.GetLabel(), u"Positive Branch");
    EXPECT_EQ(negative.GetText(), u"y=3-2*x");
    EXPECT_EQ(negative.GetLabel(), u"Negative Branch");
    EXPECT_EQ(positive.GetBranchIndex(), 0);
    EXPECT_EQ(negative.GetBranchIndex(), 1);
    EXPECT_EQ(negative.equation, &equation);
    EXPECT_EQ(negative.GetName(), u"Equation 1");
    EXPECT_EQ(negative.GetDescription(), u"y=3\u00B12x");
    EXPECT_EQ(negative.GetGrid(), grid.get());
    EXPECT_EQ(negative.constants, &equation.GetConstantList());
    EXPECT_EQ(negative.GetTrigCode(), 0);
    double y = 0;
    // The current branch is the negative one, so x = 1 gives 3 - 2 = 1; the positive branch would
    // give 5.
    EXPECT_EQ(equation.EvaluateY(&y, 1), 0); // the current branch is the last made
    EXPECT_EQ(y, 1);
}

TEST_F(Equation, SplittingRules) {
    struct Case {
        const char16_t* form;
        const char16_t* positive;
        const char16_t* negative;
    };
    const Case cases[] = {
        {u"y=\u00B1SQR(x)", u"y=SQR(x)", u"y=-SQR(x)"},
        {u"y=(\u00B1x+1)^2", u"y=(x+1)^2", u"y=(-x+1)^2"},
        {u"+y=3\u00B1x", u"y=3+x", u"+y=3-x"}, // a leading "+" goes from the positive text
        {u"\u00B1y=x", u"+y=x", u"-y=x"},      // the leading "+" is made after that step
        {u"y<\u00B1x", u"y<x", u"y<-x"},
    };
    for (const Case& c : cases) {
        equation.SetInternalForm(mvstring(c.form));
        // Both strings start as the whole internal form, and SplitPlusMinus rewrites them in
        // place. The positive text loses its sign where a "+" would lead a term, as after "=", "("
        // or "<", and keeps it between terms, as in "3+x".
        mvstring positive = equation.GetInternalForm();
        mvstring negative = equation.GetInternalForm();
        ASSERT_EQ(equation.SplitPlusMinus(positive, negative), 1);
        EXPECT_EQ(positive, c.positive);
        EXPECT_EQ(negative, c.negative);
    }
    equation.SetInternalForm(mvstring(u"y=\u00B1x\u00B11"));
    mvstring positive = equation.GetInternalForm();
    mvstring negative = equation.GetInternalForm();
    // Two signs are not split: the result is 0 and the positive text stays as it was, so a caller
    // can go on using the unsplit form.
    EXPECT_EQ(equation.SplitPlusMinus(positive, negative), 0);
    EXPECT_EQ(positive, equation.GetInternalForm());
}

// Two signs still count as a successful build, but with one branch that keeps both signs in its
// text and has no label.
TEST_F(Equation, TwoSignsGiveOneUnsplitBranch) {
    ASSERT_EQ(Build(u"y=\u00B1x\u00B11"), 1);
    ASSERT_EQ(equation.GetBranchCount(), 1);
    EXPECT_EQ(BranchAt(0).GetText(), u"y=\u00B1x\u00B11");
    EXPECT_EQ(BranchAt(0).GetLabel(), u"");
}

TEST_F(Equation, RebuildingWithFewerBranchesHandsLinksToTheBranchBefore) {
    Build(u"y=\u00B1x");
    mvtestbranch* first = &BranchAt(0);
    mvtestbranch* second = &BranchAt(1);
    auto* point = new mvtestpoint(1, -1);
    point->SetParent(second, 0);
    second->AddChild(point);
    second->SetFlags(second->GetFlags() | mvaxisobject::FLAG_ANIMATABLE);
    mvdoublelist page;
    // A second holder for the point, so that it outlives the branch it hangs on and can be
    // inspected afterwards.
    page.GetInstance()->Append(point);

    // The new form needs one branch where there were two. The point, its parent link and the
    // animatable flag belonged to the second branch and must pass to the one now at index 0.
    ASSERT_EQ(Build(u"y=x+1"), 1);
    ASSERT_EQ(equation.GetBranchCount(), 1);
    mvtestbranch& heir = BranchAt(0);
    EXPECT_NE(&heir, first); // rebuilt from the new text
    EXPECT_EQ(heir.GetText(), u"y=x+1");
    EXPECT_EQ(point->parent, &heir);
    EXPECT_EQ(heir.GetChildren().GetInstance()->IndexOf(point, 0), 0);
    EXPECT_NE(heir.GetFlags() & mvaxisobject::FLAG_ANIMATABLE, 0u);
    // The counter of live test branches shows that both old branches are gone, so no remaining
    // link kept them alive.
    EXPECT_EQ(mvtestbranch::live, 1);
}

TEST_F(Equation, RemovingTheFirstBranchLeavesNoParentBehind) {
    Build(u"y=x");
    mvtestbranch* only = &BranchAt(0);
    auto* point = new mvtestpoint(0, 0);
    point->SetParent(only, 0);
    only->AddChild(point);
    mvdoublelist page;
    page.GetInstance()->Append(point);
    // An empty text removes the branch, and the result is false. No branch stands before index 0
    // to inherit the point, so its parent must become null instead of pointing at a destroyed
    // branch.
    EXPECT_FALSE(equation.ReplaceBranch(0, mvstring(), mvstring(), true));
    EXPECT_EQ(equation.GetBranchCount(), 0);
    EXPECT_EQ(point->parent, nullptr);
    EXPECT_EQ(mvtestbranch::live, 0);
}

TEST_F(Equation, ABranchClassThatIsNotRegisteredBuildsNothing) {
    // Registers type 150 with no maker function for the length of this test. CreateBranch then
    // returns null and BuildBranches 0, and the equation is left with an empty branch list.
    const mvbranchregistration unregistered(150, nullptr);
    equation.SetTypeCode(mvequation::TYPE_PARAMETRIC); // branch type 150
    EXPECT_EQ(equation.CreateBranch(0, mvstring(u"x=t,y=t"), mvstring()), nullptr);
    EXPECT_EQ(Build(u"x=t,y=t"), 0);
    EXPECT_EQ(equation.GetBranchCount(), 0);
    EXPECT_EQ(equation.PrepareBranches(), 0);
}

// Several codes share a class: 0 and 3 map to 100, 10 and 63 to 110, 30 and 33 to 130. Codes
// without a class of their own, here 2, 99 and -1, fall back to 100.
TEST_F(Equation, FactoryMapsTypeCodesToBranchClasses) {
    struct Case {
        int32_t code;
        int32_t branchType;
    };
    for (const Case& c :
         {Case{0, 100}, Case{3, 100}, Case{1, 101}, Case{4, 104}, Case{7, 107}, Case{10, 110}, Case{63, 110},
          Case{11, 111}, Case{20, 120}, Case{30, 130}, Case{33, 130}, Case{31, 131}, Case{40, 140},
          Case{41, 141}, Case{50, 150}, Case{2, 100}, Case{99, 100}, Case{-1, 100}}) {
        EXPECT_EQ(mvbranchregistration::BranchTypeOf(c.code), c.branchType) << c.code;
    }
}

TEST_F(Equation, TheFactoryFillsTheBranchFromTheEquation) {
    equation.SetTypeCode(mvequation::TYPE_X_OF_Y);
    equation.branchFlag = 3;
    equation.SetVariableNames(mvstring(u"t"), mvstring(u"s"));
    equation.SetFrozen(true);
    mvaxisobjectdrawoptions options = equation.GetDrawOptions();
    options.lineColour = TColor(1, 2, 3);
    // The mask names the option to take over, so the line colour is what this call changes. It has
    // to happen before CreateBranch, which hands the equation's settings to the new branch.
    equation.SetDrawOptions(options, mvaxisobjectdrawoptions::CHANGE_LINE_COLOUR);
    mvexpression* branch = equation.CreateBranch(0, mvstring(u"x=y"), mvstring(u"label"));
    ASSERT_NE(branch, nullptr);
    EXPECT_EQ(branch->branchFlag, 3);
    EXPECT_EQ(branch->GetXName(), u"t");
    EXPECT_EQ(branch->GetYName(), u"s");
    EXPECT_TRUE(branch->IsFrozen());
    EXPECT_EQ(branch->GetDrawOptions().lineColour, TColor(1, 2, 3));
    EXPECT_EQ(branch->GetCurveKind(), mvaxisobject::CURVE_X_OF_Y);
    EXPECT_EQ(branch->GetLabel(), u"label");
    // Index -1 stands for the current branch, which is the one just created. An index past the
    // end, like 2 below, gives null.
    EXPECT_EQ(equation.GetBranch(-1), branch);
    // Inserted after the branch at the index: it lands at index + 1.
    mvexpression* later = equation.CreateBranch(0, mvstring(u"x=2*y"), mvstring());
    EXPECT_EQ(equation.GetBranch(1), later);
    EXPECT_EQ(equation.GetBranch(-1), later);
    EXPECT_EQ(equation.GetBranch(2), nullptr);
}

TEST_F(Equation, HitTestChoosesTheCurrentBranch) {
    Build(u"y=3\u00B1x");
    // Building leaves the cursor on the last branch, so it is moved to the first one here;
    // otherwise the check that a miss restores it would prove little.
    equation.GetBranches().GetInstance()->MoveTo(0);
    TPoint point(0, 0);
    EXPECT_EQ(equation.HitTest(&point), 0);
    EXPECT_EQ(equation.GetBranches().GetCurrentIndex(), 0); // the cursor is put back
    // Makes the second branch report a hit. HitTest then leaves the cursor on it, and later
    // requests go there: x = 1 gives 3 - 1 = 2, where the first branch would give 4.
    BranchAt(1).hit = 1;
    EXPECT_EQ(equation.HitTest(&point), 1);
    double y = 0;
    equation.EvaluateY(&y, 1);
    EXPECT_EQ(y, 2); // 3 - 1: the second branch
    double m = 0;
    double c = 0;
    EXPECT_EQ(equation.GetStraightLine(&m, &c), 1);
    EXPECT_NEAR(m, -1, 1e-9);
    EXPECT_NE(equation.GetFlags() & mvaxisobject::FLAG_STRAIGHT_LINE, 0u);
}

TEST_F(Equation, RequestsWithoutABranchFail) {
    double out = 0;
    EXPECT_EQ(equation.EvaluateY(&out, 1), mvexpressionresults::EvaluateUndefined);
    EXPECT_EQ(equation.EvaluateXAt(&out, 1), mvexpressionresults::EvaluateUndefined);
    EXPECT_EQ(equation.EvaluateYAt(&out, 1), mvexpressionresults::EvaluateUndefined);
    EXPECT_EQ(equation.EvaluateRadiusAt(&out, 1), mvexpressionresults::EvaluateUndefined);
    EXPECT_EQ(equation.EvaluateGradient(&out, 1), mvexpressionresults::EvaluateUndefined);
    EXPECT_EQ(equation.EvaluateXY(&out, 1, 1), mvexpressionresults::EvaluateUndefined);
    EXPECT_EQ(equation.ConstrainPoint(nullptr, &out, &out, 0), mvexpressionresults::EvaluateUndefined);
    double m = 0;
    // The flag is set by hand first, so that the check below shows GetStraightLine clearing it
    // when there is no branch to ask.
    equation.SetFlags(mvaxisobject::FLAG_STRAIGHT_LINE);
    EXPECT_EQ(equation.GetStraightLine(&m, &m), 0);
    EXPECT_EQ(equation.GetFlags() & mvaxisobject::FLAG_STRAIGHT_LINE, 0u);
    EXPECT_EQ(equation.GetBranch(-1), nullptr);
}

// The equation reports 0 when both branches end with 0. Otherwise 4 outweighs 5 in either order, 5
// outweighs 0, and the pair 1 and 0 gives 3.
TEST_F(Equation, DrawingSumsUpThePlotStatesOfTheBranches) {
    struct Case {
        int32_t first;
        int32_t second;
        int32_t equationState;
    };
    // The application object must exist while drawing: Draw does nothing without it, and the
    // branches get their chunk size from its drawChunk.
    const mvtestapplication application;
    Build(u"y=\u00B1x");
    for (const Case& c : {Case{0, 0, 0}, Case{4, 5, 4}, Case{5, 4, 4}, Case{0, 5, 5}, Case{1, 0, 3}}) {
        // Set back before each case so that the result of the case before cannot pass for this
        // one. The call reaches the branches too, so their planned end states are given
        // afterwards.
        equation.SetPlotState(PLOT_IDLE);
        BranchAt(0).stateAfterDraw = c.first;
        BranchAt(1).stateAfterDraw = c.second;
        equation.Draw(nullptr, 0, 0);
        EXPECT_EQ(equation.GetPlotState(), c.equationState) << c.first << ", " << c.second;
    }
    EXPECT_EQ(BranchAt(0).GetChunkSize(), application.drawChunk);
    // A hidden branch is not drawn and does not count.
    BranchAt(1).SetFlags(mvaxisobject::FLAG_HIDDEN);
    BranchAt(0).stateAfterDraw = 0;
    const int drawsBefore = BranchAt(1).draws;
    equation.Draw(nullptr, 0, 0);
    EXPECT_EQ(BranchAt(1).draws, drawsBefore);
    EXPECT_EQ(equation.GetPlotState(), 0);
}

TEST_F(Equation, WithoutTheApplicationNothingIsDrawn) {
    Build(u"y=x");
    // The state is set to idle and the branch would end with 0, so a state that stays idle shows
    // that the drawing was not even begun.
    equation.SetPlotState(PLOT_IDLE);
    BranchAt(0).stateAfterDraw = 0;
    equation.Draw(nullptr, 0, 0);
    EXPECT_EQ(BranchAt(0).draws, 0);
    EXPECT_EQ(equation.GetPlotState(), PLOT_IDLE);
}

TEST_F(Equation, SettingsReachEveryBranch) {
    Build(u"y=\u00B1x");
    equation.SetPlotState(4);
    equation.SetSelected(1);
    equation.SetVariableNames(mvstring(u"t"), mvstring(u"s"));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(BranchAt(i).GetPlotState(), 4);
        EXPECT_EQ(BranchAt(i).IsSelected(), 1);
        EXPECT_EQ(BranchAt(i).GetXName(), u"t");
    }
    mvdoublelist chosen;
    // The list just names the branches to select and must not release them when it goes away,
    // since they belong to the equation.
    chosen.GetInstance()->SetOwnsObjects(false);
    chosen.GetInstance()->Append(&BranchAt(1));
    mvtestapplication application;
    application.selectionDrawing = 1;
    equation.SelectBranches(nullptr, chosen);
    EXPECT_EQ(BranchAt(0).IsSelected(), 0);
    EXPECT_EQ(BranchAt(1).IsSelected(), 1);
    // Branch 0 goes from selected to unselected and is drawn around that change. Branch 1 was
    // selected already, so nothing about it changes and it is not drawn.
    EXPECT_EQ(BranchAt(0).draws, 2); // before and after its change
    EXPECT_EQ(BranchAt(1).draws, 0);
}

TEST_F(Equation, AdjacentBranchesInsideTheWindow) {
    Build(u"y=2\u00B1x");                                     // at x = 1: 3 and 1
    equation.CreateBranch(2, mvstring(u"y=x+9"), mvstring()); // 10: outside the window
    auto* polar = equation.CreateBranch(3, mvstring(u"r=2.5"), mvstring());
    // Attaches the branch as a polar curve. It has no y at a given x to compare, so a search that
    // starts from it finds nothing.
    polar->AttachToEquation(grid.get(), &equation.GetConstantList(), 0, mvaxisobject::CURVE_POLAR);
    equation.PrepareBranches();
    EXPECT_EQ(equation.FindAdjacentBranch(0, 1, 0), &BranchAt(1));
    // The branch with y = 10 is outside the window of -6 to 6 but may still be the starting point.
    // From there the last argument 0 finds the branch with y = 3, and 1 finds the one with y = 1.
    EXPECT_EQ(equation.FindAdjacentBranch(2, 1, 0), &BranchAt(0));
    EXPECT_EQ(equation.FindAdjacentBranch(3, 1, 0), nullptr);
    EXPECT_EQ(equation.FindAdjacentBranch(2, 1, 1), &BranchAt(1));
    EXPECT_EQ(equation.FindAdjacentBranch(1, 1, 1), nullptr);
}

TEST_F(Equation, RebuildingDependentBranchesIsForPiecewiseAndDifferentialEquations) {
    equation.SetInternalForm(mvstring(u"y=x"));
    RebuildDependentBranches(equation); // type 99: nothing
    EXPECT_EQ(equation.GetBranchCount(), 0);
    equation.SetTypeCode(mvequation::TYPE_PIECEWISE);
    // Through the drawn-object base: a recalculation that rebuilds branches.
    mvaxisobject source;
    source.AddChild(&equation);
    // The equation is a member of the fixture and not a heap object, so its reference count must
    // not reach zero when the source lets go of it.
    equation.AddReference(); // held by the test as well
    source.RecalculateDependents(nullptr, mvaxisobject::RECALCULATE_REBUILD_BRANCHES);
    ASSERT_EQ(equation.GetBranchCount(), 1);
    double y = 0;
    // An evaluation that succeeds shows that the recalculation prepared the branch as well as
    // building it.
    EXPECT_EQ(equation.EvaluateY(&y, 2), 0); // prepared
    EXPECT_EQ(y, 2);
    // Takes the equation out before the source is destroyed at the end of the test, so that
    // neither keeps a link to the other.
    source.RemoveChild(&equation);
}

TEST_F(Equation, DependantsOfBranchesAreTheEquations) {
    Build(u"y=x");
    EXPECT_FALSE(equation.HasDependants());
    auto* point = new mvtestpoint(0, 0);
    // Both directions of the link are needed: the parent pointer in the point, and the child entry
    // in the branch, from which the equation collects its dependants.
    point->SetParent(&BranchAt(0), 0);
    BranchAt(0).AddChild(point);
    mvdoublelist collected;
    collected.GetInstance()->SetOwnsObjects(false);
    equation.CollectDependents(collected);
    EXPECT_GE(collected.GetInstance()->IndexOf(point, 0), 0);
    EXPECT_TRUE(equation.HasDependants()) << "so that a recalculation reaches the point";
}

TEST_F(Equation, BranchesHeldElsewhereForgetTheEquation) {
    // Declared outside the block so that it still holds the branch after the equation has been
    // destroyed.
    mvdoublelist elsewhere;
    {
        mvequation owner;
        owner.SetAxis(grid.get());
        owner.GetConstantList().UpdateFromText(mvstring(u"a"), mvstring(), true);
        owner.SetInternalForm(mvstring(u"y=a*x"));
        owner.BuildBranches();
        owner.PrepareBranches();
        elsewhere.GetInstance()->Append(owner.GetBranch(0));
    }
    auto* branch = static_cast<mvtestbranch*>(elsewhere.GetInstance()->GetAt(0));
    // The branch had pointers to the equation and to its constant list. Both must be null now, and
    // evaluating "a*x" has to fail instead of reaching for the constant a.
    EXPECT_EQ(branch->equation, nullptr);
    EXPECT_EQ(branch->GetConstantList(), nullptr);
    double y = 0;
    EXPECT_LT(branch->EvaluateY(&y, 1), 0);
}

namespace {

// Plays a user who accepts the dialog. It first checks that Edit has filled the transfer fields
// from the equation, then writes new ones, applies them and returns 1.
int acceptedDialog(mvequation& equation, TWindow*, const mvstring&) {
    EXPECT_EQ(equation.transferText, equation.GetText());
    EXPECT_EQ(mvstring(equation.transferName), equation.GetName());
    equation.transferText = mvequationstring(u"y=2x");
    equation.transferText.ToInternalForm();
    // The counts 3 and 2 include the terminating null of each text, which ends the string in the
    // fixed transfer array.
    std::copy_n(u"E2", 3, equation.transferName);
    std::copy_n(u"0", 2, equation.transferTypeCode);
    equation.ApplyDialogTransfer();
    return 1;
}

int cancelledDialog(mvequation&, TWindow*, const mvstring&) {
    return 2;
}

} // namespace

TEST_F(Equation, EditRunsTheDialogAndRebuildsOnOk) {
    equation.SetName(mvstring(u"E1"));
    equation.SetText(mvstring(u"y=x"));
    mvstring caption;
    // The runner is shared by all equations, so the one in place is kept and put back at the end
    // of the test. Without a runner Edit returns 2, the same as a cancelled dialog.
    const auto previous = mvequation::SetDialogRunner(nullptr);
    EXPECT_EQ(equation.Edit(nullptr, caption), 2); // no dialog can run
    mvequation::SetDialogRunner(cancelledDialog);
    EXPECT_EQ(equation.Edit(nullptr, caption), 2);
    EXPECT_EQ(equation.GetText(), u"y=x");
    mvtestapplication application;
    mvequation::SetDialogRunner(acceptedDialog);
    // A finished plot state beforehand, so that the idle state after the edit shows that the
    // equation is waiting to be drawn again.
    equation.SetPlotState(0);
    EXPECT_EQ(equation.Edit(nullptr, caption), 1);
    EXPECT_EQ(equation.GetName(), u"E2");
    EXPECT_EQ(equation.GetText(), u"y=2x");
    EXPECT_EQ(equation.GetInternalForm(), u"y=2*x");
    EXPECT_EQ(equation.GetTypeCode(), 0);
    EXPECT_EQ(equation.GetPlotState(), PLOT_IDLE);
    EXPECT_EQ(application.placementMode, 0);
    mvequation::SetDialogRunner(previous);
}

TEST_F(Equation, DialogTransferReadsTheTypeCodeDigits) {
    struct Case {
        const char16_t* digits;
        int32_t code;
    };
    for (const Case& c : {Case{u"30", 30}, Case{u"4", 4}, Case{u"x1", 0}, Case{u"", 0}, Case{u"-1", 0}}) {
        // Clears the whole array first, because the copy leaves out the terminating null. Without
        // this the "4" written after "30" would be read as 40. Texts that do not start with a
        // digit, such as "x1" and "-1", give 0.
        std::fill_n(equation.transferTypeCode, mvequation::TransferTypeCodeLength, u'\0');
        std::copy_n(c.digits, std::char_traits<char16_t>::length(c.digits), equation.transferTypeCode);
        equation.ApplyDialogTransfer();
        EXPECT_EQ(equation.GetTypeCode(), c.code) << mvstring(c.digits).ToUtf8();
    }
}

TEST_F(Equation, DescriptionAndDetails) {
    equation.SetName(mvstring(u"Equation 1"));
    equation.SetText(mvstring(u"y=x^2"));
    EXPECT_EQ(equation.GetDescription(), u"y=x^2");
    // The details end with a tab, with or without the name. DETAILS_WITHOUT_NAME drops the name
    // together with its colon and space.
    EXPECT_EQ(equation.GetDetailsText(0), u"Equation 1: y=x^2\t");
    EXPECT_EQ(equation.GetDetailsText(mvequation::DETAILS_WITHOUT_NAME), u"y=x^2\t");
    equation.SetFlags(mvequation::FLAG_HIDE_DESCRIPTION);
    EXPECT_EQ(equation.GetDescription(), u"");
}

TEST_F(Equation, CopyTakesTextsCodesAndOwnCopiesOfTheConstants) {
    mvequation source;
    source.SetName(mvstring(u"E"));
    source.SetText(mvstring(u"y=a*x"));
    source.SetInternalForm(mvstring(u"y=a*x"));
    mvequationstring fText(u"x^2");
    fText.ToInternalForm();
    source.SetFDefinition(fText);
    source.SetTypeCode(0);
    source.SetTrigCode(1);
    source.branchFlag = 2;
    source.GetConstantList().UpdateFromText(source.GetText(), mvstring(), true);
    source.GetConstantList().Find(mvstring(u"a"))->value = 6;
    equation.CopyFrom(source);
    EXPECT_EQ(equation.GetText(), u"y=a*x");
    EXPECT_EQ(equation.GetFDefinition().GetInternalForm(), u"x^2");
    EXPECT_EQ(equation.GetTrigCode(), 1);
    EXPECT_EQ(equation.branchFlag, 2);
    mvconstant* copied = equation.GetConstantList().Find(mvstring(u"a"));
    ASSERT_NE(copied, nullptr);
    // The copy gets constants of its own with the same values, so changing a in one equation
    // leaves the other alone. This differs from branches, which share their equation's list.
    EXPECT_NE(copied, source.GetConstantList().Find(mvstring(u"a")));
    EXPECT_EQ(copied->value, 6.0);
    EXPECT_EQ(equation.GetBranchCount(), 0);
    mvconstantlist collected;
    equation.GetConstants(collected);
    // GetConstants hands over the equation's own objects and not copies, so a change made through
    // the collected list reaches the equation.
    EXPECT_EQ(collected.GetInstance()->GetAt(0), copied);
}
