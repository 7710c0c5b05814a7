// Isolating one variable of a 2D equation (the machinery is shared with
// the 3D equations: mvvariableisolation): the variable's unit (the variable itself, or the
// innermost bracket group that holds it) is replaced by a marker, the
// layers around the marker are undone one at a time (terms in front and
// behind, a factor, a divisor, a square root, a leading sign, a power), and
// a bracket group is then solved for the variable inside it on the next
// level. Texts are handled as text; nothing is evaluated.
//
// Inequalities are solved with the same steps, but a step is only taken
// when it keeps the set of solutions: exchanging the sides or multiplying
// by a negative number reverses the relation, and a step whose effect on
// the relation depends on a sign that is not a known number (a factor with
// a constant, a root, a square, a reciprocal) leaves the text unsolved.
#include <iterator>

#include "expressions/mvequation.h"
#include "expressions/mvequationtext.h"
#include "expressions/mvvariableisolation.h"

using namespace mvequationtext;

namespace {

// The variables tried, in order, when the text does not start with one.
constexpr const char16_t* variablesOccurringOnce[] = {u"y\"", u"y'", u"y", u"x", u"r"};
// Starts that choose the variable at once.
struct chosenstart {
    const char16_t* start;
    const char16_t* variable;
};
constexpr chosenstart chosenStarts[] = {
    {u"x^2=", u"x"}, {u"x=", u"x"}, {u"y^2=", u"y"}, {u"y=", u"y"}, {u"r=", u"r"}};

} // namespace

int mvequation::RearrangeForChosenVariable() {
    mvstring variable;
    for (const chosenstart& choice : chosenStarts) {
        if (StartsWith(GetInternalForm(), mvstring(choice.start))) {
            variable = mvstring(choice.variable);
            break;
        }
    }
    for (int i = 0; variable.IsEmpty() && i < int(std::size(variablesOccurringOnce)); ++i) {
        if (GetInternalForm().CountOccurrences(mvstring(variablesOccurringOnce[i])) == 1) {
            variable = mvstring(variablesOccurringOnce[i]);
        }
    }
    if (variable.IsEmpty()) {
        return 0;
    }
    int result = IsolateVariable(variable);
    if (result < 1 && variable == u"y" && GetInternalForm().CountOccurrences(mvstring(u"x")) == 1) {
        const WCHAR afterX = CharAt(GetInternalForm(), GetInternalForm().Find(mvstring(u"x"), 0) + 1);
        if (afterX != u'\'' && afterX != SecondDerivativeMark) {
            result = IsolateVariable(mvstring(u"x"));
        }
    }
    return result;
}

int mvequation::IsolateVariable(const mvstring& variable) {
    return mvequationtext::IsolateVariable(
        EditInternalForm(), variable,
        [this](const mvstring& marker, WCHAR sign) { return UnwrapPowerOfVariable(marker, sign); });
}

int mvequation::UnwrapPowerOfVariable(const mvstring& marker, WCHAR sign) {
    const int signIndex = GetInternalForm().Find(mvstring(sign), 0);
    if (signIndex < 0) {
        return 0;
    }
    const mvstring left = TextBefore(GetInternalForm(), signIndex);
    const mvstring right = TextFrom(GetInternalForm(), signIndex + 1);
    const mvstring relation(sign);
    // Only the cube root and nothing at all keep an inequality's solutions;
    // roots, reciprocals and divisions depend on signs.
    const bool inequality = IsInequalitySign(sign);
    if (left == marker) {
        return 1;
    }
    if (left == u"YY^3" || left == u"XX^3") {
        SetInternalForm(left.Mid(0, 1) + relation + mvstring(u"(") + right + mvstring(u")^(1/3)"));
        return 1;
    }
    if (inequality) {
        return 0;
    }
    if (left == marker + mvstring(u"^2")) {
        SetInternalForm(marker + relation + mvstring(PlusMinus) + mvstring(u"SQR(") + right + mvstring(u")"));
        return 1;
    }
    if (left == u"1/RR") {
        SetInternalForm(mvstring(u"RR") + relation + mvstring(u"1/(") + right + mvstring(u")"));
        return 1;
    }
    const mvstring divided = mvstring(u"/") + marker;
    if (left.View().ends_with(divided.View())) {
        const mvstring numerator = left.Mid(0, left.GetLength() - divided.GetLength() - 1);
        SetInternalForm(marker + relation + mvstring(u"(") + numerator + mvstring(u")/(") + right +
                        mvstring(u")"));
        return 1;
    }
    return 0;
}
