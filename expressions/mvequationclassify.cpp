// The classifier: sets an equation's type code from its internal form. It
// refuses malformed entries with an equation-entry error code, substitutes
// the page's f(x) and g(x) definitions, tries to solve the equation for one
// variable (the second-degree rearrangement, then the isolation of one
// variable) and recognises the form of the result. The order of the rules
// is their precedence: the first rule that decides ends the classification.
#include "core/mvstringlocale.h"
#include "expressions/mvequation.h"
#include "expressions/mvequationtext.h"
#include "expressions/mvexpressionresults.h"

using namespace mvequationtext;
namespace results = mvexpressionresults;

namespace {

constexpr WCHAR Diaeresis = u'\u00A8';

// The outcome of one rule: no decision yet, a type code, or an error.
struct decision {
    bool decided = false;
    int32_t typeCode = mvequation::TYPE_UNCLASSIFIED;
    int result = 1;
};
decision Type(int32_t code) {
    return {true, code, 1};
}
decision Error(int code) {
    return {true, mvequation::TYPE_INVALID, code};
}
decision Undecided() {
    return {};
}

bool OccursFrom(const mvstring& text, const mvstring& part, int start) {
    return text.Find(part, start) >= 0;
}

bool OccursFrom(const mvstring& text, const char16_t* part, int start) {
    return OccursFrom(text, mvstring(part), start);
}

// Step 13: theta equations, which are neither substituted nor solved.
decision ClassifyTheta(const mvstring& text) {
    if (!StartsWith(text, mvstring(u"t=")) && !StartsWith(text, mvstring(Theta) + mvstring(u"="))) {
        return Undecided();
    }
    for (const mvstring& variable : {mvstring(u"x"), mvstring(u"y"), mvstring(u"r"), mvstring(Theta)}) {
        if (OccursFrom(text, variable, 2)) {
            return Error(results::ThetaVariables);
        }
    }
    return Type(mvequation::TYPE_THETA);
}

bool CallsF(const mvstring& text) {
    return Contains(text, mvstring(u"f("));
}

// "log(" holds "g(" as well.
bool CallsG(const mvstring& text) {
    return text.CountOccurrences(mvstring(u"g(")) > text.CountOccurrences(mvstring(u"log("));
}

// Steps 16 to 23: the form of a solved equation.
decision ClassifySolved(const mvstring& text) {
    if (text.CountOccurrences(mvstring(PlusMinus)) > 1) {
        return Error(results::TooManyPlusMinus);
    }
    if (IsInequalitySign(CharAt(text, 1))) {
        switch (CharAt(text, 0)) {
        case u'y':
            return Type(mvequation::TYPE_Y_INEQUALITY);
        case u'x':
            return Type(mvequation::TYPE_X_INEQUALITY);
        default:
            return Error(results::InequalityVariable);
        }
    }
    if (StartsWith(text, mvstring(u"y="))) {
        return text.CountOccurrences(mvstring(u"y")) <= 1 ? Type(mvequation::TYPE_Y_OF_X)
                                                          : Error(results::RepeatedY);
    }
    if (StartsWith(text, mvstring(u"x="))) {
        if (text.CountOccurrences(mvstring(u"x")) <= 1) {
            return Type(mvequation::TYPE_X_OF_Y);
        }
        return Contains(text, mvstring(u"y")) ? Error(results::RepeatedX) : Type(mvequation::TYPE_X_ONLY);
    }
    if (StartsWith(text, mvstring(u"r="))) {
        const bool usesVariables =
            OccursFrom(text, u"x", 2) || OccursFrom(text, u"y", 2) || OccursFrom(text, u"r", 2);
        return usesVariables ? Error(results::PolarVariables) : Type(mvequation::TYPE_POLAR);
    }
    const mvstring secondDerivative = mvstring(u"y") + mvstring(SecondDerivativeMark) + mvstring(u"=");
    if (StartsWith(text, mvstring(u"y'="))) {
        const bool usesDerivatives = OccursFrom(text, u")y'=", 3) ||
                                     OccursFrom(text, mvstring(u")") + secondDerivative, 3) ||
                                     OccursFrom(text, u"r", 3) || OccursFrom(text, mvstring(Theta), 3);
        return usesDerivatives ? Error(results::FirstOrderVariables) : Type(mvequation::TYPE_FIRST_ORDER_DE);
    }
    if (StartsWith(text, secondDerivative)) {
        const bool usesDerivatives = OccursFrom(text, secondDerivative, 3) || OccursFrom(text, u"r", 3) ||
                                     OccursFrom(text, mvstring(Theta), 3);
        return usesDerivatives ? Error(results::SecondOrderVariables)
                               : Type(mvequation::TYPE_SECOND_ORDER_DE);
    }
    return Undecided();
}

// Step 24: what no rearrangement took is implicit when it names x and y.
decision ClassifyUnsolved(const mvstring& text) {
    if (Contains(text, mvstring(Diaeresis)) || Contains(text, mvstring(u"y'")) ||
        Contains(text, mvstring(u"y") + mvstring(SecondDerivativeMark))) {
        return Error(results::NoImplicitScan);
    }
    if (Contains(text, mvstring(u"x")) && Contains(text, mvstring(u"y"))) {
        return Type(mvequation::TYPE_IMPLICIT);
    }
    return Undecided();
}

// Steps 25 and 26: a text with the list separator is parametric or
// piecewise.
decision ClassifyList(const mvstring& text, const mvstring& list) {
    if (text.CountOccurrences(list) == 1) {
        struct pairform {
            const char16_t* start;
            const char16_t* afterSeparator;
            bool parametric;
        };
        static constexpr pairform pairForms[] = {
            {u"x=", u"y=", true}, {u"y=", u"x=", true}, {u"x'=", u"y'=", false}, {u"y'=", u"x'=", false}};
        for (const pairform& form : pairForms) {
            if (StartsWith(text, mvstring(form.start)) &&
                Contains(text, list + mvstring(form.afterSeparator))) {
                return form.parametric ? Type(mvequation::TYPE_PARAMETRIC)
                                       : Error(results::FirstOrderVariables);
            }
        }
    }
    if (!StartsWith(text, mvstring(u"y=")) || OccursFrom(text, u"y", 2) ||
        OccursFrom(text, mvstring(Theta), 2)) {
        return Error(results::PiecewiseForm);
    }
    return Type(mvequation::TYPE_PIECEWISE);
}

// Step 14: the page's definitions replace the calls of f and g. A missing
// definition is the pending result (0 when none is missing); calls that
// substitution could not remove (a definition that calls itself, directly
// or through the other one) are an error.
decision SubstituteDefinitions(mvequation& equation, int& pending) {
    const mvstring& text = equation.GetInternalForm();
    if (!CallsF(text) && !CallsG(text)) {
        return Undecided();
    }
    if (CallsF(text) && equation.GetFDefinition().IsEmpty()) {
        pending = results::NoFDefinition;
        return Undecided();
    }
    if (CallsG(text) && equation.GetGDefinition().IsEmpty()) {
        pending = results::NoGDefinition;
        return Undecided();
    }
    equation.SubstituteFunctionDefinitions();
    if (text.GetLength() > MaximumSubstitutedLength) {
        return Error(results::OutOfMemory);
    }
    if (CallsF(text)) {
        return Error(equation.GetFDefinition().IsEmpty() ? results::NoFDefinition
                                                         : results::FDefinitionCallsF);
    }
    if (CallsG(text)) {
        return Error(equation.GetGDefinition().IsEmpty() ? results::NoGDefinition
                                                         : results::GDefinitionCallsG);
    }
    return Undecided();
}

// Steps 13 to 24: a single equation.
decision ClassifySingle(mvequation& equation) {
    decision outcome = ClassifyTheta(equation.GetInternalForm());
    if (outcome.decided) {
        return outcome;
    }
    int pending = 0;
    outcome = SubstituteDefinitions(equation, pending);
    if (outcome.decided) {
        return outcome;
    }
    int solved = equation.RearrangeSecondDegree();
    if (solved != 1) {
        solved = equation.RearrangeForChosenVariable();
    }
    outcome = solved == 0 ? ClassifyUnsolved(equation.GetInternalForm())
                          : ClassifySolved(equation.GetInternalForm());
    if (pending != 0 && outcome.result == 1) {
        outcome.result = pending;
    }
    return outcome;
}

} // namespace

int mvequation::Classify() {
    SetTypeCode(TYPE_UNCLASSIFIED);
    if (GetInternalForm().IsEmpty()) {
        SetTypeCode(TYPE_INVALID);
        return results::EmptyEquation;
    }
    const mvstring list = GetListSeparator(LOCALE_USER_DEFAULT);
    // Steps 4 to 10: the checks that need no understanding of the equation.
    const int checked = CheckEntryCharacters(GetInternalForm());
    decision outcome = checked == 1 ? Undecided() : Error(checked);
    if (!outcome.decided) {
        EditInternalForm().Replace(mvstring(u" "), mvstring());
        outcome = !list.IsEmpty() && Contains(GetInternalForm(), list) ? ClassifyList(GetInternalForm(), list)
                                                                       : ClassifySingle(*this);
    }
    SetTypeCode(outcome.typeCode);
    int result = outcome.result;
    // A missing definition leaves the rules free to find a form; the error
    // stays the result unless nothing was found.
    if (GetTypeCode() == TYPE_UNCLASSIFIED) {
        SetTypeCode(TYPE_INVALID);
        result = results::InvalidEquation;
    }
    RefreshCurveKind();
    return result;
}
