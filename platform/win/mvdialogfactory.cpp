// Dialogs made from templates: the dialog font and its base units at the
// display's resolution, the dialog window placed and sized from dialog
// units, the controls created in template order with the dialog font, the
// default button found, WM_INITDIALOG and the first focus; and the modal
// run: the dialog wide enough for its caption, the owner disabled, the
// dialog's own loop offering each message to the message filter hooks,
// then IsDialogMessage, until EndDialog, and, when the loop has nothing to
// do and
// no user can act (the headless display) or a test scripts the user,
// mvscripteddialogs answering in the user's place.
#include "platform/win/mvdialogfactory.h"

#include <algorithm>
#include <string>

#include "platform/display/mvheadlessdisplay.h"
#include "platform/win/commctrl.h"
#include "platform/win/mvdialogrecord.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/mvtoolwindowplace.h"
#include "platform/win/unicode.h"
#include "platform/win/winaccel.h"
#include "platform/win/wingdi.h"

namespace {

constexpr WCHAR OrdinalMarker = 0xFFFF;

struct mvdialogfont {
    HFONT font = nullptr;
    bool owned = false;
};

// The template's font at the screen's resolution; the system font when the
// template names none or the font cannot be made.
mvdialogfont CreateDialogFont(const mvdialogtemplate& dialog) {
    if ((dialog.style & DS_SETFONT) == 0 || dialog.pointSize == 0) {
        return {reinterpret_cast<HFONT>(GetStockObject(SYSTEM_FONT)), false};
    }
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    LOGFONTW font;
    font.lfHeight = -MulDiv(dialog.pointSize, dpi, 72);
    font.lfWeight = dialog.weight;
    font.lfItalic = dialog.italic;
    font.lfCharSet = dialog.charSet;
    const size_t faceLength = std::min<size_t>(dialog.fontFace.size(), LF_FACESIZE - 1);
    std::copy_n(dialog.fontFace.begin(), faceLength, font.lfFaceName);
    if (HFONT made = CreateFontIndirectW(&font)) {
        return {made, true};
    }
    return {reinterpret_cast<HFONT>(GetStockObject(SYSTEM_FONT)), false};
}

RECT ToPixels(int x, int y, int width, int height, const mvbaseunits& base) {
    const LONG left = base.ToPixelsX(x);
    const LONG top = base.ToPixelsY(y);
    return {left, top, left + base.ToPixelsX(width), top + base.ToPixelsY(height)};
}

// The styles the dialog window is made with: DS_ styles that imply window styles.
void ApplyDialogStyles(DWORD& style, DWORD& exStyle) {
    if ((style & DS_MODALFRAME) != 0) {
        exStyle |= WS_EX_DLGMODALFRAME;
    }
    if ((style & DS_CONTEXTHELP) != 0) {
        exStyle |= WS_EX_CONTEXTHELP;
    }
    if ((style & DS_CONTROL) != 0) {
        // A dialog inside another one: no frame of its own; its controls join the parent's tab order.
        style &= ~(WS_CAPTION | WS_SYSMENU);
        exStyle |= WS_EX_CONTROLPARENT;
    }
}

// Where a centred dialog goes: over its owner's top-level window while
// that shows, else the screen.
RECT CentringArea(HWND owner, SIZE screen) {
    RECT area{0, 0, screen.cx, screen.cy};
    HWND root = owner != nullptr ? GetAncestor(owner, GA_ROOT) : nullptr;
    if (root != nullptr && IsWindowVisible(root)) {
        GetWindowRect(root, &area);
    }
    return area;
}

// The window rectangle: the client area is the template's size at the
// template's place, relative to the owner's client area unless DS_ABSALIGN,
// centred on the screen with DS_CENTER, and kept on the screen. A template
// that gives no place (0, 0) is centred over its owner, as message boxes
// and the desktop's own dialogs are, and kept in the workspace of the
// owner's main window where it has one and the dialog fits (a dialog of a tool window opens below the bars,
// not over them); but a modeless tool window (a page's controller, say) opens as tool windows do
// (mvtoolwindowplace).
RECT PlaceDialog(const mvdialogtemplate& dialog, DWORD style, DWORD exStyle, HWND owner,
                 const mvbaseunits& base, bool modal) {
    RECT client = ToPixels(dialog.x, dialog.y, dialog.width, dialog.height, base);
    RECT frame = {0, 0, client.right - client.left, client.bottom - client.top};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    if ((style & WS_CHILD) != 0) {
        return {client.left + frame.left, client.top + frame.top, client.left + frame.right,
                client.top + frame.bottom};
    }
    if (!modal && owner != nullptr && (exStyle & WS_EX_TOOLWINDOW) != 0 &&
        (style & (DS_ABSALIGN | DS_CENTER)) == 0) {
        return mvPlaceOwnedToolWindow(owner, {width, height}, {client.left, client.top});
    }
    const SIZE screen = {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    POINT place{client.left, client.top};
    const bool unplaced = dialog.x == 0 && dialog.y == 0 && (style & DS_ABSALIGN) == 0;
    if ((style & DS_CENTER) != 0 || unplaced) {
        const RECT area =
            (style & DS_CENTER) != 0 ? RECT{0, 0, screen.cx, screen.cy} : CentringArea(owner, screen);
        place = {(area.left + area.right - width) / 2, (area.top + area.bottom - height) / 2};
        if ((style & DS_CENTER) == 0 && mvHasMdiWorkspace(owner)) {
            const RECT workspace = mvToolWindowWorkspace(owner);
            if (width <= workspace.right - workspace.left && height <= workspace.bottom - workspace.top) {
                const RECT kept =
                    mvKeepInside({place.x, place.y, place.x + width, place.y + height}, workspace);
                place = {kept.left, kept.top};
            }
        }
    } else {
        if ((style & DS_ABSALIGN) == 0 && owner != nullptr) {
            ClientToScreen(owner, &place);
        }
        place.x += frame.left;
        place.y += frame.top;
    }
    place.x = std::clamp<LONG>(place.x, 0, std::max<LONG>(screen.cx - width, 0));
    place.y = std::clamp<LONG>(place.y, 0, std::max<LONG>(screen.cy - height, 0));
    return {place.x, place.y, place.x + width, place.y + height};
}

// Creates one control; false when it could not be made.
bool CreateControl(HWND dialog, const mvdialogitem& item, HINSTANCE instance, mvdialogrecord& record) {
    const RECT place = ToPixels(item.x, item.y, item.width, item.height, record.baseUnits);
    // An ordinal title reaches the control as the platform passes it: 0xFFFF and the id.
    const WCHAR ordinalTitle[] = {OrdinalMarker, static_cast<WCHAR>(item.ordinal), 0};
    LPCWSTR title = item.ordinal >= 0 ? ordinalTitle : item.text.c_str();
    HWND control = CreateWindowExW(
        item.exStyle | WS_EX_NOPARENTNOTIFY, item.className.c_str(), title, item.style | WS_CHILD, place.left,
        place.top, place.right - place.left, place.bottom - place.top, dialog,
        reinterpret_cast<HMENU>(static_cast<intptr_t>(item.id)), instance, nullptr);
    if (control == nullptr) {
        return false;
    }
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(record.font), FALSE);
    if ((SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) != 0) {
        record.defaultId = item.id;
    }
    return true;
}

// Whether a person can answer a dialog that waits: not on the headless display.
bool UserCanAnswer() {
    return dynamic_cast<mvheadlessdisplay*>(&GetDisplay()) == nullptr;
}

std::string Describe(HWND dialog) {
    WCHAR caption[256] = {};
    GetWindowTextW(dialog, caption, 256);
    return "the dialog \"" + Utf16ToUtf8(caption) + "\"";
}

// Runs the dialog's loop until EndDialog; false when the run was abandoned
// because nobody could answer it.
bool RunModalLoop(HWND dialog, const mvmodalrun& run) {
    for (;;) {
        if (run.ended || !IsWindow(dialog)) {
            return true;
        }
        MSG message;
        if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                // The application is ending: the request stays for the outer loop.
                PostQuitMessage(static_cast<int>(message.wParam));
                return true;
            }
            if (!CallMsgFilterW(&message, MSGF_DIALOGBOX) && !IsDialogMessageW(dialog, &message)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
            continue;
        }
        if (mvscripteddialogs::IsActive() || !UserCanAnswer()) {
            if (!mvscripteddialogs::AnswerWaitingDialog(dialog)) {
                return false;
            }
            continue;
        }
        if (!WaitMessage()) {
            mvscripteddialogs::ReportUnanswered(Describe(dialog) + " waits for events that cannot come");
            return false;
        }
    }
}

// Room the desktop's title bar takes beside the caption: its icon and its
// three buttons, with their gaps.
constexpr LONG TitleBarRoom = 130;

// A desktop writes a dialog's caption in its own bold title font beside the
// title bar's icon and buttons, and shortens a caption too long for the
// dialog in the middle ("Enter Co... dinates"). A modal dialog is made wide
// enough for its caption as it shows (set by the dialog as it starts): the
// caption in the dialog font made bold, a fifth more for a wider title
// font, and the title bar's room; it widens about its middle.
void WidenForCaption(HWND window, HFONT dialogFont) {
    if ((GetWindowLongW(window, GWL_STYLE) & WS_CAPTION) != WS_CAPTION) {
        return;
    }
    const int length = GetWindowTextLengthW(window);
    LOGFONTW bold{};
    if (length <= 0 || GetObjectW(dialogFont, sizeof bold, &bold) == 0) {
        return;
    }
    std::u16string caption(static_cast<size_t>(length) + 1, u'\0');
    GetWindowTextW(window, caption.data(), length + 1);
    bold.lfWeight = FW_BOLD;
    HFONT font = CreateFontIndirectW(&bold);
    if (font == nullptr) {
        return;
    }
    HDC screen = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(screen, font);
    SIZE extent{};
    GetTextExtentPoint32W(screen, caption.c_str(), length, &extent);
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    DeleteObject(font);
    RECT place{};
    GetWindowRect(window, &place);
    const LONG width = place.right - place.left;
    const LONG needed = extent.cx + extent.cx / 5 + TitleBarRoom;
    if (width < needed) {
        SetWindowPos(window, nullptr, place.left - (needed - width) / 2, place.top, needed,
                     place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

} // namespace

HWND mvdialogfactory::Create(HINSTANCE instance, const mvdialogtemplate& dialog, HWND owner,
                             DLGPROC procedure, LPARAM param, bool modal) {
    DWORD style = dialog.style;
    DWORD exStyle = dialog.exStyle;
    ApplyDialogStyles(style, exStyle);
    if ((style & WS_CHILD) != 0 && !IsWindow(owner)) {
        return nullptr;
    }
    const mvdialogfont font = CreateDialogFont(dialog);
    const mvbaseunits base = mvdialogrecord::BaseUnitsOf(font.font);
    const RECT place = PlaceDialog(dialog, style, exStyle, owner, base, modal);
    LPCWSTR className = dialog.className.empty() ? WC_DIALOG : dialog.className.c_str();
    HWND window = CreateWindowExW(exStyle, className, dialog.caption.c_str(), style & ~WS_VISIBLE, place.left,
                                  place.top, place.right - place.left, place.bottom - place.top, owner,
                                  nullptr, instance, nullptr);
    if (window == nullptr) {
        if (font.owned) {
            DeleteObject(font.font);
        }
        return nullptr;
    }
    mvdialogrecord& record = mvdialogrecord::Attach(window);
    record.font = font.font;
    record.ownedFont = font.owned ? font.font : nullptr;
    record.baseUnits = base;
    SetWindowLongPtrW(window, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(procedure));
    if ((style & DS_SETFONT) != 0) {
        SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font.font), FALSE);
    }
    for (const mvdialogitem& item : dialog.items) {
        mvdialogrecord* live = mvdialogrecord::Find(window);
        if (live == nullptr) {
            return nullptr;
        }
        if (!CreateControl(window, item, instance, *live) && (style & DS_NOFAILCREATE) == 0) {
            DestroyWindow(window);
            return nullptr;
        }
    }
    HWND firstFocus = GetNextDlgTabItem(window, nullptr, FALSE);
    const bool wantsFocus =
        SendMessageW(window, WM_INITDIALOG, reinterpret_cast<WPARAM>(firstFocus), param) != 0;
    if (!IsWindow(window)) {
        return nullptr;
    }
    if (wantsFocus && ((style & DS_CONTROL) == 0 || (style & WS_VISIBLE) != 0)) {
        mvdialogrecord::FocusControl(window, GetNextDlgTabItem(window, nullptr, FALSE));
    }
    return IsWindow(window) ? window : nullptr;
}

INT_PTR mvdialogfactory::RunModal(HINSTANCE instance, const mvdialogtemplate& dialog, HWND owner,
                                  DLGPROC procedure, LPARAM param) {
    HWND topOwner = owner != nullptr ? GetAncestor(owner, GA_ROOT) : nullptr;
    mvdialogtemplate popup = dialog;
    popup.style &= ~WS_CHILD;
    HWND window = Create(instance, popup, topOwner, procedure, param, true);
    if (window == nullptr) {
        return -1;
    }
    mvmodalrun run;
    if (mvdialogrecord* record = mvdialogrecord::Find(window)) {
        // WM_INITDIALOG may already have ended the dialog.
        run.ended = record->ended;
        run.result = record->result;
        record->modal = &run;
    }
    if (topOwner != nullptr && IsWindowEnabled(topOwner)) {
        EnableWindow(topOwner, FALSE);
        run.disabledOwner = topOwner;
    }
    if (const mvdialogrecord* record = mvdialogrecord::Find(window)) {
        WidenForCaption(window, record->font);
    }
    ShowWindow(window, SW_SHOWNORMAL);
    const bool answered = RunModalLoop(window, run);
    if (mvdialogrecord* record = mvdialogrecord::Find(window)) {
        record->modal = nullptr;
    }
    if (run.disabledOwner != nullptr && IsWindow(run.disabledOwner)) {
        EnableWindow(run.disabledOwner, TRUE);
    }
    if (IsWindow(window)) {
        DestroyWindow(window);
    }
    return answered && run.ended ? run.result : -1;
}
