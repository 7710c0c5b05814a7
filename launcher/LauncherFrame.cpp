/*
 * Runs the launcher's top-level window and ties it to the message loop. Procedure finds the
 * LauncherFrame through the window's user data, which WM_CREATE sets; OnCreate then makes the view
 * and registers the frame as message filter and idle handler, and OnDestroy takes both back and
 * posts the quit message. In between, PreTranslateMessage offers a message first to the
 * accelerators and then to the view.
 */
#include "launcher/LauncherFrame.h"

#include <utility>

#include "launcher/launcherresources.h"
#include "platform/win/locale.h"
#include "platform/win/mvwindowclass.h"
#include "platform/win/resource.h"
#include "platform/win/winaccel.h"
#include "platform/win/winmessages.h"

namespace {

constexpr const char16_t* FrameClassName = u"BrenholtFrame";
// The frame's one handled command (New): taken and ignored.
constexpr WORD ID_FILE_NEW = 57600;
constexpr int TitleLength = 256;

} // namespace

LauncherFrame::LauncherFrame(mvmessageloop& loop, std::u16string programFolder)
    : loop_(loop), programFolder_(std::move(programFolder)) {}

LauncherFrame::~LauncherFrame() {
    // Destroying the window here runs OnDestroy while the view and the loop still exist. After a
    // close by the user, window_ is already null and nothing is left to do.
    if (IsWindow(window_)) {
        DestroyWindow(window_);
    }
}

bool LauncherFrame::Create() {
    if (!mvwindowclass::RegisterOnce(FrameClassName, Procedure)) {
        return false;
    }
    WCHAR title[TitleLength] = {};
    LoadStringW(GetLauncherInstance(), IDR_MAINFRAME, title, TitleLength);
    // A table that cannot be loaded leaves accelerators_ null, which PreTranslateMessage allows
    // for; Create does not fail over it.
    accelerators_ = LoadAcceleratorsW(GetLauncherInstance(), MAKEINTRESOURCEW(IDR_MAINFRAME));
    // Passing this lets WM_CREATE find the object. OnCreate runs inside this call, and its -1
    // makes the call return null.
    window_ = CreateWindowExW(0, FrameClassName, title, Style, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, nullptr, nullptr, GetLauncherInstance(), this);
    return window_ != nullptr;
}

LRESULT CALLBACK LauncherFrame::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        auto* frame =
            static_cast<LauncherFrame*>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(frame));
        // Stored now because OnCreate uses window_ before CreateWindowExW has returned the handle.
        frame->window_ = window;
        return frame->OnCreate();
    }
    auto* frame = reinterpret_cast<LauncherFrame*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Messages before WM_CREATE, such as WM_NCCREATE, and any after WM_NCDESTROY find no frame and
    // get the default handling.
    if (frame == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    switch (message) {
    case WM_SIZE:
        // The frame can be sized while it has no view yet. The words of lParam are the new client
        // width and height, so the view goes on filling the frame.
        if (frame->view_ != nullptr && frame->view_->GetHandle() != nullptr) {
            MoveWindow(frame->view_->GetHandle(), 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        }
        return 0;
    case WM_SETFOCUS:
        if (frame->view_ != nullptr && frame->view_->GetHandle() != nullptr) {
            SetFocus(frame->view_->GetHandle());
        }
        return 0;
    case WM_COMMAND:
        if (LOWORD(wParam) == ID_FILE_NEW) {
            return 0;
        }
        break;
    case WM_DESTROY:
        frame->OnDestroy();
        break;
    case WM_NCDESTROY:
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        frame->window_ = nullptr;
        break;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// The frame has no menu; the view fills its client area with the start page.
LRESULT LauncherFrame::OnCreate() {
    const std::u16string address = LauncherView::StartAddress(programFolder_, GetUserLanguageAbbreviation());
    view_ = std::make_unique<LauncherView>(programFolder_, window_);
    RECT client;
    GetClientRect(window_, &client);
    if (!view_->Create(address, client)) {
        return -1;
    }
    loop_.AddMessageFilter(this);
    loop_.AddIdleHandler(this);
    return 0;
}

void LauncherFrame::OnDestroy() {
    if (view_ != nullptr) {
        view_->OnDestroy();
    }
    loop_.RemoveMessageFilter(this);
    loop_.RemoveIdleHandler(this);
    PostQuitMessage(0);
}

bool LauncherFrame::PreTranslateMessage(MSG* message) {
    if (accelerators_ != nullptr && TranslateAcceleratorW(window_, accelerators_, message) != 0) {
        return true;
    }
    return view_ != nullptr && view_->PreTranslateMessage(message);
}

bool LauncherFrame::OnIdle() {
    return false;
}
