// mvareaparents: the four parent slots of an area, on the 2D page and on
// the 3D page alike: 0 the first curve, 1 the second (none: the region
// reaches the axis), 2 and 3 the limit points (both there: the limits
// follow them). Curve and Point are the page's kinds of object; a parent
// of another kind leaves its slot empty. The slots do not own.
#pragma once

#include "core/mvaxisobject.h"

template <class Curve, class Point> struct mvareaparents {
    void Set(mvaxisobject* parent, int index) {
        switch (index) {
        case 0:
            first = dynamic_cast<Curve*>(parent);
            break;
        case 1:
            second = dynamic_cast<Curve*>(parent);
            break;
        case 2:
            start = dynamic_cast<Point*>(parent);
            break;
        case 3:
            end = dynamic_cast<Point*>(parent);
            break;
        default:
            break;
        }
    }
    mvaxisobject* Get(int index) const {
        switch (index) {
        case 0:
            return first;
        case 1:
            return second;
        case 2:
            return start;
        case 3:
            return end;
        default:
            return nullptr;
        }
    }
    // Forgets the parent at index when it is that object (a parent going
    // away leaves no pointer behind).
    void Remove(mvaxisobject* parent, int index) {
        if (parent != nullptr && Get(index) == parent) {
            Set(nullptr, index);
        }
    }
    bool HasLimitPoints() const { return start != nullptr && end != nullptr; }

    Curve* first = nullptr;
    Curve* second = nullptr;
    Point* start = nullptr;
    Point* end = nullptr;
};
