// The fractal's picture for a plot of about 1000 x 700 pixels over the usual
// view of the Mandelbrot set, beside a bare loop doing the same escape
// iterations for the same pixels (the limit): the ratio of the two is the
// cost of the colouring, the DIB section and the object around the loop.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "objects2d/calculus/mvfractalobject.h"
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

void BM_FractalPicture(benchmark::State& state) {
    mvgrid grid = PageGrid();
    mvfractalobject fractal;
    fractal.SetAxis(&grid);
    for (auto _ : state) {
        fractal.Invalidate(0);
        benchmark::DoNotOptimize(fractal.Prepare(0));
    }
    state.counters["width"] = fractal.GetWidth();
    state.counters["height"] = fractal.GetHeight();
    state.SetItemsProcessed(state.iterations() * fractal.GetWidth() * fractal.GetHeight());
}
BENCHMARK(BM_FractalPicture)->Unit(benchmark::kMillisecond);

// z <- z^2 + c until |z| reaches 2 or 15 steps, and two more steps for a
// point that escaped: the iterations the picture needs, and nothing else.
void BM_BareEscapeIterations(benchmark::State& state) {
    mvgrid grid = PageGrid();
    mvfractalobject fractal;
    fractal.SetAxis(&grid);
    fractal.Prepare(0);
    const int width = fractal.GetWidth();
    const int height = fractal.GetHeight();
    const double dx = (XMax - XMin) / (width - 1);
    const double dy = (YMax - YMin) / (height - 1);
    for (auto _ : state) {
        int64_t steps = 0;
        double sink = 0.0;
        for (int t = 0; t < height; ++t) {
            const double cy = YMin + t * dy;
            for (int j = 0; j < width; ++j) {
                const double cx = XMin + j * dx;
                double x = cx;
                double y = cy;
                int k = 0;
                while (x * x + y * y < 4.0 && k < 15) {
                    const double next = x * x - y * y + cx;
                    y = 2.0 * x * y + cy;
                    x = next;
                    ++k;
                }
                if (k < 15) {
                    for (int extra = 0; extra < 2; ++extra) {
                        const double next = x * x - y * y + cx;
                        y = 2.0 * x * y + cy;
                        x = next;
                    }
                }
                steps += k;
                sink += x;
            }
        }
        benchmark::DoNotOptimize(steps);
        benchmark::DoNotOptimize(sink);
    }
    state.SetItemsProcessed(state.iterations() * width * height);
}
BENCHMARK(BM_BareEscapeIterations)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
