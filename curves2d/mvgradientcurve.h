// mvgradientcurve: what the four gradient curves (of y=f(x), x=f(y), polar
// and parametric sources) share: their samples (the point drawn, the
// independent value it was taken at, the codes, a pause mark), the
// progressive drawing of those samples with a head marker, the tangent to
// the source at the moving point and the gradient's read-out, the pauses
// of y=f(x) gradients, the hit test, the range guard on computed values and
// the tangent line itself.
//
// Drawable samples are those whose two codes are 0 or more and neither is
// 1 (a forced break). Gradient curves draw dashed: GDI+ with the line
// style (a gradient function's default is dashes), GDI with a dotted pen.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/mvstring.h"
#include "platform/owl/TPoint.h"
#include "platform/win/windef.h"

class mvexpression;
class mvgrid;
class TDC;

struct mvgradientsample {
    double x = 0.0;
    double y = 0.0;
    double parameter = 0.0; // x, y, θ or t: where the sample was taken
    int32_t xCode = 0;
    int32_t yCode = 0;
    POINT screen{0, 0};
    bool pause = false; // y=f(x) gradients: plotting pauses after it

    // The code of the point: the other code when one of them is 0.
    int32_t Code() const { return xCode != 0 ? xCode : yCode; }
    bool HasValue() const { return xCode >= 0 && yCode >= 0; }
    bool IsDrawable() const { return HasValue() && xCode != BreakCode && yCode != BreakCode; }

    // A valid sample that is not joined to its neighbours.
    static constexpr int32_t BreakCode = 1;
};

class mvgradientcurve {
public:
    enum Family : int {
        FAMILY_Y_OF_X,
        FAMILY_X_OF_Y,
        FAMILY_POLAR,
        FAMILY_PARAMETRIC,
    };
    // Values beyond this many window sizes count as infinite.
    static constexpr double WindowsLimit = 100000.0;
    // The most samples one sampling takes.
    static constexpr size_t MaxSamples = 250000;
    // The code of a computed value refused by the range guard.
    static constexpr int32_t RefusedCode = -1;

    // The source's point at a sample, where the tangent touches it: its
    // code (negative: none).
    using TangentPoint = std::function<int(const mvgradientsample& sample, double& x, double& y)>;

    mvgradientcurve(mvexpression& branch, Family family) : branch_(branch), family_(family) {}

    // The range guard: code when it is not 0; else value when it lies within
    // 100000 spans of [low, high], otherwise RefusedCode.
    static int Guard(int code, double value, double low, double high);
    // The sample's logical position on the branch's page.
    void Place(mvgradientsample& sample) const;
    // The sample of a y=f(x) or x=f(y) gradient at the independent value v:
    // the branch's gradient there and its code, placed on the page.
    mvgradientsample SampleAt(double v) const;

    // One step of progressive drawing of the samples (repaint 0 draws the
    // next chunk): the samples from the first, then at the last one walked
    // (while plotting) the head marker, the tangent when drawTangent, and
    // the read-out.
    void Draw(TDC& dc, int repaint, bool drawTangent, const TangentPoint& tangentPoint);
    // Direct plotting (plot mode 1) of y=f(x) and x=f(y) gradients: the
    // gradient worked out column by column (row by row from the bottom)
    // straight onto the window, a chunk of device pixels per step of the
    // page's timer, dashed two columns on and two off, with the head marker
    // and the tangent following the moving point by exclusive-or and the
    // read-out in the status bar. Plotting pauses at the pauses
    // (independent values, ascending) not yet made.
    void DrawColumns(TDC& dc, int repaint, bool drawTangent, const TangentPoint& tangentPoint,
                     const std::vector<double>& pauses);
    // The read-out of direct plotting of polar and parametric gradients at
    // parameter u: "t = ..., g = ..." ("Invalid" when valid is false).
    mvstring ParameterReadOut(double u, double gradient, bool valid) const;
    // 1 within five device pixels of a segment between two samples.
    int HitTest(const TPoint& point) const;
    // The nearest sample to (x, y) on the page: its index, -1 when none.
    int32_t NearestSample(double x, double y) const;

    // The tangent line through (x0, y0) with slope m (a line in y, x = x0 +
    // m (y - y0), for x=f(y) curves): cut at the window's edges, each end
    // outside the other range moved along the line onto it; a line that
    // never crosses the window draws nothing. Exclusive-or when asked
    // (plain GDI only).
    static void DrawTangent(TDC& dc, const mvexpression& branch, double x0, double y0, double m,
                            bool exclusive, bool lineInY);

    std::vector<mvgradientsample> samples;
    int32_t pauseCounter = 0; // pauses made in the current plot

private:
    // The head marker and tangent on the window in plot mode 1, where the
    // window is not repainted at each step: drawn again (by exclusive-or)
    // they go.
    struct marks {
        bool drawn = false;
        TPoint marker{0, 0};
        bool highlighted = false;
        bool tangent = false;
        double x = 0.0;
        double y = 0.0;
        double slope = 0.0;
    };

    // Where direct plotting of columns has got to: the current point, the
    // steps taken (for the dashes), whether the last had no value (the
    // next is not joined to it) or lay off the window, and the column step.
    struct columnstate {
        mvgradientsample current;
        int32_t stepCounter = 0;
        int32_t firstStep = 1;
        int32_t offPage = 0;
        double columnStep = 0.0; // logical units
    };
    // The columns of one walk.
    struct columnwalk {
        bool quiet;          // no marks, read-out or pauses (drawing at once)
        int left;            // the window's first column minus one
        int right;           // its last plus one
        double next = 0.0;   // the first column not drawn
        bool paused = false; // the walk stopped at a pause
    };

    marks MarksAt(const mvgradientsample& sample, bool drawTangent, const TangentPoint& tangentPoint,
                  bool onAxis) const;
    // Takes the marks shown off the window (plot mode 1) and shows these.
    void MoveMarks(TDC& dc, const marks& shown);
    void WalkColumns(TDC& dc, columnwalk& walk, int from, int to, bool drawTangent,
                     const TangentPoint& tangentPoint, const std::vector<double>& pauses);
    bool InsideWindow(double gradient) const;
    int PixelOf(double v) const;
    double IndependentAt(double pixel) const;
    void DrawMarks(TDC& dc, const marks& shown) const;
    void DrawRange(TDC& dc, int32_t from, int32_t to, bool drawTangent, const TangentPoint& tangentPoint);
    void ShowProgress(TDC& dc, const mvgradientsample& sample, bool drawTangent, bool paused,
                      const TangentPoint& tangentPoint);
    mvstring ReadOut(const mvgradientsample& sample) const;

    mvexpression& branch_;
    Family family_;
    marks marks_;
    columnstate columns_;
};
