/*
 * Lays out, paints and hit-tests a fixed grid of colour swatches. Drawing and hit-testing both
 * take their rectangles from SwatchRect, so a click lands on the colour that was painted there.
 * Nothing is kept between calls: the caller passes the grid's position and the current colour each
 * time, and must pass the same rectangle to Draw and ColourAt.
 */
#include "platform/commandbars/mvcommandbarcolours.h"

#include <array>

namespace mvcommandbarcolours {

namespace {

constexpr int Columns = 8;
constexpr int Rows = 5;
constexpr int Swatch = 14;
constexpr int Cell = 18;  // a swatch with the gap around it
constexpr int Margin = 2; // around the grid

// Row by row: greys, then full colours, then lighter and lighter tints.
constexpr std::array<COLORREF, Columns* Rows> Palette = {
    RGB(0, 0, 0),       RGB(153, 51, 0),    RGB(51, 51, 0),     RGB(0, 51, 0),      RGB(0, 51, 102),
    RGB(0, 0, 128),     RGB(51, 51, 153),   RGB(51, 51, 51),    RGB(128, 0, 0),     RGB(255, 102, 0),
    RGB(128, 128, 0),   RGB(0, 128, 0),     RGB(0, 128, 128),   RGB(0, 0, 255),     RGB(102, 102, 153),
    RGB(128, 128, 128), RGB(255, 0, 0),     RGB(255, 153, 0),   RGB(153, 204, 0),   RGB(51, 153, 102),
    RGB(51, 204, 204),  RGB(51, 102, 255),  RGB(128, 0, 128),   RGB(153, 153, 153), RGB(255, 0, 255),
    RGB(255, 204, 0),   RGB(255, 255, 0),   RGB(0, 255, 0),     RGB(0, 255, 255),   RGB(0, 204, 255),
    RGB(153, 51, 102),  RGB(192, 192, 192), RGB(255, 153, 204), RGB(255, 204, 153), RGB(255, 255, 153),
    RGB(204, 255, 204), RGB(204, 255, 255), RGB(153, 204, 255), RGB(204, 153, 255), RGB(255, 255, 255),
};

// Index 9 is column 1, row 1: its left edge is 2 + 18 + 2 = 22 pixels from the grid's, its right
// edge 36.
RECT SwatchRect(const RECT& grid, int index) {
    const int left = grid.left + Margin + (index % Columns) * Cell + (Cell - Swatch) / 2;
    const int top = grid.top + Margin + (index / Columns) * Cell + (Cell - Swatch) / 2;
    return {left, top, left + Swatch, top + Swatch};
}

} // namespace

// Comes to 2 * 2 + 8 * 18 = 148 by 2 * 2 + 5 * 18 = 94 pixels.
SIZE GridSize() {
    return {2 * Margin + Columns * Cell, 2 * Margin + Rows * Cell};
}

void Draw(HDC dc, const RECT& rect, COLORREF current) {
    HBRUSH frame = GetSysColorBrush(COLOR_BTNSHADOW);
    for (int i = 0; i < static_cast<int>(Palette.size()); ++i) {
        const RECT swatch = SwatchRect(rect, i);
        HBRUSH fill = CreateSolidBrush(Palette[static_cast<size_t>(i)]);
        FillRect(dc, &swatch, fill);
        // The solid brush is made for this swatch and must be freed here; the brushes from
        // GetSysColorBrush belong to the system and are not deleted.
        DeleteObject(fill);
        FrameRect(dc, &swatch, frame);
        if (Palette[static_cast<size_t>(i)] == current) {
            // Two pixels outwards fills the 18-pixel cell exactly, so the mark stays clear of the
            // neighbouring swatches, including those painted after it.
            const RECT mark{swatch.left - 2, swatch.top - 2, swatch.right + 2, swatch.bottom + 2};
            FrameRect(dc, &mark, GetSysColorBrush(COLOR_HIGHLIGHT));
        }
    }
}

std::optional<COLORREF> ColourAt(const RECT& rect, POINT point) {
    for (int i = 0; i < static_cast<int>(Palette.size()); ++i) {
        const RECT swatch = SwatchRect(rect, i);
        // PtInRect leaves out the right and bottom edges, so the 4 pixels between two swatches
        // belong to neither.
        if (PtInRect(&swatch, point)) {
            return Palette[static_cast<size_t>(i)];
        }
    }
    return std::nullopt;
}

} // namespace mvcommandbarcolours
