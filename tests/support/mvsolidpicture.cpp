/*
 * Fills a block of pixels with one colour, packs it as a DIB and encodes that as PNG;
 * mvSolidPicture joins the same bytes with the size to show them at, in twips.
 */
#include "support/mvsolidpicture.h"

#include <vector>

#include "platform/gdiplus/mvimagecodec.h"
#include "platform/gdiplus/mvshownpicture.h"
#include "platform/win/mvdib.h"

std::string mvSolidPng(int width, int height, uint32_t colour) {
    const std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, colour);
    const std::vector<uint8_t> dib = mvPackDib(pixels.data(), width, height);
    std::vector<uint8_t> png;
    if (!mvEncodeDibAsPng(dib.data(), dib.size(), png)) {
        return std::string();
    }
    return std::string(png.begin(), png.end());
}

mvembeddedpicture mvSolidPicture(int width, int height, uint32_t colour) {
    // If encoding fails, the picture keeps its size but its data is empty.
    return {"png", mvSolidPng(width, height, colour), width * mvshownpicture::TwipsPerPixel,
            height * mvshownpicture::TwipsPerPixel};
}
