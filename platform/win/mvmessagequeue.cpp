/*
 * Finds the next message by asking its sources in a fixed order: posted messages, input, a quit
 * request, painting and due timers. Paint and timer messages are not stored but made on demand
 * from the window and timer records. Input events become messages only when asked for: Resolve
 * works out the target and the message, and Deliver, called only when the message is removed,
 * updates the held keys, asks the keyboard hooks and sends the cursor and activation messages.
 */
#include "platform/win/mvmessagequeue.h"

#include <array>
#include <cstdlib>
#include <limits>

#include "platform/win/clock.h"
#include "platform/win/mvinputstate.h"
#include "platform/win/mvtimerlist.h"
#include "platform/win/mvwindowclass.h"
#include "platform/win/mvwindowrecord.h"
#include "platform/win/winaccel.h"

namespace {

// The three messages of each mouse button.
struct mvbuttonmessages {
    UINT button;
    UINT down;
    UINT up;
    UINT doubleClick;
};
constexpr mvbuttonmessages ButtonMessages[] = {
    {VK_LBUTTON, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK},
    {VK_RBUTTON, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK},
    {VK_MBUTTON, WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK},
};
// Client mouse messages map to their non-client twins by this distance.
constexpr UINT NonClientOffset = WM_MOUSEMOVE - WM_NCMOUSEMOVE;
// Counted on each axis and inclusive: a second press 4 away still pairs with the first, one 5 away
// does not.
constexpr int DoubleClickDistance = 4;

const mvbuttonmessages* FindButton(UINT button) {
    for (const mvbuttonmessages& entry : ButtonMessages) {
        if (entry.button == button) {
            return &entry;
        }
    }
    return nullptr;
}

bool InRange(UINT message, UINT first, UINT last) {
    // Zero for both ends means no limit; otherwise both ends belong to the range.
    return (first == 0 && last == 0) || (message >= first && message <= last);
}

bool PassesWindowFilter(HWND window, HWND filter) {
    if (filter == nullptr) {
        return true;
    }
    if (filter == MV_THREAD_MESSAGES) {
        return window == nullptr;
    }
    return window == filter;
}

LPARAM PackPoint(POINT point) {
    // The low 16 bits keep the sign for a receiver that reads them as signed: an x of -5 travels
    // as 0xFFFB.
    return MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y));
}

// Depth-first, parents before children and lower siblings before higher ones.
HWND FindNeedingPaint(const std::vector<HWND>& windows, HWND filter) {
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        mvwindowrecord* record = mvwindowrecord::Find(*it);
        // A hidden window is passed over with all its children.
        if (record == nullptr || !record->IsVisibleItself()) {
            continue;
        }
        // A window that fails the filter does not end the search below it, since a child may be
        // the one asked for.
        if (record->NeedsPaint() && PassesWindowFilter(record->handle, filter)) {
            return record->handle;
        }
        if (HWND found = FindNeedingPaint(record->children, filter)) {
            return found;
        }
    }
    return nullptr;
}

bool ClassWantsDoubleClicks(HWND window) {
    mvwindowrecord* record = mvwindowrecord::Find(window);
    return record != nullptr && record->windowClass != nullptr &&
           (record->windowClass->style & CS_DBLCLKS) != 0;
}

} // namespace

mvmessagequeue& mvmessagequeue::Instance() {
    static mvmessagequeue queue;
    return queue;
}

void mvmessagequeue::PostQuit(int exitCode) {
    // Only a flag is set, so messages already waiting come out first. A second call replaces the
    // exit code.
    quitPending_ = true;
    quitCode_ = exitCode;
}

bool mvmessagequeue::Retrieve(MSG* out, HWND filter, UINT first, UINT last, UINT options, bool includeQuit) {
    bool remove = (options & PM_REMOVE) != 0;
    // A keyboard hook that takes a key may post a message: it comes before
    // the input after that key.
    for (size_t posted = std::numeric_limits<size_t>::max(); posted != posted_.size();) {
        if (TakePosted(out, filter, first, last, remove)) {
            return true;
        }
        // Goes round again only if TakeInput changed the number of posted messages, say from 0 to
        // 1. The starting value, the largest size_t, makes sure of the first round.
        posted = posted_.size();
        if (TakeInput(out, filter, first, last, remove)) {
            return true;
        }
    }
    // The quit request ignores the window and range filters, and a peek leaves it pending.
    if (includeQuit && quitPending_) {
        *out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(quitCode_), 0, GetTickCount(), lastPosition};
        quitPending_ = quitPending_ && !remove;
        return true;
    }
    // Painting takes no remove flag: the window keeps asking until it no longer needs paint.
    // Timers come last, so a busy queue holds them back.
    return TakePaint(out, filter, first, last) || TakeTimer(out, filter, first, last, remove);
}

void mvmessagequeue::ForgetWindow(HWND window) {
    std::erase_if(posted_, [&](const MSG& message) { return message.hwnd == window; });
}

DWORD mvmessagequeue::DelayUntilWork() const {
    // Only timers are looked at, so a caller should empty the queue before it waits this long.
    return mvtimerlist::Instance().DelayUntilNext(GetClockSource().NowMilliseconds());
}

bool mvmessagequeue::TakePosted(MSG* out, HWND filter, UINT first, UINT last, bool remove) {
    // The oldest match is taken, and messages that do not match keep their places.
    for (auto it = posted_.begin(); it != posted_.end(); ++it) {
        if (PassesWindowFilter(it->hwnd, filter) && InRange(it->message, first, last)) {
            *out = *it;
            if (remove) {
                posted_.erase(it);
            }
            lastTime = out->time;
            lastPosition = out->pt;
            return true;
        }
    }
    return false;
}

bool mvmessagequeue::TakeInput(MSG* out, HWND filter, UINT first, UINT last, bool remove) {
    const size_t posted = posted_.size();
    while (!input_.empty()) {
        // A copy, because the event leaves the queue before Deliver reads it.
        mvinputevent event = input_.front();
        if (event.kind == mvinputkind::KeyState) {
            // This event makes no message, so it is used up even by a peek or under a filter that
            // would match nothing.
            mvinputstate::ApplyKey(mvinputstate::Instance().synchronousKeys, event.key, event.down);
            input_.pop_front();
            continue;
        }
        LRESULT hitTest = HTCLIENT;
        MSG message;
        if (!Resolve(event, &message, &hitTest)) {
            // Nobody takes it (no window under the mouse, no focus): the
            // action is lost, but the key or button is still held or let go.
            ApplyHeldKeys(event);
            input_.pop_front();
            continue;
        }
        // An event that does not match blocks those behind it, so that keys and buttons take
        // effect in the order they happened.
        if (!PassesWindowFilter(message.hwnd, filter) || !InRange(message.message, first, last)) {
            return false;
        }
        // A peek stops before Deliver: held keys, hooks and the double-click memory stay untouched
        // until the message is really taken.
        if (!remove) {
            *out = message;
            return true;
        }
        // Removed first because Deliver sends messages, and a window procedure that asks for
        // messages itself must not meet this event again.
        input_.pop_front();
        if (!Deliver(event, &message, hitTest)) {
            if (posted_.size() != posted) {
                return false; // the hook posted: that first
            }
            continue;
        }
        *out = message;
        lastTime = message.time;
        lastPosition = message.pt;
        return true;
    }
    return false;
}

bool mvmessagequeue::TakePaint(MSG* out, HWND filter, UINT first, UINT last) {
    if (!InRange(WM_PAINT, first, last)) {
        return false;
    }
    HWND window = FindNeedingPaint(mvwindowrecord::TopLevels(), filter);
    if (window == nullptr) {
        return false;
    }
    *out = MSG{window, WM_PAINT, 0, 0, GetTickCount(), mvinputstate::Instance().mouse};
    return true;
}

bool mvmessagequeue::TakeTimer(MSG* out, HWND filter, UINT first, UINT last, bool remove) {
    if (!InRange(WM_TIMER, first, last)) {
        return false;
    }
    uint64_t now = GetClockSource().NowMilliseconds();
    mvtimer* timer = mvtimerlist::Instance().FindDue(now, filter);
    if (timer == nullptr) {
        return false;
    }
    *out = MSG{timer->window,
               WM_TIMER,
               timer->id,
               reinterpret_cast<LPARAM>(timer->procedure),
               static_cast<DWORD>(now),
               mvinputstate::Instance().mouse};
    // A peeked timer stays due and is found again; only taking it moves it to its next time.
    if (remove) {
        mvtimerlist::Instance().Reschedule(*timer, now);
    }
    return true;
}

// Changes no input state, so a peek can use it, though for the mouse it may send WM_NCHITTEST. For
// keys, characters and the wheel the hit test keeps the caller's value.
bool mvmessagequeue::Resolve(const mvinputevent& event, MSG* out, LRESULT* hitTest) {
    *out = MSG{nullptr, 0, 0, 0, event.time, event.screen};
    switch (event.kind) {
    case mvinputkind::KeyDown:
    case mvinputkind::KeyUp:
    case mvinputkind::Character:
        return ResolveKey(event, out);
    default:
        return ResolveMouse(event, out, hitTest);
    }
}

bool mvmessagequeue::ResolveKey(const mvinputevent& event, MSG* out) {
    mvinputstate& state = mvinputstate::Instance();
    // Characters go to the focus window alone; unlike keys, they do not fall back to the active
    // window.
    if (event.kind == mvinputkind::Character) {
        *out = MSG{state.focus, WM_CHAR, event.character, 1, event.time, event.screen};
        return IsWindow(state.focus) != FALSE;
    }
    HWND target = state.focus != nullptr ? state.focus : state.active;
    if (!IsWindow(target)) {
        return false;
    }
    UINT message = event.message;
    if (state.focus == nullptr) {
        // Without a focus window, keys reach the active window as system keys.
        message = event.kind == mvinputkind::KeyDown ? WM_SYSKEYDOWN : WM_SYSKEYUP;
    }
    *out = MSG{target, message, event.key, event.keyData, event.time, event.screen};
    return true;
}

bool mvmessagequeue::ResolveMouse(const mvinputevent& event, MSG* out, LRESULT* hitTest) {
    mvinputstate& state = mvinputstate::Instance();
    HWND target =
        IsWindow(state.capture) ? state.capture : mvwindowrecord::InputTargetAt(event.screen, event.over);
    // The wheel follows the focus, even past a capture; without a focus window it goes where other
    // mouse input goes.
    if (event.kind == mvinputkind::Wheel && IsWindow(state.focus)) {
        target = state.focus;
    }
    mvwindowrecord* record = mvwindowrecord::Find(target);
    if (record == nullptr) {
        return false;
    }
    // The flags must already show this event's button as down or up, but the shared state may
    // change only on delivery, so the button is applied to a copy.
    std::array<BYTE, 256> keys = state.synchronousKeys;
    if (event.kind == mvinputkind::ButtonDown || event.kind == mvinputkind::ButtonUp) {
        mvinputstate::ApplyKey(keys, event.button, event.kind == mvinputkind::ButtonDown);
    }
    WPARAM flags = mvinputstate::MouseKeyFlags(keys);
    // The wheel message carries the screen position, not a client one, and its delta keeps its
    // sign in 16 bits: -120 becomes 0xFF88.
    if (event.kind == mvinputkind::Wheel) {
        *out = MSG{target,
                   WM_MOUSEWHEEL,
                   MAKEWPARAM(static_cast<WORD>(flags), static_cast<WORD>(event.wheelDelta)),
                   PackPoint(event.screen),
                   event.time,
                   event.screen};
        return true;
    }
    UINT message = MouseMessage(event, target);
    *hitTest =
        IsWindow(state.capture) ? HTCLIENT : SendMessageW(target, WM_NCHITTEST, 0, PackPoint(event.screen));
    // Only positive codes other than HTCLIENT become non-client messages, with the screen
    // position: on a caption, WM_LBUTTONDOWN 0x0201 less 0x0160 gives WM_NCLBUTTONDOWN 0x00A1.
    // HTNOWHERE and the negative codes go on as client messages.
    if (*hitTest != HTCLIENT && *hitTest > HTNOWHERE) {
        *out = MSG{target,
                   message - NonClientOffset,
                   static_cast<WPARAM>(*hitTest),
                   PackPoint(event.screen),
                   event.time,
                   event.screen};
        return true;
    }
    POINT client = event.screen;
    ScreenToClient(target, &client);
    *out = MSG{target, message, flags, PackPoint(client), event.time, event.screen};
    return true;
}

UINT mvmessagequeue::MouseMessage(const mvinputevent& event, HWND target) const {
    const mvbuttonmessages* button = FindButton(event.button);
    if (button == nullptr || event.kind == mvinputkind::MouseMove) {
        return WM_MOUSEMOVE;
    }
    if (event.kind == mvinputkind::ButtonUp) {
        return button->up;
    }
    // Needs the same window and button, close in time and place: with a double-click time of 500
    // ms, presses at 1000 and 1400 pair, those at 1000 and 1600 do not.
    bool again = target == lastDownWindow_ && event.button == lastDownButton_ &&
                 event.time - lastDownTime_ <= GetDoubleClickTime() &&
                 std::abs(event.screen.x - lastDownPoint_.x) <= DoubleClickDistance &&
                 std::abs(event.screen.y - lastDownPoint_.y) <= DoubleClickDistance;
    // A class without CS_DBLCLKS gets a second plain press instead.
    return again && ClassWantsDoubleClicks(target) ? button->doubleClick : button->down;
}

void mvmessagequeue::ApplyHeldKeys(const mvinputevent& event) {
    mvinputstate& state = mvinputstate::Instance();
    std::array<BYTE, 256>& keys = state.synchronousKeys;
    switch (event.kind) {
    case mvinputkind::KeyDown:
        // The old key state is read before ApplyKey changes it, which tells a first press of Alt
        // from a repeat: after Alt and then F, a repeated Alt does not set altAlone again.
        // Releases leave the flag alone, so it can still be read when Alt goes up.
        if (!mvinputstate::IsAltKey(event.key)) {
            state.altAlone = false;
        } else if ((keys[event.key & 0xFF] & 0x80) == 0) {
            state.altAlone = true; // not a repeat
        }
        mvinputstate::ApplyKey(keys, event.key, true);
        break;
    case mvinputkind::KeyUp:
        mvinputstate::ApplyKey(keys, event.key, false);
        break;
    case mvinputkind::ButtonDown:
        state.altAlone = false;
        mvinputstate::ApplyKey(keys, event.button, true);
        break;
    case mvinputkind::ButtonUp:
        mvinputstate::ApplyKey(keys, event.button, false);
        break;
    default:
        break;
    }
}

bool mvmessagequeue::Deliver(const mvinputevent& event, MSG* message, LRESULT hitTest) {
    mvinputstate& state = mvinputstate::Instance();
    // Comes before the hooks and the activation question, so a key or click that they swallow
    // still counts as held or let go.
    ApplyHeldKeys(event);
    switch (event.kind) {
    case mvinputkind::KeyDown:
    case mvinputkind::KeyUp:
        return !mvKeyboardHooksDiscard(message->wParam, message->lParam);
    case mvinputkind::Character:
        return true;
    default:
        break;
    }
    HWND target = message->hwnd;
    bool isDown = event.kind == mvinputkind::ButtonDown;
    if (isDown) {
        bool isDoubleClick = lastDownWindow_ == target && FindButton(event.button) != nullptr &&
                             message->message == FindButton(event.button)->doubleClick;
        // Forgetting the window after a client double-click makes a third quick press a plain one,
        // not the second half of another pair.
        lastDownWindow_ = isDoubleClick ? nullptr : target;
        lastDownButton_ = event.button;
        lastDownTime_ = event.time;
        lastDownPoint_ = event.screen;
    }
    // While the mouse is captured, no window is asked to set the cursor.
    if (state.capture == nullptr && event.kind != mvinputkind::Wheel) {
        SendMessageW(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target),
                     MAKELPARAM(static_cast<WORD>(hitTest), static_cast<WORD>(message->message)));
    }
    // A click on any window but the active one asks it (and through it its
    // parents) about activation: a child of the active window too, so that
    // a control hosted in a window learns that it was clicked.
    HWND topLevel = GetAncestor(target, GA_ROOT);
    if (isDown && topLevel != nullptr && target != state.active) {
        LRESULT answer =
            SendMessageW(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(topLevel),
                         MAKELPARAM(static_cast<WORD>(hitTest), static_cast<WORD>(message->message)));
        // A click on a child of the active window is asked about too, but then there is nothing
        // left to activate.
        if ((answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT) && topLevel != state.active) {
            SetActiveWindow(topLevel);
        }
        // The two "eat" answers drop the press, after any activation has been done.
        if (answer == MA_ACTIVATEANDEAT || answer == MA_NOACTIVATEANDEAT) {
            return false;
        }
    }
    // The procedures called above may have destroyed the target; its message is then dropped.
    return IsWindow(target);
}
