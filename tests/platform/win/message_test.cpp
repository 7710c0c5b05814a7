/*
 * Tests the order in which sent, posted, quit and timer messages arrive, and how timers run in
 * virtual time. Sent messages reach the window procedure at once, while posted ones wait for a
 * pump or a GetMessageW loop. Several tests pump and then clear the record first, so that messages
 * from creating the window are not counted.
 */
#include "platform/win/mvmessagepump.h"
#include "tests/platform/win/mvwintesting.h"

namespace {

using Messages = mvwindowtest;
using Timers = mvwindowtest;

// Global because a timer procedure is a plain function that cannot carry state. The test that uses
// it clears it first.
std::vector<DWORD> timerTicks;

void RecordTick(HWND, UINT message, UINT_PTR, DWORD time) {
    if (message == WM_TIMER) {
        timerTicks.push_back(time);
    }
}

TEST_F(Messages, PostedMessageArrivesAfterTheSentOnes) {
    HWND window = TopLevel();
    mvmessagepump::PumpPending();
    RecordedMessages().clear();
    PostMessageW(window, WM_APP + 1, 0, 0);
    SendMessageW(window, WM_APP + 2, 0, 0);
    SendMessageW(window, WM_APP + 3, 0, 0);
    EXPECT_EQ(MessagesOf(window), (std::vector<UINT>{WM_APP + 2, WM_APP + 3}));
    mvmessagepump::PumpPending();
    EXPECT_EQ(MessagesOf(window), (std::vector<UINT>{WM_APP + 2, WM_APP + 3, WM_APP + 1}));
}

TEST_F(Messages, PeekHonoursWindowAndRangeFilters) {
    HWND a = TopLevel();
    HWND b = TopLevel(400, 100);
    mvmessagepump::PumpPending();
    PostMessageW(a, WM_APP + 1, 1, 0);
    PostMessageW(b, WM_APP + 2, 2, 0);
    PostMessageW(a, WM_USER + 3, 3, 0);
    MSG message;
    // PM_NOREMOVE leaves b's message in the queue, so it turns up again as the last one below.
    ASSERT_TRUE(PeekMessageW(&message, b, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(message.message, WM_APP + 2);
    // The range ends below WM_APP, so only WM_USER + 3 matches, although it was posted last.
    ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_USER, WM_USER + 10, PM_REMOVE));
    EXPECT_EQ(message.wParam, 3u);
    ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.wParam, 1u);
    ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.wParam, 2u);
    EXPECT_FALSE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_FALSE(PostMessageW(reinterpret_cast<HWND>(0x1234), WM_APP, 0, 0));
}

TEST_F(Messages, QuitEndsTheLoopAfterPostedMessages) {
    HWND window = TopLevel();
    mvmessagepump::PumpPending();
    PostMessageW(window, WM_APP, 0, 0);
    PostQuitMessage(7);
    MSG message;
    ASSERT_EQ(GetMessageW(&message, nullptr, 0, 0), TRUE);
    EXPECT_EQ(message.message, WM_APP);
    // The quit request is held back until the posted message has been taken. wParam then carries
    // the exit code.
    EXPECT_EQ(GetMessageW(&message, nullptr, 0, 0), FALSE);
    EXPECT_EQ(message.message, WM_QUIT);
    EXPECT_EQ(message.wParam, 7u);
}

TEST_F(Messages, GetMessageDoesNotHangWhenNothingCanArrive) {
    mvmessagepump::PumpPending();
    MSG message;
    // With no message or timer left, waiting would never end, so the result is -1. That is
    // nonzero, which is why a loop has to test for > 0.
    EXPECT_EQ(GetMessageW(&message, nullptr, 0, 0), -1);
}

TEST_F(Messages, RegisteredMessagesAreSharedByName) {
    UINT wheel = RegisterWindowMessageW(u"MSWHEEL_ROLLMSG");
    EXPECT_GE(wheel, 0xC000u);
    EXPECT_EQ(RegisterWindowMessageW(u"mswheel_rollmsg"), wheel);
    EXPECT_NE(RegisterWindowMessageW(u"TCOLORPICKERMESSAGE"), wheel);
    EXPECT_EQ(RegisterWindowMessageW(u""), 0u);
}

TEST_F(Timers, HundredMillisecondTimerFiresTenTimesInOneSecond) {
    HWND window = TopLevel();
    ASSERT_EQ(SetTimer(window, 5150, 100, nullptr), 5150u);
    mvmessagepump::PumpPending();
    RecordedMessages().clear();
    mvmessagepump::RunFor(1000);
    // The ticks fall at 100, 200 and so on up to 1000, the end included.
    EXPECT_EQ(CountOf(WM_TIMER, window), 10u);
    for (const mvrecordedmessage& entry : RecordedMessages()) {
        if (entry.message == WM_TIMER) {
            EXPECT_EQ(entry.wParam, 5150u);
        }
    }
}

TEST_F(Timers, ALoopThatFallsBehindGetsOneTimerMessage) {
    HWND window = TopLevel();
    SetTimer(window, 1, 100, nullptr);
    mvmessagepump::PumpPending();
    RecordedMessages().clear();
    // One jump of the clock lets ten periods pass before the queue is looked at, and they collapse
    // into one WM_TIMER.
    clock_.Advance(1000);
    mvmessagepump::PumpPending();
    EXPECT_EQ(CountOf(WM_TIMER, window), 1u);
}

TEST_F(Timers, PeriodZeroRunsAtTheTenMillisecondMinimum) {
    HWND window = TopLevel();
    SetTimer(window, 2, 0, nullptr);
    mvmessagepump::PumpPending();
    RecordedMessages().clear();
    mvmessagepump::RunFor(100);
    EXPECT_EQ(CountOf(WM_TIMER, window), 10u);
}

TEST_F(Timers, KillResetAndDestroyStopTimers) {
    HWND window = TopLevel();
    SetTimer(window, 3, 100, nullptr);
    mvmessagepump::RunFor(250);
    EXPECT_TRUE(KillTimer(window, 3));
    EXPECT_FALSE(KillTimer(window, 3));
    RecordedMessages().clear();
    mvmessagepump::RunFor(500);
    EXPECT_EQ(CountOf(WM_TIMER), 0u);

    // Setting the same id again replaces the period and starts counting anew.
    SetTimer(window, 4, 100, nullptr);
    mvmessagepump::RunFor(50);
    SetTimer(window, 4, 200, nullptr);
    // The new timer ticks at 200 ms and would tick next at 400, just past the end. Had the 50 ms
    // already run been kept, ticks at 150 and 350 would make two.
    mvmessagepump::RunFor(399);
    EXPECT_EQ(CountOf(WM_TIMER, window), 1u);

    // Timer 4 is still running here, so the count of 0 shows that destroying its window ended it.
    DestroyWindow(window);
    RecordedMessages().clear();
    mvmessagepump::RunFor(1000);
    EXPECT_EQ(CountOf(WM_TIMER), 0u);
}

TEST_F(Timers, ThreadTimerCallsItsProcedure) {
    timerTicks.clear();
    UINT_PTR id = SetTimer(nullptr, 0, 50, &RecordTick);
    ASSERT_NE(id, 0u);
    mvmessagepump::RunFor(200);
    ASSERT_EQ(timerTicks.size(), 4u);
    EXPECT_EQ(timerTicks[1] - timerTicks[0], 50u);
    EXPECT_TRUE(KillTimer(nullptr, id));
}

TEST_F(Timers, GetMessageLoopRunsInVirtualTime) {
    HWND window = TopLevel();
    int ticks = 0;
    TestHandler() = [&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_TIMER && ++ticks == 3) {
            PostQuitMessage(0);
        }
        return std::nullopt;
    };
    DWORD start = GetTickCount();
    SetTimer(window, 9, 100, nullptr);
    MSG message;
    // Nothing in the test advances the clock: GetMessageW itself moves it on to the next due
    // timer, so three periods of 100 take exactly 300.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(GetTickCount() - start, 300u);
}

} // namespace
