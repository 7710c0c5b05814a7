// The launcher's own module: the instance handle of the Brenholt program,
// whose resources (resources/launcher/*.rc) give its title and its keys.
#pragma once

#include "platform/win/windef.h"

HINSTANCE GetLauncherInstance();

// The frame's resource id: its title string and its accelerator table.
constexpr UINT IDR_MAINFRAME = 128;
// The messages when a folder cannot be shown ("%s": the folder): no file
// manager opens it; it is not there; it is a file.
constexpr UINT IDS_FOLDER_NOT_OPENED = 129;
constexpr UINT IDS_FOLDER_MISSING = 130;
constexpr UINT IDS_NOT_A_FOLDER = 131;
