// The Mandelbrot picture of the fractal object: for every pixel of a view
// z <- z^2 + c is iterated from z = c until |z| reaches 2 or 15 steps
// passed; an escaped point is iterated twice more and coloured by its
// smoothed count mu = (k + 2) - log2(ln |z|) through the 768-entry
// palette; points of the set, and escapes whose index falls outside the
// palette, take entry 0. Row 0 of the picture is the view's lowest y.
#pragma once

#include <cstdint>

struct mvfractalview {
    int width = 0;  // pixels, at least 2
    int height = 0; // pixels, at least 2
    double xMin = 0.0;
    double xMax = 0.0;
    double yMin = 0.0;
    double yMax = 0.0;
};

constexpr int FractalPaletteSize = 768;
constexpr int FractalIterations = 15;

// The palette as 0x00RRGGBB pixels: a rising blue, then green rising while
// blue falls, then red rising while green falls.
const uint32_t* FractalPalettePixels();
// Fills width x height pixels, rows in order.
void FillFractalPicture(const mvfractalview& view, uint32_t* pixels);
// The palette index of one point.
int FractalPaletteIndex(double cx, double cy);
