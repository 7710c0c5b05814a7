// The modeless find and replace dialogs (FindTextW, ReplaceTextW;
// commdlgfind.cpp): they tell their owner of each button pressed through the
// registered message FINDMSGSTRINGW, with the caller's FINDREPLACEW filled
// with the dialog's texts and choices. CommDlgExtendedError tells why a
// request made no dialog.
#pragma once

#include "platform/win/commdlg.h"

// Find and replace dialog flags (FINDREPLACEW::Flags): the choices the
// dialog shows and reports, the button that was pressed, and the parts to
// leave out.
constexpr DWORD FR_DOWN = 0x00000001;
constexpr DWORD FR_WHOLEWORD = 0x00000002;
constexpr DWORD FR_MATCHCASE = 0x00000004;
constexpr DWORD FR_FINDNEXT = 0x00000008;
constexpr DWORD FR_REPLACE = 0x00000010;
constexpr DWORD FR_REPLACEALL = 0x00000020;
constexpr DWORD FR_DIALOGTERM = 0x00000040;
constexpr DWORD FR_SHOWHELP = 0x00000080;
constexpr DWORD FR_ENABLEHOOK = 0x00000100;
constexpr DWORD FR_ENABLETEMPLATE = 0x00000200;
constexpr DWORD FR_NOUPDOWN = 0x00000400;
constexpr DWORD FR_NOMATCHCASE = 0x00000800;
constexpr DWORD FR_NOWHOLEWORD = 0x00001000;
constexpr DWORD FR_HIDEUPDOWN = 0x00004000;
constexpr DWORD FR_HIDEMATCHCASE = 0x00008000;
constexpr DWORD FR_HIDEWHOLEWORD = 0x00010000;

// The message the find and replace dialogs send their owner (lParam the
// caller's FINDREPLACEW), registered under this name.
inline constexpr LPCWSTR FINDMSGSTRINGW = u"commdlg_FindReplace";

// The find and replace dialogs' controls.
constexpr int FindWhatEditId = 0x480;
constexpr int ReplaceWithEditId = 0x481;
constexpr int WholeWordCheckId = 0x410;
constexpr int MatchCaseCheckId = 0x411;
constexpr int UpRadioId = 0x420;
constexpr int DownRadioId = 0x421;
constexpr int ReplaceButtonId = 0x400;
constexpr int ReplaceAllButtonId = 0x401;

using LPFRHOOKPROC = UINT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

// The caller's structure lives as long as the dialog: the dialog writes the
// texts and choices into it before each message to the owner.
struct FINDREPLACEW {
    DWORD lStructSize = sizeof(FINDREPLACEW);
    HWND hwndOwner = nullptr;
    HINSTANCE hInstance = nullptr;
    DWORD Flags = 0;
    LPWSTR lpstrFindWhat = nullptr;
    LPWSTR lpstrReplaceWith = nullptr;
    // The buffers' sizes in characters, the ending zero included.
    WORD wFindWhatLen = 0;
    WORD wReplaceWithLen = 0;
    LPARAM lCustData = 0;
    LPFRHOOKPROC lpfnHook = nullptr;
    LPCWSTR lpTemplateName = nullptr;
};
using LPFINDREPLACEW = FINDREPLACEW*;

// The dialogs, shown: their window, or null when the structure is not
// usable.
HWND FindTextW(FINDREPLACEW* request);
HWND ReplaceTextW(FINDREPLACEW* request);

using FINDREPLACE = FINDREPLACEW;
