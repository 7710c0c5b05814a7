/*
 * Checks the helpers of mvnumericutilities for rounding, axis bounds, whole numbers, number texts
 * and the intersections of lines and circles. Most calls go through one shared const object, and
 * the text tests fix a locale first because the decimal separator follows it. Functions that can
 * fail report it through a status or a bool and deliver results through out parameters, so the
 * tests look at both. The search for a fraction of pi is compared with a plain loop over all
 * candidates. A final test covers the state of a new mvparameterrangetransfer.
 */
#include "core/mvnumericutilities.h"

#include "core/mvparameterrangetransfer.h"

#include "platform/win/locale.h"
#include "platform/win/resource.h"
#include "support/mvtestlocales.h"
#include "tests/core/mvtestlanguagemodule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

const mvnumericutilities numeric;

// The field n counts decimal places in one test and significant figures in the other.
struct RoundingCase {
    const char* name;
    double x;
    int n;
    double expected;
};

TEST(NumericRounding, RoundTakesHalvesAwayFromZero) {
    EXPECT_EQ(numeric.Round(2.5), 3);
    EXPECT_EQ(numeric.Round(-2.5), -3);
    EXPECT_EQ(numeric.Round(2.49), 2);
    EXPECT_EQ(numeric.Round(-0.4), 0);
    EXPECT_EQ(numeric.Sign(0.0), 0);
    // Sign has no tolerance around zero: even -1e-300 counts as negative.
    EXPECT_EQ(numeric.Sign(-1e-300), -1);
    EXPECT_EQ(numeric.Sign(7.0), 1);
}

TEST(NumericRounding, DecimalPlaces) {
    // Halves go away from zero, so 0.125, which is exact in binary, gives 0.13 where rounding to
    // even would give 0.12. A negative n rounds left of the point: -1 means tens and turns 1234.5
    // into 1230, and -2 means hundreds.
    const RoundingCase cases[] = {
        {"half up in the third decimal", 2.675, 2, 2.68},
        {"binary half", 0.125, 2, 0.13},
        {"one place", 1.25, 1, 1.3},
        {"negative half", -1.25, 1, -1.3},
        {"no decimals", 2.5, 0, 3.0},
        {"below half", 1.234, 2, 1.23},
        {"tens", 1234.5, -1, 1230.0},
        {"hundreds", -1250.0, -2, -1300.0},
    };
    for (const RoundingCase& c : cases)
        EXPECT_DOUBLE_EQ(numeric.RoundToDecimalPlaces(c.x, c.n), c.expected) << c.name;
}

TEST(NumericRounding, SignificantFigures) {
    // Rounding can add a digit: 9.99 to two figures becomes 10, and 99.5 becomes 100. Zero has no
    // leading digit to count from and comes back as it is, as does any value here asked for zero
    // figures.
    const RoundingCase cases[] = {
        {"half at three figures", 2.675, 3, 2.68},
        {"carries into a new digit", 9.99, 2, 10.0},
        {"carries into hundreds", 99.5, 2, 100.0},
        {"large", 1234.5, 2, 1200.0},
        {"large negative", -1234.5, 2, -1200.0},
        {"small", 0.00012345, 3, 0.000123},
        {"zero figures unchanged", 3.14159, 0, 3.14159},
        {"zero unchanged", 0.0, 3, 0.0},
        // More than a float's seven figures survive.
        {"nine figures", 123456789.0, 9, 123456789.0},
    };
    // The tolerance is relative to the expected value, so it suits 0.000123 as well as 123456789.
    // For the zero row it is 0 and demands equality.
    for (const RoundingCase& c : cases)
        EXPECT_NEAR(numeric.RoundToSignificantFigures(c.x, c.n), c.expected, std::fabs(c.expected) * 1e-14)
            << c.name;
}

TEST(NumericRounding, SnapToInteger) {
    // 2.9999999 lies 1e-7 from 3, inside the tolerance of 1e-6, so exactly 3 comes back. 2.5 is
    // half a unit from its neighbours and returns unchanged.
    EXPECT_EQ(numeric.SnapToInteger(2.9999999, 1e-6), 3.0);
    EXPECT_EQ(numeric.SnapToInteger(3.0000001, 1e-6), 3.0);
    EXPECT_EQ(numeric.SnapToInteger(-1.0000001, 1e-6), -1.0);
    EXPECT_EQ(numeric.SnapToInteger(2.5, 1e-6), 2.5);
    // A negative tolerance never snaps.
    EXPECT_EQ(numeric.SnapToInteger(2.9999999, -1e-6), 2.9999999);
    EXPECT_DOUBLE_EQ(numeric.PercentOf(25.0, 80.0), 20.0);
}

// The expected bounds are 1, 2, 3, 4 or 5 times a power of ten, so 51 goes to 100 rather than 60.
// Kind 0 gives an upper bound, where a negative x yields 0; kind 1 gives a lower bound, where a
// positive x yields 0. Kind 2 takes -250 outwards to -300. A value already on a step, such as 5,
// stays.
TEST(NumericAxisBounds, WidensToTheLadder) {
    struct Case {
        double x;
        int kind;
        double expected;
    } const cases[] = {
        {3.7, 0, 4.0},   {-3.7, 1, -4.0},   {12.0, 0, 20.0},     {0.07, 0, 0.1}, {0.0001, 0, 0.02},
        {0.15, 0, 0.2},  {5.0, 0, 5.0},     {51.0, 0, 100.0},    {0.0, 0, 0.0},  {3.7, 1, 0.0},
        {-0.05, 0, 0.0}, {-0.05, 1, -0.05}, {-250.0, 2, -300.0}, {7e5, 0, 1e6},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(numeric.NiceAxisBound(c.x, c.kind), c.expected, std::fabs(c.expected) * 1e-12)
            << c.x << " kind " << c.kind;
}

// A value too large for the ladder, infinity included, is handed back unchanged. NiceStepAbove
// takes a magnitude and a sign: 0.025 with -1 gives -0.03, and 0.003 rises to 0.02, the same
// lowest step that 0.0001 reaches above.
TEST(NumericAxisBounds, GivesUpBeyondTheLadder) {
    EXPECT_EQ(numeric.NiceAxisBound(1e40, 0), 1e40);
    EXPECT_EQ(numeric.NiceAxisBound(-1e40, 1), -1e40);
    EXPECT_EQ(numeric.NiceAxisBound(INFINITY, 0), INFINITY);
    EXPECT_NEAR(numeric.NiceStepAbove(0.025, -1), -0.03, 1e-15);
    EXPECT_NEAR(numeric.NiceStepAbove(0.003, 1), 0.02, 1e-15);
}

// Signs are ignored, and zero with another number gives that number. Where no divisor can be
// worked out, as for a fraction, two zeros or a value beyond int, the answer is 1 and not 0, so
// dividing by it stays possible.
TEST(NumericWholeNumbers, GreatestCommonDivisor) {
    EXPECT_EQ(numeric.GreatestCommonDivisor(12, 18), 6);
    EXPECT_EQ(numeric.GreatestCommonDivisor(-12, 18), 6);
    EXPECT_EQ(numeric.GreatestCommonDivisor(0, 5), 5);
    EXPECT_EQ(numeric.GreatestCommonDivisor(2.5, 5), 1);
    EXPECT_EQ(numeric.GreatestCommonDivisor(0, 0), 1);
    EXPECT_EQ(numeric.GreatestCommonDivisor(6e9, 3), 1) << "beyond the int range";
    EXPECT_EQ(numeric.GreatestCommonDivisor(17, 5), 1);
}

TEST(NumericWholeNumbers, FactorialStopsAtTheLimit) {
    double out = 0;
    EXPECT_EQ(numeric.Factorial(&out, 5), mvnumericutilities::StatusOk);
    EXPECT_EQ(out, 120);
    EXPECT_EQ(numeric.Factorial(&out, 0), mvnumericutilities::StatusOk);
    EXPECT_EQ(out, 1);
    // 170! is the largest factorial a double can hold; 171! is about 1.24e309, past the maximum of
    // about 1.8e308.
    EXPECT_EQ(numeric.Factorial(&out, 170), mvnumericutilities::StatusOk);
    EXPECT_NEAR(out, 7.257415615307994e306, 1e293);
    EXPECT_EQ(numeric.Factorial(&out, 171), mvnumericutilities::StatusOverflow);
    // Even after an overflow the out value has to be finite and below the limit, so no infinity
    // reaches later arithmetic.
    EXPECT_TRUE(std::isfinite(out));
    EXPECT_LT(out, mvnumericutilities::OverflowLimit);
}

TEST(NumericWholeNumbers, BinomialCoefficient) {
    double out = 0;
    EXPECT_EQ(numeric.BinomialCoefficient(&out, 10, 7), mvnumericutilities::StatusOk);
    EXPECT_DOUBLE_EQ(out, 120);
    EXPECT_EQ(numeric.BinomialCoefficient(&out, 10, 0), mvnumericutilities::StatusOk);
    EXPECT_EQ(out, 1);
    EXPECT_EQ(numeric.BinomialCoefficient(&out, 52, 5), mvnumericutilities::StatusOk);
    EXPECT_NEAR(out, 2598960, 1e-6);
    // This coefficient has about 900 digits, far beyond a double, so it must end in the overflow
    // status with a finite out value.
    EXPECT_EQ(numeric.BinomialCoefficient(&out, 3000, 1500), mvnumericutilities::StatusOverflow);
    EXPECT_TRUE(std::isfinite(out));
}

// The decimals argument is a maximum: 1.5 at three places stays 1.5, and 0.001 at two places
// shrinks to 0. Only zeros after the point are dropped, so 1250 and 100 keep theirs.
TEST(NumericTexts, FormatFixed) {
    mvscopedlocale locale(English);
    struct Case {
        double x;
        int decimals;
        const char16_t* expected;
    } const cases[] = {
        {0.05, 2, u"0.05"},
        {123.456, 2, u"123.46"},
        {1.5, 3, u"1.5"},
        {2, 2, u"2"},
        {-0.05, 2, u"-0.05"},
        {0.001, 2, u"0"},
        {100, 0, u"100"},
        {1250, 1, u"1250"},
        {0.000123, 6, u"0.000123"},
        {-7.26, 1, u"-7.3"},
        // Below zero decimals: the C "%-g" form.
        {1.0 / 3.0, -1, u"0.333333"},
        {1234567, -1, u"1.23457e+06"},
        {0.00001, -1, u"1e-05"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(numeric.FormatFixed(c.x, c.decimals), mvstring(c.expected)) << c.x << " at " << c.decimals;
}

TEST(NumericTexts, NumbersFollowTheUsersDecimalSeparator) {
    mvscopedlocale locale(German);
    EXPECT_EQ(numeric.FormatFixed(123.456, 2), mvstring(u"123,46"));
    EXPECT_EQ(numeric.FormatFixed(2.5, -1), mvstring(u"2,5"));
    EXPECT_EQ(numeric.FormatPiMultiple(1, 4, 0), mvstring(u"1"));
    EXPECT_EQ(numeric.FormatPiMultiple(2.5, 6, 0), mvstring(u"2,5"));
    // 2.5/π is about 0.79577 and 31/39 about 0.79487, a gap of 0.0009. That fits the tolerance of
    // 1e-3 for three decimals; at six decimals no candidate is close enough, and the plain number
    // is printed as above.
    EXPECT_EQ(numeric.FormatPiMultiple(2.5, 3, 0), mvstring(u"31\u03C0/39"));
}

// Traced for 2.35619449: divided by π it is 0.75, which gives 3π/4. A numerator or denominator of
// 1 is not written, so the results read π/2 and 2π, and the sign goes in front. A piLetter of 1
// writes p for the pi sign.
TEST(NumericTexts, PiMultiples) {
    mvscopedlocale locale(English);
    struct Case {
        double x;
        int decimals;
        int piLetter;
        const char16_t* expected;
    } const cases[] = {
        {3.141592654, 4, 0, u"\u03C0"},
        {-1.5707963, 4, 0, u"-\u03C0/2"},
        {2.35619449, 4, 0, u"3\u03C0/4"},
        {-0.523598776, 4, 0, u"-\u03C0/6"},
        {-3.141592654, 4, 0, u"-\u03C0"},
        {6.283185308, 4, 0, u"2\u03C0"},
        {-9.424777962, 4, 0, u"-3\u03C0"},
        {3.141592654, 4, 1, u"p"},
        {4.71238898, 4, 1, u"3p/2"},
        // No fraction within 1e-4 for numerators to 100 and denominators to 50.
        {1, 4, 0, u"1"},
        {0.00001, 4, 0, u"0"},
        // Six significant digits decide that the multiple is 1.
        {3.1415931, 8, 0, u"\u03C0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(numeric.FormatPiMultiple(c.x, c.decimals, c.piLetter), mvstring(c.expected)) << c.x;
}

// Whatever the value and precision, a multiple of pi has at most the limit's
// characters besides its pi sign: a fraction, a whole multiple or the plain
// number that no fraction matches.
TEST(NumericTexts, PiMultiplesStayWithinTheirLengthLimit) {
    const double pi = mvnumericutilities::Pi;
    EXPECT_EQ(numeric.FormatPiMultiple(-100 * pi / 49, 4, 0), mvstring(u"-100\u03C0/49"));
    // The values cover the shapes a result can take: a long fraction, whole multiples at and
    // beyond the int range, small numbers with many digits, and the largest double.
    const double values[] = {-100 * pi / 49,
                             -2147483647 * pi,
                             -3.3e10 * pi,
                             -0.12345678901234567,
                             -1.2345678901234567e-10,
                             -1e300,
                             -std::numeric_limits<double>::max()};
    for (const LCID language : {English, German}) {
        mvscopedlocale locale(language);
        for (const int decimals : {0, 4, 10, 17, 40}) {
            // The added 1 is the pi sign, which the limit does not count.
            const size_t limit = mvnumericutilities::PiMultipleLengthLimit(decimals) + 1;
            for (const double x : values) {
                EXPECT_LE(static_cast<size_t>(numeric.FormatPiMultiple(x, decimals, 0).GetLength()), limit)
                    << x << " at " << decimals;
            }
        }
    }
}

// The fraction search takes the first match in the order numerator, then
// denominator, of every n/d with n to 100 and d to 50: the quick search must
// find exactly what trying them all finds, at every tolerance a page uses.
TEST(NumericTexts, TheFractionOfPiIsTheFirstOfAllCandidates) {
    // The numerator runs in the outer loop, so the smallest numerator wins before the smallest
    // denominator. For 0.5 with a tolerance of 0.5 the answer is therefore 1/1, tried first and
    // just close enough, and not the exact 1/2.
    const auto tryAll = [](double magnitude, double tolerance, int& numerator, int& denominator) {
        for (int n = 1; n <= 100; ++n) {
            for (int d = 1; d <= 50; ++d) {
                if (std::fabs(magnitude - static_cast<double>(n) / d) <= tolerance) {
                    numerator = n;
                    denominator = d;
                    return true;
                }
            }
        }
        return false;
    };
    for (const double tolerance : {1.0, 0.5, 0.1, 1e-2, 1e-3, 1e-4, 1e-6, 1e-10}) {
        // Steps below 5050 use integer division to form n/d with n from 1 to 101 and d from 1 to
        // 50; step 51, for example, gives 2/2. Later steps move from 0 to about 106 in strides of
        // 0.0071, so both parts pass the largest numerator.
        for (int step = 0; step <= 20000; ++step) {
            // Exact fractions, values between them and beyond 100.
            const double magnitude =
                step < 5050 ? (step / 50 + 1) / double(step % 50 + 1) : (step - 5050) * 0.0071;
            int n = 0;
            int d = 0;
            int expectedN = 0;
            int expectedD = 0;
            const bool found = mvnumericutilities::NearestFraction(magnitude, tolerance, n, d);
            // ASSERT ends the test at the first mismatch, which keeps some 160,000 combinations
            // from flooding the output.
            ASSERT_EQ(found, tryAll(magnitude, tolerance, expectedN, expectedD))
                << magnitude << " within " << tolerance;
            // The two results mean something only when a fraction was found, so they are compared
            // only then.
            if (found) {
                ASSERT_EQ(n, expectedN) << magnitude << " within " << tolerance;
                ASSERT_EQ(d, expectedD) << magnitude << " within " << tolerance;
            }
        }
    }
}

TEST(NumericTexts, RightToLeftInterfaceTakesItsPiSign) {
    mvtestlanguagemodule language({{17000, u"RTL"}, {mvnumericutilities::PiSignStringId, u"\u0637"}});
    // Declared after the module, so it is destroyed first and never outlives the module whose
    // handle it was given.
    mvscopedlanguagemodule current(language.Handle());
    {
        mvscopedlocale locale(Arabic);
        // The module's sign is used although piLetter is 1, which gives p in the English test
        // above.
        EXPECT_EQ(numeric.FormatPiMultiple(-1.5707963, 4, 1), mvstring(u"-\u0637/2"));
    }
    // A right-to-left language module alone is not enough.
    mvscopedlocale locale(English);
    EXPECT_EQ(numeric.FormatPiMultiple(-1.5707963, 4, 0), mvstring(u"-\u03C0/2"));
}

// The tolerance fits the float coordinates of mvfloatpoint, which hold about seven digits.
void ExpectPoint(const mvfloatpoint& p, float x, float y) {
    EXPECT_NEAR(p.x, x, 1e-5f);
    EXPECT_NEAR(p.y, y, 1e-5f);
}

TEST(NumericIntersections, Lines) {
    // Each line is passed as a point and a direction: {0, 2} with {1, -1} is y = -x + 2. The start
    // value of 42 is no expected crossing, so a point that was not written would show.
    mvfloatpoint out{42, 42};
    // y = x and y = -x + 2 cross at (1, 1).
    EXPECT_TRUE(numeric.IntersectLines({0, 0}, {1, 1}, {0, 2}, {1, -1}, &out));
    ExpectPoint(out, 1, 1);
    // Crossing at the first line's own point: t is 0, the second line's parameter serves.
    EXPECT_TRUE(numeric.IntersectLines({3, 0}, {0, 1}, {0, 0}, {1, 0}, &out));
    ExpectPoint(out, 3, 0);
    // Parallel and coincident lines are not found and leave out alone.
    out = {42, 42};
    EXPECT_FALSE(numeric.IntersectLines({0, 0}, {1, 2}, {0, 1}, {2, 4}, &out));
    EXPECT_FALSE(numeric.IntersectLines({0, 0}, {1, 2}, {1, 2}, {1, 2}, &out));
    ExpectPoint(out, 42, 42);
}

TEST(NumericIntersections, LineAndCircle) {
    mvfloatpoint out[2];
    // No call is expected to give -5, so a count that was not written would be noticed.
    int count = -5;
    // The x axis through the unit circle: the smaller parameter first.
    EXPECT_TRUE(numeric.IntersectLineCircle({0, 0}, {1, 0}, {0, 0}, 1.0, out, &count));
    EXPECT_EQ(count, 2);
    ExpectPoint(out[0], -1, 0);
    ExpectPoint(out[1], 1, 0);
    // Against the direction the order follows the parameter, not x.
    EXPECT_TRUE(numeric.IntersectLineCircle({0, 0}, {-1, 0}, {0, 0}, 1.0, out, &count));
    ExpectPoint(out[0], 1, 0);
    ExpectPoint(out[1], -1, 0);
    // Far from the circle: the cancellation-free form, still smaller parameter first.
    EXPECT_TRUE(numeric.IntersectLineCircle({-100, 0}, {1, 0}, {0, 0}, 1.0, out, &count));
    EXPECT_EQ(count, 2);
    ExpectPoint(out[0], -1, 0);
    ExpectPoint(out[1], 1, 0);
    // From x = 100 the parameters of the crossings are -101 and -99, so the point at -1 still
    // comes first.
    EXPECT_TRUE(numeric.IntersectLineCircle({100, 0}, {1, 0}, {0, 0}, 1.0, out, &count));
    ExpectPoint(out[0], -1, 0);
    ExpectPoint(out[1], 1, 0);
    // Tangent y = 1.
    EXPECT_TRUE(numeric.IntersectLineCircle({0, 1}, {1, 0}, {0, 0}, 1.0, out, &count));
    EXPECT_EQ(count, 1);
    ExpectPoint(out[0], 0, 1);
    // Missing y = 2.
    EXPECT_FALSE(numeric.IntersectLineCircle({0, 2}, {1, 0}, {0, 0}, 1.0, out, &count));
    EXPECT_EQ(count, 0);
}

TEST(NumericIntersections, Circles) {
    mvfloatpoint out[2];
    int count = -5;
    // Touching outside.
    EXPECT_TRUE(numeric.IntersectCircles({0, 0}, 1, {2, 0}, 1, out, &count));
    EXPECT_EQ(count, 1);
    ExpectPoint(out[0], 1, 0);
    // Centres 1 apart along +x: the first point lies above the line of centres.
    EXPECT_TRUE(numeric.IntersectCircles({0, 0}, 1, {1, 0}, 1, out, &count));
    EXPECT_EQ(count, 2);
    // Both centres are 0.5 from the middle line, so the height is the root of 1 - 0.25, which is
    // 0.75.
    ExpectPoint(out[0], 0.5f, std::sqrt(0.75f));
    ExpectPoint(out[1], 0.5f, -std::sqrt(0.75f));
    // Touching inside.
    EXPECT_TRUE(numeric.IntersectCircles({0, 0}, 2, {1, 0}, 1, out, &count));
    // The centre distance of 1 equals the difference of the radii, 2 - 1, so the circles meet
    // once, at (2, 0).
    EXPECT_EQ(count, 1);
    ExpectPoint(out[0], 2, 0);
    // The same circle.
    EXPECT_TRUE(numeric.IntersectCircles({1, 1}, 2, {1, 1}, 2, out, &count));
    // Identical circles return true with a count of -1, because they share infinitely many points.
    // A caller has to look at the count before it reads any point.
    EXPECT_EQ(count, -1);
    // Apart, and one inside the other.
    EXPECT_FALSE(numeric.IntersectCircles({0, 0}, 1, {5, 0}, 1, out, &count));
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(numeric.IntersectCircles({0, 0}, 5, {1, 0}, 1, out, &count));
    EXPECT_EQ(count, 0);
    // Concentric circles of different radii.
    EXPECT_FALSE(numeric.IntersectCircles({0, 0}, 1, {0, 0}, 2, out, &count));
}

// The centres lie √0.58 apart, so a second radius of 1 + √0.58 would touch the first circle from
// outside it, and the gap makes the two just cross. Half the chord is then the root of a number
// near zero, which rounding could push below zero and turn into NaN.
TEST(NumericIntersections, NearTangentCirclesGiveFinitePoints) {
    mvfloatpoint out[2];
    int count = 0;
    for (double gap = 1e-3; gap > 1e-12; gap /= 10) {
        // Centres in float and radii in double differ by rounding, so at tiny gaps the number of
        // points is not certain; the points are checked only when two are reported.
        if (numeric.IntersectCircles({0, 0}, 1.0, {0.3f, 0.7f}, 1.0 + std::sqrt(0.58) - gap, out, &count) &&
            count == 2) {
            EXPECT_TRUE(std::isfinite(out[0].x) && std::isfinite(out[0].y)) << gap;
            EXPECT_TRUE(std::isfinite(out[1].x) && std::isfinite(out[1].y)) << gap;
        }
    }
}

// The object is const and cannot be filled in later, so construction alone has to supply these
// empty values.
TEST(mvparameterrangetransfer, StartsEmpty) {
    const mvparameterrangetransfer transfer;
    EXPECT_EQ(transfer.equationText[0], 0);
    EXPECT_EQ(transfer.automatic, 0);
    EXPECT_EQ(transfer.manual, 0);
    EXPECT_TRUE(transfer.start.IsEmpty() && transfer.finish.IsEmpty() && transfer.step.IsEmpty());
    EXPECT_TRUE(transfer.step.GetInternalForm().IsEmpty());
}

} // namespace
