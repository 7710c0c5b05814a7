/*
 * Keeps a map from each hooked window to its owner and former procedure, and puts one shared
 * procedure in front of those windows. Attach fills the entry and swaps the procedure.
 * HookProcedure looks the entry up for a message, and Detach or WM_NCDESTROY ends it.
 */
#include "platform/commandbars/mvcommandbarhook.h"

#include <map>

namespace mvcommandbarhook {

namespace {

// Each hooked window: its owner (null once the owner is gone but a later
// subclass kept the hook in the chain) and its own procedure.
struct mvhook {
    mvcommandbarhooked* owner;
    WNDPROC previous;
};

std::map<HWND, mvhook>& Hooks() {
    static std::map<HWND, mvhook> hooks;
    return hooks;
}

LRESULT HookProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto found = Hooks().find(window);
    if (found == Hooks().end()) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    // A copy, because the handler may detach and so erase the entry while its message is still
    // being answered.
    const mvhook hook = found->second;
    if (message == WM_NCDESTROY) {
        // Erased before the owner is told, so a Detach from HookedWindowGone finds no entry and
        // returns.
        Hooks().erase(found);
        if (hook.owner != nullptr) {
            hook.owner->HookedWindowGone();
        }
        return CallWindowProcW(hook.previous, window, message, wParam, lParam);
    }
    return hook.owner != nullptr ? hook.owner->HookedMessage(window, message, wParam, lParam, hook.previous)
                                 : CallWindowProcW(hook.previous, window, message, wParam, lParam);
}

} // namespace

void Attach(HWND window, mvcommandbarhooked& owner) {
    auto previous = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC));
    if (previous == &HookProcedure) {
        Hooks()[window].owner = &owner;
        return;
    }
    // The entry comes first: once the procedure is swapped, a message needs it to find the
    // window's own procedure.
    Hooks()[window] = {&owner, previous};
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&HookProcedure));
}

void Detach(HWND window, const mvcommandbarhooked& owner) {
    auto found = Hooks().find(window);
    // Another owner may have taken the hook over since; its entry stays.
    if (found == Hooks().end() || found->second.owner != &owner) {
        return;
    }
    if (GetWindowLongPtrW(window, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&HookProcedure)) {
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(found->second.previous));
        Hooks().erase(found);
    } else {
        found->second.owner = nullptr;
    }
}

} // namespace mvcommandbarhook
