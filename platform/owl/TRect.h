// TRect: a rectangle of the class library, a RECT with the operations the
// program uses. Contains treats left and top as inside, right and bottom
// as outside, as the platform does. Offset, Inflate and Normalize change
// the rectangle itself; OffsetBy, InflatedBy and Normalized make new ones.
// The intersection (&) and union (|) of rectangles follow IntersectRect and
// UnionRect: an empty result is (0, 0, 0, 0).
#pragma once

#include <algorithm>

#include "platform/owl/TPoint.h"
#include "platform/owl/TSize.h"
#include "platform/win/windef.h"

class ipstream;
class opstream;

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
    TRect(const TPoint& origin, const TSize& extent)
        : TRect(origin.x, origin.y, origin.x + extent.cx, origin.y + extent.cy) {}

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    TSize Size() const { return {Width(), Height()}; }
    long long Area() const { return static_cast<long long>(Width()) * Height(); }
    TPoint TopLeft() const { return {left, top}; }
    TPoint TopRight() const { return {right, top}; }
    TPoint BottomLeft() const { return {left, bottom}; }
    TPoint BottomRight() const { return {right, bottom}; }
    // Halves truncate toward zero.
    TPoint Center() const { return {(left + right) / 2, (top + bottom) / 2}; }
    bool IsEmpty() const { return left >= right || top >= bottom; }
    bool IsNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }

    TRect& Set(int l, int t, int r, int b) {
        *this = TRect(l, t, r, b);
        return *this;
    }
    TRect& SetEmpty() { return Set(0, 0, 0, 0); }

    // Left at most right and top at most bottom.
    TRect& Normalize() {
        *this = Normalized();
        return *this;
    }
    TRect Normalized() const {
        return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
    }
    TRect& Offset(int dx, int dy) {
        left += dx;
        top += dy;
        right += dx;
        bottom += dy;
        return *this;
    }
    TRect OffsetBy(int dx, int dy) const { return TRect(*this).Offset(dx, dy); }
    // Places the top-left corner at the point, keeping the size.
    TRect& MoveTo(int x, int y) { return Offset(x - left, y - top); }
    TRect& Inflate(int dx, int dy) {
        left -= dx;
        top -= dy;
        right += dx;
        bottom += dy;
        return *this;
    }
    TRect InflatedBy(int dx, int dy) const { return TRect(*this).Inflate(dx, dy); }

    bool Contains(const TPoint& point) const {
        return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
    }
    // The other rectangle lies wholly inside this one.
    bool Contains(const TRect& other) const {
        return other.left >= left && other.right <= right && other.top >= top && other.bottom <= bottom;
    }
    // The two rectangles share at least one pixel.
    bool Touches(const TRect& other) const { return !(*this & other).IsEmpty(); }

    friend TRect operator&(const TRect& a, const TRect& b) {
        TRect result(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                     std::min(a.bottom, b.bottom));
        return result.IsEmpty() ? TRect() : result;
    }
    friend TRect operator|(const TRect& a, const TRect& b) {
        if (a.IsEmpty()) {
            return b.IsEmpty() ? TRect() : b;
        }
        if (b.IsEmpty()) {
            return a;
        }
        return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
    }
    TRect& operator&=(const TRect& other) { return *this = *this & other; }
    TRect& operator|=(const TRect& other) { return *this = *this | other; }

    friend bool operator==(const TRect& a, const TRect& b) {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
};

// Stream form: left, top, right and bottom as signed 32-bit words.
opstream& operator<<(opstream& os, const TRect& rect);
ipstream& operator>>(ipstream& is, TRect& rect);
