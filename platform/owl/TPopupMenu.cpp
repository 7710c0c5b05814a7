/*
 * Wraps one menu handle, created with the object and destroyed with it unless another menu has
 * taken it over.
 */
#include "platform/owl/TPopupMenu.h"

TPopupMenu::TPopupMenu() : handle_(CreatePopupMenu()) {}

TPopupMenu::~TPopupMenu() {
    if (handle_ != nullptr) {
        DestroyMenu(handle_);
    }
}

bool TPopupMenu::AppendMenu(UINT flags, UINT id, LPCWSTR text) {
    return AppendMenuW(handle_, flags, id, text) != FALSE;
}

bool TPopupMenu::AppendPopup(TPopupMenu& popup, LPCWSTR text) {
    if (AppendMenuW(handle_, MF_POPUP, reinterpret_cast<UINT_PTR>(popup.handle_), text) == FALSE) {
        return false;
    }
    // Cleared only after a successful append; otherwise both menus would destroy the same handle.
    popup.handle_ = nullptr;
    return true;
}

int TPopupMenu::TrackPopupMenu(UINT flags, const TPoint& point, HWND owner) const {
    return ::TrackPopupMenu(handle_, flags, point.x, point.y, 0, owner, nullptr);
}
