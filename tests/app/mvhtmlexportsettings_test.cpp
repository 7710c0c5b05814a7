// The web-page export's settings and files: the defaults, the page-file
// name, the placeholders (the user's texts always as text), the stored
// settings without the password, the player code, preview and generation
// into real files opened in the browser, the refusals that write nothing,
// and publishing to a real FTP server on loopback.
#include "app/mvhtmlexportsettings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/TMVantaApp.h"
#include "app/mvappresults.h"
#include "mvtestapplicationfolder.h"
#include "mvtestfiles.h"
#include "mvtestpage.h"
#include "mvtestpaths.h"
#include "platform/net/FtpClientComponent.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/mvshell.h"
#include "platform/win/registry.h"
#include "platform/win/unicode.h"
#include "tests/support/mvtestftpserver.h"

namespace {

// Drives the web-page export through an application built over a temporary module folder holding
// copies of the shipped templates. A test sets fields on a settings record, runs one operation and
// compares its return code (1 for success, an MV_EXPORT_ code for failure), the files on disk and
// the addresses that a recording launcher received in place of a browser. Dialogs take their
// answers from a script prepared before the call. The publishing tests add a loopback FTP server
// over a second temporary folder, and learn what was stored by loading a fresh record under the
// same key.
const std::filesystem::path ShippedTemplates =
    std::filesystem::path(MV_FIXTURES_DIR) / ".." / ".." / "resources" / "Templates";

// Holds the three characters that must turn into entities in HTML text, so it becomes "x &lt; 3
// &amp; y &gt; 2" in a page.
constexpr char TypedText[] = "x < 3 & y > 2";
constexpr char TypedScript[] = "<script>alert(1)</script>";

mvstring Text(const std::string& text) {
    return mvstring::FromUtf8(text);
}

// Plain substring search, so an expected part must match byte for byte, quotes and line breaks
// included.
bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The running application over a module folder whose "Templates" holds the
// shipped template and themes, unless a test writes its own; the addresses
// the browser was asked to open; every dialog scripted.
class HtmlExport : public ::testing::Test {
protected:
    // Members are built in declaration order, whatever the order written here: the failure handler
    // goes in first, so it already covers the building of the application, and opened_ exists
    // before the launcher's lambda can push into it.
    HtmlExport()
        : previousHandler_(mvscripteddialogs::SetFailureHandler(
              [](const std::string& reason) { ADD_FAILURE() << reason; })),
          launcher_([this](const std::string& address) {
              // True reports that something opened the address. With false the preview falls back
              // to a dialog, as the test without a browser shows.
              opened_.push_back(address);
              return true;
          }) {
        // Works on copies, so a test can overwrite or delete Default.html without touching the
        // shipped resources or another test's templates.
        for (const auto& entry : std::filesystem::directory_iterator(ShippedTemplates)) {
            folder_.AddFile(std::filesystem::path("Templates") / entry.path().filename(),
                            ReadWholeFile(entry.path()));
        }
        // Two known points let a test read an exported page file back and recognise the page by
        // its content.
        page_.Scene.points = {{1.0, 2.0, 0.0}, {3.0, 4.0, 0.0}};
    }
    // The body runs before the members are destroyed, so a dialog failure during their destruction
    // goes to the previous handler.
    ~HtmlExport() override { mvscripteddialogs::SetFailureHandler(previousHandler_); }

    // Replaces the copied template. A record picks up the change at its next BuildPlayerCode,
    // which reads the file again each time.
    void WriteTemplate(const std::string& text) { folder_.AddFile("Templates/Default.html", text); }
    std::filesystem::path Templates() const { return folder_.Folder() / "Templates"; }

    mvscripteddialogs::mvfailurehandler previousHandler_;
    // Declared before app_, which takes its module path from here, so the folder also outlives the
    // application.
    mvtestapplicationfolder folder_{"    1, \"test\"\n"};
    TMVantaApp app_{mvstring(TMVantaApp::ControlApplicationName), folder_.Module()};
    std::vector<std::string> opened_;
    mvscopedwebaddresslauncher launcher_;
    // Kept apart from the module folder, so that Names() lists just what an export wrote.
    mvtestfolder out_;
    TTestPage page_;
};

// Looks at the record before any LoadSettings. Other tests lean on these values, for example the
// height of 480 in the player code when the width alone is changed.
TEST_F(HtmlExport, ARecordStartsWithTheBuiltInTextsAndSize) {
    const mvhtmlexportsettings settings(&page_);
    EXPECT_EQ(settings.Title, u"Mirovanta Activity");
    EXPECT_EQ(settings.Author, u"Mirovanta");
    EXPECT_EQ(settings.DescriptionAbove, u"Placeholder for description above Activity");
    EXPECT_EQ(settings.DescriptionBelow, u"Placeholder for description below Activity");
    EXPECT_EQ(settings.PageWidth, 640);
    EXPECT_EQ(settings.PageHeight, 480);
    EXPECT_EQ(settings.ShowToolbar, 1);
    EXPECT_FALSE(settings.Anonymous);
    EXPECT_TRUE(settings.PassiveMode);
    EXPECT_EQ(settings.GetTemplatesFolder(), Templates());
}

TEST_F(HtmlExport, ThePageFileIsNamedAfterTheBaseNameElseThePageElseThePreview) {
    struct namecase {
        const char* baseName;
        const char* pagePath;
        const char16_t* expected;
    };
    // A given base name wins and is used whole, so "kept.mvg" becomes "kept.mvg.mvg". A page path
    // loses its folder and has its extension replaced: "/pages/old.mvs" gives "old.mvg". The dot
    // in the folder "/pages.html" must not be mistaken for the extension.
    const namecase cases[] = {
        {"", "", u"htmlpreview.mvg"},
        {"", "/pages/circle.mvg", u"circle.mvg"},
        {"", "/pages/old.mvs", u"old.mvg"},
        {"", "/pages.html/circle.mvg", u"circle.mvg"},
        {"Demo", "/pages/circle.mvg", u"Demo.mvg"},
        {"kept.mvg", "", u"kept.mvg.mvg"},
    };
    for (const namecase& test : cases) {
        SCOPED_TRACE(std::string(test.baseName) + " | " + test.pagePath);
        page_.PageFilePath = Text(test.pagePath);
        // A new record for each case keeps one case's base name out of the next; the page is
        // shared, so its path is set every time, even to empty.
        mvhtmlexportsettings settings(&page_);
        settings.FileBaseName = Text(test.baseName);
        EXPECT_EQ(settings.GetPageFileName(), test.expected);
    }
}

TEST_F(HtmlExport, PlaceholdersAreFilledInOrderWithTheUsersTextsAsText) {
    struct fillcase {
        const char* name;
        std::string text;
        // A plain function pointer, so the lambdas below can't capture; what they need must be a
        // literal or a namespace-level constant.
        void (*change)(mvhtmlexportsettings&);
        int pageKind;
        std::string expected;
    };
    // Each case fills a tiny template instead of the shipped one, so the whole result can be
    // compared. Title, author and descriptions are escaped, but the theme is not: a style element
    // doesn't decode entities, so "p > b" must keep its ">".
    const fillcase cases[] = {
        {"markup in the title is text", "<title>PAGETITLE</title>",
         [](mvhtmlexportsettings& s) { s.Title = Text(TypedText); }, mvpagefile::GraphPage,
         "<title>x &lt; 3 &amp; y &gt; 2</title>"},
        {"a script in the description runs nothing", "<div>DESCRIPTIONABOVE</div>",
         [](mvhtmlexportsettings& s) { s.DescriptionAbove = Text(TypedScript); }, mvpagefile::GraphPage,
         "<div>&lt;script&gt;alert(1)&lt;/script&gt;</div>"},
        {"quotes cannot end an attribute", "<meta content=\"PAGEAUTHOR\">",
         [](mvhtmlexportsettings& s) { s.Author = Text("a\" onload=\"x'"); }, mvpagefile::GraphPage,
         "<meta content=\"a&quot; onload=&quot;x&#39;\">"},
        {"CR LF becomes a line break, a lone LF stays", "DESCRIPTIONABOVE|DESCRIPTIONBELOW",
         [](mvhtmlexportsettings& s) {
             // The two descriptions differ in just the line ending, so one result shows both
             // rules: the pair CR LF turns into "<br />", while LF alone passes through unchanged.
             s.DescriptionAbove = Text("one\r\ntwo");
             s.DescriptionBelow = Text("one\ntwo");
         },
         mvpagefile::GraphPage, "one<br />two|one\ntwo"},
        {"a title holding PAGEAUTHOR shows the author", "PAGETITLE",
         [](mvhtmlexportsettings& s) {
             // Pins the order of replacement. PAGETITLE is filled first, giving "by PAGEAUTHOR",
             // and the later author step then fills the name that the title brought in. Filling
             // the author first would leave the word in the page.
             s.Title = Text("by PAGEAUTHOR");
             s.Author = Text("Ann");
         },
         mvpagefile::GraphPage, "by Ann"},
        {"the size, the toolbar and a never-saved page's file",
         "MVGFILENAME PAGETYPE PAGEWIDTH PAGEHEIGHT SHOWTOOLBAR",
         [](mvhtmlexportsettings& s) {
             // Zero is a value like any other here: it is written as "0" and not replaced by the
             // default size.
             s.PageWidth = 0;
             s.PageHeight = 7;
             s.ShowToolbar = 0;
         },
         mvpagefile::GraphPage, "htmlpreview.mvg 2D 0 7 0"},
        {"statistics and 3D pages", "PAGETYPE", [](mvhtmlexportsettings&) {}, mvpagefile::StatisticsPage,
         "1D"},
        {"3D page", "PAGETYPE", [](mvhtmlexportsettings&) {}, mvpagefile::DirectX3dPage, "3D"},
        {"a complex-numbers page names the type the control reads", "[PAGETYPE]",
         [](mvhtmlexportsettings&) {}, mvpagefile::ComplexNumbersPage, "[CN]"},
        {"the theme goes in as a style sheet", "<style>THEMECSS</style>",
         [](mvhtmlexportsettings& s) { s.ThemeCssText = Text("p > b { color: red }"); },
         mvpagefile::GraphPage, "<style>p > b { color: red }</style>"},
    };
    for (const fillcase& test : cases) {
        SCOPED_TRACE(test.name);
        // A page of the case's own kind, never saved, which is why the file placeholder yields
        // "htmlpreview.mvg".
        TTestPage page(test.pageKind);
        mvhtmlexportsettings settings(&page);
        test.change(settings);
        // FillTemplate changes the string it is given, so each case needs its own copy of the
        // template text.
        mvstring text = Text(test.text);
        EXPECT_EQ(settings.FillTemplate(text), 1);
        EXPECT_EQ(text.ToUtf8(), test.expected);
    }
    // A null page is allowed. The file placeholder then stays in the text as it stands, where a
    // page without a path would have given the preview name.
    mvhtmlexportsettings pageless(nullptr);
    mvstring text(u"MVGFILENAME");
    pageless.FillTemplate(text);
    EXPECT_EQ(text, u"MVGFILENAME") << "without a page there is no page file to name";
}

TEST_F(HtmlExport, SettingsAreStoredWithoutThePasswordAndReadBack) {
    const mvstring key(u"Software\\Tarnwick Rareruzedi Ltd.\\Mirovanta");
    {
        // The saving record lives in a block of its own, so everything checked further down must
        // have come from the store and not from this object.
        mvhtmlexportsettings settings(&page_);
        settings.ApplicationKey = key;
        settings.ThemeFile = mvstring(u"Ocean.css");
        settings.PageWidth = 800;
        settings.PageHeight = 600;
        settings.ShowToolbar = 0;
        settings.FtpHost = mvstring(u"ftp.example.com");
        settings.FtpRemoteDir = mvstring(u"www/maths");
        settings.FtpLogin = mvstring(u"teacher");
        settings.FtpPassword = mvstring(u"s3cret");
        settings.Title = mvstring(u"Not stored");
        // Both flags are the opposite of their defaults, so a value that was never stored or never
        // read back would show up below.
        settings.Anonymous = true;
        settings.PassiveMode = false;
        EXPECT_EQ(settings.SaveSettings(), 1);
    }
    // Searches the whole settings file instead of asking for one value, so a password written
    // under some other name would be noticed too.
    const std::string store = ReadWholeFile(GetSettingsFileName());
    EXPECT_FALSE(Contains(store, "s3cret")) << "the password is never stored";
    EXPECT_FALSE(Contains(store, "Not stored"));
    HKEY publish = nullptr;
    // An assertion that stops the test, because the queries below need an open key.
    ASSERT_EQ(
        RegOpenKeyExW(HKEY_CURRENT_USER, (key + mvstring(u"\\Publish")).GetText(), 0, KEY_READ, &publish),
        ERROR_SUCCESS);
    DWORD type = REG_NONE;
    DWORD size = 0;
    // With a null data pointer the query returns just the type and the size in bytes.
    EXPECT_EQ(RegQueryValueExW(publish, u"FTPHost", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    // "ftp.example.com" has 15 characters; with the terminating null that is 16 units of two
    // bytes, so 32.
    EXPECT_EQ(size, 2 * (15 + 1)) << "texts are stored with their terminator";
    EXPECT_EQ(RegQueryValueExW(publish, u"PageWidth", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_DWORD);
    RegCloseKey(publish);

    mvhtmlexportsettings loaded(&page_);
    loaded.ApplicationKey = key;
    EXPECT_EQ(loaded.LoadSettings(), 1);
    EXPECT_EQ(loaded.ThemeFile, u"Ocean.css");
    // Only the theme's file name was set before saving. Its text is there because LoadSettings
    // also reads the style sheet.
    EXPECT_TRUE(Contains(loaded.ThemeCssText.ToUtf8(), "Ocean")) << "the chosen theme is read";
    EXPECT_EQ(loaded.PageWidth, 800);
    EXPECT_EQ(loaded.PageHeight, 600);
    EXPECT_EQ(loaded.ShowToolbar, 0);
    EXPECT_EQ(loaded.FtpHost, u"ftp.example.com");
    EXPECT_EQ(loaded.FtpRemoteDir, u"www/maths");
    EXPECT_EQ(loaded.FtpLogin, u"teacher");
    EXPECT_TRUE(loaded.FtpPassword.IsEmpty());
    // The title was changed before saving but isn't part of the stored settings, so a loaded
    // record keeps the built-in one.
    EXPECT_EQ(loaded.Title, u"Mirovanta Activity");
    EXPECT_TRUE(loaded.Anonymous);
    EXPECT_FALSE(loaded.PassiveMode);
}

TEST_F(HtmlExport, ThemesComeOnlyFromTheTemplatesFolder) {
    mvhtmlexportsettings settings(&page_);
    // A key that no other test here writes to, so no theme is stored under it. Loading still
    // succeeds and falls back to the first theme in the list.
    settings.ApplicationKey = mvstring(u"Software\\Mirovanta Theme Test");
    EXPECT_EQ(settings.LoadSettings(), 1);
    EXPECT_EQ(settings.ThemeFile, u"Classic.css") << "without a stored theme, the first by name";
    EXPECT_TRUE(Contains(settings.ThemeCssText.ToUtf8(), "Classic"));
    const std::vector<mvstring> themes = settings.ListThemes();
    // Stops the test before the index below could run past the end. The count is that of the
    // shipped themes, so adding one to the resources means changing it here.
    ASSERT_EQ(themes.size(), 3u);
    EXPECT_EQ(themes[2], u"Slate.css");

    // The file really exists one level above the templates, so the empty text for "../secret.css"
    // shows that the name was refused and not just that nothing was found.
    folder_.AddFile("secret.css", "body { secret }");
    for (const char16_t* name : {u"../secret.css", u"/etc/passwd", u"..", u"Missing.css"}) {
        mvhtmlexportsettings other(&page_);
        other.ThemeFile = mvstring(name);
        // A refused or missing theme is no failure: the call returns 1 and leaves the style text
        // empty.
        EXPECT_EQ(other.LoadThemeCss(), 1);
        EXPECT_TRUE(other.ThemeCssText.IsEmpty()) << Utf16ToUtf8(name);
    }
}

TEST_F(HtmlExport, PlayerCodeIsTheFilledObjectElementWithoutItsIndentation) {
    mvhtmlexportsettings settings(&page_);
    settings.PageWidth = 720;
    const std::string code = settings.BuildPlayerCode().ToUtf8();
    // Searching backwards from position 0 can match only at the start, so this is a starts-with
    // check that ignores the rest of the code.
    EXPECT_EQ(code.rfind("<object class='mvantaaxcontrol'", 0), 0u) << code;
    EXPECT_TRUE(code.ends_with("</object>")) << code;
    EXPECT_TRUE(Contains(code, "width=\"720\" height=\"480\""));
    // The line breaks on both sides show that the parameter starts at the left margin, with its
    // template indentation gone.
    EXPECT_TRUE(Contains(code, "\n<param name=\"File\" value=\"htmlpreview.mvg\">\n"));
    EXPECT_TRUE(Contains(code, "<param name=\"PageType\" value=\"2D\">"));
    EXPECT_FALSE(Contains(code, "    "));
    EXPECT_TRUE(Contains(settings.PageText.ToUtf8(), "<!DOCTYPE html>"))
        << "the page text keeps the template";

    // Sixteen spaces of indentation are taken off and no more: of the twenty here four remain, so
    // deeper nesting in a template stays visible.
    WriteTemplate("<object class='mvantaaxcontrol'>\n" + std::string(20, ' ') + "<param>\n</object>");
    EXPECT_EQ(settings.BuildPlayerCode().ToUtf8(),
              "<object class='mvantaaxcontrol'>\n    <param>\n</object>");
    // Both ends of the element are needed. A start without an end, and below it an end without a
    // start, give empty code instead of a fragment.
    WriteTemplate("<object class='mvantaaxcontrol'><param name=\"File\" value=\"MVGFILENAME\">");
    EXPECT_TRUE(settings.BuildPlayerCode().IsEmpty()) << "no end tag";
    WriteTemplate("<p>no element</object>");
    EXPECT_TRUE(settings.BuildPlayerCode().IsEmpty());
    // The same record has built code before, so this also shows that a missing template doesn't
    // bring back an earlier result.
    std::filesystem::remove(Templates() / "Default.html");
    EXPECT_TRUE(settings.BuildPlayerCode().IsEmpty());
}

TEST_F(HtmlExport, APreviewWritesBothFilesIntoAPrivateFolderAndOpensThePage) {
    // Marks the page as changed, to show below that writing its copy doesn't count as saving it.
    page_.Modified = 1;
    mvhtmlexportsettings settings(&page_);
    settings.DescriptionAbove = Text(TypedText);
    EXPECT_EQ(settings.PreviewWebPage(), 1);
    const std::filesystem::path folder = settings.GetTemporaryFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.parent_path(), std::filesystem::temp_directory_path());
    struct stat status {};
    ASSERT_EQ(stat(folder.c_str(), &status), 0);
    // The mask leaves the permission bits and drops the file type. 0700 gives access to the owner
    // alone.
    EXPECT_EQ(status.st_mode & 0777, 0700u) << "nobody else can put files in its place";
    const std::filesystem::path html = folder / "htmlpreview.html";
    // Must hold before the first address is read. The folder path is absolute, so the address has
    // three slashes after "file:".
    ASSERT_EQ(opened_.size(), 1u);
    EXPECT_EQ(opened_[0], "file://" + html.string());
    const std::string written = ReadWholeFile(html);
    EXPECT_TRUE(Contains(written, "value=\"htmlpreview.mvg\""));
    EXPECT_TRUE(Contains(written, "x &lt; 3 &amp; y &gt; 2"));
    EXPECT_TRUE(std::filesystem::exists(folder / "htmlpreview.mvg"));
    EXPECT_TRUE(page_.PageFilePath.IsEmpty()) << "the page keeps its own file";
    EXPECT_EQ(page_.Modified, 1);

    // Kept outside the block, because the path is still needed once the record that owns the
    // folder is gone.
    std::filesystem::path otherFolder;
    {
        mvhtmlexportsettings other(&page_);
        EXPECT_EQ(other.PreviewWebPage(), 1);
        otherFolder = other.GetTemporaryFolder();
        EXPECT_NE(otherFolder, folder) << "each export has its own folder";
    }
    EXPECT_FALSE(std::filesystem::exists(otherFolder)) << "the folder goes with its export";
    EXPECT_TRUE(std::filesystem::exists(folder));
}

// With nothing to show an HTML page the user learns what is missing and
// where the page was written; the page stays there while the export lives.
TEST_F(HtmlExport, APreviewNoProgramCanShowSaysWhatIsMissingAndWhereThePageIs) {
    // Takes over from the fixture's launcher. It has to be a named object: an unnamed one would
    // end with its own statement, before the preview runs.
    const mvscopedwebaddresslauncher noBrowser([](const std::string&) { return false; });
    mvhtmlexportsettings settings(&page_);
    mvscripteddialogs script;
    // The answer must be queued before the preview, which shows its message during the call.
    script.Press(IDOK);
    // The files were written, so a missing browser is told to the user but isn't returned as a
    // failure.
    EXPECT_EQ(settings.PreviewWebPage(), 1);
    const std::filesystem::path html = settings.GetTemporaryFolder() / "htmlpreview.html";
    ASSERT_EQ(script.Asked().size(), 1u);
    const std::string text = Utf16ToUtf8(script.Asked()[0].text);
    EXPECT_TRUE(Contains(text, "needs a web browser")) << text;
    EXPECT_TRUE(Contains(text, html.string())) << text;
    EXPECT_TRUE(std::filesystem::exists(html));
}

TEST_F(HtmlExport, GenerateWritesThePageAndItsPageFileWhereTheUserChose) {
    // Gives the page a file of its own, so the test can see that exporting under another name
    // doesn't make the page adopt that name.
    page_.PageFilePath = mvstring(u"/pages/circle.mvg");
    page_.Modified = 1;
    mvhtmlexportsettings settings(&page_);
    mvscripteddialogs script;
    // The chosen ".htm" is kept for the page, while the page file takes the same base name with
    // ".mvg".
    script.ChooseFile(Utf8ToUtf16((out_ / "Demo.htm").string()));
    EXPECT_EQ(settings.GenerateWebPage(nullptr), 1);
    ASSERT_EQ(script.Asked().size(), 1u);
    EXPECT_EQ(script.Asked()[0].kind, mvdialogkind::SaveFile);
    EXPECT_EQ(script.Asked()[0].style & OFN_FILEMUSTEXIST, 0u) << "a new file may be chosen";
    EXPECT_NE(script.Asked()[0].style & OFN_OVERWRITEPROMPT, 0u);
    EXPECT_EQ(script.Asked()[0].text, u"HTML Files (*.html;*.htm)|*.html;*.htm|All Files (*.*)|*.*|");

    // Compares the complete listing, so a leftover temporary or an extra file would fail the test.
    EXPECT_EQ(out_.Names(), (std::vector<std::string>{"Demo.htm", "Demo.mvg"}));
    EXPECT_EQ(settings.FileBaseName, u"Demo");
    const std::string html = ReadWholeFile(out_ / "Demo.htm");
    // A byte-order mark would push the text three bytes along, and the match at position 0 would
    // fail.
    EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u) << "UTF-8 without a byte-order mark";
    EXPECT_TRUE(Contains(html, "value=\"Demo.mvg\""));
    // Reads the file into a fresh page, which proves that it holds the scene and isn't just an
    // existing name.
    TTestPage reread;
    EXPECT_EQ(reread.ReadPageFile(PathText(out_ / "Demo.mvg")), 1);
    ASSERT_EQ(reread.Scene.points.size(), 2u);
    EXPECT_EQ(reread.Scene.points[1].x, 3.0);
    EXPECT_EQ(opened_, std::vector<std::string>{"file://" + (out_ / "Demo.htm").string()});
    EXPECT_EQ(page_.PageFilePath, u"/pages/circle.mvg");
    EXPECT_EQ(page_.Modified, 1);

    // The cancel comes after a successful export, so the count of opened addresses must stay at
    // one.
    script.Cancel();
    EXPECT_EQ(settings.GenerateWebPage(nullptr), 1) << "a cancel is no failure";
    EXPECT_EQ(opened_.size(), 1u);
}

TEST_F(HtmlExport, ThePageFileReplacesOnlyTheLastExtension) {
    // A folder with an extension of its own catches a replacement that looks at the whole path
    // instead of the file name.
    std::filesystem::create_directory(out_ / "site.html");
    struct pathcase {
        std::filesystem::path html;
        std::filesystem::path page;
    };
    // Only the last extension goes, in upper or lower case: "notes.v2.HTML" gives "notes.v2.mvg".
    // A name without one, such as "Demo", gets ".mvg" added and is itself written as chosen.
    const pathcase cases[] = {
        {out_ / "site.html" / "index.html", out_ / "site.html" / "index.mvg"},
        {out_ / "Demo", out_ / "Demo.mvg"},
        {out_ / "notes.v2.HTML", out_ / "notes.v2.mvg"},
    };
    for (const pathcase& test : cases) {
        SCOPED_TRACE(test.html.string());
        mvhtmlexportsettings settings(&page_);
        // WriteExportFiles writes the text already in the record, so the template has to be loaded
        // first. Preview, generation and publishing are called without this step.
        ASSERT_EQ(settings.LoadTemplate(), 1);
        EXPECT_EQ(settings.WriteExportFiles(PathText(test.html)), 1);
        EXPECT_TRUE(Contains(ReadWholeFile(test.html), "<!DOCTYPE html>"));
        EXPECT_TRUE(std::filesystem::exists(test.page));
    }
}

TEST_F(HtmlExport, FailuresAreReportedAndWriteNothing) {
    mvhtmlexportsettings settings(&page_);
    ASSERT_EQ(settings.LoadTemplate(), 1);
    // The export doesn't create a missing destination folder; it reports that nothing could be
    // written.
    EXPECT_EQ(settings.WriteExportFiles(PathText(out_ / "missing" / "a.html")), MV_EXPORT_NOT_WRITTEN);
    EXPECT_EQ(settings.WriteExportFiles(PathText(out_ / "page.mvg")), MV_EXPORT_BAD_FILE_NAME)
        << "the page file would replace the page";
    // Joining an empty name leaves a path that ends in a separator, so there is a folder but no
    // file name.
    EXPECT_EQ(settings.WriteExportFiles(PathText(out_ / "")), MV_EXPORT_BAD_FILE_NAME);
    EXPECT_TRUE(out_.Names().empty());

    // Joined to the private preview folder this name would lead out of it, so it is refused before
    // a file is written or a browser is asked.
    settings.FileBaseName = mvstring(u"../outside");
    EXPECT_EQ(settings.PreviewWebPage(), MV_EXPORT_BAD_FILE_NAME);
    EXPECT_TRUE(opened_.empty());

    std::filesystem::remove(Templates() / "Default.html");
    mvhtmlexportsettings noTemplate(&page_);
    // A marker text, to show that a failed load leaves the record's page text as it was.
    noTemplate.PageText = mvstring(u"before");
    EXPECT_EQ(noTemplate.LoadTemplate(), MV_EXPORT_NO_TEMPLATE);
    EXPECT_EQ(noTemplate.PageText, u"before");
    EXPECT_EQ(noTemplate.PreviewWebPage(), MV_EXPORT_NO_TEMPLATE);
    mvscripteddialogs script;
    // With a destination chosen, the missing template decides the result; a cancelled dialog would
    // have returned 1.
    script.ChooseFile(Utf8ToUtf16((out_ / "Demo.html").string()));
    EXPECT_EQ(noTemplate.GenerateWebPage(nullptr), MV_EXPORT_NO_TEMPLATE);
    EXPECT_TRUE(out_.Names().empty());
    EXPECT_TRUE(opened_.empty());
}

// Publishing to a real FTP server on loopback.
class HtmlPublish : public HtmlExport {
protected:
    // The server's root gets one directory, "site", so that any other remote directory is a
    // missing one.
    void SetUp() override { std::filesystem::create_directories(root_ / "site"); }

    // Hands out the same record each time and resets just the key, host and directory. Login,
    // password, mode and base name stay from earlier use, so a test that repeats must set them
    // itself.
    mvhtmlexportsettings& Settings(const mvtestftpserver& server) {
        // A key of the test's own: the store lives as long as the test program.
        settings_.ApplicationKey =
            mvstring(u"Software\\Mirovanta Publish Test\\") +
            mvstring::FromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
        settings_.FtpHost = mvstring(server.Host());
        settings_.FtpRemoteDir = mvstring(u"site");
        return settings_;
    }
    // The stored host, or "<none>".
    std::string StoredHost() const {
        mvhtmlexportsettings stored(nullptr);
        stored.ApplicationKey = settings_.ApplicationKey;
        stored.FtpHost = mvstring(u"<none>");
        stored.LoadSettings();
        return stored.FtpHost.ToUtf8();
    }

    mvtestfolder remote_;
    std::filesystem::path root_ = remote_ / "root";
    // Built after the base fixture and destroyed before it, so the page it points to is there for
    // its whole life.
    mvhtmlexportsettings settings_{&page_};
};

TEST_F(HtmlPublish, UploadsThePageAndItsPageFileAndSavesTheSettings) {
    mvtestftpserver server(root_, "teacher", "s3cret");
    ASSERT_TRUE(server.IsRunning()) << server.Log();
    // The two modes open the data connection from opposite ends: in passive mode the client
    // connects to the server, in active mode the server connects back.
    for (const bool passive : {true, false}) {
        SCOPED_TRACE(passive ? "passive" : "active");
        mvhtmlexportsettings& settings = Settings(server);
        settings.FtpLogin = mvstring(u"teacher");
        settings.FtpPassword = mvstring(u"s3cret");
        settings.PassiveMode = passive;
        // Different names for the two rounds, so the second can't pass on files left by the first.
        settings.FileBaseName = mvstring(passive ? u"passive" : u"active");
        ASSERT_EQ(settings.PublishWebPage(nullptr), 1) << server.Log();
        const std::string name = passive ? "passive" : "active";
        EXPECT_TRUE(Contains(ReadWholeFile(root_ / "site" / (name + ".html")), "value=\"" + name + ".mvg\""));
        TTestPage reread;
        EXPECT_EQ(reread.ReadPageFile(PathText(root_ / "site" / (name + ".mvg"))), 1);
        EXPECT_EQ(reread.Scene.points.size(), 2u);
    }
    EXPECT_EQ(StoredHost(), Utf16ToUtf8(server.Host()));
    EXPECT_FALSE(Contains(ReadWholeFile(GetSettingsFileName()), "s3cret"));
}

TEST_F(HtmlPublish, AnAnonymousUploadOfANeverSavedPageSendsNoTypedLogin) {
    mvtestftpserver server(root_);
    ASSERT_TRUE(server.IsRunning()) << server.Log();
    mvhtmlexportsettings& settings = Settings(server);
    // The flag outranks the typed login and password, which are filled in here to show that they
    // aren't used.
    settings.Anonymous = true;
    settings.FtpLogin = mvstring(u"typedlogin");
    settings.FtpPassword = mvstring(u"typedpassword");
    ASSERT_EQ(settings.PublishWebPage(nullptr), 1) << server.Log();
    EXPECT_TRUE(std::filesystem::exists(root_ / "site" / "htmlpreview.html"));
    EXPECT_TRUE(std::filesystem::exists(root_ / "site" / "htmlpreview.mvg"));
    // With no base name and no page path, publishing settles on the preview name and leaves it in
    // the record.
    EXPECT_EQ(settings.FileBaseName, u"htmlpreview");
    // Accepts the command with or without quotes, as servers differ in how they log it.
    EXPECT_TRUE(Contains(server.Log(), "USER 'anonymous'") || Contains(server.Log(), "USER anonymous"))
        << server.Log();
    EXPECT_FALSE(Contains(server.Log(), "typedlogin"));
}

TEST_F(HtmlPublish, FailuresKeepTheStoredSettings) {
    mvtestftpserver server(root_, "teacher", "s3cret");
    ASSERT_TRUE(server.IsRunning()) << server.Log();
    // The upload fails where a folder holds the page's name.
    std::filesystem::create_directories(root_ / "site" / "taken.html");
    struct failurecase {
        const char* name;
        const char16_t* password;
        const char16_t* remoteDir;
        const char16_t* baseName;
        int expected;
    };
    // The first three cases get one stage further each: login, change of directory, upload. In the
    // last the name itself is refused, since "../a" would land beside "site" instead of in it.
    const failurecase cases[] = {
        {"refused login", u"wrong", u"site", u"a", MV_EXPORT_NOT_CONNECTED},
        {"missing directory", u"s3cret", u"missing", u"a", MV_EXPORT_NO_REMOTE_DIRECTORY},
        {"failed upload", u"s3cret", u"site", u"taken", MV_EXPORT_NOT_UPLOADED},
        {"a file name with a folder", u"s3cret", u"site", u"../a", MV_EXPORT_BAD_FILE_NAME},
    };
    for (const failurecase& test : cases) {
        SCOPED_TRACE(test.name);
        mvhtmlexportsettings& settings = Settings(server);
        settings.FtpLogin = mvstring(u"teacher");
        settings.FtpPassword = mvstring(test.password);
        settings.FtpRemoteDir = mvstring(test.remoteDir);
        settings.FileBaseName = mvstring(test.baseName);
        EXPECT_EQ(settings.PublishWebPage(nullptr), test.expected);
        // Checked after every case under one shared key, so a save by any of them would show from
        // then on. Settings are stored only when the publishing succeeded.
        EXPECT_EQ(StoredHost(), "<none>");
    }
    // The page couldn't replace the folder of its name, yet its page file arrived: the first
    // failure doesn't stop the second upload.
    EXPECT_TRUE(std::filesystem::exists(root_ / "site" / "taken.mvg")) << "both uploads are tried";
    // Covers two cases at once: a missing directory must not fall back to the server's root, and
    // "site/../a.html" would be this same path.
    EXPECT_FALSE(std::filesystem::exists(root_ / "a.html"));

    // The factory is shared by the whole program, so the previous one is kept and put back; later
    // tests would otherwise get no client.
    mvftpclientfactory previous = SetFtpClientFactory([] { return std::unique_ptr<FtpClientComponent>(); });
    // The base name is still "../a" from the last case, so this also shows that a missing client
    // is reported ahead of a bad name. A plain expectation lets the factory be restored even when
    // it fails.
    EXPECT_EQ(Settings(server).PublishWebPage(nullptr), MV_EXPORT_NO_FTP);
    SetFtpClientFactory(std::move(previous));
    EXPECT_EQ(StoredHost(), "<none>");
}

} // namespace
