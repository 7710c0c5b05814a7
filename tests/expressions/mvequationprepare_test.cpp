// Preparing the typed text: derivative notation, variable names, the
// trigonometry code, θ and tabs; and the bracketing and substitution of the
// calls of f and g.
#include <gtest/gtest.h>

#include "expressions/mvequation.h"
#include "platform/win/locale.h"
#include "support/mvtestlocales.h"
#include "tests/expressions/mvsolvedformcheck.h"

using namespace solvedformcheck;

namespace {

// Turns typed equations into their internal form and expands calls of f and g in such a form,
// comparing the results as exact text. The tests work on one equation: Prepare gives it a typed
// text and runs PrepareText, while SetInternalForm puts a form in directly for the bracketing and
// substitution steps to rewrite in place. The equation lasts for the whole test, so names given to
// SetVariableNames stay in force for the rows after them. Where the brackets make a substituted
// form hard to judge, ExpectSolvesEquation also compares it with a simpler equation.
class Preparation : public ::testing::Test {
protected:
    // Prepares without classifying; the internal form is the result.
    mvstring Prepare(const char16_t* typed) {
        equation.SetText(mvstring(typed));
        // A fatal assertion needs a void function, so a failure is recorded here and the form is
        // still returned for comparison.
        EXPECT_EQ(equation.PrepareText(0), 1);
        return equation.GetInternalForm();
    }

    // Declared before the equation, so the locale is in place when the equation is constructed and
    // outlasts it.
    const mvscopedlocale english{English};
    mvequation equation;
};

} // namespace

TEST_F(Preparation, NormalisesDerivativesThetaAndTabs) {
    struct preparecase {
        const char16_t* typed;
        const char16_t* prepared;
    };
    const preparecase cases[] = {
        {u"dy/dx=y", u"y'=y"}, {u"d\u00B2y/dx\u00B2=-y", u"y\"=-y"},
        {u"r=\u03B8", u"r=t"}, {u"r=2\u03B8", u"r=2*t"},
        {u"y=x\t", u"y=x"},    {u"y = 3x\u00B2 - 2x + 1", u"y=3*x^2-2*x+1"},
    };
    for (const preparecase& c : cases) {
        EXPECT_EQ(Prepare(c.typed), c.prepared) << Utf8(mvstring(c.typed));
    }
    // Without the flag nothing is classified.
    EXPECT_EQ(equation.GetTypeCode(), mvequation::TYPE_UNCLASSIFIED);
}

TEST_F(Preparation, RenamesThePagesVariables) {
    equation.SetVariableNames(mvstring(u"t"), mvstring(u"s"));
    EXPECT_EQ(Prepare(u"s=t^2"), u"y=x^2");
    EXPECT_EQ(Prepare(u"ds/dt=s"), u"y'=y");
    EXPECT_EQ(Prepare(u"d\u00B2s/dt\u00B2=-s"), u"y\"=-y");
    // Exchanged names go through the placeholder.
    equation.SetVariableNames(mvstring(u"y"), mvstring(u"x"));
    // Replacing one name after the other would merge them: y to x gives x=x^2+1, and x to y then
    // gives y=y^2+1.
    EXPECT_EQ(Prepare(u"x=y^2+1"), u"y=x^2+1");
    // A streamed equation without names keeps the text's own letters.
    mvequation unnamed{streamableInit};
    unnamed.SetText(mvstring(u"dy/dx=x"));
    EXPECT_EQ(unnamed.PrepareText(0), 1);
    EXPECT_EQ(unnamed.GetInternalForm(), u"y'=x");
}

TEST_F(Preparation, SetsTheTrigonometryCode) {
    struct trigcase {
        const char16_t* typed;
        int32_t code;
    };
    // An inverse function outranks a direct one, so arccot x + sin x is TRIG_INVERSE. Hyperbolic
    // functions count as neither, although sinh begins with sin: arcsinh x + cos x is direct
    // because of its cos alone.
    const trigcase cases[] = {
        {u"y=sinh x", mvequation::TRIG_NONE},
        {u"y=sin x", mvequation::TRIG_DIRECT},
        {u"y=arcsin x", mvequation::TRIG_INVERSE},
        {u"y=arcsinh x + cos x", mvequation::TRIG_DIRECT},
        {u"y=x^2", mvequation::TRIG_NONE},
        {u"y=cosec x", mvequation::TRIG_DIRECT},
        {u"y=arccot x + sin x", mvequation::TRIG_INVERSE},
        {u"y=tanh x + arctanh x", mvequation::TRIG_NONE},
    };
    for (const trigcase& c : cases) {
        Prepare(c.typed);
        EXPECT_EQ(equation.GetTrigCode(), c.code) << Utf8(mvstring(c.typed));
    }
}

TEST_F(Preparation, BracketsEachOuterCall) {
    struct bracketcase {
        const char16_t* form;
        const char16_t* bracketed;
    };
    // The g(x) inside f(g(x)) gets no pair of its own, while the g(x) after the plus does. In
    // 2*f(x)^2 the pair closes before the exponent, so the power still applies to the call's
    // value.
    const bracketcase cases[] = {
        {u"y=f(g(x))+g(x)", u"y=(f(g(x)))+(g(x))"},
        {u"y=2*f(x)^2", u"y=2*(f(x))^2"},
        {u"y=f(x", u"y=(f(x)"}, // runs to the end of the text
        {u"y=x", u"y=x"},
    };
    for (const bracketcase& c : cases) {
        equation.SetInternalForm(mvstring(c.form));
        equation.BracketFunctionCalls();
        EXPECT_EQ(equation.GetInternalForm(), c.bracketed) << Utf8(mvstring(c.form));
    }
}

TEST_F(Preparation, SubstitutesEachCallWithItsArgument) {
    equation.SetInternalForm(mvstring(u"y=(f(x+1))"));
    // The argument goes in with brackets and so does the expanded body: x^2 at x+1 becomes
    // ((x+1)^2) inside the pair already there. Without the inner brackets it would read x+1^2.
    equation.SubstituteFunctionCall(mvstring(u"f("), mvstring(u"x^2"));
    EXPECT_EQ(equation.GetInternalForm(), u"y=(((x+1)^2))");

    // The inner call goes through the argument of the outer one.
    equation.SetInternalForm(mvstring(u"y=f(f(x))"));
    // The outer call first gives ((f(x))+1), and the f(x) left inside then becomes ((x)+1), which
    // makes x+2 in total.
    equation.SubstituteFunctionCall(mvstring(u"f("), mvstring(u"x+1"));
    EXPECT_EQ(equation.GetInternalForm(), u"y=((((x)+1))+1)");
    ExpectSolvesEquation(mvstring(u"y=x+2"), equation.GetInternalForm(), u'x');

    // The definition is in the page's independent variable.
    equation.SetVariableNames(mvstring(u"t"), mvstring(u"s"));
    equation.SetInternalForm(mvstring(u"y=f(x)"));
    equation.SubstituteFunctionCall(mvstring(u"f("), mvstring(u"3*t"));
    EXPECT_EQ(equation.GetInternalForm(), u"y=(3*(x))");
}

TEST_F(Preparation, LeavesCallsOfASelfCallingDefinition) {
    // Substituting f(x)+1 for f(x) would never end.
    equation.SetInternalForm(mvstring(u"y=f(x)"));
    equation.SubstituteFunctionCall(mvstring(u"f("), mvstring(u"f(x)+1"));
    EXPECT_EQ(equation.GetInternalForm(), u"y=f(x)");
}

TEST_F(Preparation, SubstitutesBothDefinitions) {
    mvequationstring fText(mvstring(u"x^2"));
    fText.ToInternalForm();
    equation.SetFDefinition(fText);
    mvequationstring gText(mvstring(u"f(x)+1"));
    gText.ToInternalForm();
    equation.SetGDefinition(gText);
    equation.SetInternalForm(mvstring(u"y=2*g(x)-f(x)"));
    // The definition of g itself calls f, so expanding g(x) brings in a further f( beside the one
    // already in the form. Both must be gone at the end, whatever the order of the steps.
    equation.SubstituteFunctionDefinitions();
    EXPECT_EQ(equation.GetInternalForm().CountOccurrences(mvstring(u"f(")), 0)
        << Utf8(equation.GetInternalForm());
    EXPECT_EQ(equation.GetInternalForm().CountOccurrences(mvstring(u"g(")), 0)
        << Utf8(equation.GetInternalForm());
    ExpectSolvesEquation(mvstring(u"y=2*(x^2+1)-x^2"), equation.GetInternalForm(), u'x');
}
