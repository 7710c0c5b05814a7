// The factorised form of a polynomial with decimal coefficients, over the
// rationals: the factors with their powers and the constant in front, the
// length asked for first and the letter written after, and the
// polynomials that have no factorised form.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/mvlib/Polynomial.h"

namespace {

// The form written with the letter x, or "none".
std::u16string Factorised(const std::vector<double>& coefficients) {
    const Polynomial polynomial(coefficients.data(), static_cast<int>(coefficients.size()) - 1);
    if (polynomial.is_valid() == 0) {
        EXPECT_EQ(polynomial.get_factorised_string(nullptr, 0), 0);
        return u"none";
    }
    const int length = polynomial.get_factorised_string(nullptr, 0);
    std::vector<WCHAR> buffer(static_cast<size_t>(length) + 1, u'?');
    EXPECT_EQ(polynomial.get_factorised_string(buffer.data(), u'x'), length);
    EXPECT_EQ(buffer[static_cast<size_t>(length)], 0);
    return std::u16string(buffer.data(), static_cast<size_t>(length));
}

TEST(Polynomial, FactorisesOverTheRationals) {
    struct {
        std::vector<double> coefficients; // x^0 first
        std::u16string form;
    } const cases[] = {
        {{2, -3, 1}, u"(x-1)(x-2)"},
        {{1, -1.5, 0.5}, u"0.5(x-1)(x-2)"},
        {{1, 2, 1}, u"(x+1)^2"},
        {{0, 0, -2, 2}, u"2x^2(x-1)"},
        {{-1, 0, 0, 1}, u"(x-1)(x^2+x+1)"},
        {{3, -7, 2}, u"(2x-1)(x-3)"},
        {{-0.2, 0.1, 0.3}, u"0.1(3x-2)(x+1)"},
        {{-2, 0, 1}, u"none"}, // irreducible over the rationals
        {{1, 0, 1}, u"none"},  // no real roots either
        {{-2, 1}, u"none"},    // one factor only
        {{5}, u"none"},
        {{1, 2, 0}, u"none"}, // the leading coefficient is 0
        {{NAN, 1, 1}, u"none"},
        {{1e40, 1, 1}, u"none"},
        {{1e-40, 1, 1}, u"none"},
    };
    for (const auto& c : cases) {
        const std::u16string form = Factorised(c.coefficients);
        EXPECT_EQ(form, c.form) << std::string(c.form.begin(), c.form.end()) << " got "
                                << std::string(form.begin(), form.end());
    }
}

// The product of the factors is the polynomial: both orderings of the
// factors name the same roots.
TEST(Polynomial, WritesTheLetterAsked) {
    const double coefficients[] = {-6, 1, 1};
    const Polynomial polynomial(coefficients, 2);
    ASSERT_NE(polynomial.is_valid(), 0);
    WCHAR buffer[32] = {};
    const int length = polynomial.get_factorised_string(buffer, u't');
    const std::u16string form(buffer, static_cast<size_t>(length));
    EXPECT_NE(form.find(u"(t+3)"), std::u16string::npos);
    EXPECT_NE(form.find(u"(t-2)"), std::u16string::npos);
    EXPECT_EQ(form.find(u'x'), std::u16string::npos);
    EXPECT_EQ(Polynomial(nullptr, 2).is_valid(), 0);
}

} // namespace
