/*
 * Turns D-Bus method calls into DDE window messages, and the answers to those messages back into
 * D-Bus replies. A call enters at MethodCall, is held until the bus has told which user sent it,
 * and then goes through Dispatch to one of four handlers. Converse gives a conversation a client
 * window whose user data points back to it; through that window ClientProcedure routes the
 * server's answers to Acknowledged and Terminated. Conversations leave the map through Drop, which
 * answers waiting calls and releases their memory. Claim has to succeed before a target is of use,
 * and Close undoes it.
 */
#include "platform/dde/mvddebridge.h"

#include <gio/gio.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/dde/mvsessionbus.h"
#include "platform/display/mvdisplay.h"
#include "platform/win/dde.h"
#include "platform/win/unicode.h"
#include "platform/win/winatom.h"
#include "platform/win/winclipboard.h"
#include "platform/win/winuser.h"

namespace {

// GDBus checks a call's method and argument types against this description before MethodCall runs,
// so Dispatch can unpack without checking. A changed signature needs the matching format string
// there, and the interface name has to agree with InterfaceName.
constexpr char IntrospectionXml[] = "<node>"
                                    "  <interface name='org.mirovanta.Mirovanta.DDE'>"
                                    "    <method name='Initiate'>"
                                    "      <arg type='s' name='application' direction='in'/>"
                                    "      <arg type='s' name='topic' direction='in'/>"
                                    "      <arg type='u' name='conversation' direction='out'/>"
                                    "    </method>"
                                    "    <method name='Execute'>"
                                    "      <arg type='u' name='conversation' direction='in'/>"
                                    "      <arg type='s' name='command' direction='in'/>"
                                    "      <arg type='b' name='acknowledged' direction='out'/>"
                                    "    </method>"
                                    "    <method name='Terminate'>"
                                    "      <arg type='u' name='conversation' direction='in'/>"
                                    "    </method>"
                                    "    <method name='Post'>"
                                    "      <arg type='s' name='application' direction='in'/>"
                                    "      <arg type='s' name='topic' direction='in'/>"
                                    "      <arg type='s' name='command' direction='in'/>"
                                    "    </method>"
                                    "  </interface>"
                                    "</node>";

constexpr char16_t ClientWindowClassW[] = u"mvddebridgeclient";

// RequestName: do not queue for the name; the reply for owning it.
constexpr guint32 NameFlagDoNotQueue = 4;
constexpr guint32 NamePrimaryOwner = 1;

// Errors the bridge answers with, besides the bus's own access denial.
constexpr char ErrorUnknownConversation[] = "org.mirovanta.Mirovanta.DDE.Error.UnknownConversation";
constexpr char ErrorLimitReached[] = "org.mirovanta.Mirovanta.DDE.Error.LimitReached";
constexpr char ErrorEnded[] = "org.mirovanta.Mirovanta.DDE.Error.ConversationEnded";

GDBusInterfaceInfo* Interface() {
    static GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(IntrospectionXml, nullptr);
    return node->interfaces[0];
}

// Consumes the invocation: afterwards neither it nor strings borrowed from it may be used.
void ReturnError(GDBusMethodInvocation* invocation, const char* name, const char* message) {
    g_dbus_method_invocation_return_dbus_error(invocation, name, message);
}

// A name as an atom; 0 for a name no atom can hold (empty, too long).
ATOM AddAtom(const char* utf8) {
    const std::u16string name = Utf8ToUtf16(utf8);
    return GlobalAddAtomW(name.c_str());
}

void DeleteAtom(ATOM atom) {
    if (atom != 0) {
        GlobalDeleteAtom(atom);
    }
}

HWND AsWindow(WPARAM wParam) {
    return reinterpret_cast<HWND>(wParam);
}

WPARAM AsParam(HWND window) {
    return reinterpret_cast<WPARAM>(window);
}

} // namespace

// An execute waiting for the server's acknowledgement; a posted one has no
// caller waiting.
struct mvddeexecute {
    // Kept until Acknowledged or Drop frees it; the handle also tells which execute an
    // acknowledgement answers.
    HGLOBAL block = nullptr;
    // Null for a post; otherwise it must be answered exactly once, by Acknowledged or Drop.
    GDBusMethodInvocation* invocation = nullptr;
};

// A posted conversation kept until the bridge has a target.
struct mvddepost {
    std::string application;
    std::string topic;
    std::string command;
};

// Goes through three stages: initiating while the target is asked, open once a server has
// acknowledged, closing after End. It enters the map only when open, and stays at one address on
// the heap, since the client window keeps a raw pointer to it.
struct mvddeconversation {
    mvddebridgestate* bridge = nullptr;
    guint32 id = 0;
    std::string peer;      // the caller's unique bus name; empty for a post
    HWND client = nullptr; // the hidden window standing for the caller
    HWND server = nullptr; // the window that acknowledged the initiate
    bool initiating = true;
    bool closing = false; // WM_DDE_TERMINATE posted, its answer awaited
    std::vector<mvddeexecute> executes;
};

// A caller with open conversations, and the watch that tells when it leaves.
struct mvddepeer {
    guint watch = 0;
    int conversations = 0;
};

// A method call whose caller is being identified.
struct mvddecall {
    mvddebridgestate* bridge;
    GDBusMethodInvocation* invocation;
};

// User data of a name watch. GDBus frees it through FreePeerWatch when the watch ends, so a
// handler must not read it after an Unwatch.
struct mvddepeerwatch {
    mvddebridgestate* bridge;
    std::string peer;
};

struct mvddebridgestate {
    HWND target = nullptr;
    GDBusConnection* connection = nullptr;
    guint registration = 0;
    GCancellable* cancellable = nullptr;
    guint32 acceptedUser = static_cast<guint32>(getuid());
    // Not reset by Close, so ids from before a reopening are not handed out again straight away; 0
    // is skipped, as it means declined.
    guint32 nextId = 1;
    std::map<guint32, std::unique_ptr<mvddeconversation>> conversations;
    std::map<std::string, mvddepeer> peers;
    std::vector<mvddepost> posts;

    int Claim();
    int SetTarget(HWND window);
    bool TakeName();
    void Close();

    void Identify(GDBusMethodInvocation* invocation);
    static void Identified(GObject* source, GAsyncResult* result, gpointer data);
    void Dispatch(GDBusMethodInvocation* invocation);
    void Initiate(GDBusMethodInvocation* invocation, const char* application, const char* topic);
    void Execute(GDBusMethodInvocation* invocation, guint32 id, const char* command);
    void Terminate(GDBusMethodInvocation* invocation, guint32 id);
    void Post(GDBusMethodInvocation* invocation, const char* application, const char* topic,
              const char* command);

    // Initiates a conversation of peer with the target: its id, or 0 when
    // the target declined; made tells whether a client window could be made.
    guint32 Converse(const std::string& peer, const char* application, const char* topic, bool& made);
    // Posts the command to the conversation's server; false when it could
    // not be (no memory, or the server is gone, which drops the conversation).
    bool PostExecute(mvddeconversation& conversation, const char* command, GDBusMethodInvocation* invocation);
    // Carries out the posts kept, when there is a target.
    void DeliverPosts();

    // The open conversation of the caller, or null.
    mvddeconversation* Find(guint32 id, const char* peer);
    // Posts WM_DDE_TERMINATE and waits for the server's; drops the
    // conversation at once when the server is gone.
    void End(mvddeconversation& conversation);
    // Answers what waits, frees the blocks and destroys the client window.
    void Drop(guint32 id);
    void Watch(const std::string& peer);
    void Unwatch(const std::string& peer);
    static void PeerVanished(GDBusConnection*, const gchar*, gpointer data);
    static void FreePeerWatch(gpointer data) { delete static_cast<mvddepeerwatch*>(data); }

    // The client window's messages.
    static LRESULT ClientProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Acknowledged(mvddeconversation& conversation, HWND from, LPARAM lParam);
    void Terminated(mvddeconversation& conversation, HWND from);
};

namespace {

void MethodCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant*,
                GDBusMethodInvocation* invocation, gpointer data) {
    static_cast<mvddebridgestate*>(data)->Identify(invocation);
}

const GDBusInterfaceVTable VTable = {MethodCall, nullptr, nullptr, {}};

bool RegisterClientClass() {
    WNDCLASSEXW description;
    // The class stays registered after the bridge closes, so a later Claim finds it here;
    // registering it twice would fail.
    if (GetClassInfoExW(nullptr, ClientWindowClassW, &description)) {
        return true;
    }
    description = {};
    description.lpfnWndProc = mvddebridgestate::ClientProcedure;
    description.lpszClassName = ClientWindowClassW;
    return RegisterClassExW(&description) != 0;
}

} // namespace

// Opening and closing

int mvddebridgestate::Claim() {
    if (!RegisterClientClass()) {
        return mvddebridge::NoWindow;
    }
    connection = ConnectToSessionBus();
    if (connection == nullptr) {
        return mvddebridge::NoSessionBus;
    }
    // The object is there before the name: a call that finds the name finds the object.
    registration = g_dbus_connection_register_object(connection, mvddebridge::ObjectPath, Interface(),
                                                     &VTable, this, nullptr, nullptr);
    // TakeName runs only when the object was registered, and either failure goes through Close,
    // which undoes what was set up so far.
    const int failure = registration == 0 ? mvddebridge::NoSessionBus
                        : !TakeName()     ? mvddebridge::NameTaken
                                          : 0;
    if (failure != 0) {
        Close();
        return failure;
    }
    // Created only on success: Close takes it as the sign that outside events are held and have to
    // be released.
    cancellable = g_cancellable_new();
    mvHoldOutsideEvents();
    return mvddebridge::Opened;
}

int mvddebridgestate::SetTarget(HWND window) {
    if (!IsWindow(window)) {
        return mvddebridge::NoWindow;
    }
    target = window;
    DeliverPosts();
    return mvddebridge::Opened;
}

bool mvddebridgestate::TakeName() {
    // Synchronous, as Claim has to report at once whether this process owns the name. No reply
    // counts as not getting it.
    GVariant* reply = g_dbus_connection_call_sync(
        connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
        g_variant_new("(su)", mvddebridge::BusName, NameFlagDoNotQueue), G_VARIANT_TYPE("(u)"),
        G_DBUS_CALL_FLAGS_NONE, BusCallTimeoutMilliseconds, nullptr, nullptr);
    if (reply == nullptr) {
        return false;
    }
    guint32 result = 0;
    g_variant_get(reply, "(u)", &result);
    g_variant_unref(reply);
    return result == NamePrimaryOwner;
}

// Does nothing when already closed, so the destructor, Open and Claim call it without a test. The
// order matters: pending identifications are cancelled first, then conversations are dropped while
// the connection that their error replies need is still there, then the object and the connection
// go.
void mvddebridgestate::Close() {
    if (connection == nullptr) {
        return;
    }
    if (cancellable != nullptr) {
        // Calls still being identified are refused without coming back here.
        g_cancellable_cancel(cancellable);
        g_clear_object(&cancellable);
        mvReleaseOutsideEvents();
    }
    posts.clear();
    // Drop erases the entry, so the loop takes the first one anew each time instead of iterating.
    while (!conversations.empty()) {
        mvddeconversation& conversation = *conversations.begin()->second;
        // A closing conversation has already sent its terminate.
        if (!conversation.closing && conversation.server != nullptr) {
            PostMessageW(conversation.server, WM_DDE_TERMINATE, AsParam(conversation.client), 0);
        }
        Drop(conversation.id);
    }
    if (registration != 0) {
        g_dbus_connection_unregister_object(connection, registration);
        registration = 0;
    }
    // Closing the connection gives the bus name back.
    g_dbus_connection_close_sync(connection, nullptr, nullptr);
    g_clear_object(&connection);
    target = nullptr;
}

// Method calls: the caller is identified first.

void mvddebridgestate::Identify(GDBusMethodInvocation* invocation) {
    const gchar* sender = g_dbus_method_invocation_get_sender(invocation);
    // The user comes from the bus itself, not from anything the caller says. The call is
    // asynchronous, so the message loop keeps running; Identified takes over the record and frees
    // it on every path, also after a cancel.
    g_dbus_connection_call(connection, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                           "org.freedesktop.DBus", "GetConnectionUnixUser",
                           g_variant_new("(s)", sender != nullptr ? sender : ""), G_VARIANT_TYPE("(u)"),
                           G_DBUS_CALL_FLAGS_NONE, BusCallTimeoutMilliseconds, cancellable, Identified,
                           new mvddecall{this, invocation});
}

void mvddebridgestate::Identified(GObject* source, GAsyncResult* result, gpointer data) {
    const std::unique_ptr<mvddecall> call(static_cast<mvddecall*>(data));
    GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, nullptr);
    // Without a reply the bridge may be closed and gone: it is not touched.
    guint32 user = 0;
    if (reply != nullptr) {
        g_variant_get(reply, "(u)", &user);
        g_variant_unref(reply);
    }
    // The null test must come first: after a cancel the bridge may be destroyed, and the short
    // circuit keeps acceptedUser from being read.
    if (reply == nullptr || user != call->bridge->acceptedUser) {
        g_dbus_method_invocation_return_error_literal(call->invocation, G_DBUS_ERROR,
                                                      G_DBUS_ERROR_ACCESS_DENIED,
                                                      "Only the session's own user may send commands");
        return;
    }
    call->bridge->Dispatch(call->invocation);
}

void mvddebridgestate::Dispatch(GDBusMethodInvocation* invocation) {
    const std::string_view method = g_dbus_method_invocation_get_method_name(invocation);
    // The &s formats below borrow their strings from these parameters, which live only as long as
    // the invocation: handlers must use or copy them before replying.
    GVariant* parameters = g_dbus_method_invocation_get_parameters(invocation);
    if (method == "Initiate") {
        const gchar* application = nullptr;
        const gchar* topic = nullptr;
        g_variant_get(parameters, "(&s&s)", &application, &topic);
        Initiate(invocation, application, topic);
    } else if (method == "Post") {
        const gchar* application = nullptr;
        const gchar* topic = nullptr;
        const gchar* command = nullptr;
        g_variant_get(parameters, "(&s&s&s)", &application, &topic, &command);
        Post(invocation, application, topic, command);
    } else if (method == "Execute") {
        guint32 id = 0;
        const gchar* command = nullptr;
        g_variant_get(parameters, "(u&s)", &id, &command);
        Execute(invocation, id, command);
    } else {
        // Terminate is the one method left, as the interface description lets no other name
        // through.
        guint32 id = 0;
        g_variant_get(parameters, "(u)", &id);
        Terminate(invocation, id);
    }
}

void mvddebridgestate::Initiate(GDBusMethodInvocation* invocation, const char* application,
                                const char* topic) {
    // Closing conversations still count until they are dropped. With MaxConversations at 64, the
    // 65th is refused.
    if (conversations.size() >= mvddebridge::MaxConversations) {
        ReturnError(invocation, ErrorLimitReached, "Too many conversations are open");
        return;
    }
    bool made = false;
    const guint32 id = Converse(g_dbus_method_invocation_get_sender(invocation), application, topic, made);
    // Only a missing window is an error; a target that declined gives id 0 as a normal reply.
    if (!made) {
        ReturnError(invocation, ErrorLimitReached, "No window for the conversation");
        return;
    }
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", id));
}

// Learns the result of the initiate before returning: SendMessageW comes back after the target has
// handled it, and acknowledgements sent meanwhile reach Acknowledged, which fills in server. If
// none came, the window is destroyed and 0 returned.
guint32 mvddebridgestate::Converse(const std::string& peer, const char* application, const char* topic,
                                   bool& made) {
    auto conversation = std::make_unique<mvddeconversation>();
    conversation->bridge = this;
    conversation->peer = peer;
    conversation->client =
        CreateWindowExW(0, ClientWindowClassW, u"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    made = conversation->client != nullptr;
    if (!made) {
        return 0;
    }
    // Must precede the initiate, whose acknowledgement ClientProcedure can route only by this
    // pointer. It stays valid when the unique_ptr moves into the map.
    SetWindowLongPtrW(conversation->client, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(conversation.get()));
    const ATOM applicationAtom = AddAtom(application);
    const ATOM topicAtom = AddAtom(topic);
    // No target yet, or one already destroyed, leaves server null and so counts as declined.
    if (IsWindow(target)) {
        SendMessageW(target, WM_DDE_INITIATE, AsParam(conversation->client),
                     MAKELPARAM(applicationAtom, topicAtom));
    }
    DeleteAtom(applicationAtom);
    DeleteAtom(topicAtom);
    // From here on a WM_DDE_ACK is taken as the answer to an execute, not to the initiate.
    conversation->initiating = false;
    if (conversation->server == nullptr) {
        DestroyWindow(conversation->client);
        return 0;
    }
    conversation->id = nextId++;
    // After 4294967295 the counter wraps to 0, which would read as declined, so it goes on at 1.
    if (nextId == 0) {
        nextId = 1;
    }
    const guint32 id = conversation->id;
    if (!peer.empty()) {
        Watch(peer);
    }
    conversations.emplace(id, std::move(conversation));
    return id;
}

void mvddebridgestate::Execute(GDBusMethodInvocation* invocation, guint32 id, const char* command) {
    mvddeconversation* conversation = Find(id, g_dbus_method_invocation_get_sender(invocation));
    if (conversation == nullptr) {
        ReturnError(invocation, ErrorUnknownConversation, "No such conversation of this caller");
        return;
    }
    // The size is in UTF-8 bytes: 65536 pass, 65537 do not. With 16 executes unanswered, the 17th
    // is refused.
    if (std::string_view(command).size() > mvddebridge::MaxCommandBytes ||
        conversation->executes.size() >= mvddebridge::MaxPendingExecutes) {
        ReturnError(invocation, ErrorLimitReached, "The command is too long or too many await their answer");
        return;
    }
    // On success the invocation stays unanswered here and Acknowledged or Drop replies later; on
    // failure PostExecute has replied itself.
    PostExecute(*conversation, command, invocation);
}

bool mvddebridgestate::PostExecute(mvddeconversation& conversation, const char* command,
                                   GDBusMethodInvocation* invocation) {
    const std::u16string text = Utf8ToUtf16(command);
    // The terminating zero is copied too: "[open]" has 6 characters, so (6 + 1) * 2 = 14 bytes.
    HGLOBAL block = mvGlobalCopy(text.c_str(), (text.size() + 1) * sizeof(WCHAR));
    if (block == nullptr) {
        if (invocation != nullptr) {
            ReturnError(invocation, ErrorLimitReached, "No memory for the command");
        }
        return false;
    }
    // When posting fails, no server will see the block, so it is freed here. The invocation is
    // answered here as well: it is not in executes yet, so Drop would not find it.
    if (!PostMessageW(conversation.server, WM_DDE_EXECUTE, AsParam(conversation.client),
                      PackDDElParam(WM_DDE_EXECUTE, 0, reinterpret_cast<UINT_PTR>(block)))) {
        GlobalFree(block);
        if (invocation != nullptr) {
            ReturnError(invocation, ErrorEnded, "The application ended the conversation");
        }
        // Destroys the conversation the reference points to; nothing may use it afterwards.
        Drop(conversation.id);
        return false;
    }
    conversation.executes.push_back({block, invocation});
    return true;
}

void mvddebridgestate::Post(GDBusMethodInvocation* invocation, const char* application, const char* topic,
                            const char* command) {
    if (std::string_view(command).size() > mvddebridge::MaxCommandBytes ||
        posts.size() >= mvddebridge::MaxPendingPosts) {
        ReturnError(invocation, ErrorLimitReached, "The command is too long or too many wait");
        return;
    }
    // Copies the strings, which belong to the invocation and go with the reply below.
    posts.push_back({application, topic, command});
    // The caller may leave now: what it posted no longer needs it.
    g_dbus_method_invocation_return_value(invocation, nullptr);
    DeliverPosts();
}

void mvddebridgestate::DeliverPosts() {
    if (!IsWindow(target) || posts.empty()) {
        return;
    }
    // Initiates reach the target's handlers, which may post again.
    const std::vector<mvddepost> waiting = std::move(posts);
    posts.clear();
    for (const mvddepost& post : waiting) {
        bool made = false;
        // The empty peer means no watch, and it matches no bus caller in Find, so no caller can
        // execute on or terminate this conversation.
        const guint32 id = Converse("", post.application.c_str(), post.topic.c_str(), made);
        const auto found = id != 0 ? conversations.find(id) : conversations.end();
        // Declined or without a window: the post is lost, not kept for another try.
        if (found == conversations.end()) {
            continue;
        }
        mvddeconversation& conversation = *found->second;
        // The terminate is posted after the execute, so the server gets the command first. The
        // conversation then stays, closing, until the server's own terminate arrives, and can
        // still take the acknowledgement meanwhile.
        if (PostExecute(conversation, post.command.c_str(), nullptr)) {
            End(conversation);
        }
    }
}

void mvddebridgestate::Terminate(GDBusMethodInvocation* invocation, guint32 id) {
    mvddeconversation* conversation = Find(id, g_dbus_method_invocation_get_sender(invocation));
    if (conversation == nullptr) {
        ReturnError(invocation, ErrorUnknownConversation, "No such conversation of this caller");
        return;
    }
    End(*conversation);
    g_dbus_method_invocation_return_value(invocation, nullptr);
}

// Conversations

mvddeconversation* mvddebridgestate::Find(guint32 id, const char* peer) {
    const auto found = conversations.find(id);
    // A closing conversation counts as unknown, and so does one of another caller. The null test
    // has to precede the comparison, as a std::string cannot be compared with a null pointer.
    if (found == conversations.end() || found->second->closing || peer == nullptr ||
        found->second->peer != peer) {
        return nullptr;
    }
    return found->second.get();
}

void mvddebridgestate::End(mvddeconversation& conversation) {
    // A caller may vanish after its Terminate, so a second End must not post again.
    if (conversation.closing) {
        return;
    }
    // Tells Terminated that the server's terminate is the answer, not one to be answered.
    conversation.closing = true;
    if (!PostMessageW(conversation.server, WM_DDE_TERMINATE, AsParam(conversation.client), 0)) {
        // The server window is gone and will send no answer to wait for.
        Drop(conversation.id);
    }
}

void mvddebridgestate::Drop(guint32 id) {
    const auto found = conversations.find(id);
    if (found == conversations.end()) {
        return;
    }
    // Taken out of the map before the replies and DestroyWindow, so nothing that runs during them
    // finds it by id. The object itself lives to the end of the function, as the window still
    // points to it.
    std::unique_ptr<mvddeconversation> conversation = std::move(found->second);
    conversations.erase(found);
    for (const mvddeexecute& execute : conversation->executes) {
        if (execute.invocation != nullptr) {
            ReturnError(execute.invocation, ErrorEnded, "The conversation ended before the answer");
        }
        GlobalFree(execute.block);
    }
    DestroyWindow(conversation->client);
    if (!conversation->peer.empty()) {
        Unwatch(conversation->peer);
    }
}

// Counts conversations per caller and keeps one watch for them all: opening two makes the count 2
// but a single watch. GDBus first reports whether the name is there at present, so a caller that
// left before the watch began is still noticed.
void mvddebridgestate::Watch(const std::string& peer) {
    mvddepeer& entry = peers[peer];
    if (entry.conversations++ == 0) {
        entry.watch =
            g_bus_watch_name_on_connection(connection, peer.c_str(), G_BUS_NAME_WATCHER_FLAGS_NONE, nullptr,
                                           PeerVanished, new mvddepeerwatch{this, peer}, FreePeerWatch);
    }
}

void mvddebridgestate::Unwatch(const std::string& peer) {
    const auto found = peers.find(peer);
    // Going from 2 to 1 keeps the watch; going from 1 to 0 ends it.
    if (found == peers.end() || --found->second.conversations > 0) {
        return;
    }
    g_bus_unwatch_name(found->second.watch);
    peers.erase(found);
}

void mvddebridgestate::PeerVanished(GDBusConnection*, const gchar*, gpointer data) {
    const auto* watch = static_cast<mvddepeerwatch*>(data);
    mvddebridgestate* bridge = watch->bridge;
    // The ids are gathered first, since End may erase from the map that is being walked.
    std::vector<guint32> ids;
    for (const auto& [id, conversation] : bridge->conversations) {
        if (conversation->peer == watch->peer) {
            ids.push_back(id);
        }
    }
    // Ending the last conversation may end the watch, and with it this record.
    for (guint32 id : ids) {
        const auto found = bridge->conversations.find(id);
        if (found != bridge->conversations.end()) {
            bridge->End(*found->second);
        }
    }
}

// The client window

LRESULT mvddebridgestate::ClientProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Null while the window is being created, before Converse has stored the pointer; such
    // messages get the default handling.
    auto* conversation = reinterpret_cast<mvddeconversation*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (conversation == nullptr || (message != WM_DDE_ACK && message != WM_DDE_TERMINATE)) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    if (message == WM_DDE_ACK) {
        conversation->bridge->Acknowledged(*conversation, AsWindow(wParam), lParam);
    } else {
        conversation->bridge->Terminated(*conversation, AsWindow(wParam));
    }
    return 0;
}

// Serves two kinds of WM_DDE_ACK, told apart by initiating: the answer to an initiate carries two
// atoms in lParam, the answer to an execute a packed status and block handle.
void mvddebridgestate::Acknowledged(mvddeconversation& conversation, HWND from, LPARAM lParam) {
    if (conversation.initiating) {
        // The answer to the initiate: the server's window, and atoms that are ours to delete.
        DeleteAtom(LOWORD(static_cast<DWORD_PTR>(lParam)));
        DeleteAtom(HIWORD(static_cast<DWORD_PTR>(lParam)));
        if (conversation.server == nullptr) {
            conversation.server = from;
        } else {
            // Several windows may acknowledge one initiate. The first is kept as the server; later
            // ones are told to stop, and Terminated ignores their own terminates, as they do not
            // come from the server.
            PostMessageW(from, WM_DDE_TERMINATE, AsParam(conversation.client), 0);
        }
        return;
    }
    UINT_PTR status = 0;
    UINT_PTR block = 0;
    const bool unpacked = UnpackDDElParam(WM_DDE_ACK, lParam, &status, &block) != FALSE;
    // Freed before any return, since the receiver of a packed lParam must release it even when the
    // message is then ignored.
    FreeDDElParam(WM_DDE_ACK, lParam);
    if (!unpacked || from != conversation.server) {
        return;
    }
    auto& executes = conversation.executes;
    // Matches by block handle, so waiting executes can be answered in any order; an unknown handle
    // is ignored.
    const auto found = std::find_if(executes.begin(), executes.end(), [block](const mvddeexecute& execute) {
        return reinterpret_cast<UINT_PTR>(execute.block) == block;
    });
    if (found == executes.end()) {
        return;
    }
    // DDE_FACK is bit 0x8000: a status of 0x8000 answers true, 0 answers false.
    const gboolean acknowledged = (status & DDE_FACK) != 0;
    if (found->invocation != nullptr) {
        g_dbus_method_invocation_return_value(found->invocation, g_variant_new("(b)", acknowledged));
    }
    GlobalFree(found->block);
    // Erased so that Drop neither answers nor frees it again.
    executes.erase(found);
}

void mvddebridgestate::Terminated(mvddeconversation& conversation, HWND from) {
    if (conversation.initiating || from != conversation.server) {
        return;
    }
    if (!conversation.closing) {
        // The server ended the conversation: it gets its answer.
        PostMessageW(from, WM_DDE_TERMINATE, AsParam(conversation.client), 0);
    }
    // Destroys the conversation the reference points to, so it comes last.
    Drop(conversation.id);
}

// mvddebridge

mvddebridge::mvddebridge() : state_(std::make_unique<mvddebridgestate>()) {}

mvddebridge::~mvddebridge() {
    Close();
}

int mvddebridge::Open(HWND target) {
    // An earlier opening is closed before target is tested, so NoWindow leaves the bridge closed.
    Close();
    if (!IsWindow(target)) {
        return NoWindow;
    }
    const int claimed = state_->Claim();
    return claimed == Opened ? state_->SetTarget(target) : claimed;
}

int mvddebridge::Claim() {
    Close();
    return state_->Claim();
}

int mvddebridge::SetTarget(HWND target) {
    return IsOpen() ? state_->SetTarget(target) : NoSessionBus;
}

void mvddebridge::Close() {
    state_->Close();
}

bool mvddebridge::IsOpen() const {
    return state_->connection != nullptr;
}

size_t mvddebridge::GetConversationCount() const {
    return state_->conversations.size();
}

// Posts that a running DeliverPosts has already taken over are not counted.
size_t mvddebridge::GetPendingPostCount() const {
    return state_->posts.size();
}

namespace {

// The one slot that KeepClaimed and TakeClaimed share, built at first use, so it is ready however
// early the program calls.
std::unique_ptr<mvddebridge>& ClaimedBridge() {
    static std::unique_ptr<mvddebridge> claimed;
    return claimed;
}

} // namespace

void mvddebridge::KeepClaimed(std::unique_ptr<mvddebridge> bridge) {
    // A bridge still kept here is destroyed by the assignment, which closes it.
    ClaimedBridge() = std::move(bridge);
}

std::unique_ptr<mvddebridge> mvddebridge::TakeClaimed() {
    // Moving out empties the slot, so a second call gives null.
    return std::move(ClaimedBridge());
}

void mvddebridge::SetAcceptedUser(uint32_t user) {
    // Compared when the bus's answer arrives, so it also applies to calls already being
    // identified.
    state_->acceptedUser = user;
}
