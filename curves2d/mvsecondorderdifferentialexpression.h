// mvsecondorderdifferentialexpression: a branch of a second-order
// differential equation y'' = f(x, y, y') (type code 31): the solution
// through one start point (x0, y0, y'0) of the options, integrated in x
// with a fixed step by Heun's predictor-corrector on y and y', forwards to
// the window's right edge and (with "Stop at first off screen") backwards
// to its left edge. It keeps the solution as records drawn as polylines,
// with y' dashed beside it under "Draw Gradient"; in plot mode 1 the curve
// is integrated and drawn straight onto the page (mvdifferentialbranch).
#pragma once

#include <cstdint>

#include "core/mvtypeids.h"
#include "curves2d/mvdifferentialbranch.h"
#include "curves2d/mvsecondorderdestartupoptions.h"
#include "curves2d/mvvalidatedsecondorderdevalues.h"

class mvsecondaryterm;

class mvsecondorderdifferentialexpression
    : public mvdifferentialbranch<mvsecondorderdestartupoptions, mvvalidatedsecondorderdevalues> {
public:
    static constexpr int TypeId = TYPE_SECOND_ORDER_DE_BRANCH;
    // The automatic step: at most this, and 1/200 of the window's width.
    static constexpr double MaxAutomaticStep = 0.01;
    // A step is never below this fraction of the window's width, so that a
    // pass across the window stays within the record limit.
    static constexpr double MinStepFraction = 1e-5;
    // The most steps of one pass (a start point far off the window).
    static constexpr int32_t MaxPassSteps = 250000;

    mvsecondorderdifferentialexpression() = default;
    mvsecondorderdifferentialexpression(mvequation* owner, const mvstring& branchText)
        : mvdifferentialbranch(owner, branchText) {}
    explicit mvsecondorderdifferentialexpression(StreamableInit) : mvdifferentialbranch(streamableInit) {}

    // mvaxisobject
    int GetTypeId() const override { return TypeId; }

    // mvexpression, in slot order
    // Joins the page and takes its start point.
    void AttachToEquation(mvgrid* grid, mvconstantlist* list, int32_t code, int32_t kind) override;
    // The records of the solution: 1.
    int Plot() override;
    // Parses the text after "y\"=" in x with the terms y and y'.
    int PrepareEvaluator() override;

    // mvdifferentialbranch
    void ResetToStart() override;

    // f(x, y, y'): 0 with the value, else the evaluation's code.
    int EvaluateSecondDerivative(double* out, double x, double y, double yd);
    void UpdateStep();
    // Stores one record and computes the next point: false to stop the pass.
    bool ComputeStep();

    double yd0 = 0.0;
    double x = 0.0;
    double y = 0.0;
    double yd = 0.0;
    double previousX = 0.0;
    double previousY = 0.0;
    double previousYd = 0.0;
    double stepInUse = 0.1;
    double h = 0.1;

    DECLARE_STREAMER(mvsecondorderdifferentialexpression, 1);

protected:
    int FollowedStartNumber() const override { return GetBranchIndex(); }
    int RecordValue(const mvvalidatedsecondorderdevalues& record, double* value) override;
    mvstring StatusPrefix() const override;
    bool DrawsGradient() const override;
    int32_t GradientScreenY(const mvvalidatedsecondorderdevalues& record) const override {
        return record.gradientScreenY;
    }
    void UpdateStepsInUse() override { UpdateStep(); }
    void DrawStep(TDC& dc, bool quick, int32_t chunk) override;
    // A direction also ends after MaxPassSteps steps, as the stored passes do.
    void AfterDirectStep(bool quick, int32_t entry) override;
    bool StopsOffScreen() const override;

private:
    // One step from the current point with y'' = a: the next point, and
    // false when the corrector could not be evaluated (then the next point
    // is the predicted one).
    bool Step(double a, double& nextX, double& nextY, double& nextYd);
    // The pass goes on: no more than MaxPassSteps steps, and the last record
    // within a step of the window's edge it runs to.
    bool PassGoesOn(int32_t steps) const;
    // Moves the head marker to the point, or to its x on the x-axis when
    // the point is not on the window.
    void HeadMarker(TDC& dc, double atX, double atY, bool onCurve);

    mvsecondaryterm* yTerm_ = nullptr;
    mvsecondaryterm* ydTerm_ = nullptr;
    double nextX_ = 0.0;
    double nextY_ = 0.0;
    double nextYd_ = 0.0;
    int32_t nextXCode_ = 0;
    int32_t nextYCode_ = 0;
};
