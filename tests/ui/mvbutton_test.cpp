// The auto-repeat button held down with the mouse while time passes on the
// test clock: its repeats reach the parent after the delay, on every
// period, on top of the ordinary click.
#include <gtest/gtest.h>

#include <vector>

#include "platform/win/clock.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/mvuserinput.h"
#include "tests/platform/win/mvwintesting.h"
#include "ui/mvbutton.h"

namespace {

constexpr int StepId = 7281;

// A window with one auto-repeat button that notes when its repeats and clicks come.
class mvrepeatparent : public TWindow {
public:
    mvrepeatparent() : TWindow(static_cast<TWindow*>(nullptr), u"Parent") {
        Attr.Style = WS_POPUP | WS_VISIBLE;
        Attr.X = 100;
        Attr.Y = 100;
        Attr.W = 200;
        Attr.H = 100;
        button = new mvbutton(this, StepId, u"Step", 10, 10, 60, 24);
    }

    LRESULT EvRepeat(WPARAM id, LPARAM) {
        repeats.push_back({static_cast<int>(id), GetTickCount()});
        return 0;
    }
    void CmStep() { ++clicks; }

    struct Repeat {
        int id;
        DWORD time;
    };
    mvbutton* button;
    std::vector<Repeat> repeats;
    int clicks = 0;

    DECLARE_RESPONSE_TABLE(mvrepeatparent);
};

// clang-format off
DEFINE_RESPONSE_TABLE1(mvrepeatparent, TWindow)
    EV_MESSAGE(mvbutton::RepeatMessage, EvRepeat),
    EV_COMMAND(StepId, CmStep),
END_RESPONSE_TABLE;
// clang-format on

class RepeatButton : public mvwindowtest {
protected:
    // Each test starts with the mouse button already held. Create comes before the mouse moves,
    // because the target point is given relative to the button's window handle.
    void SetUp() override {
        mvwindowtest::SetUp();
        ASSERT_TRUE(parent_.Create());
        mvmessagepump::PumpPending();
        // Read before the press, as the zero that RepeatTimes counts from; the exact times
        // expected below need pumping to take no clock time.
        pressedAt_ = GetTickCount();
        mvuserinput::MoveMouseTo(parent_.button->GetHandle(), {30, 12});
        mvuserinput::PressButton(VK_LBUTTON);
        mvmessagepump::PumpPending();
    }

    // Turns the recorded tick counts into milliseconds since the press, checking each id on the
    // way. The subtraction is unsigned, so it stays right if the tick count wraps in between.
    std::vector<DWORD> RepeatTimes() const {
        std::vector<DWORD> times;
        for (const mvrepeatparent::Repeat& repeat : parent_.repeats) {
            EXPECT_EQ(repeat.id, StepId);
            times.push_back(repeat.time - pressedAt_);
        }
        return times;
    }

    mvrepeatparent parent_;
    DWORD pressedAt_ = 0;
};

TEST_F(RepeatButton, HeldForOneSecondItRepeatsFiveTimesAfterTheDelay) {
    EXPECT_EQ(parent_.button->GetRepeatPeriod(), 100);
    EXPECT_EQ(parent_.button->GetRepeatDelay(), 500);
    mvmessagepump::RunFor(1000);
    // The first repeat comes one period after the delay has run out, 500 + 100 = 600, and the one
    // due at exactly 1000 still counts.
    EXPECT_EQ(RepeatTimes(), (std::vector<DWORD>{600, 700, 800, 900, 1000}));
    EXPECT_EQ(parent_.clicks, 0) << "the click comes when the button is let go";

    mvuserinput::ReleaseButton(VK_LBUTTON);
    mvmessagepump::PumpPending();
    EXPECT_EQ(parent_.clicks, 1);
    mvmessagepump::RunFor(1000);
    EXPECT_EQ(parent_.repeats.size(), 5u) << "letting go stops the repeats";
}

TEST_F(RepeatButton, LosingTheFocusStopsTheRepeats) {
    mvmessagepump::RunFor(700);
    EXPECT_EQ(RepeatTimes(), (std::vector<DWORD>{600, 700}));
    // The mouse button is still down, so the loss of focus alone has to keep the next second from
    // adding to the two repeats.
    SetFocus(parent_.GetHandle());
    mvmessagepump::RunFor(1000);
    EXPECT_EQ(parent_.repeats.size(), 2u);
    mvuserinput::ReleaseButton(VK_LBUTTON);
    mvmessagepump::PumpPending();
}

TEST_F(RepeatButton, AShortClickIsAClickAlone) {
    // 400 is short of the 500 delay. The further second after the release shows that no late
    // repeat follows.
    mvmessagepump::RunFor(400);
    mvuserinput::ReleaseButton(VK_LBUTTON);
    mvmessagepump::PumpPending();
    mvmessagepump::RunFor(1000);
    EXPECT_TRUE(parent_.repeats.empty());
    EXPECT_EQ(parent_.clicks, 1);
}

TEST_F(RepeatButton, OtherTimesTakeEffectAtTheNextPress) {
    mvuserinput::ReleaseButton(VK_LBUTTON);
    mvmessagepump::PumpPending();
    // The period comes first, then the delay, so the first repeat is due at 200 + 50 = 250.
    parent_.button->SetRepeatTimes(50, 200);
    // Late enough not to make a double click.
    clock_.Advance(1000);
    // RepeatTimes must now measure from this second press. The press from SetUp ended before any
    // time passed, so it left no repeats.
    pressedAt_ = GetTickCount();
    mvuserinput::PressButton(VK_LBUTTON);
    mvmessagepump::PumpPending();
    mvmessagepump::RunFor(350);
    EXPECT_EQ(RepeatTimes(), (std::vector<DWORD>{250, 300, 350}));
    mvuserinput::ReleaseButton(VK_LBUTTON);
    mvmessagepump::PumpPending();
}

} // namespace
