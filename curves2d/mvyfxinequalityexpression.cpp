/*
 * Draws the boundary of an inequality and dots one side of it, keeping the two in step.
 * AttachToEquation settles the relation and builds the equation region_ works with; Plot samples
 * the boundary, then builds the dots over the same range, and Invalidate drops both. Drawing
 * either walks the stored samples and paints dots up to the last one reached or, in direct mode,
 * shades columns as the base class draws them. New constants and variable names go to both region
 * and branch, which must agree.
 */
#include "curves2d/mvyfxinequalityexpression.h"

#include "app/mvapplicationoptions.h"
#include "core/mvequationstring.h"
#include "core/mvstreams.h"
#include "core/mvtypeidregistration.h"
#include "curves2d/mvrunpainter.h"
#include "curves2d/mvsampledcurve.h"
#include "expressions/mvapplicationlink.h"
#include "expressions/mvbranchregistration.h"
#include "platform/owl/TStreamableClass.h"
#include "scenes2d/mvgrid.h"

namespace {

// Steps of an automatic boundary across the window.
constexpr double StepsAcrossWindow = 800.0;
// ApplyDefaults takes every drawing preference.
constexpr int AllPreferences = ~0;

} // namespace

// Construction.

mvyfxinequalityexpression::mvyfxinequalityexpression()
    : mvyfxinequalityexpression(mvadaptivesampler::Y_OF_X) {}

mvyfxinequalityexpression::mvyfxinequalityexpression(mvequation* owner, const mvstring& branchText)
    : mvyfxinequalityexpression(mvadaptivesampler::Y_OF_X, owner, branchText) {}

mvyfxinequalityexpression::mvyfxinequalityexpression(StreamableInit)
    : mvyfxinequalityexpression(mvadaptivesampler::Y_OF_X, streamableInit) {}

// orientation_ is inherited, so it can only be set in the body, after the base is built. It has to
// match the value given to region_, or boundary and dots would use different axes.
mvyfxinequalityexpression::mvyfxinequalityexpression(mvadaptivesampler::Orientation orientation)
    : region_(orientation) {
    orientation_ = orientation;
}

mvyfxinequalityexpression::mvyfxinequalityexpression(mvadaptivesampler::Orientation orientation,
                                                     mvequation* owner, const mvstring& branchText)
    : mvyfxexpression(owner, branchText), region_(orientation) {
    orientation_ = orientation;
}

mvyfxinequalityexpression::mvyfxinequalityexpression(mvadaptivesampler::Orientation orientation,
                                                     StreamableInit)
    : mvyfxexpression(streamableInit), region_(orientation) {
    orientation_ = orientation;
}

// Overridden operations, in slot order.

int mvyfxinequalityexpression::Invalidate(int flags) {
    region_.ClearDots();
    return mvyfxexpression::Invalidate(flags);
}

// Direct plotting counts its columns from the window's edge, where drawing
// starts again.
void mvyfxinequalityexpression::Draw(TDC* dc, int repaint, int third) {
    if (grid_ == nullptr || dc == nullptr) {
        return;
    }
    if (drawOptions_.drawingMode == mvsampledcurve::DirectMode) {
        // The counter restarts only when drawing does. A continued plot that has reached column 6
        // must keep its count so that columns 8 and 12 are shaded next; restarting from 0 there
        // would shade 6 and 10 and upset the spacing.
        const int32_t state = plotState_;
        if (state == PLOT_COMPLETE || state == PLOT_START || state == PLOT_ALL_NOW ||
            (state == PLOT_PLOTTING && repaint != 0)) {
            columnCounter = 0;
        }
        mvyfxexpression::Draw(dc, repaint, third);
        return;
    }
    mvsampledcurve::Progress(*this, repaint,
                             [&](int32_t from, int32_t to) { DrawSampleRange(*dc, from, to); });
}

int mvyfxinequalityexpression::ConstrainPoint(mvgridsnap* snap, double* x, double* y, int flags) {
    return ConstrainToCurve(*this, snap, x, y, flags, orientation_);
}

const mvapplicationoptions& mvyfxinequalityexpression::ApplyDefaults(const mvapplicationoptions& preferences,
                                                                     int) {
    mvyfxexpression::ApplyDefaults(preferences, AllPreferences);
    region_.ApplyShade(TypedForm(), GetText(), preferences.InequalityShadeRegion);
    return preferences;
}

// Without an application the relation is not looked at: the mode keeps
// its value (strict, no side dotted after construction).
void mvyfxinequalityexpression::AttachToEquation(mvgrid* grid, mvconstantlist* list, int32_t code,
                                                 int32_t kind) {
    mvyfxexpression::AttachToEquation(grid, list, code, kind);
    if (const mvapplicationlink* application = mvapplicationlink::Get()) {
        region_.SettleRelation(TypedForm(), GetText(), application->GetInequalityShadeRegion());
    }
    // Follows the settling of the relation, and runs without an application too, so the region
    // equation is built in both cases.
    region_.BuildEquation(grid, GetDescription(), list, equation, GetXName(), GetYName());
}

// In automatic mode the boundary runs across the window at the plain step;
// the dots cover what it covers.
int mvyfxinequalityexpression::Plot() {
    // Dots are dropped first so that none survive when the grid is missing or this is not the
    // first branch.
    region_.ClearDots();
    // A copy, so that the window's range does not overwrite the start, finish and step kept in
    // options. A window from -10 to 10 gives a step of 20 / 800 = 0.025.
    mvcartesianequationstartupoptions range = options;
    if (grid_ != nullptr && range.IsAutomatic()) {
        range.SetStart(IsYOfX() ? grid_->xMin : grid_->yMin);
        range.SetFinish(IsYOfX() ? grid_->xMax : grid_->yMax);
        range.SetStep((range.GetFinish() - range.GetStart()) / StepsAcrossWindow);
    }
    SampleRange(range, mvadaptivesampler::EDGES_ONLY);
    if (grid_ != nullptr && DrawsRegion()) {
        region_.BuildDots(*grid_, range.GetStart(), range.GetFinish());
    }
    return 1;
}

int mvyfxinequalityexpression::PrepareEvaluator() {
    region_.PrepareEquation();
    return mvyfxexpression::PrepareEvaluator();
}

int mvyfxinequalityexpression::SetConstantValue(const mvstring& constantName, double newValue) {
    // The region goes first so that a refusal leaves the branch's own constant unchanged;
    // otherwise boundary and dots would be worked out from different values.
    const int result = region_.SetConstantValue(constantName, newValue);
    if (result < 1) {
        return result;
    }
    return mvyfxexpression::SetConstantValue(constantName, newValue);
}

void mvyfxinequalityexpression::SetVariableNames(const mvstring& newXName, const mvstring& newYName) {
    mvyfxexpression::SetVariableNames(newXName, newYName);
    region_.SetVariableNames(newXName, newYName);
}

DWORD mvyfxinequalityexpression::DirectPenStyle(bool full, bool& cosmetic) const {
    // The thickness is turned from millimetres into pixels before the comparison, and a pen
    // exactly at the limit is still cosmetic. With full false even a strict relation gets an
    // unbroken pen.
    cosmetic = !(drawOptions_.lineThickness / mvrunpainter::PixelMillimetres > mvrunpainter::ThinPixels);
    const DWORD ends = PS_ENDCAP_FLAT | PS_JOIN_BEVEL;
    return region_.IsStrict() && full ? ends | PS_DOT : ends;
}

void mvyfxinequalityexpression::AfterColumn(TDC& dc, double x) {
    // Tested before counting, so column 0 at the window's edge is shaded, then 4, 8 and so on.
    // Branches that draw no dots count as well.
    if (DrawsRegion() && columnCounter % LatticePitch == 0) {
        region_.ShadeLine(dc, *grid_, DotColour(), x, LatticePitch);
    }
    ++columnCounter;
}

// Helpers.

// The dots of the lattice columns (rows) up to the last sample walked come
// after the boundary, so that progressive drawing reveals them with it.
void mvyfxinequalityexpression::DrawSampleRange(TDC& dc, int32_t from, int32_t to) {
    mvsampledcurve::rangestyle style;
    style.penFlags = mvrunpainter::PEN_LINE_STYLE | mvrunpainter::PEN_THIN_COSMETIC;
    style.broken = region_.IsStrict();
    style.markerOnLastSample = true;
    mvsampledcurve(*this, samples, orientation_).DrawRange(dc, from, to, style, [&](int32_t last) {
        // A negative last means there is no sample to read a position from. Otherwise that
        // sample's independent coordinate limits how far the dots are painted.
        if (DrawsRegion() && last >= 0) {
            const POINT sample = samples.GetPoint(last);
            region_.PaintDots(dc, DotColour(), IsYOfX() ? sample.x : sample.y);
        }
    });
}

mvstring mvyfxinequalityexpression::TypedForm() const {
    mvequationstring typed(GetDescription());
    typed.ToInternalForm();
    return typed.GetInternalForm();
}

COLORREF mvyfxinequalityexpression::DotColour() const {
    return mvsampledcurve::CurveColour(*this);
}

// Persistence
//
// Record, version 1: word32 2 (the version of the mvexpression part), then
// the mvexpression record. The region is built again from the text.

void mvyfxinequalityexpression::Streamer::Write(opstream& os) const {
    // The part written is that of mvexpression, not of the direct base mvyfxexpression; Read has
    // to name the same class or the record would not match.
    WriteBaseObject<mvexpression>(GetObject(), os);
}

int mvyfxinequalityexpression::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    return ReadBaseObject<mvexpression>(GetObject(), is);
}

REGISTER_STREAMABLE(mvyfxinequalityexpression);
REGISTER_OBJECT_TYPE(mvyfxinequalityexpression, mvyfxinequalityexpression::TypeId);
REGISTER_BRANCH_CLASS(mvyfxinequalityexpression, mvyfxinequalityexpression::TypeId);
