/*
 * Plays the owner's side of a DDE conversation for a test. Initiate messages go to
 * AcceptDDEInitiate along with the message number for commands, whose texts are then recorded and
 * answered.
 */
#include "mvtestddeowner.h"

#include "app/TDDEServer.h"
#include "platform/win/dde.h"

// clang-format off
DEFINE_RESPONSE_TABLE1(mvtestddeowner, TWindow)
    EV_MESSAGE(WM_DDE_INITIATE, EvDdeInitiate),
    EV_MESSAGE(CommandMessage, EvCommandText),
END_RESPONSE_TABLE;
// clang-format on

mvtestddeowner::mvtestddeowner() : TWindow(static_cast<TWindow*>(nullptr), u"DDE owner") {
    Attr.Style = WS_POPUP;
}

std::vector<TDDEServer*> mvtestddeowner::Servers() const {
    std::vector<TDDEServer*> servers;
    for (TWindow* child : GetChildren()) {
        if (auto* server = dynamic_cast<TDDEServer*>(child)) {
            servers.push_back(server);
        }
    }
    return servers;
}

LRESULT mvtestddeowner::EvDdeInitiate(WPARAM client, LPARAM atoms) {
    // Counted first, whatever AcceptDDEInitiate makes of the request.
    ++initiates;
    AcceptDDEInitiate(Application, Topic, this, CommandMessage, 0, reinterpret_cast<HWND>(client), atoms);
    return 0;
}

LRESULT mvtestddeowner::EvCommandText(WPARAM text, LPARAM) {
    if (whileHandling) {
        whileHandling();
    }
    // The text is copied only after the callback returns, so it must still be valid then.
    commands.emplace_back(reinterpret_cast<LPCWSTR>(text));
    return answer;
}
