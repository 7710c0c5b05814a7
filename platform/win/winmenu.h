// Popup menus made by programs: items with a command id, a text, a check
// mark and a greyed or disabled state, separators and nested popups, kept
// behind menu handles (a stale handle is refused). TrackPopupMenu shows one
// at a screen point, modally: the owner is sent WM_ENTERMENULOOP, then
// WM_INITMENUPOPUP for the menu and each nested popup (so that it can set
// their states), and WM_EXITMENULOOP once the menu is gone; the chosen
// command is posted to the owner as WM_COMMAND, or with TPM_RETURNCMD
// returned instead; TPM_NONOTIFY sends the owner none of these messages. The menu shows as the command bars'
// popup (its code is platform/commandbars/mvmenupopup.cpp), so every popup of the program looks and answers
// alike: mouse release or Enter picks, Escape or a click outside closes without a choice, and headless with
// no input queued it closes at once.
//
// Not here: menu bars of windows, bitmaps and owner-drawn items, radio
// checks, default items, the alignment flags of TrackPopupMenu (the menu
// opens with its top left corner at the point, kept on the screen).
#pragma once

#include "platform/win/winsystemmenu.h"

constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_SEPARATOR = 0x0800;

// What the item functions answer for an item that is not there.
constexpr UINT MV_NO_MENU_ITEM = 0xFFFFFFFF;

constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_NONOTIFY = 0x0080;
constexpr UINT TPM_RETURNCMD = 0x0100;

HMENU CreatePopupMenu();
// Destroys the menu and the popups it holds.
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);
// With MF_POPUP, item is the popup's handle, which the menu then owns.
BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR item, LPCWSTR text);
// Changes a command item's or separator's flags, id and text in place
// (popup items are not changed, nor made).
BOOL ModifyMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR item, LPCWSTR text);
// -1 for an unknown menu.
int GetMenuItemCount(HMENU menu);
// The command id at the position: 0 for a separator, 0xFFFFFFFF for a popup or no item.
UINT GetMenuItemID(HMENU menu, int position);
HMENU GetSubMenu(HMENU menu, int position);
// The item's text copied into the buffer (cut to fit); its length.
int GetMenuStringW(HMENU menu, UINT item, LPWSTR buffer, int size, UINT flags);
// The previous check state (MF_CHECKED or MF_UNCHECKED), or 0xFFFFFFFF for no item.
DWORD CheckMenuItem(HMENU menu, UINT item, UINT check);
// TrackPopupMenu with TPM_RETURNCMD: the chosen command, 0 when none was
// chosen; without it, TRUE once the menu closed. FALSE for an unknown menu
// or owner window.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* ignored);

// The flags an item was given, for the popup that shows it (MF_BYCOMMAND or
// MF_BYPOSITION); 0xFFFFFFFF for no item.
UINT mvGetMenuItemFlags(HMENU menu, UINT item, UINT flags);

// The popup menus' part of EnableMenuItem and GetMenuState (winsystemmenu.h),
// which hand them every handle that is not a system menu.
UINT mvEnablePopupMenuItem(HMENU menu, UINT item, UINT flags);
UINT mvGetPopupMenuState(HMENU menu, UINT item, UINT flags);
