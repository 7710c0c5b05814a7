// The options object of a layout load: eight boolean properties (dispatch
// ids 1 to 8) that the caller sets before passing it to the load. The
// layout reader has no optional behaviour, so the options are kept as given
// and read back, and a load accepts any options object or none.
#pragma once

#include "platform/com/mvbooleanoptions.h"
#include "platform/commandbars/mvcommandbarsids.h"

using mvcommandbarsloadoptions = mvbooleanoptions<ICommandBarsLoadOptions, 8>;
