/*
 * Turns the typed pair x=f(t), y=g(t) into a drawable curve. AttachToEquation splits the text,
 * PrepareEvaluator parses each half into its own evaluator, and CopyStartupOptions takes the
 * equation's range. Prepare then has Plot fill the sample buffer, which Draw and HitTest read; in
 * direct mode Draw traces from the formulas instead and keeps its place in trace and phase. An
 * open range is followed forwards and then backwards, and both ways overwrite start and finish in
 * the branch's own options, which is why copiedFrom_ keeps the values as the equation gave them.
 */
#include "curves2d/mvparametricexpression.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <new>
#include <optional>

#include "core/mvstreams.h"
#include "core/mvstringlocale.h"
#include "curves2d/mvcurves2dresults.h"
#include "curves2d/mvparametercurve.h"
#include "curves2d/mvrunpainter.h"
#include "curves2d/mvsampledcurve.h"
#include "expressions/mvbranchregistration.h"
#include "expressions/mvequation.h"
#include "expressions/mvequationtext.h"
#include "objects2d/constructions/mvgridsnap.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TStreamableClass.h"
#include "scenes2d/mvgrid.h"

namespace {

// The flags of ConstrainPoint and GetPointParameter.
constexpr int FindNearest = 0x1;
// GetPointParameter tests this bit first, so it wins when both are set.
constexpr int PointAtParameter = 0x2;
// Numbers of language texts: the first stands in for x and y in the status line when a point has
// no value, the second reports that the start search found nothing.
constexpr int StatusInvalid = 16300;
constexpr int StatusNoStart = 16392;
// The start search: how far and in what steps t goes either way.
constexpr double SearchLimit = 100.0;
constexpr double SearchStep = 1.0;
constexpr double DegreesSearchLimit = 360.0;
constexpr double DegreesSearchStep = 22.5;

} // namespace

// Construction.

mvparametricexpression::mvparametricexpression() = default;

mvparametricexpression::mvparametricexpression(mvequation* owner, const mvstring& branchText)
    : mvexpression(owner, branchText) {}

mvparametricexpression::mvparametricexpression(StreamableInit)
    : mvexpression(streamableInit), options(streamableInit), copiedFrom_(streamableInit) {}

mvparametricexpression::~mvparametricexpression() = default;

// Overridden operations, in slot order.

int mvparametricexpression::Prepare(int flags) {
    // Plot sets sampled_ even when it ends with an empty buffer, so a range that cannot be sampled
    // is not tried again at each call. Without a page it stays false and the next call tries
    // again.
    if (!sampled_) {
        const int result = Plot();
        if (result < 1) {
            return result;
        }
    }
    return mvaxisobject::Prepare(flags);
}

int mvparametricexpression::Invalidate(int flags) {
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    std::vector<mvvalidatedparametricvalues>().swap(samples);
    sampled_ = false;
    return mvexpression::Invalidate(flags);
}

void mvparametricexpression::Draw(TDC* dc, int repaint, int) {
    if (grid_ == nullptr || dc == nullptr) {
        return;
    }
    if (drawOptions_.drawingMode == mvsampledcurve::DirectMode) {
        DrawDirect(*dc, repaint);
        return;
    }
    mvsampledcurve::Progress(*this, repaint, [&](int32_t from, int32_t to) { DrawSamples(*dc, from, to); });
}

// The forward and the backward walks are separate pieces of the curve.
int mvparametricexpression::HitTest(TPoint* point) {
    if (point == nullptr) {
        return 0;
    }
    const auto count = static_cast<int32_t>(samples.size());
    // Invalidate empties the samples but leaves backwardFrom_ as it was, so the minimum keeps the
    // split inside the buffer. Testing the two pieces apart avoids a hit on a segment from the end
    // of the forward walk back to its start, which is not part of the curve.
    const int32_t split = std::min(backwardFrom_, count);
    return mvsampledcurve::HitTestSamples(grid_, samples.data(), split, *point,
                                          mvsampledcurve::PAIRS_CONSECUTIVE_ON_WINDOW) != 0 ||
                   mvsampledcurve::HitTestSamples(grid_, samples.data() + split, count - split, *point,
                                                  mvsampledcurve::PAIRS_CONSECUTIVE_ON_WINDOW) != 0
               ? 1
               : 0;
}

int mvparametricexpression::ConstrainPoint(mvgridsnap* snap, double* x, double* y, int flags) {
    return mvparametercurve::Constrain(*this, snap, options.start, options.finish, x, y, flags);
}

int mvparametricexpression::GetPointParameter(mvgridsnap* snap, double* x, double* y, double* t, int flags) {
    if (snap == nullptr) {
        return mvcurves2dresults::NoSnap;
    }
    double from = 0.0;
    double to = 0.0;
    GetSearchRange(from, to);
    // The caller's t is changed to the value held in the range: with 0 to 360, a t of 400 comes
    // back as 360. The upper bound is never below from, as std::clamp requires, so a finish below
    // the start holds t at the start. When x fails, y is not evaluated.
    if ((flags & PointAtParameter) != 0) {
        *t = std::clamp(*t, from, std::max(from, to));
        const int code = EvaluateXAt(x, *t);
        return code >= 0 ? EvaluateYAt(y, *t) : code;
    }
    if ((flags & FindNearest) != 0) {
        // The snap object is switched to θ and stays so after the call; its θ step is the step of
        // the search over t.
        snap->SetSnapMode(mvgridsnap::SNAP_THETA);
        mvparametercurve::FindNearest(*this, from, to, snap->thetaStep, *x, *y, *t);
        return 0;
    }
    return mvcurves2dresults::NoSnap;
}

int mvparametricexpression::EvaluateXAt(double* out, double t) {
    // Without a page there is no window to measure against, so the value is returned without a
    // limit.
    if (grid_ == nullptr) {
        return evaluator.Evaluate(out, t);
    }
    return mvparametercurve::EvaluateWithin(evaluator, t, out, grid_->xMin, grid_->xMax);
}

int mvparametricexpression::EvaluateYAt(double* out, double t) {
    if (grid_ == nullptr) {
        return yEvaluator.Evaluate(out, t);
    }
    return mvparametercurve::EvaluateWithin(yEvaluator, t, out, grid_->yMin, grid_->yMax);
}

int mvparametricexpression::EvaluateGradient(double* out, double t) {
    if (grid_ == nullptr) {
        return mvcurves2dresults::NoSnap;
    }
    return mvparametercurve::Gradient(*this, *grid_, t, out);
}

// A half that cannot be converted ends the conversion: it and the halves
// after it stay empty, and the table still has its two rows.
mvstring mvparametricexpression::GetDetailsText(int flags) {
    if ((flags & DETAILS_MATHML) == 0) {
        return mvexpression::GetDetailsText(flags);
    }
    const mvstring separator = GetListSeparator(LOCALE_USER_DEFAULT);
    // Without a separator the whole description becomes the first row and the second row stays
    // empty.
    const int at = GetDescription().Find(separator, 0);
    const mvstring first = at >= 0 ? mvequationtext::TextBefore(GetDescription(), at) : GetDescription();
    const mvstring second =
        at >= 0 ? mvequationtext::TextFrom(GetDescription(), at + separator.GetLength()) : mvstring();
    const mvstring firstMathML = mvequation::MathMLOf(first);
    const mvstring secondMathML = firstMathML.IsEmpty() ? mvstring() : mvequation::MathMLOf(second);
    return mvstring(u"<mtable linebreak='true' columnalign='left'>\n<mtr>\n<mtd>\n") + firstMathML +
           mvstring(u"</mtd>\n</mtr>\n<mtr>\n<mtd>\n") + secondMathML +
           mvstring(u"</mtd>\n</mtr>\n</mtable>\n");
}

void mvparametricexpression::AttachToEquation(mvgrid* grid, mvconstantlist* list, int32_t code,
                                              int32_t kind) {
    // The base call comes first, since the page and the trigonometric code must be in place before
    // the branch is prepared. The separator comes from the user's locale, so the same text may
    // split on one system and not on another.
    mvexpression::AttachToEquation(grid, list, code, kind);
    const mvstring separator = GetListSeparator(LOCALE_USER_DEFAULT);
    const int at = GetText().Find(separator, 0);
    // A text without a separator leaves xText and yText as they were.
    if (at < 0) {
        return;
    }
    const mvstring first = mvequationtext::TextBefore(GetText(), at);
    const mvstring second = mvequationtext::TextFrom(GetText(), at + separator.GetLength());
    // The first letter tells which half is which, so the pair may be typed in either order: with
    // ";" as separator, "y=t^2;x=t" gives xText "x=t" and yText "y=t^2". Any other first letter
    // leaves both texts unchanged.
    switch (mvequationtext::CharAt(GetText(), 0)) {
    case u'x':
        xText = first;
        yText = second;
        break;
    case u'y':
        xText = second;
        yText = first;
        break;
    default:
        break;
    }
}

// The copy keeps the range a walk found while the equation's options stay
// as they were; other options make the samples of no use.
void mvparametricexpression::CopyStartupOptions() {
    if (equation == nullptr) {
        return;
    }
    auto* parametric = dynamic_cast<mvparametricequationstartupoptions*>(equation->GetStartupOptions());
    if (parametric == nullptr) {
        return;
    }
    // The equation's own options are brought up to date first, so the comparison below sees the
    // current angle unit.
    if (parametric->IsAutomatic()) {
        parametric->SetAutomaticRange();
    }
    // The comparison is with copiedFrom_, not options, because a walk changes the range in
    // options. If the equation gives -5 to 5 and the walk ended at -3 and 4, comparing with
    // options would throw good samples away each time. The page and the text are still taken over.
    if (sampled_ && parametric->SameRange(copiedFrom_)) {
        options.grid = parametric->grid;
        options.SetEquationText(parametric->GetEquationText());
        return;
    }
    std::vector<mvvalidatedparametricvalues>().swap(samples);
    sampled_ = false;
    pointCount = 0;
    // Both copies start out equal; Plot and the direct trace then change only options.
    options = *parametric;
    copiedFrom_ = *parametric;
}

int mvparametricexpression::Plot() {
    if (grid_ == nullptr) {
        return 1;
    }
    std::vector<mvvalidatedparametricvalues>().swap(samples);
    pointCount = 0;
    backwardFrom_ = 0;
    // Set before the early returns below, so an empty result also counts as sampled until
    // Invalidate or new options clear it.
    sampled_ = true;
    const double h = options.step;
    const bool open = IsOpenRange();
    double t0 = options.start;
    double end = options.finish;
    if (open) {
        const bool found = FindStart(t0);
        // The status text changes only when the outcome differs from the last search, so repeated
        // plots do not overwrite other messages. After a failed search t0 is 0 and the walk still
        // starts there.
        if (found != startFound) {
            ShowStatusText(found ? mvstring() : mvstring::LoadLanguageText(StatusNoStart), false);
            startFound = found;
        }
        walkStart_ = t0;
        end = t0 + OpenRangeSteps * h;
    }
    // Must come before the capacity is worked out, which divides by the step and is cast to an
    // unsigned size.
    if (!RangeFits()) {
        return 1;
    }
    // For 0 to 360 by 1 this is 361 + 1 + 0.5, cut to 362, one more than the 361 samples the walk
    // adds. An open range reserves for both walks, each with its starting point. If the memory is
    // refused, the curve stays empty and the call still returns 1.
    const double capacity = open ? 2.0 * (OpenRangeSteps + 1) + 1 : std::trunc((end - t0 + h) / h + 1 + 0.5);
    try {
        samples.reserve(static_cast<size_t>(capacity));
    } catch (const std::bad_alloc&) {
        return 1;
    }
    double endedAt = 0.0;
    // Only an open range can make Walk return false. The finish then lies one step past the sample
    // at which the curve left.
    if (!Walk(t0, end, h, endedAt)) {
        options.finish = endedAt + h;
    }
    // Recorded between the two walks, so it marks the first backward sample; for a fixed range it
    // equals the sample count. The backward walk samples t0 again, so its piece begins at the same
    // point as the forward one.
    backwardFrom_ = static_cast<int32_t>(samples.size());
    if (open && !Walk(t0, t0 - OpenRangeSteps * h, -h, endedAt)) {
        options.start = endedAt - h;
    }
    pointCount = static_cast<int32_t>(samples.size());
    return 1;
}

int mvparametricexpression::PrepareEvaluator() {
    mvexpression::PrepareEvaluator();
    const mvstring t(u"t");
    evaluator.SetMainVariableName(t);
    // Two characters are skipped to drop "x=", so "x=cos(t)" is parsed as "cos(t)". A failure here
    // returns before y is parsed.
    const int xCode = evaluator.Parse(mvequationtext::TextFrom(xText, 2));
    if (xCode < 1) {
        return xCode;
    }
    // The y evaluator belongs to this class, so it needs its own constants, angle mode and
    // variable name, all set before its text is parsed.
    yEvaluator.SetConstantList(constants);
    if (grid_ != nullptr) {
        yEvaluator.SetAngleMode(grid_->angleUnit, false);
    }
    yEvaluator.SetMainVariableName(t);
    return yEvaluator.Parse(mvequationtext::TextFrom(yText, 2));
}

int mvparametricexpression::SetConstantValue(const mvstring& constantName, double newValue) {
    const int result = mvexpression::SetConstantValue(constantName, newValue);
    // Both formulas may use the constant, so both evaluators must get the value; y is left alone
    // when the base call reports less than 1.
    return result >= 1 ? yEvaluator.SetConstantValue(constantName, newValue) : result;
}

// New operations.

bool mvparametricexpression::IsOpenRange() const {
    // A walk changes the start and finish but not the mode, so the range stays open after it has
    // been sampled.
    return options.IsAutomatic() && GetTrigCode() == mvequation::TRIG_NONE;
}

// Helpers.

int mvparametricexpression::PointAt(double t, double& x, double& y) {
    const int code = EvaluateXAt(&x, t);
    return code < 0 ? code : EvaluateYAt(&y, t);
}

bool mvparametricexpression::FindStart(double& t) {
    t = 0.0;
    if (grid_ == nullptr) {
        return false;
    }
    const bool degreeSteps =
        grid_->angleUnit == mvgrid::DEGREES &&
        (GetTrigCode() == mvequation::TRIG_DIRECT || GetTrigCode() == mvequation::TRIG_INVERSE);
    const double limit = degreeSteps ? DegreesSearchLimit : SearchLimit;
    const double step = degreeSteps ? DegreesSearchStep : SearchStep;
    // 100 / 1 gives 100, and the loop includes both ends: it tries 0 to 100, then 0 again and -1
    // to -100. The first point that can be evaluated and lies in the window wins, so a positive t
    // is preferred to a nearer negative one.
    const auto count = static_cast<int>(limit / step);
    for (const double direction : {1.0, -1.0}) {
        for (int k = 0; k <= count; ++k) {
            double x = 0.0;
            double y = 0.0;
            const double candidate = direction * k * step;
            if (PointAt(candidate, x, y) >= 0 && !OffWindow(x, y)) {
                t = candidate;
                return true;
            }
        }
    }
    return false;
}

// Each sample takes the values looked up ahead by the one before it (their
// t held at the limit), so each costs one evaluation of x and of y.
bool mvparametricexpression::Walk(double from, double limit, double step, double& endedAt) {
    const bool open = IsOpenRange();
    mvvalidatedparametricvalues ahead;
    for (int64_t k = 0;; ++k) {
        // t is computed from k rather than added up, so rounding errors do not build up over
        // thousands of steps.
        const double t = from + static_cast<double>(k) * step;
        // The bound is one step past the limit so that the limit itself gets a sample. From 0 to 1
        // by 0.3 the fifth t is 1.2, which is below 1.3, and its sample was looked up at 1. The
        // negated comparison also ends the loop when t is not a number.
        if (step > 0 ? !(t < limit + step) : !(t > limit + step)) {
            return true;
        }
        mvvalidatedparametricvalues sample;
        if (k == 0) {
            sample.t = t;
            sample.firstCode = EvaluateXAt(&sample.first, t);
            sample.secondCode = EvaluateYAt(&sample.second, t);
        } else {
            sample = ahead;
        }
        const double next = from + static_cast<double>(k + 1) * step;
        ahead.t = step > 0 ? std::min(next, limit) : std::max(next, limit);
        ahead.firstCode = EvaluateXAt(&ahead.first, ahead.t);
        ahead.secondCode = EvaluateYAt(&ahead.second, ahead.t);
        // A point far off the window between two others off it is not drawn;
        // an open range ends there.
        const bool aheadOff =
            ahead.IsValid() ? OffWindow(ahead.first, ahead.second) : OffWindow(sample.first, sample.second);
        // When the next point has no value, the test above uses the sample's own position, so a
        // sample off the window counts as having nothing visible after it.
        bool leaves = false;
        // All three points must be off the window. A sample off it beside a visible one keeps its
        // codes, so the line still runs out to the window's edge.
        if (sample.firstCode == 0 && sample.secondCode == 0 && OffWindow(sample.first, sample.second) &&
            aheadOff) {
            // The sample before may already carry the off-window mark, so the mark is tested as
            // well as the position. The first sample has none before it, and only it and the next
            // one decide.
            const mvvalidatedparametricvalues* before = k > 0 ? &samples.back() : nullptr;
            if (before == nullptr || mvsampledcurve::IsOffWindow(*before) ||
                (before->IsValid() && OffWindow(before->first, before->second))) {
                sample.firstCode = sample.secondCode = mvsampledcurve::OffWindowCode;
                // A fixed range goes on after the mark, as the curve may come back into the
                // window.
                leaves = open;
            }
        }
        sample.screenX = grid_->WorldToPixelX(sample.first);
        sample.screenY = grid_->WorldToPixelY(sample.second);
        samples.push_back(sample);
        // The sample is stored before the walk ends, so the leaving point is in the buffer and
        // endedAt is its t.
        if (leaves) {
            endedAt = sample.t;
            return false;
        }
    }
}

// The forward and backward walks are drawn as separate pieces.
void mvparametricexpression::DrawSamples(TDC& dc, int32_t from, int32_t to) {
    const auto count = static_cast<int32_t>(samples.size());
    const int32_t last = std::min(to, count - 1);
    if (count > 0 && !TColor(mvsampledcurve::CurveColour(*this)).IsNone()) {
        mvrunpainter painter(dc, *this, mvrunpainter::PEN_LINE_STYLE | mvrunpainter::PEN_THIN_COSMETIC);
        for (int32_t i = std::max(from, 0); i <= last; ++i) {
            // A run ends at a sample that cannot be drawn, leaving a gap, and at the first
            // backward sample, which would otherwise be joined to the last forward one.
            if (i == backwardFrom_ || !mvsampledcurve::IsDrawable(samples[i])) {
                painter.EndRun();
            }
            if (mvsampledcurve::IsDrawable(samples[i])) {
                painter.Add(samples[i].screenX, samples[i].screenY);
            }
        }
        painter.EndRun();
    }
    // Runs even when the curve has no colour, so progress does not depend on anything being drawn.
    if (mvparametercurve::FinishDrawingStep(*this, from, to, count)) {
        ShowProgress(dc, last);
    }
}

void mvparametricexpression::ShowProgress(TDC& dc, int32_t index) {
    const mvvalidatedparametricvalues& sample = samples[index];
    // The marker needs a pixel position from valid values; the status line below is written for an
    // invalid sample too, with the invalid text for x and y.
    if (sample.firstCode == 0 && sample.secondCode == 0) {
        TPoint marker(sample.screenX, sample.screenY);
        DrawPointMarker(dc, marker, false);
    }
    if (GetPlotState() == PLOT_PLOTTING) {
        ShowStatusText(StatusText(sample.t, sample.first, sample.second, sample.IsValid()), false);
    }
}

// The plot-state machine of direct plotting: the pair is traced from the
// formulas, a chunk of steps at a time (mvparametertrace::PlotRange for a
// fixed range); an open range traces forwards from 0 until the curve
// leaves the window, then backwards from 0.
void mvparametricexpression::DrawDirect(TDC& dc, int repaint) {
    const bool open = IsOpenRange();
    // A range that cannot be stepped through is reported as complete at once, so the plot does not
    // stay in a running state.
    if (!RangeFits()) {
        SetPlotState(PLOT_COMPLETE);
        return;
    }
    mvparametertrace::curve shape;
    shape.point = [this](double t, double& x, double& y, double&) { return PointAt(t, x, y); };
    shape.status = [this](double t, double x, double y, double, bool valid) {
        return StatusText(t, x, y, valid);
    };
    shape.open = open;
    // An open trace always begins at 0, without the start search that Plot makes, and has no
    // finish until the curve leaves the window.
    shape.first = open ? 0.0 : options.start;
    shape.finish = open ? DBL_MAX : options.finish;
    if (!open) {
        mvparametertrace::PlotRange(*this, trace, dc, shape, options.start, options.finish, options.step,
                                    repaint);
        return;
    }
    if (repaint != 0) {
        mvparametertrace::ForgetMarks(trace);
    }
    const double h = options.step;
    // The chunk is a length in t, not a count: 50 steps of 0.1 cover 5. A negative chunk size
    // counts as 0.
    const double chunk = std::max(GetChunkSize(), 0) * h;
    mvparametertrace tracer(*this, trace, dc, shape);
    const int32_t state = plotState_;
    const bool redraw = repaint != 0;
    bool quiet = true;
    // Earlier traces wrote their leaving points into options, so the automatic range is taken
    // again along with the reset of pen, marker and phase.
    const auto restart = [&] {
        trace.stepCounter = 0;
        trace.penUp = 1;
        trace.markerShown = 0;
        options.SetAutomaticRange();
        phase = PHASE_FORWARD;
    };
    switch (state) {
    case PLOT_COMPLETE:
    case PLOT_ALL_NOW:
        if (state == PLOT_COMPLETE && !redraw) {
            return;
        }
        restart();
        // One quiet call draws the whole curve: forwards until it leaves, then backwards from 0
        // until it leaves again.
        TraceOpen(tracer, 0.0, DBL_MAX, true, -DBL_MAX);
        break;
    case PLOT_START:
        if (redraw) {
            return;
        }
        // A trace that is not quiet stops after its chunk, and also when it turns back, so the
        // last argument is not used here.
        quiet = false;
        restart();
        SetPlotState(PLOT_PLOTTING);
        trace.next = 0.0;
        TraceOpen(tracer, 0.0, chunk, false, 0.0);
        break;
    case PLOT_PLOTTING:
    case PLOT_PAUSED:
        if (redraw) {
            // Saved first because TraceOpen sets trace.next to 0 when it turns back. It is the t
            // of the step still to come, so the redraw stops one step short of it.
            const double interrupted = trace.next;
            trace.stepCounter = 0;
            trace.penUp = 1;
            trace.markerShown = 0;
            if (phase == PHASE_FORWARD) {
                tracer.Trace(0.0, interrupted - h, h, true);
            } else {
                // The whole forward part is drawn again before the backward one. With h = 0.1 and
                // an interrupted t of -2, the backward part is redrawn down to -1.9.
                phase = PHASE_FORWARD;
                TraceOpen(tracer, 0.0, DBL_MAX, true, interrupted + h);
            }
        } else if (state == PLOT_PLOTTING) {
            quiet = false;
            // The next chunk continues from trace.next, upwards or downwards according to the
            // phase.
            const double toward = phase == PHASE_FORWARD ? trace.next + chunk : trace.next - chunk;
            TraceOpen(tracer, trace.next, toward, false, 0.0);
        } else {
            return;
        }
        break;
    case PLOT_FINISH:
        // The marks go before the rest is drawn in one quiet run from where the trace stood.
        tracer.RemoveMarks();
        TraceOpen(tracer, trace.next, phase == PHASE_FORWARD ? DBL_MAX : -DBL_MAX, true, -DBL_MAX);
        break;
    default:
        return;
    }
    if (phase == PHASE_DONE) {
        tracer.RemoveMarks();
        SetPlotState(PLOT_COMPLETE);
        trace.markerShown = 0;
        trace.penUp = 1;
    } else if (quiet) {
        // trace.next is one step ahead of the last point traced, so the marks go back by one step:
        // up in the backward phase, down in the forward one.
        tracer.ShowMarksAtLast(phase == PHASE_BACKWARD ? trace.next + h : trace.next - h);
    }
}

void mvparametricexpression::TraceOpen(mvparametertrace& tracer, double u, double v, bool quiet,
                                       double back) {
    const double h = options.step;
    bool left = false;
    double leftAt = 0.0;
    // When the curve does not leave within u to v, the phase stays and a later call goes on from
    // there.
    if (phase == PHASE_FORWARD) {
        tracer.Trace(u, v, h, quiet, &left, &leftAt);
        if (!left) {
            return;
        }
        options.finish = leftAt;
        phase = PHASE_BACKWARD;
        trace.next = 0.0;
        // Lifting the pen keeps the leaving point from being joined to the point at 0, where the
        // backward part begins.
        trace.penUp = 1;
        // A trace that is not quiet ends its chunk here; the next Draw starts the backward part. A
        // quiet one falls through and traces from 0 to back at once.
        if (!quiet) {
            return;
        }
        u = 0.0;
        v = back;
    }
    if (phase == PHASE_BACKWARD) {
        tracer.Trace(u, v, -h, quiet, &left, &leftAt);
        if (left) {
            options.start = leftAt;
            // Both ends are known now, and DrawDirect sets the plot state to complete when it sees
            // this phase.
            phase = PHASE_DONE;
            trace.next = 0.0;
        }
    }
}

// One flag covers both values, so when either x or y fails both show the invalid text. Without a
// page four is used as the precision.
mvstring mvparametricexpression::StatusText(double t, double x, double y, bool valid) const {
    const int precision = grid_ != nullptr ? grid_->precision : 4;
    const mvstring separator = GetListSeparator(LOCALE_USER_DEFAULT);
    const mvstring invalid = mvstring::LoadLanguageText(StatusInvalid);
    return mvstring(u"t = ") + mvstring(t, precision) + separator + mvstring(u" x = ") +
           (valid ? mvstring(x, precision) : invalid) + separator + mvstring(u" y = ") +
           (valid ? mvstring(y, precision) : invalid);
}

bool mvparametricexpression::RangeFits() const {
    if (IsOpenRange()) {
        // Start and finish are not checked, since an open range finds its own ends. The step must
        // be positive because the walks choose their direction by its sign.
        return options.step > 0.0 && std::isfinite(options.step);
    }
    return mvparametercurve::RangeFits(options.start, options.finish, options.step);
}

void mvparametricexpression::GetSearchRange(double& from, double& to) const {
    if (IsOpenRange()) {
        // With a step of 0.1 and a walk that started at 3, 10000 steps each way give -997 to 1003.
        // This is the widest range the walks could cover, not the part they sampled.
        from = walkStart_ - OpenRangeSteps * options.step;
        to = walkStart_ + OpenRangeSteps * options.step;
        return;
    }
    from = options.start;
    to = options.finish;
}

// Persistence
//
// Record, version 1: word32 2 (the version of the mvexpression part), then
// the mvexpression record, then the x text and the y text (embedded mvstring
// objects). Samples, trace state and options are not stored: the equation
// copies its options in again.

void mvparametricexpression::Streamer::Write(opstream& os) const {
    const mvparametricexpression& branch = *GetObject();
    // The base part comes first and the x text before the y text; Read depends on this order.
    WriteBaseObject<mvexpression>(&branch, os);
    WriteEmbeddedObject(os, branch.xText);
    WriteEmbeddedObject(os, branch.yText);
}

int mvparametricexpression::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvparametricexpression& branch = *GetObject();
    // If the base part fails, the texts are not read and keep what they held.
    if (ReadBaseObject<mvexpression>(&branch, is) != PS_OK) {
        return is.result();
    }
    ReadEmbeddedObject(is, branch.xText);
    ReadEmbeddedObject(is, branch.yText);
    // The phase is not in the record, so a trace of the restored branch begins with the forward
    // part.
    branch.phase = PHASE_FORWARD;
    return is.result();
}

REGISTER_STREAMABLE(mvparametricexpression);
REGISTER_OBJECT_TYPE(mvparametricexpression, mvparametricexpression::TypeId);
REGISTER_BRANCH_CLASS(mvparametricexpression, mvparametricexpression::TypeId);
