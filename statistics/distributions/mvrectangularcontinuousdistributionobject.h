// mvrectangularcontinuousdistributionobject: the continuous uniform
// distribution R(a, b) of the statistics page (type id 259; -2..2 by
// default), drawn as its density 1/(b - a) on [a, b]. The density over the
// visible x range is sampled once per grid change (Prepare; about 801
// samples) and every plain or smooth redraw and hit test reads the samples;
// the exclusive-or mode evaluates per pixel column. Samples off the top or
// bottom of the plot are breaks, but for one beyond the edge on each side.
#pragma once

#include <cstdint>
#include <vector>

#include "core/mvvalidatedmathscreenvalues.h"
#include "statistics/distributions/mvdistributionbaseobject.h"

class mvrectangularcontinuousdistributionobject : public mvdistributionbaseobject {
public:
    static constexpr int32_t TypeId = 259;
    static constexpr int NameStringId = 15092;
    // A sample's y code for a break in the line.
    static constexpr int32_t BreakCode = 1;

    mvrectangularcontinuousdistributionobject();
    explicit mvrectangularcontinuousdistributionobject(StreamableInit);

    // mvobject
    mvstring GetName() const override;
    void Recalculate() override;
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject
    int GetTypeId() const override { return TypeId; }
    void GetExtent(double* xFrom, double* xTo, double* yFrom, double* yTo) override;
    // Samples the density over the grid's x range when there are no samples.
    int Prepare(int flags) override;
    // Drops the samples.
    int Invalidate(int flags) override;
    void Draw(TDC* dc, int mode, int drawMode) override;
    int HitTest(TPoint* point) override;
    // 1/(b - a) on [a, b], else 0; undefined for a = b.
    int EvaluateY(double* out, double x) override;
    mvstring GetDetailsText(int flags) override;

    // mvdistributionbaseobject
    double GetRandomValue() override;
    double GetRangeMin() const override { return a; }
    double GetRangeMax() const override { return b; }

    const std::vector<mvvalidatedmathscreenvalues>& GetSamples() const { return samples_; }

    double a = -2.0;
    double b = 2.0;

    DECLARE_STREAMER(mvrectangularcontinuousdistributionobject, 1);

private:
    void BuildSamples();
    // Runs of consecutive drawable samples' logical points.
    std::vector<std::vector<TPoint>> SampleRuns() const;
    // The exclusive-or mode's segments: one per pixel column.
    std::vector<std::pair<TPoint, TPoint>> ColumnSegments(bool withinOnly);
    bool IsOnPlot(double y) const;

    std::vector<mvvalidatedmathscreenvalues> samples_;
};
