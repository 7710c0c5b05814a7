/*
 * Checks a scroll bar control from two sides: the position and page it reports after a program
 * sets them, and the messages its parent gets when the mouse or the keys act on it. The fixture
 * builds a bar and reads the parent's recorded messages back as pairs of scroll code and position.
 * Tests run the message loop between the input and the reading of that record.
 */
#include "tests/platform/win/controls_testing.h"

namespace {

class ScrollBarControl : public mvcontroltest {
protected:
    // Range 0 to 99 with a page of 10 makes 99 - 10 + 1 = 90 the highest position, which the tests
    // below rely on.
    HWND Bar(DWORD style = SBS_VERT, RECT place = {20, 20, 37, 220}) {
        HWND bar = Make(WC_SCROLLBAR, u"", style, place, 400);
        SCROLLINFO info;
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        info.nMin = 0;
        info.nMax = 99;
        info.nPage = 10;
        info.nPos = 0;
        SetScrollInfo(bar, SB_CTL, &info, TRUE);
        Pump();
        return bar;
    }

    // Matching lParam keeps out messages of other bars with the same parent. A horizontal bar
    // needs WM_HSCROLL passed in, since the default finds vertical messages only.
    std::vector<std::pair<WORD, WORD>> Scrolls(HWND bar, UINT message = WM_VSCROLL) const {
        std::vector<std::pair<WORD, WORD>> scrolls;
        for (const mvrecordedmessage& entry : ParentMessages(message)) {
            if (entry.lParam == reinterpret_cast<LPARAM>(bar)) {
                scrolls.emplace_back(LOWORD(entry.wParam), HIWORD(entry.wParam));
            }
        }
        return scrolls;
    }
};

TEST_F(ScrollBarControl, PositionStaysWithinWhatThePageLeaves) {
    HWND bar = Bar();
    // The call returns the position before it, 0, while 500 is cut to 90.
    EXPECT_EQ(SetScrollPos(bar, SB_CTL, 500, TRUE), 0);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 90);
    EXPECT_EQ(SendMessageW(bar, SBM_GETPOS, 0, 0), 90);
    EXPECT_EQ(SendMessageW(bar, SBM_SETPOS, static_cast<WPARAM>(-5), TRUE), 90);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 0);
    int minimum = -1;
    int maximum = -1;
    EXPECT_TRUE(GetScrollRange(bar, SB_CTL, &minimum, &maximum));
    EXPECT_EQ(minimum, 0);
    EXPECT_EQ(maximum, 99);
    SCROLLINFO info;
    info.fMask = SIF_PAGE;
    // A page larger than the range is cut to its 100 positions, which leaves 0 as the only place
    // to scroll to.
    info.nPage = 500;
    SetScrollInfo(bar, SB_CTL, &info, TRUE);
    info.fMask = SIF_ALL;
    GetScrollInfo(bar, SB_CTL, &info);
    EXPECT_EQ(info.nPage, 100u);
    EXPECT_EQ(info.nPos, 0);
}

TEST_F(ScrollBarControl, ArrowPressSendsALineAndRepeatsWhileHeld) {
    HWND bar = Bar();
    RecordedMessages().clear();
    // The bar is 200 high, so y 195 falls on the arrow at its lower end.
    mvuserinput::MoveMouseTo(bar, {8, 195});
    mvuserinput::PressButton(VK_LBUTTON);
    Pump();
    EXPECT_EQ(Scrolls(bar), (std::vector<std::pair<WORD, WORD>>{{SB_LINEDOWN, 0}}));
    mvmessagepump::RunFor(550);
    size_t held = Scrolls(bar).size();
    // The first press counts among the three, so at least two repeats must have come while the
    // button stayed down.
    EXPECT_GE(held, 3u);
    mvuserinput::ReleaseButton(VK_LBUTTON);
    Pump();
    EXPECT_EQ(Scrolls(bar).back().first, SB_ENDSCROLL);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ScrollBarControl, PageAreaAndKeys) {
    HWND bar = Bar(SBS_VERT | WS_TABSTOP);
    RecordedMessages().clear();
    // At position 0 the thumb sits at the top, so y 150 lies in the page area below it. The click
    // must also bring the focus, because the keys further down go to the focused window.
    mvuserinput::Click(bar, {8, 150});
    Pump();
    EXPECT_EQ(Scrolls(bar).front().first, SB_PAGEDOWN);
    EXPECT_EQ(GetFocus(), bar);
    RecordedMessages().clear();
    mvuserinput::PressKey(VK_UP);
    mvuserinput::PressKey(VK_END);
    Pump();
    EXPECT_EQ(Scrolls(bar), (std::vector<std::pair<WORD, WORD>>{
                                {SB_LINEUP, 0}, {SB_ENDSCROLL, 0}, {SB_BOTTOM, 0}, {SB_ENDSCROLL, 0}}));
}

TEST_F(ScrollBarControl, DraggingTheThumbTracksThenDrops) {
    HWND bar = Bar(SBS_HORZ, {20, 20, 220, 37});
    // The owner follows the thumb, as scroll bar owners do.
    TestHandler() = [&](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_HSCROLL && lParam == reinterpret_cast<LPARAM>(bar) &&
            LOWORD(wParam) == SB_THUMBPOSITION) {
            // The bar does not keep the dropped position by itself; without this call the last
            // check would find 0.
            SetScrollPos(bar, SB_CTL, HIWORD(wParam), TRUE);
        }
        return std::nullopt;
    };
    RecordedMessages().clear();
    // The thumb starts right after the left arrow.
    mvuserinput::MoveMouseTo(bar, {17 + 4, 8});
    mvuserinput::PressButton(VK_LBUTTON);
    mvuserinput::MoveMouseTo(bar, {100, 8});
    Pump();
    SCROLLINFO info;
    info.fMask = SIF_TRACKPOS | SIF_POS;
    GetScrollInfo(bar, SB_CTL, &info);
    // The thumb moved 79 of the 166 pixels between the arrows, well past position 30. nPos stays 0
    // because the handler acts on the drop, not on the tracking.
    EXPECT_GT(info.nTrackPos, 30);
    EXPECT_EQ(info.nPos, 0);
    mvuserinput::ReleaseButton(VK_LBUTTON);
    Pump();
    std::vector<std::pair<WORD, WORD>> scrolls = Scrolls(bar, WM_HSCROLL);
    // Stops the test before size() - 2 could wrap round on a short list.
    ASSERT_GE(scrolls.size(), 3u);
    EXPECT_EQ(scrolls.front().first, SB_THUMBTRACK);
    EXPECT_EQ(scrolls[scrolls.size() - 2],
              std::make_pair(SB_THUMBPOSITION, static_cast<WORD>(info.nTrackPos)));
    EXPECT_EQ(scrolls.back().first, SB_ENDSCROLL);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), info.nTrackPos);
}

TEST_F(ScrollBarControl, NothingToScrollIgnoresTheMouse) {
    // This bar is never given a range, so even its arrow has nothing to send.
    HWND bar = Make(WC_SCROLLBAR, u"", SBS_VERT, {20, 20, 37, 220}, 401);
    RecordedMessages().clear();
    mvuserinput::Click(bar, {8, 195});
    Pump();
    EXPECT_TRUE(Scrolls(bar).empty());
    HWND other = Bar(SBS_VERT, {50, 20, 67, 220});
    // Here there is a range, but both arrows are disabled, so the same click must stay silent too.
    EnableScrollBar(other, SB_CTL, ESB_DISABLE_BOTH);
    mvuserinput::Click(other, {8, 195});
    Pump();
    EXPECT_TRUE(Scrolls(other).empty());
}

} // namespace
