// mvparametricexpression: the branch of a parametric equation, the pair
// x=f(t), y=g(t) typed as two equations joined by the list separator (type
// code 50). It keeps a copy of the equation's parametric options and
// samples the pair over t into its own buffer, one evaluation of x and of y
// a sample, drawn progressively as polylines; in plot mode 1 it traces the
// pair from the formulas instead (mvparametertrace).
//
// An automatic range of an equation without trigonometry is open: the
// branch searches a t whose point lies in the window, walks forwards and
// backwards from it until the curve leaves the window (at most 10000 steps
// each way), and its copy's t-start and t-finish become where it left.
#pragma once

#include <cstdint>
#include <vector>

#include "core/mvtypeids.h"
#include "curves2d/mvparametercurve.h"
#include "curves2d/mvparametertrace.h"
#include "curves2d/mvparametricequationstartupoptions.h"
#include "curves2d/mvvalidatedparametricvalues.h"
#include "expressions/mvexpression.h"

class mvparametricexpression : public mvexpression {
public:
    static constexpr int TypeId = TYPE_PARAMETRIC_BRANCH;
    // An open range walks at most this many steps each way.
    static constexpr int OpenRangeSteps = mvparametertrace::OpenRangeSteps;
    // Trace phases of an open range.
    enum : int32_t {
        PHASE_FORWARD = 0,
        PHASE_BACKWARD = 1,
        PHASE_DONE = 2,
    };

    mvparametricexpression();
    mvparametricexpression(mvequation* owner, const mvstring& branchText);
    explicit mvparametricexpression(StreamableInit);
    ~mvparametricexpression() override;

    // mvaxisobject, in slot order
    int GetTypeId() const override { return TypeId; }
    // Sample when there are no samples; Invalidate frees them.
    int Prepare(int flags) override;
    int Invalidate(int flags) override;
    // repaint 0 draws the next chunk (plot mode 1: traces the next steps);
    // any other value redraws what is done so far.
    void Draw(TDC* dc, int repaint, int) override;
    int HitTest(TPoint* point) override;
    // The nearest point over the t range in steps of the snap's θ step (flag
    // bit 0 switches the snap to θ only): 0, or -99 without a snap object.
    int ConstrainPoint(mvgridsnap* snap, double* x, double* y, int flags) override;
    // Flag bit 1: the point at t (held in the range); bit 0: the nearest
    // point and its t; -99 with neither or without a snap object.
    int GetPointParameter(mvgridsnap* snap, double* x, double* y, double* t, int flags) override;
    // x(t) and y(t): the evaluation's code, or -1 beyond 100000 window
    // widths (heights).
    int EvaluateXAt(double* out, double t) override;
    int EvaluateYAt(double* out, double t) override;
    int EvaluateGradient(double* out, double t) override;
    // With DETAILS_MATHML the pair as a two-row MathML table.
    mvstring GetDetailsText(int flags) override;

    // mvexpression, in slot order
    // Joins the page, then splits the pair at the list separator.
    void AttachToEquation(mvgrid* grid, mvconstantlist* list, int32_t code, int32_t kind) override;
    void CopyStartupOptions() override;
    // Samples the pair into the buffer; 1 always.
    int Plot() override;
    // Parses x(t), then y(t): the first failing code, else y's.
    int PrepareEvaluator() override;
    int SetConstantValue(const mvstring& constantName, double newValue) override;
    double GetParameterStart() const override { return options.start; }
    double GetParameterFinish() const override { return options.finish; }
    double GetParameterStep() const override { return options.step; }

    const mvstring& GetXText() const { return xText; }
    const mvstring& GetYText() const { return yText; }
    // Automatic without trigonometry: the range ends where the curve leaves
    // the window.
    bool IsOpenRange() const;

    mvparametricequationstartupoptions options;
    mvevaluator yEvaluator; // y(t) (the base's evaluator has x(t))
    mvstring xText;         // "x=..."
    mvstring yText;         // "y=..."
    mvtracestate trace;
    int32_t phase = PHASE_FORWARD;
    std::vector<mvvalidatedparametricvalues> samples;
    bool startFound = true; // the last start search found a point in the window

    DECLARE_STREAMER(mvparametricexpression, 1);

private:
    // The point at t: the first failing code, or 0.
    int PointAt(double t, double& x, double& y);
    // The first t of 0, 1, 2 ... then -1, -2 ... whose point lies in the
    // window; false (t 0) when none does.
    bool FindStart(double& t);
    // Adds the samples of one walk; false when it left the window.
    bool Walk(double from, double limit, double step, double& endedAt);
    void DrawSamples(TDC& dc, int32_t from, int32_t to);
    void ShowProgress(TDC& dc, int32_t index);
    void DrawDirect(TDC& dc, int repaint);
    // Traces an open range by its phase from u towards v; a quiet trace
    // that turns back goes on at once from 0 to back (the backward end).
    void TraceOpen(mvparametertrace& tracer, double u, double v, bool quiet, double back);
    mvstring StatusText(double t, double x, double y, bool valid) const;
    bool RangeFits() const;
    bool OffWindow(double x, double y) const { return mvparametercurve::OffWindow(*grid_, x, y); }
    // The range of PointParameter: the fixed range, or 10000 steps either
    // side of the walk's start.
    void GetSearchRange(double& from, double& to) const;

    bool sampled_ = false;
    // Where the backward walk's samples begin (none: the sample count).
    int32_t backwardFrom_ = 0;
    double walkStart_ = 0.0;
    // The options as the equation last gave them, before a walk changed
    // the copy's range.
    mvparametricequationstartupoptions copiedFrom_;
};
