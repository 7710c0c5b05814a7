// The application object of the class library: start-up order, the message
// loop with its preprocessing chain and idle work, modal loops, and the end
// of the loop when the main window goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/owl/TApplication.h"
#include "platform/owl/TOcRegistrar.h"
#include "platform/owl/TWindow.h"
#include "platform/win/mvuserinput.h"
#include "platform/win/unicode.h"
#include "tests/platform/win/mvwintesting.h"

namespace {

// One list for the whole file. The windows and the application below write to it, and because it
// is static it outlives each test, so OwlApplication::SetUp has to empty it.
std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

// Closes itself on its timer's third tick; takes F1 before translation.
class TMainWindow : public TWindow {
public:
    TMainWindow() : TWindow(static_cast<TWindow*>(nullptr), u"main") {
        // WS_VISIBLE is left out, so the visibility checked after Start() has to come from the
        // application's start-up and not from the style.
        Attr.Style = WS_POPUP;
        Attr.X = Attr.Y = 10;
        Attr.W = Attr.H = 100;
    }
    int ticks = 0;
    int idleCalls = 0;

    // Returning true claims the message, so it is neither translated nor dispatched. F1 therefore
    // leaves "F1 taken" in the log and no "key 112" from EvKeyDown, while 'A' gets false here and
    // goes on to the window.
    bool PreProcessMsg(MSG& msg) override {
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_F1) {
            Log().push_back("F1 taken");
            return true;
        }
        return false;
    }
    // True asks for another idle call. Counted from 0, a run gets true for 0 and 1 and false for
    // 2, which makes the three calls that the test takes as its minimum.
    bool IdleAction(long idleCount) override {
        ++idleCalls;
        return idleCount < 2;
    }

protected:
    void SetupWindow() override {
        TWindow::SetupWindow();
        // The timer belongs to the window, so it is started here, where the window exists, and not
        // in the constructor.
        SetTimer(1, 100);
    }
    void EvTimer(UINT) {
        // Comparing with == posts a single WM_CLOSE. Posted messages are delivered ahead of
        // WM_TIMER, so the close is handled before a fourth tick and ticks stays at 3.
        if (++ticks == 3) {
            PostMessage(WM_CLOSE);
        }
    }
    void EvKeyDown(UINT key, UINT, UINT) { Log().push_back("key " + std::to_string(key)); }

    DECLARE_RESPONSE_TABLE(TMainWindow);
};

// clang-format off
DEFINE_RESPONSE_TABLE1(TMainWindow, TWindow)
    EV_WM_TIMER,
    EV_WM_KEYDOWN,
END_RESPONSE_TABLE;
// clang-format on

class TTestApplication : public TApplication {
public:
    TTestApplication() : TApplication(u"test application") {}
    // A start value that differs from the expected 0, so the check also shows that TermInstance
    // was called.
    int terminatedWith = 1234;

    void InitApplication() override { Log().push_back("init application"); }
    void InitInstance() override {
        // Logged before the base call, so whatever the base sets off comes later in the log.
        Log().push_back("init instance");
        TApplication::InitInstance();
    }
    void InitMainWindow() override {
        Log().push_back("init main window");
        SetMainWindow(new TMainWindow);
    }
    // The added 10 keeps the two results apart: the loop's 0 is stored in terminatedWith, and the
    // caller gets 10.
    int TermInstance(int status) override {
        terminatedWith = status;
        return status + 10;
    }
};

class OwlApplication : public mvwindowtest {
protected:
    void SetUp() override {
        mvwindowtest::SetUp();
        Log().clear();
    }
};

TEST_F(OwlApplication, RunsFromStartToTheEndOfTheMainWindow) {
    TTestApplication application;
    EXPECT_EQ(TApplication::GetCurrent(), &application);
    // Posted before the loop starts, so the keys wait in the queue.
    const int status = [&] {
        // Runs the three Init steps. Until it returns there is no main window to fetch or to give
        // the focus to.
        application.Start();
        auto* main = static_cast<TMainWindow*>(application.GetMainWindow());
        EXPECT_TRUE(main->IsWindowVisible());
        // Key presses go to the window with the focus, so this has to come before them.
        SetFocus(*main);
        mvuserinput::PressKey(VK_F1);
        mvuserinput::PressKey('A');
        // The loop returns once the third timer tick has closed the window. TermInstance is called
        // by the test itself, with the loop's result.
        return application.TermInstance(application.MessageLoop());
    }();
    EXPECT_EQ(Log(), (std::vector<std::string>{"init application", "init instance", "init main window",
                                               "F1 taken", "key 65"}));
    EXPECT_EQ(application.terminatedWith, 0) << "the quit message of the destroyed main window";
    EXPECT_EQ(status, 10);
    // Closing destroyed the window but not its object, so the counters can still be read.
    auto* main = static_cast<TMainWindow*>(application.GetMainWindow());
    EXPECT_EQ(main->ticks, 3);
    EXPECT_FALSE(main->IsWindow());
    // A lower bound only, as the number of idle calls depends on how often the loop finds its
    // queue empty.
    EXPECT_GE(main->idleCalls, 3) << "idle work runs while the loop waits";
}

TEST_F(OwlApplication, ALoopThatCanNeverGetAMessageEnds) {
    TApplication application(u"idle");
    // With no window, timer or posted message nothing could ever wake the loop, so it gives back
    // -1 instead of waiting.
    EXPECT_EQ(application.MessageLoop(), -1);
}

// Ends the application's modal loop on its first timer tick.
class TModalEnder : public TWindow {
public:
    explicit TModalEnder(TApplication& application)
        : TWindow(static_cast<TWindow*>(nullptr)), application_(application) {
        Attr.Style = WS_POPUP | WS_VISIBLE;
        Attr.X = Attr.Y = 0;
        Attr.W = Attr.H = 50;
    }
    // Starts as the opposite of what the test expects, so a false afterwards proves that the timer
    // handler ran.
    bool enabledDuringLoop = true;

protected:
    // The enabled state has to be read before EndModal, since the window is enabled again by the
    // time BeginModal returns. Killing the timer first keeps it to one tick.
    void EvTimer(UINT) {
        KillTimer(1);
        enabledDuringLoop = IsWindowEnabled();
        application_.EndModal(5);
    }
    DECLARE_RESPONSE_TABLE(TModalEnder);

private:
    TApplication& application_;
};

// clang-format off
DEFINE_RESPONSE_TABLE1(TModalEnder, TWindow)
    EV_WM_TIMER,
END_RESPONSE_TABLE;
// clang-format on

TEST_F(OwlApplication, AModalLoopRunsUntilEndModal) {
    TApplication application(u"modal");
    TModalEnder window(application);
    ASSERT_TRUE(window.Create());
    // Set after Create, as it needs the window, and before BeginModal, which does not return until
    // the tick has ended the loop.
    window.SetTimer(1, 50);
    // The window is disabled while the loop runs, yet the timer still reaches it, because
    // disabling holds back only mouse and keyboard input. The 5 is the value handed to EndModal.
    EXPECT_EQ(application.BeginModal(&window), 5);
    EXPECT_FALSE(window.enabledDuringLoop);
    EXPECT_TRUE(window.IsWindowEnabled());
}

} // namespace

// The embedding switch is a word of the command line of its own; pages whose
// names hold it start the application as usual.
TEST(OcRegistrar, TakesTheEmbeddingSwitchOnlyAsAWordOfItsOwn) {
    static const TRegList none{};
    // The switch counts at either end of the line or alone on it. In the false cases it is part of
    // a path: preceded by "x" or "/", or followed by ".mvg2d" or "s".
    const std::pair<const char16_t*, bool> lines[] = {
        {u"-Embedding", true},
        {u"/tmp/page.mvg2d -Embedding", true},
        {u"-Embedding /tmp/page.mvg2d", true},
        {u"/tmp/x-Embedding.mvg2d", false},
        {u"/tmp/-Embedding.mvg2d", false},
        {u"/tmp/-Embeddings /tmp/page.mvg2d", false},
        {u"", false},
    };
    for (const auto& [line, embedded] : lines) {
        const TOcRegistrar registrar(none, nullptr, line, nullptr, nullptr);
        EXPECT_EQ((registrar.GetOptions() & amEmbedding) != 0, embedded) << Utf16ToUtf8(line);
        // The two mode flags exclude each other: each line has to set one and leave the other
        // clear, the empty line included.
        EXPECT_EQ((registrar.GetOptions() & amExeMode) != 0, !embedded) << Utf16ToUtf8(line);
    }
}
