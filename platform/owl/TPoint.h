// TPoint: a point of the class library, a POINT with constructors and
// comparison.
#pragma once

#include "platform/win/windef.h"

class TPoint : public POINT {
public:
    TPoint() = default;
    TPoint(int px, int py) {
        x = px;
        y = py;
    }
    TPoint(const POINT& point) : POINT(point) {}

    friend bool operator==(const TPoint& a, const TPoint& b) { return a.x == b.x && a.y == b.y; }
};
