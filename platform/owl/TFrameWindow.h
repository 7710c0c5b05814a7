// TFrameWindow: a top-level window (owned by its parent window, when it
// has one) whose client area is filled by a client window: the client is
// made a child of the frame, created with it and kept the size of the
// frame's client area.
//
// Not here: menus, the frame's keyboard handling, and window icons (the
// platform loads no icon resources: SetIcon and SetIconSm keep the request
// only).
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

    void SetupWindow() override;

protected:
    // Places the client window (and, in derived frames, the decorations).
    virtual void LayoutClient();
    void EvSize(UINT sizeType, const TSize& size);

private:
    TWindow* clientWnd_;
    TResId iconId_;
    TResId iconSmId_;

    DECLARE_RESPONSE_TABLE(TFrameWindow);
};
