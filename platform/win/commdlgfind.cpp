// The modeless find and replace dialogs (FindTextW, ReplaceTextW). Each
// button the user presses copies the dialog's texts and choices into the
// caller's FINDREPLACEW and sends the owner the registered message
// FINDMSGSTRINGW with it: Find Next (FR_FINDNEXT), Replace (FR_REPLACE),
// Replace All (FR_REPLACEALL); Cancel and the close box send FR_DIALOGTERM
// and destroy the dialog. The buttons that act on the text are enabled only
// while there is something to find. The owner's message loop passes the
// dialog's keys through IsDialogMessage, as for any modeless dialog.
//
// Not here: the Help button (FR_SHOWHELP), hooks and custom templates.
#include <algorithm>
#include <string>

#include "platform/win/commctrl.h"
#include "platform/win/commdlgfind.h"
#include "platform/win/mvcommondialogask.h"
#include "platform/win/mvdialogfactory.h"
#include "platform/win/mvdialogtemplate.h"
#include "platform/win/windialog.h"

namespace {

using mvcommondialog::CheckRequest;

// DS_SETFONT means the template carries a font, so Template must set pointSize and fontFace for
// both dialogs.
constexpr DWORD DialogStyle = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
constexpr DWORD TextStyle = WS_CHILD | WS_VISIBLE | SS_LEFT;
// ES_AUTOHSCROLL lets the text run past the width of the box; its length is bounded by the
// EM_LIMITTEXT that Initialise sends.
constexpr DWORD EditStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL;
// Auto check boxes toggle themselves, so the dialog procedure does not handle their clicks and
// Notify reads their state when a button is pressed.
constexpr DWORD CheckStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr DWORD ButtonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
// Notify clears the bits of these two masks and works them out afresh for each message; the other
// bits of the caller's Flags pass through untouched.
constexpr DWORD ChoiceFlags = FR_DOWN | FR_WHOLEWORD | FR_MATCHCASE;
constexpr DWORD ButtonFlags = FR_FINDNEXT | FR_REPLACE | FR_REPLACEALL | FR_DIALOGTERM;

// Takes plain ints so that the layout can be written as literals; they are narrowed to 16 bits, so
// coordinates and sizes must fit that range.
mvdialogitem Item(LPCWSTR className, DWORD style, int id, LPCWSTR text, int x, int y, int width, int height) {
    mvdialogitem item;
    item.className = className;
    item.style = style;
    item.id = id;
    item.text = text;
    item.x = static_cast<int16_t>(x);
    item.y = static_cast<int16_t>(y);
    item.width = static_cast<int16_t>(width);
    item.height = static_cast<int16_t>(height);
    return item;
}

// Lays out one of the two dialogs. The order of the items is the tab order, and WS_GROUP marks
// where a new group of controls begins. Only the replace layout holds ReplaceWithEditId, and
// Notify tells the dialogs apart by that control, so it must stay out of the find layout.
mvdialogtemplate Template(bool replace) {
    mvdialogtemplate dialog;
    dialog.style = DialogStyle;
    dialog.pointSize = 8;
    dialog.fontFace = u"MS Shell Dlg";
    auto& items = dialog.items;
    if (!replace) {
        dialog.caption = u"Find";
        dialog.width = 236;
        dialog.height = 62;
        // The label comes directly before its edit box because a static control cannot take the
        // focus: its mnemonic, Alt+N, moves on to the next control. Nothing looks the label up,
        // hence the id -1.
        items.push_back(Item(WC_STATIC, TextStyle, -1, u"Fi&nd what:", 4, 8, 42, 8));
        items.push_back(Item(WC_EDIT, EditStyle | WS_GROUP, FindWhatEditId, u"", 47, 7, 128, 12));
        items.push_back(Item(WC_BUTTON, CheckStyle | WS_GROUP, WholeWordCheckId, u"Match &whole word only", 4,
                             26, 100, 12));
        items.push_back(Item(WC_BUTTON, CheckStyle, MatchCaseCheckId, u"Match &case", 4, 42, 64, 12));
        items.push_back(
            Item(WC_BUTTON, WS_CHILD | WS_VISIBLE | BS_GROUPBOX, -1, u"Direction", 107, 26, 68, 28));
        // Only the first radio button has WS_GROUP. Up and Down therefore form one group, in which
        // checking one clears the other, and the WS_GROUP on Find Next ends it.
        items.push_back(Item(WC_BUTTON, WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON,
                             UpRadioId, u"&Up", 111, 38, 25, 12));
        items.push_back(Item(WC_BUTTON, WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, DownRadioId, u"&Down",
                             138, 38, 35, 12));
        // BS_PUSHBUTTON is zero, so adding BS_DEFPUSHBUTTON to ButtonStyle gives a valid default
        // button, the one that Enter presses.
        items.push_back(
            Item(WC_BUTTON, ButtonStyle | WS_GROUP | BS_DEFPUSHBUTTON, IDOK, u"&Find Next", 182, 5, 50, 14));
        items.push_back(Item(WC_BUTTON, ButtonStyle, IDCANCEL, u"Cancel", 182, 23, 50, 14));
        return dialog;
    }
    dialog.caption = u"Replace";
    dialog.width = 230;
    dialog.height = 94;
    items.push_back(Item(WC_STATIC, TextStyle, -1, u"Fi&nd what:", 4, 9, 48, 8));
    items.push_back(Item(WC_EDIT, EditStyle | WS_GROUP, FindWhatEditId, u"", 54, 7, 114, 12));
    items.push_back(Item(WC_STATIC, TextStyle, -1, u"Re&place with:", 4, 26, 48, 8));
    items.push_back(Item(WC_EDIT, EditStyle | WS_GROUP, ReplaceWithEditId, u"", 54, 24, 114, 12));
    items.push_back(
        Item(WC_BUTTON, CheckStyle | WS_GROUP, WholeWordCheckId, u"Match &whole word only", 5, 46, 104, 12));
    items.push_back(Item(WC_BUTTON, CheckStyle, MatchCaseCheckId, u"Match &case", 5, 62, 59, 12));
    items.push_back(
        Item(WC_BUTTON, ButtonStyle | WS_GROUP | BS_DEFPUSHBUTTON, IDOK, u"&Find Next", 174, 4, 50, 14));
    items.push_back(Item(WC_BUTTON, ButtonStyle, ReplaceButtonId, u"&Replace", 174, 21, 50, 14));
    items.push_back(Item(WC_BUTTON, ButtonStyle, ReplaceAllButtonId, u"Replace &All", 174, 38, 50, 14));
    items.push_back(Item(WC_BUTTON, ButtonStyle, IDCANCEL, u"Cancel", 174, 55, 50, 14));
    return dialog;
}

// Gives the pointer Initialise stored in the window; it is null before WM_INITDIALOG and again
// once Terminate has cleared it.
FINDREPLACEW* RequestOf(HWND dialog) {
    return reinterpret_cast<FINDREPLACEW*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

std::u16string ItemText(HWND dialog, int id) {
    // The length leaves out the ending zero, so one more character is reserved for it, and the
    // resize to the count copied drops it again: "cat" needs a buffer of 4 and ends as a string of
    // 3.
    std::u16string text(static_cast<size_t>(GetWindowTextLengthW(GetDlgItem(dialog, id))) + 1, u'\0');
    text.resize(GetDlgItemTextW(dialog, id, text.data(), static_cast<int>(text.size())));
    return text;
}

// Copies a text into a caller's buffer of capacity characters, cut to fit.
void CopyInto(const std::u16string& text, LPWSTR buffer, WORD capacity) {
    // Besides guarding the null pointer, this keeps capacity - 1u below from wrapping round when
    // the capacity is zero.
    if (buffer == nullptr || capacity == 0) {
        return;
    }
    // One place is kept for the ending zero: with a capacity of 4, "search" is stored as "sea" and
    // a zero.
    const size_t length = std::min<size_t>(text.size(), capacity - 1u);
    std::copy_n(text.begin(), length, buffer);
    buffer[length] = 0;
}

void ShowItem(HWND dialog, int id, bool shown, bool enabled) {
    HWND item = GetDlgItem(dialog, id);
    // A control that the current layout lacks is passed over, so Initialise can treat both dialogs
    // alike.
    if (item != nullptr) {
        ShowWindow(item, shown ? SW_SHOW : SW_HIDE);
        EnableWindow(item, enabled ? TRUE : FALSE);
    }
}

// The buttons that act on the text wait for something to find.
void EnableActions(HWND dialog) {
    // Runs once from Initialise and then on each EN_CHANGE of the find box. The find dialog has no
    // replace buttons, so the loop skips the ids it cannot find.
    const BOOL something = GetWindowTextLengthW(GetDlgItem(dialog, FindWhatEditId)) > 0 ? TRUE : FALSE;
    for (int id : {IDOK, ReplaceButtonId, ReplaceAllButtonId}) {
        if (HWND button = GetDlgItem(dialog, id)) {
            EnableWindow(button, something);
        }
    }
}

void Initialise(HWND dialog, FINDREPLACEW& request) {
    // The address is kept, not a copy, so Notify later writes into the caller's own structure.
    SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(&request));
    const DWORD flags = request.Flags;
    if (request.lpstrFindWhat != nullptr) {
        SetDlgItemTextW(dialog, FindWhatEditId, request.lpstrFindWhat);
    }
    // The size counts the ending zero, so a buffer of 80 lets the user type 79 characters; the max
    // keeps a size of 0 from going below zero. The limit holds for typing and not for text set by
    // the program, so CopyInto still cuts to fit.
    SendDlgItemMessageW(dialog, FindWhatEditId, EM_LIMITTEXT, std::max<WORD>(request.wFindWhatLen, 1) - 1u,
                        0);
    // A find request may leave this null, as ShowFindReplace demands the replace buffer only for
    // the replace dialog.
    if (request.lpstrReplaceWith != nullptr) {
        SetDlgItemTextW(dialog, ReplaceWithEditId, request.lpstrReplaceWith);
        SendDlgItemMessageW(dialog, ReplaceWithEditId, EM_LIMITTEXT,
                            std::max<WORD>(request.wReplaceWithLen, 1) - 1u, 0);
    }
    CheckDlgButton(dialog, WholeWordCheckId, (flags & FR_WHOLEWORD) != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, MatchCaseCheckId, (flags & FR_MATCHCASE) != 0 ? BST_CHECKED : BST_UNCHECKED);
    // Checks one button and clears the others in the id range from UpRadioId to DownRadioId, so
    // the two ids must stay adjacent, with Up the lower.
    CheckRadioButton(dialog, UpRadioId, DownRadioId, (flags & FR_DOWN) != 0 ? DownRadioId : UpRadioId);
    // The HIDE flags decide whether a control is seen, the NO flags whether it can be used. Either
    // way it keeps its check, so a caller that passes FR_WHOLEWORD with FR_HIDEWHOLEWORD still
    // gets FR_WHOLEWORD back from Notify.
    ShowItem(dialog, WholeWordCheckId, (flags & FR_HIDEWHOLEWORD) == 0, (flags & FR_NOWHOLEWORD) == 0);
    ShowItem(dialog, MatchCaseCheckId, (flags & FR_HIDEMATCHCASE) == 0, (flags & FR_NOMATCHCASE) == 0);
    for (int id : {UpRadioId, DownRadioId}) {
        ShowItem(dialog, id, (flags & FR_HIDEUPDOWN) == 0, (flags & FR_NOUPDOWN) == 0);
    }
    EnableActions(dialog);
}

// Tells the owner which button was pressed, with the dialog's texts and choices.
void Notify(HWND dialog, DWORD button) {
    // Null once Terminate has let go of the structure; there is then nobody to tell.
    FINDREPLACEW* request = RequestOf(dialog);
    if (request == nullptr) {
        return;
    }
    CopyInto(ItemText(dialog, FindWhatEditId), request->lpstrFindWhat, request->wFindWhatLen);
    // In the find dialog the caller's replace buffer is left as it was.
    if (GetDlgItem(dialog, ReplaceWithEditId) != nullptr) {
        CopyInto(ItemText(dialog, ReplaceWithEditId), request->lpstrReplaceWith, request->wReplaceWithLen);
    }
    // Drops the previous button and choices. If Flags is 0x4009 (FR_HIDEUPDOWN, FR_FINDNEXT,
    // FR_DOWN), 0x4000 remains; pressing Cancel with Down still checked then gives 0x4041.
    DWORD flags = request->Flags & ~(ChoiceFlags | ButtonFlags);
    flags |= IsDlgButtonChecked(dialog, WholeWordCheckId) == BST_CHECKED ? FR_WHOLEWORD : 0;
    flags |= IsDlgButtonChecked(dialog, MatchCaseCheckId) == BST_CHECKED ? FR_MATCHCASE : 0;
    // The replace dialog has no direction: it searches down.
    const bool up = IsDlgButtonChecked(dialog, UpRadioId) == BST_CHECKED;
    // The condition covers both tests: FR_DOWN is left out only when Up is checked and the dialog
    // has no replace box.
    flags |= up && GetDlgItem(dialog, ReplaceWithEditId) == nullptr ? 0 : FR_DOWN;
    request->Flags = flags | button;
    // SendMessageW returns only after the owner has handled the message, so the owner reads the
    // texts and flags before the dialog can change them again. Registering the same name yields
    // the same message number, which is how the owner recognises it.
    SendMessageW(request->hwndOwner, RegisterWindowMessageW(FINDMSGSTRINGW), 0,
                 reinterpret_cast<LPARAM>(request));
}

void Terminate(HWND dialog) {
    // The order matters: Notify needs both the stored pointer and the live controls. Clearing the
    // pointer next means that nothing during or after the destruction touches the caller's
    // structure, which the owner may give up on FR_DIALOGTERM.
    Notify(dialog, FR_DIALOGTERM);
    SetWindowLongPtrW(dialog, DWLP_USER, 0);
    // The dialog is modeless, so it is ended with DestroyWindow and not EndDialog.
    DestroyWindow(dialog);
}

INT_PTR FindReplaceProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        // lParam is the request that ShowFindReplace handed to Create.
        Initialise(dialog, *reinterpret_cast<FINDREPLACEW*>(lParam));
        return TRUE;
    case WM_COMMAND:
        // The low word is the control's id and the high word its notification. Enter and Escape
        // also arrive here, as IDOK and IDCANCEL, through the owner's IsDialogMessage.
        switch (LOWORD(wParam)) {
        case IDOK:
            Notify(dialog, FR_FINDNEXT);
            return TRUE;
        case ReplaceButtonId:
            Notify(dialog, FR_REPLACE);
            return TRUE;
        case ReplaceAllButtonId:
            Notify(dialog, FR_REPLACEALL);
            return TRUE;
        case IDCANCEL:
            Terminate(dialog);
            return TRUE;
        case FindWhatEditId:
            if (HIWORD(wParam) == EN_CHANGE) {
                EnableActions(dialog);
            }
            return TRUE;
        default:
            return FALSE;
        }
    case WM_CLOSE:
        Terminate(dialog);
        return TRUE;
    default:
        return FALSE;
    }
}

HWND ShowFindReplace(FINDREPLACEW* request, bool replace) {
    // The find text needs a real buffer in both dialogs because Notify writes into it; the replace
    // buffer is demanded only when replace is set. The owner must be a window, since it receives
    // the messages.
    if (!CheckRequest(request, [replace](const FINDREPLACEW& find) {
            return IsWindow(find.hwndOwner) && find.lpstrFindWhat != nullptr && find.wFindWhatLen > 0 &&
                   (!replace || (find.lpstrReplaceWith != nullptr && find.wReplaceWithLen > 0));
        })) {
        return nullptr;
    }
    const mvdialogtemplate dialog = Template(replace);
    HWND window = mvdialogfactory::Create(request->hInstance, dialog, request->hwndOwner,
                                          FindReplaceProcedure, reinterpret_cast<LPARAM>(request));
    if (window == nullptr) {
        mvcommondialog::LastError() = CDERR_INITIALIZATION;
        return nullptr;
    }
    ShowWindow(window, SW_SHOWNORMAL);
    return window;
}

} // namespace

HWND FindTextW(FINDREPLACEW* request) {
    return ShowFindReplace(request, false);
}

HWND ReplaceTextW(FINDREPLACEW* request) {
    return ShowFindReplace(request, true);
}
