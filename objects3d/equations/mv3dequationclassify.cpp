// Classifying a 3D equation: the typing checks, the variable the text is
// solved for, the rearrangement that puts it alone on the left (shared with
// the 2D equations, mvvariableisolation, but for the last step of each
// layer, FinishIsolation), the implicit form when no variable can be
// isolated, and the type code of the result. The same rearrangement solves
// a "±" root surface for its other two axes (RearrangeForOtherAxes).
#include <iterator>

#include "core/mvequationstring.h"
#include "core/mvstringlocale.h"
#include "expressions/mvequationtext.h"
#include "expressions/mvexpressionresults.h"
#include "expressions/mvvariableisolation.h"
#include "objects3d/equations/mv3dequation.h"

using namespace mvequationtext;
namespace results = mvexpressionresults;

namespace {

constexpr WCHAR Phi = u'\u03C6';

// Starts that choose the variable at once, in order.
struct chosenstart {
    const char16_t* start;
    const char16_t* variable;
};
constexpr chosenstart chosenStarts[] = {{u"x^2=", u"x"}, {u"x=", u"x"}, {u"y^2=", u"y"}, {u"y=", u"y"},
                                        {u"z^2=", u"z"}, {u"z=", u"z"}, {u"r=", u"r"}};
// Otherwise the first of these that occurs exactly once.
constexpr const char16_t* variablesOccurringOnce[] = {u"y\"", u"y'", u"z", u"y", u"x", u"r"};

// The three parametric forms: the first component, then the two others,
// each after a list separator.
struct parametricform {
    const char16_t* first;
    const char16_t* second;
    const char16_t* third;
};
constexpr parametricform parametricForms[] = {
    {u"x=", u"y=", u"z="}, {u"y=", u"x=", u"z="}, {u"z=", u"x=", u"y="}};

// The explicit forms without a list separator: the start, and the type
// codes when drawn in 3D and when plotted as a 2D curve.
struct explicitform {
    const char16_t* start;
    int32_t typeCode;
    int32_t typeCodeAs2d;
};
constexpr explicitform explicitForms[] = {
    {u"z=", mv3dequation::TYPE_Z_OF_XY, mv3dequation::TYPE_Z_OF_XY},
    {u"x=", mv3dequation::TYPE_X_OF_YZ, mv3dequation::TYPE_X_OF_Y_IN_PLANE},
    {u"y=", mv3dequation::TYPE_Y_OF_XZ, mv3dequation::TYPE_Y_OF_X_IN_PLANE},
};

// The type code of an isolated text with two list separators: 82 for a
// space curve, 80 with φ (a surface), or the parametric-form error.
int32_t ParametricTypeCode(const mvstring& text, const mvstring& separator, int& result) {
    for (const parametricform& form : parametricForms) {
        if (StartsWith(text, mvstring(form.first)) && Contains(text, separator + mvstring(form.second)) &&
            Contains(text, separator + mvstring(form.third))) {
            return Contains(text, mvstring(Phi)) ? mv3dequation::TYPE_PARAMETRIC_SURFACE
                                                 : mv3dequation::TYPE_SPACE_CURVE;
        }
    }
    result = results::ParametricForm;
    return mv3dequation::TYPE_INVALID;
}

// The type code of an isolated text without a list separator; unclassified
// for another start (an isolated y').
int32_t ExplicitTypeCode(const mvstring& text, bool plotAs2d, int32_t polarKind) {
    for (const explicitform& form : explicitForms) {
        if (StartsWith(text, mvstring(form.start))) {
            return plotAs2d ? form.typeCodeAs2d : form.typeCode;
        }
    }
    if (StartsWith(text, mvstring(u"r="))) {
        return polarKind == mv3dequation::POLAR_CYLINDRICAL ? mv3dequation::TYPE_CYLINDRICAL
                                                            : mv3dequation::TYPE_PARAMETRIC_SURFACE;
    }
    return mv3dequation::TYPE_UNCLASSIFIED;
}

// An implicit text needs at least two of x, y and z.
bool HasTwoAxes(const mvstring& text) {
    const int axes = int(Contains(text, mvstring(u"x"))) + int(Contains(text, mvstring(u"y"))) +
                     int(Contains(text, mvstring(u"z")));
    return axes >= 2;
}

} // namespace

int mv3dequation::Classify() {
    typeCode = TYPE_UNCLASSIFIED;
    int result = 1;
    if (internalText.IsEmpty()) {
        result = results::EmptyEquation;
    } else if (!Contains(internalText, mvstring(u"="))) {
        result = results::NoRelationSign;
    } else {
        result = CheckEntryCharacters(internalText);
    }
    if (result == 1) {
        const mvstring separator = GetListSeparator(LOCALE_USER_DEFAULT);
        if (ChooseMainVariable() == 1) {
            const int separators = separator.IsEmpty() ? 0 : internalText.CountOccurrences(separator);
            if (separators == 2) {
                typeCode = ParametricTypeCode(internalText, separator, result);
            } else if (separators == 0) {
                typeCode = ExplicitTypeCode(internalText, plotAs2d != 0, polarKind);
            }
        } else if (HasTwoAxes(internalText)) {
            typeCode = TYPE_IMPLICIT;
        } else {
            result = results::CannotRearrange;
        }
        if (result == 1 && typeCode == TYPE_UNCLASSIFIED) {
            result = results::InvalidEquation;
        }
    }
    if (result != 1) {
        typeCode = TYPE_INVALID;
    }
    curveKind_ = GetCurveKind();
    return result;
}

int mv3dequation::ChooseMainVariable() {
    mvstring variable;
    for (const chosenstart& choice : chosenStarts) {
        if (StartsWith(internalText, mvstring(choice.start))) {
            variable = mvstring(choice.variable);
            break;
        }
    }
    for (int i = 0; variable.IsEmpty() && i < int(std::size(variablesOccurringOnce)); ++i) {
        if (internalText.CountOccurrences(mvstring(variablesOccurringOnce[i])) == 1) {
            variable = mvstring(variablesOccurringOnce[i]);
        }
    }
    if (!variable.IsEmpty() && RearrangeFor(variable) > 0) {
        return 1;
    }
    // The implicit form: left - (right) = 0.
    const int equals = internalText.Find(mvstring(u"="), 0);
    if (equals >= 0) {
        internalText = TextBefore(internalText, equals) + mvstring(u"-(") +
                       TextFrom(internalText, equals + 1) + mvstring(u")=0");
    }
    return 0;
}

// A layer whose term never shrinks (z'=x) ends at the shared depth limit,
// with the text put back.
int mv3dequation::RearrangeFor(const mvstring& variable) {
    return IsolateVariable(internalText, variable, [this](const mvstring& placeholder, WCHAR relation) {
        return FinishIsolation(placeholder, relation);
    });
}

// Only these forms are solved: a square when the equation is plotted as
// 2D (both roots), a reciprocal of r, a cube of x or y, and a division of
// something by the variable.
int mv3dequation::FinishIsolation(const mvstring& placeholder, WCHAR relation) {
    const int at = internalText.Find(mvstring(relation), 0);
    if (at < 0) {
        return 0;
    }
    const mvstring left = TextBefore(internalText, at);
    const mvstring right = TextFrom(internalText, at + 1);
    const mvstring sign(relation);
    if (plotAs2d != 0 && left == placeholder + mvstring(u"^2")) {
        internalText = placeholder + sign + mvstring(PlusMinus) + mvstring(u"SQR(") + right + mvstring(u")");
        return 1;
    }
    if (left == u"1/RR") {
        internalText = mvstring(u"RR") + sign + mvstring(u"1/(") + right + mvstring(u")");
        return 1;
    }
    for (const char16_t* cube : {u"YY", u"XX"}) {
        if (left == mvstring(cube) + mvstring(u"^3")) {
            internalText = mvstring(cube) + sign + mvstring(u"(") + right + mvstring(u")^(1/3)");
            return 1;
        }
    }
    const mvstring divided = mvstring(u"/") + placeholder;
    if (left.GetLength() > divided.GetLength() && left.View().ends_with(divided.View())) {
        const mvstring numerator = TextBefore(left, left.GetLength() - divided.GetLength());
        internalText =
            placeholder + sign + mvstring(u"(") + numerator + mvstring(u")/(") + right + mvstring(u")");
        return 1;
    }
    return left == placeholder ? 1 : 0;
}

int mv3dequation::RearrangeForOtherAxes(mvstring& first, mvstring& second) {
    const char16_t* variables[2] = {nullptr, nullptr};
    switch (typeCode) {
    case TYPE_Z_OF_XY:
        variables[0] = u"x";
        variables[1] = u"y";
        break;
    case TYPE_X_OF_YZ:
        variables[0] = u"y";
        variables[1] = u"z";
        break;
    case TYPE_Y_OF_XZ:
        variables[0] = u"x";
        variables[1] = u"z";
        break;
    default:
        return 0;
    }
    const mvstring kept = internalText;
    mvstring* outputs[2] = {&first, &second};
    int count = 0;
    for (int i = 0; i < 2; ++i) {
        PrepareText(0);
        const mvstring variable(variables[i]);
        if (Contains(internalText, variable) && RearrangeFor(variable) == 1) {
            *outputs[i] = internalText;
            ++count;
        }
    }
    internalText = kept;
    return count;
}
