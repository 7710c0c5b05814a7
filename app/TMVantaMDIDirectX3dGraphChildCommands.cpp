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
#include "core/mvtypeids.h"
#include "objects3d/equations/mv3dequationlistcontrol.h"
#include "platform/com/mvdispatchdriver.h"
#include "platform/commandbars/mvcommandbarwalk.h"
#include "platform/owl/TCommandEnabler.h"
#include "platform/win/winclipboard.h"
#include "platform/win/windialog.h"

namespace {

// Follow-up steps.
enum : int {
    // Each step is one bit, so a row ORs its steps into a single int. The bit values say nothing
    // about the order of the steps: FollowUp tests the bits in a fixed sequence of its own.
    // SelectionSteps, for example, is 0x1 + 0x4 + 0x80 + 0x10 = 0x95, and runs as constants,
    // rebuild with render, select tool, undo.
    STEP_CONSTANTS = 0x1, // K: the constant controller from the scene
    STEP_LAYOUT = 0x2,    // V: the scene's view from the client area
    STEP_REBUILD = 0x4,   // R: device objects rebuilt, then a render
    // Shares a branch in FollowUp with STEP_REBUILD and outranks it: with both set there is one
    // rebuild, the full one.
    STEP_FULL = 0x8,      // F: device objects made anew, the view, a render
    STEP_UNDO = 0x10,     // U: an undo step
    STEP_VIEW = 0x20,     // the frame's view set up, then a render
    STEP_RENDER = 0x40,   // a render
    STEP_SELECT_TOOL = 0x80,
    // Besides invalidating the window, this suppresses the render that a rebuild would otherwise
    // do at once.
    STEP_INVALIDATE = 0x100,
    STEP_CREATE = 0x200,   // device objects created (new objects)
    STEP_FOCUS = 0x400,    // WM_SETFOCUS to the page (status and toolbars)
    // Read by RunCommandRow, not by FollowUp. Without it a handler's result must be 1 or more for
    // the follow-up to run, so a result of 0 leaves the page without a rebuild or an undo step.
    STEP_ALWAYS = 0x800,   // the follow-up runs whatever the result
    // Also read by RunCommandRow alone, and independent of STEP_ALWAYS: a row with both that
    // returns 0 gets its follow-up but no results box.
    STEP_RESULTS = 0x1000, // a result above 0 shows the results box
};

// Must agree with the CmSelectModeId entry in PageTools. It is also what PageToolOf returns for an
// id it does not know.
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
    {CmInstructionsWindowId, InstructionsRule<Page>, [](Page& p, UINT) { return p.CmInstructions(false), 0; }, 0},
    {CmConstructionControllerId, AlwaysRule<Page>, [](Page& p, UINT) { return p.CmConstructionController(), 0; },
     0},
    {CmCopyPageBitmapId, AlwaysRule<Page>, [](Page& p, UINT) { return p.CmCopyPageBitmap(), 0; }, 0},
    {CmSavePageBitmapId, AlwaysRule<Page>, [](Page& p, UINT) { return p.CmSavePageBitmap(), 0; }, 0},
    {CmEditInstructionsId, rule::Always, [](Page& p, UINT) { return p.CmInstructions(true), 0; }, 0},
    {CmEditAxesId, rule::Always,
     [](Page& p, UINT) {
         // The result of Edit decides whether the follow-up runs. When it does, the view is sized,
         // the device objects are made anew and the undo step is saved, while the drawing itself
         // is left to the invalidated window.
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
    {CmPasteFromHistoryId, KeyCommandRule<Page>, RunKeyCommand<Page>, 0},
    {CmDuplicateId, KeyCommandRule<Page>, RunKeyCommand<Page>, 0},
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
         // The refresh has to come before the edit. This row has no STEP_CONSTANTS, so nothing
         // else in its run would bring the controller up to date with the scene.
         p.RefreshConstantController();
         mvstring title;
         return p.constantController_.Edit(&p, title);
     },
     STEP_UNDO},
    {CmDegreesId, AngleUnitRule,
     [](Page& p, UINT) { return p.ChangeAngleMode(mvdirectx3dgrid::DEGREES), 1; },
     STEP_REBUILD | STEP_FOCUS | STEP_UNDO},
    {CmRadiansId, AngleUnitRule,
     [](Page& p, UINT) { return p.ChangeAngleMode(mvdirectx3dgrid::RADIANS), 1; },
     STEP_REBUILD | STEP_FOCUS | STEP_UNDO},
    {CmShowKeyId, rule::TickedByView,
     [](Page& p, UINT) { return p.scene_.viewFlags ^= mvdirectx3dgraphaxis::KEY_SHOWN, 1; },
     STEP_LAYOUT | STEP_REBUILD | STEP_UNDO},
    {CmKeyBelowId, rule::TickedByView,
     [](Page& p, UINT) {
         // Below and right exclude each other, so both bits are cleared before one is set; the
         // other bits of viewFlags stay as they were. Only the position changes here: whether the
         // key is shown is toggled by CmShowKeyId through KEY_SHOWN.
         p.scene_.viewFlags =
             (p.scene_.viewFlags & ~(mvdirectx3dgraphaxis::KEY_BELOW | mvdirectx3dgraphaxis::KEY_RIGHT)) |
             mvdirectx3dgraphaxis::KEY_BELOW;
         return 1;
     },
     STEP_LAYOUT | STEP_REBUILD | STEP_UNDO},
    {CmKeyRightId, rule::TickedByView,
     [](Page& p, UINT) {
         // The counterpart of the row above: clearing both position bits first keeps KEY_BELOW
         // from staying set next to KEY_RIGHT.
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
    // The tools: the page's own, with the page's cursor.
    {CmSelectModeId, ToolRule3d, RunTool3d, 0},
    {CmPointModeId, ToolRule3d, RunTool3d, 0},
    {CmZoomInId, ToolRule3d, RunTool3d, 0},
    {CmZoomOutId, ToolRule3d, RunTool3d, 0},
    {CmZoomInXId, ToolRule3d, RunTool3d, 0},
    {CmZoomOutXId, ToolRule3d, RunTool3d, 0},
    {CmZoomInYId, ToolRule3d, RunTool3d, 0},
    {CmZoomOutYId, ToolRule3d, RunTool3d, 0},
    {CmZoomInZId, ToolRule3d, RunTool3d, 0},
    {CmZoomOutZId, ToolRule3d, RunTool3d, 0},
    {CmDragId, ToolRule3d, RunTool3d, 0},
    {CmEraseId, ToolRule3d, RunTool3d, 0},
    {CmDefaultScales3dId, rule::Always, [](Page& p, UINT) { return p.scene_.SetDefaultScales(); }, STEP_LAYOUT | STEP_FULL | STEP_UNDO},
    {CmDefaultScalesId, rule::Always, [](Page& p, UINT) { return p.scene_.SetDefaultScales(); },
     STEP_LAYOUT | STEP_FULL | STEP_UNDO}, // View's Default Scales
    {CmUndoZoomId, UndoZoomRule, [](Page& p, UINT) { return p.scene_.UndoZoom(); },
     STEP_LAYOUT | STEP_REBUILD | STEP_UNDO},
    // Reading the snapshot sized the view and made every device object anew.
    {CmUndoId, UndoRule<Page>, [](Page& p, UINT) { return p.Undo(); }, STEP_RENDER},
    {CmRedoId, RedoRule<Page>, [](Page& p, UINT) { return p.Redo(); }, STEP_RENDER},
    {CmSelectAllId, rule::SelectAll, [](Page& p, UINT) { return p.scene_.SelectAll(); }, STEP_REBUILD | STEP_UNDO},
    {CmSlowPlotId, SlowPlotRule,
     [](Page& p, UINT) {
         // The flag belongs to the application, not to this page. It is compared with exactly 1
         // and 0, so with another value, or with no application object, nothing is switched and
         // the row only renders.
         if (TMVantaApp* application = TMVantaApp::GetApplicationObject()) {
             if (application->FastPlotting == 1) {
                 application->FastPlotting = 0;
             } else if (application->FastPlotting == 0) {
                 // Going from slow to fast, the scene finishes its slow plots while the flag still
                 // reads 0; only then is the flag turned over. Going the other way there is
                 // nothing to finish, so the flag alone changes.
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
    {CmPausePlottingId, PausePlottingRule, [](Page& p, UINT) { return p.scene_.TogglePausePlotting(); },
     0},
    {CmXYZOrientationId, rule::Always, [](Page& p, UINT) { return p.scene_.SetXYZOrientation(), 1; },
     STEP_REBUILD | STEP_VIEW | STEP_UNDO},
    {CmXYOrientationId, rule::Always, [](Page& p, UINT) { return p.scene_.SetXYOrientation(), 1; },
     STEP_REBUILD | STEP_VIEW | STEP_UNDO},
    {CmDarkBackgroundId, rule::TickedByBackground, RunBackground, STEP_REBUILD},
    {CmMediumBackgroundId, rule::TickedByBackground, RunBackground, STEP_REBUILD},
    {CmLightBackgroundId, rule::TickedByBackground, RunBackground, STEP_REBUILD},
    {CmShowBoundingBoxId, rule::TickedByGrid,
     [](Page& p, UINT) { return p.scene_.ToggleBoundingBox(), 1; }, STEP_RENDER | STEP_UNDO},
    {CmShowGridId, rule::TickedByGrid, [](Page& p, UINT) { return p.scene_.ToggleGrid(), 1; },
     STEP_RENDER | STEP_UNDO},
    {CmCopyEquationsTextId, rule::HasEquations,
     [](Page& p, UINT) {
         // If the text is returned as a temporary, it lives until the end of this full expression,
         // so the view into it stays valid for the call. Keeping the view in a variable for later
         // use would break that.
         mvSetClipboardText(p.HWindow, p.scene_.CopyEquationsText().View());
         // Copying changes nothing on the page: 0, with no steps in the row, means no render and
         // no undo step.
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
    {CmEnterVectorStraightLineId, rule::AdvancedOnly, Construct<TYPE_3D_STRAIGHT_LINE, 0>, SelectionSteps},
    {CmLineParallelToXAxisId, rule::OnePointAlone, Construct<TYPE_3D_STRAIGHT_LINE, 1>, SelectionSteps},
    {CmLineParallelToYAxisId, rule::OnePointAlone, Construct<TYPE_3D_STRAIGHT_LINE, 2>, SelectionSteps},
    {CmLineParallelToZAxisId, rule::OnePointAlone, Construct<TYPE_3D_STRAIGHT_LINE, 3>, SelectionSteps},
    {CmLineSegmentId, rule::TwoPointsAlone, Construct<TYPE_3D_STRAIGHT_LINE, 4>, SelectionSteps},
    {CmGradientId, rule::TwoPointsAlone, Construct<TYPE_3D_STRAIGHT_LINE, 5>, SelectionSteps},
    {CmStraightLineId, rule::TwoPointsAlone, Construct<TYPE_3D_STRAIGHT_LINE, 6>, SelectionSteps},
    {CmNormalLineId, rule::NormalsAndTangentPlane, Construct<TYPE_3D_NORMAL_LINE, -1>, SelectionSteps},
    {CmLineFromVectorId, rule::PointAndVector, Construct<TYPE_3D_LINE_FROM_VECTOR, -1>, SelectionSteps},
    {CmTangentId, rule::Tangent, Construct<TYPE_3D_TANGENT, -1>, SelectionSteps},
    {CmVectorId, rule::OnePointAlone, Construct<TYPE_3D_VECTOR, -1>, SelectionSteps},
    {CmNegativeVectorId, rule::PointAndVector, Construct<TYPE_3D_DEPENDENT_VECTOR, 1>, SelectionSteps},
    {CmMultiplyVectorId, rule::PointAndVector, Construct<TYPE_3D_DEPENDENT_VECTOR, 2>, SelectionSteps},
    {CmCopyVectorId, rule::PointAndVector, Construct<TYPE_3D_DEPENDENT_VECTOR, 3>, SelectionSteps},
    {CmUnitVectorId, rule::PointAndVector, Construct<TYPE_3D_DEPENDENT_VECTOR, 4>, SelectionSteps},
    {CmAddVectorsId, rule::AddVectors, Construct<TYPE_3D_CALCULATED_VECTOR, 0>, SelectionSteps},
    {CmSubtractVectorsId, rule::TwoVectorsAndPoint, Construct<TYPE_3D_CALCULATED_VECTOR, 1>, SelectionSteps},
    {CmCrossProductId, rule::TwoVectorsAndPoint, Construct<TYPE_3D_CALCULATED_VECTOR, 2>, SelectionSteps},
    {CmCreateVectorId, rule::TwoPointsAlone, Construct<TYPE_3D_JOIN_VECTOR, -1>, SelectionSteps},
    {CmNormalUnitVectorId, rule::NormalsAndTangentPlane, Construct<TYPE_3D_NORMAL_VECTOR, -1>, SelectionSteps},
    {CmVelocityVectorId, rule::VelocityVector, Construct<TYPE_3D_CURVE_VECTOR, 0>, SelectionSteps},
    {CmAccelerationVectorId, rule::VelocityVector, Construct<TYPE_3D_CURVE_VECTOR, 1>, SelectionSteps},
    {CmPlaneThroughPointId, rule::OnePointAlone, Construct<TYPE_3D_PLANE, 0>, SelectionSteps},
    {CmPlanePerpendicularToXAxisId, rule::OnePointAlone, Construct<TYPE_3D_PLANE, 1>, SelectionSteps},
    {CmPlanePerpendicularToYAxisId, rule::OnePointAlone, Construct<TYPE_3D_PLANE, 2>, SelectionSteps},
    {CmPlanePerpendicularToZAxisId, rule::OnePointAlone, Construct<TYPE_3D_PLANE, 3>, SelectionSteps},
    {CmPlaneThreePointsId, rule::ThreePointsAlone, Construct<TYPE_3D_PLANE, 4>, SelectionSteps},
    {CmTangentPlaneId, rule::NormalsAndTangentPlane, Construct<TYPE_3D_TANGENT_PLANE, -1>, SelectionSteps},
    {CmNormalPlaneId, rule::NormalsAndTangentPlane, Construct<TYPE_3D_TANGENT_PLANE, 1>, SelectionSteps},
    {CmPlaneFromVectorId, rule::PointAndVector, Construct<TYPE_3D_PLANE_FROM_VECTOR, -1>, SelectionSteps},
    {CmPlanePointAndLineId, rule::PlanePointAndLine, Construct<TYPE_3D_PLANE_FROM_POINT_AND_LINE, -1>, SelectionSteps},
    {CmPlaneTwoLinesId, rule::TwoPlainLines, Construct<TYPE_3D_PLANE_FROM_TWO_LINES, -1>, SelectionSteps},
    {CmPlanePointAndVectorsId, rule::PlanePointAndVectors, Construct<TYPE_3D_PLANE_FROM_POINT_AND_TWO_VECTORS, -1>, SelectionSteps},
    {CmEnterVectorPlaneId, rule::AdvancedOnly, Construct<TYPE_3D_USER_DEFINED_PLANE, -1>, SelectionSteps},
    {CmCircleRadiusId, rule::CircleRadius, Construct<TYPE_3D_CIRCLE, -1>, SelectionSteps},
    {CmCircleThreePointsId, rule::ThreePointsAlone, Construct<TYPE_3D_CIRCLE, 0>, SelectionSteps},
    {CmCircleInPlaneId, rule::CircleOnPlane, Construct<TYPE_3D_CIRCLE, 2>, SelectionSteps},
    {CmCirclePerpendicularToPlaneId, rule::CircleOnPlane, Construct<TYPE_3D_CIRCLE, 3>, SelectionSteps},
    {CmCylinderId, rule::Cylinder, Construct<TYPE_3D_CYLINDER, -1>, SelectionSteps},
    {CmConeId, rule::Cone, Construct<TYPE_3D_CONE, -1>, SelectionSteps},
    {CmSphereId, rule::Sphere, Construct<TYPE_3D_SPHERE, -1>, SelectionSteps},
    {CmParallelepipedId, rule::Parallelepiped, Construct<TYPE_3D_PARALLELEPIPED, -1>, SelectionSteps},
    {CmMeanId, rule::Mean, Construct<TYPE_3D_CENTROID_POINT, -1>, SelectionSteps},
    {CmIntersectionOfLinesId, rule::TwoPlainLines, Construct<TYPE_3D_LINES_INTERSECTION_POINT, -1>, SelectionSteps},
    {CmIntersectionOfPlanesId, rule::ThreePlanes, Construct<TYPE_3D_PLANES_INTERSECTION_POINT, -1>, SelectionSteps},
    {CmIntersectionLineAndPlaneId, rule::LineAndPlane, Construct<TYPE_3D_LINE_AND_PLANE_POINT, -1>, SelectionSteps},
    {CmClosestPointId, rule::PointAndLine, Construct<TYPE_3D_CLOSEST_POINT, -1>, SelectionSteps},
    {CmClosestPointOnPlaneId, rule::PointAndPlane, Construct<TYPE_3D_CLOSEST_POINT_ON_PLANE, -1>, SelectionSteps},
    {CmShortestDistanceId, rule::TwoPlainLines, Construct<TYPE_3D_SHORTEST_DISTANCE, -1>, SelectionSteps},
    {CmIntersectionLineId, rule::TwoPlanes, Construct<TYPE_3D_PLANES_INTERSECTION_LINE, -1>, SelectionSteps},
    {CmFindAreaId, rule::FindArea, Construct<TYPE_3D_AREA, -1>, SelectionSteps},
    {CmFindVolumeId, rule::FindVolume, Construct<TYPE_3D_VOLUME, -1>, SelectionSteps},
    {CmRotationAboutXAxisId, rule::Rotation, TransformSelection<TYPE_3D_ROTATION, 0>, SelectionSteps},
    {CmRotationAboutYAxisId, rule::Rotation, TransformSelection<TYPE_3D_ROTATION, 1>, SelectionSteps},
    {CmRotationAboutZAxisId, rule::Rotation, TransformSelection<TYPE_3D_ROTATION, 2>, SelectionSteps},
    {CmRotationAboutLineId, rule::Rotation, TransformSelection<TYPE_3D_ROTATION, 3>, SelectionSteps},
    {CmReflectionInXEquals0Id, rule::Reflection, TransformSelection<TYPE_3D_REFLECTION, 0>, SelectionSteps},
    {CmReflectionInYEquals0Id, rule::Reflection, TransformSelection<TYPE_3D_REFLECTION, 1>, SelectionSteps},
    {CmReflectionInZEquals0Id, rule::Reflection, TransformSelection<TYPE_3D_REFLECTION, 2>, SelectionSteps},
    {CmReflectionInPlaneId, rule::Reflection, TransformSelection<TYPE_3D_REFLECTION, 3>, SelectionSteps},
    {CmEnlargementId, rule::Enlargement, TransformSelection<TYPE_3D_ENLARGEMENT, 255>, SelectionSteps},
    {CmMatrixTransformationId, rule::MatrixTransformation, TransformSelection<TYPE_3D_MATRIX, 255>, SelectionSteps},
    // The frame's toolbar controls.
    {CmThickLineId, rule::LineStyle, nullptr, 0},
    {CmLineColourId, rule::LineStyle, nullptr, 0},
    {CmFillColourId, rule::LineStyle, nullptr, 0},
    {CmLineColourSelectorId, rule::AnySelection, nullptr, 0},
    {CmMoreLineColoursId, rule::AnySelection, nullptr, 0},
    {CmFillColourSelectorId, rule::AnySelection, nullptr, 0},
    {CmMoreFillColoursId, rule::AnySelection, nullptr, 0},
};

// The span refers to the static table and copies nothing, so it and the row pointers taken from it
// stay valid for the life of the program.
std::span<const TMVantaMDIDirectX3dGraphChild::TCommand> TMVantaMDIDirectX3dGraphChild::Commands() {
    return CommandRows;
}

// Turns a type id and a variant into a plain function that fits a row's handler, so the table
// needs no lambda for each construction. CmPlaneThreePointsId, for instance, names
// Construct<TYPE_3D_PLANE, 4>, which calls ConstructFromSelection with that type and 4. The
// command id is ignored, and a variant of -1 is passed on as it stands. The scene's result decides
// whether SelectionSteps follow, so a result below 1 adds no undo step.
template <int TypeId, int Variant>
int TMVantaMDIDirectX3dGraphChild::Construct(TMVantaMDIDirectX3dGraphChild& page, UINT) {
    return page.scene_.ConstructFromSelection(&page, TypeId, Variant);
}

// The same device as Construct, for transformations of the selection. The variant picks the kind
// within a type: the rotation rows pass 0, 1 and 2 for the x, y and z axes and 3 for a line, and
// the reflection rows pass 0 to 2 for the coordinate planes and 3 for a chosen plane. Enlargement
// and matrix have a single row each and pass 255.
template <int TypeId, int Variant>
int TMVantaMDIDirectX3dGraphChild::TransformSelection(TMVantaMDIDirectX3dGraphChild& page, UINT) {
    return page.scene_.AddTransformation(&page, TypeId, Variant);
}

mvequationlistcontrol* TMVantaMDIDirectX3dGraphChild::EquationKey() const {
    return scene_.GetKeyControl();
}

// Gives null for an id without a row; callers must allow for that before they use the result.
const TMVantaMDIDirectX3dGraphChild::TCommand* TMVantaMDIDirectX3dGraphChild::FindCommand(UINT id) {
    return FindPageCommand(Commands(), id);
}

// True for the toolbar control rows as well, such as CmThickLineId, although they have no handler.
// A row therefore means that the page can give the command's state, not that RunCommandRow will do
// something for it.
bool TMVantaMDIDirectX3dGraphChild::HasCommandRow(UINT id) const {
    return FindCommand(id) != nullptr;
}

// A row's rule is either one of the mv3drules values or a function of the page, such as
// ToolRule3d. The lambda answers for the first kind by asking the scene, which also receives the
// caption and so can change the command's text. It captures id and caption by reference and must
// not be kept beyond this call.
int TMVantaMDIDirectX3dGraphChild::CommandRowState(UINT id, mvstring& caption) {
    return PageCommandState(FindCommand(id), *this, id, caption, [&](mv3drule rule) {
        return scene_.GetCommandState(rule, static_cast<int>(id), &caption);
    });
}

// The row's handler, the results box when it asks for one, then the
// follow-up the row names.
void TMVantaMDIDirectX3dGraphChild::RunCommandRow(UINT id) {
    // Two cases end here quietly: an id that is not in the table, and a row with a null handler,
    // as the frame's toolbar controls have. Those rows exist only for their state.
    const TCommand* command = FindCommand(id);
    if (command == nullptr || command->run == nullptr) {
        return;
    }
    // The handler's result steers the rest: 1 or more means that the follow-up is due, 0 or less
    // that it is not, unless the row has STEP_ALWAYS. Handlers that do their own follow-up, such
    // as CmEditSettings, return 0 and have no steps.
    const int result = command->run(*this, id);
    // The box opens before the follow-up. For CmScalarProductId a result of 1 shows the box and
    // then runs the steps; a result of 0 skips the box, but the steps still run because the row
    // has STEP_ALWAYS.
    if ((command->after & STEP_RESULTS) != 0 && result > 0) {
        if (TMVantaApp* application = TMVantaApp::GetApplicationObject()) {
            application->ShowResultsBox(ResultsPaneFlags);
        }
    }
    if (result >= 1 || (command->after & STEP_ALWAYS) != 0) {
        FollowUp(id, command->after);
    }
}

// Runs the steps in an order that matters: constants and layout first, then device objects and
// drawing, then the tool and the focus message, and the undo step at the end. The command id is
// not used. A new step needs a place in this sequence as well as a bit in the enum.
void TMVantaMDIDirectX3dGraphChild::FollowUp(UINT, int steps) {
    if ((steps & STEP_CONSTANTS) != 0) {
        RefreshConstantController();
    }
    if ((steps & STEP_LAYOUT) != 0) {
        ResizeSceneView();
    }
    // New objects get their device objects before the rebuild below deals with the scene. Without
    // a device there is nothing to create them on, so the step is skipped; the outcome of the
    // creation goes to Record.
    if ((steps & STEP_CREATE) != 0 && device_ != nullptr) {
        Record(scene_.InitDeviceObjects(device_));
    }
    // One rebuild serves both bits, and the argument is true only for STEP_FULL. The Default
    // Scales rows have STEP_LAYOUT, STEP_FULL and STEP_UNDO: the view is sized, the objects are
    // made anew, the scene is rendered and the undo step is saved.
    if ((steps & (STEP_REBUILD | STEP_FULL)) != 0) {
        RebuildDeviceObjects((steps & STEP_FULL) != 0);
        // With STEP_INVALIDATE the drawing is left to the window's next paint, so rendering here
        // as well would draw the same scene twice.
        if ((steps & STEP_INVALIDATE) == 0) {
            RenderScene();
        }
    }
    // Comes after the rebuild and renders again, because SetupView changes what the scene looks
    // like. The orientation rows have both STEP_REBUILD and STEP_VIEW, and it is this second
    // render that shows the new orientation.
    if ((steps & STEP_VIEW) != 0) {
        SetupView();
        RenderScene();
    }
    if ((steps & STEP_RENDER) != 0) {
        RenderScene();
    }
    // Only marks the window for repainting, without erasing the background; the painting happens
    // later, when Windows sends WM_PAINT.
    if ((steps & STEP_INVALIDATE) != 0) {
        Invalidate(false);
    }
    if ((steps & STEP_SELECT_TOOL) != 0) {
        // Once a command on the selection has succeeded, the page is back on the select tool,
        // whichever tool was in use before.
        SetTool(SelectTool);
    }
    if ((steps & STEP_FOCUS) != 0) {
        // Sending the message runs the page's focus handling without moving the keyboard focus.
        // SendMessage returns only when the handler is done, so this is complete before the undo
        // step is saved.
        SendMessage(WM_SETFOCUS, 0, 0);
    }
    // Must stay last: the state is saved after the constants, layout, device objects and tool have
    // settled, not halfway through the command.
    if ((steps & STEP_UNDO) != 0) {
        SaveUndoState(true);
    }
}

// The page's own rules

namespace {

// The tools of the page's commands.
struct TToolOfCommand {
    // Pairs a command id with the number that SetTool takes and CurrentTool returns.
    UINT id;
    int tool;
};
// The tool numbers have gaps (1 is followed by 5, 12 by 15, 15 by 21), so they can't be worked out
// from a command's position and are listed in full. A tool command added to CommandRows needs an
// entry here too.
constexpr TToolOfCommand PageTools[] = {
    {CmSelectModeId, 0}, {CmPointModeId, 1}, {CmZoomInId, 5},  {CmZoomOutId, 6},
    {CmZoomInXId, 7},    {CmZoomOutXId, 8},  {CmZoomInYId, 9}, {CmZoomOutYId, 10},
    {CmZoomInZId, 11},   {CmZoomOutZId, 12}, {CmDragId, 15},   {CmEraseId, 21},
};

int PageToolOf(UINT id) {
    for (const TToolOfCommand& entry : PageTools) {
        if (entry.id == id) {
            return entry.tool;
        }
    }
    // An id without an entry counts as the select tool. A tool row missing from PageTools would
    // therefore choose tool 0 and be ticked together with CmSelectModeId.
    return SelectTool;
}

} // namespace

// The tools are enabled at any time, and the current one is ticked. With tool 15 in use, CmDragId
// is ticked because PageToolOf gives 15 for it, while CmZoomInId gives 5 and is not.
int TMVantaMDIDirectX3dGraphChild::ToolRule3d(TMVantaMDIDirectX3dGraphChild& page, UINT id, mvstring&) {
    return CommandState(true, page.CurrentTool() == PageToolOf(id));
}

// The scheme of the Background command chosen, its fonts kept.
int TMVantaMDIDirectX3dGraphChild::RunBackground(TMVantaMDIDirectX3dGraphChild& page, UINT id) {
    // One handler serves the three Background rows, since the scheme is found from the command id.
    // Their follow-up is STEP_REBUILD alone, so the rows ask for no undo step.
    return page.scene_.ApplyColourScheme(mvdirectx3dgraphaxis::BackgroundSchemeOf(static_cast<int>(id)), 1);
}

// Returns 0 so that the row's follow-up is skipped: choosing a tool asks for no rebuild and no
// undo step.
int TMVantaMDIDirectX3dGraphChild::RunTool3d(TMVantaMDIDirectX3dGraphChild& page, UINT id) {
    page.SetTool(PageToolOf(id));
    return 0;
}

// Either way, ticked while plotting is slow.
int TMVantaMDIDirectX3dGraphChild::SlowPlotRule(TMVantaMDIDirectX3dGraphChild&, UINT, mvstring&) {
    const TMVantaApp* application = TMVantaApp::GetApplicationObject();
    // Without an application object the command remains enabled but unticked.
    return CommandState(true, application != nullptr && application->FastPlotting == 0);
}

// The unit is chosen at the Advanced level; the page's own is ticked.
int TMVantaMDIDirectX3dGraphChild::AngleUnitRule(TMVantaMDIDirectX3dGraphChild& page, UINT id, mvstring&) {
    const TMVantaApp* application = TMVantaApp::GetApplicationObject();
    // Compares two yes/no answers, which covers both commands in one line. On a page in radians
    // CmRadiansId gives true == true and is ticked, and CmDegreesId gives false == true and is
    // not. On a page in degrees CmDegreesId gives false == false and is ticked. A mode other than
    // RADIANS counts as degrees.
    const bool current = (id == CmRadiansId) == (page.angleMode_ == mvdirectx3dgrid::RADIANS);
    // With no application object the level is unknown, and both units are disabled.
    return CommandState(application != nullptr && application->Preferences.ComplexityMode == 1, current);
}

int TMVantaMDIDirectX3dGraphChild::UndoZoomRule(TMVantaMDIDirectX3dGraphChild& page, UINT, mvstring&) {
    return CommandState(page.scene_.CanUndoZoom());
}

// As the plotting controls, ticked while the selected object's plot is paused.
int TMVantaMDIDirectX3dGraphChild::PausePlottingRule(TMVantaMDIDirectX3dGraphChild& page, UINT id,
                                                     mvstring& caption) {
    // Only the enabled bit of the scene's answer is used; the tick is decided below from the plot
    // itself. The call also hands the caption to the scene, as CommandRowState does for rows with
    // a scene rule.
    const int state = page.scene_.GetCommandState(mv3drules::PlotControl, static_cast<int>(id), &caption);
    const mv3daxisobject* selected = page.scene_.GetSelectedObject();
    // The null test comes first because the command can be asked for its state with no object
    // selected; it is then unticked.
    return CommandState((state & COMMAND_ENABLED) != 0,
                        selected != nullptr && selected->GetPlotState() == PLOT_PAUSED);
}

// The layout's 3D axes menu, then the entries for the selection.
void TMVantaMDIDirectX3dGraphChild::ShowContextMenu() {
    IDispatch* bar = BuildContextMenu(ThreeDAxesContextMenuId, mvstring(u"3D Axes Context Popup"));
    if (bar == nullptr) {
        return;
    }
    // The pointer is declared in the condition, so the filling is skipped when the bar yields no
    // controls collection, and the collection is held just for this block.
    if (const mvcomptr<IDispatch> controls = mvcommandbarwalk::ObjectOf(bar, DispidBarControls)) {
        // The added entries take their state from CommandRowState, so they follow the same rules
        // as the rows of the table and can't drift away from them.
        scene_.FillContextCommandBar(controls.Get(), [this](int id, mvstring& caption) {
            return CommandRowState(static_cast<UINT>(id), caption);
        });
    }
}

// The page settings; the device objects are made again when the unit changed.
void TMVantaMDIDirectX3dGraphChild::CmEditSettings() {
    // The settings work with a yes/no value for the unit, so angleMode_ is turned into one here
    // and back again after the edit.
    bool degrees = angleMode_ == mvdirectx3dgrid::DEGREES;
    // Copied before the edit because EditPageSettings works on linkedFile_ itself; without the
    // copy the comparison at the end could not tell whether the link changed.
    const mvstring linkedBefore = linkedFile_;
    if (!EditPageSettings(linkedFile_, degrees)) {
        return;
    }
    const uint32_t unit = degrees ? mvdirectx3dgrid::DEGREES : mvdirectx3dgrid::RADIANS;
    // Has to be worked out before angleMode_ is overwritten on the next line, or it would always
    // be false.
    const bool unitChanged = unit != angleMode_;
    angleMode_ = unit;
    // Runs whether or not the unit changed, and after angleMode_ is set, since it is given the new
    // mode. Only the rebuild and render below depend on the change.
    scene_.RecalculateAll(static_cast<int>(angleMode_), SignificantFigures);
    if (unitChanged) {
        RebuildDeviceObjects(false);
        RenderScene();
    }
    // The row for this command has no steps and its handler returns 0, so the focus message and
    // the undo step that FollowUp would give are done here, in the same order.
    SendMessage(WM_SETFOCUS, 0, 0);
    SaveUndoState(true);
    // The application is told whether the link differs from the one before the edit, through the
    // mode it receives.
    ShowLinkedInstructions(linkedFile_ == linkedBefore ? InstructionsUnchanged : InstructionsChanged);
}

// The linked instructions file shown (or opened for editing) by the
// application; a page without one says so when it is to be shown.
void TMVantaMDIDirectX3dGraphChild::CmInstructions(bool edit) {
    // An empty link stops only the showing of instructions. With edit true, as
    // CmEditInstructionsId passes, the call goes on to the application even without a linked file.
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

// Used after the page settings were edited. Unlike CmInstructions it gives no message for an empty
// link, and it always asks for showing, never for editing; the mode carries whether the link
// changed.
void TMVantaMDIDirectX3dGraphChild::ShowLinkedInstructions(unsigned mode) {
    if (TMVantaApp* application = TMVantaApp::GetApplicationObject()) {
        application->OpenInstructions(ResolvePagePath(linkedFile_), false, mode, this);
    }
}

// Sets the unit before recalculating, because the scene is given the new mode. Nothing is redrawn
// here: the degrees and radians rows leave the rebuild, the render, the focus message and the undo
// step to their follow-up, so a caller outside the table would have to see to these itself.
void TMVantaMDIDirectX3dGraphChild::ChangeAngleMode(uint32_t mode) {
    angleMode_ = mode;
    scene_.RecalculateAll(static_cast<int>(angleMode_), SignificantFigures);
}
