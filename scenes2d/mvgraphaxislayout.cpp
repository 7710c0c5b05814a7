// Where the 2D graph scene puts its plot area and its key: the key window
// below or at the right of the plot, sized to its rows, and the key drawn as
// text for printing, where no window can be drawn.
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "core/mvwholenumbers.h"
#include "expressions/mvequation.h"
#include "expressions/mvequationlistcontrol.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TFont.h"
#include "scenes2d/mvaxiskey.h"
#include "scenes2d/mvgraphaxis.h"
#include "scenes2d/mvgraphaxiswalk.h"
#include "scenes2d/mvgriddrawoptions.h"

namespace {

// Logical units added to the key's height: room around its rows.
constexpr int KeyHeightAllowance = 200;
// ... and beside the horizontal scroll bar of a key narrower than its texts.
constexpr int ScrollBarAllowance = 100;
// The printed key's font height and the gap added to each row.
constexpr int PrintedKeyFontHeight = 400;
constexpr int PrintedKeyRowGap = 100;
// Room beside the printed key's widest text: the swatch and its gaps.
constexpr int PrintedKeyTextAllowance = 600;
// Square fits tried before a layout keeps the range it has reached.
constexpr int MaxSquareFits = 8;

// Logical rectangles run with y upward: heights are top minus bottom.
int HeightOf(const TRect& rect) {
    return rect.top - rect.bottom;
}

// The margin of the page around the plot: 2 % of an extent, whole
// hundredths only.
int MarginOf(int extent) {
    return extent / 100 * 2;
}

// The height of a key of rows rows, never more than the room there is: the
// number of rows comes from the page file, whatever it holds.
int KeyHeightOf(int64_t rows, int rowHeight, int room) {
    const int64_t height = rows * rowHeight + KeyHeightAllowance;
    return static_cast<int>(std::clamp<int64_t>(height, 0, std::max(room, 0)));
}

} // namespace

// Overridden operations

void mvgraphaxis::Layout(TDC& dc, const TRect& client) {
    grid.xLabel = labels[0];
    grid.yLabel = labels[1];
    CopyRangesToGrid();
    equations.SetContext(&grid);
    // A window not sized yet keeps the layout it had, its rectangle included.
    if (client.IsNull()) {
        return;
    }
    clientRect = client;
    grid.Layout(dc, clientRect);
    const bool keyPlaced = (options & (OPTION_KEY_BELOW | OPTION_KEY_RIGHT)) != 0;
    if ((options & OPTION_KEY) != 0 && keyPlaced && key != nullptr) {
        LayOutBesideKey(dc, client);
    } else {
        if ((options & OPTION_SQUARE_PLOT) != 0) {
            MakeClientSquare();
        }
        if (key != nullptr && key->IsWindow()) {
            key->ShowWindow(SW_HIDE);
        }
    }
    grid.Layout(dc, clientRect);
    if (squareLock == 1) {
        SettleSquare(dc);
    }
    gridSnap.SetAxis(&grid);
    gridSnap.SetSnapMode(mvgridsnap::SNAP_CARTESIAN);
    zoomBand.Assign(mvresizeablerectangle(grid.GetPlotRect()));
    selectionBand.Assign(mvresizeablerectangle(grid.GetPlotRect()));
}

// Fitting the x range square changes the x tick texts, and with them the
// room the plot leaves for them: a range whose last number is wider narrows
// the plot, which fits a shorter range, whose narrower number widens the
// plot again, and so on at every layout. The fit is repeated until a range
// comes back; of the ranges that repeat, the widest is kept, so that every
// layout, and a page saved and opened again, settles on the same range.
void mvgraphaxis::SettleSquare(TDC& dc) {
    using xrange = std::array<double, 2>;
    std::vector<xrange> reached{{grid.xMin, grid.xMax}};
    for (int fit = 0; fit < MaxSquareFits; ++fit) {
        FitSquare();
        grid.Layout(dc, clientRect);
        const xrange range{grid.xMin, grid.xMax};
        const auto again = std::find(reached.begin(), reached.end(), range);
        if (again == reached.end()) {
            reached.push_back(range);
            continue;
        }
        const xrange widest = *std::max_element(again, reached.end(), [](const xrange& a, const xrange& b) {
            return std::array{a[1] - a[0], a[1]} < std::array{b[1] - b[0], b[1]};
        });
        if (widest != range) {
            ranges[X_MIN] = grid.xMin = widest[0];
            ranges[X_MAX] = grid.xMax = widest[1];
            grid.Layout(dc, clientRect);
        }
        return;
    }
}

// The key as text below the client rectangle, one row per equation.
TRect& mvgraphaxis::GetKeyRect(TRect& out, TDC& dc) {
    const TFont font(mvgriddrawoptions::FontFace, PrintedKeyFontHeight, 0, 0, 0, FW_NORMAL,
                     DEFAULT_PITCH | FF_DONTCARE, 0, 0, 0, DEFAULT_CHARSET);
    dc.SelectObject(font);
    TEXTMETRICW metrics{};
    dc.GetTextMetrics(metrics);
    const int rowHeight = metrics.tmHeight + PrintedKeyRowGap;
    const int keyHeight = rowHeight * GetEquationCount();
    int textWidth = 0;
    ForEachMember<mvequation>(equations, [&](mvequation& equation) {
        const mvstring text = equation.GetName() + mvstring(u": ") + equation.GetDescription();
        textWidth = std::max(textWidth, dc.GetTextExtent(text.GetText(), text.GetLength()).cx);
    });
    dc.RestoreFont();
    const int left = clientRect.left + MarginOf(clientRect.Width());
    out = TRect(left, clientRect.bottom, left + textWidth + PrintedKeyTextAllowance,
                clientRect.bottom - keyHeight);
    return out;
}

void mvgraphaxis::PaintKey(TDC& dc) {
    if (GetEquationCount() == 0) {
        return;
    }
    TRect keyRect;
    mvaxiskey printedKey(&equations);
    printedKey.Layout(GetKeyRect(keyRect, dc));
    printedKey.Paint(dc);
}

// Helpers

// The key takes a strip below the plot, or a column at its right tall enough
// for every equation but never below the plot; a key narrower than its
// widest text gets a horizontal scroll bar and the room for it.
void mvgraphaxis::LayOutBesideKey(TDC& dc, const TRect& given) {
    const int rowHeight = mvClampToInt(int64_t{key->GetItemHeight()} * grid.GetYPixel());
    const int widestItem = key->GetWidestItemWidth();
    const int neededWidth = mvClampToInt(int64_t{widestItem} * grid.GetXPixel());
    const int marginX = MarginOf(clientRect.Width());
    const int marginY = MarginOf(HeightOf(clientRect));
    const bool below = (options & OPTION_KEY_BELOW) != 0;
    // Below the plot the key and its margin take at most the client's height.
    const int keyRoom = HeightOf(clientRect) - marginY;
    int keyHeight = KeyHeightOf(keyRows, rowHeight, keyRoom);
    int keyWidth = clientRect.Width() - 2 * marginX;
    if (!below) {
        if (GetEquationCount() > keyRows) {
            keyHeight = KeyHeightOf(GetEquationCount(), rowHeight, keyRoom);
        }
        keyWidth = clientRect.Width() / 100 * 20;
    }
    if (neededWidth > keyWidth) {
        key->SetHorizontalExtent(widestItem);
        const int64_t withScrollBar =
            int64_t{keyHeight} + mvClampToInt(int64_t{grid.GetYPixel()} * GetSystemMetrics(SM_CYHSCROLL)) +
            ScrollBarAllowance;
        keyHeight = static_cast<int>(std::min<int64_t>(withScrollBar, std::max(keyRoom, 0)));
    } else {
        key->SetHorizontalExtent(0);
    }

    TRect keyRect;
    if (below) {
        clientRect.bottom += keyHeight + marginY;
        if ((options & OPTION_SQUARE_PLOT) != 0) {
            MakeClientSquare();
        }
        keyRect = TRect(clientRect.left + marginX, clientRect.bottom, clientRect.left + keyWidth + marginX,
                        clientRect.bottom - keyHeight);
    } else {
        clientRect.right -= marginX + keyWidth;
        const bool square = (options & OPTION_SQUARE_PLOT) != 0;
        if (square) {
            MakeClientSquare();
        }
        grid.Layout(dc, clientRect);
        const TRect& plot = grid.GetPlotRect();
        const int right = square ? given.right - marginX : clientRect.right + keyWidth;
        keyRect = TRect(clientRect.right, plot.top, right, std::max(plot.top - keyHeight, plot.bottom));
    }
    MoveKeyWindow(dc, keyRect);
}

void mvgraphaxis::MakeClientSquare() {
    const int side = std::min(HeightOf(clientRect), clientRect.Width());
    clientRect.right = clientRect.left + side;
    clientRect.bottom = clientRect.top - side;
}

// Our windows draw no visual-style themes, so the key needs none switched off.
void mvgraphaxis::MoveKeyWindow(TDC& dc, const TRect& keyRect) {
    if (!key->IsWindow()) {
        return;
    }
    TRect device = keyRect;
    dc.LPtoDP(device);
    key->MoveWindow(device.Normalized(), true);
    if (!key->IsWindowVisible()) {
        key->ShowWindow(SW_SHOW);
    }
    key->SetSelIndex(equations.GetCurrentIndex());
}
