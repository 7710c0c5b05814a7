// A window procedure put in front of the procedure of a window that the
// command bars do not own (their container, its MDI client), so that a part
// of them sees that window's messages first. One hook per window. Taking
// the hook off restores the window's own procedure only while the hook is
// still the window's procedure: under a later subclass it stays in the
// chain and passes every message on.
#pragma once

#include "platform/win/winuser.h"

class mvcommandbarhooked {
public:
    // Every message of the hooked window; `previous` is the window's own
    // procedure, which the handler calls to pass the message on.
    virtual LRESULT HookedMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                  WNDPROC previous) = 0;
    // The hooked window is being destroyed (its WM_NCDESTROY follows).
    virtual void HookedWindowGone() = 0;

protected:
    ~mvcommandbarhooked() = default;
};

namespace mvcommandbarhook {

// Gives the window's messages to the owner (again, when an earlier owner's hook is still in place).
void Attach(HWND window, mvcommandbarhooked& owner);
// The owner no longer sees the window's messages.
void Detach(HWND window, const mvcommandbarhooked& owner);

} // namespace mvcommandbarhook
