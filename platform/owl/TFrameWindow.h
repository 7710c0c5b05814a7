// TFrameWindow: a top-level window (owned by its parent window, when it
// has one) whose client area is filled by a client window: the client is
// made a child of the frame, created with it and kept the size of the
// frame's client area.
//
// When the frame is deactivated while a child window has the focus, the
// frame holds that window (HoldFocusHWnd) and gives it the focus back when
// the frame is activated or focused again.
//
// The big and small icons (SetIcon, SetIconSm) are icon resources of the
// module named, else of the language module; the frame loads them at the
// system's icon sizes and gives them to its window (WM_SETICON) when it is
// set up, or at once when it already exists.
//
// Not here: menus, the frame's keyboard handling.
#pragma once

#include "platform/owl/TResId.h"
#include "platform/owl/TWindow.h"

class TFrameWindow : public TWindow {
public:
    TFrameWindow(TWindow* parent, LPCWSTR title = nullptr, TWindow* clientWnd = nullptr,
                 bool shrinkToClient = false, TModule* module = nullptr);

    TWindow* GetClientWindow() const { return clientWnd_; }
    bool SetIcon(TModule* module, TResId resId);
    bool SetIconSm(TModule* module, TResId resId);
    TResId GetIconId() const { return iconId_; }
    TResId GetIconSmId() const { return iconSmId_; }
    ~TFrameWindow() override;

    void SetupWindow() override;

    // A child losing the focus to a window outside the frame (or to none)
    // is kept for the frame's next activation: true when it was kept.
    virtual bool HoldFocusHWnd(HWND hWndLose, HWND hWndGain);
    // The child that gets the focus back; null when none is held.
    HWND GetHeldFocus() const { return restoreFocus_; }

protected:
    // Places the client window (and, in derived frames, the decorations).
    virtual void LayoutClient();
    void EvSize(UINT sizeType, const TSize& size);
    LRESULT EvActivateMessage(WPARAM wParam, LPARAM lParam);
    void EvSetFocus(HWND lostFocus);

private:
    struct windowicon {
        TModule* module = nullptr;
        TResId id;
        HICON loaded = nullptr;
    };
    // Loads the icon at the size of its kind (ICON_BIG or ICON_SMALL) and
    // gives it to the window, which then shows it instead of the last one.
    void ApplyIcon(windowicon& icon, WPARAM kind);

    TWindow* clientWnd_;
    TResId iconId_;
    TResId iconSmId_;
    windowicon bigIcon_;
    windowicon smallIcon_;
    HWND restoreFocus_ = nullptr;

    DECLARE_RESPONSE_TABLE(TFrameWindow);
};
