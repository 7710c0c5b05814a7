// TPointF: a point of the class library in single-precision floats, with
// its stream form (x and y as IEEE single-precision floats).
#pragma once

class ipstream;
class opstream;

struct TPointF {
    float x = 0.0f;
    float y = 0.0f;
    friend bool operator==(const TPointF& a, const TPointF& b) { return a.x == b.x && a.y == b.y; }
};

opstream& operator<<(opstream& os, const TPointF& point);
ipstream& operator>>(ipstream& is, TPointF& point);
