// What the conics of a 2D page share (the conic through five points and the
// conic by eccentricity): both are equations of the text
// "ax^2+by^2+cxy+dx+fy+g=0" whose constants a to g take coefficients the
// object computes, described with the numbers in the places of the letters.
#pragma once

#include "core/mvstring.h"

class mvequation;
class mvgrid;

namespace mvconicequation {

// The implicit text, and the text of a conic without a y² term.
constexpr const char16_t* ImplicitText = u"ax^2+by^2+cxy+dx+fy+g=0";
constexpr const char16_t* FunctionText = u"y=(-ax^2-dx-g)/(cx+f)";
// The coefficients in the order of the records: a, b, c, d, f, g.
constexpr int CoefficientCount = 6;

// Gives the equation's constants called a, b, c, d, f and g the
// coefficients; other constants keep their values.
void ApplyCoefficients(mvequation& equation, const double* coefficients);
// Takes text as the equation's text and builds its constants and branches
// on the equation's page.
void BuildText(mvequation& equation, const char16_t* text);
// "ax²+by²+cxy+dx+fy+g=0" with the coefficients (each negligible one 0)
// at the page's precision, tidied; the Arabic letters with right-to-left
// marks in a right-to-left interface.
mvstring Describe(const mvgrid& grid, const double* coefficients);
// Whether name is one of the coefficients' letters.
bool IsCoefficientName(const mvstring& name);

} // namespace mvconicequation
