// The host on a real X server (Xvfb of the test's own), with the GTK
// display: its window opens and shows the sample page's curve, and a real
// click on the command bar's "Enter Equation..." button opens the equation
// dialog ("Add Equation"), which Escape closes again.
#include <gtest/gtest.h>
#include <spawn.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/display/xvfb_testing.h"

// After the test framework: Xlib's macros would clash with its names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

extern char** environ;

namespace {

constexpr auto Patience = std::chrono::seconds(30);

// Windows come and go between listing the root's children and looking at
// one (GTK's short-lived windows, a dialog closing): a look at a window gone
// fails and is answered as "no such window" by the callers. Xlib's default
// handler would end the test process on it.
XErrorHandler defaultErrorHandler = nullptr;

int IgnoreVanishedWindows(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow || error->error_code == BadDrawable || error->error_code == BadMatch) {
        return 0;
    }
    return defaultErrorHandler(display, error);
}

class LiveHost : public ::testing::Test {
protected:
    void SetUp() override {
        if (!mvxvfb::Installed()) {
            GTEST_SKIP() << "Xvfb is not installed";
        }
        const std::string failure = mvxvfb::Instance().Start();
        ASSERT_TRUE(failure.empty()) << failure;
        server_ = XOpenDisplay(nullptr);
        ASSERT_NE(server_, nullptr);
        defaultErrorHandler = XSetErrorHandler(IgnoreVanishedWindows);
    }
    void TearDown() override {
        if (host_ > 0) {
            kill(host_, SIGTERM);
            waitpid(host_, nullptr, 0);
        }
        if (server_ != nullptr) {
            XCloseDisplay(server_);
            XSetErrorHandler(defaultErrorHandler);
        }
    }

    void StartHost(const std::string& page) {
        setenv("MV_DISPLAY", "gtk", 1);
        setenv("GSETTINGS_BACKEND", "memory", 1);
        setenv("NO_AT_BRIDGE", "1", 1);
        const std::string program = MV_BINARY_DIR "/mvantaview";
        const char* arguments[] = {program.c_str(), page.c_str(), nullptr};
        ASSERT_EQ(
            posix_spawn(&host_, program.c_str(), nullptr, nullptr, const_cast<char**>(arguments), environ),
            0);
        setenv("MV_DISPLAY", "headless", 1);
    }

    static bool WaitFor(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + Patience;
        while (std::chrono::steady_clock::now() < deadline) {
            if (done()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    // The mapped top-level window whose title starts with prefix.
    std::optional<Window> TopLevel(const std::string& prefix) {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        std::optional<Window> found;
        if (XQueryTree(server_, DefaultRootWindow(server_), &root, &parent, &children, &count) == 0) {
            return found;
        }
        for (unsigned i = 0; i < count && !found; ++i) {
            XWindowAttributes attributes;
            char* name = nullptr;
            if (XGetWindowAttributes(server_, children[i], &attributes) != 0 &&
                attributes.map_state == IsViewable && XFetchName(server_, children[i], &name) != 0 &&
                name != nullptr) {
                if (std::string(name).starts_with(prefix)) {
                    found = children[i];
                }
                XFree(name);
            }
        }
        if (children != nullptr) {
            XFree(children);
        }
        return found;
    }

    // Pixels of the window that are plainly red (the first curve's colour).
    int RedPixels(Window window) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(server_, window, &attributes) == 0) {
            return 0;
        }
        XImage* image =
            XGetImage(server_, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
        if (image == nullptr) {
            return 0;
        }
        int red = 0;
        for (int y = 0; y < attributes.height; ++y) {
            for (int x = 0; x < attributes.width; ++x) {
                const unsigned long pixel = XGetPixel(image, x, y);
                const unsigned r = (pixel >> 16) & 0xFF;
                const unsigned g = (pixel >> 8) & 0xFF;
                const unsigned b = pixel & 0xFF;
                red += r > 200 && g < 80 && b < 80 ? 1 : 0;
            }
        }
        XDestroyImage(image);
        return red;
    }

    void Click(Window window, int x, int y) {
        Window child = 0;
        int screenX = 0;
        int screenY = 0;
        XTranslateCoordinates(server_, window, DefaultRootWindow(server_), x, y, &screenX, &screenY, &child);
        // Paced as a hand would be: the pointer arrives before the button goes down.
        XTestFakeMotionEvent(server_, -1, screenX, screenY, CurrentTime);
        XFlush(server_);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        XTestFakeButtonEvent(server_, 1, True, CurrentTime);
        XFlush(server_);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        XTestFakeButtonEvent(server_, 1, False, CurrentTime);
        XFlush(server_);
    }

    void PressEscape() {
        const KeyCode escape = XKeysymToKeycode(server_, XK_Escape);
        XTestFakeKeyEvent(server_, escape, True, CurrentTime);
        XTestFakeKeyEvent(server_, escape, False, CurrentTime);
        XFlush(server_);
    }

    Display* server_ = nullptr;
    pid_t host_ = 0;
};

TEST_F(LiveHost, ShowsThePageAndAnswersAClickOnTheCommandBar) {
    StartHost(std::string(MV_FIXTURES_DIR) + "/../../examples/parabola.mvg2d");
    std::optional<Window> frame;
    ASSERT_TRUE(WaitFor([&] { return (frame = TopLevel("Mirovanta - ")).has_value(); }))
        << "the window opens";
    EXPECT_TRUE(WaitFor([&] { return RedPixels(*frame) > 100; })) << "the parabola is drawn";

    // The first button of the command bar, at the top left of the client area.
    ASSERT_FALSE(TopLevel("Add Equation"));
    Click(*frame, 40, 10);
    EXPECT_TRUE(WaitFor([&] { return TopLevel("Add Equation").has_value(); })) << "the equation dialog opens";
    PressEscape();
    EXPECT_TRUE(WaitFor([&] { return !TopLevel("Add Equation").has_value(); })) << "Escape closes it";
    EXPECT_TRUE(TopLevel("Mirovanta - ").has_value()) << "the host is still running";
}

} // namespace
