// Building the mesh of a z=f(x,y) surface (mvzfxyexpression::BuildMesh:
// sampling the grid, cell and vertex normals, filling the managed vertex
// and index buffers) beside the limit of one evaluation of f per grid
// vertex, in the same run, for z=x^2-y^2 and z=SIN(x)*COS(y) at 51 x 51
// and 201 x 1001 vertices. Items are grid cells, so the rates compare
// directly.
//
// The limit is taken two ways: one scalar EvaluateAt per vertex, and the
// mesh's own batch path (the evaluator given RowsTogether rows of a column
// in one call, the secondary term set once per column). The mesh samples
// that way, so the batched limit is the least work it could do: the mesh's
// counter limit_ratio is its time over the batched limit's, run alternately
// in the same loop so that both meet the same machine state; scalar_ratio
// is its time over the scalar limit's, kept for comparison.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "expressions/mvsecondaryterm.h"
#include "objects3d/equations/mv3dcartesianequationstartupoptions.h"
#include "objects3d/equations/mv3dequation.h"
#include "objects3d/equations/mvzfxyexpression.h"
#include "platform/d3d9/d3d9.h"
#include "scene3d/mvdirectx3dgrid.h"

namespace {

struct gridsize {
    int32_t rows;
    int32_t columns;
};
constexpr gridsize Sizes[] = {{51, 51}, {201, 1001}};
const char16_t* const Texts[] = {u"z=x^2-y^2", u"z=SIN(x)*COS(y)"};

// A headless device, the page's grid and one surface with division counts
// for the size.
class mvbenchsurface {
public:
    mvbenchsurface(int64_t text, int64_t size) {
        direct3d_ = Direct3DCreate9(D3D_SDK_VERSION);
        D3DPRESENT_PARAMETERS parameters;
        parameters.BackBufferWidth = 64;
        parameters.BackBufferHeight = 64;
        parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
        direct3d_->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, nullptr,
                                D3DCREATE_HARDWARE_VERTEXPROCESSING, &parameters, &device);
        equation.Set3dGrid(&grid);
        equation.text = mvstring(Texts[text]);
        equation.PrepareText(1);
        equation.CreateStartupOptions();
        auto* options = dynamic_cast<mv3dcartesianequationstartupoptions*>(equation.startupOptions);
        options->firstDivisions = Sizes[size].rows - 1;
        options->secondDivisions = Sizes[size].columns - 1;
        equation.RefreshStartupOptions();
        equation.BuildExpressions();
        equation.PrepareExpressions();
        branch = dynamic_cast<mvzfxyexpression*>(equation.GetExpression(0));
    }
    ~mvbenchsurface() {
        equation.InvalidateDeviceObjects(device, 1);
        device->Release();
        direct3d_->Release();
    }
    mvbenchsurface(const mvbenchsurface&) = delete;
    mvbenchsurface& operator=(const mvbenchsurface&) = delete;

    mvdirectx3dgrid grid;
    mv3dequation equation;
    mvzfxyexpression* branch = nullptr;
    IDirect3DDevice9* device = nullptr;

private:
    IDirect3D9* direct3d_ = nullptr;
};

void Report(benchmark::State& state) {
    const gridsize& size = Sizes[state.range(1)];
    state.SetItemsProcessed(state.iterations() * (size.rows - 1) * (size.columns - 1));
    state.SetLabel(state.range(0) == 0 ? "x^2-y^2" : "sin(x)cos(y)");
}

// The limit: f evaluated once at every grid vertex, nothing else.
void EvaluateEachVertex(mvbenchsurface& surface, const gridsize& size) {
    const mvdirectx3dgrid& grid = surface.grid;
    double sum = 0;
    for (int32_t i = 0; i < size.rows; ++i) {
        const double x = grid.xMin + (grid.xMax - grid.xMin) * i / (size.rows - 1);
        for (int32_t j = 0; j < size.columns; ++j) {
            const double y = grid.yMin + (grid.yMax - grid.yMin) * j / (size.columns - 1);
            double z = 0;
            surface.branch->EvaluateAt(&z, x, y);
            sum += z;
        }
    }
    benchmark::DoNotOptimize(sum);
}

// The batched limit: the same vertices, RowsTogether rows of a column in
// one evaluator call, as the mesh samples them.
void EvaluateVertexBatches(mvbenchsurface& surface, const gridsize& size) {
    constexpr int32_t Batch = mv3dcartesianexpression::RowsTogether;
    const mvdirectx3dgrid& grid = surface.grid;
    mvevaluator& evaluator = surface.branch->evaluator;
    mvsecondaryterm* y = evaluator.FindSecondaryTerm(mvstring(u"y"));
    double xs[Batch];
    double values[Batch];
    int codes[Batch];
    double sum = 0;
    for (int32_t first = 0; first < size.rows; first += Batch) {
        const int32_t count = std::min(Batch, size.rows - first);
        for (int32_t k = 0; k < count; ++k) {
            xs[k] = grid.xMin + (grid.xMax - grid.xMin) * (first + k) / (size.rows - 1);
        }
        for (int32_t j = 0; j < size.columns; ++j) {
            y->SetValue(grid.yMin + (grid.yMax - grid.yMin) * j / (size.columns - 1));
            evaluator.EvaluateMany(xs, count, values, codes);
            for (int32_t k = 0; k < count; ++k) {
                sum += values[k];
            }
        }
    }
    benchmark::DoNotOptimize(sum);
}

// A limit alone, f evaluated at each vertex.
void RunVertexLimit(benchmark::State& state, void (*limit)(mvbenchsurface&, const gridsize&)) {
    mvbenchsurface surface(state.range(0), state.range(1));
    for (auto _ : state) {
        limit(surface, Sizes[state.range(1)]);
    }
    Report(state);
}

void BM_OneEvaluationPerVertex(benchmark::State& state) {
    RunVertexLimit(state, EvaluateEachVertex);
}

void BM_BatchedEvaluationPerVertex(benchmark::State& state) {
    RunVertexLimit(state, EvaluateVertexBatches);
}

// Rebuilding the mesh, as a changed constant does (its time alone is the
// iteration's); the first build, which the page makes when the device
// objects are restored, is left out. Like that rebuild it keeps the index
// buffer, whose cells are all valid; a changed range, which the scene
// invalidates whole, writes the indices again.
void BM_BuildMesh(benchmark::State& state) {
    using stopwatch = std::chrono::steady_clock;
    mvbenchsurface surface(state.range(0), state.range(1));
    surface.branch->BuildMesh(surface.device);
    stopwatch::duration building{};
    stopwatch::duration batched{};
    stopwatch::duration scalar{};
    for (auto _ : state) {
        const auto start = stopwatch::now();
        surface.branch->BuildMesh(surface.device);
        benchmark::DoNotOptimize(surface.branch->vertexCount);
        const auto built = stopwatch::now();
        EvaluateVertexBatches(surface, Sizes[state.range(1)]);
        const auto batchedEnd = stopwatch::now();
        EvaluateEachVertex(surface, Sizes[state.range(1)]);
        building += built - start;
        batched += batchedEnd - built;
        scalar += stopwatch::now() - batchedEnd;
        state.SetIterationTime(std::chrono::duration<double>(built - start).count());
    }
    state.counters["limit_ratio"] = std::chrono::duration<double>(building) / batched;
    state.counters["scalar_ratio"] = std::chrono::duration<double>(building) / scalar;
    Report(state);
}

void Arguments(benchmark::internal::Benchmark* benchmark) {
    for (int64_t size : {0, 1}) {
        for (int64_t text : {0, 1}) {
            benchmark->Args({text, size});
        }
    }
    benchmark->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_OneEvaluationPerVertex)->Apply(Arguments);
BENCHMARK(BM_BatchedEvaluationPerVertex)->Apply(Arguments);
BENCHMARK(BM_BuildMesh)->Apply(Arguments)->UseManualTime();

} // namespace

BENCHMARK_MAIN();
