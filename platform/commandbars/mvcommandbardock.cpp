/*
 * Lays the docked bars out in rows, paints them and turns mouse and keyboard input into opened
 * popups and Execute events. Layout rebuilds items_, the list of placed controls with their
 * rectangles, and painting, hit testing, state polling and the keyboard menu read that list.
 * Update and Execute handlers and popups can bring about a new layout while a method is still
 * running, so the code takes its own references to controls before it calls them. The window finds
 * its object through its user data, which is set after creation and cleared before destruction.
 */
#include "platform/commandbars/mvcommandbardock.h"

#include <algorithm>
#include <limits>
#include <map>
#include <string>

#include "platform/commandbars/mvcommandbar.h"
#include "platform/commandbars/mvcommandbarcontrol.h"
#include "platform/commandbars/mvcommandbarhosted.h"
#include "platform/commandbars/mvcommandbarpaint.h"
#include "platform/commandbars/mvcommandbarpopup.h"
#include "platform/commandbars/mvcommandbars.h"

namespace {

using mvcommandbarpaint::CaptionPadding;
using mvcommandbarpaint::RowHeight;

constexpr LPCWSTR DockClass = u"mvCommandBarsDock";
// Pixels before the first control and between neighbours: a first control 50 wide runs from 2 to
// 52, and the next starts at 54.
constexpr int ControlGap = 2;
// The button at the end of a row too long for the window.
constexpr LPCWSTR OverflowCaption = u"\u00BB";

// Null until the constructor stores the pointer and again once the destructor clears it;
// DockProcedure relies on this to leave early and late messages to the default procedure.
mvcommandbardock* DockOf(HWND window) {
    return reinterpret_cast<mvcommandbardock*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// The static is initialised on the first call alone, so its result is kept for later docks, a
// failure included.
bool RegisterDockClass() {
    static const bool registered = [] {
        WNDCLASSEXW description;
        description.lpfnWndProc = mvcommandbardock::DockProcedure;
        description.lpszClassName = DockClass;
        description.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        return RegisterClassExW(&description) != 0;
    }();
    return registered;
}

// How often a shown dock asks its controls' states again.
constexpr UINT StateTimerId = 1;
// In milliseconds, so a visible dock runs the Update handlers of its controls four times a second.
constexpr UINT StatePeriod = 250;

// What is compared before and after an Update handler runs. A property that is not a member here
// can change without the timer noticing and repainting.
struct mvcontrolstate {
    bool enabled;
    bool checked;
    bool visible;
    std::u16string caption;
    bool operator==(const mvcontrolstate&) const = default;
};

mvcontrolstate StateOf(const mvcommandbarcontrol& control) {
    return {control.Enabled(), control.Checked(), control.Visible(), control.Caption()};
}

// The keyboard is in a menu bar now (one at a time).
bool inMenuKeys = false;

bool IsAlt(WPARAM key) {
    return key == VK_MENU || key == VK_LMENU || key == VK_RMENU;
}

bool IsModifier(WPARAM key) {
    return IsAlt(key) || key == VK_CONTROL || key == VK_LCONTROL || key == VK_RCONTROL || key == VK_SHIFT ||
           key == VK_LSHIFT || key == VK_RSHIFT;
}

// The second press of a double-click can arrive as a double-click message instead of a
// button-down, so both kinds count.
bool IsPress(UINT message) {
    return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN ||
           message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK || message == WM_MBUTTONDBLCLK;
}

// The index step places from index, round the ends.
size_t Wrapped(size_t index, int step, size_t count) {
    // Signed, so that a step of -1 from index 0 gives -1 and not a huge unsigned number. The count
    // must not be 0, since it is the divisor.
    const auto places = static_cast<long>(count);
    // The remainder of a negative number is negative or 0, hence the added count and second
    // remainder: with 5 places, index 0 and step -1 give (-1 + 5) % 5 = 4, and index 4 and step 1
    // give 0.
    return static_cast<size_t>(((static_cast<long>(index) + step) % places + places) % places);
}

// The first title whose access letter the key types; none: the count.
size_t TitleNamed(const std::vector<mvcomptr<mvcommandbarcontrol>>& titles, UINT key) {
    const auto named =
        std::find_if(titles.begin(), titles.end(),
                     [key](const mvcomptr<mvcommandbarcontrol>& t) { return t->HasAccessKey(key); });
    return static_cast<size_t>(named - titles.begin());
}

// The halves are read as signed numbers because a captured mouse can be left of or above the
// window: 0xFFFB must become -5, not 65531.
POINT PointOf(LPARAM lParam) {
    return {static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lParam))),
            static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(lParam)))};
}

} // namespace

// ---------------------------------------------------------------------------
// Construction

mvcommandbardock::mvcommandbardock(mvcommandbars& bars, HWND container) : bars_(bars), container_(container) {
    // On failure window_ stays null, and Layout then does nothing.
    if (!RegisterDockClass()) {
        return;
    }
    // Created hidden and without size; the first Layout gives it its rows and shows it.
    window_ = CreateWindowExW(0, DockClass, u"", WS_CHILD | WS_CLIPSIBLINGS, 0, 0, 0, 0, container, nullptr,
                              nullptr, nullptr);
    if (window_ == nullptr) {
        return;
    }
    // Messages sent during creation come before this line and so get the default handling.
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetTimer(window_, StateTimerId, StatePeriod, nullptr);
    // Hooked last, because a size change of the container leads straight to Layout, which needs
    // window_.
    mvcommandbarhook::Attach(container, *this);
}

mvcommandbardock::~mvcommandbardock() {
    // HookedWindowGone sets container_ to null when the container is destroyed, and then there is
    // no hook left to take off.
    if (container_ != nullptr) {
        mvcommandbarhook::Detach(container_, *this);
    }
    // Destroying the container also destroys its child windows, so the handle may already be dead
    // here.
    if (window_ != nullptr && IsWindow(window_)) {
        // DestroyWindow takes child windows with it, so the hosted windows must leave the dock
        // first.
        mvcommandbarhosted::ReleaseAll(window_);
        // Messages sent while the window is being destroyed must no longer reach this object.
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
}

// ---------------------------------------------------------------------------
// Layout

void mvcommandbardock::Layout() {
    if (suspended_ > 0 || window_ == nullptr || !IsWindow(window_)) {
        return;
    }
    RECT client{};
    // Without a container to measure, the controls are still placed, with no limit on the width
    // and so no overflow, but the window is not resized and no free area is reported.
    const bool sized = container_ != nullptr && GetClientRect(container_, &client);
    // Ends the life of every mvdockitem: a pointer from ItemAt or a reference to an item must not
    // be used after a call that can lead here.
    items_.clear();
    int top = 0;
    for (size_t b = 0; b < bars_.BarCount(); ++b) {
        const mvcommandbar& bar = bars_.BarAt(b);
        // Undocked bars take no row. With three docked bars the tops are 0, RowHeight and twice
        // RowHeight, and the height is three times RowHeight.
        if (bar.Docked()) {
            PlaceBar(bar, top, sized ? client.right : std::numeric_limits<int>::max());
            top += RowHeight;
        }
    }
    height_ = top;
    // Needs the finished items_, since it compares all the custom controls now placed with those
    // of the last layout.
    PlaceHostedWindows();
    if (!sized) {
        return;
    }
    SetWindowPos(window_, nullptr, 0, 0, client.right, height_,
                 SWP_NOZORDER | SWP_NOACTIVATE | (height_ > 0 ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    InvalidateRect(window_, nullptr, TRUE);
    bars_.ReportFreeRect();
}

// The bar's visible controls left to right in the row at top. When they do
// not all fit in the width, those that do are followed by the overflow
// button, whose popup holds copies of the rest (custom controls, whose
// windows cannot be copied, stay out of it).
void mvcommandbardock::PlaceBar(const mvcommandbar& bar, int top, int width) {
    // The whole row is measured as if it had room without end; only then is it known whether an
    // overflow button is needed and how much space it takes.
    std::vector<mvcommandbarcontrol*> shown;
    for (size_t c = 0; c < bar.Controls().Count(); ++c) {
        if (bar.Controls().At(c)->Visible()) {
            shown.push_back(bar.Controls().At(c));
        }
    }
    std::vector<RECT> rects;
    int x = ControlGap;
    for (mvcommandbarcontrol* control : shown) {
        rects.push_back(ControlRect(*control, x, top));
        x = rects.back().right + ControlGap;
    }
    const bool overflows = !rects.empty() && rects.back().right > width;
    mvcomptr<mvcommandbarcontrol> overflow;
    if (overflows) {
        overflow = mvcommandbarcontrol::Create(ControlTypePopup, 0, OverflowCaption);
        overflow->PopupBar()->SetTitle(bar.Title());
    }
    // Leaves space for the button and the gap before it. With a width of 200 and a button 20 wide,
    // room is 200 - 2 - 20 = 178; a control ending at 178 puts the button at 180 to 200.
    const int room =
        overflows ? width - ControlGap - mvcommandbarpaint::DockedControlWidth(*overflow, bars_.Icons())
                  : width;
    size_t placed = 0;
    // The first control is placed even when it is wider than the room, so a row with visible
    // controls shows at least one. The loop stops at the first that does not fit, which keeps the
    // bar's order.
    while (placed < shown.size() && (placed == 0 || rects[placed].right <= room)) {
        items_.push_back({mvcomptr<mvcommandbarcontrol>(shown[placed]), rects[placed], nullptr});
        ++placed;
    }
    if (!overflows) {
        return;
    }
    // Clones, because Append takes a control away from the collection that held it: appending the
    // originals would remove them from the bar.
    for (size_t c = placed; c < shown.size(); ++c) {
        if (shown[c]->Type() != ControlTypeCustom) {
            overflow->PopupBar()->Controls().Append(shown[c]->Clone());
        }
    }
    // Joined to the bars only now, so that filling it asked for no new layout.
    overflow->PopupBar()->SetRoot(&bars_);
    const int left = placed > 0 ? static_cast<int>(rects[placed - 1].right) + ControlGap : ControlGap;
    // The bar's address marks this item as the overflow button. AskStates skips it for that, and
    // OverflowOf and MenuTitles find it by that.
    items_.push_back({overflow, ControlRect(*overflow, left, top), &bar});
}

// A custom control takes its window's size, centred in its row; the others
// their face's width and the row's height.
RECT mvcommandbardock::ControlRect(const mvcommandbarcontrol& control, int x, int top) const {
    // In a row 24 high, a window 18 high would start (24 - 18) / 2 = 3 below the top. One taller
    // than the row gets a negative offset and sticks out above and below.
    if (control.Type() == ControlTypeCustom) {
        const SIZE size = mvcommandbarhosted::WindowSize(control);
        const int y = top + (RowHeight - size.cy) / 2;
        return {x, y, x + size.cx, y + size.cy};
    }
    // Two pixels stay free above and below, which also keeps the faces of the last row off the
    // line that Paint draws along the bottom.
    return {x, top + 2, x + mvcommandbarpaint::DockedControlWidth(control, bars_.Icons()),
            top + RowHeight - 2};
}

// The windows of the custom controls shown go to their places; those no
// longer shown go back where they came from.
void mvcommandbardock::PlaceHostedWindows() {
    std::vector<HWND> placed;
    for (const mvdockitem& item : items_) {
        if (item.control->Type() == ControlTypeCustom && item.control->Window() != nullptr) {
            mvcommandbarhosted::Place(*item.control, window_, item.rect);
            placed.push_back(item.control->Window());
        }
    }
    // hosted_ still lists the windows of the last layout. If it held A and B and now B and C are
    // placed, only A is released.
    for (HWND window : hosted_) {
        if (std::find(placed.begin(), placed.end(), window) == placed.end()) {
            mvcommandbarhosted::Release(window);
        }
    }
    hosted_ = std::move(placed);
}

// Suspensions nest: after two calls of Suspend the first Resume only counts down and the second
// lays out. A Resume without a Suspend does nothing.
void mvcommandbardock::Resume() {
    if (suspended_ > 0 && --suspended_ == 0) {
        Layout();
    }
}

// ---------------------------------------------------------------------------
// Messages

LRESULT mvcommandbardock::DockProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    mvcommandbardock* dock = DockOf(window);
    if (dock == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    // Messages that concern a hosted window are passed on before the dock looks at them; when that
    // happens, answer holds the result.
    if (LRESULT answer = 0; mvcommandbarhosted::Forward(window, message, wParam, lParam, answer)) {
        return answer;
    }
    switch (message) {
    case WM_PAINT:
        dock->Paint();
        return 0;
    case WM_ERASEBKGND:
        // Nonzero says the background is done. Paint fills the whole client area itself, so
        // erasing first would only flicker.
        return 1;
    case WM_TIMER:
        // The timer keeps running while the dock is hidden, so visibility is tested before any
        // handler is asked. AskStates comes last because it is the part that fires events.
        if (wParam == StateTimerId && IsWindowVisible(window) && dock->AskStates()) {
            InvalidateRect(window, nullptr, FALSE);
        }
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        dock->ButtonDown(PointOf(lParam));
        return 0;
    case WM_LBUTTONUP:
        dock->ButtonUp(PointOf(lParam));
        return 0;
    case WM_MOUSEMOVE:
        dock->MouseMove(PointOf(lParam));
        return 0;
    case MenuKeysMessage:
        dock->MenuKeys(static_cast<UINT>(wParam));
        return 0;
    // The press is dropped when another window takes the mouse. ReleaseCapture in ButtonUp causes
    // this message too, so ButtonUp must be done with pressed_ before it lets go.
    case WM_CAPTURECHANGED:
        dock->pressed_ = nullptr;
        InvalidateRect(window, nullptr, FALSE);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

LRESULT mvcommandbardock::HookedMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                        WNDPROC previous) {
    // The container handles its own message first; the rows then follow the new size, and its
    // result is returned unchanged.
    const LRESULT result = CallWindowProcW(previous, window, message, wParam, lParam);
    if (message == WM_SIZE) {
        Layout();
    }
    return result;
}

bool mvcommandbardock::AskStates() {
    // References are copied because an Update handler may change the layout, which would empty
    // items_ in the middle of a loop over it.
    std::vector<mvcomptr<mvcommandbarcontrol>> shown;
    for (const mvdockitem& item : items_) {
        // The overflow button is the dock's own: it answers to no command.
        if (item.overflowOf == nullptr) {
            shown.push_back(item.control);
        }
    }
    bool changed = false;
    for (const mvcomptr<mvcommandbarcontrol>& control : shown) {
        const mvcontrolstate before = StateOf(*control);
        // Fired outside the test below, so that the remaining controls are still asked once a
        // change has been found.
        bars_.FireUpdate(*control);
        changed = changed || !(StateOf(*control) == before);
    }
    return changed;
}

void mvcommandbardock::Paint() {
    // The state is asked for first: the handlers may change captions and layout.
    AskStates();
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window_, &paint);
    RECT client;
    GetClientRect(window_, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    HGDIOBJ oldFont = SelectObject(dc, mvcommandbarpaint::Font());
    for (const mvdockitem& item : items_) {
        if (item.control->Type() == ControlTypeCustom) {
            continue; // its window draws itself
        }
        mvcommandbarpaint::mvfacestate state;
        // A disabled control under the mouse is drawn without the highlight.
        state.hot = item.control.Get() == hot_ && item.control->Enabled();
        // Selected only marks the entry a group shows; a button looks pressed
        // while it is held or its command's state is on.
        state.pressed = item.control.Get() == pressed_ || item.control->Checked();
        mvcommandbarpaint::DrawDockedControl(dc, item.rect, *item.control, state, bars_.Icons());
    }
    // The old font goes back before EndPaint, so that the device context is returned as it was
    // received.
    SelectObject(dc, oldFont);
    const RECT line{client.left, client.bottom - 1, client.right, client.bottom};
    FillRect(dc, &line, GetSysColorBrush(COLOR_BTNSHADOW));
    EndPaint(window_, &paint);
}

void mvcommandbardock::ButtonDown(POINT point) {
    const mvdockitem* item = ItemAt(point);
    if (item == nullptr || !item->control->Enabled() || item->control->IsPassive()) {
        return;
    }
    // A popup opens on the press. pressed_ stays null, so the release that follows does nothing in
    // ButtonUp.
    if (item->control->PopupBar() != nullptr) {
        OpenPopup(*item);
        return;
    }
    // A plain pointer without a reference: ButtonUp compares it with the controls now placed and
    // uses it only when one matches.
    pressed_ = item->control.Get();
    // With the mouse captured, the release arrives here even when it happens outside the window,
    // and the press is ended.
    SetCapture(window_);
    InvalidateRect(window_, nullptr, FALSE);
}

void mvcommandbardock::ButtonUp(POINT point) {
    if (pressed_ == nullptr) {
        return;
    }
    const mvdockitem* item = ItemAt(point);
    // Releasing anywhere but over the pressed control leaves this null and cancels the click. The
    // reference keeps the control alive through the handler, whatever that does to the layout.
    mvcomptr<mvcommandbarcontrol> released(item != nullptr && item->control.Get() == pressed_ ? pressed_
                                                                                              : nullptr);
    pressed_ = nullptr;
    if (GetCapture() == window_) {
        ReleaseCapture();
    }
    InvalidateRect(window_, nullptr, FALSE);
    // Asked again, since an Update between press and release may have disabled the control.
    if (released && released->Enabled()) {
        bars_.FireExecute(*released);
    }
}

void mvcommandbardock::MouseMove(POINT point) {
    const mvdockitem* item = ItemAt(point);
    mvcommandbarcontrol* hot = item != nullptr && !item->control->IsPassive() ? item->control.Get() : nullptr;
    // Mouse moves come in great numbers; only a change of the control under the mouse is worth a
    // repaint.
    if (hot != hot_) {
        hot_ = hot;
        InvalidateRect(window_, nullptr, FALSE);
    }
}

void mvcommandbardock::OpenPopup(const mvdockitem& item) {
    // The item lies in items_, which a layout during the popup can empty, so the control and its
    // rectangle are copied first.
    mvcomptr<mvcommandbarcontrol> control = item.control;
    RECT place = item.rect;
    // The rectangle is converted as two points; the null target means screen coordinates.
    MapWindowPoints(window_, nullptr, reinterpret_cast<POINT*>(&place), 2);
    mvcomptr<mvcommandbarcontrol> chosen = mvcommandbarpopup::RunBelow(*control->PopupBar(), place, window_);
    if (chosen) {
        bars_.FireExecute(*chosen);
    }
}

bool mvcommandbardock::PlaceOf(const mvcommandbarcontrol& control, RECT& place) const {
    // Compared by address. A control in the overflow popup is there as a clone, so the original is
    // not found and the answer is false.
    const auto it = std::find_if(items_.begin(), items_.end(),
                                 [&](const mvdockitem& item) { return item.control.Get() == &control; });
    if (it == items_.end()) {
        return false;
    }
    place = it->rect;
    return true;
}

mvcommandbarcontrol* mvcommandbardock::OverflowOf(const mvcommandbar& bar) const {
    const auto it = std::find_if(items_.begin(), items_.end(),
                                 [&](const mvdockitem& item) { return item.overflowOf == &bar; });
    return it != items_.end() ? it->control.Get() : nullptr;
}

const mvcommandbardock::mvdockitem* mvcommandbardock::ItemAt(POINT point) const {
    // PtInRect leaves out the right and bottom edges, and the gaps belong to no control. The
    // pointer returned holds only until the next layout.
    auto it = std::find_if(items_.begin(), items_.end(),
                           [&](const mvdockitem& item) { return PtInRect(&item.rect, point) != FALSE; });
    return it != items_.end() ? &*it : nullptr;
}

// ---------------------------------------------------------------------------
// The menu bar from the keyboard

std::vector<mvcomptr<mvcommandbarcontrol>> mvcommandbardock::MenuTitles() const {
    std::vector<mvcomptr<mvcommandbarcontrol>> titles;
    const mvcommandbar* menuBar = nullptr;
    // The first docked menu bar is used; the loop ends as soon as it is found.
    for (size_t b = 0; b < bars_.BarCount() && menuBar == nullptr; ++b) {
        const mvcommandbar& bar = bars_.BarAt(b);
        menuBar = bar.Docked() && bar.Kind() == BarKindMenuBar ? &bar : nullptr;
    }
    if (menuBar == nullptr) {
        return titles;
    }
    // items_ mixes the controls of all rows. A control belongs to the menu bar by its collection;
    // the overflow button is in no bar's collection and is recognised by overflowOf, which lets
    // the keyboard reach the titles that did not fit.
    for (const mvdockitem& item : items_) {
        const bool ofMenuBar =
            item.overflowOf == menuBar ||
            (item.overflowOf == nullptr && item.control->Collection() == &menuBar->Controls());
        if (ofMenuBar && item.control->Enabled() && !item.control->IsPassive()) {
            titles.push_back(item.control);
        }
    }
    return titles;
}

bool mvcommandbardock::HasMenuTitles() const {
    return !MenuTitles().empty();
}

bool mvcommandbardock::IsMenuAccessKey(UINT key) const {
    const std::vector<mvcomptr<mvcommandbarcontrol>> titles = MenuTitles();
    return TitleNamed(titles, key) < titles.size();
}

bool mvcommandbardock::InMenuKeys() {
    return inMenuKeys;
}

// The keyboard shares hot_ with the mouse, so a selected title looks like one under the mouse.
// UpdateWindow paints at once, and painting fires Update, which may change the layout; MenuKeys
// therefore keeps its own references to the titles.
void mvcommandbardock::MarkTitle(mvcommandbarcontrol* title) {
    if (hot_ != title) {
        hot_ = title;
        InvalidateRect(window_, nullptr, FALSE);
        UpdateWindow(window_);
    }
}

void mvcommandbardock::MenuKeys(UINT key) {
    // The loops below dispatch messages, so another MenuKeysMessage can arrive while one is being
    // served; it is ignored.
    if (inMenuKeys || mvcommandbarpopup::Running()) {
        return;
    }
    // Held: a layout may change while the keyboard is in the bar.
    const std::vector<mvcomptr<mvcommandbarcontrol>> titles = MenuTitles();
    if (titles.empty()) {
        return;
    }
    // Key 0 selects the first title with its popup closed; a letter starts with that title's popup
    // open, or leaves at once when no title has it.
    bool open = key != 0;
    size_t selected = open ? TitleNamed(titles, key) : 0;
    if (selected >= titles.size()) {
        return;
    }
    inMenuKeys = true;
    mvcomptr<mvcommandbarcontrol> chosen;
    // Each pass either waits for keys on a selected title or runs the popup of an open one, and
    // open says which.
    for (bool done = false; !done && IsWindow(window_);) {
        mvcommandbarcontrol& title = *titles[selected];
        MarkTitle(&title);
        if (!open) {
            // The selection may have moved, so the loop starts over to fetch the title again
            // before opening it.
            open = RunTitleKeys(titles, selected);
            done = !open;
            continue;
        }
        RECT place;
        if (title.PopupBar() == nullptr || !PlaceOf(title, place)) {
            chosen = titles[selected]; // a button of the menu bar
            break;
        }
        MapWindowPoints(window_, nullptr, reinterpret_cast<POINT*>(&place), 2);
        mvcommandbarpopup::mvmenuoutcome outcome =
            mvcommandbarpopup::RunForMenuKeys(*title.PopupBar(), place, window_);
        if (outcome.step != 0) {
            // open stays true, so the title beside opens right away. With 4 titles, step 1 from
            // index 3 leads to index 0.
            selected = Wrapped(selected, outcome.step, titles.size());
        } else {
            chosen = std::move(outcome.chosen);
            // With neither a choice nor a dismissal the loop goes on, and the next pass waits on
            // the title with its popup closed.
            done = chosen || outcome.dismissed;
            open = false; // Escape: back to the title
        }
    }
    // Reset before the command runs, so that InMenuKeys already answers false to its handler.
    inMenuKeys = false;
    if (IsWindow(window_)) {
        MarkTitle(nullptr);
    }
    if (chosen && chosen->Enabled()) {
        bars_.FireExecute(*chosen);
    }
}

bool mvcommandbardock::RunTitleKeys(const std::vector<mvcomptr<mvcommandbarcontrol>>& titles,
                                    size_t& selected) {
    bool leavingWithAlt = false;
    while (IsWindow(window_)) {
        MSG message;
        // The null window takes in messages for all windows of this thread, so this loop stands in
        // for the program's own while a title is selected.
        if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            // Waits only when the queue is empty; if no input can arrive or the wait fails, the
            // menu bar is left instead of waiting on.
            if (!mvcommandbarpopup::InputCanArrive() || !WaitMessage()) {
                return false;
            }
            continue;
        }
        const bool down = message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN;
        const bool up = message.message == WM_KEYUP || message.message == WM_SYSKEYUP;
        if (message.message == WM_QUIT) {
            // The quit message has been taken from the queue here, so it is posted again.
            PostQuitMessage(static_cast<int>(message.wParam)); // for the outer loop
            return false;
        }
        if (IsPress(message.message)) {
            // The click goes where it was made.
            TranslateMessage(&message);
            DispatchMessageW(&message);
            return false;
        }
        // Key presses are not dispatched, so one that matches nothing below is swallowed and the
        // title stays selected.
        if (down) {
            const WPARAM key = message.wParam;
            if (key == VK_LEFT || key == VK_RIGHT) {
                selected = Wrapped(selected, key == VK_LEFT ? -1 : 1, titles.size());
                MarkTitle(titles[selected].Get());
            } else if (key == VK_DOWN || key == VK_UP || key == VK_RETURN) {
                return true;
            } else if (key == VK_ESCAPE || key == VK_F10) {
                return false;
            } else if (IsAlt(key)) {
                // An Alt still held from before the bar was entered does not set this by its
                // release; only a press seen here makes the next release leave.
                leavingWithAlt = true; // on its release, which is then not a lone Alt's
            } else if (const size_t named = TitleNamed(titles, static_cast<UINT>(key));
                       named < titles.size()) {
                selected = named;
                return true;
            }
        } else if (up && IsAlt(message.wParam) && leavingWithAlt) {
            return false;
        } else if (up && IsModifier(message.wParam)) {
            // The window that saw Alt, Ctrl or Shift go down sees it go up.
            DispatchMessageW(&message);
        } else if (up || message.message == WM_CHAR || message.message == WM_SYSCHAR) {
            // The keys are the menu bar's while it is selected.
        } else {
            // Paint, timer and mouse move messages go on as usual, so the windows stay live while
            // a title is selected.
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return false;
}
