/*
 * Runs a frame around one client window: it turns the client into a child, refits it on setup and
 * on every resize, and applies the recorded icons once a window exists. Focus travels through two
 * handlers: deactivation stores the focused child, and the next focus on the frame hands it back.
 */
#include "platform/owl/TFrameWindow.h"

#include "platform/owl/TModule.h"
#include "platform/win/commctrl.h"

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
        // WS_CHILD can't be combined with WS_POPUP, and a client filling the frame needs no
        // caption or sizing border of its own, so those bits go first.
        clientWnd_->Attr.Style = (clientWnd_->Attr.Style & ~(WS_OVERLAPPEDWINDOW | WS_POPUP)) | WS_CHILD |
                                 WS_VISIBLE | WS_CLIPSIBLINGS;
        clientWnd_->EnableAutoCreate();
    }
}

TFrameWindow::~TFrameWindow() {
    // Icon handles are never reused, so the window's record may outlive them.
    for (HICON loaded : {bigIcon_.loaded, smallIcon_.loaded}) {
        if (loaded != nullptr) {
            DestroyIcon(loaded);
        }
    }
}

// Before the window exists this only records the module and id; SetupWindow applies them later.
bool TFrameWindow::SetIcon(TModule* module, TResId resId) {
    iconId_ = resId;
    bigIcon_.module = module;
    bigIcon_.id = resId;
    if (HWindow != nullptr) {
        ApplyIcon(bigIcon_, ICON_BIG);
    }
    return true;
}

bool TFrameWindow::SetIconSm(TModule* module, TResId resId) {
    iconSmId_ = resId;
    smallIcon_.module = module;
    smallIcon_.id = resId;
    if (HWindow != nullptr) {
        ApplyIcon(smallIcon_, ICON_SMALL);
    }
    return true;
}

// A null id leaves the current icon alone. If loading gives null, the window is told to drop its
// icon of that kind.
void TFrameWindow::ApplyIcon(windowicon& icon, WPARAM kind) {
    if (icon.id.IsNull()) {
        return;
    }
    const int side = GetSystemMetrics(kind == ICON_BIG ? SM_CXICON : SM_CXSMICON);
    const TModule languageOnly;
    const TModule& module = icon.module != nullptr ? *icon.module : languageOnly;
    HICON loaded = module.LoadIcon(icon.id, side);
    // The window gets the new icon before the old one is destroyed, so it never refers to a dead
    // handle.
    SendMessage(WM_SETICON, kind, reinterpret_cast<LPARAM>(loaded));
    if (icon.loaded != nullptr) {
        DestroyIcon(icon.loaded);
    }
    icon.loaded = loaded;
}

void TFrameWindow::SetupWindow() {
    TWindow::SetupWindow();
    ApplyIcon(bigIcon_, ICON_BIG);
    ApplyIcon(smallIcon_, ICON_SMALL);
    LayoutClient();
}

void TFrameWindow::LayoutClient() {
    // A resize can arrive while the frame is being created, before the client has a window, so
    // this does nothing until then.
    if (clientWnd_ != nullptr && clientWnd_->IsWindow()) {
        clientWnd_->MoveWindow(GetClientRect(), true);
    }
}

void TFrameWindow::EvSize(UINT sizeType, const TSize& size) {
    TWindow::EvSize(sizeType, size);
    LayoutClient();
}

bool TFrameWindow::HoldFocusHWnd(HWND hWndLose, HWND hWndGain) {
    // IsChild covers descendants at any depth but not the frame itself. A move between two
    // children of the frame is refused; a null gaining window counts as outside.
    if (!::IsChild(HWindow, hWndLose) || (hWndGain != nullptr && ::IsChild(HWindow, hWndGain))) {
        return false;
    }
    restoreFocus_ = hWndLose;
    return true;
}

// Deactivated: the focused child is held; activated: the default handling
// focuses the frame, which passes the focus on to the held child.
LRESULT TFrameWindow::EvActivateMessage(WPARAM wParam, LPARAM lParam) {
    // The low word holds the activation state, the high word the minimized state. On deactivation
    // lParam is the window being activated, which may be null.
    if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = ::GetFocus();
        if (focus != nullptr && focus != HWindow) {
            HoldFocusHWnd(focus, reinterpret_cast<HWND>(lParam));
        }
    }
    return DefaultProcessing();
}

void TFrameWindow::EvSetFocus(HWND lostFocus) {
    // The held child may have been destroyed, hidden or disabled meanwhile. In that case it is
    // forgotten and the base handling runs. After a successful return the handle stays held until
    // another child replaces it.
    if (restoreFocus_ != nullptr && ::IsWindow(restoreFocus_) && ::IsChild(HWindow, restoreFocus_) &&
        ::IsWindowVisible(restoreFocus_) && ::IsWindowEnabled(restoreFocus_)) {
        ::SetFocus(restoreFocus_);
        return;
    }
    restoreFocus_ = nullptr;
    TWindow::EvSetFocus(lostFocus);
}
