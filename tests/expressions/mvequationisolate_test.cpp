// Isolating one variable: the variable chosen, the layers undone around it
// (terms, factors, divisors, roots, signs, powers, bracket groups level by
// level), each solution checked numerically, inequalities solved only by
// steps that keep their solutions, and the limit on nested levels.
#include <gtest/gtest.h>

#include "expressions/mvequation.h"
#include "platform/win/locale.h"
#include "support/mvtestlocales.h"
#include "tests/expressions/mvsolvedformcheck.h"

using namespace solvedformcheck;

namespace {

struct isolatecase {
    const char16_t* form;
    int result;
    const char16_t* solved;
    WCHAR other; // the variable a solution is sampled over; 0: not checked numerically
};

class Isolation : public ::testing::Test {
protected:
    int Rearrange(const char16_t* form) {
        equation.SetInternalForm(mvstring(form));
        return equation.RearrangeForChosenVariable();
    }
    // Each row's result and text, and its solution checked: an inequality
    // against the original's region, an equation at points of the other
    // variable (where the row names it).
    template <size_t Count> void ExpectRows(const isolatecase (&cases)[Count]) {
        for (const isolatecase& c : cases) {
            const mvstring form(c.form);
            EXPECT_EQ(Rearrange(c.form), c.result) << Utf8(form);
            EXPECT_EQ(equation.GetInternalForm(), c.solved) << Utf8(form);
            if (c.result == 1 && mvequationtext::HasInequalitySign(form) &&
                !mvequationtext::Contains(form, mvstring(u"a"))) {
                ExpectSameRegion(form, equation.GetInternalForm(), 5);
            } else if (c.result == 1 && c.other != 0) {
                ExpectSolvesEquation(form, equation.GetInternalForm(), c.other);
            }
        }
    }
    int Isolate(const char16_t* form, const char16_t* variable) {
        equation.SetInternalForm(mvstring(form));
        return equation.IsolateVariable(mvstring(variable));
    }

    const mvscopedlocale english{English};
    mvequation equation;
};

} // namespace

TEST_F(Isolation, SolvesForTheChosenVariable) {
    const isolatecase cases[] = {
        {u"y^2=x", 1, u"y=\u00B1SQR(x)", u'x'},
        {u"x^2+y^2=4", 1, u"y=\u00B1SQR(4-(x^2))", u'x'},
        // A root is never negative: the square is undefined where x < 0.
        {u"SQR(y)=x", 1, u"y=(SQR(x))^4", u'x'},
        {u"\u00B1SQR(y)=x", 1, u"y=(x)^2", 0},
        {u"SQR(2*y+1)=x", 1, u"y=((SQR(x))^4-(+1))/(2)", u'x'},
        // Two levels: the bracket group, then y inside it.
        {u"(2*y+1)^2=x", 1, u"y=(\u00B1SQR(x)-(+1))/(2)", u'x'},
        // The unit of the first level is the whole outer group.
        {u"(y*(x+1))^2=4", 1, u"y=(\u00B1SQR(4))/((x+1))", u'x'},
        {u"y^3=x", 1, u"y=(x)^(1/3)", u'x'},
        {u"1/r=t", 1, u"r=1/(t)", u't'},
        {u"k/y=x", 1, u"y=(k)/(x)", 0},
        // y occurs twice, so x is solved for.
        {u"y=x*SIN(y)+1", 1, u"x=(y-(+1))/(SIN(y))", u'y'},
        {u"SIN(y)=x", 1, u"x=SIN(y)", u'y'},
        // Already solved: one level, nothing moves.
        {u"y=2*x+SIN(x)", 1, u"y=2*x+SIN(x)", u'x'},
        {u"x=3", 1, u"x=3", 0},
        {u"y'=x+y", 1, u"y'=x+y", 0},
        // Terms on both sides of the variable, a factor, a divisor.
        {u"3+2*y-x=5", 1, u"y=(5-(3)-(-x))/(+2)", u'x'},
        {u"y*3=x", 1, u"y=(x)/(3)", u'x'},
        {u"y/(x+1)=2", 1, u"y=(2)*(x+1)", u'x'},
        {u"y/4=x", 1, u"y=(x)*(4)", u'x'},
        {u"-y=x", 1, u"y=-(x)", u'x'},
        {u"x=1/y", 1, u"x=1/y", u'y'},
        {u"1/y=x", 1, u"y=(1)/(x)", u'x'},
        {u"r^3=t", 0, u"r^3=t", 0}, // no cube root for r
    };
    ExpectRows(cases);
}

TEST_F(Isolation, EachDivisorInTurnMultipliesTheOtherSide) {
    // y/2/3 is y divided by 6, not by 2/3.
    EXPECT_EQ(Rearrange(u"y/2/3=x"), 1);
    EXPECT_EQ(equation.GetInternalForm(), u"y=((x)*(2))*(3)");
    ExpectSolvesEquation(mvstring(u"y/2/3=x"), equation.GetInternalForm(), u'x');
    EXPECT_EQ(Rearrange(u"y^2/(2)/3=x"), 1);
    ExpectSolvesEquation(mvstring(u"y^2/(2)/3=x"), equation.GetInternalForm(), u'x', 2);
}

TEST_F(Isolation, AFailedLevelPutsBackItsText) {
    // A factor without "*" is not moved, and y cannot be isolated.
    EXPECT_EQ(Isolate(u"2y=x", u"y"), 0);
    EXPECT_EQ(equation.GetInternalForm(), u"2y=x");
    // The variable must occur exactly once.
    EXPECT_EQ(Isolate(u"y=y+x", u"y"), 0);
    EXPECT_EQ(equation.GetInternalForm(), u"y=y+x");
    EXPECT_EQ(Isolate(u"y=x", u"r"), 0);
    // Nothing that names a variable once.
    EXPECT_EQ(Rearrange(u"x*x=y*y"), 0);
    EXPECT_EQ(equation.GetInternalForm(), u"x*x=y*y");
}

TEST_F(Isolation, InequalitiesKeepTheirSolutions) {
    const isolatecase cases[] = {
        // Exchanging the sides reverses the relation.
        {u"2<y^3", 1, u"y>(2)^(1/3)", 0},
        {u"x>SQR(y)", 1, u"x>SQR(y)", 0}, // squaring would be wrong where x < 0: x is chosen
        // Dividing or multiplying by a negative number reverses it.
        {u"-y>x", 1, u"y<-(x)", 0},
        {u"-2*y<x", 1, u"y>(x)/(-2)", 0},
        {u"y*(-2)<x", 1, u"y>(x)/((-2))", 0},
        {u"y/(-2)<x", 1, u"y>(x)*(-2)", 0},
        {u"2*y<x+1", 1, u"y<(x+1)/(2)", 0},
        {u"y/2\u2265x", 1, u"y\u2265(x)*(2)", 0},
        // Steps whose effect depends on an unknown sign are not taken; x is.
        {u"a*y<x", 1, u"x>a*y", 0},
        {u"y^2<x", 1, u"x>y^2", 0},
        {u"1/y<x", 1, u"x>1/y", 0},
        {u"x^2+y^2<4", 0, u"x^2+y^2<4", 0},
    };
    ExpectRows(cases);
}

TEST_F(Isolation, NestedLevelsStopAtTheLimit) {
    // A unit that is not a bracket group ("ya", a name after the variable)
    // is put back after each level and solved again: the limit ends it.
    EXPECT_EQ(Isolate(u"ya=1", u"y"), 0);
    EXPECT_EQ(equation.GetInternalForm(), u"ya=1");
    // The count starts again for the next call.
    EXPECT_EQ(Isolate(u"(2*y+1)^2=x", u"y"), 1);
    EXPECT_EQ(equation.GetInternalForm(), u"y=(\u00B1SQR(x)-(+1))/(2)");
}

TEST_F(Isolation, UnwrapsTheMarkersPower) {
    struct unwrapcase {
        const char16_t* form;
        const char16_t* marker;
        WCHAR sign;
        int result;
        const char16_t* unwrapped;
    };
    const unwrapcase cases[] = {
        {u"XX^2=4", u"XX", u'=', 1, u"XX=\u00B1SQR(4)"},
        {u"1/RR=t", u"RR", u'=', 1, u"RR=1/(t)"},
        {u"YY^3<x", u"YY", u'<', 1, u"YY<(x)^(1/3)"},
        {u"XX^3=y", u"XX", u'=', 1, u"XX=(y)^(1/3)"},
        {u"2*k/YY=x", u"YY", u'=', 1, u"YY=(2*k)/(x)"},
        {u"YY=x", u"YY", u'=', 1, u"YY=x"},
        {u"RR^3=t", u"RR", u'=', 0, u"RR^3=t"},
        {u"YY^2<x", u"YY", u'<', 0, u"YY^2<x"}, // a band, not one relation
        {u"2/YY>x", u"YY", u'>', 0, u"2/YY>x"},
        {u"YY", u"YY", u'=', 0, u"YY"},
    };
    for (const unwrapcase& c : cases) {
        equation.SetInternalForm(mvstring(c.form));
        EXPECT_EQ(equation.UnwrapPowerOfVariable(mvstring(c.marker), c.sign), c.result)
            << Utf8(mvstring(c.form));
        EXPECT_EQ(equation.GetInternalForm(), c.unwrapped);
    }
}
