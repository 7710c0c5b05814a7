/*
 * Runs typed equation texts through mvequationstring and compares both texts it holds: the typed
 * one, read with View, and the derived one, read with GetInternalForm. ToInternalForm builds the
 * second from the first, so the tests call it under a locale fixed by mvscopedlocale, which
 * decides the decimal and list separators. Tables of expected texts drive the conversion and
 * tidying tests, and one parameterised fixture runs them in a point and a comma locale. The last
 * tests write an object through opstream into a string buffer and read it back through ipstream,
 * first whole and then cut short.
 */
#include "core/mvequationstring.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/owl/ipstream.h"
#include "platform/owl/opstream.h"
#include "platform/win/locale.h"
#include "support/mvtestlocales.h"

namespace {

struct InternalFormCase {
    const char16_t* typed;
    const char16_t* point; // internal form in the point locale
    const char16_t* comma; // in the comma locale, when it differs
};

// Many rows fix where an argument without brackets ends: sin 2xy takes the whole product and gives
// SIN(2*x*y), while tan x/2 stops at the slash and sqrt x + 1 at the plus. A power typed before
// the argument wraps the call, so sin²x gives (SIN(x))^2, but sin(x)^2 stays SIN(x)^2.
const InternalFormCase InternalForms[] = {
    // Worked examples
    {u"2x", u"2*x", nullptr},
    {u"y = 3x² - 2x + 1", u"y=3*x^2-2*x+1", nullptr},
    {u"sin x", u"SIN(x)", nullptr},
    {u"3sin2x", u"3*SIN(2*x)", nullptr},
    {u"sin²x", u"(SIN(x))^2", nullptr},
    {u"sin(x)cos(x)", u"SIN(x)*COS(x)", nullptr},
    {u"x sin x", u"x*SIN(x)", nullptr},
    {u"tan x/2", u"TAN(x)/2", nullptr},
    {u"√x", u"SQR(x)", nullptr},
    {u"|x-1|", u"(ABS(x-1))", nullptr},
    {u"5!", u"FAC(5)", nullptr},
    {u"e^x", u"(EXP(1))^x", nullptr},
    {u"2πx", u"2*π*x", nullptr},
    {u"½x", u"1/2*x", nullptr},
    {u"f(x)+g(x)", u"f(x)+g(x)", nullptr},
    {u"dy/dx = y", u"y'=y", nullptr},
    {u"x mod 3", u"xMOD(3)", nullptr},
    // Edge cases
    {u"sin^2(x+1)", u"(SIN(x+1))^2", nullptr},
    {u"sin(x)^2", u"SIN(x)^2", nullptr},
    {u"|x|+|y|", u"(ABS(x))+(ABS(y))", nullptr},
    {u"-5!", u"FAC(-5)", nullptr},
    {u"(5)!", u"(5)*FAC()", nullptr},
    {u"2.5x", u"2.5*x", u"2,5*x"},
    {u"2,5x", u"2,5*x", nullptr},
    {u"5 div 2", u"5DIV(2)", nullptr},
    {u"2e", u"2*(EXP(1))", nullptr},
    {u"e^-x", u"(EXP(1))^-x", nullptr},
    {u"2E5x", u"2E5*x", nullptr},
    {u"cos x, sin x", u"COS(x),SIN(x)", u"COS(x)*,SIN(x)"}, // the comma is a decimal comma there
    {u"cos x; sin x", u"COS(x;SIN(x))", u"COS(x);SIN(x)"},  // ... and ";" the list separator
    {u"t h", u"TANH(", nullptr},
    {u"arctg x", u"a*r*c*TAN(x)", nullptr},
    {u"SQRT(x)", u"SQR(T(x))", nullptr},
    {u"sqrt x + 1", u"SQR(x)+1", nullptr},
    {u"   ", u"", nullptr},
    // Relation signs end an argument, ≥ as well as ≤
    {u"sin x ≥ 0", u"SIN(x)≥0", nullptr},
    {u"sin x ≤ 0", u"SIN(x)≤0", nullptr},
    {u"sin x >= 0", u"SIN(x)≥0", nullptr},
    {u"cos x < 1", u"COS(x)<1", nullptr},
    // Names, signs and notations
    {u"arcsin x", u"ARCSIN(x)", nullptr},
    {u"sin\uF10Cx", u"ARCSIN(x)", nullptr},
    {u"arsinh x + sh x", u"ARCSINH(x)+SINH(x)", nullptr},
    {u"cosec x", u"COSEC(x)", nullptr},
    {u"sen x", u"SIN(x)", nullptr},
    {u"x\uF10C", u"x^-1", nullptr},
    {u"\uF110x", u"1.41421*x", u"1,41421*x"},
    {u"d²y/dx² = -y", u"y\"=-y", nullptr},
    {u"y''", u"y\"", nullptr},
    {u"5%", u"5/100", nullptr},
    {u"30°", u"30", nullptr},
    {u"3 × 4 ÷ 2 \u2212 1", u"3*4/2-1", nullptr},
    {u"(x+1)(x-1)", u"(x+1)*(x-1)", nullptr},
    {u"2(x+1)", u"2*(x+1)", nullptr},
    {u"xy", u"x*y", nullptr},
    {u"sin x cos x", u"SIN(x)*COS(x)", nullptr},
    {u"sin 2xy", u"SIN(2*x*y)", nullptr},
    {u"|x", u"(ABS(x", nullptr},
    {u"sin^-1 x", u"(SIN(x))^-1", nullptr}, // a negative power of a function takes no product either
    {u"sin^-1(x)", u"(SIN(x))^-1", nullptr},
    {u"0xa", u"0*x*a", nullptr}, // no hexadecimal numbers
};

// The parameter is the locale, so every TEST_P on this fixture runs once for each value in the
// instantiation below.
class InternalFormTest : public ::testing::TestWithParam<LCID> {};

TEST_P(InternalFormTest, EveryRowInBothLocales) {
    mvscopedlocale locale(GetParam());
    for (const InternalFormCase& c : InternalForms) {
        // A null comma text means that the row reads the same in both locales. The row 2.5x has
        // one, so it expects 2.5*x in English and 2,5*x in German.
        const char16_t* expected = GetParam() == German && c.comma != nullptr ? c.comma : c.point;
        mvequationstring text(c.typed);
        text.ToInternalForm();
        EXPECT_EQ(text.GetInternalForm(), mvstring(expected)) << "typed: " << mvstring(c.typed).ToUtf8();
        EXPECT_EQ(text.View(), std::u16string_view(c.typed)); // the typed text stays
    }
}

INSTANTIATE_TEST_SUITE_P(PointAndComma, InternalFormTest, ::testing::Values(English, German));

struct TidyCase {
    const char16_t* text;
    const char16_t* tidied;
};

// Traced for the first row: 0x^2 and the final 0 go as zero terms and 1x loses its coefficient,
// leaving y=x. A lone 0 after the equals sign stays, as the side would otherwise be empty. Powers
// 2 and 3 become superscripts, a first power goes, and x^7 and x^10 stay as typed.
const TidyCase Tidied[] = {
    {u"y=0x^2+1x+0", u"y=x"},   {u"y=1x^2-0x+5", u"y=x²+5"},
    {u"y=x^1+2", u"y=x+2"},     {u"y=x^10", u"y=x^10"},
    {u"y=0", u"y=0"},           {u"y=0-x", u"y=-x"},
    {u"x--1", u"x+1"},          {u"y=1*x", u"y=x"},
    {u"y=x^2\t", u"y=x²\t"},    {u"+x+-+-1", u"x+1"},
    {u"y=+x", u"y=x"},          {u"y=x^3+x^7", u"y=x³+x^7"},
    {u"y=2E-05x", u"y=2E-05x"}, {u"", u""},
};

TEST_P(InternalFormTest, TidyMathTextWithAllFlags) {
    mvscopedlocale locale(GetParam());
    for (const TidyCase& c : Tidied) {
        mvequationstring text(c.text);
        // Fills the internal form first; without this the emptiness check below would pass even if
        // tidying left that form alone.
        text.ToInternalForm();
        text.TidyMathText(mvequationstring::TidyAll);
        EXPECT_EQ(text.View(), std::u16string_view(c.tidied)) << "text: " << mvstring(c.text).ToUtf8();
        // Tidying clears the internal form, so ToInternalForm has to run again before the form is
        // read.
        EXPECT_TRUE(text.GetInternalForm().IsEmpty());
    }
}

// The 0 in 10x and the 0 before the decimal separator are parts of numbers, not terms to drop.
// Each locale sits in its own block, so the first setting object is gone before the second is
// made.
TEST(mvequationstringTest, TidyKeepsTheLocaleDecimalOfAZeroTerm) {
    {
        mvscopedlocale locale(English);
        mvequationstring text(u"y=10x+0.5");
        text.TidyMathText(mvequationstring::TidyAll);
        EXPECT_EQ(text.View(), u"y=10x+0.5");
    }
    {
        mvscopedlocale locale(German);
        mvequationstring text(u"y=10x+0,5");
        text.TidyMathText(mvequationstring::TidyAll);
        EXPECT_EQ(text.View(), u"y=10x+0,5");
    }
}

TEST(mvequationstringTest, TidyFlagsSelectTheirRewriting) {
    mvscopedlocale locale(English);
    struct FlagCase {
        int flags;
        const char16_t* tidied;
    };
    // Each flag works alone here. Zero terms takes out -0x with its own minus but not the plus
    // before it, which leaves ++5; only the signs flag merges +- into - and -- into +.
    const FlagCase cases[] = {
        {mvequationstring::TidySigns, u"y=1x^2-0x+5+x"},
        {mvequationstring::TidySmallPowers, u"y=1x²+-0x+5--x"},
        {mvequationstring::TidyZeroTerms, u"y=1x^2++5--x"},
        {mvequationstring::TidyUnitCoefficients, u"y=x^2+-0x+5--x"},
    };
    for (const FlagCase& c : cases) {
        mvequationstring text(u"y=1x^2+-0x+5--x");
        text.TidyMathText(c.flags);
        EXPECT_EQ(text.View(), std::u16string_view(c.tidied)) << "flags " << c.flags;
    }
}

// Both copy construction and assignment are covered. The cast to the mvstring base further down
// picks the assignment that replaces the typed text alone.
TEST(mvequationstringTest, CopiesCarryBothTexts) {
    mvequationstring text(u"2sin x");
    text.ToInternalForm();
    mvequationstring copy(text);
    EXPECT_EQ(copy.GetInternalForm(), mvstring(u"2*SIN(x)"));
    mvequationstring assigned;
    assigned = text;
    EXPECT_EQ(assigned.View(), u"2sin x");
    EXPECT_EQ(assigned.GetInternalForm(), mvstring(u"2*SIN(x)"));

    // A change of the typed text leaves the internal form until it is rebuilt.
    static_cast<mvstring&>(assigned) = mvstring(u"x");
    EXPECT_EQ(assigned.GetInternalForm(), mvstring(u"2*SIN(x)"));
    assigned.ToInternalForm();
    EXPECT_EQ(assigned.GetInternalForm(), mvstring(u"x"));

    mvequationstringpair pair;
    EXPECT_TRUE(pair.first.IsEmpty() && pair.second.GetInternalForm().IsEmpty());
}

TEST(mvequationstringTest, RecordKeepsBothTextsAndFollowsTheReadersLocale) {
    std::stringbuf buffer;
    {
        mvscopedlocale german(German);
        mvequationstring text(u"f(1,5; 2x)");
        text.ToInternalForm();
        opstream os(&buffer);
        EXPECT_EQ(os.writeObject(text), PS_OK);
    }
    mvscopedlocale english(English);
    ipstream is(&buffer);
    // Starts with other content, so a read that changed nothing would fail the checks.
    mvequationstring read(u"old");
    EXPECT_EQ(is.readObject(read), PS_OK);
    // The reader's locale rewrites the separators: the decimal comma of 1,5 becomes a point and
    // the list semicolon a comma, in the typed text and the internal form alike.
    EXPECT_EQ(read.View(), u"f(1.5, 2x)");
    EXPECT_EQ(read.GetInternalForm(), mvstring(u"f(1.5,2*x)"));
}

TEST(mvequationstringTest, CorruptRecordLeavesBothTexts) {
    std::stringbuf buffer;
    {
        mvequationstring text(u"sin x");
        text.ToInternalForm();
        opstream os(&buffer);
        os.writeObject(text);
    }
    const std::string bytes = buffer.str();
    // Tries every proper prefix, from no bytes up to one byte short; the full length is left out
    // because that record is complete.
    for (size_t length = 0; length < bytes.size(); ++length) {
        std::stringbuf truncated(bytes.substr(0, length));
        ipstream is(&truncated);
        mvequationstring read(u"old");
        read.ToInternalForm();
        EXPECT_LT(is.readObject(read), 0) << length;
        EXPECT_EQ(read.View(), u"old");
        // Three adjoining letters read as a product, so the untouched internal form of old is
        // o*l*d.
        EXPECT_EQ(read.GetInternalForm(), mvstring(u"o*l*d"));
    }
}

} // namespace
