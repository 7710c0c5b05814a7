/*
 * Samples the gradient of a source curve into curve_.samples and draws it, with breaks where the
 * gradient runs off the window. Prepare calls Plot when that buffer is empty and Invalidate
 * empties it, so the two together renew the samples. EvaluateY supplies the gradient, from source_
 * or, when the branch is frozen, from its own parsed text. Recalculate collects the turning points
 * to which Plot snaps samples, so pauses are placed only if it has run before. The family decides
 * throughout which axis is the independent one.
 */
#include "curves2d/mvyfxgradientexpression.h"

#include <algorithm>
#include <cmath>

#include "core/mvstreams.h"
#include "curves2d/mvadaptivesampler.h"
#include "curves2d/mvcartesianequationstartupoptions.h"
#include "curves2d/mvcurves2dresults.h"
#include "curves2d/mvsampledcurve.h"
#include "expressions/mvequation.h"
#include "expressions/mvequationsolver.h"
#include "expressions/mvexpressionresults.h"
#include "objects2d/constructions/mvgridsnap.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TStreamableClass.h"
#include "scenes2d/mvgrid.h"

namespace {

// A horizontal source has no turning points to pause at.
constexpr double LevelSlope = 1e-9;
// Boundary refinement divides the step by this near the domain's edges.
constexpr double EdgeDivisor = 100.0;
// The flag of ConstrainPoint that snaps the point to the grid first.
constexpr int SnapFirst = 0x1;
// The most turning points one search collects.
constexpr int MaxPausePoints = 10000;

} // namespace

// Construction.

mvyfxgradientexpression::mvyfxgradientexpression() : mvyfxgradientexpression(nullptr, mvstring()) {}

mvyfxgradientexpression::mvyfxgradientexpression(mvequation* owner, const mvstring& branchText)
    : mvyfxgradientexpression(mvgradientcurve::FAMILY_Y_OF_X, owner, branchText) {}

mvyfxgradientexpression::mvyfxgradientexpression(StreamableInit)
    : mvyfxgradientexpression(mvgradientcurve::FAMILY_Y_OF_X, streamableInit) {}

// curve_ receives *this while the branch is still being built, so its constructor may keep the
// reference but must not call back into the branch: source_ and pausePoints_ are declared later
// and do not exist yet.
mvyfxgradientexpression::mvyfxgradientexpression(mvgradientcurve::Family family, mvequation* owner,
                                                 const mvstring& branchText)
    : mvexpression(owner, branchText), family_(family), curve_(*this, family) {
    if (family == mvgradientcurve::FAMILY_X_OF_Y) {
        curveKind_ = CURVE_X_OF_Y;
        options.SetCurveKind(mvcartesianequationstartupoptions::KIND_X_OF_Y);
    }
}

mvyfxgradientexpression::mvyfxgradientexpression(mvgradientcurve::Family family, StreamableInit)
    : mvexpression(streamableInit), options(streamableInit), family_(family), curve_(*this, family) {}

mvyfxgradientexpression::~mvyfxgradientexpression() = default;

// Overridden operations, in slot order.

void mvyfxgradientexpression::Recalculate() {
    pausePoints_.clear();
    if (!IsYOfX() || grid_ == nullptr || source_ == nullptr) {
        return;
    }
    double m = 0.0;
    double c = 0.0;
    // On a level line every x is stationary, so the first search would collect pointless pauses; a
    // sloped line such as y = 2x is let through and has no turning points. The gradient of any
    // straight line is constant, so the second search is skipped whatever m is.
    const bool straight = source_->GetStraightLine(&m, &c) != 0;
    if (options.PausesAtFunctionTurningPoints() && !(straight && std::fabs(m) <= LevelSlope)) {
        FindPausePoints(*source_);
    }
    if (options.PausesAtGradientTurningPoints() && !straight) {
        FindPausePoints(*this);
    }
}

int mvyfxgradientexpression::Prepare(int flags) {
    // Plot also answers 1 when it has nothing to sample, so a branch without a grid or with an
    // unusable range still reaches the base call, and Plot is tried again at the next Prepare.
    if (curve_.samples.empty()) {
        const int result = Plot();
        if (result < 1) {
            return result;
        }
    }
    return mvaxisobject::Prepare(flags);
}

int mvyfxgradientexpression::Invalidate(int flags) {
    curve_.samples.clear();
    pointCount = 0;
    return mvexpression::Invalidate(flags);
}

void mvyfxgradientexpression::Draw(TDC* dc, int repaint, int) {
    if (grid_ == nullptr || dc == nullptr) {
        return;
    }
    const auto tangentPoint = [this](const mvgradientsample& sample, double& x, double& y) {
        if (source_ == nullptr) {
            return int{mvexpressionresults::EvaluateUndefined};
        }
        if (IsYOfX()) {
            x = sample.parameter;
            return source_->EvaluateY(&y, x);
        }
        y = sample.parameter;
        return source_->EvaluateY(&x, y);
    };
    if (drawOptions_.drawingMode == mvsampledcurve::DirectMode) {
        curve_.DrawColumns(*dc, repaint, options.drawTangent != 0, tangentPoint, PauseValues());
    } else {
        curve_.Draw(*dc, repaint, options.drawTangent != 0, tangentPoint);
    }
}

int mvyfxgradientexpression::HitTest(TPoint* point) {
    if (grid_ == nullptr || point == nullptr) {
        return 0;
    }
    return curve_.HitTest(*point);
}

int mvyfxgradientexpression::ConstrainPoint(mvgridsnap* snap, double* x, double* y, int flags) {
    if (snap == nullptr) {
        return mvcurves2dresults::NoSnap;
    }
    if ((flags & SnapFirst) != 0) {
        snap->SetSnapMode(IsYOfX() ? mvgridsnap::SNAP_X : mvgridsnap::SNAP_Y);
        snap->SnapCartesian(x, y);
    }
    return IsYOfX() ? EvaluateY(y, *x) : EvaluateY(x, *y);
}

int mvyfxgradientexpression::EvaluateY(double* out, double v) {
    int code = 0;
    // A frozen branch evaluates its own text and needs no source; any other asks the source and is
    // undefined without one, leaving *out as it was. Guard needs the window's range on the
    // dependent axis, so without a grid the code is returned unguarded.
    if (IsFrozen()) {
        code = evaluator.Evaluate(out, v);
    } else if (source_ != nullptr) {
        code = source_->EvaluateGradient(out, v);
    } else {
        return mvexpressionresults::EvaluateUndefined;
    }
    if (grid_ == nullptr) {
        return code;
    }
    return IsYOfX() ? mvgradientcurve::Guard(code, *out, grid_->yMin, grid_->yMax)
                    : mvgradientcurve::Guard(code, *out, grid_->xMin, grid_->xMax);
}

void mvyfxgradientexpression::SetParent(mvaxisobject* parent, int index) {
    if (index == 0) {
        source_ = dynamic_cast<mvexpression*>(parent);
    }
}

void mvyfxgradientexpression::RemoveParent(mvaxisobject* parent, int) {
    if (parent == source_) {
        source_ = nullptr;
    }
}

void mvyfxgradientexpression::DetachFromParents(int first, int last) {
    // The base goes first, while GetParent still answers with the source; with source_ cleared
    // earlier it would find only null there.
    mvexpression::DetachFromParents(first, last);
    source_ = nullptr;
}

void mvyfxgradientexpression::CopyStartupOptions() {
    if (equation == nullptr) {
        return;
    }
    if (const auto* gradient =
            dynamic_cast<const mvcartesiangradientequationstartupoptions*>(equation->GetStartupOptions())) {
        options = *gradient;
    }
}

// Samples from start to finish (both included) at the options' step: the
// step is cut a hundredfold where the gradient starts or stops having a
// value (automatic ranges only) and samples snap to the axis pips and to
// pause points. A run off the window is broken so that only the lines to
// the edge stay, and so is a jump between far values of opposite signs.
int mvyfxgradientexpression::Plot() {
    std::vector<mvgradientsample>& samples = curve_.samples;
    samples.clear();
    pointCount = 0;
    double step = options.GetStep();
    const double start = options.GetStart();
    const double finish = options.GetFinish();
    // The negated comparisons also reject NaN. An unusable range leaves the buffer empty and still
    // counts as success; finish equal to start is accepted.
    if (grid_ == nullptr || !(step > 0.0) || !(finish >= start) || !std::isfinite(finish - start)) {
        return 1;
    }
    const double estimate =
        std::min((step + (finish - start)) / step + 1.5, double{mvgradientcurve::MaxSamples});
    samples.reserve(static_cast<size_t>(estimate));
    const bool automatic = options.IsAutomatic();
    const bool pips = automatic && options.GetEvaluateOnPips() != 0;
    const bool pauses =
        IsYOfX() && (options.PausesAtFunctionTurningPoints() || options.PausesAtGradientTurningPoints());
    const auto value = [this](const mvgradientsample& s) { return IsYOfX() ? s.y : s.x; };
    const auto code = [this](const mvgradientsample& s) { return IsYOfX() ? s.yCode : s.xCode; };
    const auto setCode = [this](mvgradientsample& s, int32_t c) { (IsYOfX() ? s.yCode : s.xCode) = c; };

    double x = start;
    if (pips) {
        SnapToPip(x, step);
    }
    mvgradientsample sample = curve_.SampleAt(x);
    bool marked = false;
    int32_t pausesMet = 0;
    int refinement = 0; // 1 heading for no value, 2 heading for a value
    while (samples.size() < mvgradientcurve::MaxSamples) {
        sample.pause = marked;
        double nextX = x + step;
        marked = false;
        if (pips) {
            SnapToPip(nextX, step);
        }
        if (pauses && SnapToPause(nextX, step)) {
            // The first pauseCounter pause points met get no mark. With a counter of 2, the points
            // counted as 0 and 1 stay plain and the third is the first to be marked.
            marked = pausesMet >= curve_.pauseCounter;
            ++pausesMet;
        }
        nextX = std::min(nextX, finish);
        mvgradientsample next = curve_.SampleAt(nextX);

        const size_t n = samples.size();
        if (code(sample) == 0 && OffWindow(value(sample))) {
            // A sample off the window is broken only between others off it. With a range of -10 to
            // 10, the values 8, 12, 15, 14, 9 lose just 15: 12 follows a value inside and 14
            // precedes one, so the lines crossing the edge keep their outer ends.
            const bool leadsIn = n == 0 || code(samples[n - 1]) == mvgradientsample::BreakCode ||
                                 (samples[n - 1].HasValue() && OffWindow(value(samples[n - 1])));
            if (leadsIn && OffWindow(value(next))) {
                setCode(sample, mvgradientsample::BreakCode);
            }
        }
        // With the same range, 12, 3, -15 counts as a jump: the outer values lie off the window on
        // opposite sides, so all three are broken, even the middle one inside it. Looking two
        // places back catches a jump when one sample happens to fall between.
        if (n >= 2 && OffWindow(value(sample)) && OffWindow(value(samples[n - 2])) && sample.HasValue() &&
            samples[n - 2].HasValue() && value(sample) * value(samples[n - 2]) < 0.0) {
            // An asymptote of the gradient: nothing joins the far values.
            setCode(sample, mvgradientsample::BreakCode);
            setCode(samples[n - 1], mvgradientsample::BreakCode);
            setCode(samples[n - 2], mvgradientsample::BreakCode);
        }
        samples.push_back(sample);
        if (x >= finish) {
            break;
        }

        if (automatic) {
            const int32_t here = code(sample);
            const int32_t ahead = code(next);
            double factor = 1.0;
            // At a step of 0.1, no value here and one ahead cut the step to 0.001, and next is
            // taken again closer to x. The fine step lasts until a sample with a value is reached,
            // then the factor 100 restores 0.1. Leaving the domain is the reverse: fine from the
            // last coarse value until a sample without one. refinement keeps the cut from being
            // applied twice.
            if (here != 0 && here != mvgradientsample::BreakCode && ahead == 0) {
                factor = refinement == 0 ? 1.0 / EdgeDivisor : 1.0;
                refinement = 2;
            } else if (here == 0 && ahead != 0) {
                factor = refinement == 0 ? 1.0 / EdgeDivisor : 1.0;
                refinement = 1;
            } else if ((refinement == 2 && here == 0) || (refinement == 1 && here != 0)) {
                factor = EdgeDivisor;
                refinement = 0;
            }
            if (factor != 1.0) {
                step *= factor;
                nextX = std::min(x + step, finish);
                next = curve_.SampleAt(nextX);
                marked = false;
            }
        }
        // At x = 1e16 a step of 1 rounds back to x. Without this test the loop would store the
        // same sample again and again until MaxSamples is reached.
        if (!(nextX > x)) {
            break; // the step no longer moves x
        }
        x = nextX;
        sample = next;
    }
    pointCount = static_cast<int32_t>(samples.size());
    return 1;
}

int mvyfxgradientexpression::PrepareEvaluator() {
    const int prepared = mvexpression::PrepareEvaluator();
    // Only a frozen branch evaluates its own text; otherwise the gradient comes from the source
    // and the base's result is final.
    if (prepared < 1 || !IsFrozen()) {
        return prepared;
    }
    evaluator.SetMainVariableName(mvstring(u"x"));
    return evaluator.Parse(GetText().Mid(2, GetText().GetLength() - 1));
}

mvconstantlist* mvyfxgradientexpression::GetConstantList() {
    return source_ != nullptr ? source_->GetConstantList() : nullptr;
}

// Helpers.

// The turning points of curve from the window's left edge on, each found
// once: the solver wraps round to the first when none is left.
void mvyfxgradientexpression::FindPausePoints(mvaxisobject& curve) {
    mvequationsolver solver(mvequationsolver::MODE_STATIONARY);
    solver.SetCurves(grid_, &curve, nullptr);
    if (!(grid_->GetXPixelWorld() > 0.0)) {
        // Not laid out yet: the sampling's step stands for a pixel.
        solver.SetPixelStep((grid_->xMax - grid_->xMin) /
                            mvcartesianequationstartupoptions::StepsAcrossWindow);
    }
    const double searchStep = solver.GetPixelStep();
    // Two steps out makes the first search begin one step left of the window, so a turning point
    // on the edge is not missed. Later searches begin one step past the last find to avoid finding
    // it again, and a result not beyond a means the solver has wrapped.
    double a = grid_->xMin - 2 * searchStep;
    for (int found = 0; found < MaxPausePoints; ++found) {
        if (solver.FindSolution(a + searchStep) != 1 || !(solver.GetXResult() > a)) {
            break;
        }
        a = solver.GetXResult();
        pausePoints_.push_back({a, solver.GetYResult()});
    }
}

// The x of the pause points in ascending order; none when plotting does
// not pause.
std::vector<double> mvyfxgradientexpression::PauseValues() const {
    std::vector<double> values;
    if (!IsYOfX() || !(options.PausesAtFunctionTurningPoints() || options.PausesAtGradientTurningPoints())) {
        return values;
    }
    for (const pausepoint& point : pausePoints_) {
        values.push_back(point.x);
    }
    // Recalculate appends the gradient's points after the function's, so the list as a whole need
    // not ascend in x.
    std::sort(values.begin(), values.end());
    return values;
}

bool mvyfxgradientexpression::SnapToPip(double& v, double step) const {
    if (IsYOfX()) {
        return mvadaptivesampler::SnapToPip(v, step, grid_->GetFirstXTick(), grid_->xTickStep, grid_->xMax);
    }
    return mvadaptivesampler::SnapToPip(v, step, grid_->GetFirstYTick(), grid_->yTickStep, grid_->yMax);
}

bool mvyfxgradientexpression::SnapToPause(double& v, double step) const {
    for (const pausepoint& point : pausePoints_) {
        // The interval is half open, so a point midway between two neighbouring steps belongs to
        // only one. With v = 1 and step 0.1 it runs from 0.95 up to but not including 1.05, and a
        // point at 1.03 replaces v. Of several, the first in the list wins.
        if (v - step / 2 <= point.x && point.x < v + step / 2) {
            v = point.x;
            return true;
        }
    }
    return false;
}

bool mvyfxgradientexpression::OffWindow(double value) const {
    const double low = IsYOfX() ? grid_->yMin : grid_->xMin;
    const double high = IsYOfX() ? grid_->yMax : grid_->xMax;
    // Written as a negation so that NaN counts as off the window; values exactly on the edge are
    // inside. Callers must have checked grid_.
    return !(value >= low && value <= high);
}

// Persistence
//
// Record, version 1: the mvexpression part (word32 2, then its record).
// The source comes back as the parent of the mvaxisobject part; options,
// pause points and samples come from the equation when it rebuilds.

void mvyfxgradientexpression::Streamer::Write(opstream& os) const {
    WriteBaseObject<mvexpression>(GetObject(), os);
}

int mvyfxgradientexpression::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    // A record of another version is refused before anything is read from it.
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    ReadBaseObject<mvexpression>(GetObject(), is);
    return is.result();
}

REGISTER_STREAMABLE(mvyfxgradientexpression);
REGISTER_OBJECT_TYPE(mvyfxgradientexpression, mvyfxgradientexpression::TypeId);
