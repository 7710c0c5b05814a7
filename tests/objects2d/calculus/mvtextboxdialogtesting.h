// Shared by the tests of the text box dialogs of both pages: a control's
// text, its notifications, a preset chosen from the closed list, and the
// character format at a place of the editor.
#pragma once

#include <string>

#include "objects2d/calculus/mvtextboxdialog.h"
#include "platform/win/commctrl.h"
#include "platform/win/richedit.h"
#include "platform/win/winuser.h"

inline std::u16string TextOf(HWND window) {
    WCHAR text[512] = {};
    GetWindowTextW(window, text, 512);
    return text;
}

inline void Notify(HWND dialog, int id, WORD code) {
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

inline void Click(HWND dialog, int id) {
    Notify(dialog, id, BN_CLICKED);
}

inline CHARFORMATW FormatAt(HWND editor, int index) {
    SendMessageW(editor, EM_SETSEL, index, index);
    CHARFORMATW format;
    SendMessageW(editor, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    return format;
}

// Entry 0 of the closed preset list is its prompt, preset n is entry n + 1.
inline void ChoosePreset(HWND dialog, int entry) {
    SendDlgItemMessageW(dialog, mvtextboxdialog::IdPresets, CB_SETCURSEL, entry, 0);
    Notify(dialog, mvtextboxdialog::IdPresets, CBN_SELCHANGE);
}
