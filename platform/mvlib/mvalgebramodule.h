// The entry of the algebra module (libmvalgebra.so beside the platform
// library), which Polynomial loads when it first factorises: the factorised
// form of the degree + 1 coefficients (x^0 first, already checked as
// factorisable), empty when there are fewer than two factors.
#pragma once

#include <string>

constexpr const char* AlgebraModuleFileName = "libmvalgebra.so";
using mvalgebrafactorise = void (*)(const double* coefficients, int degree, std::u16string* form);

extern "C" void mvAlgebraFactorise(const double* coefficients, int degree, std::u16string* form);
