// The stock drawing objects (GetStockObject), the system colour brushes
// and the 1 by 1 bitmap every new memory context starts with. They are made
// on first use and never deleted.
#pragma once

#include "platform/win/wingdi.h"

HGDIOBJ mvDefaultBitmap();
