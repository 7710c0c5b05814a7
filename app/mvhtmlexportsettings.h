// mvhtmlexportsettings: what the web-page export of one page needs, edited
// by the export dialog for as long as it runs: the texts and size put into
// the template, the chosen theme, and where and how the page is published.
//
// The exported page is "Templates/Default.html" beside the library, its
// ten placeholders filled in a fixed order, and the page file beside it
// (same name, extension "mvg") as the page window writes it. The title,
// author and descriptions are the user's text and go into the page as text
// (markup characters written as references), never as markup. A preview
// and an upload write into a private folder of their own inside the
// temporary folder; a generation writes where the user chose. The open
// page keeps its own file path and modified state.
//
// The settings that outlive the dialog (theme, size, toolbar, host,
// folder, login, anonymous, passive) are kept under the "Publish" subkey
// of the application key, written only after a successful upload; the
// password never leaves this record (and the FTP client).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "core/mvstring.h"

class FtpClientComponent;
class TMVantaMDIBaseChild;
class TWindow;

class mvhtmlexportsettings {
public:
    // Default texts (string table).
    static constexpr int TitleStringId = 16279;
    static constexpr int AuthorStringId = 16280;
    static constexpr int DescriptionAboveStringId = 16281;
    static constexpr int DescriptionBelowStringId = 16282;
    static constexpr int32_t DefaultPageWidth = 640;
    static constexpr int32_t DefaultPageHeight = 480;
    // Where the settings live, below the application key.
    static constexpr std::u16string_view PublishSubkey = u"Publish";
    // The page file name of a page that was never saved and has no base name.
    static constexpr std::u16string_view PreviewBaseName = u"htmlpreview";
    static constexpr std::u16string_view PageFileExtension = u".mvg";
    static constexpr std::u16string_view HtmlExtension = u".html";
    static constexpr std::u16string_view ThemeExtension = u".css";
    static constexpr std::u16string_view IconExtension = u".ico";
    // The object element the player code is cut from.
    static constexpr std::u16string_view ObjectElementStart = u"<object class='mvantaaxcontrol'";
    static constexpr std::u16string_view ObjectElementEnd = u"</object>";
    // The user name and password of an anonymous login.
    static constexpr std::u16string_view AnonymousUser = u"anonymous";
    static constexpr std::u16string_view AnonymousPassword = u"mirovanta@example.com";
    // Templates and themes larger than this are not read.
    static constexpr uintmax_t LargestTemplate = 1 << 20;

    explicit mvhtmlexportsettings(TMVantaMDIBaseChild* page);
    ~mvhtmlexportsettings();
    mvhtmlexportsettings(const mvhtmlexportsettings&) = delete;
    mvhtmlexportsettings& operator=(const mvhtmlexportsettings&) = delete;

    // Reads the stored settings (a missing or unreadable value keeps its
    // field), then the theme: LoadThemeCss's result.
    int LoadSettings();
    // Replaces the stored settings with this record's: 1.
    int SaveSettings();
    // The name (no folder) of the exported page file: the base name, else
    // the page file's name, else "htmlpreview", with the extension "mvg".
    mvstring GetPageFileName() const;
    // Reads the chosen theme's style sheet (the first theme when none is
    // chosen; a name that is no plain file name of the templates folder is
    // not read): 1, with the text as it was when nothing could be read.
    int LoadThemeCss();
    // Reads the template into the page text, loads the theme and fills the
    // placeholders: 1, or MV_EXPORT_NO_TEMPLATE with the page text as it was.
    int LoadTemplate();
    // Fills the placeholders of text in place: 1.
    int FillTemplate(mvstring& text) const;
    // Writes the page text (UTF-8, no byte-order mark) to htmlPath and the
    // page file beside it: 1, MV_EXPORT_BAD_FILE_NAME, MV_EXPORT_NOT_WRITTEN
    // (nothing written), or the page file writer's error.
    int WriteExportFiles(const mvstring& htmlPath);
    // The template's object element, filled, without the template's
    // 16-blank indentation; empty without a template or element. The page
    // text keeps the filled template.
    mvstring BuildPlayerCode();
    // Asks for an HTML file, writes the page there and opens it in the
    // browser: the last step's result (1 when the user cancelled).
    int GenerateWebPage(TWindow* parent);
    // Writes the page into the private temporary folder (removed with the
    // record) and opens it in the browser, or says that none could show
    // it and where the page is: WriteExportFiles's result.
    int PreviewWebPage();
    // Uploads the page and its page file by FTP, telling each stage in the
    // status window's caption (when given), and saves the settings after
    // success: 1, MV_EXPORT_NOT_CONNECTED, MV_EXPORT_NOT_UPLOADED,
    // MV_EXPORT_NO_REMOTE_DIRECTORY, MV_EXPORT_NO_FTP, or a writing error.
    int PublishWebPage(TWindow* statusWindow);

    // The folder the templates and themes are read from.
    std::filesystem::path GetTemplatesFolder() const;
    // The names of the theme files, sorted.
    std::vector<mvstring> ListThemes() const;
    // The private temporary folder of previews and uploads, made on first
    // use; empty when it cannot be made.
    std::filesystem::path GetTemporaryFolder();

    TMVantaMDIBaseChild* PageWindow; // not owned
    mvstring ApplicationKey;
    mvstring PageText;
    mvstring ThemeCssText;
    mvstring ThemeFile; // a file name of "Templates", with its ".css"
    mvstring Title;
    mvstring Author;
    mvstring DescriptionAbove;
    mvstring DescriptionBelow;
    int32_t PageWidth = DefaultPageWidth;
    int32_t PageHeight = DefaultPageHeight;
    int32_t ShowToolbar = 1;
    mvstring FtpHost;
    mvstring FtpRemoteDir;
    mvstring FileBaseName;
    mvstring FtpLogin;
    mvstring FtpPassword; // only ever in memory
    bool Anonymous = false;
    bool PassiveMode = true;

private:
    // Writes the HTML file through a hidden file that replaces the target only when complete.
    bool WriteHtmlFile(const std::filesystem::path& path) const;
    // The path of the page file written beside an HTML file.
    static std::filesystem::path PageFilePathFor(const std::filesystem::path& htmlPath);
    int UploadFiles(FtpClientComponent& client, TWindow* statusWindow);

    std::filesystem::path temporaryFolder_;
};

// Runs the export dialog over the settings: the dialog's result, or 2 when
// it could not be made.
int ExecuteHtmlExportDialog(mvhtmlexportsettings& settings, TWindow* parent);
