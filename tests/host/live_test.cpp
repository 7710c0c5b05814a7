// The host on a real X server (Xvfb of the test's own), with the GTK
// display: its window opens and shows the sample page's curve, and a real
// click on the command bar's "Enter Equation..." button opens the equation
// dialog ("Add Equation"), which Escape closes again; so do the first buttons
// of the 3D and statistics pages' toolbars. The full application
// (mirovanta) asks for the level at its start (Return takes OK), opens its
// main window, and real clicks on File, then New 2D Graph Page, add a
// second page. On a desktop the full application is driven as a teacher
// would: the window covers the screen, dialogs open over it, one wheel
// notch is one zoom step, the Window menu and the pages' tabs show the page
// they name, and Help shows its pages.
#include <fcntl.h>
#include <gio/gio.h>
#include <gtest/gtest.h>
#include <regex.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "app/TMVantaApp.h"
#include "app/TMVantaMDIClient.h"
#include "app/TMVantaMDIGraphChild.h"
#include "app/mvframewindow.h"
#include "control/mvantaaxcontrol.h"
#include "core/mvundolist.h"
#include "objects2d/calculus/mvdependentmathstextbox.h"
#include "objects2d/calculus/mvtextbox.h"
#include "objects2d/constructions/mvcursor.h"
#include "platform/com/mvpropertybag.h"
#include "platform/com/mvserviceprovider.h"
#include "platform/com/mvurlbindhost.h"
#include "platform/commandbars/mvcommandbar.h"
#include "platform/commandbars/mvcommandbarcontrol.h"
#include "platform/commandbars/mvcommandbarcontrols.h"
#include "platform/commandbars/mvcommandbarpaint.h"
#include "platform/commandbars/mvcommandbarpopup.h"
#include "platform/commandbars/mvcommandbars.h"
#include "platform/dde/mvddebridge.h"
#include "platform/display/xvfb_testing.h"
#include "platform/gdiplus/mvimagecodec.h"
#include "platform/owl/TClientDC.h"
#include "platform/owl/TMDIClient.h"
#include "platform/owl/TScreenDC.h"
#include "platform/win/locale.h"
#include "platform/win/mvcursorrecord.h"
#include "platform/win/mvdib.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/resource.h"
#include "platform/win/unicode.h"
#include "platform/win/winuser.h"
#include "support/mvgraphpagetest.h"
#include "support/mvrasterizedpdf.h"
#include "support/mvsolidpicture.h"
#include "tests/app/mvtestfiles.h"
#include "tests/host/mvpagepicture.h"
#include "tests/host/mvsavedpicture.h"

// After the test framework: Xlib's macros would clash with its names.
#include "mvtestpaths.h"
#include "platform/display/xlib_testing.h"
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>
#include <X11/keysym.h>

extern char** environ;

namespace {

constexpr auto Patience = mvxvfb::Patience;

using mvpopuprows = std::vector<mvcommandbarpopup::mvrow>;

// Where the viewer shows what the test clicks: the middle of command-bar
// buttons in its client area, by command id, and the rows of its 2D page's
// context menu for three selected points, with an entry's among them. The
// control is made here as the viewer makes it (its properties, its
// window's size, the focus on its page) on the headless display, the
// points are selected on its page as the test selects them, and its bars
// and menu are asked where they put each: the same layout, captions and
// icons, so the same places.
struct mvviewerplaces {
    std::map<LONG, POINT> buttons;
    mvpopuprows menuRows;
    std::optional<size_t> entryRow;
};

std::optional<size_t> RowOf(const mvpopuprows& rows, LONG id) {
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].id == id) {
            return i;
        }
    }
    return std::nullopt;
}

// The menu bar's popups as the shipped designer file gives them: each
// one's caption (which names its window) and its entries' ids, and
// whether each begins a group (a separator above it).
struct mvshippedentry {
    LONG id = 0;
    bool beginsGroup = false;
};
struct mvshippedmenu {
    std::string title;
    std::vector<mvshippedentry> entries;
};
const std::vector<mvshippedmenu>& ShippedMenus() {
    static const std::vector<mvshippedmenu> menus = [] {
        std::ifstream file(std::filesystem::path(MV_FIXTURES_DIR) / ".." / ".." / "resources" /
                           "advanced.xml");
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const size_t start = text.find("kind=\"menubar\"");
        const std::string bar = text.substr(start, text.find("</bar>", start) - start);
        // Controls nest: the menu bar's own are at depth 0, their entries at 1.
        const std::regex tag(R"re(<control\b([^>]*?)(/?)>|</control>)re");
        const std::regex id(R"re(\bid="(\d+)")re");
        const std::regex caption(R"re(\bcaption="([^"]*)")re");
        std::vector<mvshippedmenu> found;
        int depth = 0;
        for (std::sregex_iterator it(bar.begin(), bar.end(), tag), end; it != end; ++it) {
            if ((*it)[0].str().rfind("</", 0) == 0) {
                --depth;
                continue;
            }
            const std::string attributes = (*it)[1].str();
            std::smatch match;
            if (depth == 0 && std::regex_search(attributes, match, caption)) {
                found.push_back({std::regex_replace(match[1].str(), std::regex("&amp;"), "&"), {}});
            } else if (depth == 1 && !found.empty() && std::regex_search(attributes, match, id)) {
                found.back().entries.push_back({static_cast<LONG>(std::stol(match[1].str())),
                                                attributes.find("begingroup=\"true\"") != std::string::npos});
            }
            depth += (*it)[2].str().empty() ? 1 : 0;
        }
        return found;
    }();
    return menus;
}
const mvshippedmenu* ShippedMenu(const std::string& title) {
    for (const mvshippedmenu& menu : ShippedMenus()) {
        if (menu.title == title) {
            return &menu;
        }
    }
    return nullptr;
}

// The rows of a menu-bar popup as the shipped designer file gives them.
mvpopuprows ShippedRows(const std::string& menu) {
    const mvshippedmenu* shipped = ShippedMenu(menu);
    mvpopuprows rows;
    for (const mvshippedentry& entry :
         shipped != nullptr ? shipped->entries : std::vector<mvshippedentry>{}) {
        rows.push_back({entry.id, mvcommandbarpaint::RowHeight, entry.beginsGroup});
    }
    return rows;
}

// The rows of a popup that a popup of the shipped menu bar holds
// (Constructions > Lines), by its id, as the shipped designer file gives them.
mvpopuprows ShippedNestedRows(LONG popup) {
    std::ifstream file(std::filesystem::path(MV_FIXTURES_DIR) / ".." / ".." / "resources" / "advanced.xml");
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const size_t from = text.find("<control type=\"popup\" id=\"" + std::to_string(popup) + "\"");
    mvpopuprows rows;
    if (from == std::string::npos) {
        return rows;
    }
    // The popup's own tag opens depth 1, where its entries are.
    const std::regex tag(R"re(<control\b([^>]*?)(/?)>|</control>)re");
    const std::regex id(R"re(\bid="(\d+)")re");
    int depth = 0;
    for (std::sregex_iterator it(text.begin() + static_cast<long>(from), text.end(), tag), end; it != end;
         ++it) {
        if ((*it)[0].str() == "</control>") {
            if (--depth == 0) {
                break;
            }
            continue;
        }
        const std::string attributes = (*it)[1].str();
        std::smatch match;
        if (depth == 1 && std::regex_search(attributes, match, id)) {
            rows.push_back({static_cast<LONG>(std::stol(match[1].str())), mvcommandbarpaint::RowHeight,
                            attributes.find("begingroup=\"true\"") != std::string::npos});
        }
        depth += (*it)[2].str().empty() ? 1 : 0;
    }
    return rows;
}

mvviewerplaces ViewerPlaces(SIZE client, const std::vector<LONG>& buttons,
                            const std::vector<std::pair<double, double>>& selected, LONG entry) {
    mvviewerplaces places;
    WNDCLASSEXW containerClass;
    containerClass.lpfnWndProc = DefWindowProcW;
    containerClass.lpszClassName = u"mvliveviewer";
    RegisterClassExW(&containerClass);
    HWND container = CreateWindowExW(0, u"mvliveviewer", u"", WS_POPUP | WS_VISIBLE, 0, 0, client.cx,
                                     client.cy, nullptr, nullptr, nullptr, nullptr);
    {
        mvcomptr<mvantaaxcontrolobject> control = mvantaaxcontrolobject::Create();
        auto provider = mvcomobjectnolock<mvserviceprovider>::Create();
        auto host = mvcomobjectnolock<mvurlbindhost>::Create(
            Utf8ToUtf16(std::filesystem::temp_directory_path().string() + "/"));
        provider->AddService(SID_IBindHost, static_cast<IBindHost*>(host.Get()));
        const mvcomptr<IUnknown> site(static_cast<IServiceProvider*>(provider.Get()));
        control->SetClientSite(site.Get());
        auto bag = mvcomobjectnolock<mvpropertybag>::Create();
        bag->SetText(u"PageType", u"2D");
        control->Load(bag.Get(), nullptr);
        RECT place{0, 0, client.cx, client.cy};
        auto* page =
            SUCCEEDED(control->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site.Get(), 0, container, &place))
                ? dynamic_cast<TMVantaMDIGraphChild*>(control->GetPageWindow())
                : nullptr;
        if (page != nullptr && control->GetCommandBars() != nullptr) {
            // The page shows its kind's toolbar as it takes the focus, as the viewer gives it.
            SetFocus(page->GetHandle());
            mvmessagepump::RunFor(50);
            auto& bars = *static_cast<mvcommandbars*>(static_cast<ICommandBars*>(control->GetCommandBars()));
            for (const LONG id : buttons) {
                for (size_t bar = 0; bar < bars.BarCount(); ++bar) {
                    const mvcommandbarcontrol* button =
                        bars.BarAt(bar).Controls().FindControl(0, id, true, false);
                    RECT rect{};
                    if (button != nullptr && bars.DockedPlace(*button, rect)) {
                        POINT middle{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
                        MapWindowPoints(bars.DockWindow(), container, &middle, 1);
                        places.buttons.emplace(id, middle);
                        break;
                    }
                }
            }
            mvgraphaxis& scene = page->GetScene();
            for (const auto& [x, y] : selected) {
                auto* point = new mvcursor();
                point->SetAxis(&scene.grid);
                point->MoveTo(nullptr, x, y, mvcursor::MOVE_OUTSIDE_AXES);
                scene.points.GetInstance()->Append(point);
                scene.selectedPoints.GetInstance()->Append(point);
            }
            page->ShowContextMenu();
            if (IDispatch* menu = page->ContextMenuBar.Get()) {
                places.menuRows =
                    mvcommandbarpopup::Rows(*static_cast<mvcommandbar*>(static_cast<ICommandBar*>(menu)));
                places.entryRow = RowOf(places.menuRows, entry);
            }
        }
        control->Close(0);
    }
    DestroyWindow(container);
    mvmessagepump::PumpPending();
    return places;
}
// A session bus of the test's own (a dbus-daemon listening in a folder of
// its own), which the programs the test starts are given while it lives,
// and the test's connection to it, as another program of the session would
// have.
class mvprivatesessionbus {
public:
    ~mvprivatesessionbus() {
        if (connection_ != nullptr) {
            g_dbus_connection_close_sync(connection_, nullptr, nullptr);
            g_clear_object(&connection_);
        }
        if (daemon_ > 0) {
            kill(daemon_, SIGTERM);
            waitpid(daemon_, nullptr, 0);
        }
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }

    // The empty text once the bus runs and the test is connected, else why not.
    std::string Start() {
        folder_ = std::filesystem::temp_directory_path() / ("mvbus-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder_);
        address_ = "unix:path=" + (folder_ / "bus").string();
        setenv("DBUS_SESSION_BUS_ADDRESS", address_.c_str(), 1);
        const std::string listen = "--address=" + address_;
        const char* arguments[] = {"dbus-daemon", "--session",    "--nofork",
                                   "--nopidfile", listen.c_str(), nullptr};
        if (posix_spawnp(&daemon_, "dbus-daemon", nullptr, nullptr, const_cast<char**>(arguments), environ) !=
            0) {
            daemon_ = 0;
            return "dbus-daemon could not be started";
        }
        // It takes connections once it listens.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (connection_ == nullptr && std::chrono::steady_clock::now() < deadline) {
            connection_ = g_dbus_connection_new_for_address_sync(
                address_.c_str(),
                static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                  G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
                nullptr, nullptr, nullptr);
            if (connection_ == nullptr) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        }
        return connection_ != nullptr ? "" : "no connection to the test's dbus-daemon";
    }

    bool HasOwner(const char* name) {
        GVariant* reply =
            g_dbus_connection_call_sync(connection_, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                        "org.freedesktop.DBus", "NameHasOwner", g_variant_new("(s)", name),
                                        G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
        gboolean owned = FALSE;
        if (reply != nullptr) {
            g_variant_get(reply, "(b)", &owned);
            g_variant_unref(reply);
        }
        return owned != FALSE;
    }

    // A call of the DDE bridge's interface: the reply, or null with the
    // error's text in error. A loaded machine may take long to answer.
    GVariant* Call(const char* method, GVariant* parameters, std::string& error) {
        GError* failure = nullptr;
        GVariant* reply = g_dbus_connection_call_sync(
            connection_, mvddebridge::BusName, mvddebridge::ObjectPath, mvddebridge::InterfaceName, method,
            parameters, nullptr, G_DBUS_CALL_FLAGS_NONE,
            static_cast<int>(std::chrono::milliseconds(mvxvfb::Patience).count()), nullptr, &failure);
        error = failure != nullptr ? failure->message : "";
        g_clear_error(&failure);
        return reply;
    }

private:
    std::filesystem::path folder_;
    std::string address_;
    pid_t daemon_ = 0;
    GDBusConnection* connection_ = nullptr;
};

// A click or key lost to a busy server is given again after this.
constexpr auto Retry = std::chrono::seconds(5);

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

    // Acts, then waits a while for done; acts again while done does not
    // hold, until the patience is spent: whether it came.
    static bool Retrying(const std::function<void()>& act, const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + Patience;
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            act();
            WaitFor(done, Retry);
        }
        return done();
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

    // How a command's entry or button shows its state, as a user sees it:
    // its caption (and icon) in the text colour, black, or greyed (the
    // grey of disabled text), told by the darkest pixel within the place;
    // Blank where nothing darker than the ground is drawn.
    enum class mvlook { Enabled, Greyed, Blank };
    mvlook TextLook(Window window, const RECT& place) {
        XImage* image = XGetImage(server_, window, place.left, place.top, place.right - place.left,
                                  place.bottom - place.top, AllPlanes, ZPixmap);
        if (image == nullptr) {
            return mvlook::Blank;
        }
        unsigned darkest = 3 * 255;
        for (int y = 0; y < image->height; ++y) {
            for (int x = 0; x < image->width; ++x) {
                const unsigned long pixel = XGetPixel(image, x, y);
                darkest = std::min(darkest, static_cast<unsigned>(((pixel >> 16) & 0xFF) +
                                                                  ((pixel >> 8) & 0xFF) + (pixel & 0xFF)));
            }
        }
        XDestroyImage(image);
        return darkest < EnabledTextBelow ? mvlook::Enabled
               : darkest < GreyTextBelow  ? mvlook::Greyed
                                          : mvlook::Blank;
    }
    static const char* NameOf(mvlook look) {
        return look == mvlook::Enabled ? "enabled" : look == mvlook::Greyed ? "greyed" : "blank";
    }
    // Black text (and its edges) is darker than this channel sum; the
    // disabled grey (109 each) and its edges lie between; the grounds above.
    static constexpr unsigned EnabledTextBelow = 3 * 60;
    static constexpr unsigned GreyTextBelow = 3 * 180;

    // Nothing is clicked once the window has gone.
    void Click(Window window, int x, int y) {
        Window child = 0;
        int screenX = 0;
        int screenY = 0;
        if (!XTranslateCoordinates(server_, window, DefaultRootWindow(server_), x, y, &screenX, &screenY,
                                   &child)) {
            return;
        }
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

    // Whether that very window is still shown (a name may pass to another
    // window: the main window is "Mirovanta" until its first page shows).
    bool Viewable(Window window) {
        XWindowAttributes attributes;
        return XGetWindowAttributes(server_, window, &attributes) != 0 && attributes.map_state == IsViewable;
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
    // The full application's splash window, once it is mapped.
    std::optional<Window> SplashWindow() {
        std::optional<Window> found;
        ForEachViewableTopLevel([&](Window window, const XWindowAttributes& attributes, const char* title) {
            if (!found && (title == nullptr || !std::string(title).starts_with("Mirovanta")) &&
                attributes.width == 400 && attributes.height == 300) {
                found = window;
            }
        });
        return found;
    }
    // How many in a hundred of a grid of the picture's pixels the window
    // shows in their colours (each channel within a few steps).
    int PercentOfPictureShown(Window window, const mvsavedpicture& picture) {
        XImage* image =
            XGetImage(server_, window, 0, 0, picture.size.cx, picture.size.cy, AllPlanes, ZPixmap);
        if (image == nullptr) {
            return 0;
        }
        constexpr int Step = 10;
        constexpr int Tolerance = 8;
        int probed = 0;
        int same = 0;
        for (int y = Step / 2; y < picture.size.cy; y += Step) {
            for (int x = Step / 2; x < picture.size.cx; x += Step) {
                const unsigned long shown = XGetPixel(image, x, y);
                const COLORREF wanted = picture.At(POINT{x, y});
                ++probed;
                same += std::abs(static_cast<int>((shown >> 16) & 0xFF) - GetRValue(wanted)) <= Tolerance &&
                                std::abs(static_cast<int>((shown >> 8) & 0xFF) - GetGValue(wanted)) <=
                                    Tolerance &&
                                std::abs(static_cast<int>(shown & 0xFF) - GetBValue(wanted)) <= Tolerance
                            ? 1
                            : 0;
            }
        }
        XDestroyImage(image);
        return same * 100 / probed;
    }
    // The windows directly below parent, bottom first.
    std::vector<Window> Children(Window parent) {
        Window root = 0;
        Window above = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (XQueryTree(server_, parent, &root, &above, &children, &count) == 0) {
            return {};
        }
        std::vector<Window> found(children, children + count);
        if (children != nullptr) {
            XFree(children);
        }
        return found;
    }
    bool Viewable(Window window, XWindowAttributes& attributes) {
        return XGetWindowAttributes(server_, window, &attributes) != 0 && attributes.map_state == IsViewable;
    }
    void ForEachViewableTopLevel(
        const std::function<void(Window, const XWindowAttributes&, const char* title)>& visit) {
        for (const Window window : Children(DefaultRootWindow(server_))) {
            XWindowAttributes attributes;
            if (!Viewable(window, attributes)) {
                continue;
            }
            char* name = nullptr;
            const bool named = XFetchName(server_, window, &name) != 0;
            visit(window, attributes, named ? name : nullptr);
            if (name != nullptr) {
                XFree(name);
            }
        }
    }

    // Starts mirovanta and answers the level it asks for at its start:
    // frame is then its main window, showing its first page.
    void StartFullApplication(std::optional<Window>& frame) {
        StartProgram("mirovanta", {});
        std::optional<Window> dialog;
        ASSERT_TRUE(WaitFor([&] { return (dialog = TopLevelNamed("Mirovanta")).has_value(); }))
            << "the opening-mode dialog shows";
        AnswerLevelQuestion(*dialog);
        ASSERT_TRUE(WaitFor([&] { return (frame = TopLevel("Mirovanta - [Page - 1]")).has_value(); }))
            << "the main window opens with its first page";
    }

    // The dialog shows over the splash picture, which holds the mouse until
    // it goes: once it has gone, a click gives the dialog the keyboard and
    // Return chooses OK.
    void AnswerLevelQuestion(Window dialog) {
        EXPECT_TRUE(WaitFor([&] { return !SplashShown(); })) << "the splash goes by itself";
        // A busy server may take the key before the click has given the
        // dialog the keyboard: answer again while the dialog is still there.
        EXPECT_TRUE(Retrying(
            [&] {
                Click(dialog, 4, 4);
                PressKey(XK_Return);
            },
            [&] { return !TopLevelNamed("Mirovanta").has_value(); }))
            << "Return answers the opening-mode dialog";
    }

    // A start of mirovanta on the pages, in the source folder, as a user
    // types it; its process id.
    pid_t Launch(const std::vector<std::string>& pages) {
        setenv("MV_DISPLAY", "gtk", 1);
        const std::string program = MV_BINARY_DIR "/mirovanta";
        std::vector<char*> arguments = {const_cast<char*>(program.c_str())};
        for (const std::string& page : pages) {
            arguments.push_back(const_cast<char*>(page.c_str()));
        }
        arguments.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, MV_FIXTURES_DIR "/../..");
        pid_t launched = 0;
        EXPECT_EQ(posix_spawn(&launched, program.c_str(), &actions, nullptr, arguments.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        setenv("MV_DISPLAY", "headless", 1);
        return launched;
    }

    // Whether the start ended within the patience with status 0; one that
    // did not end is ended.
    static bool EndsWithSuccess(pid_t launched, std::chrono::steady_clock::duration patience) {
        int status = -1;
        if (WaitFor([&] { return waitpid(launched, &status, WNOHANG) == launched; }, patience)) {
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
        kill(launched, SIGKILL);
        waitpid(launched, nullptr, 0);
        return false;
    }

    int TopLevelsNamed(const std::string& prefix) {
        int count = 0;
        ForEachViewableTopLevel([&](Window, const XWindowAttributes&, const char* title) {
            count += title != nullptr && std::string(title).starts_with(prefix) ? 1 : 0;
        });
        return count;
    }

    // Whether the window keeps its place and size on the screen for a
    // moment (a popup may be mapped first and placed after): its attributes
    // then. A click computed before it settles could land elsewhere.
    bool SettledPlace(Window window, XWindowAttributes& attributes) {
        const auto place = [&](RECT& where) {
            Window child = 0;
            int x = 0;
            int y = 0;
            if (XGetWindowAttributes(server_, window, &attributes) == 0 ||
                !XTranslateCoordinates(server_, window, DefaultRootWindow(server_), 0, 0, &x, &y, &child)) {
                return false;
            }
            where = {x, y, x + attributes.width, y + attributes.height};
            return true;
        };
        RECT before{};
        RECT after{};
        for (int look = 0; look < 20 && place(before); ++look) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (!place(after)) {
                return false;
            }
            if (std::tie(before.left, before.top, before.right, before.bottom) ==
                std::tie(after.left, after.top, after.right, after.bottom)) {
                return true;
            }
        }
        return false;
    }

    // Chooses the command from the File menu, the menu bar's first entry,
    // at the row its popup lays out for the shipped designer file: opens
    // the popup, then clicks the command's row until the popup closes (a
    // busy server may map the popup before it takes input, and a click the
    // popup has not taken leaves it open). Whether done then comes; the
    // menu opens again only when the click was taken as one outside the
    // popup and done does not come, never to choose twice.
    bool ChooseFromFileMenu(Window frame, LONG command, const std::function<bool()>& done) {
        constexpr int FileMenuX = 15;
        constexpr int MenuBarY = 10;
        constexpr int MenuAttempts = 2;
        const mvpopuprows rows = ShippedRows("&File");
        const auto popup = [&] { return TopLevel("&File"); };
        const std::optional<size_t> index = RowOf(rows, command);
        if (!index) {
            ADD_FAILURE() << "the shipped File menu has no entry " << command;
            return false;
        }
        for (int attempt = 0; attempt < MenuAttempts; ++attempt) {
            if (!Retrying([&] { Click(frame, FileMenuX, MenuBarY); }, [&] { return popup().has_value(); })) {
                return false;
            }
            RECT row{};
            const bool closed = Retrying(
                [&] {
                    XWindowAttributes shown;
                    const std::optional<Window> open = popup();
                    if (open && SettledPlace(*open, shown) &&
                        mvcommandbarpopup::RowPlace(rows, {shown.width, shown.height}, *index, 0, row)) {
                        Click(*open, (row.left + row.right) / 2, (row.top + row.bottom) / 2);
                    }
                },
                [&] { return !popup().has_value(); });
            if (!closed) {
                ADD_FAILURE() << "the File menu never took the click on its row " << *index;
                return false;
            }
            if (WaitFor(done)) {
                return true;
            }
        }
        std::string shown;
        ForEachViewableTopLevel([&](Window, const XWindowAttributes&, const char* title) {
            shown += std::string(" \"") + (title != nullptr ? title : "") + "\"";
        });
        ADD_FAILURE() << "the choice did not come; the windows shown:" << shown;
        return false;
    }

    // The page's own toolbar is the command bars' second row (24 pixels each).
    static constexpr int FirstPageButtonY = 36;
    // In the full application the page's own toolbar is the fourth row of
    // the command bars, below the menu bar, Main and Modes: its first button.
    static constexpr int PageBarFirstButtonX = 40;
    static constexpr int PageBarShapeButtonX = 300;
    static constexpr int PageBarY = 84;
    // The viewer's Undo button, the first of the first row: its icon and caption.
    static constexpr RECT UndoButton{4, 4, 60, 20};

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
// dialog, which Escape closes. The saddle's file holds the page as made and
// no step before it: Undo, the first row's first button, shows greyed.
TEST_F(LiveHost, TheThreeDAndStatisticsToolbarsAnswerARealClick) {
    const struct {
        const char* kind;
        const char* page;
        const char* dialog;
        bool nothingToUndo;
    } pages[] = {
        {"3D", "saddle.mvg3d", "Add Equation", true},
        {"1D", "statistics.mvg1d", "Edit Raw Data Set", false},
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
        if (entry.nothingToUndo) {
            mvlook undo = mvlook::Blank;
            EXPECT_TRUE(WaitFor([&] { return (undo = TextLook(*frame, UndoButton)) == mvlook::Greyed; }))
                << "Undo shows " << NameOf(undo) << " on the page just opened";
        }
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
// Statistics Page are chosen at the rows its popup lays out for the shipped
// designer file. Pages open maximised (a tabbed workspace), so the frame's
// title names the active page.
TEST_F(LiveHost, TheFullApplicationAddsAPageFromItsFileMenu) {
    std::optional<Window> frame;
    StartFullApplication(frame);
    ASSERT_FALSE(HasFatalFailure());
    const auto shown = [&](const char* title) {
        return [this, title] { return TopLevel(title).has_value(); };
    };
    EXPECT_TRUE(ChooseFromFileMenu(*frame, CmNew2dGraphPageId, shown("Mirovanta - [Page - 2]")))
        << "a second page is made and shown from the File menu";
    EXPECT_TRUE(ChooseFromFileMenu(*frame, CmNew1dStatisticsPageId, shown("Mirovanta - [Page - 3]")))
        << "a statistics page is made from the File menu";
}

// The splash shows its picture, not what lay behind it, over the main
// window that comes up meanwhile: its pixels, read back from the X server
// while it is up, are the picture's. The level question, which would show
// over it, was turned off: the program goes straight on making its main
// window. It is probed from the moment it is mapped, in its first second on
// a quiet machine; the test waits for the picture as long as the splash is
// up, not for a time.
TEST_F(LiveHost, TheSplashShowsItsPictureWhileItIsUp) {
    mvsavedpicture picture;
    ASSERT_TRUE(picture.Read(MV_FIXTURES_DIR "/../../resources/images/splash.png"));
    ASSERT_EQ(picture.size.cx, 400);
    ASSERT_EQ(picture.size.cy, 300);
    const mvtestfolder settings;
    WriteWholeFile(settings / "settings.ini",
                   "[HKEY_CURRENT_USER\\Software\\Tarnwick Rareruzedi Ltd.\\Mirovanta\\4.0\\Options]\n"
                   "ShowComplexitySelector=dword:00000000\n");
    const std::string testSettings = std::getenv("MV_SETTINGS_DIR");
    setenv("MV_SETTINGS_DIR", settings.Path().c_str(), 1);
    StartProgram("mirovanta", {});
    setenv("MV_SETTINGS_DIR", testSettings.c_str(), 1);
    std::optional<Window> splash;
    ASSERT_TRUE(WaitFor([&] { return (splash = SplashWindow()).has_value(); })) << "the splash is mapped";
    int shownPercent = 0;
    WaitFor([&] {
        shownPercent = std::max(shownPercent, PercentOfPictureShown(*splash, picture));
        return shownPercent >= 95 || !Viewable(*splash);
    });
    EXPECT_GE(shownPercent, 95) << "% of the picture's probed pixels shown by the splash before it went";
    EXPECT_TRUE(WaitFor([&] { return !Viewable(*splash); })) << "the splash goes by itself";
    EXPECT_TRUE(WaitFor([&] { return TopLevel("Mirovanta - [Page - 1]").has_value(); }))
        << "the main window under it";
}

// Another program of the session opens a page in the running full
// application by DDE over the session bus: a conversation on the
// application's name and the "system" topic, then an open command. A
// second start of the application on a page does the same and ends; a
// screenshot run meanwhile finds the bus name taken and runs on without it.
TEST_F(LiveHost, AnotherProgramOpensAPageInTheRunningApplicationByDde) {
    mvprivatesessionbus bus;
    const std::string failure = bus.Start();
    ASSERT_TRUE(failure.empty()) << failure;
    std::optional<Window> frame;
    StartFullApplication(frame);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(WaitFor([&] { return bus.HasOwner(mvddebridge::BusName); }))
        << "the application offers its DDE commands on the session bus";

    std::string error;
    GVariant* reply = bus.Call("Initiate", g_variant_new("(ss)", "mirovanta", "System"), error);
    ASSERT_NE(reply, nullptr) << error;
    guint32 conversation = 0;
    g_variant_get(reply, "(u)", &conversation);
    g_variant_unref(reply);
    ASSERT_NE(conversation, 0u) << "the application accepts a conversation on its name and the system topic";
    const std::string page =
        std::filesystem::canonical(MV_FIXTURES_DIR "/../../examples/parabola.mvg2d").string();
    reply =
        bus.Call("Execute", g_variant_new("(us)", conversation, ("[open(\"" + page + "\")]").c_str()), error);
    ASSERT_NE(reply, nullptr) << error;
    gboolean acknowledged = TRUE;
    g_variant_get(reply, "(b)", &acknowledged);
    g_variant_unref(reply);
    EXPECT_FALSE(acknowledged) << "the application answers every command with fAck clear";
    std::optional<Window> shown;
    EXPECT_TRUE(WaitFor([&] { return (shown = TopLevel("Mirovanta - [parabola")).has_value(); }))
        << "the page named in the command opens in the main window";
    if (shown) {
        EXPECT_TRUE(WaitFor([&] { return RedPixels(*shown) > 100; })) << "its parabola is drawn";
    }
    reply = bus.Call("Terminate", g_variant_new("(u)", conversation), error);
    EXPECT_NE(reply, nullptr) << error;
    if (reply != nullptr) {
        g_variant_unref(reply);
    }

    // A second start on a page, as a user types it in the source folder,
    // hands the page to the running window (a new tab) and ends.
    const std::string program = MV_BINARY_DIR "/mirovanta";
    {
        const char* arguments[] = {program.c_str(), "examples/cubic.mvg2d", nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, MV_FIXTURES_DIR "/../..");
        pid_t second = 0;
        ASSERT_EQ(
            posix_spawn(&second, program.c_str(), &actions, nullptr, const_cast<char**>(arguments), environ),
            0);
        posix_spawn_file_actions_destroy(&actions);
        int status = -1;
        const bool ended = WaitFor([&] { return waitpid(second, &status, WNOHANG) == second; });
        if (!ended) {
            kill(second, SIGKILL);
            waitpid(second, nullptr, 0);
        }
        EXPECT_TRUE(ended && WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "a second start on a page hands it over and ends with status 0";
        std::optional<Window> cubic;
        EXPECT_TRUE(WaitFor([&] { return (cubic = TopLevel("Mirovanta - [cubic")).has_value(); }))
            << "the page opens in the running application";
        if (cubic) {
            EXPECT_EQ(*cubic, *frame) << "in its main window";
            EXPECT_TRUE(WaitFor([&] { return RedPixels(*cubic) > 100; })) << "its cubic is drawn";
        }
    }

    // The third start: a screenshot run, which runs on its own; its error output kept.
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    const std::string picture = (folder / ("mvdde-" + std::to_string(getpid()) + ".png")).string();
    const std::string errors = (folder / ("mvdde-" + std::to_string(getpid()) + ".err")).string();
    const char* arguments[] = {program.c_str(), "--screenshot", picture.c_str(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    pid_t second = 0;
    ASSERT_EQ(
        posix_spawn(&second, program.c_str(), &actions, nullptr, const_cast<char**>(arguments), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    int status = -1;
    const bool ended = WaitFor([&] { return waitpid(second, &status, WNOHANG) == second; });
    if (!ended) {
        kill(second, SIGKILL);
        waitpid(second, nullptr, 0);
    }
    ASSERT_TRUE(ended) << "the screenshot run ends by itself";
    std::ifstream stream(errors);
    const std::string said((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    std::filesystem::remove(picture);
    std::filesystem::remove(errors);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the screenshot run runs on\n" << said;
    const std::string note = "another instance takes the session's DDE commands";
    const size_t first = said.find(note);
    EXPECT_TRUE(first != std::string::npos && said.find(note, first + 1) == std::string::npos)
        << "it says once that the other instance takes the commands\n"
        << said;
    EXPECT_TRUE(bus.HasOwner(mvddebridge::BusName)) << "the first keeps the bus name";
    StopProgram();
}

// Starts of the program hand the pages they name to the one instance of
// the session at once, whatever it shows: two starts at the same instant
// and one during the level question make one instance, which opens every
// page once its main window is there; a start while a 2D page shows makes
// its 3D or statistics page active with that kind's toolbar at once; a
// start while the File > Open dialog shows ends at once, and its page opens
// after the dialog. Closing the pages one by one then shows each page once.
// One instance serves every case (each start costs seconds).
TEST_F(LiveHost, StartsHandTheirPagesToTheOneInstanceWhateverItShows) {
    mvprivatesessionbus bus;
    const std::string failure = bus.Start();
    ASSERT_TRUE(failure.empty()) << failure;
    const std::string examples = "examples/";

    const pid_t first = Launch({examples + "cubic.mvg2d"});
    const pid_t second = Launch({examples + "parabola.mvg2d"});
    std::optional<Window> dialog;
    ASSERT_TRUE(WaitFor([&] { return (dialog = TopLevelNamed("Mirovanta")).has_value(); }))
        << "the level question shows";
    // The start that did not take the session ends; the other is the instance.
    int status = -1;
    pid_t ended = 0;
    ASSERT_TRUE(WaitFor([&] {
        for (const pid_t launched : {first, second}) {
            if (waitpid(launched, &status, WNOHANG) == launched) {
                ended = launched;
                return true;
            }
        }
        return false;
    })) << "of two starts at the same instant one hands its page over and ends";
    host_ = ended == first ? second : first;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(EndsWithSuccess(Launch({examples + "trigonometry.mvg2d"}), Patience))
        << "a start during the level question hands its page over and ends without waiting for the answer";
    EXPECT_EQ(TopLevelsNamed("Mirovanta"), 1) << "one instance asks for the level";
    AnswerLevelQuestion(*dialog);
    std::optional<Window> frame;
    ASSERT_TRUE(WaitFor([&] { return (frame = TopLevel("Mirovanta - [trigonometry")).has_value(); }))
        << "the pages handed over open once the main window is there, the last active";
    EXPECT_EQ(TopLevelsNamed("Mirovanta - "), 1) << "one main window";

    // A 3D page, then a statistics page, handed over while a 2D page shows
    // (which a dialog of its own has had the focus from): each shows its own
    // kind's toolbar at once. The 2D page's first button enters an
    // equation; the 3D page's third button enters a shape ("Edit Shape"),
    // where the 2D page's enters an XY data set ("Edit Data Set"); the
    // statistics page's first button enters raw data.
    const auto answers = [&](int x, const std::string& dialog) {
        for (int i = 0; i < 3 && !TopLevel(dialog); ++i) {
            Click(*frame, x, PageBarY);
            WaitFor([&] { return TopLevel(dialog).has_value(); }, std::chrono::seconds(10));
        }
        const bool shown = TopLevel(dialog).has_value();
        PressEscape();
        EXPECT_TRUE(WaitFor([&] { return !TopLevel(dialog).has_value(); })) << "Escape closes " << dialog;
        return shown;
    };
    EXPECT_TRUE(answers(PageBarFirstButtonX, "Add Equation")) << "the 2D page's toolbar";
    EXPECT_TRUE(EndsWithSuccess(Launch({examples + "saddle.mvg3d"}), Patience));
    EXPECT_TRUE(WaitFor([&] { return TopLevel("Mirovanta - [saddle").has_value(); }))
        << "the 3D page is active";
    EXPECT_TRUE(answers(PageBarShapeButtonX, "Edit Shape")) << "with the 3D page's toolbar";
    // And back: a 2D page handed over while the 3D page shows.
    EXPECT_TRUE(EndsWithSuccess(Launch({examples + "points.mvg2d"}), Patience));
    EXPECT_TRUE(WaitFor([&] { return TopLevel("Mirovanta - [points").has_value(); }))
        << "the 2D page is active";
    EXPECT_TRUE(answers(PageBarShapeButtonX, "Edit Data Set")) << "with the 2D page's toolbar again";
    EXPECT_TRUE(EndsWithSuccess(Launch({examples + "statistics.mvg1d"}), Patience));
    EXPECT_TRUE(WaitFor([&] { return TopLevel("Mirovanta - [statistics").has_value(); }))
        << "the statistics page is active";
    EXPECT_TRUE(answers(PageBarFirstButtonX, "Edit Raw Data Set")) << "with the statistics toolbar";

    // File > Open shows its dialog; a start meanwhile ends at once, and its
    // page opens after the dialog.
    ASSERT_TRUE(
        ChooseFromFileMenu(*frame, TMVantaMDIClient::CmOpenId, [&] { return TopLevelsNamed("") > 1; }));
    EXPECT_TRUE(EndsWithSuccess(Launch({examples + "vectors.mvg2d"}), Patience))
        << "a start while the File > Open dialog shows ends at once";
    EXPECT_FALSE(TopLevel("Mirovanta - [vectors").has_value()) << "its page waits for the dialog";
    EXPECT_TRUE(Retrying([&] { PressEscape(); }, [&] { return TopLevelsNamed("") == 1; }))
        << "Escape closes the dialog";
    EXPECT_TRUE(WaitFor([&] { return TopLevel("Mirovanta - [vectors").has_value(); }))
        << "the page opens after the dialog";

    // Each page handed over shows once as the pages close, the newest
    // first, down to the instance's own page.
    const std::string own = host_ == first ? "cubic" : "parabola";
    const std::vector<std::string> opened = {"vectors", "statistics",   "points",
                                             "saddle",  "trigonometry", host_ == first ? "parabola" : "cubic",
                                             own};
    for (size_t i = 0; i + 1 < opened.size(); ++i) {
        const std::string next = "Mirovanta - [" + opened[i + 1];
        ASSERT_TRUE(ChooseFromFileMenu(*frame, TMVantaMDIClient::CmCloseId,
                                       [&] { return TopLevel(next).has_value(); }))
            << "closing " << opened[i] << " (the instance's own page: " << own << ")";
    }
    StopProgram();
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

    // The visible window whose name starts with the text (an extended
    // regular expression, case aside), looked for as xdotool's search does:
    // each level of the tree before the next. Asked here, not of xdotool:
    // the waits ask many times a second, and each xdotool run forks this
    // sanitized process, a shell and a timeout.
    std::optional<Window> Named(const std::string& name) {
        const std::vector<Window> found = WindowsNamed("^" + name);
        return found.empty() ? std::nullopt : std::optional<Window>(found.front());
    }
    std::vector<Window> WindowsNamed(const std::string& pattern) {
        std::vector<Window> found;
        regex_t expression;
        if (regcomp(&expression, pattern.c_str(), REG_EXTENDED | REG_ICASE | REG_NOSUB) != 0) {
            ADD_FAILURE() << "no regular expression: " << pattern;
            return found;
        }
        FindNamed(DefaultRootWindow(server_), expression, found);
        regfree(&expression);
        return found;
    }
    void FindNamed(Window parent, const regex_t& expression, std::vector<Window>& found) {
        const std::vector<Window> children = Children(parent);
        for (const Window child : children) {
            XWindowAttributes attributes;
            if (Viewable(child, attributes) && NameMatches(child, expression)) {
                found.push_back(child);
            }
        }
        for (const Window child : children) {
            FindNamed(child, expression, found);
        }
    }
    bool NameMatches(Window window, const regex_t& expression) {
        XTextProperty property{};
        if (XGetWMName(server_, window, &property) == 0 || property.value == nullptr) {
            return false;
        }
        char** texts = nullptr;
        int count = 0;
        bool matches = false;
        if (XmbTextPropertyToTextList(server_, &property, &texts, &count) >= Success && texts != nullptr) {
            for (int i = 0; i < count && !matches; ++i) {
                matches = regexec(&expression, texts[i], 0, nullptr, 0) == 0;
            }
            XFreeStringList(texts);
        }
        XFree(property.value);
        return matches;
    }

    // A sum over the page's pixels (the client area below the command bar,
    // or the window below top), and its red and blue curve pixels.
    struct mvpicture {
        uint64_t sum = 0;
        int red = 0;
        int blue = 0;
        bool operator==(const mvpicture& other) const { return sum == other.sum; }
    };
    mvpicture Picture(Window window, int top = PageTop) {
        mvpicture picture;
        XWindowAttributes attributes;
        if (XGetWindowAttributes(server_, window, &attributes) == 0) {
            return picture;
        }
        XImage* image =
            XGetImage(server_, window, 0, top, attributes.width, attributes.height - top, AllPlanes, ZPixmap);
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

    // Changes closer together than the page's undo interval make one step
    // (a drag's run): a fast machine types a dialog's few keys well within
    // it, where a user would not.
    static void AwaitOwnUndoStep() {
        std::this_thread::sleep_for(std::chrono::milliseconds(mvundolist::PageInterval + 100));
    }

    // The picture once it has stopped changing.
    mvpicture Settled(Window window, int top = PageTop) {
        mvpicture last = Picture(window, top);
        for (int i = 0; i < 40; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            const mvpicture now = Picture(window, top);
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
        WaitFor([&] { return !(Picture(window) == before); });
        return Settled(window);
    }

    // Client point of the window as a screen point for xdotool; empty once
    // the window has gone (a click then would land at the screen's corner).
    std::string At(Window window, int x, int y) {
        Window child = 0;
        int screenX = 0;
        int screenY = 0;
        if (!XTranslateCoordinates(server_, window, DefaultRootWindow(server_), x, y, &screenX, &screenY,
                                   &child)) {
            return {};
        }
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

    // Brings a row of a popup into view as a user would, where the popup
    // scrolls: the wheel turned a notch at a time over the popup's border,
    // where no entry lights up, so that each change of its picture is a
    // notch's scroll, until the program's own layout of its rows says the
    // row shows whole. Where the row lies then, in the popup's coordinates.
    std::optional<RECT> ShowRow(Window popup, const mvpopuprows& rows, size_t index) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(server_, popup, &attributes) == 0) {
            ADD_FAILURE() << "the popup has gone";
            return std::nullopt;
        }
        const SIZE size{attributes.width, attributes.height};
        const int step = mvcommandbarpopup::WheelStep();
        int notches = 0;
        RECT row{};
        // Past the foot every notch scrolls as far as the first that reached it.
        const int mostNotches = static_cast<int>(rows.size()) * mvcommandbarpaint::RowHeight / step + 1;
        while (!mvcommandbarpopup::RowPlace(rows, size, index, notches * step, row) &&
               notches <= mostNotches) {
            ++notches;
        }
        if (notches > mostNotches) {
            ADD_FAILURE() << "row " << index << " of " << rows.size() << " never shows in a popup of "
                          << size.cx << " by " << size.cy;
            return std::nullopt;
        }
        if (notches > 0) {
            Xdotool("mousemove --sync " + At(popup, 0, size.cy / 2));
            for (int notch = 1; notch <= notches; ++notch) {
                const mvpicture before = Settled(popup, 0);
                Xdotool("click 5");
                if (!WaitFor([&] { return !(Picture(popup, 0) == before); }, PopupPatience)) {
                    ADD_FAILURE() << "notch " << notch << " of " << notches << " did not scroll the popup";
                    return std::nullopt;
                }
            }
        }
        return row;
    }

    // A point of the sample page away from the curve.
    static constexpr POINT FreeSpot{700, 500};
    static constexpr int PageTop = 48; // below the command bars' two rows
    // How many pixels within reach of a window point pass the test.
    int ColourNear(Window window, POINT centre, int reach, bool (*test)(unsigned r, unsigned g, unsigned b)) {
        XImage* image = XGetImage(server_, window, centre.x - reach, centre.y - reach, 2 * reach + 1,
                                  2 * reach + 1, AllPlanes, ZPixmap);
        if (image == nullptr) {
            return 0;
        }
        int found = 0;
        for (int y = 0; y < image->height; ++y) {
            for (int x = 0; x < image->width; ++x) {
                const unsigned long pixel = XGetPixel(image, x, y);
                found += test((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF) ? 1 : 0;
            }
        }
        XDestroyImage(image);
        return found;
    }
    // A text box's blue-to-pale-cyan fill and dark blue text; the strong
    // colour of a drawn object (the page deals its objects' colours in
    // turn), unlike the greys of the grid, the points and the background.
    static bool IsTextBoxBlue(unsigned r, unsigned g, unsigned b) {
        return b > 120 && b > r + 40 && b > g + 20;
    }
    static bool IsObjectColour(unsigned r, unsigned g, unsigned b) {
        return std::max({r, g, b}) - std::min({r, g, b}) > StrongColour;
    }

    // A dialog's OK button: the first of its column at the top right.
    POINT DialogOk(Window dialog) {
        XWindowAttributes attributes{};
        XGetWindowAttributes(server_, dialog, &attributes);
        return {attributes.width - OkFromRight, OkFromTop};
    }

    // The viewer's Text Box, Select Mode and Point Mode buttons.
    static constexpr LONG CmTextBox = 2107;
    static constexpr LONG CmSelectMode = 2135;
    static constexpr LONG CmPointMode = 2136;
    // The page's context menu for three selected points: where its entries'
    // texts begin, and its Angle... entry.
    static constexpr int MenuTextLeft = 40;
    static constexpr LONG CmAngle = 2397;
    // How far a colour's channels lie apart at least for it to be strong.
    static constexpr unsigned StrongColour = 100;
    // How far from its vertex an angle measure's arc is looked for.
    static constexpr int AngleReach = 25;
    // How long a popup may take to show, or to answer a notch of the wheel.
    static constexpr auto PopupPatience = std::chrono::seconds(10);
    // A dialog's OK button from its top right corner.
    static constexpr int OkFromRight = 48;
    static constexpr int OkFromTop = 22;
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
    AwaitOwnUndoStep();
    Xdotool("key Return");
    ASSERT_TRUE(WaitFor([&] { return Named("Add Equation").has_value(); }))
        << "Enter: the page's accelerator";
    Xdotool("type --delay 50 'y=x'");
    Xdotool("key Return");
    EXPECT_TRUE(WaitFor([&] { return !Named("Add Equation").has_value(); })) << "Enter is OK";
    EXPECT_TRUE(WaitFor([&] { return Picture(*frame).blue > 50; })) << "y=x is drawn";

    // A second curve is drawn over the page as it shows; taking it back
    // repaints the page whole, which gives the picture that the second
    // curve was drawn over, pixel for pixel.
    const mvpicture oneAdded = Settled(*frame);
    AwaitOwnUndoStep();
    Xdotool("key Return");
    ASSERT_TRUE(WaitFor([&] { return Named("Add Equation").has_value(); })) << "Enter again";
    Xdotool("type --delay 50 'y=x+1'");
    Xdotool("key Return");
    EXPECT_TRUE(WaitFor([&] { return !Named("Add Equation").has_value(); })) << "and OK";
    SettledChange(*frame, oneAdded);
    Xdotool("key ctrl+z");
    EXPECT_TRUE(WaitFor([&] { return Picture(*frame) == oneAdded; }))
        << "the page as a whole repaint draws it";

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

// The viewer's page takes every key of its accelerator table once its graph
// is clicked, each doing what its menu entry does: Return and Insert open
// their dialogs, keypad + and - and Ctrl+I and Ctrl+U zoom in and out about
// the pointer, Ctrl+A selects the parabola (drawn in the selection's
// colour) and Delete or Backspace deletes it (the key's row and swatch
// too), Ctrl+Z and Ctrl+Y take that back and again (the curve back
// selected, as Backspace then finds it), Ctrl+C puts the page on the
// desktop's clipboard.
TEST_F(LiveDesktop, TheViewersPageTakesTheKeysOfItsMenus) {
    std::optional<Window> frame;
    ASSERT_NO_FATAL_FAILURE(OpenSamplePage(frame));
    // The page's pictures by name, each as the key before left it.
    std::map<std::string, mvpicture> seen{{"start", Settled(*frame)}};
    mvpicture last = seen["start"];
    const auto shows = [this](const char* name) { return [this, name] { return Named(name).has_value(); }; };
    const auto gone = [this](const char* name) { return [this, name] { return !Named(name).has_value(); }; };
    const auto changed = [&] { return [&] { return !(Picture(*frame) == last); }; };
    const auto as = [&](const char* name) { return [&, name] { return Picture(*frame) == seen[name]; }; };
    // The deleted curve back (drawn selected, as it was when deleted).
    const auto restored = [&] {
        return [&] { return !(Picture(*frame) == seen["deleted"]) && Picture(*frame).red > 0; };
    };
    // The curve no longer red (the key's swatch may stay).
    const auto uncoloured = [&] {
        return [&] { return !(Picture(*frame) == last) && Picture(*frame).red * 2 < seen["start"].red; };
    };
    // What the hand does (xdotool's commands): keys.
    struct mvkeycase {
        const char* hand;
        std::function<bool()> done;
        const char* name; // the picture it leaves, for a later key
    };
    const mvkeycase cases[] = {
        {"key Return", shows("Add Equation"), nullptr},
        {"key Escape", gone("Add Equation"), nullptr},
        {"key Insert", shows("Edit Data Set"), nullptr},
        {"key Escape", gone("Edit Data Set"), nullptr},
        {"key ctrl+a", uncoloured(), "selected"},
        {"key Delete", uncoloured(), "deleted"},
        {"key ctrl+z", restored(), nullptr},
        {"key ctrl+y", as("deleted"), nullptr},
        {"key ctrl+z", restored(), nullptr},
        {"key BackSpace", as("deleted"), nullptr},
        {"key ctrl+z", restored(), nullptr},
        {"key KP_Add", changed(), nullptr},
        {"key KP_Subtract", changed(), nullptr},
        {"key ctrl+i", changed(), nullptr},
        {"key ctrl+u", changed(), nullptr},
    };
    for (const mvkeycase& c : cases) {
        SCOPED_TRACE(c.hand);
        // Each change its own undo step, as a user's keys would be.
        AwaitOwnUndoStep();
        Xdotool(c.hand);
        EXPECT_TRUE(WaitFor(c.done)) << "shown: "
                                     << Xdotool("search --onlyvisible --name . getwindowname %@");
        last = Settled(*frame);
        if (c.name != nullptr) {
            seen[c.name] = last;
        }
    }
    // What another program (xclip) pastes as a PNG picture: its first bytes.
    const auto pastedPicture = [] {
        std::string pasted;
        FILE* pipe =
            popen("timeout 10 xclip -selection clipboard -t image/png -o 2>/dev/null | head -c 8", "r");
        if (pipe != nullptr) {
            char buffer[8];
            pasted.assign(buffer, fread(buffer, 1, sizeof buffer, pipe));
            pclose(pipe);
        }
        return pasted;
    };
    const std::string png("\x89PNG\r\n\x1a\n", 8);
    ASSERT_NE(pastedPicture(), png) << "no picture before";
    Xdotool("key ctrl+c");
    EXPECT_TRUE(WaitFor([&] { return pastedPicture() == png; })) << "Ctrl+C: another program pastes the page";
}

// The full application on a desktop, from its start: one program start for
// the flows a teacher meets first.
class LiveApplication : public LiveDesktop {
protected:
    struct mvscreenrect {
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
        int CentreX() const { return left + width / 2; }
        int CentreY() const { return top + height / 2; }
    };

    mvscreenrect ScreenRect(Window window) {
        mvscreenrect rect;
        XWindowAttributes attributes;
        if (XGetWindowAttributes(server_, window, &attributes) == 0) {
            return rect;
        }
        Window child = 0;
        XTranslateCoordinates(server_, window, DefaultRootWindow(server_), 0, 0, &rect.left, &rect.top,
                              &child);
        rect.width = attributes.width;
        rect.height = attributes.height;
        return rect;
    }

    void ClickAt(Window window, int x, int y) {
        if (const std::string at = At(window, x, y); !at.empty()) {
            Xdotool("mousemove --sync " + at + " click 1");
        }
    }

    // Counts of plainly red and plainly blue pixels and the lowest red pixel
    // near the middle, on the page below the command bars and above the
    // status bar.
    struct mvpage {
        int red = 0;
        int blue = 0;
        int lowestRedY = -1; // window y of the lowest red pixel in the middle half
        int lowestRedX = -1;
    };
    mvpage Page(Window window) {
        mvpage page;
        XWindowAttributes attributes;
        if (XGetWindowAttributes(server_, window, &attributes) == 0 ||
            attributes.height <= PageBottomMargin) {
            return page;
        }
        const int top = ApplicationPageTop;
        const int height = attributes.height - PageBottomMargin - top;
        XImage* image = XGetImage(server_, window, 0, top, attributes.width, height, AllPlanes, ZPixmap);
        if (image == nullptr) {
            return page;
        }
        for (int y = 0; y < image->height; ++y) {
            for (int x = 0; x < image->width; ++x) {
                const unsigned long pixel = XGetPixel(image, x, y);
                const unsigned r = (pixel >> 16) & 0xFF;
                const unsigned g = (pixel >> 8) & 0xFF;
                const unsigned b = pixel & 0xFF;
                const bool red = r > 200 && g < 80 && b < 80;
                page.red += red ? 1 : 0;
                page.blue += b > 200 && r < 80 && g < 80 ? 1 : 0;
                const bool middle = x > image->width / 4 && x < image->width * 3 / 4 &&
                                    y > image->height / 4 && y < image->height * 3 / 4;
                if (red && middle && y + top > page.lowestRedY) {
                    page.lowestRedY = y + top;
                    page.lowestRedX = x;
                }
            }
        }
        XDestroyImage(image);
        return page;
    }

    // The parabola's width between its branches, a fixed height above its vertex.
    int ParabolaWidth(Window window, const mvpage& page) {
        const int y = page.lowestRedY - WidthMeasureHeight;
        XWindowAttributes attributes;
        if (y < 0 || XGetWindowAttributes(server_, window, &attributes) == 0) {
            return 0;
        }
        XImage* row = XGetImage(server_, window, 0, y, attributes.width, 1, AllPlanes, ZPixmap);
        if (row == nullptr) {
            return 0;
        }
        const auto red = [&](int x) {
            const unsigned long pixel = XGetPixel(row, x, 0);
            return ((pixel >> 16) & 0xFF) > 200 && ((pixel >> 8) & 0xFF) < 80 && (pixel & 0xFF) < 80;
        };
        int left = page.lowestRedX;
        while (left > 0 && !red(left)) {
            --left;
        }
        int right = page.lowestRedX;
        while (right < attributes.width - 1 && !red(right)) {
            ++right;
        }
        XDestroyImage(row);
        return left > 0 && right < attributes.width - 1 ? right - left : 0;
    }

    // Pixels of the window darker than mid grey (text on a light page).
    int DarkPixels(Window window) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(server_, window, &attributes) == 0) {
            return 0;
        }
        XImage* image =
            XGetImage(server_, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
        if (image == nullptr) {
            return 0;
        }
        int dark = 0;
        for (int y = 0; y < attributes.height; ++y) {
            for (int x = 0; x < attributes.width; ++x) {
                const unsigned long pixel = XGetPixel(image, x, y);
                dark += ((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF) < 3 * 100 ? 1 : 0;
            }
        }
        XDestroyImage(image);
        return dark;
    }

    // Opens the menu bar's popup of that title ("&Window"): the menu bar is
    // walked from the left until that popup opens (other popups are closed
    // again), since the entries' widths follow their captions' font.
    std::optional<Window> OpenMenu(Window frame, const std::string& title) {
        EXPECT_NE(ShippedMenu(title), nullptr) << title << " is a menu";
        // The title of the popup that shows.
        const auto anyOpen = [&]() -> std::optional<std::string> {
            for (const mvshippedmenu& menu : ShippedMenus()) {
                if (Named(menu.title)) {
                    return menu.title;
                }
            }
            return std::nullopt;
        };
        // A popup found once is looked for where it opened; else the walk
        // starts past the popups found that come before it on the bar.
        int start = MenuBarStep / 2;
        for (const mvshippedmenu& menu : ShippedMenus()) {
            const auto known = menuPlaces_.find(menu.title);
            if (menu.title == title) {
                start = known != menuPlaces_.end() ? known->second : start;
                break;
            }
            start = known != menuPlaces_.end() ? std::max(start, known->second + MenuBarStep) : start;
        }
        // A loaded machine may take seconds to show a popup: one that comes
        // after the walk went on would take the next click.
        for (int x = start; x < ScreenRect(frame).width; x += MenuBarStep) {
            ClickAt(frame, x, MenuBarMiddle);
            if (!WaitFor([&] { return anyOpen().has_value(); }, PopupPatience)) {
                continue;
            }
            if (const std::optional<std::string> shown = anyOpen()) {
                menuPlaces_.emplace(*shown, x);
            }
            if (std::optional<Window> wanted = Named(title)) {
                return wanted;
            }
            Xdotool("key Escape");
            WaitFor([&] { return !anyOpen().has_value(); }, PopupPatience);
        }
        return std::nullopt;
    }

    // Chooses an entry of a menu-bar popup by its command, at the row the
    // shipped designer file puts it.
    bool ChooseCommand(Window frame, const std::string& menu, LONG command) {
        const mvpopuprows rows = ShippedRows(menu);
        if (const std::optional<size_t> row = RowOf(rows, command)) {
            return Choose(frame, menu, rows, *row);
        }
        ADD_FAILURE() << menu << " has no entry " << command;
        return false;
    }

    // Chooses a page (numbered from 1) in the Window menu's list of the
    // pages open, a group below the menu's own entries.
    bool ChoosePage(Window frame, int page, int pagesOpen) {
        mvpopuprows rows = ShippedRows("&Window");
        const size_t first = rows.size();
        for (int listed = 0; listed < pagesOpen; ++listed) {
            rows.push_back({0, PopupRow, listed == 0});
        }
        return Choose(frame, "&Window", rows, first + static_cast<size_t>(page - 1));
    }

    // Chooses a popup entry, the row of that index among the popup's rows,
    // until the popup closes.
    bool Choose(Window frame, const std::string& menu, const mvpopuprows& rows, size_t index) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            const std::optional<Window> popup = OpenMenu(frame, menu);
            if (!popup) {
                continue;
            }
            const std::optional<RECT> row = ShowRow(*popup, rows, index);
            if (!row) {
                return false;
            }
            ClickAt(*popup, PopupEntryX, (row->top + row->bottom) / 2);
            // Taken late, a choice made again would run its command twice.
            if (WaitFor([&] { return !Named(menu).has_value(); }, 2 * PopupPatience)) {
                return true;
            }
            Xdotool("key Escape");
        }
        return false;
    }

    // The first row of the page (its white ground) below the command bars,
    // in window y, looked for at three quarters of the width, away from tabs.
    int PageTop(Window window) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(server_, window, &attributes) == 0) {
            return -1;
        }
        XImage* column = XGetImage(server_, window, attributes.width * 3 / 4, 0, 1,
                                   std::min(attributes.height, ApplicationPageTop * 2), AllPlanes, ZPixmap);
        if (column == nullptr) {
            return -1;
        }
        int top = -1;
        for (int y = MenuBarMiddle; y < column->height && top < 0; ++y) {
            top = (XGetPixel(column, 0, y) & 0xFFFFFF) == 0xFFFFFF ? y : -1;
        }
        XDestroyImage(column);
        return top;
    }

    // The opening-level question: a window named "Mirovanta" that is neither
    // the splash (400 by 300, which the desktop may give the program's name)
    // nor the main window (which has that name until its first page shows).
    std::optional<Window> Question() {
        const int screenWidth = DisplayWidth(server_, DefaultScreen(server_));
        for (const Window window : WindowsNamed("^Mirovanta$")) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(server_, window, &attributes) != 0 &&
                attributes.map_state == IsViewable &&
                !(attributes.width == SplashWidth && attributes.height == SplashHeight) &&
                attributes.width < screenWidth / 2) {
                return window;
            }
        }
        return std::nullopt;
    }

    // The splash may hold the mouse a while: the question is answered until
    // it goes (a click on it gives it the keyboard, Return chooses OK).
    void AnswerQuestion(Window dialog) {
        for (int i = 0; i < 10 && Viewable(dialog); ++i) {
            ClickAt(dialog, 4, 4);
            if (Viewable(dialog)) {
                Xdotool("key Return");
            }
            WaitFor([&] { return !Viewable(dialog); }, std::chrono::seconds(5));
        }
        ASSERT_FALSE(Question().has_value()) << "Return answers the question; shown: " << VisibleNames();
    }

    // Answers the opening-level question: frame is then the main window,
    // showing its first page.
    void AnswerQuestion(Window question, std::optional<Window>& frame) {
        ASSERT_NO_FATAL_FAILURE(AnswerQuestion(question));
        // A sanitized start on a loaded machine makes its first page slowly.
        ASSERT_TRUE(
            WaitFor([&] { return (frame = Named("Mirovanta - \\[Page - 1\\]")).has_value(); }, 3 * Patience))
            << "the main window opens with its first page; shown: " << VisibleNames();
    }

    // The page's white client area in window coordinates: from the first
    // white row below the bars, across the white of a row just below it,
    // down to the last white row above the status bar.
    std::optional<RECT> WhitePage(Window window) {
        const int top = PageTop(window);
        XWindowAttributes attributes;
        if (top < 0 || XGetWindowAttributes(server_, window, &attributes) == 0) {
            return std::nullopt;
        }
        XImage* image =
            XGetImage(server_, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
        if (image == nullptr) {
            return std::nullopt;
        }
        const auto white = [&](int x, int y) { return (XGetPixel(image, x, y) & 0xFFFFFF) == 0xFFFFFF; };
        RECT page{0, top, attributes.width, attributes.height};
        while (page.left < attributes.width && !white(page.left, top + 2)) {
            ++page.left;
        }
        while (page.right > page.left && !white(page.right - 1, top + 2)) {
            --page.right;
        }
        while (page.bottom > top && !white(page.right - 3, page.bottom - 1)) {
            --page.bottom;
        }
        XDestroyImage(image);
        return page.right - page.left > 100 && page.bottom - page.top > 100 ? std::optional<RECT>(page)
                                                                            : std::nullopt;
    }

    // mirovanta started, its opening question answered: frame is the main
    // window, over the screen's width, showing its first page.
    void StartAtFirstPage(std::optional<Window>& frame) {
        StartProgram("mirovanta", {});
        std::optional<Window> question;
        ASSERT_TRUE(WaitFor([&] { return (question = Question()).has_value(); })) << "the question shows";
        ASSERT_NO_FATAL_FAILURE(AnswerQuestion(*question, frame));
        const int screenWidth = DisplayWidth(server_, DefaultScreen(server_));
        ASSERT_TRUE(WaitFor([&] { return ScreenRect(*frame).width >= screenWidth * 9 / 10; }));
    }

    // Whether the window manager offers that action (_NET_WM_ACTION_...) on the window.
    bool Offers(Window window, const char* action) {
        const Atom allowed = XInternAtom(server_, "_NET_WM_ALLOWED_ACTIONS", False);
        const Atom wanted = XInternAtom(server_, action, False);
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long left = 0;
        unsigned char* data = nullptr;
        bool found = false;
        if (XGetWindowProperty(server_, window, allowed, 0, 64, False, XA_ATOM, &type, &format, &count, &left,
                               &data) == Success &&
            data != nullptr) {
            const auto* atoms = reinterpret_cast<const Atom*>(data);
            found = std::find(atoms, atoms + count, wanted) != atoms + count;
        }
        if (data != nullptr) {
            XFree(data);
        }
        return found;
    }

    // The frame buttons the window asks of the desktop (the Motif hints'
    // decorations), or nothing when it asks for none in particular.
    std::optional<unsigned long> AskedDecorations(Window window) {
        const Atom hints = XInternAtom(server_, "_MOTIF_WM_HINTS", False);
        constexpr unsigned long DecorationsGiven = 2;
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long left = 0;
        unsigned char* data = nullptr;
        std::optional<unsigned long> asked;
        if (XGetWindowProperty(server_, window, hints, 0, 5, False, AnyPropertyType, &type, &format, &count,
                               &left, &data) == Success &&
            data != nullptr && format == 32 && count >= 3) {
            const auto* fields = reinterpret_cast<const unsigned long*>(data);
            if ((fields[0] & DecorationsGiven) != 0) {
                asked = fields[2];
            }
        }
        if (data != nullptr) {
            XFree(data);
        }
        return asked;
    }

    // The visible windows' names, for a failure's message: what showed instead.
    static std::string VisibleNames() {
        return Xdotool("search --onlyvisible --name . getwindowname %@ 2>/dev/null");
    }

    // A point of the page's graph about its middle, where a teacher clicks
    // before typing: a quarter of the way right of and below its centre,
    // clear of the curves the tests draw through the origin and of the key
    // below the graph.
    POINT GraphSpot(Window frame) {
        const mvscreenrect place = ScreenRect(frame);
        const int top = std::max(PageTop(frame), ApplicationPageTop);
        const int bottom = place.height - PageBottomMargin - GraphKeyHeight;
        return {place.width / 2 + place.width / 8, (top + bottom) / 2 + (bottom - top) / 4};
    }
    void ClickGraph(Window frame) {
        const POINT spot = GraphSpot(frame);
        ClickAt(frame, spot.x, spot.y);
    }

    // An equation typed into Add Equation, which Enter on the page opens.
    bool EnterEquation(Window frame, const std::string& text) {
        ClickGraph(frame);
        Xdotool("key Return");
        if (!WaitFor([&] { return Named("Add Equation").has_value(); })) {
            return false;
        }
        Xdotool("type --delay 50 '" + text + "'");
        Xdotool("key Return");
        return WaitFor([&] { return !Named("Add Equation").has_value(); });
    }

    // Opens the popup that an entry of a menu-bar popup holds (Constructions
    // > Lines, titled by its caption): a click on the entry's row.
    std::optional<Window> OpenNestedMenu(Window frame, const std::string& menu, LONG entry,
                                         const std::string& title) {
        const mvpopuprows rows = ShippedRows(menu);
        const std::optional<size_t> index = RowOf(rows, entry);
        if (!index) {
            ADD_FAILURE() << menu << " holds no popup " << entry;
            return std::nullopt;
        }
        for (int attempt = 0; attempt < 3; ++attempt) {
            const std::optional<Window> popup = OpenMenu(frame, menu);
            const std::optional<RECT> row = popup ? ShowRow(*popup, rows, *index) : std::nullopt;
            if (!row) {
                continue;
            }
            ClickAt(*popup, PopupEntryX, (row->top + row->bottom) / 2);
            std::optional<Window> nested;
            if (WaitFor([&] { return (nested = Named(title)).has_value(); }, PopupPatience)) {
                return nested;
            }
            CloseMenus({menu, title});
        }
        return std::nullopt;
    }

    // Escape closes the popups open, the innermost first.
    // Escape closes the innermost popup: each press waits for one fewer open.
    void CloseMenus(const std::vector<std::string>& titles) {
        const std::set<std::string> distinct(titles.begin(), titles.end());
        const auto open = [&] {
            return std::count_if(distinct.begin(), distinct.end(),
                                 [&](const std::string& title) { return Named(title).has_value(); });
        };
        for (size_t i = 0; i <= distinct.size() && open() > 0; ++i) {
            const auto before = open();
            Xdotool("key Escape");
            WaitFor([&] { return open() < before; }, std::chrono::seconds(2));
        }
        EXPECT_EQ(open(), 0) << "Escape closes the menus";
    }

    // Chooses an entry of a popup that a menu-bar popup holds (Tools > Modes
    // > Point Mode).
    bool ChooseNestedCommand(Window frame, const std::string& menu, LONG popup, const std::string& title,
                             LONG command) {
        const mvpopuprows rows = ShippedNestedRows(popup);
        const std::optional<size_t> index = RowOf(rows, command);
        const std::optional<Window> nested = OpenNestedMenu(frame, menu, popup, title);
        const std::optional<RECT> row = nested && index ? ShowRow(*nested, rows, *index) : std::nullopt;
        if (!row) {
            ADD_FAILURE() << title << " shows no entry " << command;
            return false;
        }
        ClickAt(*nested, PopupEntryX, (row->top + row->bottom) / 2);
        return WaitFor([&] { return !Named(title).has_value() && !Named(menu).has_value(); }, PopupPatience);
    }

    // Each entry's look in a popup open now, by its command: the rows in
    // view as it opened, read once every one is drawn (its caption's first
    // letters, right of the check mark's column).
    std::map<LONG, mvlook> EntryLooks(Window popup, const mvpopuprows& rows) {
        std::map<LONG, mvlook> looks;
        WaitFor(
            [&] {
                looks.clear();
                XWindowAttributes attributes;
                if (XGetWindowAttributes(server_, popup, &attributes) == 0) {
                    return false;
                }
                for (size_t i = 0; i < rows.size(); ++i) {
                    RECT row{};
                    if (mvcommandbarpopup::RowPlace(rows, {attributes.width, attributes.height}, i, 0, row)) {
                        looks[rows[i].id] =
                            TextLook(popup, {row.left + CaptionLeft, row.top,
                                             row.left + CaptionLeft + CaptionProbe, row.bottom});
                    }
                }
                return !looks.empty() && std::none_of(looks.begin(), looks.end(), [](const auto& look) {
                    return look.second == mvlook::Blank;
                });
            },
            PopupPatience);
        return looks;
    }

    // Where the menus' looks are checked: a popup (a menu-bar popup, or one
    // that one holds), the commands it shows enabled (every other greyed),
    // and the entries not looked at (popups, which show what they hold).
    struct mvlookcase {
        const char* menu;
        LONG nested = 0;
        const char* nestedTitle = nullptr;
        std::set<LONG> enabled;
        std::set<LONG> notLooked;
    };
    void ExpectLooks(Window frame, const mvlookcase& c, const std::string& where) {
        const std::string title = c.nested != 0 ? c.nestedTitle : c.menu;
        SCOPED_TRACE(where + ", " + title);
        const std::optional<Window> popup =
            c.nested != 0 ? OpenNestedMenu(frame, c.menu, c.nested, title) : OpenMenu(frame, c.menu);
        ASSERT_TRUE(popup.has_value()) << title << " opens";
        const mvpopuprows rows = c.nested != 0 ? ShippedNestedRows(c.nested) : ShippedRows(c.menu);
        const std::map<LONG, mvlook> looks = EntryLooks(*popup, rows);
        for (const mvpopuprows::value_type& row : rows) {
            if (c.notLooked.contains(row.id)) {
                continue;
            }
            const auto look = looks.find(row.id);
            const mvlook expected = c.enabled.contains(row.id) ? mvlook::Enabled : mvlook::Greyed;
            EXPECT_TRUE(look != looks.end() && look->second == expected)
                << "command " << row.id << " shows "
                << (look != looks.end() ? NameOf(look->second) : "out of view") << ", not "
                << NameOf(expected);
        }
        CloseMenus({c.menu, title});
    }

    // Where each menu-bar popup opened, once found.
    std::map<std::string, int> menuPlaces_;

    static constexpr int ApplicationPageTop = 120; // below the menu bar and the toolbars
    static constexpr int PageBottomMargin = 40;    // the status bar
    static constexpr int EmptyCornerOffset = 30;   // from the page's corner: away from curves and axes
    static constexpr int GraphKeyHeight = 80;      // the key's strip below the graph
    static constexpr int MenuBarMiddle = 10;
    static constexpr int MenuBarStep = 16;
    static constexpr int PopupRow = mvcommandbarpaint::RowHeight;
    static constexpr int TabStripHeight = 24;
    static constexpr int SplashWidth = 400;
    static constexpr int SplashHeight = 300;
    static constexpr int FirstTabX = 20; // inside the first tab, whatever its title's width
    static constexpr LONG NewGraphPageCommand = CmNew2dGraphPageId;
    static constexpr LONG TabbedWorkspaceCommand = CmTabbedWorkspaceId;
    static constexpr LONG HelpCommand = 2001; // Mirovanta Help
    static constexpr int PopupEntryX = 40;
    // An entry's caption starts right of the check mark's column; its
    // first letters are looked at.
    static constexpr int CaptionLeft = 20;
    static constexpr int CaptionProbe = 24;
    static constexpr int CentringSlack = 40; // the window manager's frame
    static constexpr LONG EnterXYDataSetCommand = 2102;
    static constexpr LONG KeyboardCommand = 2191;
    static constexpr LONG EditInstructionsCommand = 2174;
    static constexpr LONG ConstructionControllerCommand = 2717;
    static constexpr LONG PrintPreviewCommand = 24340;
    static constexpr LONG CloseAllCommand = TMDIClient::CmCloseChildrenId;
    static constexpr LONG ModesPopup = 2079; // Tools > Modes
    static constexpr LONG SelectAllCommand = 24330;
    static constexpr LONG OpenCommand = 24332;
    static constexpr LONG SaveCommand = 24333;
    // Inside the data set's grid, among its cells: its place in the dialog.
    static constexpr POINT GridCellsCentre{110, 200};
    static constexpr int GridCellsReach = 30;
    static constexpr int PreviewGroundReach = 6;
    static constexpr int VertexBelowPointer = 60;
    static constexpr int WidthMeasureHeight = 60; // above the vertex
};

TEST_F(LiveApplication, PagesZoomHelpAndDialogsAsATeacherMeetsThem) {
    StartProgram("mirovanta", {});
    std::optional<Window> dialog;
    ASSERT_TRUE(WaitFor([&] { return (dialog = Question()).has_value(); }))
        << "the opening-level question shows";
    const int screenWidth = DisplayWidth(server_, DefaultScreen(server_));
    const int screenHeight = DisplayHeight(server_, DefaultScreen(server_));
    const mvscreenrect question = ScreenRect(*dialog);
    EXPECT_NEAR(question.CentreX(), screenWidth / 2, CentringSlack) << "the question is centred";
    EXPECT_NEAR(question.CentreY(), screenHeight / 2, CentringSlack);
    std::optional<Window> frame;
    ASSERT_NO_FATAL_FAILURE(AnswerQuestion(*dialog, frame));

    // It opens over the whole screen, so every bar shows.
    ASSERT_TRUE(WaitFor([&] { return ScreenRect(*frame).width >= screenWidth * 9 / 10; }))
        << "the main window covers the screen: " << ScreenRect(*frame).width;
    EXPECT_GE(ScreenRect(*frame).height, screenHeight * 8 / 10);

    // A click on the graph gives the page the keys: Add Equation opens
    // centred over the main window.
    const mvscreenrect whole = ScreenRect(*frame);
    ClickGraph(*frame);
    Xdotool("key Return");
    std::optional<Window> equation;
    ASSERT_TRUE(WaitFor([&] { return (equation = Named("Add Equation")).has_value(); }));
    const mvscreenrect equationPlace = ScreenRect(*equation);
    EXPECT_NEAR(equationPlace.CentreX(), whole.CentreX(), CentringSlack) << "Add Equation is centred";
    EXPECT_NEAR(equationPlace.CentreY(), whole.CentreY(), CentringSlack);
    // A dialog asks the desktop for no minimise or maximise button, which
    // would take room from its title, and is offered no maximising; the main
    // window asks for both and may be maximised.
    constexpr unsigned long MinimiseAndMaximise = 0x20 | 0x40;
    EXPECT_EQ(AskedDecorations(*equation).value_or(MinimiseAndMaximise) & MinimiseAndMaximise, 0u);
    EXPECT_EQ(AskedDecorations(*frame).value_or(0) & MinimiseAndMaximise, MinimiseAndMaximise);
    EXPECT_TRUE(WaitFor([&] { return Offers(*equation, "_NET_WM_ACTION_CLOSE"); })) << "the manager has it";
    EXPECT_FALSE(Offers(*equation, "_NET_WM_ACTION_MAXIMIZE_HORZ"));
    EXPECT_TRUE(Offers(*frame, "_NET_WM_ACTION_MAXIMIZE_HORZ"));
    Xdotool("type --delay 50 'y=x^2'");
    Xdotool("key Return");
    ASSERT_TRUE(WaitFor([&] { return !Named("Add Equation").has_value(); }));
    ASSERT_TRUE(WaitFor([&] { return Page(*frame).red > 100; })) << "y=x^2 is drawn";

    // One notch of the wheel with Ctrl is one zoom step (x2): the parabola,
    // seen twice as large, is sqrt(2) times as wide at the same height above
    // its vertex (four times as large, two steps, would make it twice as wide).
    const mvpage before = Page(*frame);
    ASSERT_GT(before.lowestRedY, 0) << "the vertex is in the middle of the page";
    const int widthBefore = ParabolaWidth(*frame, before);
    ASSERT_GT(widthBefore, 0);
    Xdotool("mousemove --sync " + At(*frame, before.lowestRedX, before.lowestRedY - VertexBelowPointer) +
            " keydown ctrl click 4 keyup ctrl");
    double ratio = 0;
    EXPECT_TRUE(WaitFor(
        [&] {
            const mvpage now = Page(*frame);
            const int width = now.lowestRedY > 0 ? ParabolaWidth(*frame, now) : 0;
            ratio = static_cast<double>(width) / widthBefore;
            return width > 0 && ratio > 1.25 && ratio < 1.6;
        },
        std::chrono::seconds(20)))
        << "one notch doubles the scale: the width grew " << ratio << " times";
    // A second equation, blue, on this page only.
    ASSERT_TRUE(EnterEquation(*frame, "y=-x"));
    ASSERT_TRUE(WaitFor([&] { return Page(*frame).blue > 50; })) << "y=-x is drawn in blue";

    // A second page from the File menu, with one red line.
    ASSERT_TRUE(ChooseCommand(*frame, "&File", NewGraphPageCommand));
    ASSERT_TRUE(WaitFor([&] { return Named("Mirovanta - \\[Page - 2\\]").has_value(); }));
    ASSERT_TRUE(WaitFor([&] { return Page(*frame).blue == 0 && Page(*frame).red == 0; }))
        << "the new page shows, empty";
    ASSERT_TRUE(EnterEquation(*frame, "y=x"));
    ASSERT_TRUE(WaitFor([&] { return Page(*frame).red > 50; }));

    // Window > Page - 1 shows page 1 with both its curves and its key;
    // Window > Page - 2 page 2 again.
    ASSERT_TRUE(ChoosePage(*frame, 1, 2));
    EXPECT_TRUE(WaitFor([&] { return Named("Mirovanta - \\[Page - 1\\]").has_value(); }));
    EXPECT_TRUE(WaitFor([&] { return Page(*frame).blue > 50; })) << "page 1's blue curve shows";
    ASSERT_TRUE(ChoosePage(*frame, 2, 2));
    EXPECT_TRUE(WaitFor([&] { return Named("Mirovanta - \\[Page - 2\\]").has_value(); }));
    EXPECT_TRUE(WaitFor([&] { return Page(*frame).blue == 0 && Page(*frame).red > 50; }))
        << "page 2's drawing replaces page 1's";

    // The pages are tabs above the page (a tabbed workspace, the default): a
    // click on the first tab shows Page - 1 with its curves. View > Tabbed
    // Workspace takes the strip away, and the page then starts higher.
    const int tabbedTop = PageTop(*frame);
    ASSERT_GT(tabbedTop, 0);
    ClickAt(*frame, FirstTabX, tabbedTop - TabStripHeight / 2);
    EXPECT_TRUE(WaitFor([&] { return Named("Mirovanta - \\[Page - 1\\]").has_value(); }))
        << "the first tab shows Page - 1";
    EXPECT_TRUE(WaitFor([&] { return Page(*frame).blue > 50; })) << "page 1's blue curve shows";
    ASSERT_TRUE(ChooseCommand(*frame, "&View", TabbedWorkspaceCommand));
    int untabbedTop = -1;
    EXPECT_TRUE(WaitFor([&] {
        untabbedTop = PageTop(*frame);
        return untabbedTop > 0 && tabbedTop - untabbedTop >= TabStripHeight - 4;
    })) << "without the tabs the page starts higher: "
        << tabbedTop << " then " << untabbedTop;

    // Help > Mirovanta Help opens a window that shows the help's text.
    ASSERT_TRUE(ChooseCommand(*frame, "&Help", HelpCommand));
    std::optional<Window> help;
    ASSERT_TRUE(WaitFor([&] { return (help = Named("Mirovanta Help")).has_value(); }))
        << "the help window opens";
    const mvscreenrect helpPlace = ScreenRect(*help);
    EXPECT_GE(helpPlace.height, screenHeight / 2) << "the help window is tall enough to read";
    EXPECT_GE(helpPlace.width, 600);
    EXPECT_TRUE(WaitFor([&] { return DarkPixels(*help) > 500; })) << "its text shows";
    EXPECT_TRUE(Named("Mirovanta - ").has_value()) << "the application is still running";
}

// The 3D page's key, white on the page's black, in the window's lower
// quarter: its frame's top and bottom edges are two rows white across the
// same width (the status bar's white lines are wider), and its first
// line's text lies just inside the top edge.
struct mvkeyprobe {
    bool framed = false;
    int textPixels = 0;
};
// The full application on a 3D page and a 2D page: after Help has been
// opened and closed the 3D page shows its surface on every visit, and its
// key stays drawn, framed, through turns of the view and a dialog.
class Live3dPage : public LiveApplication {
protected:
    mvkeyprobe Key(Window window) {
        mvkeyprobe key;
        XWindowAttributes attributes;
        if (XGetWindowAttributes(server_, window, &attributes) == 0) {
            return key;
        }
        const int top = attributes.height * 3 / 4;
        XImage* image =
            XGetImage(server_, window, 0, top, attributes.width, attributes.height - top, AllPlanes, ZPixmap);
        if (image == nullptr) {
            return key;
        }
        std::vector<int> white(static_cast<size_t>(image->height));
        for (int y = 0; y < image->height; ++y) {
            for (int x = 0; x < image->width; ++x) {
                white[static_cast<size_t>(y)] += (XGetPixel(image, x, y) & 0xFFFFFF) == 0xFFFFFF ? 1 : 0;
            }
        }
        XDestroyImage(image);
        for (size_t edge = 0; edge < white.size() && !key.framed; ++edge) {
            if (white[edge] < attributes.width / 2) {
                continue;
            }
            for (size_t other = edge + static_cast<size_t>(KeyLineHeight);
                 other < white.size() && !key.framed; ++other) {
                key.framed = white[other] == white[edge];
            }
            for (size_t line = edge + 1; key.framed && line < edge + static_cast<size_t>(KeyLineHeight);
                 ++line) {
                key.textPixels += white[line];
            }
        }
        return key;
    }
    // Framed: both edges, one row each; the equation's text inside.
    bool KeyShown(Window window) {
        const mvkeyprobe key = Key(window);
        return key.framed && key.textPixels > 50;
    }
    std::string KeyText(Window window) {
        const mvkeyprobe key = Key(window);
        return std::string(key.framed ? "framed, " : "no frame, ") + std::to_string(key.textPixels) +
               " text pixels";
    }
    // The saddle's surface, red, is shown.
    bool SurfaceShown(Window window) { return Page(window).red > SurfacePixels; }

    static constexpr int KeyLineHeight = 24;
    static constexpr int SurfacePixels = 20000;
    static constexpr int ViewTurns = 20;
};

TEST_F(Live3dPage, TheSurfaceShowsAfterHelpAndTheKeyStaysFramedThroughTurnsAndADialog) {
    const std::string examples = std::string(MV_FIXTURES_DIR) + "/../../examples/";
    StartProgram("mirovanta", {examples + "parabola.mvg2d", examples + "saddle.mvg3d"});
    std::optional<Window> dialog;
    ASSERT_TRUE(WaitFor([&] { return (dialog = Question()).has_value(); }))
        << "the opening-level question shows";
    ASSERT_NO_FATAL_FAILURE(AnswerQuestion(*dialog));
    std::optional<Window> frame;
    ASSERT_TRUE(
        WaitFor([&] { return (frame = Named("Mirovanta - \\[saddle\\]")).has_value(); }, 3 * Patience))
        << "the 3D page shows; shown: " << VisibleNames();
    ASSERT_TRUE(WaitFor([&] { return SurfaceShown(*frame) && KeyShown(*frame); }))
        << "the surface and its key show: " << Page(*frame).red << " red, " << KeyText(*frame);

    // Help's browser draws with Mesa too, in this process.
    ClickAt(*frame, ScreenRect(*frame).width - EmptyCornerOffset, ApplicationPageTop + EmptyCornerOffset);
    Xdotool("key F1");
    std::optional<Window> help;
    ASSERT_TRUE(WaitFor([&] { return (help = Named("Mirovanta Help")).has_value(); })) << "F1 opens help";
    EXPECT_TRUE(WaitFor([&] { return DarkPixels(*help) > 500; })) << "its text shows";
    Xdotool("windowactivate --sync " + std::to_string(*help) + " key alt+F4");
    ASSERT_TRUE(WaitFor([&] { return !Named("Mirovanta Help").has_value(); })) << "Alt+F4 closes it";

    // The 2D page, then the 3D page again: each shows its own picture.
    ASSERT_TRUE(ChoosePage(*frame, 1, 2));
    EXPECT_TRUE(WaitFor([&] { return Named("Mirovanta - \\[parabola\\]").has_value(); }));
    EXPECT_TRUE(WaitFor([&] { return Page(*frame).red > 100 && !SurfaceShown(*frame); }))
        << "the parabola replaces the surface";
    // A broken device would say so over the menus, which the next step needs.
    ASSERT_FALSE(Named("Mirovanta Error").has_value()) << "the 3D page's device still works";
    ASSERT_TRUE(ChoosePage(*frame, 2, 2));
    EXPECT_TRUE(WaitFor([&] { return Named("Mirovanta - \\[saddle\\]").has_value(); }));
    EXPECT_TRUE(WaitFor([&] { return SurfaceShown(*frame) && KeyShown(*frame); }))
        << "the surface shows again: " << Page(*frame).red << " red, " << KeyText(*frame);
    EXPECT_FALSE(Named("Mirovanta Error").has_value()) << "the device works";

    // Each turn of the view is a new frame over the whole page; the key stays.
    mvpicture before = Settled(*frame);
    for (int turn = 1; turn <= ViewTurns; ++turn) {
        Xdotool("key alt+Left");
        before = SettledChange(*frame, before);
        ASSERT_TRUE(KeyShown(*frame)) << "turn " << turn << ": " << KeyText(*frame);
    }
    EXPECT_TRUE(SurfaceShown(*frame));

    // A dialog over the key, then gone.
    ClickAt(*frame, ScreenRect(*frame).width - EmptyCornerOffset, ApplicationPageTop + EmptyCornerOffset);
    Xdotool("key Return");
    ASSERT_TRUE(WaitFor([&] { return Named("Add Equation").has_value(); }));
    Xdotool("key Escape");
    ASSERT_TRUE(WaitFor([&] { return !Named("Add Equation").has_value(); }));
    EXPECT_TRUE(WaitFor([&] { return KeyShown(*frame); })) << "after the dialog: " << KeyText(*frame);
    EXPECT_FALSE(Named("Mirovanta Error").has_value());
}

// A lesson's tools and endings, in one start of the full application: the
// XY data set's grid shows its cells as its dialog opens; tool windows open
// below the main window's menu bar and toolbars, clear of one another and
// on the screen, and the menu bar still answers; the print preview shows
// its sheet on a grey ground and Escape ends it; Close All asks only about
// the page that differs from how it was made, not the one whose change was
// undone.
TEST_F(LiveApplication, ToolWindowsKeepClearOfTheBarsAndCloseAllAsksOnlyOfChangedPages) {
    std::optional<Window> frame;
    ASSERT_NO_FATAL_FAILURE(StartAtFirstPage(frame));
    const int screenWidth = DisplayWidth(server_, DefaultScreen(server_));
    const int screenHeight = DisplayHeight(server_, DefaultScreen(server_));
    int pageTop = -1;
    ASSERT_TRUE(WaitFor([&] { return (pageTop = PageTop(*frame)) > 0; }));
    // The bars end above the pages' tabs.
    const int barsBottom = ScreenRect(*frame).top + pageTop - TabStripHeight;

    // Page 1 where Add Equation only opened, said "Please enter an
    // equation" to an OK with nothing typed, and was cancelled; page 2
    // changed; page 3 changed and the change undone.
    ClickGraph(*frame);
    Xdotool("key Return");
    ASSERT_TRUE(WaitFor([&] { return Named("Add Equation").has_value(); }));
    Xdotool("key Return");
    ASSERT_TRUE(WaitFor([&] { return Named("Mirovanta Error").has_value(); })) << "nothing typed is refused";
    Xdotool("key Return");
    ASSERT_TRUE(WaitFor([&] { return !Named("Mirovanta Error").has_value(); }));
    Xdotool("key Escape");
    ASSERT_TRUE(WaitFor([&] { return !Named("Add Equation").has_value(); })) << "Escape cancels it";
    ASSERT_TRUE(ChooseCommand(*frame, "&File", NewGraphPageCommand));
    ASSERT_TRUE(WaitFor([&] { return Named("Mirovanta - \\[Page - 2\\]").has_value(); }));
    ASSERT_TRUE(EnterEquation(*frame, "y=x"));
    ASSERT_TRUE(WaitFor([&] { return Page(*frame).red > 50; }));
    ASSERT_TRUE(ChooseCommand(*frame, "&File", NewGraphPageCommand));
    ASSERT_TRUE(WaitFor([&] { return Named("Mirovanta - \\[Page - 3\\]").has_value(); }));
    ASSERT_TRUE(EnterEquation(*frame, "y=2x"));
    ASSERT_TRUE(WaitFor([&] { return Page(*frame).red > 50; }));
    Xdotool("key ctrl+z");
    ASSERT_TRUE(WaitFor([&] { return Page(*frame).red == 0; })) << "the change is undone";

    // The grid's cells are white as soon as the dialog shows, never clicked.
    ASSERT_TRUE(ChooseCommand(*frame, "&Page", EnterXYDataSetCommand));
    std::optional<Window> dataSet;
    ASSERT_TRUE(WaitFor([&] { return (dataSet = Named("Edit Data Set")).has_value(); }));
    const auto whiteCells = [&] {
        return ColourNear(*dataSet, GridCellsCentre, GridCellsReach, [](unsigned r, unsigned g, unsigned b) {
            return r == 255 && g == 255 && b == 255;
        });
    };
    const int cellArea = (2 * GridCellsReach + 1) * (2 * GridCellsReach + 1);
    EXPECT_TRUE(WaitFor([&] { return whiteCells() > cellArea / 2; }))
        << "the grid's cells show: " << whiteCells() << " white of " << cellArea;
    Xdotool("key Escape");
    ASSERT_TRUE(WaitFor([&] { return !Named("Edit Data Set").has_value(); }));

    const struct {
        const char* menu;
        LONG command;
        const char* title;
    } tools[] = {
        {"T&ools", KeyboardCommand, "Keyboard"},
        {"&Page", EditInstructionsCommand, "Instructions"},
        {"&Page", ConstructionControllerCommand, "Construction Controller"},
    };
    std::vector<mvscreenrect> shown;
    for (const auto& tool : tools) {
        SCOPED_TRACE(tool.title);
        ASSERT_TRUE(ChooseCommand(*frame, tool.menu, tool.command));
        std::optional<Window> window;
        ASSERT_TRUE(WaitFor([&] { return (window = Named(tool.title)).has_value(); }));
        const mvscreenrect place = ScreenRect(*window);
        EXPECT_GE(place.top, barsBottom) << "below the menu bar and the toolbars";
        EXPECT_TRUE(place.left >= 0 && place.left + place.width <= screenWidth &&
                    place.top + place.height <= screenHeight)
            << "on the screen: " << place.left << "," << place.top << " " << place.width << "x"
            << place.height;
        for (const mvscreenrect& other : shown) {
            EXPECT_FALSE(place.left < other.left + other.width && other.left < place.left + place.width &&
                         place.top < other.top + other.height && other.top < place.top + place.height)
                << "clear of the tool windows shown before";
        }
        shown.push_back(place);
    }
    EXPECT_TRUE(OpenMenu(*frame, "&File").has_value()) << "the menu bar answers beside the tool windows";
    Xdotool("key Escape");

    // The preview: a white sheet on a grey ground, which Escape takes away.
    ASSERT_TRUE(ChooseCommand(*frame, "&File", PrintPreviewCommand));
    std::optional<Window> preview;
    ASSERT_TRUE(WaitFor([&] {
        for (const Window window : WindowsNamed("^Mirovanta - ")) {
            if (window != *frame) {
                preview = window;
            }
        }
        return preview.has_value();
    })) << "the preview shows";
    const mvscreenrect previewPlace = ScreenRect(*preview);
    const auto grey = [](unsigned r, unsigned g, unsigned b) { return r == 171 && g == 171 && b == 171; };
    const POINT lowerRight{previewPlace.width - 2 * PreviewGroundReach,
                           previewPlace.height - 2 * PreviewGroundReach};
    EXPECT_TRUE(WaitFor([&] { return ColourNear(*preview, lowerRight, PreviewGroundReach, grey) > 0; }))
        << "the ground around the sheet is grey";
    Xdotool("key Escape");
    EXPECT_TRUE(WaitFor([&] { return !Viewable(*preview) && Viewable(*frame); }))
        << "Escape ends the preview and the main window shows again";

    // Close All: one question, for page 2; No closes every page.
    ASSERT_TRUE(ChooseCommand(*frame, "&Window", CloseAllCommand));
    ASSERT_TRUE(WaitFor([&] { return Named("Mirovanta Warning").has_value(); }))
        << "a changed page is asked about";
    Xdotool("key n");
    EXPECT_TRUE(
        WaitFor([&] { return Named("Mirovanta$").has_value() || Named("Mirovanta Warning").has_value(); }));
    EXPECT_FALSE(Named("Mirovanta Warning").has_value())
        << "neither the page brought back nor the one whose Add Equation was cancelled is asked about";
    EXPECT_TRUE(WaitFor([&] { return Named("Mirovanta$").has_value(); })) << "every page is closed";
}

// The desktop's clipboard held by the test as another program holds it:
// a PNG picture ("image/png") and nothing else, each request answered from
// the holder's own connection to the display until it goes.
class mvdesktoppicture {
public:
    mvdesktoppicture(const char* display, std::string png) : png_(std::move(png)) {
        display_ = XOpenDisplay(display);
        if (display_ == nullptr) {
            return;
        }
        window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
        clipboard_ = XInternAtom(display_, "CLIPBOARD", False);
        targets_ = XInternAtom(display_, "TARGETS", False);
        picture_ = XInternAtom(display_, "image/png", False);
        XSetSelectionOwner(display_, clipboard_, window_, CurrentTime);
        owned_ = XGetSelectionOwner(display_, clipboard_) == window_;
        XFlush(display_);
        serving_ = std::thread([this] { Serve(); });
    }
    ~mvdesktoppicture() {
        stop_ = true;
        if (serving_.joinable()) {
            serving_.join();
        }
        if (display_ != nullptr) {
            XDestroyWindow(display_, window_);
            XCloseDisplay(display_);
        }
    }
    mvdesktoppicture(const mvdesktoppicture&) = delete;
    mvdesktoppicture& operator=(const mvdesktoppicture&) = delete;
    bool Owned() const { return owned_; }

private:
    void Serve() {
        while (!stop_) {
            while (XPending(display_) > 0) {
                XEvent event;
                XNextEvent(display_, &event);
                if (event.type == SelectionRequest) {
                    Answer(event.xselectionrequest);
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    void Answer(const XSelectionRequestEvent& request) {
        XSelectionEvent reply{};
        reply.type = SelectionNotify;
        reply.requestor = request.requestor;
        reply.selection = request.selection;
        reply.target = request.target;
        reply.time = request.time;
        reply.property = request.property != None ? request.property : request.target;
        if (request.target == targets_) {
            const Atom offered[] = {targets_, picture_};
            XChangeProperty(display_, request.requestor, reply.property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(offered), 2);
        } else if (request.target == picture_) {
            XChangeProperty(display_, request.requestor, reply.property, picture_, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(png_.data()),
                            static_cast<int>(png_.size()));
        } else {
            reply.property = None;
        }
        XSendEvent(display_, request.requestor, False, 0, reinterpret_cast<XEvent*>(&reply));
        XFlush(display_);
    }

    std::string png_;
    Display* display_ = nullptr;
    Window window_ = 0;
    Atom clipboard_ = 0;
    Atom targets_ = 0;
    Atom picture_ = 0;
    bool owned_ = false;
    std::atomic<bool> stop_ = false;
    std::thread serving_;
};

// A PNG picture of one plain red (a curve's red), as another program copies
// it; empty when it cannot be made.
std::string RedPng(int width, int height) {
    const std::vector<uint32_t> red(static_cast<size_t>(width) * static_cast<size_t>(height), 0xDC0000);
    const std::vector<uint8_t> dib = mvPackDib(red.data(), width, height);
    std::vector<uint8_t> png;
    return mvEncodeDibAsPng(dib.data(), dib.size(), png) ? std::string(png.begin(), png.end())
                                                         : std::string();
}

// An equation without a value anywhere (y=1/0) refused with a message,
// then menu entries a teacher reaches and what each shows: the equation list
// named after its page, the key's Paste Equation from History, Help >
// Mirovanta Website saying what is missing where no web browser can be
// started (the program runs without one: nothing on its PATH), and Help >
// Using Help opening the help window at its page on using help.
TEST_F(LiveApplication, MenuEntriesShowWhatTheyNameOrSayWhatIsMissing) {
    const std::string path = getenv("PATH") != nullptr ? getenv("PATH") : "";
    const std::filesystem::path nothing = std::filesystem::temp_directory_path() / "mvlive-no-programs";
    std::filesystem::create_directories(nothing);
    setenv("PATH", nothing.c_str(), 1);
    StartProgram("mirovanta", {});
    setenv("PATH", path.c_str(), 1);
    std::optional<Window> dialog;
    ASSERT_TRUE(WaitFor([&] { return (dialog = Question()).has_value(); }))
        << "the opening-level question shows";
    for (int i = 0; i < 10 && Viewable(*dialog); ++i) {
        ClickAt(*dialog, 4, 4);
        if (Viewable(*dialog)) {
            Xdotool("key Return");
        }
        WaitFor([&] { return !Viewable(*dialog); }, std::chrono::seconds(5));
    }
    std::optional<Window> frame;
    ASSERT_TRUE(
        WaitFor([&] { return (frame = Named("Mirovanta - \\[Page - 1\\]")).has_value(); }, 3 * Patience))
        << "the main window opens with its first page; shown: " << VisibleNames();
    ASSERT_TRUE(EnterEquation(*frame, "y=x^2"));

    // An equation with no value anywhere is refused with its message, and
    // its dialog stays for another try.
    ClickGraph(*frame);
    Xdotool("key Return");
    ASSERT_TRUE(WaitFor([&] { return Named("Add Equation").has_value(); }));
    Xdotool("type --delay 50 'y=1/0'");
    Xdotool("key Return");
    ASSERT_TRUE(WaitFor([&] { return Named("Mirovanta Error$").has_value(); })) << "y=1/0 is refused";
    Xdotool("key Return");
    EXPECT_TRUE(WaitFor([&] { return !Named("Mirovanta Error$").has_value(); }));
    EXPECT_TRUE(Named("Add Equation").has_value()) << "the dialog stays for another try";
    Xdotool("key Escape");
    ASSERT_TRUE(WaitFor([&] { return !Named("Add Equation").has_value(); }));

    constexpr LONG ManageList = 2105;
    constexpr LONG PasteFromHistory = 2164;
    constexpr LONG Website = 2006;
    constexpr LONG UsingHelp = 2002;
    const struct {
        const char* menu;
        LONG command;
        const char* shows; // the start of the window's name, a regular expression
        const char* closingKey;
    } entries[] = {
        {"&Page", ManageList, "Manage List - \\[Page - 1\\]$", "Escape"},
        {"&Page", PasteFromHistory, "View History$", "Escape"},
        {"&Help", Website, "Mirovanta Error$", "Return"},
        {"&Help", UsingHelp, "Mirovanta Help$", nullptr},
    };
    for (const auto& entry : entries) {
        ASSERT_TRUE(ChooseCommand(*frame, entry.menu, entry.command)) << entry.command << " is offered";
        std::optional<Window> shown;
        ASSERT_TRUE(WaitFor([&] { return (shown = Named(entry.shows)).has_value(); }))
            << entry.command << " shows " << entry.shows << "; shown: " << VisibleNames();
        EXPECT_TRUE(WaitFor([&] { return DarkPixels(*shown) > 50; })) << entry.shows << " shows its text";
        if (entry.closingKey != nullptr) {
            Xdotool(std::string("key ") + entry.closingKey);
            EXPECT_TRUE(WaitFor([&] { return !Named(entry.shows).has_value(); })) << entry.shows << " closes";
        }
    }
    EXPECT_TRUE(Named("Mirovanta - ").has_value()) << "the application is still running";
}

// The menus grey what would do nothing, read from each entry's caption as a
// user sees it, in one start of the full application: on an empty 2D page
// every construction is greyed but the two that open a dialog to enter one
// (Enter Shape..., Enter Vector Straight Line...), and the 3D menu with its
// Draw Co-ordinate Box; two points placed and selected with real clicks
// enable the constructions made from two points, the others staying greyed;
// an empty statistics page greys Group Data Set and the dependent fits; a
// complex page with nothing selected greys the complex-number
// constructions but Fractal..., which draws without a selection; an empty
// 3D page greys Undo and Redo.
TEST_F(LiveApplication, MenusGreyWhatWouldDoNothing) {
    StartProgram("mirovanta", {});
    std::optional<Window> question;
    ASSERT_TRUE(WaitFor([&] { return (question = Question()).has_value(); })) << "the question shows";
    std::optional<Window> frame;
    ASSERT_NO_FATAL_FAILURE(AnswerQuestion(*question, frame));

    const std::set<LONG> constructionPopups = {2073, 2074, 2075, 2076, 2077, 2078};
    const auto constructions = [&](const std::set<LONG>& top, const std::set<LONG>& lines,
                                   const std::set<LONG>& points, const std::set<LONG>& curves,
                                   const std::set<LONG>& measurements) {
        return std::vector<mvlookcase>{
            {"&Constructions", 0, nullptr, top, constructionPopups},
            {"&Constructions", 2073, "&Lines", lines, {}},
            {"&Constructions", 2074, "&Points", points, {}},
            {"&Constructions", 2075, "&Curves and Areas", curves, {}},
            {"&Constructions", 2076, "&Measurements", measurements, {}},
            {"&Constructions", 2077, "&Transformations", {}, {}},
        };
    };
    std::vector<mvlookcase> empty2d =
        constructions({CmEnterShapeId}, {}, {CmEnterVectorStraightLineId}, {}, {});
    empty2d.push_back({"&Constructions", 2078, "Complex &Numbers", {}, {}});
    empty2d.push_back({"&3D", 0, nullptr, {}, {}});
    // The clipboard's and the whole page's entries are not looked at.
    const std::set<LONG> outsideThePage = {SelectAllCommand,      CmCopyPageBitmapId,
                                           CmCopyGraphMetafileId, CmCopyEquationsTextId,
                                           CmCopyStatusBarTextId, CmPasteImageId};
    empty2d.push_back({"&Edit", 0, nullptr, {}, outsideThePage});
    for (const mvlookcase& c : empty2d) {
        ExpectLooks(*frame, c, "an empty 2D page");
    }

    // Two points placed, then selected: a click on the first, Shift and a
    // click on the second (both away from the axes, where a click is free).
    const mvscreenrect place = ScreenRect(*frame);
    const POINT first{place.width * 5 / 8, place.height * 3 / 8};
    const POINT second{place.width * 3 / 4, place.height * 5 / 8};
    ASSERT_TRUE(ChooseNestedCommand(*frame, "T&ools", ModesPopup, "&Modes", CmPointModeId));
    for (const POINT at : {first, second}) {
        ClickAt(*frame, at.x, at.y);
    }
    ASSERT_TRUE(ChooseNestedCommand(*frame, "T&ools", ModesPopup, "&Modes", CmSelectModeId));
    ClickAt(*frame, first.x, first.y);
    Xdotool("mousemove --sync " + At(*frame, second.x, second.y) + " keydown shift click 1 keyup shift");
    for (const mvlookcase& c :
         constructions({CmEnterShapeId, CmGroupToShapeId, CmConvertToDataSetId},
                       {CmStraightLineId, CmPerpendicularBisectorId, CmCreateVectorId, CmQuadraticId},
                       {CmEnterVectorStraightLineId, CmMidPointId, CmRatioId, CmLineSegmentId, CmGradientId},
                       {CmCircleRadiusId, CmEquallySpacedPointsId}, {CmTracePointsId})) {
        ExpectLooks(*frame, c, "two points selected");
    }

    ASSERT_TRUE(ChooseCommand(*frame, "&File", CmNew1dStatisticsPageId));
    ASSERT_TRUE(WaitFor([&] { return Named("Mirovanta - \\[Page - 2\\]").has_value(); }));
    {
        SCOPED_TRACE("an empty statistics page");
        const mvpopuprows rows = ShippedRows("&Statistics");
        const struct {
            LONG command;
            mvlook look;
        } entries[] = {{CmEnterRawDataId, mvlook::Enabled},
                       {CmGroupDataSetId, mvlook::Greyed},
                       {CmFitDependentNormalId, mvlook::Greyed},
                       {CmFitDependentPoissonId, mvlook::Greyed}};
        for (const auto& entry : entries) {
            // A row out of view at first is scrolled into view, from the popup's top.
            const std::optional<Window> popup = OpenMenu(*frame, "&Statistics");
            const std::optional<size_t> index = RowOf(rows, entry.command);
            ASSERT_TRUE(popup && index) << entry.command;
            const std::optional<RECT> row = ShowRow(*popup, rows, *index);
            ASSERT_TRUE(row.has_value()) << entry.command;
            const RECT caption{row->left + CaptionLeft, row->top, row->left + CaptionLeft + CaptionProbe,
                               row->bottom};
            mvlook look = mvlook::Blank;
            WaitFor([&] { return (look = TextLook(*popup, caption)) != mvlook::Blank; }, PopupPatience);
            EXPECT_EQ(look, entry.look) << "command " << entry.command << " shows " << NameOf(look);
            CloseMenus({"&Statistics"});
        }
    }

    ASSERT_TRUE(ChooseCommand(*frame, "&File", CmNewComplexNumbersPageId));
    ASSERT_TRUE(WaitFor([&] { return Named("Mirovanta - \\[Page - 3\\]").has_value(); }));
    ExpectLooks(*frame, {"&Constructions", 2078, "Complex &Numbers", {CmFractalId}, {}},
                "a complex page with nothing selected");

    ASSERT_TRUE(ChooseCommand(*frame, "&File", CmNewDirectX3dGraphPageId));
    ASSERT_TRUE(WaitFor([&] { return Named("Mirovanta - \\[Page - 4\\]").has_value(); }, 3 * Patience));
    ExpectLooks(*frame, {"&Edit", 0, nullptr, {}, outsideThePage}, "an empty 3D page");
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

// A new 2D page as a page window saves it, kept open at the size the
// viewer gives its page, so that its grid says where a world point shows.
class mvnewpage {
public:
    explicit mvnewpage(const std::string& path) : page_(0, 0, DefaultSize.cx, DefaultSize.cy) {
        created_ = page_.Create();
        mvmessagepump::PumpPending();
        page_.PageFilePath = mvstring::FromUtf8(path);
        saved_ = created_ && page_.SavePageFile() == 1;
    }
    bool Saved() const { return saved_; }
    // Lays the page out at the viewer's page size.
    void Resize(SIZE size) {
        SetWindowPos(page_.GetHandle(), nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOMOVE);
        mvmessagepump::PumpPending();
    }
    // The page's pixel of a world point.
    POINT Pixel(double x, double y) {
        const mvgrid& grid = page_.GetScene().grid;
        TPoint point(grid.WorldToPixelX(x), grid.WorldToPixelY(y));
        TClientDC dc(page_.GetHandle());
        dc.LPtoDP(&point);
        return {point.x, point.y};
    }

private:
    static constexpr SIZE DefaultSize{640, 480};
    TMVantaApp application_;
    const mvscopedlocale english_{0x0409};
    mvgraphpagetest::TTopLevelPage page_;
    bool created_ = false;
    bool saved_ = false;
};

// On a new 2D page in the viewer, as a user makes them with the command bar,
// the mouse and the context menu: a text box (at the centre of the axes),
// then an angle measure of three points made in Point Mode, then y=sin(x)
// typed after Enter. Each draws, and the ones before it still do, where the
// page's own numbers put them (its grid as a page window of the viewer's
// page size lays it out).
// The context menu is taller than the screen: it scrolls, and the wheel
// brings Angle... into view.
TEST_F(LiveDesktop, ATextBoxThenAnAngleThenACurveAllDraw) {
    const std::string file =
        (std::filesystem::temp_directory_path() / ("mvantaview-new-" + std::to_string(getpid()) + ".mvg2d"))
            .string();
    mvnewpage blank(file);
    ASSERT_TRUE(blank.Saved());
    // Where the page lies in the viewer's window: its place in the viewer's
    // own picture, less the frame drawn around that picture.
    const std::vector<mvpagepicture> shot = TakePictures(file, {{"mvantaview", "--page-type 2D"}});
    ASSERT_EQ(shot[0].status, 0) << shot[0].output;
    const SIZE pageSize{shot[0].page.right - shot[0].page.left, shot[0].page.bottom - shot[0].page.top};
    blank.Resize(pageSize);

    StartHost(file);
    std::optional<Window> frame;
    ASSERT_TRUE(WaitFor([&] { return (frame = Named("Mirovanta - ")).has_value(); })) << "the window opens";
    XWindowAttributes window;
    ASSERT_NE(XGetWindowAttributes(server_, *frame, &window), 0);
    const LONG border = (shot[0].image.size.cx - window.width) / 2;
    const POINT pageAt{shot[0].page.left - border,
                       shot[0].page.top - (shot[0].image.size.cy - window.height - border)};
    // The window's pixel of a world point.
    const auto at = [&](double x, double y) {
        const POINT p = blank.Pixel(x, y);
        return POINT{p.x + pageAt.x, p.y + pageAt.y};
    };
    // A click at a point of a window (the frame's unless named).
    const auto clickIn = [&](Window window, POINT p, const char* button) {
        Xdotool("mousemove --sync " + At(window, p.x, p.y));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        Xdotool(std::string("click ") + button);
    };
    const auto click = [&](POINT p, const char* button) { clickIn(*frame, p, button); };
    const POINT a = at(3, 1), b = at(5, -2), c = at(-4, -2);
    mvviewerplaces places =
        ViewerPlaces({window.width, window.height}, {CmTextBox, CmSelectMode, CmPointMode},
                     {{3, 1}, {5, -2}, {-4, -2}}, CmAngle);
    std::map<LONG, POINT>& buttons = places.buttons;
    ASSERT_EQ(buttons.size(), 3U) << "the viewer's bars show Text Box, Select Mode and Point Mode";
    ASSERT_TRUE(places.entryRow.has_value()) << "the context menu for three points offers Angle...";
    Settled(*frame);

    // Text Box... on the command bar, "Hello" typed, OK.
    const POINT centre = at(0, 0);
    EXPECT_LT(ColourNear(*frame, centre, 12, IsTextBoxBlue), 5) << "no text box yet";
    click(buttons[CmTextBox], "1");
    std::optional<Window> dialog;
    ASSERT_TRUE(WaitFor([&] { return (dialog = Named("Edit Text Box")).has_value(); }))
        << "the Text Box dialog opens";
    Xdotool("type --delay 50 Hello");
    clickIn(*dialog, DialogOk(*dialog), "1");
    ASSERT_TRUE(WaitFor([&] { return !Named("Edit Text Box").has_value(); })) << "OK closes it";
    EXPECT_TRUE(WaitFor([&] { return ColourNear(*frame, centre, 12, IsTextBoxBlue) > 50; }))
        << "the text box shows at the centre of the axes";

    // Three points in Point Mode, the first two caught in a band in Select
    // Mode and the third added with Shift; the context menu's Angle....
    EXPECT_EQ(ColourNear(*frame, b, AngleReach, IsObjectColour), 0) << "no angle yet";
    click(buttons[CmPointMode], "1");
    for (const POINT& p : {a, b, c}) {
        click(p, "1");
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    click(buttons[CmSelectMode], "1");
    Xdotool("mousemove --sync " + At(*frame, a.x - 15, a.y - 15) + " mousedown 1");
    Xdotool("mousemove --sync " + At(*frame, (a.x + b.x) / 2, (a.y + b.y) / 2));
    Xdotool("mousemove --sync " + At(*frame, b.x + 15, b.y + 15) + " mouseup 1");
    Xdotool("keydown shift");
    click(c, "1");
    Xdotool("keyup shift");
    const POINT empty = at(-5, 3);
    click(empty, "3");
    std::optional<Window> menu;
    ASSERT_TRUE(WaitFor([&] { return (menu = Named("Axes Context Popup")).has_value(); }))
        << "the context menu opens";
    const std::optional<RECT> angle = ShowRow(*menu, places.menuRows, *places.entryRow);
    ASSERT_TRUE(angle.has_value());
    Xdotool("mousemove --sync " + At(*menu, MenuTextLeft, (angle->top + angle->bottom) / 2));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Xdotool("click 1");
    ASSERT_TRUE(WaitFor([&] { return (dialog = Named("Edit Angle Measure")).has_value(); }))
        << "Angle... opens its dialog";
    Xdotool("key Return");
    ASSERT_TRUE(WaitFor([&] { return !Named("Edit Angle Measure").has_value(); })) << "Enter is OK";
    EXPECT_TRUE(WaitFor([&] { return ColourNear(*frame, b, AngleReach, IsObjectColour) > 10; }))
        << "the angle's arc shows at its vertex";
    // The dialog lay over the centre: the page repaints what it uncovered in its own time.
    EXPECT_TRUE(WaitFor([&] { return ColourNear(*frame, centre, 12, IsTextBoxBlue) > 50; }))
        << "the text box still shows";

    // Enter on the page: Add Equation; y=sin(x) typed; Enter is OK.
    click(at(-5, -3), "1");
    Xdotool("key Return");
    ASSERT_TRUE(WaitFor([&] { return Named("Add Equation").has_value(); })) << "Enter opens Add Equation";
    Xdotool("type --delay 50 'y=sin(x)'");
    Xdotool("key Return");
    ASSERT_TRUE(WaitFor([&] { return !Named("Add Equation").has_value(); })) << "Enter is OK";
    const auto curveShown = [&] {
        int shown = 0;
        for (double x : {-5.3, -4.1, -2.9, 1.7, 2.3, 4.4}) {
            shown += ColourNear(*frame, at(x, std::sin(x)), 2, IsObjectColour) > 0 ? 1 : 0;
        }
        return shown >= 5;
    };
    EXPECT_TRUE(WaitFor(curveShown)) << "y=sin(x) shows where its values put it";
    EXPECT_TRUE(WaitFor([&] { return ColourNear(*frame, b, AngleReach, IsObjectColour) > 10; }))
        << "the angle still shows";
    EXPECT_TRUE(WaitFor([&] { return ColourNear(*frame, centre, 12, IsTextBoxBlue) > 50; }))
        << "the text box still shows";
    std::filesystem::remove(file);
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
    std::optional<Window> frame;
    ASSERT_TRUE(WaitFor([&] { return (frame = Named("Mirovanta - ")).has_value(); }))
        << "the host is still running";
    // Once its page has settled the host has done with the file.
    EXPECT_EQ(Settled(*frame).red, 0) << "no curve: the page is empty";
    EXPECT_FALSE(Named("Mirovanta Error").has_value()) << "one message, not another";
}

// Where things lie on a picture of the screen or of a printed sheet: the
// bounds of the pixels that pass a test, and the same as shares of a
// sheet's width and height.
struct mvbounds {
    int left = INT_MAX;
    int top = INT_MAX;
    int right = -1;
    int bottom = -1;
    bool Empty() const { return right < left; }
    void Add(int x, int y) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
};
struct mvshares {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};
mvshares SharesOf(const mvbounds& part, const mvbounds& sheet) {
    const double width = std::max(1, sheet.right - sheet.left);
    const double height = std::max(1, sheet.bottom - sheet.top);
    return {(part.left - sheet.left) / width, (part.top - sheet.top) / height,
            (part.right - sheet.left) / width, (part.bottom - sheet.top) / height};
}
bool IsCurveRed(unsigned r, unsigned g, unsigned b) {
    return r > 180 && g < 150 && b < 150 && r > g + 80;
}
// The pictures of a page's curve and of its key's colour box on a sheet:
// the red pixels in two groups of rows, the curve's above the key's.
struct mvsheetparts {
    mvbounds sheet;
    mvbounds curve;
    mvbounds keyBox;
};
mvsheetparts PartsOnSheet(const mvbounds& sheet, const std::function<COLORREF(int, int)>& pixel) {
    mvsheetparts parts{sheet, {}, {}};
    std::vector<std::vector<int>> redRows;
    int lastRedRow = -1;
    for (int y = sheet.top; y <= sheet.bottom; ++y) {
        for (int x = sheet.left; x <= sheet.right; ++x) {
            const COLORREF colour = pixel(x, y);
            if (!IsCurveRed(GetRValue(colour), GetGValue(colour), GetBValue(colour))) {
                continue;
            }
            // A gap of rows without red starts the key's group.
            if (lastRedRow >= 0 && y - lastRedRow > 3 && !parts.curve.Empty()) {
                parts.keyBox.Add(x, y);
            } else if (parts.keyBox.Empty()) {
                parts.curve.Add(x, y);
            } else {
                parts.keyBox.Add(x, y);
            }
            lastRedRow = y;
        }
    }
    return parts;
}

// A lesson's pictures in one start of the full application, each probed
// where its own numbers put it: a constant animated from the Constant
// Controller's play button moves the curve between the shapes of the
// values it takes; the print preview lays the page out as the PDF printed
// through File > Print; a statistics page's Stem and Leaf lists only the
// data's stems under a rule one line wide, and its Mean ±3 std. devs. lie
// over the data's axis; a picture file dragged from another program onto
// the instructions shows in them.
class LiveLesson : public LiveApplication {
protected:
    // A point of a dialog given in dialog units, from its client size in
    // pixels and in dialog units.
    POINT DialogPoint(Window dialog, SIZE units, double x, double y) {
        const mvscreenrect place = ScreenRect(dialog);
        return {static_cast<int>(std::lround(x * place.width / units.cx)),
                static_cast<int>(std::lround(y * place.height / units.cy))};
    }
    void ClickUnits(Window dialog, SIZE units, double x, double y) {
        const POINT at = DialogPoint(dialog, units, x, y);
        ClickAt(dialog, at.x, at.y);
    }
    // File > Print to GTK's file printer (writing its own name in the
    // program's folder), clicked as a user would; the sheet rasterised.
    void PrintToFile(Window frame, const std::filesystem::path& printed,
                     std::optional<mvrasterizedpdf>& paper) {
        std::filesystem::remove(printed);
        ASSERT_TRUE(ChooseCommand(frame, "&File", PrintCommand));
        std::optional<Window> printDialog;
        ASSERT_TRUE(WaitFor([&] { return (printDialog = Named("Print$")).has_value(); })) << VisibleNames();
        ClickAt(*printDialog, FirstPrinter.x, FirstPrinter.y);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        Xdotool("key Return");
        ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(printed) && !Named("Print$").has_value(); }))
            << "the page prints to " << printed;
        ASSERT_TRUE(
            WaitFor([&] { return (paper = mvrasterizedpdf::Rasterize(printed, PrintedDpi)).has_value(); }));
    }
    // An edit of a dialog given a new text: its old one taken away first.
    void TypeInto(Window dialog, SIZE units, double x, double y, const std::string& text) {
        ClickUnits(dialog, units, x, y);
        Xdotool("key End BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace");
        Xdotool("type --delay 50 '" + text + "'");
    }
    // The window's pixels within a rectangle that pass the test.
    int CountIn(Window window, const RECT& area, bool (*test)(unsigned r, unsigned g, unsigned b)) {
        const POINT centre{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
        return ColourNear(window, centre, std::min(area.right - area.left, area.bottom - area.top) / 2, test);
    }
    static bool IsDark(unsigned r, unsigned g, unsigned b) { return r + g + b < 3 * 100; }

    // The whole window as pixels (0x00RRGGBB by row).
    struct mvgrab {
        int width = 0;
        int height = 0;
        std::vector<unsigned long> pixels;
        unsigned long At(int x, int y) const {
            return x < 0 || y < 0 || x >= width || y >= height
                       ? 0
                       : pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
        }
        bool Dark(int x, int y) const {
            const unsigned long p = At(x, y);
            return IsDark((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
        }
        bool White(int x, int y) const { return At(x, y) == 0xFFFFFF; }
    };
    mvgrab Grab(Window window) {
        mvgrab grab;
        XWindowAttributes attributes;
        if (XGetWindowAttributes(server_, window, &attributes) == 0) {
            return grab;
        }
        XImage* image =
            XGetImage(server_, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
        if (image == nullptr) {
            return grab;
        }
        grab.width = image->width;
        grab.height = image->height;
        grab.pixels.reserve(static_cast<size_t>(grab.width) * static_cast<size_t>(grab.height));
        for (int y = 0; y < grab.height; ++y) {
            for (int x = 0; x < grab.width; ++x) {
                grab.pixels.push_back(XGetPixel(image, x, y) & 0xFFFFFF);
            }
        }
        XDestroyImage(image);
        return grab;
    }
    static COLORREF ColourOf(unsigned long pixel) {
        return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
    }

    // Runs of columns (or of rows) where the test holds, as their middles.
    static std::vector<double> Middles(const std::vector<bool>& marked) {
        std::vector<double> middles;
        for (size_t i = 0; i < marked.size(); ++i) {
            if (!marked[i]) {
                continue;
            }
            const size_t start = i;
            while (i + 1 < marked.size() && marked[i + 1]) {
                ++i;
            }
            middles.push_back((start + i) / 2.0);
        }
        return middles;
    }

    // The results pane's text view: read only, it shows the button face
    // (the page around it is white). The rightmost run of that colour at
    // the middle height wider than the frame's margins, from its first row
    // of that colour to its last in its left margin, where no text is.
    static std::optional<mvbounds> ResultsView(const mvgrab& frame) {
        const int middle = frame.height / 2;
        const auto face = [&](int x, int y) { return frame.At(x, y) == ResultsFace; };
        for (int x = frame.width - 1; x > 0; --x) {
            if (!face(x, middle)) {
                continue;
            }
            mvbounds view;
            view.right = x;
            while (x > 0 && face(x - 1, middle)) {
                --x;
            }
            view.left = x;
            if (view.right - view.left < ResultsViewWidth) {
                continue;
            }
            view.top = middle;
            while (view.top > 0 && face(view.left, view.top - 1)) {
                --view.top;
            }
            view.bottom = middle;
            while (view.bottom < frame.height - 1 && face(view.left, view.bottom + 1)) {
                ++view.bottom;
            }
            return view;
        }
        return std::nullopt;
    }

    // The lines of text in the view (runs of rows with dark pixels), and
    // which of them hold a rule: a dark run across most of the view's width.
    struct mvtextline {
        int top = 0;
        int bottom = 0;
        bool rule = false;
    };
    static std::vector<mvtextline> TextLines(const mvgrab& frame, const mvbounds& view) {
        std::vector<mvtextline> lines;
        const int width = view.right - view.left;
        for (int y = view.top; y <= view.bottom; ++y) {
            int dark = 0;
            int run = 0;
            int longest = 0;
            for (int x = view.left + 2; x < view.right - 1; ++x) {
                const bool isDark = frame.Dark(x, y);
                dark += isDark ? 1 : 0;
                run = isDark ? run + 1 : 0;
                longest = std::max(longest, run);
            }
            if (dark == 0) {
                continue;
            }
            if (lines.empty() || y > lines.back().bottom + 1) {
                lines.push_back({y, y, false});
            }
            lines.back().bottom = y;
            lines.back().rule = lines.back().rule || longest >= width * 3 / 4;
        }
        return lines;
    }

    // The x axis: the row of the page with the most dark pixels; the y axis
    // the column with the most above it.
    static POINT Axes(const mvgrab& frame, int pageRight) {
        POINT axes{-1, -1};
        int most = 0;
        for (int y = ApplicationPageTop; y < frame.height - PageBottomMargin - KeyStripHeight; ++y) {
            int dark = 0;
            for (int x = 0; x < pageRight; ++x) {
                dark += frame.Dark(x, y) ? 1 : 0;
            }
            if (dark > most) {
                most = dark;
                axes.y = y;
            }
        }
        most = 0;
        for (int x = 0; x < pageRight; ++x) {
            int dark = 0;
            for (int y = ApplicationPageTop; y < axes.y; ++y) {
                dark += frame.Dark(x, y) ? 1 : 0;
            }
            if (dark > most) {
                most = dark;
                axes.x = x;
            }
        }
        return axes;
    }

    static constexpr LONG ConstantControllerCommand = CmConstantControllerId;
    static constexpr LONG PrintCommand = 24337;
    static constexpr LONG NewStatisticsPageCommand = CmNew1dStatisticsPageId;
    static constexpr LONG EnterRawDataCommand = CmEnterRawDataId;
    static constexpr LONG StemAndLeafCommand = CmStemAndLeafDiagramId;
    static constexpr LONG MeanThreeStdDevsCommand = CmMeanThreeStdDevsId;
    // The Constant Controller (287 by 44 dialog units) and its buttons' middles.
    static constexpr SIZE ControllerUnits{287, 44};
    static constexpr POINT PlayAllButton{21, 15};
    static constexpr POINT PlayButton{102, 15};
    static constexpr POINT StopButton{102, 28};
    static constexpr POINT OptionsButton{54, 23};
    static constexpr RECT PlayAllIcon{15, 10, 27, 21};
    static constexpr RECT FasterIcon{110, 17, 122, 28};
    // Edit Constant Options (240 by 180): Animation - Repeat, the range's
    // start, finish and step, and OK.
    static constexpr SIZE OptionsUnits{240, 180};
    static constexpr POINT RepeatChoice{21, 51};
    static constexpr POINT StartEdit{67, 106};
    static constexpr POINT FinishEdit{136, 106};
    static constexpr POINT StepEdit{207, 106};
    static constexpr POINT OptionsOk{31, 169};
    // The data set's dialog: its first cell and OK, in pixels from its corner.
    static constexpr POINT FirstCell{86, 127};
    static constexpr POINT RawDataOk{189, 384};
    // GTK's print dialog: its first printer's row, in pixels from its corner.
    static constexpr POINT FirstPrinter{83, 103};
    // Edit Text Box (280 by 150 dialog units) and its Edit Font button.
    static constexpr SIZE TextBoxUnits{280, 150};
    static constexpr POINT EditFontButton{153, 137};
    // GTK's font dialog: its size field and Select button, in pixels from
    // its bottom-right corner.
    static constexpr int FontSizeFromRight = 121;
    static constexpr int FontSizeFromBottom = 66;
    static constexpr int FontSelectFromRight = 51;
    static constexpr int FontSelectFromBottom = 25;
    static constexpr int PreviewBarHeight = 56; // the tool bar and the grey above the sheet
    static constexpr int PreviewToolBarHeight = 28;
    static constexpr int PreviewArrowSplit = 24; // between the previous and next page arrows
    static constexpr int PreviewArrowsEnd = 46;  // before the page view buttons
    static constexpr int PrintedDpi = 50;
    static constexpr int ResultsPaneGap = 10;
    static constexpr int ResultsViewWidth = 120; // wider than the frame's margins
    static constexpr unsigned long ResultsFace =
        0xF0F0F0; // the read-only view's ground // the splitter left of the results pane
    static constexpr int MarkReach = 30;         // the Mean ±3 marks' height above the axis
    static constexpr int EditorBelowCentre = 60; // into the instructions' text
    static constexpr int KeyStripHeight = 80;    // the key boxes below the page's axes
    static constexpr double SheetSlack = 0.015;
};

TEST_F(LiveLesson, AnimationPreviewPrintStatisticsAndADroppedPictureShowWhereTheirNumbersSay) {
    // The print goes to GTK's file printer's own name in the program's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("mvlive-lesson-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path printed = folder / "output.pdf";
    const std::filesystem::path picture = folder / "green.png";
    {
        // A 48 by 32 picture of one green, as a file manager would offer it.
        static constexpr unsigned char Green[] =
            "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x30\x00\x00\x00\x20"
            "\x08\x02\x00\x00\x00\xdb\xb6\x6c\x4b\x00\x00\x00\x2e\x49\x44\x41\x54\x78\xda\xed\xce\x41\x0d\x00"
            "\x00\x08\x00\xa1\xeb\x9f\xc2\xa8\xb6\x70\x3e\xd8\x08\x40\x4d\xbf\x08\x09\x09\x09\x09\x09\x09\x09"
            "\x09\x09\x09\x09\x09\x09\x09\x09\x09\x5d\x5a\x10\x02\xc0\x2e\x44\x19\x7a\x84\x00\x00\x00\x00\x49"
            "\x45\x4e\x44\xae\x42\x60\x82";
        std::ofstream(picture, std::ios::binary)
            .write(reinterpret_cast<const char*>(Green), sizeof Green - 1);
    }
    const std::filesystem::path home = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    StartProgram("mirovanta", {});
    std::filesystem::current_path(home);
    std::optional<Window> question;
    ASSERT_TRUE(WaitFor([&] { return (question = Question()).has_value(); })) << "the question shows";
    std::optional<Window> frame;
    ASSERT_NO_FATAL_FAILURE(AnswerQuestion(*question, frame));
    ASSERT_TRUE(EnterEquation(*frame, "y=ax^2"));
    ASSERT_TRUE(WaitFor([&] { return Page(*frame).red > 100; })) << "y=ax^2 is drawn, a = 1";

    // The Constant Controller: a manual letter cannot play all, and its
    // button shows so; animated, it can.
    ASSERT_TRUE(ChooseCommand(*frame, "&Page", ConstantControllerCommand));
    std::optional<Window> controller;
    ASSERT_TRUE(WaitFor([&] { return (controller = Named("Constant Controller")).has_value(); }));
    const auto iconArea = [&](const RECT& units) {
        const POINT from = DialogPoint(*controller, ControllerUnits, units.left, units.top);
        const POINT to = DialogPoint(*controller, ControllerUnits, units.right, units.bottom);
        return RECT{from.x, from.y, to.x, to.y};
    };
    const RECT icon = iconArea(PlayAllIcon);
    // Once the enabled Faster button shows its picture the window is drawn.
    ASSERT_TRUE(WaitFor([&] { return CountIn(*controller, iconArea(FasterIcon), IsDark) > 10; }));
    EXPECT_EQ(CountIn(*controller, icon, IsDark), 0) << "Play All shows greyed for a manual letter";
    ClickUnits(*controller, ControllerUnits, OptionsButton.x, OptionsButton.y);
    std::optional<Window> options;
    ASSERT_TRUE(WaitFor([&] { return (options = Named("Edit Constant Options")).has_value(); }));
    ClickUnits(*options, OptionsUnits, RepeatChoice.x, RepeatChoice.y);
    TypeInto(*options, OptionsUnits, StartEdit.x, StartEdit.y, "1");
    TypeInto(*options, OptionsUnits, FinishEdit.x, FinishEdit.y, "4");
    TypeInto(*options, OptionsUnits, StepEdit.x, StepEdit.y, "3");
    ClickUnits(*options, OptionsUnits, OptionsOk.x, OptionsOk.y);
    ASSERT_TRUE(WaitFor([&] { return !Named("Edit Constant Options").has_value(); }));
    EXPECT_TRUE(WaitFor([&] { return CountIn(*controller, icon, IsDark) > 10; }))
        << "Play All shows enabled for an animated letter";

    // Play: a runs 1, 4, 1, 4, ... and the parabola y = a x^2 is half as
    // wide at a = 4 as at a = 1, at the same height above its vertex.
    ClickUnits(*controller, ControllerUnits, PlayButton.x, PlayButton.y);
    std::vector<int> widths;
    const bool bothShapes = WaitFor([&] {
        const mvpage page = Page(*frame);
        if (page.lowestRedY > 0) {
            widths.push_back(ParabolaWidth(*frame, page));
        }
        for (const int wide : widths) {
            for (const int narrow : widths) {
                if (narrow > 0 && std::abs(static_cast<double>(wide) / narrow - 2.0) < 0.2) {
                    return true;
                }
            }
        }
        return false;
    });
    std::string seen;
    for (const int width : widths) {
        seen += " " + std::to_string(width);
    }
    EXPECT_TRUE(bothShapes) << "the curve takes the shapes of a = 1 and a = 4; widths seen:" << seen;
    ClickUnits(*controller, ControllerUnits, StopButton.x, StopButton.y);
    const mvpicture stopped = Settled(*frame);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(Picture(*frame), stopped) << "Stop ends the animation";

    // The preview: the curve and the key's colour box lie on its sheet
    // where they lie on the sheet printed. Previous page points left,
    // next page right.
    ASSERT_TRUE(ChooseCommand(*frame, "&File", PrintPreviewCommand));
    std::optional<Window> preview;
    ASSERT_TRUE(WaitFor([&] {
        for (const Window window : WindowsNamed("^Mirovanta - ")) {
            if (window != *frame) {
                preview = window;
            }
        }
        return preview.has_value() && Page(*preview).red > 20;
    })) << "the preview shows the curve";
    const mvgrab shown = Grab(*preview);
    mvbounds sheet;
    for (int y = PreviewBarHeight; y < shown.height; ++y) {
        for (int x = 0; x < shown.width; ++x) {
            if (shown.White(x, y)) {
                sheet.Add(x, y);
            }
        }
    }
    ASSERT_FALSE(sheet.Empty()) << "the sheet shows";
    const mvsheetparts onScreen = PartsOnSheet(sheet, [&](int x, int y) { return ColourOf(shown.At(x, y)); });
    // The arrows (greyed: one page only): the tip of each is its narrowest column.
    const auto arrowTip = [&](int from, int to) {
        std::vector<int> columns;
        for (int x = from; x < to; ++x) {
            int dark = 0;
            for (int y = 0; y < PreviewToolBarHeight; ++y) {
                const unsigned long p = shown.At(x, y);
                dark += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 3 * 166 ? 1 : 0;
            }
            if (dark > 0) {
                columns.push_back(dark);
            }
        }
        return columns.size() < 2 ? 0 : (columns.front() < columns.back() ? -1 : 1);
    };
    EXPECT_EQ(arrowTip(0, PreviewArrowSplit), -1) << "previous page points left";
    EXPECT_EQ(arrowTip(PreviewArrowSplit, PreviewArrowsEnd), 1) << "next page points right";
    Xdotool("key Escape");
    ASSERT_TRUE(WaitFor([&] { return !Viewable(*preview) && Viewable(*frame); }));

    // File > Print to GTK's file printer, clicked as a user would.
    std::optional<mvrasterizedpdf> paper;
    ASSERT_NO_FATAL_FAILURE(PrintToFile(*frame, printed, paper));
    const mvsheetparts onPaper = PartsOnSheet({0, 0, paper->Width() - 1, paper->Height() - 1},
                                              [&](int x, int y) { return paper->Pixel(x, y); });
    for (const auto& [name, screen, printout] : {std::tuple{"curve", onScreen.curve, onPaper.curve},
                                                 std::tuple{"key", onScreen.keyBox, onPaper.keyBox}}) {
        ASSERT_FALSE(screen.Empty() || printout.Empty()) << name << " shows on both sheets";
        const mvshares previewed = SharesOf(screen, onScreen.sheet);
        const mvshares paperShares = SharesOf(printout, onPaper.sheet);
        EXPECT_NEAR(previewed.left, paperShares.left, SheetSlack) << name << "'s left";
        EXPECT_NEAR(previewed.right, paperShares.right, SheetSlack) << name << "'s right";
        EXPECT_NEAR(previewed.top, paperShares.top, SheetSlack) << name << "'s top";
        EXPECT_NEAR(previewed.bottom, paperShares.bottom, SheetSlack) << name << "'s bottom";
    }

    // A statistics page: the data 3 to 12 entered as raw data.
    ASSERT_TRUE(ChooseCommand(*frame, "&File", NewStatisticsPageCommand));
    ASSERT_TRUE(WaitFor([&] { return Named("Mirovanta - \\[Page - 2\\]").has_value(); }));
    ASSERT_TRUE(ChooseCommand(*frame, "&Statistics", EnterRawDataCommand));
    std::optional<Window> rawData;
    ASSERT_TRUE(WaitFor([&] { return (rawData = Named("Edit Raw Data Set")).has_value(); }));
    ClickAt(*rawData, FirstCell.x, FirstCell.y);
    for (int value = 3; value <= 12; ++value) {
        Xdotool("type --delay 50 '" + std::to_string(value) + "'");
        Xdotool("key Down");
    }
    ClickAt(*rawData, RawDataOk.x, RawDataOk.y);
    ASSERT_TRUE(WaitFor([&] { return !Named("Edit Raw Data Set").has_value(); }));

    // Stem and Leaf: the title, the stems 0 and 10 and one rule.
    ASSERT_TRUE(ChooseCommand(*frame, "&Statistics", StemAndLeafCommand));
    std::optional<mvbounds> view;
    std::vector<mvtextline> lines;
    EXPECT_TRUE(WaitFor([&] {
        const mvgrab now = Grab(*frame);
        view = ResultsView(now);
        lines = view ? TextLines(now, *view) : std::vector<mvtextline>{};
        return std::any_of(lines.begin(), lines.end(), [](const mvtextline& line) { return line.rule; });
    })) << "the results show with their rule";
    const auto firstRule =
        std::find_if(lines.begin(), lines.end(), [](const mvtextline& line) { return line.rule; });
    const auto rules =
        std::count_if(lines.begin(), lines.end(), [](const mvtextline& line) { return line.rule; });
    EXPECT_EQ(rules, 1) << "the rule is one line";
    // The title may wrap to two lines; stems 20 to 90 would add eight.
    const auto above = std::distance(lines.begin(), firstRule);
    EXPECT_TRUE(above >= 3 && above <= 4) << above << " lines above the rule";

    // Mean ±3 std. devs.: seven marks s apart about the mean (7.5, s =
    // 2.87228, the population's), placed on the data's axis.
    ASSERT_TRUE(ChooseCommand(*frame, "&Statistics", MeanThreeStdDevsCommand));
    std::vector<double> marks;
    POINT axes{};
    EXPECT_TRUE(WaitFor([&] {
        const mvgrab now = Grab(*frame);
        const int pageRight = view ? view->left - ResultsPaneGap : now.width;
        axes = Axes(now, pageRight);
        std::vector<bool> red(static_cast<size_t>(std::max(pageRight, 0)));
        for (int x = 0; x < pageRight; ++x) {
            for (int y = axes.y - MarkReach; y < axes.y; ++y) {
                const unsigned long p = now.At(x, y);
                red[static_cast<size_t>(x)] =
                    red[static_cast<size_t>(x)] || IsCurveRed((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
            }
        }
        marks = Middles(red);
        return marks.size() == 7;
    })) << marks.size()
        << " marks";
    if (marks.size() == 7) {
        const double spacing = (marks[6] - marks[0]) / 6;
        for (size_t i = 0; i < marks.size(); ++i) {
            EXPECT_NEAR(marks[i], marks[0] + static_cast<double>(i) * spacing, 2.0) << "mark " << i;
        }
        EXPECT_NEAR((marks[3] - axes.x) / spacing, 7.5 / 2.87228, 0.1) << "the mean's place from x = 0";
        EXPECT_GT(marks[6] - marks[0], ScreenRect(*frame).width / 2) << "spread over the page";
    }

    // The instructions: a PNG file dragged from another program's window
    // (XDND) onto the editor shows there.
    ASSERT_TRUE(ChooseCommand(*frame, "&Page", EditInstructionsCommand));
    std::optional<Window> instructions;
    ASSERT_TRUE(WaitFor([&] { return (instructions = Named("Instructions")).has_value(); }));
    const mvscreenrect editor = ScreenRect(*instructions);
    pid_t source = 0;
    const std::string sourceProgram = MV_BINARY_DIR "/tests/mvdragsource";
    const std::string sourceFile = picture.string();
    char* sourceArguments[] = {const_cast<char*>(sourceProgram.c_str()),
                               const_cast<char*>(sourceFile.c_str()), nullptr};
    ASSERT_EQ(posix_spawn(&source, sourceProgram.c_str(), nullptr, nullptr, sourceArguments, environ), 0);
    std::optional<Window> from;
    EXPECT_TRUE(WaitFor([&] { return (from = Named("mvdragsource")).has_value(); }));
    const auto greenPixels = [&] {
        return ColourNear(
            *instructions, {editor.width / 2, editor.height / 2},
            std::min(editor.width, editor.height) / 2 - 1,
            [](unsigned r, unsigned g, unsigned b) { return r < 40 && g > 130 && g < 190 && b < 40; });
    };
    if (from) {
        const mvscreenrect start = ScreenRect(*from);
        Xdotool("mousemove --sync " + std::to_string(start.CentreX()) + " " +
                std::to_string(start.CentreY()) + " mousedown 1");
        // Past GTK's drag threshold, then over the editor, pausing as a hand does.
        for (const auto& [x, y] :
             {std::pair{start.CentreX() + 10, start.CentreY() + 10},
              std::pair{start.CentreX() + 30, start.CentreY() + 30},
              std::pair{editor.CentreX(), editor.CentreY() + EditorBelowCentre},
              std::pair{editor.CentreX() + 4, editor.CentreY() + EditorBelowCentre + 4}}) {
            Xdotool("mousemove --sync " + std::to_string(x) + " " + std::to_string(y) + " sleep 0.3");
        }
        Xdotool("mouseup 1");
        int status = -1;
        EXPECT_TRUE(WaitFor([&] { return waitpid(source, &status, WNOHANG) == source; })) << "the drag ends";
        source = 0;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the drop was taken";
        EXPECT_TRUE(WaitFor([&] { return greenPixels() >= 48 * 32 * 9 / 10; }))
            << "the picture shows: " << greenPixels() << " of its 1536 pixels";
    }
    if (source > 0) {
        kill(source, SIGTERM);
        waitpid(source, nullptr, 0);
    }

    // A picture another program copied goes into the text with Ctrl+V, as
    // Edit > Paste puts it there.
    constexpr int PastedWidth = 40;
    constexpr int PastedHeight = 30;
    const std::string png = RedPng(PastedWidth, PastedHeight);
    ASSERT_FALSE(png.empty());
    mvdesktoppicture copied(DisplayString(server_), png);
    ASSERT_TRUE(copied.Owned());
    const int redBefore = RedPixels(*instructions);
    ClickAt(*instructions, editor.width / 2, editor.height / 2 + EditorBelowCentre);
    Xdotool("key ctrl+End ctrl+v");
    EXPECT_TRUE(WaitFor([&] {
        return RedPixels(*instructions) - redBefore >= PastedWidth * PastedHeight * 9 / 10;
    })) << "Ctrl+V pastes the picture: "
        << RedPixels(*instructions) - redBefore << " of its " << PastedWidth * PastedHeight << " pixels";
    std::filesystem::remove_all(folder);
}

// A picture another program copied is pasted with Ctrl+V into the text box
// dialog of Page > Text Box..., and the box's font made bold 16 points in
// GTK's font dialog (Edit Font...); after OK the box shows the picture on
// the page. A point's text box (typeset) refuses a pasted picture with a
// message and shows none. Saved with File > Save, closed with Close All and
// opened again with File > Open, the picture shows where the box's own
// numbers put it (the saved file read into a page window of the shown
// page's size) and the font reads back bold 16 points; printed with
// File > Print to GTK's file printer, the picture is on the sheet.
TEST_F(LiveLesson, ATextBoxKeepsItsPictureAndFontThroughSaveReopenAndPrint) {
    constexpr int PictureWidth = 48;
    constexpr int PictureHeight = 32;
    const std::string png = mvSolidPng(PictureWidth, PictureHeight, 0xDC0000);
    ASSERT_FALSE(png.empty());
    // The print goes to GTK's file printer's own name in the program's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("mvlive-textbox-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "picture.mvg2d").string();
    const std::filesystem::path printed = folder / "output.pdf";

    std::optional<Window> frame;
    const std::filesystem::path home = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    StartAtFirstPage(frame);
    std::filesystem::current_path(home);
    ASSERT_TRUE(frame.has_value());
    const int pictureArea = PictureWidth * PictureHeight;
    EXPECT_LT(Page(*frame).red, pictureArea / 4) << "nothing red on the new page";

    mvdesktoppicture copied(DisplayString(server_), png);
    ASSERT_TRUE(copied.Owned());
    ASSERT_TRUE(ChooseCommand(*frame, "&Page", CmTextBox));
    std::optional<Window> dialog;
    ASSERT_TRUE(WaitFor([&] { return (dialog = Named("Edit Text Box")).has_value(); })) << "the dialog opens";
    Xdotool("key ctrl+v");
    EXPECT_TRUE(WaitFor([&] { return RedPixels(*dialog) > pictureArea * 9 / 10; }))
        << "the editor shows the picture: " << RedPixels(*dialog);
    // Edit Font...: the size typed into GTK's font dialog, its face the box's bold one.
    ClickUnits(*dialog, TextBoxUnits, EditFontButton.x, EditFontButton.y);
    std::optional<Window> font;
    ASSERT_TRUE(WaitFor([&] { return (font = Named("Font$")).has_value(); })) << VisibleNames();
    Settled(*font, 0);
    const mvscreenrect chooser = ScreenRect(*font);
    Xdotool("mousemove --sync " +
            At(*font, chooser.width - FontSizeFromRight, chooser.height - FontSizeFromBottom) +
            " click --repeat 3 --delay 80 1");
    Xdotool("key ctrl+a");
    Xdotool("type --delay 50 16");
    Xdotool("key Tab");
    ClickAt(*font, chooser.width - FontSelectFromRight, chooser.height - FontSelectFromBottom);
    ASSERT_TRUE(WaitFor([&] { return !Named("Font$").has_value(); })) << "Select closes the font dialog";
    ClickAt(*dialog, DialogOk(*dialog).x, DialogOk(*dialog).y);
    ASSERT_TRUE(WaitFor([&] { return !Named("Edit Text Box").has_value(); })) << "OK closes it";
    EXPECT_TRUE(WaitFor([&] { return Page(*frame).red > pictureArea * 9 / 10; })) << "the box shows it";

    // A point placed and selected; its text box refuses the picture, saying why.
    const mvscreenrect place = ScreenRect(*frame);
    const POINT spot{place.width * 3 / 4, place.height * 5 / 8};
    ASSERT_TRUE(ChooseNestedCommand(*frame, "T&ools", ModesPopup, "&Modes", CmPointModeId));
    ClickAt(*frame, spot.x, spot.y);
    ASSERT_TRUE(ChooseNestedCommand(*frame, "T&ools", ModesPopup, "&Modes", CmSelectModeId));
    ClickAt(*frame, spot.x, spot.y);
    const int redBefore = Page(*frame).red;
    ASSERT_TRUE(ChooseCommand(*frame, "&Page", CmTextBox));
    ASSERT_TRUE(WaitFor([&] { return (dialog = Named("Edit Text Box")).has_value(); })) << "the dialog opens";
    Xdotool("key ctrl+v");
    EXPECT_TRUE(WaitFor([&] { return WindowsNamed("^Edit Text Box$").size() == 2; }))
        << "a message says the box cannot keep the picture; shown: " << VisibleNames();
    Xdotool("key Return");
    EXPECT_TRUE(WaitFor([&] { return WindowsNamed("^Edit Text Box$").size() == 1; })) << "Return closes it";
    EXPECT_LT(RedPixels(*dialog), pictureArea / 10) << "the editor shows no picture";
    ClickAt(*dialog, DialogOk(*dialog).x, DialogOk(*dialog).y);
    ASSERT_TRUE(WaitFor([&] { return !Named("Edit Text Box").has_value(); })) << "OK closes it";
    EXPECT_LT(Page(*frame).red, redBefore + pictureArea / 10) << "no second picture on the page";

    ASSERT_TRUE(ChooseCommand(*frame, "&File", SaveCommand));
    ASSERT_TRUE(WaitFor([&] { return Named("Save As").has_value(); })) << "a new page asks for its name";
    Xdotool("key ctrl+a");
    Xdotool("type --delay 20 '" + file + "'");
    Xdotool("key Return");
    ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(file) && !Named("Save As").has_value(); }))
        << "the page is saved";
    ASSERT_TRUE(ChooseCommand(*frame, "&Window", CloseAllCommand));
    ASSERT_TRUE(WaitFor([&] { return Named("Mirovanta$").has_value(); })) << "the saved page closes unasked";
    ASSERT_TRUE(ChooseCommand(*frame, "&File", OpenCommand));
    ASSERT_TRUE(WaitFor([&] { return Named("Open").has_value(); }));
    // The chooser's location field takes the whole name.
    Xdotool("key ctrl+l");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Xdotool("type --delay 20 '" + file + "'");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Xdotool("key Return");
    ASSERT_TRUE(WaitFor([&] { return !Named("Open").has_value(); })) << "shown: " << VisibleNames();
    ASSERT_TRUE(WaitFor([&] { return Named("Mirovanta - ").has_value() && Page(*frame).red > 0; }))
        << "the page opens again; shown: " << VisibleNames() << " red " << Page(*frame).red;
    Settled(*frame);

    // The shown page: its white client area below the tabs, above the status bar.
    const std::optional<RECT> white = WhitePage(*frame);
    ASSERT_TRUE(white.has_value());
    {
        TMVantaApp application;
        const mvscopedlocale english{0x0409};
        mvgraphpagetest::TTopLevelPage page(0, 0, white->right - white->left, white->bottom - white->top);
        ASSERT_TRUE(page.Create());
        ASSERT_EQ(page.ReadPageFile(mvstring::FromUtf8(file)), 1);
        mvmessagepump::PumpPending();
        ASSERT_NE(page.GetScene().textBoxes.GetInstance(), nullptr);
        ASSERT_EQ(page.GetScene().textBoxes.GetInstance()->GetCount(), 2);
        auto* box = dynamic_cast<mvtextbox*>(page.GetScene().textBoxes.GetInstance()->GetAt(0));
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->GetText().View().starts_with(u"{\\rtf1")) << "the text keeps the picture";
        const LOGFONTW chosen = box->GetStyle().GetLogFont();
        EXPECT_EQ(chosen.lfWeight, FW_BOLD) << "the font reads back bold";
        EXPECT_EQ(chosen.lfHeight, mvtextboxdrawoptions::HeightOfPoints(16)) << "at 16 points";
        auto* pointBox =
            dynamic_cast<mvdependentmathstextbox*>(page.GetScene().textBoxes.GetInstance()->GetAt(1));
        ASSERT_NE(pointBox, nullptr);
        EXPECT_FALSE(pointBox->GetText().View().starts_with(u"{\\rtf")) << "the point's box holds no picture";
        // The point's box is typeset in its own font (bold 14 points), not the renderer's.
        {
            TClientDC dc(page.GetHandle());
            page.PrepareDC(dc);
            pointBox->Layout(dc);
        }
        EXPECT_TRUE(pointBox->GetRenderer().GetStyle(0).bold);
        EXPECT_DOUBLE_EQ(pointBox->GetRenderer().GetFontSize(),
                         MulDiv(14, TScreenDC().GetDeviceCaps(LOGPIXELSY), 72));
        // The picture stands at the top left of the box's text, at its own
        // size (the page shows 2540 units an inch of the screen's 96 pixels).
        const int margin = static_cast<int>(box->GetStyle().margin * 100);
        TPoint corner(box->GetRect().left + margin, box->GetRect().top - margin);
        {
            TClientDC dc(page.GetHandle());
            page.PrepareDC(dc);
            dc.LPtoDP(&corner);
        }
        // The picture's middle, and as far around it as stays inside it.
        const POINT middle{corner.x + white->left + PictureWidth / 2,
                           corner.y + white->top + PictureHeight / 2};
        constexpr int Reach = PictureHeight / 2 - 3;
        const int shown = ColourNear(*frame, middle, Reach, [](unsigned r, unsigned g, unsigned b) {
            return r > 200 && g < 80 && b < 80;
        });
        EXPECT_EQ(shown, (2 * Reach + 1) * (2 * Reach + 1)) << "the picture lies where the box puts it";
    }

    // File > Print to GTK's file printer: the picture is on the sheet, a
    // block as wide as three of its heights over two.
    std::optional<mvrasterizedpdf> paper;
    ASSERT_NO_FATAL_FAILURE(PrintToFile(*frame, printed, paper));
    mvbounds picture;
    for (int y = 0; y < paper->Height(); ++y) {
        for (int x = 0; x < paper->Width(); ++x) {
            const COLORREF pixel = paper->Pixel(x, y);
            if (GetRValue(pixel) > 180 && GetGValue(pixel) < 80 && GetBValue(pixel) < 80) {
                picture.Add(x, y);
            }
        }
    }
    ASSERT_FALSE(picture.Empty()) << "the picture is printed";
    const double width = picture.right - picture.left + 1;
    const double height = picture.bottom - picture.top + 1;
    EXPECT_GE(height, 4) << "at a size that shows";
    EXPECT_NEAR(width / height, static_cast<double>(PictureWidth) / PictureHeight, 0.35);
    std::filesystem::remove_all(folder);
}

} // namespace
