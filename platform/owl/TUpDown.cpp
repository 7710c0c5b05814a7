/*
 * Wraps an up-down control in its 32-bit range and position messages and ties it to a buddy
 * window, whose text the control keeps in step with the position.
 */
#include "platform/owl/TUpDown.h"

TUpDown::TUpDown(TWindow* parent, int id, int x, int y, int width, int height, TWindow* buddy,
                 TModule* module)
    : TControl(parent, id, nullptr, x, y, width, height, module), buddy_(buddy) {
    Attr.Style = (Attr.Style & ~WS_TABSTOP) | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS;
}

TUpDown::TUpDown(TWindow* parent, int resourceId, TModule* module) : TControl(parent, resourceId, module) {}

void TUpDown::SetupWindow() {
    TControl::SetupWindow();
    // A buddy without a window is skipped and not tried again here, so create it first or call
    // SetBuddy later.
    if (buddy_ != nullptr && buddy_->GetHandle() != nullptr) {
        SetBuddy(buddy_->GetHandle());
    }
}

void TUpDown::SetRange(int low, int high) {
    SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(low), high);
}

void TUpDown::GetRange(int& low, int& high) const {
    // The control fills both through pointers; zeroing them first gives 0 and 0 if the message
    // goes unanswered.
    low = high = 0;
    SendMessage(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
}

int TUpDown::SetPos(int position) {
    // The result is the previous position, not the new one.
    return static_cast<int>(SendMessage(UDM_SETPOS32, 0, position));
}

int TUpDown::GetPos() const {
    return static_cast<int>(SendMessage(UDM_GETPOS32));
}

HWND TUpDown::SetBuddy(HWND buddy) {
    return reinterpret_cast<HWND>(SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy)));
}

HWND TUpDown::GetBuddy() const {
    return reinterpret_cast<HWND>(SendMessage(UDM_GETBUDDY));
}

int TUpDown::SetBase(int base) {
    // Returns the previous base, or 0 when the control refuses the new one.
    return static_cast<int>(SendMessage(UDM_SETBASE, static_cast<WPARAM>(base)));
}
