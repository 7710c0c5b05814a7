// mvsampledcurve: draws and hit-tests the sample buffer of a cartesian
// branch (y=f(x), and x=f(y) with the roles exchanged): the plot-state
// machine of progressive drawing, which draws the buffer from its first
// sample up to a chunk further on each step, the drawing of a range of
// samples as polylines broken where the curve has no value, the head marker
// and status text while plotting, and the hit test against the polylines.
// It works on the branch's own members and samples and keeps no state.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "core/mvplotstate.h"
#include "core/mvstring.h"
#include "core/mvvalidatedmathscreenvalues.h"
#include "curves2d/mvadaptivesampler.h"
#include "curves2d/mvrunpainter.h"
#include "curves2d/mvsamplebuffer.h"
#include "expressions/mvexpression.h"
#include "platform/owl/TPoint.h"
#include "platform/win/windef.h"

class mvexpression;
class mvgrid;
class TDC;

class mvsampledcurve {
public:
    // Device pixels within which a point hits the curve.
    static constexpr double HitPixels = 5.0;
    // Plot mode of the draw options: anti-aliased drawing.
    static constexpr int32_t SmoothMode = 2;
    // Plot mode of direct plotting (markers and lines by exclusive-or).
    static constexpr int32_t DirectMode = 1;
    // The code of a valid sample that lies off the window with its
    // neighbours, which the drawers skip.
    static constexpr int32_t OffWindowCode = mvsamplebuffer::OffWindowCode;

    mvsampledcurve(mvexpression& branch, const mvsamplebuffer& samples,
                   mvadaptivesampler::Orientation orientation)
        : branch_(branch), samples_(samples), orientation_(orientation) {}

    // One step of the plot-state machine: repaint 0 advances progressive
    // plotting by a chunk, any other value redraws what is done so far.
    void Draw(TDC& dc, int repaint);
    // The plot-state machine of every curve that draws a buffer of
    // pointCount samples a chunk at a time: calls drawRange(from, to) with
    // the samples due now (from 0), which moves the branch's progress index
    // past what it drew; then a finished plot becomes complete.
    template <class RangeDrawer>
    static void Progress(mvexpression& branch, int repaint, RangeDrawer drawRange);
    // How DrawRange draws: the run painter's pen flags (mvrunpainter), a
    // broken pen in the plain modes, and whether the head marker also shows
    // on the last sample while plotting.
    struct rangestyle {
        int penFlags = mvrunpainter::PEN_LINE_STYLE;
        bool broken = false;
        bool markerOnLastSample = false;
    };
    // Draws samples from..to; moves the progress index past to (unless
    // paused) and the branch's position to the sample there. afterRuns, when
    // given, draws over the runs before the head marker, told the last
    // sample walked (-1 when none).
    void DrawRange(TDC& dc, int32_t from, int32_t to);
    void DrawRange(TDC& dc, int32_t from, int32_t to, const rangestyle& style,
                   const std::function<void(int32_t last)>& afterRuns);
    // 1 when the point (logical) lies within HitPixels device pixels of a
    // segment between two samples of value, else 0.
    int HitTest(const TPoint& point) const;

    // The status bar text while plotting: "x = 1.5, y = 2.25", with
    // "Invalid" for the dependent value when valid is false.
    static mvstring PlottingText(const mvexpression& branch, double x, double y, bool valid,
                                 mvadaptivesampler::Orientation orientation);
    // The colour the branch is drawn in: the second colour while selected.
    static COLORREF CurveColour(const mvaxisobject& branch);
    // Whether drawing is by exclusive-or: plot mode 1 on an equation with
    // constants, so that drawing twice erases it.
    static bool DrawsExclusive(const mvexpression& branch);

    // Which samples HitTestSamples joins.
    enum Pairs : int {
        PAIRS_CONSECUTIVE,           // each sample with the next
        PAIRS_CONSECUTIVE_ON_WINDOW, // the same, unless both are marked off the window
        PAIRS_SEGMENTS,              // samples 2k and 2k + 1 (separate segments)
    };
    // 1 when the point (logical) lies within HitPixels device pixels of a
    // segment between two samples of value joined as pairs says, else 0.
    template <class Sample>
    static int HitTestSamples(const mvgrid* grid, const Sample* samples, int32_t count, const TPoint& point,
                              Pairs pairs);
    // Whether a sample of value is marked to be skipped, lying off the window.
    static bool IsOffWindow(const mvvalidatedmathscreenvalues& sample) {
        return sample.firstCode == OffWindowCode || sample.secondCode == OffWindowCode;
    }
    // Whether a sample is drawn: it has a value and is not skipped.
    static bool IsDrawable(const mvvalidatedmathscreenvalues& sample) {
        return sample.IsValid() && !IsOffWindow(sample);
    }
    // Whether the point lies within HitPixels device pixels of the segment
    // between the two samples' screen points.
    static bool HitsSegment(const mvgrid& grid, const TPoint& point, const mvvalidatedmathscreenvalues& a,
                            const mvvalidatedmathscreenvalues& b) {
        return HitsSegment(grid, point, POINT{a.screenX, a.screenY}, POINT{b.screenX, b.screenY});
    }
    static bool HitsSegment(const mvgrid& grid, const TPoint& point, POINT a, POINT b);

private:
    void DrawRuns(TDC& dc, int32_t from, int32_t to, const rangestyle& style) const;
    void DrawHeadMarker(TDC& dc, int32_t index);

    mvexpression& branch_;
    const mvsamplebuffer& samples_;
    mvadaptivesampler::Orientation orientation_;
};

template <class RangeDrawer>
void mvsampledcurve::Progress(mvexpression& branch, int repaint, RangeDrawer drawRange) {
    const int32_t last = branch.pointCount - 1;
    // A chunk below 0 would never move the plot on.
    const int32_t chunk = std::max(branch.GetChunkSize(), 0);
    const int32_t state = branch.GetPlotState();
    switch (state) {
    case PLOT_COMPLETE:
    case PLOT_FINISH:
        drawRange(0, last);
        break;
    case PLOT_START:
        branch.positionIndex = 0;
        branch.SetPlotState(PLOT_PLOTTING);
        drawRange(0, std::min(last, chunk));
        break;
    case PLOT_ALL_NOW:
        branch.positionIndex = 0;
        drawRange(0, last);
        break;
    case PLOT_PLOTTING:
        drawRange(0, std::min(last, repaint != 0 ? branch.positionIndex - 1 : branch.positionIndex + chunk));
        break;
    case PLOT_PAUSED:
        drawRange(0, std::min(last, branch.positionIndex - 1));
        break;
    default:
        return;
    }
    if (branch.GetPlotState() != PLOT_PAUSED && branch.positionIndex >= last) {
        branch.SetPlotState(PLOT_COMPLETE);
    }
}

template <class Sample>
int mvsampledcurve::HitTestSamples(const mvgrid* grid, const Sample* samples, int32_t count,
                                   const TPoint& point, Pairs pairs) {
    if (grid == nullptr || samples == nullptr) {
        return 0;
    }
    const int32_t stride = pairs == PAIRS_SEGMENTS ? 2 : 1;
    for (int32_t i = 1; i < count; i += stride) {
        const Sample& a = samples[i - 1];
        const Sample& b = samples[i];
        if (!a.IsValid() || !b.IsValid()) {
            continue;
        }
        if (pairs == PAIRS_CONSECUTIVE_ON_WINDOW && IsOffWindow(a) && IsOffWindow(b)) {
            continue;
        }
        if (HitsSegment(*grid, point, a, b)) {
            return 1;
        }
    }
    return 0;
}
