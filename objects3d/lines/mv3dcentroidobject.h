// mv3dcentroidobject: the mean of two or more 3D points shown as a small
// cube of its own rather than as a point ("Mid-Point" of two, else "Mean").
// Pages hold it when they were saved with one; a point attached to it sits
// on the mean.
#pragma once

#include "objects3d/lines/mv3dmarkedpointobject.h"
#include "objects3d/lines/mv3dpointmean.h"

class mv3dcentroidobject : public mv3dmarkedpointobject {
public:
    enum : int32_t { TYPE_CENTROID_OBJECT = 522 };

    mv3dcentroidobject() = default;
    explicit mv3dcentroidobject(StreamableInit);

    // mvobject
    mvstring GetName() const override;
    // The mean of its points; without points the position stays.
    void Recalculate() override;

    // mvaxisobject
    int GetTypeId() const override { return TYPE_CENTROID_OBJECT; }
    // Appends a point (the index is not used).
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return points_.Count(); }
    mvaxisobject* GetParent(int index) const override { return points_.At(index); }
    // "Mean: x, y, z" and a tab, then the dependant's details.
    mvstring GetDetailsText(int flags) override;

    void GetMean(double* x, double* y, double* z) const { GetPosition3d(x, y, z); }

    DECLARE_STREAMER(mv3dcentroidobject, 1);

private:
    mv3dpointmean points_;
};
