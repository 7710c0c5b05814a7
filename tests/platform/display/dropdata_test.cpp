// What a drag from another program becomes for a drop target: files as a
// CF_HDROP list, a PNG picture as a 32-bit DIB laid over white.
#include <gtest/gtest.h>

#include <cairo.h>
#include <cstring>
#include <vector>

#include "platform/display/mvdropdata.h"
#include "platform/gdiplus/mvimagecodec.h"
#include "platform/win/mvdib.h"
#include "platform/win/winclipboard.h"
#include "platform/win/windropfiles.h"

namespace {

// These tests turn the payload of a drag into a data object and read it back as a drop target
// would. BlockOf asks the object for one clipboard format and copies the memory block out, so the
// object can be released before its bytes are checked. It gives an empty vector when the format is
// refused. The picture test then takes the DIB apart into pixels, and the file test hands the
// bytes to the drag query calls in a block of its own.
std::vector<uint8_t> BlockOf(mvdataobject* data, UINT clipboardFormat) {
    FORMATETC format;
    format.cfFormat = static_cast<WORD>(clipboardFormat);
    format.tymed = TYMED_HGLOBAL;
    STGMEDIUM medium;
    if (data->GetData(&format, &medium) != S_OK) {
        return {};
    }
    const auto* bytes = static_cast<const uint8_t*>(GlobalLock(medium.hGlobal));
    std::vector<uint8_t> copy(bytes, bytes + GlobalSize(medium.hGlobal));
    GlobalUnlock(medium.hGlobal);
    ReleaseStgMedium(&medium);
    return copy;
}

// Two pixels: opaque red, and blue at half alpha (premultiplied).
std::vector<uint8_t> TwoPixelPng() {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 2, 1);
    auto* row = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface));
    row[0] = 0xFFFF0000;
    // Premultiplied means the blue byte already carries the alpha: 0x80 of 0xFF at alpha 0x80.
    row[1] = 0x80000080;
    cairo_surface_mark_dirty(surface);
    std::vector<uint8_t> png;
    EXPECT_TRUE(mvEncodeImage(surface, "png", png));
    cairo_surface_destroy(surface);
    return png;
}

TEST(DropData, APictureBecomesADibOverWhite) {
    const std::vector<uint8_t> png = TwoPixelPng();
    mvdataobject* data = mvDropDataOfPicture("image/png", png.data(), png.size());
    ASSERT_NE(data, nullptr);
    const std::vector<uint8_t> dib = BlockOf(data, CF_DIB);
    data->Release();
    mvdiblayout layout;
    ASSERT_TRUE(mvDibLayout(dib.data(), dib.size(), layout));
    const std::vector<uint32_t> pixels = mvDibPixels(dib.data(), layout);
    ASSERT_EQ(pixels.size(), 2u);
    EXPECT_EQ(pixels[0], 0xFF0000u);
    // White adds 255 - 128 = 127 to every channel: red becomes 0 + 127, blue 128 + 127 = 255.
    EXPECT_NEAR(static_cast<int>(pixels[1] >> 16), 127, 2) << "half white in red";
    EXPECT_NEAR(static_cast<int>(pixels[1] & 0xFF), 255, 2) << "blue and half white";

    // The same bytes were accepted as image/png above, so here the type's name decides.
    EXPECT_EQ(mvDropDataOfPicture("image/jpeg", png.data(), png.size()), nullptr) << "a type not offered";
    const uint8_t garbage[] = {1, 2, 3, 4};
    EXPECT_EQ(mvDropDataOfPicture("image/bmp", garbage, sizeof garbage), nullptr);
}

TEST(DropData, FilesBecomeADropList) {
    mvdataobject* data = mvDropDataOfFiles({u"/tmp/one.png", u"/tmp/two.emf"});
    ASSERT_NE(data, nullptr);
    const std::vector<uint8_t> list = BlockOf(data, CF_HDROP);
    data->Release();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, list.size());
    std::memcpy(GlobalLock(block), list.data(), list.size());
    GlobalUnlock(block);
    auto drop = reinterpret_cast<HDROP>(block);
    ASSERT_EQ(DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0), 2u);
    WCHAR name[64] = {};
    DragQueryFileW(drop, 1, name, 64);
    EXPECT_EQ(std::u16string(name), u"/tmp/two.emf");
    // DragFinish frees the block, so no GlobalFree follows.
    DragFinish(drop);
    EXPECT_EQ(mvDropDataOfFiles({}), nullptr);
}

} // namespace
