// mv3dcentroidcursor: the 3D point at the mean of two or more 3D points
// ("Mid-Point" of two, else "Mean").
#pragma once

#include "objects3d/lines/mv3dderivedcursor.h"
#include "objects3d/lines/mv3dpointmean.h"

class mv3dcentroidcursor : public mv3dderivedcursor {
public:
    enum : int32_t { TYPE_CENTROID_POINT = 503 };

    mv3dcentroidcursor() = default;
    explicit mv3dcentroidcursor(StreamableInit);

    // mvobject
    mvstring GetName() const override;
    // The mean of its points; without points the position stays.
    void Recalculate() override;

    // mvaxisobject
    int GetTypeId() const override { return TYPE_CENTROID_POINT; }
    // Appends a point (the index is not used).
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return points_.Count(); }
    mvaxisobject* GetParent(int index) const override { return points_.At(index); }
    // "Mid-Point: (x, y, z)" and a tab, then the dependant's details.
    mvstring GetDetailsText(int flags) override;

    DECLARE_STREAMER(mv3dcentroidcursor, 1);

private:
    mv3dpointmean points_;
};
