/*
 * Builds the text of polynomial curves in two stages, a formula with explicit products and powers
 * and then an equation from which the products are removed before tidying.
 */
#include "objects2d/calculus/mvpolynomialtext.h"

#include "core/mvequationstring.h"

namespace {

constexpr int DetailsRightToLeft = 0x8;

// The right-to-left labels' letters and raised powers, each power followed
// by the right-to-left mark.
constexpr std::u16string_view RightToLeftForms[][2] = {
    {u"x", u"\u0633"},
    {u"y", u"\u0635"},
    {u"\u00B2", u"\uFC22\u200F"},
    {u"\u00B3", u"\uFC23\u200F"},
    {u"\u2074", u"\uFC24\u200F"},
    {u"\u2075", u"\uFC25\u200F"},
    {u"\u2076", u"\uFC26\u200F"},
};

} // namespace

mvstring PolynomialFormula(const std::vector<double>& coefficients,
                           const std::function<mvstring(double)>& format) {
    mvstring formula;
    // Testing before the decrement lets the unsigned index stop at 1 and skips an empty list; the
    // coefficients 3, 0, 2 give 2*x^2+0*x^1+3 when format writes plain numbers.
    for (size_t i = coefficients.size(); i-- > 1;) {
        formula +=
            format(coefficients[i]) + mvstring(u"*x^") + mvstring(static_cast<int>(i)) + mvstring(u"+");
    }
    if (!coefficients.empty()) {
        formula += format(coefficients[0]);
    }
    return formula;
}

mvstring TidyPolynomialText(const mvstring& text) {
    mvstring plain(text);
    plain.Replace(mvstring(u"*"), mvstring());
    mvequationstring tidied(plain);
    tidied.TidyMathText(mvequationstring::TidyAll);
    return tidied;
}

mvstring PolynomialEquation(const mvstring& formula, int flags) {
    mvstring equation = TidyPolynomialText(mvstring(u"y=") + formula);
    if ((flags & DetailsRightToLeft) != 0) {
        // Runs after the tidying, because the table looks for raised powers and the formula still
        // has them as ^2 to ^6.
        for (const auto& [from, to] : RightToLeftForms) {
            equation.Replace(mvstring(from), mvstring(to));
        }
    }
    return equation;
}
