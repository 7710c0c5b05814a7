// The 2D page's context menus as a user opens them: a right click on the
// page builds the layout's axes menu followed by the scene's entries for
// the selection; asked for on another window, the menu bar's toolbar menu
// shows with "Show Key" added while it is open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/TMVantaMDIGraphChild.h"
#include "objects2d/constructions/mvcursor.h"
#include "platform/com/mvcomponenthost.h"
#include "platform/com/mvdispatchdriver.h"
#include "platform/com/mvdispeventsink.h"
#include "platform/commandbars/mvcommandbarwalk.h"
#include "platform/owl/TClientDC.h"
#include "platform/win/mvuserinput.h"
#include "platform/win/winmessages.h"
#include "support/mvgraphpagetest.h"

namespace {

using mvcommandbarwalk::CountOf;
using mvcommandbarwalk::ItemOf;
using mvcommandbarwalk::ObjectOf;

// The Toolbars popup (2056) holds exactly one button, the count the second test expects once the
// menu has closed. The axes menu's button is captioned "Zoom In" here, without an ampersand, so
// the "Zoom &In" found in the built menu can't have been copied from this text.
constexpr char16_t Layout[] = uR"(<?xml version="1.0"?>
<commandbars>
  <section name="DesignerFile">
    <bar title="Menu" kind="menubar">
      <control type="popup" id="2056" caption="&amp;Toolbars">
        <control type="button" id="2001" caption="Standard"/>
      </control>
    </bar>
    <contextmenus>
      <control type="popup" id="2052" caption="Axes Context Menu">
        <control type="button" id="2120" caption="Zoom In"/>
      </control>
    </contextmenus>
  </section>
</commandbars>)";

class TMenuPage : public mvgraphpagetest::TTopLevelPage {
public:
    TMenuPage() : TTopLevelPage(20, 20, 480, 400) {}
};

// Hosts a command bars control in a window of its own, hands it to the page and listens to its
// update events. That host window also serves as the "other window" for which a context menu is
// requested.
class PageContextMenu : public mvgraphpagetest {
protected:
    // The layout is loaded before the sink is connected, so updates raised while loading are not
    // recorded in updated_.
    void SetUp() override {
        ASSERT_TRUE(page_.Create());
        // Placed clear of the page: it spans 600 to 900 across and 20 to 220 down, so the screen
        // point (610, 30) used below falls inside it.
        container_ = CreateWindowExW(0, u"static", u"", WS_OVERLAPPED | WS_VISIBLE, 600, 20, 300, 200,
                                     nullptr, nullptr, nullptr, nullptr);
        mvcomptr<IUnknown> control;
        ASSERT_EQ(
            AtlAxCreateControlEx(CommandBarsComponentProgId, container_, nullptr, nullptr, control.Receive()),
            S_OK);
        page_.CommandBars = control.As<IDispatch>();
        mvvariant loaded;
        mvdispatchdriver(page_.CommandBars.Get())
            .Call(DispidBarsLoadLayout,
                  {mvvariant(std::u16string_view(LayoutSectionName)), mvvariant(std::u16string_view(Layout)),
                   mvvariant::Missing()},
                  &loaded);
        // Argument 0 is read as the control being updated. Keeping its id leaves evidence of items
        // that are in a menu only while it shows.
        sink_.SetHandler(DispidEventUpdate, [this](std::span<VARIANT> arguments) {
            LONG id = 0;
            mvdispatchdriver(arguments[0].pdispVal).GetLong(DispidControlId, &id);
            updated_.push_back(id);
            return S_OK;
        });
        ASSERT_EQ(sink_.Advise(page_.CommandBars.Get()), S_OK);
        page_.SetFocus();
        Pump();
    }
    // The sink is disconnected first, while the control still exists, because its handler writes
    // to this fixture. The page's references are dropped before the host window is destroyed.
    void TearDown() override {
        sink_.Unadvise();
        page_.CommandBars.Reset();
        page_.ContextMenuBar.Reset();
        DestroyWindow(container_);
    }
    std::vector<std::u16string> MenuCaptions() const {
        std::vector<std::u16string> captions;
        const mvcomptr<IDispatch> controls = ObjectOf(page_.ContextMenuBar.Get(), DispidBarControls);
        // The controls are indexed from 1, so the loop includes the count itself.
        for (LONG index = 1; index <= CountOf(controls.Get()); ++index) {
            mvvariant caption;
            mvdispatchdriver(ItemOf(controls.Get(), index).Get()).Get(DispidControlCaption, &caption);
            captions.emplace_back(caption.Text());
        }
        return captions;
    }

    TMenuPage page_;
    HWND container_ = nullptr;
    mvdispeventsink sink_{DIID_CommandBarsEvents};
    std::vector<LONG> updated_;
};

TEST_F(PageContextMenu, ARightClickOnASelectedPointOffersItsCommands) {
    TClientDC dc(page_.GetHandle());
    page_.PrepareDC(dc);
    mvgraphaxis& scene = page_.GetScene();
    mvaxisobject* point = scene.CreatePoint(dc, mvcursor::STATE_FREE | mvcursor::STATE_MARKER, nullptr, 1, 1,
                                            mvgraphaxis::NEW_POINT_SELECTED);
    ASSERT_NE(point, nullptr);
    scene.selectedPoints.GetInstance()->MoveTo(0);
    ASSERT_EQ(scene.GetSelectedPoint(), point);
    // The click lands at (-4, -3), well away from the point at (1, 1), so the point's commands
    // must come from the selection and not from what lies under the mouse.
    mvuserinput::Click(page_.GetHandle(), PixelOf(page_, -4, -3), VK_RBUTTON);
    Pump();
    ASSERT_TRUE(page_.ContextMenuBar);
    const std::vector<std::u16string> captions = MenuCaptions();
    ASSERT_FALSE(captions.empty());
    EXPECT_EQ(captions.front(), u"Zoom &In") << "the layout's entries first, captioned from the strings";
    // These are searched for anywhere in the menu, so other entries and their order may change
    // without failing the test.
    for (const char16_t* expected :
         {u"&Edit Co-ordinates...", u"&Delete Point", u"Hide Point", u"&Trace Point"}) {
        EXPECT_NE(std::find(captions.begin(), captions.end(), expected), captions.end());
    }
}

TEST_F(PageContextMenu, AskedForElsewhereTheToolbarMenuOffersTheKeyWhileItShows) {
    // WPARAM names the window the menu is requested for, and LPARAM packs the screen position.
    SendMessageW(page_.GetHandle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(container_),
                 MAKELPARAM(610, 30));
    Pump();
    // The layout has no control 2195, so an update for that id shows the item was added to the
    // menu.
    EXPECT_NE(std::find(updated_.begin(), updated_.end(), LONG{2195}), updated_.end())
        << "\"Show Key\" was in the menu shown";
    const mvcomptr<IDispatch> menuBar = ObjectOf(page_.CommandBars.Get(), DispidBarsMenuBar);
    const mvcomptr<IDispatch> toolbars = mvcommandbarwalk::FindControl(
        ObjectOf(menuBar.Get(), DispidBarControls).Get(), ControlTypePopup, 2056);
    ASSERT_TRUE(toolbars);
    // A count of 1 leaves just the layout's own "Standard" button; a leftover added item would
    // make it 2.
    EXPECT_EQ(
        CountOf(ObjectOf(ObjectOf(toolbars.Get(), DispidControlPopupBar).Get(), DispidBarControls).Get()), 1)
        << "and taken away after";
    EXPECT_FALSE(page_.ContextMenuBar) << "the page's own menu was not built";
}

} // namespace
