/*
 * Turns an icon name into 16 by 16 pixels of premultiplied colour and puts them on a device
 * context. Draw asks PictureOf for the pixels, which come from OwnPicture if the name is in the
 * table of drawing functions and otherwise from a theme file through ThemePicture. BlendedBitmap
 * then mixes them with the face colour into an opaque bitmap, which Draw copies. Pictures and
 * bitmaps stay in two static maps and are not freed, so a repeated draw costs a few lookups and a
 * copy.
 */
#include "platform/commandbars/mvcommandbaricons.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/win/unicode.h"
#include "platform/win/winuser.h"

namespace mvcommandbaricons {

namespace {

constexpr const char* ThemeFolder = "/usr/share/icons/Adwaita/16x16/";
constexpr std::array<const char*, 6> ThemeContexts = {"actions", "places", "status",
                                                      "devices", "apps",   "legacy"};
// The ink of our own icons: the theme's symbolic grey.
constexpr COLORREF Ink = RGB(46, 52, 54);
// How much of its ink a disabled control's icon keeps.
constexpr unsigned DisabledInk = 40; // percent

// A picture's pixels: premultiplied alpha, red, green, blue.
using mvpixels = std::array<uint32_t, IconSize * IconSize>;

// Tries the folders in order, and in each the symbolic file before the plain one, so a plain
// picture in actions wins over a symbolic one in places. A file that is absent, unreadable or of
// another size or format is passed over and the search goes on.
std::optional<mvpixels> ThemePicture(const std::string& name) {
    for (const char* context : ThemeContexts) {
        for (const char* suffix : {".symbolic.png", ".png"}) {
            const std::string path = std::string(ThemeFolder) + context + "/" + name + suffix;
            cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
            // Cairo returns an error surface rather than null on failure, so the status is read
            // first and the surface is destroyed in either case.
            const bool usable = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS &&
                                cairo_image_surface_get_width(surface) == IconSize &&
                                cairo_image_surface_get_height(surface) == IconSize &&
                                cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
            std::optional<mvpixels> pixels;
            if (usable) {
                pixels.emplace();
                const unsigned char* data = cairo_image_surface_get_data(surface);
                const int stride = cairo_image_surface_get_stride(surface);
                for (int y = 0; y < IconSize; ++y) {
                    const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
                    std::copy(row, row + IconSize, pixels->begin() + y * IconSize);
                }
            }
            cairo_surface_destroy(surface);
            if (pixels) {
                return pixels;
            }
        }
    }
    return std::nullopt;
}

// Our own pictures, drawn with the ink on white, as coverage of the ink.
using mvdrawing = void (*)(HDC dc);

void DrawEquation(HDC dc) {
    SetTextColor(dc, Ink);
    SetBkMode(dc, TRANSPARENT);
    RECT box{0, 0, IconSize, IconSize};
    DrawTextW(dc, u"y=", 2, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void DrawPoint(HDC dc) {
    MoveToEx(dc, 1, 8, nullptr);
    LineTo(dc, 15, 8);
    MoveToEx(dc, 8, 1, nullptr);
    LineTo(dc, 8, 15);
    // The right and bottom edges are left out: this dot covers 5 to 11, with 8 in its middle.
    Ellipse(dc, 5, 5, 12, 12);
}

void DrawDrag(HDC dc) {
    MoveToEx(dc, 1, 8, nullptr);
    LineTo(dc, 15, 8);
    MoveToEx(dc, 8, 1, nullptr);
    LineTo(dc, 8, 15);
    const POINT heads[4][3] = {{{8, 0}, {5, 3}, {11, 3}},
                               {{8, 15}, {5, 12}, {11, 12}},
                               {{0, 8}, {3, 5}, {3, 11}},
                               {{15, 8}, {12, 5}, {12, 11}}};
    for (const auto& head : heads) {
        Polygon(dc, head, 3);
    }
}

void DrawOrigin(HDC dc) {
    MoveToEx(dc, 0, 11, nullptr);
    LineTo(dc, 16, 11);
    MoveToEx(dc, 4, 0, nullptr);
    LineTo(dc, 4, 16);
    Ellipse(dc, 9, 2, 15, 8);
    MoveToEx(dc, 5, 10, nullptr);
    LineTo(dc, 10, 6);
}

void DrawSegment(HDC dc) {
    MoveToEx(dc, 2, 13, nullptr);
    LineTo(dc, 13, 2);
    Ellipse(dc, 0, 11, 5, 16);
    Ellipse(dc, 11, 0, 16, 5);
}

void DrawVector(HDC dc) {
    MoveToEx(dc, 2, 13, nullptr);
    LineTo(dc, 13, 2);
    const POINT head[3] = {{14, 1}, {7, 3}, {12, 8}};
    Polygon(dc, head, 3);
}

void DrawCircle(HDC dc) {
    // Leaves the ring hollow; OwnPicture puts the DC's first brush back afterwards.
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    Ellipse(dc, 1, 1, 15, 15);
    SetPixel(dc, 8, 8, Ink);
}

void DrawThickLine(HDC dc) {
    // Bars start at rows 2, 5, 9 and 14 with heights 1, 2, 3 and 4, two rows apart; the bitmap's
    // edge cuts the last one to rows 14 and 15.
    for (int y = 2, height = 1; y < 16; y += height + 2, ++height) {
        const RECT line{1, y, 15, y + height};
        FillRect(dc, &line, reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }
}

void DrawLineColour(HDC dc) {
    for (int offset = 0; offset < 3; ++offset) {
        MoveToEx(dc, 1, 13 - offset, nullptr);
        LineTo(dc, 13 - offset, 1);
    }
    const RECT bar{0, 14, 16, 16};
    FillRect(dc, &bar, reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

void DrawFillColour(HDC dc) {
    Rectangle(dc, 2, 2, 14, 11);
    const RECT bar{0, 14, 16, 16};
    FillRect(dc, &bar, reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

struct mvownicon {
    std::u16string_view name;
    mvdrawing draw;
};
constexpr std::array<mvownicon, 10> OwnIcons = {{
    {u"mirovanta-equation", &DrawEquation},
    {u"mirovanta-point", &DrawPoint},
    {u"mirovanta-drag", &DrawDrag},
    {u"mirovanta-origin", &DrawOrigin},
    {u"mirovanta-segment", &DrawSegment},
    {u"mirovanta-vector", &DrawVector},
    {u"mirovanta-circle", &DrawCircle},
    {u"mirovanta-thickline", &DrawThickLine},
    {u"mirovanta-linecolour", &DrawLineColour},
    {u"mirovanta-fillcolour", &DrawFillColour},
}};

// Draws the picture in a 32-bit memory bitmap and reads each pixel back as an amount of ink;
// nullopt if the name is not in the table.
std::optional<mvpixels> OwnPicture(std::u16string_view name) {
    for (const mvownicon& icon : OwnIcons) {
        if (icon.name != name) {
            continue;
        }
        HDC dc = CreateCompatibleDC(nullptr);
        HBITMAP bitmap = CreateBitmap(IconSize, IconSize, 1, 32, nullptr);
        HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
        const RECT all{0, 0, IconSize, IconSize};
        // The white ground matters: the loop below takes white as no ink at all.
        FillRect(dc, &all, reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        HPEN pen = CreatePen(PS_SOLID, 1, Ink);
        HBRUSH brush = CreateSolidBrush(Ink);
        HGDIOBJ oldPen = SelectObject(dc, pen);
        HGDIOBJ oldBrush = SelectObject(dc, brush);
        icon.draw(dc);
        mvpixels pixels{};
        for (int y = 0; y < IconSize; ++y) {
            for (int x = 0; x < IconSize; ++x) {
                // White is no ink; the ink's coverage is how far a pixel went from white towards it.
                const unsigned red = GetRValue(GetPixel(dc, x, y));
                // Ink has red 46, so the span is 209: red 255 gives 0, red 150 gives 105 * 255 /
                // 209 = 128, and red 46 gives 255. The black bars have red 0, which would give
                // 311, hence the cap. Ink's red must stay below 255 or this divides by zero.
                const unsigned a = std::min(255u, (255 - std::min(red, 255u)) * 255 / (255 - GetRValue(Ink)));
                // Colours are stored already multiplied by the coverage, as cairo stores them: at
                // 128 the ink's red 46 becomes 23.
                pixels[static_cast<size_t>(y * IconSize + x)] =
                    (a << 24) | ((GetRValue(Ink) * a / 255) << 16) | ((GetGValue(Ink) * a / 255) << 8) |
                    (GetBValue(Ink) * a / 255);
            }
        }
        SelectObject(dc, oldPen);
        SelectObject(dc, oldBrush);
        SelectObject(dc, oldBitmap);
        DeleteObject(pen);
        DeleteObject(brush);
        DeleteObject(bitmap);
        DeleteDC(dc);
        return pixels;
    }
    return std::nullopt;
}

// Pictures by name, read once; a name without one is remembered too.
const std::optional<mvpixels>& PictureOf(std::u16string_view name) {
    static std::map<std::u16string, std::optional<mvpixels>, std::less<>> pictures;
    auto found = pictures.find(name);
    if (found == pictures.end()) {
        // Our own names win over theme names.
        std::optional<mvpixels> picture = OwnPicture(name);
        // A name with a slash is not looked for as a file, since the name becomes part of the
        // path.
        if (!picture && !name.empty() && name.find(u'/') == std::u16string_view::npos) {
            picture = ThemePicture(Utf16ToUtf8(name));
        }
        found = pictures.emplace(std::u16string(name), std::move(picture)).first;
    }
    // The reference stays valid, because map entries do not move and none is erased.
    return found->second;
}

// The picture blended onto the face, as a bitmap of this process's GDI;
// kept for each name, face and state.
HBITMAP BlendedBitmap(std::u16string_view name, const mvpixels& pixels, COLORREF face, bool enabled) {
    static std::map<std::tuple<std::u16string, COLORREF, bool>, HBITMAP> bitmaps;
    const auto key = std::make_tuple(std::u16string(name), face, enabled);
    if (auto found = bitmaps.find(key); found != bitmaps.end()) {
        return found->second;
    }
    std::vector<uint32_t> bits(pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i) {
        const uint32_t pixel = pixels[i];
        unsigned alpha = pixel >> 24;
        unsigned channels[3] = {(pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF};
        if (!enabled) {
            // Alpha and channels shrink by the same share, which keeps the pixel premultiplied.
            // For full ink over a face of 240, alpha 255 becomes 102, red 46 becomes 18, and the
            // result is 18 + 240 * 153 / 255 = 162.
            alpha = alpha * DisabledInk / 100;
            for (unsigned& channel : channels) {
                channel = channel * DisabledInk / 100;
            }
        }
        const unsigned under[3] = {GetRValue(face), GetGValue(face), GetBValue(face)};
        uint32_t blended = 0;
        for (int c = 0; c < 3; ++c) {
            blended = (blended << 8) | std::min(255u, channels[c] + under[c] * (255 - alpha) / 255);
        }
        bits[i] = blended;
    }
    HBITMAP bitmap = CreateBitmap(IconSize, IconSize, 1, 32, bits.data());
    // The map keeps the bitmap for later draws, so a caller must not delete it.
    bitmaps.emplace(key, bitmap);
    return bitmap;
}

} // namespace

bool Exists(std::u16string_view name) {
    return !name.empty() && PictureOf(name).has_value();
}

void Draw(HDC dc, std::u16string_view name, POINT at, COLORREF face, bool enabled) {
    if (!Exists(name)) {
        return;
    }
    HBITMAP bitmap = BlendedBitmap(name, *PictureOf(name), face, enabled);
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, bitmap);
    BitBlt(dc, at.x, at.y, IconSize, IconSize, source, 0, 0, SRCCOPY);
    // A bitmap can be selected into one DC at a time, so the kept one is taken out for the next
    // draw.
    SelectObject(source, old);
    DeleteDC(source);
}

} // namespace mvcommandbaricons
