// Shared by the rich-text editor's tests: an editor in a visible popup,
// input delivered as the application's loop delivers it, and key chords.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/owl/TWindow.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/mvuserinput.h"
#include "tests/platform/win/mvwintesting.h"
#include "ui/mvrichedit.h"

class mvrichedittest : public mvwindowtest {
protected:
    // An editor of 380 by 180 pixels with the focus, in a popup of its own.
    mvrichedit* MakeEditor(uint32_t options, LPCWSTR text) {
        parent_ = std::make_unique<TWindow>(static_cast<TWindow*>(nullptr), u"parent");
        parent_->Attr.Style = WS_POPUP | WS_VISIBLE;
        parent_->Attr.W = 400;
        parent_->Attr.H = 200;
        auto* edit = new mvrichedit(parent_.get(), 7055, text, 0, 0, 380, 180, options);
        EXPECT_TRUE(parent_->Create());
        edit->SetFocus();
        mvmessagepump::PumpPending();
        return edit;
    }
    // Delivers the queued input as the application's loop does: the
    // windows' pre-processing first, then translation and dispatch.
    static void PumpLikeTheApplication() {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            bool taken = false;
            for (HWND handle = msg.hwnd; handle != nullptr && !taken; handle = GetParent(handle)) {
                TWindow* window = TWindow::GetWindowPtr(handle);
                taken = window != nullptr && window->PreProcessMsg(msg);
            }
            if (!taken) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        }
    }
    static void Chord(UINT modifier, UINT key) {
        mvuserinput::KeyDown(modifier);
        mvuserinput::PressKey(key);
        mvuserinput::KeyUp(modifier);
    }

    std::unique_ptr<TWindow> parent_;
};
