// The tab control ("SysTabControl32") as property sheets use it: its class
// name, messages, notifications and item record. The control itself is in
// ctltab.cpp; its class is registered as the library loads.
#pragma once

#include "platform/win/commctrl.h"

inline constexpr LPCWSTR WC_TABCONTROLW = u"SysTabControl32";
inline constexpr LPCWSTR WC_TABCONTROL = WC_TABCONTROLW;

// Item record fields (TCITEMW::mask).
constexpr UINT TCIF_TEXT = 0x0001;
constexpr UINT TCIF_PARAM = 0x0008;

struct TCITEMW {
    UINT mask = 0;
    DWORD dwState = 0;
    DWORD dwStateMask = 0;
    LPWSTR pszText = nullptr;
    int cchTextMax = 0;
    int iImage = -1;
    LPARAM lParam = 0;
};

// Messages.
constexpr UINT TCM_FIRST = 0x1300;
constexpr UINT TCM_GETITEMCOUNT = TCM_FIRST + 4;
constexpr UINT TCM_DELETEITEM = TCM_FIRST + 8;
constexpr UINT TCM_DELETEALLITEMS = TCM_FIRST + 9;
// wParam the item, lParam the RECT* that receives its place.
constexpr UINT TCM_GETITEMRECT = TCM_FIRST + 10;
constexpr UINT TCM_GETCURSEL = TCM_FIRST + 11;
// Selects without notifying; the previous selection, or -1 for a bad index.
constexpr UINT TCM_SETCURSEL = TCM_FIRST + 12;
// wParam FALSE: the control's rectangle (RECT* in lParam) becomes the area
// its pages show in; TRUE: the other way round.
constexpr UINT TCM_ADJUSTRECT = TCM_FIRST + 40;
constexpr UINT TCM_GETITEMW = TCM_FIRST + 60;
constexpr UINT TCM_SETITEMW = TCM_FIRST + 61;
// wParam the place, lParam the TCITEMW*; the index given, or -1.
constexpr UINT TCM_INSERTITEMW = TCM_FIRST + 62;

// Notifications (WM_NOTIFY to the parent, an NMHDR).
constexpr UINT TCN_FIRST = 0U - 550U;
constexpr UINT TCN_SELCHANGE = TCN_FIRST - 1;
// Before the selection moves; a non-zero answer keeps it.
constexpr UINT TCN_SELCHANGING = TCN_FIRST - 2;

LRESULT mvTabControlProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
