// The page grid's world-to-logical mapping, called for every vertex of every
// plotted curve: values inside the page, and values far outside it or
// undefined, which take the clamping paths.
#include <benchmark/benchmark.h>

#include <cfloat>
#include <cmath>
#include <vector>

#include "platform/owl/TDC.h"
#include "scenes2d/mvgrid.h"

namespace {

// A grid laid out on a page 20 cm by 16 cm (0.01 mm, y upwards) for -10..10 by -8..8.
mvgrid PageGrid() {
    HDC handle = CreateCompatibleDC(nullptr);
    SetMapMode(handle, MM_ANISOTROPIC);
    SetWindowExtEx(handle, 2540, -2540, nullptr);
    SetViewportExtEx(handle, 96, 96, nullptr);
    mvgrid grid;
    grid.xMin = -10;
    grid.xMax = 10;
    grid.yMin = -8;
    grid.yMax = 8;
    {
        TDC dc(handle);
        grid.Layout(dc, TRect(0, 16000, 20000, 0));
    }
    DeleteDC(handle);
    return grid;
}

std::vector<double> Samples(double spread) {
    std::vector<double> samples(4096);
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = std::sin(static_cast<double>(i)) * spread;
    }
    return samples;
}

void MapSamples(benchmark::State& state, const std::vector<double>& samples) {
    const mvgrid grid = PageGrid();
    for (auto _ : state) {
        long long sum = 0;
        for (double x : samples) {
            sum += static_cast<long long>(grid.WorldToPixelX(x)) + grid.WorldToPixelY(x);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(samples.size()) * 2);
}

void BM_WorldToPixelInsideThePage(benchmark::State& state) {
    MapSamples(state, Samples(10));
}
BENCHMARK(BM_WorldToPixelInsideThePage);

void BM_WorldToPixelFarOutsideOrUndefined(benchmark::State& state) {
    std::vector<double> samples = Samples(1e300);
    for (size_t i = 0; i < samples.size(); i += 3) {
        samples[i] = i % 2 == 0 ? DBL_MAX : NAN;
    }
    MapSamples(state, samples);
}
BENCHMARK(BM_WorldToPixelFarOutsideOrUndefined);

} // namespace

BENCHMARK_MAIN();
