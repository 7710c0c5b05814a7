// The 2D graph page's commands beyond the equations: its command table
// (the commands on the selection: objects, transformations and read-outs
// built from it, each with its rule), data sets, shapes, points, plotting,
// resets, deletions, angle unit, grid style, the equations as text, with
// the page's own rules.
#include <span>
#include <vector>

#include "app/TMVantaApp.h"
#include "app/TMVantaMDIGraphChild.h"
#include "app/mvpagecommand.h"
#include "core/mvcommandids.h"
#include "core/mvtypeids.h"
#include "curves2d/mvsampledcurve.h"
#include "expressions/mvdestartupoptions.h"
#include "expressions/mvequation.h"
#include "platform/owl/TClientDC.h"
#include "platform/owl/TCommandEnabler.h"
#include "platform/win/winclipboard.h"
#include "platform/win/windialog.h"
#include "platform/win/winmessages.h"
#include "scenes2d/mvgrid.h"
#include "ui/mvresultsboxdialog.h"

namespace {

// Equation types the rules look at.
constexpr int FirstDifferentialType = 30;
constexpr int SecondDifferentialType = 31;
// DESolutionRule accepts this type beside the two differential ones, provided its startup options
// ask for start points clicked on the page.
constexpr int IntegralFunctionType = 33;
// The object flag of a plot that can be fast-forwarded.
constexpr uint32_t FastForwardFlag = 0x2000;
// Grid options of the grid styles and the scene's grid option.
constexpr uint32_t CartesianGridFlag = mvgrid::OPTION_GRID_LINES;
// CmCartesianGridGroup turns on one of these two flags while turning off the other, or turns off
// both. GridStyleRule reads the same bits back for the ticks, so a new grid style has to be added
// in both places.
constexpr uint32_t PolarGridFlag = mvgrid::OPTION_POLAR_GRID;
// Result codes are shown as their strings: code -N has string 65536 - N.
constexpr int ResultStringBase = 65536;
constexpr int ErrorCaptionId = 4000;
// Compared with the application's ComplexityMode in AngleUnitRule; at another level the degrees
// and radians commands do not apply.
constexpr int AdvancedLevel = 1;
// The D.E. tool's caption.
constexpr int DESolutionCaptionId = 12137;

} // namespace

// Constructions

int TMVantaMDIGraphChild::AddObjectFromSelection(TDC& dc, int typeId, int variant) {
    // Both the table's Construct handlers and CmFindArea build through this virtual method, so an
    // override sees all of them. The page passes itself as the window, and the scene's result goes
    // back unchanged.
    return scene_.AddObjectFromSelection(this, dc, typeId, variant);
}

int TMVantaMDIGraphChild::AddTransformation(TDC& dc, int typeId, int variant) {
    // The counterpart of AddObjectFromSelection for images of shapes; the TransformSelection
    // handlers reach the scene through here, so an override sees each of them.
    return scene_.AddTransformation(this, dc, typeId, variant);
}

// Type id and variant are template arguments, so each instantiation is a plain function with the
// signature of a table row's handler. That lets a row state what it builds without a lambda of its
// own; the command id is not needed and stays unnamed.
template <int TypeId, int Variant> int TMVantaMDIGraphChild::Construct(TMVantaMDIGraphChild& page, UINT) {
    TClientDC dc(page.HWindow);
    // The call goes through the virtual method, not straight to the scene, and its result becomes
    // the row's answer, which decides whether the after-object steps run.
    return page.AddObjectFromSelection(dc, TypeId, Variant);
}

// Works like Construct but ends in AddTransformation. For the axis reflections, shears and
// stretches the variant alone tells the commands apart: shear along x is 0 and stretch along y is
// 3 of the same type.
template <int TypeId, int Variant>
int TMVantaMDIGraphChild::TransformSelection(TMVantaMDIGraphChild& page, UINT) {
    TClientDC dc(page.HWindow);
    return page.AddTransformation(dc, TypeId, Variant);
}

// A read-out shows the results box when it wrote to it.
int TMVantaMDIGraphChild::ReadOut(int result) {
    // Only a positive result opens the results box. With 0 or a negative result nothing is shown,
    // yet the method still answers 1, so the caller cannot tell the two cases apart.
    if (result > 0) {
        ShowResultsBox();
    }
    return 1;
}

// A refusal is shown as its message.
int TMVantaMDIGraphChild::Reported(int result) {
    // A negative result reaches the user as a message. Zero also takes this branch, but
    // ShowSceneError ignores codes from 0 upwards, so a result of 0 passes silently.
    if (result < 1) {
        ShowSceneError(result);
    }
    // The answer is 1 after a refusal too, so the row counts as carried out whatever the scene
    // said.
    return 1;
}

namespace {

using Page = TMVantaMDIGraphChild;
namespace rule = mvgraphrules;

} // namespace

// The page's commands, one row each: the scene's rule that says when it
// applies, and the handler, whose answer decides the after-object steps
// (where a command runs them in every case its answer counts as 1). The
// objects and images of shapes built from the selection name their type id
// and variant.
const TMVantaMDIGraphChild::TCommand TMVantaMDIGraphChild::CommandRows[] = {
    // Editing the selection.
    {CmEditObjectId, rule::EditObject,
     [](Page& p, UINT) {
         TClientDC dc(p.HWindow);
         return p.scene_.EditObject(&p, dc, nullptr);
     }},
    {CmEditDrawOptionsId, rule::AnySelection,
     [](Page& p, UINT) { return p.scene_.EditDrawOptionsOfSelection(&p, nullptr); }},
    {CmAnimateObjectId, rule::AnimateObject, RunAnimateObject<Page>},
    {CmDeleteObjectsId, rule::DeleteObjects, RunDeleteObjects<Page>},
    {CmHideObjectsId, rule::HideObjects,
     [](Page& p, UINT) { return p.scene_.SetObjectsHidden(true, false); }},
    {CmUnhideObjectsId, rule::UnhideObjects,
     [](Page& p, UINT) { return p.scene_.SetObjectsHidden(true, true); }},
    {CmUnhideAllId, rule::UnhideAll, [](Page& p, UINT) { return p.scene_.SetObjectsHidden(false, true); }},
    {CmConvertToDataSetId, rule::ConvertToDataSet,
     [](Page& p, UINT) {
         TClientDC dc(p.HWindow);
         // The scene's result is not the row's answer here: Reported turns a refusal into a
         // message and answers 1.
         return p.Reported(p.scene_.ConvertToDataSet(dc));
     }},
    {CmRevertToPointsId, rule::RevertToPoints,
     [](Page& p, UINT) {
         TClientDC dc(p.HWindow);
         // The same scene call as the ungroup row further down; the two commands differ only in
         // the rule that says when they apply.
         return p.scene_.GroupOrUngroupShape(dc, true);
     }},
    {CmAddToDataSetId, rule::AddToDataSet, [](Page& p, UINT) { return p.Reported(p.scene_.AddToDataSet()); }},
    {CmEnterCoOrdinatesId, rule::EnterCoordinates, [](Page& p, UINT) { return p.CmEnterCoOrdinates(), 0; }},
    {CmAttachToObjectId, rule::AttachToObject,
     [](Page& p, UINT) {
         TClientDC dc(p.HWindow);
         return p.scene_.AttachToObject(dc);
     }},
    {CmSelectAllPointsId, rule::SelectAllPoints,
     [](Page& p, UINT) {
         TClientDC dc(p.HWindow);
         return p.scene_.SelectAllPoints(dc);
     }},
    {CmSelectAllScribblesId, rule::SelectAllScribbles,
     [](Page& p, UINT) {
         TClientDC dc(p.HWindow);
         return p.scene_.SelectAllScribbles(dc);
     }},
    {CmEnterShapeId, rule::Always, [](Page& p, UINT) { return p.CmEnterShape(), 0; }},
    {CmGroupToShapeId, rule::GroupToShape,
     [](Page& p, UINT) {
         TClientDC dc(p.HWindow);
         // The flag false groups and true ungroups. The scene's result is dropped and the row
         // answers 1, whereas the ungroup row passes the scene's result on.
         p.scene_.GroupOrUngroupShape(dc, false);
         return 1;
     }},
    {CmUngroupShapeId, rule::UngroupShape,
     [](Page& p, UINT) {
         TClientDC dc(p.HWindow);
         return p.scene_.GroupOrUngroupShape(dc, true);
     }},
    {CmPasteImageId, rule::PasteImage, [](Page& p, UINT) { return p.CmPasteImage(), 0; }},
    {CmTracePointsId, rule::TracePoints,
     [](Page& p, UINT) {
         TClientDC dc(p.HWindow);
         // The flag false starts the trace and true, in the row below, removes it. Starting
         // answers 1 in every case; removing answers with the scene's result.
         p.scene_.SetTracePoints(dc, false);
         return 1;
     }},
    {CmRemoveTraceId, rule::RemoveTrace,
     [](Page& p, UINT) {
         TClientDC dc(p.HWindow);
         return p.scene_.SetTracePoints(dc, true);
     }},
    // Read-outs and solutions.
    {CmDisplayInformationId, rule::OneObjectAlone,
     [](Page& p, UINT) { return p.ReadOut(p.scene_.DisplayInformation(nullptr)); }},
    {CmTableOfValuesId, rule::TableOfValues,
     [](Page& p, UINT) { return p.ReadOut(p.scene_.ShowTableOfValues(&p)); }},
    {CmCreateDataSetId, rule::TableOfValues,
     [](Page& p, UINT) {
         TClientDC dc(p.HWindow);
         // What the scene returns is not looked at: the row answers 1 even when no data set came
         // of it.
         p.scene_.CreateDataSetFromCurve(&p, dc);
         return 1;
     }},
    {CmScalarProductId, rule::ScalarProduct,
     [](Page& p, UINT) { return p.ReadOut(p.scene_.ShowScalarProduct()); }},
    {CmAngleBetweenId, rule::AngleBetween,
     [](Page& p, UINT) { return p.ReadOut(p.scene_.ShowAngleBetween()); }},
    {CmBestFitToDataId, rule::BestFitToData,
     [](Page& p, UINT) {
         TClientDC dc(p.HWindow);
         return p.scene_.BestFitToData(dc);
     }},
    {CmEquallySpacedPointsId, rule::EquallySpacedPoints,
     [](Page& p, UINT) {
         TClientDC dc(p.HWindow);
         p.scene_.AddEquallySpacedPoints(&p, dc);
         return 1;
     }},
    // f(x)=0, f'(x)=0 and f(x)=g(x): the kinds of equation in that order.
    {CmSolveRootId, rule::SolveRoot, SolveEquation},
    {CmSolveStationaryId, rule::SolveStationary, SolveEquation},
    {CmSolveFOfXEqualsGOfXId, rule::SolveFOfXEqualsGOfX, SolveEquation},
    {CmSolveIntersectionId, rule::SolveIntersection,
     [](Page& p, UINT) {
         TClientDC dc(p.HWindow);
         // Has its own handler instead of SolveEquation, because that one works out a kind from
         // the command id and this command calls a different scene method.
         p.scene_.SolveIntersection(dc);
         return 1;
     }},
    {CmFindAreaId, rule::FindArea, [](Page& p, UINT) { return p.CmFindArea(), 0; }},
    // Objects built from the selection: type id and variant.
    {CmHorizontalLineId, rule::OnePointAlone, Construct<TYPE_LINE_FROM_ONE_POINT, 0>},
    {CmVerticalLineId, rule::OnePointAlone, Construct<TYPE_LINE_FROM_ONE_POINT, 1>},
    {CmGradientLineId, rule::OnePointAlone, Construct<TYPE_LINE_FROM_ONE_POINT, 2>},
    {CmTangentId, rule::Tangent, Construct<TYPE_TANGENT, 0>},
    {CmNormalId, rule::Tangent, Construct<TYPE_TANGENT, 1>},
    {CmAsymptoteId, rule::Asymptote, Construct<TYPE_ASYMPTOTE, -1>},
    {CmEvoluteId, rule::Evolute, Construct<TYPE_EVOLUTE, -1>},
    {CmLineSegmentId, rule::TwoPoints, Construct<TYPE_LINE_FROM_TWO_POINTS, 0>},
    {CmGradientId, rule::TwoPoints, Construct<TYPE_LINE_FROM_TWO_POINTS, 1>},
    {CmStraightLineId, rule::TwoPoints, Construct<TYPE_LINE_FROM_TWO_POINTS, 2>},
    {CmParallelLineId, rule::PointAndLine, Construct<TYPE_LINE_FROM_POINT_AND_LINE, 0>},
    {CmPerpendicularLineId, rule::PointAndLine, Construct<TYPE_LINE_FROM_POINT_AND_LINE, 1>},
    {CmMidPointId, rule::TwoPoints, Construct<TYPE_MID_POINT, 0>},
    {CmMidPointOnCurveId, rule::MidPointOnCurve, Construct<TYPE_MID_POINT, 1>},
    {CmRatioId, rule::TwoPoints, Construct<TYPE_RATIO, -1>},
    {CmMeanId, rule::PointsForFit, Construct<TYPE_MEAN, -1>},
    {CmCircleRadiusId, rule::CircleRadius, Construct<TYPE_CIRCLE, -1>},
    {CmCircleThreePointsId, rule::ThreePoints, Construct<TYPE_CIRCLE_FROM_THREE_POINTS, -1>},
    {CmCentreOfCircleId, rule::ThreePoints, Construct<TYPE_CIRCLE_CENTRE, -1>},
    {CmInversionId, rule::Inversion, Construct<TYPE_INVERSION, -1>},
    {CmEllipseId, rule::ThreePoints, Construct<TYPE_ELLIPSE, -1>},
    {CmConicFivePointsId, rule::FivePoints, Construct<TYPE_CONIC, -1>},
    {CmConicByEccentricityId, rule::PointAndLine, Construct<TYPE_CONIC_BY_ECCENTRICITY, -1>},
    {CmVectorId, rule::OnePointAlone, Construct<TYPE_VECTOR, -1>},
    {CmPerpendicularVectorId, rule::PointAndVector, Construct<TYPE_DEPENDENT_VECTOR, 0>},
    {CmNegativeVectorId, rule::PointAndVector, Construct<TYPE_DEPENDENT_VECTOR, 1>},
    {CmMultiplyVectorId, rule::PointAndVector, Construct<TYPE_DEPENDENT_VECTOR, 2>},
    {CmCopyVectorId, rule::PointAndVector, Construct<TYPE_DEPENDENT_VECTOR, 3>},
    {CmUnitVectorId, rule::PointAndVector, Construct<TYPE_DEPENDENT_VECTOR, 4>},
    {CmCreateVectorId, rule::TwoPoints, Construct<TYPE_JOIN_VECTOR, -1>},
    {CmAddVectorsId, rule::AddVectors, Construct<TYPE_CALCULATE_VECTOR, 0>},
    {CmSubtractVectorsId, rule::SubtractVectors, Construct<TYPE_CALCULATE_VECTOR, 1>},
    {CmVelocityVectorId, rule::VelocityVector, Construct<TYPE_PARAMETRIC_VECTOR, 0>},
    {CmAccelerationVectorId, rule::VelocityVector, Construct<TYPE_PARAMETRIC_VECTOR, 1>},
    {CmEnterVectorStraightLineId, rule::AdvancedOnly, Construct<TYPE_VECTOR_LINE, 0>},
    {CmLineFromVectorId, rule::PointAndVector, Construct<TYPE_VECTOR_LINE, 1>},
    {CmQuadraticId, rule::Quadratic, Construct<TYPE_QUADRATIC, -1>},
    {CmCubicId, rule::Cubic, Construct<TYPE_CUBIC, -1>},
    {CmBestFitId, rule::PointsForFit, Construct<TYPE_BEST_FIT, 6>},
    {CmXOnYRegressionLineId, rule::AdvancedPointsForFit, Construct<TYPE_REGRESSION_LINE, 0>},
    {CmYOnXRegressionLineId, rule::RegressionLine, Construct<TYPE_REGRESSION_LINE, 1>},
    {CmXOnYResidualsId, rule::Residuals, Construct<TYPE_RESIDUALS, 0>},
    {CmYOnXResidualsId, rule::Residuals, Construct<TYPE_RESIDUALS, 1>},
    {CmQuadrantsTestId, rule::AdvancedPointsForFit, Construct<TYPE_QUADRANTS_TEST, -1>},
    {CmXEqualsGOfXIterationId, rule::XEqualsGOfX, Construct<TYPE_XGX_ITERATION, -1>},
    {CmNewtonRaphsonIterationId, rule::NewtonRaphson, Construct<TYPE_NEWTON_RAPHSON, -1>},
    {CmBisectionIterationId, rule::Bisection, Construct<TYPE_BISECTION, -1>},
    {CmPerpendicularBisectorId, rule::TwoPoints, Construct<TYPE_PERPENDICULAR_BISECTOR, -1>},
    {CmAngleBisectorId, rule::ThreePoints, Construct<TYPE_ANGLE_BISECTOR, -1>},
    {CmAngleId, rule::Angle, Construct<TYPE_ANGLE_MEASURE, -1>},
    {CmMaclaurinSeriesId, rule::Maclaurin, Construct<TYPE_MACLAURIN_SERIES, -1>},
    {CmXYAttributePlotId, rule::XYAttributePlot, Construct<TYPE_XY_ATTRIBUTE_PLOT, -1>},
    {CmLocusOfTwoPointsId, rule::LocusOfTwoPoints, Construct<TYPE_POINT_LOCUS, -1>},
    {CmLocusOnCircleId, rule::LocusOnCircle, Construct<TYPE_CIRCLE_LOCUS, -1>},
    {CmLocusOnLineId, rule::LocusOnLine, Construct<TYPE_LINE_LOCUS, -1>},
    {CmLocusOnSegmentId, rule::LocusOnSegment, Construct<TYPE_LINE_SEGMENT_LOCUS, -1>},
    {CmLocusOnVectorId, rule::LocusOnVector, Construct<TYPE_VECTOR_LOCUS, -1>},
    {CmLocusOnShapeId, rule::LocusOnShape, Construct<TYPE_GROUP_LOCUS, -1>},
    {CmClosestPointId, rule::PointAndLine, Construct<TYPE_CLOSEST_POINT, -1>},
    // Images of shapes under the transformations.
    {CmRotationId, rule::Rotation, TransformSelection<TYPE_ROTATION, -1>},
    {CmEnlargementId, rule::Enlargement, TransformSelection<TYPE_ENLARGEMENT, -1>},
    {CmReflectionId, rule::Reflection, TransformSelection<TYPE_REFLECTION, -1>},
    {CmTranslationId, rule::Translation, TransformSelection<TYPE_TRANSLATION, -1>},
    {CmReflectionInXAxisId, rule::ReflectionInAxis, TransformSelection<TYPE_REFLECTION_IN_AXIS, 0>},
    {CmReflectionInYAxisId, rule::ReflectionInAxis, TransformSelection<TYPE_REFLECTION_IN_AXIS, 1>},
    {CmShearAlongXAxisId, rule::ShearOrStretch, TransformSelection<TYPE_SHEAR_OR_STRETCH, 0>},
    {CmShearAlongYAxisId, rule::ShearOrStretch, TransformSelection<TYPE_SHEAR_OR_STRETCH, 1>},
    {CmStretchAlongXAxisId, rule::ShearOrStretch, TransformSelection<TYPE_SHEAR_OR_STRETCH, 2>},
    {CmStretchAlongYAxisId, rule::ShearOrStretch, TransformSelection<TYPE_SHEAR_OR_STRETCH, 3>},
    {CmMatrixTransformationId, rule::MatrixTransformation,
     TransformSelection<TYPE_MATRIX_TRANSFORMATION, -1>},
    {CmSelectAllId, rule::SelectAll, [](Page& p, UINT) { return p.CmSelectAll(), 0; }},
    // Equations, plotting and the page's view.
    {CmEnterEquationId, AlwaysRule<Page>, [](Page& p, UINT) { return p.CmEnterEquation(), 0; }},
    {CmIntegralFunctionId, EquationCommandRule, [](Page& p, UINT) { return p.CmIntegralFunction(), 0; }},
    {CmGradientFunctionId, EquationCommandRule, [](Page& p, UINT) { return p.CmGradientFunction(), 0; }},
    {CmReflectionYEqualsXId, EquationCommandRule, [](Page& p, UINT) { return p.CmReflectionYEqualsX(), 0; }},
    {CmViewHistoryId, AlwaysRule<Page>, [](Page& p, UINT) { return p.CmViewHistory(), 0; }},
    {CmManageListId, AlwaysRule<Page>, [](Page& p, UINT) { return p.CmManageList(), 0; }},
    {CmPasteFromHistoryId, KeyCommandRule<Page>, RunKeyCommand<Page>},
    {CmDuplicateId, KeyCommandRule<Page>, RunKeyCommand<Page>},
    {CmEditEquationId, HasEquationsRule, [](Page& p, UINT) { return p.CmEditEquation(), 0; }},
    {CmCopyEquationsTextId, HasEquationsRule, [](Page& p, UINT) { return p.CmCopyEquationsText(), 0; }},
    {CmDeleteCurrentId, HasEquationsRule, [](Page& p, UINT id) { return p.CmDeleteEquations(id), 0; }},
    {CmDeleteAllButCurrentId, HasEquationsRule, [](Page& p, UINT id) { return p.CmDeleteEquations(id), 0; }},
    {CmDeleteAllId, HasEquationsRule, [](Page& p, UINT id) { return p.CmDeleteEquations(id), 0; }},
    {CmEnterXYDataSetId, AlwaysRule<Page>, [](Page& p, UINT) { return p.CmEnterXYDataSet(), 0; }},
    {CmFunctionDefinitionsId, AlwaysRule<Page>, [](Page& p, UINT) { return p.CmFunctionDefinitions(), 0; }},
    {CmReplotId, PlotControlRule, [](Page& p, UINT) { return p.CmReplot(), 0; }},
    {CmReplotEquationId, PlotControlRule, [](Page& p, UINT) { return p.CmReplotEquation(), 0; }},
    {CmFastForwardPlottingId, PlotControlRule, [](Page& p, UINT) { return p.CmFastForwardPlotting(), 0; }},
    {CmPausePlottingId, PausePlottingRule, [](Page& p, UINT) { return p.CmPausePlotting(), 0; }},
    {CmResetYXId, AlwaysRule<Page>, [](Page& p, UINT id) { return p.CmReset(id), 0; }},
    {CmResetXTId, AlwaysRule<Page>, [](Page& p, UINT id) { return p.CmReset(id), 0; }},
    {CmResetXId, AlwaysRule<Page>, [](Page& p, UINT id) { return p.CmReset(id), 0; }},
    {CmDegreesId, AngleUnitRule, [](Page& p, UINT id) { return p.CmDegreesGroup(id), 0; }},
    {CmRadiansId, AngleUnitRule, [](Page& p, UINT id) { return p.CmDegreesGroup(id), 0; }},
    {CmCartesianGridId, GridStyleRule, [](Page& p, UINT id) { return p.CmCartesianGridGroup(id), 0; }},
    {CmPolarGridId, GridStyleRule, [](Page& p, UINT id) { return p.CmCartesianGridGroup(id), 0; }},
    {CmNoAxesId, GridStyleRule, [](Page& p, UINT id) { return p.CmCartesianGridGroup(id), 0; }},
    // The page's own tools.
    {CmLineSegmentModeId, ToolRule<Page>, RunTool<Page>},
    {CmVectorModeId, ToolRule<Page>, RunTool<Page>},
    {CmCircleModeId, ToolRule<Page>, RunTool<Page>},
    {CmDESolutionId, DESolutionRule, RunTool<Page>},
    // The commands the axes pages share.
    {CmTextBoxId, rule::Always, RunTextBox<Page>},
    {CmInsertImageId, rule::Always, RunInsertImage<Page>},
    {CmEqualAspectId, rule::EqualAspect, RunEqualAspect<Page>},
    {CmShowKeyId, rule::ShowKey, RunShowKey<Page>},
    {CmKeyBelowId, rule::KeyBelow, RunKeyPlace<Page>},
    {CmKeyRightId, rule::KeyRight, RunKeyPlace<Page>},
    {CmGridSnapOnesId, rule::GridSnapOnes, RunGridSnap<Page>},
    {CmGridSnapTenthsId, rule::GridSnapTenths, RunGridSnap<Page>},
    // The frame's toolbar controls.
    {CmThickLineId, rule::LineStyle, nullptr},
    {CmLineColourId, rule::LineStyle, nullptr},
    {CmFillColourId, rule::FillColour, nullptr},
    {CmLineColourSelectorId, rule::AnySelection, nullptr},
    {CmMoreLineColoursId, rule::AnySelection, nullptr},
    {CmFillColourSelectorId, rule::AnySelection, nullptr},
    {CmMoreFillColoursId, rule::AnySelection, nullptr},
};

// The joined table is built at the first call and kept for the rest of the program. It is const,
// so the span handed out, and the row pointers FindCommand takes from it, stay valid between
// calls.
std::span<const TMVantaMDIGraphChild::TCommand> TMVantaMDIGraphChild::Commands() {
    static const std::vector<TCommand> rows = JoinCommands<TCommand>(CommandRows);
    return rows;
}

mvequationlistcontrol* TMVantaMDIGraphChild::EquationKey() const {
    return scene_.key;
}

// Searches the joined table, not just CommandRows. A null result means the id has no row, and
// callers must test for it; a row that is found may still have a null handler, which is a separate
// test.
const TMVantaMDIGraphChild::TCommand* TMVantaMDIGraphChild::FindCommand(UINT id) {
    return FindPageCommand(Commands(), id);
}

int TMVantaMDIGraphChild::SolveEquation(TMVantaMDIGraphChild& page, UINT id) {
    TClientDC dc(page.HWindow);
    // The kind is the distance from the first id: CmSolveRootId gives 0, so the stationary command
    // must be 1 above it and f(x)=g(x) 2 above it. Renumbering these ids or putting another
    // between them would solve for the wrong kind.
    page.scene_.SolveEquation(dc, static_cast<int>(id - CmSolveRootId));
    // Answers 1 whether or not a solution was found, so the after-object steps follow in both
    // cases.
    return 1;
}

// The answer -1 stands for a command that was not run here: either it has no row, or its row has
// no handler, as with CmThickLineId. It differs from 0, which handlers such as the one for
// CmEnterEquation answer after they have done their own relayout, repaint and undo step.
int TMVantaMDIGraphChild::RunSceneCommand(UINT id) {
    const TCommand* command = FindCommand(id);
    return command != nullptr && command->run != nullptr ? command->run(*this, id) : -1;
}

// Scene hooks of the shared commands

int TMVantaMDIGraphChild::CommandRowState(UINT id, mvstring& caption) {
    // A row's rule is either one of the scene's mvgraphrule values or a function of the page such
    // as HasEquationsRule. The lambda covers the first kind by asking the scene; the page is
    // passed along for the second. The caption is the caller's own string, which a rule may
    // replace, as DESolutionRule does.
    return PageCommandState(FindCommand(id), *this, id, caption, [&](mvgraphrule rule) {
        return scene_.IsCommandAvailable(rule, static_cast<int>(id), caption);
    });
}

bool TMVantaMDIGraphChild::HasCommandRow(UINT id) const {
    // True for the frame's toolbar controls as well, although their rows have no handler. Use
    // CarriesOut to learn whether the page would run the command itself.
    return FindCommand(id) != nullptr;
}

// The menu's entries are the rows' answers.
void TMVantaMDIGraphChild::FillSceneMenu(IDispatch* menu) {
    // Entries are answered by CommandRowState, the same method that answers for single commands,
    // so menu and command states cannot disagree. Asking is not free of effects: the D.E. Solution
    // rule can switch the tool back to select while the menu is being filled.
    scene_.UpdateCommandBars(
        menu, [this](int id, mvstring& caption) { return CommandRowState(static_cast<UINT>(id), caption); });
}

int TMVantaMDIGraphChild::SelectAllInScene(TDC& dc) {
    return scene_.SelectAll(dc);
}

int TMVantaMDIGraphChild::DeleteSceneSelection() {
    return scene_.DeleteSelection();
}

int TMVantaMDIGraphChild::AnimateSceneSelection() {
    return scene_.AnimateSelection(this);
}

void TMVantaMDIGraphChild::ApplyToSceneSelection(const mvaxisobjectdrawoptions& options, int mask) {
    scene_.ApplyToSelection(options, mask);
}

void TMVantaMDIGraphChild::ZoomSceneAboutPoint(TPoint& point, bool zoomOut) {
    scene_.ZoomAboutSelectedPoint(point, zoomOut);
}

int TMVantaMDIGraphChild::AddSceneTextBox(TDC& dc) {
    return scene_.AddTextBox(this, dc);
}

int TMVantaMDIGraphChild::InsertScenePicture() {
    return scene_.InsertPicture(this);
}

void TMVantaMDIGraphChild::FinishSlowPlots(TDC& dc) {
    scene_.ToggleSlowPlot(dc);
}

// Commands

void TMVantaMDIGraphChild::CmEnterXYDataSet() {
    TClientDC dc(HWindow);
    // A data set goes through the same steps as a new equation, key and relayout included, but
    // without stepping the constant controller, and the select tool is chosen afterwards. A result
    // of 0 or less leaves the page and its undo history alone.
    AfterEquationCommand(scene_.AddDataSet(this, dc), false, true);
}

void TMVantaMDIGraphChild::CmFunctionDefinitions() {
    // The scene answers with a bool, while AfterPageCommand expects a result code. False becomes
    // 0, which skips the relayout, the repaint and the undo step.
    AfterPageCommand(scene_.EditFunctionDefinitions(this) ? 1 : 0);
}

void TMVantaMDIGraphChild::CmEnterShape() {
    int result = 0;
    {
        // The inner block ends the device context's life as soon as the scene has finished with
        // it, so the window's context is given back before the steps below ask for a repaint.
        TClientDC dc(HWindow);
        result = scene_.AddShape(this, dc);
    }
    if (result > 0) {
        // The constant controller is brought up to date first and the undo state is saved last, so
        // the snapshot is taken of the finished page. Nothing here runs when no shape was added,
        // which keeps empty steps out of the history.
        RefreshConstantController(false);
        Invalidate(true);
        SaveUndoState(true);
    }
}

void TMVantaMDIGraphChild::CmEnterCoOrdinates() {
    int result = 0;
    {
        // As in CmEnterShape, the device context is released before the page is refreshed.
        TClientDC dc(HWindow);
        result = scene_.AddPoint(this, dc, nullptr, 0.0, 0.0);
    }
    if (result > 0) {
        RefreshConstantController(false);
        // A new point calls for Refresh, where a new shape only invalidates the window. Refresh is
        // the heavier of the two, since it recomputes the scene as well as repainting it.
        Refresh();
        SaveUndoState(true);
    }
}

void TMVantaMDIGraphChild::CmReplotEquation() {
    // The result is not used and this handler adds no relayout and no undo step, unlike CmReplot,
    // which refreshes the page after a positive result.
    scene_.ReEditAndReplot(this);
}

void TMVantaMDIGraphChild::CmFastForwardPlotting() {
    scene_.FastForwardPlot();
}

void TMVantaMDIGraphChild::CmPausePlotting() {
    scene_.PausePlot();
}

void TMVantaMDIGraphChild::CmReset(UINT id) {
    // Each reset hands its result to AfterPageCommand, so one that answers 0 or less changes
    // neither the layout nor the history. The default branch serves CmResetXId, the remaining id
    // that the table routes here.
    switch (id) {
    case CmResetYXId:
        AfterPageCommand(scene_.Clear());
        break;
    case CmResetXTId:
        AfterPageCommand(scene_.ResetWithXTVariables());
        break;
    default:
        AfterPageCommand(scene_.ClearAndShowAxes());
        break;
    }
}

// The kinds: 0 the current equation, 1 all but the current one, 2 all. A
// page without equations asks nothing (the entries are greyed there).
void TMVantaMDIGraphChild::CmDeleteEquations(UINT id) {
    if (scene_.GetEquationCount() == 0) {
        return;
    }
    const int kind = id == CmDeleteCurrentId ? 0 : (id == CmDeleteAllButCurrentId ? 1 : 2);
    // When the scene answers false the method ends before anything is refreshed, so no undo step
    // is recorded for a deletion that did not take place.
    if (!scene_.DeleteEquations(kind)) {
        return;
    }
    // The order matters. Deleted equations can change which constants are in use, the key must
    // lose its lines before the layout is worked out, because the key's size can move the plot,
    // and the snapshot comes last so that it holds the final page.
    RefreshConstantController(false);
    scene_.RefreshKey();
    LayoutScene();
    // Only a repaint is asked for, not the recomputation that Refresh brings.
    Invalidate(true);
    SaveUndoState(true);
}

void TMVantaMDIGraphChild::CmDegreesGroup(UINT id) {
    // AngleUnitRule uses the same coding, 0 for degrees and 1 for the other command, to decide
    // which entry is ticked. Change the two together.
    angleUnit_ = id == CmDegreesId ? 0 : 1;
    // The scene must have the new unit before Refresh, otherwise the curves would be recomputed
    // with the old one. The significant figures travel in the same call and are passed on as they
    // stand.
    scene_.SetAngleMode(static_cast<int>(angleUnit_), SignificantFigures);
    Refresh();
    // SendMessage returns only after the window has handled the message, so its focus handling is
    // complete before the undo state is saved. The message by itself does not move the keyboard
    // focus.
    SendMessage(WM_SETFOCUS, 0, 0);
    SaveUndoState(true);
}

// Cartesian and polar grids show the grid; No Axes hides it.
void TMVantaMDIGraphChild::CmCartesianGridGroup(UINT id) {
    switch (id) {
    case CmCartesianGridId:
        // The first argument holds the flags to turn on and the second those to turn off. Passing
        // the polar flag second keeps the styles exclusive, so going from polar to Cartesian
        // leaves one style set and not both.
        scene_.SetGridFlags(CartesianGridFlag, PolarGridFlag);
        scene_.SetOptionFlags(mvaxis::OPTION_GRID, 0);
        break;
    case CmPolarGridId:
        scene_.SetGridFlags(PolarGridFlag, CartesianGridFlag);
        scene_.SetOptionFlags(mvaxis::OPTION_GRID, 0);
        break;
    default:
        // Both styles are cleared and then the scene's grid option too. GridStyleRule ticks No
        // Axes only when all three are off, so dropping either call could leave the entry without
        // its tick.
        scene_.SetGridFlags(0, CartesianGridFlag | PolarGridFlag);
        scene_.SetOptionFlags(0, mvaxis::OPTION_GRID);
        break;
    }
    // The layout is settled before Refresh, so that the scene is recomputed for the plot area it
    // will be drawn in.
    LayoutScene();
    Refresh();
    SaveUndoState(true);
}

void TMVantaMDIGraphChild::CmCopyEquationsText() {
    if (HWindow != nullptr) {
        // The text object returned by the scene lives until the end of this statement, so the view
        // into it is valid for the whole call. Keeping the view in a variable for later use could
        // leave it dangling.
        mvSetClipboardText(HWindow, scene_.GetEquationsText().View());
    }
}

// The page's own rules

int TMVantaMDIGraphChild::HasEquationsRule(TMVantaMDIGraphChild& page, UINT, mvstring&) {
    return CommandState(page.scene_.GetEquationCount() > 0);
}

// The unit is chosen at the Advanced level; the page's own is ticked.
int TMVantaMDIGraphChild::AngleUnitRule(TMVantaMDIGraphChild& page, UINT id, mvstring&) {
    // The application object may be null; the unit commands then do not apply, just as at a level
    // other than Advanced.
    const TMVantaApp* application = TMVantaApp::GetApplicationObject();
    const uint32_t unit = id == CmDegreesId ? 0 : 1;
    return CommandState(application != nullptr && application->Preferences.ComplexityMode == AdvancedLevel,
                        page.angleUnit_ == unit);
}

int TMVantaMDIGraphChild::PlotControlRule(TMVantaMDIGraphChild& page, UINT, mvstring&) {
    // Shared by Replot, Replot Equation and Fast Forward. Pause uses the same test in
    // PausePlottingRule but adds a tick.
    return CommandState(page.HasPlotToControl());
}

// Ticked while the current equation's plot, else the first selected
// object's, is paused.
int TMVantaMDIGraphChild::PausePlottingRule(TMVantaMDIGraphChild& page, UINT, mvstring&) {
    const mvequation* equation = page.scene_.GetCurrentEquation();
    const mvaxisobject* object = page.scene_.GetSelectedObject();
    // Either plot is enough for the tick: with the current equation still plotting and the
    // selected object paused, the entry is ticked. Each pointer is tested first, since a page may
    // have no current equation or no selected object.
    const bool paused = (equation != nullptr && equation->GetPlotState() == PLOT_PAUSED) ||
                        (object != nullptr && object->GetPlotState() == PLOT_PAUSED);
    return CommandState(page.HasPlotToControl(), paused);
}

int TMVantaMDIGraphChild::GridStyleRule(TMVantaMDIGraphChild& page, UINT id, mvstring&) {
    // The ticks come from the scene's present flags and not from the last command, so they stay
    // right when the flags are changed by other means.
    const uint32_t grid = page.scene_.grid.options;
    switch (id) {
    case CmCartesianGridId:
        return CommandState(true, (grid & CartesianGridFlag) != 0);
    case CmPolarGridId:
        return CommandState(true, (grid & PolarGridFlag) != 0);
    default:
        // No Axes needs more than the absence of a style. If both style flags are off while the
        // scene's grid option is still on, none of the three entries is ticked.
        return CommandState(true, (grid & (CartesianGridFlag | PolarGridFlag)) == 0 &&
                                      (page.scene_.options & mvaxis::OPTION_GRID) == 0);
    }
}

// Only for a differential equation whose start points are clicked on the
// page; the tool goes back to select when it is not.
int TMVantaMDIGraphChild::DESolutionRule(TMVantaMDIGraphChild& page, UINT, mvstring& caption) {
    const mvstring own = mvstring::LoadLanguageText(DESolutionCaptionId);
    // The caption is replaced only when the language text was found; otherwise the one the caller
    // supplied stays.
    if (!own.IsEmpty()) {
        caption = own;
    }
    const mvequation* equation = page.scene_.GetCurrentEquation();
    const int type = page.scene_.GetCurrentEquationType();
    // The cast gives null when the equation has startup options of another class, and the test
    // before it covers a page with no current equation. Both end in a null pointer, which makes
    // the command not apply.
    const auto* options = equation != nullptr
                              ? dynamic_cast<const mvdestartupoptions*>(equation->GetStartupOptions())
                              : nullptr;
    // All three conditions are needed. An equation of type 31 with manual start points qualifies;
    // the same equation in another start point mode does not, and neither does type 0 whatever its
    // options.
    const bool applies =
        (type == FirstDifferentialType || type == SecondDifferentialType || type == IntegralFunctionType) &&
        options != nullptr && options->startPointMode == mvdestartupoptions::MODE_MANUAL;
    const bool current = CurrentTool() == ToolOfCommand(CmDESolutionId);
    // This rule acts as well as answers: asking for the command's state while its tool is active,
    // after a change to an unsuitable equation, ends that tool. Without this the page would stay
    // in a tool whose command no longer applies.
    if (!applies && current) {
        page.SelectTool();
    }
    // The value of current was read before the tool may have been switched back, so it is combined
    // with applies to keep an outdated tick from showing.
    return CommandState(applies, applies && current);
}

// Helpers

void TMVantaMDIGraphChild::AfterPageCommand(int result) {
    // The shorter counterpart of AfterEquationCommand: it touches neither the constant controller
    // nor the key's entries, so a command that needs those must refresh them itself.
    if (result <= 0) {
        return;
    }
    LayoutScene();
    Refresh();
    // Saved after the relayout and the refresh, so the undo step records the page as the command
    // left it.
    SaveUndoState(true);
}

void TMVantaMDIGraphChild::ShowSceneError(int code) {
    // Only codes from -1 down to -65535 have a string, which keeps the string id between 65535 and
    // 1. A code of 0 or above is no error to show, and -65536 would give id 0. Without an
    // application object nothing is shown either.
    if (TMVantaApp::GetApplicationObject() == nullptr || code >= 0 || code <= -ResultStringBase) {
        return;
    }
    // Adding the negative code does the subtraction: -5 gives string 65531.
    const mvstring text = mvstring::LoadLanguageText(ResultStringBase + code);
    const mvstring caption = mvstring::LoadLanguageText(ErrorCaptionId);
    MessageBoxW(HWindow, text.GetText(), caption.GetText(), MB_OK | MB_ICONEXCLAMATION);
}

bool TMVantaMDIGraphChild::HasPlotToControl() {
    const mvaxisobject* object = scene_.GetSelectedObject();
    // One equation is enough, whatever its plot is doing. Without equations the selected object
    // decides, and its flag is read only after the null test.
    return scene_.GetEquationCount() > 0 ||
           (object != nullptr && (object->GetFlags() & FastForwardFlag) != 0);
}
