// Where a tool window opens: near a preferred corner inside an area (the
// workspace below a main window's bars, so that it never covers them), on
// a free spot beside or below the tool windows already shown, so that it
// hides none of them, and on the screen.
#pragma once

#include "platform/win/winuser.h"

// The place, in screen coordinates, for a window of that size: the free
// spot nearest preferred whose whole rectangle lies in area and meets no
// other visible top-level tool window or owned window (self aside). A
// window that may be smaller (down to shortest high) is made as much
// shorter as a free spot asks. When no spot is free, preferred at full
// size, kept inside area and the screen.
RECT mvPlaceToolWindow(SIZE size, const RECT& area, POINT preferred, HWND self = nullptr, int shortest = 0);

// The area below and right of the client area's top-left corner of the
// window, to the screen's right and bottom edges, in screen coordinates.
RECT mvToolWindowAreaBelow(HWND window);
