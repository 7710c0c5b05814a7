// mvrectangulardiscretedistributionobject: the discrete uniform
// distribution R(a, b) on the integers a..b of the statistics page (type
// id 258; a fair die by default): one unscaled line per value at 1/k,
// k = b - a + 1, its probability table and random values straight from the
// generator. With b < a it has no values: nothing is drawn or listed and
// every random value is a.
#pragma once

#include <cstdint>

#include "core/mvtypeids.h"
#include "statistics/distributions/mvdistributionbaseobject.h"

class mvrectangulardiscretedistributionobject : public mvdistributionbaseobject {
public:
    static constexpr int32_t TypeId = TYPE_RECTANGULAR_DISCRETE;
    static constexpr int NameStringId = 15091;

    mvrectangulardiscretedistributionobject() = default;
    explicit mvrectangulardiscretedistributionobject(StreamableInit);

    // mvobject
    mvstring GetName() const override;
    void Recalculate() override;
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject
    int GetTypeId() const override { return TypeId; }
    void GetExtent(double* xFrom, double* xTo, double* yFrom, double* yTo) override;
    void Draw(TDC* dc, int mode, int drawMode) override;
    int HitTest(TPoint* point) override;
    // 1/k for a <= x <= b, else 0 (x is not truncated).
    int EvaluateY(double* out, double x) override;
    mvstring GetDetailsText(int flags) override;
    mvstring GetTableOfValues(double start, double end, double step) override;

    // mvdistributionbaseobject
    double GetRandomValue() override;
    double GetRangeMin() const override { return a; }
    double GetRangeMax() const override { return b; }

    int32_t a = 1;
    int32_t b = 6;

    DECLARE_STREAMER(mvrectangulardiscretedistributionobject, 1);

private:
    // The number of values, b - a + 1 (0 or less when b < a).
    int64_t Count() const { return static_cast<int64_t>(b) - a + 1; }
};
