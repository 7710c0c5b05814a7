// The value and failure rule of every operation a formula can hold. The node
// tree and the compiled program of mvevaluator both compute through Apply,
// so that they give the same value and the same code for every input.
//
// A rule returns an evaluation code (mvexpressionresults). On success it
// writes the value; a failing rule writes only where its rule says so (the
// largest double with EvaluateInfinite, 0 for some others).
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "core/mvangles.h"
#include "expressions/mvexpressionresults.h"

// X(name) for every operation, in the order of their kinds: infix operators,
// signs, the 24 circular and hyperbolic functions (which take the angle
// mode), the other functions. Then the rules of leaves and missing operands,
// which always fail: the infinity sign (also a number beyond the double
// range), an operand holder without its subtree, and a constant or secondary
// term without its object. Last the whole powers 2 to 4, which the parser
// never makes: the compiled program uses them for constant exponents, with
// the power rule's values.
#define MV_EVALUATOR_OPERATIONS(X)                                                                           \
    X(Add)                                                                                                   \
    X(Subtract)                                                                                              \
    X(Multiply)                                                                                              \
    X(Divide)                                                                                                \
    X(Power)                                                                                                 \
    X(Mod)                                                                                                   \
    X(Div)                                                                                                   \
    X(UnaryPlus)                                                                                             \
    X(UnaryMinus)                                                                                            \
    X(Sin)                                                                                                   \
    X(Cos)                                                                                                   \
    X(Tan)                                                                                                   \
    X(Sec)                                                                                                   \
    X(Cosec)                                                                                                 \
    X(Cot)                                                                                                   \
    X(ArcSin)                                                                                                \
    X(ArcCos)                                                                                                \
    X(ArcTan)                                                                                                \
    X(ArcSec)                                                                                                \
    X(ArcCosec)                                                                                              \
    X(ArcCot)                                                                                                \
    X(Sinh)                                                                                                  \
    X(Cosh)                                                                                                  \
    X(Tanh)                                                                                                  \
    X(Sech)                                                                                                  \
    X(Cosech)                                                                                                \
    X(Coth)                                                                                                  \
    X(ArcSinh)                                                                                               \
    X(ArcCosh)                                                                                               \
    X(ArcTanh)                                                                                               \
    X(ArcSech)                                                                                               \
    X(ArcCosech)                                                                                             \
    X(ArcCoth)                                                                                               \
    X(NaturalLog)                                                                                            \
    X(Log10)                                                                                                 \
    X(Int)                                                                                                   \
    X(Abs)                                                                                                   \
    X(Exponent)                                                                                              \
    X(SquareRoot)                                                                                            \
    X(Factorial)                                                                                             \
    X(Infinity)                                                                                              \
    X(MissingOperand)                                                                                        \
    X(Unbound)                                                                                               \
    X(Square)                                                                                                \
    X(Cube)                                                                                                  \
    X(FourthPower)

#define MV_EVALUATOR_ENUMERATOR(name) name,
enum class mvevaluatoroperation : uint8_t { MV_EVALUATOR_OPERATIONS(MV_EVALUATOR_ENUMERATOR) };
#undef MV_EVALUATOR_ENUMERATOR

#define MV_EVALUATOR_COUNT(name) +1
inline constexpr int mvevaluatoroperationcount = 0 MV_EVALUATOR_OPERATIONS(MV_EVALUATOR_COUNT);
#undef MV_EVALUATOR_COUNT

namespace mvevaluatormath {

using namespace mvexpressionresults;
using op = mvevaluatoroperation;

// The evaluator's π and the angle conversions made from it.
inline constexpr double Pi = mvangles::Pi;
inline constexpr double HalfPi = 1.570796327;
inline constexpr double DegreesToRadians = mvangles::DegreesToRadians;
inline constexpr double RadiansToDegrees = mvangles::RadiansToDegrees;

inline constexpr bool IsBinary(op operation) {
    return operation <= op::Div;
}
inline constexpr bool TakesAngleMode(op operation) {
    return operation >= op::Sin && operation <= op::ArcCoth;
}
// The operations that the parser makes nodes for: Add .. Factorial.
inline constexpr int NodeOperationCount = static_cast<int>(op::Factorial) + 1;

// n! for n = 0 .. 170, each formed as n·(n−1)·…·1 in double.
inline constexpr int LargestFactorialArgument = 170;
inline constexpr std::array<double, LargestFactorialArgument + 1> Factorials = [] {
    std::array<double, LargestFactorialArgument + 1> table{};
    for (int n = 0; n <= LargestFactorialArgument; ++n) {
        double product = n == 0 ? 1.0 : n;
        for (int k = n - 1; k >= 1; --k) {
            product *= k;
        }
        table[n] = product;
    }
    return table;
}();

inline int Infinite(double* out) {
    *out = LargestValue;
    return EvaluateInfinite;
}

inline int Written(double value, double* out) {
    *out = value;
    return EvaluateOk;
}

inline int Undefined(double* out) {
    *out = 0.0;
    return EvaluateUndefined;
}

// The reciprocal of a denominator, infinite when it is exactly zero.
inline int Reciprocal(double denominator, double* out) {
    return denominator == 0.0 ? Infinite(out) : Written(1.0 / denominator, out);
}

inline double ToRadians(double v, int mode) {
    return mode == 0 ? v * DegreesToRadians : v;
}
inline double FromRadians(double a, int mode) {
    return mode == 0 ? a * RadiansToDegrees : a;
}

// An angle at which the tangent has its pole: a + π/2 an exact multiple of π.
// The quotient test skips the costly remainder for every other angle; an
// exact multiple k·π always divides back to exactly k. Before it, a product
// with 1/π that lies clear of every whole number (by far more than its
// roundings) rules the multiple out without a division.
inline bool IsTangentPole(double a) {
    const double shifted = a + HalfPi;
    const double estimate = std::fabs(shifted * (1 / Pi));
    constexpr double RoundingShift = 0x1.8p52; // adding it rounds to a whole number
    if (estimate < 0x1p51) {
        const double whole = (estimate + RoundingShift) - RoundingShift;
        if (std::fabs(estimate - whole) > 0x1p-30 * estimate) {
            return false;
        }
    }
    const double quotient = shifted / Pi;
    return quotient == std::trunc(quotient) && std::fmod(shifted, Pi) == 0.0;
}

// Overflow of pow or exp: an infinite result from finite arguments. Underflow
// is no failure.
inline int OverflowChecked(double result, bool argumentsFinite, double* out) {
    *out = result;
    return std::isinf(result) && argumentsFinite ? EvaluateUndefined : EvaluateOk;
}

// Whole exponents 2 to 4 multiply out: the square is correctly rounded, the
// others within about an ulp of pow, at a fraction of its cost.
inline int WholePower(double b, int n, double* out) {
    const double square = b * b;
    const double result = n == 2 ? square : n == 3 ? square * b : square * square;
    return OverflowChecked(result, std::isfinite(b), out);
}

// Exponents for which a negative base has a real odd root (the result keeps
// the base's sign) or an even root of a square (the result is positive).
inline constexpr double OddRootExponents[] = {1.0 / 3,  5.0 / 3,  1.0 / 5,  3.0 / 5,  1.0 / 7,  1.0 / 9,
                                              -1.0 / 3, -5.0 / 3, -1.0 / 5, -3.0 / 5, -1.0 / 7, -1.0 / 9};
inline constexpr double EvenRootExponents[] = {2.0 / 3,  4.0 / 3,  2.0 / 5,  4.0 / 5,
                                               -2.0 / 3, -4.0 / 3, -2.0 / 5, -4.0 / 5};

template <size_t N> bool IsOneOf(double e, const double (&exponents)[N]) {
    return std::find(exponents, exponents + N, e) != exponents + N;
}
inline bool IsInt32(double e) {
    return e >= -2147483648.0 && e <= 2147483647.0 && e == std::trunc(e);
}

inline int Power(double b, double e, double* out) {
    if (b < 0.0) {
        if (IsOneOf(e, OddRootExponents)) {
            return Written(-std::pow(-b, e), out);
        }
        if (IsOneOf(e, EvenRootExponents)) {
            return Written(std::pow(-b, e), out);
        }
        if (!IsInt32(e)) {
            return Undefined(out);
        }
    } else if (b == 0.0 && e < 0.0) {
        return Undefined(out);
    }
    if (e == 2.0 || e == 3.0 || e == 4.0) {
        return WholePower(b, static_cast<int>(e), out);
    }
    return OverflowChecked(std::pow(b, e), std::isfinite(b) && std::isfinite(e), out);
}

inline int Divide(double l, double r, double* out) {
    return r == 0.0 ? Infinite(out) : Written(l / r, out);
}

// A zero divisor has no remainder.
inline int Mod(double l, double r, double* out) {
    return r == 0.0 ? EvaluateUndefined : Written(std::fmod(l, r), out);
}

// Truncation toward zero in double, so quotients of any size stay exact.
inline int IntegerDivide(double l, double r, double* out) {
    return r == 0.0 ? Infinite(out) : Written(std::trunc(l / r), out);
}

inline int Tangent(double a, double* out) {
    return IsTangentPole(a) ? Infinite(out) : Written(std::tan(a), out);
}

// asin and acos of arguments inside [-1, 1]; NaN is outside.
inline int InverseSine(double v, int mode, bool cosine, double* out) {
    if (!(v >= -1.0 && v <= 1.0)) {
        return Infinite(out);
    }
    return Written(FromRadians(cosine ? std::acos(v) : std::asin(v), mode), out);
}

// acos(1/v) and asin(1/v).
inline int InverseSecant(double v, int mode, bool cosecant, double* out) {
    if (v == 0.0) {
        return Infinite(out);
    }
    const double w = 1.0 / v;
    if (w < -1.0 || w > 1.0) {
        return Infinite(out);
    }
    return Written(FromRadians(cosecant ? std::asin(w) : std::acos(w), mode), out);
}

inline int InverseCotangent(double v, int mode, double* out) {
    return v == 0.0 ? Infinite(out) : Written(FromRadians(std::atan(1.0 / v), mode), out);
}

// ln(v + √(v²−1)) is defined from 1 on; acosh keeps every digit and does not
// overflow for large v.
inline int InverseHyperbolicCosine(double v, double* out) {
    return v < 1.0 ? EvaluateOutOfDomain : Written(std::acosh(v), out);
}

// ½·ln((1+v)/(1−v)): infinite at 1, outside the domain from -1 down and above 1.
inline int InverseHyperbolicTangent(double v, double* out) {
    if (v == 1.0) {
        return Infinite(out);
    }
    if (v <= -1.0 || v > 1.0) {
        return EvaluateOutOfDomain;
    }
    return Written(std::atanh(v), out);
}

// The inverse hyperbolic functions of 1/v.
inline int InverseOfReciprocal(double v, int (*inverse)(double, double*), double* out) {
    return v == 0.0 ? Infinite(out) : inverse(1.0 / v, out);
}

inline int InverseHyperbolicSine(double v, double* out) {
    return Written(std::asinh(v), out);
}

inline int Logarithm(double v, bool base10, double* out) {
    if (!(v > 0.0)) {
        return EvaluateOutOfDomain;
    }
    return Written(base10 ? std::log10(v) : std::log(v), out);
}

inline int SquareRoot(double v, double* out) {
    if (!(v >= 0.0)) {
        *out = 0.0;
        return EvaluateOutOfDomain;
    }
    return Written(std::sqrt(v), out);
}

// Whole numbers 0 to 170; a larger whole number overflows the double range.
inline int Factorial(double v, double* out) {
    if (v >= 0.0 && v == std::trunc(v)) {
        if (v > LargestFactorialArgument) {
            return Infinite(out);
        }
        return Written(Factorials[static_cast<int>(v)], out);
    }
    return Undefined(out);
}

// The operation applied to its operand values (r is unused by one-operand
// operations, mode by all but the circular functions).
[[gnu::always_inline]] inline int Apply(op operation, double l, double r, int mode, double* out) {
    const double v = l;
    switch (operation) {
    case op::Add:
        return Written(l + r, out);
    case op::Subtract:
        return Written(l - r, out);
    case op::Multiply:
        return Written(l * r, out);
    case op::Divide:
        return Divide(l, r, out);
    case op::Power:
        return Power(l, r, out);
    case op::Mod:
        return Mod(l, r, out);
    case op::Div:
        return IntegerDivide(l, r, out);
    case op::UnaryPlus:
        return Written(v, out);
    case op::UnaryMinus:
        return Written(-v, out);
    case op::Sin:
        return Written(std::sin(ToRadians(v, mode)), out);
    case op::Cos:
        return Written(std::cos(ToRadians(v, mode)), out);
    case op::Tan:
        return Tangent(ToRadians(v, mode), out);
    case op::Sec:
        return Reciprocal(std::cos(ToRadians(v, mode)), out);
    case op::Cosec:
        return Reciprocal(std::sin(ToRadians(v, mode)), out);
    case op::Cot:
        return Reciprocal(std::tan(ToRadians(v, mode)), out);
    case op::ArcSin:
        return InverseSine(v, mode, false, out);
    case op::ArcCos:
        return InverseSine(v, mode, true, out);
    case op::ArcTan:
        return Written(FromRadians(std::atan(v), mode), out);
    case op::ArcSec:
        return InverseSecant(v, mode, false, out);
    case op::ArcCosec:
        return InverseSecant(v, mode, true, out);
    case op::ArcCot:
        return InverseCotangent(v, mode, out);
    case op::Sinh:
        return Written(std::sinh(v), out);
    case op::Cosh:
        return Written(std::cosh(v), out);
    case op::Tanh:
        return Written(std::tanh(v), out);
    case op::Sech:
        return Reciprocal(std::cosh(v), out);
    case op::Cosech:
        return Reciprocal(std::sinh(v), out);
    case op::Coth:
        return Reciprocal(std::tanh(v), out);
    case op::ArcSinh:
        return InverseHyperbolicSine(v, out);
    case op::ArcCosh:
        return InverseHyperbolicCosine(v, out);
    case op::ArcTanh:
        return InverseHyperbolicTangent(v, out);
    case op::ArcSech:
        return InverseOfReciprocal(v, &InverseHyperbolicCosine, out);
    case op::ArcCosech:
        return InverseOfReciprocal(v, &InverseHyperbolicSine, out);
    case op::ArcCoth:
        return InverseOfReciprocal(v, &InverseHyperbolicTangent, out);
    case op::NaturalLog:
        return Logarithm(v, false, out);
    case op::Log10:
        return Logarithm(v, true, out);
    case op::Int:
        return Written(std::trunc(v), out);
    case op::Abs:
        return Written(std::fabs(v), out);
    case op::Exponent:
        return OverflowChecked(std::exp(v), std::isfinite(v), out);
    case op::SquareRoot:
        return SquareRoot(v, out);
    case op::Factorial:
        return Factorial(v, out);
    case op::Infinity:
        return Infinite(out);
    case op::MissingOperand:
        *out = 0.0;
        return EvaluateMissingOperand;
    case op::Unbound:
        return EvaluateUndefined;
    case op::Square:
        return WholePower(v, 2, out);
    case op::Cube:
        return WholePower(v, 3, out);
    case op::FourthPower:
        return WholePower(v, 4, out);
    }
    return EvaluateUndefined;
}

} // namespace mvevaluatormath
