// A web page made by the web export, opened in the real browser control:
// whatever the user typed into the page's texts shows as typed, and markup
// or script typed there does nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/mvhtmlexportsettings.h"
#include "browser/mvbrowsertesting.h"
#include "mvtestpaths.h"
#include "platform/win/unicode.h"
#include "platform/win/winuser.h"

namespace {

const std::filesystem::path ShippedTemplate =
    std::filesystem::path(MV_FIXTURES_DIR) / ".." / ".." / "resources" / "Templates" / "Default.html";

constexpr char16_t TypedTitle[] = u"x < 3 & y > 2";
// Holds two complete script elements, a bold element and bare <, & and > characters. The second
// script would retitle the page to "ran", so typed script that runs leaves a trace the test can
// look for.
constexpr char16_t TypedDescription[] =
    u"<script>alert(1)</script><script>document.title = 'ran';</script><b>bold?</b> x < 3 & y > 2";

class ExportedPageInBrowser : public mvbrowsertest {
protected:
    void SetUp() override {
        mvbrowsertest::SetUp();
        // A skip or fatal failure in the base class only ends the base's SetUp, so it is asked for
        // here before a window is made.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        parent_ = CreateWindowExW(0, u"STATIC", u"Browser", WS_POPUP | WS_VISIBLE, 0, 0, 320, 240, nullptr,
                                  nullptr, nullptr, nullptr);
        ASSERT_NE(parent_, nullptr);
        browser_ = mvbrowser::Create(parent_, 100, RECT{10, 10, 310, 230});
        ASSERT_NE(browser_, nullptr);
        browser_->SetEvents(&events_);
    }
    void TearDown() override {
        // googletest runs TearDown after a skipped or failed SetUp too, when parent_ can still be
        // null.
        if (parent_ != nullptr) {
            DestroyWindow(parent_);
        }
    }

    HWND parent_ = nullptr;
    mvbrowser* browser_ = nullptr;
    mvrecordedevents events_;
};

TEST_F(ExportedPageInBrowser, TypedMarkupShowsAsTypedAndRunsNoScript) {
    std::ifstream file(ShippedTemplate, std::ios::binary);
    mvstring page = mvstring::FromUtf8(std::string(std::istreambuf_iterator<char>(file), {}));
    mvhtmlexportsettings settings(nullptr);
    settings.Title = mvstring(TypedTitle);
    settings.DescriptionAbove = mvstring(TypedDescription);
    ASSERT_EQ(settings.FillTemplate(page), 1);
    const std::string path = WriteFile("exported.html", page.ToUtf8());

    // Reads the description as the reader sees it, once the page is there.
    browser_->AddUserScript(u"window.addEventListener('load', function() {"
                            u"  window.webkit.messageHandlers.probe.postMessage("
                            u"    [document.querySelector('.above').textContent,"
                            u"     String(document.querySelectorAll('script, b').length)]); });",
                            {"file:///*"});
    // The handler must exist before Navigate: the user script posts to "probe" in the page's load
    // event.
    ASSERT_TRUE(browser_->AddScriptMessageHandler("probe"));
    ASSERT_TRUE(browser_->Navigate(Utf8ToUtf16(path)));
    ASSERT_TRUE(WaitFor([&] { return !events_.messages.empty(); }));
    const std::vector<mvscriptvalue>& values = events_.messages.front().values;
    // The first value is the text of the first .above element. The second counts script and b
    // elements in the whole document, so one typed tag that became an element would make it at
    // least 1.
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[0].Text, TypedDescription) << "the description shows as typed";
    EXPECT_EQ(values[1].Text, u"0") << "no element was made from the typed text";
    // The title can arrive after the script's message, so it has its own wait.
    EXPECT_TRUE(WaitFor([&] { return browser_->GetTitle() == TypedTitle; }, 20000));
    // Looks through the recorded titles, since a later title could have replaced "ran".
    for (const std::u16string& title : events_.titles) {
        EXPECT_NE(title, u"ran") << "the typed script never ran";
    }
}

} // namespace
