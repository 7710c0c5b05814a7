// TRect: a rectangle of the class library, a RECT with the operations the
// program uses. Contains treats left and top as inside, right and bottom
// as outside, as the platform does.
#pragma once

#include <algorithm>

#include "platform/owl/TPoint.h"
#include "platform/win/windef.h"

class TRect : public RECT {
public:
    TRect() = default;
    TRect(int l, int t, int r, int b) {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    TRect(const RECT& rect) : RECT(rect) {}
    TRect(const TPoint& topLeft, const TPoint& bottomRight)
        : TRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y) {}

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    TPoint TopLeft() const { return {left, top}; }
    TPoint BottomRight() const { return {right, bottom}; }
    bool IsEmpty() const { return left >= right || top >= bottom; }

    // Left at most right and top at most bottom.
    TRect Normalized() const {
        return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
    }
    TRect& Inflate(int dx, int dy) {
        left -= dx;
        top -= dy;
        right += dx;
        bottom += dy;
        return *this;
    }
    bool Contains(const TPoint& point) const {
        return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
    }

    friend bool operator==(const TRect& a, const TRect& b) {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
};
