/*
 * Keeps one of the MDI children active and carries out the MDI messages on them. The handlers that
 * name a child look it up through ChildOf, where a null handle stands for the active child.
 * Activation ends in ActivateChild, which raises the child, tells both sides of the change,
 * refreshes the frame's title and moves the focus. DestroyChild chooses a successor only when
 * active_ is empty, and Forget is what empties it. GetMDIChildren builds a fresh list on each
 * call, so a loop over it is not disturbed when children are destroyed.
 */
#include "platform/owl/TMDIClient.h"

#include <algorithm>

#include "platform/owl/TCommandEnabler.h"
#include "platform/owl/TMDIChild.h"
#include "platform/owl/TMDIFrame.h"

namespace {

// How far each new child sits below and right of the one before, and how
// many steps the cascade takes before it starts again at the corner.
constexpr int CascadeStep = 24;
constexpr int CascadeSteps = 8;

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TMDIClient, TWindow)
    EV_MESSAGE(WM_MDIACTIVATE, EvMDIActivate),
    EV_MESSAGE(WM_MDINEXT, EvMDINext),
    EV_MESSAGE(WM_MDIMAXIMIZE, EvMDIMaximize),
    EV_MESSAGE(WM_MDIRESTORE, EvMDIRestore),
    EV_MESSAGE(WM_MDIGETACTIVE, EvMDIGetActive),
    EV_MESSAGE(WM_MDIDESTROY, EvMDIDestroy),
    EV_MESSAGE(WM_MDISETMENU, EvMDISetMenu),
    EV_WM_SIZE,
    EV_WM_SETFOCUS,
    EV_COMMAND(CmCloseChildrenId, CmCloseChildren),
    EV_COMMAND_ENABLE(CmCloseChildrenId, CeCloseChildren),
END_RESPONSE_TABLE;
// clang-format on

TMDIClient::TMDIClient(TModule* module) : TWindow(static_cast<TWindow*>(nullptr), nullptr, module) {
    Attr.Style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    Attr.ExStyle = WS_EX_CLIENTEDGE;
}

LPCWSTR TMDIClient::GetClassName() {
    return MDICLIENT_CLASS;
}

// The order is that of GetChildren. Windows of other types and children without a window are left
// out, so callers may use each handle at once.
std::vector<TMDIChild*> TMDIClient::GetMDIChildren() const {
    std::vector<TMDIChild*> children;
    for (TWindow* window : GetChildren()) {
        if (auto* child = dynamic_cast<TMDIChild*>(window); child != nullptr && child->IsWindow()) {
            children.push_back(child);
        }
    }
    return children;
}

void TMDIClient::ActivateChild(TMDIChild* child) {
    if (child == nullptr || !child->IsWindow()) {
        return;
    }
    TMDIChild* previous = active_;
    // Set before any message goes out, so a handler that asks for the active child during the
    // change already gets the new one.
    active_ = child;
    ::SetWindowPos(child->GetHandle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // Activating the child that is already active still raises it and may give it the focus, but
    // sends no WM_MDIACTIVATE.
    if (previous != child) {
        if (previous != nullptr && previous->IsWindow()) {
            // Both children get the same pair, the window losing activation in wParam and the one
            // gaining it in lParam, and the loser hears first. The frames are redrawn because a
            // caption shows whether its child is active.
            previous->SendMessage(WM_MDIACTIVATE, reinterpret_cast<WPARAM>(previous->GetHandle()),
                                  reinterpret_cast<LPARAM>(child->GetHandle()));
            ::RedrawWindow(previous->GetHandle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
        }
        child->SendMessage(WM_MDIACTIVATE,
                           reinterpret_cast<WPARAM>(previous != nullptr ? previous->GetHandle() : nullptr),
                           reinterpret_cast<LPARAM>(child->GetHandle()));
        ::RedrawWindow(child->GetHandle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    }
    UpdateFrameTitle();
    const HWND focus = ::GetFocus();
    // Focus already inside the child stays where it is, so a control being used there does not
    // lose it to the child window.
    if (focus == nullptr || (focus != child->GetHandle() && !::IsChild(child->GetHandle(), focus))) {
        child->SetFocus();
    }
}

void TMDIClient::ActivateNext(bool previous) {
    const std::vector<TMDIChild*> children = GetMDIChildren();
    if (children.empty()) {
        return;
    }
    const auto found = std::find(children.begin(), children.end(), active_);
    size_t index = found == children.end() ? 0 : static_cast<size_t>(found - children.begin());
    // Both directions wrap round. With three children and the first active, going back gives (0 +
    // 3 - 1) % 3 = 2, the last; adding the size first keeps the unsigned index from dropping below
    // zero.
    index = previous ? (index + children.size() - 1) % children.size() : (index + 1) % children.size();
    ActivateChild(children[index]);
}

void TMDIClient::DestroyChild(TMDIChild* child) {
    if (child == nullptr) {
        return;
    }
    // Read before Destroy, since ChildRemoved is promised the handle the window had.
    const HWND window = child->GetHandle();
    child->Destroy();
    ChildRemoved(child, window);
    delete child;
    // Destroying an inactive child leaves the active one alone; a successor is needed only when
    // none is active.
    if (active_ == nullptr) {
        const std::vector<TMDIChild*> children = GetMDIChildren();
        if (!children.empty()) {
            ActivateChild(children.back());
        }
    }
    UpdateFrameTitle();
}

void TMDIClient::UpdateFrameTitle() {
    // A client whose parent is not a TMDIFrame has no title to update, and the call does nothing.
    if (auto* frame = dynamic_cast<TMDIFrame*>(GetParentO())) {
        frame->UpdateTitle();
    }
}

TRect TMDIClient::MaximizedRect(const TMDIChild& child) const {
    // Works backwards from the wanted client area to the window around it. With a border of 4
    // pixels and no caption, a client of 800 by 600 gives (-4, -4, 804, 604), so the frame falls
    // outside the visible area.
    RECT outer = GetClientRect();
    ::AdjustWindowRectEx(&outer, child.Attr.Style & ~WS_MAXIMIZE, FALSE, child.Attr.ExStyle);
    return TRect(outer);
}

TRect TMDIClient::NextCascadeRect() {
    const TRect client = GetClientRect();
    // Offsets run 0, 24, 48 up to 168, and the ninth child starts at 0 again. Each call advances
    // the counter, so call this once for each child placed.
    const int offset = CascadeStep * (cascade_++ % CascadeSteps);
    // Three quarters of the client, so 800 by 600 gives 600 by 450; the minimum keeps a child
    // usable while the client is tiny or still has no size.
    const int width = std::max(client.Width() * 3 / 4, 100);
    const int height = std::max(client.Height() * 3 / 4, 80);
    return TRect(offset, offset, offset + width, offset + height);
}

bool TMDIClient::CloseChildren() {
    const std::vector<TMDIChild*> children = GetMDIChildren();
    // Every child is asked before the first is destroyed, so a refusal by the last one still finds
    // the others open.
    for (TMDIChild* child : children) {
        if (!child->CanClose()) {
            return false;
        }
    }
    for (TMDIChild* child : children) {
        DestroyChild(child);
    }
    return true;
}

void TMDIClient::ChildRemoved(TMDIChild*, HWND) {}

// Messages

LRESULT TMDIClient::EvMDIActivate(WPARAM wParam, LPARAM) {
    ActivateChild(ChildOf(reinterpret_cast<HWND>(wParam)));
    return 0;
}

// wParam names the child to start from (the active one when null); lParam
// non-zero goes backwards.
LRESULT TMDIClient::EvMDINext(WPARAM wParam, LPARAM lParam) {
    if (TMDIChild* from = ChildOf(reinterpret_cast<HWND>(wParam)); from != nullptr) {
        active_ = from;
    }
    ActivateNext(lParam != 0);
    return 0;
}

LRESULT TMDIClient::EvMDIMaximize(WPARAM wParam, LPARAM) {
    if (TMDIChild* child = ChildOf(reinterpret_cast<HWND>(wParam))) {
        child->Maximize();
    }
    return 0;
}

LRESULT TMDIClient::EvMDIRestore(WPARAM wParam, LPARAM) {
    if (TMDIChild* child = ChildOf(reinterpret_cast<HWND>(wParam))) {
        child->Restore();
    }
    return 0;
}

// The active child's window; lParam, when given, is a BOOL told whether it is maximised.
LRESULT TMDIClient::EvMDIGetActive(WPARAM, LPARAM lParam) {
    if (lParam != 0) {
        *reinterpret_cast<BOOL*>(lParam) = active_ != nullptr && active_->IsMaximized() ? TRUE : FALSE;
    }
    return reinterpret_cast<LRESULT>(active_ != nullptr ? active_->GetHandle() : nullptr);
}

LRESULT TMDIClient::EvMDIDestroy(WPARAM wParam, LPARAM) {
    DestroyChild(ChildOf(reinterpret_cast<HWND>(wParam)));
    return 0;
}

LRESULT TMDIClient::EvMDISetMenu(WPARAM, LPARAM) {
    return 0;
}

void TMDIClient::EvSize(UINT sizeType, const TSize& size) {
    TWindow::EvSize(sizeType, size);
    // Only maximised children follow the new size; the others keep their place.
    for (TMDIChild* child : GetMDIChildren()) {
        if (child->IsMaximized()) {
            child->MoveWindow(MaximizedRect(*child), true);
        }
    }
}

// The client never keeps the focus: it goes on to the active child (and
// through it to the child's document), so that the keys reach the page.
void TMDIClient::EvSetFocus(HWND lostFocus) {
    TWindow::EvSetFocus(lostFocus);
    // A minimised child is not given the focus, which then stays with the client.
    if (active_ != nullptr && active_->IsWindow() && !::IsIconic(active_->GetHandle())) {
        active_->SetFocus();
    }
}

void TMDIClient::CmCloseChildren() {
    CloseChildren();
}

void TMDIClient::CeCloseChildren(TCommandEnabler& enabler) {
    enabler.Enable(!GetMDIChildren().empty());
}

// Helpers

TMDIChild* TMDIClient::ChildOf(HWND window) const {
    // Null means the active child, which may itself be null. An unknown handle gives null too, and
    // the handlers then change nothing.
    if (window == nullptr) {
        return active_;
    }
    for (TMDIChild* child : GetMDIChildren()) {
        if (child->GetHandle() == window) {
            return child;
        }
    }
    return nullptr;
}

// Clears the active child without choosing another; that is left to DestroyChild.
void TMDIClient::Forget(TMDIChild* child) {
    if (active_ == child) {
        active_ = nullptr;
    }
}
