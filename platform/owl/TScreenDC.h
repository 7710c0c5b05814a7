// TScreenDC: a device context of the whole screen (GetDC of no window),
// for measuring: its LOGPIXELSY gives the points-to-pixels scale of fonts.
#pragma once

#include "platform/owl/TWindowDC.h"

class TScreenDC : public TWindowDC {
public:
    TScreenDC();
};
