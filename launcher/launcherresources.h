// The launcher's own module: the instance handle of the Brenholt program,
// whose resources (resources/launcher/*.rc) give its title and its keys.
#pragma once

#include "platform/win/windef.h"

HINSTANCE GetLauncherInstance();

// The frame's resource id: its title string and its accelerator table.
constexpr UINT IDR_MAINFRAME = 128;
// The message when no file manager opens a folder ("%s": the folder).
constexpr UINT IDS_FOLDER_NOT_OPENED = 129;
