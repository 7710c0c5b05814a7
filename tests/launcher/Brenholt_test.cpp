// The Brenholt program run from a disc folder on an X server of the test's
// own (the GTK display): its fixed window shows the start page, a link
// starts the disc's installer while the page stays, the right click and
// Ctrl+C do nothing, a "_blank" link opens a second window and "exit" ends
// the program with 0. And the program never links the library.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "launcher/mvdisctesting.h"
#include "platform/display/xvfb_testing.h"

// After the test framework: Xlib's macros would clash with its names.
#include "mvtestpaths.h"
#include "platform/display/xlib_testing.h"
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

// Each fixture test opens a connection to the X server, builds a disc folder around a copy of the
// program and starts it from there as a child process. From then on the test touches the program
// only from outside: faked pointer and key events go in, and window names, single pixels,
// selection owners, recorded installer runs and the exit status come out. The program answers in
// its own time, so most expectations poll through one waiting helper. The child's process id is
// shared state, set on start and cleared once the child is reaped, and it decides what is left to
// clean up. The last test needs no display and inspects the binary with ldd.
extern char** environ;

namespace {

constexpr auto Patience = mvxvfb::Patience;

// The start page: a green band over the top, then three links as coloured
// blocks: install (blue), a new window (red) and exit (yellow).
const char StartPage[] =
    "<html><head><title>Start</title></head><body style='margin:0;background:#fff'>"
    "<div style='position:absolute;left:0;top:0;width:417px;height:100px;background:#00c000'></div>"
    "<a href='install.html' style='position:absolute;left:10px;top:120px;width:100px;height:40px;"
    "display:block;background:#0000ff'>Install</a>"
    "<a href='second.html' target='_blank' style='position:absolute;left:150px;top:120px;width:100px;"
    "height:40px;display:block;background:#ff0000'>New</a>"
    "<a href='exit.html' style='position:absolute;left:290px;top:120px;width:100px;height:40px;"
    "display:block;background:#ffff00'>Exit</a>"
    "<p style='position:absolute;left:10px;top:220px'>Text to select</p></body></html>";
// The title matters: the second test finds the new window by the name "Second page".
const char SecondPage[] = "<html><head><title>Second page</title></head><body>Two</body></html>";

// A pixel position, relative to a window's top left corner except where RootPlace returns one
// relative to the root window.
struct mvplace {
    int x;
    int y;
};
// The middle of the link's block in StartPage: left 10 plus half of 100 is 60, top 120 plus half
// of 40 is 140. Moving a block in the page means changing its constant too.
constexpr mvplace InstallLink{60, 140};
constexpr mvplace NewWindowLink{200, 140};
constexpr mvplace ExitLink{340, 140};
constexpr mvplace GreenBand{200, 50};
// Below the links, which end at y 160, and still inside the 417 x 365 window, so a click here
// follows no link.
constexpr mvplace EmptyPage{300, 300};

class BrenholtProgram : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping here keeps the test body from running, but TearDown still runs and finds
        // program_ at 0.
        if (!mvxvfb::Installed()) {
            GTEST_SKIP() << "Xvfb is not installed";
        }
        const std::string failure = connection_.Open();
        ASSERT_TRUE(failure.empty()) << failure;
        server_ = connection_.Get();
    }
    void TearDown() override {
        // Above 0 only while a started child has not been reaped, for instance after a failed
        // assertion. The waitpid after the signal keeps it from staying behind as a zombie.
        if (program_ > 0) {
            kill(program_, SIGTERM);
            waitpid(program_, nullptr, 0);
        }
    }

    // Copies the program onto the disc with its pages and starts it there,
    // in a German locale; its window once shown.
    Window Start() {
        disc_.AddFile("Ostrelle.html", StartPage);
        disc_.AddFile("second.html", SecondPage);
        // Goes with the German LANG set below: the first test expects the installer to be run with
        // /L1031.
        disc_.AddFile("1031.mst");
        std::filesystem::copy_file(MV_BINARY_DIR "/Brenholt", disc_.Path("Brenholt"));
        const std::string settings = std::getenv("MV_SETTINGS_DIR");
        std::vector<std::string> environment;
        for (char** variable = environ; *variable != nullptr; ++variable) {
            const std::string text = *variable;
            // Inherited values have to go, not just be followed by new ones: an LC_ variable would
            // override LANG, and a second entry of the same name might be ignored.
            if (!text.starts_with("MV_DISPLAY=") && !text.starts_with("LC_") && !text.starts_with("LANG=")) {
                environment.push_back(text);
            }
        }
        // The memory backend keeps GSettings away from the user's stored settings, and
        // NO_AT_BRIDGE stops GTK from connecting to the accessibility bus.
        for (const char* added :
             {"MV_DISPLAY=gtk", "GSETTINGS_BACKEND=memory", "NO_AT_BRIDGE=1", "LANG=de_DE.UTF-8"}) {
            environment.push_back(added);
        }
        environment.push_back("XDG_CACHE_HOME=" + settings + "/cache");
        environment.push_back("XDG_DATA_HOME=" + settings + "/data");
        // Filled only once environment is complete: a later push_back could move the strings and
        // leave these pointers dangling. The list must end with a null pointer.
        std::vector<char*> pointers;
        for (std::string& text : environment) {
            pointers.push_back(text.data());
        }
        pointers.push_back(nullptr);
        const std::string program = disc_.Path("Brenholt");
        // The program's own path is the only argument, so nothing tells it which page to show.
        const char* arguments[] = {program.c_str(), nullptr};
        EXPECT_EQ(posix_spawn(&program_, program.c_str(), nullptr, nullptr, const_cast<char**>(arguments),
                              pointers.data()),
                  0);
        std::optional<Window> frame;
        EXPECT_TRUE(WaitFor([&] { return (frame = TopLevel("Mirovanta")).has_value(); }))
            << "the window opens";
        // 0 stands for a window that never appeared; the tests assert on it before using the
        // handle.
        return frame.value_or(0);
    }

    // Asks every 50 ms until done holds or the patience runs out, then once more, so a change
    // during the last sleep still counts. Where a test expects false, passing takes the whole
    // patience, which is why those calls give a shorter one.
    static bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds patience = Patience) {
        const auto deadline = std::chrono::steady_clock::now() + patience;
        while (std::chrono::steady_clock::now() < deadline) {
            if (done()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return done();
    }

    // The viewable windows over the root, by name (menus have none).
    std::vector<std::pair<Window, std::string>> TopLevels() {
        std::vector<std::pair<Window, std::string>> found;
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (XQueryTree(server_, DefaultRootWindow(server_), &root, &parent, &children, &count) == 0) {
            return found;
        }
        for (unsigned i = 0; i < count; ++i) {
            XWindowAttributes attributes;
            // Windows that exist but are not shown are left out, so the count changes when a menu
            // or window appears on the screen.
            if (XGetWindowAttributes(server_, children[i], &attributes) == 0 ||
                attributes.map_state != IsViewable) {
                continue;
            }
            char* name = nullptr;
            std::string text;
            if (XFetchName(server_, children[i], &name) != 0 && name != nullptr) {
                text = name;
                XFree(name);
            }
            // A window without a name is kept with an empty text, so that an unnamed menu still
            // adds to the count.
            found.emplace_back(children[i], text);
        }
        if (children != nullptr) {
            XFree(children);
        }
        return found;
    }

    // Compares the whole name and returns the first match. Only direct children of the root are
    // searched, so a window manager that wrapped the program's windows in frames would hide them
    // from this.
    std::optional<Window> TopLevel(const std::string& name) {
        for (const auto& [window, text] : TopLevels()) {
            if (text == name) {
                return window;
            }
        }
        return std::nullopt;
    }

    // Reads a 1 x 1 image and keeps the low 24 bits. The failure value 0xFFFFFFFF has higher bits
    // set and so can never equal a colour.
    unsigned long Pixel(Window window, mvplace at) {
        XImage* image = XGetImage(server_, window, at.x, at.y, 1, 1, AllPlanes, ZPixmap);
        if (image == nullptr) {
            return 0xFFFFFFFF;
        }
        const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
        XDestroyImage(image);
        return pixel;
    }

    // The faked events act on the screen, not on a window: at is translated to root coordinates,
    // and whatever lies topmost there gets the click. With the window at (20, 30), InstallLink
    // (60, 140) is pressed at (80, 170). The flushes send each step before its pause, giving the
    // program time to see the pointer arrive before the button goes down.
    void Click(Window window, mvplace at, unsigned button = 1) {
        Window child = 0;
        int x = 0;
        int y = 0;
        XTranslateCoordinates(server_, window, DefaultRootWindow(server_), at.x, at.y, &x, &y, &child);
        XTestFakeMotionEvent(server_, -1, x, y, CurrentTime);
        XFlush(server_);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        XTestFakeButtonEvent(server_, button, True, CurrentTime);
        XFlush(server_);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        XTestFakeButtonEvent(server_, button, False, CurrentTime);
        XFlush(server_);
    }

    // Where the window's top left corner is on the screen.
    mvplace RootPlace(Window window) {
        Window child = 0;
        mvplace place{};
        XTranslateCoordinates(server_, window, DefaultRootWindow(server_), 0, 0, &place.x, &place.y, &child);
        return place;
    }

    // Control goes down first and up last, so the key arrives with the modifier held. The keys go
    // to the window with the input focus, which the caller has to set.
    void PressWithControl(KeySym key) {
        const KeyCode control = XKeysymToKeycode(server_, XK_Control_L);
        const KeyCode pressed = XKeysymToKeycode(server_, key);
        XTestFakeKeyEvent(server_, control, True, CurrentTime);
        XTestFakeKeyEvent(server_, pressed, True, CurrentTime);
        XTestFakeKeyEvent(server_, pressed, False, CurrentTime);
        XTestFakeKeyEvent(server_, control, False, CurrentTime);
        XFlush(server_);
    }

    // True when any client owns the selection, not necessarily the program under test.
    bool SelectionOwned(const char* selection) {
        return XGetSelectionOwner(server_, XInternAtom(server_, selection, False)) != None;
    }

    // The program's exit status once it has ended, or -1.
    int ExitStatus() {
        int status = 0;
        // With WNOHANG, waitpid returns 0 while the child runs and its id once it has ended, which
        // also reaps it. If patience runs out, program_ keeps its value and TearDown ends the
        // child.
        if (!WaitFor([&] { return waitpid(program_, &status, WNOHANG) == program_; })) {
            return -1;
        }
        // The id is no longer ours after reaping; clearing it keeps TearDown from signalling it.
        program_ = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The band's #00c000 in StartPage, as Pixel returns it.
    static constexpr unsigned long Green = 0x00C000;

    mvtestdisc disc_;
    mvxlibconnection connection_;
    Display* server_ = nullptr;
    pid_t program_ = 0;
};

TEST_F(BrenholtProgram, ShowsTheStartPageInAFixedWindowAndStartsTheInstallerFromALink) {
    const Window frame = Start();
    ASSERT_NE(frame, 0u);
    EXPECT_TRUE(WaitFor([&] { return Pixel(frame, GreenBand) == Green; })) << "the start page shows";

    XWindowAttributes attributes;
    ASSERT_NE(XGetWindowAttributes(server_, frame, &attributes), 0);
    EXPECT_EQ(attributes.width, 417);
    EXPECT_EQ(attributes.height, 365);
    XSizeHints hints{};
    long supplied = 0;
    // Equal minimum and maximum sizes are how an X client asks for a fixed size, so both flags
    // must be set for the comparison to mean anything.
    ASSERT_NE(XGetWMNormalHints(server_, frame, &hints, &supplied), 0);
    EXPECT_TRUE((hints.flags & PMinSize) != 0 && (hints.flags & PMaxSize) != 0);
    EXPECT_EQ(hints.min_width, hints.max_width) << "not resizable";
    EXPECT_EQ(hints.min_height, hints.max_height);

    Click(frame, InstallLink);
    EXPECT_TRUE(WaitFor([&] { return disc_.SetupRuns() == std::vector<std::string>{"/L1031"}; }))
        << "the installer starts in German, its transform being on the disc";
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(Pixel(frame, GreenBand), Green) << "the start page stays";

    // The right click opens no menu (a new window over the root).
    const size_t windows = TopLevels().size();
    Click(frame, EmptyPage, 3);
    EXPECT_FALSE(WaitFor([&] { return TopLevels().size() != windows; }, std::chrono::seconds(2)))
        << "no context menu";

    // Ctrl+A reaches the page and selects its text; Ctrl+C is the frame's and copies nothing.
    Click(frame, EmptyPage);
    XSetInputFocus(server_, frame, RevertToParent, CurrentTime);
    // Without this, an owner left from before would make the check after Ctrl+C meaningless.
    ASSERT_FALSE(SelectionOwned("CLIPBOARD"));
    PressWithControl(XK_a);
    // A selection taken as PRIMARY proves that the keys arrive and that there is text to copy, so
    // an unowned CLIPBOARD afterwards is down to Ctrl+C itself.
    EXPECT_TRUE(WaitFor([&] { return SelectionOwned("PRIMARY"); })) << "the page has the keys";
    PressWithControl(XK_c);
    EXPECT_FALSE(WaitFor([&] { return SelectionOwned("CLIPBOARD"); }, std::chrono::seconds(2)));
    EXPECT_TRUE(TopLevel("Mirovanta").has_value());
}

TEST_F(BrenholtProgram, ABlankLinkOpensASecondWindowAndExitEndsTheProgram) {
    const Window frame = Start();
    ASSERT_NE(frame, 0u);
    ASSERT_TRUE(WaitFor([&] { return Pixel(frame, GreenBand) == Green; }));
    Click(frame, NewWindowLink);
    std::optional<Window> second;
    ASSERT_TRUE(WaitFor([&] { return (second = TopLevel("Second page")).has_value(); }))
        << "the page opens in a window of its own";
    EXPECT_TRUE(disc_.SetupRuns().empty());
    // Out of the way of the frame's links.
    XMoveWindow(server_, *second, 600, 500);
    // The move is only a request, and clicking before it takes effect could hit the second window
    // instead of the exit link.
    EXPECT_TRUE(WaitFor([&] { return RootPlace(*second).x >= 600; })) << "the second window moves away";
    Click(frame, ExitLink);
    EXPECT_EQ(ExitStatus(), 0);
    EXPECT_TRUE(disc_.SetupRuns().empty());
}

TEST(BrenholtLinks, TheProgramDoesNotLinkTheLibrary) {
    FILE* pipe = popen("ldd " MV_BINARY_DIR "/Brenholt", "r");
    ASSERT_NE(pipe, nullptr);
    std::string listing;
    char buffer[256];
    while (size_t read = fread(buffer, 1, sizeof buffer, pipe)) {
        // Appended by length, since fread puts no terminating null into the buffer.
        listing.append(buffer, read);
    }
    EXPECT_EQ(pclose(pipe), 0);
    // Finding a library that is linked shows that the listing is real, so the absence checked next
    // is not just empty output.
    EXPECT_NE(listing.find("libmvplatform"), std::string::npos) << listing;
    EXPECT_EQ(listing.find("libmvantaax"), std::string::npos) << listing;
}

} // namespace
