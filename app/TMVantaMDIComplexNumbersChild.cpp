#include "app/TMVantaMDIComplexNumbersChild.h"

#include <array>

#include "app/TMVantaApp.h"
#include "app/mvpagefile.h"
#include "expressions/mvconstantlist.h"
#include "platform/owl/TClientDC.h"
#include "platform/owl/TCommandEnabler.h"
#include "platform/win/winmessages.h"
#include "ui/mvaxisobjectdrawoptions.h"

namespace {

// The constant controller's mode of the Standard level.
constexpr int32_t StandardControllerMode = 4;
// Preferences flags.
constexpr int PreferSignificantFigures = 0x200;
constexpr int PreferLevelSettings = 0x20;
constexpr int StandardLevel = 0;
// Captions of commands are the strings of the command id + 10000.
constexpr int CaptionOffset = 10000;
// Draw-options masks of the toolbars' controls: line colour, fill colour,
// line thickness.
constexpr int LineColourMask = 1;
constexpr int FillColourMask = 4;
constexpr int LineThicknessMask = 32;
// Key places: below sets the first and clears the second; right the reverse.
constexpr int32_t KeyBelowFlags = 16;
constexpr int32_t KeyRightFlags = 40;

// Object types the page's construction commands make.
enum : int {
    TYPE_CIRCLE = 227,
    TYPE_PERPENDICULAR_BISECTOR = 234,
    TYPE_CALCULATION = 291,
    TYPE_TRANSFORMATION = 292,
    TYPE_ELLIPSE = 293,
    TYPE_FRACTAL = 294,
};

// The tools of the zoom commands (2122 to 2125, 2128, 2129) and of the
// point, scribble and erase commands.
struct TToolEntry {
    UINT command;
    int tool;
};
constexpr std::array<TToolEntry, 9> ToolOfCommand = {{
    {2122, 7},
    {2123, 8},
    {2124, 9},
    {2125, 10},
    {2128, 13},
    {2129, 14},
    {2136, 1},
    {2138, 20},
    {2139, 21},
}};

int ToolOf(UINT command) {
    for (const TToolEntry& entry : ToolOfCommand) {
        if (entry.command == command) {
            return entry.tool;
        }
    }
    return -1;
}

int CurrentTool() {
    const TMVantaApp* application = TMVantaApp::GetApplicationObject();
    return application != nullptr ? application->MouseMode : 0;
}

// The caption of a command on the enabler; a command without one keeps the
// caption it has.
void ShowCommandCaption(TCommandEnabler& enabler) {
    const mvstring caption = mvstring::LoadLanguageText(static_cast<int>(enabler.GetId()) + CaptionOffset);
    if (!caption.IsEmpty()) {
        enabler.SetText(caption.GetText());
    }
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TMVantaMDIComplexNumbersChild, TMVantaMDIAxesChild)
    EV_MESSAGE(LineThicknessMessage, EvLineThicknessChanged),
    EV_MESSAGE(TMVantaMDIComplexNumbersChild::ColourPickerMessage(), EvColourPicked),
    EV_COMMAND(CmTextBoxId, CmTextBox),
    EV_COMMAND(CmInsertImageId, CmInsertImage),
    EV_COMMAND(CmEnterComplexNumberId, CmEnterComplexNumber),
    EV_COMMAND_AND_ID(CmZoomInOnPointId, CmZoomOnPoint),
    EV_COMMAND_AND_ID(CmZoomOutOnPointId, CmZoomOnPoint),
    EV_COMMAND(CmDefaultScalesId, CmDefaultScales),
    EV_COMMAND(CmUndoZoomId, CmUndoZoom),
    EV_COMMAND_AND_ID(CmPointModeId, CmTool),
    EV_COMMAND_AND_ID(CmScribbleId, CmTool),
    EV_COMMAND_AND_ID(CmEraseId, CmTool),
    EV_COMMAND(CmSelectAllId, CmSelectAll),
    EV_COMMAND(CmSlowPlotId, CmSlowPlot),
    EV_COMMAND(CmAnimateObjectId, CmAnimateObject),
    EV_COMMAND(CmConstantControllerId, CmConstantController),
    EV_COMMAND(CmDeleteObjectsId, CmDeleteObjects),
    EV_COMMAND(CmShowKeyId, CmShowKey),
    EV_COMMAND_AND_ID(CmKeyBelowId, CmKeyPlace),
    EV_COMMAND_AND_ID(CmKeyRightId, CmKeyPlace),
    EV_COMMAND_AND_ID(CmGridSnapOnesId, CmGridSnap),
    EV_COMMAND_AND_ID(CmGridSnapTenthsId, CmGridSnap),
    EV_COMMAND(CmEqualAspectId, CmEqualAspectMode),
    EV_COMMAND_ENABLE(2122, CeZoomTools),
    EV_COMMAND_ENABLE(2123, CeZoomTools),
    EV_COMMAND_ENABLE(2124, CeZoomTools),
    EV_COMMAND_ENABLE(2125, CeZoomTools),
    EV_COMMAND_ENABLE(2128, CeZoomTools),
    EV_COMMAND_ENABLE(2129, CeZoomTools),
    EV_COMMAND_ENABLE(CmPointModeId, CeTools),
    EV_COMMAND_ENABLE(CmScribbleId, CeTools),
    EV_COMMAND_ENABLE(CmEraseId, CeTools),
    EV_COMMAND_ENABLE(2307, CeSceneCommand),
    EV_COMMAND_ENABLE(2702, CeSceneCommand),
    EV_COMMAND_ENABLE(2195, CeSceneCommand),
    EV_COMMAND_ENABLE(2176, CeSceneCommand),
    EV_COMMAND_ENABLE(2177, CeSceneCommand),
    EV_COMMAND_ENABLE(2197, CeSceneCommand),
    EV_COMMAND_ENABLE(2198, CeSceneCommand),
    EV_COMMAND_ENABLE(2114, CeSceneCommand),
    EV_COMMAND_ENABLE(2161, CeSceneCommand),
    EV_COMMAND_ENABLE(2162, CeSceneCommand),
    EV_COMMAND_ENABLE(2163, CeSceneCommand),
    EV_COMMAND_ENABLE(2704, CeSceneCommand),
    EV_COMMAND_ENABLE(2712, CeSceneCommand),
    EV_COMMAND_ENABLE(2713, CeSceneCommand),
    EV_COMMAND_ENABLE(2714, CeSceneCommand),
    EV_COMMAND_ENABLE(2715, CeSceneCommand),
    EV_COMMAND_ENABLE(CmSlowPlotId, CeSlowPlot),
    EV_COMMAND_ENABLE(CmAnimateObjectId, CeAnimateObject),
    EV_COMMAND_ENABLE(CmConstantControllerId, CeConstantController),
END_RESPONSE_TABLE;
// clang-format on

// Construction

UINT TMVantaMDIComplexNumbersChild::ColourPickerMessage() {
    static const UINT message = RegisterWindowMessageW(u"TCOLORPICKERMESSAGE");
    return message;
}

TMVantaMDIComplexNumbersChild::TMVantaMDIComplexNumbersChild(TWindow* parent, TModule* module)
    : TMVantaMDIAxesChild(parent, module), scene_(this) {
    Attr.AccelTable = MAKEINTRESOURCEW(AcceleratorTableId);
    scene_.SetAngleMode(static_cast<int>(angleUnit_), SignificantFigures);
}

// The key window is a child of this window over the scene's objects: the
// window goes before the scene does.
TMVantaMDIComplexNumbersChild::~TMVantaMDIComplexNumbersChild() {
    if (IsWindow()) {
        TMVantaMDIComplexNumbersChild::Destroy();
    }
}

// Class-library operations

// Commands without an entry of their own go to the scene after the base
// had them. Exit may have closed the page: nothing more is touched.
LRESULT TMVantaMDIComplexNumbersChild::EvCommand(UINT id, HWND control, UINT notifyCode) {
    const LRESULT result = TMVantaMDIAxesChild::EvCommand(id, control, notifyCode);
    if (id == CmExitId || id == CmCloseAllPages || HWindow == nullptr ||
        (control == nullptr && notifyCode == AcceleratorCode)) {
        return result;
    }
    int outcome = 0;
    {
        TClientDC dc(HWindow);
        outcome = RunSceneCommand(id, dc);
    }
    if (outcome < 0) {
        return result;
    }
    if (id == 2301 && outcome > 0) {
        LayoutScene();
    }
    // Display Information records its step even without a selection.
    AfterSceneCommand(id == 2380 ? 1 : outcome);
    return result;
}

// Page-window operations

// The Standard level works in degrees with the controller's mode 4; the
// Advanced level leaves the page's unit alone.
void TMVantaMDIComplexNumbersChild::ApplyPreferences(const mvapplicationoptions& preferences, int recordUndo,
                                                     int flags) {
    if ((flags & PreferSignificantFigures) != 0) {
        SignificantFigures = preferences.GlobalAccuracy;
    }
    if ((flags & PreferLevelSettings) != 0 && preferences.ComplexityMode == StandardLevel) {
        angleUnit_ = 0;
        constantController_.modeWord = StandardControllerMode;
    }
    scene_.SetAngleMode(static_cast<int>(angleUnit_), SignificantFigures);
    scene_.ApplyPreferences(preferences, flags);
    Refresh();
    if (recordUndo != 0) {
        SaveUndoState(true);
    }
}

int TMVantaMDIComplexNumbersChild::GetPageKind() {
    return mvpagefile::ComplexNumbersPage;
}

void TMVantaMDIComplexNumbersChild::BodyRead(uint32_t) {
    scene_.SetAngleMode(static_cast<int>(angleUnit_), SignificantFigures);
}

// Scene hooks

void TMVantaMDIComplexNumbersChild::RecomputeScene() {
    scene_.InvalidatePoints();
    scene_.PreparePoints();
}

void TMVantaMDIComplexNumbersChild::CollectSceneConstants(mvconstantlist& constants) {
    scene_.CollectConstants(constants);
}

void TMVantaMDIComplexNumbersChild::SceneConstantChanged(TDC* dc, const mvstring& name, int flag) {
    scene_.OnConstantChanged(dc, name, flag);
}

int TMVantaMDIComplexNumbersChild::CancelSceneTool(TDC& dc) {
    return scene_.CancelToolOrClearSelection(dc);
}

int TMVantaMDIComplexNumbersChild::ApplySceneTheme(int theme) {
    return scene_.ApplyTheme(theme);
}

void TMVantaMDIComplexNumbersChild::FillSceneMenu(IDispatch* menu) {
    scene_.FillContextMenu(menu);
}

// Handlers

LRESULT TMVantaMDIComplexNumbersChild::EvLineThicknessChanged(WPARAM wParam, LPARAM lParam) {
    const auto* thickness = reinterpret_cast<const double*>(lParam);
    if (wParam != LineThicknessControl || thickness == nullptr) {
        return 0;
    }
    mvaxisobjectdrawoptions options;
    options.lineThickness = *thickness;
    ApplyToSelection(options, LineThicknessMask);
    return 0;
}

// A colour whose top byte is set is no colour.
LRESULT TMVantaMDIComplexNumbersChild::EvColourPicked(WPARAM wParam, LPARAM lParam) {
    SetFocus();
    if (wParam != LineColourPicker && wParam != FillColourPicker) {
        return 0;
    }
    const auto value = static_cast<COLORREF>(lParam);
    const TColor colour = (value & 0xFF000000u) != 0 ? TColor::None : TColor(value);
    mvaxisobjectdrawoptions options;
    options.lineColour = colour;
    options.fillColour1 = colour;
    ApplyToSelection(options, wParam == LineColourPicker ? LineColourMask : FillColourMask);
    return 0;
}

// Commands

void TMVantaMDIComplexNumbersChild::CmTextBox() {
    int added = 0;
    {
        TClientDC dc(HWindow);
        added = scene_.AddTextBox(this, dc);
    }
    if (added > 0) {
        Invalidate(true);
    }
    SaveUndoState(true);
}

void TMVantaMDIComplexNumbersChild::CmInsertImage() {
    scene_.InsertPicture(this);
    Invalidate(true);
    SaveUndoState(true);
}

void TMVantaMDIComplexNumbersChild::CmEnterComplexNumber() {
    if (scene_.AddComplexNumber(this) < 1) {
        return;
    }
    RefreshConstantController(false);
    Refresh();
    SaveUndoState(true);
}

// About the mouse pointer's place, or the selection's.
void TMVantaMDIComplexNumbersChild::CmZoomOnPoint(UINT id) {
    POINT screen = {};
    GetCursorPos(&screen);
    TPoint point(screen.x, screen.y);
    ScreenToClient(point);
    {
        TClientDC dc(HWindow);
        dc.DPtoLP(&point);
    }
    scene_.ZoomAboutSelection(point, id == CmZoomOutOnPointId);
    AfterViewChange();
}

void TMVantaMDIComplexNumbersChild::CmDefaultScales() {
    scene_.ResetToDefaultRanges();
    AfterViewChange();
}

void TMVantaMDIComplexNumbersChild::CmUndoZoom() {
    scene_.UndoZoom();
    AfterViewChange();
}

void TMVantaMDIComplexNumbersChild::CmTool(UINT id) {
    if (TMVantaApp* application = TMVantaApp::GetApplicationObject()) {
        application->MouseMode = ToolOf(id);
    }
    UpdateCursor();
}

void TMVantaMDIComplexNumbersChild::CmSelectAll() {
    if (scene_.SelectAll() > 0) {
        Invalidate(true);
        SaveUndoState(true);
    }
}

// The page itself draws nothing from the timer; the flag is the
// application's, shared by every page.
void TMVantaMDIComplexNumbersChild::CmSlowPlot() {
    TMVantaApp* application = TMVantaApp::GetApplicationObject();
    if (application == nullptr) {
        return;
    }
    if (application->FastPlotting == 1) {
        application->FastPlotting = 0;
        SetTimer(SlowPlotTimerId, SlowPlotPeriod);
    } else {
        KillTimer(SlowPlotTimerId);
        application->FastPlotting = 1;
    }
    Invalidate(true);
    SetFocus();
}

void TMVantaMDIComplexNumbersChild::CmAnimateObject() {
    if (scene_.AnimateSelection(this) > 0) {
        Refresh();
        SaveUndoState(true);
    }
}

void TMVantaMDIComplexNumbersChild::CmConstantController() {
    RefreshConstantController(false);
    mvstring caption;
    if (constantController_.Edit(this, caption) > 0) {
        SaveUndoState(true);
    }
}

void TMVantaMDIComplexNumbersChild::CmDeleteObjects() {
    if (scene_.DeleteSelection() < 1) {
        return;
    }
    RefreshConstantController(false);
    LayoutScene();
    Invalidate(true);
    SaveUndoState(true);
}

void TMVantaMDIComplexNumbersChild::CmShowKey() {
    const bool shown = (scene_.options & mvaxis::OPTION_KEY) != 0;
    scene_.SetOptionFlags(shown ? 0 : mvaxis::OPTION_KEY, shown ? mvaxis::OPTION_KEY : 0);
    LayoutScene();
    if (scene_.squareLock == 1) {
        scene_.FitSquare();
    }
    AfterViewChange();
}

void TMVantaMDIComplexNumbersChild::CmKeyPlace(UINT id) {
    if (id == CmKeyBelowId) {
        scene_.SetOptionFlags(KeyBelowFlags, KeyRightFlags);
    } else {
        scene_.SetOptionFlags(KeyRightFlags, KeyBelowFlags);
    }
    AfterViewChange();
}

void TMVantaMDIComplexNumbersChild::CmGridSnap(UINT id) {
    scene_.SetGridSnapStep(id == CmGridSnapOnesId ? 1.0 : 0.1);
    SaveUndoState(true);
}

void TMVantaMDIComplexNumbersChild::CmEqualAspectMode() {
    scene_.SetSquareLock(scene_.squareLock == 1 ? 0 : 1);
    AfterViewChange();
}

// Enablers

void TMVantaMDIComplexNumbersChild::CeZoomTools(TCommandEnabler& enabler) {
    mvstring caption;
    enabler.Enable((scene_.IsCommandAvailable(static_cast<int>(enabler.GetId()), caption) & 1) != 0);
    enabler.SetCheck(CurrentTool() == ToolOf(enabler.GetId()) ? TCommandEnabler::Checked
                                                              : TCommandEnabler::Unchecked);
}

void TMVantaMDIComplexNumbersChild::CeTools(TCommandEnabler& enabler) {
    enabler.Enable(true);
    enabler.SetCheck(CurrentTool() == ToolOf(enabler.GetId()) ? TCommandEnabler::Checked
                                                              : TCommandEnabler::Unchecked);
}

void TMVantaMDIComplexNumbersChild::CeSceneCommand(TCommandEnabler& enabler) {
    ShowCommandCaption(enabler);
    mvstring caption;
    const int answer = scene_.IsCommandAvailable(static_cast<int>(enabler.GetId()), caption);
    enabler.Enable((answer & 1) != 0);
    enabler.SetCheck((answer & 2) != 0 ? TCommandEnabler::Checked : TCommandEnabler::Unchecked);
}

void TMVantaMDIComplexNumbersChild::CeSlowPlot(TCommandEnabler& enabler) {
    ShowCommandCaption(enabler);
    enabler.Enable(true);
    enabler.SetCheck(PlottingSlowly() ? TCommandEnabler::Checked : TCommandEnabler::Unchecked);
}

void TMVantaMDIComplexNumbersChild::CeAnimateObject(TCommandEnabler& enabler) {
    enabler.Enable(scene_.CanAnimateSelection());
}

void TMVantaMDIComplexNumbersChild::CeConstantController(TCommandEnabler& enabler) {
    mvconstantlist constants;
    scene_.CollectConstants(constants);
    enabler.Enable(constants.GetInstance()->GetCount() > 0);
}

// Helpers

int TMVantaMDIComplexNumbersChild::RunSceneCommand(UINT id, TDC& dc) {
    if (id >= 2601 && id <= 2610) {
        return scene_.AddObjectFromSelection(this, dc, TYPE_CALCULATION, static_cast<int>(id - 2601));
    }
    switch (id) {
    case 2301:
        return scene_.EditSelectedObject(this, dc, nullptr);
    case 2307:
        return scene_.SelectAllPoints();
    case 2702:
        return scene_.SelectAllScribbles();
    case 2324:
        return scene_.AddObjectFromSelection(this, dc, TYPE_CIRCLE, -1);
    case 2328:
        return scene_.AddObjectFromSelection(this, dc, TYPE_ELLIPSE, -1);
    case 2357:
        return scene_.AddObjectFromSelection(this, dc, TYPE_PERPENDICULAR_BISECTOR, -1);
    case 2611:
        return scene_.AddObjectFromSelection(this, dc, TYPE_TRANSFORMATION, -1);
    case 2612:
        return scene_.AddObjectFromSelection(this, dc, TYPE_FRACTAL, -1);
    case 2391:
        return scene_.EditSelectionDrawOptions(this, nullptr) ? 1 : 0;
    case 2394:
        return scene_.SetObjectsHidden(true, false);
    case 2395:
        return scene_.SetObjectsHidden(true, true);
    case 2396:
        return scene_.SetObjectsHidden(false, true);
    case 2380:
        return scene_.DisplayInformation(nullptr);
    default:
        return -1;
    }
}

void TMVantaMDIComplexNumbersChild::AfterViewChange() {
    LayoutScene();
    Refresh();
    SaveUndoState(true);
}

void TMVantaMDIComplexNumbersChild::AfterSceneCommand(int result) {
    if (result < 1) {
        return;
    }
    RefreshConstantController(false);
    Refresh();
    SelectTool();
    SaveUndoState(true);
}

void TMVantaMDIComplexNumbersChild::ApplyToSelection(const mvaxisobjectdrawoptions& options, int mask) {
    scene_.ApplyDrawOptionsToSelection(options, mask);
    LayoutScene();
    Invalidate(true);
    SaveUndoState(true);
}
