// Keyboard translation before dispatch: accelerator tables (the RT_ACCELERATOR
// resources of a module) turned into WM_COMMAND, and keyboard hooks that see
// each key message before the loop hands it out and may discard it.
//
// Implements LoadAcceleratorsW, TranslateAcceleratorW, SetWindowsHookExW
// (WH_KEYBOARD and WH_MSGFILTER, on the one user-interface thread),
// CallNextHookEx, UnhookWindowsHookEx and CallMsgFilterW. Not here: tables
// built at run time (CreateAcceleratorTable), menu highlighting, the other
// hook kinds.
#pragma once

#include "platform/win/winuser.h"

MV_DECLARE_HANDLE(HHOOK);

// A module's accelerator table; null when the module has none of that id.
// The same table gives the same handle; it lives as long as the process.
HACCEL LoadAcceleratorsW(HINSTANCE module, LPCWSTR name);

// When message is a key-down (WM_KEYDOWN, WM_SYSKEYDOWN) or character
// (WM_CHAR) that an entry of the table matches, with exactly the entry's
// Shift, Ctrl and Alt down: sends WM_COMMAND (command, 1 in the high word:
// from an accelerator) to window and returns 1. Otherwise 0.
int TranslateAcceleratorW(HWND window, HACCEL table, MSG* message);

// Hooks.
constexpr int WH_MSGFILTER = -1;
constexpr int WH_KEYBOARD = 2;
constexpr int HC_ACTION = 0;
// The key-data bit of a key being released (lParam of the hook and of WM_KEYUP).
constexpr LPARAM KF_RELEASED = 0x80000000;

// Where a message filter hook is called from: a modal dialog's loop.
constexpr int MSGF_DIALOGBOX = 0;

// WH_KEYBOARD: code HC_ACTION, wParam the virtual key, lParam the key data
// of the message; a non-zero result discards the message.
// WH_MSGFILTER: code MSGF_DIALOGBOX, wParam 0, lParam the MSG* that the
// loop took; a non-zero result means the hook handled it (it is neither
// translated nor dispatched).
using HOOKPROC = LRESULT (*)(int code, WPARAM wParam, LPARAM lParam);

// Installs a hook of the thread; the newest hook is asked first. Null for
// other hook kinds.
HHOOK SetWindowsHookExW(int kind, HOOKPROC procedure, HINSTANCE module, DWORD threadId);
BOOL UnhookWindowsHookEx(HHOOK hook);
// Asks the hooks installed before hook; 0 when there are none.
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);

// The message loop's side: whether the keyboard hooks discard the key
// message (virtual key, key data) about to be handed out.
bool mvKeyboardHooksDiscard(WPARAM key, LPARAM keyData);

// A loop of the system's own (a modal dialog's) offers the message it took
// to the message filter hooks: TRUE when one handled it.
BOOL CallMsgFilterW(MSG* message, int code);
