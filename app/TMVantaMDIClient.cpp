/*
 * Runs the workspace that holds the page windows: makes pages from menu commands, wraps each in an
 * MDI child, shows it, and acts on the active one for printing and display commands. A new page
 * goes from the PageKinds table through NewPage, ShowNewPage and ShowChild, which creates the
 * window and enters it in the window list; ChildRemoved takes the entry out again. The status bar
 * gadgets are shared by the pages: made when a page opens in an empty workspace and deleted after
 * the last child goes. PageOf turns an MDI child into its page, and callers must expect null from
 * it.
 */
#include "app/TMVantaMDIClient.h"

#include <iterator>
#include <memory>

#include "app/TMVantaApp.h"
#include "app/TMVantaMDI3dGraphChild.h"
#include "app/TMVantaMDIBaseChild.h"
#include "app/TMVantaMDIComplexNumbersChild.h"
#include "app/TMVantaMDIDirectX3dGraphChild.h"
#include "app/TMVantaMDIGraphChild.h"
#include "app/TMVantaMDIShockwaveChild.h"
#include "app/TMVantaMDIStatisticsChild.h"
#include "app/mvpagefile.h"
#include "platform/owl/TCommandEnabler.h"
#include "platform/owl/TMDIChild.h"
#include "platform/owl/TStatusBar.h"
#include "platform/owl/TTextGadget.h"
#include "platform/win/windropfiles.h"
#include "ui/TApxPreviewWin.h"
#include "ui/mvprinter.h"

namespace {

// The language text that NextPageTitle puts before the page number.
constexpr int PageWordId = 32550;
// The titles and movie names of the Extras pages, from command 2080 on.
constexpr const char16_t* ExtrasMovies[] = {
    u"Area of Circle",       u"Trigonometry",    u"Monte Carlo",
    u"Confidence Intervals", u"Dice Simulation", u"Poisson Grid",
};
// CmNewExtrasPage uses the command's offset from CmFirstExtrasId as an index into the titles, so a
// command added without its title must not compile.
static_assert(std::size(ExtrasMovies) == CmLastExtrasId - CmFirstExtrasId + 1);
// The widths of the page gadgets of the status bar, in characters.
constexpr UINT AngleGadgetWidth = 7;
constexpr UINT AccuracyGadgetWidth = 6;
constexpr int DisplaySymbolicFormTextId = 12705;

// Gives the PageKinds table one plain function pointer type for all page classes. The page is made
// without a parent; NewPage hands it to the TMDIChild that becomes its frame.
template <class TPage> TMVantaMDIBaseChild* MakePage() {
    return new TPage(nullptr);
}

// Every kind of page the client makes; a page kind shows the icon of the
// command that makes it (both 3D kinds the 3D one).
constexpr TMVantaMDIClient::TPageKind PageKinds[] = {
    {CmNew2dGraphPageId, mvpagefile::GraphPage, CmNew2dGraphPageId, MakePage<TMVantaMDIGraphChild>},
    {CmNew1dStatisticsPageId, mvpagefile::StatisticsPage, CmNew1dStatisticsPageId,
     MakePage<TMVantaMDIStatisticsChild>},
    {CmNewGdi3dGraphPageId, TMVantaMDIClient::NoFileKind, CmNewDirectX3dGraphPageId,
     MakePage<TMVantaMDI3dGraphChild>},
    {CmNewDirectX3dGraphPageId, mvpagefile::DirectX3dPage, CmNewDirectX3dGraphPageId,
     MakePage<TMVantaMDIDirectX3dGraphChild>},
    {CmNewComplexNumbersPageId, mvpagefile::ComplexNumbersPage, CmNewComplexNumbersPageId,
     MakePage<TMVantaMDIComplexNumbersChild>},
};

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TMVantaMDIClient, TMDIClient)
    EV_MESSAGE(StartPageMessage, EvStartPage),
    EV_MESSAGE(WM_DROPFILES, EvDropFiles),
    EV_WM_LBUTTONUP,
    EV_COMMAND_AND_ID(CmNew2dGraphPageId, CmNewPage),
    EV_COMMAND_AND_ID(CmNew1dStatisticsPageId, CmNewPage),
    EV_COMMAND_AND_ID(CmNewGdi3dGraphPageId, CmNewPage),
    EV_COMMAND_AND_ID(CmNewDirectX3dGraphPageId, CmNewPage),
    EV_COMMAND_AND_ID(CmNewComplexNumbersPageId, CmNewPage),
    EV_COMMAND_AND_ID(CmFirstExtrasId, CmNewExtrasPage),
    EV_COMMAND_AND_ID(CmFirstExtrasId + 1, CmNewExtrasPage),
    EV_COMMAND_AND_ID(CmFirstExtrasId + 2, CmNewExtrasPage),
    EV_COMMAND_AND_ID(CmFirstExtrasId + 3, CmNewExtrasPage),
    EV_COMMAND_AND_ID(CmFirstExtrasId + 4, CmNewExtrasPage),
    EV_COMMAND_AND_ID(CmLastExtrasId, CmNewExtrasPage),
    EV_COMMAND(CmOpenId, CmOpen),
    EV_COMMAND(CmSaveId, CmSave),
    EV_COMMAND(CmSaveAsId, CmSaveAs),
    EV_COMMAND(CmExportWebPageId, CmExportWebPage),
    EV_COMMAND(CmRefreshCurrentPageId, CmRefreshCurrentPage),
    EV_COMMAND(CmCloseId, CmClose),
    EV_COMMAND(CmNextPageId, CmNextPage),
    EV_COMMAND(CmPreviousPageId, CmPreviousPage),
    EV_COMMAND(CmPrintId, CmPrint),
    EV_COMMAND(CmPrintSetupId, CmPrintSetup),
    EV_COMMAND(CmPrintPreviewId, CmPrintPreview),
    EV_COMMAND(CmDisplaySymbolicFormId, CmDisplaySymbolicForm),
    EV_COMMAND_ENABLE(CmPrintId, CePrintGroup),
    EV_COMMAND_ENABLE(CmPrintSetupId, CePrintGroup),
    EV_COMMAND_ENABLE(CmPrintPreviewId, CePrintGroup),
    EV_COMMAND_ENABLE(CmSaveId, CeSaveGroup),
    EV_COMMAND_ENABLE(CmSaveAsId, CeSaveGroup),
    EV_COMMAND_ENABLE(CmExportWebPageId, CeSaveGroup),
    EV_COMMAND_ENABLE(CmRefreshCurrentPageId, CeRefreshCurrentPage),
    EV_COMMAND_ENABLE(CmDisplaySymbolicFormId, CeDisplaySymbolicForm),
END_RESPONSE_TABLE;
// clang-format on

TMVantaMDIClient::TMVantaMDIClient(TModule* module) : TMDIClient(module) {}

TMVantaMDIClient::~TMVantaMDIClient() = default;

// The shared file dialog learns the page files and the folder of the last
// page opened or saved, and the start page waits
// for the loop, when the frame and its command bars exist.
void TMVantaMDIClient::SetupWindow() {
    // The base class goes first; the calls below need the window it sets up.
    TMDIClient::SetupWindow();
    if (TMVantaApp* application = TMVantaApp::GetApplicationObject()) {
        application->FileDialogData.Filter = TMVantaApp::PageFileFilter();
        application->FileDialogData.DefExt = TMVantaApp::PageFileExtension();
        application->LoadPageFolder();
    }
    DragAcceptFiles(HWindow, TRUE);
    PostMessage(StartPageMessage);
}

// Files dropped on the pages' place or their tab strip are the main
// window's to open, as files dropped on the bars are.
LRESULT TMVantaMDIClient::EvDropFiles(WPARAM drop, LPARAM) {
    TWindow* main = GetApplication() != nullptr ? GetApplication()->GetMainWindow() : nullptr;
    // Without another window to pass the files to, the drop is ended here, which frees its memory.
    // Sending the message when the main window is this client would bring it straight back to this
    // handler without end.
    if (main == nullptr || main == this) {
        DragFinish(reinterpret_cast<HDROP>(drop));
        return 0;
    }
    // The drop handle goes on with the message, so it must not be finished here as well.
    return main->SendMessage(WM_DROPFILES, drop, 0);
}

// Null for no child and also for a child whose client window is not a TMVantaMDIBaseChild.
TMVantaMDIBaseChild* TMVantaMDIClient::PageOf(const TMDIChild* child) {
    return child != nullptr ? dynamic_cast<TMVantaMDIBaseChild*>(child->GetClientWindow()) : nullptr;
}

TMVantaMDIBaseChild* TMVantaMDIClient::GetActivePage() const {
    return PageOf(GetActiveMDIChild());
}

// A page opened from or saved to a file keeps its own significant figures,
// as an opened page does.
void TMVantaMDIClient::ApplyPreferencesToAll(const mvapplicationoptions& preferences, unsigned flags) {
    for (TMDIChild* child : GetMDIChildren()) {
        TMVantaMDIBaseChild* page = PageOf(child);
        // For a page with a file, the significant figures bit is masked out and the other flags
        // stay. If that was the only bit set, nothing is left and the page is skipped below.
        const unsigned taken = page == nullptr || page->PageFilePath.IsEmpty()
                                   ? flags
                                   : flags & ~mvapplicationoptions::SignificantFiguresFlag;
        if (page != nullptr && taken != 0) {
            page->ApplyPreferences(preferences, true, static_cast<int>(taken));
        }
    }
    if (TMDIChild* active = GetActiveMDIChild()) {
        active->SetFocus();
    }
}

// Does nothing without a status bar, so both pointers can stay null; RemoveStatusGadgets checks
// for that.
void TMVantaMDIClient::CreateStatusGadgets() {
    TMVantaApp* application = TMVantaApp::GetApplicationObject();
    if (application == nullptr || application->StatusBar == nullptr) {
        return;
    }
    AngleGadget = new TTextGadget(0, TGadget::Recessed, TTextGadget::Left, AngleGadgetWidth, u"");
    AccuracyGadget = new TTextGadget(0, TGadget::Recessed, TTextGadget::Left, AccuracyGadgetWidth, u"");
    application->StatusBar->Insert(*AngleGadget);
    application->StatusBar->Insert(*AccuracyGadget);
}

// New pages

mvstring TMVantaMDIClient::NextPageTitle() {
    // A missing text gives an empty title and returns before the counter moves, so no number is
    // used up.
    const mvstring word = mvstring::LoadLanguageText(PageWordId);
    if (word.IsEmpty()) {
        return word;
    }
    // Closing a page does not lower the counter, so titles do not repeat: with the counter at 2
    // the next page ends in " - 3", even if page 2 is already closed.
    ++PageCounter;
    return mvstring::FromUtf8(word.ToUtf8() + " - " + std::to_string(PageCounter));
}

// A new page follows the active one: it opens maximized beside a maximized page, and in the tabbed
// workspace whatever the active page looks like.
bool TMVantaMDIClient::NewPageMaximized() const {
    const TMVantaApp* application = TMVantaApp::GetApplicationObject();
    const TMDIChild* active = GetActiveMDIChild();
    return (active != nullptr && active->IsMaximized()) ||
           (application != nullptr && application->Preferences.TabbedWorkspace != 0);
}

const TMVantaMDIClient::TPageKind* TMVantaMDIClient::KindOfFile(int fileKind) {
    for (const TPageKind& kind : PageKinds) {
        // The GDI 3D kind carries NoFileKind because it has no page file; the second test keeps a
        // search for that value from finding it. The pointer returned is into the constant table,
        // so the caller must not free it.
        if (kind.fileKind == fileKind && fileKind != NoFileKind) {
            return &kind;
        }
    }
    return nullptr;
}

// One handler serves all the new-page commands, and EvStartPage calls it directly; an id not in
// the table does nothing.
void TMVantaMDIClient::CmNewPage(UINT id) {
    for (const TPageKind& kind : PageKinds) {
        if (kind.newCommand == id) {
            NewPage(kind);
            return;
        }
    }
}

// Building a page can throw. A negative int means the page failed and the child is discarded;
// other int codes end here and leave the child as it is.
void TMVantaMDIClient::NewPage(const TPageKind& kind) {
    const mvstring title = NextPageTitle();
    auto* child = new TMDIChild(*this, title.GetText(), kind.make());
    child->SetIcon(GetApplication(), kind.icon);
    child->SetIconSm(GetApplication(), kind.icon);
    try {
        ShowNewPage(*child);
    } catch (int code) {
        if (code < 0) {
            DiscardChild(child);
        }
    } catch (...) {
        // Only the 3D page's device may fail in other ways; it says so as
        // its own failures do.
        if (kind.fileKind != mvpagefile::DirectX3dPage) {
            throw;
        }
        DiscardChild(child);
        ReportError(TMVantaMDIDirectX3dGraphChild::NoDirect3d);
    }
}

// A child with a window has to be destroyed through the client; one whose window was never
// created, or is already gone, is only an object and is deleted directly. The pointer is invalid
// afterwards.
void TMVantaMDIClient::DiscardChild(TMDIChild* child) {
    if (child->IsWindow()) {
        DestroyChild(child);
    } else {
        delete child;
    }
}

void TMVantaMDIClient::CmNewExtrasPage(UINT id) {
    // Guards the index below: command 2082 gives index 2, "Monte Carlo".
    if (id < CmFirstExtrasId || id > CmLastExtrasId) {
        return;
    }
    const char16_t* movie = ExtrasMovies[id - CmFirstExtrasId];
    auto* child = new TMVantaMDIShockwaveChild(*this, movie);
    child->SetFileName(mvstring(std::u16string_view(movie)));
    // The icon resources of the Extras pages have the same numbers as their commands.
    child->SetIcon(GetApplication(), static_cast<int>(id));
    child->SetIconSm(GetApplication(), static_cast<int>(id));
    child->CommandBars = CommandBars;
    try {
        ShowChild(*child);
    } catch (int code) {
        if (code < 0) {
            DiscardChild(child);
        }
    }
}

// On false the child has already been discarded, so the caller must not touch it or its page
// again.
bool TMVantaMDIClient::ShowChild(TMDIChild& child) {
    if (NewPageMaximized()) {
        // The style is read when the window is created, so it must be set before Create.
        child.Attr.Style |= WS_MAXIMIZE;
    }
    if (TMVantaMDIBaseChild* page = PageOf(&child)) {
        page->CommandBars = CommandBars;
    }
    // The entry's id is the child's window handle: it follows the window.
    if (!child.Create()) {
        DiscardChild(&child);
        return false;
    }
    UpdateWindowList(child, true);
    return true;
}

void TMVantaMDIClient::ShowNewPage(TMDIChild& child) {
    // Asked before ShowChild creates the window, since afterwards the new child itself would be
    // among the children.
    if (GetMDIChildren().empty()) {
        CreateStatusGadgets();
    }
    if (TMVantaApp* application = TMVantaApp::GetApplicationObject()) {
        // A tool left current by another page does not carry over to the new one.
        application->MouseMode = 0;
    }
    TMVantaMDIBaseChild* page = PageOf(&child);
    // After a failure the page pointer taken above is dangling, so nothing below may run.
    if (!ShowChild(child)) {
        return;
    }
    if (TMVantaApp* application = TMVantaApp::GetApplicationObject()) {
        if (application->Preferences.IWBMode != 0 &&
            (application->Preferences.IWBModeOptions & mvapplicationoptions::WhiteboardTheme) != 0) {
            page->ApplyWhiteboardTheme();
        }
        // -1 has all bits set, so a new page takes every preference, significant figures included;
        // ApplyPreferencesToAll passes chosen flags instead.
        page->ApplyPreferences(application->Preferences, false, -1);
        page->ShowAccuracyStatus();
    }
    // This must stay last. The snapshot is the oldest undo step and is remembered as the saved
    // state, so the theme and preferences set above belong to the unchanged page; taken earlier,
    // they would later count as changes by the user.
    page->SaveUndoState(false);
}

// Messages

LRESULT TMVantaMDIClient::EvStartPage(WPARAM, LPARAM) {
    // The message was posted, so a page may have been opened in the meantime; then no start page
    // is added.
    if (GetMDIChildren().empty()) {
        if (StartPage) {
            CmNewPage(CmNew2dGraphPageId);
        }
        SetFocus();
    }
    return 0;
}

// A release outside the active page (on the empty client) ends the page tool.
void TMVantaMDIClient::EvLButtonUp(UINT keys, const TPoint& point) {
    TWindow::EvLButtonUp(keys, point);
    TMDIChild* active = GetActiveMDIChild();
    TMVantaApp* application = TMVantaApp::GetApplicationObject();
    if (active == nullptr || application == nullptr) {
        return;
    }
    // The point is in client coordinates but the child's rectangle is in screen coordinates, so
    // the point is converted before the test.
    TPoint screen = point;
    ClientToScreen(screen);
    if (!active->GetWindowRect().Contains(screen)) {
        application->MouseMode = 0;
    }
}

void TMVantaMDIClient::ChildRemoved(TMDIChild*, HWND window) {
    // Windows handles carry only 32 significant bits, so the cast loses nothing. The value has to
    // match the id under which ShowChild entered the window, and it comes from the parameter
    // because the child no longer has its handle.
    RemoveFromWindowList(static_cast<LONG>(reinterpret_cast<uintptr_t>(window)));
    // The child's window is gone: it is no longer among the children.
    if (GetMDIChildren().empty()) {
        if (TWindow* frame = GetParentO()) {
            frame->SetFocus();
        }
        RemoveStatusGadgets();
    }
}

void TMVantaMDIClient::RemoveStatusGadgets() {
    TMVantaApp* application = TMVantaApp::GetApplicationObject();
    if (application == nullptr || application->StatusBar == nullptr || AngleGadget == nullptr ||
        AccuracyGadget == nullptr) {
        return;
    }
    // Remove hands the gadget back to the caller, who deletes it.
    delete application->StatusBar->Remove(*AngleGadget);
    delete application->StatusBar->Remove(*AccuracyGadget);
    // Cleared so that a second call returns early instead of deleting the gadgets twice.
    AngleGadget = nullptr;
    AccuracyGadget = nullptr;
}

// Page commands

void TMVantaMDIClient::CmClose() {
    if (TMDIChild* active = GetActiveMDIChild()) {
        active->CloseWindow();
    }
}

void TMVantaMDIClient::CmNextPage() {
    // A zero first parameter means the active child; the second picks the direction, zero for next
    // and nonzero for previous.
    SendMessage(WM_MDINEXT, 0, 0);
}

void TMVantaMDIClient::CmPreviousPage() {
    SendMessage(WM_MDINEXT, 0, 1);
}

void TMVantaMDIClient::CmDisplaySymbolicForm() {
    if (TMVantaMDIBaseChild* page = GetActivePage()) {
        page->UpdateStatusText();
    }
}

void TMVantaMDIClient::CmPrint() {
    TMVantaApp* application = TMVantaApp::GetApplicationObject();
    TMVantaMDIBaseChild* page = GetActivePage();
    if (application == nullptr || page == nullptr) {
        return;
    }
    mvprinter& printer = application->GetPrinter();
    std::unique_ptr<TPrintout> printout = page->CreatePrintout(printer);
    // A page may offer no printout; this returns before the depth is raised.
    if (printout == nullptr) {
        return;
    }
    page->PreparePrintout(*printout);
    // A depth rather than a flag: each print or preview raises it and lowers it by one, so an
    // inner one ending does not clear the state of an outer one.
    ++application->PrintingDepth;
    printer.Print(TWindow::GetWindowPtr(GetActiveWindow()), *printout, true);
    --application->PrintingDepth;
    page->Invalidate(true);
}

void TMVantaMDIClient::CmPrintSetup() {
    if (TMVantaApp* application = TMVantaApp::GetApplicationObject()) {
        application->GetPrinter().Setup(this);
    }
}

// The preview takes the main window's place while it runs.
void TMVantaMDIClient::CmPrintPreview() {
    TMVantaApp* application = TMVantaApp::GetApplicationObject();
    TMVantaMDIBaseChild* page = GetActivePage();
    TWindow* frame = application != nullptr ? application->GetMainWindow() : nullptr;
    // The frame is null whenever the application is, so this test also covers the uses of
    // application below.
    if (page == nullptr || frame == nullptr) {
        return;
    }
    // Raised before the page builds its preview and lowered only after the preview is deleted, so
    // the whole life of the preview counts as printing.
    ++application->PrintingDepth;
    std::unique_ptr<TApxPreviewWin> preview = page->ShowPrintPreview(frame, application->GetPrinter());
    if (preview != nullptr && preview->Create()) {
        if (preview->GetPrintout() != nullptr) {
            page->PreparePrintout(*preview->GetPrintout());
        }
        preview->MoveWindow(frame->GetWindowRect(), true);
        preview->ShowWindow(SW_SHOW);
        frame->ShowWindow(SW_HIDE);
        application->BeginModal(frame);
        // The main window takes over the place the user moved the preview to, but only if the
        // preview's window still exists to ask; otherwise it returns where it was.
        if (preview->IsWindow()) {
            frame->MoveWindow(preview->GetWindowRect(), true);
        }
        frame->ShowWindow(SW_SHOW);
    }
    preview.reset();
    --application->PrintingDepth;
}

void TMVantaMDIClient::CePrintGroup(TCommandEnabler& enabler) {
    TMVantaApp* application = TMVantaApp::GetApplicationObject();
    // Needs both an active page and a printer setup without an error.
    enabler.Enable(GetActivePage() != nullptr && application != nullptr &&
                   application->GetPrinter().GetSetup().Error == 0);
}

void TMVantaMDIClient::CeSaveGroup(TCommandEnabler& enabler) {
    enabler.Enable(GetActivePage() != nullptr);
}

void TMVantaMDIClient::CeDisplaySymbolicForm(TCommandEnabler& enabler) {
    const TMVantaApp* application = TMVantaApp::GetApplicationObject();
    enabler.Enable(application != nullptr && application->Preferences.UseSymbolicCalculations != 0);
    // The caption is loaded at each update, whether or not the command is enabled.
    enabler.SetText(mvstring::LoadLanguageText(DisplaySymbolicFormTextId).GetText());
}

void TMVantaMDIClient::CeRefreshCurrentPage(TCommandEnabler& enabler) {
    const TMVantaMDIBaseChild* page = GetActivePage();
    // Only a page that has a file can be refreshed; a new page has an empty path until it is
    // saved.
    enabler.Enable(page != nullptr && !page->PageFilePath.IsEmpty());
}
