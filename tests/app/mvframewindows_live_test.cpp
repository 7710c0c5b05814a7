// The frame's tool windows opening below the bars and clear of one another;
// a nested menu left for another kept open; the key drawn in every frame
// while a letter plays.
#include "mvlivecommands.h"

namespace {

class LiveFrameWindows : public LiveCommands {};

constexpr LONG LinesPopup = 2073;
constexpr LONG PointsPopup = 2074;
// The first entry of each: Straight Line, and Enter Vector Straight Line.
constexpr LONG CmFirstOfPoints = 2382;
constexpr int AnimationUpDownId = 6015;

// The part of the frame above its workspace, in screen coordinates: the
// menu bar, the toolbars and the page tabs.
RECT BarsOf(HWND frame, HWND workspace) {
    RECT client{};
    GetClientRect(frame, &client);
    MapWindowPoints(frame, nullptr, reinterpret_cast<POINT*>(&client), 2);
    RECT room{};
    GetClientRect(workspace, &room);
    MapWindowPoints(workspace, nullptr, reinterpret_cast<POINT*>(&room), 2);
    return {client.left, client.top, client.right, room.top};
}

bool Meet(const RECT& a, const RECT& b) {
    RECT both{};
    return IntersectRect(&both, &a, &b) != FALSE;
}

std::string Describe(const RECT& place) {
    return "(" + std::to_string(place.left) + ", " + std::to_string(place.top) + ")-(" +
           std::to_string(place.right) + ", " + std::to_string(place.bottom) + ")";
}

HWND ShownHandle(const TWindow* window) {
    HWND handle = window != nullptr ? window->GetHandle() : nullptr;
    return handle != nullptr && IsWindowVisible(handle) ? handle : nullptr;
}

HWND ConstantControllerOf(TMVantaMDIGraphChild& page) {
    mvconstantcontrollerview* view = page.GetConstantController().GetView();
    return ShownHandle(view != nullptr ? view->GetWindow() : nullptr);
}

// Whether the popup that runs now holds the entry (in view or not).
bool OpenPopupHolds(LONG id) {
    HWND popup = GetCapture();
    RECT place{};
    return popup != nullptr && IsWindowVisible(popup) &&
           (mvcommandbarpopup::EntryPlace(popup, id, place) || !IsRectEmpty(&place));
}

// Each tool window from its menu, at the Xvfb screen's 1024 by 768: each
// opens below the bars, where the next clicks on the menus land; the three
// of the Tools menu also clear of one another. (The Constant Controller,
// offered once the page has a letter, is the key's test's.)
TEST_F(LiveFrameWindows, ToolWindowsOpenBelowTheBarsAndClearOfOneAnother) {
    auto* graph = ActivePage<TMVantaMDIGraphChild>();
    ASSERT_NE(graph, nullptr);
    application_->FunctionCalculator.SetPort(mvtestyacasserver::UnusedPort());
    struct mvtoolcase {
        const char* name;
        LONG popup;
        LONG command;
        std::function<HWND()> window;
        bool apart; // kept clear of the others so marked
    };
    const std::vector<mvtoolcase> cases{
        {"the Status Box", ToolsMenuId, CmStatusBoxId, [&] { return ShownHandle(application_->StatusBox); },
         true},
        {"the Function Calculator", ToolsMenuId, CmFunctionCalculator,
         [&] { return ShownHandle(application_->FunctionCalculator.GetWindow()); }, true},
        {"the Keyboard", ToolsMenuId, CmKeyboardId, [&] { return ShownHandle(application_->Keyboard); },
         true},
        {"the Construction Controller", PageMenuId, CmConstructionControllerId,
         [&] { return ShownHandle(graph->ConstructionController.GetDialog()); }, false},
        {"Edit Instructions", PageMenuId, CmEditInstructionsId,
         [&] { return ShownHandle(application_->InstructionsWindows.GetRtfEditor()); }, false},
    };
    const RECT bars = BarsOf(Frame().GetHandle(), Client().GetHandle());
    std::vector<RECT> apart;
    for (const mvtoolcase& tool : cases) {
        SCOPED_TRACE(tool.name);
        EXPECT_TRUE(Hand(Join(FromMenu(tool.popup, tool.command), std::vector<mvstep>{Shows(tool.name, [&] {
                                  HWND window = tool.window();
                                  return window != nullptr && ShownInPlace(window);
                              })})));
        HWND window = tool.window();
        if (window == nullptr) {
            continue;
        }
        RECT place{};
        GetWindowRect(window, &place);
        EXPECT_FALSE(Meet(place, bars)) << Describe(place) << " covers the bars " << Describe(bars);
        if (tool.apart) {
            for (const RECT& other : apart) {
                EXPECT_FALSE(Meet(place, other)) << Describe(place) << " covers " << Describe(other);
            }
            apart.push_back(place);
        }
    }
}

// Constructions > Lines, then a click on Points: Points' popup opens and
// the menu stays; resting on Lines again opens Lines' popup in its place.
// A click on the page then closes them all and does nothing else.
TEST_F(LiveFrameWindows, MovingFromOneSubmenuToAnotherKeepsTheMenuOpen) {
    auto* graph = ActivePage<TMVantaMDIGraphChild>();
    ASSERT_NE(graph, nullptr);
    const int32_t objects = MemberCount(graph->GetScene().objects);
    auto menu = std::make_shared<HWND>(nullptr);
    const auto menuOpen = [menu] { return *menu != nullptr && IsWindowVisible(*menu); };
    // The pointer moved to an entry of the menu, and clicked there or not.
    const auto toEntry = [menu](LONG id, bool click) {
        return [menu, id, click] {
            RECT place{};
            if (*menu == nullptr || !mvcommandbarpopup::EntryPlace(*menu, id, place)) {
                return false;
            }
            const POINT middle{(place.left + place.right) / 2, (place.top + place.bottom) / 2};
            click ? ClickAt(*menu, middle) : MoveTo(*menu, middle);
            return true;
        };
    };
    RECT client{};
    GetClientRect(graph->GetHandle(), &client);
    EXPECT_TRUE(
        Hand({OpenMenu(ConstructionsMenuId),
              {"the menu", [menu] { return (*menu = OpenPopup()) != nullptr; }, menuOpen},
              {"a click on Lines", toEntry(LinesPopup, true), [] { return OpenPopupHolds(CmStraightLine); }},
              {"a click on Points", toEntry(PointsPopup, true),
               [menuOpen] { return menuOpen() && OpenPopupHolds(CmFirstOfPoints); }},
              {"the pointer resting on Lines", toEntry(LinesPopup, false),
               [menuOpen] { return menuOpen() && OpenPopupHolds(CmStraightLine); }},
              {"a click on the page",
               [&] {
                   ClickAt(graph->GetHandle(), {client.right / 2, client.bottom / 2});
                   return true;
               },
               [] { return OpenPopup() == nullptr; }}}));
    EXPECT_EQ(MemberCount(graph->GetScene().objects), objects);
}

// y=x^2+bx+c, b set to play up and down in Edit Constant Options and
// played from the Constant Controller (both open below the bars): the
// key's text is on the screen in each of 20 frames running.
TEST_F(LiveFrameWindows, TheKeyIsOnTheScreenInEveryFrameWhileALetterPlays) {
    auto* graph = ActivePage<TMVantaMDIGraphChild>();
    ASSERT_NE(graph, nullptr);
    ASSERT_TRUE(Hand(EnterEquationFrom(GraphBar, u"y=x^2+bx+c")));
    mvgraphaxis& scene = graph->GetScene();
    const auto b = [&scene] { return LetterValue(scene, u"b"); };
    ASSERT_TRUE(PumpUntil([&] { return !std::isnan(b()) && scene.key != nullptr && ShownHandle(scene.key); }))
        << "the equation and its key";
    const auto controller = [graph] { return ConstantControllerOf(*graph); };
    const auto button = [controller](int id) {
        return [controller, id] { return controller() != nullptr ? GetDlgItem(controller(), id) : nullptr; };
    };
    const auto playing = [&] {
        auto* dialog = dynamic_cast<mvconstantcontrollerdialog*>(graph->GetConstantController().GetView());
        const mvcontrolledconstant* letter = dialog != nullptr ? dialog->GetSelectedConstant() : nullptr;
        return letter != nullptr && letter->state == mvcontrolledconstant::RUNNING;
    };
    const std::u16string options = u"Edit Constant Options";
    const RECT bars = BarsOf(Frame().GetHandle(), Client().GetHandle());
    RECT optionsPlace{};
    EXPECT_TRUE(Hand(Join(
        FromMenu(PageMenuId, CmConstantController),
        std::vector<mvstep>{
            Shows("the Constant Controller with b",
                  [&] {
                      auto* dialog =
                          dynamic_cast<mvconstantcontrollerdialog*>(graph->GetConstantController().GetView());
                      const mvcontrolledconstant* letter =
                          dialog != nullptr ? dialog->GetSelectedConstant() : nullptr;
                      return controller() != nullptr && ShownInPlace(controller()) && letter != nullptr &&
                             letter->GetName() == mvstring(u"b");
                  }),
            mvlivehand::Click("Options", button(mvconstantcontrollerdialog::OptionsId),
                              [&] { return mvlivehand::ActiveDialog(options) != nullptr; }),
            Shows("Edit Constant Options in place",
                  [&] {
                      HWND dialog = mvlivehand::ActiveDialog(options);
                      return dialog != nullptr && ShownInPlace(dialog) &&
                             GetWindowRect(dialog, &optionsPlace);
                  }),
            mvlivehand::Click("Animation - Up/Down", ControlOf(options, AnimationUpDownId),
                              [&] {
                                  HWND radio = ControlOf(options, AnimationUpDownId)();
                                  return radio != nullptr &&
                                         SendMessageW(radio, BM_GETCHECK, 0, 0) == BST_CHECKED;
                              }),
            PressOk(options),
            mvlivehand::Click("Play", button(mvconstantcontrollerdialog::PlayOrIncreaseId), playing)})));
    RECT controllerPlace{};
    ASSERT_NE(controller(), nullptr);
    GetWindowRect(controller(), &controllerPlace);
    for (const auto& [name, place] : {std::pair{"the Constant Controller", controllerPlace},
                                      std::pair{"Edit Constant Options", optionsPlace}}) {
        EXPECT_FALSE(Meet(place, bars))
            << name << " " << Describe(place) << " covers the bars " << Describe(bars);
    }
    ASSERT_TRUE(playing()) << "b plays";
    // The first row's text, right of its colour swatch.
    HWND key = scene.key->GetHandle();
    RECT row{};
    ASSERT_NE(SendMessageW(key, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row)), LB_ERR);
    const LONG swatch = (row.bottom - row.top - 6) * 13 / 10;
    RECT text{row.left + swatch + 8, row.top, row.right, row.bottom};
    MapWindowPoints(key, nullptr, reinterpret_cast<POINT*>(&text), 2);
    constexpr BYTE Dark = 96;
    double last = b();
    for (int frame = 1; frame <= 20; ++frame) {
        ASSERT_TRUE(PumpUntil([&] { return b() != last; })) << "b moves on in frame " << frame;
        last = b();
        EXPECT_GT(DarkPixelsOnScreen(text, Dark), 0)
            << "the key's text in frame " << frame << ", b = " << last;
    }
    EXPECT_TRUE(Hand({mvlivehand::Click("Stop", button(mvconstantcontrollerdialog::StopOrDecreaseId),
                                        [&] { return !playing(); })}));
}

// y=x^2 from the 2D toolbar puts a row in the key. Edit > Copy Page and
// File > Save Page (Bitmap) show the key where the page shows it, the file
// written as every other file is; Edit > Copy Graph leaves another program
// a graph to paste, as PNG and as SVG; and Preview of File > Export Web
// Page, with nothing on the desktop that shows HTML, says what is missing
// and where the page is. The export's folder goes with its dialog.

} // namespace
