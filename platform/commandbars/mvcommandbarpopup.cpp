#include "platform/commandbars/mvcommandbarpopup.h"

#include <algorithm>
#include <vector>

#include "platform/commandbars/mvcommandbar.h"
#include "platform/commandbars/mvcommandbarcolours.h"
#include "platform/commandbars/mvcommandbarcontrol.h"
#include "platform/commandbars/mvcommandbarhosted.h"
#include "platform/commandbars/mvcommandbarpaint.h"
#include "platform/commandbars/mvcommandbars.h"
#include "platform/display/mvheadlessdisplay.h"

namespace {

using mvcommandbarpaint::RowHeight;
using mvcommandbarpaint::SeparatorHeight;

constexpr LPCWSTR PopupClass = u"mvCommandBarPopup";

struct mvpopupresult {
    mvcomptr<mvcommandbarcontrol> chosen;
    bool dismissAll = false; // a press outside closes the popups it came from too
};

struct mvpopuprun {
    std::vector<mvcomptr<mvcommandbarcontrol>> entries;
    std::vector<int> tops; // each entry's top; a group's first entry has a separator above it
    int height = 0;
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
};

mvpopupresult RunPopup(mvcommandbar& bar, POINT screen, HWND owner, bool nested);

// Popups running now, and whether they are all to close.
int popupsOpen = 0;
bool closingAll = false;

mvpopuprun* RunOf(HWND window) {
    return reinterpret_cast<mvpopuprun*>(GetWindowLongPtrW(window, GWLP_USERDATA));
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

void LayOutEntries(mvpopuprun& run) {
    run.tops.clear();
    int top = 0;
    for (size_t i = 0; i < run.entries.size(); ++i) {
        if (i > 0 && run.entries[i]->BeginGroup()) {
            top += SeparatorHeight;
        }
        run.tops.push_back(top);
        top += EntryHeight(*run.entries[i]);
    }
    run.height = top;
}

RECT EntryRect(const mvpopuprun& run, int index) {
    RECT client;
    GetClientRect(run.window, &client);
    const int top = run.tops[static_cast<size_t>(index)];
    return {0, top, client.right, top + EntryHeight(*run.entries[static_cast<size_t>(index)])};
}

int EntryAt(const mvpopuprun& run, POINT client) {
    RECT area;
    GetClientRect(run.window, &area);
    if (!PtInRect(&area, client)) {
        return -1;
    }
    for (size_t i = 0; i < run.tops.size(); ++i) {
        if (client.y >= run.tops[i] && client.y < run.tops[i] + EntryHeight(*run.entries[i])) {
            return static_cast<int>(i);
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

void Close(mvpopuprun& run, bool dismissAll) {
    run.closed = true;
    run.result.dismissAll = run.result.dismissAll || dismissAll;
}

// Picks an entry: a button ends the popup, a popup entry opens its bar beside it.
void Choose(mvpopuprun& run, int index) {
    if (index < 0 || !run.entries[index]->Enabled() || run.entries[index]->IsPassive()) {
        return;
    }
    mvcommandbarcontrol& entry = *run.entries[index];
    if (mvcommandbar* nested = entry.PopupBar()) {
        RECT row = EntryRect(run, index);
        POINT corner{row.right, row.top};
        ClientToScreen(run.window, &corner);
        mvpopupresult inner = RunPopup(*nested, corner, run.window, true);
        SetCapture(run.window);
        if (inner.chosen || inner.dismissAll) {
            run.result = std::move(inner);
            run.closed = true;
        }
        return;
    }
    run.result.chosen = run.entries[index];
    run.closed = true;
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

void Key(mvpopuprun& run, WPARAM key, bool nested) {
    switch (key) {
    case VK_ESCAPE:
        Close(run, false);
        break;
    case VK_LEFT:
        if (nested) {
            Close(run, false);
        }
        break;
    case VK_UP:
        SetHot(run, NextEnabled(run, -1));
        break;
    case VK_DOWN:
        SetHot(run, NextEnabled(run, 1));
        break;
    case VK_RIGHT:
        if (run.hot >= 0 && run.entries[run.hot]->PopupBar() != nullptr) {
            Choose(run, run.hot);
        }
        break;
    case VK_RETURN:
        Choose(run, run.hot);
        break;
    default:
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
        SetHot(*run, EntryAt(*run, point));
        return 0;
    }
    case WM_LBUTTONDOWN:
        run->armed = true;
        return 0;
    case WM_LBUTTONUP:
        if (run->armed) {
            PickAt(*run, point);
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

SIZE PopupSize(const mvpopuprun& run) {
    int width = 120;
    for (const mvcomptr<mvcommandbarcontrol>& entry : run.entries) {
        width = std::max(width, static_cast<int>(EntrySize(*entry).cx));
    }
    return {width + 2, run.height + 2};
}

// Keeps the popup on the screen.
POINT PlaceOnScreen(POINT at, SIZE size) {
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    return {std::clamp<int>(at.x, 0, std::max(0, screenWidth - size.cx)),
            std::clamp<int>(at.y, 0, std::max(0, screenHeight - size.cy))};
}

bool IsMousePress(UINT message) {
    return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN ||
           message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK;
}

bool InsideClient(HWND window, const MSG& message) {
    POINT point = message.pt;
    ScreenToClient(window, &point);
    RECT client;
    GetClientRect(window, &client);
    return PtInRect(&client, point) != FALSE;
}

// Input can only come from a person on a real display.
bool InputCanArrive() {
    return dynamic_cast<mvheadlessdisplay*>(&GetDisplay()) == nullptr;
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
bool Step(mvpopuprun& run, bool nested) {
    MSG message;
    if (mvcommandbarpopup::ClosingAll()) {
        Close(run, true);
        return true;
    }
    if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        return InputCanArrive() && WaitMessage();
    }
    if (IsMouseMessage(message.message)) {
        RouteToHostedWindow(run, message);
    }
    if (message.message == WM_QUIT) {
        // The application is ending: the request stays for the outer loop.
        PostQuitMessage(static_cast<int>(message.wParam));
        Close(run, true);
    } else if (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) {
        Key(run, message.wParam, nested);
    } else if (message.message == WM_KEYUP || message.message == WM_SYSKEYUP || message.message == WM_CHAR ||
               message.message == WM_SYSCHAR) {
        // The popup owns the keyboard while it shows.
    } else if (IsMousePress(message.message) && !InsideClient(run.window, message)) {
        Close(run, true);
    } else {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return true;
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

mvpopupresult RunPopup(mvcommandbar& bar, POINT screen, HWND owner, bool nested) {
    ++popupsOpen;
    const struct mvopencount {
        ~mvopencount() {
            if (--popupsOpen == 0) {
                closingAll = false;
            }
        }
    } counted;
    mvpopuprun run;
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
    const SIZE size = PopupSize(run);
    const POINT at = PlaceOnScreen(screen, size);
    run.window =
        CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, PopupClass, bar.Title().c_str(),
                        WS_POPUP | WS_BORDER, at.x, at.y, size.cx, size.cy, owner, nullptr, nullptr, nullptr);
    if (run.window == nullptr) {
        return {};
    }
    SetWindowLongPtrW(run.window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&run));
    ShowWindow(run.window, SW_SHOWNOACTIVATE);
    UpdateWindow(run.window);
    SetCapture(run.window);
    PlaceHostedWindows(run);
    while (!run.closed && IsWindow(run.window)) {
        if (!Step(run, nested)) {
            Close(run, false);
        }
    }
    if (GetCapture() == run.window) {
        ReleaseCapture();
    }
    mvcommandbarhosted::ReleaseAll(run.window);
    SetWindowLongPtrW(run.window, GWLP_USERDATA, 0);
    DestroyWindow(run.window);
    return std::move(run.result);
}

} // namespace

mvcomptr<mvcommandbarcontrol> mvcommandbarpopup::Run(mvcommandbar& bar, POINT screen, HWND owner) {
    return RunPopup(bar, screen, owner, false).chosen;
}

void mvcommandbarpopup::CloseAll() {
    closingAll = popupsOpen > 0;
}

bool mvcommandbarpopup::ClosingAll() {
    return closingAll;
}
