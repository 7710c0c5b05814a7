// Windows of the class library: response tables searched from the most
// derived class, message cracking, commands and their enablers, the window
// tree and its lifetime, binding to existing windows, painting and timers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/mvwindowimage.h"
#include "platform/owl/TApplication.h"
#include "platform/owl/TBrush.h"
#include "platform/owl/TCommandEnabler.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TWindow.h"
#include "platform/win/mvuserinput.h"
#include "tests/platform/win/mvwintesting.h"

namespace {

// Sends messages, input and timers to small logging windows and checks which handler ran, in what
// order and with which values. The log window's table routes messages to handlers that append a
// line to its log; a derived window replaces some entries, and an application object catches what
// the windows leave. Creation itself already logs a size, so tests either expect that first entry
// or clear the log. The remaining tests follow the lifetime of objects and their windows, which
// can end separately: a window may be destroyed under its object, and an object bound to an
// existing window leaves that window alive.
constexpr UINT CmFirst = 100;
constexpr UINT CmMode = 110;
constexpr UINT CmAppOnly = 120;
constexpr UINT CmNoHandler = 130;
// Lies above WM_USER, in the range Windows leaves to private messages, so it can't collide with a
// system message.
constexpr UINT PageReload = 0x501;
constexpr int EditId = 40;

// A window that logs what its handlers received.
class TLogWindow : public TWindow {
public:
    explicit TLogWindow(TWindow* parent = nullptr) : TWindow(parent, u"log") {
        Attr.X = 100;
        Attr.Y = 100;
        Attr.W = 200;
        Attr.H = 150;
        // Only a window without a parent becomes a popup; with a parent it keeps the style the
        // base class chose.
        if (parent == nullptr) {
            Attr.Style = WS_POPUP | WS_VISIBLE;
        }
    }

    std::vector<std::string> log;
    TSize size;
    TPoint click;
    std::u16string typed;
    int setups = 0;

protected:
    void SetupWindow() override {
        // The base does its part first. The counter then shows how often a window was made for
        // this object, which can be more than once.
        TWindow::SetupWindow();
        ++setups;
    }
    void CleanupWindow() override { log.push_back("cleanup"); }
    // Fills just the 10 by 10 corner, so a test can compare a painted pixel such as (5, 5) with an
    // untouched background pixel such as (15, 15).
    void Paint(TDC& dc, bool, TRect&) override { dc.FillRect(TRect(0, 0, 10, 10), TBrush(TColor::LtRed)); }

    void EvSize(UINT, const TSize& newSize) {
        size = newSize;
        log.push_back("size");
        // The base still gets the new size, but with 0 as the type whatever type arrived.
        TWindow::EvSize(0, newSize);
    }
    void EvLButtonDown(UINT keys, const TPoint& point) {
        click = point;
        // The text tells real input, which carries the button in its key state, from a message
        // sent with no keys.
        log.push_back((keys & MK_LBUTTON) != 0 ? "down with button" : "down");
    }
    void EvChar(UINT key, UINT, UINT) { typed.push_back(static_cast<char16_t>(key)); }
    void EvTimer(UINT id) { log.push_back("timer " + std::to_string(id)); }
    LRESULT EvPageReload(WPARAM wParam, LPARAM) {
        log.push_back("reload " + std::to_string(wParam));
        // An arbitrary value that the sender must get back, showing that the handler's result
        // becomes the message's result.
        return 77;
    }
    void CmFirstCommand() { log.push_back("first"); }
    // One handler serves two commands, so it needs the id to tell them apart.
    void CmModeCommand(UINT id) { log.push_back("mode " + std::to_string(id)); }
    void CeFirst(TCommandEnabler& enabler) {
        // Both answers differ from the default for a command with a handler, which is enabled and
        // unchecked.
        enabler.SetCheck(TCommandEnabler::Checked);
        enabler.Enable(false);
    }
    void EvEditChange() { log.push_back("edit changed"); }

    DECLARE_RESPONSE_TABLE(TLogWindow);
};

// clang-format off
DEFINE_RESPONSE_TABLE1(TLogWindow, TWindow)
    EV_WM_SIZE,
    EV_WM_LBUTTONDOWN,
    EV_WM_CHAR,
    EV_WM_TIMER,
    EV_MESSAGE(PageReload, EvPageReload),
    EV_COMMAND(CmFirst, CmFirstCommand),
    EV_COMMAND_AND_ID(CmMode, CmModeCommand),
    EV_COMMAND_AND_ID(CmMode + 1, CmModeCommand),
    EV_COMMAND_ENABLE(CmFirst, CeFirst),
    EV_CHILD_NOTIFY(EditId, 0x300, EvEditChange),
END_RESPONSE_TABLE;
// clang-format on

// Takes over one command and the left button; the rest falls to its base.
class TDerivedLogWindow : public TLogWindow {
public:
    using TLogWindow::TLogWindow;

protected:
    void CmFirstOverride() { log.push_back("derived first"); }
    // Hides the base's handler but does not override it, as that one is not virtual. The derived
    // table needs its own entry for the button to get here.
    void EvLButtonDown(UINT, const TPoint&) { log.push_back("derived down"); }

    DECLARE_RESPONSE_TABLE(TDerivedLogWindow);
};

// clang-format off
DEFINE_RESPONSE_TABLE1(TDerivedLogWindow, TLogWindow)
    EV_COMMAND(CmFirst, CmFirstOverride),
    EV_WM_LBUTTONDOWN,
END_RESPONSE_TABLE;
// clang-format on

class TLogApplication : public TApplication {
public:
    TLogApplication() : TApplication(u"log application") {}
    std::vector<std::string> log;

protected:
    void CmAppCommand() { log.push_back("app command"); }

    DECLARE_RESPONSE_TABLE(TLogApplication);
};

// clang-format off
DEFINE_RESPONSE_TABLE1(TLogApplication, TApplication)
    EV_COMMAND(CmAppOnly, CmAppCommand),
END_RESPONSE_TABLE;
// clang-format on

using OwlWindow = mvwindowtest;

TEST_F(OwlWindow, MessagesAreCrackedIntoTheirHandlers) {
    TLogWindow window;
    ASSERT_TRUE(window.Create());
    EXPECT_EQ(window.setups, 1);
    EXPECT_TRUE(window.IsFlagSet(TWindow::wfFullyCreated));
    // The size comes from the message sent during creation, before anything is pumped.
    EXPECT_EQ(window.size, TSize(200, 150));

    mvmessagepump::PumpPending();
    mvuserinput::Click(window, {30, 40});
    mvuserinput::TypeText(u"Ab");
    // The focus is on the window before the pump that follows, after which the typed characters
    // are expected in its handler.
    SetFocus(window);
    mvmessagepump::PumpPending();
    EXPECT_EQ(window.click, TPoint(30, 40));
    EXPECT_EQ(window.log.back(), "down with button");
    EXPECT_EQ(window.typed, u"Ab");

    EXPECT_EQ(window.SendMessage(PageReload, 5), 77);
    EXPECT_EQ(window.log.back(), "reload 5");
}

TEST_F(OwlWindow, DerivedEntriesComeFirstAndTheBaseAnswersTheRest) {
    TDerivedLogWindow window;
    ASSERT_TRUE(window.Create());
    // The high word and lParam are 0, as for a menu command: no child window is behind it.
    window.SendMessage(WM_COMMAND, CmFirst);
    // Sends 111, which the derived table doesn't list, so the search goes on to the base's table
    // and its handler logs the id.
    window.SendMessage(WM_COMMAND, CmMode + 1);
    window.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(1, 2));
    window.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(50, 60));
    // The first size is from creation and the last from the message above. The button message
    // carried no keys, and the derived handler ran alone.
    EXPECT_EQ(window.log,
              (std::vector<std::string>{"size", "derived first", "mode 111", "derived down", "size"}));
    EXPECT_EQ(window.size, TSize(50, 60));
}

TEST_F(OwlWindow, CommandsGoToTheWindowThenTheApplication) {
    TLogApplication application;
    TLogWindow window;
    ASSERT_TRUE(window.Create());
    window.SendMessage(WM_COMMAND, CmAppOnly);
    EXPECT_EQ(application.log, std::vector<std::string>{"app command"});
    EXPECT_TRUE(window.log.size() == 1) << "only the creation's size";

    // A notification with its own entry; a click is also a command; other
    // notifications without an entry are no commands.
    HWND child = Child(window, EditId, {0, 0, 10, 10});
    // The low word of wParam is the child's id and the high word its notification code; the pair
    // 40 and 0x300 has an entry of its own.
    window.SendMessage(WM_COMMAND, MAKEWPARAM(EditId, 0x300), reinterpret_cast<LPARAM>(child));
    // Code 0 is a button's click, so it counts as the command itself. The next line sends the same
    // id with code 1, which finds no entry and must log nothing.
    window.SendMessage(WM_COMMAND, MAKEWPARAM(CmFirst, 0), reinterpret_cast<LPARAM>(child));
    window.SendMessage(WM_COMMAND, MAKEWPARAM(CmFirst, 1), reinterpret_cast<LPARAM>(child));
    EXPECT_EQ(window.log, (std::vector<std::string>{"size", "edit changed", "first"}));
}

TEST_F(OwlWindow, EnablersAnswerAndTheDefaultFollowsTheHandlers) {
    TLogApplication application;
    TLogWindow window;
    ASSERT_TRUE(window.Create());
    const struct {
        UINT id;
        bool enabled;
        int check;
    } cases[] = {
        {CmFirst, false, TCommandEnabler::Checked},    // its own enabler
        {CmMode, true, TCommandEnabler::Unchecked},    // a handler here
        {CmAppOnly, true, TCommandEnabler::Unchecked}, // a handler in the application
        {CmNoHandler, false, TCommandEnabler::Unchecked},
    };
    for (const auto& c : cases) {
        // A new enabler for each case, so no answer carries over. Its address travels in lParam
        // and the handler writes into it, which works because SendMessage returns only after the
        // message is handled.
        TCommandEnabler enabler(c.id);
        window.SendMessage(WM_COMMAND_ENABLE, 0, reinterpret_cast<LPARAM>(&enabler));
        // Holds even for the command nobody handles: the default answer also marks the enabler as
        // handled, and disables it.
        EXPECT_TRUE(enabler.GetHandled()) << c.id;
        EXPECT_EQ(enabler.IsEnabled(), c.enabled) << c.id;
        EXPECT_EQ(enabler.GetCheck(), c.check) << c.id;
    }
}

TEST_F(OwlWindow, TimersArriveOnTheVirtualClock) {
    TLogWindow window;
    ASSERT_TRUE(window.Create());
    window.log.clear();
    EXPECT_NE(window.SetTimer(5150, 100), 0u);
    // A period of 100 falls due at 100, 200 and 300 within 350, which gives three entries.
    mvmessagepump::RunFor(350);
    EXPECT_EQ(window.log, (std::vector<std::string>{"timer 5150", "timer 5150", "timer 5150"}));
    EXPECT_TRUE(window.KillTimer(5150));
    // Long enough for three more ticks, so an unchanged count shows that the timer is really gone.
    mvmessagepump::RunFor(300);
    EXPECT_EQ(window.log.size(), 3u);
}

TEST_F(OwlWindow, PaintDrawsThroughAPaintContext) {
    TLogWindow window;
    ASSERT_TRUE(window.Create());
    mvmessagepump::PumpPending();
    EXPECT_EQ(mvReadWindowPixel(window, {5, 5}), TColor::LtRed.GetValue());
    EXPECT_EQ(mvReadWindowPixel(window, {15, 15}), GetSysColor(COLOR_WINDOW));

    window.SetBkgndColor(TColor::LtBlue);
    // Nothing invalidates the window here, so the new colour can show only if setting it asks for
    // a repaint. The red corner is then drawn over it again.
    mvmessagepump::PumpPending();
    EXPECT_EQ(mvReadWindowPixel(window, {15, 15}), TColor::LtBlue.GetValue());
    EXPECT_EQ(mvReadWindowPixel(window, {5, 5}), TColor::LtRed.GetValue());
}

TEST_F(OwlWindow, ChildrenAreCreatedInOrderAndDeletedWithTheirParent) {
    auto* parent = new TLogWindow;
    auto* first = new TLogWindow(parent);
    auto* second = new TLogWindow(parent);
    first->Attr.Id = 1;
    second->Attr.Id = 2;
    // Creates the children as well, in the order they were constructed; the window order read
    // below follows it.
    ASSERT_TRUE(parent->Create());
    ASSERT_TRUE(first->IsWindow() && second->IsWindow());
    EXPECT_EQ(GetWindow(*parent, GW_CHILD), first->GetHandle());
    EXPECT_EQ(GetWindow(*first, GW_HWNDNEXT), second->GetHandle());
    EXPECT_EQ(parent->ChildWithId(2), second);
    EXPECT_EQ(first->GetParentO(), parent);

    // The handles are copied because the objects can't be asked for them once they are deleted.
    HWND parentHandle = *parent;
    HWND secondHandle = *second;
    // A deleted child takes itself off its parent's list. Otherwise the parent would delete it a
    // second time below.
    delete second;
    EXPECT_FALSE(::IsWindow(secondHandle)) << "a window the object made goes with it";
    EXPECT_EQ(parent->NumChildren(), 1);
    delete parent;
    EXPECT_FALSE(::IsWindow(parentHandle));
}

TEST_F(OwlWindow, AnObjectMovedToAnotherParentIsMadeAndDeletedThere) {
    auto* first = new TLogWindow;
    auto* second = new TLogWindow;
    auto* child = new TLogWindow(first);
    // Neither window exists yet, so the move only changes which object owns the child and will
    // create it.
    child->SetParent(second);
    EXPECT_EQ(first->NumChildren(), 0);
    EXPECT_EQ(child->GetParentO(), second);
    ASSERT_TRUE(second->Create());
    EXPECT_EQ(GetParent(*child), second->GetHandle()) << "made under its new parent";
    // The child is no longer on this list, so its window under the other parent must survive.
    delete first;
    EXPECT_TRUE(child->IsWindow());
    // Without a parent nobody deletes the child any more, and the test has to do it at the end.
    child->SetParent(nullptr);
    EXPECT_EQ(second->NumChildren(), 0);
    delete second;
    EXPECT_EQ(child->GetParentO(), nullptr) << "no longer deleted with its old parent";
    delete child;
}

TEST_F(OwlWindow, TheObjectOutlivesItsWindowAndMayCreateItAgain) {
    TLogWindow window;
    ASSERT_TRUE(window.Create());
    HWND first = window;
    // Destroys the window behind the object's back. The object must notice, run its cleanup, and
    // drop the handle and the flag, or a second Create could not start afresh.
    DestroyWindow(first);
    EXPECT_EQ(window.log.back(), "cleanup");
    EXPECT_EQ(window.GetHandle(), nullptr);
    EXPECT_FALSE(window.IsFlagSet(TWindow::wfFullyCreated));
    EXPECT_EQ(TWindow::GetWindowPtr(first), nullptr);
    ASSERT_TRUE(window.Create());
    EXPECT_NE(window.GetHandle(), first);
    EXPECT_EQ(window.setups, 2);
}

// A window bound to an existing one: its table first, then the old procedure.
class TBoundWindow : public TWindow {
public:
    explicit TBoundWindow(HWND handle) : TWindow(handle) {}
    std::vector<UINT> timers;
    UINT lastEventMessage = 0;

protected:
    void EvTimer(UINT id) {
        timers.push_back(id);
        // The current event is valid while a message is being handled, so it is read here and kept
        // for the test.
        lastEventMessage = GetCurrentEvent().Message;
        // Hands the same message on to the procedure the window had before it was bound; without
        // this call the old procedure would not see the timer.
        DefaultProcessing();
    }
    DECLARE_RESPONSE_TABLE(TBoundWindow);
};

// clang-format off
DEFINE_RESPONSE_TABLE1(TBoundWindow, TWindow)
    EV_WM_TIMER,
END_RESPONSE_TABLE;
// clang-format on

TEST_F(OwlWindow, ABoundWindowPassesMessagesOnAndIsLeftAlive) {
    HWND existing = TopLevel();
    // The counts below start from zero, whatever the window received while it was made.
    RecordedMessages().clear();
    {
        // The inner block ends the binding while the window lives on, so both states can be
        // checked on one handle.
        TBoundWindow bound(existing);
        EXPECT_EQ(TWindow::GetWindowPtr(existing), &bound);
        EXPECT_TRUE(bound.IsFlagSet(TWindow::wfAlias | TWindow::wfFullyCreated));
        SendMessageW(existing, WM_TIMER, 9, 0);
        EXPECT_EQ(bound.timers, std::vector<UINT>{9});
        EXPECT_EQ(bound.lastEventMessage, WM_TIMER);
        EXPECT_EQ(CountOf(WM_TIMER, existing), 1u) << "the old procedure saw it through DefaultProcessing";
    }
    EXPECT_TRUE(IsWindow(existing));
    EXPECT_EQ(TWindow::GetWindowPtr(existing), nullptr);
    // The object is gone, so this timer must reach the old procedure directly and raise its count
    // from 1 to 2.
    SendMessageW(existing, WM_TIMER, 10, 0);
    EXPECT_EQ(CountOf(WM_TIMER, existing), 2u) << "the old procedure is back";
    // Outside a message there is no current event, so nothing still points to the window handled
    // last.
    EXPECT_EQ(TWindow::GetCurrentEvent().Win, nullptr);
}

// Refuses to close while vetoing.
class TVetoWindow : public TWindow {
public:
    explicit TVetoWindow(TWindow* parent) : TWindow(parent) {}
    bool veto = true;
    bool CanClose() override { return !veto; }
};

TEST_F(OwlWindow, CloseWindowAsksEveryChild) {
    TLogWindow window;
    auto* child = new TVetoWindow(&window);
    ASSERT_TRUE(window.Create());
    // The parent itself has no objection; the child's refusal alone must keep it open.
    window.CloseWindow();
    EXPECT_TRUE(window.IsWindow());
    child->veto = false;
    // Goes through the close message this time, which must ask the same question and, with the
    // veto lifted, destroy the window.
    window.SendMessage(WM_CLOSE);
    EXPECT_FALSE(window.IsWindow());
}

} // namespace
