// The command bars on the window layer: the docked rows and the free area
// they leave (Resize), Update before drawing, Execute from a click, popups
// run by mouse and keyboard, and what the bar shows.
#include "tests/platform/commandbars/commandbars_testing.h"

#include <filesystem>

#include "platform/commandbars/mvcommandbar.h"
#include "platform/commandbars/mvcommandbarcontrol.h"
#include "platform/commandbars/mvcommandbarcontrols.h"
#include "platform/commandbars/mvcommandbarpaint.h"
#include "platform/display/mvwindowimage.h"
#include "platform/win/clock.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/mvuserinput.h"
#include "platform/win/unicode.h"

namespace {

using mvcommandbarpaint::RowHeight;

class CommandBarsWidget : public mvcommandbarstest {
protected:
    // A point inside docked control `index` (from 0) of the row `row`, in the dock's client coordinates.
    static POINT ControlPoint(int row, const std::vector<std::u16string>& captionsBefore) {
        int x = 2;
        for (const std::u16string& caption : captionsBefore) {
            x += mvcommandbarpaint::CaptionWidth(caption) + 2 * mvcommandbarpaint::CaptionPadding + 2;
        }
        return {x + 4, row * RowHeight + RowHeight / 2};
    }

    // Runs a popup bar at a screen point with the input already queued.
    void ShowPopup(IDispatch* bar, POINT at) {
        mvuserinput::MoveMouse(at);
        ASSERT_EQ(mvdispatchdriver(bar).Call(
                      DispidBarShowPopup, {mvvariant::Missing(), mvvariant::Missing(), mvvariant::Missing()}),
                  S_OK);
        EXPECT_EQ(GetCapture(), nullptr);
    }

    static void ClickScreen(POINT at) {
        mvuserinput::MoveMouse(at);
        mvuserinput::PressButton(VK_LBUTTON);
        mvuserinput::ReleaseButton(VK_LBUTTON);
    }

    mvcomptr<IDispatch> ContextMenu() const {
        return Object(Item(Object(bars_.Get(), DispidBarsLayoutControls).Get(), 1).Get(),
                      DispidControlPopupBar);
    }
};

TEST_F(CommandBarsWidget, DockedRowsLeaveTheRestOfTheContainerFree) {
    EXPECT_EQ(FreeRect().top, 0);
    events_.clear();
    ASSERT_EQ(Load(TestLayout), 1);
    // One Resize for the whole load, not one per bar or control.
    EXPECT_EQ(CountOf(DispidEventResize), 1u);
    RECT client;
    GetClientRect(container_, &client);
    const RECT free = FreeRect();
    EXPECT_EQ(free.left, 0);
    EXPECT_EQ(free.top, 2 * RowHeight);
    EXPECT_EQ(free.right, client.right);
    EXPECT_EQ(free.bottom, client.bottom);
    RECT dock;
    GetWindowRect(Dock(), &dock);
    EXPECT_EQ(dock.bottom - dock.top, 2 * RowHeight);
    EXPECT_TRUE(IsWindowVisible(Dock()));

    // Hiding the toolbar frees its row; hiding it again changes nothing.
    events_.clear();
    mvcomptr<IDispatch> page = Item(bars_.Get(), 2);
    ASSERT_EQ(mvdispatchdriver(page.Get()).Put(DispidBarVisible, mvvariant(false)), S_OK);
    EXPECT_EQ(CountOf(DispidEventResize), 1u);
    EXPECT_EQ(FreeRect().top, RowHeight);
    ASSERT_EQ(mvdispatchdriver(page.Get()).Put(DispidBarVisible, mvvariant(false)), S_OK);
    EXPECT_EQ(CountOf(DispidEventResize), 1u);

    // The container's size is followed.
    SetWindowPos(container_, nullptr, 0, 0, 500, 350, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(CountOf(DispidEventResize), 2u);
    GetClientRect(container_, &client);
    EXPECT_EQ(FreeRect().right, client.right);
    GetWindowRect(Dock(), &dock);
    EXPECT_EQ(dock.right - dock.left, client.right);

    // A popup bar added by a caller never docks.
    ASSERT_EQ(
        mvdispatchdriver(bars_.Get()).Call(DispidBarsAdd, {mvvariant(u"Popup"), mvvariant(BarPositionPopup)}),
        S_OK);
    EXPECT_EQ(FreeRect().top, RowHeight);
    // With no bar docked the dock hides.
    ASSERT_EQ(mvdispatchdriver(Item(bars_.Get(), 1).Get()).Put(DispidBarVisible, mvvariant(false)), S_OK);
    EXPECT_EQ(FreeRect().top, 0);
    EXPECT_FALSE(IsWindowVisible(Dock()));
}

TEST_F(CommandBarsWidget, ClickOnAButtonExecutesThatControl) {
    ASSERT_EQ(Load(TestLayout), 1);
    // A sink may also connect as plain IDispatch, the default source.
    int plainExecutes = 0;
    mvdispeventsink plain{IDispatch::Iid};
    plain.SetHandler(DispidEventExecute, [&](std::span<VARIANT>) {
        ++plainExecutes;
        return S_OK;
    });
    ASSERT_EQ(plain.Advise(bars_.Get()), S_OK);
    mvuserinput::Click(Dock(), ControlPoint(1, {u"Enter"}));
    mvmessagepump::PumpPending();
    EXPECT_EQ(Executed(), std::vector<LONG>{2120});
    EXPECT_EQ(plainExecutes, 1);
    plain.Unadvise();

    // A press that leaves the control before the release does nothing.
    events_.clear();
    mvuserinput::MoveMouseTo(Dock(), ControlPoint(1, {}));
    mvuserinput::PressButton(VK_LBUTTON);
    mvuserinput::MoveMouseTo(Dock(), ControlPoint(1, {u"Enter", u"Zoom In", u"Undo"}));
    mvuserinput::ReleaseButton(VK_LBUTTON);
    mvmessagepump::PumpPending();
    EXPECT_TRUE(Executed().empty());

    // A disabled control takes no click.
    ASSERT_EQ(mvdispatchdriver(ControlOf(2, 1).Get()).Put(DispidControlEnabled, mvvariant(false)), S_OK);
    mvuserinput::Click(Dock(), ControlPoint(1, {}));
    mvmessagepump::PumpPending();
    EXPECT_TRUE(Executed().empty());
}

TEST_F(CommandBarsWidget, UpdateIsAskedForEveryControlBeforeItIsDrawn) {
    ASSERT_EQ(Load(TestLayout), 1);
    // The page checks Undo when asked; the face drawn in the same paint shows it.
    sink_.SetHandler(DispidEventUpdate, [this](std::span<VARIANT> arguments) {
        events_.push_back({DispidEventUpdate, IdOf(arguments[0].pdispVal)});
        if (IdOf(arguments[0].pdispVal) == 2184) {
            mvdispatchdriver(arguments[0].pdispVal).Put(DispidControlChecked, mvvariant(true));
        }
        return S_OK;
    });
    events_.clear();
    InvalidateRect(Dock(), nullptr, TRUE);
    UpdateWindow(Dock());
    std::vector<LONG> asked;
    for (const mvrecordedevent& recorded : events_) {
        if (recorded.event == DispidEventUpdate) {
            asked.push_back(recorded.controlId);
        }
    }
    EXPECT_EQ(asked, (std::vector<LONG>{2040, 2101, 2120, 2184}));
    const POINT undo = ControlPoint(1, {u"Enter", u"Zoom In"});
    EXPECT_EQ(mvReadWindowPixel(Dock(), {undo.x - 2, undo.y - 8}), GetSysColor(COLOR_3DLIGHT));
    EXPECT_EQ(mvReadWindowPixel(Dock(), {ControlPoint(1, {}).x, undo.y - 8}), GetSysColor(COLOR_BTNFACE));
}

// A state that changes elsewhere (Undo after an edit on the page) shows on
// the bar within a quarter of a second, without anything repainting it.
TEST_F(CommandBarsWidget, AShownDockFollowsAChangedStateWithoutARepaint) {
    mvscopedmanualclock clock(1000);
    ASSERT_EQ(Load(TestLayout), 1);
    bool undoOn = false;
    sink_.SetHandler(DispidEventUpdate, [&](std::span<VARIANT> arguments) {
        if (IdOf(arguments[0].pdispVal) == 2184) {
            mvdispatchdriver(arguments[0].pdispVal).Put(DispidControlChecked, mvvariant(undoOn));
        }
        return S_OK;
    });
    InvalidateRect(Dock(), nullptr, TRUE);
    UpdateWindow(Dock());
    const POINT undo = ControlPoint(1, {u"Enter", u"Zoom In"});
    const POINT face{undo.x - 2, undo.y - 8};
    ASSERT_EQ(mvReadWindowPixel(Dock(), face), GetSysColor(COLOR_BTNFACE));
    undoOn = true;
    clock.Advance(250);
    mvmessagepump::PumpPending();
    EXPECT_EQ(mvReadWindowPixel(Dock(), face), GetSysColor(COLOR_3DLIGHT)) << "asked again and repainted";
}

TEST_F(CommandBarsWidget, PopupClosesOnEscapeAndOnAClickOutside) {
    ASSERT_EQ(Load(TestLayout), 1);
    mvcomptr<IDispatch> menu = ContextMenu();
    mvuserinput::PressKey(VK_ESCAPE);
    ShowPopup(menu.Get(), {300, 300});
    // Entries were asked for their state before the popup showed.
    EXPECT_EQ(CountOf(DispidEventUpdate), 2u);
    EXPECT_TRUE(Executed().empty());

    ClickScreen({20, 20});
    ShowPopup(menu.Get(), {300, 300});
    EXPECT_TRUE(Executed().empty());
    // The click that closed the popup went nowhere else.
    EXPECT_EQ(::CountOf(WM_LBUTTONDOWN), 0u);

    // With nothing to answer it, the popup closes by itself.
    ShowPopup(menu.Get(), {300, 300});
    EXPECT_TRUE(Executed().empty());
}

TEST_F(CommandBarsWidget, PopupEntriesArePickedByKeyboardAndMouse) {
    ASSERT_EQ(Load(TestLayout), 1);
    mvcomptr<IDispatch> menu = ContextMenu();
    mvuserinput::PressKey(VK_DOWN);
    mvuserinput::PressKey(VK_DOWN);
    mvuserinput::PressKey(VK_RETURN);
    ShowPopup(menu.Get(), {300, 300});
    EXPECT_EQ(Executed(), std::vector<LONG>{2121});

    events_.clear();
    ClickScreen({310, 300 + RowHeight / 2 + 1});
    ShowPopup(menu.Get(), {300, 300});
    EXPECT_EQ(Executed(), std::vector<LONG>{2120});

    // A disabled entry is passed over by the keys and refuses the mouse.
    events_.clear();
    ASSERT_EQ(mvdispatchdriver(Item(Object(menu.Get(), DispidBarControls).Get(), 1).Get())
                  .Put(DispidControlEnabled, mvvariant(false)),
              S_OK);
    mvuserinput::PressKey(VK_DOWN);
    mvuserinput::PressKey(VK_RETURN);
    ShowPopup(menu.Get(), {300, 300});
    ClickScreen({310, 300 + RowHeight / 2 + 1});
    ShowPopup(menu.Get(), {300, 300});
    EXPECT_EQ(Executed(), std::vector<LONG>{2121});
}

// A popup opened over the pointer (as a tall one kept on the screen is)
// does not take the release of the click that opened it for a choice; the
// pointer moved first, it does.
TEST_F(CommandBarsWidget, TheReleaseWhereThePopupOpenedPicksNothing) {
    ASSERT_EQ(Load(TestLayout), 1);
    mvcomptr<IDispatch> menu = ContextMenu();
    // Opened at the screen's foot, the popup is moved up over the pointer,
    // which then lies on its second entry.
    const POINT foot{300, GetSystemMetrics(SM_CYSCREEN) - 5};
    mvuserinput::ReleaseButton(VK_LBUTTON);
    ShowPopup(menu.Get(), foot);
    EXPECT_TRUE(Executed().empty());

    mvuserinput::MoveMouse({foot.x + 1, foot.y});
    mvuserinput::ReleaseButton(VK_LBUTTON);
    ShowPopup(menu.Get(), foot);
    EXPECT_EQ(Executed(), std::vector<LONG>{2121});
}

// A group's first entry has a separator line above it: the entries below
// move down by its gap, and a copy of the control keeps the flag.
TEST_F(CommandBarsWidget, PopupGroupsAreSeparatedByALine) {
    ASSERT_EQ(Load(TestLayout), 1);
    mvcomptr<IDispatch> menu = ContextMenu();
    const mvcomptr<IDispatch> second = Item(Object(menu.Get(), DispidBarControls).Get(), 2);
    ASSERT_EQ(mvdispatchdriver(second.Get()).Put(DispidControlBeginGroup, mvvariant(true)), S_OK);
    bool groupStart = false;
    mvdispatchdriver(second.Get()).GetBool(DispidControlBeginGroup, &groupStart);
    EXPECT_TRUE(groupStart);
    const int secondRow = RowHeight + mvcommandbarpaint::SeparatorHeight;
    // A click on the gap picks nothing; one on the second entry's row picks it.
    ClickScreen({310, 300 + RowHeight + mvcommandbarpaint::SeparatorHeight / 2 + 1});
    ShowPopup(menu.Get(), {300, 300});
    EXPECT_TRUE(Executed().empty());
    ClickScreen({310, 300 + 1 + secondRow + RowHeight / 2});
    ShowPopup(menu.Get(), {300, 300});
    EXPECT_EQ(Executed(), std::vector<LONG>{2121});

    mvvariant copy;
    ASSERT_EQ(mvdispatchdriver(second.Get()).Call(DispidControlCopy, {mvvariant(menu.Get())}, &copy), S_OK);
    groupStart = false;
    mvdispatchdriver(copy.pdispVal).GetBool(DispidControlBeginGroup, &groupStart);
    EXPECT_TRUE(groupStart);
}

// A context menu of two popup entries, each with one button.
const char16_t* const NestedLayout = uR"(<?xml version="1.0"?>
<commandbars>
  <section name="DesignerFile">
    <bar title="Menu" kind="menubar"/>
    <contextmenus>
      <control type="popup" id="2052" caption="Constructions">
        <control type="popup" id="2073" caption="Lines">
          <control type="button" id="2331" caption="Straight Line"/>
        </control>
        <control type="popup" id="2074" caption="Points">
          <control type="button" id="2382" caption="Vector Line"/>
        </control>
      </control>
    </contextmenus>
  </section>
</commandbars>)";

// With Lines' popup open, a click on Points closes it and opens Points'
// (the menu stays open, its entries still answer the keys): as the
// desktop's menus, not closing them all.
TEST_F(CommandBarsWidget, AClickOnAnotherPopupEntryOpensItsBarInstead) {
    ASSERT_EQ(Load(NestedLayout), 1);
    mvcomptr<IDispatch> menu = ContextMenu();
    ClickScreen({310, 300 + 1 + RowHeight / 2});
    ClickScreen({310, 300 + 1 + RowHeight + RowHeight / 2});
    mvuserinput::PressKey(VK_DOWN);
    mvuserinput::PressKey(VK_RETURN);
    ShowPopup(menu.Get(), {300, 300});
    EXPECT_EQ(Executed(), std::vector<LONG>{2382});
}

TEST_F(CommandBarsWidget, MenuBarPopupOpensBelowItsControl) {
    ASSERT_EQ(Load(TestLayout), 1);
    POINT file = ControlPoint(0, {});
    mvuserinput::Click(Dock(), file);
    mvuserinput::PressKey(VK_DOWN);
    mvuserinput::PressKey(VK_DOWN);
    mvuserinput::PressKey(VK_RETURN);
    mvmessagepump::PumpPending();
    EXPECT_EQ(Executed(), std::vector<LONG>{2002});
}

// A toolbar longer than the window ends its row with an overflow button
// whose popup holds the controls that do not fit; one chosen there executes.
TEST_F(CommandBarsWidget, ControlsPastTheWindowsEdgeAreReachedThroughTheOverflowButton) {
    std::string layout = R"(<?xml version="1.0"?><commandbars><section name="DesignerFile">
        <bar title="Long" kind="toolbar">)";
    for (int id = 3001; id <= 3012; ++id) {
        layout += "<control type=\"button\" id=\"" + std::to_string(id) + "\" caption=\"Command " +
                  std::to_string(id) + "\"/>";
    }
    layout += "</bar></section></commandbars>";
    ASSERT_EQ(Load(Utf8ToUtf16(layout)), 1);
    mvcommandbar& bar = Component().BarAt(0);
    mvcommandbarcontrol* overflow = Component().OverflowOf(bar);
    ASSERT_NE(overflow, nullptr);
    RECT first{};
    RECT button{};
    ASSERT_TRUE(Component().DockedPlace(*bar.Controls().At(0), first));
    ASSERT_TRUE(Component().DockedPlace(*overflow, button));
    RECT client{};
    GetClientRect(container_, &client);
    EXPECT_LE(button.right, client.right) << "the overflow button shows";
    EXPECT_EQ(button.top, first.top) << "in the bar's own row";
    RECT last{};
    EXPECT_FALSE(Component().DockedPlace(*bar.Controls().At(11), last))
        << "the last control is not in the row";
    const size_t hidden = overflow->PopupBar()->Controls().Count();
    ASSERT_GT(hidden, 0u);
    EXPECT_EQ(overflow->PopupBar()->Controls().At(hidden - 1)->Id(), 3012);

    // The popup's last entry, chosen with the keys, executes that command.
    mvuserinput::Click(Dock(), {(button.left + button.right) / 2, (button.top + button.bottom) / 2});
    mvuserinput::PressKey(VK_UP);
    mvuserinput::PressKey(VK_RETURN);
    mvmessagepump::PumpPending();
    EXPECT_EQ(Executed(), std::vector<LONG>{3012});

    // A window wide enough for the whole bar needs no overflow button.
    MoveWindow(container_, 0, 0, 3000, 300, TRUE);
    mvmessagepump::PumpPending();
    EXPECT_EQ(Component().OverflowOf(bar), nullptr);
    EXPECT_TRUE(Component().DockedPlace(*bar.Controls().At(11), last));
}

TEST_F(CommandBarsWidget, ContainerMayGoFirst) {
    ASSERT_EQ(Load(TestLayout), 1);
    HWND dock = Dock();
    DestroyWindow(container_);
    EXPECT_FALSE(IsWindow(dock));
    // Still usable as a model; nothing is docked any more.
    ASSERT_EQ(mvdispatchdriver(Item(bars_.Get(), 2).Get()).Put(DispidBarVisible, mvvariant(false)), S_OK);
    EXPECT_EQ(Load(TestLayout), 1);
    EXPECT_EQ(FreeRect().bottom, 0);
}

TEST_F(CommandBarsWidget, BarIsDrawnWithItsCaptions) {
    ASSERT_EQ(Load(u"<commandbars><section name='DesignerFile'><bar title='Page'>"
                   u"<control id='2101' caption='WWWW'/></bar></section></commandbars>"),
              1);
    UpdateWindow(Dock());
    const POINT inside = ControlPoint(0, {});
    const int width = mvcommandbarpaint::CaptionWidth(u"WWWW") + 2 * mvcommandbarpaint::CaptionPadding;
    int inked = 0;
    for (int x = inside.x - 4; x < inside.x - 4 + width; ++x) {
        for (int y = 4; y < RowHeight - 4; ++y) {
            const COLORREF pixel = mvReadWindowPixel(Dock(), {x, y});
            inked += GetRValue(pixel) < 96 && GetGValue(pixel) < 96 && GetBValue(pixel) < 96 ? 1 : 0;
        }
    }
    EXPECT_GT(inked, 20);
    // Beside the caption, and below the bar, nothing is drawn.
    EXPECT_EQ(mvReadWindowPixel(Dock(), {inside.x - 4 + width + 20, RowHeight / 2}),
              GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(mvReadWindowPixel(container_, {200, RowHeight + 40}), GetSysColor(COLOR_WINDOW));
    const std::string path = testing::TempDir() + "commandbar.png";
    ASSERT_TRUE(mvSaveWindowPng(Dock(), path.c_str()));
    EXPECT_GT(std::filesystem::file_size(path), 100u);
    std::filesystem::remove(path);
}

} // namespace
