// The "Export to Web Page" sheet driven as a user would: its buttons, the
// apply rule (the last page made previews or generates once every page
// made has stored its fields, and the sheet stays open), the theme list
// and icon, the player code following each keystroke, the password field,
// anonymous logins and publishing to a real FTP server on loopback with
// the message that tells how it went.
#include "app/mvhtmlexporterdialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/TMVantaApp.h"
#include "app/mvhtmlexportercontentpage.h"
#include "app/mvhtmlexporteroptionspage.h"
#include "app/mvhtmlexporterthemepage.h"
#include "app/mvhtmlexporteruploadpage.h"
#include "app/mvhtmlexportsettings.h"
#include "mvtestapplicationfolder.h"
#include "mvtestfiles.h"
#include "mvtestpage.h"
#include "mvtestpaths.h"
#include "platform/owl/TWindow.h"
#include "platform/win/commctrl.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/mvshell.h"
#include "platform/win/mvuserinput.h"
#include "platform/win/unicode.h"
#include "platform/win/winclipboard.h"
#include "platform/win/windialog.h"
#include "tests/support/mvtestftpserver.h"

namespace {

using content = mvhtmlexportercontentpage;
using theme = mvhtmlexporterthemepage;
using options = mvhtmlexporteroptionspage;
using upload = mvhtmlexporteruploadpage;

// Runs the web page export sheet with typed text, clicks and queued answers, and checks the
// settings, the files written, the addresses opened and the messages shown. The fixture builds an
// application on a folder of its own with copies of the templates, and catches addresses that
// would be opened. Run queues the answers, shows the sheet and keeps what was asked; the helpers
// that reach controls work only while it is showing, inside an Act. The four numbers are the
// positions of the tabs.
constexpr int ContentPage = 0;
constexpr int ThemePage = 1;
constexpr int OptionsPage = 2;
constexpr int PublishPage = 3;

// Found from the fixtures folder, two levels up, so the tests use the templates that ship.
const std::filesystem::path ShippedTemplates =
    std::filesystem::path(MV_FIXTURES_DIR) / ".." / ".." / "resources" / "Templates";

// The buffer has one more character for the terminator that GetWindowTextW writes, and the last
// resize cuts it off again.
std::u16string TextOf(HWND window) {
    const int length = GetWindowTextLengthW(window);
    std::u16string text(static_cast<size_t>(length) + 1, u'\0');
    GetWindowTextW(window, text.data(), length + 1);
    text.resize(static_cast<size_t>(length));
    return text;
}

bool Contains(const std::u16string& text, std::u16string_view part) {
    return text.find(part) != std::u16string::npos;
}

// The members depend on each other in the order they are declared, so moving one can break the
// construction of the fixture.
class HtmlExportSheet : public ::testing::Test {
protected:
    // Scripted dialogs that go wrong are reported as test failures. Addresses are only noted, and
    // the launcher answers true, as if they had been opened.
    HtmlExportSheet()
        : previousHandler_(mvscripteddialogs::SetFailureHandler(
              [](const std::string& reason) { ADD_FAILURE() << reason; })),
          launcher_([this](const std::string& address) {
              opened_.push_back(address);
              return true;
          }) {
        // The templates are copied so that a test can remove or add one without touching the
        // shipped folder.
        for (const auto& entry : std::filesystem::directory_iterator(ShippedTemplates)) {
            folder_.AddFile(std::filesystem::path("Templates") / entry.path().filename(),
                            ReadWholeFile(entry.path()));
        }
        parent_.Attr.Style = WS_POPUP | WS_VISIBLE;
        parent_.Attr.W = 400;
        parent_.Attr.H = 300;
        // EXPECT and not ASSERT, because ASSERT returns from the function and cannot be used in a
        // constructor.
        EXPECT_TRUE(parent_.Create());
        settings_.ApplicationKey = mvstring(u"Software\\Mirovanta Sheet Test");
        mvmessagepump::PumpPending();
    }
    // What is still pending runs before the handler is put back, so that a failure in it is still
    // reported to this test.
    ~HtmlExportSheet() override {
        mvmessagepump::PumpPending();
        mvscripteddialogs::SetFailureHandler(previousHandler_);
    }

    // Runs the sheet: the script's answers in order, the first the sheet's;
    // every answer must be taken.
    int Run(const std::function<void(mvscripteddialogs&)>& answers) {
        mvhtmlexporterdialog sheet(settings_, &parent_);
        // The script's steps run inside Execute, so the pointer is set before it and cleared after
        // it, when the sheet is about to go.
        sheet_ = &sheet;
        mvscripteddialogs script;
        answers(script);
        const int result = sheet.Execute();
        sheet_ = nullptr;
        // An answer left over means that a dialog the test expected never came, or that the sheet
        // closed too early.
        EXPECT_EQ(script.Unused(), 0u) << "every scripted answer was taken";
        // Copied out because the script ends with this method, while the tests read the list
        // later.
        asked_ = script.Asked();
        return result;
    }
    // Acts on the sheet, then closes it with Cancel.
    int RunAndCancel(const std::function<void()>& action) {
        return Run([&](mvscripteddialogs& script) { script.Act([&](HWND) { action(); }).Cancel(); });
    }

    HWND Control(int page, int id) {
        // Asking for a control shows its page, and so also makes the page if it was not yet shown.
        // That matters for Preview and Generate, which deal with the pages made so far.
        sheet_->SelectPage(page);
        return sheet_->GetPage(page)->GetDlgItem(id);
    }
    // Clicks the middle of the control, then lets the messages the click caused be handled before
    // the test reads anything.
    void Click(HWND control) {
        RECT rect;
        GetClientRect(control, &rect);
        mvuserinput::Click(control, {rect.right / 2, rect.bottom / 2});
        mvmessagepump::PumpPending();
    }
    void Click(int page, int id) { Click(Control(page, id)); }
    void Type(int page, int id, std::u16string_view text, bool replace = true) {
        HWND field = Control(page, id);
        SetFocus(field);
        // Selecting the whole text makes the first key replace it. Without that the keys go in at
        // the caret: "2" typed after "7" gives "72".
        if (replace) {
            SendMessageW(field, EM_SETSEL, 0, -1);
        }
        mvuserinput::TypeText(text);
        mvmessagepump::PumpPending();
    }
    // Leaves out the sheet itself and the file dialogs, which are in the same list.
    std::vector<std::u16string> MessageTexts() const {
        std::vector<std::u16string> texts;
        for (const mvaskeddialog& asked : asked_) {
            if (asked.kind == mvdialogkind::MessageBox) {
                texts.push_back(asked.text);
            }
        }
        return texts;
    }

    mvscripteddialogs::mvfailurehandler previousHandler_;
    // Declared before the launcher, whose callback adds to it.
    std::vector<std::string> opened_;
    mvscopedwebaddresslauncher launcher_;
    // Must come before the application, which is built from this folder's module path.
    mvtestapplicationfolder folder_{"    1, \"test\"\n"};
    TMVantaApp application_{mvstring(TMVantaApp::ControlApplicationName), folder_.Module()};
    TWindow parent_{static_cast<TWindow*>(nullptr), u"parent"};
    TTestPage page_;
    mvhtmlexportsettings settings_{&page_};
    // Null except while Run shows the sheet.
    mvhtmlexporterdialog* sheet_ = nullptr;
    // In the order they were asked, so the sheet itself comes first.
    std::vector<mvaskeddialog> asked_;
    mvtestfolder out_;
};

TEST_F(HtmlExportSheet, FourPagesUnderItsCaptionWithPreviewAndGenerateButtons) {
    std::u16string caption;
    std::vector<std::u16string> tabs;
    std::u16string preview;
    std::u16string generate;
    bool previewEnabled = false;
    std::vector<int> topics;
    EXPECT_EQ(RunAndCancel([&] {
                  caption = TextOf(sheet_->GetHandle());
                  preview = TextOf(sheet_->GetDlgItem(TPropertySheet::ApplyNowId));
                  // The button is the sheet's Apply button under another caption, and here it is
                  // enabled although no field has been changed.
                  previewEnabled = IsWindowEnabled(sheet_->GetDlgItem(TPropertySheet::ApplyNowId)) != FALSE;
                  generate = TextOf(sheet_->GetDlgItem(IDOK));
                  for (int page = 0; page < sheet_->GetPageCount(); ++page) {
                      sheet_->SelectPage(page);
                      tabs.push_back(TextOf(sheet_->GetPage(page)->GetHandle()));
                      topics.push_back(dynamic_cast<mvpropertypage*>(sheet_->GetPage(page))->GetHelpTopic());
                  }
              }),
              IDCANCEL);
    EXPECT_EQ(caption, u"Export to Web Page");
    EXPECT_EQ(preview, u"Preview");
    EXPECT_TRUE(previewEnabled);
    EXPECT_EQ(generate, u"Generate");
    EXPECT_EQ(tabs, (std::vector<std::u16string>{u"Content", u"Theme", u"Options", u"Publish"}));
    // All four tabs lead to the same help topic.
    EXPECT_EQ(topics, std::vector<int>(4, 3138));
    EXPECT_TRUE(opened_.empty());
}

// Visits all four pages, so that each has been made and has fields to store, and ends on the
// Publish page.
TEST_F(HtmlExportSheet, PreviewAfterEveryPageRunsOnceFromThePublishPageWithEveryPagesFields) {
    bool openAfterPreview = false;
    RunAndCancel([&] {
        Type(ContentPage, content::TitleId, u"Tangents & <b>normals</b>");
        sheet_->SelectPage(ThemePage);
        // The list is in alphabetical order, Classic, Ocean, Slate, so index 2 is Slate.
        SendMessageW(Control(ThemePage, theme::ThemeId), CB_SETCURSEL, 2, 0);
        // CB_SETCURSEL sends no notification, so the test sends the one that a user's choice would
        // cause.
        SendMessageW(sheet_->GetPage(ThemePage)->GetHandle(), WM_COMMAND,
                     MAKEWPARAM(theme::ThemeId, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(Control(ThemePage, theme::ThemeId)));
        Type(OptionsPage, options::WidthId, u"800");
        Type(PublishPage, upload::FileNameId, u"lesson.html");
        Click(sheet_->GetDlgItem(TPropertySheet::ApplyNowId));
        openAfterPreview = sheet_->IsWindow();
    });
    EXPECT_TRUE(openAfterPreview) << "the sheet stays open";
    ASSERT_EQ(opened_.size(), 1u) << "one preview, from the last page";
    EXPECT_TRUE(opened_[0].ends_with("/lesson.html")) << opened_[0];
    EXPECT_EQ(settings_.Title, u"Tangents & <b>normals</b>");
    EXPECT_EQ(settings_.ThemeFile, u"Slate.css");
    EXPECT_EQ(settings_.PageWidth, 800);
    EXPECT_EQ(settings_.FileBaseName, u"lesson") << "the typed \".html\" is dropped";
    const std::string html = ReadWholeFile(settings_.GetTemporaryFolder() / "lesson.html");
    // The title is kept as typed in the settings and escaped only in the page.
    EXPECT_NE(html.find("Tangents &amp; &lt;b&gt;normals&lt;/b&gt;"), std::string::npos);
    EXPECT_NE(html.find("width=\"800\""), std::string::npos);
    EXPECT_NE(html.find("Slate"), std::string::npos);
    // The preview outlives the sheet, which is why it can be read above and has to be removed
    // here.
    std::filesystem::remove_all(settings_.GetTemporaryFolder());
}

// The file dialog's answer stands between the click and the Cancel. The Cancel is then taken by
// the sheet, which shows that Generate did not close it.
TEST_F(HtmlExportSheet, GenerateFromTheOnlyPageShownAsksForTheFileAndStaysOpen) {
    const std::filesystem::path target = out_ / "Demo.htm";
    Run([&](mvscripteddialogs& script) {
        script.Act([&](HWND) { Type(ContentPage, content::AuthorId, u"Ann"); })
            .Act([&](HWND) { Click(sheet_->GetDlgItem(IDOK)); })
            .ChooseFile(Utf8ToUtf16(target.string()))
            .Cancel();
    });
    // The activity is written beside the page under the same base name.
    EXPECT_EQ(out_.Names(), (std::vector<std::string>{"Demo.htm", "Demo.mvg"}));
    EXPECT_NE(ReadWholeFile(target).find(">Ann<"), std::string::npos);
    EXPECT_EQ(opened_, std::vector<std::string>{"file://" + target.string()});
}

TEST_F(HtmlExportSheet, AFailedPreviewSaysWhy) {
    // Removes the test's own copy, before the sheet needs it.
    std::filesystem::remove(folder_.Folder() / "Templates" / "Default.html");
    Run([&](mvscripteddialogs& script) {
        // The message box opens while the click is still being handled, and Press answers it; the
        // sheet is still there to take the Cancel.
        script.Act([&](HWND) { Click(sheet_->GetDlgItem(TPropertySheet::ApplyNowId)); }).Press(IDOK).Cancel();
    });
    ASSERT_EQ(MessageTexts().size(), 1u);
    EXPECT_EQ(MessageTexts()[0], u"The web page template \"Templates/Default.html\" could not be read.");
    EXPECT_TRUE(opened_.empty());
}

TEST_F(HtmlExportSheet, TheThemeListShowsEachStyleSheetAndTheChosenOnesIcon) {
    settings_.ThemeFile = mvstring(u"Ocean.css");
    // A style sheet with no icon of its own; in the list it comes between Ocean and Slate and so
    // takes index 2.
    folder_.AddFile("Templates/Plain.css", "body { color: black }");
    std::vector<std::u16string> names;
    std::u16string shown;
    // Each flag starts as the opposite of what is expected, so a step that never ran fails the
    // test.
    bool iconForOcean = false;
    bool iconForPlain = true;
    RunAndCancel([&] {
        HWND list = Control(ThemePage, theme::ThemeId);
        for (int item = 0; item < SendMessageW(list, CB_GETCOUNT, 0, 0); ++item) {
            WCHAR text[64] = {};
            SendMessageW(list, CB_GETLBTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(text));
            names.emplace_back(text);
        }
        shown = TextOf(list);
        iconForOcean = SendMessageW(Control(ThemePage, theme::PreviewId), STM_GETIMAGE, IMAGE_ICON, 0) != 0;
        SendMessageW(list, CB_SETCURSEL, 2, 0);
        SendMessageW(sheet_->GetPage(ThemePage)->GetHandle(), WM_COMMAND,
                     MAKEWPARAM(theme::ThemeId, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
        iconForPlain = SendMessageW(Control(ThemePage, theme::PreviewId), STM_GETIMAGE, IMAGE_ICON, 0) != 0;
    });
    EXPECT_EQ(names, (std::vector<std::u16string>{u"Classic", u"Ocean", u"Plain", u"Slate"}));
    EXPECT_EQ(shown, u"Ocean");
    EXPECT_TRUE(iconForOcean);
    EXPECT_FALSE(iconForPlain) << "a theme without its icon shows none";
    // The sheet was cancelled, yet the setting has changed, so Cancel does not undo a chosen
    // theme.
    EXPECT_EQ(settings_.ThemeFile, u"Plain.css") << "stored as soon as chosen";
}

// Takes the player code at four moments: at first with width 640, after "7", after "72", and after
// the toolbar is switched off.
TEST_F(HtmlExportSheet, PlayerCodeFollowsEachKeystrokeAndIsCopied) {
    std::vector<std::u16string> codes;
    std::u16string copied;
    bool zeroWidth = false;
    RunAndCancel([&] {
        HWND code = Control(OptionsPage, options::PlayerCodeId);
        codes.push_back(TextOf(code));
        Type(OptionsPage, options::WidthId, u"7");
        codes.push_back(TextOf(code));
        Type(OptionsPage, options::WidthId, u"2", false);
        codes.push_back(TextOf(code));
        // The box is on at first, so one click switches it off and the parameter goes to 0.
        Click(OptionsPage, options::ShowToolbarId);
        codes.push_back(TextOf(code));
        Click(OptionsPage, options::CopyToClipboardId);
        copied = mvGetClipboardText(sheet_->GetHandle()).value_or(u"");
        // Typed after the copy, so the clipboard is compared with the fourth code and not with
        // this one.
        Type(OptionsPage, options::WidthId, u"abc");
        zeroWidth = Contains(TextOf(code), u"width=\"0\"");
    });
    // Stops the test here if a code is missing, since the lines below index the list.
    ASSERT_EQ(codes.size(), 4u);
    EXPECT_TRUE(codes[0].starts_with(u"<object class='mvantaaxcontrol'"));
    EXPECT_TRUE(Contains(codes[0], u"width=\"640\""));
    EXPECT_TRUE(Contains(codes[1], u"width=\"7\""));
    EXPECT_TRUE(Contains(codes[2], u"width=\"72\""));
    EXPECT_TRUE(Contains(codes[2], u"value=\"1\">"));
    EXPECT_TRUE(Contains(codes[3], u"<param name=\"ShowToolbar\" value=\"0\">"));
    EXPECT_EQ(copied, codes[3]);
    EXPECT_TRUE(zeroWidth) << "a width that is no number is 0";
    // The width is stored while it is typed, so it stays 0 although the sheet is cancelled.
    EXPECT_EQ(settings_.PageWidth, 0);
}

TEST_F(HtmlExportSheet, ThePasswordNeverShowsAndAnonymousDisablesTheLogin) {
    settings_.FtpPassword = mvstring(u"s3cret");
    std::u16string typed;
    std::u16string copied;
    bool loginEnabled = true;
    bool passwordEnabled = true;
    RunAndCancel([&] {
        HWND password = Control(PublishPage, upload::PasswordId);
        EXPECT_NE(GetWindowLongPtrW(password, GWL_STYLE) & ES_PASSWORD, 0);
        // Reading the text from within the program gives the real password, as only the display is
        // masked.
        typed = TextOf(password);
        // Known text is put on the clipboard first; if the copy did anything, it would be
        // replaced.
        mvSetClipboardText(sheet_->GetHandle(), u"before");
        // Everything is selected, so that an empty selection cannot be the reason why nothing is
        // copied.
        SendMessageW(password, EM_SETSEL, 0, -1);
        SendMessageW(password, WM_COPY, 0, 0);
        copied = mvGetClipboardText(sheet_->GetHandle()).value_or(u"");
        Click(PublishPage, upload::AnonymousId);
        loginEnabled = IsWindowEnabled(Control(PublishPage, upload::LoginId)) != FALSE;
        passwordEnabled = IsWindowEnabled(password) != FALSE;
    });
    EXPECT_EQ(typed, u"s3cret") << "the field holds the password";
    EXPECT_EQ(copied, u"before") << "but never gives it away";
    EXPECT_FALSE(loginEnabled);
    EXPECT_FALSE(passwordEnabled);
}

TEST_F(HtmlExportSheet, PublishUploadsFromTheFieldsAndSaysHowItWent) {
    mvtestfolder remote;
    // The folder named in the remote directory field is made before the upload.
    std::filesystem::create_directories(remote / "site");
    mvtestftpserver server(remote.Path(), "teacher", "s3cret");
    ASSERT_TRUE(server.IsRunning()) << server.Log();
    // A marker that the status line would not show, so an empty text at the end proves that it was
    // read.
    std::u16string statusAfter = u"<not read>";
    bool openAfterPublish = false;
    Run([&](mvscripteddialogs& script) {
        // The first try uses a wrong password and fails; the second changes only the password, as
        // the other fields keep what was typed. Each try opens a message box, which the Press
        // after it answers.
        script
            .Act([&](HWND) {
                Type(PublishPage, upload::HostId, server.Host());
                Type(PublishPage, upload::RemoteDirId, u"site");
                Type(PublishPage, upload::FileNameId, u"lesson");
                Type(PublishPage, upload::LoginId, u"teacher");
                Type(PublishPage, upload::PasswordId, u"wrong");
                Click(PublishPage, upload::PublishId);
            })
            .Press(IDOK)
            .Act([&](HWND) {
                Type(PublishPage, upload::PasswordId, u"s3cret");
                Click(PublishPage, upload::PublishId);
                // The click returns once the message box has been closed, so this is the status
                // after the whole upload.
                statusAfter = TextOf(Control(PublishPage, upload::StatusId));
                openAfterPublish = sheet_->IsWindow();
            })
            .Press(IDOK)
            .Cancel();
    });
    EXPECT_EQ(MessageTexts(), (std::vector<std::u16string>{u"Failed to connect to Host",
                                                           u"The activity has been published."}));
    // The sheet counts once although two steps acted on it, so the boxes are at 1 and 2.
    ASSERT_EQ(asked_.size(), 3u) << "the sheet and the two boxes";
    EXPECT_EQ(asked_[1].caption, u"Mirovanta Error");
    EXPECT_EQ(asked_[2].caption, u"Mirovanta Information");
    // The name was typed without an extension; the page and the activity each get their own.
    EXPECT_TRUE(std::filesystem::exists(remote / "site" / "lesson.html"));
    EXPECT_TRUE(std::filesystem::exists(remote / "site" / "lesson.mvg"));
    EXPECT_EQ(statusAfter, u"") << "the status line is cleared";
    EXPECT_TRUE(openAfterPublish);
    EXPECT_TRUE(opened_.empty()) << "publishing neither previews nor generates";
}

} // namespace
