// The host on a real X server (Xvfb of the test's own), with the GTK
// display: its window opens and shows the sample page's curve, and a real
// click on the command bar's "Enter Equation..." button opens the equation
// dialog ("Add Equation"), which Escape closes again; so do the first buttons
// of the 3D and statistics pages' toolbars. The full application
// (mirovanta) asks for the level at its start (Return takes OK), opens its
// main window, and real clicks on File, then New 2D Graph Page, add a
// second page.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/display/xvfb_testing.h"
#include "platform/win/mvcursorrecord.h"
#include "platform/win/resource.h"
#include "platform/win/winuser.h"

// After the test framework: Xlib's macros would clash with its names.
#include "platform/display/xlib_testing.h"
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>
#include <X11/keysym.h>

extern char** environ;

namespace {

// Generous: a sanitized host starts slowly on a busy machine.
constexpr auto Patience = std::chrono::seconds(60);

class LiveHost : public ::testing::Test {
protected:
    void SetUp() override {
        if (!mvxvfb::Installed()) {
            GTEST_SKIP() << "Xvfb is not installed";
        }
        const std::string failure = connection_.Open();
        ASSERT_TRUE(failure.empty()) << failure;
        server_ = connection_.Get();
    }
    void TearDown() override { StopProgram(); }
    void StopProgram() {
        if (host_ > 0) {
            kill(host_, SIGTERM);
            waitpid(host_, nullptr, 0);
            host_ = 0;
        }
    }

    void StartHost(const std::string& page) { StartProgram("mvantaview", {page}); }

    // One of the programs beside the library, with its arguments.
    void StartProgram(const std::string& name, const std::vector<std::string>& given) {
        setenv("MV_DISPLAY", "gtk", 1);
        setenv("GSETTINGS_BACKEND", "memory", 1);
        setenv("NO_AT_BRIDGE", "1", 1);
        const std::string program = MV_BINARY_DIR "/" + name;
        std::vector<char*> arguments = {const_cast<char*>(program.c_str())};
        for (const std::string& argument : given) {
            arguments.push_back(const_cast<char*>(argument.c_str()));
        }
        arguments.push_back(nullptr);
        ASSERT_EQ(posix_spawn(&host_, program.c_str(), nullptr, nullptr, arguments.data(), environ), 0);
        setenv("MV_DISPLAY", "headless", 1);
    }

    static bool WaitFor(const std::function<bool()>& done,
                        std::chrono::steady_clock::duration patience = Patience) {
        const auto deadline = std::chrono::steady_clock::now() + patience;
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
        std::optional<Window> found;
        ForEachViewableTopLevel([&](Window window, const XWindowAttributes&, const char* title) {
            if (!found && title != nullptr && std::string(title).starts_with(prefix)) {
                found = window;
            }
        });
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

    void PressKey(KeySym symbol) {
        const KeyCode key = XKeysymToKeycode(server_, symbol);
        XTestFakeKeyEvent(server_, key, True, CurrentTime);
        XTestFakeKeyEvent(server_, key, False, CurrentTime);
        XFlush(server_);
    }
    void PressEscape() { PressKey(XK_Escape); }

    // The mapped top-level window of exactly that name.
    std::optional<Window> TopLevelNamed(const std::string& name) {
        std::optional<Window> found;
        ForEachViewableTopLevel([&](Window window, const XWindowAttributes&, const char* title) {
            if (!found && title != nullptr && name == title) {
                found = window;
            }
        });
        return found;
    }
    // The full application's splash: a 400 by 300 window without a title
    // of its own (the desktop may give it the program's name).
    bool SplashShown() {
        bool shown = false;
        ForEachViewableTopLevel([&](Window, const XWindowAttributes& attributes, const char* title) {
            shown = shown || ((title == nullptr || !std::string(title).starts_with("Mirovanta")) &&
                              attributes.width == 400 && attributes.height == 300);
        });
        return shown;
    }
    void ForEachViewableTopLevel(
        const std::function<void(Window, const XWindowAttributes&, const char* title)>& visit) {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (XQueryTree(server_, DefaultRootWindow(server_), &root, &parent, &children, &count) == 0) {
            return;
        }
        for (unsigned i = 0; i < count; ++i) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(server_, children[i], &attributes) == 0 ||
                attributes.map_state != IsViewable) {
                continue;
            }
            char* name = nullptr;
            const bool named = XFetchName(server_, children[i], &name) != 0;
            visit(children[i], attributes, named ? name : nullptr);
            if (name != nullptr) {
                XFree(name);
            }
        }
        if (children != nullptr) {
            XFree(children);
        }
    }

    // The page's own toolbar is the command bars' second row (24 pixels each).
    static constexpr int FirstPageButtonY = 36;

    mvxlibconnection connection_;
    Display* server_ = nullptr;
    pid_t host_ = 0;
};

TEST_F(LiveHost, ShowsThePageAndAnswersAClickOnTheCommandBar) {
    StartHost(std::string(MV_FIXTURES_DIR) + "/../../examples/parabola.mvg2d");
    std::optional<Window> frame;
    ASSERT_TRUE(WaitFor([&] { return (frame = TopLevel("Mirovanta - ")).has_value(); }))
        << "the window opens";
    EXPECT_TRUE(WaitFor([&] { return RedPixels(*frame) > 100; })) << "the parabola is drawn";

    // The first button of the 2D page's toolbar, the second row of the command bars.
    ASSERT_FALSE(TopLevel("Add Equation"));
    Click(*frame, 40, FirstPageButtonY);
    EXPECT_TRUE(WaitFor([&] { return TopLevel("Add Equation").has_value(); })) << "the equation dialog opens";
    PressEscape();
    EXPECT_TRUE(WaitFor([&] { return !TopLevel("Add Equation").has_value(); })) << "Escape closes it";
    EXPECT_TRUE(TopLevel("Mirovanta - ").has_value()) << "the host is still running";
}

// The 3D and statistics pages show their own toolbar in the command bars'
// second row; a real click on its first button opens that page's entry
// dialog, which Escape closes.
TEST_F(LiveHost, TheThreeDAndStatisticsToolbarsAnswerARealClick) {
    const struct {
        const char* kind;
        const char* page;
        const char* dialog;
    } pages[] = {
        {"3D", "saddle.mvg3d", "Add Equation"},
        {"1D", "statistics.mvg1d", "Edit Raw Data Set"},
    };
    for (const auto& entry : pages) {
        const std::string page = entry.page;
        const std::string dialog = entry.dialog;
        SCOPED_TRACE(page);
        StartProgram("mvantaview",
                     {"--page-type", entry.kind, std::string(MV_FIXTURES_DIR) + "/../../examples/" + page});
        std::optional<Window> frame;
        ASSERT_TRUE(WaitFor([&] { return (frame = TopLevel("Mirovanta - ")).has_value(); }))
            << "the window opens";
        ASSERT_FALSE(TopLevel(dialog));
        // A busy server may take the first click before the bars are laid out.
        for (int i = 0; i < 3 && !TopLevel(dialog); ++i) {
            Click(*frame, 40, FirstPageButtonY);
            WaitFor([&] { return TopLevel(dialog).has_value(); }, std::chrono::seconds(10));
        }
        EXPECT_TRUE(TopLevel(dialog).has_value()) << "the page's own toolbar opens " << dialog;
        PressEscape();
        EXPECT_TRUE(WaitFor([&] { return !TopLevel(dialog).has_value(); })) << "Escape closes it";
        StopProgram();
    }
}

// The File menu is the menu bar's first entry; New 2D Graph Page and New 1D
// Statistics Page are the first two entries of its popup. Pages open maximised (a tabbed workspace), so
// the frame's title names the active page.
TEST_F(LiveHost, TheFullApplicationAddsAPageFromItsFileMenu) {
    StartProgram("mirovanta", {});
    // At its start it asks for the level, over its splash picture, which
    // holds the mouse until it goes: once it has gone, a click gives the
    // dialog the keyboard and Return chooses OK.
    std::optional<Window> dialog;
    ASSERT_TRUE(WaitFor([&] { return (dialog = TopLevelNamed("Mirovanta")).has_value(); }))
        << "the opening-mode dialog shows";
    EXPECT_TRUE(WaitFor([&] { return !SplashShown(); })) << "the splash goes by itself";
    // A busy server may take the key before the click has given the dialog
    // the keyboard: answer again while the dialog is still there.
    for (int i = 0; i < 5 && TopLevelNamed("Mirovanta").has_value(); ++i) {
        Click(*dialog, 4, 4);
        PressKey(XK_Return);
        WaitFor([&] { return !TopLevelNamed("Mirovanta").has_value(); }, std::chrono::seconds(5));
    }
    EXPECT_FALSE(TopLevelNamed("Mirovanta").has_value()) << "Return answers the opening-mode dialog";
    std::optional<Window> frame;
    ASSERT_TRUE(WaitFor([&] { return (frame = TopLevel("Mirovanta - [Page - 1]")).has_value(); }))
        << "the main window opens with its first page";
    // A busy server may map the popup before it takes input (click again
    // while it is still open), or take the click as one outside the popup,
    // which then closes without a command (open the menu again).
    const auto choose = [&](int entryTop, const char* shownTitle) {
        bool shown = false;
        for (int attempt = 0; attempt < 3 && !shown; ++attempt) {
            Click(*frame, 15, 10);
            std::optional<Window> popup;
            if (!WaitFor([&] { return (popup = TopLevel("&File")).has_value(); })) {
                continue;
            }
            for (int i = 0; i < 5 && TopLevel("&File").has_value(); ++i) {
                Click(*popup, 30, entryTop + 10);
                WaitFor([&] { return !TopLevel("&File").has_value(); }, std::chrono::seconds(3));
            }
            shown = WaitFor([&] { return TopLevel(shownTitle).has_value(); });
        }
        return shown;
    };
    EXPECT_TRUE(choose(0, "Mirovanta - [Page - 2]")) << "a second page is made and shown from the File menu";
    // New 1D Statistics Page is the second entry, a row (24 pixels) below.
    EXPECT_TRUE(choose(24, "Mirovanta - [Page - 3]")) << "a statistics page is made from the File menu";
}

// The host on a desktop: a window manager runs, the window has the focus,
// and the user's input comes as real X events (xdotool). Each action is
// checked in the pixels the server shows before and after it.
class LiveDesktop : public LiveHost {
protected:
    void SetUp() override {
        LiveHost::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        ASSERT_EQ(std::system("command -v openbox >/dev/null && command -v xdotool >/dev/null"), 0)
            << "openbox and xdotool come with scripts/setup-deps";
        const char* arguments[] = {"openbox", "--sm-disable", nullptr};
        ASSERT_EQ(posix_spawnp(&windowManager_, "openbox", nullptr, nullptr, const_cast<char**>(arguments),
                               environ),
                  0);
        // The manager has taken the screen once it names itself on the root window.
        ASSERT_TRUE(WaitFor([&] { return HasWindowManager(); })) << "openbox starts";
    }
    void TearDown() override {
        LiveHost::TearDown();
        if (windowManager_ > 0) {
            kill(windowManager_, SIGTERM);
            waitpid(windowManager_, nullptr, 0);
        }
    }

    bool HasWindowManager() {
        const Atom check = XInternAtom(server_, "_NET_SUPPORTING_WM_CHECK", False);
        Atom type = 0;
        int format = 0;
        unsigned long items = 0;
        unsigned long left = 0;
        unsigned char* data = nullptr;
        const bool found =
            XGetWindowProperty(server_, DefaultRootWindow(server_), check, 0, 1, False, AnyPropertyType,
                               &type, &format, &items, &left, &data) == Success &&
            items > 0;
        if (data != nullptr) {
            XFree(data);
        }
        return found;
    }

    static std::string Xdotool(const std::string& arguments) { return mvxdotool(arguments); }

    // The visible window whose name starts with the text.
    static std::optional<Window> Named(const std::string& name) {
        const std::string found = Xdotool("search --onlyvisible --name '^" + name + "' 2>/dev/null");
        if (found.empty()) {
            return std::nullopt;
        }
        return static_cast<Window>(std::stoul(found));
    }

    // A sum over the page's pixels (the client area below the command bar),
    // and its red and blue curve pixels.
    struct mvpicture {
        uint64_t sum = 0;
        int red = 0;
        int blue = 0;
        bool operator==(const mvpicture& other) const { return sum == other.sum; }
    };
    mvpicture Picture(Window window) {
        mvpicture picture;
        XWindowAttributes attributes;
        if (XGetWindowAttributes(server_, window, &attributes) == 0) {
            return picture;
        }
        XImage* image = XGetImage(server_, window, 0, PageTop, attributes.width, attributes.height - PageTop,
                                  AllPlanes, ZPixmap);
        if (image == nullptr) {
            return picture;
        }
        for (int y = 0; y < image->height; ++y) {
            for (int x = 0; x < image->width; ++x) {
                const unsigned long pixel = XGetPixel(image, x, y) & 0xFFFFFF;
                picture.sum = picture.sum * 31 + pixel;
                const unsigned r = (pixel >> 16) & 0xFF;
                const unsigned g = (pixel >> 8) & 0xFF;
                const unsigned b = pixel & 0xFF;
                picture.red += r > 200 && g < 80 && b < 80 ? 1 : 0;
                picture.blue += b > 200 && r < 80 && g < 80 ? 1 : 0;
            }
        }
        XDestroyImage(image);
        return picture;
    }

    // The picture once it has stopped changing.
    mvpicture Settled(Window window) {
        mvpicture last = Picture(window);
        for (int i = 0; i < 40; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            const mvpicture now = Picture(window);
            if (now == last) {
                return now;
            }
            last = now;
        }
        return last;
    }

    // The picture once it has changed from before and stopped changing: on a
    // busy machine the first pictures after an action may still be the old.
    mvpicture SettledChange(Window window, const mvpicture& before) {
        WaitFor([&] { return !(Picture(window) == before); }, std::chrono::seconds(20));
        return Settled(window);
    }

    // Client point of the window as a screen point for xdotool.
    std::string At(Window window, int x, int y) {
        Window child = 0;
        int screenX = 0;
        int screenY = 0;
        XTranslateCoordinates(server_, window, DefaultRootWindow(server_), x, y, &screenX, &screenY, &child);
        return std::to_string(screenX) + " " + std::to_string(screenY);
    }

    // mvantaview on the sample page, its parabola drawn; a click on the
    // page, away from the curve, has given it the focus.
    void OpenSamplePage(std::optional<Window>& frame) {
        StartHost(std::string(MV_FIXTURES_DIR) + "/../../examples/parabola.mvg2d");
        ASSERT_TRUE(WaitFor([&] { return (frame = Named("Mirovanta - ")).has_value(); }))
            << "the window opens";
        ASSERT_TRUE(WaitFor([&] { return Picture(*frame).red > 100; })) << "the parabola is drawn";
        Xdotool("mousemove --sync " + At(*frame, FreeSpot.x, FreeSpot.y) + " click 1");
    }

    // A point of the sample page away from the curve.
    static constexpr POINT FreeSpot{700, 500};
    static constexpr int PageTop = 48; // below the command bars' two rows
    pid_t windowManager_ = 0;
};

TEST_F(LiveDesktop, WheelKeysUndoAndTheContextMenuWorkThroughRealInput) {
    std::optional<Window> frame;
    ASSERT_NO_FATAL_FAILURE(OpenSamplePage(frame));
    const mvpicture start = Settled(*frame);

    // The wheel alone changes nothing; with Ctrl it zooms about the pointer.
    Xdotool("click 4");
    EXPECT_EQ(Settled(*frame), start) << "the wheel without Ctrl";
    Xdotool("keydown ctrl click 4 keyup ctrl");
    const mvpicture zoomed = SettledChange(*frame, start);
    EXPECT_FALSE(zoomed == start) << "Ctrl and the wheel zoom";
    Xdotool("keydown ctrl click 5 keyup ctrl");
    const mvpicture zoomedOut = SettledChange(*frame, zoomed);
    EXPECT_FALSE(zoomedOut == zoomed) << "and out again";

    // While '5' is held a click zooms in; once it is released a click selects.
    Xdotool("keydown 5");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Xdotool("click 1");
    Xdotool("keyup 5");
    const mvpicture toolClick = SettledChange(*frame, zoomedOut);
    EXPECT_FALSE(toolClick == start) << "the held key's zoom tool";
    Xdotool("click 1");
    EXPECT_EQ(Settled(*frame), toolClick) << "the select tool again";

    // Enter opens Add Equation; Enter in it is OK; the new curve is blue.
    EXPECT_EQ(toolClick.blue, 0);
    Xdotool("key Return");
    ASSERT_TRUE(WaitFor([&] { return Named("Add Equation").has_value(); }))
        << "Enter: the page's accelerator";
    Xdotool("type --delay 50 'y=x'");
    Xdotool("key Return");
    EXPECT_TRUE(WaitFor([&] { return !Named("Add Equation").has_value(); })) << "Enter is OK";
    EXPECT_TRUE(WaitFor([&] { return Picture(*frame).blue > 50; })) << "y=x is drawn";

    // Ctrl+Z takes the equation back.
    Xdotool("key ctrl+z");
    EXPECT_TRUE(WaitFor([&] { return Picture(*frame).blue == 0; })) << "undone";
    EXPECT_EQ(Settled(*frame), toolClick);

    // A right click opens the axes menu over the page, which Escape closes.
    const mvpicture before = Settled(*frame);
    Xdotool("mousemove --sync " + At(*frame, 300, 250) + " click 3");
    EXPECT_TRUE(WaitFor([&] { return !(Picture(*frame) == before); })) << "the menu shows";
    Xdotool("key Escape");
    EXPECT_TRUE(WaitFor([&] { return Picture(*frame) == before; })) << "and goes";
    EXPECT_TRUE(Named("Mirovanta - ").has_value()) << "the host is still running";
}

// The picture the X server shows for the pointer is the library's cursor
// resource: size, hot spot and pixels (colour within rounding, as the
// desktop's cursor is made from an unpremultiplied copy).
bool PointerShowsCursor(Display* server, int resource) {
    const mvcursorrecord* record =
        mvcursorrecord::Find(LoadCursorW(GetLanguageModule(), MAKEINTRESOURCEW(resource)));
    XFixesCursorImage* shown = XFixesGetCursorImage(server);
    if (record == nullptr || shown == nullptr) {
        return false;
    }
    bool same = shown->width == record->width && shown->height == record->height &&
                shown->xhot == record->hotSpot.x && shown->yhot == record->hotSpot.y;
    for (size_t i = 0; same && i < record->pixels.size(); ++i) {
        const auto pixel = static_cast<uint32_t>(shown->pixels[i]);
        for (int shift = 0; shift < 32; shift += 8) {
            const int difference = static_cast<int>((pixel >> shift) & 0xFF) -
                                   static_cast<int>((record->pixels[i] >> shift) & 0xFF);
            same = same && std::abs(difference) <= 2;
        }
    }
    XFree(shown);
    return same;
}

// Keys the page's accelerators take, and the pointer's picture over a point.
TEST_F(LiveDesktop, CtrlASelectsThePageAndThePointerOverAPointIsThePointCursor) {
    std::optional<Window> frame;
    ASSERT_NO_FATAL_FAILURE(OpenSamplePage(frame));
    const mvpicture start = Settled(*frame);

    // Ctrl+A selects the parabola, which shows it; Escape lets it go.
    Xdotool("key ctrl+a");
    const mvpicture selected = SettledChange(*frame, start);
    EXPECT_FALSE(selected == start) << "Ctrl+A: Select All";
    Xdotool("key Escape");
    EXPECT_TRUE(WaitFor([&] { return Picture(*frame) == start; })) << "Escape clears the selection";

    // With '1' held a click places a point under the pointer.
    Xdotool("keydown 1");
    Xdotool("mousemove --sync " + At(*frame, FreeSpot.x - 10, FreeSpot.y) + " mousemove --sync " +
            At(*frame, FreeSpot.x, FreeSpot.y));
    Xdotool("click 1");
    Xdotool("keyup 1");
    SettledChange(*frame, start);

    // The pointer leaves the point and comes back over it.
    Xdotool("mousemove --sync " + At(*frame, 600, 450));
    EXPECT_TRUE(WaitFor([&] { return !PointerShowsCursor(server_, 24017); }));
    Xdotool("mousemove --sync " + At(*frame, FreeSpot.x, FreeSpot.y));
    EXPECT_TRUE(WaitFor([&] { return PointerShowsCursor(server_, 24017); })) << "the point cursor";
}

// A page that cannot be shown says so once, in a message box over the host,
// and leaves the host running with its empty page.
TEST_F(LiveDesktop, APageThatCannotBeShownSaysWhyOnce) {
    const std::string missing =
        (std::filesystem::temp_directory_path() / ("mvantaview-" + std::to_string(getpid()) + ".mvg2d"))
            .string();
    StartHost(missing);
    ASSERT_TRUE(WaitFor([&] { return Named("Mirovanta Error").has_value(); })) << "the message shows";
    Xdotool("key Escape");
    EXPECT_TRUE(WaitFor([&] { return !Named("Mirovanta Error").has_value(); })) << "Escape answers it";
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_FALSE(Named("Mirovanta Error").has_value()) << "one message, not another";
    const std::optional<Window> frame = Named("Mirovanta - ");
    ASSERT_TRUE(frame.has_value()) << "the host is still running";
    EXPECT_EQ(Settled(*frame).red, 0) << "no curve: the page is empty";
}

} // namespace
