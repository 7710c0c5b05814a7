// Sampling and drawing of y=f(x) curves across a plot about 1000 device
// pixels wide: the adaptive sampler alone, sampling and anti-aliased
// drawing into a memory bitmap, and direct plotting column by column, each
// against the limit of one evaluation of f per pixel column in the same
// run. Items are pixel columns, so the rates compare directly; the
// evaluations counter gives the evaluations of f per column. The adaptive
// sampler's counter limit_ratio compares it with the limit measured
// alternately in the same loop.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>

#include "bench/mvbenchpage.h"
#include "curves2d/mvadaptivesampler.h"
#include "curves2d/mvsampledcurve.h"
#include "curves2d/mvyfxexpression.h"
#include "platform/owl/TDC.h"
#include "scenes2d/mvgrid.h"

namespace {

constexpr int ClientWidth = 1042; // a plot of about 1000 pixels between the margins
constexpr int ClientHeight = 700;

// A memory bitmap with the page's mapping and a grid laid out on it for
// -10..10 by -8..8.
class mvyfxbenchpage : public mvbenchpage {
public:
    mvyfxbenchpage() : mvbenchpage(ClientWidth, ClientHeight, -10, 10, -8, 8) {}
    // Device pixel columns of the plot area.
    int Columns() const { return PlotPixels(true); }
};

// A branch that counts its evaluations.
class mvcountedyfx : public mvyfxexpression {
public:
    mvcountedyfx(const char16_t* text, mvgrid& grid, int plotMode)
        : mvyfxexpression(nullptr, mvstring(text)) {
        SetAxis(&grid);
        options.SetPage(&grid, 0);
        options.FitToPage();
        mvaxisobjectdrawoptions draw = GetDrawOptions();
        draw.drawingMode = plotMode;
        SetDrawOptions(draw, mvaxisobjectdrawoptions::CHANGE_DRAWING_MODE);
        PrepareEvaluator();
    }
    int EvaluateY(double* out, double x) override {
        ++evaluations;
        return mvyfxexpression::EvaluateY(out, x);
    }
    void EvaluateYMany(const double* xs, int count, double* values, int* codes) override {
        evaluations += count;
        mvyfxexpression::EvaluateYMany(xs, count, values, codes);
    }
    int64_t evaluations = 0;
};

const char16_t* CurveText(int64_t curve) {
    return curve == 0 ? u"y=SIN(x)*x^2" : u"y=1/x";
}

void Report(benchmark::State& state, const mvyfxbenchpage& page, int64_t evaluations) {
    const int64_t columns = page.Columns();
    state.SetItemsProcessed(state.iterations() * columns);
    state.counters["evaluations"] =
        static_cast<double>(evaluations) / static_cast<double>(state.iterations() * columns);
    state.SetLabel(state.range(0) == 0 ? "sin(x)*x^2" : "1/x");
}

// The limit: f evaluated once at each pixel column, nothing else.
void EvaluateEachColumn(const mvyfxbenchpage& page, mvyfxexpression& branch) {
    const TRect& plot = page.grid.GetPlotRect();
    const double column = page.grid.GetXPixelExact();
    double sum = 0;
    for (double c = plot.left; c <= plot.right; c += column) {
        double y = 0;
        branch.evaluator.Evaluate(&y, page.grid.PixelToWorldX(c));
        sum += y;
    }
    benchmark::DoNotOptimize(sum);
}

void BM_OneEvaluationPerColumn(benchmark::State& state) {
    mvyfxbenchpage page;
    mvcountedyfx branch(CurveText(state.range(0)), page.grid, 2);
    for (auto _ : state) {
        EvaluateEachColumn(page, branch);
    }
    Report(state, page, state.iterations() * page.Columns());
}
BENCHMARK(BM_OneEvaluationPerColumn)->Arg(0)->Arg(1);

// Adaptive sampling (its time alone is the iteration's), with the limit run
// in the same loop so that both meet the same machine state: limit_ratio is
// the sampling's time over the limit's.
void BM_AdaptiveSampling(benchmark::State& state) {
    using stopwatch = std::chrono::steady_clock;
    mvyfxbenchpage page;
    mvcountedyfx branch(CurveText(state.range(0)), page.grid, 2);
    stopwatch::duration sampling{};
    stopwatch::duration limit{};
    for (auto _ : state) {
        const auto start = stopwatch::now();
        branch.Plot();
        const auto middle = stopwatch::now();
        EvaluateEachColumn(page, branch);
        sampling += middle - start;
        limit += stopwatch::now() - middle;
        state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
    }
    state.counters["samples"] = branch.pointCount;
    state.counters["limit_ratio"] = std::chrono::duration<double>(sampling) / limit;
    Report(state, page, branch.evaluations);
}
BENCHMARK(BM_AdaptiveSampling)->Arg(0)->Arg(1)->UseManualTime();

// Sampling once per change and drawing every sample, anti-aliased.
void BM_SampleAndDrawSmooth(benchmark::State& state) {
    mvyfxbenchpage page;
    mvcountedyfx branch(CurveText(state.range(0)), page.grid, mvsampledcurve::SmoothMode);
    for (auto _ : state) {
        branch.Plot();
        branch.SetPlotState(PLOT_ALL_NOW);
        branch.Draw(&page.dc(), 0, 1);
    }
    Report(state, page, branch.evaluations);
}
BENCHMARK(BM_SampleAndDrawSmooth)->Arg(0)->Arg(1);

// Drawing the kept samples again, as a repaint does.
void BM_RedrawSmooth(benchmark::State& state) {
    mvyfxbenchpage page;
    mvcountedyfx branch(CurveText(state.range(0)), page.grid, mvsampledcurve::SmoothMode);
    branch.Plot();
    branch.evaluations = 0;
    for (auto _ : state) {
        branch.SetPlotState(PLOT_COMPLETE);
        branch.Draw(&page.dc(), 1, 1);
    }
    Report(state, page, branch.evaluations);
}
BENCHMARK(BM_RedrawSmooth)->Arg(0)->Arg(1);

// Direct plotting: f evaluated column by column straight onto the bitmap.
void BM_DirectPlotting(benchmark::State& state) {
    mvyfxbenchpage page;
    mvcountedyfx branch(CurveText(state.range(0)), page.grid, mvsampledcurve::DirectMode);
    for (auto _ : state) {
        branch.SetPlotState(PLOT_ALL_NOW);
        branch.Draw(&page.dc(), 0, 1);
    }
    Report(state, page, branch.evaluations);
}
BENCHMARK(BM_DirectPlotting)->Arg(0)->Arg(1);

// A stored manual step far finer than a pixel: the most samples a curve
// may take, sampled and drawn.
void BM_FinestStoredStep(benchmark::State& state) {
    mvyfxbenchpage page;
    mvcountedyfx branch(CurveText(state.range(0)), page.grid, mvsampledcurve::SmoothMode);
    branch.options.SetManualRange(1);
    branch.options.SetStep((branch.options.GetFinish() - branch.options.GetStart()) /
                           mvadaptivesampler::MaxSamples * 2);
    for (auto _ : state) {
        branch.Plot();
        branch.SetPlotState(PLOT_ALL_NOW);
        branch.Draw(&page.dc(), 0, 1);
    }
    state.counters["samples"] = branch.pointCount;
    Report(state, page, branch.evaluations);
}
BENCHMARK(BM_FinestStoredStep)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
