// mvsampledfunction: the drawing of a curve whose object computes its own
// function (the quadratic, the cubic, the best-fit polynomial): the object
// answers mvaxisobject::EvaluateY and keeps one of these. The curve is
// sampled once over the visible range in 800 steps into a cached array,
// drawn from it (or, drawing by exclusive-or, evaluated afresh at every
// device pixel column, so that drawing twice erases exactly), hit within 5
// device pixels, and holds points on it by evaluating at their x.
//
// A curve of y (the vertical line of a quadratic) is sampled along y with
// the roles of x and y exchanged.
//
// A sample whose value lies off the plot is still drawn when it is the
// first one past the edge, so that a run reaches one sample beyond the plot
// on each side; further samples off the plot carry OffPlotCode and break
// the run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/mvvalidatedmathscreenvalues.h"

class mvaxisobject;
class mvgrid;
class mvgridsnap;
class TDC;
class TPoint;

class mvsampledfunction {
public:
    // Steps across the visible range.
    static constexpr int Steps = 800;
    // The second code of a valid sample that is not drawn, lying off the plot.
    static constexpr int32_t OffPlotCode = 1;
    // Render modes of the draw options.
    static constexpr int32_t ExclusiveMode = 1;

    // Samples the owner's function over the grid's visible range, replacing
    // any samples. 1; without a grid, or over an empty or unusable range,
    // there are none.
    int Build(mvaxisobject& owner, const mvgrid* grid);
    // Drops the samples; the next Build makes them again.
    void Free();
    bool IsBuilt() const { return built_; }
    int32_t GetCount() const { return static_cast<int32_t>(samples_.size()); }
    const mvvalidatedmathscreenvalues& Get(int32_t i) const { return samples_[static_cast<size_t>(i)]; }

    // Draws the curve by the owner's render mode in its colour (the second
    // while it is selected): runs of drawable samples as polylines, or by
    // exclusive-or column by column from the function itself.
    void Draw(TDC& dc, mvaxisobject& owner, const mvgrid* grid) const;
    // 1 when the point (logical) lies within 5 device pixels of a segment
    // between two consecutive valid samples, else 0.
    int HitTest(const mvgrid* grid, const TPoint& point) const;
    // Holds a point on the owner's curve: with flag bit 0 its free
    // coordinate is snapped first, then the other is evaluated. The
    // evaluation's result; -99 without a grid snap.
    static int Constrain(mvaxisobject& owner, mvgridsnap* snap, double* x, double* y, int flags);

private:
    void DrawByColumns(TDC& dc, mvaxisobject& owner, const mvgrid& grid) const;

    std::vector<mvvalidatedmathscreenvalues> samples_;
    bool built_ = false;
};
