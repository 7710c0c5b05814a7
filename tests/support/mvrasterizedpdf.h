// A page of a PDF file as pixels: rasterised by poppler's pdftoppm at a
// resolution, read back from its PPM image. Printing tests probe the
// rendered sheet where the mathematics says a curve must and must not be.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "platform/win/wingdi.h"

class mvrasterizedpdf {
public:
    // The page (1-based) at dpi dots per inch; nothing when the file cannot
    // be rasterised.
    static std::optional<mvrasterizedpdf> Rasterize(const std::filesystem::path& pdf, int dpi, int page = 1);
    // How many pages the file has; 0 when it cannot be read.
    static int PageCount(const std::filesystem::path& pdf);

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Dpi() const { return dpi_; }
    // CLR_INVALID outside the page.
    COLORREF Pixel(int x, int y) const;
    // Whether a pixel within radius of the point (a square) has the colour,
    // give or take tolerance in each channel.
    bool ColourNear(double x, double y, COLORREF colour, int radius, int tolerance = 24) const;
    // A point given in inches from the sheet's top-left corner, in pixels.
    double InPixels(double inches) const { return inches * dpi_; }

private:
    int width_ = 0;
    int height_ = 0;
    int dpi_ = 0;
    std::vector<unsigned char> rgb_;
};
