// TMDIFrame: a decorated frame whose client window is an MDI client. A
// command and its command-enable question take the same road: the tables
// of the MDI client, the frame itself and the active child, then the
// active child's document window through its own EvCommand and
// EvCommandEnable (which ask the application last), or, without a
// document, the application. So a page answers every command here that it
// answers when the command is sent to it alone, and a command shown
// enabled reaches the window that enabled it. While the active child is
// maximised, the frame's title names it: "Title - [Child]". The focus the
// frame is given goes on to the child that last held it, else to the client.
//
// Not here: the frame's menu and its Window popup (the command bars give
// both), and merging menus of the children.
#pragma once

#include <array>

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
    // road; true when some window or the application took it (a document
    // takes every command that reaches it).
    bool RouteCommand(UINT id, UINT notifyCode = 0);
    void RouteCommandEnable(TCommandEnabler& enabler);

    LRESULT EvCommand(UINT id, HWND control, UINT notifyCode) override;
    void EvCommandEnable(TCommandEnabler& enabler) override;

    TResId GetMenuResId() const { return menuResId_; }
    // Shows the active child's title in the frame's while it is maximised.
    void UpdateTitle();

protected:
    void EvSetFocus(HWND lostFocus);

private:
    // The windows asked by their tables before the document.
    std::array<TEventHandler*, 3> TableStops() const;

    TResId menuResId_;
    std::u16string baseTitle_;

    DECLARE_RESPONSE_TABLE(TMDIFrame);
};
