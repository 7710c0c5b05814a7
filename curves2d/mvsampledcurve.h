// mvsampledcurve: draws and hit-tests the sample buffer of a cartesian
// branch (y=f(x), and x=f(y) with the roles exchanged): the plot-state
// machine of progressive drawing, which draws the buffer from its first
// sample up to a chunk further on each step, the drawing of a range of
// samples as polylines broken where the curve has no value, the head marker
// and status text while plotting, and the hit test against the polylines.
// It works on the branch's own members and keeps no state.
#pragma once

#include <cstdint>

#include "core/mvstring.h"
#include "curves2d/mvadaptivesampler.h"
#include "platform/win/windef.h"

class mvexpression;
class TDC;
class TPoint;

class mvsampledcurve {
public:
    // Plot states of the branch.
    enum : int32_t {
        PLOT_COMPLETE = 0,
        PLOT_START = 1,   // start progressive plotting
        PLOT_ALL_NOW = 2, // draw everything now
        PLOT_NOT_DRAWN = 3,
        PLOT_PLOTTING = 4,
        PLOT_PAUSED = 5,
        PLOT_FINISH = 6, // fast forward
    };
    // Device pixels within which a point hits the curve.
    static constexpr double HitPixels = 5.0;
    // Plot mode of the draw options: anti-aliased drawing.
    static constexpr int32_t SmoothMode = 2;
    // Plot mode of direct plotting (markers and lines by exclusive-or).
    static constexpr int32_t DirectMode = 1;

    mvsampledcurve(mvexpression& branch, mvadaptivesampler::Orientation orientation)
        : branch_(branch), orientation_(orientation) {}

    // One step of the plot-state machine: repaint 0 advances progressive
    // plotting by a chunk, any other value redraws what is done so far.
    void Draw(TDC& dc, int repaint);
    // Draws samples from..to; moves the progress index past to (unless
    // paused) and the branch's position to the sample there.
    void DrawRange(TDC& dc, int32_t from, int32_t to);
    // 1 when the point (logical) lies within HitPixels device pixels of a
    // segment between two samples of value, else 0.
    int HitTest(const TPoint& point) const;

    // The status bar text while plotting: "x = 1.5, y = 2.25", with
    // "Invalid" for the dependent value when valid is false.
    static mvstring PlottingText(const mvexpression& branch, double x, double y, bool valid,
                                 mvadaptivesampler::Orientation orientation);
    // The colour the branch is drawn in: the second colour while selected.
    static COLORREF CurveColour(const mvexpression& branch);
    // Whether drawing is by exclusive-or: plot mode 1 on an equation with
    // constants, so that drawing twice erases it.
    static bool DrawsExclusive(const mvexpression& branch);

private:
    void DrawRuns(TDC& dc, int32_t from, int32_t to) const;
    void DrawHeadMarker(TDC& dc, int32_t index);
    int32_t ValueCode(int32_t index) const;

    mvexpression& branch_;
    mvadaptivesampler::Orientation orientation_;
};
