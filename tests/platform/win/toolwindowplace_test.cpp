// Where tool windows open (mvtoolwindowplace) on the screens the program
// meets: in the workspace of the main window they belong to, below its
// bars, each clear of those already shown.
#include <gtest/gtest.h>

#include <vector>

#include "platform/display/mvheadlessdisplay.h"
#include "platform/win/mvtoolwindowplace.h"
#include "tests/platform/win/mvwintesting.h"

namespace {

bool Meet(const RECT& a, const RECT& b) {
    RECT both{};
    return IntersectRect(&both, &a, &b) != FALSE;
}

bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// A class of the MDI client's name: the placement knows the workspace by it.
LPCWSTR WorkspaceClass() {
    static const LPCWSTR name = [] {
        WNDCLASSEXW description;
        description.lpfnWndProc = DefWindowProcW;
        description.lpszClassName = MDICLIENT_CLASS;
        RegisterClassExW(&description);
        return MDICLIENT_CLASS;
    }();
    return name;
}

class ToolWindowPlace : public mvwindowtest {
protected:
    void SetUp() override {
        mvwindowtest::SetUp();
        auto* headless = dynamic_cast<mvheadlessdisplay*>(&GetDisplay());
        ASSERT_NE(headless, nullptr);
        screen_ = headless->ScreenSize();
    }
    void TearDown() override {
        dynamic_cast<mvheadlessdisplay&>(GetDisplay()).SetScreenSize(screen_);
        mvwindowtest::TearDown();
    }

    // A main window filling the screen, its bars taking the top and a
    // status bar the foot, and the workspace between them.
    HWND MainWindow(SIZE screen, int bars, int status) {
        dynamic_cast<mvheadlessdisplay&>(GetDisplay()).SetScreenSize(screen);
        HWND main = TopLevel(0, 0, screen.cx, screen.cy, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        RECT client{};
        GetClientRect(main, &client);
        workspace_ = CreateWindowExW(0, WorkspaceClass(), u"", WS_CHILD | WS_VISIBLE, 0, bars, client.right,
                                     client.bottom - bars - status, main, nullptr, nullptr, nullptr);
        return main;
    }
    // A tool window of the main window where the placement puts it.
    HWND Open(HWND owner, const RECT& place) {
        HWND window = CreateWindowExW(
            WS_EX_TOOLWINDOW, RecordingClass(), u"tool", WS_POPUP | WS_CAPTION | WS_VISIBLE, place.left,
            place.top, place.right - place.left, place.bottom - place.top, owner, nullptr, nullptr, nullptr);
        created_.push_back(window);
        return window;
    }

    SIZE screen_{};
    HWND workspace_ = nullptr;
};

// The Status Box, the Function Calculator and the Keyboard, opened one
// after another, on a laptop's and an older projector's screen.
TEST_F(ToolWindowPlace, ToolWindowsOpenInTheWorkspaceClearOfOneAnother) {
    struct Case {
        const char* screen;
        SIZE size;
    };
    const Case cases[] = {{"1366 by 768", {1366, 768}}, {"1024 by 768", {1024, 768}}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.screen);
        HWND main = MainWindow(test.size, 112, 22);
        const RECT workspace = mvToolWindowWorkspace(main);
        RECT expected{};
        GetClientRect(workspace_, &expected);
        MapWindowPoints(workspace_, nullptr, reinterpret_cast<POINT*>(&expected), 2);
        EXPECT_TRUE(EqualRect(&workspace, &expected)) << "the workspace is the MDI client's client area";
        std::vector<RECT> shown;
        const RECT statusBox = mvPlaceOwnedToolWindow(main, {578, 47});
        shown.push_back(statusBox);
        Open(main, statusBox);
        const RECT calculator = mvPlaceOwnedToolWindow(main, {372, 212});
        shown.push_back(calculator);
        Open(main, calculator);
        const RECT keyboard = mvPlaceToolWindowAtFoot(main, {628, 200});
        shown.push_back(keyboard);
        EXPECT_EQ(keyboard.bottom, workspace.bottom) << "the keyboard stands on the workspace's foot";
        for (size_t i = 0; i < shown.size(); ++i) {
            EXPECT_TRUE(Inside(shown[i], workspace)) << "window " << i;
            for (size_t j = 0; j < i; ++j) {
                EXPECT_FALSE(Meet(shown[i], shown[j])) << "windows " << j << " and " << i;
            }
        }
        EXPECT_EQ(statusBox.top, workspace.top) << "the first opens at the workspace's corner";
        EXPECT_EQ(statusBox.left, workspace.left);
        // A window owned by a tool window (a controller's dialog) keeps to the same workspace.
        HWND tool = Open(main, statusBox);
        const RECT owned = mvToolWindowWorkspace(tool);
        EXPECT_TRUE(EqualRect(&owned, &workspace));
        for (HWND window : created_) {
            DestroyWindow(window);
        }
        created_.clear();
    }
}

// The Instructions window opened after the Status Box and a calculator that
// leave no room for it, even as short as it may be: it covers as little of
// them as it can, and none of the Status Box, instead of opening at the
// corner over all of them.
TEST_F(ToolWindowPlace, WithNoRoomLeftAWindowCoversTheLeastOfTheOthers) {
    for (const SIZE screen : {SIZE{1366, 768}, SIZE{1024, 768}}) {
        SCOPED_TRACE(screen.cx);
        HWND main = MainWindow(screen, 112, 22);
        const RECT workspace = mvToolWindowWorkspace(main);
        const RECT statusBox = mvPlaceOwnedToolWindow(main, {578, 47});
        Open(main, statusBox);
        // Below the Status Box, all but a strip at the foot too low for the window.
        const RECT calculator{workspace.left, statusBox.bottom, workspace.right, workspace.bottom - 100};
        Open(main, calculator);
        constexpr int Shortest = 240;
        const RECT instructions = mvPlaceOwnedToolWindow(main, {424, 461}, {}, nullptr, Shortest);
        EXPECT_TRUE(Inside(instructions, workspace));
        EXPECT_FALSE(Meet(instructions, statusBox));
        EXPECT_EQ(instructions.bottom - instructions.top, Shortest) << "as short as it may be";
        EXPECT_EQ(instructions.bottom, workspace.bottom) << "over the calculator's foot only";
        for (HWND window : created_) {
            DestroyWindow(window);
        }
        created_.clear();
    }
}

// A main window without an MDI client (a container hosting a page) offers
// the room below and right of its client corner.
TEST_F(ToolWindowPlace, WithoutAWorkspaceTheRoomBelowTheClientCorner) {
    HWND host = TopLevel(100, 80, 500, 400, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    POINT corner{0, 0};
    ClientToScreen(host, &corner);
    const RECT area = mvToolWindowWorkspace(host);
    EXPECT_EQ(area.left, corner.x);
    EXPECT_EQ(area.top, corner.y);
    EXPECT_EQ(area.right, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_FALSE(mvHasMdiWorkspace(host));
    const RECT place = mvPlaceOwnedToolWindow(host, {200, 100}, {10, 20});
    EXPECT_EQ(place.left, corner.x + 10);
    EXPECT_EQ(place.top, corner.y + 20);
}

} // namespace
