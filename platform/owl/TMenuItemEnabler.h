// TMenuItemEnabler: the command-enable question for one item of a popup
// menu; the window's answer greys or enables the item, ticks it and changes
// its text. EnableItems puts the question for every command item of a menu
// (not of its nested popups, which are asked as they open) to a window,
// as the class library does when the window is sent WM_INITMENUPOPUP.
#pragma once

#include "platform/owl/TCommandEnabler.h"
#include "platform/win/winmenu.h"

class TWindow;

class TMenuItemEnabler : public TCommandEnabler {
public:
    TMenuItemEnabler(HMENU menu, UINT id, HWND receiver);

    void Enable(bool enable = true) override;
    void SetCheck(int state) override;
    void SetText(LPCWSTR text) override;

    static void EnableItems(HMENU menu, TWindow& window);

private:
    HMENU menu_;
};
