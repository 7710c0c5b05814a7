// Plotting inequality regions on a plot of 1000 x 800 device pixels: the
// boundary sampled and the region dotted on its 4-pixel lattice, against
// the limit of one evaluation of the region equation's f(x, y) per lattice
// point in the same run, for y < sin(x) and x > y^2; and the painting of
// the dots beside them. Items are lattice points, so the rates compare
// directly.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "bench/mvbenchapplication.h"
#include "bench/mvbenchpage.h"
#include "curves2d/mvxfyinequalityexpression.h"
#include "curves2d/mvyfxinequalityexpression.h"
#include "expressions/mvconstantlist.h"
#include "scenes2d/mvgrid.h"

namespace {

constexpr int PlotWidth = 1000;
constexpr int PlotHeight = 800;
constexpr int ClientRoom = 1400; // device pixels of the bitmap each way
constexpr int Pitch = mvinequalityregion::LatticePitch;

struct mvinequalitycase {
    const char16_t* text; // the branch's form
    const char16_t* typed;
    bool xOfY;
};
const mvinequalitycase Cases[] = {{u"y<SIN(x)", u"y<sin(x)", false}, {u"x>y^2", u"x>y^2", true}};

// A grid of -10..10 by -8..8 whose plot area is laid out at 1000 x 800
// device pixels, and the branch of the case on it, parsed with its region
// equation.
class mvinequalitybenchpage : public mvbenchpage {
public:
    explicit mvinequalitybenchpage(const mvinequalitycase& inequality)
        : mvbenchpage(ClientRoom, ClientRoom, -10, 10, -8, 8) {
        // The client grows by the margins a first layout leaves round the plot.
        LayOut(PlotWidth, PlotHeight);
        LayOut(2 * PlotWidth - PlotPixels(true), 2 * PlotHeight - PlotPixels(false));
        const mvstring text(inequality.text);
        if (inequality.xOfY) {
            branch = std::make_unique<mvxfyinequalityexpression>(nullptr, text);
        } else {
            branch = std::make_unique<mvyfxinequalityexpression>(nullptr, text);
        }
        branch->SetDescription(mvstring(inequality.typed));
        branch->AttachToEquation(&grid, &constants, 0, inequality.xOfY ? 0 : 1);
        branch->PrepareEvaluator();
    }

    // The lattice's columns and rows over the window.
    double Columns() const {
        return std::trunc((grid.xMax - grid.xMin) / (Pitch * grid.GetXPixelWorld()) + 1.5);
    }
    double Rows() const {
        return std::trunc((grid.yMax - grid.yMin) / (Pitch * grid.GetYPixelWorld()) + 1.5);
    }

    mvbenchapplication application;
    mvconstantlist constants;
    std::unique_ptr<mvyfxinequalityexpression> branch;
};

void InequalityPlot(benchmark::State& state) {
    mvinequalitybenchpage page(Cases[state.range(0)]);
    for (auto _ : state) {
        page.branch->Plot();
        benchmark::DoNotOptimize(page.branch->GetRegion().GetDots().data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * page.Columns() * page.Rows()));
    state.counters["dots"] = static_cast<double>(page.branch->GetRegion().GetDots().size());
    state.counters["samples"] = page.branch->pointCount;
    state.counters["plot"] = page.PlotPixels(true) * 10000.0 + page.PlotPixels(false);
}

// The limit: f(x, y) once at every lattice point, nothing else.
void RegionEvaluationsOnly(benchmark::State& state) {
    mvinequalitybenchpage page(Cases[state.range(0)]);
    const mvinequalityregion& region = page.branch->GetRegion();
    const double across = Pitch * page.grid.GetXPixelWorld();
    const double down = Pitch * page.grid.GetYPixelWorld();
    const double columns = page.Columns();
    const double rows = page.Rows();
    for (auto _ : state) {
        double sum = 0;
        for (double i = 0; i < columns; ++i) {
            for (double j = 0; j < rows; ++j) {
                double f = 0;
                region.Evaluate(&f, page.grid.xMin + i * across, page.grid.yMin + j * down);
                sum += f;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * columns * rows));
}

// Painting the dots of a plotted region (every dot, as a repaint does).
void InequalityDotPainting(benchmark::State& state) {
    mvinequalitybenchpage page(Cases[state.range(0)]);
    page.branch->Plot();
    const mvinequalityregion& region = page.branch->GetRegion();
    for (auto _ : state) {
        region.PaintDots(page.dc(), RGB(0, 0, 255), INT32_MAX);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * region.GetDots().size()));
}

BENCHMARK(InequalityPlot)->Arg(0)->Arg(1);
BENCHMARK(RegionEvaluationsOnly)->Arg(0)->Arg(1);
BENCHMARK(InequalityDotPainting)->Arg(0)->Arg(1);

} // namespace

BENCHMARK_MAIN();
