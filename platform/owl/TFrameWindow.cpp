#include "platform/owl/TFrameWindow.h"

// clang-format off
DEFINE_RESPONSE_TABLE1(TFrameWindow, TWindow)
    EV_WM_SIZE,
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
