// The 2D graph page's commands beyond the equations: data sets, shapes,
// points, plotting, resets, deletions, angle unit, grid style, the
// equations as text, and the commands without an entry of their own that
// build objects, transformations and read-outs from the selection, with
// their enablers.
#include <array>
#include <span>

#include "app/TMVantaApp.h"
#include "app/TMVantaMDIGraphChild.h"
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

// An object built from the selection: the command, the object's type id
// and its variant (how it is built).
struct TObjectCommand {
    UINT command;
    int typeId;
    int variant;
};

constexpr std::array<TObjectCommand, 64> ObjectCommands = {{
    {CmHorizontalLineId, 208, 0},
    {CmVerticalLineId, 208, 1},
    {CmGradientLineId, 208, 2}, // horizontal, vertical, gradient line
    {CmTangentId, 205, 0},
    {CmNormalId, 205, 1},     // tangent, normal
    {CmAsymptoteId, 206, -1}, // asymptote
    {CmEvoluteId, 207, -1},   // evolute
    {CmLineSegmentId, 209, 0},
    {CmGradientId, 209, 1},
    {CmStraightLineId, 209, 2}, // line segment, gradient, straight line
    {CmParallelLineId, 210, 0},
    {CmPerpendicularLineId, 210, 1}, // parallel, perpendicular line
    {CmMidPointId, 204, 0},
    {CmMidPointOnCurveId, 204, 1},      // mid-point, on the curve
    {CmRatioId, 403, -1},               // ratio
    {CmMeanId, 400, -1},                // mean
    {CmCircleRadiusId, 227, -1},        // circle (radius)
    {CmCircleThreePointsId, 228, -1},   // circle (3 points)
    {CmCentreOfCircleId, 401, -1},      // centre of a circle (3 points)
    {CmInversionId, 230, -1},           // inversion
    {CmEllipseId, 231, -1},             // ellipse
    {CmConicFivePointsId, 232, -1},     // conic (5 points)
    {CmConicByEccentricityId, 233, -1}, // conic by eccentricity
    {CmVectorId, 214, -1},              // vector
    {CmPerpendicularVectorId, 215, 0},
    {CmNegativeVectorId, 215, 1},
    {CmMultiplyVectorId, 215, 2}, // perpendicular, negative, multiply
    {CmCopyVectorId, 215, 3},
    {CmUnitVectorId, 215, 4},    // copy, unit vector
    {CmCreateVectorId, 216, -1}, // create vector
    {CmAddVectorsId, 217, 0},
    {CmSubtractVectorsId, 217, 1}, // add, subtract vectors
    {CmVelocityVectorId, 278, 0},
    {CmAccelerationVectorId, 278, 1}, // velocity, acceleration vector
    {CmEnterVectorStraightLineId, 276, 0},
    {CmLineFromVectorId, 276, 1}, // vector straight line, line from vector
    {CmQuadraticId, 218, -1},     // quadratic (3 points)
    {CmCubicId, 219, -1},         // cubic (4 points)
    {CmBestFitId, 220, 6},        // best fit
    {CmXOnYRegressionLineId, 221, 0},
    {CmYOnXRegressionLineId, 221, 1}, // x-on-y, y-on-x regression line
    {CmXOnYResidualsId, 222, 0},
    {CmYOnXResidualsId, 222, 1},           // x-on-y, y-on-x residuals
    {CmQuadrantsTestId, 223, -1},          // quadrants test
    {CmXEqualsGOfXIterationId, 224, -1},   // x=g(x) iteration
    {CmNewtonRaphsonIterationId, 225, -1}, // Newton-Raphson iteration
    {CmBisectionIterationId, 226, -1},     // bisection iteration
    {CmPerpendicularBisectorId, 234, -1},  // perpendicular bisector
    {CmAngleBisectorId, 235, -1},          // angle bisector
    {CmAngleId, 280, -1},                  // angle
    {CmMaclaurinSeriesId, 275, -1},        // Maclaurin series
    {CmXYAttributePlotId, 281, -1},        // XY attribute plot
    {CmLocusOfTwoPointsId, 283, -1},
    {CmLocusOnCircleId, 284, -1},
    {CmLocusOnLineId, 285, -1}, // loci
    {CmLocusOnSegmentId, 286, -1},
    {CmLocusOnVectorId, 287, -1},
    {CmLocusOnShapeId, 288, -1},
    {CmClosestPointId, 402, -1}, // closest point
}};

// Images of shapes under the transformations, likewise.
constexpr std::array<TObjectCommand, 11> TransformationCommands = {{
    {CmRotationId, 239, -1},
    {CmEnlargementId, 240, -1},
    {CmReflectionId, 241, -1},
    {CmTranslationId, 242, -1}, // rotation ... translation
    {CmReflectionInXAxisId, 243, 0},
    {CmReflectionInYAxisId, 243, 1}, // reflection in the x, y axis
    {CmShearAlongXAxisId, 244, 0},
    {CmShearAlongYAxisId, 244, 1},
    {CmStretchAlongXAxisId, 244, 2},
    {CmStretchAlongYAxisId, 244, 3},     // shears and stretches
    {CmMatrixTransformationId, 245, -1}, // matrix transformation
}};

const TObjectCommand* FindCommand(std::span<const TObjectCommand> table, UINT command) {
    for (const TObjectCommand& entry : table) {
        if (entry.command == command) {
            return &entry;
        }
    }
    return nullptr;
}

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

// Commands without an entry of their own

int TMVantaMDIGraphChild::AddObjectFromSelection(TDC& dc, int typeId, int variant) {
    return scene_.AddObjectFromSelection(this, dc, typeId, variant);
}

int TMVantaMDIGraphChild::AddTransformation(TDC& dc, int typeId, int variant) {
    return scene_.AddTransformation(this, dc, typeId, variant);
}

// The scene's answer decides the after-object steps; where a command runs
// them in every case its answer counts as 1. Read-outs show the results
// box when they wrote to it.
int TMVantaMDIGraphChild::RunSceneCommand(UINT id) {
    TClientDC dc(HWindow);
    if (const TObjectCommand* object = FindCommand(ObjectCommands, id)) {
        return AddObjectFromSelection(dc, object->typeId, object->variant);
    }
    if (const TObjectCommand* image = FindCommand(TransformationCommands, id)) {
        return AddTransformation(dc, image->typeId, image->variant);
    }
    const auto always = [](int) { return 1; };
    const auto readOut = [this](int result) {
        if (result > 0) {
            ShowResultsBox();
        }
        return 1;
    };
    const auto reported = [this](int result) {
        if (result < 1) {
            ShowSceneError(result);
        }
        return 1;
    };
    switch (id) {
    case CmEditObjectId:
        return scene_.EditObject(this, dc, nullptr);
    case CmAttachToObjectId:
        return scene_.AttachToObject(dc);
    case CmSelectAllPointsId:
        return scene_.SelectAllPoints(dc);
    case CmSelectAllScribblesId:
        return scene_.SelectAllScribbles(dc);
    case CmEditDrawOptionsId:
        return scene_.EditDrawOptionsOfSelection(this, nullptr);
    case CmHideObjectsId:
        return scene_.SetObjectsHidden(true, false);
    case CmUnhideObjectsId:
        return scene_.SetObjectsHidden(true, true);
    case CmUnhideAllId:
        return scene_.SetObjectsHidden(false, true);
    case CmBestFitToDataId:
        return scene_.BestFitToData(dc);
    case CmSolveRootId:
    case CmSolveStationaryId:
    case CmSolveFOfXEqualsGOfXId:
        scene_.SolveEquation(dc, static_cast<int>(id - CmSolveRootId));
        return 1;
    case CmSolveIntersectionId:
        scene_.SolveIntersection(dc);
        return 1;
    case CmTracePointsId:
        return always(scene_.SetTracePoints(dc, false));
    case CmRemoveTraceId:
        return scene_.SetTracePoints(dc, true);
    case CmGroupToShapeId:
        return always(scene_.GroupOrUngroupShape(dc, false));
    case CmUngroupShapeId:
    case CmRevertToPointsId:
        return scene_.GroupOrUngroupShape(dc, true);
    case CmEquallySpacedPointsId:
        return always(scene_.AddEquallySpacedPoints(this, dc));
    case CmConvertToDataSetId:
        return reported(scene_.ConvertToDataSet(dc));
    case CmAddToDataSetId:
        return reported(scene_.AddToDataSet());
    case CmScalarProductId:
        return readOut(scene_.ShowScalarProduct());
    case CmAngleBetweenId:
        return readOut(scene_.ShowAngleBetween());
    case CmTableOfValuesId:
        return readOut(scene_.ShowTableOfValues(this));
    case CmDisplayInformationId:
        return readOut(scene_.DisplayInformation(nullptr));
    case CmCreateDataSetId:
        return always(scene_.CreateDataSetFromCurve(this, dc));
    default:
        return -1;
    }
}

// Scene hooks of the shared commands

int TMVantaMDIGraphChild::SceneCommandState(UINT id, mvstring& caption) {
    return scene_.IsCommandAvailable(static_cast<int>(id), caption);
}

bool TMVantaMDIGraphChild::SceneHasCommandRule(UINT id) const {
    return mvgraphaxis::HasCommandRule(static_cast<int>(id));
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
