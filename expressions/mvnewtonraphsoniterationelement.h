// mvnewtonraphsoniterationelement: one step of a Newton-Raphson iteration:
// the next x, the size of the step, and the three points that draw it (the
// foot on the x axis, the curve point above it, the next foot).
#pragma once

#include "core/mvobject.h"
#include "core/mvpoint.h"

class mvnewtonraphsoniterationelement : public mvobject {
public:
    mvnewtonraphsoniterationelement() = default;
    explicit mvnewtonraphsoniterationelement(StreamableInit) : mvobject(streamableInit) {}

    // What the iteration's results show of the step.
    double Value() const { return nextX; }
    double Change() const { return stepSize; }

    double nextX = 0.0;
    double stepSize = 0.0;
    mvpoint foot;
    mvpoint curvePoint;
    mvpoint nextFoot;

    DECLARE_STREAMER(mvnewtonraphsoniterationelement, 1);
};
