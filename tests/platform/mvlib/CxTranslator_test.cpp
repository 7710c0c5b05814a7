// The complex-expression evaluator: the texts the complex-numbers page
// builds, the refused texts with their codes, constants changed after
// building, and the variable of a transformation.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <string>

#include "platform/mvlib/CxTranslator.h"

namespace {

using cx = std::complex<double>;

// Builds and calculates with a fresh translator, so no case depends on another. The constant a is
// known to each text as 1.5, which makes "3a" 4.5. A null z goes with an empty variable list; a
// text that uses z needs both the pointer and the name.
cx Value(const char16_t* text, const cx* z = nullptr, const char16_t* variables = u"") {
    CxTranslator translator;
    translator.AddConst(u"a", {1.5, 0.0});
    translator.Build(variables, text);
    return translator.CalcFor(z);
}

// Compares the two parts separately with an absolute tolerance of 1e-12, since values such as
// cos(pi/3) are rounded. The text goes into the message because the table's cases all fail on the
// same line; it is narrowed character by character, which suits ASCII texts.
void ExpectNear(cx actual, cx expected, const char16_t* text) {
    EXPECT_NEAR(actual.real(), expected.real(), 1e-12)
        << std::string(text, text + std::char_traits<char16_t>::length(text));
    EXPECT_NEAR(actual.imag(), expected.imag(), 1e-12)
        << std::string(text, text + std::char_traits<char16_t>::length(text));
}

TEST(CxTranslator, CalculatesTheTextsOfThePage) {
    // 2(cos(pi/3)+i sin(pi/3)) is 2 * 0.5 + 2 * (sqrt(3) / 2) i, that is 1 + sqrt(3) i.
    const double s3 = std::sqrt(3.0);
    struct {
        const char16_t* text;
        cx value;
    } const cases[] = {
        {u"2+3i", {2, 3}},
        {u"2+3*i", {2, 3}},
        {u"(1+i)^5", {-4, -4}},                // whole powers multiplied out exactly
        {u"2(cos(pi/3)+isin(pi/3))", {1, s3}}, // "isin" is i times sin
        {u"2*(cos(pi/3)+i*sin(pi/3))", {1, s3}},
        {u"sqrt(-4)", {0, 2}},
        {u"i^2", {-1, 0}},
        {u"-2^2", {-4, 0}}, // the power binds tighter than the sign
        {u"2^-1", {0.5, 0}},
        {u"2^3^2", {512, 0}}, // right associative
        {u"(exp(1))^(i*pi)", {-1, 0}},
        {u"e^(i*pi)+1", {0, 0}},
        {u"1,5+2.5i", {1.5, 2.5}}, // either decimal separator
        {u"1e-3+2E2i", {0.001, 200}},
        {u"2e", {2 * 2.718281828459045, 0}}, // e without digits is the constant
        {u"3a", {4.5, 0}},                   // a named constant
        {u"sin 0 + cos 0", {1, 0}},          // unbracketed arguments
        {u"sin(pi/2)^2", {1, 0}},
        {u"abs(3+4i)+arg(i)*i", {5, 3.14159265358979323846 / 2}},
        {u"conj(1+2i)+re(3+4i)+im(3+4i)", {8, -2}},
        {u"ln(-1)", {0, 3.14159265358979323846}},
        {u"log(100)", {2, 0}},
        {u"0^2", {0, 0}},
        {u" 1 + i ", {1, 1}},
    };
    for (const auto& c : cases) {
        // Two of the cases by hand: 2^3^2 is 2^(3^2) = 2^9 = 512, where grouping from the left
        // would give 64; conj(1+2i)+re(3+4i)+im(3+4i) is (1-2i) + 3 + 4 = 8-2i.
        ExpectNear(Value(c.text), c.value, c.text);
    }
}

TEST(CxTranslator, RefusesTextsItCannotRead) {
    struct {
        const char16_t* text;
        CxException::Code code;
    } const cases[] = {
        {u"", CxException::EMPTY_EXPRESSION},
        {u"   ", CxException::EMPTY_EXPRESSION},
        {u"2#3", CxException::UNEXPECTED_CHARACTER},
        {u"2±3i", CxException::UNEXPECTED_CHARACTER}, // the page replaces it before building
        {u"q+1", CxException::UNKNOWN_NAME},
        {u"z+1", CxException::UNKNOWN_NAME}, // no variable for a number
        {u"2+", CxException::MISSING_OPERAND},
        {u"*3", CxException::MISSING_OPERAND},
        {u"sin", CxException::MISSING_OPERAND},
        {u"()", CxException::MISSING_OPERAND},
        {u"(1+i", CxException::UNBALANCED_BRACKETS},
        {u"1+i)", CxException::UNBALANCED_BRACKETS},
        {u"1..2", CxException::UNEXPECTED_CHARACTER},
    };
    for (const auto& c : cases) {
        // A new translator for each text, so that IsBuilt below can only tell of this refusal and
        // not of an earlier text.
        CxTranslator translator;
        try {
            translator.Build(u"", c.text);
            // Reached only if Build did not throw. ADD_FAILURE records the failure and goes on, so
            // the remaining texts are still tried.
            ADD_FAILURE() << "built "
                          << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text));
        } catch (const CxException& error) {
            EXPECT_EQ(error.GetCode(), c.code);
        }
        EXPECT_FALSE(translator.IsBuilt());
    }
}

TEST(CxTranslator, RefusesHostileSizesWithoutExhaustingTheStack) {
    CxTranslator translator;
    // 5000 brackets around a single 1: balanced and valid in form, so only the depth is a reason
    // to refuse it. Any CxException code passes here, whereas the nested calls below must give
    // TOO_COMPLEX.
    const std::u16string deep = std::u16string(5000, u'(') + u"1" + std::u16string(5000, u')');
    EXPECT_THROW(translator.Build(u"", deep.c_str()), CxException);
    std::u16string nested;
    for (int k = 0; k < 300; ++k) {
        nested += u"sin(";
    }
    nested += u"1" + std::u16string(300, u')');
    try {
        translator.Build(u"", nested.c_str());
        ADD_FAILURE() << "built 300 nested calls";
    } catch (const CxException& error) {
        EXPECT_EQ(error.GetCode(), CxException::TOO_COMPLEX);
    }
    // A long flat chain is neither deep nor refused.
    std::u16string chain = u"1";
    for (int k = 0; k < 1000; ++k) {
        chain += u"+1";
    }
    translator.Build(u"", chain.c_str());
    // 1 plus a thousand ones; whole numbers of this size are exact in a double, so no tolerance is
    // needed.
    EXPECT_EQ(translator.CalcFor(nullptr), cx(1001, 0));
}

TEST(CxTranslator, ConstantsChangedAfterBuildingTakeEffect) {
    CxTranslator translator;
    translator.AddConst(u"a", {1, 0});
    translator.AddConst(u"b", {0, 0});
    translator.AddConst(u"c", {0, 0});
    translator.AddConst(u"d", {1, 0});
    // With a = d = 1 and b = c = 0 the quotient is z / 1, so the transformation starts as the
    // identity.
    translator.Build(u"z", u"(a*z+b)/(c*z+d)");
    const cx z(2, -1);
    EXPECT_EQ(translator.CalcFor(&z), z);
    EXPECT_FALSE(translator.AddConst(u"c", {1, 0})); // not new: only its value changes
    // There is no Build in between: with c now 1 the same built expression gives z / (z + 1), so
    // constants must be looked up when calculating and not fixed when building.
    EXPECT_EQ(translator.CalcFor(&z), z / (z + 1.0));

    // Removed constants are refused until they are added again.
    translator.RemoveAllConst();
    try {
        translator.CalcFor(&z);
        ADD_FAILURE() << "calculated with removed constants";
    } catch (const CxException& error) {
        EXPECT_EQ(error.GetCode(), CxException::CONSTANT_REMOVED);
    }
    for (const char16_t* name : {u"a", u"b", u"c", u"d"}) {
        // After the removal the names count as new again, so AddConst returns true, unlike the
        // change of c above.
        EXPECT_TRUE(translator.AddConst(name, {1, 0}));
    }
    // All four constants are 1, so the value is (z + 1) / (z + 1) = 1, again without a new Build.
    EXPECT_EQ(translator.CalcFor(&z), cx(1, 0));
}

TEST(CxTranslator, TheVariableAndLetterRunsSplitIntoKnownNames) {
    CxTranslator translator;
    translator.AddConst(u"a", {2, 0});
    translator.Build(u"z", u"az+1/z"); // a times z
    const cx z(0, 1);
    // "az" is read as a * z: 2i + 1/i = 2i - i = i.
    EXPECT_EQ(translator.CalcFor(&z), cx(0, 1));
    // An expression built with a variable needs a value for it; null is refused by an exception.
    EXPECT_THROW(translator.CalcFor(nullptr), CxException);

    // A page constant named like a built-in wins over it.
    translator.AddConst(u"e", {10, 0});
    // Building again replaces both the text and the variable list, so null is accepted below,
    // while the constants added earlier stay. With e as 10 the sum is 11, not about 3.718.
    translator.Build(u"", u"e+1");
    EXPECT_EQ(translator.CalcFor(nullptr), cx(11, 0));

    EXPECT_THROW(translator.Build(u"z1", u"z"), CxException);
    CxTranslator unbuilt;
    EXPECT_THROW(unbuilt.CalcFor(nullptr), CxException);
}

TEST(CxTranslator, QuotientsByZeroAreReturnedNotThrown) {
    const cx zero(0, 0);
    const cx w = Value(u"1/z", &zero, u"z");
    // At least one part has to be infinite or no number; which of them is left open.
    EXPECT_FALSE(std::isfinite(w.real()) && std::isfinite(w.imag()));
    // Powers are compared exactly: 2^-2 = 1/4, and i^3 = i^2 * i = -i.
    EXPECT_EQ(CxTranslator::IntegerPower({2, 0}, -2), cx(0.25, 0));
    EXPECT_EQ(CxTranslator::IntegerPower({0, 1}, 3), cx(0, -1));
}

} // namespace
