/*
 * Runs the server side of DDE conversations, one hidden window for each. AcceptDDEInitiate
 * compares the client's atoms with the expected names, clears away servers whose conversations
 * have ended and creates a new one. An execute passes through HandToOwner to the owner window,
 * whose answer goes back as the status of a posted acknowledgement. A terminate only marks the
 * server; terminated_ and handing_ together decide when it may be deleted.
 */
#include "app/TDDEServer.h"

#include <string>
#include <vector>

#include "platform/win/dde.h"
#include "platform/win/unicode.h"
#include "platform/win/winatom.h"
#include "platform/win/winclipboard.h"

namespace {

// Room for an atom's name and its terminator.
constexpr int AtomNameCapacity = 256;

// Folds only A to Z, so letters outside ASCII have to match exactly.
std::u16string LowerCase(std::u16string_view text) {
    std::u16string lower(text);
    for (char16_t& c : lower) {
        c = c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
    }
    return lower;
}

// The name of an atom; empty for atom 0 (the wildcard) and unknown atoms.
std::u16string AtomName(ATOM atom) {
    WCHAR buffer[AtomNameCapacity];
    const UINT length = atom != 0 ? GlobalGetAtomNameW(atom, buffer, AtomNameCapacity) : 0;
    return std::u16string(buffer, length);
}

// A missing name names nothing, whatever is expected.
bool NamesMatch(std::u16string_view expected, std::u16string_view given) {
    return !given.empty() && LowerCase(expected) == LowerCase(given);
}

// Servers of the owner whose conversations have ended, unless one is still at work.
void DeleteEndedServers(TWindow* owner) {
    std::vector<TDDEServer*> ended;
    for (TWindow* child : owner->GetChildren()) {
        auto* server = dynamic_cast<TDDEServer*>(child);
        if (server != nullptr && server->IsDeletable()) {
            ended.push_back(server);
        }
    }
    for (TDDEServer* server : ended) {
        delete server;
    }
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TDDEServer, TWindow)
    EV_MESSAGE(WM_DDE_EXECUTE, EvDdeExecute),
    EV_MESSAGE(WM_DDE_TERMINATE, EvDdeTerminate),
END_RESPONSE_TABLE;
// clang-format on

TDDEServer::TDDEServer(HWND client, ATOM application, ATOM topic, TWindow* owner, UINT executeMessage,
                       LPARAM executeParam)
    : TWindow(owner, WindowTitle), client_(client), owner_(owner), executeMessage_(executeMessage),
      executeParam_(executeParam), application_(application), topic_(topic) {
    Attr.Style = WS_POPUP;
}

void TDDEServer::SetupWindow() {
    // The base set-up comes first. The acknowledgement is then sent and not posted, because by the
    // DDE protocol the client is still inside its own send of the initiate and learns this
    // window's handle from the reply.
    TWindow::SetupWindow();
    ::SendMessageW(client_, WM_DDE_ACK, reinterpret_cast<WPARAM>(GetHandle()),
                   MAKELPARAM(application_, topic_));
}

LRESULT TDDEServer::EvDdeExecute(WPARAM, LPARAM commands) {
    UINT_PTR low = 0;
    UINT_PTR block = 0;
    UnpackDDElParam(WM_DDE_EXECUTE, commands, &low, &block);
    const bool done = HandToOwner(reinterpret_cast<HGLOBAL>(block));
    // The block's handle goes back with the status, so that the client can tell which command was
    // answered. A successful post passes the packed value on to the client; after a failed one it
    // is still ours to free.
    const LPARAM status = PackDDElParam(WM_DDE_ACK, done ? DDE_FACK : 0, block);
    if (!::PostMessageW(client_, WM_DDE_ACK, reinterpret_cast<WPARAM>(GetHandle()), status)) {
        FreeDDElParam(WM_DDE_ACK, status); // the client is gone
    }
    return 0;
}

LRESULT TDDEServer::EvDdeTerminate(WPARAM, LPARAM) {
    ::PostMessageW(client_, WM_DDE_TERMINATE, reinterpret_cast<WPARAM>(GetHandle()), 0);
    terminated_ = true;
    return 0;
}

bool TDDEServer::HandToOwner(HGLOBAL block) {
    const auto* units = static_cast<const WCHAR*>(GlobalLock(block));
    if (units == nullptr) {
        return false;
    }
    const std::u16string_view whole(units, GlobalSize(block) / sizeof(WCHAR));
    const size_t end = whole.find(u'\0');
    // Copied before the unlock, because whole views the locked memory. A block can be larger than
    // its text: 12 bytes give 6 units, and with the terminator at index 3 the text has 3
    // characters.
    const std::u16string text(whole.substr(0, end));
    GlobalUnlock(block);
    if (end == std::u16string_view::npos) {
        return false;
    }
    SetCaption(text.c_str());
    handing_ = true;
    // Sent, so the call returns only when the owner has answered; the text dies with this method,
    // and an owner that needs it longer has to copy it.
    const bool done =
        ::SendMessageW(*owner_, executeMessage_, reinterpret_cast<WPARAM>(text.c_str()), executeParam_) != 0;
    handing_ = false;
    return done;
}

bool AcceptDDEInitiate(LPCWSTR application, LPCWSTR topic, TWindow* owner, UINT executeMessage,
                       LPARAM executeParam, HWND client, LPARAM initiateParam) {
    if (owner == nullptr) {
        return false;
    }
    const auto atoms = static_cast<DWORD_PTR>(initiateParam);
    const std::u16string_view expectedApplication(application != nullptr ? application : u"",
                                                  WideLength(application));
    const std::u16string_view expectedTopic(topic != nullptr ? topic : u"", WideLength(topic));
    // A null or empty expected name matches nothing, since the given name must not be empty; for
    // the same reason wildcard initiates get no answer.
    if (!NamesMatch(expectedApplication, AtomName(LOWORD(atoms))) ||
        !NamesMatch(expectedTopic, AtomName(HIWORD(atoms)))) {
        return false;
    }
    DeleteEndedServers(owner);
    std::u16string applicationName(expectedApplication);
    std::u16string topicName(expectedTopic);
    auto* server = new TDDEServer(client, GlobalAddAtomW(applicationName.c_str()),
                                  GlobalAddAtomW(topicName.c_str()), owner, executeMessage, executeParam);
    if (!server->Create()) {
        delete server;
        return false;
    }
    return true;
}
