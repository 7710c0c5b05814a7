/*
 * Provides the shared behaviour of a 2D page scene: defaults, copying, layout, grid painting, and
 * the turning of typed texts or object extents into world ranges. The ranges array is the main
 * copy and the grid holds a second one for drawing and mapping. CopyRangesToGrid carries values to
 * the grid, and FitSquare brings them back after the grid has widened them. ParseRangeTexts fills
 * only the array, so its caller must copy the ranges or call Layout. The axes dialog is reached
 * through a registered function pointer.
 */
#include "scenes2d/mvaxis.h"

#include <algorithm>
#include <cmath>

#include "app/TMVantaApp.h"
#include "core/mvaxisobject.h"
#include "core/mvnumericutilities.h"
#include "expressions/mvevaluator.h"
#include "expressions/mvexpressionresults.h"
#include "platform/owl/TColorHLS.h"
#include "platform/win/resource.h"
#include "scenes2d/mvgraphaxiswalk.h"

namespace {

// What the labels read when the language module has no text for them.
constexpr const char16_t* FallbackLabels[mvaxis::LabelCount] = {u"x", u"y", u"x", u"y", u"x", u"y"};
// Both minima, then both maxima, as in the range indexes. They must agree with the initial numbers
// in ranges, because the constructor does not evaluate them.
constexpr const char16_t* InitialRangeTexts[4] = {u"0.0", u"0.0", u"1.0", u"1.0"};
// The order in which the range texts are evaluated.
constexpr int ParseOrder[4] = {mvaxis::X_MIN, mvaxis::X_MAX, mvaxis::Y_MIN, mvaxis::Y_MAX};

// One runner serves the whole program. It is returned by reference so that SetDialogRunner can
// replace it, and it is null until one is registered.
mvaxis::DialogRunner<mvaxis>& AxesDialogRunner() {
    static mvaxis::DialogRunner<mvaxis> runner = nullptr;
    return runner;
}

} // namespace

// Construction

mvaxis::mvaxis() {
    for (int index = 0; index < 4; ++index) {
        rangeTexts[index] = mvequationstring(mvstring(InitialRangeTexts[index]));
        rangeTexts[index].ToInternalForm();
    }
    // A virtual call in a constructor reaches this class's version, so a subclass must apply its
    // own defaults in its own constructor. The previous ranges are kept last, to match whatever
    // the defaults set.
    SetDefaultLabels();
    KeepPreviousRanges();
}

// Members not listed here still take their initialisers from the class, such as precision 4 and
// ranges from 0 to 1.
mvaxis::mvaxis(StreamableInit)
    : mvobject(streamableInit), backgroundColour(0), zoomBand(streamableInit), grid(streamableInit),
      gridSnap(streamableInit) {}

// Clone relies on this function alone, so a member added to the class must be copied here too.
mvaxis& mvaxis::Assign(const mvaxis& other) {
    clientRect = other.clientRect;
    backgroundColour = other.backgroundColour;
    zoomBand.Assign(other.zoomBand);
    grid.Assign(other.grid);
    gridSnap = other.gridSnap;
    angleUnit = other.angleUnit;
    precision = other.precision;
    for (int index = 0; index < LabelCount; ++index) {
        labels[index] = other.labels[index];
    }
    for (int index = 0; index < 4; ++index) {
        rangeTexts[index] = other.rangeTexts[index];
        ranges[index] = other.ranges[index];
        previousRanges[index] = other.previousRanges[index];
    }
    xPiLabels = other.xPiLabels;
    yPiLabels = other.yPiLabels;
    options = other.options;
    panAnchor = other.panAnchor;
    panning = other.panning;
    squareLock = other.squareLock;
    return *this;
}

// Overridden operations

int mvaxis::Edit(TWindow* parent) {
    const DialogRunner<mvaxis> runner = AxesDialogRunner();
    return runner != nullptr ? runner(*this, parent, false) : 2;
}

// Creates a plain mvaxis, so a subclass needs its own override to keep its type and added members.
// The caller receives a new object.
mvaxis* mvaxis::Clone() const {
    auto* copy = new mvaxis();
    return &copy->Assign(*this);
}

// Labels and ranges must reach the grid before it is laid out, and the zoom band is taken
// afterwards because it starts as the resulting plot area. Each layout also puts the snap back to
// Cartesian mode, so another mode has to be set after this call.
void mvaxis::Layout(TDC& dc, const TRect& client) {
    grid.xLabel = labels[0];
    grid.yLabel = labels[1];
    CopyRangesToGrid();
    clientRect = client;
    grid.Layout(dc, client);
    gridSnap.SetAxis(&grid);
    gridSnap.SetSnapMode(mvgridsnap::SNAP_CARTESIAN);
    zoomBand.Assign(mvresizeablerectangle(grid.GetPlotRect()));
}

void mvaxis::Paint(TDC& dc, int, int) {
    if ((options & OPTION_GRID) != 0) {
        grid.Paint(dc);
    }
}

void mvaxis::PaintKey(TDC&) {}

TRect& mvaxis::GetKeyRect(TRect& out, TDC&) {
    out = TRect(0, 0, 0, 0);
    return out;
}

void mvaxis::SetGridPiFlags() {
    // Both bits are cleared first, then set one at a time. SetGridFlags clears after it sets, so a
    // bit passed in both arguments would end up cleared.
    SetGridFlags(0, mvgrid::OPTION_X_IN_PI | mvgrid::OPTION_Y_IN_PI);
    if (xPiLabels != 0) {
        SetGridFlags(mvgrid::OPTION_X_IN_PI, 0);
    }
    if (yPiLabels != 0) {
        SetGridFlags(mvgrid::OPTION_Y_IN_PI, 0);
    }
}

int mvaxis::Clear() {
    ResetToDefaultRanges();
    // Resets only labels 0 to 3, to the built-in x, y, x, y and not the language module's texts;
    // labels 4 and 5 stay.
    for (int index = 0; index < 4; ++index) {
        labels[index] = mvstring(FallbackLabels[index]);
    }
    return 1;
}

int mvaxis::KeyDown(TDC&) {
    return 0;
}

int mvaxis::KeyChar(TDC&, int) {
    return 0;
}

void mvaxis::SetDefaultLabels() {
    const HINSTANCE module = GetLanguageModule();
    for (int index = 0; index < LabelCount; ++index) {
        // Starting from the fallback gives the label a text before the load is tried.
        mvstring label(FallbackLabels[index]);
        label.LoadString(FirstLabelStringId + index, module);
        labels[index] = label;
    }
    SetDefaultRanges();
}

int mvaxis::SetDefaultRanges() {
    return 0;
}

// The y texts are overwritten before parsing, so they stay replaced even when parsing fails. The
// ranges then keep their old values, and the copy to the grid only repeats them.
int mvaxis::ApplyRangeTexts() {
    rangeTexts[Y_MIN] = rangeTexts[X_MIN];
    rangeTexts[Y_MAX] = rangeTexts[X_MAX];
    const int result = ParseRangeTexts();
    CopyRangesToGrid();
    return result;
}

void mvaxis::SetAngleMode(int unit, int newPrecision) {
    // Compared before the unit is stored. A change of precision alone therefore keeps the theta
    // step already chosen.
    const bool unitChanged = unit != angleUnit;
    angleUnit = unit;
    precision = newPrecision;
    grid.SetAngleModeAndPrecision(unit, newPrecision);
    if (unitChanged) {
        SetDefaultAngleStep();
    }
}

void mvaxis::SetDefaultAngleStep() {
    gridSnap.thetaStep = angleUnit == mvgrid::RADIANS ? RadiansAngleStep : DegreesAngleStep;
}

void mvaxis::ZoomToFit() {}

void mvaxis::UpdateStatusText() {}

// New operations

void mvaxis::FitSquare() {
    // Here the grid's values flow back into ranges, the reverse of CopyRangesToGrid. The range
    // texts are not rewritten.
    grid.FitSquare();
    ranges[X_MIN] = grid.xMin;
    ranges[Y_MIN] = grid.yMin;
    ranges[X_MAX] = grid.xMax;
    ranges[Y_MAX] = grid.yMax;
}

void mvaxis::SetGridSnapStep(double step) {
    gridSnap.xFactor = step;
    gridSnap.yFactor = step;
    gridSnap.rFactor = step;
    gridSnap.SetAxis(&grid);
}

// All four texts are evaluated before any range changes, so that a failure
// never leaves a half-applied or reversed window for the layout.
int mvaxis::ParseRangeTexts() {
    mvevaluator evaluator;
    double parsed[4] = {};
    // The x texts come first, so if both the x maximum and the y minimum are faulty, the error
    // returned is that of the x maximum.
    for (int index : ParseOrder) {
        const int parseResult = evaluator.Parse(rangeTexts[index].GetInternalForm());
        if (parseResult < mvexpressionresults::ParseOk) {
            return parseResult;
        }
        const int evaluateResult = evaluator.Evaluate(&parsed[index], 0.0);
        if (evaluateResult < 0) {
            return evaluateResult;
        }
    }
    for (int axis : {X_MIN, Y_MIN}) {
        const double minimum = parsed[axis];
        // A maximum lies two places after its minimum: X_MIN 0 pairs with X_MAX 2, and Y_MIN 1
        // with Y_MAX 3.
        const double maximum = parsed[axis + 2];
        // An equal pair fails as well as a reversed one: 5 to 5 gives -2. The finite tests are
        // needed because minus infinity to 3 would pass the comparison.
        if (!std::isfinite(minimum) || !std::isfinite(maximum) || !(minimum < maximum)) {
            return -2;
        }
    }
    for (int index = 0; index < 4; ++index) {
        ranges[index] = parsed[index];
    }
    return 1;
}

int mvaxis::EditGridSnap(TWindow* parent) {
    mvstring caption;
    return gridSnap.Edit(parent, caption);
}

mvaxis::DialogRunner<mvaxis> mvaxis::SetDialogRunner(DialogRunner<mvaxis> runner) {
    const DialogRunner<mvaxis> previous = AxesDialogRunner();
    AxesDialogRunner() = runner;
    return previous;
}

void mvaxis::AddToResultsBox(const mvstring& text) const {
    // Without an application object the text is dropped.
    if (TMVantaApp* application = TMVantaApp::GetApplicationObject()) {
        application->AddToResultsBox(text);
    }
}

TColor mvaxis::GetContrastColour() const {
    return TColorHLS(backgroundColour).GetLightness() > 0.5 ? TColor::Black : TColor::White;
}

// Helpers

void mvaxis::KeepPreviousRanges() {
    for (int index = 0; index < 4; ++index) {
        previousRanges[index] = ranges[index];
    }
}

void mvaxis::CopyRangesToGrid() {
    grid.xMin = ranges[X_MIN];
    grid.yMin = ranges[Y_MIN];
    grid.xMax = ranges[X_MAX];
    grid.yMax = ranges[Y_MAX];
}

mvstring mvaxis::LanguageString(int id) {
    mvstring text;
    text.LoadString(id, GetLanguageModule());
    return text;
}

void mvaxis::SetRangeTexts(const mvstring (&texts)[4]) {
    for (int index = 0; index < 4; ++index) {
        rangeTexts[index] = mvequationstring(texts[index]);
        rangeTexts[index].ToInternalForm();
    }
}

void mvaxis::FitRangesToObjects(const mvdoublelist& list) {
    // Starting from the current ranges makes an empty list harmless: FitRangesTo then sees no
    // difference and changes nothing.
    double xMin = ranges[X_MIN];
    double xMax = ranges[X_MAX];
    double yMin = ranges[Y_MIN];
    double yMax = ranges[Y_MAX];
    bool first = true;
    ForEachMember<mvaxisobject>(list, [&](mvaxisobject& object) {
        double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
        object.GetExtent(&x0, &x1, &y0, &y1);
        // The first object replaces the starting ranges, so the old view does not widen the
        // result. Objects spanning 1 to 3 and 2 to 7 give 1 to 7.
        xMin = first ? x0 : std::min(xMin, x0);
        xMax = first ? x1 : std::max(xMax, x1);
        yMin = first ? y0 : std::min(yMin, y0);
        yMax = first ? y1 : std::max(yMax, y1);
        first = false;
    });
    FitRangesTo(xMin, xMax, yMin, yMax);
}

void mvaxis::FitRangesTo(double xMin, double xMax, double yMin, double yMax) {
    const mvnumericutilities numeric;
    // Starting from the present texts lets an axis that does not change keep what was typed,
    // although all four are set again below.
    mvstring texts[4] = {rangeTexts[X_MIN], rangeTexts[Y_MIN], rangeTexts[X_MAX], rangeTexts[Y_MAX]};
    bool changed = false;
    // Each axis is judged separately. An extent of zero width, or one with a value that is not a
    // number, fails the last comparison and leaves the axis alone.
    if ((xMin != ranges[X_MIN] || xMax != ranges[X_MAX]) && xMin < xMax) {
        ranges[X_MIN] = numeric.NiceAxisBound(xMin, 1);
        ranges[X_MAX] = numeric.NiceAxisBound(xMax, 0);
        // The text is made from the rounded bound, not the raw extent, so that it describes the
        // range now in force.
        texts[X_MIN] = mvstring(ranges[X_MIN]);
        texts[X_MAX] = mvstring(ranges[X_MAX]);
        changed = true;
    }
    if ((yMin != ranges[Y_MIN] || yMax != ranges[Y_MAX]) && yMin < yMax) {
        ranges[Y_MIN] = numeric.NiceAxisBound(yMin, 1);
        ranges[Y_MAX] = numeric.NiceAxisBound(yMax, 0);
        texts[Y_MIN] = mvstring(ranges[Y_MIN]);
        texts[Y_MAX] = mvstring(ranges[Y_MAX]);
        changed = true;
    }
    // The previous ranges are not kept here; a caller that wants this step to be undoable must do
    // so first.
    if (changed) {
        SetRangeTexts(texts);
        CopyRangesToGrid();
    }
}

// The preferences the 2D scenes share.

bool mvaxis::ApplyScenePreferences(const mvapplicationoptions& preferences, int flags) {
    constexpr int ApplySnapStep = 0x20;
    constexpr double AdvancedSnapStep = 0.1;
    constexpr double StandardSnapStep = 1.0;
    if ((flags & ApplySnapStep) != 0) {
        double step = AdvancedSnapStep;
        if (preferences.ComplexityMode == 0) {
            step = StandardSnapStep;
            // The Standard level has no polar grid.
            if ((grid.options & mvgrid::OPTION_POLAR_GRID) != 0) {
                // Grid lines replace the polar grid, so the page is not left without a grid.
                SetGridFlags(mvgrid::OPTION_GRID_LINES, mvgrid::OPTION_POLAR_GRID);
            }
        }
        SetGridSnapStep(step);
    }
    // Applied whatever the flags are. Changing a copy of the present options keeps every setting
    // but the drawing mode.
    mvgriddrawoptions drawOptions = GetGridDrawOptions();
    drawOptions.drawingMode = preferences.PlottingMode;
    grid.drawOptions = drawOptions;
    // The whiteboard option counts only while whiteboard mode is on, whereas NoShiftMultiSelect is
    // enough by itself.
    const bool whiteboardMultiSelect =
        preferences.IWBMode != 0 &&
        (preferences.IWBModeOptions & mvapplicationoptions::WhiteboardNoShiftMultiSelect) != 0;
    return preferences.NoShiftMultiSelect != 0 || whiteboardMultiSelect;
}
