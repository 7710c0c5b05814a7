// The system menu of a window, as far as programs change it: the states of
// its commands (SC_CLOSE and the others), which a program greys or
// disables. The window's default processing does not carry out a
// system command that is greyed or disabled: a window whose Close is greyed
// cannot be closed from its close box, the desktop or Alt+F4.
//
// EnableMenuItem and GetMenuState serve the popup menus of winmenu.h too.
//
// Not here: showing the menu, adding or removing its items.
#pragma once

#include "platform/win/winmessages.h"
#include "platform/win/winuser.h"

constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;

// The window's system menu; with revert, its commands are enabled again and
// null is returned.
HMENU GetSystemMenu(HWND window, BOOL revert);
// Sets a command's state (MF_BYCOMMAND only); the previous state, or
// 0xFFFFFFFF for a menu or command that does not exist.
UINT EnableMenuItem(HMENU menu, UINT item, UINT flags);
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
// Whether the window's default processing carries out the system command.
bool mvIsSystemCommandEnabled(HWND window, UINT command);
