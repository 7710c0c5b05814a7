// mvfrequencynode: a node of a line graph, a fixed point marker at a
// class's mid-point and frequency (type id 201 like any free point). The
// user moves it up and down to try other frequencies; the line graph draws
// and hands on the frequency field, which a move limits to the visible
// range, while the point's own y follows the pointer.
#pragma once

#include <cstdint>

#include "objects2d/constructions/mvcursor.h"

class mvfrequencynode : public mvcursor {
public:
    mvfrequencynode(double x, double frequency);
    explicit mvfrequencynode(StreamableInit);

    int32_t frequency = 0;

    DECLARE_STREAMER(mvfrequencynode, 1);
};
