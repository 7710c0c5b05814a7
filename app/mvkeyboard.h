// mvkeyboard: the on-screen maths keyboard, a tool window for classroom
// whiteboards. It never takes the focus or activates: a key pressed on it
// types its characters into whichever control has the keyboard focus (an
// equation edit, say), which keeps it. Its four panes, side by side, hold
// variables, the number pad, signs and functions; the layout constants
// below are exported by the library so that hosts can place it.
//
// IsActivated tells whether a click on the keyboard is what changed the
// application's activation, so that the application does not then raise
// its main window over the keyboard.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/owl/TFont.h"
#include "platform/owl/TWindow.h"

#define MV_KEYBOARD_EXPORT extern "C" __attribute__((visibility("default"))) const int
MV_KEYBOARD_EXPORT WINDOW_HEIGHT;
MV_KEYBOARD_EXPORT WINDOW_TITLE_HEIGHT;
MV_KEYBOARD_EXPORT BORDER_WIDTH;
MV_KEYBOARD_EXPORT TEXT_PANE_WIDTH;
MV_KEYBOARD_EXPORT MAIN_PANE_WIDTH;
MV_KEYBOARD_EXPORT DATA_PANE_WIDTH;
MV_KEYBOARD_EXPORT EXTRA_PANE_WIDTH;
MV_KEYBOARD_EXPORT START_X;
MV_KEYBOARD_EXPORT START_Y;
#undef MV_KEYBOARD_EXPORT

class mvkeyboard : public TWindow {
public:
    // One key: its caption and the characters it types.
    struct TKey {
        std::u16string caption;
        std::u16string text;
        TRect place; // in client coordinates
    };

    explicit mvkeyboard(TWindow* parent = nullptr);

    bool IsActivated() const { return activated_; }
    void SetActivated(bool activated) { activated_ = activated; }
    const std::vector<TKey>& GetKeys() const { return keys_; }
    // The key at a client point, or null.
    const TKey* KeyAt(const TPoint& point) const;
    // Places the keyboard at the foot of the main window's workspace, clear
    // of the tool windows shown and never over the bars above the workspace.
    void PlaceIn(HWND mainWindow);

    void SetupWindow() override;
    void Paint(TDC& dc, bool erase, TRect& rect) override;

protected:
    LRESULT EvMouseActivate(WPARAM, LPARAM);
    void EvLButtonDown(UINT keys, const TPoint& point);
    void EvClose();

private:
    // Types the key's characters into the focused control.
    static void Type(const TKey& key);

    std::vector<TKey> keys_;
    std::unique_ptr<TFont> font_;
    bool activated_ = false;

    DECLARE_RESPONSE_TABLE(mvkeyboard);
};
