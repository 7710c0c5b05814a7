// The fractal's picture for a plot of about 1000 x 700 pixels over the usual
// view of the Mandelbrot set, beside a bare loop that colours the same
// pixels as the picture does (the limit: the escape iterations, the smooth
// colouring's logarithms and the palette): the ratio of the two is the cost
// of the DIB section, the object and the picture's own loop.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

#include "objects2d/calculus/mvfractalobject.h"
#include "objects2d/calculus/mvfractalpicture.h"
#include "platform/owl/TDC.h"
#include "scenes2d/mvgrid.h"

namespace {

constexpr double XMin = -2.5;
constexpr double XMax = 1.0;
constexpr double YMin = -1.25;
constexpr double YMax = 1.25;

// A grid laid out at 96 dpi (0.01 mm, y upwards) on a page whose plot area
// comes to about 1000 by 700 pixels.
mvgrid PageGrid() {
    HDC handle = CreateCompatibleDC(nullptr);
    SetMapMode(handle, MM_ANISOTROPIC);
    SetWindowExtEx(handle, 2540, -2540, nullptr);
    SetViewportExtEx(handle, 96, 96, nullptr);
    mvgrid grid;
    grid.xMin = XMin;
    grid.xMax = XMax;
    grid.yMin = YMin;
    grid.yMax = YMax;
    {
        TDC dc(handle);
        grid.Layout(dc, TRect(0, 19000, 27400, 0));
    }
    DeleteDC(handle);
    return grid;
}

// The limit: for every pixel, z <- z^2 + c until |z| reaches 2 or 15 steps,
// two more steps for a point that escaped, and its smooth colour
// mu = (k + 2) - log2(ln |z|) looked up in the palette and stored, as the
// picture is coloured; nothing else (no object, no DIB section).
void ColourEachPixel(int width, int height, uint32_t* pixels) {
    const uint32_t* palette = FractalPalettePixels();
    const double dx = (XMax - XMin) / (width - 1);
    const double dy = (YMax - YMin) / (height - 1);
    constexpr double Scale = static_cast<double>(FractalPaletteSize) / FractalIterations;
    for (int t = 0; t < height; ++t) {
        const double cy = YMin + t * dy;
        uint32_t* row = pixels + static_cast<size_t>(t) * static_cast<size_t>(width);
        for (int j = 0; j < width; ++j) {
            const double cx = XMin + j * dx;
            double x = cx;
            double y = cy;
            int k = 0;
            while (x * x + y * y < 4.0 && k < FractalIterations) {
                const double next = x * x - y * y + cx;
                y = 2.0 * x * y + cy;
                x = next;
                ++k;
            }
            int index = 0;
            if (k < FractalIterations) {
                for (int extra = 0; extra < 2; ++extra) {
                    const double next = x * x - y * y + cx;
                    y = 2.0 * x * y + cy;
                    x = next;
                }
                const double scaled = ((k + 2) - std::log2(0.5 * std::log(x * x + y * y))) * Scale;
                index = scaled >= 0.0 && scaled < FractalPaletteSize ? static_cast<int>(scaled) : 0;
            }
            row[j] = palette[index];
        }
    }
}

// The limit's pixels are the picture's, or the benchmark stops: the two
// must do the same work.
bool ColoursAsThePicture(const mvfractalobject& fractal, const std::vector<uint32_t>& pixels) {
    for (int t = 0; t < fractal.GetHeight(); ++t) {
        for (int j = 0; j < fractal.GetWidth(); ++j) {
            if (fractal.GetPixel(j, t) != pixels[static_cast<size_t>(t) * fractal.GetWidth() + j]) {
                return false;
            }
        }
    }
    return true;
}

void BM_ColourEachPixel(benchmark::State& state) {
    mvgrid grid = PageGrid();
    mvfractalobject fractal;
    fractal.SetAxis(&grid);
    fractal.Prepare(0);
    const int width = fractal.GetWidth();
    const int height = fractal.GetHeight();
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    ColourEachPixel(width, height, pixels.data());
    if (!ColoursAsThePicture(fractal, pixels)) {
        state.SkipWithError("the limit colours other pixels than the picture");
        return;
    }
    for (auto _ : state) {
        ColourEachPixel(width, height, pixels.data());
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * width * height);
}
BENCHMARK(BM_ColourEachPixel)->Unit(benchmark::kMillisecond);

// The picture made afresh (its time alone is the iteration's), with the
// limit run in the same loop so that both meet the same machine state:
// limit_ratio is the picture's time over the limit's.
void BM_FractalPicture(benchmark::State& state) {
    using stopwatch = std::chrono::steady_clock;
    mvgrid grid = PageGrid();
    mvfractalobject fractal;
    fractal.SetAxis(&grid);
    fractal.Prepare(0);
    std::vector<uint32_t> pixels(static_cast<size_t>(fractal.GetWidth()) * fractal.GetHeight());
    stopwatch::duration picture{};
    stopwatch::duration limit{};
    for (auto _ : state) {
        const auto start = stopwatch::now();
        fractal.Invalidate(0);
        benchmark::DoNotOptimize(fractal.Prepare(0));
        const auto made = stopwatch::now();
        ColourEachPixel(fractal.GetWidth(), fractal.GetHeight(), pixels.data());
        benchmark::DoNotOptimize(pixels.data());
        picture += made - start;
        limit += stopwatch::now() - made;
        state.SetIterationTime(std::chrono::duration<double>(made - start).count());
    }
    state.counters["width"] = fractal.GetWidth();
    state.counters["height"] = fractal.GetHeight();
    state.counters["limit_ratio"] = std::chrono::duration<double>(picture) / limit;
    state.SetItemsProcessed(state.iterations() * fractal.GetWidth() * fractal.GetHeight());
}
BENCHMARK(BM_FractalPicture)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace

BENCHMARK_MAIN();
