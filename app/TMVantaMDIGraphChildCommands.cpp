// The 2D graph page's commands beyond the equations: data sets, shapes,
// points, plotting, resets, deletions, angle unit, grid style, the
// equations as text, and the commands without an entry of their own that
// build objects, transformations and read-outs from the selection, with
// their enablers.
#include <array>
#include <span>

#include "app/TMVantaApp.h"
#include "app/TMVantaMDIGraphChild.h"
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
    {2308, 208, 0},  {2309, 208, 1},  {2310, 208, 2},  // horizontal, vertical, gradient line
    {2311, 205, 0},  {2312, 205, 1},                   // tangent, normal
    {2313, 206, -1},                                   // asymptote
    {2314, 207, -1},                                   // evolute
    {2315, 209, 0},  {2316, 209, 1},  {2331, 209, 2},  // line segment, gradient, straight line
    {2318, 210, 0},  {2319, 210, 1},                   // parallel, perpendicular line
    {2320, 204, 0},  {2321, 204, 1},                   // mid-point, on the curve
    {2322, 403, -1},                                   // ratio
    {2323, 400, -1},                                   // mean
    {2324, 227, -1},                                   // circle (radius)
    {2325, 228, -1},                                   // circle (3 points)
    {2326, 401, -1},                                   // centre of a circle (3 points)
    {2327, 230, -1},                                   // inversion
    {2328, 231, -1},                                   // ellipse
    {2329, 232, -1},                                   // conic (5 points)
    {2330, 233, -1},                                   // conic by eccentricity
    {2332, 214, -1},                                   // vector
    {2333, 215, 0},  {2334, 215, 1},  {2335, 215, 2},  // perpendicular, negative, multiply
    {2336, 215, 3},  {2337, 215, 4},                   // copy, unit vector
    {2338, 216, -1},                                   // create vector
    {2339, 217, 0},  {2340, 217, 1},                   // add, subtract vectors
    {2389, 278, 0},  {2390, 278, 1},                   // velocity, acceleration vector
    {2382, 276, 0},  {2383, 276, 1},                   // vector straight line, line from vector
    {2341, 218, -1},                                   // quadratic (3 points)
    {2342, 219, -1},                                   // cubic (4 points)
    {2343, 220, 6},                                    // best fit
    {2344, 221, 0},  {2345, 221, 1},                   // x-on-y, y-on-x regression line
    {2346, 222, 0},  {2347, 222, 1},                   // x-on-y, y-on-x residuals
    {2348, 223, -1},                                   // quadrants test
    {2354, 224, -1},                                   // x=g(x) iteration
    {2355, 225, -1},                                   // Newton-Raphson iteration
    {2356, 226, -1},                                   // bisection iteration
    {2357, 234, -1},                                   // perpendicular bisector
    {2358, 235, -1},                                   // angle bisector
    {2397, 280, -1},                                   // angle
    {2388, 275, -1},                                   // Maclaurin series
    {2398, 281, -1},                                   // XY attribute plot
    {2401, 283, -1}, {2402, 284, -1}, {2403, 285, -1}, // loci
    {2404, 286, -1}, {2405, 287, -1}, {2406, 288, -1}, {2524, 402, -1}, // closest point
}};

// Images of shapes under the transformations, likewise.
constexpr std::array<TObjectCommand, 11> TransformationCommands = {{
    {2367, 239, -1},
    {2368, 240, -1},
    {2369, 241, -1},
    {2370, 242, -1}, // rotation ... translation
    {2371, 243, 0},
    {2372, 243, 1}, // reflection in the x, y axis
    {2373, 244, 0},
    {2374, 244, 1},
    {2375, 244, 2},
    {2376, 244, 3},  // shears and stretches
    {2377, 245, -1}, // matrix transformation
}};

const TObjectCommand* FindCommand(std::span<const TObjectCommand> table, UINT command) {
    for (const TObjectCommand& entry : table) {
        if (entry.command == command) {
            return &entry;
        }
    }
    return nullptr;
}

// The read-outs: the results box shows after one that wrote to it.
enum : UINT {
    CmScalarProduct = 2511,
    CmAngleBetween = 2508,
    CmTableOfValues = 2378,
    CmDisplayInformation = 2380,
};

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
    case 2305:
        return scene_.AttachToObject(dc);
    case 2307:
        return scene_.SelectAllPoints(dc);
    case 2702:
        return scene_.SelectAllScribbles(dc);
    case 2391:
        return scene_.EditDrawOptionsOfSelection(this, nullptr);
    case 2394:
        return scene_.SetObjectsHidden(true, false);
    case 2395:
        return scene_.SetObjectsHidden(true, true);
    case 2396:
        return scene_.SetObjectsHidden(false, true);
    case 2349:
        return scene_.BestFitToData(dc);
    case 2350:
    case 2351:
    case 2352:
        scene_.SolveEquation(dc, static_cast<int>(id - 2350));
        return 1;
    case 2353:
        scene_.SolveIntersection(dc);
        return 1;
    case CmTracePointsId:
        return always(scene_.SetTracePoints(dc, false));
    case CmRemoveTraceId:
        return scene_.SetTracePoints(dc, true);
    case 2363:
        return always(scene_.GroupOrUngroupShape(dc, false));
    case 2364:
    case 2392:
        return scene_.GroupOrUngroupShape(dc, true);
    case 2365:
        return always(scene_.AddEquallySpacedPoints(this, dc));
    case CmConvertToDataSetId:
        return reported(scene_.ConvertToDataSet(dc));
    case CmAddToDataSetId:
        return reported(scene_.AddToDataSet());
    case CmScalarProduct:
        return readOut(scene_.ShowScalarProduct());
    case CmAngleBetween:
        return readOut(scene_.ShowAngleBetween());
    case CmTableOfValues:
        return readOut(scene_.ShowTableOfValues(this));
    case CmDisplayInformation:
        return readOut(scene_.DisplayInformation(nullptr));
    case 2379:
        return always(scene_.CreateDataSetFromCurve(this, dc));
    default:
        return -1;
    }
}

// Scene hooks of the shared commands

int TMVantaMDIGraphChild::SceneCommandState(UINT id, mvstring& caption) {
    return scene_.IsCommandAvailable(static_cast<int>(id), caption);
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

// The kinds: 0 the current equation, 1 all but the current one, 2 all.
void TMVantaMDIGraphChild::CmDeleteEquations(UINT id) {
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
