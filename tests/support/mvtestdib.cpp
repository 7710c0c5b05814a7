/*
 * Writes a bitmap block in the order header, masks, colour table, pixels. The fields go out as
 * they are set, with no check that they agree, so a test can change one after taking a ready-made
 * bitmap and get a header that contradicts its data.
 */
#include "support/mvtestdib.h"

namespace {

void Put(std::vector<uint8_t>& bytes, uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
        // Lowest byte first: 2835 is 0x0B13 and becomes 13 0B 00 00 in four bytes.
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

} // namespace

std::vector<uint8_t> mvtestdib::Bytes() const {
    std::vector<uint8_t> bytes;
    Put(bytes, headerSize, 4);
    if (headerSize == 12) {
        // The core header has 16-bit sizes, so only the low halves of width and height are kept.
        Put(bytes, static_cast<uint32_t>(width), 2);
        Put(bytes, static_cast<uint32_t>(height), 2);
        Put(bytes, planes, 2);
        Put(bytes, bitCount, 2);
    } else {
        Put(bytes, static_cast<uint32_t>(width), 4);
        Put(bytes, static_cast<uint32_t>(height), 4);
        Put(bytes, planes, 2);
        Put(bytes, bitCount, 2);
        Put(bytes, compression, 4);
        Put(bytes, static_cast<uint32_t>(pixels.size()), 4);
        Put(bytes, 2835, 4); // 72 dots an inch
        Put(bytes, 2835, 4);
        Put(bytes, usedColours, 4);
        Put(bytes, 0, 4);
        // The fields above fill 40 bytes. A larger headerSize is padded with zeros, and a smaller
        // one cuts the header off there.
        bytes.resize(headerSize, 0);
    }
    for (uint32_t mask : masks) {
        Put(bytes, mask, 4);
    }
    for (uint32_t colour : colours) {
        Put(bytes, colour, headerSize == 12 ? 3 : 4);
    }
    bytes.insert(bytes.end(), pixels.begin(), pixels.end());
    return bytes;
}

mvtestdib mvTestDib24() {
    mvtestdib dib;
    // Rows of 6 bytes padded to 8, the bottom row first; pixels are B, G, R.
    dib.pixels = {0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0,  // red, white
                  0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0, 0}; // green, blue
    return dib;
}

mvtestdib mvTestDib8() {
    mvtestdib dib;
    dib.width = 4;
    dib.bitCount = 8;
    for (uint32_t i = 0; i < 256; ++i) {
        // Repeats the index in all three channels, a grey ramp: entry 5 is 0x050505.
        dib.colours.push_back(i * 0x010101);
    }
    dib.colours[1] = 0xFF0000;
    dib.colours[254] = 0x00FF00;
    // Two rows of four one-byte pixels, which need no padding.
    dib.pixels = {0, 1, 254, 255, 255, 254, 1, 0};
    return dib;
}

mvtestdib mvTestDib16Masked() {
    mvtestdib dib;
    dib.height = 1;
    dib.bitCount = 16;
    dib.compression = 3;
    dib.masks = {0xF800, 0x07E0, 0x001F};
    dib.pixels = {0x00, 0xF8, 0x1F, 0x00}; // 0xF800 red, 0x001F blue
    return dib;
}
