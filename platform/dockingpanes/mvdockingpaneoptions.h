// The options object of the docking panes (property 14): boolean
// properties with dispatch ids 1 to 32 that the container sets once. The
// panes have no optional behaviour behind them, so they are kept as given
// and read back.
#pragma once

#include "platform/com/mvbooleanoptions.h"
#include "platform/dockingpanes/mvdockingpanesids.h"

using mvdockingpaneoptions = mvbooleanoptions<IDockingPaneOptions, 32>;
