#include "tests/expressions/mvequationlistuitesting.h"

// clang-format off
DEFINE_RESPONSE_TABLE1(mvtestpagewindow, TWindow)
    EV_MESSAGE(mvcontrolledconstant::ConstantChangedMessage, EvConstantChanged),
    EV_MESSAGE(RefreshMessage, EvRefresh),
    EV_WM_CONTEXTMENU,
END_RESPONSE_TABLE;
// clang-format on
