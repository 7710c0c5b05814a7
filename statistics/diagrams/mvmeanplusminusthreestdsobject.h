// mvmeanplusminusthreestdsobject: seven short marks along the x axis of the
// statistics page (type id 270) at the mean of its parent and one, two and
// three standard deviations either side, the mean's mark thicker. The
// parent is a grouped data set (its raw values when it is built from raw
// data) or a distribution; the two numbers follow it and are not stored.
// It has no dialog.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "core/mvaxisobject.h"
#include "core/mvtypeids.h"

class mvmeanplusminusthreestdsobject : public mvaxisobject {
public:
    static constexpr int32_t TypeId = TYPE_MEAN_THREE_SD;
    static constexpr int NameStringId = 15103;
    // Marks from 3 standard deviations below the mean to 3 above.
    static constexpr int MarkCount = 7;

    mvmeanplusminusthreestdsobject() = default;
    explicit mvmeanplusminusthreestdsobject(StreamableInit);

    // mvobject
    mvstring GetName() const override;
    // The mean and standard deviation of the parent; unchanged without one
    // that gives them.
    void Recalculate() override;

    // mvaxisobject
    int GetTypeId() const override { return TypeId; }
    // x from the lowest mark to the highest, outward to nice bounds (the
    // page fits its axis to it); y unchanged, the marks stand on the axis.
    void GetExtent(double* xFrom, double* xTo, double* yFrom, double* yTo) override;
    void Draw(TDC* dc, int mode, int drawMode) override;
    int HitTest(TPoint* point) override;
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return 1; }
    mvaxisobject* GetParent(int index) const override;
    // Name, " - ", the parent's name and a tab, then the base's text.
    mvstring GetDetailsText(int flags) override;

    double GetMean() const { return mean_; }
    double GetStandardDeviation() const { return standardDeviation_; }

    DECLARE_STREAMER(mvmeanplusminusthreestdsobject, 1);

private:
    // The marks' ends in logical units, from the lowest.
    std::vector<std::pair<TPoint, TPoint>> Marks() const;

    mvaxisobject* parent_ = nullptr;
    double mean_ = 0.0;
    double standardDeviation_ = 0.0;
};
