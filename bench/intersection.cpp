// One recalculation of the intersection point of y=x·sin(x) and y=x/3 on a
// plot 1000 device pixels wide (every drag step recalculates it), against
// its limit: both curves evaluated once per pixel column through EvaluateY
// and nothing else, run alternately in the same loop so that both meet the
// same machine state. limit_ratio is the recalculation's time over the
// limit's; the goal is at most 2.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/mvbenchapplication.h"
#include "bench/mvbenchpage.h"
#include "curves2d/mvyfxexpression.h"
#include "objects2d/constructions/mvintersectioncursor.h"

namespace {

class mvintersectionbenchpage : public mvbenchpage {
public:
    mvintersectionbenchpage() : mvbenchpage(1042, 700, -10, 10, -8, 8) {}
};

class mvbenchcurve : public mvyfxexpression {
public:
    mvbenchcurve(const char16_t* text, mvgrid& grid) : mvyfxexpression(nullptr, mvstring(text)) {
        SetAxis(&grid);
        options.SetPage(&grid, 0);
        options.FitToPage();
        PrepareEvaluator();
        evaluator.SetAngleMode(mvgrid::RADIANS, true); // a curve without an equation has no page unit
    }
};

// Both curves at every pixel column of the plot.
double EvaluateColumns(mvaxisobject& first, mvaxisobject& second, const mvgrid& grid, int columns) {
    const double step = grid.GetXPixelWorld();
    double sum = 0.0;
    for (int i = 0; i <= columns; ++i) {
        double f = 0.0;
        double g = 0.0;
        first.EvaluateY(&f, grid.xMin + i * step);
        second.EvaluateY(&g, grid.xMin + i * step);
        sum += f - g;
    }
    return sum;
}

void BM_IntersectionRecalculate(benchmark::State& state) {
    using stopwatch = std::chrono::steady_clock;
    const mvbenchapplication application;
    mvintersectionbenchpage page;
    mvbenchcurve first(u"y=x*SIN(x)", page.grid);
    mvbenchcurve second(u"y=x/3", page.grid);
    mvintersectioncursor point;
    point.SetIntersectionKind(mvintersectioncursor::KIND_CURVES);
    point.SetState(mvcursor::STATE_ON_OBJECT | mvcursor::STATE_MARKER | mvcursor::STATE_FIXED);
    point.SetParent(&first, 0);
    point.SetParent(&second, 1);
    point.SetAxis(&page.grid);
    // Where x·sin(x) = x/3 near x = 2.8.
    if (point.SolveNear(2.8, 0.95, 0.2) == 0) {
        state.SkipWithError("no crossing near x = 2.8");
        return;
    }
    const int columns = page.PlotPixels(true);
    stopwatch::duration recalculating{};
    stopwatch::duration limit{};
    for (auto _ : state) {
        const auto start = stopwatch::now();
        point.Recalculate();
        const auto middle = stopwatch::now();
        benchmark::DoNotOptimize(EvaluateColumns(first, second, page.grid, columns));
        recalculating += middle - start;
        limit += stopwatch::now() - middle;
        state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
    }
    benchmark::DoNotOptimize(point.GetX());
    state.counters["limit_ratio"] = std::chrono::duration<double>(recalculating) / limit;
    state.counters["columns"] = columns;
    // The point must have stayed on its crossing.
    if (!point.IsFound()) {
        state.SkipWithError("the crossing was lost");
    }
}
BENCHMARK(BM_IntersectionRecalculate)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
