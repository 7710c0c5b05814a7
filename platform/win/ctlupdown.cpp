// The "msctls_updown32" class: a pair of arrow buttons (stacked, or side by
// side with UDS_HORZ) that step a position within a range (16-bit and
// 32-bit messages; the default range runs from 100 down to 0, so the upper
// arrow lowers it, as on the platform), wrapping with UDS_WRAP. Each step
// asks the parent first (WM_NOTIFY UDN_DELTAPOS with the position and the
// step; a non-zero answer refuses it), then reports the position (WM_VSCROLL,
// or WM_HSCROLL with UDS_HORZ, SB_THUMBPOSITION) and, when the button is
// released, SB_ENDSCROLL. A held button repeats, faster as UDM_SETACCEL says.
// The buddy window is the previous sibling with UDS_AUTOBUDDY or the one
// UDM_SETBUDDY gives; UDS_ALIGNRIGHT and UDS_ALIGNLEFT place the control at
// its edge and narrow it; UDS_SETBUDDYINT keeps the position in its text
// (decimal or "0x" hexadecimal) and reads it back; UDS_ARROWKEYS lets the
// buddy's Up and Down keys step.
//
// Not here: thousands separators in the buddy's text (the locale table has
// none), hot tracking, the mouse wheel.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/win/clock.h"
#include "platform/win/ctlshared.h"

namespace {

// Where the buddy overlaps the control, so that their borders meet.
constexpr int BuddyOverlap = 2;

// lower may be greater than upper, as it is at first, so code that needs the bounds in order takes
// the min and max of the two. SetRange and UDM_SETRANGE32 pull the position back between them.
struct mvupdownstate : mvcontrolstate {
    // The platform's default range: from 100 down to 0.
    int lower = 100;
    int upper = 0;
    int position = 0;
    HWND buddy = nullptr;
    // 10 or 16; UDM_SETBASE lets no other value in.
    UINT base = 10;
    // Pairs of seconds held and step size. There is at least one entry, since UDM_SETACCEL refuses
    // an empty table.
    std::vector<UDACCEL> accelerations{{0, 1}};
    // +1 while the upper (right) button is held, -1 the lower (left), 0 none.
    int pressed = 0;
    // The tick count at the start of the press, from which StepSize works out how long it has
    // lasted.
    DWORD pressedSince = 0;
};

// The up-down controls whose buddy's arrow keys they take, with the buddy's own procedure.
struct mvbuddyhook {
    // Null once Unhook had to leave BuddyProcedure in the chain; the entry then just passes
    // messages on.
    HWND updown;
    WNDPROC procedure;
};
// One table for all up-down controls, keyed by the buddy, so a buddy has at most one hook.
// BuddyProcedure is given nothing but the buddy's handle and finds its control here.
std::unordered_map<HWND, mvbuddyhook>& BuddyHooks() {
    static std::unordered_map<HWND, mvbuddyhook> hooks;
    return hooks;
}

DWORD StyleOf(HWND window) {
    return static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
}

bool IsHorizontal(HWND window) {
    return (StyleOf(window) & UDS_HORZ) != 0;
}

// ---------------------------------------------------------------------------
// The buddy's text.

std::u16string FormatPosition(int position, UINT base) {
    // Ample for the longest result, "-2147483648" with its closing zero.
    char text[24];
    if (base == 16) {
        // Hexadecimal shows the low 16 bits: 26 becomes "0x001A" and -1 becomes "0xFFFF".
        std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(position) & 0xFFFFu);
    } else {
        std::snprintf(text, sizeof text, "%d", position);
    }
    return std::u16string(text, text + std::char_traits<char>::length(text));
}

// The number in the buddy's text; false when it holds none.
bool ParseBuddy(HWND buddy, UINT base, int* value) {
    std::u16string text = mvWindowText(buddy);
    std::string narrow;
    for (char16_t c : text) {
        // Such a character would be mangled by the cast to char below, so the text counts as no
        // number.
        if (c > 0x7F) {
            return false;
        }
        // Spaces are dropped wherever they stand, so "1 000" reads as 1000.
        if (c != u' ') {
            narrow.push_back(static_cast<char>(c));
        }
    }
    if (narrow.empty()) {
        return false;
    }
    char* end = nullptr;
    // With base 16 strtol takes the digits with or without "0x"; with base 10 it stops at the x,
    // and the check below refuses the text.
    long parsed = std::strtol(narrow.c_str(), &end, base == 16 ? 16 : 10);
    // The number must reach to the end of the text: "12a" is refused and not read as 12.
    if (end == nullptr || *end != 0) {
        return false;
    }
    *value = static_cast<int>(parsed);
    return true;
}

void WriteBuddy(HWND window, const mvupdownstate& state) {
    if (state.buddy != nullptr && (StyleOf(window) & UDS_SETBUDDYINT) != 0) {
        SetWindowTextW(state.buddy, FormatPosition(state.position, state.base).c_str());
    }
}

// Takes the position from the buddy's text when it holds a number within the range; true when it did not.
bool ReadBuddy(HWND window, mvupdownstate& state) {
    // Having no text to read is not a failure: the stored position counts.
    if (state.buddy == nullptr || (StyleOf(window) & UDS_SETBUDDYINT) == 0) {
        return false;
    }
    int value = 0;
    int low = std::min(state.lower, state.upper);
    int high = std::max(state.lower, state.upper);
    // On a failure the last good position stays as it was, and callers go on with it.
    if (!ParseBuddy(state.buddy, state.base, &value) || value < low || value > high) {
        return true;
    }
    state.position = value;
    return false;
}

// ---------------------------------------------------------------------------
// Stepping.

int Clamp(const mvupdownstate& state, int position) {
    return std::clamp(position, std::min(state.lower, state.upper), std::max(state.lower, state.upper));
}

int StepSize(const mvupdownstate& state) {
    // Whole seconds. The unsigned subtraction stays right when the tick count wraps round to 0
    // during the press.
    DWORD held = (GetTickCount() - state.pressedSince) / 1000;
    int step = 1;
    // The last entry whose time has come wins, so the table is expected in rising order of
    // seconds. With {0, 1}, {2, 5}, {5, 20} a button held for 3 seconds steps by 5.
    for (const UDACCEL& acceleration : state.accelerations) {
        if (held >= acceleration.nSec) {
            step = static_cast<int>(acceleration.nInc);
        }
    }
    return std::max(step, 1);
}

// One step towards the upper (direction +1) or the lower end of the range.
void Step(HWND window, mvupdownstate& state, int direction) {
    // Picks up a number typed into the buddy, so that the step starts from what the user sees.
    ReadBuddy(window, state);
    // Towards the upper end means downwards when upper is the smaller bound: with the initial
    // range from 100 to 0 the upper arrow gives -1.
    int delta = direction * StepSize(state) * (state.upper < state.lower ? -1 : 1);
    NMUPDOWN change;
    change.hdr.hwndFrom = window;
    change.hdr.idFrom = static_cast<UINT_PTR>(GetWindowLongPtrW(window, GWLP_ID));
    change.hdr.code = UDN_DELTAPOS;
    change.iPos = state.position;
    change.iDelta = delta;
    HWND parent = GetParent(window);
    bool refused = SendMessageW(parent, WM_NOTIFY, change.hdr.idFrom, reinterpret_cast<LPARAM>(&change)) != 0;
    // The parent may destroy the control while it handles the notification; nothing of the window
    // or its state may be used after that.
    if (!IsWindow(window)) {
        return;
    }
    if (!refused) {
        int low = std::min(state.lower, state.upper);
        int high = std::max(state.lower, state.upper);
        // Takes iDelta back from the record, so the parent can alter the step. A change to iPos
        // has no effect, as the sum starts from the stored position; 64 bits keep it from
        // overflowing.
        long long target = static_cast<long long>(state.position) + change.iDelta;
        if ((StyleOf(window) & UDS_WRAP) != 0 && (target < low || target > high)) {
            // Wrapping goes to the opposite end and does not carry the rest over: in 0 to 100, a
            // step of 5 from 98 lands on 0, not on 2.
            target = target < low ? high : low;
        }
        int next = static_cast<int>(std::clamp<long long>(target, low, high));
        if (next != state.position) {
            state.position = next;
            WriteBuddy(window, state);
        }
    }
    // Sent even when the step was refused or the position stood still. The position is cut to 16
    // bits here.
    SendMessageW(parent, IsHorizontal(window) ? WM_HSCROLL : WM_VSCROLL,
                 MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(state.position)),
                 reinterpret_cast<LPARAM>(window));
}

// ---------------------------------------------------------------------------
// The buddy.

LRESULT BuddyProcedure(HWND buddy, UINT message, WPARAM wParam, LPARAM lParam) {
    auto found = BuddyHooks().find(buddy);
    if (found == BuddyHooks().end()) {
        return DefWindowProcW(buddy, message, wParam, lParam);
    }
    // A copy, because the entry may be erased below or while Step runs the parent's code, and the
    // procedure is still needed for the last call.
    mvbuddyhook hook = found->second;
    // A control that has let go of the buddy leaves a null handle here, which IsWindowEnabled
    // answers with FALSE, so the keys go on to the buddy.
    if (message == WM_KEYDOWN && (wParam == VK_UP || wParam == VK_DOWN) && IsWindowEnabled(hook.updown)) {
        if (auto* state = mvControlState<mvupdownstate>(hook.updown)) {
            // Restarts the clock, so key presses take the step for 0 seconds and do not speed up.
            state->pressedSince = GetTickCount();
            Step(hook.updown, *state, wParam == VK_UP ? 1 : -1);
            // The key is used up; otherwise an edit control would also move its caret.
            return 0;
        }
    }
    // The last message a window gets. The entry has to go, as the system may give the same handle
    // to a new window, which would then find a stale hook.
    if (message == WM_NCDESTROY) {
        BuddyHooks().erase(buddy);
        SetWindowLongPtrW(buddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(hook.procedure));
    }
    return CallWindowProcW(hook.procedure, buddy, message, wParam, lParam);
}

void Unhook(HWND window, HWND buddy) {
    auto found = BuddyHooks().find(buddy);
    // Another up-down control may own the hook on this buddy; that one is left in place.
    if (found == BuddyHooks().end() || found->second.updown != window) {
        return;
    }
    // The old procedure can be put back only while BuddyProcedure is the outermost one; otherwise
    // this would cut off whoever subclassed the buddy later.
    if (GetWindowLongPtrW(buddy, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(BuddyProcedure)) {
        SetWindowLongPtrW(buddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(found->second.procedure));
        BuddyHooks().erase(found);
    } else {
        // Someone subclassed the buddy after us: leave the chain, stop acting.
        found->second.updown = nullptr;
    }
}

// Places the control at the buddy's right or left edge and narrows the buddy to make room.
void AlignToBuddy(HWND window, HWND buddy) {
    DWORD style = StyleOf(window);
    if ((style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)) == 0) {
        return;
    }
    HWND parent = GetParent(window);
    RECT place;
    GetWindowRect(buddy, &place);
    // GetWindowRect gives screen coordinates, while MoveWindow wants a child's place in its
    // parent. The rectangle is converted as two points.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&place), 2);
    RECT own;
    GetWindowRect(window, &own);
    int width = own.right - own.left;
    int height = place.bottom - place.top;
    // Control and buddy together fill the buddy's old place. With a buddy from 10 to 110 and a
    // control 18 wide, buddyWidth is 100 - 18 + 2 = 84; on the right the control starts at 10 + 84
    // - 2 = 92 and ends at 110, on the left the buddy starts at 26 and ends there too. A control
    // wider than that leaves the buddy no width.
    int buddyWidth = std::max(0, static_cast<int>(place.right - place.left) - width + BuddyOverlap);
    // UDS_ALIGNRIGHT wins when both styles are set.
    if ((style & UDS_ALIGNRIGHT) != 0) {
        MoveWindow(buddy, place.left, place.top, buddyWidth, height, TRUE);
        MoveWindow(window, place.left + buddyWidth - BuddyOverlap, place.top, width, height, TRUE);
    } else {
        MoveWindow(window, place.left, place.top, width, height, TRUE);
        MoveWindow(buddy, place.left + width - BuddyOverlap, place.top, buddyWidth, height, TRUE);
    }
}

LRESULT SetBuddy(HWND window, mvupdownstate& state, HWND buddy) {
    HWND previous = state.buddy;
    // The old buddy is released first, whatever comes next, so a null or dead handle serves to
    // detach it.
    if (previous != nullptr) {
        Unhook(window, previous);
    }
    state.buddy = IsWindow(buddy) ? buddy : nullptr;
    if (state.buddy == nullptr) {
        return reinterpret_cast<LRESULT>(previous);
    }
    // A buddy that is already hooked is not hooked again: BuddyProcedure would be stored as its
    // own predecessor and call itself without end.
    if ((StyleOf(window) & UDS_ARROWKEYS) != 0 && BuddyHooks().count(state.buddy) == 0) {
        auto procedure = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(state.buddy, GWLP_WNDPROC));
        // The entry comes before the new procedure, so that BuddyProcedure finds it from its first
        // message on.
        BuddyHooks()[state.buddy] = {window, procedure};
        SetWindowLongPtrW(state.buddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(BuddyProcedure));
    }
    AlignToBuddy(window, state.buddy);
    return reinterpret_cast<LRESULT>(previous);
}

// ---------------------------------------------------------------------------
// Painting and the mouse.

// The button of the upper end (direction +1) and of the lower end.
RECT ButtonRect(HWND window, int direction) {
    // The halves meet at the middle without a gap, and an odd pixel goes to the lower or right
    // one: a height of 23 splits into 0 to 11 and 11 to 23.
    RECT client;
    GetClientRect(window, &client);
    if (IsHorizontal(window)) {
        int middle = client.right / 2;
        return direction > 0 ? RECT{middle, 0, client.right, client.bottom}
                             : RECT{0, 0, middle, client.bottom};
    }
    int middle = client.bottom / 2;
    return direction > 0 ? RECT{0, 0, client.right, middle} : RECT{0, middle, client.right, client.bottom};
}

// No background is filled, as the two buttons cover the client area; this is why the invalidations
// here pass FALSE for erasing.
void Paint(HWND window, const mvupdownstate& state) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    bool enabled = IsWindowEnabled(window) != FALSE;
    bool horizontal = IsHorizontal(window);
    for (int direction : {1, -1}) {
        RECT button = ButtonRect(window, direction);
        mvarrow arrow = horizontal ? (direction > 0 ? mvarrow::Right : mvarrow::Left)
                                   : (direction > 0 ? mvarrow::Up : mvarrow::Down);
        mvDrawArrowButton(dc, button, arrow, state.pressed == direction, enabled);
        mvFrameSolid(dc, button, GetSysColor(COLOR_BTNSHADOW));
    }
    EndPaint(window, &paint);
}

int DirectionAt(HWND window, POINT point) {
    RECT upper = ButtonRect(window, 1);
    // What is not in the upper button belongs to the lower one, so a press has a direction in all
    // cases.
    return PtInRect(&upper, point) ? 1 : -1;
}

LRESULT ButtonDown(HWND window, mvupdownstate& state, LPARAM lParam) {
    state.pressed = DirectionAt(window, mvPointFromLParam(lParam));
    // Set before Step, which measures the acceleration from it.
    state.pressedSince = GetTickCount();
    SetCapture(window);
    InvalidateRect(window, nullptr, FALSE);
    SetTimer(window, mvRepeatTimer, mvRepeatDelay, nullptr);
    // Comes last because the parent may destroy the control during the step; capture and timer are
    // in place by then, and the state is not used afterwards.
    Step(window, state, state.pressed);
    return 0;
}

LRESULT Repeat(HWND window, mvupdownstate& state) {
    // The same timer identifier, so this replaces the longer first delay with the repeat period.
    SetTimer(window, mvRepeatTimer, mvRepeatPeriod, nullptr);
    POINT mouse;
    GetCursorPos(&mouse);
    ScreenToClient(window, &mouse);
    RECT held = ButtonRect(window, state.pressed);
    // Off the button the steps pause while the timer runs on, and they resume when the pointer
    // returns. The time away still counts towards the acceleration.
    if (state.pressed != 0 && PtInRect(&held, mouse)) {
        Step(window, state, state.pressed);
    }
    return 0;
}

LRESULT ButtonUp(HWND window, mvupdownstate& state) {
    // Nothing is held, for instance when WM_CAPTURECHANGED has ended the press already.
    if (state.pressed == 0) {
        return 0;
    }
    // Cleared before ReleaseCapture, whose WM_CAPTURECHANGED would otherwise lead back here and
    // send SB_ENDSCROLL twice.
    state.pressed = 0;
    KillTimer(window, mvRepeatTimer);
    ReleaseCapture();
    InvalidateRect(window, nullptr, FALSE);
    SendMessageW(GetParent(window), IsHorizontal(window) ? WM_HSCROLL : WM_VSCROLL,
                 MAKEWPARAM(SB_ENDSCROLL, static_cast<WORD>(state.position)),
                 reinterpret_cast<LPARAM>(window));
    return 0;
}

// ---------------------------------------------------------------------------
// Messages.

LRESULT SetPosition(HWND window, mvupdownstate& state, int position) {
    // Sets without asking or telling the parent: UDN_DELTAPOS and the scroll messages belong to
    // Step.
    int previous = state.position;
    state.position = Clamp(state, position);
    WriteBuddy(window, state);
    return previous;
}

LRESULT GetPosition(HWND window, mvupdownstate& state, bool* failed) {
    // The buddy's text has priority. If it holds no usable number, the stored position is returned
    // and the failure is flagged.
    bool error = ReadBuddy(window, state);
    if (failed != nullptr) {
        *failed = error;
    }
    return state.position;
}

LRESULT SetRange(mvupdownstate& state, int lower, int upper) {
    // Unlike UDM_SETRANGE32, which takes the bounds as they come, this keeps them within what the
    // 16-bit messages can carry.
    state.lower = std::clamp(lower, UD_MINVAL, UD_MAXVAL);
    state.upper = std::clamp(upper, UD_MINVAL, UD_MAXVAL);
    state.position = Clamp(state, state.position);
    return 0;
}

LRESULT UpDownMessage(HWND window, mvupdownstate& state, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case UDM_SETRANGE:
        // The upper bound travels in the low word and the lower one in the high word, both signed;
        // UDM_GETRANGE packs them the same way.
        return SetRange(state, static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(lParam))),
                        static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lParam))));
    case UDM_GETRANGE:
        return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(state.upper), static_cast<WORD>(state.lower)));
    case UDM_SETRANGE32:
        state.lower = static_cast<int>(static_cast<LONG_PTR>(wParam));
        state.upper = static_cast<int>(lParam);
        state.position = Clamp(state, state.position);
        return 0;
    case UDM_GETRANGE32:
        if (auto* lower = reinterpret_cast<int*>(wParam)) {
            *lower = state.lower;
        }
        if (auto* upper = reinterpret_cast<int*>(lParam)) {
            *upper = state.upper;
        }
        return 0;
    case UDM_SETPOS:
        return SetPosition(window, state, static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lParam))));
    case UDM_SETPOS32:
        return SetPosition(window, state, static_cast<int>(lParam));
    case UDM_GETPOS: {
        bool failed = false;
        LRESULT position = GetPosition(window, state, &failed);
        // The high word is the error flag, which leaves 16 bits for the position; UDM_GETPOS32
        // returns it whole and puts the flag in the caller's BOOL.
        return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(position), failed ? 1 : 0));
    }
    case UDM_GETPOS32: {
        bool failed = false;
        LRESULT position = GetPosition(window, state, &failed);
        if (auto* error = reinterpret_cast<BOOL*>(lParam)) {
            *error = failed ? TRUE : FALSE;
        }
        return position;
    }
    case UDM_SETBUDDY:
        return SetBuddy(window, state, reinterpret_cast<HWND>(wParam));
    case UDM_GETBUDDY:
        return reinterpret_cast<LRESULT>(state.buddy);
    case UDM_SETACCEL: {
        auto* table = reinterpret_cast<const UDACCEL*>(lParam);
        if (table == nullptr || wParam == 0) {
            return FALSE;
        }
        // The entries are copied, so the caller's table need not outlive the message.
        state.accelerations.assign(table, table + wParam);
        return TRUE;
    }
    case UDM_GETACCEL:
        if (auto* table = reinterpret_cast<UDACCEL*>(lParam)) {
            // Fills no more than the caller has room for, but the answer is the full count, so a
            // call with a null table tells how much room is needed.
            size_t count = std::min<size_t>(wParam, state.accelerations.size());
            std::copy_n(state.accelerations.begin(), count, table);
        }
        return static_cast<LRESULT>(state.accelerations.size());
    case UDM_SETBASE: {
        // 0 means refused, and the old base stays in use.
        if (wParam != 10 && wParam != 16) {
            return 0;
        }
        UINT previous = state.base;
        state.base = static_cast<UINT>(wParam);
        // Shows the same position in the new notation at once: 26 turns into "0x001A".
        WriteBuddy(window, state);
        return previous;
    }
    case UDM_GETBASE:
        return state.base;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

LRESULT UpDownHandler(HWND window, mvupdownstate& state, UINT message, WPARAM wParam, LPARAM lParam) {
    if (std::optional<LRESULT> answer =
            mvPaintedControlMessage<Paint, ButtonDown>(window, state, message, lParam)) {
        return *answer;
    }
    switch (message) {
    case WM_CREATE:
        if ((reinterpret_cast<const CREATESTRUCTW*>(lParam)->style & UDS_AUTOBUDDY) != 0) {
            // The previous window among the siblings, normally the one created just before, so the
            // buddy has to exist first. Without one the control has no buddy.
            SetBuddy(window, state, GetWindow(window, GW_HWNDPREV));
        }
        return 0;
    case WM_DESTROY:
        // Takes BuddyProcedure off a buddy that lives on, so its arrow keys do not reach for a
        // control that is gone. The buddy may have been destroyed first, hence IsWindow.
        if (state.buddy != nullptr && IsWindow(state.buddy)) {
            Unhook(window, state.buddy);
        }
        return 0;
    case WM_LBUTTONUP:
        return ButtonUp(window, state);
    case WM_CAPTURECHANGED:
        // Another window took the mouse and the release will not arrive here, so the press ends
        // now and the repeat timer stops.
        if (state.pressed != 0 && reinterpret_cast<HWND>(lParam) != window) {
            ButtonUp(window, state);
        }
        return 0;
    case WM_TIMER:
        if (wParam == mvRepeatTimer) {
            return Repeat(window, state);
        }
        break;
    case WM_ENABLE:
        InvalidateRect(window, nullptr, FALSE);
        return 0;
    default:
        return UpDownMessage(window, state, message, wParam, lParam);
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

LRESULT mvUpDownProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return mvControlProcedure<mvupdownstate, UpDownHandler>(window, message, wParam, lParam);
}
