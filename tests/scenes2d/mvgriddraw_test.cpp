// Drawing the page grid: axes, grid lines, ticks, arrowheads, the origin
// ring, numbers and axis names, in plain and smooth drawing, checked by the
// pixels where the mapping puts each element and by the texts written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/mvnumericutilities.h"
#include "platform/owl/TFont.h"
#include "platform/owl/TRegion.h"
#include "platform/win/locale.h"
#include "scenes2d/mvgrid.h"
#include "scenes2d/mvgridpainter.h"
#include "tests/scenes2d/mvgriddrawtesting.h"

namespace {

constexpr int PlainDrawing = 0;
constexpr char16_t Minus = u'\u2212';

std::u16string WithMinus(std::u16string text) {
    for (char16_t& c : text) {
        if (c == u'-') {
            c = Minus;
        }
    }
    return text;
}

class GridDrawing : public mvgriddrawtest {
protected:
    // The default page grid, -6..6 by -4..4, drawn in the given mode.
    void PaintDefault(mvgrid& grid, int drawingMode = mvgriddrawoptions::SmoothDrawing) {
        grid.drawOptions.drawingMode = drawingMode;
        LayOut(grid, -6, 6, -4, 4);
        grid.Paint(*dc_);
    }
    // One device pixel up (towards larger y) from a device point.
    static POINT Up(POINT point, int pixels) { return {point.x, point.y - pixels}; }
    static POINT Right(POINT point, int pixels) { return {point.x + pixels, point.y}; }
    // Drawing in the given mode with grid lines of the given thickness at
    // the given steps, and no minor lines.
    static void SetThickLinesAtSteps(mvgrid& grid, int mode, double thickness, double xStep, double yStep) {
        grid.drawOptions.drawingMode = mode;
        grid.drawOptions.gridLineThickness = thickness;
        grid.minorDivisions = 0;
        grid.options &= ~(mvgrid::OPTION_AUTO_X_STEP | mvgrid::OPTION_AUTO_Y_STEP);
        grid.xTickStep = xStep;
        grid.yTickStep = yStep;
    }

    // The numbers font's height in device pixels.
    int NumbersFontHeight(const mvgrid& grid) {
        const int saved = SaveDC(handle_);
        SelectObject(handle_, grid.drawOptions.numbersFont->GetHandle());
        TEXTMETRICW metrics{};
        GetTextMetricsW(handle_, &metrics);
        RestoreDC(handle_, saved);
        return std::abs(metrics.tmHeight) * dpi_ / 2540;
    }

    // Paints the grid whole, then clipped to a window (device pixels) that
    // shows some of it, and expects the same pixels in the window. The
    // texts written are those of the clipped paint.
    void ExpectTheClippedPaintShowsTheWhole(mvgrid& grid, const RECT& window) {
        Fill(White);
        grid.Paint(*dc_);
        std::vector<COLORREF> whole;
        int drawnInWhole = 0;
        for (int y = window.top; y < window.bottom; ++y) {
            for (int x = window.left; x < window.right; ++x) {
                whole.push_back(Pixel(x, y));
                drawnInWhole += whole.back() != White ? 1 : 0;
            }
        }
        ASSERT_GT(drawnInWhole, 0) << "the window shows part of the grid";
        Fill(White);
        texts_.clear();
        HRGN clip = CreateRectRgnIndirect(&window);
        SelectClipRgn(handle_, clip);
        DeleteObject(clip);
        grid.Paint(*dc_);
        SelectClipRgn(handle_, nullptr);
        size_t differing = 0;
        size_t at = 0;
        for (int y = window.top; y < window.bottom; ++y) {
            for (int x = window.left; x < window.right; ++x) {
                differing += Pixel(x, y) != whole[at++] ? 1 : 0;
            }
        }
        EXPECT_EQ(differing, 0u);
    }
};

TEST_F(GridDrawing, TheDefaultGridPutsEveryElementWhereTheMappingSays) {
    mvgrid grid;
    PaintDefault(grid);
    const std::string path = ::testing::TempDir() + "griddraw-default.png";
    EXPECT_TRUE(mvSaveWindowPng(window_, path.c_str()));

    // The axes cross at the origin's pixel and run along their world lines.
    const POINT origin = DeviceOf(grid, 0, 0);
    EXPECT_EQ(Pixel(origin), Black);
    EXPECT_EQ(WorldPixel(grid, 3.5, 0), Black);
    EXPECT_EQ(WorldPixel(grid, -5.5, 0), Black);
    EXPECT_EQ(WorldPixel(grid, 0, 2.5), Black);
    EXPECT_EQ(WorldPixel(grid, 0, -3.5), Black);
    // Major grid lines at every tick, background between them.
    EXPECT_EQ(WorldPixel(grid, 2, 2.5), Grey);
    EXPECT_EQ(WorldPixel(grid, -5, -1.5), Grey);
    EXPECT_EQ(WorldPixel(grid, 4.5, 3), Grey);
    EXPECT_EQ(WorldPixel(grid, -2.5, -1), Grey);
    EXPECT_EQ(WorldPixel(grid, 2.5, 2.5), White);
    EXPECT_EQ(WorldPixel(grid, -3.5, -0.5), White);
    // Outside the plot nothing of the grid.
    const TRect& plot = grid.GetPlotRect();
    EXPECT_EQ(Pixel(Right(Device(plot.right, grid.WorldToPixelY(2.5)), 3)), White);

    // Small ticks reach two pixels from the x axis; numbered ticks four.
    EXPECT_EQ(Pixel(Up(DeviceOf(grid, 1, 0), 1)), Black);
    EXPECT_EQ(Pixel(Up(DeviceOf(grid, 1, 0), 3)), Grey) << "the grid line, beyond the small tick";
    EXPECT_EQ(Pixel(Up(DeviceOf(grid, 2, 0), 3)), Black);
    EXPECT_EQ(Pixel(Up(DeviceOf(grid, 1.5, 0), 1)), White);
    EXPECT_EQ(Pixel(Right(DeviceOf(grid, 0, 3), 3)), Black);
    EXPECT_EQ(Pixel(Right(DeviceOf(grid, 0, 3.5), 1)), White);

    // The origin ring: max(2, 2% of the plot's smaller side) pixels round.
    const int ring =
        std::max(2, static_cast<int>(mvgridpainter::SmallerPlotSide(grid) / 100.0 * 2) / grid.GetXPixel());
    const int diagonal = static_cast<int>(ring * 2540.0 / dpi_ / grid.GetXPixel() * 0.7071 + 0.5);
    EXPECT_LT(Sum(DarkestNear({origin.x + diagonal, origin.y - diagonal})), 3 * 128);
    EXPECT_EQ(Pixel(origin.x + 3, origin.y - 3), White) << "inside the ring: no grid lines through 0";
    EXPECT_EQ(Pixel(origin.x + ring + 4, origin.y - ring - 4), White);

    // Numbers with the minus sign U+2212, no 0 at the origin, and the names.
    const std::vector<std::u16string> expected = {u"−6", u"−4", u"−2", u"2", u"4", u"6", u"−4", u"−3",
                                                  u"−2", u"−1", u"1",  u"2", u"3", u"4", u"x",  u"y"};
    EXPECT_EQ(Texts(), expected);
    for (const mvdrawntext& text : texts_) {
        EXPECT_EQ(text.text.find(u'-'), std::u16string::npos);
    }
    // x numbers below the x axis, centred on their ticks; y numbers left of the y axis.
    const mvdrawntext* four = FindText(u"4");
    ASSERT_NE(four, nullptr);
    const POINT tick = DeviceOf(grid, 4, 0);
    EXPECT_GT(four->y, tick.y);
    EXPECT_LT(four->x, tick.x);
    EXPECT_GT(four->x, tick.x - 10);
    const mvdrawntext& three = texts_[12];
    EXPECT_LT(three.x, origin.x);
    EXPECT_NEAR(three.y, DeviceOf(grid, 0, 3).y, 8) << "the digits straddle the tick";
}

TEST_F(GridDrawing, PlainDrawingKeepsTheHyphenAndTheSamePlaces) {
    mvgrid grid;
    PaintDefault(grid, PlainDrawing);
    EXPECT_TRUE(Drew(u"-2"));
    EXPECT_FALSE(Drew(u"−2"));
    EXPECT_EQ(Pixel(DeviceOf(grid, 0, 0)), Black);
    EXPECT_EQ(WorldPixel(grid, 3.5, 0), Black);
    EXPECT_EQ(WorldPixel(grid, 0, -2.5), Black);
    EXPECT_EQ(WorldPixel(grid, 2, 2.5), Grey);
    EXPECT_EQ(WorldPixel(grid, 4.5, -3), Grey);
    EXPECT_EQ(WorldPixel(grid, 2.5, 2.5), White);
    EXPECT_EQ(Pixel(Up(DeviceOf(grid, 1, 0), 1)), Black);
    EXPECT_EQ(Pixel(Up(DeviceOf(grid, 1, 0), 4)), Grey);
    EXPECT_EQ(Pixel(Up(DeviceOf(grid, 2, 0), 3)), Black);
}

TEST_F(GridDrawing, NumberTextsFollowTheModeAndThePiScale) {
    mvgrid grid;
    EXPECT_EQ(grid.NumberText(-2, false, true), u"−2");
    EXPECT_EQ(grid.NumberText(-2, false, false), u"-2");
    EXPECT_EQ(grid.NumberText(0.000123456789012, false, false), u"0.000123456789");
    EXPECT_EQ(grid.NumberText(-3.141592653589793 / 2, true, true), WithMinus(u"-π/2"));
}

TEST_F(GridDrawing, AxesAtTheEdgesDrawEverythingAtZero) {
    for (const int mode : {PlainDrawing, int{mvgriddrawoptions::SmoothDrawing}}) {
        SCOPED_TRACE(mode);
        texts_.clear();
        mvgrid grid;
        grid.options |= mvgrid::OPTION_AXES_AT_EDGES;
        Fill(White);
        PaintDefault(grid, mode);
        ASSERT_FALSE(grid.IsOriginInside());
        EXPECT_EQ(WorldPixel(grid, -6, 2.5), Black);
        EXPECT_EQ(WorldPixel(grid, 3.5, -4), Black);
        EXPECT_EQ(WorldPixel(grid, 0, 2.5), Grey) << "the grid line at x = 0";
        EXPECT_EQ(WorldPixel(grid, 3.5, 0), Grey) << "the grid line at y = 0";
        EXPECT_EQ(Pixel(Up(DeviceOf(grid, 0, -4), 1)), Black) << "the tick at x = 0";
        EXPECT_EQ(Pixel(Right(DeviceOf(grid, -6, 0), 1)), Black) << "the tick at y = 0";
        const std::vector<std::u16string> texts = Texts();
        EXPECT_EQ(std::count(texts.begin(), texts.end(), u"0"), 2) << "0 on both axes";
        EXPECT_EQ(WorldPixel(grid, 0.1, 0.1), White) << "no origin ring";
    }
}

TEST_F(GridDrawing, TheXAxisAloneKeepsOnlyItsNumbersAndTheVerticalLines) {
    mvgrid grid;
    grid.options = (grid.options & ~mvgrid::OPTION_AXES) | mvgrid::OPTION_X_AXIS_ONLY;
    PaintDefault(grid);
    EXPECT_EQ(WorldPixel(grid, 3.5, 0), Black);
    EXPECT_EQ(WorldPixel(grid, 2, 2.5), Grey);
    EXPECT_EQ(WorldPixel(grid, 0, 2.5), Grey) << "no y axis: the line at x = 0 is drawn";
    EXPECT_EQ(WorldPixel(grid, 4.5, 3), White) << "no horizontal lines";
    EXPECT_EQ(Pixel(Right(DeviceOf(grid, 0, 3), 1)), White) << "no y ticks";
    const std::vector<std::u16string> expected = {u"−6", u"−4", u"−2", u"2", u"4", u"6", u"x"};
    EXPECT_EQ(Texts(), expected);
}

TEST_F(GridDrawing, AnXRangeEndingAtZeroPutsTheNameAtTheLeftEnd) {
    mvgrid grid;
    LayOut(grid, -6, 0, -4, 4);
    grid.Paint(*dc_);
    const mvdrawntext* name = FindText(u"x");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->x, DeviceOf(grid, -6, 0).x) << "left-aligned at x min";
    EXPECT_LT(name->y, DeviceOf(grid, -6, 0).y) << "above the axis";

    texts_.clear();
    LayOut(grid, -6, 6, -4, 4);
    grid.Paint(*dc_);
    name = FindText(u"x");
    ASSERT_NE(name, nullptr);
    EXPECT_LT(name->x, DeviceOf(grid, 6, 0).x) << "right-aligned at x max";
    EXPECT_GT(name->x, DeviceOf(grid, 5, 0).x);
}

TEST_F(GridDrawing, ArrowheadsPointPastThePositiveEnds) {
    for (const int mode : {PlainDrawing, int{mvgriddrawoptions::SmoothDrawing}}) {
        SCOPED_TRACE(mode);
        Fill(White);
        mvgrid grid;
        grid.options |= mvgrid::OPTION_ARROWS;
        PaintDefault(grid, mode);
        // Eight pixels long when smooth, nine when plain (the platform's
        // polygons leave out an edge).
        const POINT xEnd = DeviceOf(grid, 6, 0);
        const POINT yEnd = DeviceOf(grid, 0, 4);
        EXPECT_EQ(Pixel(Right(xEnd, 3)), Black);
        EXPECT_LT(Sum(Pixel(Right(xEnd, 5))), 3 * 64) << "near the tip";
        EXPECT_EQ(Pixel(Right(xEnd, 12)), White);
        EXPECT_EQ(Pixel(Up(yEnd, 3)), Black);
        EXPECT_EQ(Pixel(Up(yEnd, 12)), White);
        // The head is wider than the axis near its base.
        EXPECT_EQ(Pixel(xEnd.x + 1, xEnd.y - 2), Black);
        EXPECT_EQ(Pixel(xEnd.x - 3, xEnd.y - 2), White);
    }
}

TEST_F(GridDrawing, MinorLinesFadeTheGridColourIntoTheBackground) {
    EXPECT_EQ(mvgridpainter::MinorColour(White, Grey), RGB(237, 237, 237));
    EXPECT_EQ(mvgridpainter::MinorColour(RGB(0, 0, 0), RGB(255, 0, 128)), RGB(70, 0, 35));
    for (const int mode : {PlainDrawing, int{mvgriddrawoptions::SmoothDrawing}}) {
        SCOPED_TRACE(mode);
        Fill(White);
        mvgrid grid;
        grid.minorDivisions = 2;
        PaintDefault(grid, mode);
        EXPECT_EQ(WorldPixel(grid, 2.5, 1.75), RGB(237, 237, 237));
        EXPECT_EQ(WorldPixel(grid, -1.25, -3.5), RGB(237, 237, 237));
        EXPECT_EQ(WorldPixel(grid, 2, 1.75), Grey) << "major lines over minor ones";
        EXPECT_EQ(WorldPixel(grid, 2.25, 1.75), White);
    }
}

TEST_F(GridDrawing, NoGridLinesOptionLeavesAxesAndTicks) {
    mvgrid grid;
    grid.options &= ~mvgrid::OPTION_GRID_LINES;
    grid.minorDivisions = 2;
    PaintDefault(grid);
    EXPECT_EQ(WorldPixel(grid, 2, 2.5), White);
    EXPECT_EQ(WorldPixel(grid, 2.5, 1.75), White);
    EXPECT_EQ(WorldPixel(grid, 3.5, 0), Black);
    EXPECT_EQ(Pixel(Up(DeviceOf(grid, 1, 0), 1)), Black);
}

TEST_F(GridDrawing, PaintingPutsBackTheContextsObjectsAndChangesNoField) {
    mvgrid grid;
    grid.options |= mvgrid::OPTION_POLAR_GRID | mvgrid::OPTION_ARROWS;
    grid.minorDivisions = 2;
    LayOut(grid, -6, 6, -4, 4);
    const HGDIOBJ pen = GetCurrentObject(handle_, OBJ_PEN);
    const HGDIOBJ brush = GetCurrentObject(handle_, OBJ_BRUSH);
    const HGDIOBJ font = GetCurrentObject(handle_, OBJ_FONT);
    const mvgrid before = grid;
    for (const int mode : {PlainDrawing, int{mvgriddrawoptions::SmoothDrawing}}) {
        grid.drawOptions.drawingMode = mode;
        grid.Paint(*dc_);
        EXPECT_EQ(GetCurrentObject(handle_, OBJ_PEN), pen);
        EXPECT_EQ(GetCurrentObject(handle_, OBJ_BRUSH), brush);
        EXPECT_EQ(GetCurrentObject(handle_, OBJ_FONT), font);
        TRegion clip;
        EXPECT_FALSE(dc_->GetClipRgn(clip));
    }
    EXPECT_EQ(grid.GetPlotRect(), before.GetPlotRect());
    EXPECT_EQ(grid.GetXScale(), before.GetXScale());
    EXPECT_EQ(grid.GetFirstXNumber(), before.GetFirstXNumber());
    EXPECT_EQ(GetBkMode(handle_), TRANSPARENT);
}

// A stored grid-line thickness may be anything: a line wider than the plot
// still covers the plot, however wide the file says it is.
TEST_F(GridDrawing, GridLinesWiderThanThePlotCoverIt) {
    for (const int mode : {PlainDrawing, int{mvgriddrawoptions::SmoothDrawing}}) {
        SCOPED_TRACE(mode);
        for (const double thickness : {1e4, 1e30}) {
            Fill(White);
            mvgrid grid;
            grid.drawOptions.gridLineThickness = thickness;
            PaintDefault(grid, mode);
            EXPECT_EQ(WorldPixel(grid, 2.5, 1.75), Grey) << thickness;
            EXPECT_EQ(WorldPixel(grid, -4.5, -3.5), Grey) << thickness;
        }
    }
}

// A paint clipped to a small window writes only the numbers that can reach
// it, and the window's pixels are those of the whole paint: over the part of
// a number whose tick and right end lie well outside the window, and over a
// tick right of the axis.
TEST_F(GridDrawing, AClippedPaintWritesOnlyTheNumbersThatCanReachTheClip) {
    for (const int mode : {PlainDrawing, int{mvgriddrawoptions::SmoothDrawing}}) {
        SCOPED_TRACE(mode);
        Fill(White);
        texts_.clear();
        mvgrid grid;
        grid.drawOptions.drawingMode = mode;
        LayOut(grid, -6, 6, -4000, 4000);
        grid.Paint(*dc_);
        const size_t wholeTexts = texts_.size();
        // Over the left end of the y number 2000, right-aligned far right of it.
        const mvdrawntext* number = FindText(u"2000");
        ASSERT_NE(number, nullptr);
        const int left = static_cast<int>(number->x);
        const int baseline = static_cast<int>(number->y);
        const POINT tick = DeviceOf(grid, 0, 2000);
        const RECT windows[] = {{left - 5, baseline - 20, left + 6, baseline + 5},
                                {tick.x + 1, tick.y - 2, tick.x + 4, tick.y + 3}};
        for (const RECT& window : windows) {
            SCOPED_TRACE(window.left);
            ExpectTheClippedPaintShowsTheWhole(grid, window);
            EXPECT_TRUE(Drew(u"2000"));
            EXPECT_FALSE(Drew(WithMinus(u"-4000")) || Drew(u"-4000")) << "far below the window";
            EXPECT_LT(texts_.size(), wholeTexts / 2);
        }
    }
}

// Every line whose pen can shade a window is drawn into it as in a whole
// paint: a thin line whose middle lies just left of a pixel's column (each
// column that ends a vertical line on the right, drawn alone), and lines
// 2 mm wide whose middles lie 3 pixels off a window (the vertical line at
// x = 2 and the horizontal one at y = 2), also a window of one pixel, less
// than half as wide as the pen.
TEST_F(GridDrawing, AClippedPaintDrawsTheLinesThatReachTheClip) {
    for (const int mode : {PlainDrawing, int{mvgriddrawoptions::SmoothDrawing}}) {
        SCOPED_TRACE(mode);
        for (const double thickness : {0.0, 2.0}) {
            SCOPED_TRACE(thickness);
            mvgrid grid;
            grid.drawOptions.drawingMode = mode;
            grid.drawOptions.gridLineThickness = thickness;
            LayOut(grid, -6, 6, -4, 4);
            Fill(White);
            grid.Paint(*dc_);
            std::vector<RECT> windows;
            if (thickness == 0) {
                for (const double x : {-5, -4, -3, -2, -1, 1, 2, 3, 4, 5}) {
                    POINT at = DeviceOf(grid, x, 2.5);
                    ASSERT_NE(Pixel(at), White) << x;
                    while (at.x < Width && Pixel(Right(at, 1)) != White) {
                        at = Right(at, 1);
                    }
                    windows.push_back({at.x, at.y - 1, at.x + 1, at.y + 2});
                }
            } else {
                const POINT vertical = DeviceOf(grid, 2, 2.75);
                const POINT horizontal = DeviceOf(grid, 3.75, 2);
                windows = {{vertical.x + 3, vertical.y - 2, vertical.x + 5, vertical.y + 2},
                           {horizontal.x - 2, horizontal.y - 4, horizontal.x + 2, horizontal.y - 2},
                           {vertical.x + 3, vertical.y, vertical.x + 4, vertical.y + 1}};
            }
            for (const RECT& window : windows) {
                SCOPED_TRACE(window.left);
                ExpectTheClippedPaintShowsTheWhole(grid, window);
            }
        }
    }
}

// Grid lines far wider than a window over the last tick, at x = 6, each
// cover all of it, and the tick drawn after the last of them shows: the
// window is as in the whole paint, where no line covers it all. The x axis
// alone has no horizontal lines to cover the tick, and x = 6 has no number.
TEST_F(GridDrawing, AClippedPaintDrawsWhatFollowsTheLinesThatCoverTheClip) {
    for (const int mode : {PlainDrawing, int{mvgriddrawoptions::SmoothDrawing}}) {
        SCOPED_TRACE(mode);
        mvgrid grid;
        grid.drawOptions.drawingMode = mode;
        grid.drawOptions.gridLineThickness = 1e4;
        grid.options = (grid.options & ~(mvgrid::OPTION_AXES | mvgrid::OPTION_AUTO_X_NUMBERS)) |
                       mvgrid::OPTION_X_AXIS_ONLY;
        grid.xNumberStep = 4;
        LayOut(grid, -6, 6, -4, 4);
        const POINT tick = DeviceOf(grid, 6, 0);
        Fill(White);
        grid.Paint(*dc_);
        ASSERT_EQ(Pixel(Up(tick, 1)), Black) << "the tick shows in the whole paint";
        ExpectTheClippedPaintShowsTheWhole(grid, {tick.x - 1, tick.y - 6, tick.x + 2, tick.y + 7});
    }
}

// Axes 8 mm wide: the tick of an x number covers a window over the top of
// the number, which is written after its tick and shows over it.
TEST_F(GridDrawing, AClippedPaintWritesTheNumbersOverTicksThatCoverTheClip) {
    for (const int mode : {PlainDrawing, int{mvgriddrawoptions::SmoothDrawing}}) {
        SCOPED_TRACE(mode);
        mvgrid grid;
        grid.drawOptions.drawingMode = mode;
        grid.drawOptions.axesThickness = 8;
        grid.drawOptions.numbersColour = RGB(255, 0, 0);
        LayOut(grid, -6, 6, -4, 4);
        Fill(White);
        texts_.clear();
        grid.Paint(*dc_);
        const mvdrawntext* number = FindText(u"2");
        ASSERT_NE(number, nullptr);
        // The reddest pixel of the number's digit.
        POINT red{};
        int reddest = 0;
        for (int dy = -20; dy <= 2; ++dy) {
            for (int dx = -10; dx <= 10; ++dx) {
                const POINT at{static_cast<int>(number->x) + dx, static_cast<int>(number->y) + dy};
                const COLORREF colour = Pixel(at);
                const int redness = GetRValue(colour) - std::max(GetGValue(colour), GetBValue(colour));
                if (redness > reddest) {
                    reddest = redness;
                    red = at;
                }
            }
        }
        ASSERT_GT(reddest, 64) << "the number shows in the whole paint";
        ExpectTheClippedPaintShowsTheWhole(grid, {red.x, red.y, red.x + 1, red.y + 1});
    }
}

// Texts written while a line that covers the clip waits are written after
// it, all of them and in order; a text that a later covering line would
// hide is not written at all.
TEST_F(GridDrawing, TextsOverALineThatCoversTheClipWaitWithIt) {
    const auto written = [this] {
        std::vector<std::u16string> result;
        for (const mvdrawntext& text : texts_) {
            result.push_back(text.text);
        }
        return result;
    };
    for (const int mode : {PlainDrawing, int{mvgriddrawoptions::SmoothDrawing}}) {
        SCOPED_TRACE(mode);
        mvgrid grid;
        grid.drawOptions.drawingMode = mode;
        grid.drawOptions.axesThickness = 8;
        LayOut(grid, -6, 6, -4, 4);
        const POINT middle = DeviceOf(grid, 0, 0);
        const RECT window{middle.x - 1, middle.y - 1, middle.x + 2, middle.y + 2};
        HRGN clip = CreateRectRgnIndirect(&window);
        SelectClipRgn(handle_, clip);
        DeleteObject(clip);
        const int x = grid.WorldToPixelX(0);
        const int y = grid.WorldToPixelY(0);
        const int bottom = grid.WorldToPixelY(-4);
        const int top = grid.WorldToPixelY(4);
        texts_.clear();
        {
            mvgridpainter painter(grid, *dc_);
            painter.Line(mvgridpainter::AxisPen, x, bottom, x, top);
            painter.Text(x, y, TA_LEFT, mvstring(u"first"));
            ASSERT_TRUE(texts_.empty()) << "the line covers the window and waits";
            painter.Text(x, y, TA_LEFT, mvstring(u"second"));
        }
        EXPECT_EQ(written(), (std::vector<std::u16string>{u"first", u"second"}));
        texts_.clear();
        {
            mvgridpainter painter(grid, *dc_);
            painter.Line(mvgridpainter::AxisPen, x, bottom, x, top);
            painter.Text(x, y, TA_LEFT, mvstring(u"hidden"));
            painter.Line(mvgridpainter::AxisPen, x + 1, bottom, x + 1, top);
            painter.Text(x, y, TA_LEFT, mvstring(u"shown"));
        }
        EXPECT_EQ(written(), std::vector<std::u16string>{u"shown"});
        SelectClipRgn(handle_, nullptr);
    }
}

// An ellipse whose thick pen covers a window beside it waits, with what is
// written over it, and then covers the window in the pen's colour. Each
// point of the window is measured against the outline along its own
// direction from the centre (beside a tall narrow ellipse), or straight
// above or below (over a flat one, which smooth drawing strokes as the line
// it is; plain drawing strokes no outline of a box less than a pixel high).
TEST_F(GridDrawing, AnEllipseWhosePenCoversAWindowBesideItWaits) {
    struct ellipsecase {
        const char* name;
        int mode;
        int halfX; // device pixels
        int halfY;
        int windowX; // the window's left, pixels right of the centre
        bool waits;
    };
    constexpr int Smooth = mvgriddrawoptions::SmoothDrawing;
    const ellipsecase cases[] = {
        {"tall, plain", PlainDrawing, 5, 200, 20, true},
        {"tall, smooth", Smooth, 5, 200, 20, true},
        {"tall, beyond the pen's cover", Smooth, 5, 200, 32, false},
        {"flat, smooth", Smooth, 200, 0, 20, true},
        {"flat, plain", PlainDrawing, 200, 0, 20, false},
    };
    for (const ellipsecase& c : cases) {
        SCOPED_TRACE(c.name);
        Fill(White);
        mvgrid grid;
        grid.drawOptions.drawingMode = c.mode;
        grid.drawOptions.gridLineThickness = 16; // about 60 pixels
        LayOut(grid, -6, 6, -4, 4);
        const POINT centre = DeviceOf(grid, 0, 0);
        // Three pixels square, across the ellipse's middle row.
        const RECT window{centre.x + c.windowX, centre.y - 1, centre.x + c.windowX + 3, centre.y + 2};
        HRGN clip = CreateRectRgnIndirect(&window);
        SelectClipRgn(handle_, clip);
        DeleteObject(clip);
        POINT corners[2] = {{centre.x - c.halfX, centre.y - c.halfY},
                            {centre.x + c.halfX, centre.y + c.halfY}};
        DPtoLP(handle_, corners, 2);
        const TRect box(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
        texts_.clear();
        {
            mvgridpainter painter(grid, *dc_);
            painter.Ellipse(mvgridpainter::MajorPen, box);
            painter.Text(grid.WorldToPixelX(0), grid.WorldToPixelY(0), TA_LEFT, mvstring(u"over"));
            EXPECT_EQ(texts_.empty(), c.waits);
        }
        if (c.waits) {
            Fill(White);
            {
                mvgridpainter painter(grid, *dc_);
                painter.Ellipse(mvgridpainter::MajorPen, box);
            }
            for (int y = window.top; y < window.bottom; ++y) {
                for (int x = window.left; x < window.right; ++x) {
                    EXPECT_EQ(Pixel(x, y), Grey) << x - centre.x << ", " << y - centre.y;
                }
            }
        }
        SelectClipRgn(handle_, nullptr);
    }
}

// An ellipse's pen, round about its outline, reaches half its width beyond
// the ellipse's box: one whose box lies farther from the window is left
// out, one whose box lies nearer is drawn.
TEST_F(GridDrawing, AnEllipseIsLeftOutWhereItsPenCannotReachTheClip) {
    mvgrid grid;
    grid.drawOptions.drawingMode = PlainDrawing;
    grid.drawOptions.gridLineThickness = 16; // about 60 pixels
    LayOut(grid, -6, 6, -4, 4);
    const POINT centre = DeviceOf(grid, 0, 0);
    const RECT window{centre.x + 45, centre.y - 1, centre.x + 48, centre.y + 2};
    HRGN clip = CreateRectRgnIndirect(&window);
    SelectClipRgn(handle_, clip);
    DeleteObject(clip);
    for (const auto& [halfX, drawn] : {std::pair{5, false}, std::pair{20, true}}) {
        SCOPED_TRACE(halfX);
        POINT corners[2] = {{centre.x - halfX, centre.y - 200}, {centre.x + halfX, centre.y + 200}};
        DPtoLP(handle_, corners, 2);
        ellipses_ = 0;
        {
            mvgridpainter painter(grid, *dc_);
            painter.Ellipse(mvgridpainter::MajorPen,
                            TRect(corners[0].x, corners[0].y, corners[1].x, corners[1].y));
        }
        EXPECT_EQ(ellipses_, drawn ? 1 : 0);
    }
    SelectClipRgn(handle_, nullptr);
}

// A line along an axis reaches half its pen's width past its sides, and
// with the axes' square ends past its ends: lines whose pens fall short of
// the window, which the whole paint shows white, are left out; lines nearer
// than half the width are drawn and show in it.
TEST_F(GridDrawing, ALineAlongAnAxisIsLeftOutWhereItsPenCannotReachTheClip) {
    struct linecase {
        const char* name;
        mvgridpainter::mvgridpen pen;
        POINT from; // device pixels from the window's left middle
        POINT to;
        bool drawn;
    };
    mvgrid grid;
    grid.drawOptions.drawingMode = PlainDrawing;
    grid.drawOptions.gridLineThickness = 16; // about 60 pixels
    grid.drawOptions.axesThickness = 16;
    LayOut(grid, -6, 6, -4, 4);
    const int halfPen = 1600 * dpi_ / 2540 / 2;
    const POINT at = DeviceOf(grid, 0, 0);
    const RECT window{at.x, at.y - 1, at.x + 3, at.y + 2};
    const linecase cases[] = {
        {"beside, beyond the pen",
         mvgridpainter::MajorPen,
         {-halfPen - 10, -200},
         {-halfPen - 10, 200},
         false},
        {"beside, within the pen",
         mvgridpainter::MajorPen,
         {-halfPen + 10, -200},
         {-halfPen + 10, 200},
         true},
        {"above, beyond the pen",
         mvgridpainter::MajorPen,
         {-200, -halfPen - 10},
         {200, -halfPen - 10},
         false},
        {"square end short of it", mvgridpainter::AxisPen, {-400, 0}, {-halfPen - 10, 0}, false},
        {"square end reaching it", mvgridpainter::AxisPen, {-400, 0}, {-halfPen + 10, 0}, true},
    };
    for (const linecase& line : cases) {
        SCOPED_TRACE(line.name);
        POINT ends[2] = {{at.x + line.from.x, at.y + line.from.y}, {at.x + line.to.x, at.y + line.to.y}};
        DPtoLP(handle_, ends, 2);
        const auto draw = [&] {
            mvgridpainter painter(grid, *dc_);
            painter.Line(line.pen, ends[0].x, ends[0].y, ends[1].x, ends[1].y);
        };
        Fill(White);
        draw();
        EXPECT_EQ(Pixel(window.left + 1, window.top + 1) != White, line.drawn) << "the whole paint";
        Fill(White);
        HRGN clip = CreateRectRgnIndirect(&window);
        SelectClipRgn(handle_, clip);
        DeleteObject(clip);
        polylines_ = 0;
        draw();
        SelectClipRgn(handle_, nullptr);
        EXPECT_EQ(polylines_, line.drawn ? 1 : 0);
        EXPECT_EQ(Pixel(window.left + 1, window.top + 1) != White, line.drawn) << "the clipped paint";
    }
}

// A line covers a window only with the pixels it covers whole: over the
// right edge of the line at x = 1, the line at x = 2, drawn next with the
// same pen, covers the window and is drawn into it as in the whole paint.
TEST_F(GridDrawing, AClippedPaintDrawsALineOverOneThatOnlyNearlyCoveredTheClip) {
    for (const int mode : {PlainDrawing, int{mvgriddrawoptions::SmoothDrawing}}) {
        SCOPED_TRACE(mode);
        mvgrid grid;
        SetThickLinesAtSteps(grid, mode, 16, 1, 4);
        LayOut(grid, -6, 6, -4, 4);
        const int halfPen = 1600 * dpi_ / 2540 / 2;
        const POINT line = DeviceOf(grid, 1, 2);
        ASSERT_LT(DeviceOf(grid, 2, 2).x - line.x, 2 * halfPen - 4) << "the next line covers the window";
        ExpectTheClippedPaintShowsTheWhole(grid,
                                           {line.x + halfPen - 1, line.y, line.x + halfPen + 2, line.y + 1});
    }
}

// Where a pixel holds four times as many logical units of y as of x, a
// horizontal line's pen, whose width is scaled as x, reaches up to four
// times its width in y: the row that ends the line at y = 2 above, with no
// other line near, is drawn alone, as in the whole paint.
TEST_F(GridDrawing, AClippedPaintDrawsThickLinesAsFarAsTheyReachUnderASquashedMapping) {
    SetViewportExtEx(handle_, dpi_, dpi_ / 4, nullptr);
    for (const int mode : {PlainDrawing, int{mvgriddrawoptions::SmoothDrawing}}) {
        SCOPED_TRACE(mode);
        mvgrid grid;
        SetThickLinesAtSteps(grid, mode, 20, 4, 2);
        grid.xMin = -6;
        grid.xMax = 6;
        grid.yMin = -4;
        grid.yMax = 4;
        const TRect client(0, Height * 2540 / (dpi_ / 4), Width * 2540 / dpi_, 0);
        grid.Layout(*dc_, client);
        grid.Layout(*dc_, client);
        Fill(White);
        grid.Paint(*dc_);
        POINT at = DeviceOf(grid, 2, 2);
        ASSERT_NE(Pixel(at), White);
        while (at.y > 0 && Pixel(Up(at, 1)) != White) {
            at = Up(at, 1);
        }
        ASSERT_GT(at.y, 0);
        ExpectTheClippedPaintShowsTheWhole(grid, {at.x - 40, at.y, at.x + 40, at.y + 1});
    }
}

// A multiple of pi is a longer text than its tick's number: the left end of
// "-62π/39", right-aligned more than twice the font's height from it, is
// written into a window over that end alone.
TEST_F(GridDrawing, AClippedPaintWritesTheMultiplesOfPiThatReachTheClip) {
    for (const int mode : {PlainDrawing, int{mvgriddrawoptions::SmoothDrawing}}) {
        SCOPED_TRACE(mode);
        Fill(White);
        texts_.clear();
        mvgrid grid;
        grid.drawOptions.drawingMode = mode;
        grid.options = (grid.options | mvgrid::OPTION_Y_IN_PI) &
                       ~(mvgrid::OPTION_AUTO_Y_STEP | mvgrid::OPTION_AUTO_Y_NUMBERS);
        grid.yTickStep = grid.yNumberStep = 31 * mvnumericutilities::Pi / 39;
        LayOut(grid, -6, 6, -2 * mvnumericutilities::Pi, 2 * mvnumericutilities::Pi);
        grid.Paint(*dc_);
        const std::u16string text = mode == PlainDrawing ? u"-62π/39" : WithMinus(u"-62π/39");
        const mvdrawntext* number = FindText(text);
        ASSERT_NE(number, nullptr);
        const int left = static_cast<int>(number->x);
        const int baseline = static_cast<int>(number->y);
        ASSERT_GT(DeviceOf(grid, 0, 0).x - left, 2 * NumbersFontHeight(grid))
            << "the text reaches further from where it is written than its cell's margin";
        ExpectTheClippedPaintShowsTheWhole(grid, {left - 5, baseline - 20, left + 6, baseline + 5});
        EXPECT_TRUE(Drew(text));
    }
}

TEST_F(GridDrawing, ATinyStepDoesNotHangThePaint) {
    mvgrid grid;
    grid.options &= ~(mvgrid::OPTION_AUTO_X_STEP | mvgrid::OPTION_AUTO_X_NUMBERS);
    grid.xTickStep = 1e-9;
    grid.xNumberStep = 1e-9;
    grid.minorDivisions = 1000;
    grid.options |= mvgrid::OPTION_POLAR_GRID;
    LayOut(grid, -6, 6, -4, 4);
    grid.Paint(*dc_);
    EXPECT_EQ(WorldPixel(grid, 0, 2.5), Black);
}

// Multiples of pi a few pixels apart under a numbers font a metre tall:
// every text would reach the window, so each of the hundreds of numbers
// would be formatted and written over the others. A number less than a
// character's width from the one written before is left out: a few are
// written, their ticks all drawn (counted where drawn as plain lines).
TEST_F(GridDrawing, NumbersThatCannotBeToldApartAreNotWrittenOneByOne) {
    for (const int mode : {PlainDrawing, int{mvgriddrawoptions::SmoothDrawing}}) {
        SCOPED_TRACE(mode);
        mvgrid grid;
        grid.drawOptions.drawingMode = mode;
        grid.options =
            (grid.options | mvgrid::OPTION_X_IN_PI) &
            ~(mvgrid::OPTION_AUTO_X_STEP | mvgrid::OPTION_AUTO_X_NUMBERS | mvgrid::OPTION_GRID_LINES);
        grid.xTickStep = grid.xNumberStep = mvnumericutilities::Pi / 128;
        LayOut(grid, -2 * mvnumericutilities::Pi, 2 * mvnumericutilities::Pi, -4, 4);
        LOGFONTW huge;
        ASSERT_TRUE(grid.drawOptions.numbersFont->GetObject(huge));
        huge.lfHeight = -100000;
        grid.drawOptions.numbersFont = std::make_unique<TFont>(huge);
        texts_.clear();
        polylines_ = 0;
        Fill(White);
        grid.Paint(*dc_);
        const auto multiplesOfPi = std::count_if(texts_.begin(), texts_.end(), [](const mvdrawntext& drawn) {
            return drawn.text.find(u'π') != std::u16string::npos;
        });
        EXPECT_GE(multiplesOfPi, 1);
        EXPECT_LT(texts_.size(), 60u) << "some 400 numbers lie a few pixels apart";
        if (mode == PlainDrawing) {
            EXPECT_GT(polylines_, 300) << "each number keeps its tick";
        }
    }
}

// Smooth polar circles two or three pixels apart under a pen some 75
// pixels wide: a window well inside the band of many of them shows, painted
// alone, what the whole paint shows there (each circle that covers it waits
// and gives way to the next that does).
TEST_F(GridDrawing, AClippedPaintShowsThickCirclesThatCoverIt) {
    mvgrid grid;
    grid.options = (grid.options & ~(mvgrid::OPTION_AUTO_X_STEP | mvgrid::OPTION_GRID_LINES)) |
                   mvgrid::OPTION_POLAR_GRID;
    grid.drawOptions.drawingMode = mvgriddrawoptions::SmoothDrawing;
    grid.drawOptions.gridLineThickness = 20;
    grid.drawOptions.gridLineColour = RGB(0, 0, 255);
    grid.minorDivisions = 0;
    grid.xTickStep = 0.05;
    LayOut(grid, -6, 6, -4, 4);
    const POINT middle = DeviceOf(grid, 4, 1.5);
    ExpectTheClippedPaintShowsTheWhole(grid, {middle.x - 4, middle.y - 4, middle.x + 4, middle.y + 4});
    EXPECT_EQ(Pixel(middle), RGB(0, 0, 255));
}

// A plot of no size clips the polar grid to no pixel: no circle is drawn.
TEST_F(GridDrawing, APlotOfNoSizeDrawsNoCircle) {
    mvgrid grid;
    grid.options =
        (grid.options & ~(mvgrid::OPTION_GRID_LINES | mvgrid::OPTION_AXES)) | mvgrid::OPTION_POLAR_GRID;
    grid.drawOptions.drawingMode = PlainDrawing;
    LayOut(grid, -6, 6, -4, 4);
    grid.Paint(*dc_);
    ASSERT_GT(ellipses_, 0);
    grid.Layout(*dc_, TRect(0, 0, 0, 0));
    ellipses_ = 0;
    grid.Paint(*dc_);
    EXPECT_EQ(ellipses_, 0);
}

// Numbers written again at the next paint (kept from the paint before)
// follow the user's decimal separator and, as multiples of pi, a changed
// precision.
TEST_F(GridDrawing, NumbersWrittenAgainFollowTheSeparatorAndThePrecision) {
    mvgrid grid;
    grid.options &= ~mvgrid::OPTION_AUTO_X_NUMBERS;
    grid.xNumberStep = 0.5;
    LayOut(grid, 0, 2, 0, 2);
    const auto paint = [&] {
        texts_.clear();
        grid.Paint(*dc_);
    };
    paint();
    paint();
    EXPECT_TRUE(Drew(u"0.5"));
    {
        const mvlocaleinfo semicolon{60004, "", u";", u",", u"SEM", false, 1252};
        const mvscopedlocale locale(semicolon);
        paint();
        EXPECT_TRUE(Drew(u"0;5"));
    }
    paint();
    EXPECT_TRUE(Drew(u"0.5"));
    EXPECT_FALSE(Drew(u"0;5"));

    // Over a range of more than pi, 1 is a third of pi to within a tenth,
    // not to within 10^-5.
    grid.options |= mvgrid::OPTION_X_IN_PI;
    grid.xNumberStep = 1;
    grid.precision = 1;
    LayOut(grid, 0, 4, 0, 2);
    paint();
    EXPECT_TRUE(Drew(u"\u03C0/3"));
    grid.precision = 5;
    paint();
    EXPECT_TRUE(Drew(u"1"));
    EXPECT_FALSE(Drew(u"\u03C0/3"));
}

} // namespace
