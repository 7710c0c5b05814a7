// The grid scan of implicit curves and the sampling of polar curves, each
// against its limit in the same run: a scan of n × n cells against the
// (n + 1)² bare evaluations of f(x, y) at the corners, and polar sampling
// against one evaluation of r per sample. Items are corners and samples,
// so the rates compare directly.
#include <benchmark/benchmark.h>

#include <memory>

#include "curves2d/mvimplicitscanexpression.h"
#include "curves2d/mvpolarexpression.h"
#include "expressions/mvconstantlist.h"
#include "scenes2d/mvgrid.h"

namespace {

const char16_t* const Relations[] = {u"x^2+y^2+x^2*y^2=4", u"TAN(x)=y^3+y"};

// A radians page over -5..5 both ways; only the ranges matter here.
std::unique_ptr<mvgrid> MakeGrid() {
    auto grid = std::make_unique<mvgrid>();
    grid->xMin = -5;
    grid->xMax = 5;
    grid->yMin = -5;
    grid->yMax = 5;
    grid->angleUnit = mvgrid::RADIANS;
    grid->ComputeMapping();
    return grid;
}

// An implicit branch on the page, split and parsed (members in the order they are made).
struct mvbenchimplicit {
    mvbenchimplicit(const char16_t* text, int divisions) : grid(MakeGrid()), branch(nullptr, mvstring(text)) {
        branch.AttachToEquation(grid.get(), &constants, 0, mvaxisobject::CURVE_IMPLICIT);
        branch.options.xDivisions = divisions;
        branch.options.yDivisions = divisions;
        branch.PrepareEvaluator();
    }

    std::unique_ptr<mvgrid> grid;
    mvconstantlist constants;
    mvimplicitscanexpression branch;
};

void ImplicitScan(benchmark::State& state) {
    const int n = static_cast<int>(state.range(1));
    mvbenchimplicit page(Relations[state.range(0)], n);
    for (auto _ : state) {
        page.branch.Plot();
        benchmark::DoNotOptimize(page.branch.pointCount);
    }
    state.SetItemsProcessed(state.iterations() * (n + 1) * (n + 1));
    state.counters["segments"] = page.branch.pointCount / 2;
}

// The limit: f at every corner of the same grid, nothing else.
void ImplicitCornersOnly(benchmark::State& state) {
    const int n = static_cast<int>(state.range(1));
    mvbenchimplicit page(Relations[state.range(0)], n);
    const mvgrid& grid = *page.grid;
    const double dx = (grid.xMax - grid.xMin) / n;
    const double dy = (grid.yMax - grid.yMin) / n;
    for (auto _ : state) {
        double sum = 0;
        for (int i = 0; i <= n; ++i) {
            for (int j = 0; j <= n; ++j) {
                double f = 0;
                page.branch.EvaluateXY(&f, grid.xMin + i * dx, grid.yMin + j * dy);
                sum += f;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * (n + 1) * (n + 1));
}

void ScanArguments(benchmark::internal::Benchmark* benchmark) {
    for (int relation : {0, 1}) {
        for (int divisions : {100, 200}) {
            benchmark->Args({relation, divisions});
        }
    }
}

BENCHMARK(ImplicitScan)->Apply(ScanArguments);
BENCHMARK(ImplicitCornersOnly)->Apply(ScanArguments);

// r = 1 + 2cos θ over the full turn of a radians page.
struct mvbenchpolar {
    mvbenchpolar() : grid(MakeGrid()), branch(nullptr, mvstring(u"r=1+2*COS(t)")) {
        branch.AttachToEquation(grid.get(), &constants, 1, mvaxisobject::CURVE_POLAR);
        branch.options.SetPage(grid.get(), 1);
        branch.PrepareEvaluator();
    }

    std::unique_ptr<mvgrid> grid;
    mvconstantlist constants;
    mvpolarexpression branch;
};

void PolarSampling(benchmark::State& state) {
    mvbenchpolar page;
    for (auto _ : state) {
        page.branch.Plot();
        benchmark::DoNotOptimize(page.branch.pointCount);
    }
    state.SetItemsProcessed(state.iterations() * page.branch.pointCount);
}

// The limit: r once for each θ the sampling takes.
void PolarRadiusOnly(benchmark::State& state) {
    mvbenchpolar page;
    page.branch.Plot();
    const int32_t count = page.branch.pointCount;
    const double step = page.branch.options.step;
    for (auto _ : state) {
        double sum = 0;
        for (int32_t i = 0; i < count; ++i) {
            double r = 0;
            page.branch.EvaluateRadiusAt(&r, i * step);
            sum += r;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(PolarSampling);
BENCHMARK(PolarRadiusOnly);

} // namespace

BENCHMARK_MAIN();
