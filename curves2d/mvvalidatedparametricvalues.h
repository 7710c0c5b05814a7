// mvvalidatedparametricvalues: one sample of a parametric curve: the point
// (x(t), y(t)) with the codes of x and of y and its screen position, and
// the parameter t. Both codes are 1 for a sample off the window that is
// not drawn.
#pragma once

#include "core/mvvalidatedmathscreenvalues.h"

class mvvalidatedparametricvalues final : public mvvalidatedmathscreenvalues {
public:
    mvvalidatedparametricvalues() = default;
    explicit mvvalidatedparametricvalues(StreamableInit) : mvvalidatedmathscreenvalues(streamableInit) {}

    double t = 0.0;

    DECLARE_STREAMER(mvvalidatedparametricvalues, 1);
};
