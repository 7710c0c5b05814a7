/*
 * Carries a window's answer about a command over to its menu item. EnableItems makes a short-lived
 * enabler for each command item and hands it to the window's EvCommandEnable, whose calls to the
 * setters change the menu at once. Each setter calls the base class first.
 */
#include "platform/owl/TMenuItemEnabler.h"

#include "platform/owl/TWindow.h"

TMenuItemEnabler::TMenuItemEnabler(HMENU menu, UINT id, HWND receiver)
    : TCommandEnabler(id, receiver), menu_(menu) {}

void TMenuItemEnabler::Enable(bool enable) {
    TCommandEnabler::Enable(enable);
    EnableMenuItem(menu_, GetId(), MF_BYCOMMAND | (enable ? MF_ENABLED : MF_GRAYED));
}

void TMenuItemEnabler::SetCheck(int state) {
    TCommandEnabler::SetCheck(state);
    // Only Checked ticks the item; any other state clears the tick.
    CheckMenuItem(menu_, GetId(), MF_BYCOMMAND | (state == Checked ? MF_CHECKED : MF_UNCHECKED));
}

void TMenuItemEnabler::SetText(LPCWSTR text) {
    TCommandEnabler::SetText(text);
    // ModifyMenuW replaces the item's flags along with its text, so the greyed and ticked state is
    // read first and passed back.
    const UINT state = mvGetMenuItemFlags(menu_, GetId(), MF_BYCOMMAND);
    ModifyMenuW(menu_, GetId(), MF_BYCOMMAND | (state & (MF_GRAYED | MF_DISABLED | MF_CHECKED)), GetId(),
                text);
}

void TMenuItemEnabler::EnableItems(HMENU menu, TWindow& window) {
    for (int position = 0; position < GetMenuItemCount(menu); ++position) {
        const UINT id = GetMenuItemID(menu, position);
        // Separators (0) and nested popups have no command to ask about.
        if (id != 0 && id != MV_NO_MENU_ITEM) {
            TMenuItemEnabler enabler(menu, id, window.GetHandle());
            window.EvCommandEnable(enabler);
        }
    }
}
