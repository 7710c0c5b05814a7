/*
 * Checks the conversion of numbers to text and back, with the C library's printf as the reference
 * for doubles. CText produces the expected text, Wide turns it into UTF-16, and FormatDouble has
 * to match it character for character when the separator is a point. Other tests change the
 * separator, take it from the current locale, or hold the length of the general form against
 * GeneralFormatLengthLimit. ScanDouble is tested from a table that also checks that refused text
 * leaves the value alone.
 */
#include "platform/win/numberformat.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>

#include "platform/win/locale.h"

namespace {

// The C library's own text, in the "C" locale the test programs run in.
std::string CText(char conversion, int precision, double value) {
    // Builds a format such as "%.*f", where the star takes the precision from the argument list.
    const char format[] = {'%', '.', '*', conversion, '\0'};
    // The first call only measures. The buffer gets one more character for the terminating zero
    // that snprintf writes, and the resize drops it again.
    const int length = std::snprintf(nullptr, 0, format, precision, value);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, precision, value);
    text.resize(static_cast<size_t>(length));
    return text;
}

// Widens byte by byte, which is right only for ASCII, and that is all CText yields for these
// conversions.
std::u16string Wide(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}

TEST(NumberFormat, MatchesPrintfForEveryConversionAndPrecision) {
    // The values sit where formatting tends to go wrong: the sign of -0.0; the ties 0.5, 1.5 and
    // 2.5 at precision 0; 999999.5, which at six digits rounds up to 1000000 and so turns into
    // 1e+06 in the general form; the smallest and largest doubles; and both infinities.
    const double values[] = {0.0,      -0.0, 1e-5,     123456789.0, 1.0 / 3.0,    2.5,
                             0.5,      1.5,  999999.5, 1e-300,      4.9e-324,     1.7976931348623157e308,
                             -123.456, 1e15, 100000.0, 0.00001,     0.0001234567, HUGE_VAL,
                             -HUGE_VAL};
    for (char conversion : {'f', 'e', 'E', 'g', 'G'}) {
        // Precision 0 counts as 1 in the general form. At 40 the digits must be those of the exact
        // binary value, well past the 17 that identify a double.
        for (int precision : {0, 1, 2, 6, 15, 17, 40}) {
            for (double value : values) {
                EXPECT_EQ(FormatDouble(value, conversion, precision, u"."),
                          Wide(CText(conversion, precision, value)))
                    << conversion << " precision " << precision << " of " << value;
            }
        }
    }
}

TEST(NumberFormat, NegativePrecisionIsTheDefaultAndHugeOnesStayExact) {
    EXPECT_EQ(FormatDouble(1.0 / 3.0, 'G', -1, u"."), u"0.333333");
    // No double has more than about 770 significant digits, so a precision
    // past that changes nothing in the general form.
    for (double value : {0.1, 1.0 / 3.0, 4.9e-324}) {
        EXPECT_EQ(FormatDouble(value, 'G', 5000, u"."), Wide(CText('G', 5000, value))) << value;
    }
}

// The general form is longest with every significant digit and a
// three-digit exponent, or with zeros after the separator before its digits.
TEST(NumberFormat, GeneralTextsStayWithinTheirLengthLimit) {
    const double values[] = {-1.2345678901234567e-308,
                             -std::numeric_limits<double>::max(),
                             -std::numeric_limits<double>::denorm_min(),
                             -0.00012345678901234567,
                             -1234567890123456789.0,
                             1.0 / 3.0,
                             -HUGE_VAL,
                             std::numeric_limits<double>::quiet_NaN(),
                             0.0};
    // A separator of five characters shows that the limit counts its real length and not a single
    // character.
    for (const std::u16string_view separator : {u".", u"<sep>"}) {
        for (const int precision : {-1, 0, 1, 6, 10, 17, 800, 5000}) {
            for (const double value : values) {
                for (const char conversion : {'g', 'G'}) {
                    EXPECT_LE(FormatDouble(value, conversion, precision, separator).size(),
                              GeneralFormatLengthLimit(precision, separator.size()))
                        << value << " at " << precision;
                }
            }
        }
    }
    // Here the limit is met exactly, so it is not merely generous: a sign, 10 digits, one
    // separator and the five characters of "E-308" make 17.
    EXPECT_EQ(FormatDouble(-1.234567891e-308, 'G', 10, u".").size(), GeneralFormatLengthLimit(10, 1));
}

TEST(NumberFormat, TheSeparatorReplacesOnlyThePoint) {
    EXPECT_EQ(FormatDouble(2.5, 'G', 6, u","), u"2,5");
    EXPECT_EQ(FormatDouble(-1.25e-7, 'G', 6, u","), u"-1,25E-07");
    // A single digit before the exponent leaves no point to replace, so no separator appears.
    EXPECT_EQ(FormatDouble(1e-5, 'G', 6, u","), u"1E-05");
    EXPECT_EQ(FormatDouble(3.0, 'f', 2, u"\u066B"), u"3\u066B00");
    EXPECT_EQ(FormatDouble(3.5, 'g', 6, u"<sep>"), u"3<sep>5");
    // The case of the conversion letter carries over to the words: 'G' gives NAN and 'g' gives
    // inf.
    EXPECT_EQ(FormatDouble(std::numeric_limits<double>::quiet_NaN(), 'G', 6, u","), u"NAN");
    EXPECT_EQ(FormatDouble(HUGE_VAL, 'g', 6, u","), u"inf");
}

TEST(NumberFormat, UserSeparatorComesFromTheLocale) {
    {
        // The inner block ends the French locale before the English one begins. The calls here
        // leave out the separator, which is what makes FormatDouble take it from the locale.
        mvscopedlocale french(1036);
        EXPECT_EQ(FormatDouble(0.75, 'G', 6), u"0,75");
    }
    mvscopedlocale english(1033);
    EXPECT_EQ(FormatDouble(0.75, 'G', 6), u"0.75");
}

TEST(NumberFormat, Integers) {
    EXPECT_EQ(FormatInteger(0), u"0");
    EXPECT_EQ(FormatInteger(-17), u"-17");
    // The magnitude of LLONG_MIN does not fit a long long, so negating the value before writing
    // its digits would overflow.
    EXPECT_EQ(FormatInteger(LLONG_MIN), u"-9223372036854775808");
    EXPECT_EQ(FormatInteger(LLONG_MAX), u"9223372036854775807");
}

// Whole texts only, by the separator given; anything else leaves the value.
TEST(NumberFormat, ScanTakesWholeDecimalTexts) {
    struct Case {
        std::u16string_view text;
        std::u16string_view separator;
        bool read;
        double value;
    };
    // Spaces around the number, a leading sign and missing digits on one side of the separator are
    // accepted. A separator other than the one given, an exponent without digits, hexadecimal, the
    // words inf and nan, inner spaces and digits outside ASCII are refused, and so is 1e999, which
    // is too large for a double.
    const Case cases[] = {
        {u"1.5", u".", true, 1.5},      {u" -2 ", u".", true, -2.0}, {u"+.25", u".", true, 0.25},
        {u"3.", u".", true, 3.0},       {u"1,5", u",", true, 1.5},   {u"2e3", u".", true, 2000.0},
        {u"1.5E-2", u".", true, 0.015}, {u"1,5", u".", false, 7.0},  {u"1.5", u",", false, 7.0},
        {u"", u".", false, 7.0},        {u"-", u".", false, 7.0},    {u".", u".", false, 7.0},
        {u"1e", u".", false, 7.0},      {u"inf", u".", false, 7.0},  {u"nan", u".", false, 7.0},
        {u"0x1A", u".", false, 7.0},    {u"1 2", u".", false, 7.0},  {u"1e999", u".", false, 7.0},
        {u"\u0661", u".", false, 7.0},
    };
    for (const Case& c : cases) {
        // The starting 7.0 is also the value expected in each refused row, so a scan that wrote a
        // partial result before failing would show.
        double value = 7.0;
        EXPECT_EQ(ScanDouble(c.text, c.separator, value), c.read)
            << std::string(c.text.begin(), c.text.end());
        EXPECT_EQ(value, c.value) << std::string(c.text.begin(), c.text.end());
    }
}

} // namespace
