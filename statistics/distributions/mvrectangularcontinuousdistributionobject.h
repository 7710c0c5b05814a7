// mvrectangularcontinuousdistributionobject: the continuous uniform
// distribution R(a, b) of the statistics page (type id 259; -2..2 by
// default), drawn as its density 1/(b - a) on [a, b] through the base's
// sampled curve.
#pragma once

#include "core/mvtypeids.h"
#include "statistics/distributions/mvdistributionbaseobject.h"
#include <cstdint>

class mvrectangularcontinuousdistributionobject : public mvdistributionbaseobject {
public:
    static constexpr int32_t TypeId = TYPE_RECTANGULAR_CONTINUOUS;
    static constexpr int NameStringId = 15092;

    mvrectangularcontinuousdistributionobject();
    explicit mvrectangularcontinuousdistributionobject(StreamableInit);

    // mvobject
    mvstring GetName() const override;
    void Recalculate() override;
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject
    int GetTypeId() const override { return TypeId; }
    void GetExtent(double* xFrom, double* xTo, double* yFrom, double* yTo) override;
    void Draw(TDC* dc, int mode, int drawMode) override;
    int HitTest(TPoint* point) override;
    // 1/(b - a) on [a, b], else 0; undefined for a = b.
    int EvaluateY(double* out, double x) override;
    mvstring GetDetailsText(int flags) override;

    // mvdistributionbaseobject
    double GetRandomValue() override;
    double GetRangeMin() const override { return a; }
    double GetRangeMax() const override { return b; }

    double a = -2.0;
    double b = 2.0;

    DECLARE_STREAMER(mvrectangularcontinuousdistributionobject, 1);
};
