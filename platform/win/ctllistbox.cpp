// The "ListBox" class and the "ComboLBox" drop-down list of combo boxes:
// items with texts and item data, added in order or sorted (LBS_SORT,
// without regard to case), single, multiple (LBS_MULTIPLESEL, a click
// toggles) and extended selection (LBS_EXTENDEDSEL: Shift extends from the
// anchor, Ctrl toggles, dragging selects a range); owner-drawn items of
// fixed or variable height (WM_MEASUREITEM and WM_DRAWITEM to the parent,
// with or without strings); keyboard navigation (arrows, pages, Home, End,
// a typed first letter, the space bar); vertical and horizontal window
// scroll bars (LB_SETHORIZONTALEXTENT); LBN_SELCHANGE and LBN_DBLCLK with
// LBS_NOTIFY, LBN_SETFOCUS and LBN_KILLFOCUS always. Selection changes made
// by messages send no notification, as on the platform.
//
// A drop-down list belongs to its combo box: it is a pop-up that holds the
// mouse while shown, follows the mouse with its selection, and reports a
// choice or a cancel to the combo box; owner drawing is asked of the combo
// box's parent with ODT_COMBOBOX and the combo box's id.
//
// Not here: multiple columns, LBS_NODATA, WM_COMPAREITEM (sorted owner-drawn
// lists without strings keep the order of addition), WM_DELETEITEM,
// WM_VKEYTOITEM and WM_CHARTOITEM, tab stops other than the default, integral
// heights (the window keeps the height it is given).
#include <algorithm>
#include <cstring>

#include "platform/win/ctlshared.h"
#include "platform/win/mvlistboxmodel.h"

namespace {

// Per-window state of a list. Geometry is measured from top and horizontalOffset, so a change to
// the items, their heights, the extent or the client size has to be followed by UpdateScrollBars,
// which pulls top back into range.
struct mvlistboxstate : mvcontrolstate {
    mvlistboxmodel model;
    // Index of the first item shown, 0 for an empty list. Scrolling goes by whole items, so this
    // item starts at client y 0.
    int top = 0;
    // Height shared by the items of a list that isn't variable. A variable list keeps a height in
    // each item and uses this one just for an invalid index and for the focus frame of an empty
    // list.
    int itemHeight = 0;
    // Width in pixels that can be scrolled to. At 0, or below the client width, items are simply
    // as wide as the client area.
    int horizontalExtent = 0;
    // Pixels scrolled off to the left, from 0 to horizontalExtent minus the client width.
    int horizontalOffset = 0;
    // The scroll bars the window was created with.
    bool wantsVertical = false;
    bool wantsHorizontal = false;
    // A press is being followed with the mouse captured.
    bool tracking = false;
    // Gathers whether the press or a later drag step changed the selection, so that one
    // LBN_SELCHANGE goes out at the release instead of one per step.
    bool changedWhileTracking = false;
    // The combo box of a drop-down list, else null.
    HWND combo = nullptr;
    // A press on the drop-down list's scroll bar holds the mouse for the bar.
    bool scrollingBar = false;
};

// Pixels between the item's left edge and its text; the highlight still covers the indent.
constexpr int TextIndent = 2;
constexpr int WheelLines = 3;
// Pixels moved by one click on a horizontal scroll arrow.
constexpr int HorizontalLine = 10;

// The style is read afresh at each use because showing or hiding a scroll bar changes its
// WS_HSCROLL and WS_VSCROLL bits while the list is running.
DWORD StyleOf(HWND window) {
    return static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
}

bool IsOwnerDraw(DWORD style) {
    return (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
}

bool IsVariable(DWORD style) {
    return (style & LBS_OWNERDRAWVARIABLE) != 0;
}

// Decides what the LPARAM of an added or searched item means: a text pointer if true, a bare value
// kept as item data if false. A list that isn't owner-drawn has strings even without
// LBS_HASSTRINGS.
bool HasStrings(DWORD style) {
    return !IsOwnerDraw(style) || (style & LBS_HASSTRINGS) != 0;
}

// The tests run in order of precedence: LBS_NOSEL beats both others, and a list with
// LBS_EXTENDEDSEL and LBS_MULTIPLESEL together is Extended.
mvselectionmode ModeOf(DWORD style) {
    if ((style & LBS_NOSEL) != 0) {
        return mvselectionmode::None;
    }
    if ((style & LBS_EXTENDEDSEL) != 0) {
        return mvselectionmode::Extended;
    }
    return (style & LBS_MULTIPLESEL) != 0 ? mvselectionmode::Multiple : mvselectionmode::Single;
}

int Count(const mvlistboxstate& state) {
    return state.model.Count();
}

// The cast to a signed type turns a WPARAM of -1 back into -1 instead of a huge positive index.
bool Valid(const mvlistboxstate& state, WPARAM index) {
    return state.model.Valid(static_cast<intptr_t>(index));
}

int ClientHeight(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    return client.bottom;
}

int ClientWidth(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    return client.right;
}

// ---------------------------------------------------------------------------
// Owner drawing: who is asked, and how.

HWND OwnerOf(HWND window, const mvlistboxstate& state) {
    // A drop-down list is a pop-up, so its own parent isn't the window that draws the items; the
    // combo box's parent is asked instead.
    return GetParent(state.combo != nullptr ? state.combo : window);
}

// The window that the outside world knows the list by: the combo box for a drop-down list, else
// the list itself. Ids, colours and WM_DRAWITEM all go by it.
HWND ItemWindowOf(HWND window, const mvlistboxstate& state) {
    return state.combo != nullptr ? state.combo : window;
}

UINT ControlIdOf(HWND window, const mvlistboxstate& state) {
    return static_cast<UINT>(GetWindowLongPtrW(ItemWindowOf(window, state), GWLP_ID));
}

UINT ControlTypeOf(const mvlistboxstate& state) {
    return state.combo != nullptr ? ODT_COMBOBOX : ODT_LISTBOX;
}

int FontHeight(const mvlistboxstate& state) {
    return mvFontCell(mvControlFont(state)).cy;
}

// Asks the owner for an item's height (index 0 stands for all items of a fixed list).
int Measure(HWND window, const mvlistboxstate& state, UINT index, ULONG_PTR data) {
    // The width and the font height are filled in before sending, so an owner that ignores
    // WM_MEASUREITEM leaves a usable height behind.
    MEASUREITEMSTRUCT measure;
    measure.CtlType = ControlTypeOf(state);
    measure.CtlID = ControlIdOf(window, state);
    measure.itemID = index;
    measure.itemWidth = static_cast<UINT>(ClientWidth(window));
    measure.itemHeight = static_cast<UINT>(FontHeight(state));
    measure.itemData = data;
    SendMessageW(OwnerOf(window, state), WM_MEASUREITEM, measure.CtlID, reinterpret_cast<LPARAM>(&measure));
    // A height of 0 from the owner becomes 1. ItemAt and MaxTop step through items by their
    // heights and would not advance over items without any.
    return std::max(1, static_cast<int>(measure.itemHeight));
}

// ---------------------------------------------------------------------------
// Geometry.

int HeightOf(HWND window, const mvlistboxstate& state, int index) {
    // An invalid index isn't an error here: it falls back to the common height, which
    // LB_GETITEMHEIGHT relies on since it passes its index unchecked.
    return IsVariable(StyleOf(window)) && state.model.Valid(index) ? state.model.Item(index).height
                                                                   : state.itemHeight;
}

// The top of an item relative to the client area's top.
int ItemTop(HWND window, const mvlistboxstate& state, int index) {
    // With equal heights the distance is a product. For top 5 and height 16, item 7 starts at 32
    // and item 3 at -32.
    if (!IsVariable(StyleOf(window))) {
        return (index - state.top) * state.itemHeight;
    }
    // Just one of the two loops runs: the first adds the heights from top down to the item, the
    // second subtracts those from the item down to top. With top 2 and heights 10, 20, 30, item 0
    // starts at -30.
    int y = 0;
    for (int i = state.top; i < index; ++i) {
        y += HeightOf(window, state, i);
    }
    for (int i = index; i < state.top; ++i) {
        y -= HeightOf(window, state, i);
    }
    return y;
}

RECT ItemRect(HWND window, const mvlistboxstate& state, int index) {
    int top = ItemTop(window, state, index);
    // Rows reach to the scrolled extent, so highlight and text stay whole when scrolled. Client
    // width 200, extent 500 and offset 50 give left -50 and right 450.
    int width = std::max(ClientWidth(window), state.horizontalExtent);
    return {-state.horizontalOffset, top, width - state.horizontalOffset,
            top + HeightOf(window, state, index)};
}

// The number of items that fit wholly from the top (at least one).
int VisibleCount(HWND window, const mvlistboxstate& state) {
    int height = ClientHeight(window);
    if (!IsVariable(StyleOf(window))) {
        // A client height of 100 with items of 16 gives 6; the seventh, cut off at the bottom,
        // isn't counted.
        return std::max(1, height / std::max(1, state.itemHeight));
    }
    // Adds up real heights from top on and stops at the first item that doesn't fit: heights 30,
    // 50 and 40 in a window of 100 give 2, since the third would reach 120.
    int used = 0;
    int count = 0;
    for (int i = state.top; i < Count(state); ++i) {
        used += HeightOf(window, state, i);
        if (used > height) {
            break;
        }
        ++count;
    }
    // At least 1 even for an empty list or an item taller than the window, so that paging and
    // scrolling always have a step to go by.
    return std::max(1, count);
}

// The largest top that still fills the window.
int MaxTop(HWND window, const mvlistboxstate& state) {
    int height = ClientHeight(window);
    // Walks up from the end while the items still fit. With 20 items of 16 in a height of 100, six
    // fit and the result is 14.
    int top = Count(state);
    int used = 0;
    while (top > 0 && used + HeightOf(window, state, top - 1) <= height) {
        used += HeightOf(window, state, top - 1);
        --top;
    }
    // If not even the last item fits, the loop leaves top at the count, one past the end; this
    // brings it back to the last item, or to 0 for an empty list.
    return std::min(top, std::max(0, Count(state) - 1));
}

// The item under a client point, clamped to the items; outside tells whether the point missed them.
int ItemAt(HWND window, const mvlistboxstate& state, POINT point, bool* outside) {
    int count = Count(state);
    if (count == 0) {
        *outside = true;
        return -1;
    }
    int index = state.top;
    int y = 0;
    if (point.y < 0) {
        // A point above the client area means the item just before top, so dragging upwards
        // scrolls back one item at a time.
        index = std::max(0, state.top - 1);
    } else {
        // The loop stops at the last item, so a point in the blank space below it still yields
        // that item. With top 0 and heights of 16, y 40 gives item 2, which spans 32 to 48.
        while (index < count - 1 && y + HeightOf(window, state, index) <= point.y) {
            y += HeightOf(window, state, index);
            ++index;
        }
    }
    // The clamped item's real rectangle then decides whether the point hit it. The horizontal test
    // uses the client width, not the rectangle, which may reach beyond it.
    RECT rect = ItemRect(window, state, index);
    *outside = point.y < rect.top || point.y >= rect.bottom || point.x < 0 || point.x >= ClientWidth(window);
    return index;
}

// ---------------------------------------------------------------------------
// Scrolling.

void UpdateScrollBars(HWND window, mvlistboxstate& state) {
    // With LBS_DISABLENOSCROLL a bar that isn't needed is to stay in place.
    bool keep = (StyleOf(window) & LBS_DISABLENOSCROLL) != 0;
    // Showing one bar can change what the other needs, so settle twice at most.
    for (int pass = 0; pass < 2; ++pass) {
        // The style bits before and after show whether a bar appeared or went. A horizontal bar
        // takes height from the client area, for instance, which changes MaxTop and VisibleCount,
        // so the values are worked out again.
        DWORD before = StyleOf(window) & (WS_HSCROLL | WS_VSCROLL);
        // This is what keeps top valid after deletions, resizing or new heights: a top of 14 falls
        // back to 4 when 20 items become 10 with six visible.
        state.top = std::clamp(state.top, 0, MaxTop(window, state));
        if (state.wantsVertical) {
            // The range ends at the last index and the page is the visible count. By the
            // platform's rule a bar stops at maximum - page + 1, so 20 items with 6 visible stop
            // at 19 - 6 + 1 = 14, the same as MaxTop for equal heights.
            mvSetWindowScrollBar(window, SB_VERT, std::max(Count(state) - 1, 0), VisibleCount(window, state),
                                 state.top, keep);
        }
        if (state.wantsHorizontal) {
            int width = ClientWidth(window);
            // A narrower extent or a wider window can leave the old offset too large: with extent
            // 500 and width 300 an offset of 250 becomes 200.
            state.horizontalOffset =
                std::clamp(state.horizontalOffset, 0, std::max(0, state.horizontalExtent - width));
            mvSetWindowScrollBar(window, SB_HORZ, std::max(state.horizontalExtent - 1, 0), width,
                                 state.horizontalOffset, keep);
        }
        if ((StyleOf(window) & (WS_HSCROLL | WS_VSCROLL)) == before) {
            break;
        }
    }
}

// Callers may pass a top out of range, as the line, page and wheel steps do; it is clamped here.
// The repaint is skipped if nothing moved, but the bars are brought up to date either way.
void SetTop(HWND window, mvlistboxstate& state, int top) {
    top = std::clamp(top, 0, MaxTop(window, state));
    if (top != state.top) {
        state.top = top;
        InvalidateRect(window, nullptr, TRUE);
    }
    UpdateScrollBars(window, state);
}

void ScrollIntoView(HWND window, mvlistboxstate& state, int index) {
    // An index of -1, meaning no selection, is let through by SetCurrentSelection and
    // mvComboListDrop and must leave the list where it is.
    if (index < 0 || index >= Count(state)) {
        return;
    }
    if (index < state.top) {
        SetTop(window, state, index);
        return;
    }
    int top = state.top;
    if (!IsVariable(StyleOf(window))) {
        // Makes the item the last one wholly visible, or keeps top if it already shows. With 6
        // visible and top 0, item 9 gives 9 - 6 + 1 = 4, while item 3 leaves top at 0.
        top = std::max(top, index - VisibleCount(window, state) + 1);
    } else {
        // The smallest top from which the item's bottom is inside the window.
        int height = ClientHeight(window);
        int bottom = ItemRect(window, state, index).bottom;
        // Each item dropped at the top moves the wanted one up by that item's height. Stopping at
        // index lets an item taller than the window show from its top edge.
        while (top < index && bottom > height) {
            bottom -= HeightOf(window, state, top);
            ++top;
        }
    }
    SetTop(window, state, top);
}

LRESULT Scroll(HWND window, mvlistboxstate& state, WORD code) {
    // A page is one item less than fits, so the last item before the jump stays in view as the
    // first one after it.
    int page = std::max(1, VisibleCount(window, state) - 1);
    SCROLLINFO info;
    info.fMask = SIF_TRACKPOS;
    // The thumb position is fetched from the bar since just the scroll code is passed in, and the
    // message itself carries only 16 bits of position.
    GetScrollInfo(window, SB_VERT, &info);
    switch (code) {
    case SB_LINEUP:
        SetTop(window, state, state.top - 1);
        break;
    case SB_LINEDOWN:
        SetTop(window, state, state.top + 1);
        break;
    case SB_PAGEUP:
        SetTop(window, state, state.top - page);
        break;
    case SB_PAGEDOWN:
        SetTop(window, state, state.top + page);
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        SetTop(window, state, info.nTrackPos);
        break;
    case SB_TOP:
        SetTop(window, state, 0);
        break;
    case SB_BOTTOM:
        // The count is one past the last item; SetTop cuts it down to MaxTop.
        SetTop(window, state, Count(state));
        break;
    default:
        break;
    }
    return 0;
}

LRESULT ScrollHorizontally(HWND window, mvlistboxstate& state, WORD code) {
    int width = ClientWidth(window);
    int offset = state.horizontalOffset;
    SCROLLINFO info;
    info.fMask = SIF_TRACKPOS;
    GetScrollInfo(window, SB_HORZ, &info);
    switch (code) {
    case SB_LINELEFT:
        offset -= HorizontalLine;
        break;
    case SB_LINERIGHT:
        offset += HorizontalLine;
        break;
    case SB_PAGELEFT:
        offset -= width;
        break;
    case SB_PAGERIGHT:
        offset += width;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        offset = info.nTrackPos;
        break;
    case SB_LEFT:
        offset = 0;
        break;
    case SB_RIGHT:
        // Deliberately beyond the end, cut back by the clamp below: extent 500 in a width of 200
        // ends at offset 300.
        offset = state.horizontalExtent;
        break;
    default:
        // Other codes, such as the end of scrolling, change neither the offset nor the bars.
        return 0;
    }
    offset = std::clamp(offset, 0, std::max(0, state.horizontalExtent - width));
    if (offset != state.horizontalOffset) {
        state.horizontalOffset = offset;
        InvalidateRect(window, nullptr, TRUE);
    }
    UpdateScrollBars(window, state);
    return 0;
}

// ---------------------------------------------------------------------------
// Painting.

bool ShowsFocus(HWND window, const mvlistboxstate& state) {
    // A drop-down list draws no focus frame; the combo box stands for it.
    return state.combo == nullptr && GetFocus() == window;
}

void DrawOwnerItem(HWND window, const mvlistboxstate& state, HDC dc, int index, const RECT& rect) {
    DRAWITEMSTRUCT item;
    item.CtlType = ControlTypeOf(state);
    item.CtlID = ControlIdOf(window, state);
    item.itemID = static_cast<UINT>(index);
    item.itemAction = ODA_DRAWENTIRE;
    // The state bits combine freely: a selected caret item in a focused, enabled list is
    // ODS_SELECTED with ODS_FOCUS.
    item.itemState = (state.model.IsSelected(index) ? ODS_SELECTED : 0) |
                     (ShowsFocus(window, state) && index == state.model.Caret() ? ODS_FOCUS : 0) |
                     (IsWindowEnabled(window) ? 0 : ODS_DISABLED);
    item.hwndItem = ItemWindowOf(window, state);
    item.hDC = dc;
    item.rcItem = rect;
    // In a list without strings this is the value given when the item was added, and the owner's
    // only way to tell what to draw besides the index.
    item.itemData = state.model.Item(index).data;
    SendMessageW(OwnerOf(window, state), WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
}

void DrawTextItem(HWND window, const mvlistboxstate& state, HDC dc, HBRUSH background, int index,
                  const RECT& rect) {
    bool selected = state.model.IsSelected(index);
    // Remembered because the device context is shared by all rows of one paint. Without putting it
    // back, the rows after a selected one would be drawn in the highlight's text colour.
    COLORREF textColor = GetTextColor(dc);
    if (selected) {
        FillRect(dc, &rect, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else {
        FillRect(dc, &rect, background);
    }
    RECT text{rect.left + TextIndent, rect.top, rect.right, rect.bottom};
    const std::u16string& label = state.model.Item(index).text;
    mvDrawControlText(dc, label, text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_EXPANDTABS,
                      IsWindowEnabled(window) != FALSE);
    SetTextColor(dc, textColor);
    if (ShowsFocus(window, state) && index == state.model.Caret()) {
        // Drawn last, on top of fill and text. DrawFocusRect inverts pixels, so filling afterwards
        // would wipe it out.
        DrawFocusRect(dc, &rect);
    }
}

void Paint(HWND window, mvlistboxstate& state) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    mvscopedfont font(dc, mvControlFont(state));
    // Asked for before any row is drawn, since WM_CTLCOLORLISTBOX also gives the parent the chance
    // to set text colours in this device context.
    HBRUSH background = mvControlBrush(ItemWindowOf(window, state), dc, WM_CTLCOLORLISTBOX);
    bool ownerDraw = IsOwnerDraw(StyleOf(window));
    int height = ClientHeight(window);
    for (int index = state.top; index < Count(state); ++index) {
        RECT rect = ItemRect(window, state, index);
        // An item that starts inside the window is painted even if its bottom is cut off; the
        // first one starting at or below the bottom ends the loop.
        if (rect.top >= height) {
            break;
        }
        if (ownerDraw) {
            DrawOwnerItem(window, state, dc, index, rect);
        } else {
            DrawTextItem(window, state, dc, background, index, rect);
        }
    }
    if (Count(state) == 0 && ShowsFocus(window, state)) {
        // An empty list still shows where the focus is.
        RECT rect{0, 0, ClientWidth(window), state.itemHeight};
        DrawFocusRect(dc, &rect);
    }
    EndPaint(window, &paint);
}

LRESULT EraseBackground(HWND window, const mvlistboxstate& state, HDC dc) {
    RECT client;
    GetClientRect(window, &client);
    FillRect(dc, &client, mvControlBrush(ItemWindowOf(window, state), dc, WM_CTLCOLORLISTBOX));
    // Nonzero tells the platform that the background is done. This fill also covers the space
    // under the last item, which Paint leaves alone.
    return 1;
}

// ---------------------------------------------------------------------------
// Items.

std::u16string TextOf(LPARAM text) {
    auto* units = reinterpret_cast<LPCWSTR>(text);
    // A null pointer counts as an empty text, for adding as well as for searching.
    return units == nullptr ? std::u16string() : std::u16string(units);
}

LRESULT Insert(HWND window, mvlistboxstate& state, int index, LPARAM value, bool sort) {
    DWORD style = StyleOf(window);
    mvlistitem item;
    if (HasStrings(style)) {
        item.text = TextOf(value);
    } else {
        // Without strings the LPARAM is the item data itself and is never followed as a pointer.
        item.data = static_cast<ULONG_PTR>(value);
    }
    // The index may come back different from the one asked for, through sorting or appending, so
    // everything below uses the returned one. Sorting needs texts to compare and is left out
    // without strings.
    index = state.model.Insert(index, std::move(item), sort && HasStrings(style));
    if (index < 0) {
        return LB_ERR;
    }
    // Measured after the insertion, so that the owner is told the item's final index. The bars are
    // updated after that because they depend on the new height.
    if (IsVariable(style)) {
        state.model.Item(index).height =
            Measure(window, state, static_cast<UINT>(index), state.model.Item(index).data);
    }
    UpdateScrollBars(window, state);
    InvalidateRect(window, nullptr, TRUE);
    return index;
}

// Gives back the number of items left, or LB_ERR if the model refuses the index. UpdateScrollBars
// then moves top back if the list became too short for it.
LRESULT Delete(HWND window, mvlistboxstate& state, WPARAM which) {
    if (!state.model.Remove(static_cast<int>(static_cast<intptr_t>(which)))) {
        return LB_ERR;
    }
    UpdateScrollBars(window, state);
    InvalidateRect(window, nullptr, TRUE);
    return Count(state);
}

// Clears items and scroll positions but keeps the horizontal extent and the item height, which
// belong to the list and not to its items.
LRESULT Reset(HWND window, mvlistboxstate& state) {
    state.model.Clear();
    state.top = 0;
    state.horizontalOffset = 0;
    UpdateScrollBars(window, state);
    InvalidateRect(window, nullptr, TRUE);
    return 0;
}

LRESULT GetText(HWND window, const mvlistboxstate& state, WPARAM index, LPARAM buffer) {
    // The caller's buffer size isn't known here. It must hold the text and a terminator, that is
    // LB_GETTEXTLEN plus one units, or the size of a pointer for a list without strings.
    if (!Valid(state, index) || buffer == 0) {
        return LB_ERR;
    }
    const mvlistitem& item = state.model.Item(static_cast<int>(index));
    if (!HasStrings(StyleOf(window))) {
        // Without strings the caller receives the item data as raw bytes; memcpy makes no demand
        // on the buffer's alignment.
        std::memcpy(reinterpret_cast<void*>(buffer), &item.data, sizeof(item.data));
        return static_cast<LRESULT>(sizeof(item.data));
    }
    auto* out = reinterpret_cast<LPWSTR>(buffer);
    std::copy(item.text.begin(), item.text.end(), out);
    out[item.text.size()] = 0;
    // The terminator isn't counted: a text of 5 units writes 6 and returns 5.
    return static_cast<LRESULT>(item.text.size());
}

LRESULT GetTextLength(HWND window, const mvlistboxstate& state, WPARAM index) {
    if (!Valid(state, index)) {
        return LB_ERR;
    }
    return HasStrings(StyleOf(window))
               ? static_cast<LRESULT>(state.model.Item(static_cast<int>(index)).text.size())
               : static_cast<LRESULT>(sizeof(ULONG_PTR));
}

// Searches from the item after `start` round to `start` (-1 searches from the first).
LRESULT Find(HWND window, const mvlistboxstate& state, WPARAM start, LPARAM value, bool exact) {
    auto from = static_cast<int>(static_cast<intptr_t>(start));
    // Without strings there is no text to compare, so the value itself is looked for among the
    // item data, and exact plays no part.
    int found = HasStrings(StyleOf(window)) ? state.model.FindText(from, TextOf(value), exact)
                                            : state.model.FindData(from, static_cast<uintptr_t>(value));
    return found < 0 ? LB_ERR : found;
}

// ---------------------------------------------------------------------------
// Selection.

void NotifySelectionChange(HWND window, const mvlistboxstate& state) {
    if (state.combo == nullptr && (StyleOf(window) & LBS_NOTIFY) != 0) {
        mvNotifyParent(window, LBN_SELCHANGE);
    }
}

LRESULT SetCurrentSelection(HWND window, mvlistboxstate& state, WPARAM which) {
    if (state.model.IsMulti()) {
        return LB_ERR;
    }
    // An invalid index clears the selection rather than leaving it alone. The documented way to
    // clear, -1, therefore also returns LB_ERR.
    int index = Valid(state, which) ? static_cast<int>(which) : -1;
    state.model.Select(index);
    InvalidateRect(window, nullptr, TRUE);
    ScrollIntoView(window, state, index);
    return index < 0 ? LB_ERR : index;
}

LRESULT GetCurrentSelection(const mvlistboxstate& state) {
    // A list with multiple selection has no single current item, so the caret stands in for it.
    int index = state.model.IsMulti() ? state.model.Caret() : state.model.Selection();
    return index < 0 ? LB_ERR : index;
}

LRESULT SetSelected(HWND window, mvlistboxstate& state, WPARAM select, LPARAM which) {
    // An index of -1 means all items and has to be let past the range check.
    if (!state.model.IsMulti() || (which != -1 && !Valid(state, static_cast<WPARAM>(which)))) {
        return LB_ERR;
    }
    if (which == -1) {
        state.model.SetRange(0, Count(state) - 1, select != 0);
    } else {
        state.model.SetRange(static_cast<int>(which), static_cast<int>(which), select != 0);
        // Naming one item also moves the caret there; setting all of them leaves the caret where
        // it was.
        state.model.SetCaret(static_cast<int>(which));
    }
    InvalidateRect(window, nullptr, TRUE);
    return 0;
}

LRESULT SelectRange(HWND window, mvlistboxstate& state, int first, int last, bool select) {
    if (!state.model.IsMulti() || Count(state) == 0) {
        return LB_ERR;
    }
    state.model.SetRange(first, last, select);
    InvalidateRect(window, nullptr, TRUE);
    return 0;
}

LRESULT SelectedItems(const mvlistboxstate& state, WPARAM capacity, LPARAM buffer) {
    if (!state.model.IsMulti() || buffer == 0) {
        return LB_ERR;
    }
    std::vector<int> selected = state.model.SelectedIndexes();
    // Copies no more than the caller has room for and returns the number copied: 5 selected with
    // room for 3 yields 3.
    size_t count = std::min(selected.size(), static_cast<size_t>(capacity));
    std::copy_n(selected.begin(), count, reinterpret_cast<int*>(buffer));
    return static_cast<LRESULT>(count);
}

LRESULT SelectString(HWND window, mvlistboxstate& state, WPARAM start, LPARAM text) {
    LRESULT found = Find(window, state, start, text, false);
    if (found == LB_ERR) {
        return LB_ERR;
    }
    // SetCurrentSelection refuses a list with multiple selection, so the found item is switched on
    // through SetSelected there.
    if (state.model.IsMulti()) {
        SetSelected(window, state, TRUE, found);
    } else {
        SetCurrentSelection(window, state, static_cast<WPARAM>(found));
    }
    return found;
}

LRESULT SetItemHeight(HWND window, mvlistboxstate& state, WPARAM index, LPARAM height) {
    // Only the low word counts, and 1 to 255 is accepted; 0 and 256 both return LB_ERR and change
    // nothing.
    int value = LOWORD(static_cast<DWORD_PTR>(height));
    if (value <= 0 || value > 255) {
        return LB_ERR;
    }
    if (IsVariable(StyleOf(window))) {
        if (!Valid(state, index)) {
            return LB_ERR;
        }
        state.model.Item(static_cast<int>(index)).height = value;
    } else {
        // The index is ignored here, since one height serves all items.
        state.itemHeight = value;
    }
    UpdateScrollBars(window, state);
    InvalidateRect(window, nullptr, TRUE);
    return 0;
}

// The item needn't be in view: one above top gets a negative rectangle, relative to the client
// area.
LRESULT GetItemRect(HWND window, const mvlistboxstate& state, WPARAM index, LPARAM out) {
    if (!Valid(state, index) || out == 0) {
        return LB_ERR;
    }
    *reinterpret_cast<RECT*>(out) = ItemRect(window, state, static_cast<int>(index));
    return 1;
}

LRESULT ItemFromPoint(HWND window, const mvlistboxstate& state, LPARAM point) {
    bool outside = true;
    int index = ItemAt(window, state, mvPointFromLParam(point), &outside);
    // The index goes in the low word and 1 in the high word if the point missed the items. An
    // empty list has no index to give, so it answers 0 with the high word 1.
    return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(std::max(index, 0)), outside ? 1 : 0));
}

// ---------------------------------------------------------------------------
// The keyboard.

int KeyTarget(HWND window, const mvlistboxstate& state, WPARAM key) {
    int count = Count(state);
    int page = std::max(1, VisibleCount(window, state) - 1);
    int caret = state.model.Caret();
    switch (key) {
    case VK_UP:
    case VK_LEFT:
        return std::max(0, caret - 1);
    case VK_DOWN:
    case VK_RIGHT:
        return caret < 0 ? 0 : std::min(count - 1, caret + 1);
    case VK_PRIOR:
        return std::max(0, caret - page);
    case VK_NEXT:
        // No caret counts as item 0. With 20 items and a page of 5, the caret goes from 2 to 7 and
        // from 17 to 19.
        return std::min(count - 1, std::max(caret, 0) + page);
    case VK_HOME:
        return 0;
    case VK_END:
        return count - 1;
    default:
        return -1;
    }
}

// Moves the caret to an item as the keyboard does, selecting by the list's mode.
void MoveByKeyboard(HWND window, mvlistboxstate& state, int target) {
    if (!state.model.Valid(target)) {
        return;
    }
    // The caret can move without the selection changing, so the repaint is unconditional while the
    // notification depends on the result.
    bool changed = state.model.MoveTo(target, mvIsKeyDown(VK_SHIFT), mvIsKeyDown(VK_CONTROL));
    InvalidateRect(window, nullptr, TRUE);
    ScrollIntoView(window, state, target);
    if (changed) {
        NotifySelectionChange(window, state);
    }
}

LRESULT KeyDown(HWND window, mvlistboxstate& state, WPARAM key) {
    // The space bar acts on the caret item and goes nowhere, so it stays out of KeyTarget. Its
    // WM_CHAR is ignored in Character, or one press would act twice.
    if (key == VK_SPACE) {
        if (state.model.ToggleCaret(mvIsKeyDown(VK_CONTROL))) {
            InvalidateRect(window, nullptr, TRUE);
            NotifySelectionChange(window, state);
        }
        return 0;
    }
    MoveByKeyboard(window, state, KeyTarget(window, state, key));
    return 0;
}

LRESULT Character(HWND window, mvlistboxstate& state, WPARAM character) {
    // Leaves out the space and control characters such as Tab, Enter and Backspace.
    if (character <= u' ' || !HasStrings(StyleOf(window))) {
        return 0;
    }
    char16_t typed = static_cast<char16_t>(character);
    // The search starts after the caret and comes round to it, so typing the same letter again
    // steps through the items that match it.
    int found = state.model.FindText(state.model.Caret(), std::u16string_view(&typed, 1), false);
    if (found >= 0) {
        MoveByKeyboard(window, state, found);
    }
    return 0;
}

// ---------------------------------------------------------------------------
// The mouse.

LRESULT ButtonDown(HWND window, mvlistboxstate& state, UINT message, LPARAM lParam) {
    // Comes first, even for an empty list. The parent gets LBN_SETFOCUS during this call and may
    // change the items in answer, so the item is looked up afterwards.
    SetFocus(window);
    bool outside = true;
    // The outside result isn't used here: a press in the blank space below the last item counts as
    // a press on that item.
    int index = ItemAt(window, state, mvPointFromLParam(lParam), &outside);
    if (index < 0) {
        return 0;
    }
    SetCapture(window);
    state.tracking = true;
    // Assigned, not combined, so a result left from an earlier press can't leak into this one.
    state.changedWhileTracking = state.model.Press(index, mvIsKeyDown(VK_SHIFT), mvIsKeyDown(VK_CONTROL));
    InvalidateRect(window, nullptr, TRUE);
    ScrollIntoView(window, state, index);
    // Sent at the second press, whereas LBN_SELCHANGE waits for the release.
    if (message == WM_LBUTTONDBLCLK && (StyleOf(window) & LBS_NOTIFY) != 0) {
        mvNotifyParent(window, LBN_DBLCLK);
    }
    return 0;
}

LRESULT MouseMoved(HWND window, mvlistboxstate& state, LPARAM lParam) {
    if (!state.tracking) {
        return 0;
    }
    bool outside = true;
    POINT point = mvPointFromLParam(lParam);
    int index = ItemAt(window, state, point, &outside);
    if (point.y >= ClientHeight(window)) {
        // Dragging below the window scrolls the next item in.
        index = std::min(Count(state) - 1, state.top + VisibleCount(window, state));
    }
    // Moves within the caret's item are skipped, which saves repainting on every mouse message.
    if (index >= 0 && index != state.model.Caret()) {
        // DragTo stands first because it has to run each time; with the operands swapped, the
        // short circuit would stop the drag after the first change.
        state.changedWhileTracking = state.model.DragTo(index) || state.changedWhileTracking;
        InvalidateRect(window, nullptr, TRUE);
        ScrollIntoView(window, state, index);
    }
    return 0;
}

LRESULT ButtonUp(HWND window, mvlistboxstate& state) {
    if (!state.tracking) {
        return 0;
    }
    // Cleared before the capture goes, since ReleaseCapture sends WM_CAPTURECHANGED to this window
    // before it returns.
    state.tracking = false;
    ReleaseCapture();
    if (state.changedWhileTracking) {
        // Reset before notifying, as the parent may send messages back to the list from its
        // handler.
        state.changedWhileTracking = false;
        NotifySelectionChange(window, state);
    }
    return 0;
}

LRESULT Wheel(HWND window, mvlistboxstate& state, WPARAM wParam) {
    // The high word is signed: 120 is one notch away from the user and moves top up by 3 items,
    // -240 moves it down by 6.
    int notches = static_cast<SHORT>(HIWORD(wParam)) / WHEEL_DELTA;
    SetTop(window, state, state.top - notches * WheelLines);
    return 0;
}

// ---------------------------------------------------------------------------
// The drop-down list of a combo box.

bool InClient(HWND window, POINT point) {
    RECT client;
    GetClientRect(window, &client);
    return PtInRect(&client, point) != FALSE;
}

bool OnVerticalBar(HWND window, POINT client) {
    POINT screen = client;
    ClientToScreen(window, &screen);
    // Screen coordinates are packed as 16-bit words, which keeps negative ones on a monitor left
    // of the main one.
    return DefWindowProcW(window, WM_NCHITTEST, 0,
                          MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y))) == HTBORDER &&
           (StyleOf(window) & WS_VSCROLL) != 0 && client.x >= ClientWidth(window) && client.y >= 0 &&
           client.y < ClientHeight(window);
}

void HoverSelect(HWND window, mvlistboxstate& state, POINT point) {
    bool outside = true;
    int index = ItemAt(window, state, point, &outside);
    // Blank space below the last item keeps the selection as it was, and the list is repainted
    // only if the selected item changes.
    if (!outside && state.model.Select(index)) {
        InvalidateRect(window, nullptr, TRUE);
    }
}

// The list holds the capture while shown, so presses anywhere arrive here as client messages with
// points that may lie outside it. They are sorted into three cases: on the items, on the list's
// own scroll bar, or elsewhere, which cancels.
LRESULT DroppedListMouse(HWND window, mvlistboxstate& state, UINT message, LPARAM lParam) {
    POINT point = mvPointFromLParam(lParam);
    switch (message) {
    case WM_MOUSEMOVE:
        if (InClient(window, point)) {
            HoverSelect(window, state, point);
        }
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (InClient(window, point)) {
            HoverSelect(window, state, point);
        } else if (OnVerticalBar(window, point)) {
            // Set before the press is handed on, because the bar's handling can change the capture
            // while that call is still running, and DroppedListCaptureChanged must then know the
            // reason.
            state.scrollingBar = true;
            POINT screen = point;
            ClientToScreen(window, &screen);
            LRESULT ignored = 0;
            // With the mouse captured the platform sends no non-client messages, so the press on
            // the bar is passed on as one, in screen coordinates.
            mvWindowScrollBarMessage(window, WM_NCLBUTTONDOWN, static_cast<WPARAM>(HTVSCROLL),
                                     MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)),
                                     &ignored);
        } else {
            mvComboListChoose(state.combo, false);
        }
        return 0;
    case WM_LBUTTONUP:
        // A release outside the client area does nothing, so the list stays open, for example when
        // the button goes up over the combo box.
        if (InClient(window, point)) {
            HoverSelect(window, state, point);
            mvComboListChoose(state.combo, true);
        }
        return 0;
    default:
        return 0;
    }
}

// While the list is shown it keeps the mouse; losing it to another window closes the list.
LRESULT DroppedListCaptureChanged(HWND window, mvlistboxstate& state, LPARAM newCapture) {
    // The capture change belongs to the scroll bar, not to another window, so the list takes the
    // mouse back instead of closing. The flag is cleared first so that it excuses just this one
    // change.
    if (state.scrollingBar) {
        state.scrollingBar = false;
        SetCapture(window);
        return 0;
    }
    // A list that is already hidden loses the mouse in the normal course of closing and must not
    // report a cancel for it.
    if (IsWindowVisible(window) && reinterpret_cast<HWND>(newCapture) != window) {
        mvComboListChoose(state.combo, false);
    }
    return 0;
}

// ---------------------------------------------------------------------------
// The procedure.

LRESULT Create(HWND window, mvlistboxstate& state, const CREATESTRUCTW* create) {
    state.wantsVertical = (create->style & WS_VSCROLL) != 0;
    state.wantsHorizontal = (create->style & WS_HSCROLL) != 0;
    state.model.mode = ModeOf(static_cast<DWORD>(create->style));
    // The class may be given as an atom instead of a string, and such a value must not be read as
    // a pointer.
    if (create->lpszClass != nullptr && !IS_INTRESOURCE(create->lpszClass) &&
        mvCompareNoCase(create->lpszClass, WC_COMBOLBOXW) == 0) {
        // The creator of a drop-down list has to pass the combo box's handle as the creation
        // parameter.
        state.combo = static_cast<HWND>(create->lpCreateParams);
    }
    state.itemHeight = FontHeight(state);
    if ((create->style & LBS_OWNERDRAWFIXED) != 0) {
        // Replaces the font height by the owner's. This WM_MEASUREITEM is sent while the window is
        // still being created, so the parent doesn't have the list's handle from CreateWindow yet.
        state.itemHeight = Measure(window, state, 0, 0);
    }
    UpdateScrollBars(window, state);
    return 0;
}

LRESULT FontChanged(HWND window, mvlistboxstate& state) {
    // Owner-drawn heights were set by the owner and don't follow the font.
    if (!IsOwnerDraw(StyleOf(window))) {
        state.itemHeight = FontHeight(state);
        UpdateScrollBars(window, state);
    }
    return 0;
}

LRESULT FocusChanged(HWND window, mvlistboxstate& state, bool gained) {
    // The focus frame appears or vanishes with the focus.
    InvalidateRect(window, nullptr, TRUE);
    if (state.combo == nullptr) {
        mvNotifyParent(window, gained ? LBN_SETFOCUS : LBN_KILLFOCUS);
    }
    if (!gained && state.tracking) {
        // Ends an unfinished press as if the button had been released: the capture is given up and
        // a pending LBN_SELCHANGE is sent, after LBN_KILLFOCUS.
        ButtonUp(window, state);
    }
    return 0;
}

LRESULT SetHorizontalExtent(HWND window, mvlistboxstate& state, WPARAM extent) {
    state.horizontalExtent = static_cast<int>(extent);
    UpdateScrollBars(window, state);
    InvalidateRect(window, nullptr, TRUE);
    return 0;
}

// Input messages; the drop-down list of a combo box handles the mouse its own way.
bool InputMessage(HWND window, mvlistboxstate& state, UINT message, WPARAM wParam, LPARAM lParam,
                  LRESULT* result) {
    bool dropped = state.combo != nullptr;
    *result = 0;
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
        *result = dropped                   ? DroppedListMouse(window, state, message, lParam)
                  : message == WM_LBUTTONUP ? ButtonUp(window, state)
                                            : ButtonDown(window, state, message, lParam);
        return true;
    case WM_MOUSEMOVE:
        *result =
            dropped ? DroppedListMouse(window, state, message, lParam) : MouseMoved(window, state, lParam);
        return true;
    case WM_CAPTURECHANGED:
        if (dropped) {
            *result = DroppedListCaptureChanged(window, state, lParam);
        } else if (state.tracking && reinterpret_cast<HWND>(lParam) != window) {
            state.tracking = false;
        }
        return true;
    case WM_MOUSEWHEEL:
        *result = Wheel(window, state, wParam);
        return true;
    case WM_KEYDOWN:
        *result = KeyDown(window, state, wParam);
        return true;
    case WM_CHAR:
        *result = Character(window, state, wParam);
        return true;
    case WM_MOUSEACTIVATE:
        *result = dropped ? MA_NOACTIVATE : DefWindowProcW(window, message, wParam, lParam);
        return true;
    default:
        return false;
    }
}

LRESULT ListMessage(HWND window, mvlistboxstate& state, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case LB_ADDSTRING:
        // Index -1 stands for the end of the list, and sorting may move the item from there.
        return Insert(window, state, -1, lParam, (StyleOf(window) & LBS_SORT) != 0);
    case LB_INSERTSTRING:
        // An item inserted at a given place stays there even with LBS_SORT.
        return Insert(window, state, static_cast<int>(static_cast<LONG_PTR>(wParam)), lParam, false);
    case LB_DELETESTRING:
        return Delete(window, state, wParam);
    case LB_RESETCONTENT:
        return Reset(window, state);
    case LB_GETCOUNT:
        return Count(state);
    case LB_GETTEXT:
        return GetText(window, state, wParam, lParam);
    case LB_GETTEXTLEN:
        return GetTextLength(window, state, wParam);
    case LB_GETITEMDATA:
        return Valid(state, wParam) ? static_cast<LRESULT>(state.model.Item(static_cast<int>(wParam)).data)
                                    : LB_ERR;
    case LB_SETITEMDATA:
        if (!Valid(state, wParam)) {
            return LB_ERR;
        }
        // In a list without strings this replaces the item's value itself, which LB_GETTEXT and
        // LB_FINDSTRING go by.
        state.model.Item(static_cast<int>(wParam)).data = static_cast<ULONG_PTR>(lParam);
        return TRUE;
    case LB_SETCURSEL:
        return SetCurrentSelection(window, state, wParam);
    case LB_GETCURSEL:
        return GetCurrentSelection(state);
    case LB_GETSEL:
        return Valid(state, wParam) ? (state.model.IsSelected(static_cast<int>(wParam)) ? 1 : 0) : LB_ERR;
    case LB_SETSEL:
        return SetSelected(window, state, wParam, lParam);
    case LB_SELITEMRANGE:
        // Both bounds are packed into one LPARAM as 16-bit words, so this message reaches only up
        // to item 65535; the EX form below takes full integers.
        return SelectRange(window, state, LOWORD(static_cast<DWORD_PTR>(lParam)),
                           HIWORD(static_cast<DWORD_PTR>(lParam)), wParam != 0);
    case LB_SELITEMRANGEEX: {
        auto first = static_cast<int>(static_cast<LONG_PTR>(wParam));
        auto last = static_cast<int>(lParam);
        // The order of the bounds carries the wish: 2 and 5 select the items, 5 and 2 deselect
        // them.
        return SelectRange(window, state, first, last, first <= last);
    }
    case LB_GETSELCOUNT:
        return state.model.IsMulti() ? static_cast<LRESULT>(state.model.SelectedIndexes().size()) : LB_ERR;
    case LB_GETSELITEMS:
        return SelectedItems(state, wParam, lParam);
    case LB_SELECTSTRING:
        return SelectString(window, state, wParam, lParam);
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
        return Find(window, state, wParam, lParam, message == LB_FINDSTRINGEXACT);
    case LB_SETTOPINDEX:
        if (!Valid(state, wParam)) {
            return LB_ERR;
        }
        // A valid index may still not end up on top: with 20 items and 6 visible, asking for 19
        // gives 14.
        SetTop(window, state, static_cast<int>(wParam));
        return 0;
    case LB_GETTOPINDEX:
        return state.top;
    case LB_SETHORIZONTALEXTENT:
        return SetHorizontalExtent(window, state, wParam);
    case LB_GETHORIZONTALEXTENT:
        return state.horizontalExtent;
    case LB_GETITEMRECT:
        return GetItemRect(window, state, wParam, lParam);
    case LB_ITEMFROMPOINT:
        return ItemFromPoint(window, state, lParam);
    case LB_SETITEMHEIGHT:
        return SetItemHeight(window, state, wParam, lParam);
    case LB_GETITEMHEIGHT:
        return HeightOf(window, state, static_cast<int>(wParam));
    case LB_SETCARETINDEX:
        if (!Valid(state, wParam)) {
            return LB_ERR;
        }
        state.model.SetCaret(static_cast<int>(wParam));
        ScrollIntoView(window, state, state.model.Caret());
        InvalidateRect(window, nullptr, TRUE);
        return 0;
    case LB_GETCARETINDEX:
        // A list without a caret answers 0 instead of -1.
        return std::max(state.model.Caret(), 0);
    case LB_SETANCHORINDEX:
        state.model.SetAnchor(static_cast<int>(wParam));
        return 0;
    case LB_GETANCHORINDEX:
        return state.model.Anchor();
    case LB_SETTABSTOPS:
        return TRUE;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

// Offers each message in turn to the scroll bars, the input handling, the window cases below and
// last ListMessage, which passes what it doesn't know to DefWindowProcW. The first one to take it
// ends the chain.
LRESULT ListBoxHandler(HWND window, mvlistboxstate& state, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (mvWindowScrollBarMessage(window, message, wParam, lParam, &result)) {
        return result;
    }
    if (InputMessage(window, state, message, wParam, lParam, &result)) {
        return result;
    }
    switch (message) {
    case WM_CREATE:
        return Create(window, state, reinterpret_cast<const CREATESTRUCTW*>(lParam));
    case WM_PAINT:
        Paint(window, state);
        return 0;
    case WM_ERASEBKGND:
        return EraseBackground(window, state, reinterpret_cast<HDC>(wParam));
    case WM_SIZE:
        // A new size changes how many items fit, so top and both bars are settled again.
        UpdateScrollBars(window, state);
        return 0;
    case WM_STYLECHANGED:
        if (wParam == static_cast<WPARAM>(GWL_STYLE)) {
            // The selection mode is a copy of style bits held by the model and has to be refreshed
            // here. Owner drawing, LBS_NOTIFY and LBS_SORT are read from the window at each use
            // and need nothing.
            state.model.mode = ModeOf(reinterpret_cast<const STYLESTRUCT*>(lParam)->styleNew);
        }
        return 0;
    case WM_SETFONT:
        return FontChanged(window, state);
    case WM_SETFOCUS:
        return FocusChanged(window, state, true);
    case WM_KILLFOCUS:
        return FocusChanged(window, state, false);
    case WM_ENABLE:
        InvalidateRect(window, nullptr, TRUE);
        return 0;
    case WM_VSCROLL:
        return Scroll(window, state, LOWORD(wParam));
    case WM_HSCROLL:
        return ScrollHorizontally(window, state, LOWORD(wParam));
    case WM_GETDLGCODE:
        // Keeps a dialog from using arrows and letters for its own navigation; Tab and Enter stay
        // with the dialog.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    default:
        return ListMessage(window, state, message, wParam, lParam);
    }
}

} // namespace

LRESULT mvListBoxProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Serves both window classes; Create tells them apart by the class name.
    return mvControlProcedure<mvlistboxstate, ListBoxHandler>(window, message, wParam, lParam);
}

// Readies the list for being shown: forgets a scroll bar press left from the last time, brings the
// selected item into view and takes the mouse, on which DroppedListMouse depends. Without a
// selection the scroll position stays as it was.
void mvComboListDrop(HWND list) {
    auto* state = mvControlState<mvlistboxstate>(list);
    // A window that has no list state is left alone.
    if (state == nullptr) {
        return;
    }
    state->scrollingBar = false;
    ScrollIntoView(list, *state, state->model.Selection());
    SetCapture(list);
}
