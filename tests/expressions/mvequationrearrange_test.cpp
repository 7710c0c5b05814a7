// The second-degree rearrangement: the solved texts it writes, the texts it
// leaves alone, each solution checked numerically against its equation, and
// inequalities, whose relation is reversed by a negative divisor and which
// are left unsolved where no single relation describes the solutions.
#include <gtest/gtest.h>

#include "expressions/mvequation.h"
#include "platform/win/locale.h"
#include "support/mvtestlocales.h"
#include "tests/expressions/mvsolvedformcheck.h"

using namespace solvedformcheck;
using mvequationtext::HasInequalitySign;

namespace {

struct rearrangecase {
    const char16_t* form;
    int result;
    const char16_t* solved; // the internal form afterwards
};

class SecondDegree : public ::testing::Test {
protected:
    int Rearrange(const char16_t* form) {
        equation.SetInternalForm(mvstring(form));
        return equation.RearrangeSecondDegree();
    }
    // Each row's result and text; an inequality's solution also keeps the
    // original's region.
    template <size_t Count> void ExpectRows(const rearrangecase (&cases)[Count]) {
        for (const rearrangecase& c : cases) {
            EXPECT_EQ(Rearrange(c.form), c.result) << Utf8(mvstring(c.form));
            EXPECT_EQ(equation.GetInternalForm(), c.solved) << Utf8(mvstring(c.form));
            if (c.result == 1 && HasInequalitySign(mvstring(c.form))) {
                ExpectSameRegion(mvstring(c.form), equation.GetInternalForm());
            }
        }
    }

    const mvscopedlocale english{English};
    mvequation equation;
};

} // namespace

TEST_F(SecondDegree, WritesTheSolutionOfEachCase) {
    const rearrangecase cases[] = {
        // Case 7, the quadratic formula for y.
        {u"y^2+2*y=x^2", 1,
         u"y=(-(0)*x-(2)\u00B1SQR(((0)^2-4*(-1)*(1))*x^2+(2*(0)*(2)-4*(1)*(0))*x+((2)^2-4*(1)*(0))))/"
         u"(2*(1))"},
        // Case 6: no x² term, solved for x.
        {u"y^2+2*y=x", 1, u"x=-((1)*y^2+(2)*y+(0))/((0)*y+(-1))"},
        // Case 5: a text already solved for y is rewritten too.
        {u"y=x^2", 1, u"y=-((-1)*x^2+(0)*x+(0))/((0)*x+(1))"},
        {u"2*y+1=x", 1, u"y=-((0)*x^2+(-1)*x+(1))/((0)*x+(2))"},
        // Case 3 and case 2.
        {u"y=3", 1, u"y=-(-3)/(1)"},
        {u"4=x^2", 1, u"x=(\u00B1SQR(-4*(-1)*(4)))/(2*(-1))"},
        // A constant letter before a term; r is a constant here.
        {u"y=a*x^2", 1, u"y=-((-a)*x^2+(0)*x+(0))/((0)*x+(1))"},
        {u"r=x", 1, u"x=-(r)/(-1)"},
        // A factor after a term joins its coefficient.
        {u"y=x^2*a*b+1", 1, u"y=-((-1*a*b)*x^2+(0)*x+(-1))/((0)*x+(1))"},
        // Numbers are written back with six significant digits.
        {u"y=0.50*x+1.23456789", 1, u"y=-((0)*x^2+(-0.5)*x+(-1.23457))/((0)*x+(1))"},
    };
    ExpectRows(cases);
}

TEST_F(SecondDegree, LeavesTextsThatDoNotFitUnchanged) {
    const char16_t* const forms[] = {
        u"x=3",                                            // already solved for x
        u"x^2=4",    u"x^2+y^2=4", u"y^2=x",               // a lone square on the left
        u"y=a*x+b",  u"2*a*x=y",   u"y=2*3*x",             // a letter after "+", products of constants
        u"y=SQR(x)", u"y=x^3",     u"y=1/x",   u"x*y^2=1", // functions, other powers, divisions, degree three
        u"y'=x",     u"y=\u00B1x", u"a=b",     u"y=(x)",   // derivatives, "±", no variable, brackets
        u"y^+2=x+y",                                       // a signed exponent that reads as 2
    };
    for (const char16_t* form : forms) {
        EXPECT_EQ(Rearrange(form), 0) << Utf8(mvstring(form));
        EXPECT_EQ(equation.GetInternalForm(), form);
    }
}

TEST_F(SecondDegree, EquationsWithoutTheSolvedVariableAreLeftAlone) {
    // Writing y=.../((0)*x+(0)) for an equation without y, or y=.../(1-1),
    // would divide by 0.
    for (const char16_t* form : {u"x^2+x=1", u"y^2+y=1", u"y=x+y", u"2*x=x+x+y-y"}) {
        EXPECT_EQ(Rearrange(form), 0) << Utf8(mvstring(form));
        EXPECT_EQ(equation.GetInternalForm(), form);
    }
}

TEST_F(SecondDegree, SolutionsSatisfyTheirEquations) {
    struct numericcase {
        const char16_t* form;
        WCHAR other; // the variable the solution is a function of
    };
    const numericcase cases[] = {
        {u"y^2+2*y=x^2", u'x'},
        {u"y^2+2*y=x", u'y'},
        {u"y=x^2", u'x'},
        {u"2*y+1=x", u'x'},
        {u"y=3", u'x'},
        {u"4=x^2", u'y'},
        {u"3*y-2*x=6", u'x'},
        {u"x*y=1", u'x'},
        {u"x^2+x*y+y^2=3", u'x'},
        {u"y-x^2+3*x=2", u'x'},
        {u"2*x^2-3*x*y=1+y^2", u'x'},
    };
    for (const numericcase& c : cases) {
        ASSERT_EQ(Rearrange(c.form), 1) << Utf8(mvstring(c.form));
        ExpectSolvesEquation(mvstring(c.form), equation.GetInternalForm(), c.other);
    }
}

TEST_F(SecondDegree, InequalitiesKeepTheirSolutions) {
    const rearrangecase cases[] = {
        // Dividing by a negative number reverses the relation.
        {u"2<x", 1, u"x>-(2)/(-1)"},
        {u"y^2+2*y<x", 1, u"x>-((1)*y^2+(2)*y+(0))/((0)*y+(-1))"},
        {u"-y<x", 1, u"y>-((0)*x^2+(-1)*x+(0))/((0)*x+(-1))"},
        {u"3*y-2*x\u22656", 1, u"y\u2265-((0)*x^2+(-2)*x+(-6))/((0)*x+(3))"},
        {u"2*x-3*y\u22646", 1, u"y\u2265-((0)*x^2+(2)*x+(-6))/((0)*x+(-3))"},
        {u"y<x", 1, u"y<-((0)*x^2+(-1)*x+(0))/((0)*x+(1))"},
    };
    ExpectRows(cases);
}

TEST_F(SecondDegree, InequalitiesWhoseDivisorSignIsUnknownAreLeftUnsolved) {
    const char16_t* const forms[] = {
        u"a*y<x",         // the sign of a is only known when drawn
        u"x*y<1",         // the divisor x changes sign
        u"4>y^2",         // a band between two roots, not one relation
        u"x^2+x+y^2+y<4", // the quadratic formula
        u"y^2+y-2*y<1",   // no x: a divisor of zero
        u"y<x=2",         // two relation signs
    };
    for (const char16_t* form : forms) {
        EXPECT_EQ(Rearrange(form), 0) << Utf8(mvstring(form));
        EXPECT_EQ(equation.GetInternalForm(), form);
    }
}
