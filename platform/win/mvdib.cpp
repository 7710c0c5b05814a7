/*
 * Reads packed device-independent bitmaps, a header followed by colour table and pixels in one
 * block, and writes them. mvDibLayout checks the header against the size of the block and works
 * out where table and rows lie; mvDibPixels then relies on that layout and decodes each pixel to
 * 0x00RRGGBB, top row first, without further bounds checks. The layout must therefore come from a
 * successful mvDibLayout call on the same block. mvPackDib goes the other way and always produces
 * 32-bit rows stored bottom-up.
 */
#include "platform/win/mvdib.h"

#include <cstring>

#include "platform/win/mvpicturelimit.h"
#include "platform/win/wingdiblend.h"

namespace {

// Versions of the info header that carry the colour masks at offset 40
// (the 52- and 56-byte extensions, BITMAPV4HEADER and BITMAPV5HEADER).
constexpr size_t KnownInfoHeaders[] = {MV_DIB_INFO_HEADER, 52, 56, 108, 124};
// Three masks of 32 bits each, for red, green and blue.
constexpr size_t MaskBytes = 12;
constexpr WORD BitsOfPackedPixels = 32;

// Put together byte by byte, so the address need not be aligned; DWord does the same.
uint16_t Word(const uint8_t* at) {
    return static_cast<uint16_t>(at[0] | (at[1] << 8));
}

uint32_t DWord(const uint8_t* at) {
    return static_cast<uint32_t>(at[0]) | (static_cast<uint32_t>(at[1]) << 8) |
           (static_cast<uint32_t>(at[2]) << 16) | (static_cast<uint32_t>(at[3]) << 24);
}

bool IsKnownInfoHeader(size_t size) {
    for (size_t known : KnownInfoHeaders) {
        if (size == known) {
            return true;
        }
    }
    return false;
}

// Entries of the colour table implied by the bit count alone.
size_t ImpliedColours(int bitCount) {
    // 4 bits give 16 entries and 8 bits give 256; deeper pixels hold their colour themselves and
    // need no table.
    return bitCount <= 8 ? size_t{1} << bitCount : 0;
}

bool IsReadableFormat(int bitCount, uint32_t compression) {
    switch (compression) {
    case BI_RGB:
        return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 ||
               bitCount == 32;
    case BI_BITFIELDS:
        return bitCount == 16 || bitCount == 32;
    default:
        return false;
    }
}

// The masks that BI_RGB implies: five bits per channel in 16-bit pixels, a byte per channel in
// 32-bit ones. The other depths are decoded without masks.
void SetPlainMasks(mvdiblayout& layout) {
    if (layout.bitCount == 16) {
        layout.masks[0] = 0x7C00;
        layout.masks[1] = 0x03E0;
        layout.masks[2] = 0x001F;
    } else {
        layout.masks[0] = 0xFF0000;
        layout.masks[1] = 0x00FF00;
        layout.masks[2] = 0x0000FF;
    }
}

// The core header: sides and counts of 16 bits, a 3-byte colour table.
bool ReadCoreHeader(const uint8_t* block, mvdiblayout& layout) {
    layout.width = Word(block + 4);
    layout.height = Word(block + 6);
    if (Word(block + 8) != 1) {
        return false;
    }
    layout.bitCount = Word(block + 10);
    layout.compression = BI_RGB;
    layout.colourEntrySize = 3;
    layout.colourCount = ImpliedColours(layout.bitCount);
    layout.colourOffset = MV_DIB_CORE_HEADER;
    return true;
}

bool ReadInfoHeader(const uint8_t* block, size_t size, mvdiblayout& layout) {
    // Widened to 64 bits so that negating the height cannot overflow, even for the lowest 32-bit
    // value.
    const int64_t width = static_cast<int32_t>(DWord(block + 4));
    const int64_t height = static_cast<int32_t>(DWord(block + 8));
    if (Word(block + 12) != 1 || width <= 0 || height == 0 || width > MV_DIB_MAX_SIDE ||
        height > MV_DIB_MAX_SIDE || -height > MV_DIB_MAX_SIDE) {
        return false;
    }
    layout.width = static_cast<int>(width);
    layout.height = static_cast<int>(height < 0 ? -height : height);
    // A negative height marks rows stored from the top down; its sign is kept here and the height
    // itself made positive.
    layout.topDown = height < 0;
    layout.bitCount = Word(block + 14);
    layout.compression = DWord(block + 16);
    const uint32_t usedColours = DWord(block + 32);
    // Zero stands for the full table of the bit count. Another number is taken as it is, even for
    // deep pixels, because the table still takes up room before the pixels.
    layout.colourCount = usedColours != 0 ? usedColours : ImpliedColours(layout.bitCount);
    layout.colourOffset = layout.headerSize;
    if (layout.compression == BI_BITFIELDS) {
        // The plain info header is followed by its masks; the longer ones hold them.
        const size_t masksAt =
            layout.headerSize == MV_DIB_INFO_HEADER ? layout.headerSize : MV_DIB_INFO_HEADER;
        // The caller has only made sure that the header fits in the block, and masks behind a
        // plain header lie beyond it.
        if (masksAt + MaskBytes > size) {
            return false;
        }
        for (int i = 0; i < 3; ++i) {
            layout.masks[i] = DWord(block + masksAt + 4 * i);
        }
        if (layout.headerSize == MV_DIB_INFO_HEADER) {
            // With a 40-byte header the masks fill bytes 40 to 51 and the table starts at 52. In
            // the longer headers they lie inside the header, so the table's offset stays put.
            layout.colourOffset += MaskBytes;
        }
    }
    return true;
}

// One channel of a masked pixel, scaled to 0..255.
uint32_t Channel(uint32_t pixel, uint32_t mask) {
    if (mask == 0) {
        return 0;
    }
    int shift = 0;
    while (((mask >> shift) & 1) == 0) {
        ++shift;
    }
    const uint64_t top = mask >> shift;
    const uint64_t value = (pixel & mask) >> shift;
    return static_cast<uint32_t>((value * 255 + top / 2) / top);
}

uint32_t MaskedPixel(uint32_t pixel, const uint32_t masks[3]) {
    return (Channel(pixel, masks[0]) << 16) | (Channel(pixel, masks[1]) << 8) | Channel(pixel, masks[2]);
}

uint32_t TableColour(const uint8_t* block, const mvdiblayout& layout, size_t index) {
    // The table may be shorter than the bit count allows, so a pixel can name an entry that does
    // not exist; it becomes black.
    if (index >= layout.colourCount) {
        return 0;
    }
    const uint8_t* entry = block + layout.colourOffset + index * layout.colourEntrySize;
    return (static_cast<uint32_t>(entry[2]) << 16) | (static_cast<uint32_t>(entry[1]) << 8) | entry[0];
}

uint32_t ReadPixel(const uint8_t* block, const mvdiblayout& layout, const uint8_t* row, int x) {
    switch (layout.bitCount) {
    case 1:
    case 4:
    case 8: {
        const int perByte = 8 / layout.bitCount;
        // The leftmost pixel sits in the highest bits. At 4 bits per pixel, x = 3 falls in byte 1
        // with shift 8 - 4 * 2 = 0, the low half.
        const int shift = 8 - layout.bitCount * (x % perByte + 1);
        const size_t index = (row[x / perByte] >> shift) & ((1u << layout.bitCount) - 1);
        return TableColour(block, layout, index);
    }
    case 16:
        return MaskedPixel(Word(row + 2 * x), layout.masks);
    case 24:
        return (static_cast<uint32_t>(row[3 * x + 2]) << 16) | (static_cast<uint32_t>(row[3 * x + 1]) << 8) |
               row[3 * x];
    default:
        return MaskedPixel(DWord(row + 4 * x), layout.masks);
    }
}

} // namespace

bool mvDibLayout(const uint8_t* block, size_t size, mvdiblayout& layout) {
    if (block == nullptr || size < 4) {
        return false;
    }
    mvdiblayout read;
    read.headerSize = DWord(block);
    // Must come before the header is read any further, since the header readers rely on all its
    // fields lying within the block.
    if (read.headerSize > size) {
        return false;
    }
    if (read.headerSize == MV_DIB_CORE_HEADER) {
        if (!ReadCoreHeader(block, read)) {
            return false;
        }
    } else if (!IsKnownInfoHeader(read.headerSize) || !ReadInfoHeader(block, size, read)) {
        return false;
    }
    if (read.width <= 0 || read.height <= 0 || read.width > MV_DIB_MAX_SIDE ||
        read.height > MV_DIB_MAX_SIDE || !IsReadableFormat(read.bitCount, read.compression)) {
        return false;
    }
    if (read.compression == BI_RGB) {
        SetPlainMasks(read);
    }
    // Refused here, before mvDibPixels would allocate four bytes for each pixel.
    if (static_cast<int64_t>(read.width) * read.height > mvPicturePixelLimit()) {
        return false;
    }
    // Counts up to 2^32 entries of 4 bytes, rows of at most 32767 x 32
    // bits: all within 64 bits, compared before anything is added to size.
    const uint64_t tableBytes = static_cast<uint64_t>(read.colourCount) * read.colourEntrySize;
    if (read.colourOffset > size || tableBytes > size - read.colourOffset) {
        return false;
    }
    read.pixelOffset = read.colourOffset + static_cast<size_t>(tableBytes);
    // Rows are padded to whole 32-bit units: 3 pixels of 24 bits make 72 bits, rounded up to 96,
    // or 12 bytes.
    read.rowBytes = (static_cast<size_t>(read.width) * read.bitCount + 31) / 32 * 4;
    const uint64_t pixelBytes = static_cast<uint64_t>(read.rowBytes) * read.height;
    if (pixelBytes > size - read.pixelOffset) {
        return false;
    }
    read.pixelBytes = static_cast<size_t>(pixelBytes);
    // The caller's layout is assigned only once every check has passed; on failure it keeps its
    // old contents.
    layout = read;
    return true;
}

std::vector<uint32_t> mvDibPixels(const uint8_t* block, const mvdiblayout& layout) {
    std::vector<uint32_t> pixels(static_cast<size_t>(layout.width) * layout.height);
    for (int y = 0; y < layout.height; ++y) {
        // Bottom-up bitmaps store the last row first, so in one of 10 rows the top row is stored
        // row 9.
        const int stored = layout.topDown ? y : layout.height - 1 - y;
        const uint8_t* row = block + layout.pixelOffset + layout.rowBytes * static_cast<size_t>(stored);
        uint32_t* target = pixels.data() + static_cast<size_t>(layout.width) * y;
        for (int x = 0; x < layout.width; ++x) {
            target[x] = ReadPixel(block, layout, row, x);
        }
    }
    return pixels;
}

std::vector<uint8_t> mvPackDib(const uint32_t* pixels, int width, int height) {
    if (pixels == nullptr || width <= 0 || height <= 0 || width > MV_DIB_MAX_SIDE ||
        height > MV_DIB_MAX_SIDE) {
        return {};
    }
    BITMAPINFOHEADER header;
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = width;
    header.biHeight = height; // rows bottom-up
    header.biPlanes = 1;
    header.biBitCount = BitsOfPackedPixels;
    header.biCompression = BI_RGB;
    const size_t rowBytes = static_cast<size_t>(width) * sizeof(uint32_t);
    // Sides of at most 32767 keep this below 2^32, so the cast loses nothing. Rows of 32-bit
    // pixels need no padding.
    header.biSizeImage = static_cast<DWORD>(rowBytes * static_cast<size_t>(height));
    std::vector<uint8_t> packed(sizeof(header) + header.biSizeImage);
    std::memcpy(packed.data(), &header, sizeof(header));
    for (int row = 0; row < height; ++row) {
        // Row 0 of the input goes to the end of the block, matching the positive height in the
        // header. With no colour table, the pixels start right behind the header.
        std::memcpy(packed.data() + sizeof(header) + rowBytes * static_cast<size_t>(height - 1 - row),
                    pixels + static_cast<size_t>(width) * row, rowBytes);
    }
    return packed;
}
