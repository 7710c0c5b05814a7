/*
 * Shows a group of docking panes in one window, with a caption, a close box, tabs and, when
 * docked, a sizing edge. The component places the group through Place or PlaceFloating, which
 * create the window when needed and then host the shown pane's window in the content area.
 * Painting and hit testing compute their rectangles afresh from the client area, so both follow
 * the same geometry. Mouse messages drive a small drag state from button down to button up, and
 * the results go back to the component, which changes the layout. The group holds plain pointers
 * to its panes and does not own them.
 */
#include "platform/dockingpanes/mvdockingpanegroup.h"

#include <algorithm>
#include <cstdlib>

#include "platform/commandbars/mvcommandbarpaint.h"
#include "platform/dockingpanes/mvdockingpane.h"
#include "platform/dockingpanes/mvdockingpanes.h"
#include "platform/win/wingdi.h"

namespace {

constexpr LPCWSTR GroupClass = u"mvDockingPaneGroup";
constexpr int TabPadding = 8;

// Null until EnsureWindow has stored the group and again after DropWindow; Procedure then leaves
// messages to the default handling.
mvdockingpanegroup* GroupOf(HWND window) {
    return reinterpret_cast<mvdockingpanegroup*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

bool RegisterGroupClass() {
    // The static result makes the registration run once for the process; a failure is remembered
    // too and not tried again.
    static const bool registered = [] {
        WNDCLASSEXW description;
        // Without this style the window would get no WM_LBUTTONDBLCLK, and the caption could not
        // switch between docked and floating.
        description.style = CS_DBLCLKS;
        description.lpfnWndProc = mvdockingpanegroup::Procedure;
        description.lpszClassName = GroupClass;
        description.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        return RegisterClassExW(&description) != 0;
    }();
    return registered;
}

int TextWidth(std::u16string_view text) {
    return mvcommandbarpaint::CaptionWidth(text);
}

void DrawText(HDC dc, std::u16string_view text, RECT rect, UINT format) {
    // The length is passed because a string view need not end in a zero.
    DrawTextW(dc, text.data(), static_cast<int>(text.size()), &rect,
              format | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

} // namespace

// ---------------------------------------------------------------------------
// Construction

mvdockingpanegroup::mvdockingpanegroup(mvdockingpanes& root, LONG side, LONG size)
    : root_(root), side_(side), size_(size) {}

// The panes must still be alive here, since each one is told that it has no group any more.
mvdockingpanegroup::~mvdockingpanegroup() {
    for (mvdockingpane* pane : panes_) {
        if (pane->Window() != nullptr) {
            Release(*pane, pane->Window());
        }
        pane->SetGroup(nullptr);
    }
    DropWindow();
}

void mvdockingpanegroup::DropWindow() {
    // Hosted windows are moved out first: destroying the group's window would destroy its
    // children, which belong to the program.
    for (mvdockingpane* pane : panes_) {
        if (pane->Window() != nullptr) {
            Release(*pane, pane->Window());
        }
    }
    if (window_ != nullptr && IsWindow(window_)) {
        // Cut off before DestroyWindow, so that the messages sent during destruction do not reach
        // the group. For the same reason the drag state is reset by hand below.
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        if (GetCapture() == window_) {
            ReleaseCapture();
        }
        DestroyWindow(window_);
    }
    window_ = nullptr;
    drag_ = mvdrag::None;
}

// The window is a parameter of its own because the pane may already name a new one while its
// former window is being released.
void mvdockingpanegroup::Release(mvdockingpane& pane, HWND window) {
    if (!IsWindow(window)) {
        return;
    }
    // A window that has since been given another parent is left where it is.
    if (window_ != nullptr && GetParent(window) == window_) {
        // Hidden before it moves, so that it does not appear in the container.
        ShowWindow(window, SW_HIDE);
        SetParent(window, root_.Container());
    }
    // Releasing a former window must not clear the state of the pane's current one.
    if (pane.Window() == window) {
        pane.SetWindowShown(false);
    }
}

// ---------------------------------------------------------------------------
// Panes

void mvdockingpanegroup::Add(mvdockingpane& pane) {
    // The pane must have left its former group first, as that group would keep a pointer to it. No
    // layout follows; that is up to the caller.
    panes_.push_back(&pane);
    pane.SetGroup(this);
    if (selected_ == nullptr) {
        selected_ = &pane;
    }
}

void mvdockingpanegroup::Remove(mvdockingpane& pane) {
    // Done while the pane is still a member, so that its window returns to the container and does
    // not stay in a group that no longer knows it.
    if (pane.Window() != nullptr) {
        Release(pane, pane.Window());
    }
    std::erase(panes_, &pane);
    pane.SetGroup(nullptr);
    if (selected_ == &pane) {
        // The first pane may be closed or hidden; Shown then picks another one without changing
        // the selection.
        selected_ = panes_.empty() ? nullptr : panes_.front();
    }
}

std::vector<mvdockingpane*> mvdockingpanegroup::PanesInView() const {
    std::vector<mvdockingpane*> shown;
    // Keeps the order of panes_, which is the order of the tabs.
    std::copy_if(panes_.begin(), panes_.end(), std::back_inserter(shown),
                 [](const mvdockingpane* pane) { return pane->InView(); });
    return shown;
}

mvdockingpane* mvdockingpanegroup::Shown() const {
    // A selected pane that is out of view stays selected, so it is shown again as soon as it comes
    // back.
    if (selected_ != nullptr && selected_->InView()) {
        return selected_;
    }
    const std::vector<mvdockingpane*> shown = PanesInView();
    return shown.empty() ? nullptr : shown.front();
}

void mvdockingpanegroup::DockOn(LONG side) {
    // Docked and floating windows differ in style and parent, so the window is dropped and the
    // next placing makes a new one. Moving from one side to another keeps it. floatRect_ is left
    // alone for the next time the group floats.
    if (floating_) {
        DropWindow();
    }
    floating_ = false;
    side_ = side;
}

void mvdockingpanegroup::FloatAt(const RECT& screen) {
    // A group that already floats keeps its window and just gets a new place. side_ stays as it
    // was, so that a double click can dock the group there again.
    if (!floating_) {
        DropWindow();
    }
    floating_ = true;
    floatRect_ = screen;
}

// ---------------------------------------------------------------------------
// Placing

bool mvdockingpanegroup::EnsureWindow() {
    // The handle is tested as well, because the window can be destroyed from outside, for instance
    // together with its container.
    if (window_ != nullptr && IsWindow(window_)) {
        return true;
    }
    window_ = nullptr;
    HWND container = root_.Container();
    if (container == nullptr || !RegisterGroupClass()) {
        return false;
    }
    // Docked: a child of the container; floating: a window of its own that
    // the container owns.
    const DWORD style =
        floating_ ? WS_POPUP | WS_BORDER | WS_CLIPCHILDREN : WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    // Created with no size and not visible; the placing functions size and show it afterwards.
    window_ = CreateWindowExW(floating_ ? WS_EX_TOOLWINDOW : 0, GroupClass, u"", style, 0, 0, 0, 0, container,
                              nullptr, nullptr, nullptr);
    if (window_ == nullptr) {
        return false;
    }
    // Stored after creation, so the messages sent while the window is being created get the
    // default handling.
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    return true;
}

void mvdockingpanegroup::Place(const RECT& rect) {
    // An empty rectangle is the way to hide a group. ShowPaneWindows still runs, so that panes
    // which were in view are reported as hidden.
    if (!InView() || rect.right <= rect.left || rect.bottom <= rect.top) {
        if (window_ != nullptr && IsWindow(window_)) {
            ShowWindow(window_, SW_HIDE);
        }
        ShowPaneWindows();
        return;
    }
    if (!EnsureWindow()) {
        return;
    }
    // The window gets its size before ShowPaneWindows, which derives the content area from it.
    SetWindowPos(window_, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    ShowPaneWindows();
    InvalidateRect(window_, nullptr, TRUE);
}

void mvdockingpanegroup::PlaceFloating() {
    if (!InView()) {
        // The empty rectangle takes the hiding path of Place.
        Place(RECT{});
        return;
    }
    if (!EnsureWindow()) {
        return;
    }
    SetWindowPos(window_, nullptr, floatRect_.left, floatRect_.top, floatRect_.right - floatRect_.left,
                 floatRect_.bottom - floatRect_.top, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    ShowPaneWindows();
    InvalidateRect(window_, nullptr, TRUE);
}

// The shown pane's window fills the content area; the others are hidden.
// Each change of a window's view is reported.
void mvdockingpanegroup::ShowPaneWindows() {
    const bool groupShown = window_ != nullptr && IsWindow(window_) && IsWindowVisible(window_);
    // With the group out of sight no pane counts as shown, so the loop hides each hosted window.
    mvdockingpane* shown = groupShown ? Shown() : nullptr;
    const RECT content = ContentRect();
    for (mvdockingpane* pane : panes_) {
        HWND window = pane->Window();
        if (window == nullptr || !IsWindow(window)) {
            continue;
        }
        const bool inView = pane == shown;
        if (inView) {
            if (GetParent(window) != window_) {
                // Hosted windows are plain children of the group.
                const LONG style = GetWindowLongW(window, GWL_STYLE);
                // SetParent does not change the style, so a popup or top-level window is turned
                // into a child first.
                if ((style & WS_CHILD) == 0) {
                    SetWindowLongW(window, GWL_STYLE, (style & ~static_cast<LONG>(WS_POPUP)) | WS_CHILD);
                }
                SetParent(window, window_);
            }
            // Done for a window that is already hosted too, since the content area may have
            // changed.
            SetWindowPos(window, nullptr, content.left, content.top, content.right - content.left,
                         content.bottom - content.top, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        } else if (pane->WindowShown() || IsWindowVisible(window)) {
            ShowWindow(window, SW_HIDE);
        }
        // An event goes out just when the state differs. The flag is set before the event, so a
        // layout started by its handler does not report the same change again.
        if (inView != pane->WindowShown()) {
            pane->SetWindowShown(inView);
            root_.FireAction(inView ? PaneActionShown : PaneActionHidden, pane);
        }
    }
}

// ---------------------------------------------------------------------------
// Areas

RECT mvdockingpanegroup::CaptionRect() const {
    RECT client{};
    if (window_ != nullptr) {
        GetClientRect(window_, &client);
    }
    // Left and right come from the content area, which keeps the caption clear of a sizing edge at
    // the side.
    const RECT inner = ContentRect();
    return RECT{inner.left, client.top, inner.right, client.top + CaptionHeight};
}

RECT mvdockingpanegroup::CloseRect() const {
    const RECT caption = CaptionRect();
    return RECT{caption.right - CloseWidth, caption.top + 1, caption.right - 1, caption.bottom - 1};
}

// The edge lies on the side away from the border the group is docked on: a group on the left has
// it at its right. A floating group gets an empty rectangle, which no point can hit.
RECT mvdockingpanegroup::EdgeRect() const {
    RECT client{};
    if (window_ == nullptr || floating_) {
        return RECT{};
    }
    GetClientRect(window_, &client);
    switch (side_) {
    case PaneSideLeft:
        return RECT{client.right - EdgeWidth, client.top, client.right, client.bottom};
    case PaneSideRight:
        return RECT{client.left, client.top, client.left + EdgeWidth, client.bottom};
    case PaneSideTop:
        return RECT{client.left, client.bottom - EdgeWidth, client.right, client.bottom};
    default:
        return RECT{client.left, client.top, client.right, client.top + EdgeWidth};
    }
}

// The client area less the caption, the tabs and the sizing edge.
RECT mvdockingpanegroup::ContentRect() const {
    RECT client{};
    if (window_ == nullptr) {
        return client;
    }
    GetClientRect(window_, &client);
    const RECT edge = EdgeRect();
    if (!floating_) {
        switch (side_) {
        case PaneSideLeft:
            client.right = edge.left;
            break;
        case PaneSideRight:
            client.left = edge.right;
            break;
        case PaneSideTop:
            client.bottom = edge.top;
            break;
        default:
            client.top = edge.bottom;
            break;
        }
    }
    RECT content = client;
    // In a window lower than the caption, std::min puts the top at the bottom, so the content has
    // no height instead of a negative one. std::max below does the same for the tabs.
    content.top = std::min(client.bottom, client.top + CaptionHeight);
    if (PanesInView().size() > 1) {
        content.bottom = std::max(content.top, client.bottom - TabHeight);
    }
    return content;
}

// The tab at index i belongs to the pane at index i of PanesInView; Paint and ButtonDown rely on
// that. A single pane in view needs no tabs.
std::vector<RECT> mvdockingpanegroup::TabRects() const {
    std::vector<RECT> tabs;
    const std::vector<mvdockingpane*> shown = PanesInView();
    if (shown.size() < 2) {
        return tabs;
    }
    const RECT content = ContentRect();
    int x = content.left;
    for (const mvdockingpane* pane : shown) {
        // A title 40 pixels wide gives a tab of 40 + 2 * 8 = 56, and the next tab starts 56
        // further right.
        const int width = TextWidth(pane->Title()) + 2 * TabPadding;
        // The right end is cut at the content's edge while x runs on, so a tab that starts beyond
        // the edge contains no point.
        tabs.push_back(
            RECT{x, content.bottom, std::min<int>(x + width, content.right), content.bottom + TabHeight});
        x += width;
    }
    return tabs;
}

// ---------------------------------------------------------------------------
// Messages

LRESULT mvdockingpanegroup::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    mvdockingpanegroup* group = GroupOf(window);
    if (group == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    switch (message) {
    case WM_PAINT:
        group->Paint();
        return 0;
    case WM_ERASEBKGND:
        // Reports the background as erased, since Paint fills the whole client area itself; this
        // avoids flicker.
        return 1;
    case WM_LBUTTONDOWN:
        // The macros keep the sign: while the mouse is captured, points left of or above the
        // window are negative.
        group->ButtonDown(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_LBUTTONDBLCLK:
        group->DoubleClick(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_MOUSEMOVE:
        group->MouseMove(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_LBUTTONUP:
        group->ButtonUp(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_CAPTURECHANGED:
        // Another window took the mouse, so the drag is given up without a drop.
        if (reinterpret_cast<HWND>(lParam) != window) {
            group->drag_ = mvdrag::None;
            group->dragging_ = false;
        }
        return 0;
    case WM_NCDESTROY:
        // Forgets a window destroyed from outside, so that EnsureWindow makes a new one.
        group->window_ = nullptr;
        return DefWindowProcW(window, message, wParam, lParam);
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

void mvdockingpanegroup::Paint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window_, &paint);
    RECT client;
    GetClientRect(window_, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    const RECT edge = EdgeRect();
    FillRect(dc, &edge, GetSysColorBrush(COLOR_BTNSHADOW));
    HGDIOBJ oldFont = SelectObject(dc, mvcommandbarpaint::Font());
    SetBkMode(dc, TRANSPARENT);
    const RECT caption = CaptionRect();
    FillRect(dc, &caption, GetSysColorBrush(COLOR_INACTIVECAPTION));
    SetTextColor(dc, GetSysColor(COLOR_INACTIVECAPTIONTEXT));
    const mvdockingpane* shown = Shown();
    RECT title = caption;
    title.left += 4;
    // A long title ends before the close box and is cut with an ellipsis.
    title.right = CloseRect().left;
    if (shown != nullptr) {
        DrawText(dc, shown->Title(), title, DT_LEFT);
    }
    DrawText(dc, u"\u00D7", CloseRect(), DT_CENTER);
    const std::vector<mvdockingpane*> inView = PanesInView();
    const std::vector<RECT> tabs = TabRects();
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    for (size_t i = 0; i < tabs.size(); ++i) {
        // The loop runs over the tabs, not the panes, because a single pane in view has no tab.
        if (inView[i] == shown) {
            FillRect(dc, &tabs[i], GetSysColorBrush(COLOR_WINDOW));
        }
        FrameRect(dc, &tabs[i], GetSysColorBrush(COLOR_BTNSHADOW));
        DrawText(dc, inView[i]->Title(), tabs[i], DT_CENTER);
    }
    // The shared font must be out of the device context before EndPaint gives the context back.
    SelectObject(dc, oldFont);
    EndPaint(window_, &paint);
}

void mvdockingpanegroup::ButtonDown(POINT point) {
    mvdockingpane* shown = Shown();
    const RECT close = CloseRect();
    const RECT edge = EdgeRect();
    const RECT caption = CaptionRect();
    const std::vector<RECT> tabs = TabRects();
    for (size_t i = 0; i < tabs.size(); ++i) {
        if (PtInRect(&tabs[i], point)) {
            // A tab acts on the press and starts no drag. The function returns at once, as the
            // rectangles computed above may no longer hold after the selection.
            root_.SelectPane(*PanesInView()[i]);
            return;
        }
    }
    // The close box lies inside the caption, so it is tested first; otherwise a press on it would
    // start a move.
    if (shown != nullptr && PtInRect(&close, point)) {
        drag_ = mvdrag::Close;
    } else if (PtInRect(&edge, point)) {
        drag_ = mvdrag::Resize;
    } else if (PtInRect(&caption, point)) {
        drag_ = mvdrag::Move;
    } else {
        return;
    }
    dragging_ = false;
    startSize_ = size_;
    dragStart_ = point;
    // Kept in screen coordinates, because the window itself moves or changes size during the drag
    // and client coordinates would shift with it.
    ClientToScreen(window_, &dragStart_);
    RECT place;
    GetWindowRect(window_, &place);
    // Where the mouse holds the window: pressed at (130, 110) in a window at (100, 100), the
    // offset is (30, 10).
    grabOffset_ = POINT{dragStart_.x - place.left, dragStart_.y - place.top};
    // The capture keeps moves and the release coming when the mouse leaves the window.
    SetCapture(window_);
}

void mvdockingpanegroup::MouseMove(POINT point) {
    if (drag_ != mvdrag::Move && drag_ != mvdrag::Resize) {
        return;
    }
    POINT screen = point;
    ClientToScreen(window_, &screen);
    if (!dragging_) {
        // Small movements on both axes still count as a click. Once the threshold is reached,
        // dragging_ stays set, even if the mouse returns to its start.
        if (std::abs(screen.x - dragStart_.x) < DragThreshold &&
            std::abs(screen.y - dragStart_.y) < DragThreshold) {
            return;
        }
        dragging_ = true;
        if (drag_ == mvdrag::Move) {
            // Sent once for each drag, when it really begins.
            root_.FireAction(PaneActionMoving, Shown());
        }
    }
    if (drag_ == mvdrag::Resize) {
        const LONG dx = screen.x - dragStart_.x;
        const LONG dy = screen.y - dragStart_.y;
        // side_ is the index, so the side values must run from 0 in the order left, right, top,
        // bottom. A right group of size 200 grows to 230 when the mouse moves 30 to the left: dx
        // is -30 and -dx is 30.
        const LONG grown[] = {dx, -dx, dy, -dy};
        // Counted from the size at the press and not from the last one, so steps do not add up and
        // the edge meets the mouse again after being held at MinSize.
        size_ = std::max<LONG>(startSize_ + grown[side_], MinSize);
        root_.GroupChanged(*this);
    } else if (floating_) {
        // A floating group follows the mouse.
        const LONG width = floatRect_.right - floatRect_.left;
        const LONG height = floatRect_.bottom - floatRect_.top;
        // Keeps the held point under the mouse: at (150, 140) with offset (30, 10) the corner goes
        // to (120, 130). A docked group stays in place until the button is released.
        floatRect_ = RECT{screen.x - grabOffset_.x, screen.y - grabOffset_.y,
                          screen.x - grabOffset_.x + width, screen.y - grabOffset_.y + height};
        SetWindowPos(window_, nullptr, floatRect_.left, floatRect_.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void mvdockingpanegroup::ButtonUp(POINT point) {
    // Copied before the capture is released, since WM_CAPTURECHANGED clears both fields.
    const mvdrag drag = drag_;
    const bool dragged = dragging_;
    drag_ = mvdrag::None;
    dragging_ = false;
    if (GetCapture() == window_) {
        ReleaseCapture();
    }
    POINT screen = point;
    ClientToScreen(window_, &screen);
    if (drag == mvdrag::Close) {
        const RECT close = CloseRect();
        // The pane closes just when the button is also released on the box, so moving away from it
        // cancels.
        if (mvdockingpane* shown = Shown(); shown != nullptr && PtInRect(&close, point)) {
            root_.ClosePane(*shown);
        }
        return;
    }
    // A press on the caption without a drag does nothing, and a resize needs no last step because
    // MouseMove has already applied it.
    if (drag == mvdrag::Move && dragged) {
        // Read before the drop, so that the event names the dragged pane whatever the drop does to
        // the group.
        mvdockingpane* shown = Shown();
        root_.DropGroup(*this, screen, grabOffset_);
        root_.FireAction(PaneActionMoved, shown);
    }
}

// The caption double-clicked: a docked group floats where it is, a
// floating one docks back on its side.
void mvdockingpanegroup::DoubleClick(POINT point) {
    const RECT caption = CaptionRect();
    const RECT close = CloseRect();
    if (!PtInRect(&caption, point) || PtInRect(&close, point)) {
        // The second press of a double click arrives as this message alone, so on a tab, the edge
        // or the close box it is handled as an ordinary press.
        ButtonDown(point);
        return;
    }
    if (floating_) {
        root_.DockGroup(*this, side_);
        return;
    }
    RECT place;
    GetWindowRect(window_, &place);
    // Just the size of the last floating place is reused, at the group's present position: a
    // window at (10, 20) with an earlier size of 300 by 200 floats at (10, 20, 310, 220). A group
    // that never floated keeps its docked size.
    if (floatRect_.right > floatRect_.left && floatRect_.bottom > floatRect_.top) {
        place.right = place.left + (floatRect_.right - floatRect_.left);
        place.bottom = place.top + (floatRect_.bottom - floatRect_.top);
    }
    root_.FloatGroup(*this, place);
}
