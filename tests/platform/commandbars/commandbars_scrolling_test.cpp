// A popup taller than the screen's work area: it is placed within the work
// area and scrolls, so that every entry can be reached by the keys, by the
// scroll arrows at its ends and by the wheel. The test looks at the running
// popup from a keyboard hook: a marker key queued among the input runs the
// next look (and may queue more input), as a hand watching the screen would.
#include "tests/platform/commandbars/commandbars_testing.h"

#include <deque>
#include <functional>
#include <string>

#include "platform/commandbars/mvcommandbar.h"
#include "platform/commandbars/mvcommandbarcontrol.h"
#include "platform/commandbars/mvcommandbarcontrols.h"
#include "platform/commandbars/mvcommandbarpopup.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/mvuserinput.h"
#include "platform/win/unicode.h"
#include "platform/win/winaccel.h"
#include "platform/win/winkeys.h"
#include "platform/win/winsysparams.h"

namespace {

constexpr LONG FirstId = 3001;
// More rows than the 1080 pixels of the headless screen hold.
constexpr int EntryCount = 60;
constexpr LONG LastId = FirstId + EntryCount - 1;
// A key no popup answers, queued to have the next look run.
constexpr UINT Marker = 0x87; // F24

using mvlook = std::function<void(HWND popup)>;

class CommandBarsScrolling : public mvcommandbarstest {
protected:
    void SetUp() override {
        mvcommandbarstest::SetUp();
        std::string layout = R"(<?xml version="1.0"?><commandbars><section name="DesignerFile">
            <contextmenus><control type="popup" id="2052" caption="Tall">)";
        for (LONG id = FirstId; id <= LastId; ++id) {
            layout += "<control type=\"button\" id=\"" + std::to_string(id) + "\" caption=\"Entry " +
                      std::to_string(id) + "\"/>";
        }
        layout += "</control></contextmenus></section></commandbars>";
        ASSERT_EQ(Load(Utf8ToUtf16(layout)), 1);
        menu_ =
            Object(Item(Object(bars_.Get(), DispidBarsLayoutControls).Get(), 1).Get(), DispidControlPopupBar);
        ASSERT_TRUE(menu_);
        hook_ = SetWindowsHookExW(WH_KEYBOARD, &Look, nullptr, 0);
        looks_.clear();
    }
    void TearDown() override {
        UnhookWindowsHookEx(hook_);
        EXPECT_TRUE(looks_.empty()) << "looks left that the popup never reached";
        looks_.clear();
        menu_.Reset();
        mvcommandbarstest::TearDown();
    }

    mvcommandbar& Bar() const { return *static_cast<mvcommandbar*>(menu_.As<ICommandBar>().Get()); }

    // Runs the popup at a screen point (the pointer's) with the input queued so far.
    void ShowPopup(POINT at) {
        mvuserinput::MoveMouse(at);
        ASSERT_EQ(
            mvdispatchdriver(menu_.Get())
                .Call(DispidBarShowPopup, {mvvariant::Missing(), mvvariant::Missing(), mvvariant::Missing()}),
            S_OK);
        mvmessagepump::PumpPending();
    }

    // Queues a look at the popup that will run by then.
    static void QueueLook(mvlook look) {
        looks_.push_back(std::move(look));
        mvuserinput::PressKey(Marker);
    }
    static POINT Middle(HWND popup, const RECT& place) {
        POINT middle{(place.left + place.right) / 2, (place.top + place.bottom) / 2};
        ClientToScreen(popup, &middle);
        return middle;
    }
    static void ClickScreen(POINT at) {
        mvuserinput::MoveMouse(at);
        mvuserinput::PressButton(VK_LBUTTON);
        mvuserinput::ReleaseButton(VK_LBUTTON);
    }
    // Queues clicks on the scroll arrow as long as it shows, then a click
    // on the entry, wherever it shows then.
    static void ScrollByArrowAndClick(bool down, LONG id) {
        QueueLook([down, id](HWND popup) {
            RECT place{};
            if (mvcommandbarpopup::ScrollArrowPlace(popup, down, place)) {
                ClickScreen(Middle(popup, place));
                ScrollByArrowAndClick(down, id);
            } else {
                ASSERT_TRUE(mvcommandbarpopup::EntryPlace(popup, id, place)) << "scrolled to its end";
                ClickScreen(Middle(popup, place));
            }
        });
    }
    static void ExpectWithinWorkArea(HWND popup) {
        RECT area{};
        ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0));
        RECT place{};
        GetWindowRect(popup, &place);
        EXPECT_GE(place.left, area.left);
        EXPECT_GE(place.top, area.top);
        EXPECT_LE(place.right, area.right);
        EXPECT_LE(place.bottom, area.bottom);
    }

    static LRESULT Look(int, WPARAM key, LPARAM data) {
        if (key != Marker) {
            return 0;
        }
        if ((data & KF_RELEASED) == 0 && !looks_.empty()) {
            mvlook look = std::move(looks_.front());
            looks_.pop_front();
            HWND popup = GetCapture();
            EXPECT_NE(popup, nullptr) << "a popup runs";
            if (popup != nullptr) {
                look(popup);
            }
        }
        return 1;
    }

    static inline std::deque<mvlook> looks_;
    mvcomptr<IDispatch> menu_;
    HHOOK hook_ = nullptr;
};

// Down from none selects the first entry, Up the last; each selected entry
// is scrolled into view, whole, before Enter picks it.
TEST_F(CommandBarsScrolling, TheKeysScrollTheSelectedEntryIntoView) {
    struct mvcase {
        UINT key;
        int presses;
        LONG chosen;
    };
    for (const mvcase& test :
         {mvcase{VK_DOWN, 1, FirstId}, mvcase{VK_DOWN, 45, FirstId + 44}, mvcase{VK_DOWN, EntryCount, LastId},
          mvcase{VK_UP, 1, LastId}, mvcase{VK_UP, EntryCount, FirstId},
          mvcase{VK_DOWN, EntryCount + 1, FirstId}}) {
        SCOPED_TRACE(std::to_string(test.presses) + " presses");
        events_.clear();
        for (int i = 0; i < test.presses; ++i) {
            mvuserinput::PressKey(test.key);
        }
        QueueLook([&test](HWND popup) {
            ExpectWithinWorkArea(popup);
            RECT place{};
            EXPECT_TRUE(mvcommandbarpopup::EntryPlace(popup, test.chosen, place))
                << "the selected entry shows";
        });
        mvuserinput::PressKey(VK_RETURN);
        ShowPopup({300, 300});
        EXPECT_EQ(Executed(), std::vector<LONG>{test.chosen});
    }
}

// The arrow at the foot scrolls down a row a click until the last entry
// shows; the one at the top goes back. The wheel scrolls too.
TEST_F(CommandBarsScrolling, TheScrollArrowsAndTheWheelReachTheEntriesOutOfView) {
    QueueLook([](HWND popup) {
        RECT place{};
        EXPECT_FALSE(mvcommandbarpopup::ScrollArrowPlace(popup, false, place)) << "at the top already";
        EXPECT_TRUE(mvcommandbarpopup::EntryPlace(popup, FirstId, place));
        EXPECT_FALSE(mvcommandbarpopup::EntryPlace(popup, LastId, place)) << "out of view";
    });
    ScrollByArrowAndClick(true, LastId);
    ShowPopup({300, 300});
    EXPECT_EQ(Executed(), std::vector<LONG>{LastId});

    // Down to the foot with the wheel, then back up with the top arrow.
    events_.clear();
    mvuserinput::MoveMouse({320, 400});
    for (int notch = 0; notch < EntryCount; ++notch) {
        mvuserinput::Wheel(-WHEEL_DELTA);
    }
    QueueLook([](HWND popup) {
        RECT place{};
        EXPECT_TRUE(mvcommandbarpopup::EntryPlace(popup, LastId, place)) << "the wheel scrolled down";
        EXPECT_FALSE(mvcommandbarpopup::ScrollArrowPlace(popup, true, place)) << "to the foot";
    });
    ScrollByArrowAndClick(false, FirstId);
    ShowPopup({300, 300});
    EXPECT_EQ(Executed(), std::vector<LONG>{FirstId});
}

// Opened near the screen's corner, a popup is moved to fit in the work
// area; a short one keeps all of its entries in view and no arrows.
TEST_F(CommandBarsScrolling, APopupOpenedNearTheScreensEdgeFitsOnIt) {
    RECT area{};
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0));
    const POINT corner{area.right - 5, area.bottom - 5};
    QueueLook([](HWND popup) { ExpectWithinWorkArea(popup); });
    mvuserinput::PressKey(VK_ESCAPE);
    ShowPopup(corner);

    for (size_t i = Bar().Controls().Count() - 1; i >= 3; --i) {
        Bar().Controls().At(i)->put_Visible(VARIANT_FALSE);
    }
    QueueLook([](HWND popup) {
        ExpectWithinWorkArea(popup);
        RECT place{};
        EXPECT_FALSE(mvcommandbarpopup::ScrollArrowPlace(popup, true, place));
        EXPECT_TRUE(mvcommandbarpopup::EntryPlace(popup, FirstId + 2, place));
    });
    mvuserinput::PressKey(VK_ESCAPE);
    ShowPopup(corner);
    EXPECT_TRUE(Executed().empty());
}

} // namespace
