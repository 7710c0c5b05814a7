// The 3D page's commands: each runs its scene operation and then the
// follow-up its table entry names (constants, layout, device objects,
// rendering, the select tool, an undo step); the command states come from
// the scene; the page settings, clipboard text and the context menu.
#include <algorithm>
#include <span>

#include "app/TMVantaApp.h"
#include "app/TMVantaMDIDirectX3dGraphChild.h"
#include "core/mvcommandids.h"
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
    {CmEnterVectorStraightLineId, 506, 0},
    {CmLineParallelToXAxisId, 506, 1},
    {CmLineParallelToYAxisId, 506, 2},
    {CmLineParallelToZAxisId, 506, 3},
    {CmLineSegmentId, 506, 4},
    {CmGradientId, 506, 5},
    {CmStraightLineId, 506, 6},
    {CmNormalLineId, 507, -1},
    {CmLineFromVectorId, 508, -1},
    {CmTangentId, 509, -1},
    {CmVectorId, 510, -1},
    {CmNegativeVectorId, 511, 1},
    {CmMultiplyVectorId, 511, 2},
    {CmCopyVectorId, 511, 3},
    {CmUnitVectorId, 511, 4},
    {CmAddVectorsId, 512, 0},
    {CmSubtractVectorsId, 512, 1},
    {CmCrossProductId, 512, 2},
    {CmCreateVectorId, 513, -1},
    {CmNormalUnitVectorId, 514, -1},
    {CmVelocityVectorId, 515, 0},
    {CmAccelerationVectorId, 515, 1},
    {CmPlaneThroughPointId, 516, 0},
    {CmPlanePerpendicularToXAxisId, 516, 1},
    {CmPlanePerpendicularToYAxisId, 516, 2},
    {CmPlanePerpendicularToZAxisId, 516, 3},
    {CmPlaneThreePointsId, 516, 4},
    {CmTangentPlaneId, 517, -1},
    {CmNormalPlaneId, 517, 1},
    {CmPlaneFromVectorId, 518, -1},
    {CmPlanePointAndLineId, 519, -1},
    {CmPlaneTwoLinesId, 520, -1},
    {CmPlanePointAndVectorsId, 537, -1},
    {CmEnterVectorPlaneId, 521, -1},
    {CmCircleRadiusId, 538, -1},
    {CmCircleThreePointsId, 538, 0},
    {CmCircleInPlaneId, 538, 2},
    {CmCirclePerpendicularToPlaneId, 538, 3},
    {CmCylinderId, 539, -1},
    {CmConeId, 540, -1},
    {CmSphereId, 541, -1},
    {CmParallelepipedId, 542, -1},
    {CmMeanId, 503, -1},
    {CmIntersectionOfLinesId, 700, -1},
    {CmIntersectionOfPlanesId, 703, -1},
    {CmIntersectionLineAndPlaneId, 702, -1},
    {CmClosestPointId, 504, -1},
    {CmClosestPointOnPlaneId, 701, -1},
    {CmShortestDistanceId, 526, -1},
    {CmIntersectionLineId, 529, -1},
    {CmFindAreaId, 535, -1},
    {CmFindVolumeId, 536, -1},
};
constexpr TConstruction Transformations[] = {
    {CmRotationAboutXAxisId, 531, 0},   {CmRotationAboutYAxisId, 531, 1},
    {CmRotationAboutZAxisId, 531, 2},   {CmRotationAboutLineId, 531, 3},
    {CmReflectionInXEquals0Id, 532, 0}, {CmReflectionInYEquals0Id, 532, 1},
    {CmReflectionInZEquals0Id, 532, 2}, {CmReflectionInPlaneId, 532, 3},
    {CmEnlargementId, 533, 255},        {CmMatrixTransformationId, 534, 255},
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

// The page's own commands: settings, equations, view, tools, undo and plotting.
std::span<const TMVantaMDIDirectX3dGraphChild::TCommand> TMVantaMDIDirectX3dGraphChild::PageCommands() {
    using Page = TMVantaMDIDirectX3dGraphChild;
    constexpr auto DefaultScales = [](Page& p, UINT) { return p.scene_.SetDefaultScales(); };
    static const TCommand Commands[] = {
        {CmEditSettingsId, [](Page& p, UINT) { return p.CmEditSettings(), 0; }, 0},
        {CmInstructionsWindowId, [](Page& p, UINT) { return p.CmInstructions(false), 0; }, 0},
        {CmEditInstructionsId, [](Page& p, UINT) { return p.CmInstructions(true), 0; }, 0},
        {CmEditAxesId,
         [](Page& p, UINT) {
             mvstring title;
             return p.scene_.Edit(&p, title);
         },
         STEP_LAYOUT | STEP_FULL | STEP_INVALIDATE | STEP_UNDO},
        {CmSnapSettingsId, [](Page& p, UINT) { return p.scene_.EditGridSnap(&p), 1; },
         STEP_UNDO | STEP_ALWAYS},
        {CmEnterEquationId, [](Page& p, UINT) { return p.scene_.EnterEquation(&p); },
         STEP_CONSTANTS | STEP_LAYOUT | STEP_REBUILD | STEP_UNDO},
        {CmEditEquationId, [](Page& p, UINT) { return p.scene_.EditEquation(&p); },
         STEP_CONSTANTS | STEP_LAYOUT | STEP_REBUILD | STEP_UNDO},
        {CmManageListId, [](Page& p, UINT) { return p.scene_.ManageList(&p); },
         STEP_LAYOUT | STEP_REBUILD | STEP_UNDO},
        {CmViewHistoryId, [](Page& p, UINT) { return p.scene_.ShowEquationHistory(&p); },
         STEP_LAYOUT | STEP_REBUILD | STEP_UNDO},
        {CmTextBoxId, [](Page& p, UINT) { return p.scene_.AddTextBox(&p); },
         STEP_LAYOUT | STEP_CREATE | STEP_REBUILD | STEP_VIEW | STEP_UNDO},
        {CmDeleteCurrentId, [](Page& p, UINT) { return p.scene_.DeleteEquation(0) ? 1 : 0; },
         STEP_LAYOUT | STEP_REBUILD | STEP_UNDO},
        {CmDeleteAllButCurrentId, [](Page& p, UINT) { return p.scene_.DeleteEquation(1) ? 1 : 0; },
         STEP_LAYOUT | STEP_REBUILD | STEP_UNDO},
        {CmDeleteAllId, [](Page& p, UINT) { return p.scene_.DeleteEquation(2) ? 1 : 0; },
         STEP_LAYOUT | STEP_REBUILD | STEP_UNDO},
        {CmEnterShapeId, [](Page& p, UINT) { return p.scene_.EnterShape(&p); },
         STEP_CONSTANTS | STEP_REBUILD | STEP_UNDO},
        {CmEnterCoOrdinatesId, [](Page& p, UINT) { return p.scene_.EnterCoordinates(&p, nullptr, 0, 0, 0); },
         STEP_CONSTANTS | STEP_REBUILD | STEP_UNDO},
        {CmDeleteObjectsId, [](Page& p, UINT) { return p.scene_.DeleteObjectsCommand(); },
         STEP_LAYOUT | STEP_REBUILD | STEP_UNDO},
        {CmAnimateObjectId, [](Page& p, UINT) { return p.scene_.AnimateSelectedObject(p.device_, &p); },
         STEP_REBUILD | STEP_UNDO},
        {CmDrawCoOrdinateBoxId, [](Page& p, UINT) { return p.scene_.ToggleCoordinateBox(); },
         STEP_REBUILD | STEP_UNDO},
        {CmConstantControllerId,
         [](Page& p, UINT) {
             p.RefreshConstantController();
             mvstring title;
             return p.constantController_.Edit(&p, title);
         },
         STEP_UNDO},
        {CmDegreesId, [](Page& p, UINT) { return p.ChangeAngleMode(mvdirectx3dgrid::DEGREES), 1; },
         STEP_REBUILD | STEP_FOCUS | STEP_UNDO},
        {CmRadiansId, [](Page& p, UINT) { return p.ChangeAngleMode(mvdirectx3dgrid::RADIANS), 1; },
         STEP_REBUILD | STEP_FOCUS | STEP_UNDO},
        {CmShowKeyId, [](Page& p, UINT) { return p.scene_.viewFlags ^= mvdirectx3dgraphaxis::KEY_SHOWN, 1; },
         STEP_LAYOUT | STEP_REBUILD | STEP_UNDO},
        {CmKeyBelowId,
         [](Page& p, UINT) {
             p.scene_.viewFlags =
                 (p.scene_.viewFlags & ~(mvdirectx3dgraphaxis::KEY_BELOW | mvdirectx3dgraphaxis::KEY_RIGHT)) |
                 mvdirectx3dgraphaxis::KEY_BELOW;
             return 1;
         },
         STEP_LAYOUT | STEP_REBUILD | STEP_UNDO},
        {CmKeyRightId,
         [](Page& p, UINT) {
             p.scene_.viewFlags =
                 (p.scene_.viewFlags & ~(mvdirectx3dgraphaxis::KEY_BELOW | mvdirectx3dgraphaxis::KEY_RIGHT)) |
                 mvdirectx3dgraphaxis::KEY_RIGHT;
             return 1;
         },
         STEP_LAYOUT | STEP_REBUILD | STEP_UNDO},
        {CmGridSnapOnesId, [](Page& p, UINT) { return p.scene_.SetGridSnapStep(1.0), 1; }, STEP_UNDO},
        {CmGridSnapTenthsId, [](Page& p, UINT) { return p.scene_.SetGridSnapStep(0.1), 1; }, STEP_UNDO},
        {CmPointModeId, [](Page& p, UINT) { return p.SetTool(1), 0; }, 0},
        {CmZoomInZId, [](Page& p, UINT) { return p.SetTool(11), 0; }, 0},
        {CmZoomOutZId, [](Page& p, UINT) { return p.SetTool(12), 0; }, 0},
        {CmEraseId, [](Page& p, UINT) { return p.SetTool(21), 0; }, 0},
        {CmDefaultScales3dId, DefaultScales, STEP_LAYOUT | STEP_FULL | STEP_UNDO},
        {CmDefaultScalesId, DefaultScales, STEP_LAYOUT | STEP_FULL | STEP_UNDO}, // View's Default Scales
        {CmUndoZoomId, [](Page& p, UINT) { return p.scene_.UndoZoom(); },
         STEP_LAYOUT | STEP_REBUILD | STEP_UNDO},
        // Reading the snapshot sized the view and made every device object anew.
        {CmUndoId, [](Page& p, UINT) { return p.Undo(); }, STEP_RENDER},
        {CmRedoId, [](Page& p, UINT) { return p.Redo(); }, STEP_RENDER},
        {24330, [](Page& p, UINT) { return p.scene_.SelectAll(); }, STEP_REBUILD | STEP_UNDO},
        {CmSlowPlotId,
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
        {CmReplotId, [](Page& p, UINT) { return p.scene_.Replot(&p); }, STEP_REBUILD | STEP_UNDO},
        {CmFastForwardPlottingId, [](Page& p, UINT) { return p.scene_.FinishPlotting(); }, 0},
        {CmPausePlottingId, [](Page& p, UINT) { return p.scene_.TogglePausePlotting(); }, 0},
        {CmXYZOrientationId, [](Page& p, UINT) { return p.scene_.SetXYZOrientation(), 1; },
         STEP_REBUILD | STEP_VIEW | STEP_UNDO},
        {CmXYOrientationId, [](Page& p, UINT) { return p.scene_.SetXYOrientation(), 1; },
         STEP_REBUILD | STEP_VIEW | STEP_UNDO},
        {CmDarkBackgroundId, [](Page& p, UINT) { return p.scene_.ApplyColourScheme(0, 1); }, STEP_REBUILD},
        {CmMediumBackgroundId, [](Page& p, UINT) { return p.scene_.ApplyColourScheme(2, 1); }, STEP_REBUILD},
        {CmLightBackgroundId, [](Page& p, UINT) { return p.scene_.ApplyColourScheme(1, 1); }, STEP_REBUILD},
        {CmShowBoundingBoxId, [](Page& p, UINT) { return p.scene_.ToggleBoundingBox(), 1; },
         STEP_RENDER | STEP_UNDO},
        {CmShowGridId, [](Page& p, UINT) { return p.scene_.ToggleGrid(), 1; }, STEP_RENDER | STEP_UNDO},
        {CmCopyEquationsTextId,
         [](Page& p, UINT) {
             mvSetClipboardText(p.HWindow, p.scene_.CopyEquationsText().View());
             return 0;
         },
         0},
    };
    return Commands;
}

// The commands on the selection that have a row of their own.
std::span<const TMVantaMDIDirectX3dGraphChild::TCommand> TMVantaMDIDirectX3dGraphChild::SelectionCommands() {
    using Page = TMVantaMDIDirectX3dGraphChild;
    static const TCommand Commands[] = {
        {CmEditObjectId, [](Page& p, UINT) { return p.scene_.EditObject(&p, nullptr); },
         STEP_CONSTANTS | STEP_REBUILD | STEP_SELECT_TOOL | STEP_UNDO},
        {CmEditDrawOptionsId, [](Page& p, UINT) { return p.scene_.EditDrawOptionsOfSelection(&p, nullptr); },
         STEP_CONSTANTS | STEP_REBUILD | STEP_SELECT_TOOL | STEP_UNDO},
        {CmHideObjectsId, [](Page& p, UINT) { return p.scene_.SetObjectsHidden(true, false); },
         STEP_CONSTANTS | STEP_REBUILD | STEP_SELECT_TOOL | STEP_UNDO},
        {CmUnhideObjectsId, [](Page& p, UINT) { return p.scene_.SetObjectsHidden(true, true); },
         STEP_CONSTANTS | STEP_REBUILD | STEP_SELECT_TOOL | STEP_UNDO},
        {CmUnhideAllId, [](Page& p, UINT) { return p.scene_.SetObjectsHidden(false, true); },
         STEP_CONSTANTS | STEP_REBUILD | STEP_SELECT_TOOL | STEP_UNDO},
        {CmSelectAllPointsId, [](Page& p, UINT) { return p.scene_.SelectAllPoints(); },
         STEP_CONSTANTS | STEP_REBUILD | STEP_SELECT_TOOL | STEP_UNDO | STEP_ALWAYS},
        {CmScalarProductId, [](Page& p, UINT) { return p.scene_.ShowScalarProduct() ? 1 : 0; },
         STEP_CONSTANTS | STEP_REBUILD | STEP_SELECT_TOOL | STEP_UNDO | STEP_ALWAYS | STEP_RESULTS},
        {CmAttachToObjectId, [](Page& p, UINT) { return p.scene_.AttachToObject(); },
         SelectionSteps | STEP_ALWAYS},
        {CmGroupToShapeId, [](Page& p, UINT) { return p.scene_.GroupOrUngroupShape(false); },
         SelectionSteps | STEP_ALWAYS},
        {CmUngroupShapeId, [](Page& p, UINT) { return p.scene_.GroupOrUngroupShape(true); },
         SelectionSteps | STEP_ALWAYS},
        {CmAngleBetweenId, [](Page& p, UINT) { return p.scene_.ShowAngleBetween(); },
         STEP_CONSTANTS | STEP_REBUILD | STEP_SELECT_TOOL | STEP_UNDO | STEP_ALWAYS | STEP_RESULTS},
    };
    return Commands;
}

// The commands the page carries out itself; others go to the base page.
const TMVantaMDIDirectX3dGraphChild::TCommand* TMVantaMDIDirectX3dGraphChild::FindCommand(UINT id) {
    using Page = TMVantaMDIDirectX3dGraphChild;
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
    for (const std::span<const TCommand> commands : {PageCommands(), SelectionCommands()}) {
        const auto found = std::find_if(commands.begin(), commands.end(),
                                        [id](const TCommand& command) { return command.id == id; });
        if (found != commands.end()) {
            return &*found;
        }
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
    // A command the scene's rule refuses does nothing, whichever road
    // (menu, toolbar, context menu or key) it came by.
    mvstring caption;
    if (mvdirectx3dgraphaxis::HasCommandRule(static_cast<int>(id)) &&
        (scene_.GetCommandState(static_cast<int>(id), &caption) & 1) == 0) {
        return 0;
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

// A command the scene has a rule for is enabled by that rule (the one the
// context menu and the command itself ask); Undo and Redo by the page's
// history; the page's other commands as their own state says; tools are
// checked by the application's tool.
void TMVantaMDIDirectX3dGraphChild::EvCommandEnable(TCommandEnabler& enabler) {
    const TMVantaApp* application = TMVantaApp::GetApplicationObject();
    if (application == nullptr) {
        return;
    }
    const UINT id = enabler.GetId();
    if (EnableKeyCommand(scene_.GetKeyControl(), enabler)) {
        return;
    }
    mvstring caption;
    if (mvdirectx3dgraphaxis::HasCommandRule(static_cast<int>(id))) {
        const int state = scene_.GetCommandState(static_cast<int>(id), &caption);
        enabler.SetText(mvstring::LoadLanguageText(static_cast<int>(id) + 10000).GetText());
        enabler.Enable((state & 1) != 0);
        bool checked = (state & 2) != 0;
        if (id == CmPausePlottingId) {
            const mv3daxisobject* selected = scene_.GetSelectedObject();
            checked = selected != nullptr && selected->GetPlotState() == PLOT_PAUSED;
        }
        enabler.SetCheck(checked ? TCommandEnabler::Checked : TCommandEnabler::Unchecked);
        return;
    }
    if (id == CmUndoId || id == CmRedoId) {
        TMVantaMDIBaseChild::EvCommandEnable(enabler);
        return;
    }
    if (id == CmSlowPlotId) {
        enabler.SetText(mvstring::LoadLanguageText(12144).GetText());
        enabler.Enable(application->FastPlotting == 0);
        enabler.SetCheck(application->FastPlotting == 0 ? TCommandEnabler::Checked
                                                        : TCommandEnabler::Unchecked);
        return;
    }
    if (id == CmDegreesId || id == CmRadiansId) {
        enabler.SetText(mvstring::LoadLanguageText(static_cast<int>(id) + 10000).GetText());
        enabler.Enable(application->Preferences.ComplexityMode == 1);
        const bool current = (id == CmRadiansId) == (angleMode_ == mvdirectx3dgrid::RADIANS);
        enabler.SetCheck(current ? TCommandEnabler::Checked : TCommandEnabler::Unchecked);
        return;
    }
    struct TToolCheck {
        UINT id;
        int tool;
    };
    static constexpr TToolCheck ToolChecks[] = {{CmZoomInId, 5},   {CmZoomOutId, 6},   {CmZoomInXId, 7},
                                                {CmZoomOutXId, 8}, {CmZoomInYId, 9},   {CmZoomOutYId, 10},
                                                {CmDragId, 15},    {CmPointModeId, 1}, {CmEraseId, 21},
                                                {CmZoomInZId, 11}, {CmZoomOutZId, 12}};
    for (const TToolCheck& check : ToolChecks) {
        if (check.id == id) {
            enabler.Enable(true);
            enabler.SetCheck(application->MouseMode == check.tool ? TCommandEnabler::Checked
                                                                  : TCommandEnabler::Unchecked);
            return;
        }
    }
    if (id == CmUndoZoomId || id == CmDefaultScales3dId) {
        enabler.Enable(id == CmDefaultScales3dId || scene_.CanUndoZoom());
        return;
    }
    if (id == CmInstructionsWindowId) {
        CeInstructionsWindow(enabler);
        return;
    }
    if (id == CmZoomInBoxId || id == CmZoomOutBoxId || id == CmMoveOriginId || id == CmMoveCentreId ||
        id == CmScribbleId) {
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
    IDispatch* bar = BuildContextMenu(ThreeDAxesContextMenuId, mvstring(u"3D Axes Context Popup"));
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
