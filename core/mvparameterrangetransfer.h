// mvparameterrangetransfer: the transfer record of the parametric and polar
// start-up options dialogs, in the order of their controls: the equation text,
// the Automatic and Manual radio states, and the parameter's start, finish and
// step as typed.
#pragma once

#include <cstdint>

#include "core/mvequationstring.h"
#include "platform/win/windef.h"

struct mvparameterrangetransfer {
    static constexpr int EquationTextCapacity = 255;

    // The dialogs fill the text; it starts empty rather than undefined.
    WCHAR equationText[EquationTextCapacity] = {};
    uint16_t automatic = 0;
    uint16_t manual = 0;
    mvequationstring start;
    mvequationstring finish;
    mvequationstring step;
};
