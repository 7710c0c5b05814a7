// mvxgxiterationelement: one step of an x=g(x) iteration: the new value
// x(n+1), the size of the change, and the three corners of its stair: A
// on the line y = x at x(n), B on the curve above or below it, and C back
// on the line at the new value (single-precision points, as stored).
#pragma once

#include "core/mvnumericutilities.h"
#include "core/mvobject.h"

class mvxgxiterationelement : public mvobject {
public:
    mvxgxiterationelement() = default;
    explicit mvxgxiterationelement(StreamableInit) : mvobject(streamableInit) {}

    // What the iteration's results show of the step.
    double Value() const { return value; }
    double Change() const { return change; }

    double value = 0.0;
    double change = 0.0;
    mvfloatpoint a; // (x(n), line(x(n)))
    mvfloatpoint c; // (line(g(x(n))), g(x(n)))
    mvfloatpoint b; // (x(n), g(x(n)))

    DECLARE_STREAMER(mvxgxiterationelement, 1);
};
