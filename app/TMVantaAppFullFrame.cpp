// The full-frame road of the application object: OwlMain, the registrar
// and its factory, and the main window the application then makes (the
// frame with its command bars, the MDI client and the status bar).
#include <algorithm>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/TMVantaAboutDlg.h"
#include "app/TMVantaApp.h"
#include "app/TMVantaMDIClient.h"
#include "app/TProjectRCVersion.h"
#include "app/mvframewindow.h"
#include "app/mvfullframe.h"
#include "app/mvopeningmodedialog.h"
#include "core/mvstringlocale.h"
#include "platform/dde/mvddebridge.h"
#include "platform/owl/TDib.h"
#include "platform/owl/TFont.h"
#include "platform/owl/TScreenDC.h"
#include "platform/owl/TSplashWindow.h"
#include "platform/owl/TStatusBar.h"
#include "platform/win/commctrl.h"
#include "platform/win/module.h"
#include "platform/win/registry.h"
#include "platform/win/resource.h"
#include "platform/win/unicode.h"

namespace {

constexpr int MainMenuId = 100;
constexpr int MainIconId = 1001;
constexpr int MainAcceleratorsId = 100;
constexpr LPCWSTR StatusBarFace = u"Arial for Mirovanta Uni";
constexpr int StatusBarPoints = 8;
constexpr int ExceptionTextLimit = 200;
constexpr int SplashBitmapId = 4500;
constexpr int SplashWidth = 400;
constexpr int SplashHeight = 300;
constexpr std::u16string_view HybridModuleSuffix = u"_Hybrid.dll";
constexpr DWORD ModulePathLimit = 4096;
constexpr int SettingsResetTextId = 16927;
constexpr int SettingsResetCaptionId = 4000;

// The fixed class id of the application, and its names.
constexpr const char* ApplicationClassId = "{3F6C2A20-7B45-4E8A-9C21-5D0E8B7A4C11}";

// The launch-mode flags and documents given to the application being made.
struct TStartRequest {
    std::vector<mvstring> pages;
};

TStartRequest& StartRequest() {
    static TStartRequest request;
    return request;
}

std::unique_ptr<TMVantaApp>& FullFrameApplication() {
    static std::unique_ptr<TMVantaApp> application;
    return application;
}

std::unique_ptr<TOcRegistrar>& RegistrarHolder() {
    static std::unique_ptr<TOcRegistrar> registrar;
    return registrar;
}

TRegList DocumentList(const char* progId, const char* description, const char* extension, const char* format0,
                      const char* format1) {
    TRegList list = {
        {"progid", progId},
        {"description", description},
        {"menuname", "Mirovanta"},
        {"extension", extension},
        {"docfilter", std::string("*.") + extension},
        {"docflags", "0x4C202000"},
        {"insertable", ""},
        {"verb0", "&Edit"},
        {"verb1", "&Open"},
        {"format0", format0},
    };
    if (format1 != nullptr) {
        list.push_back({"format1", format1});
    }
    return list;
}

} // namespace

// Registration

const TRegList& ApplicationRegistration() {
    static const TRegList list = {
        {"clsid", ApplicationClassId},
        {"appname", "Mirovanta"},
        {"description", "Mirovanta"},
    };
    return list;
}

// Formats are the clipboard format, aspect, medium and direction.
TRegLink* DocumentRegistrations() {
    static const TRegList statistics =
        DocumentList("Mirovanta.1DStatisticsPage.1", "Mirovanta 1D Statistics Page", "mvg1d",
                     "Embed Source,1,8,1", "3,1,1056,1");
    static const TRegList graph =
        DocumentList("Mirovanta.2DGraphPage.1", "Mirovanta 2D Graph Page", "mvg2d", "8,1,1025,1", nullptr);
    static const TRegList graph3d = DocumentList("Mirovanta.3DGraphPage.1", "Mirovanta 3D Graph Page",
                                                 "mvg3d", "Embed Source,1,8,1", "3,1,1056,1");
    static TRegLink* head = nullptr;
    // Appended in this order as they are made.
    [[maybe_unused]] static const TRegLink links[] = {{statistics, head}, {graph, head}, {graph3d, head}};
    return head;
}

// The factory and the entry

TMVantaApp* CreateOcApplication(uint32_t flags) {
    auto application = std::make_unique<TMVantaApp>(mvstring(u"Mirovanta"));
    if ((flags & amEmbedding) != 0 || (flags & amExeMode) == 0) {
        application->SetCmdShow(SW_HIDE);
    }
    application->LaunchFlags = flags;
    application->FullFrame = true;
    application->Start();
    FullFrameApplication() = std::move(application);
    return FullFrameApplication().get();
}

IUnknown* OcAppFactory(IUnknown*, uint32_t flags, uint32_t) {
    std::unique_ptr<TMVantaApp>& application = FullFrameApplication();
    if ((flags & amShutdown) != 0) {
        application.reset();
        return nullptr;
    }
    if (application == nullptr) {
        CreateOcApplication(flags);
    }
    if ((flags & amRun) != 0 && application != nullptr) {
        application->TermInstance(application->MessageLoop());
        application.reset();
    }
    return nullptr;
}

int OwlMain(int argc, char* argv[]) {
    StartRequest().pages.clear();
    std::u16string commandLine;
    for (int i = 1; i < argc; ++i) {
        // The launch switch tells the registrar how to start; it is no page.
        if (std::string_view(argv[i]) != "-Embedding") {
            StartRequest().pages.push_back(mvstring::FromUtf8(argv[i]));
        }
        commandLine += (i > 1 ? u" " : u"") + Utf8ToUtf16(argv[i]);
    }
    try {
        RegistrarHolder() = std::make_unique<TOcRegistrar>(ApplicationRegistration(), &OcAppFactory,
                                                           commandLine, DocumentRegistrations(), nullptr);
        RegistrarHolder()->Run();
    } catch (const std::exception& error) {
        std::u16string text = AnsiToWide(error.what(), GetThreadAnsiCodePage());
        text.resize(std::min<size_t>(text.size(), ExceptionTextLimit));
        MessageBoxW(nullptr, text.c_str(), u"Mirovanta Exception", MB_OK);
    }
    return -1;
}

void TMVantaApp::CmAbout() {
    TMVantaAboutDlg(GetMainWindow()).Execute();
}

// Paths are taken as they were kept: a colon is an ordinary character of a
// file name here, with no drive letters to mend.
void TMVantaApp::EvMruFileMessage(UINT id) {
    const mvstring file(RecentFiles.GetMenuText(id));
    if (!file.IsEmpty() && MdiClient != nullptr) {
        MdiClient->OpenPage(&file);
    }
}

// The main window

void TMVantaApp::InitMainWindow() {
    MdiClient = new TMVantaMDIClient();
    LPCWSTR productName = nullptr;
    const TProjectRCVersion version(GetLanguageModule());
    const mvstring title(version.GetProductName(productName) ? std::u16string_view(productName) : GetName());
    Frame = new mvframewindow(title.GetText(), MainMenuId, *MdiClient, true, nullptr);
    if ((LaunchFlags & amEmbedding) != 0) {
        MdiClient->StartPage = false;
    }
    Frame->Attr.ExStyle |= WS_EX_ACCEPTFILES;
    if ((Configuration.ConfigurationFlags & FrameMinMaxBoxes) == 0) {
        Frame->Attr.Style &= ~(WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
    }
    if ((Configuration.ConfigurationFlags & FrameSystemMenu) == 0) {
        Frame->Attr.Style &= ~WS_SYSMENU;
    }
    Frame->SetIcon(this, MainIconId);
    Frame->SetIconSm(this, MainIconId);
    Frame->Attr.AccelTable = MAKEINTRESOURCEW(MainAcceleratorsId);
    Frame->SettingsKey = SettingsKey;

    const int height = -MulDiv(StatusBarPoints, TScreenDC().GetDeviceCaps(LOGPIXELSY), 72);
    StatusBar = new TStatusBar(Frame, TGadget::Recessed, TStatusBar::SizeGrip,
                               new TFont(StatusBarFace, height, 0, 0, 0, FW_NORMAL,
                                         DEFAULT_PITCH | FF_DONTCARE, 0, 0, 0, DEFAULT_CHARSET));
    if (IsRightToLeftLocale(LOCALE_USER_DEFAULT) && IsRightToLeft()) {
        StatusBar->Attr.ExStyle |= WS_EX_LAYOUTRTL;
    }
    Frame->Insert(*StatusBar, TDecoratedFrame::Bottom);
    ShowSplash();
    QuitPosted = false;
    OfferOpeningModeDialog();
    ApplyArabicChoice();
    SetMainWindow(Frame);
}

// Shown while the application starts, unless it runs embedded or the
// configuration leaves it out; no picture, no splash.
void TMVantaApp::ShowSplash() {
    if ((Configuration.ConfigurationFlags & ShowSplashScreen) == 0 || (LaunchFlags & amEmbedding) != 0) {
        return;
    }
    const TDib picture(GetLanguageModule(), SplashBitmapId);
    if (!picture.IsOK()) {
        return;
    }
    delete Splash;
    Splash =
        new TSplashWindow(picture, SplashWidth, SplashHeight,
                          TSplashWindow::ShrinkToFit | TSplashWindow::CaptureMouse, SplashTimeOut, u"", this);
    Splash->Attr.Style &= ~WS_BORDER;
    Splash->Create();
}

// The level (and, on a right-to-left locale, the Arabic interface) chosen
// here holds from this start on; Cancel changes nothing.
void TMVantaApp::OfferOpeningModeDialog() {
    if (Preferences.ShowComplexitySelector == 0 || !OfferOpeningMode) {
        return;
    }
    const auto state = [](bool on) -> uint16_t { return on ? BST_CHECKED : BST_UNCHECKED; };
    mvopeningmodedialog::TTransferBuffer choice;
    choice.Standard = state(Preferences.ComplexityMode == 0);
    choice.Advanced = state(Preferences.ComplexityMode == 1);
    choice.FullArabic = state(Preferences.ArabicHybridVersion == 0);
    choice.ArabicMenusOnly = state(Preferences.ArabicHybridVersion != 0);
    if (mvopeningmodedialog(nullptr, choice).Execute() != IDOK) {
        return;
    }
    Preferences.ComplexityMode = choice.Standard == BST_CHECKED ? 0 : 1;
    if (choice.DontShowAgain == BST_CHECKED) {
        Preferences.ShowComplexitySelector = 0;
    }
    if (IsRightToLeftLocale(LOCALE_USER_DEFAULT)) {
        Preferences.ArabicHybridVersion = choice.ArabicMenusOnly == BST_CHECKED ? 1 : 0;
    }
}

// Arabic menus only: the language module's "_Hybrid" variant replaces it
// when it loads; either way the frame and status bar run left to right.
void TMVantaApp::ApplyArabicChoice() {
    if (!IsRightToLeftLocale(LOCALE_USER_DEFAULT) || Preferences.ArabicHybridVersion == 0) {
        return;
    }
    char16_t file[ModulePathLimit] = {};
    const DWORD length =
        languageLibrary_ != nullptr ? GetModuleFileNameW(languageLibrary_, file, ModulePathLimit) : 0;
    const std::u16string path(file, length);
    if (const size_t dot = path.rfind(u'.'); length > 0 && dot != std::u16string::npos) {
        if (HINSTANCE hybrid =
                LoadLibraryW((path.substr(0, dot) + std::u16string(HybridModuleSuffix)).c_str())) {
            ReleaseLanguageLibrary();
            languageLibrary_ = hybrid;
            SetLanguageModule(hybrid);
        }
    }
    Frame->Attr.ExStyle &= ~WS_EX_LAYOUTRTL;
    StatusBar->Attr.ExStyle &= ~WS_EX_LAYOUTRTL;
    LPCWSTR productName = nullptr;
    const TProjectRCVersion version(GetLanguageModule());
    if (version.GetProductName(productName)) {
        Frame->SetCaption(productName);
    }
}

// Every page may close; then the preferences and the frame's arrangement
// are kept for the next start.
bool TMVantaApp::CanClose() {
    if (!TApplication::CanClose()) {
        return false;
    }
    if (FullFrame) {
        Preferences.Save();
    }
    if (Frame != nullptr && Frame->IsWindow()) {
        Frame->SaveSettings(mvstring());
    }
    return true;
}

// The layout comes once the frame and its command bars exist; the pages
// named at the start open before the start page would be made.
void TMVantaApp::StartFullFrame() {
    Preferences.Load();
    TellOfDamagedSettings();
    TApplication::InitInstance();
    if (Frame == nullptr || !Frame->IsWindow() || QuitPosted) {
        return;
    }
    Frame->LoadSettings(mvstring());
    for (const mvstring& page : StartRequest().pages) {
        MdiClient->OpenPage(&page);
    }
    StartRequest().pages.clear();
    OpenDdeBridge();
}

// A settings file that could not be read was kept aside when the settings
// were read: the user hears of it once, before the level is asked again.
void TMVantaApp::TellOfDamagedSettings() {
    const std::string kept = TakeDamagedSettingsFile();
    if (kept.empty()) {
        return;
    }
    const HINSTANCE module = GetLanguageModule();
    mvstring text;
    mvstring caption;
    text.LoadString(SettingsResetTextId, module);
    caption.LoadString(SettingsResetCaptionId, module);
    std::u16string message(text.View());
    if (const size_t at = message.find(u"%s"); at != std::u16string::npos) {
        message.replace(at, 2, Utf8ToUtf16(kept));
    }
    MessageBoxW(nullptr, message.c_str(), caption.GetText(), MB_OK | MB_ICONEXCLAMATION);
}

// The program may have taken the bus name at its start, before this
// window existed; the commands posted meanwhile reach it now.
void TMVantaApp::OpenDdeBridge() {
    std::unique_ptr<mvddebridge> bridge = mvddebridge::TakeClaimed();
    int opened = mvddebridge::NoSessionBus;
    if (bridge != nullptr) {
        opened = bridge->SetTarget(Frame->GetHandle());
    } else {
        bridge = std::make_unique<mvddebridge>();
        opened = bridge->Open(Frame->GetHandle());
    }
    if (opened == mvddebridge::Opened) {
        ddeBridge_ = std::move(bridge);
        return;
    }
    // Said once in a process, however many application objects it starts.
    static bool said = false;
    if (said) {
        return;
    }
    said = true;
    std::fputs(opened == mvddebridge::NameTaken
                   ? "mirovanta: another instance takes the session's DDE commands; this one takes none\n"
                   : "mirovanta: no session bus; DDE commands of other programs cannot reach this instance\n",
               stderr);
}
