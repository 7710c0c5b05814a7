/*
 * Checks static controls by their pixels and messages: aligned text, icons, filled and framed
 * rectangles, etched lines and mouse notifications. One helper writes the bytes of an .ico file
 * and another builds an icon handle from bitmaps; the tests then read colours back from the window
 * or count dark pixels in a part of it. The file bytes are also used damaged, cut short or with
 * one byte overwritten, to check that the loader returns null for them.
 */
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/win/ctlshared.h"
#include "platform/win/mviconfile.h"
#include "platform/win/unicode.h"
#include "tests/app/mvtestfiles.h"
#include "tests/platform/win/controls_testing.h"

namespace {

using StaticControl = mvcontroltest;

// A square icon of one colour, fully opaque.
// An ".ico" file of one 32-bit image, size by size: opaque red with a
// fully transparent left half.
std::string IcoFile(int size) {
    // Writes the lowest byte first, as the format wants: 22 in four bytes becomes 16 00 00 00 in
    // hex.
    auto put = [](std::string& out, uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            out += static_cast<char>((value >> (8 * i)) & 0xFF);
        }
    };
    // The mask has one bit per pixel and each row is padded to four bytes. For size 16 a row takes
    // (16 + 31) / 32 * 4 = 4 bytes, so the mask takes 64.
    const uint32_t maskBytes = static_cast<uint32_t>((size + 31) / 32 * 4 * size);
    // Header, pixels and mask together: 40 + 1024 + 64 = 1128 bytes for size 16.
    const uint32_t imageBytes = 40 + static_cast<uint32_t>(size * size * 4) + maskBytes;
    std::string file;
    put(file, 0, 2);
    put(file, 1, 2);
    put(file, 1, 2);
    // Width and height get one byte each, so a size above 255 would lose its upper bits here.
    put(file, static_cast<uint32_t>(size), 1);
    put(file, static_cast<uint32_t>(size), 1);
    put(file, 0, 2);
    put(file, 1, 2);
    put(file, 32, 2);
    put(file, imageBytes, 4);
    // The image starts after the 6-byte file header and this 16-byte entry, at offset 22. The
    // damaged files below count their offsets from the same layout.
    put(file, 22, 4);
    // The height is doubled because the header counts the rows of the colour image and of the mask
    // together.
    for (const uint32_t field : {40u, uint32_t(size), uint32_t(2 * size)}) {
        put(file, field, 4);
    }
    put(file, 1, 2);
    put(file, 32, 2);
    // Six zero fields fill the header up to its 40 bytes: 12 + 4 + 24.
    for (int i = 0; i < 6; ++i) {
        put(file, 0, 4);
    }
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Lowest byte first, 0xFFFF0000 is stored as blue 0, green 0, red 255, alpha 255. All
            // rows are alike, so their bottom-up order in the file does not matter.
            put(file, x < size / 2 ? 0x00000000u : 0xFFFF0000u, 4);
        }
    }
    // A zero mask hides nothing, so the transparent half comes from the alpha values alone.
    file.append(maskBytes, '\0');
    return file;
}

// The caller owns the icon and must destroy it.
HICON SolidIcon(int size, COLORREF color) {
    HDC screen = GetDC(nullptr);
    // Made from the screen's context, since a new memory context holds a monochrome bitmap and
    // would give a bitmap without colour.
    HBITMAP image = CreateCompatibleBitmap(screen, size, size);
    HBITMAP mask = CreateCompatibleBitmap(screen, size, size);
    HDC memory = CreateCompatibleDC(screen);
    RECT all{0, 0, size, size};
    HGDIOBJ previous = SelectObject(memory, image);
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(memory, &all, brush);
    SelectObject(memory, mask);
    // Black in the mask means opaque, so the whole square shows its colour.
    FillRect(memory, &all, reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // Takes the mask out of the context, as a bitmap still selected cannot be deleted.
    SelectObject(memory, previous);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    DeleteObject(brush);
    ICONINFO info;
    info.hbmColor = image;
    info.hbmMask = mask;
    HICON icon = CreateIconIndirect(&info);
    // CreateIconIndirect copies both bitmaps, so they are still ours to delete.
    DeleteObject(image);
    DeleteObject(mask);
    return icon;
}

TEST_F(StaticControl, TextIsAlignedAsTheStyleSays) {
    struct mvcase {
        DWORD style;
        RECT inked;
        RECT clear;
    };
    // The label is 200 wide. Each case names a strip the short text must touch and one it must
    // leave empty; centred text, for instance, has to cross 85 to 115, around the middle at 100.
    const mvcase cases[] = {
        {SS_LEFT, {0, 0, 30, 14}, {120, 0, 200, 14}},
        {SS_RIGHT, {170, 0, 200, 14}, {0, 0, 80, 14}},
        {SS_CENTER, {85, 0, 115, 14}, {0, 0, 40, 14}},
    };
    for (const mvcase& test : cases) {
        HWND label = Make(WC_STATIC, u"a =", test.style, {10, 10, 210, 26});
        EXPECT_GT(CountDark(label, test.inked), 5) << "style " << test.style;
        EXPECT_EQ(CountDark(label, test.clear), 0) << "style " << test.style;
        DestroyWindow(label);
    }
}

TEST_F(StaticControl, NewTextReplacesTheOld) {
    HWND label = Make(WC_STATIC, u"", SS_LEFT, {10, 10, 210, 26});
    EXPECT_EQ(CountDark(label, {0, 0, 200, 16}), 0);
    SetWindowTextW(label, u"b =");
    Pump();
    EXPECT_EQ(TextOf(label), u"b =");
    EXPECT_GT(CountDark(label, {0, 0, 200, 16}), 5);
    SetWindowTextW(label, u"");
    Pump();
    EXPECT_EQ(CountDark(label, {0, 0, 200, 16}), 0);
}

TEST_F(StaticControl, MouseGoesThroughUnlessItNotifies) {
    HWND quiet = Make(WC_STATIC, u"x", SS_LEFT, {10, 10, 110, 26}, 1);
    HWND notifying = Make(WC_STATIC, u"y", SS_LEFT | SS_NOTIFY, {10, 40, 110, 56}, 2);
    // HTTRANSPARENT passes the mouse on to the window beneath, which is what a label without
    // SS_NOTIFY does.
    EXPECT_EQ(SendMessageW(quiet, WM_NCHITTEST, 0, MAKELPARAM(70, 70)), HTTRANSPARENT);
    EXPECT_EQ(SendMessageW(quiet, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
    mvuserinput::Click(notifying, {5, 5});
    Pump();
    // A step this short keeps the second click within the double-click time, so it arrives as
    // STN_DBLCLK.
    clock_.Advance(100);
    mvuserinput::Click(notifying, {5, 5});
    Pump();
    EXPECT_EQ(Commands(notifying), (std::vector<WORD>{STN_CLICKED, STN_DBLCLK}));
    RecordedMessages().clear();
    EnableWindow(notifying, FALSE);
    EXPECT_EQ(Commands(notifying), std::vector<WORD>{STN_DISABLE});
}

TEST_F(StaticControl, IconStaticTakesTheIconsSizeAndShowsIt) {
    HICON icon = SolidIcon(13, RGB(0, 128, 0));
    ASSERT_NE(icon, nullptr);
    // The window starts one pixel wide and high, so a client area of 13 by 13 can only come from
    // the icon.
    HWND picture = Make(WC_STATIC, u"", SS_ICON, {30, 30, 31, 31});
    EXPECT_EQ(SendMessageW(picture, STM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon)), 0);
    Pump();
    RECT client;
    GetClientRect(picture, &client);
    EXPECT_EQ(client.right, 13);
    EXPECT_EQ(client.bottom, 13);
    EXPECT_EQ(mvReadWindowPixel(picture, {6, 6}), RGB(0, 128, 0));
    EXPECT_EQ(SendMessageW(picture, STM_GETICON, 0, 0), reinterpret_cast<LRESULT>(icon));
    // Setting no icon hands back the old one. The control does not destroy it, so the test does so
    // at the end.
    EXPECT_EQ(SendMessageW(picture, STM_SETICON, 0, 0), reinterpret_cast<LRESULT>(icon));
    DestroyWindow(picture);
    DestroyIcon(icon);
}

TEST_F(StaticControl, AnIconFromAnIcoFileShowsItsOpaquePixelsOnly) {
    const mvtestfolder folder;
    WriteWholeFile(folder / "theme.ico", IcoFile(16));
    WriteWholeFile(folder / "picture.ico", "BM not an icon");
    const std::u16string path = Utf8ToUtf16((folder / "theme.ico").string());
    auto* icon =
        static_cast<HICON>(LoadImageW(nullptr, path.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE | LR_SHARED));
    ASSERT_NE(icon, nullptr);
    SIZE size{};
    ASSERT_TRUE(mvIconSize(icon, &size));
    EXPECT_EQ(size.cx, 16);
    EXPECT_EQ(size.cy, 16);
    HWND picture = Make(WC_STATIC, u"", SS_ICON, {30, 30, 31, 31});
    SendMessageW(picture, STM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
    Pump();
    // The halves meet at x 8: x 12 is in the opaque red one and x 3 in the transparent one.
    EXPECT_EQ(mvReadWindowPixel(picture, {12, 8}), RGB(255, 0, 0));
    EXPECT_NE(mvReadWindowPixel(picture, {3, 8}), RGB(255, 0, 0))
        << "the transparent half shows the background";
    DestroyWindow(picture);
    DestroyIcon(icon);

    const std::u16string missing = Utf8ToUtf16((folder / "missing.ico").string());
    const std::u16string other = Utf8ToUtf16((folder / "picture.ico").string());
    EXPECT_EQ(LoadImageW(nullptr, missing.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE), nullptr);
    EXPECT_EQ(LoadImageW(nullptr, other.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE), nullptr) << "only icons";
    EXPECT_EQ(LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
    EXPECT_EQ(LoadImageW(nullptr, path.c_str(), IMAGE_ICON, 0, 0, 0), nullptr) << "a path is no resource id";
    // The 30 bytes are the 22 of the directory and only 8 of the 40-byte image header.
    const std::string cut = IcoFile(16).substr(0, 30); // the directory, no image
    EXPECT_EQ(CreateIconFromIcoBytes(reinterpret_cast<const uint8_t*>(cut.data()), cut.size()), nullptr);
    // Headers that promise more than the file holds are refused before the
    // loader sizes its buffers by them.
    std::string palette = IcoFile(16);
    // Offset 22 + 32 is the count of colours used, and 3 more reaches its highest byte: 9 *
    // 16,777,216 is about 151 million.
    palette[22 + 32 + 3] = 9; // 150 million colours used
    EXPECT_EQ(CreateIconFromIcoBytes(reinterpret_cast<const uint8_t*>(palette.data()), palette.size()),
              nullptr);
    std::string far = IcoFile(16);
    // The image offset is stored at byte 18. With 0x7F as its highest byte it becomes 0x7F000016,
    // far beyond the end of the file.
    far[18 + 3] = 0x7F; // the image two gigabytes in
    EXPECT_EQ(CreateIconFromIcoBytes(reinterpret_cast<const uint8_t*>(far.data()), far.size()), nullptr);
}

TEST_F(StaticControl, RectanglesAndEtchedLines) {
    HWND filled = Make(WC_STATIC, u"", SS_GRAYRECT, {10, 10, 50, 30});
    HWND frame = Make(WC_STATIC, u"", SS_BLACKFRAME, {60, 10, 100, 30});
    HWND line = Make(WC_STATIC, u"", SS_ETCHEDHORZ, {10, 40, 100, 42});
    EXPECT_EQ(mvReadWindowPixel(filled, {20, 10}), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(mvReadWindowPixel(frame, {0, 10}), GetSysColor(COLOR_3DDKSHADOW));
    // The middle of the frame must differ from its edge, which tells a frame from a filled
    // rectangle.
    EXPECT_NE(mvReadWindowPixel(frame, {20, 10}), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(mvReadWindowPixel(line, {40, 0}), GetSysColor(COLOR_BTNSHADOW));
}

} // namespace
