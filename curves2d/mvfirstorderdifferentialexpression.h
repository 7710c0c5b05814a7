// mvfirstorderdifferentialexpression: a branch of a first-order
// differential equation y' = f(x, y) (type code 30) or of an integral
// function (33). The branch at index 0 made as the slope field (variant 1)
// draws short segments of the slope at 21 × 21 points of the window; every
// other branch is the solution through one start point of the options,
// integrated by Heun's predictor-corrector in steps of x where the curve is
// flatter than the window's aspect and of y where it is steeper, forwards
// and (with "Stop at first off screen") backwards once it leaves the
// window, ending where it closes on its start. The solution is kept as
// records drawn as polylines; in plot mode 1 it is integrated and drawn
// straight onto the page, a chunk of steps per tick (mvdifferentialbranch).
#pragma once

#include <cstdint>
#include <functional>

#include "core/mvtypeids.h"
#include "curves2d/mvdifferentialbranch.h"
#include "curves2d/mvfirstorderdestartupoptions.h"
#include "curves2d/mvvalidatedfirstorderdevalues.h"

class mvsecondaryterm;

class mvfirstorderdifferentialexpression
    : public mvdifferentialbranch<mvfirstorderdestartupoptions, mvvalidatedfirstorderdevalues> {
public:
    static constexpr int TypeId = TYPE_FIRST_ORDER_DE_BRANCH;
    // The construction variant of the slope-field branch.
    static constexpr int32_t SlopeFieldVariant = 1;
    // The slope field's points: a lattice of (Cells + 1)² over the window.
    static constexpr int SlopeFieldCells = 20;

    mvfirstorderdifferentialexpression() = default;
    mvfirstorderdifferentialexpression(mvequation* owner, const mvstring& branchText)
        : mvdifferentialbranch(owner, branchText) {}
    explicit mvfirstorderdifferentialexpression(StreamableInit) : mvdifferentialbranch(streamableInit) {}

    // mvaxisobject, in slot order
    int GetTypeId() const override { return TypeId; }
    // Never the slope field.
    int HitTest(TPoint* point) override { return IsSlopeField() ? 0 : mvdifferentialbranch::HitTest(point); }

    // mvexpression, in slot order
    // Joins the page; a solution branch takes its start point.
    void AttachToEquation(mvgrid* grid, mvconstantlist* list, int32_t code, int32_t kind) override;
    // The records of the solution or the slope field: 1.
    int Plot() override;
    // Parses the text after "y'=" in x with the term y.
    int PrepareEvaluator() override;

    // mvdifferentialbranch
    void ResetToStart() override;

    // f(x, y): 0 with the slope, else the evaluation's code.
    int EvaluateSlope(double* slope, double x, double y);
    // The steps in use: the options' or 1/200 of the window's ranges.
    void UpdateSteps();
    // Stores one record and computes the next point: false to stop the pass.
    bool ComputeStep();
    bool IsSlopeField() const { return GetConstructionVariant() == SlopeFieldVariant; }

    // The integration's state besides the base's.
    double x = 0.0;
    double y = 0.0;
    double previousX = 0.0;
    double previousY = 0.0;
    double xStepInUse = 0.1;
    double yStepInUse = 0.1;
    double dx = 0.1;
    double dy = 0.1;
    int32_t steppingInY = 0;

    DECLARE_STREAMER(mvfirstorderdifferentialexpression, 1);

protected:
    int FollowedStartNumber() const override { return GetBranchIndex() - 1; }
    int RecordValue(const mvvalidatedfirstorderdevalues& record, double* value) override;
    mvstring StatusPrefix() const override;
    mvstring StepText(const mvvalidatedfirstorderdevalues& record) const override;
    void UpdateStepsInUse() override { UpdateSteps(); }
    void DrawStep(TDC& dc, bool quick, int32_t chunk) override;
    // A quick draw ends at Escape, and a direction after the iterations.
    void AfterDirectStep(bool quick, int32_t entry) override;
    bool StopsOffScreen() const override;
    // The slope field.
    bool DrawWithoutSteps(TDC& dc) override;

private:
    // One Heun step from (x, y) with slope s: the next point, and the code
    // of the coordinate that could not be corrected (-99), else 0. A
    // corrected value that is not finite keeps the old one.
    int HeunStep(double s, double& nextX, double& nextY);
    // The segments of the slope field in logical units.
    void ForEachSlopeSegment(const std::function<void(const TPoint&, const TPoint&)>& visit);
    void PlotSlopeField();
    void PlotSolution();
    void DrawSlopeField(TDC& dc);
    mvstring SlopeText(double s) const;

    mvsecondaryterm* yTerm_ = nullptr; // the evaluator's
    double nextX_ = 0.0;
    double nextY_ = 0.0;
    int32_t nextXCode_ = 0;
    int32_t nextYCode_ = 0;
    bool stoppedOffScreen_ = false;
};
