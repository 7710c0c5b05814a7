// The 3D page's commands: each runs its scene operation and then the
// follow-up its table entry names (constants, layout, device objects,
// rendering, the select tool, an undo step); the command states come from
// the scene; the page settings, clipboard text and the context menu.
#include <algorithm>
#include <span>

#include "app/TMVantaApp.h"
#include "app/TMVantaMDIDirectX3dGraphChild.h"
#include "app/mvpagecommand.h"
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

// The follow-up of the commands on the selection.
constexpr int SelectionSteps = STEP_CONSTANTS | STEP_REBUILD | STEP_SELECT_TOOL | STEP_UNDO;

} // namespace

namespace {

using Page = TMVantaMDIDirectX3dGraphChild;
namespace rule = mv3drules;

} // namespace

// The page's commands, one row each: the scene's rule that says when it
// applies, the handler and its follow-up steps. Settings, equations, view,
// tools, undo and plotting first; then the commands on the selection.
const TMVantaMDIDirectX3dGraphChild::TCommand TMVantaMDIDirectX3dGraphChild::CommandRows[] = {
    {CmEditSettingsId, rule::Always, [](Page& p, UINT) { return p.CmEditSettings(), 0; }, 0},
    {CmInstructionsWindowId, rule::Always, [](Page& p, UINT) { return p.CmInstructions(false), 0; }, 0},
    {CmEditInstructionsId, rule::Always, [](Page& p, UINT) { return p.CmInstructions(true), 0; }, 0},
    {CmEditAxesId, rule::Always,
     [](Page& p, UINT) {
         mvstring title;
         return p.scene_.Edit(&p, title);
     },
     STEP_LAYOUT | STEP_FULL | STEP_INVALIDATE | STEP_UNDO},
    {CmSnapSettingsId, rule::Always, [](Page& p, UINT) { return p.scene_.EditGridSnap(&p), 1; },
     STEP_UNDO | STEP_ALWAYS},
    {CmEnterEquationId, rule::AdvancedOnly, [](Page& p, UINT) { return p.scene_.EnterEquation(&p); },
     STEP_CONSTANTS | STEP_LAYOUT | STEP_REBUILD | STEP_UNDO},
    {CmEditEquationId, rule::HasEquations, [](Page& p, UINT) { return p.scene_.EditEquation(&p); },
     STEP_CONSTANTS | STEP_LAYOUT | STEP_REBUILD | STEP_UNDO},
    {CmManageListId, rule::Always, [](Page& p, UINT) { return p.scene_.ManageList(&p); },
     STEP_LAYOUT | STEP_REBUILD | STEP_UNDO},
    {CmViewHistoryId, rule::Always, [](Page& p, UINT) { return p.scene_.ShowEquationHistory(&p); },
     STEP_LAYOUT | STEP_REBUILD | STEP_UNDO},
    {CmTextBoxId, rule::Always, [](Page& p, UINT) { return p.scene_.AddTextBox(&p); },
     STEP_LAYOUT | STEP_CREATE | STEP_REBUILD | STEP_VIEW | STEP_UNDO},
    {CmDeleteCurrentId, rule::HasEquations,
     [](Page& p, UINT) { return p.scene_.DeleteEquation(0) ? 1 : 0; },
     STEP_LAYOUT | STEP_REBUILD | STEP_UNDO},
    {CmDeleteAllButCurrentId, rule::HasEquations,
     [](Page& p, UINT) { return p.scene_.DeleteEquation(1) ? 1 : 0; },
     STEP_LAYOUT | STEP_REBUILD | STEP_UNDO},
    {CmDeleteAllId, rule::HasEquations, [](Page& p, UINT) { return p.scene_.DeleteEquation(2) ? 1 : 0; },
     STEP_LAYOUT | STEP_REBUILD | STEP_UNDO},
    {CmEnterShapeId, rule::Always, [](Page& p, UINT) { return p.scene_.EnterShape(&p); },
     STEP_CONSTANTS | STEP_REBUILD | STEP_UNDO},
    {CmEnterCoOrdinatesId, rule::EnterCoordinates,
     [](Page& p, UINT) { return p.scene_.EnterCoordinates(&p, nullptr, 0, 0, 0); },
     STEP_CONSTANTS | STEP_REBUILD | STEP_UNDO},
    {CmDeleteObjectsId, rule::DeleteObjects,
     [](Page& p, UINT) { return p.scene_.DeleteObjectsCommand(); },
     STEP_LAYOUT | STEP_REBUILD | STEP_UNDO},
    {CmAnimateObjectId, rule::AnimateObject,
     [](Page& p, UINT) { return p.scene_.AnimateSelectedObject(p.device_, &p); },
     STEP_REBUILD | STEP_UNDO},
    {CmDrawCoOrdinateBoxId, rule::CoordinateBox,
     [](Page& p, UINT) { return p.scene_.ToggleCoordinateBox(); }, STEP_REBUILD | STEP_UNDO},
    {CmConstantControllerId, rule::ConstantController,
     [](Page& p, UINT) {
         p.RefreshConstantController();
         mvstring title;
         return p.constantController_.Edit(&p, title);
     },
     STEP_UNDO},
    {CmDegreesId, rule::Always,
     [](Page& p, UINT) { return p.ChangeAngleMode(mvdirectx3dgrid::DEGREES), 1; },
     STEP_REBUILD | STEP_FOCUS | STEP_UNDO},
    {CmRadiansId, rule::Always,
     [](Page& p, UINT) { return p.ChangeAngleMode(mvdirectx3dgrid::RADIANS), 1; },
     STEP_REBUILD | STEP_FOCUS | STEP_UNDO},
    {CmShowKeyId, rule::TickedByView,
     [](Page& p, UINT) { return p.scene_.viewFlags ^= mvdirectx3dgraphaxis::KEY_SHOWN, 1; },
     STEP_LAYOUT | STEP_REBUILD | STEP_UNDO},
    {CmKeyBelowId, rule::TickedByView,
     [](Page& p, UINT) {
         p.scene_.viewFlags =
             (p.scene_.viewFlags & ~(mvdirectx3dgraphaxis::KEY_BELOW | mvdirectx3dgraphaxis::KEY_RIGHT)) |
             mvdirectx3dgraphaxis::KEY_BELOW;
         return 1;
     },
     STEP_LAYOUT | STEP_REBUILD | STEP_UNDO},
    {CmKeyRightId, rule::TickedByView,
     [](Page& p, UINT) {
         p.scene_.viewFlags =
             (p.scene_.viewFlags & ~(mvdirectx3dgraphaxis::KEY_BELOW | mvdirectx3dgraphaxis::KEY_RIGHT)) |
             mvdirectx3dgraphaxis::KEY_RIGHT;
         return 1;
     },
     STEP_LAYOUT | STEP_REBUILD | STEP_UNDO},
    {CmGridSnapOnesId, rule::TickedBySnapStep,
     [](Page& p, UINT) { return p.scene_.SetGridSnapStep(1.0), 1; }, STEP_UNDO},
    {CmGridSnapTenthsId, rule::TickedBySnapStep,
     [](Page& p, UINT) { return p.scene_.SetGridSnapStep(0.1), 1; }, STEP_UNDO},
    {CmPointModeId, rule::Always, [](Page& p, UINT) { return p.SetTool(1), 0; }, 0},
    {CmZoomInZId, rule::Always, [](Page& p, UINT) { return p.SetTool(11), 0; }, 0},
    {CmZoomOutZId, rule::Always, [](Page& p, UINT) { return p.SetTool(12), 0; }, 0},
    {CmEraseId, rule::Always, [](Page& p, UINT) { return p.SetTool(21), 0; }, 0},
    {CmDefaultScales3dId, rule::Always, [](Page& p, UINT) { return p.scene_.SetDefaultScales(); }, STEP_LAYOUT | STEP_FULL | STEP_UNDO},
    {CmDefaultScalesId, rule::Always, [](Page& p, UINT) { return p.scene_.SetDefaultScales(); },
     STEP_LAYOUT | STEP_FULL | STEP_UNDO}, // View's Default Scales
    {CmUndoZoomId, rule::Always, [](Page& p, UINT) { return p.scene_.UndoZoom(); },
     STEP_LAYOUT | STEP_REBUILD | STEP_UNDO},
    // Reading the snapshot sized the view and made every device object anew.
    {CmUndoId, rule::Always, [](Page& p, UINT) { return p.Undo(); }, STEP_RENDER},
    {CmRedoId, rule::Always, [](Page& p, UINT) { return p.Redo(); }, STEP_RENDER},
    {24330, rule::Always, [](Page& p, UINT) { return p.scene_.SelectAll(); }, STEP_REBUILD | STEP_UNDO},
    {CmSlowPlotId, rule::Always,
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
    {CmReplotId, rule::PlotControl, [](Page& p, UINT) { return p.scene_.Replot(&p); },
     STEP_REBUILD | STEP_UNDO},
    {CmFastForwardPlottingId, rule::PlotControl, [](Page& p, UINT) { return p.scene_.FinishPlotting(); },
     0},
    {CmPausePlottingId, rule::PlotControl, [](Page& p, UINT) { return p.scene_.TogglePausePlotting(); },
     0},
    {CmXYZOrientationId, rule::Always, [](Page& p, UINT) { return p.scene_.SetXYZOrientation(), 1; },
     STEP_REBUILD | STEP_VIEW | STEP_UNDO},
    {CmXYOrientationId, rule::Always, [](Page& p, UINT) { return p.scene_.SetXYOrientation(), 1; },
     STEP_REBUILD | STEP_VIEW | STEP_UNDO},
    {CmDarkBackgroundId, rule::Always, [](Page& p, UINT) { return p.scene_.ApplyColourScheme(0, 1); },
     STEP_REBUILD},
    {CmMediumBackgroundId, rule::Always, [](Page& p, UINT) { return p.scene_.ApplyColourScheme(2, 1); },
     STEP_REBUILD},
    {CmLightBackgroundId, rule::Always, [](Page& p, UINT) { return p.scene_.ApplyColourScheme(1, 1); },
     STEP_REBUILD},
    {CmShowBoundingBoxId, rule::TickedByGrid,
     [](Page& p, UINT) { return p.scene_.ToggleBoundingBox(), 1; }, STEP_RENDER | STEP_UNDO},
    {CmShowGridId, rule::TickedByGrid, [](Page& p, UINT) { return p.scene_.ToggleGrid(), 1; },
     STEP_RENDER | STEP_UNDO},
    {CmCopyEquationsTextId, rule::Always,
     [](Page& p, UINT) {
         mvSetClipboardText(p.HWindow, p.scene_.CopyEquationsText().View());
         return 0;
     },
     0},
    // The commands on the selection.
    {CmEditObjectId, rule::EditObject, [](Page& p, UINT) { return p.scene_.EditObject(&p, nullptr); },
     STEP_CONSTANTS | STEP_REBUILD | STEP_SELECT_TOOL | STEP_UNDO},
    {CmEditDrawOptionsId, rule::AnySelection,
     [](Page& p, UINT) { return p.scene_.EditDrawOptionsOfSelection(&p, nullptr); },
     STEP_CONSTANTS | STEP_REBUILD | STEP_SELECT_TOOL | STEP_UNDO},
    {CmHideObjectsId, rule::HideOrUnhide,
     [](Page& p, UINT) { return p.scene_.SetObjectsHidden(true, false); },
     STEP_CONSTANTS | STEP_REBUILD | STEP_SELECT_TOOL | STEP_UNDO},
    {CmUnhideObjectsId, rule::HideOrUnhide,
     [](Page& p, UINT) { return p.scene_.SetObjectsHidden(true, true); },
     STEP_CONSTANTS | STEP_REBUILD | STEP_SELECT_TOOL | STEP_UNDO},
    {CmUnhideAllId, rule::UnhideAll, [](Page& p, UINT) { return p.scene_.SetObjectsHidden(false, true); },
     STEP_CONSTANTS | STEP_REBUILD | STEP_SELECT_TOOL | STEP_UNDO},
    {CmSelectAllPointsId, rule::SelectAllPoints, [](Page& p, UINT) { return p.scene_.SelectAllPoints(); },
     STEP_CONSTANTS | STEP_REBUILD | STEP_SELECT_TOOL | STEP_UNDO | STEP_ALWAYS},
    {CmScalarProductId, rule::ScalarProduct,
     [](Page& p, UINT) { return p.scene_.ShowScalarProduct() ? 1 : 0; },
     STEP_CONSTANTS | STEP_REBUILD | STEP_SELECT_TOOL | STEP_UNDO | STEP_ALWAYS | STEP_RESULTS},
    {CmAttachToObjectId, rule::AttachToObject, [](Page& p, UINT) { return p.scene_.AttachToObject(); },
     SelectionSteps | STEP_ALWAYS},
    {CmGroupToShapeId, rule::GroupToShape,
     [](Page& p, UINT) { return p.scene_.GroupOrUngroupShape(false); }, SelectionSteps | STEP_ALWAYS},
    {CmUngroupShapeId, rule::UngroupShape,
     [](Page& p, UINT) { return p.scene_.GroupOrUngroupShape(true); }, SelectionSteps | STEP_ALWAYS},
    {CmAngleBetweenId, rule::AngleBetween, [](Page& p, UINT) { return p.scene_.ShowAngleBetween(); },
     STEP_CONSTANTS | STEP_REBUILD | STEP_SELECT_TOOL | STEP_UNDO | STEP_ALWAYS | STEP_RESULTS},
    // Objects and images built from the selection: type id and variant.
    {CmEnterVectorStraightLineId, rule::AdvancedOnly, Construct<506, 0>, SelectionSteps},
    {CmLineParallelToXAxisId, rule::OnePointAlone, Construct<506, 1>, SelectionSteps},
    {CmLineParallelToYAxisId, rule::OnePointAlone, Construct<506, 2>, SelectionSteps},
    {CmLineParallelToZAxisId, rule::OnePointAlone, Construct<506, 3>, SelectionSteps},
    {CmLineSegmentId, rule::TwoPointsAlone, Construct<506, 4>, SelectionSteps},
    {CmGradientId, rule::TwoPointsAlone, Construct<506, 5>, SelectionSteps},
    {CmStraightLineId, rule::TwoPointsAlone, Construct<506, 6>, SelectionSteps},
    {CmNormalLineId, rule::NormalsAndTangentPlane, Construct<507, -1>, SelectionSteps},
    {CmLineFromVectorId, rule::PointAndVector, Construct<508, -1>, SelectionSteps},
    {CmTangentId, rule::Tangent, Construct<509, -1>, SelectionSteps},
    {CmVectorId, rule::OnePointAlone, Construct<510, -1>, SelectionSteps},
    {CmNegativeVectorId, rule::PointAndVector, Construct<511, 1>, SelectionSteps},
    {CmMultiplyVectorId, rule::PointAndVector, Construct<511, 2>, SelectionSteps},
    {CmCopyVectorId, rule::PointAndVector, Construct<511, 3>, SelectionSteps},
    {CmUnitVectorId, rule::PointAndVector, Construct<511, 4>, SelectionSteps},
    {CmAddVectorsId, rule::AddVectors, Construct<512, 0>, SelectionSteps},
    {CmSubtractVectorsId, rule::TwoVectorsAndPoint, Construct<512, 1>, SelectionSteps},
    {CmCrossProductId, rule::TwoVectorsAndPoint, Construct<512, 2>, SelectionSteps},
    {CmCreateVectorId, rule::TwoPointsAlone, Construct<513, -1>, SelectionSteps},
    {CmNormalUnitVectorId, rule::NormalsAndTangentPlane, Construct<514, -1>, SelectionSteps},
    {CmVelocityVectorId, rule::VelocityVector, Construct<515, 0>, SelectionSteps},
    {CmAccelerationVectorId, rule::VelocityVector, Construct<515, 1>, SelectionSteps},
    {CmPlaneThroughPointId, rule::OnePointAlone, Construct<516, 0>, SelectionSteps},
    {CmPlanePerpendicularToXAxisId, rule::OnePointAlone, Construct<516, 1>, SelectionSteps},
    {CmPlanePerpendicularToYAxisId, rule::OnePointAlone, Construct<516, 2>, SelectionSteps},
    {CmPlanePerpendicularToZAxisId, rule::OnePointAlone, Construct<516, 3>, SelectionSteps},
    {CmPlaneThreePointsId, rule::ThreePointsAlone, Construct<516, 4>, SelectionSteps},
    {CmTangentPlaneId, rule::NormalsAndTangentPlane, Construct<517, -1>, SelectionSteps},
    {CmNormalPlaneId, rule::NormalsAndTangentPlane, Construct<517, 1>, SelectionSteps},
    {CmPlaneFromVectorId, rule::PointAndVector, Construct<518, -1>, SelectionSteps},
    {CmPlanePointAndLineId, rule::PlanePointAndLine, Construct<519, -1>, SelectionSteps},
    {CmPlaneTwoLinesId, rule::TwoPlainLines, Construct<520, -1>, SelectionSteps},
    {CmPlanePointAndVectorsId, rule::PlanePointAndVectors, Construct<537, -1>, SelectionSteps},
    {CmEnterVectorPlaneId, rule::AdvancedOnly, Construct<521, -1>, SelectionSteps},
    {CmCircleRadiusId, rule::CircleRadius, Construct<538, -1>, SelectionSteps},
    {CmCircleThreePointsId, rule::ThreePointsAlone, Construct<538, 0>, SelectionSteps},
    {CmCircleInPlaneId, rule::CircleOnPlane, Construct<538, 2>, SelectionSteps},
    {CmCirclePerpendicularToPlaneId, rule::CircleOnPlane, Construct<538, 3>, SelectionSteps},
    {CmCylinderId, rule::Cylinder, Construct<539, -1>, SelectionSteps},
    {CmConeId, rule::Cone, Construct<540, -1>, SelectionSteps},
    {CmSphereId, rule::Sphere, Construct<541, -1>, SelectionSteps},
    {CmParallelepipedId, rule::Parallelepiped, Construct<542, -1>, SelectionSteps},
    {CmMeanId, rule::Mean, Construct<503, -1>, SelectionSteps},
    {CmIntersectionOfLinesId, rule::TwoPlainLines, Construct<700, -1>, SelectionSteps},
    {CmIntersectionOfPlanesId, rule::ThreePlanes, Construct<703, -1>, SelectionSteps},
    {CmIntersectionLineAndPlaneId, rule::LineAndPlane, Construct<702, -1>, SelectionSteps},
    {CmClosestPointId, rule::PointAndLine, Construct<504, -1>, SelectionSteps},
    {CmClosestPointOnPlaneId, rule::PointAndPlane, Construct<701, -1>, SelectionSteps},
    {CmShortestDistanceId, rule::TwoPlainLines, Construct<526, -1>, SelectionSteps},
    {CmIntersectionLineId, rule::TwoPlanes, Construct<529, -1>, SelectionSteps},
    {CmFindAreaId, rule::FindArea, Construct<535, -1>, SelectionSteps},
    {CmFindVolumeId, rule::FindVolume, Construct<536, -1>, SelectionSteps},
    {CmRotationAboutXAxisId, rule::Rotation, TransformSelection<531, 0>, SelectionSteps},
    {CmRotationAboutYAxisId, rule::Rotation, TransformSelection<531, 1>, SelectionSteps},
    {CmRotationAboutZAxisId, rule::Rotation, TransformSelection<531, 2>, SelectionSteps},
    {CmRotationAboutLineId, rule::Rotation, TransformSelection<531, 3>, SelectionSteps},
    {CmReflectionInXEquals0Id, rule::Reflection, TransformSelection<532, 0>, SelectionSteps},
    {CmReflectionInYEquals0Id, rule::Reflection, TransformSelection<532, 1>, SelectionSteps},
    {CmReflectionInZEquals0Id, rule::Reflection, TransformSelection<532, 2>, SelectionSteps},
    {CmReflectionInPlaneId, rule::Reflection, TransformSelection<532, 3>, SelectionSteps},
    {CmEnlargementId, rule::Enlargement, TransformSelection<533, 255>, SelectionSteps},
    {CmMatrixTransformationId, rule::MatrixTransformation, TransformSelection<534, 255>, SelectionSteps},
    // The frame's toolbar controls.
    {CmThickLineId, rule::LineStyle, nullptr, 0},
    {CmLineColourId, rule::LineStyle, nullptr, 0},
    {CmFillColourId, rule::LineStyle, nullptr, 0},
    {CmLineColourSelectorId, rule::AnySelection, nullptr, 0},
    {CmMoreLineColoursId, rule::AnySelection, nullptr, 0},
    {CmFillColourSelectorId, rule::AnySelection, nullptr, 0},
    {CmMoreFillColoursId, rule::AnySelection, nullptr, 0},
};

std::span<const TMVantaMDIDirectX3dGraphChild::TCommand> TMVantaMDIDirectX3dGraphChild::Commands() {
    return CommandRows;
}

template <int TypeId, int Variant>
int TMVantaMDIDirectX3dGraphChild::Construct(TMVantaMDIDirectX3dGraphChild& page, UINT) {
    return page.scene_.ConstructFromSelection(&page, TypeId, Variant);
}

template <int TypeId, int Variant>
int TMVantaMDIDirectX3dGraphChild::TransformSelection(TMVantaMDIDirectX3dGraphChild& page, UINT) {
    return page.scene_.AddTransformation(&page, TypeId, Variant);
}

const TMVantaMDIDirectX3dGraphChild::TCommand* TMVantaMDIDirectX3dGraphChild::FindCommand(UINT id) {
    return FindPageCommand(Commands(), id);
}

mv3drule mv3drules::RuleOf(int commandId) {
    const auto* row = TMVantaMDIDirectX3dGraphChild::FindCommand(static_cast<UINT>(commandId));
    return row != nullptr ? row->rule : nullptr;
}

LRESULT TMVantaMDIDirectX3dGraphChild::EvCommand(UINT id, HWND control, UINT notifyCode) {
    if (control == nullptr && RouteKeyCommand(scene_.GetKeyControl(), id)) {
        return 0;
    }
    const TCommand* command = FindCommand(id);
    if (command == nullptr || command->run == nullptr || control != nullptr ||
        notifyCode == AcceleratorCode) {
        return TMVantaMDIBaseChild::EvCommand(id, control, notifyCode);
    }
    // A command its row's rule refuses does nothing, whichever road (menu,
    // toolbar, context menu or key) it came by.
    mvstring caption;
    if ((scene_.GetCommandState(command->rule, static_cast<int>(id), &caption) & 1) == 0) {
        return 0;
    }
    const int result = command->run(*this, id);
    if ((command->after & STEP_RESULTS) != 0 && result > 0) {
        if (TMVantaApp* application = TMVantaApp::GetApplicationObject()) {
            application->ShowResultsBox(ResultsPaneFlags);
        }
    }
    if (result >= 1 || (command->after & STEP_ALWAYS) != 0) {
        FollowUp(id, command->after);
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

// The page's own state decides Undo and Redo (its history), slow plotting,
// the angle unit, the tools and Undo Zoom; any other command of the table
// is enabled by its row's rule (the one the context menu and the command
// itself ask); tools this page has no use for are greyed.
void TMVantaMDIDirectX3dGraphChild::EvCommandEnable(TCommandEnabler& enabler) {
    const TMVantaApp* application = TMVantaApp::GetApplicationObject();
    if (application == nullptr || EnableKeyCommand(scene_.GetKeyControl(), enabler) ||
        EnableByPageState(enabler, *application)) {
        return;
    }
    const UINT id = enabler.GetId();
    if (const TCommand* command = FindCommand(id)) {
        mvstring caption;
        const int state = scene_.GetCommandState(command->rule, static_cast<int>(id), &caption);
        const mvstring text = mvstring::LoadLanguageText(static_cast<int>(id) + 10000);
        if (!text.IsEmpty()) {
            enabler.SetText(text.GetText());
        }
        enabler.Enable((state & 1) != 0);
        bool checked = (state & 2) != 0;
        if (id == CmPausePlottingId) {
            const mv3daxisobject* selected = scene_.GetSelectedObject();
            checked = selected != nullptr && selected->GetPlotState() == PLOT_PAUSED;
        }
        enabler.SetCheck(checked ? TCommandEnabler::Checked : TCommandEnabler::Unchecked);
        return;
    }
    if (id == CmZoomInBoxId || id == CmZoomOutBoxId || id == CmMoveOriginId || id == CmMoveCentreId ||
        id == CmScribbleId) {
        enabler.Enable(false);
        return;
    }
    TMVantaMDIBaseChild::EvCommandEnable(enabler);
}

bool TMVantaMDIDirectX3dGraphChild::EnableByPageState(TCommandEnabler& enabler,
                                                      const TMVantaApp& application) {
    const UINT id = enabler.GetId();
    if (id == CmUndoId || id == CmRedoId) {
        TMVantaMDIBaseChild::EvCommandEnable(enabler);
        return true;
    }
    if (id == CmSlowPlotId) {
        enabler.SetText(mvstring::LoadLanguageText(12144).GetText());
        enabler.Enable(application.FastPlotting == 0);
        enabler.SetCheck(application.FastPlotting == 0 ? TCommandEnabler::Checked
                                                       : TCommandEnabler::Unchecked);
        return true;
    }
    if (id == CmDegreesId || id == CmRadiansId) {
        enabler.SetText(mvstring::LoadLanguageText(static_cast<int>(id) + 10000).GetText());
        enabler.Enable(application.Preferences.ComplexityMode == 1);
        const bool current = (id == CmRadiansId) == (angleMode_ == mvdirectx3dgrid::RADIANS);
        enabler.SetCheck(current ? TCommandEnabler::Checked : TCommandEnabler::Unchecked);
        return true;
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
            enabler.SetCheck(application.MouseMode == check.tool ? TCommandEnabler::Checked
                                                                 : TCommandEnabler::Unchecked);
            return true;
        }
    }
    if (id == CmUndoZoomId) {
        enabler.Enable(scene_.CanUndoZoom());
        return true;
    }
    if (id == CmInstructionsWindowId) {
        CeInstructionsWindow(enabler);
        return true;
    }
    return false;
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
