// The 2D graph page as an enhanced metafile: Copy Graph (Metafile) puts y=x²
// on the clipboard on white and Save Graph (Metafile) writes it to the
// chosen file with a clear background; another program (emf2svg-conv) turns them into an SVG whose
// path in the curve's colour runs through the places of (1, 1), (-1, 1) and
// (2, 4) on the page, in the screen's pen width, with the screen's own points
// between pixels (smooth at the vertex at any size), and our own reader plays
// them back with the curve there too.
#include <gtest/gtest.h>

#include <cairo.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

#include "app/TMVantaMDIGraphChild.h"
#include "expressions/mvequation.h"
#include "mvtestfiles.h"
#include "platform/owl/TClientDC.h"
#include "platform/win/mvemfrecorder.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/mvmetafile.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/unicode.h"
#include "platform/win/winclipboard.h"
#include "platform/win/winmessages.h"
#include "support/mvgraphpagetest.h"
#include "support/mvmetafilefixtures.h"
#include "support/mvtypedequation.h"

namespace {

// The opacity of the played picture at a device pixel: 0 where nothing was
// drawn, -1 when the bytes are no metafile.
int PlayedAlpha(const std::string& bytes, int x, int y) {
    const std::shared_ptr<const mvmetafile> metafile = mvmetafile::FromBytes(bytes.data(), bytes.size());
    if (metafile == nullptr) {
        return -1;
    }
    cairo_surface_t* played =
        metafile->Render(0, 0, metafile->Width(), metafile->Height(), metafile->Width(), metafile->Height());
    if (played == nullptr) {
        return -1;
    }
    cairo_surface_flush(played);
    uint32_t argb = 0;
    std::memcpy(&argb,
                cairo_image_surface_get_data(played) +
                    static_cast<size_t>(y) * cairo_image_surface_get_stride(played) +
                    static_cast<size_t>(x) * 4,
                sizeof(argb));
    cairo_surface_destroy(played);
    return static_cast<int>(argb >> 24);
}

struct TSvgPoint {
    double x;
    double y;
};

// A path of the SVG: its stroke colour and width and the runs of its outline.
struct TSvgPath {
    std::string stroke;
    double width = 0;
    std::vector<std::vector<TSvgPoint>> runs;
};

// The paths of an SVG written by emf2svg-conv: each <path> element's d
// attribute (absolute M, L and Z commands), its stroke colour and width, in
// the page's pixels. The SVG's numbers are the metafile's units (the group
// around them only moves the picture's bounds to the SVG's origin).
std::vector<TSvgPath> SvgPaths(const std::string& svg) {
    constexpr double Unit = mvemfrecorder::UnitsPerPixel;
    std::vector<TSvgPath> paths;
    const std::regex element("<path[^>]*>");
    const std::regex outline("\\sd=\"([^\"]*)\"");
    const std::regex stroke("stroke=\"(#[0-9A-Fa-f]{6})\"");
    const std::regex strokeWidth("stroke-width=\"([0-9.]+)\"");
    const std::regex token("([MLZmlz])|(-?[0-9.]+(?:e-?[0-9]+)?)");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), element); it != std::sregex_iterator();
         ++it) {
        const std::string text = it->str();
        std::smatch found;
        if (!std::regex_search(text, found, outline)) {
            continue;
        }
        TSvgPath path;
        const std::string d = found[1];
        if (std::regex_search(text, found, stroke)) {
            path.stroke = found[1];
        }
        if (std::regex_search(text, found, strokeWidth)) {
            path.width = std::stod(found[1]) / Unit;
        }
        std::vector<double> numbers;
        for (auto t = std::sregex_iterator(d.begin(), d.end(), token); t != std::sregex_iterator(); ++t) {
            const std::string part = t->str();
            if (part == "M" || part == "m") {
                path.runs.emplace_back();
            } else if (std::isdigit(static_cast<unsigned char>(part.back())) != 0) {
                numbers.push_back(std::stod(part));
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

double DistanceToSegment(TSvgPoint p, TSvgPoint a, TSvgPoint b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length = dx * dx + dy * dy;
    const double t = length == 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Whether a path of the colour passes within `within` pixels of the point.
bool PathThrough(const std::vector<TSvgPath>& paths, const std::string& colour, TSvgPoint point,
                 double within) {
    for (const TSvgPath& path : paths) {
        if (path.stroke != colour) {
            continue;
        }
        for (const std::vector<TSvgPoint>& run : path.runs) {
            for (size_t i = 1; i < run.size(); ++i) {
                if (DistanceToSegment(point, run[i - 1], run[i]) <= within) {
                    return true;
                }
            }
        }
    }
    return false;
}

// The page's own mapping from world points through its logical units to
// device pixels, unrounded.
struct TPageMapping {
    double worldX0 = 0;
    double worldXPerLogical = 1;
    double worldY0 = 0;
    double worldYPerLogical = 1;
    POINT windowOrigin{};
    POINT viewportOrigin{};
    SIZE windowExtent{1, 1};
    SIZE viewportExtent{1, 1};

    double DeviceX(double x) const {
        const double logical = (x - worldX0) / worldXPerLogical;
        return (logical - windowOrigin.x) * viewportExtent.cx / windowExtent.cx + viewportOrigin.x;
    }
    double DeviceY(double y) const {
        const double logical = (y - worldY0) / worldYPerLogical;
        return (logical - windowOrigin.y) * viewportExtent.cy / windowExtent.cy + viewportOrigin.y;
    }
    double WorldX(double device) const {
        const double logical =
            (device - viewportOrigin.x) * windowExtent.cx / viewportExtent.cx + windowOrigin.x;
        return worldX0 + logical * worldXPerLogical;
    }
    // Device pixels of a length in logical units, as a pen's width scales.
    double DeviceLength(double logical) const {
        return logical *
               (std::fabs(static_cast<double>(viewportExtent.cx) / windowExtent.cx) +
                std::fabs(static_cast<double>(viewportExtent.cy) / windowExtent.cy)) /
               2;
    }
};

TPageMapping MappingOf(TMVantaMDIGraphChild& page) {
    TPageMapping mapping;
    const mvgrid& grid = page.GetScene().grid;
    mapping.worldX0 = grid.PixelToWorldX(0);
    mapping.worldXPerLogical = grid.PixelToWorldX(1) - mapping.worldX0;
    mapping.worldY0 = grid.PixelToWorldY(0);
    mapping.worldYPerLogical = grid.PixelToWorldY(1) - mapping.worldY0;
    const TClientDC dc(page.GetHandle());
    GetWindowOrgEx(dc.GetHDC(), &mapping.windowOrigin);
    GetViewportOrgEx(dc.GetHDC(), &mapping.viewportOrigin);
    GetWindowExtEx(dc.GetHDC(), &mapping.windowExtent);
    GetViewportExtEx(dc.GetHDC(), &mapping.viewportExtent);
    return mapping;
}

std::string HexColour(COLORREF colour) {
    char text[8];
    std::snprintf(text, sizeof(text), "#%02X%02X%02X", GetRValue(colour), GetGValue(colour),
                  GetBValue(colour));
    return text;
}

class GraphPageMetafile : public mvgraphpagetest {
protected:
    // A page showing y=x².
    std::unique_ptr<TTopLevelPage> OpenParabola() {
        auto page = std::make_unique<TTopLevelPage>(20, 20, 420, 320);
        EXPECT_TRUE(page->Create());
        mvmessagepump::PumpPending();
        EXPECT_EQ(EnterEquation(page->GetHandle(), u"y=x^2"), 0u);
        mvmessagepump::PumpPending();
        return page;
    }

    static void Command(TMVantaMDIGraphChild& page, UINT id) {
        SendMessageW(page.GetHandle(), WM_COMMAND, id, 0);
    }

    static std::string ClipboardMetafile() {
        EXPECT_TRUE(OpenClipboard(nullptr));
        auto data = static_cast<HGLOBAL>(GetClipboardData(CF_ENHMETAFILE));
        std::string bytes;
        if (data != nullptr) {
            bytes.assign(static_cast<const char*>(GlobalLock(data)), GlobalSize(data));
            GlobalUnlock(data);
        }
        CloseClipboard();
        return bytes;
    }

    mvtestfolder folder_;
};

TEST_F(GraphPageMetafile, TheParabolaGoesOutAsAVectorPathThroughItsPoints) {
    if (std::system("command -v emf2svg-conv >/dev/null") != 0) {
        GTEST_SKIP() << "emf2svg-conv is missing: scripts/setup-deps installs it";
    }
    auto page = OpenParabola();
    Command(*page, CmCopyGraphMetafileId);
    const std::string copied = ClipboardMetafile();
    ASSERT_GT(copied.size(), 108u);

    const std::filesystem::path emf = folder_ / "parabola.emf";
    {
        mvscripteddialogs script;
        script.ChooseFile(Utf8ToUtf16(emf.string()), 1);
        Command(*page, CmSaveGraphMetafileId);
    }
    // The page's corner lies outside the plot, where the scene draws nothing.
    EXPECT_EQ(PlayedAlpha(copied, 2, 2), 255) << "the copy lies on white";
    EXPECT_EQ(PlayedAlpha(ReadWholeFile(emf), 2, 2), 0) << "the saved file keeps its background clear";

    const std::filesystem::path svg = folder_ / "parabola.svg";
    const std::string command =
        "emf2svg-conv -i '" + emf.string() + "' -o '" + svg.string() + "' >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    const std::vector<TSvgPath> paths = SvgPaths(ReadWholeFile(svg));
    ASSERT_FALSE(paths.empty());

    const std::string curve = HexColour(page->GetScene().GetCurrentEquation()->GetDrawOptions().lineColour);
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{1, 1}, {-1, 1}, {2, 4}, {0, 0}}) {
        const POINT at = PixelOf(*page, x, y);
        EXPECT_TRUE(PathThrough(paths, curve, {static_cast<double>(at.x), static_cast<double>(at.y)}, 2))
            << "a path of the curve's colour through (" << x << ", " << y << ")";
    }
    const POINT off = PixelOf(*page, 1, 3);
    EXPECT_FALSE(PathThrough(paths, curve, {static_cast<double>(off.x), static_cast<double>(off.y)}, 4))
        << "and none where the curve is not";

    // About the vertex (|x| <= 1) the path keeps the screen's points: each on
    // y=x² to a fraction of a pixel, and so close to the next that the chord
    // between them strays no further; at the vertex itself, where the curve
    // bends most, they are a few pixels apart. All in the screen's pen.
    const TPageMapping mapping = MappingOf(*page);
    const POINT one = PixelOf(*page, 1, 1);
    ASSERT_NEAR(mapping.DeviceX(1), one.x, 1.0) << "the mapping is the page's";
    ASSERT_NEAR(mapping.DeviceY(1), one.y, 1.0);
    const auto& options = page->GetScene().GetCurrentEquation()->GetDrawOptions();
    const double screenPen = std::max(1.0, mapping.DeviceLength(options.lineThickness * 100.0));
    // How far a device point lies from the curve, across it.
    const auto offCurve = [&mapping](TSvgPoint p) {
        const double x = mapping.WorldX(p.x);
        const double step = 1e-4;
        const double slope =
            (mapping.DeviceY((x + step) * (x + step)) - mapping.DeviceY((x - step) * (x - step))) /
            (mapping.DeviceX(x + step) - mapping.DeviceX(x - step));
        return std::fabs(p.y - mapping.DeviceY(x * x)) / std::hypot(1.0, slope);
    };
    int near = 0;
    double farthest = 0;
    double farthestChord = 0;
    double longest = 0;
    for (const TSvgPath& path : paths) {
        if (path.stroke != curve) {
            continue;
        }
        EXPECT_NEAR(path.width, screenPen, 1.0 / mvemfrecorder::UnitsPerPixel) << "the screen's pen width";
        for (const std::vector<TSvgPoint>& run : path.runs) {
            for (size_t i = 0; i < run.size(); ++i) {
                const double x = mapping.WorldX(run[i].x);
                if (std::fabs(x) > 1) {
                    continue;
                }
                ++near;
                farthest = std::max(farthest, offCurve(run[i]));
                const double before = i > 0 ? mapping.WorldX(run[i - 1].x) : 2.0;
                if (std::fabs(before) > 1) {
                    continue;
                }
                const TSvgPoint a = run[i - 1];
                const TSvgPoint b = run[i];
                farthestChord = std::max(farthestChord, offCurve({(a.x + b.x) / 2, (a.y + b.y) / 2}));
                if (std::fabs(x) <= 0.25 && std::fabs(before) <= 0.25) {
                    longest = std::max(longest, std::hypot(b.x - a.x, b.y - a.y));
                }
            }
        }
    }
    EXPECT_GE(near, 8) << "points about the vertex";
    EXPECT_LT(farthest, 0.15) << "pixels off the curve";
    EXPECT_LT(farthestChord, 0.25) << "pixels from a chord's middle to the curve";
    EXPECT_GT(longest, 0) << "points at the vertex";
    EXPECT_LE(longest, 5.0) << "pixels from one point to the next at the vertex";
}

// Pasting our own metafile back: the reader plays the curve where it was.
TEST_F(GraphPageMetafile, OurReaderPlaysTheCopiedGraphWithTheCurveInPlace) {
    auto page = OpenParabola();
    Command(*page, CmCopyGraphMetafileId);
    const std::string copied = ClipboardMetafile();
    const std::shared_ptr<const mvmetafile> metafile = mvmetafile::FromBytes(copied.data(), copied.size());
    ASSERT_NE(metafile, nullptr);
    const TRect client = page->GetClientRect();
    EXPECT_EQ(metafile->Width(), client.Width());
    EXPECT_EQ(metafile->Height(), client.Height());
    const COLORREF curve = page->GetScene().GetCurrentEquation()->GetDrawOptions().lineColour;
    for (const auto& [x, y, on] : std::vector<std::tuple<double, double, bool>>{
             {1, 1, true}, {-2, 4, true}, {0, 0, true}, {1, 3, false}, {-1, 2, false}}) {
        const POINT at = PixelOf(*page, x, y);
        EXPECT_EQ(mvPlayedColourNear(copied, at.x, at.y, curve), on) << "(" << x << ", " << y << ")";
    }
}

} // namespace
