// mvvalidatedpairedvalues: two numbers (x then y, or x then f) each with its
// validity code; the pair is valid when both codes are 0 or more.
#pragma once

#include <cstdint>

#include "core/mvobject.h"

class mvvalidatedpairedvalues : public mvobject {
public:
    mvvalidatedpairedvalues() = default;
    mvvalidatedpairedvalues(double first, double second) : first(first), second(second) {}
    explicit mvvalidatedpairedvalues(StreamableInit) : mvobject(streamableInit) {}

    bool IsValid() const { return firstCode >= 0 && secondCode >= 0; }

    DECLARE_STREAMER(mvvalidatedpairedvalues, 1);

    double first = 0.0;
    double second = 0.0;
    int32_t firstCode = 0;
    int32_t secondCode = 0;
};
