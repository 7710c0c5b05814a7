/*
 * Checks the formula evaluator from text to number. Parse builds a tree and binds names to
 * variables, terms and constants; Evaluate then computes at a given x and returns a code along
 * with the value. Values of bound names can change between evaluations, but new names need another
 * Parse. Results are compared with worked numbers, with the C library, and between the compiled
 * program and the tree it comes from. Malformed texts have to end in a code, and evaluating after
 * a failed parse must still work.
 */
#include "expressions/mvevaluator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "core/mvdoublelist.h"
#include "core/mvequationstring.h"
#include "expressions/mvevaluatorconstant.h"
#include "expressions/mvevaluatortreenode.h"
#include "expressions/mvexpressionresults.h"
#include "platform/win/locale.h"

using namespace mvexpressionresults;

namespace {

// The largest finite double, which is what the root writes when its own operation has an infinite
// result.
constexpr double Largest = 1.7976931348623157e308;
// Degrees are the mode of a new evaluator, so tests that set no mode give their angles in degrees.
constexpr int Degrees = 0;
constexpr int Radians = 1;

// A named constant as the evaluator sees one: a name and a value in place.
class testconstant : public mvobject, public mvevaluatorconstant {
public:
    // The list stores it as an mvobject, and the evaluator works with it through the
    // mvevaluatorconstant interface, hence the two bases.
    testconstant(const std::u16string& name, double value) : value(value), name_(name) {}
    mvstring GetName() const override { return mvstring(name_); }
    // Hands out the address, not a copy, so a parsed formula sees later changes of value. The
    // object must therefore outlive the formulas bound to it.
    const double* GetValueSource() const override { return &value; }

    double value;

private:
    std::u16string name_;
};

// An owning list of constants, as the owners of evaluators bind them.
class constantlist {
public:
    // The list takes over the new object; the returned pointer is only borrowed, for changing the
    // value later.
    testconstant* Add(const std::u16string& name, double value) {
        auto* constant = new testconstant(name, value);
        list.GetInstance()->Append(constant);
        return constant;
    }

    mvdoublelist list;
};

struct outcome {
    int code;
    double value;
};

class EvaluatorTest : public ::testing::Test {
protected:
    // Parses text (failing the test when the parse fails) and evaluates at x.
    outcome Run(const std::u16string& text, double x = 0.0) {
        // EXPECT and not ASSERT, because ASSERT returns without a value and so does not compile in
        // a function that has a result.
        EXPECT_EQ(evaluator.Parse(mvstring(text)), ParseOk) << mvstring(text).ToUtf8();
        outcome result{};
        result.code = evaluator.Evaluate(&result.value, x);
        return result;
    }

    // Sets the decimal point for the numbers in the formulas, whatever the locale of the machine.
    mvscopedlocale english{1033};
    mvevaluator evaluator;
};

std::string Utf8(const std::u16string& text) {
    return mvstring(text).ToUtf8();
}

// ---------------------------------------------------------------------------
// Operator precedence and the worked results

struct valuecase {
    std::u16string text;
    double x;
    double expected;
};

TEST_F(EvaluatorTest, OperatorsGroupByPriorityAndEqualPrioritiesToTheLeft) {
    // Equal priorities group to the left, so 2^3^2 is 8^2 = 64 and not 2^9 = 512. The sign binds
    // more loosely than the power: -2^2 is -4. MOD binds more tightly than the power: x^2MOD3 at 3
    // is 3^(2 MOD 3) = 9, while (3^2) MOD 3 would be 0. The evaluator's pi has only ten digits,
    // and so do the expected values.
    const valuecase cases[] = {
        {u"2^3^2", 0, 64},      {u"-2^2", 0, -4},          {u"2*-3^2", 0, -18},
        {u"2^-1*4", 0, 2},      {u"12/4*3", 0, 9},         {u"12*4/3", 0, 16},
        {u"1-2+3", 0, 2},       {u"2+3*4", 0, 14},         {u"7MOD4+1", 0, 4},
        {u"x^2MOD3", 3, 9},     {u"-x^2", 3, -9},          {u"+x", 3, 3},
        {u"2*(1+2)^2", 0, 18},  {u"(1+2)*3", 0, 9},        {u"-(2+3)", 0, -5},
        {u"1--1", 0, 2},        {u"ABS(x-5)", 2, 3},       {u"(EXP(1))", 0, std::exp(1.0)},
        {u"π", 0, 3.141592654}, {u"2*PI", 0, 6.283185308},
    };
    for (const valuecase& c : cases) {
        const outcome result = Run(c.text, c.x);
        EXPECT_EQ(result.code, EvaluateOk) << Utf8(c.text);
        EXPECT_DOUBLE_EQ(result.value, c.expected) << Utf8(c.text);
    }
}

TEST_F(EvaluatorTest, FunctionsTakeExactlyTheNextOperand) {
    // Nothing has been parsed yet, so there are no nodes to propagate the mode to.
    evaluator.SetAngleMode(Radians, false);
    const double s2 = std::sin(2.0);
    // A function binds more tightly than the power after it: SIN2^2 is the square of sin 2, not
    // the sine of 4.
    const valuecase cases[] = {
        {u"SIN(x)^2", 0.5, std::sin(0.5) * std::sin(0.5)},
        {u"SIN2", 0, s2},
        {u"SIN2^2", 0, s2 * s2},
        {u"SIN-x", 2, std::sin(-2.0)},
        {u"2*SIN(x)+1", 0.5, 2 * std::sin(0.5) + 1},
        {u"LN(EXP(x))", 3, 3},
        {u"SQR(ABS(-16))", 0, 4},
    };
    for (const valuecase& c : cases) {
        const outcome result = Run(c.text, c.x);
        EXPECT_EQ(result.code, EvaluateOk) << Utf8(c.text);
        EXPECT_DOUBLE_EQ(result.value, c.expected) << Utf8(c.text);
    }
}

TEST_F(EvaluatorTest, TypedMathematicsEvaluatesThroughItsInternalForm) {
    // Typed notation leaves out products and writes powers and roots as signs. At 45 degrees
    // 3sin2x means 3*SIN(2*45) = 3, and 3x² - 2x + 1 at 2 is 12 - 4 + 1 = 9.
    const valuecase cases[] = {
        {u"3x² - 2x + 1", 2, 9},    {u"3sin2x", 45, 3}, {u"sin²x + cos²x", 30, 1},
        {u"|x-1|", -2, 3},          {u"5!", 0, 120},    {u"2πx", 1, 6.283185308},
        {u"e^x", 1, std::exp(1.0)}, {u"√x", 16, 4},     {u"½x", 3, 1.5},
    };
    for (const valuecase& c : cases) {
        mvequationstring typed(c.text.c_str());
        // Converts in place and has to run before GetInternalForm: Parse knows function names only
        // in capitals and does not multiply neighbouring operands.
        typed.ToInternalForm();
        const outcome result = Run(std::u16string(typed.GetInternalForm().View()), c.x);
        EXPECT_EQ(result.code, EvaluateOk) << Utf8(c.text);
        EXPECT_NEAR(result.value, c.expected, 1e-12) << Utf8(c.text);
    }
}

// ---------------------------------------------------------------------------
// Evaluation codes and the values written with them

struct codecase {
    std::u16string text;
    int code;
    double value;
};

void ExpectOutcomes(mvevaluator& evaluator, const codecase* begin, const codecase* end) {
    // ASSERT leaves only this helper, so a formula that does not parse ends its table but not the
    // calling test.
    for (const codecase* c = begin; c != end; ++c) {
        ASSERT_EQ(evaluator.Parse(mvstring(c->text)), ParseOk) << Utf8(c->text);
        // Starts at -1, a value that no row expects, so that an expected 0 proves that Evaluate
        // wrote it.
        double value = -1.0;
        EXPECT_EQ(evaluator.Evaluate(&value, 0.0), c->code) << Utf8(c->text);
        EXPECT_DOUBLE_EQ(value, c->value) << Utf8(c->text);
    }
}

TEST_F(EvaluatorTest, EveryFailureHasItsCodeAndOnlyTheRootWrites) {
    // 1/0 fails at the root, which writes Largest; in 2+1/0 the division lies below the root, so
    // the code is the same but the value is 0. (-8)^(1/3) is recognised as an odd root and gives
    // -2, whereas the exponent 0.3333 is not. MOD takes the sign of its left operand, and DIV and
    // INT cut toward zero, so (-7)DIV2 is -3.
    const codecase cases[] = {
        {u"1/0", EvaluateInfinite, Largest},
        {u"2+1/0", EvaluateInfinite, 0},
        {u"∞", EvaluateInfinite, Largest},
        {u"-∞", EvaluateInfinite, 0},
        {u"x+", EvaluateMissingOperand, 0},
        {u"*2", EvaluateOk, 2},
        {u"LN(0)", EvaluateOutOfDomain, 0},
        {u"LOG(-1)", EvaluateOutOfDomain, 0},
        {u"SQR(-1)", EvaluateOutOfDomain, 0},
        {u"ARCCOT(0)", EvaluateInfinite, Largest},
        {u"ARCSIN(1.0000001)", EvaluateInfinite, Largest},
        {u"ARCCOS(-2)", EvaluateInfinite, Largest},
        {u"ARCSEC(0)", EvaluateInfinite, Largest},
        {u"ARCSEC(0.5)", EvaluateInfinite, Largest},
        {u"ARCCOSEC(-0.5)", EvaluateInfinite, Largest},
        {u"TAN(90)", EvaluateInfinite, Largest},
        {u"TAN(-90)", EvaluateInfinite, Largest},
        {u"TAN(270)", EvaluateInfinite, Largest},
        {u"COSECH(0)", EvaluateInfinite, Largest},
        {u"COTH(0)", EvaluateInfinite, Largest},
        {u"ARCCOSH(0.5)", EvaluateOutOfDomain, 0},
        {u"ARCCOSH(-2)", EvaluateOutOfDomain, 0},
        {u"ARCTANH(1)", EvaluateInfinite, Largest},
        {u"ARCTANH(-1)", EvaluateOutOfDomain, 0},
        {u"ARCTANH(2)", EvaluateOutOfDomain, 0},
        {u"ARCSECH(0)", EvaluateInfinite, Largest},
        {u"ARCSECH(2)", EvaluateOutOfDomain, 0},
        {u"ARCCOSECH(0)", EvaluateInfinite, Largest},
        {u"ARCCOTH(0)", EvaluateInfinite, Largest},
        {u"ARCCOTH(1)", EvaluateInfinite, Largest},
        {u"ARCCOTH(0.5)", EvaluateOutOfDomain, 0},
        {u"(-8)^(1/3)", EvaluateOk, -2},
        {u"(-8)^0.3333", EvaluateUndefined, 0},
        {u"(-2)^0.5", EvaluateUndefined, 0},
        {u"(-2)^3", EvaluateOk, -8},
        {u"0^-1", EvaluateUndefined, 0},
        {u"0^0", EvaluateOk, 1},
        {u"FAC(0)", EvaluateOk, 1},
        {u"FAC(5)", EvaluateOk, 120},
        {u"FAC(2.5)", EvaluateUndefined, 0},
        {u"FAC(-3)", EvaluateUndefined, 0},
        {u"(-7)MOD3", EvaluateOk, -1},
        {u"7MOD(-3)", EvaluateOk, 1},
        {u"(-7)DIV2", EvaluateOk, -3},
        {u"-7DIV2", EvaluateOk, -3},
        {u"7DIV0", EvaluateInfinite, Largest},
        {u"INT(-2.5)", EvaluateOk, -2},
        // The first failure in evaluation order is the one reported.
        {u"LN(0)+1/0", EvaluateOutOfDomain, 0},
        {u"1/0+LN(0)", EvaluateInfinite, 0},
    };
    ExpectOutcomes(evaluator, std::begin(cases), std::end(cases));
}

TEST_F(EvaluatorTest, EvenRootsOfNegativeBasesArePositive) {
    // The cube root of -8 is -2 and its square is 4, the same as 8^(2/3). The expected value uses
    // the positive base because std::pow returns NaN for a negative base with a fractional
    // exponent.
    const outcome result = Run(u"(-8)^(2/3)");
    EXPECT_EQ(result.code, EvaluateOk);
    EXPECT_DOUBLE_EQ(result.value, std::pow(8.0, 2.0 / 3.0));
}

TEST_F(EvaluatorTest, CosecantOfADegreeAngleNearItsPoleIsLargeButFinite) {
    // The evaluator's ten-digit pi is about 4.1e-10 above the true one, so the sine at 180 degrees
    // is not 0 but about -4.1e-10. Its reciprocal is near -2.4e9, which is finite and gets no
    // failure code.
    const outcome result = Run(u"COSEC(180)");
    EXPECT_EQ(result.code, EvaluateOk);
    EXPECT_GT(std::fabs(result.value), 1e8);
    EXPECT_TRUE(std::isfinite(result.value));
}

TEST_F(EvaluatorTest, NothingParsedEvaluatesAsAMissingOperand) {
    double value = -1.0;
    EXPECT_EQ(evaluator.Evaluate(&value, 1.0), EvaluateMissingOperand);
    EXPECT_EQ(value, 0.0);
    // An empty text parses without error but leaves no root, so it evaluates just like an
    // evaluator that never parsed anything.
    EXPECT_EQ(evaluator.Parse(mvstring(u"")), ParseOk);
    EXPECT_EQ(evaluator.GetRoot(), nullptr);
    value = -1.0;
    EXPECT_EQ(evaluator.Evaluate(&value, 1.0), EvaluateMissingOperand);
    EXPECT_EQ(value, 0.0);
}

// Faults of the rules as first written, each mended: a zero divisor of MOD,
// factorials that overflow, INT and DIV beyond 32 bits, ARCSINH of large
// negative arguments, underflow taken for overflow, inverse hyperbolic
// functions that lost digits or overflowed, numbers beyond the double range.
TEST_F(EvaluatorTest, MendedRulesGiveSoundCodesAndValues) {
    // 170! is about 7.3e306 and still fits a double; 171! does not, which gives Largest. EXP(710)
    // and 10^400 overflow in the library call and keep its infinity under another code. Underflow
    // is no failure: 10^-400 is 0, and 2^-1074 is the smallest positive double. INT(-3E9+0.5) cuts
    // -2999999999.5 toward zero, beyond the range of a 32-bit integer.
    const codecase cases[] = {
        {u"7MOD0", EvaluateUndefined, 0},
        {u"FAC(171)", EvaluateInfinite, Largest},
        {u"FAC(1E10)", EvaluateInfinite, Largest},
        {u"INT(3E9)", EvaluateOk, 3e9},
        {u"INT(-3E9+0.5)", EvaluateOk, -2999999999},
        {u"3E10DIV2", EvaluateOk, 1.5e10},
        {u"(-3E10)DIV7", EvaluateOk, std::trunc(-3e10 / 7)},
        {u"ARCSINH(-1E10)", EvaluateOk, std::asinh(-1e10)},
        {u"ARCSINH(-1E300)", EvaluateOk, std::asinh(-1e300)},
        {u"ARCCOSH(1E200)", EvaluateOk, std::acosh(1e200)},
        {u"ARCTANH(1E-10)", EvaluateOk, std::atanh(1e-10)},
        {u"EXP(-900)", EvaluateOk, 0},
        {u"10^-400", EvaluateOk, 0},
        {u"2^-1074", EvaluateOk, std::ldexp(1.0, -1074)},
        {u"EXP(710)", EvaluateUndefined, HUGE_VAL},
        {u"10^400", EvaluateUndefined, HUGE_VAL},
        {u"1E999", EvaluateInfinite, Largest},
        {u"1E999+1", EvaluateInfinite, 0},
        {u"1E-999", EvaluateOk, 0},
    };
    ExpectOutcomes(evaluator, std::begin(cases), std::end(cases));

    // The largest factorial, formed as 170·169·…·1, is within rounding of 170!.
    const outcome largest = Run(u"FAC(170)");
    EXPECT_EQ(largest.code, EvaluateOk);
    // Compared as a ratio, since neighbouring doubles near 1e306 are so far apart that a small
    // absolute tolerance would demand exact equality.
    EXPECT_NEAR(largest.value / 7.257415615307999e306, 1.0, 1e-13);
}

// ---------------------------------------------------------------------------
// Parse results

struct parsecase {
    std::u16string text;
    int result;
};

TEST_F(EvaluatorTest, ParseReportsTheFirstBadTokenOrBracket) {
    // Letters are read together as one name, so xMOD3 and SINx are unknown, while in x^2MOD3 the
    // digit separates the names. A closing bracket too many counts as an unknown character, an
    // empty or unclosed pair as unbalanced. An error inside brackets comes out unchanged: (2*(y))
    // reports the unknown name.
    const parsecase cases[] = {
        {u"(x", ParseUnbalancedBracket},
        {u"()", ParseUnbalancedBracket},
        {u"x+()", ParseUnbalancedBracket},
        {u"(x))", ParseUnknownCharacter},
        {u")", ParseUnknownCharacter},
        {u"x#2", ParseUnknownCharacter},
        {u"sin(x)", ParseUnknownName},
        {u"xMOD3", ParseUnknownName},
        {u"SINx", ParseUnknownName},
        {u"y", ParseUnknownName},
        {u"(2*(y))", ParseUnknownName},
        {u"((x)", ParseUnbalancedBracket},
        {u"(*)", ParseOk},
        {u" x", ParseOk},
        {u"x^2MOD3", ParseOk},
    };
    for (const parsecase& c : cases) {
        EXPECT_EQ(evaluator.Parse(mvstring(c.text)), c.result) << Utf8(c.text);
    }
}

TEST_F(EvaluatorTest, AFailedParseKeepsThePartBuiltSoFar) {
    // The product is already in the tree when the bracket fails, so a root exists, but without its
    // right operand it evaluates to the missing operand code.
    EXPECT_EQ(evaluator.Parse(mvstring(u"2*(x")), ParseUnbalancedBracket);
    ASSERT_NE(evaluator.GetRoot(), nullptr);
    double value = -1.0;
    EXPECT_EQ(evaluator.Evaluate(&value, 1.0), EvaluateMissingOperand);
    EXPECT_EQ(value, 0.0);
}

TEST_F(EvaluatorTest, NumbersFollowTheUserDecimalSeparator) {
    // Overrides the fixture's English locale within this test. The comma now separates the
    // decimals: 2,5*x at 2 is 5, and the point is no longer part of a number.
    mvscopedlocale german(1031);
    EXPECT_DOUBLE_EQ(Run(u"2,5*x", 2).value, 5.0);
    EXPECT_EQ(evaluator.Parse(mvstring(u"2.5")), ParseUnknownCharacter);
}

TEST_F(EvaluatorTest, ExtractBracketContentFindsTheMatchingBracket) {
    // The text starts behind an opening bracket, and the inner pair has to be counted. The match
    // is the bracket at index 5; the position ends at 6, just past it.
    mvparsingstring text(mvstring(u"(a)+b)*2"));
    EXPECT_EQ(mvevaluator::ExtractBracketContent(text), mvstring(u"(a)+b"));
    EXPECT_EQ(text.GetPosition(), 6);

    mvparsingstring open(mvstring(u"a+(b"));
    // Without a match the content is empty and the position has moved to the end, so the caller
    // cannot go on from the old place.
    EXPECT_TRUE(mvevaluator::ExtractBracketContent(open).IsEmpty());
    EXPECT_EQ(open.GetPosition(), open.GetLength());
}

// ---------------------------------------------------------------------------
// Names: main variable, secondary terms, constants, angle mode

TEST_F(EvaluatorTest, BoundConstantsAreReadAtEveryEvaluation) {
    constantlist constants;
    testconstant* a = constants.Add(u"a", 2.0);
    evaluator.SetConstantList(&constants.list);
    EXPECT_EQ(Run(u"a*x", 3).value, 6.0);
    // The formula holds the address of the value, so 5*3 = 15 comes out without another Parse.
    a->value = 5.0;
    double value = 0.0;
    EXPECT_EQ(evaluator.Evaluate(&value, 3.0), EvaluateOk);
    EXPECT_EQ(value, 15.0);
    EXPECT_EQ(evaluator.Parse(mvstring(u"b*x")), ParseUnknownName);
}

TEST_F(EvaluatorTest, OnlyConstantsOfTheListCountAndTheWalkStopsPastTheMatch) {
    constantlist constants;
    constants.list.GetInstance()->Append(new mvstring(u"b")); // named b, but no constant
    constants.Add(u"a", 1.0);
    constants.Add(u"b", 4.0);
    constants.Add(u"c", 9.0);
    evaluator.SetConstantList(&constants.list);
    EXPECT_EQ(Run(u"b").value, 4.0);
    // The search moves the list's own cursor. The string object is at index 0 and a at index 1, so
    // the cursor stops at 2; a name that is not found leaves it at the end.
    ASSERT_NE(evaluator.FindConstant(mvstring(u"a")), nullptr);
    EXPECT_EQ(constants.list.GetCurrentIndex(), 2);
    EXPECT_EQ(evaluator.FindConstant(mvstring(u"z")), nullptr);
    EXPECT_NE(constants.list.IsAtEnd(), 0);
}

TEST_F(EvaluatorTest, SecondaryTermsBindAtTheNextParse) {
    EXPECT_EQ(evaluator.Parse(mvstring(u"x+y")), ParseUnknownName);
    // Adding the term does not repair the failed formula; the name is looked up when Run parses
    // the text again.
    EXPECT_EQ(evaluator.AddSecondaryTerm(mvstring(u"y"), 10.0), 1);
    EXPECT_EQ(Run(u"x+y", 1).value, 11.0);
    // Returns 1 when the term exists and 0 for an unknown name. The parsed formula picks up the
    // new value at once: 1 + 20 = 21.
    EXPECT_EQ(evaluator.SetSecondaryTermValue(mvstring(u"y"), 20.0), 1);
    EXPECT_EQ(evaluator.SetSecondaryTermValue(mvstring(u"z"), 1.0), 0);
    double value = 0.0;
    EXPECT_EQ(evaluator.Evaluate(&value, 1.0), EvaluateOk);
    EXPECT_EQ(value, 21.0);
}

TEST_F(EvaluatorTest, NamesResolveInOrderFunctionsVariableTermsConstants) {
    constantlist constants;
    constants.Add(u"x", 100.0);
    constants.Add(u"t", 100.0);
    constants.Add(u"c", 7.0);
    evaluator.SetConstantList(&constants.list);
    evaluator.AddSecondaryTerm(mvstring(u"t"), 3.0);
    // x comes from the argument and t from the secondary term, so the list's 100 for each is
    // hidden: 1 + 3 + 7 = 11.
    EXPECT_EQ(Run(u"x+t+c", 1).value, 11.0);

    // A function name wins even over the main variable: SIN(0) is still the sine, 0, and not the
    // argument 5.
    evaluator.SetMainVariableName(mvstring(u"SIN"));
    EXPECT_EQ(Run(u"SIN(0)", 5).value, 0.0);
    evaluator.SetMainVariableName(mvstring(u"θ"));
    EXPECT_EQ(Run(u"2*θ", 5).value, 10.0);
}

TEST_F(EvaluatorTest, AngleModeReachesParsedNodesOnlyWhenPropagated) {
    EXPECT_DOUBLE_EQ(Run(u"SIN(90)").value, 1.0);
    // Without propagation the nodes already parsed keep degrees, so the sine of 90 stays 1. With
    // it they change to radians, and later parses take the mode that is set at that time.
    evaluator.SetAngleMode(Radians, false);
    double value = 0.0;
    evaluator.Evaluate(&value, 0.0);
    EXPECT_DOUBLE_EQ(value, 1.0);
    evaluator.SetAngleMode(Radians, true);
    evaluator.Evaluate(&value, 0.0);
    EXPECT_EQ(value, std::sin(90.0));
    EXPECT_EQ(Run(u"ARCTAN(1)").value, std::atan(1.0));
    evaluator.SetAngleMode(Degrees, true);
    evaluator.Evaluate(&value, 0.0);
    // The rounded pi makes the angle differ from 45 by about 6e-9, which the tolerance of 1e-8
    // just covers.
    EXPECT_NEAR(value, 45.0, 1e-8);
}

TEST_F(EvaluatorTest, SetConstantValueChangesPi) {
    // The value is changed in the parsed formula, so before the first Parse there is nothing to
    // change and the missing operand code comes back.
    EXPECT_EQ(evaluator.SetConstantValue(mvstring(u"pi"), 3.0), EvaluateMissingOperand);
    Run(u"π+PI*x", 1);
    // Both spellings, π and PI, take the new value: 3 + 3*2 = 9. Setting e also returns 1, though
    // this formula does not contain it and still gives 9.
    EXPECT_EQ(evaluator.SetConstantValue(mvstring(u"pi"), 3.0), 1);
    double value = 0.0;
    EXPECT_EQ(evaluator.Evaluate(&value, 2.0), EvaluateOk);
    EXPECT_EQ(value, 9.0);
    EXPECT_EQ(evaluator.SetConstantValue(mvstring(u"e"), 5.0), 1);
    evaluator.Evaluate(&value, 2.0);
    EXPECT_EQ(value, 9.0);
}

// ---------------------------------------------------------------------------
// Elementary functions against the C library

int64_t UlpDistance(double a, double b) {
    // Equal values are settled first; for the rest, the number of representable doubles between
    // them is counted.
    if (a == b) {
        return 0;
    }
    int64_t ia = 0;
    int64_t ib = 0;
    std::memcpy(&ia, &a, sizeof a);
    std::memcpy(&ib, &b, sizeof b);
    // The bits of negative doubles, read as integers, run in reverse order. The subtraction maps
    // them below zero in the right order, so neighbours differ by 1 across zero too: the smallest
    // negative double becomes -1 and the smallest positive one 1.
    ia = ia < 0 ? INT64_MIN - ia : ia;
    ib = ib < 0 ? INT64_MIN - ib : ib;
    return ia > ib ? ia - ib : ib - ia;
}

std::u16string NumberText(double value) {
    char buffer[40];
    // Seventeen significant digits are enough to get the same double back, so a difference in the
    // results cannot stem from the text of the argument.
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return std::u16string(buffer, buffer + std::strlen(buffer));
}

struct referencefunction {
    std::u16string name;
    double (*reference)(double);
    bool angleIn;  // the argument is an angle
    bool angleOut; // the result is an angle
};

TEST_F(EvaluatorTest, FunctionsAgreeWithTheCLibraryInDegreesAndRadians) {
    const referencefunction functions[] = {
        {u"SIN", [](double a) { return std::sin(a); }, true, false},
        {u"COS", [](double a) { return std::cos(a); }, true, false},
        {u"TAN", [](double a) { return std::tan(a); }, true, false},
        {u"SEC", [](double a) { return 1 / std::cos(a); }, true, false},
        {u"COSEC", [](double a) { return 1 / std::sin(a); }, true, false},
        {u"COT", [](double a) { return 1 / std::tan(a); }, true, false},
        {u"ARCSIN", [](double v) { return std::asin(v); }, false, true},
        {u"ARCCOS", [](double v) { return std::acos(v); }, false, true},
        {u"ARCTAN", [](double v) { return std::atan(v); }, false, true},
        {u"ARCSEC", [](double v) { return std::acos(1 / v); }, false, true},
        {u"ARCCOSEC", [](double v) { return std::asin(1 / v); }, false, true},
        {u"ARCCOT", [](double v) { return std::atan(1 / v); }, false, true},
        {u"SINH", [](double v) { return std::sinh(v); }, false, false},
        {u"COSH", [](double v) { return std::cosh(v); }, false, false},
        {u"TANH", [](double v) { return std::tanh(v); }, false, false},
        {u"SECH", [](double v) { return 1 / std::cosh(v); }, false, false},
        {u"COSECH", [](double v) { return 1 / std::sinh(v); }, false, false},
        {u"COTH", [](double v) { return 1 / std::tanh(v); }, false, false},
        {u"ARCSINH", [](double v) { return std::asinh(v); }, false, false},
        {u"ARCCOSH", [](double v) { return std::acosh(v); }, false, false},
        {u"ARCTANH", [](double v) { return std::atanh(v); }, false, false},
        {u"ARCSECH", [](double v) { return std::acosh(1 / v); }, false, false},
        {u"ARCCOSECH", [](double v) { return std::asinh(1 / v); }, false, false},
        {u"ARCCOTH", [](double v) { return std::atanh(1 / v); }, false, false},
        {u"LN", [](double v) { return std::log(v); }, false, false},
        {u"LOG", [](double v) { return std::log10(v); }, false, false},
        {u"EXP", [](double v) { return std::exp(v); }, false, false},
        {u"SQR", [](double v) { return std::sqrt(v); }, false, false},
        {u"ABS", [](double v) { return std::fabs(v); }, false, false},
    };
    const double arguments[] = {-1000.5, -250,  -3.7, -1.2, -0.999, -0.5, -1e-7, 1e-9, 0.3,
                                0.75,    0.999, 1,    1.5,  2,      7.25, 33,    89.5, 745.1};
    // Uses the evaluator's ten-digit pi. The exact one would shift degree results by about one
    // part in 1e10, far more than the two units in the last place allowed below.
    const double toRadians = 3.141592654 / 180;
    const double toDegrees = 180 / 3.141592654;
    for (const int mode : {Degrees, Radians}) {
        evaluator.SetAngleMode(mode, false);
        for (const referencefunction& f : functions) {
            for (const double v : arguments) {
                // Only degree mode converts: the argument for functions of an angle here, the
                // result for the inverse functions further down.
                const double a = f.angleIn && mode == Degrees ? v * toRadians : v;
                double expected = f.reference(a);
                if (f.angleOut && mode == Degrees) {
                    expected *= toDegrees;
                }
                const std::u16string text = f.name + u"(" + NumberText(v) + u")";
                ASSERT_EQ(evaluator.Parse(mvstring(text)), ParseOk) << Utf8(text);
                double value = 0.0;
                const int code = evaluator.Evaluate(&value, 0.0);
                if (!std::isfinite(expected)) {
                    // Skipped after the evaluation, so such arguments still have to parse and run.
                    // The exponential of 745.1, for instance, is infinite in the library.
                    continue; // outside the domain: the failure tables cover these
                }
                EXPECT_EQ(code, EvaluateOk) << Utf8(text) << " mode " << mode;
                EXPECT_LE(UlpDistance(value, expected), 2)
                    << Utf8(text) << " mode " << mode << ": " << value << " vs " << expected;
            }
        }
    }
}

TEST_F(EvaluatorTest, PowersAgreeWithTheCLibrary) {
    const double bases[] = {0.001, 0.3, 0.999, 1.5, 2, 7.25, 33, 1e50, 1e100};
    const double exponents[] = {2, 3, 4, 2.5, -3, 0.1, 17};
    for (const double b : bases) {
        for (const double e : exponents) {
            // The brackets keep a negative exponent, or a number printed with its own power of
            // ten, together as one operand.
            const std::u16string text = u"(" + NumberText(b) + u")^(" + NumberText(e) + u")";
            const double expected = std::pow(b, e);
            // Powers such as 1e100^4 exceed the double range and have no finite value to compare
            // with.
            if (!std::isfinite(expected)) {
                continue;
            }
            const outcome result = Run(text);
            EXPECT_EQ(result.code, EvaluateOk) << Utf8(text);
            EXPECT_LE(UlpDistance(result.value, expected), 2) << Utf8(text);
        }
    }
}

// ---------------------------------------------------------------------------
// The compiled program against the tree

// Formulas of every operation, failing and not, with a constant and a
// secondary term.
const std::u16string ProgramFormulas[] = {
    u"3*x^3-2*x^2+x-7",
    u"SIN(x)*COS(x)+x^2",
    u"EXP(-x^2/2)/SQR(2*π)",
    u"a*x^2+y",
    u"LN(x)+LOG(x)",
    u"1/(x-1)",
    u"(-x)^(1/3)",
    u"x^0.5",
    u"FAC(INT(ABS(x)))",
    u"TAN(x)+ARCSIN(x/10)",
    u"ARCTANH(x)+ARCCOTH(x)",
    u"(x)MOD2+(x)DIV2",
    u"2^3^x",
    u"SQR(x)-1/0",
    u"x+",
    u"(2+3)*x",
    u"SIN(30)+x",
    u"∞*x",
    u"SINH(x)/COSH(x)-TANH(x)",
    u"(EXP(1))^x",
    u"x^2*y^2+a^x",
    u"x^4+x*2-3*x",
    u"2-x*3",
    u"(x*y)-(a*x)",
    u"x^(2*2)-x^(1+2)",
    u"1E999*x",
    u"x^-2+x^1",
    u"TAN(x)*COT(x)",
    u"2*π*x+SIN(π/6)",
    u"-x",
    u"x",
};
// 1.570796327 is the evaluator's π/2: TAN has its pole there.
const double ProgramXs[] = {-10, -2, -1, -0.5, 0, 0.5, 1, 1.5, 1.570796327, 2, 3, 10, 90, 400};

void ExpectSameBits(double value, double expected, const std::u16string& formula, double x) {
    // Comparing bytes tells 0 from -0 and accepts a NaN with the same bits, neither of which ==
    // does.
    EXPECT_EQ(std::memcmp(&value, &expected, sizeof(double)), 0)
        << Utf8(formula) << " at " << x << ": " << value << " vs " << expected;
}

TEST_F(EvaluatorTest, CompiledProgramMatchesTheTreeBitForBit) {
    constantlist constants;
    constants.Add(u"a", 1.5);
    evaluator.SetConstantList(&constants.list);
    evaluator.AddSecondaryTerm(mvstring(u"y"), -0.25);
    for (const std::u16string& formula : ProgramFormulas) {
        ASSERT_EQ(evaluator.Parse(mvstring(formula)), ParseOk) << Utf8(formula);
        // Walks the tree from its root, while evaluator.Evaluate runs the compiled program; both
        // must agree in code and value, for failing formulas too. The pointer belongs to the
        // current formula and is fetched again after each Parse.
        const mvevaluatortreenode* root = evaluator.GetRoot();
        ASSERT_NE(root, nullptr);
        for (const double x : ProgramXs) {
            double treeValue = 0.0;
            const int treeCode = root->Evaluate(&treeValue, x);
            double programValue = 0.0;
            const int programCode = evaluator.Evaluate(&programValue, x);
            EXPECT_EQ(programCode, treeCode) << Utf8(formula) << " at " << x;
            ExpectSameBits(programValue, treeValue, formula, x);
        }
    }
}

// Points evaluated together, a block at a time with a shorter last block,
// each with its own first failure: every result is the tree's to the last
// bit, as Evaluate gives it point by point.
TEST_F(EvaluatorTest, PointsEvaluatedTogetherMatchTheTreeBitForBit) {
    constantlist constants;
    constants.Add(u"a", 1.5);
    evaluator.SetConstantList(&constants.list);
    evaluator.AddSecondaryTerm(mvstring(u"y"), -0.25);
    std::vector<double> xs(std::begin(ProgramXs), std::end(ProgramXs));
    // Iterates over the table and not over xs, which may move its storage as it grows. The result
    // is 28 points, the table's 14 and the same moved by 0.5.
    for (const double x : ProgramXs) {
        xs.push_back(x + 0.5); // reaches the poles and edges of the table's xs
    }
    // EvaluateMany gets bare pointers and one count, so both arrays need room for every point;
    // they are reused for each formula.
    std::vector<double> values(xs.size());
    std::vector<int> codes(xs.size());
    for (const std::u16string& formula : ProgramFormulas) {
        ASSERT_EQ(evaluator.Parse(mvstring(formula)), ParseOk) << Utf8(formula);
        evaluator.EvaluateMany(xs.data(), static_cast<int>(xs.size()), values.data(), codes.data());
        for (size_t i = 0; i < xs.size(); ++i) {
            double treeValue = 0.0;
            const int treeCode = evaluator.GetRoot()->Evaluate(&treeValue, xs[i]);
            EXPECT_EQ(codes[i], treeCode) << Utf8(formula) << " at " << xs[i];
            ExpectSameBits(values[i], treeValue, formula, xs[i]);
        }
    }
    // Nothing parsed: every point has no operand, and the value 0.
    ASSERT_EQ(evaluator.Parse(mvstring(u"")), ParseOk);
    evaluator.EvaluateMany(xs.data(), 3, values.data(), codes.data());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(codes[i], EvaluateMissingOperand);
        EXPECT_EQ(values[i], 0.0);
    }
}

// ---------------------------------------------------------------------------
// Malformed texts: never a crash, always a code

struct malformedcase {
    // The second code is that of an evaluation at x = 1 after the parse, whether or not the parse
    // succeeded.
    std::u16string text;
    int parse;
    int evaluate;
};

std::u16string Repeat(std::u16string_view piece, int count) {
    std::u16string text;
    for (int i = 0; i < count; ++i) {
        text += piece;
    }
    return text;
}

TEST_F(EvaluatorTest, MalformedTextsReturnTheirCodes) {
    // What was built before an error can still be evaluated: x)+1 leaves x and gives EvaluateOk,
    // while x+unknown leaves a sum without its right operand. Nesting is limited: 500 brackets
    // pass, whereas 2000 of them, 5000 signs or 3000 sums in a row give OutOfMemory and leave
    // nothing to evaluate. Numbers outside the double range parse and only fail, or become 0, on
    // evaluation.
    const malformedcase cases[] = {
        {u"(", ParseUnbalancedBracket, EvaluateMissingOperand},
        {u"((", ParseUnbalancedBracket, EvaluateMissingOperand},
        {u"(()", ParseUnbalancedBracket, EvaluateMissingOperand},
        {u"))", ParseUnknownCharacter, EvaluateMissingOperand},
        {u"x)+1", ParseUnknownCharacter, EvaluateOk},
        {u"+", ParseOk, EvaluateMissingOperand},
        {u"-", ParseOk, EvaluateMissingOperand},
        {u"*", ParseOk, EvaluateMissingOperand},
        {u"^", ParseOk, EvaluateMissingOperand},
        {u"+-*/^", ParseOk, EvaluateMissingOperand},
        {u"2*/3", ParseOk, EvaluateMissingOperand},
        {u"SIN", ParseOk, EvaluateMissingOperand},
        {u"SIN(", ParseUnbalancedBracket, EvaluateMissingOperand},
        {u"SIN()", ParseUnbalancedBracket, EvaluateMissingOperand},
        {u"FAC()", ParseUnbalancedBracket, EvaluateMissingOperand},
        {u"MOD", ParseOk, EvaluateMissingOperand},
        {u"2MOD", ParseOk, EvaluateMissingOperand},
        {u"1E99999999999999999999", ParseOk, EvaluateInfinite},
        {u"1" + Repeat(u"0", 400), ParseOk, EvaluateInfinite},
        {u"0." + Repeat(u"0", 400) + u"1", ParseOk, EvaluateOk},
        {u"1E", ParseUnknownName, EvaluateOk},
        {u"2..3", ParseOk, EvaluateOk},
        {u".", ParseUnknownCharacter, EvaluateMissingOperand},
        {u"0x1A", ParseUnknownName, EvaluateOk},
        {u"unknown", ParseUnknownName, EvaluateMissingOperand},
        {u"x+unknown", ParseUnknownName, EvaluateMissingOperand},
        {u"€", ParseUnknownCharacter, EvaluateMissingOperand},
        {u"\xD83D\xDE00", ParseUnknownCharacter, EvaluateMissingOperand},
        {u"x=2", ParseUnknownCharacter, EvaluateOk},
        {u"2x+1", ParseOk, EvaluateOk},
        {u"(1+2)3", ParseOk, EvaluateOk},
        {u"2 3", ParseOk, EvaluateOk},
        {u"RND(x)", ParseUnknownName, EvaluateMissingOperand},
        {Repeat(u"(", 2000) + u"x" + Repeat(u")", 2000), OutOfMemory, EvaluateMissingOperand},
        {Repeat(u"-", 5000) + u"x", OutOfMemory, EvaluateMissingOperand},
        {Repeat(u"x+", 3000) + u"x", OutOfMemory, EvaluateMissingOperand},
        {Repeat(u"(x)*", 300) + u"x", ParseOk, EvaluateOk},
        {Repeat(u"(", 500) + u"x" + Repeat(u")", 500), ParseOk, EvaluateOk},
    };
    for (const malformedcase& c : cases) {
        // Cuts the label to 40 characters, as some of the texts run to thousands.
        const std::string label = Utf8(c.text.substr(0, 40));
        // One evaluator serves all rows, so each Parse also has to drop the formula left by the
        // row before, valid or broken.
        EXPECT_EQ(evaluator.Parse(mvstring(c.text)), c.parse) << label;
        double value = 0.0;
        EXPECT_EQ(evaluator.Evaluate(&value, 1.0), c.evaluate) << label;
    }
}

TEST_F(EvaluatorTest, OperandsInARowKeepTheTreeTheParserBuilds) {
    // Operands side by side are not multiplied. In 2x+1 at 5 the 2 is lost and 5 + 1 = 6 remains;
    // (1+2)3 gives the last operand, 3, but 2 3 gives the first, 2. A product has to be written
    // out or come from the conversion of typed text.
    EXPECT_EQ(Run(u"2x+1", 5).value, 6.0);
    EXPECT_EQ(Run(u"(1+2)3").value, 3.0);
    EXPECT_EQ(Run(u"2 3").value, 2.0);
    EXPECT_EQ(Run(u"*2+3").code, EvaluateMissingOperand);
}

} // namespace
