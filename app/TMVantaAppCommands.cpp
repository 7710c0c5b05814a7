// The application's own commands and messages: the ones every window hands
// on to it (help, tool windows, whiteboard mode, toolbar layouts,
// preferences, About), their command enablers, and the messages of the
// main window that are the application's (activation, dropped files, DDE,
// the colour pickers).
#include "app/TMVantaApp.h"
#include "core/mvcommandids.h"

#include <string>
#include <string_view>
#include <vector>

#include "app/TDDECommandParser.h"
#include "app/TDDEServer.h"
#include "app/TMVantaMDIBaseChild.h"
#include "app/TMVantaMDIClient.h"
#include "app/mvframewindow.h"
#include "app/mvhelpwindow.h"
#include "app/mvkeyboard.h"
#include "app/mvpagefile.h"
#include "core/mvstringlocale.h"
#include "platform/owl/TButtonGadget.h"
#include "platform/owl/TCommandEnabler.h"
#include "platform/owl/TMDIChild.h"
#include "platform/owl/TOpenSaveDialog.h"
#include "platform/owl/TPrintDialog.h"
#include "platform/owl/TStatusBar.h"
#include "platform/win/dde.h"
#include "platform/win/mvshell.h"
#include "platform/win/winclipboard.h"
#include "platform/win/windialog.h"
#include "platform/win/windropfiles.h"
#include "ui/mvdialog.h"
#include "ui/mvprinter.h"
#include "ui/mvpropertysheet.h"
#include "ui/mvresultsboxdialog.h"
#include "ui/mvstatusboxdialog.h"

namespace {
// The section a settings change names when the default printer changed.
constexpr std::u16string_view SettingsSectionOfPrinter = u"windows";
constexpr UINT CmExitId = 24310;
constexpr UINT DdeCommandMessage = 0x800A;
// Posted to the main window: open the pages other programs asked for.
constexpr UINT OpenPendingPagesMessage = 0x800B;
// The keyboard language changed.
constexpr UINT WmInputLangChange = 0x0051;

constexpr int ContentsHelpMode = 1;
constexpr int TutorialsTopic = CmTutorialsId;
constexpr int UsingHelpTopic = CmUsingHelpId;
constexpr int ResultsPaneId = 5049;
constexpr int ResultsPaneDirection = 1;
// Pane states of the results box: shown (2) or to be opened and selected (9).
constexpr unsigned ResultsPaneShown = 2;
constexpr unsigned ResultsPaneOpen = 9;

constexpr int ErrorCaptionId = 4000;
constexpr int ManualNeedsReaderId = 65224;
constexpr int WebPageNeedsBrowserId = 16400;
constexpr int ConfigurationFileId = 16239;
constexpr int AllFilesId = 16234;
constexpr std::u16string_view ManualFile = u"Mirovanta Manual.pdf";
// The maker's web pages.
constexpr std::u16string_view WebsiteAddress = u"https://www.mirovanta.com/";
constexpr std::u16string_view ResourcesAddress = u"https://www.mirovanta.com/resources/";
constexpr LPCWSTR DdeTopic = u"system";
constexpr std::u16string_view DdeOpenCommand = u"open";
// The designer files of the levels.
constexpr std::u16string_view AppPathMarker = u"$APPPATH";
constexpr std::u16string_view StandardDesignerFile = u"junior.xml";
constexpr std::u16string_view AdvancedDesignerFile = u"advanced.xml";
constexpr UINT ToolbarFileDialogFlags =
    OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_ENABLESIZING;

int CheckState(bool on) {
    return on ? TCommandEnabler::Checked : TCommandEnabler::Unchecked;
}

bool IsShowing(const TWindow* window) {
    return window != nullptr && window->IsWindow() && window->IsWindowVisible();
}

std::u16string Replaced(std::u16string_view text, char16_t from, std::u16string_view to) {
    std::u16string out;
    for (char16_t c : text) {
        if (c == from) {
            out += to;
        } else {
            out += c;
        }
    }
    return out;
}

bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char16_t c) {
            return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
        };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

// The toolbar layout file ("*.mvc") chosen in an open or save dialog over
// the main window goes to the frame; a file the frame cannot read changes
// nothing and tells nothing.
void RunToolbarFileDialog(TMVantaApp& application, bool save) {
    if (application.Frame == nullptr) {
        return;
    }
    TOpenSaveDialog::TData data(ToolbarFileDialogFlags);
    data.Filter = std::u16string(mvstring::LoadLanguageText(ConfigurationFileId).View()) +
                  u" (*.mvc)|*.mvc|" + std::u16string(mvstring::LoadLanguageText(AllFilesId).View()) +
                  u" (*.*)|*.*|";
    data.DefExt = u"*.mvc";
    TWindow* owner = application.GetMainWindow();
    if (save) {
        if (TFileSaveDialog(owner, data).Execute() == IDOK) {
            application.Frame->SaveSettings(mvstring(std::u16string_view(data.FileName)));
        }
    } else if (TFileOpenDialog(owner, data).Execute() == IDOK) {
        application.Frame->LoadSettings(mvstring(std::u16string_view(data.FileName)));
    }
}

// The command-bar designer file of the level: the user's own copy, else
// the one beside the library.
void LoadLevelDesignerFile(mvframewindow& frame, int level) {
    const std::u16string_view file = level != 0 ? AdvancedDesignerFile : StandardDesignerFile;
    if (frame.LoadDesignerFile(frame.UserDesignerFile()) < 1) {
        frame.LoadDesignerFile(mvstring(std::u16string(AppPathMarker) + std::u16string(file)));
    }
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TMVantaApp, TApplication)
    EV_COMMAND(CmHelpId, CmHelp),
    EV_COMMAND(CmUsingHelpId, CmUsingHelp),
    EV_COMMAND(CmTutorialsId, CmTutorials),
    EV_COMMAND(CmManualId, CmManual),
    EV_COMMAND(CmResourcesId, CmResources),
    EV_COMMAND(CmWebsiteId, CmWebsite),
    EV_COMMAND(CmAboutId, CmAbout),
    EV_MESSAGE(WM_ACTIVATEAPP, EvActivateApp),
    EV_MESSAGE(WM_SETTINGCHANGE, EvSettingChange),
    EV_MESSAGE(WM_DROPFILES, EvDropFiles),
    EV_MESSAGE(WmInputLangChange, EvInputLangChange),
    EV_MESSAGE(WM_DDE_INITIATE, EvDdeInitiate),
    EV_MESSAGE(DdeCommandMessage, EvDdeCommand),
    EV_MESSAGE(WM_ENABLE, EvEnable),
    EV_MESSAGE(OpenPendingPagesMessage, EvOpenPendingPages),
    EV_COMMAND_ENABLE(CmExitId, CeExit),
    EV_COMMAND_ENABLE(CmStatusBarId, CeStatusBar),
    EV_COMMAND_ENABLE(CmStatusBoxId, CeStatusBox),
    EV_COMMAND_ENABLE(CmResultsBoxId, CeResultsBox),
    EV_COMMAND_ENABLE(CmFunctionCalculatorId, CeFunctionCalculator),
    EV_COMMAND_ENABLE(CmKeyboardId, CeKeyboard),
    EV_COMMAND_ENABLE(CmWhiteboardModeId, CeWhiteboardMode),
    EV_COMMAND(CmStatusBarId, CmStatusBar),
    EV_COMMAND(CmStatusBoxId, CmStatusBox),
    EV_COMMAND(CmResultsBoxId, CmResultsBox),
    EV_COMMAND(CmFunctionCalculatorId, CmFunctionCalculator),
    EV_COMMAND(CmKeyboardId, CmKeyboard),
    EV_COMMAND(CmWhiteboardModeId, CmWhiteboardMode),
    EV_COMMAND(CmLoadToolbarsId, CmLoadToolbars),
    EV_COMMAND(CmSaveToolbarsId, CmSaveToolbars),
    EV_COMMAND_ENABLE(CmPreferencesId, CePreferences),
    EV_COMMAND(CmPreferencesId, CmPreferences),
    EV_COMMAND(CmCopyStatusBarTextId, CmCopyStatusBarText),
    EV_MESSAGE(TMVantaApp::ColorPickerMessage(), EvColorPickerMessage),
END_RESPONSE_TABLE;
// clang-format on

UINT TMVantaApp::ColorPickerMessage() {
    static const UINT message = RegisterWindowMessageW(u"TCOLORPICKERMESSAGE");
    return message;
}

// Help

void TMVantaApp::CmHelp() {
    NavigateHelp(ContentsHelpMode, 0);
}

// The help window's own page on finding and reading help.
void TMVantaApp::CmUsingHelp() {
    NavigateHelp(mvhelpwindow::TopicMode, UsingHelpTopic);
}

void TMVantaApp::CmTutorials() {
    NavigateHelp(mvhelpwindow::TopicMode, TutorialsTopic);
}

void TMVantaApp::CmManual() {
    mvstring path;
    GetHelpFilePath(path, mvstring(ManualFile), mvstring());
    if (!OpenDocument(path.View())) {
        ReportOpenFailure(ManualNeedsReaderId, mvstring());
    }
}

// The resources come from the maker's web page: no resources program is
// installed beside the library.
void TMVantaApp::CmResources() {
    OpenWebPage(mvstring(ResourcesAddress));
}

void TMVantaApp::CmWebsite() {
    OpenWebPage(mvstring(WebsiteAddress));
}

// Without a web browser the desktop opens nothing: the user is told what
// is missing and given the address to open elsewhere.
void TMVantaApp::OpenWebPage(const mvstring& address) {
    if (OpenUrl(address) < 1) {
        ReportOpenFailure(WebPageNeedsBrowserId, address);
    }
}

void TMVantaApp::ReportOpenFailure(int textId, const mvstring& address) {
    std::u16string text(mvstring::LoadLanguageText(textId).View());
    if (const size_t at = text.find(u"%s"); at != std::u16string::npos) {
        text.replace(at, 2, address.View());
    }
    const HWND owner = GetMainWindow() != nullptr ? GetMainWindow()->GetHandle() : nullptr;
    MessageBoxW(owner, text.c_str(), mvstring::LoadLanguageText(ErrorCaptionId).GetText(),
                MB_OK | MB_ICONEXCLAMATION);
}

bool TMVantaApp::ProcessAppMsg(MSG& msg) {
    switch (msg.message) {
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
    case WM_INITMENU:
        if (ContextHelpMode) {
            SetCursor(HelpCursor);
            return true;
        }
        break;
    case WM_KEYDOWN:
        if (msg.wParam == VK_F1) {
            if ((GetKeyState(VK_SHIFT) & 0x8000) != 0) {
                ContextHelpMode = true;
                HelpCursor = LoadCursorW(nullptr, IDC_HELP);
                SetCursor(HelpCursor);
            } else {
                ShowDialogHelp(msg.hwnd);
            }
            return true;
        }
        if (msg.wParam == VK_ESCAPE && ContextHelpMode) {
            LeaveHelpMode();
            return true;
        }
        break;
    case WM_COMMAND:
        if (ContextHelpMode || (GetKeyState(VK_F1) & 0x8000) != 0) {
            LeaveHelpMode();
            NavigateHelp(mvhelpwindow::TopicMode, LOWORD(msg.wParam));
            return true;
        }
        break;
    case WM_LBUTTONDBLCLK:
        if (StatusBar != nullptr && msg.hwnd == StatusBar->GetHandle()) {
            CmStatusBox();
        }
        break;
    default:
        break;
    }
    return TApplication::ProcessAppMsg(msg);
}

bool TMVantaApp::ProcessDialogMsg(MSG& msg) {
    if (msg.message != WM_KEYDOWN || msg.wParam != VK_F1 || (GetKeyState(VK_CONTROL) & 0x8000) != 0) {
        return false;
    }
    ShowDialogHelp(msg.hwnd);
    return true;
}

// A dialog's own help is what its Help button shows, else its "?" button
// (the section of its template; a sheet's: of its current page).
void TMVantaApp::ShowDialogHelp(HWND window) {
    HWND root = window != nullptr ? GetAncestor(window, GA_ROOT) : nullptr;
    TWindow* dialog = root != nullptr ? TWindow::GetWindowPtr(root) : nullptr;
    HWND helpButton = root != nullptr ? GetDlgItem(root, IDHELP) : nullptr;
    if (dynamic_cast<mvdialog*>(dialog) != nullptr && helpButton != nullptr && IsWindowEnabled(helpButton)) {
        dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDHELP, BN_CLICKED), reinterpret_cast<LPARAM>(helpButton));
        return;
    }
    if (dynamic_cast<mvdialog*>(dialog) != nullptr || dynamic_cast<mvpropertysheet*>(dialog) != nullptr) {
        dialog->SendMessage(WM_SYSCOMMAND, SC_CONTEXTHELP, 0);
        return;
    }
    NavigateHelp(ContentsHelpMode, 0);
}

LRESULT TMVantaApp::DialogMessageFilter(int code, WPARAM unused, LPARAM message) {
    TMVantaApp* application = GetApplicationObject();
    if (code == MSGF_DIALOGBOX && application != nullptr && message != 0 &&
        application->ProcessDialogMsg(*reinterpret_cast<MSG*>(message))) {
        return 1;
    }
    return CallNextHookEx(application != nullptr ? application->dialogFilter_ : nullptr, code, unused,
                          message);
}

void TMVantaApp::LeaveHelpMode() {
    ContextHelpMode = false;
    HelpCursor = nullptr;
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
}

// Status bar, status box and results box

void TMVantaApp::SetStatusText(const mvstring& text) {
    const std::u16string shown = Replaced(text.View(), u'\t', u"   ");
    if (StatusBar != nullptr) {
        StatusBar->SetText(shown.c_str());
    }
    if (StatusBox != nullptr && StatusBox->IsWindow()) {
        SetDlgItemTextW(StatusBox->GetHandle(), mvstatusboxdialog::TextId, shown.c_str());
    }
}

// The frame lays its client out again for the bar's new state.
void TMVantaApp::CmStatusBar() {
    if (Frame == nullptr || StatusBar == nullptr) {
        return;
    }
    StatusBar->ShowWindow(StatusBar->IsWindowVisible() ? SW_HIDE : SW_SHOW);
    const TRect client = Frame->GetClientRect();
    Frame->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
}

void TMVantaApp::CeStatusBar(TCommandEnabler& enabler) {
    enabler.SetCheck(CheckState(IsShowing(StatusBar)));
}

void TMVantaApp::CmStatusBox() {
    if (IsShowing(StatusBox)) {
        StatusBox->ShowWindow(SW_HIDE);
        return;
    }
    if (StatusBox == nullptr) {
        StatusBox = new mvstatusboxdialog(GetMainWindow());
    }
    if (!StatusBox->IsWindow()) {
        StatusBox->Create();
    }
    const std::u16string text =
        StatusBar != nullptr ? std::u16string(StatusBar->GetText()) : std::u16string();
    SetDlgItemTextW(StatusBox->GetHandle(), mvstatusboxdialog::TextId, Replaced(text, u'\t', u"   ").c_str());
    if (!StatusBox->IsWindowVisible()) {
        StatusBox->ShowWindow(SW_SHOW);
    }
}

void TMVantaApp::CeStatusBox(TCommandEnabler& enabler) {
    enabler.SetCheck(CheckState(IsShowing(StatusBox)));
}

void TMVantaApp::CmResultsBox() {
    if (Frame == nullptr) {
        return;
    }
    CreateResultsBox(Frame);
    const bool showing = IsShowing(ResultsBox.Window);
    const int pane = Frame->ShowInPane(ResultsBox.Window, ResultsPaneId, ResultsPaneDirection,
                                       showing ? ResultsPaneShown : ResultsPaneOpen);
    // A box in a pane is shown and hidden with its pane; one of its own is toggled.
    if (pane == 0 || (!showing && !IsShowing(ResultsBox.Window))) {
        ToggleResultsBox(Frame);
    }
}

void TMVantaApp::ShowResultsBox(unsigned flags) {
    if (IsShowing(ResultsBox.Window)) {
        return;
    }
    TWindow* parent = Frame != nullptr ? static_cast<TWindow*>(Frame) : GetMainWindow();
    CreateResultsBox(parent);
    if (Frame != nullptr &&
        Frame->ShowInPane(ResultsBox.Window, ResultsPaneId, ResultsPaneDirection, flags) == 2) {
        return;
    }
    // The pane may have brought it into view already.
    if (!IsShowing(ResultsBox.Window)) {
        ToggleResultsBox(parent);
    }
}

void TMVantaApp::CeResultsBox(TCommandEnabler& enabler) {
    enabler.SetCheck(CheckState(IsShowing(ResultsBox.Window)));
}

void TMVantaApp::CmCopyStatusBarText() {
    if (StatusBar == nullptr) {
        return;
    }
    const std::u16string text = Replaced(StatusBar->GetText(), u'\t', u"\r\n");
    mvSetClipboardText(GetMainWindow() != nullptr ? GetMainWindow()->GetHandle() : nullptr, text);
}

// Function calculator

void TMVantaApp::CmFunctionCalculator() {
    FunctionCalculator.ShowOrHide(GetMainWindow());
}

void TMVantaApp::CeFunctionCalculator(TCommandEnabler& enabler) {
    enabler.SetCheck(CheckState(FunctionCalculator.IsShown()));
}

// Keyboard and whiteboard mode

int TMVantaApp::CreateKeyboard() {
    if (Keyboard == nullptr) {
        Keyboard = new mvkeyboard(nullptr);
    }
    if (!Keyboard->IsWindow()) {
        // Over the pages, below the main window's menu bar and toolbars.
        TWindow* main = GetMainWindow();
        Keyboard->PlaceIn(main != nullptr && main->IsWindow() ? main->GetHandle() : nullptr);
        Keyboard->Create();
    }
    return 1;
}

// The keyboard shows without taking the activation, so the focus stays in
// the control it types into.
void TMVantaApp::CmKeyboard() {
    if (IsShowing(Keyboard)) {
        Keyboard->ShowWindow(SW_HIDE);
        return;
    }
    CreateKeyboard();
    if (!Keyboard->IsWindowVisible()) {
        Keyboard->ShowWindow(SW_SHOWNA);
    }
}

void TMVantaApp::CeKeyboard(TCommandEnabler& enabler) {
    enabler.SetCheck(CheckState(IsShowing(Keyboard)));
}

int TMVantaApp::SetWhiteboardMode(bool on) {
    const int32_t options = Preferences.IWBModeOptions;
    if (on) {
        if ((options & mvapplicationoptions::WhiteboardShowKeyboard) != 0) {
            CreateKeyboard();
            if (!Keyboard->IsWindowVisible()) {
                Keyboard->ShowWindow(SW_SHOWNA);
            }
        }
        if ((options & mvapplicationoptions::WhiteboardTheme) != 0 && MdiClient != nullptr) {
            if (TMVantaMDIBaseChild* page = MdiClient->GetActivePage()) {
                page->ApplyWhiteboardTheme();
            }
        }
        Preferences.IWBMode = 1;
    } else {
        if ((options & mvapplicationoptions::WhiteboardShowKeyboard) != 0 && IsShowing(Keyboard)) {
            Keyboard->ShowWindow(SW_HIDE);
        }
        // The pages that wore the whiteboard theme take back their own look.
        for (TMDIChild* child :
             MdiClient != nullptr ? MdiClient->GetMDIChildren() : std::vector<TMDIChild*>{}) {
            if (TMVantaMDIBaseChild* page = TMVantaMDIClient::PageOf(child)) {
                page->EndWhiteboardTheme();
            }
        }
        Preferences.IWBMode = 0;
    }
    if (MdiClient != nullptr) {
        MdiClient->ApplyPreferencesToAll(Preferences, static_cast<unsigned>(-1));
    }
    return 1;
}

bool TMVantaApp::IsWhiteboardMode() const {
    return Preferences.IWBMode != 0;
}

void TMVantaApp::CmWhiteboardMode() {
    SetWhiteboardMode(!IsWhiteboardMode());
}

void TMVantaApp::CeWhiteboardMode(TCommandEnabler& enabler) {
    enabler.SetCheck(CheckState(IsWhiteboardMode()));
}

// Activation: a click on the keyboard is no reason to raise the main
// window over it.
LRESULT TMVantaApp::EvActivateApp(WPARAM active, LPARAM) {
    if (Keyboard != nullptr && Keyboard->IsActivated()) {
        Keyboard->SetActivated(false);
        return 0;
    }
    if (active != 0 && GetMainWindow() != nullptr && GetMainWindow()->IsWindow()) {
        SetWindowPos(GetMainWindow()->GetHandle(), HWND_TOP, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    }
    return 0;
}

// A new default printer takes the place of the printer made for the old
// one (with its settings); the same printer keeps them.
LRESULT TMVantaApp::EvSettingChange(WPARAM, LPARAM section) {
    const auto* name = reinterpret_cast<const WCHAR*>(section);
    if (Printer == nullptr || name == nullptr || std::u16string_view(name) != SettingsSectionOfPrinter) {
        return 0;
    }
    TPrintDialog::TData found;
    const TPrintDialog::TData& current = Printer->GetSetup();
    if (TPrintDialog(nullptr, found).GetDefaultPrinter() &&
        std::u16string_view(found.GetDeviceName()) == current.GetDeviceName() &&
        std::u16string_view(found.GetDriverName()) == current.GetDriverName() &&
        std::u16string_view(found.GetOutputName()) == current.GetOutputName()) {
        return 0;
    }
    Printer = std::make_unique<mvprinter>(this);
    return 0;
}

LRESULT TMVantaApp::EvInputLangChange(WPARAM charSet, LPARAM layout) {
    if (Keyboard != nullptr && Keyboard->IsWindow()) {
        Keyboard->SendMessage(WmInputLangChange, charSet, layout);
    }
    return 1;
}

// Toolbar layouts and preferences

void TMVantaApp::CmLoadToolbars() {
    RunToolbarFileDialog(*this, false);
}

void TMVantaApp::CmSaveToolbars() {
    RunToolbarFileDialog(*this, true);
}

void TMVantaApp::CePreferences(TCommandEnabler& enabler) {
    enabler.Enable(true);
}

// The pages take only the preferences that changed: a page is changed by
// them only where what it saves changes.
void TMVantaApp::CmPreferences() {
    const mvapplicationoptions before = Preferences;
    const int32_t level = Preferences.ComplexityMode;
    if (Preferences.Edit(GetMainWindow()) != 1) {
        return;
    }
    const unsigned changed = Preferences.ChangedFlags(before);
    if (Frame == nullptr) {
        if (MdiClient != nullptr) {
            MdiClient->ApplyPreferencesToAll(Preferences, changed);
        }
        return;
    }
    if (Preferences.ComplexityMode != level) {
        LoadLevelDesignerFile(*Frame, Preferences.ComplexityMode);
    }
    if (Preferences.UseSymbolicCalculations != 0) {
        if (auto* button = dynamic_cast<TButtonGadget*>(
                StatusBar != nullptr ? StatusBar->GadgetWithId(CmDisplaySymbolicFormId) : nullptr)) {
            button->SetButtonState(TButtonGadget::Down);
        }
        Frame->SendMessage(WM_COMMAND, CmDisplaySymbolicFormId);
    }
    Frame->ApplyPreferences(Preferences, changed);
}

// Files and DDE

LRESULT TMVantaApp::EvDropFiles(WPARAM wParam, LPARAM) {
    auto drop = reinterpret_cast<HDROP>(wParam);
    std::vector<std::u16string> names;
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        std::u16string name(DragQueryFileW(drop, i, nullptr, 0) + 1, u'\0');
        name.resize(DragQueryFileW(drop, i, name.data(), static_cast<UINT>(name.size())));
        names.push_back(std::move(name));
    }
    for (const std::u16string& name : names) {
        if (mvpagefile::IsPageFileName(name) && MdiClient != nullptr) {
            const mvstring path{std::u16string_view(name)};
            MdiClient->OpenPage(&path);
        }
    }
    DragFinish(drop);
    return 0;
}

LRESULT TMVantaApp::EvDdeInitiate(WPARAM client, LPARAM initiate) {
    AcceptDDEInitiate(GetName(), DdeTopic, GetMainWindow(), DdeCommandMessage, 0,
                      reinterpret_cast<HWND>(client), initiate);
    return 0;
}

// Each open command is kept, then opened when the main window can take it:
// a command that reaches the window while a modal dialog shows over it
// (the dialog's loop hands it on) opens after the dialog.
LRESULT TMVantaApp::EvDdeCommand(WPARAM text, LPARAM) {
    const TDDECommandParser parser(reinterpret_cast<LPCWSTR>(text));
    for (int i = 0; i < parser.GetCommandCount(); ++i) {
        if (EqualsIgnoringCase(parser.GetCommandName(i), DdeOpenCommand) && parser.GetArgumentCount(i) >= 1) {
            pendingPages_.emplace_back(parser.GetArgument(i, 0));
        }
    }
    OpenPendingPages();
    return 0;
}

LRESULT TMVantaApp::EvEnable(WPARAM enabled, LPARAM) {
    if (enabled != 0 && !pendingPages_.empty() && Frame != nullptr && Frame->IsWindow()) {
        // Not inside the dialog's ending: from the loop.
        Frame->PostMessage(OpenPendingPagesMessage);
    }
    return 0;
}

LRESULT TMVantaApp::EvOpenPendingPages(WPARAM, LPARAM) {
    OpenPendingPages();
    return 0;
}

void TMVantaApp::OpenPendingPages() {
    if (pendingPages_.empty() || openingPages_ || MdiClient == nullptr || Frame == nullptr ||
        !Frame->IsWindow() || !Frame->IsWindowEnabled()) {
        return;
    }
    // Opening a page may show a message, whose loop may hand on more commands.
    openingPages_ = true;
    while (!pendingPages_.empty()) {
        const mvstring path = pendingPages_.front();
        pendingPages_.erase(pendingPages_.begin());
        MdiClient->OpenPage(&path);
    }
    openingPages_ = false;
    if (IsIconic(Frame->GetHandle())) {
        Frame->ShowWindow(SW_RESTORE);
    }
    // The active page takes the focus, and with it shows its kind's toolbars.
    if (TMDIChild* active = MdiClient->GetActiveMDIChild()) {
        active->SetFocus();
    } else {
        Frame->SetFocus();
    }
}

LRESULT TMVantaApp::EvColorPickerMessage(WPARAM id, LPARAM colour) {
    TMDIChild* child = MdiClient != nullptr ? MdiClient->GetActiveMDIChild() : nullptr;
    if (child != nullptr && child->GetClientWindow() != nullptr) {
        return child->GetClientWindow()->SendMessage(ColorPickerMessage(), id, colour);
    }
    return 0;
}

void TMVantaApp::CeExit(TCommandEnabler& enabler) {
    RecentFiles.CeExit(enabler);
}
