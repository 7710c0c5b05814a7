// The windows that hold the line-thickness list and the slow-plot slider
// in the toolbars: how they shape their control, what they pass on to
// their parent (and what not), and the slider's speed and focus.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "app/TMVantaApp.h"
#include "app/mvlinethicknesslistboxhost.h"
#include "app/mvslowplotslider.h"
#include "app/mvslowplotsliderhost.h"
#include "platform/display/mvwindowimage.h"
#include "platform/owl/TDispatch.h"
#include "platform/win/commctrl.h"
#include "platform/win/locale.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"
#include "platform/win/winwindowregion.h"
#include "ui/mvlineselectorlistbox.h"

namespace {

// A parent that notes the notifications and scroll codes its children
// hand it.
class mvnotedparent : public TWindow {
public:
    mvnotedparent() : TWindow(static_cast<TWindow*>(nullptr), u"Frame") {
        Attr.Style = WS_POPUP | WS_VISIBLE;
        Attr.W = 300;
        Attr.H = 200;
    }
    // Notes the notification before handing it to the base class, so the usual handling still
    // takes place.
    LRESULT EvCommand(UINT id, HWND control, UINT notifyCode) override {
        commands.emplace_back(id, notifyCode);
        return TWindow::EvCommand(id, control, notifyCode);
    }
    // Reached through the response table below, not by overriding; only the code is kept, in the
    // order of arrival.
    void EvHScroll(UINT scrollCode, UINT, HWND) { scrolls.push_back(scrollCode); }

    std::vector<std::pair<UINT, UINT>> commands;
    std::vector<UINT> scrolls;

    DECLARE_RESPONSE_TABLE(mvnotedparent);
};

// clang-format off
DEFINE_RESPONSE_TABLE1(mvnotedparent, TWindow)
    EV_WM_HSCROLL,
END_RESPONSE_TABLE;
// clang-format on

class ToolbarHosts : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(parent.Create()); }
    // Messages still waiting are handled here, while the parent window and the application exist;
    // the members are destroyed only after TearDown.
    void TearDown() override { mvmessagepump::PumpPending(); }

    // Members are built in this order and destroyed in reverse: the locale is set before any
    // window is made, and the parent goes before the application and the locale do.
    const mvscopedlocale english_{0x0409};
    TMVantaApp application_;
    mvnotedparent parent;
};

} // namespace

TEST_F(ToolbarHosts, TheThicknessListFillsItsHostWithoutAFrameAndPassesItsChoiceOn) {
    auto* host = new mvlinethicknesslistboxhost(&parent);
    ASSERT_TRUE(host->Create());
    EXPECT_FALSE(host->IsWindowVisible()) << "until a toolbar places it";
    mvlineselectorlistbox& list = host->GetListBox();
    ASSERT_NE(list.GetHandle(), nullptr);
    // Neither kind of frame may be left on the list, the plain border or the sunken edge, since it
    // is to fill its host.
    EXPECT_EQ(list.GetStyle() & WS_BORDER, 0u);
    EXPECT_EQ(list.GetExStyle() & WS_EX_CLIENTEDGE, 0u);
    const TRect place = list.GetWindowRect();
    EXPECT_EQ(place.Width(), mvlinethicknesslistboxhost::ListBoxWidth);
    EXPECT_EQ(place.Height(), mvlinethicknesslistboxhost::ListBoxHeight);
    EXPECT_EQ(list.units, u"pt");
    EXPECT_EQ(list.options, 0) << "fraction labels on a left-to-right locale";

    // Sent to the host just as the list would send it, with the id in the low word, the
    // notification in the high word and the list's handle as the sender. The double click that
    // follows has the same id and sender, so only its code can make the host hold it back.
    host->SendMessage(WM_COMMAND, MAKEWPARAM(CmLineThicknessListId, LBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(list.GetHandle()));
    host->SendMessage(WM_COMMAND, MAKEWPARAM(CmLineThicknessListId, LBN_DBLCLK),
                      reinterpret_cast<LPARAM>(list.GetHandle()));
    EXPECT_EQ(parent.commands, (std::vector<std::pair<UINT, UINT>>{{CmLineThicknessListId, LBN_SELCHANGE}}))
        << "only a new choice reaches the parent";
}

TEST_F(ToolbarHosts, TheSliderStartsAtThePreferredSpeedAndPassesOnlyScrollCodes) {
    // Set before the host is made, so that the slider can take it up on creation; 7 lies inside
    // the range of 1 to 10 and is at neither end, so it cannot be mistaken for a default at a
    // limit.
    application_.Preferences.SlowPlotSpeed = 7;
    auto* host = new mvslowplotsliderhost(&parent);
    ASSERT_TRUE(host->Create());
    EXPECT_FALSE(host->IsWindowVisible());
    mvslowplotslider& slider = host->GetSlider();
    ASSERT_NE(slider.GetHandle(), nullptr);
    int minimum = 0, maximum = 0;
    slider.GetRange(minimum, maximum);
    EXPECT_EQ(std::make_pair(minimum, maximum), std::make_pair(1, 10));
    EXPECT_EQ(slider.GetPosition(), 7);
    EXPECT_EQ(slider.GetStyle() & WS_TABSTOP, 0u);
    EXPECT_NE(slider.GetStyle() & TBS_AUTOTICKS, 0u);
    // Its outer frame is shaped away: the region is the client shrunk by one pixel.
    HRGN shape = CreateRectRgn(0, 0, 0, 0);
    // GetWindowRgn copies into a region that must already exist, hence the empty one made first,
    // which the test has to delete. SIMPLEREGION means that the shape is a single rectangle.
    ASSERT_EQ(GetWindowRgn(slider.GetHandle(), shape), SIMPLEREGION);
    RECT box;
    GetRgnBox(shape, &box);
    DeleteObject(shape);
    EXPECT_EQ(box.left, 1);
    EXPECT_EQ(box.top, 1);
    // The right and bottom edges of a region's box are exclusive, so one pixel is gone on every
    // side and the visible width is SliderWidth - 2.
    EXPECT_EQ(box.right, mvslowplotsliderhost::SliderWidth - 1);
    EXPECT_EQ(box.bottom, mvslowplotsliderhost::SliderHeight - 1);

    // Imitates a scroll message from a control: the code in the low word, a position of 0 in the
    // high word, and the sender's handle.
    const auto scroll = [&](UINT code, HWND from) {
        host->SendMessage(WM_HSCROLL, MAKEWPARAM(code, 0), reinterpret_cast<LPARAM>(from));
    };
    scroll(SB_THUMBPOSITION, slider.GetHandle());
    scroll(SB_ENDSCROLL, slider.GetHandle());
    // The last two must stop at the host, each for its own reason: SB_ENDSCROLL + 1 is beyond the
    // last scroll code, and SB_LINEDOWN is a proper code but names the parent, not the slider, as
    // its sender.
    scroll(SB_ENDSCROLL + 1, slider.GetHandle());
    scroll(SB_LINEDOWN, parent.GetHandle());
    EXPECT_EQ(parent.scrolls, (std::vector<UINT>{SB_THUMBPOSITION, SB_ENDSCROLL}));
}

TEST_F(ToolbarHosts, TheSliderGivesTheFocusBack) {
    auto* host = new mvslowplotsliderhost(&parent);
    ASSERT_TRUE(host->Create());
    host->ShowWindow(SW_SHOW);
    host->GetSlider().ShowWindow(SW_SHOW);
    parent.SetFocus();
    // Makes sure that the parent had the focus to begin with; otherwise the last check would say
    // nothing about it coming back.
    ASSERT_EQ(GetFocus(), parent.GetHandle());
    host->GetSlider().SetFocus();
    // Runs whatever the change of focus has posted, so that the check sees the settled state.
    mvmessagepump::PumpPending();
    EXPECT_EQ(GetFocus(), parent.GetHandle());
}

TEST_F(ToolbarHosts, TheSliderDrawsItsThumbFromItsPicture) {
    auto* host = new mvslowplotsliderhost(&parent);
    ASSERT_TRUE(host->Create());
    host->ShowWindow(SW_SHOW);
    mvslowplotslider& slider = host->GetSlider();
    slider.ShowWindow(SW_SHOW);
    // Paints at once instead of at the next paint message, so there are pixels to read below.
    slider.UpdateWindow();
    RECT thumb;
    slider.SendMessage(TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
    // The picture is 11 x 13: a framed face with a point at the bottom.
    EXPECT_EQ(thumb.right - thumb.left, 11);
    EXPECT_EQ(thumb.bottom - thumb.top, 13);
    // Counts from the corner of the thumb, so the checks hold wherever the slider's position has
    // put it.
    const auto pixel = [&](int x, int y) {
        return mvReadWindowPixel(slider.GetHandle(), {thumb.left + x, thumb.top + y});
    };
    EXPECT_EQ(pixel(0, 0), RGB(64, 64, 64)) << "frame, inside the slider's region";
    EXPECT_EQ(pixel(5, 5), RGB(200, 208, 224)) << "face";
    // Column 5 is the middle of 11 and row 12 the last of 13, so this is the very tip. Column 0 of
    // the same row is still in the thumb's rectangle but outside the picture's shape, and there
    // the background has to show through.
    EXPECT_EQ(pixel(5, 12), RGB(64, 64, 64)) << "point";
    EXPECT_EQ(pixel(0, 12), GetSysColor(COLOR_BTNFACE)) << "beside the point the toolbar shows";
}
