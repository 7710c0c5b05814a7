// Makes dialogs from templates and runs them modally: the work behind
// CreateDialog, DialogBox and MessageBox (see the .cpp).
#pragma once

#include "platform/win/mvdialogtemplate.h"

class mvdialogfactory {
public:
    // The dialog window with its controls, after WM_INITDIALOG; not shown.
    // Null when the window or, without DS_NOFAILCREATE, a control cannot be made.
    // A modal dialog is placed as one (never as a tool window).
    static HWND Create(HINSTANCE instance, const mvdialogtemplate& dialog, HWND owner, DLGPROC procedure,
                       LPARAM param, bool modal = false);
    // Shows the dialog over its disabled owner and runs it until EndDialog:
    // its result, or -1 when it cannot be made or nobody could answer it.
    static INT_PTR RunModal(HINSTANCE instance, const mvdialogtemplate& dialog, HWND owner, DLGPROC procedure,
                            LPARAM param);
};
