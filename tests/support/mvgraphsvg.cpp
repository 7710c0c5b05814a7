/*
 * Reads a metafile back through an external converter and compares its outline with the page's own
 * geometry. The converter writes a temporary SVG, whose path elements are picked out with regular
 * expressions and scaled to pixels. The parabola check then takes these points back to world
 * coordinates through a mapping sampled from the page, and measures how far they and the chords
 * between them lie from the curve. The page must keep its layout from the recording to the check,
 * since the mapping is read afresh.
 */
#include "mvgraphsvg.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>

#include "app/TMVantaMDIGraphChild.h"
#include "expressions/mvequation.h"
#include "platform/owl/TClientDC.h"
#include "platform/win/mvemfrecorder.h"
#include "ui/mvaxisobjectdrawoptions.h"

namespace {

std::string ReadText(const std::filesystem::path& path) {
    // A file that cannot be opened reads as an empty text, which yields no paths.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The SVG's numbers are the metafile's units; the group around the paths
// only moves the picture's bounds to the SVG's origin.
std::vector<mvsvgpath> SvgPaths(const std::string& svg) {
    constexpr double Unit = mvemfrecorder::UnitsPerPixel;
    std::vector<mvsvgpath> paths;
    const std::regex element("<path[^>]*>");
    // The white space before the d keeps the pattern from matching the end of another attribute's
    // name, such as id="...".
    const std::regex outline("\\sd=\"([^\"]*)\"");
    const std::regex stroke("stroke=\"(#[0-9A-Fa-f]{6})\"");
    const std::regex strokeWidth("stroke-width=\"([0-9.]+)\"");
    // A number may carry a minus sign and an exponent, as in -1.5e-3. Commas and spaces match
    // neither group and so are passed over.
    const std::regex token("([MLZmlz])|(-?[0-9.]+(?:e-?[0-9]+)?)");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), element); it != std::sregex_iterator();
         ++it) {
        const std::string text = it->str();
        std::smatch found;
        if (!std::regex_search(text, found, outline)) {
            continue;
        }
        mvsvgpath path;
        const std::string d = found[1];
        // A path without a stroke or a width is kept with the defaults, an empty colour and 0.
        if (std::regex_search(text, found, stroke)) {
            path.stroke = found[1];
        }
        if (std::regex_search(text, found, strokeWidth)) {
            path.width = std::stod(found[1]) / Unit;
        }
        std::vector<double> numbers;
        for (auto t = std::sregex_iterator(d.begin(), d.end(), token); t != std::sregex_iterator(); ++t) {
            const std::string part = t->str();
            // Each M starts a new run, so separate pieces of an outline are not joined by a false
            // segment. "M 10,20 L 30,40" gives one run of two points, (10,20) and (30,40), each
            // divided by Unit.
            if (part == "M" || part == "m") {
                path.runs.emplace_back();
            } else if (std::isdigit(static_cast<unsigned char>(part.back())) != 0) {
                // A token that ends in a digit is a number. L and Z do nothing here, so a closing
                // Z adds no segment back to the start.
                numbers.push_back(std::stod(part));
                // Coordinates are taken in pairs; a pair before the first M has no run to go to.
                if (numbers.size() == 2 && !path.runs.empty()) {
                    path.runs.back().push_back({numbers[0] / Unit, numbers[1] / Unit});
                    numbers.clear();
                }
            }
        }
        paths.push_back(std::move(path));
    }
    return paths;
}

double DistanceToSegment(mvsvgpoint p, mvsvgpoint a, mvsvgpoint b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    // This is the squared length, which makes t the share of the way from a to b. With a = (0,0),
    // b = (2,0) and p = (5,4), t is 10/4, clamped to 1, and the distance is hypot(3, 4) = 5. When
    // a and b coincide, t is 0 and the distance to a is returned.
    const double length = dx * dx + dy * dy;
    const double t = length == 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// The page's own mapping from world points through its logical units to
// device pixels, unrounded.
struct mvpagemapping {
    double worldX0 = 0;
    double worldXPerLogical = 1;
    double worldY0 = 0;
    double worldYPerLogical = 1;
    POINT windowOrigin{};
    POINT viewportOrigin{};
    SIZE windowExtent{1, 1};
    SIZE viewportExtent{1, 1};

    explicit mvpagemapping(TMVantaMDIGraphChild& page) {
        const mvgrid& grid = page.GetScene().grid;
        // The grid is linear in its pixels here: its values at 0 and 1 give the origin and the
        // step, from which fractions of a unit can be worked out.
        worldX0 = grid.PixelToWorldX(0);
        worldXPerLogical = grid.PixelToWorldX(1) - worldX0;
        worldY0 = grid.PixelToWorldY(0);
        worldYPerLogical = grid.PixelToWorldY(1) - worldY0;
        const TClientDC dc(page.GetHandle());
        GetWindowOrgEx(dc.GetHDC(), &windowOrigin);
        GetViewportOrgEx(dc.GetHDC(), &viewportOrigin);
        GetWindowExtEx(dc.GetHDC(), &windowExtent);
        GetViewportExtEx(dc.GetHDC(), &viewportExtent);
    }
    double DeviceX(double x) const {
        // World to logical units, then logical units to device pixels by the window and viewport
        // settings, as LPtoDP does it but in floating point, so that fractions of a pixel survive.
        const double logical = (x - worldX0) / worldXPerLogical;
        return (logical - windowOrigin.x) * viewportExtent.cx / windowExtent.cx + viewportOrigin.x;
    }
    double DeviceY(double y) const {
        const double logical = (y - worldY0) / worldYPerLogical;
        return (logical - windowOrigin.y) * viewportExtent.cy / windowExtent.cy + viewportOrigin.y;
    }
    double WorldX(double device) const {
        // The inverse of DeviceX, with the two steps undone in the opposite order.
        const double logical =
            (device - viewportOrigin.x) * windowExtent.cx / viewportExtent.cx + windowOrigin.x;
        return worldX0 + logical * worldXPerLogical;
    }
    // How far a device point lies from y=x², across the curve.
    double OffParabola(mvsvgpoint p) const {
        const double x = WorldX(p.x);
        const double step = 1e-4;
        // The curve's slope in device pixels at this x, from a point a small step to either side.
        const double slope = (DeviceY((x + step) * (x + step)) - DeviceY((x - step) * (x - step))) /
                             (DeviceX(x + step) - DeviceX(x - step));
        // Dividing by hypot(1, slope) turns the vertical gap into the distance to the tangent. At
        // slope 1, a gap of 1 pixel counts as about 0.71; without this, steep parts would seem
        // farther off than they are.
        return std::fabs(p.y - DeviceY(x * x)) / std::hypot(1.0, slope);
    }
};

} // namespace

bool mvCanConvertMetafiles() {
    return std::system("command -v emf2svg-conv >/dev/null") == 0;
}

std::vector<mvsvgpath> mvMetafilePaths(const std::filesystem::path& emf) {
    // The process id in the name keeps test programs that run at the same time from overwriting
    // each other's file.
    const std::filesystem::path svg =
        std::filesystem::temp_directory_path() / ("mvgraphsvg-" + std::to_string(getpid()) + ".svg");
    const std::string command =
        "emf2svg-conv -i '" + emf.string() + "' -o '" + svg.string() + "' >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    // A converter ended by a signal has no exit status, so that is asked first; it counts as a
    // failure like a nonzero status.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return {};
    }
    std::vector<mvsvgpath> paths = SvgPaths(ReadText(svg));
    std::filesystem::remove(svg);
    return paths;
}

bool mvPathThrough(const std::vector<mvsvgpath>& paths, const std::string& colour, mvsvgpoint point,
                   double within) {
    for (const mvsvgpath& path : paths) {
        if (path.stroke != colour) {
            continue;
        }
        for (const std::vector<mvsvgpoint>& run : path.runs) {
            // Segments join a point to the one before it, so a run of a single point matches
            // nothing.
            for (size_t i = 1; i < run.size(); ++i) {
                if (DistanceToSegment(point, run[i - 1], run[i]) <= within) {
                    return true;
                }
            }
        }
    }
    return false;
}

std::string mvHexColour(COLORREF colour) {
    // Room for the #, six digits and the closing null. The digits are capitals, as in #FF8000 for
    // RGB(255, 128, 0), and colours are compared as text, so the case matters.
    char text[8];
    std::snprintf(text, sizeof(text), "#%02X%02X%02X", GetRValue(colour), GetGValue(colour),
                  GetBValue(colour));
    return text;
}

void mvExpectParabolaAsOnScreen(TMVantaMDIGraphChild& page, const std::vector<mvsvgpath>& paths) {
    const mvpagemapping mapping(page);
    const mvaxisobjectdrawoptions options = page.GetScene().GetCurrentEquation()->GetDrawOptions();
    const std::string colour = mvHexColour(options.lineColour);
    // A pen's width scales as GDI+ scales it: by the mean of the two axes' scales.
    const double scale =
        (std::fabs(static_cast<double>(mapping.viewportExtent.cx) / mapping.windowExtent.cx) +
         std::fabs(static_cast<double>(mapping.viewportExtent.cy) / mapping.windowExtent.cy)) /
        2;
    // A pen is taken as at least one pixel wide, however thin the scaling makes it.
    const double pen = std::max(1.0, options.lineThickness * 100.0 * scale);
    int points = 0;
    double farthest = 0;
    double farthestChord = 0;
    double longest = 0;
    for (const mvsvgpath& path : paths) {
        if (path.stroke != colour) {
            continue;
        }
        // One metafile unit of difference is allowed for the rounding of the width.
        EXPECT_NEAR(path.width, pen, 1.0 / mvemfrecorder::UnitsPerPixel) << "the screen's pen width";
        for (const std::vector<mvsvgpoint>& run : path.runs) {
            for (size_t i = 0; i < run.size(); ++i) {
                const double x = mapping.WorldX(run[i].x);
                if (std::fabs(x) > 1) {
                    continue;
                }
                ++points;
                farthest = std::max(farthest, mapping.OffParabola(run[i]));
                // The first point of a run has none before it. The 2.0 lies outside |x| <= 1, so
                // the check below skips the chord and run[i - 1] is not read for i = 0.
                const double before = i > 0 ? mapping.WorldX(run[i - 1].x) : 2.0;
                if (std::fabs(before) > 1) {
                    continue;
                }
                const mvsvgpoint a = run[i - 1];
                const mvsvgpoint b = run[i];
                farthestChord =
                    std::max(farthestChord, mapping.OffParabola({(a.x + b.x) / 2, (a.y + b.y) / 2}));
                if (std::fabs(x) <= 0.25 && std::fabs(before) <= 0.25) {
                    longest = std::max(longest, std::hypot(b.x - a.x, b.y - a.y));
                }
            }
        }
    }
    // With no path of the right colour, the largest distances stay 0 and would pass. The lower
    // limits on the points and on the longest step make that case fail.
    EXPECT_GE(points, 8) << "points about the vertex";
    EXPECT_LT(farthest, 0.15) << "pixels off the curve";
    EXPECT_LT(farthestChord, 0.25) << "pixels from a chord's middle to the curve";
    EXPECT_GT(longest, 0) << "points at the vertex";
    EXPECT_LE(longest, 8.0) << "pixels from one point to the next at the vertex";
}
