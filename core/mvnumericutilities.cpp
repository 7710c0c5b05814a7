#include "core/mvnumericutilities.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "core/mvstringlocale.h"
#include "platform/win/numberformat.h"
#include "platform/win/resource.h"

namespace {

// Nice values are 2, 3, 4, 5 and 10 times a power of ten; a pass multiplies
// the five by ten before testing them.
constexpr int LadderSteps = 5;
constexpr double SmallLadderStart[LadderSteps] = {0.002, 0.003, 0.004, 0.005, 0.01};
constexpr double LargeLadderStart[LadderSteps] = {0.02, 0.03, 0.04, 0.05, 0.1};
constexpr double LadderGiveUp = 1e32;

// The first ladder value at least magnitude, or a negative value when the
// ladder passes 1e32 first (also for a NaN magnitude).
double LadderValueAtLeast(const double (&start)[LadderSteps], double magnitude) {
    double values[LadderSteps];
    for (int i = 0; i < LadderSteps; ++i)
        values[i] = start[i];
    for (;;) {
        for (double& value : values) {
            value *= 10.0;
            if (magnitude <= value)
                return value;
        }
        if (values[LadderSteps - 1] > LadderGiveUp)
            return -1.0;
    }
}

// True when x is a whole number that a 32-bit int holds.
bool IsWholeInt32(double x) {
    return x >= std::numeric_limits<int32_t>::min() && x <= std::numeric_limits<int32_t>::max() &&
           x == static_cast<double>(static_cast<int32_t>(x));
}

// x × 10^power, dividing by the exact 10^-power when power is negative.
double ScaleByPowerOfTen(double x, int power) {
    return power >= 0 ? x * std::pow(10.0, power) : x / std::pow(10.0, -power);
}

// The digits of |x| rounded to the given decimals and the position of the
// decimal point among them, as the C run time's _fcvt gives them: no leading
// zeros, so 0.05 at two decimals is "5" with the point at -1.
struct mvfixeddigits {
    std::u16string digits;
    int point = 0;
};

mvfixeddigits FixedDigits(double magnitude, int decimals) {
    const std::u16string text = FormatDouble(magnitude, 'f', decimals, u".");
    const size_t dot = text.find(u'.');
    const size_t integerDigits = dot == std::u16string::npos ? text.size() : dot;
    std::u16string digits = text.substr(0, integerDigits);
    if (dot != std::u16string::npos)
        digits += text.substr(dot + 1);
    const size_t leadingZeros = std::min(digits.find_first_not_of(u'0'), digits.size());
    return {digits.substr(leadingZeros), static_cast<int>(integerDigits) - static_cast<int>(leadingZeros)};
}

// Trailing zeros of a fraction go one by one while the text is longer than one
// character, then a trailing point.
void DropTrailingZeros(std::u16string& text) {
    if (text.find(u'.') == std::u16string::npos || text.find(u'e') != std::u16string::npos)
        return;
    while (text.size() > 1 && text.back() == u'0')
        text.pop_back();
    if (!text.empty() && text.back() == u'.')
        text.pop_back();
}

// The point of a C-locale text becomes the user's decimal separator.
mvstring WithUserDecimalSeparator(const std::u16string& text) {
    const size_t dot = text.find(u'.');
    if (dot == std::u16string::npos)
        return mvstring(text);
    std::u16string result = text.substr(0, dot) + GetUserDecimalSeparator() + text.substr(dot + 1);
    return mvstring(result);
}

constexpr int FractionNumerators = 100;
constexpr int FractionDenominators = 50;

mvfloatpoint PointAlong(const mvfloatpoint& p, const mvfloatpoint& d, double t) {
    return {static_cast<float>(p.x + t * d.x), static_cast<float>(p.y + t * d.y)};
}

} // namespace

int mvnumericutilities::Sign(double x) const {
    if (x > 0.0)
        return 1;
    if (x < 0.0)
        return -1;
    return 0;
}

int mvnumericutilities::Round(double x) const {
    return static_cast<int>(x >= 0.0 ? x + 0.5 : x - 0.5);
}

double mvnumericutilities::RoundToDecimalPlaces(double x, int decimals) const {
    // One decimal more than asked, then five added away from zero and that
    // decimal dropped. Scaling divides by exact powers of ten where the power
    // would be negative, so that no inexact 0.1 enters.
    double scaled = ScaleByPowerOfTen(x, decimals + 1);
    scaled += x >= 0.0 ? 5.0 : -5.0;
    return ScaleByPowerOfTen(std::trunc(scaled / 10.0), -decimals);
}

// Rounds at the decimal place that leaves the given number of figures, in
// double precision. Passing the magnitude through a 32-bit float, or dividing
// it by its power of ten first, would keep only seven figures and turn halves
// such as 2.675 at three figures downwards.
double mvnumericutilities::RoundToSignificantFigures(double x, int figures) const {
    if (figures < 1 || x == 0.0)
        return x;
    const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(x)))) + 1;
    return RoundToDecimalPlaces(x, figures - exponent);
}

double mvnumericutilities::SnapToInteger(double x, double tolerance) const {
    const double above = std::ceil(x);
    if (above - x < tolerance)
        return above;
    const double below = std::floor(x);
    if (x - below < tolerance)
        return below;
    return x;
}

mvstring mvnumericutilities::FormatFixed(double x, int decimals) const {
    if (decimals < 0)
        return mvstring(FormatDouble(x, 'g', -1));
    const mvfixeddigits fixed = FixedDigits(std::fabs(x), decimals);
    std::u16string text;
    if (x < 0.0) {
        text.push_back(u'-');
    }
    if (fixed.point <= 0) {
        text.push_back(u'0');
        text.push_back(u'.');
        text.append(static_cast<size_t>(-fixed.point), u'0');
        text += fixed.digits;
    } else {
        const size_t point = std::min(static_cast<size_t>(fixed.point), fixed.digits.size());
        text += fixed.digits.substr(0, point);
        text += u'.';
        text += fixed.digits.substr(point);
    }
    DropTrailingZeros(text);
    return WithUserDecimalSeparator(text);
}

mvstring mvnumericutilities::PiSign(int piLetter) {
    if (IsRightToLeftInterface()) {
        mvstring sign;
        sign.LoadString(mvnumericutilities::PiSignStringId, GetLanguageModule());
        return sign;
    }
    return mvstring(piLetter ? u"p" : u"\u03C0");
}

mvstring mvnumericutilities::FormatPiMultiple(double x, int decimals, int piLetter) const {
    const double tolerance = std::pow(10.0, -decimals);
    if (std::fabs(x) < tolerance)
        return mvstring(u"0");
    const mvstring sign = PiSign(piLetter);
    const double multiple = x / Pi;
    const mvstring shown(multiple);
    // Six significant digits decide: a multiple that shows as 1 counts as 1.
    if (shown.View() == u"1")
        return sign;
    if (shown.View() == u"0")
        return mvstring(u"0");
    if (shown.View() == u"-1")
        return mvstring(u"-") + sign;
    if (IsWholeInt32(multiple))
        return shown + sign;
    int numerator = 0;
    int denominator = 0;
    if (!NearestFraction(std::fabs(multiple), tolerance, numerator, denominator))
        return mvstring(x, decimals);
    mvstring fraction(x < 0.0 ? u"-" : u"");
    if (numerator != 1)
        fraction += mvstring(numerator);
    fraction += sign;
    if (denominator >= 2)
        fraction += mvstring(u"/") + mvstring(denominator);
    return fraction;
}

// Whole multiples show at six figures, fractions as "-100π/50" at most, and
// what no fraction matches as a number at `decimals` figures.
size_t mvnumericutilities::PiMultipleLengthLimit(int decimals) {
    const size_t separator = GetUserDecimalSeparator().size();
    const size_t fraction =
        std::to_string(-FractionNumerators).size() + 1 + std::to_string(FractionDenominators).size();
    return std::max({GeneralFormatLengthLimit(6, separator),
                     std::min(GeneralFormatLengthLimit(decimals, separator), mvstring::MaxDoubleTextLength),
                     fraction});
}

// For each denominator the smallest numerator that can match lies next to
// (magnitude - tolerance) * d; its neighbours are tried as well, with the
// same test, so that rounding there cannot change the answer. An axis may
// ask this of ten thousand tick values at each layout.
bool mvnumericutilities::NearestFraction(double magnitude, double tolerance, int& numerator,
                                         int& denominator) {
    const auto matches = [&](int n, int d) {
        return std::fabs(magnitude - static_cast<double>(n) / d) <= tolerance;
    };
    numerator = FractionNumerators + 1;
    for (int d = 1; d <= FractionDenominators; ++d) {
        const double lowest = std::ceil((magnitude - tolerance) * d);
        if (!(lowest <= FractionNumerators + 1))
            continue;
        const int first = lowest <= 2 ? 1 : static_cast<int>(lowest) - 1;
        for (int n = first; n <= first + 2 && n <= FractionNumerators && n < numerator; ++n) {
            if (matches(n, d)) {
                numerator = n;
                denominator = d;
                break;
            }
        }
    }
    return numerator <= FractionNumerators;
}

double mvnumericutilities::NiceStepAbove(double x, int sign) const {
    const double value = LadderValueAtLeast(SmallLadderStart, std::fabs(x));
    return value < 0.0 ? sign * std::fabs(x) : sign * value;
}

double mvnumericutilities::NiceAxisBound(double x, int kind) const {
    if (x == 0.0 || (kind == 1 && x > 0.0) || (kind == 0 && x < 0.0))
        return 0.0;
    const int sign = x > 0.0 ? 1 : -1;
    const double magnitude = std::fabs(x);
    if (magnitude <= 0.1)
        return NiceStepAbove(magnitude, sign);
    const double value = LadderValueAtLeast(LargeLadderStart, magnitude);
    return value < 0.0 ? x : sign * value;
}

double mvnumericutilities::GreatestCommonDivisor(double a, double b) const {
    double larger = std::fabs(a);
    double smaller = std::fabs(b);
    if (smaller > larger)
        std::swap(larger, smaller);
    if ((larger == 0.0 && smaller == 0.0) || !IsWholeInt32(larger) || !IsWholeInt32(smaller))
        return 1.0;
    while (smaller != 0.0) {
        const double remainder = std::fmod(larger, smaller);
        larger = smaller;
        smaller = remainder;
    }
    return larger;
}

int mvnumericutilities::Factorial(double* out, int n) const {
    *out = 1.0;
    for (int k = n; k >= 1; --k) {
        const double product = *out * k;
        if (!(product < OverflowLimit))
            return StatusOverflow;
        *out = product;
    }
    return StatusOk;
}

int mvnumericutilities::BinomialCoefficient(double* out, int n, int r) const {
    if (r > n / 2 && r <= n)
        r = n - r;
    *out = 1.0;
    for (int k = 1; k <= r; ++k) {
        const double ratio = static_cast<double>(n - k + 1) / k;
        const double product = *out * ratio;
        if (!(product < OverflowLimit))
            return StatusOverflow;
        *out = product;
    }
    return StatusOk;
}

bool mvnumericutilities::IntersectLines(const mvfloatpoint& p, const mvfloatpoint& d, const mvfloatpoint& q,
                                        const mvfloatpoint& e, mvfloatpoint* out) const {
    const double det = static_cast<double>(d.x) * e.y - static_cast<double>(e.x) * d.y;
    if (det == 0.0)
        return false;
    const double dx = static_cast<double>(p.x) - q.x;
    const double dy = static_cast<double>(p.y) - q.y;
    const double t = (e.x * dy - e.y * dx) / det;
    if (t != 0.0) {
        *out = PointAlong(p, d, t);
        return true;
    }
    const double s = (d.x * dy - d.y * dx) / det;
    *out = s != 0.0 ? PointAlong(q, e, s) : p;
    return true;
}

bool mvnumericutilities::IntersectLineCircle(const mvfloatpoint& p, const mvfloatpoint& d,
                                             const mvfloatpoint& centre, double radius, mvfloatpoint out[2],
                                             int* count) const {
    const double wx = static_cast<double>(p.x) - centre.x;
    const double wy = static_cast<double>(p.y) - centre.y;
    const double a = static_cast<float>(static_cast<double>(d.x) * d.x + static_cast<double>(d.y) * d.y);
    const double b = static_cast<float>(wx * d.x + wy * d.y);
    const double c = static_cast<float>(wx * wx + wy * wy) - radius * radius;
    const double disc = b * b - a * c;
    if (disc > 0.0) {
        const double root = std::sqrt(disc);
        double first;
        double second;
        if (std::fabs(c) <= std::fabs(a)) {
            first = (-b - root) / a;
            second = (-b + root) / a;
        } else {
            // The form without cancellation when the roots differ greatly.
            const double q = b >= 0.0 ? -(b + root) : root - b;
            first = q / a;
            second = c / q;
            if (second < first)
                std::swap(first, second);
        }
        *count = 2;
        out[0] = PointAlong(p, d, first);
        out[1] = PointAlong(p, d, second);
    } else if (disc == 0.0) {
        *count = 1;
        out[0] = PointAlong(p, d, -b / a);
    } else {
        *count = 0;
    }
    return *count != 0;
}

bool mvnumericutilities::IntersectCircles(const mvfloatpoint& centre1, double radius1,
                                          const mvfloatpoint& centre2, double radius2, mvfloatpoint out[2],
                                          int* count) const {
    const mvfloatpoint apart = {centre2.x - centre1.x, centre2.y - centre1.y};
    const double dx = apart.x;
    const double dy = apart.y;
    const double distance2 = static_cast<float>(dx * dx + dy * dy);
    const double sum2 = (radius1 + radius2) * (radius1 + radius2);
    const double difference2 = (radius1 - radius2) * (radius1 - radius2);
    if (distance2 == 0.0 && radius1 == radius2) {
        *count = -1;
        return true;
    }
    if (sum2 < distance2 || difference2 > distance2) {
        *count = 0;
        return false;
    }
    if (sum2 == distance2) {
        *count = 1;
        out[0] = PointAlong(centre1, apart, radius1 / (radius1 + radius2));
        return true;
    }
    if (distance2 == difference2) {
        *count = 1;
        out[0] = PointAlong(centre1, apart, radius1 / (radius1 - radius2));
        return true;
    }
    const double k = (1.0 + (radius1 * radius1 - radius2 * radius2) / distance2) / 2.0;
    const double mx = centre1.x + k * dx;
    const double my = centre1.y + k * dy;
    // Mathematically positive here; rounding near tangency must not give a NaN.
    const double h = std::sqrt(std::max(0.0, radius1 * radius1 / distance2 - k * k));
    *count = 2;
    out[0] = {static_cast<float>(mx - h * dy), static_cast<float>(my + h * dx)};
    out[1] = {static_cast<float>(mx + h * dy), static_cast<float>(my - h * dx)};
    return true;
}
