/*
 * Samples, draws and evaluates a branch r = f(θ) by finding r first and turning it with θ into x
 * and y. CopyStartupOptions takes the range from the equation, Prepare lets Plot fill the samples
 * once, PlaceSamples gives them positions and Draw joins them; in direct mode Draw traces the
 * formula through PointAt instead. Invalidate or a changed range drops the samples, so that the
 * next Prepare makes them again. θ stays in the grid's angle unit until ToRadians converts it for
 * a sine or cosine. A code below 0 means there is no point.
 */
#include "curves2d/mvpolarexpression.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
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
// Tested before FindNearest in GetPointParameter, so it wins when both flags are set.
constexpr int PointAtParameter = 0x2;
constexpr int StatusInvalid = 16300;
// The rotation of mvturningangle is taken afresh this often.
constexpr int64_t ResyncSteps = 64;

// cos and sin of start + k·step for k = 0, 1, 2 ... by turning through the
// step: a sine and a cosine cost as much as evaluating a plain formula, a
// turn a few multiplications. Taken afresh every ResyncSteps steps, so
// that rounding cannot build up.
class mvturningangle {
public:
    // Both angles are in radians.
    mvturningangle(double start, double step)
        : start_(start), step_(step), cosStep_(std::cos(step)), sinStep_(std::sin(step)) {
        Take(0);
    }
    void Next() {
        // Steps 64, 128 and so on are computed directly, the ones between by turning from the step
        // before.
        if (++k_ % ResyncSteps == 0) {
            Take(k_);
            return;
        }
        // The addition formulas for cos(u + v) and sin(u + v). The new cosine waits in c because
        // the line for the sine still needs the old one.
        const double c = cos_ * cosStep_ - sin_ * sinStep_;
        sin_ = sin_ * cosStep_ + cos_ * sinStep_;
        cos_ = c;
    }
    double Cos() const { return cos_; }
    double Sin() const { return sin_; }

private:
    void Take(int64_t k) {
        // Multiplying by k, not adding up steps, keeps earlier rounding out of the fresh angle.
        const double angle = start_ + static_cast<double>(k) * step_;
        cos_ = std::cos(angle);
        sin_ = std::sin(angle);
    }

    double start_;
    double step_;
    double cosStep_;
    double sinStep_;
    int64_t k_ = 0;
    double cos_ = 1.0;
    double sin_ = 0.0;
};

} // namespace

// Construction.

mvpolarexpression::mvpolarexpression() = default;

mvpolarexpression::mvpolarexpression(mvequation* owner, const mvstring& branchText)
    : mvexpression(owner, branchText) {}

// The record holds no options; they arrive with CopyStartupOptions.
mvpolarexpression::mvpolarexpression(StreamableInit)
    : mvexpression(streamableInit), options(streamableInit) {}

mvpolarexpression::~mvpolarexpression() = default;

// Overridden operations, in slot order.

// A failed first point leaves the caller's values as the starting bounds.
void mvpolarexpression::GetExtent(double* xFrom, double* xTo, double* yFrom, double* yTo) {
    if (grid_ == nullptr || !RangeFits()) {
        return;
    }
    // The extent has its own fixed number of steps, so its cost does not depend on the plotting
    // step. The loop includes both ends of the range.
    const double step = (options.finish - options.start) / ExtentSteps;
    bool first = true;
    for (int i = 0; i <= static_cast<int>(ExtentSteps); ++i) {
        double x = 0.0;
        double y = 0.0;
        double r = 0.0;
        // Any code but 0 drops the point, even a positive one, for which PointAt still gives
        // coordinates.
        if (PointAt(options.start + i * step, x, y, r) != 0) {
            continue;
        }
        *xFrom = first ? x : std::min(*xFrom, x);
        *xTo = first ? x : std::max(*xTo, x);
        *yFrom = first ? y : std::min(*yFrom, y);
        *yTo = first ? y : std::max(*yTo, y);
        first = false;
    }
}

int mvpolarexpression::Prepare(int flags) {
    // Without a grid, Plot returns 1 but leaves sampled_ false, so a later call tries again.
    if (!sampled_) {
        const int result = Plot();
        if (result < 1) {
            return result;
        }
    }
    return mvaxisobject::Prepare(flags);
}

int mvpolarexpression::Invalidate(int flags) {
    // Swapping with an empty vector gives the memory back, which clear() need not do.
    std::vector<mvvalidatedpolarvalues>().swap(samples);
    sampled_ = false;
    return mvexpression::Invalidate(flags);
}

void mvpolarexpression::Draw(TDC* dc, int repaint, int) {
    if (grid_ == nullptr || dc == nullptr) {
        return;
    }
    // Direct mode must branch off here, as it keeps its own progress in trace and needs no
    // samples.
    if (drawOptions_.drawingMode == mvsampledcurve::DirectMode) {
        DrawDirect(*dc, repaint);
        return;
    }
    mvsampledcurve::Progress(*this, repaint, [&](int32_t from, int32_t to) { DrawSamples(*dc, from, to); });
}

int mvpolarexpression::HitTest(TPoint* point) {
    if (point == nullptr) {
        return 0;
    }
    return mvsampledcurve::HitTestSamples(grid_, samples.data(), static_cast<int32_t>(samples.size()), *point,
                                          mvsampledcurve::PAIRS_CONSECUTIVE_ON_WINDOW);
}

int mvpolarexpression::ConstrainPoint(mvgridsnap* snap, double* x, double* y, int flags) {
    return mvparametercurve::Constrain(*this, snap, options.start, options.finish, x, y, flags);
}

int mvpolarexpression::GetPointParameter(mvgridsnap* snap, double* x, double* y, double* theta, int flags) {
    if (snap == nullptr) {
        return mvcurves2dresults::NoSnap;
    }
    // A parameter outside the range moves to the nearer end: in 0 to 360, 400 becomes 360. The
    // inner max keeps the upper bound from falling below the lower one, which std::clamp does not
    // allow; a finish before the start then gives the start.
    if ((flags & PointAtParameter) != 0) {
        *theta = std::clamp(*theta, options.start, std::max(options.start, options.finish));
        double r = 0.0;
        return PointAt(*theta, *x, *y, r);
    }
    if ((flags & FindNearest) != 0) {
        // The mode is set before the search, which takes thetaStep from the same snap object.
        snap->SetSnapMode(mvgridsnap::SNAP_THETA);
        mvparametercurve::FindNearest(*this, options.start, options.finish, snap->thetaStep, *x, *y, *theta);
        return 0;
    }
    return mvcurves2dresults::NoSnap;
}

int mvpolarexpression::EvaluateXAt(double* out, double theta) {
    // Without a grid the angle unit is unknown, so the result is 0 with a code of success.
    // EvaluateRadiusAt needs no angle unit and evaluates the bare formula in that case.
    if (grid_ == nullptr) {
        *out = 0.0;
        return 0;
    }
    double y = 0.0;
    double r = 0.0;
    return PointAt(theta, *out, y, r);
}

int mvpolarexpression::EvaluateYAt(double* out, double theta) {
    if (grid_ == nullptr) {
        *out = 0.0;
        return 0;
    }
    double x = 0.0;
    double r = 0.0;
    return PointAt(theta, x, *out, r);
}

int mvpolarexpression::EvaluateRadiusAt(double* out, double theta) {
    if (grid_ == nullptr) {
        return evaluator.Evaluate(out, theta);
    }
    return mvparametercurve::EvaluateWithin(evaluator, theta, out, grid_->yMin, grid_->yMax);
}

int mvpolarexpression::EvaluateGradient(double* out, double theta) {
    if (grid_ == nullptr) {
        return mvcurves2dresults::NoSnap;
    }
    return mvparametercurve::Gradient(*this, *grid_, theta, out);
}

void mvpolarexpression::CopyStartupOptions() {
    if (equation == nullptr) {
        return;
    }
    // Options of another class give a null pointer here and leave this branch as it is.
    auto* polar = dynamic_cast<mvpolarequationstartupoptions*>(equation->GetStartupOptions());
    if (polar == nullptr) {
        return;
    }
    // This changes the equation's own options, and must come before the comparison so that the
    // range compared is the one copied below.
    if (polar->IsAutomatic()) {
        polar->SetAutomaticRange();
    }
    // Samples of another range are of no use any more.
    if (!polar->SameRange(options)) {
        std::vector<mvvalidatedpolarvalues>().swap(samples);
        sampled_ = false;
        pointCount = 0;
    }
    // Copied last, because SameRange needs the old range.
    options = *polar;
}

int mvpolarexpression::Plot() {
    if (grid_ == nullptr) {
        return 1;
    }
    std::vector<mvvalidatedpolarvalues>().swap(samples);
    pointCount = 0;
    // Set before the checks that can fail, so that a range that does not fit, or one too large for
    // memory, is not tried again at each Prepare.
    sampled_ = true;
    if (!RangeFits()) {
        return 1;
    }
    const double a = options.start;
    const double b = options.finish;
    const double h = options.step;
    // RangeFits has to pass first, since h is a divisor. For 0 to 360 in steps of 1 this is
    // trunc(362.5) = 362, one more than the 361 samples the loop keeps; for 0 to 1 in steps of 0.3
    // it is trunc(5.83) = 5, and all 5 are used.
    const auto capacity = static_cast<size_t>(std::trunc((b - a + h) / h + 1 + 0.5));
    try {
        samples.resize(capacity);
    } catch (const std::bad_alloc&) {
        return 1;
    }
    // Sample k is the point at θ = a + kh, the last held at b; its
    // look-ahead is sample k + 1, and the last one's the point at b. r is
    // evaluated once for each in a loop of its own, which keeps the
    // evaluations back to back.
    size_t count = 0;
    for (; count < capacity; ++count) {
        mvvalidatedpolarvalues& sample = samples[count];
        sample.theta = a + static_cast<double>(count) * h;
        // θ may pass b by less than one step, so that the finish gets a sample when the step does
        // not divide the range. With 0 to 1 in steps of 0.3 the fifth θ is 1.2, below 1.3, and r
        // is taken at 1.
        if (!(sample.theta < b + h)) {
            break;
        }
        sample.firstCode = EvaluateRadiusAt(&sample.r, std::min(sample.theta, b));
    }
    // Cuts off the places the loop did not reach; PlaceSamples relies on the size being the true
    // count, and on at least one sample.
    samples.resize(count);
    if (count > 0) {
        double endR = 0.0;
        const int endCode = EvaluateRadiusAt(&endR, b);
        PlaceSamples(endCode, endR);
    }
    pointCount = static_cast<int32_t>(count);
    return 1;
}

// The points of the samples from their r, and which of them are far off the
// window; the point at the finish (endCode, endR) is the last one's
// look-ahead. A point whose r failed stays where the one before it lies.
void mvpolarexpression::PlaceSamples(int endCode, double endR) {
    const size_t count = samples.size();
    const double b = options.finish;
    // The finish has its own sine and cosine because the turning angle of the last sample can lie
    // past it.
    const double endCos = std::cos(ToRadians(b));
    const double endSin = std::sin(ToRadians(b));
    mvturningangle turning(ToRadians(options.start), ToRadians(options.step));
    double x = 0.0;
    double y = 0.0;
    // The turn belongs to the loop header so that it keeps pace with k even when a sample has
    // failed.
    for (size_t k = 0; k < count; ++k, turning.Next()) {
        mvvalidatedpolarvalues& sample = samples[k];
        // Until a first r succeeds, failed samples lie at the origin.
        if (sample.firstCode >= 0) {
            const bool atEnd = !(sample.theta < b);
            x = sample.r * (atEnd ? endCos : turning.Cos());
            y = sample.r * (atEnd ? endSin : turning.Sin());
        }
        sample.first = x;
        sample.second = y;
        sample.secondCode = sample.firstCode;
        sample.screenX = grid_->WorldToPixelX(x);
        sample.screenY = grid_->WorldToPixelY(y);
    }
    // If r failed at the finish, the last placed point stands in for it.
    const bool endOff = endCode >= 0 ? OffWindow(endR * endCos, endR * endSin) : OffWindow(x, y);
    // A point far off the window between two others off it is not drawn.
    bool beforeOff = false;
    bool off = OffWindow(samples[0].first, samples[0].second);
    for (size_t k = 0; k < count; ++k) {
        mvvalidatedpolarvalues& sample = samples[k];
        const bool aheadOff = k + 1 < count ? OffWindow(samples[k + 1].first, samples[k + 1].second) : endOff;
        // Suppose four good samples are off, off, off and on the window. The first has no
        // predecessor and is hidden, the second follows a hidden one and is hidden, but the third
        // stays because the fourth is visible, so the line into the window is kept. A sample just
        // after a failed one is not hidden, as it begins a new run.
        if (sample.firstCode == 0 && off && aheadOff &&
            (k == 0 || samples[k - 1].firstCode == mvsampledcurve::OffWindowCode ||
             (samples[k - 1].firstCode >= 0 && beforeOff))) {
            sample.firstCode = sample.secondCode = mvsampledcurve::OffWindowCode;
        }
        // Passing the flags along tests each point once. beforeOff is still needed because the
        // predecessor's code alone does not tell where an unhidden point lies.
        beforeOff = off;
        off = aheadOff;
    }
}

int mvpolarexpression::PrepareEvaluator() {
    mvexpression::PrepareEvaluator();
    // The variable must be named before Parse, so that t in the text is recognised.
    evaluator.SetMainVariableName(mvstring(u"t"));
    return evaluator.Parse(mvequationtext::TextFrom(GetText(), 2));
}

// New operations.

double mvpolarexpression::ToRadians(double theta) const {
    // Without a grid θ is taken to be in radians already.
    return grid_ != nullptr ? mvparametercurve::ToRadians(*grid_, theta) : theta;
}

// Helpers.

int mvpolarexpression::PointAt(double theta, double& x, double& y, double& r) {
    const int code = EvaluateRadiusAt(&r, theta);
    // On failure x and y keep the caller's values; codes of 0 and above go on to give a point. A
    // negative r needs no special case: r = -2 at θ = 0 gives (-2, 0), on the opposite side of the
    // origin.
    if (code < 0) {
        return code;
    }
    const double angle = ToRadians(theta);
    x = r * std::cos(angle);
    y = r * std::sin(angle);
    return code;
}

// The pen breaks where r changes sign: the sample that changes it ends one
// run and begins the next.
void mvpolarexpression::DrawSamples(TDC& dc, int32_t from, int32_t to) {
    const int32_t count = static_cast<int32_t>(samples.size());
    const int32_t last = std::min(to, count - 1);
    std::optional<mvrunpainter> painter;
    // A curve without a colour gets no painter, which skips the loop, yet the drawing step below
    // is still finished and the plot can move on.
    if (count > 0 && !TColor(mvsampledcurve::CurveColour(*this)).IsNone()) {
        painter.emplace(dc, *this, mvrunpainter::PEN_LINE_STYLE | mvrunpainter::PEN_THIN_COSMETIC);
    }
    // Starting from 0 counts as not negative. A chunk whose first r is below 0 therefore sees a
    // change of sign at once and switches to the broken pen, without knowing how the chunk before
    // it ended.
    double previousR = 0.0;
    for (int32_t i = std::max(from, 0); painter && i <= last; ++i) {
        const mvvalidatedpolarvalues& sample = samples[i];
        const bool drawn = mvsampledcurve::IsDrawable(sample);
        if (drawn) {
            painter->Add(sample.screenX, sample.screenY);
        } else {
            painter->EndRun();
        }
        // Zero goes with the positive side: 0.5, 0, -0.2 changes at -0.2. The run must end before
        // SetBroken, so that what has been collected is drawn in the old style.
        if ((sample.r < 0) != (previousR < 0)) {
            painter->EndRun();
            painter->SetBroken(sample.r < 0);
            if (drawn) {
                painter->Add(sample.screenX, sample.screenY);
            }
        }
        previousR = sample.r;
    }
    if (painter) {
        painter->EndRun();
    }
    if (mvparametercurve::FinishDrawingStep(*this, from, to, count)) {
        ShowProgress(dc, last);
    }
}

void mvpolarexpression::ShowProgress(TDC& dc, int32_t index) {
    const mvvalidatedpolarvalues& sample = samples[index];
    // Failed and hidden samples get no marker or radius line, but the status text below still
    // follows them.
    if (sample.firstCode == 0 && sample.secondCode == 0) {
        TPoint marker(sample.screenX, sample.screenY);
        DrawPointMarker(dc, marker, false);
        mvparametertrace::DrawRadiusLine(dc, *this, ToRadians(sample.theta));
    }
    if (GetPlotState() == PLOT_PLOTTING) {
        const int precision = grid_->precision;
        const mvstring r =
            sample.IsValid() ? mvstring(sample.r, precision) : mvstring::LoadLanguageText(StatusInvalid);
        ShowStatusText(mvstring(u"\u03B8 = ") + mvstring(sample.theta, precision) +
                           GetListSeparator(LOCALE_USER_DEFAULT) + mvstring(u" r = ") + r,
                       false);
    }
}

// The plot-state machine of direct plotting: the curve is traced from the
// formula, a chunk of steps at a time.
void mvpolarexpression::DrawDirect(TDC& dc, int repaint) {
    if (!RangeFits()) {
        // Marks the plot as finished although nothing is drawn, so that it does not stay in a
        // plotting state.
        SetPlotState(PLOT_COMPLETE);
        return;
    }
    mvparametertrace::curve shape;
    // The shape is built anew for each call, while the member trace carries the progress from one
    // chunk to the next. θ comes in the grid's unit, as PointAt expects, and the mark function
    // converts it for the radius line.
    shape.point = [this](double theta, double& x, double& y, double& r) { return PointAt(theta, x, y, r); };
    shape.status = [this](double theta, double, double, double r, bool valid) {
        return TraceText(theta, r, valid);
    };
    shape.mark = [this](TDC& on, double theta) {
        mvparametertrace::DrawRadiusLine(on, *this, ToRadians(theta));
    };
    shape.polar = true;
    shape.first = options.start;
    shape.finish = options.finish;
    mvparametertrace::PlotRange(*this, trace, dc, shape, options.start, options.finish, options.step,
                                repaint);
}

mvstring mvpolarexpression::TraceText(double theta, double r, bool valid) const {
    mvstring angle;
    // Needs a grid; Draw has returned before this point if there is none.
    grid_->FormatCoordinate(angle, theta, mvgrid::KIND_ANGLE);
    const mvstring radius = valid ? mvstring(r, grid_->precision) : mvstring::LoadLanguageText(StatusInvalid);
    return mvstring(u"\u03B8 = ") + angle + GetListSeparator(LOCALE_USER_DEFAULT) + mvstring(u" r = ") +
           radius;
}

bool mvpolarexpression::RangeFits() const {
    // GetExtent, Plot and DrawDirect ask this before they step through the range.
    return mvparametercurve::RangeFits(options.start, options.finish, options.step);
}

// Persistence
//
// Record, version 1: word32 2 (the version of the mvexpression part), then
// the mvexpression record. Samples, trace state and options are not stored:
// the equation copies its options in again.

void mvpolarexpression::Streamer::Write(opstream& os) const {
    WriteBaseObject<mvexpression>(GetObject(), os);
}

int mvpolarexpression::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    // An unknown version is turned down before anything is read from the record.
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    // The branch has no samples after reading, so the first Prepare with a grid plots it.
    return ReadBaseObject<mvexpression>(GetObject(), is);
}

REGISTER_STREAMABLE(mvpolarexpression);
REGISTER_OBJECT_TYPE(mvpolarexpression, mvpolarexpression::TypeId);
REGISTER_BRANCH_CLASS(mvpolarexpression, mvpolarexpression::TypeId);
