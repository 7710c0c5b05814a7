// mvvalidatedtriplevalues: three numbers each with its validity code (the
// vertices of 3D shapes).
#pragma once

#include <cstdint>

#include "core/mvobject.h"

class mvvalidatedtriplevalues : public mvobject {
public:
    mvvalidatedtriplevalues() = default;
    // The codes keep their default 0, so a triple made from numbers alone counts as valid until a
    // code is set negative.
    mvvalidatedtriplevalues(double first, double second, double third)
        : first(first), second(second), third(third) {}
    explicit mvvalidatedtriplevalues(StreamableInit) : mvobject(streamableInit) {}

    // One negative code spoils the whole triple: codes 0, 3 and -1 give false.
    bool IsValid() const { return firstCode >= 0 && secondCode >= 0 && thirdCode >= 0; }

    DECLARE_STREAMER(mvvalidatedtriplevalues, 1);

    double first = 0.0;
    double second = 0.0;
    double third = 0.0;
    int32_t firstCode = 0;
    int32_t secondCode = 0;
    int32_t thirdCode = 0;
};
