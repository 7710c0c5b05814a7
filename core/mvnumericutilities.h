// mvnumericutilities: the small numeric operations shared by axes, grids,
// labels, measurements, transformations, distributions and intersection
// objects: rounding rules, nice axis bounds, number texts and multiples of pi,
// whole-number arithmetic with an overflow limit, and line and circle
// intersections. The class has no state; callers make a temporary instance.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/mvangles.h"
#include "core/mvstring.h"

// A point as the intersection operations take and give it: single precision.
struct mvfloatpoint {
    float x = 0.0f;
    float y = 0.0f;
};

class mvnumericutilities {
public:
    // String of the language module holding its pi sign (right-to-left interfaces).
    static constexpr int PiSignStringId = 19058;
    // Status of the whole-number operations.
    static constexpr int StatusOk = 0;
    static constexpr int StatusOverflow = -3; // the product reached the limit below
    static constexpr double OverflowLimit = 1.7e308;
    // The pi of these operations (not the full double value).
    static constexpr double Pi = mvangles::Pi;

    mvnumericutilities() = default;

    int Sign(double x) const;
    // Halves go away from zero.
    int Round(double x) const;
    double RoundToDecimalPlaces(double x, int decimals) const;
    double RoundToSignificantFigures(double x, int figures) const;
    double SnapToInteger(double x, double tolerance) const;
    double PercentOf(double percent, double value) const { return percent / 100.0 * value; }

    // sign × the first value of the ladder 0.02, 0.03, 0.04, 0.05, 0.1, 0.2 ...
    // that is at least x (x >= 0).
    // decimals below 0: the "%-g" text; else x rounded to that many decimals
    // with trailing zeros (and a trailing separator) dropped.
    mvstring FormatFixed(double x, int decimals) const;
    // x as a multiple or fraction of pi ("3π/4", "-π/2", "2π"), within
    // 10^-decimals; the letter "p" in place of the pi sign when piLetter is set.
    mvstring FormatPiMultiple(double x, int decimals, int piLetter) const;
    // The most characters of those texts besides their pi sign, which
    // each holds at most once.
    static size_t PiMultipleLengthLimit(int decimals);
    // The sign those texts use: the letter "p", or the interface language's pi.
    static mvstring PiSign(int piLetter);
    // The fraction n/d (n up to 100, d up to 50) within the tolerance of the
    // magnitude with the smallest numerator, then the smallest denominator;
    // false when there is none.
    static bool NearestFraction(double magnitude, double tolerance, int& numerator, int& denominator);

    double NiceStepAbove(double x, int sign) const;
    // The value to which an axis bound is widened; kind 1 a lower bound, 0 an upper one.
    double NiceAxisBound(double x, int kind) const;

    double GreatestCommonDivisor(double a, double b) const;
    int Factorial(double* out, int n) const;
    int BinomialCoefficient(double* out, int n, int r) const;

    // The lines p + t·d and q + s·e; false (out untouched) when they are parallel.
    bool IntersectLines(const mvfloatpoint& p, const mvfloatpoint& d, const mvfloatpoint& q,
                        const mvfloatpoint& e, mvfloatpoint* out) const;
    // The line p + t·d and the circle; the point of smaller t first.
    bool IntersectLineCircle(const mvfloatpoint& p, const mvfloatpoint& d, const mvfloatpoint& centre,
                             double radius, mvfloatpoint out[2], int* count) const;
    // count -1 when the circles coincide (found), else 0, 1 or 2.
    bool IntersectCircles(const mvfloatpoint& centre1, double radius1, const mvfloatpoint& centre2,
                          double radius2, mvfloatpoint out[2], int* count) const;
};
