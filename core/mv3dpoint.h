// mv3dpoint: a position of the 3D page (x, y, z) as a persistent value; its
// record is mvpoint's.
#pragma once

#include "core/mvobject.h"

class mv3dpoint : public mvobject {
public:
    mv3dpoint() = default;
    mv3dpoint(double x, double y, double z) : x(x), y(y), z(z) {}
    explicit mv3dpoint(StreamableInit) : mvobject(streamableInit) {}

    DECLARE_STREAMER(mv3dpoint, 1);

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};
