// The second-degree rearrangement: an equation that is a polynomial of
// degree at most two in x and y is collected into the coefficient texts of
// x², xy, y², x, y and 1 and written as an explicit solution for y (or for x
// when it has no x² term). Coefficients stay texts. Only a divisor made of
// numbers is evaluated: a solution that would divide by the number 0 is not
// written, an inequality divided by a negative number is reversed, and an
// inequality whose divisor has a sign that is not a known number (a
// constant, the other variable) or that needs two roots is left unsolved.
#include <string_view>

#include "core/mvparsingstring.h"
#include "expressions/mvequation.h"
#include "expressions/mvequationtext.h"

using namespace mvequationtext;

namespace {

// The six coefficients, named by their monomials.
enum coefficientindex { XSquared, XY, YSquared, XLinear, YLinear, Constant, CoefficientCount };

struct collectedterms {
    mvstring raw[CoefficientCount];  // as collected; empty when no such term occurred
    mvstring tidy[CoefficientCount]; // bracketed and with folded signs
    bool IsZero(coefficientindex i) const { return raw[i].IsEmpty(); }
};

// How a term in x or in y is recognised and where its coefficient goes.
struct variableterm {
    const char16_t* withProduct;  // "*x": the variable after a coefficient
    const char16_t* alone;        // "x"
    const char16_t* otherProduct; // "*y": makes it the xy term
    coefficientindex squared;
    coefficientindex linear;
};
constexpr variableterm variableTerms[] = {{u"*x", u"x", u"*y", XSquared, XLinear},
                                          {u"*y", u"y", u"*x", YSquared, YLinear}};

// Products of degree three, which the collection cannot take.
constexpr const char16_t* cubicTerms[] = {u"x^2*y", u"x*y^2", u"y*x^2", u"y^2*x"};
// Greek letters that name constants.
constexpr char16_t constantGreekLetters[] = u"\u03B1\u03B2\u03B5\u03C6\u03BB\u03BC\u03C3\u03C0";

bool IsCoefficientCharacter(WCHAR c) {
    if (c >= u'a' && c <= u'z') {
        return c != u'x' && c != u'y';
    }
    if (c == u'+' || c == u'-' || c == u'*') {
        return true;
    }
    for (const char16_t* greek = constantGreekLetters; *greek != 0; ++greek) {
        if (*greek == c) {
            return true;
        }
    }
    return false;
}

// Step 1: no function names, brackets or divisions, and powers of 2 only.
bool PassesSuitabilityScan(const mvstring& text) {
    mvparsingstring cursor(text);
    WCHAR c = 0;
    while (cursor.GetPosition() < cursor.GetLength()) {
        if (cursor.IsCharClass(mvparsingstring::UpperCaseLetter) != 0) {
            return false;
        }
        cursor.ReadChar(&c);
        if (c == u'(' || c == u')' || c == u'/') {
            return false;
        }
        double exponent = 0.0;
        if (c == u'^' && (cursor.ReadNumber(&exponent) == 0 || exponent != 2.0)) {
            return false;
        }
    }
    return true;
}

// Step 3: a lone y (or, failing that, a lone x) squared on the left side is
// left to the isolation of one variable.
bool SquaresLoneVariableOnLeft(const mvstring& left) {
    for (const char16_t* variable : {u"y", u"x"}) {
        const mvstring name(variable);
        if (left.CountOccurrences(name) == 1) {
            const int at = left.Find(name, 0);
            return left.Mid(at + 1, at + 2) == u"^2";
        }
    }
    return false;
}

// Step 4: derivatives, no variable at all, a "±" or a cubic product.
bool HasUnsuitableContent(const mvstring& text) {
    if (Contains(text, mvstring(u"'")) || Contains(text, mvstring(SecondDerivativeMark)) ||
        Contains(text, mvstring(PlusMinus))) {
        return true;
    }
    if (!Contains(text, mvstring(u"x")) && !Contains(text, mvstring(u"y"))) {
        return true;
    }
    for (const char16_t* term : cubicTerms) {
        if (Contains(text, mvstring(term))) {
            return true;
        }
    }
    return false;
}

bool AtConstantTermEnd(const mvparsingstring& cursor, WCHAR sign) {
    return cursor.GetPosition() >= cursor.GetLength() || cursor.IsCharClass(u'+') != 0 ||
           cursor.IsCharClass(u'-') != 0 || cursor.IsCharClass(u'^') != 0 || cursor.IsCharClass(sign) != 0;
}

mvstring SideSign(bool rightSide) {
    return mvstring(rightSide ? u"-" : u"+");
}

void Tidy(collectedterms& terms) {
    for (int i = 0; i < CoefficientCount; ++i) {
        mvstring text = mvstring(u"(") + terms.raw[i] + mvstring(u")");
        text.Replace(mvstring(u"+-"), mvstring(u"-"));
        text.Replace(mvstring(u"-+"), mvstring(u"-"));
        text.Replace(mvstring(u"--"), mvstring(u"+"));
        text.Replace(mvstring(u"(+"), mvstring(u"("));
        terms.tidy[i] = text == u"()" ? mvstring(u"(0)") : text;
    }
}

// How a case's solution divides: by the root's leading coefficient, by a
// constant coefficient, or by B*x+E (B*y+D), which depends on the other
// variable when there is an xy term.
enum class divisorkind { Root, Constant, Linear };

// The cases of the solution, in the order tried: the coefficients that must
// be absent, the divisor, and the text written, in which {s} stands for the
// relation sign, {pm} for "±" and {A} to {F} for the coefficients.
constexpr unsigned Bit(coefficientindex i) {
    return 1U << i;
}
struct solutioncase {
    unsigned absent; // bits of the coefficient indexes
    divisorkind kind;
    coefficientindex divisor;
    const char16_t* pattern;
};
const solutioncase solutionCases[] = {
    {Bit(XSquared) | Bit(XY) | Bit(XLinear) | Bit(YLinear), divisorkind::Root, YSquared,
     u"y{s}({pm}SQR(-4*{C}*{F}))/(2*{C})"},
    {Bit(YSquared) | Bit(XY) | Bit(XLinear) | Bit(YLinear), divisorkind::Root, XSquared,
     u"x{s}({pm}SQR(-4*{A}*{F}))/(2*{A})"},
    {Bit(XSquared) | Bit(YSquared) | Bit(XY) | Bit(XLinear), divisorkind::Constant, YLinear, u"y{s}-{F}/{E}"},
    {Bit(XSquared) | Bit(YSquared) | Bit(XY) | Bit(YLinear), divisorkind::Constant, XLinear, u"x{s}-{F}/{D}"},
    {Bit(YSquared), divisorkind::Linear, YLinear, u"y{s}-({A}*x^2+{D}*x+{F})/({B}*x+{E})"},
    {Bit(XSquared), divisorkind::Linear, XLinear, u"x{s}-({C}*y^2+{E}*y+{F})/({B}*y+{D})"},
    {0, divisorkind::Root, YSquared,
     u"y{s}(-{B}*x-{E}{pm}SQR(({B}^2-4*{A}*{C})*x^2+(2*{B}*{E}-4*{C}*{D})*x+({E}^2-4*{C}*{F})))/(2*{C})"},
};

// The pattern with its placeholders filled in, in one pass.
mvstring Fill(const char16_t* pattern, const collectedterms& terms, WCHAR sign) {
    mvstring filled;
    for (const char16_t* at = pattern; *at != 0; ++at) {
        if (*at != u'{') {
            filled += *at;
            continue;
        }
        const char16_t* close = at;
        while (*close != u'}') {
            ++close;
        }
        const std::u16string_view name(at + 1, static_cast<size_t>(close - at - 1));
        if (name == u"s") {
            filled += sign;
        } else if (name == u"pm") {
            filled += PlusMinus;
        } else {
            filled += terms.tidy[name[0] - u'A'];
        }
        at = close;
    }
    return filled;
}

// The relation to write when solving by dividing by divisor, or nothing
// (found false) when the division cannot be written: a divisor that is the
// number 0 (y=x+y collects 1-1 as the coefficient of y), or, for an
// inequality, a divisor whose sign is not a known number. An inequality
// divided by a negative number is reversed.
relationsign RelationAfterDividing(WCHAR sign, const mvstring& divisor) {
    const int divisorSign = NumericSign(divisor);
    if (divisorSign == 0 || (IsInequalitySign(sign) && divisorSign == SignUnknown)) {
        return {};
    }
    return {true, divisorSign < 0 ? ReverseRelation(sign) : sign, 0};
}

// The relation to write for a case, or nothing when it cannot be written.
relationsign RelationForCase(const solutioncase& solution, const collectedterms& terms, WCHAR sign) {
    const bool inequality = IsInequalitySign(sign);
    const mvstring& divisor = terms.tidy[solution.divisor];
    switch (solution.kind) {
    case divisorkind::Root:
        // Of an inequality, the two roots bound a band or its outside,
        // which two branches with one relation do not describe.
        if (inequality || NumericSign(divisor) == 0) {
            return {};
        }
        return {true, sign, 0};
    case divisorkind::Constant:
        return RelationAfterDividing(sign, divisor);
    case divisorkind::Linear:
        // Without either term there is no variable to solve for.
        if (terms.IsZero(XY) && terms.IsZero(solution.divisor)) {
            return {};
        }
        // With an xy term the divisor changes sign with the other variable.
        if (!terms.IsZero(XY)) {
            return inequality ? relationsign{} : relationsign{true, sign, 0};
        }
        return RelationAfterDividing(sign, divisor);
    }
    return {};
}

// Step 8: the solution by the first case that applies; empty when that case
// cannot be written.
mvstring WriteSolution(const collectedterms& terms, WCHAR sign) {
    for (const solutioncase& solution : solutionCases) {
        bool applies = true;
        for (int i = 0; i < CoefficientCount; ++i) {
            applies = applies && ((solution.absent & Bit(coefficientindex(i))) == 0 ||
                                  terms.IsZero(coefficientindex(i)));
        }
        if (!applies) {
            continue;
        }
        const relationsign relation = RelationForCase(solution, terms, sign);
        return relation.found ? Fill(solution.pattern, terms, relation.sign) : mvstring();
    }
    return {};
}

} // namespace

int mvequation::RearrangeSecondDegree() {
    if (!PassesSuitabilityScan(GetInternalForm())) {
        return 0;
    }
    const relationsign relation = FindRelationSign(GetInternalForm());
    // An inequality with a second relation sign has no one side to solve.
    if (!relation.found ||
        (HasInequalitySign(GetInternalForm()) && CountRelationSigns(GetInternalForm()) > 1)) {
        return 0;
    }
    const WCHAR sign = relation.sign;
    const mvstring left = TextBefore(GetInternalForm(), relation.index);
    const mvstring right = TextFrom(GetInternalForm(), relation.index + 1);
    if (SquaresLoneVariableOnLeft(left) || HasUnsuitableContent(GetInternalForm())) {
        return 0;
    }
    if (left == u"x" && !Contains(right, mvstring(u"x"))) {
        return 0; // already solved for x
    }

    collectedterms terms;
    mvparsingstring cursor(GetInternalForm());
    mvstring coefficient;
    bool rightSide = false;
    while (cursor.GetPosition() < cursor.GetLength()) {
        const int passStart = cursor.GetPosition();
        double number = 0.0;
        WCHAR c = 0;
        if (cursor.ReadNumber(&number) != 0) {
            coefficient += mvstring(number);
        } else if (cursor.ReadChar(&c) != 0) {
            if (IsCoefficientCharacter(c)) {
                coefficient += c;
            } else if (c == sign) {
                rightSide = true;
                continue;
            } else {
                cursor.MoveBack(1);
            }
        }

        // The term that the coefficient belongs to.
        bool matched = false;
        for (const variableterm& term : variableTerms) {
            if (cursor.MatchText(mvstring(term.withProduct)) == 0 &&
                cursor.MatchText(mvstring(term.alone)) == 0) {
                continue;
            }
            if (coefficient.IsEmpty() || coefficient == u"+") {
                coefficient = mvstring(u"1");
            } else if (coefficient == u"-") {
                coefficient = mvstring(u"-1");
            }
            coefficient = SideSign(rightSide) + coefficient;
            coefficientindex target = term.linear;
            if (cursor.MatchText(mvstring(u"^2")) != 0) {
                target = term.squared;
            } else if (cursor.MatchText(mvstring(term.otherProduct)) != 0) {
                target = XY;
            }
            ExtractProductTerm(cursor, coefficient, sign);
            terms.raw[target] += coefficient;
            coefficient = mvstring();
            matched = true;
            break;
        }
        if (!matched) {
            if (!AtConstantTermEnd(cursor, sign)) {
                return 0;
            }
            coefficient = SideSign(rightSide) + coefficient;
            if (cursor.MatchText(mvstring(u"^2")) != 0) {
                coefficient += mvstring(u"^2");
                ExtractProductTerm(cursor, coefficient, sign);
            }
            terms.raw[Constant] += coefficient;
            coefficient = mvstring();
        }
        // A pass that read nothing would read nothing again.
        if (cursor.GetPosition() == passStart) {
            return 0;
        }
    }

    Tidy(terms);
    const mvstring solution = WriteSolution(terms, sign);
    if (solution.IsEmpty()) {
        return 0;
    }
    SetInternalForm(solution);
    return 1;
}

void mvequation::ExtractProductTerm(mvparsingstring& cursor, mvstring& coefficient, WCHAR stop) {
    if (cursor.IsCharClass(u'*') == 0) {
        return;
    }
    if (!coefficient.IsEmpty()) {
        coefficient += u'*';
    }
    const int star = cursor.GetPosition();
    cursor.MoveForward(1);
    WCHAR c = 0;
    while (cursor.ReadChar(&c) != 0) {
        if (c == u'+' || c == u'-' || c == stop) {
            coefficient += cursor.Mid(star + 1, cursor.GetPosition() - 2);
            cursor.MoveBack(1);
            return;
        }
    }
    coefficient += TextFrom(cursor, star + 1);
}
