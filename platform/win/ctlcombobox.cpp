// The "ComboBox" class: drop-down combo boxes (an edit field of their own,
// CBS_DROPDOWN) and drop-down lists (a selection field, CBS_DROPDOWNLIST),
// both with a "ComboLBox" pop-up list that holds the items (CB_ messages go
// on to it as LB_ messages), sorted (CBS_SORT) or not, owner-drawn
// (CBS_OWNERDRAWFIXED, CBS_OWNERDRAWVARIABLE: WM_MEASUREITEM for the field
// with item -1 and for the items, WM_DRAWITEM with ODS_COMBOBOXEDIT for the
// field). The window takes the height of its field; the height it was
// created with is the dropped height. The list drops by a click, F4 or
// Alt+Down, follows the mouse and the arrow keys while dropped, and closes
// with a choice (click on an item, Enter) or without (click elsewhere,
// Escape, the focus leaving). Notifications: CBN_DROPDOWN before dropping;
// CBN_SELENDOK or CBN_SELENDCANCEL (the list still dropped), then
// CBN_CLOSEUP, then CBN_SELCHANGE when a choice changed the selection;
// CBN_SELCHANGE for each arrow key;
// CBN_EDITUPDATE and CBN_EDITCHANGE for typing; CBN_SETFOCUS and
// CBN_KILLFOCUS. A cancelled drop puts the selection back.
//
// Not here: CBS_SIMPLE's list that is always shown (it behaves as a
// drop-down), extended user interface (CB_SETEXTENDEDUI), CBN_DBLCLK,
// auto-completion, the mouse wheel on a closed box, CB_DIR.
#include <algorithm>
#include <iterator>

#include "platform/win/ctlshared.h"

namespace {

// Joins the box itself, a pop-up list that owns the items and the selection, and, unless the style
// is a drop-down list, a child edit field. mvcombostate keeps handles, sizes and the bookkeeping
// of a drop but no items, so questions about items go through ToList. Drop records the selection,
// Close restores it or reports a change, and SelectByKeyboard moves it. Keys reach KeyDown from
// the box or from ComboEditProcedure. Notifications are sent synchronously and the parent may
// destroy the box during one, which is why IsWindow is checked before work continues.
constexpr int FieldBorder = 3;
constexpr UINT EditId = 1001;
// F4 drops and closes the list.
constexpr WPARAM DropKey = VK_F4;

// State of one combo box. list exists from WM_CREATE to WM_DESTROY; edit stays null for drop-down
// lists, and much of the code tests that pointer to tell the two forms apart.
struct mvcombostate : mvcontrolstate {
    HWND list = nullptr;
    HWND edit = nullptr;
    // The procedure the edit field had before it was subclassed; ComboEditProcedure passes
    // messages on to it.
    WNDPROC editProcedure = nullptr;
    // Total height of box and list as given at creation. It has to be remembered, since LayOut
    // shrinks the window to the field.
    int droppedHeight = 0;
    // Minimum width of the list set by CB_SETDROPPEDWIDTH; 0 leaves the width of the box in force.
    int droppedWidth = 0;
    // The height of the selection field's item (without the border).
    int fieldItemHeight = 0;
    // Still true while the parent hears CBN_SELENDOK or CBN_SELENDCANCEL, and false by the time of
    // CBN_CLOSEUP.
    bool dropped = false;
    // What a cancelled drop returns to; -1 means nothing was selected.
    int selectionBeforeDrop = -1;
    // The selection the parent last heard of through CBN_SELCHANGE while dropped.
    int reportedSelection = -1;
    // The field's edit text is being set by the combo box itself, which the parent does not hear of.
    bool settingEdit = false;
    // The parent is hearing that the dropped list closes.
    bool closing = false;
};

DWORD StyleOf(HWND window) {
    return static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
}

bool HasEdit(HWND window) {
    // CBS_DROPDOWNLIST (3) contains the bits of CBS_SIMPLE (1) and CBS_DROPDOWN (2), so both bits
    // must be compared. Testing for a nonzero result would mistake CBS_DROPDOWN for a list.
    return (StyleOf(window) & CBS_DROPDOWNLIST) != CBS_DROPDOWNLIST;
}

bool IsOwnerDraw(HWND window) {
    return (StyleOf(window) & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0;
}

RECT ClientArea(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    return client;
}

RECT ButtonRect(HWND window) {
    RECT client = ClientArea(window);
    // One pixel is left free for the frame. A client area of 100 by 21 with a scroll bar width of
    // 17 gives a button from 82 to 99 across and 1 to 20 down.
    return {client.right - 1 - GetSystemMetrics(SM_CXVSCROLL), client.top + 1, client.right - 1,
            client.bottom - 1};
}

RECT FieldRect(HWND window) {
    RECT client = ClientArea(window);
    // Ends one pixel before the button. In a client area of 100 by 21 with the button starting at
    // 82, the field runs from 3 to 81 across and 3 to 18 down.
    return {client.left + FieldBorder, client.top + FieldBorder, ButtonRect(window).left - 1,
            client.bottom - FieldBorder};
}

LRESULT ToList(const mvcombostate& state, UINT message, WPARAM wParam, LPARAM lParam) {
    // Messages can arrive before the list is created or after it is destroyed. CB_ERR equals
    // LB_ERR (-1), so callers handle this like an error from the list itself.
    return state.list == nullptr ? CB_ERR : SendMessageW(state.list, message, wParam, lParam);
}

int Selection(const mvcombostate& state) {
    return static_cast<int>(ToList(state, LB_GETCURSEL, 0, 0));
}

std::u16string ItemText(const mvcombostate& state, int index) {
    LRESULT length = ToList(state, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    // An index of -1 or one past the end makes the list return an error, which becomes an empty
    // string here.
    if (length < 0) {
        return {};
    }
    // LB_GETTEXT writes a terminating zero that LB_GETTEXTLEN does not count. The extra character
    // makes room for it and is cut off again afterwards.
    std::u16string text(static_cast<size_t>(length) + 1, u'\0');
    ToList(state, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    return text;
}

// ---------------------------------------------------------------------------
// The field.

void SetEditText(mvcombostate& state, const std::u16string& text) {
    // The edit reports changes while SetWindowTextW is still running, so the flag must surround
    // the call; EditNotification then keeps quiet towards the parent.
    state.settingEdit = true;
    SetWindowTextW(state.edit, text.c_str());
    // From 0 to -1 selects the whole text, so the next typed character replaces it.
    SendMessageW(state.edit, EM_SETSEL, 0, -1);
    state.settingEdit = false;
}

// Shows the selected item in the field.
void UpdateField(HWND window, mvcombostate& state) {
    if (state.edit != nullptr) {
        int selection = Selection(state);
        // Without a selection the edit keeps its text, because it may be something the user typed
        // that matches no item. Callers that want it empty clear it themselves.
        if (selection >= 0) {
            SetEditText(state, ItemText(state, selection));
        }
    }
    InvalidateRect(window, nullptr, TRUE);
}

void DrawOwnerField(HWND window, const mvcombostate& state, HDC dc, const RECT& field, bool highlighted) {
    int selection = Selection(state);
    DRAWITEMSTRUCT item;
    item.CtlType = ODT_COMBOBOX;
    item.CtlID = static_cast<UINT>(GetWindowLongPtrW(window, GWLP_ID));
    // No selection turns into an item number of all ones, the usual sign for the owner that there
    // is no item to draw.
    item.itemID = static_cast<UINT>(selection);
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = ODS_COMBOBOXEDIT | (highlighted ? ODS_SELECTED | ODS_FOCUS : 0) |
                     (IsWindowEnabled(window) ? 0 : ODS_DISABLED);
    item.hwndItem = window;
    item.hDC = dc;
    item.rcItem = field;
    item.itemData =
        selection >= 0
            ? static_cast<ULONG_PTR>(ToList(state, LB_GETITEMDATA, static_cast<WPARAM>(selection), 0))
            : 0;
    SendMessageW(GetParent(window), WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
}

void DrawTextField(HWND window, const mvcombostate& state, HDC dc, RECT field, bool highlighted) {
    // Remembered so that the highlight's text colour does not stay behind in the device context.
    COLORREF textColor = GetTextColor(dc);
    if (highlighted) {
        FillRect(dc, &field, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    }
    int selection = Selection(state);
    RECT text{field.left + 2, field.top, field.right, field.bottom};
    mvDrawControlText(dc, selection >= 0 ? ItemText(state, selection) : std::u16string(), text,
                      DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX, IsWindowEnabled(window) != FALSE);
    SetTextColor(dc, textColor);
    if (highlighted) {
        DrawFocusRect(dc, &field);
    }
}

void Paint(HWND window, mvcombostate& state) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    mvscopedfont font(dc, mvControlFont(state));
    RECT client = ClientArea(window);
    bool enabled = IsWindowEnabled(window) != FALSE;
    HBRUSH background =
        enabled ? mvControlBrush(window, dc, WM_CTLCOLOREDIT) : GetSysColorBrush(COLOR_BTNFACE);
    FillRect(dc, &client, background);
    mvFrameSolid(dc, client, GetSysColor(COLOR_BTNSHADOW));
    mvDrawArrowButton(dc, ButtonRect(window), mvarrow::Down, state.dropped, enabled);
    // With an edit field the child window paints its own text, so the box draws just the
    // background, frame and arrow.
    if (state.edit == nullptr) {
        RECT field = FieldRect(window);
        InflateRect(&field, 1, 1);
        // While the list is dropped the highlight belongs to the list's item, so the field is
        // drawn plain.
        bool highlighted = GetFocus() == window && !state.dropped;
        if (IsOwnerDraw(window)) {
            DrawOwnerField(window, state, dc, field, highlighted);
        } else {
            DrawTextField(window, state, dc, field, highlighted);
        }
    }
    EndPaint(window, &paint);
}

// ---------------------------------------------------------------------------
// Dropping and closing.

void Notify(HWND window, WORD code) {
    mvNotifyParent(window, code);
}

void Drop(HWND window, mvcombostate& state) {
    if (state.dropped || state.list == nullptr) {
        return;
    }
    // Sent before anything is measured, so a parent may fill the list in its handler and the new
    // items count towards the height.
    Notify(window, CBN_DROPDOWN);
    if (!IsWindow(window)) {
        return;
    }
    if (state.edit != nullptr) {
        std::u16string text = mvWindowText(state.edit);
        // Brings the list's selection in line with the typed text. The search from -1 covers the
        // whole list; a failed search returns -1, which clears the selection.
        LRESULT found = ToList(state, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                               reinterpret_cast<LPARAM>(text.c_str()));
        ToList(state, LB_SETCURSEL, static_cast<WPARAM>(found), 0);
    }
    state.selectionBeforeDrop = Selection(state);
    state.reportedSelection = state.selectionBeforeDrop;
    RECT combo;
    GetWindowRect(window, &combo);
    int width = std::max(state.droppedWidth, static_cast<int>(combo.right - combo.left));
    int count = static_cast<int>(ToList(state, LB_GETCOUNT, 0, 0));
    int itemsHeight = 0;
    // Items are added up one by one because an owner-drawn variable list can give them different
    // heights.
    for (int i = 0; i < count; ++i) {
        itemsHeight += static_cast<int>(ToList(state, LB_GETITEMHEIGHT, static_cast<WPARAM>(i), 0));
    }
    int itemHeight = static_cast<int>(ToList(state, LB_GETITEMHEIGHT, 0, 0));
    // The dropped height includes the box, so that part is taken off, but room for one item is
    // kept. A dropped height of 120 and a box of 21 leave 99.
    int available = std::max(state.droppedHeight - (combo.bottom - combo.top), itemHeight + 2);
    // The list shrinks to its items plus 2 pixels for its border. With 99 available and items 16
    // high, three items give 50, ten items stay at 99, and an empty list whose item height is 16
    // gets 18.
    int height = std::min(available, std::max(itemsHeight, itemHeight) + 2);
    int top = combo.bottom;
    // If the list would pass the bottom of the screen, it opens upwards from the top edge of the
    // box.
    if (top + height > GetSystemMetrics(SM_CYSCREEN)) {
        top = combo.top - height;
    }
    // Shown without activation, so the focus stays with the box or its edit. Losing the focus
    // would close the list again.
    SetWindowPos(state.list, HWND_TOPMOST, combo.left, top, width, height, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    state.dropped = true;
    mvComboListDrop(state.list);
    InvalidateRect(window, nullptr, TRUE);
}

// Closes the list; a cancel puts back the selection it had when it dropped.
// The parent hears of the choice while the list is still dropped, as on the
// platform, and may change the list then.
void Close(HWND window, mvcombostate& state, bool accepted) {
    // The closing flag stops a second Close that starts inside the notification below, for
    // instance when the parent's handler shows a message box and the focus moves away.
    if (!state.dropped || state.closing) {
        return;
    }
    state.closing = true;
    Notify(window, accepted ? CBN_SELENDOK : CBN_SELENDCANCEL);
    if (!IsWindow(window)) {
        return;
    }
    state.closing = false;
    // Cleared before the list is hidden and the capture released, so messages caused by those
    // steps find the box already closed.
    state.dropped = false;
    if (!accepted) {
        ToList(state, LB_SETCURSEL, static_cast<WPARAM>(state.selectionBeforeDrop), 0);
    }
    ShowWindow(state.list, SW_HIDE);
    // The capture is released just when the list holds it; another window may have taken it
    // meanwhile.
    if (GetCapture() == state.list) {
        ReleaseCapture();
    }
    InvalidateRect(window, nullptr, TRUE);
    Notify(window, CBN_CLOSEUP);
    if (!IsWindow(window)) {
        return;
    }
    // If the mouse moved the selection from 2 to 5, the reported value is still 2 and
    // CBN_SELCHANGE is sent. If the arrow keys moved it, SelectByKeyboard has already reported 5
    // and nothing more is sent.
    if (accepted && Selection(state) != state.reportedSelection) {
        UpdateField(window, state);
        Notify(window, CBN_SELCHANGE);
    }
}

// The keyboard moved the selection to an item.
void SelectByKeyboard(HWND window, mvcombostate& state, int index) {
    int count = static_cast<int>(ToList(state, LB_GETCOUNT, 0, 0));
    if (count == 0) {
        return;
    }
    // The target may lie outside the list: Down on item 9 of 10 asks for 10, which becomes 9 again
    // and ends below without a notification. The empty list was ruled out above, as clamping needs
    // a valid upper bound.
    index = std::clamp(index, 0, count - 1);
    if (index == Selection(state)) {
        return;
    }
    ToList(state, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    // Recorded before the notification, so that a later Close, even one from the parent's handler,
    // does not announce the same item twice.
    state.reportedSelection = index;
    UpdateField(window, state);
    Notify(window, CBN_SELCHANGE);
}

// The item a movement key goes to, or -2 for other keys.
int KeyTarget(const mvcombostate& state, WPARAM key) {
    int count = static_cast<int>(ToList(state, LB_GETCOUNT, 0, 0));
    int selection = Selection(state);
    // The lower limit of 1 prevents a division by zero or by a negative error value when the list
    // cannot give a height.
    int itemHeight = std::max(1, static_cast<int>(ToList(state, LB_GETITEMHEIGHT, 0, 0)));
    // One item less than fits, so a page keeps some context. A dropped height of 120, a field of
    // 15 and items of 16 give 105 / 16 = 6, hence a page of 5.
    int page = std::max(1, (state.droppedHeight - state.fieldItemHeight) / itemHeight - 1);
    switch (key) {
    case VK_UP:
        // Without a selection both arrows start at the first item.
        return selection < 0 ? 0 : selection - 1;
    case VK_DOWN:
        return selection < 0 ? 0 : selection + 1;
    case VK_PRIOR:
        return selection - page;
    case VK_NEXT:
        return selection + page;
    case VK_HOME:
        return 0;
    case VK_END:
        return count - 1;
    default:
        return -2;
    }
}

LRESULT KeyDown(HWND window, mvcombostate& state, WPARAM key, bool alt) {
    // The toggling keys accept the current selection when they close the list, just as Enter does;
    // Escape is the cancelling key.
    bool toggles = key == DropKey || (alt && (key == VK_DOWN || key == VK_UP));
    if (toggles) {
        if (state.dropped) {
            Close(window, state, true);
        } else {
            Drop(window, state);
        }
        return 0;
    }
    // With the list closed, Enter and Escape have no meaning here: KeyTarget does not know them
    // and nothing happens.
    if (state.dropped && (key == VK_RETURN || key == VK_ESCAPE)) {
        Close(window, state, key == VK_RETURN);
        return 0;
    }
    int target = KeyTarget(state, key);
    if (target != -2) {
        SelectByKeyboard(window, state, target);
    }
    return 0;
}

LRESULT Character(HWND window, mvcombostate& state, WPARAM character) {
    // Drops control characters such as Enter, Tab and Escape, and the space, so that they do not
    // start a search.
    if (character <= u' ') {
        return 0;
    }
    char16_t typed[2] = {static_cast<char16_t>(character), 0};
    // The search begins after the current selection and wraps around, so typing the same letter
    // again steps through the items that start with it.
    LRESULT found =
        ToList(state, LB_FINDSTRING, static_cast<WPARAM>(Selection(state)), reinterpret_cast<LPARAM>(typed));
    if (found >= 0) {
        SelectByKeyboard(window, state, static_cast<int>(found));
    }
    return 0;
}

LRESULT ButtonDown(HWND window, mvcombostate& state, LPARAM lParam) {
    // In the edit form the focus goes straight to the child, which spares the detour through
    // FocusChanged.
    SetFocus(state.edit != nullptr ? state.edit : window);
    RECT button = ButtonRect(window);
    POINT point = mvPointFromLParam(lParam);
    // A drop-down list reacts to a click anywhere on it, a box with an edit just on the arrow.
    // Clicking while dropped cancels.
    if (state.edit == nullptr || PtInRect(&button, point)) {
        if (state.dropped) {
            Close(window, state, false);
        } else {
            Drop(window, state);
        }
    }
    return 0;
}

// ---------------------------------------------------------------------------
// The edit field of a drop-down combo box, subclassed so that the keys of
// the list reach the combo box.

LRESULT ComboEditProcedure(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND combo = GetParent(edit);
    auto* state = mvControlState<mvcombostate>(combo);
    // Messages can come before Create has stored the old procedure, since SetWindowLongPtrW
    // returns it after the subclass is in place. The standard edit procedure fills in until then.
    WNDPROC original =
        state != nullptr && state->editProcedure != nullptr ? state->editProcedure : mvEditProcedure;
    // The parent has no combo state, so there is no list to steer and the edit behaves as an
    // ordinary one.
    if (state == nullptr) {
        return CallWindowProcW(original, edit, message, wParam, lParam);
    }
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
        bool alt = message == WM_SYSKEYDOWN;
        // Home and End are left out on purpose of the caret: in an edit they move within the text,
        // whereas a drop-down list uses them to reach its first and last item.
        bool listKey = wParam == VK_UP || wParam == VK_DOWN || wParam == VK_PRIOR || wParam == VK_NEXT ||
                       wParam == DropKey || (state->dropped && (wParam == VK_RETURN || wParam == VK_ESCAPE));
        if (listKey) {
            return KeyDown(combo, *state, wParam, alt);
        }
        break;
    }
    case WM_CHAR:
        // Enter and Escape also produce a character message after the key press; it is swallowed
        // so that the edit does not process it.
        if (wParam == u'\r' || wParam == 0x1B) {
            return 0;
        }
        break;
    case WM_GETDLGCODE: {
        LRESULT code = CallWindowProcW(original, edit, message, wParam, lParam);
        auto* keys = reinterpret_cast<const MSG*>(lParam);
        // Asks the dialog manager to leave Enter and Escape to the edit while the list is dropped.
        // Otherwise they would press the dialog's default button or cancel the dialog.
        if (state->dropped && keys != nullptr && (keys->wParam == VK_RETURN || keys->wParam == VK_ESCAPE)) {
            code |= DLGC_WANTMESSAGE;
        }
        return code;
    }
    default:
        break;
    }
    return CallWindowProcW(original, edit, message, wParam, lParam);
}

// Notifications of the edit field become the combo box's own.
LRESULT EditNotification(HWND window, mvcombostate& state, WORD code) {
    switch (code) {
    case EN_SETFOCUS:
        Notify(window, CBN_SETFOCUS);
        break;
    // The edit holds the focus on behalf of the box, so its loss counts as the box losing it: the
    // list closes as cancelled first, then the parent hears of it.
    case EN_KILLFOCUS:
        Close(window, state, false);
        if (IsWindow(window)) {
            Notify(window, CBN_KILLFOCUS);
        }
        break;
    case EN_UPDATE:
        // Text set through SetEditText follows the selection and is not typing, so the parent is
        // not told.
        if (!state.settingEdit) {
            Notify(window, CBN_EDITUPDATE);
        }
        break;
    case EN_CHANGE:
        if (!state.settingEdit) {
            Notify(window, CBN_EDITCHANGE);
        }
        break;
    default:
        break;
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Creation and layout.

int MeasureField(HWND window, const mvcombostate& state) {
    // The font's height is the answer for boxes that draw themselves, and the suggestion an owner
    // may leave unchanged.
    int height = mvFontCell(mvControlFont(state)).cy;
    if (!IsOwnerDraw(window)) {
        return height;
    }
    MEASUREITEMSTRUCT measure;
    measure.CtlType = ODT_COMBOBOX;
    measure.CtlID = static_cast<UINT>(GetWindowLongPtrW(window, GWLP_ID));
    // Item -1 stands for the selection field rather than an item of the list.
    measure.itemID = static_cast<UINT>(-1);
    measure.itemHeight = static_cast<UINT>(height);
    SendMessageW(GetParent(window), WM_MEASUREITEM, measure.CtlID, reinterpret_cast<LPARAM>(&measure));
    // An owner that answers 0 still gets a field one pixel high.
    return std::max(1, static_cast<int>(measure.itemHeight));
}

// The window takes the field's height; the edit fills the field.
void LayOut(HWND window, mvcombostate& state) {
    RECT outside;
    GetWindowRect(window, &outside);
    // The border counts at top and bottom: a field of 15 gives a window 21 high.
    int height = state.fieldItemHeight + 2 * FieldBorder;
    if (outside.bottom - outside.top != height) {
        SetWindowPos(window, nullptr, 0, 0, outside.right - outside.left, height,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Needed even when the size did not change, because a newly created edit is 1 by 1 and gets
    // its place here.
    if (state.edit != nullptr) {
        RECT field = FieldRect(window);
        MoveWindow(state.edit, field.left, field.top, field.right - field.left, field.bottom - field.top,
                   TRUE);
    }
}

DWORD ListStyleFor(DWORD comboStyle) {
    DWORD style = WS_POPUP | WS_BORDER | WS_VSCROLL | LBS_HASSTRINGS;
    style |= (comboStyle & CBS_OWNERDRAWFIXED) != 0 ? LBS_OWNERDRAWFIXED : 0;
    style |= (comboStyle & CBS_OWNERDRAWVARIABLE) != 0 ? LBS_OWNERDRAWVARIABLE : 0;
    style |= (comboStyle & CBS_SORT) != 0 ? LBS_SORT : 0;
    if ((comboStyle & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0 &&
        (comboStyle & CBS_HASSTRINGS) == 0) {
        // Without CBS_HASSTRINGS an owner-drawn list keeps the caller's value as item data instead
        // of copying a string, so the pop-up must not be told to hold strings.
        style &= ~LBS_HASSTRINGS;
    }
    return style;
}

LRESULT Create(HWND window, mvcombostate& state, const CREATESTRUCTW* create) {
    // Has to be read from the creation data, because LayOut below reduces the window to the height
    // of the field.
    state.droppedHeight = create->cy;
    state.fieldItemHeight = MeasureField(window, state);
    // A pop-up rather than a child, so it can extend beyond the box and its parent. The box is
    // passed both as owner and as creation parameter. It stays hidden until Drop, having no
    // WS_VISIBLE.
    state.list = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, WC_COMBOLBOXW, nullptr,
                                 ListStyleFor(create->style), 0, 0, std::max(create->cx, 1),
                                 std::max(create->cy, 1), window, nullptr, create->hInstance, window);
    if (state.list == nullptr) {
        // Returning -1 from WM_CREATE makes the creation of the window fail.
        return -1;
    }
    if (HasEdit(window)) {
        state.edit = CreateWindowExW(0, WC_EDITW, create->lpszName, WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0,
                                     0, 1, 1, window, reinterpret_cast<HMENU>(static_cast<intptr_t>(EditId)),
                                     create->hInstance, nullptr);
        // Puts ComboEditProcedure in front of the edit's own procedure and keeps the old one for
        // the messages it passes on.
        state.editProcedure = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(state.edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ComboEditProcedure)));
    }
    LayOut(window, state);
    return 0;
}

LRESULT FontChanged(HWND window, mvcombostate& state, WPARAM font, LPARAM redraw) {
    SendMessageW(state.list, WM_SETFONT, font, redraw);
    if (state.edit != nullptr) {
        SendMessageW(state.edit, WM_SETFONT, font, redraw);
    }
    // An owner-drawn field keeps the height the owner gave it, while the others follow the new
    // font.
    if (!IsOwnerDraw(window)) {
        state.fieldItemHeight = MeasureField(window, state);
    }
    LayOut(window, state);
    return 0;
}

// ---------------------------------------------------------------------------
// Combo box messages.

// The combo messages that are the list's, with the list message each becomes.
struct mvforwarded {
    UINT combo;
    UINT list;
    // The field shows the selection anew afterwards.
    bool updatesField;
};
// Entries marked true can change or remove the selection, so the field must follow. The list's
// results are returned unchanged, which works because the CB_ and LB_ error codes have the same
// values.
constexpr mvforwarded Forwarded[] = {
    {CB_ADDSTRING, LB_ADDSTRING, false},
    {CB_INSERTSTRING, LB_INSERTSTRING, false},
    {CB_DELETESTRING, LB_DELETESTRING, true},
    {CB_GETCOUNT, LB_GETCOUNT, false},
    {CB_GETCURSEL, LB_GETCURSEL, false},
    {CB_SETCURSEL, LB_SETCURSEL, true},
    {CB_GETLBTEXT, LB_GETTEXT, false},
    {CB_GETLBTEXTLEN, LB_GETTEXTLEN, false},
    {CB_FINDSTRING, LB_FINDSTRING, false},
    {CB_FINDSTRINGEXACT, LB_FINDSTRINGEXACT, false},
    {CB_SELECTSTRING, LB_SELECTSTRING, true},
    {CB_GETITEMDATA, LB_GETITEMDATA, false},
    {CB_SETITEMDATA, LB_SETITEMDATA, false},
    {CB_GETTOPINDEX, LB_GETTOPINDEX, false},
    {CB_SETTOPINDEX, LB_SETTOPINDEX, false},
    {CB_GETHORIZONTALEXTENT, LB_GETHORIZONTALEXTENT, false},
    {CB_SETHORIZONTALEXTENT, LB_SETHORIZONTALEXTENT, false},
};

const mvforwarded* FindForwarded(UINT message) {
    for (const mvforwarded& entry : Forwarded) {
        if (entry.combo == message) {
            return &entry;
        }
    }
    return nullptr;
}

LRESULT Forward(HWND window, mvcombostate& state, const mvforwarded& entry, WPARAM wParam, LPARAM lParam) {
    LRESULT result = ToList(state, entry.list, wParam, lParam);
    if (entry.updatesField) {
        // UpdateField leaves the edit alone when nothing is selected, so clearing the selection
        // with CB_SETCURSEL and -1 has to empty the text here. Deleting the selected item does not
        // empty it.
        if (state.edit != nullptr && Selection(state) < 0 && entry.combo == CB_SETCURSEL) {
            SetEditText(state, u"");
        }
        UpdateField(window, state);
    }
    return result;
}

LRESULT ResetContent(HWND window, mvcombostate& state) {
    ToList(state, LB_RESETCONTENT, 0, 0);
    // The items are gone, and the edit is emptied with them, without telling the parent.
    if (state.edit != nullptr) {
        SetEditText(state, u"");
    }
    InvalidateRect(window, nullptr, TRUE);
    return CB_OKAY;
}

LRESULT SetItemHeight(HWND window, mvcombostate& state, WPARAM index, LPARAM height) {
    // Index -1 addresses the selection field; other values are items and go to the list.
    if (static_cast<LONG_PTR>(index) != -1) {
        return ToList(state, LB_SETITEMHEIGHT, index, height);
    }
    if (height <= 0) {
        return CB_ERR;
    }
    state.fieldItemHeight = static_cast<int>(height);
    LayOut(window, state);
    return CB_OKAY;
}

LRESULT DroppedRect(HWND window, const mvcombostate& state, LPARAM out) {
    auto* rect = reinterpret_cast<RECT*>(out);
    if (rect == nullptr) {
        return FALSE;
    }
    GetWindowRect(window, rect);
    // The right edge is computed from the rectangle GetWindowRect has just filled in, so a box 100
    // wide with a dropped width of 150 yields 150.
    rect->right = rect->left + std::max(state.droppedWidth, static_cast<int>(rect->right - rect->left));
    // Measured from the top of the box with the full dropped height. Drop may show a shorter list,
    // or place it above, and this result does not reflect that.
    rect->bottom = rect->top + state.droppedHeight;
    return TRUE;
}

LRESULT SetText(HWND window, mvcombostate& state, LPARAM text) {
    if (state.edit != nullptr) {
        // settingEdit stays false here, so changes the edit reports are passed on to the parent,
        // unlike those made by SetEditText.
        return SendMessageW(state.edit, WM_SETTEXT, 0, text);
    }
    // A drop-down list has no free text: setting it means selecting the item with exactly that
    // text, and it fails with CB_ERR if there is none. The parent gets no CBN_SELCHANGE.
    LRESULT found = ToList(state, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), text);
    if (found < 0) {
        return CB_ERR;
    }
    ToList(state, LB_SETCURSEL, static_cast<WPARAM>(found), 0);
    InvalidateRect(window, nullptr, TRUE);
    return TRUE;
}

LRESULT GetText(const mvcombostate& state, WPARAM capacity, LPARAM buffer) {
    if (state.edit != nullptr) {
        return SendMessageW(state.edit, WM_GETTEXT, capacity, buffer);
    }
    // The text of a drop-down list is that of its selected item, or empty without one.
    int selection = Selection(state);
    return mvCopyText(selection >= 0 ? ItemText(state, selection) : std::u16string(), capacity, buffer);
}

LRESULT ComboMessage(HWND window, mvcombostate& state, UINT message, WPARAM wParam, LPARAM lParam) {
    // The table comes first; what remains below concerns the box itself or needs more than a
    // changed message number.
    if (const mvforwarded* entry = FindForwarded(message)) {
        return Forward(window, state, *entry, wParam, lParam);
    }
    switch (message) {
    case CB_RESETCONTENT:
        return ResetContent(window, state);
    case CB_SHOWDROPDOWN:
        if (wParam != 0) {
            Drop(window, state);
        } else {
            // Hiding the list by message counts as a cancel, so the selection goes back to what it
            // was at the drop.
            Close(window, state, false);
        }
        return TRUE;
    case CB_GETDROPPEDSTATE:
        return state.dropped ? TRUE : FALSE;
    case CB_GETDROPPEDCONTROLRECT:
        return DroppedRect(window, state, lParam);
    case CB_SETITEMHEIGHT:
        return SetItemHeight(window, state, wParam, lParam);
    case CB_GETITEMHEIGHT:
        return static_cast<LONG_PTR>(wParam) == -1 ? state.fieldItemHeight
                                                   : ToList(state, LB_GETITEMHEIGHT, wParam, 0);
    case CB_LIMITTEXT:
        if (state.edit != nullptr) {
            SendMessageW(state.edit, EM_LIMITTEXT, wParam, 0);
        }
        return TRUE;
    case CB_GETEDITSEL:
        return state.edit != nullptr ? SendMessageW(state.edit, EM_GETSEL, wParam, lParam) : CB_ERR;
    case CB_SETEDITSEL:
        if (state.edit == nullptr) {
            return CB_ERR;
        }
        // Both positions are packed into lParam as 16-bit values. The cast to SHORT keeps the
        // sign, so 0xFFFF arrives as -1, and a start of 0 with an end of -1 selects everything.
        SendMessageW(state.edit, EM_SETSEL,
                     static_cast<WPARAM>(static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lParam)))),
                     static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(lParam))));
        return TRUE;
    case CB_SETDROPPEDWIDTH:
        state.droppedWidth = static_cast<int>(wParam);
        return state.droppedWidth;
    case CB_GETDROPPEDWIDTH: {
        RECT rect;
        // Reuses the rectangle so that the width reported is the larger of the box and the width
        // set, not the bare setting.
        DroppedRect(window, state, reinterpret_cast<LPARAM>(&rect));
        return rect.right - rect.left;
    }
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

LRESULT FocusChanged(HWND window, mvcombostate& state, bool gained, WPARAM other) {
    if (gained) {
        // The focus is handed to the edit, and the parent hears CBN_SETFOCUS through EN_SETFOCUS;
        // notifying here too would announce it twice.
        if (state.edit != nullptr) {
            SetFocus(state.edit);
            return 0;
        }
        InvalidateRect(window, nullptr, TRUE);
        Notify(window, CBN_SETFOCUS);
        return 0;
    }
    // With an edit this loss is usually the hand-over to the child itself, so nothing is done; the
    // real loss arrives as EN_KILLFOCUS.
    if (state.edit == nullptr) {
        // For WM_KILLFOCUS, other is the window that gets the focus. The list belongs to the
        // control, so moving there does not close it.
        if (reinterpret_cast<HWND>(other) != state.list) {
            Close(window, state, false);
        }
        InvalidateRect(window, nullptr, TRUE);
        if (IsWindow(window)) {
            Notify(window, CBN_KILLFOCUS);
        }
    }
    return 0;
}

LRESULT DialogCode(const mvcombostate& state, LPARAM lParam) {
    // Arrows and characters are claimed so that a dialog does not use them for moving between
    // controls or as mnemonics.
    LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
    auto* keys = reinterpret_cast<const MSG*>(lParam);
    if (state.dropped && keys != nullptr && (keys->wParam == VK_RETURN || keys->wParam == VK_ESCAPE)) {
        code |= DLGC_WANTMESSAGE;
    }
    return code;
}

LRESULT ComboBoxHandler(HWND window, mvcombostate& state, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        return Create(window, state, reinterpret_cast<const CREATESTRUCTW*>(lParam));
    case WM_DESTROY:
        // The list is a window of its own and may already be gone. Clearing the handle afterwards
        // makes ToList answer CB_ERR to late messages.
        if (IsWindow(state.list)) {
            DestroyWindow(state.list);
        }
        state.list = nullptr;
        return 0;
    case WM_PAINT:
        Paint(window, state);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_SIZE:
        // Keeps the edit inside the field when the window is resized from outside; LayOut covers
        // changes of the field's own height.
        if (state.edit != nullptr) {
            RECT field = FieldRect(window);
            MoveWindow(state.edit, field.left, field.top, field.right - field.left, field.bottom - field.top,
                       TRUE);
        }
        return 0;
    case WM_SETFONT:
        return FontChanged(window, state, wParam, lParam);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        return FocusChanged(window, state, message == WM_SETFOCUS, wParam);
    case WM_ENABLE:
        if (state.edit != nullptr) {
            // The edit is a separate window and would go on accepting input if just the box were
            // disabled.
            EnableWindow(state.edit, wParam != 0 ? TRUE : FALSE);
        }
        InvalidateRect(window, nullptr, TRUE);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        return ButtonDown(window, state, lParam);
    case WM_KEYDOWN:
        return KeyDown(window, state, wParam, false);
    case WM_SYSKEYDOWN:
        // Other system keys, Alt+F4 among them, go on to DefWindowProcW, which gives them their
        // usual meaning.
        if (wParam == VK_DOWN || wParam == VK_UP) {
            return KeyDown(window, state, wParam, true);
        }
        break;
    case WM_CHAR:
        return state.edit == nullptr ? Character(window, state, wParam) : 0;
    case WM_GETDLGCODE:
        return DialogCode(state, lParam);
    case WM_SETTEXT:
        return SetText(window, state, lParam);
    case WM_GETTEXT:
        return GetText(state, wParam, lParam);
    case WM_GETTEXTLENGTH:
        // Has to agree with GetText, so both take the edit's text if there is an edit and the
        // selected item's text otherwise.
        return state.edit != nullptr ? GetWindowTextLengthW(state.edit)
                                     : static_cast<LRESULT>(ItemText(state, Selection(state)).size());
    case WM_COMMAND:
        // Commands from menus and accelerators have an lParam of 0, which would match a missing
        // edit field; the null test keeps them apart.
        if (reinterpret_cast<HWND>(lParam) == state.edit && state.edit != nullptr) {
            return EditNotification(window, state, HIWORD(wParam));
        }
        break;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
        // The edit field's colours are the parent's to choose, as for the box itself.
        return reinterpret_cast<LRESULT>(mvControlBrush(window, reinterpret_cast<HDC>(wParam), message));
    default:
        return ComboMessage(window, state, message, wParam, lParam);
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

LRESULT mvComboBoxProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return mvControlProcedure<mvcombostate, ComboBoxHandler>(window, message, wParam, lParam);
}

// Lets code outside this namespace, which cannot see mvcombostate, close a box's list with or
// without a choice.
void mvComboListChoose(HWND combo, bool accepted) {
    // Holding the shared pointer keeps the state alive during Close, even if the parent destroys
    // the combo box in one of the notifications.
    std::shared_ptr<mvcontrolstate> held = mvFindControlState(combo);
    // The cast gives null when the window has no state or belongs to another kind of control, and
    // the call then does nothing.
    if (auto* state = dynamic_cast<mvcombostate*>(held.get())) {
        Close(combo, *state, accepted);
    }
}
