/*
 * Turns one open page into a web page and its page file, and previews or publishes them.
 * GenerateWebPage, PreviewWebPage and PublishWebPage call LoadTemplate, which fills PageText from
 * the template and theme, before WriteExportFiles stores PageText and the page file side by side.
 * They share PageText, ThemeCssText, FileBaseName and the temporary folder: a base name set by one
 * export also names the files of the next, and the name filled into the page has to match the file
 * written after it. The stored settings pass through a registry key class driven by a table of
 * member pointers. Callers take a result of 1 or more as success.
 */
#include "app/mvhtmlexportsettings.h"

#include <stdlib.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>

#include "app/TMVantaApp.h"
#include "app/TMVantaMDIBaseChild.h"
#include "app/mvappresults.h"
#include "app/mvpagefile.h"
#include "core/mvstringlocale.h"
#include "platform/net/FtpClientComponent.h"
#include "platform/owl/TOpenSaveDialog.h"
#include "platform/owl/TWindow.h"
#include "platform/win/module.h"
#include "platform/win/mvdatafolder.h"
#include "platform/win/mvreplacingfile.h"
#include "platform/win/registry.h"
#include "platform/win/unicode.h"
#include "resources/mvresources.h"

namespace {

constexpr std::u16string_view TemplatesFolderName = u"Templates";
constexpr std::u16string_view TemplateFileName = u"Default.html";
constexpr std::u16string_view LineBreak = u"\r\n";
constexpr std::u16string_view HtmlLineBreak = u"<br />";
// The template's indentation, which the player code leaves out.
constexpr std::u16string_view PlayerIndent = u"                ";
// The longest text value read back: 259 characters and the terminator, as
// the settings were always read.
constexpr DWORD LargestStoredText = 520;
constexpr DWORD SaveDialogFlags =
    OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_ENABLESIZING;
constexpr int HtmlFilesStringId = 16255;
constexpr int AllFilesStringId = 16234;
// mkdtemp requires the six X at the very end and overwrites them in place with characters that
// make the name unique.
constexpr std::u16string_view TemporaryFolderPattern = u"mvexport-XXXXXX";

// Stages of an upload, shown in the status window.
constexpr std::u16string_view ConnectingStatus = u"Connecting to Host...";
constexpr std::u16string_view ConnectedStatus = u"Connected to Host...";
constexpr std::u16string_view UploadingStatus = u"Uploading Files...";
constexpr std::u16string_view DisconnectingStatus = u"Disconnecting...";

// One stored setting: a text, a whole number or a flag of the record.
struct mvstoredsetting {
    const WCHAR* name;
    // Each row of the table sets exactly one of these three member pointers. Read and Write test
    // text first, then number, and take flag without a test, so a row with all three null would go
    // through a null member pointer.
    mvstring mvhtmlexportsettings::*text;
    int32_t mvhtmlexportsettings::*number;
    bool mvhtmlexportsettings::*flag;
};

// In the order they are written.
const std::array<mvstoredsetting, 9> StoredSettings = {{
    {u"ThemeCSSFilename", &mvhtmlexportsettings::ThemeFile, nullptr, nullptr},
    {u"PageWidth", nullptr, &mvhtmlexportsettings::PageWidth, nullptr},
    {u"PageHeight", nullptr, &mvhtmlexportsettings::PageHeight, nullptr},
    {u"ShowToolbar", nullptr, &mvhtmlexportsettings::ShowToolbar, nullptr},
    {u"FTPHost", &mvhtmlexportsettings::FtpHost, nullptr, nullptr},
    {u"FTPRemoteDir", &mvhtmlexportsettings::FtpRemoteDir, nullptr, nullptr},
    {u"FTPLogin", &mvhtmlexportsettings::FtpLogin, nullptr, nullptr},
    {u"FTPAnonymous", nullptr, nullptr, &mvhtmlexportsettings::Anonymous},
    {u"FTPPassiveMode", nullptr, nullptr, &mvhtmlexportsettings::PassiveMode},
}};

// Paths are built from UTF-8 and turned back with FromUtf8 in TextOf; the two must stay a matching
// pair, or names with non-ASCII characters would change on the way.
std::filesystem::path PathOf(const mvstring& text) {
    return std::filesystem::path(text.ToUtf8());
}

std::filesystem::path PathOf(std::u16string_view text) {
    return std::filesystem::path(Utf16ToUtf8(text));
}

mvstring TextOf(const std::filesystem::path& path) {
    return mvstring::FromUtf8(path.string());
}

// Changes the 26 ASCII capitals and nothing else, so the comparison of extensions does not depend
// on the locale.
WCHAR LowerAscii(WCHAR c) {
    return c >= u'A' && c <= u'Z' ? static_cast<WCHAR>(c - u'A' + u'a') : c;
}

bool EndsWithIgnoringCase(std::u16string_view text, std::u16string_view suffix) {
    // The length test has to come first: for a text shorter than the suffix, the start position
    // computed from text.end() would lie before the text. For "Plot.MVG" and ".mvg" the last four
    // characters are compared and match.
    return text.size() >= suffix.size() &&
           std::equal(suffix.begin(), suffix.end(), text.end() - static_cast<ptrdiff_t>(suffix.size()),
                      [](WCHAR a, WCHAR b) { return LowerAscii(a) == LowerAscii(b); });
}

// A name that stays inside the folder it is put in.
bool IsPlainFileName(std::u16string_view name) {
    // Both kinds of slash are refused, as are the two dot names, which lead to a folder. A NUL is
    // refused because file calls would end the name there and use a different one from the name
    // checked.
    return !name.empty() && name != u"." && name != u".." && name.find_first_of(u"/\\") == name.npos &&
           name.find(u'\0') == name.npos;
}

// The file's bytes, when it is a readable regular file no larger than the limit.
bool ReadSmallFile(const std::filesystem::path& path, std::string& bytes) {
    std::error_code error;
    // The error form of file_size reports a missing file or a folder through error instead of
    // throwing. error is tested before is_regular_file runs, because that call sets it again. A
    // file of exactly LargestTemplate bytes (1048576) is still accepted.
    const uintmax_t size = std::filesystem::file_size(path, error);
    if (error || !std::filesystem::is_regular_file(path, error) ||
        size > mvhtmlexportsettings::LargestTemplate) {
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return false;
    }
    // bytes is first touched here, so the caller's string is unchanged when the file is refused or
    // cannot be opened. Reading to the end of the file is no failure, hence the test of bad()
    // alone.
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

// The text as HTML text: markup characters written as references, so that
// whatever the user typed shows as typed and runs nothing.
mvstring EscapedHtml(const mvstring& text) {
    std::u16string out;
    out.reserve(static_cast<size_t>(text.GetLength()));
    // One pass over the source, so the "&" of a reference just written is not escaped again: a<b&c
    // becomes a&lt;b&amp;c. Characters outside the basic plane pass through as their two code
    // units, since neither unit can equal one of the five markup characters.
    for (const WCHAR c : text.View()) {
        switch (c) {
        case u'&':
            out += u"&amp;";
            break;
        case u'<':
            out += u"&lt;";
            break;
        case u'>':
            out += u"&gt;";
            break;
        case u'"':
            out += u"&quot;";
            break;
        case u'\'':
            out += u"&#39;";
            break;
        default:
            out += c;
            break;
        }
    }
    return mvstring(out);
}

// A description as HTML text, each CR LF a line break.
mvstring DescriptionHtml(const mvstring& text) {
    // Escaping comes before the line breaks are put in; the other way round the "<br />" would
    // itself be escaped and show as text. "x<y", CR LF, "z" becomes "x&lt;y<br />z". A lone CR or
    // LF stays as it is.
    mvstring html = EscapedHtml(text);
    html.Replace(mvstring(LineBreak), mvstring(HtmlLineBreak));
    return html;
}

// Every page kind names the PageType that the control reads, complex
// numbers included.
mvstring PageTypeText(const TMVantaMDIBaseChild* page) {
    // Without a page the kind is -1, and GetPageType decides the text for it. The cast is there
    // because GetPageKind is called through a non-const pointer, while FillTemplate is const.
    const int kind = page != nullptr ? const_cast<TMVantaMDIBaseChild*>(page)->GetPageKind() : -1;
    return mvstring(mvpagefile::GetPageType(kind));
}

mvstring DecimalText(int32_t value) {
    return mvstring::FromUtf8(std::to_string(value));
}

// The name with its last extension (if any) removed.
mvstring WithoutExtension(const mvstring& name) {
    // stem() also drops any folder, so callers that must refuse a name with a folder check it
    // before calling this. "curve.v2.mvg" gives "curve.v2", and a name that is just a dot and
    // letters, such as ".html", is kept whole.
    return TextOf(PathOf(name).stem());
}

void ShowStatus(TWindow* statusWindow, std::u16string_view text) {
    if (statusWindow != nullptr && statusWindow->GetHandle() != nullptr) {
        // The view is copied into a string because SetWindowText needs a terminated text, which a
        // view does not promise.
        statusWindow->SetWindowText(std::u16string(text).c_str());
    }
}

// Without a browser the user is told what is missing and where the page is.
void OpenInBrowser(const std::filesystem::path& path) {
    if (TMVantaApp* app = TMVantaApp::GetApplicationObject(); app != nullptr) {
        app->OpenWebPage(TextOf(path));
    }
}

// Registry access to the "Publish" key.
class mvpublishkey {
public:
    // With create, a missing key is made and an existing one is opened for writing; without it, an
    // existing key is opened for reading. A failure is not reported here: callers ask IsOpen
    // before Read or Write, which use the handle unchecked.
    mvpublishkey(const mvstring& applicationKey, bool create) {
        const mvstring path =
            applicationKey + mvstring(u"\\") + mvstring(mvhtmlexportsettings::PublishSubkey);
        const LONG opened =
            create ? RegCreateKeyExW(HKEY_CURRENT_USER, path.GetText(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                     KEY_ALL_ACCESS, nullptr, &key_, nullptr)
                   : RegOpenKeyExW(HKEY_CURRENT_USER, path.GetText(), 0, KEY_READ, &key_);
        if (opened != ERROR_SUCCESS) {
            // Keeps the handle null after a failure, so that IsOpen tells the truth and the
            // destructor closes nothing.
            key_ = nullptr;
        }
    }
    ~mvpublishkey() {
        if (key_ != nullptr) {
            RegCloseKey(key_);
        }
    }
    // A copy would hold the same handle, and it would be closed twice.
    mvpublishkey(const mvpublishkey&) = delete;
    mvpublishkey& operator=(const mvpublishkey&) = delete;

    bool IsOpen() const { return key_ != nullptr; }

    void Read(const mvstoredsetting& setting, mvhtmlexportsettings& settings) const {
        if (setting.text != nullptr) {
            ReadText(setting.name, settings.*setting.text);
            return;
        }
        // A value that is missing, of another type or of another size leaves the field alone, so
        // the record's default stays in force, for example a PageWidth of 640.
        DWORD value = 0;
        if (!ReadNumber(setting.name, value)) {
            return;
        }
        if (setting.number != nullptr) {
            // Undoes the cast made in Write: a width of -1 is stored as 0xFFFFFFFF and comes back
            // as -1.
            settings.*setting.number = static_cast<int32_t>(value);
        } else {
            settings.*setting.flag = value != 0;
        }
    }

    void Write(const mvstoredsetting& setting, const mvhtmlexportsettings& settings) const {
        if (setting.text != nullptr) {
            const mvstring& text = settings.*setting.text;
            // The size is in bytes and counts the terminator, as REG_SZ requires: "abc" is written
            // as (3 + 1) * 2 = 8 bytes.
            RegSetValueExW(key_, setting.name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.GetText()),
                           static_cast<DWORD>((text.GetLength() + 1) * sizeof(WCHAR)));
            return;
        }
        const DWORD value = setting.number != nullptr ? static_cast<DWORD>(settings.*setting.number)
                                                      : (settings.*setting.flag ? 1U : 0U);
        RegSetValueExW(key_, setting.name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                       sizeof(value));
    }

private:
    void ReadText(const WCHAR* name, mvstring& field) const {
        std::array<WCHAR, LargestStoredText / sizeof(WCHAR)> buffer{};
        DWORD type = REG_NONE;
        // The size goes in as the buffer's bytes (520, that is 260 characters) and comes back as
        // the bytes stored. A longer value makes the query fail with ERROR_MORE_DATA, and the
        // field keeps its text instead of taking a cut one.
        DWORD size = LargestStoredText;
        if (RegQueryValueExW(key_, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size) !=
                ERROR_SUCCESS ||
            type != REG_SZ) {
            return;
        }
        // The registry does not guarantee that a stored text is terminated, so the length comes
        // from the returned size and the text is then cut at the first NUL. For "abc" the size is
        // 8, which gives 4 characters, and the cut leaves 3. With no NUL, find gives npos and the
        // whole view is kept.
        std::u16string_view text(buffer.data(), size / sizeof(WCHAR));
        text = text.substr(0, text.find(u'\0'));
        field = mvstring(text);
    }

    bool ReadNumber(const WCHAR* name, DWORD& value) const {
        DWORD type = REG_NONE;
        DWORD size = sizeof(value);
        // Requiring REG_DWORD and the exact size keeps a text or a short binary value from being
        // taken for a number.
        return RegQueryValueExW(key_, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) ==
                   ERROR_SUCCESS &&
               type == REG_DWORD && size == sizeof(value);
    }

    HKEY key_ = nullptr;
};

} // namespace

// Construction

mvhtmlexportsettings::mvhtmlexportsettings(TMVantaMDIBaseChild* page)
    : PageWindow(page), Title(mvstring::LoadLanguageText(TitleStringId)),
      Author(mvstring::LoadLanguageText(AuthorStringId)),
      DescriptionAbove(mvstring::LoadLanguageText(DescriptionAboveStringId)),
      DescriptionBelow(mvstring::LoadLanguageText(DescriptionBelowStringId)) {}

// The previews and uploads written go with the record, which lives as long
// as the export dialog.
mvhtmlexportsettings::~mvhtmlexportsettings() {
    if (!temporaryFolder_.empty()) {
        std::error_code ignored; // a folder that cannot go stays in the temporary folder
        std::filesystem::remove_all(temporaryFolder_, ignored);
    }
}

// Stored settings

int mvhtmlexportsettings::LoadSettings() {
    // ApplicationKey has to be set before this call, because the key's path is built from it. The
    // key is created when missing, and the read then finds no values and leaves the fields at
    // their defaults.
    const mvpublishkey key(ApplicationKey, true);
    if (key.IsOpen()) {
        for (const mvstoredsetting& setting : StoredSettings) {
            key.Read(setting, *this);
        }
    }
    // Comes after the stored values, since ThemeFile may just have been read from them and decides
    // which style sheet is loaded.
    return LoadThemeCss();
}

// The key is emptied and written again whole, so it holds exactly this
// record's values. The password and the page's texts are never written.
int mvhtmlexportsettings::SaveSettings() {
    const mvstring path = ApplicationKey + mvstring(u"\\") + mvstring(PublishSubkey);
    // Clears values that are not in the table as well. The result is not needed: on the first save
    // there is no key to delete, and the next line makes one.
    RegDeleteTreeW(HKEY_CURRENT_USER, path.GetText());
    const mvpublishkey key(ApplicationKey, true);
    if (key.IsOpen()) {
        for (const mvstoredsetting& setting : StoredSettings) {
            key.Write(setting, *this);
        }
    }
    return 1;
}

// Names and files

mvstring mvhtmlexportsettings::GetPageFileName() const {
    // The base name is used as given, without removing an extension: "plot.v2" gives
    // "plot.v2.mvg". It wins over the page's own file name, so the name the user chose for the
    // export is the one put in the page.
    if (!FileBaseName.IsEmpty()) {
        return FileBaseName + mvstring(PageFileExtension);
    }
    if (PageWindow != nullptr) {
        // filename() is empty for a page without a file path, which leads on to the preview name.
        // A page saved as "/docs/curve.dat" gives "curve.mvg".
        const std::filesystem::path saved = PathOf(PageWindow->GetPageFilePath()).filename();
        if (!saved.empty()) {
            return TextOf(saved.stem()) + mvstring(PageFileExtension);
        }
    }
    return mvstring(PreviewBaseName) + mvstring(PageFileExtension);
}

std::filesystem::path mvhtmlexportsettings::GetTemplatesFolder() const {
    std::u16string folder;
    if (const TMVantaApp* app = TMVantaApp::GetApplicationObject(); app != nullptr) {
        folder = app->GetDataFolder();
    } else {
        std::u16string path(1024, u'\0');
        const DWORD length =
            GetModuleFileNameW(GetLibraryInstance(), path.data(), static_cast<DWORD>(path.size()));
        // On success the length leaves out the terminator and is below 1024. A cut path returns
        // the full buffer size and a failure returns 0; both end as an empty path here, not as a
        // folder name that is half right.
        path.resize(length < path.size() ? length : 0);
        // Keeps the last slash. With no slash at all, npos + 1 wraps to 0 and the folder part is
        // empty.
        const std::u16string library = path.substr(0, path.find_last_of(u"/\\") + 1);
        // Appending the empty path gives the folder a trailing separator.
        folder = Utf8ToUtf16((DataFolderOfLibrary(Utf16ToUtf8(library)) / "").string());
    }
    return PathOf(folder) / PathOf(TemplatesFolderName);
}

std::vector<mvstring> mvhtmlexportsettings::ListThemes() const {
    std::vector<mvstring> themes;
    std::error_code error;
    // With the error argument a missing or unreadable folder gives an empty loop instead of an
    // exception, and so an empty list.
    for (const auto& entry : std::filesystem::directory_iterator(GetTemplatesFolder(), error)) {
        const mvstring name = TextOf(entry.path().filename());
        if (EndsWithIgnoringCase(name.View(), ThemeExtension) && entry.is_regular_file(error)) {
            themes.push_back(name);
        }
    }
    // A folder is read in no particular order, and LoadThemeCss takes the first name as the
    // default, so sorting makes that choice stable. Names are compared by code unit: "Zebra.css"
    // comes before "apple.css".
    std::sort(themes.begin(), themes.end(),
              [](const mvstring& a, const mvstring& b) { return a.View() < b.View(); });
    return themes;
}

std::filesystem::path mvhtmlexportsettings::GetTemporaryFolder() {
    std::error_code error;
    // The folder is looked for on disk at every call, since something else may have cleaned up the
    // temporary folder in the meantime. If it is gone, a new one is made under another name.
    if (!temporaryFolder_.empty() && std::filesystem::is_directory(temporaryFolder_, error)) {
        return temporaryFolder_;
    }
    temporaryFolder_.clear();
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) {
        return {};
    }
    std::string pattern = (base / PathOf(TemporaryFolderPattern)).string();
    // mkdtemp creates the folder for the current user alone and writes the final name into
    // pattern, which is why pattern is a modifiable string. On failure temporaryFolder_ stays
    // empty, which callers test for and which tells the destructor to remove nothing.
    if (mkdtemp(pattern.data()) != nullptr) {
        temporaryFolder_ = pattern;
    }
    return temporaryFolder_;
}

// Template and theme

// A theme named in the settings is only ever a file of the templates
// folder: a stored name that reaches elsewhere is not read.
int mvhtmlexportsettings::LoadThemeCss() {
    if (ThemeFile.IsEmpty()) {
        const std::vector<mvstring> themes = ListThemes();
        if (!themes.empty()) {
            // The default is stored in the record, so a later SaveSettings keeps it as the chosen
            // theme.
            ThemeFile = themes.front();
        }
    }
    std::string bytes;
    if (IsPlainFileName(ThemeFile.View()) && ReadSmallFile(GetTemplatesFolder() / PathOf(ThemeFile), bytes)) {
        // Style sheets are decoded with the thread's ANSI code page, unlike the template, which is
        // read as UTF-8.
        ThemeCssText = mvstring(AnsiToWide(bytes, GetThreadAnsiCodePage()));
    }
    return 1;
}

int mvhtmlexportsettings::LoadTemplate() {
    std::string bytes;
    if (!ReadSmallFile(GetTemplatesFolder() / PathOf(TemplateFileName), bytes)) {
        return MV_EXPORT_NO_TEMPLATE;
    }
    PageText = mvstring::FromUtf8(bytes);
    // Has to run before FillTemplate, which takes THEMECSS from ThemeCssText. Its result is not
    // needed: without a readable theme the page is filled with the style text already held.
    LoadThemeCss();
    return FillTemplate(PageText);
}

// Each step replaces every occurrence in the whole text, so a placeholder
// name inside an earlier value (a title holding "PAGEAUTHOR") is filled by
// a later step.
int mvhtmlexportsettings::FillTemplate(mvstring& text) const {
    // A placeholder whose filled is false stays in the text as it stands. That is the case for
    // MVGFILENAME when there is no page window, as there is then no page file to name.
    struct mvplaceholder {
        std::u16string_view name;
        mvstring value;
        bool filled;
    };
    const std::array<mvplaceholder, 10> placeholders = {{
        {u"THEMECSS", ThemeCssText, true},
        {u"PAGETITLE", EscapedHtml(Title), true},
        {u"PAGEAUTHOR", EscapedHtml(Author), true},
        {u"DESCRIPTIONABOVE", DescriptionHtml(DescriptionAbove), true},
        {u"DESCRIPTIONBELOW", DescriptionHtml(DescriptionBelow), true},
        {u"MVGFILENAME", PageWindow != nullptr ? EscapedHtml(GetPageFileName()) : mvstring(),
         PageWindow != nullptr},
        {u"PAGETYPE", PageTypeText(PageWindow), true},
        {u"PAGEWIDTH", DecimalText(PageWidth), true},
        {u"PAGEHEIGHT", DecimalText(PageHeight), true},
        {u"SHOWTOOLBAR", mvstring(ShowToolbar != 0 ? u"1" : u"0"), true},
    }};
    // The array order is the order of replacement, so moving a row changes which names inside
    // earlier values are filled. The theme goes in first and unescaped, because it is a style
    // sheet and not text.
    for (const mvplaceholder& placeholder : placeholders) {
        if (placeholder.filled) {
            text.Replace(mvstring(placeholder.name), placeholder.value);
        }
    }
    return 1;
}

mvstring mvhtmlexportsettings::BuildPlayerCode() {
    std::string bytes;
    if (!ReadSmallFile(GetTemplatesFolder() / PathOf(TemplateFileName), bytes)) {
        return mvstring();
    }
    PageText = mvstring::FromUtf8(bytes);
    FillTemplate(PageText);
    // The search runs on the filled text, so the element already holds its values. A title or
    // description that contains the start marker cannot match here, because its "<" was escaped to
    // "&lt;".
    const int start = PageText.Find(mvstring(ObjectElementStart), 0);
    // Searching from start skips an "</object>" that stands before the element. A missing start is
    // carried on as -1, so the one test below covers both markers.
    const int end = start < 0 ? -1 : PageText.Find(mvstring(ObjectElementEnd), start);
    if (end < 0) {
        return mvstring();
    }
    mvstring code = PageText.Mid(start, end + static_cast<int>(ObjectElementEnd.size()) - 1);
    // Removes every run of 16 blanks, not just those at the start of a line; a line indented by 20
    // keeps 4, so nested lines stay indented relative to each other.
    code.Replace(mvstring(PlayerIndent), mvstring());
    return code;
}

// Writing

std::filesystem::path mvhtmlexportsettings::PageFilePathFor(const std::filesystem::path& htmlPath) {
    // Replaces the last extension or adds one: "plot.html" and "plot" both give "plot.mvg", and
    // "v1.2.html" gives "v1.2.mvg". For an HTML name made of a base name and ".html" this equals
    // the base name plus ".mvg", which UploadFiles relies on.
    std::filesystem::path page = htmlPath;
    if (page.has_extension()) {
        page.replace_extension(PathOf(PageFileExtension));
    } else {
        page += PathOf(PageFileExtension);
    }
    return page;
}

bool mvhtmlexportsettings::WriteHtmlFile(const std::filesystem::path& path) const {
    // The && chain stops at the first step that fails, so Replace is reached only after the whole
    // text has been written, synced and closed. An existing file at path is not exchanged for a
    // partial one.
    mvreplacingfile file(path);
    return file.IsOpen() && file.SetPermissions(mvreplacingfile::PermissionsFor(path)) &&
           file.WriteAll(PageText.ToUtf8()) && file.SyncAndClose() && file.Replace(path);
}

// The page file takes the HTML file's name with the extension "mvg"; an
// HTML file that would be its own page file is refused.
int mvhtmlexportsettings::WriteExportFiles(const mvstring& htmlPath) {
    const std::filesystem::path html = PathOf(htmlPath);
    // A path that ends in a slash has an empty file name and is refused here, before anything is
    // written.
    if (!IsPlainFileName(TextOf(html.filename()).View()) ||
        EndsWithIgnoringCase(htmlPath.View(), PageFileExtension)) {
        return MV_EXPORT_BAD_FILE_NAME;
    }
    // PageText must already be filled by LoadTemplate. The HTML file comes first, and when it
    // fails the page file is not started; when the page file fails, the HTML file is already in
    // place.
    if (PageWindow == nullptr || !WriteHtmlFile(html)) {
        return MV_EXPORT_NOT_WRITTEN;
    }
    TMVantaMDIBaseChild* page = PageWindow;
    return mvpagefile::Save(TextOf(PageFilePathFor(html)),
                            [page](opstream& os) { return page->WritePage(os); });
}

// Generate, preview and publish

int mvhtmlexportsettings::GenerateWebPage(TWindow* parent) {
    if (PageWindow == nullptr) {
        return 1;
    }
    // The filter is a list of label and pattern pairs separated by bars, and it ends with a bar.
    const std::u16string filter = std::u16string(mvstring::LoadLanguageText(HtmlFilesStringId).View()) +
                                  u" (*.html;*.htm)|*.html;*.htm|" +
                                  std::u16string(mvstring::LoadLanguageText(AllFilesStringId).View()) +
                                  u" (*.*)|*.*|";
    TOpenSaveDialog::TData data(SaveDialogFlags, filter.c_str(), nullptr, u"", u"html");
    if (TFileSaveDialog(parent, data).Execute() != IDOK) {
        return 1;
    }
    const mvstring path(data.FileName);
    // Set before LoadTemplate, because the template's MVGFILENAME is taken from the base name.
    // Choosing "/docs/plot.html" gives "plot", so the page refers to "plot.mvg", the very file
    // WriteExportFiles puts beside it. The name stays in the record and is used by later previews
    // and uploads.
    FileBaseName = WithoutExtension(TextOf(PathOf(path).filename()));
    int result = LoadTemplate();
    if (result > 0) {
        result = WriteExportFiles(path);
    }
    if (result > 0) {
        OpenInBrowser(PathOf(path));
    }
    return result;
}

int mvhtmlexportsettings::PreviewWebPage() {
    const int loaded = LoadTemplate();
    // Without a page window the filled template still counts as success, but nothing is written or
    // opened.
    if (loaded <= 0 || PageWindow == nullptr) {
        return loaded;
    }
    const mvstring name = GetPageFileName();
    // Checked while the name is still whole: a base name such as "a/b" would lose its folder in
    // WithoutExtension and pass unnoticed under another name.
    if (!IsPlainFileName(name.View())) {
        return MV_EXPORT_BAD_FILE_NAME;
    }
    const std::filesystem::path folder = GetTemporaryFolder();
    if (folder.empty()) {
        return MV_EXPORT_NOT_WRITTEN;
    }
    // The HTML file is named after the page file, so the page file that WriteExportFiles derives
    // from it has the name already filled into the page.
    const std::filesystem::path path = folder / PathOf(WithoutExtension(name) + mvstring(HtmlExtension));
    const int result = WriteExportFiles(TextOf(path));
    if (result > 0) {
        OpenInBrowser(path);
    }
    return result;
}

int mvhtmlexportsettings::PublishWebPage(TWindow* statusWindow) {
    // Comes before any network work, so a missing template is reported without connecting.
    const int loaded = LoadTemplate();
    if (loaded < 1) {
        return loaded;
    }
    const std::unique_ptr<FtpClientComponent> client = CreateFtpClientComponent();
    if (client == nullptr) {
        return MV_EXPORT_NO_FTP;
    }
    // Host, login and passive mode are handed over before Connect, which has to know them.
    client->SetHost(FtpHost.View());
    client->SetUserName(Anonymous ? AnonymousUser : FtpLogin.View());
    client->SetPassword(Anonymous ? AnonymousPassword : FtpPassword.View());
    client->SetPassiveMode(PassiveMode);
    ShowStatus(statusWindow, ConnectingStatus);
    if (client->Connect() != 1) {
        return MV_EXPORT_NOT_CONNECTED;
    }
    ShowStatus(statusWindow, ConnectedStatus);
    // Both outcomes end in result instead of returning at once, so the connection is closed after
    // a missing remote directory or a failed upload too.
    const int result = client->ChangeRemoteDirectory(FtpRemoteDir.View()) == 1
                           ? UploadFiles(*client, statusWindow)
                           : MV_EXPORT_NO_REMOTE_DIRECTORY;
    ShowStatus(statusWindow, DisconnectingStatus);
    client->Disconnect();
    // Settings are stored once they have proved to work; a mistyped host or folder does not
    // replace the last good ones.
    if (result >= 1) {
        SaveSettings();
    }
    return result;
}

// Writes the page and its page file into the private folder and puts both
// on the server; nothing is uploaded when they could not be written.
int mvhtmlexportsettings::UploadFiles(FtpClientComponent& client, TWindow* statusWindow) {
    if (FileBaseName.IsEmpty()) {
        // PublishWebPage has already filled the template with GetPageFileName's name, so the base
        // is derived from the same source: "curve.mvg" gives "curve" and leads back to "curve.mvg"
        // on the server.
        FileBaseName = WithoutExtension(GetPageFileName());
    }
    if (!IsPlainFileName(FileBaseName.View())) {
        return MV_EXPORT_BAD_FILE_NAME;
    }
    const std::filesystem::path folder = GetTemporaryFolder();
    if (folder.empty()) {
        return MV_EXPORT_NOT_WRITTEN;
    }
    const mvstring htmlName = FileBaseName + mvstring(HtmlExtension);
    const mvstring pageName = FileBaseName + mvstring(PageFileExtension);
    const std::filesystem::path html = folder / PathOf(htmlName);
    // The files are written in full before the first transfer, and an error is passed on unchanged
    // so that the user learns it was the writing that failed.
    const int result = WriteExportFiles(TextOf(html));
    if (result < 1) {
        return result;
    }
    ShowStatus(statusWindow, UploadingStatus);
    // Both are tried, so a page file never goes missing for a failed page.
    const bool htmlSent = client.PutFile(TextOf(html).View(), htmlName.View()) != 0;
    // The local path comes from PageFilePathFor, the same function WriteExportFiles used to place
    // the file, while the remote name is the bare file name in the directory already selected.
    const bool pageSent = client.PutFile(TextOf(PageFilePathFor(html)).View(), pageName.View()) != 0;
    return htmlSent && pageSent ? result : MV_EXPORT_NOT_UPLOADED;
}
