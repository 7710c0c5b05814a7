// The 2D graph page's commands beyond the equations: its command table
// (the commands on the selection: objects, transformations and read-outs
// built from it, each with its rule), data sets, shapes, points, plotting,
// resets, deletions, angle unit, grid style, the equations as text, with
// their enablers.
#include <span>

#include "app/TMVantaApp.h"
#include "app/TMVantaMDIGraphChild.h"
#include "app/mvpagecommand.h"
#include "core/mvcommandids.h"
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

// Equation types the enablers look at.
constexpr int FirstDifferentialType = 30;
constexpr int SecondDifferentialType = 31;
constexpr int IntegralFunctionType = 33;
// The object flag of a plot that can be fast-forwarded.
constexpr uint32_t FastForwardFlag = 0x2000;
// Grid options of the grid styles and the scene's grid option.
constexpr uint32_t CartesianGridFlag = mvgrid::OPTION_GRID_LINES;
constexpr uint32_t PolarGridFlag = mvgrid::OPTION_POLAR_GRID;
// Result codes are shown as their strings: code -N has string 65536 - N.
constexpr int ResultStringBase = 65536;
constexpr int ErrorCaptionId = 4000;
constexpr int AdvancedLevel = 1;
// The D.E. tool's caption.
constexpr int DESolutionCaptionId = 12137;

int CheckState(bool ticked) {
    return ticked ? TCommandEnabler::Checked : TCommandEnabler::Unchecked;
}

} // namespace

// Constructions

int TMVantaMDIGraphChild::AddObjectFromSelection(TDC& dc, int typeId, int variant) {
    return scene_.AddObjectFromSelection(this, dc, typeId, variant);
}

int TMVantaMDIGraphChild::AddTransformation(TDC& dc, int typeId, int variant) {
    return scene_.AddTransformation(this, dc, typeId, variant);
}

template <int TypeId, int Variant> int TMVantaMDIGraphChild::Construct(TMVantaMDIGraphChild& page, UINT) {
    TClientDC dc(page.HWindow);
    return page.AddObjectFromSelection(dc, TypeId, Variant);
}

template <int TypeId, int Variant>
int TMVantaMDIGraphChild::TransformSelection(TMVantaMDIGraphChild& page, UINT) {
    TClientDC dc(page.HWindow);
    return page.AddTransformation(dc, TypeId, Variant);
}

// A read-out shows the results box when it wrote to it.
int TMVantaMDIGraphChild::ReadOut(int result) {
    if (result > 0) {
        ShowResultsBox();
    }
    return 1;
}

// A refusal is shown as its message.
int TMVantaMDIGraphChild::Reported(int result) {
    if (result < 1) {
        ShowSceneError(result);
    }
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
         return p.Reported(p.scene_.ConvertToDataSet(dc));
     }},
    {CmRevertToPointsId, rule::RevertToPoints,
     [](Page& p, UINT) {
         TClientDC dc(p.HWindow);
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
         p.scene_.SolveIntersection(dc);
         return 1;
     }},
    {CmFindAreaId, rule::FindArea, [](Page& p, UINT) { return p.CmFindArea(), 0; }},
    // Objects built from the selection: type id and variant.
    {CmHorizontalLineId, rule::OnePointAlone, Construct<208, 0>},
    {CmVerticalLineId, rule::OnePointAlone, Construct<208, 1>},
    {CmGradientLineId, rule::OnePointAlone, Construct<208, 2>},
    {CmTangentId, rule::Tangent, Construct<205, 0>},
    {CmNormalId, rule::Tangent, Construct<205, 1>},
    {CmAsymptoteId, rule::Asymptote, Construct<206, -1>},
    {CmEvoluteId, rule::Evolute, Construct<207, -1>},
    {CmLineSegmentId, rule::TwoPoints, Construct<209, 0>},
    {CmGradientId, rule::TwoPoints, Construct<209, 1>},
    {CmStraightLineId, rule::TwoPoints, Construct<209, 2>},
    {CmParallelLineId, rule::PointAndLine, Construct<210, 0>},
    {CmPerpendicularLineId, rule::PointAndLine, Construct<210, 1>},
    {CmMidPointId, rule::TwoPoints, Construct<204, 0>},
    {CmMidPointOnCurveId, rule::MidPointOnCurve, Construct<204, 1>},
    {CmRatioId, rule::TwoPoints, Construct<403, -1>},
    {CmMeanId, rule::PointsForFit, Construct<400, -1>},
    {CmCircleRadiusId, rule::CircleRadius, Construct<227, -1>},
    {CmCircleThreePointsId, rule::ThreePoints, Construct<228, -1>},
    {CmCentreOfCircleId, rule::ThreePoints, Construct<401, -1>},
    {CmInversionId, rule::Inversion, Construct<230, -1>},
    {CmEllipseId, rule::ThreePoints, Construct<231, -1>},
    {CmConicFivePointsId, rule::FivePoints, Construct<232, -1>},
    {CmConicByEccentricityId, rule::PointAndLine, Construct<233, -1>},
    {CmVectorId, rule::OnePointAlone, Construct<214, -1>},
    {CmPerpendicularVectorId, rule::PointAndVector, Construct<215, 0>},
    {CmNegativeVectorId, rule::PointAndVector, Construct<215, 1>},
    {CmMultiplyVectorId, rule::PointAndVector, Construct<215, 2>},
    {CmCopyVectorId, rule::PointAndVector, Construct<215, 3>},
    {CmUnitVectorId, rule::PointAndVector, Construct<215, 4>},
    {CmCreateVectorId, rule::TwoPoints, Construct<216, -1>},
    {CmAddVectorsId, rule::AddVectors, Construct<217, 0>},
    {CmSubtractVectorsId, rule::SubtractVectors, Construct<217, 1>},
    {CmVelocityVectorId, rule::VelocityVector, Construct<278, 0>},
    {CmAccelerationVectorId, rule::VelocityVector, Construct<278, 1>},
    {CmEnterVectorStraightLineId, rule::AdvancedOnly, Construct<276, 0>},
    {CmLineFromVectorId, rule::PointAndVector, Construct<276, 1>},
    {CmQuadraticId, rule::Quadratic, Construct<218, -1>},
    {CmCubicId, rule::Cubic, Construct<219, -1>},
    {CmBestFitId, rule::PointsForFit, Construct<220, 6>},
    {CmXOnYRegressionLineId, rule::AdvancedPointsForFit, Construct<221, 0>},
    {CmYOnXRegressionLineId, rule::RegressionLine, Construct<221, 1>},
    {CmXOnYResidualsId, rule::Residuals, Construct<222, 0>},
    {CmYOnXResidualsId, rule::Residuals, Construct<222, 1>},
    {CmQuadrantsTestId, rule::AdvancedPointsForFit, Construct<223, -1>},
    {CmXEqualsGOfXIterationId, rule::XEqualsGOfX, Construct<224, -1>},
    {CmNewtonRaphsonIterationId, rule::NewtonRaphson, Construct<225, -1>},
    {CmBisectionIterationId, rule::Bisection, Construct<226, -1>},
    {CmPerpendicularBisectorId, rule::TwoPoints, Construct<234, -1>},
    {CmAngleBisectorId, rule::ThreePoints, Construct<235, -1>},
    {CmAngleId, rule::Angle, Construct<280, -1>},
    {CmMaclaurinSeriesId, rule::Maclaurin, Construct<275, -1>},
    {CmXYAttributePlotId, rule::XYAttributePlot, Construct<281, -1>},
    {CmLocusOfTwoPointsId, rule::LocusOfTwoPoints, Construct<283, -1>},
    {CmLocusOnCircleId, rule::LocusOnCircle, Construct<284, -1>},
    {CmLocusOnLineId, rule::LocusOnLine, Construct<285, -1>},
    {CmLocusOnSegmentId, rule::LocusOnSegment, Construct<286, -1>},
    {CmLocusOnVectorId, rule::LocusOnVector, Construct<287, -1>},
    {CmLocusOnShapeId, rule::LocusOnShape, Construct<288, -1>},
    {CmClosestPointId, rule::PointAndLine, Construct<402, -1>},
    // Images of shapes under the transformations.
    {CmRotationId, rule::Rotation, TransformSelection<239, -1>},
    {CmEnlargementId, rule::Enlargement, TransformSelection<240, -1>},
    {CmReflectionId, rule::Reflection, TransformSelection<241, -1>},
    {CmTranslationId, rule::Translation, TransformSelection<242, -1>},
    {CmReflectionInXAxisId, rule::ReflectionInAxis, TransformSelection<243, 0>},
    {CmReflectionInYAxisId, rule::ReflectionInAxis, TransformSelection<243, 1>},
    {CmShearAlongXAxisId, rule::ShearOrStretch, TransformSelection<244, 0>},
    {CmShearAlongYAxisId, rule::ShearOrStretch, TransformSelection<244, 1>},
    {CmStretchAlongXAxisId, rule::ShearOrStretch, TransformSelection<244, 2>},
    {CmStretchAlongYAxisId, rule::ShearOrStretch, TransformSelection<244, 3>},
    {CmMatrixTransformationId, rule::MatrixTransformation, TransformSelection<245, -1>},
    // The commands the axes pages share.
    {CmTextBoxId, rule::Always, RunTextBox<Page>},
    {CmInsertImageId, rule::Always, RunInsertImage<Page>},
    {CmZoomInXId, rule::Always, RunTool<Page>},
    {CmZoomOutXId, rule::Always, RunTool<Page>},
    {CmZoomInYId, rule::Always, RunTool<Page>},
    {CmZoomOutYId, rule::Always, RunTool<Page>},
    {CmZoomInBoxId, rule::Always, RunTool<Page>},
    {CmZoomOutBoxId, rule::Always, RunTool<Page>},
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

std::span<const TMVantaMDIGraphChild::TCommand> TMVantaMDIGraphChild::Commands() {
    return CommandRows;
}

const TMVantaMDIGraphChild::TCommand* TMVantaMDIGraphChild::FindCommand(UINT id) {
    return FindPageCommand(Commands(), id);
}

mvgraphrule mvgraphrules::RuleOf(int commandId) {
    const TMVantaMDIGraphChild::TCommand* row =
        TMVantaMDIGraphChild::FindCommand(static_cast<UINT>(commandId));
    return row != nullptr ? row->rule : nullptr;
}

int TMVantaMDIGraphChild::SolveEquation(TMVantaMDIGraphChild& page, UINT id) {
    TClientDC dc(page.HWindow);
    page.scene_.SolveEquation(dc, static_cast<int>(id - CmSolveRootId));
    return 1;
}

int TMVantaMDIGraphChild::RunSceneCommand(UINT id) {
    const TCommand* command = FindCommand(id);
    return command != nullptr && command->run != nullptr ? command->run(*this, id) : -1;
}

// Scene hooks of the shared commands

int TMVantaMDIGraphChild::SceneCommandState(UINT id, mvstring& caption) {
    const TCommand* command = FindCommand(id);
    return scene_.IsCommandAvailable(command != nullptr ? command->rule : nullptr, static_cast<int>(id),
                                     caption);
}

bool TMVantaMDIGraphChild::SceneHasCommandRule(UINT id) const {
    return FindCommand(id) != nullptr;
}

int TMVantaMDIGraphChild::SelectAllInScene(TDC& dc) {
    return scene_.SelectAll(dc);
}

int TMVantaMDIGraphChild::DeleteSceneSelection() {
    return scene_.DeleteSelection();
}

bool TMVantaMDIGraphChild::HasSceneSelection() {
    const mvdoublelist* selections[] = {&scene_.selectedObjects, &scene_.selectedPoints,
                                        &scene_.selectedTextBoxes, &scene_.selectedImages};
    for (const mvdoublelist* list : selections) {
        if (list->GetInstance()->GetCount() > 0) {
            return true;
        }
    }
    return false;
}

int TMVantaMDIGraphChild::AnimateSceneSelection() {
    return scene_.AnimateSelection(this);
}

bool TMVantaMDIGraphChild::CanAnimateSceneSelection() {
    return scene_.CanAnimateSelection();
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
    AfterEquationCommand(scene_.AddDataSet(this, dc), false, true);
}

void TMVantaMDIGraphChild::CmFunctionDefinitions() {
    AfterPageCommand(scene_.EditFunctionDefinitions(this) ? 1 : 0);
}

void TMVantaMDIGraphChild::CmEnterShape() {
    int result = 0;
    {
        TClientDC dc(HWindow);
        result = scene_.AddShape(this, dc);
    }
    if (result > 0) {
        RefreshConstantController(false);
        Invalidate(true);
        SaveUndoState(true);
    }
}

void TMVantaMDIGraphChild::CmEnterCoOrdinates() {
    int result = 0;
    {
        TClientDC dc(HWindow);
        result = scene_.AddPoint(this, dc, nullptr, 0.0, 0.0);
    }
    if (result > 0) {
        RefreshConstantController(false);
        Refresh();
        SaveUndoState(true);
    }
}

void TMVantaMDIGraphChild::CmReplotEquation() {
    scene_.ReEditAndReplot(this);
}

void TMVantaMDIGraphChild::CmFastForwardPlotting() {
    scene_.FastForwardPlot();
}

void TMVantaMDIGraphChild::CmPausePlotting() {
    scene_.PausePlot();
}

void TMVantaMDIGraphChild::CmReset(UINT id) {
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
    if (!scene_.DeleteEquations(kind)) {
        return;
    }
    RefreshConstantController(false);
    scene_.RefreshKey();
    LayoutScene();
    Invalidate(true);
    SaveUndoState(true);
}

void TMVantaMDIGraphChild::CmDegreesGroup(UINT id) {
    angleUnit_ = id == CmDegreesId ? 0 : 1;
    scene_.SetAngleMode(static_cast<int>(angleUnit_), SignificantFigures);
    Refresh();
    SendMessage(WM_SETFOCUS, 0, 0);
    SaveUndoState(true);
}

// Cartesian and polar grids show the grid; No Axes hides it.
void TMVantaMDIGraphChild::CmCartesianGridGroup(UINT id) {
    switch (id) {
    case CmCartesianGridId:
        scene_.SetGridFlags(CartesianGridFlag, PolarGridFlag);
        scene_.SetOptionFlags(mvaxis::OPTION_GRID, 0);
        break;
    case CmPolarGridId:
        scene_.SetGridFlags(PolarGridFlag, CartesianGridFlag);
        scene_.SetOptionFlags(mvaxis::OPTION_GRID, 0);
        break;
    default:
        scene_.SetGridFlags(0, CartesianGridFlag | PolarGridFlag);
        scene_.SetOptionFlags(0, mvaxis::OPTION_GRID);
        break;
    }
    LayoutScene();
    Refresh();
    SaveUndoState(true);
}

void TMVantaMDIGraphChild::CmCopyEquationsText() {
    if (HWindow != nullptr) {
        mvSetClipboardText(HWindow, scene_.GetEquationsText().View());
    }
}

// Enablers

void TMVantaMDIGraphChild::CeDeleteAllGroup(TCommandEnabler& enabler) {
    ShowCommandCaption(enabler);
    enabler.Enable(scene_.GetEquationCount() > 0);
}

void TMVantaMDIGraphChild::CeAngleUnit(TCommandEnabler& enabler) {
    ShowCommandCaption(enabler);
    const TMVantaApp* application = TMVantaApp::GetApplicationObject();
    enabler.Enable(application != nullptr && application->Preferences.ComplexityMode == AdvancedLevel);
    const uint32_t unit = enabler.GetId() == CmDegreesId ? 0 : 1;
    enabler.SetCheck(CheckState(angleUnit_ == unit));
}

void TMVantaMDIGraphChild::CeFastForwardPlottingGroup(TCommandEnabler& enabler) {
    enabler.Enable(HasPlotToControl());
}

// Ticked while the current equation's plot, else the first selected
// object's, is paused.
void TMVantaMDIGraphChild::CePausePlotting(TCommandEnabler& enabler) {
    enabler.Enable(HasPlotToControl());
    const mvequation* equation = scene_.GetCurrentEquation();
    const mvaxisobject* object = scene_.GetSelectedObject();
    const bool paused = (equation != nullptr && equation->GetPlotState() == PLOT_PAUSED) ||
                        (object != nullptr && object->GetPlotState() == PLOT_PAUSED);
    enabler.SetCheck(CheckState(paused));
}

void TMVantaMDIGraphChild::CeCartesianGridGroup(TCommandEnabler& enabler) {
    ShowCommandCaption(enabler);
    const uint32_t grid = scene_.grid.options;
    bool ticked = false;
    switch (enabler.GetId()) {
    case CmCartesianGridId:
        ticked = (grid & CartesianGridFlag) != 0;
        break;
    case CmPolarGridId:
        ticked = (grid & PolarGridFlag) != 0;
        break;
    default:
        ticked =
            (grid & (CartesianGridFlag | PolarGridFlag)) == 0 && (scene_.options & mvaxis::OPTION_GRID) == 0;
        break;
    }
    enabler.SetCheck(CheckState(ticked));
}

void TMVantaMDIGraphChild::CeDESolution(TCommandEnabler& enabler) {
    const mvstring caption = mvstring::LoadLanguageText(DESolutionCaptionId);
    if (!caption.IsEmpty()) {
        enabler.SetText(caption.GetText());
    }
    const mvequation* equation = scene_.GetCurrentEquation();
    const int type = scene_.GetCurrentEquationType();
    const auto* options = equation != nullptr
                              ? dynamic_cast<const mvdestartupoptions*>(equation->GetStartupOptions())
                              : nullptr;
    const bool applies =
        (type == FirstDifferentialType || type == SecondDifferentialType || type == IntegralFunctionType) &&
        options != nullptr && options->startPointMode == mvdestartupoptions::MODE_MANUAL;
    enabler.Enable(applies);
    const bool current = CurrentTool() == ToolOfCommand(CmDESolutionId);
    if (!applies && current) {
        SelectTool();
    }
    enabler.SetCheck(CheckState(applies && current));
}

// Helpers

void TMVantaMDIGraphChild::AfterPageCommand(int result) {
    if (result <= 0) {
        return;
    }
    LayoutScene();
    Refresh();
    SaveUndoState(true);
}

void TMVantaMDIGraphChild::ShowSceneError(int code) {
    if (TMVantaApp::GetApplicationObject() == nullptr || code >= 0 || code <= -ResultStringBase) {
        return;
    }
    const mvstring text = mvstring::LoadLanguageText(ResultStringBase + code);
    const mvstring caption = mvstring::LoadLanguageText(ErrorCaptionId);
    MessageBoxW(HWindow, text.GetText(), caption.GetText(), MB_OK | MB_ICONEXCLAMATION);
}

bool TMVantaMDIGraphChild::HasPlotToControl() {
    const mvaxisobject* object = scene_.GetSelectedObject();
    return scene_.GetEquationCount() > 0 ||
           (object != nullptr && (object->GetFlags() & FastForwardFlag) != 0);
}
