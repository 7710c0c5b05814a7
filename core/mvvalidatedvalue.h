// mvvalidatedvalue: a number with its validity code. A code of 0 or more
// means the number is valid; a negative code marks a missing or undefined
// number (producers store the failed evaluation's result code there).
#pragma once

#include <cstdint>

#include "core/mvobject.h"

class mvvalidatedvalue : public mvobject {
public:
    mvvalidatedvalue() = default;
    mvvalidatedvalue(double value, int32_t code) : value(value), code(code) {}
    explicit mvvalidatedvalue(StreamableInit) : mvobject(streamableInit) {}

    bool IsValid() const { return code >= 0; }

    DECLARE_STREAMER(mvvalidatedvalue, 1);

    double value = 0.0;
    int32_t code = 0;
};
