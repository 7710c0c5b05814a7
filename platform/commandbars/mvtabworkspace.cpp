/*
 * Takes a row off the top of an MDI client's area through its hooked procedure and draws a tab
 * there for each shown child. Refresh rebuilds the tabs from the live windows and tells whether
 * they differ from the stored ones; the timer and the MDI messages paint only on a difference,
 * WM_NCPAINT regardless. Painting and clicks share the rectangles that Refresh stored, in window
 * coordinates. A null client_ means no client was found or its window has gone.
 */
#include "platform/commandbars/mvtabworkspace.h"

#include <algorithm>
#include <array>

namespace {

using mvcommandbarpaint::CaptionPadding;
using mvcommandbarpaint::CaptionWidth;

// The refresh's timer: an id the client's own timers do not use.
constexpr UINT_PTR RefreshTimerId = 0x7AB5;
// Space before the first tab, and above the tabs that are not active.
constexpr int FirstTabGap = 2;
constexpr int InactiveTabDrop = 3;

bool IsClientClass(HWND window) {
    std::array<WCHAR, 64> name{};
    const int length = GetClassNameW(window, name.data(), static_cast<int>(name.size()));
    return length > 0 && std::u16string_view(name.data(), static_cast<size_t>(length)) == MDICLIENT_CLASS;
}

HWND FindClient(HWND container) {
    for (HWND child = GetWindow(container, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if (IsClientClass(child)) {
            return child;
        }
    }
    return nullptr;
}

std::u16string TitleOf(HWND window) {
    // One character more than the reported length leaves room for the terminator; the resize then
    // cuts the string to what was copied, nothing for an untitled window.
    std::u16string title(static_cast<size_t>(std::max(GetWindowTextLengthW(window), 0)) + 1, u'\0');
    title.resize(static_cast<size_t>(GetWindowTextW(window, title.data(), static_cast<int>(title.size()))));
    return title;
}

// The client's shown children, top first: new windows go to the bottom of
// the z-order, so pages that were never brought up keep the order they came in.
std::vector<HWND> ShownChildren(HWND client) {
    std::vector<HWND> children;
    for (HWND child = GetWindow(client, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        // The style bit is read rather than IsWindowVisible, which also needs the ancestors
        // visible and would drop the tabs while the container is hidden.
        if ((GetWindowLongPtrW(child, GWL_STYLE) & WS_VISIBLE) != 0) {
            children.push_back(child);
        }
    }
    return children;
}

} // namespace

// ---------------------------------------------------------------------------
// Construction

mvtabworkspace::mvtabworkspace(HWND container, bool rightToLeft)
    : client_(FindClient(container)), rightToLeft_(rightToLeft) {
    if (client_ == nullptr) {
        return;
    }
    // The hook comes first: ReserveStrip provokes WM_NCCALCSIZE, and it is HookedMessage that
    // takes the strip's room there.
    mvcommandbarhook::Attach(client_, *this);
    SetTimer(client_, RefreshTimerId, RefreshPeriod, nullptr);
    ReserveStrip();
    Refresh();
}

mvtabworkspace::~mvtabworkspace() {
    if (client_ == nullptr) {
        return;
    }
    KillTimer(client_, RefreshTimerId);
    // Unhooked before ReserveStrip, so that the recalculated frame no longer includes the strip.
    mvcommandbarhook::Detach(client_, *this);
    ReserveStrip();
}

// ---------------------------------------------------------------------------
// The strip

// The client's non-client area is asked for again (now with the strip, or
// without it once unhooked); its children learn the new size, as a
// maximised page follows it.
void mvtabworkspace::ReserveStrip() {
    SetWindowPos(client_, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT client;
    GetClientRect(client_, &client);
    SendMessageW(client_, WM_SIZE, SIZE_RESTORED,
                 MAKELPARAM(static_cast<WORD>(client.right), static_cast<WORD>(client.bottom)));
}

bool mvtabworkspace::Refresh() {
    if (client_ == nullptr) {
        return false;
    }
    const std::vector<HWND> children = ShownChildren(client_);
    const auto shown = [&children](HWND window) {
        return std::find(children.begin(), children.end(), window) != children.end();
    };
    std::vector<HWND> order;
    for (const mvtab& tab : tabs_) {
        if (shown(tab.window)) {
            order.push_back(tab.window);
        }
    }
    // New pages in the order they were made, the topmost not first.
    for (HWND child : made_) {
        if (shown(child) && std::find(order.begin(), order.end(), child) == order.end()) {
            order.push_back(child);
        }
    }
    // A made window that is still hidden stays listed and so keeps its turn for when it is shown;
    // those that now have a tab or no longer exist go.
    std::erase_if(made_, [&](HWND window) { return shown(window) || !IsWindow(window); });
    for (HWND child : children) {
        if (std::find(order.begin(), order.end(), child) == order.end()) {
            order.push_back(child);
        }
    }
    const RECT strip = StripRect();
    std::vector<mvtab> tabs;
    // Where the next tab begins, at its leading edge.
    int x = rightToLeft_ ? strip.right - FirstTabGap : strip.left + FirstTabGap;
    for (HWND window : order) {
        std::u16string title = TitleOf(window);
        const int width = CaptionWidth(title) + 2 * CaptionPadding;
        // Right to left, x is the tab's right edge: with x at 398 and a width of 80 the tab spans
        // 318 to 398, and the next one ends at 318.
        const int left = rightToLeft_ ? x - width : x;
        tabs.push_back(
            {window, std::move(title), {left, strip.top + FirstTabGap, left + width, strip.bottom}});
        x += rightToLeft_ ? -width : width;
    }
    const auto active = reinterpret_cast<HWND>(SendMessageW(client_, WM_MDIGETACTIVE, 0, 0));
    if (tabs == tabs_ && active == active_) {
        return false;
    }
    tabs_ = std::move(tabs);
    active_ = active;
    return true;
}

void mvtabworkspace::SetRightToLeft(bool rightToLeft) {
    if (rightToLeft == rightToLeft_) {
        return;
    }
    rightToLeft_ = rightToLeft;
    if (Refresh() && IsWindowVisible(client_)) {
        Paint();
    }
}

RECT mvtabworkspace::StripRect() const {
    RECT window;
    RECT client;
    POINT origin{0, 0};
    GetWindowRect(client_, &window);
    GetClientRect(client_, &client);
    ClientToScreen(client_, &origin);
    // For a window at screen (100, 120) with a 2-pixel border the client area starts at (102, 122
    // + StripHeight), so left is 2 and the strip runs from y 2 to 2 + StripHeight.
    const int left = origin.x - window.left;
    const int top = origin.y - window.top;
    return {left, top - StripHeight, left + client.right, top};
}

POINT mvtabworkspace::InWindow(LPARAM screenPoint) const {
    RECT window;
    GetWindowRect(client_, &window);
    return {GET_X_LPARAM(screenPoint) - window.left, GET_Y_LPARAM(screenPoint) - window.top};
}

const mvtabworkspace::mvtab* mvtabworkspace::TabAt(POINT inWindow) const {
    // PtInRect leaves out the right and bottom edges, so a point on the edge two tabs share
    // belongs to one of them. The pointer returned holds until Refresh replaces tabs_.
    auto found = std::find_if(tabs_.begin(), tabs_.end(),
                              [&](const mvtab& tab) { return PtInRect(&tab.rect, inWindow) != FALSE; });
    return found != tabs_.end() ? &*found : nullptr;
}

// The active tab stands on the strip's bottom line, open towards its page;
// the others sit a little lower, on the strip's face.
void mvtabworkspace::Paint() const {
    HDC dc = GetWindowDC(client_);
    if (dc == nullptr) {
        return;
    }
    const RECT strip = StripRect();
    FillRect(dc, &strip, GetSysColorBrush(COLOR_BTNFACE));
    const RECT line{strip.left, strip.bottom - 1, strip.right, strip.bottom};
    FillRect(dc, &line, GetSysColorBrush(COLOR_BTNSHADOW));
    HGDIOBJ oldFont = SelectObject(dc, mvcommandbarpaint::Font());
    SetBkMode(dc, TRANSPARENT);
    for (const mvtab& tab : tabs_) {
        const bool active = tab.window == active_;
        RECT face = tab.rect;
        // Only the copy is lowered; tab.rect keeps its full height, so a click in the gap above an
        // inactive tab still hits it.
        face.top += active ? 0 : InactiveTabDrop;
        FillRect(dc, &face, GetSysColorBrush(active ? COLOR_WINDOW : COLOR_BTNFACE));
        FrameRect(dc, &face, GetSysColorBrush(COLOR_BTNSHADOW));
        if (active) {
            // Clears the frame's bottom edge between its two sides, and the strip's line with it.
            const RECT open{face.left + 1, face.bottom - 1, face.right - 1, face.bottom};
            FillRect(dc, &open, GetSysColorBrush(COLOR_WINDOW));
        }
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        DrawTextW(dc, tab.title.c_str(), static_cast<int>(tab.title.size()), &face,
                  DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_NOCLIP);
    }
    SelectObject(dc, oldFont);
    ReleaseDC(client_, dc);
}

void mvtabworkspace::Activate(const mvtab& tab) const {
    // The hook sees this message too, and its Refresh may replace tabs_, so tab must not be read
    // once the send returns.
    SendMessageW(client_, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(tab.window), 0);
}

// ---------------------------------------------------------------------------
// The client's messages

LRESULT mvtabworkspace::HookedMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                      WNDPROC previous) {
    switch (message) {
    case WM_NCCALCSIZE: {
        const LRESULT result = CallWindowProcW(previous, window, message, wParam, lParam);
        // lParam points to a RECT or to NCCALCSIZE_PARAMS, which begins with one, so the cast
        // serves both. The previous procedure has taken the borders already; the min leaves an
        // empty client area, not an inverted one, when the room is less than the strip.
        if (auto* rect = reinterpret_cast<RECT*>(lParam); rect != nullptr) {
            rect->top = std::min(rect->bottom, rect->top + StripHeight);
        }
        return result;
    }
    case WM_NCPAINT: {
        const LRESULT result = CallWindowProcW(previous, window, message, wParam, lParam);
        Refresh();
        Paint();
        return result;
    }
    case WM_NCHITTEST: {
        const RECT strip = StripRect();
        const POINT point = InWindow(lParam);
        // HTBORDER makes presses on the strip arrive as the WM_NCLBUTTON messages below, without
        // starting a resize.
        return PtInRect(&strip, point) ? HTBORDER
                                       : CallWindowProcW(previous, window, message, wParam, lParam);
    }
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
        if (const mvtab* tab = TabAt(InWindow(lParam))) {
            Activate(*tab);
            return 0;
        }
        break;
    case WM_PARENTNOTIFY:
        // The notice also comes for deeper descendants, which the parent test keeps out. For mouse
        // notices lParam holds coordinates, so the WM_CREATE test must come first.
        if (const auto made = reinterpret_cast<HWND>(lParam);
            LOWORD(wParam) == WM_CREATE && GetParent(made) == window) {
            made_.push_back(made);
        }
        break;
    case WM_TIMER:
        if (wParam != RefreshTimerId) {
            break;
        }
        if (Refresh() && IsWindowVisible(window)) {
            Paint();
        }
        return 0;
    case WM_MDIACTIVATE:
    case WM_MDINEXT:
    case WM_MDIDESTROY: {
        // The client acts first, so that Refresh sees the result; its window may go during the
        // call, hence the test of client_.
        const LRESULT result = CallWindowProcW(previous, window, message, wParam, lParam);
        if (client_ != nullptr && Refresh() && IsWindowVisible(window)) {
            Paint();
        }
        return result;
    }
    default:
        break;
    }
    return CallWindowProcW(previous, window, message, wParam, lParam);
}

void mvtabworkspace::HookedWindowGone() {
    client_ = nullptr;
    tabs_.clear();
    made_.clear();
    active_ = nullptr;
}
