// The launcher's link commands, headless: the installer started from the
// disc with the user's language, at most one at a time; the disc's folders
// opened in the file manager; "exit" closing the frame; and the disc's own
// path never taken for a command.
#include "launcher/LauncherView.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "launcher/mvdisctesting.h"
#include "platform/display/mvdisplay.h"
#include "platform/win/locale.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/mvshell.h"
#include "platform/win/unicode.h"
#include "platform/win/windialog.h"
#include "platform/win/winuser.h"
#include "support/mvtestlocales.h"

namespace {

constexpr LCID Portuguese = 2070;      // PTG
constexpr LCID Japanese = 1041;        // JPN
constexpr LCID ChineseHongKong = 3076; // ZHH

// Locales of the test's own making: one whose abbreviation only starts like
// Portuguese, and one that gives no abbreviation at all.
const mvlocaleinfo OtherPortuguese{0x7F01, "pt_XX", u".", u",", u"PTX"};
const mvlocaleinfo NoAbbreviation{0x7F02, "xx_XX", u".", u",", u""};

class LauncherViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame_ = CreateWindowExW(0, u"STATIC", u"Frame", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr,
                                 nullptr);
        ASSERT_NE(frame_, nullptr);
    }
    void TearDown() override {
        // The disc's folder goes with the test; no installer may outlive it.
        std::filesystem::remove(std::filesystem::path(disc_.Path("hold")));
        if (IsWindow(frame_)) {
            DestroyWindow(frame_);
        }
    }

    // Runs the loop until done or 20 s pass.
    static bool WaitFor(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            mvmessagepump::PumpPending();
            GetDisplay().WaitForEvents(20);
        }
        return true;
    }

    // The installer's arguments once a link has started it and it has ended.
    std::string InstallFrom(const std::u16string& link) {
        LauncherView view(disc_.ProgramFolder(), frame_);
        const size_t before = disc_.SetupRuns().size();
        EXPECT_TRUE(view.DispatchPageCommand(link));
        EXPECT_TRUE(WaitFor([&] { return !view.IsSetupRunning(); }));
        const std::vector<std::string> runs = disc_.SetupRuns();
        return runs.size() == before + 1 ? runs.back() : "no single run";
    }

    mvtestdisc disc_;
    HWND frame_ = nullptr;
};

TEST_F(LauncherViewTest, InstallIsSoughtFirstCaseSensitivelyAndRunsOnceAtATime) {
    mvscopedlocale locale(English);
    LauncherView view(disc_.ProgramFolder(), frame_);
    disc_.AddFile("hold");
    EXPECT_TRUE(view.DispatchPageCommand(disc_.Link("Install.html")));
    EXPECT_FALSE(view.IsSetupRunning()) << "a capital I is no command";

    EXPECT_TRUE(view.DispatchPageCommand(disc_.Link("exit.html?then=install")));
    EXPECT_TRUE(view.IsSetupRunning()) << "install comes before exit";
    ASSERT_TRUE(WaitFor([&] { return disc_.SetupRuns().size() == 1; }));
    EXPECT_EQ(disc_.SetupRuns()[0], "/L1033");

    EXPECT_TRUE(view.DispatchPageCommand(disc_.Link("install.html"))) << "still cancelled";
    mvmessagepump::RunFor(200);
    EXPECT_EQ(disc_.SetupRuns().size(), 1u) << "no second installer while one runs";
    EXPECT_TRUE(IsWindow(frame_)) << "the exit in the first link did nothing";

    disc_.Remove("hold");
    ASSERT_TRUE(WaitFor([&] { return !view.IsSetupRunning(); })) << "the end of the installer is heard";
    EXPECT_TRUE(view.DispatchPageCommand(disc_.Link("install.html")));
    ASSERT_TRUE(WaitFor([&] { return disc_.SetupRuns().size() == 2; })) << "and it starts again";
}

TEST_F(LauncherViewTest, AMissingInstallerStartsNothingAndLeavesTheFlagClear) {
    disc_.Remove("setup.exe");
    LauncherView view(disc_.ProgramFolder(), frame_);
    EXPECT_TRUE(view.DispatchPageCommand(disc_.Link("install.html")));
    EXPECT_FALSE(view.IsSetupRunning());
}

// The installer's language: the abbreviation's code, when the disc has its
// transform file, else English.
TEST_F(LauncherViewTest, TheInstallerTakesTheLanguageOfTheLocaleWhenTheDiscHasItsTransform) {
    struct mvcase {
        const char* name;
        const mvlocaleinfo* custom;
        LCID locale;
        std::vector<std::string> transforms;
        const char* parameters;
    };
    const mvcase cases[] = {
        {"PTG: its own code", nullptr, Portuguese, {"2070.mst"}, "/L2070"},
        {"JPN: through JP", nullptr, Japanese, {"1041.mst"}, "/L1041"},
        {"JPN without its transform", nullptr, Japanese, {"1033.mst"}, "/L1033"},
        {"ZHH: through ZH", nullptr, ChineseHongKong, {"1028.mst", "2052.mst"}, "/L1028"},
        {"PTX: no PT code", &OtherPortuguese, 0, {"2070.mst", "1046.mst"}, "/L1033"},
        {"no abbreviation", &NoAbbreviation, 0, {"2070.mst"}, "/L1033"},
    };
    int index = 0;
    for (const mvcase& test : cases) {
        SCOPED_TRACE(test.name);
        mvtestdisc disc("disc" + std::to_string(++index));
        for (const std::string& transform : test.transforms) {
            disc.AddFile(transform);
        }
        std::optional<mvscopedlocale> locale;
        test.custom != nullptr ? locale.emplace(*test.custom) : locale.emplace(test.locale);
        LauncherView view(disc.ProgramFolder(), frame_);
        EXPECT_TRUE(view.DispatchPageCommand(disc.Link("install.html")));
        ASSERT_TRUE(WaitFor([&] { return !view.IsSetupRunning() && !disc.SetupRuns().empty(); }));
        EXPECT_EQ(disc.SetupRuns(), std::vector<std::string>{test.parameters});
    }
}

TEST_F(LauncherViewTest, TheStartAddressCarriesTheLocaleWhenThereIsOne) {
    const std::u16string folder = disc_.ProgramFolder();
    EXPECT_EQ(LauncherView::StartAddress(folder, u"DEU"), disc_.Link("Ostrelle.html") + u"?locale=DEU");
    EXPECT_EQ(LauncherView::StartAddress(folder, u""), disc_.Link("Ostrelle.html"));
    // An address, not a path: a blank in the disc's path is escaped.
    mvtestdisc spaced("my disc");
    std::u16string expected = spaced.Link("Ostrelle.html");
    expected.replace(expected.find(u"my disc"), 7, u"my%20disc");
    EXPECT_EQ(LauncherView::StartAddress(spaced.ProgramFolder(), u""), expected);
}

// The folders the file manager is asked to open for each link, by the
// folders the disc holds; from a disc whose own path holds command words too.
TEST_F(LauncherViewTest, BrowseAndDocumentationOpenTheDiscsFoldersInTheUsersLanguage) {
    struct mvcase {
        const char* name;
        LCID locale;
        std::vector<std::string> folders;
        const char* link;
        const char* opened;
    };
    const mvcase cases[] = {
        {"browse", German, {"Browse"}, "browse.html", "Browse"},
        {"DEU", German, {"Documentation/DEU", "Documentation/DE"}, "documentation.html", "Documentation/DEU"},
        {"DE", German, {"Documentation/DE", "Documentation/EN"}, "documentation.html", "Documentation/DE"},
        {"EN", German, {"Documentation/EN"}, "documentation.html", "Documentation/EN"},
        {"browse before documentation", German, {"Browse"}, "documentation/browse.html", "Browse"},
    };
    for (const char* discName : {"disc", "install-disc", "exit-documentation"}) {
        for (const mvcase& test : cases) {
            SCOPED_TRACE(std::string(discName) + ": " + test.name);
            mvtestdisc disc(discName);
            for (const std::string& folder : test.folders) {
                disc.AddFolder(folder);
            }
            std::vector<std::string> opened;
            mvscopedfolderlauncher launcher([&](const std::string& path) {
                opened.push_back(path);
                return true;
            });
            mvscopedlocale locale(test.locale);
            LauncherView view(disc.ProgramFolder(), frame_);
            EXPECT_TRUE(view.DispatchPageCommand(disc.Link(test.link)));
            EXPECT_EQ(opened, std::vector<std::string>{disc.Path(test.opened)});
            EXPECT_FALSE(view.IsSetupRunning());
            mvmessagepump::PumpPending();
            EXPECT_TRUE(IsWindow(frame_));
        }
    }
}

// Without a file manager to show the folder the user is told which folder
// could not be opened and why, once, over the launcher.
TEST_F(LauncherViewTest, AFolderNoFileManagerOpensIsToldOf) {
    mvtestdisc disc("disc");
    disc.AddFolder("Browse");
    mvscopedfolderlauncher launcher([](const std::string&) { return false; });
    mvscripteddialogs dialogs;
    dialogs.Press(IDOK);
    LauncherView view(disc.ProgramFolder(), frame_);
    EXPECT_TRUE(view.DispatchPageCommand(disc.Link("browse.html")));
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_EQ(dialogs.Asked()[0].kind, mvdialogkind::MessageBox);
    EXPECT_NE(dialogs.Asked()[0].text.find(Utf8ToUtf16(disc.Path("Browse"))), std::u16string::npos)
        << Utf16ToUtf8(dialogs.Asked()[0].text);
    EXPECT_NE(dialogs.Asked()[0].text.find(u"no file manager is available"), std::u16string::npos)
        << Utf16ToUtf8(dialogs.Asked()[0].text);
    EXPECT_EQ(dialogs.Asked()[0].owner, frame_);
}

// A folder that is not on the disc, or is a file there, is told as such,
// and no file manager is asked for it (though one is there).
TEST_F(LauncherViewTest, AFolderThatIsNotThereIsToldAsMissingNotAsWantingAFileManager) {
    struct mvcase {
        const char* name;
        const char* file; // made where the folder should be
        const char* link;
        const char* folder;
        const char16_t* cause;
    };
    const mvcase cases[] = {
        {"no Browse folder", nullptr, "browse.html", "Browse", u"it is not there."},
        {"no documentation at all", nullptr, "documentation.html", "Documentation/EN", u"it is not there."},
        {"a file named Browse", "Browse", "browse.html", "Browse", u"it is a file, not a folder."},
    };
    for (const mvcase& test : cases) {
        SCOPED_TRACE(test.name);
        mvtestdisc disc("disc");
        if (test.file != nullptr) {
            disc.AddFile(test.file);
        }
        std::vector<std::string> opened;
        mvscopedfolderlauncher launcher([&](const std::string& path) {
            opened.push_back(path);
            return true;
        });
        mvscopedlocale locale(German);
        mvscripteddialogs dialogs;
        dialogs.Press(IDOK);
        LauncherView view(disc.ProgramFolder(), frame_);
        EXPECT_TRUE(view.DispatchPageCommand(disc.Link(test.link)));
        EXPECT_TRUE(opened.empty());
        ASSERT_EQ(dialogs.Asked().size(), 1u);
        const std::u16string& text = dialogs.Asked()[0].text;
        EXPECT_EQ(text, u"The folder \"" + Utf8ToUtf16(disc.Path(test.folder)) + u"\" could not be opened: " +
                            test.cause);
    }
}

TEST_F(LauncherViewTest, ADiscPathWithCommandWordsGivesThemToNoLink) {
    mvtestdisc disc("install-exit-browse");
    disc.AddFolder("Browse");
    std::vector<std::string> opened;
    mvscopedfolderlauncher launcher([&](const std::string& path) {
        opened.push_back(path);
        return true;
    });
    LauncherView view(disc.ProgramFolder(), frame_);
    EXPECT_TRUE(view.DispatchPageCommand(disc.Link("about.html")));
    mvmessagepump::PumpPending();
    EXPECT_FALSE(view.IsSetupRunning());
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(IsWindow(frame_));
    EXPECT_TRUE(disc.SetupRuns().empty());
    // An address outside the disc is searched whole.
    EXPECT_TRUE(view.DispatchPageCommand(u"http://example.org/browse"));
    EXPECT_EQ(opened, std::vector<std::string>{disc.Path("Browse")});
}

TEST_F(LauncherViewTest, ExitClosesTheFrame) {
    LauncherView view(disc_.ProgramFolder(), frame_);
    EXPECT_TRUE(view.DispatchPageCommand(disc_.Link("exit.html")));
    EXPECT_TRUE(IsWindow(frame_)) << "posted, not sent";
    mvmessagepump::PumpPending();
    EXPECT_FALSE(IsWindow(frame_));
}

} // namespace
