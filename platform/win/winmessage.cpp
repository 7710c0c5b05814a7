// Sending, posting, taking and dispatching messages; the message loop;
// key translation; registered message numbers.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/display/mvdisplay.h"
#include "platform/win/clock.h"
#include "platform/win/mvinputstate.h"
#include "platform/win/mvmessagequeue.h"
#include "platform/win/mvwindowclass.h"
#include "platform/win/mvwindowrecord.h"
#include "platform/win/mvwindowsurface.h"

namespace {

// The position of a name is its message number's offset, and entries are only appended, so a
// number once handed out keeps its meaning while the program runs.
std::vector<std::u16string>& RegisteredMessages() {
    static std::vector<std::u16string> names;
    return names;
}

} // namespace

// Calls the window procedure directly, past the queue, so the handler has finished by the time
// this returns. The handler may destroy the window: callers that hold a record must look it up
// again afterwards.
LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    mvwindowrecord* record = mvwindowrecord::Find(window);
    if (record == nullptr || record->procedure == nullptr) {
        return 0;
    }
    return record->procedure(window, message, wParam, lParam);
}

// A null window is accepted and queues a message that belongs to no window; only a handle that
// names no window fails. Tick count and mouse position are stamped here, at posting.
BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (window != nullptr && mvwindowrecord::Find(window) == nullptr) {
        return FALSE;
    }
    mvmessagequeue::Instance().Post(
        MSG{window, message, wParam, lParam, GetTickCount(), mvinputstate::Instance().mouse});
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    mvmessagequeue::Instance().PostQuit(exitCode);
}

// Three answers: FALSE for WM_QUIT, TRUE for other messages, -1 on failure. A loop that tests only
// for non-zero would keep running on -1.
BOOL GetMessageW(MSG* message, HWND window, UINT filterMin, UINT filterMax) {
    if (message == nullptr) {
        return -1;
    }
    mvmessagequeue& queue = mvmessagequeue::Instance();
    for (;;) {
        if (queue.Retrieve(message, window, filterMin, filterMax, PM_REMOVE)) {
            return message->message == WM_QUIT ? FALSE : TRUE;
        }
        // Reached only when no message matches, so the drawing of several messages is presented
        // together, and before the wait, or it would stay unseen until the next event.
        mvwindowsurface::PresentChanged();
        if (!GetDisplay().WaitForEvents(queue.DelayUntilWork())) {
            std::fprintf(stderr, "GetMessage: the %s display has nothing that could ever arrive\n",
                         GetDisplay().Name());
            return -1;
        }
    }
}

// Looks without waiting (a delay of 0) and presents on every call, so a loop that only polls still
// gets its drawing shown. WM_QUIT counts as a message here and answers TRUE.
BOOL PeekMessageW(MSG* message, HWND window, UINT filterMin, UINT filterMax, UINT remove) {
    if (message == nullptr) {
        return FALSE;
    }
    mvwindowsurface::PresentChanged();
    GetDisplay().WaitForEvents(0);
    return mvmessagequeue::Instance().Retrieve(message, window, filterMin, filterMax, remove) ? TRUE : FALSE;
}

BOOL WaitMessage() {
    mvmessagequeue& queue = mvmessagequeue::Instance();
    MSG message;
    // PM_NOREMOVE leaves the message queued for the GetMessage or PeekMessage that follows.
    while (!queue.Retrieve(&message, nullptr, 0, 0, PM_NOREMOVE)) {
        mvwindowsurface::PresentChanged();
        if (!GetDisplay().WaitForEvents(queue.DelayUntilWork())) {
            return FALSE;
        }
    }
    return TRUE;
}

LRESULT DispatchMessageW(const MSG* message) {
    if (message == nullptr) {
        return 0;
    }
    // A timer with a callback carries its address in lParam and bypasses the window procedure; the
    // callback gets the tick count of now, not the message's time.
    if (message->message == WM_TIMER && message->lParam != 0) {
        auto procedure = reinterpret_cast<TIMERPROC>(message->lParam);
        procedure(message->hwnd, WM_TIMER, message->wParam, GetTickCount());
        return 0;
    }
    return SendMessageW(message->hwnd, message->message, message->wParam, message->lParam);
}

BOOL TranslateMessage(const MSG* message) {
    if (message == nullptr) {
        return FALSE;
    }
    UINT kind = message->message;
    if (kind != WM_KEYDOWN && kind != WM_SYSKEYDOWN) {
        return kind == WM_KEYUP || kind == WM_SYSKEYUP;
    }
    WCHAR text[4];
    BYTE keys[256];
    GetKeyboardState(keys);
    int count = GetDisplay().KeyToText(static_cast<UINT>(message->wParam), keys, text, 4);
    UINT character = kind == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    // Each UTF-16 unit becomes a message of its own, so a surrogate pair arrives as two. They are
    // posted, not sent, so the caller can dispatch the key press first.
    for (int i = 0; i < count; ++i) {
        PostMessageW(message->hwnd, character, text[i], message->lParam);
    }
    return TRUE;
}

LRESULT CallWindowProcW(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return procedure == nullptr ? 0 : procedure(window, message, wParam, lParam);
}

// The same name gives the same number again, which lets separate callers agree on one: the third
// distinct name gets 0xC000 + 2 = 0xC002.
UINT RegisterWindowMessageW(LPCWSTR name) {
    if (name == nullptr || *name == 0) {
        return 0;
    }
    std::vector<std::u16string>& names = RegisteredMessages();
    for (size_t i = 0; i < names.size(); ++i) {
        if (mvNamesEqual(names[i], name)) {
            return MV_FIRST_REGISTERED_MESSAGE + static_cast<UINT>(i);
        }
    }
    names.emplace_back(name);
    return MV_FIRST_REGISTERED_MESSAGE + static_cast<UINT>(names.size() - 1);
}

LONG GetMessageTime() {
    return static_cast<LONG>(mvmessagequeue::Instance().lastTime);
}

// Packs x into the low word and y into the high one: (300, 200) gives 0x00C8012C. Negative
// coordinates survive only if each word is read back as signed 16 bits.
DWORD GetMessagePos() {
    POINT point = mvmessagequeue::Instance().lastPosition;
    return MAKELONG(static_cast<WORD>(point.x), static_cast<WORD>(point.y));
}
