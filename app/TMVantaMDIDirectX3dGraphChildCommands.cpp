// The 3D page's commands: each runs its scene operation and then the
// follow-up its table entry names (constants, layout, device objects,
// rendering, the select tool, an undo step); the command states come from
// the scene; the page settings, clipboard text and the context menu.
#include <algorithm>

#include "app/TMVantaApp.h"
#include "app/TMVantaMDIDirectX3dGraphChild.h"
#include "objects3d/equations/mv3dequationlistcontrol.h"
#include "platform/com/mvdispatchdriver.h"
#include "platform/commandbars/mvcommandbarwalk.h"
#include "platform/owl/TCommandEnabler.h"
#include "platform/win/winclipboard.h"
#include "platform/win/windialog.h"

namespace {

// Follow-up steps.
enum : int {
    STEP_CONSTANTS = 0x1, // K: the constant controller from the scene
    STEP_LAYOUT = 0x2,    // V: the scene's view from the client area
    STEP_REBUILD = 0x4,   // R: device objects rebuilt, then a render
    STEP_FULL = 0x8,      // F: device objects made anew, the view, a render
    STEP_UNDO = 0x10,     // U: an undo step
    STEP_VIEW = 0x20,     // the frame's view set up, then a render
    STEP_RENDER = 0x40,   // a render
    STEP_SELECT_TOOL = 0x80,
    STEP_INVALIDATE = 0x100,
    STEP_CREATE = 0x200,   // device objects created (new objects)
    STEP_FOCUS = 0x400,    // WM_SETFOCUS to the page (status and toolbars)
    STEP_ALWAYS = 0x800,   // the follow-up runs whatever the result
    STEP_RESULTS = 0x1000, // a result above 0 shows the results box
};

constexpr int SelectTool = 0;
// The results box is shown in its pane, opened and selected.
constexpr unsigned ResultsPaneFlags = 9;
constexpr int ErrorCaptionStringId = 4000;
constexpr int NoInstructionsStringId = 65295;

// The constructions and transformations on the selection: command, type
// id, variant.
struct TConstruction {
    UINT id;
    int typeId;
    int variant;
};
constexpr TConstruction Constructions[] = {
    {2382, 506, 0},  {2504, 506, 1},  {2505, 506, 2},  {2506, 506, 3},  {2315, 506, 4},  {2316, 506, 5},
    {2331, 506, 6},  {2507, 507, -1}, {2383, 508, -1}, {2311, 509, -1}, {2332, 510, -1}, {2334, 511, 1},
    {2335, 511, 2},  {2336, 511, 3},  {2337, 511, 4},  {2339, 512, 0},  {2340, 512, 1},  {2509, 512, 2},
    {2338, 513, -1}, {2510, 514, -1}, {2389, 515, 0},  {2390, 515, 1},  {2512, 516, 0},  {2513, 516, 1},
    {2514, 516, 2},  {2515, 516, 3},  {2516, 516, 4},  {2517, 517, -1}, {2518, 517, 1},  {2519, 518, -1},
    {2520, 519, -1}, {2521, 520, -1}, {2540, 537, -1}, {2538, 521, -1}, {2324, 538, -1}, {2325, 538, 0},
    {2399, 538, 2},  {2400, 538, 3},  {2541, 539, -1}, {2542, 540, -1}, {2543, 541, -1}, {2544, 542, -1},
    {2323, 503, -1}, {2522, 700, -1}, {2523, 703, -1}, {2527, 702, -1}, {2524, 504, -1}, {2526, 701, -1},
    {2525, 526, -1}, {2528, 529, -1}, {2361, 535, -1}, {2539, 536, -1},
};
constexpr TConstruction Transformations[] = {
    {2529, 531, 0}, {2530, 531, 1}, {2531, 531, 2}, {2532, 531, 3},   {2533, 532, 0},
    {2534, 532, 1}, {2535, 532, 2}, {2536, 532, 3}, {2368, 533, 255}, {2377, 534, 255},
};

template <size_t Size> const TConstruction* FindConstruction(const TConstruction (&table)[Size], UINT id) {
    const auto found = std::find_if(std::begin(table), std::end(table),
                                    [id](const TConstruction& entry) { return entry.id == id; });
    return found != std::end(table) ? found : nullptr;
}

// The follow-up of the commands on the selection.
constexpr int SelectionSteps = STEP_CONSTANTS | STEP_REBUILD | STEP_SELECT_TOOL | STEP_UNDO;

} // namespace

struct TMVantaMDIDirectX3dGraphChild::TCommand {
    UINT id;
    int (*run)(TMVantaMDIDirectX3dGraphChild& page, UINT id);
    int steps;
};

// The commands the page carries out itself; others go to the base page.
const TMVantaMDIDirectX3dGraphChild::TCommand* TMVantaMDIDirectX3dGraphChild::FindCommand(UINT id) {
    using Page = TMVantaMDIDirectX3dGraphChild;
    constexpr auto DefaultScales = [](Page& p, UINT) { return p.scene_.SetDefaultScales(); };
    static const TCommand Commands[] = {
        {2109, [](Page& p, UINT) { return p.CmEditSettings(), 0; }, 0},
        {2173, [](Page& p, UINT) { return p.CmInstructions(false), 0; }, 0},
        {2174, [](Page& p, UINT) { return p.CmInstructions(true), 0; }, 0},
        {2110,
         [](Page& p, UINT) {
             mvstring title;
             return p.scene_.Edit(&p, title);
         },
         STEP_LAYOUT | STEP_FULL | STEP_INVALIDATE | STEP_UNDO},
        {2111, [](Page& p, UINT) { return p.scene_.EditGridSnap(&p), 1; }, STEP_UNDO | STEP_ALWAYS},
        {2101, [](Page& p, UINT) { return p.scene_.EnterEquation(&p); },
         STEP_CONSTANTS | STEP_LAYOUT | STEP_REBUILD | STEP_UNDO},
        {2153, [](Page& p, UINT) { return p.scene_.EditEquation(&p); },
         STEP_CONSTANTS | STEP_LAYOUT | STEP_REBUILD | STEP_UNDO},
        {2105, [](Page& p, UINT) { return p.scene_.ManageList(&p); }, STEP_LAYOUT | STEP_REBUILD | STEP_UNDO},
        {2106, [](Page& p, UINT) { return p.scene_.ShowEquationHistory(&p); },
         STEP_LAYOUT | STEP_REBUILD | STEP_UNDO},
        {2107, [](Page& p, UINT) { return p.scene_.AddTextBox(&p); },
         STEP_LAYOUT | STEP_CREATE | STEP_REBUILD | STEP_VIEW | STEP_UNDO},
        {2152, [](Page& p, UINT) { return p.scene_.DeleteEquation(0) ? 1 : 0; },
         STEP_LAYOUT | STEP_REBUILD | STEP_UNDO},
        {2151, [](Page& p, UINT) { return p.scene_.DeleteEquation(1) ? 1 : 0; },
         STEP_LAYOUT | STEP_REBUILD | STEP_UNDO},
        {2150, [](Page& p, UINT) { return p.scene_.DeleteEquation(2) ? 1 : 0; },
         STEP_LAYOUT | STEP_REBUILD | STEP_UNDO},
        {2362, [](Page& p, UINT) { return p.scene_.EnterShape(&p); },
         STEP_CONSTANTS | STEP_REBUILD | STEP_UNDO},
        {2304, [](Page& p, UINT) { return p.scene_.EnterCoordinates(&p, nullptr, 0, 0, 0); },
         STEP_CONSTANTS | STEP_REBUILD | STEP_UNDO},
        {2300, [](Page& p, UINT) { return p.scene_.DeleteObjectsCommand(); },
         STEP_LAYOUT | STEP_REBUILD | STEP_UNDO},
        {2302, [](Page& p, UINT) { return p.scene_.AnimateSelectedObject(p.device_, &p); },
         STEP_REBUILD | STEP_UNDO},
        {2545, [](Page& p, UINT) { return p.scene_.ToggleCoordinateBox(); }, STEP_REBUILD | STEP_UNDO},
        {2160,
         [](Page& p, UINT) {
             p.RefreshConstantController();
             mvstring title;
             return p.constantController_.Edit(&p, title);
         },
         STEP_UNDO},
        {2112, [](Page& p, UINT) { return p.ChangeAngleMode(mvdirectx3dgrid::DEGREES), 1; },
         STEP_REBUILD | STEP_FOCUS | STEP_UNDO},
        {2113, [](Page& p, UINT) { return p.ChangeAngleMode(mvdirectx3dgrid::RADIANS), 1; },
         STEP_REBUILD | STEP_FOCUS | STEP_UNDO},
        {2195, [](Page& p, UINT) { return p.scene_.viewFlags ^= mvdirectx3dgraphaxis::KEY_SHOWN, 1; },
         STEP_LAYOUT | STEP_REBUILD | STEP_UNDO},
        {2176,
         [](Page& p, UINT) {
             p.scene_.viewFlags =
                 (p.scene_.viewFlags & ~(mvdirectx3dgraphaxis::KEY_BELOW | mvdirectx3dgraphaxis::KEY_RIGHT)) |
                 mvdirectx3dgraphaxis::KEY_BELOW;
             return 1;
         },
         STEP_LAYOUT | STEP_REBUILD | STEP_UNDO},
        {2177,
         [](Page& p, UINT) {
             p.scene_.viewFlags =
                 (p.scene_.viewFlags & ~(mvdirectx3dgraphaxis::KEY_BELOW | mvdirectx3dgraphaxis::KEY_RIGHT)) |
                 mvdirectx3dgraphaxis::KEY_RIGHT;
             return 1;
         },
         STEP_LAYOUT | STEP_REBUILD | STEP_UNDO},
        {2197, [](Page& p, UINT) { return p.scene_.SetGridSnapStep(1.0), 1; }, STEP_UNDO},
        {2198, [](Page& p, UINT) { return p.scene_.SetGridSnapStep(0.1), 1; }, STEP_UNDO},
        {2136, [](Page& p, UINT) { return p.SetTool(1), 0; }, 0},
        {2808, [](Page& p, UINT) { return p.SetTool(11), 0; }, 0},
        {2809, [](Page& p, UINT) { return p.SetTool(12), 0; }, 0},
        {2139, [](Page& p, UINT) { return p.SetTool(21), 0; }, 0},
        {CmDefaultScalesId, DefaultScales, STEP_LAYOUT | STEP_FULL | STEP_UNDO},
        {2130, DefaultScales, STEP_LAYOUT | STEP_FULL | STEP_UNDO}, // View's Default Scales
        {CmUndoZoomId, [](Page& p, UINT) { return p.scene_.UndoZoom(); },
         STEP_LAYOUT | STEP_REBUILD | STEP_UNDO},
        // Reading the snapshot sized the view and made every device object anew.
        {CmUndo, [](Page& p, UINT) { return p.Undo(); }, STEP_RENDER},
        {CmRedo, [](Page& p, UINT) { return p.Redo(); }, STEP_RENDER},
        {24330, [](Page& p, UINT) { return p.scene_.SelectAll(); }, STEP_REBUILD | STEP_UNDO},
        {2144,
         [](Page& p, UINT) {
             if (TMVantaApp* application = TMVantaApp::GetApplicationObject()) {
                 if (application->FastPlotting == 1) {
                     application->FastPlotting = 0;
                 } else if (application->FastPlotting == 0) {
                     p.scene_.FinishSlowPlots();
                     application->FastPlotting = 1;
                 }
             }
             return 1;
         },
         STEP_RENDER | STEP_ALWAYS},
        {2142, [](Page& p, UINT) { return p.scene_.Replot(&p); }, STEP_REBUILD | STEP_UNDO},
        {2141, [](Page& p, UINT) { return p.scene_.FinishPlotting(); }, 0},
        {2140, [](Page& p, UINT) { return p.scene_.TogglePausePlotting(); }, 0},
        {2800, [](Page& p, UINT) { return p.scene_.SetXYZOrientation(), 1; },
         STEP_REBUILD | STEP_VIEW | STEP_UNDO},
        {2807, [](Page& p, UINT) { return p.scene_.SetXYOrientation(), 1; },
         STEP_REBUILD | STEP_VIEW | STEP_UNDO},
        {2802, [](Page& p, UINT) { return p.scene_.ApplyColourScheme(0, 1); }, STEP_REBUILD},
        {2803, [](Page& p, UINT) { return p.scene_.ApplyColourScheme(2, 1); }, STEP_REBUILD},
        {2804, [](Page& p, UINT) { return p.scene_.ApplyColourScheme(1, 1); }, STEP_REBUILD},
        {2805, [](Page& p, UINT) { return p.scene_.ToggleBoundingBox(), 1; }, STEP_RENDER | STEP_UNDO},
        {2806, [](Page& p, UINT) { return p.scene_.ToggleGrid(), 1; }, STEP_RENDER | STEP_UNDO},
        {2170,
         [](Page& p, UINT) {
             mvSetClipboardText(p.HWindow, p.scene_.CopyEquationsText().View());
             return 0;
         },
         0},
        // Commands on the selection.
        {2301, [](Page& p, UINT) { return p.scene_.EditObject(&p, nullptr); },
         STEP_CONSTANTS | STEP_REBUILD | STEP_SELECT_TOOL | STEP_UNDO},
        {2391, [](Page& p, UINT) { return p.scene_.EditDrawOptionsOfSelection(&p, nullptr); },
         STEP_CONSTANTS | STEP_REBUILD | STEP_SELECT_TOOL | STEP_UNDO},
        {2394, [](Page& p, UINT) { return p.scene_.SetObjectsHidden(true, false); },
         STEP_CONSTANTS | STEP_REBUILD | STEP_SELECT_TOOL | STEP_UNDO},
        {2395, [](Page& p, UINT) { return p.scene_.SetObjectsHidden(true, true); },
         STEP_CONSTANTS | STEP_REBUILD | STEP_SELECT_TOOL | STEP_UNDO},
        {2396, [](Page& p, UINT) { return p.scene_.SetObjectsHidden(false, true); },
         STEP_CONSTANTS | STEP_REBUILD | STEP_SELECT_TOOL | STEP_UNDO},
        {2307, [](Page& p, UINT) { return p.scene_.SelectAllPoints(); },
         STEP_CONSTANTS | STEP_REBUILD | STEP_SELECT_TOOL | STEP_UNDO | STEP_ALWAYS},
        {2511, [](Page& p, UINT) { return p.scene_.ShowScalarProduct() ? 1 : 0; },
         STEP_CONSTANTS | STEP_REBUILD | STEP_SELECT_TOOL | STEP_UNDO | STEP_ALWAYS | STEP_RESULTS},
        {2305, [](Page& p, UINT) { return p.scene_.AttachToObject(); }, SelectionSteps | STEP_ALWAYS},
        {2363, [](Page& p, UINT) { return p.scene_.GroupOrUngroupShape(false); },
         SelectionSteps | STEP_ALWAYS},
        {2364, [](Page& p, UINT) { return p.scene_.GroupOrUngroupShape(true); },
         SelectionSteps | STEP_ALWAYS},
        {2508, [](Page& p, UINT) { return p.scene_.ShowAngleBetween(); },
         STEP_CONSTANTS | STEP_REBUILD | STEP_SELECT_TOOL | STEP_UNDO | STEP_ALWAYS | STEP_RESULTS},
    };
    // One entry serves every construction and one every transformation:
    // the command's id picks the row of its table.
    static const TCommand Construct = {0,
                                       [](Page& p, UINT command) {
                                           const TConstruction* c = FindConstruction(Constructions, command);
                                           return p.scene_.ConstructFromSelection(&p, c->typeId, c->variant);
                                       },
                                       SelectionSteps};
    static const TCommand Transform = {0,
                                       [](Page& p, UINT command) {
                                           const TConstruction* t =
                                               FindConstruction(Transformations, command);
                                           return p.scene_.AddTransformation(&p, t->typeId, t->variant);
                                       },
                                       SelectionSteps};
    const auto found = std::find_if(std::begin(Commands), std::end(Commands),
                                    [id](const TCommand& command) { return command.id == id; });
    if (found != std::end(Commands)) {
        return found;
    }
    if (FindConstruction(Constructions, id) != nullptr) {
        return &Construct;
    }
    return FindConstruction(Transformations, id) != nullptr ? &Transform : nullptr;
}

LRESULT TMVantaMDIDirectX3dGraphChild::EvCommand(UINT id, HWND control, UINT notifyCode) {
    if (control == nullptr && RouteKeyCommand(scene_.GetKeyControl(), id)) {
        return 0;
    }
    const TCommand* command = FindCommand(id);
    if (command == nullptr || control != nullptr || notifyCode == AcceleratorCode) {
        return TMVantaMDIBaseChild::EvCommand(id, control, notifyCode);
    }
    const int result = command->run(*this, id);
    if ((command->steps & STEP_RESULTS) != 0 && result > 0) {
        if (TMVantaApp* application = TMVantaApp::GetApplicationObject()) {
            application->ShowResultsBox(ResultsPaneFlags);
        }
    }
    if (result >= 1 || (command->steps & STEP_ALWAYS) != 0) {
        FollowUp(id, command->steps);
    }
    return 0;
}

void TMVantaMDIDirectX3dGraphChild::FollowUp(UINT, int steps) {
    if ((steps & STEP_CONSTANTS) != 0) {
        RefreshConstantController();
    }
    if ((steps & STEP_LAYOUT) != 0) {
        ResizeSceneView();
    }
    if ((steps & STEP_CREATE) != 0 && device_ != nullptr) {
        Record(scene_.InitDeviceObjects(device_));
    }
    if ((steps & (STEP_REBUILD | STEP_FULL)) != 0) {
        RebuildDeviceObjects((steps & STEP_FULL) != 0);
        if ((steps & STEP_INVALIDATE) == 0) {
            RenderScene();
        }
    }
    if ((steps & STEP_VIEW) != 0) {
        SetupView();
        RenderScene();
    }
    if ((steps & STEP_RENDER) != 0) {
        RenderScene();
    }
    if ((steps & STEP_INVALIDATE) != 0) {
        Invalidate(false);
    }
    if ((steps & STEP_SELECT_TOOL) != 0) {
        SetTool(SelectTool);
    }
    if ((steps & STEP_FOCUS) != 0) {
        SendMessage(WM_SETFOCUS, 0, 0);
    }
    if ((steps & STEP_UNDO) != 0) {
        SaveUndoState(true);
    }
}

// Ids 2300, 2301, 2303 to 2306, 2308 to 2386 and 2388 to 2699 are enabled
// outright; the page's own list asks the scene; tools are checked by the
// application's tool.
void TMVantaMDIDirectX3dGraphChild::EvCommandEnable(TCommandEnabler& enabler) {
    const TMVantaApp* application = TMVantaApp::GetApplicationObject();
    if (application == nullptr) {
        return;
    }
    const UINT id = enabler.GetId();
    if (EnableKeyCommand(scene_.GetKeyControl(), enabler)) {
        return;
    }
    static constexpr UINT SceneStates[] = {2101, 2153, 2152, 2151, 2150, 2302, 2545, 2160, 2195,
                                           2176, 2177, 2197, 2198, 2307, 2142, 2141, 2805, 2806,
                                           2161, 2162, 2163, 2704, 2712, 2713, 2714, 2715};
    const bool outright = id == 2300 || id == 2301 || (id >= 2303 && id <= 2306) ||
                          (id >= 2308 && id <= 2386) || (id >= 2388 && id <= 2699);
    if (outright) {
        enabler.Enable(true);
        return;
    }
    mvstring caption;
    if (std::find(std::begin(SceneStates), std::end(SceneStates), id) != std::end(SceneStates) ||
        id == 2140) {
        const int state = scene_.GetCommandState(static_cast<int>(id), &caption);
        enabler.SetText(mvstring::LoadLanguageText(static_cast<int>(id) + 10000).GetText());
        enabler.Enable((state & 1) != 0);
        bool checked = (state & 2) != 0;
        if (id == 2140) {
            const mv3daxisobject* selected = scene_.GetSelectedObject();
            checked = selected != nullptr && selected->GetPlotState() == PLOT_PAUSED;
        }
        enabler.SetCheck(checked ? TCommandEnabler::Checked : TCommandEnabler::Unchecked);
        return;
    }
    if (id == 2144) {
        enabler.SetText(mvstring::LoadLanguageText(12144).GetText());
        enabler.Enable(application->FastPlotting == 0);
        enabler.SetCheck(application->FastPlotting == 0 ? TCommandEnabler::Checked
                                                        : TCommandEnabler::Unchecked);
        return;
    }
    if (id == 2112 || id == 2113) {
        enabler.SetText(mvstring::LoadLanguageText(static_cast<int>(id) + 10000).GetText());
        enabler.Enable(application->Preferences.ComplexityMode == 1);
        const bool current = (id == 2113) == (angleMode_ == mvdirectx3dgrid::RADIANS);
        enabler.SetCheck(current ? TCommandEnabler::Checked : TCommandEnabler::Unchecked);
        return;
    }
    struct TToolCheck {
        UINT id;
        int tool;
    };
    static constexpr TToolCheck ToolChecks[] = {{2120, 5},  {2121, 6},  {2122, 7},  {2123, 8},
                                                {2124, 9},  {2125, 10}, {2131, 15}, {2136, 1},
                                                {2139, 21}, {2808, 11}, {2809, 12}};
    for (const TToolCheck& check : ToolChecks) {
        if (check.id == id) {
            enabler.Enable(true);
            enabler.SetCheck(application->MouseMode == check.tool ? TCommandEnabler::Checked
                                                                  : TCommandEnabler::Unchecked);
            return;
        }
    }
    if (id == CmUndoZoomId || id == CmDefaultScalesId) {
        enabler.Enable(id == CmDefaultScalesId || scene_.CanUndoZoom());
        return;
    }
    if (id == 2173) {
        CeInstructionsWindow(enabler);
        return;
    }
    if (id == 2128 || id == 2129 || id == 2132 || id == 2133 || id == 2138) {
        enabler.Enable(false);
        return;
    }
    // The page's own commands are not in a response table for the base to find.
    if (FindCommand(id) != nullptr) {
        enabler.Enable(true);
        return;
    }
    TMVantaMDIBaseChild::EvCommandEnable(enabler);
}

// The layout's 3D axes menu, then the entries for the selection.
void TMVantaMDIDirectX3dGraphChild::ShowContextMenu() {
    IDispatch* bar = BuildContextMenu(AxesContextMenuId, mvstring(u"3D Axes Context Popup"));
    if (bar == nullptr) {
        return;
    }
    if (const mvcomptr<IDispatch> controls = mvcommandbarwalk::ObjectOf(bar, DispidBarControls)) {
        scene_.FillContextCommandBar(controls.Get());
    }
}

// The page settings; the device objects are made again when the unit changed.
void TMVantaMDIDirectX3dGraphChild::CmEditSettings() {
    bool degrees = angleMode_ == mvdirectx3dgrid::DEGREES;
    const mvstring linkedBefore = linkedFile_;
    if (!EditPageSettings(linkedFile_, degrees)) {
        return;
    }
    const uint32_t unit = degrees ? mvdirectx3dgrid::DEGREES : mvdirectx3dgrid::RADIANS;
    const bool unitChanged = unit != angleMode_;
    angleMode_ = unit;
    scene_.RecalculateAll(static_cast<int>(angleMode_), SignificantFigures);
    if (unitChanged) {
        RebuildDeviceObjects(false);
        RenderScene();
    }
    SendMessage(WM_SETFOCUS, 0, 0);
    SaveUndoState(true);
    ShowLinkedInstructions(linkedFile_ == linkedBefore ? InstructionsUnchanged : InstructionsChanged);
}

// The linked instructions file shown (or opened for editing) by the
// application; a page without one says so when it is to be shown.
void TMVantaMDIDirectX3dGraphChild::CmInstructions(bool edit) {
    if (linkedFile_.IsEmpty() && !edit) {
        const mvstring text = mvstring::LoadLanguageText(NoInstructionsStringId);
        const mvstring caption = mvstring::LoadLanguageText(ErrorCaptionStringId);
        MessageBoxW(HWindow, text.GetText(), caption.GetText(), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (TMVantaApp* application = TMVantaApp::GetApplicationObject()) {
        application->OpenInstructions(ResolvePagePath(linkedFile_), edit, 0, this);
    }
}

void TMVantaMDIDirectX3dGraphChild::ShowLinkedInstructions(unsigned mode) {
    if (TMVantaApp* application = TMVantaApp::GetApplicationObject()) {
        application->OpenInstructions(ResolvePagePath(linkedFile_), false, mode, this);
    }
}

void TMVantaMDIDirectX3dGraphChild::ChangeAngleMode(uint32_t mode) {
    angleMode_ = mode;
    scene_.RecalculateAll(static_cast<int>(angleMode_), SignificantFigures);
}
