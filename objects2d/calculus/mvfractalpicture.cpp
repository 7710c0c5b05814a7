/*
 * Maps each pixel of a view to a point of the plane, iterates that point to a palette index and
 * stores the colour found there.
 */
#include "objects2d/calculus/mvfractalpicture.h"

#include <array>
#include <cmath>

namespace {

// The three runs of 256 entries meet without a jump: 255 and 256 are both full blue, 511 and 512
// both full green, and 767 ends in full red.
std::array<uint32_t, FractalPaletteSize> MakePalette() {
    std::array<uint32_t, FractalPaletteSize> palette{};
    const auto pixel = [](uint32_t red, uint32_t green, uint32_t blue) {
        return red << 16 | green << 8 | blue;
    };
    for (uint32_t i = 0; i < FractalPaletteSize; ++i) {
        if (i < 256) {
            palette[i] = pixel(0, 0, i);
        } else if (i < 512) {
            palette[i] = pixel(0, i - 256, 511 - i);
        } else {
            palette[i] = pixel(i - 512, 767 - i, 0);
        }
    }
    return palette;
}

} // namespace

const uint32_t* FractalPalettePixels() {
    static const std::array<uint32_t, FractalPaletteSize> palette = MakePalette();
    return palette.data();
}

// |z| < 2 is tested as x^2 + y^2 < 4; ln(ln |z|) / ln 2 is log2 of half
// the natural logarithm of |z|^2.
int FractalPaletteIndex(double cx, double cy) {
    double x = cx;
    double y = cy;
    double xx = x * x;
    double yy = y * y;
    int k = 0;
    while (xx + yy < 4.0 && k < FractalIterations) {
        y = 2.0 * x * y + cy;
        x = xx - yy + cx;
        xx = x * x;
        yy = y * y;
        ++k;
    }
    // An escape on the very last step also leaves k at the limit, so it counts as a point of the
    // set.
    if (k == FractalIterations) {
        return 0;
    }
    for (int extra = 0; extra < 2; ++extra) {
        y = 2.0 * x * y + cy;
        x = xx - yy + cx;
        xx = x * x;
        yy = y * y;
    }
    // For c = 2 the loop does not run: k is 0, the extra steps give 6 and 38, mu is about 0.137
    // and the index is 7.
    const double mu = (k + 2) - std::log2(0.5 * std::log(xx + yy));
    const double scaled = mu / FractalIterations * FractalPaletteSize;
    // Out of the palette (or not a number: |z| overflowed) is entry 0.
    if (!(scaled >= 0.0 && scaled < FractalPaletteSize)) {
        return 0;
    }
    return static_cast<int>(scaled);
}

void FillFractalPicture(const mvfractalview& view, uint32_t* pixels) {
    const uint32_t* palette = FractalPalettePixels();
    // Dividing by one less than the size puts the last column on xMax and the last row on yMax.
    const double dx = (view.xMax - view.xMin) / (view.width - 1);
    const double dy = (view.yMax - view.yMin) / (view.height - 1);
    for (int t = 0; t < view.height; ++t) {
        const double cy = view.yMin + t * dy;
        uint32_t* row = pixels + static_cast<size_t>(t) * static_cast<size_t>(view.width);
        for (int j = 0; j < view.width; ++j) {
            row[j] = palette[FractalPaletteIndex(view.xMin + j * dx, cy)];
        }
    }
}
