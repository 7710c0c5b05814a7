/*
 * Keeps, for each window asked about, a menu record made on the first GetSystemMenu call and found
 * again through a window-to-handle map. EnableMenuItem and GetMenuState first look the handle up
 * in the table here and pass handles they do not find to the popup menus. The default processing's
 * question goes the other way, from window to handle to record. The tables are shared without a
 * lock, so they belong to one thread.
 */
#include "platform/win/winsystemmenu.h"

#include <map>

#include "platform/win/mvhandletable.h"
#include "platform/win/winmenu.h"

namespace {

constexpr uintptr_t FirstMenuHandle = 0x05000000;
constexpr UINT NoItem = 0xFFFFFFFF;

// The system commands that a system menu holds.
constexpr UINT SystemCommands[] = {0xF000, 0xF010, 0xF020, 0xF030, SC_CLOSE, 0xF120};

// A command missing from the map is enabled, so a fresh record needs no setup.
struct mvsystemmenu {
    // The commands that are not enabled, with their state.
    std::map<UINT, UINT> states;
};

mvhandletable<HMENU, mvsystemmenu>& Menus() {
    static mvhandletable<HMENU, mvsystemmenu> table(FirstMenuHandle);
    return table;
}

std::map<HWND, HMENU>& MenuOfWindow() {
    static std::map<HWND, HMENU> menus;
    return menus;
}

bool IsSystemCommand(UINT item) {
    for (UINT command : SystemCommands) {
        if (command == item) {
            return true;
        }
    }
    return false;
}

// Null covers an unknown handle, a position instead of a command, and a command outside the list.
mvsystemmenu* FindMenu(HMENU menu, UINT item, UINT flags) {
    mvsystemmenu* found = Menus().Find(menu);
    return found != nullptr && (flags & MF_BYPOSITION) == 0 && IsSystemCommand(item) ? found : nullptr;
}

} // namespace

HMENU GetSystemMenu(HWND window, BOOL revert) {
    if (!IsWindow(window)) {
        return nullptr;
    }
    auto& menus = MenuOfWindow();
    auto found = menus.find(window);
    if (revert) {
        if (found != menus.end()) {
            // The record and the map entry go together; a handle kept from before the revert is no
            // longer found, and the next call makes a new one.
            Menus().Remove(found->second);
            menus.erase(found);
        }
        return nullptr;
    }
    if (found != menus.end()) {
        return found->second;
    }
    HMENU handle = Menus().Add(std::make_unique<mvsystemmenu>());
    menus[window] = handle;
    return handle;
}

UINT EnableMenuItem(HMENU menu, UINT item, UINT flags) {
    if (Menus().Find(menu) == nullptr) {
        return mvEnablePopupMenuItem(menu, item, flags);
    }
    mvsystemmenu* found = FindMenu(menu, item, flags);
    if (found == nullptr) {
        return NoItem;
    }
    const UINT previous = found->states.count(item) != 0 ? found->states[item] : MF_ENABLED;
    const UINT state = flags & (MF_GRAYED | MF_DISABLED);
    // Enabling erases the entry instead of storing zero, because mvIsSystemCommandEnabled takes
    // the mere presence of an entry as disabled.
    if (state == MF_ENABLED) {
        found->states.erase(item);
    } else {
        found->states[item] = state;
    }
    return previous;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
    if (Menus().Find(menu) == nullptr) {
        return mvGetPopupMenuState(menu, item, flags);
    }
    mvsystemmenu* found = FindMenu(menu, item, flags);
    if (found == nullptr) {
        return NoItem;
    }
    return found->states.count(item) != 0 ? found->states[item] : MF_ENABLED;
}

bool mvIsSystemCommandEnabled(HWND window, UINT command) {
    const auto& menus = MenuOfWindow();
    const auto found = menus.find(window);
    if (found == menus.end()) {
        return true;
    }
    const mvsystemmenu* menu = Menus().Find(found->second);
    // The low four bits of a system command are not part of its identity: 0xF012 is looked up as
    // 0xF010.
    return menu == nullptr || menu->states.count(command & 0xFFF0) == 0;
}
