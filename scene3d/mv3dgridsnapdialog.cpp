#include "scene3d/mv3dgridsnapdialog.h"

// clang-format off
DEFINE_RESPONSE_TABLE1(mv3dgridsnapdialog, mvgridsnapdialog)
    EV_COMMAND_AND_ID(7960, ButtonClicked), EV_COMMAND_AND_ID(7961, ButtonClicked),
    EV_COMMAND_AND_ID(7962, ButtonClicked), EV_COMMAND_AND_ID(7963, ButtonClicked),
    EV_COMMAND_AND_ID(7964, ButtonClicked), EV_COMMAND_AND_ID(7965, ButtonClicked),
    EV_COMMAND_AND_ID(7967, ButtonClicked), EV_COMMAND_AND_ID(7968, ButtonClicked),
    EV_COMMAND_AND_ID(7969, ButtonClicked), EV_COMMAND_AND_ID(7970, ButtonClicked),
    EV_COMMAND_AND_ID(7971, ButtonClicked), EV_COMMAND_AND_ID(7972, ButtonClicked),
    EV_COMMAND_AND_ID(7974, ButtonClicked), EV_COMMAND_AND_ID(7975, ButtonClicked),
    EV_COMMAND_AND_ID(7976, ButtonClicked), EV_COMMAND_AND_ID(7977, ButtonClicked),
    EV_COMMAND_AND_ID(7978, ButtonClicked), EV_COMMAND_AND_ID(7979, ButtonClicked),
END_RESPONSE_TABLE;
// clang-format on
