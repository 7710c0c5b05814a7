// The one message queue of the user-interface thread. GetMessage and
// PeekMessage take, in this order: posted messages (first in, first out),
// the user's input (mouse and keys, turned into messages for the capture,
// focus or pointed-at window only when taken, so that input follows the
// focus and capture of the moment), the quit request, WM_PAINT for a window
// that needs painting (parents before children) and WM_TIMER for a due
// timer. Sent messages never queue: SendMessage calls the procedure at once.
#pragma once

#include <deque>

#include "platform/win/winuser.h"

// KeyState: a key or button is held (or not) though no press or release of
// it reached the program (another program's window had the input); taken
// in its turn, it sets the key state and makes no message.
enum class mvinputkind { MouseMove, ButtonDown, ButtonUp, Wheel, KeyDown, KeyUp, Character, KeyState };

// One user action, as the display back end or a test delivers it.
struct mvinputevent {
    mvinputkind kind = mvinputkind::MouseMove;
    POINT screen{};
    // Mouse events: the top-level window the desktop delivered the event to,
    // which it shows under the pointer (null: the window layer's z-order
    // decides).
    HWND over = nullptr;
    UINT button = 0;     // VK_LBUTTON, VK_RBUTTON or VK_MBUTTON
    UINT key = 0;        // virtual key of key and key-state events
    bool down = false;   // KeyState events: whether the key is held
    UINT message = 0;    // WM_KEYDOWN or WM_SYSKEYDOWN (and the ups), chosen when the key was pressed
    LPARAM keyData = 0;  // repeat count, scan code and transition bits of key messages
    int wheelDelta = 0;  // multiples of WHEEL_DELTA
    WCHAR character = 0; // Character events
    DWORD time = 0;
};

class mvmessagequeue {
public:
    static mvmessagequeue& Instance();

    void Post(const MSG& message) { posted_.push_back(message); }
    void PostInput(const mvinputevent& event) { input_.push_back(event); }
    void PostQuit(int exitCode);
    // Takes (or, without PM_REMOVE, looks at) the next message that passes
    // the filters; false when there is none now. The quit request is left
    // alone unless includeQuit.
    bool Retrieve(MSG* out, HWND filter, UINT first, UINT last, UINT options, bool includeQuit = true);
    // Drops the posted messages of a window that is being destroyed.
    void ForgetWindow(HWND window);
    // Milliseconds until a timer is due; INFINITE when there are none.
    DWORD DelayUntilWork() const;
    bool HasPendingInput() const { return !input_.empty() || !posted_.empty(); }

    DWORD lastTime = 0;
    POINT lastPosition{};

private:
    bool TakePosted(MSG* out, HWND filter, UINT first, UINT last, bool remove);
    bool TakeInput(MSG* out, HWND filter, UINT first, UINT last, bool remove);
    bool TakePaint(MSG* out, HWND filter, UINT first, UINT last);
    bool TakeTimer(MSG* out, HWND filter, UINT first, UINT last, bool remove);
    // The message an input event becomes now; false when no window takes it.
    bool Resolve(const mvinputevent& event, MSG* out, LRESULT* hitTest);
    bool ResolveKey(const mvinputevent& event, MSG* out);
    bool ResolveMouse(const mvinputevent& event, MSG* out, LRESULT* hitTest);
    // Move, button up, button down or, for a second quick press on the same spot, double click.
    UINT MouseMessage(const mvinputevent& event, HWND target) const;
    // The synchronous key state follows a key or button event taken (or lost).
    static void ApplyHeldKeys(const mvinputevent& event);
    // Activation, cursor and double-click bookkeeping when an input message is taken; false when eaten.
    bool Deliver(const mvinputevent& event, MSG* message, LRESULT hitTest);

    std::deque<MSG> posted_;
    std::deque<mvinputevent> input_;
    bool quitPending_ = false;
    int quitCode_ = 0;
    // The last button press, for double clicks.
    HWND lastDownWindow_ = nullptr;
    UINT lastDownButton_ = 0;
    DWORD lastDownTime_ = 0;
    POINT lastDownPoint_{};
};
