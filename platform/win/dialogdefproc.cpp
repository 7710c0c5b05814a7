// DefDlgProc, the window procedure of the dialog class: the dialog
// procedure sees each message first; what it leaves is done here: the
// background from WM_CTLCOLORDLG, the focus kept when the dialog is left and
// given back when it returns, WM_CLOSE as Cancel, WM_NEXTDLGCTL, the default
// button (DM_GETDEFID, DM_SETDEFID) and the dialog font (WM_GETFONT).
#include "platform/win/commctrl.h"
#include "platform/win/mvdialogrecord.h"
#include "platform/win/wingdi.h"

namespace {

// Messages whose answer the dialog procedure returns itself instead of
// through DWLP_MSGRESULT.
constexpr UINT CharToItemMessage = 0x002F;
constexpr UINT VirtualKeyToItemMessage = 0x002E;
constexpr UINT QueryDragIconMessage = 0x0037;
constexpr UINT CompareItemMessage = 0x0039;

bool AnswersDirectly(UINT message) {
    return message == WM_INITDIALOG || message == CharToItemMessage || message == VirtualKeyToItemMessage ||
           message == QueryDragIconMessage || message == CompareItemMessage ||
           (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC);
}

HWND FocusWithin(HWND dialog) {
    HWND focus = GetFocus();
    return focus != nullptr && IsChild(dialog, focus) ? focus : nullptr;
}

void SaveFocus(HWND dialog) {
    if (mvdialogrecord* record = mvdialogrecord::Find(dialog)) {
        if (HWND focus = FocusWithin(dialog)) {
            record->savedFocus = focus;
        }
    }
}

// Gives the focus back to the control that had it, or else to the first tab stop.
void RestoreFocus(HWND dialog) {
    mvdialogrecord* record = mvdialogrecord::Find(dialog);
    if (record == nullptr || IsIconic(dialog)) {
        return;
    }
    HWND saved = record->savedFocus;
    if (saved != nullptr && IsChild(dialog, saved) && IsWindowEnabled(saved) &&
        (GetWindowLongPtrW(saved, GWL_STYLE) & WS_VISIBLE) != 0) {
        SetFocus(saved);
        mvdialogrecord::ShowDefaultButton(dialog, saved);
        return;
    }
    if (HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE)) {
        mvdialogrecord::FocusControl(dialog, first);
    } else {
        // A dialog without controls takes the keys itself.
        SetFocus(dialog);
    }
}

LRESULT EraseBackground(HWND dialog, HDC dc) {
    auto brush = reinterpret_cast<HBRUSH>(
        SendMessageW(dialog, WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(dialog)));
    if (brush == nullptr) {
        return 0;
    }
    RECT client;
    GetClientRect(dialog, &client);
    FillRect(dc, &client, brush);
    return 1;
}

// wParam: the control when lParam's low word is set; else 0 for the next
// tab stop after the focus and anything else for the one before.
void NextDialogControl(HWND dialog, WPARAM wParam, LPARAM lParam) {
    HWND target = LOWORD(static_cast<DWORD_PTR>(lParam)) != 0
                      ? reinterpret_cast<HWND>(wParam)
                      : GetNextDlgTabItem(dialog, FocusWithin(dialog), wParam != 0 ? TRUE : FALSE);
    if (target != nullptr && IsChild(dialog, target)) {
        mvdialogrecord::FocusControl(dialog, target);
    }
}

void SetDefaultId(HWND dialog, int id) {
    if (mvdialogrecord* record = mvdialogrecord::Find(dialog)) {
        record->defaultId = id;
        mvdialogrecord::ShowDefaultButton(dialog, FocusWithin(dialog));
    }
}

LRESULT DefaultDialogAction(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    mvdialogrecord* record = mvdialogrecord::Find(dialog);
    switch (message) {
    case WM_ERASEBKGND:
        return EraseBackground(dialog, reinterpret_cast<HDC>(wParam));
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            SaveFocus(dialog);
        } else {
            RestoreFocus(dialog);
        }
        return 0;
    case WM_SETFOCUS:
        RestoreFocus(dialog);
        return 0;
    case WM_SHOWWINDOW:
        if (wParam == FALSE) {
            SaveFocus(dialog);
        }
        return DefWindowProcW(dialog, message, wParam, lParam);
    case WM_CLOSE: {
        // Closing is Cancel, unless the dialog shows a Cancel button that is disabled.
        HWND cancel = GetDlgItem(dialog, IDCANCEL);
        if (cancel == nullptr || IsWindowEnabled(cancel)) {
            PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                         reinterpret_cast<LPARAM>(cancel));
        }
        return 0;
    }
    case WM_NEXTDLGCTL:
        NextDialogControl(dialog, wParam, lParam);
        return 0;
    case DM_GETDEFID:
        return record != nullptr && record->defaultId != 0
                   ? static_cast<LRESULT>(MAKELONG(static_cast<WORD>(record->defaultId), DC_HASDEFID))
                   : 0;
    case DM_SETDEFID:
        SetDefaultId(dialog, static_cast<int>(wParam));
        return TRUE;
    case WM_SETFONT:
        if (record != nullptr) {
            record->font = reinterpret_cast<HFONT>(wParam);
        }
        return 0;
    case WM_GETFONT:
        return record != nullptr ? reinterpret_cast<LRESULT>(record->font) : 0;
    case WM_NCDESTROY:
        mvdialogrecord::Detach(dialog);
        return DefWindowProcW(dialog, message, wParam, lParam);
    default:
        return DefWindowProcW(dialog, message, wParam, lParam);
    }
}

ATOM RegisterDialogClass() {
    WNDCLASSEXW description;
    description.style = CS_DBLCLKS | CS_SAVEBITS;
    description.lpfnWndProc = DefDlgProcW;
    description.cbWndExtra = DLGWINDOWEXTRA;
    description.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // the arrow
    description.lpszClassName = WC_DIALOG;
    return RegisterClassExW(&description);
}

// The dialog class is a system class, there from the time the library loads.
[[maybe_unused]] const ATOM dialogClass = RegisterDialogClass();

} // namespace

LRESULT DefDlgProcW(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    SetWindowLongPtrW(dialog, DWLP_MSGRESULT, 0);
    auto procedure = reinterpret_cast<DLGPROC>(GetWindowLongPtrW(dialog, DWLP_DLGPROC));
    const INT_PTR handled = procedure != nullptr ? procedure(dialog, message, wParam, lParam) : FALSE;
    if (handled != FALSE) {
        return AnswersDirectly(message) ? handled : GetWindowLongPtrW(dialog, DWLP_MSGRESULT);
    }
    if (!IsWindow(dialog)) {
        return 0;
    }
    return DefaultDialogAction(dialog, message, wParam, lParam);
}
