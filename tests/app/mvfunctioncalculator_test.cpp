// The function calculator against Debian's Yacas: Enter sends the line up
// to the caret and writes the answer on the next line; a missing server is
// reported, the window still opens on the next command and a server that
// starts later answers; a server gone since the last line is found and
// answers the next; the close box and the command only hide and show.
#include "app/mvfunctioncalculator.h"

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <string>
#include <vector>

#include "app/TMVantaApp.h"
#include "app/mvappresults.h"
#include "app/mvcalculatorrichedit.h"
#include "app/mvfunctioncalculatorwindow.h"
#include "mvscriptedalgebraserver.h"
#include "mvtestyacasserver.h"
#include "platform/owl/TCommandEnabler.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/mvuserinput.h"
#include "tests/ui/mvtoolwindowtesting.h"

namespace {

constexpr UINT CmFunctionCalculator = 2175;

class FunctionCalculator : public ::testing::Test {
protected:
    void SetUp() override { calculator_.SetPort(port_); }

    void StartServer() {
        ASSERT_TRUE(server_.Start(port_)) << "yacas could not be started";
        ASSERT_TRUE(server_.WaitUntilReady()) << "yacas does not answer: is it installed?";
    }
    // Shows the window with a server running.
    mvcalculatorrichedit* Show() {
        EXPECT_EQ(calculator_.ShowOrHide(nullptr), 1);
        EXPECT_TRUE(calculator_.IsShown());
        return calculator_.GetWindow()->GetEditor();
    }
    // Sets the editor's text and puts the caret at a position in it.
    static void Prepare(mvcalculatorrichedit* editor, const char16_t* text, int caret) {
        editor->SetWindowText(text);
        editor->SetSelection(caret, caret);
        editor->SetFocus();
    }
    static void PressEnter() {
        mvuserinput::PressKey(VK_RETURN);
        mvmessagepump::PumpPending();
    }

    int port_ = mvtestyacasserver::UnusedPort();
    mvtestyacasserver server_;
    mvfunctioncalculator calculator_;
};

TEST_F(FunctionCalculator, EnterWritesTheAnswerToTheLineBeforeTheCaretOnTheNextLine) {
    StartServer();
    mvcalculatorrichedit* editor = Show();
    const struct {
        const char* what;
        const char16_t* text;
        int caret;
        std::u16string expected;
        int caretAfter;
    } cases[] = {
        {"a line typed", u"1+1", 3, u"1+1\r\n2\r\n", 8},
        {"below earlier lines", u"1+1\r\n2\r\nx+x", 11, u"1+1\r\n2\r\nx+x\r\n2*x\r\n", 18},
        {"in the middle of a line", u"2*3+4", 3, u"2*3\r\n6\r\n+4", 8},
    };
    for (const auto& entry : cases) {
        Prepare(editor, entry.text, entry.caret);
        PressEnter();
        EXPECT_EQ(WindowTextOf(editor->GetHandle()), entry.expected) << entry.what;
        int start = 0;
        int end = 0;
        editor->GetSelection(start, end);
        // Ready for the next input, after the answer's line break.
        EXPECT_EQ(start, entry.caretAfter) << entry.what;
        EXPECT_EQ(end, entry.caretAfter) << entry.what;
    }
}

TEST_F(FunctionCalculator, TypedKeysEditAndEnterAnswers) {
    StartServer();
    mvcalculatorrichedit* editor = Show();
    EXPECT_FALSE(calculator_.GetServer().IsRunning()) << "a server that answers is used as it is";
    mvuserinput::TypeText(u"x+x");
    PressEnter();
    mvuserinput::TypeText(u"D(x)x^2");
    PressEnter();
    EXPECT_EQ(WindowTextOf(editor->GetHandle()), u"x+x\r\n2*x\r\nD(x)x^2\r\n2*x\r\n");
}

// No server answers and none can be started (no program, or one that ends
// without listening).
TEST_F(FunctionCalculator, WithoutAServerTheSecondCommandOpensAndALaterServerAnswers) {
    for (const char16_t* program : {u"/nonexistent/yacas", u"/bin/true"}) {
        mvfunctioncalculator calculator;
        calculator.SetPort(port_);
        calculator.SetServerProgram(program);
        mvscripteddialogs script;
        script.Press(IDOK);
        EXPECT_EQ(calculator.ShowOrHide(nullptr), MV_ALGEBRA_NOT_CONNECTED);
        EXPECT_EQ(script.Asked().size(), 1u);
        EXPECT_FALSE(calculator.GetServer().IsRunning());
    }
    calculator_.SetServerProgram(u"/nonexistent/yacas");
    mvscripteddialogs script;
    script.Press(IDOK);
    EXPECT_EQ(calculator_.ShowOrHide(nullptr), MV_ALGEBRA_NOT_CONNECTED);
    ASSERT_EQ(script.Asked().size(), 1u);
    EXPECT_EQ(script.Asked()[0].text, u"Cannot connect to Yacas server");
    EXPECT_EQ(script.Asked()[0].caption, u"Mirovanta Error");
    EXPECT_EQ(script.Asked()[0].style & MB_ICONEXCLAMATION, static_cast<UINT>(MB_ICONEXCLAMATION));
    EXPECT_FALSE(calculator_.IsShown());

    mvcalculatorrichedit* editor = Show();
    EXPECT_EQ(script.Asked().size(), 1u);
    // A query without a server says so on the answer's line.
    Prepare(editor, u"1+1", 3);
    PressEnter();
    EXPECT_EQ(WindowTextOf(editor->GetHandle()), u"1+1\r\nCannot connect to Yacas server\r\n");

    StartServer();
    Prepare(editor, u"2+3", 3);
    PressEnter();
    EXPECT_EQ(WindowTextOf(editor->GetHandle()), u"2+3\r\n5\r\n");
}

// A server that went away since the last line is found by the next line,
// which is answered all the same: a server on the port that closes the idle
// connection is connected to again, a private server that was killed is
// started again. What cannot be mended is said on the answer's line.
TEST_F(FunctionCalculator, AServerThatWentAwayIsFoundAndAnswersTheNextLine) {
    {
        mvscriptedalgebraserver closing({{"]\r\n2*x;\r\n]\r\n"}}, true, 2);
        calculator_.SetPort(closing.Port());
        EXPECT_EQ(calculator_.Query(mvstring(u"x+x")), mvstring(u"2*x"));
        ASSERT_TRUE(closing.WaitUntilClosed(1)) << "the idle connection is closed";
        EXPECT_EQ(calculator_.Query(mvstring(u"x+x")), mvstring(u"2*x")) << "connected again";
        EXPECT_EQ(closing.Accepted(), 2);
        EXPECT_EQ(closing.Requests(), (std::vector<std::string>{"x+x;", "x+x;"}));
    }
    // Nothing on the port now, and no private server to start.
    calculator_.SetServerProgram(u"/nonexistent/yacas");
    EXPECT_EQ(calculator_.Query(mvstring(u"x+x")), mvstring(u"Cannot connect to Yacas server"));

    calculator_.SetServerProgram(mvfunctioncalculator::ServerProgram);
    EXPECT_EQ(calculator_.Query(mvstring(u"D(x) x^3")), mvstring(u"3*x^2"));
    const int first = calculator_.GetServer().GetProcessId();
    ASSERT_GT(first, 0) << "a private server started";
    ASSERT_EQ(kill(first, SIGKILL), 0);
    EXPECT_EQ(calculator_.Query(mvstring(u"x+x")), mvstring(u"2*x")) << "started again";
    EXPECT_TRUE(calculator_.GetServer().IsRunning());
    EXPECT_NE(calculator_.GetServer().GetProcessId(), first);
}

TEST_F(FunctionCalculator, AServerThatGivesNoAnswerIsSaidSo) {
    // It takes the request and says nothing.
    mvscriptedalgebraserver silent({{}}, false);
    calculator_.SetPort(silent.Port());
    calculator_.GetClient().SetReplyTimeout(300);
    EXPECT_EQ(calculator_.Query(mvstring(u"x+x")), mvstring(u"Yacas server did not answer"));
    EXPECT_EQ(silent.Requests().size(), 1u) << "asked once: it may have been busy with it";
}

TEST_F(FunctionCalculator, CloseBoxAndCommandHideAndShowTheSameText) {
    StartServer();
    mvcalculatorrichedit* editor = Show();
    Prepare(editor, u"3*3", 3);
    PressEnter();
    mvfunctioncalculatorwindow* window = calculator_.GetWindow();
    window->SendMessage(WM_CLOSE);
    EXPECT_FALSE(calculator_.IsShown());
    ASSERT_TRUE(window->IsWindow());

    EXPECT_EQ(calculator_.ShowOrHide(nullptr), 1);
    EXPECT_TRUE(calculator_.IsShown());
    EXPECT_EQ(calculator_.GetWindow(), window);
    EXPECT_EQ(WindowTextOf(editor->GetHandle()), u"3*3\r\n9\r\n");
    EXPECT_EQ(calculator_.ShowOrHide(nullptr), 1);
    EXPECT_FALSE(calculator_.IsShown());
}

TEST_F(FunctionCalculator, TheWindowFollowsItsSizeAndIsForgottenWithItsParent) {
    StartServer();
    auto parent = std::make_unique<TWindow>(static_cast<TWindow*>(nullptr), u"main");
    parent->Attr.Style = WS_POPUP | WS_VISIBLE;
    ASSERT_TRUE(parent->Create());
    ASSERT_EQ(calculator_.ShowOrHide(parent.get()), 1);
    mvfunctioncalculatorwindow* window = calculator_.GetWindow();
    EXPECT_EQ(window->GetWindowTextLength(), 19); // "Function Calculator"
    window->SetWindowPos(nullptr, TRect(0, 0, 500, 300), SWP_NOZORDER);
    const RECT inset = InsetInParent(window->GetHandle(), window->GetEditor()->GetHandle());
    EXPECT_EQ(inset.left, mvfunctioncalculatorwindow::Margin);
    EXPECT_EQ(inset.top, mvfunctioncalculatorwindow::Margin);
    EXPECT_EQ(inset.right, mvfunctioncalculatorwindow::Margin);
    EXPECT_EQ(inset.bottom, mvfunctioncalculatorwindow::Margin);

    parent.reset();
    EXPECT_EQ(calculator_.GetWindow(), nullptr);
    EXPECT_FALSE(calculator_.IsShown());
}

// With nothing on the port the calculator starts Debian's Yacas as its own
// private server, which listens on no address, answers, and ends with the
// calculator.
TEST(FunctionCalculatorServer, NothingOnThePortStartsAPrivateYacasWhichEndsWithTheCalculator) {
    const int port = mvtestyacasserver::UnusedPort();
    int pid = 0;
    {
        mvfunctioncalculator calculator;
        calculator.SetPort(port);
        ASSERT_EQ(calculator.ShowOrHide(nullptr), 1);
        EXPECT_TRUE(calculator.IsShown());
        ASSERT_TRUE(calculator.GetServer().IsRunning());
        pid = calculator.GetServer().GetProcessId();
        EXPECT_EQ(calculator.Query(mvstring(u"D(x) x^3+x")), mvstring(u"3*x^2+1"));
        EXPECT_FALSE(mvtestyacasserver::ListensOnNetwork(pid));
        EXPECT_FALSE(mvtestyacasserver::PortListened(port));
    }
    EXPECT_FALSE(mvtestyacasserver::ProcessExists(pid)) << "the server ended with the calculator";
}

TEST(FunctionCalculatorCommand, TheCommandShowsAndTicksTheCalculator) {
    mvtestyacasserver server;
    const int port = mvtestyacasserver::UnusedPort();
    ASSERT_TRUE(server.Start(port));
    ASSERT_TRUE(server.WaitUntilReady());
    TMVantaApp application;
    application.FunctionCalculator.SetPort(port);
    TWindow window(static_cast<TWindow*>(nullptr), u"page");
    window.Attr.Style = WS_POPUP;
    ASSERT_TRUE(window.Create());
    auto check = [&] {
        TCommandEnabler enabler(CmFunctionCalculator);
        window.EvCommandEnable(enabler);
        return enabler.GetCheck();
    };
    EXPECT_EQ(check(), TCommandEnabler::Unchecked);
    window.SendMessage(WM_COMMAND, CmFunctionCalculator);
    EXPECT_TRUE(application.FunctionCalculator.IsShown());
    EXPECT_EQ(check(), TCommandEnabler::Checked);
    window.SendMessage(WM_COMMAND, CmFunctionCalculator);
    EXPECT_EQ(check(), TCommandEnabler::Unchecked);
}

} // namespace
