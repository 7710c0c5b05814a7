/*
 * Holds a decoded PNG as a flat array that colour probes index.
 */
#include "tests/host/mvsavedpicture.h"

#include "platform/display/mvwindowimage.h"
#include "platform/win/wingdi.h"

bool mvsavedpicture::Read(const std::string& path) {
    if (mvReadPngPixels(path.c_str(), &size, &pixels)) {
        return true;
    }
    // A zero size makes At answer CLR_INVALID everywhere after a failed read.
    size = SIZE{};
    pixels.clear();
    return false;
}

COLORREF mvsavedpicture::At(POINT pixel) const {
    if (pixel.x < 0 || pixel.y < 0 || pixel.x >= size.cx || pixel.y >= size.cy) {
        return CLR_INVALID;
    }
    // Row by row: at width 640, pixel (3, 2) is entry 1283.
    return pixels[static_cast<size_t>(pixel.y) * static_cast<size_t>(size.cx) + static_cast<size_t>(pixel.x)];
}
