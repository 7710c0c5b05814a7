// mvgradientequationstartupoptions: an empty start-up options record that
// pages may hold for a gradient function; it stores nothing and edits
// nothing. Gradient functions make options of the source's family instead.
#pragma once

#include "expressions/mvequationstartupoptions.h"

class mvgradientequationstartupoptions : public mvequationstartupoptions {
public:
    mvgradientequationstartupoptions() = default;
    explicit mvgradientequationstartupoptions(StreamableInit);

    DECLARE_STREAMER(mvgradientequationstartupoptions, 1);
};
