// The dialog half of the platform API: dialogs made from templates (in a
// module, type RT_DIALOG, or in memory), modeless (CreateDialogParam) and
// modal (DialogBoxParam: its own message loop, the owner disabled); the
// dialog manager (DefDlgProc with the default button, focus kept across
// activation, WM_NEXTDLGCTL; IsDialogMessage with Tab and Shift+Tab through
// the WS_TABSTOP controls in template order, arrow keys within WS_GROUP
// groups, Enter for the default button, Escape for Cancel and mnemonics);
// the dialog-item helpers; dialog units converted through the dialog font's
// base units at the display's resolution; and message boxes, drawn as
// dialogs. In tests, modal dialogs and message boxes that wait for the user
// take answers from mvscripteddialogs.
//
// Not here: dialog menus, DS_CENTERMOUSE, DM_REPOSITION, WM_ENTERIDLE,
// control creation data in templates, message boxes' Help button (MB_HELP),
// MessageBoxIndirect and system-modal boxes.
#pragma once

#include "platform/win/winuser.h"

using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

// The head of a dialog template record in memory; the rest of the record
// follows it (the format is given in mvdialogtemplate.h).
struct DLGTEMPLATE {
    WORD version;
    WORD controlCount;
    DWORD byteLength;
};
using LPCDLGTEMPLATEW = const DLGTEMPLATE*;

// The class of dialog windows.
inline constexpr LPCWSTR WC_DIALOG = u"#32770";

// Dialog styles.
constexpr DWORD DS_ABSALIGN = 0x0001;
constexpr DWORD DS_SYSMODAL = 0x0002;
constexpr DWORD DS_3DLOOK = 0x0004;
constexpr DWORD DS_FIXEDSYS = 0x0008;
constexpr DWORD DS_NOFAILCREATE = 0x0010;
constexpr DWORD DS_LOCALEDIT = 0x0020;
constexpr DWORD DS_SETFONT = 0x0040;
constexpr DWORD DS_MODALFRAME = 0x0080;
constexpr DWORD DS_NOIDLEMSG = 0x0100;
constexpr DWORD DS_SETFOREGROUND = 0x0200;
constexpr DWORD DS_CONTROL = 0x0400;
constexpr DWORD DS_CENTER = 0x0800;
constexpr DWORD DS_CENTERMOUSE = 0x1000;
constexpr DWORD DS_CONTEXTHELP = 0x2000;
constexpr DWORD DS_SHELLFONT = DS_SETFONT | DS_FIXEDSYS;

// Dialog window words: the result of the message being handled, the dialog
// procedure and the application's own value.
constexpr int DWLP_MSGRESULT = 0;
constexpr int DWLP_DLGPROC = static_cast<int>(sizeof(LONG_PTR));
constexpr int DWLP_USER = static_cast<int>(2 * sizeof(LONG_PTR));
constexpr int DLGWINDOWEXTRA = static_cast<int>(3 * sizeof(LONG_PTR));

// Standard command ids (buttons of dialogs and message boxes).
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;
constexpr int IDCLOSE = 8;
constexpr int IDHELP = 9;
constexpr int IDTRYAGAIN = 10;
constexpr int IDCONTINUE = 11;

// Dialog messages.
constexpr UINT DM_GETDEFID = WM_USER + 0;
constexpr UINT DM_SETDEFID = WM_USER + 1;
// The high word of a DM_GETDEFID answer that holds an id.
constexpr WORD DC_HASDEFID = 0x534B;

// Message box types, icons, default buttons and options.
constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_ABORTRETRYIGNORE = 0x0002;
constexpr UINT MB_YESNOCANCEL = 0x0003;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_RETRYCANCEL = 0x0005;
constexpr UINT MB_CANCELTRYCONTINUE = 0x0006;
constexpr UINT MB_ICONHAND = 0x0010;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONASTERISK = 0x0040;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_DEFBUTTON1 = 0x0000;
constexpr UINT MB_DEFBUTTON2 = 0x0100;
constexpr UINT MB_DEFBUTTON3 = 0x0200;
constexpr UINT MB_APPLMODAL = 0x0000;
constexpr UINT MB_TASKMODAL = 0x2000;
constexpr UINT MB_SETFOREGROUND = 0x00010000;
constexpr UINT MB_TOPMOST = 0x00040000;
constexpr UINT MB_RIGHT = 0x00080000;
constexpr UINT MB_RTLREADING = 0x00100000;
constexpr UINT MB_TYPEMASK = 0x000F;
constexpr UINT MB_ICONMASK = 0x00F0;
constexpr UINT MB_DEFMASK = 0x0F00;

// Dialogs.
HWND CreateDialogParamW(HINSTANCE instance, LPCWSTR templateName, HWND parent, DLGPROC procedure,
                        LPARAM param);
HWND CreateDialogIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND parent,
                                DLGPROC procedure, LPARAM param);
// Modal: -1 when the dialog cannot be made (or, in tests, was left waiting
// with no answer scripted); otherwise the EndDialog result.
INT_PTR DialogBoxParamW(HINSTANCE instance, LPCWSTR templateName, HWND owner, DLGPROC procedure,
                        LPARAM param);
INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND owner,
                                DLGPROC procedure, LPARAM param);
BOOL EndDialog(HWND dialog, INT_PTR result);
LRESULT DefDlgProcW(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The dialog manager.
BOOL IsDialogMessageW(HWND dialog, MSG* message);
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);

// Dialog items.
UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR buffer, int bufferLength);
BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text);
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId);
LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);

// Dialog units: MapDialogRect uses the dialog's own font; GetDialogBaseUnits
// gives the base units of the system font (low word horizontal).
BOOL MapDialogRect(HWND dialog, RECT* rect);
LONG GetDialogBaseUnits();

// Message boxes: the id of the button chosen; 0 when the box cannot be shown.
int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);

// The names without the W suffix, and the forms without a parameter.
inline HWND CreateDialogParam(HINSTANCE instance, LPCWSTR templateName, HWND parent, DLGPROC procedure,
                              LPARAM param) {
    return CreateDialogParamW(instance, templateName, parent, procedure, param);
}
inline HWND CreateDialogW(HINSTANCE instance, LPCWSTR templateName, HWND parent, DLGPROC procedure) {
    return CreateDialogParamW(instance, templateName, parent, procedure, 0);
}
inline HWND CreateDialogIndirectParam(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND parent,
                                      DLGPROC procedure, LPARAM param) {
    return CreateDialogIndirectParamW(instance, dialogTemplate, parent, procedure, param);
}
inline INT_PTR DialogBoxParam(HINSTANCE instance, LPCWSTR templateName, HWND owner, DLGPROC procedure,
                              LPARAM param) {
    return DialogBoxParamW(instance, templateName, owner, procedure, param);
}
inline INT_PTR DialogBoxW(HINSTANCE instance, LPCWSTR templateName, HWND owner, DLGPROC procedure) {
    return DialogBoxParamW(instance, templateName, owner, procedure, 0);
}
inline INT_PTR DialogBoxIndirectParam(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND owner,
                                      DLGPROC procedure, LPARAM param) {
    return DialogBoxIndirectParamW(instance, dialogTemplate, owner, procedure, param);
}
inline LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefDlgProcW(dialog, message, wParam, lParam);
}
inline BOOL IsDialogMessage(HWND dialog, MSG* message) {
    return IsDialogMessageW(dialog, message);
}
inline UINT GetDlgItemText(HWND dialog, int id, LPWSTR buffer, int bufferLength) {
    return GetDlgItemTextW(dialog, id, buffer, bufferLength);
}
inline BOOL SetDlgItemText(HWND dialog, int id, LPCWSTR text) {
    return SetDlgItemTextW(dialog, id, text);
}
inline LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    return SendDlgItemMessageW(dialog, id, message, wParam, lParam);
}
inline int MessageBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
    return MessageBoxW(owner, text, caption, type);
}
