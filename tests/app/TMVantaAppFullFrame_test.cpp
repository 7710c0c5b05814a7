// The full application's start, headless: the opening-mode dialog (its
// answers, the choice kept for the next start, the extra choices of a
// right-to-left locale) and the splash window (its picture, its time-out,
// a click that ends it, none when embedded).
#include <gtest/gtest.h>

#include <filesystem>

#include "app/TMVantaApp.h"
#include "app/mvframewindow.h"
#include "app/mvfullframe.h"
#include "app/mvopeningmodedialog.h"
#include "platform/owl/TSplashWindow.h"
#include "platform/owl/TStatusBar.h"
#include "platform/win/clock.h"
#include "platform/win/commctrl.h"
#include "platform/win/ctlshared.h"
#include "platform/win/locale.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/registry.h"
#include "platform/win/winsysparams.h"
#include "platform/win/winsystemmenu.h"
#include "support/mvapplicationpump.h"
#include "support/mvtestlocales.h"

namespace {

// Runs the whole application start inside the test process, with the dialog answers queued
// beforehand and the clock moved by hand. A test queues actions and answers in dialogs_, then
// builds an mvstart, whose constructor starts the application and whose destructor closes it. The
// answers must therefore be queued before the mvstart is built. Two starts in one test share state
// only through what the first one's close leaves in the user's settings, so the fixture erases
// those settings before and after each test.
class FullFrameStart : public ::testing::Test {
protected:
    // The installed handler turns a scripting failure into a test failure without stopping the
    // test. It is in place before dialogs_ is constructed because previousHandler_ is declared
    // first. Erasing the preferences here keeps the leavings of an earlier run from deciding
    // whether the dialog appears.
    FullFrameStart()
        : previousHandler_(mvscripteddialogs::SetFailureHandler(
              [](const std::string& reason) { ADD_FAILURE() << reason; })) {
        ForgetPreferences();
    }
    ~FullFrameStart() override {
        ForgetPreferences();
        // The handler is not owned by this fixture, so the one found at construction is put back
        // for whatever runs next.
        mvscripteddialogs::SetFailureHandler(previousHandler_);
    }

    // One start of the application (no splash unless asked), then closed as
    // the user's Exit would: the preferences are kept for the next start.
    struct mvstart {
        // FullFrame and the splash flag are set before InitInstance, since the start reads them.
        // Only the splash bit is cleared; the other configuration flags keep their defaults.
        explicit mvstart(bool splash = false) {
            application.FullFrame = true;
            if (!splash) {
                application.Configuration.ConfigurationFlags &= ~TMVantaApp::ShowSplashScreen;
            }
            application.InitInstance();
            PumpApplication(application);
        }
        // The member is destroyed only after this body has run, so the messages left by closing
        // are handled while the application object still exists.
        ~mvstart() {
            application.CanClose();
            application.TermInstance(0);
            mvmessagepump::PumpPending();
        }
        TMVantaApp application;
    };

    // Each start's close keeps the user's state: the settings of the
    // application's key and the user's designer files.
    static void ForgetPreferences() {
        // The result is ignored because the key need not exist yet. The temporary string lives
        // until the call ends, which keeps the c_str() pointer valid.
        RegDeleteTreeW(HKEY_CURRENT_USER, std::u16string(TMVantaApp::ApplicationKey).c_str());
        std::error_code ignored;
        // The overload with an error code does not throw on a file system error, so a folder that
        // is absent or cannot be removed does not end the test here.
        std::filesystem::remove_all(std::filesystem::path(GetSettingsFileName()).parent_path() / "Mirovanta",
                                    ignored);
    }
    // SendMessageW returns after the button has handled the click, so the new check state can be
    // read on the next line.
    static void Click(HWND dialog, int id) { SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }
    static bool IsChecked(HWND dialog, int id) {
        return SendMessageW(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
    // Counts over the whole test, not per start: two starts that both show the dialog give 2. The
    // kind is compared as well, so another kind of dialog with the same caption is not counted.
    size_t OpeningModeDialogsAsked() const {
        size_t asked = 0;
        for (const mvaskeddialog& dialog : dialogs_.Asked()) {
            asked += dialog.kind == mvdialogkind::Dialog && dialog.caption == u"Mirovanta" ? 1 : 0;
        }
        return asked;
    }

    mvscripteddialogs::mvfailurehandler previousHandler_;
    // Time moves only through Advance, so the splash time-out does not depend on how fast the test
    // runs.
    mvscopedmanualclock clock_{1000};
    mvscripteddialogs dialogs_;
};

TEST_F(FullFrameStart, TheDialogShowsTheLevelAndDontShowAgainEndsItForTheNextStart) {
    // The action runs while the dialog is up; the button press queued after it then closes the
    // dialog.
    dialogs_.Act([](HWND dialog) {
        EXPECT_FALSE(IsChecked(dialog, mvopeningmodedialog::StandardId));
        EXPECT_TRUE(IsChecked(dialog, mvopeningmodedialog::AdvancedId)) << "the level of the preferences";
        EXPECT_FALSE(IsChecked(dialog, mvopeningmodedialog::DontShowAgainId));
        EXPECT_FALSE(mvIsSystemCommandEnabled(dialog, SC_CLOSE)) << "no close box";
        SIZE icon{};
        EXPECT_TRUE(
            mvIconSize(reinterpret_cast<HICON>(SendMessageW(dialog, WM_GETICON, ICON_SMALL, 0)), &icon))
            << "the program's small icon";
        EXPECT_EQ(icon.cx, 16);
        Click(dialog, mvopeningmodedialog::StandardId);
        Click(dialog, mvopeningmodedialog::DontShowAgainId);
    });
    dialogs_.Press(IDOK);
    {
        // Declared before the start and so destroyed after it: the application also closes under
        // this locale.
        const mvscopedlocale english(English);
        mvstart first;
        EXPECT_EQ(OpeningModeDialogsAsked(), 1u);
        EXPECT_EQ(first.application.Preferences.ComplexityMode, 0) << "Standard";
        EXPECT_EQ(first.application.Preferences.ShowComplexitySelector, 0);
        ASSERT_NE(first.application.Frame, nullptr);
        EXPECT_TRUE(first.application.Frame->IsWindowVisible()) << "the main window follows the dialog";
        // Takes the file name after the last slash. Without a slash rfind gives npos, and npos + 1
        // wraps to 0, so the whole text would be compared.
        EXPECT_EQ(first.application.Frame->DefaultDesignerFile().View().substr(
                      first.application.Frame->DefaultDesignerFile().View().rfind(u'/') + 1),
                  u"junior.xml")
            << "the Standard level's menus and toolbars";
    }
    const mvscopedlocale english(English);
    // Built only after the block above has ended, because the first start's preferences are
    // written as it closes. No answer is queued for this one.
    mvstart second;
    EXPECT_EQ(OpeningModeDialogsAsked(), 1u) << "not shown again";
    EXPECT_EQ(second.application.Preferences.ComplexityMode, 0) << "the level was kept";
}

TEST_F(FullFrameStart, CancellingTheDialogChangesNothing) {
    const mvscopedlocale english(English);
    // Both controls are changed first, so that Cancel has something to discard; the values 1 and 1
    // expected below are those of a start without kept preferences.
    dialogs_.Act([](HWND dialog) {
        Click(dialog, mvopeningmodedialog::StandardId);
        Click(dialog, mvopeningmodedialog::DontShowAgainId);
    });
    dialogs_.Cancel();
    {
        mvstart first;
        EXPECT_EQ(first.application.Preferences.ComplexityMode, 1);
        EXPECT_EQ(first.application.Preferences.ShowComplexitySelector, 1);
        ASSERT_NE(first.application.Frame, nullptr);
        EXPECT_TRUE(first.application.Frame->IsWindowVisible());
    }
    dialogs_.Press(IDOK);
    mvstart second;
    EXPECT_EQ(OpeningModeDialogsAsked(), 2u) << "still offered at the next start";
}

// A left-to-right locale: the three controls of the template, no others.
// A right-to-left one adds the two Arabic choices below the level's, and
// Arabic Menus Only is kept in the preferences.
TEST_F(FullFrameStart, OnlyARightToLeftLocaleOffersTheArabicChoices) {
    const struct {
        LCID locale;
        bool offered;
    } cases[] = {{English, false}, {Arabic, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        // The close of the first case leaves its preferences behind, and the second case would
        // otherwise begin from them.
        ForgetPreferences();
        const mvscopedlocale locale(c.locale);
        dialogs_.Act([&c](HWND dialog) {
            const HWND fullArabic = GetDlgItem(dialog, mvopeningmodedialog::FullArabicId);
            const HWND menusOnly = GetDlgItem(dialog, mvopeningmodedialog::ArabicMenusOnlyId);
            // A failed ASSERT inside the lambda leaves the lambda only; the start and the checks
            // after it still run.
            ASSERT_EQ(fullArabic != nullptr, c.offered);
            ASSERT_EQ(menusOnly != nullptr, c.offered);
            if (!c.offered) {
                return;
            }
            EXPECT_TRUE(IsChecked(dialog, mvopeningmodedialog::FullArabicId)) << "the preferences' choice";
            char16_t text[64] = {};
            GetWindowTextW(menusOnly, text, 64);
            EXPECT_EQ(std::u16string(text), u"Arabic Menus Only");
            RECT level{};
            RECT below{};
            GetWindowRect(GetDlgItem(dialog, mvopeningmodedialog::AdvancedId), &level);
            // Both rectangles are in screen coordinates, so top and bottom can be compared without
            // conversion.
            GetWindowRect(fullArabic, &below);
            EXPECT_GT(below.top, level.bottom) << "placed below the level's choices";
            NONCLIENTMETRICSW metrics;
            ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0));
            for (HWND button : {fullArabic, menusOnly}) {
                const auto font = reinterpret_cast<HFONT>(SendMessageW(button, WM_GETFONT, 0, 0));
                // Different handles prove only that the font object is another one, so its height
                // and face are compared with the system's as well.
                EXPECT_NE(font, reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0)));
                LOGFONTW shown{};
                ASSERT_NE(GetObjectW(font, sizeof(shown), &shown), 0);
                EXPECT_EQ(shown.lfHeight, metrics.lfMessageFont.lfHeight) << "the system's message font";
                EXPECT_EQ(std::u16string(shown.lfFaceName), std::u16string(metrics.lfMessageFont.lfFaceName));
            }
            Click(dialog, mvopeningmodedialog::ArabicMenusOnlyId);
        });
        dialogs_.Press(IDOK);
        mvstart start;
        // The English case clicks nothing and keeps 0; the Arabic one clicks Arabic Menus Only and
        // gets 1. In both, the frame itself must not be mirrored.
        EXPECT_EQ(start.application.Preferences.ArabicHybridVersion, c.offered ? 1 : 0);
        ASSERT_NE(start.application.Frame, nullptr);
        EXPECT_EQ(start.application.Frame->GetExStyle() & WS_EX_LAYOUTRTL, 0u);
    }
}

TEST_F(FullFrameStart, TheSplashShowsItsPictureUntilItsTimeOutOrAClick) {
    const mvscopedlocale english(English);
    // A cancelled dialog is offered again at the next start, so each pass queues its own Cancel.
    for (const bool click : {false, true}) {
        SCOPED_TRACE(click ? "clicked" : "timed out");
        // Escape: a click would go to the splash, which holds the mouse.
        dialogs_.Cancel();
        mvstart start(true);
        TSplashWindow* splash = start.application.Splash;
        ASSERT_NE(splash, nullptr);
        ASSERT_TRUE(splash->IsWindow());
        EXPECT_TRUE(splash->IsWindowVisible());
        EXPECT_EQ(splash->GetWindowRect().Width(), 400) << "the picture's size";
        EXPECT_EQ(splash->GetWindowRect().Height(), 300);
        EXPECT_EQ(splash->GetStyle() & WS_BORDER, 0u);
        EXPECT_NE(splash->GetExStyle() & WS_EX_TOPMOST, 0u) << "over the main window while it starts";
        // Kept while the window exists, to compare with the capture after it has gone. The splash
        // object itself is still asked IsWindow after its window has closed.
        const HWND window = splash->GetHandle();
        EXPECT_EQ(GetCapture(), window) << "it holds the mouse";
        if (click) {
            SendMessageW(splash->GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        } else {
            // Stops 10 before the time-out; the later step of 20 ends 10 past it. Advancing the
            // clock is followed by a pump each time, so that the due timer is handled.
            clock_.Advance(TMVantaApp::SplashTimeOutDefault - 10);
            PumpApplication(start.application);
            EXPECT_TRUE(splash->IsWindow()) << "not before its time";
            clock_.Advance(20);
        }
        PumpApplication(start.application);
        EXPECT_FALSE(splash->IsWindow());
        EXPECT_NE(GetCapture(), window);
        EXPECT_TRUE(start.application.Frame->IsWindowVisible());
    }
}

TEST_F(FullFrameStart, NoSplashWhenEmbeddedOrLeftOutByTheConfiguration) {
    const mvscopedlocale english(English);
    dialogs_.Press(IDOK).Press(IDOK);
    {
        // Not an mvstart, whose constructor would start the application before LaunchFlags could
        // be set. The splash flag stays as it was, so embedding alone must suppress the window.
        TMVantaApp application;
        application.FullFrame = true;
        application.LaunchFlags = amEmbedding;
        application.InitInstance();
        EXPECT_EQ(application.Splash, nullptr);
        application.TermInstance(0);
    }
    // Here the launch is an ordinary one and the cleared configuration flag alone leaves the
    // splash out.
    mvstart plain;
    EXPECT_EQ(plain.application.Splash, nullptr);
}

} // namespace
