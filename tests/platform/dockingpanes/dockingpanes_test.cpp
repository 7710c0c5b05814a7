// The docking panes as their container drives them: panes docked on each
// side take their room from the free area, panes of one group show as
// tabs, groups float and dock again by the caption, the close button
// closes a pane and showing it opens it again, and the arrangement goes to
// a layout text or the settings store and comes back the same, while a
// text that is refused changes nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/com/mvcomponenthost.h"
#include "platform/com/mvdispatchdriver.h"
#include "platform/com/mvdispatchrect.h"
#include "platform/com/mvdispeventsink.h"
#include "platform/dockingpanes/mvdockingpanes.h"
#include "platform/dockingpanes/mvdockingpaneslayout.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/mvuserinput.h"
#include "platform/win/registry.h"
#include "tests/platform/win/mvwintesting.h"

namespace {

constexpr int Width = 600;
constexpr int Height = 400;
// The client borders event hands this back as the bottom border, so with no panes docked the free
// area ends at 400 - 20 = 380.
constexpr int StatusHeight = 20;

bool Same(const RECT& a, const RECT& b) {
    return EqualRect(&a, &b) != FALSE;
}

// Hosts a docking panes component in a top-level window and listens to its events. The tests drive
// the component through IDispatch as a container would, feed it mouse input in screen coordinates,
// and look at the C++ objects behind it where the interface does not tell enough.
class DockingPanes : public mvwindowtest {
protected:
    void SetUp() override {
        mvwindowtest::SetUp();
        // The container's corner is at (100, 100) on the screen, which is why drop points in the
        // tests are written as 100 plus a position inside it.
        container_ = TopLevel(100, 100, Width, Height);
        mvcomptr<IUnknown> control;
        ASSERT_EQ(AtlAxCreateControlEx(DockingPanesComponentProgId, container_, nullptr, nullptr,
                                       control.Receive()),
                  S_OK);
        panes_ = control.As<IDispatch>();
        ASSERT_TRUE(panes_);
        // Records the action code with the id of the pane it concerns. The id stays -1 when the
        // event carries no pane object, so such an event cannot be taken for one about a real
        // pane.
        sink_.SetHandler(DispidPanesEventAction, [this](std::span<VARIANT> arguments) {
            LONG id = -1;
            if (arguments.size() > 1 && arguments[1].vt == VT_DISPATCH && arguments[1].pdispVal != nullptr) {
                mvdispatchdriver(arguments[1].pdispVal).GetLong(DispidPaneId, &id);
            }
            actions_.push_back({arguments[0].lVal, id});
            return S_OK;
        });
        // The container keeps a status strip along the bottom.
        sink_.SetHandler(DispidPanesEventClientBorders, [](std::span<VARIANT> arguments) {
            *arguments[3].plVal = StatusHeight;
            return S_OK;
        });
        // Connected after both handlers are set, so that no event reaches the sink without its
        // handler.
        ASSERT_EQ(sink_.Advise(panes_.Get()), S_OK);
    }

    // The sink is disconnected while the component still exists, since its handler writes into
    // this fixture. The component is released before the base class does its own cleanup.
    void TearDown() override {
        sink_.Unadvise();
        panes_.Reset();
        mvwindowtest::TearDown();
    }

    // Reaches the implementing class behind the interface, which works because the component is an
    // object of this same process. The temporary pointer is gone on return, so the reference is
    // good only while panes_ holds the component.
    mvdockingpanes& Component() const {
        return *static_cast<mvdockingpanes*>(panes_.As<IDockingPanes>().Get());
    }

    // Passes the size as both width and height, so the same number counts whether the pane docks
    // at a vertical or a horizontal side. The answer is a null pointer when the call returned no
    // object.
    mvcomptr<IDispatch> Create(LONG id, LONG side, LONG size = 150) const {
        mvvariant result;
        EXPECT_EQ(mvdispatchdriver(panes_.Get())
                      .Call(DispidPanesCreate,
                            {mvvariant(id), mvvariant(size), mvvariant(size), mvvariant(side)}, &result),
                  S_OK);
        return result.vt == VT_DISPATCH ? mvcomptr<IDispatch>(result.pdispVal) : nullptr;
    }
    // A pane showing a window of its own, titled.
    HWND GiveWindow(IDispatch* pane, const char16_t* title) {
        // The window starts as a popup without a parent, so a test that later finds the group as
        // its parent knows the component moved it there.
        HWND window = TopLevel(0, 0, 100, 100, WS_POPUP);
        SetWindowTextW(window, title);
        const mvdispatchdriver driver(pane);
        EXPECT_EQ(driver.Put(DispidPaneTitle, mvvariant(title)), S_OK);
        // The handle travels as a LONG, so its value has to fit in 32 bits.
        EXPECT_EQ(
            driver.Put(DispidPaneHandle, mvvariant(static_cast<LONG>(reinterpret_cast<LONG_PTR>(window)))),
            S_OK);
        return window;
    }
    RECT ClientRect() const {
        // Starts with values that no free area has, so a call that fills in nothing does not look
        // like an area at the origin.
        RECT free{-1, -1, -1, -1};
        EXPECT_TRUE(mvCallForRect(panes_.Get(), DispidPanesClientRect, &free));
        return free;
    }
    static bool Closed(IDispatch* pane) {
        bool closed = false;
        mvdispatchdriver(pane).GetBool(DispidPaneClosed, &closed);
        return closed;
    }
    // The pane must belong to a group, as the pointer is followed unchecked. The reference lets a
    // test watch one group through several changes.
    mvdockingpanegroup& GroupOf(IDispatch* pane) const { return *Component().PaneOf(pane)->Group(); }
    // The middle of a group's caption, in screen coordinates.
    static POINT CaptionPoint(const mvdockingpanegroup& group) {
        const RECT caption = group.CaptionRect();
        POINT point{(caption.left + caption.right) / 2 - 20, (caption.top + caption.bottom) / 2};
        ClientToScreen(group.Window(), &point);
        return point;
    }
    // Both points are in screen coordinates. The press is pumped through before the mouse moves,
    // so that the drag has begun by then, and the halfway point gives the group a move before the
    // one to the target. When this returns, the release has been handled and the drop has taken
    // effect.
    static void Drag(POINT from, POINT to) {
        mvuserinput::MoveMouse(from);
        mvuserinput::PressButton(VK_LBUTTON);
        mvmessagepump::PumpPending();
        mvuserinput::MoveMouse(POINT{(from.x + to.x) / 2, (from.y + to.y) / 2});
        mvuserinput::MoveMouse(to);
        mvuserinput::ReleaseButton(VK_LBUTTON);
        mvmessagepump::PumpPending();
    }
    // Searches everything recorded since the test began, as the list is not cleared between steps.
    // It shows that an action happened at some time, not when or how often.
    bool Fired(LONG action, LONG paneId) const {
        for (const auto& [recorded, id] : actions_) {
            if (recorded == action && id == paneId) {
                return true;
            }
        }
        return false;
    }
    std::u16string SaveText() const {
        mvvariant text;
        EXPECT_EQ(mvdispatchdriver(panes_.Get()).Call(DispidPanesSaveToString, {}, &text), S_OK);
        return std::u16string(text.Text());
    }
    // Gives 1 for a layout that was loaded and 0 for one that was refused. An answer of another
    // type becomes -1, so it matches neither.
    LONG LoadText(std::u16string_view text) const {
        mvvariant result;
        EXPECT_EQ(mvdispatchdriver(panes_.Get()).Call(DispidPanesLoadFromString, {mvvariant(text)}, &result),
                  S_OK);
        return result.vt == VT_I4 ? result.lVal : -1;
    }

    HWND container_ = nullptr;
    mvcomptr<IDispatch> panes_;
    mvdispeventsink sink_{DIID_DockingPanesEvents};
    // Pairs of action code and pane id, in the order the events came.
    std::vector<std::pair<LONG, LONG>> actions_;
};

TEST_F(DockingPanes, APaneDockedOnEachSideTakesItsRoomFromTheFreeArea) {
    const RECT full{0, 0, Width, Height - StatusHeight};
    EXPECT_TRUE(Same(ClientRect(), full)) << "no panes: all but the status strip";
    struct {
        LONG side;
        // A pane of 150 moves just the edge it docks at: at the left the free area starts at 150,
        // at the bottom it ends at 400 - 20 - 150 = 230.
        RECT free;
    } const cases[] = {
        {PaneSideLeft, {150, 0, Width, Height - StatusHeight}},
        {PaneSideRight, {0, 0, Width - 150, Height - StatusHeight}},
        {PaneSideTop, {0, 150, Width, Height - StatusHeight}},
        {PaneSideBottom, {0, 0, Width, Height - StatusHeight - 150}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.side);
        // An id of its own for each side keeps events recorded in earlier rounds from satisfying
        // the checks of this one.
        const LONG id = 100 + entry.side;
        mvcomptr<IDispatch> pane = Create(id, entry.side);
        HWND window = GiveWindow(pane.Get(), u"Tool");
        const RECT free = ClientRect();
        EXPECT_TRUE(EqualRect(&free, &entry.free));
        EXPECT_TRUE(Fired(PaneActionLayoutChanged, id));
        // The pane's window shows inside the group, below its caption.
        EXPECT_TRUE(IsWindowVisible(window));
        EXPECT_EQ(GetParent(window), GroupOf(pane.Get()).Window());
        RECT placed;
        GetWindowRect(window, &placed);
        // GetWindowRect answers in screen coordinates while the free area is in the container's.
        // Passing two points converts both corners of the rectangle.
        MapWindowPoints(nullptr, container_, reinterpret_cast<POINT*>(&placed), 2);
        RECT inside;
        // IntersectRect returns FALSE when the rectangles share no area.
        EXPECT_FALSE(IntersectRect(&inside, &placed, &free)) << "the window lies outside the free area";
        EXPECT_TRUE(Fired(PaneActionShown, id));
        mvdispatchdriver(pane.Get()).Put(DispidPaneClosed, mvvariant(true));
        // The next round depends on this too, since it expects to start from the full free area.
        EXPECT_TRUE(Same(ClientRect(), full)) << "closed, it gives its room back";
        EXPECT_FALSE(IsWindowVisible(window));
        EXPECT_TRUE(Fired(PaneActionHidden, id));
    }
}

TEST_F(DockingPanes, PanesAttachedToOneAnotherShowAsTabs) {
    mvcomptr<IDispatch> results = Create(5049, PaneSideRight, 200);
    mvcomptr<IDispatch> instructions = Create(5127, PaneSideRight, 200);
    HWND resultsWindow = GiveWindow(results.Get(), u"Results Box");
    HWND instructionsWindow = GiveWindow(instructions.Get(), u"Instructions");
    // Two panes created at the same side start as separate groups of 200, so 600 - 400 = 200 is
    // left. Attaching one to the other frees the room of one group, and the edge goes back to 400.
    EXPECT_EQ(ClientRect().right, Width - 400) << "two groups side by side";
    ASSERT_EQ(mvdispatchdriver(instructions.Get()).Call(DispidPaneAttachTo, {mvvariant(results.Get())}),
              S_OK);
    EXPECT_EQ(ClientRect().right, Width - 200) << "one group of two tabs";
    mvdockingpanegroup& group = GroupOf(results.Get());
    EXPECT_EQ(&GroupOf(instructions.Get()), &group);
    EXPECT_TRUE(IsWindowVisible(resultsWindow));
    // Attaching does not change the selection: the pane that was already in the group stays in
    // front.
    EXPECT_FALSE(IsWindowVisible(instructionsWindow));

    const std::vector<RECT> tabs = group.TabRects();
    ASSERT_EQ(tabs.size(), 2u);
    // The tabs stand in the order the panes joined, so the second one belongs to the attached
    // pane. The tab rectangles are in the group's client coordinates, which Click takes.
    mvuserinput::Click(group.Window(),
                       POINT{(tabs[1].left + tabs[1].right) / 2, (tabs[1].top + tabs[1].bottom) / 2});
    mvmessagepump::PumpPending();
    EXPECT_FALSE(IsWindowVisible(resultsWindow));
    EXPECT_TRUE(IsWindowVisible(instructionsWindow));

    ASSERT_EQ(mvdispatchdriver(results.Get()).Call(DispidPaneSelect, {}), S_OK);
    EXPECT_TRUE(IsWindowVisible(resultsWindow));
    // A closed tab leaves the row: one pane shows, without tabs.
    mvdispatchdriver(results.Get()).Put(DispidPaneClosed, mvvariant(true));
    // The closed pane was the selected one, so the group has to bring the other to the front by
    // itself.
    EXPECT_TRUE(IsWindowVisible(instructionsWindow));
    EXPECT_TRUE(group.TabRects().empty());
}

TEST_F(DockingPanes, AGroupFloatsAndDocksAgainByItsCaption) {
    mvcomptr<IDispatch> pane = Create(5127, PaneSideRight, 200);
    HWND window = GiveWindow(pane.Get(), u"Instructions");
    // The four numbers are left, top, right and bottom in screen coordinates, so the floating
    // window is 360 wide and 330 high.
    ASSERT_EQ(mvdispatchdriver(panes_.Get())
                  .Call(DispidPanesFloat, {mvvariant(pane.Get()), mvvariant(LONG{150}), mvvariant(LONG{120}),
                                           mvvariant(LONG{510}), mvvariant(LONG{450})}),
              S_OK);
    const RECT full{0, 0, Width, Height - StatusHeight};
    EXPECT_TRUE(Same(ClientRect(), full)) << "a floating pane takes no room";
    // The same reference serves to the end of the test, because the group object stays while its
    // window floats and docks.
    mvdockingpanegroup& group = GroupOf(pane.Get());
    ASSERT_TRUE(group.Floating());
    EXPECT_EQ(GetWindowLongW(group.Window(), GWL_STYLE) & WS_CHILD, 0) << "a window of its own";
    RECT placed;
    GetWindowRect(group.Window(), &placed);
    EXPECT_EQ(placed.left, 150);
    EXPECT_EQ(placed.top, 120);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(GetParent(window), group.Window());

    // Dragged by its caption to the left edge of the free area, it docks there.
    Drag(CaptionPoint(group), POINT{100 + 10, 100 + 200});
    // The drop at (110, 300) on the screen is (10, 200) in the container, ten pixels from the left
    // edge. The group was created at the right side, so its side has to follow the drop.
    EXPECT_FALSE(group.Floating());
    EXPECT_EQ(group.Side(), PaneSideLeft);
    // Docking uses the size of 200 the pane was created with, not the width of 360 it had while
    // floating.
    EXPECT_EQ(ClientRect().left, 200);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_TRUE(Fired(PaneActionMoving, 5127));
    EXPECT_TRUE(Fired(PaneActionMoved, 5127));

    // Dragged into the middle, it floats where it was let go.
    Drag(CaptionPoint(group), POINT{100 + 350, 100 + 150});
    EXPECT_TRUE(group.Floating());
    // Floating again, the group gives up the 200 pixels at the left.
    EXPECT_EQ(ClientRect().left, 0);

    // A double click on the caption docks it back on its side, and floats it again.
    mvuserinput::MoveMouse(CaptionPoint(group));
    // DoubleClick takes a point in the group's own client coordinates, unlike Drag. Twenty pixels
    // from the left at half the caption's height lies on the caption.
    mvuserinput::DoubleClick(group.Window(), POINT{20, mvdockingpanegroup::CaptionHeight / 2});
    mvmessagepump::PumpPending();
    EXPECT_FALSE(group.Floating());
    // The group returns to the left, where it was last docked, and not to the right, where it was
    // created.
    EXPECT_EQ(ClientRect().left, 200);
    mvuserinput::DoubleClick(group.Window(), POINT{20, mvdockingpanegroup::CaptionHeight / 2});
    mvmessagepump::PumpPending();
    EXPECT_TRUE(group.Floating());
    EXPECT_TRUE(IsWindowVisible(window));
}

TEST_F(DockingPanes, TheCloseButtonClosesThePaneAndShowingItOpensItAgain) {
    mvcomptr<IDispatch> pane = Create(5049, PaneSideBottom, 120);
    HWND window = GiveWindow(pane.Get(), u"Results Box");
    mvdockingpanegroup& group = GroupOf(pane.Get());
    const RECT close = group.CloseRect();
    mvuserinput::Click(group.Window(), POINT{(close.left + close.right) / 2, (close.top + close.bottom) / 2});
    mvmessagepump::PumpPending();
    EXPECT_TRUE(Closed(pane.Get()));
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_EQ(ClientRect().bottom, Height - StatusHeight);

    // Here the pane is named by its id, while the Float call in the test above passes the pane
    // object.
    ASSERT_EQ(mvdispatchdriver(panes_.Get()).Call(DispidPanesShow, {mvvariant(LONG{5049})}), S_OK);
    EXPECT_FALSE(Closed(pane.Get()));
    EXPECT_TRUE(IsWindowVisible(window));
    // The reopened pane takes back its old size: 400 - 20 - 120 = 260.
    EXPECT_EQ(ClientRect().bottom, Height - StatusHeight - 120);
}

TEST_F(DockingPanes, TheResizingEdgeChangesADockedGroupsSize) {
    mvcomptr<IDispatch> pane = Create(5049, PaneSideRight, 200);
    GiveWindow(pane.Get(), u"Results Box");
    mvdockingpanegroup& group = GroupOf(pane.Get());
    const RECT edge = group.EdgeRect();
    // The edge is the strip that borders the free area. Only the horizontal position matters for a
    // group docked at the right, so the height of 150 is just some point along the strip.
    POINT from{(edge.left + edge.right) / 2, 150};
    ClientToScreen(group.Window(), &from);
    // Pulling the left edge of a right-docked group 60 pixels to the left makes it wider, from 200
    // to 260, and the free area shrinks to 340.
    Drag(from, POINT{from.x - 60, from.y});
    EXPECT_EQ(group.Size(), 260);
    EXPECT_EQ(ClientRect().right, Width - 260);
}

// Panes, their groups, sides, sizes, tabs and states.
TEST_F(DockingPanes, ALayoutSavedAndLoadedGivesTheSamePanes) {
    mvcomptr<IDispatch> results = Create(5049, PaneSideRight, 220);
    mvcomptr<IDispatch> instructions = Create(5127, PaneSideRight, 200);
    mvcomptr<IDispatch> keyboard = Create(7000, PaneSideBottom, 90);
    // Quotes, an ampersand and angle brackets have a meaning in the layout's markup, so the title
    // comes back right only if they are escaped on saving and decoded on loading.
    HWND resultsWindow = GiveWindow(results.Get(), u"Results \"Box\" & <more>");
    GiveWindow(instructions.Get(), u"Instructions");
    GiveWindow(keyboard.Get(), u"Keyboard");
    mvdispatchdriver(instructions.Get()).Call(DispidPaneAttachTo, {mvvariant(results.Get())});
    // The attached pane is selected on purpose: attaching leaves the first pane in front, so a
    // selection lost in the layout would show.
    mvdispatchdriver(instructions.Get()).Call(DispidPaneSelect, {});
    // Closed first and floated afterwards, so the layout has to carry both states of one pane; the
    // checks on pane 7000 below look for both.
    mvdispatchdriver(keyboard.Get()).Put(DispidPaneClosed, mvvariant(true));
    mvdispatchdriver(panes_.Get())
        .Call(DispidPanesFloat, {mvvariant(keyboard.Get()), mvvariant(LONG{10}), mvvariant(LONG{20}),
                                 mvvariant(LONG{310}), mvvariant(LONG{120})});
    const std::u16string saved = SaveText();
    const RECT free = ClientRect();

    // Into a second component: the same text, the same room.
    mvcomptr<IUnknown> control;
    // The same size as the first container, so that the free areas of the two can be compared.
    HWND other = TopLevel(100, 100, Width, Height);
    ASSERT_EQ(AtlAxCreateControlEx(DockingPanesComponentProgId, other, nullptr, nullptr, control.Receive()),
              S_OK);
    mvcomptr<IDispatch> second = control.As<IDispatch>();
    mvvariant loaded;
    ASSERT_EQ(mvdispatchdriver(second.Get()).Call(DispidPanesLoadFromString, {mvvariant(saved)}, &loaded),
              S_OK);
    EXPECT_EQ(loaded.lVal, 1);
    auto& copy = *static_cast<mvdockingpanes*>(second.As<IDockingPanes>().Get());
    // The second component was given no windows and still saves the same text, so the text says
    // nothing of window handles.
    EXPECT_EQ(copy.SaveLayout(), saved);
    ASSERT_EQ(copy.PaneCount(), 3u);
    EXPECT_EQ(copy.FindPane(5049)->Title(), u"Results \"Box\" & <more>");
    EXPECT_TRUE(copy.FindPane(7000)->Closed());
    EXPECT_EQ(copy.FindPane(5127)->Group()->Selected()->Id(), 5127);
    EXPECT_TRUE(copy.FindPane(7000)->Group()->Floating());
    RECT room{};
    ASSERT_TRUE(mvCallForRect(second.Get(), DispidPanesClientRect, &room));
    // Only the right edges are compared. The second component has no event sink to report a status
    // strip, so its free area reaches further down than the first one's.
    EXPECT_EQ(room.right, free.right);

    // Loaded into the first again, panes keep their windows.
    EXPECT_EQ(LoadText(saved), 1);
    // The window has to be matched to the pane by its id, as the layout text does not name it.
    EXPECT_EQ(Component().FindPane(5049)->Window(), resultsWindow);
    EXPECT_EQ(SaveText(), saved);
    // Both pointers to the second component are released here, before TearDown cleans up the
    // windows.
    second.Reset();
    control.Reset();
}

TEST_F(DockingPanes, ARefusedLayoutChangesNothing) {
    mvcomptr<IDispatch> pane = Create(5049, PaneSideRight, 200);
    HWND window = GiveWindow(pane.Get(), u"Results Box");
    // The saved text stands for the whole arrangement: if it is the same after a refused load,
    // then the groups, sizes, titles and states it records are unchanged.
    const std::u16string before = SaveText();
    const std::u16string good = before;
    // Each entry has its own reason to be refused. In order: no text, a text cut in half, a wrong
    // version, another root element, an unknown side, a size that is no number, a negative size, a
    // group without panes, one id in two groups, a selected pane that is not in the group, a pane
    // without an id, a closed state that is neither true nor false, a right edge (5) before the
    // left (10), and an id too large for a LONG.
    const std::u16string refused[] = {
        u"",
        good.substr(0, good.size() / 2),
        u"<dockingpanes version=\"2\"/>",
        u"<commandbars version=\"1\"/>",
        u"<dockingpanes version=\"1\"><group side=\"sideways\"><pane id=\"1\"/></group></dockingpanes>",
        u"<dockingpanes version=\"1\"><group size=\"big\"><pane id=\"1\"/></group></dockingpanes>",
        u"<dockingpanes version=\"1\"><group size=\"-5\"><pane id=\"1\"/></group></dockingpanes>",
        u"<dockingpanes version=\"1\"><group/></dockingpanes>",
        u"<dockingpanes version=\"1\"><group><pane id=\"1\"/></group><group><pane "
        u"id=\"1\"/></group></dockingpanes>",
        u"<dockingpanes version=\"1\"><group selected=\"2\"><pane id=\"1\"/></group></dockingpanes>",
        u"<dockingpanes version=\"1\"><group><pane/></group></dockingpanes>",
        u"<dockingpanes version=\"1\"><group><pane id=\"1\" closed=\"maybe\"/></group></dockingpanes>",
        u"<dockingpanes version=\"1\"><group floating=\"true\" left=\"10\" right=\"5\" top=\"0\" "
        u"bottom=\"9\"><pane id=\"1\"/></group></dockingpanes>",
        u"<dockingpanes version=\"1\"><group><pane id=\"99999999999\"/></group></dockingpanes>",
    };
    for (const std::u16string& text : refused) {
        SCOPED_TRACE(std::string(text.begin(), text.end()));
        EXPECT_EQ(LoadText(text), 0);
        EXPECT_EQ(SaveText(), before);
        // A load that cleared the panes before it read the text would hide this window even if the
        // panes were put back.
        EXPECT_TRUE(IsWindowVisible(window));
    }
    // The settings store: a state that is not a layout loads nothing either.
    HKEY key = nullptr;
    // LoadState builds this path from its three names: the first two under Software, then
    // DockingPaneLayouts, then the name of the layout.
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Maker\\Program\\DockingPaneLayouts\\Layout", 0,
                              nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const std::u16string cut = good.substr(0, 40);
    // The size of a REG_SZ value is counted in bytes and includes the closing zero, hence the + 1:
    // 40 characters of two bytes make 82.
    RegSetValueExW(key, u"State", 0, REG_SZ, reinterpret_cast<const BYTE*>(cut.c_str()),
                   static_cast<DWORD>((cut.size() + 1) * sizeof(WCHAR)));
    RegCloseKey(key);
    // The first name has a damaged state under its key, the second has no key at all. Both must
    // answer false and leave the panes alone.
    EXPECT_FALSE(Component().LoadState(u"Maker", u"Program", u"Layout"));
    EXPECT_FALSE(Component().LoadState(u"Maker", u"Program", u"Missing"));
    EXPECT_EQ(SaveText(), before);
}

TEST_F(DockingPanes, TheSettingsStoreKeepsTheLayout) {
    mvcomptr<IDispatch> pane = Create(5127, PaneSideLeft, 180);
    GiveWindow(pane.Get(), u"Instructions");
    const std::u16string saved = SaveText();
    mvvariant result;
    ASSERT_EQ(mvdispatchdriver(panes_.Get())
                  .Call(DispidPanesSaveState,
                        {mvvariant(u"Maker"), mvvariant(u"Program\\4.0"), mvvariant(u"Layout")}, &result),
              S_OK);
    EXPECT_EQ(result.lVal, 1);
    HKEY key = nullptr;
    // The backslash in the program's name makes 4.0 a key of its own below Program, so the path is
    // one level deeper than in the test above.
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Maker\\Program\\4.0\\DockingPaneLayouts\\Layout",
                            0, KEY_READ, &key),
              ERROR_SUCCESS);
    RegCloseKey(key);
    // A layout without groups is valid, unlike the empty text, and removes the panes. After it,
    // the arrangement found below can only have come from the settings store.
    EXPECT_EQ(LoadText(u"<dockingpanes version=\"1\"/>"), 1);
    EXPECT_EQ(Component().PaneCount(), 0u);
    EXPECT_EQ(ClientRect().left, 0);
    ASSERT_EQ(mvdispatchdriver(panes_.Get())
                  .Call(DispidPanesLoadState,
                        {mvvariant(u"Maker"), mvvariant(u"Program\\4.0"), mvvariant(u"Layout")}, &result),
              S_OK);
    EXPECT_EQ(result.lVal, 1);
    EXPECT_EQ(SaveText(), saved);
    // The room is taken again as well: the pane was saved with a size of 180 at the left.
    EXPECT_EQ(ClientRect().left, 180);
}

} // namespace
