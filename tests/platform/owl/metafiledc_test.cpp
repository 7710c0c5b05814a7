// The metafile context: what is drawn on it comes out as an enhanced
// metafile whose header, bitmap record and end record agree with each
// other and hold the drawing's pixels.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/owl/TBrush.h"
#include "platform/owl/TMetaFileDC.h"
#include "platform/owl/TScreenDC.h"
#include "tests/platform/win/mvwintesting.h"

namespace {

uint32_t Word(const std::vector<uint8_t>& bytes, size_t offset) {
    uint32_t value = 0;
    std::memcpy(&value, bytes.data() + offset, sizeof(value));
    return value;
}

TEST(OwlMetaFileDC, TheDrawingBecomesAMetafileOfThreeConsistentRecords) {
    const TScreenDC screen;
    TMetaFileDC dc(screen, 30, 20);
    dc.FillRect(TRect(0, 0, 30, 20), TBrush(TColor::White));
    dc.FillRect(TRect(10, 5, 20, 10), TBrush(TColor(200, 10, 30)));
    const std::vector<uint8_t> bytes = dc.Close();
    ASSERT_GT(bytes.size(), 200u);

    EXPECT_EQ(Word(bytes, 0), TMetaFileDC::EMR_HEADER);
    EXPECT_EQ(Word(bytes, 40), TMetaFileDC::ENHMETA_SIGNATURE);
    EXPECT_EQ(Word(bytes, 48), bytes.size()) << "the header's byte count";
    EXPECT_EQ(Word(bytes, 52), 3u) << "records";
    EXPECT_EQ(Word(bytes, 16), 29u) << "bounds right, inclusive";
    EXPECT_EQ(Word(bytes, 20), 19u);
    // Walk the records by their sizes: header, bitmap, end, and nothing after.
    size_t at = 0;
    std::vector<uint32_t> types;
    while (at + 8 <= bytes.size()) {
        types.push_back(Word(bytes, at));
        ASSERT_GT(Word(bytes, at + 4), 0u);
        at += Word(bytes, at + 4);
    }
    EXPECT_EQ(at, bytes.size());
    EXPECT_EQ(types, (std::vector<uint32_t>{TMetaFileDC::EMR_HEADER, TMetaFileDC::EMR_STRETCHDIBITS,
                                            TMetaFileDC::EMR_EOF}));

    // The bitmap: 24-bit rows bottom-up, padded to four bytes.
    const size_t record = Word(bytes, 4);
    const size_t pixels = record + Word(bytes, record + 56);
    EXPECT_EQ(Word(bytes, record + Word(bytes, record + 48) + 14) & 0xFFFF, 24u);
    const size_t rowBytes = (30 * 3 + 3) & ~size_t{3};
    const auto colour = [&](int x, int y) {
        const uint8_t* p = bytes.data() + pixels + static_cast<size_t>(19 - y) * rowBytes + x * 3;
        return RGB(p[2], p[1], p[0]);
    };
    EXPECT_EQ(colour(15, 7), RGB(200, 10, 30));
    EXPECT_EQ(colour(2, 2), RGB(255, 255, 255));
    EXPECT_EQ(colour(15, 12), RGB(255, 255, 255));

    EXPECT_TRUE(dc.Close().empty()) << "a closed context gives nothing more";
}

TEST(OwlMetaFileDC, AnEmptyPictureMakesNoMetafile) {
    const TScreenDC screen;
    TMetaFileDC dc(screen, 0, 10);
    EXPECT_TRUE(dc.Close().empty());
    TMetaFileDC unwritable(screen, 4, 4);
    EXPECT_FALSE(unwritable.CloseToFile("/nonexistent-folder/picture.emf"));
}

} // namespace
