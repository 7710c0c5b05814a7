// mvequationsolver: finds where a function of one variable on a 2D page
// becomes zero (roots, stationary points, crossings of two curves, and
// where a parametric curve meets a line or curve). It scans the page's x
// range (a parametric curve's t range) one device pixel at a time from a
// start value, wraps round to the start of the range, and refines the first
// change of sign (or touching zero) with Newton's method to the page's
// precision.
//
// For a parametric curve the function is built from the texts: the other
// curve's equation with x(t) and y(t) put in for x and y, as the difference
// of its two sides in t, parsed with both curves' constants.
#pragma once

#include <cstdint>

#include "core/mvobject.h"
#include "expressions/mvconstantlist.h"
#include "expressions/mvevaluator.h"

class mvaxisobject;
class mvgrid;

class mvequationsolver : public mvobject {
public:
    enum : int32_t {
        MODE_ROOTS = 0,
        MODE_STATIONARY = 1,
        MODE_CROSSING = 2,
        MODE_PARAMETRIC = 3,
    };
    // Newton refinements give up after this many iterations.
    static constexpr int MaxRefineIterations = 100;

    mvequationsolver() = default;
    explicit mvequationsolver(int mode) : mode_(mode) {}
    explicit mvequationsolver(StreamableInit) : mvobject(streamableInit) {}
    mvequationsolver(const mvequationsolver&) = delete;
    mvequationsolver& operator=(const mvequationsolver&) = delete;

    // Stores the curves; for a parametric crossing (the parametric curve
    // first, whichever order they came in) builds its function.
    void SetCurves(mvgrid* grid, mvaxisobject* first, mvaxisobject* second);
    // 1 with the results set, or 0 when the scan came back to its start
    // without a solution (the results then hold the start and its value).
    // Without wrap the scan ends at the end of the range instead.
    int FindSolution(double start, bool wrap = true);
    // The function F whose zeros are sought, and its first and second
    // derivatives by central differences: a code (negative = failure).
    int EvaluateTarget(double* out, double x);
    int EvaluateTargetGradient(double* out, double x);
    int EvaluateTargetSecondDerivative(double* out, double x);
    // Newton's method from x; true with the results set.
    bool RefineRoot(double x);

    int GetMode() const { return mode_; }
    void SetMode(int mode) { mode_ = mode; }
    double GetXResult() const { return xResult_; }
    double GetYResult() const { return yResult_; }
    // The scan's step: 0 takes the grid's world width of a device pixel.
    void SetPixelStep(double step) { pixelStep_ = step; }
    double GetPixelStep() const;

    DECLARE_STREAMER(mvequationsolver, 1);

private:
    // The value sought to be zero and its slope: F and F' (F' and F'' when
    // stationary points are sought). A code (negative = failure).
    int EvaluateValueAndSlope(double x, double* value, double* slope);
    // The value alone (a code; one that is not a number fails), and the
    // sign of the slope: false when the slope cannot be had.
    int EvaluateValue(double x, double* value);
    bool SlopeSign(double x, int& sign);
    double GetDifferenceStep() const;
    // 10^-digits.
    static double Tolerance(int digits);
    // Mode 3: the difference function of the parametric first curve and the
    // second, parsed; false when the curves do not make one.
    bool BuildParametricCrossing();
    // Mode 3 with a parametric first curve: its t range (start, finish,
    // step); false otherwise.
    bool GetParameterRange(double& start, double& finish, double& step) const;

    mvaxisobject* first_ = nullptr;
    mvaxisobject* second_ = nullptr;
    int32_t mode_ = MODE_ROOTS;
    mvgrid* grid_ = nullptr;
    double xResult_ = 0.0;
    double yResult_ = 0.0;
    double pixelStep_ = 0.0;
    mvevaluator difference_; // mode 3: the function of t whose zeros are sought
    mvconstantlist constants_;
    bool differenceParsed_ = false;
};
