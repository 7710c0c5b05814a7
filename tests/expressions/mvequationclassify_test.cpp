// The classifier: the type code and result of internal forms, row by row;
// the separators of the user's locale; the function definitions and their
// substitution; the message of every equation-entry error; and typed text
// through the whole chain (internal form, preparation, classification).
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

#include "core/mvequationstring.h"
#include "expressions/mvequation.h"
#include "expressions/mvexpressionresults.h"
#include "platform/win/locale.h"
#include "resources/mvresources.h"
#include "support/mvtestlocales.h"
#include "tests/expressions/mvsolvedformcheck.h"

using namespace mvexpressionresults;
using namespace solvedformcheck;

namespace {

// A row pairs an internal form with the return value and type code that Classify must give. A
// result of 1 means success and a negative result is an error code. The rows expect type -1 beside
// an error, except for a missing f or g definition, which can leave type 0.
struct classifycase {
    const char16_t* form;
    int result;
    int32_t type;
    const char16_t* classified = nullptr; // the internal form afterwards, when it matters
};

// One equation serves all the rows of a test, so each form is classified on top of what the row
// before left behind, and a definition that has been set stays in force until it is replaced.
// gtest builds a new fixture for each test, so nothing carries over between tests.
class Classifier : public ::testing::Test {
protected:
    // Sets the internal form directly and skips PrepareText, so the argument must already be
    // written the internal way: "y=2.5*x" with its multiplication sign, SIN in capitals. The
    // return value is the result code only; the type and the rewritten form are read from the
    // equation afterwards.
    int Classify(const char16_t* form) {
        equation.SetInternalForm(mvstring(form));
        return equation.Classify();
    }
    // The f(x) or g(x) definition typed.
    static mvequationstring Definition(const char16_t* typed) {
        // SetFDefinition and SetGDefinition are given internal forms, so the typed text is
        // converted first. "2x+1" gains its multiplication sign here, which is why g(y) later
        // shows up as 2*(y)+1.
        mvequationstring definition{mvstring(typed)};
        definition.ToInternalForm();
        return definition;
    }
    // The range is half-open, so end points one past the last row. The checks are EXPECT and not
    // ASSERT: a failing row is reported with its form and the remaining rows still run.
    void ExpectRows(const classifycase* begin, const classifycase* end) {
        for (const classifycase* c = begin; c != end; ++c) {
            EXPECT_EQ(Classify(c->form), c->result) << Utf8(mvstring(c->form));
            EXPECT_EQ(equation.GetTypeCode(), c->type) << Utf8(mvstring(c->form));
            // Classify may rewrite the form it was given, so the text is read back from the
            // equation. Rows that leave the field null check the code and the type alone.
            if (c->classified != nullptr) {
                EXPECT_EQ(equation.GetInternalForm(), c->classified) << Utf8(mvstring(c->form));
            }
        }
    }

    // Members are constructed in the order of declaration and destroyed in reverse, so the locale
    // stands before the equation is built and until after it is gone. The rows rely on it for the
    // dot as decimal separator and the comma between list parts.
    const mvscopedlocale english{English};
    mvequation equation;
};

} // namespace

// The solved texts keep their raw coefficients. For y=x, everything is brought to one side as
// y-x=0: y has the factor 1 and the rest is -1*x, so y=-(-x)/1, which is x. For 2<x the rest is 2
// and the factor of x is -1, giving -(2)/(-1)=2; dividing by the negative factor turns < into >.
// Where y can't be isolated but x can, the type moves from 0 or 1 to 10 or 11.
TEST_F(Classifier, ClassifiesEachForm) {
    const classifycase cases[] = {
        {u"y=x", 1, 0, u"y=-((0)*x^2+(-1)*x+(0))/((0)*x+(1))"},
        {u"x=3", 1, 10, u"x=3"},
        {u"x^2+y^2=4", 1, 0, u"y=\u00B1SQR(4-(x^2))"},
        {u"y<x", 1, 1},
        {u"x>2", 1, 11, u"x>2"},
        {u"2<x", 1, 11, u"x>-(2)/(-1)"}, // the sides exchanged: the relation reversed
        {u"r=2*t", 1, 40},
        {u"r=x", 1, 10, u"x=-(r)/(-1)"}, // r is a constant letter to the rearrangement
        {u"t=2", 1, 41},
        {u"\u03B8=2", 1, 41},
        {u"y'=x+y", 1, 30},
        {u"y\"=x", 1, 31},
        {u"SIN(x+y)=1", 1, 20},
        {u"x=t,y=t^2", 1, 50},
        {u"y=t,x=t^2", 1, 50},
        {u"y=x,x<0", 1, 4},
        {u"y=x^2,x<0,x+1,x\u22650", 1, 4}, // two separators and "y=": piecewise
        {u"x=y^2+y", 1, 10},
        {u"y^2+2*y=x", 1, 10, u"x=-((1)*y^2+(2)*y+(0))/((0)*y+(-1))"},
        {u"x=SIN(x)+y", 1, 20},         // x twice: not solved, implicit
        {u"y=x+y", 1, 10, u"x=y-(+y)"}, // not y=.../(1-1): a division by zero
        {u"y=x*SIN(y)+1", 1, 10, u"x=(y-(+1))/(SIN(y))"},
        {u"y^2<x", 1, 11, u"x>y^2"},
        {u"x^2+y^2<4", 1, 20}, // no one relation solves it: left implicit
        {u"y=2.5*x", 1, 0},
    };
    // std::begin and std::end of the array give plain pointers, so ExpectRows needs no row count
    // and new rows are picked up without any other change.
    ExpectRows(std::begin(cases), std::end(cases));
}

// Several rows break two rules at once and so fix the order of the checks. "y+(1" lacks both a
// relation sign and a bracket, and the missing sign is reported. "y=x." ends in a dot and gets the
// last-character error, while "y=2.x", with a letter after the dot, gets the misplaced-dot one.
// Moving a check changes which message the user sees.
TEST_F(Classifier, RefusesMalformedEntries) {
    const classifycase cases[] = {
        {u"y+1", NoRelationSign, -1}, // whatever else is wrong
        {u"y+(1", NoRelationSign, -1},
        {u"y=x+-1", InvalidCharacter, -1},
        {u"y=x--1", InvalidCharacter, -1},
        {u"y=(x-)", InvalidCharacter, -1},
        {u"y=/x", InvalidCharacter, -1},
        {u"y=1/-x", InvalidCharacter, -1},
        {u"y=x^^2", InvalidCharacter, -1},
        {u"y=(x^)", InvalidCharacter, -1},
        {u"y^=x", InvalidCharacter, -1},
        {u"y=3+", InvalidLastCharacter, -1},
        {u"y=x^", InvalidLastCharacter, -1},
        {u"y=2,", InvalidLastCharacter, -1},
        {u"y=x.", InvalidLastCharacter, -1},
        {u"y=(x", MissingBracket, -1},
        {u"y=[x", MissingBracket, -1},
        {u"y=|x", MissingModulus, -1},
        {u"y=2.x", MisplacedDecimal, -1},
        {u"r<2", InequalityVariable, -1},
        {u"r=SIN(x)", PolarVariables, -1},
        {u"r=r+1", InvalidEquation, -1},
        {u"t=x", ThetaVariables, -1},
        {u"t=\u03B8", ThetaVariables, -1},
        {u"y'=r", FirstOrderVariables, -1},
        {u"x'=y,y'=x", FirstOrderVariables, -1},
        {u"y\"=r*x", SecondOrderVariables, -1},
        {u"y'=y'+1", NoImplicitScan, -1}, // y' twice: nothing is solved
        {u"x\u00A8+x=y+y", NoImplicitScan, -1},
        {u"y=x,y<0", PiecewiseForm, -1},
        {u"x=t,y=t,z=t", PiecewiseForm, -1}, // two separators are never parametric
        {u"x<1,y<2", PiecewiseForm, -1},
        {u"y=\u00B1x\u00B11", TooManyPlusMinus, -1},
        {u"2=3", InvalidEquation, -1},
        {u"x=x^2+1", InvalidEquation, -1}, // no y to solve for
        {u"1<x<2", InvalidEquation, -1},   // two relations have no one side to solve
        {u"<", InvalidEquation, -1},
    };
    ExpectRows(std::begin(cases), std::end(cases));
}

// An empty text gives type -1 but keeps the earlier curve kind, so the two can disagree: here the
// code is -1 while the kind is still polar. Code that reads the kind can't take it as proof of a
// classified equation.
TEST_F(Classifier, AnEmptyTextLeavesTheCurveKindAlone) {
    Classify(u"r=2*t");
    // The qualified name calls the mvaxisobject version of GetCurveKind, even if mvequation has
    // one of its own.
    EXPECT_EQ(equation.mvaxisobject::GetCurveKind(), mvaxisobject::CURVE_POLAR);
    EXPECT_EQ(Classify(u""), EmptyEquation);
    EXPECT_EQ(equation.GetTypeCode(), -1);
    EXPECT_EQ(equation.mvaxisobject::GetCurveKind(), mvaxisobject::CURVE_POLAR);
    // Any other outcome refreshes it.
    EXPECT_EQ(Classify(u"x=t,y=t^2"), 1);
    // The kind moves away from polar here, so the check after the failed entry below starts from a
    // value that differs from the expected one.
    EXPECT_EQ(equation.mvaxisobject::GetCurveKind(), mvaxisobject::CURVE_PARAMETRIC);
    // An error other than the empty text doesn't keep the previous kind: it falls back to
    // CURVE_Y_OF_X, although no type was found.
    EXPECT_EQ(Classify(u"y+1"), NoRelationSign);
    EXPECT_EQ(equation.mvaxisobject::GetCurveKind(), mvaxisobject::CURVE_Y_OF_X);
}

TEST_F(Classifier, FollowsTheSeparatorsOfTheUserLocale) {
    // This local object is built after the fixture's English one and destroyed before it, and it
    // has to live through the whole table. Under it the comma is the decimal separator and the
    // semicolon parts the list, so "y=2,x" is a broken number and not a list of two parts.
    const mvscopedlocale german{German};
    const classifycase cases[] = {
        {u"y=2,x", MisplacedDecimal, -1}, // the separator is followed by a letter
        {u"y=2.5", InvalidCharacter, -1}, // a point is no decimal separator here
        {u"y=2,5*x", 1, 0},
        {u"y=x;x<0", 1, 4},
        {u"x=t;y=t", 1, 50},
        {u"y=x;", InvalidLastCharacter, -1},
    };
    ExpectRows(std::begin(cases), std::end(cases));
}

// A missing definition is an error that can still come with a usable type: "y=f(x)" returns
// NoFDefinition with type 0. A result other than 1 therefore doesn't imply type -1. If no rule
// finds a form afterwards, as in "x=f(x)", the later error takes the place of the earlier one.
TEST_F(Classifier, MissingDefinitionsLeaveTheRulesFreeToFindAForm) {
    const classifycase cases[] = {
        {u"y=f(x)", NoFDefinition, 0},    // the classification goes on after -106
        {u"x=f(x)", InvalidEquation, -1}, // no form found: -106 is replaced
        {u"y=g(x)+LOG(x)", NoGDefinition, 0},
        {u"y=f(x)+1,x<0", 1, 4}, // lists are neither substituted nor solved
    };
    ExpectRows(std::begin(cases), std::end(cases));
    // With f known and g still missing, the call to f no longer counts as an error and the code
    // names g. The type is 0 again, as y stands alone on the left.
    equation.SetFDefinition(Definition(u"x^2"));
    EXPECT_EQ(Classify(u"y=f(x)+g(x)"), NoGDefinition);
    EXPECT_EQ(equation.GetTypeCode(), 0);
}

// Both the argument and the whole call are put in brackets, and both pairs matter. Taking x^2 at
// x+1 without the inner pair would read x+1^2. In f(g(x))-g(x) the outer pair keeps the minus sign
// acting on all of 2*x+1: at x=1 the value is 9-3=6, while 9-2+1 would give 8.
TEST_F(Classifier, SubstitutesTheDefinitions) {
    equation.SetFDefinition(Definition(u"x^2"));
    equation.SetGDefinition(Definition(u"2x+1"));
    EXPECT_EQ(Classify(u"y=f(x+1)"), 1);
    EXPECT_EQ(equation.GetTypeCode(), 0);
    EXPECT_EQ(equation.GetInternalForm(), u"y=(((x+1)^2))");
    // The last argument names the variable that the solved form depends on: x for a form beginning
    // "y=", y for one beginning "x=". The first argument is the equation with the substitution
    // worked out by hand.
    ExpectSolvesEquation(mvstring(u"y=(x+1)^2"), equation.GetInternalForm(), u'x');

    EXPECT_EQ(Classify(u"y=2*f(x)^2"), 1);
    ExpectSolvesEquation(mvstring(u"y=2*x^4"), equation.GetInternalForm(), u'x');
    EXPECT_EQ(Classify(u"y=f(g(x))-g(x)"), 1);
    ExpectSolvesEquation(mvstring(u"y=(2*x+1)^2-(2*x+1)"), equation.GetInternalForm(), u'x');
    // Each substituted call is a bracket group of its own: solved for y
    // where y is not inside it.
    EXPECT_EQ(Classify(u"y+f(x)=4"), 1);
    EXPECT_EQ(equation.GetTypeCode(), 0);
    ExpectSolvesEquation(mvstring(u"y+x^2=4"), equation.GetInternalForm(), u'x');
    // Here y sits inside the brackets that the call to g left behind, so the equation stays
    // implicit with type 20, although 2*y+1 alone could be solved for y. The row above has y
    // outside the brackets and gets type 0.
    EXPECT_EQ(Classify(u"f(x)+g(y)=4"), 1);
    EXPECT_EQ(equation.GetTypeCode(), 20);
    EXPECT_EQ(equation.GetInternalForm(), u"(((x)^2))+((2*(y)+1))=4");
}

// Nested calls must all be gone at the end. With f as x+1, the inner call gives x+1 and the outer
// one (x+1)+1, which is x+2.
TEST_F(Classifier, SubstitutesCallsInsideCalls) {
    equation.SetFDefinition(Definition(u"x+1"));
    EXPECT_EQ(Classify(u"y=f(f(x))"), 1);
    ExpectSolvesEquation(mvstring(u"y=x+2"), equation.GetInternalForm(), u'x');
    // A g that calls f: f is substituted again afterwards.
    equation.SetFDefinition(Definition(u"x^2"));
    equation.SetGDefinition(Definition(u"f(x)+1"));
    // g(x-1) first becomes f(x-1)+1, so a call to f appears only once g has been replaced. A
    // single pass of f before g would leave it in the text. At x=3 the final form gives 2^2+1=5.
    EXPECT_EQ(Classify(u"y=g(x-1)"), 1);
    ExpectSolvesEquation(mvstring(u"y=(x-1)^2+1"), equation.GetInternalForm(), u'x');
}

// A definition is refused whatever the argument of its own call: f(2) counts although it has no x
// in it, and so does a g nested inside sin.
TEST_F(Classifier, RefusesDefinitionsThatCallThemselves) {
    // Substitution would never run out of calls.
    equation.SetFDefinition(Definition(u"f(2)+1"));
    EXPECT_EQ(Classify(u"y=f(x)"), FDefinitionCallsF);
    EXPECT_EQ(equation.GetTypeCode(), -1);
    equation.SetFDefinition(Definition(u"x"));
    equation.SetGDefinition(Definition(u"sin(g(x))"));
    EXPECT_EQ(Classify(u"y=g(x)"), GDefinitionCallsG);
    // Through each other.
    equation.SetFDefinition(Definition(u"g(x)+1"));
    equation.SetGDefinition(Definition(u"2f(x)"));
    // When the definitions call each other, the error names g whether the equation starts from f
    // or from g.
    EXPECT_EQ(Classify(u"y=f(x)"), GDefinitionCallsG);
    EXPECT_EQ(Classify(u"y=g(x)"), GDefinitionCallsG);
    // A definition that needs the other, undefined, one.
    equation.SetGDefinition(Definition(u""));
    EXPECT_EQ(Classify(u"y=f(x)"), NoGDefinition);
    EXPECT_EQ(equation.GetTypeCode(), -1);
}

// Six nested calls to a definition with eight x would leave 8^6 = 262144 of them. The growth is
// refused with the OutOfMemory code and type -1 instead of being carried through, so that code
// also stands for a text that grew too long.
TEST_F(Classifier, RefusesSubstitutionsThatGrowPastTheLimit) {
    // Each level multiplies the text by eight.
    equation.SetFDefinition(Definition(u"x*x*x*x*x*x*x*x"));
    EXPECT_EQ(Classify(u"y=f(f(f(f(f(f(x))))))"), OutOfMemory);
    EXPECT_EQ(equation.GetTypeCode(), -1);
}

// The error codes are used directly as string ids, so renumbering a code means renumbering its
// string too. Two of the texts are only the tail of a message, one opening with a space and one
// with a full stop, and need something put in front of them.
TEST_F(Classifier, EveryEntryErrorHasItsMessage) {
    struct messagecase {
        int code;
        const char16_t* message;
    };
    const messagecase cases[] = {
        {OutOfMemory, u"There is no memory left"},
        {InvalidCharacter, u"Invalid character in equation entry"},
        {InvalidLastCharacter, u"Invalid last character in equation entry"},
        {MissingBracket, u"Missing bracket character"},
        {MissingModulus, u"Missing modulus character"},
        {CompositeEquationForm, u"Composite equation must begin 'y=' and contain an x variable"},
        {NoFDefinition, u"No f(x) function defined"},
        {NoGDefinition, u"No g(x) function defined"},
        {InequalityVariable, u"Inequality equation must be a function of x or y"},
        {RepeatedY, u"y=f(x) equation must contain only one instance of y variable"},
        {RepeatedX, u"x=f(y) equation must contain only one instance of x variable"},
        {PolarVariables,
         u"Polar equation should not include instances of x, y, or r variables on the right hand side"},
        {ThetaVariables,
         u"Theta equation should not include instances of x, y, or r variables on the right hand side"},
        {FirstOrderVariables,
         u"First order differential equation should not include instances of y', y'', r or "
         u"\u03B8 variables on the right hand side"},
        {SecondOrderVariables,
         u"Second order differential equation should not include instances of y'', r or "
         u"\u03B8 variables on the right hand side"},
        {NoImplicitScan, u"Cannot perform implicit scan on entered equation"},
        {PiecewiseForm,
         u"Piecewise equation should begin 'y=' and not include instances of y, y', y'' or \u03B8 "
         u"variables on the right hand side"},
        {ParametricForm, u"Parametric equations should contain 'x=', 'y=' and 'z=' expressions"},
        {CannotRearrange, u"Unable to rearrange equation entry"},
        {InvalidEquation, u"Invalid equation entry"},
        {EmptyEquation, u"Please enter an equation"},
        {TooManyPlusMinus, u"Too many \u00B1 characters in equation"},
        {NoRelationSign, u"No equals character in equation"},
        {MisplacedDecimal, u"Misplaced dot character"},
        {InvalidConstantName, u" cannot be used as a constant"},
        {FDefinitionCallsF, u"The f(x) definition cannot contain other instances of f(x)"},
        {GDefinitionCallsG, u"The g(x) definition cannot contain other instances of g(x)"},
        {CannotEvaluateF, u"Cannot evaluate f(x)"},
        {CannotEvaluateG, u"Cannot evaluate g(x)"},
        {ConstantsInDefinition, u". Constants are\r\nnot allowed in the function definition."},
    };
    for (const messagecase& c : cases) {
        // A new string for each code, so a load that fails can't pass on the text of the row
        // before.
        mvstring message;
        EXPECT_EQ(message.LoadString(c.code, GetLibraryInstance()), 1) << c.code;
        EXPECT_EQ(message, c.message) << c.code;
    }
    mvstring caption;
    caption.LoadString(4000, GetLibraryInstance());
    EXPECT_EQ(caption, u"Mirovanta Error");
}

// The same rules are reached from what a user types, so the rows also cover the conversion:
// spaces, implied multiplication, superscripts, dy/dx, y'' and >=. A text of spaces alone counts
// as empty. In a piecewise list only the first part carries "y=": repeating it in the third part
// is refused, while the bare x in the same place gives type 4.
TEST_F(Classifier, ClassifiesTypedText) {
    struct typedcase {
        const char16_t* typed;
        int result;
        int32_t type;
    };
    const typedcase cases[] = {
        {u"y = 3x\u00B2 - 2x + 1", 1, 0},
        {u"x\u00B2 + y\u00B2 = 4", 1, 0},
        {u"y = sin x", 1, 0},
        {u"y = 2sin(x) + cos\u00B2x", 1, 0},
        {u"y = |x - 1|", 1, 0},
        {u"2y + 3x = 6", 1, 0},
        {u"y\u00B2 + 2y = x", 1, 10},
        {u"x = y\u00B2", 1, 10},
        {u"y < x\u00B2", 1, 1},
        {u"y \u2265 2x + 1", 1, 1},
        {u"2 < x", 1, 11},
        {u"x >= 3", 1, 11},
        {u"sin(x + y) = 1/2", 1, 20},
        {u"x\u00B2 + y\u00B2 \u2264 4", 1, 20},
        {u"dy/dx = x + y", 1, 30},
        {u"y' = -y/x", 1, 30},
        {u"d\u00B2y/dx\u00B2 = -y", 1, 31},
        {u"y'' = -y", 1, 31},
        {u"r = 2\u03B8", 1, 40},
        {u"r = 1 + cos \u03B8", 1, 40},
        {u"\u03B8 = \u03C0/4", 1, 41},
        {u"x = cos t, y = sin t", 1, 50},
        {u"y = x\u00B2, x < 0, y = x, x \u2265 0", -116, -1},
        {u"y = x\u00B2, x < 0, x, x \u2265 0", 1, 4},
        {u"", EmptyEquation, -1},
        {u"   ", EmptyEquation, -1},
        {u"y + 1", NoRelationSign, -1},
        {u"y = |x", MissingBracket, -1}, // the bar becomes (ABS( without its partner
        {u"y = 3 +", InvalidLastCharacter, -1},
        {u"y = x +- 1", InvalidCharacter, -1},
        {u"y = (x + 1", MissingBracket, -1},
        {u"t = x", ThetaVariables, -1},
        {u"r < 2", InequalityVariable, -1},
        {u"y = \u00B1x \u00B1 1", TooManyPlusMinus, -1},
        {u"x = t, y = t, z = t", PiecewiseForm, -1},
        {u"y = f(x)", NoFDefinition, 0},
        {u"x = f(x)", InvalidEquation, -1},
    };
    for (const typedcase& c : cases) {
        // SetText only hands over the typed text; PrepareText does the conversion and the
        // classification, so the internal form and the type are read after it. gtest evaluates the
        // streamed message only when a check fails, and by then the form it prints is the one just
        // made.
        equation.SetText(mvstring(c.typed));
        EXPECT_EQ(equation.PrepareText(1), c.result)
            << Utf8(mvstring(c.typed)) << " as " << Utf8(equation.GetInternalForm());
        EXPECT_EQ(equation.GetTypeCode(), c.type)
            << Utf8(mvstring(c.typed)) << " as " << Utf8(equation.GetInternalForm());
    }
}

// Compares each solved form with an equation written out by hand, so a mistake in the conversion
// of the typed text shows up as well as one in the solving.
TEST_F(Classifier, TypedEquationsAreSolvedCorrectly) {
    struct typedcase {
        const char16_t* typed;
        const char16_t* original; // the same equation in the internal form
        // The variable left on the right-hand side. In y^2+2*y=x, y occurs twice and the form is
        // solved for x, so this is y. In (2*y+1)^2=x it occurs once and can be unwrapped step by
        // step, so this is x.
        WCHAR other;
    };
    const typedcase cases[] = {
        {u"2y + 3x = 6", u"2*y+3*x=6", u'x'},
        {u"x\u00B2 + y\u00B2 = 4", u"x^2+y^2=4", u'x'},
        {u"xy = 1", u"x*y=1", u'x'},
        {u"y\u00B2 + 2y = x", u"y^2+2*y=x", u'y'},
        {u"(2y + 1)\u00B2 = x", u"(2*y+1)^2=x", u'x'},
        {u"\u221Ay = x + 1", u"SQR(y)=x+1", u'x'},
    };
    for (const typedcase& c : cases) {
        equation.SetText(mvstring(c.typed));
        // ASSERT ends the test at the first row that isn't solved, since the internal form then
        // holds no solution to compare.
        ASSERT_EQ(equation.PrepareText(1), 1) << Utf8(mvstring(c.typed));
        ExpectSolvesEquation(mvstring(c.original), equation.GetInternalForm(), c.other);
    }
}

// The type code doesn't tell the direction of the relation, as y<x^2 and y>=2*x+1 both have type
// 1. A sign that wasn't reversed would pass the type check, so the region is compared too. For
// 2*x-3*y<=6, dividing by -3 must give y>=(2*x-6)/3; the origin satisfies both, as 0<=6 and 0>=-2.
TEST_F(Classifier, TypedInequalitiesKeepTheirRegion) {
    struct typedcase {
        const char16_t* typed;
        const char16_t* original;
        int32_t type;
    };
    const typedcase cases[] = {
        {u"2 < x", u"2<x", 11},
        {u"3 - y > x", u"3-y>x", 1},
        {u"2x - 3y \u2264 6", u"2*x-3*y\u22646", 1},
        {u"-2y < x + 1", u"-2*y<x+1", 1},
        {u"y\u00B2 + 2y < x", u"y^2+2*y<x", 11},
        {u"y\u00B2 < x", u"y^2<x", 11},
        {u"x > \u221Ay", u"x>SQR(y)", 11},
        {u"5 \u2265 2y", u"5\u22652*y", 1},
    };
    for (const typedcase& c : cases) {
        equation.SetText(mvstring(c.typed));
        ASSERT_EQ(equation.PrepareText(1), 1) << Utf8(mvstring(c.typed));
        EXPECT_EQ(equation.GetTypeCode(), c.type)
            << Utf8(mvstring(c.typed)) << " as " << Utf8(equation.GetInternalForm());
        ExpectSameRegion(mvstring(c.original), equation.GetInternalForm(), 5);
    }
}

TEST_F(Classifier, ArbitraryTextEndsInACodeOrAType) {
    // Malformed and random texts built from the characters the rules look
    // at: every run ends, and in a known code or a type code.
    static constexpr char16_t alphabet[] =
        u"xyrtfgkaSQRINLOG0129.,;=<>+-*/^()[]|'\"\u00B1\u03B8\u00B2\u00A8\u2264\u2265# ";
    // The type codes that may come out, with -1 for no type. A new type has to be added here, or
    // the random texts that reach it will fail.
    const std::set<int32_t> types{-1, 0, 1, 2, 4, 10, 11, 20, 30, 31, 40, 41, 50};
    // The fixed seed makes a failure repeatable with the same standard library. The distributions
    // may draw other numbers in another one, so a failing text is best kept as a row of its own.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> length(0, 24);
    // Both bounds are inclusive and the array size counts the closing null character, so the last
    // index to pick is the size less two, which is the final space.
    std::uniform_int_distribution<int> pick(0, int(std::size(alphabet)) - 2);
    // f is defined and g is not, so the random texts can reach both the substitution and the
    // missing-definition path.
    equation.SetFDefinition(Definition(u"x^2+1"));
    for (int run = 0; run < 4000; ++run) {
        std::u16string text;
        // The length is drawn once, in the loop's initialiser. A length of 0 leaves the text
        // empty, which the check below also accepts as an error code.
        for (int n = length(random); n > 0; --n) {
            text += alphabet[pick(random)];
        }
        equation.SetText(mvstring(text));
        const int typedResult = equation.PrepareText(1);
        EXPECT_TRUE(typedResult == 1 || (typedResult <= -100 && typedResult >= -322)) << Utf8(mvstring(text));
        EXPECT_EQ(types.count(equation.GetTypeCode()), 1U) << Utf8(mvstring(text));
        // The same text goes in a second time as an internal form, without conversion, so the
        // rules also meet characters that the conversion would normally have dealt with.
        equation.SetInternalForm(mvstring(text));
        const int formResult = equation.Classify();
        EXPECT_TRUE(formResult == 1 || (formResult <= -100 && formResult >= -322)) << Utf8(mvstring(text));
        EXPECT_EQ(types.count(equation.GetTypeCode()), 1U) << Utf8(mvstring(text));
        // Only a missing definition leaves a type beside an error.
        const bool missingDefinition = formResult == NoFDefinition || formResult == NoGDefinition;
        // Success and a type other than -1 must come together: result 1 with type -1 fails, and so
        // does an ordinary error with type 0. For a missing definition both sides are true
        // whatever the type, since such an error may come with either.
        EXPECT_EQ(formResult == 1 || missingDefinition, equation.GetTypeCode() != -1 || missingDefinition)
            << Utf8(mvstring(text));
    }
}
