// TMDIFrame: a decorated frame whose client window is an MDI client. It
// routes a command along the chain of the class library: the active
// child's document window, the active child, the MDI client, the frame
// itself, then the application; the command-enable question goes to the
// MDI client and the frame first, then to the active document window
// (which asks the application last). While the active child is maximised,
// the frame's title names it: "Title - [Child]".
//
// Not here: the frame's menu and its Window popup (the command bars give
// both), and merging menus of the children.
#pragma once

#include "platform/owl/TDecoratedFrame.h"

class TMDIChild;
class TMDIClient;

class TMDIFrame : public TDecoratedFrame {
public:
    TMDIFrame(LPCWSTR title, TResId menuResId, TMDIClient& clientWnd, bool trackMenuSelection = false,
              TModule* module = nullptr);

    TMDIClient* GetClientWindow() const;
    // The active child's document window (its client window), or null.
    TWindow* GetActiveDocument() const;

    // A command (from a menu, a command bar or an accelerator) along the
    // chain; true when some window or the application took it.
    bool RouteCommand(UINT id, UINT notifyCode = 0);
    void RouteCommandEnable(TCommandEnabler& enabler);

    LRESULT EvCommand(UINT id, HWND control, UINT notifyCode) override;
    void EvCommandEnable(TCommandEnabler& enabler) override;

    TResId GetMenuResId() const { return menuResId_; }
    // Shows the active child's title in the frame's while it is maximised.
    void UpdateTitle();

private:
    TResId menuResId_;
    std::u16string baseTitle_;
};
