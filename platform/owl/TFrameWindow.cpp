#include "platform/owl/TFrameWindow.h"

// clang-format off
DEFINE_RESPONSE_TABLE1(TFrameWindow, TWindow)
    EV_WM_SIZE,
    EV_MESSAGE(WM_ACTIVATE, EvActivateMessage),
    EV_WM_SETFOCUS,
END_RESPONSE_TABLE;
// clang-format on

TFrameWindow::TFrameWindow(TWindow* parent, LPCWSTR title, TWindow* clientWnd, bool, TModule* module)
    : TWindow(parent, title, module), clientWnd_(clientWnd) {
    Attr.Style = WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN;
    if (clientWnd_ != nullptr) {
        clientWnd_->SetParent(this);
        clientWnd_->Attr.Style = (clientWnd_->Attr.Style & ~(WS_OVERLAPPEDWINDOW | WS_POPUP)) | WS_CHILD |
                                 WS_VISIBLE | WS_CLIPSIBLINGS;
        clientWnd_->EnableAutoCreate();
    }
}

bool TFrameWindow::SetIcon(TModule*, TResId resId) {
    iconId_ = resId;
    return true;
}

bool TFrameWindow::SetIconSm(TModule*, TResId resId) {
    iconSmId_ = resId;
    return true;
}

void TFrameWindow::SetupWindow() {
    TWindow::SetupWindow();
    LayoutClient();
}

void TFrameWindow::LayoutClient() {
    if (clientWnd_ != nullptr && clientWnd_->IsWindow()) {
        clientWnd_->MoveWindow(GetClientRect(), true);
    }
}

void TFrameWindow::EvSize(UINT sizeType, const TSize& size) {
    TWindow::EvSize(sizeType, size);
    LayoutClient();
}

bool TFrameWindow::HoldFocusHWnd(HWND hWndLose, HWND hWndGain) {
    if (!::IsChild(HWindow, hWndLose) || (hWndGain != nullptr && ::IsChild(HWindow, hWndGain))) {
        return false;
    }
    restoreFocus_ = hWndLose;
    return true;
}

// Deactivated: the focused child is held; activated: the default handling
// focuses the frame, which passes the focus on to the held child.
LRESULT TFrameWindow::EvActivateMessage(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = ::GetFocus();
        if (focus != nullptr && focus != HWindow) {
            HoldFocusHWnd(focus, reinterpret_cast<HWND>(lParam));
        }
    }
    return DefaultProcessing();
}

void TFrameWindow::EvSetFocus(HWND lostFocus) {
    if (restoreFocus_ != nullptr && ::IsWindow(restoreFocus_) && ::IsChild(HWindow, restoreFocus_) &&
        ::IsWindowVisible(restoreFocus_) && ::IsWindowEnabled(restoreFocus_)) {
        ::SetFocus(restoreFocus_);
        return;
    }
    restoreFocus_ = nullptr;
    TWindow::EvSetFocus(lostFocus);
}
