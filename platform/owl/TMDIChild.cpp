/*
 * Ties a frame window to the MDI client that holds it. Create takes its place from the client,
 * SetupWindow makes the child active there, and CleanupWindow has the client forget it. Maximising
 * is a style bit plus a move, with restored_ holding the place to return to. Commands and their
 * enabling go to the frame above the client first, and fall back to TFrameWindow when there is no
 * such frame.
 */
#include "platform/owl/TMDIChild.h"

#include "platform/owl/TMDIClient.h"
#include "platform/owl/TMDIFrame.h"

namespace {

constexpr DWORD ChildStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION |
                             WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

TMDIFrame* FrameOf(const TMDIChild& child) {
    const TMDIClient* client = child.GetMDIClient();
    // Null when the child has no MDI client or the client's parent is not a TMDIFrame; callers
    // then use the base class behaviour.
    return client != nullptr ? dynamic_cast<TMDIFrame*>(client->GetParentO()) : nullptr;
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TMDIChild, TFrameWindow)
    EV_MESSAGE(WM_MOUSEACTIVATE, EvMouseActivate),
    EV_MESSAGE(WM_MDIACTIVATE, EvMDIActivate),
    EV_WM_SETFOCUS,
    EV_WM_CLOSE,
END_RESPONSE_TABLE;
// clang-format on

TMDIChild::TMDIChild(TMDIClient& parent, LPCWSTR title, TWindow* clientWnd, bool shrinkToClient,
                     TModule* module)
    : TFrameWindow(&parent, title, clientWnd, shrinkToClient, module) {
    Attr.Style = ChildStyle;
    DisableAutoCreate();
}

// The document hears of its child's activation (lParam: the child being
// activated), not of its deactivation.
LRESULT TMDIChild::EvMDIActivate(WPARAM wParam, LPARAM lParam) {
    TWindow* document = GetClientWindow();
    if (document != nullptr && document->IsWindow() && reinterpret_cast<HWND>(lParam) == HWindow) {
        document->SendMessage(WM_MDIACTIVATE, wParam, lParam);
    }
    return 0;
}

TMDIClient* TMDIChild::GetMDIClient() const {
    return dynamic_cast<TMDIClient*>(GetParentO());
}

bool TMDIChild::IsMaximized() const {
    // Before the window exists the bit lives in Attr.Style, where Maximize puts it and Create
    // finds it.
    return ((IsWindow() ? GetStyle() : Attr.Style) & WS_MAXIMIZE) != 0;
}

void TMDIChild::Maximize() {
    TMDIClient* client = GetMDIClient();
    if (!IsWindow() || client == nullptr) {
        Attr.Style |= WS_MAXIMIZE;
        return;
    }
    // A repeated call must not overwrite restored_ with the maximised place; it just fits the
    // child to the client again.
    if (!IsMaximized()) {
        restored_ = GetWindowRect();
        TPoint corner(restored_.left, restored_.top);
        client->ScreenToClient(corner);
        // A child window is moved in its parent's client coordinates, so the screen place is
        // converted: a left of 300 with the client's origin at 100 is kept as 200.
        restored_ = TRect(corner.x, corner.y, corner.x + restored_.Width(), corner.y + restored_.Height());
        ModifyStyle(0, WS_MAXIMIZE);
    }
    MoveWindow(client->MaximizedRect(*this), true);
    client->UpdateFrameTitle();
}

void TMDIChild::Restore() {
    if (!IsWindow() || !IsMaximized()) {
        Attr.Style &= ~WS_MAXIMIZE;
        return;
    }
    ModifyStyle(WS_MAXIMIZE, 0);
    MoveWindow(restored_, true);
    if (TMDIClient* client = GetMDIClient()) {
        client->UpdateFrameTitle();
    }
}

// A new child takes the next cascade place, or covers the client when it is made maximised.
bool TMDIChild::Create() {
    TMDIClient* client = GetMDIClient();
    if (client == nullptr || !client->IsWindow()) {
        return false;
    }
    // Set even for a child created maximised, so that Restore has a place to go back to.
    restored_ = client->NextCascadeRect();
    const TRect place = IsMaximized() ? client->MaximizedRect(*this) : restored_;
    Attr.X = place.left;
    Attr.Y = place.top;
    Attr.W = place.Width();
    Attr.H = place.Height();
    return TFrameWindow::Create();
}

void TMDIChild::SetupWindow() {
    TFrameWindow::SetupWindow();
    if (TMDIClient* client = GetMDIClient()) {
        client->ActivateChild(this);
    }
}

void TMDIChild::CloseWindow(int) {
    if (!CanClose()) {
        return;
    }
    // The client deletes the child here, so nothing may use this object after the call.
    if (TMDIClient* client = GetMDIClient()) {
        client->DestroyChild(this);
    } else {
        Destroy();
    }
}

// Commands the child's document sends it (its accelerators) take the frame's road.
LRESULT TMDIChild::EvCommand(UINT id, HWND control, UINT notifyCode) {
    // Menu and accelerator commands carry no control. Notifications from a control skip the frame
    // and go to the base class, as do commands the frame does not take.
    if (control == nullptr) {
        if (TMDIFrame* frame = FrameOf(*this); frame != nullptr && frame->RouteCommand(id, notifyCode)) {
            return 0;
        }
    }
    return TFrameWindow::EvCommand(id, control, notifyCode);
}

void TMDIChild::EvCommandEnable(TCommandEnabler& enabler) {
    if (TMDIFrame* frame = FrameOf(*this)) {
        // Unlike EvCommand, this does not ask the base class once a frame is found.
        frame->RouteCommandEnable(enabler);
        return;
    }
    TFrameWindow::EvCommandEnable(enabler);
}

void TMDIChild::CleanupWindow() {
    // The client drops its reference before the base class cleans up.
    if (TMDIClient* client = GetMDIClient()) {
        client->Forget(this);
    }
    TFrameWindow::CleanupWindow();
}

// A click anywhere in the child (its document passes the question up) activates it.
LRESULT TMDIChild::EvMouseActivate(WPARAM, LPARAM) {
    // A click in the child that is already active does not activate it again.
    if (TMDIClient* client = GetMDIClient(); client != nullptr && client->GetActiveMDIChild() != this) {
        client->ActivateChild(this);
    }
    return 0;
}

// The focus given to the child goes on to its document.
void TMDIChild::EvSetFocus(HWND) {
    if (TWindow* document = GetClientWindow(); document != nullptr && document->IsWindow()) {
        document->SetFocus();
    }
}

void TMDIChild::EvClose() {
    // Goes through CloseWindow so that CanClose is asked and the client does the destroying.
    CloseWindow();
}
