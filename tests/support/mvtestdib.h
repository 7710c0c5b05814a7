// Packed device-independent bitmaps written field by field, so that tests
// and fuzz seeds can make sound blocks and blocks whose header lies.
#pragma once

#include <cstdint>
#include <vector>

struct mvtestdib {
    uint32_t headerSize = 40; // 12 writes the core header
    int32_t width = 2;
    int32_t height = 2;
    uint16_t planes = 1;
    uint16_t bitCount = 24;
    uint32_t compression = 0;
    uint32_t usedColours = 0;
    // Written after the header (a 40-byte one) before the colour table.
    std::vector<uint32_t> masks;
    // 0x00RRGGBB, written as 3 bytes after a core header, else 4.
    std::vector<uint32_t> colours;
    // The rows as stored.
    std::vector<uint8_t> pixels;

    std::vector<uint8_t> Bytes() const;
};

// A 2 x 2 bitmap of 24 bits stored bottom-up: green and blue on top, red
// and white below.
mvtestdib mvTestDib24();
// An 8-bit bitmap of 4 x 2 with the whole 256-entry table implied by a
// used-colours count of 0; the pixels pick entries 0, 1, 254 and 255.
mvtestdib mvTestDib8();
// A 16-bit BI_BITFIELDS bitmap of 2 x 1 with 5-6-5 masks: pure red, pure blue.
mvtestdib mvTestDib16Masked();
