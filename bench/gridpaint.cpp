// Painting the page grid into a memory bitmap of a page window's size: the
// default grid, and grids whose steps are far finer than a pixel or whose
// lines are wider than the plot, as a stored page may ask, and a polar grid
// seen far from its origin, whose circles are far larger than the plot, or
// drawn plainly with many circles each wide enough to cover the plot, with
// thick circles far finer than their pen, with flat circles, or with radial
// lines far finer than a pixel; and an axis
// of multiples of pi, or lines a kilometre wide, along a plot far wider
// than the window.
#include <benchmark/benchmark.h>

#include "bench/mvbenchpage.h"
#include "core/mvnumericutilities.h"
#include "scenes2d/mvgrid.h"
#include "scenes2d/mvgriddrawoptions.h"

namespace {

constexpr int Width = 800;
constexpr int Height = 600;

void PaintGrid(benchmark::State& state, void (*adjust)(mvgrid&), int plotWidths = 1) {
    mvbenchbitmap page(Width, Height);
    TDC& dc = page.dc();
    mvgrid grid;
    grid.minorDivisions = 2;
    adjust(grid);
    grid.Layout(dc, mvbenchbitmap::ClientRect(plotWidths * Width, Height));
    for (auto _ : state) {
        grid.Paint(dc);
    }
}

void DefaultGrid(benchmark::State& state) {
    PaintGrid(state, [](mvgrid&) {});
}

void StepsFinerThanAPixel(benchmark::State& state) {
    PaintGrid(state, [](mvgrid& grid) {
        grid.options &= ~(mvgrid::OPTION_AUTO_X_STEP | mvgrid::OPTION_AUTO_X_NUMBERS);
        grid.xTickStep = 1e-4;
        grid.xNumberStep = 1e-4;
    });
}

void LinesWiderThanThePlot(benchmark::State& state) {
    PaintGrid(state, [](mvgrid& grid) { grid.drawOptions.gridLineThickness = 1e6; });
}

void PolarGridFarFromTheOrigin(benchmark::State& state) {
    PaintGrid(state, [](mvgrid& grid) {
        grid.options |= mvgrid::OPTION_GRID_LINES | mvgrid::OPTION_POLAR_GRID;
        grid.xMin = 1000;
        grid.xMax = 1001;
        grid.yMin = 1000;
        grid.yMax = 1001;
    });
}

void WidePolarCirclesOverThePlot(benchmark::State& state) {
    PaintGrid(state, [](mvgrid& grid) {
        grid.options |= mvgrid::OPTION_GRID_LINES | mvgrid::OPTION_POLAR_GRID;
        grid.options &= ~mvgrid::OPTION_AUTO_X_STEP;
        grid.xTickStep = 0.05;
        grid.drawOptions.gridLineThickness = 1e6;
        grid.drawOptions.drawingMode = 0;
    });
}

// A pen about 19 pixels wide over circles a tenth of a pixel apart.
void ThickPolarCirclesFinerThanTheirPen(benchmark::State& state) {
    PaintGrid(state, [](mvgrid& grid) {
        grid.options |= mvgrid::OPTION_POLAR_GRID;
        grid.options &= ~(mvgrid::OPTION_GRID_LINES | mvgrid::OPTION_AUTO_X_STEP);
        grid.minorDivisions = 0;
        grid.xTickStep = 0.002;
        grid.drawOptions.gridLineThickness = 5;
        grid.drawOptions.drawingMode = 0;
    });
}

// A hundred thousand minor divisions: radial lines far finer than a pixel.
void DenseRadialLines(benchmark::State& state) {
    PaintGrid(state, [](mvgrid& grid) {
        grid.options |= mvgrid::OPTION_POLAR_GRID;
        grid.options &= ~mvgrid::OPTION_GRID_LINES;
        grid.minorDivisions = 100000;
    });
}

// A y range thousands of times the x range: thin circles drawn as flat
// ellipses far wider than the plot, a few pixels apart at their ends.
void FlatPolarCircles(benchmark::State& state) {
    PaintGrid(state, [](mvgrid& grid) {
        grid.options |= mvgrid::OPTION_POLAR_GRID;
        grid.options &=
            ~(mvgrid::OPTION_GRID_LINES | mvgrid::OPTION_AUTO_X_STEP | mvgrid::OPTION_AUTO_Y_STEP);
        grid.xMin = -1;
        grid.xMax = 1;
        grid.yMin = -5000;
        grid.yMax = 5000;
        grid.xTickStep = 0.01;
        grid.yTickStep = 1000;
        grid.drawOptions.drawingMode = 0;
    });
}

// Eighteen thousand numbers, tens of pixels apart, along a plot a thousand
// windows wide: a number far off the window is neither formatted nor
// measured.
void PiNumbersAlongAPlotFarWiderThanTheWindow(benchmark::State& state) {
    PaintGrid(
        state,
        [](mvgrid& grid) {
            grid.options |= mvgrid::OPTION_X_IN_PI;
            grid.options &= ~(mvgrid::OPTION_AUTO_X_STEP | mvgrid::OPTION_AUTO_X_NUMBERS);
            grid.xMin = -9 * mvnumericutilities::Pi;
            grid.xMax = 9 * mvnumericutilities::Pi;
            grid.xTickStep = mvnumericutilities::Pi / 1000;
            grid.xNumberStep = mvnumericutilities::Pi / 1000;
        },
        1000);
}

// Lines a kilometre wide, each covering the window, along a plot a thousand
// windows wide: one line covers the window for all that follow with the
// same pen.
void WideLinesAlongAPlotFarWiderThanTheWindow(benchmark::State& state) {
    PaintGrid(
        state,
        [](mvgrid& grid) {
            grid.options &= ~(mvgrid::OPTION_AUTO_X_STEP | mvgrid::OPTION_AUTO_X_NUMBERS);
            grid.xTickStep = 0.001;
            grid.xNumberStep = 1;
            grid.drawOptions.gridLineThickness = 1e5;
        },
        1000);
}

BENCHMARK(DefaultGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(StepsFinerThanAPixel)->Unit(benchmark::kMillisecond);
BENCHMARK(LinesWiderThanThePlot)->Unit(benchmark::kMillisecond);
BENCHMARK(PolarGridFarFromTheOrigin)->Unit(benchmark::kMillisecond);
BENCHMARK(WidePolarCirclesOverThePlot)->Unit(benchmark::kMillisecond);
BENCHMARK(ThickPolarCirclesFinerThanTheirPen)->Unit(benchmark::kMillisecond);
BENCHMARK(FlatPolarCircles)->Unit(benchmark::kMillisecond);
BENCHMARK(DenseRadialLines)->Unit(benchmark::kMillisecond);
BENCHMARK(PiNumbersAlongAPlotFarWiderThanTheWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(WideLinesAlongAPlotFarWiderThanTheWindow)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
