/*
 * Turns key messages into commands and lets installed hooks discard them first. A table is parsed
 * from its resource on first load and kept in a growing list, so translation goes from handle to
 * entries by index and sends WM_COMMAND for the first entry that matches. Hooks of both kinds
 * share a second list in order of installation: a message goes to the newest hook of its kind, and
 * CallNextHookEx steps from there towards the oldest. Both lists are process-wide and used without
 * a lock, so calls must come from one thread.
 */
#include "platform/win/winaccel.h"

#include <algorithm>
#include <deque>
#include <span>
#include <utility>
#include <vector>

#include "platform/win/module.h"
#include "platform/win/mvacceleratorrecord.h"
#include "platform/win/resource.h"

namespace {

// Accelerator tables by module and id; a handle is its index + 1.
struct mvacceleratortable {
    HINSTANCE module = nullptr;
    UINT id = 0;
    std::vector<mvacceleratorrecord> entries;
};

// Tables are only appended, never removed or reordered, because a handle is a position in this
// list. A deque also keeps references to existing tables valid when another is added at the end.
std::deque<mvacceleratortable>& Tables() {
    static std::deque<mvacceleratortable> tables;
    return tables;
}

// Handle 1 is index 0. Null and numbers past the end give null instead of reading outside the
// list.
const mvacceleratortable* FindTable(HACCEL handle) {
    const auto index = reinterpret_cast<uintptr_t>(handle);
    return index >= 1 && index <= Tables().size() ? &Tables()[index - 1] : nullptr;
}

// Low byte first: the bytes 34 12 (hex) give 0x1234. The caller must make sure that at + 1 is
// inside the span.
WORD Word(std::span<const BYTE> bytes, size_t at) {
    return static_cast<WORD>(bytes[at] | (bytes[at + 1] << 8));
}

std::vector<mvacceleratorrecord> ReadEntries(std::span<const BYTE> bytes) {
    std::vector<mvacceleratorrecord> entries;
    // Requires a whole entry to remain, so an incomplete one at the end is dropped even when no
    // entry carries the LastEntry flag.
    for (size_t at = 0; at + mvacceleratorrecord::EntrySize <= bytes.size();
         at += mvacceleratorrecord::EntrySize) {
        entries.push_back({Word(bytes, at), Word(bytes, at + 2), Word(bytes, at + 4)});
        // Tested after the push because the flagged entry is itself a valid one.
        if ((entries.back().flags & mvacceleratorrecord::LastEntry) != 0) {
            break;
        }
    }
    return entries;
}

bool IsDown(int key) {
    // The high bit says the key is down; the low bit is the toggle state and must not count.
    return (GetKeyState(key) & 0x8000) != 0;
}

bool Matches(const mvacceleratorrecord& entry, const MSG& message) {
    // Character entries compare the exact character and ignore the modifiers: an entry for 'a'
    // does not match 'A'.
    if ((entry.flags & mvacceleratorrecord::VirtualKey) == 0) {
        return message.message == WM_CHAR && message.wParam == entry.key;
    }
    if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) {
        return false;
    }
    // Comparing both states for equality also rejects extra modifiers: an entry for Ctrl+S does
    // not match Ctrl+Shift+S.
    return message.wParam == entry.key &&
           IsDown(VK_SHIFT) == ((entry.flags & mvacceleratorrecord::Shift) != 0) &&
           IsDown(VK_CONTROL) == ((entry.flags & mvacceleratorrecord::Control) != 0) &&
           IsDown(VK_MENU) == ((entry.flags & mvacceleratorrecord::Alt) != 0);
}

// Hooks of every kind, oldest first; a handle is its serial.
struct mvhook {
    uintptr_t serial;
    int kind;
    HOOKPROC procedure;
};

// Never destroyed: an application object that lives to the process's exit
// unhooks after the statics are gone.
std::vector<mvhook>& Hooks() {
    static auto* hooks = new std::vector<mvhook>;
    return *hooks;
}

// Incremented before use, so the first handle is 1 and never null, and the number of a removed
// hook is not given to a later one.
uintptr_t& LastHookSerial() {
    static uintptr_t serial = 0;
    return serial;
}

// The hook of the same kind installed just before the one given (the
// oldest has none).
HOOKPROC HookBefore(uintptr_t serial) {
    HOOKPROC before = nullptr;
    const auto hook =
        std::find_if(Hooks().begin(), Hooks().end(), [&](const mvhook& h) { return h.serial == serial; });
    // Each hook of the same kind overwrites the last, leaving the nearest older one. With keyboard
    // 1, filter 2, keyboard 3, asking for 3 gives the procedure of 1. An unknown serial skips the
    // loop.
    for (auto walk = Hooks().begin(); walk != hook && hook != Hooks().end(); ++walk) {
        if (walk->kind == hook->kind) {
            before = walk->procedure;
        }
    }
    return hook != Hooks().end() ? before : nullptr;
}

// The newest hook of the kind, which decides, calling on to the older
// ones as it sees fit.
HOOKPROC NewestHook(int kind) {
    for (auto walk = Hooks().rbegin(); walk != Hooks().rend(); ++walk) {
        if (walk->kind == kind) {
            // Returns the procedure itself, not a place in the list, so the hook can install or
            // remove hooks while it runs.
            return walk->procedure;
        }
    }
    return nullptr;
}

} // namespace

HACCEL LoadAcceleratorsW(HINSTANCE module, LPCWSTR name) {
    if (!IS_INTRESOURCE(name)) {
        return nullptr;
    }
    const UINT id = static_cast<UINT>(reinterpret_cast<uintptr_t>(name));
    std::deque<mvacceleratortable>& tables = Tables();
    for (size_t i = 0; i < tables.size(); ++i) {
        if (tables[i].module == module && tables[i].id == id) {
            return reinterpret_cast<HACCEL>(i + 1);
        }
    }
    // A missing resource is not remembered; a later call looks it up again.
    const std::span<const BYTE> bytes = FindResourceData(module, RT_ACCELERATOR, id);
    if (bytes.empty()) {
        return nullptr;
    }
    tables.push_back({module, id, ReadEntries(bytes)});
    return reinterpret_cast<HACCEL>(tables.size());
}

int TranslateAcceleratorW(HWND window, HACCEL handle, MSG* message) {
    const mvacceleratortable* table = FindTable(handle);
    if (table == nullptr || message == nullptr || !IsWindow(window)) {
        return 0;
    }
    for (const mvacceleratorrecord& entry : table->entries) {
        if (Matches(entry, *message)) {
            // Command 0x0102 becomes wParam 0x00010102. The command is handled before this call
            // returns.
            SendMessageW(window, WM_COMMAND, MAKEWPARAM(entry.command, 1), 0);
            return 1;
        }
    }
    return 0;
}

HHOOK SetWindowsHookExW(int kind, HOOKPROC procedure, HINSTANCE, DWORD) {
    if ((kind != WH_KEYBOARD && kind != WH_MSGFILTER) || procedure == nullptr) {
        return nullptr;
    }
    Hooks().push_back({++LastHookSerial(), kind, procedure});
    return reinterpret_cast<HHOOK>(LastHookSerial());
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
    const auto serial = reinterpret_cast<uintptr_t>(hook);
    // Erasing keeps the order of the remaining hooks, on which HookBefore and NewestHook depend.
    return std::erase_if(Hooks(), [&](const mvhook& entry) { return entry.serial == serial; }) > 0 ? TRUE
                                                                                                   : FALSE;
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
    const HOOKPROC next = HookBefore(reinterpret_cast<uintptr_t>(hook));
    return next != nullptr ? next(code, wParam, lParam) : 0;
}

bool mvKeyboardHooksDiscard(WPARAM key, LPARAM keyData) {
    const HOOKPROC newest = NewestHook(WH_KEYBOARD);
    // Only the newest hook is called here; older ones take part if it calls CallNextHookEx.
    return newest != nullptr && newest(HC_ACTION, key, keyData) != 0;
}

BOOL CallMsgFilterW(MSG* message, int code) {
    const HOOKPROC newest = NewestHook(WH_MSGFILTER);
    return newest != nullptr && message != nullptr && newest(code, 0, reinterpret_cast<LPARAM>(message)) != 0
               ? TRUE
               : FALSE;
}
