// The application's own commands in the full application, driven as a
// user would: dropped page files, the results and status boxes, the status
// bar and its copy, whiteboard mode with the keyboard, the keyboard typing
// into the focused control, the preferences reaching every page, toolbar
// layout files and the DDE "open" command.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/TMVantaApp.h"
#include "app/TMVantaMDIClient.h"
#include "app/TMVantaMDIGraphChild.h"
#include "app/mvapplicationoptionsdialog.h"
#include "app/mvappresults.h"
#include "app/mvframewindow.h"
#include "app/mvgeneralpreferencespage.h"
#include "app/mvkeyboard.h"
#include "expressions/mvequationlistcontrol.h"
#include "mvtestfiles.h"
#include "platform/com/mvdispeventsink.h"
#include "platform/com/oleauto.h"
#include "platform/dockingpanes/mvdockingpanes.h"
#include "platform/owl/TCommandEnabler.h"
#include "platform/owl/TEdit.h"
#include "platform/owl/TFont.h"
#include "platform/owl/TMDIChild.h"
#include "platform/owl/TStatusBar.h"
#include "platform/win/clock.h"
#include "platform/win/locale.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/mvprinterdevice.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/mvshell.h"
#include "platform/win/mvuserinput.h"
#include "platform/win/registry.h"
#include "platform/win/unicode.h"
#include "platform/win/winclipboard.h"
#include "platform/win/windropfiles.h"
#include "scenes2d/mvgrid.h"
#include "support/mvapplicationpump.h"
#include "support/mvfullframestart.h"
#include "tests/ui/mvtoolwindowtesting.h"
#include "ui/mvprinter.h"
#include "ui/mvresultsboxdialog.h"
#include "ui/mvrichedit.h"
#include "ui/mvstatusboxdialog.h"

namespace {

// Command ids as plain numbers, posted by Command() and queried by CheckOf() and IsEnabled(). They
// are this file's own copies, so an id renumbered in the application has to be renumbered here as
// well.
constexpr UINT CmResultsBox = 2171;
constexpr UINT CmStatusBox = 2172;
constexpr UINT CmSaveToolbars = 2181;
constexpr UINT CmLoadToolbars = 2180;
constexpr UINT CmPreferences = 2182;
constexpr UINT CmCopyStatusBarText = 2189;
constexpr UINT CmKeyboard = 2191;
constexpr UINT CmWhiteboardMode = 2193;
constexpr UINT CmStatusBar = 2701;
constexpr UINT CmUsingHelp = 2002;
constexpr UINT CmManual = 2004;
constexpr UINT CmResources = 2005;
constexpr UINT CmWebsite = 2006;

// Runs a whole application for each test. Commands go in through the frame's message queue,
// dialogs are answered from a script queued beforehand in dialogs_, and the results are read from
// the application's own objects. The order of the members matters, because the application starts
// and stops among the others.
class ApplicationCommands : public ::testing::Test {
protected:
    // The handler goes in with the first member, before dialogs_ and application_ exist, so a
    // scripting failure during the start already counts against the test. ADD_FAILURE records it
    // without ending the test.
    ApplicationCommands()
        : previousHandler_(mvscripteddialogs::SetFailureHandler(
              [](const std::string& reason) { ADD_FAILURE() << reason; })) {
        // The start leaves one page open: after a single new page command the tests below count
        // two. Pumping then handles whatever the start has posted, so a test begins with an idle
        // application.
        StartFullFrameQuietly(application_);
        Pump();
    }
    // The application ends and its last messages are handled while all members are still alive.
    // The earlier failure handler returns only after that, so an unexpected dialog during shutdown
    // is still reported by this test.
    ~ApplicationCommands() override {
        application_.TermInstance(0);
        mvmessagepump::PumpPending();
        mvscripteddialogs::SetFailureHandler(previousHandler_);
    }

    void Pump() { PumpApplication(application_); }
    TMVantaMDIClient& Client() { return *application_.MdiClient; }
    mvframewindow& Frame() { return *application_.Frame; }
    // The command is posted and then pumped, so it has run when this returns. A modal dialog it
    // opens runs inside the pump too, which is why answers must be queued in dialogs_ before the
    // call; afterwards would be too late.
    void Command(UINT id) {
        Frame().PostMessage(WM_COMMAND, id, 0);
        Pump();
    }
    // Asks the frame for the command's state through a fresh enabler, the way a menu item is
    // updated. Nothing is run by it, so it can be called between steps without changing them.
    int CheckOf(UINT id) {
        TCommandEnabler enabler(id);
        Frame().EvCommandEnable(enabler);
        return enabler.GetCheck();
    }
    bool IsEnabled(UINT id) {
        TCommandEnabler enabler(id);
        Frame().EvCommandEnable(enabler);
        return enabler.IsEnabled();
    }
    size_t PageCount() { return Client().GetMDIChildren().size(); }
    // Saves the active page under a name in the test's folder.
    std::u16string SavedPage(const std::string& name) {
        const std::u16string path = Utf8ToUtf16((folder_ / name).string());
        // The answer for the save dialog is queued first, since the dialog opens and closes within
        // the Command() call below.
        dialogs_.ChooseFile(path, 1);
        Command(TMVantaMDIClient::CmSaveAsId);
        return path;
    }

    // Members are built in this order and destroyed in reverse. The handler, locale, clock and
    // dialog script come before application_, so they are in place while it is constructed and
    // outlive it.
    mvscripteddialogs::mvfailurehandler previousHandler_;
    const mvscopedlocale english_{0x0409};
    mvscopedmanualclock clock_{1000};
    mvscripteddialogs dialogs_;
    TMVantaApp application_;
    mvtestfolder folder_;
};

// Dropped files open as pages by any page extension, the kinds' and the
// older ones, in any case; other files are left alone. Dropped on the
// pages' place they reach the main window too.
TEST_F(ApplicationCommands, DroppedFilesOpenByAnyPageExtensionInAnyCase) {
    // The saved page stays open, so the test works with copies: each has a path of its own and can
    // open as a further page.
    SavedPage("saved.mvg2d");
    const auto copy = [this](const std::string& name) {
        std::filesystem::copy_file(folder_ / "saved.mvg2d", folder_ / name);
        return Utf8ToUtf16((folder_ / name).string());
    };
    // The text file holds a real page's contents, so its extension is the one thing that can keep
    // it from opening.
    const std::u16string notes = copy("notes.txt");
    const std::u16string capitals = copy("capitals.MVG2D");
    const std::u16string older = copy("older.mvs");
    const size_t before = PageCount();

    // A drop of nothing but the text file: the page count must stay as it was. The drop handle
    // travels in wParam, as WM_DROPFILES requires.
    Frame().PostMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(mvMakeDropHandle({notes}, {5, 5}, false)));
    Pump();
    EXPECT_EQ(PageCount(), before);

    // The unwanted file sits between two good ones, which shows that it is skipped without
    // stopping the rest. Three files dropped give two more pages.
    Client().PostMessage(WM_DROPFILES,
                         reinterpret_cast<WPARAM>(mvMakeDropHandle({capitals, notes, older}, {5, 5}, false)));
    Pump();
    ASSERT_EQ(PageCount(), before + 2);
    // The last file opened is the active page, and its title is the file name without folder or
    // extension: older.mvs gives "older".
    EXPECT_EQ(Client().GetActiveMDIChild()->GetWindowText(), u"older");
}

// A settings change naming "windows" brings a printer for a new default
// printer; the same default keeps the printer and its settings; other
// sections and a program that has not printed yet change nothing.
TEST_F(ApplicationCommands, ANewDefaultPrinterReplacesThePrinter) {
    // The message is sent, not posted, so the frame has dealt with it when the call returns and no
    // pump is needed. The section name goes in lParam as a plain pointer, valid for the length of
    // the call.
    const auto change = [this](const char16_t* section) {
        Frame().SendMessage(WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(section));
    };
    // Stands for a program that has not printed: with no printer there, the change must not make
    // one.
    application_.Printer.reset();
    change(u"windows");
    EXPECT_EQ(application_.Printer, nullptr);

    // GetPrinter() makes the printer on first use. The pointer kept here does not own it and
    // serves to see whether the same object is still in place.
    mvprinter* first = &application_.GetPrinter();
    change(u"windows");
    EXPECT_EQ(application_.Printer.get(), first) << "the default printer is the same";

    // Gives the printer a device that is not the default one. The "intl" change must leave even
    // this mismatch alone; the "windows" change after it must act on it.
    first->GetSetup().SetDevNames(u"winspool", u"Old Printer", u"LPT1:");
    change(u"intl");
    EXPECT_EQ(application_.Printer.get(), first);
    change(u"windows");
    ASSERT_NE(application_.Printer, nullptr);
    // The device name is compared, not the address: the first printer may be gone by now, and a
    // new one could be placed at the same address.
    EXPECT_EQ(std::u16string_view(application_.Printer->GetSetup().GetDeviceName()),
              mvprinterdevice::Default().device)
        << "made for the default printer";
}

TEST_F(ApplicationCommands, ResultsBoxToggledTwiceIsHiddenWithItsText) {
    // The text is added while the box is not in view and before its command has run. It must still
    // be there once the box has been shown and hidden again.
    application_.AddToResultsBox(mvstring(u"x = 2"));
    EXPECT_EQ(CheckOf(CmResultsBox), TCommandEnabler::Unchecked);
    Command(CmResultsBox);
    // The same window pointer is used to the end of the test: toggling hides the box and does not
    // destroy it.
    mvresultsboxdialog* box = application_.ResultsBox.Window;
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsWindowVisible());
    EXPECT_EQ(CheckOf(CmResultsBox), TCommandEnabler::Checked);
    Command(CmResultsBox);
    EXPECT_FALSE(box->IsWindowVisible());
    EXPECT_EQ(CheckOf(CmResultsBox), TCommandEnabler::Unchecked);
    // rfind with position 0 finds the text only at the very start, so this is a "begins with" test
    // and whatever the box puts after the entry does not matter.
    EXPECT_EQ(WindowTextOf(box->GetRichEdit()->GetHandle()).rfind(u"x = 2", 0), 0u);

    // Pages ask for it to be shown; a box in view stays as it is.
    application_.ShowResultsBox(9);
    EXPECT_TRUE(box->IsWindowVisible());
    // The second call is the point here: unlike the command, ShowResultsBox() does not toggle, so
    // a visible box is not hidden by it.
    application_.ShowResultsBox(9);
    EXPECT_TRUE(box->IsWindowVisible());
}

TEST_F(ApplicationCommands, StatusTextReachesTheBarTheBoxAndTheClipboard) {
    // SetStatusText() turns a tab into three spaces before the text reaches the bar, and the
    // status box shows the same form: "a\tb" becomes "a   b".
    application_.SetStatusText(mvstring(u"a\tb"));
    EXPECT_EQ(std::u16string(application_.StatusBar->GetText()), u"a   b");

    Command(CmStatusBox);
    ASSERT_NE(application_.StatusBox, nullptr);
    EXPECT_TRUE(application_.StatusBox->IsWindowVisible());
    EXPECT_EQ(CheckOf(CmStatusBox), TCommandEnabler::Checked);
    EXPECT_EQ(WindowTextOf(application_.StatusBox->GetDlgItem(mvstatusboxdialog::TextId)), u"a   b");
    // With the box open, a new status text goes to it at once, without the command being given
    // again.
    application_.SetStatusText(mvstring(u"next"));
    EXPECT_EQ(WindowTextOf(application_.StatusBox->GetDlgItem(mvstatusboxdialog::TextId)), u"next");
    Command(CmStatusBox);
    EXPECT_FALSE(application_.StatusBox->IsWindowVisible());

    // Set on the bar directly, the text keeps its tab, which SetStatusText() would have replaced.
    // The copy command turns that tab into a line break, so "x\ty" arrives on the clipboard as two
    // lines.
    application_.StatusBar->SetText(u"x\ty");
    Command(CmCopyStatusBarText);
    // The fallback text makes a clipboard without text show up as a readable mismatch instead of
    // an access to an empty optional.
    EXPECT_EQ(mvGetClipboardText(nullptr).value_or(u"<none>"), u"x\r\ny");
}

TEST_F(ApplicationCommands, StatusBarCommandHidesAndShowsTheBar) {
    ASSERT_TRUE(application_.StatusBar->IsWindowVisible());
    EXPECT_EQ(CheckOf(CmStatusBar), TCommandEnabler::Checked);
    // The pages' area is measured with the bar in view. It must grow while the bar is hidden and
    // come back to exactly this height, which shows that the frame is laid out anew both times.
    const TRect withBar = Client().GetWindowRect();
    Command(CmStatusBar);
    EXPECT_FALSE(application_.StatusBar->IsWindowVisible());
    EXPECT_EQ(CheckOf(CmStatusBar), TCommandEnabler::Unchecked);
    EXPECT_GT(Client().GetWindowRect().Height(), withBar.Height());
    Command(CmStatusBar);
    EXPECT_TRUE(application_.StatusBar->IsWindowVisible());
    EXPECT_EQ(Client().GetWindowRect().Height(), withBar.Height());
}

TEST_F(ApplicationCommands, WhiteboardModeShowsTheKeyboardOnlyWhenItsOptionSaysSo) {
    // The order of the two values matters: the round with 2 leaves a keyboard object behind, so
    // the round with 0 also shows that an existing keyboard is not brought into view. Each round
    // ends with the mode off, which the next one starts from.
    for (const int32_t options : {2, 0}) {
        SCOPED_TRACE(options);
        application_.Preferences.IWBModeOptions = options;
        Command(CmWhiteboardMode);
        EXPECT_EQ(application_.Preferences.IWBMode, 1);
        EXPECT_EQ(CheckOf(CmWhiteboardMode), TCommandEnabler::Checked);
        // The keyboard may not have been made yet, so a null pointer counts as not shown, here and
        // after the mode is switched off.
        const bool shown = application_.Keyboard != nullptr && application_.Keyboard->IsWindowVisible();
        EXPECT_EQ(shown, options == 2);
        Command(CmWhiteboardMode);
        EXPECT_EQ(application_.Preferences.IWBMode, 0);
        EXPECT_FALSE(application_.Keyboard != nullptr && application_.Keyboard->IsWindowVisible());
    }
}

// Whiteboard mode's theme enlarges the active page's numbers, labels and key
// and blackens nothing of the page's own: off again, the page has its own
// fonts and colours back, also on a page made while the mode was on.
TEST_F(ApplicationCommands, WhiteboardModeOffGivesThePagesTheirOwnFontsBack) {
    // What the theme may change on a page, gathered in one value so that a whole look can be
    // compared at once. A font that is missing counts as height 0.
    struct mvlook {
        LONG numbers;
        LONG labels;
        LONG key;
        COLORREF background;
        bool operator==(const mvlook&) const = default;
    };
    // Takes the look from the page's scene, not from the screen. The cast needs a graph page,
    // which both pages in this test are.
    const auto look = [](TMDIChild* child) {
        const mvgraphaxis& scene =
            dynamic_cast<TMVantaMDIGraphChild*>(TMVantaMDIClient::PageOf(child))->GetScene();
        // Asks GDI for the font's description. A missing font or a failed query gives 0; a real
        // lfHeight may be negative, which is why the sizes are compared by absolute value further
        // down.
        const auto height = [](const TFont* font) {
            LOGFONTW description{};
            return font != nullptr && GetObjectW(font->GetHandle(), sizeof description, &description) != 0
                       ? description.lfHeight
                       : 0;
        };
        return mvlook{
            height(scene.grid.drawOptions.numbersFont.get()), height(scene.grid.drawOptions.labelsFont.get()),
            height(scene.key != nullptr ? scene.key->GetFont() : nullptr), scene.backgroundColour.GetValue()};
    };
    application_.Preferences.IWBModeOptions = mvapplicationoptions::WhiteboardTheme;
    TMDIChild* first = Client().GetActiveMDIChild();
    ASSERT_NE(first, nullptr);
    const mvlook own = look(first);
    // Without a key font both looks would hold 0 there, and the key's comparisons would prove
    // nothing.
    ASSERT_NE(own.key, 0);
    Command(CmWhiteboardMode);
    const mvlook whiteboard = look(first);
    EXPECT_GT(std::abs(whiteboard.numbers), std::abs(own.numbers));
    EXPECT_GT(std::abs(whiteboard.key), std::abs(own.key));
    Command(CmNew2dGraphPageId);
    TMDIChild* second = Client().GetActiveMDIChild();
    ASSERT_NE(second, first);
    EXPECT_EQ(look(second), whiteboard) << "a new page takes the theme too";

    Command(CmWhiteboardMode);
    EXPECT_EQ(application_.Preferences.IWBMode, 0);
    EXPECT_EQ(look(first), own);
    // The second page is compared with the first page's look from before the mode. It was made
    // under the theme and has never shown its own fonts, so they cannot come from a copy taken of
    // its earlier look.
    EXPECT_EQ(look(second), own);
}

TEST_F(ApplicationCommands, KeyboardTypesIntoTheFocusedEditWhichKeepsTheFocus) {
    // A top-level window apart from the main frame: the keyboard must serve whichever edit has the
    // focus, not just those on a page.
    TWindow owner(static_cast<TWindow*>(nullptr), u"equation");
    owner.Attr.Style = WS_POPUP | WS_VISIBLE;
    owner.Attr.W = 300;
    owner.Attr.H = 100;
    auto* edit = new TEdit(&owner, 101, u"y=", 0, 0, 280, 24);
    ASSERT_TRUE(owner.Create());
    edit->SetFocus();
    // An empty selection at position 2 puts the caret behind "y=", so the typed keys are added at
    // the end and replace nothing.
    edit->SetSelection(2, 2);
    Command(CmKeyboard);
    mvkeyboard* keyboard = application_.Keyboard;
    ASSERT_NE(keyboard, nullptr);
    EXPECT_TRUE(keyboard->IsWindowVisible());
    EXPECT_EQ(CheckOf(CmKeyboard), TCommandEnabler::Checked);
    EXPECT_EQ(GetFocus(), edit->GetHandle());

    // Three kinds of key: a digit types itself, the multiplication sign types an asterisk, and a
    // function name brings its opening bracket. From "y=" the text grows to "y=2", "y=2*" and
    // "y=2*sin(".
    for (const char16_t* caption : {u"2", u"\u00D7", u"sin"}) {
        const mvkeyboard::TKey* key = nullptr;
        for (const mvkeyboard::TKey& candidate : keyboard->GetKeys()) {
            key = candidate.caption == caption ? &candidate : key;
        }
        ASSERT_NE(key, nullptr) << Utf16ToUtf8(caption);
        // Clicks the middle of the key's rectangle, as a user would. Real mouse input is used
        // because a click is what could take the focus from the edit, and the checks below rule
        // that out.
        mvuserinput::Click(keyboard->GetHandle(), {(key->place.left + key->place.right) / 2,
                                                   (key->place.top + key->place.bottom) / 2});
        Pump();
    }
    EXPECT_EQ(WindowTextOf(edit->GetHandle()), u"y=2*sin(");
    EXPECT_EQ(GetFocus(), edit->GetHandle());

    Command(CmKeyboard);
    EXPECT_FALSE(keyboard->IsWindowVisible());
}

TEST_F(ApplicationCommands, StandardLevelPreferencesReachEveryOpenPage) {
    Command(CmNew2dGraphPageId);
    ASSERT_EQ(PageCount(), 2u);
    // Starts from the other level, so that choosing the standard level in the dialog is a real
    // change for the pages to receive.
    application_.Preferences.ComplexityMode = 1;
    // Both steps are queued here and run later, when the command opens the dialog: first the
    // function with the dialog's window, then OK. An ASSERT that fails in the function leaves just
    // that function, not the test.
    dialogs_
        .Act([](HWND sheet) {
            auto* dialog = dynamic_cast<mvapplicationoptionsdialog*>(TWindow::GetWindowPtr(sheet));
            ASSERT_NE(dialog, nullptr);
            dialog->SelectPage(1);
            HWND standard = dialog->GetPage(1)->GetDlgItem(mvgeneralpreferencespage::StandardLevelId);
            // BM_CLICK makes the button act as if the user had clicked it, including the notice to
            // its parent, which setting the check state alone would not give.
            SendMessageW(standard, BM_CLICK, 0, 0);
        })
        .Press(IDOK);
    Command(CmPreferences);
    EXPECT_EQ(application_.Preferences.ComplexityMode, 0);
    // Both pages are checked, the one from the start and the one added, so a change that reached
    // the active page alone would fail.
    for (TMDIChild* child : Client().GetMDIChildren()) {
        auto* page = dynamic_cast<TMVantaMDIGraphChild*>(TMVantaMDIClient::PageOf(child));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->GetScene().gridSnap.xFactor, 1.0);
        EXPECT_EQ(page->GetScene().angleUnit, mvgrid::DEGREES);
        EXPECT_EQ(page->GetScene().squareLock, 1);
    }
    EXPECT_TRUE(IsEnabled(CmPreferences));
    EXPECT_TRUE(IsEnabled(CmUsingHelp)) << "the help window has a page on using help";
}

// A changed preference reaches the pages only where it changed: Accuracy
// gives a new page its figures, while a saved page keeps its own and stays
// unchanged, as do the line thickness and the snap step a page set itself.
TEST_F(ApplicationCommands, AccuracyReachesNewPagesWhileSavedPagesKeepTheirOwn) {
    mvtestfolder folder;
    auto* saved = dynamic_cast<TMVantaMDIGraphChild*>(Client().GetActivePage());
    ASSERT_NE(saved, nullptr);
    // Set before saving, so the step belongs to the state in the file and the page counts as
    // unmodified afterwards.
    saved->GetScene().gridSnap.xFactor = 0.25;
    // With a path set, the page is saved directly through SavePageFile(), so no dialog answer is
    // needed.
    saved->PageFilePath = mvstring::FromUtf8((folder / "saved.mvg2d").string());
    ASSERT_EQ(saved->SavePageFile(), 1);
    Command(CmNew2dGraphPageId);
    auto* fresh = dynamic_cast<TMVantaMDIGraphChild*>(Client().GetActivePage());
    ASSERT_NE(fresh, nullptr);
    ASSERT_NE(fresh, saved);
    // The new page also gets a snap step of its own but is never saved. It must take the new
    // accuracy and yet keep this step.
    fresh->GetScene().gridSnap.xFactor = 0.5;
    dialogs_
        .Act([](HWND sheet) {
            auto* dialog = dynamic_cast<mvapplicationoptionsdialog*>(TWindow::GetWindowPtr(sheet));
            ASSERT_NE(dialog, nullptr);
            dialog->SelectPage(1);
            // Only the accuracy field is altered, and OK takes over its text. The complexity level
            // stays as it was, so nothing that belongs to the level may be sent to the pages.
            SetWindowTextW(dialog->GetPage(1)->GetDlgItem(mvgeneralpreferencespage::AccuracyId), u"7");
        })
        .Press(IDOK);
    Command(CmPreferences);
    ASSERT_EQ(application_.Preferences.GlobalAccuracy, 7);
    EXPECT_EQ(fresh->SignificantFigures, 7);
    // The saved page stays at 4 figures while the new one has 7.
    EXPECT_EQ(saved->SignificantFigures, 4);
    EXPECT_EQ(saved->Modified, 0) << "what it saves is unchanged";
    EXPECT_EQ(saved->GetScene().gridSnap.xFactor, 0.25);
    EXPECT_EQ(fresh->GetScene().gridSnap.xFactor, 0.5) << "the level did not change";
}

// The equation list's caption names the page as its tab and the Window
// menu do, on the 2D and the 3D page alike.
TEST_F(ApplicationCommands, TheEquationListNamesItsPage) {
    constexpr UINT CmManageList = 2105;
    const struct {
        UINT newPage;
        const char16_t* caption;
    } cases[] = {{CmNew2dGraphPageId, u"Manage List - [Page - 2]"},
                 {CmNewDirectX3dGraphPageId, u"Manage List - [Page - 3]"}};
    for (const auto& c : cases) {
        Command(c.newPage);
        std::u16string shown;
        // The function runs while the command below is being pumped, so it may write to the local
        // string. It must also cancel the dialog, as the modal loop would otherwise not return. If
        // no dialog came, the string would stay empty and the comparison would fail.
        dialogs_.Act([&](HWND dialog) {
            shown = WindowTextOf(dialog);
            SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        });
        Command(CmManageList);
        EXPECT_EQ(shown, c.caption);
    }
}

TEST_F(ApplicationCommands, ToolbarLayoutsGoToAFileAndComeBack) {
    const std::u16string file = Utf8ToUtf16((folder_ / "Class 1.mvc").string());
    // One chosen name gives two files: the chosen one and an .xml file with the same stem beside
    // it.
    dialogs_.ChooseFile(file);
    Command(CmSaveToolbars);
    EXPECT_TRUE(std::filesystem::exists(folder_ / "Class 1.mvc"));
    EXPECT_TRUE(std::filesystem::exists(folder_ / "Class 1.xml"));
    ASSERT_FALSE(dialogs_.Asked().empty());
    // Checks that the dialog's recorded text begins with the file type filter; anything after it
    // is left open.
    EXPECT_EQ(dialogs_.Asked().back().text.rfind(
                  u"Mirovanta Configuration File (*.mvc)|*.mvc|All Files (*.*)|*.*", 0),
              0u);

    dialogs_.ChooseFile(file);
    Command(CmLoadToolbars);
    // No answer left over means that the load command did ask for a file and took the queued one.
    EXPECT_EQ(dialogs_.Unused(), 0u);
}

TEST_F(ApplicationCommands, DdeOpenCommandOpensItsPageAndOthersAreIgnored) {
    SavedPage("saved.mvg2d");
    std::filesystem::copy_file(folder_ / "saved.mvg2d", folder_ / "by dde.mvg");
    const std::u16string page = Utf8ToUtf16((folder_ / "by dde.mvg").string());
    const size_t before = PageCount();
    // Two commands in one string, neither of which may open a page: one has another name with a
    // valid path, the other the right name without a path.
    const std::u16string ignored = u"[close(\"" + page + u"\")][open()]";
    application_.EvDdeCommand(reinterpret_cast<WPARAM>(ignored.c_str()), 0);
    EXPECT_EQ(PageCount(), before);
    // The command name is in capitals here and in small letters in the next test; both are
    // accepted. The .mvg file also opens, though the page was saved as .mvg2d.
    const std::u16string open = u"[OPEN(\"" + page + u"\")]";
    application_.EvDdeCommand(reinterpret_cast<WPARAM>(open.c_str()), 0);
    Pump();
    ASSERT_EQ(PageCount(), before + 1);
    EXPECT_EQ(Client().GetActiveMDIChild()->GetWindowText(), u"by dde");
}

// A modal dialog over the main window (which disables it) may hand on a
// command from its loop: the page opens once, after the dialog. (A copy:
// the saved page is open, and opening it again would only bring it back.)
TEST_F(ApplicationCommands, DdeOpenDuringADialogOpensOnceAfterIt) {
    SavedPage("saved.mvg2d");
    std::filesystem::copy_file(folder_ / "saved.mvg2d", folder_ / "after the dialog.mvg2d");
    const std::u16string page = Utf8ToUtf16((folder_ / "after the dialog.mvg2d").string());
    const size_t before = PageCount();
    // Disabling the frame stands in for the modal dialog, since that is the state a dialog leaves
    // its owner in. No real dialog loop is needed.
    Frame().EnableWindow(false);
    const std::u16string open = u"[open(\"" + page + u"\")]";
    application_.EvDdeCommand(reinterpret_cast<WPARAM>(open.c_str()), 0);
    // Pumping while the frame is disabled must not open the page: the request has to wait, not
    // merely be queued behind other messages.
    Pump();
    EXPECT_EQ(PageCount(), before);
    // Enabling the frame is what releases the waiting request; the page opens during the pump that
    // follows.
    Frame().EnableWindow(true);
    Pump();
    ASSERT_EQ(PageCount(), before + 1);
    TMDIChild* active = Client().GetActiveMDIChild();
    EXPECT_EQ(active->GetWindowText(), u"after the dialog");
    // The focus may be on the page's window itself or on a window inside it, so either is
    // accepted.
    EXPECT_TRUE(IsChild(active->GetHandle(), GetFocus()) || GetFocus() == active->GetHandle())
        << "the page has the focus, and with it its toolbars";
    // A second round of disabling and enabling, as another dialog would cause. The request was
    // used up by the first one and must not open the page again.
    Frame().EnableWindow(false);
    Frame().EnableWindow(true);
    Pump();
    EXPECT_EQ(PageCount(), before + 1);
}

TEST_F(ApplicationCommands, ShiftF1TurnsTheNextCommandIntoHelpAndEscapeLeaves) {
    // The keys go to the window with the focus, so the frame takes it before they are pressed.
    Frame().SetFocus();
    mvuserinput::KeyDown(VK_SHIFT);
    mvuserinput::PressKey(VK_F1);
    mvuserinput::KeyUp(VK_SHIFT);
    Pump();
    EXPECT_TRUE(application_.ContextHelpMode);
    mvuserinput::PressKey(VK_ESCAPE);
    Pump();
    EXPECT_FALSE(application_.ContextHelpMode);

    mvuserinput::KeyDown(VK_SHIFT);
    mvuserinput::PressKey(VK_F1);
    mvuserinput::KeyUp(VK_SHIFT);
    Pump();
    // The keyboard command serves as the probe because running it would leave a trace: a keyboard
    // object. None is made, and the help mode ends after this one command.
    Command(CmKeyboard);
    EXPECT_FALSE(application_.ContextHelpMode);
    EXPECT_EQ(application_.Keyboard, nullptr) << "the command asked for help instead of running";
    ASSERT_NE(application_.HelpWindow, nullptr);
}

TEST_F(ApplicationCommands, WebAddressesAndAMissingManualAreHandedToTheDesktopOrExplained) {
    std::vector<std::string> opened;
    // Returning true reports the address as opened. The launcher stays in force for its scope, so
    // the test starts no browser.
    const mvscopedwebaddresslauncher launcher([&](const std::string& address) {
        opened.push_back(address);
        return true;
    });
    Command(CmWebsite);
    Command(CmResources);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].rfind("https://", 0), 0u);
    EXPECT_NE(opened[1].find("resources"), std::string::npos);
    EXPECT_TRUE(dialogs_.Asked().empty()) << "an opened page needs no message";

    // Without a browser the desktop opens nothing: the user is told so, with the address.
    for (const UINT command : {CmWebsite, CmResources}) {
        // Covers the outer launcher for one round of the loop and reports failure. The outer one
        // still records, but is not asked, while this one is in place.
        const mvscopedwebaddresslauncher failing([](const std::string&) { return false; });
        // The answer to the error message is queued before the command, because the message is
        // modal and appears inside the pump.
        dialogs_.Press(IDOK);
        Command(command);
        // The list of dialogs asked keeps growing over the test, so the latest entry is the one to
        // look at.
        ASSERT_FALSE(dialogs_.Asked().empty()) << command;
        EXPECT_EQ(dialogs_.Asked().back().caption, u"Mirovanta Error");
        EXPECT_NE(dialogs_.Asked().back().text.find(u"web browser"), std::u16string::npos);
        EXPECT_NE(dialogs_.Asked().back().text.find(u"https://www.mirovanta.com/"), std::u16string::npos);
    }

    std::vector<std::string> documents;
    // Records each document handed to the desktop. The list has to stay empty: a missing manual is
    // noticed before anything is launched, and the message mentions the PDF instead.
    const mvscopedfolderlauncher documentLauncher([&](const std::string& path) {
        documents.push_back(path);
        return true;
    });
    dialogs_.Press(IDOK);
    Command(CmManual);
    EXPECT_TRUE(documents.empty()) << "no manual beside the library";
    ASSERT_FALSE(dialogs_.Asked().empty());
    EXPECT_EQ(dialogs_.Asked().back().caption, u"Mirovanta Error");
    EXPECT_NE(dialogs_.Asked().back().text.find(u"PDF"), std::u16string::npos);
}

// The frame with its docking panes, and the panes' actions as the frame hears them.
class FramePanes : public ApplicationCommands {
protected:
    // The frame is already running, as the base class has started it. The empty layout is loaded
    // before the sink is connected, so the actions it causes are not counted.
    FramePanes() {
        // Each test starts from no panes, whatever an earlier one kept.
        Panes().LoadLayout(u"<dockingpanes version=\"1\"/>");
        // The first argument of the event is the action code. Each one is kept in order of arrival
        // for CountOf().
        sink_.SetHandler(DispidPanesEventAction, [this](std::span<VARIANT> arguments) {
            actions_.push_back(arguments[0].lVal);
            return S_OK;
        });
        sink_.Advise(Frame().DockingPanes.Get());
    }
    // Disconnects before anything is torn down: actions_ is destroyed next, and the base class
    // then ends the application, which may still fire pane events.
    ~FramePanes() override { sink_.Unadvise(); }

    // Reaches the control's implementation behind the frame's interface pointer. The reference is
    // good for as long as the frame holds the control, so this must not be called while
    // DockingPanes is null.
    mvdockingpanes& Panes() {
        return *static_cast<mvdockingpanes*>(Frame().DockingPanes.As<IDockingPanes>().Get());
    }
    // Gives null for an id that has no pane, which several tests use to check that none was made.
    mvdockingpane* Pane(LONG id) { return Panes().FindPane(id); }
    // A tool window as the application makes them: captioned, sizable.
    TWindow* ToolWindow(const char16_t* title) {
        auto* window = new TWindow(&Frame(), title);
        // There is no WS_VISIBLE in the style, so the window starts hidden and a later check that
        // it is visible proves that its pane has shown it.
        window->Attr.Style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
        window->Create();
        return window;
    }
    // The rectangle of the window that holds the pages. Docked panes take their room from it, so
    // the tests read a pane's effect on the layout here.
    TRect PageArea() { return Client().GetWindowRect(); }
    size_t CountOf(LONG action) const {
        return static_cast<size_t>(std::count(actions_.begin(), actions_.end(), action));
    }

    mvdispeventsink sink_{DIID_DockingPanesEvents};
    std::vector<LONG> actions_;
};

TEST_F(FramePanes, WithoutTheControlNothingHappens) {
    // The copy holds a reference, so the control survives being taken from the frame and can be
    // put back. Panes() may be used again only after that.
    const mvcomptr<IDispatch> panes = Frame().DockingPanes;
    Frame().DockingPanes = nullptr;
    EXPECT_EQ(Frame().ShowInPane(nullptr, 5127, 1, 9), 0);
    Frame().DockingPanes = panes;
    EXPECT_EQ(Panes().PaneCount(), 0u);
}

TEST_F(FramePanes, AWindowGoesIntoANewPaneOnceAsAPlainChildAndThePageMakesRoom) {
    const TRect before = PageArea();
    TWindow* box = ToolWindow(u"Results Box");
    // The arguments are the window, the pane's id, the direction and the flags. Direction 1 docks
    // the pane on the right, where it gets a width of 200.
    EXPECT_EQ(Frame().ShowInPane(box, 5049, 1, mvframewindow::PaneAttach | mvframewindow::PaneSelect), 1);
    mvdockingpane* pane = Pane(5049);
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->Group()->Side(), PaneSideRight);
    EXPECT_EQ(pane->Group()->Size(), 200);
    EXPECT_EQ(pane->Window(), box->GetHandle());
    // The title is taken from the window's own caption. The caption and the sizing frame are then
    // removed, since the pane supplies both and the window is now a plain child.
    EXPECT_EQ(pane->Title(), u"Results Box");
    EXPECT_EQ(box->GetStyle() & (WS_CAPTION | WS_THICKFRAME), 0u);
    EXPECT_NE(box->GetStyle() & WS_CHILD, 0u);
    EXPECT_TRUE(box->IsWindowVisible());
    const TRect after = PageArea();
    EXPECT_EQ(after.right, before.right - 200) << "the pages make room on the right";
    EXPECT_EQ(after.bottom, before.bottom) << "the status bar keeps its strip";

    // Counted before the repeated call. Handing over the same window again must not cause another
    // shown action, nor make a second pane for the id.
    const size_t shown = CountOf(PaneActionShown);
    EXPECT_EQ(Frame().ShowInPane(box, 5049, 1, 0), 1);
    EXPECT_EQ(CountOf(PaneActionShown), shown) << "the same window is not given again";
    EXPECT_EQ(Panes().PaneCount(), 1u);

    // A pane is closed by its id alone, with no window given. It stays in the layout and its
    // window is hidden.
    EXPECT_EQ(Frame().ShowInPane(nullptr, 5049, 1, mvframewindow::PaneClose), 1);
    EXPECT_FALSE(box->IsWindowVisible());
    EXPECT_EQ(PageArea().right, before.right) << "a closed pane gives its room back";
}

TEST_F(FramePanes, ANewPaneMadeClosedStillJoinsTheFirstOtherPane) {
    // The first pane is made and then closed, so the new one has only a closed pane to join.
    Frame().ShowInPane(ToolWindow(u"Results Box"), 5049, 1, 0);
    Frame().ShowInPane(nullptr, 5049, 1, mvframewindow::PaneClose);
    TWindow* instructions = ToolWindow(u"Instructions");
    // Attach with Keep makes the pane but leaves it closed. The result is 2 here, where the calls
    // that show a window return 1.
    EXPECT_EQ(Frame().ShowInPane(instructions, 5127, 1, mvframewindow::PaneAttach | mvframewindow::PaneKeep),
              2);
    mvdockingpane* pane = Pane(5127);
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(pane->Closed());
    EXPECT_EQ(pane->Window(), nullptr) << "a pane made closed gets no window";
    EXPECT_EQ(pane->Group(), Pane(5049)->Group()) << "a tab beside the results box";
    EXPECT_TRUE(Pane(5049)->Closed()) << "which is closed again";
}

TEST_F(FramePanes, NoCreateAndKeptCloseChangeNothing) {
    // The result is 1 although there is no pane, so the return value does not tell whether one
    // exists; the pane count does.
    EXPECT_EQ(Frame().ShowInPane(nullptr, 5127, 1, mvframewindow::PaneNoCreate), 1);
    EXPECT_EQ(Panes().PaneCount(), 0u);

    Frame().ShowInPane(ToolWindow(u"Results Box"), 5049, 1, 0);
    // With Keep the close request leaves an open pane open; the same request without it closes the
    // pane.
    EXPECT_EQ(Frame().ShowInPane(nullptr, 5049, 1, mvframewindow::PaneClose | mvframewindow::PaneKeep), 1);
    EXPECT_FALSE(Pane(5049)->Closed());
    EXPECT_EQ(Frame().ShowInPane(nullptr, 5049, 1, mvframewindow::PaneClose), 1);
    EXPECT_TRUE(Pane(5049)->Closed());
    // Closing an id that was never used is harmless: it returns 1.
    EXPECT_EQ(Frame().ShowInPane(nullptr, 4242, 1, mvframewindow::PaneClose), 1);
}

TEST_F(FramePanes, DirectionFourFloatsTheNewPaneAtTheClientCorner) {
    const TRect before = PageArea();
    TWindow* instructions = ToolWindow(u"Instructions");
    // PaneFloat is passed as the direction here, not among the flags.
    Frame().ShowInPane(instructions, 5127, mvframewindow::PaneFloat, 0);
    mvdockingpanegroup* group = Pane(5127)->Group();
    ASSERT_TRUE(group->Floating());
    // The client area's own corner, turned into screen coordinates, because the floating group is
    // a top-level window and GetWindowRect() reports it on the screen.
    POINT corner{0, 0};
    ClientToScreen(Frame().GetHandle(), &corner);
    RECT placed;
    GetWindowRect(group->Window(), &placed);
    EXPECT_EQ(placed.left, corner.x);
    EXPECT_EQ(placed.top, corner.y);
    EXPECT_EQ(placed.right - placed.left, 360);
    EXPECT_EQ(placed.bottom - placed.top, 330);
    EXPECT_TRUE(instructions->IsWindowVisible());
    EXPECT_EQ(PageArea(), before) << "a floating pane takes no room";
}

TEST_F(FramePanes, AnEmptyInstructionsPaneDropsItsWindowAndSaysSo) {
    TWindow* instructions = ToolWindow(u"Instructions");
    Frame().ShowInPane(instructions, 5127, 1, 0);
    // The handle is noted while the window exists. The call below destroys the window, after which
    // only the handle can still be asked about.
    const HWND shown = instructions->GetHandle();
    // No window and no flags for an existing pane means that there are no instructions: the pane
    // stays open, lets go of its window and changes its title.
    EXPECT_EQ(Frame().ShowInPane(nullptr, 5127, 1, 0), 1);
    mvdockingpane* pane = Pane(5127);
    EXPECT_EQ(pane->Title(), u"No Instructions");
    EXPECT_EQ(pane->Window(), nullptr);
    EXPECT_FALSE(IsWindow(shown));
    EXPECT_FALSE(pane->Closed());
}

TEST_F(FramePanes, AMovingPaneIsNotSelectedAndItsWindowFollowsTheActions) {
    TWindow* box = ToolWindow(u"Results Box");
    Frame().ShowInPane(box, 5049, 1, 0);
    // Attach puts the second pane into the first one's group as a tab, and Select brings it to the
    // front. The test needs this start, with the results box behind.
    Frame().ShowInPane(ToolWindow(u"Instructions"), 5127, 1,
                       mvframewindow::PaneAttach | mvframewindow::PaneSelect);
    mvdockingpanegroup* group = Pane(5049)->Group();
    ASSERT_EQ(group, Pane(5127)->Group());
    EXPECT_EQ(group->Selected(), Pane(5127));
    // The cast goes through IDockingPane to reach the IDispatch that the event would carry. The
    // actions are then reported to the frame directly, without dragging a pane.
    IDispatch* pane = static_cast<IDockingPane*>(Pane(5049));
    Frame().OnPaneAction(PaneActionMoving, pane);
    // The frame marks a moving pane by setting its tag to 1 and clears it when the move has ended.
    // ShowInPane() does not select a pane while the mark is set.
    EXPECT_EQ(Pane(5049)->Tag(), 1);
    Frame().ShowInPane(box, 5049, 1, mvframewindow::PaneSelect);
    EXPECT_EQ(group->Selected(), Pane(5127)) << "a pane being moved is not selected";
    Frame().OnPaneAction(PaneActionMoved, pane);
    EXPECT_EQ(Pane(5049)->Tag(), 0);
    Frame().ShowInPane(box, 5049, 1, mvframewindow::PaneSelect);
    EXPECT_EQ(group->Selected(), Pane(5049));
    EXPECT_TRUE(box->IsWindowVisible());
    // The frame shows and hides the pane's window in step with these two actions, without the pane
    // itself being opened or closed.
    Frame().OnPaneAction(PaneActionHidden, pane);
    EXPECT_FALSE(IsWindowVisible(box->GetHandle()));
    Frame().OnPaneAction(PaneActionShown, pane);
    EXPECT_TRUE(IsWindowVisible(box->GetHandle()));
}

TEST_F(FramePanes, InstructionsGoToTheirPaneAsThePageAsks) {
    WriteWholeFile(folder_ / "lesson.rtf", "{\\rtf1 Lesson\\par}");
    const mvstring lesson = mvstring::FromUtf8((folder_ / "lesson.rtf").string());
    // The last argument decides what happens: 3 makes no pane, 2 makes one that is closed, and 0
    // toggles it, opening a closed pane and closing an open one.
    application_.OpenInstructions(lesson, false, 3);
    EXPECT_EQ(Pane(5127), nullptr) << "unchanged instructions make no pane";

    application_.OpenInstructions(lesson, false, 2);
    mvdockingpane* pane = Pane(5127);
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(pane->Closed()) << "changed instructions: a pane made closed";

    application_.OpenInstructions(lesson, false, 0);
    EXPECT_FALSE(pane->Closed()) << "the Instructions Window command opens it";
    TWindow* viewer = application_.InstructionsWindows.GetCurrentWindow();
    EXPECT_EQ(pane->Window(), viewer->GetHandle());
    EXPECT_TRUE(viewer->IsWindowVisible());
    application_.OpenInstructions(lesson, false, 0);
    EXPECT_TRUE(pane->Closed()) << "and closes it when it is open";
    EXPECT_FALSE(viewer->IsWindowVisible());

    const HWND shown = viewer->GetHandle();
    // An empty name with 0 opens the closed pane again, but without a document: the viewer's
    // window is destroyed. The handle was therefore taken beforehand.
    application_.OpenInstructions(mvstring(), false, 0);
    EXPECT_FALSE(pane->Closed());
    EXPECT_EQ(pane->Title(), u"No Instructions");
    EXPECT_EQ(pane->Window(), nullptr);
    EXPECT_FALSE(IsWindow(shown));
}

TEST_F(FramePanes, TheResultsBoxCommandOpensAndClosesItsPane) {
    application_.AddToResultsBox(mvstring(u"x = 2"));
    const TRect before = PageArea();
    // The first round makes the pane, the second uses the one left closed. Both must end with the
    // pages' area exactly as it was before.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Command(CmResultsBox);
        ASSERT_NE(Pane(5049), nullptr);
        EXPECT_FALSE(Pane(5049)->Closed());
        EXPECT_TRUE(application_.ResultsBox.Window->IsWindowVisible());
        EXPECT_EQ(CheckOf(CmResultsBox), TCommandEnabler::Checked);
        EXPECT_LT(PageArea().right, before.right);
        Command(CmResultsBox);
        EXPECT_TRUE(Pane(5049)->Closed());
        EXPECT_FALSE(application_.ResultsBox.Window->IsWindowVisible());
        EXPECT_EQ(CheckOf(CmResultsBox), TCommandEnabler::Unchecked);
        EXPECT_EQ(PageArea(), before);
    }
    // Pages showing results bring the pane back with the box in view.
    application_.ShowResultsBox(9);
    EXPECT_FALSE(Pane(5049)->Closed());
    EXPECT_TRUE(application_.ResultsBox.Window->IsWindowVisible());
}

TEST_F(FramePanes, TheLayoutGoesToALayoutFileAndTheSettingsStoreAndComesBack) {
    Command(CmResultsBox);
    // A tool pane of its own (the instructions pane follows the active page).
    Frame().ShowInPane(ToolWindow(u"Tool"), 7000, PaneSideLeft, 0);
    // A closed pane is part of the arrangement as well, so the saved layout has to bring it back
    // closed.
    Frame().ShowInPane(nullptr, 7000, 1, mvframewindow::PaneClose);
    // The layout's text is the yardstick for the whole test: after each load, saving again must
    // give the same text, character for character.
    const std::u16string arranged = Panes().SaveLayout();
    const TRect area = PageArea();

    const std::u16string file = Utf8ToUtf16((folder_ / "Class 1.mvc").string());
    // With a file name the panes go to a second file beside it, named after its stem with
    // _layout.xml. The empty name below means the settings store instead.
    EXPECT_GE(Frame().SaveSettings(mvstring(file)), 1);
    EXPECT_TRUE(std::filesystem::exists(folder_ / "Class 1_layout.xml"));
    EXPECT_GE(Frame().SaveSettings(mvstring()), 1);

    // Reset: the default layout, which has no panes, then the results box.
    Command(mvframewindow::CmResetLayoutId);
    // Checks that the reset really changed the arrangement; otherwise the load that follows would
    // have nothing to bring back.
    ASSERT_EQ(Panes().PaneCount(), 1u);
    EXPECT_FALSE(Pane(5049)->Closed());
    EXPECT_GE(Frame().LoadSettings(mvstring(file)), 1);
    EXPECT_EQ(Panes().SaveLayout(), arranged);
    EXPECT_EQ(PageArea(), area);

    // Resets once more, so that what the settings store brings back is not simply what the file
    // has just restored.
    Command(mvframewindow::CmResetLayoutId);
    Frame().LoadSettings(mvstring());
    EXPECT_EQ(Panes().SaveLayout(), arranged) << "the settings store's state";
}

TEST_F(FramePanes, ARefusedLayoutOrStateLeavesTheDefaultLayout) {
    Command(CmResultsBox);
    const std::u16string arranged = Panes().SaveLayout();
    // The text breaks off inside a tag, so it cannot be parsed. It and the missing file give the
    // same result, and neither disturbs the panes in view.
    WriteWholeFile(folder_ / "cut_layout.xml", "<?xml version=\"1.0\"?>\n<dockingpanes version=\"1\"><group");
    EXPECT_EQ(Frame().LoadDockingLayout(mvstring::FromUtf8((folder_ / "cut_layout.xml").string())),
              MV_LAYOUT_NOT_OPENED);
    EXPECT_EQ(Frame().LoadDockingLayout(mvstring::FromUtf8((folder_ / "missing.xml").string())),
              MV_LAYOUT_NOT_OPENED);
    EXPECT_EQ(Panes().SaveLayout(), arranged);

    // A state in the settings store that is no layout: the default layout.
    HKEY key = nullptr;
    // The state lies below the frame's own settings key, under the current user. The test writes
    // there directly to put a damaged value in place.
    const std::u16string path = std::u16string(Frame().SettingsKey.View()) + u"\\DockingPaneLayouts\\Layout";
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
    // Half of a real layout starts out correctly and then breaks off, so it is not valid as a
    // whole.
    const std::u16string cut = arranged.substr(0, arranged.size() / 2);
    // The size is in bytes and includes the ending zero, as REG_SZ expects: 10 characters would
    // give 22 bytes.
    RegSetValueExW(key, u"State", 0, REG_SZ, reinterpret_cast<const BYTE*>(cut.c_str()),
                   static_cast<DWORD>((cut.size() + 1) * sizeof(WCHAR)));
    RegCloseKey(key);
    Frame().LoadSettings(mvstring());
    // Unlike the refused files above, a damaged state does not keep the present panes: the results
    // box's pane is gone too.
    EXPECT_EQ(Panes().PaneCount(), 0u);
}

TEST_F(FramePanes, FocusLeavingAWindowInAPaneIsNotHeld) {
    Command(CmResultsBox);
    TMDIChild* page = Client().GetActiveMDIChild();
    ASSERT_NE(page, nullptr);
    HWND box = application_.ResultsBox.Window->GetRichEdit()->GetHandle();
    // A second top-level window, there to take the activation away from the frame and so make the
    // frame decide which focus to remember.
    TWindow other(static_cast<TWindow*>(nullptr), u"elsewhere");
    other.Attr.Style = WS_POPUP | WS_VISIBLE;
    ASSERT_TRUE(other.Create());

    ::SetActiveWindow(Frame().GetHandle());
    ::SetFocus(page->GetHandle());
    // The focus is read back instead of assuming the page's own window, because the page may pass
    // it on to a window inside it.
    const HWND inPage = GetFocus();
    ASSERT_TRUE(IsChild(Frame().GetHandle(), inPage));
    ::SetActiveWindow(other.GetHandle());
    // On losing the activation the frame remembers the page's focused window, and it sets the
    // focus there when it becomes active again.
    EXPECT_EQ(Frame().GetHeldFocus(), inPage);
    ::SetActiveWindow(Frame().GetHandle());
    EXPECT_EQ(GetFocus(), inPage) << "the page gets the focus back";

    ::SetFocus(box);
    ASSERT_EQ(GetFocus(), box);
    ::SetActiveWindow(other.GetHandle());
    // Leaving from the results box does not replace the remembered window, so coming back leads to
    // the page and not to the box.
    EXPECT_EQ(Frame().GetHeldFocus(), inPage) << "the results box in its pane is not held";
    ::SetActiveWindow(Frame().GetHandle());
    EXPECT_EQ(GetFocus(), inPage);
    // Asks the rule directly: false for a window inside a pane, which the frame does not hold, and
    // true for one on a page.
    EXPECT_FALSE(Frame().HoldFocusHWnd(box, other.GetHandle()));
    EXPECT_TRUE(Frame().HoldFocusHWnd(inPage, other.GetHandle()));
}

} // namespace
