// Window regions: a window's shape. A window paints and takes the mouse only
// inside its region, given in whole-window coordinates.
#pragma once

#include "platform/win/windef.h"

// Gives the window the region (null: the whole rectangle again), redrawing
// it when asked. On success the window owns the region and the caller's
// handle is no longer valid; on failure (0) the caller keeps it.
int SetWindowRgn(HWND window, HRGN region, BOOL redraw);
// Copies the window's region into an existing region: its kind, or ERROR
// when the window has none.
int GetWindowRgn(HWND window, HRGN region);
