// The constants of an equation, the families of curves a constant draws,
// and fitting a branch's constants to points.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "expressions/mvconstant.h"
#include "expressions/mvequation.h"
#include "platform/win/locale.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/windialog.h"
#include "tests/expressions/mvtestoptions.h"

namespace {

// The tests set type codes and forms by hand and don't run the classifier, so each one must pass a
// code that fits its form. Constants are looked up by letter and branches by index.
class EquationConstants : public ::testing::Test {
protected:
    // The equation gets a plain pointer while the unique_ptr keeps the ownership. The grid is
    // declared before the equation and is therefore destroyed after it, so the pointer stays valid
    // for the equation's whole life.
    void SetUp() override { equation.SetAxis(grid.get()); }

    // The letters of the constant list, in order.
    std::u16string Names() const {
        std::u16string names;
        for (const mvdoublelistnode* node = equation.GetConstantList().GetInstance()->GetHead();
             node != nullptr; node = node->next) {
            names += dynamic_cast<const mvconstant&>(*node->object).GetName().View();
        }
        return names;
    }
    // Returns the constant held in the equation's list and not a copy, so a test that writes to
    // its value or mode changes the equation itself. The letter must already have been found by a
    // scan.
    mvconstant& Constant(const char16_t* letter) {
        mvconstant* constant = equation.GetConstantList().Find(mvstring(letter));
        EXPECT_NE(constant, nullptr) << "no constant";
        return *constant;
    }
    // The type code has to be in place before BuildConstants runs, because it decides which
    // letters are coordinates and which are constants. The result tells whether the scan found
    // none, new ones or only known ones.
    int Scan(int32_t code, const char16_t* form) {
        equation.SetTypeCode(code);
        equation.SetInternalForm(mvstring(form));
        equation.SetText(mvstring(form));
        return equation.BuildConstants();
    }
    // Builds and prepares the branches of the equation's internal form.
    void Build(int32_t code, const char16_t* form) {
        Scan(code, form);
        equation.CreateStartupOptions();
        ASSERT_EQ(equation.BuildBranches(), 1);
        equation.PrepareBranches();
    }
    // The constant of the letter, played as a family over the listed values,
    // and the equation told of the change.
    mvconstant& PlayFamily(const char16_t* letter, const char16_t* values) {
        mvconstant& constant = Constant(letter);
        constant.familyMode = mvconstant::FAMILY_LIST;
        constant.SetValueList(mvstring(values));
        constant.SetAnimationMode(mvconstant::ANIMATION_FAMILY_PLOT);
        equation.OnConstantChanged(nullptr, mvstring(letter), 1);
        return constant;
    }
    mvrecordbranch& BranchAt(int index) { return dynamic_cast<mvrecordbranch&>(*equation.GetBranch(index)); }
    double ValueOf(int branch, double x) {
        double y = 0.0;
        // EvaluateY returns 0 when there is a value and writes it through the pointer.
        EXPECT_EQ(equation.GetBranch(branch)->EvaluateY(&y, x), 0);
        return y;
    }

    // 0x0409 is US English. The value lists below need its comma between values and its dot in
    // 0.5.
    const mvscopedlocale english{0x0409};
    const mvrecordregistrations registrations;
    std::unique_ptr<mvgrid> grid = MakeGrid(-6, 6, -6, 6);
    mvequation equation;
};

} // namespace

// Positions are zero-based indexes into the form: in "y=a*x+b" a is at 2 and b at 6. A second scan
// adds to them instead of starting again, so a ends with two entries for one occurrence. The value
// 4 survives because the constant is kept and not created anew.
TEST_F(EquationConstants, LettersOfTheInternalFormBecomeConstants) {
    EXPECT_EQ(Scan(0, u"y=a*x+b"), mvconstantlist::NEW_CONSTANTS);
    EXPECT_EQ(Names(), u"ab");
    EXPECT_EQ(Constant(u"a").positionCount, 1);
    EXPECT_EQ(Constant(u"a").positions[0], 2);
    EXPECT_EQ(Constant(u"b").positions[0], 6);
    EXPECT_EQ(Constant(u"b").GetOwnerText(), u"y=a*x+b");
    Constant(u"a").value = 4;
    // Again: known constants keep their settings; positions are appended.
    EXPECT_EQ(Scan(0, u"y=a*x+b"), mvconstantlist::KNOWN_CONSTANTS);
    EXPECT_EQ(Names(), u"ab");
    EXPECT_EQ(Constant(u"a").value, 4);
    EXPECT_EQ(Constant(u"a").positionCount, 2);
    // A letter no longer used goes.
    EXPECT_EQ(Scan(0, u"y=a*x"), mvconstantlist::KNOWN_CONSTANTS);
    EXPECT_EQ(Names(), u"a");
    EXPECT_EQ(Constant(u"a").GetOwnerText(), u"y=a*x");
    EXPECT_EQ(Scan(0, u"y=x"), mvconstantlist::NO_CONSTANTS);
    EXPECT_EQ(Names(), u"");
}

// The same letter can change its role with the type: r and t are coordinates in type 40 but
// constants in type 0. f and g are constants as long as no bracket follows them as a call.
TEST_F(EquationConstants, WhichLettersAreConstantsDependsOnTheType) {
    struct Case {
        int32_t code;
        const char16_t* form;
        const char16_t* constants;
    };
    const Case cases[] = {
        {40, u"r=a*t", u"a"},                       // radius and angle of a polar equation
        {41, u"t=r*k", u"k"},                       // and of a theta equation
        {50, u"x=t*k,y=t", u"k"},                   // the parameter
        {0, u"y=r+t", u"rt"},                       // letters of an ordinary equation
        {0, u"y=e^x", u""},                         // the number e
        {0, u"y=f*x+g", u"fg"},                     // f and g not called
        {0, u"y=\u03B1*x+\u03C6", u"\u03B1\u03C6"}, // α and φ
        {0, u"y=\u03B8*x+\u03C0", u""},             // θ and π are not
        {0, u"y=SIN(x)", u""},
    };
    for (const Case& c : cases) {
        // A new equation for each row, since known constants outlive a scan and could carry over
        // from the row before.
        mvequation fresh;
        fresh.SetTypeCode(c.code);
        fresh.SetInternalForm(mvstring(c.form));
        fresh.BuildConstants();
        std::u16string names;
        for (const mvdoublelistnode* node = fresh.GetConstantList().GetInstance()->GetHead(); node != nullptr;
             node = node->next) {
            names += dynamic_cast<const mvconstant&>(*node->object).GetName().View();
        }
        EXPECT_EQ(names, c.constants) << std::string(mvstring(c.form).ToUtf8());
    }
}

// A refused letter gives a message and stays out of the list, while the scan goes on: from
// f(x)+c*j only c is kept. The messages come in the order of the text, so f is asked about before
// j.
TEST_F(EquationConstants, ImaginaryUnitsAndFunctionCallsAreRefusedWithAMessage) {
    // The handler turns a failure of the dialog script into a failure of this test. The earlier
    // one is kept and put back at the end, as the setting outlives the test.
    const auto previous =
        mvscripteddialogs::SetFailureHandler([](const std::string& reason) { ADD_FAILURE() << reason; });
    {
        // The inner block ends the script's life before the handler is restored, so whatever the
        // script reports up to its end still reaches this test.
        mvscripteddialogs script;
        // One OK for each message expected: one from the first scan and two from the second.
        script.Press(IDOK).Press(IDOK).Press(IDOK);
        EXPECT_EQ(Scan(0, u"y=i*x"), mvconstantlist::NO_CONSTANTS);
        EXPECT_EQ(Scan(0, u"y=f(x)+c*j"), mvconstantlist::NEW_CONSTANTS);
        EXPECT_EQ(Names(), u"c");
        ASSERT_EQ(script.Asked().size(), 3u);
        const char16_t* letters[] = {u"i", u"f", u"j"};
        for (size_t i = 0; i < 3; ++i) {
            const mvaskeddialog& asked = script.Asked()[i];
            EXPECT_EQ(asked.text, std::u16string(letters[i]) + u" cannot be used as a constant");
            EXPECT_EQ(asked.caption, u"Mirovanta Error");
            EXPECT_EQ(asked.style, MB_OK | MB_ICONEXCLAMATION);
            EXPECT_EQ(asked.owner, nullptr);
        }
    }
    mvscripteddialogs::SetFailureHandler(previous);
}

// The value reaches the named constants of each branch's parsed tree.
TEST_F(EquationConstants, NewValuesReachEveryBranch) {
    // Returns 0 as long as there is no branch to take the value. The name is given in small
    // letters although the form has PI, and it is matched all the same.
    EXPECT_EQ(equation.SetConstantValue(mvstring(u"pi"), 2), 0); // no branch
    Build(0, u"y=PI*x\u00B11");
    ASSERT_EQ(equation.GetBranchCount(), 2);
    EXPECT_EQ(equation.SetConstantValue(mvstring(u"pi"), 3), 1);
    // With pi set to 3, the branches at x=2 give 3*2+1=7 and 3*2-1=5.
    EXPECT_EQ(ValueOf(0, 2), 7);
    EXPECT_EQ(ValueOf(1, 2), 5);
}

// The values form the outer loop and the sign the inner one: value number j has its positive
// branch at 2*j and its negative one at 2*j+1. For j=2 the value is 3, the branches are 4 and 5,
// and at x=10 they give 13 and -7.
TEST_F(EquationConstants, AFamilyOfFiveValuesOnAPlusMinusTextGivesTenBranches) {
    Build(0, u"y=a\u00B1x");
    mvconstant& a = PlayFamily(u"a", u"1, 2, 3, 4, 5");
    ASSERT_EQ(equation.GetBranchCount(), 10);
    for (int j = 0; j < 5; ++j) {
        // Makes the digit from its character code, which works for the values 1 to 9 only.
        const std::u16string value = std::u16string(1, char16_t(u'1' + j));
        const mvexpression& positive = *equation.GetBranch(2 * j);
        const mvexpression& negative = *equation.GetBranch(2 * j + 1);
        EXPECT_EQ(positive.GetText(), u"y=(" + value + u")+x");
        EXPECT_EQ(negative.GetText(), u"y=(" + value + u")-x");
        EXPECT_EQ(positive.GetLabel(), u"a=" + value + u"\tPositive Branch");
        EXPECT_EQ(negative.GetLabel(), u"a=" + value + u"\tNegative Branch");
        EXPECT_EQ(ValueOf(2 * j, 10), j + 1 + 10); // prepared again
        EXPECT_EQ(ValueOf(2 * j + 1, 10), j + 1 - 10);
    }
    EXPECT_EQ(equation.GetPlotState(), PLOT_ALL_NOW);
    // Back to one value: the pair alone.
    a.SetAnimationMode(mvconstant::ANIMATION_MANUAL);
    equation.OnConstantChanged(nullptr, mvstring(u"a"), 1);
    ASSERT_EQ(equation.GetBranchCount(), 2);
    EXPECT_EQ(equation.GetBranch(0)->GetLabel(), u" Positive Branch");
    EXPECT_EQ(equation.GetBranch(1)->GetLabel(), u" Negative Branch");
    EXPECT_EQ(equation.GetBranch(0)->GetText(), u"y=a+x");
}

// The range includes both ends: from 1 to 3 by 1 gives the values 1, 2 and 3, each with one
// branch.
TEST_F(EquationConstants, AFamilyWithoutPlusMinusGivesABranchPerValue) {
    Build(0, u"y=a*x^2");
    mvconstant& a = Constant(u"a");
    a.familyMode = mvconstant::FAMILY_RANGE_BY_STEP;
    a.SetFamilyRange(1, 3, 1);
    a.SetAnimationMode(mvconstant::ANIMATION_FAMILY_PLOT);
    equation.OnConstantChanged(nullptr, mvstring(u"a"), 1); // a range this time
    ASSERT_EQ(equation.GetBranchCount(), 3);
    for (int j = 0; j < 3; ++j) {
        const std::u16string value(1, char16_t(u'1' + j));
        EXPECT_EQ(equation.GetBranch(j)->GetText(), u"y=(" + value + u")*x^2");
        EXPECT_EQ(equation.GetBranch(j)->GetLabel(), u"a=" + value);
    }
}

// Branch 0 is the slope field and has no start point, so the curves begin at branch 1. A family of
// three values gives 1+3=4 branches, with the value 0.5 at branch 2 and 3 at branch 3.
TEST_F(EquationConstants, ADifferentialFamilyStartsEveryCurveAtTheOneStartPoint) {
    Build(mvequation::TYPE_FIRST_ORDER_DE, u"y'=a*x");
    auto& options = dynamic_cast<mvdestartupoptions&>(*equation.GetStartupOptions());
    options.AddStartPoints(1, 2);
    // The start point came after Build had made its branches, so they are built again to gain the
    // curve through (1, 2).
    ASSERT_EQ(equation.BuildBranches(), 1);
    ASSERT_EQ(equation.GetBranchCount(), 2);
    mvconstant& a = PlayFamily(u"a", u"-1, 0.5, 3");
    ASSERT_EQ(equation.GetBranchCount(), 4);
    EXPECT_EQ(equation.GetBranch(0)->GetText(), u"y'=a*x"); // the slope field stays
    EXPECT_EQ(equation.GetBranch(2)->GetText(), u"y'=(0.5)*x");
    EXPECT_EQ(equation.GetBranch(3)->GetLabel(), u"a=3");
    // Each curve has a start point of its own, so the single point is repeated once for each
    // value. When the family ends the copies must go, or the next build would draw the same curve
    // three times.
    ASSERT_EQ(options.GetStartPointCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(options.GetStartPoint(i), mvpoint(1, 2, 0));
    }
    a.SetAnimationMode(mvconstant::ANIMATION_MANUAL);
    equation.OnConstantChanged(nullptr, mvstring(u"a"), 1);
    EXPECT_EQ(options.GetStartPointCount(), 1);
    ASSERT_EQ(equation.GetBranchCount(), 2);
    EXPECT_EQ(equation.GetBranch(1)->GetText(), u"y'=a*x");
}

// The family is set up but the equation isn't told about it, so four branches would appear if
// either call rebuilt them. A name that isn't in the equation and a last argument of 0 must both
// leave the two branches and the plot state alone.
TEST_F(EquationConstants, AChangeOfAnotherNameOrWithoutRebuildKeepsTheBranches) {
    Build(0, u"y=a\u00B1x");
    mvconstant& a = Constant(u"a");
    a.familyMode = mvconstant::FAMILY_LIST;
    a.SetValueList(mvstring(u"1, 2"));
    a.SetAnimationMode(mvconstant::ANIMATION_FAMILY_PLOT);
    equation.SetPlotState(0);
    equation.OnConstantChanged(nullptr, mvstring(u"b"), 1);
    EXPECT_EQ(equation.GetBranchCount(), 2);
    EXPECT_EQ(equation.GetPlotState(), 0);
    equation.SetPlotState(1);
    equation.OnConstantChanged(nullptr, mvstring(u"a"), 0);
    EXPECT_EQ(equation.GetBranchCount(), 2);
    EXPECT_EQ(equation.GetPlotState(), 1); // a slow plot goes on
}

namespace {

class ConstantFitting : public EquationConstants {
protected:
    // The point is handed to the list as a plain pointer and the test keeps no other one to it.
    void AddPoint(double x, double y) { points.GetInstance()->Append(new mvtestpoint(x, y)); }

    mvdoublelist points;
};

} // namespace

TEST_F(ConstantFitting, FitsTheConstantsOfALineToPointsOnIt) {
    struct Case {
        const char16_t* form;
        double slope;
        double intercept;
        std::vector<double> xs;
    };
    // The two constants of a line are fitted well when they do not depend on
    // each other: points around x = 0.
    for (const Case& c : {Case{u"y=a*x", 2, 0, {1, 2, 3}}, Case{u"y=a*x+b", -0.5, 3, {-1, 0, 1}}}) {
        SCOPED_TRACE(std::string(mvstring(c.form).ToUtf8()));
        // The points of the row before lie on another line and would pull the fit away.
        points.GetInstance()->RemoveAll(mvdoublelistinstance::RemoveByFlag);
        for (double x : c.xs) {
            AddPoint(x, c.slope * x + c.intercept);
        }
        Build(0, c.form);
        ASSERT_EQ(equation.GetBranch(0)->FitConstantsToPoints(points), 1);
        EXPECT_NEAR(Constant(u"a").value, c.slope, 1e-3);
        // The form y=a*x has no b, so the lookup gives null there and only the slope is checked.
        if (equation.GetConstantList().Find(mvstring(u"b")) != nullptr) {
            EXPECT_NEAR(Constant(u"b").value, c.intercept, 1e-3);
        }
    }
}

// The three usable points have the logarithms 0, 1 and 2 and the heights 0, 3 and 6, so a=3 fits
// them exactly. At x=-1 the branch has no value; the point is left out and doesn't spoil the whole
// fit.
TEST_F(ConstantFitting, PointsWithoutAValueAreIgnored) {
    Build(0, u"y=a*LN(x)");
    AddPoint(-1, 5); // no logarithm there
    AddPoint(1, 0);
    AddPoint(std::exp(1.0), 3);
    AddPoint(std::exp(2.0), 6);
    ASSERT_EQ(equation.GetBranch(0)->FitConstantsToPoints(points), 1);
    EXPECT_NEAR(Constant(u"a").value, 3, 1e-3);
}

// A NaN height makes every sum that includes it NaN, and comparing with NaN is false, so no trial
// counts as better. The search must still stop and report 1, leaving a at its start value of 1
// although the point (2, 4) alone would ask for 2.
TEST_F(ConstantFitting, ASumThatNeverSettlesStillEnds) {
    Build(0, u"y=a*x");
    AddPoint(1, std::numeric_limits<double>::quiet_NaN());
    AddPoint(2, 4);
    ASSERT_EQ(equation.GetBranch(0)->FitConstantsToPoints(points), 1);
    EXPECT_EQ(Constant(u"a").value, 1); // no value was better than the start
}

// The branch is made on its own, without an equation, so it has no constants to vary. The result
// is still 1: nothing to fit doesn't count as an error.
TEST_F(ConstantFitting, ABranchWithoutConstantsIsLeftAlone) {
    mvexpression branch;
    AddPoint(1, 2);
    EXPECT_EQ(branch.FitConstantsToPoints(points), 1);
}
