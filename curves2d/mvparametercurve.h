// mvparametercurve: what polar and parametric curves do alike: their
// values held within the window's reach, the ranges they can sample, points
// put on them (the nearest over a range of the parameter, through their x
// and y at a parameter, EvaluateXAt and EvaluateYAt), their gradient, and
// the end of each drawing step of their samples.
#pragma once

#include <cstdint>

#include "scenes2d/mvgrid.h"

class mvaxisobject;
class mvevaluator;
class mvexpression;
class mvgridsnap;

class mvparametercurve {
public:
    // The most steps one search takes: a finer step over the range is
    // widened to this many steps, so that a stored snap step cannot keep a
    // page busy.
    static constexpr double MaxSteps = 250000.0;
    // Values beyond this many window sizes count as invalid.
    static constexpr double WindowSizesLimit = 100000.0;

    // The formula at t: its code, or -1 for a value beyond WindowSizesLimit
    // window sizes (low to high) of the window, so that huge values never
    // reach the pixel conversion.
    static int EvaluateWithin(mvevaluator& formula, double t, double* out, double low, double high);
    // Whether start, finish and step make a range of at most
    // mvadaptivesampler::MaxSamples samples.
    static bool RangeFits(double start, double finish, double step);
    // An angle in the page's angle unit, in radians.
    static double ToRadians(const mvgrid& grid, double angle);
    // Outside the window's bounds (the bounds themselves are inside).
    static bool OffWindow(const mvgrid& grid, double x, double y) {
        return x < grid.xMin || x > grid.xMax || y < grid.yMin || y > grid.yMax;
    }
    // ConstrainPoint of a curve over a parameter: -99 without a snap
    // object; flag bit 0 snaps by θ only; the nearest point over the range
    // in steps of the snap's θ step; 0.
    static int Constrain(mvaxisobject& curve, mvgridsnap* snap, double from, double to, double* x, double* y,
                         int flags);
    // After samples from..to (of count) were drawn: the progress index
    // moves past them unless paused; true when the last of them is to show
    // the plot's progress (plotting or paused, not yet at the end).
    static bool FinishDrawingStep(mvexpression& branch, int32_t from, int32_t to, int32_t count);

    // For t = from, from + |step|, ... while t < to + |step|: the point
    // strictly nearer (world distance) than the best so far replaces it.
    // x, y and t become the nearest point's; unchanged when no step gave
    // a point (or the step is 0 or not a number). True when one was found.
    static bool FindNearest(mvaxisobject& curve, double from, double to, double step, double& x, double& y,
                            double& t);
    // dy/dx at t from the points a thousandth of the window's width of the
    // parameter on either side: 0; -99 (out 1e100) where the curve runs
    // vertically, or the first failing evaluation's code.
    static int Gradient(mvaxisobject& curve, const mvgrid& grid, double t, double* out);
};
