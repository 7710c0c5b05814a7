// DDE over the session bus: a private bus of the test's own (GTestDBus),
// the application's side played by a test owner window behind the bridge,
// and other programs played by `gdbus call` and by bus connections of the
// test's own, each a peer of its own. Calls run while the message loop
// runs, as they would in the application.
#include <gtest/gtest.h>

#include <gio/gio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "app/TDDEServer.h"
#include "mvtestddeowner.h"
#include "platform/dde/mvddebridge.h"
#include "platform/display/mvdisplay.h"
#include "platform/win/mvmessagepump.h"

namespace {

using namespace std::chrono_literals;

// Runs the message loop until done says so or a generous time is up.
bool PumpUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + 20s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        GetDisplay().WaitForEvents(10);
        mvmessagepump::PumpPending();
    }
    return true;
}

struct programresult {
    int status = -1;
    std::string output;
};

// Runs `gdbus call` on the session bus against the bridge's object, with the
// message loop running meanwhile.
programresult CallWithGdbus(const char* method, std::vector<std::string> arguments) {
    std::vector<std::string> line = {"gdbus",
                                     "call",
                                     "--session",
                                     "--dest",
                                     mvddebridge::BusName,
                                     "--object-path",
                                     mvddebridge::ObjectPath,
                                     "--method",
                                     std::string(mvddebridge::InterfaceName) + "." + method};
    line.insert(line.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : line) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    GPid pid = 0;
    int output = -1;
    programresult result;
    if (!g_spawn_async_with_pipes(nullptr, argv.data(), nullptr,
                                  static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD |
                                                           G_SPAWN_STDERR_TO_DEV_NULL),
                                  nullptr, nullptr, &pid, nullptr, &output, nullptr, nullptr)) {
        return result;
    }
    int status = 0;
    PumpUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; });
    char buffer[4096];
    for (ssize_t got; (got = read(output, buffer, sizeof buffer)) > 0;) {
        result.output.append(buffer, static_cast<size_t>(got));
    }
    close(output);
    g_spawn_close_pid(pid);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Another program on the bus: a connection of its own, calling the bridge.
class mvtestpeer {
public:
    mvtestpeer() {
        gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
        connection_ = g_dbus_connection_new_for_address_sync(
            address,
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                              G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, nullptr);
        g_free(address);
    }
    ~mvtestpeer() { Leave(); }

    bool Connected() const { return connection_ != nullptr; }
    void Leave() {
        if (connection_ != nullptr) {
            g_dbus_connection_close_sync(connection_, nullptr, nullptr);
            g_clear_object(&connection_);
        }
    }

    // The reply, or null with the error's bus name in error.
    GVariant* Call(const char* method, GVariant* parameters, std::string& error) {
        struct pending {
            bool done = false;
            GVariant* reply = nullptr;
            GError* error = nullptr;
        } call;
        g_dbus_connection_call(
            connection_, mvddebridge::BusName, mvddebridge::ObjectPath, mvddebridge::InterfaceName, method,
            parameters, nullptr, G_DBUS_CALL_FLAGS_NONE, 10000, nullptr,
            [](GObject* source, GAsyncResult* result, gpointer data) {
                auto* waiting = static_cast<pending*>(data);
                waiting->reply =
                    g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &waiting->error);
                waiting->done = true;
            },
            &call);
        EXPECT_TRUE(PumpUntil([&] { return call.done; })) << method;
        error.clear();
        if (call.error != nullptr) {
            gchar* name = g_dbus_error_get_remote_error(call.error);
            error = name != nullptr ? name : call.error->message;
            g_free(name);
            g_error_free(call.error);
        }
        return call.reply;
    }

    guint32 Initiate(const char* application, const char* topic) {
        std::string error;
        GVariant* reply = Call("Initiate", g_variant_new("(ss)", application, topic), error);
        guint32 id = 0;
        if (reply != nullptr) {
            g_variant_get(reply, "(u)", &id);
            g_variant_unref(reply);
        }
        return id;
    }

    // "true" or "false", else the error's name.
    std::string Execute(guint32 conversation, const std::string& command) {
        std::string error;
        GVariant* reply = Call("Execute", g_variant_new("(us)", conversation, command.c_str()), error);
        if (reply == nullptr) {
            return error;
        }
        gboolean acknowledged = FALSE;
        g_variant_get(reply, "(b)", &acknowledged);
        g_variant_unref(reply);
        return acknowledged ? "true" : "false";
    }

    // "done", else the error's name.
    std::string Post(const char* application, const std::string& command) {
        std::string error;
        GVariant* reply = Call("Post", g_variant_new("(sss)", application, "system", command.c_str()), error);
        if (reply == nullptr) {
            return error;
        }
        g_variant_unref(reply);
        return "done";
    }

    std::string Terminate(guint32 conversation) {
        std::string error;
        GVariant* reply = Call("Terminate", g_variant_new("(u)", conversation), error);
        if (reply == nullptr) {
            return error;
        }
        g_variant_unref(reply);
        return "done";
    }

private:
    GDBusConnection* connection_ = nullptr;
};

constexpr char UnknownConversation[] = "org.mirovanta.Mirovanta.DDE.Error.UnknownConversation";

class mvddebridgetest : public ::testing::Test {
protected:
    // This program holds only these tests (tests/CMakeLists.txt says why):
    // the bus starts before any other thread, and starting it is the only
    // change to the environment, made by GLib itself (it also unsets DISPLAY,
    // which the headless display does not need).
    static void SetUpTestSuite() {
        bus_ = g_test_dbus_new(G_TEST_DBUS_NONE);
        g_test_dbus_up(bus_);
    }
    static void TearDownTestSuite() {
        g_test_dbus_down(bus_);
        g_clear_object(&bus_);
    }
    void SetUp() override {
        ASSERT_NE(g_test_dbus_get_bus_address(bus_), nullptr) << "no private bus: is dbus-daemon installed?";
        ASSERT_TRUE(owner_.Create());
        ASSERT_EQ(bridge_.Open(owner_), mvddebridge::Opened);
    }
    void TearDown() override { bridge_.Close(); }

    static inline GTestDBus* bus_ = nullptr;
    mvtestddeowner owner_;
    mvddebridge bridge_;
};

TEST_F(mvddebridgetest, GdbusCallInitiatesByNameInAnyCase) {
    const programresult accepted = CallWithGdbus("Initiate", {"MiroVANTA", "System"});
    EXPECT_EQ(accepted.status, 0);
    EXPECT_EQ(accepted.output, "(uint32 1,)\n");
    const programresult declined = CallWithGdbus("Initiate", {"Mirovanta", "Topics"});
    EXPECT_EQ(declined.status, 0);
    EXPECT_EQ(declined.output, "(uint32 0,)\n");
    const programresult empty = CallWithGdbus("Initiate", {"", "system"});
    EXPECT_EQ(empty.output, "(uint32 0,)\n");
    // Each call was a program that has left the bus since: its conversation ended.
    EXPECT_TRUE(PumpUntil([&] { return bridge_.GetConversationCount() == 0; }));
    EXPECT_TRUE(
        PumpUntil([&] { return owner_.Servers().size() == 1 && owner_.Servers()[0]->IsTerminated(); }));
    EXPECT_EQ(owner_.initiates, 3);
}

TEST_F(mvddebridgetest, ExecuteHandsTheExactTextToTheOwnerAndAnswersWithItsResult) {
    mvtestpeer peer;
    ASSERT_TRUE(peer.Connected());
    const guint32 conversation = peer.Initiate("mirovanta", "SYSTEM");
    ASSERT_NE(conversation, 0u);
    const std::string command = "[open(\"/home/u/My pages/π.mvg\")] [open(b)]";
    EXPECT_EQ(peer.Execute(conversation, command), "true");
    ASSERT_EQ(owner_.commands.size(), 1u);
    EXPECT_EQ(owner_.commands[0], u"[open(\"/home/u/My pages/π.mvg\")] [open(b)]");
    owner_.answer = 0;
    EXPECT_EQ(peer.Execute(conversation, "[open(c)]"), "false");
    EXPECT_EQ(owner_.commands.size(), 2u);
    // A text beyond the limit never reaches the owner.
    EXPECT_EQ(peer.Execute(conversation, std::string(mvddebridge::MaxCommandBytes + 1, 'a')),
              "org.mirovanta.Mirovanta.DDE.Error.LimitReached");
    EXPECT_EQ(owner_.commands.size(), 2u);
}

TEST_F(mvddebridgetest, AConversationServesOnlyThePeerThatOpenedIt) {
    mvtestpeer first;
    mvtestpeer second;
    const guint32 conversation = first.Initiate("Mirovanta", "system");
    ASSERT_NE(conversation, 0u);
    EXPECT_EQ(second.Execute(conversation, "[open(a)]"), UnknownConversation);
    EXPECT_EQ(second.Terminate(conversation), UnknownConversation);
    const std::string id = std::to_string(conversation);
    const programresult other = CallWithGdbus("Execute", {id, "[open(a)]"});
    EXPECT_NE(other.status, 0);
    EXPECT_TRUE(owner_.commands.empty());
    // The conversation is still the first peer's.
    EXPECT_EQ(first.Execute(conversation, "[open(a)]"), "true");
    EXPECT_EQ(owner_.commands.size(), 1u);
}

TEST_F(mvddebridgetest, TerminateEndsTheConversationAtBothEnds) {
    mvtestpeer peer;
    const guint32 conversation = peer.Initiate("Mirovanta", "system");
    ASSERT_NE(conversation, 0u);
    EXPECT_EQ(peer.Terminate(conversation), "done");
    EXPECT_TRUE(PumpUntil([&] { return bridge_.GetConversationCount() == 0; }));
    ASSERT_EQ(owner_.Servers().size(), 1u);
    EXPECT_TRUE(owner_.Servers()[0]->IsTerminated());
    EXPECT_EQ(peer.Execute(conversation, "[open(a)]"), UnknownConversation);
}

TEST_F(mvddebridgetest, APeerLeavingTheBusEndsItsConversations) {
    mvtestpeer peer;
    ASSERT_NE(peer.Initiate("Mirovanta", "system"), 0u);
    ASSERT_NE(peer.Initiate("Mirovanta", "system"), 0u);
    EXPECT_EQ(bridge_.GetConversationCount(), 2u);
    peer.Leave();
    EXPECT_TRUE(PumpUntil([&] { return bridge_.GetConversationCount() == 0; }));
    for (TDDEServer* server : owner_.Servers()) {
        EXPECT_TRUE(server->IsTerminated());
    }
}

TEST_F(mvddebridgetest, CallsOfAnotherUserAreRefused) {
    bridge_.SetAcceptedUser(static_cast<uint32_t>(getuid()) + 1);
    mvtestpeer peer;
    std::string error;
    EXPECT_EQ(peer.Call("Initiate", g_variant_new("(ss)", "Mirovanta", "system"), error), nullptr);
    EXPECT_EQ(error, "org.freedesktop.DBus.Error.AccessDenied");
    EXPECT_EQ(owner_.initiates, 0);
}

TEST_F(mvddebridgetest, OneApplicationOwnsTheName) {
    mvddebridge second;
    EXPECT_EQ(second.Open(owner_), mvddebridge::NameTaken);
    EXPECT_FALSE(second.IsOpen());
    bridge_.Close();
    EXPECT_FALSE(bridge_.IsOpen());
    EXPECT_EQ(second.Open(owner_), mvddebridge::Opened);
    EXPECT_EQ(second.Open(nullptr), mvddebridge::NoWindow);
}

// A post is answered before anything reaches the window, and the caller
// may leave at once: the bridge carries the conversation out itself, once.
// One for another application is declined there and goes.
TEST_F(mvddebridgetest, APostIsAnsweredAtOnceAndReachesTheOwnerOnce) {
    {
        mvtestpeer peer;
        EXPECT_EQ(peer.Post("mirovanta", "[open(a)]"), "done");
        EXPECT_EQ(peer.Post("Other", "[open(b)]"), "done");
        EXPECT_EQ(peer.Post("Mirovanta", std::string(mvddebridge::MaxCommandBytes + 1, 'a')),
                  "org.mirovanta.Mirovanta.DDE.Error.LimitReached");
    }
    // Once its conversation has ended, nothing more of it can come.
    EXPECT_TRUE(PumpUntil([&] { return !owner_.commands.empty() && bridge_.GetConversationCount() == 0; }));
    EXPECT_EQ(owner_.commands, std::vector<std::u16string>{u"[open(a)]"});
    EXPECT_EQ(owner_.initiates, 2);
}

// Claimed before there is a window: the name is taken, initiates are
// declined, posts are answered and kept, and carried out once the target
// is set.
TEST_F(mvddebridgetest, PostsBeforeTheTargetWaitForIt) {
    bridge_.Close();
    mvddebridge claimed;
    ASSERT_EQ(claimed.Claim(), mvddebridge::Opened);
    EXPECT_EQ(mvddebridge().Claim(), mvddebridge::NameTaken);
    mvtestpeer peer;
    EXPECT_EQ(peer.Initiate("Mirovanta", "system"), 0u);
    EXPECT_EQ(peer.Post("Mirovanta", "[open(first)]"), "done");
    EXPECT_EQ(peer.Post("Mirovanta", "[open(second)]"), "done");
    EXPECT_EQ(claimed.GetPendingPostCount(), 2u);
    EXPECT_TRUE(owner_.commands.empty());
    EXPECT_EQ(claimed.SetTarget(nullptr), mvddebridge::NoWindow);
    ASSERT_EQ(claimed.SetTarget(owner_), mvddebridge::Opened);
    EXPECT_EQ(claimed.GetPendingPostCount(), 0u);
    EXPECT_TRUE(
        PumpUntil([&] { return owner_.commands.size() == 2 && claimed.GetConversationCount() == 0; }));
    EXPECT_EQ(owner_.commands, (std::vector<std::u16string>{u"[open(first)]", u"[open(second)]"}));
}

} // namespace
