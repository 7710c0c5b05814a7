// The GTK display on an X server of the test's own (Xvfb): windows shown
// as GtkWindows, their pixels on the screen, the user's input from X, the
// GLib loop under GetMessage, the desktop clipboard, the keyboard layout,
// and GTK's print dialog and print jobs.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/gtk_testing.h"
#include "platform/display/mvgtkdialogs.h"
#include "platform/display/mvgtkdisplay.h"
#include "platform/display/mvgtkkeyboard.h"
#include "platform/display/mvgtkprinting.h"
#include "platform/display/mvheadlessdisplay.h"
#include "platform/win/commctrl.h"
#include "platform/win/commdlg.h"
#include "platform/win/mvdib.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/mvwintesting.h"
#include "platform/win/unicode.h"
#include "platform/win/winclipboard.h"
#include "platform/win/windialog.h"
#include "platform/win/winkeys.h"
#include "platform/win/winprint.h"
#include "support/mvrasterizedpdf.h"

// X's own headers last: they define macros (None, Bool, Status) our headers must not see.
#include "mvtestpaths.h"
#include "support/mvtestcolours.h"
#include <X11/extensions/XTest.h>
#include <gdk/gdkx.h>

namespace {

// Keeps an environment variable's value and puts it back.
class mvscopedenv {
public:
    // The old value is copied into a string before the environment changes, since the pointer from
    // getenv need not stay good after setenv. A null value removes the variable for the object's
    // lifetime. The name is kept as a pointer, so it must outlive the object; the tests here pass
    // literals.
    mvscopedenv(const char* name, const char* value) : name_(name) {
        const char* old = std::getenv(name);
        had_ = old != nullptr;
        old_ = had_ ? old : "";
        value != nullptr ? setenv(name, value, 1) : unsetenv(name);
    }
    // A variable that did not exist is removed again. Setting it to the empty old_ would leave it
    // present but empty, which is a different state for code that tests for null.
    ~mvscopedenv() { had_ ? setenv(name_, old_.c_str(), 1) : unsetenv(name_); }
    // A copy would put the old value back a second time, possibly over a later change.
    mvscopedenv(const mvscopedenv&) = delete;
    mvscopedenv& operator=(const mvscopedenv&) = delete;

private:
    const char* name_;
    bool had_ = false;
    std::string old_;
};

// Fixture for the tests that need a live display. A test makes its windows with Window, drives
// them through GDK or the X server, pumps until the effect arrives, and compares the recorded
// messages, the widgets or the screen's pixels. X answers in its own time, so effects that pass
// through the server are polled for with PumpUntil.
class GtkDisplay : public mvgtkdisplaytest {
protected:
    void SetUp() override {
        mvgtkdisplaytest::SetUp();
        // A skip or a fatal failure inside the base's SetUp only returns from that function, so it
        // has to be asked for here before going on.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        // The record and the handler are shared by the tests, so what an earlier one left behind
        // must not be counted or called in this one.
        RecordedMessages().clear();
        TestHandler() = nullptr;
    }

    void TearDown() override {
        if (display_ == nullptr) {
            return;
        }
        // The handler goes first: destroying windows sends messages, and those should not reach a
        // handler written for the test's own body.
        TestHandler() = nullptr;
        ReleaseCapture();
        for (HWND window : created_) {
            // A handle may be dead by now, because the test destroyed the window or because its
            // parent or owner took it along. The stacking order of created_ is the order of
            // creation, so owners usually go before the windows they own.
            if (IsWindow(window)) {
                DestroyWindow(window);
            }
        }
        // What the destruction queued is handled while the display still stands; the base takes it
        // down afterwards.
        mvmessagepump::PumpPending();
        SetFocus(nullptr);
        mvgtkdisplaytest::TearDown();
        RecordedMessages().clear();
    }

    // The place is given as screen edges, not as a size: {100, 80, 300, 230} makes a window of 200
    // by 150 at (100, 80). The handle is noted in created_, so a test that fails half way still
    // has its windows destroyed by TearDown.
    HWND Window(DWORD style, RECT place, HWND owner = nullptr, DWORD exStyle = 0) {
        HWND window = CreateWindowExW(exStyle, RecordingClass(), u"Live window", style, place.left, place.top,
                                      place.right - place.left, place.bottom - place.top, owner, nullptr,
                                      nullptr, nullptr);
        created_.push_back(window);
        return window;
    }

    // Runs the message loop and GTK for a while.
    static void PumpFor(std::chrono::milliseconds span) {
        // The whole span is used even if events arrive early. That suits tests which show that
        // something does not happen, where there is no condition to wait for.
        const auto end = std::chrono::steady_clock::now() + span;
        while (std::chrono::steady_clock::now() < end) {
            mvmessagepump::PumpPending();
            GetDisplay().WaitForEvents(10);
        }
    }

    // Runs the message loop and GTK until the condition holds, for at most the
    // live tests' patience: five seconds failed the clipboard's crossing on a
    // loaded machine.
    static bool PumpUntil(const std::function<bool()>& condition) {
        const auto end = std::chrono::steady_clock::now() + mvxvfb::Patience;
        // The condition is tested before the clock. One that already holds returns without
        // pumping, and one that came true in the last round still counts after the deadline. A
        // false result means the time ran out, so callers assert on it.
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            mvmessagepump::PumpPending();
            GetDisplay().WaitForEvents(10);
        }
        return true;
    }

    GdkWindow* ShownArea(HWND window) const {
        auto* area = static_cast<GtkWidget*>(display_->DrawingAreaOf(window));
        return area != nullptr ? gtk_widget_get_window(area) : nullptr;
    }

    // Waits until the X server shows the window's drawing area.
    GdkWindow* WaitShown(HWND window) {
        auto* area = static_cast<GtkWidget*>(display_->DrawingAreaOf(window));
        // The function returns a value, so it cannot use the ASSERT macros, which return nothing.
        // It notes the failure and gives back null, and callers that go on to use the area assert
        // on that.
        EXPECT_NE(area, nullptr);
        bool shown = area != nullptr && PumpUntil([&] {
                         // The GdkWindow is fetched anew in each round, since the widget has none
                         // until it is realized. Viewable asks that its ancestors are mapped as
                         // well, not just the area itself.
                         GdkWindow* on = gtk_widget_get_window(area);
                         return on != nullptr && gdk_window_is_viewable(on);
                     });
        EXPECT_TRUE(shown);
        return shown ? gtk_widget_get_window(area) : nullptr;
    }

    // The colour the X server shows at a point of a drawing area.
    static COLORREF ScreenPixel(GdkWindow* area, int x, int y) {
        GdkPixbuf* pixels = gdk_pixbuf_get_from_window(area, x, y, 1, 1);
        if (pixels == nullptr) {
            // CLR_INVALID is no value that RGB can make, so a failed read matches no expected
            // colour.
            return CLR_INVALID;
        }
        // The bytes belong to the pixbuf and must be read before the reference is dropped.
        const guchar* bytes = gdk_pixbuf_get_pixels(pixels);
        COLORREF color = RGB(bytes[0], bytes[1], bytes[2]);
        g_object_unref(pixels);
        return color;
    }

    // Real input through the X server's test extension, as a mouse and a keyboard would give it.
    static Display* Server() { return GDK_DISPLAY_XDISPLAY(gdk_display_get_default()); }

    static void MovePointer(GdkWindow* area, int x, int y) {
        gint left = 0;
        gint top = 0;
        // The test extension takes positions on the screen, so the area's origin is added. For an
        // area whose origin is (120, 100) the point (40, 25) goes out as (160, 125).
        gdk_window_get_origin(area, &left, &top);
        XTestFakeMotionEvent(Server(), -1, left + x, top + y, CurrentTime);
        // Xlib buffers requests. Without the flush the server might see the input only when
        // something else happens to send the buffer.
        XFlush(Server());
    }

    // The button acts wherever the pointer stands, so MovePointer comes first. A press needs its
    // release, because the server keeps the button's state.
    static void PressButton(unsigned button, bool down) {
        XTestFakeButtonEvent(Server(), button, down ? 1 : 0, CurrentTime);
        XFlush(Server());
    }

    static void PressKey(KeySym symbol, bool down) {
        // The symbol is turned into a key, and the Shift level it may need is not pressed.
        // XK_slash therefore presses the slash key, which types '?' if the caller is holding
        // Shift. The key goes to whichever window has the server's keyboard focus.
        XTestFakeKeyEvent(Server(), XKeysymToKeycode(Server(), symbol), down ? 1 : 0, CurrentTime);
        XFlush(Server());
    }

    static std::vector<mvrecordedmessage> Recorded(HWND window, std::initializer_list<UINT> kinds) {
        // Entries are copied in the order they arrived, so tests can compare sequences by index,
        // and the result stays good when the record is cleared.
        std::vector<mvrecordedmessage> found;
        for (const mvrecordedmessage& entry : RecordedMessages()) {
            if (entry.window == window &&
                std::find(kinds.begin(), kinds.end(), entry.message) != kinds.end()) {
                found.push_back(entry);
            }
        }
        return found;
    }

    std::vector<HWND> created_;
};

// WS_VISIBLE shows the window as it is created, so tests using this style need no ShowWindow.
constexpr DWORD Framed = WS_OVERLAPPEDWINDOW | WS_VISIBLE;

TEST_F(GtkDisplay, ATopLevelWindowIsAGtkWindowShowingItsClientArea) {
    // An empty optional leaves the message to the window class's usual handling; a value is the
    // answer itself. The square covers 10 to 30 in both directions, so the test finds red at (15,
    // 15) and the untouched background at (40, 40).
    TestHandler() = [](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_PAINT) {
            return std::nullopt;
        }
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        RECT square{10, 10, 30, 30};
        HBRUSH red = CreateSolidBrush(Red);
        FillRect(dc, &square, red);
        DeleteObject(red);
        EndPaint(window, &paint);
        return 0;
    };
    HWND window = Window(Framed, {100, 80, 300, 230});
    auto* shell = static_cast<GtkWidget*>(display_->WidgetOf(window));
    ASSERT_NE(shell, nullptr);
    ASSERT_TRUE(GTK_IS_WINDOW(shell));
    EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(shell)), "Live window");
    EXPECT_TRUE(gtk_window_get_decorated(GTK_WINDOW(shell)));
    GdkWindow* area = WaitShown(window);
    ASSERT_NE(area, nullptr);
    // No window manager on the server: the client area is exactly where the window layer put it.
    POINT client{};
    ClientToScreen(window, &client);
    gint x = 0;
    gint y = 0;
    gdk_window_get_origin(area, &x, &y);
    EXPECT_EQ(x, client.x);
    EXPECT_EQ(y, client.y);
    RECT inside;
    GetClientRect(window, &inside);
    EXPECT_EQ(gdk_window_get_width(area), inside.right);
    EXPECT_EQ(gdk_window_get_height(area), inside.bottom);
    // Being viewable does not mean being painted yet, so the first pixel is polled for.
    EXPECT_TRUE(PumpUntil([&] { return ScreenPixel(area, 15, 15) == Red; }));
    EXPECT_EQ(ScreenPixel(area, 40, 40), RGB(255, 255, 255));

    SetWindowTextW(window, u"Renamed");
    mvmessagepump::PumpPending();
    EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(shell)), "Renamed");
    ShowWindow(window, SW_HIDE);
    EXPECT_FALSE(gtk_widget_get_visible(shell));
    // After this the shell pointer must not be used; the display is asked again instead.
    DestroyWindow(window);
    EXPECT_EQ(display_->WidgetOf(window), nullptr);
}

// An icon of one colour, opaque all over.
HICON PlainIcon(int side, COLORREF colour) {
    // A COLORREF has red in its lowest byte, the bitmap's pixels have it in bits 16 to 23.
    // RGB(255, 0, 0), which is 0x0000FF, becomes 0xFF0000.
    const uint32_t rgb = (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
    std::vector<uint32_t> colours(static_cast<size_t>(side * side), rgb);
    // A zero in the mask means the icon covers that pixel. The colours have a zero top byte, so
    // the opacity the test looks for comes from this mask.
    std::vector<uint32_t> mask(colours.size(), 0);
    ICONINFO info;
    info.hbmColor = CreateBitmap(side, side, 1, 32, colours.data());
    info.hbmMask = CreateBitmap(side, side, 1, 32, mask.data());
    HICON icon = CreateIconIndirect(&info);
    // CreateIconIndirect makes its own copies of the bitmaps, so both are deleted here. The icon
    // belongs to the caller, who must call DestroyIcon.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return icon;
}

TEST_F(GtkDisplay, AWindowsIconsAreItsGtkWindowsIcons) {
    HWND window = Window(Framed, {100, 80, 300, 230});
    auto* shell = GTK_WINDOW(display_->WidgetOf(window));
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(gtk_window_get_icon_list(shell), nullptr);
    HICON big = PlainIcon(32, Red);
    HICON small = PlainIcon(16, Red);
    SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
    GList* icons = gtk_window_get_icon_list(shell);
    // Both sizes are kept side by side, the big one first, so setting the small icon must not
    // replace the big one.
    ASSERT_EQ(g_list_length(icons), 2u);
    auto* first = GDK_PIXBUF(icons->data);
    EXPECT_EQ(gdk_pixbuf_get_width(first), 32);
    EXPECT_EQ(gdk_pixbuf_get_width(GDK_PIXBUF(icons->next->data)), 16);
    ASSERT_TRUE(gdk_pixbuf_get_has_alpha(first));
    const guchar* pixel = gdk_pixbuf_get_pixels(first);
    EXPECT_EQ(RGB(pixel[0], pixel[1], pixel[2]), Red);
    EXPECT_EQ(pixel[3], 255);
    // The list is ours but its pixbufs are not, so the list alone is freed. The pixbufs must not
    // be touched once the icons are taken away below.
    g_list_free(icons);

    SendMessageW(window, WM_SETICON, ICON_BIG, 0);
    SendMessageW(window, WM_SETICON, ICON_SMALL, 0);
    EXPECT_EQ(gtk_window_get_icon_list(shell), nullptr) << "no icons given, none shown";
    // WM_SETICON does not hand over the icons. They are destroyed by the test, after the window
    // that was using them.
    DestroyWindow(window);
    DestroyIcon(big);
    DestroyIcon(small);
}

// A widget shown over a child window goes with it into another window: a
// child moved to another parent, and a top-level window made the child of
// another (a tool window docked in a pane), whose own GtkWindow goes.
TEST_F(GtkDisplay, AnAttachedWidgetFollowsItsChildIntoAnotherWindow) {
    // The two windows stand side by side and the tool window below them. The label starts over a
    // child of the first, the other label over a child of the tool window, and both are to end up
    // in the second.
    HWND first = Window(WS_POPUP | WS_VISIBLE, {100, 80, 300, 230});
    HWND second = Window(WS_POPUP | WS_VISIBLE, {350, 80, 550, 230});
    HWND tool = Window(WS_POPUP | WS_VISIBLE, {100, 300, 250, 400});
    HWND child = CreateWindowExW(0, RecordingClass(), u"child", WS_CHILD | WS_VISIBLE, 10, 10, 80, 60, first,
                                 nullptr, nullptr, nullptr);
    HWND inner = CreateWindowExW(0, RecordingClass(), u"inner", WS_CHILD | WS_VISIBLE, 5, 5, 60, 40, tool,
                                 nullptr, nullptr, nullptr);
    GtkWidget* label = gtk_label_new("over the child");
    GtkWidget* innerLabel = gtk_label_new("over the tool's child");
    ASSERT_TRUE(display_->AttachWidget(child, label));
    ASSERT_TRUE(display_->AttachWidget(inner, innerLabel));
    EXPECT_EQ(gtk_widget_get_toplevel(label), display_->WidgetOf(first));

    SetParent(child, second);
    // For a plain child the move is followed by an explicit call. Further down no such call is
    // made for the inner label: there the reparenting of the tool window has to carry it along.
    display_->FollowAttached(child);
    EXPECT_EQ(gtk_widget_get_toplevel(label), display_->WidgetOf(second));

    // SetParent leaves the style bits alone, so the window must be turned from a popup into a
    // child before it is given its parent.
    SetWindowLongW(tool, GWL_STYLE,
                   (GetWindowLongW(tool, GWL_STYLE) & ~static_cast<LONG>(WS_POPUP)) | WS_CHILD);
    ASSERT_NE(SetParent(tool, second), nullptr);
    EXPECT_EQ(display_->WidgetOf(tool), nullptr) << "no window of its own any more";
    // The new position is relative to the second window's client area. That is 200 by 150, so the
    // tool window at (100, 10) with a size of 90 by 80 lies wholly inside and its label can be
    // visible.
    SetWindowPos(tool, nullptr, 100, 10, 90, 80, SWP_NOZORDER);
    mvmessagepump::PumpPending();
    EXPECT_EQ(gtk_widget_get_toplevel(innerLabel), display_->WidgetOf(second));
    EXPECT_TRUE(gtk_widget_get_visible(innerLabel));

    // The labels are detached while their child windows still exist. Destroying the second window
    // then takes the child, the tool window and the inner window with it, and TearDown passes over
    // those dead handles.
    display_->DetachWidget(child);
    display_->DetachWidget(inner);
    DestroyWindow(second);
}

TEST_F(GtkDisplay, APopupShowsItsWholeWindowWithoutAFrame) {
    HWND owner = Window(Framed, {50, 50, 350, 250});
    HWND popup = Window(WS_POPUP | WS_BORDER | WS_VISIBLE, {400, 300, 480, 360}, owner);
    auto* shell = static_cast<GtkWidget*>(display_->WidgetOf(popup));
    ASSERT_NE(shell, nullptr);
    EXPECT_FALSE(gtk_window_get_decorated(GTK_WINDOW(shell)));
    EXPECT_EQ(gtk_window_get_window_type(GTK_WINDOW(shell)), GTK_WINDOW_POPUP);
    GdkWindow* area = WaitShown(popup);
    ASSERT_NE(area, nullptr);
    gint x = 0;
    gint y = 0;
    gdk_window_get_origin(area, &x, &y);
    EXPECT_EQ(x, 400);
    EXPECT_EQ(y, 300);
    // 80 is the whole window's width, 480 - 400, border included. A framed window's area covers
    // just the client area, which is why the click test below expects different coordinates for
    // the two kinds.
    EXPECT_EQ(gdk_window_get_width(area), 80);
    // The border the window layer paints is on the screen.
    EXPECT_TRUE(PumpUntil([&] { return ScreenPixel(area, 0, 30) == GetSysColor(COLOR_WINDOWFRAME); }));
    // Moving the window moves what shows it.
    SetWindowPos(popup, nullptr, 420, 310, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_TRUE(PumpUntil([&] {
        // The lambda writes the outer x and y, so each round compares a fresh position.
        gdk_window_get_origin(area, &x, &y);
        return x == 420 && y == 310;
    }));
}

// The topmost windows of the stacking tests paint themselves red.
std::optional<LRESULT> PaintTopmostRed(HWND window, UINT message, WPARAM, LPARAM) {
    // The handler serves every window of the test, so it picks by extended style. Windows that are
    // not topmost keep their usual background, which makes red on the screen a sign of the topmost
    // one.
    if (message != WM_PAINT || (GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) == 0) {
        return std::nullopt;
    }
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    HBRUSH red = CreateSolidBrush(Red);
    FillRect(dc, &paint.rcPaint, red);
    DeleteObject(red);
    EndPaint(window, &paint);
    return 0;
}

// A topmost window (the on-screen keyboard) stays over windows shown after
// it, a window of no owner say, with or without a window manager; but not
// over a modal dialog (below).
TEST_F(GtkDisplay, ATopmostWindowStaysOverWindowsShownLater) {
    TestHandler() = PaintTopmostRed;
    HWND topmost = Window(Framed, {100, 100, 300, 200}, nullptr, WS_EX_TOPMOST | WS_EX_TOOLWINDOW);
    ASSERT_NE(WaitShown(topmost), nullptr);
    // This window spans (60, 60) to (400, 300) and so covers the topmost one completely. If the
    // order were wrong, no point of the topmost window could show red.
    HWND later = Window(Framed, {60, 60, 400, 300});
    ASSERT_NE(WaitShown(later), nullptr);
    POINT inside{50, 40};
    ClientToScreen(topmost, &inside);
    EXPECT_TRUE(PumpUntil([&] {
        // The pixel is read from the root window, which holds what is really seen there. Reading
        // the topmost window's own area would not test the stacking.
        return ScreenPixel(gdk_get_default_root_window(), inside.x, inside.y) == Red;
    })) << "the screen shows the topmost window over the later one";
}

// What the modal dialogs' test looks at from inside their loops: the
// topmost window, the middle of its client area on the screen, and whether
// the screen showed something else there while the dialog was up.
struct mvstackingprobe {
    HWND topmost = nullptr;
    HWND later = nullptr;
    // In screen coordinates. CoverWithChooser moves the topmost window and has to set this anew,
    // or the probe would look at the old place.
    POINT middle{};
    bool covered = false;
    // Separates the chooser's two steps: first arrange the windows, then look from a later tick
    // on.
    bool shownLater = false;
};

// The timer and GLib callbacks reach the probe through this pointer to a local of the test.
// AnswerMessageBox checks it for null but CoverWithChooser does not, so that source must be
// removed before the pointer is cleared.
mvstackingprobe* stackingProbe = nullptr;

bool TopmostCovered(const mvstackingprobe& probe) {
    GdkPixbuf* pixels =
        gdk_pixbuf_get_from_window(gdk_get_default_root_window(), probe.middle.x, probe.middle.y, 1, 1);
    if (pixels == nullptr) {
        // A failed read counts as not covered, so it cannot make the dialog checks pass.
        return false;
    }
    const guchar* bytes = gdk_pixbuf_get_pixels(pixels);
    // Anything other than red counts as covering, whatever the dialog's theme paints there.
    const bool covered = RGB(bytes[0], bytes[1], bytes[2]) != Red;
    g_object_unref(pixels);
    return covered;
}

// Our modal message box: ended once the screen shows it over the topmost
// window (or after a while, failing).
void AnswerMessageBox(HWND, UINT, UINT_PTR timer, DWORD) {
    // Counts the ticks on which the box was not yet seen on top. At a period of 20 ms, 200 of them
    // give up after about four seconds, and the test then fails on the covered flag instead of
    // hanging in the modal loop.
    static int ticks = 0;
    HWND box = GetActiveWindow();
    WCHAR caption[8] = {};
    // Ticks that come before the box is active find another window or none and do nothing. Eight
    // characters hold "Modal" and its end; a longer caption is cut to seven and still differs.
    if (stackingProbe == nullptr || box == nullptr || GetWindowTextW(box, caption, 8) == 0 ||
        std::u16string(caption) != u"Modal") {
        return;
    }
    stackingProbe->covered = TopmostCovered(*stackingProbe);
    if (stackingProbe->covered || ++ticks > 200) {
        ticks = 0;
        // The timer was set without a window, so its number was chosen by the system and is known
        // here from the callback's argument.
        KillTimer(nullptr, timer);
        // IDOK ends the box as its button would. It is posted, not sent, so this callback returns
        // before the box closes.
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    }
}

// GTK's file chooser, once shown: the topmost window is moved under its
// middle and another window of ours is shown (which raises the topmost
// windows when no modal dialog is up); the chooser is cancelled once it
// covers the topmost window (or after a while, failing).
gboolean CoverWithChooser(gpointer) {
    static int ticks = 0;
    GList* windows = gtk_window_list_toplevels();
    for (GList* at = windows; at != nullptr; at = at->next) {
        GdkWindow* shown = gtk_widget_get_window(GTK_WIDGET(at->data));
        // The list holds the test's own windows too, and the chooser before it has reached the
        // screen; both are passed over until a later tick.
        if (!GTK_IS_FILE_CHOOSER_DIALOG(at->data) || shown == nullptr || !gdk_window_is_viewable(shown)) {
            continue;
        }
        mvstackingprobe& probe = *stackingProbe;
        if (!probe.shownLater) {
            gint x = 0;
            gint y = 0;
            gdk_window_get_origin(shown, &x, &y);
            RECT place{};
            GetWindowRect(probe.topmost, &place);
            // Centres the topmost window under the chooser. For a chooser 800 wide at x = 0 and a
            // topmost window 100 wide, left is 0 + 400 - 50 = 350.
            const int left = x + gdk_window_get_width(shown) / 2 - (place.right - place.left) / 2;
            const int top = y + gdk_window_get_height(shown) / 2 - (place.bottom - place.top) / 2;
            SetWindowPos(probe.topmost, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            probe.middle = {x + gdk_window_get_width(shown) / 2, y + gdk_window_get_height(shown) / 2};
            // Shown without activation, so the chooser keeps its place as the active window and
            // the showing alone is tested.
            ShowWindow(probe.later, SW_SHOWNOACTIVATE);
            mvmessagepump::PumpPending();
            probe.shownLater = true;
        } else if ((probe.covered = TopmostCovered(probe)) || ++ticks > 200) {
            ticks = 0;
            gtk_dialog_response(GTK_DIALOG(at->data), GTK_RESPONSE_CANCEL);
        }
    }
    g_list_free(windows);
    // The source stays until the test removes it, since one call arranges the windows and later
    // calls look.
    return G_SOURCE_CONTINUE;
}

// But a modal dialog, which the user must answer first, shows over it:
// ours in its modal run, and GTK's own file chooser, even when another
// window of ours shows while it runs.
TEST_F(GtkDisplay, AModalDialogShowsOverATopmostWindow) {
    TestHandler() = PaintTopmostRed;
    HWND owner = Window(Framed, {100, 100, 500, 400});
    ASSERT_NE(WaitShown(owner), nullptr);
    mvstackingprobe probe;
    probe.topmost = Window(Framed, {250, 200, 350, 300}, nullptr, WS_EX_TOPMOST | WS_EX_TOOLWINDOW);
    // Made without WS_VISIBLE: it must first appear while the chooser is running.
    probe.later = Window(WS_OVERLAPPEDWINDOW, {600, 500, 700, 600});
    ASSERT_NE(WaitShown(probe.topmost), nullptr);
    RECT client{};
    GetClientRect(probe.topmost, &client);
    probe.middle = {client.right / 2, client.bottom / 2};
    ClientToScreen(probe.topmost, &probe.middle);
    // Red has to be seen before the dialogs start. Otherwise a topmost window that had not painted
    // yet would look covered from the beginning.
    ASSERT_TRUE(PumpUntil([&] { return !TopmostCovered(probe); })) << "the topmost window shows";
    stackingProbe = &probe;

    // MessageBoxW does not return until the box is answered, so the answer has to come from a
    // timer that the box's own message loop dispatches.
    SetTimer(nullptr, 0, 20, AnswerMessageBox);
    MessageBoxW(owner, u"Over the keyboard", u"Modal", MB_OK);
    EXPECT_TRUE(probe.covered) << "our modal dialog shows over the topmost window";

    // Cleared so that the chooser has to earn its own result and does not pass on the message
    // box's.
    probe.covered = false;
    const guint covering = g_timeout_add(50, CoverWithChooser, nullptr);
    WCHAR path[260] = {};
    OPENFILENAMEW request;
    request.hwndOwner = owner;
    request.lpstrFile = path;
    request.nMaxFile = 260;
    GetSaveFileNameW(&request);
    // Removed before the pointer is cleared, because the callback follows it unchecked.
    g_source_remove(covering);
    stackingProbe = nullptr;
    EXPECT_TRUE(probe.shownLater);
    EXPECT_TRUE(probe.covered) << "GTK's file chooser shows over the topmost window";
    // Once they are gone the topmost window is over the others again.
    ShowWindow(probe.later, SW_HIDE);
    EXPECT_TRUE(PumpUntil([&] { return !TopmostCovered(probe); })) << "the topmost window shows again";
}

TEST_F(GtkDisplay, AClickArrivesAtTheClientCoordinatesUnderThePointer) {
    struct Case {
        const char* what;
        DWORD style;
        // Where the drawing area's point lies in the client area.
        POINT clientOfAreaPoint;
    };
    // Both cases click the area's point (40, 25). In the framed window that is the client point as
    // well; in the popup the area begins at the border, one pixel outside the client area, so 40
    // and 25 become 39 and 24.
    const Case cases[] = {
        {"framed window (area = client area)", Framed, {40, 25}},
        {"bordered popup (area = whole window)", WS_POPUP | WS_BORDER | WS_VISIBLE, {39, 24}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordedMessages().clear();
        HWND window = Window(c.style, {120, 100, 320, 260});
        GdkWindow* area = WaitShown(window);
        ASSERT_NE(area, nullptr);
        MovePointer(area, 40, 25);
        PressButton(1, true);
        PressButton(1, false);
        // The release is the last of the two messages, so once it is recorded the press is there
        // too.
        ASSERT_TRUE(PumpUntil([&] { return CountOf(WM_LBUTTONUP, window) == 1; }));
        std::vector<mvrecordedmessage> clicks = Recorded(window, {WM_LBUTTONDOWN, WM_LBUTTONUP});
        ASSERT_EQ(clicks.size(), 2u);
        EXPECT_EQ(clicks[0].message, static_cast<UINT>(WM_LBUTTONDOWN));
        for (const mvrecordedmessage& click : clicks) {
            EXPECT_EQ(GET_X_LPARAM(click.lParam), c.clientOfAreaPoint.x);
            EXPECT_EQ(GET_Y_LPARAM(click.lParam), c.clientOfAreaPoint.y);
        }
        EXPECT_EQ(clicks[0].wParam & MK_LBUTTON, MK_LBUTTON);
        // The wheel's notch away from the user (X's button 4) turns up as one positive step.
        PressButton(4, true);
        PressButton(4, false);
        ASSERT_TRUE(PumpUntil([&] { return CountOf(WM_MOUSEWHEEL, window) == 1; }));
        std::vector<mvrecordedmessage> wheel = Recorded(window, {WM_MOUSEWHEEL});
        // The distance is a signed number in the high word; without the cast a turn towards the
        // user would read as a large positive one.
        EXPECT_EQ(static_cast<short>(HIWORD(wheel[0].wParam)), WHEEL_DELTA);
        // The next case opens at the same place, so this window must be out of the pointer's way.
        DestroyWindow(window);
    }
}

TEST_F(GtkDisplay, KeyPressesArriveAsKeyDownCharacterAndKeyUp) {
    HWND window = Window(Framed, {100, 100, 300, 200});
    GdkWindow* area = WaitShown(window);
    ASSERT_NE(area, nullptr);
    // This is the window layer's own focus. The server's keyboard focus is a separate thing, and
    // XTest keys follow the latter.
    ASSERT_EQ(GetFocus(), window);
    // The server's keyboard focus on the window, as a window manager would give it.
    MovePointer(area, 20, 20);
    gdk_window_focus(gdk_window_get_toplevel(area), GDK_CURRENT_TIME);
    // Shift stays down past its turn in the loop so that slash is typed with it held; its release
    // follows the loop. The order sent is a down, a up, Shift down, slash down, slash up, Shift
    // up.
    for (KeySym symbol : {XK_a, XK_Shift_L, XK_slash}) {
        PressKey(symbol, true);
        if (symbol != XK_Shift_L) {
            PressKey(symbol, false);
        }
    }
    PressKey(XK_Shift_L, false);
    // Three keys are released, and the last release comes last, so everything before it has been
    // recorded by then.
    ASSERT_TRUE(PumpUntil([&] { return CountOf(WM_KEYUP, window) == 3; }));
    struct Expected {
        UINT message;
        WPARAM wParam;
    };
    // Six key events give eight messages, since the two typing keys add a character each. Shift
    // gives no character of its own but turns the slash key's into '?'.
    const Expected expected[] = {
        {WM_KEYDOWN, 'A'},      {WM_CHAR, u'a'}, {WM_KEYUP, 'A'},      {WM_KEYDOWN, VK_SHIFT},
        {WM_KEYDOWN, VK_OEM_2}, {WM_CHAR, u'?'}, {WM_KEYUP, VK_OEM_2}, {WM_KEYUP, VK_SHIFT},
    };
    std::vector<mvrecordedmessage> keys = Recorded(window, {WM_KEYDOWN, WM_CHAR, WM_KEYUP});
    ASSERT_EQ(keys.size(), std::size(expected));
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(keys[i].message, expected[i].message) << i;
        EXPECT_EQ(keys[i].wParam, expected[i].wParam) << i;
    }
}

// Ctrl pressed in one program's window and let go in another's (a GTK
// dialog takes the release of the Ctrl of Ctrl+O), or the other way round:
// the key state follows the keyboard, so 'a' typed in our window next types
// 'a' in the first case and Ctrl+A's character in the second.
TEST_F(GtkDisplay, CtrlLetGoOrPressedInAnotherWindowIsSoInTheKeyState) {
    HWND window = Window(Framed, {100, 100, 300, 200});
    GdkWindow* area = WaitShown(window);
    ASSERT_NE(area, nullptr);
    // This window belongs to GTK alone. It takes the keyboard without the window layer seeing the
    // keys, as a GTK dialog or another program would.
    GtkWidget* other = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_move(GTK_WINDOW(other), 350, 100);
    gtk_window_resize(GTK_WINDOW(other), 200, 100);
    gtk_widget_show(other);
    int releasesThere = 0;
    g_signal_connect(other, "key-release-event", G_CALLBACK(+[](GtkWidget*, GdkEventKey*, gpointer count) {
                         ++*static_cast<int*>(count);
                         // FALSE lets GTK go on with the event; the handler just counts it.
                         return FALSE;
                     }),
                     &releasesThere);
    int pressesThere = 0;
    g_signal_connect(other, "key-press-event", G_CALLBACK(+[](GtkWidget*, GdkEventKey*, gpointer count) {
                         ++*static_cast<int*>(count);
                         return FALSE;
                     }),
                     &pressesThere);
    // The server's keyboard focus on a window, as a window manager would give it.
    const auto focus = [](GtkWidget* shell) {
        // A window cannot be focused before it has a GdkWindow. Callers get false on either
        // time-out and assert on it.
        if (!PumpUntil([&] { return gtk_widget_get_window(shell) != nullptr; })) {
            return false;
        }
        gdk_window_focus(gtk_widget_get_window(shell), GDK_CURRENT_TIME);
        return PumpUntil([&] { return gtk_window_has_toplevel_focus(GTK_WINDOW(shell)) != FALSE; });
    };
    auto* ours = static_cast<GtkWidget*>(display_->WidgetOf(window));
    struct mvcase {
        const char* what;
        bool pressedHere;
        WPARAM typed;
    };
    for (const mvcase& c : {mvcase{"let go there", true, u'a'}, mvcase{"pressed there", false, 0x01}}) {
        SCOPED_TRACE(c.what);
        RecordedMessages().clear();
        ASSERT_TRUE(focus(c.pressedHere ? ours : other));
        PressKey(XK_Control_L, true);
        if (c.pressedHere) {
            ASSERT_TRUE(PumpUntil([&] { return CountOf(WM_KEYDOWN, window) == 1; }));
            ASSERT_TRUE(focus(other));
            // The counters run on through both cases, so the wait is for one more than before and
            // not for a fixed number.
            const int before = releasesThere;
            PressKey(XK_Control_L, false);
            ASSERT_TRUE(PumpUntil([&] { return releasesThere > before; })) << "the other window took it";
            ASSERT_TRUE(focus(ours));
        } else {
            // The handlers run only while the loop is pumped. The press sent above has therefore
            // not been counted yet, and this still reads the number before it.
            const int before = pressesThere;
            ASSERT_TRUE(PumpUntil([&] { return pressesThere > before; })) << "the other window took it";
            ASSERT_TRUE(focus(ours));
        }
        PressKey(XK_a, true);
        PressKey(XK_a, false);
        ASSERT_TRUE(PumpUntil([&] { return CountOf(WM_CHAR, window) == 1; }));
        const std::vector<mvrecordedmessage> typed = Recorded(window, {WM_CHAR});
        EXPECT_EQ(typed.front().wParam, c.typed);
        // GetKeyState sets the high bit of its short while the key is down, which makes the result
        // negative.
        EXPECT_EQ(GetKeyState(VK_CONTROL) < 0, !c.pressedHere);
        if (!c.pressedHere) {
            // In this case Ctrl is still held on the server. It is let go, and the key state given
            // time to follow, so that it does not leak into later tests.
            PressKey(XK_Control_L, false);
            EXPECT_TRUE(PumpUntil([] { return GetKeyState(VK_CONTROL) >= 0; }));
        }
    }
    // The window was not made through Window, so TearDown does not know it.
    gtk_widget_destroy(other);
}

gboolean PostUserMessage(gpointer window) {
    PostMessageW(static_cast<HWND>(window), WM_USER + 1, 0, 0);
    return G_SOURCE_REMOVE;
}

gboolean PostQuit(gpointer) {
    PostQuitMessage(3);
    return G_SOURCE_REMOVE;
}

TEST_F(GtkDisplay, GetMessageWaitsOnTheGlibLoopForSourcesAndTimers) {
    HWND window = Window(WS_POPUP | WS_VISIBLE, {10, 10, 60, 60});
    // Clears what creating the window queued; otherwise the first GetMessageW below could return
    // at once with one of those messages and test no waiting.
    mvmessagepump::PumpPending();
    // A safety net: the loop ends even if nothing below ever arrives.
    const guint quit = g_timeout_add(5000, PostQuit, nullptr);
    MSG message;
    // Nothing is queued and no timer runs: the wait ends when a GLib source posts.
    g_timeout_add(20, PostUserMessage, window);
    // Had the safety net ended the wait, GetMessageW would return FALSE for the quit message.
    ASSERT_EQ(GetMessageW(&message, nullptr, 0, 0), TRUE);
    EXPECT_EQ(message.message, static_cast<UINT>(WM_USER + 1));

    // The clock is read before the timer is set: the timer's period runs from
    // the tick at which it was set.
    const DWORD start = GetTickCount();
    ASSERT_NE(SetTimer(window, 7, 30, nullptr), 0u);
    UINT taken = 0;
    // Ends on 0, the quit message, and on -1, an error. Other messages may come before the timer's
    // and are dispatched as in any loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        DispatchMessageW(&message);
        if (message.message == WM_TIMER) {
            taken = static_cast<UINT>(message.wParam);
            break;
        }
    }
    EXPECT_EQ(taken, 7u);
    // The unsigned difference stays right even if the tick count wraps around in between.
    EXPECT_GE(GetTickCount() - start, 30u);
    KillTimer(window, 7);
    // Left in place, the source would post a quit message into whatever test is running five
    // seconds later.
    g_source_remove(quit);
}

TEST_F(GtkDisplay, ClipboardTextCrossesToAndFromAnotherProgram) {
    // A second connection to the server stands for another program.
    GdkDisplay* other = gdk_display_open(std::getenv("DISPLAY"));
    ASSERT_NE(other, nullptr);
    GtkClipboard* theirs = gtk_clipboard_get_for_display(other, GDK_SELECTION_CLIPBOARD);

    gtk_clipboard_set_text(theirs, "from another program\nline two", -1);
    // Line ends change on the way in, "\n" to "\r\n", and back again on the way out. The text is
    // polled for because the news of the other owner comes through the server.
    EXPECT_TRUE(PumpUntil(
        [] { return mvGetClipboardText(nullptr).value_or(u"") == u"from another program\r\nline two"; }));

    ASSERT_TRUE(mvSetClipboardText(nullptr, u"from this one\r\nsecond"));
    GetDisplay().WaitForEvents(0);
    // The call runs the GLib loop while it waits. That matters because both ends live in this one
    // thread, and the request has to be answered by our side of the clipboard.
    gchar* text = gtk_clipboard_wait_for_text(theirs);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "from this one\nsecond");
    g_free(text);

    // Our own offer coming back as an owner change leaves the process's clipboard alone.
    HWND owner = Window(WS_POPUP, {0, 0, 10, 10});
    ASSERT_TRUE(mvSetClipboardText(owner, u"kept"));
    // Nothing visible marks the arrival of the owner change, so time is allowed for it. If it were
    // taken for another program's copy, the owner would no longer be this window.
    PumpFor(std::chrono::milliseconds(300));
    EXPECT_EQ(GetClipboardOwner(), owner);
    EXPECT_EQ(mvGetClipboardText(nullptr).value_or(u""), u"kept");
    gdk_display_close(other);
}

// A picture copied in the program reaches other programs as PNG.
TEST_F(GtkDisplay, ACopiedPictureLeavesAsPng) {
    GdkDisplay* other = gdk_display_open(std::getenv("DISPLAY"));
    ASSERT_NE(other, nullptr);
    GtkClipboard* theirs = gtk_clipboard_get_for_display(other, GDK_SELECTION_CLIPBOARD);
    // Top row red and green, bottom row blue and white, with red in bits 16 to 23. A picture
    // turned upside down would show blue at (0, 0), and swapped channels would show there as well.
    const uint32_t pixels[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
    const std::vector<uint8_t> dib = mvPackDib(pixels, 2, 2);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, dib.size());
    std::memcpy(GlobalLock(block), dib.data(), dib.size());
    GlobalUnlock(block);
    // On success the clipboard owns the block, so the test does not free it.
    SetClipboardData(CF_DIB, block);
    CloseClipboard();
    GetDisplay().WaitForEvents(0);

    GdkPixbuf* image = gtk_clipboard_wait_for_image(theirs);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(gdk_pixbuf_get_width(image), 2);
    EXPECT_EQ(gdk_pixbuf_get_height(image), 2);
    const guchar* rows = gdk_pixbuf_get_pixels(image);
    // Rows of a pixbuf may be padded and may carry an alpha byte, so both the stride and the
    // number of channels are asked for. Two RGB pixels fill 6 bytes, yet the next row need not
    // start at byte 6.
    const int stride = gdk_pixbuf_get_rowstride(image);
    const int channels = gdk_pixbuf_get_n_channels(image);
    const auto colour = [&](int x, int y) {
        const guchar* p = rows + y * stride + x * channels;
        return (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
    };
    EXPECT_EQ(colour(0, 0), 0xFF0000u) << "the top row first";
    EXPECT_EQ(colour(1, 0), 0x00FF00u);
    EXPECT_EQ(colour(0, 1), 0x0000FFu);
    g_object_unref(image);
    gdk_display_close(other);
}

// Answers GTK's file chooser as a user would once it shows: a folder, a
// name, Save (again on each call, since the chooser may first check the
// folder before it takes the answer).
gboolean AnswerFileChooser(gpointer folder) {
    GList* windows = gtk_window_list_toplevels();
    for (GList* at = windows; at != nullptr; at = at->next) {
        if (GTK_IS_FILE_CHOOSER_DIALOG(at->data) && gtk_widget_get_visible(GTK_WIDGET(at->data))) {
            auto* chooser = GTK_FILE_CHOOSER(at->data);
            // May be null while the chooser has no folder yet. The string is the caller's to free.
            gchar* current = gtk_file_chooser_get_current_folder(chooser);
            // Folder and name are set until the chooser reports the folder as its own. After that
            // they are left alone and just the answer is repeated.
            if (current == nullptr || std::strcmp(current, static_cast<const char*>(folder)) != 0) {
                gtk_file_chooser_set_current_folder(chooser, static_cast<const char*>(folder));
                gtk_file_chooser_set_current_name(chooser, "drawing");
            }
            g_free(current);
            gtk_dialog_response(GTK_DIALOG(at->data), GTK_RESPONSE_ACCEPT);
        }
    }
    g_list_free(windows);
    return G_SOURCE_CONTINUE;
}

TEST_F(GtkDisplay, TheSaveDialogIsGtksFileChooser) {
    HWND owner = Window(Framed, {100, 100, 300, 200});
    // Not const, because its characters go to the callback as a plain pointer. The string must
    // live until the source is removed.
    std::string folder = std::string(MV_BINARY_DIR) + "/gtk-chooser";
    g_mkdir_with_parents(folder.c_str(), 0755);
    const guint answering = g_timeout_add(50, AnswerFileChooser, folder.data());
    WCHAR path[260] = {};
    OPENFILENAMEW request;
    request.hwndOwner = owner;
    // Pairs of a label and a pattern, each ended by a null. The literal's own closing null ends
    // the list.
    request.lpstrFilter = u"Pages (*.mvg)\0*.mvg\0All files (*.*)\0*.*\0";
    request.nFilterIndex = 1;
    request.lpstrFile = path;
    request.nMaxFile = 260;
    request.lpstrDefExt = u"mvg";
    request.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST;
    const BOOL chosen = GetSaveFileNameW(&request);
    // Removed before the assertion, which would leave the test on failure with the source still
    // running.
    g_source_remove(answering);
    ASSERT_TRUE(chosen);
    // The user's name was just "drawing"; the default extension supplies ".mvg".
    EXPECT_EQ(std::u16string(path), Utf8ToUtf16(folder + "/drawing.mvg"));
    EXPECT_EQ(request.nFilterIndex, 1u);
}

gboolean AnswerPrintDialog(gpointer) {
    GList* windows = gtk_window_list_toplevels();
    for (GList* at = windows; at != nullptr; at = at->next) {
        if (GTK_IS_PRINT_UNIX_DIALOG(at->data) && gtk_widget_get_visible(GTK_WIDGET(at->data)) &&
            gtk_print_unix_dialog_get_selected_printer(GTK_PRINT_UNIX_DIALOG(at->data)) != nullptr) {
            gtk_dialog_response(GTK_DIALOG(at->data), GTK_RESPONSE_OK);
        }
    }
    g_list_free(windows);
    return G_SOURCE_CONTINUE;
}

TEST_F(GtkDisplay, GtksPrintDialogChoosesTheFileThatTheJobWrites) {
    HWND owner = Window(Framed, {100, 100, 300, 200});
    const std::string folder = std::string(MV_BINARY_DIR) + "/gtk-print";
    g_mkdir_with_parents(folder.c_str(), 0755);
    const std::string path = folder + "/dialog.pdf";
    // A file left by an earlier run could otherwise pass for this job's output.
    std::remove(path.c_str());
    const mvprinterdevice current = mvGtkPrintToFile(path);
    PRINTDLGW request;
    request.hwndOwner = owner;
    // The dialog may put other handles in their place, so the setup is read from the request
    // afterwards, and it is those handles that are freed.
    request.hDevNames = current.NewDevNames();
    request.hDevMode = current.NewDevMode();
    // Asks for a printer DC in the request. It becomes the test's to delete, after the job has
    // used it.
    request.Flags = PD_RETURNDC;
    const guint answering = g_timeout_add(100, AnswerPrintDialog, nullptr);
    const BOOL chosen = PrintDlgW(&request);
    g_source_remove(answering);
    ASSERT_TRUE(chosen);
    const auto setup = mvprinterdevice::FromHandles(request.hDevNames, request.hDevMode);
    ASSERT_TRUE(setup.has_value());
    EXPECT_TRUE(setup->IsFileWriter()) << "GTK's file printer becomes the file writer";
    EXPECT_EQ(setup->port, Utf8ToUtf16(path));
    EXPECT_EQ(setup->paperSize, DMPAPER_A5);
    GlobalFree(request.hDevNames);
    GlobalFree(request.hDevMode);

    mvprintdocument document;
    document.title = u"Live page";
    document.pageCount = 1;
    document.printPage = [&](int) {
        RECT band;
        // A page may come in several bands, and the page is painted once for each. An empty band
        // or a result of 0 or less ends the page.
        while (mvNextBand(request.hDC, &band) > 0 && band.bottom > band.top) {
            HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
            FillRect(request.hDC, &band, red);
            DeleteObject(red);
        }
        return 1;
    };
    EXPECT_EQ(mvPrintDocument(request.hDC, document), 1);
    DeleteDC(request.hDC);
    const auto sheet = mvrasterizedpdf::Rasterize(path, 20);
    ASSERT_TRUE(sheet.has_value());
    // The fill reached the middle of the sheet. The corner below stays unpainted because the bands
    // cover the printable area, not the paper's edge.
    EXPECT_TRUE(sheet->ColourNear(sheet->Width() / 2, sheet->Height() / 2, RGB(255, 0, 0), 0));
    EXPECT_FALSE(sheet->ColourNear(0, 0, RGB(255, 0, 0), 0)) << "the margin stays white";
}

gboolean AnswerPageSetupDialog(gpointer) {
    GList* windows = gtk_window_list_toplevels();
    for (GList* at = windows; at != nullptr; at = at->next) {
        if (GTK_IS_PAGE_SETUP_UNIX_DIALOG(at->data) && gtk_widget_get_visible(GTK_WIDGET(at->data))) {
            gtk_dialog_response(GTK_DIALOG(at->data), GTK_RESPONSE_OK);
        }
    }
    g_list_free(windows);
    return G_SOURCE_CONTINUE;
}

TEST_F(GtkDisplay, GtksPageSetupDialogKeepsThePaperAndThePrinter) {
    HWND owner = Window(Framed, {100, 100, 300, 200});
    mvprinterdevice current = mvGtkPrintToFile(std::string(MV_BINARY_DIR) + "/gtk-print/setup.pdf");
    // Set by hand so that the test can tell whether the dialog took its setup from the handles it
    // was given and handed it back.
    current.orientation = DMORIENT_LANDSCAPE;
    PAGESETUPDLGW request;
    request.hwndOwner = owner;
    request.hDevNames = current.NewDevNames();
    request.hDevMode = current.NewDevMode();
    const guint answering = g_timeout_add(100, AnswerPageSetupDialog, nullptr);
    const BOOL chosen = PageSetupDlgW(&request);
    g_source_remove(answering);
    ASSERT_TRUE(chosen);
    const auto setup = mvprinterdevice::FromHandles(request.hDevNames, request.hDevMode);
    ASSERT_TRUE(setup.has_value());
    EXPECT_EQ(setup->paperSize, DMPAPER_A5);
    EXPECT_EQ(setup->orientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(setup->port, current.port) << "the printer stays the one chosen before";
    // Follows from the two before it: A5 on its side is 210 mm wide and 148 mm high.
    EXPECT_GT(setup->DeviceCaps(HORZRES), setup->DeviceCaps(VERTRES));
    GlobalFree(request.hDevNames);
    GlobalFree(request.hDevMode);
}

// Prints a one-page document to a printer the print system has not got,
// waiting up to `lookupMilliseconds` for it: the result, and whether a page
// was drawn.
std::pair<int, bool> PrintToAMissingPrinter(unsigned lookupMilliseconds) {
    // The waiting time is shared by later jobs, so the value it replaces is kept and put back
    // before the function returns.
    const unsigned previous = mvgtkprinting::mvgtkprintjob::SetLookupMilliseconds(lookupMilliseconds);
    mvprinterdevice setup = mvgtkprinting::DefaultPrinter();
    // Driver and port stay those of the default printer, so the name alone makes the lookup fail.
    setup.device = u"No such printer";
    const std::string mode = setup.DevModeBytes();
    HDC printer = CreateDCW(setup.driver.c_str(), setup.device.c_str(), setup.port.c_str(),
                            reinterpret_cast<const DEVMODEW*>(mode.data()));
    mvprintdocument document;
    document.title = u"Lost";
    document.pageCount = 1;
    bool drawn = false;
    document.printPage = [&](int) {
        drawn = true;
        return 1;
    };
    const int result = mvPrintDocument(printer, document);
    DeleteDC(printer);
    mvgtkprinting::mvgtkprintjob::SetLookupMilliseconds(previous);
    return {result, drawn};
}

TEST_F(GtkDisplay, AJobForAPrinterThePrintSystemDoesNotFindFailsInTime) {
    // The pair says that the job reported an error and that the page callback was not run: the
    // printer is looked for before anything is drawn.
    EXPECT_EQ(PrintToAMissingPrinter(1000), std::make_pair(SP_ERROR, false));
}

// With only the file backend the print system answers at once that it has
// no such printer, which GTK reports as a cancelled job: the job failed, as
// nobody cancelled it.
TEST_F(GtkDisplay, AJobForAPrinterThePrintSystemReportsMissingFails) {
    GtkSettings* gtkSettings = gtk_settings_get_default();
    gchar* backends = nullptr;
    g_object_get(gtkSettings, "gtk-print-backends", &backends, nullptr);
    // The setting holds for the whole process and is put back below. The check between is an
    // EXPECT, which does not leave the test, so that line is reached when it fails too.
    g_object_set(gtkSettings, "gtk-print-backends", "file", nullptr);
    // With a minute allowed for the lookup, it is the print system's answer and not the time limit
    // that should end the job.
    EXPECT_EQ(PrintToAMissingPrinter(60000), std::make_pair(SP_ERROR, false));
    g_object_set(gtkSettings, "gtk-print-backends", backends, nullptr);
    g_free(backends);
}

TEST(GtkFileFilters, WindowsPatternsMatchInEveryCase) {
    struct Case {
        std::u16string patterns;
        std::vector<std::string> expected;
    };
    // Each pattern keeps its spelling and is followed by its other case: "*.mvg" adds "*.MVG",
    // "*.MVS" adds "*.mvs". "*.*" becomes "*", since on Windows it also matches names without a
    // dot. Blanks around a pattern are dropped, and an empty list gives no patterns.
    const Case cases[] = {
        {u"*.mvg;*.MVS", {"*.mvg", "*.MVG", "*.MVS", "*.mvs"}},
        {u"*.*", {"*"}},
        {u" *.csv ; *.txt", {"*.csv", "*.CSV", "*.txt", "*.TXT"}},
        {u"", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mvFilterPatterns(c.patterns), c.expected) << Utf16ToUtf8(c.patterns);
    }
}

TEST_F(GtkDisplay, CaptureGrabsThePointer) {
    HWND window = Window(Framed, {100, 100, 300, 200});
    // X grabs the pointer only for a window that is viewable, so the capture has to wait for the
    // window to be shown.
    ASSERT_NE(WaitShown(window), nullptr);
    GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default()));
    SetCapture(window);
    EXPECT_TRUE(gdk_display_device_is_grabbed(gdk_display_get_default(), pointer));
    ReleaseCapture();
    EXPECT_TRUE(
        PumpUntil([&] { return !gdk_display_device_is_grabbed(gdk_display_get_default(), pointer); }));
}

TEST_F(GtkDisplay, TheDesktopMovingAndSizingAWindowMovesAndSizesIt) {
    HWND window = Window(Framed, {100, 100, 300, 200});
    GdkWindow* area = WaitShown(window);
    ASSERT_NE(area, nullptr);
    // Showing the window may have recorded sizes already; the WM_SIZE waited for must come from
    // the move below.
    RecordedMessages().clear();
    // As a window manager would: the shown client area goes to (200,150) and grows to 320x240.
    gdk_window_move_resize(gdk_window_get_toplevel(area), 200, 150, 320, 240);
    ASSERT_TRUE(PumpUntil([&] { return CountOf(WM_SIZE, window) > 0; }));
    POINT client{};
    ClientToScreen(window, &client);
    RECT inside;
    GetClientRect(window, &inside);
    EXPECT_EQ(client.x, 200);
    EXPECT_EQ(client.y, 150);
    EXPECT_EQ(inside.right, 320);
    EXPECT_EQ(inside.bottom, 240);
}

TEST_F(GtkDisplay, FocusGivenByTheDesktopActivatesTheWindow) {
    HWND first = Window(Framed, {100, 100, 300, 200});
    HWND second = Window(Framed, {350, 100, 550, 200});
    GdkWindow* firstArea = WaitShown(first);
    ASSERT_NE(firstArea, nullptr);
    ASSERT_NE(WaitShown(second), nullptr);
    // The window made last is the active one, so the focus change below has something to change.
    ASSERT_EQ(GetActiveWindow(), second);
    gdk_window_focus(gdk_window_get_toplevel(firstArea), GDK_CURRENT_TIME);
    EXPECT_TRUE(PumpUntil([&] { return GetActiveWindow() == first; }));
    EXPECT_EQ(GetFocus(), first);
}

// A window that a click must not activate (the on-screen keyboard answers
// WM_MOUSEACTIVATE so) stays inactive when the desktop focuses it.
TEST_F(GtkDisplay, FocusGivenByTheDesktopLeavesAWindowThatRefusesActivation) {
    HWND refusing = Window(Framed, {100, 100, 300, 200});
    HWND active = Window(Framed, {350, 100, 550, 200});
    // The window is captured by value, so the handler does not depend on the test's locals. Other
    // windows keep their usual answer.
    TestHandler() = [refusing](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (window == refusing && message == WM_MOUSEACTIVATE) {
            return MA_NOACTIVATE;
        }
        return std::nullopt;
    };
    GdkWindow* refusingArea = WaitShown(refusing);
    ASSERT_NE(refusingArea, nullptr);
    ASSERT_NE(WaitShown(active), nullptr);
    ASSERT_EQ(GetActiveWindow(), active);
    gdk_window_focus(gdk_window_get_toplevel(refusingArea), GDK_CURRENT_TIME);
    EXPECT_TRUE(PumpUntil([&] { return CountOf(WM_MOUSEACTIVATE, refusing) > 0; })) << "it was asked";
    // Having been asked comes before any activation, so a little more time is given for a wrong
    // one to show.
    PumpFor(std::chrono::milliseconds(200));
    EXPECT_EQ(GetActiveWindow(), active);
    EXPECT_EQ(GetFocus(), active);
}

TEST_F(GtkDisplay, TheDesktopClosingAWindowAsksTheWindowToClose) {
    HWND window = Window(Framed, {100, 100, 300, 200});
    ASSERT_NE(WaitShown(window), nullptr);
    auto* shell = static_cast<GtkWidget*>(display_->WidgetOf(window));
    GdkEvent* close = gdk_event_new(GDK_DELETE);
    // gdk_event_free drops a reference to the event's window, so the event gets one of its own
    // here. Without it the widget's window would lose a reference that it still needs.
    close->any.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(shell)));
    gtk_main_do_event(close);
    gdk_event_free(close);
    // The request to close goes through the window's message handling, which by default destroys
    // it. The loop is pumped until that has happened.
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(window); }));
}

TEST_F(GtkDisplay, TheUsLayoutOfTheServerTypesWhatTheUsTableSays) {
    // Xvfb's keyboard is a US one; keypad keys are left to their own case.
    for (UINT key = 0x08; key <= 0xFE; ++key) {
        // What these keys type depends on Num Lock, which the loop does not set.
        if ((key >= VK_NUMPAD0 && key <= VK_NUMPAD9) || key == VK_DECIMAL) {
            continue;
        }
        for (int modifiers = 0; modifiers < 4; ++modifiers) {
            BYTE keys[256] = {};
            // A held key has the high bit, 0x80; a lock that is on has the low bit, 0x01. The four
            // rounds are none, Shift, Caps Lock and both.
            keys[VK_SHIFT] = (modifiers & 1) != 0 ? 0x80 : 0;
            keys[VK_CAPITAL] = (modifiers & 2) != 0 ? 0x01 : 0;
            WCHAR live[4] = {};
            WCHAR table[4] = {};
            const int count = GetDisplay().KeyToText(key, keys, live, 4);
            EXPECT_EQ(count, mvUsKeyToText(key, keys, table, 4))
                << "key " << key << " modifiers " << modifiers;
            // The buffers start out zeroed, so this also holds for keys that type nothing.
            EXPECT_EQ(live[0], table[0]) << "key " << key << " modifiers " << modifiers;
        }
    }
    BYTE numLock[256] = {};
    numLock[VK_NUMLOCK] = 0x01;
    WCHAR text[2] = {};
    EXPECT_EQ(GetDisplay().KeyToText(VK_NUMPAD0 + 7, numLock, text, 2), 1);
    EXPECT_EQ(text[0], u'7');
    BYTE controlAlt[256] = {};
    controlAlt[VK_CONTROL] = controlAlt[VK_MENU] = 0x80;
    // Ctrl and Alt together are AltGr on layouts that have it; the US layout gives no character
    // for it.
    EXPECT_EQ(GetDisplay().KeyToText('Q', controlAlt, text, 2), 0);

    struct Case {
        WCHAR character;
        int key;
    };
    // 0x100 stands for Shift beside the key's number: 'A' is 0x41, so a capital A gives 0x141. A
    // character that the layout cannot type, here a Greek letter, gives -1.
    const Case characters[] = {
        {u'a', 'A'},      {u'A', 0x100 | 'A'}, {u'<', 0x100 | VK_OEM_COMMA},
        {u'7', '7'},      {u'*', 0x100 | '8'}, {u'\r', VK_RETURN},
        {u' ', VK_SPACE}, {u'\u03C0', -1},
    };
    for (const Case& c : characters) {
        EXPECT_EQ(GetDisplay().KeyForCharacter(c.character), c.key) << static_cast<int>(c.character);
    }
}

TEST_F(GtkDisplay, TheDisplayIsChosenByNameOrByThePresenceOfOne) {
    struct Case {
        const char* wanted;
        bool hasDisplay;
        const char* expected;
    };
    const Case cases[] = {
        {nullptr, true, "gtk"},       {"gtk", true, "gtk"},       {"headless", true, "headless"},
        {nullptr, false, "headless"}, {"gtk", false, "headless"}, {"unknown", true, "headless"},
    };
    // Copied before the loop takes DISPLAY away, because it is needed again in the later cases.
    const std::string server = std::getenv("DISPLAY");
    for (const Case& c : cases) {
        mvscopedenv wanted("MV_DISPLAY", c.wanted);
        mvscopedenv x("DISPLAY", c.hasDisplay ? server.c_str() : nullptr);
        // Removed in every case, so that DISPLAY alone says whether there is a display.
        mvscopedenv wayland("WAYLAND_DISPLAY", nullptr);
        // Takes the fixture's display out, so that GetDisplay has to choose anew from the
        // environment. It is kept alive here and put back at the end of the round, before the
        // three variables return to their old values.
        std::unique_ptr<mvdisplay> kept = SetDisplay(nullptr);
        EXPECT_STREQ(GetDisplay().Name(), c.expected) << (c.wanted ? c.wanted : "(none)") << c.hasDisplay;
        SetDisplay(std::move(kept));
    }
}

TEST(GtkKeyTables, KeyValuesAndUsPlacesGiveThePlatformsKeys) {
    struct Case {
        guint keyval;
        UINT key;
    };
    // Left and right keys share one number, and keypad keys without Num Lock give the navigation
    // keys. Letters that no US key carries give 0.
    const Case keyvals[] = {
        {GDK_KEY_a, 'A'},
        {GDK_KEY_Z, 'Z'},
        {GDK_KEY_5, '5'},
        {GDK_KEY_KP_3, VK_NUMPAD0 + 3},
        {GDK_KEY_KP_End, VK_END},
        {GDK_KEY_KP_Enter, VK_RETURN},
        {GDK_KEY_F5, VK_F5},
        {GDK_KEY_Shift_R, VK_SHIFT},
        {GDK_KEY_ISO_Left_Tab, VK_TAB},
        {GDK_KEY_bracketleft, VK_OEM_4},
        {GDK_KEY_Cyrillic_ef, 0},
        {GDK_KEY_udiaeresis, 0},
    };
    for (const Case& c : keyvals) {
        EXPECT_EQ(mvKeyOfKeyval(c.keyval), c.key) << c.keyval;
    }
    // X keycodes of the main block (the kernel's numbers plus 8).
    const Case places[] = {
        {38, 'A'}, {19, '0'}, {47, VK_OEM_1}, {61, VK_OEM_2}, {52, 'Z'}, {36, 0}, {9, 0}, {300, 0},
    };
    for (const Case& c : places) {
        // The field holds a keycode here, not a key value: A is the kernel's 30, so 38. The zeros
        // are Enter (36) and Escape (9), which type no character of the main block, and 300, which
        // is past any X keycode.
        EXPECT_EQ(mvKeyAtUsPlace(c.keyval), c.key) << c.keyval;
    }
}

TEST(GtkDroppedFiles, OnlyLocalFileUrisNameFiles) {
    // The list ends with a null pointer. The web address and the text that is no URI are passed
    // over without spoiling the files around them. Escapes are decoded as UTF-8, so %C3%A9 becomes
    // the single character U+00E9.
    const char* uris[] = {"file:///home/user/page%20one.mvg", "http://example.org/page.mvg",
                          "file:///tmp/%C3%A9t%C3%A9.mvs", "not a uri", nullptr};
    std::vector<std::u16string> files = mvFilesOfUris(uris);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0], u"/home/user/page one.mvg");
    EXPECT_EQ(files[1], u"/tmp/\u00E9t\u00E9.mvs");
    EXPECT_TRUE(mvFilesOfUris(nullptr).empty());
}

} // namespace
