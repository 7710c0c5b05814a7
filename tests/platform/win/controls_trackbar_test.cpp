/*
 * Drives a trackbar with messages, keys and mouse input, then checks its position, the scroll
 * messages its parent receives and the pixels it paints. The fixture makes the slider as a child
 * of the recording parent, and the tests compare what TBM_GETPOS answers with the code and
 * position pairs taken from the recorded messages. Records gather from the moment the parent
 * exists, so a test that looks at particular scrolls clears them just before its input. Messages
 * are pumped after keyboard and mouse input, before results are read.
 */
#include "platform/win/mvtrackbarthumb.h"
#include "tests/platform/win/controls_testing.h"

namespace {

class TrackBarControl : public mvcontroltest {
protected:
    // TBM_SETRANGE takes the minimum in the low word and the maximum in the high word, so the
    // range is 1 to 10 and the start is 5. The expected numbers in the tests rest on these three
    // values. The range goes in first because a position is held to the range in force when it is
    // set.
    HWND Slider(DWORD style = TBS_AUTOTICKS, RECT place = {20, 20, 220, 52}) {
        HWND slider = Make(TRACKBAR_CLASS, u"", style | WS_TABSTOP, place, 6004);
        SendMessageW(slider, TBM_SETRANGE, TRUE, MAKELPARAM(1, 10));
        SendMessageW(slider, TBM_SETPOS, TRUE, 5);
        return slider;
    }

    // The records of the parent are filtered by lParam, which holds the slider's handle, so a
    // second slider on the same parent does not mix in. The low word of wParam is the scroll code;
    // the high word is a position for the thumb codes and 0 for the others.
    std::vector<std::pair<WORD, WORD>> Scrolls(HWND slider, UINT message = WM_HSCROLL) const {
        std::vector<std::pair<WORD, WORD>> scrolls;
        for (const mvrecordedmessage& entry : ParentMessages(message)) {
            if (entry.lParam == reinterpret_cast<LPARAM>(slider)) {
                scrolls.emplace_back(LOWORD(entry.wParam), HIWORD(entry.wParam));
            }
        }
        return scrolls;
    }

    static POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

    // The rectangle is filled through the pointer in lParam and is in the slider's own client
    // coordinates, so its centre can be handed to the mouse helpers as it is.
    static RECT Thumb(HWND slider) {
        RECT thumb;
        SendMessageW(slider, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
        return thumb;
    }
};

TEST_F(TrackBarControl, RangePositionAndSizes) {
    HWND slider = Slider();
    EXPECT_EQ(SendMessageW(slider, TBM_GETRANGEMIN, 0, 0), 1);
    EXPECT_EQ(SendMessageW(slider, TBM_GETRANGEMAX, 0, 0), 10);
    EXPECT_EQ(SendMessageW(slider, TBM_GETPOS, 0, 0), 5);
    // 40 lies past the maximum, so the position stops at 10 rather than being refused.
    SendMessageW(slider, TBM_SETPOS, TRUE, 40);
    EXPECT_EQ(SendMessageW(slider, TBM_GETPOS, 0, 0), 10);
    EXPECT_EQ(SendMessageW(slider, TBM_GETLINESIZE, 0, 0), 1);
    // Setting the page size answers with the size it replaces, here the default of 1.
    EXPECT_EQ(SendMessageW(slider, TBM_SETPAGESIZE, 0, 3), 1);
    EXPECT_EQ(SendMessageW(slider, TBM_GETPAGESIZE, 0, 0), 3);
    // No notification comes from messages.
    EXPECT_TRUE(Scrolls(slider).empty());
}

TEST_F(TrackBarControl, KeysStepAndEndTheTrack) {
    HWND slider = Slider();
    SetFocus(slider);
    RecordedMessages().clear();
    mvuserinput::PressKey(VK_RIGHT);
    Pump();
    EXPECT_EQ(SendMessageW(slider, TBM_GETPOS, 0, 0), 6);
    // One key press gives two messages, the step itself and the end of the track when the key goes
    // up. Neither is a thumb code, so both carry 0 where a position would be.
    EXPECT_EQ(Scrolls(slider), (std::vector<std::pair<WORD, WORD>>{{TB_LINEDOWN, 0}, {TB_ENDTRACK, 0}}));
    RecordedMessages().clear();
    mvuserinput::PressKey(VK_END);
    mvuserinput::PressKey(VK_LEFT);
    mvuserinput::PressKey(VK_HOME);
    Pump();
    EXPECT_EQ(SendMessageW(slider, TBM_GETPOS, 0, 0), 1);
    std::vector<std::pair<WORD, WORD>> scrolls = Scrolls(slider);
    // Three keys with two messages each make six, so the moves stand at indexes 0, 2 and 4 with
    // their TB_ENDTRACK after them. The position runs from 6 to 10, then 9, then 1.
    ASSERT_EQ(scrolls.size(), 6u);
    EXPECT_EQ(scrolls[0].first, TB_BOTTOM);
    EXPECT_EQ(scrolls[2].first, TB_LINEUP);
    EXPECT_EQ(scrolls[4].first, TB_TOP);
    // The slider asks for the arrow keys and nothing else, which leaves Tab and Enter to a dialog
    // around it.
    EXPECT_EQ(SendMessageW(slider, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS);
}

TEST_F(TrackBarControl, DraggingTheThumbTracksAndSnapsToWholePositions) {
    HWND slider = Slider();
    RECT channel;
    SendMessageW(slider, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
    // Taking the thumb by its middle keeps the offset between pointer and thumb near zero, so the
    // expected positions can be worked out from the pointer alone.
    POINT grab = Centre(Thumb(slider));
    RecordedMessages().clear();
    mvuserinput::MoveMouseTo(slider, grab);
    mvuserinput::PressButton(VK_LBUTTON);
    // The pointer ends 30 pixels beyond the channel and 15 below the grab point. The drag goes on
    // there, and the position is held at 10.
    mvuserinput::MoveMouseTo(slider, {channel.right + 30, grab.y + 15});
    Pump();
    EXPECT_EQ(SendMessageW(slider, TBM_GETPOS, 0, 0), 10);
    // The middle of 1 to 10 is 5.5, and nine steps over less than 200 pixels make a step about 20
    // pixels wide. Three pixels to the right is therefore near 5.65, close enough to the rounding
    // edge that both 5 and 6 are accepted.
    mvuserinput::MoveMouseTo(slider, {(channel.left + channel.right) / 2 + 3, grab.y});
    mvuserinput::ReleaseButton(VK_LBUTTON);
    Pump();
    int position = static_cast<int>(SendMessageW(slider, TBM_GETPOS, 0, 0));
    EXPECT_TRUE(position == 5 || position == 6) << position;
    std::vector<std::pair<WORD, WORD>> scrolls = Scrolls(slider);
    // At least four messages are due: a track to 10, a track back to the middle, the final thumb
    // position and the end of the track.
    ASSERT_GE(scrolls.size(), 4u);
    EXPECT_EQ(scrolls[0], std::make_pair(TB_THUMBTRACK, static_cast<WORD>(10)));
    EXPECT_EQ(scrolls[scrolls.size() - 2], std::make_pair(TB_THUMBPOSITION, static_cast<WORD>(position)));
    EXPECT_EQ(scrolls.back().first, TB_ENDTRACK);
    // The test sets no focus itself, so the press on the slider must have taken it.
    EXPECT_EQ(GetFocus(), slider);
}

TEST_F(TrackBarControl, PressBesideTheThumbPagesTowardsItWhileHeld) {
    HWND slider = Slider();
    // Starting at 1 with a page of 2, the press near the right end gives 3 at once. Holding the
    // button repeats the page through 5, 7 and 9, and the last one is cut to 10 by the range.
    SendMessageW(slider, TBM_SETPOS, TRUE, 1);
    SendMessageW(slider, TBM_SETPAGESIZE, 0, 2);
    RECT channel;
    SendMessageW(slider, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
    RecordedMessages().clear();
    mvuserinput::MoveMouseTo(slider, {channel.right - 2, Centre(Thumb(slider)).y});
    mvuserinput::PressButton(VK_LBUTTON);
    Pump();
    EXPECT_EQ(SendMessageW(slider, TBM_GETPOS, 0, 0), 3);
    mvmessagepump::RunFor(2000);
    EXPECT_EQ(SendMessageW(slider, TBM_GETPOS, 0, 0), 10);
    mvuserinput::ReleaseButton(VK_LBUTTON);
    Pump();
    std::vector<std::pair<WORD, WORD>> scrolls = Scrolls(slider);
    ASSERT_FALSE(scrolls.empty());
    EXPECT_EQ(scrolls.front().first, TB_PAGEDOWN);
    EXPECT_EQ(scrolls.back().first, TB_ENDTRACK);
}

TEST_F(TrackBarControl, TicksFollowTheFrequency) {
    HWND automatic = Slider(TBS_AUTOTICKS);
    // Without TBS_AUTOTICKS there are just the two ticks at the ends of the range. The place is
    // lower down so that the two sliders do not overlap.
    HWND plain = Slider(0, {20, 80, 220, 112});
    EXPECT_EQ(SendMessageW(automatic, TBM_GETNUMTICS, 0, 0), 10);
    EXPECT_EQ(SendMessageW(plain, TBM_GETNUMTICS, 0, 0), 2);
    SendMessageW(automatic, TBM_SETTICFREQ, 3, 0);
    // With a frequency of 3 the ticks stand at 1, 4, 7 and 10. The last falls on the maximum and
    // is not counted twice.
    EXPECT_EQ(SendMessageW(automatic, TBM_GETNUMTICS, 0, 0), 4);
    Pump();
    // Ticks are drawn below the thumb: a dark pixel under the first and the last position.
    RECT thumb = Thumb(automatic);
    RECT channel;
    SendMessageW(automatic, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
    int below = thumb.bottom + 3;
    EXPECT_GT(CountDark(automatic, {channel.left, below, channel.left + 3, below + 2}), 0);
    EXPECT_GT(CountDark(automatic, {channel.right - 3, below, channel.right, below + 2}), 0);
    // The next tick after the first is at position 4, a third of the way along the channel, so the
    // strip 8 to 12 pixels in has to be free of marks.
    EXPECT_EQ(CountDark(automatic, {channel.left + 8, below, channel.left + 12, below + 2}), 0);
}

TEST_F(TrackBarControl, VerticalBarReportsVerticalScrolls) {
    // The place is 32 wide and 200 high, so the travel runs downwards and Down raises the position
    // from 5 to 6. The step and the end of the track both arrive as WM_VSCROLL.
    HWND slider = Slider(TBS_VERT, {250, 20, 282, 220});
    SetFocus(slider);
    RecordedMessages().clear();
    mvuserinput::PressKey(VK_DOWN);
    Pump();
    EXPECT_EQ(SendMessageW(slider, TBM_GETPOS, 0, 0), 6);
    EXPECT_EQ(Scrolls(slider, WM_VSCROLL).size(), 2u);
    RECT thumb = Thumb(slider);
    EXPECT_GT(thumb.bottom - thumb.top, 0);
    // The thumb lies across the channel, so on a vertical bar it is shorter along the travel than
    // it is wide.
    EXPECT_LT(thumb.bottom - thumb.top, thumb.right - thumb.left);
}

TEST_F(TrackBarControl, ThumbPictureTakesTheThumbsPlaceAndSize) {
    HWND slider = Slider();
    RECT drawn = Thumb(slider);
    // A 7 x 12 picture of one colour.
    constexpr COLORREF Picture = RGB(10, 120, 200);
    // The bitmap is made compatible with the screen DC because a fresh memory DC holds a
    // monochrome bitmap, and one compatible with that would lose the colour.
    HDC screen = GetDC(nullptr);
    HBITMAP picture = CreateCompatibleBitmap(screen, 7, 12);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ previous = SelectObject(dc, picture);
    RECT all{0, 0, 7, 12};
    HBRUSH brush = CreateSolidBrush(Picture);
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    // A bitmap can be selected into one DC at a time, so it has to leave this one before the
    // control can draw with it.
    SelectObject(dc, previous);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);

    // The message answers with the picture it replaces, which is null the first time and this
    // bitmap when it is taken away again.
    EXPECT_EQ(SendMessageW(slider, MVTBM_SETTHUMBBITMAP, 0, reinterpret_cast<LPARAM>(picture)), 0);
    Pump();
    RECT thumb = Thumb(slider);
    EXPECT_EQ(thumb.right - thumb.left, 7);
    EXPECT_EQ(thumb.bottom - thumb.top, 12);
    // All 84 pixels of the thumb rectangle have the picture's colour and the two columns to its
    // left have none, so the picture is neither stretched nor shifted.
    EXPECT_EQ(CountPixels(slider, thumb, Picture), 7 * 12);
    EXPECT_EQ(CountPixels(slider, {thumb.left - 2, thumb.top, thumb.left, thumb.bottom}, Picture), 0);

    // The thumb moves with the position, and is grabbed where the picture is.
    SendMessageW(slider, TBM_SETPOS, TRUE, 9);
    Pump();
    RECT moved = Thumb(slider);
    EXPECT_GT(moved.left, thumb.left);
    EXPECT_EQ(CountPixels(slider, moved, Picture), 7 * 12);

    // Without a picture the drawn thumb comes back, and the picture is not touched.
    EXPECT_EQ(SendMessageW(slider, MVTBM_SETTHUMBBITMAP, 0, 0), reinterpret_cast<LRESULT>(picture));
    Pump();
    EXPECT_EQ(CountPixels(slider, Thumb(slider), Picture), 0);
    EXPECT_EQ(Thumb(slider).right - Thumb(slider).left, drawn.right - drawn.left);
    // The test owns the bitmap throughout. Deleting it succeeds because the control gave it back
    // without destroying it.
    EXPECT_TRUE(DeleteObject(picture));
}

} // namespace
