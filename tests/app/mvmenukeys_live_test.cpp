// The menus with real keys, as a keyboard-only user reaches them: Alt with
// a title's letter, F10 and Escape, the arrows and Return. The menu entries
// that apply only when choosing them does something: Undo Zoom before and
// after a zoom, the 3D page's background ticks, as the shipped menus show
// them.
#include "app/TMVantaMDIDirectX3dGraphChild.h"
#include "mvlivecommands.h"
#include "platform/commandbars/mvcommandbardock.h"

namespace {

class LiveMenuKeys : public LiveCommands {
protected:
    // Keys (xdotool's names) to the frame, which holds the keyboard.
    static mvstep KeysToFrame(const std::string& keys, std::function<bool()> done) {
        return {"the keys " + keys,
                [keys] {
                    Keys("Mirovanta", keys);
                    return true;
                },
                std::move(done)};
    }
    // Whether the popup that runs now shows the entry.
    static bool PopupShows(LONG id) {
        HWND popup = OpenPopup();
        RECT place{};
        return popup != nullptr && mvcommandbarpopup::EntryPlace(popup, id, place);
    }
    // The menu entry's state as the running menu shows it, once the popup
    // that holds it shows.
    mvstep ReadEntry(LONG id, bool& enabled, bool& checked) {
        return Shows("the entry " + std::to_string(id), [this, id, &enabled, &checked] {
            if (!PopupShows(id)) {
                return false;
            }
            enabled = MenuEntry(id)->Enabled();
            checked = MenuEntry(id)->Checked();
            return true;
        });
    }
    // Escape once for each popup open, all in one go.
    static mvstep Escapes(int popups) {
        return {"Escape",
                [popups] {
                    std::string keys = "key";
                    for (int i = 0; i < popups; ++i) {
                        keys += " Escape";
                    }
                    mvxdotool(keys);
                    return true;
                },
                [] { return OpenPopup() == nullptr; }};
    }
    bool UndoZoomOffered() {
        bool enabled = false;
        bool checked = false;
        EXPECT_TRUE(Hand({OpenMenu(ViewMenuId), OpenSubmenu(ZoomMenuId, CmUndoZoomId),
                          ReadEntry(CmUndoZoomId, enabled, checked), Escapes(2)}));
        return enabled;
    }
    size_t Pages() { return Client().GetMDIChildren().size(); }
};

// One table: each case's keys, and what shows once they were taken.
TEST_F(LiveMenuKeys, AltLettersF10AndEscapeWorkTheMenus) {
    ASSERT_NE(ActivePage<TMVantaMDIGraphChild>(), nullptr);
    const size_t pages = Pages();
    TMVantaMDIBaseChild* first = Client().GetActivePage();
    struct mvcase {
        const char* name;
        std::vector<mvstep> steps;
    };
    const mvcase cases[] = {
        {"Alt+F opens File; Down then Return chooses its first entry, New 2D Graph Page",
         {KeysToFrame("alt+f", [] { return PopupShows(CmNew2dGraphPageId); }),
          KeysToFrame("Down Return", [&] { return OpenPopup() == nullptr && Pages() == pages + 1; })}},
        {"Alt+W opens Window; Down then Return chooses Next Page",
         {KeysToFrame("alt+w", [] { return PopupShows(CmNextPageId); }),
          KeysToFrame("Down Return",
                      [&] { return OpenPopup() == nullptr && Client().GetActivePage() == first; })}},
        {"F10 selects the menu bar, Escape leaves it",
         {KeysToFrame("F10", [] { return mvcommandbardock::InMenuKeys() && OpenPopup() == nullptr; }),
          KeysToFrame("Escape", [] { return !mvcommandbardock::InMenuKeys(); })}},
        {"F10, Right and Down open Edit; Escape twice leaves",
         {KeysToFrame("F10 Right Down", [] { return PopupShows(CmSelectAllId); }),
          KeysToFrame("Escape", [] { return OpenPopup() == nullptr && mvcommandbardock::InMenuKeys(); }),
          KeysToFrame("Escape", [] { return !mvcommandbardock::InMenuKeys(); })}},
    };
    for (const mvcase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Hand(c.steps));
    }
    EXPECT_EQ(Pages(), pages + 1) << "no other entry was chosen";
}

// Undo Zoom is offered once a zoom was done, and takes it back; then it is
// not offered again.
TEST_F(LiveMenuKeys, UndoZoomIsOfferedOnlyAfterAZoom) {
    auto* graph = ActivePage<TMVantaMDIGraphChild>();
    ASSERT_NE(graph, nullptr);
    const mvgrid& grid = graph->GetScene().grid;
    const double width = grid.xMax - grid.xMin;
    EXPECT_FALSE(UndoZoomOffered()) << "no zoom done";
    ASSERT_TRUE(
        Hand(Join(std::vector<mvstep>{OpenMenu(ViewMenuId), OpenSubmenu(ZoomMenuId, CmZoomInOnPointId)},
                  std::vector<mvstep>{Choose(CmZoomInOnPointId)})));
    ASSERT_TRUE(PumpUntil([&] { return grid.xMax - grid.xMin < width; })) << "zoomed in";
    EXPECT_TRUE(UndoZoomOffered());
    ASSERT_TRUE(Hand({OpenMenu(ViewMenuId), OpenSubmenu(ZoomMenuId, CmUndoZoomId), Choose(CmUndoZoomId)}));
    EXPECT_TRUE(PumpUntil([&] { return std::abs(grid.xMax - grid.xMin - width) < width * 1e-9; }))
        << "the zoom taken back";
    EXPECT_FALSE(UndoZoomOffered()) << "nothing left to undo";
}

// The 3D menu ticks the background the page shows, and follows a choice.
TEST_F(LiveMenuKeys, TheThreeDMenuTicksTheBackgroundInForce) {
    ASSERT_TRUE(Hand(FromMenu(FileMenuId, CmNewDirectX3dGraphPageId)));
    ASSERT_TRUE(PumpUntil([&] { return ActivePage<TMVantaMDIDirectX3dGraphChild>() != nullptr; }));
    const LONG backgrounds[] = {CmDarkBackgroundId, CmMediumBackgroundId, CmLightBackgroundId};
    const auto ticked = [&] {
        std::vector<LONG> on;
        std::vector<mvstep> steps{OpenMenu(ThreeDMenuId)};
        bool enabled[3] = {};
        bool checked[3] = {};
        for (size_t i = 0; i < 3; ++i) {
            steps.push_back(ReadEntry(backgrounds[i], enabled[i], checked[i]));
        }
        steps.push_back(Escapes(1));
        EXPECT_TRUE(Hand(steps));
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_TRUE(enabled[i]) << backgrounds[i];
            if (checked[i]) {
                on.push_back(backgrounds[i]);
            }
        }
        return on;
    };
    EXPECT_EQ(ticked(), std::vector<LONG>{CmDarkBackgroundId}) << "a new 3D page is dark";
    // Light Background, the 3D menu's last entry, from the keyboard.
    ASSERT_TRUE(Hand({KeysToFrame("alt+3", [] { return PopupShows(CmLightBackgroundId); }),
                      KeysToFrame("Up Return", [] { return OpenPopup() == nullptr; })}));
    EXPECT_EQ(ticked(), std::vector<LONG>{CmLightBackgroundId});
}

} // namespace
