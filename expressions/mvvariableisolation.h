// IsolateVariable: solves an equation's internal form for one variable, a
// layer at a time (see mvvariableisolation.cpp). The 2D and the 3D
// equations share it and differ in the last step of each layer, which the
// caller gives: the powers, roots and reciprocals it undoes.
#pragma once

#include <functional>

#include "core/mvstring.h"
#include "platform/win/windef.h"

namespace mvequationtext {

// The last step of one layer: the text (the caller's, which it reaches
// itself) holds the marker on the left of the relation sign; the step
// accepts or rewrites it (1) or refuses it (0).
using IsolationFinish = std::function<int(const mvstring& marker, WCHAR sign)>;

// Solves text for the variable: 1 with the variable alone on the left of
// its relation sign, 0 when it cannot. A level that fails puts its own
// starting text back; outer levels keep what they wrote. At most 99 levels
// nest, so a unit that never shrinks ends.
int IsolateVariable(mvstring& text, const mvstring& variable, const IsolationFinish& finish);

} // namespace mvequationtext
