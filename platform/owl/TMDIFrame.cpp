#include "platform/owl/TMDIFrame.h"

#include "platform/owl/TApplication.h"
#include "platform/owl/TCommandEnabler.h"
#include "platform/owl/TMDIChild.h"
#include "platform/owl/TMDIClient.h"

namespace {

bool Dispatched(TEventHandler& handler, UINT id, UINT notifyCode) {
    TEventInfo command(TEventKind::Command, 0, id);
    if (!handler.Find(command)) {
        return false;
    }
    command.Dispatch(MAKEWPARAM(static_cast<WORD>(id), static_cast<WORD>(notifyCode)), 0);
    return true;
}

// true when the handler answered the question (an enabler, or a command it takes).
bool Answered(TEventHandler& handler, TCommandEnabler& enabler) {
    TEventInfo enable(TEventKind::CommandEnable, 0, enabler.GetId());
    if (handler.Find(enable)) {
        enable.Dispatch(0, reinterpret_cast<LPARAM>(&enabler));
        return true;
    }
    TEventInfo command(TEventKind::Command, 0, enabler.GetId());
    if (handler.Find(command)) {
        enabler.Enable(true);
        return true;
    }
    return false;
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TMDIFrame, TDecoratedFrame)
    EV_WM_SETFOCUS,
END_RESPONSE_TABLE;
// clang-format on

TMDIFrame::TMDIFrame(LPCWSTR title, TResId menuResId, TMDIClient& clientWnd, bool trackMenuSelection,
                     TModule* module)
    : TDecoratedFrame(nullptr, title, &clientWnd, trackMenuSelection, module), menuResId_(menuResId),
      baseTitle_(title != nullptr ? title : u"") {}

void TMDIFrame::UpdateTitle() {
    const TMDIClient* client = GetClientWindow();
    const TMDIChild* child = client != nullptr ? client->GetActiveMDIChild() : nullptr;
    std::u16string title = baseTitle_;
    if (child != nullptr && child->IsMaximized()) {
        title += u" - [" + child->GetWindowText() + u"]";
    }
    if (GetWindowText() != title) {
        SetCaption(title.c_str());
    }
}

TMDIClient* TMDIFrame::GetClientWindow() const {
    return static_cast<TMDIClient*>(TDecoratedFrame::GetClientWindow());
}

TWindow* TMDIFrame::GetActiveDocument() const {
    const TMDIClient* client = GetClientWindow();
    const TMDIChild* child = client != nullptr ? client->GetActiveMDIChild() : nullptr;
    return child != nullptr ? child->GetClientWindow() : nullptr;
}

std::array<TEventHandler*, 3> TMDIFrame::TableStops() const {
    TMDIClient* client = GetClientWindow();
    TMDIChild* child = client != nullptr ? client->GetActiveMDIChild() : nullptr;
    return {client, const_cast<TMDIFrame*>(this), child};
}

// The document takes every command that the stops before it leave, sent
// to it as to a window of its own: its EvCommand runs the commands of its
// scene that no table names and asks the application last.
bool TMDIFrame::RouteCommand(UINT id, UINT notifyCode) {
    for (TEventHandler* stop : TableStops()) {
        if (stop != nullptr && Dispatched(*stop, id, notifyCode)) {
            return true;
        }
    }
    if (TWindow* document = GetActiveDocument()) {
        document->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0), 0);
        return true;
    }
    TApplication* application = GetApplication();
    return application != nullptr && Dispatched(*application, id, notifyCode);
}

void TMDIFrame::RouteCommandEnable(TCommandEnabler& enabler) {
    for (TEventHandler* stop : TableStops()) {
        if (stop != nullptr && Answered(*stop, enabler)) {
            return;
        }
    }
    if (TWindow* document = GetActiveDocument()) {
        document->EvCommandEnable(enabler);
        return;
    }
    TApplication* application = GetApplication();
    if (application == nullptr || !Answered(*application, enabler)) {
        enabler.Enable(false);
    }
}

LRESULT TMDIFrame::EvCommand(UINT id, HWND control, UINT notifyCode) {
    if (control == nullptr && RouteCommand(id, notifyCode)) {
        return 0;
    }
    return TDecoratedFrame::EvCommand(id, control, notifyCode);
}

void TMDIFrame::EvCommandEnable(TCommandEnabler& enabler) {
    RouteCommandEnable(enabler);
}

// The frame keeps no focus of its own: the child that held it when the
// frame was left gets it back, else the MDI client, which hands it to the
// active child's page.
void TMDIFrame::EvSetFocus(HWND lostFocus) {
    TDecoratedFrame::EvSetFocus(lostFocus);
    TMDIClient* client = GetClientWindow();
    if (::GetFocus() == HWindow && client != nullptr && client->IsWindow()) {
        client->SetFocus();
    }
}
