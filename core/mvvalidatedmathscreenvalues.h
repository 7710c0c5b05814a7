// mvvalidatedmathscreenvalues: one plotted sample of a 2D curve: the world
// point (first = x, second = y) with its validity codes, and its position in
// the page's logical pixels. The plotters also store 1 as a code for a
// coordinate outside the plot range. The third screen word is the plotter's own.
#pragma once

#include <cstdint>

#include "core/mvvalidatedpairedvalues.h"

class mvvalidatedmathscreenvalues : public mvvalidatedpairedvalues {
public:
    mvvalidatedmathscreenvalues() = default;
    mvvalidatedmathscreenvalues(double x, double y) : mvvalidatedpairedvalues(x, y) {}
    explicit mvvalidatedmathscreenvalues(StreamableInit) : mvvalidatedpairedvalues(streamableInit) {}

    DECLARE_STREAMER(mvvalidatedmathscreenvalues, 1);

    int32_t screenX = 0;
    int32_t screenY = 0;
    int32_t screenSpare = 0;
};
