// mvccfamilysetuptransfer: the transfer record of the Edit Constant Options
// dialog (mvccfamilysetupdialog). The controlled constant fills it before the
// dialog runs and applies it after OK. Its layout follows the dialog's
// controls in their transfer order: the seven texts (minimum, maximum, step;
// minimum, maximum, number of steps; value list), the seven radio states (by
// step, by number, list; manual, family plot, repeat, up and down) and the
// speed slider.
#pragma once

#include <cstdint>

#include "core/mvequationstring.h"
#include "platform/owl/TScrollBarData.h"

struct mvccfamilysetuptransfer {
    // Places of the texts and radio states.
    enum textplace : int {
        TEXT_MINIMUM,
        TEXT_MAXIMUM,
        TEXT_STEP,
        TEXT_MINIMUM2,
        TEXT_MAXIMUM2,
        TEXT_COUNT,
        TEXT_LIST
    };
    enum radioplace : int {
        RADIO_BY_STEP,
        RADIO_BY_COUNT,
        RADIO_LIST,
        RADIO_MANUAL,
        RADIO_FAMILY_PLOT,
        RADIO_REPEAT,
        RADIO_UP_AND_DOWN
    };
    static constexpr int TextCount = TEXT_LIST + 1;
    static constexpr int RadioCount = RADIO_UP_AND_DOWN + 1;

    mvequationstring texts[TextCount];
    uint16_t radios[RadioCount] = {};
    TScrollBarData speed;
};
