// The algebra-server client: against Debian's real Yacas server, and
// against a loopback server of the test's own that answers in chunks as
// scripted, stalls or hangs up (each telling how the query ended); then with a private server, Debian's Yacas
// on the client's own stream and a console script of the test's own.
#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/mvappresults.h"
#include "app/mvyacasclient.h"
#include "mvscriptedalgebraserver.h"
#include "mvtestyacasserver.h"
#include "platform/win/locale.h"
#include "platform/win/unicode.h"

namespace {

using namespace std::chrono_literals;

struct replycase {
    const char* what;
    std::vector<std::string> chunks;
    std::u16string answer;
};

TEST(mvyacasclient, RepliesAreCleanedUpHoweverTheyArrive) {
    const replycase cases[] = {
        {"in four chunks", {"]\r\n", "2*x;", "\r\n", "]\r\n"}, u"2*x"},
        {"text and second mark together", {"]\r\n", "2*Cos(x)*Sin(x);\r\n]\r\n"}, u"2*Cos(x)*Sin(x)"},
        {"both marks in one chunk", {"]\r\n2*x;\r\n]\r\n"}, u"2*x"},
        {"a mark split between chunks", {"]\r", "\n2*x;\r\n]", "\r\n"}, u"2*x"},
        {"two CR LF at the end keep one", {"]\r\nA;\r\n\r\n]\r\n"}, u"A\r\n"},
        {"every semicolon goes", {"]\r\na;b;\r\n]\r\n"}, u"ab"},
    };
    std::vector<mvscriptedalgebraserver::mvreply> replies;
    for (const replycase& entry : cases) {
        replies.push_back(entry.chunks);
    }
    mvscriptedalgebraserver server(replies, false);
    mvyacasclient client;
    ASSERT_EQ(client.Connect(server.Port()), 1);
    for (const replycase& entry : cases) {
        mvstring answer(u"old");
        EXPECT_EQ(client.Query(answer, mvstring(u"x+x")).View(), entry.answer) << entry.what;
        EXPECT_TRUE(client.IsConnected()) << entry.what;
    }
    const std::vector<std::string> requests = server.Requests();
    ASSERT_EQ(requests.size(), std::size(cases));
    EXPECT_EQ(requests[0], "x+x;");
}

TEST(mvyacasclient, TextsTravelInTheUsersCodePage) {
    const mvscopedlocale russian(1049); // code page 1251
    mvscriptedalgebraserver server({{"]\r\n\xE6*2;\r\n]\r\n"}}, false);
    mvyacasclient client;
    ASSERT_EQ(client.Connect(server.Port()), 1);
    mvstring answer;
    EXPECT_EQ(client.Query(answer, mvstring(u"ж+ж")).View(), u"ж*2");
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0], "\xE6+\xE6;");
}

TEST(mvyacasclient, AReplyThatStopsKeepsWhatCameAndEndsTheConnection) {
    for (const bool hangUp : {false, true}) {
        mvscriptedalgebraserver server({{"]\r\n", "partial"}}, hangUp);
        mvyacasclient client;
        client.SetReplyTimeout(1500);
        ASSERT_EQ(client.Connect(server.Port()), 1);
        mvstring answer;
        EXPECT_EQ(client.Query(answer, mvstring(u"1+1")).View(), u"partial") << hangUp;
        EXPECT_EQ(client.GetQueryResult(), MV_ALGEBRA_NO_ANSWER) << hangUp;
        // Whatever the server sends later would answer the wrong request.
        EXPECT_FALSE(client.IsConnected()) << hangUp;
        EXPECT_TRUE(client.Query(answer, mvstring(u"2+2")).IsEmpty()) << hangUp;
        EXPECT_EQ(client.GetQueryResult(), MV_ALGEBRA_NOT_CONNECTED) << hangUp;
        EXPECT_EQ(server.Requests().size(), 1u) << hangUp;
        EXPECT_EQ(client.Close(), -1);
    }
}

// A server that hangs up once it has answered (as one that closes an idle
// connection does) is found gone by the next request, which is no answer
// missing: nothing came back, and the connection ends.
TEST(mvyacasclient, AServerThatHungUpIsFoundGoneByTheNextRequest) {
    mvscriptedalgebraserver server({{"]\r\n2*x;\r\n]\r\n"}}, true);
    mvyacasclient client;
    ASSERT_EQ(client.Connect(server.Port()), 1);
    mvstring answer;
    EXPECT_EQ(client.Query(answer, mvstring(u"x+x")).View(), u"2*x");
    EXPECT_EQ(client.GetQueryResult(), 1);
    EXPECT_TRUE(client.Query(answer, mvstring(u"y+y")).IsEmpty());
    EXPECT_EQ(client.GetQueryResult(), MV_ALGEBRA_CONNECTION_LOST);
    EXPECT_FALSE(client.IsConnected());
}

TEST(mvyacasclient, WithoutAServerNothingWaits) {
    mvyacasclient client;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(client.Connect(mvtestyacasserver::UnusedPort()), MV_ALGEBRA_NOT_CONNECTED);
    mvstring answer(u"old");
    EXPECT_TRUE(client.Query(answer, mvstring(u"x+x")).IsEmpty());
    EXPECT_EQ(client.GetQueryResult(), MV_ALGEBRA_NOT_CONNECTED);
    // Refusal on loopback is immediate; the bound only guards against a hang.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    EXPECT_EQ(client.Close(), -1);
    EXPECT_EQ(client.Connect(0), MV_ALGEBRA_NOT_CONNECTED);
    EXPECT_EQ(client.Connect(70000), MV_ALGEBRA_NOT_CONNECTED);
}

// Debian's Yacas, started as a server on a free port for this suite.
class mvyacasserver : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server_.Start(mvtestyacasserver::UnusedPort()); }
    static void TearDownTestSuite() { server_.Stop(); }
    void SetUp() override {
        ASSERT_TRUE(server_.IsRunning()) << "yacas could not be started";
        ASSERT_TRUE(server_.ConnectWhenReady(client_)) << "yacas does not answer: is it installed?";
    }

    std::u16string Ask(const char16_t* text) {
        mvstring answer;
        return std::u16string(client_.Query(answer, mvstring(text)).View());
    }

    static inline mvtestyacasserver server_;
    mvyacasclient client_;
};

TEST_F(mvyacasserver, AnswersOneRequestAfterAnother) {
    EXPECT_EQ(Ask(u"x+x"), u"2*x");
    EXPECT_EQ(Ask(u"D(x) Sin(x)^2"), u"2*Cos(x)*Sin(x)");
    EXPECT_EQ(Ask(u"Simplify((x^2-1)/(x-1))"), u"x+1");
    EXPECT_TRUE(client_.IsConnected());
}

TEST_F(mvyacasserver, AParseErrorGivesItsMessage) {
    const std::u16string answer = Ask(u"x+");
    EXPECT_NE(answer.find(u"Error parsing expression"), std::u16string::npos) << Utf16ToUtf8(answer);
    EXPECT_EQ(Ask(u"2*3"), u"6");
}

// A console of the test's own in place of Yacas: it prompts, and answers
// each line as the case it names, showing the request with "#" for ";"
// (which the clean-up would take away).
class mvscriptedconsole {
public:
    explicit mvscriptedconsole(const std::string& body) {
        path_ = std::filesystem::temp_directory_path() /
                ("mvconsole-" + std::to_string(getpid()) + "-" + std::to_string(counter_++) + ".sh");
        std::ofstream(path_) << "#!/bin/sh\n" << body;
        chmod(path_.c_str(), 0700);
    }
    ~mvscriptedconsole() { std::filesystem::remove(path_); }
    std::u16string Program() const { return Utf8ToUtf16(path_.string()); }

private:
    static inline int counter_ = 0;
    std::filesystem::path path_;
};

constexpr char ConsoleScript[] = R"sh(printf 'In> '
while IFS= read -r line; do
  case "$line" in
    'printed;') printf 'hi\nOut> True\nIn> ' ;;
    'split;') printf 'Out> 2'; sleep 0.1; printf '*x\nIn'; sleep 0.1; printf '> ' ;;
    'prompt inside;') printf 'In> \n'; sleep 0.1; printf 'Out> In> \nIn> ' ;;
    'error;') printf 'String(1) : Error parsing expression\nIn> ' ;;
    'stall;') printf 'Out> ' ;;
    *) printf 'Out> %s\nIn> ' "$(printf %s "$line" | tr ';' '#')" ;;
  esac
done
)sh";

TEST(mvyacasclient, APrivateServerIsReadUpToItsPromptHoweverItArrives) {
    const mvscriptedconsole console(ConsoleScript);
    mvyacasclient client;
    client.SetReplyTimeout(1500);
    ASSERT_EQ(client.StartPrivate(console.Program(), 10000), 1);
    const struct {
        const char16_t* text;
        std::u16string answer;
    } cases[] = {
        {u"x+x", u"x+x#"},
        {u"two\nlines", u"two lines#"},
        {u"printed", u"hi\nTrue"},
        {u"split", u"2*x"},
        {u"prompt inside", u"In> \nIn> "},
        {u"error", u"String(1) : Error parsing expression"},
    };
    for (const auto& entry : cases) {
        mvstring answer(u"old");
        EXPECT_EQ(client.Query(answer, mvstring(entry.text)).View(), entry.answer) << Utf16ToUtf8(entry.text);
    }
    EXPECT_TRUE(client.IsConnected());
    const int pid = client.GetPrivateServer().GetProcessId();
    EXPECT_TRUE(mvtestyacasserver::ProcessExists(pid));
    // A reply that stops ends the server: what it sent later would answer the next request.
    mvstring answer;
    EXPECT_TRUE(client.Query(answer, mvstring(u"stall")).IsEmpty());
    EXPECT_EQ(client.GetQueryResult(), MV_ALGEBRA_NO_ANSWER);
    EXPECT_FALSE(client.IsConnected());
    EXPECT_FALSE(mvtestyacasserver::ProcessExists(pid));
    EXPECT_TRUE(client.Query(answer, mvstring(u"x")).IsEmpty());
}

// A private server that ended after an answer (killed, say) is found gone
// by the next request, whether it is found before the request is sent or
// while the answer is awaited.
TEST(mvyacasclient, APrivateServerThatEndedIsFoundGoneByTheNextRequest) {
    const mvscriptedconsole console(ConsoleScript);
    mvyacasclient client;
    client.SetReplyTimeout(1500);
    ASSERT_EQ(client.StartPrivate(console.Program(), 10000), 1);
    mvstring answer;
    EXPECT_EQ(client.Query(answer, mvstring(u"x")).View(), u"x#");
    ASSERT_EQ(kill(client.GetPrivateServer().GetProcessId(), SIGKILL), 0);
    EXPECT_TRUE(client.Query(answer, mvstring(u"y")).IsEmpty());
    EXPECT_EQ(client.GetQueryResult(), MV_ALGEBRA_CONNECTION_LOST);
    EXPECT_FALSE(client.IsConnected());
    EXPECT_FALSE(client.GetPrivateServer().IsRunning());
}

TEST(mvyacasclient, APrivateServerThatNeverPromptsIsNoServer) {
    const mvscriptedconsole silent("exec sleep 30\n");
    const mvscriptedconsole ending("printf 'Out> '\n");
    for (const std::u16string& program :
         {std::u16string(u"/nonexistent/yacas"), silent.Program(), ending.Program()}) {
        mvyacasclient client;
        EXPECT_EQ(client.StartPrivate(program, 500), MV_ALGEBRA_NOT_CONNECTED) << Utf16ToUtf8(program);
        EXPECT_FALSE(client.IsConnected());
        EXPECT_FALSE(client.GetPrivateServer().IsRunning());
    }
}

// Debian's Yacas as the private server: it answers as the server on a port
// would, keeps what it was told between requests, listens on no address
// and ends with the client.
TEST(mvyacasclient, YacasAsThePrivateServerAnswersAndListensNowhere) {
    mvyacasclient client;
    ASSERT_EQ(client.StartPrivate(u"/usr/bin/yacas", 60000), 1) << "is yacas installed?";
    const int pid = client.GetPrivateServer().GetProcessId();
    mvstring answer;
    EXPECT_EQ(client.Query(answer, mvstring(u"D(x) x^3+x")).View(), u"3*x^2+1");
    EXPECT_EQ(client.Query(answer, mvstring(u"a:=5")).View(), u"5");
    EXPECT_EQ(client.Query(answer, mvstring(u"a*2")).View(), u"10");
    const std::u16string error(client.Query(answer, mvstring(u"Foo(")).View());
    EXPECT_NE(error.find(u"Expecting a ) closing bracket"), std::u16string::npos) << Utf16ToUtf8(error);
    EXPECT_EQ(client.Query(answer, mvstring(u"Simplify((x^2-1)/(x-1))")).View(), u"x+1");
    EXPECT_FALSE(mvtestyacasserver::ListensOnNetwork(pid));
    EXPECT_EQ(client.Close(), 0);
    EXPECT_FALSE(mvtestyacasserver::ProcessExists(pid));
}

} // namespace
