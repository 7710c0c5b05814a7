// TPopupMenu: a popup menu of the class library, owning its menu handle
// (destroyed with the object). Items and nested popups are appended in
// order; TrackPopupMenu shows it at a screen point for an owner window,
// which gets the chosen command as WM_COMMAND (see platform/win/winmenu.h).
// A window answers the states of a menu's items with TMenuItemEnabler.
#pragma once

#include "platform/owl/TPoint.h"
#include "platform/win/winmenu.h"

class TPopupMenu {
public:
    TPopupMenu();
    ~TPopupMenu();
    TPopupMenu(const TPopupMenu&) = delete;
    TPopupMenu& operator=(const TPopupMenu&) = delete;

    HMENU GetHandle() const { return handle_; }
    bool AppendMenu(UINT flags, UINT id, LPCWSTR text);
    bool AppendSeparator() { return AppendMenu(MF_SEPARATOR, 0, nullptr); }
    // Appends popup as a nested popup; its handle moves into this menu,
    // which destroys it, and popup is left without one.
    bool AppendPopup(TPopupMenu& popup, LPCWSTR text);
    int GetMenuItemCount() const { return ::GetMenuItemCount(handle_); }
    // The TrackPopupMenu result (winmenu.h).
    int TrackPopupMenu(UINT flags, const TPoint& point, HWND owner) const;

private:
    HMENU handle_;
};
