// Polynomial: our own stand-in for the maker's polynomial library, as the
// best-fit polynomial calls it: a polynomial with real coefficients
// (coefficient of x^0 first) is factorised over the rationals, each
// coefficient taken as the exact decimal its shortest round-trip text
// gives (the six-digit coefficients of a fit factorise as written). Built
// on GiNaC's factorisation, in the algebra module (mvalgebramodule.h) that
// is loaded with the first polynomial factorised; without the module no
// polynomial has a factorised form.
//
// A factorised form exists (is_valid) when the polynomial splits into at
// least two factors of degree one or more, counted with their powers, and
// is more than a power of x (with a constant); it is
// written as the constant factor (left out when 1, "-" for -1), then each
// factor in brackets with its power after "^", lower degrees first, then
// by text: "2x^2(x+3)(x-1)^2". Degree 0
// or 1, an irreducible polynomial, a non-finite coefficient or one beyond
// 10^±30 (whose exact integers would make factorising slow for nothing a
// reader could use) has none.
#pragma once

#include <string>

#include "platform/win/windef.h"

class Polynomial {
public:
    // The degree + 1 coefficients at coefficients, x^0 first.
    Polynomial(const double* coefficients, int degree);
    ~Polynomial();
    Polynomial(const Polynomial&) = delete;
    Polynomial& operator=(const Polynomial&) = delete;

    // Nonzero when a factorised form exists.
    int is_valid() const;
    // The length in characters of the factorised form written with the
    // letter (0 counts as x); with a buffer, also writes it there, ended
    // by a zero (the buffer holds length + 1 characters). 0 without a
    // factorised form.
    int get_factorised_string(WCHAR* buffer, WCHAR letter) const;

private:
    // The form with the letter "x"; empty when there is none.
    std::u16string factorised_;
};
