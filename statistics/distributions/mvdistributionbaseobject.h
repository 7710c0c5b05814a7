// mvdistributionbaseobject: the base of every probability distribution of
// the statistics page (type id 257, never made by the type-id factory). It
// holds the four numbers every distribution shows the page (mean, standard
// deviation, the count its probabilities are scaled by, whether it is
// continuous) and the operations the page and the data sets ask of any
// distribution: fitting to data, random values, the range of interest.
// Random values come from the platform's 15-bit generator, which the
// caller seeds (a raw data set once per data set).
//
// It also keeps what the distribution classes share: the details text
// (head, fit suffix, mean and variance, approximations after ≈), the
// probability table with its running sums and its "omitted" note, and the
// bars of the discrete classes (visible integers, drawing by drawing mode,
// hit tests), and the sampled curve of the continuous ones: the curve over
// the visible x range is sampled once per grid change (BuildCurve from
// Prepare; about 801 samples) and every plain or smooth redraw and hit test
// reads the samples; the exclusive-or mode evaluates per pixel column.
// Samples off the top or bottom of the plot are breaks, but for one beyond
// the edge on each side, so the line reaches the plot's edge.
#pragma once

#include <cstdint>
#include <vector>

#include "core/mvaxisobject.h"
#include "core/mvstring.h"
#include "core/mvtypeids.h"
#include "core/mvvalidatedmathscreenvalues.h"

class mvgroupeddatasetobject;

class mvdistributionbaseobject : public mvaxisobject {
public:
    static constexpr int32_t TypeId = TYPE_DISTRIBUTION;
    static constexpr int NameStringId = 15090; // "Probability Distribution Base"
    // EvaluateY's answer where the distribution has no value.
    static constexpr int Undefined = -99;
    // Modes of the distributions that follow another object.
    enum : int32_t {
        MODE_ENTERED = 0,       // parameters typed by the user
        MODE_APPROXIMATION = 1, // follows parent 0, another distribution
        MODE_FITTED = 2,        // fitted to a grouped data set
    };
    // Details-text flags.
    enum : int {
        DETAILS_RIGHT_TO_LEFT = 0x8,
    };
    // A curve sample's y code for a break in the line.
    static constexpr int32_t BreakCode = 1;
    // Typed parameters are at most this long.
    static constexpr int TextLimit = 255;
    // Probabilities below this are left out of long tables.
    static constexpr double ListedProbability = 0.00001;

    mvdistributionbaseobject() = default;
    explicit mvdistributionbaseobject(StreamableInit);

    // mvobject
    mvstring GetName() const override;

    // mvaxisobject
    int GetTypeId() const override { return TypeId; }
    // A continuous distribution samples its curve when it has no samples.
    int Prepare(int flags) override;
    // Drops the samples.
    int Invalidate(int flags) override;
    // μ = mean, σ² = variance at the page's precision; empty without a page.
    mvstring GetTableOfValues(double start, double end, double step) override;

    // New operations, in slot order.
    // Takes the data's count as the scale count (truncated): 1.
    virtual int FitToData(double mean, double standardDeviation, double n);
    // A value drawn from the distribution: 0 for the base.
    virtual double GetRandomValue();
    virtual double GetMean() const { return mean_; }
    virtual double GetStandardDeviation() const { return standardDeviation_; }
    virtual void SetAnimatedParameter(const mvstring& name);
    // Mean ∓ 6 standard deviations.
    virtual double GetRangeMin() const;
    virtual double GetRangeMax() const;

    // EvaluateY times the scale count where it is defined; EvaluateY's code.
    int GetScaledProbability(double* out, double x);
    // The normal density with this mean and standard deviation; 0 when the
    // standard deviation is 0.
    double NormalDensity(double x) const;

    // u = trunc(r × 1000000 / 32768) / 1000000 for the generator's next r:
    // millionths from 0 below 1.
    static double UniformRandom();
    // The curve's samples (empty until Prepare samples it).
    const std::vector<mvvalidatedmathscreenvalues>& GetSamples() const { return samples_; }
    bool IsContinuous() const { return continuous_ != 0; }
    int32_t GetScaleCount() const { return scaleCount_; }

    DECLARE_STREAMER(mvdistributionbaseobject, 1);

protected:
    // NiceAxisBound's kinds of bound.
    static constexpr int LowerBound = 1;
    static constexpr int UpperBound = 0;
    // Extents reach 3 standard deviations either side of the mean, and 1.1
    // times the highest value up; ranges of interest 6.
    static constexpr double ExtentDeviations = 3.0;
    static constexpr double ExtentHeadroom = 1.1;
    static constexpr double RangeDeviations = 6.0;
    // Tables run to the mean + 4 standard deviations; those of fewer rows
    // list every row.
    static constexpr double TableDeviations = 4.0;
    static constexpr int SmallTable = 21;
    // How the bars of a discrete distribution look.
    enum class barshape {
        LINE,            // one vertical line from the axis
        OPEN_BAR,        // an open bar a quarter wide (left, top, right)
        LINE_WITHOUT_XOR // a line, and drawing mode 1 draws plainly too
    };
    struct bar {
        int r;
        double height;
    };

    // The integers r of the page's visible x range (x-minimum truncated)
    // within [lowest, highest]
    // whose EvaluateY is defined, with P(r) (times the scale count when
    // scaled) as height.
    std::vector<bar> VisibleBars(int lowest, int highest, bool scaled);
    // Draws the bars by the drawing mode, clipped to the plot area.
    void DrawBars(TDC* dc, const std::vector<bar>& bars, barshape shape);
    // 1 when the point is within the tolerance of a side of a bar.
    int HitBars(const TPoint& point, const std::vector<bar>& bars, barshape shape) const;

    // The height of the sampled curve at x: EvaluateY unless the class
    // scales it; its code.
    virtual int CurveValue(double* out, double x) { return EvaluateY(out, x); }
    // Samples the curve over the grid's x range (800 steps, look-ahead,
    // breaks off the plot).
    void BuildCurve();
    // Draws the curve by the drawing mode, clipped to the plot area.
    void DrawCurve(TDC* dc);
    // 1 when the point is within the tolerance of the curve.
    int HitCurve(const TPoint& point);

    // After an animation step: the distribution and its dependants
    // recalculated, and the page window repainted.
    void RecalculateAndRepaint(TWindow* window);
    // The mean and variance part: "μ=mean, σ²=variance" (page precision).
    mvstring MeanAndVarianceText(int flags) const { return MeanAndVarianceText(flags, mean_); }
    // The same with the mean as given (a class may show a negligible one as 0).
    mvstring MeanAndVarianceText(int flags, double mean) const;
    // head, the fit suffix when fitted, ": ", the mean and variance, then
    // " ≈ " and the details of each distribution among the dependants.
    mvstring ComposeDetailsText(const mvstring& head, int flags, bool fitted);
    // "Table of Values of" and the details text, then "\r\n"; the details
    // are asked in the right-to-left form when the interface reads so.
    mvstring TableTitle();
    // The whole probability table over r = first..last: title, heads, the
    // rows at or above the listed probability (all of them with listAll)
    // with their running sums, and the note when rows were left out.
    mvstring ProbabilityTable(int first, int last, bool listAll);
    // A number of a table: negligible values as 0, at the page precision.
    mvstring TableNumber(double value) const;
    // The same, with "%lG".
    mvstring PlainTableNumber(double value) const;
    // Removes the final line break and adds the note when rows were left out.
    static void EndTable(mvstring& text, bool omitted);
    // The first dependant of the type, or null.
    mvaxisobject* FindDependant(int32_t typeId) const;
    // The dependants, in child-list order.
    std::vector<mvaxisobject*> Dependants() const;
    // Fits through FitToData to the data set's source raw data when it has
    // one, else to the data set's own statistics.
    void FitTo(mvgroupeddatasetobject* data);

    static mvstring Text(int id) { return mvstring::LoadLanguageText(id); }
    static mvstring ListSeparator();
    static bool RightToLeft(int flags) { return (flags & DETAILS_RIGHT_TO_LEFT) != 0; }

    double mean_ = 0.0;
    double standardDeviation_ = 0.0;
    int32_t scaleCount_ = 1;
    int32_t continuous_ = 0;
    std::vector<mvvalidatedmathscreenvalues> samples_;

private:
    // Runs of consecutive drawable samples' logical points.
    std::vector<std::vector<TPoint>> SampleRuns() const;
    // The exclusive-or mode's segments: one per pixel column.
    std::vector<std::pair<TPoint, TPoint>> ColumnSegments(bool withinOnly);
    bool IsOnPlot(double y) const;
};

// Whether a type id is one of the distribution classes'.
constexpr bool IsDistributionType(int32_t typeId) {
    return typeId >= TYPE_FIRST_DISTRIBUTION && typeId <= TYPE_LAST_DISTRIBUTION;
}
