// mvvalidatedpolarvalues: one sample of a polar curve: the plotted point
// (x = r cos θ, y = r sin θ) with its codes and screen position, and r and
// θ themselves. Both codes are the code of r, or 1 for a sample off the
// window that is not drawn.
#pragma once

#include "core/mvvalidatedmathscreenvalues.h"

class mvvalidatedpolarvalues final : public mvvalidatedmathscreenvalues {
public:
    mvvalidatedpolarvalues() = default;
    explicit mvvalidatedpolarvalues(StreamableInit) : mvvalidatedmathscreenvalues(streamableInit) {}

    double r = 0.0;
    double theta = 0.0;

    DECLARE_STREAMER(mvvalidatedpolarvalues, 1);
};
