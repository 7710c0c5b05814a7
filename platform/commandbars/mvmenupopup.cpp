// TrackPopupMenu (platform/win/winmenu.h): the menu is copied into a popup
// command bar, each nested popup into the control's own bar, and shown by
// the command bars' popup, so that programs' menus and the command bars'
// context menus look and answer alike.
#include <string>

#include "platform/commandbars/mvcommandbar.h"
#include "platform/commandbars/mvcommandbarcontrol.h"
#include "platform/commandbars/mvcommandbarcontrols.h"
#include "platform/commandbars/mvcommandbarpopup.h"
#include "platform/win/winmenu.h"
#include "platform/win/winmessages.h"

namespace {

VARIANT_BOOL AsVariant(bool value) {
    return value ? VARIANT_TRUE : VARIANT_FALSE;
}

std::u16string ItemText(HMENU menu, int position) {
    std::u16string text(static_cast<size_t>(GetMenuStringW(menu, position, nullptr, 0, MF_BYPOSITION)) + 1,
                        u'\0');
    text.resize(static_cast<size_t>(
        GetMenuStringW(menu, position, text.data(), static_cast<int>(text.size()), MF_BYPOSITION)));
    return text;
}

// The menu's items as the bar's controls; a separator starts a group at the next item.
void CopyItems(HMENU menu, mvcommandbar& bar) {
    bool groupStarts = false;
    for (int position = 0; position < GetMenuItemCount(menu); ++position) {
        const UINT flags = mvGetMenuItemFlags(menu, static_cast<UINT>(position), MF_BYPOSITION);
        if ((flags & MF_SEPARATOR) != 0) {
            groupStarts = true;
            continue;
        }
        const HMENU popup = GetSubMenu(menu, position);
        const LONG id = popup != nullptr ? 0 : static_cast<LONG>(GetMenuItemID(menu, position));
        mvcommandbarcontrol* control = bar.Controls().Append(
            popup != nullptr ? ControlTypePopup : ControlTypeButton, id, ItemText(menu, position));
        control->SetBeginGroup(groupStarts);
        control->put_Enabled(AsVariant((flags & (MF_GRAYED | MF_DISABLED)) == 0));
        control->put_Checked(AsVariant((flags & MF_CHECKED) != 0));
        if (popup != nullptr) {
            CopyItems(popup, *control->PopupBar());
        }
        groupStarts = false;
    }
}

// The owner sets the states of the menu and of each nested popup, as they would open.
void AskOwner(HWND owner, HMENU menu, int position) {
    SendMessageW(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu),
                 MAKELPARAM(static_cast<WORD>(position), FALSE));
    for (int inner = 0; inner < GetMenuItemCount(menu); ++inner) {
        if (const HMENU popup = GetSubMenu(menu, inner)) {
            AskOwner(owner, popup, inner);
        }
    }
}

} // namespace

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
    if (!IsMenu(menu) || !IsWindow(owner)) {
        return FALSE;
    }
    const bool notify = (flags & TPM_NONOTIFY) == 0;
    if (notify) {
        SendMessageW(owner, WM_ENTERMENULOOP, TRUE, 0);
        AskOwner(owner, menu, 0);
    }
    LONG chosen = 0;
    // The owner may have destroyed the menu while setting it up.
    if (IsMenu(menu)) {
        const mvcomptr<mvcommandbar> bar = mvcommandbar::Create(u"", BarKindPopup, nullptr);
        CopyItems(menu, *bar);
        if (const mvcomptr<mvcommandbarcontrol> picked = mvcommandbarpopup::Run(*bar, POINT{x, y}, owner)) {
            chosen = picked->Id();
        }
    }
    if (notify && IsWindow(owner)) {
        SendMessageW(owner, WM_EXITMENULOOP, TRUE, 0);
    }
    if ((flags & TPM_RETURNCMD) != 0) {
        return chosen;
    }
    if (chosen != 0 && IsWindow(owner)) {
        PostMessageW(owner, WM_COMMAND, static_cast<WPARAM>(chosen), 0);
    }
    return TRUE;
}
