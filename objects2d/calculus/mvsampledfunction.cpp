/*
 * Samples an object's function across the visible range into a cache, and draws, hit-tests and
 * constrains points on the curve. Ordinary drawing and hit-testing read that cache, so Build has
 * to run before them; exclusive-or drawing and Constrain ask the owner's EvaluateY afresh. Build
 * and the column drawing share one description of the axes, which exchanges the roles of x and y
 * for a curve of y. Both ways of drawing hand their points to a run painter and end the run
 * wherever the curve must not be joined.
 */
#include "objects2d/calculus/mvsampledfunction.h"

#include <algorithm>
#include <cmath>

#include "core/mvaxisobject.h"
#include "curves2d/mvcurves2dresults.h"
#include "curves2d/mvrunpainter.h"
#include "curves2d/mvsampledcurve.h"
#include "objects2d/constructions/mvgridsnap.h"
#include "platform/owl/TDC.h"
#include "scenes2d/mvgrid.h"

namespace {

// The visible range a curve runs along (x, or y for a curve of y) and the
// range its values must lie in to be on the plot, with the mapping of a
// point of the curve to logical units.
struct mvcurveaxes {
    // Held by reference, so the axes must not outlive the grid. The flag below has to stay
    // declared before the ranges, because members are initialised in declaration order and the
    // ranges' initialisers read it.
    const mvgrid& grid;
    bool ofY;
    double from;
    double to;
    double low;
    double high;

    mvcurveaxes(const mvaxisobject& owner, const mvgrid& grid)
        : grid(grid), ofY(owner.GetCurveKind() == mvaxisobject::CURVE_X_OF_Y),
          from(ofY ? grid.yMin : grid.xMin), to(ofY ? grid.yMax : grid.xMax),
          low(ofY ? grid.xMin : grid.yMin), high(ofY ? grid.xMax : grid.yMax) {}

    // Both limits count as on the plot; a NaN value fails the comparisons and so counts as off it.
    bool OnPlot(double value) const { return value >= low && value <= high; }
    POINT Map(double along, double value) const {
        return ofY ? POINT{grid.WorldToPixelX(value), grid.WorldToPixelY(along)}
                   : POINT{grid.WorldToPixelX(along), grid.WorldToPixelY(value)};
    }
    // The logical position of the range's ends, and of one device pixel.
    double LogicalFrom() const { return ofY ? grid.WorldToPixelY(from) : grid.WorldToPixelX(from); }
    double LogicalTo() const { return ofY ? grid.WorldToPixelY(to) : grid.WorldToPixelX(to); }
    // The magnitude, so that a pixel size of either sign still gives a forward step.
    double LogicalPixel() const { return std::fabs(ofY ? grid.GetYPixelExact() : grid.GetXPixelExact()); }
    double WorldOfLogical(double logical) const {
        return ofY ? grid.PixelToWorldY(logical) : grid.PixelToWorldX(logical);
    }
};

// One evaluation of the owner's function; a negative code means that it failed and that the value
// must not be used.
struct mvvalue {
    double along = 0.0;
    double value = 0.0;
    int code = 0;
};

mvvalue Evaluate(mvaxisobject& owner, double along) {
    mvvalue point;
    point.along = along;
    point.code = owner.EvaluateY(&point.value, along);
    return point;
}

} // namespace

int mvsampledfunction::Build(mvaxisobject& owner, const mvgrid* grid) {
    Free();
    // Set before the early exits, so IsBuilt tells that a build was made for this range, not that
    // there are samples.
    built_ = true;
    if (grid == nullptr) {
        return 1;
    }
    const mvcurveaxes axes(owner, *grid);
    const double step = (axes.to - axes.from) / Steps;
    // The negated comparison refuses a NaN step as well as an empty or reversed range.
    if (!(step > 0.0) || !std::isfinite(step)) {
        return 1;
    }
    samples_.reserve(static_cast<size_t>(Steps) + 2);
    // The walk stays one evaluation ahead, because whether a sample off the plot is kept depends
    // also on the value after it.
    mvvalue point = Evaluate(owner, axes.from);
    // Each position is counted from the start, so the walk always ends
    // after Steps + 1 samples, however the range compares with its step.
    for (int k = 1; axes.from + (k - 1) * step < axes.to + step && k <= Steps + 2; ++k) {
        // Held to the range's end: from 0 to 8 the step is 0.01, and k = 801 would evaluate at
        // 8.01 but is brought back to 8.
        const mvvalue next = Evaluate(owner, std::min(axes.from + k * step, axes.to));
        mvvalidatedmathscreenvalues sample(point.along, point.value);
        if (axes.ofY) {
            std::swap(sample.first, sample.second);
        }
        sample.firstCode = 0;
        // The function's result goes into the second code even for a curve of y, whose value the
        // exchange has just put first; readers of the samples rely on this.
        sample.secondCode = point.code;
        // On a plot from 0 to 10 the values 12, 11, 9, 11, 12, 13 keep 11, 9, 11 as drawable and
        // mark the others: the first 11 is kept for the 9 after it, the second for the 9 before
        // it. A failed sample before an off-plot one also keeps that one drawable.
        if (point.code >= 0 && !axes.OnPlot(point.value)) {
            const mvvalidatedmathscreenvalues* before = samples_.empty() ? nullptr : &samples_.back();
            const double beforeValue = before == nullptr ? 0.0 : (axes.ofY ? before->first : before->second);
            const bool reachesEdge = before != nullptr && before->secondCode != OffPlotCode &&
                                     (before->secondCode < 0 || axes.OnPlot(beforeValue));
            if (!reachesEdge && !axes.OnPlot(next.value)) {
                sample.secondCode = OffPlotCode;
            }
        }
        const POINT at = axes.Map(point.along, point.value);
        sample.screenX = at.x;
        sample.screenY = at.y;
        samples_.push_back(sample);
        point = next;
    }
    return 1;
}

void mvsampledfunction::Free() {
    samples_.clear();
    // Clearing alone keeps the capacity; this asks for the memory to be given back.
    samples_.shrink_to_fit();
    built_ = false;
}

void mvsampledfunction::Draw(TDC& dc, mvaxisobject& owner, const mvgrid* grid) const {
    if (grid == nullptr || dc.GetHDC() == nullptr) {
        return;
    }
    if (owner.GetDrawOptions().drawingMode == ExclusiveMode) {
        DrawByColumns(dc, owner, *grid);
        return;
    }
    mvrunpainter painter(dc, owner, mvrunpainter::PEN_LINE_STYLE, false);
    for (const mvvalidatedmathscreenvalues& sample : samples_) {
        if (sample.firstCode >= 0 && sample.secondCode >= 0 && sample.secondCode != OffPlotCode) {
            painter.Add(sample.screenX, sample.screenY);
        } else {
            // Ending the run here keeps the samples on the two sides of a gap from being joined by
            // a straight line.
            painter.EndRun();
        }
    }
    painter.EndRun();
}

int mvsampledfunction::HitTest(const mvgrid* grid, const TPoint& point) const {
    return mvsampledcurve::HitTestSamples(grid, samples_.data(), GetCount(), point,
                                          mvsampledcurve::PAIRS_CONSECUTIVE);
}

int mvsampledfunction::Constrain(mvaxisobject& owner, mvgridsnap* snap, double* x, double* y, int flags) {
    if (snap == nullptr) {
        return mvcurves2dresults::NoSnap;
    }
    const bool ofY = owner.GetCurveKind() == mvaxisobject::CURVE_X_OF_Y;
    if ((flags & 1) != 0) {
        // The mode is set first because SnapCartesian gets both coordinates; it is not put back
        // afterwards.
        snap->SetSnapMode(ofY ? mvgridsnap::SNAP_Y : mvgridsnap::SNAP_X);
        snap->SnapCartesian(x, y);
    }
    // The free coordinate is the input and the other one the output, so a curve of y computes x
    // from y.
    return ofY ? owner.EvaluateY(x, *y) : owner.EvaluateY(y, *x);
}

// Every device pixel column from the range's start to its end: a point on
// the plot joins the polyline, entering from the point before it when that
// lay off the plot; the first point off the plot ends the line there, and
// a failed evaluation ends it where it is.
void mvsampledfunction::DrawByColumns(TDC& dc, mvaxisobject& owner, const mvgrid& grid) const {
    const mvcurveaxes axes(owner, grid);
    const double pixel = axes.LogicalPixel();
    // Logical positions may run against the world axis, so the ends are ordered before the columns
    // are counted upwards.
    const double first = std::min(axes.LogicalFrom(), axes.LogicalTo());
    const double last = std::max(axes.LogicalFrom(), axes.LogicalTo());
    if (!(pixel > 0.0) || !std::isfinite(last - first)) {
        return;
    }
    mvrunpainter painter(dc, owner, mvrunpainter::PEN_LINE_STYLE, true);
    bool havePrevious = false;
    bool previousOnPlot = false;
    bool previousAdded = false;
    POINT previous{0, 0};
    const auto add = [&](POINT at) {
        painter.Add(at.x, at.y);
        previousAdded = true;
    };
    // Positions are computed from the column number rather than by repeated addition, so rounding
    // does not build up. A span of 1000 with a pixel of 2.5 gives 400 columns and, with both ends,
    // 401 evaluations.
    const int64_t columns = static_cast<int64_t>((last - first) / pixel);
    for (int64_t k = 0; k <= columns; ++k) {
        const mvvalue point = Evaluate(owner, axes.WorldOfLogical(first + static_cast<double>(k) * pixel));
        if (point.code < 0) {
            painter.EndRun();
            // Forgetting the point before the failure keeps the next valid column from being
            // entered from the far side of the gap.
            havePrevious = false;
            previousAdded = false;
            continue;
        }
        const POINT at = axes.Map(point.along, point.value);
        const bool onPlot = axes.OnPlot(point.value);
        bool added = false;
        if (onPlot) {
            // A point that was already added as the exit of the current run is not added again
            // when the curve comes straight back onto the plot.
            if (havePrevious && !previousOnPlot && !previousAdded) {
                add(previous);
            }
            add(at);
            added = true;
        } else if (havePrevious && previousOnPlot) {
            add(at);
            added = true;
        } else if (havePrevious) {
            // The second point in a row off the plot; the first one has already carried the line
            // over the edge.
            painter.EndRun();
        }
        havePrevious = true;
        previousOnPlot = onPlot;
        previousAdded = added;
        previous = at;
    }
    painter.EndRun();
}
