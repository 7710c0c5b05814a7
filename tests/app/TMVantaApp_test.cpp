// The application object: choice of the language module at start, the
// results text, help-file paths, web addresses and the missing-component
// quit.
#include <gtest/gtest.h>

#include <clocale>
#include <map>
#include <string>
#include <vector>

#include "app/TMVantaApp.h"
#include "core/mvaxisobject.h"
#include "core/mvaxisobjectservices.h"
#include "core/mvdrawingpreferences.h"
#include "core/mvstringlocale.h"
#include "expressions/mvapplicationlink.h"
#include "mvtestapplicationfolder.h"
#include "mvtestfiles.h"
#include "platform/win/locale.h"
#include "platform/win/mvshell.h"
#include "platform/win/resource.h"
#include "platform/win/unicode.h"
#include "platform/win/winmessages.h"
#include "platform/win/winuser.h"
#include "support/mvtestlocales.h"

namespace {

// Drives the application object directly and replaces its surroundings with scoped helpers: a user
// locale, a temporary application folder holding resource modules, and a launcher that records
// addresses instead of opening them. Tables of cases build a fresh TMVantaApp for each row, so no
// row inherits state from the one before. The helpers are declared before the application and
// therefore outlive it. Where a test calls InitInstance it also calls TermInstance, which gives up
// the language module chosen at the start.
constexpr LCID EnglishUnitedStates = 1033;
// An id the locale table does not know: the locale query fails.
constexpr LCID UnknownLocale = 0x7777;

// Each row is a string id and its text. 4000 is the caption that ErrorCaption reads back, so its
// text tells which module served; 17000 gives the reading direction.
const std::string OwnStrings = "4000, \"Own Error\"\n17000, \"LTR\"\n";

// Asks for the language module at the moment of the call, so it must run between InitInstance and
// TermInstance to see the module a start has chosen.
std::u16string ErrorCaption() {
    mvstring text;
    text.LoadString(4000, GetLanguageModule());
    return std::u16string(text.View());
}

// For "EN Error" and "RTL" the result is two rows, 4000 with EN Error and 17000 with RTL, in the
// same form as OwnStrings.
std::string LanguageStrings(const std::string& caption, const std::string& direction = "LTR") {
    return "4000, \"" + caption + "\"\n17000, \"" + direction + "\"\n";
}

// Keeps the language module of the process as it was, whatever a test does.
class ApplicationStart : public ::testing::Test {
protected:
    mvscopedlanguagemodule keepLanguage_{nullptr};
};

TEST_F(ApplicationStart, BuiltInResourcesServeWhenNoLanguageModuleIsBesideTheLibrary) {
    mvscopedlocale locale(EnglishUnitedStates);
    TMVantaApp app;
    app.InitInstance();
    EXPECT_EQ(GetLanguageModule(), GetLibraryInstance());
    EXPECT_EQ(ErrorCaption(), u"Mirovanta Error");
    EXPECT_FALSE(IsRightToLeft());
    // Numbers never depend on the C library's locale, so start-up leaves it.
    EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C");
    // TermInstance hands back the status it was given.
    EXPECT_EQ(app.TermInstance(3), 3);
}

TEST_F(ApplicationStart, TwoLetterModuleServesAnEnglishUserAndCanReadRightToLeft) {
    mvtestapplicationfolder folder(OwnStrings);
    ASSERT_NE(folder.Module(), nullptr);
    // Only the two-letter module is present, so the search for the three letters ENU has to fail
    // first. Its RTL text shows that the direction comes from the module's strings and not from
    // the user's English locale.
    ASSERT_TRUE(folder.AddLanguageModule("mvantaEN.dll", LanguageStrings("EN Error", "RTL")));
    mvscopedlocale locale(EnglishUnitedStates);
    TMVantaApp app(mvstring(TMVantaApp::ControlApplicationName), folder.Module());
    app.InitInstance();
    EXPECT_NE(GetLanguageModule(), folder.Module());
    EXPECT_EQ(ErrorCaption(), u"EN Error");
    EXPECT_TRUE(IsRightToLeft());

    app.TermInstance(0);
    // Ending the application returns to the library's own module, not to the module of the test
    // folder that was passed to the constructor. The reading direction goes back with it.
    EXPECT_EQ(GetLanguageModule(), GetLibraryInstance());
    EXPECT_FALSE(IsRightToLeft());
}

struct mvlanguagecase {
    const char* name;
    LCID locale;
    std::map<std::string, std::string> modules; // file name -> caption
    std::vector<std::string> brokenFiles;       // files in Languages/ that are no modules
    std::u16string expectedCaption;
};

TEST_F(ApplicationStart, LanguageModuleIsChosenByTheUserLocale) {
    // The search goes from three letters to two, then to the own module. With a broken ENU file
    // and a good EN one, the load of ENU fails and EN serves. German with both DEU and ENU present
    // takes DEU. The unknown locale yields no letters to search by, so even a present EN module is
    // not taken.
    const std::vector<mvlanguagecase> cases = {
        {"three letters come first",
         EnglishUnitedStates,
         {{"mvantaENU.dll", "ENU"}, {"mvantaEN.dll", "EN"}},
         {},
         u"ENU"},
        {"two letters follow", EnglishUnitedStates, {{"mvantaEN.dll", "EN"}}, {}, u"EN"},
        {"a broken module is passed over",
         EnglishUnitedStates,
         {{"mvantaEN.dll", "EN"}},
         {"mvantaENU.dll"},
         u"EN"},
        {"none: the own module", EnglishUnitedStates, {}, {}, u"Own Error"},
        {"another language is not taken", EnglishUnitedStates, {{"mvantaDEU.dll", "DEU"}}, {}, u"Own Error"},
        {"the user's language", German, {{"mvantaDEU.dll", "DEU"}, {"mvantaENU.dll", "ENU"}}, {}, u"DEU"},
        {"unknown locale: the own module", UnknownLocale, {{"mvantaEN.dll", "EN"}}, {}, u"Own Error"},
    };
    for (const mvlanguagecase& test : cases) {
        SCOPED_TRACE(test.name);
        // A new folder for each row keeps the modules of one case out of the search of the next.
        mvtestapplicationfolder folder(OwnStrings);
        ASSERT_NE(folder.Module(), nullptr);
        for (const auto& [file, caption] : test.modules) {
            ASSERT_TRUE(folder.AddLanguageModule(file, LanguageStrings(caption)));
        }
        for (const std::string& file : test.brokenFiles) {
            // The file has a module's name but plain text inside, so it is found and then fails to
            // load.
            folder.AddFile("Languages/" + file, "not a resource module");
        }
        mvscopedlocale locale(test.locale);
        TMVantaApp app(mvstring(TMVantaApp::ControlApplicationName), folder.Module());
        app.InitInstance();
        // Read before TermInstance, which would put the library's own strings back.
        EXPECT_EQ(ErrorCaption(), test.expectedCaption);
        app.TermInstance(0);
    }
}

TEST(ApplicationObject, StartsWithTheSettingsKeyAndTheSharedState) {
    // InitInstance is not called, so the values below are those the constructor alone leaves.
    TMVantaApp app;
    EXPECT_EQ(std::u16string(app.GetName()), u"Mirovanta ActiveX App");
    EXPECT_EQ(app.GetSettingsKey(), u"Software\\Tarnwick Rareruzedi Ltd.\\Mirovanta\\4.0");
    EXPECT_EQ(app.Preferences.KeyPath, app.SettingsKey);
    EXPECT_EQ(app.Configuration.ConfigurationFlags, 0x377);
    EXPECT_TRUE(app.Configuration.TitleBarText.IsEmpty());
    EXPECT_EQ(app.MouseMode, 0);
    EXPECT_EQ(app.FastPlotting, 1);
    EXPECT_TRUE(app.OfferOpeningMode);
    EXPECT_FALSE(app.QuitPosted);
    EXPECT_EQ(app.PrintingDepth, 0);
    EXPECT_TRUE(app.EquationHistory.IsAtEnd());
}

TEST(ApplicationObject, ResultsTextGainsEachResultWithItsRule) {
    TMVantaApp app;
    // The rule is 2 + 70 + 4 = 76 characters. After "x" the text has 77; the second result adds
    // its 8 characters and another rule, which makes 161. The line break inside that result is
    // kept as it is.
    const std::u16string rule = u"\r\n" + std::u16string(70, u'_') + u"\r\n\r\n";
    app.AddToResultsBox(mvstring(u"x"));
    EXPECT_EQ(app.ResultsBox.ResultsText, u"x" + rule);
    app.AddToResultsBox(mvstring(u"y = 2\r\nz"));
    EXPECT_EQ(app.ResultsBox.ResultsText, u"x" + rule + u"y = 2\r\nz" + rule);
}

struct mvhelpcase {
    const char* name;
    LCID locale;
    std::vector<std::string> files; // files made below the folder
    const char* file;
    const char* folder;
    std::string expected; // below the folder; empty: the empty text
};

TEST(ApplicationObject, HelpFilePathFallsBackFromTheLanguageToItsTwoLettersToEnglish) {
    // For German the folders are tried as DEU, DE, EN. A candidate counts only if it is a file, so
    // a directory named like the page is passed over. The last step, EN, is returned without the
    // file having to exist. With an empty folder argument both separators remain, which gives
    // "ENU//". An unknown locale gives the empty text even though the English page exists.
    const std::vector<mvhelpcase> cases = {
        {"the language's own folder",
         EnglishUnitedStates,
         {"ENU/WebHelp/Mirovanta_Help.htm", "EN/WebHelp/Mirovanta_Help.htm"},
         "Mirovanta_Help.htm",
         "WebHelp",
         "ENU/WebHelp/Mirovanta_Help.htm"},
        {"the two-letter folder",
         German,
         {"DE/WebHelp/Mirovanta_Help.htm", "EN/WebHelp/Mirovanta_Help.htm"},
         "Mirovanta_Help.htm",
         "WebHelp",
         "DE/WebHelp/Mirovanta_Help.htm"},
        {"English when the language has none",
         German,
         {"EN/WebHelp/Mirovanta_Help.htm"},
         "Mirovanta_Help.htm",
         "WebHelp",
         "EN/WebHelp/Mirovanta_Help.htm"},
        {"English even when missing",
         German,
         {},
         "Mirovanta_Help.htm",
         "WebHelp",
         "EN/WebHelp/Mirovanta_Help.htm"},
        {"a folder of the file's name is no file",
         German,
         {"DEU/WebHelp/Mirovanta_Help.htm/inner"},
         "Mirovanta_Help.htm",
         "WebHelp",
         "EN/WebHelp/Mirovanta_Help.htm"},
        {"the manual has no folder",
         EnglishUnitedStates,
         {"ENU/Mirovanta Manual.pdf"},
         "Mirovanta Manual.pdf",
         "",
         "ENU//Mirovanta Manual.pdf"},
        {"unknown locale",
         UnknownLocale,
         {"EN/WebHelp/Mirovanta_Help.htm"},
         "Mirovanta_Help.htm",
         "WebHelp",
         ""},
    };
    for (const mvhelpcase& test : cases) {
        SCOPED_TRACE(test.name);
        mvtestapplicationfolder folder(OwnStrings);
        ASSERT_NE(folder.Module(), nullptr);
        for (const std::string& file : test.files) {
            folder.AddFile(file, "help");
        }
        mvscopedlocale locale(test.locale);
        const TMVantaApp app(mvstring(TMVantaApp::ControlApplicationName), folder.Module());
        // Starts with other text so that a path left unwritten is noticed, above all in the row
        // that expects the empty text.
        mvstring out(u"old");
        const mvstring& result =
            app.GetHelpFilePath(out, mvstring::FromUtf8(test.file), mvstring::FromUtf8(test.folder));
        // The result is the caller's own string, returned by reference, so no second copy has to
        // be kept alive.
        EXPECT_EQ(&result, &out);
        // The empty case is kept apart because joining would turn it into the folder's path with a
        // slash.
        const std::string expected =
            test.expected.empty() ? "" : folder.Folder().string() + "/" + test.expected;
        EXPECT_EQ(out.ToUtf8(), expected);
    }
}

struct mvurlcase {
    std::u16string url;
    std::string opened; // what reaches the desktop's handler; empty: refused
};

TEST(ApplicationObject, OpenUrlHandsOnlyWebAddressesToTheDesktop) {
    const std::vector<mvurlcase> cases = {
        {u"http://www.example.com/a?b=c#d", "http://www.example.com/a?b=c#d"},
        {u"HTTPS://example.com", "HTTPS://example.com"},
        {u"https://\u4F8B\u3048.jp/\u00E9", "https://\xE4\xBE\x8B\xE3\x81\x88.jp/\xC3\xA9"},
        {u"mailto:someone@example.com?subject=Hello%20there",
         "mailto:someone@example.com?subject=Hello%20there"},
        {u"www.example.com/page", "http://www.example.com/page"},
        {u"file:///etc/passwd", ""},
        {u"/usr/bin/xterm", ""},
        {u"calc.exe", ""},
        {u"javascript:alert(1)", ""},
        {u"ftp://example.com/file", ""},
        {u"", ""},
        {u"http://", ""},
        {u"http:///etc/passwd", ""},
        {u"http://@evil", ""},
        {u"mailto:", ""},
        {u"http://example.com/ ; rm -rf ~", ""},
        {u"http://example.com/\nsecond line", ""},
        {u"-x http://example.com", ""},
        {u" http://example.com", ""},
    };
    for (const mvurlcase& test : cases) {
        SCOPED_TRACE(Utf16ToUtf8(test.url));
        std::vector<std::string> launched;
        // The launcher stands in for the desktop while it is in scope. Returning true reports the
        // address as opened, which OpenUrl passes on as 1.
        mvscopedwebaddresslauncher launcher([&launched](const std::string& address) {
            launched.push_back(address);
            return true;
        });
        TMVantaApp app;
        const int result = app.OpenUrl(mvstring(test.url));
        if (test.opened.empty()) {
            EXPECT_EQ(result, 0);
            // A refusal must happen before the launcher is reached; the result 0 alone would not
            // tell it from a launch that failed.
            EXPECT_TRUE(launched.empty());
        } else {
            EXPECT_EQ(result, 1);
            EXPECT_EQ(launched, std::vector<std::string>{test.opened});
        }
    }
}

TEST(ApplicationObject, OpenUrlOpensAnExistingLocalHtmlPageAsItsFileAddress) {
    const mvtestfolder folder;
    WriteWholeFile(folder / "lesson one.html", "<p>page</p>");
    WriteWholeFile(folder / "Lesson.HTM", "<p>page</p>");
    WriteWholeFile(folder / "notes.txt", "text");
    // A directory with a page's extension, to show that existing under the right name is not
    // enough.
    std::filesystem::create_directory(folder / "folder.html");
    struct filecase {
        std::string path;
        std::string opened; // empty: refused
    };
    const std::string root = folder.Path().string();
    const std::vector<filecase> cases = {
        {root + "/lesson one.html", "file://" + root + "/lesson%20one.html"},
        {root + "/Lesson.HTM", "file://" + root + "/Lesson.HTM"},
        {root + "/missing.html", ""},
        {root + "/notes.txt", ""},
        {root + "/folder.html", ""},
        {"lesson one.html", ""},
        {root + "/lesson one.html\nsecond", ""},
    };
    for (const filecase& test : cases) {
        SCOPED_TRACE(test.path);
        std::vector<std::string> launched;
        mvscopedwebaddresslauncher launcher([&launched](const std::string& address) {
            launched.push_back(address);
            return true;
        });
        TMVantaApp app;
        const int result = app.OpenUrl(mvstring::FromUtf8(test.path));
        EXPECT_EQ(result, test.opened.empty() ? 0 : 1);
        EXPECT_EQ(launched,
                  test.opened.empty() ? std::vector<std::string>{} : std::vector<std::string>{test.opened});
    }
}

TEST(ApplicationObject, OpenUrlFailsWhenNothingCanOpenTheAddress) {
    int calls = 0;
    mvscopedwebaddresslauncher launcher([&calls](const std::string&) {
        ++calls;
        return false;
    });
    TMVantaApp app;
    EXPECT_EQ(app.OpenUrl(mvstring(u"https://example.com")), 0);
    // One call shows that the address was accepted and tried once, with no second attempt after
    // the failure.
    EXPECT_EQ(calls, 1);
}

TEST(ApplicationObject, TheRunningApplicationIsReachedAsItsOwnClassOnly) {
    // Holds only while no application object is alive, so each test must let its own go out of
    // scope.
    EXPECT_EQ(TMVantaApp::GetApplicationObject(), nullptr);
    EXPECT_EQ(mvapplicationlink::Get(), nullptr);
    EXPECT_EQ(GetApplicationOptions(), nullptr);
    {
        TMVantaApp app;
        EXPECT_EQ(TMVantaApp::GetApplicationObject(), &app);
        EXPECT_EQ(TApplication::GetCurrent(), &app);
        // The options are the application's own Preferences and not a copy, so a change to either
        // is seen through both.
        EXPECT_EQ(GetApplicationOptions(), &app.Preferences);
        {
            // The newest application becomes the current one. It is not a TMVantaApp, so the typed
            // lookup gives null instead of a wrongly cast pointer; when it is destroyed, the
            // earlier one is current again.
            TApplication other(u"another application");
            EXPECT_EQ(TMVantaApp::GetApplicationObject(), nullptr);
        }
        EXPECT_EQ(TMVantaApp::GetApplicationObject(), &app);
    }
    EXPECT_EQ(TMVantaApp::GetApplicationObject(), nullptr);
    EXPECT_EQ(mvapplicationlink::Get(), nullptr) << "the link goes with the application";
}

TEST(ApplicationObject, EquationsReadAndSetTheApplicationThroughItsLink) {
    TMVantaApp app;
    // The constructor alone sets up the link; InitInstance is not needed.
    mvapplicationlink* link = mvapplicationlink::Get();
    ASSERT_NE(link, nullptr);
    app.Preferences.SlowPlotSpeed = 8;
    app.FastPlotting = 0;
    EXPECT_EQ(link->GetDrawChunk(), 8);
    EXPECT_EQ(link->GetFastPlotting(), 0);
    EXPECT_EQ(link->GetSelectionDrawing(), 0);
    // The link works on the live fields in both directions: this call leaves 19 in MouseMode, and
    // the 0 written directly below is read back through the link.
    link->SetPlacementMode(mvapplicationlink::PlaceStartPoints);
    EXPECT_EQ(app.MouseMode, 19);
    app.MouseMode = 0;
    EXPECT_EQ(link->GetPlacementMode(), 0);
}

TEST(ApplicationObject, NewDrawnObjectsFollowThePreferences) {
    TMVantaApp app;
    mvdrawingpreferences drawing;
    app.Preferences.IWBMode = 1;
    app.Preferences.IWBModeOptions = mvapplicationoptions::WhiteboardThickLines;
    ASSERT_TRUE(GetDrawingPreferences(app.Preferences, drawing));
    EXPECT_EQ(drawing.plottingMode, 2);
    EXPECT_TRUE(drawing.allThickLines);
    EXPECT_EQ(drawing.thickLineWidth, mvapplicationoptions::DefaultThickLineThickness);
    EXPECT_TRUE(drawing.whiteboardMode);
    EXPECT_EQ(drawing.whiteboardOptions, 8);

    // With the global thick lines off, only the whiteboard option can still give the new object
    // its thickness.
    app.Preferences.PlottingMode = 0;
    app.Preferences.GlobalThickLines = 0;
    // Nothing is passed in: the object finds its options through the running application, so the
    // preferences have to be set before it is made.
    const mvaxisobject whiteboard;
    EXPECT_EQ(whiteboard.GetDrawOptions().drawingMode, 0);
    EXPECT_EQ(whiteboard.GetDrawOptions().lineThickness, mvapplicationoptions::DefaultThickLineThickness)
        << "whiteboard mode with its thick-lines option";
    // The thick-lines option stays set in IWBModeOptions, yet has no effect once the mode itself
    // is off, and the thickness falls to 0.
    app.Preferences.IWBMode = 0;
    const mvaxisobject plain;
    EXPECT_EQ(plain.GetDrawOptions().lineThickness, 0.0);
}

TEST(ApplicationObject, MissingComponentEndsTheMessageLoop) {
    TMVantaApp app;
    app.QuitOnMissingComponent();
    EXPECT_TRUE(app.QuitPosted);
    MSG message = {};
    // PM_REMOVE also takes WM_QUIT off the thread's queue, where it would otherwise end the
    // message loop of a later test.
    ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, WM_QUIT);
    EXPECT_EQ(message.wParam, 0u);
}

// Without docking panes the instructions window follows the page as the
// pane would: activation leaves hidden instructions hidden, changed ones
// load without coming into view, and the command opens and closes them.
TEST(ApplicationObject, InstructionsWithoutPanesFollowThePagesMode) {
    mvtestfolder folder;
    WriteWholeFile(folder / "lesson.rtf", "{\\rtf1 Lesson\\par}");
    const mvstring lesson = mvstring::FromUtf8((folder / "lesson.rtf").string());
    TMVantaApp app;
    app.InitInstance();
    const auto inView = [&app] { return app.InstructionsWindows.IsCurrentVisible(); };
    // The rows form one sequence: each begins with the visibility the last one left, so their
    // order matters. Mode 0 switches between shown and hidden, while 2 and 3 keep what they find.
    // That is why 3 expects false in the first row and true in the fourth.
    struct {
        unsigned mode;
        bool inViewAfter;
    } const steps[] = {
        {3, false}, // activation: hidden instructions stay so
        {2, false}, // changed: loaded, not brought into view
        {0, true},  // the command opens them
        {3, true},  // activation keeps them in view
        {2, true},  // and so does a change
        {0, false}, // the command closes them
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.mode);
        app.OpenInstructions(lesson, false, step.mode);
        EXPECT_EQ(inView(), step.inViewAfter);
    }
    // The last step hid the window, yet the viewer stays the current kind: closing does not forget
    // what was loaded.
    EXPECT_EQ(app.InstructionsWindows.GetCurrentKind(), mvinstructionswindowmanager::KIND_RTF_VIEWER);
    // Opens the instructions again so that the next call has something to hide.
    app.OpenInstructions(lesson, false, 0);
    ASSERT_TRUE(inView());
    // Mode 3 kept the window in view when it had a file; with an empty name the same mode hides
    // it.
    app.OpenInstructions(mvstring(), false, 3);
    EXPECT_FALSE(inView()) << "a page without instructions hides the last page's";
    app.TermInstance(0);
}

} // namespace
