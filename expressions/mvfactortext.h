// Texts joined into a product (polar components such as r·cos(θ)): a
// factor that is more than one number or one letter goes in brackets, so
// that "1+1" times cos(30) reads "(1+1)cos(30)" and not "1+1cos(30)".
#pragma once

#include "core/mvstring.h"

// Whether the text is one number or one letter, which a product needs no
// brackets around.
bool IsSingleTerm(const mvstring& text);
// The text as a factor: itself when a single term, else in brackets.
mvstring FactorText(const mvstring& text);
