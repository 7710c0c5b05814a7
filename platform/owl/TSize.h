// TSize: an extent of the class library, a SIZE with constructors,
// arithmetic and comparison.
#pragma once

#include "platform/win/windef.h"

class ipstream;
class opstream;

class TSize : public SIZE {
public:
    TSize() = default;
    TSize(int width, int height) {
        cx = width;
        cy = height;
    }
    TSize(const SIZE& size) : SIZE(size) {}

    friend TSize operator+(const TSize& a, const TSize& b) { return {a.cx + b.cx, a.cy + b.cy}; }
    friend TSize operator-(const TSize& a, const TSize& b) { return {a.cx - b.cx, a.cy - b.cy}; }

    friend bool operator==(const TSize& a, const TSize& b) { return a.cx == b.cx && a.cy == b.cy; }
};

// Stream form: cx and cy as signed 32-bit words.
opstream& operator<<(opstream& os, const TSize& size);
ipstream& operator>>(ipstream& is, TSize& size);
