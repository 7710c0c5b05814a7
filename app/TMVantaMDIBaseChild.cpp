/*
 * Gives page windows their shared behaviour: commands, mouse tools and cursors, page coordinates,
 * flicker-free painting, picture export and the frame's toolbars and status bar. A command id is
 * looked up in a table of rows, and EvCommandEnable and EvCommand ask the same row for its state,
 * so what a menu shows and what may run agree. PrepareDC sets the coordinates and must run again
 * after each size change, because the origin lies on the client area's lower edge. The chosen tool
 * is kept in the application's MouseMode, not in the page, so pages share it. Several methods are
 * empty or return a neutral value, as defaults for page kinds.
 */
#include "app/TMVantaMDIBaseChild.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "app/TMVantaApp.h"
#include "app/TMVantaMDIClient.h"
#include "app/mvpagecommand.h"
#include "app/mvpagefile.h"
#include "core/mvcommandids.h"
#include "core/mvstringlocale.h"
#include "platform/com/mvdispatchdriver.h"
#include "platform/commandbars/mvcommandbarwalk.h"
#include "platform/owl/TBitmap.h"
#include "platform/owl/TBrush.h"
#include "platform/owl/TClientDC.h"
#include "platform/owl/TCommandEnabler.h"
#include "platform/owl/TDib.h"
#include "platform/owl/TDibSectionDC.h"
#include "platform/owl/TMemoryDC.h"
#include "platform/owl/TModule.h"
#include "platform/owl/TOpenSaveDialog.h"
#include "platform/owl/TRegion.h"
#include "platform/owl/TTextGadget.h"
#include "platform/win/locale.h"
#include "platform/win/resource.h"
#include "platform/win/winclipboard.h"
#include "platform/win/windialog.h"
#include "platform/win/wingdiblend.h"
#include "platform/win/winkeys.h"
#include "platform/win/winmessages.h"
#include "ui/TApxPreviewWin.h"
#include "ui/TApxPrintout.h"
#include "ui/mvprinter.h"

namespace {

// The longest title a printout takes from its window.
constexpr size_t PrintoutTitleLimit = 260;
// The title of the print preview.
constexpr int PrintPreviewTitleId = 16079;

// The status bar's "s.f." after a page's significant figures.
constexpr int SignificantFiguresTextId = 16370;

// Logical units per inch: one unit is 0.01 mm.
constexpr int LogicalUnitsPerInch = 2540;

// While printing, a page may be far larger than the screen.
constexpr LONG PrintingMaximumSize = 32000;

// The picture commands' save dialog and their failure.
constexpr int BitmapFilterTextId = 16240;
constexpr int AllFilesTextId = 16234;
constexpr uint32_t PictureDialogFlags = 0x801806;
constexpr int PictureNotSavedTextId = 16245;
constexpr int ErrorCaptionId = 4000;

// The save question: caption, then text before and after the page's title.
constexpr int SaveQuestionCaptionId = 6000;
constexpr int SaveQuestionStartId = 6007;
constexpr int SaveQuestionEndId = 6008;

// Page tools (the application's MouseMode) that the base's commands set.
constexpr int SelectTool = 0;
constexpr int DragTool = 15;

// Ties a command to the number stored in MouseMode. The same number is the index into ToolCursors.
struct TToolCommand {
    UINT command;
    int tool;
};

// The rows may stand in any order, since they are searched by command. The array size must match
// them: too many rows do not compile, and too few leave zeroed entries that would match command 0
// and choose tool 0.
constexpr std::array<TToolCommand, 19> ToolCommands = {{
    {CmPointModeId, 1},           // "Point Mode"
    {CmLineSegmentModeId, 2},     // "Line Segment Mode"
    {CmVectorModeId, 3},          // "Vector Mode"
    {CmCircleModeId, 4},          // "Circle Mode"
    {CmDESolutionId, 19},         // "D.E. Solution"
    {CmScribbleId, 20},           // "Scribble"
    {CmEraseId, 21},              // "Erase"
    {CmZoomInId, 5},              // "Zoom &In"
    {CmZoomOutId, 6},             // "Zoom &Out"
    {CmZoomInXId, 7},             // zoom in x
    {CmZoomOutXId, 8},            // zoom out x
    {CmZoomInYId, 9},             // zoom in y
    {CmZoomOutYId, 10},           // zoom out y
    {CmZoomInBoxId, 13},          // zoom in box
    {CmZoomOutBoxId, 14},         // zoom out box
    {CmDragId, DragTool},         // "Drag the axes"
    {CmMoveOriginId, 17},         // "&Move Origin"
    {CmMoveCentreId, 16},         // "Move &Centre"
    {CmSelectModeId, SelectTool}, // "Se&lect Mode"
}};

// The cursor resource of each page tool. The first tools leave the cursor
// as it is (the page kinds choose theirs); a tool without a cursor of its
// own, or beyond the table, shows the arrow.
constexpr int KeepCursor = -1;
constexpr int ArrowCursor = 0;
// Here the position is the tool number, so the order must not change. CmMoveCentreId, for example,
// gives tool 16, and entry 16 is resource 24014. KeepCursor and ArrowCursor are markers that
// UpdateCursor handles itself, not resource numbers.
constexpr std::array<int, 22> ToolCursors = {
    KeepCursor,  KeepCursor,  KeepCursor, KeepCursor, // 0 select, 1 point, 2 line segment, 3 vector
    ArrowCursor,                                      // 4 circle
    24003,       24004,                               // 5, 6 zoom in, out
    24005,       24006,                               // 7, 8 zoom in, out x
    24007,       24008,                               // 9, 10 zoom in, out y
    ArrowCursor, ArrowCursor,                         // 11, 12
    24011,       24012,                               // 13, 14 zoom in, out box
    24001,                                            // 15 drag
    24014,       24015,                               // 16 move centre, 17 move origin
    24013,       24018,       24023,      24024,      // 18, 19 start point, 20 scribble, 21 erase
};

// Returns a pointer into the constant table, which stays valid for the whole run, or null for a
// command that chooses no tool.
const TToolCommand* FindToolCommand(UINT command) {
    for (const TToolCommand& entry : ToolCommands) {
        if (entry.command == command) {
            return &entry;
        }
    }
    return nullptr;
}

using namespace mvcommandbarwalk;

mvstring WindowText(HWND window) {
    // A null window and a window without text both give an empty string.
    const int length = window != nullptr ? GetWindowTextLengthW(window) : 0;
    if (length <= 0) {
        return mvstring();
    }
    // The buffer has one place more than the text for the terminating zero, which GetWindowTextW
    // writes too. A length of 5 gives 6 places, 5 characters are copied, and the resize cuts the
    // zero off again. If the call copies nothing, the text shrinks to nothing.
    std::u16string text(static_cast<size_t>(length) + 1, u'\0');
    const int copied = GetWindowTextW(window, text.data(), length + 1);
    text.resize(static_cast<size_t>(std::max(copied, 0)));
    return mvstring(text);
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TMVantaMDIBaseChild, TWindow)
    EV_WM_SIZE,
    EV_WM_SETCURSOR,
    EV_WM_GETMINMAXINFO,
    EV_WM_CONTEXTMENU,
    EV_MESSAGE(WM_MOUSEACTIVATE, EvMouseActivate),
END_RESPONSE_TABLE;
// clang-format on

// Construction

TMVantaMDIBaseChild::TMVantaMDIBaseChild(TWindow* parent, TModule* module) : TWindow(parent, u"", module) {}

TMVantaMDIBaseChild::~TMVantaMDIBaseChild() = default;

// Class-library operations

// Page drawing is never mirrored, whatever the frame does for a
// right-to-left user.
void TMVantaMDIBaseChild::SetupWindow() {
    TWindow::SetupWindow();
    if (IsRightToLeftLocale(LOCALE_USER_DEFAULT)) {
        // A mirrored window counts x from its right edge, which would turn the page's coordinates
        // round.
        ModifyExStyle(WS_EX_LAYOUTRTL, 0);
    }
    // This runs once the style is settled. The mapping then stays in the window's own device
    // context until EvSize renews it.
    PrepareClientDC();
}

bool TMVantaMDIBaseChild::PreProcessMsg(MSG& msg) {
    // The accelerators are translated for the parent window, so their commands go to the frame
    // first. EvCommand depends on this when it drops accelerator messages that reach the page
    // itself.
    return TranslateAccelerators(msg, GetParentH());
}

bool TMVantaMDIBaseChild::CanClose() {
    const TMVantaApp* application = TMVantaApp::GetApplicationObject();
    // Without an application object the default flags decide whether the user is asked.
    const int flags = application != nullptr ? application->Configuration.ConfigurationFlags
                                             : TMVantaApp::DefaultConfigurationFlags;
    // Both conditions are needed: the user wants the question and the page has changes. Otherwise
    // closing is left to the base class without a word.
    if ((flags & TMVantaApp::AskToSaveChanges) != 0 && Modified != 0) {
        const HWND parent = GetParentH();
        // The title in the question is the parent window's text.
        const mvstring question = mvstring::LoadLanguageText(SaveQuestionStartId) + WindowText(parent) +
                                  mvstring::LoadLanguageText(SaveQuestionEndId);
        const mvstring caption = mvstring::LoadLanguageText(SaveQuestionCaptionId);
        switch (MessageBoxW(HWindow, question.GetText(), caption.GetText(),
                            MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
        case IDYES:
            // The save clears Modified only when the page reached its file.
            SendMessageW(parent, WM_COMMAND, CmSave, 0);
            // SendMessageW returns only after the save has been handled, so Modified is up to date
            // here; a posted message would leave it still set. If it is set after the save,
            // closing is refused and the page keeps its changes.
            if (Modified != 0) {
                return false;
            }
            break;
        case IDNO:
            break;
        // Cancel ends here, and so does a message box that could not be shown and returned 0. In
        // both cases the page stays open.
        default:
            return false;
        }
    }
    return TWindow::CanClose();
}

LRESULT TMVantaMDIBaseChild::EvCommand(UINT id, HWND control, UINT notifyCode) {
    if (id == CmCloseAllPages) {
        const HWND parent = GetParentH();
        const HWND client = parent != nullptr ? GetParent(parent) : nullptr;
        if (client != nullptr) {
            // The client is the parent's parent. The command is posted, not sent, so this handler
            // has returned before the client acts on it and possibly closes this very page.
            PostMessageW(client, WM_COMMAND, id, 0);
        }
        return 0;
    }
    // The page's accelerators were translated before the message came; the
    // command then reaches its handler by the frame's road.
    if (control == nullptr && notifyCode == AcceleratorCode) {
        return 0;
    }
    if (HasCommandRow(id) && HWindow != nullptr) {
        mvstring caption;
        // The state is asked for again at the moment of running, because a WM_COMMAND can arrive
        // while the command is greyed. A command that is not enabled is swallowed: it does not go
        // on to the base class.
        if ((CommandRowState(id, caption) & COMMAND_ENABLED) != 0) {
            RunCommandRow(id);
        }
        return 0;
    }
    return TWindow::EvCommand(id, control, notifyCode);
}

// The rows of a page kind without a table of its own.
std::span<const TMVantaMDIBaseChild::TBaseCommand> TMVantaMDIBaseChild::BaseCommands() {
    using Page = TMVantaMDIBaseChild;
    static const TBaseCommand Rows[] = {
        {CmUndoId, Page::UndoRule<Page>, [](Page& p, UINT) { return p.Undo(); }},
        {CmRedoId, Page::RedoRule<Page>, [](Page& p, UINT) { return p.Redo(); }},
        {CmZoomInId, Page::ToolRule<Page>, Page::RunTool},
        {CmZoomOutId, Page::ToolRule<Page>, Page::RunTool},
        {CmZoomInXId, Page::ToolRule<Page>, Page::RunTool},
        {CmZoomOutXId, Page::ToolRule<Page>, Page::RunTool},
        {CmZoomInYId, Page::ToolRule<Page>, Page::RunTool},
        {CmZoomOutYId, Page::ToolRule<Page>, Page::RunTool},
        {CmZoomInBoxId, Page::ToolRule<Page>, Page::RunTool},
        {CmZoomOutBoxId, Page::ToolRule<Page>, Page::RunTool},
        {CmDragId, Page::ToolRule<Page>, Page::RunTool},
        {CmMoveOriginId, Page::ToolRule<Page>, Page::RunTool},
        {CmMoveCentreId, Page::ToolRule<Page>, Page::RunTool},
        {CmSelectModeId, Page::ToolRule<Page>, Page::RunTool},
        {CmConstructionControllerId, Page::AlwaysRule<Page>, Page::RunConstructionController},
        {CmCopyPageBitmapId, Page::AlwaysRule<Page>, Page::RunCopyPageBitmap},
        {CmSavePageBitmapId, Page::AlwaysRule<Page>, Page::RunSavePageBitmap},
    };
    return Rows;
}

bool TMVantaMDIBaseChild::HasCommandRow(UINT id) const {
    // This lookup, CommandRowState and RunCommandRow must read the same table. A page kind with
    // its own rows has to replace all three together, or EvCommand would check one table and run
    // from another.
    return FindPageCommand(BaseCommands(), id) != nullptr;
}

int TMVantaMDIBaseChild::CommandRowState(UINT id, mvstring& caption) {
    // The last argument answers for a rule that takes no page. At this level such a rule is not
    // called and its row is simply greyed.
    return PageCommandState(FindPageCommand(BaseCommands(), id), *this, id, caption,
                            [](int (*)()) { return COMMAND_GREYED; });
}

void TMVantaMDIBaseChild::RunCommandRow(UINT id) {
    // An id without a row does nothing, and the number the row's function returns is not used
    // here.
    if (const TBaseCommand* row = FindPageCommand(BaseCommands(), id)) {
        row->run(*this, id);
    }
}

// Without an application object the enabler is left as it is.
void TMVantaMDIBaseChild::EvCommandEnable(TCommandEnabler& enabler) {
    const UINT id = enabler.GetId();
    // Ids without a row belong to the base class, which sets their state by its own means.
    if (!HasCommandRow(id)) {
        TWindow::EvCommandEnable(enabler);
        return;
    }
    if (TMVantaApp::GetApplicationObject() == nullptr) {
        return;
    }
    mvstring caption;
    const int state = CommandRowState(id, caption);
    // The text is replaced only when the rule supplied one, so items with a fixed caption keep it.
    if (!caption.IsEmpty()) {
        enabler.SetText(caption.GetText());
    }
    enabler.Enable((state & COMMAND_ENABLED) != 0);
    // Once the enabled bit is taken away, any bit left over means a check mark. A state of exactly
    // COMMAND_ENABLED gives an enabled item without a mark; one further bit adds the mark.
    enabler.SetCheck((state & ~COMMAND_ENABLED) != 0 ? TCommandEnabler::Checked : TCommandEnabler::Unchecked);
}

LPCWSTR TMVantaMDIBaseChild::GetClassName() {
    return u"mvChildWindow";
}

// Every device context of the window keeps the page coordinates.
void TMVantaMDIBaseChild::GetWindowClass(WNDCLASSEXW& windowClass) {
    TWindow::GetWindowClass(windowClass);
    // The bit is added after the base class has filled in the structure, so its other styles stay.
    // Without CS_OWNDC each context would come from the shared cache with the default mapping, and
    // code that converts points with a fresh TClientDC, such as LayoutInClientArea, would get
    // wrong results.
    windowClass.style |= CS_OWNDC;
}

// Page-window operations, in slot order

std::unique_ptr<TPrintout> TMVantaMDIBaseChild::CreatePrintout(TPrinter& printer) {
    mvstring title = WindowText(HWindow);
    // The page's own text comes first and the frame's title stands in when there is none.
    if (title.IsEmpty()) {
        title = WindowText(GetParentH());
    }
    std::u16string text(title.GetText(), static_cast<size_t>(title.GetLength()));
    // Only longer titles are cut: 300 characters become 260, while 12 stay 12.
    text.resize(std::min(text.size(), PrintoutTitleLimit));
    return std::make_unique<TApxPrintout>(&printer, text.c_str(), this, true);
}

std::unique_ptr<TApxPreviewWin> TMVantaMDIBaseChild::ShowPrintPreview(TWindow* parent, mvprinter& printer) {
    const mvstring title = mvstring::LoadLanguageText(PrintPreviewTitleId);
    return std::make_unique<TApxPreviewWin>(parent, printer, this, title.GetText(),
                                            new TLayoutWindow(nullptr));
}

void TMVantaMDIBaseChild::PreparePrintout(TPrintout&) {}

void TMVantaMDIBaseChild::PrepareDC(TDC& dc) {
    // The mode has to be set before the extents, since the fixed mapping modes ignore them. An
    // inch of pixels is then matched to 2540 units, so at 96 dots per inch 2540 units cover 96
    // pixels. The negative height makes y grow upwards.
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetViewportExt(TSize(dc.GetDeviceCaps(LOGPIXELSX), dc.GetDeviceCaps(LOGPIXELSY)));
    dc.SetWindowExt(TSize(LogicalUnitsPerInch, -LogicalUnitsPerInch));
    const TRect client = GetClientRect();
    // Logical (0, 0) is the lower left corner. In a client area 600 pixels high it falls on device
    // row 600, and at 96 dots per inch y = 2540 falls on row 504. A change of height therefore
    // makes this origin out of date.
    dc.SetViewportOrg(TPoint(0, client.Height()));
    // Clip regions are measured in device pixels, so the client rectangle goes in without
    // conversion.
    dc.SelectClipRgn(TRegion(client));
}

void TMVantaMDIBaseChild::UpdateStatusText() {}

int TMVantaMDIBaseChild::ApplyTheme(int) {
    return 1;
}

int TMVantaMDIBaseChild::ApplyWhiteboardTheme() {
    // The whiteboard look takes the same road as any other theme, so a page kind that handles
    // ApplyTheme gets it as well.
    return ApplyTheme(WhiteboardTheme);
}

void TMVantaMDIBaseChild::ShowContextMenu() {}

mvstring TMVantaMDIBaseChild::GetInstructionsFile() {
    const TBodyParts parts = GetBodyParts();
    // Pages without an instructions path give an empty string.
    return parts.InstructionsPath != nullptr ? *parts.InstructionsPath : mvstring();
}

int TMVantaMDIBaseChild::HandleMouseWheel(UINT, int, const TPoint&) {
    return 0;
}

void TMVantaMDIBaseChild::UpdateCursor() {
    const int tool = CurrentTool();
    // The range is checked before the table is read. A negative number, or 22 and above, falls
    // back to the arrow.
    const bool known = tool >= 0 && static_cast<size_t>(tool) < ToolCursors.size();
    int resource = known ? ToolCursors[static_cast<size_t>(tool)] : ArrowCursor;
    if (resource == KeepCursor) {
        return;
    }
    // The high bit of GetKeyState tells that the button is down at this moment, which gives the
    // drag tool a second cursor while the axes are being pulled.
    if (tool == DragTool && (GetKeyState(VK_LBUTTON) & 0x8000) != 0) {
        resource = DragButtonDownCursor;
    }
    const TModule* module = GetModule();
    // The arrow is a system cursor and has to be loaded with a null module; the tools' own cursors
    // come from the window's module.
    cursor_ = resource == ArrowCursor ? LoadCursorW(nullptr, IDC_ARROW)
                                      : LoadCursorW(module != nullptr ? module->GetHandle() : nullptr,
                                                    MAKEINTRESOURCEW(resource));
    // Shown at once when the mouse is over the page.
    POINT position = {};
    // WindowFromPoint must give exactly this window. If another window or a child control lies
    // under the pointer, setting the cursor here would change it over something that is not the
    // page.
    if (HWindow != nullptr && GetCursorPos(&position) && WindowFromPoint(position) == HWindow) {
        SetCursor(cursor_);
    }
}

void TMVantaMDIBaseChild::ApplyPreferences(const mvapplicationoptions&, int, int) {}

void TMVantaMDIBaseChild::Refresh() {
    Invalidate(true);
}

void TMVantaMDIBaseChild::PaintScene(TDC&) {}

mvstring TMVantaMDIBaseChild::GetPageKindTag() {
    return mvstring(mvpagefile::GetKindTag(GetPageKind()));
}

int TMVantaMDIBaseChild::DropBitmap(HBITMAP, POINT&) {
    return 1;
}

int TMVantaMDIBaseChild::DropMetafile(HENHMETAFILE metafile, POINT&) {
    // This method disposes of the metafile it is given. A page kind that accepts the drop takes
    // over that duty too.
    DeleteEnhMetaFile(metafile);
    return 1;
}

// ReadPage and WritePage are in TMVantaMDIBaseChildPageFile.cpp.

int TMVantaMDIBaseChild::GetPageKind() {
    return -1;
}

void TMVantaMDIBaseChild::LayoutInClientArea(const std::function<void(TDC&, const TRect&)>& layout) {
    // Before the window exists there is no client area to lay out, so the callback is not run.
    if (HWindow == nullptr) {
        return;
    }
    TClientDC dc(HWindow);
    TRect client = GetClientRect();
    // The rectangle reaches the callback in logical units with y upwards, so its top is greater
    // than its bottom. At 96 dots per inch a height of 600 pixels gives top 15875 and bottom 0.
    dc.DPtoLP(client);
    layout(dc, client);
}

void TMVantaMDIBaseChild::PaintThroughBackBuffer(TDC& dc, const TColor& background,
                                                 const std::function<void(TDC&)>& draw) {
    const TRect client = GetClientRect();
    TRect logical = client;
    dc.DPtoLP(logical);
    TMemoryDC memory(dc);
    // The memory context gets the same scale as the target, so the draw callback can use page
    // coordinates unchanged.
    memory.SetMapMode(dc.GetMapMode());
    memory.SetViewportExt(dc.GetViewportExt());
    memory.SetWindowExt(dc.GetWindowExt());
    // The logical top left corner is placed on the bitmap's pixel (0, 0). With a top of 15875 at
    // 96 dots per inch, y = 0 falls on row 600, just as in the window.
    memory.SetWindowOrg(logical.TopLeft());
    // The background fill and the copy cover the same device pixels, so a
    // kept bitmap shows nothing of its last paint. A paint within a paint
    // draws into a bitmap of its own.
    const bool keep = !backBufferInUse_;
    std::unique_ptr<TBitmap> own;
    if (!keep) {
        own = std::make_unique<TBitmap>(dc, client.Width(), client.Height());
    } else if (!backBuffer_ || backBuffer_->Width() != client.Width() ||
               backBuffer_->Height() != client.Height()) {
        // The kept bitmap is made anew only when the client area's width or height has changed;
        // otherwise the next paint uses it again.
        backBuffer_ = std::make_unique<TBitmap>(dc, client.Width(), client.Height());
    }
    // The mark is set before draw runs, so that a paint started from inside it finds the kept
    // bitmap taken.
    backBufferInUse_ = true;
    memory.SelectObject(keep ? *backBuffer_ : *own);
    // The fill comes before the clip region is selected and so covers the whole bitmap.
    memory.FillRect(logical, TBrush(background));
    TRegion clip;
    // The region is in device pixels, and both surfaces have their top left corner at pixel (0,
    // 0), so it fits the bitmap as it is. Drawing is then limited to the part the target would
    // show.
    if (dc.GetClipRgn(clip)) {
        memory.SelectClipRgn(clip);
    }
    draw(memory);
    // With y upwards the height is negative, for example 0 - 15875. Source and target share that
    // sign, so the picture is not turned over.
    dc.BitBlt(logical.left, logical.top, logical.right - logical.left, logical.bottom - logical.top, memory,
              logical.left, logical.top, SRCCOPY);
    // A bitmap can be selected into only one context at a time and must not be deleted while it is
    // selected. It is let go here, before the next paint takes it or the unique_ptr frees it.
    memory.RestoreBitmap();
    // The mark returns to what it was on entry. An inner paint leaves it true for the outer one
    // still at work, and the outer paint sets it to false.
    backBufferInUse_ = !keep;
}

bool TMVantaMDIBaseChild::SetDefaultCursor(HWND window, UINT hitTest, UINT) {
    // The tool's cursor shows only over this window's own client area. Borders, child controls and
    // a page whose cursor has not been loaded yet get the arrow.
    const bool own = window == HWindow && hitTest == static_cast<UINT>(HTCLIENT) && cursor_ != nullptr;
    SetCursor(own ? cursor_ : LoadCursorW(nullptr, IDC_ARROW));
    // Returning true tells Windows that the cursor is settled, so default handling does not put
    // another in its place.
    return true;
}

TMVantaMDIBaseChild::TBodyParts TMVantaMDIBaseChild::GetBodyParts() {
    return {};
}

void TMVantaMDIBaseChild::BodyRead(uint32_t) {}

// Handlers

void TMVantaMDIBaseChild::EvSize(UINT sizeType, const TSize& size) {
    TWindow::EvSize(sizeType, size);
    // The origin depends on the client height, so the mapping is set again after the base class
    // has handled the new size.
    PrepareClientDC();
}

bool TMVantaMDIBaseChild::EvSetCursor(HWND window, UINT hitTest, UINT mouseMessage) {
    // The tool can be changed from another page, since it belongs to the application. Checking it
    // on each cursor message brings this page into line at the next mouse movement.
    UpdateCursor();
    return SetDefaultCursor(window, hitTest, mouseMessage);
}

// A control inside the page (the key, a text being edited) keeps the focus
// it holds; a window of its own (a dialog) does not.
LRESULT TMVantaMDIBaseChild::EvMouseActivate(WPARAM, LPARAM) {
    const HWND focus = ::GetFocus();
    const bool inside = focus != nullptr && ::IsChild(HWindow, focus) &&
                        ::GetAncestor(focus, GA_ROOT) == ::GetAncestor(HWindow, GA_ROOT);
    if (focus != HWindow && !inside) {
        SetFocus();
    }
    return DefaultProcessing();
}

void TMVantaMDIBaseChild::EvGetMinMaxInfo(MINMAXINFO& info) {
    const TMVantaApp* application = TMVantaApp::GetApplicationObject();
    if (application == nullptr || application->PrintingDepth == 0) {
        DefaultProcessing();
        return;
    }
    info.ptMaxSize = {PrintingMaximumSize, PrintingMaximumSize};
    // The track size limits any sizing of the window, not only maximising, so it has to be raised
    // together with the maximum size.
    info.ptMaxTrackSize = {PrintingMaximumSize, PrintingMaximumSize};
}

// The page's own menu shows for a click on the page itself. A menu asked
// for on another window (a toolbar) is the menu bar's toolbar menu with
// "Show Key" added while it shows.
void TMVantaMDIBaseChild::EvContextMenu(HWND window, int, int) {
    SetFocus();
    if (window == HWindow) {
        ShowContextMenu();
        // ShowContextMenu at this level does nothing, so the bar exists only if a page kind has
        // built one with BuildContextMenu.
        if (ContextMenuBar) {
            mvdispatchdriver(ContextMenuBar.Get()).Call(DispidBarShowPopup, {});
        }
        return;
    }
    ShowToolbarMenu();
    DefaultProcessing();
}

void TMVantaMDIBaseChild::ShowToolbarMenu() {
    // The path leads from the menu bar to its controls, to the toolbar popup among them, and on to
    // the bar and controls inside that popup. If no controls are found at the end, no menu is
    // shown.
    const mvcomptr<IDispatch> menuBar =
        CommandBars ? ObjectOf(CommandBars.Get(), DispidBarsMenuBar) : nullptr;
    const mvcomptr<IDispatch> menuControls = menuBar ? ObjectOf(menuBar.Get(), DispidBarControls) : nullptr;
    const mvcomptr<IDispatch> toolbars = FindControl(menuControls.Get(), ControlTypePopup, ToolbarMenuId);
    const mvcomptr<IDispatch> bar = toolbars ? ObjectOf(toolbars.Get(), DispidControlPopupBar) : nullptr;
    const mvcomptr<IDispatch> controls = bar ? ObjectOf(bar.Get(), DispidBarControls) : nullptr;
    if (!controls) {
        return;
    }
    // A command's caption is stored under its own id plus a fixed offset, the same rule
    // BuildContextMenu follows.
    const mvstring caption = mvstring::LoadLanguageText(ShowKeyCommand + CommandCaptionOffset);
    mvvariant added;
    mvdispatchdriver(controls.Get())
        .Call(DispidControlsAdd,
              {mvvariant(ControlTypeButton), mvvariant(LONG{ShowKeyCommand}),
               mvvariant(std::u16string_view(caption.GetText()))},
              &added);
    mvdispatchdriver(bar.Get()).Call(DispidBarShowPopup, {});
    // The popup is the menu bar's own and outlives this call, so the button has to go again, or
    // each showing would add another. If adding it gave no object, there is nothing to delete.
    if (added.vt == VT_DISPATCH && added.pdispVal != nullptr) {
        mvdispatchdriver(added.pdispVal).Call(DispidControlDelete, {});
    }
}

void TMVantaMDIBaseChild::SwitchPageToolbars(LONG pageToolbar) {
    // Items are fetched by position, so the collection must reach as far as the 3D graph toolbar
    // before any of them is touched.
    if (!CommandBars || CountOf(CommandBars.Get()) < Graph3dToolbar) {
        return;
    }
    for (const LONG index : {StatisticsToolbar, GraphToolbar, Graph3dToolbar}) {
        const mvcomptr<IDispatch> bar = ItemOf(CommandBars.Get(), index);
        const mvcomptr<IDispatch> controls = bar ? ObjectOf(bar.Get(), DispidBarControls) : nullptr;
        const mvcomptr<IDispatch> first = controls ? ItemOf(controls.Get(), 1) : nullptr;
        if (!first) {
            continue;
        }
        const mvdispatchdriver barDriver(bar.Get());
        const mvdispatchdriver firstDriver(first.Get());
        bool visible = false;
        barDriver.GetBool(DispidBarVisible, &visible);
        if (index == pageToolbar) {
            // The "1" in the first control's parameter records that this method opened the bar. A
            // bar that was already visible gets no mark and so counts as the user's own.
            if (!visible && PageToolbarAllowed) {
                barDriver.Put(DispidBarVisible, mvvariant(true));
                firstDriver.Put(DispidControlParameter, mvvariant(u"1"));
            }
            continue;
        }
        mvvariant marker;
        firstDriver.Get(DispidControlParameter, &marker);
        const bool marked =
            marker.vt == VT_BSTR && marker.bstrVal != nullptr && std::u16string_view(marker.bstrVal) == u"1";
        // Only a bar that is both visible and marked is hidden. If a graph page opened its
        // toolbar, moving to a statistics page closes it again; had the user opened it, it would
        // stay.
        if (visible && marked) {
            barDriver.Put(DispidBarVisible, mvvariant(false));
            firstDriver.Put(DispidControlParameter, mvvariant(u""));
        }
    }
}

bool TMVantaMDIBaseChild::ShowCommandBar(LONG index, bool visible) {
    const mvcomptr<IDispatch> bar =
        CommandBars && CountOf(CommandBars.Get()) >= index ? ItemOf(CommandBars.Get(), index) : nullptr;
    // The answer is true only when the bar was found and accepted the new setting; a position
    // beyond the end of the collection gives false.
    return bar && SUCCEEDED(mvdispatchdriver(bar.Get()).Put(DispidBarVisible, mvvariant(visible)));
}

void TMVantaMDIBaseChild::ShowFrameStatus(const mvstring& angleText) {
    TMVantaMDIClient* client = FrameClientWithStatus();
    if (client == nullptr) {
        return;
    }
    ShowAccuracyIn(*client);
    client->AngleGadget->SetText(angleText.GetText());
}

void TMVantaMDIBaseChild::ShowAccuracyStatus() {
    TMVantaMDIClient* client = FrameClientWithStatus();
    // A page in the background may change its accuracy too, but the status bar belongs to the
    // active page, so others leave it alone.
    if (client != nullptr && client->GetActivePage() == this) {
        ShowAccuracyIn(*client);
    }
}

TMVantaMDIClient* TMVantaMDIBaseChild::FrameClientWithStatus() {
    const TMVantaApp* application = TMVantaApp::GetApplicationObject();
    TMVantaMDIClient* client = application != nullptr ? application->MdiClient : nullptr;
    // Both gadgets are required even by callers that write only one, so a client returned from
    // here can be used without further tests.
    if (client == nullptr || client->AccuracyGadget == nullptr || client->AngleGadget == nullptr) {
        return nullptr;
    }
    return client;
}

void TMVantaMDIBaseChild::ShowAccuracyIn(TMVantaMDIClient& client) const {
    // Four significant figures show as "4 s.f.".
    const mvstring accuracy =
        mvstring(SignificantFigures) + mvstring(u" ") + mvstring::LoadLanguageText(SignificantFiguresTextId);
    client.AccuracyGadget->SetText(accuracy.GetText());
}

IDispatch* TMVantaMDIBaseChild::BuildContextMenu(LONG popupId, const mvstring& barName) {
    const mvcomptr<IDispatch> menus =
        CommandBars ? ObjectOf(CommandBars.Get(), DispidBarsLayoutControls) : mvcomptr<IDispatch>();
    const mvcomptr<IDispatch> source = FindControl(menus.Get(), ControlTypePopup, popupId);
    const mvcomptr<IDispatch> sourceBar = source ? ObjectOf(source.Get(), DispidControlPopupBar) : nullptr;
    const mvcomptr<IDispatch> entries = sourceBar ? ObjectOf(sourceBar.Get(), DispidBarControls) : nullptr;
    // Returns null if the source menu cannot be reached, before the page's own bar is touched. The
    // pointer returned at the end is still held by ContextMenuBar, so callers borrow it and must
    // not release it.
    if (!entries) {
        return nullptr;
    }
    // The bar is created once and reused. Its old entries have to be removed first, or they would
    // appear again beside the new ones.
    if (ContextMenuBar) {
        if (const mvcomptr<IDispatch> controls = ObjectOf(ContextMenuBar.Get(), DispidBarControls)) {
            mvdispatchdriver(controls.Get()).Call(DispidControlsRemoveAll, {});
        }
    } else {
        mvvariant added;
        mvdispatchdriver(CommandBars.Get())
            .Call(DispidBarsAdd,
                  {mvvariant(std::u16string_view(barName.GetText())), mvvariant(LONG{BarPositionPopup})},
                  &added);
        if (added.vt != VT_DISPATCH || added.pdispVal == nullptr) {
            return nullptr;
        }
        ContextMenuBar = mvcomptr<IDispatch>(added.pdispVal);
    }
    // Positions in these collections start at 1, so the last one equals the count.
    for (LONG i = 1; i <= CountOf(entries.Get()); ++i) {
        const mvcomptr<IDispatch> entry = ItemOf(entries.Get(), i);
        if (!entry) {
            break;
        }
        const mvdispatchdriver driver(entry.Get());
        LONG id = 0;
        driver.GetLong(DispidControlId, &id);
        mvstring caption;
        // The caption is changed on the source entry before it is copied, so that the copy carries
        // the text of the current language. An entry without a text in the language module keeps
        // the caption it has.
        if (caption.LoadString(static_cast<int>(id) + CommandCaptionOffset, GetLanguageModule()) == 1 &&
            !caption.IsEmpty()) {
            driver.Put(DispidControlCaption, mvvariant(std::u16string_view(caption.GetText())));
        }
        driver.Call(DispidControlCopy, {mvvariant(ContextMenuBar.Get())});
    }
    return ContextMenuBar.Get();
}

void TMVantaMDIBaseChild::CmMouseMode(UINT id) {
    TMVantaApp* application = TMVantaApp::GetApplicationObject();
    const int tool = ToolOfCommand(id);
    // A command that chooses no tool gives -1 and must not reach MouseMode, which would otherwise
    // hold a number that no tool has.
    if (application != nullptr && tool >= 0) {
        application->MouseMode = tool;
    }
    UpdateCursor();
}

int TMVantaMDIBaseChild::ToolState(UINT id) const {
    // Tools can be chosen at any time; the second argument marks the one in use, so a single tool
    // appears checked.
    return CommandState(true, ToolOfCommand(id) == CurrentTool());
}

int TMVantaMDIBaseChild::ToolOfCommand(UINT id) {
    const TToolCommand* command = FindToolCommand(id);
    return command != nullptr ? command->tool : -1;
}

int TMVantaMDIBaseChild::CurrentTool() {
    const TMVantaApp* application = TMVantaApp::GetApplicationObject();
    // Without an application object the page behaves as if the select tool were chosen.
    return application != nullptr ? application->MouseMode : SelectTool;
}

// Helpers

int TMVantaMDIBaseChild::InstructionsState() const {
    const TMVantaApp* application = TMVantaApp::GetApplicationObject();
    return CommandState(true, application != nullptr && application->InstructionsWindows.IsCurrentVisible());
}

bool TMVantaMDIBaseChild::CopyPageToClipboard() {
    if (HWindow == nullptr || !OpenClipboard(HWindow)) {
        return false;
    }
    bool copied = false;
    // Emptying the clipboard makes this window its owner, which has to happen before data can be
    // placed there.
    if (EmptyClipboard()) {
        HGLOBAL picture = PaintPageToDib().ToGlobal();
        // Once SetClipboardData succeeds the memory belongs to the system and must not be freed
        // here. If it fails the memory is still ours, and the next lines release it.
        copied = picture != nullptr && SetClipboardData(CF_DIB, picture) != nullptr;
        if (!copied && picture != nullptr) {
            GlobalFree(picture);
        }
    }
    CloseClipboard();
    return copied;
}

bool TMVantaMDIBaseChild::SavePageBitmap(const std::string& path) {
    return PaintPageToDib().WriteFile(path);
}

HRESULT TMVantaMDIBaseChild::DrawPage(TDC& dc) {
    // PrepareDC has to come first, because DPtoLP converts with the mapping it sets. The whole
    // client area is then passed as the part to repaint, so the picture is complete whatever was
    // last drawn on screen.
    PrepareDC(dc);
    TRect update = GetClientRect();
    dc.DPtoLP(update);
    Paint(dc, true, update);
    return S_OK;
}

void TMVantaMDIBaseChild::CmCopyPageBitmap() {
    CopyPageToClipboard();
}

// A cancelled dialog writes nothing; a file that cannot be written is said.
void TMVantaMDIBaseChild::CmSavePageBitmap() {
    const mvstring path = AskPicturePath(BitmapFilterTextId, u" (*.bmp)|*.bmp|", u"*.bmp");
    if (!path.IsEmpty() && !SavePageBitmap(path.ToUtf8())) {
        ReportPictureNotSaved();
    }
}

mvstring TMVantaMDIBaseChild::AskPicturePath(int filterTextId, std::u16string_view patterns,
                                             std::u16string_view extension) {
    TOpenSaveDialog::TData data(PictureDialogFlags);
    // The filter is a run of pairs parted by bars: a name to show, then its pattern. The names
    // come from the language texts, while patterns such as *.bmp are fixed. The pair for all files
    // comes last, so the picture format is the first choice.
    data.Filter = std::u16string(mvstring::LoadLanguageText(filterTextId).View()) + std::u16string(patterns) +
                  std::u16string(mvstring::LoadLanguageText(AllFilesTextId).View()) + u" (*.*)|*.*|";
    data.DefExt = std::u16string(extension);
    // Anything but OK gives an empty path, which CmSavePageBitmap takes as a wish to write
    // nothing.
    if (TFileSaveDialog(this, data).Execute() != IDOK) {
        return mvstring();
    }
    return mvstring(data.FileName);
}

void TMVantaMDIBaseChild::ReportPictureNotSaved() {
    const mvstring text = mvstring::LoadLanguageText(PictureNotSavedTextId);
    const mvstring caption = mvstring::LoadLanguageText(ErrorCaptionId);
    MessageBoxW(HWindow, text.GetText(), caption.GetText(), MB_OK | MB_ICONEXCLAMATION);
}

TDib TMVantaMDIBaseChild::PaintPageToDib() {
    const TRect client = GetClientRect();
    TClientDC screen(HWindow);
    TDibSectionDC memory(screen, client.Width(), client.Height());
    // The surface may fail to come into being, for instance with a client area of no size. An
    // empty TDib then stands for the failure.
    if (memory.Bits() == nullptr || FAILED(DrawPage(memory))) {
        return TDib(nullptr, 0);
    }
    // Child windows paint themselves and are not part of the page's own drawing. They are added
    // afterwards because they lie on top of it.
    PrintChildWindows(memory);
    return TDib(memory.Bits(), memory.Width(), memory.Height());
}

// The children lie over the page in device pixels: each is printed into a
// picture of its own and laid where it shows, the lowest first.
void TMVantaMDIBaseChild::PrintChildWindows(TDC& dc) {
    // The mapping is changed for the work below, so the caller's settings are saved here and
    // restored at the end.
    const int saved = dc.SaveDC();
    // PrepareDC left a scale in hundredths of a millimetre and an origin on the lower edge. Child
    // positions are in pixels from the top left corner, so both have to be undone before anything
    // is copied.
    dc.SetMapMode(MM_TEXT);
    dc.SetWindowOrg(TPoint(0, 0));
    dc.SetViewportOrg(TPoint(0, 0));
    dc.SelectClipRgn(TRegion());
    // GW_CHILD gives the topmost child and GW_HWNDLAST the lowest; going back with GW_HWNDPREV
    // climbs upwards, so later pictures cover earlier ones as on screen. With no children the
    // first handle is null and the loop does not run.
    for (HWND child = ::GetWindow(::GetWindow(HWindow, GW_CHILD), GW_HWNDLAST); child != nullptr;
         child = ::GetWindow(child, GW_HWNDPREV)) {
        RECT place{};
        if (!::IsWindowVisible(child) || !::GetWindowRect(child, &place)) {
            continue;
        }
        ::MapWindowPoints(nullptr, HWindow, reinterpret_cast<POINT*>(&place), 2);
        // Both corners are now relative to the page's client area, so their differences give the
        // size and the corner itself the place in the picture.
        const int width = place.right - place.left;
        const int height = place.bottom - place.top;
        TDibSectionDC picture(dc, width, height);
        // A child that cannot be printed is left out, and the page's own drawing stays visible at
        // that place.
        if (picture.Bits() != nullptr && ::PrintWindow(child, picture, 0)) {
            dc.BitBlt(place.left, place.top, width, height, picture, 0, 0, SRCCOPY);
        }
    }
    dc.RestoreDC(saved);
}

void TMVantaMDIBaseChild::PrepareClientDC() {
    // The context is given back at the end of the block, yet the mapping lasts, because the window
    // class asks for a context of its own. A size message that comes without a window handle does
    // nothing.
    if (HWindow != nullptr) {
        TClientDC dc(HWindow);
        PrepareDC(dc);
    }
}
