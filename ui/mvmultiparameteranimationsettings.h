// mvmultiparameteranimationsettings: the animation of one parameter in the
// several-parameter window (mvmultiparameteranimationdialog): its range and
// mode (mvanimationrange), whether it is stopped, animating or paused, the
// ticks of the window's timer counted since it last moved, and its
// direction for the up-and-down mode.
#pragma once

#include <cstdint>

#include "platform/owl/TStreamableBase.h"
#include "platform/owl/TStreamer.h"
#include "ui/mvanimationrange.h"

class mvmultiparameteranimationsettings : public TStreamableBase {
public:
    enum : int32_t { STOPPED = 0, ACTIVE = 1, PAUSED = 2 };
    static constexpr double DefaultStep = 0.1;

    // Start 0, finish 10, step 0.1, speed 5, manual by step, stopped.
    mvmultiparameteranimationsettings();
    explicit mvmultiparameteranimationsettings(StreamableInit) : mvmultiparameteranimationsettings() {}

    mvanimationrange range;
    int32_t active = STOPPED;
    int32_t counter = 0;   // not stored
    int32_t direction = 0; // up and down: 1 forward, 0 back

    DECLARE_STREAMER(mvmultiparameteranimationsettings, 1);
};
