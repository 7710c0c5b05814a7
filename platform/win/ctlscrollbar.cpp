// Scroll bars: the "ScrollBar" control (SBS_HORZ, SBS_VERT; SBM_ messages;
// WM_HSCROLL and WM_VSCROLL to its parent with its handle), the window
// scroll bars that controls with WS_HSCROLL or WS_VSCROLL carry in their
// non-client area (scroll codes to the window itself), and the scroll bar
// functions of the API over both. Arrows and page areas repeat while held;
// the thumb is dragged (SB_THUMBTRACK) and dropped (SB_THUMBPOSITION);
// SB_ENDSCROLL ends every press. Window scroll bars appear and disappear
// with their range unless SIF_DISABLENOSCROLL keeps them.
//
// Not here: size boxes (SBS_SIZEBOX), arrows disabled one at a time, scroll
// bars drawn for windows whose procedure is not a control's.
#include <unordered_map>

#include "platform/win/ctlshared.h"
#include "platform/win/mvscrollbarmodel.h"

namespace {

// ---------------------------------------------------------------------------
// Sending scroll codes and the repeat timer, for both kinds.

void SendCodes(HWND target, bool vertical, const std::vector<mvscrollcode>& codes, HWND bar) {
    // The receiver may destroy itself while handling a code, so the target is checked again before
    // each one and the rest are dropped once it is gone.
    for (const mvscrollcode& code : codes) {
        if (!IsWindow(target)) {
            return;
        }
        // The position travels in the high word of wParam, so only its low 16 bits arrive: 70000
        // is received as 4464. The bar handle in lParam is null for a window's own scroll bar,
        // which is how a receiver tells the two kinds apart.
        SendMessageW(target, vertical ? WM_VSCROLL : WM_HSCROLL,
                     MAKEWPARAM(code.first, static_cast<WORD>(code.second)), reinterpret_cast<LPARAM>(bar));
    }
}

// An empty code means the model has nothing to report, and no message goes out.
void SendCode(HWND target, bool vertical, const std::optional<mvscrollcode>& code, HWND bar) {
    if (code) {
        SendCodes(target, vertical, {*code}, bar);
    }
}

// WM_TIMER carries no mouse position, so the repeat code asks for the cursor as it is now. The
// result may lie outside the client area, even at negative coordinates, while the mouse is
// captured.
POINT MouseInClient(HWND window) {
    POINT point;
    GetCursorPos(&point);
    ScreenToClient(window, &point);
    return point;
}

// ---------------------------------------------------------------------------
// The scroll bar control.

struct mvscrollbarstate : mvcontrolstate {
    mvscrollbarmodel model;
    // The code of the key being held, kept so that its release can send one SB_ENDSCROLL.
    // SB_ENDSCROLL itself stands for no key.
    WORD keyCode = SB_ENDSCROLL;
};

RECT ClientArea(HWND window) {
    RECT area;
    GetClientRect(window, &area);
    return area;
}

// The focus rectangle is drawn after the model has painted, one pixel inside the edge. It depends
// on GetFocus at paint time, which is why the handler invalidates the control on every focus
// change.
void PaintControl(HWND window, mvscrollbarstate& state) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT area = ClientArea(window);
    state.model.Paint(dc, area);
    if (GetFocus() == window) {
        RECT focus = area;
        InflateRect(&focus, -1, -1);
        DrawFocusRect(dc, &focus);
    }
    EndPaint(window, &paint);
}

void SendControlCodes(HWND window, const mvscrollbarstate& state, const std::vector<mvscrollcode>& codes) {
    SendCodes(GetParent(window), state.model.vertical, codes, window);
}

// The code each key sends (SB_ENDSCROLL: none).
WORD KeyCode(WPARAM key) {
    // The left and up codes share their values in the API, as do right and down, so both arrow
    // pairs work on either kind of bar. The direction is expressed by WM_HSCROLL or WM_VSCROLL
    // instead.
    switch (key) {
    case VK_UP:
    case VK_LEFT:
        return SB_LINEUP;
    case VK_DOWN:
    case VK_RIGHT:
        return SB_LINEDOWN;
    case VK_PRIOR:
        return SB_PAGEUP;
    case VK_NEXT:
        return SB_PAGEDOWN;
    case VK_HOME:
        return SB_TOP;
    case VK_END:
        return SB_BOTTOM;
    default:
        return SB_ENDSCROLL;
    }
}

// The model is changed at once, but the redraw is only queued: InvalidateRect leads to a later
// WM_PAINT. A null info changes nothing and answers 0. Otherwise the answer is the position that
// the model's SetInfo returns.
LRESULT SetControlInfo(HWND window, mvscrollbarstate& state, const SCROLLINFO* info, bool redraw) {
    if (info == nullptr) {
        return 0;
    }
    int position = state.model.SetInfo(*info);
    if (redraw) {
        InvalidateRect(window, nullptr, TRUE);
    }
    return position;
}

// Only SIF_RANGE is set, so no page or position is handed to the model. The casts bring negative
// bounds back intact: a low bound of -5 passed through the unsigned WPARAM is -5 again as an int.
LRESULT SetControlRange(HWND window, mvscrollbarstate& state, WPARAM low, LPARAM high, bool redraw) {
    SCROLLINFO info;
    info.fMask = SIF_RANGE;
    info.nMin = static_cast<int>(low);
    info.nMax = static_cast<int>(high);
    SetControlInfo(window, state, &info, redraw);
    return TRUE;
}

// Starts a press in a fixed order: focus, model, capture, timer, redraw, and the first scroll code
// last. ReleaseControl or WM_CAPTURECHANGED undoes the capture and the timer.
LRESULT PressControl(HWND window, mvscrollbarstate& state, LPARAM lParam) {
    if ((GetWindowLongPtrW(window, GWL_STYLE) & WS_TABSTOP) != 0) {
        SetFocus(window);
    }
    std::optional<mvscrollcode> code = state.model.Press(ClientArea(window), mvPointFromLParam(lParam));
    // Whether there is a press to follow is the model's decision. When it is not tracking, neither
    // capture nor timer may be taken, since ReleaseControl returns early in that state and would
    // not give them back.
    if (!state.model.Tracking()) {
        return 0;
    }
    SetCapture(window);
    // The first interval is the longer wait before repeating starts; RepeatControl then sets the
    // timer to the repeat period.
    SetTimer(window, mvRepeatTimer, mvRepeatDelay, nullptr);
    InvalidateRect(window, nullptr, FALSE);
    // Sent last because the parent can run any code in response, including destroying this
    // control. By now the press is fully set up and nothing is left to do afterwards.
    SendCode(GetParent(window), state.model.vertical, code, window);
    return 0;
}

LRESULT ReleaseControl(HWND window, mvscrollbarstate& state) {
    if (!state.model.Tracking()) {
        return 0;
    }
    // The codes are taken before ReleaseCapture, which sends WM_CAPTURECHANGED to this window at
    // once. That case calls Cancel on a model that is still tracking.
    std::vector<mvscrollcode> codes = state.model.Release();
    KillTimer(window, mvRepeatTimer);
    ReleaseCapture();
    InvalidateRect(window, nullptr, FALSE);
    SendControlCodes(window, state, codes);
    return 0;
}

LRESULT RepeatControl(HWND window, mvscrollbarstate& state) {
    // Setting a timer with the same id replaces the running one, so this turns the initial delay
    // into the repeat period and does not add a second timer.
    SetTimer(window, mvRepeatTimer, mvRepeatPeriod, nullptr);
    // The model gets the present mouse position each time and may answer with no code, in which
    // case the timer runs on but nothing is sent.
    std::optional<mvscrollcode> code = state.model.Repeat(ClientArea(window), MouseInClient(window));
    SendCode(GetParent(window), state.model.vertical, code, window);
    return 0;
}

LRESULT ScrollBarHandler(HWND window, mvscrollbarstate& state, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCCREATE:
        // SBS_HORZ is zero and has no bit to test, so a missing SBS_VERT means horizontal. The
        // message still goes on to DefWindowProcW, whose answer lets the creation continue.
        state.model.vertical = (reinterpret_cast<const CREATESTRUCTW*>(lParam)->style & SBS_VERT) != 0;
        break;
    case WM_PAINT:
        PaintControl(window, state);
        return 0;
    case WM_ERASEBKGND:
        // Reporting the background as erased avoids a flash of background colour before each
        // repaint. The drawing is left to PaintControl.
        return 1;
    case WM_LBUTTONDOWN:
    // The second click of a quick pair arrives as a double click. Treating it as a press keeps
    // fast clicking on an arrow from losing every other step.
    case WM_LBUTTONDBLCLK:
        return PressControl(window, state, lParam);
    case WM_MOUSEMOVE:
        // An empty result means this movement changes nothing to show or report, so plain mouse
        // movement over the bar costs no redraw.
        if (std::optional<mvscrollcode> code =
                state.model.Drag(ClientArea(window), mvPointFromLParam(lParam))) {
            InvalidateRect(window, nullptr, FALSE);
            SendControlCodes(window, state, {*code});
        }
        return 0;
    case WM_LBUTTONUP:
        return ReleaseControl(window, state);
    case WM_TIMER:
        if (wParam == mvRepeatTimer) {
            return RepeatControl(window, state);
        }
        break;
    case WM_CAPTURECHANGED:
        // Capture taken away in the middle of a press means that no button release may reach this
        // window. Without stopping the timer here the bar would go on repeating by itself.
        if (state.model.Tracking()) {
            KillTimer(window, mvRepeatTimer);
            state.model.Cancel();
            InvalidateRect(window, nullptr, FALSE);
        }
        return 0;
    case WM_KEYDOWN:
        // A held key produces repeated WM_KEYDOWN messages, and each of them sends its code again.
        // The end code waits for WM_KEYUP.
        state.keyCode = KeyCode(wParam);
        if (state.keyCode != SB_ENDSCROLL) {
            SendControlCodes(window, state, {{state.keyCode, 0}});
        }
        return 0;
    case WM_KEYUP:
        // Only the key that matches the latest code ends the scroll. If Down is held and Page Down
        // is pressed too, releasing Down sends nothing, and releasing Page Down sends
        // SB_ENDSCROLL.
        if (state.keyCode != SB_ENDSCROLL && KeyCode(wParam) == state.keyCode) {
            state.keyCode = SB_ENDSCROLL;
            SendControlCodes(window, state, {{SB_ENDSCROLL, 0}});
        }
        return 0;
    case WM_GETDLGCODE:
        // In a dialog this keeps the arrow keys for the scroll bar; otherwise the dialog manager
        // would use them to move the focus.
        return DLGC_WANTARROWS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
        InvalidateRect(window, nullptr, FALSE);
        return 0;
    case SBM_SETPOS: {
        // Read before the change, because the message answers with the old position and not with
        // the one that results. The redraw flag is in lParam here, but in wParam for
        // SBM_SETSCROLLINFO.
        int previous = state.model.position;
        SCROLLINFO info;
        info.fMask = SIF_POS;
        info.nPos = static_cast<int>(wParam);
        SetControlInfo(window, state, &info, lParam != 0);
        return previous;
    }
    case SBM_GETPOS:
        return state.model.position;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW:
        return SetControlRange(window, state, wParam, lParam, message == SBM_SETRANGEREDRAW);
    case SBM_GETRANGE:
        // Either pointer may be null when the sender wants just one of the bounds.
        if (auto* minimum = reinterpret_cast<int*>(wParam)) {
            *minimum = state.model.minimum;
        }
        if (auto* maximum = reinterpret_cast<int*>(lParam)) {
            *maximum = state.model.maximum;
        }
        return 0;
    case SBM_ENABLE_ARROWS:
        // Both arrows are switched together: any value other than ESB_DISABLE_BOTH leaves the
        // whole bar enabled.
        state.model.enabled = wParam != ESB_DISABLE_BOTH;
        InvalidateRect(window, nullptr, FALSE);
        return TRUE;
    case SBM_SETSCROLLINFO:
        return SetControlInfo(window, state, reinterpret_cast<const SCROLLINFO*>(lParam), wParam != 0);
    case SBM_GETSCROLLINFO:
        if (auto* info = reinterpret_cast<SCROLLINFO*>(lParam)) {
            state.model.GetInfo(*info);
            return TRUE;
        }
        return FALSE;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// ---------------------------------------------------------------------------
// Window scroll bars.

struct mvwindowbars {
    mvscrollbarmodel horizontal;
    mvscrollbarmodel vertical;
    // SB_HORZ or SB_VERT while a press on that bar is tracked, else -1.
    int tracking = -1;

    // The horizontal bar has its direction set here, while the vertical one keeps the model's own
    // default.
    mvwindowbars() {
        horizontal.vertical = false;
        // The platform's default range of a window scroll bar.
        horizontal.maximum = 100;
        vertical.maximum = 100;
    }
    // Any value other than SB_HORZ yields the vertical bar, so callers have to sort out SB_CTL,
    // SB_BOTH and unknown values beforehand.
    mvscrollbarmodel& Bar(int bar) { return bar == SB_HORZ ? horizontal : vertical; }
};

// Entries come into being on the first lookup with [] and are erased at WM_NCDESTROY. References
// to an entry survive insertions for other windows, but not the erasure of their own.
std::unordered_map<HWND, mvwindowbars>& WindowBars() {
    static std::unordered_map<HWND, mvwindowbars> bars;
    return bars;
}

DWORD StyleOf(HWND window) {
    return static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
}

DWORD StyleBit(int bar) {
    return bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL;
}

// The client rectangle in window coordinates.
RECT ClientInWindow(HWND window) {
    // Example: a window at screen (100, 50) whose client area starts at screen (102, 52) and
    // measures 180 by 96 gives {2, 2, 182, 98}.
    RECT windowRect;
    GetWindowRect(window, &windowRect);
    RECT client;
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    OffsetRect(&client, origin.x - windowRect.left, origin.y - windowRect.top);
    return client;
}

// The bars lie directly against the client area, in the room that WM_NCCALCSIZE took away. With a
// client rectangle of {2, 2, 182, 98} and a bar width of 17, the vertical bar is {182, 2, 199,
// 98}. The style is not looked at, so callers check first that the bar is shown.
RECT BarArea(HWND window, int bar) {
    RECT client = ClientInWindow(window);
    if (bar == SB_VERT) {
        return {client.right, client.top, client.right + GetSystemMetrics(SM_CXVSCROLL), client.bottom};
    }
    return {client.left, client.bottom, client.right, client.bottom + GetSystemMetrics(SM_CYHSCROLL)};
}

// Non-client mouse messages carry screen coordinates, while BarArea works relative to the window's
// top left corner.
POINT ScreenToWindow(HWND window, POINT screen) {
    RECT windowRect;
    GetWindowRect(window, &windowRect);
    return {screen.x - windowRect.left, screen.y - windowRect.top};
}

// Once the mouse is captured its messages carry client coordinates, so a drag needs this
// conversion where the press needed ScreenToWindow.
POINT ClientToWindow(HWND window, POINT client) {
    RECT inWindow = ClientInWindow(window);
    return {client.x + inWindow.left, client.y + inWindow.top};
}

// RDW_FRAME together with RDW_INVALIDATE has the window receive WM_NCPAINT, which ends in
// PaintBars. Child windows are left out, since the bars are not part of them.
void RedrawBars(HWND window) {
    RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
}

void PaintBars(HWND window) {
    DWORD style = StyleOf(window);
    // Leaving before the lookup keeps windows without scroll bars from gaining an entry in the
    // map.
    if ((style & (WS_HSCROLL | WS_VSCROLL)) == 0) {
        return;
    }
    mvwindowbars& bars = WindowBars()[window];
    HDC dc = GetWindowDC(window);
    for (int bar : {SB_HORZ, SB_VERT}) {
        if ((style & StyleBit(bar)) != 0) {
            bars.Bar(bar).Paint(dc, BarArea(window, bar));
        }
    }
    // With both bars shown, neither covers the square where they would meet. It spans the vertical
    // bar's width and the horizontal bar's height and is filled with the button face colour.
    if ((style & (WS_HSCROLL | WS_VSCROLL)) == (WS_HSCROLL | WS_VSCROLL)) {
        RECT vertical = BarArea(window, SB_VERT);
        RECT horizontal = BarArea(window, SB_HORZ);
        mvFillSolid(dc, {vertical.left, horizontal.top, vertical.right, horizontal.bottom},
                    GetSysColor(COLOR_BTNFACE));
    }
    ReleaseDC(window, dc);
}

LRESULT HitTestBars(HWND window, WPARAM wParam, LPARAM lParam) {
    LRESULT hit = DefWindowProcW(window, WM_NCHITTEST, wParam, lParam);
    // Only points that the default handling calls border can lie on a bar; every other answer is
    // passed on unchanged.
    if (hit != HTBORDER) {
        return hit;
    }
    POINT point = ScreenToWindow(window, mvPointFromLParam(lParam));
    DWORD style = StyleOf(window);
    for (int bar : {SB_HORZ, SB_VERT}) {
        RECT area = BarArea(window, bar);
        if ((style & StyleBit(bar)) != 0 && PtInRect(&area, point)) {
            // These hit codes come back as wParam of WM_NCLBUTTONDOWN, where
            // mvWindowScrollBarMessage uses them to start PressBar.
            return bar == SB_HORZ ? HTHSCROLL : HTVSCROLL;
        }
    }
    return hit;
}

void PressBar(HWND window, WPARAM hit, LPARAM lParam) {
    int bar = hit == static_cast<WPARAM>(HTHSCROLL) ? SB_HORZ : SB_VERT;
    mvwindowbars& bars = WindowBars()[window];
    mvscrollbarmodel& model = bars.Bar(bar);
    std::optional<mvscrollcode> code =
        model.Press(BarArea(window, bar), ScreenToWindow(window, mvPointFromLParam(lParam)));
    if (!model.Tracking()) {
        return;
    }
    // From here on mvWindowScrollBarMessage offers the window's messages to TrackBar first. The
    // scroll code goes out last, because its handler may destroy the window and with it the entry
    // that bars and model refer to.
    bars.tracking = bar;
    SetCapture(window);
    SetTimer(window, mvRepeatTimer, mvRepeatDelay, nullptr);
    RedrawBars(window);
    SendCode(window, bar == SB_VERT, code, nullptr);
}

// Messages that belong to a press on a window scroll bar while it is tracked.
bool TrackBar(HWND window, mvwindowbars& bars, UINT message, WPARAM wParam, LPARAM lParam) {
    // The caller guarantees that a press is tracked, so this is SB_HORZ or SB_VERT and never -1.
    // The area is worked out anew for each message, as the window may change size during a press.
    int bar = bars.tracking;
    mvscrollbarmodel& model = bars.Bar(bar);
    RECT area = BarArea(window, bar);
    switch (message) {
    case WM_MOUSEMOVE:
        if (std::optional<mvscrollcode> code =
                model.Drag(area, ClientToWindow(window, mvPointFromLParam(lParam)))) {
            RedrawBars(window);
            SendCode(window, bar == SB_VERT, code, nullptr);
        }
        return true;
    case WM_LBUTTONUP: {
        std::vector<mvscrollcode> codes = model.Release();
        // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED straight back to this
        // window. With tracking still set, that message would enter TrackBar again and cancel the
        // model.
        bars.tracking = -1;
        KillTimer(window, mvRepeatTimer);
        ReleaseCapture();
        RedrawBars(window);
        SendCodes(window, bar == SB_VERT, codes, nullptr);
        return true;
    }
    case WM_TIMER:
        // Timers of the control itself are handed back, so they keep running during a press on the
        // bar.
        if (wParam != mvRepeatTimer) {
            return false;
        }
        SetTimer(window, mvRepeatTimer, mvRepeatPeriod, nullptr);
        SendCode(window, bar == SB_VERT, model.Repeat(area, ClientToWindow(window, MouseInClient(window))),
                 nullptr);
        return true;
    case WM_CAPTURECHANGED:
        model.Cancel();
        bars.tracking = -1;
        KillTimer(window, mvRepeatTimer);
        RedrawBars(window);
        return true;
    default:
        return false;
    }
}

// Stores the values first and then decides whether the bar has to appear or disappear.
// ShowScrollBar can cause size messages whose handlers call in here again, and they then find the
// new values.
int SetWindowBarInfo(HWND window, int bar, const SCROLLINFO& info, bool redraw) {
    mvscrollbarmodel& model = WindowBars()[window].Bar(bar);
    int position = model.SetInfo(info);
    bool shown = (StyleOf(window) & StyleBit(bar)) != 0;
    bool keep = (info.fMask & SIF_DISABLENOSCROLL) != 0;
    if ((info.fMask & (SIF_RANGE | SIF_PAGE)) != 0) {
        // A bar is wanted when there is somewhere to scroll to. SIF_DISABLENOSCROLL only keeps a
        // bar that is already shown: with nothing to scroll, a shown bar stays and a hidden one
        // stays hidden.
        bool wanted =
            keep ? shown || model.LastPosition() > model.minimum : model.LastPosition() > model.minimum;
        if (wanted != shown) {
            ShowScrollBar(window, bar, wanted ? TRUE : FALSE);
            // The frame change made by ShowScrollBar already repaints the bars, so no redraw of
            // their own is needed.
            return position;
        }
    }
    if (redraw && shown) {
        RedrawBars(window);
    }
    return position;
}

} // namespace

LRESULT mvScrollBarProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return mvControlProcedure<mvscrollbarstate, ScrollBarHandler>(window, message, wParam, lParam);
}

bool mvWindowScrollBarMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    // Looked up with find and not [], because this runs for every message and must not create
    // entries for windows that never use a bar.
    auto found = WindowBars().find(window);
    if (found != WindowBars().end() && found->second.tracking >= 0 &&
        TrackBar(window, found->second, message, wParam, lParam)) {
        *result = 0;
        return true;
    }
    switch (message) {
    case WM_NCCALCSIZE: {
        *result = DefWindowProcW(window, message, wParam, lParam);
        // For a nonzero wParam lParam points to NCCALCSIZE_PARAMS, whose first member is the same
        // rectangle, so one cast serves both forms. The default handling has already removed the
        // border.
        auto* rect = reinterpret_cast<RECT*>(lParam);
        DWORD style = StyleOf(window);
        if (rect != nullptr && (style & WS_VSCROLL) != 0) {
            // The limit keeps a narrow window from getting an inverted rectangle: with left 0,
            // right 10 and a bar 17 wide, right becomes 0 and not -7.
            rect->right = std::max(rect->left, rect->right - GetSystemMetrics(SM_CXVSCROLL));
        }
        if (rect != nullptr && (style & WS_HSCROLL) != 0) {
            rect->bottom = std::max(rect->top, rect->bottom - GetSystemMetrics(SM_CYHSCROLL));
        }
        return true;
    }
    case WM_NCHITTEST:
        *result = HitTestBars(window, wParam, lParam);
        return true;
    case WM_NCPAINT:
        *result = DefWindowProcW(window, message, wParam, lParam);
        // The frame is painted first, so that the default handling cannot cover the bars.
        PaintBars(window);
        return true;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
        if (wParam == static_cast<WPARAM>(HTHSCROLL) || wParam == static_cast<WPARAM>(HTVSCROLL)) {
            PressBar(window, wParam, lParam);
            *result = 0;
            return true;
        }
        return false;
    case WM_NCDESTROY:
        // The entry must go with the window, as the system may give the same handle value to a
        // later one. The answer is false so that the caller still does its own cleanup.
        WindowBars().erase(window);
        return false;
    default:
        return false;
    }
}

void mvSetWindowScrollBar(HWND window, int bar, int maximum, int page, int position, bool keepVisible) {
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | (keepVisible ? SIF_DISABLENOSCROLL : 0);
    info.nMin = 0;
    info.nMax = maximum;
    // nPage is unsigned, and a negative page would turn into a huge one, so it is raised to 0.
    info.nPage = static_cast<UINT>(std::max(page, 0));
    info.nPos = position;
    SetScrollInfo(window, bar, &info, TRUE);
}

int SetScrollInfo(HWND window, int bar, const SCROLLINFO* info, BOOL redraw) {
    // A handle that is no window is turned away before the map is touched, since no WM_NCDESTROY
    // would ever remove its entry.
    if (!IsWindow(window) || info == nullptr) {
        return 0;
    }
    if (bar == SB_CTL) {
        return static_cast<int>(
            SendMessageW(window, SBM_SETSCROLLINFO, redraw, reinterpret_cast<LPARAM>(info)));
    }
    // SB_BOTH and unknown values stop here, because Bar would take them for the vertical bar.
    if (bar != SB_HORZ && bar != SB_VERT) {
        return 0;
    }
    return SetWindowBarInfo(window, bar, *info, redraw != FALSE);
}

BOOL GetScrollInfo(HWND window, int bar, SCROLLINFO* info) {
    if (!IsWindow(window) || info == nullptr) {
        return FALSE;
    }
    if (bar == SB_CTL) {
        return static_cast<BOOL>(SendMessageW(window, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)));
    }
    if (bar != SB_HORZ && bar != SB_VERT) {
        return FALSE;
    }
    // A window whose bar was never set up gets an entry here and reports the default range of 0 to
    // 100.
    WindowBars()[window].Bar(bar).GetInfo(*info);
    return TRUE;
}

int SetScrollPos(HWND window, int bar, int position, BOOL redraw) {
    int previous = GetScrollPos(window, bar);
    SCROLLINFO info;
    info.fMask = SIF_POS;
    info.nPos = position;
    SetScrollInfo(window, bar, &info, redraw);
    return previous;
}

// A failure also answers 0, so the result alone does not tell it from a bar at position 0.
int GetScrollPos(HWND window, int bar) {
    SCROLLINFO info;
    info.fMask = SIF_POS;
    return GetScrollInfo(window, bar, &info) ? info.nPos : 0;
}

BOOL SetScrollRange(HWND window, int bar, int minimum, int maximum, BOOL redraw) {
    SCROLLINFO info;
    info.fMask = SIF_RANGE;
    info.nMin = minimum;
    info.nMax = maximum;
    SetScrollInfo(window, bar, &info, redraw);
    // SetScrollInfo answers with a position, which cannot signal failure, so success is judged by
    // whether the window exists.
    return IsWindow(window);
}

BOOL GetScrollRange(HWND window, int bar, int* minimum, int* maximum) {
    SCROLLINFO info;
    info.fMask = SIF_RANGE;
    if (!GetScrollInfo(window, bar, &info)) {
        return FALSE;
    }
    if (minimum != nullptr) {
        *minimum = info.nMin;
    }
    if (maximum != nullptr) {
        *maximum = info.nMax;
    }
    return TRUE;
}

BOOL ShowScrollBar(HWND window, int bar, BOOL show) {
    if (!IsWindow(window)) {
        return FALSE;
    }
    if (bar == SB_CTL) {
        ShowWindow(window, show ? SW_SHOW : SW_HIDE);
        return TRUE;
    }
    DWORD bits = bar == SB_BOTH ? (WS_HSCROLL | WS_VSCROLL) : StyleBit(bar);
    DWORD style = StyleOf(window);
    DWORD wanted = show ? (style | bits) : (style & ~bits);
    // An unchanged style skips the frame recalculation and the repaint that comes with it.
    if (wanted != style) {
        SetWindowLongPtrW(window, GWL_STYLE, static_cast<LONG_PTR>(wanted));
        // SWP_FRAMECHANGED sends WM_NCCALCSIZE, which reads the style to reserve room for the
        // bars. The new style therefore has to be stored before this call.
        SetWindowPos(window, nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return TRUE;
}

BOOL EnableScrollBar(HWND window, int bar, UINT arrows) {
    if (!IsWindow(window)) {
        return FALSE;
    }
    if (bar == SB_CTL) {
        return static_cast<BOOL>(SendMessageW(window, SBM_ENABLE_ARROWS, arrows, 0));
    }
    // SB_BOTH matches on both rounds, so each model gets the same setting before the single
    // redraw.
    for (int each : {SB_HORZ, SB_VERT}) {
        if (bar == each || bar == SB_BOTH) {
            WindowBars()[window].Bar(each).enabled = arrows != ESB_DISABLE_BOTH;
        }
    }
    RedrawBars(window);
    return TRUE;
}
