// The rich edit control's character formats and its protected-text
// notification, as far as the program's rich-text editor (ui/mvrichedit)
// keeps them: bold, colour and protection, set and read on the selection
// or the whole text, and EN_PROTECTED asking the parent before protected
// text changes; and the message by which such an editor has the edit
// control show each character's bold and colour.
#pragma once

#include "platform/win/commctrl.h"
#include "platform/win/windef.h"
#include "platform/win/winmessages.h"

constexpr UINT EM_GETCHARFORMAT = WM_USER + 58;
constexpr UINT EM_GETEVENTMASK = WM_USER + 59;
constexpr UINT EM_SETCHARFORMAT = WM_USER + 68;
constexpr UINT EM_SETEVENTMASK = WM_USER + 69;

// Our own: the styles the edit control shows its characters in (wParam
// the count, lParam the first mveditcharstyle; characters past the count
// show plainly, all of them after a count of 0).
constexpr UINT MV_EM_SETCHARSTYLES = WM_USER + 0x200;

// How one character shows: bold, and its colour (0: the control's text colour).
struct mveditcharstyle {
    bool bold = false;
    COLORREF colour = 0;
    bool operator==(const mveditcharstyle&) const = default;
};

constexpr UINT EN_PROTECTED = 0x0704;
constexpr DWORD ENM_PROTECTED = 0x00200000;

// EM_SETCHARFORMAT's wParam.
constexpr WPARAM SCF_DEFAULT = 0x0000;
constexpr WPARAM SCF_SELECTION = 0x0001;
constexpr WPARAM SCF_ALL = 0x0004;

constexpr DWORD CFM_BOLD = 0x00000001;
constexpr DWORD CFM_PROTECTED = 0x00000010;
constexpr DWORD CFM_COLOR = 0x40000000;
constexpr DWORD CFE_BOLD = 0x00000001;
constexpr DWORD CFE_PROTECTED = 0x00000010;
constexpr DWORD CFE_AUTOCOLOR = 0x40000000;

struct CHARFORMATW {
    UINT cbSize = sizeof(CHARFORMATW);
    DWORD dwMask = 0;
    DWORD dwEffects = 0;
    LONG yHeight = 0;
    LONG yOffset = 0;
    COLORREF crTextColor = 0;
    BYTE bCharSet = 0;
    BYTE bPitchAndFamily = 0;
    WCHAR szFaceName[32] = {};
};

struct CHARRANGE {
    LONG cpMin = 0;
    LONG cpMax = 0;
};

// Sent to the parent (WM_NOTIFY) before protected text would change; a
// non-zero answer refuses the change.
struct ENPROTECTED {
    NMHDR nmhdr;
    UINT msg = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    CHARRANGE chrg;
};
