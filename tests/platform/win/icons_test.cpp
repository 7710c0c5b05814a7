// Icons from a module's resources, the icons a window is given, shown on
// its caption, and the system's non-client fonts.
#include <cairo.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/display/mvwindowimage.h"
#include "platform/win/ctlshared.h"
#include "platform/win/mviconfile.h"
#include "platform/win/mvwindowrecord.h"
#include "platform/win/resource.h"
#include "platform/win/winsysparams.h"
#include "tests/platform/win/dialog_testing.h"
#include "tests/platform/win/mvwintesting.h"

namespace {

// Red sits in the low byte of a COLORREF, so this is 0x000000FF, the value IconPixel must rebuild
// from cairo's ARGB layout, where red sits higher.
constexpr COLORREF IconRed = RGB(255, 0, 0);

// A PNG picture of the size: its left half red and opaque, its right half
// transparent.
std::vector<BYTE> HalfRedPng(int side) {
    // A new cairo image surface starts fully transparent, so only the left half needs drawing. For
    // a side of 64 the red covers columns 0 to 31 and columns 32 to 63 keep an alpha of 0.
    cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side);
    cairo_t* cr = cairo_create(picture);
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_rectangle(cr, 0, 0, side / 2.0, side);
    cairo_fill(cr);
    cairo_destroy(cr);
    std::vector<BYTE> png;
    // Cairo hands the encoded file over in pieces of its own choosing, so the callback appends to
    // the vector passed as closure. A success status is what makes cairo carry on with the next
    // piece.
    cairo_surface_write_to_png_stream(
        picture,
        [](void* closure, const unsigned char* data, unsigned int length) {
            auto* out = static_cast<std::vector<BYTE>*>(closure);
            out->insert(out->end(), data, data + length);
            return CAIRO_STATUS_SUCCESS;
        },
        &png);
    cairo_surface_destroy(picture);
    return png;
}

HINSTANCE IconModule() {
    // Being static, the module is registered on the first call and shared by the tests. Id 7 is a
    // usable icon, id 8 holds the same picture under another type, and id 9 has the icon type but
    // two bytes that decode to nothing. Ids from 10 on stay free for lookups that must fail.
    static HINSTANCE module = ResourceModuleOf(
        "icons", {{RT_ICON, 7, HalfRedPng(64)}, {RT_BITMAP, 8, HalfRedPng(64)}, {RT_ICON, 9, {'n', 'o'}}});
    return module;
}

// The colour of an icon's pixel as it is drawn: its colour where its mask
// lets it show, else none.
std::optional<COLORREF> IconPixel(HICON icon, int x, int y) {
    cairo_surface_t* pixels = mvIconPixels(icon);
    if (pixels == nullptr) {
        return std::nullopt;
    }
    // The stride counts bytes and may exceed the width, so the row is found on the byte pointer
    // before the cast to whole pixels.
    const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(pixels) +
                                                        y * cairo_image_surface_get_stride(pixels));
    // The pixel is copied out before the surface is destroyed, because row points into the
    // surface's own memory.
    const uint32_t argb = row[x];
    cairo_surface_destroy(pixels);
    if ((argb >> 24) == 0) {
        return std::nullopt;
    }
    // ARGB32 holds alpha in the top byte, then red, green and blue: 0xFFFF0000 becomes RGB(255, 0,
    // 0). The colours are premultiplied by alpha, so the result is the true colour for opaque
    // pixels but a darkened one for partly transparent ones.
    return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

SIZE IconSize(HICON icon) {
    SIZE size{};
    mvIconSize(icon, &size);
    return size;
}

class Icons : public mvwindowtest {};

TEST_F(Icons, AnIconResourceLoadsAtTheSizeAskedWithItsTransparency) {
    struct sizecase {
        int width, height;
        UINT flags;
        SIZE expected;
    };
    // Width and height are settled separately. A 0 without flags means the picture's own 64, so 48
    // by 0 gives 48 by 64 with no regard to proportion, while LR_DEFAULTSIZE turns the zeros into
    // the standard 32.
    for (const sizecase& asked : {sizecase{0, 0, 0, {64, 64}}, sizecase{16, 16, 0, {16, 16}},
                                  sizecase{0, 0, LR_DEFAULTSIZE, {32, 32}}, sizecase{48, 0, 0, {48, 64}}}) {
        auto icon = static_cast<HICON>(LoadImageW(IconModule(), MAKEINTRESOURCEW(7), IMAGE_ICON, asked.width,
                                                  asked.height, asked.flags));
        ASSERT_NE(icon, nullptr) << asked.width << " by " << asked.height;
        const SIZE size = IconSize(icon);
        EXPECT_EQ(size.cx, asked.expected.cx);
        EXPECT_EQ(size.cy, asked.expected.cy);
        // Samples stay near the outer edges because scaling may blend colours where the halves
        // meet. At a width of 16 they are columns 1 and 14, well away from the border at 8.
        EXPECT_EQ(IconPixel(icon, 1, size.cy / 2), IconRed) << "the opaque half shows";
        EXPECT_EQ(IconPixel(icon, size.cx - 2, size.cy / 2), std::nullopt) << "the transparent half does not";
        DestroyIcon(icon);
    }
    HICON standard = LoadIconW(IconModule(), MAKEINTRESOURCEW(7));
    // LoadIconW takes no size, so the 64 pixel picture must come out at the system's icon width.
    EXPECT_EQ(IconSize(standard).cx, GetSystemMetrics(SM_CXICON));
    DestroyIcon(standard);
}

TEST_F(Icons, NoIconWithoutAnIconResourceOfThatId) {
    EXPECT_EQ(LoadIconW(IconModule(), MAKEINTRESOURCEW(8)), nullptr) << "a bitmap of the id is no icon";
    EXPECT_EQ(LoadIconW(IconModule(), MAKEINTRESOURCEW(9)), nullptr) << "bytes that are no picture";
    EXPECT_EQ(LoadIconW(IconModule(), MAKEINTRESOURCEW(10)), nullptr);
    EXPECT_EQ(LoadIconW(IconModule(), u"named"), nullptr) << "resources are named by number";
    // Id 7 exists, but as an icon; asking for it as a bitmap must not find it.
    EXPECT_EQ(LoadImageW(IconModule(), MAKEINTRESOURCEW(7), IMAGE_BITMAP, 0, 0, 0), nullptr);
    EXPECT_EQ(LoadImageW(IconModule(), MAKEINTRESOURCEW(7), IMAGE_ICON, -1, 16, 0), nullptr);
}

TEST_F(Icons, AWindowKeepsItsIconsAndAnswersForEachKind) {
    HWND window = TopLevel();
    HICON big = LoadIconW(IconModule(), MAKEINTRESOURCEW(7));
    auto small = static_cast<HICON>(LoadImageW(IconModule(), MAKEINTRESOURCEW(7), IMAGE_ICON, 16, 16, 0));
    // Sends an icon message and reads the result as an icon handle. The icon argument matters for
    // WM_SETICON; for WM_GETICON it stays null.
    auto answer = [window](UINT message, WPARAM which, HICON icon = nullptr) {
        return reinterpret_cast<HICON>(SendMessageW(window, message, which, reinterpret_cast<LPARAM>(icon)));
    };
    EXPECT_EQ(answer(WM_GETICON, ICON_SMALL2), nullptr);
    // WM_SETICON answers with the icon it replaces, so null here means that no big icon was set
    // before.
    EXPECT_EQ(answer(WM_SETICON, ICON_BIG, big), nullptr);
    // ICON_SMALL reports just what was set for that kind. The fallback to the big icon belongs to
    // ICON_SMALL2, as the next check shows.
    EXPECT_EQ(answer(WM_GETICON, ICON_SMALL), nullptr);
    EXPECT_EQ(answer(WM_GETICON, ICON_SMALL2), big) << "the big icon stands in for a missing small one";
    EXPECT_EQ(answer(WM_SETICON, ICON_SMALL, small), nullptr);
    EXPECT_EQ(answer(WM_GETICON, ICON_SMALL2), small);
    EXPECT_EQ(answer(WM_GETICON, ICON_BIG), big);
    EXPECT_EQ(answer(WM_SETICON, ICON_BIG, nullptr), big) << "the icon replaced is answered";
    EXPECT_EQ(answer(WM_SETICON, 7, big), nullptr) << "no such kind";
    // The big icon was taken off two steps earlier, so null here also proves that the unknown kind
    // 7 did not store its icon in the big one's place.
    EXPECT_EQ(answer(WM_GETICON, ICON_BIG), nullptr);
    DestroyIcon(big);
    DestroyIcon(small);
}

// A child with a caption inside a plain top-level window: the caption shows
// the small icon at its left, before the title.
TEST_F(Icons, ACaptionShowsTheSmallIconBeforeItsTitle) {
    HWND top = TopLevel(100, 100, 300, 200);
    HWND child = Child(top, 1, {10, 10, 210, 150}, WS_CHILD | WS_VISIBLE | WS_CAPTION);
    RECT frame = mvwindowrecord::FrameInsets(WS_CHILD | WS_CAPTION, 0);
    const int side = GetSystemMetrics(SM_CXSMICON);
    // Despite the name, x is the middle of the icon's red half: the child's offset of 10, its
    // border, a gap of 2, then a quarter of the icon, 4 pixels for a side of 16. The frame's top
    // inset holds border and caption together, so taking off the border's width and halving the
    // rest gives the caption's middle row.
    const POINT iconMiddle{10 + frame.left + 2 + side / 4, 10 + frame.left + (frame.top - frame.left) / 2};
    mvmessagepump::PumpPending();
    const COLORREF before = mvReadWindowPixel(top, iconMiddle); // the title's start
    EXPECT_NE(before, IconRed);
    // Taken 3 pixels inside the right border on the same row, clear of icon and title, as the bare
    // caption colour to compare with.
    const COLORREF bar = mvReadWindowPixel(top, {210 - frame.right - 3, iconMiddle.y});

    HICON icon = LoadIconW(IconModule(), MAKEINTRESOURCEW(7));
    SendMessageW(child, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    // The caption is repainted through messages, so they must be pumped before the pixels are read
    // again.
    mvmessagepump::PumpPending();
    EXPECT_EQ(mvReadWindowPixel(top, iconMiddle), IconRed) << "the big icon drawn small";
    // Half an icon further right is the middle of the transparent half: for a side of 16, pixel 12
    // instead of 4.
    const POINT transparentHalf{iconMiddle.x + side / 2, iconMiddle.y};
    EXPECT_EQ(mvReadWindowPixel(top, transparentHalf), bar) << "the bar shows through";

    SendMessageW(child, WM_SETICON, ICON_BIG, 0);
    mvmessagepump::PumpPending();
    EXPECT_EQ(mvReadWindowPixel(top, iconMiddle), before) << "gone with the icon";
    DestroyIcon(icon);
}

TEST_F(Icons, TheMessageFontIsTheMessageBoxesAtTheScreensResolution) {
    NONCLIENTMETRICSW metrics;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0));
    EXPECT_EQ(std::u16string(metrics.lfMessageFont.lfFaceName), u"MS Shell Dlg");
    // 8 points are 8 * 96 / 72 = 10.67 pixels, rounded to 11. The minus sign means the height of
    // the characters without the internal leading.
    EXPECT_EQ(metrics.lfMessageFont.lfHeight, -11) << "8 points at 96 dpi";
    EXPECT_EQ(metrics.iCaptionHeight, GetSystemMetrics(SM_CYCAPTION));
    {
        // At 144 dpi the same 8 points make 8 * 144 / 72 = 16 pixels, so the metrics must be
        // worked out at the time of the call.
        const mvscopeddpi large(144);
        ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0));
        EXPECT_EQ(metrics.lfMessageFont.lfHeight, -16);
    }
    metrics.cbSize = 4;
    EXPECT_FALSE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
        << "a structure of another size is not ours";
    EXPECT_FALSE(SystemParametersInfoW(0x0001, 0, &metrics, 0));
}

} // namespace
