/*
 * Makes brush objects and turns them into the mvdrawbrush that a fill works from. Solid, hollow,
 * hatched and pattern brushes share one class, told apart by style: the creating functions check
 * their input and set the fields, and Resolve later picks the colour and the eight rows of bits. A
 * bitmap is reduced to those rows when its brush is made, so the brush doesn't need it afterwards.
 */
#include "platform/win/mvgdibrush.h"

#include <cairo.h>
#include <cstring>

#include "platform/win/mvgdibitmap.h"
#include "platform/win/wingdiblend.h"

namespace {

// The hatch patterns, indexed by HS_ value.
constexpr BYTE HatchPatterns[6][8] = {
    {0x00, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00}, // HS_HORIZONTAL
    {0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08}, // HS_VERTICAL
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01}, // HS_FDIAGONAL
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80}, // HS_BDIAGONAL
    {0x08, 0x08, 0x08, 0x08, 0xFF, 0x08, 0x08, 0x08}, // HS_CROSS
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81}, // HS_DIAGCROSS
};

} // namespace

int mvgdibrush::Describe(int size, void* buffer) const {
    LOGBRUSH record;
    record.lbStyle = style;
    record.lbColor = color;
    record.lbHatch = static_cast<ULONG_PTR>(hatch);
    return mvDescribeRecord(record, size, buffer);
}

// The rows are pointed to, not copied: a pattern brush's lie inside the brush itself, so the
// result must not be used after the brush is deleted.
mvdrawbrush mvgdibrush::Resolve(COLORREF dcBrushColor) const {
    mvdrawbrush brush;
    brush.visible = style != BS_NULL;
    brush.color = usesDcColor ? dcBrushColor : color;
    if (style == BS_HATCHED) {
        // The index stays within the table's six rows because CreateHatchBrush turns away other
        // values.
        brush.hatch = HatchPatterns[hatch];
    } else if (style == BS_PATTERN) {
        brush.hatch = pattern;
        brush.monochromePattern = true;
    }
    return brush;
}

HBRUSH mvgdibrush::Create(UINT style, COLORREF color, int hatch) {
    auto brush = std::make_unique<mvgdibrush>();
    brush->style = style;
    // Drops the high byte, leaving a plain 0x00BBGGRR colour.
    brush->color = color & 0x00FFFFFF;
    brush->hatch = hatch;
    return reinterpret_cast<HBRUSH>(mvgdiobject::Add(std::move(brush)));
}

HBRUSH CreateSolidBrush(COLORREF color) {
    return mvgdibrush::Create(BS_SOLID, color, 0);
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) {
        return nullptr;
    }
    return mvgdibrush::Create(BS_HATCHED, color, hatch);
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
    if (brush == nullptr) {
        return nullptr;
    }
    switch (brush->lbStyle) {
    case BS_SOLID:
        return CreateSolidBrush(brush->lbColor);
    case BS_NULL:
        return mvgdibrush::Create(BS_NULL, 0, 0);
    case BS_HATCHED:
        return CreateHatchBrush(static_cast<int>(brush->lbHatch), brush->lbColor);
    // Pattern styles end here too; those brushes come from CreatePatternBrush.
    default:
        return nullptr;
    }
}

// The pattern repeats the bitmap's top-left 8 by 8 pixels (a smaller
// bitmap repeats itself within them).
HBRUSH CreatePatternBrush(HBITMAP bitmap) {
    auto* source = mvgdiobject::FindAs<mvgdibitmap>(reinterpret_cast<HGDIOBJ>(bitmap));
    if (source == nullptr || source->surface == nullptr) {
        return nullptr;
    }
    cairo_surface_flush(source->surface);
    const unsigned char* data = cairo_image_surface_get_data(source->surface);
    const int stride = cairo_image_surface_get_stride(source->surface);
    const int width = source->Width();
    const int height = source->Height();
    auto brush = std::make_unique<mvgdibrush>();
    brush->style = BS_PATTERN;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            uint32_t pixel;
            // The modulo repeats a small bitmap: if it is 2 pixels wide with a black left column,
            // x = 0, 2, 4 and 6 set bits and each row becomes 0x80 + 0x20 + 0x08 + 0x02 = 0xAA.
            std::memcpy(&pixel, data + (y % height) * stride + (x % width) * 4, 4);
            if ((pixel & 0xFFFFFF) == 0) {
                brush->pattern[y] |= static_cast<BYTE>(0x80 >> x);
            }
        }
    }
    return reinterpret_cast<HBRUSH>(mvgdiobject::Add(std::move(brush)));
}
