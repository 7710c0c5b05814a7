// The "SysTabControl32" class: one row of text tabs along the top edge, the
// selected one raised and joined to the framed area below it, where the
// owner shows its pages. Items are inserted, read, changed and removed by
// index, each with its text and application value; TCM_SETCURSEL selects
// quietly, while a click on a tab, or Left and Right with the focus, asks
// the parent first (TCN_SELCHANGING; a non-zero answer keeps the
// selection) and then tells it (TCN_SELCHANGE). With WS_EX_LAYOUTRTL the
// tabs run from the right edge and the arrow keys follow them.
//
// Not here: several rows, images, button and vertical styles, tabs that
// scroll when they do not fit, tooltips, owner drawing, hot tracking,
// TCM_HITTEST and the item-state messages.
#include "platform/win/ctltab.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/win/ctlshared.h"

namespace {

// Space around a tab's text, the raise of the selected tab and the inset
// of the page area inside the frame, in pixels.
constexpr int TextMargin = 6;
constexpr int TextPadding = 3;
// Used in three places that must agree: the gap before the first tab, the top of the unselected
// tabs, and the growth of the selected one. The gaps leave the first tab room to grow without
// leaving the client area.
constexpr int Raise = 2;
constexpr int PageInset = 4;

struct mvtabitem {
    std::u16string text;
    LPARAM param = 0;
};

// The selection is -1 exactly when there are no items: the first insertion selects tab 0, deletion
// keeps the index in range, and TCM_SETCURSEL refuses an index that has no item.
struct mvtabstate : mvcontrolstate {
    std::vector<mvtabitem> items;
    int selected = -1;
};

bool IsMirrored(HWND window) {
    return (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
}

// The lower edge of the unselected tabs and the top of the page frame. A font cell 16 pixels high
// gives 16 + 2 * 3 + 2 = 24.
int TabHeight(const mvtabstate& state) {
    return mvFontCell(mvControlFont(state)).cy + 2 * TextPadding + Raise;
}

// The places of the tabs from the leading edge, as unselected tabs.
std::vector<RECT> TabRects(HWND window, const mvtabstate& state) {
    RECT client;
    GetClientRect(window, &client);
    HDC dc = GetDC(window);
    mvscopedfont font(dc, mvControlFont(state));
    const int height = TabHeight(state);
    std::vector<RECT> rects;
    int x = Raise;
    for (const mvtabitem& item : state.items) {
        const int width = mvTextWidth(dc, item.text) + 2 * TextMargin;
        RECT rect{x, Raise, x + width, height};
        // Mirroring swaps the two sides around the client width: in a client 200 wide, a tab from
        // 2 to 52 lands at 148 to 198. x itself keeps counting from the leading edge.
        if (IsMirrored(window)) {
            rect = {client.right - rect.right, rect.top, client.right - rect.left, rect.bottom};
        }
        rects.push_back(rect);
        x += width;
    }
    ReleaseDC(window, dc);
    return rects;
}

// Grows a tab's place on the left, top and right, and by one row at the bottom, which covers the
// frame's top line: {2, 2, 52, 24} becomes {0, 0, 54, 25}. Painting and hit testing both use it
// for the selected tab.
RECT Raised(RECT rect) {
    return {rect.left - Raise, rect.top - Raise, rect.right + Raise, rect.bottom + 1};
}

// The comparison is unsigned, so a selection of -1 cast to WPARAM becomes a huge number and fails
// the test like any index past the end.
bool IsIndex(const mvtabstate& state, WPARAM index) {
    return index < state.items.size();
}

// SendMessageW returns only after the parent has handled the message, so the header can live on
// the stack and the parent's answer can be passed back.
LRESULT Notify(HWND window, UINT code) {
    NMHDR header;
    header.hwndFrom = window;
    header.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(window));
    header.code = code;
    return SendMessageW(GetParent(window), WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

// The user's choice of a tab: the parent may refuse it.
void Choose(HWND window, mvtabstate& state, int index) {
    // These bounds also stop the arrow keys at both ends: Left on tab 0 asks for -1, and Right on
    // the last tab asks for the item count. Choosing the current tab sends no notification.
    if (index == state.selected || index < 0 || index >= static_cast<int>(state.items.size())) {
        return;
    }
    if (Notify(window, TCN_SELCHANGING) != 0) {
        return;
    }
    // Changed between the two notifications, so a parent that sends TCM_GETCURSEL gets the old tab
    // during TCN_SELCHANGING and the new one during TCN_SELCHANGE.
    state.selected = index;
    InvalidateRect(window, nullptr, TRUE);
    Notify(window, TCN_SELCHANGE);
}

void PaintTab(HDC dc, RECT rect, const std::u16string& text, bool selected, bool focused, bool enabled) {
    if (selected) {
        rect = Raised(rect);
    }
    mvFillSolid(dc, rect, GetSysColor(COLOR_BTNFACE));
    const COLORREF edge = GetSysColor(COLOR_BTNSHADOW);
    // Edges are drawn on the top, left and right only. The open bottom lets the selected tab run
    // into the page area, while the others end on the frame's top line.
    mvFillSolid(dc, {rect.left, rect.top, rect.right, rect.top + 1}, edge);
    mvFillSolid(dc, {rect.left, rect.top, rect.left + 1, rect.bottom}, edge);
    mvFillSolid(dc, {rect.right - 1, rect.top, rect.right, rect.bottom}, edge);
    RECT inside{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom};
    mvDrawControlText(dc, text, inside, DT_CENTER | DT_VCENTER | DT_SINGLELINE, enabled);
    if (focused) {
        RECT focus{inside.left + 2, inside.top + 2, inside.right - 2, inside.bottom - 2};
        DrawFocusRect(dc, &focus);
    }
}

void Paint(HWND window, const mvtabstate& state) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    mvFillSolid(dc, client, GetSysColor(COLOR_BTNFACE));
    const int height = TabHeight(state);
    // The frame starts where the unselected tabs end, and must be drawn before the selected tab,
    // which paints over part of its top line.
    mvFrameSolid(dc, {client.left, height, client.right, client.bottom}, GetSysColor(COLOR_BTNSHADOW));
    const std::vector<RECT> rects = TabRects(window, state);
    mvscopedfont font(dc, mvControlFont(state));
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    const bool enabled = IsWindowEnabled(window) != FALSE;
    // The selected tab last, so that it covers its neighbours' edges and the frame.
    for (size_t i = 0; i < rects.size(); ++i) {
        if (static_cast<int>(i) != state.selected) {
            PaintTab(dc, rects[i], state.items[i].text, false, false, enabled);
        }
    }
    if (IsIndex(state, static_cast<WPARAM>(state.selected))) {
        const size_t i = static_cast<size_t>(state.selected);
        PaintTab(dc, rects[i], state.items[i].text, true, GetFocus() == window, enabled);
    }
    EndPaint(window, &paint);
}

LRESULT ButtonDown(HWND window, mvtabstate& state, LPARAM lParam) {
    const POINT point = mvPointFromLParam(lParam);
    const std::vector<RECT> rects = TabRects(window, state);
    for (size_t i = 0; i < rects.size(); ++i) {
        // The selected tab is tested at its raised size, to match what is painted.
        RECT rect = static_cast<int>(i) == state.selected ? Raised(rects[i]) : rects[i];
        if (PtInRect(&rect, point)) {
            // Focus moves even when the click is on the tab already selected, where Choose does
            // nothing; the arrow keys then work from there.
            SetFocus(window);
            Choose(window, state, static_cast<int>(i));
            return 0;
        }
    }
    return 0;
}

LRESULT KeyDown(HWND window, mvtabstate& state, WPARAM key) {
    int step = key == VK_RIGHT ? 1 : key == VK_LEFT ? -1 : 0;
    if (step != 0) {
        // In a mirrored control the next tab lies to the left, so Right with tab 2 selected asks
        // for tab 1. Choose checks the range.
        Choose(window, state, state.selected + (IsMirrored(window) ? -step : step));
    }
    return 0;
}

// Zero in larger turns a window rectangle into its page area, non-zero does the reverse. With tabs
// 24 high, {0, 0, 200, 100} becomes {4, 28, 196, 96}, and the opposite sign restores it.
LRESULT AdjustRect(const mvtabstate& state, WPARAM larger, LPARAM lParam) {
    auto* rect = reinterpret_cast<RECT*>(lParam);
    if (rect == nullptr) {
        return 0;
    }
    const int sign = larger != 0 ? -1 : 1;
    rect->left += sign * PageInset;
    rect->top += sign * (TabHeight(state) + PageInset);
    rect->right -= sign * PageInset;
    rect->bottom -= sign * PageInset;
    return 0;
}

void CopyItem(const mvtabitem& item, TCITEMW& record) {
    if ((record.mask & TCIF_TEXT) != 0 && record.pszText != nullptr && record.cchTextMax > 0) {
        // cchTextMax counts the terminator, so a buffer of 10 takes at most 9 characters and
        // longer text is cut. The check above for a positive size keeps the subtraction from going
        // negative before the cast to size_t.
        const size_t count = std::min(item.text.size(), static_cast<size_t>(record.cchTextMax - 1));
        std::copy_n(item.text.begin(), count, record.pszText);
        record.pszText[count] = 0;
    }
    if ((record.mask & TCIF_PARAM) != 0) {
        record.lParam = item.param;
    }
}

// Only the fields named in the mask change, so TCM_SETITEMW can replace the text and keep the
// application value. A null text pointer with TCIF_TEXT empties the text.
void StoreItem(const TCITEMW& record, mvtabitem& item) {
    if ((record.mask & TCIF_TEXT) != 0) {
        item.text = record.pszText != nullptr ? record.pszText : u"";
    }
    if ((record.mask & TCIF_PARAM) != 0) {
        item.param = record.lParam;
    }
}

LRESULT InsertItem(HWND window, mvtabstate& state, WPARAM index, LPARAM lParam) {
    const auto* record = reinterpret_cast<const TCITEMW*>(lParam);
    if (record == nullptr) {
        return -1;
    }
    // An index past the end appends, and the index actually used is returned.
    index = std::min(index, static_cast<WPARAM>(state.items.size()));
    mvtabitem item;
    StoreItem(*record, item);
    state.items.insert(state.items.begin() + static_cast<ptrdiff_t>(index), std::move(item));
    // The first tab becomes selected without a notification. Later insertions at or before the
    // selection move it along, so the same item stays selected: with tab 1 selected, inserting at
    // 1 makes it 2.
    if (state.selected < 0) {
        state.selected = 0;
    } else if (static_cast<int>(index) <= state.selected) {
        ++state.selected;
    }
    InvalidateRect(window, nullptr, TRUE);
    return static_cast<LRESULT>(index);
}

LRESULT DeleteItem(HWND window, mvtabstate& state, WPARAM index) {
    if (!IsIndex(state, index)) {
        return FALSE;
    }
    state.items.erase(state.items.begin() + static_cast<ptrdiff_t>(index));
    // Removing a tab before the selection shifts it down with its item. Removing the selected tab
    // selects the one that follows, or the new last one if it was at the end; removing the only
    // tab gives -1. The parent is not notified.
    if (static_cast<int>(index) < state.selected || state.selected >= static_cast<int>(state.items.size())) {
        --state.selected;
    }
    InvalidateRect(window, nullptr, TRUE);
    return TRUE;
}

LRESULT TabMessage(HWND window, mvtabstate& state, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case TCM_GETITEMCOUNT:
        return static_cast<LRESULT>(state.items.size());
    case TCM_INSERTITEMW:
        return InsertItem(window, state, wParam, lParam);
    case TCM_GETITEMW:
    case TCM_SETITEMW: {
        auto* record = reinterpret_cast<TCITEMW*>(lParam);
        if (record == nullptr || !IsIndex(state, wParam)) {
            return FALSE;
        }
        if (message == TCM_GETITEMW) {
            CopyItem(state.items[wParam], *record);
        } else {
            StoreItem(*record, state.items[wParam]);
            InvalidateRect(window, nullptr, TRUE);
        }
        return TRUE;
    }
    case TCM_DELETEITEM:
        return DeleteItem(window, state, wParam);
    case TCM_DELETEALLITEMS:
        state.items.clear();
        state.selected = -1;
        InvalidateRect(window, nullptr, TRUE);
        return TRUE;
    // Gives the unraised place, even for the selected tab.
    case TCM_GETITEMRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (rect == nullptr || !IsIndex(state, wParam)) {
            return FALSE;
        }
        *rect = TabRects(window, state)[wParam];
        return TRUE;
    }
    case TCM_GETCURSEL:
        return state.selected;
    case TCM_SETCURSEL: {
        if (!IsIndex(state, wParam)) {
            return -1;
        }
        const int previous = state.selected;
        state.selected = static_cast<int>(wParam);
        InvalidateRect(window, nullptr, TRUE);
        return previous;
    }
    case TCM_ADJUSTRECT:
        return AdjustRect(state, wParam, lParam);
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

LRESULT TabHandler(HWND window, mvtabstate& state, UINT message, WPARAM wParam, LPARAM lParam) {
    // Painting and mouse presses are offered to the shared helper first; a message it gives no
    // answer for goes on to the switch below.
    if (std::optional<LRESULT> answer =
            mvPaintedControlMessage<Paint, ButtonDown>(window, state, message, lParam)) {
        return *answer;
    }
    switch (message) {
    case WM_KEYDOWN:
        return KeyDown(window, state, wParam);
    case WM_GETDLGCODE:
        // Without this a dialog would use the arrow keys to move between controls, and KeyDown
        // would not see them.
        return DLGC_WANTARROWS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
        // The focus rectangle and the text depend on these states. No erasing is needed, since
        // Paint fills the whole client area.
        InvalidateRect(window, nullptr, FALSE);
        return 0;
    default:
        return TabMessage(window, state, message, wParam, lParam);
    }
}

bool RegisterTabControlClass() {
    WNDCLASSEXW description;
    // The redraw styles repaint the whole control on a resize, as the frame, and the mirrored
    // tabs, are placed from the client size. CS_GLOBALCLASS makes the class available to other
    // modules in the process.
    description.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW | CS_GLOBALCLASS;
    description.lpfnWndProc = mvTabControlProcedure;
    description.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    description.lpszClassName = WC_TABCONTROLW;
    return RegisterClassExW(&description) != 0;
}

// Registered as the library loads, as the other control classes are.
const bool Registered = RegisterTabControlClass();

} // namespace

LRESULT mvTabControlProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return mvControlProcedure<mvtabstate, TabHandler>(window, message, wParam, lParam);
}
