// libmvalgebra.so: the polynomial factorisation behind Polynomial, on
// GiNaC. A module of its own, loaded when a polynomial is first factorised:
// GiNaC, CLN and GMP cost every program start their loading although few
// pages ever factorise.
#include "platform/mvlib/mvalgebramodule.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>
#include <vector>

#include <ginac/ginac.h>

namespace {

// The exact rational of the decimal text that round-trips the value: the
// digits as an integer times a power of ten.
GiNaC::numeric ExactDecimal(double value) {
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    std::string digits;
    long exponent = 0;
    bool negative = false;
    bool afterPoint = false;
    for (const char* p = text; p < written.ptr; ++p) {
        if (*p == '-') {
            negative = true;
        } else if (*p == '.') {
            afterPoint = true;
        } else if (*p == 'e') {
            long power = 0;
            std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), written.ptr, power);
            exponent += power;
            break;
        } else {
            digits += *p;
            if (afterPoint) {
                --exponent;
            }
        }
    }
    // At most 17 digits: they fit a long long.
    GiNaC::numeric result(static_cast<long long>(std::stoll(digits)));
    result *= GiNaC::numeric(10).power(GiNaC::numeric(exponent));
    return negative ? -result : result;
}

std::u16string Ascii(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}

// A rational constant at six significant digits, "%G" style.
std::u16string ConstantText(const GiNaC::numeric& value) {
    if (value.is_integer()) {
        std::ostringstream digits;
        digits << value;
        return Ascii(digits.str());
    }
    char text[32];
    const auto written =
        std::to_chars(text, text + sizeof text, value.to_double(), std::chars_format::general, 6);
    std::string shown(text, written.ptr);
    for (char& c : shown) {
        c = c == 'e' ? 'E' : c;
    }
    return Ascii(shown);
}

// One factor with integer coefficients, highest power first: "2x^2-x+3".
std::u16string FactorText(const GiNaC::ex& factor, const GiNaC::symbol& x) {
    std::u16string text;
    for (int k = factor.degree(x); k >= 0; --k) {
        const GiNaC::numeric c = GiNaC::ex_to<GiNaC::numeric>(factor.coeff(x, k));
        if (c.is_zero()) {
            continue;
        }
        if (!text.empty() && c.is_positive()) {
            text += u'+';
        }
        if (k > 0 && c == -1) {
            text += u'-';
        } else if (k == 0 || c != 1) {
            text += ConstantText(c);
        }
        if (k > 0) {
            text += u'x';
        }
        if (k > 1) {
            text += u'^' + Ascii(std::to_string(k));
        }
    }
    return text;
}

// The factorised form, empty unless there are two factors or more.
std::u16string Factorise(const double* coefficients, int degree) {
    const GiNaC::symbol x("x");
    // Integer coefficients: the rationals times the least common multiple
    // of their denominators, which the constant factor takes back.
    std::vector<GiNaC::numeric> exact;
    GiNaC::numeric denominators(1);
    for (int k = 0; k <= degree; ++k) {
        exact.push_back(ExactDecimal(coefficients[k]));
        denominators = GiNaC::lcm(denominators, exact.back().denom());
    }
    GiNaC::ex polynomial = 0;
    for (int k = 0; k <= degree; ++k) {
        polynomial += (exact[static_cast<size_t>(k)] * denominators) * GiNaC::pow(x, k);
    }
    const GiNaC::ex factored = GiNaC::factor(polynomial.expand());
    GiNaC::numeric constant = GiNaC::numeric(1) / denominators;
    struct mvfactor {
        int degree;
        std::u16string text;
        int power;
    };
    std::vector<mvfactor> factors;
    int count = 0;
    const auto take = [&](const GiNaC::ex& term) {
        if (GiNaC::is_a<GiNaC::numeric>(term)) {
            constant *= GiNaC::ex_to<GiNaC::numeric>(term);
            return;
        }
        GiNaC::ex base = term;
        int power = 1;
        if (GiNaC::is_a<GiNaC::power>(term) && GiNaC::is_a<GiNaC::numeric>(term.op(1))) {
            base = term.op(0);
            power = static_cast<int>(GiNaC::ex_to<GiNaC::numeric>(term.op(1)).to_long());
        }
        // Each factor leads with a positive coefficient; the sign goes to
        // the constant.
        const int degree = base.degree(x);
        if (GiNaC::ex_to<GiNaC::numeric>(base.coeff(x, degree)).is_negative()) {
            base = (-base).expand();
            constant *= power % 2 == 0 ? 1 : -1;
        }
        factors.push_back({degree, FactorText(base, x), power});
        count += power;
    };
    if (GiNaC::is_a<GiNaC::mul>(factored)) {
        for (size_t i = 0; i < factored.nops(); ++i) {
            take(factored.op(i));
        }
    } else {
        take(factored);
    }
    // A power of x alone is no factorisation worth showing.
    if (count < 2 || (factors.size() == 1 && factors.front().text == u"x")) {
        return std::u16string();
    }
    // Lower degrees first, then by text, so the form does not depend on
    // the order the factorisation gives.
    std::sort(factors.begin(), factors.end(), [](const mvfactor& a, const mvfactor& b) {
        return a.degree != b.degree ? a.degree < b.degree : a.text < b.text;
    });
    std::u16string form;
    for (const mvfactor& factor : factors) {
        form += factor.text == u"x" ? factor.text : u'(' + factor.text + u')';
        if (factor.power > 1) {
            form += u'^' + Ascii(std::to_string(factor.power));
        }
    }
    if (constant == -1) {
        return u'-' + form;
    }
    return constant == 1 ? form : ConstantText(constant) + form;
}

} // namespace

extern "C" __attribute__((visibility("default"))) void mvAlgebraFactorise(const double* coefficients,
                                                                          int degree, std::u16string* form) {
    *form = Factorise(coefficients, degree);
}
