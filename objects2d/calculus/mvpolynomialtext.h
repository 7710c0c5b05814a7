// Texts of the polynomial curves that objects lay through points (the
// quadratic, the cubic, the best-fit polynomial): the formula
// "c_n*x^n+...+c_1*x^1+c_0" that an evaluator parses, and the equation
// "y=..." of the details text, tidied, with the letters and powers of
// right-to-left labels when asked.
#pragma once

#include <functional>
#include <vector>

#include "core/mvstring.h"

// The formula of the coefficients (coefficient i of x^i), highest power
// first, each written by format.
mvstring PolynomialFormula(const std::vector<double>& coefficients,
                           const std::function<mvstring(double)>& format);

// "y=" and the formula without its "*", tidied (signs folded, powers 2 to
// 6 raised, zero terms and unit coefficients gone); with flag bit 8 x, y
// and the raised powers in the letters of right-to-left labels. No tab.
mvstring PolynomialEquation(const mvstring& formula, int flags);

// The same tidying for any text in the formula's notation (a factorised form).
mvstring TidyPolynomialText(const mvstring& text);
