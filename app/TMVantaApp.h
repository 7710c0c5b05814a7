// TMVantaApp: the one application object of the library, a class-library
// application. At start it chooses the language module through which every
// text is loaded; it holds the settings key, the preferences, the equation
// history, the results text and the state that all pages share, and offers
// the services that every subsystem calls (results, help-file paths, web
// addresses). While it lives, equations and branches reach it through the
// application link it installs (mvapplicationlink), and the rest of the
// program through TMVantaApp::GetApplicationObject.
// It owns the printer, made on first use (GetPrinter).
// It owns the help window, made on first use. On the full-frame road
// (TMVantaAppFullFrame.cpp) it also makes the main window: the frame with
// its command bars, the MDI client of the pages and the status bar.
// It owns the status box, the function calculator and the on-screen
// keyboard, and answers the application's own commands (help, tool
// windows, whiteboard mode, toolbar layouts, preferences) and messages
// (activation, dropped and recent files, DDE, the colour pickers).
// On the full-frame road it takes DDE commands of other programs over the
// session bus while its main window lives (mvddebridge).
// The full-frame start also shows the splash window and may offer the
// opening-mode dialog, and loads the hybrid variant of a right-to-left
// language module when the user chose Arabic menus only.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "app/mvapplicationoptions.h"
#include "app/mvfunctioncalculator.h"
#include "app/mvinstructionswindowmanager.h"
#include "core/mvdoublelist.h"
#include "core/mvstring.h"
#include "platform/owl/TApplication.h"
#include "platform/owl/TOpenSaveDialog.h"
#include "platform/owl/TRecentFiles.h"
#include "platform/win/winaccel.h"
#include "platform/win/windef.h"
#include "resources/mvresources.h"

class mvapplicationlink;
class mvddebridge;
class mvkeyboard;
class mvstatusboxdialog;
class TCommandEnabler;
class mvhelpwindow;
class mvframewindow;
class TMVantaMDIClient;
class TStatusBar;
class TSplashWindow;
class mvprinter;
class mvresultsboxdialog;
class TWindow;

class TMVantaApp : public TApplication {
public:
    // The name the library's start-up gives the application.
    static constexpr std::u16string_view ControlApplicationName = u"Mirovanta ActiveX App";
    // The application's settings key under HKEY_CURRENT_USER, and the subkey
    // of it that holds this version's preferences.
    static constexpr std::u16string_view ApplicationKey = u"Software\\Tarnwick Rareruzedi Ltd.\\Mirovanta";
    static constexpr std::u16string_view VersionSubkey = u"4.0";
    // Configuration flag bits (the others are read by nobody).
    static constexpr int ShowSplashScreen = 0x1;
    static constexpr int FrameMinMaxBoxes = 0x2;
    static constexpr int FrameSystemMenu = 0x4;
    static constexpr int AskToSaveChanges = 0x20;
    static constexpr int ShowInstructionsAtSetup = 0x80;
    static constexpr int TabbedWorkspaceFrame = 0x200;
    static constexpr int IgnoreEmptyInstructions = 0x800;
    static constexpr int DefaultConfigurationFlags = 887;
    // The recent files kept, and the longest file part of their menu entries.
    static constexpr int RecentFilesKept = 5;
    static constexpr int RecentFileMenuText = 30;
    // How long the splash window of the full application stays, in milliseconds.
    static constexpr UINT SplashTimeOutDefault = 4000;

    // The start-up configuration.
    struct TConfiguration {
        mvstring TitleBarText; // title of a page opened at start, when not empty
        int ConfigurationFlags = DefaultConfigurationFlags;
    };
    // The results box: its window (made on first use, kept when closed),
    // every text ever added, and the copy handed to the window.
    struct TResultsBox {
        mvresultsboxdialog* Window = nullptr;
        mvstring ResultsText;
        mvstring TransferText;
    };

    // module is the application's own module, whose folder holds the
    // "Languages" folder and whose resources serve when no language module
    // is found.
    explicit TMVantaApp(const mvstring& name = mvstring(ControlApplicationName),
                        HINSTANCE module = GetLibraryInstance());
    ~TMVantaApp() override;

    // The running application object when it is a TMVantaApp, else null
    // (callers then skip the service they wanted).
    static TMVantaApp* GetApplicationObject();

    // Chooses the language module: <module folder>Languages/mvanta<ABBR>.dll
    // for the user locale's three-letter language abbreviation, else the
    // same with its first two letters, else the application's own module.
    // Makes no main window, unless the application runs the full-frame road
    // (FullFrame): then the frame is made, shown and given its command-bar
    // layout.
    void InitInstance() override;
    // The full-frame road's main window: the MDI client, the frame titled
    // with the product's name, its styles, icons and status bar.
    void InitMainWindow() override;
    // Whether the application may end: every page may close. The full
    // application then saves the frame's arrangement.
    bool CanClose() override;
    // Gives back a loaded language module (the built-in resources serve
    // again) and returns status.
    int TermInstance(int status) override;

    // Appends text and a separator rule to the results text, and to the
    // results box while its window exists.
    void AddToResultsBox(const mvstring& text);
    // Makes the results box's window (once) with the results text: 1.
    int CreateResultsBox(TWindow* parent);
    // Hides the results box when it is showing, else makes and shows it:
    // the creation's result (1).
    int ToggleResultsBox(TWindow* parent);
    // The path of a help or manual file in the language's folder beside the
    // module: <module folder><ABBR>/<folder>/<file> when that file exists,
    // else the same with the two-letter abbreviation, else with "EN" (which
    // is returned whether it exists or not). Empty when the language is
    // unknown. Returns out.
    mvstring& GetHelpFilePath(mvstring& out, const mvstring& file, const mvstring& folder) const;
    // Makes the help window on first use, creates and shows it, and brings
    // it to the front: 1 when it is created and visible, else 0.
    int ShowHelpWindow();
    // Opens the help window at a topic of the language's help page; does
    // nothing when the window cannot be shown. HelpShown keeps whether the
    // topic's load started.
    void ShowContextHelp(int topic);
    // Shows a page's instructions file in the instructions window of its
    // kind, hiding the others (they show in windows of their own while there
    // is no frame with an instructions pane), or, with inWindow, opens it in
    // the instructions editor (an empty path: a new text). An empty path
    // otherwise hides the instructions, and is ignored altogether under
    // IgnoreEmptyInstructions. A failure is shown in a message box. The
    // windows open over the main window, else over the page asking (which
    // then hears from the editor the file it closed on).
    void OpenInstructions(const mvstring& path, bool inWindow, unsigned flags, TWindow* page = nullptr);
    // Opens a web address (http, https or mailto) with the desktop's default
    // handler: 1 when it started, 0 when the address was refused or nothing
    // could open it.
    int OpenUrl(const mvstring& url);
    mvstring GetSettingsKey() const { return SettingsKey; }
    // The filter of the page-file dialogs: every page file, every file.
    static std::u16string PageFileFilter();
    // The extension a file dialog gives a page file named without one.
    static std::u16string PageFileExtension();
    // The page dialogs (Open, Save As) start where a page was last opened
    // or saved: the folder of that file, kept between runs under the
    // application key's subkey PageFolderSubkey. Load takes the kept one
    // when it is still a folder.
    static constexpr std::u16string_view PageFolderSubkey = u"\\Pages";
    static constexpr const char16_t* PageFolderValue = u"LastFolder";
    void RememberPageFolder(const mvstring& pageFile);
    void LoadPageFolder();
    // The folder of the read-only data (designer files, help, templates,
    // language modules), found from the module file's place, with its
    // trailing separator; empty when the module has no file.
    std::u16string GetDataFolder() const;
    // Shows the About dialog over the main window.
    void CmAbout();
    // Ends the message loop (exit code 0) when the frame cannot run without
    // a missing component.
    void QuitOnMissingComponent();
    // The application's printer, made with the default setup on first use.
    mvprinter& GetPrinter();
    // Opens the file of a recent-files entry (its command) as a page.
    void EvMruFileMessage(UINT id);

    // Shows a status line, each TAB as three blanks, in the status bar and
    // the status box.
    void SetStatusText(const mvstring& text);
    // Help keys and help mode (F1, Shift+F1, Escape), a double click on the
    // status bar, then the windows' pre-processing.
    bool ProcessAppMsg(MSG& msg) override;
    // F1, with or without Shift, taken by a modal dialog's loop: the help of
    // that dialog. True when the message was taken.
    bool ProcessDialogMsg(MSG& msg);
    // Opens the help at the section of the dialog the window belongs to (one
    // of the program's dialogs or property sheets, as its "?" button does),
    // else at the contents.
    void ShowDialogHelp(HWND window);
    // Shows the results box in its pane unless it is visible already; the
    // flags are the pane's (pages pass 9).
    void ShowResultsBox(unsigned flags);
    // Turns whiteboard mode on or off (the keyboard and the pages' theme as
    // the whiteboard options say): 1.
    int SetWhiteboardMode(bool on);
    bool IsWhiteboardMode() const;
    // Makes the keyboard on first use and creates its window: 1.
    int CreateKeyboard();

    // Commands and messages of the application.
    void CmHelp();
    void CmUsingHelp();
    void CmTutorials();
    void CmManual();
    void CmResources();
    void CmWebsite();
    // Opens a web page with the desktop's browser, or says why it cannot.
    void OpenWebPage(const mvstring& address);
    // An error box of the text (its "%s" replaced by the address).
    void ReportOpenFailure(int textId, const mvstring& address);
    void CmStatusBar();
    void CmStatusBox();
    void CmResultsBox();
    void CmFunctionCalculator();
    void CmKeyboard();
    void CmWhiteboardMode();
    void CmLoadToolbars();
    void CmSaveToolbars();
    void CmPreferences();
    void CmCopyStatusBarText();
    void CeExit(TCommandEnabler& enabler);
    void CeStatusBar(TCommandEnabler& enabler);
    void CeStatusBox(TCommandEnabler& enabler);
    void CeResultsBox(TCommandEnabler& enabler);
    void CeFunctionCalculator(TCommandEnabler& enabler);
    void CeKeyboard(TCommandEnabler& enabler);
    void CeWhiteboardMode(TCommandEnabler& enabler);
    void CePreferences(TCommandEnabler& enabler);
    // Messages the main window hands on: WM_ACTIVATEAPP, WM_SETTINGCHANGE,
    // WM_DROPFILES, WM_INPUTLANGCHANGE, WM_DDE_INITIATE, the DDE command
    // text (0x800A) and the colour pickers' registered message.
    LRESULT EvActivateApp(WPARAM active, LPARAM threadId);
    LRESULT EvSettingChange(WPARAM, LPARAM section);
    LRESULT EvDropFiles(WPARAM drop, LPARAM);
    LRESULT EvInputLangChange(WPARAM charSet, LPARAM layout);
    LRESULT EvDdeInitiate(WPARAM client, LPARAM initiate);
    LRESULT EvDdeCommand(WPARAM text, LPARAM);
    // The main window enabled again (a modal dialog over it has ended):
    // the pages that came meanwhile open from the message loop.
    LRESULT EvEnable(WPARAM enabled, LPARAM);
    LRESULT EvOpenPendingPages(WPARAM, LPARAM);
    LRESULT EvColorPickerMessage(WPARAM id, LPARAM colour);
    // The registered "TCOLORPICKERMESSAGE": a colour picker (wParam 5162
    // line, 5163 fill) reports a colour (lParam; above 0xFFFFFF none).
    static UINT ColorPickerMessage();

    mvstring SettingsKey;             // ApplicationKey + "\" + VersionSubkey
    mvdoublelist EquationHistory;     // copies of entered equations, newest first
    mvapplicationoptions Preferences; // its key path is SettingsKey
    TConfiguration Configuration;
    TResultsBox ResultsBox;
    int MouseMode = 0;                  // the page tool shared by all pages (0 select)
    int FastPlotting = 1;               // 1 curves plot at once, 0 step by step on the page timer
    bool OfferOpeningMode = true;       // the opening-mode dialog may be offered at this start
    bool QuitPosted = false;            // the frame gave up for a missing component
    int PrintingDepth = 0;              // nesting of print and print-preview runs
    std::unique_ptr<mvprinter> Printer; // null until the first print, preview or print set-up
    mvinstructionswindowmanager InstructionsWindows;
    mvstatusboxdialog* StatusBox = nullptr; // null until the status box is first shown
    mvfunctioncalculator FunctionCalculator;
    mvkeyboard* Keyboard = nullptr;     // null until first use
    bool ContextHelpMode = false;       // Shift+F1 help mode: the next command opens its help
    HCURSOR HelpCursor = nullptr;       // the help-mode cursor, null outside help mode
    mvhelpwindow* HelpWindow = nullptr; // null until first use
    bool HelpShown = false;             // the last help navigation started
    // The full-frame road: set before start-up by the application factory.
    bool FullFrame = false;
    uint32_t LaunchFlags = 0;              // the registrar's launch-mode flags
    TMVantaMDIClient* MdiClient = nullptr; // owned by the frame
    mvframewindow* Frame = nullptr;        // the main window, owned by the application
    TStatusBar* StatusBar = nullptr;       // owned by the frame
    TSplashWindow* Splash = nullptr;       // the splash of this start; null when none was shown
    UINT SplashTimeOut = SplashTimeOutDefault;
    TOpenSaveDialog::TData FileDialogData; // shared by the Open and Save As dialogs
    TRecentFiles RecentFiles{std::u16string(ApplicationKey), RecentFilesKept, RecentFileMenuText};

private:
    // Navigates the help window (shown first) to the help page: the
    // contents (ContentsHelpMode) or a topic (mvhelpwindow::TopicMode).
    void NavigateHelp(int mode, int topic);
    void LeaveHelpMode();
    // The message filter hook of the modal dialogs' loops, which run outside
    // ProcessAppMsg: ProcessDialogMsg of the running application.
    static LRESULT DialogMessageFilter(int code, WPARAM unused, LPARAM message);
    // Makes, shows and lays out the main window of the full-frame road.
    void StartFullFrame();
    // Says that the settings were reset when the settings file read at the
    // start was damaged (and where it was kept).
    void TellOfDamagedSettings();
    // Offers the main window to other programs' DDE commands; without the
    // session bus, or with another instance holding its name, the
    // application runs on without them (said once on stderr).
    void OpenDdeBridge();
    // The splash window of the full application's start.
    void ShowSplash();
    // The opening-mode dialog, when the preferences and this start allow it.
    void OfferOpeningModeDialog();
    // On a right-to-left locale: the "_Hybrid" variant of the language
    // module when Arabic menus only were chosen, and the frame laid out
    // left to right.
    void ApplyArabicChoice();
    void ReleaseLanguageLibrary();
    // Opens the pages other programs asked for, each once, when the main
    // window can take them (made, and no modal dialog over it); then shows
    // the main window with the last of them active, its toolbars and menus
    // those of its kind.
    void OpenPendingPages();

    HINSTANCE languageLibrary_ = nullptr; // the language module loaded by InitInstance
    std::unique_ptr<mvapplicationlink> link_;
    std::unique_ptr<mvddebridge> ddeBridge_;    // null unless the full application took the bus name
    mvapplicationlink* previousLink_ = nullptr; // the link this application replaced
    std::vector<mvstring> pendingPages_;        // asked for by other programs, not yet opened
    bool openingPages_ = false;
    HHOOK dialogFilter_ = nullptr;

    DECLARE_RESPONSE_TABLE(TMVantaApp);
};
