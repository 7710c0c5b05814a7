#include "app/TMVantaMDIGraphChild.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "app/TMVantaApp.h"
#include "app/mvpagefile.h"
#include "expressions/mvconstantlist.h"
#include "objects2d/calculus/mvareaobject.h"
#include "platform/owl/TBrush.h"
#include "platform/owl/TClientDC.h"
#include "platform/owl/TCommandEnabler.h"
#include "platform/owl/TRegion.h"
#include "platform/win/winkeys.h"
#include "platform/win/winmessages.h"
#include "ui/TApxPrintout.h"
#include "ui/mvprinter.h"

namespace {

// Result bits of the scene's mouse and key operations.
constexpr int ResultChanged = mvaxis::RESULT_STATUS;
constexpr int ResultRedraw = mvaxis::RESULT_REDRAW;
constexpr int ResultRecompute = mvaxis::RESULT_RECOMPUTE;
// Plotting mode in which the scene draws straight onto the window.
constexpr int DirectPlotting = 1;
// The constant controller's mode of the Standard level.
constexpr int32_t StandardControllerMode = 4;
// Preferences flags.
constexpr int PreferSignificantFigures = 0x200;
constexpr int PreferLevelSettings = 0x20;
constexpr int StandardLevel = 0;
// The key-down flag bit of a repeat (lParam bit 30 in the high word).
constexpr UINT RepeatFlag = 0x4000;
// Cursor of the point tools when Ctrl is released.
constexpr int PointCursor = 24018;
constexpr int LatestPageVersionWithoutKey = 1;

bool IsDown(int virtualKey) {
    return (GetKeyState(virtualKey) & 0x8000) != 0;
}

// Of the types that take start points or are derived, which allow a
// command; a page without equations reports NoEquationCode.
bool AllowsIntegral(int type) {
    return type >= 0 && type <= 7 && type != 4;
}

bool AllowsGradient(int type) {
    return type != mvgraphaxis::NoEquationCode && type != 20 && type != 30 && type != 31 && type != 33;
}

// The ids of the page's enablers that the page enables outright.
struct TIdRange {
    UINT first;
    UINT last;
};
constexpr std::array<TIdRange, 4> EnabledRanges = {{{2300, 2301}, {2303, 2306}, {2308, 2360}, {2362, 2699}}};

// How a mouse message is handed on: the class library's handler before the
// scene (button-down) or the default processing, and whether a redraw
// covers the whole window or only the scene's plot.
struct TMouseRoute {
    UINT message;
    bool wholeWindow;
};
constexpr std::array<TMouseRoute, 5> MouseRoutes = {{
    {WM_LBUTTONDOWN, false},
    {WM_MOUSEMOVE, false},
    {WM_LBUTTONUP, true},
    {WM_LBUTTONDBLCLK, true},
    {WM_RBUTTONUP, true},
}};

bool RedrawsWholeWindow(UINT message) {
    for (const TMouseRoute& route : MouseRoutes) {
        if (route.message == message) {
            return route.wholeWindow;
        }
    }
    return true;
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TMVantaMDIGraphChild, TMVantaMDIBaseChild)
    EV_WM_SETFOCUS,
    EV_WM_SIZE,
    EV_WM_ERASEBKGND,
    EV_WM_LBUTTONDOWN,
    EV_WM_MOUSEMOVE,
    EV_WM_LBUTTONUP,
    EV_WM_LBUTTONDBLCLK,
    EV_WM_RBUTTONUP,
    EV_WM_TIMER,
    EV_WM_KEYDOWN,
    EV_WM_KEYUP,
    EV_WM_SYSKEYDOWN,
    EV_WM_SYSKEYUP,
    EV_WM_MOUSEWHEEL,
    EV_MESSAGE(TMVantaMDIGraphChild::WheelRollMessage(), EvWheelRoll),
    EV_MESSAGE(PageReloadedMessage, EvPageReloaded),
    EV_MESSAGE(ConstantChangedMessage, EvConstantChanged),
    EV_MESSAGE(LinkedFileMessage, EvSetLinkedFile),
    EV_MESSAGE(ConstructionStepMessage, EvGoToConstructionStep),
    EV_COMMAND(CmEnterEquationId, CmEnterEquation),
    EV_COMMAND(CmIntegralFunctionId, CmIntegralFunction),
    EV_COMMAND(CmGradientFunctionId, CmGradientFunction),
    EV_COMMAND(CmReflectionId, CmReflectionYEqualsX),
    EV_COMMAND(CmViewHistoryId, CmViewHistory),
    EV_COMMAND(CmManageListId, CmManageList),
    EV_COMMAND(CmEditEquationId, CmEditEquation),
    EV_COMMAND(CmReplotId, CmReplot),
    EV_COMMAND(CmEditSettingsId, CmEditSettings),
    EV_COMMAND(CmEditAxesId, CmEditAxes),
    EV_COMMAND(CmSnapSettingsId, CmSnapSettings),
    EV_COMMAND(CmInstructionsWindowId, CmInstructionsWindow),
    EV_COMMAND(CmEditInstructionsId, CmEditInstructions),
    EV_COMMAND_ENABLE(CmInstructionsWindowId, CeInstructionsWindow),
    EV_COMMAND(CmUndo, CmUndoCommand),
    EV_COMMAND(CmRedo, CmRedoCommand),
    EV_COMMAND_ENABLE(CmEditEquationId, CeEquationCommand),
    EV_COMMAND_ENABLE(CmIntegralFunctionId, CeEquationCommand),
    EV_COMMAND_ENABLE(CmGradientFunctionId, CeEquationCommand),
    EV_COMMAND_ENABLE(CmReflectionId, CeEquationCommand),
    EV_COMMAND(CmFindAreaId, CmFindArea),
    EV_COMMAND_ENABLE(CmFindAreaId, CeFindArea),
END_RESPONSE_TABLE;
// clang-format on

// Construction

UINT TMVantaMDIGraphChild::WheelRollMessage() {
    static const UINT message = RegisterWindowMessageW(u"MSWHEEL_ROLLMSG");
    return message;
}

TMVantaMDIGraphChild::TMVantaMDIGraphChild(TWindow* parent, TModule* module)
    : TMVantaMDIBaseChild(parent, module), scene_(this) {
    Attr.AccelTable = MAKEINTRESOURCEW(AcceleratorTableId);
    WheelRollMessage();
    scene_.SetAngleMode(static_cast<int>(angleUnit_), SignificantFigures);
}

// The key window is a child of this window over the scene's equations: the
// window goes before the scene does.
TMVantaMDIGraphChild::~TMVantaMDIGraphChild() {
    if (IsWindow()) {
        TMVantaMDIGraphChild::Destroy();
    }
}

// Class-library operations

void TMVantaMDIGraphChild::Destroy(int retVal) {
    if (PlottingSlowly()) {
        KillTimer(SlowPlotTimerId);
    }
    TMVantaMDIBaseChild::Destroy(retVal);
}

bool TMVantaMDIGraphChild::PreProcessMsg(MSG& msg) {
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

// Without an application object the enabler is left as it is.
void TMVantaMDIGraphChild::EvCommandEnable(TCommandEnabler& enabler) {
    if (TMVantaApp::GetApplicationObject() == nullptr) {
        return;
    }
    for (const TIdRange& range : EnabledRanges) {
        if (enabler.GetId() >= range.first && enabler.GetId() <= range.last) {
            enabler.Enable(true);
            return;
        }
    }
    TMVantaMDIBaseChild::EvCommandEnable(enabler);
}

// While the application prints (or previews), the page paints into the
// context it is given; otherwise through a memory bitmap, flicker-free.
void TMVantaMDIGraphChild::Paint(TDC& dc, bool erase, TRect& rect) {
    TMVantaMDIBaseChild::Paint(dc, erase, rect);
    if (const TMVantaApp* application = TMVantaApp::GetApplicationObject()) {
        if (application->PrintingDepth != 0 && application->Printer != nullptr) {
            application->Printer->GetSetup().MinPage = 1;
            application->Printer->GetSetup().MaxPage = 1;
            PaintForPrinting(dc, rect);
        } else {
            PaintOnScreen(dc);
        }
    }
    firstPaintFlag_ = 1;
}

void TMVantaMDIGraphChild::SetupWindow() {
    TMVantaMDIBaseChild::SetupWindow();
    LayoutScene();
    if (TMVantaApp::GetApplicationObject() != nullptr && PlottingSlowly()) {
        SetTimer(SlowPlotTimerId, SlowPlotPeriod);
    }
}

// Page-window operations

void TMVantaMDIGraphChild::PreparePrintout(TPrintout& printout) {
    auto* pagePrintout = dynamic_cast<TApxPrintout*>(&printout);
    if (pagePrintout == nullptr || HWindow == nullptr) {
        return;
    }
    TClientDC dc(HWindow);
    TRect keyRect;
    pagePrintout->SetKeyRect(scene_.GetKeyRect(keyRect, dc));
}

// The status bar shows the selection of the active page only.
void TMVantaMDIGraphChild::UpdateStatusText() {
    if (HWindow != nullptr && GetActiveWindow() == GetAncestor(HWindow, GA_ROOT)) {
        scene_.UpdateStatusText();
    }
}

// The layout's axes menu with its captions from the string table, then the
// scene's entries for the selection.
void TMVantaMDIGraphChild::ShowContextMenu() {
    if (IDispatch* menu = BuildContextMenu(AxesContextMenuId, mvstring(u"Axes Context Popup"))) {
        scene_.UpdateCommandBars(menu);
    }
}

int TMVantaMDIGraphChild::ApplyTheme(int theme) {
    const int result = scene_.ApplyTheme(theme);
    if (result > 0) {
        LayoutScene();
        Invalidate(true);
    }
    return result;
}

int TMVantaMDIGraphChild::HandleMouseWheel(UINT message, int delta, const TPoint& screenPoint) {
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
            scene_.ZoomOut(point, mvaxis::ZOOM_BOTH);
        } else {
            scene_.ZoomIn(point, mvaxis::ZOOM_BOTH);
        }
    }
    LayoutScene();
    Refresh();
    return 0;
}

void TMVantaMDIGraphChild::ApplyPreferences(const mvapplicationoptions& preferences, int recordUndo,
                                            int flags) {
    if ((flags & PreferSignificantFigures) != 0) {
        SignificantFigures = preferences.GlobalAccuracy;
    }
    if ((flags & PreferLevelSettings) != 0) {
        if (preferences.ComplexityMode != StandardLevel) {
            scene_.SetSquareFormat(0);
        } else {
            angleUnit_ = mvgrid::DEGREES;
            scene_.SetSquareFormat(1);
            constantController_.modeWord = StandardControllerMode;
        }
    }
    scene_.SetAngleMode(static_cast<int>(angleUnit_), SignificantFigures);
    LayoutScene();
    scene_.ApplyPreferences(preferences, flags);
    Refresh();
    if (recordUndo != 0) {
        SaveUndoState(true);
    }
}

void TMVantaMDIGraphChild::Refresh() {
    scene_.InvalidateEquations();
    scene_.PrepareEquations();
    Invalidate(true);
}

void TMVantaMDIGraphChild::PaintScene(TDC& dc) {
    scene_.Paint(dc, 0, 1);
}

int TMVantaMDIGraphChild::GetPageKind() {
    return mvpagefile::GraphPage;
}

TMVantaMDIBaseChild::TBodyParts TMVantaMDIGraphChild::GetBodyParts() {
    return {&scene_, &angleUnit_, &instructionsPath_, &constantController_};
}

// A first-version page stored no key: the key window is made again.
void TMVantaMDIGraphChild::BodyRead(uint32_t version) {
    scene_.SetAngleMode(static_cast<int>(angleUnit_), SignificantFigures);
    if (version <= LatestPageVersionWithoutKey) {
        scene_.CreateKeyControl(this);
    }
}

// New operations

void TMVantaMDIGraphChild::LayoutScene() {
    LayoutInClientArea([this](TDC& dc, const TRect& client) { scene_.Layout(dc, client); });
}

// Controlled constants that follow others (mode 1) take their values last.
void TMVantaMDIGraphChild::RefreshConstantController(bool flag) {
    mvconstantlist constants;
    scene_.CollectConstants(constants);
    constantController_.Rebuild(constants);
    constantController_.Recalculate();
    const int32_t count = constantController_.GetControlledConstants().GetInstance()->GetCount();
    TDC scratch(static_cast<HDC>(nullptr));
    for (const bool followers : {false, true}) {
        for (int32_t index = 0; index < count; ++index) {
            if ((constantController_.GetConstantMode(index) == 1) == followers) {
                scene_.OnConstantChanged(&scratch, constantController_.GetConstantName(index), flag ? 1 : 0);
            }
        }
    }
    Invalidate(true);
}

// Handlers

void TMVantaMDIGraphChild::EvSize(UINT sizeType, const TSize& size) {
    TMVantaMDIBaseChild::EvSize(sizeType, size);
    LayoutScene();
    if (scene_.squareLock == 1) {
        scene_.FitSquare();
        LayoutScene();
    }
    Refresh();
}

void TMVantaMDIGraphChild::EvSetFocus(HWND lostFocus) {
    TMVantaMDIBaseChild::EvSetFocus(lostFocus);
    if (TMVantaApp::GetApplicationObject() != nullptr) {
        scene_.UpdateStatusText();
    }
}

// The paint covers every pixel: erasing first would only flicker.
bool TMVantaMDIGraphChild::EvEraseBkgnd(HDC) {
    return true;
}

void TMVantaMDIGraphChild::EvLButtonDown(UINT keys, const TPoint& point) {
    RouteMouse(WM_LBUTTONDOWN, keys, point);
}

void TMVantaMDIGraphChild::EvMouseMove(UINT keys, const TPoint& point) {
    RouteMouse(WM_MOUSEMOVE, keys, point);
}

void TMVantaMDIGraphChild::EvLButtonUp(UINT keys, const TPoint& point) {
    RouteMouse(WM_LBUTTONUP, keys, point);
}

void TMVantaMDIGraphChild::EvLButtonDblClk(UINT keys, const TPoint& point) {
    RouteMouse(WM_LBUTTONDBLCLK, keys, point);
}

void TMVantaMDIGraphChild::EvRButtonUp(UINT keys, const TPoint& point) {
    RouteMouse(WM_RBUTTONUP, keys, point);
}

// Slow plotting: in direct plotting the next piece is drawn on the window;
// otherwise the window repaints at once while something is still to draw.
void TMVantaMDIGraphChild::EvTimer(UINT timerId) {
    DefaultProcessing();
    if (timerId != SlowPlotTimerId) {
        return;
    }
    if (PlottingMode() == DirectPlotting) {
        TClientDC dc(HWindow);
        scene_.SlowPlotTimerStep(dc);
    } else if (scene_.NeedsDeferredRedraw()) {
        scene_.UpdateAllLoci();
        firstPaintFlag_ = 0;
        RedrawWindow(HWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
}

// A tool key works only while it is held; Alt swaps back when released.
void TMVantaMDIGraphChild::EvKeyUp(UINT key, UINT, UINT) {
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

void TMVantaMDIGraphChild::EvSysKeyDown(UINT key, UINT, UINT flags) {
    if (key == VK_MENU && altState_ == 0 && (flags & RepeatFlag) == 0) {
        ToggleAlternateTool();
        UpdateCursor();
        altState_ = 1;
        return;
    }
    DefaultProcessing();
}

void TMVantaMDIGraphChild::EvSysKeyUp(UINT key, UINT, UINT) {
    if (key == VK_MENU && altState_ == 1) {
        ToggleAlternateTool();
        UpdateCursor();
        altState_ = 0;
        return;
    }
    DefaultProcessing();
}

void TMVantaMDIGraphChild::EvMouseWheel(UINT, int delta, const TPoint& screenPoint) {
    HandleMouseWheel(WM_MOUSEWHEEL, delta, screenPoint);
}

// The older drivers' message: wParam the delta, lParam the screen point.
LRESULT TMVantaMDIGraphChild::EvWheelRoll(WPARAM wParam, LPARAM lParam) {
    const TPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    return HandleMouseWheel(WheelRollMessage(), static_cast<int>(static_cast<SHORT>(wParam)), point);
}

LRESULT TMVantaMDIGraphChild::EvPageReloaded(WPARAM, LPARAM) {
    RefreshConstantController(true);
    LayoutScene();
    Refresh();
    scene_.UpdateStatusText();
    SaveUndoState(true);
    return 0;
}

// lParam: high word set when the scene must redraw whatever the plotting
// mode; low word set while the value is still moving (no undo step yet).
LRESULT TMVantaMDIGraphChild::EvConstantChanged(WPARAM wParam, LPARAM lParam) {
    const auto* name = reinterpret_cast<const mvstring*>(wParam);
    if (name == nullptr) {
        return 0;
    }
    const int redraw = HIWORD(static_cast<DWORD>(lParam));
    {
        TClientDC dc(HWindow);
        scene_.OnConstantChanged(&dc, *name, redraw);
    }
    if (redraw != 0 || PlottingMode() != DirectPlotting) {
        Invalidate(true);
    }
    if (LOWORD(static_cast<DWORD>(lParam)) == 0) {
        SaveUndoState(true);
    }
    return 0;
}

LRESULT TMVantaMDIGraphChild::EvSetLinkedFile(WPARAM wParam, LPARAM) {
    const auto* path = reinterpret_cast<const mvstring*>(wParam);
    if (path == nullptr) {
        return 0;
    }
    instructionsPath_ = *path;
    MakeInstructionsPathRelative(instructionsPath_);
    return 0;
}

LRESULT TMVantaMDIGraphChild::EvGoToConstructionStep(WPARAM wParam, LPARAM) {
    AfterSnapshotShown(GoToSnapshot(static_cast<int>(wParam)));
    return 0;
}

// Commands

void TMVantaMDIGraphChild::CmEnterEquation() {
    TClientDC dc(HWindow);
    AfterEquationCommand(scene_.AddEquation(this, dc), true, false);
}

void TMVantaMDIGraphChild::CmIntegralFunction() {
    TClientDC dc(HWindow);
    AfterEquationCommand(scene_.AddIntegralFunction(this, dc), false, false);
}

void TMVantaMDIGraphChild::CmGradientFunction() {
    TClientDC dc(HWindow);
    AfterEquationCommand(scene_.AddGradientFunction(this, dc), false, true);
}

void TMVantaMDIGraphChild::CmReflectionYEqualsX() {
    TClientDC dc(HWindow);
    AfterEquationCommand(scene_.AddReflectionInYEqualsX(this, dc), false, true);
}

void TMVantaMDIGraphChild::CmFindArea() {
    TClientDC dc(HWindow);
    PrepareDC(dc);
    if (scene_.AddObjectFromSelection(this, dc, mvareaobject::TypeId, -1) > 0) {
        Invalidate(true);
        SaveUndoState(true);
    }
}

void TMVantaMDIGraphChild::CeFindArea(TCommandEnabler& enabler) {
    enabler.Enable(scene_.CanFindAreaBetween());
}

void TMVantaMDIGraphChild::CmViewHistory() {
    AfterEquationCommand(scene_.ShowEquationHistory(this), false, false);
}

void TMVantaMDIGraphChild::CmManageList() {
    AfterEquationCommand(scene_.ShowEquationList(this), true, false);
}

void TMVantaMDIGraphChild::CmEditEquation() {
    AfterEquationCommand(scene_.EditCurrentEquation(this), true, false);
}

// Replotting records no undo step: the page's content is unchanged.
void TMVantaMDIGraphChild::CmReplot() {
    if (scene_.EditStartupParameters(this) > 0) {
        Refresh();
    }
}

// The page settings; the page refreshes when its figures or unit changed.
void TMVantaMDIGraphChild::CmEditSettings() {
    const int figures = SignificantFigures;
    bool degrees = angleUnit_ == mvgrid::DEGREES;
    if (!EditPageSettings(instructionsPath_, degrees)) {
        return;
    }
    constantController_.UpdateCaption();
    const uint32_t unit = degrees ? mvgrid::DEGREES : mvgrid::RADIANS;
    const bool changed = figures != SignificantFigures || unit != angleUnit_;
    angleUnit_ = unit;
    scene_.SetAngleMode(static_cast<int>(angleUnit_), SignificantFigures);
    if (changed) {
        Refresh();
    }
    SendMessage(WM_SETFOCUS, 0, 0);
    SaveUndoState(true);
}

void TMVantaMDIGraphChild::CmInstructionsWindow() {
    if (TMVantaApp* application = TMVantaApp::GetApplicationObject()) {
        application->OpenInstructions(ResolvePagePath(instructionsPath_), false, 0, this);
    }
}

void TMVantaMDIGraphChild::CmEditInstructions() {
    if (TMVantaApp* application = TMVantaApp::GetApplicationObject()) {
        application->OpenInstructions(ResolvePagePath(instructionsPath_), true, 0, this);
    }
}

void TMVantaMDIGraphChild::CmEditAxes() {
    if (scene_.Edit(this) != 1) {
        return;
    }
    RefreshConstantController(true);
    LayoutScene();
    Refresh();
    SaveUndoState(true);
}

// Even a cancelled dialog leaves an undo step.
void TMVantaMDIGraphChild::CmSnapSettings() {
    scene_.EditGridSnap(this);
    SaveUndoState(true);
}

void TMVantaMDIGraphChild::CmUndoCommand() {
    AfterSnapshotShown(Undo());
}

void TMVantaMDIGraphChild::CmRedoCommand() {
    AfterSnapshotShown(Redo());
}

// Edit Equation needs an equation; the integral function a y=f(x) kind of
// equation other than a piecewise one; the gradient function any equation
// that is no implicit relation, differential equation or integral
// function; the reflection a y=f(x) equation.
void TMVantaMDIGraphChild::CeEquationCommand(TCommandEnabler& enabler) {
    const int type = scene_.GetCurrentEquationType();
    switch (enabler.GetId()) {
    case CmEditEquationId:
        enabler.Enable(scene_.GetEquationCount() > 0);
        break;
    case CmIntegralFunctionId:
        enabler.Enable(AllowsIntegral(type));
        break;
    case CmGradientFunctionId:
        enabler.Enable(scene_.GetEquationCount() > 0 && AllowsGradient(type));
        break;
    default:
        enabler.Enable(type == 0);
        break;
    }
}

// Helpers

// The class library sees the button going down first; the other messages
// get their default processing first.
void TMVantaMDIGraphChild::RouteMouse(UINT message, UINT keys, const TPoint& point) {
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
        result = scene_.MouseEvent(*this, dc, message, keys, logical);
    }
    if ((result & ResultRecompute) != 0) {
        if (message == WM_LBUTTONDBLCLK) {
            LayoutScene();
        }
        scene_.InvalidateEquations();
        scene_.PrepareEquations();
    }
    if ((result & (ResultRedraw | ResultRecompute)) != 0) {
        if (RedrawsWholeWindow(message)) {
            Invalidate(true);
        } else {
            TClientDC dc(HWindow);
            TRect plot = scene_.clientRect;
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

int TMVantaMDIGraphChild::SceneKey(UINT key) {
    TClientDC dc(HWindow);
    switch (key) {
    case VK_TAB:
        return scene_.KeyDown(dc);
    case VK_ESCAPE:
        return scene_.CancelToolOrClearSelection(dc);
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        return scene_.KeyChar(dc, static_cast<int>(key));
    default:
        return -1;
    }
}

// In direct plotting the scene has drawn on the window itself.
void TMVantaMDIGraphChild::ApplySceneResult(int result) {
    if ((result & ResultRecompute) != 0) {
        scene_.InvalidateEquations();
        scene_.PrepareEquations();
    }
    if ((result & (ResultRedraw | ResultRecompute)) != 0 && PlottingMode() != DirectPlotting) {
        Invalidate(true);
    }
    if ((result & ResultChanged) != 0) {
        SaveUndoState(true);
    }
}

void TMVantaMDIGraphChild::AfterEquationCommand(int result, bool refreshConstants, bool selectTool) {
    if (result <= 0) {
        return;
    }
    if (refreshConstants) {
        RefreshConstantController(true);
    }
    scene_.RefreshKey();
    LayoutScene();
    Refresh();
    if (selectTool) {
        SelectTool();
    }
    SaveUndoState(true);
}

void TMVantaMDIGraphChild::AfterSnapshotShown(int result) {
    if (result > 0) {
        RefreshConstantController(false);
        LayoutScene();
        Refresh();
    }
}

void TMVantaMDIGraphChild::PaintForPrinting(TDC& dc, const TRect& rect) {
    dc.FillRect(rect, TBrush(scene_.backgroundColour));
    scene_.Paint(dc, firstPaintFlag_, 1);
    dc.SelectClipRgn(TRegion());
    scene_.PaintKey(dc);
}

// The scene paints into a bitmap of the client area under the page's own
// mapping, which is then copied in one piece; it sets and restores its own
// clipping within its plot area.
void TMVantaMDIGraphChild::PaintOnScreen(TDC& dc) {
    PaintThroughBackBuffer(dc, scene_.backgroundColour,
                           [this](TDC& memory) { scene_.Paint(memory, firstPaintFlag_, 1); });
}

void TMVantaMDIGraphChild::SelectTool() {
    if (TMVantaApp* application = TMVantaApp::GetApplicationObject()) {
        application->MouseMode = mvaxis::TOOL_SELECT;
    }
    UpdateCursor();
}

int TMVantaMDIGraphChild::PlottingMode() const {
    const TMVantaApp* application = TMVantaApp::GetApplicationObject();
    return application != nullptr ? application->Preferences.PlottingMode : 0;
}

bool TMVantaMDIGraphChild::PlottingSlowly() const {
    const TMVantaApp* application = TMVantaApp::GetApplicationObject();
    return application != nullptr && application->FastPlotting == 0;
}
