// mvvalidatedfirstorderdevalues: one record of a first-order solution
// curve: the point with its codes (0 valid, -99 no slope there, 1 off the
// window and not drawn) and device point, the signed step in use when it
// was made and whether that step was in y. Records of the slope field keep
// only their device points.
#pragma once

#include <cstdint>

#include "core/mvvalidatedmathscreenvalues.h"

class mvvalidatedfirstorderdevalues : public mvvalidatedmathscreenvalues {
public:
    double step = 0.0;
    int32_t steppingInY = 0;
};
