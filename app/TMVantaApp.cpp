#include "app/TMVantaApp.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/mvappresults.h"
#include "app/mvframewindow.h"
#include "app/mvhelpwindow.h"
#include "app/mvkeyboard.h"
#include "app/mvpagefile.h"
#include "core/mvstringlocale.h"
#include "expressions/mvapplicationlink.h"
#include "objects2d/calculus/mvdefaulttextboxstyle.h"
#include "platform/dde/mvddebridge.h"
#include "platform/owl/TSplashWindow.h"
#include "platform/win/locale.h"
#include "platform/win/module.h"
#include "platform/win/mvdatafolder.h"
#include "platform/win/mvshell.h"
#include "platform/win/resource.h"
#include "platform/win/unicode.h"
#include "platform/win/winuser.h"
#include "ui/mvprinter.h"
#include "ui/mvresultsboxdialog.h"
#include "ui/mvstatusboxdialog.h"

namespace {

// Longest module file name taken (the platform's PATH_MAX); a longer one
// would come back cut, and a cut path names the wrong folder.
constexpr DWORD MaxModulePath = 4096;

constexpr std::u16string_view PathSeparator = u"/";
constexpr std::u16string_view LanguagesFolder = u"Languages/";
constexpr std::u16string_view LanguageModulePrefix = u"mvanta";
constexpr std::u16string_view LanguageModuleSuffix = u".dll";
// Help folder used when neither form of the language has one.
constexpr std::u16string_view FallbackHelpLanguage = u"EN";
// The help pages: <language>/WebHelp/Mirovanta_Help.htm beside the module.
constexpr std::u16string_view HelpPageFile = u"Mirovanta_Help.htm";
constexpr std::u16string_view HelpFolder = u"WebHelp";
constexpr size_t ShortAbbreviationLength = 2;

std::u16string Join(std::initializer_list<std::u16string_view> parts) {
    std::u16string text;
    for (std::u16string_view part : parts) {
        text.append(part);
    }
    return text;
}

// The forms of the language tried in turn: the abbreviation, then its first
// two letters.
std::vector<std::u16string> LanguageForms(const std::u16string& abbreviation) {
    std::vector<std::u16string> forms = {abbreviation};
    if (abbreviation.size() > ShortAbbreviationLength) {
        forms.push_back(abbreviation.substr(0, ShortAbbreviationLength));
    }
    return forms;
}

HINSTANCE LoadLanguageLibrary(const std::u16string& moduleFolder, const std::u16string& abbreviation) {
    for (const std::u16string& form : LanguageForms(abbreviation)) {
        const std::u16string path =
            Join({moduleFolder, LanguagesFolder, LanguageModulePrefix, form, LanguageModuleSuffix});
        if (HINSTANCE library = LoadLibraryW(path.c_str())) {
            return library;
        }
    }
    return nullptr;
}

// True when the path names a file that can be opened for reading.
bool IsReadableFile(const std::u16string& path) {
    const int descriptor = open(Utf16ToUtf8(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    struct stat status = {};
    const bool isFile = fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
    close(descriptor);
    return isFile;
}

// Each digit, bracket, angle bracket and the signs U+2264, U+2265 and
// U+2211 preceded by a left-to-right mark.
mvstring WithLeftToRightMarks(const mvstring& text) {
    constexpr std::u16string_view marked = u"0123456789()<>\u2264\u2265\u2211";
    std::u16string out;
    for (char16_t c : text.View()) {
        if (marked.find(c) != std::u16string_view::npos) {
            out += u'\u200E';
        }
        out += c;
    }
    return mvstring(std::u16string_view(out));
}

const std::u16string& ResultsSeparator() {
    static const std::u16string separator =
        Join({u"\r\n", std::u16string(mvresultsboxdialog::RuleLength, u'_'), u"\r\n\r\n"});
    return separator;
}

// What equations and branches read and set in the application.
class TMVantaAppLink final : public mvapplicationlink {
public:
    explicit TMVantaAppLink(TMVantaApp& application) : application_(application) {}

    // A branch draws as many points per step as the slow-plot speed says.
    int GetDrawChunk() const override { return application_.Preferences.SlowPlotSpeed; }
    // The application has no selection-drawing setting: branches are not
    // drawn around a change of their selection.
    int GetSelectionDrawing() const override { return 0; }
    int GetFastPlotting() const override { return application_.FastPlotting; }
    // Placing start points is a page tool like any other.
    int GetPlacementMode() const override { return application_.MouseMode; }
    void SetPlacementMode(int mode) override { application_.MouseMode = mode; }
    void ShowStatusText(const mvstring& text, bool) override { application_.SetStatusText(text); }
    int GetInequalityShadeRegion() const override { return application_.Preferences.InequalityShadeRegion; }

private:
    TMVantaApp& application_;
};

// How instructions follow the page, by the flags of OpenInstructions. Bit
// 0: nothing is made or brought into view (alone: instructions not in view
// stay as they are); bit 1: the instructions are made ready without being
// brought into view. Without either, the Instructions Window command
// closes instructions in view and opens them otherwise.
struct mvinstructionsmode {
    explicit mvinstructionsmode(unsigned flags)
        : onlyWhereShown((flags & 0x1) != 0), madeClosed((flags & 0x2) != 0) {}
    // Nothing to do for instructions not in view.
    bool LeftAlone(bool shown) const { return !shown && onlyWhereShown && !madeClosed; }
    // The command on instructions in view: they close.
    bool Closes(bool shown) const { return shown && !onlyWhereShown && !madeClosed; }
    // In view afterwards: those in view stay, the command brings them.
    bool InView(bool shown) const { return shown || (!onlyWhereShown && !madeClosed); }

    bool onlyWhereShown;
    bool madeClosed;
};

// The instructions in a window of their own over the main window (no
// docking panes), following the same mode as the pane.
void OpenInstructionsInWindow(TMVantaApp& application, const mvstring& path, unsigned flags, TWindow* page) {
    const mvinstructionsmode mode(flags);
    const bool shown = application.InstructionsWindows.IsCurrentVisible();
    if (mode.LeftAlone(shown)) {
        return;
    }
    if (path.IsEmpty() || mode.Closes(shown)) {
        if (TWindow* current = application.InstructionsWindows.GetCurrentWindow();
            current != nullptr && current->IsWindow()) {
            current->ShowWindow(SW_HIDE);
        }
        return;
    }
    TWindow* owner = application.GetMainWindow() != nullptr ? application.GetMainWindow() : page;
    const int result = application.InstructionsWindows.OpenAndShow(owner, path, mode.InView(shown));
    if (result < 1) {
        mvpagefile::ReportError(owner != nullptr ? owner->GetHandle() : nullptr, result,
                                MV_INSTRUCTIONS_NOT_LOADED);
    }
}

// The instructions pane of the frame.
void OpenInstructionsInPane(TMVantaApp& application, const mvstring& path, unsigned flags) {
    constexpr int InstructionsPaneId = 5127;
    constexpr int PaneDirection = 1;
    mvframewindow& frame = *application.Frame;
    const mvinstructionsmode mode(flags);
    const bool shown = frame.IsPaneOpen(InstructionsPaneId);
    if (mode.LeftAlone(shown)) {
        return;
    }
    unsigned state = mvframewindow::PaneClose;
    if (!mode.Closes(shown)) {
        state = mvframewindow::PaneAttach |
                (mode.madeClosed ? mvframewindow::PaneKeep : mvframewindow::PaneSelect) |
                (mode.onlyWhereShown ? mvframewindow::PaneNoCreate : 0);
    }
    if (path.IsEmpty()) {
        frame.ShowInPane(nullptr, InstructionsPaneId, PaneDirection, state);
        return;
    }
    const int result = application.InstructionsWindows.Open(&frame, path);
    if (result < 1) {
        mvpagefile::ReportError(frame.GetHandle(), result, MV_INSTRUCTIONS_NOT_LOADED);
        return;
    }
    frame.ShowInPane(application.InstructionsWindows.GetCurrentWindow(), InstructionsPaneId, PaneDirection,
                     state);
}

} // namespace

TMVantaApp::TMVantaApp(const mvstring& name, HINSTANCE module)
    : TApplication(name.View(), module), SettingsKey(Join({ApplicationKey, u"\\", VersionSubkey})),
      link_(std::make_unique<TMVantaAppLink>(*this)) {
    Preferences.KeyPath = SettingsKey;
    ResetDefaultTextBoxStyle();
    previousLink_ = mvapplicationlink::Install(link_.get());
    dialogFilter_ = SetWindowsHookExW(WH_MSGFILTER, &TMVantaApp::DialogMessageFilter, nullptr, 0);
}

TMVantaApp::~TMVantaApp() {
    UnhookWindowsHookEx(dialogFilter_);
    Printer.reset();
    // The results box goes with the application, so that nothing of it
    // outlives the library's state.
    delete ResultsBox.Window;
    delete StatusBox;
    delete Keyboard;
    delete HelpWindow;
    if (mvapplicationlink::Get() == link_.get()) {
        mvapplicationlink::Install(previousLink_);
    }
}

TMVantaApp* TMVantaApp::GetApplicationObject() {
    return dynamic_cast<TMVantaApp*>(TApplication::GetCurrent());
}

mvprinter& TMVantaApp::GetPrinter() {
    if (Printer == nullptr) {
        Printer = std::make_unique<mvprinter>(this);
    }
    return *Printer;
}

// The C library's locale is left alone: number texts follow the user's
// decimal separator by their own code. GDI+ drawing stands on cairo, which
// needs no start-up.
void TMVantaApp::InitInstance() {
    ReleaseLanguageLibrary();
    const std::u16string folder = GetDataFolder();
    const std::u16string abbreviation = GetUserLanguageAbbreviation();
    if (!folder.empty() && !abbreviation.empty()) {
        languageLibrary_ = LoadLanguageLibrary(folder, abbreviation);
    }
    SetLanguageModule(languageLibrary_ != nullptr ? languageLibrary_ : GetHandle());
    if (FullFrame) {
        StartFullFrame();
    }
}

int TMVantaApp::TermInstance(int status) {
    // No command of another program may reach the main window as it goes.
    ddeBridge_.reset();
    // The tool windows over the main window go first, so that the main
    // window, which deletes its children, leaves no pointer to them behind.
    delete StatusBox;
    StatusBox = nullptr;
    delete ResultsBox.Window;
    ResultsBox.Window = nullptr;
    // The main window (and the pages) go before the language module that
    // their texts come from.
    SetMainWindow(nullptr);
    delete Splash;
    Splash = nullptr;
    Frame = nullptr;
    MdiClient = nullptr;
    StatusBar = nullptr;
    ReleaseLanguageLibrary();
    return TApplication::TermInstance(status);
}

void TMVantaApp::AddToResultsBox(const mvstring& text) {
    const mvstring line = text + mvstring(ResultsSeparator());
    ResultsBox.ResultsText += line;
    if (ResultsBox.Window == nullptr || !ResultsBox.Window->IsWindow()) {
        return;
    }
    // A right-to-left locale under a left-to-right language shows numbers
    // and brackets in their written order.
    const bool marked = IsRightToLeftLocale(LOCALE_USER_DEFAULT) && !IsRightToLeft();
    ResultsBox.Window->AppendText(marked ? WithLeftToRightMarks(line) : line);
}

int TMVantaApp::CreateResultsBox(TWindow* parent) {
    ResultsBox.TransferText = ResultsBox.ResultsText;
    if (ResultsBox.Window == nullptr) {
        ResultsBox.Window = new mvresultsboxdialog(parent, &ResultsBox.TransferText);
    }
    if (!ResultsBox.Window->IsWindow()) {
        ResultsBox.Window->Create();
    }
    return 1;
}

int TMVantaApp::ToggleResultsBox(TWindow* parent) {
    ResultsBox.TransferText = ResultsBox.ResultsText;
    if (ResultsBox.Window != nullptr && ResultsBox.Window->IsWindow() &&
        ResultsBox.Window->IsWindowVisible()) {
        ResultsBox.Window->ShowWindow(SW_HIDE);
        return 1;
    }
    const int result = CreateResultsBox(parent);
    if (result < 1) {
        return result;
    }
    if (!ResultsBox.Window->IsWindowVisible()) {
        ResultsBox.Window->ShowWindow(SW_SHOW);
    }
    return result;
}

mvstring& TMVantaApp::GetHelpFilePath(mvstring& out, const mvstring& file, const mvstring& folder) const {
    out = mvstring();
    const std::u16string moduleFolder = GetDataFolder();
    const std::u16string abbreviation = GetUserLanguageAbbreviation();
    if (moduleFolder.empty() || abbreviation.empty()) {
        return out;
    }
    auto pathFor = [&](std::u16string_view language) {
        return Join({moduleFolder, language, PathSeparator, folder.View(), PathSeparator, file.View()});
    };
    for (const std::u16string& form : LanguageForms(abbreviation)) {
        const std::u16string path = pathFor(form);
        if (IsReadableFile(path)) {
            out = mvstring(path);
            return out;
        }
    }
    out = mvstring(pathFor(FallbackHelpLanguage));
    return out;
}

int TMVantaApp::ShowHelpWindow() {
    if (HelpWindow == nullptr) {
        HelpWindow = new mvhelpwindow(nullptr);
    }
    if (!HelpWindow->IsWindow()) {
        HelpWindow->Create();
    }
    if (HelpWindow->IsWindow() && !HelpWindow->IsWindowVisible()) {
        HelpWindow->ShowWindow(SW_SHOW);
    }
    if (!HelpWindow->IsWindow() || !HelpWindow->IsWindowVisible()) {
        return 0;
    }
    // Open already, it may lie behind the main window or the dialog asking.
    SetForegroundWindow(HelpWindow->GetHandle());
    return 1;
}

void TMVantaApp::NavigateHelp(int mode, int topic) {
    if (ShowHelpWindow() < 1) {
        return;
    }
    mvstring path;
    GetHelpFilePath(path, mvstring(HelpPageFile), mvstring(HelpFolder));
    HelpShown = HelpWindow->ShowTopic(path, mode, topic) != 0;
}

void TMVantaApp::ShowContextHelp(int topic) {
    NavigateHelp(mvhelpwindow::TopicMode, topic);
}

void TMVantaApp::OpenInstructions(const mvstring& path, bool inWindow, unsigned flags, TWindow* page) {
    if (path.IsEmpty() && (Configuration.ConfigurationFlags & IgnoreEmptyInstructions) != 0) {
        return;
    }
    if (!inWindow && Frame != nullptr && Frame->DockingPanes) {
        OpenInstructionsInPane(*this, path, flags);
        return;
    }
    if (!inWindow) {
        OpenInstructionsInWindow(*this, path, flags, page);
        return;
    }
    TWindow* owner = GetMainWindow() != nullptr ? GetMainWindow() : page;
    const int result = InstructionsWindows.OpenInEditor(owner, path);
    if (result < 1) {
        mvpagefile::ReportError(owner != nullptr ? owner->GetHandle() : nullptr, result,
                                MV_INSTRUCTIONS_NOT_LOADED);
    }
}

// Besides web addresses, an HTML page that exists on this machine, given
// by its absolute path (an exported or previewed web page).
int TMVantaApp::OpenUrl(const mvstring& url) {
    return OpenWebAddress(url.View()) || OpenHtmlFile(url.View()) ? 1 : 0;
}

void TMVantaApp::QuitOnMissingComponent() {
    PostQuitMessage(0);
    QuitPosted = true;
}

std::u16string TMVantaApp::GetDataFolder() const {
    std::u16string path(MaxModulePath, u'\0');
    const DWORD length = GetModuleFileNameW(GetHandle(), path.data(), MaxModulePath);
    if (length == 0 || length >= MaxModulePath) {
        return {};
    }
    path.resize(length);
    const size_t separator = path.find_last_of(u"/\\");
    if (separator == std::u16string::npos) {
        return {};
    }
    const std::filesystem::path data = DataFolderOfLibrary(Utf16ToUtf8(path.substr(0, separator + 1)));
    return Utf8ToUtf16((data / "").string());
}

// The built-in resources serve again when the loaded language module goes.
void TMVantaApp::ReleaseLanguageLibrary() {
    if (languageLibrary_ == nullptr) {
        return;
    }
    if (GetLanguageModule() == languageLibrary_) {
        SetLanguageModule(nullptr);
    }
    FreeLibrary(languageLibrary_);
    languageLibrary_ = nullptr;
}
