// mvbisectionmethoditerationelement: one step of a bisection iteration: the
// new estimate, the width of the interval after the step, and the curve
// points above the interval's two ends (in floats, as stored).
#pragma once

#include "core/mvobject.h"
#include "platform/owl/TPointF.h"

class mvbisectionmethoditerationelement : public mvobject {
public:
    mvbisectionmethoditerationelement() = default;
    explicit mvbisectionmethoditerationelement(StreamableInit) : mvobject(streamableInit) {}

    // The row of the results box: the estimate and the interval's width.
    double Value() const { return value; }
    double Change() const { return width; }

    double value = 0.0;
    double width = 0.0;
    TPointF endA; // (a, f(a))
    TPointF endB; // (b, f(b))

    DECLARE_STREAMER(mvbisectionmethoditerationelement, 1);
};
