#include "platform/commandbars/mvcommandbarpopup.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/commandbars/mvcommandbar.h"
#include "platform/commandbars/mvcommandbarcolours.h"
#include "platform/commandbars/mvcommandbarcontrol.h"
#include "platform/commandbars/mvcommandbarhosted.h"
#include "platform/commandbars/mvcommandbarpaint.h"
#include "platform/commandbars/mvcommandbars.h"
#include "platform/display/mvheadlessdisplay.h"
#include "platform/win/winkeys.h"
#include "platform/win/winsysparams.h"

namespace {

using mvcommandbarpaint::RowHeight;
using mvcommandbarpaint::ScrollArrowHeight;
using mvcommandbarpaint::SeparatorHeight;

constexpr LPCWSTR PopupClass = u"mvCommandBarPopup";
// The popup's border, a pixel on each side.
constexpr int BorderWidth = 1;
// While the pointer rests on a scroll arrow the popup moves this far at each
// tick of the timer (about 200 pixels a second, as the desktop's menus do).
constexpr UINT_PTR ScrollTimer = 1;
constexpr UINT ScrollInterval = 30;
// The pointer resting this long on a popup entry opens its bar; resting
// this long on another entry of a popup that an open one came from closes
// the open one, as the desktop's menus do (a pointer crossing the other
// entries on its way to the open popup closes nothing).
constexpr UINT_PTR OpenTimer = 2;
constexpr UINT_PTR SwitchTimer = 3;
constexpr UINT HoverDelay = 225;
constexpr int HoverScrollStep = 6;
// A notch of the wheel scrolls this many rows.
constexpr int WheelRows = 2;
constexpr int NotchScroll = WheelRows * RowHeight;

using mvrow = mvcommandbarpopup::mvrow;

struct mvpopupresult {
    mvcomptr<mvcommandbarcontrol> chosen;
    bool dismissAll = false; // a press outside closes the popups it came from too
    // Closed for the pointer, which went back to a popup it came from: by
    // a press there (whose release picks there), else by resting there.
    bool handedBack = false;
    bool pressed = false;
    // Left or Right closed a popup of the menu bar's keys: the neighbour of
    // its title opens next (-1 the one before, 1 the one after).
    int step = 0;
};

struct mvpopuprun {
    std::vector<mvcomptr<mvcommandbarcontrol>> entries;
    std::vector<int> tops; // each entry's top; a group's first entry has a separator above it
    int height = 0;        // of all the entries
    // A popup taller than the work area shows part of its entries, between
    // its arrow bands, from scroll down.
    bool scrolls = false;
    int scroll = 0;
    int hovered = 0; // the arrow the pointer rests on: -1 up, 1 down, 0 none
    HWND window = nullptr;
    int hot = -1;
    bool closed = false;
    // The pointer where the popup opened. A release picks an entry only once
    // the pointer has moved from there or a button was pressed in the popup:
    // the release of the click that opened a popup over the pointer (a tall
    // popup kept on the screen) picks nothing.
    POINT opened{};
    bool armed = false;
    mvpopupresult result;
    IImageManagerIcons* icons = nullptr; // the icons the bars were given; none: the desktop's
    // The popup this one came from, and the entry whose bar is open now.
    const mvpopuprun* parent = nullptr;
    int open = -1;
    bool switching = false; // the switch timer runs
    // Opened by the menu bar's keys (or from a popup so opened): Left and
    // Right go on to the menu bar's titles.
    bool menuBar = false;
};

// Where a popup opens: at a point (a context menu's, a nested popup's
// corner), or dropped from a control (its screen rectangle).
struct mvpopupanchor {
    POINT point{};
    std::optional<RECT> control;
};

mvpopupresult RunPopup(mvcommandbar& bar, const mvpopupanchor& anchor, HWND owner,
                       const mvpopuprun* parent = nullptr, bool menuBar = false);

// Popups running now, and whether they are all to close.
int popupsOpen = 0;
bool closingAll = false;

mvpopuprun* RunOf(HWND window) {
    return reinterpret_cast<mvpopuprun*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// The run of a popup window of ours; null for any other window.
const mvpopuprun* PopupRunOf(HWND window) {
    WCHAR name[32] = {};
    if (GetClassNameW(window, name, 32) == 0 || std::u16string_view(name) != PopupClass) {
        return nullptr;
    }
    return RunOf(window);
}

// Rows one under the other, with a separator's gap above each entry that
// begins a group, except the first.
// A custom control's row is its window's size, a colour selector's its grid's.
SIZE EntrySize(const mvcommandbarcontrol& entry) {
    switch (entry.Type()) {
    case ControlTypeCustom:
        return mvcommandbarhosted::WindowSize(entry);
    case ControlTypeColourSelector:
        return mvcommandbarcolours::GridSize();
    default:
        return {mvcommandbarpaint::PopupEntryWidth(entry), RowHeight};
    }
}

int EntryHeight(const mvcommandbarcontrol& entry) {
    return EntrySize(entry).cy;
}

mvrow RowOf(const mvcommandbarcontrol& entry) {
    return {entry.Id(), EntryHeight(entry), entry.BeginGroup()};
}

// Each row's top; height: of them all.
std::vector<int> Tops(const std::vector<mvrow>& rows, int& height) {
    std::vector<int> tops;
    int top = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i > 0 && rows[i].beginsGroup) {
            top += SeparatorHeight;
        }
        tops.push_back(top);
        top += rows[i].height;
    }
    height = top;
    return tops;
}

void LayOutEntries(mvpopuprun& run) {
    std::vector<mvrow> rows;
    for (const mvcomptr<mvcommandbarcontrol>& entry : run.entries) {
        rows.push_back(RowOf(*entry));
    }
    run.tops = Tops(rows, run.height);
}

// The part of the client area that shows entries: all of it, or what lies
// between the arrow bands of a scrolling popup.
RECT ViewOf(RECT client, bool scrolls) {
    if (scrolls) {
        client.top += ScrollArrowHeight;
        client.bottom -= ScrollArrowHeight;
    }
    return client;
}

RECT ViewRect(const mvpopuprun& run) {
    RECT client;
    GetClientRect(run.window, &client);
    return ViewOf(client, run.scrolls);
}

int LastScrollOf(int height, const RECT& view) {
    return std::max(0, height - static_cast<int>(view.bottom - view.top));
}

int LastScroll(const mvpopuprun& run) {
    return LastScrollOf(run.height, ViewRect(run));
}

// A row at top among the entries, in the view scrolled down by scroll.
RECT RowRect(const RECT& view, int top, int height, int scroll) {
    const int shown = view.top + top - scroll;
    return {view.left, shown, view.right, shown + height};
}

bool WhollyIn(const RECT& row, const RECT& view) {
    return row.top >= view.top && row.bottom <= view.bottom;
}

// The arrow band at the top (up) or foot of a scrolling popup.
RECT ArrowBand(const mvpopuprun& run, bool up) {
    RECT client;
    GetClientRect(run.window, &client);
    return up ? RECT{0, 0, client.right, ScrollArrowHeight}
              : RECT{0, client.bottom - ScrollArrowHeight, client.right, client.bottom};
}

bool CanScroll(const mvpopuprun& run, int direction) {
    return run.scrolls && (direction < 0 ? run.scroll > 0 : run.scroll < LastScroll(run));
}

// -1 over the top arrow, 1 over the foot's, 0 elsewhere.
int ArrowAt(const mvpopuprun& run, POINT client) {
    if (!run.scrolls) {
        return 0;
    }
    for (const int direction : {-1, 1}) {
        const RECT band = ArrowBand(run, direction < 0);
        if (PtInRect(&band, client)) {
            return direction;
        }
    }
    return 0;
}

RECT EntryRect(const mvpopuprun& run, int index) {
    return RowRect(ViewRect(run), run.tops[static_cast<size_t>(index)],
                   EntryHeight(*run.entries[static_cast<size_t>(index)]), run.scroll);
}

int EntryAt(const mvpopuprun& run, POINT client) {
    const RECT view = ViewRect(run);
    if (!PtInRect(&view, client)) {
        return -1;
    }
    for (int i = 0; i < static_cast<int>(run.tops.size()); ++i) {
        const RECT row = EntryRect(run, i);
        if (client.y >= row.top && client.y < row.bottom) {
            return i;
        }
    }
    return -1;
}

void SetHot(mvpopuprun& run, int index) {
    if (index >= 0 && run.entries[static_cast<size_t>(index)]->IsPassive()) {
        index = -1;
    }
    if (run.hot != index) {
        run.hot = index;
        InvalidateRect(run.window, nullptr, FALSE);
    }
}

bool IsMousePress(UINT message) {
    return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN ||
           message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK;
}

void Close(mvpopuprun& run, bool dismissAll) {
    run.closed = true;
    run.result.dismissAll = run.result.dismissAll || dismissAll;
}

void PlaceHostedWindows(const mvpopuprun& run) {
    for (int i = 0; i < static_cast<int>(run.entries.size()); ++i) {
        const mvcommandbarcontrol& entry = *run.entries[static_cast<size_t>(i)];
        if (entry.Type() == ControlTypeCustom) {
            const RECT row = EntryRect(run, i);
            const SIZE size = mvcommandbarhosted::WindowSize(entry);
            mvcommandbarhosted::Place(entry, run.window, {row.left, row.top, row.left + size.cx, row.bottom});
        }
    }
}

// Moves the entries by delta pixels, within their ends.
void ScrollBy(mvpopuprun& run, int delta) {
    const int scroll = std::clamp(run.scroll + delta, 0, LastScroll(run));
    if (scroll != run.scroll) {
        run.scroll = scroll;
        InvalidateRect(run.window, nullptr, FALSE);
        PlaceHostedWindows(run);
    }
}

// After the mouse scrolled, the entry under the pointer is the hot one.
void ScrollByMouse(mvpopuprun& run, int delta) {
    ScrollBy(run, delta);
    POINT pointer;
    GetCursorPos(&pointer);
    ScreenToClient(run.window, &pointer);
    if (ArrowAt(run, pointer) == 0) {
        SetHot(run, EntryAt(run, pointer));
    }
}

// Scrolls so that the entry shows whole.
void ScrollIntoView(mvpopuprun& run, int index) {
    if (index < 0 || !run.scrolls) {
        return;
    }
    const RECT view = ViewRect(run);
    const RECT row = EntryRect(run, index);
    if (row.top < view.top) {
        ScrollBy(run, row.top - view.top);
    } else if (row.bottom > view.bottom) {
        ScrollBy(run, row.bottom - view.bottom);
    }
}

// The pointer resting on an arrow scrolls the popup at each tick until it leaves.
void Hover(mvpopuprun& run, int arrow) {
    if (arrow == run.hovered) {
        return;
    }
    run.hovered = arrow;
    if (arrow != 0) {
        SetTimer(run.window, ScrollTimer, ScrollInterval, nullptr);
    } else {
        KillTimer(run.window, ScrollTimer);
    }
}

// The popup this one came from (or one before that) whose window holds the
// screen point; null when none does.
const mvpopuprun* AncestorAt(const mvpopuprun& run, POINT screen) {
    for (const mvpopuprun* ancestor = run.parent; ancestor != nullptr; ancestor = ancestor->parent) {
        RECT place;
        if (GetWindowRect(ancestor->window, &place) && PtInRect(&place, screen)) {
            return ancestor;
        }
    }
    return nullptr;
}

int EntryAtScreen(const mvpopuprun& run, POINT screen) {
    ScreenToClient(run.window, &screen);
    return EntryAt(run, screen);
}

bool InWindow(HWND window, POINT screen) {
    RECT place;
    return GetWindowRect(window, &place) && PtInRect(&place, screen);
}

// Whether the pointer rests where this popup should close for another of
// its parent's (or an older popup's) entries: over a popup it came from,
// but not on the entry this one hangs from.
bool PointerLeftForAncestor(const mvpopuprun& run, POINT screen) {
    const mvpopuprun* ancestor = AncestorAt(run, screen);
    return ancestor != nullptr &&
           !(ancestor == run.parent && EntryAtScreen(*ancestor, screen) == ancestor->open);
}

void StopSwitching(mvpopuprun& run) {
    if (run.switching) {
        KillTimer(run.window, SwitchTimer);
        run.switching = false;
    }
}

// Picks an entry: a button ends the popup, a popup entry opens its bar
// beside it. When the pointer closed that bar by going back to this popup,
// resting on another popup entry here opens that one's bar in turn.
void Choose(mvpopuprun& run, int index) {
    while (index >= 0 && run.entries[index]->Enabled() && !run.entries[index]->IsPassive()) {
        mvcommandbarcontrol& entry = *run.entries[index];
        mvcommandbar* nested = entry.PopupBar();
        if (nested == nullptr) {
            run.result.chosen = run.entries[index];
            run.closed = true;
            return;
        }
        KillTimer(run.window, OpenTimer);
        RECT row = EntryRect(run, index);
        POINT corner{row.right, row.top};
        ClientToScreen(run.window, &corner);
        run.open = index;
        mvpopupresult inner = RunPopup(*nested, {corner, std::nullopt}, run.window, &run, run.menuBar);
        run.open = -1;
        SetCapture(run.window);
        if (inner.chosen || inner.dismissAll || inner.step != 0) {
            run.result = std::move(inner);
            run.closed = true;
            return;
        }
        if (!inner.handedBack) {
            return;
        }
        // The pointer went back: to this popup, or on to one before it.
        run.armed = true;
        POINT pointer;
        GetCursorPos(&pointer);
        if (!InWindow(run.window, pointer)) {
            if (AncestorAt(run, pointer) != nullptr) {
                run.result.handedBack = true;
                run.result.pressed = inner.pressed;
                run.closed = true;
            }
            return;
        }
        const int under = EntryAtScreen(run, pointer);
        SetHot(run, under);
        // A press here picks with its release; the pointer resting here on
        // another popup entry opens it now.
        index = !inner.pressed && under >= 0 && run.entries[under]->PopupBar() != nullptr ? under : -1;
    }
}

// The pointer over a popup this one came from: a press there closes this
// one (the release then picks there); resting there on another entry
// closes it after the delay. False when the pointer is elsewhere.
bool PointerOverAncestor(mvpopuprun& run, const MSG& message) {
    if (AncestorAt(run, message.pt) == nullptr) {
        if (message.message == WM_MOUSEMOVE) {
            StopSwitching(run);
        }
        return false;
    }
    if (IsMousePress(message.message)) {
        run.result.handedBack = true;
        run.result.pressed = true;
        Close(run, false);
    } else if (message.message == WM_MOUSEMOVE) {
        Hover(run, 0);
        SetHot(run, -1);
        if (!PointerLeftForAncestor(run, message.pt)) {
            StopSwitching(run);
        } else if (!run.switching) {
            run.switching = SetTimer(run.window, SwitchTimer, HoverDelay, nullptr) != 0;
        }
    }
    return true;
}

// A release over an entry picks it; over a colour selector, only over one
// of its colours, which becomes the selector's colour.
void PickAt(mvpopuprun& run, POINT point) {
    const int index = EntryAt(run, point);
    if (index >= 0 && run.entries[static_cast<size_t>(index)]->Type() == ControlTypeColourSelector) {
        const std::optional<COLORREF> colour = mvcommandbarcolours::ColourAt(EntryRect(run, index), point);
        if (!colour) {
            return;
        }
        run.entries[static_cast<size_t>(index)]->SetColour(*colour);
    }
    Choose(run, index);
}

// The next enabled entry from the hot one in direction step (wrapping), or the hot one.
int NextEnabled(const mvpopuprun& run, int step) {
    const int count = static_cast<int>(run.entries.size());
    int index = run.hot;
    for (int tries = 0; tries < count; ++tries) {
        index = index < 0 ? (step > 0 ? 0 : count - 1) : (index + step + count) % count;
        if (run.entries[index]->Enabled() && !run.entries[index]->IsPassive()) {
            return index;
        }
    }
    return run.hot;
}

// An access letter picks the one entry it names; among several it selects
// the next after the selected one.
void AccessKey(mvpopuprun& run, WPARAM key) {
    std::vector<int> named;
    for (int i = 0; i < static_cast<int>(run.entries.size()); ++i) {
        const mvcommandbarcontrol& entry = *run.entries[static_cast<size_t>(i)];
        if (entry.Enabled() && !entry.IsPassive() && entry.HasAccessKey(static_cast<UINT>(key))) {
            named.push_back(i);
        }
    }
    if (named.size() == 1) {
        SetHot(run, named.front());
        Choose(run, named.front());
    } else if (!named.empty()) {
        const auto next = std::upper_bound(named.begin(), named.end(), run.hot);
        SetHot(run, next != named.end() ? *next : named.front());
        ScrollIntoView(run, run.hot);
    }
}

// Left and Right in a popup of the menu bar's keys, where no nested popup
// takes them, move to the title beside.
void StepToTitle(mvpopuprun& run, int step) {
    run.result.step = step;
    Close(run, false);
}

void Key(mvpopuprun& run, WPARAM key, bool nested) {
    switch (key) {
    case VK_ESCAPE:
        Close(run, false);
        break;
    case VK_LEFT:
        if (nested) {
            Close(run, false);
        } else if (run.menuBar) {
            StepToTitle(run, -1);
        }
        break;
    case VK_UP:
        SetHot(run, NextEnabled(run, -1));
        ScrollIntoView(run, run.hot);
        break;
    case VK_DOWN:
        SetHot(run, NextEnabled(run, 1));
        ScrollIntoView(run, run.hot);
        break;
    case VK_RIGHT:
        if (run.hot >= 0 && run.entries[run.hot]->PopupBar() != nullptr) {
            Choose(run, run.hot);
        } else if (run.menuBar) {
            StepToTitle(run, 1);
        }
        break;
    case VK_RETURN:
        Choose(run, run.hot);
        break;
    default:
        AccessKey(run, key);
        break;
    }
}

void Paint(mvpopuprun& run) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(run.window, &paint);
    HGDIOBJ oldFont = SelectObject(dc, mvcommandbarpaint::Font());
    for (int i = 0; i < static_cast<int>(run.entries.size()); ++i) {
        const RECT row = EntryRect(run, i);
        const mvcommandbarcontrol& entry = *run.entries[static_cast<size_t>(i)];
        if (i > 0 && entry.BeginGroup()) {
            mvcommandbarpaint::DrawPopupSeparator(dc,
                                                  {row.left, row.top - SeparatorHeight, row.right, row.top});
        }
        if (entry.Type() == ControlTypeColourSelector) {
            mvcommandbarcolours::Draw(dc, row, entry.Colour());
        } else if (entry.Type() != ControlTypeCustom) { // a custom control's window draws itself
            mvcommandbarpaint::DrawPopupEntry(dc, row, entry, i == run.hot, run.icons);
        }
    }
    // Over the entries scrolled under them.
    if (run.scrolls) {
        for (const int direction : {-1, 1}) {
            mvcommandbarpaint::DrawPopupScrollArrow(dc, ArrowBand(run, direction < 0), direction < 0,
                                                    CanScroll(run, direction));
        }
    }
    SelectObject(dc, oldFont);
    EndPaint(run.window, &paint);
}

LRESULT PopupProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    mvpopuprun* run = RunOf(window);
    if (run == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    if (LRESULT answer = 0; mvcommandbarhosted::Forward(window, message, wParam, lParam, answer)) {
        return answer;
    }
    const POINT point{static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lParam))),
                      static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(lParam)))};
    switch (message) {
    case WM_PAINT:
        Paint(*run);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_MOUSEMOVE: {
        POINT screen = point;
        ClientToScreen(window, &screen);
        run->armed = run->armed || screen.x != run->opened.x || screen.y != run->opened.y;
        Hover(*run, ArrowAt(*run, point));
        const int before = run->hot;
        SetHot(*run, EntryAt(*run, point));
        if (run->hot != before) {
            KillTimer(window, OpenTimer);
            if (run->hot >= 0 && run->entries[static_cast<size_t>(run->hot)]->PopupBar() != nullptr) {
                SetTimer(window, OpenTimer, HoverDelay, nullptr);
            }
        }
        return 0;
    }
    case WM_LBUTTONDOWN:
        run->armed = true;
        ScrollByMouse(*run, ArrowAt(*run, point) * RowHeight);
        return 0;
    case WM_LBUTTONUP:
        if (run->armed) {
            PickAt(*run, point);
        }
        return 0;
    case WM_TIMER:
        if (wParam == ScrollTimer) {
            ScrollByMouse(*run, run->hovered * HoverScrollStep);
        } else if (wParam == OpenTimer) {
            KillTimer(window, OpenTimer);
            POINT pointer;
            GetCursorPos(&pointer);
            if (run->hot >= 0 && EntryAtScreen(*run, pointer) == run->hot) {
                Choose(*run, run->hot);
            }
        } else if (wParam == SwitchTimer) {
            StopSwitching(*run);
            POINT pointer;
            GetCursorPos(&pointer);
            if (PointerLeftForAncestor(*run, pointer)) {
                run->result.handedBack = true;
                Close(*run, false);
            }
        }
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

bool RegisterPopupClass() {
    static const bool registered = [] {
        WNDCLASSEXW description;
        description.lpfnWndProc = PopupProcedure;
        description.lpszClassName = PopupClass;
        return RegisterClassExW(&description) != 0;
    }();
    return registered;
}

RECT WorkArea() {
    RECT area{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

int PopupWidth(const mvpopuprun& run) {
    int width = 120;
    for (const mvcomptr<mvcommandbarcontrol>& entry : run.entries) {
        width = std::max(width, static_cast<int>(EntrySize(*entry).cx));
    }
    return width + 2 * BorderWidth;
}

// The popup's place within the work area, as the desktop's menus take it.
// At a point it is moved up and left as far as it must to fit, and is no
// taller than the work area. Dropped from a control it lies below the
// control, else above it where it fits there, else on the side with more
// room, as tall as that room: it never covers the control it came from.
// A popup shorter than its entries scrolls.
RECT PopupPlace(mvpopuprun& run, const mvpopupanchor& anchor, const RECT& area) {
    const int width = PopupWidth(run);
    const int wanted = run.height + 2 * BorderWidth;
    int top = anchor.point.y;
    int height = std::min<int>(wanted, area.bottom - area.top);
    if (anchor.control) {
        const int below = area.bottom - anchor.control->bottom;
        const int above = anchor.control->top - area.top;
        const bool downwards = wanted <= below || below >= above;
        height = std::min(wanted, downwards ? below : above);
        top = downwards ? anchor.control->bottom : anchor.control->top - height;
    }
    run.scrolls = height < wanted;
    const int left = std::clamp<int>(anchor.point.x, area.left, std::max<int>(area.left, area.right - width));
    top = std::clamp<int>(top, area.top, std::max<int>(area.top, area.bottom - height));
    return {left, top, left + width, top + height};
}

// The wheel goes to the window with the keyboard; while a popup runs it
// scrolls the popup under the pointer, and nothing else.
void Wheel(mvpopuprun& run, const MSG& message) {
    RECT place;
    GetWindowRect(run.window, &place);
    if (PtInRect(&place, message.pt)) {
        const int notches = static_cast<SHORT>(HIWORD(message.wParam)) / WHEEL_DELTA;
        ScrollByMouse(run, -notches * NotchScroll);
    }
}

bool InsideClient(HWND window, const MSG& message) {
    POINT point = message.pt;
    ScreenToClient(window, &point);
    RECT client;
    GetClientRect(window, &client);
    return PtInRect(&client, point) != FALSE;
}

bool IsModifierKey(WPARAM key) {
    return key == VK_MENU || key == VK_LMENU || key == VK_RMENU || key == VK_CONTROL || key == VK_LCONTROL ||
           key == VK_RCONTROL || key == VK_SHIFT || key == VK_LSHIFT || key == VK_RSHIFT;
}

bool IsMouseMessage(UINT message) {
    return message >= WM_MOUSEFIRST && message <= WM_MOUSELAST;
}

// The popup holds the mouse; what happens over a hosted window goes to the
// deepest window there, as if the popup did not hold it.
void RouteToHostedWindow(const mvpopuprun& run, MSG& message) {
    if (message.hwnd != run.window) {
        return;
    }
    POINT point = message.pt;
    ScreenToClient(run.window, &point);
    HWND target = run.window;
    for (HWND child = ChildWindowFromPoint(target, point); child != nullptr && child != target;
         child = ChildWindowFromPoint(target, point)) {
        MapWindowPoints(target, child, &point, 1);
        target = child;
    }
    if (target != run.window && message.message != WM_MOUSEWHEEL) {
        message.hwnd = target;
        message.lParam = MAKELPARAM(point.x, point.y);
    }
}

// Takes and handles one message; false when there is none and none can come.
bool Step(mvpopuprun& run) {
    const bool nested = run.parent != nullptr;
    MSG message;
    if (mvcommandbarpopup::ClosingAll()) {
        Close(run, true);
        return true;
    }
    if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        return mvcommandbarpopup::InputCanArrive() && WaitMessage();
    }
    if (IsMouseMessage(message.message)) {
        RouteToHostedWindow(run, message);
    }
    if (message.message == WM_QUIT) {
        // The application is ending: the request stays for the outer loop.
        PostQuitMessage(static_cast<int>(message.wParam));
        Close(run, true);
    } else if (message.message == WM_MOUSEWHEEL) {
        Wheel(run, message);
    } else if (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) {
        Key(run, message.wParam, nested);
    } else if ((message.message == WM_KEYUP || message.message == WM_SYSKEYUP) &&
               IsModifierKey(message.wParam)) {
        // The window that saw Alt, Ctrl or Shift go down sees it go up.
        DispatchMessageW(&message);
    } else if (message.message == WM_KEYUP || message.message == WM_SYSKEYUP || message.message == WM_CHAR ||
               message.message == WM_SYSCHAR) {
        // The popup owns the keyboard while it shows.
    } else if (IsMouseMessage(message.message) && !InsideClient(run.window, message) &&
               PointerOverAncestor(run, message)) {
        // Handled there.
    } else if (IsMousePress(message.message) && !InsideClient(run.window, message)) {
        Close(run, true);
    } else {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return true;
}

mvpopupresult RunPopup(mvcommandbar& bar, const mvpopupanchor& anchor, HWND owner, const mvpopuprun* parent,
                       bool menuBar) {
    ++popupsOpen;
    const struct mvopencount {
        ~mvopencount() {
            if (--popupsOpen == 0) {
                closingAll = false;
            }
        }
    } counted;
    mvpopuprun run;
    run.parent = parent;
    run.menuBar = menuBar;
    GetCursorPos(&run.opened);
    if (mvcommandbars* root = bar.Root()) {
        run.icons = root->Icons();
        // Filled and asked first, so that the entries show the page's state.
        root->FireInitPopup(bar);
        for (size_t i = 0; i < bar.Controls().Count(); ++i) {
            mvcomptr<mvcommandbarcontrol> entry(bar.Controls().At(i));
            root->FireUpdate(*entry);
        }
    }
    for (size_t i = 0; i < bar.Controls().Count(); ++i) {
        if (bar.Controls().At(i)->Visible()) {
            run.entries.emplace_back(bar.Controls().At(i));
        }
    }
    if (run.entries.empty() || !RegisterPopupClass()) {
        return {};
    }
    LayOutEntries(run);
    const RECT place = PopupPlace(run, anchor, WorkArea());
    run.window = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, PopupClass, bar.Title().c_str(),
                                 WS_POPUP | WS_BORDER, place.left, place.top, place.right - place.left,
                                 place.bottom - place.top, owner, nullptr, nullptr, nullptr);
    if (run.window == nullptr) {
        return {};
    }
    SetWindowLongPtrW(run.window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&run));
    ShowWindow(run.window, SW_SHOWNOACTIVATE);
    UpdateWindow(run.window);
    SetCapture(run.window);
    PlaceHostedWindows(run);
    while (!run.closed && IsWindow(run.window)) {
        if (!Step(run)) {
            Close(run, false);
        }
    }
    if (GetCapture() == run.window) {
        ReleaseCapture();
    }
    for (const UINT_PTR timer : {ScrollTimer, OpenTimer, SwitchTimer}) {
        KillTimer(run.window, timer);
    }
    mvcommandbarhosted::ReleaseAll(run.window);
    SetWindowLongPtrW(run.window, GWLP_USERDATA, 0);
    DestroyWindow(run.window);
    return std::move(run.result);
}

} // namespace

mvcomptr<mvcommandbarcontrol> mvcommandbarpopup::Run(mvcommandbar& bar, POINT screen, HWND owner) {
    return RunPopup(bar, {screen, std::nullopt}, owner).chosen;
}

mvcomptr<mvcommandbarcontrol> mvcommandbarpopup::RunBelow(mvcommandbar& bar, const RECT& control,
                                                          HWND owner) {
    return RunPopup(bar, {{control.left, control.bottom}, control}, owner).chosen;
}

mvcommandbarpopup::mvmenuoutcome mvcommandbarpopup::RunForMenuKeys(mvcommandbar& bar, const RECT& control,
                                                                   HWND owner) {
    mvpopupresult result = RunPopup(bar, {{control.left, control.bottom}, control}, owner, nullptr, true);
    return {std::move(result.chosen), result.step, result.dismissAll};
}

bool mvcommandbarpopup::Running() {
    return popupsOpen > 0;
}

// Input can only come from a person on a real display.
bool mvcommandbarpopup::InputCanArrive() {
    return dynamic_cast<mvheadlessdisplay*>(&GetDisplay()) == nullptr;
}

void mvcommandbarpopup::CloseAll() {
    closingAll = popupsOpen > 0;
}

bool mvcommandbarpopup::ClosingAll() {
    return closingAll;
}

bool mvcommandbarpopup::EntryPlace(HWND popup, LONG id, RECT& place) {
    const mvpopuprun* run = PopupRunOf(popup);
    if (run == nullptr) {
        return false;
    }
    const RECT view = ViewRect(*run);
    for (int i = 0; i < static_cast<int>(run->entries.size()); ++i) {
        if (run->entries[static_cast<size_t>(i)]->Id() == id) {
            place = EntryRect(*run, i);
            return WhollyIn(place, view);
        }
    }
    return false;
}

bool mvcommandbarpopup::ScrollArrowPlace(HWND popup, bool down, RECT& place) {
    const mvpopuprun* run = PopupRunOf(popup);
    if (run == nullptr || !CanScroll(*run, down ? 1 : -1)) {
        return false;
    }
    place = ArrowBand(*run, !down);
    return true;
}

std::vector<mvrow> mvcommandbarpopup::Rows(const mvcommandbar& bar) {
    std::vector<mvrow> rows;
    for (size_t i = 0; i < bar.Controls().Count(); ++i) {
        if (const mvcommandbarcontrol& entry = *bar.Controls().At(i); entry.Visible()) {
            rows.push_back(RowOf(entry));
        }
    }
    return rows;
}

bool mvcommandbarpopup::RowPlace(const std::vector<mvrow>& rows, SIZE window, size_t index, int scroll,
                                 RECT& place) {
    if (index >= rows.size()) {
        return false;
    }
    int height = 0;
    const std::vector<int> tops = Tops(rows, height);
    // The client area is the window within its border; too short for all the rows, it scrolls.
    const RECT client{0, 0, window.cx - 2 * BorderWidth, window.cy - 2 * BorderWidth};
    const RECT view = ViewOf(client, client.bottom < height);
    place = RowRect(view, tops[index], rows[index].height, std::clamp(scroll, 0, LastScrollOf(height, view)));
    const bool shown = WhollyIn(place, view);
    OffsetRect(&place, BorderWidth, BorderWidth);
    return shown;
}

int mvcommandbarpopup::WheelStep() {
    return NotchScroll;
}
