#include "tests/host/mvpagepicture.h"

#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <regex>

#include "mvtestpaths.h"
#include "platform/win/wingdi.h"
#include "tests/app/mvtestfiles.h"

namespace {

// The least share of the object's colour over the background that counts,
// and how far off the blend a pixel may lie.
constexpr double LeastStrength = 0.25;
constexpr double BlendTolerance = 40.0;
// How far off the page is read for what lies under a probe point: past a
// point's marker and a thick line.
constexpr LONG UnderDistance = 8;
// A pixel this near a grid colour is the grid's, when the object's own
// colours lie this far from it.
constexpr double NearGrid = 24.0;
constexpr double UnlikeGrid = 60.0;
// A shade is at least this bright, and its direction in colour space this
// near the colour's.
constexpr double LeastShade = 40.0;
constexpr double LeastShadeCosine = 0.95;
// Where nothing lies, this share must show the background or the grid.
constexpr double LeastBackgroundShare = 0.9;

// The pictures' runs skip the leak check, a third of such a run's work
// (the scan, and symbolizing the outside libraries' suppressed leaks): the
// pages are opened and drawn under the leak check by the tests in process,
// and each program's start and end with a page, and its roads for a page it
// cannot show, keep the check in the screenshot tests.
// A program named by its path runs from there, else from the build.
std::string Command(const std::string& wrapper, const std::string& program, const std::string& options,
                    const std::string& picture, const std::string& page) {
    const std::string path = program.starts_with("/") ? program : MV_BINARY_DIR "/" + program;
    return wrapper + " MV_DISPLAY=headless ASAN_OPTIONS=\"${ASAN_OPTIONS}:detect_leaks=0\" '" + path + "' " +
           options + " --screenshot '" + picture + "' '" + page + "' 2>&1";
}

void ReadPlace(mvpagepicture& picture) {
    static const std::regex place(R"(page at (-?\d+),(-?\d+) (\d+)x(\d+))");
    std::smatch found;
    if (std::regex_search(picture.output, found, place)) {
        const LONG left = std::stoi(found[1]);
        const LONG top = std::stoi(found[2]);
        picture.page = RECT{left, top, left + std::stoi(found[3]), top + std::stoi(found[4])};
    }
}

// The object's colour at the point or a pixel beside it (lines round to
// either side), laid over the page's background or over what lies a little
// way off on the page (a fill or line under a translucent one).
double Distance(COLORREF a, TColor b) {
    return std::hypot(double(GetRValue(a)) - b.Red(), double(GetGValue(a)) - b.Green(),
                      double(GetBValue(a)) - b.Blue());
}

// A pixel of a grid line or number, unless the object's own colour is
// much the same: a faint blend of the object's colour would pass for it.
bool ShowsGrid(COLORREF pixel, const mvobjectprobe& object, const std::vector<TColor>& gridColours) {
    for (const TColor& grid : gridColours) {
        const bool unlike = std::all_of(object.colours.begin(), object.colours.end(), [&](const TColor& own) {
            return Distance(static_cast<COLORREF>(own), grid) > UnlikeGrid;
        });
        if (unlike && Distance(pixel, grid) <= NearGrid) {
            return true;
        }
    }
    return false;
}

// A lit surface's pixel: its colour darkened or lightened (towards a white
// highlight), so of much the same hue.
bool ShowsShade(COLORREF pixel, const mvobjectprobe& object) {
    const double p[3] = {double(GetRValue(pixel)), double(GetGValue(pixel)), double(GetBValue(pixel))};
    const double brightness = std::hypot(p[0], p[1], p[2]);
    if (brightness < LeastShade) {
        return false;
    }
    for (const TColor& colour : object.colours) {
        const double c[3] = {double(colour.Red()), double(colour.Green()), double(colour.Blue())};
        const double length = std::hypot(c[0], c[1], c[2]);
        if (length > 0 &&
            (p[0] * c[0] + p[1] * c[1] + p[2] * c[2]) / (brightness * length) >= LeastShadeCosine) {
            return true;
        }
    }
    return false;
}

bool ShowsObject(const mvpagepicture& picture, POINT point, const mvobjectprobe& object, TColor background,
                 const std::vector<TColor>& gridColours) {
    std::vector<TColor> unders{background};
    for (const POINT away : {POINT{UnderDistance, 0}, POINT{-UnderDistance, 0}, POINT{0, UnderDistance},
                             POINT{0, -UnderDistance}}) {
        const COLORREF under = picture.At({point.x + away.x, point.y + away.y});
        if (under != CLR_INVALID) {
            unders.emplace_back(under);
        }
    }
    for (LONG dy = -1; dy <= 1; ++dy) {
        for (LONG dx = -1; dx <= 1; ++dx) {
            const COLORREF pixel = picture.At({point.x + dx, point.y + dy});
            if (pixel == CLR_INVALID || ShowsGrid(pixel, object, gridColours)) {
                continue;
            }
            if (object.shaded && ShowsShade(pixel, object)) {
                return true;
            }
            if (object.anyColour && pixel != CLR_INVALID && pixel != static_cast<COLORREF>(background)) {
                return true;
            }
            for (const TColor& colour : object.colours) {
                for (const TColor& under : unders) {
                    if (ShowsColour(pixel, colour, under)) {
                        return true;
                    }
                }
            }
        }
    }
    return false;
}

} // namespace

COLORREF mvpagepicture::At(POINT client) const {
    return image.At({page.left + client.x, page.top + client.y});
}

std::vector<mvpagepicture> TakePictures(const std::string& page,
                                        const std::vector<std::pair<std::string, std::string>>& programs,
                                        const std::string& wrapper) {
    const mvtestfolder folder;
    std::vector<FILE*> pipes;
    std::vector<std::string> files;
    for (const auto& [program, options] : programs) {
        files.push_back((folder / (program + ".png")).string());
        pipes.push_back(popen(Command(wrapper, program, options, files.back(), page).c_str(), "r"));
    }
    std::vector<mvpagepicture> pictures(programs.size());
    for (size_t i = 0; i < pipes.size(); ++i) {
        if (pipes[i] == nullptr) {
            continue;
        }
        char buffer[4096];
        while (size_t read = fread(buffer, 1, sizeof buffer, pipes[i])) {
            pictures[i].output.append(buffer, read);
        }
        const int ended = pclose(pipes[i]);
        pictures[i].status = WIFEXITED(ended) ? WEXITSTATUS(ended) : -1;
        if (ended == -1) {
            pictures[i].output += "(not waited for: " + std::string(std::strerror(errno)) + ")";
        } else if (WIFSIGNALED(ended)) {
            pictures[i].output += "(ended by signal " + std::to_string(WTERMSIG(ended)) + ")";
        }
        ReadPlace(pictures[i]);
        pictures[i].image.Read(files[i]);
    }
    return pictures;
}

bool ShowsColour(COLORREF pixel, TColor colour, TColor background) {
    if (pixel == CLR_INVALID) {
        return false;
    }
    const double p[3] = {double(GetRValue(pixel)), double(GetGValue(pixel)), double(GetBValue(pixel))};
    const double c[3] = {double(colour.Red()), double(colour.Green()), double(colour.Blue())};
    const double b[3] = {double(background.Red()), double(background.Green()), double(background.Blue())};
    double along = 0;
    double length = 0;
    for (int k = 0; k < 3; ++k) {
        along += (p[k] - b[k]) * (c[k] - b[k]);
        length += (c[k] - b[k]) * (c[k] - b[k]);
    }
    if (length == 0) {
        return false;
    }
    const double strength = std::min(1.0, along / length);
    double off = 0;
    for (int k = 0; k < 3; ++k) {
        const double blend = b[k] + strength * (c[k] - b[k]);
        off += (p[k] - blend) * (p[k] - blend);
    }
    return strength >= LeastStrength && std::sqrt(off) <= BlendTolerance;
}

std::vector<std::string> CheckPicture(const mvpagepicture& picture, const std::vector<mvobjectprobe>& objects,
                                      const std::vector<POINT>& free, TColor background,
                                      const std::vector<TColor>& gridColours) {
    std::vector<std::string> failures;
    for (const mvobjectprobe& object : objects) {
        if (object.points.empty()) {
            continue; // out of view, or under objects drawn after it
        }
        size_t shown = 0;
        for (const POINT& point : object.points) {
            shown += ShowsObject(picture, point, object, background, gridColours) ? 1 : 0;
        }
        if (static_cast<double>(shown) < object.share * static_cast<double>(object.points.size())) {
            failures.push_back(object.what + ": its colours at only " + std::to_string(shown) + " of its " +
                               std::to_string(object.points.size()) + " points");
        }
    }
    size_t plain = 0;
    for (const POINT& point : free) {
        const COLORREF pixel = picture.At(point);
        bool grid = pixel == static_cast<COLORREF>(background);
        for (const TColor& colour : gridColours) {
            grid = grid || ShowsColour(pixel, colour, background);
        }
        plain += grid ? 1 : 0;
    }
    if (!free.empty() &&
        static_cast<double>(plain) < LeastBackgroundShare * static_cast<double>(free.size())) {
        failures.push_back("the background: only " + std::to_string(plain) + " of " +
                           std::to_string(free.size()) + " free points show it or the grid");
    }
    return failures;
}
