// The launcher's own module: the instance handle of the Brenholt program,
// whose resources (resources/launcher/*.rc) give its title and its keys.
#pragma once

#include "platform/win/windef.h"

HINSTANCE GetLauncherInstance();

// The frame's resource id: its title string and its accelerator table.
constexpr UINT IDR_MAINFRAME = 128;
