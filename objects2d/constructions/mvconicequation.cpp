/*
 * Fills an equation of fixed text with the six numbers of a conic and writes the same numbers out
 * as a readable formula. BuildText makes the constants from the letters of the text;
 * ApplyCoefficients then finds them by name in the equation's constant list, so it has an effect
 * only once they are there. Describe leaves the equation alone and works from the coefficient
 * array and the page.
 */
#include "objects2d/constructions/mvconicequation.h"

#include "core/mvequationstring.h"
#include "core/mvstringlocale.h"
#include "expressions/mvconstant.h"
#include "expressions/mvequation.h"
#include "platform/win/locale.h"
#include "scenes2d/mvgrid.h"

namespace mvconicequation {

namespace {

// Index i here names coefficients[i] of the arrays passed in, so the order must not change. There
// is no e: index 4 is f and index 5 is g.
constexpr const char16_t* Names[CoefficientCount] = {u"a", u"b", u"c", u"d", u"f", u"g"};

} // namespace

void ApplyCoefficients(mvequation& equation, const double* coefficients) {
    for (const mvdoublelistnode* node = equation.GetConstantList().GetInstance()->GetHead(); node != nullptr;
         node = node->next) {
        auto* constant = dynamic_cast<mvconstant*>(node->object);
        if (constant == nullptr) {
            continue;
        }
        const mvstring name = constant->GetName();
        for (int i = 0; i < CoefficientCount; ++i) {
            if (name == mvstring(Names[i])) {
                constant->value = coefficients[i];
            }
        }
    }
}

// The constants' positions are those of this text alone: the page builds
// the text again each time the conic is attached, and the positions would
// otherwise pile up run after run.
void BuildText(mvequation& equation, const char16_t* text) {
    for (const mvdoublelistnode* node = equation.GetConstantList().GetInstance()->GetHead(); node != nullptr;
         node = node->next) {
        if (auto* constant = dynamic_cast<mvconstant*>(node->object)) {
            constant->positionCount = 0;
        }
    }
    equation.SetText(mvstring(text));
    equation.PrepareText(1);
    equation.BuildConstants();
    equation.BuildBranches();
    equation.PrepareBranches();
}

mvstring Describe(const mvgrid& grid, const double* coefficients) {
    const bool arabic = IsRightToLeftLocale(LOCALE_USER_DEFAULT) && IsRightToLeft();
    const mvstring x(arabic ? u"\u0633" : u"x");
    const mvstring y(arabic ? u"\u0635" : u"y");
    const mvstring square(arabic ? u"\u00B2\u200F" : u"\u00B2");
    const mvstring plus(u"+");
    const auto number = [&](int i) {
        return mvstring(grid.ZeroIfNegligible(coefficients[i], mvgrid::KIND_X), grid.precision);
    };
    // A plus goes before each number after the first, whatever its sign, so the coefficients 1 and
    // -2 begin as "1x²+-2y²" until TidyMathText has run.
    mvequationstring text(number(0) + x + square + plus + number(1) + y + square + plus + number(2) + x + y +
                          plus + number(3) + x + plus + number(4) + y + plus + number(5) + mvstring(u"=0"));
    text.TidyMathText(mvequationstring::TidyAll);
    return text;
}

bool IsCoefficientName(const mvstring& name) {
    for (const char16_t* coefficient : Names) {
        if (name == mvstring(coefficient)) {
            return true;
        }
    }
    return false;
}

} // namespace mvconicequation
