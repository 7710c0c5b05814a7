#include "tests/host/mvpagepicture.h"

#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <regex>

#include "core/mvaxisobject.h"
#include "platform/display/mvwindowimage.h"
#include "platform/owl/TDC.h"
#include "platform/win/wingdi.h"
#include "tests/app/mvtestfiles.h"

namespace {

// The lattice's step, in pixels: finer than the hit tests' band of five
// pixels either side of a line.
constexpr int LatticeStep = 3;
// The least share of the object's colour over the background that counts,
// and how far off the blend a pixel may lie.
constexpr double LeastStrength = 0.25;
constexpr double BlendTolerance = 40.0;
// Where nothing lies, this share must show the background or the grid.
constexpr double LeastBackgroundShare = 0.9;

std::string Command(const std::string& program, const std::string& options, const std::string& picture,
                    const std::string& page) {
    return "MV_DISPLAY=headless '" MV_BINARY_DIR "/" + program + "' " + options + " --screenshot '" +
           picture + "' '" + page + "' 2>&1";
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

} // namespace

COLORREF mvpagepicture::At(POINT client) const {
    const LONG x = page.left + client.x;
    const LONG y = page.top + client.y;
    if (x < 0 || y < 0 || x >= size.cx || y >= size.cy) {
        return CLR_INVALID;
    }
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(size.cx) + static_cast<size_t>(x)];
}

std::vector<mvpagepicture> TakePictures(const std::string& page,
                                        const std::vector<std::pair<std::string, std::string>>& programs) {
    const mvtestfolder folder;
    std::vector<FILE*> pipes;
    std::vector<std::string> files;
    for (const auto& [program, options] : programs) {
        files.push_back((folder / (program + ".png")).string());
        pipes.push_back(popen(Command(program, options, files.back(), page).c_str(), "r"));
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
        ReadPlace(pictures[i]);
        mvReadPngPixels(files[i].c_str(), &pictures[i].size, &pictures[i].pixels);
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

std::vector<POINT> Lattice(SIZE client) {
    std::vector<POINT> points;
    for (LONG y = 1; y < client.cy - 1; y += LatticeStep) {
        for (LONG x = 1; x < client.cx - 1; x += LatticeStep) {
            points.push_back({x, y});
        }
    }
    return points;
}

std::vector<POINT> PointsOf(mvaxisobject& object, TDC& dc, const std::vector<POINT>& lattice) {
    std::vector<POINT> taken;
    for (const POINT& client : lattice) {
        TPoint logical(client.x, client.y);
        dc.DPtoLP(&logical);
        if (object.HitTest(&logical) != 0) {
            taken.push_back(client);
        }
    }
    return taken;
}

std::vector<std::string> CheckPicture(const mvpagepicture& picture, const std::vector<mvobjectprobe>& objects,
                                      const std::vector<POINT>& free, TColor background,
                                      const std::vector<TColor>& gridColours) {
    std::vector<std::string> failures;
    for (const mvobjectprobe& object : objects) {
        // Each lattice point stands for the pixels around it, up to the next.
        bool shown = false;
        for (const POINT& point : object.points) {
            for (LONG dy = -1; dy <= 1 && !shown; ++dy) {
                for (LONG dx = -1; dx <= 1 && !shown; ++dx) {
                    for (const TColor& colour : object.colours) {
                        shown = shown ||
                                ShowsColour(picture.At({point.x + dx, point.y + dy}), colour, background);
                    }
                }
            }
        }
        if (!shown) {
            failures.push_back(object.what + ": none of its colours at its " +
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
