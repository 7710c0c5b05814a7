// mvparametertrace: direct plotting (plot mode 1) of a curve over a
// parameter, shared by the polar and parametric branches: the curve is
// computed from its formula step by step straight onto the window, with a
// moving marker at the pen and a second mark that follows it (for polar
// curves a grey radius line sweeping round, for gradient curves the
// tangent) drawn by exclusive-or so that drawing it again removes it, and
// the parameter's values in the status bar. The state that lasts
// between the page's timer steps is the branch's mvtracestate.
//
// A quiet trace (a repaint, drawing all at once, fast forward) draws the
// curve alone and leaves the marker and the second mark at its end.
#pragma once

#include <cstdint>
#include <functional>

#include "core/mvstring.h"
#include "platform/owl/TPoint.h"

class mvexpression;
class mvgrid;
class TDC;

// What lasts between the steps of a trace.
struct mvtracestate {
    double lastX = 0.0;
    double lastY = 0.0;
    double next = 0.0;       // the next parameter value to trace
    int32_t stepCounter = 0; // steps drawn since the trace began
    int32_t penUp = 1;       // the next point starts a new piece
    int32_t markerShown = 0; // the last point was visible
    // The marks on the window now, which the next step removes.
    bool markerDrawn = false;
    TPoint markerAt;
    bool markDrawn = false;
    double markAt = 0.0; // the parameter the second mark was drawn at
};

class mvparametertrace {
public:
    // A point of the curve at parameter u: x, y, and for polar curves r
    // (else 0); the code of the evaluation (negative: no point).
    using PointAt = std::function<int(double u, double& x, double& y, double& r)>;
    // The status bar text at u; valid is false where the curve has no point.
    using StatusText = std::function<mvstring(double u, double x, double y, double r, bool valid)>;
    // The second mark at u, drawn by exclusive-or: drawn again at the same
    // u it goes.
    using Mark = std::function<void(TDC& dc, double u)>;

    struct curve {
        PointAt point;
        StatusText status;
        // Polar curves: the radius line sweeps round at angle u, and where
        // r < 0 every other step is left out, so that part comes dashed.
        bool polar = false;
        // Every other step is left out everywhere: the curve comes dashed.
        bool dashed = false;
        // The second mark, none when empty.
        Mark mark;
        double first = 0.0;  // the parameter of the curve's first point
        double finish = 0.0; // where the curve ends (fixed ranges)
        bool open = false;   // an open range, which ends where it leaves the window
    };
    // The most steps an open range takes each way without leaving the window.
    static constexpr int OpenRangeSteps = 10000;

    mvparametertrace(mvexpression& branch, mvtracestate& state, TDC& dc, const curve& shape);
    ~mvparametertrace();
    mvparametertrace(const mvparametertrace&) = delete;
    mvparametertrace& operator=(const mvparametertrace&) = delete;

    // Traces from u towards v in steps of h (negative: backwards), while u
    // stays within half a step of v. For an open range the trace also ends
    // when the curve leaves the window, or after OpenRangeSteps steps from
    // 0; then left is set with the parameter where it ended. state.next
    // becomes the first parameter not traced.
    void Trace(double u, double v, double h, bool quiet, bool* left = nullptr, double* leftAt = nullptr);
    // One step of the plot-state machine of direct plotting over the fixed
    // range a..b in steps of h: a chunk of steps per timer step of the page
    // while plotting, the part done on a repaint, the rest on fast
    // forward; the plot is complete once the trace is past b.
    static void PlotRange(mvexpression& branch, mvtracestate& state, TDC& dc, const curve& shape, double a,
                          double b, double h, int repaint);

    // The window is about to be painted afresh: no mark is on it any more.
    static void ForgetMarks(mvtracestate& state);
    // Removes the marker and the second mark where they are drawn.
    void RemoveMarks();
    // The marker at the last point (when it lies in the window) and the
    // second mark at u, so that a repaint shows where the trace is.
    void ShowMarksAtLast(double u);
    // The radius line of a polar curve at angle (radians): light grey from
    // the origin to beyond the window's farthest corner. Exclusive-or in
    // plot mode 1, anti-aliased in plot mode 2.
    static void DrawRadiusLine(TDC& dc, const mvexpression& branch, double angle);

private:
    void Step(double u, double h, bool quiet);
    void ShowMarker(const TPoint& point);
    void RemoveMarker();
    void ShowMark(double u);
    void RemoveMark();
    bool InWindow(double x, double y) const;

    mvexpression& branch_;
    const mvgrid& grid_;
    mvtracestate& state_;
    TDC& dc_;
    const curve& curve_;
    int saved_;
};
