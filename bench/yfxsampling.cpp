// Sampling and drawing of y=f(x) curves across a plot about 1000 device
// pixels wide: the adaptive sampler alone, sampling and anti-aliased
// drawing into a memory bitmap, and direct plotting column by column, each
// against the limit of one evaluation of f per pixel column in the same
// run. Items are pixel columns, so the rates compare directly; the
// evaluations counter gives the evaluations of f per column.
//
// The limit is taken two ways: one scalar evaluation per column, and the
// columns given to the branch's batch path (mvyfxexpression::EvaluateYMany,
// with its code rules) in batches of the sampler's own size. The sampler
// evaluates in those batches, so the batched limit is the least work it
// could do: the adaptive sampler's counter limit_ratio is its time over the
// batched limit's, measured alternately in the same loop; scalar_ratio is
// its time over the scalar limit's, kept for comparison.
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

// The batched limit: the same columns through the batch path, BatchSize at
// a time, as the sampler gives them.
void EvaluateColumnBatches(const mvyfxbenchpage& page, mvyfxexpression& branch) {
    constexpr int Batch = mvadaptivesampler::BatchSize;
    const TRect& plot = page.grid.GetPlotRect();
    const double column = page.grid.GetXPixelExact();
    double xs[Batch];
    double values[Batch];
    int codes[Batch];
    double sum = 0;
    double c = plot.left;
    while (c <= plot.right) {
        int count = 0;
        for (; count < Batch && c <= plot.right; ++count, c += column) {
            xs[count] = page.grid.PixelToWorldX(c);
        }
        branch.mvyfxexpression::EvaluateYMany(xs, count, values, codes);
        for (int i = 0; i < count; ++i) {
            sum += values[i];
        }
    }
    benchmark::DoNotOptimize(sum);
}

// A limit alone, f evaluated at each column.
void RunColumnLimit(benchmark::State& state, void (*limit)(const mvyfxbenchpage&, mvyfxexpression&)) {
    mvyfxbenchpage page;
    mvcountedyfx branch(CurveText(state.range(0)), page.grid, 2);
    for (auto _ : state) {
        limit(page, branch);
    }
    Report(state, page, state.iterations() * page.Columns());
}

void BM_OneEvaluationPerColumn(benchmark::State& state) {
    RunColumnLimit(state, EvaluateEachColumn);
}
BENCHMARK(BM_OneEvaluationPerColumn)->Arg(0)->Arg(1);

void BM_BatchedEvaluationPerColumn(benchmark::State& state) {
    RunColumnLimit(state, EvaluateColumnBatches);
}
BENCHMARK(BM_BatchedEvaluationPerColumn)->Arg(0)->Arg(1);

// Adaptive sampling (its time alone is the iteration's), with both limits
// run in the same loop so that all three meet the same machine state:
// limit_ratio is the sampling's time over the batched limit's, the figure
// that counts; scalar_ratio over the scalar limit's.
void BM_AdaptiveSampling(benchmark::State& state) {
    using stopwatch = std::chrono::steady_clock;
    mvyfxbenchpage page;
    mvcountedyfx branch(CurveText(state.range(0)), page.grid, 2);
    stopwatch::duration sampling{};
    stopwatch::duration batched{};
    stopwatch::duration scalar{};
    for (auto _ : state) {
        const auto start = stopwatch::now();
        branch.Plot();
        const auto sampled = stopwatch::now();
        EvaluateColumnBatches(page, branch);
        const auto batchedEnd = stopwatch::now();
        EvaluateEachColumn(page, branch);
        sampling += sampled - start;
        batched += batchedEnd - sampled;
        scalar += stopwatch::now() - batchedEnd;
        state.SetIterationTime(std::chrono::duration<double>(sampled - start).count());
    }
    state.counters["samples"] = branch.pointCount;
    state.counters["limit_ratio"] = std::chrono::duration<double>(sampling) / batched;
    state.counters["scalar_ratio"] = std::chrono::duration<double>(sampling) / scalar;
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
