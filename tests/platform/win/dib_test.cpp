// Packed device-independent bitmaps from outside: where each part lies,
// what the pixels decode to, and blocks whose header claims more than
// the block holds.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/win/mvdib.h"
#include "platform/win/mvpicturelimit.h"
#include "support/mvtestdib.h"

namespace {

// The vector may be a temporary: callers that pass one read just counts and offsets from the
// layout afterwards.
bool Layout(const std::vector<uint8_t>& bytes, mvdiblayout& layout) {
    return mvDibLayout(bytes.data(), bytes.size(), layout);
}

// Holds the bytes in a local so that they last through both calls. The check is an EXPECT because
// an ASSERT needs a function that returns void.
std::vector<uint32_t> Decode(const mvtestdib& dib) {
    const std::vector<uint8_t> bytes = dib.Bytes();
    mvdiblayout layout;
    EXPECT_TRUE(Layout(bytes, layout));
    return mvDibPixels(bytes.data(), layout);
}

// A table's size is its entry count times its entry size: 256 x 4 = 1024 after the 40-byte header,
// 256 x 3 = 768 after the 12-byte one. Bit masks move the pixels by 12 bytes but do not count as
// table entries.
TEST(DibLayout, TheTableAndMasksComeBeforeThePixels) {
    mvtestdib core = mvTestDib8();
    core.headerSize = 12;
    mvtestdib oneBit;
    oneBit.bitCount = 1;
    oneBit.colours = {0x000000, 0xFFFFFF};
    oneBit.pixels = std::vector<uint8_t>(8);
    const struct {
        const char* name;
        mvtestdib dib;
        size_t tableBytes;
        size_t pixelOffset;
    } cases[] = {
        {"8 bits, 0 colours used: the whole table", mvTestDib8(), 1024, 40 + 1024},
        {"16-bit BI_BITFIELDS: 12 bytes of masks", mvTestDib16Masked(), 0, 40 + 12},
        {"core header: entries of 3 bytes", core, 768, 12 + 768},
        {"1 bit: two entries", oneBit, 8, 40 + 8},
        {"24 bits: no table", mvTestDib24(), 0, 40},
    };
    for (const auto& c : cases) {
        mvdiblayout layout;
        ASSERT_TRUE(Layout(c.dib.Bytes(), layout)) << c.name;
        EXPECT_EQ(layout.colourCount * layout.colourEntrySize, c.tableBytes) << c.name;
        EXPECT_EQ(layout.pixelOffset, c.pixelOffset) << c.name;
    }
}

TEST(DibPixels, EachDepthDecodesToItsColours) {
    EXPECT_EQ(Decode(mvTestDib24()), (std::vector<uint32_t>{0x00FF00, 0x0000FF, 0xFF0000, 0xFFFFFF}))
        << "bottom-up rows come out top row first";
    EXPECT_EQ(Decode(mvTestDib8()), (std::vector<uint32_t>{0xFFFFFF, 0x00FF00, 0xFF0000, 0x000000, 0x000000,
                                                           0xFF0000, 0x00FF00, 0xFFFFFF}));
    EXPECT_EQ(Decode(mvTestDib16Masked()), (std::vector<uint32_t>{0xFF0000, 0x0000FF}));

    mvtestdib topDown = mvTestDib24();
    // A negative height makes the first stored row the top one, so the same bytes give the two
    // rows in the other order.
    topDown.height = -2;
    EXPECT_EQ(Decode(topDown), (std::vector<uint32_t>{0xFF0000, 0xFFFFFF, 0x00FF00, 0x0000FF}));

    mvtestdib fourBits;
    fourBits.width = 3;
    fourBits.height = 1;
    fourBits.bitCount = 4;
    fourBits.usedColours = 2;
    fourBits.colours = {0x123456, 0xABCDEF};
    // The high half of a byte is the left pixel: 0x10 gives entries 1 and 0, and 0x70 gives 7,
    // which decodes to black. The zeros pad the row to 4 bytes.
    fourBits.pixels = {0x10, 0x70, 0, 0}; // the third index lies beyond the table
    EXPECT_EQ(Decode(fourBits), (std::vector<uint32_t>{0xABCDEF, 0x123456, 0x000000}));

    mvtestdib plain16;
    plain16.height = 1;
    plain16.bitCount = 16;
    // As little-endian words these are 0x7C00 and 0x03E0; a full five-bit value, 31, must widen to
    // 0xFF and not stop at 0xF8.
    plain16.pixels = {0x00, 0x7C, 0xE0, 0x03}; // 5-5-5 red, green
    EXPECT_EQ(Decode(plain16), (std::vector<uint32_t>{0xFF0000, 0x00FF00}));

    mvtestdib plain32;
    plain32.height = 1;
    plain32.bitCount = 32;
    plain32.pixels = {0x30, 0x20, 0x10, 0xFF, 0x01, 0x02, 0x03, 0x00};
    EXPECT_EQ(Decode(plain32), (std::vector<uint32_t>{0x102030, 0x030201})) << "the fourth byte is left out";
}

// Every shorter block of a sound bitmap is refused, and so is every header
// that claims more than its block holds or a format not read here.
TEST(DibLayout, AShortBlockOrALyingHeaderIsRefused) {
    for (const mvtestdib& dib : {mvTestDib24(), mvTestDib8(), mvTestDib16Masked()}) {
        const std::vector<uint8_t> bytes = dib.Bytes();
        mvdiblayout layout;
        for (size_t size = 0; size < bytes.size(); ++size) {
            EXPECT_FALSE(mvDibLayout(bytes.data(), size, layout)) << size << " of " << bytes.size();
        }
        EXPECT_TRUE(mvDibLayout(bytes.data(), bytes.size(), layout));
    }

    // Each case starts from the accepted 8-bit bitmap, so that its refusal is due to the change
    // made here.
    const auto with = [](auto change) {
        mvtestdib dib = mvTestDib8();
        change(dib);
        return dib;
    };
    // The extremes probe the size arithmetic: 0xFFFFFFFF entries of 4 bytes wrap in 32 bits, and
    // INT32_MIN has no positive counterpart. Nearer the mark, the 4 x 2 picture at width 5 needs
    // two rows of 8 bytes where 8 bytes are stored in all.
    const struct {
        const char* name;
        mvtestdib dib;
    } lies[] = {
        {"more colours used than the block holds", with([](mvtestdib& d) { d.usedColours = 257; })},
        {"a count near 2^32", with([](mvtestdib& d) { d.usedColours = 0xFFFFFFFF; })},
        {"a width past the rows", with([](mvtestdib& d) { d.width = 5; })},
        {"a height past the rows", with([](mvtestdib& d) { d.height = 3; })},
        {"the most negative height", with([](mvtestdib& d) { d.height = INT32_MIN; })},
        {"a side beyond the limit", with([](mvtestdib& d) { d.width = 40000; })},
        {"no width", with([](mvtestdib& d) { d.width = 0; })},
        {"two planes", with([](mvtestdib& d) { d.planes = 2; })},
        {"7 bits a pixel", with([](mvtestdib& d) { d.bitCount = 7; })},
        {"run-length compression", with([](mvtestdib& d) { d.compression = 1; })},
        {"masks on 8 bits", with([](mvtestdib& d) { d.compression = 3; })},
        {"a header of unknown size", with([](mvtestdib& d) { d.headerSize = 64; })},
        {"a header longer than the block", with([](mvtestdib& d) {
             // The table goes too, since its 1024 bytes would otherwise fill out the 124 that the
             // header claims.
             d.headerSize = 124;
             d.colours.clear();
             d.pixels.clear();
         })},
    };
    for (const auto& c : lies) {
        mvdiblayout layout;
        EXPECT_FALSE(Layout(c.dib.Bytes(), layout)) << c.name;
    }
    mvdiblayout layout;
    EXPECT_FALSE(mvDibLayout(nullptr, 100, layout));
}

TEST(DibLayout, APictureOverThePixelLimitIsRefused) {
    const std::vector<uint8_t> bytes = mvTestDib8().Bytes();
    mvdiblayout layout;
    // The picture has 4 x 2 = 8 pixels, so limits of 7 and 8 show that a picture of exactly the
    // limit still passes.
    mvSetPicturePixelLimit(7);
    EXPECT_FALSE(Layout(bytes, layout)) << "8 pixels";
    mvSetPicturePixelLimit(8);
    EXPECT_TRUE(Layout(bytes, layout));
    // The limit outlasts this test; left at 8, it would refuse larger pictures in later ones.
    mvSetPicturePixelLimit(0);
}

} // namespace
