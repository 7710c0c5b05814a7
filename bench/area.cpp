// The recalculation of an area by Simpson's rule with 1000 divisions
// between y=sin(x)·x² and y=x (2001 samples of each curve), against its
// limit: the same 2001 evaluations of each curve through EvaluateY and
// nothing else, run alternately in the same loop so that both meet the
// same machine state. limit_ratio is the recalculation's time over the
// limit's; the goal is at most 1.3. A held step button recalculates at
// 10 Hz, so one recalculation must stay far below 100 ms.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/mvbenchpage.h"
#include "curves2d/mvyfxexpression.h"
#include "objects2d/calculus/mvareaobject.h"

namespace {

constexpr int Divisions = 1000;
constexpr int Samples = 2 * Divisions + 1;
constexpr double Start = -3.0;
constexpr double End = 4.0;

class mvareabenchpage : public mvbenchpage {
public:
    mvareabenchpage() : mvbenchpage(1042, 700, -10, 10, -8, 8) {}
};

class mvbenchcurve : public mvyfxexpression {
public:
    mvbenchcurve(const char16_t* text, mvgrid& grid) : mvyfxexpression(nullptr, mvstring(text)) {
        SetAxis(&grid);
        options.SetPage(&grid, 0);
        options.FitToPage();
        PrepareEvaluator();
    }
};

// EvaluateY at the half-step samples of both curves.
double EvaluateSamples(mvaxisobject& first, mvaxisobject& second) {
    const double step = (End - Start) / Divisions / 2;
    double sum = 0.0;
    for (int i = 0; i < Samples; ++i) {
        double f = 0.0;
        double g = 0.0;
        first.EvaluateY(&f, Start + i * step);
        second.EvaluateY(&g, Start + i * step);
        sum += f - g;
    }
    return sum;
}

void BM_SimpsonAreaRecalculate(benchmark::State& state) {
    using stopwatch = std::chrono::steady_clock;
    mvareabenchpage page;
    mvbenchcurve first(u"y=SIN(x)*x^2", page.grid);
    mvbenchcurve second(u"y=x", page.grid);
    mvareaobject area;
    area.SetAxis(&page.grid);
    area.SetParent(&first, 0);
    area.SetParent(&second, 1);
    area.SetConstructionVariant(mvareaobject::KIND_ALONG_X);
    area.SetMethod(mvareaobject::METHOD_SIMPSON);
    area.SetLimits(Start, End);
    area.SetDivisions(Divisions);
    area.SetShowCentroid(state.range(0) != 0);
    stopwatch::duration recalculating{};
    stopwatch::duration limit{};
    for (auto _ : state) {
        const auto start = stopwatch::now();
        area.Recalculate();
        const auto middle = stopwatch::now();
        benchmark::DoNotOptimize(EvaluateSamples(first, second));
        recalculating += middle - start;
        limit += stopwatch::now() - middle;
        state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
    }
    benchmark::DoNotOptimize(area.GetArea());
    state.counters["limit_ratio"] = std::chrono::duration<double>(recalculating) / limit;
    state.SetLabel(state.range(0) != 0 ? "with centroid" : "area only");
}
BENCHMARK(BM_SimpsonAreaRecalculate)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
