/*
 * Runs the main MDI frame around two hosted components, the command bars and the docking panes.
 * Their events reach the frame through two sinks, whose handlers are set in the constructor and
 * connected when SetupWindow makes the components. The command bars must come first, because the
 * images and the panes are both given to or built on them; LayoutClient then divides the frame's
 * area. Choices made in toolbar controls are passed on to the active page or stored in the
 * application's preferences. The sinks are disconnected before the window or the components go,
 * since their handlers hold a pointer to the frame.
 */
#include "app/mvframewindow.h"

#include "app/TMVantaApp.h"
#include "app/TMVantaMDIBaseChild.h"
#include "app/TMVantaMDIClient.h"
#include "app/TMVantaMDIGraphChild.h"
#include "app/mvappresults.h"
#include "app/mvlinethicknesslistboxhost.h"
#include "app/mvslowplotslider.h"
#include "app/mvslowplotsliderhost.h"
#include "core/mvcommandids.h"
#include "core/mvstringlocale.h"
#include "platform/com/mvcomponenthost.h"
#include "platform/com/mvdispatchdriver.h"
#include "platform/com/mvdispatchrect.h"
#include "platform/commandbars/mvcommandbarwalk.h"
#include "platform/commandbars/mvimagemanager.h"
#include "platform/dockingpanes/mvdockingpanesids.h"
#include "platform/owl/TCommandEnabler.h"
#include "platform/owl/TMDIChild.h"
#include "platform/owl/TStatusBar.h"
#include "ui/mvlineselectorlistbox.h"

using mvcommandbarwalk::CountOf;
using mvcommandbarwalk::ItemOf;
using mvcommandbarwalk::ObjectOf;

namespace {

constexpr int ErrorCaptionId = 4000;
// The command that shows the results box.
// The page-window message of a toolbar's line thickness, and the factor
// from the list's points to the pages' thickness units.
constexpr UINT LineThicknessMessage = 0x503;
// For example, a choice of 2.25 points becomes 2.25 * 0.3514598 = 0.79078455, the value of
// mvapplicationoptions::DefaultThickLineThickness.
constexpr double PointsToThickness = 0.3514598;
static_assert(TMVantaApp::RecentFilesKept == 5, "the response table has one entry per recent file");

// The image manager holds the icons the command bars draw: its icon
// collection becomes theirs. False when it cannot be made or lacks its interface.
bool GiveImagesToCommandBars(HWND window, IDispatch* bars) {
    constexpr DISPID DispidManagerIcons = 1;
    constexpr DISPID DispidBarsImages = 29;
    mvcomptr<IUnknown> created;
    if (FAILED(
            AtlAxCreateControlEx(ImageManagerComponentProgId, window, nullptr, nullptr, created.Receive()))) {
        return false;
    }
    const mvcomptr<IImageManager> manager = created.As<IImageManager>();
    if (!manager) {
        return false;
    }
    mvdispatchdriver(bars).Put(DispidBarsImages,
                               mvvariant(ObjectOf(manager.Get(), DispidManagerIcons).Get()));
    return true;
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(mvframewindow, TMDIFrame)
    EV_COMMAND_ENABLE(CmToggleModesBarId, CeToggleModesBar),
    EV_COMMAND_ENABLE(CmResetPageId, CeToggleModesBar),
    EV_COMMAND_ENABLE(CmPlotControlsBarId, CeToggleModesBar),
    EV_COMMAND_AND_ID(CmToggleModesBarId, CmToggleModesBar),
    EV_COMMAND_AND_ID(CmResetPageId, CmToggleModesBar),
    EV_COMMAND_AND_ID(CmPlotControlsBarId, CmToggleModesBar),
    EV_COMMAND(CmDoNothingId, DoNothing),
    EV_COMMAND(CmExitId, CmExit),
    EV_COMMAND_ENABLE(CmExitId, CeExit),
    EV_COMMAND_AND_ID(TRecentFiles::MruFirstId, CmRecentFile),
    EV_COMMAND_AND_ID(TRecentFiles::MruFirstId + 1, CmRecentFile),
    EV_COMMAND_AND_ID(TRecentFiles::MruFirstId + 2, CmRecentFile),
    EV_COMMAND_AND_ID(TRecentFiles::MruFirstId + 3, CmRecentFile),
    EV_COMMAND_AND_ID(TRecentFiles::MruFirstId + 4, CmRecentFile),
    EV_COMMAND_ENABLE(TRecentFiles::MruFirstId, CeRecentFile),
    EV_COMMAND_ENABLE(TRecentFiles::MruFirstId + 1, CeRecentFile),
    EV_COMMAND_ENABLE(TRecentFiles::MruFirstId + 2, CeRecentFile),
    EV_COMMAND_ENABLE(TRecentFiles::MruFirstId + 3, CeRecentFile),
    EV_COMMAND_ENABLE(TRecentFiles::MruFirstId + 4, CeRecentFile),
    EV_COMMAND(CmResetLayoutId, CmResetLayout),
    EV_COMMAND_ENABLE(CmTabbedWorkspaceId, CeTabbedWorkspace),
    EV_COMMAND(CmTabbedWorkspaceId, CmTabbedWorkspace),
    EV_MESSAGE(InstructionsFileMessage, EvInstructionsFile),
    EV_MESSAGE(TMVantaApp::ColorPickerMessage(), EvColorPickerMessage),
    EV_LBN_SELCHANGE(CmLineThicknessListId, EvThicknessChosen),
    EV_WM_HSCROLL,
END_RESPONSE_TABLE;
// clang-format on

mvframewindow::mvframewindow(LPCWSTR title, TResId menuResId, TMVantaMDIClient& client,
                             bool trackMenuSelection, TModule* module)
    : TMDIFrame(title, menuResId, client, trackMenuSelection, module),
      commandBarsSink_(DIID_CommandBarsEvents), dockingPanesSink_(DIID_DockingPanesEvents) {
    // The handlers are in place before either component exists, so the first event after Advise
    // already finds its handler. They capture this, so neither sink may stay connected beyond the
    // frame's life.
    commandBarsSink_.SetHandler(DispidEventExecute, [this](std::span<VARIANT> arguments) {
        return OnControlExecute(mvcommandbarwalk::ControlOfEvent(arguments));
    });
    commandBarsSink_.SetHandler(DispidEventUpdate, [this](std::span<VARIANT> arguments) {
        return OnControlUpdate(mvcommandbarwalk::ControlOfEvent(arguments));
    });
    commandBarsSink_.SetHandler(DispidEventResize,
                                [this](std::span<VARIANT>) { return OnCommandBarsResize(); });
    commandBarsSink_.SetHandler(DispidEventInitPopup, [this](std::span<VARIANT> arguments) {
        return OnInitPopup(mvcommandbarwalk::ControlOfEvent(arguments));
    });
    dockingPanesSink_.SetHandler(DispidPanesEventAction, [this](std::span<VARIANT> arguments) {
        // The first argument must be the action number as a long; an event of another shape is
        // answered with S_OK and ignored. A second argument that is no object is passed on as a
        // null pane.
        if (arguments.size() < 2 || arguments[0].vt != VT_I4) {
            return S_OK;
        }
        return OnPaneAction(arguments[0].lVal,
                            arguments[1].vt == VT_DISPATCH ? arguments[1].pdispVal : nullptr);
    });
    dockingPanesSink_.SetHandler(DispidPanesEventClientBorders, [this](std::span<VARIANT> arguments) {
        // All four borders must be longs by reference before any is written through. Taking at
        // most four, and no more than arrived, keeps first() within the span: with three arguments
        // the loop checks three, and the size test below then answers S_OK without calling
        // OnClientBorders.
        for (const VARIANT& argument : arguments.first(std::min<size_t>(arguments.size(), 4))) {
            if (argument.vt != (VT_I4 | VT_BYREF) || argument.plVal == nullptr) {
                return S_OK;
            }
        }
        return arguments.size() < 4 ? S_OK
                                    : OnClientBorders(arguments[0].plVal, arguments[1].plVal,
                                                      arguments[2].plVal, arguments[3].plVal);
    });
    ThicknessHost = new mvlinethicknesslistboxhost(this);
    SlowPlotHost = new mvslowplotsliderhost(this);
}

mvframewindow::~mvframewindow() {
    // Events are cut off before the components are released, so none can call into a frame being
    // destroyed. Destroy does this too, but a frame may be deleted without passing through it. The
    // panes are released before the command bars they were told to use.
    dockingPanesSink_.Unadvise();
    commandBarsSink_.Unadvise();
    DockingPanes = nullptr;
    CommandBars = nullptr;
}

void mvframewindow::EvThicknessChosen() {
    double thickness = ThicknessHost->GetListBox().GetSelectedThickness() * PointsToThickness;
    TMVantaMDIClient* client = GetMDIClient();
    TMDIChild* active = client != nullptr ? client->GetActiveMDIChild() : nullptr;
    TMVantaMDIBaseChild* page = TMVantaMDIClient::PageOf(active);
    if (page != nullptr && page->IsWindow()) {
        // The message carries the address of a local variable, so it must be handled before this
        // method returns; a posted message would read the value after it is gone.
        page->HandleMessage(LineThicknessMessage, CmLineThicknessListId,
                            reinterpret_cast<LPARAM>(&thickness));
        active->SetFocus();
    }
    // The popups close even when no page is there to take the thickness.
    ClosePopups();
}

// A colour from the toolbar's colour controls goes to the active page (a
// negative id to none); the popups close either way.
LRESULT mvframewindow::EvColorPickerMessage(WPARAM wParam, LPARAM lParam) {
    TMVantaMDIClient* client = GetMDIClient();
    TMDIChild* active = client != nullptr ? client->GetActiveMDIChild() : nullptr;
    // WPARAM is unsigned, so the id is narrowed to a signed 32-bit number before its sign is
    // tested: 0xFFFFFFFF reads as -1 and reaches no page.
    if (static_cast<int32_t>(wParam) >= 0 && active != nullptr && active->GetClientWindow() != nullptr &&
        active->GetClientWindow()->IsWindow()) {
        active->GetClientWindow()->SendMessage(TMVantaApp::ColorPickerMessage(), wParam, lParam);
    }
    ClosePopups();
    return 0;
}

// The tabs read as the interface does, also when the workspace is turned
// on after the start.
void mvframewindow::ShowTabWorkspace(bool shown) {
    if (!CommandBars) {
        return;
    }
    mvdispatchdriver(CommandBars.Get()).Call(DispidBarsShowTabWorkspace, {mvvariant(shown)});
    if (const mvcomptr<IDispatch> tabs =
            shown ? ObjectOf(CommandBars.Get(), DispidBarsTabWorkspace) : nullptr) {
        mvdispatchdriver(tabs.Get()).Put(DispidTabWorkspaceRightToLeft, mvvariant(IsRightToLeftInterface()));
    }
}

void mvframewindow::ClosePopups() {
    if (CommandBars) {
        mvdispatchdriver(CommandBars.Get()).Call(DispidBarsClosePopups, {});
    }
}

void mvframewindow::EvHScroll(UINT, UINT, HWND control) {
    // Only the slow-plot slider is handled here; a scroll message from any other control, or from
    // the frame's own scroll bar, gets the default processing.
    if (SlowPlotHost == nullptr || control != SlowPlotHost->GetSlider().GetHandle()) {
        DefaultProcessing();
        return;
    }
    if (TMVantaApp* application = TMVantaApp::GetApplicationObject()) {
        // The position is read from the slider because WM_HSCROLL carries one only for thumb
        // movements; arrow keys and clicks on the track are stored the same way. The new speed
        // goes straight into the preferences record, with no OK step.
        application->Preferences.SlowPlotSpeed = SlowPlotHost->GetSlider().GetPosition();
    }
}

TMVantaMDIClient* mvframewindow::GetMDIClient() const {
    // Gives null when there is no client window or it is of another class, so each caller tests
    // the result before using it.
    return dynamic_cast<TMVantaMDIClient*>(GetClientWindow());
}

// The command bars and the docking panes are made and connected; the
// layouts are loaded by the application once the frame exists.
void mvframewindow::SetupWindow() {
    TMDIFrame::SetupWindow();
    // Without command bars nothing further is made, since the client, the image manager and the
    // docking panes all receive them below.
    if (!CreateCommandBars()) {
        ReportMissingComponent();
        return;
    }
    // The tabs appear at start only when the user's preference and the configuration's flag both
    // ask for them.
    if (const TMVantaApp* application = TMVantaApp::GetApplicationObject();
        application != nullptr && application->Preferences.TabbedWorkspace != 0 &&
        (application->Configuration.ConfigurationFlags & TMVantaApp::TabbedWorkspaceFrame) != 0) {
        ShowTabWorkspace(true);
    }
    if (TMVantaMDIClient* client = GetMDIClient()) {
        client->CommandBars = CommandBars;
    }
    // The test stops at the first failure: if the images cannot be given, the panes are not tried.
    // Either failure gives the same message and leaves the client without its first layout here.
    if (!GiveImagesToCommandBars(HWindow, CommandBars.Get()) || !CreateDockingPanes()) {
        ReportMissingComponent();
        return;
    }
    LayoutClient();
}

// A component of the program id hosted in the frame, its events going to
// the sink; null when it cannot be made or listened to.
mvcomptr<IDispatch> mvframewindow::CreateListenedComponent(LPCWSTR programId, mvdispeventsink& sink) {
    mvcomptr<IUnknown> created;
    if (FAILED(AtlAxCreateControlEx(programId, HWindow, nullptr, nullptr, created.Receive()))) {
        return {};
    }
    mvcomptr<IDispatch> component = created.As<IDispatch>();
    // A component whose events cannot be connected counts as not made, because the frame depends
    // on them for layout and commands.
    if (!component || FAILED(sink.Advise(component.Get()))) {
        return {};
    }
    return component;
}

bool mvframewindow::CreateCommandBars() {
    mvcomptr<IDispatch> bars = CreateListenedComponent(CommandBarsProgramId, commandBarsSink_);
    if (!bars) {
        return false;
    }
    CommandBars = bars;
    return true;
}

// The panes use the command bars (their rows stay free of panes); the
// options the frame turns on are kept by the component.
bool mvframewindow::CreateDockingPanes() {
    constexpr DISPID DispidPanesOptionsObject = 14;
    constexpr DISPID FrameOptions[] = {6, 9, 10, 23};
    constexpr LONG PanesTheme = 9;
    mvcomptr<IDispatch> panes = CreateListenedComponent(DockingPanesProgramId, dockingPanesSink_);
    if (!panes) {
        return false;
    }
    const mvdispatchdriver driver(panes.Get());
    driver.Put(DispidPanesTheme, mvvariant(PanesTheme));
    driver.Call(DispidPanesSetCommandBars, {mvvariant(CommandBars.Get())});
    if (const mvcomptr<IDispatch> options = ObjectOf(panes.Get(), DispidPanesOptionsObject)) {
        for (DISPID option : FrameOptions) {
            mvdispatchdriver(options.Get()).Put(option, mvvariant(true));
        }
    }
    // Stored only after the theme, the command bars and the options are set, so code that tests
    // DockingPanes finds either null or panes already set up.
    DockingPanes = panes;
    return true;
}

void mvframewindow::ReportMissingComponent() {
    // The message's string id comes from the result code: 65536 + (-300) = 65236.
    const mvstring text = mvstring::LoadLanguageText(65536 + MV_COMPONENT_MISSING);
    const mvstring caption = mvstring::LoadLanguageText(ErrorCaptionId);
    MessageBoxW(HWindow, text.GetText(), caption.GetText(), MB_OK | MB_ICONEXCLAMATION);
    // MessageBoxW returns only when the user has closed the box, so the message is read before the
    // application is told to quit.
    if (TMVantaApp* application = TMVantaApp::GetApplicationObject()) {
        application->QuitOnMissingComponent();
    }
}

void mvframewindow::Destroy(int retVal) {
    // Both sinks are disconnected while the window still exists. The components are hosted in it,
    // and an event raised during their teardown would otherwise reach handlers such as
    // LayoutClient.
    commandBarsSink_.Unadvise();
    dockingPanesSink_.Unadvise();
    TMDIFrame::Destroy(retVal);
}

bool mvframewindow::PreProcessMsg(MSG& msg) {
    if (TMDIFrame::PreProcessMsg(msg)) {
        return true;
    }
    // The wheel goes to the active page whichever window has the focus. A true result stops the
    // message here; when there is no page, or the page does not use it, false lets it travel on to
    // its own window.
    if (msg.message != WM_MOUSEWHEEL && msg.message != TMVantaMDIGraphChild::WheelRollMessage()) {
        return false;
    }
    TMVantaMDIClient* client = GetMDIClient();
    TMVantaMDIBaseChild* page = client != nullptr ? client->GetActivePage() : nullptr;
    if (page == nullptr) {
        return false;
    }
    // The high word is signed: a notch towards the user arrives as 0xFF88, which is -120 as a
    // SHORT but would be 65416 unsigned. The pointer position is also read as signed, since it is
    // negative on a monitor left of or above the primary one.
    const int delta = static_cast<SHORT>(HIWORD(msg.wParam));
    return page->HandleMouseWheel(msg.message, delta,
                                  TPoint(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam))) != 0;
}

// The command bars dock along the top; the status bar keeps the bottom
// strip; the docking panes take their room from what is left.
void mvframewindow::LayoutClient() {
    // Each step narrows free before the next uses it. In a client area 600 high, with bars
    // reaching down to 50 and a status bar 20 high, the status bar gets 580 to 600 and 50 to 580
    // is left.
    TRect free = GetClientRect();
    if (RECT bars; mvCallForRect(CommandBars.Get(), DispidBarsClientRect, &bars)) {
        free.top = std::max(free.top, static_cast<int>(bars.top));
    }
    const TMVantaApp* application = TMVantaApp::GetApplicationObject();
    TStatusBar* status = application != nullptr ? application->StatusBar : nullptr;
    if (status != nullptr && status->GetParentO() == this && status->IsWindow()) {
        // A hidden status bar is given no height, so it takes no room from the client.
        const int height = status->IsWindowVisible() ? status->GetDesiredSize().cy : 0;
        status->MoveWindow(TRect(free.left, free.bottom - height, free.right, free.bottom), true);
        free.bottom -= height;
    }
    // The panes' rectangle replaces free altogether instead of narrowing it; the status bar's
    // height is reported to the panes by OnClientBorders. An empty rectangle is ignored, which
    // keeps the client from shrinking to nothing.
    if (RECT room; mvCallForRect(DockingPanes.Get(), DispidPanesClientRect, &room) &&
                   room.right > room.left && room.bottom > room.top) {
        free = TRect(room.left, room.top, room.right, room.bottom);
    }
    if (TWindow* client = GetClientWindow(); client != nullptr && client->IsWindow()) {
        client->MoveWindow(free, true);
    }
}

HRESULT mvframewindow::OnClientBorders(LONG*, LONG*, LONG*, LONG* bottom) {
    const TMVantaApp* application = TMVantaApp::GetApplicationObject();
    const TStatusBar* status = application != nullptr ? application->StatusBar : nullptr;
    if (status == nullptr) {
        return S_OK;
    }
    // A status bar that has no window yet is judged by its style bits and its desired size. Only
    // the bottom border is ever written; the other three keep the values the component sent.
    const bool visible =
        status->IsWindow() ? status->IsWindowVisible() : (status->Attr.Style & WS_VISIBLE) != 0;
    if (visible) {
        *bottom = status->IsWindow() ? status->GetWindowRect().Height() : status->GetDesiredSize().cy;
    }
    return S_OK;
}

// A window inside a docked pane is a descendant of a pane's window; a
// floating pane's windows are never the frame's children anyway.
bool mvframewindow::HoldFocusHWnd(HWND hWndLose, HWND hWndGain) {
    if (DockingPanes) {
        // If the count cannot be read it stays 0, the loop is skipped and the base class decides.
        // The panes are numbered from 1.
        LONG count = 0;
        mvdispatchdriver(DockingPanes.Get()).GetLong(DispidPanesCount, &count);
        for (LONG i = 1; i <= count; ++i) {
            const mvcomptr<IDispatch> pane = ItemOf(DockingPanes.Get(), i);
            LONG handle = 0;
            if (pane && SUCCEEDED(mvdispatchdriver(pane.Get()).GetLong(DispidPaneHandle, &handle)) &&
                handle != 0) {
                // The component gives the handle as a 32-bit long. Window handles have only 32
                // significant bits, so widening through LONG_PTR, which extends the sign, restores
                // the full handle in a 64-bit process.
                HWND window = reinterpret_cast<HWND>(static_cast<LONG_PTR>(handle));
                // IsChild finds descendants at any depth but does not count a window as its own
                // child, hence the separate comparison. False tells the frame not to hold on to
                // the focus window, so the focus can stay inside the pane.
                if (hWndLose == window || ::IsChild(window, hWndLose)) {
                    return false;
                }
            }
        }
    }
    return TMDIFrame::HoldFocusHWnd(hWndLose, hWndGain);
}

HRESULT mvframewindow::OnCommandBarsResize() {
    LayoutClient();
    return S_OK;
}

// Commands

void mvframewindow::CeToggleModesBar(TCommandEnabler& enabler) {
    if (enabler.GetId() != CmToggleModesBarId) {
        return;
    }
    // If the bar does not exist or its state cannot be read, this stays false and the command is
    // shown unchecked.
    bool visible = false;
    if (const mvcomptr<IDispatch> bar = Bar(ModesBarIndex)) {
        mvdispatchdriver(bar.Get()).GetBool(DispidBarVisible, &visible);
    }
    enabler.SetCheck(visible ? TCommandEnabler::Checked : TCommandEnabler::Unchecked);
}

void mvframewindow::CmToggleModesBar(UINT id) {
    if (id != CmToggleModesBarId) {
        return;
    }
    if (const mvcomptr<IDispatch> bar = Bar(ModesBarIndex)) {
        const mvdispatchdriver driver(bar.Get());
        bool visible = false;
        // The state is asked of the bar each time and not remembered by the frame, so a bar hidden
        // by other means is shown again by the next command.
        driver.GetBool(DispidBarVisible, &visible);
        driver.Put(DispidBarVisible, mvvariant(!visible));
    }
}

void mvframewindow::DoNothing() {}

void mvframewindow::CmExit() {
    // Posted, not sent, so this command finishes before closing begins. The frame then closes by
    // the same message as from its close button.
    PostMessage(WM_CLOSE);
}

void mvframewindow::CeExit(TCommandEnabler& enabler) {
    if (const TMVantaApp* application = TMVantaApp::GetApplicationObject()) {
        application->RecentFiles.CeExit(enabler);
    } else {
        enabler.Enable(true);
    }
}

void mvframewindow::CmRecentFile(UINT id) {
    if (TMVantaApp* application = TMVantaApp::GetApplicationObject()) {
        application->EvMruFileMessage(id);
    }
}

void mvframewindow::CeRecentFile(TCommandEnabler& enabler) {
    enabler.Enable(true);
}

void mvframewindow::CmResetLayout() {
    LoadDesignerFile(mvstring());
    LoadDockingLayout(mvstring());
    // Sent after both layouts are loaded, since a layout loaded later could change what is shown.
    // SendMessage returns only when the command has run, so the focus set below is the last
    // change.
    SendMessage(WM_COMMAND, CmResultsBoxId, 0);
    if (TMVantaMDIClient* client = GetMDIClient();
        client != nullptr && client->GetActiveMDIChild() != nullptr) {
        client->GetActiveMDIChild()->SetFocus();
    }
}

void mvframewindow::CeTabbedWorkspace(TCommandEnabler& enabler) {
    const TMVantaApp* application = TMVantaApp::GetApplicationObject();
    enabler.Enable(true);
    enabler.SetCheck(application != nullptr && application->Preferences.TabbedWorkspace != 0
                         ? TCommandEnabler::Checked
                         : TCommandEnabler::Unchecked);
}

// A tabbed workspace shows one page at a time, filling the client.
void mvframewindow::CmTabbedWorkspace() {
    TMVantaApp* application = TMVantaApp::GetApplicationObject();
    if (application == nullptr) {
        return;
    }
    // Any value other than 0 counts as on, so a stored 2 turns to 0 and the next call gives 1.
    application->Preferences.TabbedWorkspace = application->Preferences.TabbedWorkspace != 0 ? 0 : 1;
    ShowTabWorkspace(application->Preferences.TabbedWorkspace != 0);
    TMVantaMDIClient* client = GetMDIClient();
    // Maximizing the active child is enough, because an MDI client keeps the maximized state when
    // another child is activated. Turning the tabs off leaves the child as it is.
    if (application->Preferences.TabbedWorkspace != 0 && client != nullptr &&
        client->GetActiveMDIChild() != nullptr) {
        client->SendMessage(WM_MDIMAXIMIZE,
                            reinterpret_cast<WPARAM>(client->GetActiveMDIChild()->GetHandle()));
    }
}

// wParam: the mvstring path of the active page's new instructions document.
LRESULT mvframewindow::EvInstructionsFile(WPARAM wParam, LPARAM lParam) {
    TMVantaMDIClient* client = GetMDIClient();
    if (TMVantaMDIBaseChild* page = client != nullptr ? client->GetActivePage() : nullptr) {
        // The path behind wParam belongs to the sender, so the message is sent on and not posted:
        // the page has dealt with it before the sender continues.
        page->SendMessage(InstructionsFileMessage, wParam, lParam);
    }
    return 0;
}

// Helpers

mvcomptr<IDispatch> mvframewindow::Bar(LONG index) const {
    // An index past the last bar gives null without asking the component for it, as does a frame
    // without command bars; both callers test for null.
    return CommandBars && index <= CountOf(CommandBars.Get()) ? ItemOf(CommandBars.Get(), index) : nullptr;
}
