/*
 * Exercises an up-down control with an edit as its buddy: where the pair is placed, how clicks, a
 * held button and arrow keys step the value, and how the number travels to the edit's text and
 * back. The fixture makes the edit first and the up-down straight after it, because the automatic
 * buddy is the sibling just before. A step is first offered to the parent as UDN_DELTAPOS and then
 * reported by scroll messages; RecordChanges captures and answers the first, and Scrolls reads the
 * second from the records. RecordChanges has to run before the click whose notification a test
 * wants to see.
 */
#include "tests/platform/win/controls_testing.h"

namespace {

class UpDownControl : public mvcontroltest {
protected:
    // An edit and an up-down attached to it by its style, as a dialog template makes them.
    void MakePair(DWORD extra = 0) {
        edit_ = Make(WC_EDIT, u"", WS_BORDER, {20, 20, 120, 42}, 5970);
        // The position (0, 0) does not last: UDS_ALIGNRIGHT moves the control to the edit's right
        // edge, and the width of 16 is what remains of this place.
        updown_ = Make(UPDOWN_CLASS, u"", UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | extra,
                       {0, 0, 16, 22}, 5971);
    }

    // The WM_NOTIFY records and scroll messages the parent got from the up-down.
    std::vector<NMUPDOWN> Changes() const { return changes_; }
    std::vector<std::pair<WORD, WORD>> Scrolls(UINT message = WM_VSCROLL) const {
        std::vector<std::pair<WORD, WORD>> scrolls;
        for (const mvrecordedmessage& entry : ParentMessages(message)) {
            if (entry.lParam == reinterpret_cast<LPARAM>(updown_)) {
                scrolls.emplace_back(LOWORD(entry.wParam), HIWORD(entry.wParam));
            }
        }
        return scrolls;
    }

    // An answer of 0 lets the step happen and a nonzero one refuses it. The notification is
    // copied, as its pointer is good just for the length of the message. The handler holds this
    // fixture, so it must not run after the test object is gone.
    void RecordChanges(LRESULT answer = 0) {
        TestHandler() = [this, answer](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
            if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == UDN_DELTAPOS) {
                changes_.push_back(*reinterpret_cast<NMUPDOWN*>(lParam));
                return answer;
            }
            return std::nullopt;
        };
    }

    // Two pixels from the top and three from the bottom lie well inside the two arrow halves. The
    // test clock moves on a second after the click, so two calls in a row are not input at the
    // same instant.
    void ClickHalf(bool upper) {
        RECT client;
        GetClientRect(updown_, &client);
        mvuserinput::Click(updown_, {client.right / 2, upper ? 2 : client.bottom - 3});
        clock_.Advance(1000);
        Pump();
    }

    HWND edit_ = nullptr;
    HWND updown_ = nullptr;
    std::vector<NMUPDOWN> changes_;
};

TEST_F(UpDownControl, AutoBuddyIsThePreviousSiblingAndTheControlSitsAtItsRightEdge) {
    MakePair();
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessageW(updown_, UDM_GETBUDDY, 0, 0)), edit_);
    RECT edit;
    RECT updown;
    GetWindowRect(edit_, &edit);
    GetWindowRect(updown_, &updown);
    // The edit was 100 wide and gives up 16 to the up-down, which overlaps its border by 2,
    // leaving 86. The up-down then starts at 104 in the parent and ends at 120, where the edit
    // used to end.
    EXPECT_EQ(edit.right - edit.left, 100 - 16 + 2);
    EXPECT_EQ(updown.left, edit.right - 2);
    EXPECT_EQ(updown.top, edit.top);
    EXPECT_EQ(updown.bottom - updown.top, 22);
}

TEST_F(UpDownControl, ClickAsksTheParentThenStepsAndReports) {
    MakePair();
    // UDM_SETRANGE has the upper limit in the low word, so this is 0 to 10, the reverse of the
    // trackbar's packing.
    SendMessageW(updown_, UDM_SETRANGE, 0, MAKELPARAM(10, 0));
    EXPECT_EQ(SendMessageW(updown_, UDM_GETRANGE, 0, 0), MAKELONG(10, 0));
    SendMessageW(updown_, UDM_SETPOS, 0, MAKELPARAM(5, 0));
    EXPECT_EQ(TextOf(edit_), u"5");
    RecordChanges();
    RecordedMessages().clear();
    ClickHalf(true);
    ASSERT_EQ(Changes().size(), 1u);
    EXPECT_EQ(Changes()[0].hdr.code, UDN_DELTAPOS);
    EXPECT_EQ(Changes()[0].hdr.hwndFrom, updown_);
    EXPECT_EQ(Changes()[0].hdr.idFrom, 5971u);
    // The notification comes before the step, so it holds the old position 5 and the proposed
    // change of 1.
    EXPECT_EQ(Changes()[0].iPos, 5);
    EXPECT_EQ(Changes()[0].iDelta, 1);
    // The low word is the position; 0 in the high word says that the buddy's text was read without
    // error.
    EXPECT_EQ(SendMessageW(updown_, UDM_GETPOS, 0, 0), MAKELONG(6, 0));
    EXPECT_EQ(TextOf(edit_), u"6");
    EXPECT_EQ(Scrolls(), (std::vector<std::pair<WORD, WORD>>{{SB_THUMBPOSITION, 6}, {SB_ENDSCROLL, 6}}));
    ClickHalf(false);
    EXPECT_EQ(TextOf(edit_), u"5");
    // The list of changes is not cleared between the clicks, so the newest one is at the back.
    EXPECT_EQ(changes_.back().iDelta, -1);
}

TEST_F(UpDownControl, ParentCanRefuseAStep) {
    MakePair();
    SendMessageW(updown_, UDM_SETRANGE32, 0, 100);
    SendMessageW(updown_, UDM_SETPOS32, 0, 40);
    RecordChanges(TRUE);
    RecordedMessages().clear();
    ClickHalf(true);
    EXPECT_EQ(SendMessageW(updown_, UDM_GETPOS32, 0, 0), 40);
    // A refused step still sends SB_THUMBPOSITION, with the unchanged 40.
    EXPECT_EQ(Scrolls().front(), std::make_pair(SB_THUMBPOSITION, static_cast<WORD>(40)));
}

TEST_F(UpDownControl, DefaultRangeRunsDownwardsAndWrapStyleWraps) {
    MakePair();
    int lower = 0;
    int upper = 0;
    SendMessageW(updown_, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
    // The default lower limit is 100 and the upper is 0. The upper arrow moves towards the upper
    // limit, which here means counting down from 50 to 49.
    EXPECT_EQ(lower, 100);
    EXPECT_EQ(upper, 0);
    SendMessageW(updown_, UDM_SETPOS, 0, 50);
    ClickHalf(true);
    EXPECT_EQ(SendMessageW(updown_, UDM_GETPOS32, 0, 0), 49);

    HWND other = Make(WC_EDIT, u"", WS_BORDER, {20, 80, 120, 102}, 7088);
    // Without an alignment style this control stays at its own place. Its buddy is the edit made
    // just before it, not the one of the first pair.
    HWND wrapping =
        Make(UPDOWN_CLASS, u"", UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_WRAP, {130, 80, 146, 102}, 7089);
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessageW(wrapping, UDM_GETBUDDY, 0, 0)), other);
    SendMessageW(wrapping, UDM_SETRANGE32, 0, 3);
    SendMessageW(wrapping, UDM_SETPOS32, 0, 3);
    // The position is already at the upper limit of 3, so with UDS_WRAP one more step up comes
    // round to 0.
    mvuserinput::Click(wrapping, {8, 2});
    Pump();
    EXPECT_EQ(SendMessageW(wrapping, UDM_GETPOS32, 0, 0), 0);
    EXPECT_EQ(TextOf(other), u"0");
}

TEST_F(UpDownControl, HeldButtonRepeatsAfterADelay) {
    MakePair();
    SendMessageW(updown_, UDM_SETRANGE32, 0, 1000);
    SendMessageW(updown_, UDM_SETPOS32, 0, 0);
    RECT client;
    GetClientRect(updown_, &client);
    mvuserinput::MoveMouseTo(updown_, {client.right / 2, 2});
    mvuserinput::PressButton(VK_LBUTTON);
    Pump();
    // The press steps once at once, and 300 ms later nothing more has happened. After 550 ms in
    // all the repeat has begun and made at least two further steps, hence 3 or more.
    EXPECT_EQ(SendMessageW(updown_, UDM_GETPOS32, 0, 0), 1);
    mvmessagepump::RunFor(300);
    EXPECT_EQ(SendMessageW(updown_, UDM_GETPOS32, 0, 0), 1);
    mvmessagepump::RunFor(250);
    int held = static_cast<int>(SendMessageW(updown_, UDM_GETPOS32, 0, 0));
    EXPECT_GE(held, 3);
    mvuserinput::ReleaseButton(VK_LBUTTON);
    Pump();
    mvmessagepump::RunFor(500);
    // Releasing the button must end the repeat, so half a second later the value is the same.
    EXPECT_EQ(SendMessageW(updown_, UDM_GETPOS32, 0, 0), held);
}

TEST_F(UpDownControl, BuddyTextIsReadBackAndArrowKeysStep) {
    MakePair(UDS_ARROWKEYS);
    SendMessageW(updown_, UDM_SETRANGE32, 0, 20);
    SetWindowTextW(edit_, u"7");
    // The position is taken from the edit's current text, not from the last number the control
    // wrote. Text that is no number sets the high word to 1 as an error.
    EXPECT_EQ(SendMessageW(updown_, UDM_GETPOS, 0, 0), MAKELONG(7, 0));
    SetWindowTextW(edit_, u"seven");
    EXPECT_EQ(HIWORD(SendMessageW(updown_, UDM_GETPOS, 0, 0)), 1);
    SetWindowTextW(edit_, u"7");
    SetFocus(edit_);
    // With UDS_ARROWKEYS the arrows step the value although the edit has the focus: 7 goes to 8, 9
    // and back to 8.
    mvuserinput::PressKey(VK_UP);
    mvuserinput::PressKey(VK_UP);
    mvuserinput::PressKey(VK_DOWN);
    Pump();
    EXPECT_EQ(TextOf(edit_), u"8");
    // Other keys still reach the edit.
    mvuserinput::PressKey(VK_END);
    mvuserinput::TypeText(u"1");
    Pump();
    EXPECT_EQ(TextOf(edit_), u"81");
    SendMessageW(updown_, UDM_SETBASE, 16, 0);
    SendMessageW(updown_, UDM_SETPOS32, 0, 10);
    // In base 16 the buddy text has a prefix and is filled up to four digits, so 10 reads 0x000A.
    EXPECT_EQ(TextOf(edit_), u"0x000A");
}

} // namespace
