// mv3dpointmean: what the centroid point and the centroid object share: the
// 3D points they stand on, in the order they were attached (the page owns
// them), their mean, and the name that the number of points gives.
#pragma once

#include <vector>

#include "core/mvstring.h"

class ipstream;
class mv3daxisobject;
class mvaxisobject;

class mv3dpointmean {
public:
    // Appends a 3D point; anything else is passed over.
    void Append(mvaxisobject* point);
    // Every entry of the point goes.
    void Remove(const mvaxisobject* point);
    int Count() const { return static_cast<int>(points_.size()); }
    // The point at the index; null outside the list.
    mvaxisobject* At(int index) const;
    // The mean of the points' x, y and z; false, out untouched, without
    // points.
    bool Mean(double out[3]) const;
    // "Mid-Point" for two points, "Mean" otherwise.
    mvstring Name() const;
    // After owner's record was read: points that do not hold it go.
    void KeepHeldPoints(ipstream& is, mv3daxisobject& owner);

private:
    std::vector<mvaxisobject*> points_;
};
