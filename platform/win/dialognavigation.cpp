// The keyboard of dialogs: IsDialogMessage turns Tab and Shift+Tab into
// moves between WS_TABSTOP controls in template order (landing on the
// checked button of a radio group), arrow keys into moves within a WS_GROUP
// group (choosing an automatic radio button they land on), Enter into the default button's command, Escape
// into Cancel, and a character (or Alt with it) into the control whose text underlines it. A control keeps
// the keys it asks for with WM_GETDLGCODE.
#include <algorithm>

#include "platform/win/commctrl.h"
#include "platform/win/mvdialogrecord.h"

namespace {

DWORD StyleOf(HWND window) {
    return static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
}

// By the control's own styles, as in a dialog not shown yet.
bool CanTakeFocus(HWND window) {
    return (StyleOf(window) & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE;
}

LRESULT DialogCode(HWND window, const MSG* message = nullptr) {
    return SendMessageW(window, WM_GETDLGCODE, message != nullptr ? message->wParam : 0,
                        reinterpret_cast<LPARAM>(message));
}

bool IsShiftDown() {
    return GetKeyState(VK_SHIFT) < 0;
}

// The position of a window in a list; -1 when it is not there.
ptrdiff_t IndexOf(const std::vector<HWND>& items, HWND window) {
    auto found = std::find(items.begin(), items.end(), window);
    return found == items.end() ? -1 : found - items.begin();
}

// The controls of the group that holds the control: from the WS_GROUP
// control at or before it up to the next WS_GROUP control, among its siblings.
std::vector<HWND> GroupOf(HWND dialog, HWND control) {
    std::vector<HWND> siblings;
    HWND parent = GetParent(control);
    for (HWND item : mvdialogrecord::Items(dialog)) {
        if (GetParent(item) == parent) {
            siblings.push_back(item);
        }
    }
    const ptrdiff_t at = IndexOf(siblings, control);
    if (at < 0) {
        return {};
    }
    ptrdiff_t first = at;
    while (first > 0 && (StyleOf(siblings[static_cast<size_t>(first)]) & WS_GROUP) == 0) {
        --first;
    }
    ptrdiff_t end = at + 1;
    while (end < static_cast<ptrdiff_t>(siblings.size()) &&
           (StyleOf(siblings[static_cast<size_t>(end)]) & WS_GROUP) == 0) {
        ++end;
    }
    return {siblings.begin() + first, siblings.begin() + end};
}

// The next item from a place in a list, going round, that passes the test;
// null when none but the start does.
template <typename Test>
HWND NextAround(const std::vector<HWND>& items, HWND from, bool backwards, Test test) {
    const auto count = static_cast<ptrdiff_t>(items.size());
    ptrdiff_t at = IndexOf(items, from);
    if (at < 0) {
        at = backwards ? count : -1;
    }
    for (ptrdiff_t step = 1; step <= count; ++step) {
        const ptrdiff_t index = ((at + (backwards ? -step : step)) % count + count) % count;
        HWND candidate = items[static_cast<size_t>(index)];
        if (candidate != from && test(candidate)) {
            return candidate;
        }
    }
    return nullptr;
}

// Tabbing onto a radio button lands on the checked button of its group.
HWND CheckedRadioOfGroup(HWND dialog, HWND target) {
    if ((DialogCode(target) & DLGC_RADIOBUTTON) == 0 ||
        SendMessageW(target, BM_GETCHECK, 0, 0) == BST_CHECKED) {
        return target;
    }
    for (HWND member : GroupOf(dialog, target)) {
        if (CanTakeFocus(member) && (DialogCode(member) & DLGC_RADIOBUTTON) != 0 &&
            SendMessageW(member, BM_GETCHECK, 0, 0) == BST_CHECKED) {
            return member;
        }
    }
    return target;
}

void MoveTo(HWND dialog, HWND target) {
    if (target != nullptr) {
        SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(target), TRUE);
    }
}

// Arrow keys choose the automatic radio button they move to.
void SelectAutoRadio(HWND button) {
    if ((DialogCode(button) & DLGC_RADIOBUTTON) != 0 &&
        (StyleOf(button) & BS_TYPEMASK) == BS_AUTORADIOBUTTON &&
        SendMessageW(button, BM_GETCHECK, 0, 0) != BST_CHECKED) {
        SendMessageW(button, BM_CLICK, 0, 0);
    }
}

void SendCommand(HWND dialog, int id, HWND control) {
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
                 reinterpret_cast<LPARAM>(control));
}

// Enter: the focused push button, else the default button, else IDOK; a
// disabled button does nothing.
void PressDefault(HWND dialog, HWND focus) {
    if (focus != dialog && (DialogCode(focus) & DLGC_DEFPUSHBUTTON) != 0) {
        SendCommand(dialog, GetDlgCtrlID(focus), focus);
        return;
    }
    const auto answer = static_cast<DWORD_PTR>(SendMessageW(dialog, DM_GETDEFID, 0, 0));
    const int id = HIWORD(answer) == DC_HASDEFID ? LOWORD(answer) : IDOK;
    HWND button = GetDlgItem(dialog, id);
    if (button == nullptr || IsWindowEnabled(button)) {
        SendCommand(dialog, id, button);
    }
}

void PressCancel(HWND dialog) {
    HWND button = GetDlgItem(dialog, IDCANCEL);
    if (button == nullptr || IsWindowEnabled(button)) {
        SendCommand(dialog, IDCANCEL, button);
    }
}

bool HandleKeyDown(HWND dialog, const MSG& message) {
    const LRESULT code = DialogCode(message.hwnd, &message);
    if ((code & DLGC_WANTMESSAGE) != 0) {
        return false;
    }
    HWND focus = message.hwnd;
    switch (message.wParam) {
    case VK_TAB: {
        if ((code & DLGC_WANTTAB) != 0) {
            return false;
        }
        HWND target =
            GetNextDlgTabItem(dialog, focus == dialog ? nullptr : focus, IsShiftDown() ? TRUE : FALSE);
        MoveTo(dialog, target != nullptr ? CheckedRadioOfGroup(dialog, target) : nullptr);
        return true;
    }
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
        if ((code & DLGC_WANTARROWS) != 0) {
            return false;
        }
        if (focus != dialog) {
            const bool backwards = message.wParam == VK_LEFT || message.wParam == VK_UP;
            HWND target = GetNextDlgGroupItem(dialog, focus, backwards ? TRUE : FALSE);
            if (target != focus) {
                MoveTo(dialog, target);
                SelectAutoRadio(target);
            }
        }
        return true;
    }
    case VK_RETURN:
        PressDefault(dialog, focus);
        return true;
    case VK_ESCAPE:
        PressCancel(dialog);
        return true;
    default:
        return false;
    }
}

WCHAR FoldCase(WCHAR character) {
    return character >= u'a' && character <= u'z' ? static_cast<WCHAR>(character - u'a' + u'A') : character;
}

// The character after the single '&' of a control's text; 0 when it has none.
WCHAR MnemonicOf(HWND control) {
    WCHAR text[256] = {};
    const int length = GetWindowTextW(control, text, 256);
    for (int i = 0; i + 1 < length; ++i) {
        if (text[i] == u'&') {
            if (text[i + 1] != u'&') {
                return FoldCase(text[i + 1]);
            }
            ++i;
        }
    }
    return 0;
}

bool HasMnemonic(HWND control, WCHAR wanted) {
    const LRESULT code = DialogCode(control);
    if ((code & DLGC_STATIC) != 0 && (StyleOf(control) & SS_NOPREFIX) != 0) {
        return false;
    }
    return CanTakeFocus(control) && MnemonicOf(control) == wanted;
}

// A label passes the focus to the first control after it that is not a label.
void ActivateMnemonic(HWND dialog, HWND control) {
    const LRESULT code = DialogCode(control);
    if ((code & DLGC_STATIC) != 0) {
        std::vector<HWND> items = mvdialogrecord::Items(dialog);
        auto after = std::find(items.begin(), items.end(), control);
        for (auto it = after == items.end() ? items.end() : after + 1; it != items.end(); ++it) {
            if (CanTakeFocus(*it) && (DialogCode(*it) & DLGC_STATIC) == 0) {
                MoveTo(dialog, *it);
                return;
            }
        }
        return;
    }
    if ((code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0) {
        SendMessageW(control, BM_CLICK, 0, 0);
        return;
    }
    MoveTo(dialog, control);
    if ((code & DLGC_BUTTON) != 0) {
        SendMessageW(control, BM_CLICK, 0, 0);
    }
}

bool HandleCharacter(HWND dialog, const MSG& message, bool withAlt) {
    const auto character = static_cast<WCHAR>(message.wParam);
    if (character < u' ') {
        return false;
    }
    if (!withAlt && (DialogCode(message.hwnd, &message) & (DLGC_WANTCHARS | DLGC_WANTMESSAGE)) != 0) {
        return false;
    }
    const WCHAR wanted = FoldCase(character);
    auto hasIt = [wanted](HWND item) { return HasMnemonic(item, wanted); };
    // The controls after the focus first, the focused one itself last.
    HWND target = NextAround(mvdialogrecord::Items(dialog), message.hwnd, false, hasIt);
    if (target == nullptr && message.hwnd != dialog && hasIt(message.hwnd)) {
        target = message.hwnd;
    }
    if (target == nullptr) {
        return false;
    }
    ActivateMnemonic(dialog, target);
    return true;
}

} // namespace

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    if (!IsWindow(dialog)) {
        return nullptr;
    }
    HWND next = NextAround(mvdialogrecord::Items(dialog), control, previous != FALSE,
                           [](HWND item) { return (StyleOf(item) & WS_TABSTOP) != 0 && CanTakeFocus(item); });
    return next != nullptr ? next : control;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
    if (!IsWindow(dialog) || control == nullptr) {
        return nullptr;
    }
    HWND next = NextAround(GroupOf(dialog, control), control, previous != FALSE, CanTakeFocus);
    return next != nullptr ? next : control;
}

BOOL IsDialogMessageW(HWND dialog, MSG* message) {
    if (message == nullptr || !IsWindow(dialog) ||
        (message->hwnd != dialog && !IsChild(dialog, message->hwnd))) {
        return FALSE;
    }
    bool handled = false;
    switch (message->message) {
    case WM_KEYDOWN:
        handled = HandleKeyDown(dialog, *message);
        break;
    case WM_CHAR:
        handled = HandleCharacter(dialog, *message, false);
        break;
    case WM_SYSCHAR:
        handled = HandleCharacter(dialog, *message, true);
        break;
    default:
        break;
    }
    if (!handled) {
        TranslateMessage(message);
        DispatchMessageW(message);
    }
    return TRUE;
}
