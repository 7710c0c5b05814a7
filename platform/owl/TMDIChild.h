// TMDIChild: a frame window inside an MDI client (TMDIClient): a child
// window with a caption whose client window is the document's window (a
// page). Clicking in it makes it the client's active child, and its
// document hears of it (WM_MDIACTIVATE); its commands
// (from its client's accelerators) go along the frame's command chain;
// closing it asks CanClose and then has the client destroy and delete it.
//
// Not here: minimising, and moving or sizing by the mouse (the window
// layer has no such frames).
#pragma once

#include "platform/owl/TFrameWindow.h"

class TMDIClient;

class TMDIChild : public TFrameWindow {
public:
    TMDIChild(TMDIClient& parent, LPCWSTR title = nullptr, TWindow* clientWnd = nullptr,
              bool shrinkToClient = false, TModule* module = nullptr);

    TMDIClient* GetMDIClient() const;
    bool IsMaximized() const;
    // Covers the client (maximised) or goes back to its own place.
    void Maximize();
    void Restore();

    bool Create() override;
    void SetupWindow() override;
    // When CanClose allows, the client destroys and deletes the child: the
    // caller must not touch it afterwards.
    void CloseWindow(int retVal = 0) override;
    LRESULT EvCommand(UINT id, HWND control, UINT notifyCode) override;
    void EvCommandEnable(TCommandEnabler& enabler) override;

protected:
    void CleanupWindow() override;
    LRESULT EvMouseActivate(WPARAM wParam, LPARAM lParam);
    // Hands the activation on to the document window.
    LRESULT EvMDIActivate(WPARAM wParam, LPARAM lParam);
    void EvSetFocus(HWND lostFocus);
    void EvClose();

private:
    TRect restored_; // the place before the child was maximised

    DECLARE_RESPONSE_TABLE(TMDIChild);
};
