/*
 * Gets one page of a PDF as RGB bytes by running pdftoppm and answers colour questions about it.
 * Rasterize has the program write a PPM into a test folder, parses it with ReadPpm and returns an
 * object when both steps worked. Pixel does the bounds checking for ColourNear, so a probe may
 * reach over the edge of the page. PageCount searches the file's own text and rasterises nothing.
 */
#include "support/mvrasterizedpdf.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>

#include "app/mvtestfiles.h"
#include "support/mvrunprogram.h"

namespace {

constexpr const char* Rasterizer = "/usr/bin/pdftoppm";

// Reads a binary PPM (P6, 8-bit); false when it is not one.
bool ReadPpm(const std::filesystem::path& path, int& width, int& height, std::vector<unsigned char>& rgb) {
    std::ifstream file(path, std::ios::binary);
    std::string magic;
    int maximum = 0;
    file >> magic >> width >> height >> maximum;
    // Exactly one whitespace byte stands between the maximum value and the pixels. If it stayed
    // unread, every channel would be off by one byte.
    file.get();
    if (!file || magic != "P6" || maximum != 255 || width <= 0 || height <= 0) {
        return false;
    }
    rgb.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    file.read(reinterpret_cast<char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
    // A file cut short gives fewer bytes than the header promises and is refused.
    return static_cast<size_t>(file.gcount()) == rgb.size();
}

bool RasterizePage(const std::filesystem::path& pdf, int dpi, int page, const std::filesystem::path& prefix) {
    const std::string number = std::to_string(page);
    // The same number for -f and -l picks a single page, and -singlefile keeps the page number out
    // of the output name, so Rasterize can open prefix plus ".ppm".
    return RunProgram({Rasterizer, "-r", std::to_string(dpi), "-f", number, "-l", number, "-singlefile",
                       pdf.string(), prefix.string()});
}

} // namespace

std::optional<mvrasterizedpdf> mvrasterizedpdf::Rasterize(const std::filesystem::path& pdf, int dpi,
                                                          int page) {
    const mvtestfolder folder;
    const std::filesystem::path prefix = folder / "page";
    if (!RasterizePage(pdf, dpi, page, prefix)) {
        return std::nullopt;
    }
    mvrasterizedpdf result;
    result.dpi_ = dpi;
    if (!ReadPpm(prefix.string() + ".ppm", result.width_, result.height_, result.rgb_)) {
        return std::nullopt;
    }
    return result;
}

// The page objects of the file: "/Type /Page" not followed by "s" (the page tree).
int mvrasterizedpdf::PageCount(const std::filesystem::path& pdf) {
    const std::string text = ReadWholeFile(pdf);
    const std::regex page(R"(/Type\s*/Page[^s])");
    return static_cast<int>(
        std::distance(std::sregex_iterator(text.begin(), text.end(), page), std::sregex_iterator()));
}

COLORREF mvrasterizedpdf::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return CLR_INVALID;
    }
    // Rows are stored from the top with three bytes a pixel: at a width of 10, the pixel (3, 2)
    // starts at byte (2 * 10 + 3) * 3 = 69.
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 3;
    return RGB(rgb_[at], rgb_[at + 1], rgb_[at + 2]);
}

bool mvrasterizedpdf::ColourNear(double x, double y, COLORREF colour, int radius, int tolerance) const {
    // The cast drops the fraction: x = 10.9 with radius 1 looks at columns 9 to 11.
    const int cx = static_cast<int>(x);
    const int cy = static_cast<int>(y);
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const COLORREF found = Pixel(cx + dx, cy + dy);
            // CLR_INVALID has to be ruled out first, because its channel bytes are all 255 and
            // would pass for white.
            if (found != CLR_INVALID && std::abs(GetRValue(found) - GetRValue(colour)) <= tolerance &&
                std::abs(GetGValue(found) - GetGValue(colour)) <= tolerance &&
                std::abs(GetBValue(found) - GetBValue(colour)) <= tolerance) {
                return true;
            }
        }
    }
    return false;
}
