// mvgroupeddataclass: one class of a grouped data set, the half-open
// interval [lower, upper) with the number of values in it. The data set
// rebuilds its classes from its settings and never stores them; the record
// is the bare mvobject part.
#pragma once

#include <cstdint>

#include "core/mvobject.h"

class mvgroupeddataclass : public mvobject {
public:
    mvgroupeddataclass() = default;
    mvgroupeddataclass(double lower, double upper, int32_t frequency)
        : lower(lower), upper(upper), frequency(frequency) {}
    explicit mvgroupeddataclass(StreamableInit) {}

    double lower = 0.0;
    double upper = 0.0;
    int32_t frequency = 0;

    DECLARE_STREAMER(mvgroupeddataclass, 1);
};
