// Where a tool window opens: inside the workspace of the main window it
// belongs to (the room below its menu bar, toolbars and page tabs, so that
// it never covers them), on a free spot beside or below the tool windows
// already shown, so that it hides none of them where the screen has room,
// and on the screen. Every tool window is placed by these functions: the
// modeless tool-window dialogs, the on-screen keyboard, the function
// calculator and the instructions windows; a dialog centred over one of
// them keeps inside the same workspace.
#pragma once

#include "platform/win/winuser.h"

// The workspace of the main window the window belongs to (its top-level
// window, or the top-level window owning that, up to one with an MDI
// client or no owner), in screen coordinates: the client area of its MDI
// client, which lies below the bars and the page tabs and beside the
// docked panes. A main window without one (a container hosting a page)
// gives the area below and right of its client corner; no window, the
// screen's work area.
RECT mvToolWindowWorkspace(HWND window);
// Whether the window's main window has an MDI client (the workspace above).
bool mvHasMdiWorkspace(HWND window);

// Where a tool window of the owner opens, in screen coordinates: the free
// spot of the owner's workspace nearest the owner's client corner moved by
// offset (kept in the workspace) that meets no other visible top-level
// tool window or owned window (self aside). A window that may be smaller
// (down to shortest high) is made as much shorter as a free spot asks.
// When no spot is free, the spot (at the shortest height allowed) that
// covers the least of the others; a window larger than the workspace, the
// preferred spot kept on the screen.
RECT mvPlaceOwnedToolWindow(HWND owner, SIZE size, POINT offset = {}, HWND self = nullptr, int shortest = 0);

// The same nearest the foot of the workspace, centred across it (the
// on-screen keyboard, which stays away from the top, where pages are typed into).
RECT mvPlaceToolWindowAtFoot(HWND owner, SIZE size, HWND self = nullptr);

// A rectangle moved, not resized, as little as keeps it inside area where it fits.
RECT mvKeepInside(const RECT& place, const RECT& area);
