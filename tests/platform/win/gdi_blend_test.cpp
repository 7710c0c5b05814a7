// DIB sections written in place, constant-alpha blending with stretching
// and mirroring, and monochrome pattern brushes.
#include <cstdint>
#include <vector>

#include "platform/win/wingdiblend.h"
#include "support/mvtestcolours.h"
#include "tests/platform/win/mvdrawingtesting.h"

namespace {

// The height is negated because a negative biHeight means top-down rows; a negative argument
// therefore describes a bottom-up bitmap, as TopDown(4, -3) does.
BITMAPINFO TopDown(int width, int height, WORD bits = 32) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = bits;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

class Blending : public mvdrawingtest {};

TEST_F(Blending, ADibSectionsPixelsAreWrittenInPlace) {
    const BITMAPINFO info = TopDown(4, 3);
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(section, nullptr);
    ASSERT_NE(bits, nullptr);
    auto* pixels = static_cast<uint32_t*>(bits);
    EXPECT_EQ(pixels[0], 0u) << "cleared";
    // Rows of 32-bit pixels need no padding, so the index is row times width plus column, here 6.
    // The value holds red in its high byte, whereas a COLORREF holds it in the low one; GetPixel
    // must swap them.
    pixels[1 * 4 + 2] = 0x00FF8000; // row 1, column 2
    HDC memory = CreateCompatibleDC(dc_);
    HGDIOBJ previous = SelectObject(memory, section);
    EXPECT_EQ(GetPixel(memory, 2, 1), RGB(255, 128, 0));
    EXPECT_EQ(GetPixel(memory, 3, 2), Black);
    // A bitmap cannot be deleted while it is selected, so the old one goes back first. The pixel
    // pointer dies with the section.
    SelectObject(memory, previous);
    DeleteDC(memory);
    DeleteObject(section);

    struct {
        const char* name;
        BITMAPINFO info;
    } refused[] = {
        {"bottom-up rows", TopDown(4, -3)},
        {"24 bits a pixel", TopDown(4, 3, 24)},
        {"no width", TopDown(0, 3)},
        {"too wide", TopDown(40000, 1)},
    };
    for (const auto& c : refused) {
        // Starts out non-null, so that the check below proves a refused call clears the pointer.
        void* none = &bits;
        EXPECT_EQ(CreateDIBSection(nullptr, &c.info, DIB_RGB_COLORS, &none, nullptr, 0), nullptr) << c.name;
        EXPECT_EQ(none, nullptr) << c.name;
    }
}

TEST_F(Blending, AlphaBlendMixesWithOneAlphaStretchingAndMirroring) {
    Fill(White);
    const BITMAPINFO info = TopDown(2, 2);
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* pixels = static_cast<uint32_t*>(bits);
    pixels[0] = 0x00FF0000; // top left red
    pixels[1] = 0x0000FF00; // top right green
    pixels[2] = 0x000000FF; // bottom left blue
    pixels[3] = 0x00000000; // bottom right black
    HDC memory = CreateCompatibleDC(dc_);
    HGDIOBJ previous = SelectObject(memory, section);
    BLENDFUNCTION blend;
    blend.SourceConstantAlpha = 200;
    // Each source pixel becomes a 10 x 10 block; alpha 200 over white.
    ASSERT_TRUE(AlphaBlend(dc_, 10, 10, 20, 20, memory, 0, 0, 2, 2, blend));
    // Adding 127 rounds the division by 255 to the nearest value. A full channel over white stays
    // 255; an empty one becomes (14025 + 127) / 255 = 55.
    const BYTE mixed = static_cast<BYTE>((255 * 200 + 255 * 55 + 127) / 255);
    const BYTE under = static_cast<BYTE>((0 * 200 + 255 * 55 + 127) / 255);
    // The samples sit in the blocks' outer parts: columns 10 to 19 come from the left source pixel
    // and 20 to 29 from the right one, while 9 and 30 lie just outside.
    EXPECT_EQ(Pixel(12, 12), RGB(mixed, under, under));
    EXPECT_EQ(Pixel(29, 12), RGB(under, mixed, under));
    EXPECT_EQ(Pixel(12, 29), RGB(under, under, mixed));
    EXPECT_EQ(Pixel(29, 29), RGB(under, under, under));
    EXPECT_EQ(Pixel(9, 9), White);
    EXPECT_EQ(Pixel(30, 30), White);
    // A target running upwards turns the picture upside down; the clip holds.
    Fill(White);
    IntersectClipRect(dc_, 0, 0, 200, 60);
    // From y = 70 with height -20 the target covers rows 50 to 69, and row 52 shows the blue
    // bottom row of the source. Row 68 would be red, but the clip ends at 60.
    ASSERT_TRUE(AlphaBlend(dc_, 50, 70, 20, -20, memory, 0, 0, 2, 2, blend));
    EXPECT_EQ(Pixel(52, 52), RGB(under, under, mixed));
    EXPECT_EQ(Pixel(52, 68), White) << "clipped";
    SelectClipRgn(dc_, nullptr);
    // Only constant alpha over the source is done.
    blend.AlphaFormat = AC_SRC_ALPHA;
    EXPECT_FALSE(AlphaBlend(dc_, 10, 10, 20, 20, memory, 0, 0, 2, 2, blend));
    SelectObject(memory, previous);
    DeleteDC(memory);
    DeleteObject(section);
}

TEST_F(Blending, PatternBrushesTakeTheTextAndBackgroundColours) {
    Fill(White);
    // Rows of 16-bit words: 0x1111 sets every fourth pixel (white in a
    // monochrome bitmap); the rest are black.
    const WORD rows[8] = {0x1111, 0x2222, 0x4444, 0x8888, 0x1111, 0x2222, 0x4444, 0x8888};
    HBITMAP bitmap = CreateBitmap(8, 8, 1, 1, rows);
    HBRUSH brush = CreatePatternBrush(bitmap);
    // The brush must keep its own copy of the pattern, because it is used after the bitmap is
    // gone.
    DeleteObject(bitmap);
    ASSERT_NE(brush, nullptr);
    SelectObject(dc_, brush);
    // Set after the brush was made: the colours are those of the context when it paints. Clear
    // bits take the text colour and set bits the background colour.
    SetTextColor(dc_, RGB(255, 0, 0));
    SetBkColor(dc_, RGB(0, 0, 255));
    SetBkMode(dc_, TRANSPARENT); // pattern brushes ignore it
    PatBlt(dc_, 0, 0, 8, 8, PATCOPY);
    // The first byte of row 0 is 0x11, with the leftmost pixel in its top bit, so columns 3 and 7
    // are blue and the other six red. Row 1 has 0x22, which moves the blue to columns 2 and 6.
    EXPECT_EQ(Pixel(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(Pixel(3, 0), RGB(0, 0, 255));
    EXPECT_EQ(Pixel(7, 0), RGB(0, 0, 255));
    EXPECT_EQ(Pixel(2, 1), RGB(0, 0, 255));
    EXPECT_EQ(CountInRow(0, 0, 8, RGB(255, 0, 0)), 6);
    SelectObject(dc_, GetStockObject(WHITE_BRUSH));
    DeleteObject(brush);
    EXPECT_EQ(CreatePatternBrush(nullptr), nullptr);
}

} // namespace
