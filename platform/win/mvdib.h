// Packed device-independent bitmaps: the CF_DIB layout of the clipboard and
// of drops, and the body of a BMP file. A block holds a header (the old
// 12-byte core header, or the 40-byte info header and its longer
// versions), colour masks, a colour table, then the pixel rows.
//
// mvDibLayout works out where each part lies and checks every size and
// count the header claims against the bytes there are before anything is
// read: a short block or a lying header is refused, never read past.
// mvDibPixels then decodes the rows into 32-bit pixels 0x00RRGGBB, top row
// first.
//
// Reads 1, 4 and 8 bits with a colour table, 16 and 32 bits plain or with
// BI_BITFIELDS masks, and 24 bits. Not here: run-length compression
// (BI_RLE4, BI_RLE8), embedded JPEG or PNG, and alpha (the fourth byte of
// a 32-bit pixel is left out).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct mvdiblayout {
    int width = 0;
    int height = 0; // rows, always positive
    bool topDown = false;
    int bitCount = 0;
    uint32_t compression = 0;
    size_t headerSize = 0;
    // The colour table: its entries and their size (3 bytes after a core header, else 4).
    size_t colourOffset = 0;
    size_t colourCount = 0;
    size_t colourEntrySize = 4;
    // Red, green and blue masks of 16- and 32-bit pixels.
    uint32_t masks[3]{};
    size_t pixelOffset = 0;
    size_t rowBytes = 0; // padded to whole 32-bit words
    size_t pixelBytes = 0;
};

// The longest side a bitmap may have.
constexpr int MV_DIB_MAX_SIDE = 32767;
// Bytes of the core header and of the info header.
constexpr size_t MV_DIB_CORE_HEADER = 12;
constexpr size_t MV_DIB_INFO_HEADER = 40;

// The layout of a packed DIB of size bytes; false (layout untouched) when
// the block is too short for what its header says, the header is of an
// unknown size, or the format is not one read here. A picture of more
// pixels than mvPicturePixelLimit allows is refused as well.
bool mvDibLayout(const uint8_t* block, size_t size, mvdiblayout& layout);
// The pixels of a block whose layout mvDibLayout gave: width x height
// values 0x00RRGGBB, the top row first. Colour indices beyond the table
// read as black.
std::vector<uint32_t> mvDibPixels(const uint8_t* block, const mvdiblayout& layout);
// A packed 32-bit BI_RGB DIB of pixels 0x00RRGGBB given top row first,
// stored bottom-up as BMP files and the clipboard keep them; empty for a
// side under 1 or beyond MV_DIB_MAX_SIDE.
std::vector<uint8_t> mvPackDib(const uint32_t* pixels, int width, int height);
