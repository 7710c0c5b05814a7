// mvmeanparents: the parents of a mean (mvcentroidcursor, mvcentroidobject):
// the points it averages, or a shape whose vertex list it shares (the
// list's store, so corners the shape gains or loses count at once). The
// list refers to its points without holding them.
#pragma once

#include "core/mvdoublelist.h"

class mvaxisobject;
class mvgroupobject;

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

    mvgroupobject* GetShape() const { return shape_; }

private:
    mvdoublelist points_;
    mvgroupobject* shape_ = nullptr;
};
