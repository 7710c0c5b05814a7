// mvpolarexpression: the branch of a polar equation r=f(θ) (type code 40).
// It keeps a copy of the equation's polar options, samples r over their θ
// range into its own buffer of polar samples (one evaluation a sample),
// marks samples far off the window so that they are not drawn, and draws the
// buffer progressively as polylines, the parts where r is negative broken
// (dashed in plot mode 2, dotted otherwise). In plot mode 1 it instead
// traces the curve from the formula with a grey radius line sweeping round
// (mvparametertrace). θ is in the page's angle unit.
#pragma once

#include <cstdint>
#include <vector>

#include "core/mvtypeids.h"
#include "curves2d/mvparametercurve.h"
#include "curves2d/mvparametertrace.h"
#include "curves2d/mvpolarequationstartupoptions.h"
#include "curves2d/mvvalidatedpolarvalues.h"
#include "expressions/mvexpression.h"

class mvpolarexpression : public mvexpression {
public:
    static constexpr int TypeId = TYPE_POLAR_BRANCH;
    // Samples of GetExtent over the θ range.
    static constexpr double ExtentSteps = 100.0;

    mvpolarexpression();
    mvpolarexpression(mvequation* owner, const mvstring& branchText);
    explicit mvpolarexpression(StreamableInit);
    ~mvpolarexpression() override;

    // mvaxisobject, in slot order
    int GetTypeId() const override { return TypeId; }
    // The extremes of the points over the θ range.
    void GetExtent(double* xFrom, double* xTo, double* yFrom, double* yTo) override;
    // Sample when there are no samples; Invalidate frees them.
    int Prepare(int flags) override;
    int Invalidate(int flags) override;
    // repaint 0 draws the next chunk (plot mode 1: traces the next steps);
    // any other value redraws what is done so far.
    void Draw(TDC* dc, int repaint, int) override;
    int HitTest(TPoint* point) override;
    // The nearest point of the curve over the θ range in steps of the
    // snap's θ step (flag bit 0 switches the snap to θ only): 0, or -99
    // without a snap object.
    int ConstrainPoint(mvgridsnap* snap, double* x, double* y, int flags) override;
    // Flag bit 1: the point at θ (held in the range); bit 0: the nearest
    // point and its θ; -99 with neither or without a snap object.
    int GetPointParameter(mvgridsnap* snap, double* x, double* y, double* theta, int flags) override;
    // x and y at θ: r cos θ, r sin θ (0 without a page).
    int EvaluateXAt(double* out, double theta) override;
    int EvaluateYAt(double* out, double theta) override;
    // r at θ: the evaluation's code, or -1 beyond 100000 window heights.
    int EvaluateRadiusAt(double* out, double theta) override;
    // dy/dx at θ from points a thousandth of the window's width on either
    // side: 0, or -99 where the curve runs vertically or there is no page.
    int EvaluateGradient(double* out, double theta) override;

    // mvexpression, in slot order
    void CopyStartupOptions() override;
    // Samples r over the θ range into the buffer; 1 always.
    int Plot() override;
    // Parses the text after its "r=" with θ as the main variable.
    int PrepareEvaluator() override;
    double GetParameterStart() const override { return options.start; }
    double GetParameterFinish() const override { return options.finish; }
    double GetParameterStep() const override { return options.step; }

    // θ in radians for the page's angle unit.
    double ToRadians(double theta) const;

    mvpolarequationstartupoptions options;
    mvtracestate trace;
    std::vector<mvvalidatedpolarvalues> samples;

    DECLARE_STREAMER(mvpolarexpression, 1);

private:
    // The point at θ: its code (r's), with x, y and r.
    int PointAt(double theta, double& x, double& y, double& r);
    // Places the samples, their r known (Plot), and marks those far off
    // the window; the point at the finish is the last one's look-ahead.
    void PlaceSamples(int endCode, double endR);
    void DrawSamples(TDC& dc, int32_t from, int32_t to);
    // The marker, radius line and status text at the last sample drawn.
    void ShowProgress(TDC& dc, int32_t index);
    void DrawDirect(TDC& dc, int repaint);
    mvstring TraceText(double theta, double r, bool valid) const;
    // Whether the range can be sampled at all (and within the sample limit).
    bool RangeFits() const;
    bool OffWindow(double x, double y) const { return mvparametercurve::OffWindow(*grid_, x, y); }

    bool sampled_ = false;
};
