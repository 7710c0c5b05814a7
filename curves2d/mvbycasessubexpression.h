// mvpiecewisesubexpression: one piece of a piecewise function: its formula
// in x with the evaluator that parses it, and the interval it covers,
// left <= x < right (the last piece of a function also takes x = right).
// The pieces live in their branch (mvpiecewiseexpression), which makes them
// from its text and boundary values and is not stored with them.
#pragma once

#include "core/mvobject.h"
#include "core/mvstring.h"
#include "expressions/mvevaluator.h"

class mvconstantlist;
class mvgrid;

class mvpiecewisesubexpression : public mvobject {
public:
    // Binds the evaluator to the constants and the grid's angle unit and
    // parses the text in x: the parse result (1 ok).
    int PrepareEvaluator(const mvgrid* grid, mvconstantlist* constants);
    mvstring GetText() const { return text; }
    // Whether x lies in the piece's interval (last: the right end included).
    bool Holds(double x, bool last) const { return left <= x && (x < right || (last && x == right)); }

    mvevaluator evaluator;
    mvstring text;
    double left = 0.0;
    double right = 0.0;
};
