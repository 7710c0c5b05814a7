// TSize: an extent of the class library, a SIZE with constructors.
#pragma once

#include "platform/win/windef.h"

class TSize : public SIZE {
public:
    TSize() = default;
    TSize(int width, int height) {
        cx = width;
        cy = height;
    }
    TSize(const SIZE& size) : SIZE(size) {}

    friend bool operator==(const TSize& a, const TSize& b) { return a.cx == b.cx && a.cy == b.cy; }
};
