/*
 * Shows the start page in a browser hosting window and turns the links followed there into
 * actions. An intercepted navigation arrives in NavigationRequested and goes on to
 * DispatchPageCommand, which searches the address for a command word and then starts the
 * installer, shows a folder or closes the frame. File names are joined straight onto
 * programFolder_, so it must end in a slash. setupRunning_ bars a second installer while the exit
 * of the first is being watched.
 */
#include "launcher/LauncherView.h"

#include <glib.h>

#include <array>
#include <filesystem>
#include <string_view>
#include <utility>

#include "launcher/launcherresources.h"
#include "platform/browser/mvbrowserhost.h"
#include "platform/win/locale.h"
#include "platform/win/mvshell.h"
#include "platform/win/resource.h"
#include "platform/win/unicode.h"
#include "platform/win/windialog.h"
#include "platform/win/winuser.h"

namespace {

constexpr std::u16string_view StartPage = u"Ostrelle.html";
constexpr std::u16string_view LocaleQuery = u"?locale=";
constexpr std::u16string_view SetupProgram = u"setup.exe";
constexpr std::u16string_view BrowseFolder = u"Browse";
// The longest title or message read from the resources.
constexpr int TextLength = 256;
constexpr std::u16string_view DocumentationFolder = u"Documentation/";
constexpr std::u16string_view FallbackDocumentation = u"EN";
constexpr std::u16string_view LanguageParameter = u"/L";
constexpr std::u16string_view TransformExtension = u".mst";
constexpr size_t ShortAbbreviationLength = 2;
constexpr int DefaultLanguageId = 1033;

// The view's child window style: WS_CHILD, WS_VISIBLE, WS_CLIPSIBLINGS and WS_CLIPCHILDREN.
constexpr DWORD ViewStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;

// The installer's languages: three-letter abbreviations first, then the
// first two letters of any other; the first match wins.
struct mvinstallerlanguage {
    std::u16string_view code;
    int id;
};
// Must be searched before the two-letter table, which would answer differently: CHT would match CH
// and give 2052 instead of 1028, ZHI would match ZH and give 1028 instead of 2052, and PTB would
// match nothing.
constexpr std::array<mvinstallerlanguage, 5> ThreeLetterLanguages = {{
    {u"PTG", 2070},
    {u"PTB", 1046},
    {u"CHS", 2052},
    {u"ZHI", 2052},
    {u"CHT", 1028},
}};
constexpr std::array<mvinstallerlanguage, 15> TwoLetterLanguages = {{
    {u"EN", 1033},
    {u"DE", 1031},
    {u"ES", 1034},
    {u"FR", 1036},
    {u"HU", 1038},
    {u"IT", 1040},
    {u"JP", 1041},
    {u"KO", 1042},
    {u"NL", 1043},
    {u"PL", 1045},
    {u"RU", 1049},
    {u"TH", 1054},
    {u"IN", 1057},
    {u"CH", 2052},
    {u"ZH", 1028},
}};

// The link words, in the order they are sought.
enum class mvpagecommand { Install, Browse, Documentation, Exit, None };
struct mvpageword {
    std::u16string_view word;
    mvpagecommand command;
};
// The order decides when an address holds several words: "browse/exit.html" gives Browse.
constexpr std::array<mvpageword, 4> PageWords = {{
    {u"install", mvpagecommand::Install},
    {u"browse", mvpagecommand::Browse},
    {u"documentation", mvpagecommand::Documentation},
    {u"exit", mvpagecommand::Exit},
}};

// Changes only a to z, so the result does not depend on the locale.
std::u16string UpperAscii(std::u16string text) {
    for (char16_t& c : text) {
        if (c >= u'a' && c <= u'z') {
            c = static_cast<char16_t>(c - u'a' + u'A');
        }
    }
    return text;
}

int InstallerLanguageId(const std::u16string& abbreviation) {
    const std::u16string upper = UpperAscii(abbreviation);
    for (const mvinstallerlanguage& language : ThreeLetterLanguages) {
        if (upper == language.code) {
            return language.id;
        }
    }
    // substr shortens itself to what is there, so an abbreviation of one letter or none is
    // accepted and falls through to the default. "deu" gives DE and so 1031.
    const std::u16string_view start = std::u16string_view(upper).substr(0, ShortAbbreviationLength);
    for (const mvinstallerlanguage& language : TwoLetterLanguages) {
        if (start == language.code) {
            return language.id;
        }
    }
    return DefaultLanguageId;
}

// With the error_code form a lookup that fails counts as not there instead of throwing.
bool Exists(const std::u16string& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::path(Utf16ToUtf8(path)), error);
}

// What keeps the folder from being shown, as the id of its message; 0 when
// it is a folder.
UINT FolderProblem(const std::u16string& folder) {
    const std::string path = Utf16ToUtf8(folder);
    std::error_code error;
    // status follows symbolic links, so a link to a folder counts as a folder.
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) {
        return IDS_FOLDER_MISSING;
    }
    return std::filesystem::is_directory(status) ? 0 : IDS_NOT_A_FOLDER;
}

std::u16string Decimal(int value) {
    return Utf8ToUtf16(std::to_string(value));
}

// A folder (ending in "/") as the file: address it begins links with.
std::u16string FolderAddress(const std::u16string& folder) {
    gchar* address = g_filename_to_uri(Utf16ToUtf8(folder).c_str(), nullptr, nullptr);
    if (address == nullptr) {
        return {};
    }
    std::u16string text = Utf8ToUtf16(address);
    g_free(address);
    // The result must end in a slash: StartAddress appends the page name directly, and CommandPart
    // cuts the address at this length.
    if (text.empty() || text.back() != u'/') {
        text += u'/';
    }
    return text;
}

// A plain substring search: the word counts wherever it stands, so "reinstall.html" gives Install
// too, while "Install.html" gives None.
mvpagecommand FindPageCommand(std::u16string_view searched) {
    for (const mvpageword& word : PageWords) {
        if (searched.find(word.word) != std::u16string_view::npos) {
            return word.command;
        }
    }
    return mvpagecommand::None;
}

} // namespace

LauncherView::LauncherView(std::u16string programFolder, HWND frame)
    : programFolder_(std::move(programFolder)), frame_(frame) {}

// The frame calls OnDestroy as its window goes; a second call from here then finds browser_ null
// and changes nothing.
LauncherView::~LauncherView() {
    OnDestroy();
}

std::u16string LauncherView::StartAddress(const std::u16string& programFolder,
                                          const std::u16string& abbreviation) {
    std::u16string address = FolderAddress(programFolder) + std::u16string(StartPage);
    if (!abbreviation.empty()) {
        address += LocaleQuery;
        address += abbreviation;
    }
    return address;
}

bool LauncherView::Create(const std::u16string& address, const RECT& place) {
    window_ = CreateWindowExW(0, AtlAxWinClassName, address.c_str(), ViewStyle, place.left, place.top,
                              place.right - place.left, place.bottom - place.top, frame_, nullptr, nullptr,
                              nullptr);
    if (window_ == nullptr) {
        return false;
    }
    // The control has started loading the start page: that load is never
    // handed to the commands.
    browser_ = AtlAxGetControl(window_);
    // Without a control the view still counts as made, but no navigation is reported to it and the
    // links carry no commands.
    if (browser_ != nullptr) {
        browser_->SetEvents(this);
        browser_->InterceptNavigations(true);
        browser_->AllowNewWindows(true);
    }
    return true;
}

void LauncherView::OnDestroy() {
    // The control belongs to the hosting window, so browser_ may be used only while that window
    // exists; afterwards the pointer is just dropped.
    if (browser_ != nullptr && IsWindow(window_)) {
        browser_->SetEvents(nullptr);
    }
    browser_ = nullptr;
}

bool LauncherView::PreTranslateMessage(MSG* message) {
    const bool keyboard = message->message >= WM_KEYFIRST && message->message <= WM_KEYLAST;
    const bool mouse = message->message >= WM_MOUSEFIRST && message->message <= WM_MOUSELAST;
    if (!keyboard && !mouse) {
        return false;
    }
    if (message->message == WM_RBUTTONUP) {
        return true;
    }
    // The hosting window passes the message to its control and answers nonzero when the control
    // has used it; the loop's filter gets that answer.
    return window_ != nullptr &&
           SendMessageW(window_, WM_FORWARDMSG, 0, reinterpret_cast<LPARAM>(message)) != 0;
}

bool LauncherView::NavigationRequested(const std::u16string& address) {
    // The answer is turned round: true from DispatchPageCommand becomes false here, which refuses
    // the navigation.
    return !DispatchPageCommand(address);
}

// Links inside the program folder are searched after the folder only: the
// disc's own path ("/media/install-disc/") must not give every link a command.
std::u16string LauncherView::CommandPart(const std::u16string& address) const {
    const std::u16string folder = FolderAddress(programFolder_);
    if (!folder.empty() && address.starts_with(folder)) {
        return address.substr(folder.size());
    }
    return address;
}

bool LauncherView::DispatchPageCommand(const std::u16string& address) {
    const std::u16string abbreviation = GetUserLanguageAbbreviation();
    switch (FindPageCommand(CommandPart(address))) {
    case mvpagecommand::Install:
        // A further click while the installer runs is dropped, though the navigation is still
        // cancelled.
        if (!setupRunning_) {
            StartSetup(abbreviation);
        }
        break;
    case mvpagecommand::Browse:
        ShowFolder(programFolder_ + std::u16string(BrowseFolder));
        break;
    case mvpagecommand::Documentation:
        OpenDocumentation(abbreviation);
        break;
    case mvpagecommand::Exit:
        // Posted rather than sent, so that the frame closes from the message loop and not while
        // the control is still inside this callback.
        PostMessageW(frame_, WM_CLOSE, 0, 0);
        break;
    case mvpagecommand::None:
        break;
    }
    return true;
}

void LauncherView::StartSetup(const std::u16string& abbreviation) {
    const std::u16string id = Decimal(InstallerLanguageId(abbreviation));
    // A transform is named after its language id. For German, "1031.mst" in the program folder
    // gives "/L1031"; without that file the installer is started with "/L1033".
    const bool hasTransform = Exists(programFolder_ + id + std::u16string(TransformExtension));
    const std::u16string parameters =
        std::u16string(LanguageParameter) + (hasTransform ? id : Decimal(DefaultLanguageId));
    auto setup = std::make_unique<mvchildprocess>();
    // The process is held locally until it has started, so a failed start leaves setup_ and
    // setupRunning_ as they were.
    if (!setup->Start(programFolder_ + std::u16string(SetupProgram), {parameters})) {
        return;
    }
    // Both members are set before the watch begins, so that EndSetupWait finds them in place.
    setupRunning_ = true;
    setup_ = std::move(setup);
    if (!setup_->WatchExit([this] { EndSetupWait(); })) {
        // Without a watch nothing would clear the flag later, and the install link would stay
        // dead. setup_ keeps the process object until the next start or the view's end.
        setupRunning_ = false;
    }
}

// Runs on the user-interface thread, from the message loop, once the
// installer has ended; the process is reaped and its handle closed here.
void LauncherView::EndSetupWait() {
    setupRunning_ = false;
    setup_.reset();
}

// Tries the full abbreviation, then its first two letters, then English: for "DEU" the folders
// DEU, DE and EN under Documentation. The last is not checked here, since ShowFolder reports a
// missing folder itself. An empty abbreviation leaves the Documentation folder itself, which is
// shown when it exists.
void LauncherView::OpenDocumentation(const std::u16string& abbreviation) const {
    const std::u16string documentation = programFolder_ + std::u16string(DocumentationFolder);
    std::u16string folder = documentation + abbreviation;
    if (!Exists(folder)) {
        folder = documentation + abbreviation.substr(0, ShortAbbreviationLength);
        if (!Exists(folder)) {
            folder = documentation + std::u16string(FallbackDocumentation);
        }
    }
    ShowFolder(folder);
}

// A folder the file manager could not show is told by its cause: one that
// is not there (or is a file) is told so before any file manager is asked;
// else no file manager could show it.
void LauncherView::ShowFolder(const std::u16string& folder) const {
    UINT problem = FolderProblem(folder);
    if (problem == 0) {
        if (OpenFolder(folder)) {
            return;
        }
        problem = IDS_FOLDER_NOT_OPENED;
    }
    WCHAR title[TextLength] = {};
    LoadStringW(GetLauncherInstance(), IDR_MAINFRAME, title, TextLength);
    WCHAR format[TextLength] = {};
    LoadStringW(GetLauncherInstance(), problem, format, TextLength);
    std::u16string text(format);
    // Only the first "%s" is replaced, and by hand rather than by a formatting function, so a
    // percent sign in the folder's name is shown as it is. A message without "%s" is shown
    // unchanged.
    if (const size_t at = text.find(u"%s"); at != std::u16string::npos) {
        text.replace(at, 2, folder);
    }
    MessageBoxW(frame_, text.c_str(), title, MB_OK | MB_ICONEXCLAMATION);
}
