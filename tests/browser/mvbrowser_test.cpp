// The browser control on WebKitGTK: loads and their events, the snapshot
// painted on the headless display, user scripts kept to the addresses
// allowed, script messages, and schemes of our own.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <memory>

#include "browser/mvbrowsertesting.h"
#include "platform/com/mvtesthttpserver.h"
#include "platform/display/mvgtkdisplay.h"
#include "platform/win/unicode.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

namespace {

// A top-level window to hold the control.
class mvbrowserwindowtest : public mvbrowsertest {
protected:
    void SetUp() override {
        mvbrowsertest::SetUp();
        // A skip or a fatal failure in the base class only returns from its own SetUp, so this one
        // has to look before it goes on.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        parent_ = CreateWindowExW(0, u"STATIC", u"Browser", WS_POPUP | WS_VISIBLE, 0, 0, 320, 240, nullptr,
                                  nullptr, nullptr, nullptr);
        ASSERT_NE(parent_, nullptr);
        // The control is 300 x 220 and leaves a border of 10 pixels on each side of the 320 x 240
        // parent; the painting test reads a point in that border.
        browser_ = mvbrowser::Create(parent_, 100, RECT{10, 10, 310, 230});
        ASSERT_NE(browser_, nullptr);
        browser_->SetEvents(&events_);
    }

    void TearDown() override {
        // The parent is null when SetUp stopped early. Destroying it takes the control along while
        // events_, to which the control holds a pointer, still exists.
        if (parent_ != nullptr) {
            DestroyWindow(parent_);
        }
    }

    bool Load(const std::u16string& address) {
        // Counted before the load starts, so that the completion of an earlier page is not taken
        // for this one. An address that is refused gives false without any waiting.
        const int before = events_.completions;
        return browser_->Navigate(address) && WaitFor([&] { return events_.completions > before; });
    }

    bool HasTitle(const std::u16string& title) {
        // Asks again until the title matches, because it can arrive after the load has completed.
        return WaitFor([&] { return browser_->GetTitle() == title; }, 20000);
    }

    HWND parent_ = nullptr;
    mvbrowser* browser_ = nullptr;
    mvrecordedevents events_;
};

const char RedPage[] = "<html><head><title>Red page</title></head>"
                       "<body style='margin:0;background:#ff0000'></body></html>";

TEST_F(mvbrowserwindowtest, LoadingAFileGivesTheEventsInOrderAndItsTitle) {
    const std::string page = WriteFile("red.html", RedPage);
    ASSERT_TRUE(Load(Utf8ToUtf16(page)));
    // The log strings the events together, so this one comparison checks their order and also that
    // none is missing or comes twice.
    EXPECT_EQ(events_.log, "before;download;committed;complete;");
    // A plain path was given, and the event reports it as a file address.
    EXPECT_EQ(events_.completed, u"file://" + Utf8ToUtf16(page));
    // WebKit tells of the title a little after the load.
    EXPECT_TRUE(HasTitle(u"Red page"));
    EXPECT_FALSE(browser_->IsLoading());
}

TEST_F(mvbrowserwindowtest, AFragmentStaysOnTheFileAddress) {
    const std::string page = WriteFile("help.htm", RedPage);
    // The "#" has to remain the start of a fragment; escaped as part of the file name, it would
    // ask for a file that does not exist.
    ASSERT_TRUE(Load(Utf8ToUtf16(page) + u"#3053"));
    EXPECT_EQ(browser_->GetAddress(), u"file://" + Utf8ToUtf16(page) + u"#3053");
}

TEST_F(mvbrowserwindowtest, AddressesWebKitCannotTakeAreRefused) {
    EXPECT_FALSE(browser_->Navigate(u""));
    EXPECT_FALSE(browser_->Navigate(u"relative/page.htm"));
}

TEST_F(mvbrowserwindowtest, TheHeadlessChildPaintsThePage) {
    ASSERT_TRUE(Load(Utf8ToUtf16(WriteFile("red.html", RedPage))));
    HWND child = browser_->GetHandle();
    // The picture of the page can come later than the end of the load, so each try paints the
    // child again and reads a point near its middle.
    ASSERT_TRUE(WaitFor([&] {
        UpdateWindow(child);
        HDC dc = GetDC(child);
        const COLORREF pixel = GetPixel(dc, 150, 100);
        ReleaseDC(child, dc);
        return pixel == RGB(255, 0, 0);
    }));
    // The parent's own pixels stay outside the child.
    HDC dc = GetDC(parent_);
    // The point (5, 5) is in the parent's border, as the child begins at (10, 10).
    EXPECT_NE(GetPixel(dc, 5, 5), RGB(255, 0, 0));
    ReleaseDC(parent_, dc);
}

TEST_F(mvbrowserwindowtest, UserScriptsReachOnlyTheAddressesAllowedAndPostTheirValues) {
    // The function posts its two arguments and the number 3, and returns 1, which the page below
    // makes its title. The title thus shows that the script was there, and the message shows what
    // it passed on.
    browser_->AddUserScript(u"window.injected = function(a, b) {"
                            u"  window.webkit.messageHandlers.probe.postMessage([a, b, 3]); return 1; };",
                            {"file:///*"});
    ASSERT_TRUE(browser_->AddScriptMessageHandler("probe"));
    // A handler's name can be taken only once for a control.
    EXPECT_FALSE(browser_->AddScriptMessageHandler("probe"));
    // The same page is loaded from a file and from a server. It calls the function while it is
    // being read, so the script has to be in place before the page's own scripts run.
    const char page[] = "<html><head><title>-</title><script>"
                        "document.title = window.injected ? String(window.injected('Show', '31')) : 'none';"
                        "</script></head></html>";
    ASSERT_TRUE(Load(Utf8ToUtf16(WriteFile("local.html", page))));
    EXPECT_TRUE(HasTitle(u"1"));
    ASSERT_TRUE(WaitFor([&] { return !events_.messages.empty(); }));
    const mvrecordedevents::mvmessage& message = events_.messages.front();
    EXPECT_EQ(message.handler, u"probe");
    EXPECT_EQ(message.address.substr(0, 8), u"file:///");
    ASSERT_EQ(message.values.size(), 3u);
    EXPECT_TRUE(message.values[0].IsText);
    EXPECT_EQ(message.values[0].Text, u"Show");
    EXPECT_EQ(message.values[1].Text, u"31");
    // The number 3 arrives as something other than text, unlike '31', which was passed as a string
    // and stays one.
    EXPECT_FALSE(message.values[2].IsText);

    mvtesthttpserver server;
    ASSERT_TRUE(server.Running());
    server.Serve("/remote.html", page, mvtesthttpserver::mvreply::WithLength, "text/html");
    ASSERT_TRUE(Load(Utf8ToUtf16(server.Url("/remote.html"))));
    EXPECT_TRUE(HasTitle(u"none"));
}

TEST_F(mvbrowserwindowtest, ASchemeOfOurOwnServesPagesAndRefusesOthers) {
    // Static, so that the handler needs no capture and the list outlives the test, however long
    // the registered scheme keeps the handler.
    static std::vector<std::u16string> asked;
    const bool registered = mvbrowser::RegisterScheme(
        "mvtest", [](const std::u16string& address, std::string& data, std::string& mime) {
            asked.push_back(address);
            // Any other address is refused by returning false, with data and mime left untouched.
            if (address != u"mvtest://pages/red.htm") {
                return false;
            }
            data = RedPage;
            mime = "text/html";
            return true;
        });
    ASSERT_TRUE(registered);
    EXPECT_FALSE(mvbrowser::RegisterScheme("mvtest", nullptr));
    ASSERT_TRUE(Load(u"mvtest://pages/red.htm"));
    EXPECT_TRUE(HasTitle(u"Red page"));
    // A refused page still ends its load with a completion, which is why Load succeeds here; the
    // list of addresses shows that the handler was asked.
    ASSERT_TRUE(Load(u"mvtest://pages/missing.htm"));
    EXPECT_EQ(asked.back(), u"mvtest://pages/missing.htm");
}

// A page with a link to target.html, aimed at a new window when blank is set.
std::string LinkPage(bool blank) {
    return std::string("<html><head><title>Links</title></head><body><a id='go' href='target.html'") +
           (blank ? " target='_blank'" : "") + ">Go</a></body></html>";
}
const char TargetPage[] = "<html><head><title>Target</title></head><body>Target</body></html>";

TEST_F(mvbrowserwindowtest, InterceptedNavigationsAskTheOwnerAndTheProgramsLoadsDoNot) {
    browser_->InterceptNavigations(true);
    WriteFile("target.html", TargetPage);
    const std::string page = WriteFile("links.html", LinkPage(false));
    ASSERT_TRUE(Load(Utf8ToUtf16(page)));
    // Interception is already on, so an empty list means that Navigate does not ask the owner.
    EXPECT_TRUE(events_.requested.empty()) << "the program's own load";

    events_.allowNavigations = false;
    // The click comes from a script but counts as the page's own navigation, so the owner is asked
    // and refuses.
    ASSERT_TRUE(browser_->RunScript(u"document.getElementById('go').click()"));
    ASSERT_TRUE(WaitFor([&] { return !events_.requested.empty(); }));
    EXPECT_EQ(events_.requested.front(), u"file://" + Utf8ToUtf16((folder_ / "target.html").string()));
    // The condition never holds, so this simply lets events run for a while. When something must
    // not happen, there is no event to wait for.
    WaitFor([] { return false; }, 500);
    EXPECT_EQ(browser_->GetAddress(), u"file://" + Utf8ToUtf16(page)) << "cancelled: the page stays";
    EXPECT_EQ(browser_->GetTitle(), u"Links");

    events_.allowNavigations = true;
    ASSERT_TRUE(browser_->RunScript(u"document.getElementById('go').click()"));
    EXPECT_TRUE(HasTitle(u"Target")) << "let go on";
    // One request was refused and one allowed; the load at the start added none.
    EXPECT_EQ(events_.requested.size(), 2u);
}

// The top-level window of the class with the title, if one is open.
HWND FindTopLevel(const std::u16string& className, const std::u16string& title) {
    // Walks the top-level windows from the top of the stacking order down. The buffers hold 63
    // characters and the closing zero, so a longer class name or title is cut and cannot match.
    for (HWND window = GetTopWindow(nullptr); window != nullptr; window = GetWindow(window, GW_HWNDNEXT)) {
        WCHAR name[64] = {};
        WCHAR text[64] = {};
        GetClassNameW(window, name, 64);
        GetWindowTextW(window, text, 64);
        if (name == className && text == title) {
            return window;
        }
    }
    return nullptr;
}

TEST_F(mvbrowserwindowtest, NewWindowsOpenOnlyWhenAllowedAndAskNoOne) {
    browser_->InterceptNavigations(true);
    WriteFile("target.html", TargetPage);
    ASSERT_TRUE(Load(Utf8ToUtf16(WriteFile("links.html", LinkPage(true)))));
    const std::u16string popupClass = u"MirovantaBrowserPopup";
    ASSERT_TRUE(browser_->RunScript(u"document.getElementById('go').click()"));
    // Gives a window that should not open the time to do so before the search.
    WaitFor([] { return false; }, 1000);
    EXPECT_EQ(FindTopLevel(popupClass, u"Target"), nullptr) << "not allowed: none opens";

    browser_->AllowNewWindows(true);
    ASSERT_TRUE(browser_->RunScript(u"document.getElementById('go').click()"));
    HWND popup = nullptr;
    // Waiting for the title as well as the class means that the new window has already taken over
    // its page's title, not merely that it exists.
    ASSERT_TRUE(WaitFor([&] { return (popup = FindTopLevel(popupClass, u"Target")) != nullptr; }));
    EXPECT_TRUE(events_.requested.empty()) << "a new window is not a navigation of this page";
    EXPECT_EQ(browser_->GetTitle(), u"Links");
    // The title of the new page must not be reported to the events of the page that opened it.
    EXPECT_EQ(events_.titles.back(), u"Links");
    // A title the page sets later is followed too.
    mvbrowser* opened = mvbrowser::FromWindow(GetDlgItem(popup, 1));
    ASSERT_NE(opened, nullptr);
    ASSERT_TRUE(opened->RunScript(u"document.title = 'Renamed'"));
    // Compared with the first handle, so that a second window with the new title would not pass
    // for the renamed one.
    EXPECT_TRUE(WaitFor([&] { return FindTopLevel(popupClass, u"Renamed") == popup; }));
    DestroyWindow(popup);
}

TEST_F(mvbrowserwindowtest, DestroyingTheControlDuringALoadIsSafe) {
    ASSERT_TRUE(browser_->Navigate(Utf8ToUtf16(WriteFile("red.html", RedPage))));
    HWND child = browser_->GetHandle();
    // Nothing has waited since Navigate, so the control goes while its load is still under way.
    DestroyWindow(child);
    EXPECT_EQ(mvbrowser::FromWindow(child), nullptr);
    // Whatever WebKit still says about the load reaches no one.
    WaitFor([] { return false; }, 500);
    // events_ outlives the control here, so a late completion would show up in its log.
    EXPECT_EQ(events_.log.find("complete"), std::string::npos);
}

// The colour the X server shows at a point of the screen.
COLORREF ScreenPixel(int x, int y) {
    // Reads from the root window and so sees what is really on the screen, with the web view on
    // top, and not what a window has painted for itself.
    GdkPixbuf* pixels = gdk_pixbuf_get_from_window(gdk_get_default_root_window(), x, y, 1, 1);
    if (pixels == nullptr) {
        // Colours made by RGB use only the low 24 bits, so CLR_INVALID never equals one and a
        // failed read is not taken for red.
        return CLR_INVALID;
    }
    const guchar* bytes = gdk_pixbuf_get_pixels(pixels);
    const COLORREF color = RGB(bytes[0], bytes[1], bytes[2]);
    g_object_unref(pixels);
    return color;
}

// Built on the plain fixture, because the window has to be created after the live display has
// taken over from the headless one.
TEST_F(mvbrowsertest, OnTheLiveDisplayTheViewShowsOverItsChildAndFollowsIt) {
    std::unique_ptr<mvdisplay> previous = SetDisplay(std::make_unique<mvgtkdisplay>());
    HWND parent = CreateWindowExW(0, u"STATIC", u"Live", WS_POPUP | WS_VISIBLE, 100, 100, 320, 240, nullptr,
                                  nullptr, nullptr, nullptr);
    ASSERT_NE(parent, nullptr);
    mvbrowser* browser = mvbrowser::Create(parent, 100, RECT{10, 10, 170, 130});
    ASSERT_NE(browser, nullptr);
    mvrecordedevents events;
    browser->SetEvents(&events);
    ASSERT_TRUE(browser->Navigate(Utf8ToUtf16(WriteFile("red.html", RedPage))));
    // The parent stands at (100, 100) and the child covers 10 to 170 across and 10 to 130 down in
    // it, so (90, 70) is its middle and 250 lies to the right of it.
    EXPECT_TRUE(WaitFor([&] { return ScreenPixel(100 + 90, 100 + 70) == RGB(255, 0, 0); }));
    EXPECT_NE(ScreenPixel(100 + 250, 100 + 70), RGB(255, 0, 0)) << "the view stays within its child";
    // Moved and hidden with its window.
    MoveWindow(browser->GetHandle(), 150, 10, 160, 120, TRUE);
    // The child now covers 150 to 310 across, so the point at 250, outside it before, must turn
    // red.
    EXPECT_TRUE(WaitFor([&] { return ScreenPixel(100 + 250, 100 + 70) == RGB(255, 0, 0); }));
    ShowWindow(browser->GetHandle(), SW_HIDE);
    EXPECT_TRUE(WaitFor([&] { return ScreenPixel(100 + 250, 100 + 70) != RGB(255, 0, 0); }));
    DestroyWindow(parent);
    // Handles what destroying the window has left in the queue while the live display is still
    // set; only then does the earlier display return for the tests that follow.
    mvmessagepump::PumpPending();
    SetDisplay(std::move(previous));
}

} // namespace
