// mvvalidatedsecondorderdevalues: one record of a second-order solution
// curve: the point with its codes (0 valid, -99 not evaluated, 1 off the
// window and not drawn) and device point, y' there and the device y of
// y', which "Draw Gradient" draws beside the curve.
#pragma once

#include <cstdint>

#include "core/mvvalidatedmathscreenvalues.h"

class mvvalidatedsecondorderdevalues : public mvvalidatedmathscreenvalues {
public:
    double gradient = 0.0;
    int32_t gradientScreenY = 0;
};
