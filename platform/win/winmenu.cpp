#include "platform/win/winmenu.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/win/mvhandletable.h"

namespace {

// Apart from the system menus' range, so that each kind refuses the other's handles.
constexpr uintptr_t FirstPopupMenuHandle = 0x05800000;
constexpr UINT NoItem = MV_NO_MENU_ITEM;
constexpr UINT StateFlags = MF_GRAYED | MF_DISABLED;

struct mvmenuitem {
    UINT flags = MF_STRING;
    UINT id = 0;
    HMENU popup = nullptr; // owned: destroyed with the item
    std::u16string text;
};

struct mvmenurecord {
    std::vector<mvmenuitem> items;
};

mvhandletable<HMENU, mvmenurecord>& Menus() {
    static mvhandletable<HMENU, mvmenurecord> table(FirstPopupMenuHandle);
    return table;
}

// The item by position, or by command anywhere in the menu and its popups
// (as the platform searches), or null.
mvmenuitem* FindItem(HMENU menu, UINT item, UINT flags) {
    mvmenurecord* record = Menus().Find(menu);
    if (record == nullptr) {
        return nullptr;
    }
    if ((flags & MF_BYPOSITION) != 0) {
        return item < record->items.size() ? &record->items[item] : nullptr;
    }
    for (mvmenuitem& entry : record->items) {
        if (entry.popup != nullptr) {
            if (mvmenuitem* inner = FindItem(entry.popup, item, flags)) {
                return inner;
            }
        } else if ((entry.flags & MF_SEPARATOR) == 0 && entry.id == item) {
            return &entry;
        }
    }
    return nullptr;
}

// Whether the menu is inner or one of the popups inner holds.
bool Holds(HMENU inner, HMENU menu) {
    const mvmenurecord* record = Menus().Find(inner);
    if (inner == menu || record == nullptr) {
        return inner == menu;
    }
    return std::any_of(record->items.begin(), record->items.end(), [menu](const mvmenuitem& entry) {
        return entry.popup != nullptr && Holds(entry.popup, menu);
    });
}

// A popup item must name a menu that exists and does not hold the menu it
// joins: a ring of popups would have no end to search or destroy.
bool CanHoldPopup(HMENU menu, HMENU popup) {
    return Menus().Find(popup) != nullptr && !Holds(popup, menu);
}

mvmenuitem MakeItem(UINT flags, UINT_PTR item, LPCWSTR text) {
    mvmenuitem entry;
    entry.flags = flags & ~(MF_BYPOSITION);
    if ((flags & MF_POPUP) != 0) {
        entry.popup = reinterpret_cast<HMENU>(item);
    } else if ((flags & MF_SEPARATOR) == 0) {
        entry.id = static_cast<UINT>(item);
    }
    if (text != nullptr && (flags & MF_SEPARATOR) == 0) {
        entry.text = text;
    }
    return entry;
}

// Sets the flags of the mask to those given; the item's previous ones.
UINT SetItemFlags(HMENU menu, UINT item, UINT flags, UINT mask) {
    mvmenuitem* entry = FindItem(menu, item, flags);
    if (entry == nullptr) {
        return NoItem;
    }
    const UINT previous = entry->flags & mask;
    entry->flags = (entry->flags & ~mask) | (flags & mask);
    return previous;
}

} // namespace

HMENU CreatePopupMenu() {
    return Menus().Add(std::make_unique<mvmenurecord>());
}

BOOL DestroyMenu(HMENU menu) {
    std::unique_ptr<mvmenurecord> record = Menus().Remove(menu);
    if (record == nullptr) {
        return FALSE;
    }
    for (const mvmenuitem& entry : record->items) {
        if (entry.popup != nullptr) {
            DestroyMenu(entry.popup);
        }
    }
    return TRUE;
}

BOOL IsMenu(HMENU menu) {
    return Menus().Find(menu) != nullptr ? TRUE : FALSE;
}

BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR item, LPCWSTR text) {
    mvmenurecord* record = Menus().Find(menu);
    const HMENU popup = reinterpret_cast<HMENU>(item);
    if (record == nullptr || ((flags & MF_POPUP) != 0 && !CanHoldPopup(menu, popup))) {
        return FALSE;
    }
    record->items.push_back(MakeItem(flags, item, text));
    return TRUE;
}

BOOL ModifyMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR item, LPCWSTR text) {
    mvmenuitem* entry = FindItem(menu, position, flags);
    if (entry == nullptr || entry->popup != nullptr || (flags & MF_POPUP) != 0) {
        return FALSE;
    }
    *entry = MakeItem(flags, item, text);
    return TRUE;
}

int GetMenuItemCount(HMENU menu) {
    const mvmenurecord* record = Menus().Find(menu);
    return record != nullptr ? static_cast<int>(record->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
    const mvmenuitem* entry =
        position >= 0 ? FindItem(menu, static_cast<UINT>(position), MF_BYPOSITION) : nullptr;
    return entry == nullptr || entry->popup != nullptr ? NoItem : entry->id;
}

HMENU GetSubMenu(HMENU menu, int position) {
    const mvmenuitem* entry =
        position >= 0 ? FindItem(menu, static_cast<UINT>(position), MF_BYPOSITION) : nullptr;
    return entry != nullptr ? entry->popup : nullptr;
}

int GetMenuStringW(HMENU menu, UINT item, LPWSTR buffer, int size, UINT flags) {
    const mvmenuitem* entry = FindItem(menu, item, flags);
    if (entry == nullptr) {
        return 0;
    }
    if (buffer == nullptr || size <= 0) {
        return static_cast<int>(entry->text.size());
    }
    const size_t copied = std::min(entry->text.size(), static_cast<size_t>(size - 1));
    std::copy_n(entry->text.begin(), copied, buffer);
    buffer[copied] = u'\0';
    return static_cast<int>(copied);
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT check) {
    return SetItemFlags(menu, item, check, MF_CHECKED);
}

UINT mvGetMenuItemFlags(HMENU menu, UINT item, UINT flags) {
    const mvmenuitem* entry = FindItem(menu, item, flags);
    return entry != nullptr ? entry->flags : NoItem;
}

UINT mvEnablePopupMenuItem(HMENU menu, UINT item, UINT flags) {
    return SetItemFlags(menu, item, flags, StateFlags);
}

UINT mvGetPopupMenuState(HMENU menu, UINT item, UINT flags) {
    const mvmenuitem* entry = FindItem(menu, item, flags);
    if (entry == nullptr) {
        return NoItem;
    }
    // A popup's state carries its item count in the high byte, as the platform gives it.
    const UINT count = entry->popup != nullptr ? static_cast<UINT>(GetMenuItemCount(entry->popup)) << 8 : 0;
    return (entry->flags & (StateFlags | MF_CHECKED | MF_POPUP | MF_SEPARATOR)) | count;
}
