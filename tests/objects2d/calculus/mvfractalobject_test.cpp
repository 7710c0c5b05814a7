// The fractal: its palette and escape colouring, the picture for the page's
// view built once per invalidation, its blend over the plot area, the clip
// region it leaves, and its record.
#include "objects2d/calculus/mvfractalobject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <sstream>

#include "core/mvstreams.h"
#include "objects2d/calculus/mvfractalpicture.h"
#include "platform/owl/TRegion.h"
#include "tests/objects2d/constructions/mvpointtesting.h"

namespace {

// The palette index straight from the definition, in complex arithmetic.
int IndexByDefinition(double x, double y) {
    const std::complex<double> c(x, y);
    std::complex<double> z = c;
    int k = 0;
    while (std::abs(z) < 2 && k < 15) {
        z = z * z + c;
        ++k;
    }
    if (k == 15) {
        return 0;
    }
    z = z * z + c;
    z = z * z + c;
    const double mu = (k + 2) - std::log(std::log(std::abs(z))) / std::log(2.0);
    const double n = mu / 15 * 768;
    return n >= 0 && n < 768 ? static_cast<int>(n) : 0;
}

COLORREF ColourOf(uint32_t pixel) {
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

BYTE Blended(BYTE source, BYTE destination) {
    return static_cast<BYTE>((source * 200 + destination * 55 + 127) / 255);
}

TEST(FractalPicture, PaletteAndEscapeColours) {
    const uint32_t* palette = FractalPalettePixels();
    EXPECT_EQ(palette[0], 0x000000u);
    EXPECT_EQ(palette[255], 0x0000FFu);
    EXPECT_EQ(palette[256], 0x0000FFu);
    EXPECT_EQ(palette[400], 0x00906Fu);
    EXPECT_EQ(palette[767], 0xFF0000u);
    // Points of the set, and points far outside whose smoothed count falls
    // below zero, take entry 0 (black).
    for (auto [x, y] : {std::pair{0.0, 0.0}, {-1.0, 0.0}, {-0.2, 0.1}, {2.5, 0.0}, {-4.0, 4.0}}) {
        EXPECT_EQ(FractalPaletteIndex(x, y), 0) << x << ", " << y;
    }
    int coloured = 0;
    for (double x = -2; x <= 1; x += 0.0625) {
        for (double y = -1.25; y <= 1.25; y += 0.0625) {
            const int index = FractalPaletteIndex(x, y);
            ASSERT_EQ(index, IndexByDefinition(x, y)) << x << ", " << y;
            coloured += index != 0 ? 1 : 0;
        }
    }
    EXPECT_GT(coloured, 100);
}

class Fractal : public mvpointtest {
protected:
    void SetUp() override {
        mvpointtest::SetUp();
        fractal.SetAxis(&grid);
    }
    // The picture's column and row under a device pixel of the page.
    void PictureCell(POINT device, int& column, int& row) const {
        TRect plot = grid.GetPlotRect().Normalized();
        POINT corner = Device(plot.left, plot.top); // the plot's bottom left
        column = device.x - corner.x;
        row = corner.y - 1 - device.y;
    }
    mvfractalobject fractal;
};

TEST_F(Fractal, ThePictureCoversThePlotAndBlendsOverThePage) {
    // A view not symmetric about the x axis, so that a picture upside down shows.
    LayOut(grid, -2, 1, -1, 2);
    ASSERT_EQ(fractal.Prepare(0), 1);
    ASSERT_TRUE(fractal.HasPicture());
    const TRect plot = grid.GetPlotRect().Normalized();
    EXPECT_EQ(fractal.GetWidth(), static_cast<int>(std::ceil(plot.Width() / grid.GetXPixelExact())));
    const double dx = (grid.xMax - grid.xMin) / (fractal.GetWidth() - 1);
    const double dy = (grid.yMax - grid.yMin) / (fractal.GetHeight() - 1);
    const uint32_t* palette = FractalPalettePixels();
    for (int column : {0, 100, fractal.GetWidth() / 2, fractal.GetWidth() - 1}) {
        for (int row : {0, 37, fractal.GetHeight() / 2, fractal.GetHeight() - 1}) {
            EXPECT_EQ(fractal.GetPixel(column, row),
                      palette[FractalPaletteIndex(grid.xMin + column * dx, grid.yMin + row * dy)]);
        }
    }
    fractal.Draw(dc_.get(), 0, 1);
    // Each pixel of the plot is its picture pixel (or, by the stretch's
    // rounding, one beside it) at alpha 200 over white, the lowest row at
    // the bottom.
    int checked = 0;
    for (double x = -1.9; x < 0.9; x += 0.07) {
        for (double y = -0.9; y < 1.9; y += 0.07) {
            const POINT device = DeviceAt(x, y);
            int column = 0;
            int row = 0;
            PictureCell(device, column, row);
            bool found = false;
            for (int dcolumn = -1; dcolumn <= 1 && !found; ++dcolumn) {
                for (int dr = -1; dr <= 1 && !found; ++dr) {
                    const COLORREF source = ColourOf(fractal.GetPixel(column + dcolumn, row + dr));
                    found =
                        Pixel(device) == RGB(Blended(GetRValue(source), 255), Blended(GetGValue(source), 255),
                                             Blended(GetBValue(source), 255));
                }
            }
            EXPECT_TRUE(found) << x << ", " << y;
            checked += Pixel(device) != RGB(55, 55, 55) ? 1 : 0;
        }
    }
    EXPECT_GT(checked, 50) << "coloured pixels were compared";
    EXPECT_EQ(Pixel(DeviceAt(-0.2, 0)), RGB(55, 55, 55)) << "the set is black";
    // Outside the plot the page stays as it was.
    const POINT outside = Device(plot.left - 3 * grid.GetXPixel(), grid.WorldToPixelY(0));
    EXPECT_EQ(Pixel(outside), White);
}

TEST_F(Fractal, PreparedOncePerInvalidationForTheViewThenShown) {
    fractal.Prepare(0);
    const uint32_t before = fractal.GetPixel(10, 10);
    grid.xMin = -2;
    grid.xMax = 1;
    fractal.Prepare(0);
    EXPECT_EQ(fractal.GetPixel(10, 10), before) << "kept until invalidated";
    fractal.Invalidate(0);
    EXPECT_FALSE(fractal.HasPicture());
    LayOut(grid, -2, 1, -1.5, 1.5);
    ASSERT_EQ(fractal.Prepare(0), 1);
    const double dx = 3.0 / (fractal.GetWidth() - 1);
    const double dy = 3.0 / (fractal.GetHeight() - 1);
    EXPECT_EQ(fractal.GetPixel(200, 150),
              FractalPalettePixels()[FractalPaletteIndex(-2 + 200 * dx, -1.5 + 150 * dy)]);
}

TEST_F(Fractal, DrawingLeavesTheClipRegionAsItWas) {
    fractal.Prepare(0);
    TRegion clip(TRect(Device(0, 0), Device(100, 100)).Normalized());
    SelectClipRgn(handle_, clip);
    fractal.Draw(dc_.get(), 0, 1);
    TRegion after;
    dc_->GetClipRgn(after);
    ASSERT_NE(after.GetHandle(), nullptr);
    EXPECT_TRUE(EqualRgn(after, clip));
    // Drawn unclipped, the picture covers the whole plot.
    EXPECT_NE(Pixel(DeviceAt(-4, -4)), White);
}

TEST_F(Fractal, NoPictureWithoutAPlotOfTwoPixels) {
    mvgrid bare; // never laid out: its plot has no pixels
    mvfractalobject lonely;
    lonely.SetAxis(&bare);
    EXPECT_EQ(lonely.Prepare(0), 0);
    EXPECT_FALSE(lonely.HasPicture());
    lonely.Draw(dc_.get(), 0, 1);
    EXPECT_EQ(WorldPixel(grid, 0, 0), White);
    mvfractalobject noPage;
    EXPECT_EQ(noPage.BuildImage(), 0);
}

TEST_F(Fractal, RecordIsTheDrawnObjectPartAlone) {
    std::stringbuf buffer;
    {
        mvmemoryoutstream os(&buffer, false);
        mvfractalobject::Streamer(&fractal).Write(os);
    }
    mvfractalobject read{streamableInit};
    mvmemoryinstream is(new std::stringbuf(buffer.str()), true);
    EXPECT_EQ(mvfractalobject::Streamer(&read).Read(is, 1), PS_OK);
    EXPECT_EQ(is.bytesLeft(), 0u);
    mvmemoryinstream again(new std::stringbuf(buffer.str()), true);
    EXPECT_EQ(mvfractalobject::Streamer(&read).Read(again, 2), PS_UNKNOWN_VERSION);
    EXPECT_EQ(fractal.GetName(), mvstring(u"Fractal"));
    EXPECT_EQ(fractal.GetDetailsText(0), mvstring());
}

} // namespace
