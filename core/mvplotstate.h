// The plot states of a drawn object (mvaxisobject::GetPlotState). Curves
// and 3D surfaces that take long to build are drawn a piece at a time: a
// start draws the first piece, each later paint draws the next one until
// the object is complete, and a pause holds the object where it stands.
#pragma once

#include <cstdint>

enum mvplotstate : int32_t {
    PLOT_COMPLETE = 0, // drawn in full
    PLOT_START = 1,    // start drawing piece by piece (3D: build pending)
    PLOT_ALL_NOW = 2,  // draw (3D: build) everything at the next paint; what the walks set
    PLOT_IDLE = 3,     // not drawn yet: a new object's state
    PLOT_PLOTTING = 4, // drawing piece by piece
    PLOT_PAUSED = 5,   // piece-by-piece drawing paused
    PLOT_FINISH = 6,   // fast forward: draw the rest at once
};
