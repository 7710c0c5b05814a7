// mvdistributionbaseobject: the base of every probability distribution of
// the statistics page (type id 257, never made by the type-id factory). It
// holds the four numbers every distribution shows the page (mean, standard
// deviation, the count its probabilities are scaled by, whether it is
// continuous) and the operations the page and the data sets ask of any
// distribution: fitting to data, random values, the range of interest.
// Random values come from the platform's 15-bit generator, which the
// caller seeds (a raw data set once per data set).
//
// Not here yet: the classes of each distribution, the probability table,
// the fallback normal density's callers and the drawing conventions.
#pragma once

#include <cstdint>

#include "core/mvaxisobject.h"

class mvdistributionbaseobject : public mvaxisobject {
public:
    static constexpr int32_t TypeId = 257;
    static constexpr int NameStringId = 15090; // "Probability Distribution Base"
    // The first and last type ids of the distribution classes.
    static constexpr int32_t FirstDistributionTypeId = 258;
    static constexpr int32_t LastDistributionTypeId = 265;

    mvdistributionbaseobject() = default;
    explicit mvdistributionbaseobject(StreamableInit);

    // mvobject
    mvstring GetName() const override;

    // mvaxisobject
    int GetTypeId() const override { return TypeId; }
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

    // u = trunc(r × 1000000 / 32768) / 1000000 for the generator's next r:
    // millionths from 0 below 1.
    static double UniformRandom();
    bool IsContinuous() const { return continuous_ != 0; }
    int32_t GetScaleCount() const { return scaleCount_; }

    DECLARE_STREAMER(mvdistributionbaseobject, 1);

protected:
    double mean_ = 0.0;
    double standardDeviation_ = 0.0;
    int32_t scaleCount_ = 1;
    int32_t continuous_ = 0;
};

// Whether a type id is one of the distribution classes'.
constexpr bool IsDistributionType(int32_t typeId) {
    return typeId >= mvdistributionbaseobject::FirstDistributionTypeId &&
           typeId <= mvdistributionbaseobject::LastDistributionTypeId;
}
