/*
 * Numerical helpers for curves given by a parameter t: nearest point, gradient, bounded
 * evaluation, range checks and the bookkeeping of stepwise drawing. They work on the curve, page
 * or formula passed in. Constrain leaves its search to FindNearest, which walks the range in fixed
 * steps and skips points with a negative code; Gradient takes two points through PointAt, which
 * stops at any nonzero code.
 */
#include "curves2d/mvparametercurve.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/mvaxisobject.h"
#include "curves2d/mvadaptivesampler.h"
#include "curves2d/mvcurves2dresults.h"
#include "curves2d/mvsampledcurve.h"
#include "expressions/mvevaluator.h"
#include "expressions/mvevaluatormath.h"
#include "expressions/mvexpression.h"
#include "objects2d/constructions/mvgridsnap.h"
#include "scenes2d/mvgrid.h"

namespace {

// The gradient's step, as a fraction of the window's width, and the value
// of a vertical gradient.
constexpr double GradientStepFraction = 1.0 / 1000.0;
constexpr double VerticalGradient = 1e100;

// The flag of ConstrainPoint that snaps by θ only.
constexpr int SnapByTheta = 0x1;

// The point at t: the first failing code, or 0.
int PointAt(mvaxisobject& curve, double t, double& x, double& y) {
    const int code = curve.EvaluateXAt(&x, t);
    return code != 0 ? code : curve.EvaluateYAt(&y, t);
}

} // namespace

bool mvparametercurve::FindNearest(mvaxisobject& curve, double from, double to, double step, double& x,
                                   double& y, double& t) {
    double d = std::fabs(step);
    const double span = to - from;
    if (!(d > 0.0) || !std::isfinite(d) || !std::isfinite(from) || !std::isfinite(span)) {
        return false;
    }
    if (span / d > MaxSteps) {
        d = span / MaxSteps;
    }
    double best = std::numeric_limits<double>::max();
    bool found = false;
    // x and y are the target as well as the result, so the best point is held apart until the walk
    // ends.
    double bestX = x;
    double bestY = y;
    double bestT = t;
    for (int64_t k = 0;; ++k) {
        const double u = from + static_cast<double>(k) * d;
        // Going on to just below to + d covers an end that is no whole number of steps away: 0 to
        // 1 by 0.4 visits 0, 0.4, 0.8 and 1.2, so t can pass the end by less than a step.
        if (!(u < to + d)) {
            break;
        }
        double px = 0.0;
        double py = 0.0;
        if (curve.EvaluateXAt(&px, u) < 0 || curve.EvaluateYAt(&py, u) < 0) {
            continue;
        }
        const double distance = std::hypot(px - x, py - y);
        if (distance < best) {
            best = distance;
            bestX = px;
            bestY = py;
            bestT = u;
            found = true;
        }
    }
    x = bestX;
    y = bestY;
    t = bestT;
    return found;
}

int mvparametercurve::Gradient(mvaxisobject& curve, const mvgrid& grid, double t, double* out) {
    const double width = grid.xMax - grid.xMin;
    const double delta = width * GradientStepFraction;
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
    if (const int code = PointAt(curve, t - delta, x1, y1); code != 0) {
        return code;
    }
    if (const int code = PointAt(curve, t + delta, x2, y2); code != 0) {
        return code;
    }
    // Too small a change in x counts as vertical, which also avoids a division by zero: with width
    // 10 and precision 2 the limit is 10 / 10^4 = 0.001.
    if (std::fabs(x2 - x1) > width / std::pow(10.0, 2.0 * grid.precision)) {
        *out = (y2 - y1) / (x2 - x1);
        return 0;
    }
    *out = VerticalGradient;
    return mvcurves2dresults::NoSnap;
}

int mvparametercurve::EvaluateWithin(mvevaluator& formula, double t, double* out, double low, double high) {
    const int code = formula.Evaluate(out, t);
    const double reach = WindowSizesLimit * (high - low);
    // A NaN fails the comparisons, so it too gives EvaluateInfinite, whatever code the formula
    // returned.
    return *out >= low - reach && *out <= high + reach ? code : mvexpressionresults::EvaluateInfinite;
}

double mvparametercurve::ToRadians(const mvgrid& grid, double angle) {
    return grid.angleUnit == mvgrid::DEGREES ? angle * mvevaluatormath::DegreesToRadians : angle;
}

bool mvparametercurve::RangeFits(double start, double finish, double step) {
    if (!std::isfinite(start) || !std::isfinite(finish) || !(step > 0.0) || !std::isfinite(step) ||
        !(start <= finish)) {
        return false;
    }
    // 0 to 1 by 0.25 gives trunc(5 + 1 + 0.5) = 6, five points and one to spare.
    const double capacity = std::trunc((finish - start + step) / step + 1 + 0.5);
    return capacity >= 1 && capacity <= mvadaptivesampler::MaxSamples;
}

int mvparametercurve::Constrain(mvaxisobject& curve, mvgridsnap* snap, double from, double to, double* x,
                                double* y, int flags) {
    if (snap == nullptr) {
        return mvcurves2dresults::NoSnap;
    }
    if ((flags & SnapByTheta) != 0) {
        snap->SetSnapMode(mvgridsnap::SNAP_THETA);
    }
    double t = from;
    FindNearest(curve, from, to, snap->thetaStep, *x, *y, t);
    return 0;
}

bool mvparametercurve::FinishDrawingStep(mvexpression& branch, int32_t from, int32_t to, int32_t count) {
    const int32_t state = branch.GetPlotState();
    // A paused branch keeps its own index; otherwise the index moves past the step, to 10 after 0
    // to 9, or is set to from when the step was empty.
    if (state != PLOT_PAUSED) {
        branch.positionIndex = from > to ? from : to + 1;
    }
    return (state == PLOT_PLOTTING || state == PLOT_PAUSED) && std::min(to, count - 1) >= from &&
           branch.positionIndex < count - 1;
}
