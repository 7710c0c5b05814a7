#include "app/TMVantaMDIAxesChild.h"

#include <array>
#include <cstring>

#include "app/TMVantaApp.h"
#include "core/mvcommandids.h"
#include "expressions/mvconstantlist.h"
#include "platform/owl/TBrush.h"
#include "platform/owl/TClientDC.h"
#include "platform/owl/TCommandEnabler.h"
#include "platform/owl/TMetaFileDC.h"
#include "platform/owl/TRegion.h"
#include "platform/win/winclipboard.h"
#include "platform/win/windialog.h"
#include "platform/win/winkeys.h"
#include "platform/win/winmessages.h"
#include "scenes2d/mvaxis.h"
#include "ui/mvprinter.h"

namespace {

// Result bits of the scene's mouse and key operations.
constexpr int ResultChanged = mvaxis::RESULT_STATUS;
constexpr int ResultRedraw = mvaxis::RESULT_REDRAW;
constexpr int ResultRecompute = mvaxis::RESULT_RECOMPUTE;
// The key-down flag bit of a repeat (lParam bit 30 in the high word).
constexpr UINT RepeatFlag = 0x4000;
// Cursor of the point tools when Ctrl is released.
constexpr int PointCursor = 24018;
// The status bar's angle texts.
constexpr int StandardLevel = 0;
constexpr int DegreesTextId = 12112;
constexpr int RadiansTextId = 12113;
constexpr int StandardLevelTextId = 16357;
// How the instructions are asked to show (on activation and after the page
// settings): an unchanged file only where its pane is (3), a new one also
// in a new pane (2).
constexpr unsigned InstructionsChanged = 2;
constexpr unsigned InstructionsUnchanged = 3;

// The picture save dialogs: their filters' texts and their flags
// (overwrite prompt, read-only box hidden, path and file must exist,
// resizable).
constexpr int MetafileFilterTextId = 16241;
// The results box is shown in its pane, opened and selected.
constexpr unsigned ResultsPaneFlags = 9;

bool IsDown(int virtualKey) {
    return (GetKeyState(virtualKey) & 0x8000) != 0;
}

// Whether a redraw after a mouse message covers the whole window or only
// the scene's plot (button-down and moves, which come often).
bool RedrawsWholeWindow(UINT message) {
    return message != WM_LBUTTONDOWN && message != WM_MOUSEMOVE;
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TMVantaMDIAxesChild, TMVantaMDIBaseChild)
    EV_WM_SETFOCUS,
    EV_WM_SIZE,
    EV_WM_ERASEBKGND,
    EV_WM_LBUTTONDOWN,
    EV_WM_MOUSEMOVE,
    EV_WM_LBUTTONUP,
    EV_WM_LBUTTONDBLCLK,
    EV_WM_RBUTTONUP,
    EV_WM_KEYDOWN,
    EV_WM_KEYUP,
    EV_WM_SYSKEYDOWN,
    EV_WM_SYSKEYUP,
    EV_WM_MOUSEWHEEL,
    EV_MESSAGE(TMVantaMDIAxesChild::WheelRollMessage(), EvWheelRoll),
    EV_MESSAGE(PageReloadedMessage, EvPageReloaded),
    EV_MESSAGE(ConstantChangedMessage, EvConstantChanged),
    EV_MESSAGE(LinkedFileMessage, EvSetLinkedFile),
    EV_MESSAGE(ConstructionStepMessage, EvGoToConstructionStep),
    EV_MESSAGE(WM_MDIACTIVATE, EvMDIActivate),
    EV_MESSAGE(LineThicknessMessage, EvLineThicknessChanged),
    EV_MESSAGE(TMVantaMDIAxesChild::ColourPickerMessage(), EvColourPicked),
END_RESPONSE_TABLE;
// clang-format on

// Construction

UINT TMVantaMDIAxesChild::WheelRollMessage() {
    static const UINT message = RegisterWindowMessageW(u"MSWHEEL_ROLLMSG");
    return message;
}

UINT TMVantaMDIAxesChild::ColourPickerMessage() {
    return TMVantaApp::ColorPickerMessage();
}

TMVantaMDIAxesChild::TMVantaMDIAxesChild(TWindow* parent, TModule* module)
    : TMVantaMDIBaseChild(parent, module) {
    WheelRollMessage();
}

TMVantaMDIAxesChild::~TMVantaMDIAxesChild() = default;

// Class-library operations

void TMVantaMDIAxesChild::Destroy(int retVal) {
    if (PlottingSlowly()) {
        KillTimer(SlowPlotTimerId);
    }
    TMVantaMDIBaseChild::Destroy(retVal);
}

bool TMVantaMDIAxesChild::PreProcessMsg(MSG& msg) {
    const UINT key = static_cast<UINT>(msg.wParam);
    const auto dispatch = [&] {
        SendMessageW(HWindow, msg.message, msg.wParam, msg.lParam);
        return true;
    };
    switch (msg.message) {
    case WM_KEYDOWN:
        if (key == VK_CONTROL || (IsToolKey(key) && !IsDown(VK_SHIFT) && !IsDown(VK_CONTROL))) {
            return dispatch();
        }
        if (const int result = SceneKey(key); result >= 0) {
            ApplySceneResult(result);
            return true;
        }
        break;
    case WM_KEYUP:
        if (key == VK_CONTROL || key == VK_MENU || IsToolKey(key)) {
            return dispatch();
        }
        break;
    case WM_SYSKEYDOWN:
        if (key == VK_MENU && (msg.lParam & (1 << 30)) == 0) {
            return dispatch();
        }
        break;
    case WM_SYSKEYUP:
        if (key == VK_MENU) {
            return dispatch();
        }
        break;
    default:
        break;
    }
    return TMVantaMDIBaseChild::PreProcessMsg(msg);
}

// While the application prints (or previews), the page paints into the
// context it is given; otherwise through a memory bitmap, flicker-free.
// The scene sets and restores its own clipping within its plot area.
void TMVantaMDIAxesChild::Paint(TDC& dc, bool erase, TRect& rect) {
    TMVantaMDIBaseChild::Paint(dc, erase, rect);
    const TMVantaApp* application = TMVantaApp::GetApplicationObject();
    if (application == nullptr) {
        return;
    }
    if (application->PrintingDepth != 0 && application->Printer != nullptr) {
        application->Printer->GetSetup().MinPage = 1;
        application->Printer->GetSetup().MaxPage = 1;
        PaintForPrinting(dc, rect);
        return;
    }
    mvaxis& scene = Axes();
    PaintThroughBackBuffer(dc, scene.backgroundColour,
                           [this, &scene](TDC& memory) { scene.Paint(memory, PaintMode(), 1); });
}

// A configuration may show the page's instructions as the page opens.
void TMVantaMDIAxesChild::SetupWindow() {
    TMVantaMDIBaseChild::SetupWindow();
    LayoutScene();
    const TMVantaApp* application = TMVantaApp::GetApplicationObject();
    if (application == nullptr) {
        return;
    }
    if (PlottingSlowly()) {
        SetTimer(SlowPlotTimerId, SlowPlotPeriod);
    }
    if ((application->Configuration.ConfigurationFlags & TMVantaApp::ShowInstructionsAtSetup) != 0) {
        CmInstructionsWindow();
    }
}

// Page-window operations

// The status bar shows the selection of the active page only.
void TMVantaMDIAxesChild::UpdateStatusText() {
    if (HWindow != nullptr && GetActiveWindow() == GetAncestor(HWindow, GA_ROOT)) {
        Axes().UpdateStatusText();
    }
}

int TMVantaMDIAxesChild::ApplyTheme(int theme) {
    const int result = ApplySceneTheme(theme);
    if (result > 0) {
        LayoutScene();
        Invalidate(true);
    }
    return result;
}

// Lent again while lent, the theme keeps the first look it replaced.
int TMVantaMDIAxesChild::ApplyWhiteboardTheme() {
    if (!beforeWhiteboard_) {
        beforeWhiteboard_ = SceneThemeState();
    }
    return ApplyTheme(WhiteboardTheme);
}

void TMVantaMDIAxesChild::EndWhiteboardTheme() {
    if (!beforeWhiteboard_) {
        return;
    }
    RestoreSceneThemeState(*beforeWhiteboard_);
    beforeWhiteboard_.reset();
    LayoutScene();
    Invalidate(true);
}

void TMVantaMDIAxesChild::ShowContextMenu() {
    if (IDispatch* menu = BuildContextMenu(ContextMenuId(), mvstring(u"Axes Context Popup"))) {
        FillSceneMenu(menu);
    }
}

int TMVantaMDIAxesChild::HandleMouseWheel(UINT message, int delta, const TPoint& screenPoint) {
    if (!IsDown(VK_CONTROL)) {
        return 0;
    }
    TPoint point = screenPoint;
    ScreenToClient(point);
    {
        TClientDC dc(HWindow);
        dc.DPtoLP(&point);
    }
    if (message == WM_MOUSEWHEEL || message == WheelRollMessage()) {
        if (delta < 0) {
            Axes().ZoomOut(point, mvaxis::ZOOM_BOTH);
        } else {
            Axes().ZoomIn(point, mvaxis::ZOOM_BOTH);
        }
    }
    LayoutScene();
    Refresh();
    // Taken: the frame, which hands the wheel on before the page sees it, must
    // not let the page's own handler zoom a second time.
    return 1;
}

void TMVantaMDIAxesChild::Refresh() {
    RecomputeScene();
    Invalidate(true);
}

void TMVantaMDIAxesChild::PaintScene(TDC& dc) {
    Axes().Paint(dc, 0, 1);
}

TMVantaMDIBaseChild::TBodyParts TMVantaMDIAxesChild::GetBodyParts() {
    return {&Axes(), &angleUnit_, &instructionsPath_, &constantController_};
}

// New operations

void TMVantaMDIAxesChild::LayoutScene() {
    LayoutInClientArea([this](TDC& dc, const TRect& client) { Axes().Layout(dc, client); });
}

std::vector<uint8_t> TMVantaMDIAxesChild::GraphMetafile() {
    if (HWindow == nullptr) {
        return {};
    }
    const TRect client = GetClientRect();
    TClientDC reference(HWindow);
    TMetaFileDC dc(reference, client.Width(), client.Height());
    PaintGraphMetafile(dc, true);
    return dc.Close();
}

void TMVantaMDIAxesChild::PaintGraphMetafile(TMetaFileDC& dc, bool onWhite) {
    PrepareDC(dc);
    mvaxis& scene = Axes();
    if (onWhite) {
        dc.FillRect(scene.clientRect.Normalized(), TBrush(TColor::White));
    }
    scene.Paint(dc, 0, 1);
}

// Controlled constants that follow others (mode 1) take their values last.
void TMVantaMDIAxesChild::RefreshConstantController(bool flag) {
    StepConstantController(flag);
    Invalidate(true);
}

int32_t TMVantaMDIAxesChild::StepConstantController(bool flag) {
    mvconstantlist constants;
    CollectSceneConstants(constants);
    constantController_.Rebuild(constants);
    constantController_.Recalculate();
    const int32_t count = constantController_.GetControlledConstants().GetInstance()->GetCount();
    TDC scratch(static_cast<HDC>(nullptr));
    for (const bool followers : {false, true}) {
        for (int32_t index = 0; index < count; ++index) {
            if ((constantController_.GetConstantMode(index) == 1) == followers) {
                SceneConstantChanged(&scratch, constantController_.GetConstantName(index), flag ? 1 : 0);
            }
        }
    }
    return count;
}

// Handlers

void TMVantaMDIAxesChild::EvSize(UINT sizeType, const TSize& size) {
    TMVantaMDIBaseChild::EvSize(sizeType, size);
    LayoutScene();
    if (Axes().squareLock == 1) {
        Axes().FitSquare();
        LayoutScene();
    }
    Refresh();
}

// On the full frame the status bar shows the page's figures and angle unit
// (or the Standard level).
void TMVantaMDIAxesChild::EvSetFocus(HWND lostFocus) {
    TMVantaMDIBaseChild::EvSetFocus(lostFocus);
    const TMVantaApp* application = TMVantaApp::GetApplicationObject();
    if (application == nullptr) {
        return;
    }
    const bool standard = application->Preferences.ComplexityMode == StandardLevel;
    ShowFrameStatus(mvstring::LoadLanguageText(standard ? StandardLevelTextId
                                                        : (angleUnit_ == 0 ? DegreesTextId : RadiansTextId)));
    Axes().UpdateStatusText();
    ShowPageToolbars();
}

// The paint covers every pixel: erasing first would only flicker.
bool TMVantaMDIAxesChild::EvEraseBkgnd(HDC) {
    return true;
}

void TMVantaMDIAxesChild::EvLButtonDown(UINT keys, const TPoint& point) {
    RouteMouse(WM_LBUTTONDOWN, keys, point);
}

void TMVantaMDIAxesChild::EvMouseMove(UINT keys, const TPoint& point) {
    RouteMouse(WM_MOUSEMOVE, keys, point);
}

void TMVantaMDIAxesChild::EvLButtonUp(UINT keys, const TPoint& point) {
    RouteMouse(WM_LBUTTONUP, keys, point);
}

void TMVantaMDIAxesChild::EvLButtonDblClk(UINT keys, const TPoint& point) {
    RouteMouse(WM_LBUTTONDBLCLK, keys, point);
}

void TMVantaMDIAxesChild::EvRButtonUp(UINT keys, const TPoint& point) {
    RouteMouse(WM_RBUTTONUP, keys, point);
}

// A tool key works only while it is held; Alt swaps back when released.
void TMVantaMDIAxesChild::EvKeyUp(UINT key, UINT, UINT) {
    TMVantaApp* application = TMVantaApp::GetApplicationObject();
    if (key == VK_MENU && altState_ == 1) {
        ToggleAlternateTool();
        UpdateCursor();
        altState_ = 0;
    } else if (key == VK_CONTROL) {
        if (application != nullptr && application->MouseMode >= 1 && application->MouseMode <= 3) {
            SetPageCursor(PointCursor);
        }
    } else if (IsToolKey(key)) {
        SelectTool();
    }
}

void TMVantaMDIAxesChild::EvSysKeyDown(UINT key, UINT, UINT flags) {
    if (key == VK_MENU && altState_ == 0 && (flags & RepeatFlag) == 0) {
        ToggleAlternateTool();
        UpdateCursor();
        altState_ = 1;
        return;
    }
    DefaultProcessing();
}

void TMVantaMDIAxesChild::EvSysKeyUp(UINT key, UINT, UINT) {
    if (key == VK_MENU && altState_ == 1) {
        ToggleAlternateTool();
        UpdateCursor();
        altState_ = 0;
        return;
    }
    DefaultProcessing();
}

void TMVantaMDIAxesChild::EvMouseWheel(UINT, int delta, const TPoint& screenPoint) {
    HandleMouseWheel(WM_MOUSEWHEEL, delta, screenPoint);
}

// The older drivers' message: wParam the delta, lParam the screen point.
LRESULT TMVantaMDIAxesChild::EvWheelRoll(WPARAM wParam, LPARAM lParam) {
    const TPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    return HandleMouseWheel(WheelRollMessage(), static_cast<int>(static_cast<SHORT>(wParam)), point);
}

LRESULT TMVantaMDIAxesChild::EvPageReloaded(WPARAM how, LPARAM) {
    RefreshConstantController(true);
    LayoutScene();
    Refresh();
    Axes().UpdateStatusText();
    RecordReloadedPage(how);
    return 0;
}

// lParam: high word set when the scene must redraw whatever the plotting
// mode; low word set while the value is still moving (no undo step yet).
LRESULT TMVantaMDIAxesChild::EvConstantChanged(WPARAM wParam, LPARAM lParam) {
    const auto* name = reinterpret_cast<const mvstring*>(wParam);
    if (name == nullptr) {
        return 0;
    }
    const int redraw = HIWORD(static_cast<DWORD>(lParam));
    {
        TClientDC dc(HWindow);
        SceneConstantChanged(&dc, *name, redraw);
    }
    if (redraw != 0 || !DrawsDirectly()) {
        Invalidate(true);
    }
    if (LOWORD(static_cast<DWORD>(lParam)) == 0) {
        SaveUndoState(true);
    }
    return 0;
}

LRESULT TMVantaMDIAxesChild::EvSetLinkedFile(WPARAM wParam, LPARAM) {
    const auto* path = reinterpret_cast<const mvstring*>(wParam);
    if (path == nullptr) {
        return 0;
    }
    instructionsPath_ = *path;
    MakeInstructionsPathRelative(instructionsPath_);
    return 0;
}

LRESULT TMVantaMDIAxesChild::EvGoToConstructionStep(WPARAM wParam, LPARAM) {
    AfterSnapshotShown(GoToSnapshot(static_cast<int>(wParam)));
    return 0;
}

LRESULT TMVantaMDIAxesChild::EvMDIActivate(WPARAM, LPARAM) {
    const TMVantaApp* application = TMVantaApp::GetApplicationObject();
    if (application != nullptr && application->FullFrame) {
        ShowInstructions(InstructionsUnchanged);
    }
    return DefaultProcessing();
}

// Commands

// The page settings; the page refreshes when its figures or unit changed,
// and shows its instructions after OK.
void TMVantaMDIAxesChild::CmEditSettings() {
    const int figures = SignificantFigures;
    bool degrees = angleUnit_ == 0;
    const mvstring instructions = instructionsPath_;
    if (!EditPageSettings(instructionsPath_, degrees)) {
        return;
    }
    constantController_.UpdateCaption();
    const uint32_t unit = degrees ? 0 : 1;
    const bool changed = figures != SignificantFigures || unit != angleUnit_;
    angleUnit_ = unit;
    Axes().SetAngleMode(static_cast<int>(angleUnit_), SignificantFigures);
    if (changed) {
        Refresh();
    }
    SendMessage(WM_SETFOCUS, 0, 0);
    SaveUndoState(true);
    ShowInstructions(instructionsPath_ == instructions ? InstructionsUnchanged : InstructionsChanged);
}

void TMVantaMDIAxesChild::CmInstructionsWindow() {
    ShowInstructions(0);
}

void TMVantaMDIAxesChild::ShowInstructions(unsigned mode) {
    if (TMVantaApp* application = TMVantaApp::GetApplicationObject()) {
        application->OpenInstructions(ResolvePagePath(instructionsPath_), false, mode, this);
    }
}

void TMVantaMDIAxesChild::CmEditInstructions() {
    if (TMVantaApp* application = TMVantaApp::GetApplicationObject()) {
        application->OpenInstructions(ResolvePagePath(instructionsPath_), true, 0, this);
    }
}

void TMVantaMDIAxesChild::CmCopyGraphMetafile() {
    if (HWindow == nullptr || !OpenClipboard(HWindow)) {
        return;
    }
    if (EmptyClipboard()) {
        const std::vector<uint8_t> metafile = GraphMetafile();
        HGLOBAL block = metafile.empty() ? nullptr : GlobalAlloc(GMEM_MOVEABLE, metafile.size());
        if (void* target = block != nullptr ? GlobalLock(block) : nullptr) {
            std::memcpy(target, metafile.data(), metafile.size());
            GlobalUnlock(block);
            if (SetClipboardData(CF_ENHMETAFILE, block) == nullptr) {
                GlobalFree(block);
            }
        } else if (block != nullptr) {
            GlobalFree(block);
        }
    }
    CloseClipboard();
}

// A cancelled dialog writes nothing; a file that cannot be written is said.
void TMVantaMDIAxesChild::CmSaveGraphMetafile() {
    const mvstring path = AskPicturePath(MetafileFilterTextId, u" (*.emf)|*.emf|", u"*.emf");
    if (path.IsEmpty()) {
        return;
    }
    const TRect client = GetClientRect();
    TClientDC reference(HWindow);
    TMetaFileDC dc(reference, client.Width(), client.Height());
    PaintGraphMetafile(dc, false);
    if (!dc.CloseToFile(path.ToUtf8())) {
        ReportPictureNotSaved();
    }
}

void TMVantaMDIAxesChild::ShowResultsBox() {
    if (TMVantaApp* application = TMVantaApp::GetApplicationObject()) {
        application->ShowResultsBox(ResultsPaneFlags);
    }
}

int TMVantaMDIAxesChild::EditSceneAxes() {
    return Axes().Edit(this);
}

void TMVantaMDIAxesChild::CmEditAxes() {
    if (EditSceneAxes() != 1) {
        return;
    }
    RefreshConstantController(true);
    LayoutScene();
    Refresh();
    SaveUndoState(true);
}

// Even a cancelled dialog leaves an undo step.
void TMVantaMDIAxesChild::CmSnapSettings() {
    Axes().EditGridSnap(this);
    SaveUndoState(true);
}

void TMVantaMDIAxesChild::CmUndoCommand() {
    AfterSnapshotShown(Undo());
}

void TMVantaMDIAxesChild::CmRedoCommand() {
    AfterSnapshotShown(Redo());
}

// Helpers

// The class library sees the button going down first; the other messages
// get their default processing first.
void TMVantaMDIAxesChild::RouteMouse(UINT message, UINT keys, const TPoint& point) {
    if (message == WM_LBUTTONDOWN) {
        TMVantaMDIBaseChild::EvLButtonDown(keys, point);
    } else {
        DefaultProcessing();
    }
    TPoint logical = point;
    int result = 0;
    {
        TClientDC dc(HWindow);
        dc.DPtoLP(&logical);
        result = Axes().MouseEvent(*this, dc, message, keys, logical);
    }
    if ((result & ResultRecompute) != 0) {
        if (message == WM_LBUTTONDBLCLK) {
            LayoutScene();
        }
        RecomputeScene();
    }
    if ((result & (ResultRedraw | ResultRecompute)) != 0) {
        if (RedrawsWholeWindow(message)) {
            Invalidate(true);
        } else {
            TClientDC dc(HWindow);
            TRect plot = Axes().clientRect;
            dc.LPtoDP(plot);
            InvalidateRect(plot.Normalized(), true);
        }
    }
    if ((result & ResultChanged) != 0) {
        if (message == WM_LBUTTONDBLCLK) {
            RefreshConstantController(true);
        }
        SaveUndoState(true);
    }
}

int TMVantaMDIAxesChild::SceneKey(UINT key) {
    TClientDC dc(HWindow);
    switch (key) {
    case VK_TAB:
        return Axes().KeyDown(dc);
    case VK_ESCAPE:
        return CancelSceneTool(dc);
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        return Axes().KeyChar(dc, static_cast<int>(key));
    default:
        return -1;
    }
}

// In direct plotting the scene has drawn on the window itself.
void TMVantaMDIAxesChild::ApplySceneResult(int result) {
    if ((result & ResultRecompute) != 0) {
        RecomputeScene();
    }
    if ((result & (ResultRedraw | ResultRecompute)) != 0 && !DrawsDirectly()) {
        Invalidate(true);
    }
    if ((result & ResultChanged) != 0) {
        SaveUndoState(true);
    }
}

void TMVantaMDIAxesChild::AfterSnapshotShown(int result) {
    if (result > 0) {
        RefreshConstantController(false);
        LayoutScene();
        Refresh();
    }
}

void TMVantaMDIAxesChild::PaintForPrinting(TDC& dc, const TRect& rect) {
    mvaxis& scene = Axes();
    dc.FillRect(rect, TBrush(scene.backgroundColour));
    scene.Paint(dc, PaintMode(), 1);
    dc.SelectClipRgn(TRegion());
    scene.PaintKey(dc);
}

void TMVantaMDIAxesChild::ShowPageToolbars() {
    SwitchPageToolbars(GraphToolbar);
    ShowCommandBar(SlowPlotToolbar, PlottingSlowly());
}

void TMVantaMDIAxesChild::SelectTool() {
    if (TMVantaApp* application = TMVantaApp::GetApplicationObject()) {
        application->MouseMode = mvaxis::TOOL_SELECT;
    }
    UpdateCursor();
}

int TMVantaMDIAxesChild::PlottingMode() const {
    const TMVantaApp* application = TMVantaApp::GetApplicationObject();
    return application != nullptr ? application->Preferences.PlottingMode : 0;
}

bool TMVantaMDIAxesChild::PlottingSlowly() const {
    const TMVantaApp* application = TMVantaApp::GetApplicationObject();
    return application != nullptr && application->FastPlotting == 0;
}
