// The launcher's main window: a frame of fixed size (caption and system menu
// only, no menu bar) whose client is the LauncherView showing the disc's
// start page. Its message filter translates the frame's keys (accelerator
// table IDR_MAINFRAME: standard file and editing keys that do nothing here,
// so they never reach the page), then lets the view filter the message.
#pragma once

#include <string>

#include "launcher/LauncherView.h"
#include "platform/win/mvmessageloop.h"
#include "platform/win/winuser.h"

class LauncherFrame : private mvmessagefilter, private mvidlehandler {
public:
    // The frame's style: WS_CAPTION and WS_SYSMENU (no sizing border, no
    // minimise or maximise box).
    static constexpr DWORD Style = 0x00C80000;

    LauncherFrame(mvmessageloop& loop, std::u16string programFolder);
    ~LauncherFrame() override;
    LauncherFrame(const LauncherFrame&) = delete;
    LauncherFrame& operator=(const LauncherFrame&) = delete;

    // Makes the window (no parent, Style); false when it cannot be made.
    bool Create();
    HWND GetHandle() const { return window_; }
    LauncherView* GetView() { return view_.get(); }

private:
    // mvmessagefilter, mvidlehandler
    bool PreTranslateMessage(MSG* message) override;
    bool OnIdle() override;

    LRESULT OnCreate();
    void OnDestroy();
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    mvmessageloop& loop_;
    std::u16string programFolder_;
    HWND window_ = nullptr;
    HACCEL accelerators_ = nullptr;
    std::unique_ptr<LauncherView> view_;
};
