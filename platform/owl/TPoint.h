// TPoint: a point of the class library, a POINT with constructors,
// arithmetic and comparison. Offset moves the point itself; OffsetBy and the
// operators make new points.
#pragma once

#include "platform/win/windef.h"

class ipstream;
class opstream;
class TSize;

class TPoint : public POINT {
public:
    TPoint() = default;
    TPoint(int px, int py) {
        x = px;
        y = py;
    }
    TPoint(const POINT& point) : POINT(point) {}

    TPoint& Offset(int dx, int dy) {
        x += dx;
        y += dy;
        return *this;
    }
    TPoint OffsetBy(int dx, int dy) const { return {x + dx, y + dy}; }

    friend TPoint operator+(const TPoint& a, const TPoint& b) { return {a.x + b.x, a.y + b.y}; }
    friend TPoint operator-(const TPoint& a, const TPoint& b) { return {a.x - b.x, a.y - b.y}; }
    TPoint operator-() const { return {-x, -y}; }
    TPoint& operator+=(const TPoint& other) { return Offset(other.x, other.y); }
    TPoint& operator-=(const TPoint& other) { return Offset(-other.x, -other.y); }

    friend bool operator==(const TPoint& a, const TPoint& b) { return a.x == b.x && a.y == b.y; }
};

// Stream form: x and y as signed 32-bit words.
opstream& operator<<(opstream& os, const TPoint& point);
ipstream& operator>>(ipstream& is, TPoint& point);
