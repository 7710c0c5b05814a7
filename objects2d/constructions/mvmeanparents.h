// mvmeanparents: the parents of a mean (mvcentroidcursor, mvcentroidobject):
// the points it averages, or a shape whose vertex list it shares (the
// list's store, so corners the shape gains or loses count at once). The
// list refers to its points without holding them.
#pragma once

#include <vector>

#include "core/mvdoublelist.h"
#include "core/mvpoint.h"

class mvaxisobject;
class mvgroupobject;

// Sums over the places of the points of a list: n counts every entry.
struct mvbivariatesums {
    int n = 0;
    double x = 0.0;
    double y = 0.0;
    double xx = 0.0;
    double yy = 0.0;
    double xy = 0.0;
};

class mvmeanparents {
public:
    mvmeanparents();

    // A shape: its vertex list becomes the points; any other object is
    // appended to the points and the shape forgotten.
    void Set(mvaxisobject* parent);
    // Without a shape the object leaves the points; the shape itself leaves
    // with its corners.
    void Remove(mvaxisobject* parent);
    // 1 with a shape, else the number of points.
    int GetCount() const;
    // The shape whatever the index, else the point at the index (null past
    // the end).
    mvaxisobject* Get(int index) const;
    // The mean of the points' places (each entry counting, only points
    // adding); false for an empty list.
    bool Mean(double& x, double& y) const;
    // The sums of the points' places and their products; false for an
    // empty list.
    bool Sums(mvbivariatesums& sums) const;
    // The places of the entries that are points, in list order.
    std::vector<mvpoint> Places() const;

    mvgroupobject* GetShape() const { return shape_; }

private:
    mvdoublelist points_;
    mvgroupobject* shape_ = nullptr;
};
